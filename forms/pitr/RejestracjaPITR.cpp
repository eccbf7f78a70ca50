/*
 * Adds the PIT-R class to a set of forms; null is ignored.
 */
#include "forms/pitr/RejestracjaPITR.h"

#include "forms/pitr/TPITR.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void RejestrujPITR(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(FormularzClass<TPITR>());
}
