#pragma once

// The two field controls that are areas of a form page rather than editors:
// the shaded rectangle (some carry a bold label, such as the spouse's
// "Nie wypełniam danych małżonka" box of PIT/O) and the legal-basis link, a
// dotted line under a passage of the printed page that opens the legal text
// it names. Both lie on the page at their layout line's geometry, follow the
// page's scale and edit nothing. Also the record of the messages refresh
// that points at the worst box of another form.

#include "formview/uFormulEdit.h"

#include <QFrame>
#include <QPoint>

class QLabel;
class TPITFormul;

// What a page area does as an edit control: it answers for its field
// control, its widget, its scale and its shown size; every editing operation
// does nothing and answers false, zero or an empty text. The field control
// owns the area.
class TFormulPageArea : public QFrame, public IControlInterface {
 public:
  // Parented to the page, hidden until the page shows its controls, at the
  // layout line's geometry.
  TFormulPageArea(TFormulControl* formulControl, QWidget* page);

  TFormulControl* GetFormulControl() override { return FFormulControl; }
  QObject* FindStyleResource(const QString&) override { return nullptr; }
  bool GetIsFocused() override { return false; }
  QString GetStyleLookup() override { return {}; }
  void ResetFocus() override {}
  void SetTextAlign(Qt::Alignment) override {}
  // Places the area at the layout position times `scale`, sized as the
  // layout size times `scale`.
  void SetControlScale(float scale) override;
  float GetControlScale() override { return FControlScale; }
  QWidget* GetControl() override { return this; }
  TControlType GetControlType() override { return TControlType::ctUndef; }
  QString GetSelText() override { return {}; }
  void PasteFromClipboard() override {}
  void DeleteSelection() override {}
  void SelectAll() override {}
  void CopyToClipboard() override {}
  void CutToClipboard() override {}
  void SetReadOnly(bool) override {}
  bool GetReadOnly() override { return false; }
  QStringList* GetItems() override { return nullptr; }
  void SetItems(const QStringList&) override {}
  void SetText(const QString&) override {}
  QString GetText() override { return {}; }
  void SetChecked(bool) override {}
  bool GetChecked() override { return false; }
  void SetCaption(const QString&) override {}
  QString GetCaption() override { return {}; }
  float GetWidth() override;
  float GetHeight() override;
  void SetCaretPosition(int) override {}

  // The field control is going away: no more calls to it.
  void DetachFormulControl() { FFormulControl = nullptr; }

 protected:
  // After the area took a new scale.
  virtual void ScaleChanged() {}

  TFormulControl* FFormulControl;
  float FControlScale = 1;
};

// A shaded rectangle over part of a page: light grey at half opacity, or a
// white box with a bold label on the few lines the form view labels itself.
// It takes no pointer events.
class TFormulRectangle : public TFormulPageArea {
 public:
  static constexpr quint32 kShadeColor = 0xFFD3D3D3;
  static constexpr float kShadeOpacity = 0.5f;
  static constexpr quint32 kPIT11PayerColor = 0xFFF0F0F0;
  static constexpr quint32 kLabelledColor = 0xFFFFFFFF;

  TFormulRectangle(TFormulControl* formulControl, QWidget* page);

  // The label, none on a plain rectangle.
  QLabel* PIT11Label() const { return FPIT11Label; }
  // The fill as painted: its colour and opacity.
  quint32 FillColor() const { return FFillColor; }
  float FillOpacity() const { return FFillOpacity; }
  // The label's font size in layout units (0 when hidden).
  float LabelFontSize() const { return FLabelFontSize; }

 protected:
  void ScaleChanged() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  quint32 FFillColor = kShadeColor;
  float FFillOpacity = kShadeOpacity;
  QLabel* FPIT11Label = nullptr;
  float FLabelTopMargin = 1;
  float FLabelFontSize = 0;
  bool FPIT40A11APage = false;
};

// The label a rectangle line of a form carries: PIT/O's "-1" line and the
// "-2" lines of PIT-11, PIT-40A/11A and PIT-8C; empty for any other line.
QString FormulRectangleLabel(TPITFormul* formul, const QString& symbol);

// A legal-basis link: a dotted grey line under its passage; the pointer over
// it turns the line solid blue over a pale blue background, together with
// every link of the page in the same link group; a click opens the legal
// text it names. A press starts the page's drag-scrolling, and only a
// release near the press counts as a left click of the field.
class TFormulLink : public TFormulPageArea {
 public:
  static constexpr quint32 kDefaultColor = 0xFF7F8C8D;
  static constexpr quint32 kHoverColor = 0xFF00AEDB;
  static constexpr float kBackgroundOpacity = 0.2f;
  static constexpr int kLineWidth = 2;  // layout units

  TFormulLink(TFormulControl* formulControl, QWidget* page);

  bool Hovered() const;
  // Shows or hides the hover look, on a change only, and passes it on to
  // the links of the same group on the page.
  void SetHover(bool Value);
  // The line as drawn: its colour and whether it is dotted.
  quint32 LineColor() const;
  bool LineDotted() const { return !Hovered(); }
  QFrame* Background() const { return FBackground; }
  // Opens the legal text, titled "PIT-11" on a PIT-11 and with the form's
  // name otherwise.
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceBackground();

  quint32 FDefaultColor = kDefaultColor;
  QFrame* FBackground;
  QPoint FMouseDownPoint;
};

// The worst box of another form document for the messages refresh: the
// document, the weight of its most severe message and the first box that
// reached it.
struct TMessagesOtherFormul {
  TMessagesOtherFormul(TPITFormul* pitFormul, int errorWeight, TFormulControl* formulControl)
      : PITFormul(pitFormul), ErrorWeight(errorWeight), FormulControl(formulControl) {}
  TPITFormul* PITFormul;
  int ErrorWeight;
  TFormulControl* FormulControl;
};
