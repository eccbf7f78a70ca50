/*
 * Adds the TPITD annex class to a given set, ignoring a null set.
 */
#include "forms/pitd/RejestracjaPITD.h"

#include "forms/pitd/TPITD.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void RejestrujPITD(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TPITD>());
}
