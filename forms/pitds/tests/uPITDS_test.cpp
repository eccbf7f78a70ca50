// PIT/DS: branches alone and joint with the share used exactly, the totals
// on the first annex, the count box, the share and branch checks and the
// documentation questions on the first annex only.

#include <gmock/gmock.h>

#include "forms/pit36l/tests/PIT36LFixture.h"

namespace uPITDS_test {

using namespace pit36l_test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each test starts with a new form that already holds one PIT/DS, calculated once while empty. d
// points to that first annex and is never deleted here.
class PITDSTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d = f.DodajDS();
    // A failed ASSERT in SetUp makes gtest skip the test body, so no test goes on to use a null d.
    ASSERT_NE(d, nullptr);
    f.Przelicz();
  }
  PIT36LFixture f;
  TPITDS* d = nullptr;
};

}  // namespace

// The steps build on one another in a single form: the figures of the first annex are settled
// first, then a second annex is added and must change only what it should.
TEST_F(PITDSTest, JointAndAloneBranchesAddUpOnTheFirstAnnex) {
  auto* w = d->Wspol(1);
  w->PITDS_PrzychDSPRWspolLubSp->SetValue(Zl(90000));
  w->PITDS_KosztyDSPRWspolLubSp->SetValue(Zl(30000));
  // Three decimals are deliberate: 90000 x 33.333 / 100 is 29999.70, while a share cut to 33.33
  // would give 29997.00 and fail the next checks.
  w->PITDS_UdzialDSPRWspolLubSp->SetValue(33.333L);
  auto* i = d->Indywid(1);
  i->PITDS_PrzychDSPRIndywid->SetValue(Zl(50000));
  i->PITDS_KosztyDSPRIndywid->SetValue(Zl(20000));
  f.Przelicz();
  EXPECT_EQ(W(w->PITDS_PrzychDSPRPodatnika), Zl(29999, 70));
  EXPECT_EQ(W(w->PITDS_KosztyDSPRPodatnika), Zl(9999, 90));
  // The difference of the person's two parts, 29999.70 - 9999.90.
  EXPECT_EQ(W(w->PITDS_DochodStrataDSPRPodatnika), Zl(19999, 80));
  EXPECT_EQ(W(w->PITDS_DochodStrataDSPRWspolLubSp), Zl(60000));
  // The person's part plus the branch run alone: 29999.70 + 50000. The joint 90000 itself must not
  // enter the total.
  EXPECT_EQ(W(d->PITDS_LacznyPrzych), Zl(79999, 70));
  EXPECT_EQ(W(d->PITDS_LaczneKoszty), Zl(29999, 90));
  EXPECT_EQ(W(d->PITDS_LacznyDochod), Zl(49999, 80));
  // With revenue above costs the loss box is empty, not 0.00.
  EXPECT_EQ(W(d->PITDS_LacznaStrata), std::nullopt);
  EXPECT_EQ(d->PITDS_LacznaLiczbaPITDS->GetValue(), 1);
  // A second annex adds to the first and keeps its own totals empty.
  TPITDS* d2 = f.DodajDS();
  d2->Indywid(3)->PITDS_PrzychDSPRIndywid->SetValue(Zl(1));
  f.Przelicz();
  EXPECT_EQ(W(d->PITDS_LacznyPrzych), Zl(80000, 70));
  EXPECT_EQ(W(d2->PITDS_LacznyPrzych), std::nullopt);
  EXPECT_EQ(d->PITDS_LacznaLiczbaPITDS->GetValue(), 2);
  // Calculation leaves the totals of a later annex alone, so this typed 5 survives the
  // recalculation and the check can report it.
  d2->PITDS_LaczneKoszty->SetValue(Zl(5));
  f.Przelicz();
  EXPECT_THAT(MessagesOf(d2->PITDS_LaczneKoszty, errLow),
              ElementsAre(U8("Poz. %1 wypełnia się tylko na pierwszym PIT/DS.").arg(d2->PITDS_LaczneKoszty->NumerPola())));
  // The typed 5 does not leak in, because the totals are summed from the branch boxes and not from
  // the total boxes of other annexes.
  EXPECT_EQ(W(d->PITDS_LaczneKoszty), Zl(29999, 90));
  // The documentation questions: required on the first, left blank later.
  d2->OswiadDokumPodatkArt25aUst7->Tak->SetValue(true);
  f.Przelicz();
  EXPECT_THAT(MessagesOf(d2->OswiadDokumPodatkArt25aUst7, errLow),
              ElementsAre(U8("Poz. %1 wypełnia się tylko na pierwszym PIT/DS.")
                              .arg(d2->OswiadDokumPodatkArt25aUst7->NumerPola())));
  // Nobody answered the question on the first annex, which must give one message; only the number
  // is tested, not the text.
  EXPECT_THAT(MessagesOf(d->OswiadDokumPodatkArt25aUst7, errLow), ::testing::SizeIs(1));
}

