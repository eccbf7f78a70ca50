// The road of a PIT-36 from typed employment data to the amount payable or
// overpaid (income to be taxed, base, scale tax, health contribution, tax
// after deductions, tax due, advances due and paid), the spouse's column
// outside joint taxation, the empty scale tax of a return with no income,
// and the confirmation of the amounts that increase the base.

#include "forms/pit36/TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow.h"
#include "forms/pit36/tests/Road_Fixture.h"

#include <gtest/gtest.h>

namespace Road_PIT36_test {

using namespace road_test;

namespace {

const std::optional<Currency> kPusto;

struct RoadCase36 {
  const char* nazwa;
  const char* metoda;  // nullptr: no taxation method chosen
  Osoba osoba;
  Currency dochod;      // total income = income after deductions
  Currency podstawa;    // income to be taxed (187) = base (190)
  Currency podatek;     // scale tax (191 and 195)
  Currency poOdliczeniach;  // tax after deductions (205)
  Currency nalezny;     // tax due (206)
  Currency zaliczki;    // advances due (207) = advances paid (215)
  Currency doZaplaty;   // 224
  Currency nadplata;    // 226
};

class RoadPIT36 : public ::testing::TestWithParam<RoadCase36> {};

TEST_P(RoadPIT36, BoxByBox) {
  const RoadCase36& c = GetParam();
  RoadFixture f(c.metoda ? rroPodatnika : rroUndefined);
  f.Rodzaj(false);
  f.Metoda(c.metoda);
  f.Wypelnij(1, c.osoba);
  f.Przelicz();
  EXPECT_EQ(f.skala->PIT36PIT37_SposOpodatkowania->Empty(), c.metoda == nullptr);

  EXPECT_EQ(Wartosc(f.SP(1)->PIT36PIT37_DochodSP), c.dochod);
  EXPECT_EQ(Wartosc(f.Razem(1)->PIT36PIT37_RazemDochod), c.dochod);
  EXPECT_EQ(Wartosc(f.Straty(1)->PIT36PIT37_DochodPoOdliczeniach), c.dochod);
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36_DochodDoOpodatkowania), c.podstawa);
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_PodstawaObliczeniaPodatku), c.podstawa);
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek), c.podatek);
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_Podatek), c.podatek);
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_PodatekPoOdliczeniach), c.poOdliczeniach);
  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_PodatekNalezny), c.nalezny);
  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_SumaNaleznychZaliczek), c.zaliczki);
  EXPECT_EQ(Wartosc(f.skala->KwDoZaplaty->PIT36_SumaWplaconychZaliczek), c.zaliczki);
  EXPECT_EQ(Wartosc(f.skala->KwDoZaplaty->PIT36_KwotaDoZaplaty), c.doZaplaty);
  EXPECT_EQ(Wartosc(f.skala->KwDoZaplaty->PIT36_Nadplata), c.nadplata);
}

Osoba Pracownik(Currency przychod, Currency zaliczka, std::optional<Currency> zdrowotna = std::nullopt) {
  Osoba o;
  o.przychod = przychod;
  o.koszty = Zl(3000);
  o.zaliczka = zaliczka;
  o.zdrowotna = zdrowotna;
  return o;
}

