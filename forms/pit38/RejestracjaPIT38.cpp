/*
 * Adds TPIT38 to the set's registered form classes; ignores a null set.
 */
#include "forms/pit38/RejestracjaPIT38.h"

#include "forms/pit38/UPIT38.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void RejestrujPIT38(TZestawFormularzy* pZestaw) {
  if (pZestaw) pZestaw->RegisterFormularzClass(FormularzClass<TPIT38>());
}
