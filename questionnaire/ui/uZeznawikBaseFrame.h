#pragma once

// The base of every questionnaire topic frame: the caption bar with its
// delete and close menu and the users' questions link, the accept and
// cancel bar shown while the item differs from its saved text, the focus
// order of the frame's controls, the cooperation with the content that
// hosts it, and deferred closing and deleting. Also the frame that shows
// the items of a collection in one expander.

#include <QFrame>
#include <QList>
#include <QString>
#include <QTimer>

#include <functional>

class QDialog;
class QLabel;
class QScrollArea;
class QMenu;
class QToolButton;
class TZeznawikItem;
class TZeznawikCollection;

namespace uZeznawik {
class TZeznawik;
}

// What a topic frame asks of the content area that hosts it (the
// questionnaire tab's main frame). The controller's MainFrame answers to it
// when the tab exists.
class IZeznawikFrameContent {
 public:
  virtual void UpdateContentSize() = 0;
  virtual void UpdateLeftLayoutScale(bool Scale) = 0;
  virtual void RefreshLeftLayout() = 0;
  virtual void ShowLeftAnimation() = 0;
  virtual void HideLeftAnimation() = 0;
  // The left panel's horizontal scale (1: full size).
  virtual double LeftLayoutScaleX() const = 0;
  // The content that holds the embedded frames has no child frame left.
  virtual bool ContentEmpty() const = 0;
  // The questionnaire tab is the one shown.
  virtual bool TabVisible() const = 0;

 protected:
  virtual ~IZeznawikFrameContent() = default;
};

// The program's side of the frames: the users' questions of the help
// module and the interface lock of the main window. Empty entries: no
// questions, no lock.
struct TZeznawikFrameServices {
  // The help module knows that identifier ("OpenZeznawik" + GUID).
  std::function<bool(const QString& Id)> IsGUIDExists;
  // Opens the help search with that hidden search text.
  std::function<void(const QString& Text)> ShowHelpSearch;
  // Edit boxes and memos of the topic frames tell their unsaved edits.
  std::function<bool(QWidget* Control, bool& Modified)> ControlIsModified;
  // The modal window of an item shown on its own, with the scroll area the
  // frame goes into; empty: a plain dialog.
  std::function<QDialog*(TZeznawikItem* Item, QWidget* Owner, QScrollArea** Scroll)> MakeModalForm;
  // A frame in a modal window took a new size: the window follows it,
  // unless the window was shrunk to fit the screen, which it answers true
  // (the frame then leaves room for the window's scroll bar).
  std::function<bool(QDialog* Form, QWidget* Frame)> ModalFrameResized;
  // The controller's tree no longer selects the item (a frame embedded in
  // the tab goes).
  std::function<void(uZeznawik::TZeznawik* Zeznawik, TZeznawikItem* Item)> UnselectTreeItem;
};
TZeznawikFrameServices& ZeznawikFrameServices();

// Multiplies a widget subtree's geometry, margins and fonts by K against
// the sizes the widgets had at K = 1 (remembered the first time a widget is
// scaled); K = 1 puts them back. The widget itself keeps its position and
// width (its host sets them) and takes its height times K.
void ScaleZeznawikWidget(QWidget* Widget, double K);
double ZeznawikWidgetScale(const QWidget* Widget);
// The widget's height at scale 1.
int ZeznawikUnscaledHeight(const QWidget* Widget);

