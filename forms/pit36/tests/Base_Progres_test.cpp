// Foreign income by the progression method: the working fields rebuilt from
// part A of the person's PIT/ZG annexes, the employment and art. 13 cost
// limits, the choices derived from the annexes and box 188 computed or typed.

#include <gtest/gtest.h>

#include "forms/pit36/tests/Base_Fixture.h"
#include "platform/TextFormat.h"
#include "taxyear/Tq2017_Limity.h"

namespace Base_Progres_test {

using namespace base_test;

namespace {

using Kw = std::optional<Currency>;
// An empty amount, kept apart from 0,00: a source that no annex fills stays empty, while a source
// whose costs exceed its revenue gives zero.
const Kw brak = std::nullopt;

// Path prefixes inside the PIT-36 part of an annex. They are macros because the compiler joins
// neighbouring string literals, so SP_A "PrzychSP" becomes one path; each prefix therefore has to
// end with a dot.
#define SP_A "StosunekPracy.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc."
#define SP_A_INF SP_A "PITZG_ppAKosztySPBezAutorskDodatkInf."

// A PIT-36 form with short ways to the fields under box 188. The argument k is the column, 1 for
// the form owner. The accessors walk the form on each call and store nothing.
class ProgresFixture : public BaseFixture {
 public:
  explicit ProgresFixture(TEnumRodzajRozliczenia rodzaj = rroPodatnika) : BaseFixture(rodzaj) {
    UstawRodzaj(false);
    // Joint taxation gets its method at once; for the other kinds no method is chosen, as with
    // rroMalzonkowOsobno further down.
    if (rodzaj == rroMalzonkowRazem) UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  }
  TPIT36_DochodyOsiagnieteZaGranica* B188(int k = 1) const { return Zagranica(k)->PIT36_DochodyOsiagnieteZaGranica; }
  // The employment part of the working fields: the revenue, the declared costs and the costs after
  // the limit hang on it. Inf() leads on from here to the choices on commuting, number of
  // employments and separation allowance.
  TPIT36_ZagranicaSPBezAutors50ProcMetProgres* SP(int k = 1) const {
    return B188(k)->PIT36_ZagranicaDochodSPMetProgres->PIT36_ZagranicaSPBezAutors50ProcMetProgres;
  }
  TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres* Inf(int k = 1) const {
    return SP(k)->PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres;
  }
  // Hands box 188 to the user. It recalculates by itself, so a test can look at the box right
  // after the call; the other setters used here are followed by an explicit Przelicz().
  void Samodzielnie(int k = 1) {
    B188(k)->PIT36_ppDochodyOsiagnieteZaGranica->DochodyOsiagnieteZaGranicaSamodzielnie->SetValue(true);
    Przelicz();
  }
};

// No annex with 188a on the program: box 188 stays empty, a result box; the
// annexes' sources add up source by source (an empty part adds nothing).
TEST(Progres, Box188SumsTheSourcesOfTheAnnexes) {
  // Revenue and costs of one source are added over both annexes before the subtraction: rent has
  // 5000 on the first and costs of 1000 on the second, giving 4000. The rights have revenue of
  // 1000 against costs of 600 + 500 and stop at 0. The box is then 10000 + 4000 + 0 + 700,50 =
  // 14700,50.
  ProgresFixture f;
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.B188()), brak);
  EXPECT_TRUE(f.B188()->IsResultField());

