#pragma once

// The switch of the guide steps: a button drawn as a switch between "nie"
// and "tak" that shows a tick (image 2 of the guide image list) at its right
// while it is on, and none while it is off.

#include <QAbstractButton>

class QLabel;

class TSwitch : public QAbstractButton {
  Q_OBJECT

 public:
  explicit TSwitch(QWidget* parent = nullptr);

  bool IsChecked() const { return isChecked(); }
  // Sets the state; the tick follows only when the state changes.
  void SetIsChecked(bool value) { setChecked(value); }
  // The tick on show, or nullptr.
  QLabel* Glyph() const { return FGlyph; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateGlyph();

  QLabel* FGlyph = nullptr;
};
