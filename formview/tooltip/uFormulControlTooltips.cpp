/*
 * Opens the editors for two texts kept in a box's data item, its sumator rows and its note. Each
 * function copies the text out, lets the editor change that copy, and writes it back only if the
 * editor returns true, so cancelling leaves the item untouched.
 */
#include "formview/tooltip/uFormulControlTooltips.h"

#include "formview/tooltip/uFormulTooltipNote.h"
#include "formview/tooltip/uFormulTooltipSumator.h"
#include "formview/uFormView.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"

namespace {

QString OutputFormat(IDataTransferItem* item) {
  // An item that is neither a float nor a currency gets an empty format.
  if (auto* f = dynamic_cast<IDataTransferFloat*>(item)) return f->GetOutputFormat();
  if (auto* c = dynamic_cast<IDataTransferCurr*>(item)) return c->GetOutputFormat();
  return {};
}

// Null when the box has no live control; the sumator window then gets no owner.
QWidget* OwnerOf(TFormulControl* control) {
  IControlInterface* ci = control->ControlInterface();
  return ci && ci->GetControl() ? GetParentForm(ci->GetControl()) : nullptr;
}

}  // namespace

bool ShowSumatorForm(TFormulControl* control) {
  if (!control || !control->DataTransferItem()) return false;
  IDataTransferItem* item = control->DataTransferItem().get();
  QString rows = item->GetSumatorObliczeniowki();
  if (!ShowSumatorTooltip(OwnerOf(control), control->UserSymbol(), CutOutputFormat(OutputFormat(item)), rows))
    return false;
  item->SetSumatorObliczeniowki(rows.isEmpty() ? QStringLiteral(" ") : rows);
  // The lock is switched over and back, so that the item takes the sum.
  const bool lock = item->GetCalcLockByUser();
  item->SetCalcLockByUser(!lock);
  item->SetCalcLockByUser(lock);
  // Recalculation is requested before the refresh, and for the whole settlement, since other boxes
  // may depend on this sum.
  FormViewServices().ToCalculate(control->Rozliczenie());
  RefreshFormulControls();
  return true;
}

bool ShowNoteForm(TFormulControl* control) {
  if (!control || !control->DataTransferItem()) return false;
  IDataTransferItem* item = control->DataTransferItem().get();
  QString note = item->GetNote();
  if (!ShowNoteTooltip(control->UserSymbol(), note)) return false;
  item->SetNote(note);
  control->UpdateFromItem();
  return true;
}
