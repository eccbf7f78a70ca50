/*
 * Checks how the id of a form field, or an explicit list of passages, leads to a page of legal
 * basis or help. An id is reduced to a reference key, the key's offers are filtered by conditions
 * on the field's path and on the form in use, and the remaining passages are joined into a page
 * with gap marks and footnotes. Most look-ups run on one small document built here, whose passages
 * are short bracketed tokens that can be picked out of a page. The last test calls the exported
 * functions, which answer from a global store that has to be loaded first.
 */
#include "help/uPodstawaPrawna.h"

#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "help/tests/LegalTextFixtures.h"
#include "help/uDataWrap.h"
#include "help/uPodstawaPrawnaExports.h"
#include "platform/ExportedText.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <dlfcn.h>

namespace uPodstawaPrawna_test {

using namespace legal_test;

namespace {

// --- keys and conditions ---------------------------------------------------------------------------

struct KeyCase {
  const char* id;
  const char* key;
  // Whether the id is expected to be treated as a dotted path; GUIDs and single words are not.
  bool path;
};

class ReferenceKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ReferenceKeyTest, KeyAndPathFlag) {
  // Starts as the opposite of the expected value, so the test fails if the function does not set
  // the flag.
  bool path = !GetParam().path;
  EXPECT_EQ(ReferenceKeyOf(QString::fromUtf8(GetParam().id), &path), QString::fromUtf8(GetParam().key));
  EXPECT_EQ(path, GetParam().path);
}

// For a path the last part is dropped and the one before it becomes the key, prefixed with N:
// "PIT28.AdresOsobyFizycznej.Kraj.Tekst" gives Kraj and then NKraj. In "PIT28.Kraj." the empty end
// is discarded first, so Kraj counts as the last part and PIT28 is left. Braces are removed only
// around a complete GUID, which is why "{5C9D92AB}" keeps them.
INSTANTIATE_TEST_SUITE_P(
    Ids, ReferenceKeyTest,
    ::testing::Values(KeyCase{"PIT28.AdresOsobyFizycznej.Kraj.Tekst", "NKraj", true},
                      KeyCase{"PITB.PITB_Dane[1].PITB_RodzajDG.Tekst", "NPITB_RodzajDG", true},
                      KeyCase{"PIT28.Kraj.", "NPIT28", true},  // an empty last part does not count
                      KeyCase{"Kraj.", "NKraj", true},
                      KeyCase{"{5C9D92AB-BCD9-419f-B411-E7FC3C598C6A}", "N5C9D92AB-BCD9-419f-B411-E7FC3C598C6A", false},
                      KeyCase{"5C9D92AB-BCD9-419f-B411-E7FC3C598C6A", "N5C9D92AB-BCD9-419f-B411-E7FC3C598C6A", false},
                      KeyCase{"{5C9D92AB}", "N{5C9D92AB}", false}, KeyCase{"Kraj", "NKraj", false}));

TEST(ConditionPathTest, TypeAndIndexesAreDropped) {
  // The last part of the path is the type that gets dropped.
  EXPECT_EQ(ConditionPathOf(QStringLiteral("PIT28.AdresOsobyFizycznej.Kraj.Tekst")),
            QStringLiteral("PIT28.AdresOsobyFizycznej.Kraj"));
  // Indexes disappear wherever they stand and however many digits they have, so one condition
  // covers every row of a repeated section.
  EXPECT_EQ(ConditionPathOf(QStringLiteral("PITB.Dane[1].Spolka[12].Nazwa.Tekst")), QStringLiteral("PITB.Dane.Spolka.Nazwa"));
  // A "]" before the first "[" ends the removal.
  EXPECT_EQ(ConditionPathOf(QStringLiteral("A]b[1].C.Kwota")), QStringLiteral("A]b[1].C"));
}

struct ConditionCase {
  const char* condition;
  const char* path;
  bool included;
};

class ConditionTest : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionTest, ClausesNameWholePaths) {
  EXPECT_EQ(ConditionIncludes(QString::fromUtf8(GetParam().condition), QString::fromUtf8(GetParam().path)),
            GetParam().included)
      << GetParam().condition << " / " << GetParam().path;
}

