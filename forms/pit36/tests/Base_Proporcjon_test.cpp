// Foreign income by the proportional method: the income and tax abroad, the
// deductible part of the tax paid abroad, and the tax paid abroad on flat-taxed
// income with the flat tax left after it.

#include "forms/pit36/TPIT36_KwotaDoZaplatyMalzonkow.h"
#include "forms/pit36/tests/Base_Fixture.h"
#include "platform/TextFormat.h"

#include <gtest/gtest.h>

namespace Base_Proporcjon_test {

using namespace base_test;

namespace {

using Kw = std::optional<Currency>;
// An empty amount, which is not the same as Zl(0): a box compared with brak must hold no value at
// all, so the tables tell a missing result from a zero one.
const Kw brak = std::nullopt;

// A return of form kind false (PIT-36), for one person or, with wspolnie, for a married couple.
// The joint variant needs both the couple's return type and the joint method, because column 2
// takes part in the calculation only there.
class ProporcjonFixture : public BaseFixture {
 public:
  explicit ProporcjonFixture(bool wspolnie = false) : BaseFixture(wspolnie ? rroMalzonkowRazem : rroPodatnika) {
    UstawRodzaj(false);
    if (wspolnie) UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  }
  TPIT36_PodatekZaplaconyZaGranica* B193(int k) const { return Zagranica(k)->PIT36_PodatekZaplaconyZaGranica; }
  TPIT36_pp1aPodatekZaplaconyZaGranica* Wybor(int k) const { return B193(k)->PIT36_pp1aPodatekZaplaconyZaGranica; }
  // Hands box 193b of person k over to the user. It recalculates at once so that whatever the
  // program had written is gone before the test types an amount; call it before writing 193b, not
  // after.
  void Samodzielnie(int k) {
    Wybor(k)->DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie->SetValue(true);
    Przelicz();
  }
  // A PIT/ZG of the person with the tax paid abroad on employment.
  TPITZG* DodajPITZG(TKogoDane kto, Kw podatek) {
    // EXPECT_NE records a failure but lets the function run on, so the write below has its own
    // null check. An empty podatek gives an annex that exists but shows no tax.
    auto* zg = dynamic_cast<TPITZG*>(skala->PITyZG->PITyZGOsoby(kto)->AddPITZG());
    EXPECT_NE(zg, nullptr);
    if (zg) Wpisz(zg->PIT36->StosunekPracy->PITZG_PodatekSP, podatek);
    return zg;
  }
  TPIT36_KwotaDoZaplatyOsoby* Due(int k) const { return skala->KwotaDoZaplatyMalzonkow->GetKwotaDoZaplaty(k); }
};

// Compared as a whole and used by two tests, the deduction table and the annex test, so a change
// of the program's wording has to be made here once.
const QString kBrakDochodu =
    QString::fromUtf8("Nie wykazano kwoty dochodu uzyskanego za granicą, pomimo podania kwoty podatku.");

// The digits in the names are box numbers: t191 the tax T, d92 and d143 the incomes of the two
// persons that make up S, d193b the income abroad, c193c the tax paid abroad. wynik is box 193,
// and d143 is read only in a joint row.
struct OdliczenieCase {
  const char* nazwa;
  bool wspolnie;
  Kw t191, d92, d143, d193b, c193c;
  Kw wynik;
  bool brakDochodu;
};

class Odliczenie : public ::testing::TestWithParam<OdliczenieCase> {};

// Box 193: the smaller of the tax abroad and L = T x 193b / S.
TEST_P(Odliczenie, SmallerOfTaxAbroadAndItsShare) {
  const OdliczenieCase& c = GetParam();
  ProporcjonFixture f(c.wspolnie);
  f.Samodzielnie(1);
  // Box 191 is held at the row's amount instead of being worked out from the income, so T and S
  // can be chosen freely; a tax of 1000 on an income of 3 would not come from the tax scale.
  BaseFixture::Trzymaj(f.Podatek()->PIT36PIT37_ObliczonyPodatek, c.t191);
  f.Dochod(1, c.d92);
  if (c.wspolnie) f.Dochod(2, c.d143);
  BaseFixture::Wpisz(f.B193(1)->PIT36_pp1PodatekZaplaconyZaGranica, c.d193b);
  // The tax abroad is not typed into 193c. It goes into an annex of the person shown in column 1,
  // and the first expectation after the recalculation checks that it arrived in 193c.
  f.DodajPITZG(f.Zagranica(1)->GetKogoDane(), c.c193c);
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.B193(1)->PIT36_pp2PodatekZaplaconyZaGranica), c.c193c);
  EXPECT_EQ(Wartosc(f.B193(1)), c.wynik);
  EXPECT_EQ(Komunikaty(f.B193(1)->PIT36_pp1PodatekZaplaconyZaGranica, errMid),
            c.brakDochodu ? QStringList{kBrakDochodu} : QStringList{});
}