class TZeznawikBaseFrame : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kTopBarHeight = 20;
  static constexpr int kAcceptCancelHeight = 35;
  static constexpr int kModifiedCheckMs = 250;

  explicit TZeznawikBaseFrame(QWidget* Parent = nullptr);
  ~TZeznawikBaseFrame() override;

  TZeznawikItem* ZeznawikItem() const { return FZeznawikItem; }
  // Binds the frame to its item (and takes the item's snapshot); the frame
  // joins the controller's frame list once. Nil unbinds it and leaves the
  // list.
  virtual void SetZeznawikItem(TZeznawikItem* Item);

  bool AcceptCancelContentVisible() const { return FAcceptCancelContentVisible; }
  // Shows or hides the accept and cancel bar, the frame growing or
  // shrinking by its height; ignored while cancelling.
  virtual void SetAcceptCancelContentVisible(bool Value);
  // True when an edit box or memo bound to one of the item's fields holds
  // an edit not yet written (the first such control decides).
  virtual bool IsControlModified() const;
  // Re-checks the bar 250 ms after the last call.
  void CheckIsModifiedPanel();
  virtual void CheckModifiedPanel() { CheckIsModifiedPanel(); }

  // Accepting stores the item's answers: it ends the editing of the
  // focused control, takes an undo snapshot and the item's new snapshot,
  // and releases the frame. A topic frame that finds its data incomplete
  // leaves Accepted false and keeps itself.
  void Accept() { AcceptButtonClick(); }
  // Cancelling puts the item back to its snapshot and releases the frame;
  // a settlement kind converted meanwhile is undone.
  void Cancel() { CancelButtonClick(); }
  bool Accepted() const { return FAccepted; }
  bool Canceling() const { return FCanceling; }
  // The accept button glows in a loop while set.
  bool LoopAcceptedAnimation() const { return FLoopAcceptedAnimation; }
  void SetLoopAcceptedAnimation(bool Value) { FLoopAcceptedAnimation = Value; }
  bool UnselectOnFree() const { return FUnselectOnFree; }
  void SetUnselectOnFree(bool Value) { FUnselectOnFree = Value; }
  // The controller goes first (at shut-down): the frame no longer leaves
  // its list.
  void ForgetController() { FRegisteredWith = nullptr; }

  // The design width below which the host draws the frame smaller.
  double MinWidth() const { return FMinWidth; }
  void SetMinWidth(double Value) { FMinWidth = Value; }
  // The frame's controls in focus order and their numbering.
  const QList<QWidget*>& ControlList() const { return FControlList; }
  void ResetControlList();
  virtual void SetFocusFirstControl();
  // Brings the frame into view (its collection's expander opened first).
  void SetScreenToControl();
  // The window the frame is in: a modal host or the main window.
  QWidget* ParentForm() const;
  bool InModalHost() const;
  // The frame's own scale (1: full size).
  double Scale() const { return FScale; }
  void SetScale(double K);
  // Places the caption bar and the accept and cancel bar at the frame's
  // width (also when the host sized it before its resize reached it).
  void LayoutBars();

  // The parts of the frame.
  QLabel* ItemCaption() const { return FItemCaption; }
  QWidget* TopBar() const { return FTopBar; }
  QWidget* AcceptCancelContent() const { return FAcceptCancelContent; }
  QToolButton* AcceptButton() const { return FAcceptButton; }
  QToolButton* CancelButton() const { return FCancelButton; }
  QToolButton* DeleteButton() const { return FDeleteButton; }
  QToolButton* FaqButton2() const { return FFaqButton2; }
  QMenu* Popup() const { return FPopup; }
  QAction* DeleteAction() const { return FDeleteAction; }
  QAction* CloseAction() const { return FCloseAction; }
  QTimer* CloseTimer() { return &FCloseTimer; }
  QTimer* ResizeTimer() { return &FResizeTimer; }
  QTimer* ControlModifiedTimer() { return &FControlModifiedTimer; }
  bool HasFaq() const;

  // The popup's entries.
  void sbDeleteClick();
  void sbCloseClick();
  void FaqButtonClick();

 protected:
  virtual void FillControlList();
  virtual void ZeznawikItemChanged();
  virtual void AcceptButtonClick();
  virtual void CancelButtonClick();
  void SetAccepted(bool Value) { FAccepted = Value; }
  uZeznawik::TZeznawik* Controller() const;
  // Frees the frame once the current event has finished.
  void Release();
  // Lowest Tag the first focus starts from.
  int FFirstControlFocusTag = 0;
  QList<QWidget*> FControlList;

  void resizeEvent(QResizeEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  // A shown frame, a new width, a block of the body shown or hidden (the
  // body's layout asks its parent, the frame, to lay out again): the frame
  // measures its content once the event is over.
  bool event(QEvent* Event) override;
  // Fits the frame to its content (its body at the frame's width); topic
  // frames with a body measure it here.
  virtual void UpdateHeight() {}
  void mousePressEvent(QMouseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

  // How a frame's body (the widget under the caption bar holding its
  // controls) is measured: by its size hint, or by its layout's height at
  // the frame's width (word-wrapped labels grow as the frame narrows; the
  // layout is laid out first).
  enum class TBodyHeight { SizeHint, ForWidth };
  // The caption bar's height while it shows, else 0.
  int ShownTopBarHeight() const;
  int MeasureBody(QWidget* Body, TBodyHeight Measure) const;
  // Puts the body under the caption bar at the frame's width, the frame's
  // own height kept.
  void PlaceBody(QWidget* Body, int Height);
  void PlaceBody(QWidget* Body, TBodyHeight Measure = TBodyHeight::SizeHint) {
    PlaceBody(Body, MeasureBody(Body, Measure));
  }
  // Puts the body under the caption bar and gives the frame the caption
  // bar's, the body's and the shown accept bar's heights; measuring, the
  // body's layout is laid out first.
  void FitBody(QWidget* Body, int Height);
  void FitBody(QWidget* Body, TBodyHeight Measure = TBodyHeight::SizeHint);

 private:
  enum TCloseAction { caClose, caDelete };
  void NumberControls();
  void UnregisterControls();
  bool FocusFirstFreeControl();
  void ItemUpdated();
  void CloseTimerFired();
  void ResizeTimerFired();
  void ControlModifiedTimerFired();
  void MeasureTimerFired();
  void SetHighlight(QToolButton* Button, bool On);
  IZeznawikFrameContent* Content() const;
  void SetInterfaceLock(bool Value);
  QList<QWidget*>* TargetList() const;

  TZeznawikItem* FZeznawikItem = nullptr;
  uZeznawik::TZeznawik* FRegisteredWith = nullptr;
  QWidget* FTopBar = nullptr;
  QLabel* FItemCaption = nullptr;
  QToolButton* FDeleteButton = nullptr;
  QToolButton* FFaqButton2 = nullptr;
  QMenu* FPopup = nullptr;
  QAction* FDeleteAction = nullptr;
  QAction* FCloseAction = nullptr;
  QWidget* FAcceptCancelContent = nullptr;
  QToolButton* FAcceptButton = nullptr;
  QToolButton* FCancelButton = nullptr;
  QTimer FCloseTimer;
  QTimer FResizeTimer;
  QTimer FControlModifiedTimer;
  QTimer FFaqClickTimer;
  QTimer FMeasureTimer;
  double FMinWidth = 0;
  double FScale = 1;
  TCloseAction FCloseActionKind = caClose;
  bool FAcceptCancelContentVisible = false;
  bool FAccepted = false;
  bool FCanceling = false;
  bool FLoopAcceptedAnimation = false;
  bool FUnselectOnFree = true;
  bool FFirstResize = true;
  bool FLockResize = false;
  bool FLockReleaseResize = false;
  bool FLockResizeTimer = false;
  bool FInDestroy = false;
  bool FScaling = false;
  // Interface locks this frame holds (taken by the resize, given back by
  // its timer or the destructor).
  int FLocksHeld = 0;
  uZeznawik::TZeznawik* FLockController = nullptr;
};

// The frame of a collection whose items show in one expander. The
// expander comes from the maker the program installs (the questionnaire
// tree's expander); without one a plain container stacks the frames.
class TZeznawikBaseCollectionFrame : public QFrame {
 public:
  // The collection frame's expander as the frame drives it.
  class IExpander {
   public:
    virtual ~IExpander() = default;
    virtual QWidget* Widget() = 0;
    virtual QWidget* Container() = 0;
    virtual void SetCollection(TZeznawikCollection* Collection, const QString& Caption) = 0;
    virtual void UpdateSize(bool CanExpand) = 0;
    virtual void Expand() = 0;
  };
  using TExpanderMaker = std::function<IExpander*(TZeznawikBaseCollectionFrame* Frame)>;
  static void SetExpanderMaker(TExpanderMaker Maker);

  explicit TZeznawikBaseCollectionFrame(QWidget* Parent = nullptr);
  ~TZeznawikBaseCollectionFrame() override;

  TZeznawikCollection* ZeznawikCollection() const { return FZeznawikCollection; }
  void SetZeznawikCollection(TZeznawikCollection* Value);
  // Where the frames of the collection's items go.
  QWidget* Container();
  IExpander* ZeznawikExpander() const { return FExpander; }
  // The expander sized with its items (opened when it has any).
  void Update();
  void UpdateSize();
  // Lays the item frames out (and sizes the expander to them).
  virtual void UpdateFrame();
  void SetScreenToControl();
  std::function<void(TZeznawikBaseCollectionFrame*)> OnDestroy;

 protected:
  // The expander, and with it the item frames, take the width the content
  // gives the collection.
  void resizeEvent(QResizeEvent* Event) override;

 private:
  TZeznawikCollection* FZeznawikCollection = nullptr;
  IExpander* FExpander = nullptr;
};

// The questionnaire's warning box: the title "Zeznawik", the warning icon,
// the text and one "Ok" button.
void ShowZeznawikWarning(const QString& Text);
// The country of a foreign item must not be blank: the warning box, and
// false; true when a country is given.
bool ShowKrajEmptyMessage(const QString& Kraj);
// The revenue amount is missing.
void ShowNoPrzychodMessage();