// A "Dotyczy" clause admits only the path it names, while "Nie dotyczy" admits everything except
// the path it names. Clauses are separated by semicolons, and one match among several is enough to
// decide. The keyword is case-sensitive: the lower-case "dotyczy" in the last row admits nothing.
INSTANTIATE_TEST_SUITE_P(
    Clauses, ConditionTest,
    ::testing::Values(ConditionCase{"Dotyczy PIT28.Adres.Kraj", "PIT28.Adres.Kraj", true},
                      ConditionCase{"Dotyczy PIT28.Adres.Kraj", "PIT37.Adres.Kraj", false},
                      ConditionCase{"Dotyczy PIT37.Adres.Kraj; Dotyczy PIT28.Adres.Kraj", "PIT28.Adres.Kraj", true},
                      // A longer path that begins with the box's path names another box.
                      ConditionCase{"Dotyczy PIT28.Adres.KrajUrodzenia", "PIT28.Adres.Kraj", false},
                      ConditionCase{"Nie dotyczy PIT28.Adres.KrajUrodzenia", "PIT28.Adres.Kraj", true},
                      ConditionCase{"Nie dotyczy PIT28.Adres.Kraj", "PIT28.Adres.Kraj", false},
                      ConditionCase{"Nie dotyczy PIT37.Adres.Kraj; Nie dotyczy PIT28.Adres.Kraj", "PIT28.Adres.Kraj", false},
                      ConditionCase{"Nie dotyczy PIT37.Adres.Kraj", "PIT28.Adres.Kraj", true},
                      // Any "Nie dotyczy" clause makes the others irrelevant.
                      ConditionCase{"Dotyczy PIT37.Adres.Kraj; Nie dotyczy PIT38.Adres.Kraj", "PIT28.Adres.Kraj", true},
                      ConditionCase{"dotyczy PIT28.Adres.Kraj", "PIT28.Adres.Kraj", false}));

// --- the fixture document --------------------------------------------------------------------------

const QString kActA = G('A', 1), kActB = G('B', 1), kActC = G('C', 0), kHelp = G('H', 0);
// The letter tells where a passage belongs: a, b and c to the three acts, h to the help file, n to
// the footnotes. The bracketed text of each passage repeats the name, so expected results read
// like these constants.
const QString a1 = G('E', 1), a2 = G('E', 2), a3 = G('E', 3), b1 = G('B', 2), b2 = G('B', 3), c1 = G('C', 1),
              c2 = G('C', 2), h1 = G('H', 1), h2 = G('H', 2), h3 = G('H', 3), n1 = G('F', 1), n2 = G('F', 2),
              n3 = G('F', 3), n4 = G('F', 4);
// Written with braces, whereas the fixture stores the key without them, so look-ups with this
// constant also test that the braces are removed.
const QString kGuidKey = QStringLiteral("{6C3AA83A-00E8-4e52-BCDA-D964CCE2E383}");

