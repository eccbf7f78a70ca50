#pragma once

// The callouts of a bound questionnaire control: the messages callout (a
// speech bubble under or over the control with the field's messages, a
// close image and a size grip), the button callout beside the control
// (calendar, picker, sumator, note) and the list of earlier values under
// an edit. Their placement is worked out by pure functions, so that it is
// tested without windows.

#include "questionnaire/ui/uZeznawikControl.h"

#include "formview/uCalloutRectangle.h"

#include <QFrame>
#include <QPoint>
#include <QRectF>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class TAnimatedFloat;
class TImage;

namespace uZeznawikControls {

class TMessagesPanel;
class TSpeedButton;

// --- placement -------------------------------------------------------------------------------

struct TMessagesCalloutLayoutIn {
  QRectF Control;          // the control, in the visible area's coordinates
  float OrgWidth = 0;      // an edit's width before scaling (0: none)
  bool CheckBox = false;
  QRectF Visible;          // the visible area
  float Width = 350;       // the callout's width asked for
  float ContentHeight = 0; // padding and messages, without the pointer
  float CalloutLength = 11;
  float ArrowWidth = 23;
  float GripHeight = 15;
};

struct TMessagesCalloutLayout {
  TCalloutPosition Position = TCalloutPosition::Top;  // the pointer's side
  QRectF Geometry;
  float ArrowOffset = 0;  // 0: the pointer in the middle of its side
};

// Under the control, or over it when it would end below the visible area;
// never wider than the visible area, kept inside it sideways with the
// pointer still at the control.
TMessagesCalloutLayout LayoutMessagesCallout(const TMessagesCalloutLayoutIn& In);

struct TTooltipCalloutLayoutIn {
  QRectF Control;  // in the parent's coordinates
  float OrgWidth = 0;
  TZeznawikControlTooltipPosition Position = actpLeft;
  int ButtonCount = 0;
  // The other answers' controls beside it (the callout keeps off them),
  // the parent's width (0: not known) and whether the control's text
  // stands at its trailing end (amounts).
  std::vector<QRectF> Others;
  float ParentWidth = 0;
  bool TextTrailing = false;
};

struct TTooltipCalloutLayout {
  QRectF Geometry;
  bool PointerLeft = false;  // the pointer on the callout's left side
  float PaddingLeft = 0;
};

inline constexpr float kTooltipCalloutHeight = 24;
inline constexpr float kTooltipCalloutLength = 6;

// Left or right of the control as asked; on the other side when there is
// no room or another answer's control stands there; when both sides are
// taken, inside the control's own empty end (the leading end of an amount),
// so no answer is drawn over.
TTooltipCalloutLayout LayoutTooltipCallout(const TTooltipCalloutLayoutIn& In);

// --- the messages callout ----------------------------------------------------------------------

class TMessagesCalloutPanel;

class TFormulSizeGrip : public TCalloutSizeGrip {
 public:
  explicit TFormulSizeGrip(TMessagesCalloutPanel* Callout);

  void UpdatePosition();

 protected:
  void Follow(int X, int Y) override;

 private:
  TMessagesCalloutPanel* FMessagesCalloutPanel;
};

class TMessagesCalloutPanel : public TCalloutRectangle {
 public:
  static constexpr int kWidth = 350;
  static constexpr int kMinWidth = 100;
  static constexpr int kFadeMs = 500;
  static constexpr float kFadeOpacity = 0.7f;

  explicit TMessagesCalloutPanel(TZeznawikControl* ZeznawikControl);
  ~TMessagesCalloutPanel() override;

