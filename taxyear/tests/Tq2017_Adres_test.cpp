#include "taxyear/Tq2017_Adres.h"

#include "engine/TFormulKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Tq2017_Adres_test {

using namespace taxyear_test;

namespace {

// The members of the set's address list that lie on forms (the persons'
// buffers are members too).
std::vector<TPoleFormularza*> PolaFormularzy(TZestawFormularzy* set) {
  // The order of the set's list is kept, because tests compare it element by element and look at
  // its first and last entry.
  std::vector<TPoleFormularza*> out;
  for (TPoleFormularza* p : set->FListaDanychAdresowych) {
    if (!p->IsInContextOf(set->Podatnicy)) out.push_back(p);
  }
  return out;
}

// The blocks whose fields stay out of the list or the buffer.
class TZAP3_AdresDoKorespondencji : public TAdresZKrajem {
 public:
  using TAdresZKrajem::TAdresZKrajem;
};
// Adds nothing to its base, like the class above. Its type alone sets the node apart, so the tests
// can show that the kind of block around or behind an address changes how its fields behave.
class TPITCFC_ZagrSpolkaKontrolowana : public TFormNode {
 public:
  using TFormNode::TFormNode;
};

// A person's section with a residence address, checked as the
// identification sections check it.
class TSekcjaZAdresem : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  // Null until InitializeChilds has run; the tests read it straight after CreateObj.
  TAdresZKrajem* AdresZamieszkania = nullptr;

 protected:
  void InitializeChilds() override {
    // The base goes first, so the address comes after the base's own children.
    TFormulKogoData::InitializeChilds();
    AdresZamieszkania = CreateObj<TAdresZKrajem>(this, QStringLiteral("Adres z krajem"), true);
  }
  // Runs the address checks one after another behind the base's own. There is no call for the
  // street or the flat number, so an empty Ulica or NrLokalu gets no message from here.
  void DoCheck() override {
    TFormulKogoData::DoCheck();
    TAdresZKrajem* a = AdresZamieszkania;
    a->CheckWojewodztwo();
    a->CheckPowiat();
    a->CheckGmina();
    a->CheckPoczta();
    a->CheckKodPocztowy();
    a->CheckKraj();
    a->CheckNrDomu();
    a->CheckMiejscowosc();
  }
};

std::unique_ptr<TZestawFormularzy> NowyZestaw(TEnumRodzajRozliczenia k = rroPodatnika) {
  // The caller owns the set. By default it is made for a single taxpayer; the tests about spouses
  // pass another kind.
  return TFormNode::CreateRoot<TZestawFormularzy>(k, nullptr, QString(), true);
}

template <class F>
F* Formularz(TZestawFormularzy* set, TKogoDane k) {
  // The class handed to AddForm is taken from the same F as the cast, so the two must stay in
  // step.
  return static_cast<F*>(set->AddForm(FormularzClass<F>(), k));
}

// For the spouse's section on a shared return the tests pass kdMal together with false for
// podatnikOnForm. With the default of true the section stands for the form's own taxpayer.
TSekcjaZAdresem* Sekcja(TFormNode* form, TKogoDane k, bool podatnikOnForm = true) {
  return TFormNode::CreateObj<TSekcjaZAdresem>(form, k, podatnikOnForm, QString(), true);
}

void Przelicz(TFormNode* set) {
  // The work happens inside the call, so the body is empty. The loop ends when no modified object
  // is left, which also covers objects that become modified on the way.
  while (set->GetNextModifedObject()) {
  }
}

QStringList Komunikaty(TFormNode* n) {
  QStringList out;
  // A node may have no error list yet. That gives an empty result, just like a list with nothing
  // in it, so tests need not tell the two apart.
  if (const TErrors* e = n->ExistingErrors()) {
    for (int i = 0; i < e->Count(); ++i) out << e->GetError(i)->Text();
  }
  return out;
}

