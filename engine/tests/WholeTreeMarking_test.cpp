// A full recalculation: the whole tree marked in one sweep by the order a
// walk through the links kept, the check pass leaving out computations the
// value pass has just run, and the context answers of nodes in annexes that
// come and go.

#include "engine/TCopyState.h"
#include "engine/TCustomZestawFormularzy.h"
#include "engine/TFormNode.h"
#include "engine/TFormularz.h"
#include "engine/tests/EngineTestFixture.h"
#include "testing/NodeTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace WholeTreeMarking_test {

namespace {

// A value node whose computation never asks which pass runs (as most
// computations of the forms): it counts every run of it.
class TPlainValue : public TTestValue {
 public:
  using TTestValue::TTestValue;
  int runs = 0;

 protected:
  void DoCalculate() override {
    ++runs;
    if (Compute) Compute(*this);
  }
};

// Two forms whose nodes read across forms, a node that writes two others,
// and a node that attaches a message to another in the check pass.
struct Tree {
  std::unique_ptr<TTestSet> set;
  std::vector<TPlainValue*> v;

  explicit Tree(bool sweep) {
    set = TFormNode::CreateRoot<TTestSet>();
    set->GlobalSettings()->SetFullSweepEnabled(sweep);
    TTestForm* f = set->AddTTestForm(QStringLiteral("F"));
    TTestForm* g = set->AddTTestForm(QStringLiteral("G"));
    auto add = [this](TFormNode* parent) {
      v.push_back(TFormNode::CreateObj<TPlainValue>(parent, QString::number(v.size()), true));
      return v.back();
    };
    TPlainValue* a = add(g);
    TPlainValue* b = add(f);
    TPlainValue* c = add(f);
    TPlainValue* d = add(g);
    TPlainValue* e = add(f);
    TPlainValue* w = add(g);
    TPlainValue* m = add(f);
    a->SetValue(3);
    b->Compute = [a](TTestValue& self) { self.SetValue(a->Value() + 1); };
    c->Compute = [b, d](TTestValue& self) { self.SetValue(b->Value() * d->Value()); };
    w->Compute = [a, d, e](TTestValue&) {
      d->SetValue(a->Value() * 10);
      e->SetValue(a->Value() * 20);
    };
    e->Compute = [a](TTestValue& self) {
      if (a->Value() > 100) self.AddErr(errHigh, TUserMsg{QStringLiteral("za du\u017co"), QString()});
    };
    m->Check = [c](TTestValue&) {
      if (c->Value() > 50) c->AddErr(errLow, TUserMsg{QStringLiteral("sprawd\u017a"), QString()});
    };
    Drain();
  }

  std::vector<int> Drain() {
    std::vector<int> out;
    while (TFormNode* n = set->GetNextModifedObject()) {
      out.push_back(n->ID());
      if (n == set.get()) continue;
      while (TFormNode* k = n->GetNextModifedObject()) out.push_back(k->ID());
      out.push_back(-1);
    }
    return out;
  }

