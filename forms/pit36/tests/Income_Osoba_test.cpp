// The person node over real payers' forms: the cost-kind predicates and the
// person-level checks, the totals and limits that several payers' forms make
// together, and the splits of PIT-40A/11A deductions and PIT-11 social
// contributions between the tax-scale return and PIT-28 (a stand-in).

#include "forms/pit36/tests/Income_Fixture.h"
#include "forms/pit36/tests/OsobaTestForms.h"

#include "engine/TSumator.h"
#include "forms/pit11/TPIT11.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit40a11a/TPIT40A11A.h"
#include "forms/pit8c/TPIT8C.h"
#include "forms/pitr/TPITR.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_Podatnicy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace Income_Osoba_test {

using namespace income_test;
using ::testing::HasSubstr;

namespace {

// The person nodes hang under the set's Podatnicy and are picked by kind, so a test reaches the
// taxpayer by default and the spouse with kdMal.
TCalcPodatnik* Osoba(IncomeFixture& f, TKogoDane k = kdPod) { return f.set->Podatnicy->GetPodatnik(k); }

// Each call adds a further PIT-11 to the set, so two calls stand for two payers of the same
// person. The cast is unchecked and relies on AddForm building the class named in its first
// argument.
TPIT11* NowyPIT11(IncomeFixture& f, TKogoDane kto = kdPod) {
  return static_cast<TPIT11*>(f.set->AddForm(FormularzClass<TPIT11>(), kto));
}

// Ticks one option of a choice, found by a dotted path that starts at the form. A path that leads
// nowhere and a path that leads to a node of another type both give null here, and the assertion
// prints the path. ASSERT_NE returns from this helper alone: the test is marked failed, but its
// caller goes on with the next step.
void Zaznacz(TFormNode* form, const char* sciezka) {
  auto* opcja = dynamic_cast<TEnumItem*>(form->FindMember(QLatin1String(sciezka)));
  ASSERT_NE(opcja, nullptr) << sciezka;
  opcja->SetValue(true);
}
// The counterpart of Zaznacz for amounts: it accepts amount boxes only, so a path to a choice
// option fails the assertion instead of being written to.
void Wpisz(TFormNode* form, const char* sciezka, Currency kwota) {
  auto* pole = dynamic_cast<TPFKwotowe*>(form->FindMember(QLatin1String(sciezka)));
  ASSERT_NE(pole, nullptr) << sciezka;
  pole->SetValue(kwota);
}

// A PIT-11 with one cost section: author's rights (pPrAutor) or employment
// within them, of the kind, with the row for actual costs.
TPIT11* PIT11ZKosztami(IncomeFixture& f, bool pPrAutor, const char* rodzaj, const char* wiersz = nullptr,
                       Currency koszty = Zl(1000)) {
  TPIT11* pit = NowyPIT11(f);
  // The kind decides which cost box gets the amount below: "Procentowe" fills the 50% box, other
  // kinds the box for actual costs. The comparison goes through QLatin1String because == on two
  // char pointers would compare addresses, not text.
  const bool procentowe = QLatin1String(rodzaj) == QLatin1String("Procentowe");
  if (pPrAutor) {
    // The joined path is a temporary string. It lives until the end of the whole statement, so the
    // pointer from c_str() stays valid during the call to Zaznacz.
    Zaznacz(pit, (std::string("PrAutor.RodzajStosKosztPrAutor.") + rodzaj).c_str());
    // Without wiersz the row choice keeps the state the new form gave it; the 50% cases call the
    // helper that way.
    if (wiersz) Zaznacz(pit, (std::string("PrAutor.WierszPrzychodKosztyZKosztamiFaktPrAutor.") + wiersz).c_str());
    Wpisz(pit, procentowe ? "PrAutor.Koszty50ProcPrAutorKraj" : "PrAutor.KosztyFaktPrAutorKraj", koszty);
  } else {
    // For employment the choices sit under SP while the amounts sit under SPKraj, so the two path
    // prefixes differ. In the author's-rights branch both are under PrAutor.
    Zaznacz(pit, (std::string("SP.RodzajStosKosztSP.") + rodzaj).c_str());
    if (wiersz) Zaznacz(pit, (std::string("SP.WierszPrzychodKosztyZKosztamiFaktSP.") + wiersz).c_str());
    Wpisz(pit, procentowe ? "SPKraj.Koszty50ProcSPKraj" : "SPKraj.KosztyFaktSPKraj", koszty);
  }
  // The form is returned so that a test can change it after a first calculation, as the test of
  // the emptied shares does.
  return pit;
}

// --- the cost-kind predicates ------------------------------------------------------------------

struct Predykaty {
  const char* nazwa;
  // Adds the forms of the case to a fresh fixture. It runs before the calculation, so it must not
  // read results.
  std::function<void(IncomeFixture&)> formy;
  // F_2E8EBB10, F_530A1B11, F_61675A6B, F_F11877FC, F_B007243C, F_9B58AFE3, F_A1113B92
  std::vector<bool> oczekiwane;
};

// The table gives one row per arrangement of forms. A row states the answers of the seven
// predicates together, so a change that mends one predicate and breaks another still shows.
class OsobaPredykaty : public ::testing::TestWithParam<Predykaty> {};

// The cost choices of the person's PIT-11 forms are kept equal by
// synchronisation; the tables switch it off to give forms different choices.
TEST_P(OsobaPredykaty, OverTheSectionsCarryingData) {
  IncomeFixture f;
  // This has to come before the forms are added and filled. With synchronisation on, the second
  // form's choice would be carried to the first, and the rows with differing kinds or rows could
  // not be set up.
  f.set->SetSynchronizationEnabled(false);
  GetParam().formy(f);
  f.Przelicz();
  TCalcPodatnik* o = Osoba(f);
  // The order of the calls is the order of the expected values in the table. The predicates are
  // told apart by position alone, so a new one has to be added here and in every row of the table.
  const std::vector<bool> wynik{o->F_2E8EBB10(), o->F_530A1B11(), o->F_61675A6B(), o->F_F11877FC(),
                                o->F_B007243C(), o->F_9B58AFE3(), o->F_A1113B92()};
  EXPECT_EQ(wynik, GetParam().oczekiwane);
}

// The rows read best in pairs. Lower and upper rows of actual costs swap the third answer with the
// fourth and the fifth with the sixth, while the second stays true for both. The third and fourth
// follow the author's-rights sections, the fifth and sixth the employment ones.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, OsobaPredykaty,
    ::testing::Values(
        Predykaty{"BezPIT11", [](IncomeFixture&) {}, {false, false, false, false, false, false, false}},
        // A PIT-11 whose author's-rights boxes are all empty takes no part,
        // whatever its cost kind says.
        Predykaty{"PustaSekcjaNieLiczy",
                  [](IncomeFixture& f) {
                    // This form carries 1000 zł of 50% costs, the default amount of the helper.
                    // The form below chooses actual costs but has no amount, so the first answer
                    // is still true, as if the 50% form stood alone.
                    PIT11ZKosztami(f, false, "Procentowe");
                    Zaznacz(NowyPIT11(f), "PrAutor.RodzajStosKosztPrAutor.Faktyczne");
                  },
                  {true, false, false, false, false, false, false}},
        Predykaty{"ZadnejSekcjiZDanymi",
                  [](IncomeFixture& f) { Zaznacz(NowyPIT11(f), "PrAutor.RodzajStosKosztPrAutor.Procentowe"); },
                  {false, false, false, false, false, false, false}},
        Predykaty{"FaktyczneDolne",
                  [](IncomeFixture& f) {
                    PIT11ZKosztami(f, true, "Faktyczne", "DolnePoz");
                    PIT11ZKosztami(f, false, "Faktyczne", "DolnePoz");
                  },
                  {false, true, true, false, true, false, false}},
        Predykaty{"FaktyczneGorne",
                  [](IncomeFixture& f) {
                    PIT11ZKosztami(f, true, "Faktyczne", "GornePoz");
                    PIT11ZKosztami(f, false, "Faktyczne", "GornePoz");
                  },
                  {false, true, false, true, false, true, false}},
        Predykaty{"WierszeRozne",
                  [](IncomeFixture& f) {
                    // Both forms use actual costs, so the second answer holds, but they disagree
                    // on the row, so neither the lower nor the upper answer does. No employment
                    // section has data here, which leaves the fifth and sixth answers false too.
                    PIT11ZKosztami(f, true, "Faktyczne", "DolnePoz");
                    PIT11ZKosztami(f, true, "Faktyczne", "GornePoz");
                  },
                  {false, true, false, false, false, false, false}},
        Predykaty{"RodzajeRozne",
                  [](IncomeFixture& f) {
                    // The kinds differ between the sections, so the first two answers are both
                    // false. The fifth is still true, because the one employment section with data
                    // takes actual costs in the lower row, whatever the author's-rights section
                    // chose.
                    PIT11ZKosztami(f, true, "Procentowe");
                    PIT11ZKosztami(f, false, "Faktyczne", "DolnePoz");
                  },
                  {false, false, false, false, true, false, false}},
        Predykaty{"RownoLimit",
                  [](IncomeFixture& f) {
                    // 22764 + 20000 = 42764 zł, exactly the annual limit. The last answer is false
                    // here, so the limit itself still counts as within the limit.
                    PIT11ZKosztami(f, true, "Procentowe", nullptr, Zl(22764));
                    PIT11ZKosztami(f, false, "Procentowe", nullptr, Zl(20000));
                  },
                  {true, false, false, false, false, false, false}},
        Predykaty{"GroszPonadLimit",
                  [](IncomeFixture& f) {
                    // One grosz more gives 42764,01 zł and turns the last answer true. Together
                    // with the previous row this pins the comparison as strictly greater.
                    PIT11ZKosztami(f, true, "Procentowe", nullptr, Zl(22764, 1));
                    PIT11ZKosztami(f, false, "Procentowe", nullptr, Zl(20000));
                  },
                  {true, false, false, false, false, false, true}}),
    [](const ::testing::TestParamInfo<Predykaty>& i) { return std::string(i.param.nazwa); });

