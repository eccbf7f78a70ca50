/*
 * Keeps a single highlighted line in a QTreeWidget whose own selection is switched off. Mouse
 * releases and arrow keys end in SetSelected, which passes the work to the line's SetIsSelected;
 * that switches off the previous line, moves FSelected and repaints. FLockDoChnge holds OnChange
 * back until the whole switch is done, and FLockSelect refuses selection while the base class
 * handles a press. Scrolling goes another way: scrollContentsBy arms a timer whose Realign lays
 * the view out again, with FLockAlgin keeping that layout from arming the timer anew.
 */
#include "formview/tooltip/uTreeViewInternal.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

namespace {

// Every tree alive, so that a line being freed leaves no tree pointing at it.
QSet<TTreeView*>& LiveTrees() {
  static QSet<TTreeView*> trees;
  return trees;
}

// Pre-order: a line comes before its children. `stop` is shared by the whole recursion, so one
// false from `visit` ends the walk at every level.
void Walk(QTreeWidgetItem* item, const std::function<bool(QTreeWidgetItem*)>& visit, bool& stop) {
  if (stop) return;
  if (!visit(item)) {
    stop = true;
    return;
  }
  for (int i = 0; i < item->childCount() && !stop; ++i) Walk(item->child(i), visit, stop);
}

// Visits the lines in tree order until `visit` answers false.
void WalkTree(const QTreeWidget* tree, const std::function<bool(QTreeWidgetItem*)>& visit) {
  bool stop = false;
  for (int i = 0; i < tree->topLevelItemCount() && !stop; ++i) Walk(tree->topLevelItem(i), visit, stop);
}

}  // namespace

// --- item -----------------------------------------------------------------------------------------

TTreeViewItem::TTreeViewItem(const QString& text, int tag) : QTreeWidgetItem(QStringList{text}), Tag(tag) {}

TTreeViewItem::~TTreeViewItem() {
  // The trees are searched by address instead of asking Tree(), which gives nothing for a line
  // already taken out of its tree.
  for (TTreeView* t : LiveTrees())
    if (t->FSelected == this) t->FSelected = nullptr;
}

TTreeView* TTreeViewItem::Tree() const { return dynamic_cast<TTreeView*>(treeWidget()); }

void TTreeViewItem::SetIsSelected(bool value) {
  TTreeView* tree = Tree();
  if (value == FIsSelected || !tree) return;
  const bool lock = tree->FLockDoChnge;
  FIsSelected = value;
  tree->FSelectionChanged = true;
  ApplySelectionColour();
  // Runs on leaving the function, once FSelected is up to date, so OnChange sees the final state.
  // Under SetSelected the saved lock is true and DoChange stays silent; SetSelected tells the
  // change itself.
  struct TRestore {
    TTreeView* Tree;
    bool Lock;
    ~TRestore() {
      Tree->FLockDoChnge = Lock;
      Tree->DoChange();
    }
  } restore{tree, lock};
  if (value) {
    // The others are set directly: their change belongs to this one.
    WalkTree(tree, [this](QTreeWidgetItem* i) {
      auto* other = static_cast<TTreeViewItem*>(i);
      if (other != this && other->FIsSelected) {
        other->FIsSelected = false;
        other->ApplySelectionColour();
      }
      return true;
    });
    tree->FSelected = this;
  } else if (tree->FSelected == this) {
    tree->FSelected = nullptr;
  }
}

void TTreeViewItem::ApplySelectionColour() {
  setBackground(0, FIsSelected ? QBrush(QColor::fromRgba(kSelectedFill)) : QBrush());
}

void TTreeViewItem::AdjustVScrollBar() {
  TTreeView* tree = Tree();
  if (!tree) return;
  QScrollBar* bar = tree->verticalScrollBar();
  if (!bar || bar->maximum() <= bar->minimum()) return;
  // A line under a collapsed parent has no valid rectangle and is skipped.
  const QRect r = tree->visualItemRect(this);
  if (!r.isValid()) return;
  // QRect::bottom() is the last row inside, hence the one added. The bar counts pixels in
  // ScrollPerPixel mode: with a bottom of 230 in a viewport of 200 the value grows by 30.
  const int bottom = r.bottom() + 1;
  const int visible = tree->viewport()->height();
  if (bottom > visible) bar->setValue(bar->value() + bottom - visible);
}

// --- tree -----------------------------------------------------------------------------------------

