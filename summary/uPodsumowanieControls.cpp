/*
 * Runs the summary's edits, check boxes and two-amount slider, and the callouts that show their
 * messages and tool buttons. A control loads from its transfer item and writes it back in Post,
 * which recalculates and, when asked, reloads the registered controls. Constructors enter controls
 * and callouts in shared lists and destructors take them out; the lock, refresh and focus
 * functions walk these lists. An edit or box makes and frees its callouts through one single-shot
 * timer, which the callouts themselves stop and start as the mouse crosses them.
 */
#include "summary/uPodsumowanieControls.h"

#include "document/ItemValueText.h"
#include "document/URozliczenie.h"
#include "engine/uMRVarithmetic.h"
#include "formview/tooltip/uFormulTooltipCalendar.h"
#include "formview/tooltip/uFormulTooltipList.h"
#include "formview/tooltip/uFormulTooltipSumator.h"
#include "formview/tooltip/uTooltipServicesIntf.h"
#include "formview/uAnimatedFloat.h"
#include "formview/uColorUtils.h"
#include "formview/uComponents.h"
#include "formview/uFormView.h"
#include "formview/uMessagesPanel.h"
#include "formview/uPopupMenuControl.h"
#include "platform/DayNumber.h"
#include "platform/TextFormat.h"
#include "summary/uPodsumowanieBaseFrame.h"
#include "summary/uPodsumowanieHost.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using namespace uPodsumowanie;

namespace {

// The live controls and callouts in creation order. The lists do not own their entries:
// constructors append and destructors remove. gLocked is read by LoadFromItem, so a control
// reloaded during a lock stays locked.
QList<IPodsumowanieControl*> gControls;
QList<TMessageCalloutPanel*> gMessageCallouts;
QList<TTooltipCalloutPanel*> gTooltipCallouts;
bool gLocked = false;

// The amounts of the edits: "," decimals, no digit groups.
const TFormatSettings& KwotaFormat() { return FormulFormatSettings(); }

QString FormatKwota(Currency Value) { return FormatFloat(QStringLiteral("0.00"), Value.ToExtended(), KwotaFormat()); }

bool TextToKwota(const QString& Text, Currency& Value) {
  return TryFormulTextToCurr(NormalizeDecimalSeparator(Text.trimmed(), KwotaFormat()), Value, KwotaFormat());
}

QWidget* MainOwnerForm() {
  IPodsumowanieHost* host = PodsumowanieHost();
  return host ? host->PodsumowanieOwnerForm() : nullptr;
}

// Pairs the host's wait cursor calls across early returns and exceptions. Without a host it does
// nothing.
class TWaitScope {
 public:
  TWaitScope() {
    if (IPodsumowanieHost* h = PodsumowanieHost()) h->PodsumowanieBeginWaitCursor();
  }
  ~TWaitScope() {
    if (IPodsumowanieHost* h = PodsumowanieHost()) h->PodsumowanieEndWaitCursor();
  }
  TWaitScope(const TWaitScope&) = delete;
  TWaitScope& operator=(const TWaitScope&) = delete;
};

// Enters a control in the global list, the host's tab order and, if one is being built, the
// current frame. A control made outside the building of a frame has no parent frame.
void RegisterControl(IPodsumowanieControl* Control) {
  gControls.append(Control);
  if (IPodsumowanieHost* h = PodsumowanieHost()) h->PodsumowanieTabControlList().append(Control->Widget());
  if (TPodsumowanieBaseFrame* f = CurrentPodsumowanieFrame()) {
    Control->SetParentPodsumowanieFrame(f);
    f->AddControl(Control);
  }
}

// Uses the frame stored at registration, as the current frame may be another by now. The
// destructors call this first, while Widget() still answers for the whole control.
void UnregisterControl(IPodsumowanieControl* Control) {
  gControls.removeAll(Control);
  if (IPodsumowanieHost* h = PodsumowanieHost()) h->PodsumowanieTabControlList().removeAll(Control->Widget());
  if (TPodsumowanieBaseFrame* f = Control->ParentPodsumowanieFrame()) f->RemoveControl(Control);
  Control->SetParentPodsumowanieFrame(nullptr);
}

// Expands every section frame the control lies in.
void ExpandParentFrames(QWidget* Control) {
  // Goes up the whole parent chain, because a line frame lies inside a section frame. Callers run
  // it before setFocus: focusInEvent scrolls to the control, whose place can move when a section
  // expands.
  for (QWidget* w = Control->parentWidget(); w; w = w->parentWidget())
    if (auto* f = qobject_cast<TPodsumowanieBaseFrame*>(w)) f->SetExpanded(true);
}

// The recalculation after a control wrote its item.
void Recalculate(QWidget* OwnerForm, bool Changed, TTrackBar* TrackBar) {
  // A visible "Zeznawik" does the whole recalculation and nothing below runs. Otherwise the
  // settlement is recalculated first, then the form's controls are refreshed and the slider moves
  // to the new amounts. The host's tables are updated only for a real change in a control of its
  // main form.
  IPodsumowanieHost* host = PodsumowanieHost();
  if (host && host->PodsumowanieZeznawikVisible()) {
    host->PodsumowanieZeznawikRecalculate();
    return;
  }
  if (host)
    if (TRozliczenie* r = host->PodsumowanieRozliczenie()) r->ToCalculate();
  RefreshFormulControls();
  if (TrackBar) TrackBar->UpdatePosition();
  if (host && OwnerForm && OwnerForm == host->PodsumowanieOwnerForm() && Changed) {
    host->UpdatePodsumowanieTablesKwotyNewDilay();
    host->UpdatePodsumowanieTablesKwotyNewDilayFrame();
  }
}

// The fill by state, then by the item's most serious message, then by kind.
quint32 ChooseColor(const TControlStates& States, IDataTransferItem* Item) {
  // The mouse colour needs mouse-over as the sole state, so a focused control under the mouse
  // keeps the focus colour. A message colour of 0 means that there is none to show. Item must not
  // be null.
  if (States.IsExactly(csMouseOver)) return TPodsumowanieColors::MouseOver;
  if (States.Contains(csFocused)) return TPodsumowanieColors::Focused;
  const quint32 c = GetMessageTypeBackgroundFieldColor(GetItemHighestMessageType(Item));
  if (c != 0) return c;
  return Item->IsResultField() ? TPodsumowanieColors::ResultField : TPodsumowanieColors::Default;
}

void PaintFieldBackground(QWidget* W, quint32 Fill, bool Dashed) {
  QPainter p(W);
  p.fillRect(W->rect(), ToQColor(Fill));
  QPen pen(ToQColor(TPodsumowanieColors::Frame));
  pen.setWidth(1);
  if (Dashed) pen.setStyle(Qt::DashLine);
  p.setPen(pen);
  // drawRect with a pen one pixel wide reaches one pixel past the rectangle's size, so a widget of
  // 100 x 20 draws 99 x 19 to keep its right and bottom lines visible.
  p.drawRect(W->rect().adjusted(0, 0, -1, -1));
}

TMessageTypeEnum MessageTypeOf(DataTransfer::TErrorWeight Weight) {
  switch (Weight) {
    case DataTransfer::err_Info: return TMessageTypeEnum::mteInfo;
    case DataTransfer::err_Low: return TMessageTypeEnum::mteLow;
    case DataTransfer::err_Mid: return TMessageTypeEnum::mteMid;
    case DataTransfer::err_High: return TMessageTypeEnum::mteHigh;
  }
  return TMessageTypeEnum::mteNull;
}

QPoint TargetPos(QWidget* Target, QWidget* Owner) {
  // mapTo requires Owner to be an ancestor of Target; other pairs go through global coordinates.
  // Without an owner the answer is (0, 0).
  if (!Owner || Owner == Target) return QPoint(0, 0);
  if (Owner->isAncestorOf(Target)) return Target->mapTo(Owner, QPoint(0, 0));
  return Owner->mapFromGlobal(Target->mapToGlobal(QPoint(0, 0)));
}

// The window that parents a control's callouts: its owner form when the
// control lies in it, else the control's own window (an edit in a dialog
// of its own).
QWidget* CalloutOwner(QWidget* OwnerForm, QWidget* Control) {
  return OwnerForm && OwnerForm->isAncestorOf(Control) ? OwnerForm : Control->window();
}

// A hover callout fades in from 0 to 0.7 and stays slightly transparent; one for a focused control
// starts at 0.9 and becomes opaque. The start opacity is set at once, so the panel does not appear
// with the value of an earlier run.
void StartFade(TAnimatedFloat& A, TCalloutRectangle* Panel, bool Animation) {
  A.Stop();
  A.Time = Animation ? 500 : 100;
  A.StartValue = Animation ? 0.0 : 0.9;
  A.StopValue = Animation ? 0.7 : 1.0;
  Panel->SetOpacity(float(A.StartValue));
  A.Start();
}

}  // namespace

