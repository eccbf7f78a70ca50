// Copies of a settlement for computations beside it (the comparison of
// settlement kinds): its compact text, and a new settlement converted to
// another kind while this one stays as it is.

#include "document/URozliczenie.h"

#include <QScopedValueRollback>

#include <stdexcept>

QString TRozliczenie::GetKopiaXML() {
  // The undo snapshot's text: without the empty items that carry nothing
  // else, read back to the same state.
  QScopedValueRollback<bool> s(FInUndoRedoSavingState, true);
  return GetXML();
}

std::unique_ptr<TRozliczenie> TRozliczenie::KopiaWRodzaju(TDataTransfer_RodzajRozliczenia ARodzajRozliczenia) {
  // The converter makes a new set of the kind and leaves this one's alone.
  TIntf<IDataTransferSet> converted = CalcModule().TransformZestawToRodzajRozliczenia(FDataTransferSet, ARodzajRozliczenia);
  if (!converted) throw std::runtime_error("Konwersja rozliczenia nie powiodła się.");
  std::unique_ptr<TRozliczenie> r(new TRozliczenie(TNoStart{}, FServices));
  r->FCalcModule = FCalcModule;
  r->FVersion = FVersion;
  r->FRok = FRok;
  r->FPITD_OdliczBezPokryciaWDochodzie = FPITD_OdliczBezPokryciaWDochodzie;
  r->FPITD_KwotaOdliczBezPokryciaWLatachUbieglych = FPITD_KwotaOdliczBezPokryciaWLatachUbieglych;
  // A computation's copy keeps no undo list and no unsaved-changes baseline.
  r->FUndoRedoSaveEnabled = false;
  r->FRodzajRozliczenia = ARodzajRozliczenia;
  r->FDataTransferSet = converted;
  {
    QScopedValueRollback<bool> deferred(r->FCalculationDeferred, true);
    r->CreateFormulCollections();
    r->LoadFromCalc();
  }
  // The switches as a conversion in place leaves them: this settlement's.
  converted->SetBuforDanychIdentyfikacyjnychAktywny(FDataTransferSet->GetBuforDanychIdentyfikacyjnychAktywny());
  converted->SetKomunikatyDanychIdentyfikacyjnychAktywne(FDataTransferSet->GetKomunikatyDanychIdentyfikacyjnychAktywne());
  converted->SetKomunikatyNaZakladcePodsumowaniaAktywne(FDataTransferSet->GetKomunikatyNaZakladcePodsumowaniaAktywne());
  converted->SetCheckAllErrors(FDataTransferSet->GetCheckAllErrors());
  r->ToCalculate();
  return r;
}
