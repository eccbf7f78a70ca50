/*
 * Places and runs the popups that hang on a questionnaire control: the messages callout, the small
 * callout of tool buttons and the drop-down list of earlier values. Two free functions compute the
 * callouts' geometry from plain numbers; the panels gather those numbers from the live widgets,
 * call the function and apply the result to themselves and their children. Both callouts enter the
 * shared CalloutList when built and leave it, telling their control, in Release or in the
 * destructor. Their UpdatePosition both places and shows them, so SetAnimation has to come before
 * it for the first showing to fade in. The list only fills and sizes itself in Update; showing it
 * is left to the caller.
 */
#include "questionnaire/ui/uZeznawikCallouts.h"

#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikMessagesPanel.h"

#include "formview/uAnimatedFloat.h"
#include "formview/uComponents.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace uZeznawikControls {

// --- placement -------------------------------------------------------------------------------

TMessagesCalloutLayout LayoutMessagesCallout(const TMessagesCalloutLayoutIn& In) {
  // Centres the callout on the control, then pushes it back inside the visible area and moves the
  // arrow by the same amount. A callout 200 wide for a control at x 240, 100 wide, wants x 190; a
  // visible area of 0 to 350 pushes it to 150. With an arrow 20 wide the offset is 40 + 90 = 130,
  // so the arrow's middle stays at 290, the middle of the control.
  TMessagesCalloutLayout out;
  float width = std::max<float>(In.Width, TMessagesCalloutPanel::kMinWidth);
  // An empty visible area sets no upper limit on the width; otherwise the limit overrides even the
  // minimum width.
  if (In.Visible.width() > 0) width = std::min<float>(width, In.Visible.width());
  // The arrow's strip is part of the height. Even a callout with hardly any text stays tall enough
  // for the size grip.
  const float height = std::max(In.ContentHeight + In.CalloutLength, In.GripHeight + In.CalloutLength);
  const float ax = In.Control.x();
  const float ay = In.Control.y();
  const float w = In.OrgWidth > 0 ? In.OrgWidth : In.Control.width();
  float x = In.CheckBox ? ax + 9 - width / 2 : ax + w / 2 - width / 2;
  const float unclamped = x;
  const float left = In.Visible.x();
  const float right = In.Visible.x() + In.Visible.width();
  if (x + width > right) x = right - width;
  // The left edge is tested last and so wins when both edges cannot be kept.
  if (x < left) x = left;
  // The tolerance absorbs float rounding, so a callout that was not pushed keeps the offset 0.
  if (std::abs(x - unclamped) <= 0.1f) out.ArrowOffset = 0;
  else if (In.CheckBox) out.ArrowOffset = ax - x + 9 - In.ArrowWidth / 2;
  else out.ArrowOffset = (In.Control.width() - In.ArrowWidth) / 2 + (ax - x);
  float y = ay + In.Control.height();
  out.Position = TCalloutPosition::Top;
  // Top means the arrow is on the upper edge and the callout hangs below the control. With a
  // visible bottom of 500, a control ending at 450 and a height of 80 would reach 530, so the
  // callout goes above the control instead.
  if (y + height > In.Visible.y() + In.Visible.height()) {
    out.Position = TCalloutPosition::Bottom;
    y = ay - height;
  }
  out.Geometry = QRectF(x, y, width, height);
  return out;
}