// --- TEdit -------------------------------------------------------------------------------------

TEdit::TEdit(QWidget* AOwner) : QLineEdit(AOwner) {
  setObjectName(QStringLiteral("formuledit"));
  QFont f = font();
  f.setPixelSize(kFontSize);
  setFont(f);
  setFrame(false);
  QPalette pal = palette();
  // The base is transparent so that the fill painted first in paintEvent shows behind the text.
  pal.setColor(QPalette::Base, Qt::transparent);
  setPalette(pal);
  FOwnerForm = MainOwnerForm();
  FMessageCalloutPanelShowTimer = new QTimer(this);
  FMessageCalloutPanelShowTimer->setInterval(kHoverMs);
  // One timer decides when callouts appear and vanish: its timeout runs ShowCallouts, which frees
  // the old panels and makes new ones only while the edit is hovered or focused.
  FMessageCalloutPanelShowTimer->setSingleShot(true);
  connect(FMessageCalloutPanelShowTimer, &QTimer::timeout, this, &TEdit::ShowCallouts);
  connect(this, &QLineEdit::textChanged, this, &TEdit::TextChanged);
  RegisterControl(this);
}

TEdit::~TEdit() {
  UnregisterControl(this);
  FMessageCalloutPanelShowTimer->stop();
  FreeCallouts();
}

void TEdit::FreeCallouts() {
  // The panels' parent is the window chosen by CalloutOwner, not the edit, so they have to be
  // freed explicitly.
  delete FMessageCalloutPanel.data();
  delete FTooltipCalloutPanel.data();
}

bool TEdit::HasSumator() const { return FDataTransferItem && !FDataTransferItem->GetSumatorObliczeniowki().isEmpty(); }

// Takes off the marker SetText puts before the total of a breakdown: "SUMA=120,00" answers
// "120,00". Read the edit through this, since text() still holds the marker.
QString TEdit::GetText() const {
  QString t = text();
  const int i = t.indexOf(QStringLiteral("SUMA="));
  if (i >= 0) t.remove(i, 5);
  return t;
}

void TEdit::SetText(const QString& Value) { setText(HasSumator() ? QStringLiteral("SUMA=") + Value : Value); }

void TEdit::SetDataTransferItem(const TIntf<IDataTransferItem>& Item) {
  FDataTransferItem = Item;
  LoadFromItem();
}

// Shows the item's state without writing anything back. An item that is missing or empty gives an
// empty text, and without an item the enabled and read-only states stay as they were.
void TEdit::LoadFromItem() {
  QString t;
  if (FDataTransferItem) {
    setEnabled(FDataTransferItem->GetEnabled());
    if (!FDataTransferItem->GetIsEmpty()) {
      if (FDataTransferItem->DataType() == dtt_Currency)
        t = FormatKwota(FDataTransferItem->GetAsCurr());
      else
        t = GetItemValueText(FDataTransferItem.get());
    }
    // While the controls are locked the edit stays read-only; the unlock
    // gives the item's state.
    if (gLocked) {
      // An edit with a breakdown is read-only, as its amount comes from the rows. During a lock
      // that state is only stored, for UnLockControl to apply.
      FReadOnlyInternal = HasSumator();
      setReadOnly(true);
    } else {
      setReadOnly(HasSumator());
    }
  }
  // With FMaxLength set, the value goes to FDrawText, which PaintDrawText shows in equal cells
  // while the edit has no focus. The line edit's own text is left alone here.
  if (FMaxLength < 1) {
    SetText(t);
  } else {
    FDrawText = t;
    if (FDefaultText && !FDrawText.isEmpty()) FDefaultText->hide();
    update();
  }
  // The loaded text becomes the baseline against which Post finds a change.
  FLastValue = GetText();
  FLastValueAssigned = true;
  setSelection(0, 0);
  setCursorPosition(0);
  UpdateColors();
}

// Writes the text into the item when it changed, was never posted, has no baseline or Force is
// set. With UpdateControls false only the item is written, so a caller can post several edits and
// recalculate once with the last. With it true, this edit too is reloaded from its item.
void TEdit::Post(bool UpdateControls, bool Force) {
  TWaitScope wait;
  // Compared before the text is cleaned below, so surrounding spaces alone are no change.
  const bool changed = FLastValue.trimmed() != GetText().trimmed();
  if (!FDataTransferItem || !(changed || !FLastValueAssigned || FFirstPost || Force)) return;
  FFirstPost = false;
  // Dashes are dropped before the text is stored: "12-34" becomes "1234".
  if (Pesel) SetText(GetText().remove(QLatin1Char('-')));
  const QString t = GetText();
  IDataTransferItem* item = FDataTransferItem.get();
  bool refused = false;
  if (!t.trimmed().isEmpty()) {
    if (item->DataType() == dtt_Currency) {
      Currency v;
      if (TextToKwota(t, v)) {
        item->SetAsCurr(v);
      } else {
        // A text that is no amount is still handed to the item, and refused lets it be shown again
        // after the refresh.
        item->SetAsText(t);
        refused = true;
      }
    } else {
      SetItemValueText(item, t);
    }
  } else {
    // An emptied edit falls back on the total of its breakdown rows. Rows adding up to 120 make
    // the amount 120 again; with a total of zero, or rows that throw while being added, the
    // breakdown and the value are cleared.
    Currency total;
    try {
      total = GetSumatorTotalEx(item->GetSumatorObliczeniowki(), 2);
    } catch (...) {
    }
    if (!total.IsZero()) {
      item->SetAsCurr(total);
    } else {
      item->SetSumatorObliczeniowki(QStringLiteral(" "));  // an empty text would be ignored
      item->SetAsText(QString());
      item->SetIsEmpty(true);
    }
  }
  FLastValue = GetText();
  FLastValueAssigned = true;
  if (!UpdateControls) return;
  // The order matters: the item is written, then the results are computed, then the controls
  // reload them.
  Recalculate(FOwnerForm, changed, FTrackBar);
  RefreshPodsumowanieControls();
  // The refresh reloaded this edit too: a text that is no amount stays
  // shown beside the item's message instead of being lost.
  if (refused && FDataTransferItem) {
    SetText(t);
    FLastValue = t;
  }
  UpdateColors();
  // Makes the callouts anew after 1 ms, since the item's messages may have changed.
  FMessageCalloutPanelShowTimer->start(1);
}

