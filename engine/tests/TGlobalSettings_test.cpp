// The calculation and check passes: lazy values, marking, the two passes,
// update queues, locks and the ordering logs.

#include "engine/TGlobalSettings.h"

#include "engine/tests/EngineTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace TGlobalSettings_test {

namespace {

using Passes = EngineTreeTest;

bool Queued(const TCalcLinks& q, const TFormNode* n) { return q.Contains(n); }

// A node starts out marked for both passes and stands in the tree's queue as well as its form's.
// The mark goes away on the first read, because Empty() computes a marked node before it answers.
TEST_F(Passes, NewNodeIsEnabledEmptyMarkedAndQueued) {
  TTestValue* a = Val();
  EXPECT_TRUE(a->HasState(s_Enabled));
  EXPECT_TRUE(a->GetIsEmptyWithoutCalculation());
  EXPECT_TRUE(a->ToCalculate());
  EXPECT_TRUE(a->ToCheckErrors());
  EXPECT_TRUE(Queued(gs()->UpdatedObjectSet(), a));
  const auto formQueue = form->UpdatedObjects();
  EXPECT_NE(std::find(formQueue.begin(), formQueue.end(), a), formQueue.end());
  EXPECT_TRUE(a->Empty());  // reading computes it
  EXPECT_FALSE(a->ToCalculate());
}

TEST_F(Passes, ReadOfDependantSeesEditWithoutExplicitPass) {
  TTestValue* a = Val();
  TTestValue* b = Val();
  TTestValue* canary = Val();
  b->Compute = [a](TTestValue& self) { self.SetValue(a->Value() * 2); };
  canary->Compute = [a](TTestValue& self) { self.SetValue(a->Value() + 1); };
  Drain();
  // The count is taken after the first Drain, so the later comparison sees only runs caused by the
  // edit of a.
  const int canaryRuns = canary->calcCount;

  // The links from a to its readers were recorded when Drain ran their Compute, so this write
  // marks both of them. Reading b then computes 5 * 2 = 10 on the spot, while canary keeps its
  // mark until the next Drain makes it 5 + 1 = 6.
  a->SetValue(5);
  EXPECT_TRUE(b->ToCalculate());
  EXPECT_EQ(b->Value(), 10);
  // Only what was read was computed.
  EXPECT_EQ(canary->calcCount, canaryRuns);
  EXPECT_TRUE(canary->ToCalculate());
  Drain();
  EXPECT_EQ(canary->StoredValue(), 6);
}

TEST_F(Passes, TwoNodesReadingEachOtherTerminate) {
  TTestValue* a = Val();
  TTestValue* b = Val();
  a->Compute = [b](TTestValue& self) { self.SetValue(b->Value() + 1); };
  b->Compute = [a](TTestValue& self) { self.SetValue(a->Value() + 1); };
  Drain();
  // a entered first; b, entered second, saw a's value from before (0).
  EXPECT_EQ(b->StoredValue(), 1);
  // a gets the finished 1 from b and stores 1 + 1 = 2. No pair of numbers satisfies both formulas,
  // so the passes have to stop by refusing to re-enter a node, not by waiting for the values to
  // settle.
  EXPECT_EQ(a->StoredValue(), 2);
  // A cycle must leave nothing queued and no node on the calculation stack, or the next pass would
  // start from leftovers.
  EXPECT_TRUE(gs()->UpdatedObjectSet().IsEmpty());
  EXPECT_EQ(gs()->CalculationStackDepth(), 0);
}

TEST_F(Passes, ChainRecomputesEveryDependantOnce) {
  std::vector<TTestValue*> chain;
  chain.push_back(Val());
  for (int i = 1; i < 20; ++i) {
    TTestValue* prev = chain.back();
    TTestValue* next = Val();
    // prev is captured by value, so each lambda keeps its own predecessor after the loop variable
    // is gone.
    next->Compute = [prev](TTestValue& self) { self.SetValue(prev->Value() + 1); };
    chain.push_back(next);
  }
  Drain();
  // The first node is empty and reads as 0, and 19 links add 1 each. With 100 at the front the
  // same chain ends at 119.
  EXPECT_EQ(chain.back()->StoredValue(), 19);
  std::vector<int> before;
  for (auto* n : chain) before.push_back(n->calcCount);
  chain.front()->SetValue(100);
  Drain();
  EXPECT_EQ(chain.back()->StoredValue(), 119);
  // The loop starts at 1 because node 0 is the edited one, not a dependant. Exactly one extra run
  // is required, although each inner node is both marked by the change and read by its successor.
  for (std::size_t i = 1; i < chain.size(); ++i) EXPECT_EQ(chain[i]->calcCount, before[i] + 1) << i;
}

TEST_F(Passes, WrittenValueWinsOverTheNodesOwnComputation) {
  TTestValue* src = Val();
  TTestValue* target = Val();
  TTestValue* writer = Val();
  target->Compute = [src](TTestValue& self) { self.SetValue(src->Value()); };
  // target now has two sources: its own Compute, which copies src, and this write from another
  // node's computation. The write has to win whichever of the two runs first.
  writer->Compute = [target](TTestValue&) { target->SetValue(99); };
  Drain();
  EXPECT_EQ(target->StoredValue(), 99);
  // A write from another node's Compute is recorded at both ends: the writer is a provider of the
  // target, and the target is a client of the writer. That link is what lets a recomputed target
  // call its writer again.
  EXPECT_TRUE(target->ValueProviders().Contains(writer));
  EXPECT_TRUE(writer->ValueClients().Contains(target));
  // A change of the target's own input recomputes it and forces its writer.
  src->SetValue(5);
  Drain();
  // The target's own formula would give 5 here. It stays 99 only because writer runs again after
  // it, although nothing that writer reads has changed.
  EXPECT_EQ(target->StoredValue(), 99);
  EXPECT_TRUE(gs()->WriteAfterReadLog().isEmpty());
}

TEST_F(Passes, WriteAfterReadIsLoggedOnceAndBecomesAValueLink) {
  TTestValue* t = Val();
  TTestValue* w = Val();
  Drain();
  // Reading t makes w its client, and writing t then makes w its provider. That order is what gets
  // logged, because w has used a value it goes on to replace.
  w->Compute = [t](TTestValue&) {
    t->Value();
    t->SetValue(7);
  };
  // w was already computed by the first Drain, so it is marked by hand to make the new Compute
  // run.
  w->SetToCalculate(true);
  Drain();
  ASSERT_EQ(gs()->WriteAfterReadLog().size(), 1);
  EXPECT_EQ(gs()->WriteAfterReadLog().first(),
            QStringLiteral("Obiekt TTestValue najpierw odczytuje a p\u00f3\u017aniej zmienia obiekt TTestValue\r\n") +
                QString(30, QLatin1Char('-')));
  // The read link is removed at both ends when the write link replaces it. Keeping both would make
  // t and w depend on each other.
  EXPECT_FALSE(t->ParamForCalcClients().Contains(w));
  EXPECT_FALSE(w->ParamForCalcProviders().Contains(t));
  EXPECT_TRUE(t->ValueProviders().Contains(w));
  EXPECT_TRUE(w->ValueClients().Contains(t));
  EXPECT_EQ(t->StoredValue(), 7);

  // The second run repeats the same read and write, yet the log must still hold one entry.
  w->SetToCalculate(true);
  Drain();
  EXPECT_EQ(gs()->WriteAfterReadLog().size(), 1);
  gs()->ClearLogs();
  EXPECT_TRUE(t->WriteAfterReadLog().isEmpty());
}

// A read repeated by the same reader in the same pass is not booked again,
// but the reader of each pass is its own, and a link the node lost is
// recorded anew by the next read.
TEST_F(Passes, RepeatedReadsKeepOneLinkPerPassAndALostLinkComesBack) {
  TTestValue* t = Val();
  TTestValue* w = Val();
  t->SetValue(3);
  w->Compute = [t](TTestValue& self) { self.SetValue(t->Value() + t->Value()); };
  // The read in the check pass gets a link of its own, separate from the one recorded by Compute,
  // so w ends up in both client sets of t.
  w->Check = [t](TTestValue&) { (void)t->Value(); };
  Drain();
  EXPECT_EQ(w->StoredValue(), 6);
  EXPECT_TRUE(t->ParamForCalcClients().Contains(w));
  EXPECT_TRUE(t->ParamForCheckClients().Contains(w));
  // Compute reads t twice, 3 + 3 = 6, but the reader is booked once.
  EXPECT_EQ(t->ParamForCalcClients().Count(), 1);

  // A link lost between two reads of one computation is booked again by
  // the second.
  w->Compute = [t](TTestValue& self) {
    const int v = t->Value();
    // The link is cut between the two reads and only in the value pass. If the second read were
    // skipped as a repeat of the first, w would stay unlinked and miss later changes of t.
    if (self.InValuePass()) t->RemoveParamForCalcLink(&self);
    self.SetValue(v + t->Value());
  };
  w->SetToCalculate(true);
  Drain();
  EXPECT_TRUE(t->ParamForCalcClients().Contains(w));
  EXPECT_TRUE(w->ParamForCalcProviders().Contains(t));
  // This edit shows that the restored link works: it reaches w, which stores 5 + 5 = 10.
  t->SetValue(5);
  Drain();
  EXPECT_EQ(w->StoredValue(), 10);
}

TEST_F(Passes, WriteAfterCheckIsLogged) {
  TTestValue* t = Val();
  TTestValue* w = Val();
  bool write = false;
  w->Check = [t](TTestValue&) { t->AddErr(errLow, TUserMsg{QStringLiteral("from w"), QString()}); };
  w->Compute = [t, &write](TTestValue&) {
    // The flag is captured by reference and starts as false, so the first Drain records w as a
    // check provider of t before w has ever written to it.
    if (write) t->SetValue(3);
  };
  Drain();
  EXPECT_TRUE(t->CheckProviders().Contains(w));
  write = true;
  w->SetToCalculate(true);
  Drain();
  ASSERT_EQ(gs()->WriteAfterCheckLog().size(), 1);
  EXPECT_TRUE(gs()->WriteAfterCheckLog().first().startsWith(QStringLiteral(
      "Obiekt TTestValue najpierw dodaje komunikaty na obiekcie TTestValue a p\u00f3\u017aniej zmienia jego "
      "warto\u015b\u0107\r\n")));
  // The log entry does not block the write: the new value is stored all the same.
  EXPECT_EQ(t->StoredValue(), 3);
}

TEST_F(Passes, UserEditHoldsShortLockUntilAnotherFieldIsEdited) {
  TTestValue* src = Val();
  TTestValue* f = Val(QStringLiteral("12"));
  TTestValue* other = Val();
  f->Compute = [src](TTestValue& self) { self.SetValue(src->Value() + 1); };
  Drain();
  // src is empty and reads as 0, so f computes 0 + 1 = 1.
  EXPECT_EQ(f->StoredValue(), 1);

  // A write from outside the passes counts as a user edit. It sets the short lock and makes f the
  // tree's current short-lock field, but not the synchronised one.
  f->SetValue(100);
  EXPECT_TRUE(f->ShortLock());
  EXPECT_EQ(gs()->ShortLockField(), f);
  EXPECT_EQ(gs()->SynchroShortLockField(), nullptr);
  Drain();
  EXPECT_EQ(f->StoredValue(), 100);
  // The lock refuses f's own result of 1, so 100 stays and ToRecalculate records the difference.
  // The check pass turns that into a message, whose 12 is the text given to Val.
  EXPECT_TRUE(f->ToRecalculate());
  ASSERT_EQ(f->ErrorCount(), 1);
  EXPECT_EQ(f->Errors()->GetError(0)->Text(),
            QStringLiteral("W poz. 12 warto\u015b\u0107 jest niezgodna z obliczon\u0105."));

  // A change of its input still cannot overwrite it.
  src->SetValue(5);  // this is an edit too: it releases f
  EXPECT_FALSE(f->ShortLock());
  EXPECT_EQ(gs()->ShortLockField(), src);
  Drain();
  // With the lock gone, f takes its own result again, 5 + 1 = 6, and both the flag and the message
  // disappear.
  EXPECT_EQ(f->StoredValue(), 6);
  EXPECT_FALSE(f->ToRecalculate());
  EXPECT_EQ(f->ErrorCount(), 0);

  f->SetValue(50);
  Drain();
  EXPECT_EQ(f->StoredValue(), 50);
  // other is not an input of f, yet editing it releases f as well. The lock moves to other, so the
  // count stays at 1, and f returns to 6 although src has not changed.
  other->SetValue(1);
  EXPECT_FALSE(f->ShortLock());
  EXPECT_EQ(gs()->ShortLockFieldCount(), 1);
  Drain();
  EXPECT_EQ(f->StoredValue(), 6);
}

TEST_F(Passes, ShortLockWithoutRegistrationEndsWithNextOutsideRead) {
  TTestValue* src = Val();
  TTestValue* f = Val();
  f->Compute = [src](TTestValue& self) { self.SetValue(src->Value() + 1); };
  Drain();
  // This sets the lock without registering it as the tree's short-lock field. Here the lock ends
  // with the read of Value() from outside the passes, which also returns the computed 0 + 1 = 1.
  f->SetShortLockDirect(true);
  f->SetBadFormat(true);
  EXPECT_EQ(f->Value(), 1);
  EXPECT_FALSE(f->ShortLock());
  // It was queued again so that views refresh it.
  const auto q = form->UpdatedObjects();
  EXPECT_NE(std::find(q.begin(), q.end(), f), q.end());
}

TEST_F(Passes, UserLockKeepsValueAndUnlockReleasesShortLocks) {
  TTestValue* src = Val();
  TTestValue* f = Val();
  TTestValue* g = Val();
  f->Compute = [src](TTestValue& self) { self.SetValue(src->Value() * 10); };
  src->SetValue(2);
  Drain();
  EXPECT_EQ(f->StoredValue(), 20);

  f->SetCalcLockByUser(true);
  // CalcLock also answers true for a lock set by the user, not just for one set by the program.
  EXPECT_TRUE(f->CalcLock());
  src->SetValue(3);
  Drain();
  EXPECT_EQ(f->StoredValue(), 20);
  // The formula now gives 3 * 10 = 30. The locked field keeps 20 and only notes that it differs.
  EXPECT_TRUE(f->ToRecalculate());

  g->SetValue(7);
  EXPECT_TRUE(g->ShortLock());
  // Lifting the user lock does two things: it releases every short lock in the tree, even the one
  // on the unrelated g, and it marks f so that the next pass stores 30.
  f->SetCalcLockByUser(false);
  EXPECT_FALSE(g->ShortLock());
  EXPECT_EQ(gs()->ShortLockFieldCount(), 0);
  EXPECT_TRUE(f->ToCalculate());
  Drain();
  EXPECT_EQ(f->StoredValue(), 30);
  EXPECT_FALSE(f->ToRecalculate());
}

TEST_F(Passes, ProgramLockAndCalcEnabledRefuseCalculatedWrites) {
  TTestValue* src = Val();
  TTestValue* f = Val();
  f->Compute = [src](TTestValue& self) { self.SetValue(src->Value() + 1); };
  Drain();
  f->SetCalcLock(true);
  // The computed 4 + 1 = 5 is refused by the program lock, just as it would be by a user lock, and
  // the refusal shows up in ToRecalculate.
  src->SetValue(4);
  Drain();
  EXPECT_EQ(f->StoredValue(), 1);
  EXPECT_TRUE(f->ToRecalculate());
  f->SetCalcLock(false);

  f->SetCalcEnabled(false);  // invalidates the whole tree
  EXPECT_TRUE(f->ToCalculate());
  Drain();
  // f is no longer locked, but with calculation switched off for the tree its computed 5 is still
  // refused.
  EXPECT_EQ(f->StoredValue(), 1);
  EXPECT_TRUE(f->ToRecalculate());
  // The switch turned off through a node is turned on again through the settings object: both
  // calls act on one setting shared by the tree. The refused 5 is stored by the next pass.
  gs()->SetCalcEnabled(true);
  Drain();
  EXPECT_EQ(f->StoredValue(), 5);
}

TEST_F(Passes, OutsideWriteOfEqualValueMarksNothing) {
  TTestValue* a = Val();
  TTestValue* b = Val();
  b->Compute = [a](TTestValue& self) { self.SetValue(a->Value()); };
  a->SetValue(3);
  Drain();
  // Writing the value already held must not mark b or queue anything, so an edit without a change
  // costs no pass.
  a->SetValue(3);
  EXPECT_FALSE(b->ToCalculate());
  EXPECT_TRUE(gs()->UpdatedObjectSet().IsEmpty());
}

TEST_F(Passes, GetNextModifedObjectHandsBackEachChangedFormOnceInOrder) {
  TTestForm* f2 = set->AddTTestForm(QStringLiteral("F2"));
  TTestForm* f3 = set->AddTTestForm(QStringLiteral("F3"));
  TTestValue* x1 = Val(QString(), form);
  TTestValue* x2 = Val(QString(), f2);
  TTestValue* y2 = Val(QString(), f2);
  TTestValue* x3 = Val(QString(), f3);
  // New nodes are queued when they are created, so the queues are emptied first. What follows then
  // contains only the edits below.
  Drain();

  x2->SetValue(1);
  x3->SetValue(1);
  y2->SetValue(1);
  // The second change of x2 neither adds an entry nor moves the first one. Forms come back in the
  // order of their first change: f2, f3, form.
  x2->SetValue(2);
  x1->SetValue(1);

  EXPECT_EQ(set->GetNextModifedObject(), f2);
  EXPECT_EQ(set->GetNextModifedObject(), f3);
  EXPECT_EQ(set->GetNextModifedObject(), form);
  EXPECT_EQ(set->GetNextModifedObject(), nullptr);
  // Asking an exhausted queue again gives null again, so a caller may loop until null.
  EXPECT_EQ(set->GetNextModifedObject(), nullptr);

  // Taking f2 from the set did not consume its own queue: the set hands back forms, and each form
  // hands back its changed nodes.
  EXPECT_EQ(f2->GetNextModifedObject(), x2);
  EXPECT_EQ(f2->GetNextModifedObject(), y2);
  EXPECT_EQ(f2->GetNextModifedObject(), nullptr);
  EXPECT_TRUE(f2->UpdatedObjects().empty());
  EXPECT_EQ(DrainNode(f3), std::vector<TFormNode*>({x3}));
  EXPECT_EQ(DrainNode(form), std::vector<TFormNode*>({x1}));
}

TEST_F(Passes, NodesChangedByTheCalculationAreHandedBackToo) {
  TTestValue* a = Val();
  TTestValue* b = Val();
  b->Compute = [a](TTestValue& self) { self.SetValue(a->Value() + 1); };
  Drain();
  a->SetValue(1);
  // Only a was edited. b is handed back because the calculation changed it to 1 + 1 = 2, and it
  // follows the node that caused the change.
  EXPECT_EQ(DrainNode(form), std::vector<TFormNode*>({a, b}));
}

TEST_F(Passes, AuxiliaryNodesOnlyEnterTheTreeQueue) {
  TTestValue* aux = Val();
  aux->SetSysObject(true);
  // The node was queued by its form on creation, before it became a system object. Draining
  // removes that entry, so the empty form queue below says something about the edit alone.
  Drain();
  aux->SetValue(1);
  EXPECT_TRUE(form->UpdatedObjects().empty());
  EXPECT_TRUE(gs()->UpdatedObjectSet().Contains(aux));
  // Standing in the tree's queue is enough for the node to be calculated, even though its form
  // never reports it.
  Drain();
  EXPECT_FALSE(aux->ToCalculate());
}

// A node queued by two queues stands in each once, however often either
// queues it again.
TEST_F(Passes, NodeQueuedByTwoQueuesStandsInEachOnce) {
  TTestValue* v = Val();
  Drain();
  set->AppUpdatedObject(v);
  v->SetValue(1);  // its form queues it too
  for (int i = 0; i < 3; ++i) {
    set->AppUpdatedObject(v);
    form->AppUpdatedObject(v);
    v->SetValue(2 + i);
  }
  const std::vector<TFormNode*> inSet = set->UpdatedObjects();
  // The set's queue may also hold other nodes, such as the form, so occurrences of v are counted
  // here instead of comparing the whole list.
  EXPECT_EQ(std::count(inSet.begin(), inSet.end(), v), 1);
  EXPECT_EQ(form->UpdatedObjects(), std::vector<TFormNode*>({v}));
  // Taken from the form, queued by it again: still once.
  EXPECT_EQ(DrainNode(form), std::vector<TFormNode*>({v}));
  v->SetValue(10);
  set->AppUpdatedObject(v);
  EXPECT_EQ(form->UpdatedObjects(), std::vector<TFormNode*>({v}));
  // v was taken from the form's queue but not from the set's, so its old place there has to serve
  // the new request as well.
  const std::vector<TFormNode*> again = set->UpdatedObjects();
  EXPECT_EQ(std::count(again.begin(), again.end(), v), 1);
}

TEST_F(Passes, PerformCalculationsEmptiesTheQueueAndEndsIdle) {
  Val()->SetValue(3);
  gs()->PerformCalculations();
  EXPECT_TRUE(gs()->UpdatedObjectSet().IsEmpty());
  // Calculation() tells the value pass from the check pass and is true at rest too. Idleness is
  // therefore shown by the missing top of the stack on the next line.
  EXPECT_TRUE(gs()->Calculation());
  EXPECT_EQ(gs()->TopCalculating(), nullptr);
}

TEST_F(Passes, NodeMarkedInCheckPassStaysMarkedAndInItsFormsQueue) {
  TTestValue* x = Val();
  TTestValue* m = Val();
  bool markOnce = false;
  m->Check = [x, &markOnce](TTestValue&) {
    if (markOnce) {
      // The flag resets itself, so x is marked during one check only and later checks of m leave
      // it alone.
      markOnce = false;
      x->SetToCalculate(true);
    }
  };
  Drain();
  const int runs = x->calcCount;
  markOnce = true;
  m->SetToCheckErrors(true);
  gs()->PerformCalculations();
  EXPECT_TRUE(gs()->UpdatedObjectSet().IsEmpty());
  EXPECT_TRUE(gs()->Calculation());
  // The mark came after the value pass, so this run did not compute x. It must survive the run, or
  // the stale value would pass for a current one.
  EXPECT_TRUE(x->ToCalculate());
  EXPECT_EQ(x->calcCount, runs);
  EXPECT_EQ(set->GetNextModifedObject(), form);
  // The tree's queue is already empty, so the form's queue is where a caller learns that x still
  // needs attention. The read below then computes it, exactly once.
  const auto fromForm = DrainNode(form);
  EXPECT_NE(std::find(fromForm.begin(), fromForm.end(), x), fromForm.end());
  EXPECT_TRUE(x->ToCalculate());  // the passes did not compute it
  x->Value();
  EXPECT_EQ(x->calcCount, runs + 1);
  EXPECT_FALSE(x->ToCalculate());
}

TEST_F(Passes, MessagesExistOnlyAsResultsOfTheCheckPass) {
  TTestValue* a = Val();
  TTestValue* n = Val();
  n->Compute = [a](TTestValue& self) {
    self.SetValue(a->Value());
    // The guard limits this message to the value pass, where AddErr has no effect. Only the
    // message from Check is left afterwards.
    if (self.GlobalSettings()->Calculation()) self.AddErr(errHigh, TUserMsg{QStringLiteral("value pass"), QString()});
  };
  n->Check = [](TTestValue& self) { self.AddErr(errMid, TUserMsg{QStringLiteral("check pass"), QString()}); };
  Drain();
  ASSERT_EQ(n->ErrorCount(), 1);
  EXPECT_EQ(n->Errors()->GetError(0)->Text(), QStringLiteral("check pass"));
  // Outside the passes a message is dropped too.
  n->AddErr(errHigh, TUserMsg{QStringLiteral("outside"), QString()});
  EXPECT_EQ(n->ErrorCount(), 1);
  // Another node's check leaves n's messages alone; n's own re-check rebuilds them.
  const int checks = n->checkCount;
  Val()->SetValue(1);
  Drain();
  EXPECT_EQ(n->checkCount, checks);
  EXPECT_EQ(n->ErrorCount(), 1);
  a->SetValue(4);
  Drain();
  // The change of a reaches n through the read in its Compute, and n is checked once more. The
  // count of messages stays at 1 because a new check replaces the list instead of adding to it.
  EXPECT_EQ(n->checkCount, checks + 1);
  EXPECT_EQ(n->ErrorCount(), 1);
}

TEST_F(Passes, MessagesAttachedByAnotherNodeAreRebuiltWithTheTarget) {
  TTestValue* target = Val();
  TTestValue* checker = Val();
  checker->Check = [target](TTestValue&) {
    target->AddErr(errMid, TUserMsg{QStringLiteral("zbyt du\u017co"), QString()});
  };
  Drain();
  ASSERT_EQ(target->ErrorCount(), 1);
  // A message put on another node links the two in both directions, so a new check of either one
  // can bring in the other.
  EXPECT_TRUE(target->CheckProviders().Contains(checker));
  EXPECT_TRUE(checker->CheckClients().Contains(target));
  // Re-checking the target alone keeps the checker's message: it is forced.
  target->SetToCheckErrors(true);
  Drain();
  EXPECT_EQ(target->ErrorCount(), 1);
  // The checker stops attaching: the target's list follows.
  checker->Check = nullptr;
  checker->SetToCheckErrors(true);
  Drain();
  // Only the checker was marked. The recorded link has to carry the new check over to the target,
  // or the old message would stay there with nobody left to withdraw it.
  EXPECT_EQ(target->ErrorCount(), 0);
}

TEST_F(Passes, CheckPassReadsAreRecordedAsCheckLinks) {
  TTestValue* a = Val();
  TTestValue* c = Val();
  c->Check = [a](TTestValue& self) {
    // A read made inside Check is booked in the check links, not in the calculation links.
    if (a->Value() > 5) self.AddErr(errMid, TUserMsg{QStringLiteral("ponad 5"), QString()});
  };
  Drain();
  EXPECT_TRUE(a->ParamForCheckClients().Contains(c));
  EXPECT_TRUE(c->ParamForCheckProviders().Contains(a));
  // 6 exceeds the limit of 5. The check link marks c for checking at once, before any pass runs.
  a->SetValue(6);
  EXPECT_TRUE(c->ToCheckErrors());
  Drain();
  EXPECT_EQ(c->ErrorCount(), 1);
}

TEST_F(Passes, WritesInTheCheckPassAreIgnored) {
  TTestValue* t = Val();
  TTestValue* c = Val();
  c->Check = [t](TTestValue&) {
    // All four setters must have no effect here, since values are settled before the check pass
    // starts and a change now would go uncalculated.
    t->SetValue(42);
    t->SetRequired(true);
    t->SetEnabled(false);
    t->SetCalcLockByUser(true);
  };
  Drain();
  // This asks for the stored emptiness without starting a calculation, so the test itself does not
  // disturb the node.
  EXPECT_TRUE(t->GetIsEmptyWithoutCalculation());
  EXPECT_FALSE(t->HasState(s_Required));
  EXPECT_TRUE(t->HasState(s_Enabled));
  EXPECT_FALSE(t->CalcLockByUser());
}

TEST_F(Passes, EngineInconsistenciesRaiseAndLeaveTheTreeIdle) {
  TTestValue* n = Val();
  Drain();
  // Write bookkeeping belongs to the value pass, so calling it from Check breaks the engine's rule
  // and raises.
  n->Check = [](TTestValue& self) { self.RegisterWrite(true, 0); };
  n->SetToCheckErrors(true);
  try {
    gs()->PerformCalculations();
    FAIL() << "no exception";
  } catch (const ECalcEngineError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("prawdopodobnie, kto\u015b pomin\u0105\u0142 wykonanie g\u0142\u00f3wnej Calculate"));
  }
  // The exception leaves from the middle of a check. The pass flag, the stack and the node's own
  // checking state all have to be restored on the way out, or the tree could not calculate again.
  EXPECT_TRUE(gs()->Calculation());
  EXPECT_EQ(gs()->TopCalculating(), nullptr);
  EXPECT_FALSE(n->HasState(s_Checking));

