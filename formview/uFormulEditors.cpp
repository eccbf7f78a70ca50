/*
 * Three editors for form boxes, a multi-line text, a tick box and a one-of-many choice, sit on Qt
 * widgets and report to a TFormulControl. SetText() brings a value in and GetText() gives it back;
 * the text is posted when the focus leaves, a tick or a choice as soon as it changes. A lock flag
 * keeps values set by the program from being posted as the user's. SetControlScale() must run for
 * a box to get its place and size on the page. Focus comes from code: a mouse press is remembered,
 * and the release decides between a click, which focuses, and a drag, which belongs to the page.
 */
#include "formview/uFormulEditors.h"

#include "formview/uControlColor.h"
#include "formview/uFormView.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulSettings.h"
#include "formview/uMessagesCallout.h"
#include "formview/uTooltipPopup.h"
#include "formview/uWidokStronFormularzy.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb kTextColour = 0xFF00008B;
constexpr QRgb kMarkColour = 0xFF000080;

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// Null for a detached control, and for one without a page or a view, so callers test the result.
TWidokStronFormularzy* ViewOf(TFormulControl* c) {
  return c && c->StronaFormularza() ? c->StronaFormularza()->WidokStronFormularzy() : nullptr;
}

// The box's callout and strip follow a rescaled control.
void PlaceCompanions(TFormulControl* c) {
  if (!c) return;
  if (TMessagesCalloutPanel* callout = c->MessagesCallout()) callout->UpdatePosition();
  if (TTooltipPopup* popup = c->TooltipPopup()) popup->UpdatePosition();
}

// Escape: an open callout goes, else the box gives up the focus.
void EscapeOf(TFormulControl* c, QWidget* control) {
  // The first Escape closes the callout and leaves the focus where it is; the next one leaves the
  // box. Leaving runs focusOutEvent(), so in the memo Escape posts the typed text and does not
  // bring the old one back.
  if (c && c->MessagesCallout()) {
    c->HideAutoCompletePanel();
    c->FreeMessagesCallout();
  } else if (control->hasFocus()) {
    control->clearFocus();
  }
}

void PressOnUnfocused(TFormulControl* c, QWidget* control, QMouseEvent* event, QPoint& downPoint) {
  // Cleared on every press, also in a focused box. ReleaseFocuses() sets it again for a real
  // click.
  if (c) c->SetMouseLeftClick(false);
  if (control->hasFocus()) return;
  // Global coordinates, because the box can move under the mouse while the page is being dragged.
  // A press in a focused box leaves the old point standing, which does no harm: ReleaseFocuses()
  // then returns before it reads the point.
  downPoint = event->globalPosition().toPoint();
  if (TWidokStronFormularzy* view = ViewOf(c)) view->StartDragScroll();
}

// True when the press and the release were a click (less than 5 units
// apart): the unfocused control then takes the focus.
bool ReleaseFocuses(TFormulControl* c, QWidget* control, QMouseEvent* event, const QPoint& downPoint) {
  // The release ends the page's drag scrolling whatever it turns out to be, so this comes before
  // the early returns.
  if (TWidokStronFormularzy* view = ViewOf(c)) view->MoveScrollBarTimer().stop();
  if (control->hasFocus()) return true;
  const QPoint d = event->globalPosition().toPoint() - downPoint;
  // Each axis is tested by itself: 4 right and 4 down is still a click, 5 right alone is a drag.
  if (std::abs(d.x()) >= 5 || std::abs(d.y()) >= 5) return false;
  // Set before setFocus(), which runs focusInEvent() and with it ControlEnter() at once; the flag
  // must already hold by then.
  if (c) c->SetMouseLeftClick(true);
  control->setFocus(Qt::MouseFocusReason);
  // Asked again instead of assumed: a disabled widget gets no focus, and the handlers run by
  // setFocus() may have passed it on.
  return control->hasFocus();
}

void PaintBackgroundOf(TFormulControl* c, QWidget* control) {
  if (TControlColor* color = c ? c->ControlColor() : nullptr) PaintControlBackground(control, color->Paint());
}

}  // namespace

// --- TFormulMemo ---------------------------------------------------------------------------------

