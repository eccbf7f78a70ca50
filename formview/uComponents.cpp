/*
 * Supplies a tool button with a delayed hint popup, an image label that plays frame animations,
 * and shadow and glow effects, along with a shared settings pointer and icon source. Hovering
 * starts the button's hint timer; its timeout builds the popup on first use, then sizes and places
 * it, and leaving or clicking stops the timer. Clicks pass through one handler that deals with the
 * hint before OnClick. The effects read the settings when constructed, so these must be set before
 * the widgets are built.
 */
#include "formview/uComponents.h"

#include "formview/uFormulSettings.h"
#include "platform/ProgramResources.h"
#include "platform/ui/ProgramResourceImages.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Not owned: the object must stay alive until it is replaced here, because
// ComponentsShadowsEnabled reads it on each call. While it is null, shadows are on.
const TFormulSettings* gSettings = nullptr;

QHash<QString, QImage>& IconCache() {
  static QHash<QString, QImage> cache;
  return cache;
}

// A name X is looked up as the resource X_PNG. A missing or failing resource is cached as a null
// image, so later requests neither search nor throw again.
QImage DefaultIcon(const QString& name) {
  auto& cache = IconCache();
  auto it = cache.find(name);
  if (it != cache.end()) return *it;
  QImage image;
  const QString res = name + u"_PNG";
  try {
    if (ResourceExists(res)) image = LoadResourceBitmap(res);
  } catch (...) {
    image = QImage();
  }
  cache.insert(name, image);
  return image;
}

TFormViewIconSource& IconSource() {
  static TFormViewIconSource source;
  return source;
}

}  // namespace

void SetComponentsFormulSettings(const TFormulSettings* Settings) { gSettings = Settings; }
const TFormulSettings* ComponentsFormulSettings() { return gSettings; }
bool ComponentsShadowsEnabled() { return gSettings ? gSettings->ShadowsEnabled : true; }

void SetFormViewIconSource(TFormViewIconSource Source) { IconSource() = std::move(Source); }
// An installed source is asked on each call and bypasses the cache; while it is empty, DefaultIcon
// answers.
QImage FormViewIcon(const QString& Name) { return IconSource() ? IconSource()(Name) : DefaultIcon(Name); }

// --- TSpeedButton -------------------------------------------------------------------------------------

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
  setObjectName(QStringLiteral("formulspeedbuttonstyle"));
  setAutoRaise(true);
  connect(this, &QAbstractButton::clicked, this, &TSpeedButton::HandleClick);
}

TSpeedButton::~TSpeedButton() {
  delete FHintTimer;
  delete FOnClickTimer;
  delete FPopup;
}

// Deleting the popup also deletes the panel and label inside it, so their pointers must be cleared
// too; other methods test them before use.
void TSpeedButton::FreeHint() {
  delete FHintTimer;
  FHintTimer = nullptr;
  delete FPopup;
  FPopup = nullptr;
  FCalloutPanel = nullptr;
  FLabel = nullptr;
}

// The timer exists only while there is a hint, and ShowHint and HandleClick use it as that sign. A
// blank text, even one of spaces, removes timer and popup.
void TSpeedButton::SetHint(const QString& Value) {
  FHint = Value;
  if (Value.trimmed().isEmpty()) {
    FreeHint();
    return;
  }
  if (!FHintTimer) {
    FHintTimer = new QTimer(this);
    FHintTimer->setSingleShot(true);
    FHintTimer->setInterval(kHintDelayMs);
    connect(FHintTimer, &QTimer::timeout, this, &TSpeedButton::ShowHint);
  }
  if (FLabel) FLabel->setText(Value);
}

