#pragma once

// The frames that show questionnaire mirrors: the frame of one topic item
// and the frame that holds the items of a sub-collection. Topic units derive
// their frames from TZeznawikBaseFrame.

#include <QFrame>

class TZeznawikItem;
class TZeznawikCollection;

namespace uZeznawik {
class TZeznawik;
}

class TZeznawikBaseFrame : public QFrame {
 public:
  explicit TZeznawikBaseFrame(QWidget* Parent = nullptr);
  ~TZeznawikBaseFrame() override;

  TZeznawikItem* ZeznawikItem() const { return FZeznawikItem; }
  // Binds the frame to its item (and takes the item's snapshot); the frame
  // joins the controller's frame list once. Nil unbinds it and leaves the
  // list.
  virtual void SetZeznawikItem(TZeznawikItem* Item);

  bool AcceptCancelContentVisible() const { return FAcceptCancelContentVisible; }
  virtual void SetAcceptCancelContentVisible(bool Value) {
    if (!FCanceling) FAcceptCancelContentVisible = Value;
  }
  // The frame's own test of unsaved edits in its controls.
  virtual bool IsControlModified() const { return false; }
  // Re-checks the panel that shows unsaved edits.
  virtual void CheckModifiedPanel() {}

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
  // The controller goes first (at shut-down): the frame no longer leaves
  // its list.
  void ForgetController() { FRegisteredWith = nullptr; }

 protected:
  virtual void AcceptButtonClick();
  virtual void CancelButtonClick();
  void SetAccepted(bool Value) { FAccepted = Value; }
  uZeznawik::TZeznawik* Controller() const;
  // Frees the frame once the current event has finished.
  void Release();

 private:
  TZeznawikItem* FZeznawikItem = nullptr;
  uZeznawik::TZeznawik* FRegisteredWith = nullptr;
  bool FAcceptCancelContentVisible = false;
  bool FAccepted = false;
  bool FCanceling = false;
  bool FLoopAcceptedAnimation = false;
};

class TZeznawikBaseCollectionFrame : public QFrame {
 public:
  explicit TZeznawikBaseCollectionFrame(QWidget* Parent = nullptr);

  TZeznawikCollection* ZeznawikCollection() const { return FZeznawikCollection; }
  void SetZeznawikCollection(TZeznawikCollection* Value) { FZeznawikCollection = Value; }
  // Where the frames of the collection's items go.
  QWidget* Container() { return this; }
  // Lays the item frames out one below the other.
  virtual void UpdateFrame();

 private:
  TZeznawikCollection* FZeznawikCollection = nullptr;
};

// Multiplies the position and size of a widget and of all its child widgets
// (recursively) by the user's font-size factor; nothing at the normal size.
void ScaleByFontSize(QWidget* Widget, float Factor);