TFormulMemo::TFormulMemo(TFormulControl* formulControl, QWidget* page) : QPlainTextEdit(page), FFormulControl(formulControl) {
  setFrameShape(QFrame::NoFrame);
  // With a click focus policy Qt would focus the box before mousePressEvent(), and
  // PressOnUnfocused() could no longer tell that it had been unfocused. setFocus() from code works
  // in spite of this policy.
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::NoWrap);  // the box breaks its lines itself
  // Tab enters no tab character but moves on, by way of focusNextPrevChild().
  setTabChangesFocus(true);
  // Lines are measured against the whole box width, so the document may not add a margin of its
  // own.
  document()->setDocumentMargin(0);
  QPalette pal = palette();
  // Neither the palette nor the viewport fills the ground; the colouring that paintEvent() lays
  // down first stays visible under the text.
  pal.setColor(QPalette::Base, Qt::transparent);
  pal.setColor(QPalette::Text, QColor::fromRgba(kTextColour));
  setPalette(pal);
  viewport()->setAutoFillBackground(false);
  QFont f(QStringLiteral("Tahoma"));
  f.setStyleHint(QFont::SansSerif);
  setFont(f);
}

// 0, also for a detached box, means no limit: the text is then not squeezed in height.
int TFormulMemo::MaxLines() const { return FFormulControl ? FFormulControl->CIF().MaxLines : 0; }

// An empty text gives one empty line, not an empty list.
QStringList TFormulMemo::Lines() const { return toPlainText().split(QLatin1Char('\n')); }

// Hands out a copy refreshed by each call. The pointer lasts as long as the memo, and writing
// through it does not change the text.
QStringList* TFormulMemo::GetItems() {
  FItems = Lines();
  return &FItems;
}

void TFormulMemo::ResetFocus() {
  if (hasFocus()) clearFocus();
}

void TFormulMemo::SetText(const QString& value) {
  QString t = value;
  // The pairs go first; otherwise the carriage return of a pair would become a line break of its
  // own and double the line. "a\r\nb\rc" gives three lines.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Setting an equal text again would throw the caret to the start and empty the undo history.
  if (t != toPlainText()) setPlainText(t);
  // Wrapping comes before fitting, since FitText() measures the lines as they are after the
  // breaks.
  WrapText();
  FitText();
}

