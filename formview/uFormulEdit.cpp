/*
 * A line edit that shows and edits the value of one form box, holding it in one of two places. An
 * unfocused box with a maximum length keeps its formatted value in FDrawText, painted one
 * character per cell, while the line edit's own text is empty; a focused box, one without such a
 * length or one set to a long value uses the line edit's text. The focus events move the value
 * between the two, and SetText, GetText and paintEvent depend on the same split. SetControlScale
 * sets the geometry, after which FitText chooses font size and sideways squeeze.
 */
#include "formview/uFormulEdit.h"

#include "document/UFormul.h"
#include "formview/uAutoCompletePanel.h"
#include "formview/uFormView.h"
#include "formview/uControlColor.h"
#include "formview/uFormulControl.h"
#include "formview/uWidokStronFormularzy.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace {

// The marker is put before the value while a summed box has the focus. It is display text, so
// GetText strips it again.
const QString kSumMarker = QStringLiteral("Suma=");
constexpr QRgb kCellColour = 0xFF00008B;

QString WithoutSumMarker(QString s) { return s.remove(kSumMarker); }

IDataTransferItem* ItemOf(TFormulControl* c) { return c ? c->DataTransferItem().get() : nullptr; }

}  // namespace

TFormulEdit::TFormulEdit(TFormulControl* formulControl, QWidget* page) : QLineEdit(page), FFormulControl(formulControl) {
  setFrame(false);
  // Focus comes from a click without movement or from the program, never
  // from a press or the framework's tab order.
  setFocusPolicy(Qt::NoFocus);
  QPalette pal = palette();
  // The base is transparent so that the background painted by PaintColorBackground stays visible
  // behind the text.
  pal.setColor(QPalette::Base, Qt::transparent);
  pal.setColor(QPalette::Text, QColor::fromRgba(kCellColour));
  setPalette(pal);
  QFont f(QStringLiteral("Tahoma"));
  f.setStyleHint(QFont::SansSerif);
  setFont(f);
  setTextMargins(0, 0, 0, 0);
  setContentsMargins(0, 0, 0, 0);
}

// Giving up the focus runs focusOutEvent, so the value is posted on the way out.
void TFormulEdit::ResetFocus() {
  if (hasFocus()) clearFocus();
}

void TFormulEdit::SetTextAlign(Qt::Alignment align) { setAlignment(align | Qt::AlignVCenter); }

void TFormulEdit::SetCaretPosition(int position) {
  deselect();
  setCursorPosition(position);
}

void TFormulEdit::SetCaretOnStart(bool all) {
  setCursorPosition(0);
  if (all) selectAll();
}

void TFormulEdit::SetCaredOnEnd(bool all) {
  setCursorPosition(text().size());
  if (all) selectAll();
}

// With add set, the form's formatting for this analytic is put on, otherwise it is taken off.
// Without an item or a form the value passes through unchanged.
QString TFormulEdit::FormatText(const QString& value, bool add) const {
  IDataTransferItem* item = ItemOf(FFormulControl);
  TPITFormul* f = FFormulControl ? FFormulControl->PITFormul() : nullptr;
  if (!item || !f) return value;
  return f->FormatText(item->GetAnalytic(), value, FFormulControl->SubField(), add ? faAdd : faRemove);
}

// The measure is the share of the maximum length in use: 12 characters in a box for 10 give 1.2,
// which is compared with FCIFMaxLengthLimit. Integers and dates do not count as long, so they stay
// in cells.
bool TFormulEdit::IsLongText(const QString& value) const {
  const int maxLength = FFormulControl ? FFormulControl->CIFMaxLength() : 0;
  if (maxLength <= 0) return false;
  if (IDataTransferItem* item = ItemOf(FFormulControl))
    if (item->DataType() == dtt_Integer || item->DataType() == dtt_DateTime) return false;
  return static_cast<float>(value.size()) / static_cast<float>(maxLength) >= FCIFMaxLengthLimit;
}

bool TFormulEdit::SumMarkerWanted() const {
  IDataTransferItem* item = ItemOf(FFormulControl);
  if (!item) return false;
  if (TIntf<IDataTransferSumator> s = item->GetDataTransferSumator())
    if (s->Count() > 0) return true;
  return !item->GetSumatorObliczeniowki().isEmpty();
}

