/*
 * Builds, places and removes the row of buttons beside a form field's box. Show begins with Hide,
 * makes a callout panel on the box's page and lets AddButton add a button for each handler that is
 * set. The button and handler pairs go into FEventList, which then decides the strip's width, the
 * buttons' order and which handler a click reaches. A click is only noted by ClickButton; the
 * timer then has DeliverClick run the handler, so a handler may hide the strip it was clicked on.
 */
#include "formview/uTooltipPopup.h"

#include "formview/uAnimatedFloat.h"
#include "formview/uCalloutRectangle.h"
#include "formview/uColorUtils.h"
#include "formview/uComponents.h"
#include "formview/uFormulComponents.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uWidokStronFormularzy.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace {

// The box's place on its page and its shown size.
struct TBoxGeometry {
  double X = 0, Y = 0, W = 0, H = 0;
  bool Valid = false;
};

// Gives the box in page coordinates. A control nested deeper than the page itself is mapped up
// through its parents, which requires the page to be one of them. Without a control or page
// everything stays 0, and a height of 0 makes UpdatePosition keep the strip's current y.
TBoxGeometry BoxOf(TFormulControl* c, QWidget* page) {
  TBoxGeometry g;
  IControlInterface* ci = c ? c->ControlInterface() : nullptr;
  QWidget* control = ci ? ci->GetControl() : nullptr;
  if (!control || !page) return g;
  const QPoint pos = control->parentWidget() == page ? control->pos() : control->mapTo(page, QPoint(0, 0));
  g.X = pos.x();
  g.Y = pos.y();
  g.W = ci->GetWidth();
  g.H = ci->GetHeight();
  g.Valid = true;
  return g;
}

}  // namespace

TTooltipPopup::TTooltipPopup(TFormulControl* formulControl) : FFormulControl(formulControl) {}

// The timer has no parent and the panel belongs to the page, so neither would go with this object
// by itself.
TTooltipPopup::~TTooltipPopup() { Hide(); }

std::vector<TRectangle*> TTooltipPopup::Buttons() const {
  std::vector<TRectangle*> list;
  for (TRectangle* b : {FInfoButton, FNoteButton, FSumatorButton, FLockButton, FSpecialFunctionButton,
                        FCalendarButton, FListButton})
    if (b) list.push_back(b);
  return list;
}

// May be called with nothing shown, and more than once. The fade stops first because its callback
// writes to the panel.
void TTooltipPopup::Hide() {
  if (FFadeAnimation) FFadeAnimation->Stop();
  if (FEventTimer) {
    // The timer may be delivering the click that asked for this.
    FEventTimer->stop();
    FEventTimer->deleteLater();
    FEventTimer = nullptr;
  }
  // A click still waiting for the timer is dropped here.
  FClickedObject = nullptr;
  FInfoButton = FNoteButton = FSumatorButton = FLockButton = FSpecialFunctionButton = FCalendarButton = FListButton =
      nullptr;
  if (FCalloutPanel) {
    // The panel lives on until the event loop deletes it, and this callback holds a pointer to
    // this object. Cleared first, it can't be called while the panel hides or after this object is
    // gone.
    FCalloutPanel->OnMouseLeave = nullptr;
    FCalloutPanel->hide();
    FCalloutPanel->deleteLater();
    FCalloutPanel = nullptr;
  }
  FEventList.clear();
}

