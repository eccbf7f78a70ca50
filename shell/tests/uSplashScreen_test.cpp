// The logo strip over a fake clock: the six steps, Loop, Stop in a fade
// and the click by step; and the album window's link codes and hovers.

#include "shell/uAlbumFundacji.h"
#include "shell/uSplashScreen.h"
#include "shell/uWebLinks.h"
#include "platform/ProgramResources.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include <cstdint>
#include <memory>

namespace uSplashScreen_test {

// Drives the logo strip and the album window by hand: a test moves the clock's Now forward and
// then ticks an animation, so fades are checked at exact moments without real waiting. Both
// fixtures pass their object a function that reads this clock. Links are caught in callbacks and
// compared as lists. The order matters: the clock has to move before the tick, because an opacity
// changes only when its animation is ticked.
struct TSplashClock {
  std::uint64_t Now = 1000;
};

// Moves the clock on by `ms` and ticks the running step's fade.
void SplashAdvance(TSplashScreen& s, TSplashClock& clock, std::uint64_t ms) {
  // The clock moves first, since the tick works out the opacity from it. One call ticks once and
  // so ends at most one step. A tag without an animation leaves just the clock changed.
  clock.Now += ms;
  if (TAnimatedFloat* a = s.Animation(s.CurrentAnimation())) a->Tick();
}

// Runs the current step to its end.
void SplashFinishStep(TSplashScreen& s, TSplashClock& clock) {
  // Odd steps fade a logo in, and even steps hold it for the delay and then fade it out. Step 3
  // therefore takes 4000 ms and step 4 takes 3000 + 3000 ms.
  const int step = s.CurrentAnimation();
  SplashAdvance(s, clock, step % 2 ? TSplashScreen::kFadeInMs
                                  : TSplashScreen::kFadeOutDelayMs + TSplashScreen::kFadeOutMs);
}

class SplashScreenTest : public ::testing::Test {
 protected:
  // Declared before the strip, whose time function reads it, so it is also destroyed after the
  // strip.
  TSplashClock clock;
  std::unique_ptr<TSplashScreen> splash =
      std::make_unique<TSplashScreen>(nullptr, [this] { return clock.Now; });
  QStringList opened;
  void SetUp() override {
    // Keeps the requested addresses in click order, so a test can check both their number and the
    // last one.
    splash->OpenLink = [this](const QString& a) { opened << a; };
  }
};

TEST_F(SplashScreenTest, StartShowsThePublisherAndWalksTheSixStepsOnce) {
  for (const char* logo : {"SPLASH_QWZ_PNG", "SPLASH_MRV_PNG", "SPLASH_DREVANIA_PNG", "ALBUM_FUNDACJI_PNG", "Album11_GIF"})
    EXPECT_TRUE(ResourceExists(QLatin1String(logo))) << logo;
  EXPECT_TRUE(splash->Stopped());
  EXPECT_FALSE(splash->Loop());
  splash->Start();
  // Start skips step 1, the publisher's fade-in: that logo is fully shown at once and the sequence
  // begins with its fade-out.
  EXPECT_EQ(splash->CurrentAnimation(), 2);
  EXPECT_DOUBLE_EQ(splash->LogoOpacity(0), 1);
  EXPECT_DOUBLE_EQ(splash->LogoOpacity(1), 0);
  EXPECT_DOUBLE_EQ(splash->LogoOpacity(2), 0);
  // Step 2 waits 3 s before fading.
  SplashAdvance(*splash, clock, 2900);
  EXPECT_DOUBLE_EQ(splash->LogoOpacity(0), 1);
  // 2900 + 1600 = 4500 ms since the start; less the 3000 ms delay that is 1500 of the 3000 ms
  // fade, hence 0.5.
  SplashAdvance(*splash, clock, 1600);  // 1.5 s into the fade
  EXPECT_NEAR(splash->LogoOpacity(0), 0.5, 0.01);
  SplashAdvance(*splash, clock, 1500);
  EXPECT_DOUBLE_EQ(splash->LogoOpacity(0), 0);
  // Step 3: the maker's logo fades in over 4 s.
  EXPECT_EQ(splash->CurrentAnimation(), 3);
  EXPECT_TRUE(splash->LogoVisible(1));
  SplashAdvance(*splash, clock, 1000);
  // 1000 of 4000 ms gives 0.25, which also shows that step 3 counts from its own start and not
  // from Start.
  EXPECT_NEAR(splash->LogoOpacity(1), 0.25, 0.01);
  SplashAdvance(*splash, clock, 3000);
  EXPECT_DOUBLE_EQ(splash->LogoOpacity(1), 1);
  for (int step = 4; step <= 6; ++step) {
    ASSERT_EQ(splash->CurrentAnimation(), step);
    SplashFinishStep(*splash, clock);
  }
  // No step 7: the sequence has ended with every logo faded out.
  EXPECT_EQ(splash->CurrentAnimation(), 7);
  for (int tag = 1; tag <= 6; ++tag) EXPECT_FALSE(splash->Animation(tag)->IsRunning()) << tag;
  for (int logo = 0; logo < 3; ++logo) EXPECT_DOUBLE_EQ(splash->LogoOpacity(logo), 0) << logo;
}

TEST_F(SplashScreenTest, LoopGoesBackToThePublisherAfterTheLastStep) {
  splash->SetLoop(true);
  splash->Start();
  // Five steps, 2 to 6, end the first round; with Loop on, step 1 follows instead of the resting
  // value 7.
  for (int step = 2; step <= 6; ++step) SplashFinishStep(*splash, clock);
  EXPECT_EQ(splash->CurrentAnimation(), 1);
  EXPECT_TRUE(splash->Animation(1)->IsRunning());
  SplashAdvance(*splash, clock, 2000);
  EXPECT_NEAR(splash->LogoOpacity(0), 0.5, 0.01);
  // Adds a full 4000 ms to the 2000 already passed. The surplus does not skip ahead: step 2 is
  // current afterwards, not step 3.
  SplashFinishStep(*splash, clock);
  EXPECT_EQ(splash->CurrentAnimation(), 2);
}

TEST_F(SplashScreenTest, StopInAFadeKeepsTheLogosAndStartBeginsAgain) {
  splash->Start();
  SplashFinishStep(*splash, clock);
  SplashAdvance(*splash, clock, 2000);  // the maker's logo half shown
  splash->Stop();
  EXPECT_TRUE(splash->Stopped());
  const double kept = splash->LogoOpacity(1);
  EXPECT_NEAR(kept, 0.5, 0.01);
  // Far past the end of the 4000 ms fade, so the tick below would move on to step 4 if Stop had
  // not taken effect.
  clock.Now += 10000;
  splash->Animation(3)->Tick();  // a stopped fade's late tick ends without a next step
  EXPECT_EQ(splash->CurrentAnimation(), 3);
  for (int tag = 1; tag <= 6; ++tag) EXPECT_FALSE(splash->Animation(tag)->TimerActive()) << tag;
  splash->Start();
  // A new start does not resume step 3; it resets the logos to the publisher alone.
  EXPECT_EQ(splash->CurrentAnimation(), 2);
  EXPECT_DOUBLE_EQ(splash->LogoOpacity(0), 1);
  EXPECT_DOUBLE_EQ(splash->LogoOpacity(1), 0);
}

TEST_F(SplashScreenTest, AClickOpensThePageOfTheLogoOnShow) {
  // Gives the strip an area that contains the click point (200, 200) used below.
  splash->resize(515, 433);
  splash->show();
  const QString expected[] = {KoltarWebLinks::WWWFundacja(), KoltarWebLinks::WWWMRV(), KoltarWebLinks::WWWDrevania()};
  splash->Start();
  for (int step = 2; step <= 6; ++step) {
    QTest::mouseClick(splash->Background(), Qt::LeftButton, {}, QPoint(200, 200));
    ASSERT_EQ(opened.size(), step - 1);
    // The index maps steps to logos: 2 gives 0, 3 and 4 give 1, 5 and 6 give 2. The click comes at
    // the very start of a step, so a logo just beginning to fade in already owns the click.
    EXPECT_EQ(opened.last(), expected[(step - 1) / 2]) << step;
    SplashFinishStep(*splash, clock);
  }
  QTest::mouseClick(splash->Background(), Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_EQ(opened.size(), 5);  // after the sequence: nothing
  EXPECT_TRUE(KoltarWebLinks::WWWFundacja().endsWith(QLatin1String("/linki/www_qwz.php")));
}

// ---- the album window -------------------------------------------------------------------

class AlbumFormTest : public ::testing::Test {
 protected:
  TSplashClock clock;
  std::unique_ptr<TAlbumFundacji_Form> form =
      std::make_unique<TAlbumFundacji_Form>(nullptr, [this] { return clock.Now; });
  QList<int> codes;
  void SetUp() override {
    // The form has to pass itself as the sender; the code alone tells which link was meant.
    form->FOnLink = [this](QObject* sender, int code) {
      EXPECT_EQ(sender, form.get());
      codes << code;
    };
    form->show();
  }
};

TEST_F(AlbumFormTest, EachPartReportsItsLinkCodeAndTheDisabledAllegroNone) {
  EXPECT_EQ(form->size(), QSize(781, 479));
  const struct {
    const char* Name;
    int Code;
  } parts[] = {{"HotSpot1", 0}, {"HotSpot2", 0}, {"SklepButton", 1}, {"TextLayout", 3},
               {"HotSpot3", 3}, {"HotSpot4", 3}, {"HotSpot5", 3}};
  for (const auto& part : parts) {
    auto* w = form->findChild<QWidget*>(QLatin1String(part.Name));
    ASSERT_NE(w, nullptr) << part.Name;
    // Emptied before the click, so comparing with a one-element list also catches a part that
    // reports twice.
    codes.clear();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    EXPECT_EQ(codes, QList<int>{part.Code}) << part.Name;
  }
  auto* allegro = form->findChild<QPushButton*>(QStringLiteral("AllegroButton"));
  ASSERT_NE(allegro, nullptr);
  EXPECT_FALSE(allegro->isEnabled());
  codes.clear();
  QTest::mouseClick(allegro, Qt::LeftButton);
  // Tries the programmatic path too; a disabled QPushButton ignores click() as well as the mouse.
  allegro->click();
  EXPECT_TRUE(codes.isEmpty());
  // Without a link method a click does nothing.
  form->FOnLink = nullptr;
  form->Link(1);
}

TEST_F(AlbumFormTest, HoveringTheTextsDimsThePictureAndASpotLightsUp) {
  EXPECT_DOUBLE_EQ(form->TextLayoutOpacity(), 0.8);
  EXPECT_DOUBLE_EQ(form->PictureOpacity(), 1);
  form->TextHover(true);
  clock.Now += 100;
  form->TextAnimation()->Tick();
  // Halfway through the 200 ms: the texts go from 0.8 to 1 and stand at 0.9, while the picture
  // goes from 1 to 0.4 and stands at 0.7.
  EXPECT_NEAR(form->TextLayoutOpacity(), 0.9, 1e-6);
  EXPECT_NEAR(form->PictureOpacity(), 0.7, 1e-6);
  clock.Now += 100;
  form->TextAnimation()->Tick();
  EXPECT_DOUBLE_EQ(form->TextLayoutOpacity(), 1);
  EXPECT_NEAR(form->PictureOpacity(), 0.4, 1e-6);
  form->TextHover(false);
  clock.Now += 200;
  form->TextAnimation()->Tick();
  EXPECT_DOUBLE_EQ(form->TextLayoutOpacity(), 0.8);
  EXPECT_NEAR(form->PictureOpacity(), 1, 1e-6);

  EXPECT_DOUBLE_EQ(form->HotSpotOpacity(2), 0.2);
  form->HotSpotHover(2, true);
  clock.Now += 200;
  form->HotSpotAnimation(2)->Tick();
  EXPECT_DOUBLE_EQ(form->HotSpotOpacity(2), 0.7);
  // The neighbouring spot keeps its resting 0.2, so hover state is held per spot.
  EXPECT_DOUBLE_EQ(form->HotSpotOpacity(1), 0.2);

  // The mouse over "allegro" lights both buttons, over "sklep" only itself.
  form->ButtonHover(true, true);
  clock.Now += 200;
  form->ButtonsAnimation()->Tick();
  EXPECT_DOUBLE_EQ(form->ButtonOpacity(false), 1);
  EXPECT_DOUBLE_EQ(form->ButtonOpacity(true), 1);
  form->ButtonHover(false, true);
  clock.Now += 200;
  form->ButtonsAnimation()->Tick();
  // The leave of "allegro" arrives after the enter of "sklep". It must dim "allegro" to 0.8
  // without taking "sklep" down with it.
  form->ButtonHover(true, false);
  clock.Now += 200;
  form->ButtonsAnimation()->Tick();
  EXPECT_DOUBLE_EQ(form->ButtonOpacity(false), 1);
  EXPECT_DOUBLE_EQ(form->ButtonOpacity(true), 0.8);
}

TEST_F(AlbumFormTest, EscapeClosesTheWindow) {
  EXPECT_TRUE(form->isVisible());
  QTest::keyClick(form.get(), Qt::Key_Escape);
  EXPECT_FALSE(form->isVisible());
  // QDialog turns Escape into a reject, so the caller sees Rejected.
  EXPECT_EQ(form->result(), QDialog::Rejected);
}

}  // namespace uSplashScreen_test