  // The queues right after marking the whole tree, the order handed back,
  // and every node's states, value and messages.
  std::vector<std::vector<int>> FullRecalculation() {
    std::vector<std::vector<int>> out;
    set->SetBranchToCalculate();
    std::vector<int> queue;
    for (TFormNode* n : set->GlobalSettings()->UpdatedObjectSet().Items()) queue.push_back(n->ID());
    out.push_back(queue);
    for (TFormNode* owner : {static_cast<TFormNode*>(set.get()), set->GetChilds(0), set->GetChilds(1)}) {
      std::vector<int> own;
      for (TFormNode* n : owner->UpdatedObjects()) own.push_back(n->ID());
      out.push_back(own);
    }
    out.push_back(Drain());
    std::vector<int> state;
    std::function<void(TFormNode*)> walk = [&](TFormNode* n) {
      state.push_back(static_cast<int>(n->States()));
      state.push_back(koltar::testing::MessagesOf(n).size());
      if (auto* t = dynamic_cast<TTestValue*>(n)) state.push_back(t->StoredValue());
      for (int i = 0; i < n->ChildCount(); ++i) walk(n->GetChilds(i));
    };
    walk(set.get());
    out.push_back(state);
    return out;
  }
};

TEST(WholeTreeMarking, SweepQueuesHandsBackAndComputesAsTheWalk) {
  Tree walk(false);
  Tree sweep(true);
  // The first full recalculation walks in both; the sweep follows the
  // kept order from the second on, also after edits that change values
  // (the messages come and go) but no link.
  for (int value : {3, 3, 3, 20, 200, 1}) {
    SCOPED_TRACE(value);
    walk.v[0]->SetValue(value);
    sweep.v[0]->SetValue(value);
    EXPECT_EQ(walk.Drain(), sweep.Drain());
    EXPECT_EQ(walk.FullRecalculation(), sweep.FullRecalculation());
  }
  EXPECT_EQ(walk.set->GlobalSettings()->FullSweeps(), 0u);
  EXPECT_GE(sweep.set->GlobalSettings()->FullSweeps(), 4u);
  EXPECT_THAT(sweep.v[4], koltar::testing::HasNoMessagesAt(errUndef));
}

// A new link, a new node and a tree that is not idle each make the sweep
// fall back to the walk, which gives the same as the walk of the other tree.
TEST(WholeTreeMarking, StaleOrderOrBusyTreeIsWalked) {
  Tree walk(false);
  Tree sweep(true);
  auto same = [&](const char* step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(walk.FullRecalculation(), sweep.FullRecalculation());
  };
  same("kept");
  same("swept");
  TGlobalSettings* gs = sweep.set->GlobalSettings();
  const std::uint64_t sweeps = gs->FullSweeps();
  EXPECT_GE(sweeps, 1u);

  for (Tree* t : {&walk, &sweep}) {
    TPlainValue* a = t->v[0];
    t->v[6]->Compute = [a](TTestValue& self) { self.SetValue(a->Value() - 1); };  // a new read link
  }
  // The link is made by the computation that follows the marking: that
  // marking still sweeps, the next one walks and keeps the new order.
  same("new link");
  EXPECT_EQ(gs->FullSweeps(), sweeps + 1);
  same("walked after the new link");
  EXPECT_EQ(gs->FullSweeps(), sweeps + 1);
  same("swept again");
  EXPECT_EQ(gs->FullSweeps(), sweeps + 2);

  for (Tree* t : {&walk, &sweep}) TFormNode::CreateObj<TPlainValue>(t->set->GetChilds(1), QString(), true);
  EXPECT_EQ(walk.Drain(), sweep.Drain());
  same("new node");
  EXPECT_EQ(gs->FullSweeps(), sweeps + 2);

  // An edit not yet drained: the tree is not idle.
  for (Tree* t : {&walk, &sweep}) t->v[1]->SetCalcLockByUser(true);
  for (Tree* t : {&walk, &sweep}) t->v[0]->SetValue(8);
  same("pending edit");
  same("swept after it");
}

// A node left marked for recomputation but not for checking (marked while
// the check pass ran): the tree is not idle, and the invalidation and the
// marking of the whole tree queue it as they do without the sweep (the
// invalidation queues it for checking again).
TEST(WholeTreeMarking, NodeLeftMarkedIsQueuedByInvalidationOnly) {
  for (bool invalidate : {true, false}) {
    SCOPED_TRACE(invalidate);
    Tree walk(false);
    Tree sweep(true);
    for (Tree* t : {&walk, &sweep}) {
      TPlainValue* left = t->v[2];
      t->v[6]->Check = [left](TTestValue&) { left->SetToCalculate(true); };
      t->v[6]->SetValue(1);
      t->Drain();
      ASSERT_TRUE(left->ToCalculate());
      ASSERT_FALSE(left->ToCheckErrors());
      t->v[6]->Check = nullptr;
      if (invalidate) {
        t->set->InvalidateBranch();
      } else {
        t->set->SetBranchToCalculate();
      }
    }
    EXPECT_EQ(walk.set->GlobalSettings()->UpdatedObjectSet().Contains(walk.v[2]),
              sweep.set->GlobalSettings()->UpdatedObjectSet().Contains(sweep.v[2]));
    if (invalidate) {
      EXPECT_TRUE(sweep.set->GlobalSettings()->UpdatedObjectSet().Contains(sweep.v[2]));
    }
    EXPECT_EQ(walk.Drain(), sweep.Drain());
    EXPECT_EQ(walk.FullRecalculation(), sweep.FullRecalculation());
  }
}

// A computation that never asks which pass runs is run once per full
// recalculation; a message it attaches only for some values still appears
// and goes when the values change.
TEST(WholeTreeMarking, CheckPassLeavesOutWhatTheValuePassRan) {
  struct Case {
    bool sweep;
    int runsPerRecalculation;
  };
  for (const Case& c : {Case{true, 1}, Case{false, 2}}) {
    SCOPED_TRACE(c.sweep);
    Tree t(c.sweep);
    TPlainValue* b = t.v[1];
    TPlainValue* e = t.v[4];
    const int before = b->runs;
    t.FullRecalculation();
    EXPECT_EQ(b->runs - before, c.runsPerRecalculation);
    EXPECT_THAT(e, koltar::testing::HasNoMessagesAt(errUndef));
    t.v[0]->SetValue(101);
    t.Drain();
    EXPECT_THAT(e, koltar::testing::HasMessageAt(errHigh, QStringLiteral("za du\u017co")));
    t.FullRecalculation();
    EXPECT_THAT(e, koltar::testing::HasMessageAt(errHigh, QStringLiteral("za du\u017co")));
    t.v[0]->SetValue(7);
    t.Drain();
    EXPECT_THAT(e, koltar::testing::HasNoMessagesAt(errUndef));
    EXPECT_EQ(t.set->GlobalSettings()->CheckStepsSpared() > 0, c.sweep);
  }
}

// The context answers of a node in a person's annex (its form, its main
// form, its person, its set) are kept while the tree keeps its shape and
// answer the tree as it is after annexes are added and removed (also one
// made where a freed one was); a full recalculation in between sweeps only
// while the shape stays.
TEST(WholeTreeMarking, ContextAnswersFollowAnnexesAddedAndRemoved) {
  auto set = TFormNode::CreateRoot<TTestSet>(rroMalzonkowRazem);
  TTestPersonForm* pit = set->AddPersonForm(kdMal, QStringLiteral("PIT"));
  auto* list = TFormNode::CreateObj<TTestAnnexList>(pit, QString(), true);
  TGlobalSettings* gs = set->GlobalSettings();
  auto box = [](TFormNode* annex) {
    auto* sec = TFormNode::CreateObj<TTestSection>(annex, QString(), true);
    return TFormNode::CreateObj<TPlainValue>(sec, QString(), true);
  };
  auto expectContext = [&](TPlainValue* v, TFormNode* annex) {
    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(v->GetContextForm(), annex);
      EXPECT_EQ(v->FindContextMainForm(), pit);
      EXPECT_EQ(v->GetContextClass<TCustomZestawFormularzy>(), set.get());
      auto* kogo = v->GetContextInterface<IKogoDane>();
      ASSERT_NE(kogo, nullptr);
      EXPECT_EQ(kogo->GetKogoDane(), kdMal);
    }
  };
  auto full = [&] {
    set->SetBranchToCalculate();
    koltar::testing::Drain(set.get());
  };

