/*
 * Tests that the tree holds at most one selected line of its own, reports each change through
 * OnChange, and scrolls, realigns and follows the arrow keys. The fixture shows a small window
 * with thirty lines and a collapsed child, so both scrolling and hidden lines come into play; a
 * counter fed by OnChange tells whether a step changed the selection.
 */
#include "formview/tooltip/uTreeViewInternal.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace uTreeViewInternal_test {

namespace {

class TreeViewInternal : public ::testing::Test {
 protected:
  // Thirty lines in a window 120 high give the scroll bar a range, and items[0] stays collapsed
  // over its child. The wait for exposure matters because the tests go on to read line rectangles
  // and the scroll range.
  void SetUp() override {
    tree.resize(200, 120);
    for (int i = 0; i < 30; ++i) {
      auto* item = new TTreeViewItem(QStringLiteral("Linia %1").arg(i), i);
      tree.addTopLevelItem(item);
      items << item;
    }
    child = new TTreeViewItem(QStringLiteral("Podlinia"), 100);
    items[0]->addChild(child);
    tree.OnChange = [this] { ++changes; };
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
  }
  QPoint At(QTreeWidgetItem* item) { return tree.visualItemRect(item).center(); }

  TTreeView tree;
  QList<TTreeViewItem*> items;
  TTreeViewItem* child = nullptr;
  int changes = 0;
};

TEST_F(TreeViewInternal, SelectsOnlyOnAClickCompletedOnTheSameLine) {
  QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, At(items[1]));
  EXPECT_EQ(tree.Selected(), nullptr) << "a press alone selects nothing";
  QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, At(items[2]));
  EXPECT_EQ(tree.Selected(), nullptr);
  EXPECT_EQ(changes, 0);

  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, At(items[2]));
  EXPECT_EQ(tree.Selected(), items[2]);
  EXPECT_TRUE(items[2]->IsSelected());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(items[2]->background(0).color(), QColor::fromRgba(TTreeViewItem::kSelectedFill));
}

TEST_F(TreeViewInternal, HoldsOneSelectedLineAndTellsEachChangeOnce) {
  // Even with Qt's own multiple selection allowed, three Select calls leave one line selected. The
  // loop over global indexes reaches the collapsed child too, so the count covers hidden lines.
  tree.setSelectionMode(QAbstractItemView::MultiSelection);
  items[3]->Select();
  items[4]->Select();
  child->Select();
  int selected = 0;
  for (int i = 0; i < tree.GlobalCount(); ++i) selected += tree.ItemByGlobalIndex(i)->IsSelected() ? 1 : 0;
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(tree.Selected(), child);
  EXPECT_EQ(items[4]->background(0).style(), Qt::NoBrush);
  EXPECT_FALSE(items[0]->isExpanded()) << "selecting does not open the branch";
  EXPECT_EQ(changes, 3);

  changes = 0;
  tree.SetSelected(child);
  EXPECT_EQ(changes, 0) << "the line already selected";
  tree.SetSelected(items[5]);
  EXPECT_EQ(changes, 1);
  tree.SetSelected(nullptr);
  EXPECT_EQ(changes, 2);
  tree.SetSelected(nullptr);
  EXPECT_EQ(changes, 2) << "nothing selected before";
  EXPECT_EQ(tree.Selected(), nullptr);
}

TEST_F(TreeViewInternal, FreeingTheSelectedLineLeavesNoSelection) {
  items[6]->Select();
  // Freeing a line has to clear the tree's pointer to it, or Selected would hand out a deleted
  // object.
  delete items[6];
  EXPECT_EQ(tree.Selected(), nullptr);
  items[7]->Select();
  tree.ClearItems();
  EXPECT_EQ(tree.Selected(), nullptr);
  EXPECT_EQ(tree.GlobalCount(), 0);
}

TEST_F(TreeViewInternal, AdjustVScrollBarBringsALineBelowToTheBottomEdgeOnly) {
  QScrollBar* bar = tree.verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  items[1]->AdjustVScrollBar();
  EXPECT_EQ(bar->value(), 0) << "a line already shown";
  items[20]->AdjustVScrollBar();
  EXPECT_GT(bar->value(), 0);
  // QRect::bottom is the last pixel row inside the line, so one is added to compare it with the
  // height.
  EXPECT_EQ(tree.visualItemRect(items[20]).bottom() + 1, tree.viewport()->height());
  const int value = bar->value();
  items[1]->AdjustVScrollBar();
  EXPECT_EQ(bar->value(), value) << "lines above the visible area are not scrolled to";
}

TEST_F(TreeViewInternal, RealignsOnceOneTurnAfterAScroll) {
  // Showing the tree may have started the timer already; it must run out first, or its realignment
  // would be counted with the one caused by the scroll.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !tree.AlignTimer()->isActive(); }, 10000));
  const int before = tree.RealignCount();
  tree.verticalScrollBar()->setValue(40);
  EXPECT_TRUE(tree.AlignTimer()->isActive());
  EXPECT_EQ(tree.RealignCount(), before);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !tree.AlignTimer()->isActive(); }, 10000));
  EXPECT_EQ(tree.RealignCount(), before + 1);
}

TEST_F(TreeViewInternal, ArrowKeysMoveTheSelectionOverTheShownLines) {
  tree.HandleArrowKey(Qt::Key_Down);
  EXPECT_EQ(tree.Selected(), items[0]) << "nothing selected: the first line";
  tree.HandleArrowKey(Qt::Key_Down);
  EXPECT_EQ(tree.Selected(), items[1]) << "the collapsed child is passed over";
  // Up returns to items[0]; the first Right opens it, the second enters its child, and Left goes
  // back to the parent.
  tree.HandleArrowKey(Qt::Key_Up);
  tree.HandleArrowKey(Qt::Key_Right);
  EXPECT_TRUE(items[0]->isExpanded());
  tree.HandleArrowKey(Qt::Key_Right);
  EXPECT_EQ(tree.Selected(), child);
  tree.HandleArrowKey(Qt::Key_Left);
  EXPECT_EQ(tree.Selected(), items[0]);
}

}  // namespace

}  // namespace uTreeViewInternal_test
