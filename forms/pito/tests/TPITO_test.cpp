// The PIT/O annex: its tree, number, person data, accessors and the check of
// repeated children.

#include "forms/pito/tests/PITOFixture.h"

namespace TPITO_test {

using namespace pito_test;
using namespace UPITO;

namespace {

// The whole tree is pinned by name and order, so adding, renaming or moving a direct child of the
// annex has to be matched in the list here.
TEST(PITO, CaptionVersionAndChildrenInCreationOrder) {
  PITOFixture f;
  TPITO* p = f.Dodaj();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Caption(), QStringLiteral("PIT/O"));
  EXPECT_EQ(p->Version(), QStringLiteral("22"));
  QStringList nazwy;
  for (int i = 0; i < p->ChildCount(); ++i) nazwy << p->GetChilds(i)->MemberName();
  const QStringList oczekiwane = {
      "DaneIdentyfikacyjne", "PITO_NieWypelniamDanychMalzonkaNaPITO", "Rok", "PITO_NrZalacznika",
      "PITO_OdliczeniaOdDochoduMalzonkow", "PITO_InneUlgiOdDochodu_opis", "PITO_OdliczeniaOdPodatkuMalzonkow",
      "PITO_OdliczeniaOdPodatku", "PITO_ppSposobObliczeniaUlgaArt27g", "PITO_InformacjaOObdarowanymIDarowiznie1",
      "PITO_InformacjaOObdarowanymIDarowiznie2", "PITO_InformacjaOObdarowanymIDarowiznie3",
      "PITO_InformacjaOObdarowanymIDarowiznie4", "PITO_InformacjaOObdarowanymIDarowiznie5",
      "PITO_DaneIdentyfikacyjneDziecka1", "PITO_DaneIdentyfikacyjneDziecka2", "PITO_DaneIdentyfikacyjneDziecka3",
      "PITO_DaneIdentyfikacyjneDziecka4", "PITO_DaneIdentyfikacyjneDziecka5", "PITO_DaneIdentyfikacyjneDziecka6",
      "PITO_UlgaNaDzieciObliczanaAutomatycznie"};
  EXPECT_EQ(nazwy, oczekiwane);
  // The member paths the return and the tax year read.
  EXPECT_EQ(p->FindMember(QStringLiteral("PITO_OdliczeniaOdDochoduMalzonkow.Dane podatnika")), nullptr);
  // This path starts at the person's column, not at the annex: the lookup is made on the node
  // Dochod returns.
  EXPECT_EQ(Dochod(p, 1)->FindMember(QStringLiteral("PITO_RazemOdliczeniaOdDochodu")),
            Dochod(p, 1)->PITO_RazemOdliczeniaOdDochodu);
  EXPECT_EQ(Podatek(p, 2)->FindMember(QStringLiteral("PITO_RazemOdliczeniaOdPodatku")),
            Podatek(p, 2)->PITO_RazemOdliczeniaOdPodatku);
  // Month numbers in member names start at 1 and array slots at 0, so the name ending in 07 is
  // slot 6.
  EXPECT_EQ(Dochod(p, 1)->FindMember(QStringLiteral("PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki07DoOdliczenia")),
            Dochod(p, 1)->PITO_Rehabilitacyjne->PITO_pp1Rehabilitacyjne->PITO_ppLekiDoOdliczenia[6]);
  EXPECT_EQ(Osoba(p, 1)->Caption(), QStringLiteral("Dane podatnika"));
  EXPECT_EQ(Osoba(p, 2)->Caption(), QStringLiteral("Dane ma\u0142\u017conka"));
  EXPECT_TRUE(Osoba(p, 2)->NrIdent->NIPEnabled());
  EXPECT_TRUE(Osoba(p, 2)->NrIdent->PESELEnabled());
  // Captions of the child blocks also count from 1: slot 5 is E.6.
  EXPECT_EQ(p->PITO_DaneIdentyfikacyjneDziecka[5]->Caption(), QStringLiteral("E.6"));
  EXPECT_EQ(p->PITO_NrZalacznika->Max(), 99);
  // Captions name the person of the column.
  EXPECT_EQ(Podatek(p, 2)->PITO_InneUlgiOdPodatku->PITO_pp1InneUlgiOdPodatku->Caption(),
            QStringLiteral("Inne ulgi ma\u0142\u017conka od podatku, niewymienione w wierszach od 1 do 4"));
  EXPECT_EQ(Dochod(p, 1)->PITO_Rehabilitacyjne->PITO_pp1Rehabilitacyjne->PITO_ppLeki[9]->Caption(),
            QStringLiteral("Kwota (podatnika) wydana na leki (pa\u017adziernik)"));
}

// Column 1 belongs to the annex's owner, whoever that is. On the spouse's annex the taxpayer is
// therefore in column 2, and code that takes column 1 for the taxpayer would read the wrong
// person.
TEST(PITO, TheColumnsOfASpousesAnnexStartWithTheOwner) {
  PITOFixture f(Zeznanie::PIT37, kdMal);
  TPITO* p = f.Dodaj();
  EXPECT_EQ(p->KogoDane(), kdMal);
  EXPECT_EQ(Dochod(p, 1)->GetKogoDane(), kdMal);
  EXPECT_EQ(p->PITO_OdliczeniaOdDochoduMalzonkow->OdliczeniaOdDochoduOsoby(kdPod), Dochod(p, 2));
  // An undefined person is not the owner, so the lookup ends in the second column instead of
  // returning null.
  EXPECT_EQ(p->PITO_OdliczeniaOdDochoduMalzonkow->OdliczeniaOdDochoduOsoby(kdUndef), Dochod(p, 2));
  // The two accessors cross on the spouse's annex: Podatnik(kdPod) is the object PitPodatnik gives
  // for kdMal, and the other way round. They cannot be swapped for one another unless the taxpayer
  // owns the annex.
  EXPECT_EQ(p->Podatnik(kdPod), p->PitPodatnik(kdMal));
  EXPECT_EQ(p->Podatnik(kdMal), p->PitPodatnik(kdPod));
}

TEST(PITO, TheNumberFollowsThePositionAndATypedOtherNumberIsReported) {
  PITOFixture f;
  TPITO* a1 = f.Dodaj();
  TPITO* a2 = f.Dodaj();
  f.Przelicz();
  EXPECT_EQ(a1->PITO_NrZalacznika->GetValue(), 1);
  EXPECT_EQ(a2->PITO_NrZalacznika->GetValue(), 2);
  EXPECT_EQ(a2->NrZalacznikaPITO(), 2);
  // The second annex has the calculated number 2. A typed 5 must survive the recalculation and be
  // reported, not silently replaced.
  a2->PITO_NrZalacznika->SetValue(5);
  f.CheckPass();
  f.Przelicz();
  EXPECT_EQ(a2->PITO_NrZalacznika->GetValue(), 5);
  EXPECT_TRUE(MessagesOf(a2->PITO_NrZalacznika, errMid)
                  .contains(QStringLiteral("Zawarto\u015b\u0107 pola jest niezgodna z obliczonym numerem.")));
}

// Two ways of counting meet here. The block accessor takes 0 to 5 and the PESEL accessor starts at
// 1, so block 0 and PESEL 1 are the same child, and PESEL 0 gives null.
TEST(PITO, ChildBlockIndexOutsideZeroToFiveIsNil) {
  PITOFixture f;
  TPITO* p = f.Dodaj();
  EXPECT_EQ(p->GetPITO_DaneIdentyfikacyjneDziecka(0), p->PITO_DaneIdentyfikacyjneDziecka[0]);
  EXPECT_EQ(p->GetPITO_DaneIdentyfikacyjneDziecka(5), p->PITO_DaneIdentyfikacyjneDziecka[5]);
  EXPECT_EQ(p->GetPITO_DaneIdentyfikacyjneDziecka(6), nullptr);
  EXPECT_EQ(p->GetPITO_DaneIdentyfikacyjneDziecka(-1), nullptr);
  EXPECT_EQ(p->PITO_PESELDziecka(0), nullptr);
  EXPECT_EQ(p->PITO_PESELDziecka(1), p->PITO_DaneIdentyfikacyjneDziecka[0]->PITO_PESELDziecka);
}

TEST(PITO, SpouseDataByADoneeAmountOtherThanZero) {
  PITOFixture f;
  TPITO* p = f.Dodaj();
  f.Przelicz();
  EXPECT_FALSE(p->ZawieraDaneOsoby(kdMal));
  // Slot 3 is the fourth donee block; the amount sits in the spouse's part of it.
  TPITO_KwotaDarowizny* kwota =
      p->PITO_InformacjaOObdarowanymIDarowiznie[3]->PITO_KwotaDarowiznyMalzonkow->KwotaDarowiznyOsoby(kdMal)
          ->PITO_KwotaDarowizny;
  // A zero is a filled field but does not count as spouse data. After 120 the answer turns true
  // for the spouse and stays false for the taxpayer.
  kwota->SetValue(Zl(0));
  EXPECT_FALSE(p->ZawieraDaneOsoby(kdMal));
  kwota->SetValue(Zl(120));
  EXPECT_TRUE(p->ZawieraDaneOsoby(kdMal));
  EXPECT_FALSE(p->ZawieraDaneOsoby(kdPod));
  // The return gives the same answer over its annexes, and no recalculation is needed after the
  // amount is typed.
  EXPECT_TRUE(f.skala->PITyOZawierajaDaneOsoby(kdMal));
}

// Three kinds of input are filled first: a child's text, a month box in one person's column and an
// option in the other's. Clearing has to reach all of them, including the last child block.
TEST(PITO, ClearFieldsEmptiesTheChildrenAndTheColumnsBoxes) {
  PITOFixture f;
  TPITO* p = f.Dodaj();
  p->PITO_PESELDziecka(6)->SetValue(QStringLiteral("15221512345"));
  p->PitPodatnik(kdPod)->PITO_OdliczenieMiesiac(2, 5)->SetValue(true);
  p->PitPodatnik(kdMal)->PITO_pp1UlgaNaDzieci()->UlgaNaDzieciObliczanaPrzezProgram->SetValue(true);
  p->ClearFields();
  EXPECT_TRUE(p->PITO_PESELDziecka(6)->Empty());
  EXPECT_FALSE(Zaznaczone(p->PitPodatnik(kdPod)->PITO_OdliczenieMiesiac(2, 5)));
  EXPECT_TRUE(p->PitPodatnik(kdMal)->PITO_pp1UlgaNaDzieci()->Empty());
  // The first argument is the child, counted from 1. There are six blocks, so 7 gives null.
  EXPECT_EQ(p->PitPodatnik(kdPod)->PITO_OdliczenieMiesiac(7, 1), nullptr);
}

const QString& Powtorzenie() {
  static const QString t = QStringLiteral(
      "Wyst\u0105pi\u0142o powt\u00f3rzenie danych - Podane dane identyfikacyjne dziecka powielaj\u0105 si\u0119 z danymi "
      "wykazanymi w innej sekcji(-ach) na PIT/O. Popraw wprowadzone dane!");
  return t;
}

// The children are compared across both annexes and within one, in annex and block order. The
// first occurrence stays clean, so the user is sent to the entry that repeats it.
TEST(PITOPowtorzeniaDzieci, OnlyTheLaterRepetitionIsFlagged) {
  PITOFixture f;
  TPITO* a1 = f.Dodaj();
  TPITO* a2 = f.Dodaj();
  a1->PITO_PESELDziecka(1)->SetValue(QStringLiteral("15221512345"));
  a2->PITO_PESELDziecka(3)->SetValue(QStringLiteral("15221512345"));
  // Same names, different birth dates: not the same child.
  a1->PITO_ImieDziecka(2)->SetValue(QStringLiteral("Ola"));
  a1->PITO_NazwiskoDziecka(2)->SetValue(QStringLiteral("Nowak"));
  // The two dates are one apart, which is enough to keep children with equal names from being
  // treated as the same.
  a1->PITO_DataUrDziecka(2)->SetValue(43000);
  a2->PITO_ImieDziecka(4)->SetValue(QStringLiteral("Ola"));
  a2->PITO_NazwiskoDziecka(4)->SetValue(QStringLiteral("Nowak"));
  a2->PITO_DataUrDziecka(4)->SetValue(43001);
  // Same names and no dates: the same child, flagged on the first name.
  a2->PITO_ImieDziecka(5)->SetValue(QStringLiteral("Jan"));
  a2->PITO_NazwiskoDziecka(5)->SetValue(QStringLiteral("Kowal"));
  a2->PITO_ImieDziecka(6)->SetValue(QStringLiteral("Jan"));
  a2->PITO_NazwiskoDziecka(6)->SetValue(QStringLiteral("Kowal"));
  f.CheckPass();
  f.Przelicz();
  EXPECT_FALSE(MessagesOf(a1->PITO_PESELDziecka(1), errHigh2).contains(Powtorzenie()));
  // A repetition found by PESEL is reported on the PESEL field, one found by names on the first
  // name. Comparing the full list also proves that the message appears once at this level.
  EXPECT_EQ(MessagesOf(a2->PITO_PESELDziecka(3), errHigh2), QStringList{Powtorzenie()});
  EXPECT_TRUE(MessagesOf(a2->PITO_ImieDziecka(4), errHigh2).isEmpty());
  EXPECT_TRUE(MessagesOf(a2->PITO_ImieDziecka(5), errHigh2).isEmpty());
  EXPECT_EQ(MessagesOf(a2->PITO_ImieDziecka(6), errHigh2), QStringList{Powtorzenie()});
}

TEST(PITOPowtorzeniaDzieci, TheSameChildOfTheOtherPersonIsNoRepetition) {
  // The set is built by hand because the test needs a return for each spouse. Both classes have to
  // be registered before AddForm can create the returns and their annexes.
  auto set = TZestawFormularzy::Create(rroMalzonkowOsobno);
  RejestrujPITSkala(set.get());
  RejestrujPITO(set.get());
  auto* pod = static_cast<TPITSkala*>(set->AddForm(FormularzClass<TPITSkala>(), kdPod));
  auto* mal = static_cast<TPITSkala*>(set->AddForm(FormularzClass<TPITSkala>(), kdMal));
  auto* a = dynamic_cast<TPITO*>(pod->PITyO->AddPITO());
  auto* b = dynamic_cast<TPITO*>(mal->PITyO->AddPITO());
  ASSERT_TRUE(a && b);
  a->PITO_PESELDziecka(1)->SetValue(QStringLiteral("15221512345"));
  b->PITO_PESELDziecka(1)->SetValue(QStringLiteral("15221512345"));
  set->SetCheckAllErrors(true);
  Przelicz(set.get());
  // The spouse's annex is checked because its return was added second; a check that ignored the
  // owner would flag the later entry.
  EXPECT_TRUE(MessagesOf(b->PITO_PESELDziecka(1), errHigh2).isEmpty());
  // The lookup works in both directions and starts equally well from a field inside an annex or
  // from the annex itself.
  EXPECT_EQ(PierwszyPITODrugiejOsoby(set.get(), a->PITO_PESELDziecka(1)), b);
  EXPECT_EQ(PierwszyPITODrugiejOsoby(set.get(), b), a);
}

}  // namespace

}  // namespace TPITO_test
