// PIT-28 boxes 20-67: the revenue of the enabled PIT-28/A and PIT-28/B
// annexes by rate, origin and exemption, the typed additions, the totals by
// kind and by rate and each rate's share of the whole revenue, with the
// value-differs texts of the boxes fed from the annexes.

#include <gmock/gmock.h>

#include "forms/pit28/tests/PIT28Fixture.h"

namespace TPIT28_Przychody_test {

using namespace pit28_test;
using ::testing::ElementsAre;

namespace {

// Reads the Polish literals as UTF-8 for comparison with the form's texts.
QString U8(const char* p) { return QString::fromUtf8(p); }

// The tests type amounts into the annexes, run a pass and read the PIT-28. The set starts with no
// annex, so whatever a box shows comes from what the test itself has entered.
class Przychody : public ::testing::Test {
 protected:
  TPIT28* p() const { return f.pit; }
  // A PIT-28/B whose first partnership gives the taxpayer the whole of the
  // amounts typed into it.
  TPIT28B* DodajB() {
    // The first partnership's share is set here, so a test that uses a second partnership has to
    // set that one's share itself.
    TPIT28B* b = f.DodajB();
    b->Spolka(1)->PIT28B_Udzial->SetValue(100);
    return b;
  }
  // Gives an empty share as no value. Otherwise a test could not tell a share of 0 from one that
  // is not shown.
  std::optional<long double> U(TPFProcent* u) const {
    if (u->Empty()) return std::nullopt;
    return u->GetValue();
  }

  PIT28Fixture f;
};

// Every amount box of the section with its sub-boxes, and the shares.
std::vector<TPoleFormularza*> PolaSekcji(TPIT28* p) {
  // Walks the form's children in their order and takes those from PIT28_PrzychDG30 up to, but not
  // including, PIT28_StratyZLatUbieglych. A box moved across either end changes the result. The
  // casts are unchecked and hold only while every child and sub-box in this range is a form box.
  std::vector<TPoleFormularza*> v;
  bool w = false;
  for (int i = 0; i < p->ChildCount(); ++i) {
    TFormNode* c = p->GetChilds(i);
    // The start is noted before the skip below, so the first box is itself collected. The end is
    // tested before anything is added, so the losses box is left out.
    if (c == p->PIT28_PrzychDG30) w = true;
    if (c == p->PIT28_StratyZLatUbieglych) break;
    if (!w) continue;
    v.push_back(static_cast<TPoleFormularza*>(c));
    for (int j = 0; j < c->ChildCount(); ++j) v.push_back(static_cast<TPoleFormularza*>(c->GetChilds(j)));
  }
  return v;
}

}  // namespace

TEST_F(Przychody, NothingAttachedLeavesEveryBoxEmpty) {
  // The size is checked first because an empty list would let the loop below pass without looking
  // at a single box.
  const auto pola = PolaSekcji(p());
  // 48 boxes and their 116 sub-boxes.
  EXPECT_EQ(pola.size(), 48u + 116u);
  for (TPoleFormularza* pole : pola) EXPECT_TRUE(pole->Empty()) << pole->ClassName().toStdString();
}

// One entry of 1000 must show unchanged in the sub-box, in its box, in the total of its kind, in
// both totals of its rate and in the whole revenue. It is the whole revenue, so its share is 100.
// Rates with no revenue show an empty share and not 0.
TEST_F(Przychody, OneBusinessAt3PercentReachesEveryTotalAndTheShare) {
  TPIT28A* a = f.DodajA();
  a->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(1000));
  f.Przelicz();
  for (TPFKwotowe* box : std::initializer_list<TPFKwotowe*>{
           p()->PIT28_PrzychDG30->PIT28_pp1PrzychDG30Polska, p()->PIT28_PrzychDG30, p()->PIT28_OgolemPrzychodDG,
           p()->PIT28_PrzychRazem30()->PIT28_pp1PrzychRazem30Polska, p()->PIT28_PrzychRazem30(),
           p()->PIT28_RazemOgolemPrzychody}) {
    EXPECT_EQ(W(box), Zl(1000)) << box->ClassName().toStdString();
  }
  EXPECT_EQ(W(p()->PIT28_Art17PrzychodyOgolem), std::nullopt);
  EXPECT_EQ(U(p()->PIT28_UdzialProcentowyPrzychRazem30), 100.0L);
  EXPECT_EQ(U(p()->PIT28_UdzialProcentowyPrzychRazem55), std::nullopt);
  EXPECT_EQ(U(p()->PIT28_UdzialProcentowyPrzychRazem20), std::nullopt);
  EXPECT_EQ(p()->PIT28_UdzialProcentowyPrzychRazem30->OutputFormat(), QStringLiteral("0.00"));
}

