#pragma once

// The sub-field panel of a box made of parts: a small designed form read
// from the box's layout resource ("FMX" + digest) in the form-text format,
// drawn 1.7 times the box's scale under the box, naming the parts; the
// panel's inputs become field controls on a page of their own (built by
// the field control, uFormulControlNav.cpp).
//
// The designer classes keep what the layouts set: their design position and
// size, texts and the analytic identifiers of their parts.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRectF>
#include <QToolButton>

#include <functional>
#include <vector>

class TFormulControl;
class TStronaFormularza;

enum TEditType { etText, etCurrency };
enum TFMXEditorLineType { ltHorizontal, ltVertical };
enum TFMXEditorLabelTextAlign { ltaLeft, ltaCenter, ltaRight };

struct TAnalysisProperties {
  QString GUID;
  QString AnalysisClassName;
  QString Description;
};

// What every designer control carries: its design geometry and font size,
// and its analysis properties.
class TFMXDesignerControl {
 public:
  virtual ~TFMXDesignerControl() = default;
  QRectF DesignRect;
  float DesignFontSize = 12;
  TAnalysisProperties Analysis;
};

class TFMXEditorLabel : public QLabel, public TFMXDesignerControl {
 public:
  explicit TFMXEditorLabel(QWidget* parent);
  bool IsLink() const { return FIsLink; }
  void SetIsLink(bool value);
  TFMXEditorLabelTextAlign TextAlign() const { return FTextAlign; }
  void SetTextAlign(TFMXEditorLabelTextAlign value);
  std::function<void(TFMXEditorLabel*)> OnClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool FIsLink = false;
  TFMXEditorLabelTextAlign FTextAlign = ltaLeft;
};

class TFMXEditorEdit : public QLineEdit, public TFMXDesignerControl {
 public:
  explicit TFMXEditorEdit(QWidget* parent);
  TEditType EditType() const { return FEditType; }
  void SetEditType(TEditType value);
  const QString& InputValue() const { return FInputValue; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void ApplyDisplay();
  TEditType FEditType = etText;
  QString FInputValue;
};

class TFMXEditorCheckBox : public QCheckBox, public TFMXDesignerControl {
 public:
  explicit TFMXEditorCheckBox(QWidget* parent) : QCheckBox(parent) {}
};

class TFMXEditorComboBox : public QComboBox, public TFMXDesignerControl {
 public:
  explicit TFMXEditorComboBox(QWidget* parent) : QComboBox(parent) {}
};

class TFMXEditorDateEdit : public QDateEdit, public TFMXDesignerControl {
 public:
  explicit TFMXEditorDateEdit(QWidget* parent) : QDateEdit(parent) {}
};

// A grey separating line along the top (horizontal) or left edge.
class TFMXEditorLine : public QWidget, public TFMXDesignerControl {
 public:
  explicit TFMXEditorLine(QWidget* parent) : QWidget(parent) {}
  TFMXEditorLineType LineType() const { return FLineType; }
  void SetLineType(TFMXEditorLineType value) {
    FLineType = value;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TFMXEditorLineType FLineType = ltHorizontal;
};

// A decorative rectangle of the framework.
class TFMXRectangle : public QFrame, public TFMXDesignerControl {
 public:
  explicit TFMXRectangle(QWidget* parent) : QFrame(parent) {}
};

// A speed button of a layout (the navigation buttons), with its style name.
class TFMXSpeedButton : public QToolButton, public TFMXDesignerControl {
 public:
  explicit TFMXSpeedButton(QWidget* parent) : QToolButton(parent) {}
  QString StyleLookup;
};

// The root of a layout.
class TFMXEditorScheme : public QFrame, public TFMXDesignerControl {
 public:
  explicit TFMXEditorScheme(QWidget* parent);
  QString Title;
  QString StyleLookup = QStringLiteral("FMXEditorScheme1Style1");
  // Puts the three navigation buttons at the bottom right.
  void CreateControls();
  TFMXSpeedButton* NextButton() const { return FNextButton; }
  TFMXSpeedButton* PrevButton() const { return FPrevButton; }
  TFMXSpeedButton* InfoButton() const { return FInfoButton; }

 protected:
  QPointer<TFMXSpeedButton> FNextButton, FPrevButton, FInfoButton;
};

// Reads the form text into `instance`: the root's properties go to it and
// the child objects become its children (designer classes by name). Raises
// EFormTextError for malformed text or an unknown class.
void ComponentFromText(TFMXEditorScheme* instance, const QString& text);

// The direct children of `parent` of the designer class T (the designer
// classes carry no meta-object, so findChildren cannot tell them apart).
template <class T>
std::vector<T*> DesignerChildren(QWidget* parent) {
  std::vector<T*> out;
  for (QObject* o : parent->children())
    if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
  return out;
}

struct TCoordRecord {
  QWidget* Control = nullptr;
  float X = 0, Y = 0, Width = 0, Hight = 0, FontSize = 0;
};

// How far the pointer between the box and the panel reaches (design units).
inline constexpr float kSubFieldCalloutLength = 8.0f;
// The panel is drawn this many times the box's scale.
inline constexpr float kSubFieldPanelScale = 1.7f;

class TSubFieldPanel : public TFMXEditorScheme {
 public:
  // Hidden, on the box's page.
  explicit TSubFieldPanel(TFormulControl* formulControl);
  ~TSubFieldPanel() override;

  TFormulControl* FormulControl() const { return FFormulControl; }
  TStronaFormularza* StronaFormularza() const { return FStronaFormularza; }
  void SetStronaFormularza(TStronaFormularza* page) { FStronaFormularza = page; }
  bool ShowSubField() const { return FShowSubField; }
  void SetShowSubField(bool value) { FShowSubField = value; }
  QWidget* CalloutRectangle() const { return FCalloutRectangle; }
  float InternalWidth() const { return FInternalWidth; }
  float InternalHight() const { return FInternalHight; }
  const std::vector<TCoordRecord>& CoordRecordList() const { return FCoordRecordList; }
  int ScaleCounter() const { return FScaleCounter; }

  // "$" for the box's number, the help tags expanded, "<a href…</a>" spans
  // removed, in every text of the panel.
  void UpdateSymbols();
  // Keeps the design size and the design geometry of the panel's children.
  void RecordLayout();
  // Places and sizes the panel for its box (each time it is shown).
  void UpdatePanel();
  // Replaces the speed buttons by the form view's buttons (info, back,
  // forward) with the given actions.
  void ReplaceButtons(const std::function<void()>& info, bool infoEnabled, const std::function<void()>& prev,
                      const std::function<void()>& next);
  // A link label's own action: its description in the help viewer, then
  // the legal basis of its identifier.
  void LinkClick(TFMXEditorLabel* label);

  void setVisible(bool visible) override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  TFormulControl* FFormulControl;
  int FScaleCounter = 0;
  QWidget* FCalloutRectangle;
  float FInternalWidth = 0, FInternalHight = 0;
  std::vector<TCoordRecord> FCoordRecordList;
  TStronaFormularza* FStronaFormularza = nullptr;
  bool FShowSubField = true;
};

// The panel shown now (at most one in the process), or nullptr.
TSubFieldPanel* GetShownSubFieldPanel();
void SetShownSubFieldPanel(TSubFieldPanel* panel);
// Hides the shown panel without forgetting it.
void HideSubFieldPanel();
