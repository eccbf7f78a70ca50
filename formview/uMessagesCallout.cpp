/*
 * Shows a field's messages in a bubble whose arrow points at the field's control on the form page.
 * UpdatePosition leads the work: it places the panel at once and again from a 1 ms timer, and
 * restarts the fade when animation is on. Place puts the panel above or below the control, keeps
 * it within the pages' content and aims the arrow. Dragging the grip resizes the panel and places
 * it again. Detach cuts the link to the control, and placing stops from then on.
 */
#include "formview/uMessagesCallout.h"

#include "formview/uAnimatedFloat.h"
#include "formview/uComponents.h"
#include "formview/uFormulComponents.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uMessagesPanel.h"
#include "formview/uWidokStronFormularzy.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

// --- TFormulSizeGrip ---------------------------------------------------------------------------------

TFormulSizeGrip::TFormulSizeGrip(TMessagesCalloutPanel* callout)
    : TCalloutSizeGrip(callout), FMessagesCalloutPanel(callout) {
  setObjectName(QStringLiteral("formulsizegrip"));
}

void TFormulSizeGrip::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  TCalloutSizeGrip::mousePressEvent(event);
}

void TFormulSizeGrip::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  TCalloutSizeGrip::mouseReleaseEvent(event);
}

// The grip's corner becomes the panel's corner: a grip 10 wide at x 290 makes the panel 300 wide.
// The floor of 1 only keeps the size valid; Place then applies the real minimum.
void TFormulSizeGrip::Follow(int x, int y) {
  FMessagesCalloutPanel->resize(std::max(1, x + width()), std::max(1, y + height()));
  FMessagesCalloutPanel->UpdatePosition();
}

void TFormulSizeGrip::UpdatePosition() {
  raise();
  const int len = static_cast<int>(std::lround(FMessagesCalloutPanel->CalloutLength()));
  // With the arrow at the top the body reaches the panel's lower edge; otherwise the arrow takes
  // the lowest part and the grip sits above it. For a panel 60 high, an arrow of 11 and a grip of
  // 10, that is y 50 or 39.
  const int gy = FMessagesCalloutPanel->CalloutPosition() == TCalloutPosition::Top
                     ? FMessagesCalloutPanel->height() - height()
                     : FMessagesCalloutPanel->height() - len - height();
  move(FMessagesCalloutPanel->width() - width(), gy);
}

// --- TMessagesCalloutPanel ---------------------------------------------------------------------------

