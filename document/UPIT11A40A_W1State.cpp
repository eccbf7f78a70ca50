/*
 * Keeps two check boxes of a view and two strike-out controls of a form page in step. A change in
 * either control runs UpdateState, which copies both ticks to the view and recomputes the
 * visibility; a click in the view goes the other way, through PIT40AChange or PIT11AChange, into
 * one control. FLockCheckBox keeps the first path from setting off the second.
 */
#include "document/UPIT11A40A_W1State.h"

#include "document/forms/UPITFormuls.h"

bool PIT11A40AFrameWanted(const TPITFormul* Document, int PageNumber, bool FormulThreadRender) {
  return FormulThreadRender && PageNumber == 0 && dynamic_cast<const dokumenty::TPIT40A11A*>(Document) != nullptr;
}

TPIT11A40A_W1State::TPIT11A40A_W1State(const std::vector<IFormulFieldControl*>& ControlList, TView View)
    : FView(std::move(View)) {
  const QString pit40a = QString::fromUtf16(kSkresleniePIT40A);
  const QString pit11a = QString::fromUtf16(kSkresleniePIT11A);
  for (IFormulFieldControl* c : ControlList) {
    if (!c) continue;
    const QString a = c->AnalyticClassName();
    if (a.compare(pit40a, Qt::CaseInsensitive) == 0) FSkresleniePIT40A = c;
    if (a.compare(pit11a, Qt::CaseInsensitive) == 0) FSkresleniePIT11A = c;
  }
  FAssigned = FSkresleniePIT40A && FSkresleniePIT11A;
  if (FAssigned) {
    for (IFormulFieldControl* c : {FSkresleniePIT40A, FSkresleniePIT11A}) {
      c->AddChangeHandler(this, [this](IFormulFieldControl*) { UpdateState(); });
    }
  }
  UpdateState();
}

TPIT11A40A_W1State::~TPIT11A40A_W1State() {
  if (!FAssigned) return;
  FSkresleniePIT40A->RemoveChangeHandler(this);
  FSkresleniePIT11A->RemoveChangeHandler(this);
}

void TPIT11A40A_W1State::UpdateState() {
  if (!FAssigned) return;
  // SetCheckBoxes may make the view report its boxes as changed; while this is set, PIT40AChange
  // and PIT11AChange drop such reports instead of writing them back to the form.
  FLockCheckBox = true;
  try {
    FPIT40A = FSkresleniePIT40A->IsChecked();
    FPIT11A = FSkresleniePIT11A->IsChecked();
    if (FView.SetCheckBoxes) FView.SetCheckBoxes(FPIT40A, FPIT11A);
  } catch (...) {
    FLockCheckBox = false;
    throw;
  }
  FLockCheckBox = false;
  FVisible = !FPIT40A && !FPIT11A;
  if (FView.ApplyVisible) FView.ApplyVisible(FVisible);
}

void TPIT11A40A_W1State::PIT40AChange(bool Checked) {
  if (FLockCheckBox || !FAssigned) return;
  FPIT40A = Checked;
  FSkresleniePIT40A->SetIsChecked(Checked);
}

void TPIT11A40A_W1State::PIT11AChange(bool Checked) {
  if (FLockCheckBox || !FAssigned) return;
  FPIT11A = Checked;
  FSkresleniePIT11A->SetIsChecked(Checked);
}
