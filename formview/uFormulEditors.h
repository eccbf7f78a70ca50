#pragma once

// The visual controls of the boxes besides the single-line edit: the
// multi-line box that keeps its text inside its printed area (wrapping at
// spaces, squeezing sideways and vertically instead of scrolling), the
// check box that the form marks with a cross or strikes out, and the
// choice list of fixed texts with the form view's own drop-down. The check
// box and the choice list commit the moment the user changes them.

#include "formview/uFormulComponents.h"
#include "formview/uFormulEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPoint>

class QLabel;

// A visual control that outlives its field control for a moment (its page
// frees it) is told to make no more calls to it.
class IFormulControlOwned {
 public:
  virtual ~IFormulControlOwned() = default;
  virtual void DetachFormulControl() = 0;
};

// --- multi-line box ------------------------------------------------------------------------------

class TFormulMemo : public QPlainTextEdit, public IControlInterface, public IFormulControlOwned {
  Q_OBJECT

 public:
  TFormulMemo(TFormulControl* formulControl, QWidget* page);

  TFormulControl* GetFormulControl() override { return FFormulControl; }
  QObject* FindStyleResource(const QString&) override { return nullptr; }
  bool GetIsFocused() override { return hasFocus(); }
  QString GetStyleLookup() override { return QStringLiteral("formuledit"); }
  void ResetFocus() override;
  void SetTextAlign(Qt::Alignment) override {}
  void SetControlScale(float scale) override;
  float GetControlScale() override { return FControlScale; }
  QWidget* GetControl() override { return this; }
  TControlType GetControlType() override { return TControlType::ctFormulMemo; }
  QString GetSelText() override { return textCursor().selectedText(); }
  void PasteFromClipboard() override;
  void DeleteSelection() override {
    if (!isReadOnly()) textCursor().removeSelectedText();
  }
  void SelectAll() override { selectAll(); }
  void CopyToClipboard() override { copy(); }
  void CutToClipboard() override { cut(); }
  void SetReadOnly(bool value) override { setReadOnly(value); }
  bool GetReadOnly() override { return isReadOnly(); }
  QStringList* GetItems() override;
  void SetItems(const QStringList&) override {}
  void SetText(const QString& value) override;
  QString GetText() override;
  void SetChecked(bool) override {}
  bool GetChecked() override { return false; }
  void SetCaption(const QString& value) override { FCaption = value; }
  QString GetCaption() override { return FCaption; }
  float GetWidth() override { return width(); }
  float GetHeight() override { return height(); }
  void SetCaretPosition(int) override {}
  void DetachFormulControl() override { FFormulControl = nullptr; }

  void SetCaretOnStart(bool selectAll);
  void SetCaredOnEnd(bool selectAll);
  // Breaks the lines at spaces from the caret's line on (`force`: also when
  // the text did not change).
  void WrapText(bool force = false);
  // Squeezes the text sideways to its widest line and vertically to the
  // box's number of lines.
  void FitText();

  // The lines as the box holds them.
  QStringList Lines() const;
  int MaxLines() const;
  float OrgWidth() const { return FOrgWidth; }
  float OrgHeight() const { return FOrgHeight; }
  float HorzScale() const { return FHorzScale; }
  float VertScale() const { return FVertScale; }
  // The box's height before its vertical squeeze.
  float LogicalHeight() const { return FLogicalHeight; }
  float FontSize() const { return FFontSize; }

 protected:
  // The settlement's undo and redo keys, as in a single-line box.
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab and Shift+Tab leave the box for the next or previous box of the
  // form, as in a single-line box; they never type a tab into the text.
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void ApplyFont();
  double AvailableWidth() const;

  TFormulControl* FFormulControl;
  float FControlScale = 1;
  QString FCaption;
  float FOrgWidth = 0, FOrgHeight = 0;
  float FHorzScale = 1, FVertScale = 1, FLogicalHeight = 0;
  float FFontSize = 10;
  // After the text changed by a key or a paste: the lines are wrapped and
  // squeezed into the box again.
  void TextEdited();
  bool FIncCaredPos = false;
  QString FTempText;
  QPoint FMouseDownPoint;
  QStringList FItems;
};

// --- check box -------------------------------------------------------------------------------------

class TFormulCheckBox : public QCheckBox, public IControlInterface, public IFormulControlOwned {
  Q_OBJECT

 public:
  TFormulCheckBox(TFormulControl* formulControl, QWidget* page);

