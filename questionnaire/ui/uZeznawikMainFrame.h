#pragma once

// The questionnaire tab of the main window: the tree in a left panel that
// shrinks while a wide topic frame needs room and grows back, animated,
// under the mouse; the content area with the topic frames (drawn smaller
// when narrower than their design width), the section overview or a form
// shown inside the questionnaire with its own accept and cancel bar; the
// messages above the content; the guide's placeholder popup.

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class QGridLayout;
class QLabel;
class QSplitter;
class QToolButton;
class QVBoxLayout;
class TAnimatedFloat;
struct TFormulMessage;
class TListBoxItemInternal;
class TMessagesPanel;
class TZeznawikScrollBox;
class TZeznawikTree;
namespace uZeznawikControls {
class TMessagesPanel;
}

// The questionnaire's style sheet (the program's raw-data resource) on
// Widget and everything in it.
void ApplyZeznawikStyleSheet(QWidget* Widget);

// What the main frame asks of the program.
struct TZeznawikMainFrameServices {
  // The questionnaire tab is the one shown.
  std::function<bool()> TabVisible;
  // The user keeps the messages switched on.
  std::function<bool()> MessagesVisibleByUser;
  // The focused form-view control commits its edit.
  std::function<void()> CommitFormulEdit;
  // The shell's settlement document of a form shown in the tree goes.
  std::function<void()> FreeCoreRozliczenie;
  // The program's settlement document is made anew from the controller's
  // set (so it holds every form the questionnaire made), then the
  // controller's model goes. Empty: the model goes alone.
  std::function<void(uZeznawik::TZeznawik* Zeznawik)> FreeZeznawik;
  // The main window's messages line follows the form's messages panel.
  std::function<void()> UpdateMessagePanel;
  // Where the mouse is, in the main window's client coordinates; empty:
  // the cursor's position.
  std::function<QPoint()> MousePosition;
  // The split of the information forms' amounts of a person (0 taxpayer,
  // 1 spouse), with the field of that amount number.
  std::function<void(int Kogo, int OthersErrors)> ShowFormulSettingForm;
};

class TZeznawikMainFrame : public QFrame, public uZeznawik::IZeznawikMainFrame, public IZeznawikFrameContent {
 public:
  static constexpr int kAnimationMs = 200;
  static constexpr int kSplitterWidth = 3;

  // Clock: milliseconds of the animations (the steady clock when empty).
  TZeznawikMainFrame(QWidget* Parent, uZeznawik::TZeznawik* Zeznawik, std::function<std::uint64_t()> Clock = {});
  ~TZeznawikMainFrame() override;

  TZeznawikMainFrameServices Services;
  uZeznawik::TZeznawik* Zeznawik() const { return FZeznawik; }
  TZeznawikTree* ZeznawikTree() const { return FZeznawikTree; }
  uZeznawikControls::TMessagesPanel* MessagesPanel() const { return FMessagesPanel; }
  TZeznawikScrollBox* ZeznawikScrollBox() const { return FScrollBox; }
  QWidget* ZeznawikScrollContent() const { return FScrollContent; }
  QWidget* LeftLayout() const { return FLeftLayout; }
  QWidget* LeftLayoutInternal() const { return FLeftLayoutInternal; }
  QWidget* LeftSplitter() const { return FLeftSplitter; }
  QWidget* MessagesContainer() const { return FMessagesContainer2; }
  QWidget* RootLayout() const { return FRootLayout; }
  QWidget* FormAcceptCancelContent() const { return FAcceptCancelContent; }
  QToolButton* FormAcceptButton() const { return FAcceptButton; }
  QToolButton* FormCancelButton() const { return FCancelButton; }
  QWidget* PopupPrzewodnik() const { return FPopupPrzewodnik; }

  // --- IZeznawikMainFrame / IZeznawikFrameContent ---------------------------------------
  bool AcceptCancelContentVisible() override;
  bool IsFormulVisible() override { return FIsFormulVisible; }
  void ForgetZeznawik() override;
  void HideSectionOverview() override {
    // Hidden also while the tab itself is not shown.
    if (FRootLayoutListBoxItem || !FRootLayout->isHidden()) SetRootLayoutListBoxItem(nullptr);
  }
  void UpdateContentSize() override;
  void UpdateLeftLayoutScale(bool Scale) override;
  void RefreshLeftLayout() override;
  void ShowLeftAnimation() override;
  void HideLeftAnimation() override;
  double LeftLayoutScaleX() const override { return FLeftScale; }
  bool ContentEmpty() const override;
  bool TabVisible() const override;

  void ScaleLeftLayout(double Scale);
  int LeftLayoutWidth() const { return FLeftWidth; }
  // The splitter's drag: the width kept between 250 and 500.
  void SetLeftLayoutWidth(int Width);
  bool SplitterEnabled() const;
  bool IsAnimating() const;
  bool IsMouseInLeftLayout() const { return FIsMouseInLeftLayout; }
  // The mouse in the main window's client coordinates; (-1, -1): unknown.
  void SetMousePosition(const QPoint& Mouse);
  double HideStopValue() const { return FHideStopValue; }
  TAnimatedFloat* LeftAnimation() const { return FLeftAnimation.get(); }
  QTimer* ScrollResizeTimer() { return &FScrollResizeTimer; }
  // A field chosen by a message click, focused when an animation ends.
  void SetFocusedFieldClicked(TZeznawikField* Field);

