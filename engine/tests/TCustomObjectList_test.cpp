// The identifier-keyed node set used to visit nodes once and to apply texts.

#include "engine/TCustomObjectList.h"

#include "engine/tests/EngineTestNodes.h"

#include <gtest/gtest.h>

namespace TCustomObjectList_test {

namespace {

TEST(CustomObjectList, KeyedByDecimalIdentifier) {
  auto one = TFormNode::CreateRoot<TTestSection>(nullptr);
  auto two = TFormNode::CreateRoot<TTestSection>(nullptr);  // same identifier, another tree
  auto* child = TFormNode::CreateObj<TTestSection>(one.get());
  TCustomObjectList list;
  EXPECT_EQ(list.Add(one.get()), 0);
  EXPECT_EQ(list.Add(child), 1);
  EXPECT_EQ(list.Add(two.get()), -1);
  EXPECT_EQ(list.Count(), 2);
  int i = -1;
  ASSERT_TRUE(list.Find(QString::number(child->ID()), i));
  EXPECT_EQ(list.GetItems(i), child);
  EXPECT_FALSE(list.Find(QStringLiteral("0") + QString::number(child->ID()), i));  // text, not number
  EXPECT_FALSE(list.Find(QStringLiteral("99"), i));
  EXPECT_THROW(list.GetItems(5), std::out_of_range);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.Find(QStringLiteral("1"), i));
}

}  // namespace

}  // namespace TCustomObjectList_test
