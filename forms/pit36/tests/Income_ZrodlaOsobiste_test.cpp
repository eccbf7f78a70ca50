// Personal activity under art. 13 (the capped costs by point), rent,
// author's rights, other sources with the foreign pensions and the disposal
// of things: incomes, losses of the year and the checks of these sources.

#include "engine/TSumator.h"
#include "forms/pit36/TDodatkoweInformacjeMalzonkow.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/tests/Income_Fixture.h"
#include "forms/pit11/TPIT11.h"
#include "forms/pit40a11a/TPIT40A11A.h"
#include "platform/TextFormat.h"

#include <gtest/gtest.h>

namespace Income_ZrodlaOsobiste_test {

using namespace income_test;

namespace {

// An empty optional is not a zero. As an input it means nothing was typed, as an expectation it
// means the box must stay empty; the rows TylkoPkt9Zero and NicNieWpisano below differ in just
// that.
const std::optional<Currency> kBrak;

// An empty optional leaves the box untouched, it does not clear it. To empty a box that already
// holds an amount, the tests here call SetEmpty(true).
void Wpisz(TPFKwotowe* pole, const std::optional<Currency>& v) {
  if (v) pole->SetValue(*v);
}

// A one-person return with shortcuts to its income sections. The shortcuts read column 1, so the
// spouse's column is out of reach through them.
class ZrodlaFixture : public IncomeFixture {
 public:
  explicit ZrodlaFixture(bool pit37 = false) {
    // The PIT/ZG class is registered before a test can reach DodajPITZG, which asks the return to
    // add such an annex.
    set->RegisterFormularzClass(ZalacznikClass<TPITZG>());
    UstawRodzaj(pit37);
  }
  TPIT36PIT37_DzialOsob* DzialOsob() const { return skala->DochodyDzialOsob->GetDochody(1); }
  TPIT36_Najem* Najem() const { return skala->DochodyNajem->GetDochody(1); }
  TPIT36PIT37_Prawa* Prawa() const { return skala->DochodyPrawa->GetDochody(1); }
  TPIT36PIT37_InneZrodla* Inne() const { return skala->DochodyInneZrodla->GetDochody(1); }
  TPIT36_OdplatZbycInnychRzeczy* Zbycie() const { return skala->DochodyOdplatZbycInnychRzeczy->GetDochody(1); }
  TPITZG* DodajPITZG() { return dynamic_cast<TPITZG*>(skala->PITyZG->GetPITyZG(1)->AddPITZG()); }
};

// Formats an amount for the expected message texts, so that a row can hold its amount as Currency
// and not repeat it as text.
QString Kwota(Currency c) { return Format(QStringLiteral("%m"), {c}); }

// --- art. 13: costs after the limits --------------------------------------------------------------

enum class Ilosc { Brak, Jeden, Kilka };

// One row of the art. 13 table: the inputs up to przych, then the expected boxes and message. Only
// one capped point is filled per row, so poLimicie belongs to that point, while koszty also takes
// in the uncapped points.
struct Art13Case {
  const char* name;
  bool pit37;
  // The switch in the test sends each number other than 5 and 7 to the boxes of point 9, so a
  // mistyped point would not fail by itself.
  int punkt;  // 5, 7 or 9: the capped point filled
  std::optional<Currency> kraj, zagr;
  Ilosc ilosc;
  std::optional<Currency> bezLimitu;  // domestic costs of points 2, 4, 6, 8
  std::optional<Currency> przych;
  std::optional<Currency> poLimicie, koszty, dochod, strata;
  // When this is set, kwotaInfo must be set too, because the test dereferences it to build the
  // text. It holds the amount before the cut, for example 2100 for 1200 domestic and 900 foreign.
  const char* info;  // the capping message's middle, nullptr for none
  std::optional<Currency> kwotaInfo;
};

class Art13Test : public ::testing::TestWithParam<Art13Case> {};

// Fills one capped point and the uncapped points, recalculates once, then follows the amounts from
// the capped box to the sum of costs and on to income or loss. The message and the caption of the
// count are checked last.
TEST_P(Art13Test, CappedPointsAndUncappedPointsMakeTheCosts) {
  const Art13Case& c = GetParam();
  ZrodlaFixture f(c.pit37);
  TPIT36PIT37_KosztyDzialOsob* k = f.DzialOsob()->PIT36PIT37_KosztyDzialOsob;
  TPFKwotowe *kraj = nullptr, *zagr = nullptr, *poLimicie = nullptr;
  TDochodyIloscPodm* ilosc = nullptr;
  // Each point has members of its own with different names, so the switch reduces them to four
  // pointers and the steps after it are the same for every point.
  switch (c.punkt) {
    case 5:
      kraj = k->PIT36_ppKosztyDzialOsob_Art13Pkt5->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5KwKraj;
      zagr = k->PIT36_ppKosztyDzialOsob_Art13Pkt5->PIT36_ppKosztyDzialOsob_Art13Pkt5KwZagr;
      ilosc = k->PIT36_ppKosztyDzialOsob_Art13Pkt5->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5IloscPodm;
      poLimicie = k->PIT36_ppKosztyDzialOsob_Art13Pkt5->PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt5Kw;
      break;
    case 7:
      kraj = k->PIT36_ppKosztyDzialOsob_Art13Pkt7->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7KwKraj;
      zagr = k->PIT36_ppKosztyDzialOsob_Art13Pkt7->PIT36_ppKosztyDzialOsob_Art13Pkt7KwZagr;
      ilosc = k->PIT36_ppKosztyDzialOsob_Art13Pkt7->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7IloscPodm;
      poLimicie = k->PIT36_ppKosztyDzialOsob_Art13Pkt7->PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt7Kw;
      break;
    default:
      kraj = k->PIT36_ppKosztyDzialOsob_Art13Pkt9->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt9KwKraj;
      zagr = k->PIT36_ppKosztyDzialOsob_Art13Pkt9->PIT36_ppKosztyDzialOsob_Art13Pkt9KwZagr;
      ilosc = k->PIT36_ppKosztyDzialOsob_Art13Pkt9->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt9IloscPodm;
      poLimicie = k->PIT36_ppKosztyDzialOsob_Art13Pkt9->PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt9Kw;
  }
  Wpisz(kraj, c.kraj);
  Wpisz(zagr, c.zagr);
  zagr->SetCalcLockByUser(true);  // the foreign part follows the PIT/ZG annexes unless held
  // Ilosc::Brak ticks neither box. The row PIT37Pkt5BezWyboru shows what follows: with no choice
  // made the lower limit applies, and 1500 is cut to 1335.
  if (c.ilosc == Ilosc::Jeden) ilosc->ZJednegoStosunkuPrawnego->SetValue(true);
  if (c.ilosc == Ilosc::Kilka) ilosc->ZKilkuStosunkowPrawnych->SetValue(true);
  // These costs have no limit: in the row Pkt2468BezLimitu the 50000 passes whole into the costs,
  // the capped box stays empty, and the income is 60000 - 50000 = 10000.
  Wpisz(k->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj, c.bezLimitu);
  Wpisz(f.DzialOsob()->PIT36PIT37_PrzychDzialOsob->PIT36PIT37_ppKrajPrzychDzialOsob, c.przych);
  f.Przelicz();

  EXPECT_EQ(Wartosc(poLimicie), c.poLimicie);
  EXPECT_EQ(Wartosc(k), c.koszty);
  EXPECT_EQ(Wartosc(f.DzialOsob()->PIT36PIT37_DochodDzialOsob), c.dochod);
  EXPECT_EQ(Wartosc(f.DzialOsob()->PIT36PIT37_StrataDzialOsob), c.strata);
  // The message is looked for on the domestic box even when only the foreign one is filled, as in
  // PIT36Pkt9ZagranicaJeden, where 1400 of foreign costs is cut to 1335.
  const QStringList info = Komunikaty(kraj, errInfo);
  if (c.info) {
    // A fatal assertion, since info[0] below must not be read from an empty list.
    ASSERT_EQ(info.size(), 1);
    EXPECT_EQ(info[0], QString::fromUtf8("Kwotę kosztów uzyskania przychodu z ") + QString::fromUtf8(c.info) +
                           QString::fromUtf8(" art. 13 pkt %1 ustawy (tj. kwotę ").arg(c.punkt) + Kwota(*c.kwotaInfo) +
                           QString::fromUtf8(") ograniczono do przysługującego limitu kosztów w wysokości ") +
                           (c.ilosc == Ilosc::Kilka ? QStringLiteral("2002,05") : QStringLiteral("1335")) +
                           QString::fromUtf8(" zł."));
  } else {
    EXPECT_TRUE(info.isEmpty()) << info.join(QLatin1Char('|')).toStdString();
  }
  // Only a PIT-36 adds the foreign costs to the domestic ones, so only there may the caption say
  // that the count covers Poland and abroad together.
  EXPECT_EQ(ilosc->Caption().contains(QString::fromUtf8("(łącznie z Polski i zagranicy)")), !c.pit37);
}

// In PIT36Pkt7KrajIZagranicaKilka, 1200 + 900 = 2100 is cut to 2002,05 and the income is 5000 -
// 2002,05 = 2997,95; the second argument of Zl is the grosze, so Zl(2002, 5) is 2002,05. In
// PIT37PomijaZagraniczne the foreign 900 must not count: with it the costs would be 1900 cut to
// 1335, without it they stay 1000. Costs without revenue become a loss of the same amount.
INSTANTIATE_TEST_SUITE_P(
    Limity, Art13Test,
    ::testing::Values(
        Art13Case{"PIT37Pkt5BezWyboru", true, 5, Zl(1500), kBrak, Ilosc::Brak, kBrak, kBrak, Zl(1335), Zl(1335), kBrak,
                  Zl(1335), "tytułu jednego stosunku prawnego", Zl(1500)},
        Art13Case{"PIT37Pkt5Kilka", true, 5, Zl(1500), kBrak, Ilosc::Kilka, kBrak, kBrak, Zl(1500), Zl(1500), kBrak,
                  Zl(1500), nullptr, kBrak},
        Art13Case{"PIT37PomijaZagraniczne", true, 5, Zl(1000), Zl(900), Ilosc::Jeden, kBrak, Zl(3000), Zl(1000),
                  Zl(1000), Zl(2000), kBrak, nullptr, kBrak},
        Art13Case{"PIT36Pkt7KrajIZagranicaKilka", false, 7, Zl(1200), Zl(900), Ilosc::Kilka, kBrak, Zl(5000),
                  Zl(2002, 5), Zl(2002, 5), Zl(2997, 95), kBrak, "kilku stosunków prawnych", Zl(2100)},
        Art13Case{"PIT36Pkt9ZagranicaJeden", false, 9, kBrak, Zl(1400), Ilosc::Jeden, kBrak, kBrak, Zl(1335), Zl(1335),
                  kBrak, Zl(1335), "tytułu jednego stosunku prawnego", Zl(1400)},
        Art13Case{"Pkt2468BezLimitu", false, 5, kBrak, kBrak, Ilosc::Brak, Zl(50000), Zl(60000), kBrak, Zl(50000),
                  Zl(10000), kBrak, nullptr, kBrak},
        Art13Case{"TylkoPkt9Zero", false, 9, Zl(0), kBrak, Ilosc::Brak, kBrak, kBrak, Zl(0), Zl(0), Zl(0), Zl(0),
                  nullptr, kBrak},
        Art13Case{"BezPrzychoduKoszty100", false, 5, Zl(100), kBrak, Ilosc::Jeden, kBrak, kBrak, Zl(100), Zl(100),
                  kBrak, Zl(100), nullptr, kBrak},
        Art13Case{"NicNieWpisano", false, 5, kBrak, kBrak, Ilosc::Brak, kBrak, kBrak, kBrak, kBrak, kBrak, kBrak,
                  nullptr, kBrak}),
    [](const ::testing::TestParamInfo<Art13Case>& i) { return std::string(i.param.name); });

// Two stages on the same count: first costs of 500 with no count ticked, then one relationship
// ticked against an annex that says several. The second message must name both boxes, the annex's
// first.
TEST(Art13Ilosc, MissingCountAndOneRelationshipAgainstAPITZGSayingSeveral) {
  ZrodlaFixture f;
  f.set->SetCheckAllErrors(true);
  TPIT36_ppKosztyDzialOsob_Art13Pkt5* p5 = f.DzialOsob()->PIT36PIT37_KosztyDzialOsob->PIT36_ppKosztyDzialOsob_Art13Pkt5;
  p5->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5KwKraj->SetValue(Zl(500));
  f.Przelicz();
  TDochodyIloscPodm* ilosc = p5->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5IloscPodm;
  EXPECT_EQ(Komunikaty(ilosc, errLow),
            QStringList{QString::fromUtf8("Nie określono ilości stosunków prawnych dotyczących kosztów uzyskania "
                                          "przychodu z tytułu źródeł przychodów wymienionych w art. 13 pkt 5 ustawy.")});

  TPITZG* zg = f.DodajPITZG();
  zg->PIT36->DzialOsob->PITZG_BDochodDzialOsob->Ilosci[0]->ZKilkuStosunkowPrawnych->SetValue(true);
  ilosc->ZJednegoStosunkuPrawnego->SetValue(true);
  f.Przelicz();
  const QStringList m = Komunikaty(ilosc, errMid);
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(m[0], QString::fromUtf8("Przynajmniej na jednym załączniku PIT/ZG w poz. %1 zaznaczono \"Od więcej niż "
                                    "jednego podmiotu albo od tego samego podmiotu, ale z tytułu KILKU stosunków "
                                    "prawnych\" a w poz. %2 zaznaczono \"Z JEDNEGO stosunku prawnego\" - popraw "
                                    "zaznaczenia.")
                      .arg(zg->PIT36->DzialOsob->PITZG_BDochodDzialOsob->Ilosci[0]->NumerPola(), ilosc->NumerPola()));
  // Ticking the count has to clear the earlier message, otherwise the user would be told both that
  // the count is missing and that it is wrong.
  EXPECT_TRUE(Komunikaty(ilosc, errLow).isEmpty());
}

// The point 5 count held by the user at one relationship while a PIT-11 of
// the social activity of point 5 says several.
TEST(Art13Ilosc, Point5OneRelationshipAgainstAPIT11SayingSeveral) {
  // The contradiction comes from a PIT-11 here, so the plain fixture without the PIT/ZG
  // registration is enough.
  IncomeFixture f;
  auto* pit11 = static_cast<TPIT11*>(f.set->AddForm(FormularzClass<TPIT11>(), kdPod));
  // This tick assigns the costs of 300 and their count to point 5, the point whose boxes the test
  // reads.
  pit11->CzynSpol->RodzajCzynnSpol->Art13Pkt5->SetValue(true);
  pit11->CzynSpol->KosztyCzynnSpolKraj->SetValue(Zl(300));
  pit11->CzynSpol->IloscStosPrawCzynnSpolKraj->Kilka->SetValue(true);
  f.Przelicz();
  TDochodyIloscPodm* ilosc = f.skala->DochodyDzialOsob->GetDochody(1)->PIT36PIT37_KosztyDzialOsob
                                 ->PIT36_ppKosztyDzialOsob_Art13Pkt5->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5IloscPodm;
  // The first recalculation must have taken "several" over from the PIT-11. Without this starting
  // point the tick below would contradict nothing that had reached the return.
  ASSERT_TRUE(ilosc->ZKilkuStosunkowPrawnych->GetValue());
  EXPECT_TRUE(Komunikaty(ilosc, errHigh).isEmpty());
  ilosc->ZJednegoStosunkuPrawnego->SetValue(true);
  f.Przelicz();
  // The user's choice survives the recalculation. The difference from the PIT-11 is reported, not
  // corrected.
  EXPECT_TRUE(ilosc->ZJednegoStosunkuPrawnego->GetValue());
  EXPECT_EQ(Komunikaty(ilosc, errHigh),
            QStringList{QString::fromUtf8("Wskazano, że koszty w ramach źrodła z art. 13 pkt 5 ustawy uzyskano z tytułu "
                                          "\"jednego\" stosunku prawnego, a przynajmniej na jednym PIT-11 z wykazaną "
                                          "kwotą przychodu lub/i kosztów z tego źródła określono \"kilka\".")});
}

// --- rights ------------------------------------------------------------------------------------

struct PrawaCase {
  const char* name;
  std::optional<Currency> przych, przych50, koszty, koszty50;
  std::optional<Currency> dochod, strata;
};

class PrawaTest : public ::testing::TestWithParam<PrawaCase> {};

// Both revenue lines and both cost lines go into one result, so in the row Dochod it is 30000 -
// 11000 = 19000.
TEST_P(PrawaTest, IncomeOrLossOverBothRevenueLines) {
  const PrawaCase& c = GetParam();
  ZrodlaFixture f;
  TPIT36PIT37_Prawa* p = f.Prawa();
  Wpisz(p->PIT36PIT37_PrzychPrawa->PIT36PIT37_ppKrajPrzychPrawa, c.przych);
  Wpisz(p->PIT36PIT37_PrzychPrawa50ProcKoszty->PIT36PIT37_ppKrajPrzychPrawa50ProcKoszty, c.przych50);
  Wpisz(p->PIT36PIT37_KosztyPrawa->PIT36PIT37_ppKrajKosztyPrawa, c.koszty);
  Wpisz(p->PIT36PIT37_KosztyPrawa50Proc->PIT36PIT37_ppKrajKosztyPrawa50Proc, c.koszty50);
  f.Przelicz();
  EXPECT_EQ(Wartosc(p->PIT36PIT37_DochodPrawa), c.dochod);
  EXPECT_EQ(Wartosc(p->PIT36PIT37_StrataPrawa), c.strata);
}

// A positive result leaves the loss empty and a negative one leaves the income empty: 1000 - 1500
// gives a loss of 500 and no income. Equal amounts, 800 against 800, put 0 in both boxes, while no
// input at all leaves both empty.
INSTANTIATE_TEST_SUITE_P(
    Prawa, PrawaTest,
    ::testing::Values(PrawaCase{"Dochod", Zl(10000), Zl(20000), Zl(1000), Zl(10000), Zl(19000), kBrak},
                      PrawaCase{"Strata", Zl(1000), kBrak, Zl(1500), kBrak, kBrak, Zl(500)},
                      PrawaCase{"RowneDajaZeraObu", kBrak, Zl(800), kBrak, Zl(800), Zl(0), Zl(0)},
                      PrawaCase{"NicNieWpisano", kBrak, kBrak, kBrak, kBrak, kBrak, kBrak}),
    [](const ::testing::TestParamInfo<PrawaCase>& i) { return std::string(i.param.name); });

// The limit is shared by work and author's rights: 30000 and 15000 are each below 42764, but
// together they make 45000. The warning must appear once, on the rights box, and both amounts must
// stay as typed.
TEST(Prawa50Proc, OneWarningNamingBothBoxesAndNoAmountChanged) {
  ZrodlaFixture f;
  TPIT36PIT37_KosztySP50Proc* sp50 = f.SP(1)->PIT36PIT37_KosztySP50Proc;
  sp50->PIT36PIT37_ppKosztySP50ProcKraj->SetValue(Zl(30000));
  TPIT36PIT37_KosztyPrawa50Proc* prawa50 = f.Prawa()->PIT36PIT37_KosztyPrawa50Proc;
  prawa50->PIT36PIT37_ppKrajKosztyPrawa50Proc->SetValue(Zl(15000));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(prawa50->PIT36PIT37_ppKrajKosztyPrawa50Proc, errLow),
            QStringList{QString::fromUtf8("Przekroczono limit 42764 zł dla kosztów uzyskania przychodów, dla których "
                                          "można zastosować 50% koszty uzyskania przychodów na podstawie art. 22 ust. "
                                          "9 pkt 1-3 ustawy - wpisane kwoty mogą pozostać w poz. %1 i %2, jeśli są to "
                                          "koszty uzyskania przychodów faktycznie poniesione.")
                            .arg(prawa50->NumerPola(), sp50->NumerPola())});
  EXPECT_TRUE(Komunikaty(sp50->PIT36PIT37_ppKosztySP50ProcKraj, errLow).isEmpty());
  EXPECT_EQ(Wartosc(prawa50), Zl(15000));
  EXPECT_EQ(Wartosc(sp50), Zl(30000));

