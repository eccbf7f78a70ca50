/*
 * Shows message callouts beside boxes of a rendered page and checks their placement, colours,
 * resizing and fading. SetUp fills the shared services with a settlement, a template and a layout,
 * and opens a view whose controls the callouts are attached to. Callout() then fills a callout's
 * message panel, sizes it to its labels and places it. Resizing is driven through the grip's
 * replaceable mouse hooks, so no real pointer has to move.
 */
#include "formview/uMessagesCallout.h"

#include "formview/tests/FormViewTesting.h"
#include "formview/uAnimatedFloat.h"
#include "formview/uComponents.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uMessagesPanel.h"
#include "formview/uWidokStronFormularzy.h"

#include <QTest>

#include <gtest/gtest.h>

namespace uMessagesCallout_test {

using namespace formview_test;

// A PIT-37 page at scale 1 with a box in the middle and one at the page's
// right edge.
class MessagesCalloutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r = Pit37Settlement();
    pit37 = r->PIT37Collection()->GetFormul(0);
    services->Settlement = r.get();
    // Rendering on a thread is switched off, so the tests need not wait for a worker.
    services->FormulSettings.FormulThreadRender = false;
    IDataTransferForm* form = pit37->DataTransferForm().get();
    TIntf<IDataTransferItem> amount = FirstEditableAmount(pit37);
    TIntf<IDataTransferItem> text = FirstItemOfType(form, dtt_Text);
    ASSERT_TRUE(amount && text);
    services->Templates[pit37->FormulName().Symbol] = DrawFixturePdf(1);
    // The order of the boxes matters: index 0 is the amount box in the middle, index 1 the text
    // box at the edge, and the tests pick them by these numbers.
    services->Layouts[pit37->FormulName().Symbol] =
        Layout({TBox{0, amount->GetSymbol(), 600, 300, 300, 40}, TBox{0, text->GetSymbol(), 1300, 200, 190, 40}});
    view = std::make_unique<TWidokStronFormularzy>(nullptr);
    view->resize(1516, 900);
    // The services must be filled by now, since the document's template and layout are found there
    // by its symbol.
    view->AddFormul(pit37);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->RefreshAllComponents(false);
  }
  // The view goes first, while the settlement and services its controls work with still exist.
  void TearDown() override { view.reset(); }

  TStronaFormularza* Page() { return view->Formularze()[0]->StronyFormularza()[0]; }
  TFormulControl* Control(int i) { return Page()->ControlList()[i]; }
  // Compared directly with the callout's geometry, so box and callout must be in the same parent
  // coordinates. The width comes from the control interface, cut to whole pixels.
  QRect BoxRect(int i) {
    QWidget* w = Control(i)->ControlInterface()->GetControl();
    return QRect(w->pos(), QSize(int(Control(i)->ControlInterface()->GetWidth()), w->height()));
  }
  // A callout of the box with `count` messages, the first of `type`.
  std::unique_ptr<TMessagesCalloutPanel> Callout(int box, int count, TMessageTypeEnum type,
                                                 TCalloutPosition side = TCalloutPosition::Top) {
    auto c = std::make_unique<TMessagesCalloutPanel>(Control(box));
    for (int i = 0; i < count; ++i) {
      auto m = std::make_unique<TFormulMessage>();
      m->MessageType = i == 0 ? type : TMessageTypeEnum::mteInfo;
      m->Text = QStringLiteral("Komunikat numer %1 o tej pozycji.").arg(i);
      c->MessagesPanel()->AddMessage(std::move(m));
    }
    // The steps build on each other: the labels must exist before the height can be fitted to
    // them, and side and height must be known before the callout is placed.
    c->MessagesPanel()->UpdatePanel();
    c->SetMaxHight();
    c->SetCalloutPosition(side);
    c->UpdatePosition();
    c->show();
    return c;
  }

  TServicesScope services;
  std::unique_ptr<TRozliczenie> r;
  TPITFormul* pit37 = nullptr;
  std::unique_ptr<TWidokStronFormularzy> view;
};