// Tries the preferred side, then the other, and last a place inside the control. The width is the
// pointer's length plus one square of the callout's height for each button, which has to agree
// with the size MakeButton gives its buttons.
TTooltipCalloutLayout LayoutTooltipCallout(const TTooltipCalloutLayoutIn& In) {
  const float width = kTooltipCalloutLength + In.ButtonCount * kTooltipCalloutHeight;
  const float a = In.OrgWidth != 0 ? In.OrgWidth : In.Control.width();
  const float y = In.Control.y() - std::abs(kTooltipCalloutHeight - In.Control.height()) / 2;
  const auto beside = [&](bool left) {
    TTooltipCalloutLayout out;
    // The pointer faces the control, so a callout standing left of it has its pointer on the
    // right.
    out.PointerLeft = !left;
    out.Geometry = QRectF(left ? In.Control.x() - width : In.Control.x() + a, y, width, kTooltipCalloutHeight);
    return out;
  };
  // Free: inside the parent, over no other answer of the control's rows.
  const auto free = [&](const QRectF& g) {
    // A ParentWidth of 0 or less means the width is unknown, and the right edge is then not
    // tested.
    if (g.left() < 0 || (In.ParentWidth > 0 && g.right() > In.ParentWidth)) return false;
    // The test uses the control's own rows, not the callout's height, so a callout slightly taller
    // than its control is not rejected for touching the rows above or below.
    const QRectF band(g.x(), In.Control.y(), g.width(), In.Control.height());
    for (const QRectF& o : In.Others)
      if (band.intersects(o)) return false;
    return true;
  };
  TTooltipCalloutLayout out;
  if (In.Position == actpLeft) {
    out = beside(true);
    // Running out of the parent on the left forces the right side even if that is occupied. A mere
    // overlap changes sides only when the right side is really free.
    if (out.Geometry.x() < 0 || (!free(out.Geometry) && free(beside(false).Geometry))) {
      out = beside(false);
      out.PaddingLeft = kTooltipCalloutLength;
    }
  } else {
    out = beside(false);
    // Stays on the right when both sides are occupied, leaving the case to the fallback below.
    if (!free(out.Geometry) && free(beside(true).Geometry)) out = beside(true);
  }
  // The fallback needs a control at least three times as wide as the callout, so that most of it
  // stays uncovered. A callout 60 wide fits a control of 180 or more: with the control at x 100
  // and 300 wide, it goes to 339 for left-aligned text and to 101 for right-aligned text.
  if (!free(out.Geometry) && !In.Others.empty() && a >= 3 * width) {
    // Both sides taken: within the control, at the end its text leaves
    // empty, pointing at the text.
    out.PointerLeft = !In.TextTrailing;
    out.PaddingLeft = out.PointerLeft ? kTooltipCalloutLength : 0;
    out.Geometry = QRectF(In.TextTrailing ? In.Control.x() + 1 : In.Control.x() + a - width - 1, y, width,
                          kTooltipCalloutHeight);
  }
  return out;
}

namespace {

// The frame a control lies in: its highest ancestor within the content of
// the scroll area that shows it (or within its window).
QWidget* OwningFrame(QWidget* Widget) {
  // Climbs until the next ancestor is the scroll area's content or a window, and returns the last
  // widget below it. A widget lying directly in the content is its own frame.
  QWidget* top = Widget;
  for (QWidget* up = Widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
    QWidget* viewport = up->parentWidget();
    auto* area = viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    if (area && area->viewport() == viewport) break;  // `up` is the area's content
    top = up;
  }
  return top;
}

void AddCallout(QWidget* Callout) { CalloutList().push_back(Callout); }

// Removing a callout that is no longer listed does nothing, so Release and the destructor may both
// call this.
void RemoveCallout(QWidget* Callout) {
  auto& list = CalloutList();
  list.erase(std::remove(list.begin(), list.end(), Callout), list.end());
}

// Where a messages callout lives: the main window, else the control's own
// window.
QWidget* CalloutParent(TZeznawikControl* Binder) {
  // The result may be null, when there is neither a main window nor a bound control; Layout then
  // does nothing.
  QWidget* w = ZeznawikControlsHost().MainWindow();
  if (w) return w;
  return Binder && Binder->Control() ? Binder->Control()->window() : nullptr;
}

std::unique_ptr<TAnimatedFloat> MakeFade(TCalloutRectangle* Callout, double From, double To, std::uint32_t Ms) {
  auto fade = std::make_unique<TAnimatedFloat>();
  fade->Time = Ms;
  fade->StartValue = From;
  fade->StopValue = To;
  // The callback holds a bare pointer to the callout. The callouts therefore stop the animation
  // first in Release and in their destructors.
  fade->AnimatedFloatEvent = [Callout](TAnimatedFloat*, double, double, double Value) {
    Callout->SetOpacity(static_cast<float>(Value));
  };
  return fade;
}

}  // namespace

