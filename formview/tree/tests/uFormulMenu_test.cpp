/*
 * Checks the pop-up form menu: how items size it, how an item turns into a separator, how
 * sub-menus open and close, and when a click closes the menu. The fixture gives each test a shown
 * window, a recording host and an empty menu. Timer and pointer behaviour is driven by direct
 * calls and sent events, so no test waits for the real delay, and the host's lock counts show that
 * the interface is released again.
 */
#include "formview/tree/tests/FormulTreeTesting.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace uFormulMenu_test {

using namespace formtree_test;

namespace {

class FormulMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(600, 500);
    window.show();
    menu = new TFormulMenu(&window, &host);
  }
  QWidget window;
  TTestHost host;
  TFormulMenu* menu = nullptr;
};

TEST_F(FormulMenuTest, ItemsWidenTheMenuAndTallerCaptionsMakeTallerItems) {
  EXPECT_EQ(menu->width(), TFormulMenu::kInitialWidth);
  TFormulMenuItem* a = menu->Add(u"PIT-37"_qs);
  const int narrow = menu->width();
  EXPECT_GT(narrow, TFormulMenu::kInitialWidth);
  EXPECT_EQ(a->height(), TFormulMenu::kItemHeight);
  TFormulMenuItem* b = menu->Add(u"Bardzo długi podpis pozycji menu formularzy"_qs);
  EXPECT_GT(menu->width(), narrow);
  // A lower bound: the caption's wanted width, the fixed 24 pixels and one item height must fit.
  EXPECT_GE(menu->width(), 20 + b->Label()->sizeHint().width() + 4 + b->height());
  TFormulMenuItem* c = menu->Add(u"pierwsza\ndruga\ntrzecia"_qs);
  EXPECT_GT(c->height(), TFormulMenu::kItemHeight);
  // Items are stacked without gaps; the extra 2 pixels belong to the menu as a whole.
  EXPECT_EQ(menu->height(), a->height() + b->height() + c->height() + 2);
  EXPECT_LT(a->y(), b->y());
  EXPECT_LT(b->y(), c->y());
  menu->Clear();
  EXPECT_EQ(menu->Count(), 0);
}

TEST_F(FormulMenuTest, ASeparatorShowsAGreyCaptionAndCannotBeClicked) {
  TFormulMenuItem* s = menu->Add(u"Oświadczenie"_qs);
  s->SetIsSeparator(true);
  int clicks = 0;
  s->OnFormulChange = [&](TFormulMenuItem*) { ++clicks; };
  EXPECT_FALSE(s->isEnabled());
  ASSERT_NE(s->Separator(), nullptr);
  auto* caption = s->Separator()->findChild<QLabel*>(u"SeparatorCaption"_qs);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), u"Oświadczenie");
  EXPECT_TRUE(caption->alignment() & Qt::AlignHCenter);
  // The menu has not been popped up, so the label is asked for its visibility relative to the
  // item, not on screen.
  EXPECT_FALSE(s->Label()->isVisibleTo(s));
  s->ItemClick();
  EXPECT_EQ(clicks, 0);
  // A refused click must stop before it locks the interface.
  EXPECT_EQ(host.Locks, 0);
  s->SetIsSeparator(false);
  EXPECT_TRUE(s->isEnabled());
  EXPECT_EQ(s->Separator(), nullptr);
}

