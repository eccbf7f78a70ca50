#pragma once

// The summary's bound controls: an edit, a check box and a split slider.
// The edit and the check box write straight into one data-transfer item of
// the open settlement and then recalculate it; beside a hovered or focused
// control a callout shows the item's messages, and an edit's second callout
// holds its tool buttons (calendar, dictionary list, breakdown). A registry
// of all live controls lets the summary lock, unlock, reset, refresh and
// focus them at once.

// Qt first: the meta-object compiler reads the language level from it.
#include <QCheckBox>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QSlider>
#include <QStringList>

#include "document/UFormulSettingModel.h"
#include "formview/uCalloutRectangle.h"
#include "platform/Currency.h"
#include "transfer/DataTransferInterfaces.h"
#include "transfer/UDataTransferPITIntf.h"

#include <functional>
#include <memory>

class QLabel;
class QTimer;
class TAnimatedFloat;
class TImage;
class TMessagesPanel;
class TPopupMenuControl;
class TPodsumowanieBaseFrame;

namespace uPodsumowanie {

enum TControlState { csDefault, csMouseOver, csFocused };

// A set of control states; csDefault is never put in it.
class TControlStates {
 public:
  bool Contains(TControlState State) const { return (FBits & Bit(State)) != 0; }
  void Include(TControlState State) { FBits |= Bit(State); }
  void Exclude(TControlState State) { FBits &= ~Bit(State); }
  bool IsEmpty() const { return FBits == 0; }
  bool IsExactly(TControlState State) const { return FBits == Bit(State); }

 private:
  static unsigned Bit(TControlState State) { return 1u << unsigned(State); }
  unsigned FBits = 0;
};

// The field colours the controls use.
namespace TPodsumowanieColors {
inline constexpr quint32 Default = 0xFFFFFFFF;
inline constexpr quint32 MouseOver = 0xFFFAFAD2;
inline constexpr quint32 Focused = 0xFFFFFFA0;
inline constexpr quint32 ResultField = 0xFFD3D3D3;
inline constexpr quint32 CheckMark = 0xFF000080;
inline constexpr quint32 Frame = 0xFFA9A9A9;
inline constexpr quint32 Placeholder = 0xFF808080;
}  // namespace TPodsumowanieColors

class TMessageCalloutPanel;
class TTooltipCalloutPanel;
class TTrackBar;

// What the registry, the frames and the focus search know of a bound
// control.
class IPodsumowanieControl {
 public:
  virtual QWidget* Widget() = 0;
  virtual TIntf<IDataTransferItem> DataTransferItem() const = 0;
  virtual void SetDataTransferItem(const TIntf<IDataTransferItem>& Item) = 0;
  // Reloads the shown value from the item.
  virtual void LoadFromItem() = 0;
  virtual void LockControl() = 0;
  virtual void UnLockControl() = 0;
  // Rebuilds the callouts (closing them unless hovered or focused).
  virtual void RebuildCallouts() = 0;
  // Expands the frames it lies in, then takes the focus.
  virtual void SetFocus() = 0;
  virtual TKogoDanePIT Kogo() const = 0;
  virtual void SetKogo(TKogoDanePIT Value) = 0;
  // Further analytic ids the control stands for.
  virtual QStringList AnalyticInternal() const = 0;
  virtual void AddAnalyticInternal(const QString& Analytic) = 0;
  virtual TPodsumowanieBaseFrame* ParentPodsumowanieFrame() const = 0;
  virtual void SetParentPodsumowanieFrame(TPodsumowanieBaseFrame* Frame) = 0;
  virtual TControlStates ControlStates() const = 0;
  // The fill of the last colouring.
  virtual quint32 Color() const = 0;

 protected:
  virtual ~IPodsumowanieControl() = default;
};

// The edit bound to an item.
class TEdit : public QLineEdit, public IPodsumowanieControl, public ISummaryBoundEdit {
  Q_OBJECT

 public:
  static constexpr int kHoverMs = 500;
  static constexpr int kFocusMs = 100;
  static constexpr int kFontSize = 18;

  explicit TEdit(QWidget* AOwner = nullptr);
  ~TEdit() override;

  // The text without the breakdown marker ("SUMA=" shown in front of an
  // item with a breakdown).
  QString GetText() const override;
  void SetText(const QString& Value) override;
  TIntf<IDataTransferItem> DataTransferItem() const override { return FDataTransferItem; }
  void SetDataTransferItem(const TIntf<IDataTransferItem>& Item) override;
  void AssignLastValue() override { FLastValueAssigned = true; }
  // Writes the text to the item when it changed since the last load or
  // post (always on the first post, when no value is assigned, or forced);
  // with UpdateControls the settlement recalculates and every summary
  // control reloads.
  void Post(bool UpdateControls, bool Force) override;
  void SetFocus() override;

