/*
 * Implements the questionnaire's input widgets on top of Qt: a line edit, a memo, a check box and
 * a combo box with its own drop-down list, plus a pulsing glow for the edit and the check box. The
 * widgets handle events, text and colours, and leave questions, posting and refreshing to the
 * TZeznawikControl binder they own. In the edit, the memo and the check box a change passes
 * ConfirmSwitchField, ConfirmSpouseField and CheckFormulRequire, in that order, before
 * PostControlText; the combo asks just the last. SetText is the way in for values set by the
 * program. Flags such as FLockOnExit and FSetting keep modal questions and programmatic changes
 * from starting a second commit.
 */
#include "questionnaire/ui/uZeznawikEditors.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikFrames.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include "document/ItemValueText.h"
#include "formview/uAnimatedFloat.h"
#include "formview/uColorUtils.h"
#include "formview/uComponents.h"
#include "formview/uPopupMenuControl.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace uZeznawikControls {

namespace {

// One clock shared by the glows, created on first use. SetClock replaces it and the glow
// constructor hands it to its animation, so set it before the glows are made.
TZeznawikGlow::TClock& GlowClock() {
  static TZeznawikGlow::TClock clock;
  return clock;
}

// Turns 0xAARRGGBB into the "#aarrggbb" form a style sheet accepts: 0xFFA9A9A9 gives "#ffa9a9a9".
QString ArgbName(std::uint32_t c) { return QColor::fromRgba(c).name(QColor::HexArgb); }

// Weights other than high, mid and low count as information.
TMessageTypeEnum TypeOfWeight(TZezErrorWeight w) {
  switch (w) {
    case err_High: return TMessageTypeEnum::mteHigh;
    case err_Mid: return TMessageTypeEnum::mteMid;
    case err_Low: return TMessageTypeEnum::mteLow;
    default: break;
  }
  return TMessageTypeEnum::mteInfo;
}

// A blank text: nothing but spaces.
bool Blank(const QString& s) { return s.trimmed().isEmpty(); }

bool NumericField(TZeznawikField* f) {
  if (!f) return false;
  const TFieldType t = f->FieldType();
  return t == ftCurrency || t == ftFloat || t == ftInteger;
}

// An edit whose field has a sum text is read-only, reports no live typing and shows its value
// behind "Suma=" while focused.
bool HasSumator(TZeznawikField* f) { return f && !Blank(f->Sumator()); }

// The search starts at the parent, so w itself is not considered. The result is null when w is
// null or no ancestor is a frame.
TZeznawikBaseFrame* OwnerFrame(QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
    if (auto* f = dynamic_cast<TZeznawikBaseFrame*>(p)) return f;
  return nullptr;
}

// The edit's own text of an edit menu target.
TZeznawikEditMenuTarget MenuTarget(bool sel, bool text, bool paste, std::function<void()> cut,
                                   std::function<void()> copy, std::function<void()> pasteFn,
                                   std::function<void()> del, std::function<void()> all) {
  TZeznawikEditMenuTarget t;
  t.HasSelection = sel;
  t.HasText = text;
  t.CanPaste = paste;
  t.Cut = std::move(cut);
  t.Copy = std::move(copy);
  t.Paste = std::move(pasteFn);
  t.Delete = std::move(del);
  t.SelectAll = std::move(all);
  return t;
}

bool ClipboardHasText() {
  // The clipboard may hold no data object at all, hence the null check.
  const QMimeData* m = QApplication::clipboard()->mimeData();
  return m && m->hasText();
}

}  // namespace

// Picks one colour by precedence: mouse over without focus, then focus, then the worst user
// message, then grey for read-only or result fields, and white otherwise. A focused control
// therefore keeps the focus colour under the mouse, and messages show only when it is neither
// focused nor hovered.
std::uint32_t ZeznawikControlColor(TZeznawikField* Field, TControlStates States, bool ReadOnly) {
  std::uint32_t color = ReadOnly || (Field && Field->IsResultField()) ? TFieldColors::LightGrey
                                                                      : TFieldColors::EditWhite;
  const bool hover = States.Has(csMouseOver) && !States.Has(csFocused);
  if (hover) return TFieldColors::MouseOverYellow;
  if (States.Has(csFocused)) return TFieldColors::FocusYellow;
  if (Field && !Field->UserMessages().empty()) {
    // std::max compares the enum values, so this relies on TZezErrorWeight rising with severity
    // from err_Info.
    TZezErrorWeight worst = err_Info;
    for (const TZeznawikMessage& m : Field->UserMessages()) worst = std::max(worst, m.Weight);
    // A zero colour means the message type has no background of its own, and the grey or white
    // chosen above stays.
    if (const TAlphaColor c = GetMessageTypeBackgroundFieldColor(TypeOfWeight(worst))) color = c;
  }
  return color;
}

// --- the glow ------------------------------------------------------------------------------

TZeznawikGlow::TZeznawikGlow(QWidget* Control, std::function<bool()> Loop, std::uint32_t Color)
    : FControl(Control), FLoop(std::move(Loop)), FColor(Color) {
  FEffect = new TGlowEffect(Control);
  FEffect->setOffset(0, 0);
  FEffect->setBlurRadius(0.4 * 50);
  // The mask clears the alpha byte, so the glow starts out fully transparent.
  FEffect->setColor(QColor::fromRgba(FColor & 0x00FFFFFF));
  // The widget takes ownership of the effect and deletes one installed earlier, so the glow's
  // destructor does not delete it.
  Control->setGraphicsEffect(FEffect);
  FAnimation = std::make_unique<TAnimatedFloat>(GlowClock());
  FAnimation->Time = kPhaseMs;
  FAnimation->AnimatedFloatEvent = [this](TAnimatedFloat*, double progress, double, double value) {
    // In-out easing of the linear progress.
    const double t = std::clamp((value - FAnimation->StartValue) / (FAnimation->StopValue - FAnimation->StartValue),
                                0.0, 1.0);
    // Quadratic easing, slow at both ends: t = 0.25 gives 0.125 and t = 0.75 gives 0.875. Fading
    // out runs from 1 to 0, so a linear value of 0.75 means t = 0.25 and an opacity of 1 - 0.125 =
    // 0.875. Phase keeps the two ends 1 apart, so the division above has no zero divisor.
    const double eased = t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    FOpacity = FAnimation->StartValue + (FAnimation->StopValue - FAnimation->StartValue) * eased;
    if (FEffect) {
      QColor c = QColor::fromRgba(FColor);
      c.setAlphaF(float(std::clamp(FOpacity, 0.0, 1.0)));
      FEffect->setColor(c);
    }
    // Progress is a percentage, and what follows runs at the end of a phase. A fade-in is followed
    // by a fade-out; after a fade-out the loop function decides whether another pulse begins.
    if (progress < 100) return;
    if (FIn)
      Phase(false);
    else if (FLoop && FLoop())
      Phase(true);
  };
}

