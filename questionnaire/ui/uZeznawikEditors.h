#pragma once

// The editable controls of the topic frames, each bound to one answer field
// through its TZeznawikControl: the single-line edit (character cells,
// width fitting, a glow that marks an answer to correct, amounts pasted in
// either notation), the multi-line memo, the check box and the choice list
// with its own drop list.

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class TAnimatedFloat;
class TGlowEffect;
class TPopupMenuControl;
class QLabel;

namespace uZeznawikControls {

// The glow of a control whose answer must be corrected.
class TZeznawikGlow {
 public:
  static constexpr std::uint32_t kColor = 0xFF1A5F2D;
  static constexpr int kPhaseMs = 500;
  using TClock = std::function<std::uint64_t()>;

  // The glow the topic frames give their check boxes.
  static constexpr std::uint32_t kCheckBoxColor = 0xFF519664;

  // Loop: asked after each fade-out whether to fade in again.
  TZeznawikGlow(QWidget* Control, std::function<bool()> Loop, std::uint32_t Color = kColor);
  ~TZeznawikGlow();
  void Start();
  // The opacity now (0..1) and whether it is fading in.
  double Opacity() const { return FOpacity; }
  bool FadingIn() const { return FIn; }
  bool Running() const;
  TGlowEffect* Effect() const { return FEffect; }
  // One step of the animation (the tests call it with their clock).
  void Tick();
  // The clock of every glow made after it is set (tests); empty: steady.
  static void SetClock(TClock Clock);

 private:
  void Phase(bool In);
  QPointer<QWidget> FControl;
  std::function<bool()> FLoop;
  std::uint32_t FColor;
  TGlowEffect* FEffect = nullptr;
  std::unique_ptr<TAnimatedFloat> FAnimation;
  double FOpacity = 0;
  bool FIn = true;
};

class TEdit : public QLineEdit, public IControlInterface, public uZeznawik::IZeznawikControlActions {
 public:
  explicit TEdit(QWidget* Parent = nullptr);
  ~TEdit() override;

  TZeznawikControl* ZeznawikControl() const { return FZeznawikControl.get(); }
  TZeznawikField* ZeznawikField() const { return FZeznawikControl->ZeznawikField(); }
  // Aligns by field type (amounts trailing, dates centred in ten cells),
  // then binds.
  void SetZeznawikField(TZeznawikField* Value);
  TZeznawikFormulRequire FormulRequire() const { return FZeznawikControl->FormulRequire; }
  void SetFormulRequire(TZeznawikFormulRequire Value) { FZeznawikControl->FormulRequire = Value; }

  int DrawMaxLength() const { return FMaxLength; }
  void SetDrawMaxLength(int Value);
  const QString& DrawText() const { return FDrawText; }
  // The width of one character cell: a longer text narrows the cells.
  double CellWidth() const;
  bool Pesel = false;
  bool LoopGlowAnimation() const { return FLoopGlowAnimation; }
  void SetLoopGlowAnimation(bool Value) { FLoopGlowAnimation = Value; }
  void SetKraj(TEdit* Value);
  void SetWojewodztwo(TEdit* Value);
  void SetPowiat(TEdit* Value);

  void StartGlowAnimation();
  // Only stops the looping: the running cycle ends.
  void StopGlowAnimation() { FLoopGlowAnimation = false; }
  TZeznawikGlow* Glow() const { return FGlow.get(); }
  // Pastes the clipboard; an amount's "." three from the end becomes the
  // decimal separator and every other "." goes.
  void PasteAmount();
  bool IsModified() const;
  // The squeeze of a long text (1: none).
  double HorzScale() const { return FHorzScale; }
  // The colour chosen by the last UpdateColor (ARGB).
  std::uint32_t ActiveColor() const { return FActiveColor; }
  TControlStates ControlStates() const { return FControlStates; }

  // --- IControlInterface ---
  void SetText(const QString& Value) override;
  QString GetText() override;
  QWidget* GetControl() override { return this; }
  void ClearItems() override {}
  int GetItemCount() override { return 0; }
  void AddItem(const QString&) override {}
  TControlStates GetControlStates() override { return FControlStates; }
  void SetCaretPosition(int Pos) override;
  void UpdateColor() override;
  void SetDictionarySymbol(const QString& Value) override { FDictionarySymbol = Value; }
  QString GetDictionarySymbol() override { return FDictionarySymbol; }

