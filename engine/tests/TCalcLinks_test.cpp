// The ordered node set behind the dependency links and the queues.

#include "engine/TCalcLinks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace TCalcLinks_test {

namespace {

// The set only compares addresses; fake nodes are enough.
std::vector<TFormNode*> Fakes(int n) {
  static char storage[4096];
  std::vector<TFormNode*> out;
  for (int i = 0; i < n; ++i) out.push_back(reinterpret_cast<TFormNode*>(storage + i));
  return out;
}

class Links : public ::testing::TestWithParam<int> {};

// Small sets scan, large ones use the index: both behave the same.
TEST_P(Links, KeepsOrderAndEachNodeOnce) {
  const int n = GetParam();
  auto nodes = Fakes(n);
  TCalcLinks links;
  for (auto* p : nodes) EXPECT_TRUE(links.Add(p));
  for (auto* p : nodes) EXPECT_FALSE(links.Add(p));
  EXPECT_FALSE(links.Add(nullptr));
  EXPECT_EQ(links.Count(), n);
  EXPECT_EQ(links.Items(), nodes);
  for (int i = 1; i < n; i += 2) EXPECT_TRUE(links.Remove(nodes[i]));
  EXPECT_FALSE(links.Remove(nodes[1]));
  std::vector<TFormNode*> even;
  for (int i = 0; i < n; i += 2) even.push_back(nodes[i]);
  EXPECT_EQ(links.Items(), even);
  for (int i = 0; i < n; ++i) EXPECT_EQ(links.Contains(nodes[i]), i % 2 == 0) << i;
  // A removed node comes back at the end.
  links.Add(nodes[1]);
  EXPECT_EQ(links.Items().back(), nodes[1]);
  // First in, first out.
  EXPECT_EQ(links.TakeFirst(), nodes[0]);
  EXPECT_EQ(links.First(), n > 2 ? nodes[2] : nodes[1]);
  links.Clear();
  EXPECT_TRUE(links.IsEmpty());
  EXPECT_EQ(links.First(), nullptr);
  EXPECT_EQ(links.TakeFirst(), nullptr);
  EXPECT_FALSE(links.Contains(nodes[0]));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Links, ::testing::Values(3, 8, 9, 200, 3000));

TEST(LinksIteration, SkipsRemovedAndDoesNotVisitAdded) {
  auto nodes = Fakes(40);
  TCalcLinks links;
  for (int i = 0; i < 30; ++i) links.Add(nodes[i]);
  std::vector<TFormNode*> seen;
  links.ForEach([&](TFormNode* p) {
    seen.push_back(p);
    if (p == nodes[0]) {
      for (int i = 1; i < 30; i += 2) links.Remove(nodes[i]);  // holes while walking
      links.Add(nodes[35]);
    }
    if (p == nodes[10]) {
      // A nested walk of the same set.
      int inner = 0;
      links.ForEach([&](TFormNode*) { ++inner; });
      EXPECT_EQ(inner, 16);
    }
  });
  std::vector<TFormNode*> expected;
  for (int i = 0; i < 30; i += 2) expected.push_back(nodes[i]);
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(links.Count(), 16);
  EXPECT_EQ(links.Items().back(), nodes[35]);
}

TEST(LinksIteration, ClearWhileWalkingStopsTheWalk) {
  auto nodes = Fakes(20);
  TCalcLinks links;
  for (auto* p : nodes) links.Add(p);
  int visits = 0;
  links.ForEach([&](TFormNode*) {
    ++visits;
    links.Clear();
  });
  EXPECT_EQ(visits, 1);
  EXPECT_TRUE(links.IsEmpty());
  links.Add(nodes[3]);
  EXPECT_EQ(links.Items(), std::vector<TFormNode*>({nodes[3]}));
}

TEST(LinksIteration, QueueUseStaysCompact) {
  // A long-lived queue: many nodes pass through it first in, first out.
  auto nodes = Fakes(2000);
  TCalcLinks links;
  for (int round = 0; round < 5; ++round) {
    for (auto* p : nodes) links.Add(p);
    for (auto* p : nodes) EXPECT_EQ(links.TakeFirst(), p);
    EXPECT_TRUE(links.IsEmpty());
  }
  links.Add(nodes[7]);
  links.Add(nodes[8]);
  EXPECT_EQ(links.FindFirst([&](TFormNode* p) { return p != nodes[7]; }), nodes[8]);
}

// A run of absent nodes appended at once: the set ends as if they had been
// appended one by one, from a set that is empty, inline with a hole, on the
// heap with holes, or indexed; look-ups and removals go on working.
struct RunCase {
  int before;       // nodes in the set first
  int removeEvery;  // every n-th of them taken out again (0: none)
  bool lookUp;      // a look-up first (a long set builds its index)
  int run;          // nodes appended at once
};

class LinksRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(LinksRun, EndsAsAppendingOneByOne) {
  const RunCase c = GetParam();
  auto nodes = Fakes(c.before + c.run);
  TCalcLinks atOnce;
  TCalcLinks oneByOne;
  for (TCalcLinks* links : {&atOnce, &oneByOne}) {
    for (int i = 0; i < c.before; ++i) links->Add(nodes[i]);
    for (int i = 0; c.removeEvery && i < c.before; i += c.removeEvery) links->Remove(nodes[i]);
    if (c.lookUp) {
      EXPECT_FALSE(links->Contains(nodes[c.before]));
    }
  }
  atOnce.AddAbsent(nodes.data() + c.before, static_cast<std::uint32_t>(c.run));
  for (int i = c.before; i < c.before + c.run; ++i) oneByOne.AddAbsent(nodes[i]);
  EXPECT_EQ(atOnce.Items(), oneByOne.Items());
  EXPECT_EQ(atOnce.Count(), oneByOne.Count());
  for (int i = 0; i < c.before + c.run; ++i) EXPECT_EQ(atOnce.Contains(nodes[i]), oneByOne.Contains(nodes[i])) << i;
  TFormNode* const last = nodes[c.before + c.run - 1];
  EXPECT_FALSE(atOnce.Add(last));
  EXPECT_EQ(atOnce.TakeFirst(), oneByOne.TakeFirst());
  if (atOnce.Count() > 0) {  // the last one was not the first
    EXPECT_TRUE(atOnce.Remove(last));
    EXPECT_FALSE(atOnce.Contains(last));
  }
}

INSTANTIATE_TEST_SUITE_P(Starts, LinksRun,
                         ::testing::Values(RunCase{0, 0, false, 1}, RunCase{0, 0, false, 2}, RunCase{0, 0, false, 3},
                                           RunCase{0, 0, false, 40}, RunCase{2, 2, false, 2}, RunCase{1, 0, false, 9},
                                           RunCase{8, 0, false, 1}, RunCase{30, 3, false, 20},
                                           RunCase{40, 0, true, 25}, RunCase{300, 2, true, 700}));

}  // namespace

}  // namespace TCalcLinks_test