// The sum is 100 and 250,50, so 350,50, and falls to 100 once the second annex is disabled. With
// both disabled the box and the whole revenue go back to empty and not to 0, although the annexes
// still hold their amounts.
TEST_F(Przychody, TwoAnnexesAreSummedAndADisabledOneLeavesTheSum) {
  TPIT28A* a1 = f.DodajA();
  TPIT28A* a2 = f.DodajA();
  a1->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(100));
  a2->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(250, 50));
  f.Przelicz();
  TPFKwotowe* b20a = p()->PIT28_PrzychDG30->PIT28_pp1PrzychDG30Polska;
  EXPECT_EQ(W(b20a), Zl(350, 50));
  a2->SetEnabled(false);
  f.Przelicz();
  EXPECT_EQ(W(b20a), Zl(100));
  a1->SetEnabled(false);
  f.Przelicz();
  EXPECT_EQ(W(b20a), std::nullopt);
  EXPECT_EQ(W(p()->PIT28_RazemOgolemPrzychody), std::nullopt);
}

// A typed zero counts as an amount and is carried as 0 up to the whole revenue. The Polish sub-box
// of the same rate, which nobody typed into, stays empty.
TEST_F(Przychody, ASubBoxTypedAsZeroGivesZeroNotEmpty) {
  f.DodajA()->PIT28A_PrzychDG170->PIT28A_pp2PrzychDG170Zagranica->SetValue(Zl(0));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_PrzychDG170->PIT28_pp2PrzychDG170Zagranica), Zl(0));
  EXPECT_EQ(W(p()->PIT28_PrzychRazem170->PIT28_pp2PrzychRazem170Zagranica), Zl(0));
  EXPECT_EQ(W(p()->PIT28_RazemOgolemPrzychody), Zl(0));
  EXPECT_EQ(W(p()->PIT28_PrzychDG170->PIT28_pp1PrzychDG170Polska), std::nullopt);
}

// The floor at zero applies to the sum and not to each annex: -100 and 300 give 200, where cutting
// each annex first would give 300. With 50 in place of 300 the sum is -50 and the box shows 0.
TEST_F(Przychody, ANegativeAnnexBoxEntersTheSumAndANegativeSumIsHeldAtZero) {
  TPIT28A* a1 = f.DodajA();
  TPIT28A* a2 = f.DodajA();
  a1->PIT28A_PrzychDG55->PIT28A_pp1PrzychDG55Polska->SetValue(Zl(-100));
  a2->PIT28A_PrzychDG55->PIT28A_pp1PrzychDG55Polska->SetValue(Zl(300));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_PrzychDG55->PIT28_pp1PrzychDG55Polska), Zl(200));
  a2->PIT28A_PrzychDG55->PIT28A_pp1PrzychDG55Polska->SetValue(Zl(50));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_PrzychDG55->PIT28_pp1PrzychDG55Polska), Zl(0));
}

