#pragma once

// The program's own versions of the framework's speed button, image and
// effects, used in place of the stock ones across the windows:
// - TSpeedButton: a button with a delayed hint in a callout bubble, a dashed
//   focus frame, an image and an optional deferred click;
// - TImage: an image that plays a numbered picture series from the
//   resources ("Album%s_GIF");
// - TShadowEffect, TGlowEffect: effects that stay off while the form-view
//   setting ShadowsEnabled is off.
// Also the two small seams the shared controls read: the form-view settings
// and the shared icons by name.

#include <QGraphicsDropShadowEffect>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QToolButton>

#include <functional>

class QFrame;
class TFormulSettings;

// The form-view settings the shared controls read (not owned); none: the
// defaults (shadows on, tree colouring off).
void SetComponentsFormulSettings(const TFormulSettings* Settings);
const TFormulSettings* ComponentsFormulSettings();
bool ComponentsShadowsEnabled();

// The shared icons by their property name ("Expand", "Add", ...). The
// default source reads the resource of that name with "_PNG" appended and
// gives an empty image when there is none; the program installs its icons
// module.
using TFormViewIconSource = std::function<QImage(const QString& Name)>;
void SetFormViewIconSource(TFormViewIconSource Source);
QImage FormViewIcon(const QString& Name);

enum class TPlacement { Bottom, BottomCenter, Top, TopCenter, Left, LeftCenter, Right, RightCenter, Center };

class TImage;

class TSpeedButton : public QToolButton {
  Q_OBJECT

 public:
  static constexpr int kHintDelayMs = 500;
  static constexpr int kCalloutLength = 11;

  explicit TSpeedButton(QWidget* parent = nullptr);
  ~TSpeedButton() override;

  const QString& Hint() const { return FHint; }
  void SetHint(const QString& Value);
  TPlacement HintPosition() const { return FHintPlacement; }
  void SetHintPosition(TPlacement Value);
  Qt::Alignment HintTextAlgin() const { return FHintTextAlgin; }
  void SetHintTextAlgin(Qt::Alignment Value);
  bool ShowHintOnClick = false;
  bool LeaveHintOpen = false;
  bool ShowFocusBorder = false;
  bool TimerClick() const { return FTimerClick; }
  void SetTimerClick(bool Value);

  // Empty frees the image; otherwise the text goes and the image shows it.
  void AssignBitmap(const QImage& Bitmap);
  TImage* Image() const { return FImage; }

  // The click of this button (deferred by 1 ms while TimerClick is on).
  std::function<void()> OnClick;

  // Shows the hint now (the hint timer's work).
  void ShowHint();
  void CloseHint();

  // Test access to the parts; the pop-up exists once the hint was shown.
  QTimer* HintTimer() const { return FHintTimer; }
  QTimer* ClickTimer() const { return FOnClickTimer; }
  QFrame* HintPopup() const { return FPopup; }
  QFrame* CalloutPanel() const { return FCalloutPanel; }
  QLabel* HintLabel() const { return FLabel; }
  bool FocusBorderShown() const { return FFocusBorderShown; }
  // The callout's arrow offset and corner radius of the last shown hint.
  int PointerOffset() const { return FPointerOffset; }
  int CornerRadius() const { return FCornerRadius; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void HandleClick();
  void EnsurePopup();
  void ArrangeCallout();
  void FreeHint();

  QTimer* FHintTimer = nullptr;
  QFrame* FPopup = nullptr;
  QFrame* FCalloutPanel = nullptr;
  QLabel* FLabel = nullptr;
  QString FHint;
  TPlacement FHintPlacement = TPlacement::BottomCenter;
  bool FFocusBorderShown = false;
  TImage* FImage = nullptr;
  Qt::Alignment FHintTextAlgin = Qt::AlignHCenter;
  QTimer* FOnClickTimer = nullptr;
  bool FTimerClick = false;
  int FPointerOffset = 0;
  int FCornerRadius = 5;
  int FPaddingLeft = 0, FPaddingTop = 11, FPaddingBottom = 0;
};

class TImage : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kFrameMs = 50;

  explicit TImage(QWidget* parent = nullptr);
  ~TImage() override;

  const QString& GifResName() const { return FGifResName; }
  // Loads the series named by the pattern ("%s" numbered from 0); empty
  // frees it. The first picture shows; the timer waits for GifStart.
  void SetGifResName(const QString& Value);
  int GifCurrentFrameIndex() const { return FGifCurrentFrameIndex; }
  void SetGifCurrentFrameIndex(int Value);
  bool GifLoop = true;
  bool IsGifRunning() const { return FGifTimer && FGifTimer->isActive(); }
  void GifStart();
  void GifStop();
  int FrameCount() const { return int(FGifFrameList.size()); }
  // The picture shown (tests).
  const QImage& Bitmap() const { return FBitmap; }
  void SetBitmap(const QImage& Value);
  // One tick of the frame timer.
  void NextFrame();

 private:
  QTimer* FGifTimer = nullptr;
  QString FGifResName;
  QList<QImage> FGifFrameList;
  int FGifCurrentFrameIndex = 0;
  QImage FBitmap;
};

// Enabled only while ShadowsEnabled; SetEnabled is ignored otherwise.
class TShadowEffect : public QGraphicsDropShadowEffect {
  Q_OBJECT

 public:
  explicit TShadowEffect(QObject* parent = nullptr);
  void SetEnabled(bool Value);
};

class TGlowEffect : public QGraphicsDropShadowEffect {
  Q_OBJECT

 public:
  explicit TGlowEffect(QObject* parent = nullptr);
  void SetEnabled(bool Value);
};
