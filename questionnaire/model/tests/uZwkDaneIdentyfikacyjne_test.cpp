// The identification data topic over the settlement's person records and
// its real PIT/D and PIT/O.

#include "questionnaire/model/tests/ZwkRootTesting.h"

#include "engine/TPFLogiczne.h"
#include "engine/TPFTekst.h"
#include "questionnaire/model/uZwkDaneIdentyfikacyjne.h"
#include "questionnaire/model/uZwkZrodlaSkala.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

namespace uZwkDaneIdentyfikacyjne_test {

using namespace zwk_test;

// Checks that the identification answers and the settlement's person records stay equal in both
// directions: an answer set through its interface is written to the record, and a record or form
// box changed directly is read back at rootIntf->Update(). DaneTest supplies the lookups,
// DaneIdentTest repeats one check over a table of identifiers, and DaneEdycjaTest starts from two
// persons already filled in. Attach has to run first, in the test or in SetUp, because the lookups
// go through root and rootIntf, which it sets.
const QString kBrak = QStringLiteral("Identyfikator podatkowy NIP / numer PESEL podatnika i małżonka są takie same.");

class DaneTest : public RootTest {
 protected:
  TZezDaneIdentyfikacyjneCol* Col() const { return root->DaneIdentyfikacyjneCol(); }
  // Reads the record out of the set the root holds now, not out of the fixture's own set member,
  // so the lookup stays right should the root come to hold another settlement.
  TCalcPodatnik* Osoba(TKogoDane k) const {
    auto* tree = dynamic_cast<TDataTransferSet*>(rootIntf->GetZestaw().get())->Zestaw();
    return tree->Podatnicy->GetPodatnik(k);
  }
  // A missing box, an empty box and a box holding false all give false. A test that expects false
  // therefore asserts separately that the box exists, or the check could pass on a wrong path.
  static bool Tak(TPoleFormularza* p) { return p && !p->Empty() && p->GetAsVariant().toBool(); }
  // Reaches the engine class behind the interface for Value() and SetDefaultValue(). The result is
  // null for an answer of another class, and the callers dereference it unchecked.
  static TZezBoolean* B(const TIntf<IZezBoolean>& i) { return dynamic_cast<TZezBoolean*>(i.get()); }
  // Goes through the root's public interface. For a person who already has an item it hands back
  // that item and makes no second one.
  TIntf<IDaneIdentyfikacyjne> Dodaj(TKogoDane k) { return rootIntf->GetDaneIdentyfikacyjne()->Add(k); }
};

TEST_F(DaneTest, APersonWithoutDataHasNoItemUntilAnOfficeIsTypedOnTheRecord) {
  Attach(rrPodatnika);
  // Attach has already run one Update, so the zero is the result of a cycle over empty records and
  // not just the state before the first one.
  EXPECT_EQ(Col()->ItemCount(), 0);
  // Written straight to the record, past the questionnaire: the item found below can only come
  // from the Update that reads the record.
  Osoba(kdPod)->UrzadSkarbowy->SetAsText(QStringLiteral("Urząd Skarbowy Kraków-Podgórze"));
  rootIntf->Update();
  ASSERT_EQ(Col()->ItemCount(), 1);
  TZezDaneIdentyfikacyjne* item = Col()->ItemOf(kdPod);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->UrzadSkarbowy->AsVariant().toString(), QStringLiteral("Urząd Skarbowy Kraków-Podgórze"));
  EXPECT_EQ(Col()->ItemOf(kdMal), nullptr);
  // Add finds the person's item.
  EXPECT_EQ(Dodaj(kdPod).get(), static_cast<IDaneIdentyfikacyjne*>(item));
}