// Builds three acts, one help file and two reference sections, one for legal passages and one for
// help. The leading numbers rise in document order, and a selection that skips a passage between
// two others has to show a gap.
QByteArray LookupFixture() {
  // Footnotes form a chain: a1 refers to n1, n1 itself refers to n3, and a3 refers to n2. Leaving
  // out a2 makes a1 and a3 distant passages of one act.
  const QString actA =
      Pack(1, kActA, kActA, QStringLiteral("Akt A"),
           Elem(2, a1, kActA, QStringLiteral("Art. 1"), QStringLiteral("[a1]"), n1) +
               Elem(3, a2, kActA, QStringLiteral("Art. 2"), QStringLiteral("[a2]")) +
               Elem(4, a3, kActA, QStringLiteral("Art. 3"), QStringLiteral("[a3]"), n2) +
               Elem(5, G('P', 1), kActA, QStringLiteral("Przypis"), QStringLiteral("grupa"), {},
                    Elem(6, n1, kActA, QStringLiteral("1)"), QStringLiteral("[n1]"), n3) +
                        Elem(7, n2, kActA, QStringLiteral("2)"), QStringLiteral("[n2]")) +
                        Elem(8, n3, kActA, QStringLiteral("3)"), QStringLiteral("[n3]"))));
  // The footnote group is titled in capitals here and in mixed case in act A; n4 has to be found
  // as a footnote all the same.
  const QString actB = Pack(10, kActB, kActB, QStringLiteral("Akt B"),
                            Elem(11, b1, kActB, QStringLiteral("Art. 1"), QStringLiteral("[b1]"), n4) +
                                Elem(12, b2, kActB, QStringLiteral("Art. 2"), QStringLiteral("[b2]")) +
                                Elem(13, G('P', 2), kActB, QStringLiteral("PRZYPIS"), QStringLiteral("grupa"), {},
                                     Elem(14, n4, kActB, QStringLiteral("1)"), QStringLiteral("[n4]"))));
  // c1 ends with a gap mark and c2 begins with one, the pair needed to test merging.
  const QString actC = Pack(20, kActC, kActC, QStringLiteral("Akt C"),
                            Elem(21, c1, kActC, QStringLiteral("Art. 1"), QStringLiteral("[c1] (...)")) +
                                Elem(22, c2, kActC, QStringLiteral("Art. 2"), QStringLiteral("(...) [c2]")));
  // Repeats the marks of act C, so the two kinds of page can be compared on the same pattern.
  const QString help = Pack(30, kHelp, kHelp, QStringLiteral("Pomoc"),
                            Elem(31, h1, kHelp, QStringLiteral("h1"), QStringLiteral("[h1] (...)")) +
                                Elem(32, h2, kHelp, QStringLiteral("h2"), QStringLiteral("(...) [h2]")) +
                                Elem(33, h3, kHelp, QStringLiteral("h3"), QStringLiteral("[h3]")));
  // The offers under Kraj each test one rule: none, a matching path, an exclusion of another path,
  // a longer path that only begins alike, and a condition on the form. Under the GUID key b2 is
  // nested in the offer of b1, and Pusty is a key with no offers.
  const QString referPodstawa =
      Key(QStringLiteral("Kraj"),
          Offer(a1) + Offer(a2, QStringLiteral("Condition=\"Dotyczy PIT28.AdresOsobyFizycznej.Kraj\"")) +
              Offer(a3, QStringLiteral("Condition=\"Nie dotyczy PIT37.Adres.Kraj\"")) +
              Offer(b1, QStringLiteral("Condition=\"Dotyczy PIT28.AdresOsobyFizycznej.KrajUrodzenia\"")) +
              Offer(b2, QStringLiteral("DynamicCondition=\"Nie dotyczy PIT36PIT37.CzymJestem.PIT36.\""))) +
      Key(Bare(kGuidKey), Offer(a1) + Offer(a3, QStringLiteral("Condition=\"Dotyczy X.Y.Z\"")) + Offer(b1, {}, {b2})) +
      Key(QStringLiteral("Single"), Offer(a2)) + Key(QStringLiteral("Pusty"));
  // Uses two of the same keys with other passages, so an answer from the wrong section would be
  // noticed.
  const QString referPliki = Key(QStringLiteral("Kraj"), Offer(h1) + Offer(h3)) + Key(Bare(kGuidKey), Offer(h2));
  return Document(actA + actB + actC, help, referPodstawa, referPliki);
}

// The bracketed passage texts of a page, in order.
QStringList Shown(const QString& page) {
  QStringList found;
  // Matches one letter and one digit in brackets, so gap marks such as "(...)" and the page's own
  // markup are not picked up.
  static const QRegularExpression token(QStringLiteral("\\[[a-z][0-9]\\]"));
  for (auto it = token.globalMatch(page); it.hasNext();) found << it.next().captured();
  return found;
}

// The store is built once for the suite and shared, so tests must only read from it.
class LookupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { store = new TLegalTextStore(LookupFixture()); }
  static void TearDownTestSuite() {
    delete store;
    // Cleared after the deletion so that no dangling pointer remains; derived suites run this
    // set-up and tear-down again for themselves.
    store = nullptr;
  }
  static TLegalTextStore* store;
};
TLegalTextStore* LookupTest::store = nullptr;

// --- contexts ---------------------------------------------------------------------------------------

enum class Context { None, PIT37, PIT36, Undecided, PIT28 };

