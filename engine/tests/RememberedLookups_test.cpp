// The tree remembers member and context look-ups until its shape changes:
// every change of the shape answers afresh.

#include "engine/NodeKind.h"
#include "engine/TFormNode.h"

#include "engine/tests/EngineTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace RememberedLookups_test {

namespace {

using Lookups = EngineTreeTest;

// A section whose children the test takes out and frees.
class TOpenSection : public TTestSection {
 public:
  using TTestSection::TTestSection;
  using TFormNode::ExtractChild;
  using TFormNode::FreeChilds;
};

// A section long enough for its member look-ups to be remembered.
std::vector<TTestValue*> NamedBoxes(TFormNode* section, int count) {
  std::vector<TTestValue*> boxes;
  for (int i = 0; i < count; ++i) {
    boxes.push_back(TFormNode::CreateNamedObj<TTestValue>(QStringLiteral("P%1").arg(i), section, QString(), true));
  }
  return boxes;
}

TEST_F(Lookups, MemberLookupFollowsRenamesRemovalsAndAdditions) {
  auto* sec = TFormNode::CreateObj<TOpenSection>(form, QString(), true);
  const std::vector<TTestValue*> boxes = NamedBoxes(sec, 20);
  for (int round = 0; round < 2; ++round) {  // the second round is answered from memory
    EXPECT_EQ(sec->FindMember(QStringLiteral("P7")), boxes[7]);
    EXPECT_EQ(sec->FindMember(QStringLiteral("p19")), boxes[19]);
    EXPECT_EQ(sec->FindMember(QStringLiteral("P20")), nullptr);
  }

  boxes[7]->SetMemberName(QStringLiteral("Inny"));
  EXPECT_EQ(sec->FindMember(QStringLiteral("P7")), nullptr);
  EXPECT_EQ(sec->FindMember(QStringLiteral("Inny")), boxes[7]);

  std::unique_ptr<TFormNode> taken = sec->ExtractChild(boxes[7]);
  EXPECT_EQ(sec->FindMember(QStringLiteral("Inny")), nullptr);
  taken.reset();

  TTestValue* added = TFormNode::CreateNamedObj<TTestValue>(QStringLiteral("P20"), sec, QString(), true);
  EXPECT_EQ(sec->FindMember(QStringLiteral("P20")), added);

  sec->FreeChilds();
  EXPECT_EQ(sec->FindMember(QStringLiteral("P19")), nullptr);
}

TEST_F(Lookups, ContextLookupAnswersTheNearestAncestorAfterEveryChange) {
  auto* outer = TFormNode::CreateObj<TOpenSection>(form, QString(), true);
  auto* inner = TFormNode::CreateObj<TTestSection>(outer, QString(), true);
  TTestValue* v = Val(QString(), inner);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(v->GetContextClass<TTestSection>(), inner);
    EXPECT_EQ(v->GetContextClass<TTestForm>(), form);
    EXPECT_EQ(v->GetContextClass<TTestValue>(), nullptr);
    EXPECT_EQ(outer->GetContextClass<TTestSection>(), nullptr);
  }
  // A node in the freed place answers for itself, not for the freed node.
  std::unique_ptr<TFormNode> taken = outer->ExtractChild(inner);
  taken.reset();
  TTestValue* w = Val(QString(), outer);
  EXPECT_EQ(w->GetContextClass<TTestSection>(), outer);
}

// The walks to a form, to the main form, to a class by name and to the node
// itself or an ancestor of a class are remembered too; asked twice, before
// and after a change of the shape, they answer the tree as it is.
TEST_F(Lookups, FormClassNameAndSelfLookupsFollowTheShape) {
  auto* outer = TFormNode::CreateObj<TOpenSection>(form, QString(), true);
  auto* annex = TFormNode::CreateObj<TTestAnnex>(outer, QString(), true);
  TTestValue* v = Val(QString(), annex);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(v->GetContextForm(), annex);
    EXPECT_EQ(v->FindContextMainForm(), form);
    EXPECT_EQ(v->GetSelfOrContextClass<TTestAnnex>(), annex);
    EXPECT_EQ(annex->GetSelfOrContextClass<TTestAnnex>(), annex);
    EXPECT_EQ(v->GetSelfOrContextClass<TTestValue>(), v);
    EXPECT_TRUE(v->InContextOfClassName(annex->ClassName()));
    EXPECT_FALSE(outer->InContextOfClassName(annex->ClassName()));
  }
  const QString annexClass = annex->ClassName();
  std::unique_ptr<TFormNode> taken = outer->ExtractChild(annex);
  taken.reset();
  TTestValue* w = Val(QString(), outer);
  EXPECT_EQ(w->GetContextForm(), form);
  EXPECT_EQ(w->GetSelfOrContextClass<TTestAnnex>(), nullptr);
  EXPECT_FALSE(w->InContextOfClassName(annexClass));
  EXPECT_TRUE(w->InContextOfClassName(form->ClassName()));
}

