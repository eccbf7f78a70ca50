#pragma once

// The form view's rectangle that turns itself into a tab item, a tab strip,
// a check box with a wrapping caption or an image button (the main window's
// tabs, the forms tree's item buttons, the questionnaire, the print
// window), and the delay after which a field control reacts to the pointer
// resting on it.

#include <QBrush>
#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QString>
#include <QTimer>

#include <functional>

class QLabel;
class TSpeedButton;
class TImage;

enum class TComponentType { ctDefault, ctTabItem, ctTabControl, ctCheckBox, ctButton };

class TRectangle;
// Sender: the tab item; NewValue: the checked state asked for; Allow: true on
// entry, false refuses.
using TOnBeforeChangeEvent = std::function<void(TRectangle* Sender, bool NewValue, bool& Allow)>;
using TRectangleNotifyEvent = std::function<void(TRectangle* Sender)>;

class TRectangle : public QFrame {
  Q_OBJECT

 public:
  static constexpr quint32 kBarChecked = 0xFF00AEDB;
  static constexpr quint32 kBarHighlighted = 0xFF006400;
  static constexpr quint32 kBarDefault = 0xFFD3D3D3;

  explicit TRectangle(QWidget* AOwner = nullptr);
  ~TRectangle() override;

  TComponentType ComponentType() const { return FComponentType; }
  void SetComponentType(TComponentType Value);

  // Tab item.
  TSpeedButton* TabSpeedButton() const { return FTabSpeedButton; }
  QString TabItemText() const;
  void SetTabItemText(const QString& Value);
  bool TabItemChecked() const { return FTabItemChecked; }
  void SetTabItemChecked(bool Value);
  bool TabItemHighLight() const { return FTabItemHighLight; }
  void SetTabItemHighLight(bool Value);
  int TabItemMaxWidth = 0;
  TRectangleNotifyEvent TabItemOnChange;
  // The bar's colour (ARGB).
  quint32 TabItemBarColor() const { return FBarColor; }

  // Tab strip.
  TRectangleNotifyEvent TabControlOnChange;
  TOnBeforeChangeEvent TabControlOnBeforeChange;
  void TabControlResize();

  bool ResizeRightSide = false;

  // Check box.
  QCheckBox* CheckBox() const { return FCheckBox; }
  QString CheckBoxText() const;
  void SetCheckBoxText(const QString& Value);
  bool CheckBoxValue() const { return FCheckBox && FCheckBox->isChecked(); }
  void SetCheckBoxValue(bool Value);

  // Button.
  TSpeedButton* Button() const { return FButton; }
  TImage* ButtonImage() const { return FButtonImage; }
  QImage ButtonBitmap() const;
  void SetButtonBitmap(const QImage& Value);

  // The click of the rectangle (for ctButton: the button's click).
  std::function<void(TRectangle*)> OnClick;
  std::function<void(TRectangle*)> OnMouseEnter;
  std::function<void(TRectangle*)> OnMouseLeave;
  // Runs before a tab item is checked by a click: the active field
  // control's value is committed (the form view installs it).
  static std::function<void()>& CommitActiveValue();

  // A click as the user's.
  void Click();

  // The rectangle's own fill and outline (none at first and after every
  // change of kind).
  void SetFill(const QBrush& Value);
  void SetStroke(quint32 Value);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RecolourBar();
  void FitCheckBox();

  TComponentType FComponentType = TComponentType::ctDefault;
  QBrush FFill;
  quint32 FStroke = 0;
  TSpeedButton* FTabSpeedButton = nullptr;
  QLabel* FTabItemLabel = nullptr;
  QFrame* FTabItemRectangle = nullptr;
  bool FTabItemChecked = false;
  bool FTabItemHighLight = false;
  quint32 FBarColor = kBarDefault;
  QLabel* FCheckBoxLabel = nullptr;
  QCheckBox* FCheckBox = nullptr;
  TSpeedButton* FButton = nullptr;
  TImage* FButtonImage = nullptr;
};

// What the drop-down list asks of its choice control.
class IComboBoxList2Owner {
 public:
  virtual ~IComboBoxList2Owner() = default;
  // The control on the page; the list stands in its parent.
  virtual QWidget* ComboBoxControl() = 0;
  virtual QStringList ComboBoxEntries() = 0;
  virtual double ComboBoxScale() = 0;
  // The control's shown height (its scale times its layout height).
  virtual double ComboBoxShownHeight() = 0;
  // The control takes the chosen entry.
  virtual void SetComboBoxItemIndex(int Index) = 0;
};

class TRectangleListBoxItem;

// The drop-down list of a choice control: one item per entry, in the
// control's order, placed under the control and as wide as it.
class TComboBoxList2 : public QFrame {
  Q_OBJECT

 public:
  explicit TComboBoxList2(IComboBoxList2Owner* ComboBox);
  ~TComboBoxList2() override;

  void Update();
  int ItemIndex() const;
  // Selects item Value when 0 <= Value < count; other values are ignored.
  void SetItemIndex(int Value);
  const QList<TRectangleListBoxItem*>& Items() const { return FItemList; }
  IComboBoxList2Owner* ComboBox() const { return FComboBox; }
  QTimer* ResizeTimer() const { return FResizeTimer; }
  // The list's height from its items (the resize timer's work).
  void FitHeight();

 private:
  friend class TRectangleListBoxItem;
  IComboBoxList2Owner* FComboBox;
  QTimer* FResizeTimer;
  QList<TRectangleListBoxItem*> FItemList;
};

class TRectangleListBoxItem : public QFrame {
  Q_OBJECT

 public:
  enum TSide { sdNone = 0, sdTop = 1, sdBottom = 2 };

  explicit TRectangleListBoxItem(TComboBoxList2* ComboBoxList);
  ~TRectangleListBoxItem() override;

  bool Selected() const { return FSelected; }
  void SetSelected(bool Value);
  QString Text() const;
  void SetText(const QString& Value);
  QLabel* Caption() const { return FCaption; }
  // The sides drawn (TSide flags).
  int Sides() const { return FSides; }

  void Click();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitCaption();

  TComboBoxList2* FComboBoxList;
  QLabel* FCaption;
  bool FSelected = false;
  int FSides = sdNone;
};

// The pointer's rest on a field control: entering schedules the show step,
// leaving the hide step, each 500 ms later; a new request replaces the
// pending one, and the owner's destruction stops it (the timer is the
// owner's child). No thread is involved.
class TMouseOverDelay : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDelayMs = 500;

  explicit TMouseOverDelay(QObject* Owner);

  void Enter();
  void Leave();
  void Stop() { FTimer->stop(); }
  bool Pending() const { return FTimer->isActive(); }
  // The pending step is the show step.
  bool PendingShow() const { return FTimer->isActive() && FShow; }
  // The pending step now, as the timer would (tests).
  void Fire();

  std::function<void()> OnShow;
  std::function<void()> OnHide;

  QTimer* Timer() const { return FTimer; }

 private:
  void Run();

  QTimer* FTimer;
  bool FShow = false;
};
