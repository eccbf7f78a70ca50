#pragma once

// The visual controls of field controls, reached through one interface, and
// the single-line edit: boxes printed as rows of character cells, the sum
// marker, text squeezed sideways to fit its box, and click-to-focus that
// leaves drags to the page.

#include "formview/uCIFLayout.h"

#include <QFont>
#include <QLineEdit>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class TFormulControl;
class QObject;

// The operations every visual control of a box offers, in this order.
class IControlInterface {
 public:
  virtual ~IControlInterface() = default;
  virtual TFormulControl* GetFormulControl() = 0;
  virtual QObject* FindStyleResource(const QString& name) = 0;
  virtual bool GetIsFocused() = 0;
  virtual QString GetStyleLookup() = 0;
  virtual void ResetFocus() = 0;
  virtual void SetTextAlign(Qt::Alignment align) = 0;
  virtual void SetControlScale(float scale) = 0;
  virtual float GetControlScale() = 0;
  virtual QWidget* GetControl() = 0;
  virtual TControlType GetControlType() = 0;
  virtual QString GetSelText() = 0;
  virtual void PasteFromClipboard() = 0;
  virtual void DeleteSelection() = 0;
  virtual void SelectAll() = 0;
  virtual void CopyToClipboard() = 0;
  virtual void CutToClipboard() = 0;
  virtual void SetReadOnly(bool value) = 0;
  virtual bool GetReadOnly() = 0;
  virtual QStringList* GetItems() = 0;
  virtual void SetItems(const QStringList& items) = 0;
  virtual void SetText(const QString& value) = 0;
  virtual QString GetText() = 0;
  virtual void SetChecked(bool value) = 0;
  virtual bool GetChecked() = 0;
  virtual void SetCaption(const QString& value) = 0;
  virtual QString GetCaption() = 0;
  virtual float GetWidth() = 0;
  virtual float GetHeight() = 0;
  virtual void SetCaretPosition(int position) = 0;
};

// The smallest font size the fitting of a text goes down to; below it the
// text is squeezed sideways instead.
inline constexpr float kFormulEditMinFontSize = 4.0f;

class TFormulEdit : public QLineEdit, public IControlInterface {
 public:
  // Created on the field control's page, with the style "formuledit".
  explicit TFormulEdit(TFormulControl* formulControl, QWidget* page);

  // --- IControlInterface -------------------------------------------------------------------
  TFormulControl* GetFormulControl() override { return FFormulControl; }
  QObject* FindStyleResource(const QString&) override { return nullptr; }
  bool GetIsFocused() override { return hasFocus(); }
  QString GetStyleLookup() override { return FStyleLookup; }
  void ResetFocus() override;
  void SetTextAlign(Qt::Alignment align) override;
  void SetControlScale(float scale) override;
  float GetControlScale() override { return FControlScale; }
  QWidget* GetControl() override { return this; }
  TControlType GetControlType() override { return TControlType::ctFormulEdit; }
  QString GetSelText() override { return selectedText(); }
  void PasteFromClipboard() override;
  // A read-only box (one that shows the sum of its sub-boxes, or a
  // sumator's) takes nothing by its menu either: the line edit's own
  // calls would change it.
  void DeleteSelection() override {
    if (!isReadOnly()) del();
  }
  void SelectAll() override { selectAll(); }
  void CopyToClipboard() override { copy(); }
  void CutToClipboard() override {
    if (isReadOnly()) copy();
    else cut();
  }
  void SetReadOnly(bool value) override { setReadOnly(value); }
  bool GetReadOnly() override { return isReadOnly(); }
  QStringList* GetItems() override { return nullptr; }
  void SetItems(const QStringList&) override {}
  void SetText(const QString& value) override;
  QString GetText() override;
  void SetChecked(bool) override {}
  bool GetChecked() override { return false; }
  void SetCaption(const QString& value) override { FCaption = value; }
  QString GetCaption() override { return FCaption; }
  float GetWidth() override { return FLogicalWidth * FHorzScale; }
  float GetHeight() override { return height(); }
  void SetCaretPosition(int position) override;

  void SetCaretOnStart(bool selectAll);
  void SetCaredOnEnd(bool selectAll);
  void SetStyleLookup(const QString& name) { FStyleLookup = name; }
  // The field control is going away: no more calls to it.
  void DetachFormulControl() { FFormulControl = nullptr; }

  // The width the box shows at the current scale (before squeezing).
  float OrgWidth() const { return FOrgWidth; }
  void SetOrgWidth(float w) { FOrgWidth = w; }
  // Sideways scale of a squeezed text (1: not squeezed).
  float HorzScale() const { return FHorzScale; }
  float FontSize() const { return FFontSize; }
  const QString& DrawText() const { return FDrawText; }
  const QString& UnfocusText() const { return FUnfocusText; }
  void SetUnfocusText(const QString& text) {
    if (text == FUnfocusText) return;
    FUnfocusText = text;
    update();
  }
  // Fits the text into the box: smaller font while too high, then squeezed.
  void FitText();
  // The value is long for the box's cells (shown as ordinary text).
  bool IsLongText(const QString& text) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // The settlement's undo and redo keys are no text undo here where they
  // undo the settlement (the window's menu and keys run them).
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Tab and Shift+Tab move by the form's field order.
  bool focusNextPrevChild(bool next) override;
  // The box's own context menu.
  void contextMenuEvent(QContextMenuEvent* event) override;
  // Under a window part with a style sheet (the questionnaire's pane) the
  // line edit would paint an opaque panel over the colouring: the box
  // keeps its own transparent one.
  void changeEvent(QEvent* event) override;

 private:
  QString FormatText(const QString& value, bool add) const;
  bool SumMarkerWanted() const;
  void ApplyFontSize(float size);
  // The background, outline and underline the box's colouring chose.
  void PaintColorBackground();
  void KeepTransparentPanel();
  void PaintCells(QPainter& p);
  // What the last FitText fitted: the same again fits the same way.
  struct TFitKey {
    QString Text, UnfocusText;
    QFont Font;
    float FontSize = 0, OrgWidth = 0;
    QSize Size;
    int Margins = 0;
    bool operator==(const TFitKey&) const = default;
  };
  TFitKey FitKey() const;

  TFormulControl* FFormulControl;
  std::optional<TFitKey> FFitted;
  QString FDrawText;
  float FOrgWidth = 0;
  float FLogicalWidth = 0;
  float FHorzScale = 1;
  float FControlScale = 1;
  float FFontSize = 12;
  QString FCaption;
  bool FSelectAll = false;
  float FCIFMaxLengthLimit = 2.0f;
  QPoint FMouseDownPoint;
  QString FUnfocusText;
  QString FStyleLookup = QStringLiteral("formuledit");
  bool FStyleApplied = false;
};