  // --- IZeznawikControlActions (the main window's sum and note buttons) ---
  // The sum window is offered only while the tooltip callout would offer it;
  // both windows open from the binder's own timer after the click.
  bool SumatorAvailable() override { return FZeznawikControl->SumatorButtonWanted(); }
  void OpenSumator() override;
  void OpenNote() override;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // The text is fitted again to the new width.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CommitOnExit();
  void ChangeTracking();
  void FitTextToWidth();
  bool IsCurrency() const;

  std::unique_ptr<TZeznawikControl> FZeznawikControl;
  TControlStates FControlStates;
  QString FDrawText, FInternalValue, FExternalValue, FTempValue, FStartValue;
  bool FStartValueAssigned = false;
  int FMaxLength = 0;
  QString FDictionarySymbol;
  QTimer FFocusNextTimer;
  QTimer FExitTimer;
  bool FLoopGlowAnimation = false;
  std::unique_ptr<TZeznawikGlow> FGlow;
  double FHorzScale = 1;
  bool FLockOnChangeTracking = false;
  bool FLockOnExit = false;
  std::uint32_t FActiveColor = 0xFFFFFFFF;
  TPopupMenuControl* FPopupMenuControl = nullptr;

  friend class TTrackBar;
};

class TMemo : public QPlainTextEdit, public IControlInterface, public uZeznawik::IZeznawikControlActions {
 public:
  explicit TMemo(QWidget* Parent = nullptr);
  ~TMemo() override;

  TZeznawikControl* ZeznawikControl() const { return FZeznawikControl.get(); }
  void SetZeznawikField(TZeznawikField* Value) { FZeznawikControl->SetZeznawikField(Value); }
  bool IsModified() const;
  std::uint32_t ActiveColor() const { return FActiveColor; }

  // --- IControlInterface ---
  void SetText(const QString& Value) override;
  QString GetText() override { return toPlainText(); }
  QWidget* GetControl() override { return this; }
  void ClearItems() override {}
  int GetItemCount() override { return 0; }
  void AddItem(const QString&) override {}
  TControlStates GetControlStates() override { return FControlStates; }
  void SetCaretPosition(int) override {}
  void UpdateColor() override;
  void SetDictionarySymbol(const QString& Value) override { FDictionarySymbol = Value; }
  QString GetDictionarySymbol() override { return FDictionarySymbol; }

  // --- IZeznawikControlActions: no sum window; the note opens from the
  // binder's own timer after the click.
  bool SumatorAvailable() override { return false; }
  void OpenSumator() override {}
  void OpenNote() override;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void CommitOnExit();

  std::unique_ptr<TZeznawikControl> FZeznawikControl;
  TControlStates FControlStates;
  QString FTempValue, FStartValue, FExternalValue;
  bool FStartValueAssigned = false;
  QString FDictionarySymbol;
  bool FLockOnExit = false;
  std::uint32_t FActiveColor = 0xFFFFFFFF;
  TPopupMenuControl* FPopupMenuControl = nullptr;
};

class TCheckBox : public QCheckBox, public IControlInterface, public uZeznawik::IZeznawikControlActions {
 public:
  explicit TCheckBox(QWidget* Parent = nullptr);
  ~TCheckBox() override;

  TZeznawikControl* ZeznawikControl() const { return FZeznawikControl.get(); }
  void SetZeznawikField(TZeznawikField* Value) { FZeznawikControl->SetZeznawikField(Value); }
  TZeznawikFormulRequire FormulRequire() const { return FZeznawikControl->FormulRequire; }
  void SetFormulRequire(TZeznawikFormulRequire Value) { FZeznawikControl->FormulRequire = Value; }
  // The frame's handler, called after the value has been written.
  std::function<void(TCheckBox*)> OnChange;
  void StartGlowAnimation();
  TZeznawikGlow* Glow() const { return FGlow.get(); }
  std::uint32_t ActiveColor() const { return FActiveColor; }

