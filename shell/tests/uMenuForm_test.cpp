// The questionnaire's section pop-ups: captions for one person and for
// spouses, pressed topics and their "+", the deferred choice, the window
// reused with the current state, and its placement near the screen's bottom.

#include "shell/uMenuForm.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace uMenuForm_test {

using namespace zeznawik_menu;

class MenuFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TMenuForm::ScreenOverride = [](QWidget*) { return QRect(0, 0, 1280, 1024); };
    anchor.setGeometry(100, 100, 120, 30);
    anchor.show();
  }
  void TearDown() override {
    // ShowMenu keeps its windows for reuse, so without this the next test could be handed a window
    // made in this one.
    TMenuForm::FreeMenuForms();
    TMenuForm::ScreenOverride = {};
  }
  QWidget anchor;
};

TEST_F(MenuFormTest, OnePersonAndSpousesHeaders) {
  TMenuForm* one = TMenuForm::ShowMenu(&anchor, {TFrameDataRecord::Of<TPrzychodyZagranicaMenuFrame_Pod>()}, {});
  ASSERT_EQ(one->MenuFrameList().size(), 1);
  TCustomMenuFrame* f = one->MenuFrameList()[0];
  EXPECT_EQ(f->Caption()->text(), QStringLiteral("Przychody zagranicze podatnika"));
  // isVisibleTo asks whether the label would show if the frame did, so the answer does not depend
  // on the window being on screen.
  EXPECT_FALSE(f->MultiCaption()->isVisibleTo(f));
  one->hide();

  TMenuForm* two = TMenuForm::ShowMenu(&anchor,
                                       {TFrameDataRecord::Of<TPrzychodyZagranicaMenuFrame_Pod>(),
                                        TFrameDataRecord::Of<TPrzychodyZagranicaMenuFrame_Mal>()},
                                       {});
  // Another set of frames gets a window of its own; the same frame with other topics gets the old
  // window back, as the next test checks.
  ASSERT_NE(two, one);
  ASSERT_EQ(two->MenuFrameList().size(), 2);
  TCustomMenuFrame* left = two->MenuFrameList()[0];
  TCustomMenuFrame* right = two->MenuFrameList()[1];
  EXPECT_TRUE(left->Caption()->isVisibleTo(left));
  // With two frames the title loses its person ending, which moves to the MultiCaption of each
  // frame. Only the left frame shows the title.
  EXPECT_EQ(left->Caption()->text(), QStringLiteral("Przychody zagranicze"));
  EXPECT_EQ(left->MultiCaption()->text(), QStringLiteral("Podatnika"));
  EXPECT_FALSE(right->Caption()->isVisibleTo(right));
  EXPECT_EQ(right->MultiCaption()->text(), QStringLiteral("Ma\u0142\u017conka"));
  EXPECT_EQ(right->x(), left->width());  // side by side
  EXPECT_EQ(two->width(), left->width() + right->width());
}

TEST_F(MenuFormTest, PressedTopicsCarryTheirPlusAndTheWindowShowsTheCurrentState) {
  TMenuForm* w = TMenuForm::ShowMenu(&anchor, {TFrameDataRecord::Of<TPrzychodyMenuFrame_Pod>({przych_DG})}, {});
  TCustomMenuFrame* f = w->MenuFrameList()[0];
  ASSERT_EQ(f->MenuItems().size(), 20u);
  EXPECT_EQ(f->TopicButton(przych_DG)->text(), QStringLiteral("Dzia\u0142alno\u015b\u0107 gospodarcza"));
  EXPECT_TRUE(f->TopicButton(przych_DG)->isChecked());
  // The "+" has three states: shown for a repeatable topic that is present, hidden for a
  // repeatable one that is absent, and a null pointer for a topic allowed once, so callers must
  // test for null.
  EXPECT_FALSE(f->AddButton(przych_DG)->isHidden());
  EXPECT_EQ(f->AddButton(przych_DG)->HintText(), QStringLiteral("Dodaj"));
  EXPECT_FALSE(f->TopicButton(ryczalt_DG)->isChecked());
  EXPECT_TRUE(f->AddButton(ryczalt_DG)->isHidden());  // repeatable but absent: no "+"
  EXPECT_EQ(f->AddButton(przych_SP), nullptr);         // once only
  EXPECT_TRUE(f->TopicButton(przych_DochodyDzieci)->isHidden());
  // The topics lie in the table's order from top to bottom.
  int y = -1;
  for (const TMenuItemInternal& m : f->MenuItems()) {
    if (m.btn->isHidden()) continue;
    // Positions are taken relative to the frame, since a button's own y counts from its direct
    // parent. The comparison is strict, so two topics in one row would fail; starting at -1 lets
    // the first lie at 0.
    const int top = m.btn->mapTo(f, QPoint(0, 0)).y();
    EXPECT_GT(top, y) << m.c.toStdString();
    y = top;
  }
  w->hide();
  TMenuForm* again = TMenuForm::ShowMenu(&anchor, {TFrameDataRecord::Of<TPrzychodyMenuFrame_Pod>({ryczalt_DG})}, {});
  EXPECT_EQ(again, w);
  // The old frame pointer is used on purpose: the frame is reused along with its window, and its
  // buttons must drop the earlier state.
  EXPECT_FALSE(f->TopicButton(przych_DG)->isChecked());
  EXPECT_TRUE(f->TopicButton(ryczalt_DG)->isChecked());
}

