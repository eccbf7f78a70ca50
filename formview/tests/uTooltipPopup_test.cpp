/*
 * Tests the strip of small buttons shown beside a form box. Each case creates a popup for one of
 * two box controls, assigns click handlers and calls Show, which makes a button for each handler
 * that is set; handlers added later need another Show. Clicks are delivered through the event loop
 * after the click itself, so the tests wait for them. Positions of strip and box are compared in
 * the coordinates of the page.
 */
#include "formview/uTooltipPopup.h"

#include "formview/tests/FormViewTesting.h"
#include "formview/uAnimatedFloat.h"
#include "formview/uCalloutRectangle.h"
#include "formview/uComponents.h"
#include "formview/uFormulComponents.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uWidokStronFormularzy.h"

#include <QTest>

#include <gtest/gtest.h>

namespace uTooltipPopup_test {

using namespace formview_test;

// A PIT-37 page at scale 1 with one box well inside the page and one at its
// very left edge.
class TooltipPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r = Pit37Settlement();
    pit37 = r->PIT37Collection()->GetFormul(0);
    services->Settlement = r.get();
    services->FormulSettings.FormulThreadRender = false;
    IDataTransferForm* form = pit37->DataTransferForm().get();
    TIntf<IDataTransferItem> amount = FirstEditableAmount(pit37);
    TIntf<IDataTransferItem> text = FirstItemOfType(form, dtt_Text);
    ASSERT_TRUE(amount && text);
    services->Templates[pit37->FormulName().Symbol] = DrawFixturePdf(1);
    // The order matters: Control(0) is the amount with room on its left, Control(1) the text box
    // at x 0.
    services->Layouts[pit37->FormulName().Symbol] =
        Layout({TBox{0, amount->GetSymbol(), 300, 100, 400, 40}, TBox{0, text->GetSymbol(), 0, 200, 400, 40}});
    view = std::make_unique<TWidokStronFormularzy>(nullptr);
    // Wide enough for a page of 1500 pixels, so layout units equal pixels.
    view->resize(1516, 900);
    view->AddFormul(pit37);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->RefreshAllComponents(false);
  }
  // The view is destroyed before the settlement whose items its controls use.
  void TearDown() override { view.reset(); }

  TStronaFormularza* Page() { return view->Formularze()[0]->StronyFormularza()[0]; }
  TFormulControl* Control(int i) { return Page()->ControlList()[i]; }
  // The width comes from the control interface, the height from the widget. QRect::right() is the
  // last pixel inside, so the tests add 1 to get the edge.
  QRect BoxRect(int i) {
    QWidget* w = Control(i)->ControlInterface()->GetControl();
    return QRect(w->pos(), QSize(int(Control(i)->ControlInterface()->GetWidth()), w->height()));
  }

  TServicesScope services;
  std::unique_ptr<TRozliczenie> r;
  TPITFormul* pit37 = nullptr;
  std::unique_ptr<TWidokStronFormularzy> view;
};

TEST_F(TooltipPopupTest, ShowsOneButtonPerHandlerInStripOrderLeftOfTheBox) {
  TTooltipPopup popup(Control(0));
  int calls = 0;
  popup.OnClickCalendarButtonVisible = [&](QObject*) { ++calls; };
  popup.OnClickNoteButtonVisible = [&](QObject*) { ++calls; };
  popup.Show();
  ASSERT_TRUE(popup.CalloutPanel());
  ASSERT_EQ(popup.Buttons().size(), 2u);
  // A button without a handler isn't created; its accessor returns null.
  EXPECT_FALSE(popup.InfoButton());
  EXPECT_FALSE(popup.ListButton());
  ASSERT_TRUE(popup.NoteButton() && popup.CalendarButton());
  EXPECT_EQ(popup.Buttons()[0], popup.NoteButton());
  EXPECT_EQ(popup.NoteButton()->width(), 22);
  EXPECT_EQ(popup.CalendarButton()->x() - popup.NoteButton()->x(), 22);
  TCalloutRectangle* strip = popup.CalloutPanel();
  // Two buttons of 22 pixels plus 8 give 52.
  EXPECT_EQ(strip->width(), 52);
  EXPECT_EQ(strip->height(), 23);
  // Left of the box, pointing right at it, centred on its height.
  const QRect box = BoxRect(0);
  EXPECT_EQ(strip->geometry().right() + 1, box.left());
  EXPECT_EQ(strip->CalloutPosition(), TCalloutPosition::Right);
  EXPECT_NEAR(strip->geometry().center().y(), box.center().y(), 1);

  // All seven, in their fixed order.
  for (auto* h : {&popup.OnClickInfoButtonVisible, &popup.OnClickSumatorButtonVisible, &popup.OnClickLockButtonVisible,
                  &popup.OnClickSpecialFunctionButtonVisible, &popup.OnClickListButtonVisible})
    *h = [](QObject*) {};
  // The strip is built again from the handlers now set, so the buttons have to be fetched anew.
  popup.Show();
  const std::vector<TRectangle*> all = popup.Buttons();
  ASSERT_EQ(all.size(), 7u);
  const std::vector<TRectangle*> order{popup.InfoButton(),    popup.NoteButton(),
                                       popup.SumatorButton(), popup.LockButton(),
                                       popup.SpecialFunctionButton(), popup.CalendarButton(),
                                       popup.ListButton()};
  EXPECT_EQ(all, order);
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_EQ(all[i]->x() - all[i - 1]->x(), 22);
  EXPECT_EQ(popup.CalloutPanel()->width(), 7 * 22 + 8);
}

