#pragma once

// A speech-bubble panel: a filled, outlined rectangle with a pointer on one
// side, used by the button strip beside a box and by a box's messages
// callout. Its opacity is the whole panel's, children included.

#include "formview/uColorUtils.h"

#include <QBrush>
#include <QPoint>
#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <functional>

class TWidokStronFormularzy;

enum class TCalloutPosition { Top, Bottom, Left, Right };

class TCalloutRectangle : public QWidget {
  Q_OBJECT

 public:
  explicit TCalloutRectangle(QWidget* parent = nullptr);

  TCalloutPosition CalloutPosition() const { return FCalloutPosition; }
  void SetCalloutPosition(TCalloutPosition value);
  float CalloutLength() const { return FCalloutLength; }
  void SetCalloutLength(float value);
  float CalloutWidth() const { return FCalloutWidth; }
  void SetCalloutWidth(float value);
  // From the start of the pointer's side to the pointer's first edge; 0
  // centres the pointer on its side.
  float CalloutOffset() const { return FCalloutOffset; }
  void SetCalloutOffset(float value);

  const QBrush& Fill() const { return FFill; }
  void SetFill(const QBrush& value);
  TAlphaColor Stroke() const { return FStroke; }
  void SetStroke(TAlphaColor value);
  float StrokeThickness() const { return FStrokeThickness; }
  void SetStrokeThickness(float value);

  // 0..1; below 1 the panel and its children are drawn translucent,
  // at 1 the panel casts its shadow (while shadows are enabled).
  float Opacity() const { return FOpacity; }
  void SetOpacity(float value);
  void SetShadow(bool value);

  // The pointer is over the panel (or over one of its children).
  bool IsMouseOver() const;

  // The bubble's body (the rectangle without the pointer's strip).
  QRectF BodyRect() const;
  // The pointer's tip, in the panel's coordinates.
  QPointF PointerTip() const;

  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseLeave;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void ApplyEffect();

  TCalloutPosition FCalloutPosition = TCalloutPosition::Top;
  float FCalloutLength = 11;
  float FCalloutWidth = 23;
  float FCalloutOffset = 0;
  QBrush FFill = QBrush(Qt::white);
  TAlphaColor FStroke = 0xFFA9A9A9;
  float FStrokeThickness = 1;
  float FOpacity = 1;
  bool FShadow = false;
};

// The pages view a control stands in (searched up to 50 parents), or
// nullptr.
TWidokStronFormularzy* FindPagesView(const QWidget* control);
// The point `pos` of `control` in the coordinates of the pages view's
// scrollable content (its scroll position included).
QPointF PagesViewContentPos(const QWidget* control, TWidokStronFormularzy* view, QPointF pos = {});
// The size of the pages view's scrollable content.
QSizeF PagesViewContentSize(TWidokStronFormularzy* view);

// The grip in a messages callout's corner: held with the left button it
// follows the mouse on a 1 ms timer until the button is let go, and
// Follow() sizes the callout to it.
class TCalloutSizeGrip : public QWidget {
 public:
  static constexpr int kSize = 15;
  explicit TCalloutSizeGrip(QWidget* callout);

  QTimer* ResizeTimer() { return &FResizeTimer; }
  // One tick of the resize timer.
  void ResizeTick();
  // Where the mouse is and whether its left button is held (the platform's
  // state; tests replace them).
  std::function<QPoint()> MousePos;
  std::function<bool()> LeftButtonDown;

 protected:
  // The grip has been moved to (x, y) of the callout.
  virtual void Follow(int x, int y) = 0;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QTimer FResizeTimer;
  QPoint FMousePos;
  int FStartX = 0, FStartY = 0;
};