namespace {

struct TBoxRect {
  double X = 0, Y = 0, W = 0, H = 0;
};

// Gives the control's box in page coordinates, or all zeros when the control or page is missing,
// which Place takes as nothing to aim at. A control nested deeper is mapped, so page must be one
// of its ancestors.
TBoxRect BoxOf(TFormulControl* c, QWidget* page) {
  TBoxRect b;
  IControlInterface* ci = c ? c->ControlInterface() : nullptr;
  QWidget* control = ci ? ci->GetControl() : nullptr;
  if (!control || !page) return b;
  const QPoint pos = control->parentWidget() == page ? control->pos() : control->mapTo(page, QPoint(0, 0));
  b.X = pos.x();
  b.Y = pos.y();
  b.W = ci->GetWidth();
  b.H = ci->GetHeight();
  return b;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

TMessagesCalloutPanel::TMessagesCalloutPanel(TFormulControl* formulControl)
    : TCalloutRectangle(formulControl ? formulControl->StronaFormularza() : nullptr),
      FBackground(new QWidget(this)),
      FFormulControl(formulControl) {
  setObjectName(QStringLiteral("MessagesCallout"));
  setCursor(Qt::ArrowCursor);
  resize(kWidth, 60);
  setContentsMargins(1, Round(CalloutLength()) + 1, 1, 1);
  SetFill(QBrush(ToQColor(0xFFFFFFFF)));
  SetStroke(0xFFA9A9A9);
  FBackground->setAutoFillBackground(true);
  QPalette pal = FBackground->palette();
  pal.setColor(QPalette::Window, Qt::white);
  FBackground->setPalette(pal);
  // Background and messages let the mouse through, so the callout itself receives it.
  FBackground->setAttribute(Qt::WA_TransparentForMouseEvents);
  FMessagesPanel = new TMessagesPanel(this, false);
  FMessagesPanel->setObjectName(QStringLiteral("FormulVertscrollboxmessage"));
  FMessagesPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
  FMessagesPanel->raise();
  FSizeGrip = new TFormulSizeGrip(this);
  FSizeGrip->raise();
  for (QTimer* t : {&FUpdatePositionTimer, &FRepaintTimer}) {
    t->setSingleShot(true);
    t->setInterval(1);
  }
  connect(&FUpdatePositionTimer, &QTimer::timeout, this, [this] {
    FUpdatePositionTimer.stop();
    // Detach may have cleared the control since the timer was started.
    if (!FFormulControl) return;
    Place();
    if (FFormulControl->SubField()) FRepaintTimer.start();
  });
  connect(&FRepaintTimer, &QTimer::timeout, this, [this] {
    FRepaintTimer.stop();
    update();
    FCloseImage->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  });
  SetShadow(true);
  FFadeAnimation = std::make_unique<TAnimatedFloat>();
  FFadeAnimation->Time = kFadeMs;
  FFadeAnimation->StartValue = 0;
  FFadeAnimation->StopValue = kFadeOpacity;
  FFadeAnimation->AnimatedFloatEvent = [this](TAnimatedFloat*, double, double, double v) {
    SetOpacity(static_cast<float>(v));
    // The border colour depends on the opacity, so it is set again at each step.
    Recolour();
  };
  FCloseImage = new TImage(this);
  FCloseImage->setObjectName(QStringLiteral("CloseImage"));
  FCloseImage->setScaledContents(true);
  FCloseImage->SetBitmap(FormViewIcon(QStringLiteral("Delete")));
  FCloseImage->setGeometry(width() - 16, 0, 16, 16);
  FCloseImage->setCursor(Qt::PointingHandCursor);
  FCloseImage->installEventFilter(this);
  FCloseImage->raise();
  // Arranging and placing use the message panel, the grip and the close image, so they must follow
  // the creation of all three.
  ArrangeChildren();
  // Placed at once, as after its construction.
  UpdatePosition();
}

TMessagesCalloutPanel::~TMessagesCalloutPanel() {
  FFadeAnimation->Stop();
  FUpdatePositionTimer.stop();
  FRepaintTimer.stop();
}

void TMessagesCalloutPanel::CloseClicked() { hide(); }

// Lets the panel outlive its control: the timers and the fade stop first, then UpdatePosition does
// nothing and leaving with the mouse only dims the panel.
void TMessagesCalloutPanel::Detach() {
  FUpdatePositionTimer.stop();
  FRepaintTimer.stop();
  FFadeAnimation->Stop();
  FFormulControl = nullptr;
}

bool TMessagesCalloutPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FCloseImage && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    CloseClicked();
    return true;
  }
  return TCalloutRectangle::eventFilter(watched, event);
}

void TMessagesCalloutPanel::SetAnimation(bool value) {
  FAnimation = value;
  // Starts out invisible; the fade itself begins with the next UpdatePosition.
  if (value) SetOpacity(0);
}

// Makes the panel high enough for all labels: margins of 12 and 1 with labels of 40 give 53. It
// does not move the panel, so one above its control needs UpdatePosition afterwards, as its top
// follows from its height.
void TMessagesCalloutPanel::SetMaxHight() {
  const QMargins m = contentsMargins();
  resize(width(), m.top() + m.bottom() + FMessagesPanel->LabelsHeight());
  FSizeGrip->UpdatePosition();
  raise();
}

void TMessagesCalloutPanel::UpdatePosition() {
  if (!FFormulControl) return;
  Place();
  FUpdatePositionTimer.start();
  if (FAnimation) {
    FFadeAnimation->Stop();
    FFadeAnimation->Start();
  }
}

void TMessagesCalloutPanel::ArrangeChildren() {
  const QRect inner = contentsRect();
  FBackground->setGeometry(inner);
  FMessagesPanel->setGeometry(inner);
  FCloseImage->move(width() - 16, 0);
}

