/*
 * Registers the PIT-28/B annex class with a form set, ignoring null.
 */
#include "forms/pit28b/RejestracjaPIT28B.h"

#include "forms/pit28b/TPIT28B.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void RejestrujPIT28B(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TPIT28B>());
}