// A real form of a new settlement as the context of a look-up.
struct TContext {
  // Kept next to the form so that the settlement lives at least as long as the context using it.
  TIntf<TDataTransferSet> set;
  TIntf<IInterface> form;
  explicit TContext(Context kind) {
    // Leaves the form unset, which stands for a look-up made outside any form.
    if (kind == Context::None) return;
    set = TIntf<TDataTransferSet>(new TDataTransferSet(rrPodatnika));
    if (kind == Context::PIT28) {
      form = TIntf<IInterface>(set->GetPIT28(kogo_podatnika, true).get());
      return;
    }
    // Only the PIT36 kind asks for that return; PIT37 and Undecided both start as a PIT-37.
    TIntf<IDataTransferPITSkala> skala = set->GetPITSkala(kogo_podatnika, true, kind == Context::PIT36 ? rp_PIT36 : rp_PIT37);
    // Emptying this field is what turns the PIT-37 into a return whose kind is not yet decided.
    if (kind == Context::Undecided)
      dynamic_cast<TDataTransferPITSkala*>(skala.get())->PITSkala()->PITSkala_CzymJestem->SetEmpty(true);
    form = TIntf<IInterface>(skala.get());
  }
  // The pointer is borrowed, so it may be used only while the context object exists.
  IInterface* get() const { return form.get(); }
};

TEST(DynamicConditionTest, OnlyAPIT36PIT37FormThatIsNoPIT36Qualifies) {
  const QString text = QStringLiteral("Nie dotyczy PIT36PIT37.CzymJestem.PIT36.");
  const struct {
    Context context;
    bool kept;
  } cases[] = {{Context::None, false}, {Context::PIT37, true}, {Context::Undecided, true}, {Context::PIT36, false},
               {Context::PIT28, false}};
  for (const auto& c : cases) {
    // A new settlement for each case, so emptying the field in one cannot affect the next.
    TContext context(c.context);
    if (c.context == Context::Undecided) {
      // Confirms that the set-up really produced an undecided return; otherwise the case would
      // pass as an ordinary PIT-37 and test nothing new.
      ASSERT_EQ(dynamic_cast<IDataTransferPITSkala*>(context.get())->GetCzyJestem(), jestem_niewiem);
    }
    EXPECT_EQ(EvaluateDynamicCondition(text, context.get()), c.kept) << int(c.context);
  }
  TContext pit37(Context::PIT37);
  // Without the final dot the text is not recognised, and the passage is left out even for the
  // PIT-37 that qualifies above.
  EXPECT_FALSE(EvaluateDynamicCondition(QStringLiteral("Nie dotyczy PIT36PIT37.CzymJestem.PIT36"), pit37.get()));
}

// --- which passages a look-up offers -------------------------------------------------------------

struct OfferCase {
  const char* what;
  const char* elemId;
  // An explicit list of passage ids, one per line; when it is filled, the element id is not used.
  QString podstawaId;
  Context context;
  // Expected passages in page order, without footnotes.
  QStringList shown;
};

// Joins the shared store with the table of cases.
class OfferTest : public LookupTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, PassagesOfTheLegalBasisPage) {
  const OfferCase& c = GetParam();
  TContext context(c.context);
  const QString page = GetPodstawaPrawnaPage(*store, QString::fromUtf8(c.elemId), c.podstawaId, context.get());
  QStringList passages;
  // Footnotes are removed here because they follow from the passages offered; the golden page
  // checks them separately.
  for (const QString& s : Shown(page))
    if (!s.startsWith(QLatin1String("[n"))) passages << s;
  EXPECT_EQ(passages, c.shown) << c.what;
  // When no passage is left, the result must be an empty string, not a header and footer with
  // nothing between.
  EXPECT_EQ(page.isEmpty(), c.shown.isEmpty()) << c.what;
}