// The callback captures this, so the timer is stopped and the callback dropped before the members
// go.
TZeznawikGlow::~TZeznawikGlow() {
  FAnimation->Stop();
  FAnimation->AnimatedFloatEvent = nullptr;
}

void TZeznawikGlow::SetClock(TClock Clock) { GlowClock() = std::move(Clock); }

// Begins with a fade-in even if a pulse is already running.
void TZeznawikGlow::Start() {
  if (FEffect) FEffect->SetEnabled(true);
  Phase(true);
}

bool TZeznawikGlow::Running() const { return FAnimation->TimerActive(); }

void TZeznawikGlow::Tick() { FAnimation->Tick(); }

// Stops before changing the end values, so a phase under way does not carry on with mixed ends. It
// is also called from the animation's own callback to chain the phases.
void TZeznawikGlow::Phase(bool In) {
  FIn = In;
  FAnimation->Stop();
  FAnimation->StartValue = In ? 0 : 1;
  FAnimation->StopValue = In ? 1 : 0;
  FAnimation->Start();
}

// --- TEdit -----------------------------------------------------------------------------------

TEdit::TEdit(QWidget* Parent)
    : QLineEdit(Parent), FZeznawikControl(std::make_unique<TZeznawikControl>(this, TZeznawikControlKind::Edit)) {
  // UpdateColor's style sheet selects by this object name, so both must change together.
  setObjectName(QStringLiteral("formuledit"));
  QFont f = font();
  f.setPixelSize(18);
  setFont(f);
  // Passing the focus on waits for a timer, so the focus change now being handled ends first.
  FFocusNextTimer.setSingleShot(true);
  FFocusNextTimer.setInterval(1);
  QObject::connect(&FFocusNextTimer, &QTimer::timeout, this, [this] {
    if (TZeznawikField* fld = ZeznawikField())
      if (auto* z = fld->Zeznawik()) z->FocusNextControl(property("Tag").isValid() ? property("Tag").toInt() : -1);
  });
  FExitTimer.setSingleShot(true);
  FExitTimer.setInterval(1);
  QObject::connect(&FExitTimer, &QTimer::timeout, this, [this] { CommitOnExit(); });
  // textChanged also fires when code sets the text, so FLockOnChangeTracking is raised around such
  // calls during focus changes.
  QObject::connect(this, &QLineEdit::textChanged, this, [this] { ChangeTracking(); });
  UpdateColor();
}

TEdit::~TEdit() {
  // The glow goes first, then the binder. Both were built on this widget, and at this point its
  // other members still exist.
  FGlow.reset();
  FZeznawikControl.reset();
}

bool TEdit::IsCurrency() const {
  TZeznawikField* f = ZeznawikField();
  return f && f->FieldType() == ftCurrency;
}

// Sets the look before handing the field to the binder. A date is centred and switched to 10
// character cells; a null field leaves alignment and cells as they are.
void TEdit::SetZeznawikField(TZeznawikField* Value) {
  if (Value) {
    switch (Value->FieldType()) {
      case ftCurrency: setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
      case ftDate:
        setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        SetDrawMaxLength(10);
        break;
      default: setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    }
  }
  FZeznawikControl->SetZeznawikField(Value);
}

void TEdit::SetDrawMaxLength(int Value) {
  // Above 0 the edit works in cells: without focus the text lives in FDrawText and the QLineEdit
  // itself is empty, while with focus the text is in the QLineEdit. Methods that read the text
  // must pick the right one. Zero or less turns the cells off.
  FMaxLength = std::max(0, Value);
  update();
}

// Links the binders of the two edits rather than the widgets; null removes the link. The next two
// setters work alike.
void TEdit::SetKraj(TEdit* Value) { FZeznawikControl->Kraj = Value ? Value->ZeznawikControl() : nullptr; }
void TEdit::SetWojewodztwo(TEdit* Value) {
  FZeznawikControl->Wojewodztwo = Value ? Value->ZeznawikControl() : nullptr;
}
void TEdit::SetPowiat(TEdit* Value) { FZeznawikControl->Powiat = Value ? Value->ZeznawikControl() : nullptr; }

void TEdit::SetText(const QString& Value) {
  TZeznawikField* f = ZeznawikField();
  const bool cells = FMaxLength > 0;
  const bool focused = hasFocus();
  if (!Blank(Value)) {
    // Keeps a number the user is typing: a value arriving in a focused, non-empty numeric edit
    // without a sum does not overwrite the text. If "12" is typed and 15 arrives, "12" stays.
    const bool keepTyped = focused && !text().isEmpty() && !FZeznawikControl->SumatorNotEmpty() &&
                           NumericField(f) && !HasSumator(f);
    if (!keepTyped) {
      if (cells && !focused) {
        // Without focus the cells are painted from FDrawText, so the edit's own text is emptied to
        // avoid showing the value twice.
        QLineEdit::setText(QString());
        FDrawText = Value;
        update();
      } else {
        QLineEdit::setText(Value);
        setCursorPosition(0);
      }
    }
    // A sum shown in the edit is also stored as the field's raw input.
    if (FZeznawikControl->SumatorNotEmpty() && f) f->SetInputValue(Value);
  } else if (cells && !focused) {
    FDrawText.clear();
    update();
  } else {
    // A blank value does not go through keepTyped, so it clears even a focused edit.
    FInternalValue = f ? f->InputValue() : QString();
    QLineEdit::setText(QString());
  }
  // FTempValue is what focusOutEvent compares with. With focus it becomes the arriving value even
  // if the typed text was kept, so typed "12" against an arrived "15" counts as a change on
  // leaving.
  if (focused && !Blank(Value))
    FTempValue = Value;
  else if (cells)
    FTempValue = f && !Blank(f->InputValue()) ? f->InputValue() : FDrawText;
  else
    FTempValue = text();
}

