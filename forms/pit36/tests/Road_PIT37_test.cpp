// The whole road of a PIT-37, box by box: employment revenue and costs typed
// by the user, the income totals, contributions, income after deductions,
// the base and the scale tax, the health contribution, the tax due against
// the advances and the amount payable or overpaid.

#include "forms/pit36/tests/Road_Fixture.h"
#include "taxyear/Tq2017_OPP.h"

#include <gtest/gtest.h>

namespace Road_PIT37_test {

using namespace road_test;

namespace {

const std::optional<Currency> kPusto;

struct RoadCase {
  const char* nazwa;
  const char* metoda;  // nullptr: no taxation method chosen
  Osoba osoba;
  // Expected along the road.
  Currency koszty;          // costs after the limit (box 38)
  Currency dochod;          // employment income = total income
  Currency poOdliczeniach;  // income after deductions (103 and 111)
  Currency podstawa;        // base (112)
  Currency podatek;         // scale tax (113 and 115)
  Currency zdrowotna;       // health contribution deducted (116)
  Currency poOdliczeniachPodatek;  // tax after deductions (122)
  Currency nalezny;         // tax due (126)
  Currency zaliczki;        // advances (127)
  Currency doZaplaty;       // 128
  Currency nadplata;        // 129
};

class RoadPIT37 : public ::testing::TestWithParam<RoadCase> {};

TEST_P(RoadPIT37, BoxByBox) {
  const RoadCase& c = GetParam();
  // Without a method: a set whose settlement kind is not chosen yet leaves
  // the method of its return empty.
  RoadFixture f(c.metoda ? rroPodatnika : rroUndefined);
  f.Rodzaj(true);
  f.Metoda(c.metoda);
  f.Wypelnij(1, c.osoba);
  f.Przelicz();
  EXPECT_EQ(f.skala->PIT36PIT37_SposOpodatkowania->Empty(), c.metoda == nullptr);

  TDochodyStosunekPracy* sp = f.SP(1);
  EXPECT_EQ(Wartosc(sp->PIT36PIT37_PrzychSP), c.osoba.przychod);
  EXPECT_EQ(Wartosc(sp->PIT36PIT37_KosztySP), c.koszty);
  EXPECT_EQ(Wartosc(sp->PIT36PIT37_DochodSP), c.dochod);
  EXPECT_EQ(Wartosc(sp->PIT36PIT37_StrataSP), kPusto);
  EXPECT_EQ(Wartosc(f.Razem(1)->PIT36PIT37_RazemPrzych), c.osoba.przychod);
  EXPECT_EQ(Wartosc(f.Razem(1)->PIT36PIT37_RazemKoszty), c.koszty);
  EXPECT_EQ(Wartosc(f.Razem(1)->PIT36PIT37_RazemDochod), c.dochod);
  EXPECT_EQ(Wartosc(f.Razem(1)->PIT36PIT37_RazemZal), c.zaliczki);
  EXPECT_EQ(Wartosc(f.Straty(1)->PIT36PIT37_SkladkaZUS), c.osoba.skladkaZUS);
  EXPECT_EQ(Wartosc(f.Straty(1)->PIT36PIT37_DochodPoOdliczeniach), c.poOdliczeniach);
  EXPECT_EQ(Wartosc(f.skala->OdliczeniaOdDochodu->PIT37_DochodPoOdliczeniach), c.poOdliczeniach);
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_PodstawaObliczeniaPodatku), c.podstawa);
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek), c.podatek);
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_Podatek), c.podatek);
  EXPECT_EQ(Wartosc(f.Odl(1)->PIT36PIT37_SkladkaZdrowotna), c.osoba.zdrowotna ? std::optional(c.zdrowotna) : kPusto);
  EXPECT_EQ(Wartosc(f.skala->OdliczeniaOdPodatku->PIT37_PodatekPoOdliczeniach), c.poOdliczeniachPodatek);
  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_PodatekNalezny), c.nalezny);
  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_SumaNaleznychZaliczek), c.zaliczki);
  EXPECT_EQ(Wartosc(f.Zob()->PIT37_KwotaDoZaplaty), c.doZaplaty);
  EXPECT_EQ(Wartosc(f.Zob()->PIT37_Nadplata), c.nadplata);
  // A return of one person shows no spouse-data message anywhere on its road.
  EXPECT_FALSE(MaKomunikat(sp->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, KomunikatDanychMalzonka()));
}

