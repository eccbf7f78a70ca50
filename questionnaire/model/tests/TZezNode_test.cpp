// The node framework: counting, construction order, the change
// notification, collections, the passes and the votes.

#include "engine/FieldVariant.h"
#include "questionnaire/model/tests/ZeznawikTesting.h"
#include "transfer/DataTransferErrors.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace TZezNode_test {

using namespace zwk_test;

namespace {

// A node that tells when it is destroyed.
class TWatched : public TSubNode {
 public:
  // The node only borrows pDestroyed and writes through it from its destructor, so the flag has to
  // outlive the node. The tests declare it before the tree or the reference that may free the node
  // last.
  TWatched(TSysNode* pParent, bool* pDestroyed) : TSubNode(pParent, QStringLiteral("Watched")), FDestroyed(pDestroyed) {}
  ~TWatched() override { *FDestroyed = true; }

 private:
  bool* FDestroyed;
};

// rootRef is the one counted reference here. root and col are plain pointers into the tree it
// keeps alive, so they dangle as soon as the last reference to the root goes.
struct TTree {
  TIntf<IZezNode> rootRef;
  TTestRoot* root = nullptr;
  TTestCollection* col = nullptr;
};

// Builds a root with one collection below it. The reconstruction flag is set after both nodes
// exist, so it governs what a test adds later and not how these two were made.
TTree MakeTree(bool pReconstruction = false) {
  TTree t;
  t.root = TSysInterfaced::Make<TTestRoot>([](TTestRoot* r) {
    TSysInterfaced::Make<TTestCollection>(r, QStringLiteral("ZP: Test"));
  });
  // Make hands back an object with a count of 0. Taking the reference here, before anything else,
  // gives the root an owner for as long as the TTree lives.
  t.rootRef = TIntf<IZezNode>(t.root);
  // The collection is made last, inside the construction callback, so it is the back of the child
  // list; a node's message list sits at the front.
  t.col = dynamic_cast<TTestCollection*>(t.root->Childs().back());
  t.root->SetReconstruction(pReconstruction);
  return t;
}

}  // namespace

// --- counting ----------------------------------------------------------------------------------------

TEST(SysInterfacedTest, AfterConstructionNothingHoldsTheObjectAndTheRootDiesWithItsLastReference) {
  bool destroyed = false;
  TTestRoot* root = nullptr;
  {
    root = TSysInterfaced::Make<TTestRoot>(
        [&destroyed](TTestRoot* r) { TSysInterfaced::Make<TWatched>(r, &destroyed); });
    // The construction's own reference is given back without freeing.
    EXPECT_EQ(root->RefCount(), 0);
    EXPECT_EQ(root->State(), osActive);
    // The first real reference takes the count from 0 to 1. The end of this block takes it back to
    // 0, and this time the root is freed.
    TIntf<IZezNode> held(root);
    EXPECT_EQ(root->RefCount(), 1);
    EXPECT_FALSE(destroyed);
  }
  // The root (AutoFree) went with its reference and took its children along.
  EXPECT_TRUE(destroyed);
}

TEST(SysInterfacedTest, AutoFreeOnAnUnheldNodeDestroysItAtOnceAndLeavesItsParentWithANotification) {
  TTree t = MakeTree();
  bool destroyed = false;
  auto* node = TSysInterfaced::Make<TWatched>(t.col, &destroyed);
  ASSERT_EQ(node->RefCount(), 0);
  // Building the tree and the node may already have raised notifications, so the list is emptied
  // to leave just what Delete causes.
  t.root->Notices.clear();
  // With a count of 0 there is no reference to wait for, so the node is freed inside this call and
  // the pointer must not be used afterwards.
  node->Delete();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(t.col->ChildCount(), 1);  // the message list only
  ASSERT_EQ(t.root->Notices.size(), 1u);
  // The notification names the surviving parent, not the child, whose address would already be
  // invalid.
  EXPECT_EQ(t.root->Notices[0].Node, t.col);
}

TEST(SysInterfacedTest, ADeletedNodeStillHeldDiesWithItsLastReference) {
  TTree t = MakeTree();
  bool destroyed = false;
  TIntf<IZezNode> held(TSysInterfaced::Make<TWatched>(t.col, &destroyed));
  // Here the count is 1, so Delete leaves the object in memory and the release below frees it.
  held->Delete();
  EXPECT_FALSE(destroyed);
  held.reset();
  EXPECT_TRUE(destroyed);
}