  TTestPersonAnnex* first = list->AddTTestPersonAnnex();
  TPlainValue* v1 = box(first);
  koltar::testing::Drain(set.get());
  expectContext(v1, first);
  full();
  full();
  const std::uint64_t sweeps = gs->FullSweeps();
  EXPECT_GE(sweeps, 1u);

  TTestPersonAnnex* second = list->AddTTestPersonAnnex();
  TPlainValue* v2 = box(second);
  koltar::testing::Drain(set.get());
  full();
  EXPECT_EQ(gs->FullSweeps(), sweeps);  // the shape changed: walked
  expectContext(v2, second);
  expectContext(v1, first);

  ASSERT_TRUE(list->RemoveItem(0));
  koltar::testing::Drain(set.get());
  full();
  EXPECT_EQ(gs->FullSweeps(), sweeps);
  expectContext(v2, second);

  TTestPersonAnnex* third = list->AddTTestPersonAnnex();
  TPlainValue* v3 = box(third);
  koltar::testing::Drain(set.get());
  full();
  full();
  EXPECT_EQ(gs->FullSweeps(), sweeps + 1);
  expectContext(v3, third);
  expectContext(v2, second);
  EXPECT_EQ(list->Count(), 2);
}

// A copy of a tree takes over the order its source kept, with each node
// replaced by its twin, and its first full recalculation sweeps by it. It
// queues, hands back and computes as a copy that walks its links. A source
// whose kept order is stale (a link made since) gives no order: the copy
// walks. Later edits and recalculations of the copy stay the same as well.
struct CopyCase {
  const char* name;
  bool staleSource;
};