// --- the person-level checks ------------------------------------------------------------------------

const char* kCheck1 =
    "Przynajmniej na jednym formularzu otrzymanym od płatnika w ramach źródeł przychodów z praw autorskich i "
    "stosunku pracy w ramach praw autorskich (z wykazaną kwotą przychodu lub / i kosztów) wybór rodzaju kosztów "
    "uwzględnianych w rozliczeniu rocznym (50% czy faktyczne) jest RÓŻNY. Popraw wprowadzone dane!!!";
// The texts are compared whole, so a change of one letter or space in the program's message has to
// be repeated here.
const char* kCheck2 =
    "Przynajmniej na dwóch formularzach podatnika otrzymanych od płatnika w ramach źródła przychodów z praw "
    "autorskich (z wykazaną kwotą przychodu lub / i kosztów) wybór miejsca wykazania przychodów i kosztów na "
    "rozliczeniu rocznym (dolne czy górne poz. wiersza \"Prawa autorskie ...\") jest RÓŻNY. Popraw wprowadzone "
    "dane!!!";
const char* kCheck4 =
    "Przynajmniej na dwóch formularzach podatnika otrzymanych od płatnika w ramach źródła przychodu z dział. wyk. "
    "osobiście - art. 13 pkt 2 ustawy - z wykazaną kwotą przychodu lub / i kosztów wybór rodzaju kosztów "
    "uwzględnianych w rozliczeniu rocznym w części D PIT-36 / PIT-37 (20% czy faktyczne) jest RÓŻNY. Popraw "
    "wprowadzone dane!!!";

