/*
 * Makes TPIT39 known to a form set; a null set is ignored.
 */
#include "forms/pit39/RejestracjaPIT39.h"

#include "forms/pit39/UPIT39.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void RejestrujPIT39(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(FormularzClass<TPIT39>());
}