// An empty handler gives nullptr, so the button members also tell which buttons are shown. The
// record must be in FEventList before UpdatePosition runs, since the strip's width is summed from
// that list.
TRectangle* TTooltipPopup::AddButton(const TNotifyEvent& handler, const QString& picture) {
  if (!handler) return nullptr;
  int x = 0;
  for (const TEventRecord& e : FEventList) x += e.pObject->width();
  auto* b = new TRectangle(FCalloutPanel);
  b->SetComponentType(TComponentType::ctButton);
  b->setContentsMargins(2, 2, 2, 2);
  b->setGeometry(x + FCalloutPanel->contentsMargins().left(), 1, kButtonWidth, kStripHeight - 2);
  b->setCursor(Qt::ArrowCursor);
  if (!picture.isEmpty()) b->SetButtonBitmap(FormViewIcon(picture));
  b->OnClick = [this](TRectangle* sender) { ClickButton(sender); };
  // The inner button gets mouse events of its own, so both widgets are watched and eventFilter
  // compares with both.
  if (b->Button()) b->Button()->installEventFilter(this);
  b->installEventFilter(this);
  b->show();
  FEventList.push_back({b, handler});
  UpdatePosition();
  return b;
}

void TTooltipPopup::Show() {
  Hide();
  if (!OnClickInfoButtonVisible && !OnClickNoteButtonVisible && !OnClickSumatorButtonVisible &&
      !OnClickLockButtonVisible && !OnClickSpecialFunctionButtonVisible && !OnClickCalendarButtonVisible &&
      !OnClickListButtonVisible)
    return;
  QWidget* page = FFormulControl ? FFormulControl->StronaFormularza() : nullptr;
  FCalloutPanel = new TCalloutRectangle(page);
  FCalloutPanel->setObjectName(QStringLiteral("TooltipPopup"));
  FCalloutPanel->SetOpacity(FAnimation ? 0.0f : 1.0f);
  FCalloutPanel->resize(kPointerLength, kStripHeight);
  FCalloutPanel->SetCalloutWidth(kPointerWidth);
  FCalloutPanel->SetCalloutLength(kPointerLength);
  FCalloutPanel->SetCalloutPosition(TCalloutPosition::Right);
  FCalloutPanel->setContentsMargins(1, 1, 0, 1);
  FCalloutPanel->SetStroke(0xFFA9A9A9);
  FCalloutPanel->SetFill(SetDefaultGradient());
  FCalloutPanel->OnMouseLeave = [this] { StripMouseLeave(); };
  FCalloutPanel->SetShadow(true);

  // The order of these calls is the order of the buttons on the strip.
  FInfoButton = AddButton(OnClickInfoButtonVisible, QStringLiteral("Info"));
  FNoteButton = AddButton(OnClickNoteButtonVisible, QStringLiteral("Notes"));
  FSumatorButton = AddButton(OnClickSumatorButtonVisible, QStringLiteral("Sum"));
  FLockButton = AddButton(OnClickLockButtonVisible, QStringLiteral("Lock"));
  FSpecialFunctionButton = AddButton(OnClickSpecialFunctionButtonVisible, QString());
  FCalendarButton = AddButton(OnClickCalendarButtonVisible, QStringLiteral("Calendar"));
  FListButton = AddButton(OnClickListButtonVisible, QStringLiteral("ListDown"));

  UpdatePosition();
  FEventTimer = new QTimer();  // no parent: freed only later
  FEventTimer->setSingleShot(true);
  FEventTimer->setInterval(1);
  connect(FEventTimer, &QTimer::timeout, this, &TTooltipPopup::DeliverClick);
  FCalloutPanel->show();
  FCalloutPanel->raise();

  if (FAnimation) {
    // The animation object is kept from one Show to the next. With it the strip ends at opacity
    // 0.7; without it the strip stands at 1 from the start.
    if (!FFadeAnimation) FFadeAnimation = std::make_unique<TAnimatedFloat>();
    FFadeAnimation->Stop();
    FFadeAnimation->Time = kFadeMs;
    FFadeAnimation->StartValue = 0;
    FFadeAnimation->StopValue = kFadeOpacity;
    FFadeAnimation->AnimatedFloatEvent = [this](TAnimatedFloat*, double, double, double value) {
      if (FCalloutPanel) FCalloutPanel->SetOpacity(static_cast<float>(value));
    };
    FFadeAnimation->Start();
  }
}

