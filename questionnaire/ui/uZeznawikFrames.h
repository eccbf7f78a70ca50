#pragma once

// The frames that show questionnaire mirrors: the frame of one topic item
// and the frame that holds the items of a sub-collection. Topic units derive
// their frames from TZeznawikBaseFrame.

#include <QFrame>

class TZeznawikItem;
class TZeznawikCollection;

class TZeznawikBaseFrame : public QFrame {
 public:
  explicit TZeznawikBaseFrame(QWidget* Parent = nullptr);
  ~TZeznawikBaseFrame() override;

  TZeznawikItem* ZeznawikItem() const { return FZeznawikItem; }
  // Binds the frame to its item (and takes the item's snapshot); nil
  // unbinds it.
  virtual void SetZeznawikItem(TZeznawikItem* Item);

  bool AcceptCancelContentVisible() const { return FAcceptCancelContentVisible; }
  virtual void SetAcceptCancelContentVisible(bool Value) { FAcceptCancelContentVisible = Value; }
  // The frame's own test of unsaved edits in its controls.
  virtual bool IsControlModified() const { return false; }
  // Re-checks the panel that shows unsaved edits.
  virtual void CheckModifiedPanel() {}

 private:
  TZeznawikItem* FZeznawikItem = nullptr;
  bool FAcceptCancelContentVisible = false;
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