// The messages are UTF-8 literals with Polish letters, hence fromUtf8 and not a Latin-1
// conversion. An empty vector gives an empty list, which in the case Zgodne demands that no
// message of the errMid level appears at all.
QStringList Teksty(const std::vector<const char*>& t) {
  QStringList l;
  for (const char* s : t) l << QString::fromUtf8(s);
  return l;
}

struct Kontrola {
  const char* nazwa;
  std::function<void(IncomeFixture&)> formy;
  std::vector<const char*> komunikaty;  // errMid on the set, in order
};

// These cases use the same kinds of forms as the predicate table but look at what the user sees:
// the messages left on the set after one calculation.
class OsobaKontroleRodzajow : public ::testing::TestWithParam<Kontrola> {};

TEST_P(OsobaKontroleRodzajow, MessagesOnTheSet) {
  IncomeFixture f;
  f.set->SetSynchronizationEnabled(false);
  GetParam().formy(f);
  f.Przelicz();
  // The whole list is compared, so a surplus message or another order fails as well as a missing
  // one. This is how the first case proves that the check of the rows stayed silent.
  EXPECT_EQ(Komunikaty(f.set.get(), errMid), Teksty(GetParam().komunikaty));
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, OsobaKontroleRodzajow,
    ::testing::Values(
        // Check 1 firing suppresses checks 2 and 3.
        Kontrola{"RodzajeRozneBezKontroliWierszy",
                 [](IncomeFixture& f) {
                   // The first form differs in kind from the other two, and those two differ in
                   // their rows. The last two forms alone would give kCheck2, as the next case
                   // shows.
                   PIT11ZKosztami(f, true, "Procentowe");
                   PIT11ZKosztami(f, true, "Faktyczne", "DolnePoz");
                   PIT11ZKosztami(f, true, "Faktyczne", "GornePoz");
                 },
                 {kCheck1}},
        Kontrola{"WierszeRozne",
                 [](IncomeFixture& f) {
                   PIT11ZKosztami(f, true, "Faktyczne", "DolnePoz");
                   PIT11ZKosztami(f, true, "Faktyczne", "GornePoz");
                 },
                 {kCheck2}},
        Kontrola{"Art13Pkt2RodzajeRozne",
                 [](IncomeFixture& f) {
                   // Two forms of the same kind of personal activity, alike but for the cost
                   // choice. The 5000 zł of revenue gives each section data, which the message
                   // names as its condition.
                   for (const char* rodzaj : {"Procentowe", "Faktyczne"}) {
                     TPIT11* pit = NowyPIT11(f);
                     Zaznacz(pit, "DzialOs.RodzajDzialWykOs.Art13Pkt2");
                     // The set keeps the kinds of one point equal; a locked
                     // choice (as a loaded file may hold) keeps its own.
                     pit->DzialOs->RodzajStosKosztDzialOsKraj->SetCalcLockByUser(true);
                     Zaznacz(pit, (std::string("DzialOs.RodzajStosKosztDzialOsKraj.") + rodzaj).c_str());
                     Wpisz(pit, "DzialOs.PrzychodDzialOsKraj", Zl(5000));
                   }
                 },
                 {kCheck4}},
        Kontrola{"Zgodne",
                 [](IncomeFixture& f) {
                   // One author's-rights and one employment section with the same kind: agreement
                   // across the two sections has to pass without a message.
                   PIT11ZKosztami(f, true, "Procentowe");
                   PIT11ZKosztami(f, false, "Procentowe");
                 },
                 {}}),
    [](const ::testing::TestParamInfo<Kontrola>& i) { return std::string(i.param.nazwa); });

// The costs are 20000 + 30000 = 50000 zł, above the limit of 42764 zł, so there is something to
// report from the first calculation on. The message is nevertheless expected only after the full
// check has been asked for.
TEST(OsobaKontrole, TheLimitedCostsAreReportedWithTheFullCheck) {
  IncomeFixture f;
  PIT11ZKosztami(f, true, "Procentowe", nullptr, Zl(20000));
  PIT11ZKosztami(f, false, "Procentowe", nullptr, Zl(30000));
  f.Przelicz();
  EXPECT_TRUE(Komunikaty(f.set.get(), errInfo).filter(QStringLiteral("ograniczono")).isEmpty());
  // The full check is switched on for the set, and then the set and the person are both marked for
  // checking. No amount changes between the two calculations, so the message comes from these
  // flags alone.
  f.set->SetCheckAllErrors(true);
  f.set->SetToCheckErrors(true);
  Osoba(f)->SetToCheckErrors(true);
  f.Przelicz();
  const QStringList m = Komunikaty(f.set.get(), errInfo).filter(QStringLiteral("ograniczono"));
  // An assertion and not an expectation, because m[0] is read next and would be out of range on an
  // empty list.
  ASSERT_EQ(m.size(), 1);
  EXPECT_THAT(m[0].toStdString(), HasSubstr("kosztów uzyskania przychodów podatnika, dla których można zastosować 50% "
                                            "koszty"));
  // The fragment stops after the first two digits of 42764, so it matches whatever thousands
  // separator the message uses.
  EXPECT_THAT(m[0].toStdString(), HasSubstr("limitu kosztów w wysokości 42"));
}

