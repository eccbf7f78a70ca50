/*
 * Checks the layout rules of the questionnaire frame as plain calculations, with numbers and
 * simple structs going in and coming out and no window built. Tables cover how content frames
 * shrink to the available width and how far the left panel shrinks to make room for them; a short
 * loop covers the limits of the panel's width. The last part turns a tree of section entries into
 * a flat list of rows and compares kind, text and indent, with two row heights looked at
 * separately.
 */
#include "questionnaire/ui/uZeznawikFrameLayout.h"

#include <gtest/gtest.h>

namespace uZeznawikFrameLayout_test {

using namespace uZeznawikLayout;

constexpr TChildKind F = TChildKind::TopicFrame;
constexpr TChildKind C = TChildKind::CollectionFrame;
constexpr TChildKind O = TChildKind::Other;

struct TContentCase {
  const char* Name;
  double Width;
  // Written in the table as kind, minimum width and height: {F, 680, 300} needs 680 to stay at
  // full scale and is 300 high.
  std::vector<TContentChild> Children;
  std::vector<double> Scales;
  double S;
  int Height;
};

class ContentLayoutRule : public ::testing::TestWithParam<TContentCase> {};

TEST_P(ContentLayoutRule, ScalesNarrowFramesAndSumsTheHeights) {
  const TContentCase& c = GetParam();
  const TContentLayout r = ContentLayout(c.Width, c.Children);
  // Ends the test on a size mismatch, because the loop below indexes r.Scales by the expected
  // count.
  ASSERT_EQ(r.Scales.size(), c.Scales.size());
  for (std::size_t i = 0; i < c.Scales.size(); ++i) EXPECT_DOUBLE_EQ(r.Scales[i], c.Scales[i]) << i;
  EXPECT_DOUBLE_EQ(r.S, c.S);
  EXPECT_EQ(r.Height, c.Height);
}

// A frame narrower than its minimum gets width / minimum: 544 / 680 = 0.8. The summed heights are
// multiplied by the common factor, (300 + 100) * 0.8 = 320, although the Other child itself keeps
// scale 1. In the collection case the factors are 500 / 1000 = 0.5 and then 500 / 625 = 0.8; the
// last one counts, not the smallest, so the height is 500 * 0.8 = 400.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentLayoutRule,
    ::testing::Values(
        TContentCase{"NarrowFrameAtFourFifths", 544, {{F, 680, 300}, {O, 0, 100}}, {0.8, 1}, 0.8, 320},
        TContentCase{"WideEnoughKeepsOne", 800, {{F, 680, 300}, {F, 700, 200}}, {1, 1}, 1, 500},
        TContentCase{"ExactWidthKeepsOne", 680, {{F, 680, 300}}, {1}, 1, 300},
        // The last frame that had to shrink gives the collection frames
        // and the height their factor.
        TContentCase{"CollectionsTakeTheLastFactor", 500, {{F, 1000, 100}, {C, 0, 200}, {F, 625, 100}, {F, 400, 100}},
                     {0.5, 0.8, 0.8, 1}, 0.8, 400},
        TContentCase{"Empty", 500, {}, {}, 1, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Both limits are inclusive; the inputs one step outside them, 249 and 501, are pulled back to 250
// and 500.
TEST(LeftLayoutWidth, KeptBetween250And500) {
  for (auto [in, out] : std::vector<std::pair<int, int>>{{0, 250}, {249, 250}, {250, 250}, {377, 377}, {500, 500}, {501, 500}})
    EXPECT_EQ(ClampLeftLayoutWidth(in), out) << in;
}

struct TLeftCase {
  const char* Name;
  TLeftScaleInput In;
  double Scale;
  double HideStop;
  bool Splitter;
};

// The defaults describe the resting state: full scale, mouse elsewhere, scaling on, and -1 for no
// scale fixed by an animation. A row then names only what differs.
TLeftScaleInput Left(double left, double main, std::vector<double> frames, double current = 1, bool mouse = false,
                     double fixed = -1, bool scale = true) {
  TLeftScaleInput in;
  in.LeftWidth = left;
  in.MainWidth = main;
  in.FrameMinWidths = std::move(frames);
  // Read from the struct, because frames was moved from on the line above and no longer tells
  // whether there were any.
  in.ContentEmpty = in.FrameMinWidths.empty();
  in.CurrentScale = current;
  in.MouseOverLeft = mouse;
  in.FixedScale = fixed;
  in.Scale = scale;
  return in;
}

class LeftLayoutScaleRule : public ::testing::TestWithParam<TLeftCase> {};

TEST_P(LeftLayoutScaleRule, ShrinksForWideFramesWithinItsLimits) {
  const TLeftCase& c = GetParam();
  const TLeftScaleResult r = LeftLayoutScale(c.In);
  EXPECT_NEAR(r.Scale, c.Scale, 1e-9);
  EXPECT_NEAR(r.HideStopValue, c.HideStop, 1e-9);
  EXPECT_EQ(r.SplitterEnabled, c.Splitter);
}

// The widest frame decides: 250 + 747 + 3 = 1000 just fits, so the panel returns to full scale
// from 0.5. With 853 of room the factor is 150 / 250 = 0.6. Under the mouse the panel may grow
// towards that factor, from 0.3 to 0.6, but does not shrink from 1. Where no room is left the
// factor stops at 0.2. In these rows the splitter is enabled exactly when the resulting scale is
// 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeftLayoutScaleRule,
    ::testing::Values(
        TLeftCase{"RoomForEveryFrame", Left(250, 1000, {600, 747}, 0.5), 1, 1, true},
        // need 250 + 700 + 3 = 953 in 853: the panel may be 150 wide.
        TLeftCase{"ShrinksToTheRoomLeft", Left(250, 853, {700}), 0.6, 0.6, false},
        TLeftCase{"NeverBelowAFifth", Left(250, 500, {900}), 0.2, 0.2, false},
        TLeftCase{"NotUnderTheMouse", Left(250, 853, {700}, 1, true), 1, 0.6, true},
        TLeftCase{"GrowsUnderTheMouseToTheFactor", Left(250, 853, {700}, 0.3, true), 0.6, 0.6, false},
        TLeftCase{"OnlyTheStopValueWithoutScaling", Left(250, 853, {700}, 1, false, -1, false), 1, 0.6, true},
        TLeftCase{"AnimationFixesTheScale", Left(250, 853, {700}, 1, false, 0.45), 0.45, 1, false},
        TLeftCase{"EmptyContentBackToFull", Left(250, 853, {}, 0.4), 1, 1, true},
        TLeftCase{"EmptyContentDuringAnimation", Left(250, 853, {}, 0.4, false, 0.7), 0.7, 0.7, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- section overview ------------------------------------------------------------------------

TOverviewEntry E(const char* text, std::vector<TOverviewEntry> children = {}, bool formul = false) {
  TOverviewEntry e;
  e.Text = QString::fromUtf8(text);
  e.FormulItem = formul;
  e.Children = std::move(children);
  return e;
}

using K = TOverviewRowKind;

// Leaves the row height out of the tuples, so a change of height does not show in the comparisons
// that use it.
std::vector<std::tuple<K, QString, int>> Rows(const TOverviewEntry* e) {
  std::vector<std::tuple<K, QString, int>> out;
  for (const TOverviewRow& r : OverviewRows(e)) out.emplace_back(r.Kind, r.Text, r.Indent);
  return out;
}

// Both children are left out: the header and the single button carry the section's own text.
TEST(SectionOverview, ContributionsSectionIsItsHeaderAndOneButton) {
  const TOverviewEntry s = E("Składki ZUS / KRUS", {E("Podatnik"), E("Małżonek")});
  EXPECT_EQ(Rows(&s), (std::vector<std::tuple<K, QString, int>>{{K::Header, s.Text, 0}, {K::Button, s.Text, 0}}));
}

// A line break inside a text becomes one space. An entry with children that is not a form turns
// into a subheader, and of its children only the form gets a row, so "zwykły" is missing. Children
// of a form are indented by 40 even when, like "PIT-R", they are not forms themselves.
TEST(SectionOverview, EntriesFormsAndTheirChildrenWithIndents) {
  const TOverviewEntry s =
      E("Przychody", {E("Umowa o pracę\r\nw kraju"),
                      E("Informacje od płatników", {E("PIT-11 nr 1", {E("PIT-R")}, true), E("zwykły")}),
                      E("PIT-8C", {E("PIT-8C nr 1", {}, true)}, true)});
  EXPECT_EQ(Rows(&s), (std::vector<std::tuple<K, QString, int>>{
                          {K::Header, QStringLiteral("Przychody"), 0},
                          {K::Button, QStringLiteral("Umowa o pracę w kraju"), 0},
                          {K::SubHeader, QStringLiteral("Informacje od płatników"), 0},
                          {K::Button, QStringLiteral("PIT-11 nr 1"), 0},
                          {K::Button, QStringLiteral("PIT-R"), 40},
                          {K::Button, QStringLiteral("PIT-8C"), 0},
                          {K::Button, QStringLiteral("PIT-8C nr 1"), 40},
                      }));
  const auto rows = OverviewRows(&s);
  EXPECT_EQ(rows[0].Height, 44);
  EXPECT_EQ(rows[2].Height, 24);
  EXPECT_TRUE(OverviewRows(nullptr).empty());
}

}  // namespace uZeznawikFrameLayout_test