// Breaks put in by WrapText() are real characters of the text and go out like typed ones.
QString TFormulMemo::GetText() { return toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

void TFormulMemo::SetCaretOnStart(bool all) {
  QTextCursor c = textCursor();
  c.movePosition(QTextCursor::Start);
  setTextCursor(c);
  if (all) selectAll();
}

void TFormulMemo::SetCaredOnEnd(bool all) {
  QTextCursor c = textCursor();
  c.movePosition(QTextCursor::End);
  setTextCursor(c);
  if (all) selectAll();
}

// Before the first SetControlScale() the widget's own width stands in. The 3 units left free match
// those in FitText(), so a line that wrapping accepts is not squeezed: a box 200 wide offers 197.
double TFormulMemo::AvailableWidth() const { return (FOrgWidth > 0 ? FOrgWidth : width()) - 3.0; }

// Breaks lines that are too wide at a space, from the caret's line downwards, and stops at the
// first line that needs no break. Lines above the caret stay as they are, and lines are not joined
// again. A long word without a space is left whole for FitText() to squeeze.
void TFormulMemo::WrapText(bool force) {
  const QString text = toPlainText();
  // A text already wrapped is not measured again; force is for the same text under another width
  // or font.
  if (text == FTempText && !force) return;
  const double available = AvailableWidth();
  const QFontMetricsF fm(font());
  QStringList lines = text.split(QLatin1Char('\n'));
  const bool endedWithBreak = text.endsWith(QLatin1Char('\n'));
  // A closing break leaves an empty last entry, which is taken off here and put back as a break
  // after joining: "ab\n" is handled as the single line "ab".
  if (endedWithBreak) lines.removeLast();
  // On the empty line after a closing break the caret's block number is one past the list: for
  // "ab\n" it is 1 with one line left, and the clamp makes it 0.
  int i = std::clamp(textCursor().blockNumber(), 0, std::max(0, int(lines.size()) - 1));
  for (int guard = 0; i < lines.size() && guard < 10000; ++guard) {
    const QString line = lines[i];
    QString running;
    int lastSpace = -1;
    bool broken = false;
    for (int k = 0; k < line.size(); ++k) {
      running += line[k];
      if (line[k] == QLatin1Char(' ')) lastSpace = k;
      // With room for 10 equally wide letters, "hello world again" goes over at its 11th letter
      // and breaks after the space at 5, into "hello " and "world again"; the next pass splits
      // that into "world " and "again". A space at the very end is no place to break, as it would
      // leave an empty line behind.
      if (fm.horizontalAdvance(running) > available && lastSpace >= 0 && lastSpace + 1 < line.size()) {
        // The space stays at the end of the first part.
        lines[i] = line.left(lastSpace + 1);
        lines.insert(i + 1, line.mid(lastSpace + 1));
        // Tells TextEdited() that the text was replaced and the caret lost its place.
        FIncCaredPos = true;
        broken = true;
        break;
      }
    }
    if (!broken) break;
    // The rest is now a line of its own and is measured in the next pass.
    ++i;
  }
  QString result = lines.join(QLatin1Char('\n'));
  if (endedWithBreak) result += QLatin1Char('\n');
  if (result != text) {
    // The new breaks are not the user's edit, so the memo's signals stay silent while they go in.
    const bool blocked = blockSignals(true);
    setPlainText(result);
    blockSignals(blocked);
  }
  FTempText = toPlainText();
}

void TFormulMemo::ApplyFont() {
  QFont f = font();
  // Qt takes no pixel size below 1, which a very small scale could otherwise give.
  f.setPixelSize(std::max(1, Round(FFontSize)));
  setFont(f);
}

// Works out how far the text must be squeezed each way; paintEvent() applies the two scales. The
// font stays as it is, and the text itself is not changed.
void TFormulMemo::FitText() {
  if (FOrgWidth <= 0) FOrgWidth = width();
  if (FOrgHeight <= 0) FOrgHeight = height();
  const QFontMetricsF fm(font());
  double widest = 0;
  for (const QString& line : Lines()) widest = std::max(widest, fm.horizontalAdvance(line));
  const double e = FOrgWidth - 3;
  // In a box 200 wide with a widest line of 394, 197 / 394 gives 0.5. Shorter texts stay at 1 and
  // are not stretched.
  FHorzScale = (widest > 0 && e > 0 && e < widest) ? static_cast<float>(e / widest) : 1.0f;
  const int lines = std::max(1, static_cast<int>(Lines().size()));
  const int maxLines = MaxLines();
  if (maxLines >= lines || maxLines <= 0) {
    FLogicalHeight = FOrgHeight;
    FVertScale = 1;
  } else {
    // The height the lines would need at their printed pitch: 5 lines in a box 60 high made for 3
    // need 5 * 60 / 3 = 100, so the vertical scale is 60 / 100 = 0.6.
    FLogicalHeight = lines * FOrgHeight / maxLines;
    FVertScale = FOrgHeight / FLogicalHeight;
  }
  // The box always covers its printed area; extra lines are drawn lower.
  resize(std::max(1, Round(FOrgWidth)), std::max(1, Round(FOrgHeight)));
  viewport()->update();
}

void TFormulMemo::SetControlScale(float scale) {
  if (!FFormulControl) return;
  FControlScale = scale;
  move(Round(FFormulControl->CIFPosX() * scale), Round(FFormulControl->CIFPosY() * scale));
  FOrgWidth = FFormulControl->CIFWidth() * scale;
  FOrgHeight = FFormulControl->CIFHeight() * scale;
  const int maxLines = MaxLines();
  // The letters take 0.7 of a line's height: a box 60 high with 3 lines has lines of 20 and a font
  // of 14 pixels. Without a line limit the last size stays.
  if (FOrgHeight > 0 && maxLines > 0) FFontSize = FOrgHeight / maxLines * 0.7f;
  // Must come before FitText(), which measures with the widget's current font.
  ApplyFont();
  PlaceCompanions(FFormulControl);
  FitText();
}

void TFormulMemo::paintEvent(QPaintEvent* event) {
  {
    QPainter bg(viewport());
    if (TControlColor* color = FFormulControl ? FFormulControl->ControlColor() : nullptr) {
      // Qt allows one active painter on a widget at a time, so this one ends before
      // PaintControlBackground() paints the viewport.
      bg.end();
      PaintControlBackground(viewport(), color->Paint());
    }
  }
  // The caret and the selection come from QPlainTextEdit's own drawing, which knows nothing of the
  // two scales. It is therefore used just for a focused text that fits unsqueezed.
  if (hasFocus() && FHorzScale == 1 && FVertScale == 1) {
    QPlainTextEdit::paintEvent(event);
    return;
  }
  // The lines squeezed into the printed area.
  QPainter p(viewport());
  p.setPen(palette().color(QPalette::Text));
  p.setFont(font());
  p.scale(FHorzScale, FVertScale);
  const QStringList lines = Lines();
  // Heights here are before scaling. 5 lines in a height of 100 get 20 each, shown as 12 at 0.6,
  // and fill the 60 of the box. With fewer lines than the limit the divisor is the limit, so 2
  // lines of 3 keep their printed places at the top.
  const double lineHeight = lines.isEmpty() ? 0 : FLogicalHeight / std::max<qsizetype>(lines.size(), std::max(1, MaxLines()));
  for (qsizetype i = 0; i < lines.size(); ++i)
    p.drawText(QRectF(0, i * lineHeight, FOrgWidth / FHorzScale, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
               lines[i]);
}

bool TFormulMemo::event(QEvent* event) {
  // A true result counts the event as handled, and QPlainTextEdit does not see it.
  if (SettleFormBoxShortcut(event, this, FFormulControl)) return true;
  return QPlainTextEdit::event(event);
}

void TFormulMemo::keyPressEvent(QKeyEvent* event) {
  if (IsSettlementUndoKey(event) && FormViewServices().SettlementUndoKeys(this)) {
    // An ignored key travels on to the parent widgets. Returning here also keeps the text's own
    // undo from running.
    event->ignore();
    return;
  }
  if (RunFormBoxShortcut(FFormulControl, event)) return;
  const bool ctrl = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
  // Swallowed: neither the editor nor the page gets Ctrl+Up and Ctrl+Down.
  if (ctrl && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) return;
  if (event->key() == Qt::Key_Escape) {
    EscapeOf(FFormulControl, this);
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
  // Runs after every key handed on, arrows too. With the text unchanged WrapText() returns at
  // once.
  TextEdited();
}

// A paste from the menu does not pass through keyPressEvent(), so it has to wrap and fit the text
// itself.
void TFormulMemo::PasteFromClipboard() {
  paste();
  TextEdited();
}

void TFormulMemo::TextEdited() {
  FIncCaredPos = false;
  WrapText();
  FitText();
  // A break means that setPlainText() ran and put the caret at the start of the text; it is moved
  // to the end here.
  if (FIncCaredPos) {
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::End);
    setTextCursor(c);
    FIncCaredPos = false;
  }
  FTempText = toPlainText();
}

bool TFormulMemo::focusNextPrevChild(bool next) {
  // The form's own order holds while this box is the active one; otherwise Qt's order does.
  // FocusNextFormulControl() takes the direction as "backwards", hence the negation.
  if (FFormulControl && GetActiveFormulControl() == FFormulControl) {
    FocusNextFormulControl(this, !next);
    return true;
  }
  return QPlainTextEdit::focusNextPrevChild(next);
}

void TFormulMemo::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  // Focus coming back to the box that is still active is not a new entry, so ControlEnter() is not
  // run a second time.
  if (FocusReturnsToActiveBox(event, FFormulControl)) return;
  if (FFormulControl) FFormulControl->ControlEnter();
}

void TFormulMemo::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  // Switching windows or opening a menu does not leave the box: nothing is posted and the control
  // stays entered.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  if (!FFormulControl || !FFormulControl->DataTransferItem()) return;
  FFormulControl->PostValue();
  // Tested again because PostValue() runs code of the control, which might detach it from this box
  // meanwhile.
  if (FFormulControl) FFormulControl->ControlExit();
}

