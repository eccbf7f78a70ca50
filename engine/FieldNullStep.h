#pragma once

#include "engine/TPoleFormularza.h"

// The SetNull step the typed fields share: ignored in the check pass; the
// writer is recorded (a calculated write also makes the field a result
// field); the write changes the field when pValue is true and the field holds
// a value other than its null value (pHoldsValue), and then pClear resets the
// stored value; the write is registered.
template <class Clear>
void NullWriteStep(TPoleFormularza& pField, bool pValue, bool pHoldsValue, Clear&& pClear) {
  if (pField.InCheckPassQuiet()) return;
  const bool changed = pValue && pHoldsValue;
  if (pField.IsCalculatingNow()) {
    pField.SetIsResultField(true);
    pField.SetLastUpdateBy(lubCalculations);
  } else {
    pField.SetLastUpdateBy(lubExternal);
  }
  if (changed) pClear();
  pField.RegisterWrite(changed, 0);
}
