// The bindings of the receipt UPO-A, the correction annex ORD-ZU, the payment
// statement USPW, the PIT-OP statement with its stored copy and the PIT-WZ
// request. ORD-ZU, USPW and PIT-OP are the one binder over their tables; the
// receipt, the stored copy and the request have no calculation form: their
// items are plain text holders, empty until written, taken from no slice.
#include "transfer/binding/TBinder.h"

#include "transfer/TDataTransferForm.h"

namespace {

// The text items of a table whose rows bind no calculation field.
void PowiazTekstyZTabeli(const char* pKlasa, TDataTransferForm* pForm) {
  if (!pForm) return;
  const TBindingFormData* t = ZnajdzTabelePowiazan(QString::fromUtf8(pKlasa));
  if (!t) return;
  for (int v = 0; v < t->VariantCount; ++v) {
    const TBindingVariant& w = t->Variants[v];
    if (w.When && *w.When) continue;
    for (int i = 0; i < w.CallCount; ++i) {
      const TBindingCall& c = w.Calls[i];
      if (c.Op != bo_Nopf) continue;
      const QString id = QString::fromUtf8(c.AnalyticID);
      if (c.nrPola) {
        pForm->Add(c.nrPola, dtt_Text, id);
      } else {
        pForm->Add(QString::fromUtf8(c.Symbol), dtt_Text, id);
      }
    }
    return;
  }
}

}  // namespace

void BindUPOATransfer(TDataTransferForm* pForm) { PowiazTekstyZTabeli("TUPOA", pForm); }

void BindORDZUTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TORDZU", pCalc, pForm); }

void BindUSPWTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TUSPW", pCalc, pForm); }

void BindPITOPTransfer(TFormularz* pCalc, TDataTransferForm* pForm) { PowiazFormeZTabeli("TPITOP", pCalc, pForm); }

void BindPITOPBISTransfer(TDataTransferForm* pForm) { PowiazTekstyZTabeli("TPITOPBIS", pForm); }

void BindPITWZTransfer(TDataTransferForm* pForm) { PowiazTekstyZTabeli("TPITWZ", pForm); }
