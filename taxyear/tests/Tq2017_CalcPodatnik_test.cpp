#include "taxyear/Tq2017_CalcPodatnik.h"

#include "engine/TKwota2.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_UPITClassesNew.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/tests/Tq2017_CalcTestForms.h"

#include <gtest/gtest.h>

namespace Tq2017_CalcPodatnik_test {

using namespace calc_test;

namespace {

class CalcPodatnikTest : public ::testing::Test {
 protected:
  // Replaces the set and fetches both persons again, since the old ones go with the old set. A
  // test that calls it a second time must do so before it keeps pointers to forms.
  void Make(TEnumRodzajRozliczenia kind) {
    set = TZestawFormularzy::Create(kind);
    pod = set->Podatnicy->GetPodatnik(kdPod);
    mal = set->Podatnicy->GetPodatnik(kdMal);
  }
  void SetUp() override { Make(rroMalzonkowOsobno); }
  // A refused form is reported with the set's own error text. EXPECT is used because gtest's
  // ASSERT macros cannot stand in a function that returns a value.
  template <class F>
  F* Add(TKogoDane k = kdPod) {
    auto* f = static_cast<F*>(set->AddForm(FormularzClass<F>(), k));
    EXPECT_NE(f, nullptr) << set->LastErrorMessage().toStdString();
    return f;
  }

