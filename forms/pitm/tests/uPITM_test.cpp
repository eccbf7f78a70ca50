// PIT/M: the rows' income and loss, the totals and halves of both blocks,
// the results the scale return takes over, and the messages with the
// advance word of the owning return.

#include "forms/pitm/uPITM.h"

#include "engine/TFormulDataList.h"
#include "forms/pit36/TPIT36_DochodMaloletnichDzieciMalzonkow.h"
#include "forms/pit36/tests/PIT36Fixture.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

#include <gtest/gtest.h>

namespace uPITM_test {

using namespace pit36_test;
using koltar::testing::Wartosc;
using koltar::testing::Zl;

namespace {

// Holds no amount, so comparing a box with it tells an empty box apart from one that holds 0,00.
const KwotaPola kPusta;

// A scale return as PIT-36 of the taxpayer with one PIT/M, all errors on.
class PITMTest : public ::testing::Test {
 protected:
  // Registration comes first, because the return's PIT/M list can create the annex only once the
  // set knows the class. A failed ASSERT here also keeps the test body from running, so the tests
  // use lista and pitm without checking them again.
  void SetUp() override {
    RejestrujPITM(f.set.get());
    f.set->SetCheckAllErrors(true);
    // false makes the return act as PIT-36; the last test switches it to PIT-37 with true.
    f.UstawRodzaj(false);
    lista = f.skala->AnnexListOfPerson(Tq2017::Klasa::PITM, kdPod);
    ASSERT_NE(lista, nullptr);
    pitm = dynamic_cast<TPITM*>(lista->AddItem());
    ASSERT_NE(pitm, nullptr);
    f.Przelicz();
  }
  // Writes the amount, or clears the box when the case gives none, so that empty and 0,00 stay two
  // separate inputs.
  void Ustaw(TPFKwotowe* pole, const KwotaPola& k) {
    if (k) pole->SetValue(*k);
    else pole->SetNull(true);
  }
  // Fetched anew on each call from the scale return; its two boxes are where the annex's income
  // and advance arrive.
  TPIT36_DochodyMaloletnichDzieci* Zeznanie() { return f.skala->DochodMaloletnichDzieciMalzonkow->GetDochody(1); }