// A focused box gets the bare value to edit, an unfocused one the formatted value. FDrawText is
// cleared whenever the line edit holds the text, or GetText would return the old value.
void TFormulEdit::SetText(const QString& value) {
  const int maxLength = FFormulControl ? FFormulControl->CIFMaxLength() : 0;
  if (hasFocus() || maxLength <= 0 || IsLongText(value)) {
    FDrawText.clear();
    if (hasFocus()) {
      setText(SumMarkerWanted() ? kSumMarker + value : value);
    } else {
      // A refresh that brings the text it shows already leaves the box as it
      // is (a refresh of every box after an edit mostly does).
      const QString shown = FormatText(value, true);
      if (shown == text() && FFitted == FitKey()) return;
      setText(shown);
    }
    FitText();
    return;
  }
  FDrawText = FormatText(value, true);
  // The empty text is what tells paintEvent to draw the cells from FDrawText.
  setText(QString());
  update();
}

QString TFormulEdit::GetText() {
  const int maxLength = FFormulControl ? FFormulControl->CIFMaxLength() : 0;
  if (hasFocus() || maxLength <= 0) return WithoutSumMarker(text());
  if (FDrawText.isEmpty()) return WithoutSumMarker(text());
  if (IsLongText(FDrawText)) return WithoutSumMarker(FDrawText);
  return FormatText(FDrawText, false);
}

// The size is in pixels and is converted to points: 16 at 96 dpi becomes 12. The floor of 0.1 is
// there because Qt rejects a point size of zero or less.
void TFormulEdit::ApplyFontSize(float size) {
  FFontSize = size;
  QFont f = font();
  const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
  f.setPointSizeF(std::max(0.1, size * 72.0 / dpi));
  setFont(f);
}

// Everything is computed anew from the unscaled box, so rounding does not add up over repeated
// zooming. The font restarts at 80 percent of the height, 24 for a box 30 high, which undoes
// earlier shrinking. The resize must come before FitText, which reads the height.
void TFormulEdit::SetControlScale(float scale) {
  if (!FFormulControl) return;
  FControlScale = scale;
  move(static_cast<int>(std::lround(FFormulControl->CIFPosX() * scale)),
       static_cast<int>(std::lround(FFormulControl->CIFPosY() * scale)));
  FOrgWidth = FFormulControl->CIFWidth() * scale;
  FLogicalWidth = FOrgWidth / FHorzScale;
  setTextMargins(0, 0, static_cast<int>(std::lround(FFormulControl->CIFMarginRight() * scale)), 0);
  const float h = FFormulControl->CIFHeight() * scale;
  resize(static_cast<int>(std::lround(FOrgWidth)), std::max(1, static_cast<int>(std::lround(h))));
  ApplyFontSize(h * 0.8f);
  FitText();
  FFormulControl->UpdateAutoCompletePosition();
}

void TFormulEdit::FitText() {
  // A font too high for the box gets smaller in steps of 0.1, never below
  // the smallest size; what is still too wide is squeezed sideways.
  const float limit = height() - 2.0f;
  for (int guard = 0; guard < 2000; ++guard) {
    const QFontMetricsF fm(font());
    if (fm.height() <= limit || FFontSize - 0.1f < kFormulEditMinFontSize) break;
    ApplyFontSize(FFontSize - 0.1f);
  }
  if (FFontSize < kFormulEditMinFontSize) ApplyFontSize(kFormulEditMinFontSize);
  if (FFormulControl && FFormulControl->SubField() && FHorzScale == 1) FOrgWidth = width();
  const QFontMetricsF fm(font());
  // What is measured is the text that will be painted: the substitute text counts when the line
  // edit is empty and without the focus.
  const QString shown = text().isEmpty() && !hasFocus() && !FUnfocusText.isEmpty() ? FUnfocusText : text();
  const double w = fm.horizontalAdvance(shown + QLatin1Char(' '));
  const QMargins m = textMargins();
  const double l = FOrgWidth - m.left() - m.right();
  // With 100 available and a text 120 wide the scale is 100 / 125 = 0.8, so the text paints 96
  // wide and keeps a little slack. The logical width below is then 125 for a box 100 wide.
  FHorzScale = (w > l && l > 0) ? static_cast<float>(l / (w + 5)) : 1.0f;
  FLogicalWidth = FHorzScale != 0 ? FOrgWidth / FHorzScale : FOrgWidth;
  // The key is taken last, after the font changes above, so SetText compares against the final
  // state.
  FFitted = FitKey();
  update();
}