  TPITZG* a = f.DodajPITZG();
  TPITZG* b = f.DodajPITZG();
  ProgresFixture::Ustaw(a, SP_A "PrzychSP", Zl(10000));
  ProgresFixture::Ustaw(a, "Najem.PITZG_ADochodNajem.PITZG_ppAPrzychNajem", Zl(5000));
  ProgresFixture::Ustaw(b, "Najem.PITZG_ADochodNajem.PITZG_ppAKosztyNajem", Zl(1000));
  ProgresFixture::Ustaw(b, "Prawa.PITZG_ADochodPrawa.PITZG_ppAPrzychPrawa", Zl(1000));
  ProgresFixture::Ustaw(b, "Prawa.PITZG_ADochodPrawa.PITZG_ppAKosztyPrawa", Zl(600));
  ProgresFixture::Ustaw(a, "Prawa.PITZG_ADochodPrawa.PITZG_ppAKosztyPrawa50Proc", Zl(500));
  ProgresFixture::Ustaw(b, "InneZrodla.PITZG_ADochodInneZrodlaIEmer.PITZG_pp1APrzychEmer", Zl(700, 50));
  f.Przelicz();
  TPIT36_DochodyOsiagnieteZaGranica* box = f.B188();
  EXPECT_EQ(Wartosc(f.SP()->PIT36_ZagranicaPrzychodSPMetProgres), Zl(10000));
  // No annex declares employment costs, so their sum stays empty instead of becoming 0, and the
  // income equals the revenue.
  EXPECT_EQ(Wartosc(f.SP()->PIT36_ZagranicaKosztySPKwMetProgres), brak);
  EXPECT_EQ(Wartosc(box->PIT36_ZagranicaDochodSPMetProgres), Zl(10000));
  EXPECT_EQ(Wartosc(box->PIT36_ZagranicaDochodNajemMetProgres), Zl(4000));
  EXPECT_EQ(Wartosc(box->PIT36_ZagranicaDochodPrawaAutorskieMetProgres), Zl(0));  // costs exceed revenue
  EXPECT_EQ(Wartosc(box->PIT36_ZagranicaDochodDGMetProgres), brak);
  EXPECT_EQ(Wartosc(box), Zl(14700, 50));

  // The annexes are still attached and the box held 14700,50, so this answer follows the kind of
  // return and not what the annexes contain.
  f.UstawRodzaj(true);
  EXPECT_EQ(box->GetIsEmptyWithoutCalculation(), true);
}

// Handed to the user, box 188 loses what the program wrote and keeps what
// the user types; a typed value over the computed box names the annexes.
TEST(Progres, Box188FollowsItsChoice) {
  // One form goes through three states: computed (3000 from the annex), left to the user (emptied,
  // then 77 typed), and back to computed. The order matters, since each state starts from the
  // value the one before it left in the box.
  ProgresFixture f;
  TPITZG* zg = f.DodajPITZG();
  ProgresFixture::Ustaw(zg, "DG.PITZG_ADochodDG.PITZG_ppAPrzychDG", Zl(3000));
  f.Przelicz();
  TPIT36_DochodyOsiagnieteZaGranica* box = f.B188();
  EXPECT_EQ(Wartosc(box), Zl(3000));

  f.Samodzielnie();
  EXPECT_EQ(Wartosc(box), brak);
  EXPECT_FALSE(box->IsResultField());
  // Typed only after the box was handed over. The recalculation that follows must not bring back
  // the 3000, although the annex still has it.
  BaseFixture::Wpisz(box, Zl(77));
  f.Przelicz();
  EXPECT_EQ(Wartosc(box), Zl(77));

  box->PIT36_ppDochodyOsiagnieteZaGranica->DochodyOsiagnieteZaGranicaPrzezProgram->SetValue(true);
  // The lock is set before the recalculation, so the typed 77 is held in a box that the program
  // computes again. That conflict with the annex is what the errHigh message reports.
  box->SetCalcLockByUser(true);
  f.Przelicz();
  EXPECT_TRUE(box->IsResultField());
  EXPECT_EQ(Komunikaty(box, errHigh),
            QStringList{QString::fromUtf8("Do poz. %1 zostanie przeniesiona kwota dochodu uzyskanego za granicą z "
                                          "załącznika(-ów) PIT/ZG podatnika. Proszę wypełnić odpowiednie pozycje w "
                                          "załączniku(-ach) PIT/ZG podatnika.")
                            .arg(box->NumerPola())});
}