TEST(SysInterfacedTest, AParentDestroyedWhileAChildIsHeldElsewhereLeavesTheChildAliveAndDetached) {
  bool childDestroyed = false;
  // Declared outside the block so that this reference outlives the whole tree, whose own reference
  // goes at the closing brace.
  TIntf<IZezNode> child;
  {
    TTree t = MakeTree();
    auto* node = TSysInterfaced::Make<TWatched>(t.col, &childDestroyed);
    child = TIntf<IZezNode>(node);
    EXPECT_EQ(node->Parent(), t.col);
  }
  // The root and the collection are gone; the child is not, and no longer
  // reaches back to its parent.
  ASSERT_FALSE(childDestroyed);
  auto* node = dynamic_cast<TWatched*>(child.get());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->Parent(), nullptr);
  EXPECT_EQ(node->GetZeznawik(), nullptr);
  EXPECT_EQ(node->GetHolder(), nullptr);
  // Releasing a reference does not by itself free a node still in its tree, as the items in the
  // Clear test show, so the node is deleted first. The raw pointer is still good here because
  // child holds the object until the reset.
  node->Delete();
  child.reset();
  EXPECT_TRUE(childDestroyed);
}

TEST(SysInterfacedTest, InterfacesAreFoundByIdentifierThroughTheModelsTable) {
  TTree t = MakeTree();
  auto* kwota = TSysInterfaced::Make<TZezCurrency>(t.root, QStringLiteral("Kwota"));
  struct Case {
    IInterface* obj;
    const QUuid* iid;
    bool found;
  } cases[] = {
      {kwota, &ZeznawikIID::ISysNode, true},         {kwota, &ZeznawikIID::IZezNode, true},
      {kwota, &ZeznawikIID::IZezField, true},        {kwota, &ZeznawikIID::IZezFloat, true},
      {kwota, &ZeznawikIID::IZezCurrency, true},     {kwota, &ZeznawikIID::IZezEnumeration, false},
      {kwota, &ZeznawikIID::IZezText, false},        {kwota, &ZeznawikIID::IZezCollection, false},
      {t.col, &ZeznawikIID::IZezCollection, true},   {t.col->UserMessageCls(), &ZeznawikIID::IUserMessagesCol, true},
      {t.col->UserMessageCls(), &ZeznawikIID::IZezNode, false},
  };
  // Each row asks one object for one identifier. Besides the result code, the output reference is
  // checked: it has to stay empty when the identifier is not answered. The message list answers
  // for its own interface but not for IZezNode, although it is a child in the tree.
  for (const Case& c : cases) {
    auto* obj = dynamic_cast<DataTransfer::TMainInterfacedObject*>(c.obj);
    ASSERT_NE(obj, nullptr);
    TIntf<IInterface> intf;
    EXPECT_EQ(obj->QueryInterface(*c.iid, intf) == DataTransfer::S_OK, c.found) << c.iid->toString().toStdString();
    EXPECT_EQ(static_cast<bool>(intf), c.found);
  }
  // The layer's own identity interface is answered too.
  TIntf<IInterface> base;
  EXPECT_EQ(kwota->QueryInterface(DataTransferIID::IInterface, base), DataTransfer::S_OK);
}

// --- construction order --------------------------------------------------------------------------------

class ConstructionTest : public ::testing::TestWithParam<bool> {};

TEST_P(ConstructionTest, ChildrenDrawTheirIdentifiersBeforeTheirParentAndStartInitializedOnlyInAReconstruction) {
  const bool reconstruction = GetParam();
  TTree t = MakeTree(reconstruction);
  // The collection's identifier is the baseline. If it is 7, Kwota gets 8, Opis 9 and the item
  // itself 10, which leaves no number over for the item's message list.
  const std::uint32_t before = t.col->Id();
  TIntf<IZezNode> item = t.col->Add();
  auto* obj = dynamic_cast<TTestItem*>(item.get());
  ASSERT_NE(obj, nullptr);
  // The text identifier is the class name and known inside CreateChilds;
  // the identifier is not, and the answers drew theirs first.
  EXPECT_EQ(obj->TextId(), QStringLiteral("TTestItem"));
  EXPECT_EQ(obj->TextIdInCreateChilds, QStringLiteral("TTestItem"));
  // Zero means not drawn yet, so code in CreateChilds can't use the node's own identifier.
  EXPECT_EQ(obj->IdInCreateChilds, 0u);
  EXPECT_EQ(obj->Kwota->Id(), before + 1);
  EXPECT_EQ(obj->Opis->Id(), before + 2);
  EXPECT_EQ(obj->Id(), before + 3);
  EXPECT_EQ(obj->Initialized(), reconstruction);
  EXPECT_EQ(obj->Kwota->Initialized(), reconstruction);
  // The first child is the node's message list.
  EXPECT_EQ(obj->Childs().front(), obj->UserMessageCls());
}

