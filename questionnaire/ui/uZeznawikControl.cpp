/*
 * Ties one questionnaire field to one on-screen control and keeps the two in step in both
 * directions. Field updates flow through RefreshFromField to the control; edits flow back through
 * ConfirmAndPost or PostControlText, which also feeds the typing history. Hover and focus drive
 * the callouts beside the control, and their buttons open list, calendar, sumator and note windows
 * that write their result back through the same binder. Module-wide state holds the replaceable
 * host, the focused binder, the live binders and the open callouts. Dialogs and field writes can
 * destroy the binder that started them, so the longer methods check a weak copy of FAlive before
 * touching members again.
 */
#include "questionnaire/ui/uZeznawikControl.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikCallouts.h"
#include "questionnaire/ui/uZeznawikDialogs.h"
#include "questionnaire/ui/uZeznawikMessagesPanel.h"

#include "formview/tooltip/uFormulTooltipCalendar.h"
#include "formview/tooltip/uFormulTooltipList.h"
#include "formview/tooltip/uFormulTooltipNote.h"
#include "formview/tooltip/uFormulTooltipSumator.h"
#include "formview/tooltip/uTooltipServicesIntf.h"
#include "formview/uFormView.h"
#include "formview/uFormulSettings.h"
#include "platform/FieldSymbol.h"
#include "platform/TextFormat.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace uZeznawikControls {

namespace {

// A function-local static exists from its first use, so the host can be set or read during
// start-up without depending on initialisation order between translation units.
std::shared_ptr<IZeznawikControlsHost>& HostSlot() {
  static std::shared_ptr<IZeznawikControlsHost> host;
  return host;
}

// Holds a raw pointer that owns nothing. FocusEntered sets it, and FocusLeft and the destructor
// clear it when it names this binder, so it doesn't outlive the binder.
TZeznawikControl*& FocusedSlot() {
  static TZeznawikControl* focused = nullptr;
  return focused;
}

// Every live binder, to find the binder of a control.
std::vector<TZeznawikControl*>& AllControls() {
  // The list owns nothing: the constructor appends the binder and the destructor takes it out.
  static std::vector<TZeznawikControl*> list;
  return list;
}


// A null root gives null, so callers can pass a main window that doesn't exist yet.
QWidget* FindChildByName(QWidget* Root, const char* Name) {
  return Root ? Root->findChild<QWidget*>(QString::fromLatin1(Name)) : nullptr;
}

QImage StandardIcon(QStyle::StandardPixmap Which) {
  QStyle* style = QApplication::style();
  return style ? style->standardIcon(Which).pixmap(32, 32).toImage() : QImage();
}

TKogoDanePIT KogoPIT(bool Malzonek) { return Malzonek ? kogo_malzonka : kogo_podatnika; }

}  // namespace

// --- the host ------------------------------------------------------------------------------------

QWidget* IZeznawikControlsHost::MainWindow() { return MessageBoxMainWindow(); }

// The buttons are found by object name on each call, and one that isn't there is skipped. Renaming
// either widget therefore disconnects it from focus changes with no error.
void IZeznawikControlsHost::SetFieldButtons(bool SumatorEnabled, bool NoteEnabled) {
  QWidget* w = MainWindow();
  if (QWidget* b = FindChildByName(w, "rSumatorButton")) b->setEnabled(SumatorEnabled);
  if (QWidget* b = FindChildByName(w, "rNoteButton")) b->setEnabled(NoteEnabled);
}

bool IZeznawikControlsHost::ShowCalloutMessagesWithFormulControl() {
  return FormViewServices().ShowCalloutMessagesWithFormulControl();
}

// Qt keeps override cursors on a stack, so each call with true needs exactly one later call with
// false. An unmatched true leaves the wait cursor on for the whole application.
void IZeznawikControlsHost::SetWaitCursor(bool Value) {
  if (Value) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

// With no questionnaire there is nothing to ask about, so the answer counts as a confirmation.
// ShowDialogMantis0005674 follows the same rule.
bool IZeznawikControlsHost::ShowDialogMantis0005927b(uZeznawik::TZeznawik* Zeznawik, const QString& NazwaModulu) {
  return !Zeznawik || uZeznawik::ShowDialogMantis0005927b(Zeznawik, NazwaModulu);
}

bool IZeznawikControlsHost::ShowDialogMantis0005674(uZeznawik::TZeznawik* Zeznawik) {
  return !Zeznawik || uZeznawik::ShowDialogMantis0005674(Zeznawik);
}

// Back is reset first, so it has a defined value on the early return too. It is read from the
// questionnaire after its CheckDialog has run, because it describes how that dialog ended.
bool IZeznawikControlsHost::CheckDialog(uZeznawik::TZeznawik* Zeznawik, bool& Back) {
  Back = false;
  if (!Zeznawik) return true;
  const bool ok = Zeznawik->CheckDialog();
  Back = Zeznawik->LastCheckErrorDialogResult == uZeznawik::aiacdBack;
  return ok;
}

QString IZeznawikControlsHost::GetPlikiPomocy(const QString&, const QString&) { return {}; }
QString IZeznawikControlsHost::GetPodstawaPrawna(const QString& pElemId, const QString&) {
  return FormViewServices().LegalText(pElemId);
}
void IZeznawikControlsHost::ShowHelpMenuHtml(const QString&, const QString&, const QString&) {}

void IZeznawikControlsHost::SetMessagesSummary(const TZeznawikMessagesSummary& Summary) {
  QWidget* w = MainWindow();
  auto* label = qobject_cast<QLabel*>(FindChildByName(w, "lZeznawikMessageLabel"));
  QWidget* background = FindChildByName(w, "rZeznawikMessageBackground");
  if (label) {
    // Plain text keeps characters such as < and & in a message visible instead of having the label
    // read them as markup.
    label->setTextFormat(Qt::PlainText);
    if (label->text() != Summary.Text) label->setText(Summary.Text);
    QFont f = label->font();
    f.setPointSizeF(Summary.FontSize);
    f.setBold(Summary.Bold);
    f.setItalic(Summary.Italic);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(Summary.TextColor));
    label->setPalette(p);
  }
  if (background) {
    // HexArgb writes the alpha byte in front, which Qt style sheets accept, so translucent colours
    // survive: 0x80FF0000 becomes #80ff0000.
    background->setStyleSheet(
        Summary.Filled ? QStringLiteral("background-color: %1; border: 1px solid %2;")
                             .arg(QColor::fromRgba(Summary.Background).name(QColor::HexArgb),
                                  QColor::fromRgba(Summary.Border).name(QColor::HexArgb))
                       : QStringLiteral("background: transparent; border: none;"));
  }
}

