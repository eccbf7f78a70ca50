#include "forms/pit36/TPIT36_ZmiennaFormularza.h"

#include "forms/pit36/TPITSkala.h"

bool JestWybranyPIT36WKontekscie(const TFormNode* pNode) {
  TPITSkala* pit = PITSkalaZKontekstu(pNode);
  return pit && pit->JestWybranyPIT36();
}