// A walk to a form is remembered for every node it passed; new boxes below
// those nodes, and boxes after a part of the path was freed, answer the tree
// as it is. The set's initialising flag reaches every box through it.
TEST_F(Lookups, WalkAnswerKeptForThePassedNodesFollowsTheShape) {
  auto* outer = TFormNode::CreateObj<TOpenSection>(form, QString(), true);
  auto* annex = TFormNode::CreateObj<TTestAnnex>(outer, QString(), true);
  auto* upper = TFormNode::CreateObj<TTestSection>(annex, QString(), true);
  auto* lower = TFormNode::CreateObj<TTestSection>(upper, QString(), true);
  TTestValue* deep = Val(QString(), lower);
  EXPECT_EQ(deep->GetContextForm(), annex);
  EXPECT_EQ(deep->FindContextMainForm(), form);
  EXPECT_FALSE(deep->Initializing());
  TTestValue* beside = Val(QString(), upper);  // its parent was passed by the walks above
  EXPECT_EQ(beside->GetContextForm(), annex);
  EXPECT_EQ(beside->FindContextMainForm(), form);
  set->SetInitializing(true);
  EXPECT_TRUE(beside->Initializing());
  EXPECT_TRUE(deep->Initializing());
  set->SetInitializing(false);
  EXPECT_FALSE(deep->Initializing());

  std::unique_ptr<TFormNode> taken = outer->ExtractChild(annex);
  taken.reset();
  TTestValue* after = Val(QString(), outer);
  EXPECT_EQ(after->GetContextForm(), form);
  EXPECT_EQ(after->FindContextMainForm(), form);
}

// The class test through the per-class table answers as dynamic_cast does,
// for many classes (the table's slots are shared) and asked again.
TEST_F(Lookups, KindTestAnswersAsTheCast) {
  auto* list = TFormNode::CreateObj<TTestValueList>(form, QString(), true);
  auto* annex = TFormNode::CreateObj<TTestAnnex>(form, QString(), true);
  auto* section = TFormNode::CreateObj<TTestSection>(annex, QString(), true);
  const std::vector<TFormNode*> nodes = {set.get(), form, list, annex, section, Val(QString(), section)};
  for (int round = 0; round < 2; ++round) {
    for (TFormNode* n : nodes) {
      EXPECT_EQ(IsNodeOfKind<TFormularz>(n), dynamic_cast<TFormularz*>(n) != nullptr) << n->ClassName().toStdString();
      EXPECT_EQ(IsNodeOfKind<TZalacznik>(n), dynamic_cast<TZalacznik*>(n) != nullptr) << n->ClassName().toStdString();
      EXPECT_EQ(NodeAsKind<TFormulDataList>(n), dynamic_cast<TFormulDataList*>(n)) << n->ClassName().toStdString();
      EXPECT_EQ(NodeAsKind<TTestValue>(n), dynamic_cast<TTestValue*>(n)) << n->ClassName().toStdString();
    }
  }
  EXPECT_FALSE(IsNodeOfKind<TFormNode>(nullptr));
}

// An interface taken in beside the node class, before it and after it (so
// that either part may lie at a distance from the object's start).
class IProbe {
 public:
  virtual ~IProbe() = default;
  virtual int Probe() const = 0;
};
class TProbeFirst : public IProbe, public TTestValue {
 public:
  using TTestValue::TTestValue;
  int Probe() const override { return 1; }
};
class TProbeSecond : public TTestValue, public IProbe {
 public:
  using TTestValue::TTestValue;
  int Probe() const override { return 2; }
};

