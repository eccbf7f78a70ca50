// Spouse data only under joint taxation, the taxation method chosen for a
// joint settlement, the identification checks of both columns and the
// signatures.

#include "forms/pit36/TPITSkala.h"

#include "forms/pit36/TDaneIdentyfikacyjneMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_SposOpodatkowania.h"
#include "forms/pit36/TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy.h"
#include "forms/pit36/TPITSkala_Pola.h"
#include "forms/pit36/tests/PIT36Fixture.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjnePodatnika.h"

#include <gtest/gtest.h>

namespace Form_SpouseData_test {

using namespace pit36_test;

namespace {

// The %1 is filled with the number of the box that holds the spouse's data, so the same text
// serves for each box checked.
const QString kDaneMalzonka = QStringLiteral(
    "Wpisano dane ma\u0142\u017conka w poz. %1. Nale\u017cy zmieni\u0107 spos\u00f3b rozliczenia (na rozliczenie "
    "ma\u0142\u017conk\u00f3w razem) lub usun\u0105\u0107 dane ma\u0142\u017conka.");

QString DaneMalzonka(TPoleFormularza* pBox) { return kDaneMalzonka.arg(pBox->NumerPola()); }

// Has no SetUp, because the kind of settlement differs from test to test. Each test calls Utworz
// first; until then set and form are null.
class SpouseData : public ::testing::Test {
 protected:
  void Utworz(TEnumRodzajRozliczenia pKind) {
    set = NowyZestaw(pKind);
    form = NowyPITSkala(set.get());
    ASSERT_NE(form, nullptr);
    Przelicz(set.get());
  }
  TPIT36PIT37_SposOpodatkowania* Metoda() { return form->PIT36PIT37_SposOpodatkowania; }
  // The deceased mark is kept with the spouse's data in the set, not on the return, so tests using
  // it show the two influencing each other.
  TPFLogiczne* Zmarl() { return set->Podatnicy->GetPodatnik(kdMal)->DaneIdentyfikacyjne->MalzonekZmarl; }
  // The pair, its getter and the box share one name: k picks the column and the last step reaches
  // the logical box in it.
  TPFLogiczne* Art29(int k) {
    return form->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy->GetPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy(k)
        ->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy;
  }
  TPIT36PIT37_Podpis* Podpis(int k) { return form->PITSkala_PodpisMalzonkow->GetPodpis(k)->PIT36PIT37_Podpis; }
  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* form = nullptr;
};

}  // namespace

// Ticks the same box in both columns, so the clean first column shows that the check goes by
// column and not by box.
TEST_F(SpouseData, IndividualMethodReportsFilledSpouseBoxesOnly) {
  Utworz(rroPodatnika);
  EXPECT_TRUE(Metoda()->OpodatkowIndywidualne->GetValue());
  EXPECT_FALSE(form->WypelnianiePolMalzonkaDozwolone());
  Art29(1)->SetValue(true);
  Art29(2)->SetValue(true);
  Przelicz(set.get());
  EXPECT_EQ(Komunikaty(Art29(2)), QStringList{DaneMalzonka(Art29(2))});
  EXPECT_TRUE(Komunikaty(Art29(1)).isEmpty());
  Art29(2)->SetValue(false);
  Przelicz(set.get());
  EXPECT_TRUE(Komunikaty(Art29(2)).isEmpty());

  // The spouse's data stay; the message goes once the method is joint.
  Podpis(2)->SetValue(QStringLiteral("Anna"));
  Przelicz(set.get());
  EXPECT_EQ(Komunikaty(Podpis(2)), QStringList{DaneMalzonka(Podpis(2))});
  // Changing the kind of settlement is enough: the following pass moves the method to joint
  // taxation, which in turn permits the spouse's boxes.
  set->RodzajRozliczenia->SetValue(rroMalzonkowRazem);
  Przelicz(set.get());
  EXPECT_TRUE(Metoda()->OpodatkowWspolnieZMalzonkiemZyjacym->GetValue());
  EXPECT_TRUE(form->WypelnianiePolMalzonkaDozwolone());
  EXPECT_EQ(Podpis(2)->GetValue(), QStringLiteral("Anna"));
  // The complaint about spouse data gives way to the ordinary reminder for a signature, so the
  // list is not empty but holds just that one.
  EXPECT_EQ(Komunikaty(Podpis(2)),
            QStringList{QStringLiteral("Na formularzu papierowym ma\u0142\u017conek powinien z\u0142o\u017cy\u0107 "
                                       "w\u0142asnor\u0119czny podpis.")});
}

// Decides by who filled the box. A result field without the user's lock is the program's and stays
// silent; with the lock it is treated as the user's and reported.
TEST_F(SpouseData, ABoxTheProgramFilledGetsNoMessageUnlessTheUserLockedIt) {
  Utworz(rroPodatnika);
  Podpis(2)->SetValue(QStringLiteral("Anna"));
  Przelicz(set.get());
  // Turns a typed value into one that looks filled by the program. The check then has to be
  // requested, so that the messages are worked out for the new state.
  Podpis(2)->SetShortLock(false);
  Podpis(2)->SetIsResultField(true);
  Podpis(2)->SetToCheckErrors(true);
  Przelicz(set.get());
  EXPECT_TRUE(Komunikaty(Podpis(2)).isEmpty());
  Podpis(2)->SetCalcLockByUser(true);
  Podpis(2)->SetToCheckErrors(true);
  Przelicz(set.get());
  EXPECT_EQ(Komunikaty(Podpis(2)), QStringList{DaneMalzonka(Podpis(2))});
}

TEST_F(SpouseData, NoMessageOutsideTheCheckPass) {
  Utworz(rroPodatnika);
  Art29(2)->SetValue(true);
  Przelicz(set.get());
  // Removes the message left by the pass, so that one found at the end could only come from the
  // two direct calls below.
  Art29(2)->ClearErrors();
  // Outside the check pass the engine is in its value state.
  ASSERT_TRUE(form->GlobalSettings()->Calculation());
  form->AddMessages(form->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy);
  form->KomunikatDanychMalzonka(Art29(2));
  EXPECT_TRUE(Komunikaty(Art29(2)).isEmpty());
}

// Asks the form's questions straight after each change, without a pass between, so the answers
// must come from the current state of the method box.
TEST_F(SpouseData, EmptyMethodIsIndividualAndAllowsNoSpouseData) {
  Utworz(rroOsobySamotnieWychowujacejDziecko);
  Metoda()->SetEmpty(true);
  EXPECT_TRUE(form->OpodatkowanieIndywidualne());
  EXPECT_FALSE(form->OpodatkowanieWspolne());
  EXPECT_FALSE(form->WypelnianiePolMalzonkaDozwolone());
  Metoda()->OpodatkowJakoOsSamotnieWychowDzieci->SetValue(true);
  EXPECT_TRUE(form->OsobaSamotnieWychowujaca());
  EXPECT_FALSE(form->OpodatkowanieIndywidualne());
  // A single parent is neither taxed individually nor allowed spouse data, so one answer cannot be
  // derived from the other.
  EXPECT_FALSE(form->WypelnianiePolMalzonkaDozwolone());
  // The options carry pointers to the method box and its items themselves, which is why they are
  // compared by address.
  const TSposOpodatkowaniaOptions m = form->SposOpodatkowania();
  EXPECT_EQ(m.Field, Metoda());
  EXPECT_EQ(m.OpodatkowWspolnieZMalzonkiemZmarlym, Metoda()->OpodatkowWspolnieZMalzonkiemZmarlym);
  // Callers may reach the items by index, so their order is part of what must be kept.
  EXPECT_EQ(Metoda()->GetItems(3), Metoda()->OpodatkowJakoOsSamotnieWychowDzieci);
  EXPECT_EQ(Metoda()->OpodatkowIndywidualne->Caption(), QStringLiteral("OpodatkowIndywidualne"));
}

// The link works in both directions: the mark in the set moves the method, and choosing the method
// clears the mark. Whichever was changed last decides.
TEST_F(SpouseData, JointSettlementChoosesTheJointMethodByTheDeceasedMark) {
  Utworz(rroMalzonkowRazem);
  EXPECT_TRUE(Metoda()->OpodatkowWspolnieZMalzonkiemZyjacym->GetValue());
  EXPECT_FALSE(Zmarl()->GetValue());

  Zmarl()->SetValue(true);
  Przelicz(set.get());
  EXPECT_TRUE(Metoda()->OpodatkowWspolnieZMalzonkiemZmarlym->GetValue());
  EXPECT_TRUE(form->WypelnianiePolMalzonkaDozwolone());

  // The user choosing a living spouse unticks the deceased mark.
  Metoda()->OpodatkowWspolnieZMalzonkiemZyjacym->SetValue(true);
  Przelicz(set.get());
  EXPECT_TRUE(Metoda()->OpodatkowWspolnieZMalzonkiemZyjacym->GetValue());
  EXPECT_FALSE(Zmarl()->GetValue());
}

TEST_F(SpouseData, IndividualSettlementLeavesTheMethodToTheUser) {
  Utworz(rroMalzonkowOsobno);
  // The method is emptied and then explicitly asked to calculate; it must stay empty, unlike in a
  // joint settlement, where the program chooses.
  Metoda()->SetEmpty(true);
  Przelicz(set.get());
  Metoda()->SetToCalculate(true);
  Przelicz(set.get());
  EXPECT_TRUE(Metoda()->Empty());
}

// With a deceased spouse, blank address parts are accepted and just the form of the postal code is
// tested, while the taxpayer's address keeps its full check.
TEST_F(SpouseData, DeceasedSpouseAddressOnlyChecksAPolishPostalCode) {
  Utworz(rroMalzonkowRazem);
  set->SetCheckAllErrors(true);
  Zmarl()->SetValue(true);
  Przelicz(set.get());
  ASSERT_TRUE(Metoda()->OpodatkowWspolnieZMalzonkiemZmarlym->GetValue());
  TAdresZKrajem* a = form->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(2)->AdresZamieszkania;
  a->Kraj->SetValue(QStringLiteral("POLSKA"));
  Przelicz(set.get());
  // The list type is spelled out because the boxes are of different classes and need their common
  // base.
  for (TFormNode* box : std::initializer_list<TFormNode*>{a->Wojewodztwo, a->Powiat, a->Gmina, a->NrDomu,
                                                          a->Miejscowosc, a->KodPocztowy, a->Poczta}) {
    EXPECT_TRUE(Komunikaty(box).isEmpty()) << box->MemberName().toStdString() << Komunikaty(box).join(QLatin1Char('|')).toStdString();
  }
  // A Polish code has two digits, a hyphen and three digits; this one has five digits too, but the
  // hyphen is in the wrong place.
  a->KodPocztowy->SetValue(QStringLiteral("1-2345"));
  Przelicz(set.get());
  EXPECT_EQ(Komunikaty(a->KodPocztowy), QStringList{QStringLiteral("Wpisano niepoprawny kod pocztowy.")});
  // The living spouse's address is checked in full.
  TAdresZKrajem* p = form->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(1)->AdresZamieszkania;
  // Nothing was entered for the taxpayer, so the missing town has to be reported here although the
  // spouse's was not.
  EXPECT_FALSE(Komunikaty(p->Miejscowosc).isEmpty());
  // A signature of a deceased spouse must stay empty.
  Podpis(2)->SetValue(QStringLiteral("Jan"));
  Przelicz(set.get());
  EXPECT_EQ(Komunikaty(Podpis(2)), QStringList{QStringLiteral("Nie nale\u017cy wype\u0142nia\u0107 poz. %1.")
                                                   .arg(Podpis(2)->NumerPola())});
}

TEST_F(SpouseData, TheSetReadsTheSpouseAddressOfTheJointReturn) {
  Utworz(rroMalzonkowRazem);
  const TAdresZamieszkaniaOsoby mal = form->AdresZamieszkania(kdMal);
  TAdresZKrajem* a = form->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(2)->AdresZamieszkania;
  // Parts is read by position: 0 is the country, 5 the town and 9 the post office. Reordering it
  // would hand the set the wrong boxes.
  EXPECT_EQ(mal.Parts[0], a->Kraj);
  EXPECT_EQ(mal.Parts[5], a->Miejscowosc);
  EXPECT_EQ(mal.Parts[9], a->Poczta);
  // The "same address as the taxpayer" mark makes sense for the spouse alone, so the taxpayer's
  // address carries a null there and readers must allow for it.
  EXPECT_EQ(form->AdresZamieszkania(kdPod).AdresZamieszMalzonkTakiSamJakPodatn, nullptr);
  ASSERT_EQ(mal.AdresZamieszMalzonkTakiSamJakPodatn, a->AdresZamieszMalzonkTakiSamJakPodatn);
  a->AdresZamieszMalzonkTakiSamJakPodatn->SetValue(true);
  Przelicz(set.get());
  EXPECT_TRUE(set->AdresZamieszMalzonkTakiSamJakPodatn());
}

}  // namespace Form_SpouseData_test
