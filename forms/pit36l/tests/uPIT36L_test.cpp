// PIT-36L: the children in creation order, boxes 10 to 12, the annex lists'
// admission and removal rules, the counts with their texts, box 99's
// footnote sentence and the rebuild of every annex list from a saved
// settlement.

#include <gmock/gmock.h>

#include <functional>

#include "forms/pit36l/tests/PIT36LFixture.h"
#include "taxyear/TPITGlobalSettings.h"

namespace uPIT36L_test {

using namespace pit36l_test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The plain tests share this fixture, which gives each of them a new return. The parameterised
// ones derive from TestWithParam instead and make their own PIT36LFixture in the test body. In
// both, a test adds annexes or types into boxes, calculates, and then checks counts, ticks and
// message lists.
class PIT36LTest : public ::testing::Test {
 protected:
  PIT36LFixture f;
  TPIT36L* pit() const { return f.pit; }
};

}  // namespace

TEST_F(PIT36LTest, ANewReturnHasItsChildrenInCreationOrderAndNothingComputed) {
  EXPECT_EQ(pit()->Caption(), QStringLiteral("PIT-36L"));
  EXPECT_EQ(pit()->Version(), QStringLiteral("14"));
  EXPECT_EQ(pit()->SymbolFormularza(), QStringLiteral("PIT-36L"));
  EXPECT_FALSE(pit()->IsKorekta());
  // Positions count from zero and depend on the order of creation, so a new child in the middle
  // shifts all the later ones. The count is an ASSERT so that the lookups below never go past the
  // end. The copy test further down also uses these positions, to walk the annex lists.
  ASSERT_EQ(pit()->ChildCount(), 80);
  EXPECT_EQ(pit()->GetChilds(0), pit()->NrDokumentu);
  EXPECT_EQ(pit()->GetChilds(6), pit()->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f);
  EXPECT_EQ(pit()->GetChilds(44), pit()->PIT36L_PodatekNalezny);
  EXPECT_EQ(pit()->GetChilds(60), pit()->PIT36L_InneInformacje);
  // Box 106 before box 105.
  EXPECT_EQ(pit()->GetChilds(66), pit()->PIT36L_IloscPITTP);
  EXPECT_EQ(pit()->GetChilds(67), pit()->PIT36L_IloscSprOUstalaniuCeny);
  EXPECT_EQ(pit()->GetChilds(70), pit()->PIT36L_PITyB);
  EXPECT_EQ(pit()->GetChilds(78), pit()->PIT36L_PITyTP);
  EXPECT_EQ(pit()->GetChilds(79), pit()->PIT36L_Progresja);
  // The progression tick starts with the value false, which is not the same as empty, and it still
  // counts as its initial value.
  EXPECT_FALSE(pit()->PIT36L_Progresja->Empty());
  EXPECT_FALSE(pit()->PIT36L_Progresja->GetValue());
  EXPECT_TRUE(pit()->PIT36L_Progresja->IsInitialValue());
  EXPECT_FALSE(pit()->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f->GetValue());
  EXPECT_THAT(MessagesOf(pit()->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f), IsEmpty());
  // With no annexes the counts are empty, not zero.
  for (TPFNumeryczne* n : std::initializer_list<TPFNumeryczne*>{
           pit()->PIT36L_IloscPITB, pit()->PIT36L_IloscPITZ, pit()->PIT36L_IloscPITZG, pit()->PIT36L_IloscPITBR,
           pit()->PIT36L_IloscPITDS, pit()->PIT36L_IloscPITTP, pit()->PIT36L_IloscSprOUstalaniuCeny}) {
    EXPECT_TRUE(n->Empty());
  }
  EXPECT_TRUE(pit()->PIT36L_InneInformacje->Empty());
  EXPECT_EQ(pit()->PIT36L_ZalArt44Ust1Pkt1->GetKwotyWMiesiacach(12)->Caption(),
            U8("Należne zaliczki, o których mowa w art. 44 ust. 1 pkt 1 ustawy - Należna zaliczka XII"));
  // Boxes can also be found by their member name, and the lookup has to return the same object as
  // the pointer.
  EXPECT_EQ(pit()->FindMember(QStringLiteral("PIT36L_PodatekNalezny")), pit()->PIT36L_PodatekNalezny);
}