QString TEdit::GetText() {
  // In cells without focus the QLineEdit is empty, so the value comes from FDrawText.
  QString t = FMaxLength > 0 && !hasFocus() ? FDrawText : text();
  // With Pesel set the hyphens are dropped from the result, so "00-11" is returned as "0011"; the
  // shown text stays as it is.
  if (Pesel) t.remove(u'-');
  return t;
}

void TEdit::SetCaretPosition(int Pos) {
  setCursorPosition(Pos);
  deselect();
}

bool TEdit::IsModified() const {
  // The start value is taken on the first focus, so an edit that was not yet entered counts as
  // unmodified.
  if (!FStartValueAssigned) return false;
  const QString current = FMaxLength > 0 && !hasFocus() ? FDrawText : text();
  return current != FStartValue;
}

void TEdit::focusInEvent(QFocusEvent* event) {
  TZeznawikField* f = ZeznawikField();
  uZeznawik::TZeznawik* z = f ? f->Zeznawik() : nullptr;
  // While the controller is moving the focus, a disabled edit passes it on to the next control.
  // The Tag property tells the controller where to continue from, or -1 when it is not set.
  if (!isEnabled() && z && z->FocusingControl) {
    FFocusNextTimer.start();
    return;
  }
  QLineEdit::focusInEvent(event);
  // During a commit the questions can take the focus away and give it back. That return must not
  // replace the text or the baseline being committed.
  if (FLockOnExit) return;
  // The setText calls below only change the form of the text and must not be reported as typing.
  FLockOnChangeTracking = true;
  if (IsCurrency()) {
    QString t = text();
    // The currency sign is taken off for editing: "1234,50 zł" becomes "1234,50".
    const int at = t.indexOf(QStringLiteral("zł"));
    if (at >= 0) t.remove(at, 2);
    t = t.trimmed();
    QLineEdit::setText(t);
    FTempValue = t;
  }
  FControlStates.Include(csFocused);
  FZeznawikControl->FocusEntered();
  // In cells the QLineEdit was empty until now, so the painted text moves into it for editing.
  if (FMaxLength > 0) QLineEdit::setText(FDrawText);
  if (f) {
    if (HasSumator(f)) {
      // The prefix is for display; focusOutEvent cuts it off again, and the check keeps it from
      // being added twice.
      if (!text().startsWith(QStringLiteral("Suma="))) QLineEdit::setText(QStringLiteral("Suma=") + text());
    } else if (!Blank(text())) {
      // Editing works on the raw input rather than the formatted text. If the field has no raw
      // input yet, the shown text becomes it.
      if (!Blank(f->InputValue()))
        QLineEdit::setText(f->InputValue());
      else
        f->SetInputValue(text());
    } else {
      QLineEdit::setText(f->InputValue());
    }
  }
  // Taken once, on the first entry, so IsModified keeps comparing with that text and not with the
  // last visit.
  if (!FStartValueAssigned) {
    FStartValue = text();
    FStartValueAssigned = true;
  }
  // What the edit shows now is what leaving compares with: an exit without
  // a change asks no question and writes nothing (the raw input shown on
  // entry differs from the formatted text in form only).
  FTempValue = text();
  selectAll();
  FLockOnChangeTracking = false;
  UpdateColor();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A question box opened by the commit moves the focus and can bring this event again; the lock
  // makes the nested call return, so one exit asks once. Escape and Enter rely on this handler
  // too.
  if (FLockOnExit) return;
  FLockOnExit = true;
  struct TUnlock {
    // Releases the lock however the function is left.
    bool& F;
    ~TUnlock() { F = false; }
  } unlock{FLockOnExit};
  TZeznawikField* f = ZeznawikField();
  QString t = text();
  // Five is the length of "Suma=", so "Suma=150" is compared and stored as "150".
  if (t.startsWith(QStringLiteral("Suma="))) t = t.mid(5);
  FLockOnChangeTracking = true;
  QLineEdit::setText(t);
  FLockOnChangeTracking = false;
  FControlStates.Exclude(csFocused);
  FZeznawikControl->FocusLeft();
  const bool cells = FMaxLength > 0;
  if (cells) {
    // The text moves back to the cells before the comparison, because CommitOnExit reads FDrawText
    // when the edit has cells.
    FDrawText = t;
    QLineEdit::setText(QString());
  }
  const QString current = cells ? FDrawText : t;
  if (current != FTempValue) {
    CommitOnExit();
  } else if (FTempValue == u"0" && f && f->InputValue() != u"0") {
    // The shown "0" equals the baseline, but the field does not hold "0" as input, so the zero is
    // committed even though the text has not changed.
    CommitOnExit();
  } else if (f && !cells) {
    // Nothing changed, so the raw input shown for editing gives way to the formatted text without
    // any question.
    QLineEdit::setText(f->AsFormatText());
    setCursorPosition(0);
  } else if (f && cells && f->FieldType() == ftDate && Blank(f->AsFormatText())) {
    // An unchanged date text for which the field has no formatted value is not left in the cells.
    FDrawText.clear();
  }
  UpdateColor();
  update();
}

