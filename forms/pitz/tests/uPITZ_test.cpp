// PIT/Z: part B under PIT-36 and part C under both owners copied from the
// first PIT/B, the fill rule of parts B and C, the incomes and losses of B.2,
// B.3 and C.2, the exemption year kept equal with the owner's box, the
// value-differs texts and the checks.

#include <gmock/gmock.h>

#include "forms/pit36l/tests/PIT36LFixture.h"

namespace uPITZ_test {

using namespace pit36l_test;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const char* const kPiecLat = "Zwolnienie, o którym mowa w art. 44 ust. 7a ustawy, można doliczać przez 5 lat "
                             "następujących bezpośrednio po roku, w którym podatnik korzystał ze zwolnienia.";

// A PIT-36L with a PIT/B (domestic revenue 1000, costs 3000: a loss) and a
// PIT/Z.
class PITZPIT36L : public ::testing::Test {
 protected:
  void SetUp() override {
    b = f.DodajB();
    b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(Zl(1000));
    b->DG(1)->PITB_KosztyDG->PITB_ppKrajKosztyDG->SetValue(Zl(2000));
    z = f.DodajZ();
    ASSERT_NE(z, nullptr);
    f.Przelicz();
  }
  auto* C1() const { return z->C()->C1(); }
  auto* C2() const { return z->C()->C2(); }

  PIT36LFixture f;
  TPITB* b = nullptr;
  TPITZ* z = nullptr;
};

}  // namespace

TEST_F(PITZPIT36L, PartCCopiesTheFirstPITBAndAddsBack) {
  EXPECT_TRUE(f.pit->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f->GetValue());
  EXPECT_EQ(W(C1()->PITZ_PrzychodZPITB->PITZ_ppKrajPrzychodZPITB), Zl(1000));
  EXPECT_EQ(W(C1()->PITZ_KosztyZPITB->PITZ_ppKrajKosztyZPITB), Zl(2000));
  EXPECT_EQ(W(C1()->PITZ_KosztyZPITB), Zl(2000));
  EXPECT_EQ(W(C1()->PITZ_StrataZPITB), Zl(1000));
  EXPECT_EQ(W(C1()->PITZ_DochodZPITB), std::nullopt);
  // Loss and add-back both empty: C.2's computed boxes are empty.
  EXPECT_EQ(W(C2()->PITZ_StrataDGArt44Ust7f), Zl(1000));
  C2()->PITZ_KwotaSplatyKredytuPodatkowego->SetValue(Zl(3000));
  f.Przelicz();
  EXPECT_EQ(W(C2()->PITZ_StrataDGArt44Ust7f), Zl(0));
  EXPECT_EQ(W(C2()->PITZ_DochPodlegajacyDolDoDGArt44ust7f), Zl(2000));
  EXPECT_EQ(W(C2()->PITZ_DochDGPoDoliczeniuArt44Ust7f), Zl(2000));
  auto* c3 = z->C()->C3();
  EXPECT_EQ(W(c3->PITZ_LacznyDochodArt44Ust7f), Zl(2000));
  EXPECT_EQ(W(c3->PITZ_LacznaStrataArt44Ust7f), Zl(0));
  EXPECT_EQ(W(c3->PITZ_LaczneKosztyArt44Ust7f->PITZ_ppKrajLaczneKosztyArt44Ust7f), Zl(2000));
  // Box 11 unticked by the user: part C no longer applies and is emptied.
  f.pit->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f->SetValue(false);
  f.pit->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f->SetCalcLockByUser(true);
  f.Przelicz();
  EXPECT_EQ(W(C1()->PITZ_PrzychodZPITB), std::nullopt);
  EXPECT_EQ(W(C1()->PITZ_StrataZPITB), std::nullopt);
  EXPECT_EQ(W(C2()->PITZ_StrataDGArt44Ust7f), Zl(0));
}