void TEdit::SetFocus() {
  ExpandParentFrames(this);
  setFocus(Qt::OtherFocusReason);
}

void TEdit::LockControl() {
  // Must not run twice in a row, or the locked state itself would be remembered;
  // LockPodsumowanieControls sees to that through gLocked.
  FReadOnlyInternal = isReadOnly();
  setReadOnly(true);
}

void TEdit::UnLockControl() { setReadOnly(FReadOnlyInternal); }

QString TEdit::DefaultText() const { return FDefaultText ? FDefaultText->text() : QString(); }

void TEdit::SetDefaultText(const QString& Value) {
  // An empty text is ignored, so a placeholder once set can be replaced but not removed.
  if (Value.isEmpty()) return;
  if (!FDefaultText) {
    FDefaultText = new QLabel(this);
    FDefaultText->setObjectName(QStringLiteral("DefaultText"));
    FDefaultText->setTextFormat(Qt::PlainText);
    // Clicks pass through the label to the edit beneath it.
    FDefaultText->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette pal = FDefaultText->palette();
    pal.setColor(QPalette::WindowText, ToQColor(TPodsumowanieColors::Placeholder));
    FDefaultText->setPalette(pal);
    FDefaultText->setFont(font());
    FDefaultText->setContentsMargins(5, 0, 0, 0);
    FDefaultText->setGeometry(rect());
    FDefaultText->setVisible(GetText().isEmpty() && FDrawText.isEmpty());
  }
  FDefaultText->setText(Value);
}

void TEdit::TextChanged() {
  if (FDefaultText) {
    FDefaultText->setGeometry(rect());
    // FDrawText counts too, because an unfocused edit drawn in cells has an empty text() while it
    // does hold a value.
    FDefaultText->setVisible(GetText().isEmpty() && FDrawText.isEmpty());
  }
}

void TEdit::UpdateColors() {
  if (!FDataTransferItem) return;
  FColor = ChooseColor(FControlStates, FDataTransferItem.get());
  FFirstColorUpdate = false;
  update();
}

void TEdit::paintEvent(QPaintEvent* Event) {
  // Background first, then the line edit with its transparent base, and the cells on top while the
  // edit is not being typed in.
  PaintFieldBackground(this, FColor, true);
  QLineEdit::paintEvent(Event);
  if (!hasFocus() && FMaxLength > 0) PaintDrawText();
}

void TEdit::PaintDrawText() {
  if (FDrawText.isEmpty()) return;
  QPainter p(this);
  p.setPen(ToQColor(0xFF00008B));
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(font().pixelSize() > 0 ? font().pixelSize() : kFontSize);
  p.setFont(f);
  const qsizetype n = FDrawText.size();
  // Ten cells in a width of 200 are 20 wide each; a text of 20 characters narrows them to 10 so
  // that it still fits. Aligned right, 4 characters in cells of 20 start at 200 - 80 = 120.
  const double cell = double(width()) / double(n > FMaxLength ? n : FMaxLength);
  const double offset = (alignment() & Qt::AlignLeft) || !(alignment() & (Qt::AlignRight | Qt::AlignHCenter))
                            ? 0.0
                            : double(width()) - double(n) * cell;
  for (qsizetype i = 0; i < n; ++i)
    p.drawText(QRectF(offset + double(i) * cell, 0, cell, height()), Qt::AlignCenter, QString(FDrawText[i]));
}

void TEdit::focusInEvent(QFocusEvent* Event) {
  QLineEdit::focusInEvent(Event);
  FControlStates.Include(csFocused);
  UpdateColors();
  // Moves the value from the drawn cells into the editable text. This comes before the baseline is
  // taken below, so the move itself does not count as a change.
  if (FMaxLength > 0) {
    const QString t = FDrawText;
    FDrawText.clear();
    SetText(t);
  }
  FLastValue = GetText();
  FLastValueAssigned = true;
  if (FDataTransferItem) FMessageCalloutPanelShowTimer->start(kFocusMs);
  ScrollPodsumowanieControlIntoView(this);
}

void TEdit::focusOutEvent(QFocusEvent* Event) {
  QLineEdit::focusOutEvent(Event);
  FControlStates.Exclude(csFocused);
  UpdateColors();
  if (FDataTransferItem) {
    // Posted before the text is moved into FDrawText below, as Post reads the line edit's text.
    Post(true, false);
    FMessageCalloutPanelShowTimer->start(1);
  }
  if (FMaxLength > 0) {
    // FDrawText is filled before the text is cleared: the clearing calls TextChanged, which would
    // otherwise show the placeholder over a value.
    FDrawText = GetText();
    setText(QString());
  }
}

void TEdit::enterEvent(QEnterEvent* Event) {
  QLineEdit::enterEvent(Event);
  FControlStates.Include(csMouseOver);
  UpdateColors();
  FMessageCalloutPanelShowTimer->stop();
  // A callout already present is kept rather than built again.
  if (!FMessageCalloutPanel) FMessageCalloutPanelShowTimer->start();
}

void TEdit::leaveEvent(QEvent* Event) {
  QLineEdit::leaveEvent(Event);
  FControlStates.Exclude(csMouseOver);
  UpdateColors();
  // When the timer fires, ShowCallouts finds the edit no longer hovered and frees the panels,
  // unless it has the focus. Moving the mouse onto a panel stops the timer first.
  FMessageCalloutPanelShowTimer->start();
}

void TEdit::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
    // Posts without leaving the edit; the key does not reach QLineEdit.
    Post(true, false);
    return;
  }
  // Escape does not undo the typing: losing the focus runs focusOutEvent, which posts the text.
  if (Event->key() == Qt::Key_Escape) {
    clearFocus();
    return;
  }
  QLineEdit::keyPressEvent(Event);
}

TPopupMenuControl* TEdit::BuildPopupMenu() {
  if (!FPopupMenuControl) FPopupMenuControl = new TPopupMenuControl(this);
  // The menu object is kept, but its entries are made again each time because their enabled state
  // depends on the selection and the text.
  FPopupMenuControl->Clear();
  const bool sel = hasSelectedText();
  FPopupMenuControl->SetMenu(QStringLiteral("Wytnij"), sel, false, [this](QAction*) { cut(); }, nullptr, {},
                             QKeySequence(QStringLiteral("Ctrl+X")));
  FPopupMenuControl->SetMenu(QStringLiteral("Kopiuj"), sel, false, [this](QAction*) { copy(); }, nullptr, {},
                             QKeySequence(QStringLiteral("Ctrl+C")));
  FPopupMenuControl->SetMenu(QStringLiteral("Wklej"), true, false, [this](QAction*) { paste(); }, nullptr, {},
                             QKeySequence(QStringLiteral("Ctrl+V")));
  FPopupMenuControl->SetMenu(QStringLiteral("Usuń"), sel, false, [this](QAction*) { del(); });
  FPopupMenuControl->SetMenu(QStringLiteral("Zaznacz wszystko"), !GetText().isEmpty(), false,
                             [this](QAction*) { selectAll(); }, nullptr, {}, QKeySequence(QStringLiteral("Ctrl+A")));
  return FPopupMenuControl;
}

