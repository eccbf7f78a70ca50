// Like fields kept equal by their type key (SynchroTypes) within one person
// (GetContextData): the pull of a value into a field and the push down a
// subtree. The registry of like fields and the push after a user's write
// belong to the tree's settings and the write bookkeeping (TGlobalSettings,
// TFormNode::RegisterWrite).

#include "engine/TPoleFormularza.h"

#include "engine/NodeKind.h"

#include <algorithm>
#include <vector>

namespace {

// The first field of the list below pAncestor (and, with pUnlockedOnly, with
// no calculation lock).
TPoleFormularza* FirstLikeFieldBelow(const std::vector<TFormNode*>& pList, const TFormNode* pAncestor,
                                     bool pUnlockedOnly) {
  for (TFormNode* node : pList) {
    // The place in the tree is asked first: it rules out most entries
    // without asking their kind.
    if (!node->IsInContextOf(pAncestor)) continue;
    auto* field = NodeAsKind<TPoleFormularza>(node);
    if (!field) continue;
    if (pUnlockedOnly && field->CalcLock()) continue;
    return field;
  }
  return nullptr;
}

}  // namespace

void TPoleFormularza::PerformSynchro(TFormNode* pObject) {
  TGlobalSettings* gs = GlobalSettings();
  if (!gs->SynchronizationEnabled() || gs->HasShortLockField(this)) return;
  const QString context = GetContextData();

  TFormNode* source = pObject;
  if (!source) {
    const QString type = SynchroTypes();
    // Without a type key every registered node would match.
    if (type.isEmpty()) return;
    std::vector<TFormNode*> like;
    gs->GetSychroObjects(type, like);
    like.erase(std::remove_if(like.begin(), like.end(),
                              [&](TFormNode* n) { return n == this || n->GetContextData() != context; }),
               like.end());
    // The like field nearest in the tree: the first found below the nearest
    // ancestor, preferring fields the calculation may change.
    for (bool unlockedOnly : {true, false}) {
      for (TFormNode* a = Parent(); a && !source; a = a->Parent()) source = FirstLikeFieldBelow(like, a, unlockedOnly);
      if (source) break;
    }
    if (!source) return;
  }

  if (source->GetContextData() != context) return;
  auto* from = dynamic_cast<TPoleFormularza*>(source);
  if (!from || from == this) return;

  if (!CalcLock()) {
    const bool wasResultField = GetIsResultField();
    SetAsVariant(from->AsVariant());
    SetImputValue(from->ImputValue());
    FAddErrorBadFormat = from->FAddErrorBadFormat;
    if (!wasResultField) SetIsResultField(false);
    SetLastUpdateBy(from->LastUpdateBy());
  }

  FSynchronized = !CalcLock() || AsVariant() == from->AsVariant();
  if (FSynchronized) {
    SetToCheckErrors(true);
  } else {
    SetToCalculate(true);
  }
}

void TPoleFormularza::Propagate(TFormNode* pSource, TKogoDane pKogo, const TCalcLinks* pExcept) {
  if (!pSource) return;
  if (pSource != this) {
    const QString type = SynchroTypes();
    if (!type.isEmpty() && type == pSource->SynchroTypes()) {
      const bool otherPerson = pKogo != kdUndef && KogoDane() != pKogo;
      const bool excepted = pExcept && pExcept->Contains(this);
      if (!otherPerson && !excepted) {
        if (auto* from = dynamic_cast<TPoleFormularza*>(pSource)) {
          SetAsVariant(from->AsVariant());
          SetIsResultField(false);
        }
      }
    }
  }
  TFormNode::Propagate(pSource, pKogo, pExcept);
}