  try {
    // A node must not be put into its own queue of changed objects.
    form->AppUpdatedObject(form);
    FAIL() << "no exception";
  } catch (const ECalcEngineError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Proba rejestracji zmiany obiektu na samym sobie"));
  }
}

// A node that can be left in the calculating state to show the bookkeeping's
// guard against a lost state.
class TStuckNode : public TTestValue {
 public:
  using TTestValue::TTestValue;
  void Stick() { IncludeState(s_Calculating); }
  void Unstick() { ExcludeState(s_Calculating); }
};

TEST_F(Passes, WriteToANodeLeftCalculatingRaises) {
  auto* n = TFormNode::CreateObj<TStuckNode>(form, QString(), true);
  Drain();
  n->Stick();
  try {
    // The node claims to be calculating although no calculation is running, and the write detects
    // that contradiction.
    n->SetValue(1);
    FAIL() << "no exception";
  } catch (const ECalcEngineError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral(
                               "prawdopodobnie, na obiekcie nie zosta\u0142 przywr\u00f3cony stan Calculated, lub "
                               "ToCalculate"));
  }
  // The state is put back so that the fixture is not torn down with a node still marked as
  // calculating.
  n->Unstick();
}

TEST_F(Passes, CheckAllErrorsMarksEveryNode) {
  TTestValue* a = Val();
  a->SetRequired(true);
  Drain();
  // A required but empty field gives no message as long as checking of all errors is off.
  // Switching it on marks every level, from the value up to the set, and the next pass reports the
  // field.
  EXPECT_EQ(a->ErrorCount(), 0);
  set->SetCheckAllErrors(true);
  EXPECT_TRUE(a->ToCalculate());
  EXPECT_TRUE(form->ToCalculate());
  EXPECT_TRUE(set->ToCalculate());
  Drain();
  EXPECT_EQ(a->ErrorCount(), 1);
}