void TEdit::CommitOnExit() {
  TZeznawikField* f = ZeznawikField();
  const bool cells = FMaxLength > 0;
  // Remembers the text before the questions, which may overwrite the widget.
  const QString current = cells ? FDrawText : text();
  // The first refusal ends the chain, so later questions are not asked.
  const bool ok = FZeznawikControl->ConfirmSwitchField() && FZeznawikControl->ConfirmSpouseField() &&
                  FZeznawikControl->CheckFormulRequire();
  // The questions may have refreshed the edit: the text comes back.
  if (cells) FDrawText = current;
  else QLineEdit::setText(current);
  if (ok) FInternalValue = current;
  FControlStates.Exclude(csFocused);
  if (ok)
    FZeznawikControl->PostControlText();
  else if (f)
    f->SetInputValue(QString());
  FZeznawikControl->FocusLeft();
  // Fetched again, because the questions and the post ran since the first read and may have
  // changed the binding.
  f = ZeznawikField();
  // After a refusal the field still holds the last committed value.
  FExternalValue = f ? f->AsFormatText() : QString();
  // If the focus has come back meanwhile, the text being edited is not replaced by the formatted
  // one.
  if (hasFocus()) return;
  if (cells) {
    FDrawText = FExternalValue;
    QLineEdit::setText(QString());
    update();
  } else {
    QLineEdit::setText(FExternalValue);
    setCursorPosition(0);
  }
  // The committed text becomes the new baseline, so a further exit without a change commits
  // nothing.
  FTempValue = cells ? FDrawText : text();
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Qt handles Enter first; the commit below then works on the final text.
    QLineEdit::keyPressEvent(event);
    // The suggestion chosen in an open list is what Enter posts.
    FZeznawikControl->AcceptAutoComplete(true);
    const QString now = text();
    // The question boxes take the focus away from the edit. Without the lock, focusOutEvent would
    // start a second commit in the middle of this one.
    FLockOnExit = true;
    const bool ok = FZeznawikControl->ConfirmSwitchField() && FZeznawikControl->ConfirmSpouseField() &&
                    FZeznawikControl->CheckFormulRequire();
    FLockOnExit = false;
    if (ok) {
      // The questions may have refreshed the edit, so the typed text is put back before
      // PostControlText runs.
      QLineEdit::setText(now);
      if (FMaxLength > 0) FDrawText = now;
      FZeznawikControl->PostControlText();
    } else {
      // After a refusal the edit returns to what the field holds.
      FZeznawikControl->RefreshFromField();
    }
    return;
  }
  if (key == Qt::Key_Escape) {
    // Escape does not undo: losing the focus runs focusOutEvent, which commits a changed text.
    clearFocus();
    return;
  }
  if (key == Qt::Key_Up) {
    FZeznawikControl->AutoCompletePrior();
    return;
  }
  if (key == Qt::Key_Down) {
    FZeznawikControl->AutoCompleteNext();
    return;
  }
  const QString before = text();
  QLineEdit::keyPressEvent(event);
  // Comparing with the earlier text keeps keys that change nothing, such as the arrows, from
  // opening the suggestions.
  if (!FDictionarySymbol.isEmpty() && text() != before) {
    FZeznawikControl->ShowAutoComplete();
    // Completes inline after a printable character alone. Backspace would otherwise have its
    // deletion filled in again at once.
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
      const QString typed = text();
      const QString s = FZeznawikControl->AutoCompleteValue();
      if (!s.isEmpty() && !typed.isEmpty() && s.contains(typed, Qt::CaseInsensitive) && s.size() > typed.size()) {
        // Keeps the typed letters as typed and appends the rest selected, so the next key replaces
        // it. With "wa" typed and "Warszawa" suggested, the edit shows "warszawa" with the 6
        // characters from position 2 selected.
        QLineEdit::setText(typed + s.mid(typed.size()));
        setSelection(int(typed.size()), int(s.size() - typed.size()));
      }
    }
  }
}

void TEdit::ChangeTracking() {
  // Live changes are reported for real typing only: the edit has the focus, no internal text
  // change is locked, and the field has no sum.
  if (!FLockOnChangeTracking && hasFocus())
    if (TZeznawikField* f = ZeznawikField(); f && f->OnChangeTrackingInternal && !HasSumator(f))
      f->OnChangeTrackingInternal(f);
  FitTextToWidth();
}

void TEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  FitTextToWidth();
}

// Narrows the font until the text fits. Width is measured unstretched, so repeated calls do not
// build on the last result. With 200 pixels of room and a text of 295 the scale is 200 / (295 +
// 5), about 0.667, giving a stretch of 66.
void TEdit::FitTextToWidth() {
  QFont f = font();
  f.setStretch(QFont::Unstretched);
  const double textWidth = QFontMetricsF(f).horizontalAdvance(text());
  const QMargins m = textMargins();
  const double area = contentsRect().width() - m.left() - m.right() - 4;
  FHorzScale = area > 0 && textWidth > area ? area / (textWidth + 5) : 1.0;
  // The clamp keeps the stretch from reaching 0, which Qt does not treat as a width.
  f.setStretch(std::clamp(int(FHorzScale * 100), 1, 100));
  // Skips the font change when nothing differs, as this runs on each text change and resize.
  if (f != font()) setFont(f);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (rect().contains(event->position().toPoint())) {
    // A click inside the edit gives it the focus, and a tab stop from then on, even if its focus
    // policy had excluded it.
    setFocusPolicy(Qt::StrongFocus);
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  }
}

void TEdit::enterEvent(QEnterEvent* event) {
  QLineEdit::enterEvent(event);
  FControlStates.Include(csMouseOver);
  UpdateColor();
  FZeznawikControl->MouseEntered();
}

void TEdit::leaveEvent(QEvent* event) {
  QLineEdit::leaveEvent(event);
  FControlStates.Exclude(csMouseOver);
  UpdateColor();
  FZeznawikControl->MouseLeft();
}

void TEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (FMaxLength <= 0 || hasFocus() || FDrawText.isEmpty()) return;
  // Character cells: each character centred in a cell of its own.
  QPainter p(this);
  QFont cellFont(QStringLiteral("DejaVu Sans"));
  cellFont.setPixelSize(font().pixelSize() > 0 ? font().pixelSize() : 18);
  p.setFont(cellFont);
  p.setPen(QColor::fromRgba(0xFF00008B));
  const int n = int(FDrawText.size());
  const double cell = CellWidth();
  // Text that is not left-aligned ends at the right edge, centred dates included. At a width of
  // 200 with 10 cells, 8 characters take 160 and start at 40.
  const double start = alignment() & Qt::AlignLeft ? 0.0 : width() - n * cell;
  for (int i = 0; i < n; ++i)
    p.drawText(QRectF(start + i * cell, 0, cell, height()), Qt::AlignCenter, FDrawText.mid(i, 1));
}