// The key holds what the fit depends on. A new input to FitText belongs here as well, otherwise
// SetText may return early and keep an outdated fit.
TFormulEdit::TFitKey TFormulEdit::FitKey() const {
  const QMargins m = textMargins();
  return TFitKey{text(), FUnfocusText, font(), FFontSize, FOrgWidth, size(), m.left() + m.right()};
}

void TFormulEdit::PaintCells(QPainter& p) {
  const int maxLength = FFormulControl->CIFMaxLength();
  const int len = FDrawText.size();
  double cell = 1;
  // A box 110 wide for 11 characters has cells of 10. A longer value narrows the cells instead of
  // running over the edge.
  if (width() != 0 && len != 0) cell = static_cast<double>(width()) / std::max(len, maxLength);
  double offset = 0;
  // Any alignment without the left flag puts the value at the right end: 4 characters in cells of
  // 10 start at 70 in a box 110 wide.
  if (!(alignment() & Qt::AlignLeft)) offset = width() - len * cell;
  p.setPen(QColor::fromRgba(kCellColour));
  QFont f = font();
  f.setFamily(QStringLiteral("Tahoma"));
  p.setFont(f);
  for (int i = 0; i < len; ++i)
    p.drawText(QRectF(i * cell + offset, 0, cell, height()), Qt::AlignCenter | Qt::TextSingleLine, FDrawText.mid(i, 1));
}

void TFormulEdit::paintEvent(QPaintEvent* event) {
  PaintColorBackground();
  const bool focused = hasFocus();
  if (!focused && !FUnfocusText.isEmpty()) {
    QPainter p(this);
    p.setPen(QColor::fromRgba(kCellColour));
    p.setFont(font());
    p.save();
    p.scale(FHorzScale, 1);
    p.drawText(QRectF(0, 0, FLogicalWidth, height()), alignment() | Qt::AlignVCenter, FUnfocusText);
    p.restore();
    return;
  }
  const int maxLength = FFormulControl ? FFormulControl->CIFMaxLength() : 0;
  if (!focused && maxLength > 0 && text().isEmpty() && !FDrawText.isEmpty()) {
    QLineEdit::paintEvent(event);
    QPainter p(this);
    PaintCells(p);
    return;
  }
  if (!focused && FHorzScale != 1) {
    // The text squeezed sideways so that the whole of it fits the box.
    QPainter p(this);
    p.setPen(palette().color(QPalette::Text));
    p.setFont(font());
    p.scale(FHorzScale, 1);
    const QMargins m = textMargins();
    // The painter multiplies by the scale, so margins are divided by it first: at 0.8 a margin of
    // 8 is given as 10 and comes out as 8 again.
    p.drawText(QRectF(m.left() / FHorzScale, 0, FLogicalWidth - (m.left() + m.right()) / FHorzScale, height()),
               alignment() | Qt::AlignVCenter | Qt::TextSingleLine, text());
    return;
  }
  QLineEdit::paintEvent(event);
}

void TFormulEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::StyleChange) KeepTransparentPanel();
}

// An inherited style sheet makes Qt replace the widget's style with its own wrapper, which may not
// honour the transparent palette. Setting the sheet raises another StyleChange, and the test for
// an empty sheet stops that from repeating.
void TFormulEdit::KeepTransparentPanel() {
  if (styleSheet().isEmpty() && style()->inherits("QStyleSheetStyle"))
    setStyleSheet(QStringLiteral("background: transparent; border: none;"));
}

void TFormulEdit::PaintColorBackground() {
  TControlColor* color = FFormulControl ? FFormulControl->ControlColor() : nullptr;
  if (!color) return;
  PaintControlBackground(this, color->Paint());
}

void TFormulEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (FFormulControl) FFormulControl->SetMouseLeftClick(false);
  if (!hasFocus()) {
    // Global coordinates are kept because the box itself moves under the pointer while the page
    // scrolls.
    FMouseDownPoint = event->globalPosition().toPoint();
    // A press on an unfocused box starts the page's drag-scrolling.
    if (FFormulControl && FFormulControl->StronaFormularza())
      if (TWidokStronFormularzy* view = FFormulControl->StronaFormularza()->WidokStronFormularzy())
        view->StartDragScroll();
  }
}

void TFormulEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  // The selection requested by a double click is made at the release, after the base class has
  // finished its own mouse handling.
  if (FSelectAll) {
    FSelectAll = false;
    selectAll();
  }
  if (FFormulControl && FFormulControl->StronaFormularza())
    if (TWidokStronFormularzy* view = FFormulControl->StronaFormularza()->WidokStronFormularzy())
      view->MoveScrollBarTimer().stop();
  if (hasFocus()) return;
  const QPoint d = event->globalPosition().toPoint() - FMouseDownPoint;
  // Movement of up to 4 pixels on each axis is still a click, more is a drag and leaves the box
  // unfocused. The click flag is set before setFocus because focusInEvent runs inside that call,
  // and StartJumpSubFieldTimer tests the flag.
  if (std::abs(d.x()) < 5 && std::abs(d.y()) < 5) {
    if (FFormulControl) FFormulControl->SetMouseLeftClick(true);
    setFocus(Qt::MouseFocusReason);
  }
}

void TFormulEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  QLineEdit::mouseDoubleClickEvent(event);
  if (IDataTransferItem* item = ItemOf(FFormulControl)) {
    const TDataTransferType t = item->DataType();
    if (t == dtt_Integer || t == dtt_Float || t == dtt_Currency) FSelectAll = true;
  }
}

bool TFormulEdit::event(QEvent* event) {
  // The window's undo and redo run, and the box's own menu keys come before
  // any window shortcut.
  if (SettleFormBoxShortcut(event, this, FFormulControl)) return true;
  return QLineEdit::event(event);
}

void TFormulEdit::keyPressEvent(QKeyEvent* event) {
  if (IsSettlementUndoKey(event) && FormViewServices().SettlementUndoKeys(this)) {
    event->ignore();  // on to the window's keys
    return;
  }
  // The shortcuts the box's context menu shows (the box may be rebuilt
  // while a window they open is shown: nothing of it is touched after).
  if (RunFormBoxShortcut(FFormulControl, event)) return;
  const bool offered = FFormulControl && FFormulControl->AutoCompletePanel();
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The offered value is accepted before the value is posted, so the post carries the
      // completed text.
      if (offered) FFormulControl->AcceptAutoComplete(true);
      QLineEdit::keyPressEvent(event);
      if (FFormulControl) FFormulControl->PostValue();
      break;
    case Qt::Key_Escape:
      // With a messages callout open the list closes with it; otherwise the
      // box gives up the focus, which closes the list too.
      if (FFormulControl && FFormulControl->MessagesCallout()) {
        FFormulControl->HideAutoCompletePanel();
        FFormulControl->FreeMessagesCallout();
      } else {
        ResetFocus();
      }
      break;
    case Qt::Key_Up:
      if (offered) FFormulControl->AutoCompletePrior();
      else QLineEdit::keyPressEvent(event);
      break;
    case Qt::Key_Down:
      if (offered) FFormulControl->AutoCompleteNext();
      else QLineEdit::keyPressEvent(event);
      break;
    default: {
      const QString before = text();
      QLineEdit::keyPressEvent(event);
      // A changed text of a box with a history offers its earlier values;
      // a typed character is completed inline by the selected one, its rest
      // selected so that further typing replaces it.
      if (FFormulControl && text() != before && !FFormulControl->CIFSymbol1().isEmpty()) {
        FFormulControl->UpdateAutoComplete();
        const QString typed = event->text();
        // Only a printable character triggers completion; otherwise Backspace would have its
        // deletion filled in again at once.
        if (!typed.isEmpty() && typed.at(0).isPrint() && FFormulControl->AutoCompletePanel()) {
          const QString suggestion = FFormulControl->GetAutoCompleteValue();
          const QString current = text();
          if (suggestion.size() > current.size() && suggestion.toUpper().contains(current.toUpper())) {
            // With "War" typed and "Warszawa" offered, the text becomes "Warszawa" with its last 5
            // characters selected.
            setText(current + suggestion.mid(current.size()));
            setSelection(static_cast<int>(current.size()), static_cast<int>(suggestion.size() - current.size()));
          }
        }
      }
      break;
    }
  }
  FitText();
}

