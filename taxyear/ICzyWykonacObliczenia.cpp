#include "taxyear/ICzyWykonacObliczenia.h"

#include "engine/TFormNode.h"
#include "engine/TFormularz.h"

ICzyWykonacObliczenia* BramkaObliczenFormularza(const TFormNode* pNode) {
  return pNode ? dynamic_cast<ICzyWykonacObliczenia*>(pNode->GetContextForm()) : nullptr;
}