double TEdit::CellWidth() const {
  // A text longer than the set number of cells narrows them instead of being cut: 12 characters in
  // 10 cells at a width of 240 get 20 pixels each.
  const int n = std::max(FMaxLength, int(FDrawText.size()));
  return n > 0 ? double(width()) / n : double(width());
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
  if (!FPopupMenuControl) FPopupMenuControl = new TPopupMenuControl(window());
  FillZeznawikEditMenu(*FPopupMenuControl,
                       MenuTarget(hasSelectedText(), !text().isEmpty(), ClipboardHasText(), [this] { cut(); },
                                  [this] { copy(); }, [this] { PasteAmount(); }, [this] { del(); },
                                  [this] { selectAll(); }));
  FPopupMenuControl->popup(event->globalPos());
}

// Repairs a pasted amount that uses dots throughout. When the third character from the end is a
// dot, the earlier dots are dropped and that one goes through NormalizeDecimalSeparator: with a
// comma as separator "1.234.56" becomes "1234,56". "1234.5" is left alone, as are fields that are
// not currency.
void TEdit::PasteAmount() {
  paste();
  if (!IsCurrency()) return;
  QString t = text();
  if (t.size() < 3 || t.at(t.size() - 3) != u'.') return;
  QString head = t.left(t.size() - 3);
  head.remove(u'.');
  t = head + NormalizeDecimalSeparator(QStringLiteral("."), FormulFormatSettings()) + t.right(2);
  QLineEdit::setText(t);
}

void TEdit::StartGlowAnimation() {
  if (!FGlow)
    FGlow = std::make_unique<TZeznawikGlow>(this, [this] {
      // Asked at the end of each fade-out, so switching the loop off lets the current pulse finish
      // first.
      if (FLoopGlowAnimation) return true;
      TZeznawikBaseFrame* frame = OwnerFrame(this);
      return frame && frame->LoopAcceptedAnimation();
    });
  FGlow->Start();
}

void TEdit::UpdateColor() {
  TZeznawikField* f = ZeznawikField();
  // A disabled edit drops its hover and focus states, so neither colour stays on it.
  if (!isEnabled()) FControlStates.Clear();
  if (f) setReadOnly(f->ReadOnly() || f->IsResultField() || HasSumator(f));
  const std::uint32_t color = ZeznawikControlColor(f, FControlStates, f && f->ReadOnly());
  // Setting a style sheet makes Qt restyle the widget, so an unchanged colour is skipped. The
  // empty sheet check lets the first call through.
  if (color == FActiveColor && !styleSheet().isEmpty()) return;
  FActiveColor = color;
  setStyleSheet(QStringLiteral("QLineEdit#formuledit { background-color: %1; border: 1px dashed %2; }")
                    .arg(ArgbName(color), ArgbName(0xFFA9A9A9)));
}

// --- TMemo -----------------------------------------------------------------------------------

TMemo::TMemo(QWidget* Parent)
    : QPlainTextEdit(Parent),
      FZeznawikControl(std::make_unique<TZeznawikControl>(this, TZeznawikControlKind::Memo)) {
  setObjectName(QStringLiteral("formulmemo"));
  QFont f = font();
  f.setPixelSize(18);
  setFont(f);
  UpdateColor();
}

TMemo::~TMemo() { FZeznawikControl.reset(); }

void TMemo::SetText(const QString& Value) {
  if (!Blank(Value)) {
    // Text being edited is not replaced by an arriving value, though that value becomes the
    // baseline below; a blank value clears the memo even with focus.
    if (!hasFocus()) setPlainText(Value);
  } else {
    setPlainText(QString());
  }
  FTempValue = hasFocus() && !Blank(Value) ? Value : toPlainText();
}

bool TMemo::IsModified() const { return FStartValueAssigned && toPlainText() != FStartValue; }

void TMemo::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  FControlStates.Include(csFocused);
  FZeznawikControl->FocusEntered();
  if (TZeznawikField* f = FZeznawikControl->ZeznawikField()) {
    if (!Blank(toPlainText())) {
      // Shows the raw input for editing, or makes the shown text the input when the field has
      // none.
      if (!Blank(f->InputValue())) setPlainText(f->InputValue());
      else f->SetInputValue(toPlainText());
    } else {
      setPlainText(f->InputValue());
    }
  }
  if (!FStartValueAssigned) {
    FStartValue = toPlainText();
    FStartValueAssigned = true;
  }
  UpdateColor();
}

void TMemo::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  if (FLockOnExit) return;
  // Blocks nested focus-out events while the questions of the commit are open.
  FLockOnExit = true;
  FControlStates.Exclude(csFocused);
  FZeznawikControl->FocusLeft();
  if (toPlainText() != FTempValue) CommitOnExit();
  FLockOnExit = false;
  UpdateColor();
}

void TMemo::CommitOnExit() {
  const QString current = toPlainText();
  // Same order as in the edit; a refusal skips the remaining questions.
  const bool ok = FZeznawikControl->ConfirmSwitchField() && FZeznawikControl->ConfirmSpouseField() &&
                  FZeznawikControl->CheckFormulRequire();
  // Restored before posting, because the questions may have refreshed the memo.
  setPlainText(current);
  TZeznawikField* f = FZeznawikControl->ZeznawikField();
  if (ok)
    FZeznawikControl->PostControlText();
  else if (f)
    f->SetInputValue(QString());
  f = FZeznawikControl->ZeznawikField();
  FExternalValue = f ? f->AsFormatText() : QString();
  if (!hasFocus()) setPlainText(FExternalValue);
  FTempValue = toPlainText();
}

