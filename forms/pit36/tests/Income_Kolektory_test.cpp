// The collector boxes of the payers' information forms: one calculated
// component per source, rebuilt in every value pass beside the user's
// components, under the column gate and only while the forms feed the return.

#include "forms/pit36/tests/Income_Fixture.h"

#include "engine/FieldVariant.h"
#include "engine/TSumator.h"
#include "forms/pit11/TPIT11.h"
#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "forms/pit40a11a/TPIT40A11A.h"
#include "forms/pit8c/TPIT8C.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace Income_Kolektory_test {

using namespace income_test;

namespace {

// A component as the list shows it: description and amount text.
struct Skladnik {
  // Both constructors bring the amount to the same text through VariantToText, so an expected Zl
  // amount and a component's stored text can be compared as strings.
  Skladnik(const QString& pOpis, Currency pKwota) : opis(pOpis), kwota(VariantToText(CurrencyVariant(pKwota))) {}
  explicit Skladnik(const TSumatorItem& pItem) : opis(pItem.Description()) {
    Currency c;
    // Text that does not read as an amount is kept as it is. It then differs from the expected
    // amount and appears unchanged in the failure output.
    kwota = ReadAmountText(pItem.Value(), c) == TAmountText::Ok ? VariantToText(CurrencyVariant(c)) : pItem.Value();
  }
  // The defaulted comparison covers both members, so a right amount under a wrong description is
  // still a mismatch.
  bool operator==(const Skladnik&) const = default;
  QString opis;
  QString kwota;
};
// googletest finds this function by its name and the argument's namespace and uses it to print a
// failed comparison; without it the components would appear as raw bytes.
void PrintTo(const Skladnik& s, std::ostream* os) { *os << '"' << s.opis.toStdString() << "\" " << s.kwota.toStdString(); }
using Skladniki = std::vector<Skladnik>;

// Keeps the order of the box's own list, which the tests rely on when they expect the user's
// component before the collected ones.
Skladniki SkladnikiPola(TPoleFormularza* pole) {
  Skladniki wynik;
  TSumator* s = pole->Sumator();
  for (int i = 0; i < s->Count(); ++i) wynik.emplace_back(*s->GetItem(i));
  return wynik;
}

TPIT11* NowyPIT11(IncomeFixture& f, TKogoDane kto = kdPod) {
  return static_cast<TPIT11*>(f.set->AddForm(FormularzClass<TPIT11>(), kto));
}

// A box of the return's column k found by its member name.
TPoleFormularza* PoleZeznania(IncomeFixture& f, const char* para, int k, const char* pole) {
  // Column 1 holds the taxpayer's boxes and column 2 the spouse's. The result is null if the box
  // found is not a TPoleFormularza.
  return dynamic_cast<TPoleFormularza*>(
      PITSkala::ZnajdzPole(PITSkala::KolumnaPary(f.skala->FindMember(QLatin1String(para)), k), QLatin1String(pole)));
}

// A wrong path ends only this helper, not the test that called it, so a later mismatch in the sum
// may be just a consequence of the failure reported here.
void Wpisz(TFormNode* form, const char* sciezka, Currency kwota) {
  auto* pole = dynamic_cast<TPFKwotowe*>(form->FindMember(QLatin1String(sciezka)));
  ASSERT_NE(pole, nullptr) << sciezka;
  pole->SetValue(kwota);
}

struct Wiersz {
  const char* nazwa;
  const char* para;
  const char* pole;
  // Paths from the PIT-11 down to amount boxes. Their number enters the expected sum, so a source
  // added to a row needs no change in the test body.
  std::vector<const char*> zrodla;  // PIT-11 boxes, summed
  // Needed where one PIT-11 box feeds several boxes of the return: DzialOs.KosztyDzialOsKraj goes
  // to the point 7 or the point 9 costs depending on this choice. The default lets the other rows
  // leave it out.
  const char* rodzaj = nullptr;     // the art. 13 kind the PIT-11 forms report
};

class KolektoryPIT11 : public ::testing::TestWithParam<Wiersz> {};

// Two PIT-11 forms, each with every source box of the row: one component
// "Dane z PIT-11" with the sum over both.
TEST_P(KolektoryPIT11, OneComponentWithTheSumOverThePersonsPIT11Forms) {
  const Wiersz& w = GetParam();
  IncomeFixture f;
  for (int i = 0; i < 2; ++i) {
    TPIT11* pit = NowyPIT11(f);
    if (w.rodzaj) {
      auto* opcja = dynamic_cast<TEnumItem*>(pit->FindMember(QLatin1String(w.rodzaj)));
      ASSERT_NE(opcja, nullptr) << w.rodzaj;
      opcja->SetValue(true);
    }
    // The first form gets 100 in each source box and the second 200, so a form or a source that is
    // skipped changes the sum.
    for (const char* z : w.zrodla) Wpisz(pit, z, Zl(100 * (i + 1)));
  }
  f.Przelicz();
  TPoleFormularza* pole = PoleZeznania(f, w.para, 1, w.pole);
  ASSERT_NE(pole, nullptr) << w.pole;
  // Each source adds 100 + 200 = 300 over the two forms. A row with one source expects 300,
  // ZalDzialOsob with two expects 600, and KrajPrzychInneZrodla with five expects 1500.
  const Currency suma = Zl(300 * static_cast<std::int64_t>(w.zrodla.size()));
  EXPECT_EQ(SkladnikiPola(pole), (Skladniki{{QStringLiteral("Dane z PIT-11"), suma}}));
  // The box's value must follow its components. The cast is unchecked and relies on each row
  // naming an amount box of the return.
  EXPECT_EQ(Wartosc(static_cast<TPFKwotowe*>(pole)), suma);
  // Collecting does not make the box a result field; it stays one to which the user may add
  // components of their own.
  EXPECT_FALSE(pole->IsResultField());
}

INSTANTIATE_TEST_SUITE_P(
    Wiersze, KolektoryPIT11,
    ::testing::Values(
        Wiersz{"PrzychSPKraj", "DochodyStosunekPracy", "PIT36PIT37_ppPrzychSPKraj", {"SPKraj.PrzychodSP"}},
        Wiersz{"KosztySPKwKraj", "DochodyStosunekPracy", "PIT36PIT37_ppKosztySPKwKraj", {"SPKraj.KosztUstawaSP"}},
        Wiersz{"KosztySPKrajBilety", "DochodyStosunekPracy", "PIT36PIT37_ppKosztySPKrajBilety",
               {"SPKraj.KosztBiletySP"}},
        Wiersz{"ZalSP", "DochodyStosunekPracy", "PIT36PIT37_ZalSP", {"SP.ZaliczkaSP"}},
        Wiersz{"KrajPrzychDzialOsob", "DochodyDzialOsob", "PIT36PIT37_ppKrajPrzychDzialOsob",
               {"DzialOs.PrzychodDzialOsKraj"}},
        Wiersz{"KosztyArt13Pkt7", "DochodyDzialOsob", "PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7KwKraj",
               {"DzialOs.KosztyDzialOsKraj"}, "DzialOs.RodzajDzialWykOs.Art13Pkt7"},
        Wiersz{"KosztyArt13Pkt9", "DochodyDzialOsob", "PIT36PIT37_ppKosztyDzialOsob_Art13Pkt9KwKraj",
               {"DzialOs.KosztyDzialOsKraj"}, "DzialOs.RodzajDzialWykOs.Art13Pkt9"},
        Wiersz{"KosztyArt13Pkt5", "DochodyDzialOsob", "PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5KwKraj",
               {"CzynSpol.KosztyCzynnSpolKraj"}, "CzynSpol.RodzajCzynnSpol.Art13Pkt5"},
        Wiersz{"ZalDzialOsob", "DochodyDzialOsob", "PIT36PIT37_ZalDzialOsob",
               {"DzialOs.ZaliczkaPobranaPrzezPlatnika", "CzynSpol.ZaliczkaPobranaPrzezPlatnika"}},
        Wiersz{"KrajPrzychPrawa", "DochodyPrawa", "PIT36PIT37_ppKrajPrzychPrawa", {"PrAutor.PrzychodPrAutorKraj"}},
        Wiersz{"ZalPrawa", "DochodyPrawa", "PIT36PIT37_ZalPrawa", {"PrAutor.ZaliczkaPrAutor"}},
        Wiersz{"KrajPrzychInneZrodla", "DochodyInneZrodla", "PIT36PIT37_ppKrajPrzychInneZrodla",
               {"NalSpoldzielnia.Przychod", "NalAreszt.Przychod", "SwZFunduszow.Przychod", "UmowaAktywiz.Przychod",
                "InneZrodla.PrzychodInneZrodlaKraj"}},
        Wiersz{"KrajKosztyInneZrodla", "DochodyInneZrodla", "PIT36PIT37_ppKrajKosztyInneZrodla",
               {"UmowaAktywiz.KosztyUzyskaniaPrzychodu"}},
        Wiersz{"ZalInneZrodla", "DochodyInneZrodla", "PIT36PIT37_ZalInneZrodla",
               {"NalSpoldzielnia.ZaliczkaPobranaPrzezPlatnika", "NalAreszt.ZaliczkaPobranaPrzezPlatnika",
                "SwZFunduszow.ZaliczkaPobranaPrzezPlatnika", "UmowaAktywiz.ZaliczkaPobranaPrzezPlatnika",
                "InneZrodla.ZaliczkaPobranaPrzezPlatnika"}}),
    [](const ::testing::TestParamInfo<Wiersz>& i) { return std::string(i.param.nazwa); });

TEST(Kolektory, TheUsersComponentStaysBesideTheCollectedOne) {
  IncomeFixture f;
  TPIT11* a = NowyPIT11(f);
  TPIT11* b = NowyPIT11(f);
  a->SPKraj->PrzychodSP->SetValue(Zl(30000));
  b->SPKraj->PrzychodSP->SetValue(Zl(12000, 50));
  f.Przelicz();
  TPIT36PIT37_ppPrzychSPKraj* pole = f.SP(1)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj;
  // Added after a pass has already collected 30000 + 12000,50 = 42000,50. The next pass has to
  // leave this component alone and bring the box to 43000,50. The collected component is expected
  // after it, since each pass builds it anew and puts it behind the user's.
  pole->Sumator()->Add(QStringLiteral("1000,00"), QStringLiteral("moje"), false, 0);
  f.Przelicz();
  EXPECT_EQ(SkladnikiPola(pole),
            (Skladniki{{QStringLiteral("moje"), Zl(1000)}, {QStringLiteral("Dane z PIT-11"), Zl(42000, 50)}}));
  EXPECT_EQ(Wartosc(pole), Zl(43000, 50));
  // A changed PIT-11 replaces the collected component; the user's stays.
  b->SPKraj->PrzychodSP->SetEmpty(true);
  f.Przelicz();
  EXPECT_EQ(SkladnikiPola(pole), (Skladniki{{QStringLiteral("moje"), Zl(1000)}, {QStringLiteral("Dane z PIT-11"), Zl(30000)}}));
  EXPECT_EQ(Wartosc(pole), Zl(31000));
}

TEST(Kolektory, AValueTypedBeforeTheFirstComponentSurvivesAsTheUsersComponent) {
  IncomeFixture f;
  TPIT36PIT37_ppKosztySPKwKraj* pole = f.SP(1)->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj;
  // The value is typed straight into a box that has no components yet. The pass without a PIT-11
  // must not clear it, which the first check shows.
  pole->SetValue(Zl(200));
  f.Przelicz();
  EXPECT_EQ(Wartosc(pole), Zl(200));
  NowyPIT11(f)->SPKraj->KosztUstawaSP->SetValue(Zl(1335));
  f.Przelicz();
  // Once there is something to collect, the typed 200 turns into a component with an empty
  // description and stands first. The box then shows 200 + 1335 = 1535; without that step the
  // collected sum would overwrite what the user typed.
  EXPECT_EQ(SkladnikiPola(pole), (Skladniki{{QString(), Zl(200)}, {QStringLiteral("Dane z PIT-11"), Zl(1335)}}));
  EXPECT_EQ(Wartosc(pole), Zl(1535));
}

TEST(Kolektory, AnExtendedScopePIT11AloneGivesNothingUntilADomesticOneExists) {
  IncomeFixture f;
  TPIT11* rozszerzony = NowyPIT11(f);
  rozszerzony->Zakres->Rozszerzony->SetValue(true);
  f.Przelicz();
  rozszerzony->SP->ZaliczkaSP->SetValue(Zl(500));
  f.Przelicz();
  TPIT36PIT37_ZalSP* zal = f.SP(1)->PIT36PIT37_ZalSP;
  EXPECT_TRUE(SkladnikiPola(zal).empty());
  // The second form keeps its default scope and opens the collection for the person as a whole.
  // The result is 500 + 300 = 800, so the extended form's advance is counted too: the condition
  // decides whether to collect at all, not which forms are summed.
  NowyPIT11(f)->SP->ZaliczkaSP->SetValue(Zl(300));
  f.Przelicz();
  EXPECT_EQ(SkladnikiPola(zal), (Skladniki{{QStringLiteral("Dane z PIT-11"), Zl(800)}}));
}

struct Kolumna {
  const char* nazwa;
  TEnumRodzajRozliczenia rodzaj;
  // Tells whether column 2 is expected to collect the spouse's PIT-11 under this kind of
  // settlement.
  bool zbiera;
};

class KolektoryKolumnyMalzonka : public ::testing::TestWithParam<Kolumna> {};

// The spouse's column collects the spouse's forms only in a joint settlement.
TEST_P(KolektoryKolumnyMalzonka, TheSpousesColumnCollectsOnlyJointly) {
  IncomeFixture f(GetParam().rodzaj);
  TPIT11* pit = NowyPIT11(f, kdMal);
  ASSERT_NE(pit, nullptr);
  pit->SPKraj->PrzychodSP->SetValue(Zl(7000));
  f.Przelicz();
  TPIT36PIT37_ppPrzychSPKraj* pole = f.SP(2)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj;
  const Skladniki oczekiwane =
      GetParam().zbiera ? Skladniki{{QStringLiteral("Dane z PIT-11"), Zl(7000)}} : Skladniki{};
  EXPECT_EQ(SkladnikiPola(pole), oczekiwane);
  // Checked in both kinds of settlement: the spouse's revenue must not end up in the taxpayer's
  // column, not even when the spouse's own column collects nothing.
  EXPECT_TRUE(SkladnikiPola(f.SP(1)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj).empty());
}

INSTANTIATE_TEST_SUITE_P(Rozliczenia, KolektoryKolumnyMalzonka,
                         ::testing::Values(Kolumna{"Razem", rroMalzonkowRazem, true},
                                           Kolumna{"Osobno", rroMalzonkowOsobno, false}),
                         [](const ::testing::TestParamInfo<Kolumna>& i) { return std::string(i.param.nazwa); });

// One form class serves as both PIT-40A and PIT-11A, and the user strikes out the one that does
// not apply. A PIT-40A is therefore made by setting SkresleniePIT11A, and the other way round. The
// cast to TPFLogiczne gives the two branches of the conditional a common type.
TPIT40A11A* NowyPIT40A11A(IncomeFixture& f, TKogoDane kto, bool jakoPIT40A) {
  auto* form = static_cast<TPIT40A11A*>(f.set->AddForm(FormularzClass<TPIT40A11A>(), kto));
  (jakoPIT40A ? static_cast<TPFLogiczne*>(form->SkresleniePIT11A) : form->SkresleniePIT40A)->SetValue(true);
  return form;
}

TEST(Kolektory, PensionRevenueFromPIT40AAndPIT11A) {
  IncomeFixture f;
  NowyPIT40A11A(f, kdPod, true)->PrzychodEmerytKraj->SetValue(Zl(24000));
  NowyPIT40A11A(f, kdPod, false)->PrzychodEmerytKraj->SetValue(Zl(6000));
  f.Przelicz();
  TPIT36PIT37_PrzychEmer* pole = f.skala->DochodyEmerytura->GetDochody(1)->PIT36PIT37_PrzychEmer;
  // The two variants of the form give separate components, unlike two PIT-11 forms, whose amounts
  // are merged into one.
  EXPECT_EQ(SkladnikiPola(pole), (Skladniki{{QStringLiteral("Dane z PIT-40A"), Zl(24000)},
                                            {QStringLiteral("Dane z PIT-11A"), Zl(6000)}}));
  // The collected revenue must also reach the income calculated from it: 24000 + 6000 = 30000,
  // with no costs entered here.
  EXPECT_EQ(Wartosc(f.skala->DochodyEmerytura->GetDochody(1)->PIT36PIT37_DochodEmer), Zl(30000));
}

TEST(Kolektory, AdditionsToTheTaxNameThePersonInAJointSettlement) {
  IncomeFixture f(rroMalzonkowRazem);
  NowyPIT40A11A(f, kdPod, true)->ZwrotSkladkaZdrowotna->SetValue(Zl(120));
  NowyPIT40A11A(f, kdMal, true)->ZwrotSkladkaZdrowotna->SetValue(Zl(80));
  NowyPIT40A11A(f, kdMal, false)->ZwrotSkladkaZdrowotna->SetValue(Zl(40));
  f.Przelicz();
  // This box belongs to the tax calculation and is shared by both spouses, so the description has
  // to say whose form an amount comes from. The components come person by person, with PIT-40A
  // before PIT-11A for the spouse.
  TPIT36PIT37_DoliczeniaDoPodatku* pole = f.skala->ObliczeniePodatku->PIT36PIT37_DoliczeniaDoPodatku;
  EXPECT_EQ(SkladnikiPola(pole), (Skladniki{{QStringLiteral("Dane z PIT-40A podatnika"), Zl(120)},
                                            {QString::fromUtf8("Dane z PIT-40A małżonka"), Zl(80)},
                                            {QString::fromUtf8("Dane z PIT-11A małżonka"), Zl(40)}}));
}

TEST(Kolektory, OtherSourcesTakeThePIT8CAdvanceWheneverThePersonHasAPIT8C) {
  IncomeFixture f;
  NowyPIT11(f)->InneZrodla->ZaliczkaPobranaPrzezPlatnika->SetValue(Zl(10));
  auto* pit8c = static_cast<TPIT8C*>(f.set->AddForm(FormularzClass<TPIT8C>(), kdPod));
  pit8c->PIT8C_Stypendium->PIT8C_StypendiumZalPobranaPrzezPlatnika->SetValue(Zl(90));
  f.Przelicz();
  TPoleFormularza* pole = PoleZeznania(f, "DochodyInneZrodla", 1, "PIT36PIT37_ZalInneZrodla");
  // The advances of the two kinds of form stay separate components, PIT-11 first, even though both
  // go into the same box.
  EXPECT_EQ(SkladnikiPola(pole),
            (Skladniki{{QStringLiteral("Dane z PIT-11"), Zl(10)}, {QStringLiteral("Dane z PIT-8C"), Zl(90)}}));
}

}  // namespace