void TEdit::contextMenuEvent(QContextMenuEvent* Event) { BuildPopupMenu()->popup(Event->globalPos()); }

void TEdit::ShowCallouts() {
  FMessageCalloutPanelShowTimer->stop();
  // start(ms) also changes a QTimer's interval, so the hover delay is restored after the short
  // starts used elsewhere.
  FMessageCalloutPanelShowTimer->setInterval(kHoverMs);
  delete FMessageCalloutPanel.data();
  const bool active = FControlStates.Contains(csMouseOver) || FControlStates.Contains(csFocused);
  QWidget* owner = CalloutOwner(FOwnerForm, this);
  if (active && FDataTransferItem && FDataTransferItem->ErrorCount() > 0) {
    FMessageCalloutPanel = new TMessageCalloutPanel(owner, this, FDataTransferItem, FMessageCalloutPanelShowTimer);
    FMessageCalloutPanel->raise();
    // The argument asks for the fade: a callout due to hovering fades in, one for the focused edit
    // appears almost at once and stays opaque.
    FMessageCalloutPanel->Show(!FControlStates.Contains(csFocused));
  }
  delete FTooltipCalloutPanel.data();
  const bool currency = FDataTransferItem && FDataTransferItem->DataType() == dtt_Currency;
  const bool list = UrzadSkarbowyTooltip || KrajTooltip || WojewodztwoTooltip || GminaTooltip || PowiatTooltip;
  // The tool callout is for edits with a calendar, a list or an amount; others end here with at
  // most the message callout.
  if (!(CalendarTooltip || list || currency)) return;
  if (!active || !FDataTransferItem) return;
  FTooltipCalloutPanel = new TTooltipCalloutPanel(owner, this, FDataTransferItem, FMessageCalloutPanelShowTimer);
  FTooltipCalloutPanel->raise();
  // The handlers are set before Show, which makes a button for each handler it finds.
  if (CalendarTooltip) FTooltipCalloutPanel->OnClickCalendarButtonVisible = [this] { CalendarButtonClick(); };
  if (list) FTooltipCalloutPanel->OnClickListButtonVisible = [this] { ListButtonClick(); };
  if (currency) FTooltipCalloutPanel->OnClickSumatorButtonVisible = [this] { SumatorButtonClick(); };
  FTooltipCalloutPanel->Show(!FControlStates.Contains(csFocused));
}

void TEdit::CalendarButtonClick() {
  if (!FDataTransferItem) return;
  // An empty item opens the calendar on today's date. A calendar closed without a choice leaves
  // the edit untouched.
  QDate date = FDataTransferItem->GetIsEmpty() ? TooltipServices().Today()
                                               : DayNumberToDate(FDataTransferItem->GetAsDate());
  if (!ShowCalendarTooltip(this, QString(), date)) return;
  SetText(DateToFormulText(date, FormulFormatSettings()));
  Post(true, false);
}

void TEdit::ListButtonClick() {
  TListType type = ltNull;
  // With several flags set the first one in this order decides.
  if (KrajTooltip)
    type = ltKraj;
  else if (WojewodztwoTooltip)
    type = ltWojewodztwo;
  else if (GminaTooltip)
    type = ltGmina;
  else if (PowiatTooltip)
    type = ltPowiat;
  else if (UrzadSkarbowyTooltip)
    type = ltUS;
  int index = -1;
  if (type == ltNull || !ShowListTooltip(this, QString(), GetText(), index, type)) return;
  const bool office = ListTooltipOfficeLineChosen();
  IDictionaryModule* d = TooltipServices().Dictionaries();
  if (!d || index < 0) return;
  // Answers nullptr for an index past the end of the dictionary; negative ones have already been
  // turned away.
  auto at = [index](const auto& v) { return std::size_t(index) < v.size() ? &v[std::size_t(index)] : nullptr; };
  // Fills a linked edit, if there is one, and writes its item without recalculating. The
  // Post(true, false) at the end then recalculates once for all of them: choosing a commune fills
  // country, voivodeship and county before its own name.
  auto put = [](TEdit* e, const QString& v) {
    if (!e) return;
    e->SetText(v);
    e->Post(false, false);
  };
  const QString polska = QStringLiteral("Polska");
  QString value;
  switch (type) {
    case ltUS: {
      auto* r = at(d->UrzedySkarbowe());
      if (!r) return;
      // For an office the line chosen in the list decides whether its name or its address becomes
      // the text.
      value = office ? r->Nazwa : r->Adres;
      break;
    }
    case ltKraj: {
      auto* r = at(d->Kraje());
      if (!r) return;
      value = r->NazwaKraju;
      break;
    }
    case ltWojewodztwo: {
      auto* r = at(d->Wojewodztwa());
      if (!r) return;
      put(Kraj, polska);
      value = r->NazwaWojewodztwa;
      break;
    }
    case ltPowiat: {
      auto* r = at(d->Powiaty());
      if (!r) return;
      put(Kraj, polska);
      put(Wojewodztwo, r->NazwaWojewodztwa);
      value = r->NazwaPowiatu;
      break;
    }
    case ltGmina: {
      auto* r = at(d->Gminy());
      if (!r) return;
      put(Kraj, polska);
      put(Wojewodztwo, r->NazwaWojewodztwa);
      put(Powiat, r->NazwaPowiatu);
      value = r->NazwaGminy;
      break;
    }
    default: return;
  }
  SetText(value);
  Post(true, false);
}

void TEdit::SumatorButtonClick() {
  if (!FDataTransferItem || FDataTransferItem->DataType() != dtt_Currency) return;
  QString format;
  if (auto* curr = dynamic_cast<IDataTransferCurr*>(FDataTransferItem.get())) format = curr->GetOutputFormat();
  QString rows = FDataTransferItem->GetSumatorObliczeniowki();
  try {
    // A cancelled dialog or invalid rows leave the item's breakdown as it was.
    if (!ShowSumatorTooltip(this, QString(), format, rows)) return;
  } catch (const ESumatorRowsError&) {
    return;
  }
  // The rows go straight to the item without Post; the refresh below then brings the new total,
  // with its marker, into the edit.
  FDataTransferItem->SetSumatorObliczeniowki(rows);
  if (IPodsumowanieHost* h = PodsumowanieHost())
    if (TRozliczenie* r = h->PodsumowanieRozliczenie()) r->ToCalculate();
  RefreshFormulControls();
  RefreshPodsumowanieControls();
  UpdateColors();
  if (FTrackBar) FTrackBar->UpdatePosition();
}

// --- TCheckBox ---------------------------------------------------------------------------------

TCheckBox::TCheckBox(QWidget* AOwner) : QCheckBox(AOwner) {
  setObjectName(QStringLiteral("FormulCheckbox"));
  FOwnerForm = MainOwnerForm();
  FMessageCalloutPanelShowTimer = new QTimer(this);
  FMessageCalloutPanelShowTimer->setInterval(TEdit::kHoverMs);
  FMessageCalloutPanelShowTimer->setSingleShot(true);
  connect(FMessageCalloutPanelShowTimer, &QTimer::timeout, this, &TCheckBox::ShowMessageCallout);
  connect(this, &QCheckBox::toggled, this, &TCheckBox::CheckedChanged);
  RegisterControl(this);
}

TCheckBox::~TCheckBox() {
  UnregisterControl(this);
  FMessageCalloutPanelShowTimer->stop();
  delete FMessageCalloutPanel.data();
}

void TCheckBox::SetDataTransferItem(const TIntf<IDataTransferItem>& Item) {
  FDataTransferItem = Item;
  LoadFromItem();
}