// Falls back to a built-in default host while none is set, so callers needn't test for null. Don't
// keep the reference for long: a later SetZeznawikControlsHost can release the object behind it.
IZeznawikControlsHost& ZeznawikControlsHost() {
  static IZeznawikControlsHost defaults;
  return HostSlot() ? *HostSlot() : defaults;
}

// Passing null brings the default host back.
void SetZeznawikControlsHost(std::shared_ptr<IZeznawikControlsHost> Host) { HostSlot() = std::move(Host); }

// The result tells whether the widget was a section rectangle, not whether it had been collapsed.
// SetFocus uses it to stop at the nearest such ancestor.
bool ExpandSectionRectangle(QWidget* Control) {
  auto* s = dynamic_cast<IZeznawikSectionRectangle*>(Control);
  if (!s) return false;
  s->SetExpanded(true);
  return true;
}

// --- unit state -----------------------------------------------------------------------------------

TZeznawikControl* FocusedZeznawikControl() { return FocusedSlot(); }

TZeznawikControl* BinderOfControl(const QWidget* Control) {
  // Without this test a null argument would match a binder that has no widget, since its Control()
  // is null as well.
  if (!Control) return nullptr;
  for (TZeznawikControl* c : AllControls())
    if (c->Control() == Control) return c;
  return nullptr;
}

// Returned by reference, and ReleaseCallout may remove entries from it. Loop over a copy whenever
// the body can release a callout.
std::vector<QWidget*>& CalloutList() {
  static std::vector<QWidget*> list;
  return list;
}

// --- TZeznawikControl -----------------------------------------------------------------------------

TZeznawikControl::TZeznawikControl(IControlInterface* Control, TZeznawikControlKind Kind)
    : FControlInterface(Control), FControl(Control ? Control->GetControl() : nullptr), FKind(Kind) {
  // All four timers are single-shot. The three with a 1 ms interval exist to run their work from
  // the event loop, after the event now being handled has returned; FAdditionalControlTimer gives
  // the longer delay used for hovering.
  FAdditionalControlTimer.setSingleShot(true);
  FAdditionalControlTimer.setInterval(kAdditionalControlMs);
  QObject::connect(&FAdditionalControlTimer, &QTimer::timeout, [this] { AdditionalControlTimerFired(); });
  FCountryListTimer.setSingleShot(true);
  FCountryListTimer.setInterval(1);
  QObject::connect(&FCountryListTimer, &QTimer::timeout, [this] { RunPicker(); });
  FActionTimer.setSingleShot(true);
  FActionTimer.setInterval(1);
  QObject::connect(&FActionTimer, &QTimer::timeout, [this] {
    // The action is moved to a local and the member emptied before the call, because the action
    // may defer another one or destroy this binder. The local keeps the closure alive until it
    // returns. The explicit nullptr is needed since a moved-from std::function has no guaranteed
    // state.
    const std::function<void()> action = std::move(FDeferredAction);
    FDeferredAction = nullptr;
    if (action) action();
  });
  FRebuildTimer.setSingleShot(true);
  FRebuildTimer.setInterval(1);
  QObject::connect(&FRebuildTimer, &QTimer::timeout, [this] { RebuildAdditionalControls(); });
  AllControls().push_back(this);
}

TZeznawikControl::~TZeznawikControl() {
  // Set before anything else so that a handler which leads back into RefreshFromField or
  // RebuildAdditionalControls finds the binder closing and creates no new callouts.
  FInDestroy = true;
  // Works on a copy, as a handler may call RemoveOnDestroyEvent and so change the list during the
  // loop.
  const auto handlers = FOnDestroyList;
  for (const auto& h : handlers)
    if (h.second) h.second(this);
  FOnDestroyList.clear();
  FreeCallouts();
  FAdditionalControlTimer.stop();
  FCountryListTimer.stop();
  FActionTimer.stop();
  FRebuildTimer.stop();
  delete FAutoCompletePanel;
  FAutoCompletePanel = nullptr;
  UnhookField();
  if (FocusedSlot() == this) FocusedSlot() = nullptr;
  auto& all = AllControls();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  // Other binders may hold this one as their linked country, voivodeship or county. Clearing those
  // links keeps WriteLinked from following a pointer to a destroyed binder.
  for (TZeznawikControl* c : all) {
    if (c->Kraj == this) c->Kraj = nullptr;
    if (c->Wojewodztwo == this) c->Wojewodztwo = nullptr;
    if (c->Powiat == this) c->Powiat = nullptr;
  }
  if (OnFree) OnFree(this);
}

QWidget* TZeznawikControl::Control() const { return FControl.data(); }

// False once the widget is gone, so callers needn't test for it separately. Visible works the same
// way.
bool TZeznawikControl::Enabled() const { return FControl && FControl->isEnabled(); }

bool TZeznawikControl::Visible() const { return FControl && FControl->isVisible(); }

// Takes back what SetZeznawikField installed on the field. Both callbacks capture this binder, so
// leaving them in place past its destruction would make the field call into freed memory.
void TZeznawikControl::UnhookField() {
  if (!FZeznawikField) return;
  FZeznawikField->RemoveOnUpdate(this);
  // The field may have been bound to another control since.
  if (FZeznawikField->ZeznawikControl() == FControl.data()) FZeznawikField->OnFree = nullptr;
  FZeznawikField = nullptr;
}

