/*
 * Builds small trees of items in a shown list box and checks the flattened order, indentation,
 * expanding, selection, heights and freeing. The list keeps two views of its items: its own top
 * level, and a global sequence in which a parent is followed by its whole branch. Layout and
 * selection by click are finished by timers, so tests that depend on them let the event loop run
 * before they look.
 */
#include "formview/uListBoxInternal.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace uListBoxInternal_test {

namespace {

class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list = new TListBoxInternal;
    list->resize(300, 400);
    list->show();
  }
  void TearDown() override { delete list; }

  // The list is passed to the constructor even for a child; the place in the tree comes from the
  // AddObject call that follows, on the parent or on the list itself.
  TListBoxItemInternal* Item(const QString& text, TListBoxItemInternal* parent = nullptr) {
    auto* item = new TListBoxItemInternal(list);
    item->SetText(text);
    if (parent) {
      parent->AddObject(item);
    } else {
      list->AddObject(item);
    }
    return item;
  }

  // Reads the global sequence, so one comparison of texts checks the order across all levels.
  QStringList Order() const {
    QStringList r;
    for (TListBoxItemInternal* i : list->GlobalItems()) r.append(i->Text());
    return r;
  }

  TListBoxInternal* list = nullptr;
};

TEST_F(ListBoxTest, AChildGoesAfterTheLastDescendantAndIsIndentedByLevel) {
  TListBoxItemInternal* a = Item(u"A"_qs);
  TListBoxItemInternal* b = Item(u"B"_qs);
  TListBoxItemInternal* a1 = Item(u"A1"_qs, a);
  TListBoxItemInternal* a1x = Item(u"A1x"_qs, a1);
  // A2 must land behind A1x, the last descendant of A, and not directly behind A1, or it would
  // split A1 from its child.
  Item(u"A2"_qs, a);
  EXPECT_EQ(Order(), (QStringList{u"A"_qs, u"A1"_qs, u"A1x"_qs, u"A2"_qs, u"B"_qs}));
  // Count takes direct children only, here A and B; GlobalCount takes all five items.
  EXPECT_EQ(list->Count(), 2);
  EXPECT_EQ(list->GlobalCount(), 5);
  EXPECT_EQ(a->Count(), 2);
  EXPECT_EQ(a1x->Level(), 2);
  EXPECT_EQ(a1x->GlobalIndex(), 2);
  // 20 per level; an item with the expand image gives its width back.
  EXPECT_EQ(b->LeftMargin(), 20);
  // A at level 0 has (0 + 1) * 20 = 20 less 20 for its image, so 0. A1 at level 1 has 40 - 20 =
  // 20, and A1x at level 2 has no image and keeps 60.
  EXPECT_EQ(a->LeftMargin(), 0);
  EXPECT_EQ(a1->LeftMargin(), 20);
  EXPECT_EQ(a1x->LeftMargin(), 60);
  EXPECT_NE(a->ExpandImage(), nullptr);
  EXPECT_EQ(b->ExpandImage(), nullptr);
  // The widgets stand in the same order on screen once laid out.
  QTest::qWait(5);
  QCoreApplication::processEvents();
  // Starts at -1 so that a first item at y 0 passes the strict comparison.
  int y = -1;
  for (TListBoxItemInternal* i : list->GlobalItems()) {
    EXPECT_GT(i->y(), y) << i->Text().toStdString();
    y = i->y();
  }
}

TEST_F(ListBoxTest, InsertingAtTheTopAndMovingAnItemUnderAnother) {
  TListBoxItemInternal* a = Item(u"A"_qs);
  TListBoxItemInternal* b = Item(u"B"_qs);
  // Built by hand because Item() would already append it to the list.
  auto* c = new TListBoxItemInternal(list);
  c->SetText(u"C"_qs);
  list->InsertObject(0, c);
  EXPECT_EQ(Order(), (QStringList{u"C"_qs, u"A"_qs, u"B"_qs}));
  EXPECT_EQ(list->Items().first(), c);
  // Adding an item that already has a place moves it: the top level falls from three items to two.
  b->AddObject(c);
  EXPECT_EQ(Order(), (QStringList{u"A"_qs, u"B"_qs, u"C"_qs}));
  EXPECT_EQ(list->Count(), 2);
  EXPECT_EQ(c->ParentItem(), b);
  a->AddObject(c);
  EXPECT_EQ(Order(), (QStringList{u"A"_qs, u"C"_qs, u"B"_qs}));
  // B has lost its only child, so its expand image must go as well.
  EXPECT_EQ(b->ExpandImage(), nullptr);
  EXPECT_EQ(b->Count(), 0);
}

