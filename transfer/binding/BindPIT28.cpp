#include "transfer/binding/TBinder.h"

// PIT-28, PIT/28A and PIT/28B are bound wholly from their tables: the
// advances 121-131 with their sum 132 and the last month as 133, box 118
// listing itself after its sub-boxes, the public-benefit boxes listing
// themselves first, the count of PIT/28B's two partnership blocks before
// them and its totals last.

void BindPIT28Transfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPIT28", pCalc, pForm); }

void BindPIT28ATransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPIT28A", pCalc, pForm); }

void BindPIT28BTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPIT28B", pCalc, pForm); }
