/*
 * Turns a field's state, message weight and place in the field order into a background colour and
 * a TControlPaint for its visual control. The setters store their value and call Update, which
 * runs ChooseColor and then PaintControl; the latter fills FPaint by the control's style name and
 * asks the widget to repaint. ChooseColor also sets FSetDefaultColorBorder, which PaintControl
 * reads, so the choice must come first. Between BeginUpdate and EndUpdate the setters only store,
 * and EndUpdate does the work once. PaintControlBackground does the drawing from a finished paint.
 */
#include "formview/uControlColor.h"

#include "document/UFormul.h"
#include "formview/uFormView.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uFormulSettings.h"
#include "formview/uWidokStronFormularzy.h"

#include <QPainter>
#include <QWidget>

namespace {

bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// True once one sub-field is not computed; empty entries are skipped, and an item without
// sub-fields gives false.
bool HasInputSubItem(IDataTransferItem* item) {
  for (int i = 0; i < item->SubfieldCount(); ++i)
    if (TIntf<IDataTransferItem> sub = item->GetSubField(i))
      if (!sub->IsResultField()) return true;
  return false;
}

// The box's form-view document (none for a page of a sub-field panel).
formview::TFormularz* FormularzOf(TFormulControl* c) {
  TStronaFormularza* page = c ? c->StronaFormularza() : nullptr;
  return page ? page->Formularz() : nullptr;
}

}  // namespace

TControlColor::TControlColor(TFormulControl* formulControl) : FFormulControl(formulControl) {}

void TControlColor::SetControlState(TControlState value) {
  FControlState = value;
  Update();
}

// The flag goes on even for mteNull, but the colour choice tests both the flag and the weight, so
// mteNull colours the box as if there were no message.
void TControlColor::SetError(TMessageTypeEnum value) {
  FError = value;
  FErrorEnabled = true;
  Update();
}

void TControlColor::ClearError() {
  FError = TMessageTypeEnum::mteNull;
  FErrorEnabled = false;
  Update();
}

// The lock is one flag, not a counter: the first EndUpdate releases it however many BeginUpdate
// calls came before. An EndUpdate without a lock does nothing.
void TControlColor::BeginUpdate() {
  FLockUpdate = true;
  FEndUpdateRepaint = true;
}

void TControlColor::EndUpdate() {
  if (!FLockUpdate) return;
  FLockUpdate = false;
  if (FEndUpdateRepaint) Update();
}

// Without a document the box counts as outside the order. The green result leaves
// FSetDefaultColorBorder as the caller set it; the white one overwrites it, so that a white
// sub-field gets an outline.
TAlphaColor TControlColor::FieldOrderColor(bool subField) {
  bool inOrder = false;
  if (formview::TFormularz* f = FormularzOf(FFormulControl)) {
    // Once per refresh pass and document: the part list changes only with
    // an edit, and every edit ends in a refresh.
    if (f->ColorOrderSerial != FormulRefreshSerial()) {
      // The serial is noted before loading, so an order that fails to load is not tried again for
      // every box of the same pass.
      f->ColorOrderSerial = FormulRefreshSerial();
      try {
        f->LoadFieldOrder();
      } catch (...) {
        // A missing part leaves the order as far as it loaded.
      }
    }
    inOrder = f->InFieldsOrder(FFormulControl->AnalyticClassName().toUpper().trimmed());
  }
  if (inOrder) return TFieldColors::FieldOrderGreen;
  FSetDefaultColorBorder = subField;
  return TFieldColors::EditWhite;
}