// The addition enters its own box and the not exempt Polish column of the rate's total. It must
// not leak into the four sub-boxes fed from the annexes, nor into the exempt column.
TEST_F(Przychody, OnlyAnAdditionTypedGoesToThePolishNotExemptColumn) {
  p()->PIT28_PrzychDG30->PIT28_pp3PrzychDG30->SetValue(Zl(50));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_PrzychDG30), Zl(50));
  EXPECT_EQ(W(p()->PIT28_PrzychRazem30()->PIT28_pp1PrzychRazem30Polska), Zl(50));
  EXPECT_EQ(W(p()->PIT28_PrzychRazem30()->PIT28_pp2PrzychRazem30Polska), std::nullopt);
  for (TPFKwotowe* s : std::initializer_list<TPFKwotowe*>{
           p()->PIT28_PrzychDG30->PIT28_pp1PrzychDG30Polska, p()->PIT28_PrzychDG30->PIT28_pp1PrzychDG30Zagranica,
           p()->PIT28_PrzychDG30->PIT28_pp2PrzychDG30Polska, p()->PIT28_PrzychDG30->PIT28_pp2PrzychDG30Zagranica}) {
    EXPECT_EQ(W(s), std::nullopt);
  }
  // The captions quote the numbers of other boxes. They are compared with the numbers the form
  // gives, so a caption that keeps an old number after a renumbering fails.
  EXPECT_TRUE(p()->PIT28_PrzychDG30->PIT28_pp3PrzychDG30->Caption().endsWith(
      U8("wymienionych dla poz. ") + p()->PIT28_PrzychDG30->NumerPola() + U8(" na tym zeznaniu")));
  EXPECT_TRUE(p()->PIT28_Przych85art17->PIT28_ppPrzych85art17DoliczenNajem->Caption().contains(
      p()->PIT28_Przych85art17->PIT28_ppPrzych85art17NajemPolska->NumerPola()));
}

// At 3.0% the 10 of the PIT-28/A and the 5 of the PIT-28/B make 15. At 8.5% the partnership's 7
// joins the 1 of the business column, giving 8, while the rental column keeps its own 2. The box
// is then 10 and the total of the kind 25. The 2% box stays empty until the PIT-28/A brings its 4.
TEST_F(Przychody, Art17At3PercentTakesBothAnnexKindsWhile2PercentTakesPIT28AOnly) {
  TPIT28A* a = f.DodajA();
  a->PIT28A_Przych30art17->PIT28A_ppPrzych30art17Polska->SetValue(Zl(10));
  TPIT28B* b = DodajB();
  b->Spolka(1)->PIT28B_Przych30art17->PIT28B_ppPrzych30art17Polska->SetValue(Zl(5));
  b->Spolka(1)->PIT28B_Przych85art17->PIT28B_ppPrzych85art17Zagranica->SetValue(Zl(7));
  a->PIT28A_Przych85art17->PIT28A_ppPrzych85art17DGZagranica->SetValue(Zl(1));
  a->PIT28A_Przych85art17->PIT28A_ppPrzych85art17NajemZagranica->SetValue(Zl(2));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_Przych30art17->PIT28_pp1Przych30art17Polska), Zl(15));
  EXPECT_EQ(W(p()->PIT28_Przych20art17->PIT28_pp1Przych20art17Polska), std::nullopt);
  EXPECT_EQ(W(p()->PIT28_Przych85art17->PIT28_ppPrzych85art17DGZagranica), Zl(8));
  EXPECT_EQ(W(p()->PIT28_Przych85art17->PIT28_ppPrzych85art17NajemZagranica), Zl(2));
  EXPECT_EQ(W(p()->PIT28_Przych85art17), Zl(10));
  EXPECT_EQ(W(p()->PIT28_Art17PrzychodyOgolem), Zl(25));
  a->PIT28A_Przych20art17->PIT28A_ppPrzych20art17Polska->SetValue(Zl(4));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_Przych20art17), Zl(4));
}