// Runs the parameterised test with false and then true. The plain tests below share the suite name
// but run once each, without a parameter.
INSTANTIATE_TEST_SUITE_P(Reconstruction, ConstructionTest, ::testing::Bool());

TEST(ConstructionTest, APersonsNodeReadsNoPersonWhileItsChildrenAreMade) {
  TTree t = MakeTree();
  auto* item = TSysInterfaced::Make<TTestKogoItem>(t.col, QStringLiteral("Osoba"), kdMal);
  // The person is handed to the constructor as kdMal, yet CreateChilds still sees kdUndef.
  // Children whose setup depends on the person can't read it from their parent at that point.
  EXPECT_EQ(item->KogoInCreateChilds, kdUndef);
  EXPECT_EQ(item->Kogo(), kdMal);
}

TEST(ConstructionTest, TheInitializedSetterIgnoresItsArgumentAndLeavesAnInitializedBranchAlone) {
  TTree t = MakeTree();
  TIntf<IZezNode> ref = t.col->Add();
  auto* item = dynamic_cast<TTestItem*>(ref.get());
  // Passing false still marks the item, and the mark reaches the answers below it.
  item->SetInitialized(false);
  EXPECT_TRUE(item->Initialized());
  EXPECT_TRUE(item->Kwota->Initialized());
  // A node made below an initialized one is not touched by the setter.
  auto* late = TSysInterfaced::Make<TZezText>(item, QStringLiteral("Pozniej"));
  // The item is already initialized, so the update goes no further down and late keeps its
  // uninitialized state.
  item->Update();
  EXPECT_FALSE(late->Initialized());
  t.col->Update();
  EXPECT_TRUE(t.col->Initialized());
}

// --- collections ---------------------------------------------------------------------------------------

class AddTest : public ::testing::TestWithParam<bool> {};

TEST_P(AddTest, AnAddedItemRaisesOneNotificationOutsideAReconstructionAndNoneInIt) {
  const bool reconstruction = GetParam();
  TTree t = MakeTree(reconstruction);
  t.root->Notices.clear();
  TIntf<IZezNode> item = t.col->Add();
  ASSERT_TRUE(item);
  EXPECT_EQ(t.col->ItemCount(), 1);
  EXPECT_EQ(t.col->GetItem(0), item);
  // The processing flag has to be off again once Add returns, in both modes.
  EXPECT_FALSE(t.col->ChangeNotificationProcessing());
  if (reconstruction) {
    EXPECT_TRUE(t.root->Notices.empty());
  } else {
    // Making an item also makes its answers, but the whole addition is reported once, with the
    // collection as sender and the new item as node.
    ASSERT_EQ(t.root->Notices.size(), 1u);
    EXPECT_EQ(t.root->Notices[0].Sender, t.col);
    EXPECT_EQ(t.root->Notices[0].Node, dynamic_cast<TSysNode*>(item.get()));
  }
}

INSTANTIATE_TEST_SUITE_P(Reconstruction, AddTest, ::testing::Bool());

TEST(CollectionTest, DeletingAStrangerStillClearsTheFormsAndCallsTheHookButChangesNoItem) {
  TTree t = MakeTree();
  TIntf<IZezNode> member = t.col->Add();
  // A second tree supplies an item of the same class that is a member of some collection, just not
  // of this one.
  TTree other = MakeTree();
  TIntf<IZezNode> stranger = other.col->Add();
  t.root->Notices.clear();
  t.col->DeleteItem(stranger);
  EXPECT_EQ(t.col->FormsCleared, 1);
  // The counter follows calls of the hook, not removed items: it reads 1 although the list still
  // holds its member.
  EXPECT_EQ(t.col->ItemsDeleted, 1);
  EXPECT_EQ(t.col->ItemCount(), 1);
  EXPECT_EQ(t.col->GetItem(0), member);
  EXPECT_TRUE(t.root->Notices.empty());
  EXPECT_EQ(other.col->ItemCount(), 1);
}

TEST(CollectionTest, ADeletedItemLeavesTheListAtOnceAndTheTreeWithItsLastReference) {
  TTree t = MakeTree();
  TIntf<IZezNode> first = t.col->Add();
  TIntf<IZezNode> second = t.col->Add();
  // This is 3: the message list and two items. It stays 3 after DeleteItem, while ItemCount drops
  // to 1, and becomes 2 when the last reference to first is released.
  const int children = t.col->ChildCount();
  t.root->Notices.clear();
  t.col->DeleteItem(first);
  EXPECT_EQ(t.col->ItemCount(), 1);
  EXPECT_EQ(t.col->GetItem(0), second);
  // Still held here: a child until the reference goes, which raises the
  // collection's notification.
  EXPECT_EQ(t.col->ChildCount(), children);
  EXPECT_TRUE(t.root->Notices.empty());
  first.reset();
  EXPECT_EQ(t.col->ChildCount(), children - 1);
  EXPECT_EQ(t.root->Notices.size(), 1u);
}

