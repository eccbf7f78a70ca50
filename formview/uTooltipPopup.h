#pragma once

// The strip of buttons beside a box: help, note, sumator, calculation lock,
// the form's own function, calendar and list. A button shows exactly when
// its handler is set; clicks reach the handlers 1 ms after the click event
// has returned. Owned by its field control.

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QTimer;
class TAnimatedFloat;
class TCalloutRectangle;
class TFormulControl;
class TRectangle;

class TTooltipPopup : public QObject {
  Q_OBJECT

 public:
  // A button's handler; Sender is the button.
  using TNotifyEvent = std::function<void(QObject* Sender)>;

  static constexpr int kButtonWidth = 22;
  static constexpr int kStripHeight = 23;
  static constexpr int kPointerWidth = 23;
  static constexpr int kPointerLength = 8;
  static constexpr int kFadeMs = 500;
  static constexpr float kFadeOpacity = 0.7f;

  explicit TTooltipPopup(TFormulControl* formulControl);
  ~TTooltipPopup() override;

  // Rebuilds the strip from the handlers set now (nothing without any).
  void Show();
  void Hide();
  // Places the strip beside the box (after every rescale of the box).
  void UpdatePosition();

  bool Animation() const { return FAnimation; }
  void SetAnimation(bool value) { FAnimation = value; }
  bool IsMouseOver() const;
  // Where the info button was last pressed (screen coordinates).
  QPoint OnInfoMouseDownPoint() const { return FOnInfoMouseDownPoint; }

  // The handlers; setting one takes effect at the next Show.
  TNotifyEvent OnClickInfoButtonVisible;
  TNotifyEvent OnClickNoteButtonVisible;
  TNotifyEvent OnClickSumatorButtonVisible;
  TNotifyEvent OnClickLockButtonVisible;
  TNotifyEvent OnClickSpecialFunctionButtonVisible;
  TNotifyEvent OnClickCalendarButtonVisible;
  TNotifyEvent OnClickListButtonVisible;

  // The shown parts (nullptr while hidden or not shown).
  TCalloutRectangle* CalloutPanel() const { return FCalloutPanel; }
  TRectangle* InfoButton() const { return FInfoButton; }
  TRectangle* NoteButton() const { return FNoteButton; }
  TRectangle* SumatorButton() const { return FSumatorButton; }
  TRectangle* LockButton() const { return FLockButton; }
  TRectangle* SpecialFunctionButton() const { return FSpecialFunctionButton; }
  TRectangle* CalendarButton() const { return FCalendarButton; }
  TRectangle* ListButton() const { return FListButton; }
  // The shown buttons in strip order.
  std::vector<TRectangle*> Buttons() const;
  QTimer* EventTimer() const { return FEventTimer; }
  TAnimatedFloat* FadeAnimation() const { return FFadeAnimation.get(); }
  // A click on a shown button as the user's (delivered 1 ms later).
  void ClickButton(TRectangle* button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TEventRecord {
    TRectangle* pObject;
    TNotifyEvent NotifyEvent;
  };
  TRectangle* AddButton(const TNotifyEvent& handler, const QString& picture);
  void DeliverClick();
  void StripMouseLeave();

  TFormulControl* FFormulControl;
  std::unique_ptr<TAnimatedFloat> FFadeAnimation;
  bool FAnimation = false;
  QPointer<TCalloutRectangle> FCalloutPanel;  // the page may free it first
  QPoint FOnInfoMouseDownPoint;
  TRectangle* FInfoButton = nullptr;
  TRectangle* FNoteButton = nullptr;
  TRectangle* FSumatorButton = nullptr;
  TRectangle* FLockButton = nullptr;
  TRectangle* FSpecialFunctionButton = nullptr;
  TRectangle* FCalendarButton = nullptr;
  TRectangle* FListButton = nullptr;
  std::vector<TEventRecord> FEventList;
  QTimer* FEventTimer = nullptr;
  QObject* FClickedObject = nullptr;
};