// The shares are applied before the sum: the whole of 200 and half of 100 give 250. The amount
// goes to the partnership boxes and to the rate's total, while the box for the taxpayer's own
// business at the same rate stays empty.
TEST_F(Przychody, PartnershipTotalsReachTheirOwnBoxes) {
  TPIT28B* b = DodajB();
  b->Spolka(1)->PIT28B_Przych200->PIT28B_pp2Przych200Polska->SetValue(Zl(200));
  b->Spolka(2)->PIT28B_Udzial->SetValue(50);
  b->Spolka(2)->PIT28B_Przych200->PIT28B_pp2Przych200Polska->SetValue(Zl(100));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_PrzychSP200->PIT28_pp2PrzychSP200Polska), Zl(250));
  EXPECT_EQ(W(p()->PIT28_OgolemPrzychodSP), Zl(250));
  EXPECT_EQ(W(p()->PIT28_PrzychRazem200->PIT28_pp2PrzychRazem200Polska), Zl(250));
  EXPECT_EQ(W(p()->PIT28_PrzychDG200->PIT28_pp2PrzychDG200Polska), std::nullopt);
}

// Totals by kind and by rate part here. Rental alone stays at 100, but the 8.5% total also takes
// the 10 added on the business box, so it and the whole revenue are 110.
TEST_F(Przychody, RentalWithAnAdditionOfTheBusinessAt8Point5Percent) {
  f.DodajA()->PIT28A_PrzychNajem85->PIT28A_ppPrzychNajem85Polska->SetValue(Zl(100));
  p()->PIT28_PrzychDG85->PIT28_pp3PrzychDG85->SetValue(Zl(10));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_PrzychNajem85), Zl(100));
  EXPECT_EQ(W(p()->PIT28_OgolemPrzychodNajem), Zl(100));
  EXPECT_EQ(W(p()->PIT28_PrzychRazem85->PIT28_pp1PrzychRazem85Polska), Zl(110));
  EXPECT_EQ(W(p()->PIT28_RazemOgolemPrzychody), Zl(110));
}

// --- shares ----------------------------------------------------------------------------------------

struct UdzialyCase {
  // Both lists follow the order of the rates and may be shorter than six. Revenue left out stays
  // untyped and shares left out are not checked, so a closing empty share is there to prove that a
  // rate without revenue shows none.
  const char* name;
  std::vector<std::int64_t> dg;                     // 8a of 30, 55, 85, 100, 170, 200 (negative: empty)
  std::vector<std::optional<long double>> udzialy;  // 55-60
};
class PrzychodyUdzialy : public Przychody, public ::testing::WithParamInterface<UdzialyCase> {};

