#pragma once

// A tree view that selects on a completed click (press and release on the
// same line), never holds more than one selected line, tells each change of
// the selection once, shows the selection as the line's own background and
// realigns its content once more one turn of the loop after a scroll.

#include <QTreeWidget>

#include <functional>

class QTimer;
class TTreeView;

class TTreeViewItem : public QTreeWidgetItem {
 public:
  // The colours of a selected line.
  static constexpr QRgb kSelectedFill = 0xFFCCE8FF;
  static constexpr QRgb kSelectedStroke = 0xFF99D1FF;

  explicit TTreeViewItem(const QString& text = QString(), int tag = -1);
  ~TTreeViewItem() override;

  // The index of the line's record, -1 for a heading.
  int Tag = -1;

  bool IsSelected() const { return FIsSelected; }
  // Selecting deselects every other line of the tree; nothing happens when
  // the state is the same or the line is in no tree.
  void SetIsSelected(bool value);
  void Select() { SetIsSelected(true); }
  void Deselect() { SetIsSelected(false); }

  TTreeView* Tree() const;
  TTreeViewItem* ParentItem() const { return static_cast<TTreeViewItem*>(parent()); }
  TTreeViewItem* Child(int i) const { return static_cast<TTreeViewItem*>(child(i)); }
  // Scrolls the tree down just so far that the line's bottom edge shows;
  // nothing for a line above the visible area or without a scroll bar.
  void AdjustVScrollBar();
  // Paints the selection state into the line's background.
  void ApplySelectionColour();

 private:
  bool FIsSelected = false;
};

class TTreeView : public QTreeWidget {
 public:
  explicit TTreeView(QWidget* parent = nullptr);
  ~TTreeView() override;

  TTreeViewItem* Selected() const { return FSelected; }
  // Makes the line the only selected one (nullptr: none); tells the change
  // once, and not at all when nothing changed. Neither expands nor scrolls.
  void SetSelected(TTreeViewItem* item);
  // Told once per change of the selection.
  std::function<void()> OnChange;
  // Told on a double click on a line.
  std::function<void(TTreeViewItem*)> OnDoubleClick;

  // Lines at all levels, counted in tree order (children after their
  // parent, collapsed ones too).
  int GlobalCount() const;
  TTreeViewItem* ItemByGlobalIndex(int index) const;
  int GlobalIndexOf(const QTreeWidgetItem* item) const;
  TTreeViewItem* TopItem(int i) const { return static_cast<TTreeViewItem*>(topLevelItem(i)); }
  // Empties the tree (the selection with it, without a notification).
  void ClearItems();
  // The arrow keys: up and down move the selection over the shown lines,
  // left and right collapse and expand (or go to the parent and the first
  // child).
  void HandleArrowKey(int key);

  int MouseDownGlobalIndex() const { return FMouseDownGlobalIndex; }
  QTimer* AlignTimer() const { return FAlignTimer; }
  int RealignCount() const { return FRealignCount; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  friend class TTreeViewItem;
  void DoChange();
  void Realign();

  TTreeViewItem* FSelected = nullptr;
  bool FLockDoChnge = false;
  bool FSelectionChanged = false;
  bool FLockAlgin = false;
  bool FLockSelect = false;
  int FMouseDownGlobalIndex = -1;
  int FRealignCount = 0;
  QTimer* FAlignTimer = nullptr;
};