  // IPodsumowanieControl
  QWidget* Widget() override { return this; }
  void LoadFromItem() override;
  void LockControl() override;
  void UnLockControl() override;
  void RebuildCallouts() override { ShowCallouts(); }
  TKogoDanePIT Kogo() const override { return FKogo; }
  void SetKogo(TKogoDanePIT Value) override { FKogo = Value; }
  QStringList AnalyticInternal() const override { return FAnalyticInternal; }
  void AddAnalyticInternal(const QString& Analytic) override { FAnalyticInternal << Analytic; }
  TPodsumowanieBaseFrame* ParentPodsumowanieFrame() const override { return FParentPodsumowanieFrame; }
  void SetParentPodsumowanieFrame(TPodsumowanieBaseFrame* Frame) override { FParentPodsumowanieFrame = Frame; }
  TControlStates ControlStates() const override { return FControlStates; }
  quint32 Color() const override { return FColor; }

  TTrackBar* TrackBar() const { return FTrackBar; }
  void SetTrackBar(TTrackBar* Value) { FTrackBar = Value; }
  // The window that parents the callouts (the main window by default).
  QWidget* OwnerForm() const { return FOwnerForm; }
  void SetOwnerForm(QWidget* Value) { FOwnerForm = Value; }
  QString DefaultText() const;
  void SetDefaultText(const QString& Value);
  QLabel* DefaultTextLabel() const { return FDefaultText; }
  // Above 0 the unfocused text is drawn one character per cell.
  int DrawMaxLength() const { return FMaxLength; }
  void SetDrawMaxLength(int Value) { FMaxLength = Value; }
  const QString& DrawText() const { return FDrawText; }

  bool UrzadSkarbowyTooltip = false;
  bool CalendarTooltip = false;
  bool KrajTooltip = false;
  bool WojewodztwoTooltip = false;
  bool GminaTooltip = false;
  bool PowiatTooltip = false;
  // A tax identifier: "-" is removed before posting.
  bool Pesel = false;
  // Edits filled together with this one from the address dictionaries.
  TEdit* Kraj = nullptr;
  TEdit* Wojewodztwo = nullptr;
  TEdit* Powiat = nullptr;

  const QString& LastValue() const { return FLastValue; }
  bool LastValueAssigned() const { return FLastValueAssigned; }
  bool FirstPost() const { return FFirstPost; }
  QTimer* ShowTimer() const { return FMessageCalloutPanelShowTimer; }
  TMessageCalloutPanel* MessageCalloutPanel() const { return FMessageCalloutPanel.data(); }
  TTooltipCalloutPanel* TooltipCalloutPanel() const { return FTooltipCalloutPanel.data(); }
  // The style's "background" part is drawn (at rest only).
  bool BackgroundVisible() const { return FControlStates.IsEmpty(); }
  // The context menu as it opens now.
  TPopupMenuControl* BuildPopupMenu();

  // The show timer's work: the message callout and the tool buttons.
  void ShowCallouts();
  void UpdateColors();
  void CalendarButtonClick();
  void ListButtonClick();
  void SumatorButtonClick();

 protected:
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void contextMenuEvent(QContextMenuEvent* Event) override;

 private:
  bool HasSumator() const;
  void TextChanged();
  void PaintDrawText();
  void FreeCallouts();

  TControlStates FControlStates;
  bool FFirstColorUpdate = true;
  QPointer<QWidget> FOwnerForm;
  TPopupMenuControl* FPopupMenuControl = nullptr;
  TIntf<IDataTransferItem> FDataTransferItem;
  QString FLastValue;
  bool FLastValueAssigned = false;
  TTrackBar* FTrackBar = nullptr;
  QLabel* FDefaultText = nullptr;
  int FMaxLength = 0;
  QString FDrawText;
  bool FFirstPost = true;
  TKogoDanePIT FKogo = kogo_podatnika;
  TPodsumowanieBaseFrame* FParentPodsumowanieFrame = nullptr;
  QPointer<TMessageCalloutPanel> FMessageCalloutPanel;
  QTimer* FMessageCalloutPanelShowTimer = nullptr;
  QPointer<TTooltipCalloutPanel> FTooltipCalloutPanel;
  bool FReadOnlyInternal = false;
  QStringList FAnalyticInternal;
  quint32 FColor = TPodsumowanieColors::Default;
};

// The check box bound to an item.
class TCheckBox : public QCheckBox, public IPodsumowanieControl, public ISummaryBoundCheckBox {
  Q_OBJECT

