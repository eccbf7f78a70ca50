#include "transfer/binding/TBinder.h"

// PIT/TP is bound wholly from its table: the identification and general
// statements, the thirty-five transaction blocks of the long and the short
// shape, and the final statements; every box from 8 to 140.

void BindPITTPTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPITTP", pCalc, pForm); }