// --- the employment-cost choices preselected from PIT-11 ------------------------------------

namespace {

struct Preselekcja {
  const char* nazwa;
  const char* ilosc;    // the PIT-11's count (SPKraj.IloscStosPracaSP)
  const char* dodatek;  // its allowance choice, or nullptr
  // The expected option numbers in the return; nullopt means that nothing may be selected there,
  // which is not the same as option 0.
  std::optional<int> iloscZeznania, dojazdZeznania, dodatekZeznania;
};

class KolektoryWyborySP : public ::testing::TestWithParam<Preselekcja> {};

TEST_P(KolektoryWyborySP, TheChoicesFollowThePIT11WithEmploymentData) {
  const Preselekcja& c = GetParam();
  IncomeFixture f;
  TPIT11* pit = NowyPIT11(f);
  // The revenue makes this a PIT-11 with employment data; the count and the allowance are then set
  // on the same form.
  pit->SPKraj->PrzychodSP->SetValue(Zl(40000));
  dynamic_cast<TEnumItem*>(pit->SPKraj->IloscStosPracaSP->FindMember(QLatin1String(c.ilosc)))->SetValue(true);
  // Without an allowance choice the return's own allowance must stay unselected, as the first two
  // cases expect.
  if (c.dodatek) {
    dynamic_cast<TEnumItem*>(pit->SPKraj->KosztDodatekRozlakaSP->FindMember(QLatin1String(c.dodatek)))->SetValue(true);
  }
  f.Przelicz();
  const TWyboryKosztowSP w = f.SP(1)->WyboryKosztowSP();
  EXPECT_EQ(dochody::Wybor(w.Ilosc), c.iloscZeznania);
  // Commuting depends on two answers of the PIT-11. JedenZDojazdem with BezDodatku gives 1, but
  // with ZDodatkiem it gives 0: a paid allowance turns the commuting choice off although the
  // PIT-11 reports commuting.
  EXPECT_EQ(dochody::Wybor(w.Dojazd), c.dojazdZeznania);
  EXPECT_EQ(dochody::Wybor(w.Dodatek), c.dodatekZeznania);
}

// Options: count 0 one, 1 several; commuting 0 without, 1 with; allowance
// 0 not paid, 1 paid.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, KolektoryWyborySP,
    ::testing::Values(Preselekcja{"Jeden", "Jeden", nullptr, 0, 0, std::nullopt},
                      Preselekcja{"WieluZDojazdem", "WiecejNizJedenZDojazdem", nullptr, 1, 1, std::nullopt},
                      Preselekcja{"DojazdZDodatkiem", "JedenZDojazdem", "ZDodatkiem", 0, 0, 1},
                      Preselekcja{"DojazdBezDodatku", "JedenZDojazdem", "BezDodatku", 0, 1, 0}),
    [](const ::testing::TestParamInfo<Preselekcja>& i) { return std::string(i.param.nazwa); });