void TMemo::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    // As in the edit, leaving by Escape commits a changed text through focusOutEvent.
    clearFocus();
    return;
  }
  // The arrows belong to the suggestions only while their panel exists; otherwise they move the
  // caret between lines.
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && FZeznawikControl->AutoCompletePanel()) {
    if (key == Qt::Key_Up) FZeznawikControl->AutoCompletePrior();
    else FZeznawikControl->AutoCompleteNext();
    return;
  }
  // The memo takes the key first, so Enter adds its line break before the text is posted below.
  QPlainTextEdit::keyPressEvent(event);
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    FLockOnExit = true;
    const bool ok = FZeznawikControl->ConfirmSwitchField() && FZeznawikControl->ConfirmSpouseField() &&
                    FZeznawikControl->CheckFormulRequire();
    FLockOnExit = false;
    if (ok) {
      FZeznawikControl->PostControlText();
      // The posted text becomes the baseline, so leaving the memo afterwards does not commit it
      // again.
      FTempValue = toPlainText();
    } else {
      FZeznawikControl->RefreshFromField();
    }
  }
}

void TMemo::enterEvent(QEnterEvent* event) {
  QPlainTextEdit::enterEvent(event);
  FControlStates.Include(csMouseOver);
  UpdateColor();
  FZeznawikControl->MouseEntered();
}

void TMemo::leaveEvent(QEvent* event) {
  QPlainTextEdit::leaveEvent(event);
  FControlStates.Exclude(csMouseOver);
  UpdateColor();
  FZeznawikControl->MouseLeft();
}

void TMemo::contextMenuEvent(QContextMenuEvent* event) {
  if (!FPopupMenuControl) FPopupMenuControl = new TPopupMenuControl(this);
  FillZeznawikEditMenu(*FPopupMenuControl,
                       MenuTarget(textCursor().hasSelection(), !toPlainText().isEmpty(), true, [this] { cut(); },
                                  [this] { copy(); }, [this] { paste(); },
                                  [this] { textCursor().removeSelectedText(); }, [this] { selectAll(); }));
  FPopupMenuControl->popup(event->globalPos());
}

void TMemo::UpdateColor() {
  TZeznawikField* f = FZeznawikControl->ZeznawikField();
  if (f) setReadOnly(f->ReadOnly() || f->IsResultField());
  const std::uint32_t color = ZeznawikControlColor(f, FControlStates, f && f->ReadOnly());
  if (color == FActiveColor && !styleSheet().isEmpty()) return;
  FActiveColor = color;
  setStyleSheet(QStringLiteral("QPlainTextEdit#formulmemo { background-color: %1; border: 1px dashed %2; }")
                    .arg(ArgbName(color), ArgbName(0xFFA9A9A9)));
}

// --- TCheckBox -------------------------------------------------------------------------------

TCheckBox::TCheckBox(QWidget* Parent)
    : QCheckBox(Parent),
      FZeznawikControl(std::make_unique<TZeznawikControl>(this, TZeznawikControlKind::CheckBox)) {
  setObjectName(QStringLiteral("FormulCheckbox"));
  // toggled also fires for setChecked, so FSetting separates a value set by SetText from a change
  // by the user.
  QObject::connect(this, &QCheckBox::toggled, this, [this] {
    if (!FSetting) Changed();
  });
  UpdateColor();
}

TCheckBox::~TCheckBox() {
  FGlow.reset();
  FZeznawikControl.reset();
}

void TCheckBox::SetText(const QString& Value) {
  const QString v = Value.trimmed();
  // "-1", "1" and "true" in any letter case tick the box; blank, "0" and other texts clear it.
  const bool on = !v.isEmpty() && (v == u"-1" || v == u"1" || v.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0);
  FSetting = true;
  setChecked(on);
  FSetting = false;
  UpdateColor();
}

// Writes "-1" for ticked, one of the forms SetText reads back.
QString TCheckBox::GetText() { return isChecked() ? QStringLiteral("-1") : QStringLiteral("0"); }

void TCheckBox::Changed() {
  // FClicked is set by a mouse press, so toggling with the keyboard does not show the owner item.
  if (FClicked) {
    FClicked = false;
    FZeznawikControl->ShowOwnerItem();
  }
  const bool ok = FZeznawikControl->ConfirmSwitchField() && FZeznawikControl->ConfirmSpouseField() &&
                  FZeznawikControl->CheckFormulRequire();
  if (ok)
    FZeznawikControl->PostControlText();
  else
    FZeznawikControl->RefreshFromField();
  // Runs after a refusal as well, once the box shows its final state.
  if (OnChange) OnChange(this);
}

void TCheckBox::mousePressEvent(QMouseEvent* event) {
  // Set before the base handler, because the toggle that reads it comes later, with the release.
  FClicked = true;
  QCheckBox::mousePressEvent(event);
}

void TCheckBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    clearFocus();
    return;
  }
  QCheckBox::keyPressEvent(event);
}

void TCheckBox::focusInEvent(QFocusEvent* event) {
  QCheckBox::focusInEvent(event);
  FControlStates.Include(csFocused);
  FZeznawikControl->FocusEntered();
  UpdateColor();
}

void TCheckBox::focusOutEvent(QFocusEvent* event) {
  QCheckBox::focusOutEvent(event);
  FControlStates.Exclude(csFocused);
  FZeznawikControl->FocusLeft();
  UpdateColor();
}

void TCheckBox::enterEvent(QEnterEvent* event) {
  QCheckBox::enterEvent(event);
  FControlStates.Include(csMouseOver);
  UpdateColor();
  FZeznawikControl->MouseEntered();
}

void TCheckBox::leaveEvent(QEvent* event) {
  QCheckBox::leaveEvent(event);
  FControlStates.Exclude(csMouseOver);
  UpdateColor();
  FZeznawikControl->MouseLeft();
}

void TCheckBox::StartGlowAnimation() {
  // The loop function returns false, so the check box glows for one pulse: in and out.
  if (!FGlow) FGlow = std::make_unique<TZeznawikGlow>(this, [] { return false; });
  FGlow->Start();
}

