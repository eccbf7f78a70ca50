/*
 * Ties one visual control to one data-transfer item and moves the value both ways. The constructor
 * reads the layout line and registers the box; AfterConstruction then builds the control, applies
 * the field rules and shows the item. UpdateFromItem writes the item's text into the control and
 * remembers it in FLastValue, and PostValue commits only a text that differs from it, then runs
 * the change handlers, asks for a recalculation and refreshes the boxes. Entering a text box
 * switches it to the raw input text, leaving it brings back the formatted one. The destructor
 * undoes the registrations and cuts the control's link to the box.
 */
#include "formview/uFormulControl.h"

#include "document/ItemValueText.h"
#include "document/UFormul.h"
#include "document/UPIT11A40A_W1State.h"
#include "formview/uFormView.h"
#include "formview/uFormulComponents.h"
#include "formview/uFormulEdit.h"
#include "formview/uFormulEditors.h"
#include "formview/uFormulRectangle.h"
#include "formview/uControlColor.h"
#include "formview/uMessagesCallout.h"
#include "formview/uTooltipPopup.h"
#include "formview/uAutoCompletePanel.h"
#include "formview/uSubFieldPanel.h"
#include "formview/uWidokStronFormularzy.h"
#include "platform/DayNumber.h"
#include "platform/TextFormat.h"

#include <algorithm>

// --- value texts ---------------------------------------------------------------------------------

QString CutOutputFormat(const QString& format) { return format.left(15); }

namespace {

// Only floats and amounts are asked for an output format; other items give an empty text.
QString OutputFormatOf(IDataTransferItem* item) {
  if (auto* f = dynamic_cast<IDataTransferFloat*>(item)) return f->GetOutputFormat();
  if (auto* c = dynamic_cast<IDataTransferCurr*>(item)) return c->GetOutputFormat();
  return {};
}

// Either source is enough: a sumator text that is not blank, or a sumator object with at least one
// line.
bool HasSumatorText(IDataTransferItem* item) {
  if (!item->GetSumatorObliczeniowki().trimmed().isEmpty()) return true;
  TIntf<IDataTransferSumator> s = item->GetDataTransferSumator();
  return s && s->Count() > 0;
}

}  // namespace

// A missing or empty item gives an empty text, so an empty amount stays blank instead of showing a
// zero.
QString GetItemDisplayText(IDataTransferItem* item) {
  if (!item || item->GetIsEmpty()) return {};
  const TFormatSettings& fs = FormulFormatSettings();
  switch (item->DataType()) {
    case dtt_Float: {
      long double value = 0;
      // The input text is preferred; the stored number is used only when that text does not parse
      // as a number.
      if (!TryStrToFloat(item->GetInputValue(), value)) value = item->GetAsFloat();
      return ToCommaDecimal(FormatFloat(CutOutputFormat(OutputFormatOf(item)), value, fs), fs);
    }
    case dtt_Currency: {
      const QString format = CutOutputFormat(OutputFormatOf(item));
      // The amount is formatted twice. This first pass uses the item's own format and so fixes the
      // rounding; its text is read back and formatted again with thousands separators. A text that
      // cannot be read back is shown as it is, without grouping.
      const QString first = ToCommaDecimal(FormatFloat(format, item->GetAsCurr().ToExtended(), fs), fs);
      Currency read;
      if (!TryFormulTextToCurr(first, read, fs)) return first;
      // The decimals are counted from the length of the format: "0.00" has 4 characters, so 4 - 2
      // = 2 decimals and the pattern becomes "#,##0.00". A format of "0" gives max(0, -1) = 0 and
      // the plain "#,##0".
      const int decimals = std::max(0, static_cast<int>(format.size()) - 2);
      QString pattern = QStringLiteral("#,##0");
      if (decimals > 0) pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
      return FormatFloat(pattern, read.ToExtended(), PolishFormatSettings());
    }
    case dtt_DateTime:
      return DateToFormulText(DayNumberToDate(item->GetAsDate()), fs);
    default:
      return GetItemValueText(item, fs);
  }
}

