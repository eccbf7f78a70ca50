#include "taxyear/Tq2017_AdresSynchro.h"

#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/tests/Tq2017_PersonTestForms.h"

#include <gtest/gtest.h>

namespace Tq2017_AdresSynchro_test {

using namespace persondata_test;
using taxyear_test::Drain;

namespace {

// The ten parts of a block or buffer in the order country, voivodeship,
// district, commune, street, house number, flat number, locality, postal
// code, post office.
std::vector<TPFTekst*> Czesci(TAdresZKrajem* a) {
  return {a->Kraj, a->Wojewodztwo, a->Powiat, a->Gmina, a->Ulica, a->NrDomu, a->NrLokalu, a->Miejscowosc,
          a->KodPocztowy, a->Poczta};
}
std::vector<TPFTekst*> Czesci(TDaneIdentyfikacyjnePodatnika* b) { return b->CzesciAdresu(); }

template <class A>
QStringList Tekst(A* a) {
  QStringList out;
  for (TPFTekst* p : Czesci(a)) out << p->Value();
  return out;
}

const QStringList kPusty = QStringList(10, QString());
const QStringList kAdresA = {QStringLiteral("Polska"), QStringLiteral("mazowieckie"), QStringLiteral("warszawski"),
                             QStringLiteral("Warszawa"), QStringLiteral("Prosta"), QStringLiteral("1"),
                             QStringLiteral("2"), QStringLiteral("Warszawa"), QStringLiteral("00-001"),
                             QStringLiteral("Warszawa")};
const QStringList kAdresB = {QStringLiteral("Polska"), QStringLiteral("ma\u0142opolskie"), QStringLiteral("krakowski"),
                             QStringLiteral("Krak\u00f3w"), QStringLiteral("D\u0142uga"), QStringLiteral("7"),
                             QString(), QStringLiteral("Krak\u00f3w"), QStringLiteral("30-001"),
                             QStringLiteral("Krak\u00f3w")};

// Types the address part by part, letting the set settle after each edit as
// the user interface does.
template <class A>
void Wpisz(TZestawFormularzy* set, A* a, const QStringList& wartosci) {
  const std::vector<TPFTekst*> parts = Czesci(a);
  for (int i = 0; i < 10; ++i) {
    if (wartosci[i].isEmpty()) {
      if (!parts[i]->Empty()) parts[i]->SetEmpty(true);
    } else if (parts[i]->Value() != wartosci[i]) {
      parts[i]->SetValue(wartosci[i]);
    }
    Drain(set);
  }
}

TEST(AdresSynchro, SetCreatesThePartNodesBeforeTheSynchroniserLast) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  const int n = set->ChildCount();
  EXPECT_EQ(set->GetChilds(n - 1), set->FAdresSynchro);
  const char* names[] = {"TKrajSynchro",   "TWojewodztwoSynchro", "TPowiatSynchro",      "TGminaSynchro",
                         "TUlicaSynchro",  "TNrDomuSynchro",      "TNrLokaluSynchro",    "TMiejscowoscSynchro",
                         "TKodPocztowySynchro", "TPocztaSynchro"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(set->GetChilds(n - 11 + i)->ClassName(), QString::fromLatin1(names[i]));
  EXPECT_EQ(set->FPocztaSynchro, set->GetChilds(n - 2));
}

TEST(AdresSynchro, AddedFormTakesTheBuffersAddress) {
  auto set = TZestawFormularzy::Create(rroMalzonkowOsobno);
  Drain(set.get());
  Wpisz(set.get(), Bufor(set.get(), kdPod), kAdresA);
  Wpisz(set.get(), Bufor(set.get(), kdMal), kAdresB);
  EXPECT_FALSE(set->FDodananoFormularz);

  auto* pit38 = Dodaj<TPIT38>(set.get(), kdPod);
  auto* zap3 = Dodaj<TZAP3>(set.get(), kdMal);
  EXPECT_TRUE(set->FDodananoFormularz);
  // A different street on the new form before its first pass: the buffer
  // wins once the form is not being edited.
  pit38->Adres()->Ulica->SetValue(QStringLiteral("Krzywa"));
  set->GlobalSettings()->SetShortLockField(nullptr);
  Drain(set.get());
  EXPECT_FALSE(set->FDodananoFormularz);
  EXPECT_EQ(Tekst(pit38->Adres()), kAdresA);
  EXPECT_EQ(Tekst(zap3->Adres()), kAdresB);
  EXPECT_EQ(Tekst(zap3->AdresDoKorespondencji), kPusty);  // never written
  EXPECT_FALSE(pit38->Adres()->Ulica->IsResultField());
}

TEST(AdresSynchro, AnEditReachesEveryLikePartOfThePerson) {
  auto set = TZestawFormularzy::Create(rroMalzonkowOsobno);
  auto* pit38 = Dodaj<TPIT38>(set.get(), kdPod);
  auto* zap3 = Dodaj<TZAP3>(set.get(), kdPod);
  auto* skala = Dodaj<TPITSkala>(set.get(), kdPod);
  auto* pit38m = Dodaj<TPIT38>(set.get(), kdMal);
  Drain(set.get());
  Wpisz(set.get(), pit38->Adres(), kAdresA);
  EXPECT_EQ(Tekst(Bufor(set.get(), kdPod)), kAdresA);
  EXPECT_EQ(Tekst(zap3->Adres()), kAdresA);
  EXPECT_EQ(Tekst(skala->Adres(kdPod)), kAdresA);
  EXPECT_EQ(Tekst(pit38m->Adres()), kPusty);
  EXPECT_EQ(Tekst(Bufor(set.get(), kdMal)), kPusty);
  EXPECT_EQ(Tekst(zap3->AdresDoKorespondencji), kPusty);

  // The buffer's edit reaches the forms too.
  Bufor(set.get(), kdPod)->Ulica->SetValue(QStringLiteral("Nowa"));
  Drain(set.get());
  EXPECT_EQ(pit38->Adres()->Ulica->Value(), QStringLiteral("Nowa"));
  EXPECT_EQ(skala->Adres(kdPod)->Ulica->Value(), QStringLiteral("Nowa"));

  // The ZAP-3 correspondence address spreads nothing.
  zap3->AdresDoKorespondencji->Ulica->SetValue(QStringLiteral("Boczna"));
  Drain(set.get());
  EXPECT_EQ(pit38->Adres()->Ulica->Value(), QStringLiteral("Nowa"));
  EXPECT_EQ(Bufor(set.get(), kdPod)->Ulica->Value(), QStringLiteral("Nowa"));

  // The spouse's edit stays with the spouse.
  pit38m->Adres()->Gmina->SetValue(QStringLiteral("Gda\u0144sk"));
  Drain(set.get());
  EXPECT_EQ(Bufor(set.get(), kdMal)->Gmina->Value(), QStringLiteral("Gda\u0144sk"));
  EXPECT_EQ(Bufor(set.get(), kdPod)->Gmina->Value(), QStringLiteral("Warszawa"));
}

TEST(AdresSynchro, APartThatDoesNotFollowThePersonIsEmptied) {
  // In an individual settlement the spouse's block of the return does not
  // follow the spouse's address: a spread value empties it.
  auto set = TZestawFormularzy::Create(rroPodatnika);
  auto* skala = Dodaj<TPITSkala>(set.get(), kdPod);
  Drain(set.get());
  TAdresZKrajem* S = skala->Adres(kdMal);
  ASSERT_FALSE(S->Ulica->Synchronizowane());
  S->Ulica->SetValue(QStringLiteral("Stara"));
  Drain(set.get());
  Bufor(set.get(), kdMal)->Ulica->SetValue(QStringLiteral("Nowa"));
  Drain(set.get());
  EXPECT_TRUE(S->Ulica->Value().isEmpty());
}

// --- the joint return's "same address" box -----------------------------------------------------

class JointAddress : public ::testing::Test {
 protected:
  void SetUp() override {
    set = TZestawFormularzy::Create(rroMalzonkowRazem);
    skala = Dodaj<TPITSkala>(set.get(), kdPod);
    pit38m = Dodaj<TPIT38>(set.get(), kdMal);
    Drain(set.get());
    T = skala->Adres(kdPod);
    S = skala->Adres(kdMal);
    PB = Bufor(set.get(), kdPod);
    MB = Bufor(set.get(), kdMal);
    Wpisz(set.get(), T, kAdresA);
    Wpisz(set.get(), S, kAdresB);
  }
  void Zaznacz(bool v) {
    S->AdresZamieszMalzonkTakiSamJakPodatn->SetValue(v);
    Drain(set.get());
  }

  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* skala = nullptr;
  TPIT38* pit38m = nullptr;
  TAdresZKrajem* T = nullptr;
  TAdresZKrajem* S = nullptr;
  TDaneIdentyfikacyjnePodatnika* PB = nullptr;
  TDaneIdentyfikacyjnePodatnika* MB = nullptr;
};

TEST_F(JointAddress, EachPersonsBlockFollowsThePerson) {
  EXPECT_EQ(Tekst(PB), kAdresA);
  EXPECT_EQ(Tekst(MB), kAdresB);
  EXPECT_EQ(Tekst(pit38m->Adres()), kAdresB);
}

TEST_F(JointAddress, TickingTheBoxGivesTheSpouseTheTaxpayersAddress) {
  Zaznacz(true);
  EXPECT_EQ(Tekst(S), kPusty);
  EXPECT_EQ(Tekst(MB), kAdresA);
  EXPECT_EQ(Tekst(pit38m->Adres()), kAdresA);
  EXPECT_TRUE(MB->AdresZamieszMalzonkTakiSamJakPodatn->Value());
  EXPECT_EQ(Tekst(PB), kAdresA);
  EXPECT_TRUE(Komunikaty(set->FAdresSynchro).isEmpty());

  // Clearing it while block S is empty empties the spouse's other parts.
  Zaznacz(false);
  EXPECT_FALSE(MB->AdresZamieszMalzonkTakiSamJakPodatn->Value());
  EXPECT_EQ(Tekst(MB), kPusty);
  EXPECT_EQ(Tekst(pit38m->Adres()), kPusty);
  EXPECT_EQ(Tekst(T), kAdresA);
}

TEST_F(JointAddress, TypingIntoBlockSWithTheBoxSet) {
  Zaznacz(true);
  S->Ulica->SetValue(QStringLiteral("Inna"));
  Drain(set.get());
  // The typed block is the spouse's address elsewhere.
  QStringList typed = kPusty;
  typed[4] = QStringLiteral("Inna");
  EXPECT_EQ(Tekst(MB), typed);
  EXPECT_EQ(Tekst(pit38m->Adres()), typed);
  const QString msg = QString::fromUtf8(
      "Zaznaczono przełącznik \"Aktualny adres zamieszkania małżonka jest taki sam jak podatnika, więc nie chcę "
      "wykazywać go jeszcze raz\" i podano adres małżonka - popraw dane.");
  ASSERT_EQ(Komunikaty(S->Ulica), QStringList{msg});
  EXPECT_EQ(S->Ulica->ExistingErrors()->GetError(0)->Weight(), errHigh);
  EXPECT_TRUE(Komunikaty(S->Kraj).isEmpty());

  // An all-empty block S gives the spouse the taxpayer's address again.
  S->Ulica->SetEmpty(true);
  Drain(set.get());
  EXPECT_EQ(Tekst(MB), kAdresA);
  EXPECT_EQ(Tekst(pit38m->Adres()), kAdresA);
  EXPECT_TRUE(Komunikaty(S->Ulica).isEmpty());
}

TEST_F(JointAddress, WithTheBoxSetTheTaxpayersEditReachesBothPersonsButNotBlockS) {
  Zaznacz(true);
  T->Ulica->SetValue(QStringLiteral("Szeroka"));
  Drain(set.get());
  EXPECT_EQ(PB->Ulica->Value(), QStringLiteral("Szeroka"));
  EXPECT_EQ(MB->Ulica->Value(), QStringLiteral("Szeroka"));
  EXPECT_EQ(pit38m->Adres()->Ulica->Value(), QStringLiteral("Szeroka"));
  EXPECT_TRUE(S->Ulica->Value().isEmpty());

  // The spouse's own address part edited in the buffer reaches the spouse's
  // other blocks, but not block S under the box.
  MB->Gmina->SetValue(QStringLiteral("Inna"));
  Drain(set.get());
  EXPECT_EQ(pit38m->Adres()->Gmina->Value(), QStringLiteral("Inna"));
  EXPECT_EQ(PB->Gmina->Value(), QStringLiteral("Warszawa"));
  EXPECT_TRUE(S->Gmina->Value().isEmpty());
}

TEST_F(JointAddress, WithoutTheBoxTheTaxpayersEditStaysWithTheTaxpayer) {
  T->Ulica->SetValue(QStringLiteral("Szeroka"));
  Drain(set.get());
  EXPECT_EQ(PB->Ulica->Value(), QStringLiteral("Szeroka"));
  EXPECT_EQ(MB->Ulica->Value(), kAdresB[4]);
  EXPECT_EQ(S->Ulica->Value(), kAdresB[4]);
}

TEST_F(JointAddress, AddingAFormKeepsBlockSEmptyUnderTheBox) {
  Zaznacz(true);
  auto* zap3 = Dodaj<TZAP3>(set.get(), kdMal);
  Drain(set.get());
  EXPECT_EQ(Tekst(zap3->Adres()), kAdresA);
  EXPECT_EQ(Tekst(S), kPusty);
  EXPECT_TRUE(S->AdresZamieszMalzonkTakiSamJakPodatn->Value());
  EXPECT_EQ(Tekst(T), kAdresA);
}

// --- the questionnaire drives the set ------------------------------------------------------------

TEST(AdresSynchro, WhileTheQuestionnaireIsActiveTheBuffersAreTheSource) {
  auto set = TZestawFormularzy::Create(rroMalzonkowRazem);
  auto* skala = Dodaj<TPITSkala>(set.get(), kdPod);
  Drain(set.get());
  set->SetZeznawikAktywny(true);
  TDaneIdentyfikacyjnePodatnika* PB = Bufor(set.get(), kdPod);
  TDaneIdentyfikacyjnePodatnika* MB = Bufor(set.get(), kdMal);
  Wpisz(set.get(), PB, kAdresA);
  EXPECT_EQ(Tekst(skala->Adres(kdPod)), kAdresA);

  // A form's edit does not win over the buffer.
  skala->Adres(kdPod)->Ulica->SetValue(QStringLiteral("Krzywa"));
  Drain(set.get());
  set->GlobalSettings()->SetShortLockField(nullptr);  // the user moves on
  Drain(set.get());
  EXPECT_EQ(skala->Adres(kdPod)->Ulica->Value(), kAdresA[4]);

  // The spouse's box set on an empty spouse's address: the buffer takes the
  // taxpayer's address, block S stays empty and its box follows.
  MB->AdresZamieszMalzonkTakiSamJakPodatn->SetValue(true);
  Drain(set.get());
  EXPECT_EQ(Tekst(MB), kAdresA);
  EXPECT_EQ(Tekst(skala->Adres(kdMal)), kPusty);
  EXPECT_TRUE(skala->Adres(kdMal)->AdresZamieszMalzonkTakiSamJakPodatn->Value());

  // Clearing it while both buffers are equal empties the spouse's buffer.
  MB->AdresZamieszMalzonkTakiSamJakPodatn->SetValue(false);
  Drain(set.get());
  EXPECT_EQ(Tekst(MB), kPusty);
  EXPECT_FALSE(skala->Adres(kdMal)->AdresZamieszMalzonkTakiSamJakPodatn->Value());
}

}  // namespace

}  // namespace Tq2017_AdresSynchro_test