  // Alone over the limit: the one-box text.
  sp50->PIT36PIT37_ppKosztySP50ProcKraj->SetEmpty(true);
  // With the work costs emptied, 50000 is over the limit by itself, so the text should name the
  // rights box alone.
  prawa50->PIT36PIT37_ppKrajKosztyPrawa50Proc->SetValue(Zl(50000));
  f.Przelicz();
  const QStringList m = Komunikaty(prawa50->PIT36PIT37_ppKrajKosztyPrawa50Proc, errLow);
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].contains(QString::fromUtf8("wpisana kwota może pozostać w poz. ") + prawa50->NumerPola()));
}

// --- other sources, rent, disposal -----------------------------------------------------------------

TEST(InneZrodla, ForeignPensionsCarryNoCostsAndThePIT11ACashBenefitComesFirst) {
  ZrodlaFixture f;
  TPITZG* zg = f.DodajPITZG();
  zg->PIT36->InneZrodla->PITZG_BDochodInneZrodlaIEmer->Przychody[0]->SetValue(Zl(1200));
  TPIT36PIT37_InneZrodla* s = f.Inne();
  s->PIT36PIT37_PrzychInneZrodla->PIT36PIT37_ppKrajPrzychInneZrodla->SetValue(Zl(500));
  s->PIT36PIT37_KosztyInneZrodla->PIT36PIT37_ppKrajKosztyInneZrodla->SetValue(Zl(800));
  f.Przelicz();
  EXPECT_EQ(Wartosc(s->PIT36PIT37_PrzychInneZrodla->PIT36_ppE1PrzychInneZrodla), Zl(1200));
  EXPECT_EQ(Wartosc(s->PIT36PIT37_PrzychInneZrodla), Zl(1700));
  // The 800 of costs meets only the 500 of other domestic revenue, which leaves a loss of 300 and
  // no income there. The pension of 1200 stays whole, so this source shows an income and a loss at
  // once; netted together it would show 1700 - 800 = 900.
  EXPECT_EQ(Wartosc(s->PIT36PIT37_DochodInneZrodla->PIT36_DochodPozostaleInneZrodla), kBrak);
  EXPECT_EQ(Wartosc(s->PIT36PIT37_DochodInneZrodla), Zl(1200));
  EXPECT_EQ(Wartosc(s->PIT36PIT37_StrataInneZrodla), Zl(300));

  // The cash benefits of a PIT-11A, before the other payers' components.
  s->PIT36PIT37_PrzychInneZrodla->PIT36PIT37_ppKrajPrzychInneZrodla->SetEmpty(true);
  auto* pit11a = static_cast<TPIT40A11A*>(f.set->AddForm(FormularzClass<TPIT40A11A>(), kdPod));
  pit11a->SkresleniePIT40A->SetValue(true);
  pit11a->PrzychodZasilekPieniezny->SetValue(Zl(2000));
  f.Przelicz();
  TSumator* skladniki = s->PIT36PIT37_PrzychInneZrodla->PIT36PIT37_ppKrajPrzychInneZrodla->Sumator();
  // Further components may follow, so the count is only a lower bound; it also guards the read of
  // item 0.
  ASSERT_GE(skladniki->Count(), 1);
  EXPECT_EQ(skladniki->GetItem(0)->Description(), QStringLiteral("Dane z PIT-11A"));
  EXPECT_EQ(Wartosc(s->PIT36PIT37_PrzychInneZrodla->PIT36PIT37_ppKrajPrzychInneZrodla), Zl(2000));
  // This is 2000 of cash benefit less the 800 of costs still typed above. It equals the pension
  // amount only by coincidence.
  EXPECT_EQ(Wartosc(s->PIT36PIT37_DochodInneZrodla->PIT36_DochodPozostaleInneZrodla), Zl(1200));
}