TEST(KolektoryWyborySP, TheUsersOneAgainstAPIT11SayingSeveralStaysWithTheConflictMessage) {
  IncomeFixture f;
  TPIT11* pit = NowyPIT11(f);
  pit->SPKraj->PrzychodSP->SetValue(Zl(40000));
  pit->SPKraj->IloscStosPracaSP->WiecejNizJeden->SetValue(true);
  f.Przelicz();
  TPIT36PIT37_ppKosztySPIloscSP* ilosc = f.SP(1)->WyboryKosztowSP().Ilosc;
  // Confirms that the first pass took "several" over from the PIT-11. Otherwise the choice made
  // next would contradict nothing, and the message could not be tested.
  ASSERT_TRUE(ilosc->ZWieluSP->GetValue());
  ilosc->ZJednegoSP->SetValue(true);
  f.Przelicz();
  // The second pass runs with the PIT-11 still saying "several". The user's "one" must survive it,
  // and the disagreement is reported as a message on the choice instead of being corrected.
  EXPECT_TRUE(ilosc->ZJednegoSP->GetValue());
  EXPECT_EQ(Komunikaty(ilosc, errHigh),
            QStringList{QString::fromUtf8("Wskazano, że koszty w ramach stosunku pracy uzyskano z tytułu \"jednego\" "
                                          "stosunku pracy, a przynajmniej na jednym PIT-11 z wykazaną kwotą przychodu "
                                          "lub/i kosztów z tego źródła określono \"wiele\".")});
}

}  // namespace

}  // namespace Income_Kolektory_test