// --- the field control -----------------------------------------------------------------------------

TFormulControl::TFormulControl(TStronaFormularza* page, const QString& cifLine, TIntf<IDataTransferItem> item)
    : FDataTransferItem(std::move(item)), FStronaFormularza(page) {
  // While this lock is set, UpdateFromItem leaves the control's visibility alone, so a box that
  // CreateEditControl hid stays hidden. ControlApplyStyleLookup lifts it.
  FVisibleChangeLock = true;
  FSubField = page && page->OnSubFieldPanel;
  ReadCIFSettings(cifLine);
  FControlColor = std::make_unique<TControlColor>(this);
  FTooltipPopup = std::make_unique<TTooltipPopup>(this);
  // A sub-field stands right after the box that owns its panel.
  auto& all = FormulControls();
  TFormulControl* owner = GetParentFormulControl();
  auto at = owner ? std::find(all.begin(), all.end(), owner) : all.end();
  // Each sub-field goes directly behind its owner, so the one added last stands nearest to it:
  // owner A with x and then y added reads A, y, x. Without a listed owner the box goes to the end.
  if (at != all.end()) all.insert(at + 1, this);
  else all.push_back(this);
  if (page) page->ControlList().push_back(this);
}

// AfterConstruction is kept out of the constructor because the box is already in the shared lists
// when it runs. If it throws, the delete runs the destructor, which takes the box out of them; a
// throwing constructor would skip that and leave dangling pointers there.
TFormulControl* TFormulControl::Make(TStronaFormularza* page, const QString& cifLine, TIntf<IDataTransferItem> item) {
  auto* c = new TFormulControl(page, cifLine, std::move(item));
  try {
    c->AfterConstruction();
  } catch (...) {
    delete c;
    throw;
  }
  return c;
}