void TCheckBox::LoadFromItem() {
  // setChecked emits toggled at once, which leads to Post. Without this flag a load would write
  // the item back and recalculate, and the refresh after that would load again. The flag is also
  // cleared when the load throws.
  FPostLock = true;
  try {
    if (FDataTransferItem) {
      // While the controls are locked the box stays disabled.
      if (gLocked) {
        // During a lock the item's enabled state is only stored, for UnLockControl to apply.
        FEnabledInternal = FDataTransferItem->GetEnabled();
        setEnabled(false);
      } else {
        setEnabled(FDataTransferItem->GetEnabled());
      }
      setChecked(FDataTransferItem->GetAsBool());
    } else {
      setChecked(false);
    }
  } catch (...) {
    FPostLock = false;
    throw;
  }
  FPostLock = false;
  // The item's messages may differ after the load, so an open callout of the focused box is
  // rebuilt.
  if (hasFocus()) ShowMessageCallout();
  UpdateColors();
}

// Also a change made while loading reaches the handler (which then sees
// the loaded state); only the post is left out.
void TCheckBox::CheckedChanged() {
  update();
  Post(PostUpdate);
  if (OnChange) OnChange();
}

void TCheckBox::Post(bool UpdateControls) {
  if (!FDataTransferItem || FPostLock) return;
  TWaitScope wait;
  FDataTransferItem->SetAsBool(isChecked());
  // Passed as changed without a comparison, because toggled arrives only when the state really
  // changes.
  Recalculate(FOwnerForm, true, nullptr);
  if (UpdateControls) RefreshPodsumowanieControls();
}

void TCheckBox::SetFocus() {
  ExpandParentFrames(this);
  setFocus(Qt::OtherFocusReason);
}

void TCheckBox::LockControl() {
  FEnabledInternal = isEnabled();
  setEnabled(false);
}

void TCheckBox::UnLockControl() { setEnabled(FEnabledInternal); }

void TCheckBox::UpdateColors() {
  if (!FDataTransferItem) return;
  FColor = ChooseColor(FControlStates, FDataTransferItem.get());
  update();
}

void TCheckBox::paintEvent(QPaintEvent*) {
  // The box: a square in the field colour with a solid grey frame, the
  // check mark's two lines in navy when checked; the caption beside it.
  QPainter p(this);
  // The square is at most 18 pixels and centred in height: a box 30 high has it at top 6. With a
  // side of 18 the check mark runs from (3.6, 9) over (7.56, 13.5) to (14.4, 4.5) inside the
  // square.
  const int side = std::min(height(), 18);
  const QRect box(0, (height() - side) / 2, side, side);
  p.fillRect(box, ToQColor(FColor));
  p.setPen(ToQColor(TPodsumowanieColors::Frame));
  p.drawRect(box.adjusted(0, 0, -1, -1));
  if (isChecked()) {
    QPen pen(ToQColor(TPodsumowanieColors::CheckMark));
    pen.setWidth(2);
    p.setPen(pen);
    p.drawLine(QPointF(box.left() + side * 0.2, box.top() + side * 0.5),
               QPointF(box.left() + side * 0.42, box.top() + side * 0.75));
    p.drawLine(QPointF(box.left() + side * 0.42, box.top() + side * 0.75),
               QPointF(box.left() + side * 0.8, box.top() + side * 0.25));
  }
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  // The caption starts 6 pixels after the square; a box too narrow for it gets a width of zero,
  // not a negative one.
  p.drawText(QRect(side + 6, 0, std::max(0, width() - side - 6), height()), Qt::AlignVCenter | Qt::AlignLeft,
             text());
}

void TCheckBox::focusInEvent(QFocusEvent* Event) {
  QCheckBox::focusInEvent(Event);
  FControlStates.Include(csFocused);
  UpdateColors();
  FMessageCalloutPanelShowTimer->start(1);
  ScrollPodsumowanieControlIntoView(this);
}

void TCheckBox::focusOutEvent(QFocusEvent* Event) {
  QCheckBox::focusOutEvent(Event);
  FControlStates.Exclude(csFocused);
  UpdateColors();
  FMessageCalloutPanelShowTimer->start(1);
}

void TCheckBox::enterEvent(QEnterEvent* Event) {
  QCheckBox::enterEvent(Event);
  FControlStates.Include(csMouseOver);
  UpdateColors();
  if (!FMessageCalloutPanel) FMessageCalloutPanelShowTimer->start();
}

void TCheckBox::leaveEvent(QEvent* Event) {
  QCheckBox::leaveEvent(Event);
  FControlStates.Exclude(csMouseOver);
  UpdateColors();
  FMessageCalloutPanelShowTimer->start();
}

void TCheckBox::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Escape) {
    // The box was already posted when toggled, so Escape merely gives up the focus.
    clearFocus();
    return;
  }
  QCheckBox::keyPressEvent(Event);
}

void TCheckBox::ShowMessageCallout() {
  FMessageCalloutPanelShowTimer->stop();
  FMessageCalloutPanelShowTimer->setInterval(TEdit::kHoverMs);
  delete FMessageCalloutPanel.data();
  const bool active = FControlStates.Contains(csMouseOver) || FControlStates.Contains(csFocused);
  if (!active || !FDataTransferItem || FDataTransferItem->ErrorCount() == 0) return;
  // The panel is made only when the item has messages; the former one is gone by now in either
  // case.
  QWidget* owner = CalloutOwner(FOwnerForm, this);
  FMessageCalloutPanel = new TMessageCalloutPanel(owner, this, FDataTransferItem, FMessageCalloutPanelShowTimer);
  FMessageCalloutPanel->raise();
  FMessageCalloutPanel->Show(!FControlStates.Contains(csFocused));
}

// --- TTrackBar ---------------------------------------------------------------------------------

namespace {

// Whole units of `Unit` (raw), halves to the even neighbour.
Currency RoundHalfEven(Currency Value, std::int64_t Unit) {
  const std::int64_t raw = Value.Raw();
  // C++ division truncates towards zero, so a negative remainder is turned into a floor division
  // first. With a unit of 10, raw 25 gives 20 and 35 gives 40, both ties going to the even
  // multiple, and -7 gives -10. Unit must be positive.
  std::int64_t q = raw / Unit;
  std::int64_t r = raw % Unit;
  if (r < 0) {
    r += Unit;
    --q;
  }
  if (2 * r > Unit || (2 * r == Unit && (q % 2) != 0)) ++q;
  return Currency::FromRaw(q * Unit);
}

}  // namespace

TTrackBar::TTrackBar(QWidget* AOwner) : QSlider(Qt::Horizontal, AOwner) {
  setRange(0, 100);
  // Dragging leaves the focus where it is, so no edit is posted by a focus change in the middle of
  // a drag.
  setFocusPolicy(Qt::NoFocus);
  FTimer = new QTimer(this);
  // Not a single shot: it fires again and again until CommitTimer finds the mouse button released.
  FTimer->setInterval(1);
  connect(FTimer, &QTimer::timeout, this, &TTrackBar::CommitTimer);
  connect(this, &QSlider::valueChanged, this, &TTrackBar::PositionChanged);
  LeftButtonDown = [] { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; };
}

TTrackBar::~TTrackBar() { FTimer->stop(); }