// Moves the binder to another field, or to none when Value is null. The old field is released
// first, and the closing refresh shows the new field's value or, without a field, an empty text.
// The binder doesn't own the field; it learns of the field's end through OnFree.
void TZeznawikControl::SetZeznawikField(TZeznawikField* Value) {
  if (FZeznawikField && FZeznawikField != Value) {
    FZeznawikField->RemoveOnUpdate(this);
    if (FZeznawikField->ZeznawikControl() == FControl.data()) FZeznawikField->OnFree = nullptr;
  }
  FZeznawikField = Value;
  if (Value) {
    // Removing first keeps the registration single when the same field is set again; otherwise one
    // change would refresh the control twice.
    Value->RemoveOnUpdate(this);
    Value->AddOnUpdate(this, [this](TZeznawikBaseClass*) { RefreshFromField(); });
    Value->SetZeznawikControl(FControl.data());
    Value->OnFree = [this](TZeznawikField*) { FieldFreed(); };
  }
  RefreshFromField();
}

// Called by the field as it is being freed. The pointer has to be cleared before the refresh,
// which would otherwise read from the dying field; with it cleared, the control is just emptied.
void TZeznawikControl::FieldFreed() {
  FZeznawikField = nullptr;
  RefreshFromField();
}

// Fills the item list of an enum field. Equal counts are taken to mean the list is already filled,
// which avoids clearing and rebuilding it on each refresh.
void TZeznawikControl::FillEnumItems() {
  TZeznawikField* f = FZeznawikField;
  if (!f || !FControlInterface || f->FieldType() != ftEnum) return;
  if (FControlInterface->GetItemCount() == f->EnumCount()) return;
  FControlInterface->ClearItems();
  for (int i = 0; i < f->EnumCount(); ++i) FControlInterface->AddItem(f->EnumCaption(i));
}

// Pushes the field's state and text to the control, then rebuilds its callouts. It does nothing
// while the questionnaire has LockZeznawikControlUpdate set. Without a field the text becomes
// empty, while the enabled state stays as it was.
void TZeznawikControl::RefreshFromField() {
  if (!FControlInterface || !FControl || FInDestroy) return;
  TZeznawikField* f = FZeznawikField;
  if (f)
    if (uZeznawik::TZeznawik* z = f->Zeznawik(); z && z->LockZeznawikControlUpdate) return;
  if (f) {
    FControl->setEnabled(f->Enabled() && !f->IsResultField());
    // A field with sumator rows takes its value from them, so its line edit can't be typed into
    // until the rows are gone.
    if (FKind == TZeznawikControlKind::Edit)
      if (auto* e = qobject_cast<QLineEdit*>(FControl.data())) e->setReadOnly(!f->Sumator().trimmed().isEmpty());
    FillEnumItems();
  }
  QString text;
  // Without focus the control shows the formatted value, and with focus the plain text suited to
  // editing. A focused edit whose value comes from sumator rows shows the sum instead: a formatted
  // value of 120 appears as "Suma=120".
  if (f) {
    if (!IsFocused()) text = f->AsFormatText();
    else if (FKind == TZeznawikControlKind::Edit && !f->Sumator().trimmed().isEmpty())
      text = QStringLiteral("Suma=") + f->AsFormatText();
    else text = f->AsText();
  }
  FControlInterface->SetText(text);
  ShowAdditionalControls(false);
}

// Writes the control's text to the field without asking the Confirm questions; ConfirmAndPost is
// the route that asks them. Setting the value or selecting on the tree may destroy this binder or
// drop its field, hence the check after each step. The history is updated last.
void TZeznawikControl::PostControlText() {
  const std::weak_ptr<char> alive = FAlive;
  if (TZeznawikField* f = FZeznawikField) {
    f->SetAsText(FControlInterface ? FControlInterface->GetText() : QString());
    if (alive.expired()) return;
    if (FZeznawikField) FZeznawikField->SelectOnTree();
  }
  if (alive.expired()) return;
  AddTextToHistory();
}

// --- the confirmations ------------------------------------------------------------------------------

bool TZeznawikControl::ConfirmSwitchField() {
  TZeznawikField* f = FZeznawikField;
  if (!f || !f->Przelacznik0005927b() || f->Kogo() != kdMal) return true;
  // The question needs the caption of the collection that the field's item belongs to. A field
  // owned by something else, or an item outside a collection, passes without being asked.
  auto* item = dynamic_cast<TZeznawikItem*>(f->Owner());
  auto* col = item ? item->Collection() : nullptr;
  if (!col) return true;
  return ZeznawikControlsHost().ShowDialogMantis0005927b(f->Zeznawik(), col->ItemCaption());
}

bool TZeznawikControl::ConfirmSpouseField() {
  TZeznawikField* f = FZeznawikField;
  if (!f || f->Kogo() != kdMal) return true;
  return ZeznawikControlsHost().ShowDialogMantis0005674(f->Zeznawik());
}