TEST_F(Passes, DisabledNodeReadsAsEmpty) {
  TTestSection* sec = TFormNode::CreateObj<TTestSection>(form, QString(), true);
  TTestValue* a = Val(QString(), sec);
  a->SetValue(1);
  Drain();
  EXPECT_FALSE(a->Empty());
  // The node takes its enabled state from the section above it. While disabled it reads as empty,
  // but the stored value is kept, so enabling the section brings the value back without a new
  // write.
  sec->SetEnabled(false);
  EXPECT_FALSE(a->HasState(s_Enabled));
  EXPECT_TRUE(a->Empty());
  EXPECT_FALSE(a->GetIsEmptyWithoutCalculation());
  sec->SetEnabled(true);
  EXPECT_FALSE(a->Empty());
}

TEST_F(Passes, LoadingDataReadsNeitherLinkNorCalculate) {
  TTestValue* a = Val();
  TTestValue* b = Val();
  b->Compute = [a](TTestValue& self) { self.SetValue(a->Value()); };
  gs()->SetLoadingData(true);
  a->SetValue(8);
  // While data is loading, a read returns the stored value, here still 0, and does not compute the
  // node. b keeps its mark, so the Drain after loading gives it 8.
  EXPECT_EQ(b->Value(), 0);
  EXPECT_TRUE(b->ToCalculate());
  gs()->SetLoadingData(false);
  Drain();
  EXPECT_EQ(b->StoredValue(), 8);
}