class CopyOrder : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyOrder, CopySweepsByTheCarriedOrderAsTheWalk) {
  Tree source(true);
  source.FullRecalculation();  // the walk keeps its order
  if (GetParam().staleSource) {
    TPlainValue* a = source.v[0];
    source.v[6]->Compute = [a](TTestValue& self) { self.SetValue(a->Value() - 1); };
  }
  source.FullRecalculation();
  Tree walked(false);
  Tree carried(true);
  for (Tree* t : {&walked, &carried}) {
    if (GetParam().staleSource) {
      TPlainValue* a = t->v[0];
      t->v[6]->Compute = [a](TTestValue& self) { self.SetValue(a->Value() - 1); };
    }
    // Nothing marked: the whole copy is marked next.
    ASSERT_TRUE(TCopyState::Copy(source.set.get(), t->set.get(), false));
  }
  TGlobalSettings* gs = carried.set->GlobalSettings();
  const std::uint64_t sweeps = gs->FullSweeps();
  EXPECT_EQ(walked.FullRecalculation(), carried.FullRecalculation());
  EXPECT_EQ(gs->FullSweeps(), sweeps + (GetParam().staleSource ? 0u : 1u));
  for (int value : {200, 1}) {
    SCOPED_TRACE(value);
    walked.v[0]->SetValue(value);
    carried.v[0]->SetValue(value);
    EXPECT_EQ(walked.Drain(), carried.Drain());
    EXPECT_EQ(walked.FullRecalculation(), carried.FullRecalculation());
  }
  EXPECT_GE(gs->FullSweeps(), sweeps + 1u);
}

INSTANTIATE_TEST_SUITE_P(WholeTreeMarking, CopyOrder,
                         ::testing::Values(CopyCase{"KeptOrder", false}, CopyCase{"StaleOrder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy whose source never kept an order (its marking was never walked
// from an idle root) walks, and a kept order of the copy's own from before
// the copy is not used: the copy's links were replaced.
TEST(WholeTreeMarking, CopyWithoutACarriedOrderWalks) {
  Tree source(false);
  Tree walked(false);
  Tree carried(true);
  carried.FullRecalculation();  // an order of the copy's own, kept
  for (Tree* t : {&walked, &carried}) ASSERT_TRUE(TCopyState::Copy(source.set.get(), t->set.get(), false));
  TGlobalSettings* gs = carried.set->GlobalSettings();
  const std::uint64_t sweeps = gs->FullSweeps();
  EXPECT_EQ(walked.FullRecalculation(), carried.FullRecalculation());
  EXPECT_EQ(gs->FullSweeps(), sweeps);
  EXPECT_EQ(walked.FullRecalculation(), carried.FullRecalculation());
  EXPECT_EQ(gs->FullSweeps(), sweeps + 1);
}

}  // namespace

}  // namespace WholeTreeMarking_test