void TTrackBar::Update(TEdit* EditSkala, TEdit* EditRyczalt) {
  // Both edits are needed; with either missing the former pair stays.
  if (!EditSkala || !EditRyczalt) return;
  FEditSkala = EditSkala;
  FEditRyczalt = EditRyczalt;
  UpdatePosition();
}

// Puts the slider where the two amounts shown in the edits place it, without changing them. It
// also ends a waiting commit.
void TTrackBar::UpdatePosition() {
  FTimer->stop();
  FKwotaSkala = Currency();
  FKwotaRyczalt = Currency();
  if (FEditSkala) TextToKwota(FEditSkala->GetText(), FKwotaSkala);
  if (FEditRyczalt) TextToKwota(FEditRyczalt->GetText(), FKwotaRyczalt);
  // setValue emits valueChanged, and PositionChanged would then rewrite the edits from a rounded
  // position.
  FLockChange = true;
  try {
    const bool enabled = !FKwotaSkala.IsZero() || !FKwotaRyczalt.IsZero();
    setEnabled(enabled);
    // The position is the second amount's percentage of the sum: 300 and 100 give 100 / 400 * 100
    // = 25. A zero second amount gives 0, a zero first one the right end. Negative amounts have no
    // sensible share and leave the middle, 50.
    int p = 50;
    if (enabled) {
      if (FKwotaRyczalt.IsZero())
        p = 0;
      else if (FKwotaRyczalt > Currency() && FKwotaSkala.IsZero())
        p = maximum();
      else if (FKwotaRyczalt > Currency() && FKwotaSkala > Currency())
        p = int(std::lround(100.0L / (FKwotaSkala + FKwotaRyczalt).ToExtended() * FKwotaRyczalt.ToExtended()));
    }
    setValue(std::clamp(p, 0, 100));
    FFirstTime = true;
  } catch (...) {
    FLockChange = false;
    throw;
  }
  FLockChange = false;
  auto noSumator = [](TEdit* e) {
    return !e || !e->DataTransferItem() || e->DataTransferItem()->GetSumatorObliczeniowki().isEmpty();
  };
  // An amount that comes from a breakdown cannot be split by hand, so rows on either edit disable
  // the slider.
  setEnabled(noSumator(FEditSkala) && noSumator(FEditRyczalt));
}

Currency TTrackBar::RyczaltShare(int Position, Currency Total) {
  // The plain share is Position percent of Total. For totals over 100 it is rounded to tens,
  // provided the rounded share stays below Total: 37 percent of 1234 is 456.58 and becomes 460,
  // but 99 percent of 109 stays 107.91, since 110 would exceed the total. Position 100 gives the
  // exact total.
  Currency r = ExtendedToCurrency(static_cast<long double>(Position) * Total.ToExtended() / 100.0L);
  const Currency hundred = Currency::FromUnits(100);
  if (Position != 100 && Total > hundred) {
    if (RoundHalfEven(r, Currency::kScale) < Total && RoundHalfEven(r, 10 * Currency::kScale) < Total)
      r = RoundHalfEven(r, 10 * Currency::kScale);
  }
  return r;
}

void TTrackBar::PositionChanged(int Position) {
  if (FLockChange || !FEditSkala || !FEditRyczalt) return;
  // The amounts are read once at the start of a drag. Later steps reuse them, as the edits by then
  // hold the rounded shares of the step before.
  if (FFirstTime) {
    FFirstTime = false;
    FKwotaSkala = Currency();
    FKwotaRyczalt = Currency();
    TextToKwota(FEditSkala->GetText(), FKwotaSkala);
    TextToKwota(FEditRyczalt->GetText(), FKwotaRyczalt);
  }
  const Currency total = FKwotaSkala + FKwotaRyczalt;
  const Currency r = RyczaltShare(Position, total);
  auto text = [](Currency v) { return v.IsZero() ? QString() : FormatKwota(v); };
  // The first amount is the remainder, so the two add up to the same total at each position: 1234
  // at 37 shows 774,00 and 460,00. A zero share is shown as an empty edit.
  FEditSkala->SetText(text(total - r));
  FEditRyczalt->SetText(text(r));
  FTimer->start();
}

void TTrackBar::CommitTimer() {
  // While the button is held the timer keeps running, so a drag changes only the texts and is
  // written to the items once, after release.
  if (LeftButtonDown && LeftButtonDown()) return;
  FTimer->stop();
  // Written without an update first: a refresh at this point would reload the second edit from its
  // item and lose its new share.
  if (FEditSkala) FEditSkala->Post(false, false);
  if (FEditRyczalt) FEditRyczalt->Post(true, false);
  FFirstTime = true;
}

// --- TMessageCalloutPanel ----------------------------------------------------------------------

TMessageCalloutPanel::TMessageCalloutPanel(QWidget* AOwner, QWidget* Target, const TIntf<IDataTransferItem>& Item,
                                           QTimer* Timer)
    : TCalloutRectangle(AOwner), FDataTransferItem(Item), FTarget(Target), FOwnerTimer(Timer) {
  setObjectName(QStringLiteral("MessageCalloutPanel"));
  gMessageCallouts.append(this);
  SetShadow(true);
  SetOpacity(0);
  SetCalloutPosition(TCalloutPosition::Bottom);
  resize(kWidth, 40);
  FMessagesPanel = new TMessagesPanel(this, false);
  FMessagesPanel->setObjectName(QStringLiteral("FormulVertscrollboxmessage"));
  // The mouse over the messages thus counts as being over the callout, whose enter and leave
  // events control the fading.
  FMessagesPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
  FCloseImage = new TImage(this);
  FCloseImage->setObjectName(QStringLiteral("CloseImage"));
  FCloseImage->setScaledContents(true);
  FCloseImage->SetBitmap(FormViewIcon(QStringLiteral("Delete")));
  FCloseImage->setCursor(Qt::PointingHandCursor);
  FCloseImage->installEventFilter(this);
  FFloatAnimation = std::make_unique<TAnimatedFloat>();
  // The colours follow each step because the outline depends on the opacity.
  FFloatAnimation->AnimatedFloatEvent = [this](TAnimatedFloat*, double, double, double v) {
    SetOpacity(float(v));
    UpdateColors();
  };
}

TMessageCalloutPanel::~TMessageCalloutPanel() {
  // The animation's callback captures this panel, so it is stopped before the panel goes.
  FFloatAnimation->Stop();
  gMessageCallouts.removeAll(this);
}

void TMessageCalloutPanel::Show(bool Animation) {
  FAnimation = Animation;
  // Show can run again on the same panel, so the old messages go before the item's present ones
  // are added.
  FMessagesPanel->Clear(true);
  if (FDataTransferItem) {
    const int n = FDataTransferItem->ErrorCount();
    for (int i = 0; i < n; ++i) {
      TIntf<IDataTransferError> e = FDataTransferItem->GetError(i);
      if (!e) continue;
      auto m = std::make_unique<TFormulMessage>();
      m->MessageType = MessageTypeOf(e->GetWeight());
      m->Text = e->GetText();
      FMessagesPanel->AddMessage(std::move(m));
    }
  }
  FMessagesPanel->resize(kWidth - 2, std::max(1, FMessagesPanel->height()));
  FMessagesPanel->UpdatePanel();
  // Hooked so that a later update of the messages panel places the callout anew with its new
  // height.
  FMessagesPanel->OnUpdatePanel = [this] { UpdatePosition(); };
  UpdatePosition();
  UpdateColors();
  show();
  StartFade(*FFloatAnimation, this, Animation);
}