void TSpeedButton::EnsurePopup() {
  // Built when first shown: a tree of many buttons with hints stays cheap.
  if (FPopup) return;
  FPopup = new QFrame(this, Qt::ToolTip | Qt::FramelessWindowHint);
  FPopup->setAttribute(Qt::WA_TranslucentBackground);
  FPopup->setAttribute(Qt::WA_ShowWithoutActivating);
  auto* outer = new QVBoxLayout(FPopup);
  outer->setContentsMargins(1, 1, 1, 1);
  FCalloutPanel = new QFrame(FPopup);
  FCalloutPanel->setObjectName(QStringLiteral("CalloutPanel"));
  outer->addWidget(FCalloutPanel);
  auto* inner = new QVBoxLayout(FCalloutPanel);
  FLabel = new QLabel(FCalloutPanel);
  FLabel->setWordWrap(false);
  inner->addWidget(FLabel);
  auto* shadow = new TShadowEffect(FCalloutPanel);
  FCalloutPanel->setGraphicsEffect(shadow);
  SetHintTextAlgin(FHintTextAlgin);
  ArrangeCallout();
  FLabel->setText(FHint);
}

void TSpeedButton::SetHintTextAlgin(Qt::Alignment Value) {
  FHintTextAlgin = Value;
  if (!FLabel) return;
  FLabel->setAlignment(Value | Qt::AlignVCenter);
  FLabel->setContentsMargins((Value & Qt::AlignLeading) || (Value & Qt::AlignLeft) ? 10 : 0, 0, 0, 0);
}

void TSpeedButton::SetHintPosition(TPlacement Value) {
  FHintPlacement = Value;
  ArrangeCallout();
}

// Reserves kCalloutLength as a margin on the side facing the button: above for the Bottom
// placements, left for Right, below for TopCenter. Other placements return early with the paddings
// as they were.
void TSpeedButton::ArrangeCallout() {
  switch (FHintPlacement) {
    case TPlacement::Bottom:
    case TPlacement::BottomCenter:
      FPaddingLeft = 0, FPaddingTop = kCalloutLength, FPaddingBottom = 0, FCornerRadius = 5;
      break;
    case TPlacement::Right:
    case TPlacement::RightCenter:
      FPaddingLeft = kCalloutLength, FPaddingTop = 0, FPaddingBottom = 0, FCornerRadius = 0;
      break;
    case TPlacement::TopCenter:
      FPaddingLeft = 0, FPaddingTop = 0, FPaddingBottom = kCalloutLength, FCornerRadius = 5;
      break;
    default:
      return;
  }
  if (!FCalloutPanel) return;
  FPopup->layout()->setContentsMargins(1 + FPaddingLeft, 1 + FPaddingTop, 1, 1 + FPaddingBottom);
  FCalloutPanel->setStyleSheet(QStringLiteral("#CalloutPanel { background-color: #CCE8FF; border: 1px solid #A9A9A9; "
                                              "border-radius: %1px; }")
                                   .arg(FCornerRadius));
}

void TSpeedButton::ShowHint() {
  if (!FHintTimer) return;
  EnsurePopup();
  if (FHintTimer) FHintTimer->stop();
  // Run again on each show, because the previous one may have set the radius to 0 further down.
  ArrangeCallout();
  const QFontMetrics fm(FLabel->font());
  const QSize text = fm.size(0, FHint);
  const bool leftEdge = FHintPlacement == TPlacement::Right || FHintPlacement == TPlacement::RightCenter;
  QSize popup = leftEdge ? QSize(text.width() + 20, std::max(text.height() + 2, FCalloutPanel->width() + 2))
                         : QSize(text.width() + 20, text.height() + 20);
  FPopup->resize(popup);

  // Where the callout's arrow stands, corrected near the screen's edges.
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  const int x = origin.x();
  const QScreen* screen = this->screen();
  const int screenWidth = screen ? screen->geometry().width() : 1920;
  const int panelWidth = popup.width();
  bool corrected = false;
  FPointerOffset = 0;
  if (FHintPlacement == TPlacement::Bottom) {
    FPointerOffset = 2 * kCalloutLength - panelWidth + 1;
  } else if (FHintPlacement == TPlacement::BottomCenter || FHintPlacement == TPlacement::TopCenter) {
    // For BottomCenter with x = 50, a button 20 wide and a panel 200 wide, half the panel exceeds
    // 50, so the offset is 48. The position below becomes 50 - 90 + (100 - 48 - 10) = 2, just
    // inside the left screen edge.
    if (panelWidth / 2 > x) {
      FPointerOffset = x - 2;
      corrected = true;
    } else if (panelWidth / 2 > screenWidth - x) {
      FPointerOffset = x - screenWidth + width() + 2;
      corrected = true;
    }
  }
  // Only Bottom can arrive here uncorrected with a non-zero offset. Its panel gets square corners,
  // so the style must be set again after ArrangeCallout.
  if (!corrected && FPointerOffset != 0) FCornerRadius = 0;
  FCalloutPanel->setStyleSheet(QStringLiteral("#CalloutPanel { background-color: #CCE8FF; border: 1px solid #A9A9A9; "
                                              "border-radius: %1px; }")
                                   .arg(FCornerRadius));
  QPoint at;
  switch (FHintPlacement) {
    case TPlacement::Bottom:
      at = QPoint(x + width() - panelWidth, origin.y() + height());
      break;
    case TPlacement::Right:
    case TPlacement::RightCenter:
      at = QPoint(x + width(), origin.y() + (height() - popup.height()) / 2);
      break;
    case TPlacement::TopCenter:
      at = QPoint(x + (width() - panelWidth) / 2 + (corrected ? panelWidth / 2 - FPointerOffset : 0),
                  origin.y() - popup.height());
      break;
    default:
      at = QPoint(x + (width() - panelWidth) / 2 + (corrected ? panelWidth / 2 - FPointerOffset - width() / 2 : 0),
                  origin.y() + height());
      break;
  }
  FPopup->move(at);
  FPopup->show();
}