// --- size grip -------------------------------------------------------------------------------------

TFormulSizeGrip::TFormulSizeGrip(TMessagesCalloutPanel* Callout)
    : TCalloutSizeGrip(Callout), FMessagesCalloutPanel(Callout) {}

// Puts the grip in the lower right corner of the body. With the arrow at the bottom, the arrow's
// strip lies under the body and is left out.
void TFormulSizeGrip::UpdatePosition() {
  raise();
  TMessagesCalloutPanel* c = FMessagesCalloutPanel;
  const int y = c->CalloutPosition() == TCalloutPosition::Top
                    ? c->height() - height()
                    : c->height() - static_cast<int>(c->CalloutLength()) - height();
  move(c->width() - width(), y);
}

// The grip's right edge becomes the callout's new width. UpdatePosition then measures the messages
// at that width, sets the matching height and puts the grip back in its corner, which undoes any
// vertical drag.
void TFormulSizeGrip::Follow(int, int) {
  // Only the width follows the grip.
  FMessagesCalloutPanel->resize(x() + width(), FMessagesCalloutPanel->height());
  FMessagesCalloutPanel->UpdatePosition();
}

// --- messages callout ---------------------------------------------------------------------------------

TMessagesCalloutPanel::TMessagesCalloutPanel(TZeznawikControl* ZeznawikControl)
    : TCalloutRectangle(CalloutParent(ZeznawikControl)), FZeznawikControl(ZeznawikControl) {
  setObjectName(QStringLiteral("ZeznawikMessagesCallout"));
  // Qt holds back the resize event of a hidden widget until it is shown. The resize below
  // therefore does not reach ArrangeChildren before the children exist.
  hide();
  setCursor(Qt::ArrowCursor);
  resize(kWidth, 60);
  SetFill(QBrush(Qt::white));
  SetStroke(0xFFA9A9A9);
  SetShadow(true);
  FBackground = new QWidget(this);
  // The background and the messages let the mouse through, so clicks on them land on the callout
  // itself.
  FBackground->setAttribute(Qt::WA_TransparentForMouseEvents);
  FBackground->setAutoFillBackground(true);
  QPalette white = FBackground->palette();
  white.setColor(QPalette::Window, Qt::white);
  FBackground->setPalette(white);
  FMessagesPanel = new TMessagesPanel(this, false,
                                      ZeznawikControl && ZeznawikControl->ZeznawikField()
                                          ? ZeznawikControl->ZeznawikField()->Zeznawik()
                                          : nullptr);
  FMessagesPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
  FCloseImage = new TImage(this);
  FCloseImage->setObjectName(QStringLiteral("CloseImage"));
  FCloseImage->setScaledContents(true);
  FCloseImage->SetBitmap(FormViewIcon(QStringLiteral("Delete")));
  FCloseImage->resize(16, 16);
  FCloseImage->setCursor(Qt::PointingHandCursor);
  FCloseImage->installEventFilter(this);
  FSizeGrip = new TFormulSizeGrip(this);
  FUpdatePositionTimer.setSingleShot(true);
  FUpdatePositionTimer.setInterval(1);
  QObject::connect(&FUpdatePositionTimer, &QTimer::timeout, this, [this] { Layout(); });
  FFadeAnimation = MakeFade(this, 0, kFadeOpacity, kFadeMs);
  AddCallout(this);
}

// Lets go of the control at once but leaves the deletion to the event loop, so it can be called
// while an event of the callout is still being handled. Clearing FZeznawikControl keeps the
// destructor from reporting the callout gone a second time.
void TMessagesCalloutPanel::Release() {
  FFadeAnimation->Stop();
  FUpdatePositionTimer.stop();
  RemoveCallout(this);
  if (FZeznawikControl) FZeznawikControl->CalloutGone(this);
  FZeznawikControl = nullptr;
  hide();
  deleteLater();
}

