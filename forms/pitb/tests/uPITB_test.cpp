// PIT/B: the totals on the first annex over the whole list, the later-annex
// message, the taxpayer's shares with the ignore-share squares, boxes 54 and
// 55, the block and country checks, box 3 and the owner's captions.

#include <gmock/gmock.h>

#include "forms/pit36l/tests/PIT36LFixture.h"

namespace uPITB_test {

using namespace pit36l_test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

using TSpolka = TPITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce;

// Exercises PIT/B annexes through a return that owns them, since the totals, the annex count and
// some checks depend on the whole list and not on one annex. Amounts are typed into the business
// blocks (DG) and partnership blocks (Spolka); after a recalculation they flow through the
// taxpayer's share into the totals held by the first annex. The tests then read values with W and
// messages by level with MessagesOf. Recalculation has to follow typing, adding or removing before
// anything is read.
class PITBTest : public ::testing::Test {
 protected:
  // Recalculates once after adding the annex, so a test starts from a settled form. The assertion
  // stops the test before b could be used as null.
  void SetUp() override {
    b = f.DodajB();
    ASSERT_NE(b, nullptr);
    f.Przelicz();
  }
  TPITB_LaczneKwoty* L(TPITB* p) const { return p->PITB_LaczneKwoty; }

  PIT36LFixture f;
  // The annex added first, and therefore the one that carries the totals until it is removed from
  // the list.
  TPITB* b = nullptr;
};

// A pattern, not a finished text: the test puts in the number of the box it looks at with arg.
const char* const kTylkoPierwszy = "Poz. %1 wypełnia się tylko na pierwszym PIT/B.";

}  // namespace

// Domestic revenue is 10000 from the first annex, 5000 from the second and 50% of the
// partnership's 2000, together 16000. Foreign costs of 300 bring the income to 15700.
TEST_F(PITBTest, TwoAnnexesKeepTheTotalsOnTheFirstAndReportTotalsTypedOnTheSecond) {
  TPITB* b2 = f.DodajB();
  b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(Zl(10000));
  b2->DG(2)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(Zl(5000));
  TSpolka* s = b2->Spolka(1);
  s->PITB_Udzial->SetValue(50);
  s->PITB_PrzychSP->PITB_ppKrajPrzychSP->SetValue(Zl(2000));
  b2->DG(1)->PITB_KosztyDG->PITB_ppZagrKosztyDG->SetValue(Zl(300));
  f.Przelicz();
  EXPECT_EQ(W(L(b)->PITB_LacznyPrzych->PITB_ppKrajLacznyPrzych), Zl(16000));
  EXPECT_EQ(W(L(b)->PITB_LaczneKoszty->PITB_ppZagrLaczneKoszty), Zl(300));
  EXPECT_EQ(W(L(b)->PITB_LacznyDochod), Zl(15700));
  // The second annex leaves its totals empty, yet both annexes show the same count of 2.
  EXPECT_EQ(W(L(b2)->PITB_LacznyPrzych->PITB_ppKrajLacznyPrzych), std::nullopt);
  EXPECT_EQ(b->PITB_LacznaLiczbaPITB->GetValue(), 2);
  EXPECT_EQ(b2->PITB_LacznaLiczbaPITB->GetValue(), 2);

  // Kept in a variable because the same box is read again after the first annex has been removed,
  // when this annex takes over the totals.
  TPFKwotowe* p52a = L(b2)->PITB_LacznyPrzych->PITB_ppKrajLacznyPrzych;
  p52a->SetValue(Zl(1));
  Trzymaj(L(b2)->PITB_LaczneKoszty, Zl(5));
  f.Przelicz();
  EXPECT_THAT(MessagesOf(p52a, errLow), ElementsAre(U8(kTylkoPierwszy).arg(p52a->NumerPola())));
  // Contains, not ElementsAre: other messages of this level on the box do not fail the check.
  EXPECT_THAT(MessagesOf(L(b2)->PITB_LaczneKoszty, errLow),
              Contains(U8(kTylkoPierwszy).arg(L(b2)->PITB_LaczneKoszty->NumerPola())));
  // No reader takes the second annex's totals: the first is unchanged.
  EXPECT_EQ(W(L(b)->PITB_LacznyPrzych->PITB_ppKrajLacznyPrzych), Zl(16000));

  // Removing the first makes the second the first.
  ASSERT_TRUE(f.pit->PIT36L_PITyB->RemoveItem(0));
  // The removed annex takes its 10000 with it, leaving 5000 + 1000 = 6000. That sum replaces the 1
  // typed above, and the message goes because the box now belongs to the first annex.
  f.Przelicz();
  EXPECT_EQ(W(p52a), Zl(6000));
  EXPECT_THAT(MessagesOf(p52a), IsEmpty());
}

