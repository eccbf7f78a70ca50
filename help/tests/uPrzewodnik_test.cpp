/*
 * Checks how a label's %podatnik placeholders are worded for the taxpayer, the spouse and the
 * couple. A WordingCase pairs one text with its three expected results, and WordingTest runs the
 * same text through ReplacePodatnikWords once per kind. A plain test covers kinds beyond those
 * three, which turn a placeholder into a question mark.
 */
#include "help/uPrzewodnik.h"

#include <gtest/gtest.h>

namespace uPrzewodnik_test {

namespace {

struct WordingCase {
  // Ends the generated test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char16_t* text;
  const char16_t* podatnika;
  const char16_t* malzonka;
  const char16_t* malzonkow;
};

class WordingTest : public ::testing::TestWithParam<WordingCase> {};

TEST_P(WordingTest, EachPersonsWording) {
  const WordingCase& c = GetParam();
  const QString text = QString::fromUtf16(c.text);
  EXPECT_EQ(ReplacePodatnikWords(text, pr_podatnika), QString::fromUtf16(c.podatnika));
  EXPECT_EQ(ReplacePodatnikWords(text, pr_malzonka), QString::fromUtf16(c.malzonka));
  EXPECT_EQ(ReplacePodatnikWords(text, pr_malzonkow), QString::fromUtf16(c.malzonkow));
}

// The placeholder is matched as a whole word: %podatnikiem gives "?" and not "podatnik" with "iem"
// left over, while %pod is too short to be one and stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Labels, WordingTest,
    ::testing::Values(
        WordingCase{"BareWordKeepsItsBlank", u"Czy %podatnik posiada", u"Czy podatnik posiada", u"Czy małżonek posiada",
                    u"Czy małżonkowie posiada"},
        WordingCase{"GenitiveAtTheEnd", u"kosztów pracy %podatnika", u"kosztów pracy podatnika",
                    u"kosztów pracy małżonka", u"kosztów pracy małżonków"},
        WordingCase{"DativeAnywhere", u"%podatnikowi: ulga %podatnikowi", u"podatnikowi: ulga podatnikowi",
                    u"małżonkowi: ulga małżonkowi", u"małżonkom: ulga małżonkom"},
        WordingCase{"CapitalsAreRecognised", u"%PODATNIKA i %Podatnik.", u"podatnika i podatnik.",
                    u"małżonka i małżonek.", u"małżonków i małżonkowie."},
        WordingCase{"AnotherEndingIsUnknown", u"%podatnikiem, %podatnikx", u"?, ?", u"?, ?", u"?, ?"},
        WordingCase{"NoPlaceholder", u"bez zmian %pod", u"bez zmian %pod", u"bez zmian %pod", u"bez zmian %pod"}),
    [](const auto& info) { return std::string(info.param.name); });

// The casts make values that name none of the three kinds; the text around the placeholder must
// still survive.
TEST(WordingTest, AKindOutsideTheThreeGivesAQuestionMark) {
  EXPECT_EQ(PodatnikWordForm(QStringLiteral("%podatnik"), TKogoPrzewodnik(3)), QStringLiteral("?"));
  EXPECT_EQ(ReplacePodatnikWords(QStringLiteral("a %podatnika b"), TKogoPrzewodnik(7)), QStringLiteral("a ? b"));
}

}  // namespace

}  // namespace uPrzewodnik_test
