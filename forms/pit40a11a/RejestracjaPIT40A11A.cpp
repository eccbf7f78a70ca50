/*
 * Makes PIT-40A/11A known to a form set; a null set is ignored.
 */
#include "forms/pit40a11a/RejestracjaPIT40A11A.h"

#include "forms/pit40a11a/TPIT40A11A.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void RejestrujPIT40A11A(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(FormularzClass<TPIT40A11A>());
}