TEST_F(DaneTest, TheSameAddressBoxOfTheJointReturnAloneMakesTheSpousesItem) {
  Attach(rrMalzonkowRazem);
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Form());
  // Row 1 is the spouse's block of the joint return; the box that says the address is the same as
  // the taxpayer's is looked up below it.
  TFormNode* mal = zwk::WierszNr(pit, QStringLiteral("DaneIdentyfikacyjneOsobyFizycznej"), 1);
  auto* taki = dynamic_cast<TPFLogiczne*>(zwk::Pole(mal, QStringLiteral("AdresZamieszkania.AdresZamieszMalzonkTakiSamJakPodatn")));
  ASSERT_NE(taki, nullptr);
  // No name, address or office is entered and Dodaj is not called, since either would give the
  // spouse an item for another reason.
  taki->SetValue(true);
  rootIntf->Update();
  EXPECT_NE(Col()->ItemOf(kdMal), nullptr);
}

TEST_F(DaneTest, AnswersReachThePersonRecordAndTheSpousesSeparationFollowsTheTaxpayers) {
  Attach(rrMalzonkowRazem);
  TIntf<IDaneIdentyfikacyjne> pod = Dodaj(kdPod);
  pod->GetNazwisko()->SetAsVariant(QStringLiteral("Kowalski"));
  pod->GetMiescowosc()->SetAsVariant(QStringLiteral("Łódź"));
  pod->GetPITD_OrzeczenieSeparacji()->SetAsVariant(QVariant(true));
  EXPECT_EQ(Osoba(kdPod)->DaneIdentyfikacyjne->Nazwisko->GetAsVariant().toString(), QStringLiteral("Kowalski"));
  EXPECT_EQ(Osoba(kdPod)->DaneIdentyfikacyjne->Miejscowosc->GetAsVariant().toString(), QStringLiteral("Łódź"));
  // A spouse's item made later takes the taxpayer's separation answer.
  TIntf<IDaneIdentyfikacyjne> mal = Dodaj(kdMal);
  // The taxpayer's answer was set before the spouse's item existed, so this true was taken over
  // when the item was made.
  EXPECT_TRUE(B(mal->GetPITD_OrzeczenieSeparacji())->Value());
  // From here on either person's answer changes the other's at once, with no Update between: the
  // spouse's false clears the taxpayer's, then the taxpayer's true sets the spouse's.
  mal->GetPITD_OrzeczenieSeparacji()->SetAsVariant(QVariant(false));
  EXPECT_FALSE(B(pod->GetPITD_OrzeczenieSeparacji())->Value());
  pod->GetPITD_OrzeczenieSeparacji()->SetAsVariant(QVariant(true));
  EXPECT_TRUE(B(mal->GetPITD_OrzeczenieSeparacji())->Value());
  // Only one person's tax office is shown on the joint return.
  pod->GetTen_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków()->SetAsVariant(QVariant(true));
  // Unlike the separation answer, this one is exclusive: ticking it for the spouse clears the
  // taxpayer's, in the answers and in both records.
  mal->GetTen_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków()->SetAsVariant(QVariant(true));
  EXPECT_FALSE(B(pod->GetTen_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków())->Value());
  EXPECT_TRUE(Tak(Osoba(kdMal)->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków));
  EXPECT_FALSE(Tak(Osoba(kdPod)->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków));
}

TEST_F(DaneTest, NoJointPropertyTurnsOnlyAJointVoteIntoSeparateFiling) {
  Attach(rrMalzonkowRazem);
  TIntf<IDaneIdentyfikacyjne> mal = Dodaj(kdMal);
  // The spouse's item exists but its property question is unanswered, so the joint vote passes
  // through unchanged.
  EXPECT_EQ(Col()->RequiredRodzajRozliczenia(rroMalzonkowRazem), rroMalzonkowRazem);
  B(mal->GetBrakWspolnMajatkow())->SetDefaultValue(QVariant(true));
  EXPECT_EQ(Col()->RequiredRodzajRozliczenia(rroMalzonkowRazem), rroMalzonkowOsobno);
  // Only the joint value is turned: rroMalzonkowRazem comes back as rroMalzonkowOsobno, while
  // rroPodatnika comes back as it went in. The scale vote below likewise returns the rp_PIT37 it
  // was given.
  EXPECT_EQ(Col()->RequiredRodzajRozliczenia(rroPodatnika), rroPodatnika);
  EXPECT_EQ(Col()->RequiredSkalaType(kdPod, rp_PIT37), rp_PIT37);
}