Osoba Pracownik(Currency przychod, Currency koszty, Currency zaliczka, std::optional<Currency> zus = std::nullopt,
                std::optional<Currency> zdrowotna = std::nullopt) {
  Osoba o;
  o.przychod = przychod;
  o.koszty = koszty;
  o.zaliczka = zaliczka;
  o.skladkaZUS = zus;
  o.zdrowotna = zdrowotna;
  return o;
}

INSTANTIATE_TEST_SUITE_P(
    Droga, RoadPIT37,
    ::testing::Values(
        // 18 % of 6000 is below the tax-reducing amount of 1188: tax 0,00; the
        // advances come back whole.
        RoadCase{"Base6000NoTax", "OpodatkowIndywidualne", Pracownik(Zl(7335), Zl(3000), Zl(250)), Zl(1335),
                 Zl(6000), Zl(6000), Zl(6000), Zl(0), Zl(0), Zl(0), Zl(0), Zl(250), Zl(0), Zl(250)},
        // 9000 - 556,02 = 8443,98; social contributions lower the income.
        RoadCase{"Base50000", "OpodatkowIndywidualne", Pracownik(Zl(60000), Zl(3000), Zl(8000), Zl(8665)), Zl(1335),
                 Zl(58665), Zl(50000), Zl(50000), Zl(8443, 98), Zl(0), Zl(8443, 98), Zl(8444), Zl(8000), Zl(444),
                 Zl(0)},
        // No method chosen is individual taxation (not half the base taxed twice, 7887,96).
        RoadCase{"NoMethodIsIndividual", nullptr, Pracownik(Zl(51335), Zl(3000), Zl(8000)), Zl(1335), Zl(50000),
                 Zl(50000), Zl(50000), Zl(8443, 98), Zl(0), Zl(8443, 98), Zl(8444), Zl(8000), Zl(444), Zl(0)},
        // The threshold itself is still in the lower band.
        RoadCase{"ThresholdLowerBand", "OpodatkowIndywidualne", Pracownik(Zl(86863), Zl(1335), Zl(15000)), Zl(1335),
                 Zl(85528), Zl(85528), Zl(85528), Zl(14839, 2), Zl(0), Zl(14839, 2), Zl(14839), Zl(15000), Zl(0),
                 Zl(161)},
        // One złoty above: 32 % on it and the tax-reducing amount starts to fall.
        RoadCase{"OneAboveThreshold", "OpodatkowIndywidualne", Pracownik(Zl(86864), Zl(1335), Zl(14000)), Zl(1335),
                 Zl(85529), Zl(85529), Zl(85529), Zl(14839, 35), Zl(0), Zl(14839, 35), Zl(14839), Zl(14000),
                 Zl(839), Zl(0)},
        // The health contribution brings the tax due to 1500; advances 1800,00
        // leave nothing to pay and 300 overpaid.
        RoadCase{"TaxDue1500Advances1800", "OpodatkowIndywidualne",
                 Pracownik(Zl(51335), Zl(3000), Zl(1800), std::nullopt, Zl(6943, 98)), Zl(1335), Zl(50000),
                 Zl(50000), Zl(50000), Zl(8443, 98), Zl(6943, 98), Zl(1500), Zl(1500), Zl(1800), Zl(0), Zl(300)}),
    [](const ::testing::TestParamInfo<RoadCase>& i) { return std::string(i.param.nazwa); });

// Costs of 3000 with one employment and no commuting are cut to 1335 and
// the entry box says so.
TEST(RoadPIT37Koszty, CostsCutToTheLimitOfOneEmploymentWithTheMessage) {
  RoadFixture f;
  f.Rodzaj(true);
  f.Metoda("OpodatkowIndywidualne");
  f.Wypelnij(1, Pracownik(Zl(40000), Zl(3000), Zl(3000)));
  f.Przelicz();
  TPIT36PIT37_KosztySP* k = f.SP(1)->PIT36PIT37_KosztySP;
  EXPECT_EQ(Wartosc(k->PIT36PIT37_ppKosztySPKw), Zl(3000));
  EXPECT_EQ(Wartosc(k->PIT36PIT37_ppKosztySPKwPoLimicie), Zl(1335));
  EXPECT_EQ(Wartosc(k), Zl(1335));
  EXPECT_EQ(Wartosc(f.SP(1)->PIT36PIT37_DochodSP), Zl(38665));
  EXPECT_EQ(Komunikaty(k->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj, errInfo),
            QStringList{QString::fromUtf8("Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu "
                                          "kosztów z jednego stosunku pracy w wysokości 1335 zł.")});
}