// The caption stays centred on its line when later items widen the menu:
// its rectangle is the line's, and the grey text it paints is balanced
// around the item's middle.
TEST_F(FormulMenuTest, ASeparatorCaptionStaysCentredOnItsLineWhenTheMenuWidens) {
  TFormulMenuItem* s = menu->Add(u"Oświadczenie"_qs);
  s->SetIsSeparator(true);
  menu->Add(u"Bardzo długi podpis pozycji menu formularzy, który poszerza całe menu"_qs);
  menu->Popup();
  const int w = s->width();
  ASSERT_GT(w, 300);
  const int h = s->height();
  // Halves round up: an item 25 high gives 13 + 5 = 18 for the line, placed at (25 - 18) / 2 = 3.
  const int line = int(std::lround(h / 2.0)) + 5;
  EXPECT_EQ(s->Separator()->geometry(), QRect(20, (h - line) / 2, w - 40, line));
  QLabel* caption = s->SeparatorCaption();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->geometry(), s->Separator()->rect());
  EXPECT_EQ(caption->alignment(), Qt::AlignCenter);

  // The grey pixels of the caption (not of the line at the bottom).
  const QImage image = s->grab().toImage();
  // Starts as an empty span, so left stays above right when no pixel matches and the assertion
  // below fails.
  int left = w, right = -1;
  for (int y = 0; y < s->Separator()->geometry().bottom() - 1; ++y)
    for (int x = 0; x < w; ++x) {
      const QColor c = image.pixelColor(x, y);
      // Grey means red and blue nearly equal; red under 200 leaves out lighter pixels.
      if (std::abs(c.red() - c.blue()) < 8 && c.red() < 200) left = std::min(left, x), right = std::max(right, x);
    }
  ASSERT_GE(right, left) << "no caption painted";
  // In an item 400 wide, text from 150 to 252 has its middle at 201 and passes.
  EXPECT_NEAR((left + right) / 2.0, w / 2.0, 4.0);
  EXPECT_LT(right - left, w / 2);
}

TEST_F(FormulMenuTest, ASubMenuOpensAfterTheDelayAndStaysWhileThePointerIsInIt) {
  TFormulMenuItem* group = menu->Add(u"PIT-11"_qs);
  TFormulMenuItem* sub = group->Add(u"PIT-11 (przychody z Polski)"_qs);
  ASSERT_NE(group->SubMenu(), nullptr);
  EXPECT_EQ(sub->OwnerFormulMenu(), group->SubMenu());
  EXPECT_EQ(group->SubMenu()->OwnerItem(), group);
  ASSERT_NE(group->ExpandTimer(), nullptr);
  EXPECT_EQ(group->ExpandTimer()->interval(), 500);
  menu->Popup();
  // Fired by hand in place of the 500 ms wait; the argument tells whether to open or close.
  group->ExpandTimerFired(true);
  EXPECT_TRUE(group->SubMenu()->IsOpen());
  // The pointer moves into the sub-menu: leaving the item keeps it open.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(sub, &enter);
  EXPECT_TRUE(group->PointerInSubMenu());
  group->ExpandTimerFired(false);
  EXPECT_TRUE(group->SubMenu()->IsOpen());
  // Leaving the sub-menu as well closes it when the timer fires.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(sub, &leave);
  EXPECT_FALSE(group->PointerInSubMenu());
  // Leaving only arms the timer; the closing is left to its firing.
  EXPECT_TRUE(group->ExpandTimer()->isActive());
  group->ExpandTimerFired(false);
  EXPECT_FALSE(group->SubMenu()->IsOpen());
  // A click toggles the sub-menu and does nothing else.
  group->ItemClick();
  EXPECT_TRUE(group->SubMenu()->IsOpen());
  EXPECT_TRUE(menu->IsOpen());
  // A click on a sub-item closes the whole chain.
  int switches = 0;
  // With switching enabled the click goes to OnFormulSkalaChange.
  sub->SetChangeFormulEnabled(true);
  EXPECT_EQ(sub->CheckedIcon(), u"LeftAndRight");
  sub->OnFormulSkalaChange = [&](TFormulMenuItem*) { ++switches; };
  sub->ItemClick();
  EXPECT_EQ(switches, 1);
  EXPECT_FALSE(group->SubMenu()->IsOpen());
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(host.Locks, host.Unlocks);
}

TEST_F(FormulMenuTest, ThePressOutsideClosesTheMenu) {
  menu->Add(u"PIT-37"_qs);
  menu->Popup();
  EXPECT_TRUE(menu->IsOpen());
  // Ten pixels in from the right and bottom edges of the 600 by 500 window, clear of the menu.
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(590, 490));
  EXPECT_FALSE(menu->IsOpen());
}

TEST_F(FormulMenuTest, TheCheckImageShowsTheStateOfTheItem) {
  TFormulMenuItem* i = menu->Add(u"PIT-36"_qs);
  EXPECT_TRUE(i->CheckedIcon().isEmpty());
  i->SetChecked(true);
  EXPECT_EQ(i->CheckedIcon(), u"Checked");
  i->SetChecked(false);
  EXPECT_TRUE(i->CheckedIcon().isEmpty());
}

}  // namespace

}  // namespace uFormulMenu_test