  // --- messages ---------------------------------------------------------------------------
  bool MessagesVisible() const { return FMessagesVisible; }
  void SetMessagesVisible(bool Value);
  // A form is shown in the content: the form view's messages take the
  // messages area (collected afresh when asked), shown only when there are
  // any and the user keeps the messages on.
  void ShowFormulMessagePanel(bool RefreshGlobalMessages);
  void HideFormulMessagePanel();
  QWidget* FormulMessagesPanel() const { return FFormulMessagesPanel; }
  // A message of the shown form clicked: its box gets the focus, an amount
  // of the information forms' split opens that person's split.
  void FormulMessageClick(TFormulMessage* Message);
  // The form's accept and cancel bar.
  void SetFormAcceptCancelVisible(bool Value);
  void FormAcceptClick();
  void FormCancelClick();

  // --- section overview -----------------------------------------------------------------
  TListBoxItemInternal* RootLayoutListBoxItem() const { return FRootLayoutListBoxItem; }
  void SetRootLayoutListBoxItem(TListBoxItemInternal* Value);
  void ShowAllRootLayoutInternal();
  void RootLayoutUpdateFromTree();
  // The overview's buttons, in order.
  QList<QToolButton*> RootLayoutButtons() const;
  QList<QLabel*> RootLayoutLabels() const;
  QTimer* RootLayoutClickTimer() { return &FRootLayoutClickTimer; }

  // --- guide ------------------------------------------------------------------------------
  // The placeholder slides in from the right over the content.
  void ShowSamePrzewodnik();
  void HideSamePrzewodnik();
  QWidget* PrzewodnikAnimationLayout() const { return FPrzewodnikAnimationLayout; }
  TAnimatedFloat* PrzewodnikTextAnimatedFloat() const { return FPrzewodnikTextAnimatedFloat.get(); }

  // Stops the resize timer (giving its lock back) and the messages panels'.
  void DisableTimers();

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void CreateControls();
  void PrzewodnikTextAnimate(double X);
  void ApplyLeftScale(double Scale);
  void TakeSnapshots();
  void ShowLiveContent();
  void StartAnimation(double From, double To);
  void LeftAnimationProcess(double Value);
  void LeftAnimationFinish();
  void RememberFocusedField();
  void ScrollBoxResize();
  void BuildRootLayout();
  void CenterRootLayout();
  void SetLock(bool Value);
  QList<QWidget*> ContentChildren() const;

  uZeznawik::TZeznawik* FZeznawik;
  TZeznawikTree* FZeznawikTree = nullptr;
  uZeznawikControls::TMessagesPanel* FMessagesPanel = nullptr;
  QWidget* FFormulMessagesPanel = nullptr;
  QWidget* FLeftLayout = nullptr;
  QWidget* FLeftLayoutInternal = nullptr;
  QLabel* FScalingLeftLayout = nullptr;
  QWidget* FLeftSplitter = nullptr;
  QWidget* FMainContentLayout = nullptr;
  QWidget* FMessagesContainer2 = nullptr;
  QWidget* FMessagesContainer = nullptr;
  QWidget* FMessagesSplitter = nullptr;
  TZeznawikScrollBox* FScrollBox = nullptr;
  QWidget* FScrollContent = nullptr;
  QLabel* FScalingImage = nullptr;
  QWidget* FAcceptCancelContent = nullptr;
  QToolButton* FAcceptButton = nullptr;
  QToolButton* FCancelButton = nullptr;
  QWidget* FRootLayout = nullptr;
  QGridLayout* FRootLayoutGrid = nullptr;
  QWidget* FPopupPrzewodnik = nullptr;
  QWidget* FPrzewodnikAnimationLayout = nullptr;
  std::unique_ptr<TAnimatedFloat> FLeftAnimation;
  std::unique_ptr<TAnimatedFloat> FPrzewodnikTextAnimatedFloat;
  QTimer FScrollResizeTimer;
  QTimer FRootLayoutClickTimer;
  QPointer<QToolButton> FRootLayoutClickedButton;
  TListBoxItemInternal* FRootLayoutListBoxItem = nullptr;
  QString FRootLayoutTreeViewItemText;
  bool FRootLayoutShowAll = false;
  // The controls focused again when an animation ends (the one a message
  // click chose first).
  QPointer<QWidget> FFocusedControl;
  QPointer<QWidget> FFocusedControlClicked;
  double FLeftScale = 1;
  double FScale = -1;
  double FHideStopValue = 1;
  double FAnimationTarget = 1;
  bool FAnimatingShow = false;
  int FLeftWidth = 250;
  int FLocksHeld = 0;
  bool FResizeLock = false;
  bool FHideLeftAnimationLock = false;
  bool FIsMouseInLeftLayout = false;
  bool FMessagesVisible = false;
  bool FIsFormulVisible = false;
  bool FSnapshotsShown = false;
  bool FLeftSnapshotShown = false;
  bool FPrzewodnikSliding = false;
};