// 188a left empty beside an annex with box 26 filled: the missing choice on
// 188a and the empty box 188, in the full check.
TEST(Progres, EmptyChoiceBesideAnAnnexWithIncome) {
  // The same input is calculated twice, first without and then with the full check. The missing
  // choice must stay unreported in the first pass, so the message depends on SetCheckAllErrors and
  // not on the data alone.
  ProgresFixture f;
  TPIT36_ppDochodyOsiagnieteZaGranica* wybor = f.B188()->PIT36_ppDochodyOsiagnieteZaGranica;
  wybor->SetEmpty(true);
  TPITZG* zg = f.DodajPITZG();
  ProgresFixture::Ustaw(zg, "DG.PITZG_ADochodDG.PITZG_ppAPrzychDG", Zl(3000));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(wybor, errMid), QStringList{});
  f.set->SetCheckAllErrors(true);
  f.Przelicz();
  EXPECT_EQ(Komunikaty(wybor, errMid),
            QStringList{QStringLiteral("Nie dokonano wyboru w poz. %1.").arg(wybor->NumerPola())});
  // The second message lies on box 188 itself with the lower weight errLow, and it quotes the
  // number of the annex's total box, not of the business revenue that was typed in.
  EXPECT_EQ(Komunikaty(f.B188(), errLow),
            QStringList{QString::fromUtf8("Nie wypełniono poz. %1 pomimo załączenia PIT/ZG z wypełnioną poz. %2.")
                            .arg(f.B188()->NumerPola(), zg->PIT36->PITZG_RazemPrzychArt27Ust8->NumerPola())});
}

// Inputs and expected results of one row. The declared costs go on the first annex and the tickets
// on the second, so the limit has to work on sums over the annexes. The expected poLimicie is the
// capped declared costs, before tickets are considered.
struct LimitCase {
  const char* nazwa;
  Kw koszty, bilety;
  bool wieleNaJednym;  // one annex says several employments
  Kw poLimicie, dochod;
  // The expected working choice, true when it must come out as several employments. It matches
  // wieleNaJednym in each row, because one annex with that answer is enough.
  bool wiele;
};

class LimitSP : public ::testing::TestWithParam<LimitCase> {};

// Declared costs with commuting on every annex: the one-employment commuting
// limit, the several-employments one when an annex says several; tickets
// above the capped costs are taken instead.
TEST_P(LimitSP, CostsWithinTheLimitOfTheDerivedChoices) {
  const LimitCase& c = GetParam();
  ProgresFixture f;
  TPITZG* a = f.DodajPITZG();
  TPITZG* b = f.DodajPITZG();
  ProgresFixture::Ustaw(a, SP_A "PrzychSP", Zl(20000));
  ProgresFixture::Ustaw(a, SP_A "KosztySPKw", c.koszty);
  ProgresFixture::Ustaw(b, SP_A "KosztySPBilety", c.bilety);
  // Both annexes first say one employment with commuting. The line after the loop then changes the
  // second annex to several; placed before the loop it would be overwritten.
  for (TPITZG* zg : {a, b}) {
    ProgresFixture::Zaznacz(zg, SP_A_INF "KosztySPInfoDojazd", "ZDojazdem");
    ProgresFixture::Zaznacz(zg, SP_A_INF "KosztySPIloscSP", "ZJednegoSP");
  }
  if (c.wieleNaJednym) ProgresFixture::Zaznacz(b, SP_A_INF "KosztySPIloscSP", "ZWieluSP");
  f.Przelicz();
  EXPECT_TRUE(f.Inf()->PIT36_ZagranicaKosztySPInfoDojazdMetProgres->ZDojazdem->GetValue());
  EXPECT_EQ(f.Inf()->PIT36_ZagranicaKosztySPIloscSPMetProgres->ZWieluSP->GetValue(), c.wiele);
  // The test does not touch the separation allowance on the annexes. The working choice still
  // becomes "not paid", as a result of the commuting derived from them.
  EXPECT_TRUE(f.Inf()->PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres->NieBylWyplDodatekZaRozlake->GetValue());
  EXPECT_EQ(Wartosc(f.SP()->PIT36_ZagranicaKosztySPKwPoLimicieMetProgres), c.poLimicie);
  EXPECT_EQ(Wartosc(f.B188()->PIT36_ZagranicaDochodSPMetProgres), c.dochod);
}

