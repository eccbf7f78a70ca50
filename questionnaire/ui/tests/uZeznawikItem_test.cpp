/*
 * Tests how the UI mirrors of a questionnaire (collections, items and their fields) follow a fake
 * model below one controller. A fixture fills the model first and then makes the mirror collection
 * over it; the tests edit through the mirror's fields and read the result back from both sides.
 * The controller is the shared state: its UpdateCount shows how many refreshes a step caused, and
 * its SaveRedoUndoLockCounter must be back at zero once a restore is over. Both counters run on
 * through a test, so the count is noted just before the step under test and compared as a
 * difference.
 */
#include "questionnaire/ui/tests/ZeznawikUiTesting.h"

#include "engine/FieldVariant.h"
#include "platform/TextFormat.h"

#include <gtest/gtest.h>

namespace uZeznawikItem_test {

using namespace zwkui_test;

// A controller with one stand-in collection over a model collection of n
// taxpayer's items.
struct TItemsFixture {
  explicit TItemsFixture(int n, int maxCount = -1) : Col(new TFakeCollection) {
    // The model is filled before the mirror is made, because the mirror collection takes its items
    // from what it finds there; Item(0) is usable as soon as the constructor returns.
    for (int i = 0; i < n; ++i) Col->Add();
    C = TZeznawikBaseClass::Make<TStandInCollection>(H.Z, TIntf<IZezCollection>(Col.get()), kdPod, maxCount);
  }
  TStandInItem* Item(int i) const { return static_cast<TStandInItem*>(C->Item(i)); }
  TControllerHolder H;
  TIntf<TFakeCollection> Col;
  // Plain pointer into the controller's mirrors; the fixture does not delete it.
  TStandInCollection* C;
};

struct TSnapshotCase {
  const char* Name;
  QString Opis;
  QString Kwota;  // typed amount, or "Suma=..." for a sum
};

class ZeznawikItemSnapshotTest : public ::testing::TestWithParam<TSnapshotCase> {};

TEST_P(ZeznawikItemSnapshotTest, CancelRestoresEveryFieldWithOneRefresh) {
  const TSnapshotCase& c = GetParam();
  TItemsFixture fx(1);
  TStandInItem* item = fx.Item(0);
  TFakeItem* model = fx.Col->Items[0].get();
  item->Opis->SetAsText(c.Opis);
  // A sum is written straight to the model, without its five-character prefix: "Suma=10,\"2,5\""
  // stores 10,"2,5". Other amounts go through the UI field as if typed.
  if (c.Kwota.startsWith(QStringLiteral("Suma="))) model->Kwota->Sum = c.Kwota.mid(5);
  else item->Kwota->SetAsText(c.Kwota);
  item->SaveAsText();
  const QString snapshot = item->AsTextInternal();
  // The snapshot is comma text with two entries, Opis and then Kwota. A typed amount is compared
  // with what the field reports, since that need not be the text that was typed.
  EXPECT_EQ(FromCommaText(snapshot), (QStringList{c.Opis, c.Kwota.startsWith(QStringLiteral("Suma="))
                                                               ? c.Kwota
                                                               : item->Kwota->AsText()}));
  EXPECT_FALSE(item->IsModified());

  // Edit both, then cancel.
  item->Opis->SetAsText(QStringLiteral("inny"));
  // With the sum gone the next line makes a typed amount, so in the "Sum" case the restore has to
  // bring back a different kind of value, not just another number.
  model->Kwota->Sum.clear();
  item->Kwota->SetAsText(QStringLiteral("1"));
  EXPECT_TRUE(item->IsModified());
  // Noted after the edits, so that only refreshes made by LoadAsText are counted.
  const int refreshes = fx.H.Z->UpdateCount;
  int undoLockSeen = 0;
  // The hook looks at the undo lock from inside the restore, when Opis gets its old text back.
  // Starting from 0, the value 1 proves both that the change was reported and that it happened
  // under exactly one lock.
  item->Opis->OnChange = [&](TZeznawikField*) { undoLockSeen = fx.H.Z->SaveRedoUndoLockCounter; };
  item->LoadAsText();
  EXPECT_EQ(fx.H.Z->UpdateCount, refreshes + 1);
  EXPECT_EQ(undoLockSeen, 1);
  EXPECT_EQ(fx.H.Z->SaveRedoUndoLockCounter, 0);
  EXPECT_FALSE(fx.H.Z->LockUpdateControls());
  EXPECT_EQ(item->AsText(), snapshot);
  EXPECT_FALSE(item->IsModified());
  EXPECT_EQ(model->Opis->Value.toString(), c.Opis);
  if (c.Kwota.startsWith(QStringLiteral("Suma="))) {
    EXPECT_EQ(model->Kwota->Sum, c.Kwota.mid(5));
  }
}

// The texts hold what could break comma text: quotes, commas and a line break. The sum is comma
// text itself, so its quotes have to survive a second level of quoting.
INSTANTIATE_TEST_SUITE_P(
    Texts, ZeznawikItemSnapshotTest,
    ::testing::Values(TSnapshotCase{"Plain", QStringLiteral("abc"), QStringLiteral("12,5")},
                      TSnapshotCase{"QuotesAndCommas", QStringLiteral("a \"b\", c"), QStringLiteral("100+20")},
                      TSnapshotCase{"LineBreaks", QStringLiteral("wiersz 1\nwiersz 2"), QStringLiteral("7")},
                      TSnapshotCase{"Sum", QStringLiteral("z sumą"), QStringLiteral("Suma=10,\"2,5\"")}),
    [](const ::testing::TestParamInfo<TSnapshotCase>& i) { return std::string(i.param.Name); });

TEST(ZeznawikItem, SnapshotWithTooFewEntriesRestoresNothing) {
  TItemsFixture fx(1);
  TStandInItem* item = fx.Item(0);
  item->Opis->SetAsText(QStringLiteral("nowy"));
  item->Kwota->SetAsText(QStringLiteral("5"));
  const QString before = item->AsText();
  const int refreshes = fx.H.Z->UpdateCount;
  // One entry where the two fields need two. The text is refused as a whole: no field changes, the
  // item stays modified, no refresh is made and no undo lock is left behind.
  item->SetAsText(QStringLiteral("jeden"));
  EXPECT_EQ(item->AsText(), before);
  EXPECT_TRUE(item->IsModified());
  EXPECT_EQ(fx.H.Z->UpdateCount, refreshes);
  EXPECT_EQ(fx.H.Z->SaveRedoUndoLockCounter, 0);
}

TEST(ZeznawikItem, CaptionsNumberItemsOnlyWhenMoreThanOneIsAllowed) {
  // A maximum of -1 sets no limit of one, so captions carry the index plus one: index 1 gives "nr
  // 2". With a maximum of 1 the bare caption is used.
  TItemsFixture many(2, -1);
  EXPECT_EQ(many.Item(0)->Caption(), QStringLiteral("Przychód nr 1"));
  EXPECT_EQ(many.Item(1)->Caption(), QStringLiteral("Przychód nr 2"));
  EXPECT_EQ(many.Item(1)->Index(), 1);
  TItemsFixture one(1, 1);
  EXPECT_EQ(one.Item(0)->Caption(), QStringLiteral("Przychód"));
  EXPECT_EQ(one.Item(0)->TreeItemCaption(), QStringLiteral("Przychód"));
}

TEST(ZeznawikItem, CollectionLoadsOnlyItsPersonAndAddItemRefreshesOnce) {
  TControllerHolder h;
  TIntf<TFakeCollection> col(new TFakeCollection);
  col->Add();
  // The fake gives each new item the person set at that moment, so the first item is the
  // taxpayer's and the second the spouse's. Both mirrors then share this model, and each must
  // count one.
  col->NewKogo = kdMal;
  col->Add();
  auto* pod = TZeznawikBaseClass::Make<TStandInCollection>(h.Z, TIntf<IZezCollection>(col.get()), kdPod);
  auto* mal = TZeznawikBaseClass::Make<TStandInCollection>(h.Z, TIntf<IZezCollection>(col.get()), kdMal);
  EXPECT_EQ(pod->Count(), 1);
  EXPECT_EQ(mal->Count(), 1);
  EXPECT_EQ(h.Z->Collections().size(), 2u);
  const int refreshes = h.Z->UpdateCount;
  TZeznawikItem* added = mal->AddItem();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(mal->Count(), 2);
  EXPECT_EQ(h.Z->UpdateCount, refreshes + 1);
  // With two items the valid indexes are 0 and 1, so 2 is the first one out of range.
  EXPECT_THROW(mal->Item(2), std::out_of_range);
  // Freeing an item takes it out of its collection and refreshes.
  added->Free();
  // The pointer in added is dead from here on. The total of two refreshes is one for adding and
  // one for freeing.
  EXPECT_EQ(mal->Count(), 1);
  EXPECT_EQ(h.Z->UpdateCount, refreshes + 2);
}

// Rebinding after a model rebuild: the UI items keep their places and are
// paired in order with the new model items.
struct TPairCase {
  const char* Name;
  int ModelItems;
  // Decides what happens to UI items left without a partner: when false they are dropped, when
  // true the model gets new items for them.
  bool AddMode;
  int ExpectedUiItems;
  int ExpectedModelItems;
};

class ZeznawikPairingTest : public ::testing::TestWithParam<TPairCase> {};

TEST_P(ZeznawikPairingTest, UiItemsPairWithModelItemsInOrder) {
  const TPairCase& c = GetParam();
  TItemsFixture fx(2);
  TZeznawikItem* first = fx.C->Item(0);
  TZeznawikItem* second = fx.C->Item(1);
  // Unbinding keeps the UI items alive, which is why first and second can still be compared after
  // the rebuild.
  fx.C->RemoveIntf();
  EXPECT_FALSE(first->ZezNode());
  EXPECT_FALSE(second->ZezNode());

  TIntf<TFakeCollection> rebuilt(new TFakeCollection);
  for (int i = 0; i < c.ModelItems; ++i) rebuilt->Add();
  // Has to be set before AssignIntf, since the pairing is done there.
  fx.H.Z->AssignIntfAddMode = c.AddMode;
  fx.C->AssignIntf(TIntf<IZezNode>(static_cast<IZezCollection*>(rebuilt.get())));

  ASSERT_EQ(fx.C->Count(), c.ExpectedUiItems);
  EXPECT_EQ(rebuilt->GetItemCount(), c.ExpectedModelItems);
  EXPECT_EQ(fx.C->Item(0), first);
  // In the "Fewer" case the second UI item has been dropped, so there is nothing to compare it
  // with.
  if (c.ExpectedUiItems >= 2) {
    EXPECT_EQ(fx.C->Item(1), second);
  }
  for (int i = 0; i < fx.C->Count(); ++i) {
    EXPECT_EQ(fx.C->Item(i)->ZezNode(), rebuilt->GetItem(i)) << i;
    // The fields were made anew over the new model item.
    auto* ui = static_cast<TStandInItem*>(fx.C->Item(i));
    ASSERT_NE(ui->Opis, nullptr);
    EXPECT_EQ(ui->Opis->ZezField().get(), static_cast<IZezField*>(rebuilt->Items[static_cast<std::size_t>(i)]->Opis.get()));
  }
}

// Two UI items start each case. One model item leaves one pair, or two in add mode; three model
// items make a third UI item.
INSTANTIATE_TEST_SUITE_P(Counts, ZeznawikPairingTest,
                         ::testing::Values(TPairCase{"Equal", 2, false, 2, 2}, TPairCase{"Fewer", 1, false, 1, 1},
                                           TPairCase{"FewerAddMode", 1, true, 2, 2},
                                           TPairCase{"More", 3, false, 3, 3}),
                         [](const ::testing::TestParamInfo<TPairCase>& i) { return std::string(i.param.Name); });

TEST(ZeznawikItem, MirrorsRegisterAndRefreshTheirUpdateCallbacks) {
  TItemsFixture fx(1);
  TStandInItem* item = fx.Item(0);
  // The controller lists every mirror below it: collection, item, two fields.
  EXPECT_EQ(fx.H.Z->ObjectList().size(), 4u);
  int seen = 0;
  int key = 0;
  // The address of key identifies the registration, so the same address removes it. A second
  // removal finds nothing and must do no harm.
  item->AddOnUpdate(&key, [&](TZeznawikBaseClass* s) {
    EXPECT_EQ(s, item);
    ++seen;
  });
  fx.H.Z->UpdateControls();
  EXPECT_EQ(seen, 1);
  item->RemoveOnUpdate(&key);
  item->RemoveOnUpdate(&key);
  fx.H.Z->UpdateControls();
  EXPECT_EQ(seen, 1);
  item->UserMessages().push_back(
      {.Text = QStringLiteral("Brak kwoty"), .Weight = err_High, .ZeznawikMessagesOtherFormul = {}, .OnFreeEventList = {}});
  // The message was put on the item, yet the controller finds it by collecting from the mirrors
  // below it. The assertion guards the index on the next line.
  ASSERT_EQ(fx.H.Z->UserMessagesDeep().size(), 1u);
  EXPECT_EQ(fx.H.Z->UserMessagesDeep()[0]->Text, QStringLiteral("Brak kwoty"));
  EXPECT_EQ(item->Zeznawik(), fx.H.Z);
}

TEST(ZeznawikItem, FrameIsMadeThroughTheItemsFactoryAndForgottenWhenGone) {
  TItemsFixture fx(2);
  QWidget host;
  host.resize(300, 400);
  fx.H.Z->SetOwnerComponent(&host);
  TStandInItem* item = fx.Item(0);
  item->Opis->SetAsText(QStringLiteral("a"));
  item->CreateFrame(nullptr);
  ASSERT_NE(item->ZeznawikFrame(), nullptr);
  EXPECT_EQ(item->ZeznawikFrame()->ZeznawikItem(), item);
  // Binding the frame took the snapshot.
  EXPECT_FALSE(item->IsModified());
  // This edit comes after the snapshot, so it counts as pending and brings up the accept and
  // cancel bar.
  item->Opis->SetAsText(QStringLiteral("b"));
  EXPECT_TRUE(item->ZeznawikFrame()->AcceptCancelContentVisible());
  // The second item's frame lands below the first.
  fx.Item(1)->CreateFrame(nullptr);
  ASSERT_NE(fx.Item(1)->ZeznawikFrame(), nullptr);
  EXPECT_GE(fx.Item(1)->ZeznawikFrame()->y(), item->ZeznawikFrame()->y() + item->ZeznawikFrame()->height());
  // A frame can go in two ways: deleted from outside, as here, or through the item's DestroyFrame.
  // In both cases the item must drop its pointer.
  delete item->ZeznawikFrame();
  EXPECT_EQ(item->ZeznawikFrame(), nullptr);
  fx.Item(1)->DestroyFrame();
  EXPECT_EQ(fx.Item(1)->ZeznawikFrame(), nullptr);
}

}  // namespace uZeznawikItem_test