  PIT36Fixture f;
  TFormulDataList* lista = nullptr;
  TPITM* pitm = nullptr;
};

}  // namespace

// With nothing entered, every computed box listed below must be empty rather than 0,00, and the
// same goes for the two boxes of the return.
TEST_F(PITMTest, AnEmptyAnnexHasEmptyTotalsAndAddsNothingToTheReturn) {
  EXPECT_EQ(pitm->Caption(), QStringLiteral("PIT/M"));
  EXPECT_EQ(pitm->Version(), QStringLiteral("7a"));
  // The return reads the annex by member paths, so the name given at creation has to lead to this
  // very box.
  EXPECT_EQ(pitm->FindMember(QStringLiteral("PITM_RazemDochod")), pitm->PITM_RazemDochod);
  for (TPFKwotowe* p : std::initializer_list<TPFKwotowe*>{
           pitm->PITM_DochodRenty, pitm->PITM_DochodNajem, pitm->PITM_StrataNajem, pitm->PITM_RazemKwotaPrzych,
           pitm->PITM_RazemKwotaKoszty, pitm->PITM_RazemKwotaDochod, pitm->PITM_RazemKwotaZal,
           pitm->PITM_DochodNajemPrawObojRodz, pitm->PITM_StrataNajemPrawObojRodz,
           pitm->PITM_RazemKwotaDochodCalyPrawObojRodz, pitm->PITM_RazemKwotaDochodPolPrawObojRodz,
           pitm->PITM_RazemKwotaZalPolPrawObojRodz, pitm->PITM_RazemDochod, pitm->PITM_RazemZal}) {
    EXPECT_TRUE(p->Empty()) << p->MemberName().toStdString();
  }
  EXPECT_TRUE(Zeznanie()->PIT36_DochodMaloletnichDzieci->Empty());
  EXPECT_TRUE(Zeznanie()->PIT36_ZalMaloletnichDzieci->Empty());
  // Empty revenue is no error by itself; a message needs costs or an advance in the same row.
  EXPECT_TRUE(Komunikaty(pitm->PITM_PrzychNajem, errLow).isEmpty());
}

// Block 1 gives 500 - 300 = 200. Block 2 gives 400 + (600 - 0) = 1 000 and advances of 100 + 1 =
// 101, halved to 500 and 50,50. The results are 200 + 500 = 700 and 30 + 50,50 = 80,50.
TEST_F(PITMTest, TheHalvesOfBlockTwoAddToBlockOneAndGoToTheReturn) {
  // Block 1: income 200,00, advance 30.
  pitm->PITM_PrzychNajem->SetValue(Zl(500));
  pitm->PITM_KosztyNajem->SetValue(Zl(300));
  pitm->PITM_ZalNajem->SetValue(Zl(30));
  // Block 2: income 1 000,00 from two rows, advance 101.
  pitm->PITM_PrzychRentyPrawObojRodz->SetValue(Zl(400));
  pitm->PITM_ZalRentyPrawObojRodz->SetValue(Zl(100));
  pitm->PITM_PrzychPrawaPrawObojRodz->SetValue(Zl(600));
  // An entered zero, not an empty box: the cost total of block 2 is then expected to be 0,00
  // instead of empty.
  pitm->PITM_KosztyPrawaPrawObojRodz->SetValue(Zl(0));
  pitm->PITM_ZalPrawaPrawObojRodz->SetValue(Zl(1));
  f.Przelicz();
  EXPECT_EQ(Wartosc(pitm->PITM_RazemKwotaPrzych), Zl(500));
  EXPECT_EQ(Wartosc(pitm->PITM_RazemKwotaKoszty), Zl(300));
  EXPECT_EQ(Wartosc(pitm->PITM_RazemKwotaDochod), Zl(200));
  EXPECT_EQ(Wartosc(pitm->PITM_RazemKwotaZal), Zl(30));
  EXPECT_EQ(Wartosc(pitm->PITM_DochodRentyPrawObojRodz), Zl(400));
  EXPECT_EQ(Wartosc(pitm->PITM_RazemKwotaPrzychPrawObojRodz), Zl(1000));
  EXPECT_EQ(Wartosc(pitm->PITM_RazemKwotaKosztyPrawObojRodz), Zl(0));
  EXPECT_EQ(Wartosc(pitm->PITM_RazemKwotaDochodCalyPrawObojRodz), Zl(1000));
  EXPECT_EQ(Wartosc(pitm->PITM_RazemKwotaZalCalyPrawObojRodz), Zl(101));
  EXPECT_EQ(Wartosc(pitm->PITM_RazemKwotaDochodPolPrawObojRodz), Zl(500));
  // The odd sum of 101 is what makes this case useful: its half needs grosze, so a half box that
  // rounded to whole zlotys would fail here.
  EXPECT_EQ(Wartosc(pitm->PITM_RazemKwotaZalPolPrawObojRodz), Zl(50, 50));
  EXPECT_EQ(Wartosc(pitm->PITM_RazemDochod), Zl(700));
  EXPECT_EQ(Wartosc(pitm->PITM_RazemZal), Zl(80, 50));
  EXPECT_EQ(Wartosc(Zeznanie()->PIT36_DochodMaloletnichDzieci), Zl(700));
  EXPECT_EQ(Wartosc(Zeznanie()->PIT36_ZalMaloletnichDzieci), Zl(80, 50));
}

// --- the rows -------------------------------------------------------------------------------

struct TWierszCase {
  // Becomes the suffix of the test name, so it must be unique within the suite and hold only
  // characters that gtest accepts there.
  const char* Nazwa;
  KwotaPola Przychod, Koszty, Dochod, Strata;
  // True when exactly one errLow message is expected on the costs box, false when none is.
  bool KomunikatKosztow;
};

class PITMRow : public PITMTest, public ::testing::WithParamInterface<TWierszCase> {};

// Each case runs on every row with costs of both blocks.
TEST_P(PITMRow, IncomeAndLossFollowRevenueAndCosts) {
  const TWierszCase& c = GetParam();
  for (int blok = 1; blok <= 2; ++blok) {
    // Starts at 1 because row 0 is the pension row, whose Koszty and Strata are null and would be
    // dereferenced below.
    for (int i = 1; i < 4; ++i) {
      const TPITM::Wiersz w = pitm->Wiersze(blok)[i];
      Ustaw(w.Przychod, c.Przychod);
      Ustaw(w.Koszty, c.Koszty);
      w.Zaliczka->SetValue(Zl(0));
    }
  }
  f.Przelicz();
  for (int blok = 1; blok <= 2; ++blok) {
    for (int i = 1; i < 4; ++i) {
      const TPITM::Wiersz w = pitm->Wiersze(blok)[i];
      // Names the row and block in a failure, since the same checks run for six rows.
      const std::string gdzie = w.Przychod->MemberName().toStdString();
      EXPECT_EQ(Wartosc(w.Dochod), c.Dochod) << gdzie;
      EXPECT_EQ(Wartosc(w.Strata), c.Strata) << gdzie;
      EXPECT_EQ(Komunikaty(w.Koszty, errLow).size(), c.KomunikatKosztow ? 1 : 0) << gdzie;
    }
  }
  // Three equal rows with the pension row left empty: an income of 100 gives a total of 300. An
  // empty income gives an empty total, so in RevenueBelowCosts the losses of 50 leave no trace in
  // it.
  const KwotaPola razem = c.Dochod ? KwotaPola(Currency::FromRaw(c.Dochod->Raw() * 3)) : kPusta;
  EXPECT_EQ(Wartosc(pitm->PITM_RazemKwotaDochod), razem);
  EXPECT_EQ(Wartosc(pitm->PITM_RazemKwotaDochodCalyPrawObojRodz), razem);
}

// Costs above revenue leave the income empty and give a loss of 150 - 100 = 50, while equal
// amounts give 0,00 in both boxes. Empty costs count as none for the income, yet they bring the
// message on the costs box.
INSTANTIATE_TEST_SUITE_P(
    Cases, PITMRow,
    ::testing::Values(TWierszCase{"RevenueBelowCosts", Zl(100), Zl(150), kPusta, Zl(50), false},
                      TWierszCase{"CostsEmpty", Zl(100), kPusta, Zl(100), kPusta, true},
                      TWierszCase{"Equal", Zl(150), Zl(150), Zl(0), Zl(0), false},
                      TWierszCase{"BothEmpty", kPusta, kPusta, kPusta, kPusta, false}),
    [](const auto& info) { return std::string(info.param.Nazwa); });

// Each row gets a different gap, and the message is expected on the box that was left empty, not
// on the one that was filled.
TEST_F(PITMTest, TheRowChecksNameTheAdvanceByTheOwnerAndRunOnlyWithAllErrors) {
  pitm->PITM_ZalRenty->SetValue(Zl(10));                 // no pension revenue
  pitm->PITM_KosztyPrawaPrawObojRodz->SetValue(Zl(20));  // costs without revenue
  pitm->PITM_ZalNajem->SetValue(Zl(5));                  // advance, no revenue and no costs
  pitm->PITM_PrzychInneZrodla->SetValue(Zl(70));         // revenue without costs and advance
  // Costs are filled in so that the advance is the one thing missing from this row; its income is
  // 70 - 10 = 60.
  pitm->PITM_KosztyInneZrodla->SetValue(Zl(10));
  f.Przelicz();
  const QString przychodZal = QString::fromUtf8(
      "Podano kwotę %1, a nie podano kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00.");
  // The marker %1 stands here twice, and a single arg() call replaces both.
  const QString zalPrzychod =
      QString::fromUtf8("Podano przychód, a nie podano kwoty %1. Jeśli %1 nie było, wpisz 0.");
  const QString slowo = QString::fromUtf8("należnej zaliczki");
  EXPECT_FALSE(pitm->WlascicielPIT37());
  EXPECT_EQ(Komunikaty(pitm->PITM_PrzychRenty, errLow), QStringList{przychodZal.arg(slowo)});
  EXPECT_EQ(Komunikaty(pitm->PITM_PrzychNajem, errLow), QStringList{przychodZal.arg(slowo)});
  EXPECT_EQ(Komunikaty(pitm->PITM_PrzychPrawaPrawObojRodz, errLow),
            QStringList{QString::fromUtf8("Podano koszty uzyskania przychodu, a nie podano kwoty przychodu. Jeśli "
                                          "przychodu nie było, wpisz 0,00.")});
  EXPECT_EQ(Komunikaty(pitm->PITM_ZalInneZrodla, errLow), QStringList{zalPrzychod.arg(slowo)});
  // Only the row of other sources has an income. The 20 of costs without revenue in block 2 does
  // not lower the sum.
  EXPECT_EQ(Wartosc(Zeznanie()->PIT36_DochodMaloletnichDzieci), Zl(60));

  // With revenue present the gap in this row moves to the costs, so the message is now looked for
  // on the costs box.
  pitm->PITM_PrzychNajem->SetValue(Zl(100));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(pitm->PITM_KosztyNajem, errLow),
            QStringList{QString::fromUtf8("Podano przychód, a nie podano kwoty kosztów uzyskania przychodu. Jeśli "
                                          "kosztów uzyskania przychodu nie było, wpisz 0,00.")});
  f.set->SetCheckAllErrors(false);
  // The flag is not a box value, so the branch is invalidated before the recalculation to have the
  // checks run again.
  f.set->InvalidateBranch();
  f.Przelicz();
  // The amounts still have the same gaps as before; the flag is the one thing that has changed.
  EXPECT_TRUE(Komunikaty(pitm->PITM_KosztyNajem, errLow).isEmpty());
  EXPECT_TRUE(Komunikaty(pitm->PITM_PrzychRenty, errLow).isEmpty());
}

// Under a PIT-37 the return takes nothing from its PIT/M (its lists are
// closed), and the annex names the advance as the one the payer took.
TEST_F(PITMTest, UnderAPIT37TheAdvanceIsThePayersAndNothingIsTakenOver) {
  // Amounts are entered first, so that the empty boxes of the return below cannot be explained by
  // an empty annex.
  pitm->PITM_ZalRenty->SetValue(Zl(10));
  pitm->PITM_PrzychNajem->SetValue(Zl(60));
  f.UstawRodzaj(true);
  EXPECT_TRUE(pitm->WlascicielPIT37());
  EXPECT_TRUE(Zeznanie()->PIT36_DochodMaloletnichDzieci->Empty());
  EXPECT_TRUE(Zeznanie()->PIT36_ZalMaloletnichDzieci->Empty());
}

}  // namespace uPITM_test
