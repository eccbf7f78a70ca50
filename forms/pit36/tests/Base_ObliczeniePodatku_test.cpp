// The tax base and the scale tax of the tax-scale return.

#include "forms/pit36/tests/Base_Fixture.h"

#include <gtest/gtest.h>

namespace Base_ObliczeniePodatku_test {

using namespace base_test;

namespace {

struct SkalaCase {
  const char* nazwa;
  const char* metoda;  // nullptr: no method chosen
  Currency dochod;
  Currency podstawa;
  Currency kwotaZmniejszajaca;
  Currency podatek;
};

class SkalaPIT37 : public ::testing::TestWithParam<SkalaCase> {};

// An individual PIT-37: income after deductions is the base, the tax is 18 %
// (32 % above the threshold) less the degressive tax-reducing amount.
TEST_P(SkalaPIT37, BaseAndTax) {
  const SkalaCase& c = GetParam();
  BaseFixture f;
  f.UstawRodzaj(true);
  if (c.metoda) f.UstawMetode(c.metoda);
  f.Dochod(1, c.dochod);
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.skala->OdliczeniaOdDochodu->PIT37_DochodPoOdliczeniach), c.dochod);
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_PodstawaObliczeniaPodatku), c.podstawa);
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek->PIT36PIT37_KwZmniejszajacaPodatek), c.kwotaZmniejszajaca);
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek), c.podatek);
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_Podatek), c.podatek);
}

INSTANTIATE_TEST_SUITE_P(
    Przedzialy, SkalaPIT37,
    ::testing::Values(
        // 18 % of 6000 is below the tax-reducing amount: no tax, but 0,00.
        SkalaCase{"Base6000", "OpodatkowIndywidualne", Zl(6000), Zl(6000), Zl(1188), Zl(0)},
        SkalaCase{"Base50000", "OpodatkowIndywidualne", Zl(50000), Zl(50000), Zl(556, 2), Zl(8443, 98)},
        // No method chosen is individual taxation: not half the base taxed twice (7887,96).
        SkalaCase{"NoMethodIsIndividual", nullptr, Zl(50000), Zl(50000), Zl(556, 2), Zl(8443, 98)},
        SkalaCase{"ThresholdInLowerBand", "OpodatkowIndywidualne", Zl(85528), Zl(85528), Zl(556, 2), Zl(14839, 2)},
        SkalaCase{"OneAboveThreshold", "OpodatkowIndywidualne", Zl(85529), Zl(85529), Zl(556, 1), Zl(14839, 35)},
        SkalaCase{"NoReducingAmountAbove127000", "OpodatkowIndywidualne", Zl(127001), Zl(127001), Zl(0),
                  Zl(28666, 40)},
        // The base is whole złoty, nearest.
        SkalaCase{"BaseRoundedToZloty", "OpodatkowIndywidualne", Zl(50000, 50), Zl(50001), Zl(556, 2),
                  Zl(8444, 16)}),
    [](const ::testing::TestParamInfo<SkalaCase>& i) { return std::string(i.param.nazwa); });

TEST(SkalaPIT37Wspolnie, HalfTheIncomeInWholeZlotyAndTheTaxDoubledAfterRounding) {
  BaseFixture f(rroMalzonkowRazem);
  f.UstawRodzaj(true);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  f.Dochod(1, Zl(120000, 75));
  f.Dochod(2, Zl(80000, 75));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.skala->OdliczeniaOdDochodu->PIT37_DochodPoOdliczeniach), Zl(200001, 50));
  // 100000,75 is stored as 100001.
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_PodstawaObliczeniaPodatku), Zl(100001));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek->PIT36PIT37_KwZmniejszajacaPodatek), Zl(361, 98));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek), Zl(39328, 84));
}

TEST(SkalaPIT37Wspolnie, SingleParentHalvesTheBaseButLeavesTheSpouseColumnOut) {
  BaseFixture f(rroOsobySamotnieWychowujacejDziecko);
  f.UstawRodzaj(true);
  f.UstawMetode("OpodatkowJakoOsSamotnieWychowDzieci");
  f.Dochod(1, Zl(100000));
  f.Dochod(2, Zl(30000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.skala->OdliczeniaOdDochodu->PIT37_DochodPoOdliczeniach), Zl(100000));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_PodstawaObliczeniaPodatku), Zl(50000));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek), Zl(16887, 96));
}