TEST_F(PITBTest, Box3CountsTheListAndATypedCountThatDiffersIsReported) {
  f.DodajB();
  f.Przelicz();
  EXPECT_EQ(b->PITB_LacznaLiczbaPITB->GetValue(), 2);
  // The list holds two annexes. The 3 has to survive the recalculation, or there would be no
  // difference to report.
  Trzymaj(b->PITB_LacznaLiczbaPITB, 3);
  f.Przelicz();
  EXPECT_THAT(MessagesOf(b->PITB_LacznaLiczbaPITB, errHigh),
              ElementsAre(U8("Podano liczbę składanych załączników PIT/B niezgodną z ilością faktycznie załączonych.")));
  // Three digits exceed the two characters the box takes, which is a separate message at another
  // level.
  Trzymaj(b->PITB_LacznaLiczbaPITB, 100);
  f.Przelicz();
  EXPECT_THAT(MessagesOf(b->PITB_LacznaLiczbaPITB, errLow),
              Contains(U8("W poz. %1 tekst jest zbyt długi. Maksymalna długość tekstu to 2 zn.")
                           .arg(b->PITB_LacznaLiczbaPITB->NumerPola())));
}

// --- shares ---------------------------------------------------------------------------------------

struct UdzialCase {
  // Becomes the test's name suffix, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  long double udzial;
  bool ignoruj;
  std::optional<Currency> wpisane;  // typed into 25b
  std::optional<Currency> oczekiwane;
  // An empty string means that no message is expected. The test reads its first character, so it
  // must not be null.
  const char* komunikat;
};

class PITBShares : public PITBTest, public ::testing::WithParamInterface<UdzialCase> {};

// Box 25b has two modes: computed from the share, or typed by the user once the ignore square is
// set.
TEST_P(PITBShares, TheTaxpayersPartIsTheShareOrTypedWhenTheShareIsIgnored) {
  const UdzialCase& c = GetParam();
  TSpolka* s = b->Spolka(1);
  s->PITB_Udzial->SetValue(c.udzial);
  s->PITB_PrzychSP->PITB_ppKrajPrzychSP->SetValue(Zl(200000));
  // Recalculates before the square is set, so 25b already holds a computed part. Without this step
  // the case that expects the part to be emptied would have nothing to empty.
  f.Przelicz();
  TPFKwotowe* p25b = s->PITB_PrzychPodatnika->PITB_ppKrajPrzychPodatnika;
  s->PITB_PrzychPodatnika->PITB_ppIgnorujUdzialProcentPrzych->SetValue(c.ignoruj);
  if (c.wpisane) p25b->SetValue(*c.wpisane);
  f.Przelicz();
  EXPECT_EQ(W(p25b), c.oczekiwane);
  EXPECT_EQ(p25b->IsResultField(), !c.ignoruj);
  // Only domestic revenue is entered, so the parent node's amount must equal its domestic part.
  EXPECT_EQ(W(s->PITB_PrzychPodatnika), c.oczekiwane);
  if (*c.komunikat) {
    EXPECT_THAT(MessagesOf(s->PITB_Udzial, errMid), ElementsAre(U8(c.komunikat)));
  } else {
    EXPECT_THAT(MessagesOf(s->PITB_Udzial, errMid), IsEmpty());
  }
  // Ignoring the share leaves the amount to the user, so a blank 25b beside partnership revenue is
  // reported.
  if (c.ignoruj && !c.wpisane) {
    EXPECT_THAT(MessagesOf(p25b, errLow),
                ElementsAre(U8("Podano przychód spółki w poz. %1 a nie podano przychodu przypadającego na podatnika "
                               "w poz. %2. Jeśli przychodu nie było, wpisz 0,00.")
                                .arg(s->PITB_PrzychSP->PITB_ppKrajPrzychSP->NumerPola(), p25b->NumerPola())));
  }
}