void TMessageCalloutPanel::UpdateColors() {
  TMessageTypeRec rec;
  if (!GetMessageTypeRec(FMessagesPanel->HighestMessageType(), rec)) return;
  SetFill(QBrush(ToQColor(rec.BackGroundColor)));
  // The outline is a lighter grey until the panel is fully opaque.
  SetStroke(Opacity() < 1 ? 0xFFA9A9A9 : 0xFF808080);
}

void TMessageCalloutPanel::UpdatePosition() {
  if (!FTarget) return;
  const int arrow = int(std::lround(CalloutLength()));
  FPaddingTop = 1;
  SetCalloutPosition(TCalloutPosition::Bottom);
  SetCalloutOffset(0);
  const int labels = FMessagesPanel->LabelsHeight();
  // Above the target by default, the arrow pointing down. With an arrow of 10 and labels of 30 the
  // height is 1 + 10 + 1 + 30 = 42, so a target at y 100 gets the callout at 58.
  int h = FPaddingTop + arrow + 1 + labels;
  const QPoint t = TargetPos(FTarget, parentWidget());
  int x = t.x() - (width() - FTarget->width()) / 2;
  int y = t.y() - h;
  if (x < 0) {
    x = 0;
    // Pushed to the left edge, the callout is no longer centred, so the arrow is moved to the
    // target's middle: for a target at x 10 and 80 wide, to 50.
    SetCalloutOffset(float(t.x() + FTarget->width() / 2));
  }
  int bottomPad = arrow + 1;
  // Without room above, the callout goes under the target with its arrow on top, and the top
  // padding grows to keep the messages clear of the arrow.
  if (y < 0) {
    y = t.y() + FTarget->height();
    SetCalloutPosition(TCalloutPosition::Top);
    FPaddingTop = arrow + 1;
    bottomPad = 1;
    h = FPaddingTop + bottomPad + labels;
  }
  setGeometry(x, y, kWidth, h);
  FMessagesPanel->setGeometry(1, FPaddingTop, kWidth - 2, std::max(1, labels));
  FCloseImage->setGeometry(kWidth - 17, FPaddingTop, 16, 16);
  FCloseImage->raise();
}

void TMessageCalloutPanel::CloseImageClick() {
  // The panel is only hidden. Stopping the timer keeps ShowCallouts from bringing it back at once;
  // its next run frees the panel.
  if (FOwnerTimer) FOwnerTimer->stop();
  hide();
}

void TMessageCalloutPanel::enterEvent(QEnterEvent* Event) {
  TCalloutRectangle::enterEvent(Event);
  FFloatAnimation->Stop();
  // Entering the panel means leaving the control, which started the timer; stopping it keeps the
  // callout open while the mouse is on it.
  if (FOwnerTimer) FOwnerTimer->stop();
  if (FAnimation) SetOpacity(1);
  UpdateColors();
}

void TMessageCalloutPanel::leaveEvent(QEvent* Event) {
  TCalloutRectangle::leaveEvent(Event);
  // A callout shown for the focus does not depend on the mouse. A hover one starts the control's
  // timer, which will free it unless the control is hovered or focused again.
  if (!FAnimation) return;
  if (FOwnerTimer) FOwnerTimer->start();
  SetOpacity(0.7f);
  UpdateColors();
}

bool TMessageCalloutPanel::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FCloseImage && Event->type() == QEvent::MouseButtonRelease) {
    CloseImageClick();
    return true;
  }
  return TCalloutRectangle::eventFilter(Watched, Event);
}

// --- TTooltipCalloutPanel ----------------------------------------------------------------------

TTooltipCalloutPanel::TTooltipCalloutPanel(QWidget* AOwner, QWidget* Target, const TIntf<IDataTransferItem>& Item,
                                           QTimer* Timer)
    : TCalloutRectangle(AOwner), FDataTransferItem(Item), FTarget(Target), FOwnerTimer(Timer) {
  setObjectName(QStringLiteral("TooltipCalloutPanel"));
  gTooltipCallouts.append(this);
  SetShadow(true);
  SetOpacity(0);
  SetCalloutPosition(TCalloutPosition::Right);
  SetCalloutLength(kArrowLength);
  SetStroke(0xFF808080);
  SetFill(SetDefaultGradient());
  resize(kArrowLength, kHeight);
  // Puts off a click's action until the button's own signal has finished; see ButtonClick.
  FEventTimer = new QTimer(this);
  FEventTimer->setInterval(1);
  FEventTimer->setSingleShot(true);
  connect(FEventTimer, &QTimer::timeout, this, &TTooltipCalloutPanel::EventTimerFire);
  FFloatAnimation = std::make_unique<TAnimatedFloat>();
  FFloatAnimation->AnimatedFloatEvent = [this](TAnimatedFloat*, double, double, double v) { SetOpacity(float(v)); };
}

TTooltipCalloutPanel::~TTooltipCalloutPanel() {
  FFloatAnimation->Stop();
  gTooltipCallouts.removeAll(this);
}

QWidget* TTooltipCalloutPanel::MakeButton(const QString& Icon, const QString& Name) {
  auto* b = new QToolButton(this);
  b->setObjectName(Name);
  b->setAutoRaise(true);
  // A click must not take the focus from the edit, which would post it and renew its callouts.
  b->setFocusPolicy(Qt::NoFocus);
  b->setCursor(Qt::ArrowCursor);
  b->setIcon(QIcon(QPixmap::fromImage(FormViewIcon(Icon))));
  b->setIconSize(QSize(kButtonWidth - 4, kHeight - 4));
  b->installEventFilter(this);
  connect(b, &QToolButton::clicked, this, [this, b] { ButtonClick(b); });
  // A child made while its parent is already visible stays hidden until it is shown.
  b->show();
  return b;
}

void TTooltipCalloutPanel::Show(bool Animation) {
  FAnimation = Animation;
  // A button is made once per handler that is set, so showing the panel again adds none.
  if (OnClickCalendarButtonVisible && !FCalendarButton) FCalendarButton = MakeButton(QStringLiteral("Calendar"), QStringLiteral("CalendarButton"));
  if (OnClickListButtonVisible && !FListButton) FListButton = MakeButton(QStringLiteral("ListDown"), QStringLiteral("ListButton"));
  if (OnClickSumatorButtonVisible && !FSumatorButton) FSumatorButton = MakeButton(QStringLiteral("Sum"), QStringLiteral("SumatorButton"));
  UpdatePosition();
  show();
  StartFade(*FFloatAnimation, this, Animation);
}

void TTooltipCalloutPanel::UpdatePosition() {
  if (!FTarget) return;
  QList<QWidget*> buttons;
  for (QWidget* b : {FCalendarButton, FListButton, FSumatorButton})
    if (b) buttons << b;
  const int w = kArrowLength + kButtonWidth * int(buttons.size());
  const QPoint t = TargetPos(FTarget, parentWidget());
  const int x0 = t.x() - 5;
  // The panel lies left of the target, and its right end reaches x0 + kArrowLength, so the arrow
  // points into the edit. If that would start left of the window, the panel moves to the target's
  // right side, and the padding shifts the buttons past the arrow, now on the left.
  int x = x0 - w + kArrowLength;
  FPaddingLeft = 0;
  SetCalloutPosition(TCalloutPosition::Right);
  if (x < 0) {
    x = x0 + FTarget->width() + kArrowLength;
    SetCalloutPosition(TCalloutPosition::Left);
    FPaddingLeft = kArrowLength;
  }
  const int y = t.y() - (kHeight - FTarget->height()) / 2;
  setGeometry(x, y, w, kHeight);
  int bx = FPaddingLeft + 1;
  for (QWidget* b : buttons) {
    b->setGeometry(bx, 1, kButtonWidth - 2, kHeight - 2);
    bx += kButtonWidth;
  }
}