// The 1% organisation section of the return reads the tax due: 1% of 1500
// rounded down to 10 grosz.
TEST(RoadPIT37OPP, TheOnePercentLimitFollowsTheTaxDue) {
  RoadFixture f;
  f.Rodzaj(true);
  f.Metoda("OpodatkowIndywidualne");
  f.Wypelnij(1, Pracownik(Zl(51335), Zl(3000), Zl(1800), std::nullopt, Zl(6943, 98)));
  f.Przelicz();
  ASSERT_EQ(Wartosc(f.Zob()->PIT36PIT37_PodatekNalezny), Zl(1500));
  EXPECT_EQ(f.skala->PITSkala_OPP->PodatekNalezny(), Zl(1500));
  EXPECT_EQ(f.skala->PITSkala_OPP->MaxKwotaOPP(), Zl(15));
  f.Wpisz(f.SP(1)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, Zl(51400));  // tax due 1512
  f.Przelicz();
  EXPECT_EQ(f.skala->PITSkala_OPP->MaxKwotaOPP(), Zl(15, 10));
}

// ---------------------------------------------------------------- joint PIT-37

Osoba Malzonek(Currency przychod, Currency zaliczka, std::optional<Currency> zdrowotna = std::nullopt) {
  return Pracownik(przychod, Zl(1335), zaliczka, std::nullopt, zdrowotna);
}

// Incomes after deductions of 120000,75 and 80000,75: half of 200001,50 is
// stored as the base 100001 and the tax is twice the tax on it.
TEST(RoadPIT37Wspolnie, HalfTheJointIncomeAsBaseAndTheTaxDoubled) {
  RoadFixture f(rroMalzonkowRazem);
  f.Rodzaj(true);
  f.Metoda("OpodatkowWspolnieZMalzonkiemZyjacym");
  f.Wypelnij(1, Malzonek(Zl(121335, 75), Zl(20000)));
  f.Wypelnij(2, Malzonek(Zl(81335, 75), Zl(19000)));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.Razem(1)->PIT36PIT37_RazemDochod), Zl(120000, 75));
  EXPECT_EQ(Wartosc(f.Razem(2)->PIT36PIT37_RazemDochod), Zl(80000, 75));
  EXPECT_EQ(Wartosc(f.Straty(1)->PIT36PIT37_DochodPoOdliczeniach), Zl(120000, 75));
  EXPECT_EQ(Wartosc(f.Straty(2)->PIT36PIT37_DochodPoOdliczeniach), Zl(80000, 75));
  EXPECT_EQ(Wartosc(f.skala->OdliczeniaOdDochodu->PIT37_DochodPoOdliczeniach), Zl(200001, 50));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_PodstawaObliczeniaPodatku), Zl(100001));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek), Zl(39328, 84));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_Podatek), Zl(39328, 84));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_PodatekNalezny), Zl(39329));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_SumaNaleznychZaliczek), Zl(39000));
  EXPECT_EQ(Wartosc(f.Zob()->PIT37_KwotaDoZaplaty), Zl(329));
  EXPECT_EQ(Wartosc(f.Zob()->PIT37_Nadplata), Zl(0));
}