TFormulControl::~TFormulControl() {
  // The active box is a plain pointer shared by all boxes, so it must be cleared before this one
  // goes.
  if (GetActiveFormulControl() == this) SetActiveFormulControl(nullptr);
  FreeMessagesCallout();
  FTooltipPopup.reset();
  // These are QPointers: one whose object was already freed reads as null, and deleting null does
  // nothing.
  delete FJumpSubFieldTimer.data();
  delete FAutoCompletePanel.data();
  delete FSubFieldPanel.data();  // its page frees the sub-fields
  if (FStronaFormularza) {
    auto& list = FStronaFormularza->ControlList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  auto& all = FormulControls();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  // Edits and other owned controls are only told to forget the box and are not deleted here. A
  // page area is detached and deleted as well.
  if (auto* edit = dynamic_cast<TFormulEdit*>(FControlInterface)) edit->DetachFormulControl();
  if (auto* owned = dynamic_cast<IFormulControlOwned*>(FControlInterface)) owned->DetachFormulControl();
  if (auto* area = dynamic_cast<TFormulPageArea*>(FControlInterface)) {
    area->DetachFormulControl();
    delete area;
  }
  FControlInterface = nullptr;
}

// The order matters: the rules set the alignment on the finished control and may find the item by
// its symbol, and only then is there an item to show.
void TFormulControl::AfterConstruction() {
  CreateEditControl();
  ApplyFieldRules();
  UpdateFromItem();
}

void TFormulControl::ReadCIFSettings(const QString& line) { FCIF = ::ReadCIFSettings(line); }

TPITFormul* TFormulControl::PITFormul() const { return FStronaFormularza ? FStronaFormularza->PITFormul() : nullptr; }

TRozliczenie* TFormulControl::Rozliczenie() const {
  TPITFormul* f = PITFormul();
  return f ? f->Rozliczenie() : nullptr;
}

void TFormulControl::CreateEditControl() {
  TFormulEdit* edit = nullptr;
  switch (CIFControlKind(FCIF)) {
    case TCIFControlKind::Edit:
      // A layout-found box without an underline is narrowed by 7 on both sides: PosX 100 and Width
      // 80 become 107 and 66. This comes before the edit is made, so that SetOrgWidth gets the
      // narrowed width.
      if (FCIF.ControlType == TControlType::ctUndef && !FCIF.UnderLine) {
        FCIF.PosX += 7;
        FCIF.Width -= 14;
      }
      edit = new TFormulEdit(this, FStronaFormularza);
      edit->SetOrgWidth(FCIF.Width);
      // A box found by the layout waits hidden until its page shows it.
      if (FCIF.ControlType == TControlType::ctUndef) edit->hide();
      break;
    case TCIFControlKind::Rectangle:
      // Rectangles and links return at once and skip the hiding and enabling that follow for the
      // other kinds.
      FControlInterface = new TFormulRectangle(this, FStronaFormularza);
      return;
    case TCIFControlKind::Link:
      FCIF.ShowInPrintMode = false;  // a link never shows in the print view
      FControlInterface = new TFormulLink(this, FStronaFormularza);
      return;
    case TCIFControlKind::Memo:
      FControlInterface = new TFormulMemo(this, FStronaFormularza);
      break;
    case TCIFControlKind::CheckBox:
      FControlInterface = new TFormulCheckBox(this, FStronaFormularza);
      break;
    case TCIFControlKind::ComboBox:
      FControlInterface = new TFormulComboBox(this, FStronaFormularza);
      break;
  }
  if (edit) FControlInterface = edit;
  QWidget* control = FControlInterface->GetControl();
  // A box found by the layout waits hidden until its page shows it.
  if (!edit && FCIF.ControlType == TControlType::ctUndef) control->hide();
  if (IsFormulField()) {
    const bool upo = PITFormul() && PITFormul()->FormulName().Symbol.startsWith(QLatin1String("UPO"));
    if (upo) {
      // In these forms a box disabled by its layout line is not disabled as a widget; it only lets
      // mouse events pass through it.
      control->setAttribute(Qt::WA_TransparentForMouseEvents, !FCIF.Enabled);
    } else {
      control->setEnabled(FCIF.Enabled);
    }
  }
}

void TFormulControl::ApplyFieldRules() {
  if (!IsFormulField()) return;
  TPITFormul* f = PITFormul();
  // An item handed to the constructor wins; otherwise the form is searched by the layout symbol.
  // Without either, none of the rules below apply.
  if (!FDataTransferItem && f && f->DataTransferForm()) FDataTransferItem = f->DataTransferForm()->FindItem(FCIF.Symbol);
  if (!FDataTransferItem) return;
  const QString analytic = FDataTransferItem->GetAnalytic();
  if (f) {
    const TIntegerRecord len = f->GetFieldMaxLength(analytic);
    // A limit given by the form replaces the one from the layout line; an empty one leaves that in
    // force.
    if (!len.Empty) FCIF.MaxLength = len.Value;
  }
  // Emptied first, so that a second call does not list the sub-fields twice.
  FSubFieldAnalytics.clear();
  for (int i = 0; i < FDataTransferItem->SubfieldCount(); ++i)
    if (TIntf<IDataTransferItem> sub = FDataTransferItem->GetSubField(i)) FSubFieldAnalytics << sub->GetAnalytic();
  TFormulTextAlign align = f ? f->TextAlign(analytic, FSubField) : ftaDefault;
  switch (align) {
    case ftaLeft: FAlignment = Qt::AlignLeft; break;
    case ftaCenter: FAlignment = Qt::AlignHCenter; break;
    case ftaRight: FAlignment = Qt::AlignRight; break;
    case ftaDefault:
      // The form has no wish of its own, so the data type decides: integers and dates are centred,
      // floats and amounts go right, the rest left.
      switch (FDataTransferItem->DataType()) {
        case dtt_Integer:
        case dtt_DateTime: FAlignment = Qt::AlignHCenter; break;
        case dtt_Float:
        case dtt_Currency: FAlignment = Qt::AlignRight; break;
        default: FAlignment = Qt::AlignLeft; break;
      }
      break;
  }
  if (FControlInterface) FControlInterface->SetTextAlign(FAlignment);
}

void TFormulControl::UpdateFromItem() {
  if (!IsFormulField() || !FDataTransferItem || !FControlInterface) return;
  IDataTransferItem* item = FDataTransferItem.get();
  TPITFormul* f = PITFormul();
  const QString analytic = item->GetAnalytic();
  QWidget* control = FControlInterface->GetControl();
  if (!FVisibleChangeLock && f) control->setVisible(f->FieldIsVisible(analytic));
  // A box disabled by its layout line is never enabled here; it stays as CreateEditControl left
  // it. The others need the consent of both the form and the item.
  if (FCIF.Enabled && f) control->setEnabled(f->GetIsFieldEnabled(analytic) && item->GetEnabled());
  auto* edit = dynamic_cast<TFormulEdit*>(FControlInterface);
  if (edit) edit->SetUnfocusText(QString());
  // Compared below with FSumatorExists, which still holds the state of the previous update. The
  // member may therefore be renewed only after the text has been chosen.
  const bool sumatorNow = HasSumatorText(item);
  const TControlType type = FControlInterface->GetControlType();
  const bool typed = type == TControlType::ctFormulEdit || type == TControlType::ctFormulMemo;
  QString text;
  if (FControlInterface->GetIsFocused() && typed) {
    // When the sumator has just gone, the input text may still be its last sum, because
    // UpdateSumatorState runs only further down. It is skipped then and the item's value text is
    // used instead.
    if (!(FSumatorExists && !sumatorNow)) text = item->GetInputValue();
    if (text.isEmpty()) text = GetItemValueText(item);
  } else {
    text = GetItemDisplayText(item);
  }
  FControlInterface->SetText(text);
  // PostValue compares with this text, so leaving a box untouched after a refresh commits nothing.
  FLastValue = text;
  UpdateSumatorState();
  FSumatorExists = sumatorNow;
  UpdateMessages();
  // This field also describes the form in the tree, so the caption there has to follow its value.
  if (f && !analytic.isEmpty() && analytic == f->AdditionalTreeViewItemDescriptionAnalytic())
    FormViewServices().UpdateTreeCaption(f);
}

// Commits the control's text to the item. Nothing happens when the text equals the last one shown
// or when the item is computed from a sumator.
void TFormulControl::PostValue() {
  if (!FDataTransferItem || !FControlInterface) return;
  IDataTransferItem* item = FDataTransferItem.get();
  const QString text = FControlInterface->GetText();
  if (text == FLastValue) return;
  if (HasSumatorText(item)) return;  // computed from its sumator lines
  const TFormatSettings& fs = FormulFormatSettings();
  const TDataTransferType type = item->DataType();
  const bool number = type == dtt_Float || type == dtt_Currency;
  // The text is kept as typed, apart from the decimal separator of numbers, before the question
  // below can change the control.
  item->SetInputValue(number ? NormalizeDecimalSeparator(text, fs) : text);
  if (FormulControlTools().AskAttachPITR) FormulControlTools().AskAttachPITR(this);
  TPITFormul* f = PITFormul();
  // The current text: the PIT-R question may have taken the tick back.
  QString value = FControlInterface->GetText();
  if (f) {
    // The form filters the text first and then takes its display formatting off, so the item
    // receives the bare value.
    value = f->FilterFieldText(item->GetAnalytic(), value);
    value = f->FormatText(item->GetAnalytic(), value, FSubField, faRemove);
  }
  // When this returns false the commit ends: no handlers, no history entry, no undo state and no
  // recalculation.
  if (!SetItemValueText(item, value, fs)) return;
  TFormulControl* owner = GetParentFormulControl();
  // A sub-field reports the change to the page of the box that owns its panel, not to the panel's
  // own page.
  if (TStronaFormularza* page = owner ? owner->StronaFormularza() : FStronaFormularza) page->DoFieldChange(this);
  // The handlers may change the list; each registered one runs once.
  const std::vector<TChangeHandler> handlers = FChangeEventList;
  for (const TChangeHandler& h : handlers)
    if (h) h(this);
  AddValueToHistory();
  const bool numeric = number || type == dtt_Integer;
  // Read once more, because the handlers may have put another text into the control. For numbers
  // the input text is then replaced by the evaluated expression.
  const QString controlText = FControlInterface->GetText();
  item->SetInputValue(numeric ? EvaluateFieldExpression(NormalizeDecimalSeparator(controlText, fs), fs) : controlText);
  TRozliczenie* r = Rozliczenie();
  // The undo state is saved before the recalculation is asked for, and the boxes are refreshed
  // last.
  FormViewServices().SaveUndoRedoState(r);
  FormViewServices().ToCalculate(r);
  RefreshFormulControls();
}

void TFormulControl::ControlEnter() {
  if (!FDataTransferItem || !FControlInterface) return;
  // Set before UpdateFromItem, because UpdateMessages builds a callout only when the state is not
  // csDefault.
  FControlColor->SetControlState(TControlState::csFocused);
  // Must be noted before ShowSubFieldPanel below, which may open the panel and so change the
  // answer.
  FJumpSubField = !(FSubFieldPanel && FSubFieldPanel->isVisible());
  if (FStronaFormularza) FStronaFormularza->raise();
  ScrollIntoView();
  FControlInterface->GetControl()->raise();
  SetActiveFormulControl(this);
  // Comes before the read-only step below, because UpdateSumatorState may make the control
  // writable again.
  UpdateFromItem();
  if (FormulControlTools().UpdateTooltipPopup) FormulControlTools().UpdateTooltipPopup(this);
  // A box that sums its sub-fields only shows their sum; a text box (a
  // surname with the tick of a taxpayer without a spouse under it) or an
  // amount whose parts are ticks and choices stays open to typing.
  if (FControlInterface->GetControlType() == TControlType::ctFormulEdit && ShowsTheSumOfItsParts())
    FControlInterface->SetReadOnly(true);
  ShowSubFieldPanel();
  StartJumpSubFieldTimer();
  if (!FSubField && FStronaFormularza && FStronaFormularza->Formularz()) FStronaFormularza->Formularz()->SelectOnTree();
}

// Commits nothing itself. The typed text is overwritten with the item's display text, so PostValue
// has to run before this if the text is to be kept.
void TFormulControl::ControlExit() {
  if (!FDataTransferItem || !FControlInterface) return;
  // With the default state set first, UpdateMessages removes the callout and only colours the box.
  // The later call through HideAutoCompletePanel then builds no new callout either.
  FControlColor->SetControlState(TControlState::csDefault);
  UpdateMessages();
  delete FJumpSubFieldTimer.data();
  if (GetActiveFormulControl() == this) SetActiveFormulControl(nullptr);
  FControlInterface->SetText(GetItemDisplayText(FDataTransferItem.get()));
  HideAutoCompletePanel();
  if (FTooltipPopup) FTooltipPopup->Hide();
  TFormulControl* owner = GetParentFormulControl();
  if (TStronaFormularza* page = owner ? owner->StronaFormularza() : FStronaFormularza) page->update();
}

void TFormulControl::ControlMouseEnter() {
  FMouseInControl = true;
  // The flag above is kept for a focused box too, but its focus colour and callout are not
  // disturbed by the pointer.
  if (!FDataTransferItem || !FControlInterface || FControlInterface->GetIsFocused()) return;
  FControlColor->SetControlState(TControlState::csMouseOver);
  MouseOverDelay()->Enter();
}

void TFormulControl::ControlMouseLeave() {
  FMouseInControl = false;
  if (!FDataTransferItem || !FControlInterface || FControlInterface->GetIsFocused()) return;
  // Must come before Leave: MouseOverHide does nothing unless the state is csDefault.
  FControlColor->SetControlState(TControlState::csDefault);
  MouseOverDelay()->Leave();
}

TMouseOverDelay* TFormulControl::MouseOverDelay() {
  if (!FMouseOverDelay) {
    // Made without a parent, so the unique_ptr is the sole owner and the captured `this` cannot
    // outlive the box.
    FMouseOverDelay = std::make_unique<TMouseOverDelay>(nullptr);
    FMouseOverDelay->OnShow = [this] { MouseOverShow(); };
    FMouseOverDelay->OnHide = [this] { MouseOverHide(); };
  }
  return FMouseOverDelay.get();
}

void TFormulControl::ControlApplyStyleLookup() {
  if (auto* edit = dynamic_cast<TFormulEdit*>(FControlInterface)) {
    if (FCIF.RightMargin > 0) edit->SetControlScale(edit->GetControlScale());
    edit->FitText();
  }
  // From now on UpdateFromItem may show or hide the control as the form decides.
  FVisibleChangeLock = false;
}

bool TFormulControl::Lock() { return FDataTransferItem && FDataTransferItem->GetCalcLockByUser(); }

// Changing the lock writes no value, but like a commit it asks for a recalculation and refreshes
// the boxes.
void TFormulControl::SetLock(bool value) {
  if (!FDataTransferItem) return;
  FDataTransferItem->SetCalcLockByUser(value);
  FormViewServices().ToCalculate(Rozliczenie());
  RefreshFormulControls();
}

namespace {

// A box lent to a page's frame. Its handlers run, in the order they came,
// from the one handler it keeps among the box's own change handlers.
class TFormulFieldControl final : public IFormulFieldControl {
 public:
  // The registered handler captures this object and is never taken out of the box's list, so the
  // object must live as long as the box. FieldControl sees to that by keeping it in a member.
  explicit TFormulFieldControl(TFormulControl* control) : FControl(control) {
    FControl->OnChange().push_back([this](TFormulControl*) {
      // A handler may add or remove handlers; each present one runs once.
      const auto handlers = FHandlers;
      for (const auto& [key, handler] : handlers)
        if (handler) handler(this);
    });
  }
  QString AnalyticClassName() const override { return FControl->AnalyticClassName(); }
  // A box that is no check box, or has no control yet, counts as not ticked.
  bool IsChecked() const override {
    IControlInterface* ci = FControl->ControlInterface();
    return ci && ci->GetControlType() == TControlType::ctFormulCheckBox && ci->GetChecked();
  }
  // The tick goes to the check box as a click puts it there: the box
  // commits its item, then calls its change handlers.
  void SetIsChecked(bool value) override {
    IControlInterface* ci = FControl->ControlInterface();
    if (ci && ci->GetControlType() == TControlType::ctFormulCheckBox) ci->SetChecked(value);
  }
  // A key is not checked for earlier use: two handlers under one key both run, and
  // RemoveChangeHandler drops them together.
  void AddChangeHandler(const void* key, TChangeHandler handler) override {
    FHandlers.emplace_back(key, std::move(handler));
  }
  void RemoveChangeHandler(const void* key) override {
    FHandlers.erase(std::remove_if(FHandlers.begin(), FHandlers.end(), [key](const auto& h) { return h.first == key; }),
                    FHandlers.end());
  }

 private:
  TFormulControl* FControl;
  std::vector<std::pair<const void*, TChangeHandler>> FHandlers;
};

}  // namespace

IFormulFieldControl* TFormulControl::FieldControl() {
  // One object per box: a second would add another entry to the box's change handlers.
  if (!FFieldControl) FFieldControl = std::make_unique<TFormulFieldControl>(this);
  return FFieldControl.get();
}

QString TFormulControl::AnalyticClassName() { return FDataTransferItem ? FDataTransferItem->GetAnalytic() : QString(); }

// The form's own symbol for the item is preferred; the layout symbol stands in when that is empty
// or there is no item.
QString TFormulControl::UserSymbol() {
  QString s;
  if (FDataTransferItem) {
    TPITFormul* f = PITFormul();
    s = GetItemUserSymbol(f ? f->DataTransferForm().get() : nullptr, FDataTransferItem.get());
  }
  return s.isEmpty() ? FCIF.Symbol : s;
}

QString TFormulControl::Description() { return FDataTransferItem ? FDataTransferItem->Caption() : QString(); }

bool TFormulControl::SumatorEnabled() { return FDataTransferItem && FDataTransferItem->DataType() == dtt_Currency; }
