/*
 * Makes the annex class known to a set; a null set is ignored.
 */
#include "forms/pit2k/RejestracjaPIT2K.h"

#include "forms/pit2k/TPIT2K.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void RejestrujPIT2K(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TPIT2K>());
}