// --- admission and removal ---------------------------------------------------------------------

struct ListaCase {
  // One row of the admission table: an action on a new return, whether its last step is accepted,
  // and the message left on the list. Accepted steps have an empty message.
  const char* name;
  std::function<bool(PIT36LFixture&)> dzialanie;  // false: refused
  bool oczekiwane;
  const char* komunikat;
};

class PIT36LLists : public ::testing::TestWithParam<ListaCase> {};

namespace {

// The list touched last. The action returns only a bool, so the test uses this pointer to read the
// error from the right list. It points into the fixture of the running test and holds good only as
// long as that fixture lives.
TFormulDataList* Ostatnia = nullptr;
// The step under test has to go through Dodaj or Usun. Steps made with f.DodajB() or f.DodajZ()
// merely prepare the return and do not record their list.
bool Dodaj(TFormulDataList* l) {
  Ostatnia = l;
  return l->AddItem() != nullptr;
}
bool Usun(TFormulDataList* l, int i) {
  Ostatnia = l;
  return l->RemoveItem(i);
}

}  // namespace

// A refusal has to show in three places at once: the result is false, the error code is 2 and the
// message matches. After success the code is 0 and the message is empty, so a leftover from an
// earlier step would be noticed.
TEST_P(PIT36LLists, AddAndRemoveFollowTheReturnsRules) {
  const ListaCase& c = GetParam();
  PIT36LFixture f;
  const bool wynik = c.dzialanie(f);
  EXPECT_EQ(wynik, c.oczekiwane);
  ASSERT_NE(Ostatnia, nullptr);
  EXPECT_EQ(Ostatnia->LastError(), c.oczekiwane ? 0 : 2);
  EXPECT_EQ(Ostatnia->LastErrorMessage(), U8(c.komunikat));
}