// One pair of identifiers. An empty string means the test leaves that person's answer untouched;
// message tells whether the spouse's answer must carry kBrak.
struct IdentCase {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  const char* pod;
  const char* mal;
  bool message;
};

class DaneIdentTest : public DaneTest, public ::testing::WithParamInterface<IdentCase> {};

TEST_P(DaneIdentTest, EqualIdentifiersOfBothPersonsAreFlaggedOnTheSpousesIdentifier) {
  const IdentCase& c = GetParam();
  Attach(c.kind);
  TIntf<IDaneIdentyfikacyjne> pod = Dodaj(kdPod);
  TIntf<IDaneIdentyfikacyjne> mal = Dodaj(kdMal);
  if (*c.pod) pod->GetNrIdent()->SetAsVariant(QString::fromUtf8(c.pod));
  if (*c.mal) mal->GetNrIdent()->SetAsVariant(QString::fromUtf8(c.mal));
  // Checked with no Update after the typing, so the message has to come from setting the answers
  // themselves.
  EXPECT_EQ(dynamic_cast<TZezText*>(mal->GetNrIdent().get())->UserMessageCls()->HasText(kBrak), c.message);
  // Holds for every row, the equal pairs included: the message belongs to the spouse's answer
  // alone.
  EXPECT_FALSE(dynamic_cast<TZezText*>(pod->GetNrIdent().get())->UserMessageCls()->HasText(kBrak));
}

