#pragma once

// The PIT-WZ request's child widgets: a check box over the request's check
// box model, the frame of one child (identification, the months of each
// person and the relief amounts) and the row of numbered buttons that
// selects the current child. Each is a thin view: it forwards the user's
// action to its model and the owner shows the outcome with Refresh.

// moc does not read the standard headers these bring in.
#ifndef Q_MOC_RUN
#include "opwz/UWZUlgaNaDzieckoFrame.h"
#endif

#include <QCheckBox>
#include <QFrame>

#include <array>
#include <vector>

class QLabel;
class QPushButton;
class TOPWZEdit;

class TWZCheckBoxUi : public QCheckBox {
  Q_OBJECT
 public:
  TWZCheckBoxUi(TWZCheckBox* model, const QString& text, QWidget* parent = nullptr);
  TWZCheckBox& Model() const { return *FModel; }
  // Shows the model's state, enabling and error (a red frame).
  void Refresh();

 private:
  TWZCheckBox* FModel;
};

class TUlgaNaDziecko_FrameUi : public QFrame {
  Q_OBJECT
 public:
  // `model` and `services` outlive the frame.
  TUlgaNaDziecko_FrameUi(TUlgaNaDziecko_Frame* model, IOPWZServices* services, QWidget* parent = nullptr);
  TUlgaNaDziecko_Frame& Model() const { return *FModel; }
  void Refresh();

  TOPWZEdit *ePESEL, *eNazwiskoDziecka, *eImieDziecka, *eDataUrDziecka;
  std::array<TOPWZEdit*, 2> eKwota;
  std::array<TWZCheckBoxUi*, 2> cCalyRok;
  std::array<std::array<TWZCheckBoxUi*, 12>, 2> cMiesiace;
  QWidget *lyDane, *lyPesel, *lyMiesMalzonka;
  QLabel *lPESELStatus, *lAlbo;

 Q_SIGNALS:
  // After any step of the frame (the owner refreshes the window).
  void Changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TUlgaNaDziecko_Frame* FModel;
};

class TButtonsTrackBarFrameUi : public QWidget {
  Q_OBJECT
 public:
  explicit TButtonsTrackBarFrameUi(TButtonsTrackBarFrame* model, QWidget* parent = nullptr);
  // Rebuilds the buttons when the model's row changed, and presses them.
  void Refresh();
  const std::vector<QPushButton*>& Buttons() const { return FButtons; }

 Q_SIGNALS:
  void Clicked(int number);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Place();

  TButtonsTrackBarFrame* FModel;
  std::vector<QPushButton*> FButtons;
};