bool TFormulEdit::focusNextPrevChild(bool next) {
  if (FFormulControl && GetActiveFormulControl() == FFormulControl) {
    FocusNextFormulControl(this, !next);
    // Tab counts as handled even when no next box was found, so the framework's own tab order does
    // not take over for the active box.
    return true;
  }
  return QLineEdit::focusNextPrevChild(next);
}

void TFormulEdit::contextMenuEvent(QContextMenuEvent* event) {
  TFormulControlTools& tools = FormulControlTools();
  QMenu* menu = FFormulControl && tools.PopupMenu ? tools.PopupMenu(FFormulControl) : nullptr;
  if (!menu) {
    QLineEdit::contextMenuEvent(event);
    return;
  }
  menu->popup(event->globalPos());
}

void TFormulEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Only a real change of the focus within the window moves the value
  // between its two representations.
  if (FocusReturnsToActiveBox(event, FFormulControl)) return;
  const int maxLength = FFormulControl ? FFormulControl->CIFMaxLength() : 0;
  // A long value already stands in the line edit and is left as it is. A value in cells is moved
  // over without its formatting, before ControlEnter runs and the text is selected.
  if (maxLength > 0 && !IsLongText(text())) {
    if (!FDrawText.isEmpty()) setText(FormatText(FDrawText, false));
    FDrawText.clear();
  }
  if (FFormulControl) FFormulControl->ControlEnter();
  selectAll();
}

void TFormulEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Switching windows or opening a popup such as the context menu is no end of editing, so the
  // value is neither converted nor posted.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  if (!FFormulControl) return;
  if (FFormulControl->DataTransferItem() && FFormulControl->CIFMaxLength() > 0 && !IsLongText(text())) {
    FDrawText = FormatText(text(), true);
    setText(QString());
  }
  // The value is posted after it has moved back to FDrawText, and before the control is told that
  // it was left.
  FFormulControl->PostValue();
  FFormulControl->ControlExit();
}

void TFormulEdit::enterEvent(QEnterEvent* event) {
  QLineEdit::enterEvent(event);
  if (FFormulControl) FFormulControl->ControlMouseEnter();
}

void TFormulEdit::leaveEvent(QEvent* event) {
  QLineEdit::leaveEvent(event);
  if (FFormulControl) FFormulControl->ControlMouseLeave();
}

void TFormulEdit::showEvent(QShowEvent* event) {
  QLineEdit::showEvent(event);
  KeepTransparentPanel();
  // The first showing stands for the style being applied.
  if (!FStyleApplied) {
    FStyleApplied = true;
    if (FFormulControl) FFormulControl->ControlApplyStyleLookup();
  }
}

void TFormulEdit::PasteFromClipboard() {
  if (isReadOnly()) return;
  IDataTransferItem* item = ItemOf(FFormulControl);
  if (!item || item->DataType() != dtt_Currency) {
    paste();
  } else {
    // An amount's "." before the last two digits is its decimal point, any
    // other "." a thousands separator.
    QString t = QApplication::clipboard()->text();
    // "1.234.56" becomes "1.234,56" here and "1234,56" after the next line, while "1.234" has no
    // point in that place and becomes "1234". The length test keeps the index from going below
    // zero.
    if (t.size() >= 3 && t[t.size() - 3] == QLatin1Char('.')) t[t.size() - 3] = QLatin1Char(',');
    t.remove(QLatin1Char('.'));
    insert(t);
  }
  FitText();
}
