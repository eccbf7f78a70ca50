#include "taxyear/ICzyWykonacObliczenia.h"

#include "engine/NodeKind.h"
#include "engine/TFormNode.h"
#include "engine/TFormularz.h"

ICzyWykonacObliczenia* BramkaObliczenFormularza(const TFormNode* pNode) {
  if (!pNode) return nullptr;
  // Asked by every field of a form in every pass: the cast is taken once per form class.
  return NodeCast<ICzyWykonacObliczenia>(static_cast<TFormNode*>(pNode->GetContextForm()));
}