  TZeznawikControl* ZeznawikControl() const { return FZeznawikControl; }
  TMessagesPanel* MessagesPanel() const { return FMessagesPanel; }
  TFormulSizeGrip* SizeGrip() const { return FSizeGrip; }
  TImage* CloseImage() const { return FCloseImage; }
  bool Animation() const { return FAnimation; }
  void SetAnimation(bool Value);
  // Places the callout now and again after the current event.
  void UpdatePosition();
  // Tall enough for every message.
  void SetMaxHight();
  // The last placement (tests).
  const TMessagesCalloutLayout& LastLayout() const { return FLastLayout; }
  // The binder lets go of the callout.
  void Detach() { FZeznawikControl = nullptr; }
  // Out of the list and the binder's hands at once, hidden, freed once the
  // event being delivered (maybe to one of its children) is over.
  void Release();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Layout();
  void ArrangeChildren();

  QWidget* FBackground;
  TZeznawikControl* FZeznawikControl;
  TFormulSizeGrip* FSizeGrip;
  TMessagesPanel* FMessagesPanel;
  TImage* FCloseImage;
  QTimer FUpdatePositionTimer;
  std::unique_ptr<TAnimatedFloat> FFadeAnimation;
  bool FAnimation = false;
  int FRefLock = 0;
  bool FShow = false;
  TMessagesCalloutLayout FLastLayout;
};

// --- the button callout -------------------------------------------------------------------------

class TTooltipCalloutPanel : public TCalloutRectangle {
 public:
  using TNotifyEvent = std::function<void()>;
  explicit TTooltipCalloutPanel(TZeznawikControl* ZeznawikControl);
  ~TTooltipCalloutPanel() override;

  TNotifyEvent CalendarEvent, CountryListEvent, SumatorEvent, NoteEvent;
  TZeznawikControlTooltipPosition TooltipPosition = actpLeft;
  bool Animation() const { return FAnimation; }
  void SetAnimation(bool Value);
  void UpdatePosition();
  void PulseAnimation();

  TSpeedButton* CalendarButton() const { return FCalendarButton; }
  TSpeedButton* CountryListButton() const { return FCountryListButton; }
  TSpeedButton* SumatorButton() const { return FSumatorButton; }
  TSpeedButton* NoteButton() const { return FNoteButton; }
  void Detach() { FZeznawikControl = nullptr; }
  // As the messages callout's: its buttons may be the ones being clicked.
  void Release();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  TSpeedButton* MakeButton(const QString& Picture, const TNotifyEvent& Event);

  TZeznawikControl* FZeznawikControl;
  std::unique_ptr<TAnimatedFloat> FFadeAnimation;
  bool FAnimation = false;
  TSpeedButton* FCalendarButton = nullptr;
  TSpeedButton* FCountryListButton = nullptr;
  TSpeedButton* FSumatorButton = nullptr;
  TSpeedButton* FNoteButton = nullptr;
};

// --- the list of earlier values ------------------------------------------------------------------

class TAutoCompletePanel;

class TAutoCompletePanelItem : public QFrame {
 public:
  explicit TAutoCompletePanelItem(TAutoCompletePanel* Panel);
  QString Text() const;
  void SetText(const QString& Value);
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value);
  QLabel* Caption() const { return FCaption; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TAutoCompletePanel* FComboBoxList;
  QLabel* FCaption;
  bool FSelected = false;
};

class TAutoCompletePanel : public QFrame {
 public:
  static constexpr float kScale = 1.1f;
  explicit TAutoCompletePanel(TZeznawikControl* ZeznawikControl);
  ~TAutoCompletePanel() override;

  void Update(const QStringList& Values);
  void UpdatePosition();
  int Count() const { return static_cast<int>(FItemList.size()); }
  TAutoCompletePanelItem* Item(int Index) const { return FItemList.at(static_cast<std::size_t>(Index)); }
  int ItemIndex() const;
  void SetItemIndex(int Index);
  QTimer* ResizeTimer() { return &FResizeTimer; }
  void ItemClicked(TAutoCompletePanelItem* Item);
  void ItemResized() { FResizeTimer.start(); }

 private:
  void ResizeTick();
  TZeznawikControl* FZeznawikControl;
  QTimer FResizeTimer;
  std::vector<TAutoCompletePanelItem*> FItemList;
};

}  // namespace uZeznawikControls
