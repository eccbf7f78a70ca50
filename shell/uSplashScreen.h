#pragma once

// The start page's logo strip: while no settlement is shown, three logos
// (the publisher's, the maker's and the partner school's) fade in and out
// one after the other in six steps; a click opens the page of the logo on
// show.
//
// Steps 1, 3 and 5 fade their logo in from 0 to 1 over 4 s; steps 2, 4 and
// 6 wait 3 s and then fade their logo from its opacity to 0 over 3 s. When
// a step ends and the strip is not stopped, the next one starts; after step
// 6 the sequence ends, unless Loop sends it back to step 1. Start begins at
// step 2 with the publisher's logo fully shown.

#include "formview/uAnimatedFloat.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class TSplashLogo;

class TSplashScreen : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kFadeInMs = 4000;
  static constexpr int kFadeOutDelayMs = 3000;
  static constexpr int kFadeOutMs = 3000;

  // `clock`: milliseconds for the fades (the steady clock when empty).
  explicit TSplashScreen(QWidget* parent = nullptr, TAnimatedFloat::TClock clock = {});
  ~TSplashScreen() override;

  void Start();
  void Stop();
  bool Loop() const { return FLoop; }
  void SetLoop(bool value) { FLoop = value; }
  int CurrentAnimation() const { return FCurrentAnimation; }
  bool Stopped() const { return FStop; }

  // The logos 0 (publisher), 1 (maker), 2 (partner school).
  double LogoOpacity(int logo) const;
  bool LogoVisible(int logo) const;
  // The fade of a step 1-6 (tests drive its Tick).
  TAnimatedFloat* Animation(int tag) const;
  QWidget* Background() const { return rBackground; }

  // The page a click opens at a step (empty outside 1-6).
  static QString LinkOfStep(int step);
  // How a page is opened (the desktop's handler by default).
  std::function<void(const QString&)> OpenLink;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void StartCurrentAnimation();
  void AnimationStep(int tag, double value, bool finished);
  void BackgroundClick();
  friend class TSplashBackground;

  QWidget* rBackground = nullptr;
  std::array<TSplashLogo*, 3> FLogos{};
  std::array<std::unique_ptr<TAnimatedFloat>, 6> FAnimations;
  std::array<double, 6> FFromOpacity{};
  int FCurrentAnimation = 0;
  bool FLoop = false;
  bool FStop = true;
};