// For the first row a1 has no condition, a2 names this box and a3 excludes another; b1 names a
// longer path and b2 needs a form, so both stay out. For PIT37.Adres.Kraj only a1 passes, and b2
// joins it when the form is a PIT-37 or undecided. A GUID has no path, so a3's "Dotyczy X.Y.Z"
// cannot match, while b2 arrives through b1's offer. A list may end in a line break, and ids
// differing only in letter case count as one.
INSTANTIATE_TEST_SUITE_P(
    Lookups, OfferTest,
    ::testing::Values(
        OfferCase{"the box of the condition", "PIT28.AdresOsobyFizycznej.Kraj.Tekst", {}, Context::None,
                  {"[a1]", "[a2]", "[a3]"}},
        OfferCase{"another box of the key", "PIT37.Adres.Kraj.Kwota", {}, Context::None, {"[a1]"}},
        OfferCase{"a PIT-37 keeps the dynamic passage", "PIT37.Adres.Kraj.Kwota", {}, Context::PIT37, {"[a1]", "[b2]"}},
        OfferCase{"an undecided return keeps it", "PIT37.Adres.Kraj.Kwota", {}, Context::Undecided, {"[a1]", "[b2]"}},
        OfferCase{"a PIT-36 leaves it out", "PIT37.Adres.Kraj.Kwota", {}, Context::PIT36, {"[a1]"}},
        OfferCase{"a braced GUID: conditions leave passages out", "{6C3AA83A-00E8-4e52-BCDA-D964CCE2E383}", {},
                  Context::None, {"[a1]", "[b1]", "[b2]"}},
        OfferCase{"a single part", "Single", {}, Context::None, {"[a2]"}},
        OfferCase{"a list wins over the id", "Single", G('B', 3) + QStringLiteral("\r\n"), Context::None, {"[b2]"}},
        OfferCase{"a list in two letter cases shows its passage once", "",
                  a1 + QStringLiteral("\r\n") + a1.toLower(), Context::None, {"[a1]"}},
        OfferCase{"an empty key", "Pusty", {}, Context::None, {}},
        OfferCase{"an unknown key", "Nieznany", {}, Context::None, {}},
        OfferCase{"blank lines", "", QStringLiteral("\r\n \r\n"), Context::None, {}}));

TEST_F(LookupTest, HelpPagesComeFromTheHelpReferences) {
  // No b or a passages may appear, although the legal section has the same key.
  EXPECT_EQ(Shown(GetPlikiPomocyPage(*store, QStringLiteral("PIT28.AdresOsobyFizycznej.Kraj.Tekst"), {}, nullptr)),
            QStringList({"[h1]", "[h3]"}));
  // A braced GUID finds the same key as the bare one.
  EXPECT_EQ(GetPlikiPomocyPage(*store, kGuidKey, {}, nullptr), GetPlikiPomocyPage(*store, Bare(kGuidKey), {}, nullptr));
  EXPECT_EQ(Shown(GetPlikiPomocyPage(*store, kGuidKey, {}, nullptr)), QStringList({"[h2]"}));
  EXPECT_EQ(GetPlikiPomocyPage(*store, {}, a1, nullptr), QString());  // not a help passage
}

// --- golden pages ---------------------------------------------------------------------------------

TEST_F(LookupTest, TwoActsWithDistantPassagesAndFootnotes) {
  // The request order is a1, b1, a3, but passages are grouped by act, so a3 returns to a1's side
  // and b1 follows.
  const QString page = GetPodstawaPrawnaPage(*store, {}, a1 + QStringLiteral("\r\n") + b1 + QStringLiteral("\r\n") + a3, nullptr);
  // Each act closes with its own footnotes behind a rule. They stand in document order, not in the
  // order they were found: n3 is reached through n1, yet n2 comes before it.
  EXPECT_EQ(page, kLegalBasisPageHeader +
                      // act A: a gap between a1 and a3; a1's footnote n1 brings n1's own n3
                      QStringLiteral("[a1]<BR><BR>(...)<BR><BR>[a3]"
                                     "<BR><BR><hr><div>[n1]<BR><BR>[n2]<BR><BR>[n3]</div><br>"
                                     "<BR><BR><hr><BR>"
                                     "[b1]<BR><BR><hr><div>[n4]</div><br>") +
                      kPageFooter);
}

