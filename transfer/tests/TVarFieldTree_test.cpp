/*
 * Checks the tree that lists a settlement's form variables, the fields that answer true to
 * ZmiennaFormularza. The fixture registers a small form holding one such variable and adds it to
 * the calculation set; the tests find the form's branch by identifier and walk down to the
 * variable. Values and locks set on a tree node go through to the field. The last two tests cover
 * lifetime: nodes and message lists keep the data-transfer set alive, but not the calculation set
 * behind it, which a change of settlement kind replaces.
 */
#include "engine/TKwota2.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/TVarFieldTree.h"

#include <gtest/gtest.h>

namespace TVarFieldTree_test {

namespace {

// A form variable: an amount that is no printed box.
class TZmiennaKwota : public TKwota2 {
 public:
  using TKwota2::TKwota2;
  // The one difference from a plain TKwota2, and so what makes the tree keep this field and the
  // branch above it.
  bool ZmiennaFormularza() override { return true; }
};

class TSekcja : public TFormNode {
 public:
  using TFormNode::TFormNode;
};

// Two printed amounts and a variable in one section, a section of printed
// amounts only.
class TFormaZmiennych : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  TSekcja* ZeZmienna = nullptr;
  TSekcja* BezZmiennej = nullptr;
  TKwota2* Pole1 = nullptr;
  TZmiennaKwota* Zmienna = nullptr;

 protected:
  // BezZmiennej is made before ZeZmienna, so the section the tree keeps has another position in
  // the form than in the tree, where it is item 0. A tree that reused the form's positions would
  // fail the tests.
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    BezZmiennej = TFormNode::CreateObj<TSekcja>(this, QStringLiteral("bez"), true);
    TFormNode::CreateObj<TKwota2>(BezZmiennej, QString(), true);
    ZeZmienna = TFormNode::CreateObj<TSekcja>(this, QStringLiteral("z"), true);
    Pole1 = TFormNode::CreateObj<TKwota2>(ZeZmienna, QString(), true);
    // No pointer is kept to this amount; it gives the variable a second printed sibling that the
    // tree must leave out.
    TFormNode::CreateObj<TKwota2>(ZeZmienna, QString(), true);
    Zmienna = TFormNode::CreateObj<TZmiennaKwota>(ZeZmienna, QStringLiteral("zmienna"), true);
  }
};

// The tree's branch of the form, found by its node identifier.
TIntf<IVarFieldTreeNode> Galaz(const TIntf<IVarFieldTree>& pTree, int pId) {
  // Compares identifiers instead of assuming a position, since the form's place among the
  // top-level nodes is not part of what is tested.
  for (int i = 0; i < pTree->ItemCount(); ++i) {
    if (pTree->GetItem(i)->GetID() == pId) return pTree->GetItem(i);
  }
  return nullptr;
}

struct VarFieldTreeTest : ::testing::Test {
  TIntf<TDataTransferSet> set{new TDataTransferSet(rrPodatnika)};
  TFormaZmiennych* forma = nullptr;
  void SetUp() override {
    TFormularzClass cls = FormularzClass<TFormaZmiennych>();
    // The descriptor is made for TFormaZmiennych and only its name is replaced, so the form
    // AddForm returns can be cast down to that type. Registration has to come before AddForm.
    cls.Name = QStringLiteral("TPIT38");
    set->Zestaw()->RegisterFormularzClass(cls);
    forma = static_cast<TFormaZmiennych*>(set->Zestaw()->AddForm(cls, kdPod));
    ASSERT_TRUE(forma);
  }
};

TEST_F(VarFieldTreeTest, KeepsOnlyTheBranchesLeadingToFormVariables) {
  TIntf<IVarFieldTree> tree = set->GetVarFieldTree();
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->GetID(), set->Zestaw()->ID());
  TIntf<IVarFieldTreeNode> f = Galaz(tree, forma->ID());
  ASSERT_TRUE(f);
  // The section of printed boxes only gives no node; the other section
  // lists its variable as its only kept child.
  ASSERT_EQ(f->ItemCount(), 1);
  TIntf<IVarFieldTreeNode> sekcja = f->GetItem(0);
  EXPECT_EQ(sekcja->GetID(), forma->ZeZmienna->ID());
  EXPECT_FALSE(sekcja->GetIsField());
  ASSERT_EQ(sekcja->ItemCount(), 1);
  TIntf<IVarFieldTreeNode> zm = sekcja->GetItem(0);
  EXPECT_TRUE(zm->GetIsField());
  EXPECT_TRUE(zm->GetIsVarField());
  EXPECT_EQ(zm->GetNazwaObiektu(), QStringLiteral("zmienna"));
  EXPECT_EQ(zm->GetNazwaKlasy(), QStringLiteral("TZmiennaKwota"));
  // One past the last child gives null instead of raising.
  EXPECT_FALSE(sekcja->GetItem(1));
}