void TFormulMemo::enterEvent(QEnterEvent* event) {
  QPlainTextEdit::enterEvent(event);
  if (FFormulControl) FFormulControl->ControlMouseEnter();
}

void TFormulMemo::leaveEvent(QEvent* event) {
  QPlainTextEdit::leaveEvent(event);
  if (FFormulControl) FFormulControl->ControlMouseLeave();
}

void TFormulMemo::mousePressEvent(QMouseEvent* event) {
  QPlainTextEdit::mousePressEvent(event);
  PressOnUnfocused(FFormulControl, this, event, FMouseDownPoint);
}

void TFormulMemo::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  ReleaseFocuses(FFormulControl, this, event, FMouseDownPoint);
}

void TFormulMemo::wheelEvent(QWheelEvent* event) { event->ignore(); }  // the page scrolls

// --- TFormulCheckBox -------------------------------------------------------------------------------

TFormulCheckBox::TFormulCheckBox(TFormulControl* formulControl, QWidget* page) : QCheckBox(page), FFormulControl(formulControl) {
  setFocusPolicy(Qt::NoFocus);
  // A font set in points reports -1 pixels, hence the fallback. This is the size at scale 1, and
  // each scaling starts from it, so repeated zooming does not add up: 12 becomes 18 at 1.5 and is
  // 12 again at 1.
  FOrgFontSize = font().pixelSize() > 0 ? font().pixelSize() : 12;
  if (formulControl) {
    const TCIFSettings& cif = formulControl->CIF();
    // The name decides more than a style: paintEvent() picks its way of drawing by it.
    if (cif.ControlType == TControlType::ctFormulCheckBox) {
      FStyleLookup = QStringLiteral("FormulCheckbox");
    } else {
      FStyleLookup = cif.Zaznaczenie ? QStringLiteral("FormulCheckboxZaznaczenie") : QStringLiteral("FormulCheckboxSkreslenie");
    }
  }
  connect(this, &QCheckBox::toggled, this, [this](bool) { Changed(); });
}

