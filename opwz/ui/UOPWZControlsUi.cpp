/*
 * These views sit between Qt's events and the edit and check box models: a user's change goes into
 * the model first, and Refresh() then copies the model back into the widget. Refresh() is the
 * single place where an edit's text, hint, error label and side button are brought into line, so a
 * step that alters the model must be followed by it. Focus changes run the model's entering and
 * leaving steps before that refresh, and only then are listeners told that the edit was left. The
 * two free functions serve the windows and controls: one translates a key press for an office
 * rule, the other scrolls a focused control into view.
 */
#include "opwz/ui/UOPWZControlsUi.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

// The clearing key is compared before the text, so it clears even if it could also type a
// character. A typed letter is handed over in lower case with Shift apart: Shift+K arrives as "k"
// and true.
bool OfficeEditKey(const QKeyEvent* key, int clearKey,
                   const std::function<bool(TOPOfficeKey, const QString&, bool)>& officeKey) {
  if (key->key() == Qt::Key_Backspace) return officeKey(TOPOfficeKey::Backspace, QString(), false);
  if (key->key() == clearKey) return officeKey(TOPOfficeKey::Delete, QString(), false);
  if (key->key() == Qt::Key_F2) return officeKey(TOPOfficeKey::F2, QString(), false);
  if (!key->text().isEmpty() && key->text()[0].isPrint())
    return officeKey(TOPOfficeKey::Other, key->text().toLower(), key->modifiers().testFlag(Qt::ShiftModifier));
  return false;
}

// Positions are taken in the scrolled widget's coordinates, so they compare directly with the
// bar's value. With a viewport 200 high, the bar at 0 and a control at y 250 with height 24, 294
// exceeds 200 and the bar goes to 98, which leaves 24 pixels free below the control. With the bar
// at 150 and y 100, it goes to 52, leaving 48 pixels above. The bar itself limits values outside
// its range.
void KeepInView(QWidget* control) {
  QWidget* w = control;
  for (int level = 0; w && level < 50 && !w->isWindow(); ++level, w = w->parentWidget()) {
    auto* box = qobject_cast<QScrollArea*>(w->parentWidget());
    if (!box || w != box->viewport() || !box->widget()) continue;
    if (!box->horizontalScrollBar() || !box->verticalScrollBar()) return;
    QScrollBar* bar = box->verticalScrollBar();
    const int y = control->mapTo(box->widget(), QPoint(0, 0)).y();
    const int h = control->height();
    const int b = box->viewport()->height();
    if (y + h + 20 > bar->value() + b)
      bar->setValue(y - b + 2 * h);
    else if (bar->value() > y - 20)
      bar->setValue(y - 2 * h);
    return;
  }
}

TOPWZEdit::TOPWZEdit(TEditModel* model, IOPWZServices* services, QWidget* parent)
    : QLineEdit(parent), FModel(model), FServices(services) {
  // textEdited comes from user edits and not from setText(), so the setText() in Refresh() does
  // not lead back here.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    FModel->SetText(text);
    Refresh();
  });
  Refresh();
}

