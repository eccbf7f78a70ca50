#pragma once

// A number moved from a start value to a stop value over a given time, each
// step reported to a handler. The value depends only on the elapsed time
// (read from an injectable millisecond clock), not on the step rate.

#include <QTimer>

#include <cstdint>
#include <functional>

enum class TAnimatedFloatType { aftLinear, aftTangensH, aftTangensHRev };

class TAnimatedFloat {
 public:
  // Sender, CurrentProgressProcent, CurrentProcent, CurrentValue.
  using TAnimatedFloatEvent = std::function<void(TAnimatedFloat*, double, double, double)>;
  using TClock = std::function<std::uint64_t()>;

  // `clock`: milliseconds; the steady clock when empty.
  explicit TAnimatedFloat(TClock clock = {});
  ~TAnimatedFloat();
  TAnimatedFloat(const TAnimatedFloat&) = delete;
  TAnimatedFloat& operator=(const TAnimatedFloat&) = delete;

  void Start();
  void Stop();
  // One step of the 1 ms timer (the tests call it directly).
  void Tick();

  bool IsRunning() const { return FIsRunning; }
  bool TimerActive() const { return FTimer.isActive(); }

  bool RoundedValue = false;
  TAnimatedFloatType AnimatedFloatType = TAnimatedFloatType::aftLinear;
  std::uint32_t Time = 0;
  double StartValue = 0;
  double StopValue = 0;
  TAnimatedFloatEvent AnimatedFloatEvent;

 private:
  TClock FClock;
  QTimer FTimer;
  bool FIsRunning = false;
  std::uint64_t FStartTime = 0;
};