// A complete Polish address, to take fields away from.
void Wypelnij(TAdresZKrajem* a, const QString& kraj = QStringLiteral("Polska")) {
  // The flat number is left out. The Polish region and post code go in whatever country is passed,
  // so a case abroad differs from a domestic one in its country alone until the test removes
  // something.
  a->Kraj->SetValue(kraj);
  a->Wojewodztwo->SetValue(QStringLiteral("mazowieckie"));
  a->Powiat->SetValue(QStringLiteral("warszawski"));
  a->Gmina->SetValue(QStringLiteral("Warszawa"));
  a->Ulica->SetValue(QStringLiteral("Prosta"));
  a->NrDomu->SetValue(QStringLiteral("1"));
  a->Miejscowosc->SetValue(QStringLiteral("Warszawa"));
  a->KodPocztowy->SetValue(QStringLiteral("00-001"));
  a->Poczta->SetValue(QStringLiteral("Warszawa"));
}

}  // namespace

TEST(Adres, ChildrenCaptionsAndList) {
  auto set = NowyZestaw();
  auto* form = Formularz<TPIT38>(set.get(), kdPod);
  TAdresZKrajem* a = Sekcja(form, kdPod)->AdresZamieszkania;
  ASSERT_EQ(a->ChildCount(), 11);
  EXPECT_EQ(a->GetChilds(0), a->Kraj);
  EXPECT_EQ(a->GetChilds(1), a->Wojewodztwo);
  EXPECT_EQ(a->GetChilds(10), a->AdresZamieszMalzonkTakiSamJakPodatn);
  EXPECT_EQ(a->Kraj->Caption(), QStringLiteral("Kraj"));
  EXPECT_EQ(a->Miejscowosc->Caption(), QStringLiteral("Miejscowo\u015b\u0107"));
  EXPECT_EQ(a->KodPocztowy->Caption(), QStringLiteral("Kod pocztowy"));
  // The list has its own order: Kraj is child 0 of the block but comes last here, after the
  // same-address box.
  const std::vector<TPoleFormularza*> expected = {a->Wojewodztwo, a->Powiat,   a->Gmina,       a->Ulica,
                                                  a->NrDomu,      a->NrLokalu, a->Miejscowosc, a->KodPocztowy,
                                                  a->Poczta,      a->AdresZamieszMalzonkTakiSamJakPodatn,
                                                  a->Kraj};
  EXPECT_EQ(PolaFormularzy(set.get()), expected);
  EXPECT_EQ(a->Kraj->SynchroTypes(), QStringLiteral("{98E123B5-BBBB-4812-B230-A115CDC4965A}"));
  EXPECT_EQ(a->Poczta->SynchroTypes(), QStringLiteral("{B8BA2493-BF8F-498C-833E-E67A8108AECC}"));
  EXPECT_EQ(a->Gmina->GetContextData(), QStringLiteral("{D6E6207C-286C-44E8-9CA1-F43EF77A0F5D}"));
  // The same field of the spouse's section carries different context data, so the two persons'
  // fields can be told apart on one form.
  TAdresZKrajem* m = Sekcja(form, kdMal, false)->AdresZamieszkania;
  EXPECT_EQ(m->Gmina->GetContextData(), QStringLiteral("{7DFE8B52-8F1D-426B-B12E-18ADF556493F}"));
  // Two sections with 11 fields apiece, both on the one form.
  EXPECT_EQ(PolaFormularzy(set.get()).size(), 22u);
}

TEST(Adres, DestroyingAFormTakesItsFieldsOutOfTheList) {
  auto set = NowyZestaw();
  Sekcja(Formularz<TPIT38>(set.get(), kdPod), kdPod);
  TAdresZKrajem* kept = Sekcja(Formularz<TPIT39>(set.get(), kdPod), kdPod)->AdresZamieszkania;
  ASSERT_EQ(PolaFormularzy(set.get()).size(), 22u);
  // Item 0 is the PIT-38, added first. Its 11 fields must go and the 11 of the PIT-39 must stay,
  // so 22 becomes 11. The pointer kept from the PIT-39 is still good afterwards.
  ASSERT_TRUE(set->RemoveItem(0));
  ASSERT_EQ(PolaFormularzy(set.get()).size(), 11u);
  EXPECT_EQ(PolaFormularzy(set.get()).front(), kept->Wojewodztwo);
  EXPECT_EQ(PolaFormularzy(set.get()).back(), kept->Kraj);
}