void TFormulCheckBox::Changed() {
  // The lock is also held during PostValue(), so a toggle that the posting itself causes is not
  // posted in turn.
  if (FLockPost || !FFormulControl) return;
  FLockPost = true;
  try {
    FFormulControl->PostValue();
  } catch (...) {
    // An exception must not leave the lock set, or later ticks would no longer be posted.
    FLockPost = false;
    throw;
  }
  FLockPost = false;
}

// "-1" is ticked; any other text, "1" and the empty one included, is not. setChecked() emits
// toggled at once, so the lock has to be set around it.
void TFormulCheckBox::SetText(const QString& value) {
  FLockPost = true;
  setChecked(value == QLatin1String("-1"));
  FLockPost = false;
}

void TFormulCheckBox::SetCaption(const QString& value) {
  FCaption = value;
  setText(value);
}

void TFormulCheckBox::ResetFocus() {
  if (hasFocus()) clearFocus();
}

void TFormulCheckBox::SetControlScale(float scale) {
  if (!FFormulControl) return;
  FControlScale = scale;
  setGeometry(Round(FFormulControl->CIFPosX() * scale), Round(FFormulControl->CIFPosY() * scale),
              std::max(1, Round(FFormulControl->CIFWidth() * scale)), std::max(1, Round(FFormulControl->CIFHeight() * scale)));
  QFont f = font();
  f.setPixelSize(std::max(1, Round(FOrgFontSize * scale)));
  setFont(f);
  PlaceCompanions(FFormulControl);
}

