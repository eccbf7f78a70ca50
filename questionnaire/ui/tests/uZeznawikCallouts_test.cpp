/*
 * Checks where the callouts of a questionnaire control are placed and how the real panels behave.
 * Two tables feed plain rectangles to LayoutMessagesCallout and LayoutTooltipCallout and compare
 * the returned geometry, which needs no window. The other tests bind a stub edit to a field over a
 * fake node, give it the focus and read the panels that its binder creates; one covers scrolling a
 * control into view. In the panel tests the host must know the window before the edit takes the
 * focus, and the field is freed after the focus has been taken away.
 */
#include "questionnaire/ui/tests/ZeznawikControlsTesting.h"

#include "questionnaire/ui/uZeznawikCallouts.h"
#include "questionnaire/ui/uZeznawikMessagesPanel.h"

#include "formview/uComponents.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace uZeznawikCallouts_test {

using namespace zwkui_test;
using namespace zwkcontrols_test;

// Inputs up to ContentHeight, expected results after it. An OrgWidth of 0 means the control's own
// width is used. With 200 for a control at 300, the centre moves to 400 and the 350 wide callout
// starts at 225.
struct TCalloutCase {
  const char* Name;
  QRectF Control;
  bool CheckBox;
  float OrgWidth;
  float VisibleWidth;
  float ContentHeight;
  QRectF Geometry;
  TCalloutPosition Position;
  // The left edge of the pointer within the callout, or 0 when it is centred. For a control
  // centred at 70 and a callout pushed to x 0, it is 70 less half of the 23 wide pointer: 58.5.
  float ArrowOffset;
};

// Makes gtest print the case name in place of the raw bytes of the struct.
void PrintTo(const TCalloutCase& c, std::ostream* os) { *os << c.Name; }

class ZeznawikMessagesCalloutLayoutTest : public ::testing::TestWithParam<TCalloutCase> {};

TEST_P(ZeznawikMessagesCalloutLayoutTest, PlacedUnderOrOverAndKeptInside) {
  const TCalloutCase& c = GetParam();
  TMessagesCalloutLayoutIn in;
  in.Control = c.Control;
  in.CheckBox = c.CheckBox;
  in.OrgWidth = c.OrgWidth;
  in.Visible = QRectF(0, 0, c.VisibleWidth, 600);
  in.Width = 350;
  in.ContentHeight = c.ContentHeight;
  // Height is the content plus the pointer: 100 + 11 = 111. Under a control ending at 574 that
  // would reach 685, past the visible 600, so the callout moves above it to 550 - 111 = 439.
  // Content lower than the grip counts as 15, which gives 26.
  const TMessagesCalloutLayout out = LayoutMessagesCallout(in);
  EXPECT_EQ(out.Geometry, c.Geometry);
  EXPECT_EQ(out.Position, c.Position);
  // A check box is pointed at near its left side: offset 17.5 plus 11.5 is 29, which is 9 from the
  // left edge at 20, where the centre would be 28.
  EXPECT_FLOAT_EQ(out.ArrowOffset, c.ArrowOffset);
}

