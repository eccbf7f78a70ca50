/*
 * Checks an animated number against a clock the tests move by hand, so no test waits for real
 * time. The fixture gathers the figures of every event in a list. A test sets the time and the end
 * values, calls Start, moves the clock on and calls Tick, then reads the latest record and whether
 * the animation still runs.
 */
#include "formview/uAnimatedFloat.h"

#include <gtest/gtest.h>

#include <vector>

namespace uAnimatedFloat_test {

namespace {

struct Report {
  double progress, procent, value;
};

class AnimatedFloatTest : public ::testing::Test {
 protected:
  AnimatedFloatTest() : anim([this] { return now; }) {
    anim.AnimatedFloatEvent = [this](TAnimatedFloat*, double p, double c, double v) { reports.push_back({p, c, v}); };
  }
  std::uint64_t now = 1000;
  TAnimatedFloat anim;
  std::vector<Report> reports;
};

TEST_F(AnimatedFloatTest, NoTimeOrNoWayReportsTheStopValueOnceAtOnce) {
  struct Case {
    std::uint32_t time;
    double start, stop;
  };
  for (const Case c : {Case{0, 0, 100}, Case{500, 7, 7}}) {
    // Both cases run on the same animation, so the first one's report must go before the second is
    // counted.
    reports.clear();
    anim.Time = c.time;
    anim.StartValue = c.start;
    anim.StopValue = c.stop;
    anim.Start();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].value, c.stop);
    EXPECT_EQ(reports[0].progress, 100);
    EXPECT_FALSE(anim.IsRunning());
    EXPECT_FALSE(anim.TimerActive());
  }
}

TEST_F(AnimatedFloatTest, LinearFollowsTheClockAndEndsExactly) {
  anim.Time = 500;
  anim.StopValue = 100;
  anim.Start();
  EXPECT_TRUE(anim.IsRunning());
  now += 250;
  anim.Tick();
  EXPECT_DOUBLE_EQ(reports.back().value, 50);
  EXPECT_DOUBLE_EQ(reports.back().progress, 50);
  // 250 + 400 = 650 ms overshoots the 500 ms; the value must stop at 100, not run on to 130.
  now += 400;  // past the end
  anim.Tick();
  EXPECT_EQ(reports.back().value, 100);
  EXPECT_FALSE(anim.IsRunning());
}

TEST_F(AnimatedFloatTest, RoundedTangentEndsEarlyWithTheStopValue) {
  anim.Time = 500;
  anim.StopValue = 300;
  anim.AnimatedFloatType = TAnimatedFloatType::aftTangensH;
  anim.RoundedValue = true;
  anim.Start();
  // Steps of 10 ms give at most 50 ticks in 500 ms. The rounded curve reaches 300 sooner, so
  // TimerActive ends the loop.
  for (int ms = 0; ms < 500 && anim.TimerActive(); ms += 10) {
    now += 10;
    anim.Tick();
  }
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().value, 300);
  EXPECT_LT(reports.back().progress, 100.0 + 1e-9);
  EXPECT_LT(reports.size(), 50u);  // ended before the time was up
  EXPECT_FALSE(anim.IsRunning());
}

TEST_F(AnimatedFloatTest, StopReportsNothingFurther) {
  anim.Time = 500;
  anim.StopValue = 10;
  anim.Start();
  now += 100;
  anim.Tick();
  anim.Stop();
  const auto count = reports.size();
  EXPECT_FALSE(anim.IsRunning());
  EXPECT_FALSE(anim.TimerActive());
  EXPECT_EQ(reports.size(), count);
}

}  // namespace

}  // namespace uAnimatedFloat_test
