// The bindings of the information forms PIT-11, its annex PIT-R, PIT-40A/11A
// and PIT-8C: each is the one binder over its table. PIT-11's check boxes of
// box 28 run through the section of its domestic employment income, so they
// find no slice record of their own and show their symbols; the crossing-out
// check boxes are added with user symbols in parentheses and show the
// slice's labels.
#include "transfer/binding/TBinder.h"

void BindPIT11Transfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPIT11", pCalc, pForm); }

void BindPITRTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPITR", pCalc, pForm); }

void BindPIT40A11ATransfer(TFormularz* pCalc, TDataTransferForm* pForm) {
  PowiazFormeZTabeli("TPIT40A11A", pCalc, pForm);
}

void BindPIT8CTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPIT8C", pCalc, pForm); }
