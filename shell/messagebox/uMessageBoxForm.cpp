/*
 * Builds the modal message box, sizes it to its text, handles its keys and returns the caption of
 * the pressed button. Show is the way in: with a live script it hands over the request and makes
 * no window, otherwise it constructs the box, applies the size, centres it and runs it modally.
 * Clicks and the keys that end the box go through Finish, which stores the result. The active
 * flag, the main window pointer and the live script are shared by the whole process without a
 * lock, so all of this belongs on the GUI thread.
 */
#include "shell/messagebox/uMessageBoxForm.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

bool MessageBoxActive = false;

namespace {

// A QPointer turns null by itself when the window is destroyed, so a later box gets no owner
// instead of a dangling one.
QPointer<QWidget>& MainWindowRef() {
  static QPointer<QWidget> w;
  return w;
}

TMessageBoxScript* gScript = nullptr;

// Space between the label's text and the parts around it.
constexpr int kInnerMargin = 10;
constexpr int kImageWidth = 50;
constexpr int kImageHeight = 46;
constexpr int kLabelLeftMargin = 20;
constexpr int kLabelLeftMarginCentred = 5;
constexpr int kButtonRowHeight = 35;


}  // namespace

void SetMessageBoxMainWindow(QWidget* MainWindow) { MainWindowRef() = MainWindow; }
QWidget* MessageBoxMainWindow() { return MainWindowRef().data(); }

TMessageBoxForm::TMessageBoxForm(const QString& Title, const QString& Text, const QImage& Image,
                                 const TMessageBoxButtons& Buttons)
    : QDialog(MessageBoxMainWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  MessageBoxActive = true;
  setModal(true);
  FResult.clear();
  FHeightLabel = kLabelDesignHeight;
  setWindowTitle(Title);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  FLayoutUp = new QFrame(this);
  FLayoutUp->setObjectName(QStringLiteral("LayoutUp"));
  FLayoutUp->setAutoFillBackground(true);
  QPalette pal = FLayoutUp->palette();
  pal.setColor(QPalette::Window, Qt::white);
  FLayoutUp->setPalette(pal);
  auto* up = new QHBoxLayout(FLayoutUp);
  up->setContentsMargins(kInnerMargin, kInnerMargin, kInnerMargin, kInnerMargin);
  up->setSpacing(0);
  FImage = new QLabel(FLayoutUp);
  FImage->setObjectName(QStringLiteral("Image"));
  FImage->setFixedSize(kImageWidth, kImageHeight);
  FImage->setAlignment(Qt::AlignCenter);
  up->addWidget(FImage, 0, Qt::AlignTop);
  FLabelText = new QLabel(Text, FLayoutUp);
  FLabelText->setObjectName(QStringLiteral("LabelText"));
  FLabelText->setWordWrap(true);
  FLabelText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FLabelText->setContentsMargins(kLabelLeftMargin, 0, 0, 0);
  up->addWidget(FLabelText, 1);
  outer->addWidget(FLayoutUp, 1);

  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("Line"));
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background-color: #D3D3D3;"));
  outer->addWidget(line);

  auto* down = new QWidget(this);
  down->setObjectName(QStringLiteral("LayoutDown"));
  down->setFixedHeight(kButtonRowHeight);
  auto* row = new QHBoxLayout(down);
  row->setContentsMargins(0, 5, 10, 5);
  row->setSpacing(10);
  row->addStretch(1);
  outer->addWidget(down);

  // Created last to first, as right-aligned controls stack from the right
  // edge: the row reads in the given order.
  QPushButton* focused = nullptr;
  QList<QPushButton*> inOrder;
  for (auto it = Buttons.rbegin(); it != Buttons.rend(); ++it) {
    auto* b = new QPushButton(it->Text, down);
    // Push buttons in a dialog are auto-default otherwise, and QDialog would press one on Enter
    // past the rules of HandleKey.
    b->setAutoDefault(false);
    b->setDefault(false);
    QFont f = b->font();
    f.setBold(it->BoldText);
    b->setFont(f);
    b->setEnabled(it->Enabled);
    const QString caption = it->Text;
    connect(b, &QPushButton::clicked, this, [this, caption] { Finish(caption); });
    // The filter sees a key before the focused button does, which would otherwise act on the
    // arrows itself.
    b->installEventFilter(this);
    // The loop runs from right to left, so of several flagged buttons the leftmost one wins.
    if (it->IsFocused) focused = b;
    FButtons.append(b);
    inOrder.prepend(b);
  }
  for (QPushButton* b : inOrder) row->addWidget(b);
  if (!Image.isNull()) FImage->setPixmap(QPixmap::fromImage(Image));
  resize(kDesignWidth, kDesignHeight);
  if (focused) focused->setFocus(Qt::OtherFocusReason);
}

TMessageBoxForm::~TMessageBoxForm() { MessageBoxActive = false; }

// The width left for the label is the form less both inner margins and the image: 319 - 20 - 50 =
// 249. The label's own left margin is not taken off here, as heightForWidth allows for it.
int TMessageBoxForm::LabelHeightAt(int formWidth) const {
  const int avail = formWidth - 2 * kInnerMargin - kImageWidth;
  const int h = FLabelText->heightForWidth(std::max(1, avail));
  return h >= 0 ? h : FLabelText->sizeHint().height();
}