void TFormulCheckBox::paintEvent(QPaintEvent* event) {
  const bool captioned = FStyleLookup.compare(QLatin1String("FormulCheckbox"), Qt::CaseInsensitive) == 0;
  TControlColor* color = FFormulControl ? FFormulControl->ControlColor() : nullptr;
  const TFormulSettings& settings = FormViewServices().Settings();
  if (captioned) {
    PaintBackgroundOf(FFormulControl, this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect textRect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    // A caption that fits on one line is left to QCheckBox, indicator and all.
    if (fontMetrics().horizontalAdvance(text()) <= textRect.width()) {
      QCheckBox::paintEvent(event);
      return;
    }
    // A caption wider than the box wraps beside the indicator.
    QStylePainter p(this);
    // The style draws a primitive into the whole rectangle of its option, so the indicator needs a
    // copy narrowed to its own place.
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    p.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(textRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, text());
    return;
  }
  QPainter p(this);
  const bool strike = FStyleLookup.compare(QLatin1String("FormulCheckboxSkreslenie"), Qt::CaseInsensitive) == 0;
  if (color) {
    if (strike) {
      // Half-transparent in the box's colour only while it carries a message.
      if (settings.EnableControlBackground && color->Error() != TMessageTypeEnum::mteNull) {
        p.setOpacity(0.5);
        p.fillRect(rect(), ToQColor(color->ActiveColor()));
        // Back to full strength, or the outline and the cross would come out half-transparent too.
        p.setOpacity(1);
      }
    } else if (settings.EnableControlBackground) {
      p.fillRect(rect(), ToQColor(color->ActiveColor()));
    }
    const TControlPaint& paint = color->Paint();
    // The outline does not depend on EnableControlBackground. Its half-unit inset keeps a line one
    // unit thick inside the widget.
    if (paint.Stroked) {
      p.setPen(QPen(ToQColor(paint.Stroke), paint.StrokeThickness));
      p.drawRect(QRectF(0.5, 0.5, width() - 1.0, height() - 1.0));
    }
  }
  // Both mark styles get the same cross, 3 units in from the edges: in a box of 20 by 20 it runs
  // from 3,3 to 17,17 and from 3,17 to 17,3.
  if (isChecked()) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgba(kMarkColour), 1.5));
    p.drawLine(QPointF(3, 3), QPointF(width() - 3, height() - 3));
    p.drawLine(QPointF(3, height() - 3), QPointF(width() - 3, 3));
  }
}

bool TFormulCheckBox::focusNextPrevChild(bool next) {
  if (FFormulControl && GetActiveFormulControl() == FFormulControl) {
    FocusNextFormulControl(this, !next);
    return true;
  }
  return QCheckBox::focusNextPrevChild(next);
}

bool TFormulCheckBox::event(QEvent* event) {
  if (SettleFormBoxShortcut(event, this, FFormulControl)) return true;
  return QCheckBox::event(event);
}

void TFormulCheckBox::keyPressEvent(QKeyEvent* event) {
  if (RunFormBoxShortcut(FFormulControl, event)) return;
  // QCheckBox gets Escape first, so a press held by the space bar is dropped before the focus
  // goes.
  QCheckBox::keyPressEvent(event);
  if (event->key() == Qt::Key_Escape) EscapeOf(FFormulControl, this);
}

void TFormulCheckBox::mousePressEvent(QMouseEvent* event) {
  QCheckBox::mousePressEvent(event);
  PressOnUnfocused(FFormulControl, this, event, FMouseDownPoint);
}

void TFormulCheckBox::mouseReleaseEvent(QMouseEvent* event) {
  // One click on an unfocused box focuses and toggles it; a drag does
  // neither.
  if (ReleaseFocuses(FFormulControl, this, event, FMouseDownPoint)) {
    QCheckBox::mouseReleaseEvent(event);
  } else {
    // The press had drawn the box as held down. Letting it up this way does not click, so nothing
    // is toggled or posted.
    setDown(false);
  }
}

void TFormulCheckBox::focusInEvent(QFocusEvent* event) {
  QCheckBox::focusInEvent(event);
  if (FocusReturnsToActiveBox(event, FFormulControl)) return;
  if (FFormulControl) FFormulControl->ControlEnter();
}

void TFormulCheckBox::focusOutEvent(QFocusEvent* event) {
  QCheckBox::focusOutEvent(event);
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  // Committed when ticked: leaving only leaves.
  if (FFormulControl) FFormulControl->ControlExit();
}

void TFormulCheckBox::enterEvent(QEnterEvent* event) {
  QCheckBox::enterEvent(event);
  if (FFormulControl) FFormulControl->ControlMouseEnter();
}