// Checks that the tax return which FormulRequire asks for exists in the set. If it's missing, the
// user is asked whether to create it; "Tak" lets the change through, and any other answer shows a
// second message and refuses it. Nothing is created here. Without a requirement, a field or a set,
// the check passes.
bool TZeznawikControl::CheckFormulRequire() {
  if (FormulRequire == afrNone || !FZeznawikField) return true;
  uZeznawik::TZeznawik* z = FZeznawikField->Zeznawik();
  TIntf<IDataTransferSet> set = z && z->ZeznawikIntf() ? z->ZeznawikIntf()->GetZestaw() : TIntf<IDataTransferSet>();
  if (!set) return true;
  // Either of the two forms, PIT-37 or PIT-36, satisfies the tax-scale requirement.
  auto skala = [&set](TKogoDanePIT k) {
    return bool(set->GetPITSkala(k, false, rp_PIT37)) || bool(set->GetPITSkala(k, false, rp_PIT36));
  };
  bool exists = true;
  QString first;
  switch (FormulRequire) {
    case afrSkalaPodatnik:
      exists = skala(kogo_podatnika);
      first = QStringLiteral("Odliczenie od skali podatkowej wymaga utworzenia zeznania PIT-36/37.");
      break;
    case afrSkalaMalzonek:
      // In joint filing the spouse's answers go to the taxpayer's return.
      exists = set->GetRodzajRozliczenia() == rrMalzonkowRazem ? skala(kogo_podatnika) || skala(kogo_malzonka)
                                                               : skala(kogo_malzonka);
      first = QStringLiteral("Odliczenie od skali podatkowej wymaga utworzenia zeznania PIT-36/37.");
      break;
    case afrLiniowkaPodatnik:
    case afrLiniowkaMalzonek:
      exists = bool(set->GetPIT36L(KogoPIT(FormulRequire == afrLiniowkaMalzonek), false));
      first = QStringLiteral("Odliczenie od podatku liniowego wymaga utworzenia zeznania PIT-36L.");
      break;
    case afrRyczaltPodatnik:
    case afrRyczaltMalzonek:
      exists = bool(set->GetPIT28(KogoPIT(FormulRequire == afrRyczaltMalzonek), false));
      first = QStringLiteral("Odliczenie od ryczałtu wymaga utworzenia zeznania PIT-28.");
      break;
    case afrNone:
      break;
  }
  if (exists) return true;
  const QString title = TooltipServices().ApplicationName();
  QWidget* owner = ZeznawikControlsHost().MainWindow();
  const QString answer = TMessageBoxForm::Show(
      owner, title, first + QStringLiteral("\r\n\r\nCzy utworzyć?"), StandardIcon(QStyle::SP_MessageBoxInformation),
      {TMessageBoxButton::Create(QStringLiteral("Tak"), false, true, true),
       TMessageBoxButton::Create(QStringLiteral("Nie"), false, false, true)});
  if (answer == u"Tak") return true;
  TMessageBoxForm::Show(owner, title, FormulWillBeDeletedMessage, StandardIcon(QStyle::SP_MessageBoxWarning),
                        {TMessageBoxButton::Create(QStringLiteral("Ok"), false, true, true)});
  return false;
}

// Asks the three questions in turn and stops at the first refusal. Each one can open a dialog
// during which the binder may be destroyed, so the weak pointer is tested between them and a
// destroyed binder counts as a refusal. After a refusal by a live binder, the refresh puts the
// field's stored value back in the control.
bool TZeznawikControl::ConfirmAll() {
  const std::weak_ptr<char> alive = FAlive;
  const bool ok = ConfirmSwitchField() && !alive.expired() && ConfirmSpouseField() && !alive.expired() &&
                  CheckFormulRequire();
  if (alive.expired()) return false;
  if (!ok) RefreshFromField();
  return ok;
}

bool TZeznawikControl::ConfirmAndPost() {
  const std::weak_ptr<char> alive = FAlive;
  if (!ConfirmAll() || alive.expired()) return false;
  PostControlText();
  return true;
}

// --- hover and focus ---------------------------------------------------------------------------------

bool TZeznawikControl::IsFocused() const {
  return FControlInterface && FControlInterface->GetControlStates().Has(csFocused);
}

void TZeznawikControl::MouseEntered() {
  // A focused control already has its callouts, so hovering over it must not restart the timer.
  if (IsFocused()) return;
  ShowAdditionalControls(true);
  if (FControlInterface) FControlInterface->UpdateColor();
  if (FZeznawikField) FZeznawikField->SelectOnTree();
}

void TZeznawikControl::MouseLeft() {
  if (!IsFocused()) HideAdditionalControls(true);
  if (FControlInterface) FControlInterface->UpdateColor();
}

// Opens and scrolls to the control, selects the field on the tree, then shows callouts and enables
// the main window's buttons. Expanding or selecting may destroy the binder; those paths return
// before FocusedSlot is set, so the slot never receives a dead pointer from here.
void TZeznawikControl::FocusEntered() {
  if (FZeznawikField) {
    const std::weak_ptr<char> alive = FAlive;
    ShowOwnerItem();
    if (alive.expired()) return;
    if (FZeznawikField) FZeznawikField->SelectOnTree();
    if (alive.expired()) return;
    ShowAdditionalControls(false);
    ZeznawikControlsHost().SetFieldButtons(
        FKind == TZeznawikControlKind::Edit && FZeznawikField && FZeznawikField->SumatorEnabled(), true);
    if (FZeznawikField)
      if (uZeznawik::TZeznawik* z = FZeznawikField->Zeznawik()) z->LastFocusedControl = FControl.data();
  }
  FocusedSlot() = this;
}

void TZeznawikControl::FocusLeft() {
  if (FocusedSlot() == this) FocusedSlot() = nullptr;
  ZeznawikControlsHost().SetFieldButtons(false, false);
  // Every callout of the program goes, not only this control's.
  const std::vector<QWidget*> callouts = CalloutList();
  for (QWidget* c : callouts) ReleaseCallout(c);
  HideAdditionalControls(false);
  CloseAutoComplete();
}

// Delayed is for hovering: it arms the timer, or, if callouts are already up, stops a pending
// hide, so leaving and quickly returning doesn't make them flicker. Otherwise they are rebuilt at
// once and again on the 1 ms timer, which lets the second pass read the control's state after the
// current event has finished.
void TZeznawikControl::ShowAdditionalControls(bool Delayed) {
  if (Delayed) {
    if (FMessagesCalloutPanel || FTooltipCalloutPanel) FAdditionalControlTimer.stop();
    else FAdditionalControlTimer.start();
    return;
  }
  RebuildAdditionalControls();
  FRebuildTimer.start();
}

// Mirror of ShowAdditionalControls, sharing its timer. With callouts up the timer is started to
// take them down; with none up, a pending show is cancelled. Hiding is just a rebuild: one that
// finds neither hover nor focus leaves nothing behind.
void TZeznawikControl::HideAdditionalControls(bool Delayed) {
  if (Delayed) {
    if (FMessagesCalloutPanel || FTooltipCalloutPanel) FAdditionalControlTimer.start();
    else FAdditionalControlTimer.stop();
    return;
  }
  RebuildAdditionalControls();
  if (!FInDestroy) FRebuildTimer.start();
  // The focused field's callouts stay on top.
  if (FZeznawikField)
    if (uZeznawik::TZeznawik* z = FZeznawikField->Zeznawik())
      if (TZeznawikField* focused = z->FocusedField())
        if (TZeznawikControl* b = BinderOfControl(focused->ZeznawikControl()); b && b != this) b->BringControlToFront();
}

