/*
 * Checks the small widgets of the form view: the hint, click, focus and image behaviour of
 * TSpeedButton, the frame series of TImage, the shadow and glow effects, and icon lookup by name.
 * The effects and the icons depend on process-wide state, a settings pointer and an icon source,
 * so the tests that set them also take them back. Clicks are sent through QTest, and the delayed
 * click needs a running event loop to arrive.
 */
#include "formview/uComponents.h"
#include "formview/uFormulSettings.h"

#include <QFrame>
#include <QTest>

#include <gtest/gtest.h>

namespace uComponents_test {

namespace {

TEST(SpeedButton, ABlankHintRemovesThePopupAndANewHintBuildsOne) {
  TSpeedButton b;
  b.SetHint(u"Dodaj"_qs);
  // The timer must exist as soon as a hint text is set; the popup is looked at only after
  // ShowHint.
  ASSERT_NE(b.HintTimer(), nullptr);
  EXPECT_EQ(b.HintTimer()->interval(), 500);
  b.ShowHint();
  ASSERT_NE(b.HintPopup(), nullptr);
  EXPECT_EQ(b.HintLabel()->text(), u"Dodaj");
  // A hint made of blanks counts as none. The popup and the timer both go, and a later ShowHint
  // must not bring the popup back.
  b.SetHint(u"   "_qs);
  EXPECT_EQ(b.HintPopup(), nullptr);
  EXPECT_EQ(b.HintTimer(), nullptr);
  b.ShowHint();
  EXPECT_EQ(b.HintPopup(), nullptr);
  b.SetHint(u"Usuń"_qs);
  b.ShowHint();
  ASSERT_NE(b.HintPopup(), nullptr);
  EXPECT_EQ(b.HintLabel()->text(), u"Usuń");
}

struct PlacementCase {
  TPlacement placement;
  int radius;
};
class SpeedButtonPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(SpeedButtonPlacement, ArrangesTheCallout) {
  TSpeedButton b;
  b.SetHint(u"x"_qs);
  b.SetHintPosition(GetParam().placement);
  EXPECT_EQ(b.CornerRadius(), GetParam().radius);
}

// Placement also decides the corners: above and below the button they are rounded by 5, while to
// the right they are square.
INSTANTIATE_TEST_SUITE_P(Table, SpeedButtonPlacement,
                         ::testing::Values(PlacementCase{TPlacement::BottomCenter, 5},
                                           PlacementCase{TPlacement::RightCenter, 0},
                                           PlacementCase{TPlacement::TopCenter, 5}));

// The first click finds the hint open and closes it. The second, with ShowHintOnClick set, finds
// it closed and opens it. OnClick runs once each time, so the count goes from 1 to 2.
TEST(SpeedButton, AClickClosesTheHintOrShowsItAndClicksOnce) {
  QWidget window;
  window.resize(300, 200);
  auto* b = new TSpeedButton(&window);
  b->setGeometry(100, 50, 40, 20);
  window.show();
  int clicks = 0;
  b->OnClick = [&] { ++clicks; };
  b->SetHint(u"Podpowiedź"_qs);
  b->ShowHint();
  EXPECT_TRUE(b->HintPopup()->isVisible());
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_FALSE(b->HintPopup()->isVisible());
  EXPECT_EQ(clicks, 1);
  b->ShowHintOnClick = true;
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_TRUE(b->HintPopup()->isVisible());
  EXPECT_EQ(clicks, 2);
}

// With the timer click on, mouseClick returns before OnClick has run, and the call comes later
// from the event loop. The extra wait of 10 ms shows that the timer does not fire a second time.
TEST(SpeedButton, ATimerClickComesLaterAndOnce) {
  TSpeedButton b;
  b.show();
  int clicks = 0;
  b.OnClick = [&] { ++clicks; };
  b.SetTimerClick(true);
  ASSERT_NE(b.ClickTimer(), nullptr);
  QTest::mouseClick(&b, Qt::LeftButton);
  EXPECT_EQ(clicks, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return clicks >= 1; }));
  EXPECT_EQ(clicks, 1);
  QTest::qWait(10);
  EXPECT_EQ(clicks, 1);
  b.SetTimerClick(false);
  EXPECT_EQ(b.ClickTimer(), nullptr);
}