// Repeats the clean-up for a callout destroyed without Release, such as by its Qt parent or by the
// close image.
TMessagesCalloutPanel::~TMessagesCalloutPanel() {
  FFadeAnimation->Stop();
  FUpdatePositionTimer.stop();
  RemoveCallout(this);
  if (FZeznawikControl) FZeznawikControl->CalloutGone(this);
}

// Starts fully transparent; the fade begun in UpdatePosition brings the callout up to
// kFadeOpacity.
void TMessagesCalloutPanel::SetAnimation(bool Value) {
  FAnimation = Value;
  if (Value) SetOpacity(0);
}

void TMessagesCalloutPanel::UpdatePosition() {
  FShow = true;
  Layout();
  // Lays out once more after 1 ms, so geometry changes still pending in the event loop are taken
  // into account.
  FUpdatePositionTimer.start();
  if (FAnimation && !FFadeAnimation->IsRunning()) FFadeAnimation->Start();
}

// Grows or shrinks the callout to the full height of its messages without moving it or choosing
// its side again. The 2 covers the one-pixel inset above and below.
void TMessagesCalloutPanel::SetMaxHight() {
  const int length = static_cast<int>(CalloutLength());
  resize(width(), std::max(FMessagesPanel->LabelsHeight() + 2 + length, TFormulSizeGrip::kSize + length));
  ArrangeChildren();
  raise();
}

bool TMessagesCalloutPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FCloseImage && event->type() == QEvent::MouseButtonRelease) {
    // Released after the click's own processing.
    hide();
    // Release is not used here, so the callout stays in CalloutList and known to its control until
    // the destructor runs.
    deleteLater();
    return true;
  }
  return TCalloutRectangle::eventFilter(watched, event);
}

void TMessagesCalloutPanel::ArrangeChildren() {
  const QRectF body = BodyRect();
  // The one-pixel inset keeps the callout's outline visible around the white background.
  FBackground->setGeometry(body.adjusted(1, 1, -1, -1).toRect());
  FMessagesPanel->setGeometry(body.adjusted(1, 1, -1, -1).toRect());
  FCloseImage->move(width() - FCloseImage->width() - 1, static_cast<int>(body.top()) + 1);
  // The image overlaps the messages panel and has to lie above it to be seen and clicked.
  FCloseImage->raise();
  FSizeGrip->UpdatePosition();
}

void TMessagesCalloutPanel::Layout() {
  // Resizing and showing can lead back here, so nesting stops at three levels. The test comes
  // before the counter is raised, which keeps the count balanced on an early return.
  if (FRefLock > 2 || !FZeznawikControl || !FZeznawikControl->Control() || !parentWidget()) return;
  ++FRefLock;
  QWidget* parent = parentWidget();
  QWidget* control = FZeznawikControl->Control();
  QRectF visible(QPointF(0, 0), QSizeF(parent->size()));
  if (QWidget* box = ZeznawikControlsHost().ScrollBox()) {
    QWidget* area = box;
    // The viewport is taken rather than the scroll area, so the callout does not count the scroll
    // bars as visible room.
    if (auto* sa = qobject_cast<QAbstractScrollArea*>(box)) area = sa->viewport();
    // Qt's mapTo requires the target to be an ancestor, so the scroll box and the control both
    // have to lie within the callout's parent.
    visible = QRectF(QPointF(area->mapTo(parent, QPoint(0, 0))), QSizeF(area->size()));
  }
  TMessagesCalloutLayoutIn in;
  in.Control = QRectF(QPointF(control->mapTo(parent, QPoint(0, 0))), QSizeF(control->size()));
  // Only edits pass their OrgWidth; for other kinds the 0 makes the layout use the control's
  // present width.
  in.OrgWidth = FZeznawikControl->Kind() == TZeznawikControlKind::Edit ? FZeznawikControl->OrgWidth : 0;
  in.CheckBox = FZeznawikControl->Kind() == TZeznawikControlKind::CheckBox;
  in.Visible = visible;
  in.CalloutLength = CalloutLength();
  in.ArrowWidth = CalloutWidth();
  in.GripHeight = TFormulSizeGrip::kSize;
  // The messages' height at the width the callout will have.
  float width = std::max<float>(this->width(), kMinWidth);
  // These limits have to match those in LayoutMessagesCallout. Otherwise the messages would be
  // measured at one width and shown at another.
  if (visible.width() > 0) width = std::min<float>(width, visible.width());
  in.Width = width;
  // The width has to be set before LabelsHeight is read, since the height depends on it. The 2 is
  // the inset on both sides.
  FMessagesPanel->resize(static_cast<int>(width) - 2, FMessagesPanel->height());
  in.ContentHeight = static_cast<float>(FMessagesPanel->LabelsHeight() + 2);
  FLastLayout = LayoutMessagesCallout(in);
  SetCalloutPosition(FLastLayout.Position);
  SetCalloutOffset(FLastLayout.ArrowOffset);
  setGeometry(FLastLayout.Geometry.toRect());
  // Called explicitly because setGeometry sends no immediate resize event while the callout is
  // hidden, nor when only the arrow changes sides.
  ArrangeChildren();
  raise();
  // The grip shows once the callout stands still; its colour follows the
  // most serious message.
  FSizeGrip->setVisible(!FAnimation);
  TMessageTypeRec rec;
  if (GetMessageTypeRec(FMessagesPanel->HighestMessageType(), rec)) SetFill(QBrush(QColor::fromRgba(rec.BackGroundColor)));
  SetStroke(Opacity() < 1 ? 0xFFA9A9A9 : 0xFF808080);
  if (FShow) show();
  --FRefLock;
}