// A table with a single entry: the deduction amount of PIT-40A/11A is box 57, and other names give
// an empty string. The number returns in the message of check 10, which shows that the text was
// built through this table.
class TNumeryPol : public IAnalyticFieldNumbers {
 public:
  QString ConvertAnalyticToFieldNumber(const QString& a) const override {
    return a == QLatin1String("PIT40A11A.PIT40A11A_ZwrotPotracenieArt34Ust10Ust10b.Kwota") ? QStringLiteral("57")
                                                                                             : QString();
  }
};

// The amount zwrot is the deduction that the person node totals and splits between the returns. It
// is written into the field whose analytic name TNumeryPol knows.
TPIT40A11A* NowyPIT40A(IncomeFixture& f, Currency zwrot, TKogoDane kto = kdPod) {
  auto* form = static_cast<TPIT40A11A*>(f.set->AddForm(FormularzClass<TPIT40A11A>(), kto));
  form->SkresleniePIT11A->SetValue(true);
  form->ZwrotPotracenieArt34Ust10Ust10b->SetValue(zwrot);
  return form;
}

osoba_test::TPIT28* NowyPIT28(IncomeFixture& f, Currency przychody, TKogoDane kto = kdPod) {
  osoba_test::RejestrujPIT28IPIT36L(f.set.get());
  auto* form = static_cast<osoba_test::TPIT28*>(f.set->AddForm(FormularzClass<osoba_test::TPIT28>(), kto));
  form->PIT28_RazemOgolemPrzychody->SetValue(przychody);
  return form;
}

// Check 10: a deduction assigned to a PIT-28 that has no PIT/O names the
// PIT-40A/11A box through the analytic table.
TEST(OsobaKontrole, ADeductionForAReturnWithoutItsPITONamesTheBox) {
  IncomeFixture f;
  // The table has to be in place before the calculation, since the message with the box number is
  // made during it.
  PITGlobalSettings(f.set.get())->SetAnalyticFieldNumbers(std::make_shared<TNumeryPol>());
  NowyPIT28(f, Zl(10000));
  // The person has no income for the tax-scale return, so the 500 zł goes to the PIT-28, which has
  // 10000 zł of revenue but no PIT/O to carry it.
  NowyPIT40A(f, Zl(500));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(f.set.get(), errMid),
            QStringList{QString::fromUtf8(
                "Dane dot. dochodów/przychodów podatnika uległy zmianie w wyniku czego uległ również zmianie podział "
                "odliczeń wykazanych na PIT-40A/11A w poz. 57. Przejdź do Zeznawika aby program mógł zaktualizować "
                "istnienie odpowiednich formularzy na rozliczeniu.")});
  // The forms stay as they were; only the state of the Zeznawik changes. The person is marked for
  // checking again so that the next calculation repeats the check and drops the old message.
  f.set->SetZeznawikAktywny(true);
  Osoba(f)->SetToCheckErrors(true);
  f.Przelicz();
  EXPECT_TRUE(Komunikaty(f.set.get(), errMid).isEmpty());
}

// Check 8: only the return that fell short is named, with the other one.
TEST(OsobaKontrole, SocialContributionsNotFullyDeductedOnOneReturn) {
  IncomeFixture f;
  // The two tests of contributions not fully deducted switch on the messages of the summary tab
  // first, and read them from the box with the contributions paid.
  f.set->SetKomunikatyNaZakladcePodsumowaniaAktywne(true);
  osoba_test::TPIT28* pit28 = NowyPIT28(f, Zl(10000));
  // The inner box holds the contributions available, the outer one the amount deducted. 900
  // against 400 leaves 500 zł undeducted, which is the shortfall the message speaks of.
  pit28->PIT28_SkladkiZUS->PIT28_ppSkladkiZUS->SetValue(Zl(900));
  pit28->PIT28_SkladkiZUS->SetValue(Zl(400));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(pit28->PIT28_SkladkiZUS->PIT28_ppSkladkiZUS, errInfo),
            QStringList{QString::fromUtf8("Uwaga: na zezn. PIT-28 nie udało się odliczyć całej kwoty składek na "
                                          "ubezpieczenia społeczne - możesz spróbować odliczyć pozostałą część na "
                                          "zezn. PIT-36 (jeśli takie składasz do urzędu).")});
}