// CzescPodatku: 6000 x 10000 / 60000 = 1000, less than the 1500 paid, so 1000. Wspolnie: S is
// 40000 + 20000, so 12000 x 6000 / 60000 = 1200. Zaokraglenie: 1000 x 1 / 3 is rounded to 333.33.
// With S zero or empty there is nothing to divide by and the box stays empty, as it does when
// either the income or the tax abroad is missing.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Odliczenie,
    ::testing::Values(
        // joint | 191, 92, 143, 193b, 193c | 193, errMid
        OdliczenieCase{"PodatekMniejszy", false, Zl(6000), Zl(60000), brak, Zl(10000), Zl(500), Zl(500), false},
        OdliczenieCase{"CzescPodatku", false, Zl(6000), Zl(60000), brak, Zl(10000), Zl(1500), Zl(1000), false},
        OdliczenieCase{"Wspolnie", true, Zl(12000), Zl(40000), Zl(20000), Zl(6000), Zl(5000), Zl(1200), false},
        OdliczenieCase{"Zaokraglenie", false, Zl(1000), Zl(3), brak, Zl(1), Zl(400), Zl(333, 33), false},
        OdliczenieCase{"BrakDochoduZagr", false, Zl(6000), Zl(60000), brak, brak, Zl(500), brak, true},
        OdliczenieCase{"BrakPodatkuZagr", false, Zl(6000), Zl(60000), brak, Zl(10000), brak, brak, false},
        OdliczenieCase{"ZeroweDochody", false, Zl(6000), Zl(0), brak, Zl(10000), Zl(500), brak, false},
        OdliczenieCase{"PusteDochody", false, Zl(6000), brak, brak, Zl(10000), Zl(500), brak, false}),
    [](const ::testing::TestParamInfo<OdliczenieCase>& i) { return std::string(i.param.nazwa); });