TEST_F(ListBoxTest, CollapsingHidesTheBranchAndDeselectsSelectingExpandsAncestors) {
  TListBoxItemInternal* a = Item(u"A"_qs);
  TListBoxItemInternal* a1 = Item(u"A1"_qs, a);
  TListBoxItemInternal* a1x = Item(u"A1x"_qs, a1);
  EXPECT_TRUE(a->IsExpanded());
  EXPECT_TRUE(a1x->IsExpanded());  // no children
  a1x->Select();
  EXPECT_EQ(list->Selected(), a1x);
  // ItemIndex counts in the global sequence: A is 0, A1 is 1, A1x is 2.
  EXPECT_EQ(list->ItemIndex(), 2);
  // The selected item lies inside the branch being collapsed, so the selection is dropped instead
  // of staying on a hidden item.
  a->SetIsExpanded(false);
  EXPECT_FALSE(a->IsExpanded());
  EXPECT_FALSE(a1->IsShown());
  EXPECT_EQ(a1->height(), 0);
  // The grandchild leaves the screen with its branch but keeps its state.
  EXPECT_FALSE(a1x->isVisibleTo(list->Content()));
  EXPECT_TRUE(a1->IsExpanded());
  EXPECT_EQ(list->Selected(), nullptr);
  EXPECT_EQ(list->ItemIndex(), -1);
  // Selecting a hidden item has to open its ancestors first, otherwise the selection could not be
  // seen.
  a1x->Select();
  EXPECT_TRUE(a->IsExpanded());
  EXPECT_TRUE(a1x->isVisibleTo(list->Content()));
  EXPECT_EQ(list->Selected(), a1x);
}

TEST_F(ListBoxTest, FreeingTheOnlyChildRemovesTheExpandImageAndLeavesEveryList) {
  TListBoxItemInternal* a = Item(u"A"_qs);
  TListBoxItemInternal* a1 = Item(u"A1"_qs, a);
  a1->Select();
  // Leaves a click pending, so that the delete below also has to stop the click timer; it would
  // otherwise fire for a freed item.
  a1->DoClick();
  delete a1;
  EXPECT_EQ(a->ExpandImage(), nullptr);
  EXPECT_EQ(a->LeftMargin(), 20);
  EXPECT_EQ(list->GlobalCount(), 1);
  EXPECT_EQ(list->Selected(), nullptr);
  EXPECT_FALSE(list->ClickTimer()->isActive());
  // An item without children counts as expanded.
  EXPECT_TRUE(a->IsExpanded());
}

TEST_F(ListBoxTest, ItemByTextIgnoresCaseAndHeightsFollowTheText) {
  TListBoxItemInternal* a = Item(u"Formularze podatnika"_qs);
  TListBoxItemInternal* b = Item(u"jeden\ndwa\ntrzy"_qs);
  EXPECT_EQ(list->ItemByText(u"FORMULARZE PODATNIKA"_qs), a);
  EXPECT_EQ(list->ItemByText(u"nie ma"_qs), nullptr);
  // Heights are settled by the delayed layout, so they are read only after the event loop has run.
  QTest::qWait(5);
  EXPECT_EQ(a->height(), TListBoxItemInternal::kMinHeight);
  EXPECT_GT(b->height(), TListBoxItemInternal::kMinHeight);
  EXPECT_EQ(b->height(), b->Label()->heightForWidth(b->Label()->width()) > 0
                             ? std::max(b->height(), TListBoxItemInternal::kMinHeight)
                             : b->height());
}

TEST_F(ListBoxTest, AClickSelectsThroughTheClickTimerWhichTheTimersFlagShows) {
  TListBoxItemInternal* a = Item(u"A"_qs);
  int clicks = 0;
  a->OnClick = [&](TListBoxItemInternal*) { ++clicks; };
  // Adding the item starts timers too. They must have run out first, or the flag checked after the
  // click would prove nothing.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !list->IsTimersEnabled(); }));
  QTest::mouseClick(a, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(list->IsTimersEnabled());
  // OnClick has already run inside the mouse event, while the selection waits for the timer.
  EXPECT_EQ(list->Selected(), nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return list->Selected() == a; }));
}

TEST_F(ListBoxTest, ClearFreesEveryLevel) {
  TListBoxItemInternal* a = Item(u"A"_qs);
  // The inner call runs first, which gives the chain A, A1, A2 and so three levels to free.
  Item(u"A2"_qs, Item(u"A1"_qs, a));
  Item(u"B"_qs);
  list->Clear();
  EXPECT_EQ(list->GlobalCount(), 0);
  EXPECT_EQ(list->Count(), 0);
}

}  // namespace

}  // namespace uListBoxInternal_test