// Spouse data standing in the second column of an individual return stay
// out of the base and are reported on the boxes that hold them.
TEST(SkalaPIT37, SpouseColumnOutOfTheBaseWhenSpouseDataAreNotAllowed) {
  BaseFixture f;
  f.UstawRodzaj(true);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Dochod(1, Zl(50000));
  f.Dochod(2, Zl(30000));
  BaseFixture::Wpisz(f.Straty(2)->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS, Zl(1000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.Straty(2)->PIT36PIT37_DochodPoOdliczeniach), Zl(29000));
  EXPECT_EQ(Wartosc(f.skala->OdliczeniaOdDochodu->PIT37_DochodPoOdliczeniach), Zl(50000));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek), Zl(8443, 98));
  const QStringList m = Komunikaty(f.Straty(2)->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS, errMid);
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("Wpisano dane małżonka w poz. "))) << m[0].toStdString();
}

// ---------------------------------------------------------------- PIT-36

TEST(SkalaPIT36, NothingEnteredLeavesBaseAndTaxEmpty) {
  BaseFixture f;
  f.UstawRodzaj(false);
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36_DochodDoOpodatkowania), std::nullopt);
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_PodstawaObliczeniaPodatku), std::nullopt);
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek), std::nullopt);
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_Podatek), std::nullopt);
}

TEST(SkalaPIT36, MinorsIncomeAloneIsTaxedByTheScale) {
  BaseFixture f;
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Maloletnie(1, Zl(50000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.Straty(1)->PIT36PIT37_DochodPoOdliczeniach), Zl(50000));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36_DochodDoOpodatkowania), Zl(50000));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek), Zl(8443, 98));
}

// Foreign income exempt with progression raises the rate applied to the
// Polish base: Q 100000, K 361,99, U 19664,09, rate 19,66 %.
TEST(SkalaPIT36, ForeignIncomeGivesTheEffectiveRate) {
  BaseFixture f;
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Maloletnie(1, Zl(50000));
  BaseFixture::Wpisz(f.Zagranica(1)->PIT36_DochodyOsiagnieteZaGranica, Zl(50000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek->PIT36PIT37_KwZmniejszajacaPodatek), Zl(361, 99));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek), Zl(9830));
}

// Both persons are tested for foreign income, the spouse only while spouse
// data are allowed.
TEST(SkalaPIT36, SpouseForeignIncomeCountsOnlyUnderJointTaxation) {
  {
    BaseFixture f(rroMalzonkowRazem);
    f.UstawRodzaj(false);
    f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
    f.Maloletnie(1, Zl(50000));
    BaseFixture::Wpisz(f.Zagranica(1)->PIT36_DochodyOsiagnieteZaGranica, Zl(0));
    BaseFixture::Wpisz(f.Zagranica(2)->PIT36_DochodyOsiagnieteZaGranica, Zl(50000));
    f.Przelicz();
    // Q = (50000 + 50000) / 2, rate 16,89 % of the base 25000, doubled.
    EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_PodstawaObliczeniaPodatku), Zl(25000));
    EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek), Zl(8445));
  }
  {
    BaseFixture f;
    f.UstawRodzaj(false);
    f.UstawMetode("OpodatkowIndywidualne");
    f.Maloletnie(1, Zl(50000));
    BaseFixture::Wpisz(f.Zagranica(2)->PIT36_DochodyOsiagnieteZaGranica, Zl(50000));
    f.Przelicz();
    EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek), Zl(8443, 98));
  }
}

// A taxpayer whose only revenue is foreign pensions keeps a fifth of the
// threshold (17105,60) of the base after tax.
TEST(SkalaPIT36, ForeignPensionsAloneKeepAFifthOfTheThreshold) {
  BaseFixture f;
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Dochod(1, Zl(20000));
  BaseFixture::Wpisz(f.skala->DochodyInneZrodla->GetDochody(1)->PIT36PIT37_PrzychInneZrodla->PIT36_ppE1PrzychInneZrodla,
                     Zl(20000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_PodstawaObliczeniaPodatku), Zl(20000));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek), Zl(2894, 40));
}