TEST_F(LookupTest, AdjacentGapMarksMergeOnLegalPagesOnly) {
  // The two marks meet between adjacent passages and become one, so the text reads "[c1] (...)
  // [c2]" without breaks.
  EXPECT_EQ(GetPodstawaPrawnaPage(*store, {}, c1 + QStringLiteral("\r\n") + c2, nullptr),
            kLegalBasisPageHeader + QStringLiteral("[c1] (...) [c2]") + kPageFooter);
  // The help page keeps both marks and separates the passages with two breaks.
  EXPECT_EQ(GetPlikiPomocyPage(*store, {}, h1 + QStringLiteral("\r\n") + h2, nullptr),
            kHelpPageHeader + QStringLiteral("[h1] (...)<BR><BR>(...) [h2]") + kPageFooter);
  // Leaving out h2 adds a gap mark of its own after the one h1 already ends with.
  EXPECT_EQ(GetPlikiPomocyPage(*store, {}, h1 + QStringLiteral("\r\n") + h3, nullptr),
            kHelpPageHeader + QStringLiteral("[h1] (...)<BR><BR>(...)<BR><BR>[h3]") + kPageFooter);
}

TEST(PageHeaderTest, TheHelpHeaderLacksTwoSemicolons) {
  EXPECT_TRUE(kLegalBasisPageHeader.startsWith(
      QStringLiteral("<!DOCTYPE html><html><head><META http-equiv=Content-Type content=\"text/html; charset=windows-1250\">")));
  EXPECT_TRUE(kLegalBasisPageHeader.endsWith(QStringLiteral("</style> </head><body>")));
  // Deriving the expected header from the legal one keeps the two in step: any change to the
  // shared style has to be made in both.
  QString help = kLegalBasisPageHeader;
  help.replace(QStringLiteral("line-height: 1.4;"), QStringLiteral("line-height: 1.4"))
      .replace(QStringLiteral("line-height: 1.2;"), QStringLiteral("line-height: 1.2"));
  EXPECT_EQ(kHelpPageHeader, help);
  // Guards the comparison above, which would also hold for two equal headers if neither replaced
  // text occurred.
  EXPECT_NE(kHelpPageHeader, kLegalBasisPageHeader);
}

// --- the exports ------------------------------------------------------------------------------------

using TLookupExport = void (*)(char16_t**, const char16_t*, const char16_t*, DataTransfer::IInterface*);

TEST(LookupExportsTest, FoundByNameAndAnsweringFromTheLoadedStore) {
  // The search covers the symbols of the running program and goes by plain name, so it succeeds
  // only if the functions are exported unmangled. The cast is not checked, which means
  // TLookupExport has to match their real signature.
  auto podstawa = reinterpret_cast<TLookupExport>(dlsym(RTLD_DEFAULT, "GetPodstawaPrawna"));
  auto pomoc = reinterpret_cast<TLookupExport>(dlsym(RTLD_DEFAULT, "GetPlikiPomocy"));
  ASSERT_NE(podstawa, nullptr);
  ASSERT_NE(pomoc, nullptr);
  const QString id = QStringLiteral("PIT28.AdresOsobyFizycznej.Kraj.Tekst");
  // Makes a call the way an outside caller would: raw UTF-16 in, a buffer out through a pointer,
  // and neither a list nor a form.
  const auto call = [&](TLookupExport f) {
    char16_t* out = nullptr;
    // Filled beforehand, so a function that returned without touching the result would be caught
    // by the first check.
    AssignExportedText(&out, QStringLiteral("stale"));
    f(&out, reinterpret_cast<const char16_t*>(id.utf16()), nullptr, nullptr);
    // Copied before the buffer is released, so the returned page does not depend on it.
    const QString page = FromExportedText(out);
    // Ownership of the buffer passes to the caller, who releases it with free; it therefore has to
    // come from the matching allocator.
    std::free(out);
    return page;
  };
  // Drops any store loaded earlier, so the first call really runs without one and has to answer
  // with an empty text.
  FreeLegalTextStore();
  EXPECT_EQ(call(podstawa), QString());  // the result is cleared first
  LoadLegalTextStoreFrom(LookupFixture());
  // Footnotes are not filtered out here, so those of a1 and a3 appear, with n3 brought in by n1.
  EXPECT_EQ(Shown(call(podstawa)), QStringList({"[a1]", "[a2]", "[a3]", "[n1]", "[n2]", "[n3]"}));
  EXPECT_EQ(Shown(call(pomoc)), QStringList({"[h1]", "[h3]"}));
  // The store is global; releasing it keeps the fixture's texts from reaching tests that run
  // later.
  FreeLegalTextStore();
}

}  // namespace

}  // namespace uPodstawaPrawna_test