TEST_F(MessagesCalloutTest, HangsCentredUnderTheBoxAndTakesTheColourOfItsWorstMessage) {
  auto c = Callout(0, 2, TMessageTypeEnum::mteHigh);
  const QRect box = BoxRect(0);
  EXPECT_EQ(c->width(), 350);
  // QRect::bottom() is the last row inside the box, so one more is the first row below it.
  EXPECT_EQ(c->y(), box.bottom() + 1);
  EXPECT_NEAR(c->geometry().center().x(), box.center().x(), 1);
  // The tolerance allows for rounding when the centres fall on half pixels.
  EXPECT_NEAR(c->x() + c->PointerTip().x(), box.center().x(), 1.5);
  // Every message shows without scrolling.
  const QMargins m = c->contentsMargins();
  // The height is exactly the labels plus the margins, which also hold the room for the pointer.
  EXPECT_EQ(c->height(), m.top() + m.bottom() + c->MessagesPanel()->LabelsHeight());
  TMessageTypeRec high;
  ASSERT_TRUE(GetMessageTypeRec(TMessageTypeEnum::mteHigh, high));
  EXPECT_EQ(c->Fill().color().rgba(), high.BackGroundColor);
  EXPECT_EQ(c->Stroke(), 0xFF808080u) << "fully opaque";
  // The grip in the bottom right corner, the close button at the top right.
  EXPECT_EQ(c->SizeGrip()->geometry().bottomRight(), QPoint(c->width() - 1, c->height() - 1));
  EXPECT_EQ(c->CloseImage()->geometry(), QRect(c->width() - 16, 0, 16, 16));

  // Standing above the box, pointing down.
  auto above = Callout(0, 1, TMessageTypeEnum::mteLow, TCalloutPosition::Bottom);
  // The position names the side that carries the pointer: with Bottom the callout stands above the
  // box, with Top it hangs below.
  EXPECT_EQ(above->geometry().bottom() + 1, box.top());
  EXPECT_EQ(above->contentsMargins().bottom(), int(above->CalloutLength()) + 1);
}

TEST_F(MessagesCalloutTest, ACalloutAtTheRightEdgeMovesLeftAndStillPointsAtTheBox) {
  auto c = Callout(1, 1, TMessageTypeEnum::mteMid);
  const QRect box = BoxRect(1);
  const int contentRight = view->widget()->width();
  // The callout's right edge is mapped to the content widget, because its own x is relative to its
  // parent.
  EXPECT_EQ(c->mapTo(view->widget(), QPoint(c->width(), 0)).x(), contentRight);
  // 175 is half the width of 350, so a centred callout would start exactly there; a smaller x
  // shows that it was pushed left.
  EXPECT_LT(c->x(), box.center().x() - 175);
  EXPECT_NEAR(c->x() + c->PointerTip().x(), box.center().x(), 1.5);
}

TEST_F(MessagesCalloutTest, TheGripResizesWhileTheButtonIsHeldAndStopsWhereItIsReleased) {
  auto c = Callout(0, 1, TMessageTypeEnum::mteLow);
  TFormulSizeGrip* grip = c->SizeGrip();
  QPoint mouse(500, 500);
  bool held = true;
  // The timer asks these hooks for the pointer and the button, so changing the two locals plays
  // the part of the user.
  grip->MousePos = [&] { return mouse; };
  grip->LeftButtonDown = [&] { return held; };
  const QSize start = c->size();
  QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_TRUE(grip->ResizeTimer()->isActive());
  // The size follows the distance from the press: 350 wide plus 40, and 30 more in height.
  mouse += QPoint(40, 30);
  ASSERT_TRUE(QTest::qWaitFor([&] { return c->width() == start.width() + 40; }, 1000));
  EXPECT_EQ(c->height(), start.height() + 30);
  // Released far outside the callout: the next tick ends the resizing.
  mouse += QPoint(300, 300);
  held = false;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !grip->ResizeTimer()->isActive(); }, 1000));
  // Read only after the timer has stopped, because the last tick may still change the size. The
  // later move of 50 must then have no effect.
  const QSize end = c->size();
  mouse += QPoint(50, 50);
  QTest::qWait(20);
  EXPECT_EQ(c->size(), end);
}

TEST_F(MessagesCalloutTest, AnAnimatedCalloutFadesInAndTheCloseButtonHidesIt) {
  auto c = std::make_unique<TMessagesCalloutPanel>(Control(0));
  auto m = std::make_unique<TFormulMessage>();
  m->MessageType = TMessageTypeEnum::mteNote;
  m->Text = QStringLiteral("Notatka: \r\nmoja notatka");
  c->MessagesPanel()->AddMessage(std::move(m));
  c->MessagesPanel()->UpdatePanel();
  c->SetMaxHight();
  // Switched on before show(), so that the callout starts at opacity 0 and does not flash up at
  // full strength.
  c->SetAnimation(true);
  EXPECT_EQ(c->Opacity(), 0.0f);
  c->UpdatePosition();
  c->show();
  EXPECT_FALSE(c->SizeGrip()->isVisible());
  // The fade ends at 0.7; the small allowance covers float rounding.
  ASSERT_TRUE(QTest::qWaitFor([&] { return c->Opacity() >= 0.7f - 1e-4f; }, 3000));
  EXPECT_EQ(c->Stroke(), 0xFFA9A9A9u) << "half transparent";
  QTest::mouseClick(c->CloseImage(), Qt::LeftButton);
  EXPECT_FALSE(c->isVisible());
}

}  // namespace uMessagesCallout_test
