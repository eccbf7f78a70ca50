// The bindings of the annexes PIT/Z, PIT/ZG, PIT/M and SPR/MT: each is the
// one binder over its table. The PIT/ZG calculation annex stays in its
// initializing state while it is bound (and leaves it however the binding
// ends); its fourteen usual answers are preset only under a PIT-36.
#include "transfer/binding/TBinder.h"

#include "engine/TFormularz.h"

void BindPITZTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPITZ", pCalc, pForm); }

void BindPITZGTransfer(TFormularz* pCalc, TDataTransferForm* pForm) {
  if (!pCalc) {
    PowiazFormeZTabeli("TPITZG", pCalc, pForm);
    return;
  }
  struct TInicjowanie {
    TFormularz* Forma;
    explicit TInicjowanie(TFormularz* f) : Forma(f) { Forma->SetInitializing(true); }
    ~TInicjowanie() { Forma->SetInitializing(false); }
    TInicjowanie(const TInicjowanie&) = delete;
    TInicjowanie& operator=(const TInicjowanie&) = delete;
  } inicjowanie(pCalc);
  PowiazFormeZTabeli("TPITZG", pCalc, pForm);
}

void BindPITMTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPITM", pCalc, pForm); }

void BindSPRMTTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TSPRMT", pCalc, pForm); }
