/*
 * Switches the main window between the forms and the questionnaire, and supplies the menu entries,
 * page buttons and focus order used around them. A tab change reaches TabChange, which calls
 * EnterTab or LeaveTab; both work on the controller Core holds at that moment and on one main
 * frame made on demand. Entering records the document's modified flag and the undo position, and
 * leaving compares the undo position to choose between keeping the document and renewing it.
 * FShown remembers which side is active, so a repeated notification changes nothing.
 */
#include "shell/uMainFormItems.h"

#include "document/URozliczenie.h"
#include "formview/uFormView.h"
#include "formview/uMessagesPanel.h"
#include "formview/uWidokStronFormularzy.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikMainFrame.h"
#include "questionnaire/ui/uZeznawikMenuContainerFrame.h"
#include "questionnaire/ui/uZeznawikMessagesPanel.h"
#include "questionnaire/ui/uZeznawikTree.h"
#include "shell/uCore.h"
#include "shell/uMainForm.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

// Keeps the page itself out of click and Tab focus.
TPITTabItem::TPITTabItem(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

TTabMenuItem::TTabMenuItem(QObject* parent) : QAction(parent) {
  connect(this, &QAction::triggered, this, &TTabMenuItem::Click);
}

void TTabMenuItem::Click() {
  if (FTabControl && FPITTabItem) {
    // indexOf gives -1 for a page that still exists but is no longer in this tab control; the
    // selection then stays as it is.
    const int index = FTabControl->indexOf(FPITTabItem);
    if (index >= 0) FTabControl->setCurrentIndex(index);
  }
}

TPagesMenuItem::TPagesMenuItem(QObject* parent) : QAction(parent) {
  connect(this, &QAction::triggered, this, &TPagesMenuItem::Click);
}

void TPagesMenuItem::Click() {
  // The QPointer turns null when the button is deleted, so an entry that outlives its button does
  // nothing.
  if (FShortCutButton) FShortCutButton->click();
}

QString ShortCutText(QChar key, Qt::KeyboardModifiers shift) {
  QString text(key);
  // Prepending in reverse gives the display order: 'A' with Ctrl and Shift becomes "Shift+A", then
  // "Ctrl+Shift+A".
  if (shift & Qt::ShiftModifier) text.prepend(QStringLiteral("Shift+"));
  if (shift & Qt::AltModifier) text.prepend(QStringLiteral("Alt+"));
  if (shift & Qt::ControlModifier) text.prepend(QStringLiteral("Ctrl+"));
  return text;
}

TShortCutButton::TShortCutButton(QWidget* owner, TStronaFormularza* strona, QChar key, Qt::KeyboardModifiers shift)
    : TSpeedButton(owner), FStronaFormularza(strona), FShortCutKey(key), FShortCutShiftState(shift) {}

QString TShortCutButton::Text() const {
  QString shown = text();
  const QString shortcut = ShortCutText();
  // Undoes SetText: "Page", eight spaces and "Ctrl+1" loses the last six characters, then trimming
  // drops the spaces and leaves "Page". Spaces around the caption itself are lost too, while a
  // text without the shortcut at its end comes back untouched.
  if (!shown.trimmed().isEmpty() && shown.endsWith(shortcut))
    shown = shown.left(shown.size() - shortcut.size()).trimmed();
  return shown;
}

void TShortCutButton::SetText(const QString& value) { setText(value + QString(8, QLatin1Char(' ')) + ShortCutText()); }

TZeznawikControls::TZeznawikControls(TMainForm* mainForm, bool enabled) : FMainForm(mainForm), FEnabled(enabled) {
  FZeznawikTabLock = false;
  FMainForm->SetZeznawikTabVisible(FEnabled);
  if (FEnabled) ApplyZeznawikStyleSheet(FMainForm->rZeznawik);
}

// The frame is also a Qt child of rZeznawik, so this host must be destroyed while that widget
// still lives; otherwise Qt has already deleted the frame and FZeznawikMainFrame dangles.
TZeznawikControls::~TZeznawikControls() { FreeMainFrame(); }

namespace {

// Looked up anew on each call, since the controller changes with the settlement. Null without Core
// or when its object is of another type, so callers must test it.
uZeznawik::TZeznawik* Controller() { return Core ? dynamic_cast<uZeznawik::TZeznawik*>(Core->Zeznawik()) : nullptr; }

}  // namespace

void TZeznawikControls::FreeMainFrame() {
  delete FZeznawikMainFrame;
  FZeznawikMainFrame = nullptr;
  // With FShown cleared, the next TabChange on a selected tab runs EnterTab again and so builds a
  // new frame.
  FShown = false;
}

void TZeznawikControls::DisableTimers() {
  if (FZeznawikMainFrame) FZeznawikMainFrame->DisableTimers();
}

void TZeznawikControls::SetFormControlsOn(bool On) {
  TMainForm* w = FMainForm;
  // The forms' messages panel is filled only while the forms are shown.
  if (auto* panel = w->MessagesPanel()) {
    if (On) panel->RegisterOnList();
    else panel->UnregisterFromList();
  }
  // Outside the questionnaire the forms tab decides them (a form shown).
  if (!On)
    for (QWidget* c : {w->rPagesSettings, w->rFieldMenuPanel})
      if (c) c->setEnabled(false);
  if (w->rMessageBackground) w->rMessageBackground->setVisible(On);
  if (w->rZeznawikMessageBackground) w->rZeznawikMessageBackground->setVisible(!On);
  if (w->rRodzajRozliczeniaPanel) w->rRodzajRozliczeniaPanel->setVisible(On);
  if (w->MenuBar_) {
    if (QAction* widok = w->CommandAction(QStringLiteral("miWidok"))) widok->setEnabled(On);
    if (QAction* line = w->CommandAction(QStringLiteral("miLine5"))) line->setVisible(On);
  }
  // The menu's action is its entry in the menu bar; hiding the QMenu itself would only close the
  // popup.
  if (QMenu* field = w->FieldMenu()) field->menuAction()->setVisible(On);
}

void TZeznawikControls::MessagesButtonClick() {
  TZeznawikMainFrame* frame = FZeznawikMainFrame;
  if (!frame) return;
  // The wish is the opposite of what is on screen and is stored even when there is nothing to
  // show. With no messages the area stays closed, yet the flag is true.
  FMainForm->FZeznawikMessagesVisibleByUser = !frame->MessagesVisible();
  // The area opens only over messages there are: the shown form's, or
  // the questionnaire's.
  int count = 0;
  if (auto* formPanel = dynamic_cast<IFormulMessagesPanel*>(frame->FormulMessagesPanel()))
    count = formPanel->MessageCount();
  else if (frame->MessagesPanel())
    count = frame->MessagesPanel()->Count();
  frame->SetMessagesVisible(FMainForm->FZeznawikMessagesVisibleByUser && count > 0);
}

// The main frame belongs to one controller: a settlement opened later has
// its own controller and gets a frame of its own.
TZeznawikMainFrame* TZeznawikControls::MakeMainFrame() {
  uZeznawik::TZeznawik* z = Controller();
  if (FZeznawikMainFrame && FZeznawikMainFrame->Zeznawik() != z) FreeMainFrame();
  // An existing frame is reused; without a controller none can be made and the caller gets null.
  if (FZeznawikMainFrame || !z) return FZeznawikMainFrame;
  QWidget* area = FMainForm->rZeznawik;
  // The area outlives its frames, so its layout is set up only for the first one and later frames
  // are added to the same layout.
  if (!area->layout()) {
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    if (auto* host = qobject_cast<QBoxLayout*>(area->parentWidget() ? area->parentWidget()->layout() : nullptr))
      host->addWidget(area, 1);
  }
  FZeznawikMainFrame = new TZeznawikMainFrame(area, z);
  area->layout()->addWidget(FZeznawikMainFrame);
  TMainForm* w = FMainForm;
  FZeznawikMainFrame->Services.TabVisible = [w] { return w->ZeznawikVisible(); };
  FZeznawikMainFrame->Services.MessagesVisibleByUser = [w] { return w->FZeznawikMessagesVisibleByUser; };
  FZeznawikMainFrame->Services.CommitFormulEdit = [] { PostActiveFormulControl(); };
  // This callback captures the host itself, so the frame must not outlive it; the destructor sees
  // to that.
  FZeznawikMainFrame->Services.FreeZeznawik = [this](uZeznawik::TZeznawik* Z) { RenewDocument(Z); };
  FZeznawikMainFrame->Services.ShowFormulSettingForm = [w](int Kogo, int OthersErrors) {
    w->ShowFormulSettingForm(Kogo == 0 ? kogo_podatnika : kogo_malzonka, OthersErrors);
  };
  // The split button of a person's payers' forms opens that person's
  // amount-split dialog, no field focused.
  FZeznawikMainFrame->ZeznawikTree()->Services.ShowFormulSettingForm = [w](TKogoDanePIT Kogo) {
    w->ShowFormulSettingForm(Kogo, 0);
  };
  return FZeznawikMainFrame;
}

void TZeznawikControls::EnterTab() {
  uZeznawik::TZeznawik* z = Controller();
  TRozliczenie* doc = FMainForm->Rozliczenie();
  TZeznawikMainFrame* frame = MakeMainFrame();
  // Leaves before FShown is set, so a later tab change can try to enter again.
  if (!z || !doc || !frame) return;
  FShown = true;
  FMainForm->SetArrowsVisible(false);
  SetFormControlsOn(false);
  {
    // The lock object lives until the closing brace, so UpdateControls and UpdateTree below run
    // after it is gone and TreeLockUpdate is lowered.
    TZeznawikLockScope lockControls(z);
    z->TreeLockUpdate = true;
    z->MessagesPanel = frame->MessagesPanel();
    z->MainFrame = frame;
    FMainForm->ClearFormulTabs();
    FMainForm->rZeznawik->show();
    FMainForm->rZeznawik->raise();
    z->SetOwnerComponent(frame->ZeznawikScrollContent());
    // The questionnaire works on the document's set; the document itself
    // is made anew from that set when the tab is left.
    FWasModified = doc->Modified();
    // The modified flag is taken before Refresh receives the document's set, so it holds the state
    // from before the questionnaire's work.
    z->Refresh(true, doc->DataTransferSet());
    // Must come before the history is recorded: a starting snapshot saved here belongs to the
    // baseline, and LeaveTab does not take it for a user's change.
    if (z->RedoUndoXMLList().isEmpty()) z->SaveUndoRedo();
    FEnterSnapshots = z->RedoUndoXMLList().size();
    FEnterSnapshotIndex = z->RedoUndoIndex();
    z->TreeLockUpdate = false;
  }
  z->UpdateControls();
  if (frame->ZeznawikTree()) frame->ZeznawikTree()->UpdateTree();
  frame->ShowAllRootLayoutInternal();
  // A settlement of one person opens with the taxpayer's menu unfolded.
  if (z->RodzajRozliczenia != rrMalzonkowRazem && z->RodzajRozliczenia != rrMalzonkowOsobno && frame->ZeznawikTree())
    if (auto* menu = qobject_cast<TZeznawikMenuContainerFrame*>(frame->ZeznawikTree()->Menu()))
      menu->OpenPodatnik(false);
}

void TZeznawikControls::RenewDocument(uZeznawik::TZeznawik* Z) {
  if (!Z) return;
  // The window's document rereads its forms from the set it shares with the
  // questionnaire (its collections stay, which the forms tree's menus
  // point at), so it holds every form the questionnaire made.
  TRozliczenie* doc = FMainForm->Rozliczenie();
  const TIntf<IDataTransferSet> set = Z->ZeznawikIntf() ? Z->ZeznawikIntf()->GetZestaw() : nullptr;
  // Only a document sharing this very set is reread, and it must happen before the questionnaire's
  // root is released below.
  if (doc && set && doc->DataTransferSet() == set) doc->LoadFromCalc();
  Z->FreeZeznawikRoot();
}

bool TZeznawikControls::LeaveTab() {
  uZeznawik::TZeznawik* z = Controller();
  TZeznawikMainFrame* frame = FZeznawikMainFrame;
  // Without a frame for the current controller there are no edits to resolve, so leaving is always
  // allowed.
  if (!z || !frame || frame->Zeznawik() != z) {
    FMainForm->rZeznawik->hide();
    FShown = false;
    return true;
  }
  // The previous lock value is put back on both outcomes, so a lock already held by a caller
  // survives this call.
  const bool old = z->LockZeznawikControlUpdate;
  z->LockZeznawikControlUpdate = true;
  // Focus is taken away before CheckDialog, so the check runs after whatever the focused control
  // does on losing it.
  z->KillFocusControl();
  const bool mayLeave = z->CheckDialog();
  if (mayLeave) {
    FMainForm->SetArrowsVisible(FMainForm->FArrowsVisibleFirst);
    SetFormControlsOn(true);
    FMainForm->rZeznawik->hide();
    if (frame->ZeznawikTree()) frame->ZeznawikTree()->HideFormularz(true);
    // Size and index are both compared: with 3 snapshots on entry at index 2, a move to index 1
    // leaves the size at 3 but still counts as a change.
    const bool changed = z->RedoUndoXMLList().size() != FEnterSnapshots || z->RedoUndoIndex() != FEnterSnapshotIndex;
    if (!changed && z->ZeznawikIntf()) {
      // Nothing accepted in the questionnaire: the document stays, as it was.
      z->CloseTab();
      z->FreeZeznawikRoot();
      // The flag is cleared only if the document was unmodified on entry; changes pending from
      // before stay marked.
      if (TRozliczenie* doc = FMainForm->Rozliczenie(); doc && !FWasModified) doc->ResetModified();
    } else if (FMainForm->FZeznawikUpdateOnVisibleChange && z->ZeznawikIntf()) {
      z->CloseTab();
      // Ownership leaves the window for the handover, and Core's pointer is cleared meanwhile.
      // FreeZeznawik takes the pointer by reference and may replace or empty it, hence the test
      // and the handler set again before SetRozliczenie takes it back.
      std::unique_ptr<TRozliczenie> doc = std::move(FMainForm->FRozliczenie);
      if (Core) Core->Rozliczenie = nullptr;
      z->FreeZeznawik(doc);
      if (doc) {
        TMainForm* w = FMainForm;
        doc->OnUndoRedoSave = [w](TRozliczenie*) { w->OnUndoRedoSave(); };
      }
      FMainForm->SetRozliczenie(std::move(doc));
    }
    // The form tabs closed on entering come back over the document.
    if (FMainForm->FormsView.Rebuild) FMainForm->FormsView.Rebuild();
    FShown = false;
  }
  z->LockZeznawikControlUpdate = old;
  // Leaving was refused, so the arrows are hidden again. This follows the lock's restoration, so
  // the refresh is not held back by the lock set above.
  if (!mayLeave) {
    FMainForm->SetArrowsVisible(false);
    if (frame->ZeznawikTree()) frame->ZeznawikTree()->UpdateTree();
    if (!frame->IsFormulVisible()) z->UpdateControls();
  }
  return mayLeave;
}

void TZeznawikControls::TabChange() {
  // The lock makes a notification caused by SetShownTab below return at once, without starting
  // another switch.
  if (FZeznawikTabLock || !FEnabled) return;
  FMainForm->DisableTimers();
  if (uZeznawik::TZeznawik* z = Controller()) z->DisableTimers();
  const bool selected = FMainForm->ZeznawikVisible();
  if (selected && !FShown) {
    EnterTab();
  } else if (!selected && FShown && !LeaveTab()) {
    // The questionnaire keeps the tab.
    FZeznawikTabLock = true;
    FMainForm->SetShownTab(TMainForm::TShownTab::Zeznawik);
    FZeznawikTabLock = false;
  }
  FMainForm->UpdatePrintSendEnabled();
}

int ControlTag(const QWidget* control) { return control ? control->property("Tag").toInt() : 0; }
void SetControlTag(QWidget* control, int tag) { control->setProperty("Tag", tag); }

namespace {

// Walks from the control up to and including Root, so one disabled or hidden ancestor rules it
// out. A null Root is never met, and then no control qualifies.
bool IsCandidate(QWidget* c, const QList<TCheckControl>& checks, QWidget* root) {
  if (!c || c->focusPolicy() == Qt::NoFocus) return false;
  for (QWidget* w = c;; w = w->parentWidget()) {
    if (!w) return false;  // outside the root
    // Hidden means hidden on purpose: a window not shown yet hides nothing.
    if (!w->isEnabled() || (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))) return false;
    if (w == root) break;
  }
  // An empty std::function is skipped, as calling it would throw.
  for (const TCheckControl& check : checks)
    if (check && !check(c)) return false;
  return true;
}

}  // namespace