  TFormulControl* GetFormulControl() override { return FFormulControl; }
  QObject* FindStyleResource(const QString&) override { return nullptr; }
  bool GetIsFocused() override { return hasFocus(); }
  QString GetStyleLookup() override { return FStyleLookup; }
  void ResetFocus() override;
  void SetTextAlign(Qt::Alignment) override {}
  void SetControlScale(float scale) override;
  float GetControlScale() override { return FControlScale; }
  QWidget* GetControl() override { return this; }
  TControlType GetControlType() override { return TControlType::ctFormulCheckBox; }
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
  // Ticked exactly for "-1"; nothing is committed.
  void SetText(const QString& value) override;
  QString GetText() override { return isChecked() ? QStringLiteral("-1") : QStringLiteral("0"); }
  void SetChecked(bool value) override { setChecked(value); }
  bool GetChecked() override { return isChecked(); }
  void SetCaption(const QString& value) override;
  QString GetCaption() override { return FCaption; }
  float GetWidth() override { return width(); }
  float GetHeight() override { return height(); }
  void SetCaretPosition(int) override {}
  void DetachFormulControl() override { FFormulControl = nullptr; }

  void SetStyleLookup(const QString& name) { FStyleLookup = name; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab and Shift+Tab follow the form's field order, as in a text box.
  bool focusNextPrevChild(bool next) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

 private:
  void Changed();

  TFormulControl* FFormulControl;
  float FControlScale = 1;
  bool FLockPost = false;
  QString FCaption;
  float FOrgFontSize = 10;
  QPoint FMouseDownPoint;
  QString FStyleLookup;
};

// --- choice list -----------------------------------------------------------------------------------

class TFormulComboBox : public QComboBox, public IControlInterface, public IFormulControlOwned, public IComboBoxList2Owner {
  Q_OBJECT

 public:
  TFormulComboBox(TFormulControl* formulControl, QWidget* page);
  ~TFormulComboBox() override;

  TFormulControl* GetFormulControl() override { return FFormulControl; }
  QObject* FindStyleResource(const QString&) override { return nullptr; }
  bool GetIsFocused() override { return hasFocus(); }
  QString GetStyleLookup() override { return QStringLiteral("FormulComboBox"); }
  void ResetFocus() override;
  void SetTextAlign(Qt::Alignment) override {}
  void SetControlScale(float scale) override;
  float GetControlScale() override { return FControlScale; }
  QWidget* GetControl() override { return this; }
  TControlType GetControlType() override { return TControlType::ctFormulComboBox; }
  QString GetSelText() override { return {}; }
  void PasteFromClipboard() override {}
  void DeleteSelection() override {}
  void SelectAll() override {}
  void CopyToClipboard() override {}
  void CutToClipboard() override {}
  void SetReadOnly(bool) override {}
  bool GetReadOnly() override { return false; }
  QStringList* GetItems() override { return &FItems; }
  void SetItems(const QStringList& items) override;
  // The first "1" among the first (number of choices) characters chooses;
  // none: the first choice. Nothing is committed.
  void SetText(const QString& value) override;
  // One character per choice: "1" at the chosen one.
  QString GetText() override;
  void SetChecked(bool) override {}
  bool GetChecked() override { return false; }
  void SetCaption(const QString& value) override { FCaption = value; }
  QString GetCaption() override { return FCaption; }
  float GetWidth() override { return width(); }
  float GetHeight() override { return height(); }
  void SetCaretPosition(int) override {}
  void DetachFormulControl() override { FFormulControl = nullptr; }

  // --- IComboBoxList2Owner ------------------------------------------------------------------
  QWidget* ComboBoxControl() override { return this; }
  QStringList ComboBoxEntries() override { return FItems; }
  double ComboBoxScale() override { return FControlScale; }
  double ComboBoxShownHeight() override { return height(); }
  void SetComboBoxItemIndex(int index) override { setCurrentIndex(index); }

  void showPopup() override {}  // the form view's own list instead
  TComboBoxList2* ComboBoxList() const { return FFormulComboBoxList; }
  QLabel* CaptionLabel() const { return FCaptionInteral; }
  // The chosen text in the caption, from size 12 down in steps of 0.5
  // while it is too wide.
  void UpdateCaption();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab and Shift+Tab follow the form's field order, as in a text box.
  bool focusNextPrevChild(bool next) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Changed(int index);

  TFormulControl* FFormulControl;
  float FControlScale = 1;
  QString FCaption;
  bool FLockPost = false;
  TComboBoxList2* FFormulComboBoxList = nullptr;
  QPoint FMouseDownPoint;
  QStringList FItems;
  QLabel* FCaptionInteral = nullptr;
};
