#pragma once

// The column object of a tax-scale return: typed access to the contribution
// and child-relief-refund boxes of one column.

#include "engine/TKogoDane.h"

class TPITSkala;

class TPITSkalaPodatnik {
 public:
  TPITSkalaPodatnik(TPITSkala* pPIT, bool pPitPodatnik) : FPIT(pPIT), FKogoDane(pPitPodatnik ? kdPod : kdMal) {}

  TPITSkala* PIT() const { return FPIT; }
  TKogoDane KogoDane() const { return FKogoDane; }

 private:
  TPITSkala* FPIT;
  TKogoDane FKogoDane;
};