// Income is 20000 less the costs taken. One employment caps 2800 at 1668,72 and leaves 18331,28;
// several cap it at 2502,56 and leave 17497,44. Tickets of 2000 exceed 1668,72 and replace it,
// leaving 18000, while the capped field still shows 1668,72. Costs of 1000 are under the limit and
// pass unchanged.
INSTANTIATE_TEST_SUITE_P(Tabela, LimitSP,
                         ::testing::Values(
                             // costs, tickets, several on one annex | capped, income, several chosen
                             LimitCase{"JedenZDojazdem", Zl(2800), brak, false, Zl(1668, 72), Zl(18331, 28), false},
                             LimitCase{"WieleZDojazdem", Zl(2800), brak, true, Zl(2502, 56), Zl(17497, 44), true},
                             LimitCase{"BiletyWyzsze", Zl(2800), Zl(2000), false, Zl(1668, 72), Zl(18000), false},
                             LimitCase{"PonizejLimitu", Zl(1000), brak, false, Zl(1000), Zl(19000), false}),
                         [](const ::testing::TestParamInfo<LimitCase>& i) { return std::string(i.param.nazwa); });

// A column that is not open keeps its employment choices unchosen, so the
// declared costs are capped at the one-employment limit without commuting.
TEST(Progres, ColumnThatIsNotOpenKeepsItsChoicesUnchosen) {
  // When spouses settle separately the second column is not open. No annex is added, so the costs
  // of 3000 are held directly in the working field, and the cap of 1335 is reached with both
  // choices empty.
  ProgresFixture f(rroMalzonkowOsobno);
  BaseFixture::Trzymaj(f.SP(2)->PIT36_ZagranicaKosztySPKwMetProgres, Zl(3000));
  f.Przelicz();
  EXPECT_TRUE(f.Inf(2)->PIT36_ZagranicaKosztySPIloscSPMetProgres->Empty());
  EXPECT_TRUE(f.Inf(2)->PIT36_ZagranicaKosztySPInfoDojazdMetProgres->Empty());
  EXPECT_EQ(Wartosc(f.SP(2)->PIT36_ZagranicaKosztySPKwPoLimicieMetProgres), Zl(1335));
}

// One row per group of art. 13 points. The test dereferences poLimicie in every row, and koszty
// whenever info is set, so those amounts must not be brak.
struct Art13Case {
  const char* nazwa;
  int punkt;  // 5, 7, 9 or 2 (points 2, 4, 6 and 8)
  Kw koszty;
  bool kilka;  // an annex says several relations
  Kw poLimicie;
  const char* info;  // the capping text's relation words, nullptr for none
};

class Art13 : public ::testing::TestWithParam<Art13Case> {};

