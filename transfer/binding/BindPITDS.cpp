#include "transfer/binding/TBinder.h"

// PIT/DS is bound wholly from its table, its boxes under the annex's own
// part-and-entry labels ("B.1.07", "C.2.16", "D.25", "E.29_1").

void BindPITDSTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPITDS", pCalc, pForm); }
