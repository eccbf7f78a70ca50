#include "testing/NodeTesting.h"

#include "engine/TError.h"
#include "engine/TErrors.h"
#include "engine/TFormNode.h"

#include <gtest/gtest.h>

namespace koltar::testing {

QStringList MessagesOf(const TFormNode* pNode, TErrorWeight pWeight) {
  QStringList texts;
  if (!pNode) return texts;
  if (const TErrors* e = pNode->ExistingErrors()) {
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
    if (++steps > pBound) {
      r.finished = false;
      return r;
    }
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

}  // namespace koltar::testing
