// Lists of repeatable items: adding, removing, counting with bookkeeping.

#include "engine/TFormulDataList.h"

#include "engine/tests/EngineTestFixture.h"

#include <gtest/gtest.h>

namespace TFormulDataList_test {

namespace {

// Exercises a repeatable item list inside a form tree: which nodes get marked for recalculation as
// items come and go, and how the remaining items are indexed. SetUp hangs the list on the
// fixture's form and adds a counter node whose Compute reads list->Count(), so the counter stands
// for any reader of the list. Tests call Drain() before the step they study, because it settles
// the marks left by building the tree.
class Lists : public EngineTreeTest {
 protected:
  void SetUp() override {
    EngineTreeTest::SetUp();
    list = TFormNode::CreateObj<TTestValueList>(form, QStringLiteral("lista"), true);
    counter = Val();
    counter->Compute = [this](TTestValue& self) { self.SetValue(list->Count()); };
  }
  TTestValueList* list = nullptr;
  TTestValue* counter = nullptr;
};

TEST_F(Lists, AddingAnItemMarksTheListAndItsReaders) {
  Drain();
  EXPECT_EQ(counter->StoredValue(), 0);
  TTestValue* item = list->AddTTestValue();
  EXPECT_EQ(item->Parent(), list);
  EXPECT_EQ(item->Caption(), QStringLiteral("item"));
  EXPECT_TRUE(list->ToCalculate());
  EXPECT_TRUE(item->ToCalculate());
  // No Drain() runs between adding the item and this read, so Value() itself has to bring the
  // counter up to date, from the stored 0 to 1.
  EXPECT_EQ(counter->Value(), 1);
  EXPECT_EQ(list->ItemIndex(item), 0);
  EXPECT_EQ(list->ItemIndex(counter), -1);
  EXPECT_EQ(list->GetItem(0), item);
  EXPECT_THROW(list->GetItem(1), std::out_of_range);
  TFormNode* second = list->AddItem();  // the abstract add calls the typed one
  EXPECT_EQ(second, list->GetItem(1));
  EXPECT_EQ(counter->Value(), 2);
}

TEST_F(Lists, RemovingTheOnlyItemEmptiesMarksAndReleasesTheShortLock) {
  TTestValue* item = list->AddTTestValue();
  TTestValue* edited = Val();
  Drain();
  EXPECT_EQ(counter->StoredValue(), 1);
  edited->SetValue(5);
  // Editing a node takes a short lock on it. Removing an item from the unrelated list must release
  // that lock, which leaves the set-wide count at 0.
  EXPECT_TRUE(edited->ShortLock());
  EXPECT_TRUE(list->RemoveItem(0));
  EXPECT_EQ(list->GetCountWithoutCalcInvok(), 0);
  EXPECT_EQ(list->ChildCount(), 0);
  EXPECT_TRUE(list->ToCalculate());
  EXPECT_FALSE(edited->ShortLock());
  EXPECT_EQ(gs()->ShortLockFieldCount(), 0);
  EXPECT_EQ(counter->Value(), 0);
  (void)item;
}

TEST_F(Lists, RemoveItemBeyondTheEndRemovesNothingButMarks) {
  list->AddTTestValue();
  Drain();
  EXPECT_FALSE(list->RemoveItem(-1));
  EXPECT_FALSE(list->ToCalculate());
  // With one item, index 1 is one past the end: the call returns true and marks the list, yet the
  // count stays 1. Index -1 above returns false and marks nothing.
  EXPECT_TRUE(list->RemoveItem(1));
  EXPECT_EQ(list->GetCountWithoutCalcInvok(), 1);
  EXPECT_TRUE(list->ToCalculate());
}

TEST_F(Lists, RemovingAMiddleItemKeepsTheOrder) {
  TTestValue* a = list->AddTTestValue();
  TTestValue* b = list->AddTTestValue();
  TTestValue* c = list->AddTTestValue();
  ASSERT_TRUE(list->RemoveItem(1));
  EXPECT_EQ(list->GetItem(0), a);
  EXPECT_EQ(list->GetItem(1), c);
  EXPECT_EQ(list->ChildCount(), 2);
  // The child list closes the gap as the item list does, so c moves from index 2 to 1 in both.
  EXPECT_EQ(list->GetChilds(1), c);
  (void)b;
}

TEST_F(Lists, CountEnabledCountsEnabledItems) {
  TTestValue* a = list->AddTTestValue();
  list->AddTTestValue();
  EXPECT_EQ(list->CountEnabled(), 2);
  a->SetEnabled(false);
  EXPECT_EQ(list->CountEnabled(), 1);
}

TEST_F(Lists, AnItemOfAnotherParentIsRefused) {
  TTestValue* stranger = Val();
  EXPECT_THROW(list->AddItem(stranger), std::invalid_argument);
  EXPECT_EQ(list->GetCountWithoutCalcInvok(), 0);
}

TEST_F(Lists, FreeingTheListFreesItsItems) {
  list->AddTTestValue();
  list->AddTTestValue();
  TTestValue* reader = Val();
  TTestValue* item = static_cast<TTestValue*>(list->GetItem(0));
  reader->Compute = [item](TTestValue& self) { self.SetValue(item->Value()); };
  Drain();
  // The lambda holds a raw pointer to an item the tree owns, so it is dropped before the tree is
  // destroyed.
  reader->Compute = nullptr;
  set.reset();  // the whole tree goes, items included, without touching freed nodes
}

}  // namespace

}  // namespace TFormulDataList_test