// Besides the colour it returns the underline, and in the default state it sets
// FSetDefaultColorBorder. The order of the tests is the priority: in the default state a message
// wins over a computed field, which wins over the field order.
TAlphaColor TControlColor::ChooseColor(bool& underline) {
  TFormulControl* c = FFormulControl;
  IDataTransferItem* item = c->DataTransferItem().get();
  TPITFormul* formul = c->PITFormul();
  const bool subField = c->SubField();
  const bool weight = FErrorEnabled && FError != TMessageTypeEnum::mteNull;
  const bool result = item && item->IsResultField();
  // Holds only for a top-level box whose sub-fields the form shows now; the item and the form are
  // checked first because either may be null.
  const bool shownSubFields = item && !subField && item->SubfieldCount() > 0 && formul &&
                              formul->SubFieldsIsVisible(item->GetAnalytic());
  underline = false;
  switch (FControlState) {
    case TControlState::csDefault: {
      // Cleared only in this state. Mouse over and focus keep the last value, which does no harm
      // as PaintControl reads it only in the default state.
      FSetDefaultColorBorder = false;
      TWidokStronFormularzy* view = c->StronaFormularza() ? c->StronaFormularza()->WidokStronFormularzy() : nullptr;
      // At rest the line also depends on the view's background setting; under the mouse it does
      // not, and a focused box has none.
      underline = c->CIF().UnderLine && (!view || view->VisibleFormulBackgroundInNoThreadMode);
      if (weight) {
        return FError == TMessageTypeEnum::mteNote ? TFieldColors::NoteBlue
                                                   : GetMessageTypeBackgroundFieldColor(FError);
      }
      if (item && result) {
        if (subField) return TFieldColors::SubFieldGrey;
        // A computed field is normally white, but one with a sub-field to fill in turns green when
        // it is in the order, since the user still has something to enter there.
        if (item->SubfieldCount() > 0 && HasInputSubItem(item) && FieldOrderColor(false) == TFieldColors::FieldOrderGreen)
          return TFieldColors::FieldOrderGreen;
        FSetDefaultColorBorder = false;
        return TFieldColors::EditWhite;
      }
      // With its sub-fields shown, the box follows the field order only if one of them can be
      // filled in.
      if (shownSubFields) {
        if (HasInputSubItem(item)) return FieldOrderColor(subField);
        return TFieldColors::EditWhite;
      }
      return FieldOrderColor(subField);
    }
    case TControlState::csMouseOver:
      underline = c->CIF().UnderLine;
      // A note does not count here: the box gets the same mouse-over colour as one without a
      // message. Focus ignores messages altogether.
      if (weight && FError != TMessageTypeEnum::mteNote) return GetMessageTypeUnfocusColor(FError);
      if (shownSubFields) return TFieldColors::MouseOverYellow;
      if (result) return TFieldColors::EditWhite;
      return TFieldColors::MouseOverYellow;
    case TControlState::csFocused:
      if (shownSubFields || result) return TFieldColors::LightGrey;
      return TFieldColors::FocusYellow;
  }
  return TFieldColors::EditWhite;
}

void TControlColor::Update() {
  if (FLockUpdate) {
    FEndUpdateRepaint = true;
    return;
  }
  TFormulControl* c = FFormulControl;
  if (!c) return;
  // Boxes of other forms keep their last paint, and the skipped update is not remembered: they
  // need a new Update once their form is active.
  if (FormViewServices().Settings().ColorFieldOnlyActiveFormul && c->PITFormul() != GetActivePITFormul()) return;
  try {
    bool underline = false;
    FActiveColor = ChooseColor(underline);
    ++FUpdateCount;
    PaintControl(FActiveColor, underline);
  } catch (...) {
    // A box that cannot be painted stays as it was.
  }
}

