#pragma once

// A tree that behaves like a list box: every line of every level is a
// direct item of one scrolled column, in display order, with one selected
// line, word-wrapped texts of varying height, indentation of 20 per level
// and an expand image on every item that has children. Layout, clicks and
// scrolling run from short one-shot timers, out of the event that causes
// them; IsTimersEnabled lets callers ignore user actions meanwhile.

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QTimer>

#include <functional>

class QLabel;
class QHBoxLayout;
class QVBoxLayout;
class TListBoxItemInternal;

class TListBoxInternal : public QScrollArea {
  Q_OBJECT

 public:
  static constexpr int kIndent = 20;

  explicit TListBoxInternal(QWidget* AOwner = nullptr);
  ~TListBoxInternal() override;

  // Every item of every level in display order.
  const QList<TListBoxItemInternal*>& GlobalItems() const { return FGlobalItems; }
  int GlobalCount() const { return int(FGlobalItems.size()); }
  // The top-level items (owned).
  const QList<TListBoxItemInternal*>& Items() const { return FItems; }
  int Count() const { return int(FItems.size()); }

  void AddObject(TListBoxItemInternal* Item);
  void InsertObject(int Index, TListBoxItemInternal* Item);
  void Clear();
  TListBoxItemInternal* ItemByGlobalIndex(int Index) const { return FGlobalItems.at(Index); }
  // The first item in display order with that text, any letter case.
  TListBoxItemInternal* ItemByText(const QString& Value) const;

  TListBoxItemInternal* Selected() const { return FSelected; }
  void SetSelected(TListBoxItemInternal* Value);
  void Unselect();
  // The selected item's position in display order, -1 when none.
  int ItemIndex() const;

  void ResetRealignTimer();
  void ExpandAll() {}
  bool IsTimersEnabled() const;

  // Called after every change of the selection.
  std::function<void()> OnChange;

  QTimer* RealignTimer() const { return FRealignTimer; }
  QTimer* ClickTimer() const { return FClickTimer; }
  QTimer* ScrollToItemTimer() const { return FScrollToItemTimer; }
  QWidget* Content() const { return FContent; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class TListBoxItemInternal;
  void Realign();
  void ScrollToItem();
  void Place(TListBoxItemInternal* Item, int GlobalIndex);
  void ItemClicked(TListBoxItemInternal* Item);
  void ItemGone(TListBoxItemInternal* Item);

  QList<TListBoxItemInternal*> FGlobalItems;
  QList<TListBoxItemInternal*> FItems;
  QTimer* FRealignTimer;
  QTimer* FClickTimer;
  QTimer* FScrollToItemTimer;
  QTimer* FDragItemTimer;
  TListBoxItemInternal* FScrollToItem = nullptr;
  TListBoxItemInternal* FClickedItem = nullptr;
  TListBoxItemInternal* FSelected = nullptr;
  QWidget* FContent;
  QVBoxLayout* FColumn;
  bool FClearing = false;
};

class TListBoxItemInternal : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kMinHeight = 20;

  explicit TListBoxItemInternal(TListBoxInternal* InternalListBox);
  ~TListBoxItemInternal() override;

  TListBoxInternal* TreeViewInternal() const { return FTreeViewInternal; }
  TListBoxItemInternal* ParentItem() const { return FParentItem; }
  const QList<TListBoxItemInternal*>& Items() const { return FItems; }
  int Count() const { return int(FItems.size()); }
  int Level() const { return FLevel; }
  void SetLevel(int Value);
  int GlobalIndex() const { return int(FTreeViewInternal->FGlobalItems.indexOf(this)); }

  void AddObject(TListBoxItemInternal* Item);
  void Clear();

  QString Text() const;
  void SetText(const QString& Value);
  QLabel* Label() const { return FLabel; }
  // The left margin of the item's contents (its indentation).
  int LeftMargin() const { return FLeftMargin; }
  QLabel* ExpandImage() const { return FExpandImage; }

  bool IsExpanded() const;
  void SetIsExpanded(bool Value);
  // Shown in the list (a hidden item has the height 0).
  bool IsShown() const { return FShown; }
  void SetVisible(bool Value);
  bool IsSelected() const;
  bool IsMouseOver() const;

  void Select();
  // The item's click: its handler, then the delayed click 1 ms later.
  void DoClick();
  std::function<void(TListBoxItemInternal*)> OnClick;

  // Overridden by the users of the list.
  virtual void DoSelect() {}
  virtual void DoUnselect() {}
  virtual void DoDelayedClick() { Select(); }

  // Refits the height to the label (also on every resize).
  void FitHeight();

 protected:
  // The item's row: [indent][expand image][text]; users add their own
  // controls at its right end.
  QHBoxLayout* Row() const { return FRow; }
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class TListBoxInternal;
  void ApplyMargin();
  void LeaveParent();
  bool DescendsFrom(const TListBoxItemInternal* Ancestor) const;

  TListBoxInternal* FTreeViewInternal;
  QHBoxLayout* FRow;
  QWidget* FLayout;
  QLabel* FLabel;
  QString FText;
  int FLevel = 0;
  QLabel* FExpandImage = nullptr;
  TListBoxItemInternal* FParentItem = nullptr;
  QList<TListBoxItemInternal*> FItems;
  int FLeftMargin = 0;
  bool FShown = true;
  bool FPressed = false;
};
