/*
 * Checks the per-person totals of revenue, costs, income and advances on a joint PIT-36/PIT-37
 * income section. The tests type amounts into the fields of single sources, recompute through
 * Przelicz or UstawRodzaj, and then read the totals column through Razem(k). An empty total and a
 * total of 0 are different results, so Empty() and the optional returned by Wartosc are compared
 * separately. Each test builds its own IncomeFixture, so no amounts carry over from one test to
 * the next.
 */
#include "forms/pit36/tests/Income_Fixture.h"

#include <gtest/gtest.h>

namespace Income_Razem_test {

using namespace income_test;

namespace {

// Emptiness is tracked per column and per total: typing 0 as the first person's revenue fills that
// person's revenue and income, while the costs, which nobody typed, and the second column stay
// empty.
TEST(RazemDochody, EmptyNotZeroForAPersonWithoutIncome) {
  IncomeFixture f;
  for (int k : {1, 2}) {
    TPIT36PIT37_RazemDochody* r = f.Razem(k);
    EXPECT_TRUE(r->PIT36PIT37_RazemPrzych->Empty());
    EXPECT_TRUE(r->PIT36PIT37_RazemKoszty->Empty());
    EXPECT_TRUE(r->PIT36PIT37_RazemDochod->Empty());
    EXPECT_TRUE(r->PIT36PIT37_RazemZal->Empty());
  }
  // A source of 0 makes the totals 0, not empty.
  f.SP(1)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(Zl(0));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.Razem(1)->PIT36PIT37_RazemPrzych), Zl(0));
  EXPECT_EQ(Wartosc(f.Razem(1)->PIT36PIT37_RazemDochod), Zl(0));
  EXPECT_TRUE(f.Razem(1)->PIT36PIT37_RazemKoszty->Empty());
  EXPECT_TRUE(f.Razem(2)->PIT36PIT37_RazemPrzych->Empty());
}

// The totals add the incomes of the sources; a source with a loss adds no
// income, so revenue less costs is lower than the total income.
TEST(RazemDochody, SumsIncomesOfSourcesNotRevenueLessCosts) {
  // Revenue is 31335 + 1000 + 12000.50 = 44335.50 and costs are 1335 + 1500 = 2835. Employment
  // gives an income of 30000, the rights give a loss of 500 that counts as no income, and the
  // pension gives 12000.50, so the income total is 42000.50.
  IncomeFixture f;
  TDochodyStosunekPracy* sp = f.SP(1);
  sp->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(Zl(31335));
  sp->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj->SetValue(Zl(1335));
  sp->PIT36PIT37_ZalSP->SetValue(Zl(2500));
  TPIT36PIT37_Prawa* prawa = f.skala->DochodyPrawa->GetDochody(1);
  prawa->PIT36PIT37_PrzychPrawa->PIT36PIT37_ppKrajPrzychPrawa->SetValue(Zl(1000));
  prawa->PIT36PIT37_KosztyPrawa->PIT36PIT37_ppKrajKosztyPrawa->SetValue(Zl(1500));
  TPIT36PIT37_Emer* emer = f.skala->DochodyEmerytura->GetDochody(1);
  emer->PIT36PIT37_PrzychEmer->SetValue(Zl(12000, 50));
  emer->PIT36PIT37_ZalEmer->SetValue(Zl(900));
  f.Przelicz();

  EXPECT_EQ(Wartosc(prawa->PIT36PIT37_StrataPrawa), Zl(500));
  EXPECT_EQ(Wartosc(emer->PIT36PIT37_DochodEmer), Zl(12000, 50));  // a copy of the revenue
  TPIT36PIT37_RazemDochody* r = f.Razem(1);
  EXPECT_EQ(Wartosc(r->PIT36PIT37_RazemPrzych), Zl(44335, 50));
  EXPECT_EQ(Wartosc(r->PIT36PIT37_RazemKoszty), Zl(2835));
  EXPECT_EQ(Wartosc(r->PIT36PIT37_RazemDochod), Zl(42000, 50));
  EXPECT_EQ(Wartosc(r->PIT36PIT37_RazemZal), Zl(3400));
  // The difference is 500 below the income total, which is exactly the loss from the rights.
  EXPECT_EQ(r->PIT36PIT37_RazemPrzych->Value() - r->PIT36PIT37_RazemKoszty->Value(), Zl(41500, 50));
}

// The second column mixes two kinds of source: 2000 from employment plus 300 typed directly as an
// income, giving 2300, with nothing leaking into the first column.
TEST(RazemDochody, EachColumnSumsItsOwnPerson) {
  IncomeFixture f(rroMalzonkowRazem);
  f.SP(1)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(Zl(1000));
  f.SP(2)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(Zl(2000));
  f.skala->DochodyDzialOsob->GetDochody(2)->PIT36PIT37_DochodDzialOsob->SetValue(Zl(300));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.Razem(1)->PIT36PIT37_RazemDochod), Zl(1000));
  EXPECT_EQ(Wartosc(f.Razem(2)->PIT36PIT37_RazemDochod), Zl(2300));
  EXPECT_EQ(f.Razem(1)->GetKogoDane(), kdPod);
  EXPECT_EQ(f.Razem(2)->GetKogoDane(), kdMal);
  EXPECT_EQ(f.skala->RazemDochodyMalzonkow->DochodyOsoby(kdMal), f.Razem(2));
}