TEST_F(VarFieldTreeTest, ValuesAndLocksGoLiveToTheField) {
  TIntf<IVarFieldTree> tree = set->GetVarFieldTree();
  TIntf<IVarFieldTreeNode> sekcja = Galaz(tree, forma->ID())->GetItem(0);
  TIntf<IVarFieldTreeNode> zm = sekcja->GetItem(0);
  zm->SetValue(QVariant(QStringLiteral("12,50")));
  // The text "12,50" with its decimal comma becomes 12 units plus 5000 raw; a unit is 10000 raw,
  // so 5000 is the 0,50.
  EXPECT_EQ(forma->Zmienna->Value(), Currency::FromUnits(12) + Currency::FromRaw(5000));
  // Writing a value does not lock the field; that takes SetLocked.
  EXPECT_FALSE(zm->GetLocked());
  zm->SetLocked(true);
  EXPECT_TRUE(forma->Zmienna->CalcLockByUser());
  EXPECT_TRUE(zm->GetLocked());
  // A section takes no value.
  sekcja->SetValue(QVariant(QStringLiteral("1")));
  EXPECT_FALSE(sekcja->GetValue().isValid());
  // The node's message list mirrors the field's own errors, so the two counts must agree whatever
  // the number is.
  EXPECT_EQ(zm->GetUsrMessages()->Count(), forma->Zmienna->ErrorCount());
}

TEST_F(VarFieldTreeTest, AnEmptyRootAndASecondUpdate) {
  TIntf<IVarFieldTree> leer(new TVarFieldTree());
  EXPECT_EQ(leer->GetNazwaKlasy(), QStringLiteral("nil"));
  EXPECT_EQ(leer->ItemCount(), 0);
  TIntf<IVarFieldTree> tree = set->GetVarFieldTree();
  const int n = tree->ItemCount();
  tree->Update(TIntf<IDataTransferSet>(set.get()));
  // Update appends to what the tree already holds instead of rebuilding it: n branches after the
  // first build become 2n after the second.
  EXPECT_EQ(tree->ItemCount(), 2 * n);
}

// Told when the watched set is destroyed.
class TSetWatcher : public DataTransfer::TMainInterfacedObject, public virtual DataTransfer::IVosk2LibInterfaceEvents {
 public:
  bool Destroyed = false;
  void ObjectDestroyed(IInterface*) override { Destroyed = true; }
};

TEST_F(VarFieldTreeTest, NodesKeepTheirSetAliveAfterTheTreeAndTheCallersSetAreGone) {
  // The test keeps its own reference to the watcher, so the flag can still be read after the set
  // is destroyed.
  TIntf<TSetWatcher> watcher(new TSetWatcher);
  set->SetEvents(TIntf<DataTransfer::IVosk2LibInterfaceEvents>(watcher.get()));
  TIntf<IVarFieldTree> tree = set->GetVarFieldTree();
  TIntf<IVarFieldTreeNode> zm = Galaz(tree, forma->ID())->GetItem(0)->GetItem(0);
  TIntf<IVarFieldMessages> messages = zm->GetUsrMessages();
  tree.reset();
  // From here on zm and messages are the references the test has left to keep the set alive.
  set.reset();
  EXPECT_FALSE(watcher->Destroyed);
  EXPECT_EQ(zm->GetNazwaKlasy(), QStringLiteral("TZmiennaKwota"));
  zm->SetValue(QVariant(QStringLiteral("3")));
  // forma is a raw pointer into the calculation tree; reading it here is valid because zm and
  // messages still hold the set.
  EXPECT_EQ(forma->Zmienna->Value(), Currency::FromUnits(3));
  EXPECT_EQ(messages->Count(), forma->Zmienna->ErrorCount());
  // The node goes first to show that the message list alone is enough to hold the set; the set is
  // destroyed with the release of that list, its last holder.
  zm.reset();
  EXPECT_FALSE(watcher->Destroyed);
  messages.reset();
  EXPECT_TRUE(watcher->Destroyed);
}

TEST_F(VarFieldTreeTest, AfterTheSetReplacesItsCalculationSetOldNodesAnswerEmpty) {
  TIntf<IVarFieldTree> tree = set->GetVarFieldTree();
  TIntf<IVarFieldTreeNode> zm = Galaz(tree, forma->ID())->GetItem(0)->GetItem(0);
  TIntf<IVarFieldMessages> messages = zm->GetUsrMessages();
  // The change of kind below destroys the form, so the raw pointer is cleared before it can
  // dangle.
  forma = nullptr;
  set->SetRodzajRozliczenia(rrMalzonkowRazem);
  EXPECT_EQ(zm->GetNazwaKlasy(), QStringLiteral("nil"));
  EXPECT_EQ(tree->GetID(), 0);
  EXPECT_FALSE(zm->GetIsVarField());
  EXPECT_FALSE(zm->GetValue().isValid());
  // Writing to a node whose field is gone neither raises nor sticks: the lock reads back as false.
  zm->SetValue(QVariant(QStringLiteral("3")));
  zm->SetLocked(true);
  EXPECT_FALSE(zm->GetLocked());
  EXPECT_EQ(messages->Count(), 0);
  EXPECT_EQ(messages->GetItem(0), QString());
  // A new tree shows the new calculation set.
  EXPECT_EQ(set->GetVarFieldTree()->GetID(), set->Zestaw()->ID());
}

}  // namespace

}  // namespace TVarFieldTree_test
