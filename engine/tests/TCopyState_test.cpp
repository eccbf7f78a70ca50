// Carrying a computed tree's state onto a tree built alike: the target holds
// the values without computing, an edit of the target spreads through the
// copied links, and what cannot be carried (a source still marked, a field
// kind of its own, a different shape) is computed or refused.

#include "engine/TCopyState.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFTekst.h"
#include "engine/TSumator.h"
#include "engine/tests/EngineTestNodes.h"
#include "engine/tests/FieldTestFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace TCopyState_test {

namespace {

// A form with an entered amount `a`, an amount `b` = 2 a written by `w`,
// an integer field `c` of a kind of its own (= a in złoty) written by `v`,
// and `w` raising a message when a is above 100 zł.
struct Drzewo {
  std::unique_ptr<TTestSet> set;
  TPFKwotowe* a = nullptr;
  TPFKwotowe* b = nullptr;
  TTestIntField* c = nullptr;
  TTestValue* w = nullptr;
  TTestValue* v = nullptr;

  void Drain() {
    while (TFormNode* n = set->GetNextModifedObject()) {
      if (n == set.get()) continue;
      while (n->GetNextModifedObject()) {
      }
    }
  }
};

Drzewo Zbuduj(bool pDodatkowy = false) {
  Drzewo d;
  d.set = TFormNode::CreateRoot<TTestSet>();
  TTestForm* form = d.set->AddTTestForm(QStringLiteral("F"));
  d.a = TFormNode::CreateObj<TPFKwotowe>(form, QStringLiteral("a"), true);
  d.b = TFormNode::CreateObj<TPFKwotowe>(form, QStringLiteral("b"), true);
  d.c = TFormNode::CreateObj<TTestIntField>(form, QStringLiteral("c"), true);
  d.w = TFormNode::CreateObj<TTestValue>(form, QStringLiteral("w"), true);
  d.v = TFormNode::CreateObj<TTestValue>(form, QStringLiteral("v"), true);
  if (pDodatkowy) TFormNode::CreateObj<TTestValue>(form, QStringLiteral("x"), true);
  TPFKwotowe* a = d.a;
  TPFKwotowe* b = d.b;
  TTestIntField* c = d.c;
  d.w->Compute = [a, b](TTestValue& self) {
    const Currency x = a->GetValue();
    b->SetValue(x + x);
    if (x > Currency::FromRaw(1000000)) self.AddErr(errHigh, TUserMsg{QStringLiteral("ponad 100"), QString()});
  };
  d.v->Compute = [a, c](TTestValue&) { c->SetValue(static_cast<int>(a->GetValue().Raw() / 10000)); };
  return d;
}

Currency Zl(int z) { return Currency::FromRaw(static_cast<std::int64_t>(z) * 10000); }

class TCopyStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zrodlo = Zbuduj();
    zrodlo.a->SetValue(Zl(150));
    zrodlo.Drain();
    cel = Zbuduj();
    cel.Drain();
    cel.w->calcCount = 0;
    cel.v->calcCount = 0;
  }
  Drzewo zrodlo;
  Drzewo cel;
};

TEST_F(TCopyStateTest, TargetHoldsTheValuesAndMessagesWithoutComputingAndAnEditSpreads) {
  ASSERT_TRUE(TCopyState::Copy(zrodlo.set.get(), cel.set.get()));
  cel.Drain();
  // w is checked again for its message, not computed.
  EXPECT_EQ(cel.w->calcCount, 0);
  EXPECT_EQ(cel.b->GetValue(), Zl(300));
  EXPECT_EQ(cel.a->LastUpdateBy(), lubExternal);
  EXPECT_EQ(cel.b->LastUpdateBy(), lubCalculations);
  ASSERT_EQ(cel.w->ErrorCount(), 1);
  EXPECT_EQ(cel.w->Errors()->GetError(0)->Text(), QStringLiteral("ponad 100"));
  // The links were carried over: the edit reaches b, c and the message.
  cel.a->SetValue(Zl(40));
  cel.Drain();
  EXPECT_EQ(cel.b->GetValue(), Zl(80));
  EXPECT_EQ(cel.c->Value(), 40);
  EXPECT_EQ(cel.w->ErrorCount(), 0);
  // The source is left as it was.
  EXPECT_EQ(zrodlo.b->GetValue(), Zl(300));
  EXPECT_EQ(zrodlo.w->ErrorCount(), 1);
}

TEST_F(TCopyStateTest, AFieldKindOfItsOwnIsComputedInTheTarget) {
  ASSERT_TRUE(TCopyState::Copy(zrodlo.set.get(), cel.set.get()));
  EXPECT_TRUE(cel.c->ToCalculate());
  cel.Drain();
  EXPECT_EQ(cel.v->calcCount, 1);
  EXPECT_EQ(cel.c->Value(), 150);
}