void TSpeedButton::CloseHint() {
  if (FPopup) FPopup->hide();
}

// The 1 ms single shot makes OnClick run from the event loop, after the button's own click
// handling has returned. OnClick is tested again on timeout because it may have been cleared
// meanwhile; switching the mode off drops a pending click.
void TSpeedButton::SetTimerClick(bool Value) {
  if (Value == FTimerClick) return;
  FTimerClick = Value;
  if (Value) {
    FOnClickTimer = new QTimer(this);
    FOnClickTimer->setSingleShot(true);
    FOnClickTimer->setInterval(1);
    connect(FOnClickTimer, &QTimer::timeout, this, [this] {
      FOnClickTimer->stop();
      if (OnClick) OnClick();
    });
  } else {
    delete FOnClickTimer;
    FOnClickTimer = nullptr;
  }
}

// The hover timer is stopped first, so a hint still waiting can't pop up after the click.
void TSpeedButton::HandleClick() {
  if (FHintTimer) FHintTimer->stop();
  if (FHintTimer) {
    if (ShowHintOnClick) {
      ShowHint();
    } else {
      CloseHint();
    }
  }
  if (FTimerClick && OnClick) {
    FOnClickTimer->start();
    return;
  }
  if (OnClick) OnClick();
}

// A null image removes the picture, but the text cleared by an earlier bitmap isn't restored.
void TSpeedButton::AssignBitmap(const QImage& Bitmap) {
  if (Bitmap.isNull()) {
    delete FImage;
    FImage = nullptr;
    return;
  }
  setText(QString());
  if (!FImage) {
    FImage = new TImage(this);
    FImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    FImage->setGeometry(rect().adjusted(2, 2, -2, -2));
    FImage->setScaledContents(true);
    FImage->show();
  }
  FImage->SetBitmap(Bitmap);
}

void TSpeedButton::enterEvent(QEnterEvent* event) {
  QToolButton::enterEvent(event);
  if (FHintTimer) FHintTimer->start();
}

void TSpeedButton::leaveEvent(QEvent* event) {
  QToolButton::leaveEvent(event);
  if (FHintTimer) FHintTimer->stop();
  if (!LeaveHintOpen) CloseHint();
}

void TSpeedButton::focusInEvent(QFocusEvent* event) {
  QToolButton::focusInEvent(event);
  if (focusPolicy() != Qt::NoFocus && ShowFocusBorder) {
    FFocusBorderShown = true;
    update();
  }
}

void TSpeedButton::focusOutEvent(QFocusEvent* event) {
  QToolButton::focusOutEvent(event);
  FFocusBorderShown = false;
  update();
}