// The cast taken once per class answers as dynamic_cast does, also for an
// interface beside the node class and for a const node, asked again.
TEST_F(Lookups, NodeCastAnswersAsTheCast) {
  auto* first = TFormNode::CreateObj<TProbeFirst>(form, QString(), true);
  auto* second = TFormNode::CreateObj<TProbeSecond>(form, QString(), true);
  auto* annex = TFormNode::CreateObj<TTestAnnex>(form, QString(), true);
  const std::vector<TFormNode*> nodes = {set.get(), form, annex, first, second, Val(QString(), annex)};
  for (int round = 0; round < 2; ++round) {
    for (TFormNode* n : nodes) {
      EXPECT_EQ(NodeCast<IProbe>(n), dynamic_cast<IProbe*>(n)) << n->ClassName().toStdString();
      EXPECT_EQ(NodeCast<TTestValue>(n), dynamic_cast<TTestValue*>(n)) << n->ClassName().toStdString();
      EXPECT_EQ(NodeCast<TZalacznik>(static_cast<const TFormNode*>(n)), dynamic_cast<const TZalacznik*>(n))
          << n->ClassName().toStdString();
    }
  }
  EXPECT_EQ(NodeCast<IProbe>(first)->Probe(), 1);
  EXPECT_EQ(NodeCast<IProbe>(second)->Probe(), 2);
  // The context walks cast the same way: an interface lying apart from the
  // node part is found from below, and remembered for the nodes passed.
  TTestValue* below = Val(QString(), Val(QString(), first));
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(below->GetContextInterface<IProbe>(), static_cast<IProbe*>(first));
    EXPECT_EQ(below->Parent()->GetContextInterface<IProbe>(), static_cast<IProbe*>(first));
    EXPECT_EQ(second->GetSelfOrContextClass<IProbe>(), static_cast<IProbe*>(second));
    EXPECT_EQ(annex->GetSelfOrContextClass<IProbe>(), nullptr);
  }
  EXPECT_EQ(NodeCast<IProbe>(static_cast<TFormNode*>(nullptr)), nullptr);
}

// A class name given as Latin-1 text answers as the same name given as text.
TEST_F(Lookups, ClassNameAsLatin1TextAnswersAsTheText) {
  auto* annex = TFormNode::CreateObj<TTestAnnex>(form, QString(), true);
  TTestValue* v = Val(QString(), annex);
  const QByteArray annexName = annex->ClassName().toLatin1();
  for (const QByteArray& name : {annexName, form->ClassName().toLatin1(), v->ClassName().toLatin1(),
                                 QByteArray("TTestAnne"), QByteArray("TTestAnnexX"), QByteArray()}) {
    const QLatin1StringView latin1(name);
    EXPECT_EQ(v->InContextOfClassName(latin1), v->InContextOfClassName(QString::fromLatin1(name))) << name.data();
  }
  EXPECT_TRUE(v->InContextOfClassName(QLatin1StringView(annexName)));
  EXPECT_FALSE(form->InContextOfClassName(QLatin1StringView(annexName)));
  EXPECT_TRUE(v->ClassNameIs(QLatin1StringView(v->ClassName().toLatin1())));
  EXPECT_FALSE(v->ClassNameIs(QLatin1StringView(annexName)));
}

// Many look-ups of many nodes (the tables grow while they are filled) keep
// every answer, and a change of the shape forgets them all at once.
TEST_F(Lookups, ManyRememberedAnswersSurviveTheTablesGrowing) {
  auto* sec = TFormNode::CreateObj<TOpenSection>(form, QString(), true);
  const std::vector<TTestValue*> boxes = NamedBoxes(sec, 300);
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 300; ++i) {
      ASSERT_EQ(sec->FindMember(QStringLiteral("P%1").arg(i)), boxes[static_cast<std::size_t>(i)]);
      ASSERT_EQ(boxes[static_cast<std::size_t>(i)]->GetSelfOrContextClass<TTestSection>(), sec);
    }
  }
  boxes[5]->SetMemberName(QStringLiteral("P299"));
  EXPECT_EQ(sec->FindMember(QStringLiteral("P299")), boxes[5]);
  EXPECT_EQ(sec->FindMember(QStringLiteral("P5")), nullptr);
}

// A parent whose own constructor already creates a child: while it is being
// constructed it is not yet of its final kind.
class TOuterBase : public TFormNode {
 public:
  explicit TOuterBase(TFormNode* parent);
  TTestValue* early = nullptr;
  bool seenWhileConstructing = true;
};

class TOuterFinal : public TOuterBase {
 public:
  using TOuterBase::TOuterBase;
};

TOuterBase::TOuterBase(TFormNode* parent) : TFormNode(parent, QString(), true) {
  early = TFormNode::CreateObj<TTestValue>(static_cast<TFormNode*>(this), QString(), true);
  seenWhileConstructing = early->GetContextClass<TOuterFinal>() != nullptr;
}

TEST_F(Lookups, AnswerGivenDuringConstructionIsNotKept) {
  auto* outer = TFormNode::CreateObj<TOuterFinal>(static_cast<TFormNode*>(form));
  EXPECT_FALSE(outer->seenWhileConstructing);
  EXPECT_EQ(outer->early->GetContextClass<TOuterFinal>(), outer);
}

}  // namespace

}  // namespace RememberedLookups_test
