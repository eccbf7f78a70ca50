#pragma once

// The list of earlier values offered under a box while the user types into
// it: one item per value, top first, one of them selected; the field
// control fills it, moves its selection and accepts the selected value.

#include <QFrame>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <vector>

class TFormulControl;
class QLabel;
class TAutoCompletePanel;

class TAutoCompletePanelItem : public QFrame {
 public:
  explicit TAutoCompletePanelItem(TAutoCompletePanel* panel);
  ~TAutoCompletePanelItem() override;
  QString Text() const;
  void SetText(const QString& text);
  bool Selected() const { return FSelected; }
  void SetSelected(bool value);
  // The sides drawn while selected: bottom, top.
  bool BottomSide() const { return FBottom; }
  bool TopSide() const { return FTop; }
  QLabel* Caption() const { return FCaption; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class TAutoCompletePanel;
  void FitHeight();
  TAutoCompletePanel* FComboBoxList;
  QLabel* FCaption;
  bool FSelected = false;
  bool FTop = false, FBottom = false;
};

// Inside a sub-field panel the list is drawn at the box's scale, elsewhere
// this many times larger.
inline constexpr float kAutoCompletePanelScale = 1.6f;

class TAutoCompletePanel : public QFrame {
 public:
  // Hidden, on the box's page, never focused.
  explicit TAutoCompletePanel(TFormulControl* formulControl);
  ~TAutoCompletePanel() override;

  TFormulControl* FormulControl() const { return FFormulControl; }
  // Replaces the items by the values (top first).
  void Update(const QStringList& values);
  void UpdatePosition();
  // The text of the item at `index`; raises std::out_of_range outside the
  // list.
  QString GetValue(int index) const;
  int ItemIndex() const;
  void SetItemIndex(int index);
  int Count() const { return static_cast<int>(FItemList.size()); }
  TAutoCompletePanelItem* Item(int index) const { return FItemList.at(static_cast<std::size_t>(index)); }
  // The scale the list is drawn at.
  float Scale() const { return FScale; }
  QTimer& ResizeTimer() { return FResizeTimer; }

 private:
  friend class TAutoCompletePanelItem;
  void ItemResized() { FResizeTimer.start(); }
  void ResizeTick();
  void Forget(TAutoCompletePanelItem* item);

  TFormulControl* FFormulControl;
  QTimer FResizeTimer;
  std::vector<TAutoCompletePanelItem*> FItemList;
  float FScale = 1;
};