  std::unique_ptr<TZestawFormularzy> set;
  // Points into the set above, as does the spouse below; Make refreshes both.
  TCalcPodatnik* pod = nullptr;
  TCalcPodatnik* mal = nullptr;
};

}  // namespace

TEST_F(CalcPodatnikTest, CollectingQueriesFollowTheSetsOrder) {
  // Main PIT-R forms and PIT-11 forms with PIT-R annexes are mixed on purpose, with one PIT-11 of
  // the spouse between them, so that a query grouping by kind or ignoring the person would give
  // another order.
  auto* r1 = Add<TPITR>();
  auto* p11 = Add<TPIT11>();
  auto* a1 = p11->PityR->Add();
  auto* a2 = p11->PityR->Add();
  Add<TPIT11>(kdMal)->PityR->Add();
  auto* r2 = Add<TPITR>();
  auto* p11b = Add<TPIT11>();

  EXPECT_TRUE(pod->PIT11Exists());
  std::vector<TFormNode*> list;
  EXPECT_TRUE(pod->PIT11Exists(&list));
  EXPECT_EQ(list, (std::vector<TFormNode*>{p11, p11b}));
  // Emptied between queries, so that the comparison holds whether a query appends or replaces.
  list.clear();
  EXPECT_TRUE(pod->PITRGlownyExists(&list));
  EXPECT_EQ(list, (std::vector<TFormNode*>{r1, r2}));
  list.clear();
  EXPECT_TRUE(pod->PITRZalacznikExists(&list));
  EXPECT_EQ(list, (std::vector<TFormNode*>{a1, a2}));
  list.clear();
  EXPECT_TRUE(pod->PITRGlownyZalacznikExists(&list));
  // Annexes stand where their PIT-11 stands in the set: r1, then a1 and a2 from p11, then r2.
  EXPECT_EQ(list, (std::vector<TFormNode*>{r1, a1, a2, r2}));

  EXPECT_FALSE(pod->PIT8CExists());
  list.clear();
  EXPECT_FALSE(pod->PIT38Exists(&list));
  EXPECT_TRUE(list.empty());
  // The spouse has one PIT-R, and it is an annex, so the two questions must differ.
  EXPECT_FALSE(mal->PITRGlownyExists());
  EXPECT_TRUE(mal->PITRZalacznikExists());
}

TEST_F(CalcPodatnikTest, DomesticScopeOfPayersForms) {
  auto* p11 = Add<TPIT11>();
  auto* r = Add<TPITR>();
  auto* annex = p11->PityR->Add();
  // With the scope Rozszerzony the forms still exist, but the narrower Istnieje questions say no
  // and Check1 finds nothing. Switching them to Uproszczony one at a time shows which of them
  // count.
  p11->Zakres->Rozszerzony->SetValue(true);
  r->Zakres->Rozszerzony->SetValue(true);
  annex->Zakres->Rozszerzony->SetValue(true);
  EXPECT_TRUE(pod->PIT11Exists());
  EXPECT_FALSE(pod->PIT11Istnieje());
  EXPECT_FALSE(pod->PITRGlownyIstnieje());
  EXPECT_FALSE(pod->PITRZalaczIstnieje());
  EXPECT_FALSE(pod->Check1());

  annex->Zakres->Uproszczony->SetValue(true);
  EXPECT_TRUE(pod->PITRZalaczIstnieje());
  EXPECT_FALSE(pod->Check1());  // an annex does not count for Check1
  r->Zakres->Uproszczony->SetValue(true);
  EXPECT_TRUE(pod->PITRGlownyIstnieje());
  EXPECT_TRUE(pod->Check1());
  // Takes the PIT-R out again before the PIT-11 comes in, so Check1 has to be true because of the
  // PIT-11 alone.
  r->Zakres->Rozszerzony->SetValue(true);
  p11->Zakres->Uproszczony->SetValue(true);
  EXPECT_TRUE(pod->PIT11Istnieje());
  EXPECT_TRUE(pod->Check1());
  EXPECT_FALSE(mal->Check1());
}

// PIT-40A/11A by its strike-outs.
namespace {

// Two strike-outs to set and the two variants expected from them.
struct StrikeCase {
  bool Struck40A;
  bool Struck11A;
  bool Is40A;
  bool Is11A;
};
// The fixture is already a gtest Test, so just the parameter interface is added.
class PIT40A11ATest : public CalcPodatnikTest, public ::testing::WithParamInterface<StrikeCase> {};

}  // namespace

TEST_P(PIT40A11ATest, VariantByStrikeOuts) {
  auto* f = Add<TPIT40A11A>();
  f->SkresleniePIT40A->SetValue(GetParam().Struck40A);
  f->SkresleniePIT11A->SetValue(GetParam().Struck11A);
  // The form is found whatever is struck out. Its variant is the one left standing: with 11A
  // struck and 40A not, it is a PIT-40A. Both struck or neither struck gives no variant, and then
  // Check1 is false.
  EXPECT_TRUE(pod->PIT40A11AIstnieje());
  EXPECT_EQ(pod->PIT40AIstnieje(), GetParam().Is40A);
  EXPECT_EQ(pod->PIT11AIstnieje(), GetParam().Is11A);
  EXPECT_EQ(pod->Check1(), GetParam().Is40A || GetParam().Is11A);
  EXPECT_FALSE(mal->PIT40A11AIstnieje());
}

INSTANTIATE_TEST_SUITE_P(StrikeOuts, PIT40A11ATest,
                         ::testing::Values(StrikeCase{false, true, true, false}, StrikeCase{true, false, false, true},
                                           StrikeCase{true, true, false, false},
                                           StrikeCase{false, false, false, false}));

TEST_F(CalcPodatnikTest, Check1FromScholarshipsOnPIT8C) {
  // The total alone, without a PIT-8C, is not enough.
  Make(rroPodatnika);
  // Marks the spouse's total as given with no form behind it. Using the spouse leaves the
  // taxpayer's total untouched for the steps below.
  mal->LacznaKwWyplStypendiumArt21Ust1Pkt40b->SetEmpty(false);
  EXPECT_FALSE(mal->Check1());
  // The person's scholarship total is computed from the PIT-8C forms: within
  // the exempt limit it is 0,00, a total given, so a PIT-8C feeds the return
  // with or without its art. 20 revenue and its scholarship advance.
  EXPECT_FALSE(pod->Check1());
  auto* f = Add<TPIT8C>();
  EXPECT_FALSE(pod->LacznaKwWyplStypendiumArt21Ust1Pkt40b->Empty());
  EXPECT_EQ(pod->LacznaKwWyplStypendiumArt21Ust1Pkt40b->Value(), Currency());
  EXPECT_TRUE(pod->Check1());
  f->PIT8C_RazemPrzychodArt20Ust1->SetValue(Currency::FromUnits(0));
  EXPECT_TRUE(pod->Check1());
  f->PIT8C_RazemPrzychodArt20Ust1->SetEmpty(true);
  // The revenue has just been emptied, so the advance of 12 is now the one amount given on the
  // form.
  f->PIT8C_Stypendium->PIT8C_StypendiumZalPobranaPrzezPlatnika->SetValue(Currency::FromUnits(12));
  EXPECT_TRUE(pod->Check1());
  // Without the PIT-8C the total is emptied again.
  set->RemoveItem(set->Count() - 1);
  EXPECT_TRUE(pod->LacznaKwWyplStypendiumArt21Ust1Pkt40b->Empty());
  EXPECT_FALSE(pod->Check1());
}

TEST(CalcPodatnikJoint, SpouseSharesTheCouplesTaxScaleReturn) {
  auto set = TZestawFormularzy::Create(rroMalzonkowRazem);
  TCalcPodatnik* pod = set->Podatnicy->GetPodatnik(kdPod);
  TCalcPodatnik* mal = set->Podatnicy->GetPodatnik(kdMal);
  auto* skala = static_cast<TPITSkala*>(set->AddForm(FormularzClass<TPITSkala>(), kdPod));
  ASSERT_NE(skala, nullptr);
  // The return was added for the taxpayer, yet the spouse must get the very same form, so a kind
  // chosen on it answers for both.
  EXPECT_EQ(mal->PITSkala(), skala);
  skala->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
  EXPECT_TRUE(mal->PIT37Istnieje());
  EXPECT_FALSE(mal->PIT36Istnieje());
  skala->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
  EXPECT_TRUE(pod->PIT36Istnieje());
  EXPECT_TRUE(mal->PIT36Istnieje());
  // The couple's return is the spouse's form too.
  EXPECT_FALSE(mal->NoneFormsOr16_19_Only());

  // The same return in a set for separate settlement: the spouse has no form, so the lookup gives
  // null and the question about ignored kinds is true.
  auto separate = TZestawFormularzy::Create(rroMalzonkowOsobno);
  auto* own = static_cast<TPITSkala*>(separate->AddForm(FormularzClass<TPITSkala>(), kdPod));
  own->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
  EXPECT_EQ(separate->Podatnicy->GetPodatnik(kdMal)->PITSkala(), nullptr);
  EXPECT_FALSE(separate->Podatnicy->GetPodatnik(kdMal)->PIT36Istnieje());
  EXPECT_TRUE(separate->Podatnicy->GetPodatnik(kdMal)->NoneFormsOr16_19_Only());
}

TEST_F(CalcPodatnikTest, LookupsOfThePersonsReturns) {
  EXPECT_EQ(pod->PIT28(), nullptr);
  // Given to the spouse, so the taxpayer's lookup must still be null afterwards.
  auto* p28 = Add<TPIT28>(kdMal);
  auto* p36l = Add<TPIT36L>();
  EXPECT_EQ(pod->PIT28(), nullptr);
  EXPECT_EQ(mal->PIT28(), p28);
  EXPECT_EQ(pod->PIT36L(), p36l);
  EXPECT_EQ(pod->MalzonekPodatnika(), mal);
  EXPECT_EQ(mal->MalzonekPodatnika(), pod);
}

// Which kinds of form a person may have for the "only" questions.
namespace {

// Forms to add for the taxpayer, by class name, and the expected answers to the three questions.
struct OnlyCase {
  std::vector<const char*> Forms;
  bool Only16_19;
  bool Only16_19_ZAP3;
  bool Only16_19_36L_OP;
};
class NoneFormsTest : public CalcPodatnikTest, public ::testing::WithParamInterface<OnlyCase> {};

}  // namespace

TEST_P(NoneFormsTest, IgnoredKinds) {
  // A run-time text cannot be a template argument, so names are matched one by one. A name without
  // a branch here adds nothing, so a new kind in the table needs its own line.
  for (const char* n : GetParam().Forms) {
    const QLatin1String name(n);
    if (name == QLatin1String("TPIT16A")) Add<TPIT16A>();
    if (name == QLatin1String("TPIT19A")) Add<TPIT19A>();
    if (name == QLatin1String("TZAP3")) Add<TZAP3>();
    if (name == QLatin1String("TPIT36L")) Add<TPIT36L>();
    if (name == QLatin1String("TPITOP")) Add<TPITOP>();
    if (name == QLatin1String("TPIT38")) Add<TPIT38>();
  }
  Add<TPIT38>(kdMal);  // the other person's forms do not count
  EXPECT_EQ(pod->NoneFormsOr16_19_Only(), GetParam().Only16_19);
  EXPECT_EQ(pod->NoneFormsOr16_19_ZAP3_Only(), GetParam().Only16_19_ZAP3);
  EXPECT_EQ(pod->NoneFormsOr16_19_36L_OP_Only(), GetParam().Only16_19_36L_OP);
}

// No forms at all, or just PIT-16A and PIT-19A, satisfy the three questions. A ZAP-3 is ignored by
// the second question alone, PIT-36L with PIT-OP by the third alone, and a PIT-38 by none.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NoneFormsTest,
    ::testing::Values(OnlyCase{{}, true, true, true}, OnlyCase{{"TPIT16A", "TPIT19A"}, true, true, true},
                      OnlyCase{{"TPIT16A", "TZAP3"}, false, true, false},
                      OnlyCase{{"TPIT36L", "TPITOP"}, false, false, true},
                      OnlyCase{{"TPIT19A", "TPIT38"}, false, false, false}));

}  // namespace Tq2017_CalcPodatnik_test
