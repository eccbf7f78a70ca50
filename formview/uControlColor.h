#pragma once

// The colouring of one field control: from the box's state (default, mouse
// over, focused), its kind (to fill in, computed, with sub-fields, a
// sub-field), the form's field order and the most serious message on it,
// the colour of its background and how its visual control draws the
// background, the outline and the line under the text.

#include "formview/uColorUtils.h"

class TFormulControl;

enum class TControlState { csDefault, csMouseOver, csFocused };

// How the visual control draws its background part ("content1" of an
// edit, "background1" of a check box or choice list) and its underline.
struct TControlPaint {
  bool BackgroundVisible = false;
  bool Filled = false;        // false: no fill
  TAlphaColor Fill = 0;
  bool Stroked = false;       // false: no outline
  TAlphaColor Stroke = 0;
  float StrokeThickness = 1;
  bool Dashed = false;
  float Opacity = 1;
  bool UnderlineVisible = false;
  bool ForegroundHalfAlpha = false;  // the text drawn at half alpha
};

// The field colours of this Part beyond the shared ones.
namespace TControlColors {
inline constexpr TAlphaColor BorderGrey = 0xFFA9A9A9;
}

class TControlColor {
 public:
  explicit TControlColor(TFormulControl* formulControl);

  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState value);
  TAlphaColor ActiveColor() const { return FActiveColor; }
  TMessageTypeEnum Error() const { return FError; }
  bool ErrorEnabled() const { return FErrorEnabled; }
  // The weight shown from now on.
  void SetError(TMessageTypeEnum value);
  void ClearError();
  bool SetDefaultColorBorder() const { return FSetDefaultColorBorder; }

  void BeginUpdate();
  void EndUpdate();
  bool Locked() const { return FLockUpdate; }
  // Chooses the colour and the visual control's paint, and repaints it.
  void Update();

  const TControlPaint& Paint() const { return FPaint; }
  // Updates that reached the choice (not postponed, not skipped).
  int UpdateCount() const { return FUpdateCount; }

 private:
  TAlphaColor ChooseColor(bool& underline);
  TAlphaColor FieldOrderColor(bool subField);
  void PaintControl(TAlphaColor color, bool underline);

  TFormulControl* FFormulControl;
  TControlState FControlState = TControlState::csDefault;
  TAlphaColor FActiveColor = 0xFFFFFFFF;
  TMessageTypeEnum FError = TMessageTypeEnum::mteNull;
  bool FErrorEnabled = false;
  bool FSetDefaultColorBorder = false;
  bool FLockUpdate = false;
  bool FEndUpdateRepaint = false;
  TControlPaint FPaint;
  int FUpdateCount = 0;
};

class QWidget;
// Draws `paint`'s background, outline and underline over `control`'s
// rectangle (before its text).
void PaintControlBackground(QWidget* control, const TControlPaint& paint);
