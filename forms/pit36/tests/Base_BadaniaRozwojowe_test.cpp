// The research-and-development relief of PIT-36: the PIT/BR, PIT/DS and
// PIT/TP counts, the qualified costs shown on PIT/BR, the deduction of the
// year with its question, the costs left for the following years and the
// refund flag of art. 26ea. Box numbers of captions and messages come from a
// small table of analytic identifiers.

#include "forms/pit36/TPITSkala.h"

#include "forms/pit36/TDodatkoweInformacjeMalzonkow.h"
#include "forms/pit36/TOdliczeniaOdDochoduMalzonkow.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_Ilosc.h"
#include "forms/pit36/TPIT36PIT37_SposOpodatkowania.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/tests/PIT36Fixture.h"
#include "taxyear/TPITGlobalSettings.h"

#include <QHash>

#include <gtest/gtest.h>

#include <functional>

namespace Base_BadaniaRozwojowe_test {

using namespace pit36_test;

namespace {

// Stands in for the table of analytic identifiers, so that captions and messages carry box numbers
// the tests can predict. Buduj installs a new one in the settings of each set.
class TNumery : public IAnalyticFieldNumbers {
 public:
  // An identifier missing from the table yields an empty string, not an error, so a caption naming
  // a new box would show a gap until its identifier is added here.
  QString ConvertAnalyticToFieldNumber(const QString& pAnalytic) const override { return FNumery.value(pAnalytic); }
  // From 157 to 166 the numbers run in pairs, odd for the taxpayer (Podatnik) and even for the
  // spouse (Malzonek). Several expected texts spell these numbers out, such as poz. 21, 22, 161
  // and 166; change a number here and those literals must change too. Expectations built with
  // NumerPola() follow by themselves.
  QHash<QString, QString> FNumery{
      {QStringLiteral("PITBR.PITBR_LacznaKwOdliczZaRokPodatk.Kwota"), QStringLiteral("18")},
      {QStringLiteral("PITBR.PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8.Kwota"), QStringLiteral("19")},
      {QStringLiteral("PITBR.PITBR_KwKosztKwalifikPodlegOdlicz.Kwota"), QStringLiteral("20")},
      {QStringLiteral("PITBR.PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG.Kwota"), QStringLiteral("21")},
      {QStringLiteral("PITBR.PITBR_KwDoZwrotu.Kwota"), QStringLiteral("22")},
      {QStringLiteral("PIT36.PIT36PIT37.Podatnik.PIT36PIT37_DochodPoOdliczeniach.Kwota"), QStringLiteral("157")},
      {QStringLiteral("PIT36.PIT36PIT37.Malzonek.PIT36PIT37_DochodPoOdliczeniach.Kwota"), QStringLiteral("158")},
      {QStringLiteral("PIT36.PIT36PIT37.Podatnik.PIT36PIT37_OdliczeniaOdDochodu.Kwota"), QStringLiteral("159")},
      {QStringLiteral("PIT36.PIT36PIT37.Malzonek.PIT36PIT37_OdliczeniaOdDochodu.Kwota"), QStringLiteral("160")},
      {QStringLiteral("PIT36.PIT36PIT37.Podatnik.PIT36_KwKosztKwalifikWykazNaPITBR.Kwota"), QStringLiteral("161")},
      {QStringLiteral("PIT36.PIT36PIT37.Malzonek.PIT36_KwKosztKwalifikWykazNaPITBR.Kwota"), QStringLiteral("162")},
      {QStringLiteral("PIT36.PIT36PIT37.Podatnik.PIT36_OdliczZTytKosztKwalifikWRokuPodatk.Kwota"), QStringLiteral("163")},
      {QStringLiteral("PIT36.PIT36PIT37.Malzonek.PIT36_OdliczZTytKosztKwalifikWRokuPodatk.Kwota"), QStringLiteral("164")},
      {QStringLiteral("PIT36.PIT36PIT37.Podatnik.PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.Kwota"),
       QStringLiteral("165")},
      {QStringLiteral("PIT36.PIT36PIT37.Malzonek.PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.Kwota"),
       QStringLiteral("166")}};
};

// Gives each test a fresh set holding one calculated return. Tests fill annexes and boxes, call
// Przelicz or Pelne, then read values and messages; nothing they change shows up before that
// recalculation.
class BadaniaRozwojowe : public ::testing::Test {
 public:
  // Installs the number table, creates the form, ticks its kind and taxation method, and only then
  // calculates, so the first pass already sees both choices.
  void Buduj(TEnumRodzajRozliczenia pRodzaj, bool pPIT37 = false) {
    set = NowyZestaw(pRodzaj);
    PITGlobalSettings(set.get())->SetAnalyticFieldNumbers(std::make_shared<TNumery>());
    form = NowyPITSkala(set.get());
    Zaznacz(pPIT37 ? "PITSkala_CzymJestem.JestemPIT37" : "PITSkala_CzymJestem.JestemPIT36");
    // The ticked method has to agree with pRodzaj: the joint kind gets joint taxation, every other
    // kind individual taxation.
    Zaznacz(pRodzaj == rroMalzonkowRazem ? "PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZyjacym"
                                         : "PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne");
    Przelicz(set.get());
  }
  // The default is a joint return because most tests use column 2, which computes only under joint
  // taxation.
  void SetUp() override { Buduj(rroMalzonkowRazem); }
  void Zaznacz(const char* pSciezka) {
    // The cast gives nullptr both for an unknown path and for a member that is not an option.
    // ASSERT_NE then leaves only this helper: the calling test is marked failed but carries on.
    auto* opcja = dynamic_cast<TEnumItem*>(form->FindMember(QString::fromLatin1(pSciezka)));
    ASSERT_NE(opcja, nullptr) << pSciezka;
    opcja->SetValue(true);
  }
  // Types a value and sets the user's lock, so that recalculation keeps it instead of writing the
  // program's own result. A box held at 10 stays 10 even when its annex says 20.
  static void Trzymaj(TPFKwotowe* pPole, Currency v) {
    pPole->SetValue(v);
    pPole->SetCalcLockByUser(true);
  }
  // A PIT/B and then a PIT/BR of column k. The amounts the relief reads are
  // computed boxes of the annex: the tests hold them (Trzymaj).
  TPITBR* DodajPITBR(int k) {
    // The PIT/B is added only when the column has none, so a second call for the same column adds
    // just another PIT/BR.
    if (form->PITyB->GetPITyB(k)->Count() == 0) form->PITyB->GetPITyB(k)->AddPITB();
    auto* br = dynamic_cast<TPITBR*>(form->PITyBR->GetPITyBR(k)->AddPITBR());
    EXPECT_NE(br, nullptr);
    return br;
  }
  // Column 1 is the taxpayer and column 2 the spouse; the expected messages for column 2 say
  // "małżonka" accordingly.
  TOdliczeniaOdDochoduOsoby* Kolumna(int k) { return form->OdliczeniaOdDochoduMalzonkow->GetDochody(k); }
  // Income after deductions and deductions from income of column k, held.
  void Miejsce(int k, Currency pDochod, Currency pOdliczenia) {
    Trzymaj(form->OdliczeniaOdDochoduStratMalzonkow->GetDochody(k)->PIT36PIT37_DochodPoOdliczeniach, pDochod);
    Trzymaj(Kolumna(k)->PIT36PIT37_OdliczeniaOdDochodu, pOdliczenia);
  }
  // Turns on the full check, which also reports missing answers and amounts, and recalculates. The
  // setting is not switched back, so later Przelicz calls in the same test run with it too.
  void Pelne() {
    set->SetCheckAllErrors(true);
    Przelicz(set.get());
  }

