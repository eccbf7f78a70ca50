/*
 * Registers the PIT-28 return class, then has both annexes register themselves in the same set; a
 * null set is ignored.
 */
#include "forms/pit28/RejestracjaPIT28.h"

#include "forms/pit28/TPIT28.h"
#include "forms/pit28a/RejestracjaPIT28A.h"
#include "forms/pit28b/RejestracjaPIT28B.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void RejestrujPIT28(TZestawFormularzy* pZestaw) {
  if (!pZestaw) return;
  pZestaw->RegisterFormularzClass(FormularzClass<TPIT28>());
  RejestrujPIT28A(pZestaw);
  RejestrujPIT28B(pZestaw);
}