// Under the mouse a fading callout turns opaque and the control's timer is halted, so it cannot
// run out while the user reads. leaveEvent reverses both.
void TMessagesCalloutPanel::enterEvent(QEnterEvent* event) {
  TCalloutRectangle::enterEvent(event);
  if (!FAnimation) return;
  FFadeAnimation->Stop();
  SetOpacity(1);
  if (FZeznawikControl) FZeznawikControl->AdditionalControlTimer()->stop();
}

void TMessagesCalloutPanel::leaveEvent(QEvent* event) {
  TCalloutRectangle::leaveEvent(event);
  if (!FAnimation) return;
  SetOpacity(kFadeOpacity);
  if (FZeznawikControl) FZeznawikControl->AdditionalControlTimer()->start();
}

void TMessagesCalloutPanel::resizeEvent(QResizeEvent* event) {
  TCalloutRectangle::resizeEvent(event);
  ArrangeChildren();
}

// --- button callout -------------------------------------------------------------------------------------

TTooltipCalloutPanel::TTooltipCalloutPanel(TZeznawikControl* ZeznawikControl)
    : TCalloutRectangle(ZeznawikControl && ZeznawikControl->Control() ? ZeznawikControl->Control()->parentWidget()
                                                                       : nullptr),
      FZeznawikControl(ZeznawikControl) {
  // The callout shares the control's parent, so the control's geometry can be used as it is,
  // without mapping.
  setObjectName(QStringLiteral("ZeznawikTooltipCallout"));
  SetFill(SetDefaultGradient());
  SetStroke(0xFF808080);
  SetCalloutLength(kTooltipCalloutLength);
  SetCalloutWidth(12);
  FFadeAnimation = MakeFade(this, 0, TMessagesCalloutPanel::kFadeOpacity, TMessagesCalloutPanel::kFadeMs);
  AddCallout(this);
}

void TTooltipCalloutPanel::Release() {
  FFadeAnimation->Stop();
  RemoveCallout(this);
  if (FZeznawikControl) FZeznawikControl->CalloutGone(this);
  FZeznawikControl = nullptr;
  hide();
  deleteLater();
}

TTooltipCalloutPanel::~TTooltipCalloutPanel() {
  FFadeAnimation->Stop();
  RemoveCallout(this);
  if (FZeznawikControl) FZeznawikControl->CalloutGone(this);
}

void TTooltipCalloutPanel::SetAnimation(bool Value) {
  FAnimation = Value;
  if (Value) SetOpacity(0);
}