// 12.5% of 200000 is 25000. The share just above 100 gives 200000.000002, which is 200000 to the
// grosz, so only the message tells it from a full share. A share of -1 would give -2000, but 0 is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Table, PITBShares,
    ::testing::Values(UdzialCase{"Share", 12.5L, false, std::nullopt, Zl(25000), ""},
                      UdzialCase{"IgnoredEmptiesTheComputedPart", 12.5L, true, std::nullopt, std::nullopt, ""},
                      UdzialCase{"IgnoredKeepsATypedPart", 12.5L, true, Zl(30000), Zl(30000), ""},
                      UdzialCase{"AboveHundred", 100.000000001L, false, std::nullopt, Zl(200000),
                                 "Wpisany procent udziału przekracza 100."},
                      UdzialCase{"Negative", -1, false, std::nullopt, Zl(0),
                                 "Wpisany procent udziału nie może być ujemny."}),
    [](const auto& info) { return std::string(info.param.name); });

// --- totals ------------------------------------------------------------------------------------------

struct SumyCase {
  // Names the case in the test output; the two inputs come next, then the two expected results,
  // nullopt meaning blank or empty.
  const char* name;
  std::optional<Currency> przychod, koszty, dochod, strata;
};

class PITBTotals : public PITBTest, public ::testing::WithParamInterface<SumyCase> {};

TEST_P(PITBTotals, IncomeAndLossOfTheTotals) {
  const SumyCase& c = GetParam();
  if (c.przychod) b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(*c.przychod);
  if (c.koszty) b->DG(1)->PITB_KosztyDG->PITB_ppKrajKosztyDG->SetValue(*c.koszty);
  f.Przelicz();
  EXPECT_EQ(W(L(b)->PITB_LacznyDochod), c.dochod);
  EXPECT_EQ(W(L(b)->PITB_LacznaStrata), c.strata);
}