TEST_F(TCopyStateTest, WhatTheSourceHadStillToComputeIsComputedInTheTarget) {
  zrodlo.a->SetValue(Zl(7));  // not drained: b is still marked in the source
  ASSERT_TRUE(TCopyState::Copy(zrodlo.set.get(), cel.set.get()));
  cel.Drain();
  EXPECT_EQ(cel.b->GetValue(), Zl(14));
  EXPECT_EQ(cel.w->ErrorCount(), 0);
}

TEST(TCopyStateShape, ADifferentShapeIsRefusedAndTheTargetLeftAlone) {
  Drzewo zrodlo = Zbuduj();
  zrodlo.a->SetValue(Zl(150));
  zrodlo.Drain();
  Drzewo cel = Zbuduj(true);
  cel.Drain();
  EXPECT_FALSE(TCopyState::SameShape(zrodlo.set.get(), cel.set.get()));
  EXPECT_FALSE(TCopyState::Copy(zrodlo.set.get(), cel.set.get()));
  EXPECT_TRUE(cel.a->Empty());
  EXPECT_FALSE(TCopyState::Copy(nullptr, cel.set.get()));
}

// A set that installs settings of its own (as the tax year's set does)
// numbers its first form as it was numbered itself; a node that read the set
// still depends on the set, not on that form, in the target.
class TZestawZUstawieniami : public TTestSet {
 public:
  TZestawZUstawieniami() { ReplaceGlobalSettings(std::make_unique<TGlobalSettings>(this)); }
};

TEST(TCopyStateKorzen, ALinkToARootWithItsOwnSettingsReachesTheTargetsRoot) {
  auto zbuduj = [] {
    Drzewo d;
    d.set = TFormNode::CreateRoot<TZestawZUstawieniami>();
    TTestForm* form = d.set->AddTTestForm(QStringLiteral("F"));
    d.w = TFormNode::CreateObj<TTestValue>(form, QStringLiteral("w"), true);
    TTestSet* set = d.set.get();
    d.w->Compute = [set](TTestValue&) { set->RegisterRead(); };
    d.Drain();
    return d;
  };
  Drzewo zrodlo = zbuduj();
  Drzewo cel = zbuduj();
  TFormNode* formaCelu = cel.set->GetChilds(0);
  ASSERT_EQ(cel.set->ID(), formaCelu->ID());
  ASSERT_TRUE(zrodlo.w->ParamForCalcProviders().Contains(zrodlo.set.get()));
  ASSERT_TRUE(TCopyState::Copy(zrodlo.set.get(), cel.set.get()));
  EXPECT_TRUE(cel.w->ParamForCalcProviders().Contains(cel.set.get()));
  EXPECT_FALSE(cel.w->ParamForCalcProviders().Contains(formaCelu));
  EXPECT_TRUE(cel.set->ParamForCalcClients().Contains(cel.w));
}

// Like text fields kept equal by their type key.
class TPodobnyTekst : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  QString SynchroTypes() override { return QStringLiteral("{3C1B0F52-7A3D-4E1B-9B1E-2D5F6A7C8E90}"); }
};

struct Podobne {
  std::unique_ptr<TTestSet> set;
  std::vector<TPodobnyTekst*> pola;
};

Podobne ZbudujPodobne() {
  Podobne d;
  d.set = TFormNode::CreateRoot<TTestSet>();
  TTestForm* form = d.set->AddTTestForm(QStringLiteral("F"));
  for (int i = 0; i < 4; ++i) {
    d.pola.push_back(TFormNode::CreateObj<TPodobnyTekst>(form, QStringLiteral("p%1").arg(i), true));
  }
  return d;
}

// The like fields that follow each other are those of the source, in the
// source's order (a field takes its value from the first like field found),
// and a typed text reaches them in the target.
TEST(TCopyStateSynchronizacja, TheTargetFollowsTheSourcesLikeFieldsInTheirOrder) {
  Podobne zrodlo = ZbudujPodobne();
  for (int i : {2, 0, 3}) zrodlo.pola[static_cast<std::size_t>(i)]->SetSynchronization(true);
  Podobne cel = ZbudujPodobne();
  for (TPodobnyTekst* p : cel.pola) p->SetSynchronization(true);
  ASSERT_TRUE(TCopyState::Copy(zrodlo.set.get(), cel.set.get()));
  const std::vector<TFormNode*> rejestr = cel.set->GlobalSettings()->SychroRegistry().Items();
  EXPECT_EQ(rejestr, (std::vector<TFormNode*>{cel.pola[2], cel.pola[0], cel.pola[3]}));
  EXPECT_FALSE(cel.pola[1]->Synchronization());
  EXPECT_TRUE(cel.pola[3]->Synchronization());

  cel.pola[0]->SetValue(QStringLiteral("Nowak"));
  EXPECT_EQ(cel.pola[2]->Value(), QStringLiteral("Nowak"));
  EXPECT_EQ(cel.pola[3]->Value(), QStringLiteral("Nowak"));
  EXPECT_TRUE(cel.pola[1]->Empty());
  EXPECT_TRUE(zrodlo.pola[2]->Empty());
}

}  // namespace

}  // namespace TCopyState_test