void TTooltipCalloutPanel::ButtonClick(QWidget* Button) {
  // The handler may open a dialog or post the edit, which can free this panel and the button with
  // it, so it does not run inside the button's clicked signal.
  FClickedObject = Button;
  FEventTimer->start();
}

void TTooltipCalloutPanel::EventTimerFire() {
  FEventTimer->stop();
  QWidget* b = FClickedObject;
  FClickedObject = nullptr;
  // The handler is copied to a local variable, as the panel and its members may be gone before it
  // returns. Nothing of the panel is used after the call.
  std::function<void()> handler;
  if (b && b == FCalendarButton)
    handler = OnClickCalendarButtonVisible;
  else if (b && b == FListButton)
    handler = OnClickListButtonVisible;
  else if (b && b == FSumatorButton)
    handler = OnClickSumatorButtonVisible;
  if (!handler) return;
  try {
    handler();
  } catch (...) {
    // A tool's failure leaves the edit as it was.
  }
}

void TTooltipCalloutPanel::enterEvent(QEnterEvent* Event) {
  TCalloutRectangle::enterEvent(Event);
  FFloatAnimation->Stop();
  if (FOwnerTimer) FOwnerTimer->stop();
  if (FAnimation) SetOpacity(1);
}

void TTooltipCalloutPanel::leaveEvent(QEvent* Event) {
  TCalloutRectangle::leaveEvent(Event);
  if (!FAnimation) return;
  if (FOwnerTimer) FOwnerTimer->start();
  SetOpacity(0.7f);
}

bool TTooltipCalloutPanel::eventFilter(QObject* Watched, QEvent* Event) {
  // The buttons cover most of the panel, so entering one counts as entering the panel. Leaving one
  // starts the timer only when the mouse is not still over the panel.
  if (Watched == FCalendarButton || Watched == FListButton || Watched == FSumatorButton) {
    if (Event->type() == QEvent::Enter) {
      FFloatAnimation->Stop();
      if (FOwnerTimer) FOwnerTimer->stop();
      if (FAnimation) SetOpacity(1);
    } else if (Event->type() == QEvent::Leave && FAnimation && !IsMouseOver()) {
      if (FOwnerTimer) FOwnerTimer->start();
      SetOpacity(0.7f);
    }
  }
  return TCalloutRectangle::eventFilter(Watched, Event);
}

// --- registries --------------------------------------------------------------------------------

const QList<IPodsumowanieControl*>& PodsumowanieControlList() { return gControls; }
const QList<TMessageCalloutPanel*>& MessageCalloutList() { return gMessageCallouts; }
const QList<TTooltipCalloutPanel*>& TooltipCalloutList() { return gTooltipCallouts; }
bool PodsumowanieControlsLocked() { return gLocked; }

void LockPodsumowanieControls() {
  // A second lock is ignored, as LockControl would then store the locked state as the one to
  // restore. The flag is set before the walk, so a load during it already respects the lock.
  if (gLocked) return;
  gLocked = true;
  for (IPodsumowanieControl* c : QList<IPodsumowanieControl*>(gControls)) c->LockControl();
}

void UnlockPodsumowanieControls() {
  if (!gLocked) return;
  // Cleared before the walk, so that a load from here on applies the item's own state.
  gLocked = false;
  for (IPodsumowanieControl* c : QList<IPodsumowanieControl*>(gControls)) c->UnLockControl();
}

void ResetPodsumowanieControls() {
  for (IPodsumowanieControl* c : QList<IPodsumowanieControl*>(gControls)) {
    // Clearing the focus can post an edit and refresh the page, and handlers run on the way may
    // free controls. The walk therefore uses a copy and asks the live list before each use.
    if (!gControls.contains(c)) continue;
    if (c->Widget()->hasFocus()) c->Widget()->clearFocus();
    if (gControls.contains(c)) c->RebuildCallouts();
  }
}

void RefreshPodsumowanieControls() {
  for (IPodsumowanieControl* c : QList<IPodsumowanieControl*>(gControls))
    if (gControls.contains(c)) c->LoadFromItem();
}

void UpdatePodsumowanieCalloutPositions() {
  for (qsizetype i = gMessageCallouts.size() - 1; i >= 0; --i) gMessageCallouts[i]->UpdatePosition();
  for (qsizetype i = gTooltipCallouts.size() - 1; i >= 0; --i) gTooltipCallouts[i]->UpdatePosition();
}

namespace {

bool AnalyticMatches(IPodsumowanieControl* Control, const QString& Analytic, IDataTransferItem* Item) {
  const TKogoDane_transfer k = Item->KogoDane();
  // The item must belong to the same person as the control, taxpayer or spouse; after that a
  // partial match of the analytic is enough.
  if (Control->Kogo() == kogo_podatnika ? k != kdtPod : k != kdtMal) return false;
  return Item->GetAnalytic().contains(Analytic);
}

bool IsIdentifierOrOffice(IPodsumowanieControl* Control, IDataTransferItem* Item) {
  return AnalyticMatches(Control, QStringLiteral(".DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst"), Item) ||
         AnalyticMatches(Control, QStringLiteral("UrzadSkarbowy.Tekst"), Item);
}

// Tells whether a control's own item reports the same problem as Item: equal message counts and at
// least one pair of equal weight and text. For the identifier and the tax office the weight alone
// is enough. Items without messages do not match.
bool MessagesMatch(IPodsumowanieControl* Control, IDataTransferItem* Own, IDataTransferItem* Item) {
  const int n = Item->ErrorCount();
  if (!Own || Own->ErrorCount() != n) return false;
  const bool weightOnly = IsIdentifierOrOffice(Control, Item);
  for (int i = 0; i < n; ++i) {
    TIntf<IDataTransferError> e = Item->GetError(i);
    if (!e) continue;
    for (int j = 0; j < n; ++j) {
      TIntf<IDataTransferError> o = Own->GetError(j);
      if (o && o->GetWeight() == e->GetWeight() && (weightOnly || o->GetText() == e->GetText())) return true;
    }
  }
  return false;
}

}  // namespace

bool FocusPodsumowanieControl(IDataTransferItem* Item) {
  if (!Item) return false;
  bool found = false;
  // Pass n compares the n-th entry of the controls' AnalyticInternal lists, so first entries take
  // precedence over second ones. A control bound to Item itself qualifies in any pass.
  for (int pass = 0;; ++pass) {
    bool anyNth = false;
    bool nthMatched = false;
    for (IPodsumowanieControl* c : QList<IPodsumowanieControl*>(gControls)) {
      TIntf<IDataTransferItem> own = c->DataTransferItem();
      bool qualifies = own.get() == Item;
      if (!qualifies) {
        const QStringList extra = c->AnalyticInternal();
        if (pass < extra.size()) {
          anyNth = true;
          if (AnalyticMatches(c, extra[pass], Item)) {
            nthMatched = true;
            qualifies = MessagesMatch(c, own.get(), Item);
          }
        }
      }
      if (qualifies) {
        c->SetFocus();
        found = true;
        break;
      }
    }
    // The passes end once an entry has matched the item, even if its messages did not, or when no
    // control looked at had an n-th entry.
    if (nthMatched || !anyNth) break;
  }
  return found;
}
