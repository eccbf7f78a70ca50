// The binding tables' patterns without backtracking: the same answers and
// groups as std::regex (ECMAScript) on the reader's own patterns, and a
// cell of any length read on a small stack.

#include "tools/bindgen/Wzorzec.h"

#include "tools/bindgen/BindingTables.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <regex>
#include <string>

namespace Wzorzec_test {

namespace {

// Each row feeds one pattern to both engines, so it must stay within the syntax both accept. The
// members are plain pointers to string literals and own nothing.
struct TPrzypadek {
  const char* Wzorzec;
  const char* Tekst;
};

class PatternLikeStdRegex : public ::testing::TestWithParam<TPrzypadek> {};

// Whole matches and searches agree with std::regex, group by group.
TEST_P(PatternLikeStdRegex, MatchesAndGroups) {
  const TPrzypadek& p = GetParam();
  const bindgen::TWzorzec w(p.Wzorzec);
  const std::regex r(p.Wzorzec);
  const std::string s = p.Tekst;
  // Both result objects serve first the whole match and then the search, so the search has to
  // overwrite whatever the match left in them.
  bindgen::TDopasowanie m;
  std::smatch sm;
  ASSERT_EQ(w.Pasuje(s, &m), std::regex_match(s, sm, r)) << p.Wzorzec << " / " << s;
  // A failed std::regex_match leaves sm empty, so a row such as the unquoted "alias KwP" compares
  // only the two answers and never reads groups.
  if (!sm.empty()) {
    for (size_t g = 0; g < sm.size(); ++g) {
      // The flag is compared apart from the text because str() gives "" both for a group that took
      // no part and for one that matched nothing. In "variant B PRE" group 3 is unmatched, while
      // (d*) on "abcd" matches empty after "a" and "bcd".
      EXPECT_EQ(m[g].matched, sm[g].matched) << g;
      EXPECT_EQ(m[g].str(), sm[g].str()) << g;
    }
  }
  // Searching covers the rows without anchors. For "X[3].Y[12]" the whole match fails, but the
  // search stops at the leftmost hit: group 1 is "3", the prefix "X" and the suffix ".Y[12]".
  const bool znaleziony = w.Szukaj(s, m);
  ASSERT_EQ(znaleziony, std::regex_search(s, sm, r)) << p.Wzorzec << " / " << s;
  if (znaleziony) {
    for (size_t g = 0; g < sm.size(); ++g) EXPECT_EQ(m[g].str(), sm[g].str()) << g;
    EXPECT_EQ(m.prefix().str(), sm.prefix().str());
    EXPECT_EQ(m.suffix().str(), sm.suffix().str());
  }
}

// The raw strings need the re delimiter because several patterns contain a parenthesis followed by
// a quote, which would end a plain R"( literal. Adjacent literals join into one pattern. The last
// three rows pin down the lazy star, the order of alternatives, and a nested star that can repeat
// on empty text.
INSTANTIATE_TEST_SUITE_P(
    Reader, PatternLikeStdRegex,
    ::testing::Values(
        TPrzypadek{R"re(^(user|alias) "([^"]*)"$)re", R"(alias "KwP")"},
        TPrzypadek{R"re(^(user|alias) "([^"]*)"$)re", R"(user "5.")"},
        TPrzypadek{R"re(^(user|alias) "([^"]*)"$)re", R"(alias KwP)"},
        TPrzypadek{R"re(^user ("[^"]*"(?: / "[^"]*")+)$)re", R"(user "a" / "b" / "c")"},
        TPrzypadek{R"re(^\[([0-9]+)\]: (.*)$)re", "[2]: alias \"Drugi\""},
        TPrzypadek{R"re(^([A-Za-z_][A-Za-z0-9_]*?)1 to ([A-Za-z_][A-Za-z0-9_]*?)([0-9]+), one member per index)re"
                   R"re( \(i = 1\.\.([0-9]+)\) \(path prefix ([A-Za-z_][A-Za-z0-9_.\[\]]*)\)$)re",
                   "R1 to R12, one member per index (i = 1..12) (path prefix R[i])"},
        TPrzypadek{R"re(^(Get[A-Za-z0-9_]*\((\{m\}|[0-9]+)\)|KwotyWMiesiacach\[(\{m\}|[0-9]+)\])$)re",
                   "KwotyWMiesiacach[{m}]"},
        TPrzypadek{R"re(^(Get[A-Za-z0-9_]*\((\{m\}|[0-9]+)\)|KwotyWMiesiacach\[(\{m\}|[0-9]+)\])$)re", "GetKwoty(12)"},
        TPrzypadek{R"re(^init true((?: if joint| if main form not PIT-28| if PIT-36 main)*)$)re",
                   "init true if joint if PIT-36 main"},
        TPrzypadek{R"re(^#([0-9]+)([a-z])_([0-9]+)$)re", "#10a_1"},
        TPrzypadek{R"re(^variant (\S+) (\S+)( when (\S+)| otherwise)?$)re", "variant A PRE when Wybor.A"},
        TPrzypadek{R"re(^variant (\S+) (\S+)( when (\S+)| otherwise)?$)re", "variant B PRE"},
        TPrzypadek{R"re(^(?:\(b\+([0-9]+)\)|b\+([0-9]+)|b)(_[0-9]+)?$)re", "(b+1)"},
        TPrzypadek{R"re(^(?:\(b\+([0-9]+)\)|b\+([0-9]+)|b)(_[0-9]+)?$)re", "b_1"},
        TPrzypadek{R"re(Get[A-Za-z0-9_]*\((kdPod|kdMal)\))re", "Para.GetX(kdMal).Y"},
        TPrzypadek{R"re(\[([0-9]+)\])re", "X[3].Y[12]"},
        TPrzypadek{R"re(m = 1\.\.([0-9]+), mm)re", "id as is; m = 1..12, mm = m in two digits"},
        TPrzypadek{R"re(^([A-Za-z_][A-Za-z0-9_.]*)(, member ([A-Za-z_][A-Za-z0-9_]*))?)re"
                   R"re((; path prefix ([A-Za-z_][A-Za-z0-9_.]*)| \(path prefix ([A-Za-z_][A-Za-z0-9_.]*)\))?$)re",
                   "Para, member Osoba; path prefix Pp"},
        TPrzypadek{R"re(^a*?b$)re", "aaab"}, TPrzypadek{R"re(^(a|ab)(c|bcd)(d*)$)re", "abcd"},
        TPrzypadek{R"re((a*)*b)re", "aaac"}));

// Refusal happens in the constructor, before any text is matched. The list holds unclosed and
// stray brackets, an unknown escape, a star with nothing to repeat, and "a{2}", which std::regex
// would accept: counted repetition is outside this reader's syntax.
TEST(PatternTest, RefusesWhatItDoesNotRead) {
  for (const char* w : {"(a", "a)", "[ab", "a{2}", "\\q", "*a"}) {
    EXPECT_THROW(bindgen::TWzorzec{w}, std::invalid_argument) << w;
  }
}

// A table with a cell of 200,000 characters, read on a thread of a 256 KiB
// stack: std::regex recursed once per character of such a cell.
const char* const kTabela = R"(form TForma TDataTransferForma
slice 1
variant A PRE otherwise
section form level
columns Box | Kind | Path | Type | Field | Notes
5 | num | X | Kwota |  | user "%s"
)";

// Thread entry point: pWynik is the std::string owned by the waiting test. Exceptions from reading
// are turned into text here, because one leaving a thread's start function would end the whole
// process; the text then shows up in the test's comparison.
void* CzytajDlugaKomorke(void* pWynik) {
  std::string t = kTabela;
  // The marker must stay in kTabela, since replace throws when find returns npos. The quotes
  // around it remain, so the finished cell is slightly longer than 200,000 characters.
  t.replace(t.find("%s"), 2, std::string(200000, 'u'));
  try {
    const bindgen::TForma f = bindgen::CzytajTabele("t/dluga.txt", t);
    *static_cast<std::string*>(pWynik) = f.Warianty.at(0).Wywolania.at(0).UserSymbol;
  } catch (const std::exception& e) {
    *static_cast<std::string*>(pWynik) = std::string("error: ") + e.what();
  }
  return nullptr;
}

TEST(PatternTest, ALongCellIsReadOnASmallStack) {
  std::string wynik;
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  // The size must be set before pthread_create, which reads it from attr. 262,144 bytes for
  // 200,000 characters leave little more than one byte each, so a stack frame per character cannot
  // fit.
  ASSERT_EQ(pthread_attr_setstacksize(&attr, 256 * 1024), 0);
  pthread_t watek;
  ASSERT_EQ(pthread_create(&watek, &attr, &CzytajDlugaKomorke, &wynik), 0);
  // The join must come before wynik is read: it ends the thread's use of the string and makes its
  // write visible here.
  pthread_join(watek, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_EQ(wynik, std::string(200000, 'u'));
}

}  // namespace

}  // namespace Wzorzec_test