// Check 9: the returns that fell short and the others, each list joined.
TEST(OsobaKontrole, HealthContributionsNotFullyDeductedNameTheOtherReturns) {
  IncomeFixture f;
  f.set->SetKomunikatyNaZakladcePodsumowaniaAktywne(true);
  osoba_test::TPIT28* pit28 = NowyPIT28(f, Zl(10000));
  // Here 100 of 300 zł is deducted, so 200 zł is left. Unlike the social contributions above, the
  // message offers two other returns, PIT-36 and PIT-36L, joined with a comma.
  pit28->PIT28_SkladkaZdrowotna->PIT28_ppSkladkaZdrowotna->SetValue(Zl(300));
  pit28->PIT28_SkladkaZdrowotna->SetValue(Zl(100));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(pit28->PIT28_SkladkaZdrowotna->PIT28_ppSkladkaZdrowotna, errInfo),
            QStringList{QString::fromUtf8("Uwaga: na zezn. PIT-28 nie udało się odliczyć całej kwoty składki na "
                                          "ubezpieczenie zdrowotne - możesz spróbować odliczyć pozostałą część na "
                                          "zezn. PIT-36, PIT-36L (jeśli takie składasz do urzędu).")});
}

// --- words ----------------------------------------------------------------------------------------------

TEST(OsobaOpis, TheWordsOfBothPersonsInEveryCase) {
  IncomeFixture f;
  const std::map<TDeklinacja, std::pair<const char*, const char*>> slowa{
      {dekMianKtoCo, {"podatnik", "małżonka"}},          {dekDopKogoCzego, {"podatnika", "małżonka"}},
      {dekCelKomuCzemu, {"podatnikowi", "małżonkowi"}},  {dekBierKogoCo, {"podatnika", "małżonka"}},
      {dekNarzZKimZCzym, {"podatnikiem", "małżonkiem"}}, {dekMiejOKimOCzym, {"podatniku", "małżonku"}},
      {dekWolacz, {"podatniku", "małżonku"}}};
  // A person node of undefined kind, made beside the two regular ones. Opis is expected to give it
  // the spouse's words, so whatever is not the taxpayer takes the second column of the table.
  auto* nieokreslona = TFormNode::CreateObj<TCalcPodatnik>(f.set->Podatnicy, kdUndef, false, QString(), true);
  for (const auto& [d, s] : slowa) {
    // The number of the case is added to the failure text, since the loop would otherwise not tell
    // which of the seven failed.
    EXPECT_EQ(Osoba(f, kdPod)->Opis(d), QString::fromUtf8(s.first)) << int(d);
    EXPECT_EQ(Osoba(f, kdMal)->Opis(d), QString::fromUtf8(s.second)) << int(d);
    EXPECT_EQ(nieokreslona->Opis(d), QString::fromUtf8(s.second)) << int(d);
  }
}

// --- the of-which fields enabled by the person's returns --------------------------------------------------

TEST(OsobaWlaczanie, AnEmptyPartIsSwitchedOffWithoutItsReturnOnlyWhileTheSplitIsOff) {
  IncomeFixture f;
  TCalcPodatnik* o = Osoba(f);
  auto* z = o->PodzialSkladekZUSRazemPITWejsc;
  // A new settlement splits automatically; the switches are not results.
  EXPECT_TRUE(z->PodzialKwSkladekZUSPITWejscObliczAuto->GetValue());
  EXPECT_FALSE(z->PodzialKwSkladekZUSPITWejscObliczAuto->IsResultField());
  f.Przelicz();
  // There is no PIT-28 yet, but with the automatic split on its part stays enabled.
  EXPECT_TRUE(z->KwSkladekZUSPITWejscZTegoOdliczNaPIT28->Enabled());
  // The social and the health contributions have separate switches, so both are turned off before
  // their parts are examined.
  z->PodzialKwSkladekZUSPITWejscObliczAuto->SetValue(false);
  o->PodzialSkladekZdrowotnychRazemPITWejsc->PodzialKwSkladekZdrowotnychPITWejscObliczAuto->SetValue(false);
  f.Przelicz();
  EXPECT_TRUE(z->KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37->Enabled());  // the person has the PIT-36
  EXPECT_FALSE(z->KwSkladekZUSPITWejscZTegoOdliczNaPIT28->Enabled());
  EXPECT_FALSE(o->PodzialSkladekZdrowotnychRazemPITWejsc->KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L->Enabled());
  // The switch is still off, so the arrival of the return is what enables its part again.
  NowyPIT28(f, Zl(1000));
  f.Przelicz();
  EXPECT_TRUE(z->KwSkladekZUSPITWejscZTegoOdliczNaPIT28->Enabled());
}

// --- 2.155: 50% costs and the annual limit ------------------------------------------------------------------

struct Limit {
  const char* nazwa;
  Currency sp, prAutor;
  // An empty optional means that the sum is within the limit and the shares have to stay empty,
  // not hold the full amounts.
  std::optional<Currency> udzialSP, udzialPrAutor;
};

class OsobaLimit50Proc : public ::testing::TestWithParam<Limit> {};

TEST_P(OsobaLimit50Proc, TheSharesAddUpToTheLimit) {
  const Limit& c = GetParam();
  IncomeFixture f;
  PIT11ZKosztami(f, false, "Procentowe", nullptr, c.sp);
  PIT11ZKosztami(f, true, "Procentowe", nullptr, c.prAutor);
  f.Przelicz();
  TCalcPodatnik* o = Osoba(f);
  // The totals keep the full costs even above the limit; only the separate limited fields are cut
  // down.
  EXPECT_EQ(Wartosc(o->Laczne50ProcSPKraj), c.sp);
  EXPECT_EQ(Wartosc(o->LaczneKoszty50ProcPrAutorKraj), c.prAutor);
  // Kwota gives an empty optional for an empty field, so this one comparison covers both the
  // amount of a share and its absence.
  EXPECT_EQ(Tq2017::Kwota(o->Koszty50ProcSPKrajLimitowane), c.udzialSP);
  EXPECT_EQ(Tq2017::Kwota(o->Koszty50ProcPrAutorKrajLimitowane), c.udzialPrAutor);
  if (c.udzialSP) {
    // Guards the table itself: two shares rounded on their own could miss the limit by a grosz,
    // and such a pair of expected values would be wrong.
    EXPECT_EQ(*c.udzialSP + *c.udzialPrAutor, Zl(42764));
  }
  // The collectors take the shares above the limit, the sums within it.
  EXPECT_EQ(Wartosc(f.SP(1)->PIT36PIT37_KosztySP50Proc->PIT36PIT37_ppKosztySP50ProcKraj), c.udzialSP.value_or(c.sp));
}