void TZeznawikControl::AdditionalControlTimerFired() { RebuildAdditionalControls(); }

void TZeznawikControl::FreeCallouts() {
  ReleaseCallout(FMessagesCalloutPanel);  // clears the reference itself
  FMessagesCalloutPanel = nullptr;
  ReleaseCallout(FTooltipCalloutPanel);
  FTooltipCalloutPanel = nullptr;
}

// Drops the reference to a callout that has gone away by itself, so that FreeCallouts doesn't
// release it a second time.
void TZeznawikControl::CalloutGone(QWidget* Callout) {
  if (Callout == FMessagesCalloutPanel) FMessagesCalloutPanel = nullptr;
  if (Callout == FTooltipCalloutPanel) FTooltipCalloutPanel = nullptr;
}

// The one place that decides which callouts exist. It frees both and creates them anew from the
// current hover, focus and field state, so calling it repeatedly is harmless and any change of
// state is handled by calling it again.
void TZeznawikControl::RebuildAdditionalControls() {
  FreeCallouts();
  if (FInDestroy || !FControlInterface || !FControl) return;
  const TControlStates states = FControlInterface->GetControlStates();
  if (!states.Has(csMouseOver) && !states.Has(csFocused)) {
    FIsFront = false;
    return;
  }
  TZeznawikField* f = FZeznawikField;
  if (!f) return;
  // The completion list and the messages callout exclude each other: while the list is visible,
  // messages are held back, and CloseAutoComplete rebuilds so they can return.
  const bool autoComplete = FAutoCompletePanel && FAutoCompletePanel->isVisible();
  if (!f->UserMessages().empty() && !autoComplete && ZeznawikControlsHost().ShowCalloutMessagesWithFormulControl())
    UpdateMessagesCallout();
  if (CalendarButtonWanted() || ListButtonWanted() || SumatorButtonWanted() || NoteButtonWanted())
    UpdateTooltipCallout();
  // Raises the group only on the first rebuild after hover or focus begins. FIsFront is reset once
  // both have ended.
  if (!FIsFront) {
    BringControlToFront();
    FIsFront = true;
  }
}

void TZeznawikControl::BringControlToFront() {
  if (!FControl) return;
  FControl->raise();
  if (FMessagesCalloutPanel) FMessagesCalloutPanel->raise();
  if (FTooltipCalloutPanel) FTooltipCalloutPanel->raise();
}

void TZeznawikControl::UpdateMessagesCallout() {
  auto* c = new TMessagesCalloutPanel(this);
  FMessagesCalloutPanel = c;
  if (MessagesCalloutWidth > 0) c->resize(MessagesCalloutWidth, c->height());
  c->MessagesPanel()->Update(FZeznawikField);
  c->SetCalloutPosition(TCalloutPosition::Top);
  // Only a hovered control animates its callout. With focus, rebuilds also follow each refresh,
  // and the callout is put in place directly.
  if (!IsFocused()) c->SetAnimation(true);
  c->UpdatePosition();
}

void TZeznawikControl::UpdateTooltipCallout() {
  auto* c = new TTooltipCalloutPanel(this);
  FTooltipCalloutPanel = c;
  c->TooltipPosition = TooltipPosition;
  // The windows open from the binder's own timer after the click: opening
  // one takes the focus, which frees the callout and its buttons.
  if (CalendarButtonWanted()) c->CalendarEvent = [this] { Defer([this] { ClickCalendar(); }); };
  if (ListButtonWanted()) c->CountryListEvent = [this] { StartPicker(); };
  if (SumatorButtonWanted()) c->SumatorEvent = [this] { Defer([this] { ClickSumator(); }); };
  if (NoteButtonWanted()) c->NoteEvent = [this] { Defer([this] { ClickNote(); }); };
  if (!IsFocused()) c->SetAnimation(true);
  c->UpdatePosition();
}

bool TZeznawikControl::CalendarButtonWanted() const {
  return FZeznawikField && FZeznawikField->FieldType() == ftDate;
}

// A result field without a value offers no sumator, even if its sumator is enabled.
bool TZeznawikControl::SumatorButtonWanted() const {
  TZeznawikField* f = FZeznawikField;
  return f && f->SumatorEnabled() && !(f->IsResultField() && f->IsEmpty());
}

// The tax office list gives way to the sumator when both apply; RunPicker repeats that condition,
// so change the two together.
bool TZeznawikControl::ListButtonWanted() const {
  if (!FZeznawikField) return false;
  return CountryListEnabled || CountryWidthoutPolskaListEnabled || WojewodztwoListEnabled || PowiatListEnabled ||
         GminaListEnabled || NrDzialuListEnabled || (UrzadSkarbowyListEnabled && !SumatorButtonWanted());
}

bool TZeznawikControl::NoteButtonWanted() const {
  return FZeznawikField && !FZeznawikField->Note().trimmed().isEmpty();
}

// Opens whatever encloses the control before focusing it: the tab page, then the nearest expander,
// then the nearest section rectangle. Focus comes last because Qt doesn't hand it to a widget that
// is still hidden.
void TZeznawikControl::SetFocus() {
  if (!FControl) return;
  // The tab page the control stands on.
  if (QWidget* page = FControl->parentWidget())
    if (QWidget* stack = page->parentWidget())
      if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(page);
  for (QWidget* w = FControl->parentWidget(); w; w = w->parentWidget()) {
    if (auto* e = dynamic_cast<IZeznawikExpander*>(w)) {
      e->ExpandForControl();
      break;
    }
  }
  for (QWidget* w = FControl->parentWidget(); w; w = w->parentWidget())
    if (ExpandSectionRectangle(w)) break;
  FControl->setFocus(Qt::OtherFocusReason);
}

void TZeznawikControl::ResetFocus() {
  if (FControl) FControl->clearFocus();
}

// Unlike SetFocus, this leaves the tab page and the focus alone, which lets FocusEntered call it
// without triggering another focus change.
void TZeznawikControl::ShowOwnerItem() {
  if (!FControl) return;
  for (QWidget* w = FControl->parentWidget(); w; w = w->parentWidget()) {
    if (auto* e = dynamic_cast<IZeznawikExpander*>(w)) {
      e->ExpandForControl();
      break;
    }
  }
  ScrollControlIntoView(FControl);
}