// Art. 13 costs capped per point by the count derived from the annexes, with
// the information on box 188; points 2, 4, 6 and 8 are never capped.
TEST_P(Art13, CostsCappedPerPoint) {
  const Art13Case& c = GetParam();
  ProgresFixture f;
  TPITZG* zg = f.DodajPITZG();
  // The point number is part of the member names, and points 2, 4, 6 and 8 share one field whose
  // name holds "2i4i6i8". The paths are therefore put together at run time instead of from a
  // literal prefix.
  const std::string pkt = c.punkt == 2 ? "2i4i6i8" : std::to_string(c.punkt);
  const std::string kw = "DzialOsob.PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt" + pkt + "Kw";
  ProgresFixture::Ustaw(zg, kw.c_str(), c.koszty);
  ProgresFixture::Ustaw(zg, "DzialOsob.PITZG_ADochodDzialOsob.PITZG_ppAPrzychDzialOsob", Zl(10000));
  if (c.kilka) {
    const std::string il = "DzialOsob.PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt" + pkt + "IloscPodm";
    ProgresFixture::Zaznacz(zg, il.c_str(), "ZKilkuStosunkowPrawnych");
  }
  f.Przelicz();
  TPIT36_ZagranicaKosztyDzialOsobMetProgres* k =
      f.B188()->PIT36_ZagranicaDochodDzialOsobMetProgres->PIT36_ZagranicaKosztyDzialOsobMetProgres;
  // The capped field is searched for under the costs by its member name, built from the same pkt
  // as the annex paths. The ASSERT stops the test before a null pointer is read if the name is not
  // found.
  auto* poLimicie = PITSkala::ZnajdzPoleTypu<TPFKwotowe>(
      k, QString::fromStdString("PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt" + pkt + "KwMetProgres"));
  ASSERT_NE(poLimicie, nullptr);
  EXPECT_EQ(Wartosc(poLimicie), c.poLimicie);
  EXPECT_EQ(Wartosc(k), c.poLimicie);
  // A row fills the costs of a single point, so the capped amount is also the whole of the costs.
  // For Pkt7Jeden the income is 10000 - 1335 = 8665, for Pkt5Kilka 10000 - 2002,05 = 7997,95.
  EXPECT_EQ(Wartosc(f.B188()->PIT36_ZagranicaDochodDzialOsobMetProgres), Zl(10000) - *c.poLimicie);
  // Stays empty for rows without info, and the comparison at the end then demands that box 188 has
  // no information message.
  QStringList m;
  if (c.info) {
    // The limit in the text is taken from the settings for RokPodatkowy, while poLimicie in the
    // table is a fixed figure. A change of the limit for that year thus leaves the text check in
    // step but needs new amounts in the rows.
    m << QString::fromUtf8(
             "Kwotę kosztów uzyskania przychodu z %1 art. 13 pkt %2 ustawy (tj. kwotę %3) ograniczono "
             "do przysługującego limitu kosztów w wysokości %4 zł.")
             .arg(QString::fromUtf8(c.info), QString::number(c.punkt), Format(QStringLiteral("%m"), {*c.koszty}),
                  f.set->GlobalSettings()->LimitPodatkowyAsText(
                      c.kilka ? lpLimitRocznyKUPDzialOsobistaKilkaPodmiotow : lpLimitRocznyKUPDzialOsobistaJedenPodmiot,
                      RokPodatkowy));
  }
  EXPECT_EQ(Komunikaty(f.B188(), errInfo), m);
}

// Costs of 1500 and 2500 exceed the limits for one and for several relations and are cut to 1335
// and 2002,05. 1000 is under the limit and 9000 belongs to the uncapped points, so both stay as
// declared without a message.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Art13,
    ::testing::Values(Art13Case{"Pkt7Jeden", 7, Zl(1500), false, Zl(1335), "tytułu jednego stosunku prawnego"},
                      Art13Case{"Pkt5Kilka", 5, Zl(2500), true, Zl(2002, 5), "kilku stosunków prawnych"},
                      Art13Case{"Pkt9WLimicie", 9, Zl(1000), false, Zl(1000), nullptr},
                      Art13Case{"Pkt2i4i6i8BezLimitu", 2, Zl(9000), false, Zl(9000), nullptr}),
    [](const ::testing::TestParamInfo<Art13Case>& i) { return std::string(i.param.nazwa); });

// --- checks of the working choices -------------------------------------------------------------

#define DO_A "DzialOsob.PITZG_ADochodDzialOsob."

// A working choice held by the user: the option, or nothing chosen.
void Trzymaj(TPFEnum* pWybor, TEnumItem* pOpcja) {
  // A null pOpcja means nothing chosen. An option passed in has to belong to pWybor, because the
  // value is set on the option but the lock on the choice.
  if (pOpcja) {
    pOpcja->SetValue(true);
  } else {
    pWybor->SetEmpty(true);
  }
  // Without the lock the next Przelicz() could derive the choice from the annexes again, and the
  // contradiction or gap that a row sets up would be gone.
  pWybor->SetCalcLockByUser(true);
}
// The choice of an annex's PIT-36 part by its path there.
TPoleFormularza* WyborZG(TPITZG* zg, const char* sciezka) {
  // The path is taken from the PIT-36 part of the annex, so the same prefixes serve here as for
  // filling it. It must name an existing field: the callers use the result at once, and EXPECT_NE
  // adds the path to the failure report.
  auto* p = dynamic_cast<TPoleFormularza*>(zg->FindMember(QStringLiteral("PIT36.") + QLatin1String(sciezka)));
  EXPECT_NE(p, nullptr) << sciezka;
  return p;
}

