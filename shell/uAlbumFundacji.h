#pragma once

// The publisher's fund-raising album: a modal window with the album's
// picture, a block of texts, two buttons and thin underline hot spots. A
// click on a spot, on the texts or on a button reports its link code to the
// caller, which opens the matching page:
//   0 the two spots of the first group, 1 the button "\"sklep\"",
//   2 the button "allegro" (disabled: it never reports), 3 the texts and
//   the three spots of the second group.

#include "formview/uAnimatedFloat.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;

class TAlbumFundacji_Form : public QDialog {
  Q_OBJECT
 public:
  using TOnLink = std::function<void(QObject* Sender, int LinkSymbol)>;
  static constexpr int kHoverMs = 200;

  explicit TAlbumFundacji_Form(QWidget* owner = nullptr, TAnimatedFloat::TClock clock = {});
  ~TAlbumFundacji_Form() override;

  TOnLink FOnLink;

  // Hands a code to the link method (when one is set).
  void Link(int LinkSymbol);

  double TextLayoutOpacity() const;
  double PictureOpacity() const;
  double HotSpotOpacity(int index) const;
  // The hover fades (tests drive their Tick): the texts, spot 0-4, the buttons.
  TAnimatedFloat* TextAnimation() const { return FTextAnimation.get(); }
  TAnimatedFloat* HotSpotAnimation(int index) const;
  TAnimatedFloat* ButtonsAnimation() const { return FButtonsAnimation.get(); }
  // The hover of a part entered or left (the mouse handlers call them).
  void TextHover(bool entered);
  void HotSpotHover(int index, bool entered);
  // `allegro`: the mouse is over the "allegro" button, which lights both.
  void ButtonHover(bool entered, bool allegro);
  double ButtonOpacity(bool allegro) const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  static void Fade(TAnimatedFloat& a, double from, double to);

  QLabel* FImageViewer = nullptr;
  QWidget* FTextLayout = nullptr;
  QGraphicsOpacityEffect* FTextOpacity = nullptr;
  QGraphicsOpacityEffect* FPictureOpacity = nullptr;
  QPushButton* FAllegro = nullptr;
  QPushButton* FSklep = nullptr;
  QGraphicsOpacityEffect* FAllegroOpacity = nullptr;
  QGraphicsOpacityEffect* FSklepOpacity = nullptr;
  std::vector<QWidget*> FHotSpots;
  std::vector<QGraphicsOpacityEffect*> FHotSpotOpacity;
  std::vector<std::unique_ptr<TAnimatedFloat>> FHotSpotAnimations;
  std::unique_ptr<TAnimatedFloat> FTextAnimation;
  std::unique_ptr<TAnimatedFloat> FButtonsAnimation;
  bool FButtonsBoth = false;
};

// The album window over `owner`, with `onLink` as its link method: shown
// modally and freed when it closes.
void ShowAlbumForm(QWidget* owner, const TAlbumFundacji_Form::TOnLink& onLink);