void TOPWZEdit::Refresh() {
  // setText() moves the cursor to the end and drops the selection, so it is called only when the
  // texts differ.
  if (text() != FModel->Text()) setText(FModel->Text());
  setAlignment(FModel->RightAligned() ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
  if (FModel->ShowsIntFocusedLabel())
    setPlaceholderText(FModel->IntFocusedText());
  else if (FModel->ShowsIntLabel())
    setPlaceholderText(FModel->IntLabelText());
  else
    setPlaceholderText(QString());

  if (FModel->ShowsError()) {
    if (!FErrLabel) {
      FErrLabel = new QLabel(this);
      FErrLabel->setWordWrap(true);
      FErrLabel->setAutoFillBackground(true);
      FErrLabel->setStyleSheet(QStringLiteral("background: yellow; color: #8b0000;"));
      FErrLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    FErrLabel->setText(FModel->EffectiveError());
    FErrLabel->setGeometry(rect());
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(std::max(1.0, f.pointSizeF() - 1));
    FErrLabel->setFont(f);
    // The label is the timer's context object: deleting it before the timer fires cancels the
    // call.
    FErrLabel->hide();
    // The label is fitted once laid out, then shown.
    QTimer::singleShot(1, FErrLabel, [this] { FitErrorLabel(); });
  } else if (FErrLabel) {
    delete FErrLabel;
    FErrLabel = nullptr;
  }
  UpdateButtons();
  update();
}

// Takes one point off at a time, for example 8, 7, 6, until the wrapped text fits the edit's
// height or the size is down to 1 or less. The label is shown even if the text still does not fit
// then.
void TOPWZEdit::FitErrorLabel() {
  if (!FErrLabel) return;
  QFont f = FErrLabel->font();
  while (f.pointSizeF() > 1 && FErrLabel->heightForWidth(width()) > height()) {
    f.setPointSizeF(f.pointSizeF() - 1);
    FErrLabel->setFont(f);
  }
  FErrLabel->show();
}

void TOPWZEdit::UpdateButtons() {
  const bool show = FModel->ShowsCalendarButton() || FModel->ShowsSumatorButton();
  if (!show) {
    if (FButton) FButton->hide();
    return;
  }
  if (!FButton && parentWidget()) {
    // The button lies to the left of the edit, outside its rectangle, so it has to be a child of
    // the edit's parent. It is created on first need and afterwards only hidden and shown.
    FButton = new QToolButton(parentWidget());
    // A click must not take the focus from the edit, or focusOutEvent would run the leaving steps
    // before the click is handled.
    FButton->setFocusPolicy(Qt::NoFocus);
    FButton->resize(28, 24);
    connect(FButton, &QToolButton::clicked, this, [this] {
      const bool changed =
          FModel->ShowsCalendarButton() ? FModel->CalendarClick(FServices) : FModel->SumatorClick(FServices);
      if (changed) Refresh();
    });
  }
  if (!FButton) return;
  FButton->setText(FModel->ShowsCalendarButton() ? QStringLiteral("📅") : QStringLiteral("Σ"));
  FButton->setWindowOpacity(FModel->ButtonHalfTransparent() ? 0.5 : 1.0);
  FButton->move(x() - FButton->width(), y() + (height() - FButton->height()) / 2);
  FButton->show();
  FButton->raise();
}

void TOPWZEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    FModel->EnterKey();
    // Listeners run before the refresh, so what they change in the model is shown by it.
    Q_EMIT EnterPressed();
    Refresh();
    return;
  }
  const QString typed = event->text();
  if (typed.size() == 1 && typed[0].isPrint()) {
    // The model may replace the character or refuse it; a refused one is swallowed and does not
    // reach QLineEdit.
    if (auto c = FModel->TypedChar(typed[0])) {
      insert(QString(*c));
      FModel->SetText(text());
      Refresh();
    }
    return;
  }
  QLineEdit::keyPressEvent(event);
  // Keys such as Backspace change the text inside the base class, so any difference left from the
  // model is carried over here.
  if (text() != FModel->Text()) {
    FModel->SetText(text());
    Refresh();
  }
}

void TOPWZEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  FModel->Enter();
  Refresh();
  KeepInView(this);
}

void TOPWZEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  FModel->Leave(FServices);
  Refresh();
  Q_EMIT Left();
}

void TOPWZEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!hasFocus()) return;
  QPainter p(this);
  p.setPen(QPen(Qt::black, 1, Qt::DotLine));
  // A one-pixel outline reaches one pixel past the given width and height, hence the -1 that keeps
  // it inside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TOPWZEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  if (FErrLabel) FErrLabel->setGeometry(rect());
}

TOPWZCheckBox::TOPWZCheckBox(TCheckBoxModel* model, const QString& text, QWidget* parent)
    : QCheckBox(text, parent), FModel(model) {
  connect(this, &QCheckBox::toggled, this, [this](bool on) {
    // Skips the model when it already holds the value, so its setter runs only for a real change.
    if (on != FModel->IsChecked()) FModel->SetIsChecked(on);
    update();
  });
  Refresh();
}

void TOPWZCheckBox::Refresh() {
  if (isChecked() != FModel->IsChecked()) {
    // Without the block, showing the model's state would emit toggled, and a window that answers
    // it with a refresh would be called again from inside its own refresh.
    const QSignalBlocker block(this);
    setChecked(FModel->IsChecked());
  }
  setToolTip(FModel->ErrorText());
  update();
}

// The box's own model is in the list too, as the search finds this box as well. Clearing first
// keeps a second call from listing the models twice.
void TOPWZCheckBox::JoinParentGroup() {
  FModel->Siblings.clear();
  if (!parentWidget()) return;
  for (TOPWZCheckBox* box : parentWidget()->findChildren<TOPWZCheckBox*>(Qt::FindDirectChildrenOnly))
    FModel->Siblings.push_back(&box->Model());
}

void TOPWZCheckBox::focusInEvent(QFocusEvent* event) {
  QCheckBox::focusInEvent(event);
  FModel->Enter();
  KeepInView(this);
  // Entering one box may change what its siblings have to show, so all boxes under the parent are
  // refreshed, this one included.
  if (parentWidget())
    for (TOPWZCheckBox* box : parentWidget()->findChildren<TOPWZCheckBox*>(Qt::FindDirectChildrenOnly)) box->Refresh();
}

void TOPWZCheckBox::focusOutEvent(QFocusEvent* event) {
  QCheckBox::focusOutEvent(event);
  FModel->Leave();
  Refresh();
}

void TOPWZCheckBox::paintEvent(QPaintEvent* event) {
  QCheckBox::paintEvent(event);
  QPainter p(this);
  // The error frame takes precedence over the focus frame. Its pen is two pixels wide and centred
  // on the line, so the inset of one pixel keeps it fully visible.
  if (FModel->ShowsErrorFrame()) {
    p.setPen(QPen(Qt::red, 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
  } else if (hasFocus()) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}