// One check: the annexes and held choices it needs, and where its message
// lands with which text.
struct WyborCase {
  // The function is a plain pointer, so the lambdas in the table capture nothing and get all they
  // need through the fixture and the two annexes.
  const char* nazwa;
  TErrorWeight waga;
  // Fills two annexes (declared employment costs 2 800,00 on the first, art.
  // 13 pkt 5 costs 1 500,00 on the first) and answers the box of the message
  // and its text.
  std::pair<TPoleFormularza*, QString> (*przygotuj)(ProgresFixture&, TPITZG*, TPITZG*);
};

class WyboryProgres : public ::testing::TestWithParam<WyborCase> {};

TEST_P(WyboryProgres, TheCheckOfTheWorkingChoiceAndOnlyIt) {
  const WyborCase& c = GetParam();
  ProgresFixture f;
  // The choices are examined with the full check switched on, as in
  // EmptyChoiceBesideAnAnnexWithIncome, where a missing choice goes unreported without it.
  f.set->SetCheckAllErrors(true);
  TPITZG* a = f.DodajPITZG();
  TPITZG* b = f.DodajPITZG();
  ProgresFixture::Ustaw(a, SP_A "PrzychSP", Zl(20000));
  ProgresFixture::Ustaw(a, SP_A "KosztySPKw", Zl(2800));
  ProgresFixture::Ustaw(a, DO_A "PITZG_ppAPrzychDzialOsob", Zl(10000));
  ProgresFixture::Ustaw(a, DO_A "PITZG_ppAKosztyDzialOsob_Art13Pkt5Kw", Zl(1500));
  // The row's function runs before the calculation: it sets the choices and builds the expected
  // text from box numbers alone, not from computed amounts.
  const auto [pole, tekst] = c.przygotuj(f, a, b);
  f.Przelicz();
  // The box must carry exactly this one message of the row's weight. Messages of another weight,
  // or on other boxes, are not looked at.
  EXPECT_EQ(Komunikaty(pole, c.waga), QStringList{tekst}) << pole->MemberName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, WyboryProgres,
    ::testing::Values(
        WyborCase{"JedenStosunekPracyNaDwochZalacznikach", errLow,
                  [](ProgresFixture& f, TPITZG* a, TPITZG* b) {
                    // Each annex on its own is consistent here; it is two of them saying "one"
                    // that brings the hint. It therefore lands on choice 188a, where the user can
                    // take over the amount, and not on a working choice.
                    for (TPITZG* zg : {a, b}) ProgresFixture::Zaznacz(zg, SP_A_INF "KosztySPIloscSP", "ZJednegoSP");
                    auto* na = f.B188()->PIT36_ppDochodyOsiagnieteZaGranica;
                    // The pair type is written out because the lambda's return type has to be
                    // exactly that of the function pointer; a pair deduced from na would hold a
                    // pointer to the derived class.
                    return std::pair<TPoleFormularza*, QString>{
                        na, QString::fromUtf8("Utworzono więcej niż jeden PIT/ZG dla danej osoby fizycznej z dokonanym "
                                              "wyborem \"jeden\" stosunek pracy w poz. %1 - jeśli przedziały czasowe "
                                              "uzyskiwania tych przychodów \"zazębiają się\" to w poz. %2 zaznacz, "
                                              "że kwota będzie obliczona \"samodzielnie\".")
                                .arg(WyborZG(b, SP_A_INF "KosztySPIloscSP")->NumerPola(), na->NumerPola())};
                  }},
        WyborCase{"JedenStosunekPrawnyNaDwochZalacznikach", errLow,
                  [](ProgresFixture& f, TPITZG* a, TPITZG* b) {
                    // The same hint for the legal relations of art. 13 pkt 5, again on 188a and
                    // again only after both annexes say "one".
                    for (TPITZG* zg : {a, b}) {
                      ProgresFixture::Zaznacz(zg, DO_A "PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm",
                                              "ZJednegoStosunkuPrawnego");
                    }
                    auto* na = f.B188()->PIT36_ppDochodyOsiagnieteZaGranica;
                    return std::pair<TPoleFormularza*, QString>{
                        na, QString::fromUtf8("Utworzono więcej niż jeden PIT/ZG dla danej osoby fizycznej z dokonanym "
                                              "wyborem \"Z JEDNEGO stosunku prawnego\" w poz. %1 - jeśli przedziały "
                                              "czasowe uzyskiwania tych przychodów \"zazębiają się\" to w poz. %2 "
                                              "zaznacz, że kwota będzie obliczona \"samodzielnie\".")
                                .arg(WyborZG(b, DO_A "PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm")->NumerPola(),
                                     na->NumerPola())};
                  }},
        WyborCase{"JedenStosunekPracyWbrewZalacznikowi", errMid,
                  [](ProgresFixture& f, TPITZG*, TPITZG* b) {
                    ProgresFixture::Zaznacz(b, SP_A_INF "KosztySPIloscSP", "ZWieluSP");
                    auto* w = f.Inf()->PIT36_ZagranicaKosztySPIloscSPMetProgres;
                    // Left alone, the working choice would come out as several, as in the
                    // WieleZDojazdem row. Holding it at one creates the contradiction.
                    Trzymaj(w, w->ZJednegoSP);
                    return std::pair<TPoleFormularza*, QString>{
                        w, QString::fromUtf8("Przynajmniej na jednym załączniku PIT/ZG w poz. %1 zaznaczono \"wiele\" "
                                             "stosunków pracy a w poz. %2 zaznaczono \"jeden\" stosunek pracy - "
                                             "popraw zaznaczenia.")
                               .arg(WyborZG(b, SP_A_INF "KosztySPIloscSP")->NumerPola(), w->NumerPola())};
                  }},
        WyborCase{"BrakLiczbyStosunkowPracy", errMid,
                  [](ProgresFixture& f, TPITZG*, TPITZG*) {
                    auto* w = f.Inf()->PIT36_ZagranicaKosztySPIloscSPMetProgres;
                    // Neither annex answers the question in this row, and the held empty choice
                    // leaves it open for the check.
                    Trzymaj(w, nullptr);
                    return std::pair<TPoleFormularza*, QString>{
                        w, QString::fromUtf8("Nie określono, czy koszty uzyskania przychodów dotyczyły jednego lub "
                                             "wielu stosunków pracy.")};
                  }},
        WyborCase{"BrakDojazdu", errMid,
                  [](ProgresFixture& f, TPITZG*, TPITZG*) {
                    auto* w = f.Inf()->PIT36_ZagranicaKosztySPInfoDojazdMetProgres;
                    Trzymaj(w, nullptr);
                    return std::pair<TPoleFormularza*, QString>{
                        w, QString::fromUtf8("Nie określono, czy był dojazd z innej miejscowości.")};
                  }},
        WyborCase{"BezDojazduWbrewZalacznikowi", errMid,
                  [](ProgresFixture& f, TPITZG*, TPITZG* b) {
                    ProgresFixture::Zaznacz(b, SP_A_INF "KosztySPInfoDojazd", "ZDojazdem");
                    auto* w = f.Inf()->PIT36_ZagranicaKosztySPInfoDojazdMetProgres;
                    // The annex's commuting answer would set the working choice to ZDojazdem, so
                    // the opposite option has to be held.
                    Trzymaj(w, w->BezDojazdu);
                    return std::pair<TPoleFormularza*, QString>{
                        w, QString::fromUtf8("Przynajmniej na jednym załączniku PIT/ZG w poz. %1 zaznaczono \"z "
                                             "dojazdem\" z innej miejscowości a w poz. %2 zaznaczono \"bez "
                                             "dojazdu\" z innej miejscowości - popraw zaznaczenia.")
                               .arg(WyborZG(b, SP_A_INF "KosztySPInfoDojazd")->NumerPola(), w->NumerPola())};
                  }},
        // Commuting derived from the annex sets "not paid", which the annex's
        // "paid" contradicts.
        WyborCase{"DodatekWbrewZalacznikowi", errMid,
                  [](ProgresFixture& f, TPITZG* a, TPITZG*) {
                    ProgresFixture::Zaznacz(a, SP_A_INF "KosztySPInfoDojazd", "ZDojazdem");
                    ProgresFixture::Zaznacz(a, SP_A_INF "KosztySPDodatekZaRozlake", "BylWyplDodatekZaRozlake");
                    auto* w = f.Inf()->PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres;
                    // The choice is not held in this row, as the derivation itself produces the
                    // conflict. The numbers quoted belong to the two options, "paid" on the annex
                    // and "not paid" on the working choice, so the path goes one level deeper than
                    // in the other rows.
                    return std::pair<TPoleFormularza*, QString>{
                        w, QString::fromUtf8("Przynajmniej na jednym załączniku PIT/ZG w poz. %1 zaznaczono \"był "
                                             "wypłacany\" dodatek za rozłąkę a w poz. %2 zaznaczono \"nie był "
                                             "wypłacany\" dodatek za rozłąkę - popraw zaznaczenia.")
                               .arg(WyborZG(a, SP_A_INF "KosztySPDodatekZaRozlake.BylWyplDodatekZaRozlake")->NumerPola(),
                                    w->NieBylWyplDodatekZaRozlake->NumerPola())};
                  }},
        WyborCase{"BrakDodatkuPrzyDojezdzie", errMid,
                  [](ProgresFixture& f, TPITZG* a, TPITZG*) {
                    ProgresFixture::Zaznacz(a, SP_A_INF "KosztySPInfoDojazd", "ZDojazdem");
                    auto* w = f.Inf()->PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres;
                    // Commuting alone would fill this choice with "not paid". Holding it empty
                    // keeps the question open, and the check asks for an answer.
                    Trzymaj(w, nullptr);
                    return std::pair<TPoleFormularza*, QString>{
                        w, QString::fromUtf8("Nie określono, czy był wypłacany dodatek za rozłąkę.")};
                  }},
        WyborCase{"JedenStosunekPrawnyWbrewZalacznikowi", errMid,
                  [](ProgresFixture& f, TPITZG*, TPITZG* b) {
                    ProgresFixture::Zaznacz(b, DO_A "PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm",
                                            "ZKilkuStosunkowPrawnych");
                    auto* w = f.B188()->PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres;
                    // The option for one legal relation is called ZJednegoSP on this working
                    // choice, like the one for employments, whereas the annex calls it
                    // ZJednegoStosunkuPrawnego.
                    Trzymaj(w, w->ZJednegoSP);
                    return std::pair<TPoleFormularza*, QString>{
                        w, QString::fromUtf8("Przynajmniej na jednym załączniku PIT/ZG w poz. %1 zaznaczono \"Od "
                                             "więcej niż jednego podmiotu albo od tego samego podmiotu, ale z tytułu "
                                             "KILKU stosunków prawnych\" a w poz. %2 zaznaczono \"Z JEDNEGO stosunku "
                                             "prawnego\" - popraw zaznaczenia.")
                               .arg(WyborZG(b, DO_A "PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm")->NumerPola(),
                                    w->NumerPola())};
                  }}),
    [](const ::testing::TestParamInfo<WyborCase>& i) { return std::string(i.param.nazwa); });

#undef DO_A
#undef SP_A
#undef SP_A_INF

}  // namespace

}  // namespace Base_Progres_test