INSTANTIATE_TEST_SUITE_P(
    Droga, RoadPIT36,
    ::testing::Values(
        RoadCase36{"Base6000NoTax", "OpodatkowIndywidualne", Pracownik(Zl(7335), Zl(250)), Zl(6000), Zl(6000), Zl(0),
                   Zl(0), Zl(0), Zl(250), Zl(0), Zl(250)},
        RoadCase36{"Base50000", "OpodatkowIndywidualne", Pracownik(Zl(51335), Zl(8000)), Zl(50000), Zl(50000),
                   Zl(8443, 98), Zl(8443, 98), Zl(8444), Zl(8000), Zl(444), Zl(0)},
        // No method chosen is individual taxation on a PIT-36 too.
        RoadCase36{"NoMethodIsIndividual", nullptr, Pracownik(Zl(51335), Zl(8000)), Zl(50000), Zl(50000),
                   Zl(8443, 98), Zl(8443, 98), Zl(8444), Zl(8000), Zl(444), Zl(0)},
        RoadCase36{"OneAboveThreshold", "OpodatkowIndywidualne", Pracownik(Zl(86864), Zl(14000)), Zl(85529),
                   Zl(85529), Zl(14839, 35), Zl(14839, 35), Zl(14839), Zl(14000), Zl(839), Zl(0)},
        // The health contribution leaves 1500 due against 1800 paid.
        RoadCase36{"TaxDue1500Advances1800", "OpodatkowIndywidualne", Pracownik(Zl(51335), Zl(1800), Zl(6943, 98)),
                   Zl(50000), Zl(50000), Zl(8443, 98), Zl(1500), Zl(1500), Zl(1800), Zl(0), Zl(300)}),
    [](const ::testing::TestParamInfo<RoadCase36>& i) { return std::string(i.param.nazwa); });

// A joint PIT-36 switched to the taxpayer's own settlement: the spouse's
// revenue and health contribution leave the income to be taxed and the tax.
TEST(RoadPIT36Wspolnie, SwitchToIndividualLeavesTheSpouseColumnOut) {
  RoadFixture f(rroMalzonkowRazem);
  f.Rodzaj(false);
  f.Wypelnij(1, Pracownik(Zl(51335), Zl(8000), Zl(1000)));
  f.Wypelnij(2, Pracownik(Zl(31335), Zl(4000), Zl(500)));
  f.Przelicz();
  ASSERT_TRUE(f.skala->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZyjacym->GetValue());
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36_DochodDoOpodatkowania), Zl(80000));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_PodstawaObliczeniaPodatku), Zl(40000));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_Podatek), Zl(13287, 96));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_PodatekPoOdliczeniach), Zl(11787, 96));

  f.set->RodzajRozliczeniaField()->RozliczeniePodatnika->SetValue(true);
  f.Przelicz();
  ASSERT_TRUE(f.skala->PIT36PIT37_SposOpodatkowania->OpodatkowIndywidualne->GetValue());
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36_DochodDoOpodatkowania), Zl(50000));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_PodstawaObliczeniaPodatku), Zl(50000));
  EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_Podatek), Zl(8443, 98));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_PodatekPoOdliczeniach), Zl(7443, 98));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_SumaNaleznychZaliczek), Zl(8000));
  EXPECT_EQ(Wartosc(f.skala->KwDoZaplaty->PIT36_Nadplata), Zl(556));
  TPFKwotowe* przychod2 = f.SP(2)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj;
  EXPECT_EQ(Wartosc(przychod2), Zl(31335));
  EXPECT_TRUE(MaKomunikat(przychod2, KomunikatDanychMalzonka(), errMid));
  EXPECT_TRUE(MaKomunikat(f.Odl(2)->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna,
                          KomunikatDanychMalzonka(), errMid));
}

// ---------------------------------------------------------------- no income

// A return with no income at all: the income boxes, the base and the taxes
// stay empty on a PIT-36 (the calculated tax is left empty when nothing is
// taxed); a PIT-37 applies the scale to the empty base and shows 0,00.
TEST(RoadBezDochodu, EmptyScaleTaxOnPIT36AndZeroOnPIT37) {
  {
    RoadFixture f;
    f.Rodzaj(false);
    f.Przelicz();
    EXPECT_EQ(Wartosc(f.Razem(1)->PIT36PIT37_RazemDochod), kPusto);
    EXPECT_EQ(Wartosc(f.Podatek()->PIT36_DochodDoOpodatkowania), kPusto);
    EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_PodstawaObliczeniaPodatku), kPusto);
    EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek), kPusto);
    EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_Podatek), kPusto);
  }
  {
    RoadFixture f;
    f.Rodzaj(true);
    f.Przelicz();
    EXPECT_EQ(Wartosc(f.Razem(1)->PIT36PIT37_RazemDochod), kPusto);
    EXPECT_EQ(Wartosc(f.skala->OdliczeniaOdDochodu->PIT37_DochodPoOdliczeniach), kPusto);
    EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_PodstawaObliczeniaPodatku), kPusto);
    EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_ObliczonyPodatek), Zl(0));
    EXPECT_EQ(Wartosc(f.Podatek()->PIT36PIT37_Podatek), Zl(0));
  }
}