 public:
  explicit TCheckBox(QWidget* AOwner = nullptr);
  ~TCheckBox() override;

  TIntf<IDataTransferItem> DataTransferItem() const override { return FDataTransferItem; }
  void SetDataTransferItem(const TIntf<IDataTransferItem>& Item) override;
  bool IsChecked() const override { return isChecked(); }
  void SetIsChecked(bool Value) override { setChecked(Value); }
  void SetOnChange(std::function<void()> Handler) override { OnChange = std::move(Handler); }
  void SetPostUpdate(bool Value) override { PostUpdate = Value; }
  // Writes the state to the item (not while loading) and recalculates;
  // with UpdateControls every summary control reloads.
  void Post(bool UpdateControls);
  void SetFocus() override;

  // IPodsumowanieControl
  QWidget* Widget() override { return this; }
  void LoadFromItem() override;
  void LockControl() override;
  void UnLockControl() override;
  void RebuildCallouts() override { ShowMessageCallout(); }
  TKogoDanePIT Kogo() const override { return FKogo; }
  void SetKogo(TKogoDanePIT Value) override { FKogo = Value; }
  QStringList AnalyticInternal() const override { return FAnalyticInternal; }
  void AddAnalyticInternal(const QString& Analytic) override { FAnalyticInternal << Analytic; }
  TPodsumowanieBaseFrame* ParentPodsumowanieFrame() const override { return FParentPodsumowanieFrame; }
  void SetParentPodsumowanieFrame(TPodsumowanieBaseFrame* Frame) override { FParentPodsumowanieFrame = Frame; }
  TControlStates ControlStates() const override { return FControlStates; }
  quint32 Color() const override { return FColor; }

  QWidget* OwnerForm() const { return FOwnerForm; }
  void SetOwnerForm(QWidget* Value) { FOwnerForm = Value; }
  // Runs after every change of the state: after the box's own post, and
  // after a change made by loading from the item (which posts nothing).
  std::function<void()> OnChange;
  // The post after a click reloads every summary control.
  bool PostUpdate = true;

  QTimer* ShowTimer() const { return FMessageCalloutPanelShowTimer; }
  TMessageCalloutPanel* MessageCalloutPanel() const { return FMessageCalloutPanel.data(); }
  void ShowMessageCallout();
  void UpdateColors();

 protected:
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;

 private:
  void CheckedChanged();

  TControlStates FControlStates;
  QPointer<QWidget> FOwnerForm;
  bool FPostLock = false;
  TKogoDanePIT FKogo = kogo_podatnika;
  bool FEnabledInternal = true;
  QStringList FAnalyticInternal;
  TIntf<IDataTransferItem> FDataTransferItem;
  TPodsumowanieBaseFrame* FParentPodsumowanieFrame = nullptr;
  QPointer<TMessageCalloutPanel> FMessageCalloutPanel;
  QTimer* FMessageCalloutPanelShowTimer = nullptr;
  quint32 FColor = TPodsumowanieColors::Default;
};

// The slider splitting one deduction between the tax-scale edit and the
// lump-sum edit: its position (0..100) is the lump-sum side's percentage.
class TTrackBar : public QSlider {
  Q_OBJECT

 public:
  explicit TTrackBar(QWidget* AOwner = nullptr);
  ~TTrackBar() override;

  // Links the two edits (both needed) and reads the position from them.
  void Update(TEdit* EditSkala, TEdit* EditRyczalt);
  // Reads both shares from the edits and sets the position and the
  // enabled state from them.
  void UpdatePosition();
  // Once the left mouse button is up: both edits post, the lump-sum side
  // last (which recalculates and reloads every summary control).
  void CommitTimer();

  TEdit* EditSkala() const { return FEditSkala; }
  TEdit* EditRyczalt() const { return FEditRyczalt; }
  Currency KwotaSkala() const { return FKwotaSkala; }
  Currency KwotaRyczalt() const { return FKwotaRyczalt; }
  QTimer* Timer() const { return FTimer; }
  // Whether the left mouse button is held (tests replace it).
  std::function<bool()> LeftButtonDown;

  // The lump-sum share of Total at position Position: whole tens of złoty
  // above 100 zł unless at 100 or rounding would reach the total.
  static Currency RyczaltShare(int Position, Currency Total);