// A joint return with the spouse's revenue, health contribution and PIT/O
// deduction from tax, switched to individual taxation: the spouse's column
// leaves the base and the deductions, its data stay and are reported. The
// user switches the settlement kind of the set, which sets the method.
TEST(RoadPIT37Wspolnie, SwitchToIndividualLeavesTheSpouseColumnOutAndReportsIt) {
  RoadFixture f(rroMalzonkowRazem);
  f.Rodzaj(true);
  f.Metoda("OpodatkowWspolnieZMalzonkiemZyjacym");
  f.Wypelnij(1, Malzonek(Zl(51335), Zl(8000), Zl(1000)));
  f.Wypelnij(2, Malzonek(Zl(31335), Zl(4000), Zl(500)));
  f.DodajPITO(1, std::nullopt, Zl(100), Zl(300), Zl(200));
  f.Przelicz();

  // Joint: (50000 + 30000 - 300) / 2 = 39850, tax 2 × (7173 - 556,02) = 13233,96.
  EXPECT_EQ(Wartosc(f.OdlDochodu(2)->PIT36PIT37_OdliczeniaOdDochodu), Zl(300));
  EXPECT_EQ(Wartosc(f.skala->OdliczeniaOdDochodu->PIT37_DochodPoOdliczeniach), Zl(79700));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_PodstawaObliczeniaPodatku), Zl(39850));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_Podatek), Zl(13233, 96));
  EXPECT_EQ(Wartosc(f.Odl(1)->PIT36PIT37_SkladkaZdrowotna), Zl(1000));
  EXPECT_EQ(Wartosc(f.Odl(2)->PIT36PIT37_SkladkaZdrowotna), Zl(500));
  EXPECT_EQ(Wartosc(f.Odl(1)->PIT36PIT37_OdliczeniaOdPodatku), Zl(100));
  EXPECT_EQ(Wartosc(f.Odl(2)->PIT36PIT37_OdliczeniaOdPodatku), Zl(200));
  EXPECT_EQ(Wartosc(f.skala->OdliczeniaOdPodatku->PIT37_PodatekPoOdliczeniach), Zl(11433, 96));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_PodatekNalezny), Zl(11434));
  EXPECT_EQ(Wartosc(f.Zob()->PIT37_Nadplata), Zl(566));
  EXPECT_FALSE(MaKomunikat(f.SP(2)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, KomunikatDanychMalzonka()));

  f.set->RodzajRozliczeniaField()->RozliczeniePodatnika->SetValue(true);
  f.Przelicz();
  ASSERT_TRUE(f.skala->PIT36PIT37_SposOpodatkowania->OpodatkowIndywidualne->GetValue());
  // Only the taxpayer's 50000 is taxed, without the spouse's PIT/O deduction
  // from income: 8443,98, less his own 1000 and 100.
  EXPECT_EQ(Wartosc(f.skala->OdliczeniaOdDochodu->PIT37_DochodPoOdliczeniach), Zl(50000));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_PodstawaObliczeniaPodatku), Zl(50000));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_Podatek), Zl(8443, 98));
  EXPECT_EQ(Wartosc(f.Odl(1)->PIT36PIT37_SkladkaZdrowotna), Zl(1000));
  EXPECT_EQ(Wartosc(f.Odl(1)->PIT36PIT37_OdliczeniaOdPodatku), Zl(100));
  EXPECT_EQ(Wartosc(f.skala->OdliczeniaOdPodatku->PIT37_PodatekPoOdliczeniach), Zl(7343, 98));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_PodatekNalezny), Zl(7344));
  // The spouse's advances no longer count either.
  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_SumaNaleznychZaliczek), Zl(8000));
  EXPECT_EQ(Wartosc(f.Zob()->PIT37_Nadplata), Zl(656));

  // The spouse's typed data stay where the user put them and are reported.
  TDochodyStosunekPracy* sp2 = f.SP(2);
  EXPECT_EQ(Wartosc(sp2->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj), Zl(31335));
  EXPECT_EQ(Wartosc(sp2->PIT36PIT37_ZalSP), Zl(4000));
  TPFKwotowe* zdrowotna2 = f.Odl(2)->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna;
  EXPECT_EQ(Wartosc(zdrowotna2), Zl(500));
  EXPECT_TRUE(MaKomunikat(sp2->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, KomunikatDanychMalzonka(), errMid));
  EXPECT_TRUE(MaKomunikat(sp2->PIT36PIT37_ZalSP, KomunikatDanychMalzonka(), errMid));
  EXPECT_TRUE(MaKomunikat(zdrowotna2, KomunikatDanychMalzonka(), errMid));
  EXPECT_FALSE(MaKomunikat(f.SP(1)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, KomunikatDanychMalzonka()));

  // Back to joint: the spouse's column counts again.
  f.set->RodzajRozliczeniaField()->RozliczenieMalzonkowRazem->SetValue(true);
  f.Przelicz();
  ASSERT_TRUE(f.skala->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZyjacym->GetValue());
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_Podatek), Zl(13233, 96));
  EXPECT_EQ(Wartosc(f.skala->OdliczeniaOdPodatku->PIT37_PodatekPoOdliczeniach), Zl(11433, 96));
  EXPECT_FALSE(MaKomunikat(sp2->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, KomunikatDanychMalzonka()));
}

}  // namespace

}  // namespace Road_PIT37_test
