/*
 * Shows three logos stacked on one background and runs six chained fades over them. Each fade
 * reports to AnimationStep, which turns its value into an opacity, repaints the logo and, at the
 * end of the fade, advances FCurrentAnimation and starts the next one. The same counter chooses
 * the page a click opens, so picture and link change together. The widgets belong to their Qt
 * parents, the fades to the strip.
 */
#include "shell/uSplashScreen.h"

#include "platform/ui/ProgramResourceImages.h"
#include "shell/uShellUtils.h"
#include "shell/uWebLinks.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <exception>

// One logo: its picture fitted into the strip and centred, drawn at its
// opacity; it takes no mouse events.
class TSplashLogo : public QWidget {
 public:
  TSplashLogo(QWidget* parent, const QString& resource) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    try {
      FPicture = LoadResourceBitmap(resource);
    } catch (const std::exception&) {
      // A logo that cannot be read leaves its place empty.
    }
  }
  // Written by the strip, which must call update() itself to make a change visible.
  double Opacity = 1;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (FPicture.isNull() || Opacity <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(Opacity);
    // A 200 x 100 picture in a 100 x 80 strip becomes 100 x 50, drawn at y = 15.
    QSize s = FPicture.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
    p.drawImage(target, FPicture);
  }

 private:
  QImage FPicture;
};

// The rectangle that fills the strip and takes its clicks.
class TSplashBackground : public QWidget {
 public:
  TSplashBackground(TSplashScreen* owner) : QWidget(owner), FOwner(owner) {
    setObjectName(QStringLiteral("rBackground"));
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // The release comes here even when the mouse was dragged off the strip, so the position is
    // tested to let the user back out of a click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) FOwner->BackgroundClick();
  }
  void resizeEvent(QResizeEvent*) override {
    for (QObject* c : children())
      if (auto* w = qobject_cast<QWidget*>(c)) w->setGeometry(rect());
  }

 private:
  TSplashScreen* FOwner;
};

TSplashScreen::TSplashScreen(QWidget* parent, TAnimatedFloat::TClock clock) : QWidget(parent) {
  setObjectName(QStringLiteral("SplashScreen"));
  resize(515, 433);
  rBackground = new TSplashBackground(this);
  const char* const logos[] = {"SPLASH_QWZ_PNG", "SPLASH_MRV_PNG", "SPLASH_DREVANIA_PNG"};
  for (int i = 0; i < 3; ++i) {
    FLogos[i] = new TSplashLogo(rBackground, QLatin1String(logos[i]));
    FLogos[i]->setObjectName(QLatin1String(logos[i]));
    FLogos[i]->hide();
  }
  for (int tag = 1; tag <= 6; ++tag) {
    auto a = std::make_unique<TAnimatedFloat>(clock);
    const bool fadeIn = tag % 2 == 1;
    a->Time = fadeIn ? kFadeInMs : kFadeOutDelayMs + kFadeOutMs;
    a->StartValue = 0;
    // The value runs from 0 up to the duration, so AnimationStep can read it as milliseconds.
    a->StopValue = a->Time;
    a->AnimatedFloatEvent = [this, tag](TAnimatedFloat*, double progress, double, double value) {
      AnimationStep(tag, value, progress >= 100);
    };
    FAnimations[tag - 1] = std::move(a);
  }
  OpenLink = [](const QString& address) { (void)ShellOpen(address); };
  rBackground->setGeometry(rect());
}

TSplashScreen::~TSplashScreen() {
  // Set first, so that a step reported during the stopping could not start another fade.
  FStop = true;
  for (auto& a : FAnimations) a->Stop();
}

void TSplashScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  rBackground->setGeometry(rect());
}

double TSplashScreen::LogoOpacity(int logo) const {
  return logo >= 0 && logo < 3 ? FLogos[logo]->Opacity : 0;
}

bool TSplashScreen::LogoVisible(int logo) const {
  return logo >= 0 && logo < 3 && !FLogos[logo]->isHidden();
}

TAnimatedFloat* TSplashScreen::Animation(int tag) const {
  return tag >= 1 && tag <= 6 ? FAnimations[tag - 1].get() : nullptr;
}

void TSplashScreen::Start() {
  for (auto& a : FAnimations) a->Stop();
  FCurrentAnimation = 2;
  for (int i = 0; i < 3; ++i) {
    FLogos[i]->Opacity = i == 0 ? 1 : 0;
    FLogos[i]->update();
  }
  FLogos[0]->show();
  FStop = false;
  StartCurrentAnimation();
}

void TSplashScreen::Stop() {
  FStop = true;
  for (auto& a : FAnimations) a->Stop();
}

void TSplashScreen::StartCurrentAnimation() {
  if (FCurrentAnimation < 1 || FCurrentAnimation > 6) return;
  const int tag = FCurrentAnimation;
  // Two steps share a logo: 1 and 2 give index 0, 3 and 4 give 1, 5 and 6 give 2.
  TSplashLogo* logo = FLogos[(tag - 1) / 2];
  // Kept aside because AnimationStep overwrites the logo's opacity; a fade-out reckoned from the
  // changing value would shrink it anew at each step.
  FFromOpacity[tag - 1] = logo->Opacity;
  logo->show();
  FAnimations[tag - 1]->Start();
}

void TSplashScreen::AnimationStep(int tag, double value, bool finished) {
  TSplashLogo* logo = FLogos[(tag - 1) / 2];
  double opacity = 0;
  if (tag % 2 == 1) {
    opacity = std::clamp(value / kFadeInMs, 0.0, 1.0);
  } else {
    const double from = FFromOpacity[tag - 1];
    // At 4500 ms t is 0.5, so a logo that began at 1 stands at 0.5. During the wait the clamp
    // holds t at 0 and the opacity at its starting value.
    const double t = std::clamp((value - kFadeOutDelayMs) / kFadeOutMs, 0.0, 1.0);
    opacity = from * (1 - t);
  }
  if (opacity != logo->Opacity) {  // no repaint while a logo only waits
    logo->Opacity = opacity;
    logo->update();
  }
  if (!finished || FStop) return;
  // Without looping the counter stays at 7 after the last step; StartCurrentAnimation then does
  // nothing and a click finds no link.
  ++FCurrentAnimation;
  if (FLoop && FCurrentAnimation > 6) FCurrentAnimation = 1;
  StartCurrentAnimation();
}

QString TSplashScreen::LinkOfStep(int step) {
  switch (step) {
    case 1:
    case 2:
      return KoltarWebLinks::WWWFundacja();
    case 3:
    case 4:
      return KoltarWebLinks::WWWMRV();
    case 5:
    case 6:
      return KoltarWebLinks::WWWDrevania();
    default:
      return {};
  }
}

void TSplashScreen::BackgroundClick() {
  const QString link = LinkOfStep(FCurrentAnimation);
  if (!link.isEmpty() && OpenLink) OpenLink(link);
}