// The limit is divided in proportion to the costs. For 30000 and 20000 zł the first share is 42764
// × 30000 / 50000 = 25658,40 and the second 17105,60. In DoGrosza, 42764 × 10000,01 / 50000,34 is
// about 8552,7504, so 8552,75, and the rest is 34211,25. RownoLimit reaches the limit without
// passing it, so nothing is divided.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, OsobaLimit50Proc,
    ::testing::Values(Limit{"PonadLimit", Zl(30000), Zl(20000), Zl(25658, 40), Zl(17105, 60)},
                      Limit{"DoGrosza", Zl(10000, 1), Zl(40000, 33), Zl(8552, 75), Zl(34211, 25)},
                      Limit{"RownoLimit", Zl(22764), Zl(20000), std::nullopt, std::nullopt}),
    [](const ::testing::TestParamInfo<Limit>& i) { return std::string(i.param.nazwa); });

// A share whose condition no longer holds is emptied, not left stale.
TEST(OsobaLimit50Proc, ASharesConditionGoneEmptiesTheShares) {
  IncomeFixture f;
  PIT11ZKosztami(f, false, "Procentowe", nullptr, Zl(30000));
  TPIT11* prAutor = PIT11ZKosztami(f, true, "Procentowe", nullptr, Zl(20000));
  f.Przelicz();
  TCalcPodatnik* o = Osoba(f);
  // Makes sure that the first calculation did fill a share; otherwise the checks for emptiness
  // below would pass without proving anything.
  ASSERT_FALSE(o->Koszty50ProcSPKrajLimitowane->Empty());
  // The sum falls from 50000 to 31000 zł, below the limit. The joint total goes empty along with
  // the shares, since it too is kept only while the limit is exceeded.
  prAutor->PrAutor->Koszty50ProcPrAutorKraj->SetValue(Zl(1000));
  f.Przelicz();
  EXPECT_TRUE(o->LaczneKosztySPIPrAutorFormWejsc->Empty());
  EXPECT_TRUE(o->Koszty50ProcSPKrajLimitowane->Empty());
  EXPECT_TRUE(o->Koszty50ProcPrAutorKrajLimitowane->Empty());
}

// --- 2.155: scholarships -----------------------------------------------------------------------------------

struct Stypendia {
  const char* nazwa;
  std::vector<std::optional<Currency>> wyplacone;  // per PIT-8C; nullopt: only the advance is given
  // The part of the scholarships above 3800 zł, the amount that the expected values imply: 4500
  // gives 700 and 4000 gives 200.
  Currency razem;
  bool kilku;
};

class OsobaStypendia : public ::testing::TestWithParam<Stypendia> {};

TEST_P(OsobaStypendia, TheTotalAboveTheLimitAndThePayerChoice) {
  const Stypendia& c = GetParam();
  IncomeFixture f;
  for (const std::optional<Currency>& k : c.wyplacone) {
    auto* p = static_cast<TPIT8C*>(f.set->AddForm(FormularzClass<TPIT8C>(), kdPod));
    // A form with an amount and a form with the advance alone are both forms with data, which is
    // what decides the number of payers. The sum takes the first kind only.
    if (k) p->PIT8C_Stypendium->PIT8C_WyplaconaKwStypendium->SetValue(*k);
    else p->PIT8C_Stypendium->PIT8C_StypendiumZalPobranaPrzezPlatnika->SetValue(Zl(50));
  }
  f.Przelicz();
  TCalcPodatnik* o = Osoba(f);
  // Within the limit the field has to hold 0. Comparing optionals tells that from an empty field,
  // which would give an empty optional.
  EXPECT_EQ(Tq2017::Kwota(o->LacznaKwWyplStypendiumArt21Ust1Pkt40b), std::optional<Currency>(c.razem));
  EXPECT_EQ(o->IloscPlatnikowStypendiumArt21Ust1Pkt40b->KilkuPlatnikow->GetValue(), c.kilku);
  // The two options of the choice exclude each other, so both are read: one ticked and the other
  // clear.
  EXPECT_EQ(o->IloscPlatnikowStypendiumArt21Ust1Pkt40b->JedenPlatnik->GetValue(), !c.kilku);
  const QStringList info = Komunikaty(f.set.get(), errInfo).filter(QStringLiteral("PIT-8C"));
  ASSERT_EQ(info.size(), 1);
  EXPECT_THAT(info[0].toStdString(), HasSubstr(c.kilku ? "Przynajmniej na dwóch formularzach PIT-8C podatnika"
                                                       : "tylko na jednym formularzu PIT-8C podatnika ;"));
}