// Each share is rounded to two places by itself: one third gives 33,33 and two thirds 66,67. Three
// equal revenues give 33,33 each, so 99,99 together, and no share is raised to make up the
// difference.
TEST_P(PrzychodyUdzialy, EachRateIsItsShareOfTheWholeRoundedOnItsOwn) {
  TPIT28A* a = f.DodajA();
  // The order here and in the array of shares below must match the order of the lists in the case,
  // since the boxes are paired with the figures by index alone.
  TPFKwotowe* pola[] = {
      a->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska,   a->PIT28A_PrzychDG55->PIT28A_pp1PrzychDG55Polska,
      a->PIT28A_PrzychDG85->PIT28A_pp1PrzychDG85Polska,   a->PIT28A_PrzychDG100->PIT28A_pp1PrzychDG100Polska,
      a->PIT28A_PrzychDG170->PIT28A_pp1PrzychDG170Polska, a->PIT28A_PrzychDG200->PIT28A_pp1PrzychDG200Polska};
  // Amounts are given in raw units. Only their proportion matters to the shares, as in 10000 to
  // 70000, which gives 12,5 and 87,5. A negative entry leaves its box untyped.
  for (std::size_t i = 0; i < GetParam().dg.size(); ++i) {
    if (GetParam().dg[i] >= 0) pola[i]->SetValue(Currency::FromRaw(GetParam().dg[i]));
  }
  f.Przelicz();
  TPFProcent* udzialy[] = {p()->PIT28_UdzialProcentowyPrzychRazem30,  p()->PIT28_UdzialProcentowyPrzychRazem55,
                           p()->PIT28_UdzialProcentowyPrzychRazem85,  p()->PIT28_UdzialProcentowyPrzychRazem100,
                           p()->PIT28_UdzialProcentowyPrzychRazem170, p()->PIT28_UdzialProcentowyPrzychRazem200};
  for (std::size_t i = 0; i < GetParam().udzialy.size(); ++i) {
    const auto oczekiwany = GetParam().udzialy[i];
    if (!oczekiwany) {
      EXPECT_TRUE(udzialy[i]->Empty()) << i;
    } else {
      ASSERT_FALSE(udzialy[i]->Empty()) << i;
      // The tolerance only absorbs the conversion to double. It is far below the second decimal
      // place, so an unrounded 33,3333 would still fail.
      EXPECT_NEAR(static_cast<double>(udzialy[i]->GetValue()), static_cast<double>(*oczekiwany), 1e-9) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrzychodyUdzialy,
    ::testing::Values(UdzialyCase{"OneAndTwoHundred", {1000000, 2000000}, {33.33L, 66.67L, std::nullopt}},
                      // The shares are not made to add up to 100,00.
                      UdzialyCase{"ThreeEqual", {1000000, 1000000, 1000000}, {33.33L, 33.33L, 33.33L, std::nullopt}},
                      UdzialyCase{"EighthAndSevenEighths", {10000, 70000}, {12.5L, 87.5L}}),
    [](const auto& info) { return std::string(info.param.name); });

// When the whole revenue is 0 there is nothing to divide by. The two shares at 2% then show 0,
// while those at 3.0% are empty although a zero was typed there as well. Both outcomes are pinned,
// so one common rule for all rates would fail this test.
TEST_F(Przychody, WithAllRevenueZeroOnlyTheTwoPercentSharesShowZero) {
  TPIT28A* a = f.DodajA();
  a->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(0));
  a->PIT28A_PrzychSprzedProdRosliZwierz20->PIT28A_ppPrzychSprzedProdRosliZwierz20Polska->SetValue(Zl(0));
  a->PIT28A_Przych20art17->PIT28A_ppPrzych20art17Polska->SetValue(Zl(0));
  a->PIT28A_Przych30art17->PIT28A_ppPrzych30art17Polska->SetValue(Zl(0));
  f.Przelicz();
  EXPECT_EQ(U(p()->PIT28_UdzialProcentowyPrzychRazem20), 0.0L);
  EXPECT_EQ(U(p()->PIT28_UdzialProcentowyPrzych20art17), 0.0L);
  EXPECT_EQ(U(p()->PIT28_UdzialProcentowyPrzychRazem30), std::nullopt);
  EXPECT_EQ(U(p()->PIT28_UdzialProcentowyPrzych30art17), std::nullopt);
  EXPECT_EQ(U(p()->PIT28_UdzialProcentowyPrzychRazem55), std::nullopt);
}

// --- value-differs texts ------------------------------------------------------------------------

struct RozneCase {
  // The field pole is an index into the array built in the test and also decides which annex is
  // attached. The %s in tekst stands for the number of the box.
  const char* name;
  int pole;  // 0: 20a (PIT-28/A), 1: 27a (PIT-28/B), 2: 47a (both)
  bool zalacznik;
  const char* tekst;
};
class PrzychodyRozne : public Przychody, public ::testing::WithParamInterface<RozneCase> {};

// The annex brings 1000 and the user holds 999, so the two differ and the text is due. Without an
// annex there is nothing to compare, and the held value is answered by the text on the missing
// annex.
TEST_P(PrzychodyRozne, ATypedValueStaysAndIsAnsweredByItsLists) {
  const RozneCase& c = GetParam();
  TPFKwotowe* pola[] = {p()->PIT28_PrzychDG30->PIT28_pp1PrzychDG30Polska,
                        p()->PIT28_PrzychSP30->PIT28_pp1PrzychSP30Polska,
                        p()->PIT28_Przych30art17->PIT28_pp1Przych30art17Polska};
  TPFKwotowe* pole = pola[c.pole];
  if (c.zalacznik) {
    if (c.pole == 1) {
      DodajB()->Spolka(1)->PIT28B_Przych30->PIT28B_pp1Przych30Polska->SetValue(Zl(1000));
    } else {
      // One PIT-28/A serves both the business box and the art. 17 box. For the latter, which
      // either kind of annex can feed, the PIT-28/A alone is enough to count as attached.
      TPIT28A* a = f.DodajA();
      a->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(1000));
      a->PIT28A_Przych30art17->PIT28A_ppPrzych30art17Polska->SetValue(Zl(1000));
    }
  }
  f.Przelicz();
  // Held only after a pass, so the box has already taken the annex's 1000 when the user overrides
  // it. The second pass must leave 999 in place.
  Trzymaj(pole, Zl(999));
  f.Przelicz();
  EXPECT_EQ(W(pole), Zl(999));
  // The list must hold exactly this one message. A second text of the same kind would fail the
  // test just as a missing one would.
  EXPECT_THAT(MessagesOf(pole, errHigh), ElementsAre(U8(c.tekst).replace(QLatin1String("%s"), pole->NumerPola())));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrzychodyRozne,
    ::testing::Values(
        RozneCase{"BusinessWithAnnex", 0, true,
                  "Do poz. %s zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT-28/A. Proszę wypełnić "
                  "odpowiednie pozycje w załączniku(-ach) PIT-28/A."},
        RozneCase{"BusinessWithoutAnnex", 0, false,
                  "Nie załączono załącznika(-ów) PIT-28/A. Do poz. %s zostanie przeniesiona kwota z "
                  "załącznika(-ów) PIT-28/A - proszę załączyć PIT-28/A i wypełnić na nim odpowiednie pozycje."},
        RozneCase{"PartnershipWithAnnex", 1, true,
                  "Do poz. %s zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT-28/B. Proszę wypełnić "
                  "odpowiednie pozycje w załączniku(-ach) PIT-28/B."},
        RozneCase{"PartnershipWithoutAnnex", 1, false,
                  "Nie załączono załącznika(-ów) PIT-28/B. Do poz. %s zostanie przeniesiona kwota z "
                  "załącznika(-ów) PIT-28/B - proszę załączyć PIT-28/B i wypełnić na nim odpowiednie pozycje."},
        RozneCase{"Art17WithAnnex", 2, true,
                  "Do poz. %s zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT-28/A i/lub PIT-28/B. "
                  "Proszę wypełnić odpowiednie pozycje w załączniku(-ach) PIT-28/A i/lub PIT-28/B."},
        RozneCase{"Art17WithoutAnnex", 2, false,
                  "Nie załączono załącznika(-ów) PIT-28/A i/lub PIT-28/B. Do poz. %s zostanie przeniesiona kwota z "
                  "załącznika(-ów) PIT-28/A i/lub PIT-28/B - proszę załączyć PIT-28/A i/lub PIT-28/B oraz "
                  "wypełnić na nim odpowiednie pozycje."}),
    [](const auto& info) { return std::string(info.param.name); });

// The annex is still in the set but disabled. The text must be the one for a missing annex and not
// the request to fill in its boxes.
TEST_F(Przychody, ADisabledAnnexCountsAsNoneForTheText) {
  TPIT28A* a = f.DodajA();
  a->SetEnabled(false);
  f.Przelicz();
  TPFKwotowe* pole = p()->PIT28_PrzychNajem85->PIT28_pp1PrzychNajem85Polska;
  Trzymaj(pole, Zl(5));
  f.Przelicz();
  const QStringList teksty = MessagesOf(pole, errHigh);
  // Stops the test unless there is exactly one text, since the next line reads the first.
  ASSERT_EQ(teksty.size(), 1);
  EXPECT_TRUE(teksty[0].startsWith(U8("Nie załączono załącznika(-ów) PIT-28/A."))) << teksty[0].toStdString();
}

}  // namespace TPIT28_Przychody_test
