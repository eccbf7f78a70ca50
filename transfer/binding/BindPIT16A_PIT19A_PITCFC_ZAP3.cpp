// The bindings of the declarations PIT-16A, PIT-19A, PIT/CFC and ZAP-3 in its
// current and older variant: each is the one binder over its table. PIT-16A
// is the form whose binding opens the questionnaire's parts; the older ZAP-3
// binds the rows of the current one under its own prefix.
#include "transfer/binding/TBinder.h"

void BindPIT16ATransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPIT16A", pCalc, pForm); }

void BindPIT19ATransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPIT19A", pCalc, pForm); }

void BindPITCFCTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPITCFC", pCalc, pForm); }

void BindZAP3Transfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TZAP3", pCalc, pForm); }

void BindZAP3OldTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TZAP3Old", pCalc, pForm); }