TSpeedButton* TTooltipCalloutPanel::MakeButton(const QString& Picture, const TNotifyEvent& Event) {
  auto* b = new TSpeedButton(this);
  b->setObjectName(Picture + QStringLiteral("Button"));
  b->AssignBitmap(FormViewIcon(Picture));
  b->resize(static_cast<int>(kTooltipCalloutHeight), static_cast<int>(kTooltipCalloutHeight));
  b->OnClick = Event;
  // Qt does not show a child added to an already visible parent by itself.
  b->show();
  return b;
}

void TTooltipCalloutPanel::UpdatePosition() {
  if (!FZeznawikControl || !FZeznawikControl->Control()) return;
  // Each button is made once, when its event is first found set. Clearing or replacing the event
  // later neither removes the button nor changes its handler.
  if (CalendarEvent && !FCalendarButton) FCalendarButton = MakeButton(QStringLiteral("Calendar"), CalendarEvent);
  if (CountryListEvent && !FCountryListButton)
    FCountryListButton = MakeButton(QStringLiteral("ListDown"), CountryListEvent);
  if (SumatorEvent && !FSumatorButton) FSumatorButton = MakeButton(QStringLiteral("Sum"), SumatorEvent);
  if (NoteEvent && !FNoteButton) FNoteButton = MakeButton(QStringLiteral("Notes"), NoteEvent);
  std::vector<TSpeedButton*> buttons;
  for (TSpeedButton* b : {FCalendarButton, FCountryListButton, FSumatorButton, FNoteButton})
    if (b) buttons.push_back(b);
  QWidget* control = FZeznawikControl->Control();
  TTooltipCalloutLayoutIn in;
  in.Control = QRectF(control->geometry());
  in.OrgWidth = FZeznawikControl->Kind() == TZeznawikControlKind::Edit ? FZeznawikControl->OrgWidth : 0;
  in.Position = TooltipPosition;
  in.ButtonCount = static_cast<int>(buttons.size());
  if (QWidget* parent = parentWidget()) {
    in.ParentWidth = static_cast<float>(parent->width());
    // The other answers and the buttons of the control's frame, wherever
    // they lie in it (a frame's buttons may stand over its body).
    QWidget* frame = OwningFrame(parent);
    for (QWidget* w : frame->findChildren<QWidget*>()) {
      // The control, this callout and whatever lies inside either are no obstacles, and hidden
      // widgets take no room.
      if (w == control || w == this || isAncestorOf(w) || control->isAncestorOf(w) || !w->isVisible()) continue;
      // Only bound controls and buttons count, so the callout may cover labels and plain
      // containers.
      if (!BinderOfControl(w) && !qobject_cast<QAbstractButton*>(w)) continue;
      // The position goes through the frame because the other widget need not lie inside the
      // callout's parent, while the frame is an ancestor of both.
      in.Others.emplace_back(QRect(parent->mapFrom(frame, w->mapTo(frame, QPoint(0, 0))), w->size()));
    }
  }
  if (auto* edit = qobject_cast<QLineEdit*>(control)) in.TextTrailing = (edit->alignment() & Qt::AlignRight) != 0;
  const TTooltipCalloutLayout out = LayoutTooltipCallout(in);
  SetCalloutPosition(out.PointerLeft ? TCalloutPosition::Left : TCalloutPosition::Right);
  setGeometry(out.Geometry.toRect());
  // Buttons from the far side of the pointer, in event order.
  int x = out.PointerLeft ? static_cast<int>(kTooltipCalloutLength) : 0;
  for (TSpeedButton* b : buttons) {
    b->move(x, 0);
    x += b->width();
  }
  // A lone sum button beside a focused field with no sum formula yet appears faint at once,
  // without a fade. Setting FAnimation also makes it react to the mouse entering and leaving.
  const bool onlySumator = buttons.size() == 1 && FSumatorButton;
  if (onlySumator && FZeznawikControl->IsFocused() && FZeznawikControl->ZeznawikField() &&
      FZeznawikControl->ZeznawikField()->Sumator().trimmed().isEmpty()) {
    FAnimation = true;
    SetOpacity(TMessagesCalloutPanel::kFadeOpacity);
  } else if (FAnimation && !FFadeAnimation->IsRunning()) {
    FFadeAnimation->Start();
  }
  show();
  raise();
}

