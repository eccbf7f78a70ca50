#include "transfer/binding/TBinder.h"

// PIT/BR is bound wholly from its table: its three research-unit blocks
// index by index, the yes/no sub-boxes 9a, 14a, 17a and 22a with their two
// check boxes each.

void BindPITBRTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPITBR", pCalc, pForm); }