TEST(CollectionTest, DeleteAtOutsideTheListRaisesAfterClearingTheForms) {
  TTree t = MakeTree();
  TIntf<IZezNode> item = t.col->Add();
  // With one item, index 1 is just past the end. The forms are cleared before the index is
  // checked, so that counter reads 1, while the exception comes before the delete hook, which
  // stays at 0. GetItem clears no forms.
  EXPECT_THROW(t.col->DeleteAt(1), EListError);
  EXPECT_THROW(t.col->GetItem(-1), EListError);
  EXPECT_EQ(t.col->FormsCleared, 1);
  EXPECT_EQ(t.col->ItemsDeleted, 0);
  EXPECT_EQ(t.col->ItemCount(), 1);
}

TEST(CollectionTest, ClearDeletesEveryItemFromTheFront) {
  TTree t = MakeTree();
  // The reference Add returns is dropped at once, so the tree alone keeps the items, and Clear can
  // free each of them immediately. The child count goes from 4 to 1.
  for (int i = 0; i < 3; ++i) t.col->Add();
  const int children = t.col->ChildCount();
  t.col->Clear();
  EXPECT_EQ(t.col->ItemCount(), 0);
  EXPECT_EQ(t.col->ItemsDeleted, 3);
  // Nothing held them: they are gone from the tree.
  EXPECT_EQ(t.col->ChildCount(), children - 3);
}

TEST(CollectionTest, ACollectionWithoutAnItemClassAddsNothing) {
  TTree t = MakeTree();
  auto* bare = TSysInterfaced::Make<TZezCollection>(t.root, QStringLiteral("Bez klasy"));
  t.root->Notices.clear();
  // Add reports the refusal through an empty reference rather than an exception, so callers have
  // to test what they get back.
  EXPECT_FALSE(bare->Add());
  EXPECT_EQ(bare->ItemCount(), 0);
  EXPECT_EQ(bare->ItemMax(), -1);
}

// --- passes and deep queries ---------------------------------------------------------------------------

TEST(PassTest, ANodeWithoutAnswersBelowItIsEmptyAndNullAndAnAnswerMakesItNeither) {
  TTree t = MakeTree();
  EXPECT_TRUE(t.col->DeepEmpty());
  EXPECT_TRUE(t.col->DeepNull());
  EXPECT_TRUE(t.col->DeepNullNotResultFields());
  TIntf<IZezNode> ref = t.col->Add();
  auto* item = dynamic_cast<TTestItem*>(ref.get());
  // An item whose answers are unset counts as nothing: the queries look at answers, not at the
  // number of nodes.
  EXPECT_TRUE(t.col->DeepEmpty());
  item->Kwota->SetAsVariant(CurrencyVariant(Currency::FromUnits(5)));
  EXPECT_FALSE(t.col->DeepEmpty());
  EXPECT_FALSE(t.col->DeepNull());
  // A result answer does not count for the third query.
  item->Kwota->SetIsResult(true);
  EXPECT_TRUE(t.col->DeepNullNotResultFields());
  // Kwota is still marked as a result here, so this also shows that clearing does not skip result
  // answers.
  t.col->DeepClear();
  EXPECT_TRUE(t.col->DeepEmpty());
}

TEST(PassTest, ClearingMessagesLetsAMessageHeldElsewhereLiveOnOutsideTheList) {
  TTree t = MakeTree();
  TUserMessages* list = t.col->UserMessageCls();
  list->Add(QStringLiteral("Pierwszy"), err_Low);
  TIntf<IUserMessage> kept(list->Add(QStringLiteral("Drugi"), err_High));
  TIntf<IZezNode> ref = t.col->Add();
  auto* item = dynamic_cast<TTestItem*>(ref.get());
  item->Kwota->UserMessageCls()->Add(QStringLiteral("Trzeci"), err_Mid);
  // The messages were added through the class pointer and are counted through the interface; both
  // lead to the same list.
  ASSERT_EQ(t.col->GetUserMessages()->GetItemCount(), 2);
  // The pass goes down the tree, emptying the collection's own list and also that of Kwota, two
  // levels below.
  t.col->ClearUserMessages();
  EXPECT_EQ(list->GetItemCount(), 0);
  EXPECT_EQ(item->Kwota->UserMessageCls()->GetItemCount(), 0);
  EXPECT_EQ(kept->GetText(), QStringLiteral("Drugi"));
  EXPECT_EQ(kept->GetWeight(), err_High);
  EXPECT_EQ(dynamic_cast<TSysNode*>(kept.get())->Parent(), nullptr);
}