// Blinks once: fades out in 200 ms, then back in. It replaces the callback and range set by
// MakeFade, so later fades of this callout also run from 0 to 1 in 200 ms.
void TTooltipCalloutPanel::PulseAnimation() {
  FFadeAnimation->Stop();
  FFadeAnimation->StartValue = 1;
  FFadeAnimation->StopValue = 0;
  FFadeAnimation->Time = 200;
  FFadeAnimation->AnimatedFloatEvent = [this](TAnimatedFloat* a, double Progress, double, double Value) {
    SetOpacity(static_cast<float>(Value));
    // Only the outward run has a start above its stop, so the swap happens once and the second run
    // ends the blink.
    if (Progress >= 100 && a->StartValue > a->StopValue) {
      a->StartValue = 0;
      a->StopValue = 1;
      // The restart waits for the event loop, so the animation is not started from inside its own
      // callback. With the callout as context, it is dropped if the callout is destroyed first.
      QTimer::singleShot(0, this, [this] { FFadeAnimation->Start(); });
    }
  };
  FFadeAnimation->Start();
}

void TTooltipCalloutPanel::enterEvent(QEnterEvent* event) {
  TCalloutRectangle::enterEvent(event);
  if (!FAnimation) return;
  FFadeAnimation->Stop();
  SetOpacity(1);
  if (FZeznawikControl) FZeznawikControl->AdditionalControlTimer()->stop();
}

void TTooltipCalloutPanel::leaveEvent(QEvent* event) {
  TCalloutRectangle::leaveEvent(event);
  if (!FAnimation) return;
  SetOpacity(TMessagesCalloutPanel::kFadeOpacity);
  if (FZeznawikControl) FZeznawikControl->AdditionalControlTimer()->start();
}

// --- list of earlier values ------------------------------------------------------------------------------

namespace {
constexpr int kItemFontSize = 13;
constexpr int kItemMargin = 5;
}  // namespace

TAutoCompletePanelItem::TAutoCompletePanelItem(TAutoCompletePanel* Panel) : QFrame(Panel), FComboBoxList(Panel) {
  FCaption = new QLabel(this);
  FCaption->setTextFormat(Qt::PlainText);
  FCaption->setWordWrap(true);
  FCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
  QFont f = FCaption->font();
  // The size scales with the panel: at a kScale of 1 it is 13 * 0.75 = 9.75 points.
  f.setPointSizeF(kItemFontSize * TAutoCompletePanel::kScale * 0.75);
  FCaption->setFont(f);
  setAttribute(Qt::WA_Hover);
}

QString TAutoCompletePanelItem::Text() const { return FCaption->text(); }

// The item has to have its final width first, as the text wraps to it. At 200 wide the label gets
// 190; if the text then needs 32, the item becomes 42 high.
void TAutoCompletePanelItem::SetText(const QString& Value) {
  FCaption->setText(Value);
  const int w = std::max(1, width() - 2 * kItemMargin);
  const int h = FCaption->heightForWidth(w) > 0 ? FCaption->heightForWidth(w) : FCaption->sizeHint().height();
  FCaption->setGeometry(kItemMargin, kItemMargin, w, h);
  resize(width(), h + 2 * kItemMargin);
}

void TAutoCompletePanelItem::SetSelected(bool Value) {
  // At most one item is selected. The calls for the others pass false and so do not loop again.
  if (Value)
    for (int i = 0; i < FComboBoxList->Count(); ++i)
      if (FComboBoxList->Item(i) != this) FComboBoxList->Item(i)->SetSelected(false);
  FSelected = Value;
  update();
}

void TAutoCompletePanelItem::enterEvent(QEnterEvent*) { SetSelected(true); }
// Leaving an item clears its selection, so ItemIndex gives -1 once the mouse has left the list.
void TAutoCompletePanelItem::leaveEvent(QEvent*) { SetSelected(false); }

void TAutoCompletePanelItem::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) FComboBoxList->ItemClicked(this);
}

