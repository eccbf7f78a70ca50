// The bindings of the returns PIT-36L, PIT-38 and PIT-39: each is the one
// binder over its table. PIT-38 hands no slice and gives the choice of box 6
// the alias "CelZlozenia"; the organisation-number boxes list themselves
// first, boxes 51 of PIT-36L and 49 of PIT-39 last.
#include "transfer/binding/TBinder.h"

void BindPIT36LTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPIT36L", pCalc, pForm); }

void BindPIT38Transfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPIT38", pCalc, pForm); }

void BindPIT39Transfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPIT39", pCalc, pForm); }
