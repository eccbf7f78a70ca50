/*
 * Adds the PIT-11 class and then PIT-R to a form set; a null set is ignored.
 */
#include "forms/pit11/RejestracjaPIT11.h"

#include "forms/pit11/TPIT11.h"
#include "forms/pitr/RejestracjaPITR.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void RejestrujPIT11(TZestawFormularzy* pZestaw) {
  if (!pZestaw) return;
  pZestaw->RegisterFormularzClass(FormularzClass<TPIT11>());
  RejestrujPITR(pZestaw);
}
