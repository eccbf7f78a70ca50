/*
 * Paints the speech bubble and runs the grip that resizes a callout, and maps controls into a
 * pages view's scrolled content. The shape setters store a value and repaint; painting derives the
 * outline afresh from BodyRect and PointerTip, so no geometry is cached. Opacity and shadow share
 * the widget's single graphics effect through ApplyEffect. A press on the grip records the start,
 * then a timer polls the mouse and passes each position to Follow.
 */
#include "formview/uCalloutRectangle.h"

#include "formview/uComponents.h"
#include "formview/uWidokStronFormularzy.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

TCalloutRectangle::TCalloutRectangle(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_Hover);
  setMouseTracking(true);
}

void TCalloutRectangle::SetCalloutPosition(TCalloutPosition value) {
  FCalloutPosition = value;
  update();
}

void TCalloutRectangle::SetCalloutLength(float value) {
  FCalloutLength = value;
  update();
}

void TCalloutRectangle::SetCalloutWidth(float value) {
  FCalloutWidth = value;
  update();
}

void TCalloutRectangle::SetCalloutOffset(float value) {
  FCalloutOffset = value;
  update();
}

void TCalloutRectangle::SetFill(const QBrush& value) {
  FFill = value;
  update();
}

void TCalloutRectangle::SetStroke(TAlphaColor value) {
  FStroke = value;
  update();
}

void TCalloutRectangle::SetStrokeThickness(float value) {
  FStrokeThickness = value;
  update();
}

// Values are clamped, so 1.5 becomes 1. An unchanged value returns early only if an effect is
// installed; otherwise ApplyEffect still decides what the panel carries.
void TCalloutRectangle::SetOpacity(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  if (value == FOpacity && graphicsEffect()) return;
  FOpacity = value;
  ApplyEffect();
}

void TCalloutRectangle::SetShadow(bool value) {
  FShadow = value;
  ApplyEffect();
}

void TCalloutRectangle::ApplyEffect() {
  // A widget carries one effect: the translucency while fading, the shadow
  // once fully opaque.
  if (FOpacity < 1) {
    // An opacity effect already in place is reused, so a fade only changes its number. If a shadow
    // is installed the cast gives null, and setGraphicsEffect deletes that shadow.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
    if (!effect) {
      effect = new QGraphicsOpacityEffect(this);
      setGraphicsEffect(effect);
    }
    effect->setOpacity(FOpacity);
  } else if (FShadow && ComponentsShadowsEnabled()) {
    if (!qobject_cast<TShadowEffect*>(graphicsEffect())) setGraphicsEffect(new TShadowEffect(this));
  } else {
    setGraphicsEffect(nullptr);
  }
  update();
}

// Compares the global cursor position with the panel's rectangle instead of tracking enter and
// leave events, so children count too. A hidden panel answers false.
bool TCalloutRectangle::IsMouseOver() const {
  return isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
}

// Cuts the pointer's strip off one side. At 200 x 100 with the pointer on Top and a length of 11,
// the body runs from y = 11 to 100.
QRectF TCalloutRectangle::BodyRect() const {
  QRectF r(0, 0, width(), height());
  switch (FCalloutPosition) {
    case TCalloutPosition::Top: r.setTop(FCalloutLength); break;
    case TCalloutPosition::Bottom: r.setBottom(height() - FCalloutLength); break;
    case TCalloutPosition::Left: r.setLeft(FCalloutLength); break;
    case TCalloutPosition::Right: r.setRight(width() - FCalloutLength); break;
  }
  return r;
}

// Offset and width are measured along the side that carries the pointer. On a side of 200 with a
// width of 23, offset 0 starts at 88.5 and puts the tip at 100; offset 20 puts it at 31.5.
QPointF TCalloutRectangle::PointerTip() const {
  const bool horizontal = FCalloutPosition == TCalloutPosition::Top || FCalloutPosition == TCalloutPosition::Bottom;
  const double side = horizontal ? width() : height();
  const double start = FCalloutOffset != 0 ? FCalloutOffset : (side - FCalloutWidth) / 2;
  const double mid = start + FCalloutWidth / 2;
  switch (FCalloutPosition) {
    case TCalloutPosition::Top: return {mid, 0};
    case TCalloutPosition::Bottom: return {mid, double(height())};
    case TCalloutPosition::Left: return {0, mid};
    case TCalloutPosition::Right: return {double(width()), mid};
  }
  return {};
}