void TAutoCompletePanelItem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!FSelected) {
    p.fillRect(rect(), Qt::white);
    return;
  }
  p.fillRect(rect(), SetDefaultGradient());
  p.setPen(QColor::fromRgba(0xFF808080));
  const int index = [this] {
    for (int i = 0; i < FComboBoxList->Count(); ++i)
      if (FComboBoxList->Item(i) == this) return i;
    return -1;
  }();
  const bool first = index == 0;
  const bool last = index == FComboBoxList->Count() - 1;
  // The first item draws only its lower line and the last only its upper one, since the panel's
  // border closes the outer sides. Items between them, and an only item, draw both.
  if (!last || first) p.drawLine(0, height() - 1, width(), height() - 1);
  if (!first || last) p.drawLine(0, 0, width(), 0);
}

void TAutoCompletePanelItem::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  FComboBoxList->ItemResized();
}

TAutoCompletePanel::TAutoCompletePanel(TZeznawikControl* ZeznawikControl)
    : QFrame(ZeznawikControl && ZeznawikControl->Control() ? ZeznawikControl->Control()->parentWidget() : nullptr),
      FZeznawikControl(ZeznawikControl) {
  setObjectName(QStringLiteral("ZeznawikAutoComplete"));
  // The list takes no focus, so the user can go on typing in the control.
  setFocusPolicy(Qt::NoFocus);
  setStyleSheet(QStringLiteral("TAutoCompletePanel, QFrame#ZeznawikAutoComplete { background: white; border: 1px "
                               "solid #808080; }"));
  setAutoFillBackground(true);
  FResizeTimer.setSingleShot(true);
  FResizeTimer.setInterval(10);
  QObject::connect(&FResizeTimer, &QTimer::timeout, this, [this] { ResizeTick(); });
  hide();
}

TAutoCompletePanel::~TAutoCompletePanel() { FResizeTimer.stop(); }

void TAutoCompletePanel::Update(const QStringList& Values) {
  // The old items are deleted at once, not through the event loop, so Update must not be called
  // while one of them is handling an event.
  for (TAutoCompletePanelItem* i : FItemList) delete i;
  FItemList.clear();
  raise();
  // The panel needs the control's width first, because the new items take theirs from it.
  UpdatePosition();
  for (const QString& v : Values) {
    auto* item = new TAutoCompletePanelItem(this);
    item->resize(width() - 2, 20);
    item->SetText(v);
    item->show();
    FItemList.push_back(item);
  }
  ResizeTick();
}

void TAutoCompletePanel::UpdatePosition() {
  if (!FZeznawikControl || !FZeznawikControl->Control()) return;
  const QRect g = FZeznawikControl->Control()->geometry();
  // QRect's bottom is the last row inside the rectangle: a control at y 40, 25 high, has bottom
  // 64, and the list starts at 65.
  move(g.x(), g.bottom() + 1);
  resize(g.width(), height());
}

int TAutoCompletePanel::ItemIndex() const {
  for (std::size_t i = 0; i < FItemList.size(); ++i)
    if (FItemList[i]->Selected()) return static_cast<int>(i);
  return -1;
}

void TAutoCompletePanel::SetItemIndex(int Index) {
  // An index out of range is ignored and leaves the present selection as it was.
  if (Index >= 0 && Index < Count()) FItemList[static_cast<std::size_t>(Index)]->SetSelected(true);
}

void TAutoCompletePanel::ItemClicked(TAutoCompletePanelItem* Item) {
  // Selects the item first, so the choice is in place when the control accepts it.
  Item->SetSelected(true);
  if (FZeznawikControl) FZeznawikControl->AcceptAutoComplete(false);
}

void TAutoCompletePanel::ResizeTick() {
  // Stacks the items inside the one-pixel border. Heights of 30 and 42 give positions 1 and 31, an
  // end at 73 and a panel 74 high.
  int y = 1;
  for (TAutoCompletePanelItem* i : FItemList) {
    i->setGeometry(1, y, width() - 2, i->height());
    y += i->height();
  }
  resize(width(), y + 1);
}

}  // namespace uZeznawikControls