TEST(SpeedButton, TheFocusFrameFollowsTheFocusWhenAsked) {
  QWidget window;
  auto* b = new TSpeedButton(&window);
  b->setFocusPolicy(Qt::StrongFocus);
  window.show();
  window.activateWindow();
  b->setFocus();
  QCoreApplication::processEvents();
  EXPECT_FALSE(b->FocusBorderShown());
  b->clearFocus();
  b->ShowFocusBorder = true;
  b->setFocus();
  QCoreApplication::processEvents();
  // Compared with hasFocus and not with true, because the platform decides whether the window
  // really gets the focus.
  EXPECT_EQ(b->FocusBorderShown(), b->hasFocus());
  b->clearFocus();
  EXPECT_FALSE(b->FocusBorderShown());
}

TEST(SpeedButton, AnImageTakesThePlaceOfTheText) {
  TSpeedButton b;
  b.setText(u"tekst"_qs);
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::green);
  b.AssignBitmap(image);
  ASSERT_NE(b.Image(), nullptr);
  EXPECT_TRUE(b.text().isEmpty());
  // A null image takes the picture away again instead of leaving an empty one in place.
  b.AssignBitmap(QImage());
  EXPECT_EQ(b.Image(), nullptr);
}

// With no frames loaded, starting has no effect and the index stays 0 whatever frame is asked for.
TEST(Image, WithoutASeriesNothingRuns) {
  TImage image;
  EXPECT_FALSE(image.IsGifRunning());
  image.GifStart();
  EXPECT_FALSE(image.IsGifRunning());
  image.SetGifCurrentFrameIndex(3);
  EXPECT_EQ(image.GifCurrentFrameIndex(), 0);
}

TEST(Effects, StayOffWhileShadowsAreOff) {
  TFormulSettings settings;
  SetComponentsFormulSettings(&settings);
  {
    TShadowEffect shadow;
    TGlowEffect glow;
    EXPECT_TRUE(shadow.isEnabled());
    EXPECT_TRUE(glow.isEnabled());
  }
  settings.ShadowsEnabled = false;
  TShadowEffect shadow;
  TGlowEffect glow;
  EXPECT_FALSE(shadow.isEnabled());
  // An explicit SetEnabled(true) does not override the setting: the effects stay off.
  shadow.SetEnabled(true);
  glow.SetEnabled(true);
  EXPECT_FALSE(shadow.isEnabled());
  EXPECT_FALSE(glow.isEnabled());
  // The settings object lives on this test's stack, so the shared pointer has to be cleared before
  // the function returns.
  SetComponentsFormulSettings(nullptr);
}

TEST(FormViewIcons, AnInstalledSourceAnswersByName) {
  SetFormViewIconSource([](const QString& name) {
    // The width tells which name arrived: 16 for "Add", 8 for anything else.
    QImage i(name == u"Add" ? 16 : 8, 8, QImage::Format_ARGB32);
    i.fill(Qt::red);
    return i;
  });
  EXPECT_EQ(FormViewIcon(u"Add"_qs).width(), 16);
  // With the source removed, an unknown name must give a null image.
  SetFormViewIconSource(nullptr);
  EXPECT_TRUE(FormViewIcon(u"NoSuchIcon"_qs).isNull());
}

}  // namespace

namespace {

TEST(Image, PlaysASeriesAndStopsAfterTheLastWithoutLoop) {
  TImage image;
  image.SetGifResName(u"TWO%s_GIF"_qs);
  ASSERT_EQ(image.FrameCount(), 2);
  EXPECT_FALSE(image.IsGifRunning());
  EXPECT_FALSE(image.Bitmap().isNull());
  // Loading already shows a frame and leaves the index at 1; with two frames the next step wraps
  // it round to 0.
  EXPECT_EQ(image.GifCurrentFrameIndex(), 1);
  image.GifStart();
  EXPECT_TRUE(image.IsGifRunning());
  image.NextFrame();
  EXPECT_EQ(image.GifCurrentFrameIndex(), 0);
  EXPECT_TRUE(image.IsGifRunning());
  image.GifStop();

  // A single frame isolates the end of the series. With the loop on, NextFrame reaches the end and
  // goes on running; with it off, the same step stops the play.
  TImage one;
  one.SetGifResName(u"ONE%s_GIF"_qs);
  ASSERT_EQ(one.FrameCount(), 1);
  one.GifStart();
  one.NextFrame();
  EXPECT_TRUE(one.IsGifRunning());
  EXPECT_FALSE(one.Bitmap().isNull());
  one.GifLoop = false;
  one.NextFrame();
  EXPECT_FALSE(one.IsGifRunning());
  // An empty resource name drops the frames loaded before.
  one.SetGifResName(QString());
  EXPECT_EQ(one.FrameCount(), 0);
  EXPECT_FALSE(one.IsGifRunning());
}

}  // namespace

}  // namespace uComponents_test