void TCheckBox::UpdateColor() {
  TZeznawikField* f = FZeznawikControl->ZeznawikField();
  const std::uint32_t color = ZeznawikControlColor(f, FControlStates, f && f->ReadOnly());
  if (color == FActiveColor && !styleSheet().isEmpty()) return;
  FActiveColor = color;
  // The checked rule is the more specific one, so the state colour shows while the box is not
  // ticked.
  setStyleSheet(QStringLiteral("QCheckBox#FormulCheckbox::indicator { background-color: %1; border: 1px solid %2; }"
                               "QCheckBox#FormulCheckbox::indicator:checked { background-color: %3; }")
                    .arg(ArgbName(color), ArgbName(0xFF000080), ArgbName(0xFF000080)));
}

// --- the choice list -------------------------------------------------------------------------

TRectangleListBoxItem::TRectangleListBoxItem(TComboBoxList2* List, const QString& Text)
    : QFrame(List), FComboBoxList(List) {
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(5, 5, 5, 5);
  FCaption = new QLabel(Text, this);
  FCaption->setTextFormat(Qt::PlainText);
  FCaption->setWordWrap(true);
  QFont f = FCaption->font();
  f.setPixelSize(13);
  FCaption->setFont(f);
  l->addWidget(FCaption);
  setAutoFillBackground(true);
  SetSelected(false);
}

QString TRectangleListBoxItem::Text() const { return FCaption->text(); }

void TRectangleListBoxItem::SetSelected(bool Value) {
  FSelected = Value;
  // Selecting a row clears the others, which keeps at most one selected. The inner call passes
  // false and so goes no deeper.
  if (Value)
    for (TRectangleListBoxItem* r : FComboBoxList->Items())
      if (r != this && r->Selected()) r->SetSelected(false);
  setStyleSheet(Value ? QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, "
                                       "stop:1 #E0E8F0); border-top: 1px solid #D3D3D3; border-bottom: 1px solid "
                                       "#D3D3D3;")
                      : QStringLiteral("background: white; border: none;"));
}

void TRectangleListBoxItem::mouseReleaseEvent(QMouseEvent* event) {
  QFrame::mouseReleaseEvent(event);
  FComboBoxList->RowClicked(this);
}

void TRectangleListBoxItem::enterEvent(QEnterEvent* event) {
  QFrame::enterEvent(event);
  // The row under the mouse is the selected one; once the mouse leaves, no row is selected and
  // ItemIndex returns -1.
  SetSelected(true);
}

void TRectangleListBoxItem::leaveEvent(QEvent* event) {
  QFrame::leaveEvent(event);
  SetSelected(false);
}

// The list is a child of the combo's parent, not of the combo, so it can reach below the combo's
// own area.
TComboBoxList2::TComboBoxList2(TComboBox* ComboBox) : QFrame(ComboBox->parentWidget()), FComboBox(ComboBox) {
  // The combo closes the list when it loses the focus, so the list itself must not take it.
  setFocusPolicy(Qt::NoFocus);
  setStyleSheet(QStringLiteral("TComboBoxList2 { background: white; border: 1px solid #808080; }"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(1, 1, 1, 1);
  l->setSpacing(0);
  FResizeTimer.setSingleShot(true);
  FResizeTimer.setInterval(10);
  QObject::connect(&FResizeTimer, &QTimer::timeout, this, [this] { Resize(); });
  hide();
}

void TComboBoxList2::Update() {
  // The rows are rebuilt from the combo's items at each opening, so changed items need no
  // tracking.
  for (TRectangleListBoxItem* r : FItemList) delete r;
  FItemList.clear();
  // Follows a combo that has moved to another parent. setParent hides the widget, so the caller
  // has to show it after Update, as ToggleList does.
  if (parentWidget() != FComboBox->parentWidget()) setParent(FComboBox->parentWidget());
  raise();
  for (int i = 0; i < FComboBox->count(); ++i) {
    auto* row = new TRectangleListBoxItem(this, FComboBox->itemText(i));
    FItemList.push_back(row);
    layout()->addWidget(row);
  }
  SetItemIndex(FComboBox->currentIndex());
  setFixedWidth(FComboBox->width());
  move(FComboBox->x(), FComboBox->y() + FComboBox->height());
  Resize();
  // The rows wrap their text, so the height is measured a second time after the layout has had a
  // moment to settle.
  FResizeTimer.start();
}

void TComboBoxList2::Resize() {
  // Starts with the 1 pixel margins at top and bottom: two rows of 26 give a height of 54.
  int h = 2;
  for (TRectangleListBoxItem* r : FItemList) h += r->sizeHint().height();
  setFixedHeight(h);
  RelayoutMessagesCallouts();
}

int TComboBoxList2::ItemIndex() const {
  for (std::size_t i = 0; i < FItemList.size(); ++i)
    if (FItemList[i]->Selected()) return int(i);
  return -1;
}

void TComboBoxList2::SetItemIndex(int Value) {
  // An index out of range is ignored and leaves the selection as it was.
  if (Value >= 0 && Value < int(FItemList.size())) FItemList[std::size_t(Value)]->SetSelected(true);
}

void TComboBoxList2::RowClicked(TRectangleListBoxItem* Row) {
  const auto it = std::find(FItemList.begin(), FItemList.end(), Row);
  if (it == FItemList.end()) return;
  const int index = int(it - FItemList.begin());
  // Hidden before the index is set, because PickIndex starts the commit.
  hide();
  FComboBox->PickIndex(index);
}

TComboBox::TComboBox(QWidget* Parent)
    : QComboBox(Parent),
      FZeznawikControl(std::make_unique<TZeznawikControl>(this, TZeznawikControlKind::ComboBox)) {
  setEditable(false);
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(4, 0, 0, 0);
  l->setSpacing(0);
  FCaption = new QLabel(this);
  FCaption->setTextFormat(Qt::PlainText);
  FCaption->setWordWrap(false);
  // Lets clicks on the caption pass to the combo's own mousePressEvent; the arrow image below does
  // the same.
  FCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette p = FCaption->palette();
  p.setColor(QPalette::WindowText, QColor::fromRgba(0xFF00008B));
  FCaption->setPalette(p);
  FImage = new QLabel(this);
  FImage->setAttribute(Qt::WA_TransparentForMouseEvents);
  FImage->setPixmap(QPixmap::fromImage(FormViewIcon(QStringLiteral("ListDown"))));
  FImage->setScaledContents(true);
  l->addWidget(FCaption, 1);
  l->addWidget(FImage);
  // Picking the current item again raises no signal and therefore commits nothing. A change made
  // by SetText updates the caption but skips Changed.
  QObject::connect(this, &QComboBox::currentIndexChanged, this, [this] {
    ShowCaption();
    if (!FSetting) Changed();
  });
}

TComboBox::~TComboBox() {
  // The list belongs to the combo's parent and would otherwise outlive the combo it points to.
  delete FComboBoxList;
  FZeznawikControl.reset();
}

// Left empty to keep Qt's popup closed; TComboBoxList2 takes its place.
void TComboBox::showPopup() {}

void TComboBox::SetText(const QString& Value) {
  // The value is the item's index as text: "2" picks the third item, while blank or non-numeric
  // text picks the first.
  const int index = Blank(Value) ? 0 : Value.trimmed().toInt();
  FSetting = true;
  setCurrentIndex(index);
  FSetting = false;
  if (FComboBoxList) FComboBoxList->SetItemIndex(index);
  // Needed on its own, as no signal comes when the index stays the same.
  ShowCaption();
}

void TComboBox::ShowCaption() {
  FCaption->setText(currentText() + QStringLiteral("  "));
  double size = 15;
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(15);
  const int room = width() - 20;
  // Shrinks the font by half a point until the caption fits. The last size tried is 10.5, which
  // also stays if the text is still too wide.
  while (size > 10) {
    f.setPointSizeF(size);
    if (QFontMetrics(f).horizontalAdvance(FCaption->text()) <= room) break;
    size -= 0.5;
  }
  FCaption->setFont(f);
  FCaption->setFixedWidth(std::max(0, room));
}

void TComboBox::ToggleList() {
  if (FComboBoxList && FComboBoxList->isVisible()) {
    FComboBoxList->hide();
    RelayoutMessagesCallouts();
    return;
  }
  if (!FComboBoxList) FComboBoxList = new TComboBoxList2(this);
  // Update comes before show, since it builds, sizes and places the rows and may reparent the
  // list.
  FComboBoxList->Update();
  FComboBoxList->show();
}

void TComboBox::PickIndex(int Index) { setCurrentIndex(Index); }

void TComboBox::Changed() {
  // The edit's two confirmations are not asked here; after a refusal the old choice comes back
  // from the field.
  if (FZeznawikControl->CheckFormulRequire())
    FZeznawikControl->PostControlText();
  else
    FZeznawikControl->RefreshFromField();
}

void TComboBox::mousePressEvent(QMouseEvent* event) {
  // The base handler is not called, so Qt's own press handling stays out and the list opens or
  // closes here.
  event->accept();
  setFocus(Qt::MouseFocusReason);
  ToggleList();
}

// Ignored so that the wheel scrolls the surroundings instead of changing the answer under the
// mouse.
void TComboBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

void TComboBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      // Enter and Escape just close the list; the choice was committed when the index changed.
      if (FComboBoxList) FComboBoxList->hide();
      return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
      // These keys are swallowed. Others, such as the arrows, reach Qt and change the index, which
      // commits at once.
      return;
    default: break;
  }
  QComboBox::keyPressEvent(event);
}

