#include "transfer/binding/TBinder.h"

// SSE-R, SSE-R/A and SSE/A are bound wholly from their tables: the
// submitter's box with its numbered sub-boxes, the repeated blocks with
// their boxes following by a fixed step, SSE-R's three-way choices 38a and
// 58a under computed symbols and its box 120 labelled "C.1.r3".

void BindSSERTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TSSER", pCalc, pForm); }

void BindSSERATransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TSSERA", pCalc, pForm); }

void BindSSEATransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TSSEA", pCalc, pForm); }
