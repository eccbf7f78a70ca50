/*
 * Adds PIT-8C to a form set, doing nothing for a null set.
 */
#include "forms/pit8c/RejestracjaPIT8C.h"

#include "forms/pit8c/TPIT8C.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void RejestrujPIT8C(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(FormularzClass<TPIT8C>());
}