TEST(Adres, ZAP3CorrespondenceStaysOutOfTheListAndTheSynchronisation) {
  auto set = NowyZestaw();
  auto* form = Formularz<TZAP3>(set.get(), kdPod);
  TAdresZKrajem* zam = Sekcja(form, kdPod)->AdresZamieszkania;
  auto* kor = TFormNode::CreateObj<TZAP3_AdresDoKorespondencji>(form, QString(), true);
  const std::vector<TPoleFormularza*> lista = PolaFormularzy(set.get());
  EXPECT_EQ(lista.size(), 11u);
  // The size alone would not show whose 11 fields were listed, so a field of the correspondence
  // block is looked for by its pointer.
  EXPECT_TRUE(std::find(lista.begin(), lista.end(), kor->Kraj) == lista.end());
  // Children 0 to 9 are the address fields. Child 10 is the same-address box, which holds true or
  // false, so the cast to TAdresPole has to stop before it.
  for (int i = 0; i < 10; ++i) {
    EXPECT_FALSE(static_cast<TAdresPole*>(kor->GetChilds(i))->Synchronizowane()) << i;
    EXPECT_TRUE(static_cast<TAdresPole*>(zam->GetChilds(i))->Synchronizowane()) << i;
  }
}

TEST(Adres, SynchronisedByForm) {
  auto set = NowyZestaw(rroMalzonkowOsobno);
  TAdresZKrajem* a19 = Sekcja(Formularz<TPIT19A>(set.get(), kdPod), kdPod)->AdresZamieszkania;
  EXPECT_FALSE(a19->Kraj->Synchronizowane());
  EXPECT_FALSE(a19->Gmina->Synchronizowane());

  // With spouses settling separately, the tax scale return synchronises the taxpayer's address but
  // not a spouse's section on it. The joint set at the end of this test expects the opposite for
  // the spouse.
  auto* skala = Formularz<TPITSkala>(set.get(), kdPod);
  EXPECT_TRUE(Sekcja(skala, kdPod, true)->AdresZamieszkania->Ulica->Synchronizowane());
  EXPECT_FALSE(Sekcja(skala, kdMal, false)->AdresZamieszkania->Ulica->Synchronizowane());

  auto* cfc = Formularz<TPITCFC>(set.get(), kdPod);
  auto* spolka = TFormNode::CreateObj<TPITCFC_ZagrSpolkaKontrolowana>(cfc, QString(), true);
  // The address is a plain TAdresZKrajem; its parent makes the difference. Under the company block
  // the town stays out while the district stays in, and the taxpayer's own town on the same form
  // is synchronised.
  auto* adresSpolki = TFormNode::CreateObj<TAdresZKrajem>(spolka, QString(), true);
  EXPECT_FALSE(adresSpolki->Miejscowosc->Synchronizowane());
  EXPECT_TRUE(adresSpolki->Powiat->Synchronizowane());
  EXPECT_TRUE(Sekcja(cfc, kdPod)->AdresZamieszkania->Miejscowosc->Synchronizowane());

  auto joint = NowyZestaw(rroMalzonkowRazem);
  auto* wspolny = Formularz<TPITSkala>(joint.get(), kdPod);
  EXPECT_TRUE(Sekcja(wspolny, kdMal, false)->AdresZamieszkania->Ulica->Synchronizowane());
}

TEST(Adres, FieldsLeaveTheSynchronisationOfLikeFields) {
  auto set = NowyZestaw();
  TAdresZKrajem* a = Sekcja(Formularz<TPIT38>(set.get(), kdPod), kdPod)->AdresZamieszkania;
  // The flag is raised by hand, and the recalculation is expected to lower it again. It is not the
  // same as Synchronizowane(), which is true for the fields of a PIT-38 address elsewhere in these
  // tests.
  a->Gmina->SetSynchronization(true);
  a->Gmina->SetValue(QStringLiteral("X"));
  Przelicz(set.get());
  EXPECT_FALSE(a->Gmina->Synchronization());
}

// --- checks ---------------------------------------------------------------------

namespace {

// One row of the message table: what the address holds and which messages must remain on the
// commune and on the post code. An empty list means no message.
struct CheckCase {
  const char* name;
  const char* kraj;
  // A null pointer empties the field, while a text is written as it stands.
  const char* kod;
  bool emptyGmina;
  bool gateMessages;  // KomunikatyDanychIdentyfikacyjnychAktywne
  QStringList gmina;
  QStringList kodMsgs;
};

class AdresCheckTest : public ::testing::TestWithParam<CheckCase> {};

}  // namespace

