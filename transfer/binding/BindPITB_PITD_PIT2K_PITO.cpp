// The bindings of the annexes PIT/B, PIT/D, PIT-2K and PIT/O: each is the
// one binder over its table. PIT/B hands no slice (its items keep the
// symbols and labels of their rows); PIT/O binds down to the donations,
// then the children, presets its child-relief choices while the set
// initialises values and leaves the one slice record no box binds ("41a").
// The note exclude on PIT/O's boxes 41 and 42 is the items' class-level call,
// which has no effect: the fields' own exclude flag, which the engine's test
// for data entered by the user reads, stays as the annex itself sets it.
#include "transfer/binding/TBinder.h"

void BindPITBTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPITB", pCalc, pForm); }

void BindPITDTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPITD", pCalc, pForm); }

void BindPIT2KTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPIT2K", pCalc, pForm); }

void BindPITOTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPITO", pCalc, pForm); }