TEST(SkalaPIT36, ForeignTaxPaidIsDeductedButNeverBelowZero) {
  BaseFixture f;
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Maloletnie(1, Zl(50000));
  BaseFixture::Wpisz(f.Zagranica(1)->PIT36_PodatekZaplaconyZaGranica, Zl(443, 98));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_Podatek), Zl(8000));
  BaseFixture::Wpisz(f.Zagranica(1)->PIT36_PodatekZaplaconyZaGranica, Zl(10000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_Podatek), Zl(0));
}

// Income to be taxed: both persons' incomes after deductions less their
// deductions under joint taxation, the owner's alone otherwise.
TEST(SkalaPIT36, IncomeToBeTaxedTakesTheSpouseOnlyUnderJointTaxation) {
  for (const bool wspolnie : {false, true}) {
    BaseFixture f(wspolnie ? rroMalzonkowRazem : rroPodatnika);
    f.UstawRodzaj(false);
    f.UstawMetode(wspolnie ? "OpodatkowWspolnieZMalzonkiemZyjacym" : "OpodatkowIndywidualne");
    f.Maloletnie(1, Zl(40000));
    f.Maloletnie(2, Zl(10000));
    BaseFixture::Wpisz(f.Odliczenia(2)->PIT36_DodatkowaObnizkaDochod, Zl(1000));
    f.Przelicz();
    SCOPED_TRACE(wspolnie ? "joint" : "individual");
    EXPECT_EQ(Wartosc(f.Podatek()->PIT36_DochodDoOpodatkowania), wspolnie ? Zl(49000) : Zl(40000));
    EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_PodstawaObliczeniaPodatku), wspolnie ? Zl(24500) : Zl(40000));
  }
}

TEST(SkalaPIT36, DeductionsAboveTheIncomeLeaveOnlyTheAmountsIncreasingTheBase) {
  BaseFixture f;
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Maloletnie(1, Zl(10000));
  BaseFixture::Wpisz(f.Odliczenia(1)->PIT36_DodatkowaObnizkaDochod, Zl(15000));
  BaseFixture::Wpisz(
      f.skala->KwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow->GetDochody(1)->PIT36_KwotyWplywNaZwiekszeniePodstOpod,
      Zl(1000));
  f.Przelicz();
  TPIT36_DochodDoOpodatkowania* ddo = f.Podatek()->PIT36_DochodDoOpodatkowania;
  EXPECT_EQ(Wartosc(ddo), Zl(1000));
  const QStringList m = Komunikaty(ddo, errInfo);
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(m[0], QString::fromUtf8("W sumowaniu poz. %1 skorygowano kwotę odliczeń do wysokości dochodu z poz. %2 i %3.")
                      .arg(ddo->NumerPola(), f.Straty(1)->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
                           f.Straty(2)->PIT36PIT37_DochodPoOdliczeniach->NumerPola()));
}

// The progression method reads the revenue total of the person's first
// PIT/ZG annex where it is filled.
TEST(PITZGLookup, FirstFilledTotalOfThePersonsAnnexes) {
  BaseFixture f(rroMalzonkowRazem);
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  EXPECT_EQ(RazemPrzychArt27Ust8ZPITZG(f.skala, kdPod), std::nullopt);
  auto dodaj = [&](TKogoDane k, std::optional<Currency> razem) {
    auto* pitzg = dynamic_cast<TPITZG*>(f.skala->PITyZG->PITyZGOsoby(k)->AddPITZG());
    ASSERT_NE(pitzg, nullptr);
    // The total of art. 27 ust. 8 from the rental revenue of column A.
    BaseFixture::Wpisz(pitzg->PIT36->Najem->PITZG_ADochodNajem->Przychod, razem);
  };
  dodaj(kdPod, std::nullopt);
  dodaj(kdPod, Zl(700));
  dodaj(kdPod, Zl(900));
  dodaj(kdMal, Zl(300));
  f.Przelicz();
  EXPECT_EQ(RazemPrzychArt27Ust8ZPITZG(f.skala, kdPod), Zl(700));
  EXPECT_EQ(RazemPrzychArt27Ust8ZPITZG(f.skala, kdMal), Zl(300));
}

}  // namespace

}  // namespace Base_ObliczeniePodatku_test