// DwaPonadLimit adds 3000 and 1500 to 4500 zł, so 700 is taxed, though neither payer alone passed
// the limit. JedenWLimicie stays below it with 3500 and gives 0. In ZaliczkaIKwota the second form
// adds no money but still turns the choice to several payers.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, OsobaStypendia,
    ::testing::Values(Stypendia{"DwaPonadLimit", {Zl(3000), Zl(1500)}, Zl(700), true},
                      Stypendia{"JedenWLimicie", {Zl(3500)}, Zl(0), false},
                      // A PIT-8C with only the advance counts as a payer and adds nothing.
                      Stypendia{"TylkoZaliczka", {std::nullopt}, Zl(0), false},
                      Stypendia{"ZaliczkaIKwota", {Zl(4000), std::nullopt}, Zl(200), true}),
    [](const ::testing::TestParamInfo<Stypendia>& i) { return std::string(i.param.nazwa); });

// --- 2.155: diets for social duties over several PIT-R --------------------------------------------------------

TEST(OsobaDietyPITR, TheExemptPartsOfAMonthAreCappedTogether) {
  IncomeFixture f;
  TCalcPodatnik* o = Osoba(f);
  std::vector<TPITR*> pitr;
  // Two payers each exempt 1500 zł for the same month, 3000 zł together. The expected 720 zł is
  // what exceeds one monthly cap of 2280 zł; either form alone would stay under it.
  for (int i = 0; i < 2; ++i) {
    TPIT11* pit = NowyPIT11(f);
    TPITR* r = pit->PityR->AddPITR();
    r->Miesiac(1)->KwWolnaArt21Ust1Pkt17Kraj->SetValue(Zl(1500));
    r->Miesiac(1)->KwPoOdliczKwWolnychKraj->SetValue(Zl(0));
    pitr.push_back(r);
  }
  f.Przelicz();
  EXPECT_EQ(Tq2017::Kwota(o->LacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj), std::optional<Currency>(Zl(720)));
  // A PIT-11 with such revenue and no PIT-R attached empties the total and
  // asks for the PIT-R.
  TPIT11* bez = NowyPIT11(f);
  // The box is locked before the amount is typed, so that the calculation keeps the 300 zł
  // although no PIT-R stands behind it.
  bez->CzynSpol->PrzychodCzynnSpolKraj->SetCalcLockByUser(true);
  bez->CzynSpol->PrzychodCzynnSpolKraj->SetValue(Zl(300));
  f.Przelicz();
  // The two complete forms are still there, yet the total is emptied and not left at 720 zł: one
  // form without its PIT-R makes the whole sum unknown.
  EXPECT_TRUE(o->LacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj->Empty());
  EXPECT_EQ(Komunikaty(bez->CzynSpol->PrzychodCzynnSpolKraj, errLow).filter(QStringLiteral("PIT-R")).size(), 1);
}

// --- 2.154: the splits -----------------------------------------------------------------------------------------

struct TSkladnikPola {
  QString opis;
  QString kwota;
  // The defaulted comparison lets EXPECT_EQ compare whole vectors of components, description and
  // amount alike.
  bool operator==(const TSkladnikPola&) const = default;
};
// Copies the components of a field's sum in their order. The amounts are texts as the component
// stores them, so the tests expect "800" and not a currency value.
std::vector<TSkladnikPola> Skladniki(TPoleFormularza* pole) {
  std::vector<TSkladnikPola> w;
  for (int i = 0; i < pole->Sumator()->Count(); ++i) {
    const TSumatorItem* it = pole->Sumator()->GetItem(i);
    w.push_back({it->Description(), it->Value()});
  }
  return w;
}
// GoogleTest finds this function through the namespace of its argument and uses it in failure
// messages, where the components would otherwise appear as raw bytes.
void PrintTo(const TSkladnikPola& s, std::ostream* os) { *os << s.opis.toStdString() << " " << s.kwota.toStdString(); }

// The box of the tax-scale return that receives the social contributions. The column k is counted
// from 1, the taxpayer, to 2, the spouse.
TPoleFormularza* SkladkaZUSZeznania(IncomeFixture& f, int k = 1) {
  return f.skala->OdliczeniaOdDochoduStratMalzonkow->GetDochody(k)->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS;
}

// With no room on the tax-scale return the deduction goes to PIT-28 whole and
// the PIT-36 part stays empty; the social contributions leave 0,00 there.
TEST(OsobaPodzialy, NoRoomOnTheTaxScaleReturn) {
  IncomeFixture f;
  osoba_test::TPIT28* pit28 = NowyPIT28(f, Zl(10000));
  NowyPIT40A(f, Zl(500));
  // The PIT-11 has contributions but no revenue, so the tax-scale return has nothing to deduct the
  // 800 zł from.
  NowyPIT11(f)->SkladkaZUS->SetValue(Zl(800));
  f.Przelicz();
  TCalcPodatnik* o = Osoba(f);
  auto* d = o->PodzialOdliczOdDochPrzychRazemPITWejsc;
  EXPECT_EQ(Wartosc(d->RazemKwOdliczenOdDochPrzychPITWejsc), Zl(500));
  EXPECT_TRUE(d->KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37->Empty());
  EXPECT_EQ(Wartosc(d->KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28), Zl(500));
  auto* z = o->PodzialSkladekZUSRazemPITWejsc;
  EXPECT_EQ(Tq2017::Kwota(z->KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37), std::optional<Currency>(Zl(0)));
  EXPECT_EQ(Wartosc(z->KwSkladekZUSPITWejscZTegoOdliczNaPIT28), Zl(800));
  EXPECT_TRUE(z->KwSkladekZUSPITWejscZTegoOdliczNaPIT28->IsResultField());
  // Handed over as calculated components.
  EXPECT_EQ(Skladniki(pit28->PIT28_SkladkiZUS->PIT28_ppSkladkiZUS),
            (std::vector<TSkladnikPola>{{QStringLiteral("Dane z PIT-11"), QStringLiteral("800")}}));
  // The zero part is handed over too: the return gets a component of 0 and not an empty list.
  EXPECT_EQ(Skladniki(SkladkaZUSZeznania(f)),
            (std::vector<TSkladnikPola>{{QStringLiteral("Dane z PIT-11"), QStringLiteral("0")}}));
  EXPECT_TRUE(pit28->PIT28_SkladkiZUS->PIT28_ppSkladkiZUS->Sumator()->GetItem(0)->Calculated());
}