void TFormulCheckBox::leaveEvent(QEvent* event) {
  QCheckBox::leaveEvent(event);
  if (FFormulControl) FFormulControl->ControlMouseLeave();
}

// --- TFormulComboBox -------------------------------------------------------------------------------

TFormulComboBox::TFormulComboBox(TFormulControl* formulControl, QWidget* page) : QComboBox(page), FFormulControl(formulControl) {
  setFocusPolicy(Qt::NoFocus);
  // This list is shown in place of QComboBox's own popup.
  FFormulComboBoxList = new TComboBoxList2(this);
  FFormulComboBoxList->hide();
  FCaptionInteral = new QLabel(this);
  // The label lies over the combo box; presses on it must reach the box below.
  FCaptionInteral->setAttribute(Qt::WA_TransparentForMouseEvents);
  FCaptionInteral->setWordWrap(false);
  connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &TFormulComboBox::Changed);
}

TFormulComboBox::~TFormulComboBox() { delete FFormulComboBoxList; }

void TFormulComboBox::ResetFocus() {
  if (hasFocus()) clearFocus();
}

void TFormulComboBox::SetItems(const QStringList& items) {
  FItems = items;
  // clear() and addItems() change the index on their way, and those steps must not be posted as
  // choices.
  FLockPost = true;
  const int index = currentIndex();
  clear();
  addItems(items);
  // The old position is kept as far as it exists: position 4 with 3 new items becomes 2, and no
  // choice at all becomes the first item.
  setCurrentIndex(items.isEmpty() ? -1 : std::clamp(index, 0, int(items.size()) - 1));
  FLockPost = false;
  if (FFormulComboBoxList->isVisible()) FFormulComboBoxList->Update();
  UpdateCaption();
}

// The value has one character per item, and the first '1' marks the choice: "0010" picks item 2.
// Without a '1' the first item is taken, and characters beyond the number of items are not looked
// at.
void TFormulComboBox::SetText(const QString& value) {
  FLockPost = true;
  int choice = 0;
  const int n = std::min<int>(count(), value.size());
  for (int p = 0; p < n; ++p)
    if (value[p] == QLatin1Char('1')) {
      choice = p;
      break;
    }
  if (count() > 0) setCurrentIndex(choice);
  FFormulComboBoxList->SetItemIndex(choice);
  FLockPost = false;
  UpdateCaption();
}

// The reverse of SetText(): item 2 of 4 gives "0010". No choice gives zeros alone, and no items
// give an empty text.
QString TFormulComboBox::GetText() {
  QString s;
  for (int i = 0; i < count(); ++i) s += i == currentIndex() ? QLatin1Char('1') : QLatin1Char('0');
  return s;
}

void TFormulComboBox::Changed(int) {
  // The caption follows changes by the program as well, so this stands before the lock is tested.
  UpdateCaption();
  if (FLockPost || !FFormulControl) return;
  FFormulControl->PostValue();
  FFormulComboBoxList->hide();
}

void TFormulComboBox::UpdateCaption() {
  const int index = currentIndex();
  if (index < 0 || index >= count()) {
    FCaptionInteral->clear();
    return;
  }
  FCaptionInteral->setText(itemText(index) + QStringLiteral("  "));
  double size = 12;
  QFont f = FCaptionInteral->font();
  // Keeps the caption clear of the arrow at the right edge.
  const int room = width() - 20;
  // Starts at 12 points each time, so the caption grows back when the box widens, and goes down by
  // halves to 1 at the least. A text 100 wide at 12 points with room for 90 settles near 10.5.
  for (int guard = 0; guard < 100; ++guard) {
    f.setPointSizeF(size);
    if (QFontMetricsF(f).horizontalAdvance(FCaptionInteral->text()) <= room || size <= 1) break;
    size = std::max(1.0, size - 0.5);
  }
  FCaptionInteral->setFont(f);
  FCaptionInteral->adjustSize();
  // Centred in height; a label taller than the box starts at its top edge.
  FCaptionInteral->move(2, std::max(0, (height() - FCaptionInteral->height()) / 2));
}