// The paint starts from the defaults (nothing visible, filled or outlined), so each style branch
// sets only what differs.
void TControlColor::PaintControl(TAlphaColor color, bool underline) {
  TFormulControl* c = FFormulControl;
  IControlInterface* ci = c->ControlInterface();
  if (!ci) return;
  const QString style = ci->GetStyleLookup();
  const TFormulSettings& settings = FormViewServices().Settings();
  const bool weight = FErrorEnabled && FError != TMessageTypeEnum::mteNull;
  TControlPaint p;
  p.UnderlineVisible = underline;
  if (Same(style, "formuledit")) {
    p.Filled = true;
    if (FControlState != TControlState::csDefault) {
      p.Fill = color;
      p.Stroked = true;
      p.Stroke = TControlColors::BorderGrey;
      p.StrokeThickness = 1.5f;
      p.Dashed = true;
      p.BackgroundVisible = true;
      p.UnderlineVisible = FControlState == TControlState::csMouseOver && underline;
      p.Opacity = FControlState == TControlState::csMouseOver && c->CIF().LowOpacity ? 0.5f : 1.0f;
    } else {
      // With control backgrounds switched off a resting box is white even when it carries a
      // message; ActiveColor still holds the chosen colour.
      p.Fill = settings.EnableControlBackground ? color : TFieldColors::EditWhite;
      // A sub-box has no printed box under it: it draws its own outline
      // whatever its colour.
      if (FSetDefaultColorBorder || c->SubField()) {
        p.Stroked = true;
        p.Stroke = TControlColors::BorderGrey;
        p.StrokeThickness = 1;
        p.Dashed = true;
      }
      // A message or a sub-field forces the background to show. Otherwise the symbol "600" hides
      // it, and for the rest the form decides by field name; without a form it shows.
      if (weight || c->SubField()) {
        p.BackgroundVisible = true;
      } else if (c->CIFSymbol() == QLatin1String("600")) {
        p.BackgroundVisible = false;
      } else {
        TPITFormul* f = c->PITFormul();
        p.BackgroundVisible = !f || f->VisibleBackgroundField(c->AnalyticClassName());
      }
      if (c->CIF().LowOpacity) p.Opacity = 0.5f;
      TPITFormul* f = c->PITFormul();
      if (f && f->FormulName().Symbol.startsWith(QLatin1String("USP"), Qt::CaseInsensitive) && !c->CIF().Enabled)
        p.ForegroundHalfAlpha = true;
    }
  } else if (Same(style, "FormulCheckboxSkreslenie")) {
    // No fill, so the chosen colour is not seen here; only the outline tells mouse over and focus
    // from the default state.
    p.BackgroundVisible = true;
    p.Filled = false;
    if (FControlState != TControlState::csDefault) {
      p.Stroked = true;
      p.Stroke = TControlColors::BorderGrey;
      p.StrokeThickness = 1.5f;
    }
  } else if (Same(style, "FormulCheckbox")) {
    p.BackgroundVisible = true;
    p.Filled = true;
    p.Fill = color;
    p.Stroked = true;
    p.Stroke = TControlColors::BorderGrey;
    p.StrokeThickness = FControlState == TControlState::csDefault ? 1.0f : 1.5f;
  } else if (Same(style, "FormulCheckboxZaznaczenie")) {
    p.BackgroundVisible = true;
    p.Filled = false;
    if (FControlState != TControlState::csDefault) {
      p.Stroked = true;
      p.Stroke = TControlColors::BorderGrey;
      p.StrokeThickness = 1.5f;
    }
  } else if (Same(style, "FormulComboBox")) {
    p.BackgroundVisible = true;
    p.Filled = true;
    p.Fill = color;
    if (FControlState == TControlState::csDefault && FSetDefaultColorBorder) {
      p.Stroked = true;
      p.Stroke = TControlColors::BorderGrey;
      p.StrokeThickness = 1;
      p.Dashed = true;
    }
  } else {
    return;  // a control without these parts is not painted
  }
  // Stored only when complete: an exception or an unknown style above leaves the previous paint in
  // place.
  FPaint = p;
  if (QWidget* w = ci->GetControl()) w->update();
}

void PaintControlBackground(QWidget* control, const TControlPaint& paint) {
  if (!control) return;
  QPainter p(control);
  // The half-pixel inset keeps a 1-wide outline on whole pixels inside the control: at 100 by 20
  // the rectangle runs from 0.5 to 99.5 and from 0.5 to 19.5.
  const QRectF r(0.5, 0.5, control->width() - 1.0, control->height() - 1.0);
  if (paint.BackgroundVisible) {
    p.setOpacity(paint.Opacity);
    p.setBrush(paint.Filled ? QBrush(ToQColor(paint.Fill)) : QBrush(Qt::NoBrush));
    if (paint.Stroked) {
      QPen pen(ToQColor(paint.Stroke), paint.StrokeThickness, paint.Dashed ? Qt::DashLine : Qt::SolidLine);
      p.setPen(pen);
    } else {
      p.setPen(Qt::NoPen);
    }
    p.drawRect(r);
    // Back to full opacity, or the underline would fade along with a half-opaque background.
    p.setOpacity(1);
  }
  // Independent of the background, so a box with a hidden background can still show its line, on
  // the last pixel row.
  if (paint.UnderlineVisible) {
    p.setPen(QPen(ToQColor(0xFF808080), 1));
    p.drawLine(QPointF(0, control->height() - 0.5), QPointF(control->width(), control->height() - 0.5));
  }
}
