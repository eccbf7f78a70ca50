/*
 * Registers the PIT/ZG annex class with a set; null is ignored.
 */
#include "forms/pitzg/RejestracjaPITZG.h"

#include "forms/pitzg/UPITZG.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void RejestrujPITZG(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TPITZG>());
}
