// The collectors of the payers' costs by kind: the 50% rows (percentage,
// actual in the lower or the ordinary rows), the art. 13 points 2, 4, 6 and
// 8 one at a time, the art. 13 counts preselected from PIT-11 and checked
// against it, and the advance checks.

#include "forms/pit36/tests/Income_Fixture.h"

#include "engine/FieldVariant.h"
#include "engine/TSumator.h"
#include "forms/pit11/TPIT11.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Income_KolektoryKoszty_test {

using namespace income_test;

namespace {

// Every form made here belongs to kdPod, so it can feed only column 1, the column Pole reads. The
// downcast is unchecked: it holds because AddForm is given the class of the same type, and the two
// must change together.
TPIT11* NowyPIT11(IncomeFixture& f) { return static_cast<TPIT11*>(f.set->AddForm(FormularzClass<TPIT11>(), kdPod)); }

// The path is resolved by member names from the form down, so a renamed member shows up when the
// test runs and not when it is built. ASSERT_NE in a void helper leaves only this helper: the
// calling test goes on and may report further mismatches, so the first failure, which prints the
// path, is the one to read.
void Zaznacz(TFormNode* form, const std::string& sciezka) {
  auto* opcja = dynamic_cast<TEnumItem*>(form->FindMember(QString::fromStdString(sciezka)));
  ASSERT_NE(opcja, nullptr) << sciezka;
  opcja->SetValue(true);
}
// The cast to TPFKwotowe also rejects a path that exists but leads to something other than an
// amount box; it then fails in the same way as a missing member. The amount is set as a plain
// value, and nothing is recalculated until the test calls Przelicz.
void Wpisz(TFormNode* form, const char* sciezka, Currency kwota) {
  auto* pole = dynamic_cast<TPFKwotowe*>(form->FindMember(QLatin1String(sciezka)));
  ASSERT_NE(pole, nullptr) << sciezka;
  pole->SetValue(kwota);
}

// Looks the box up in three steps: the pair by its member name in the return, column 1 of that
// pair, then the box by name inside the column. A box of another type gives null, which a caller
// has to check before using the sumator.
TPoleFormularza* Pole(IncomeFixture& f, const char* para, const char* nazwa) {
  return dynamic_cast<TPoleFormularza*>(
      PITSkala::ZnajdzPole(PITSkala::KolumnaPary(f.skala->FindMember(QLatin1String(para)), 1), QLatin1String(nazwa)));
}

// The collected components as description and amount.
std::vector<std::pair<QString, Currency>> Skladniki(TPoleFormularza* pole) {
  std::vector<std::pair<QString, Currency>> w;
  for (int i = 0; i < pole->Sumator()->Count(); ++i) {
    const TSumatorItem* it = pole->Sumator()->GetItem(i);
    Currency c;
    // A component keeps its amount as text, so it is read back into a Currency here. The
    // comparison with Zl amounts then does not depend on how the text is written.
    ReadAmountText(it->Value(), c);
    w.emplace_back(it->Description(), c);
  }
  return w;
}

// --- the 50% rows ---------------------------------------------------------------------------

struct Koszty50 {
  // Becomes the last part of the test's name, so it must be unique within the suite and consist of
  // letters, digits and underscores, as googletest requires.
  const char* nazwa;
  const char* rodzaj;               // of both sections on both PIT-11 forms
  const char* wiersz;               // the row for actual costs, or nullptr
  // Keyed by std::string and not by const char*, because the lookup must compare the text of the
  // names and not their addresses.
  std::map<std::string, int> pola;  // collector -> the expected component (zł); others collect nothing
};

class KolektoryKoszty50 : public ::testing::TestWithParam<Koszty50> {};

// The full set that every case walks through, four boxes for each of the two sections. A case
// names just the boxes it expects to be filled, and the remaining ones are checked to be empty, so
// an amount landing in both the 50% and the ordinary row is caught. A new collector has to be
// added here to be covered.
const std::vector<std::pair<const char*, const char*>> kKolektory{
    {"DochodyStosunekPracy", "PIT36PIT37_ppPrzychSPKraj"},
    {"DochodyStosunekPracy", "PIT36PIT37_ppPrzychSP50ProcKosztyKraj"},
    {"DochodyStosunekPracy", "PIT36PIT37_ppKosztySP50ProcKraj"},
    {"DochodyStosunekPracy", "PIT36PIT37_ppKosztySPAutorskieKraj"},
    {"DochodyPrawa", "PIT36PIT37_ppKrajPrzychPrawa"},
    {"DochodyPrawa", "PIT36PIT37_ppKrajPrzychPrawa50ProcKoszty"},
    {"DochodyPrawa", "PIT36PIT37_ppKrajKosztyPrawa50Proc"},
    {"DochodyPrawa", "PIT36PIT37_ppKrajKosztyPrawa"}};

// Two PIT-11 forms with revenue of both 50% sections and the costs of the
// kind: the revenue and costs land in the 50% rows or the ordinary rows.
TEST_P(KolektoryKoszty50, TheRowsFollowTheKindAndTheRowChoice) {
  const Koszty50& c = GetParam();
  IncomeFixture f;
  const bool procentowe = std::string(c.rodzaj) == "Procentowe";
  // The second form carries twice the amounts of the first, so each expected value is three times
  // the base: 1000 + 2000 = 3000 and 400 + 800 = 1200 for employment, 3000 + 6000 = 9000 and 1200
  // + 2400 = 3600 for the rights. A collector that read just one form would give a different
  // number.
  for (int i = 1; i <= 2; ++i) {
    TPIT11* pit = NowyPIT11(f);
    Zaznacz(pit, std::string("SP.RodzajStosKosztSP.") + c.rodzaj);
    Zaznacz(pit, std::string("PrAutor.RodzajStosKosztPrAutor.") + c.rodzaj);
    // The choice between the lower and the ordinary rows is made only for actual costs. The
    // percentage case leaves it untouched and still expects the 50% rows.
    if (c.wiersz) {
      Zaznacz(pit, std::string("SP.WierszPrzychodKosztyZKosztamiFaktSP.") + c.wiersz);
      Zaznacz(pit, std::string("PrAutor.WierszPrzychodKosztyZKosztamiFaktPrAutor.") + c.wiersz);
    }
    Wpisz(pit, "SPKraj.Przychod50ProcKosztySPKraj", Zl(1000 * i));
    // Percentage and actual costs have separate boxes on the PIT-11, so the amount must go into
    // the box that matches the chosen kind.
    Wpisz(pit, procentowe ? "SPKraj.Koszty50ProcSPKraj" : "SPKraj.KosztyFaktSPKraj", Zl(400 * i));
    Wpisz(pit, "PrAutor.PrzychodZKoszt50ProcPrAutorKraj", Zl(3000 * i));
    Wpisz(pit, procentowe ? "PrAutor.Koszty50ProcPrAutorKraj" : "PrAutor.KosztyFaktPrAutorKraj", Zl(1200 * i));
  }
  f.Przelicz();
  for (const auto& [para, nazwa] : kKolektory) {
    TPoleFormularza* pole = Pole(f, para, nazwa);
    ASSERT_NE(pole, nullptr) << nazwa;
    std::vector<std::pair<QString, Currency>> oczekiwane;
    if (auto it = c.pola.find(nazwa); it != c.pola.end()) {
      oczekiwane.emplace_back(QStringLiteral("Dane z PIT-11"), Zl(it->second));
    }
    // Comparing whole lists checks the description and the number of components too: two
    // components of 1000 and 2000 would fail although their sum is right.
    EXPECT_EQ(Skladniki(pole), oczekiwane) << nazwa;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, KolektoryKoszty50,
    ::testing::Values(Koszty50{"Procentowe",
                               "Procentowe",
                               nullptr,
                               {{"PIT36PIT37_ppPrzychSP50ProcKosztyKraj", 3000},
                                {"PIT36PIT37_ppKosztySP50ProcKraj", 1200},
                                {"PIT36PIT37_ppKrajPrzychPrawa50ProcKoszty", 9000},
                                {"PIT36PIT37_ppKrajKosztyPrawa50Proc", 3600}}},
                      Koszty50{"FaktyczneDolne",
                               "Faktyczne",
                               "DolnePoz",
                               {{"PIT36PIT37_ppPrzychSP50ProcKosztyKraj", 3000},
                                {"PIT36PIT37_ppKosztySP50ProcKraj", 1200},
                                {"PIT36PIT37_ppKrajPrzychPrawa50ProcKoszty", 9000},
                                {"PIT36PIT37_ppKrajKosztyPrawa50Proc", 3600}}},
                      Koszty50{"FaktyczneGorne",
                               "Faktyczne",
                               "GornePoz",
                               {{"PIT36PIT37_ppPrzychSPKraj", 3000},
                                {"PIT36PIT37_ppKosztySPAutorskieKraj", 1200},
                                {"PIT36PIT37_ppKrajPrzychPrawa", 9000},
                                {"PIT36PIT37_ppKrajKosztyPrawa", 3600}}}),
    [](const ::testing::TestParamInfo<Koszty50>& i) { return std::string(i.param.nazwa); });

// --- art. 13 points 2, 4, 6 and 8 -----------------------------------------------------------------

struct Punkt {
  const char* sekcja;  // "DzialOs" or "CzynSpol"
  const char* punkt;
  const char* rodzaj;
  int koszty;
};
struct Punkty {
  const char* nazwa;
  std::vector<Punkt> pit11;
  // An empty list means that the box must collect nothing, which is how the case with mixed kinds
  // is expressed.
  std::vector<int> skladniki;  // zł, in the order of the points
};

class KolektoryArt13Pkt2i4i6i8 : public ::testing::TestWithParam<Punkty> {};

TEST_P(KolektoryArt13Pkt2i4i6i8, OneComponentPerPointOfOneKind) {
  IncomeFixture f;
  for (const Punkt& p : GetParam().pit11) {
    TPIT11* pit = NowyPIT11(f);
    const std::string s = p.sekcja;
    const bool dzialOs = s == "DzialOs";
    // The section name doubles as the path prefix, while the members below it differ between the
    // two sections, hence the choice by dzialOs here and in the paths that follow.
    Zaznacz(pit, s + (dzialOs ? ".RodzajDzialWykOs." : ".RodzajCzynnSpol.") + p.punkt);
    // The set keeps the kinds of one point equal; a locked choice (as a
    // loaded file may hold) keeps its own.
    auto* rodzaj = dynamic_cast<TPoleFormularza*>(
        pit->FindMember(QString::fromStdString(s + (dzialOs ? ".RodzajStosKosztDzialOsKraj" : ".RodzajStosKosztCzynnSpolKraj"))));
    // The lock has to come before the kind is chosen and before the next form is added.
    // Pkt2ObaRodzaje needs two forms that keep different kinds for the same point; if they were
    // made equal, the case would no longer test the mix.
    rodzaj->SetCalcLockByUser(true);
    Zaznacz(pit, s + (dzialOs ? ".RodzajStosKosztDzialOsKraj." : ".RodzajStosKosztCzynnSpolKraj.") + p.rodzaj);
    const bool proc = std::string(p.rodzaj) == "Procentowe";
    // One of four boxes, by section and by kind of costs. The string must be a named variable
    // because Wpisz receives a pointer into it.
    const std::string pole = dzialOs ? (proc ? "DzialOs.KosztyDzialOsKraj" : "DzialOs.KosztyFaktyczneDzialOsKraj")
                                     : (proc ? "CzynSpol.KosztyCzynnSpolKraj" : "CzynSpol.KosztyFaktyczneCzynnSpolKraj");
    Wpisz(pit, pole.c_str(), Zl(p.koszty));
  }
  f.Przelicz();
  std::vector<std::pair<QString, Currency>> oczekiwane;
  for (int k : GetParam().skladniki) oczekiwane.emplace_back(QStringLiteral("Dane z PIT-11"), Zl(k));
  // The four points share this one box, and the components come in the order of the points, not of
  // the forms: KazdyPunktOsobno adds point 8 (70) before point 2 (100) and expects 100, 70. Within
  // a point the sections are summed, as in Pkt6ZCzynnosciSpolecznych, where 150 + 250 = 400.
  EXPECT_EQ(Skladniki(Pole(f, "DochodyDzialOsob", "PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj")), oczekiwane);
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, KolektoryArt13Pkt2i4i6i8,
    ::testing::Values(
        Punkty{"Pkt2Procentowe", {{"DzialOs", "Art13Pkt2", "Procentowe", 100}, {"DzialOs", "Art13Pkt2", "Procentowe", 200}}, {300}},
        // Costs of both kinds for one point give no component.
        Punkty{"Pkt2ObaRodzaje", {{"DzialOs", "Art13Pkt2", "Procentowe", 100}, {"DzialOs", "Art13Pkt2", "Faktyczne", 200}}, {}},
        Punkty{"Pkt6ZCzynnosciSpolecznych",
               {{"DzialOs", "Art13Pkt6", "Faktyczne", 150}, {"CzynSpol", "Art13Pkt6", "Faktyczne", 250}},
               {400}},
        Punkty{"KazdyPunktOsobno",
               {{"DzialOs", "Art13Pkt8", "Faktyczne", 70}, {"DzialOs", "Art13Pkt2", "Procentowe", 100}},
               {100, 70}}),
    [](const ::testing::TestParamInfo<Punkty>& i) { return std::string(i.param.nazwa); });

// --- art. 13 counts -----------------------------------------------------------------------------------

TEST(KolektoryIlosciArt13, TheCountFollowsThePIT11AndTheUsersOneStaysWithTheConflictMessage) {
  IncomeFixture f;
  TPIT11* pit = NowyPIT11(f);
  pit->DzialOs->RodzajDzialWykOs->Art13Pkt7->SetValue(true);
  pit->DzialOs->PrzychodDzialOsKraj->SetValue(Zl(5000));
  pit->DzialOs->IloscStosPrawDzialOsKraj->Kilka->SetValue(true);
  f.Przelicz();
  auto* ilosc = dynamic_cast<TDochodyIloscPodm*>(Pole(f, "DochodyDzialOsob", "PIT36PIT37_ppKosztyDzialOsob_Art13Pkt7IloscPodm"));
  ASSERT_NE(ilosc, nullptr);
  // The preselection has to be in place first. Only then does the choice below contradict the
  // PIT-11, and the second pass can show that a user's choice is kept and reported instead of
  // being set back.
  ASSERT_TRUE(ilosc->ZKilkuStosunkowPrawnych->GetValue());
  ilosc->ZJednegoStosunkuPrawnego->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(ilosc->ZJednegoStosunkuPrawnego->GetValue());
  EXPECT_EQ(Komunikaty(ilosc, errHigh),
            QStringList{QString::fromUtf8("Wskazano, że koszty w ramach źródła z art. 13 pkt 7 ustawy uzyskano z tytułu "
                                          "\"jednego\" stosunku prawnego, a przynajmniej na jednym PIT-11 z wykazaną "
                                          "kwotą przychodu lub/i kosztów z tego źródła określono \"kilka\".")});
}

TEST(KolektoryIlosciArt13, ThePoint5CountIsPreselectedFromTheSocialActivity) {
  IncomeFixture f;
  TPIT11* pit = NowyPIT11(f);
  pit->CzynSpol->RodzajCzynnSpol->Art13Pkt5->SetValue(true);
  // Only costs are entered, no revenue, so the costs alone must be enough for the form's count to
  // be taken over. The count is then read from the return's DochodyDzialOsob pair although it was
  // set in the CzynSpol section.
  pit->CzynSpol->KosztyCzynnSpolKraj->SetValue(Zl(100));
  pit->CzynSpol->IloscStosPrawCzynnSpolKraj->Jeden->SetValue(true);
  f.Przelicz();
  auto* ilosc = dynamic_cast<TDochodyIloscPodm*>(Pole(f, "DochodyDzialOsob", "PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5IloscPodm"));
  ASSERT_NE(ilosc, nullptr);
  EXPECT_TRUE(ilosc->ZJednegoStosunkuPrawnego->GetValue());
}

// --- advances -------------------------------------------------------------------------------------------

TEST(KolektoryZaliczki, RevenueWithoutTheAdvanceAsksForItWithTheFullCheck) {
  IncomeFixture f;
  // The full check is switched on before the pass, since the messages read below come from that
  // pass. The advance is left empty on purpose: an empty box and an entered 0 are different
  // answers, and the message asks for the 0.
  f.set->SetCheckAllErrors(true);
  NowyPIT11(f)->DzialOs->PrzychodDzialOsKraj->SetValue(Zl(5000));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(Pole(f, "DochodyDzialOsob", "PIT36PIT37_ZalDzialOsob"), errLow),
            QStringList{QString::fromUtf8(
                "Podano przychód, a nie podano kwoty należnej zaliczki. Jeśli należnej zaliczki nie było, wpisz 0.")});
}

}  // namespace

}  // namespace Income_KolektoryKoszty_test