// On the program, 193b sums the income working fields rebuilt from the
// foreign parts; handed to the user it loses what the program wrote; on a
// PIT-37 it is emptied.
TEST(Proporcjon, IncomeAbroadFollowsItsChoice) {
  ProporcjonFixture f;
  // Finds an amount field by its name as text, so renaming a field still compiles and shows up
  // only here, as a failed expectation that prints the name.
  auto pole = [&](TFormNode* sekcja, const char* czlon) {
    auto* p = PITSkala::ZnajdzPoleTypu<TPFKwotowe>(sekcja, QLatin1String(czlon));
    EXPECT_NE(p, nullptr) << czlon;
    return p;
  };
  TFormNode* najem = f.skala->DochodyNajem->GetDochody(1);
  TFormNode* inne = f.skala->DochodyInneZrodla->GetDochody(1);
  BaseFixture::Trzymaj(pole(najem, "PIT36_pp1PrzychNajem"), Zl(5000));
  BaseFixture::Trzymaj(pole(najem, "PIT36_pp1KosztyNajem"), Zl(1000));
  // Costs of 300 against revenue of 100 would give -200. The working field stops at 0, so a loss
  // in this source does not reduce the income from the others.
  BaseFixture::Trzymaj(pole(inne, "PIT36_ppZagrPrzychInneZrodla"), Zl(100));
  BaseFixture::Trzymaj(pole(inne, "PIT36_ppZagrKosztyInneZrodla"), Zl(300));
  BaseFixture::Trzymaj(pole(inne, "PIT36_ppE1PrzychInneZrodla"), Zl(250, 50));
  f.Przelicz();
  TPIT36_PodatekZaplaconyZaGranica* b = f.B193(1);
  EXPECT_EQ(Wartosc(b->PIT36_ZagranicaDochodNajemMetProporcjon), Zl(4000));
  EXPECT_EQ(Wartosc(b->PIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon), Zl(0));
  EXPECT_EQ(Wartosc(b->PIT36_ZagranicaDochodEmerytRentMetProporcjon), Zl(250, 50));
  // Nothing was set for this source, so its working field stays empty rather than 0, and the sum
  // skips it: 4000 + 0 + 250.50 = 4250.50.
  EXPECT_EQ(Wartosc(b->PIT36_ZagranicaDochodDGMetProporcjon), brak);
  EXPECT_EQ(Wartosc(b->PIT36_pp1PodatekZaplaconyZaGranica), Zl(4250, 50));
  EXPECT_TRUE(b->PIT36_pp1PodatekZaplaconyZaGranica->IsResultField());

  f.Samodzielnie(1);
  EXPECT_EQ(Wartosc(b->PIT36_pp1PodatekZaplaconyZaGranica), brak);
  EXPECT_FALSE(b->PIT36_pp1PodatekZaplaconyZaGranica->IsResultField());
  // The foreign parts set above are still there, so a recalculation that ignored the user's choice
  // would put 4250.50 back over the 77.
  BaseFixture::Wpisz(b->PIT36_pp1PodatekZaplaconyZaGranica, Zl(77));
  f.Przelicz();
  EXPECT_EQ(Wartosc(b->PIT36_pp1PodatekZaplaconyZaGranica), Zl(77));

  // No Przelicz follows: the change of form kind must itself empty the box, even though the amount
  // in it was typed by the user.
  f.UstawRodzaj(true);
  EXPECT_EQ(Wartosc(b->PIT36_pp1PodatekZaplaconyZaGranica), brak);
}

// The user computes 193b, leaves it empty and attaches a PIT/ZG with tax
// paid abroad: the full check points at the annex's box.
TEST(Proporcjon, EmptyIncomeAbroadBesideAnAnnexWithTax) {
  ProporcjonFixture f;
  f.set->SetCheckAllErrors(true);
  f.Samodzielnie(1);
  // The first annex has no tax and the second has 50, so a check that looked at the first annex
  // alone would miss the case.
  f.DodajPITZG(kdPod, brak);
  TPITZG* zg = f.DodajPITZG(kdPod, Zl(50));
  f.Przelicz();
  TPIT36_pp1PodatekZaplaconyZaGranica* d = f.B193(1)->PIT36_pp1PodatekZaplaconyZaGranica;
  EXPECT_EQ(Komunikaty(d, errLow),
            QStringList{QString::fromUtf8("Nie wypełniono poz. %1 pomimo załączenia PIT/ZG z wypełnioną poz. %2.")
                            .arg(d->NumerPola(), zg->PIT36->PITZG_RazemPodatekZaplaconyZaGranica->NumerPola())});
  EXPECT_EQ(Komunikaty(d, errMid), QStringList{kBrakDochodu});
}

// Suffixes a and b are the two parts of a box: f218 the flat tax, z220 the tax paid abroad as
// entered. korektaA and korektaB say which part is cut and must carry a message; przypis says
// whether box 222 carries its footnote.
struct RyczaltCase {
  const char* nazwa;
  Kw f218a, f218b, z220a, z220b;
  Kw box220, box222;
  bool korektaA, korektaB, przypis;
};

class Ryczalt : public ::testing::TestWithParam<RyczaltCase> {};