QWidget* NextControlByTag(bool Forward, const QList<QWidget*>& Controls, QWidget* Current,
                          const QList<TCheckControl>& Checks, QWidget* Root) {
  if (!Controls.contains(Current)) return nullptr;
  QList<QWidget*> candidates;
  for (QWidget* c : Controls)
    if (IsCandidate(c, Checks, Root)) candidates.append(c);
  // Current must itself qualify, otherwise nothing moves. Past this point the candidates are not
  // empty, which first() and last() below rely on.
  if (!candidates.contains(Current)) return nullptr;
  const int tag = ControlTag(Current);
  QWidget* best = nullptr;
  long long bestDiff = std::numeric_limits<long long>::max();
  for (QWidget* c : candidates) {
    // Widened to long long because the difference of two int tags can overflow int.
    const long long diff = Forward ? static_cast<long long>(ControlTag(c)) - tag : tag - static_cast<long long>(ControlTag(c));
    // Equal tags give 0 and are passed over, and the strict comparison keeps the first of a tie.
    // With tags 1, 3, 3, 7, forward from 1 picks the first 3, and from there 7, not the second 3.
    if (diff > 0 && diff < bestDiff) {
      best = c;
      bestDiff = diff;
    }
  }
  if (best) return best;
  // Wrap: forward to the smallest tag (first on a tie); backward to the
  // largest (the last candidate when it holds it, else the first that does).
  QWidget* wrap = candidates.first();
  for (QWidget* c : candidates)
    if (Forward ? ControlTag(c) < ControlTag(wrap) : ControlTag(c) > ControlTag(wrap)) wrap = c;
  // Backward from 1 in 1, 7, 7 the loop finds the first 7 and this line moves to the last; in 1,
  // 7, 7, 3 the first 7 stays. A sole candidate wraps to itself.
  if (!Forward && ControlTag(candidates.last()) == ControlTag(wrap)) wrap = candidates.last();
  return wrap;
}

void MoveFocusByTag(bool Forward, const QList<QWidget*>& Controls, QWidget* Current,
                    const QList<TCheckControl>& Checks, QWidget* Root) {
  // The Tab reason makes the target react as to the Tab key; a QLineEdit, for one, selects its
  // text.
  if (QWidget* next = NextControlByTag(Forward, Controls, Current, Checks, Root)) next->setFocus(Qt::TabFocusReason);
}