// Measures the text at the design width, whatever width the caller gives, and compares it with the
// 46 of the image. A label 94 high gives an automatic box of 380 by 102 + (94 - 46) = 150; a given
// width or height is taken as it is.
void TMessageBoxForm::ApplySize(int Width, int Height) {
  FStateWidth = Width;
  FStateHeight = Height;
  int labelHeight = LabelHeightAt(kDesignWidth);
  // One line: the text stands centred.
  const int oneLine = FLabelText->fontMetrics().height();
  // The design height of 16 may be less than one line of a larger font, so the font's line height
  // counts too.
  if (labelHeight <= std::max<int>(int(FHeightLabel), oneLine)) {
    FTextCentred = true;
    FLabelText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    FLabelText->setContentsMargins(kLabelLeftMarginCentred, 0, 0, 0);
    // The centred label has a left margin of 5 instead of 20, so its text has more width and may
    // need another height.
    labelHeight = LabelHeightAt(kDesignWidth);
  }
  const bool imageLower = kImageHeight < labelHeight;
  int w = kDesignWidth;
  if (Width == -1) {
    if (imageLower) w = kWideWidth;
  } else {
    w = Width;
  }
  int h = kDesignHeight;
  if (Height == -1) {
    if (imageLower) h += int(std::lround(double(labelHeight - kImageHeight)));
  } else {
    h = Height;
  }
  // A short text beside a higher image stands in the middle.
  if (!imageLower) FLabelText->setAlignment((FLabelText->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
  setFixedSize(w, h);
}

// Uses the box's current size, so it comes after ApplySize. A main window 800 wide at x 100 and a
// box of 319 give 100 + round(240.5) = 341.
void TMessageBoxForm::Centre() {
  QWidget* main = MessageBoxMainWindow();
  if (!main) return;
  const QRect r = main->frameGeometry();
  const int left = r.left() + int(std::lround((r.width() - width()) / 2.0));
  const int top = r.top() + int(std::lround((r.height() - height()) / 2.0));
  move(left, top);
}

QList<QPushButton*> TMessageBoxForm::ButtonsInOrder() const {
  QList<QPushButton*> r;
  for (auto it = FButtons.rbegin(); it != FButtons.rend(); ++it) r.append(*it);
  return r;
}

// The first caption wins and later ones are dropped. An empty result closes the box as rejected,
// so a button with an empty caption counts as closing too.
void TMessageBoxForm::Finish(const QString& result) {
  if (!FResult.isEmpty() || result.isEmpty()) {
    if (result.isEmpty()) reject();
    return;
  }
  FResult = result;
  accept();
}

// Called from the buttons' event filter and from the box's own keyPressEvent, so the keys act the
// same whether a button or the box has the focus.
bool TMessageBoxForm::HandleKey(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // With several buttons Enter needs a focused, enabled one; otherwise the key is swallowed
      // and the box stays open. With one button or none it closes the box with "", even when that
      // button has the focus.
      if (FButtons.size() > 1) {
        auto* b = qobject_cast<QPushButton*>(focusWidget());
        if (b && FButtons.contains(b) && b->isEnabled()) b->click();
        return true;
      }
      Finish(QString());
      return true;
    }
    case Qt::Key_Escape:
      Finish(QString());
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
      const QList<QPushButton*> order = ButtonsInOrder();
      if (order.isEmpty()) return true;
      auto* b = qobject_cast<QPushButton*>(focusWidget());
      const qsizetype i = b ? order.indexOf(b) : -1;
      if (i < 0) {
        order.last()->setFocus(Qt::TabFocusReason);
      } else if (key == Qt::Key_Left && i > 0) {
        order[i - 1]->setFocus(Qt::BacktabFocusReason);
      } else if (key == Qt::Key_Right && i + 1 < order.size()) {
        order[i + 1]->setFocus(Qt::TabFocusReason);
      }
      return true;
    }
    default:
      return false;
  }
}

bool TMessageBoxForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    // Keypad Enter carries KeypadModifier, so that one is let through; with any other modifier the
    // key is left to Qt.
    if (k->modifiers() & ~(Qt::KeypadModifier)) return QDialog::eventFilter(watched, event);
    if (HandleKey(k->key())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TMessageBoxForm::keyPressEvent(QKeyEvent* event) {
  if (!(event->modifiers() & ~(Qt::KeypadModifier)) && HandleKey(event->key())) return;
  QDialog::keyPressEvent(event);
}

QString TMessageBoxForm::Show(QWidget* /*Owner*/, const QString& Title, const QString& Text, const QImage& Image,
                              const TMessageBoxButtons& Buttons, int Width, int Height) {
  if (gScript) {
    TMessageBoxRequest request{Title, Text, {}, !Image.isNull(), Buttons};
    for (const TMessageBoxButton& b : Buttons) request.Buttons.append(b.Text);
    // No box is made here to set the flag, so it is set by hand and must be cleared on a throwing
    // step too.
    MessageBoxActive = true;
    QString answer;
    try {
      answer = gScript->Take(request);
    } catch (...) {
      MessageBoxActive = false;
      throw;
    }
    MessageBoxActive = false;
    return answer;
  }
  TMessageBoxForm box(Title, Text, Image, Buttons);
  box.ApplySize(Width, Height);
  box.Centre();
  box.exec();
  return box.Result();
}

TMessageBoxScript::TMessageBoxScript() { gScript = this; }
TMessageBoxScript::~TMessageBoxScript() {
  if (gScript == this) gScript = nullptr;
}

TMessageBoxScript& TMessageBoxScript::Answer(const QString& caption) {
  return Then([caption](const TMessageBoxRequest&) { return caption; });
}

TMessageBoxScript& TMessageBoxScript::Then(TMessageBoxStep step) {
  FSteps.append(std::move(step));
  return *this;
}

QString TMessageBoxScript::Take(const TMessageBoxRequest& request) {
  // Recorded before the step runs, so the request is kept even if the step throws.
  FRequests.append(request);
  if (FSteps.isEmpty()) {
    ++FUnanswered;
    return QString();
  }
  // Taken off the list before it runs, so a box opened from within the step gets the next one.
  TMessageBoxStep step = FSteps.takeFirst();
  return step(request);
}