// --- pickers, sumator, note, calendar ----------------------------------------------------------------

void TZeznawikControl::StartPicker() { FCountryListTimer.start(); }

// Only one action can wait at a time: a second call before the timer fires replaces the first.
void TZeznawikControl::Defer(std::function<void()> Action) {
  FDeferredAction = std::move(Action);
  FActionTimer.start();
}

namespace {

enum class TPicker { None, Kraj, Wojewodztwo, Powiat, Gmina, NrDzialu, US };

// Returns null for an index outside the list, including the -1 that RunPicker starts with, so a
// missing choice leaves the control unchanged.
template <class T>
const T* At(const std::vector<T>& Rows, int Index) {
  return Index >= 0 && Index < static_cast<int>(Rows.size()) ? &Rows[static_cast<std::size_t>(Index)] : nullptr;
}

}  // namespace

// Goes through the linked binder's own control and PostControlText, so its field and history are
// updated just as for a direct entry. A link that isn't set is skipped.
void TZeznawikControl::WriteLinked(TZeznawikControl* Linked, const QString& Text) {
  if (!Linked || !Linked->FControlInterface) return;
  Linked->FControlInterface->SetText(Text);
  Linked->PostControlText();
}

// Shows the list that fits the control, writes the chosen text, and for area lists also fills the
// wider areas in the linked controls.
void TZeznawikControl::RunPicker() {
  if (!FControlInterface || !FControl) return;
  // Later tests win over earlier ones, so a control with both the country and the commune list
  // enabled opens the commune list.
  TPicker kind = TPicker::None;
  if (CountryListEnabled || CountryWidthoutPolskaListEnabled) kind = TPicker::Kraj;
  if (WojewodztwoListEnabled) kind = TPicker::Wojewodztwo;
  if (PowiatListEnabled) kind = TPicker::Powiat;
  if (GminaListEnabled) kind = TPicker::Gmina;
  if (NrDzialuListEnabled) kind = TPicker::NrDzialu;
  if (UrzadSkarbowyListEnabled && !SumatorButtonWanted()) kind = TPicker::US;
  TListType type = ltNull;
  switch (kind) {
    case TPicker::Kraj: type = CountryWidthoutPolskaListEnabled ? ltKrajWithoutPolska : ltKraj; break;
    case TPicker::Wojewodztwo: type = ltWojewodztwo; break;
    case TPicker::Powiat: type = ltPowiat; break;
    case TPicker::Gmina: type = ltGmina; break;
    case TPicker::NrDzialu: type = ltNumerWyboruDSPR; break;
    case TPicker::US: type = ltUS; break;
    case TPicker::None: return;
  }
  // The binder may be destroyed while the list window is open, so nothing of it is used afterwards
  // until this has been checked.
  const std::weak_ptr<char> alive = FAlive;
  int index = -1;
  if (!ShowListTooltip(FControl->parentWidget(), QString(), FControlInterface->GetText(), index, type)) return;
  if (alive.expired()) return;
  IDictionaryModule* d = TooltipServices().Dictionaries();
  if (!d) return;
  QString text;
  // The order must match the targets array below, which pairs the entries by position. A commune
  // choice gives three entries: "Polska" goes to Kraj, the voivodeship to Wojewodztwo and the
  // county to Powiat. A voivodeship choice gives just the first.
  QStringList linked;  // country, voivodeship, county
  switch (kind) {
    case TPicker::Kraj:
      if (const TKrajRecord* r = At(d->Kraje(), index)) text = r->NazwaKraju;
      else return;
      break;
    case TPicker::Wojewodztwo:
      if (const TWojewodztwoRecord* r = At(d->Wojewodztwa(), index)) {
        text = r->NazwaWojewodztwa;
        linked = {QStringLiteral("Polska")};
      } else return;
      break;
    case TPicker::Powiat:
      if (const TPowiatRecord* r = At(d->Powiaty(), index)) {
        text = r->NazwaPowiatu;
        linked = {QStringLiteral("Polska"), r->NazwaWojewodztwa};
      } else return;
      break;
    case TPicker::Gmina:
      if (const TGminaRecord* r = At(d->Gminy(), index)) {
        text = r->NazwaGminy;
        linked = {QStringLiteral("Polska"), r->NazwaWojewodztwa, r->NazwaPowiatu};
      } else return;
      break;
    case TPicker::NrDzialu:
      if (const TNumerWyboruDSPR* r = At(d->NumerWyboruDSPRRecords(), index)) text = r->Numer;
      else return;
      break;
    case TPicker::US:
      if (const TUrzadSkarbowyRecord* r = At(d->UrzedySkarbowe(), index))
        text = ListTooltipOfficeLineChosen() ? r->Nazwa : r->Adres;
      else return;
      break;
    case TPicker::None:
      return;
  }
  if (linked.isEmpty()) {
    FControlInterface->SetText(text);
    PostControlText();
    return;
  }
  // The area pickers write several answers: one refresh at the end.
  uZeznawik::TZeznawik* z = FZeznawikField ? FZeznawikField->Zeznawik() : nullptr;
  // The previous lock state is remembered so that a lock held by a caller survives this method.
  // Updated is cleared so that a true value afterwards stems from these writes.
  const bool oldLock = z ? z->LockUpdateControls() : false;
  if (z) {
    z->SetLockUpdateControls(true);
    z->Updated = false;
  }
  bool updated = false;
  try {
    FControlInterface->SetText(text);
    PostControlText();
    if (!alive.expired()) {
      TZeznawikControl* targets[] = {Kraj, Wojewodztwo, Powiat};
      for (int i = 0; i < linked.size() && i < 3; ++i) WriteLinked(targets[i], linked[i]);
    }
  } catch (...) {
    if (z) z->SetLockUpdateControls(oldLock);
    throw;
  }
  if (z) {
    updated = z->Updated;
    z->SetLockUpdateControls(oldLock);
    // Under an outer lock the refresh is left to whoever holds that lock.
    if (updated && !oldLock) z->UpdateControls();
  }
}