TEST_F(MenuFormTest, AChoiceClosesTheWindowAndComesBackOneTurnLater) {
  QList<std::pair<TMenuID, TMenuItemAction>> chosen;
  TKogoDane kogo = kdUndef;
  const TMenuItemClickEvent event = [&](TCustomMenuFrame*, TKogoDane k, TMenuItemInternal item, TMenuItemAction a) {
    kogo = k;
    // Holds for both choices below: odlicz_ikze was not pressed beforehand, so the click itself
    // has checked it by the time the event arrives.
    EXPECT_TRUE(item.checked);
    chosen.append({item.id, a});
  };
  TMenuForm* w = TMenuForm::ShowMenu(&anchor, {TFrameDataRecord::Of<TOdliczeniaMenuFrame_Mal>({odlicz_darowizny})}, event);
  TCustomMenuFrame* f = w->MenuFrameList()[0];
  f->TopicButton(odlicz_ikze)->click();
  EXPECT_TRUE(chosen.isEmpty());  // deferred
  // The event comes from the event loop, which qWaitFor runs while it waits.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !chosen.isEmpty(); }, 1000));
  EXPECT_EQ(chosen.last(), std::make_pair(odlicz_ikze, mi_OpenOrNew));
  EXPECT_EQ(kogo, kdMal);
  EXPECT_FALSE(w->isVisible());

  TMenuForm::ShowMenu(&anchor, {TFrameDataRecord::Of<TOdliczeniaMenuFrame_Mal>({odlicz_darowizny})}, event);
  // This "+" is offered because odlicz_darowizny was passed as present. It reports mi_AddNew,
  // where the click on a topic reported mi_OpenOrNew.
  f->AddButton(odlicz_darowizny)->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.size() == 2; }, 1000));
  EXPECT_EQ(chosen.last(), std::make_pair(odlicz_darowizny, mi_AddNew));
}

TEST_F(MenuFormTest, NearTheScreenBottomTheIncomeSectionGoesWideAndOthersMoveUp) {
  TMenuForm::ScreenOverride = [](QWidget*) { return QRect(0, 0, 1280, 600); };
  // The anchor ends at 400 + 30 = 430, which leaves 170 pixels on a screen 600 high. The window
  // must end by 600 - 40 = 560.
  anchor.setGeometry(100, 400, 120, 30);
  TMenuForm* w = TMenuForm::ShowMenu(&anchor, {TFrameDataRecord::Of<TPrzychodyMenuFrame_Pod>()}, {});
  TCustomMenuFrame* f = w->MenuFrameList()[0];
  EXPECT_TRUE(f->WideMode());
  EXPECT_EQ(w->OrgHeight(), f->height());
  EXPECT_LE(w->y() + w->OrgHeight(), 600 - 40);
  // The window grows to its full height while opening, so the placement checks use OrgHeight and
  // the real height is waited for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->height() == w->OrgHeight(); }, 2000));  // the opening

  TMenuForm* z = TMenuForm::ShowMenu(&anchor, {TFrameDataRecord::Of<TZaliczkiMenuFrame_Pod>()}, {});
  EXPECT_FALSE(z->MenuFrameList()[0]->WideMode());
  EXPECT_LE(z->y() + z->OrgHeight(), 600 - 40);
}

}  // namespace uMenuForm_test