  // Owns everything the test builds. The form below is a plain pointer obtained from this set, and
  // Buduj replaces both together.
  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* form = nullptr;
};

// --- counts --------------------------------------------------------------------------------

struct TIlosc {
  // Becomes the suffix of the test's name, so it has to be unique among the rows and made of
  // letters, digits or underscores.
  const char* Nazwa;
  const char* Symbol;
  // Picks the count box from the form when the test runs, because the form does not exist yet when
  // the rows are created.
  std::function<TPITSkala_Ilosc*(TPITSkala*)> Pole;
  // Adds one annex to the given column. It receives the fixture because a PIT/BR also needs the
  // PIT/B that DodajPITBR provides.
  std::function<void(BadaniaRozwojowe&, int)> Dodaj;
};

class Ilosci : public BadaniaRozwojowe, public ::testing::WithParamInterface<TIlosc> {};

TEST_P(Ilosci, CountBothColumnsAndReportATypedNumber) {
  const TIlosc& p = GetParam();
  TPITSkala_Ilosc* ilosc = p.Pole(form);
  // Without annexes the count stays empty rather than becoming 0, and the typed 2 is then reported
  // as having no annex behind it.
  Pelne();
  EXPECT_TRUE(ilosc->Empty());
  ilosc->SetValue(2);
  ilosc->SetCalcLockByUser(true);
  Przelicz(set.get());
  const QString s = QString::fromLatin1(p.Symbol);
  EXPECT_EQ(Komunikaty(ilosc, errHigh),
            QStringList{QStringLiteral("Podano liczb\u0119 za\u0142\u0105cznik\u00f3w %1 a faktycznie nie "
                                       "za\u0142\u0105czono do zestawu \u017cadnego za\u0142\u0105cznika %1.")
                            .arg(s)});
  // Both the lock and the typed 2 must go first. The right count is 2 as well, so a leftover value
  // would let the next check pass without any counting.
  ilosc->SetCalcLockByUser(false);
  ilosc->SetEmpty(true);
  p.Dodaj(*this, 1);
  p.Dodaj(*this, 2);
  Przelicz(set.get());
  EXPECT_EQ(ilosc->GetValue(), 2);
  // With two annexes attached, a held 5 brings the mismatch message instead of the one about
  // having none.
  ilosc->SetValue(5);
  ilosc->SetCalcLockByUser(true);
  Przelicz(set.get());
  EXPECT_EQ(Komunikaty(ilosc, errHigh),
            QStringList{QStringLiteral("Podano liczb\u0119 za\u0142\u0105cznik\u00f3w niezgodn\u0105 z ilo\u015bci\u0105 "
                                       "faktycznie za\u0142\u0105czonych %1 do tego PIT-36.")
                            .arg(s)});
}

INSTANTIATE_TEST_SUITE_P(
    BadaniaRozwojowe, Ilosci,
    ::testing::Values(
        TIlosc{"PITBR", "PIT/BR", [](TPITSkala* f) { return f->PIT36_IloscPITBR; },
               [](BadaniaRozwojowe& t, int k) { t.DodajPITBR(k); }},
        TIlosc{"PITDS", "PIT/DS", [](TPITSkala* f) { return f->PIT36_IloscPITDS; },
               [](BadaniaRozwojowe& t, int k) { t.form->PITyDS->GetPITyDS(k)->AddPITDS(); }},
        TIlosc{"PITTP", "PIT/TP", [](TPITSkala* f) { return f->PIT36_IloscPITTP; },
               [](BadaniaRozwojowe& t, int k) { t.form->PITyTP->GetPITyTP(k)->AddPITTP(); }}),
    [](const ::testing::TestParamInfo<TIlosc>& i) { return std::string(i.param.Nazwa); });

// The count adds up annexes, not columns that have one: 1 + 2 gives 3, where counting columns
// would give 2.
TEST_F(BadaniaRozwojowe, OnePITBROfTheTaxpayerAndTwoOfTheSpouseCountThree) {
  DodajPITBR(1);
  DodajPITBR(2);
  DodajPITBR(2);
  Przelicz(set.get());
  EXPECT_EQ(form->PIT36_IloscPITBR->GetValue(), 3);
}

// --- the relief's boxes ----------------------------------------------------------------------

TEST_F(BadaniaRozwojowe, TheDeductionIsTheQualifiedCostsCappedByTheIncomeLeft) {
  TPITBR* br = DodajPITBR(1);
  // Boxes 21 and 20 hold the same 50 000, so the amount alone can't show which was carried over;
  // the caption, naming poz. 21, does.
  Trzymaj(br->PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG, Zl(50000));
  Trzymaj(br->PITBR_KwKosztKwalifikPodlegOdlicz, Zl(50000));
  Miejsce(1, Zl(40000), Zl(5000));
  TOdliczeniaOdDochoduOsoby* k = Kolumna(1);
  TPIT36_OdliczZTytKosztKwalifikWRokuPodatk* o = k->PIT36_OdliczZTytKosztKwalifikWRokuPodatk;
  Pelne();
  EXPECT_EQ(Wartosc(k->PIT36_KwKosztKwalifikWykazNaPITBR), Zl(50000));
  EXPECT_EQ(k->PIT36_KwKosztKwalifikWykazNaPITBR->Caption(),
            QString::fromUtf8("Kwota kosztów kwalifikowanych wykazana w poz. 21 załącznika PIT/BR"));
  // No answer: the user's box, reported empty and the question unanswered.
  EXPECT_TRUE(o->Empty());
  EXPECT_EQ(Komunikaty(o, errLow),
            QStringList{QString::fromUtf8("Nie podano kwoty odliczenia z tytułu kosztów kwalifikowanych w roku "
                                          "podatkowym pomimo wypełnienia poz. %1. Jeśli kwota nie podlega odliczeniu w "
                                          "roku podatkowym, wpisz 0,00.")
                            .arg(k->PIT36_KwKosztKwalifikWykazNaPITBR->NumerPola())});
  TPoleLogiczneTakNie* pytanie = o->PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan;
  EXPECT_EQ(Komunikaty(pytanie, errLow),
            QStringList{QString::fromUtf8("Nie dokonano wyboru w poz. %1.").arg(pytanie->NumerPola())});

  // Answering yes makes the program write the smaller of the qualified costs and the room left: 50
  // 000 against 40 000 - 5 000 = 35 000 gives 35 000, with a message naming the three boxes. The
  // box still does not count as a result field.
  pytanie->Tak->SetValue(true);
  Przelicz(set.get());
  EXPECT_EQ(Wartosc(o), Zl(35000));
  EXPECT_FALSE(o->IsResultField());
  const QString dochod = form->OdliczeniaOdDochoduStratMalzonkow->GetDochody(1)->PIT36PIT37_DochodPoOdliczeniach
                             ->NumerPola();
  EXPECT_EQ(Komunikaty(o, errInfo),
            QStringList{QString::fromUtf8("Program obliczył maksymalną kwotę (tj. kwotę z poz. %1 ograniczył do limitu "
                                          "z poz. %2 pomniejszonego o kwotę z poz. %3).")
                            .arg(k->PIT36_KwKosztKwalifikWykazNaPITBR->NumerPola(), dochod,
                                 k->PIT36PIT37_OdliczeniaOdDochodu->NumerPola())});
  // Only the start of the caption is compared, up to "Uwaga:", so the wording of the note after it
  // is free to change.
  EXPECT_TRUE(pytanie->Caption().startsWith(
      QString::fromUtf8("Czy program ma obliczyć kwotę w poz. 163 (tj. przepisać kwotę z poz. 161 ewentualnie "
                        "przyciętą do limitu z poz. 157 pomniejszonego o kwotę z poz. 159)?\r\nUwaga:")));

  // The room is now 55 000, more than the costs, so the full 50 000 is copied and the message no
  // longer mentions a limit.
  Miejsce(1, Zl(60000), Zl(5000));
  Przelicz(set.get());
  EXPECT_EQ(Wartosc(o), Zl(50000));
  EXPECT_EQ(Komunikaty(o, errInfo),
            QStringList{QString::fromUtf8("Program obliczył maksymalną kwotę (tj. przepisał kwotę z poz. %1).")
                            .arg(k->PIT36_KwKosztKwalifikWykazNaPITBR->NumerPola())});

  // Answering no drops what the program wrote; a typed amount above the room
  // left is reported.
  pytanie->Nie->SetValue(true);
  Przelicz(set.get());
  EXPECT_TRUE(o->Empty());
  // No lock is needed: after the answer no, recalculation keeps the typed amount. 56 000 exceeds
  // the room of 55 000 by 1 000 and is reported, not cut down.
  o->SetValue(Zl(56000));
  Przelicz(set.get());
  EXPECT_EQ(Wartosc(o), Zl(56000));
  EXPECT_EQ(Komunikaty(o, errHigh),
            QStringList{QString::fromUtf8("Odliczenie nie może przekroczyć kwoty z poz. %1 pomniejszonej o kwotę z poz. %2.")
                            .arg(dochod, k->PIT36PIT37_OdliczeniaOdDochodu->NumerPola())});
}

TEST_F(BadaniaRozwojowe, AHeldQualifiedCostsBoxNamesThePITBR) {
  TPIT36_KwKosztKwalifikWykazNaPITBR* b = Kolumna(2)->PIT36_KwKosztKwalifikWykazNaPITBR;
  // A held amount is challenged in two ways: first because the spouse has no PIT/BR at all, then,
  // once one with 20 is attached, because the held 10 differs from it.
  Trzymaj(b, Zl(10));
  Pelne();
  EXPECT_EQ(Komunikaty(b, errHigh),
            QStringList{QString::fromUtf8("Nie załączono załącznika(-ów) PIT/BR małżonka. Do poz. %1 zostanie "
                                          "przeniesiona kwota z załącznika PIT/BR małżonka - proszę załączyć PIT/BR "
                                          "małżonka i wypełnić na nim odpowiednie pozycje.")
                            .arg(b->NumerPola())});
  Trzymaj(DodajPITBR(2)->PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG, Zl(20));
  Przelicz(set.get());
  EXPECT_EQ(Wartosc(b), Zl(10));
  EXPECT_EQ(Komunikaty(b, errHigh),
            QStringList{QString::fromUtf8("Do poz. %1 zostanie przeniesiona kwota kosztów kwalifikowanych z "
                                          "załącznika PIT/BR małżonka. Proszę wypełnić odpowiednie pozycje w "
                                          "załączniku PIT/BR małżonka.")
                            .arg(b->NumerPola())});
}

struct TNastepne {
  const char* Nazwa;
  // Without a value box 22 stays unfilled, which selects the first of the two formulas in the test
  // below.
  std::optional<Currency> Zwrot;  // box 22
  Currency Pozostale;             // box 19
  Currency Oczekiwane;
};

class Nastepne : public BadaniaRozwojowe, public ::testing::WithParamInterface<TNastepne> {};

// With box 22 unfilled the result is box 20 less the deduction: 50 000 - 35 000 = 15 000. With it
// filled, box 19 takes the place of box 20: 40 000 - 35 000 = 5 000, while 30 000 - 35 000 would
// be negative and gives 0. The refund of 100 does not enter the sum.
TEST_P(Nastepne, CostsLeftForTheFollowingYears) {
  const TNastepne& p = GetParam();
  TPITBR* br = DodajPITBR(2);
  Trzymaj(br->PITBR_KwKosztKwalifikPodlegOdlicz, Zl(50000));
  br->PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8->SetValue(p.Pozostale);
  if (p.Zwrot) br->PITBR_KwDoZwrotu->SetValue(*p.Zwrot);
  TOdliczeniaOdDochoduOsoby* k = Kolumna(2);
  // The deduction's own question is left unanswered, so the typed 35 000 survives recalculation
  // and serves as the amount subtracted.
  k->PIT36_OdliczZTytKosztKwalifikWRokuPodatk->SetValue(Zl(35000));
  TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8* n = k->PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8;
  Pelne();
  EXPECT_TRUE(n->Empty());
  // The unanswered question is reported only when there would be something to carry forward; the
  // row expecting 0 gets no message.
  EXPECT_EQ(Komunikaty(n->PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan, errLow).size(),
            p.Oczekiwane > Zl(0) ? 1 : 0);
  n->PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan->Tak->SetValue(true);
  Przelicz(set.get());
  EXPECT_EQ(Wartosc(n), p.Oczekiwane);
  // Unlike the deduction, this box is a result field while the answer is yes, and stops being one
  // after no.
  EXPECT_TRUE(n->IsResultField());
  EXPECT_EQ(Komunikaty(n, errInfo),
            QStringList{QString::fromUtf8("Program obliczył kwotę w poz. %1 zgodnie z interpretacją opisaną w pliku "
                                          "pomocy.")
                            .arg(n->NumerPola())});
  n->PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan->Nie->SetValue(true);
  Przelicz(set.get());
  EXPECT_TRUE(n->Empty());
  EXPECT_FALSE(n->IsResultField());
}

INSTANTIATE_TEST_SUITE_P(BadaniaRozwojowe, Nastepne,
                         ::testing::Values(TNastepne{"NoRefund", std::nullopt, Zl(0), Zl(15000)},
                                           TNastepne{"RefundLeftAboveDeduction", Zl(100), Zl(40000), Zl(5000)},
                                           TNastepne{"RefundLeftBelowDeduction", Zl(100), Zl(30000), Zl(0)}),
                         [](const ::testing::TestParamInfo<TNastepne>& i) { return std::string(i.param.Nazwa); });

TEST_F(BadaniaRozwojowe, FollowingYearsWithoutAPITBRAreReported) {
  TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8* n = Kolumna(1)->PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8;
  // Even with yes chosen, a missing PIT/BR leaves the box empty instead of 0, and a message
  // explains why.
  n->PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan->Tak->SetValue(true);
  Pelne();
  EXPECT_TRUE(n->Empty());
  EXPECT_EQ(Komunikaty(n, errLow),
            QStringList{QString::fromUtf8("Nie załączono PIT/BR podatnika - program nie może obliczyć kwoty w poz. %1 "
                                          "(zgodnie z interpretacją opisaną w pliku pomocy).")
                            .arg(n->NumerPola())});
  // The spouse's question is read here, hence the even numbers 166 and 164. Its caption is
  // complete although no PIT/BR is attached.
  TFormNode* pytanie = PITSkala::ZnajdzPole(Kolumna(2), QStringLiteral(
                                                            "PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan"));
  EXPECT_TRUE(pytanie->Caption().startsWith(QString::fromUtf8("Czy program ma obliczyć kwotę w poz. 166 wg poniższego "
                                                              "wzoru:\r\na) jeśli nie wypełniono poz. 22 na PIT/BR "
                                                              "małżonka: poz. 166 na PIT-36 = poz. 20 z PIT/BR małżonka "
                                                              "- poz. 164 z PIT-36,")));
}

struct TZwrot {
  const char* Nazwa;
  bool Flaga;
  bool ZPITBR;
  // Used only when ZPITBR is true. No value leaves box 22 unfilled, which differs from typing 0.
  std::optional<Currency> Zwrot;
  const char* Tekst;  // nullptr: no message
};

class Zwrot : public BadaniaRozwojowe, public ::testing::WithParamInterface<TZwrot> {};

// The flag and a refund on the PIT/BR must go together: either one without the other gives a
// message, both together give none. A typed refund of 0 needs no flag.
TEST_P(Zwrot, TheRefundFlagAgainstTheFirstPITBR) {
  const TZwrot& p = GetParam();
  if (p.ZPITBR) {
    TPITBR* br = DodajPITBR(2);
    if (p.Zwrot) br->PITBR_KwDoZwrotu->SetValue(*p.Zwrot);
  }
  TPIT36_InfDodatZwrotNiewykorzystOdliczArt26ea* flaga =
      form->DodatkoweInformacje->GetDodatkoweInformacje(2)->PIT36_InfDodatZwrotNiewykorzystOdliczArt26ea;
  flaga->SetValue(p.Flaga);
  Pelne();
  const QStringList oczekiwane =
      p.Tekst ? QStringList{QString::fromUtf8(p.Tekst).arg(flaga->NumerPola())} : QStringList{};
  EXPECT_EQ(Komunikaty(flaga, errLow), oczekiwane);
}

INSTANTIATE_TEST_SUITE_P(
    BadaniaRozwojowe, Zwrot,
    ::testing::Values(
        TZwrot{"FlagWithoutPITBR", true, false, std::nullopt,
               "Zaznaczono kwadrat w poz. %1 a nie dołączono do zestawu PIT/BR małżonka."},
        TZwrot{"FlagWithoutRefund", true, true, std::nullopt,
               "Zaznaczono kwadrat w poz. %1 a na pierwszym PIT/BR małżonka nie podano kwoty w poz. 22."},
        TZwrot{"RefundWithoutFlag", false, true, Zl(10),
               "Nie zaznaczono kwadratu w poz. %1 a na pierwszym PIT/BR małżonka podano kwotę w poz. 22."},
        TZwrot{"FlagAndRefund", true, true, Zl(10), nullptr},
        TZwrot{"ZeroRefundWithoutFlag", false, true, Zl(0), nullptr}),
    [](const ::testing::TestParamInfo<TZwrot>& i) { return std::string(i.param.Nazwa); });

// Without joint taxation the spouse's column computes nothing; a PIT-37
// leaves the boxes as they are.
TEST_F(BadaniaRozwojowe, OnlyAPIT36AndAnOpenColumnCompute) {
  // Different amounts in the two columns show that each reads its own person's annex.
  Trzymaj(DodajPITBR(1)->PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG, Zl(100));
  Trzymaj(DodajPITBR(2)->PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG, Zl(200));
  Przelicz(set.get());
  EXPECT_EQ(Wartosc(Kolumna(2)->PIT36_KwKosztKwalifikWykazNaPITBR), Zl(200));
  Zaznacz("PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne");
  // The earlier 200 is cleared by hand, so a box still empty after recalculation proves that the
  // closed column wrote nothing.
  Kolumna(2)->PIT36_KwKosztKwalifikWykazNaPITBR->SetEmpty(true);
  Przelicz(set.get());
  EXPECT_TRUE(Kolumna(2)->PIT36_KwKosztKwalifikWykazNaPITBR->Empty());
  EXPECT_EQ(Wartosc(Kolumna(1)->PIT36_KwKosztKwalifikWykazNaPITBR), Zl(100));
  // Remembered before the switch to PIT-37, since the point is that the box keeps whatever it
  // held, not that it reaches a particular number.
  const int ilosc = form->PIT36_IloscPITBR->GetValue();
  Zaznacz("PITSkala_CzymJestem.JestemPIT37");
  Przelicz(set.get());
  EXPECT_EQ(form->PIT36_IloscPITBR->GetValue(), ilosc);
  EXPECT_EQ(Wartosc(Kolumna(1)->PIT36_KwKosztKwalifikWykazNaPITBR), Zl(100));
}

}  // namespace

}  // namespace Base_BadaniaRozwojowe_test
