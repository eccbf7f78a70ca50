/*
 * Adds the PIT/O annex class to a set of forms; without a set nothing happens.
 */
#include "forms/pito/RejestracjaPITO.h"

#include "forms/pito/TPITO.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void RejestrujPITO(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TPITO>());
}