struct SumaCase {
  // Becomes the last part of the test's name, so gtest needs it unique within the table and free
  // of spaces and punctuation.
  const char* name;
  // For the two inputs no value means the box is left untouched; for the two results it means the
  // box must be empty, which is not the same as zero.
  std::optional<Currency> przychod, koszty, dochod, strata;
};
class PITDSTotals : public PITDSTest, public ::testing::WithParamInterface<SumaCase> {};

TEST_P(PITDSTotals, IncomeOrLossOfTheTotals) {
  const SumaCase& c = GetParam();
  if (c.przychod) d->Indywid(2)->PITDS_PrzychDSPRIndywid->SetValue(*c.przychod);
  if (c.koszty) d->Indywid(2)->PITDS_KosztyDSPRIndywid->SetValue(*c.koszty);
  f.Przelicz();
  EXPECT_EQ(W(d->PITDS_LacznyDochod), c.dochod);
  EXPECT_EQ(W(d->PITDS_LacznaStrata), c.strata);
}

// Equal totals put 0 in both boxes. With 1000 against 3000 the income is empty and the loss is
// 2000, and without any amounts both stay empty.
INSTANTIATE_TEST_SUITE_P(Table, PITDSTotals,
                         ::testing::Values(SumaCase{"Equal", Zl(500), Zl(500), Zl(0), Zl(0)},
                                           SumaCase{"RevenueBelowCosts", Zl(1000), Zl(3000), std::nullopt, Zl(2000)},
                                           SumaCase{"Empty", std::nullopt, std::nullopt, std::nullopt, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UdzialCase {
  const char* name;
  long double udzial;
  TErrorWeight waga;
  // The expected text, with %1 where the number of the share box goes. A row without a text
  // expects no message.
  const char* komunikat;
};
class PITDSShares : public PITDSTest, public ::testing::WithParamInterface<UdzialCase> {};

TEST_P(PITDSShares, TheShareIsChecked) {
  const UdzialCase& c = GetParam();
  TPFDouble* u = d->Wspol(2)->PITDS_UdzialDSPRWspolLubSp;
  u->SetValue(c.udzial);
  d->Wspol(2)->PITDS_PrzychDSPRWspolLubSp->SetValue(Zl(1000));
  d->Wspol(2)->PITDS_KosztyDSPRWspolLubSp->SetValue(Zl(100));
  f.Przelicz();
  if (*c.komunikat) {
    EXPECT_THAT(MessagesOf(u, c.waga), ElementsAre(U8(c.komunikat).arg(u->NumerPola())));
  } else {
    // Both weights are looked at, since the range messages use errMid and the note on decimals
    // uses errInfo.
    EXPECT_THAT(MessagesOf(u, errMid), IsEmpty());
    EXPECT_THAT(MessagesOf(u, errInfo), IsEmpty());
  }
}

// The limits 0 and 100 are themselves accepted. 12.25 has a whole number of hundredths and passes
// quietly, while 33.3333 does not and draws the note.
INSTANTIATE_TEST_SUITE_P(
    Table, PITDSShares,
    ::testing::Values(UdzialCase{"FourDecimals", 33.3333L, errInfo,
                                 "W poz. %1 dopuszczono wprowadzenie udziału podatnika z dowolną ilością miejsc po "
                                 "przecinku (w celu wykonania dokładnych obliczeń), a wysyłka do systemu e-Deklaracje "
                                 "zaokrągla tę wartość do dwóch miejsc po przecinku."},
                      UdzialCase{"Negative", -1, errMid, "Wpisany procent udziału nie może być ujemny."},
                      UdzialCase{"AboveHundred", 100.01L, errMid, "Wpisany procent udziału przekracza 100."},
                      UdzialCase{"Hundred", 100, errMid, ""}, UdzialCase{"Zero", 0, errMid, ""},
                      UdzialCase{"TwoDecimals", 12.25L, errMid, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The joint branch gets only its revenue, the other only a type and a size, so each remaining gap
// must be reported on the box that lacks the value.
TEST_F(PITDSTest, ABranchReportsWhatIsMissing) {
  auto* w = d->Wspol(1);
  w->PITDS_PrzychDSPRWspolLubSp->SetValue(Zl(1000));
  auto* i = d->Indywid(1);
  i->PITDS_RodzajDSPRIndywid->SetValue(QStringLiteral("drób"));
  // A negative size still counts as filled: it draws the message on the sign and not the one on a
  // missing size.
  i->PITDS_RozmiarDSPRIndywid->SetValue(-3);
  f.Przelicz();
  // Joint revenue without a share: the person's revenue stays empty.
  EXPECT_EQ(W(w->PITDS_PrzychDSPRPodatnika), std::nullopt);
  EXPECT_THAT(MessagesOf(w->PITDS_UdzialDSPRWspolLubSp, errLow), ElementsAre(U8("Nie podano udziału podatnika (w %).")));
  EXPECT_THAT(MessagesOf(w->PITDS_KosztyDSPRWspolLubSp, errLow),
              ElementsAre(U8("Podano łączny przychód (wspólny / spółki) w poz. %1 a nie podano łącznych kosztów "
                             "uzyskania przychodu (wspólnych / spółki) w poz. %2. Jeśli wspólnicy / spółka nie mieli "
                             "łącznych kosztów uzyskania przychodu, wpisz 0,00.")
                              .arg(w->PITDS_PrzychDSPRWspolLubSp->NumerPola(), w->PITDS_KosztyDSPRWspolLubSp->NumerPola())));
  EXPECT_THAT(MessagesOf(i->PITDS_MiejsceProwadzeniaDSPRIndywid, errLow),
              ElementsAre(U8("Nie podano miejsca prowadzenia działu (adresu).")));
  EXPECT_THAT(MessagesOf(i->PITDS_NrDSPRIndywid, errLow), ElementsAre(U8("Nie podano numeru działu.")));
  EXPECT_THAT(MessagesOf(i->PITDS_RozmiarDSPRIndywid, errLow),
              ElementsAre(U8("W poz. %1 wpisano ujemny rozmiar.").arg(i->PITDS_RozmiarDSPRIndywid->NumerPola())));
  // One message on the revenue box covers both amounts when both are missing.
  EXPECT_THAT(MessagesOf(i->PITDS_PrzychDSPRIndywid, errLow),
              ElementsAre(U8("Nie podano przychodu i kosztów uzyskania przychodu.")));
  // An untouched branch is silent, because a gap is reported only when another box of the same
  // branch is filled.
  EXPECT_THAT(MessagesOf(d->Indywid(2)->PITDS_PrzychDSPRIndywid), IsEmpty());
  // A typed count that differs.
  Trzymaj(d->PITDS_LacznaLiczbaPITDS, 2);
  f.Przelicz();
  // The form holds one annex, so the held count of 2 disagrees.
  EXPECT_THAT(MessagesOf(d->PITDS_LacznaLiczbaPITDS, errHigh),
              ElementsAre(U8("Podano liczbę składanych załączników PIT/DS niezgodną z ilością faktycznie załączonych.")));
}

}  // namespace uPITDS_test
