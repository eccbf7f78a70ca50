/*
 * Checks how the kind of settlement chosen for the whole set drives the taxation method on the
 * tax-scale returns. A test creates the set with a kind, adds returns and drains, which lets the
 * rule select an option and enable or disable the others. Changing the kind needs another drain
 * before the returns show it.
 */
#include "taxyear/Tq2017_RodzajRozliczenia.h"

#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

namespace Tq2017_RodzajRozliczenia_test {

using namespace taxyear_test;

namespace {

TPITSkala* AddSkala(TZestawFormularzy* set, TKogoDane k) {
  return static_cast<TPITSkala*>(set->AddForm(FormularzClass<TPITSkala>(), k));
}

}  // namespace

TEST(RodzajRozliczenia, OptionsFollowTheFieldWithTheirCaptions) {
  auto set = TZestawFormularzy::Create(rroOsobySamotnieWychowujacejDziecko);
  TCustomRodzajRozliczenia* f = set->RodzajRozliczenia;
  ASSERT_EQ(f->EnumCount(), 4);
  // The four options take the numbers straight after the field, from +1 to +4, so their order of
  // creation is part of what is checked.
  EXPECT_EQ(f->RozliczeniePodatnika->ID(), f->ID() + 1);
  EXPECT_EQ(f->RozliczenieMalzonkowOsobno->ID(), f->ID() + 4);
  EXPECT_EQ(f->RozliczenieOsobySamotnieWychowujacejDziecko->Caption(),
            QStringLiteral("RozliczenieOsobySamotnieWychowujacejDziecko"));
  EXPECT_EQ(f->RozliczenieMalzonkowRazem->ClassName(), QStringLiteral("TRozliczenieMalzonkowRazem"));
  EXPECT_EQ(f->GetValue(), rroOsobySamotnieWychowujacejDziecko);
  EXPECT_TRUE(f->RozliczenieOsobySamotnieWychowujacejDziecko->GetValue());
  EXPECT_FALSE(f->RozliczeniePodatnika->GetValue());
  EXPECT_EQ(set->_RodzajRozliczenia(), rroOsobySamotnieWychowujacejDziecko);
}

TEST(RodzajRozliczenia, JointKindChoosesTheLivingSpouseAndKeepsADeceasedOne) {
  auto set = TZestawFormularzy::Create(rroMalzonkowRazem);
  TPITSkala* skala = AddSkala(set.get(), kdPod);
  Drain(set.get());
  auto* m = skala->PIT36PIT37_SposOpodatkowania;
  EXPECT_TRUE(m->OpodatkowWspolnieZMalzonkiemZyjacym->GetValue());
  EXPECT_FALSE(m->OpodatkowIndywidualne->Enabled());
  EXPECT_FALSE(m->OpodatkowJakoOsSamotnieWychowDzieci->Enabled());
  // Joint settlement leaves both joint options open, because the set's kind does not say whether
  // the spouse is alive.
  EXPECT_TRUE(m->OpodatkowWspolnieZMalzonkiemZmarlym->Enabled());

  m->OpodatkowWspolnieZMalzonkiemZmarlym->SetValue(true);
  Drain(set.get());
  // Invalidating the kind makes its rule run again. The deceased spouse must survive this: a rule
  // that simply selected the living spouse each time would undo the user's choice.
  set->RodzajRozliczenia->InvalidateBranch();
  Drain(set.get());
  EXPECT_TRUE(m->OpodatkowWspolnieZMalzonkiemZmarlym->GetValue());
  EXPECT_FALSE(m->OpodatkowWspolnieZMalzonkiemZyjacym->GetValue());
}

TEST(RodzajRozliczenia, SingleParentChoosesItsTaxationOnEveryReturn) {
  // Separate settlement allows a return for each person, and both must get individual taxation.
  auto set = TZestawFormularzy::Create(rroMalzonkowOsobno);
  TPITSkala* a = AddSkala(set.get(), kdPod);
  TPITSkala* b = AddSkala(set.get(), kdMal);
  Drain(set.get());
  EXPECT_TRUE(a->PIT36PIT37_SposOpodatkowania->OpodatkowIndywidualne->GetValue());
  EXPECT_TRUE(b->PIT36PIT37_SposOpodatkowania->OpodatkowIndywidualne->GetValue());
  EXPECT_FALSE(a->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZyjacym->Enabled());

  // The kind is changed with the returns already in the set, so existing returns have to follow
  // it, not just new ones. Individual taxation stays enabled for a single parent, while both joint
  // options are closed.
  set->RodzajRozliczenia->SetValue(rroOsobySamotnieWychowujacejDziecko);
  Drain(set.get());
  auto* m = a->PIT36PIT37_SposOpodatkowania;
  EXPECT_TRUE(m->OpodatkowJakoOsSamotnieWychowDzieci->GetValue());
  EXPECT_TRUE(m->OpodatkowJakoOsSamotnieWychowDzieci->Enabled());
  EXPECT_TRUE(m->OpodatkowIndywidualne->Enabled());
  EXPECT_FALSE(m->OpodatkowWspolnieZMalzonkiemZyjacym->Enabled());
  EXPECT_FALSE(m->OpodatkowWspolnieZMalzonkiemZmarlym->Enabled());
}

TEST(RodzajRozliczenia, AReturnUnderEditIsLeftAlone) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  // With automatic clearing off, the short lock set below stays in place during the drain.
  set->SetAutoClearShortLock(false);
  TPITSkala* skala = AddSkala(set.get(), kdPod);
  Drain(set.get());
  auto* m = skala->PIT36PIT37_SposOpodatkowania;
  ASSERT_TRUE(m->OpodatkowIndywidualne->GetValue());
  set->RodzajRozliczenia->SetValue(rroOsobySamotnieWychowujacejDziecko);
  // The lock comes after the new kind but before the drain. The rule is therefore already due when
  // it meets the locked field, and has to leave both the selection and the enabled state as they
  // were.
  m->SetShortLock(true);  // the user is editing the return's method
  Drain(set.get());
  EXPECT_TRUE(m->OpodatkowIndywidualne->GetValue());
  EXPECT_FALSE(m->OpodatkowJakoOsSamotnieWychowDzieci->Enabled());
}

}  // namespace Tq2017_RodzajRozliczenia_test