void TFormulComboBox::SetControlScale(float scale) {
  if (!FFormulControl) return;
  FControlScale = scale;
  setGeometry(Round(FFormulControl->CIFPosX() * scale), Round(FFormulControl->CIFPosY() * scale),
              std::max(1, Round(FFormulControl->CIFWidth() * scale)), std::max(1, Round(FFormulControl->CIFHeight() * scale)));
  PlaceCompanions(FFormulControl);
  if (FFormulComboBoxList->isVisible()) FFormulComboBoxList->Update();
  // Called directly as well, because a size that stays the same brings no resizeEvent(), and a
  // hidden widget gets it later.
  UpdateCaption();
}

void TFormulComboBox::paintEvent(QPaintEvent*) {
  // Only the colour, the outline and the caption label show the choice.
  PaintBackgroundOf(FFormulControl, this);
  QPainter p(this);
  p.setPen(QColor::fromRgba(0xFF808080));
  // In a box of 100 by 20 the arrow runs from 86,8 down to 90,12 and up to 94,8.
  const int x = width() - 14, y = height() / 2 - 2;
  p.drawLine(x, y, x + 4, y + 4);
  p.drawLine(x + 4, y + 4, x + 8, y);
}

void TFormulComboBox::resizeEvent(QResizeEvent* event) {
  QComboBox::resizeEvent(event);
  UpdateCaption();
}

bool TFormulComboBox::focusNextPrevChild(bool next) {
  if (FFormulControl && GetActiveFormulControl() == FFormulControl) {
    FocusNextFormulControl(this, !next);
    return true;
  }
  return QComboBox::focusNextPrevChild(next);
}

bool TFormulComboBox::event(QEvent* event) {
  if (SettleFormBoxShortcut(event, this, FFormulControl)) return true;
  return QComboBox::event(event);
}

void TFormulComboBox::keyPressEvent(QKeyEvent* event) {
  if (RunFormBoxShortcut(FFormulControl, event)) return;
  switch (event->key()) {
    // These keys would jump to another choice; they are swallowed here.
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
      return;
    case Qt::Key_Escape:
      EscapeOf(FFormulControl, this);
      FFormulComboBoxList->hide();
      return;
    default:
      QComboBox::keyPressEvent(event);
  }
}

void TFormulComboBox::mousePressEvent(QMouseEvent* event) {
  // QComboBox is left out on purpose of the press, since it would open its own popup.
  PressOnUnfocused(FFormulControl, this, event, FMouseDownPoint);
}

void TFormulComboBox::mouseReleaseEvent(QMouseEvent* event) {
  ReleaseFocuses(FFormulControl, this, event, FMouseDownPoint);
  // A first click focuses the box and opens the list in one go, and the next click closes it.
  // After a drag on an unfocused box there is no focus, so the list stays shut.
  if (FFormulComboBoxList->isVisible()) {
    FFormulComboBoxList->hide();
  } else if (hasFocus()) {
    // The list is brought up to date and given the current choice before it shows, then raised
    // above the neighbouring boxes.
    FFormulComboBoxList->Update();
    FFormulComboBoxList->SetItemIndex(currentIndex());
    FFormulComboBoxList->show();
    FFormulComboBoxList->raise();
  }
}

void TFormulComboBox::wheelEvent(QWheelEvent* event) { event->ignore(); }  // the page scrolls, the choice stays

void TFormulComboBox::focusInEvent(QFocusEvent* event) {
  QComboBox::focusInEvent(event);
  if (FocusReturnsToActiveBox(event, FFormulControl)) return;
  if (FFormulControl) FFormulControl->ControlEnter();
}

void TFormulComboBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  // No PostValue() here, unlike in the memo: Changed() has posted the choice already.
  if (FFormulControl) FFormulControl->ControlExit();
  FFormulComboBoxList->hide();
}

void TFormulComboBox::enterEvent(QEnterEvent* event) {
  QComboBox::enterEvent(event);
  if (FFormulControl) FFormulControl->ControlMouseEnter();
}

void TFormulComboBox::leaveEvent(QEvent* event) {
  QComboBox::leaveEvent(event);
  if (FFormulControl) FFormulControl->ControlMouseLeave();
}
