/*
 * Hands the TPIT28A class to a form set and ignores a null set.
 */
#include "forms/pit28a/RejestracjaPIT28A.h"

#include "forms/pit28a/TPIT28A.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void RejestrujPIT28A(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TPIT28A>());
}
