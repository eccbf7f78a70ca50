/*
 * Walks a tree of form nodes for tests: it collects message texts, runs the modified-node passes
 * until they settle, and compares two trees field by field. Drain relies on DrainPasses for the
 * loop and adds the test failure. The comparison reports through GoogleTest expectations, so it
 * must run inside a test.
 */
#include "testing/NodeTesting.h"

#include "engine/TError.h"
#include "engine/TErrors.h"
#include "engine/TEnumItem.h"
#include "engine/TPFLogiczne.h"
#include "engine/TFormNode.h"
#include "engine/TPoleFormularza.h"

#include <gtest/gtest.h>

#include <functional>

namespace koltar::testing {

QStringList MessagesOf(const TFormNode* pNode, TErrorWeight pWeight) {
  QStringList texts;
  if (!pNode) return texts;
  if (const TErrors* e = pNode->ExistingErrors()) {
    // A node that never had an error list yields an empty result, the same as one with no match.
    for (int i = 0; i < e->Count(); ++i) {
      if (pWeight == errUndef || e->GetError(i)->Weight() == pWeight) texts << e->GetError(i)->Text();
    }
  }
  return texts;
}

DrainResult DrainPasses(TFormNode* pRoot, int pBound) {
  DrainResult r;
  int steps = 0;
  while (TFormNode* n = pRoot->GetNextModifedObject()) {
    ++r.answers;
    // Root and inner answers share this budget: with a bound of 3 the fourth answer ends the
    // drain.
    if (++steps > pBound) {
      r.finished = false;
      return r;
    }
    // The outer loop already keeps asking the root, so only other nodes need draining here.
    if (n != pRoot) {
      while (n->GetNextModifedObject()) {
        if (++steps > pBound) {
          r.finished = false;
          return r;
        }
      }
    }
  }
  return r;
}

void Drain(TFormNode* pRoot, int pBound) {
  const DrainResult r = DrainPasses(pRoot, pBound);
  if (!r.finished) ADD_FAILURE() << "the passes did not settle within " << pBound << " answers";
}

int PorownajPola(TFormNode* a, TFormNode* b) {
  int wypelnione = 0;
  std::function<void(TFormNode*, TFormNode*)> walk = [&](TFormNode* x, TFormNode* y) {
    EXPECT_EQ(x->ClassName(), y->ClassName());
    if (auto* ox = dynamic_cast<TPFLogiczne*>(x)) {
      EXPECT_EQ(ox->GetValue(), dynamic_cast<TPFLogiczne*>(y)->GetValue()) << x->ClassPath().toStdString();
      // A ticked TEnumItem is compared but left out of the count.
      if (!dynamic_cast<TEnumItem*>(x) && ox->GetValue()) ++wypelnione;
    } else if (auto* px = dynamic_cast<TPoleFormularza*>(x)) {
      auto* py = dynamic_cast<TPoleFormularza*>(y);
      EXPECT_EQ(px->Empty(), py->Empty()) << x->ClassPath().toStdString();
      EXPECT_EQ(px->AsVariant(), py->AsVariant()) << x->ClassPath().toStdString();
      if (!px->Empty()) ++wypelnione;
    }
    // The assertion leaves only this call of the lambda: children of a mismatched pair are
    // skipped, their siblings are still compared.
    ASSERT_EQ(x->ChildCount(), y->ChildCount()) << x->ClassPath().toStdString();
    for (int i = 0; i < x->ChildCount(); ++i) walk(x->GetChilds(i), y->GetChilds(i));
  };
  walk(a, b);
  return wypelnione;
}

}  // namespace koltar::testing