// Three buttons of 22 and the pointer of 8 make a strip 74 wide, so a box at x 200 puts it at 126.
// A box at y 100 with height 30 gives 100 + 15 - 11.5 = 103.5, rounded to 104.
void TTooltipPopup::UpdatePosition() {
  if (!FCalloutPanel) return;
  QWidget* page = FCalloutPanel->parentWidget();
  const TBoxGeometry box = BoxOf(FFormulControl, page);
  int buttons = 0;
  for (const TEventRecord& e : FEventList) buttons += e.pObject->width();
  const double stripWidth = buttons + kPointerLength;
  double x = box.X - stripWidth;
  double y = FCalloutPanel->y();
  if (box.H != 0 && kStripHeight != 0) y = box.Y + box.H / 2 - kStripHeight / 2.0;
  int leftMargin = 1;
  TCalloutPosition side = TCalloutPosition::Right;
  if (TWidokStronFormularzy* view = FindPagesView(page)) {
    const QPointF boxContent = PagesViewContentPos(page, view, QPointF(box.X, box.Y));
    const double stripLeft = boxContent.x() - stripWidth;
    // With the box at 50, 100 wide, and a strip of 74, the left side would be at -24; the strip
    // changes sides if the viewport is wider than 224. With room on neither side it stays left.
    if (stripLeft < 0 && view->viewport()->width() > boxContent.x() + box.W + stripWidth) {
      // No room on the left: the strip stands right of the box.
      leftMargin = kPointerLength;
      side = TCalloutPosition::Left;
      x = box.X + box.W;
    }
  }
  FCalloutPanel->setContentsMargins(leftMargin, 1, 0, 1);
  FCalloutPanel->SetCalloutPosition(side);
  FCalloutPanel->setGeometry(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                             static_cast<int>(std::lround(stripWidth)), kStripHeight);
  // On the left of the box the buttons start at 1, 23 and 45; on the right they start at 8, 30 and
  // 52, after the pointer.
  int bx = leftMargin;
  for (const TEventRecord& e : FEventList) {
    e.pObject->move(bx, 1);
    bx += e.pObject->width();
  }
}

bool TTooltipPopup::IsMouseOver() const { return FCalloutPanel && FCalloutPanel->IsMouseOver(); }

// Restarting the timer means at most one click waits, and a second one replaces the first.
void TTooltipPopup::ClickButton(TRectangle* button) {
  if (!FEventTimer) return;
  FEventTimer->stop();
  FClickedObject = button;
  FEventTimer->start();
}

void TTooltipPopup::DeliverClick() {
  if (FEventTimer) FEventTimer->stop();
  QObject* clicked = FClickedObject;
  FClickedObject = nullptr;
  TNotifyEvent handler;
  for (const TEventRecord& e : FEventList)
    if (e.pObject == clicked) {
      // Copied, because a handler that calls Hide clears FEventList and would otherwise destroy
      // the function while it runs.
      handler = e.NotifyEvent;
      break;
    }
  if (!handler) return;
  // The handler may hide the strip or free the box: nothing of this object
  // is touched after it.
  try {
    handler(clicked);
  } catch (...) {
  }
}

void TTooltipPopup::StripMouseLeave() {
  if (FAnimation && FFormulControl) FFormulControl->MouseOverDelay()->Leave();
}

// Only observes: the press point is stored before the click arrives, and the event goes on to the
// button through the base class. Leaving any single button counts as leaving the strip.
bool TTooltipPopup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && FInfoButton &&
      (watched == FInfoButton || watched == FInfoButton->Button())) {
    FOnInfoMouseDownPoint = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
  } else if (event->type() == QEvent::Leave) {
    for (const TEventRecord& e : FEventList)
      if (watched == e.pObject || watched == e.pObject->Button()) {
        StripMouseLeave();
        break;
      }
  }
  return QObject::eventFilter(watched, event);
}