void TCalloutRectangle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A pen is centred on its path, so body and tip move inward by half the thickness; otherwise the
  // widget's edge would clip the outline.
  const double half = FStrokeThickness / 2;
  const QRectF body = BodyRect().adjusted(half, half, -half, -half);
  const QPointF tip = PointerTip();
  const double w2 = FCalloutWidth / 2;
  QPainterPath path;
  path.addRect(body);
  if (FCalloutLength > 0 && FCalloutWidth > 0) {
    QPolygonF pointer;
    switch (FCalloutPosition) {
      case TCalloutPosition::Top:
        pointer << QPointF(tip.x() - w2, body.top()) << QPointF(tip.x(), tip.y() + half)
                << QPointF(tip.x() + w2, body.top());
        break;
      case TCalloutPosition::Bottom:
        pointer << QPointF(tip.x() - w2, body.bottom()) << QPointF(tip.x(), tip.y() - half)
                << QPointF(tip.x() + w2, body.bottom());
        break;
      case TCalloutPosition::Left:
        pointer << QPointF(body.left(), tip.y() - w2) << QPointF(tip.x() + half, tip.y())
                << QPointF(body.left(), tip.y() + w2);
        break;
      case TCalloutPosition::Right:
        pointer << QPointF(body.right(), tip.y() - w2) << QPointF(tip.x() - half, tip.y())
                << QPointF(body.right(), tip.y() + w2);
        break;
    }
    pointer << pointer.first();
    QPainterPath pp;
    pp.addPolygon(pointer);
    // Uniting the shapes removes the edge they share, so the outline runs around body and pointer
    // as one figure.
    path = path.united(pp);
  }
  QBrush fill = FFill;
  if (fill.gradient()) {
    // Gradients in object coordinates are stretched over the body.
    QBrush b(*fill.gradient());
    fill = b;
  }
  p.setBrush(fill);
  p.setPen(FStroke ? QPen(ToQColor(FStroke), FStrokeThickness) : QPen(Qt::NoPen));
  p.drawPath(path);
}

void TCalloutRectangle::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (OnMouseEnter) OnMouseEnter();
}

void TCalloutRectangle::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (OnMouseLeave) OnMouseLeave();
}

// --- the pages view's content coordinates ------------------------------------------------------------

TWidokStronFormularzy* FindPagesView(const QWidget* control) {
  const QWidget* w = control;
  for (int i = 0; w && i < 50; ++i, w = w->parentWidget())
    if (auto* view = dynamic_cast<TWidokStronFormularzy*>(const_cast<QWidget*>(w))) return view;
  return nullptr;
}

// Without a control, a view or a content widget, `pos` comes back unchanged. The control must be a
// descendant of the content widget, because mapTo needs an ancestor as its target.
QPointF PagesViewContentPos(const QWidget* control, TWidokStronFormularzy* view, QPointF pos) {
  if (!control || !view) return pos;
  QWidget* content = view->widget();
  if (!content) return pos;
  // The content widget moves as the view scrolls: positions on it are
  // already content positions.
  const QPoint offset = control->mapTo(content, QPoint(0, 0));
  return pos + QPointF(offset);
}

QSizeF PagesViewContentSize(TWidokStronFormularzy* view) {
  if (!view) return {};
  const QWidget* content = view->widget();
  // The content widget spans every page of the view.
  return content ? QSizeF(content->width(), content->height()) : QSizeF();
}

TCalloutSizeGrip::TCalloutSizeGrip(QWidget* callout) : QWidget(callout) {
  resize(kSize, kSize);
  setCursor(Qt::SizeFDiagCursor);
  FResizeTimer.setInterval(1);
  QObject::connect(&FResizeTimer, &QTimer::timeout, this, [this] { ResizeTick(); });
  MousePos = [] { return QCursor::pos(); };
  LeftButtonDown = [] { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); };
}

// Adds the mouse's travel in global coordinates, which moving the grip doesn't disturb, to the
// grip's start. Pressed at grip (180, 80) with the mouse at (500, 400), a mouse now at (510, 395)
// gives (190, 75).
void TCalloutSizeGrip::ResizeTick() {
  // Follows the mouse wherever it goes while the button is held.
  const QPoint now = MousePos();
  const int gx = FStartX + (now.x() - FMousePos.x());
  const int gy = FStartY + (now.y() - FMousePos.y());
  move(gx, gy);
  Follow(gx, gy);
  // Checked last, so the tick that finds the button released still applies the final position, and
  // dragging ends even without a release event.
  if (!LeftButtonDown()) FResizeTimer.stop();
}

void TCalloutSizeGrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The grip is square, so its width serves both axes. At 15 the dots start at 11, 8 and 5, a
  // triangle in the lower right corner.
  const int w = width();
  const QColor grey = QColor::fromRgba(0xFFA9A9A9);
  for (const QPoint& at : {QPoint(w - 4, w - 4), QPoint(w - 7, w - 4), QPoint(w - 10, w - 4), QPoint(w - 4, w - 7),
                           QPoint(w - 4, w - 10), QPoint(w - 7, w - 7)})
    p.fillRect(QRect(at, QSize(2, 2)), grey);
}

void TCalloutSizeGrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  FMousePos = MousePos();
  FStartX = x();
  FStartY = y();
  FResizeTimer.start();
}

void TCalloutSizeGrip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) FResizeTimer.stop();
}