void TMessagesCalloutPanel::resizeEvent(QResizeEvent* event) {
  TCalloutRectangle::resizeEvent(event);
  ArrangeChildren();
}

void TMessagesCalloutPanel::Place() {
  QWidget* page = parentWidget();
  if (FAnimation) FSizeGrip->hide();
  raise();
  const int len = Round(CalloutLength());
  int w = std::max(width(), 100);
  // Leaves room for the arrow and the grip, however small the panel was dragged.
  int h = std::max(height(), FSizeGrip->height() + len + 5);
  const TBoxRect box = BoxOf(FFormulControl, page);
  double y = this->y();
  if (CalloutPosition() == TCalloutPosition::Top) {
    setContentsMargins(1, len + 1, 1, 1);
    y = box.Y + box.H;
  } else {
    setContentsMargins(1, 1, 1, len + 1);
    y = box.Y - h;
  }
  double x = this->x();
  // Centres the panel on the control: a control at 50, 100 wide, and a panel of 300 give 50 + 50 -
  // 150 = -50. Without a box the old x stays.
  if (box.X + box.W != 0 && w != 0) x = box.X + box.W / 2 - w / 2.0;
  double offset = 0;
  if (TWidokStronFormularzy* view = FindPagesView(page)) {
    const QSizeF content = PagesViewContentSize(view);
    const QPointF origin = PagesViewContentPos(page, view);  // the page's corner in the content
    double left = origin.x() + x;
    if (left < 0) {
      x -= left;
      left = 0;
    }
    // Past the right edge the panel moves left. If that takes it over the left edge, it is wider
    // than the content and is cut to that width: 300 in a content of 250 starts at 0 and becomes
    // 250.
    if (left + w > content.width()) {
      const double excess = left + w - content.width();
      x -= excess;
      left -= excess;
      if (left < 0) {
        w = Round(content.width());
        x -= left;
        left = 0;
      }
    }
    const double b = origin.x() + box.X;
    // Moves the arrow back over the control's centre after the shifts. With the panel moved from
    // -50 to 0, the control at 50 and an arrow 20 wide, the offset is 50 + 50 - 10 = 90, and its
    // middle is at 100.
    if (b > left && box.W != 0 && CalloutWidth() != 0) offset = box.W / 2 + (b - left) - CalloutWidth() / 2;
    const double top = origin.y() + y;
    if (top + h > content.height()) h = std::max(1, Round(content.height() - top));
  } else if (box.W != 0) {
    const double b = box.X;
    if (b > x && CalloutWidth() != 0) offset = box.W / 2 + (b - x) - CalloutWidth() / 2;
  }
  SetCalloutOffset(static_cast<float>(offset));
  setGeometry(Round(x), Round(y), w, h);
  // Needed besides resizeEvent, because an unchanged size sends no such event although the margins
  // may have switched sides.
  ArrangeChildren();
  FSizeGrip->UpdatePosition();
  FSizeGrip->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  Recolour();
  FCloseImage->raise();
  FCloseImage->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void TMessagesCalloutPanel::Recolour() {
  TMessageTypeRec rec;
  // Without a record for the highest message type the previous colours stay.
  if (!GetMessageTypeRec(FMessagesPanel->HighestMessageType(), rec)) return;
  SetFill(QBrush(ToQColor(rec.BackGroundColor)));
  SetStroke(Opacity() < 1 ? 0xFFA9A9A9 : 0xFF808080);
}

void TMessagesCalloutPanel::enterEvent(QEnterEvent* event) {
  TCalloutRectangle::enterEvent(event);
  if (!FAnimation) return;
  // The fade must stop first, or its next step would overwrite the full opacity.
  FFadeAnimation->Stop();
  SetOpacity(1);
  Recolour();
}

void TMessagesCalloutPanel::leaveEvent(QEvent* event) {
  TCalloutRectangle::leaveEvent(event);
  if (!FAnimation) return;
  SetOpacity(kFadeOpacity);
  Recolour();
  if (FFormulControl) FFormulControl->MouseOverDelay()->Leave();
}