// The flag is set while no pension amount exists, and the message is expected on the E4 box. An
// amount in E3 is enough to clear it, so the check does not look at E4 alone.
TEST(InneZrodla, FlagOfOnlyForeignPensionsWithoutAPensionAmount) {
  ZrodlaFixture f;
  f.set->SetCheckAllErrors(true);
  f.skala->DodatkoweInformacje->GetDodatkoweInformacje(1)->PIT36_InfDodat_PrzychWylacznieZEmerZagr->SetValue(true);
  f.Przelicz();
  TPIT36PIT37_PrzychInneZrodla* r = f.Inne()->PIT36PIT37_PrzychInneZrodla;
  const QStringList m = Komunikaty(r->PIT36_ppE4PrzychInneZrodla, errMid);
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("W poz. ")));
  r->PIT36_ppE3PrzychInneZrodla->SetValue(Zl(10));
  f.Przelicz();
  EXPECT_TRUE(Komunikaty(r->PIT36_ppE4PrzychInneZrodla, errMid).isEmpty());
}

// The annex's 500 lands in a sub-box of its own and joins the typed 1000, so the income is 1500 -
// 700 = 800. The advances of 30 and 20 sit in the rent and the business boxes at once, which
// brings the message asking for a single box.
TEST(Najem, DomesticAndPITZGPartsAndTheAdvanceBesideTheBusinessAdvance) {
  ZrodlaFixture f;
  TPIT36_Najem* n = f.Najem();
  n->PIT36_PrzychNajem->PIT36_ppPrzychNajem->SetValue(Zl(1000));
  n->PIT36_KosztyNajem->PIT36_ppKosztyNajem->SetValue(Zl(700));
  TPITZG* zg = f.DodajPITZG();
  zg->PIT36->Najem->PITZG_BDochodNajem->Przychod->SetValue(Zl(500));
  n->PIT36_ZalNajem->SetValue(Zl(30));
  f.skala->DochodyDG->GetDochody(1)->PIT36_ZalDG->PIT36_pp1ZalDG->SetValue(Zl(20));
  f.Przelicz();
  EXPECT_EQ(Wartosc(n->PIT36_PrzychNajem->PIT36_pp1PrzychNajem), Zl(500));
  EXPECT_EQ(Wartosc(n->PIT36_PrzychNajem), Zl(1500));
  EXPECT_EQ(Wartosc(n->PIT36_DochodNajem), Zl(800));
  EXPECT_EQ(Wartosc(n->PIT36_StrataNajem), kBrak);
  const QStringList m = Komunikaty(n->PIT36_ZalNajem, errMid);
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(m[0], QString::fromUtf8("Kwotę zaliczek z dział. gosp. podatnika oraz najmu i dzierżawy należy wpisać w "
                                    "jednej z poz. %1 lub poz. %2.")
                      .arg(f.skala->DochodyDG->GetDochody(1)->PIT36_ZalDG->NumerPola(), n->PIT36_ZalNajem->NumerPola()));
}