TEST_P(AdresCheckTest, Messages) {
  const CheckCase& c = GetParam();
  auto set = NowyZestaw();
  set->SetCheckAllErrors(true);
  set->SetKomunikatyDanychIdentyfikacyjnychAktywne(c.gateMessages);
  TAdresZKrajem* a = Sekcja(Formularz<TPIT38>(set.get(), kdPod), kdPod)->AdresZamieszkania;
  Przelicz(set.get());  // the new form takes the (empty) address of the buffer first
  // The full address goes in first and fields are emptied afterwards; in the other order the
  // filling would undo the removal.
  Wypelnij(a, QString::fromUtf8(c.kraj));
  if (c.emptyGmina) a->Gmina->SetEmpty(true);
  if (c.kod) {
    a->KodPocztowy->SetValue(QString::fromUtf8(c.kod));
  } else {
    a->KodPocztowy->SetEmpty(true);
  }
  Przelicz(set.get());
  EXPECT_EQ(Komunikaty(a->Gmina), c.gmina);
  EXPECT_EQ(Komunikaty(a->KodPocztowy), c.kodMsgs);
}

const QString kGmina = QStringLiteral("Nie podano gminy.");
const QString kBrakKodu = QStringLiteral("Nie podano kodu pocztowego.");
const QString kZlyKod = QStringLiteral("Wpisano niepoprawny kod pocztowy.");