TEST_F(Passes, ModelSetEmptyMarksDependantsAndFiresOnChange) {
  TTestValue* a = Val();
  TTestValue* b = Val();
  // Two distinct results, -1 and 1, show that b depends on whether a is empty and not just on its
  // number.
  b->Compute = [a](TTestValue& self) { self.SetValue(a->Empty() ? -1 : 1); };
  a->SetValue(3);
  Drain();
  EXPECT_EQ(b->StoredValue(), 1);
  int fired = 0;
  a->SetOnChange([&fired](bool empty, const QVariant& v) {
    EXPECT_TRUE(empty);
    EXPECT_EQ(v.toInt(), 0);
    ++fired;
  });
  a->SetImputValue(QStringLiteral("3"));
  // Emptying clears the value to 0, drops the typed text and calls the handler once, with the
  // empty flag set and the cleared value.
  a->SetEmpty(true);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(a->StoredValue(), 0);  // ClearValue
  EXPECT_TRUE(a->ImputValue().isEmpty());
  // No Drain is needed: emptying marked b, and this read computes it.
  EXPECT_EQ(b->Value(), -1);
}

TEST_F(Passes, RequiredChangeMarksTheNodeAndItsDescendants) {
  TTestSection* sec = TFormNode::CreateObj<TTestSection>(form, QString(), true);
  TTestValue* a = Val(QString(), sec);
  Drain();
  sec->SetRequired(true);
  EXPECT_TRUE(sec->ToCalculate());
  // Being required passes down from the section, and the change marks the descendants too, because
  // it affects their checks.
  EXPECT_TRUE(a->HasState(s_Required));
  EXPECT_TRUE(a->ToCalculate());
}