// Box 220 caps each part at its flat tax; box 222 takes part A to the grosz
// and part B to the złoty, never below 0.
TEST_P(Ryczalt, ForeignTaxCappedPartByPart) {
  const RyczaltCase& c = GetParam();
  ProporcjonFixture f;
  f.set->SetCheckAllErrors(true);
  TPIT36_KwotaDoZaplatyOsoby* d = f.Due(1);
  TPIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5* r = d->PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5;
  TPIT36_PodZaplaconyZaGranicaArt30aUst9* z = d->PIT36_PodZaplaconyZaGranicaArt30aUst9;
  BaseFixture::Trzymaj(r->PIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5, c.f218a);
  BaseFixture::Trzymaj(r->PIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5, c.f218b);
  BaseFixture::Wpisz(z->PIT36_pp1PodZaplaconyZaGranicaArt30aUst9, c.z220a);
  BaseFixture::Wpisz(z->PIT36_pp2PodZaplaconyZaGranicaArt30aUst9, c.z220b);
  f.Przelicz();
  EXPECT_EQ(Wartosc(z), c.box220);
  EXPECT_EQ(Wartosc(d->PIT36_RoznicaPomZryczPodAPodZaplZaGranica), c.box222);
  // Expects the correction message on a part that was cut and no information message on one that
  // was not. The amounts are dereferenced only inside the branch, because in rows without a
  // correction either of them may be empty.
  auto korekta = [&](TPFKwotowe* part, TPFKwotowe* flat, bool oczekiwana) {
    QStringList m;
    if (oczekiwana) {
      m << QString::fromUtf8("Przy obliczaniu wartości w poz. %1 skorygowano kwotę z poz. %2 (tj. kwotę %3) do "
                             "wysokości kwoty z poz. %4 (tj. kwoty %5).")
               .arg(z->NumerPola(), part->NumerPola(), Format(QStringLiteral("%m"), {*Wartosc(part)}),
                    flat->NumerPola(), Format(QStringLiteral("%m"), {*Wartosc(flat)}));
    }
    EXPECT_EQ(Komunikaty(part, errInfo), m);
  };
  korekta(z->PIT36_pp1PodZaplaconyZaGranicaArt30aUst9, r->PIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5, c.korektaA);
  korekta(z->PIT36_pp2PodZaplaconyZaGranicaArt30aUst9, r->PIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5, c.korektaB);
  EXPECT_EQ(Komunikaty(d->PIT36_RoznicaPomZryczPodAPodZaplZaGranica, errInfo).size(), c.przypis ? 1 : 0);
}

// CzescAPrzycieta: 300 is cut to 200, so box 220 is 200 + 50 = 250 and box 222 is 0 + 30.
// ZaokraglenieB: part A leaves 100.40 unrounded, part B 80 - 50.49 = 29.51 becomes 30, together
// 130.40. PolowkaB: 29.50 goes up to 30. With nothing filled in, box 220 stays empty but box 222
// is 0.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Ryczalt,
    ::testing::Values(
        // 218a, 218b, 220a, 220b | 220, 222 | cut A, cut B, footnote
        RyczaltCase{"CzescAPrzycieta", Zl(200), Zl(80), Zl(300), Zl(50), Zl(250), Zl(30), true, false, false},
        RyczaltCase{"ZaokraglenieB", Zl(200, 40), Zl(80), Zl(100), Zl(50, 49), Zl(150, 49), Zl(130, 40), false, false,
                    true},
        RyczaltCase{"PolowkaB", brak, Zl(80), brak, Zl(50, 50), Zl(50, 50), Zl(30), false, false, false},
        RyczaltCase{"BezPodatkuZagr", Zl(10), brak, brak, brak, brak, Zl(10), false, false, false},
        RyczaltCase{"Puste", brak, brak, brak, brak, brak, Zl(0), false, false, false}),
    [](const ::testing::TestParamInfo<RyczaltCase>& i) { return std::string(i.param.nazwa); });

}  // namespace

}  // namespace Base_Proporcjon_test