// The rows separate three rules. Poland is recognised in capitals too, so POLSKA without a commune
// is reported. Abroad a missing code is still reported for Niemcy, but the code 00-01 passes for
// Czechy. With the gate closed the missing commune and code are silent, yet the malformed 00-01
// still gets its message. The code 00001 is accepted without its dash. Row names become test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Adres, AdresCheckTest,
    ::testing::Values(CheckCase{"UpperCasePoland", "POLSKA", "00-001", true, true, {kGmina}, {}},
                      CheckCase{"Abroad", "Niemcy", nullptr, true, true, {}, {kBrakKodu}},
                      CheckCase{"FiveDigits", "Polska", "00001", false, true, {}, {}},
                      CheckCase{"BadCode", "Polska", "00-01", false, true, {}, {kZlyKod}},
                      CheckCase{"BadCodeAbroad", "Czechy", "00-01", false, true, {}, {}},
                      CheckCase{"GateClosedStillFormat", "Polska", "00-01", true, false, {}, {kZlyKod}},
                      CheckCase{"GateClosedNoMissing", "Polska", nullptr, true, false, {}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(Adres, MissingFieldsWithWeights) {
  auto set = NowyZestaw();
  set->SetCheckAllErrors(true);
  TAdresZKrajem* a = Sekcja(Formularz<TPIT38>(set.get(), kdPod), kdPod)->AdresZamieszkania;
  Przelicz(set.get());
  // Just the street gets a text, so country, house number, town and post code are missing
  // together.
  a->Ulica->SetValue(QStringLiteral("x"));
  Przelicz(set.get());
  // An empty country is not Poland: only the country-independent messages.
  EXPECT_EQ(Komunikaty(a->Kraj), QStringList{QStringLiteral("Nie podano kraju.")});
  EXPECT_EQ(Komunikaty(a->NrDomu), QStringList{QStringLiteral("Nie podano numeru domu.")});
  EXPECT_EQ(Komunikaty(a->Miejscowosc), QStringList{QStringLiteral("Nie podano miejscowo\u015bci.")});
  EXPECT_EQ(Komunikaty(a->KodPocztowy), QStringList{kBrakKodu});
  EXPECT_TRUE(Komunikaty(a->Wojewodztwo).isEmpty());
  EXPECT_EQ(a->Kraj->ExistingErrors()->GetError(0)->Weight(), errLow);

  // Naming Poland brings in the messages about province, district and post office. The code 1 is
  // no longer missing but malformed, so its message changes and its weight is errMid, where the
  // missing country had errLow.
  a->Kraj->SetValue(QStringLiteral("Polska"));
  a->KodPocztowy->SetValue(QStringLiteral("1"));
  Przelicz(set.get());
  EXPECT_EQ(Komunikaty(a->Wojewodztwo), QStringList{QStringLiteral("Nie podano wojew\u00f3dztwa.")});
  EXPECT_EQ(Komunikaty(a->Powiat), QStringList{QStringLiteral("Nie podano powiatu.")});
  EXPECT_EQ(Komunikaty(a->Poczta), QStringList{QStringLiteral("Nie podano poczty.")});
  // An assertion, because the next line reads error 0 and needs the list to exist.
  ASSERT_EQ(Komunikaty(a->KodPocztowy), QStringList{kZlyKod});
  EXPECT_EQ(a->KodPocztowy->ExistingErrors()->GetError(0)->Weight(), errMid);
  EXPECT_TRUE(Komunikaty(a->Kraj).isEmpty());
}

TEST(Adres, SameAddressExceptionOnlyOnTheTaxScaleReturn) {
  auto set = NowyZestaw(rroMalzonkowRazem);
  set->SetCheckAllErrors(true);
  auto* skala = Formularz<TPITSkala>(set.get(), kdPod);
  skala->Adres[1].AdresZamieszMalzonkTakiSamJakPodatn->SetValue(true);
  // Ticking the box on the return has to reach the set. Without that the silence expected below
  // would prove nothing.
  ASSERT_TRUE(set->AdresZamieszMalzonkTakiSamJakPodatn());
  TAdresZKrajem* pod = Sekcja(skala, kdPod, true)->AdresZamieszkania;
  TAdresZKrajem* mal = Sekcja(skala, kdMal, false)->AdresZamieszkania;
  TAdresZKrajem* a38 = Sekcja(Formularz<TPIT38>(set.get(), kdPod), kdPod)->AdresZamieszkania;
  Przelicz(set.get());
  // The three addresses get the same faulty data: Poland, the code 0-1 and no commune. The two on
  // the tax scale return must stay silent, while the one on the PIT-38 must report both code and
  // commune.
  for (TAdresZKrajem* a : {pod, mal, a38}) {
    a->Kraj->SetValue(QStringLiteral("Polska"));
    a->KodPocztowy->SetValue(QStringLiteral("0-1"));
  }
  Przelicz(set.get());
  for (TAdresZKrajem* a : {pod, mal}) {
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Komunikaty(a->GetChilds(i)).isEmpty()) << i;
  }
  EXPECT_EQ(Komunikaty(a38->KodPocztowy), QStringList{kZlyKod});
  EXPECT_EQ(Komunikaty(a38->Gmina), QStringList{kGmina});
}

TEST(Adres, LoadedTextGoesIntoThePersonsBuffer) {
  auto set = NowyZestaw();
  TPFTekst* bufor = set->Podatnicy->GetPodatnik(kdPod)->DaneIdentyfikacyjne->Miejscowosc;
  auto* cfc = Formularz<TPITCFC>(set.get(), kdPod);
  TAdresZKrajem* a = Sekcja(Formularz<TPIT38>(set.get(), kdPod), kdPod)->AdresZamieszkania;
  auto* spolka = TFormNode::CreateObj<TAdresZKrajem>(
      TFormNode::CreateObj<TPITCFC_ZagrSpolkaKontrolowana>(cfc, QString(), true), QString(), true);

  a->Miejscowosc->SetValue(QStringLiteral("Krak\u00f3w"));  // not loading: the buffer keeps nothing
  EXPECT_TRUE(bufor->Value().isEmpty());

  // While loading, the company's town must not reach the taxpayer's buffer, but the town from the
  // taxpayer's own section must. An empty text loaded later leaves the buffered town in place.
  set->GlobalSettings()->SetLoadingData(true);
  spolka->Miejscowosc->SetValue(QStringLiteral("Wiede\u0144"));
  EXPECT_TRUE(bufor->Value().isEmpty());
  a->Miejscowosc->SetValue(QStringLiteral("Gda\u0144sk"));
  EXPECT_EQ(bufor->Value(), QStringLiteral("Gda\u0144sk"));
  a->Miejscowosc->SetValue(QString());
  EXPECT_EQ(bufor->Value(), QStringLiteral("Gda\u0144sk"));
  set->GlobalSettings()->SetLoadingData(false);
}

}  // namespace Tq2017_Adres_test