// --- votes -----------------------------------------------------------------------------------------------

struct SkalaCase {
  // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
  // digits and underscores.
  const char* name;
  TPITSkalaRodzajPowiazan start;
  // The children's votes, first child first.
  std::vector<TPITSkalaRodzajPowiazan> votes;
  TPITSkalaRodzajPowiazan result;
  // How many children, counted from the first, were never asked.
  int unasked;
};

class SkalaVoteTest : public ::testing::TestWithParam<SkalaCase> {};

// Each case checks the folded value and also which children were asked. rp_PIT36 ends the fold
// when it meets a running rp_PIT37, but not when it replaces rp_Default: in
// FromDefaultEachVoteReplaces the first child is still asked and its rp_PIT37 wins. Without
// children the start value comes back unchanged.
TEST_P(SkalaVoteTest, TheFoldRunsFromTheLastChildAndStopsAtAPIT36) {
  const SkalaCase& c = GetParam();
  std::vector<TVoter*> voters;
  TIntf<IZezNode> root(TSysInterfaced::Make<TTestRoot>([&](TTestRoot* r) {
    for (TPITSkalaRodzajPowiazan v : c.votes) voters.push_back(TSysInterfaced::Make<TVoter>(r, v));
  }));
  auto* node = dynamic_cast<TZezNode*>(root.get());
  EXPECT_EQ(node->RequiredSkalaType(kdPod, c.start), c.result);
  for (int i = 0; i < static_cast<int>(voters.size()); ++i) {
    // The fold runs backwards, so children skipped by an early stop are those with the lowest
    // indexes. The others must be asked exactly once.
    EXPECT_EQ(voters[static_cast<std::size_t>(i)]->SkalaAsked, i < c.unasked ? 0 : 1) << "child " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folds, SkalaVoteTest,
    ::testing::Values(
        // Last to first: rp_Default, rp_PIT37, rp_PIT36 - the first child (a
        // canary voting rp_PIT36 too) is never asked.
        SkalaCase{"Pit36StopsTheFold", rp_PIT37, {rp_PIT36, rp_PIT36, rp_PIT37, rp_Default}, rp_PIT36, 1},
        // From rp_Default the last child's rp_PIT36 replaces the value, and
        // the next child's rp_PIT37 replaces it again.
        SkalaCase{"FromDefaultEachVoteReplaces", rp_Default, {rp_PIT37, rp_PIT36}, rp_PIT37, 0},
        SkalaCase{"DefaultVotesKeepTheValue", rp_PIT37, {rp_Default, rp_Default}, rp_PIT37, 0},
        SkalaCase{"NoChildren", rp_PIT36, {}, rp_PIT36, 0},
        SkalaCase{"Pit37AfterDefaultStart", rp_Default, {rp_Default, rp_PIT37}, rp_PIT37, 0}),
    [](const ::testing::TestParamInfo<SkalaCase>& i) { return std::string(i.param.name); });

// The value starts as rroPodatnika, which child 2 sees and turns into rroMalzonkowRazem. Child 1
// has no vote of its own and passes that on, and child 0 replaces it with rroMalzonkowOsobno, the
// result. Seen records what each child was handed, which pins the order as well as the outcome.
TEST(VoteTest, TheSettlementKindFoldsFromTheLastChildWithTheRunningValue) {
  std::vector<TVoter*> voters;
  TIntf<IZezNode> root(TSysInterfaced::Make<TTestRoot>([&](TTestRoot* r) {
    voters.push_back(TSysInterfaced::Make<TVoter>(r, rp_Default, rroMalzonkowOsobno));
    voters.push_back(TSysInterfaced::Make<TVoter>(r, rp_Default));
    voters.push_back(TSysInterfaced::Make<TVoter>(r, rp_Default, rroMalzonkowRazem));
  }));
  auto* node = dynamic_cast<TZezNode*>(root.get());
  EXPECT_EQ(node->RequiredRodzajRozliczenia(rroPodatnika), rroMalzonkowOsobno);
  EXPECT_EQ(voters[2]->Seen, rroPodatnika);
  EXPECT_EQ(voters[1]->Seen, rroMalzonkowRazem);
  EXPECT_EQ(voters[0]->Seen, rroMalzonkowRazem);
}

}  // namespace TZezNode_test