// Equal identifiers are flagged for joint and separate filing alike, and a lone taxpayer's
// identifier is not taken as equal to a missing one. The names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Identifiers, DaneIdentTest,
    ::testing::Values(IdentCase{"EqualJoint", rrMalzonkowRazem, "85010112345", "85010112345", true},
                      IdentCase{"EqualSeparate", rrMalzonkowOsobno, "85010112345", "85010112345", true},
                      IdentCase{"Different", rrMalzonkowRazem, "85010112345", "86020212345", false},
                      IdentCase{"SpouseEmpty", rrMalzonkowRazem, "85010112345", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DaneTest, ATextAnswerWithAFalseLockKeepsItsOwnValueOverAnUnchangedRecordUntilItsLocksAreCleared) {
  Attach(rrPodatnika);
  TIntf<IDaneIdentyfikacyjne> pod = Dodaj(kdPod);
  pod->GetImie()->SetAsVariant(QStringLiteral("Jan"));
  auto* imie = dynamic_cast<TZezText*>(pod->GetImie().get());
  // The lock is decided here, and decided as false. Undecided is a state of its own, and the
  // second half of the test depends on the difference.
  ASSERT_FALSE(imie->LockedUnasigned());
  EXPECT_FALSE(imie->Locked());
  TPoleFormularza* rekord = Osoba(kdPod)->DaneIdentyfikacyjne->PierwszeImie;
  ASSERT_EQ(rekord->GetAsVariant().toString(), QStringLiteral("Jan"));
  // The answer holds a value of its own the record has not seen; the record
  // is as the answer last wrote it.
  imie->SetDefaultValue(QStringLiteral("Piotr"));
  // The record still holds "Jan", as the answer last wrote it, so nothing new came from the form:
  // the answer's "Piotr" wins and is written to the record.
  rootIntf->Update();
  EXPECT_EQ(imie->AsVariant().toString(), QStringLiteral("Piotr"));
  EXPECT_EQ(rekord->GetAsVariant().toString(), QStringLiteral("Piotr"));
  // With the lock undecided the answer follows the record even so.
  imie->SetDefaultValue(QStringLiteral("Adam"));
  // Clearing on the item reaches its answers and makes their locks undecided again.
  Col()->ItemOf(kdPod)->ClearLocks();
  EXPECT_TRUE(imie->LockedUnasigned());
  // The same situation as before, with answer "Adam" over an unchanged record "Piotr", now ends
  // the other way: the answer gives up "Adam" and takes "Piotr".
  rootIntf->Update();
  EXPECT_EQ(imie->AsVariant().toString(), QStringLiteral("Piotr"));
  EXPECT_EQ(rekord->GetAsVariant().toString(), QStringLiteral("Piotr"));
}

// A form edit of either person of a joint return, the questionnaire's own
// edits, and the undo of a form edit, each over several change cycles.
class DaneEdycjaTest : public DaneTest {
 protected:
  // The surnames differ but the street is the same for both, so a street edit that leaked from one
  // person to the other would show as a changed "Lipowa".
  void SetUp() override {
    Attach(rrMalzonkowRazem);
    pod = Dodaj(kdPod);
    mal = Dodaj(kdMal);
    pod->GetNazwisko()->SetAsVariant(QStringLiteral("Kowalski"));
    pod->GetUlica()->SetAsVariant(QStringLiteral("Lipowa"));
    mal->GetNazwisko()->SetAsVariant(QStringLiteral("Kowalska"));
    mal->GetUlica()->SetAsVariant(QStringLiteral("Lipowa"));
  }
  // An edit on a form ends in the person record, from which every form's
  // identification takes its values.
  void NaFormularzu(TKogoDane k, const char* pPath, const char* pText) const {
    TPoleFormularza* box = zwk::Pole(Osoba(k)->DaneIdentyfikacyjne, QString::fromLatin1(pPath));
    // A failed ASSERT leaves only this helper, and the calling test runs on; the path is printed
    // to tell which edit was lost.
    ASSERT_NE(box, nullptr) << pPath;
    box->SetAsText(QString::fromUtf8(pText));
  }
  // The text of the person record's box.
  QString Rekord(TKogoDane k, const char* pName) const {
    // A missing box gives a text that no test expects, so a wrong name cannot pass for an empty
    // box.
    TPoleFormularza* box = zwk::Pole(Osoba(k)->DaneIdentyfikacyjne, QString::fromLatin1(pName));
    return box ? box->GetAsVariant().toString() : QStringLiteral("(brak pola)");
  }
  static QString Odp(const TIntf<IZezText>& pAnswer) { return pAnswer->GetAsVariant().toString(); }
  // Change cycles as the program runs them: first one of a questionnaire
  // change of another answer (before any reread from the forms), then
  // rereads from the forms.
  void Cykle() {
    // The appended letter makes this a real change on every call, for example from "x" to "xx";
    // setting the same text again would not be one.
    pod->GetPoczta()->SetAsVariant(QVariant(pod->GetPoczta()->GetAsVariant().toString() + QStringLiteral("x")));
    // Several rounds, so that a value which holds for one cycle and is overwritten in the next is
    // caught.
    for (int i = 0; i < 3; ++i) rootIntf->Update();
  }

  TIntf<IDaneIdentyfikacyjne> pod;
  TIntf<IDaneIdentyfikacyjne> mal;
};

TEST_F(DaneEdycjaTest, AFormEditOfEitherPersonOutlivesTheCyclesAndItsUndoStays) {
  ASSERT_EQ(Rekord(kdMal, "Nazwisko"), QStringLiteral("Kowalska"));
  // Each person gets an edit in a different field, which leaves the other field of each as a
  // control for the checks further down.
  NaFormularzu(kdMal, "Nazwisko", "Nowak");
  NaFormularzu(kdPod, "Ulica", "Polna");
  Cykle();
  EXPECT_EQ(Rekord(kdMal, "Nazwisko"), QStringLiteral("Nowak"));
  EXPECT_EQ(Rekord(kdPod, "Ulica"), QStringLiteral("Polna"));
  EXPECT_EQ(Odp(mal->GetNazwisko()), QStringLiteral("Nowak"));
  EXPECT_EQ(Odp(pod->GetUlica()), QStringLiteral("Polna"));
  // The answers not edited on the form keep theirs.
  EXPECT_EQ(Rekord(kdPod, "Nazwisko"), QStringLiteral("Kowalski"));
  EXPECT_EQ(Rekord(kdMal, "Ulica"), QStringLiteral("Lipowa"));
  // The undo brings the earlier texts back into the form.
  NaFormularzu(kdMal, "Nazwisko", "Kowalska");
  // The restored texts equal those the questionnaire first wrote. They must still count as form
  // edits, because by now the answers hold "Nowak" and "Polna".
  NaFormularzu(kdPod, "Ulica", "Lipowa");
  Cykle();
  EXPECT_EQ(Rekord(kdMal, "Nazwisko"), QStringLiteral("Kowalska"));
  EXPECT_EQ(Rekord(kdPod, "Ulica"), QStringLiteral("Lipowa"));
  EXPECT_EQ(Odp(mal->GetNazwisko()), QStringLiteral("Kowalska"));
  EXPECT_EQ(Odp(pod->GetUlica()), QStringLiteral("Lipowa"));
}

TEST_F(DaneEdycjaTest, AnAnswerEditedAfterAFormEditReachesTheRecordAndStays) {
  NaFormularzu(kdMal, "Nazwisko", "Nowak");
  Cykle();
  mal->GetNazwisko()->SetAsVariant(QStringLiteral("Wiśniewska"));
  pod->GetUlica()->SetAsVariant(QStringLiteral("Leśna"));
  // Asked before any cycle: the typed answer reaches the record at once. The cycles that follow
  // then show that the earlier "Nowak" does not return.
  EXPECT_EQ(Rekord(kdMal, "Nazwisko"), QStringLiteral("Wiśniewska"));
  EXPECT_EQ(Rekord(kdPod, "Ulica"), QStringLiteral("Leśna"));
  Cykle();
  EXPECT_EQ(Rekord(kdMal, "Nazwisko"), QStringLiteral("Wiśniewska"));
  EXPECT_EQ(Rekord(kdPod, "Ulica"), QStringLiteral("Leśna"));
  EXPECT_EQ(Odp(mal->GetNazwisko()), QStringLiteral("Wiśniewska"));
}

TEST_F(DaneTest, TheSeparationAnswerGoesToThePITDAndFollowsIt) {
  // The set keeps one PIT/D (a second one replaces the first), so the
  // first one found is the only one.
  Attach(rrMalzonkowRazem);
  // The true asks for the return to be made if there is none, and the PIT/D is then made below it.
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  TIntf<IDataTransferPITD> d = ref->GetDataTransferPITD(0, true);
  TFormularz* f = d ? dynamic_cast<TDataTransferForm*>(d.get())->Formularz() : nullptr;
  ASSERT_NE(f, nullptr);
  // The user's forms stay: they are not the questionnaire's.
  f->SetCreatedByZeznawik(false);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Formularz());
  pit->SetCreatedByZeznawik(false);
  // Forms with data of the user's own, so that no cycle releases them.
  dynamic_cast<TPFKwotowe*>(Box(pit, QStringLiteral("DochodyStosunekPracy"), kdPod,
                                QStringLiteral("PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj")))
      ->SetValue(koltar::testing::Zl(100));
  auto* kredyt = dynamic_cast<TPFKwotowe*>(f->FindDescendantMember(QStringLiteral("PITD_ppKwotaKredytu")));
  ASSERT_NE(kredyt, nullptr);
  kredyt->SetValue(koltar::testing::Zl(5000));
  // The same set is handed over again once its forms are marked and filled, before any item is
  // added.
  rootIntf->SetZestaw(set);
  // The spouse's item is made first here, so the taxpayer's answer has to reach an item that
  // already exists.
  TIntf<IDaneIdentyfikacyjne> mal = Dodaj(kdMal);
  TIntf<IDaneIdentyfikacyjne> pod = Dodaj(kdPod);
  pod->GetPITD_OrzeczenieSeparacji()->SetAsVariant(QVariant(true));
  TPoleFormularza* box = zwk::Pole(f, QStringLiteral("PITD_OrzeczenieSeparacji"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Col()->PierwszyPITD(), f);
  EXPECT_TRUE(Tak(box));
  EXPECT_TRUE(B(mal->GetPITD_OrzeczenieSeparacji())->Value());
  // The opposite direction: the box is cleared on the form, and after one Update both persons'
  // answers have gone from true to false.
  dynamic_cast<TPFLogiczne*>(box)->SetValue(false);
  rootIntf->Update();
  EXPECT_FALSE(B(pod->GetPITD_OrzeczenieSeparacji())->Value());
  EXPECT_FALSE(B(mal->GetPITD_OrzeczenieSeparacji())->Value());
}

TEST_F(DaneTest, TheSpouseDataSwitchGoesToThePersonsOwnPITOOnly) {
  Attach(rrMalzonkowRazem);
  TIntf<IDataTransferPITSkala> ref = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  // The annex is made below the taxpayer's return, which is why only the taxpayer's answer can
  // reach it.
  TIntf<IDataTransferPITO> o = ref->GetDataTransferPITO(0, true);
  TFormularz* f = o ? dynamic_cast<TDataTransferForm*>(o.get())->Formularz() : nullptr;
  ASSERT_NE(f, nullptr);
  auto* pit = dynamic_cast<TPITSkala*>(dynamic_cast<TDataTransferForm*>(ref.get())->Formularz());
  pit->SetCreatedByZeznawik(false);
  f->SetCreatedByZeznawik(false);
  // Data of the user's own on both forms, so that no cycle releases them.
  dynamic_cast<TPFKwotowe*>(Box(pit, QStringLiteral("DochodyStosunekPracy"), kdPod,
                                QStringLiteral("PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj")))
      ->SetValue(koltar::testing::Zl(100));
  auto* opis = dynamic_cast<TPoleFormularza*>(f->FindDescendantMember(QStringLiteral("PITO_InneUlgiOdDochodu_opis")));
  ASSERT_NE(opis, nullptr);
  opis->SetAsText(QStringLiteral("ulga"));
  rootIntf->SetZestaw(set);
  TIntf<IDaneIdentyfikacyjne> pod = Dodaj(kdPod);
  TIntf<IDaneIdentyfikacyjne> mal = Dodaj(kdMal);
  TPoleFormularza* box = zwk::Pole(f, QStringLiteral("PITO_NieWypelniamDanychMalzonkaNaPITO"));
  ASSERT_NE(box, nullptr);
  // The spouse has no PIT/O of his or her own: the answer reaches no form.
  mal->GetPITO_NieWypelniamDanychMalzonkaNaPITO()->SetAsVariant(QVariant(true));
  EXPECT_FALSE(Tak(box));
  pod->GetPITO_NieWypelniamDanychMalzonkaNaPITO()->SetAsVariant(QVariant(true));
  EXPECT_TRUE(Tak(box));
  // Only the taxpayer's answer follows the cleared box. The spouse's stays true, since this
  // answer, unlike the separation, is not shared between the two.
  dynamic_cast<TPFLogiczne*>(box)->SetValue(false);
  rootIntf->Update();
  EXPECT_FALSE(B(pod->GetPITO_NieWypelniamDanychMalzonkaNaPITO())->Value());
  EXPECT_TRUE(B(mal->GetPITO_NieWypelniamDanychMalzonkaNaPITO())->Value());
}

}  // namespace uZwkDaneIdentyfikacyjne_test
