/*
 * Moves a number from StartValue to StopValue and reports each step to AnimatedFloatEvent. Start
 * notes the clock and starts the timer, and each Tick works out the elapsed share of Time afresh,
 * so late or lost ticks change the smoothness but not the course. The last report carries exactly
 * StopValue.
 */
#include "formview/uAnimatedFloat.h"

#include <chrono>
#include <cmath>

TAnimatedFloat::TAnimatedFloat(TClock clock) : FClock(std::move(clock)) {
  if (!FClock)
    FClock = [] {
      return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now().time_since_epoch())
                                            .count());
    };
  FTimer.setInterval(1);
  QObject::connect(&FTimer, &QTimer::timeout, [this] { Tick(); });
}

TAnimatedFloat::~TAnimatedFloat() { FTimer.stop(); }

void TAnimatedFloat::Start() {
  FIsRunning = false;
  FStartTime = FClock();
  if (!AnimatedFloatEvent) return;
  if (Time > 0 && StartValue != StopValue) {
    FIsRunning = true;
    FTimer.start();
  } else {
    AnimatedFloatEvent(this, 100, 100, StopValue);
  }
}

void TAnimatedFloat::Stop() {
  FTimer.stop();
  FIsRunning = false;
}

void TAnimatedFloat::Tick() {
  FIsRunning = true;
  // Clears the running flag only after the handler returns, so the final report still sees
  // IsRunning() true. A handler that calls Start() again leaves the timer active, and the flag
  // then stays set.
  struct TEndMark {
    TAnimatedFloat* self;
    ~TEndMark() {
      if (!self->FTimer.isActive()) self->FIsRunning = false;
    }
  } endMark{this};
  if (!AnimatedFloatEvent) {
    FTimer.stop();
    return;
  }
  double t = Time > 0 ? double(FClock() - FStartTime) / double(Time) : 1.0;
  if (t >= 1) {
    FTimer.stop();
    t = 1;
  }
  if (StopValue == StartValue) {
    FTimer.stop();
    t = 0;
  }
  if (t == 1) {
    AnimatedFloatEvent(this, 100, 100, StopValue);
    return;
  }
  const double span = StopValue - StartValue;
  double value = 0;
  double procent = 0;
  switch (AnimatedFloatType) {
    case TAnimatedFloatType::aftLinear:
      value = StartValue + span * t;
      procent = 100 * t;
      break;
    case TAnimatedFloatType::aftTangensH:
      value = StartValue + span * std::tanh(5 * t);
      procent = 100 * std::tanh(5 * t);
      break;
    case TAnimatedFloatType::aftTangensHRev:
      value = StopValue - span * std::tanh(5 * (1 - t));
      procent = 100 * std::tanh(5 * t);
      break;
  }
  // A tanh curve creeps near its end, so with rounding it finishes once the rounded value arrives:
  // 0 to 10 with aftTangensH reaches 9.5 at about 37% of Time.
  if (RoundedValue && AnimatedFloatType != TAnimatedFloatType::aftLinear &&
      std::round(value) == std::round(StopValue)) {
    FTimer.stop();
    AnimatedFloatEvent(this, 100, 100 * std::tanh(5.0), StopValue);
    return;
  }
  AnimatedFloatEvent(this, 100 * t, procent, value);
}