void TComboBox::focusInEvent(QFocusEvent* event) {
  QComboBox::focusInEvent(event);
  FControlStates.Include(csFocused);
  FZeznawikControl->FocusEntered();
  UpdateColor();
}

void TComboBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  FControlStates.Exclude(csFocused);
  if (FComboBoxList) FComboBoxList->hide();
  FZeznawikControl->FocusLeft();
  UpdateColor();
}

void TComboBox::enterEvent(QEnterEvent* event) {
  QComboBox::enterEvent(event);
  FControlStates.Include(csMouseOver);
  UpdateColor();
  FZeznawikControl->MouseEntered();
}

void TComboBox::leaveEvent(QEvent* event) {
  QComboBox::leaveEvent(event);
  FControlStates.Exclude(csMouseOver);
  UpdateColor();
  FZeznawikControl->MouseLeft();
}

// Paints just background and dashed border; the caption and the arrow are child labels that draw
// themselves.
void TComboBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor::fromRgba(FActiveColor));
  QPen pen(QColor::fromRgba(0xFFD3D3D3));
  pen.setStyle(Qt::DashLine);
  p.setPen(pen);
  // drawRect with a thin pen reaches one pixel past the rectangle, so it is shrunk to keep the
  // right and bottom edges visible.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TComboBox::resizeEvent(QResizeEvent* event) {
  QComboBox::resizeEvent(event);
  FImage->setFixedSize(height(), height());
  ShowCaption();
}

void TComboBox::UpdateColor() {
  TZeznawikField* f = FZeznawikControl->ZeznawikField();
  // No style sheet here: paintEvent reads FActiveColor, so a repaint is enough.
  FActiveColor = ZeznawikControlColor(f, FControlStates, f && f->ReadOnly());
  update();
}

// --- the main window's sum and note buttons -----------------------------------------------------------

namespace {

// The windows open after the main window's click has ended, from a timer the
// binder owns, so a binder freed meanwhile opens nothing.
void DeferNote(TZeznawikControl* c) {
  if (c->ZeznawikField()) c->Defer([c] { c->ClickNote(); });
}

}  // namespace

void TEdit::OpenSumator() {
  TZeznawikControl* c = FZeznawikControl.get();
  // Whether the sum button applies is checked at the click; the window itself opens later from the
  // binder's timer.
  if (c->SumatorButtonWanted()) c->Defer([c] { c->ClickSumator(); });
}

void TEdit::OpenNote() { DeferNote(FZeznawikControl.get()); }
void TMemo::OpenNote() { DeferNote(FZeznawikControl.get()); }
void TCheckBox::OpenNote() { DeferNote(FZeznawikControl.get()); }
void TComboBox::OpenNote() { DeferNote(FZeznawikControl.get()); }

}  // namespace uZeznawikControls
