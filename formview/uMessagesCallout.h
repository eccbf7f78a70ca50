#pragma once

// The messages of one box in a white speech bubble beside it: a field
// messages panel, a close button and a size grip in the corner. The field
// control creates, fills and frees it; the callout places itself over or
// under the box inside the pages view's content, points at the middle of
// the box, takes the colour of its most serious message and fades in.

#include "formview/uCalloutRectangle.h"

#include <QPoint>
#include <QTimer>

#include <functional>
#include <memory>

class TAnimatedFloat;
class TFormulControl;
class TImage;
class TMessagesPanel;
class TMessagesCalloutPanel;

class TFormulSizeGrip : public TCalloutSizeGrip {
  Q_OBJECT

 public:
  explicit TFormulSizeGrip(TMessagesCalloutPanel* callout);

  void UpdatePosition();

 protected:
  void Follow(int x, int y) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TMessagesCalloutPanel* FMessagesCalloutPanel;
};

class TMessagesCalloutPanel : public TCalloutRectangle {
  Q_OBJECT

 public:
  static constexpr int kWidth = 350;
  static constexpr int kFadeMs = 500;
  static constexpr float kFadeOpacity = 0.7f;

  explicit TMessagesCalloutPanel(TFormulControl* formulControl);
  ~TMessagesCalloutPanel() override;

  TFormulControl* FormulControl() const { return FFormulControl; }
  TMessagesPanel* MessagesPanel() const { return FMessagesPanel; }
  TFormulSizeGrip* SizeGrip() const { return FSizeGrip; }
  TImage* CloseImage() const { return FCloseImage; }
  TAnimatedFloat* FadeAnimation() const { return FFadeAnimation.get(); }

  // Tall enough for every message without scrolling.
  void SetMaxHight();
  // Places the callout now and once more after the current event.
  void UpdatePosition();
  bool Animation() const { return FAnimation; }
  void SetAnimation(bool value);
  // The close button's click: hidden, still allocated.
  void CloseClicked();
  // The box lets the callout go (it is freed later): no more calls to it.
  void Detach();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();
  void Recolour();
  void ArrangeChildren();

  QWidget* FBackground;
  TFormulControl* FFormulControl;
  TFormulSizeGrip* FSizeGrip;
  TMessagesPanel* FMessagesPanel;
  QTimer FUpdatePositionTimer;
  QTimer FRepaintTimer;
  std::unique_ptr<TAnimatedFloat> FFadeAnimation;
  bool FAnimation = false;
  TImage* FCloseImage;
};