// Equal amounts give 0 in both boxes; otherwise only one is filled: 800 of costs alone is a loss
// of 800, and 1000 - 400 is an income of 600. With nothing typed both stay empty rather than 0.
INSTANTIATE_TEST_SUITE_P(Table, PITBTotals,
                         ::testing::Values(SumyCase{"Equal", Zl(1000), Zl(1000), Zl(0), Zl(0)},
                                           SumyCase{"CostsOnly", std::nullopt, Zl(800), std::nullopt, Zl(800)},
                                           SumyCase{"Income", Zl(1000), Zl(400), Zl(600), std::nullopt},
                                           SumyCase{"Nothing", std::nullopt, std::nullopt, std::nullopt,
                                                    std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the totals, which have a box of their own for loss, a block shows a signed result: 100 -
// 350 = -250. Blank revenue counts as nothing, so costs of 50 give -50, while an untouched block
// stays empty. No share is typed, so the partnership's own result does not depend on it.
TEST_F(PITBTest, ALossInABlockIsNegative) {
  auto* dg = b->DG(1);
  dg->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(Zl(100));
  dg->PITB_KosztyDG->PITB_ppKrajKosztyDG->SetValue(Zl(350));
  b->Spolka(2)->PITB_KosztySP->PITB_ppKrajKosztySP->SetValue(Zl(50));
  f.Przelicz();
  EXPECT_EQ(W(dg->PITB_DochodDG), Zl(-250));
  EXPECT_EQ(W(b->Spolka(2)->PITB_DochodSP), Zl(-50));
  EXPECT_EQ(W(b->Spolka(1)->PITB_DochodSP), std::nullopt);
}

// --- checks --------------------------------------------------------------------------------------------

TEST_F(PITBTest, PolskaAsACountryIsReportedWithAndWithoutEveryCheck) {
  TPFTekst* kraj = b->DG(1)->PITB_PrzychDG->PITB_ppZagrKraj;
  // The spaces and capitals are deliberate: the name must be recognised regardless of case and
  // surrounding blanks.
  kraj->SetValue(QStringLiteral(" POLSKA "));
  f.Przelicz();
  EXPECT_THAT(MessagesOf(kraj, errMid),
              ElementsAre(U8("Wpisano \"Polska\" a pole jest na nazwę kraju z zagranicy - popraw wprowadzone dane.")));
  // A country with no foreign amounts beside it is a second, independent finding on the same box.
  EXPECT_THAT(MessagesOf(kraj, errLow),
              ElementsAre(U8("Podano kraj a nie podano kwot przychodu i kosztów uzyskania przychodów z zagranicy "
                             "wykazywanych także w informacji PIT/ZG.")));
  // With this setting off, the message about the amounts disappears, but the one about Poland has
  // to remain.
  f.set->SetCheckAllErrors(false);
  kraj->SetValue(QStringLiteral("Polska"));
  f.Przelicz();
  EXPECT_THAT(MessagesOf(kraj, errLow), IsEmpty());
  EXPECT_THAT(MessagesOf(kraj, errMid), ::testing::SizeIs(1));
}

TEST_F(PITBTest, AMissingCountryIsReportedOnceTwoBlocksOfTheListHaveForeignAmounts) {
  // The two kinds of block use different wordings; the partnership one speaks of amounts falling
  // to the taxpayer.
  const QString brakDG = U8("Nie podano kraju uzyskania przychodu i poniesienia kosztów uzyskania przychodów z "
                            "zagranicy (wykazywanego także w informacji PIT/ZG).");
  const QString brakSP = U8("Nie podano kraju uzyskania przychodu i poniesienia kosztów uzyskania przychodów z "
                            "zagranicy przypadających na podatnika (wykazywanego także w informacji PIT/ZG).");
  // One block with foreign revenue and no country raises no message yet.
  b->DG(1)->PITB_PrzychDG->PITB_ppZagrPrzychDG->SetValue(Zl(100));
  f.Przelicz();
  TPFTekst* kraj1 = b->DG(1)->PITB_PrzychDG->PITB_ppZagrKraj;
  EXPECT_THAT(MessagesOf(kraj1, errLow), IsEmpty());
  // A partnership block of a second annex with a foreign share.
  TPITB* b2 = f.DodajB();
  // The second block sits in another annex and is of the other kind, so the count must run over
  // the whole list. A share of 10% turns the foreign costs of 1000 into 100 for the taxpayer.
  TSpolka* s = b2->Spolka(3);
  s->PITB_Udzial->SetValue(10);
  s->PITB_KosztySP->PITB_ppZagrKosztySP->SetValue(Zl(1000));
  f.Przelicz();
  // The first annex was not touched in between; its message appears because of the block added
  // elsewhere.
  EXPECT_THAT(MessagesOf(kraj1, errLow), ElementsAre(brakDG));
  EXPECT_THAT(MessagesOf(s->PITB_PrzychPodatnika->PITB_ppZagrPrzychIKosztPodatnikaKraj, errLow), ElementsAre(brakSP));
  // Naming the country clears the message on this block's box.
  kraj1->SetValue(QStringLiteral("Niemcy"));
  f.Przelicz();
  EXPECT_THAT(MessagesOf(kraj1, errLow), IsEmpty());
}

TEST_F(PITBTest, TheBlocksReportWhatIsMissing) {
  auto* dg = b->DG(1);
  // A REGON has 9 or 14 digits, so this one is wrong. Typing it also makes the block count as
  // used, which is what brings out the messages about its blank boxes.
  dg->PITB_REGONDG->SetValue(QStringLiteral("123"));
  f.Przelicz();
  EXPECT_THAT(MessagesOf(dg->PITB_REGONDG, errMid), ElementsAre(U8("Wpisano błędny REGON.")));
  EXPECT_THAT(MessagesOf(dg->PITB_RodzajDG, errLow), ElementsAre(U8("Nie podano rodzaju działalności.")));
  EXPECT_THAT(MessagesOf(dg->PITB_MiejsceProwadzeniaDG, errLow),
              ElementsAre(U8("Nie podano miejsca prowadzenia działalności.")));
  EXPECT_THAT(MessagesOf(dg->PITB_PrzychDG->PITB_ppKrajPrzychDG, errLow),
              ElementsAre(U8("Nie podano przychodu i kosztów uzyskania przychodu.")));
  // With costs present, the message on the revenue box changes from "neither given" to "revenue
  // not given"; ElementsAre makes sure the earlier one is gone.
  dg->PITB_KosztyDG->PITB_ppKrajKosztyDG->SetValue(Zl(10));
  f.Przelicz();
  EXPECT_THAT(MessagesOf(dg->PITB_PrzychDG->PITB_ppKrajPrzychDG, errLow),
              ElementsAre(U8("Podano koszty uzyskania przychodu w poz. %1 a nie podano kwoty przychodu w poz. %2. "
                             "Jeśli przychodu nie było, wpisz 0,00.")
                              .arg(dg->PITB_KosztyDG->PITB_ppKrajKosztyDG->NumerPola(),
                                   dg->PITB_PrzychDG->PITB_ppKrajPrzychDG->NumerPola())));
  TSpolka* s = b->Spolka(1);
  // Ten digits, but the weighted sum of the first nine is 230, which leaves 10 modulo 11, and no
  // check digit can equal 10.
  s->PITB_NIPSP->SetValue(QStringLiteral("1234567890"));
  f.Przelicz();
  EXPECT_THAT(MessagesOf(s->PITB_NIPSP, errMid), ElementsAre(U8("Wpisano błędny NIP.")));
  EXPECT_THAT(MessagesOf(s->PITB_NazwaSpolki, errLow), ElementsAre(U8("Nie podano nazwy spółki.")));
  EXPECT_THAT(MessagesOf(s->PITB_Udzial, errLow), ElementsAre(U8("Nie podano udziału (w %).")));
  EXPECT_THAT(MessagesOf(s->PITB_PrzychSP->PITB_ppKrajPrzychSP, errLow),
              ElementsAre(U8("Nie podano przychodu i kosztów uzyskania przychodu spółki.")));
  // An empty annex has no data of the user; the blocks' data count.
  EXPECT_FALSE(b->BrakDanychUzytkownika());
  // The annex added here is untouched, so it must report no user data even though the first one in
  // the list has some.
  EXPECT_TRUE(f.DodajB()->BrakDanychUzytkownika());
}

// --- owners -------------------------------------------------------------------------------------------

TEST(PITBOwners, TheForeignCaptionsNameTheOwnersArticle) {
  // Two owners side by side: the same annex class has to word its foreign boxes by the return it
  // hangs on, art. 30c here and art. 27 under the other.
  PIT36LFixture l;
  TPITB* bl = l.DodajB();
  PIT36Owner s;
  TPITB* bs = s.DodajB();
  ASSERT_NE(bs, nullptr);
  EXPECT_EQ(bl->DG(1)->PITB_PrzychDG->PITB_ppZagrPrzychDG->Caption(),
            U8("Przychód uzyskany z zagranicy, o którym mowa w art. 30c ust. 4 i 5 ustawy (wykazany także w informacji "
               "PIT/ZG)"));
  EXPECT_EQ(bs->DG(1)->PITB_PrzychDG->PITB_ppZagrPrzychDG->Caption(),
            U8("Przychód uzyskany z zagranicy, o którym mowa w art. 27 ust. 9 i 9a ustawy (wykazany także w "
               "informacji PIT/ZG)"));
  // Compares two captions within one annex, so the totals box must follow the owner's wording just
  // as the block's box does.
  EXPECT_EQ(bs->PITB_LaczneKwoty->PITB_LaczneKoszty->PITB_ppZagrLaczneKoszty->Caption(),
            bs->DG(2)->PITB_KosztyDG->PITB_ppZagrKosztyDG->Caption());
  EXPECT_EQ(bl->Spolka(3)->PITB_KosztyPodatnika->PITB_ppZagrKosztyPodatnika->Caption(),
            U8("Kwota kosztów uzyskania przychodu spółki przypadających na podatnika - poniesionych w celu osiągnięcia "
               "przychodów, o którym mowa w art. 30c ust. 4 i 5 ustawy (wykazanych także w informacji PIT/ZG)"));
  // Fixes the country box at index 3 among the children; a change in the order in which they are
  // created would break this.
  EXPECT_EQ(bl->Spolka(1)->PITB_PrzychPodatnika->GetChilds(3), bl->Spolka(1)->PITB_PrzychPodatnika->PITB_ppZagrPrzychIKosztPodatnikaKraj);
  EXPECT_FALSE(bl->DaneIdentyfikacyjne->NrIdent->PESELEnabled());
  EXPECT_EQ(bl->Version(), QStringLiteral("15"));
}

}  // namespace uPITB_test
