// The tree remembers member and context look-ups until its shape changes:
// every change of the shape answers afresh.

#include "engine/TFormNode.h"

#include "engine/tests/EngineTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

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