void TZeznawikControl::ClickCalendar() {
  if (!FControlInterface || !FControl) return;
  const std::weak_ptr<char> alive = FAlive;
  // The calendar opens on today's date, not on the date already in the field.
  QDate date = TooltipServices().Today();
  if (!ShowCalendarTooltip(FControl->parentWidget(), QString(), date) || alive.expired()) return;
  FControlInterface->SetText(DateToText(date));
  PostControlText();
}

// Edits the rows behind a summed value and stores them if the user accepts a real change. The text
// shown in the control isn't touched directly; it follows from the field.
void TZeznawikControl::ClickSumator() {
  TZeznawikField* f = FZeznawikField;
  if (!f || !FControl) return;
  const std::weak_ptr<char> alive = FAlive;
  QString rows = f->Sumator();
  bool accepted = false;
  try {
    accepted = ShowSumatorTooltip(FControl->parentWidget(), QString(), f->OutputFormat(), rows);
  } catch (const ESumatorRowsError&) {
    return;
  }
  // FieldFreed clears FZeznawikField, so comparing it with f shows whether the field from before
  // the window is still there. Reading f->Sumator() must stay last, as it is valid only after that
  // comparison.
  if (!accepted || alive.expired() || FZeznawikField != f || rows == f->Sumator()) return;
  if (FKind == TZeznawikControlKind::Edit && !CheckFormulRequire()) return;
  // CheckFormulRequire may have opened message boxes of its own, so the same checks are needed
  // once more.
  if (alive.expired() || FZeznawikField != f) return;
  FSumatorNotEmpty = true;
  // The typed value is cleared before the rows are set, so the field doesn't keep both.
  f->SetInputValue(QString());
  f->SetSumator(rows);
  if (alive.expired()) return;
  FSumatorNotEmpty = false;
  if (FZeznawikField)
    if (uZeznawik::TZeznawik* z = FZeznawikField->Zeznawik()) z->UpdateControls();
}

void TZeznawikControl::ClickNote() {
  TZeznawikField* f = FZeznawikField;
  if (!f) return;
  const std::weak_ptr<char> alive = FAlive;
  QString note = f->Note();
  if (!ShowNoteTooltip(QString(), note) || alive.expired() || FZeznawikField != f) return;
  f->SetNote(note);
  if (uZeznawik::TZeznawik* z = f->Zeznawik()) z->UpdateControls();
}

// --- auto-completion ----------------------------------------------------------------------------------

QStringList ZeznawikHistoryMatches(const TFieldSymbol* Symbol, const QString& Text, int MaxCount) {
  QStringList list;
  if (!Symbol || Text.isEmpty()) return list;
  auto add = [&](const TFieldSymbol& s) {
    for (const QString& item : s.Items)
      if (item.startsWith(Text, Qt::CaseInsensitive)) list << item;
  };
  add(*Symbol);
  for (const auto& linked : Symbol->Linked)
    if (linked) add(*linked);
  list.sort(Qt::CaseInsensitive);
  while (list.size() > std::max(0, MaxCount)) list.removeLast();
  return list;
}

// The dictionary is asked at most once per binder, even if it has nothing, because the flag is set
// before the look-up. With LookUp false it returns just what an earlier look-up found, possibly
// null.
TFieldSymbol* TZeznawikControl::FieldSymbol(bool LookUp) {
  if (LookUp && !FFieldSymbolLookedUp && FControlInterface) {
    FFieldSymbolLookedUp = true;
    const QString key = FControlInterface->GetDictionarySymbol();
    if (!key.isEmpty()) FFieldSymbol = FormViewServices().GetFieldSymbol(key);
  }
  return FFieldSymbol.get();
}

// Opens or refreshes the completion list for the current text, and closes it when the text is
// empty, has no dictionary or has no match. The panel is reused between keystrokes, and the first
// entry is selected if none is.
void TZeznawikControl::ShowAutoComplete() {
  if (!FControlInterface || !FormViewServices().AutoComplete()) return;
  const QString text = FControlInterface->GetText();
  TFieldSymbol* symbol = FieldSymbol(true);
  if (text.isEmpty() || !symbol) {
    CloseAutoComplete();
    return;
  }
  const QStringList values =
      ZeznawikHistoryMatches(symbol, text, FormViewServices().Settings().HistoryFieldMaxItemCount());
  if (values.isEmpty()) {
    CloseAutoComplete();
    return;
  }
  ReleaseCallout(FMessagesCalloutPanel);
  FMessagesCalloutPanel = nullptr;
  if (!FAutoCompletePanel) FAutoCompletePanel = new TAutoCompletePanel(this);
  FAutoCompletePanel->show();
  FAutoCompletePanel->Update(values);
  if (FAutoCompletePanel->ItemIndex() < 0) FAutoCompletePanel->SetItemIndex(0);
}

// Deletes the panel before rebuilding, since the rebuild looks at FAutoCompletePanel to decide
// whether messages may be shown.
void TZeznawikControl::CloseAutoComplete() {
  if (!FAutoCompletePanel) return;
  delete FAutoCompletePanel;
  FAutoCompletePanel = nullptr;
  RebuildAdditionalControls();
}

// Stops at the last entry instead of wrapping round; AutoCompletePrior likewise stops at the
// first.
void TZeznawikControl::AutoCompleteNext() {
  if (!FAutoCompletePanel) return;
  const int i = FAutoCompletePanel->ItemIndex();
  if (i < FAutoCompletePanel->Count() - 1) FAutoCompletePanel->SetItemIndex(i + 1);
}

void TZeznawikControl::AutoCompletePrior() {
  if (!FAutoCompletePanel) return;
  const int i = FAutoCompletePanel->ItemIndex();
  if (i > 0) FAutoCompletePanel->SetItemIndex(i - 1);
}

QString TZeznawikControl::AutoCompleteValue() const {
  if (!FAutoCompletePanel) return {};
  const int i = FAutoCompletePanel->ItemIndex();
  return i < 0 ? QString() : FAutoCompletePanel->Item(i)->Text();
}