void TSpeedButton::paintEvent(QPaintEvent* event) {
  QToolButton::paintEvent(event);
  // Refitted on each paint, so the picture follows a change of the button's size.
  if (FImage) FImage->setGeometry(rect().adjusted(2, 2, -2, -2));
  if (!FFocusBorderShown) return;
  QPainter p(this);
  QPen pen(QColor::fromRgba(0xFF808080));
  pen.setStyle(Qt::DashLine);
  pen.setWidth(1);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // drawRect reaches one pixel past the width and height, hence the larger right and bottom
  // values: at 20 x 20 the line runs from 3 to 16 across and 2 to 17 down, leaving equal margins
  // on opposite sides.
  p.drawRect(rect().adjusted(3, 2, -4, -3));
}

// --- TImage -------------------------------------------------------------------------------------------

TImage::TImage(QWidget* parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

TImage::~TImage() { delete FGifTimer; }

void TImage::SetBitmap(const QImage& Value) {
  FBitmap = Value;
  setPixmap(Value.isNull() ? QPixmap() : QPixmap::fromImage(Value));
}

// Shows the first frame but leaves the timer stopped until GifStart. An empty name drops the
// animation and keeps the last picture standing.
void TImage::SetGifResName(const QString& Value) {
  delete FGifTimer;
  FGifTimer = nullptr;
  FGifFrameList.clear();
  FGifResName = Value;
  if (Value.isEmpty()) return;
  FGifCurrentFrameIndex = 0;
  FGifFrameList = LoadResourceBitmaps(Value);
  FGifTimer = new QTimer(this);
  FGifTimer->setInterval(kFrameMs);
  connect(FGifTimer, &QTimer::timeout, this, &TImage::NextFrame);
  NextFrame();
}

// With three frames, showing index 2 moves the index to 3, which wraps to 0. Without GifLoop the
// timer stops there with the last frame still visible, and a later GifStart plays from the
// beginning.
void TImage::NextFrame() {
  if (FGifCurrentFrameIndex >= 0 && FGifCurrentFrameIndex < FGifFrameList.size()) {
    SetBitmap(FGifFrameList[FGifCurrentFrameIndex]);
    ++FGifCurrentFrameIndex;
  }
  if (FGifCurrentFrameIndex >= FGifFrameList.size()) {
    FGifCurrentFrameIndex = 0;
    if (FGifTimer && !GifLoop) FGifTimer->stop();
  }
}

void TImage::SetGifCurrentFrameIndex(int Value) {
  if (!FGifTimer) return;
  // Read before NextFrame, which may stop the timer on the last frame; a running animation then
  // starts again with a full interval for the chosen frame.
  const bool running = FGifTimer->isActive();
  FGifTimer->stop();
  FGifCurrentFrameIndex = Value;
  NextFrame();
  if (running) FGifTimer->start();
}

void TImage::GifStart() {
  if (FGifTimer) FGifTimer->start();
}

void TImage::GifStop() {
  if (FGifTimer) FGifTimer->stop();
}

// --- effects ------------------------------------------------------------------------------------------

TShadowEffect::TShadowEffect(QObject* parent) : QGraphicsDropShadowEffect(parent) {
  setBlurRadius(8);
  setOffset(2, 2);
  setColor(QColor(0, 0, 0, 110));
  QGraphicsDropShadowEffect::setEnabled(ComponentsShadowsEnabled());
}

// Ignored while shadows are switched off, so a caller can't bring one back against the setting.
void TShadowEffect::SetEnabled(bool Value) {
  if (ComponentsShadowsEnabled()) QGraphicsDropShadowEffect::setEnabled(Value);
}

// The zero offset spreads the golden blur evenly around the widget, which makes it a glow instead
// of a shadow.
TGlowEffect::TGlowEffect(QObject* parent) : QGraphicsDropShadowEffect(parent) {
  setBlurRadius(10);
  setOffset(0, 0);
  setColor(QColor(255, 215, 0, 160));
  QGraphicsDropShadowEffect::setEnabled(ComponentsShadowsEnabled());
}

void TGlowEffect::SetEnabled(bool Value) {
  if (ComponentsShadowsEnabled()) QGraphicsDropShadowEffect::setEnabled(Value);
}