// Zeros that were typed count as input and give 0 for both income and loss, not empty boxes.
TEST(Zbycie, ZeroRevenueAndCostsGiveIncome0AndAPIT37EmptiesTheSection) {
  ZrodlaFixture f;
  TPIT36_OdplatZbycInnychRzeczy* z = f.Zbycie();
  z->PIT36_PrzychOdplatZbycInnychRzeczy->PIT36_ppKrajPrzychOdplatZbycInnychRzeczy->SetValue(Zl(0));
  z->PIT36_KosztyOdplatZbycInnychRzeczy->PIT36_ppKrajKosztyOdplatZbycInnychRzeczy->SetValue(Zl(0));
  f.Przelicz();
  EXPECT_EQ(Wartosc(z->PIT36_DochodOdplatZbycInnychRzeczy), Zl(0));
  EXPECT_EQ(Wartosc(z->PIT36_StrataOdplatZbycInnychRzeczy), Zl(0));
  // No Przelicz follows, so the change of the return kind must by itself empty the revenue and
  // both results.
  f.UstawRodzaj(true);
  EXPECT_EQ(Wartosc(z->PIT36_DochodOdplatZbycInnychRzeczy), kBrak);
  EXPECT_EQ(Wartosc(z->PIT36_StrataOdplatZbycInnychRzeczy), kBrak);
  EXPECT_EQ(Wartosc(z->PIT36_PrzychOdplatZbycInnychRzeczy), kBrak);
}

}  // namespace

}  // namespace Income_ZrodlaOsobiste_test