// The same 800 zł and again no income, but no PIT-28 to take it. The whole amount then goes to the
// tax-scale return in spite of the missing room, and the PIT-28 part is empty, not 0.
TEST(OsobaPodzialy, WithoutPIT28EverythingGoesToTheTaxScaleReturn) {
  IncomeFixture f;
  NowyPIT11(f)->SkladkaZUS->SetValue(Zl(800));
  f.Przelicz();
  auto* z = Osoba(f)->PodzialSkladekZUSRazemPITWejsc;
  EXPECT_EQ(Wartosc(z->KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37), Zl(800));
  EXPECT_TRUE(z->KwSkladekZUSPITWejscZTegoOdliczNaPIT28->Empty());
  EXPECT_EQ(Skladniki(SkladkaZUSZeznania(f)),
            (std::vector<TSkladnikPola>{{QStringLiteral("Dane z PIT-11"), QStringLiteral("800")}}));
}

// With the split off the parts the user typed stay through any number of
// passes; the parts the last automatic run computed are emptied.
TEST(OsobaPodzialy, ATypedPartSurvivesWithTheSplitOff) {
  IncomeFixture f;
  osoba_test::TPIT28* pit28 = NowyPIT28(f, Zl(10000));
  NowyPIT11(f)->SkladkaZUS->SetValue(Zl(800));
  f.Przelicz();
  auto* z = Osoba(f)->PodzialSkladekZUSRazemPITWejsc;
  // The automatic run has to fill the part first, since the test goes on to show that such a
  // computed part is emptied once the switch is off.
  ASSERT_EQ(Wartosc(z->KwSkladekZUSPITWejscZTegoOdliczNaPIT28), Zl(800));
  z->PodzialKwSkladekZUSPITWejscObliczAuto->SetValue(false);
  f.Przelicz();
  EXPECT_TRUE(z->KwSkladekZUSPITWejscZTegoOdliczNaPIT28->Empty());
  EXPECT_TRUE(z->KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37->Empty());
  z->KwSkladekZUSPITWejscZTegoOdliczNaPIT28->SetValue(Zl(300));
  // The node is marked before each pass; a pass over an unmarked node might skip the split and
  // prove nothing about the typed amount.
  for (int i = 0; i < 3; ++i) {
    z->SetToCalculate(true);
    f.Przelicz();
  }
  EXPECT_EQ(Wartosc(z->KwSkladekZUSPITWejscZTegoOdliczNaPIT28), Zl(300));
  // A typed amount is not a result field. That mark is what sets it apart from the 800 zł that the
  // automatic run computed and that was emptied above.
  EXPECT_FALSE(z->KwSkladekZUSPITWejscZTegoOdliczNaPIT28->IsResultField());
  EXPECT_EQ(Skladniki(pit28->PIT28_SkladkiZUS->PIT28_ppSkladkiZUS),
            (std::vector<TSkladnikPola>{{QStringLiteral("Dane z PIT-11"), QStringLiteral("300")}}));
  // The parts above the total are reported, the typed part stays.
  z->KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37->SetValue(Zl(600));
  // The parts are now 600 + 300 = 900 zł against a total of 800 zł. The message is expected on the
  // PIT-36/PIT-37 part, and nothing is cut down.
  f.Przelicz();
  EXPECT_EQ(Komunikaty(z->KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37, errHigh),
            QStringList{QString::fromUtf8("Suma kwot \"z tego\" składek na ubezpieczenia społeczne odliczanych od "
                                          "dochodu na PIT-36/PIT-37 i/lub od przychodu na PIT-28 przekracza łączną "
                                          "kwotę składek społecznych.")});
}

// The spouse of an individual settlement: the social-contribution split
// leaves its parts and the returns alone.
TEST(OsobaPodzialy, TheSpouseOfAnIndividualSettlementLeavesThePartsAlone) {
  IncomeFixture f;
  auto* z = Osoba(f, kdMal)->PodzialSkladekZUSRazemPITWejsc;
  // The fixture settles the taxpayer individually, so the spouse's node exists but has no part in
  // the return. The typed 100 zł serves as a trace that a running split would overwrite or empty.
  z->KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37->SetValue(Zl(100));
  f.Przelicz();
  EXPECT_EQ(Wartosc(z->KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37), Zl(100));
  // Both columns are read, so an amount handed to the wrong person would show as well.
  EXPECT_TRUE(Skladniki(SkladkaZUSZeznania(f, 2)).empty());
  EXPECT_TRUE(Skladniki(SkladkaZUSZeznania(f, 1)).empty());
}

}  // namespace

}  // namespace Income_Osoba_test
