// The main window as the host of the summary's sections and bound controls:
// the recalculation after a control wrote its item while the questionnaire
// is shown, the comparison tables' delayed refresh and the busy cursor.

#include "shell/uMainForm.h"

#include "formview/uFormView.h"
#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/ui/uZeznawik.h"
#include "shell/uShellUtils.h"

void TMainForm::PodsumowanieZeznawikRecalculate() {
  auto* z = Core ? dynamic_cast<uZeznawik::TZeznawik*>(Core->Zeznawik()) : nullptr;
  if (!z) return;
  if (const TIntf<IZeznawikRoot>& root = z->ZeznawikIntf()) {
    if (TIntf<IDataTransferSet> zestaw = root->GetZestaw()) zestaw->Calculate();
    root->Update();
  }
  if (z->FormulVisible)
    RefreshFormulControls();
  else
    z->UpdateControls();
}

void TMainForm::UpdatePodsumowanieTablesKwotyNewDilay() {
  if (OnUpdatePodsumowanieTablesKwotyNewDilay) OnUpdatePodsumowanieTablesKwotyNewDilay();
}

void TMainForm::UpdatePodsumowanieTablesKwotyNewDilayFrame() {
  if (OnUpdatePodsumowanieTablesKwotyNewDilayFrame) OnUpdatePodsumowanieTablesKwotyNewDilayFrame();
}

void TMainForm::PodsumowanieBeginWaitCursor() { BeginWaitCursor(); }
void TMainForm::PodsumowanieEndWaitCursor() { EndWaitCursor(); }