TEST_F(Passes, CallStackAsStringListsTheStack) {
  TTestValue* a = Val();
  QString seen;
  a->Compute = [&seen](TTestValue& self) { seen = self.GlobalSettings()->CallStackAsString(); };
  Drain();
  // Only a is being computed, so the stack has a single entry: a line break, the class name and
  // the node's ID in brackets.
  EXPECT_EQ(seen, QStringLiteral("\r\nTTestValue(") + QString::number(a->ID()) + QLatin1Char(')'));
}

TEST_F(Passes, SynchronisationRegistryAndPush) {
  // A synchronised node with a 38-character key pushes an outside edit to
  // its registered twins.
  class TSync : public TTestValue {
   public:
    using TTestValue::TTestValue;
    QString key;
    int pulls = 0;
    TFormNode* lastSource = nullptr;
    QString SynchroTypes() override { return key; }
    // The override only counts calls and remembers the source. It copies no value, so each pull
    // can be traced to the call that caused it.
    void PerformSynchro(TFormNode* pObject) override {
      ++pulls;
      lastSource = pObject;
    }
  };
  const QString key = QStringLiteral("{9469CAA6-D5A4-4EC5-832E-855B63F2D0CE}");
  auto* a = TFormNode::CreateObj<TSync>(form, QString(), true);
  auto* b = TFormNode::CreateObj<TSync>(form, QString(), true);
  auto* c = TFormNode::CreateObj<TSync>(form, QString(), true);
  a->key = key;
  // b's key starts with the whole of a's key, so a lookup by a's key finds both nodes, in the
  // order they joined. c shares nothing with it and is left out.
  b->key = key + QStringLiteral("{00000000-0000-0000-0000-000000000001}");
  c->key = QStringLiteral("{00000000-0000-0000-0000-000000000002}");
  a->SetSynchronization(true);
  b->SetSynchronization(true);
  c->SetSynchronization(true);
  EXPECT_EQ(a->pulls, 1);  // joining pulls a value
  EXPECT_EQ(a->lastSource, nullptr);
  std::vector<TFormNode*> like;
  gs()->GetSychroObjects(key, like);
  EXPECT_EQ(like, std::vector<TFormNode*>({a, b}));

  a->SetValue(5);
  // One pull came from joining and the second from a's edit, with a passed as the source.
  EXPECT_EQ(b->pulls, 2);
  EXPECT_EQ(b->lastSource, a);
  EXPECT_EQ(c->pulls, 1);
  EXPECT_EQ(gs()->SynchroShortLockField(), nullptr);
  // A key of two GUIDs never pushes.
  b->SetValue(6);
  // The push goes one way: a single-GUID key reaches longer keys that begin with it, but a longer
  // key sends nothing back.
  EXPECT_EQ(a->pulls, 1);
  // No push while a saved set is read, from a tree or from a settlement's data.
  gs()->SetLoading(true);
  a->SetValue(7);
  EXPECT_EQ(b->pulls, 2);
  gs()->SetLoading(false);
  gs()->SetLoadingData(true);
  a->SetValue(8);
  EXPECT_EQ(b->pulls, 2);
  gs()->SetLoadingData(false);
  // The user lock pulls.
  a->SetCalcLockByUser(true);
  EXPECT_EQ(a->pulls, 2);
  c->SetSynchronization(false);
  EXPECT_FALSE(gs()->SychroRegistry().Contains(c));
}

