/*
 * Makes the tax-scale return known to a form set; a null set is ignored.
 */
#include "forms/pit36/RejestracjaPITSkala.h"

#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void RejestrujPITSkala(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(FormularzClass<TPITSkala>());
}