// Visible area 0,0 .. width x 600; callout 350 wide, pointer 11 long and 23
// wide, grip 15.
INSTANTIATE_TEST_SUITE_P(
    Table, ZeznawikMessagesCalloutLayoutTest,
    ::testing::Values(
        TCalloutCase{"UnderTheControlCentred", {300, 100, 120, 24}, false, 0, 800, 100, {185, 124, 350, 111},
                     TCalloutPosition::Top, 0},
        TCalloutCase{"NearTheBottomFlipsAbove", {300, 550, 120, 24}, false, 0, 800, 100, {185, 439, 350, 111},
                     TCalloutPosition::Bottom, 0},
        TCalloutCase{"LeftEdgeClampedArrowFollows", {10, 100, 120, 24}, false, 0, 800, 100, {0, 124, 350, 111},
                     TCalloutPosition::Top, 58.5f},
        TCalloutCase{"RightEdgeClampedArrowFollows", {700, 100, 80, 24}, false, 0, 800, 100, {450, 124, 350, 111},
                     TCalloutPosition::Top, 278.5f},
        TCalloutCase{"CheckBoxPointsAtItsBox", {20, 100, 16, 16}, true, 0, 800, 100, {0, 116, 350, 111},
                     TCalloutPosition::Top, 17.5f},
        TCalloutCase{"NoWiderThanTheVisibleArea", {50, 100, 100, 24}, false, 0, 200, 40, {0, 124, 200, 51},
                     TCalloutPosition::Top, 0},
        TCalloutCase{"AtLeastTheGripsHeight", {300, 100, 120, 24}, false, 0, 800, 0, {185, 124, 350, 26},
                     TCalloutPosition::Top, 0},
        TCalloutCase{"EditsUnscaledWidth", {300, 100, 100, 24}, false, 200, 800, 100, {225, 124, 350, 111},
                     TCalloutPosition::Top, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Width follows the number of buttons, 24 each plus 6: 30 for one, 54 for two, 102 for four. A
// ParentWidth of 0 sets no limit on the right.
struct TTooltipCase {
  const char* Name;
  QRectF Control;
  float OrgWidth;
  TZeznawikControlTooltipPosition Position;
  int Buttons;
  QRectF Geometry;
  // True when the callout stands to the right of the control or inside its trailing end.
  bool PointerLeft;
  // In the table it is 6 where the left side was asked for but the callout ended with its pointer
  // on the left, otherwise 0.
  float PaddingLeft;
  std::vector<QRectF> Others = {};
  float ParentWidth = 0;
  bool TextTrailing = false;
};

void PrintTo(const TTooltipCase& c, std::ostream* os) { *os << c.Name; }

class ZeznawikTooltipCalloutLayoutTest : public ::testing::TestWithParam<TTooltipCase> {};

TEST_P(ZeznawikTooltipCalloutLayoutTest, BesideTheControl) {
  const TTooltipCase& c = GetParam();
  const TTooltipCalloutLayout out =
      LayoutTooltipCallout({c.Control, c.OrgWidth, c.Position, c.Buttons, c.Others, c.ParentWidth, c.TextTrailing});
  EXPECT_EQ(out.Geometry, c.Geometry);
  EXPECT_EQ(out.PointerLeft, c.PointerLeft);
  EXPECT_FLOAT_EQ(out.PaddingLeft, c.PaddingLeft);
}

// On the left the callout ends at the control's edge: 100 - 54 = 46. From a control at 20 that
// would be -34, so it goes to 20 + 120 = 140. Other answers are matched against the control's own
// row, 50 to 70 in the case of other rows, since the callout at 48 to 72 would touch both
// neighbours. Inside the control it keeps 1 unit from the edge: 101, or 300 - 1 - 30 = 269.
INSTANTIATE_TEST_SUITE_P(
    Table, ZeznawikTooltipCalloutLayoutTest,
    ::testing::Values(
        TTooltipCase{"LeftOfTheControl", {100, 50, 120, 30}, 0, actpLeft, 2, {46, 47, 54, 24}, false, 0},
        TTooltipCase{"NoRoomOnTheLeftMovesRight", {20, 50, 120, 30}, 0, actpLeft, 2, {140, 47, 54, 24}, true, 6},
        TTooltipCase{"RightOfTheControl", {100, 50, 120, 24}, 0, actpRight, 1, {220, 50, 30, 24}, true, 0},
        TTooltipCase{"RightOfTheUnscaledWidth", {100, 50, 120, 24}, 150, actpRight, 4, {250, 50, 102, 24}, true, 0},
        // Another amount's edit ends 10 units to the left: the callout
        // goes to the right, where the row is free.
        TTooltipCase{"AnotherAnswerOnTheLeftMovesRight", {100, 50, 120, 30}, 0, actpLeft, 1, {220, 47, 30, 24}, true, 6,
                     {{0, 50, 90, 30}}, 800},
        TTooltipCase{"AnotherAnswerOnTheRightMovesLeft", {100, 50, 120, 24}, 0, actpRight, 1, {70, 50, 30, 24}, false, 0,
                     {{230, 50, 90, 24}}, 800},
        // Answers in the rows above and below do not count.
        TTooltipCase{"AnswersOfOtherRowsStayClear", {100, 50, 120, 20}, 0, actpLeft, 1, {70, 48, 30, 24}, false, 0,
                     {{0, 20, 90, 29}, {0, 71, 90, 20}}, 800},
        // Taken on both sides (the next edit's "zł" on the left, the
        // parent's edge on the right): inside the amount's empty leading
        // end, or the trailing end of a text.
        TTooltipCase{"BothSidesTakenAnAmountsLeadingEnd", {100, 50, 200, 30}, 0, actpLeft, 1, {101, 47, 30, 24}, false, 0,
                     {{0, 50, 95, 30}}, 310, true},
        TTooltipCase{"BothSidesTakenATextsTrailingEnd", {100, 50, 200, 30}, 0, actpLeft, 1, {269, 47, 30, 24}, true, 6,
                     {{0, 50, 95, 30}}, 310, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ZeznawikMessagesCallout, NearTheBottomItFlipsAndItsGripSitsAboveThePointer) {
  THostScope host;
  QWidget window;
  window.resize(500, 300);
  host.Host->Window = &window;
  TControllerHolder holder;
  TIntf<TFakeText> node(new TFakeText);
  auto* field = TZeznawikBaseClass::Make<TMessagesField>(holder.Z, TIntf<IZezField>(node.get()));
  field->Preset = {ZMsg(QStringLiteral("Kwota nie może być ujemna"), err_High)};
  field->UpdateControls();
  // The edit is a child of the window but lives on the stack. Declared later, it is destroyed
  // first, so the window does not delete it again.
  TStubEdit edit(&window);
  // The edit ends at 294 in a window 300 high, so there is no room below and the callout has to go
  // above.
  edit.setGeometry(100, 270, 150, 24);
  edit.Binder->SetZeznawikField(field);
  window.show();
  edit.Focus();
  TMessagesCalloutPanel* c = edit.Binder->MessagesCalloutPanel();
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->isVisible());
  EXPECT_EQ(c->LastLayout().Position, TCalloutPosition::Bottom);
  // QRect::bottom() is top + height - 1, hence the added 1: the callout ends exactly where the
  // edit starts.
  EXPECT_EQ(c->geometry().bottom() + 1, 270);
  // With the callout above the edit its pointer is at the bottom, so the grip has to sit higher by
  // the length of the pointer.
  EXPECT_EQ(c->SizeGrip()->y(), c->height() - static_cast<int>(c->CalloutLength()) - c->SizeGrip()->height());
  EXPECT_EQ(c->SizeGrip()->x(), c->width() - c->SizeGrip()->width());
  // The close image releases the callout.
  QTest::mouseClick(c->CloseImage(), Qt::LeftButton);
  // The callout is not expected to be gone when the click returns, so the test waits for its
  // release.
  EXPECT_TRUE(QTest::qWaitFor([&] { return edit.Binder->MessagesCalloutPanel() == nullptr; }, 2000));
  edit.Unfocus();
  field->Free();
}

TEST(ZeznawikMessagesCallout, SizeGripDragWidensTheCalloutWhileTheButtonIsHeld) {
  THostScope host;
  QWidget window;
  window.resize(800, 400);
  host.Host->Window = &window;
  TControllerHolder holder;
  TIntf<TFakeText> node(new TFakeText);
  auto* field = TZeznawikBaseClass::Make<TMessagesField>(holder.Z, TIntf<IZezField>(node.get()));
  field->Preset = {ZMsg(QStringLiteral("Brak daty"), err_Mid)};
  field->UpdateControls();
  TStubEdit edit(&window);
  edit.setGeometry(300, 50, 150, 24);
  edit.Binder->SetZeznawikField(field);
  edit.Focus();
  TMessagesCalloutPanel* c = edit.Binder->MessagesCalloutPanel();
  ASSERT_TRUE(c);
  TFormulSizeGrip* grip = c->SizeGrip();
  QPoint mouse(1000, 1000);
  bool held = true;
  // Mouse position and button state come from locals, so the drag does not depend on the real
  // pointer.
  grip->MousePos = [&mouse] { return mouse; };
  grip->LeftButtonDown = [&held] { return held; };
  const int width = c->width();
  QTest::mousePress(grip, Qt::LeftButton);
  EXPECT_TRUE(grip->ResizeTimer()->isActive());
  mouse += QPoint(60, 0);
  // The tick is called directly instead of waiting for the timer. It reads the position, and 60
  // units to the right widen the callout by 60 with the grip still at its right edge.
  grip->ResizeTick();
  EXPECT_EQ(c->width(), width + 60);
  EXPECT_EQ(grip->x(), c->width() - grip->width());
  held = false;
  // The end of the drag is noticed by the next tick, which finds the button up and stops the
  // timer.
  grip->ResizeTick();
  EXPECT_FALSE(grip->ResizeTimer()->isActive());
  edit.Unfocus();
  field->Free();
}

TEST(ZeznawikControls, ScrollControlIntoViewLeavesFiftyPixels) {
  QScrollArea area;
  area.resize(300, 200);
  auto* content = new QWidget;
  content->resize(280, 2000);
  auto* deep = new QWidget(content);
  auto* control = new QLineEdit(deep);
  deep->setGeometry(0, 700, 280, 200);
  control->setGeometry(10, 100, 100, 24);
  area.setWidget(content);
  area.show();
  ScrollControlIntoView(control);
  // The control is nested: 700 for its parent plus 100 within it puts it at 800 in the scrolled
  // content. Leaving 50 above gives 750, well under the end of the scroll range.
  EXPECT_EQ(area.verticalScrollBar()->value(), 750);
  // In view with room to spare: it stays.
  ScrollControlIntoView(control);
  EXPECT_EQ(area.verticalScrollBar()->value(), 750);
}

TEST(ZeznawikTooltipCallout, OnlySumatorOnAFocusedEmptySumIsTranslucent) {
  THostScope host;
  QWidget window;
  window.resize(500, 300);
  host.Host->Window = &window;
  TControllerHolder holder;
  TIntf<TFakeCurrency> node(new TFakeCurrency);
  auto* field = TZeznawikBaseClass::Make<TZeznawikField>(holder.Z, TIntf<IZezField>(node.get()));
  TStubEdit edit(&window);
  edit.setGeometry(200, 100, 150, 24);
  edit.Binder->SetZeznawikField(field);
  edit.Focus();
  TTooltipCalloutPanel* t = edit.Binder->TooltipCalloutPanel();
  ASSERT_TRUE(t);
  // An empty amount offers the sum button and no country list. With nothing else to show, the
  // callout animates and starts at the fade opacity.
  EXPECT_TRUE(t->SumatorButton());
  EXPECT_EQ(t->CountryListButton(), nullptr);
  EXPECT_TRUE(t->Animation());
  EXPECT_FLOAT_EQ(t->Opacity(), TMessagesCalloutPanel::kFadeOpacity);
  EXPECT_EQ(t->geometry().right() + 1, 200) << "left of the edit";
  // The host has to be told about the sum button as well.
  EXPECT_TRUE(host.Host->SumatorButton);
  edit.Unfocus();
  field->Free();
}

}  // namespace uZeznawikCallouts_test