TEST_F(PITZPIT36L, PartBUnderPIT36LMarksItsFirstFilledBox) {
  auto* b2 = z->B()->B2();
  b2->PITZ_KosztyNiezwolnione->SetValue(Zl(5));
  z->B()->B3()->PITZ_PrzychodyZwolnione->SetValue(Zl(5));
  f.Przelicz();
  const QString tekst =
      U8("Części B nie wypełniają podatnicy, którzy są opodatkowani na zasadach określonych w art. 30c ustawy.");
  EXPECT_THAT(MessagesOf(b2->PITZ_KosztyNiezwolnione, errMid), ElementsAre(tekst));
  EXPECT_THAT(MessagesOf(z->B()->B3()->PITZ_PrzychodyZwolnione, errMid), IsEmpty());
  // B.2's loss is computed before the typed costs in the walk order: it is
  // the first filled box of B.2 only after the costs.
  EXPECT_THAT(MessagesOf(b2->PITZ_StratyNiezwolnione, errMid), IsEmpty());
}

TEST_F(PITZPIT36L, AValueDiffersTextNamesThePITBAmountOnlyWhenItDiffers) {
  TPFKwotowe* p = C1()->PITZ_PrzychodZPITB->PITZ_ppKrajPrzychodZPITB;
  Trzymaj(p, Zl(1000));
  b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(Zl(1200));
  f.Przelicz();
  EXPECT_THAT(MessagesOf(p, errHigh),
              Contains(U8("Do poz. %1 zostanie przeniesiona kwota przychodów z załącznika(-ów) PIT/B. Proszę "
                          "wypełnić załącznik PIT/B.")
                           .arg(p->NumerPola())));
  Trzymaj(C1()->PITZ_StrataZPITB, Zl(1));
  f.Przelicz();
  EXPECT_THAT(MessagesOf(C1()->PITZ_StrataZPITB, errHigh),
              Contains(U8("Do poz. %1 zostanie przeniesiona kwota straty z załącznika(-ów) PIT/B. Proszę wypełnić "
                          "załącznik PIT/B.")
                           .arg(C1()->PITZ_StrataZPITB->NumerPola())));
}

// The year typed on the annex or on the return, and whether the five-year
// message shows.
struct RokCase {
  const char* name;
  int rok;
  bool naZalaczniku;
  bool komunikat;
};

class PITZYear : public ::testing::TestWithParam<RokCase> {};

TEST_P(PITZYear, TheYearIsKeptEqualInBothDirections) {
  const RokCase& c = GetParam();
  PIT36LFixture f;
  f.DodajB();
  TPITZ* z = f.DodajZ();
  f.Przelicz();
  TPFNumeryczne* naZ = z->C()->C2()->PITZ_RokObjetyZwolnieniem;
  TPFNumeryczne* naPIT = f.pit->PIT36L_RokZwolnieniaArt44Ust7a;
  (c.naZalaczniku ? naZ : naPIT)->SetValue(c.rok);
  f.Przelicz();
  EXPECT_EQ(naZ->GetValue(), c.rok);
  EXPECT_EQ(naPIT->GetValue(), c.rok);
  EXPECT_FALSE(naZ->IsResultField());
  EXPECT_EQ(MessagesOf(naZ, errLow).contains(U8(kPiecLat)), c.komunikat);
  EXPECT_EQ(MessagesOf(naPIT, errLow).contains(U8(kPiecLat)), c.komunikat);
}