TEST_F(Passes, SynchronisationEnabledReleasesShortLocks) {
  TTestValue* a = Val();
  a->SetValue(1);
  EXPECT_TRUE(a->ShortLock());
  // Switching synchronisation off keeps the short locks. Only switching it on releases them.
  set->SetSynchronizationEnabled(false);
  EXPECT_TRUE(a->ShortLock());
  set->SetSynchronizationEnabled(true);
  EXPECT_FALSE(a->ShortLock());
}

TEST_F(Passes, WithoutAutomaticReleaseShortLocksStay) {
  TTestValue* a = Val();
  TTestValue* b = Val();
  // With automatic release off, editing b leaves a locked. Both locks are counted, and the first
  // one stays the tree's short-lock field.
  set->SetAutoClearShortLock(false);
  a->SetValue(1);
  b->SetValue(1);
  EXPECT_TRUE(a->ShortLock());
  EXPECT_TRUE(b->ShortLock());
  EXPECT_EQ(gs()->ShortLockFieldCount(), 2);
  EXPECT_EQ(gs()->ShortLockField(), a);
}

TEST(GlobalSettingsBase, LimitsAndIdentifiers) {
  auto root = TFormNode::CreateRoot<TTestSection>(nullptr);
  TGlobalSettings* gs = root->GlobalSettings();
  EXPECT_EQ(gs->Parent(), root.get());
  // IDs are given out in order of creation, starting with 1 for the root.
  EXPECT_EQ(root->ID(), 1);
  auto* child = TFormNode::CreateObj<TTestSection>(root.get());
  EXPECT_EQ(child->ID(), 2);
  // The base settings know no tax limits, so the number is the largest possible one, which no
  // amount can exceed, and the text says that the limit is missing.
  EXPECT_EQ(gs->LimitPodatkowy(3, 2017), std::numeric_limits<long double>::max());
  EXPECT_EQ(gs->LimitPodatkowyAsText(3, 2017), QStringLiteral("<BRAK KWOTY LIMITU>"));
  EXPECT_FALSE(gs->Calculating(nullptr));
}