// PIT/Z and PIT/BR both need a PIT/B, and a disabled one is enough. The only PIT/B cannot be
// removed while either depends on it, and with both present the message names PIT/Z, so that one
// is checked first. With two PIT/B one may go, since the other still supports the PIT/Z. A return
// takes one PIT/Z and one PIT/TP.
INSTANTIATE_TEST_SUITE_P(
    Table, PIT36LLists,
    ::testing::Values(
        ListaCase{"PITZWithoutPITB", [](PIT36LFixture& f) { return Dodaj(f.pit->PIT36L_PITyZ); }, false,
                  "Przed dodaniem załącznika PIT/Z należy dodać załącznik PIT/B."},
        ListaCase{"PITZAfterPITB",
                  [](PIT36LFixture& f) {
                    f.DodajB();
                    return Dodaj(f.pit->PIT36L_PITyZ);
                  },
                  true, ""},
        ListaCase{"SecondPITZ",
                  [](PIT36LFixture& f) {
                    f.DodajB();
                    f.DodajZ();
                    return Dodaj(f.pit->PIT36L_PITyZ);
                  },
                  false, "Możliwe jest dodanie tylko jednego załącznika PIT/Z."},
        ListaCase{"PITBRWithoutPITB", [](PIT36LFixture& f) { return Dodaj(f.pit->PIT36L_PITyBR); }, false,
                  "Przed dodaniem załącznika PIT/BR należy dodać załącznik PIT/B."},
        ListaCase{"PITBRAfterDisabledPITB",
                  [](PIT36LFixture& f) {
                    f.DodajB()->SetEnabled(false);
                    return Dodaj(f.pit->PIT36L_PITyBR);
                  },
                  true, ""},
        ListaCase{"RemoveOnlyPITBWithPITZAndPITBRNamesPITZ",
                  [](PIT36LFixture& f) {
                    f.DodajB();
                    f.DodajZ();
                    Dodaj(f.pit->PIT36L_PITyBR);
                    return Usun(f.pit->PIT36L_PITyB, 0);
                  },
                  false, "Załącznik PIT/Z nie może istnieć bez załącznika PIT/B."},
        ListaCase{"RemoveOnlyPITBWithPITBR",
                  [](PIT36LFixture& f) {
                    f.DodajB();
                    Dodaj(f.pit->PIT36L_PITyBR);
                    return Usun(f.pit->PIT36L_PITyB, 0);
                  },
                  false, "Załącznik PIT/BR nie może istnieć bez załącznika PIT/B."},
        ListaCase{"RemoveOneOfTwoPITB",
                  [](PIT36LFixture& f) {
                    f.DodajB();
                    f.DodajB();
                    f.DodajZ();
                    return Usun(f.pit->PIT36L_PITyB, 0);
                  },
                  true, ""},
        ListaCase{"SecondPITTP",
                  [](PIT36LFixture& f) {
                    Dodaj(f.pit->PIT36L_PITyTP);
                    return Dodaj(f.pit->PIT36L_PITyTP);
                  },
                  false, "Możliwe jest dodanie tylko jednego załącznika PIT/TP."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PIT36LTest, ADisabledPITBAdmitsAPITZButIsNotCounted) {
  TPITB* b = f.DodajB();
  // Admission looks at whether the annex exists, counting at whether it is enabled. The PIT/Z is
  // therefore accepted and ticks box 11, while the count of PIT/B stays empty until an enabled one
  // is added, and then shows 1 and not 2.
  b->SetEnabled(false);
  TPITZ* z = f.DodajZ();
  ASSERT_NE(z, nullptr);
  f.Przelicz();
  EXPECT_TRUE(pit()->PIT36L_IloscPITB->Empty());
  EXPECT_EQ(pit()->PIT36L_IloscPITZ->GetValue(), 1);
  EXPECT_TRUE(pit()->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f->GetValue());
  f.DodajB();
  f.Przelicz();
  EXPECT_EQ(pit()->PIT36L_IloscPITB->GetValue(), 1);
}

// --- counts ------------------------------------------------------------------------------------------

TEST_F(PIT36LTest, TypedCountsThatDifferGiveTheRowsTexts) {
  f.DodajB();
  f.DodajZ();
  // Each held count contradicts the settlement: 2 against one PIT/Z, 3 against one PIT/B, and 1
  // against no PIT/DS and no report. The wording and the level of the message depend on the row,
  // and Contains is used because other messages may stand on the same boxes.
  Trzymaj(pit()->PIT36L_IloscPITZ, 2);
  Trzymaj(pit()->PIT36L_IloscPITB, 3);
  Trzymaj(pit()->PIT36L_IloscPITDS, 1);
  Trzymaj(pit()->PIT36L_IloscSprOUstalaniuCeny, 1);
  f.Przelicz();
  EXPECT_THAT(MessagesOf(pit()->PIT36L_IloscPITZ, errLow),
              Contains(U8("W poz. %1 wpisano 2. Można załączyć tylko jeden PIT/Z.").arg(pit()->PIT36L_IloscPITZ->NumerPola())));
  EXPECT_THAT(MessagesOf(pit()->PIT36L_IloscPITB, errHigh),
              Contains(U8("Podano liczbę załączników niezgodną z ilością faktycznie załączonych PIT/B do tego PIT-36L.")));
  EXPECT_THAT(MessagesOf(pit()->PIT36L_IloscPITDS, errHigh),
              Contains(U8("Podano liczbę załączników PIT/DS a faktycznie nie załączono do zestawu żadnego załącznika "
                          "PIT/DS.")));
  EXPECT_THAT(MessagesOf(pit()->PIT36L_IloscSprOUstalaniuCeny, errLow),
              Contains(U8("Podano liczbę załączników sprawozdań o realizacji uznanej metody ustalania ceny "
                          "transakcyjnej a faktycznie nie załączono do zestawu żadnego załącznika SPR/MT.")));
}

// --- boxes 11, 11a and 12 ------------------------------------------------------------------------------

struct RokCase {
  // A year typed into box 12 and whether the five-year message is expected for it.
  int rok;
  bool komunikat;
};

class PIT36LBox12 : public ::testing::TestWithParam<RokCase> {};

// The PIT/Z is added so that box 11 is ticked and a year in box 12 makes sense. Only the five-year
// text is looked for, so other messages would not disturb the test. The last check shows that the
// typed year is not taken for a computed result.
TEST_P(PIT36LBox12, OnlyTheFiveYearsBefore2017Pass) {
  PIT36LFixture f;
  f.DodajB();
  f.DodajZ();
  f.pit->PIT36L_RokZwolnieniaArt44Ust7a->SetValue(GetParam().rok);
  f.Przelicz();
  const QString piecLat = U8("Zwolnienie, o którym mowa w art. 44 ust. 7a ustawy, można doliczać przez 5 lat "
                             "następujących bezpośrednio po roku, w którym podatnik korzystał ze zwolnienia.");
  EXPECT_EQ(MessagesOf(f.pit->PIT36L_RokZwolnieniaArt44Ust7a, errLow).contains(piecLat), GetParam().komunikat);
  EXPECT_FALSE(f.pit->PIT36L_RokZwolnieniaArt44Ust7a->IsResultField());
}

// The rows sit on both edges of the range: 2012 and 2016 are the first and last years that pass,
// 2011 and 2017 the nearest ones that do not.
INSTANTIATE_TEST_SUITE_P(Table, PIT36LBox12,
                         ::testing::Values(RokCase{2011, true}, RokCase{2012, false}, RokCase{2016, false},
                                           RokCase{2017, true}),
                         [](const auto& info) { return std::to_string(info.param.rok); });

// The same two boxes go through three states. First the program ticks box 11 because of the PIT/Z
// and asks for the year. Then the tick is taken off while the PIT/Z and a year remain, and both
// boxes complain. Last, the tick is back but the PIT/Z no longer counts.
TEST_F(PIT36LTest, Box11FollowsThePITZListAndBoxes11And12CheckEachOther) {
  TPFLogiczne* p11 = pit()->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f;
  TPFNumeryczne* p12 = pit()->PIT36L_RokZwolnieniaArt44Ust7a;
  f.DodajB();
  TPITZ* z = f.DodajZ();
  f.Przelicz();
  EXPECT_TRUE(p11->GetValue());
  EXPECT_THAT(MessagesOf(p12, errLow),
              ElementsAre(U8("Nie podano roku, w którym podatnik korzystał ze zwolnienia na podstawie art. 44 ust. 7a "
                             "ustawy albo niepotrzebnie zaznaczono kwadrat w poz. %1.")
                              .arg(p11->NumerPola())));
  // Unticked by the user with part C of the PIT/Z empty.
  p11->SetValue(false);
  // The lock stops the next calculation from ticking the box again because of the PIT/Z.
  p11->SetCalcLockByUser(true);
  p12->SetValue(2014);
  f.Przelicz();
  EXPECT_THAT(MessagesOf(p11, errLow),
              ElementsAre(U8("Nie zaznaczono kwadratu w poz. %1 lub niepotrzebnie dołączono do zestawu PIT/Z.")
                              .arg(p11->NumerPola())));
  EXPECT_THAT(MessagesOf(p12, errLow),
              ElementsAre(U8("Nie zaznaczono kwadratu w poz. %1 albo niepotrzebnie podano rok, w którym podatnik "
                             "korzystał ze zwolnienia na podstawie art. 44 ust. 7a ustawy.")
                              .arg(p11->NumerPola())));
  // Ticked with the PIT/Z disabled.
  p11->SetValue(true);
  // A disabled PIT/Z stays on the list but is treated as not attached. The box is still locked, so
  // its tick stays and gets a message instead of being cleared.
  z->SetEnabled(false);
  f.Przelicz();
  EXPECT_THAT(MessagesOf(p11, errLow),
              ElementsAre(U8("Zaznaczono kwadrat w poz. %1 a nie dołączono do zestawu PIT/Z.").arg(p11->NumerPola())));
}

// The tick and the amount to be returned on the first PIT/BR must go together. The three passes
// cover a tick without the annex, a tick with the annex but no amount, and an amount of 100,00
// without the tick.
TEST_F(PIT36LTest, Box11aIsCheckedAgainstTheFirstPITBR) {
  TPFLogiczne* p11a = pit()->PIT36L_InfDodatZwrotNiewykorzystOdliczArt26ea;
  p11a->SetValue(true);
  f.Przelicz();
  EXPECT_THAT(MessagesOf(p11a, errLow),
              ElementsAre(U8("Zaznaczono kwadrat w poz. %1 a nie dołączono do zestawu PIT/BR.").arg(p11a->NumerPola())));
  // The PIT/B is there only because the list refuses a PIT/BR without one.
  f.DodajB();
  auto* br = dynamic_cast<TPITBR*>(pit()->PIT36L_PITyBR->AddPITBR());
  ASSERT_NE(br, nullptr);
  f.Przelicz();
  EXPECT_THAT(MessagesOf(p11a, errLow),
              ElementsAre(U8("Zaznaczono kwadrat w poz. %1 a na pierwszym PIT/BR nie podano kwoty w poz. %2.")
                              .arg(p11a->NumerPola(), br->PITBR_KwDoZwrotu->NumerPola())));
  p11a->SetValue(false);
  br->PITBR_KwDoZwrotu->SetValue(Zl(100));
  f.Przelicz();
  EXPECT_THAT(MessagesOf(p11a, errLow),
              ElementsAre(U8("Nie zaznaczono kwadratu w poz. %1 a na pierwszym PIT/BR podano kwotę w poz. %2.")
                              .arg(p11a->NumerPola(), br->PITBR_KwDoZwrotu->NumerPola())));
}

// --- box 99 ------------------------------------------------------------------------------------------------

namespace {

// Stands in for the table of box numbers. It knows the single key that box 55 asks for and gives
// an empty text for anything else, so the number in the expected sentence is fixed by the test.
class Numery : public IAnalyticFieldNumbers {
 public:
  QString ConvertAnalyticToFieldNumber(const QString& pAnalytic) const override {
    return pAnalytic == QLatin1String("PIT36L.PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica.Kwota") ? QStringLiteral("55")
                                                                                                      : QString();
  }
};

}  // namespace

TEST_F(PIT36LTest, Box99KeepsTheFootnoteSentenceWhileBox55HoldsGrosze) {
  // Has to be set before the first calculation, as the sentence is composed then and takes its box
  // number from here.
  PITGlobalSettings(f.set.get())->SetAnalyticFieldNumbers(std::make_shared<Numery>());
  const QString zdanie = U8("Kwotę w poz. 55 obliczono z zastosowaniem przypisu 4).");
  TPFTekst* p99 = pit()->PIT36L_InneInformacje;
  TPFKwotowe* p55 = pit()->PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica;
  // The blank at the end matters: the sentence is added straight after it, and when the sentence
  // goes, the blank goes too, leaving the user's text trimmed.
  p99->SetValue(QStringLiteral("tel. 600 100 200 "));
  // The second argument of Zl is grosze here, so this is 10,50. The sentence depends on the grosze
  // alone: 10,50 brings it in and a round 10,00 takes it out.
  p55->SetValue(Zl(10, 50));
  f.Przelicz();
  EXPECT_EQ(p99->GetValue(), QStringLiteral("tel. 600 100 200 ") + zdanie);
  p55->SetValue(Zl(10));
  f.Przelicz();
  EXPECT_EQ(p99->GetValue(), QStringLiteral("tel. 600 100 200"));
  // A sentence written under another box label goes too.
  p99->SetValue(QStringLiteral("tel. 600 100 200 ") + U8("Kwotę w poz.  obliczono z zastosowaniem przypisu 4)."));
  f.Przelicz();
  // Kept while the user types into the box; the next calculation removes it.
  p55->SetValue(Zl(9));
  f.Przelicz();
  EXPECT_EQ(p99->GetValue(), QStringLiteral("tel. 600 100 200"));
  // Only the sentence: the box becomes empty.
  p99->SetEmpty(true);
  // A single grosz is enough to bring the sentence in.
  p55->SetValue(Zl(0, 1));
  f.Przelicz();
  EXPECT_EQ(p99->GetValue(), zdanie);
  // An empty box 55 removes the sentence as a round amount does. As nothing else was written, box
  // 99 must become truly empty and not hold an empty text.
  p55->SetEmpty(true);
  f.Przelicz();
  EXPECT_TRUE(p99->Empty());
  EXPECT_THAT(MessagesOf(p99), IsEmpty());
}

// A typed signature is accepted, and the only reaction is a mid-level reminder about the paper
// form.
TEST_F(PIT36LTest, ASignatureIsAReminderToSignByHand) {
  pit()->PIT36L_PodpisPodatnika->SetValue(QStringLiteral("Jan Kowalski"));
  f.Przelicz();
  EXPECT_THAT(MessagesOf(pit()->PIT36L_PodpisPodatnika, errMid),
              ElementsAre(U8("Na formularzu papierowym podatnik powinien złożyć własnoręczny podpis.")));
}

// --- rebuild -----------------------------------------------------------------------------------------------

TEST_F(PIT36LTest, AReloadRecreatesTwoPITBAndAPITZGInDocumentOrder) {
  TPITB* b1 = f.DodajB();
  TPITB* b2 = f.DodajB();
  // The two texts mark which PIT/B is which, so that the check after the reload covers the order
  // and not just the number.
  b1->DG(1)->PITB_RodzajDG->SetValue(QStringLiteral("pierwszy"));
  b2->DG(1)->PITB_RodzajDG->SetValue(QStringLiteral("drugi"));
  ASSERT_NE(pit()->PIT36L_PITyZG->AddPITZG(), nullptr);
  f.Przelicz();
  TPIT36L* kopia = nullptr;
  auto target = f.Kopia(&kopia);
  ASSERT_NE(kopia, nullptr);
  ASSERT_EQ(kopia->PIT36L_PITyB->GetCountWithoutCalcInvok(), 2);
  EXPECT_EQ(static_cast<TPITB*>(kopia->PIT36L_PITyB->GetItem(0))->DG(1)->PITB_RodzajDG->GetValue(),
            QStringLiteral("pierwszy"));
  EXPECT_EQ(static_cast<TPITB*>(kopia->PIT36L_PITyB->GetItem(1))->DG(1)->PITB_RodzajDG->GetValue(),
            QStringLiteral("drugi"));
  EXPECT_EQ(kopia->PIT36L_PITyZG->GetCountWithoutCalcInvok(), 1);
  // The counts on the reloaded return must agree with its rebuilt lists, two PIT/B and one PIT/ZG.
  EXPECT_EQ(kopia->PIT36L_IloscPITB->GetValue(), 2);
  EXPECT_EQ(kopia->PIT36L_IloscPITZG->GetValue(), 1);
}

// Several annexes get a different amount each, so that a list rebuilt with empty or swapped
// annexes cannot pass. The comparison then runs over every list and every annex on it, field by
// field.
TEST_F(PIT36LTest, ACopyHoldsEveryOneOfTheNineAnnexKindsWithTheirValues) {
  TPITB* b = f.DodajB();
  b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(Zl(1000));
  f.DodajB()->DG(2)->PITB_KosztyDG->PITB_ppKrajKosztyDG->SetValue(Zl(300));
  f.DodajZ()->C()->C2()->PITZ_KwotaSplatyKredytuPodatkowego->SetValue(Zl(77));
  ASSERT_NE(pit()->PIT36L_PITyZG->AddPITZG(), nullptr);
  ASSERT_NE(pit()->PIT36L_SPRMTy->AddSPRMT(), nullptr);
  ASSERT_NE(pit()->ORDZUy->AddORDZU(), nullptr);
  ASSERT_NE(pit()->USPWy->AddUSPW(), nullptr);
  f.DodajDS()->Indywid(1)->PITDS_PrzychDSPRIndywid->SetValue(Zl(500));
  auto* br = dynamic_cast<TPITBR*>(pit()->PIT36L_PITyBR->AddPITBR());
  ASSERT_NE(br, nullptr);
  br->PITBR_KwDoZwrotu->SetValue(Zl(12));
  ASSERT_NE(pit()->PIT36L_PITyTP->AddPITTP(), nullptr);
  f.Przelicz();

  TPIT36L* kopia = nullptr;
  auto target = f.Kopia(&kopia);
  ASSERT_NE(kopia, nullptr);
  // An annex that cannot be restored is listed here, so an empty list means that the rebuild
  // refused none.
  EXPECT_THAT(kopia->NieOdtworzoneZalaczniki(), IsEmpty());
  // i counts children from 1, hence the i - 1: positions 70 to 78 are the nine annex lists, PIT/B
  // first and PIT/TP last. The casts are unchecked and rest on the order tested at the top.
  for (int i = 71; i <= 79; ++i) {
    auto* zrodlo = static_cast<TFormulDataList*>(pit()->GetChilds(i - 1));
    auto* cel = static_cast<TFormulDataList*>(kopia->GetChilds(i - 1));
    ASSERT_EQ(cel->GetCountWithoutCalcInvok(), zrodlo->GetCountWithoutCalcInvok()) << i;
    for (int k = 0; k < zrodlo->GetCountWithoutCalcInvok(); ++k) {
      // Names the place in a failure report: 7101 is child 71 and its second annex.
      SCOPED_TRACE(i * 100 + k);
      koltar::testing::PorownajPola(zrodlo->GetItem(k), cel->GetItem(k));
    }
  }
  // The revenue of 1 000 is on the first PIT/B and the costs of 300 on the second. The 700 read
  // from the first one shows that its totals cover both annexes, and that they survive the copy.
  EXPECT_EQ(W(static_cast<TPITB*>(kopia->PIT36L_PITyB->GetItem(0))->PITB_LaczneKwoty->PITB_LacznyDochod), Zl(700));
  EXPECT_EQ(W(static_cast<TPITDS*>(kopia->PIT36L_PITyDS->GetItem(0))->PITDS_LacznyPrzych), Zl(500));
  EXPECT_EQ(W(static_cast<TPITBR*>(kopia->PIT36L_PITyBR->GetItem(0))->PITBR_KwDoZwrotu), Zl(12));
}

TEST_F(PIT36LTest, ARebuildPutsAPITZBeforeItsPITBAfterItAndKeepsARefusedElement) {
  f.DodajB();
  f.DodajZ();
  f.Przelicz();
  QByteArray xml = f.Zapisz();
  // The PIT/Z moved before the PIT/B, and a second PIT/Z the list refuses.
  const qsizetype zStart = xml.indexOf("<TPITZ ");
  // The 8 is the length of the closing tag, so that the piece cut out includes it.
  const qsizetype zEnd = xml.indexOf("</TPITZ>", zStart) + 8;
  const qsizetype bStart = xml.indexOf("<TPITB ");
  // The order is checked because the insertion relies on it: the PIT/B stands before the PIT/Z, so
  // cutting out the PIT/Z leaves bStart valid.
  ASSERT_TRUE(zStart > 0 && bStart > 0 && bStart < zStart);
  const QByteArray z = xml.mid(zStart, zEnd - zStart);
  xml.remove(zStart, z.size());
  // The PIT/Z goes in twice before the PIT/B. Read strictly in file order, both would be refused
  // for want of a PIT/B, so the rebuild has to take the PIT/B first.
  xml.insert(bStart, z + z);
  TPIT36L* kopia = nullptr;
  auto target = f.Kopia(&kopia, &xml);
  ASSERT_NE(kopia, nullptr);
  EXPECT_EQ(kopia->PIT36L_PITyB->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(kopia->PIT36L_PITyZ->GetCountWithoutCalcInvok(), 1);
  // The first PIT/Z is accepted and the second is refused, but it is not dropped silently. It
  // stays on record with its class and with the same text the list gives when a user tries to add
  // one too many.
  ASSERT_EQ(kopia->NieOdtworzoneZalaczniki().size(), 1u);
  EXPECT_EQ(kopia->NieOdtworzoneZalaczniki()[0].Klasa, QStringLiteral("TPITZ"));
  EXPECT_EQ(kopia->NieOdtworzoneZalaczniki()[0].Powod, U8("Możliwe jest dodanie tylko jednego załącznika PIT/Z."));
}

}  // namespace uPIT36L_test