TTreeView::TTreeView(QWidget* parent) : QTreeWidget(parent) {
  LiveTrees().insert(this);
  FAlignTimer = new QTimer(this);
  FAlignTimer->setInterval(1);
  FAlignTimer->setSingleShot(true);
  connect(FAlignTimer, &QTimer::timeout, this, [this] { Realign(); });
  setSelectionMode(QAbstractItemView::NoSelection);
  setHeaderHidden(true);
  setExpandsOnDoubleClick(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setUniformRowHeights(true);
  setWordWrap(false);
}

TTreeView::~TTreeView() {
  FAlignTimer->stop();
  // The base destructor frees the lines after this body, and their destructors walk LiveTrees;
  // this tree must be out of it by then.
  LiveTrees().remove(this);
  FSelected = nullptr;
}

void TTreeView::DoChange() {
  if (!FLockDoChnge && OnChange) OnChange();
}

void TTreeView::SetSelected(TTreeViewItem* item) {
  if (FLockSelect) return;
  FSelectionChanged = false;
  FLockDoChnge = true;
  struct TRestore {
    TTreeView* Tree;
    ~TRestore() {
      // The lock is opened first because DoChange checks it. A line that was already selected
      // leaves FSelectionChanged false, so nothing is told.
      Tree->FLockDoChnge = false;
      if (Tree->FSelectionChanged) Tree->DoChange();
    }
  } restore{this};
  if (item) {
    item->SetIsSelected(true);
  } else {
    WalkTree(this, [](QTreeWidgetItem* i) {
      static_cast<TTreeViewItem*>(i)->SetIsSelected(false);
      return true;
    });
  }
}

int TTreeView::GlobalCount() const {
  int n = 0;
  WalkTree(this, [&n](QTreeWidgetItem*) {
    ++n;
    return true;
  });
  return n;
}

TTreeViewItem* TTreeView::ItemByGlobalIndex(int index) const {
  TTreeViewItem* found = nullptr;
  int n = 0;
  WalkTree(this, [&](QTreeWidgetItem* i) {
    if (n++ == index) {
      found = static_cast<TTreeViewItem*>(i);
      return false;
    }
    return true;
  });
  return found;
}

int TTreeView::GlobalIndexOf(const QTreeWidgetItem* item) const {
  if (!item) return -1;
  int n = 0;
  int at = -1;
  // With A holding B and followed by C the indexes are A 0, B 1, C 2; a line of another tree gives
  // -1.
  WalkTree(this, [&](QTreeWidgetItem* i) {
    if (i == item) {
      at = n;
      return false;
    }
    ++n;
    return true;
  });
  return at;
}

void TTreeView::ClearItems() {
  FSelected = nullptr;
  clear();
}

void TTreeView::mousePressEvent(QMouseEvent* event) {
  FMouseDownGlobalIndex = GlobalIndexOf(itemAt(event->position().toPoint()));
  // The framework's press handling selects nothing.
  FLockSelect = true;
  struct TUnlock {
    bool& Lock;
    ~TUnlock() { Lock = false; }
  } unlock{FLockSelect};
  QTreeWidget::mousePressEvent(event);
}

void TTreeView::mouseReleaseEvent(QMouseEvent* event) {
  QTreeWidgetItem* item = itemAt(event->position().toPoint());
  // `item` is tested first, so a press and release both on empty space, -1 each, select nothing.
  if (item && event->button() == Qt::LeftButton && GlobalIndexOf(item) == FMouseDownGlobalIndex)
    SetSelected(static_cast<TTreeViewItem*>(item));
  QTreeWidget::mouseReleaseEvent(event);
}

void TTreeView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidgetItem* item = itemAt(event->position().toPoint());
  QTreeWidget::mouseDoubleClickEvent(event);
  if (item && event->button() == Qt::LeftButton && OnDoubleClick) OnDoubleClick(static_cast<TTreeViewItem*>(item));
}

void TTreeView::HandleArrowKey(int key) {
  TTreeViewItem* current = FSelected;
  if (!current) {
    if (topLevelItemCount() > 0) SetSelected(TopItem(0));
    return;
  }
  switch (key) {
    case Qt::Key_Up:
      if (QTreeWidgetItem* above = itemAbove(current)) SetSelected(static_cast<TTreeViewItem*>(above));
      break;
    case Qt::Key_Down:
      if (QTreeWidgetItem* below = itemBelow(current)) SetSelected(static_cast<TTreeViewItem*>(below));
      break;
    case Qt::Key_Left:
      // Left first folds an open line and only the next press goes to the parent; a top-level line
      // has none and stays.
      if (current->isExpanded() && current->childCount() > 0)
        current->setExpanded(false);
      else if (current->ParentItem())
        SetSelected(current->ParentItem());
      break;
    case Qt::Key_Right:
      if (current->childCount() > 0 && !current->isExpanded())
        current->setExpanded(true);
      else if (current->childCount() > 0)
        SetSelected(current->Child(0));
      break;
    default:
      break;
  }
}

void TTreeView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
      HandleArrowKey(event->key());
      event->accept();
      return;
    default:
      QTreeWidget::keyPressEvent(event);
  }
}

void TTreeView::scrollContentsBy(int dx, int dy) {
  QTreeWidget::scrollContentsBy(dx, dy);
  // Realign's own layout can move the scroll bars and land here; without this the timer would be
  // armed again by its own work.
  if (FLockAlgin) return;
  // Restarting lets a run of quick scrolls end in one realignment.
  FAlignTimer->stop();
  FAlignTimer->start();
}

void TTreeView::Realign() {
  FAlignTimer->stop();
  FLockAlgin = true;
  struct TUnlock {
    bool& Lock;
    ~TUnlock() { Lock = false; }
  } unlock{FLockAlgin};
  ++FRealignCount;
  updateGeometries();
  viewport()->update();
}