INSTANTIATE_TEST_SUITE_P(Table, PITZYear,
                         ::testing::Values(RokCase{"Annex2011", 2011, true, true},
                                           RokCase{"Return2011", 2011, false, true},
                                           RokCase{"Annex2017", 2017, true, true},
                                           RokCase{"Return2017", 2017, false, true},
                                           RokCase{"Annex2014", 2014, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- under PIT-36 ---------------------------------------------------------------------------------------

TEST(PITZPIT36, PartBCopiesTheFirstPITBWhenThePersonsBoxIsTicked) {
  PIT36Owner s;
  TPITB* b = s.DodajB();
  ASSERT_NE(b, nullptr);
  b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(Zl(800));
  b->DG(1)->PITB_PrzychDG->PITB_ppZagrPrzychDG->SetValue(Zl(200));
  b->DG(1)->PITB_KosztyDG->PITB_ppKrajKosztyDG->SetValue(Zl(400));
  TPITZ* z = s.DodajZ();
  ASSERT_NE(z, nullptr);
  auto* b1 = z->B()->B1();
  auto* b2 = z->B()->B2();
  // Not ticked: the part B message on the first filled box, with the number
  // of the person's box.
  b2->PITZ_PrzychodyNiezwolnione->SetValue(Zl(900));
  b2->PITZ_KosztyNiezwolnione->SetValue(Zl(900));
  s.Przelicz();
  TPFLogiczne* rok = s.Info()->PIT36_InfDodat_RokZwolnienieArt44Ust7a;
  EXPECT_THAT(MessagesOf(b2->PITZ_PrzychodyNiezwolnione, errMid),
              ElementsAre(U8("Część B na PIT/Z wypełniają podatnicy, którzy zaznaczyli na PIT-36 kwadrat w poz. %1 - "
                             "popraw wprowadzone dane.")
                              .arg(rok->NumerPola())));
  EXPECT_EQ(W(b1->PITZ_WszystkiePrzychody), std::nullopt);
  // Equal revenue and costs in B.2: income and loss 0,00.
  EXPECT_EQ(W(b2->PITZ_DochodyNiezwolnione), Zl(0));
  EXPECT_EQ(W(b2->PITZ_StratyNiezwolnione), Zl(0));

  rok->SetValue(true);
  s.Przelicz();
  EXPECT_THAT(MessagesOf(b2->PITZ_PrzychodyNiezwolnione, errMid),
              ElementsAre(U8("Suma kwot z poz. %1 i %2 nie jest równa kwocie z poz. %3 - popraw wprowadzone dane.")
                              .arg(b2->PITZ_PrzychodyNiezwolnione->NumerPola(),
                                   z->B()->B3()->PITZ_PrzychodyZwolnione->NumerPola(),
                                   b1->PITZ_WszystkiePrzychody->NumerPola())));
  EXPECT_EQ(W(b1->PITZ_WszystkiePrzychody->PITZ_ppKrajWszystkiePrzychody), Zl(800));
  EXPECT_EQ(W(b1->PITZ_WszystkiePrzychody->PITZ_ppZagrWszystkiePrzychody), Zl(200));
  EXPECT_EQ(W(b1->PITZ_WszystkiePrzychody), Zl(1000));
  EXPECT_EQ(W(b1->PITZ_WszystkieDochody), Zl(600));
  EXPECT_EQ(W(z->B()->B4()->PITZ_LacznyPrzych), Zl(1000));
  EXPECT_EQ(W(z->B()->B4()->PITZ_LacznyDochod), Zl(0));
  EXPECT_EQ(z->B()->B1()->PITZ_WszystkiePrzychody->PITZ_ppZagrWszystkiePrzychody->Caption(),
            U8("Przychody uzyskane z zagranicy, o których mowa w art. 27 ust. 9 i 9a ustawy (wykazane także w "
               "informacji PIT/ZG)"));
}

TEST(PITZPIT36, TheYearFollowsThePersonsBoxAndPartCIsCheckedByIt) {
  PIT36Owner s;
  s.DodajB();
  TPITZ* z = s.DodajZ();
  ASSERT_NE(z, nullptr);
  s.Przelicz();
  TPFNumeryczne* naZ = z->C()->C2()->PITZ_RokObjetyZwolnieniem;
  // Part C filled while the person's five-year box is not ticked.
  naZ->SetValue(2013);
  s.Przelicz();
  TPFLogiczne* piecLat = s.Info()->PIT36_InfDodat_5LatZwolnienieArt44Ust7a;
  EXPECT_THAT(MessagesOf(naZ, errMid),
              ElementsAre(U8("Część C na PIT/Z wypełniają podatnicy, którzy zaznaczyli na PIT-36 kwadrat w poz. %1 - "
                             "popraw wprowadzone dane.")
                              .arg(piecLat->NumerPola())));
  piecLat->SetValue(true);
  s.Info()->PIT36_RokZwolnieniaArt44Ust7a->SetValue(2017);
  s.Przelicz();
  EXPECT_EQ(naZ->GetValue(), 2017);
  EXPECT_THAT(MessagesOf(naZ, errLow), Contains(U8(kPiecLat)));
  naZ->SetValue(2012);
  s.Przelicz();
  EXPECT_EQ(s.Info()->PIT36_RokZwolnieniaArt44Ust7a->GetValue(), 2012);
  EXPECT_THAT(MessagesOf(naZ, errLow), IsEmpty());
}

}  // namespace uPITZ_test