TEST_F(TooltipPopupTest, WithoutHandlersNothingShowsAndTheMouseIsNotOver) {
  TTooltipPopup popup(Control(0));
  popup.Show();
  // With nothing to offer no strip is created at all, so IsMouseOver has to cope without one.
  EXPECT_FALSE(popup.CalloutPanel());
  EXPECT_FALSE(popup.IsMouseOver());
  EXPECT_TRUE(popup.Buttons().empty());
}

TEST_F(TooltipPopupTest, ABoxAtThePageEdgeGetsTheStripOnItsRight) {
  TTooltipPopup popup(Control(1));
  popup.OnClickInfoButtonVisible = [](QObject*) {};
  popup.Show();
  ASSERT_TRUE(popup.CalloutPanel());
  const QRect box = BoxRect(1);
  // At x 0 there is no room on the left, so the strip starts right behind the box and its pointer
  // changes sides.
  EXPECT_EQ(popup.CalloutPanel()->x(), box.right() + 1);
  EXPECT_EQ(popup.CalloutPanel()->CalloutPosition(), TCalloutPosition::Left);
  EXPECT_EQ(popup.CalloutPanel()->contentsMargins().left(), TTooltipPopup::kPointerLength);
  // The left margin is kept for the pointer, so the first button begins after it.
  EXPECT_EQ(popup.InfoButton()->x(), TTooltipPopup::kPointerLength);
}

TEST_F(TooltipPopupTest, AClickReachesItsHandlerOnceAfterTheClickEventReturned) {
  TTooltipPopup popup(Control(0));
  std::vector<QObject*> senders;
  int others = 0;
  popup.OnClickNoteButtonVisible = [&](QObject* s) { senders.push_back(s); };
  popup.OnClickLockButtonVisible = [&](QObject*) { ++others; };
  popup.Show();
  ASSERT_TRUE(popup.NoteButton() && popup.NoteButton()->Button());
  QTest::mouseClick(popup.NoteButton()->Button(), Qt::LeftButton);
  EXPECT_TRUE(senders.empty()) << "delivered inside the click event";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !senders.empty(); }, 1000));
  // The extra wait gives a second delivery time to arrive, which the size check would then catch.
  QTest::qWait(20);
  ASSERT_EQ(senders.size(), 1u);
  // The sender is the button's rectangle, not the inner control that received the click.
  EXPECT_EQ(senders[0], popup.NoteButton());
  EXPECT_EQ(others, 0);
}

TEST_F(TooltipPopupTest, AHandlerThatHidesOrThrowsEndsTheDeliveryQuietly) {
  TTooltipPopup popup(Control(0));
  int calls = 0;
  // The handler removes the strip it was called from and then throws. The delivery must survive
  // both: it may not touch the strip afterwards, and the exception may not escape into Qt's event
  // loop.
  popup.OnClickInfoButtonVisible = [&](QObject*) {
    ++calls;
    popup.Hide();
    throw std::runtime_error("handler fault");
  };
  popup.Show();
  popup.ClickButton(popup.InfoButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 1000));
  QTest::qWait(10);
  EXPECT_FALSE(popup.CalloutPanel());
  EXPECT_EQ(calls, 1);
}

TEST_F(TooltipPopupTest, AnAnimatedStripFadesInToSevenTenths) {
  TTooltipPopup popup(Control(0));
  popup.OnClickInfoButtonVisible = [](QObject*) {};
  popup.SetAnimation(true);
  popup.Show();
  ASSERT_TRUE(popup.CalloutPanel());
  // Checked straight after Show, while the fade has barely begun.
  EXPECT_LT(popup.CalloutPanel()->Opacity(), 0.7f);
  ASSERT_TRUE(popup.FadeAnimation());
  EXPECT_EQ(popup.FadeAnimation()->Time, 500u);
  // The limit of three seconds is generous against the 500 set for the fade, so a slow machine
  // doesn't fail the test.
  ASSERT_TRUE(QTest::qWaitFor([&] { return popup.CalloutPanel()->Opacity() >= 0.7f - 1e-4f; }, 3000));
  // Waits on after the target is reached, to show that the opacity stays at 0.7 and doesn't run on
  // towards 1.
  QTest::qWait(50);
  EXPECT_NEAR(popup.CalloutPanel()->Opacity(), 0.7f, 1e-4f);
}

}  // namespace uTooltipPopup_test