TEST(GlobalSettingsBase, TreeWithoutRegisteringRootQueuesNothing) {
  auto root = TFormNode::CreateRoot<TTestSection>(nullptr);
  auto* a = TFormNode::CreateObj<TTestValue>(root.get());
  auto* b = TFormNode::CreateObj<TTestValue>(root.get());
  b->Compute = [a](TTestValue& self) { self.SetValue(a->Value() + 1); };
  // Nothing registers changes in this tree, so even new, marked nodes are not queued. Values stay
  // right only because each read computes what is marked.
  EXPECT_TRUE(root->GlobalSettings()->UpdatedObjectSet().IsEmpty());
  a->SetValue(1);
  EXPECT_EQ(root->GetNextModifedObject(), nullptr);
  EXPECT_EQ(b->Value(), 2);  // computed when read
}

TEST(GlobalSettingsBase, TwoTreesShareNoState) {
  auto one = TFormNode::CreateRoot<TTestSet>();
  auto two = TFormNode::CreateRoot<TTestSet>();
  auto* f1 = one->AddTTestForm(QStringLiteral("A"));
  auto* f2 = two->AddTTestForm(QStringLiteral("B"));
  auto* a = TFormNode::CreateObj<TTestValue>(f1);
  auto* b = TFormNode::CreateObj<TTestValue>(f2);
  EXPECT_NE(one->GlobalSettings(), two->GlobalSettings());
  // Each tree counts its own IDs, so equal numbers are expected here. An ID identifies a node only
  // within its tree.
  EXPECT_EQ(a->ID(), b->ID());
  a->SetValue(1);
  EXPECT_EQ(one->GlobalSettings()->ShortLockField(), a);
  EXPECT_EQ(two->GlobalSettings()->ShortLockField(), nullptr);
}

}  // namespace

}  // namespace TGlobalSettings_test