  // --- IControlInterface ---
  void SetText(const QString& Value) override;
  QString GetText() override;
  QWidget* GetControl() override { return this; }
  void ClearItems() override {}
  int GetItemCount() override { return 0; }
  void AddItem(const QString&) override {}
  TControlStates GetControlStates() override { return FControlStates; }
  void SetCaretPosition(int) override {}
  void UpdateColor() override;
  void SetDictionarySymbol(const QString& Value) override { FDictionarySymbol = Value; }
  QString GetDictionarySymbol() override { return FDictionarySymbol; }

  // --- IZeznawikControlActions: no sum window; the note opens from the
  // binder's own timer after the click.
  bool SumatorAvailable() override { return false; }
  void OpenSumator() override {}
  void OpenNote() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Changed();

  std::unique_ptr<TZeznawikControl> FZeznawikControl;
  TControlStates FControlStates;
  QString FDictionarySymbol;
  bool FClicked = false;
  bool FSetting = false;
  std::unique_ptr<TZeznawikGlow> FGlow;
  std::uint32_t FActiveColor = 0xFFFFFFFF;
};

class TComboBox;

// One row of the choice list's drop list.
class TRectangleListBoxItem : public QFrame {
 public:
  TRectangleListBoxItem(class TComboBoxList2* List, const QString& Text);
  QString Text() const;
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  class TComboBoxList2* FComboBoxList;
  QLabel* FCaption;
  bool FSelected = false;
};

// The choice list's own drop list, in the list's parent under the list.
class TComboBoxList2 : public QFrame {
 public:
  explicit TComboBoxList2(TComboBox* ComboBox);
  // Rebuilds the rows from the list's items and selects its index.
  void Update();
  int ItemIndex() const;
  void SetItemIndex(int Value);
  const std::vector<TRectangleListBoxItem*>& Items() const { return FItemList; }
  TComboBox* ComboBox() const { return FComboBox; }
  void RowClicked(TRectangleListBoxItem* Row);
  void Resize();

 private:
  TComboBox* FComboBox;
  QTimer FResizeTimer;
  std::vector<TRectangleListBoxItem*> FItemList;
};

class TComboBox : public QComboBox, public IControlInterface, public uZeznawik::IZeznawikControlActions {
 public:
  explicit TComboBox(QWidget* Parent = nullptr);
  ~TComboBox() override;

  TZeznawikControl* ZeznawikControl() const { return FZeznawikControl.get(); }
  void SetZeznawikField(TZeznawikField* Value) { FZeznawikControl->SetZeznawikField(Value); }
  TComboBoxList2* ComboBoxList() const { return FComboBoxList; }
  QLabel* Caption() const { return FCaption; }
  std::uint32_t ActiveColor() const { return FActiveColor; }
  // A click: the drop list opens or closes.
  void ToggleList();
  // The user picked Index (the drop list's row click).
  void PickIndex(int Index);

  // --- IControlInterface ---
  void SetText(const QString& Value) override;
  QString GetText() override { return QString::number(currentIndex()); }
  QWidget* GetControl() override { return this; }
  void ClearItems() override { clear(); }
  int GetItemCount() override { return count(); }
  void AddItem(const QString& Text) override { addItem(Text); }
  TControlStates GetControlStates() override { return FControlStates; }
  void SetCaretPosition(int) override {}
  void UpdateColor() override;
  void SetDictionarySymbol(const QString& Value) override { FDictionarySymbol = Value; }
  QString GetDictionarySymbol() override { return FDictionarySymbol; }

  // --- IZeznawikControlActions: no sum window; the note opens from the
  // binder's own timer after the click.
  bool SumatorAvailable() override { return false; }
  void OpenSumator() override {}
  void OpenNote() override;

  // The toolkit's own list never opens.
  void showPopup() override;
  void hidePopup() override {}

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowCaption();
  void Changed();

  std::unique_ptr<TZeznawikControl> FZeznawikControl;
  TControlStates FControlStates;
  QLabel* FCaption;
  QLabel* FImage;
  TComboBoxList2* FComboBoxList = nullptr;
  QString FDictionarySymbol;
  bool FSetting = false;
  std::uint32_t FActiveColor = 0xFFFFFFFF;
};

// The colour of a bound control by its state and its field's messages
// (result or read-only grey, hovered, focused, the worst message).
std::uint32_t ZeznawikControlColor(TZeznawikField* Field, TControlStates States, bool ReadOnly);

}  // namespace uZeznawikControls