// ---------------------------------------------------------------- confirmation

// The person's boxes 177-186, which the program computes only while the
// lost reliefs are confirmed.
std::vector<TPoleFormularza*> PolaPotwierdzane(TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* o) {
  return {o->PIT36_KwotyWplywNaZwiekszeniePodstOpod, o->PIT36_KwotyWplywNaZmniejszenieStratyDG,
          o->PIT36_KwotyWplywNaZmniejszenieStratyDSPR, o->PIT36_StrataDGPoZmniejszeniach,
          o->PIT36_StrataDSPRPoZmniejszeniach};
}

// As when the program has computed them under a confirmed "Tak".
void OznaczJakoWyniki(TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* o) {
  for (TPoleFormularza* p : PolaPotwierdzane(o)) p->SetIsResultField(true);
}

std::vector<bool> Wyniki(TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* o) {
  std::vector<bool> out;
  for (TPoleFormularza* p : PolaPotwierdzane(o)) out.push_back(p->IsResultField());
  return out;
}

const std::vector<bool> kWszystkie(5, true);
const std::vector<bool> kZadne(5, false);

class PotwierdzenieTest : public ::testing::TestWithParam<int> {};

// "Tak" keeps the boxes as the program's; "Nie" or no answer hands all five
// of the same person to the user, the other (confirmed) column is not touched.
TEST_P(PotwierdzenieTest, OnlyTakKeepsTheFiveBoxesComputed) {
  const int k = GetParam();
  const int inny = 3 - k;
  RoadFixture f(rroMalzonkowRazem);
  f.Rodzaj(false);
  f.Przelicz();
  auto* para = f.skala->KwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow;
  TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* osoba = para->GetDochody(k);
  TPIT36_UtrataPrawDoOdliczen_DodatkDzialan* pytanie =
      osoba->PIT36_UtrataPrawDoOdliczen->PIT36_UtrataPrawDoOdliczen_DodatkDzialan;
  ASSERT_NE(pytanie, nullptr);
  // The other person confirms too, so that its boxes stay the program's.
  para->GetDochody(inny)->PIT36_UtrataPrawDoOdliczen->PIT36_UtrataPrawDoOdliczen_DodatkDzialan->Tak->SetValue(true);
  f.Przelicz();
  OznaczJakoWyniki(para->GetDochody(inny));

  pytanie->Tak->SetValue(true);
  f.Przelicz();
  OznaczJakoWyniki(osoba);
  f.Przelicz();
  EXPECT_EQ(Wyniki(osoba), kWszystkie);

  pytanie->Nie->SetValue(true);
  f.Przelicz();
  EXPECT_EQ(Wyniki(osoba), kZadne);

  pytanie->Tak->SetValue(true);
  f.Przelicz();
  OznaczJakoWyniki(osoba);
  pytanie->SetEmpty(true);
  f.Przelicz();
  EXPECT_EQ(Wyniki(osoba), kZadne);

  EXPECT_EQ(Wyniki(para->GetDochody(inny)), kWszystkie);
}

INSTANTIATE_TEST_SUITE_P(Kolumny, PotwierdzenieTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return "Kolumna" + std::to_string(i.param); });

}  // namespace

}  // namespace Road_PIT36_test