 private:
  void PositionChanged(int Position);

  bool FLockChange = false;
  QTimer* FTimer = nullptr;
  Currency FKwotaSkala;
  Currency FKwotaRyczalt;
  TEdit* FEditSkala = nullptr;
  TEdit* FEditRyczalt = nullptr;
  bool FFirstTime = true;
};

// The messages of a control's item in a speech bubble over (or under) it.
class TMessageCalloutPanel : public TCalloutRectangle {
  Q_OBJECT

 public:
  static constexpr int kWidth = 300;

  TMessageCalloutPanel(QWidget* AOwner, QWidget* Target, const TIntf<IDataTransferItem>& Item, QTimer* Timer);
  ~TMessageCalloutPanel() override;

  void Show(bool Animation);
  void UpdatePosition();
  void UpdateColors();
  bool Animation() const { return FAnimation; }
  QWidget* Target() const { return FTarget; }
  TMessagesPanel* MessagesPanel() const { return FMessagesPanel; }
  TImage* CloseImage() const { return FCloseImage; }
  TAnimatedFloat* FloatAnimation() const { return FFloatAnimation.get(); }
  void CloseImageClick();

 protected:
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  bool FAnimation = false;
  std::unique_ptr<TAnimatedFloat> FFloatAnimation;
  TMessagesPanel* FMessagesPanel = nullptr;
  TIntf<IDataTransferItem> FDataTransferItem;
  QPointer<QWidget> FTarget;
  QPointer<QTimer> FOwnerTimer;
  TImage* FCloseImage = nullptr;
  int FPaddingTop = 1;
};

// The tool buttons of an edit in a bubble left of (or right of) it.
class TTooltipCalloutPanel : public TCalloutRectangle {
  Q_OBJECT

 public:
  static constexpr int kHeight = 24;
  static constexpr int kArrowLength = 6;
  static constexpr int kButtonWidth = 22;

  TTooltipCalloutPanel(QWidget* AOwner, QWidget* Target, const TIntf<IDataTransferItem>& Item, QTimer* Timer);
  ~TTooltipCalloutPanel() override;

  void Show(bool Animation);
  void UpdatePosition();
  bool Animation() const { return FAnimation; }
  QWidget* Target() const { return FTarget; }

  std::function<void()> OnClickCalendarButtonVisible;
  std::function<void()> OnClickListButtonVisible;
  std::function<void()> OnClickSumatorButtonVisible;
  QWidget* CalendarButton() const { return FCalendarButton; }
  QWidget* ListButton() const { return FListButton; }
  QWidget* SumatorButton() const { return FSumatorButton; }
  // A button's click: its handler runs 1 ms later (the handler may free
  // this callout).
  void ButtonClick(QWidget* Button);
  QTimer* EventTimer() const { return FEventTimer; }

 protected:
  void enterEvent(QEnterEvent* Event) override;
  void leaveEvent(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QWidget* MakeButton(const QString& Icon, const QString& Name);
  void EventTimerFire();

  bool FAnimation = false;
  std::unique_ptr<TAnimatedFloat> FFloatAnimation;
  TIntf<IDataTransferItem> FDataTransferItem;
  QPointer<QWidget> FTarget;
  QPointer<QTimer> FOwnerTimer;
  QTimer* FEventTimer = nullptr;
  QWidget* FClickedObject = nullptr;
  QWidget* FCalendarButton = nullptr;
  QWidget* FListButton = nullptr;
  QWidget* FSumatorButton = nullptr;
  int FPaddingLeft = 0;
};

}  // namespace uPodsumowanie

// The registries: every live summary edit and check box, and every live
// callout, in creation order.
const QList<uPodsumowanie::IPodsumowanieControl*>& PodsumowanieControlList();
const QList<uPodsumowanie::TMessageCalloutPanel*>& MessageCalloutList();
const QList<uPodsumowanie::TTooltipCalloutPanel*>& TooltipCalloutList();
bool PodsumowanieControlsLocked();

// Every edit read-only, every check box disabled (once; a second call while
// locked does nothing), and back.
void LockPodsumowanieControls();
void UnlockPodsumowanieControls();
// Every control gives up the focus and rebuilds its callouts.
void ResetPodsumowanieControls();
// Every control reloads from its item.
void RefreshPodsumowanieControls();
// Every live callout follows its control.
void UpdatePodsumowanieCalloutPositions();
// Focuses the control that stands for the item; true when one was found.
bool FocusPodsumowanieControl(IDataTransferItem* Item);