// Puts the selected entry in the control with the caret behind it, but doesn't post it to the
// field. With Close false the panel is only hidden, ready for reuse by the next ShowAutoComplete.
void TZeznawikControl::AcceptAutoComplete(bool Close) {
  if (!FAutoCompletePanel || !FControlInterface) return;
  if (FAutoCompletePanel->ItemIndex() >= 0) {
    const QString value = AutoCompleteValue();
    FControlInterface->SetText(value);
    FControlInterface->SetCaretPosition(static_cast<int>(value.size()));
  }
  if (Close) CloseAutoComplete();
  else FAutoCompletePanel->hide();
}

void TZeznawikControl::AddTextToHistory() {
  TFieldSymbol* symbol = FieldSymbol(false);
  if (!symbol || symbol->ReadOnly || !FControlInterface) return;
  const QString text = FControlInterface->GetText();
  IFormViewServices& s = FormViewServices();
  // The length limit is exclusive: with a limit of 3, "abc" is not remembered and "abcd" is.
  if (s.AutoCompleteMoreThan() && text.size() <= s.AutoCompleteLength()) return;
  symbol->Add(text);
}

// Keys aren't checked for duplicates, and RemoveOnDestroyEvent drops the first match only, so each
// registration needs its own removal.
void TZeznawikControl::AddOnDestroyEvent(const void* Key, TZeznawikControlNotify Handler) {
  FOnDestroyList.emplace_back(Key, std::move(Handler));
}

void TZeznawikControl::RemoveOnDestroyEvent(const void* Key) {
  auto it = std::find_if(FOnDestroyList.begin(), FOnDestroyList.end(), [Key](const auto& e) { return e.first == Key; });
  if (it != FOnDestroyList.end()) FOnDestroyList.erase(it);
}

// --- free procedures -----------------------------------------------------------------------------------

bool IsAnyControlFilled(const std::vector<QWidget*>& Controls) {
  for (QWidget* w : Controls) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      if (!e->text().trimmed().isEmpty()) return true;
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
      if (!m->toPlainText().trimmed().isEmpty()) return true;
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
      if (!t->toPlainText().trimmed().isEmpty()) return true;
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
      if (c->isChecked()) return true;
    }
  }
  return false;
}

// Uses the callout's own event, so it does nothing unless the callout is up and offers the
// sumator. The window then opens from the binder's timer, as it does after a click on the button.
void ClickFocusedSumator() {
  TZeznawikControl* c = FocusedZeznawikControl();
  if (!c) return;
  try {
    if (c->Kind() == TZeznawikControlKind::Edit && c->TooltipCalloutPanel() && c->TooltipCalloutPanel()->SumatorEvent)
      c->TooltipCalloutPanel()->SumatorEvent();
  } catch (...) {
    FocusedSlot() = nullptr;
  }
}

// Calls ClickNote directly instead of going through the callout, whose note button exists only for
// a field that already has a note. This is how a first note can be written.
void OpenFocusedNote() {
  TZeznawikControl* c = FocusedZeznawikControl();
  if (!c) return;
  try {
    c->ClickNote();
  } catch (...) {
    FocusedSlot() = nullptr;
  }
}

void ResetFocusedControl() {
  TZeznawikControl* c = FocusedZeznawikControl();
  if (!c) return;
  try {
    c->ResetFocus();
  } catch (...) {
    FocusedSlot() = nullptr;
  }
}

// The two known callout types release themselves. Another widget is taken off the list and hidden
// at once, but deleted later, because the call may come from one of its own event handlers. Null
// is accepted and ignored.
void ReleaseCallout(QWidget* Callout) {
  if (auto* m = dynamic_cast<TMessagesCalloutPanel*>(Callout)) m->Release();
  else if (auto* t = dynamic_cast<TTooltipCalloutPanel*>(Callout)) t->Release();
  else if (Callout) {
    auto& list = CalloutList();
    list.erase(std::remove(list.begin(), list.end(), Callout), list.end());
    Callout->hide();
    Callout->deleteLater();
  }
}

void RelayoutMessagesCallouts() {
  const std::vector<QWidget*> list = CalloutList();
  for (QWidget* w : list)
    if (auto* c = dynamic_cast<TMessagesCalloutPanel*>(w)) c->UpdatePosition();
}

void ScaleControlToUserFont(QWidget* Control) { ApplyUserFontSizeToBounds(Control); }

// Scrolls vertically when the control is within 50 pixels of the visible edge or beyond it, and
// leaves the position alone otherwise. Without an enclosing scroll area nothing happens.
void ScrollControlIntoView(QWidget* Control) {
  if (!Control) return;
  QAbstractScrollArea* box = nullptr;
  int top = 0;
  QWidget* w = Control;
  // Adds up the offsets from the control to the content widget and stops at the first scroll area
  // found. The climb ends at the window or after 50 levels.
  for (int i = 0; i < 50 && w && !w->isWindow(); ++i) {
    top += w->y();
    QWidget* p = w->parentWidget();
    // The scroll area's viewport holds the content.
    if (p && p->parentWidget())
      if (auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p) {
        box = area;
        break;
      }
    w = p;
  }
  if (!box) return;
  QScrollBar* bar = box->verticalScrollBar();
  if (!bar) return;
  // The content widget's own offset is the scroll position already.
  const int pos = bar->value();
  // Adding the scroll position cancels the content's negative offset. For a control 900 pixels
  // down, scrolled by 200, top is 700 and contentTop 900. With a height of 30 and 600 visible, 900
  // + 30 + 50 = 980 exceeds 200 + 600 = 800, so the bar moves to 850. For a control near the top
  // the target can be negative, and QScrollBar limits it to its minimum.
  const int contentTop = top + pos;
  const int visibleHeight = box->viewport()->height();
  if (contentTop + Control->height() + 50 > pos + visibleHeight || contentTop < pos + 50)
    bar->setValue(contentTop - 50);
}

// Reads dates with the same format settings that DateToText writes them with, so keep the two on
// one source.
bool TryTextToDate(const QString& Text, QDate& Date) {
  return TryStrToDate(Text, Date, FormViewServices().Settings().FormatSettings());
}

QString DateToText(const QDate& Date) { return DateToStr(Date, FormViewServices().Settings().FormatSettings()); }

}  // namespace uZeznawikControls