// Column numbers are positions, not persons: with kdMal as the owner, column 1 belongs to the
// spouse, and DochodyOsoby must find it by person rather than by index.
TEST(RazemDochody, AReturnOfTheSpouseHoldsTheOwnerInItsFirstColumn) {
  IncomeFixture f(rroMalzonkowOsobno, kdMal);
  f.SP(1)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(Zl(700));
  f.Przelicz();
  EXPECT_EQ(f.Razem(1)->GetKogoDane(), kdMal);
  EXPECT_EQ(f.skala->RazemDochodyMalzonkow->DochodyOsoby(kdMal), f.Razem(1));
  EXPECT_EQ(Wartosc(f.Razem(1)->PIT36PIT37_RazemPrzych), Zl(700));
}

TEST(RazemDochody, Pit36OnlyDisposalIncomeLeavesTheExemptBusinessIncomeOut) {
  IncomeFixture f;
  f.skala->DochodyOdplatZbycInnychRzeczy->GetDochody(1)
      ->PIT36_PrzychOdplatZbycInnychRzeczy->PIT36_ppKrajPrzychOdplatZbycInnychRzeczy->SetValue(Zl(800));
  // The exempt business income, kept by the user against the PIT/Z rule.
  TPIT36_DochodDGZwol* zwol = f.skala->DochodyDG->GetDochody(1)->PIT36_DochodDGZwol;
  zwol->SetValue(Zl(300));
  // The lock keeps the typed 300 through Przelicz; the total must still be 800 and not 1100.
  zwol->SetCalcLockByUser(true);
  f.Przelicz();
  EXPECT_EQ(Wartosc(zwol), Zl(300));
  EXPECT_EQ(Wartosc(f.skala->DochodyOdplatZbycInnychRzeczy->GetDochody(1)->PIT36_DochodOdplatZbycInnychRzeczy),
            Zl(800));
  EXPECT_EQ(Wartosc(f.Razem(1)->PIT36PIT37_RazemDochod), Zl(800));
}

// The PIT-36 sources count on a PIT-36 only.
TEST(RazemDochody, Pit37LeavesThePit36SourcesOut) {
  IncomeFixture f;
  if (!f.Ma("PITSkala_CzymJestem")) GTEST_SKIP() << "the return has no kind yet";
  f.SP(1)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(Zl(1000));
  TPIT36_Najem* najem = f.skala->DochodyNajem->GetDochody(1);
  najem->PIT36_PrzychNajem->PIT36_ppPrzychNajem->SetValue(Zl(400));
  najem->PIT36_ZalNajem->SetValue(Zl(40));
  // False selects a PIT-36 and true a PIT-37. No Przelicz follows either call, so UstawRodzaj has
  // to leave the totals and captions already recomputed.
  f.UstawRodzaj(false);
  TPIT36PIT37_RazemDochody* r = f.Razem(1);
  EXPECT_EQ(Wartosc(r->PIT36PIT37_RazemPrzych), Zl(1400));
  EXPECT_EQ(Wartosc(r->PIT36PIT37_RazemDochod), Zl(1400));
  EXPECT_EQ(Wartosc(r->PIT36PIT37_RazemZal), Zl(40));
  EXPECT_EQ(r->PIT36PIT37_RazemZal->Caption(),
            QString::fromUtf8("RAZEM\r\nNależna zaliczka, w tym zaliczka pobrana przez płatnika"));

  f.UstawRodzaj(true);
  EXPECT_EQ(Wartosc(r->PIT36PIT37_RazemPrzych), Zl(1000));
  EXPECT_EQ(Wartosc(r->PIT36PIT37_RazemDochod), Zl(1000));
  // The 40 came from the rental alone and no employment advance was typed, so the total goes back
  // to empty instead of 0.
  EXPECT_TRUE(r->PIT36PIT37_RazemZal->Empty());
  EXPECT_EQ(r->PIT36PIT37_RazemZal->Caption(), QString::fromUtf8("RAZEM\r\nZaliczka pobrana przez płatnika"));
}

// The exact sum is 100.40 + 10.70 = 111.10. Cutting the grosze off each advance first would give
// 110, and rounding the sum up would give 112.
TEST(RazemDochody, AdvancesAreWholeZloty) {
  IncomeFixture f;
  f.SP(1)->PIT36PIT37_ZalSP->SetValue(Zl(100, 40));
  f.skala->DochodyInneZrodla->GetDochody(1)->PIT36PIT37_ZalInneZrodla->SetValue(Zl(10, 70));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.Razem(1)->PIT36PIT37_RazemZal), Zl(111));
}

}  // namespace

}  // namespace Income_Razem_test
