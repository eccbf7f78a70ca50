#pragma once

// The rehabilitation dialog of the PIT-WZ request over its model: the
// monthly medicine expenses, the other expenses, the total, the option
// and the three buttons; the help links show their texts.

// moc does not read the standard headers these bring in.
#ifndef Q_MOC_RUN
#include "opwz/UWZRehabilitacja.h"
#endif

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class TOPWZEdit;

class TWZRehabilitacja_FormWindow : public QDialog {
  Q_OBJECT
 public:
  // `model` and `services` outlive the dialog.
  TWZRehabilitacja_FormWindow(TWZRehabilitacja_Form* model, IOPWZServices* services, QWidget* parent = nullptr);
  ~TWZRehabilitacja_FormWindow() override;

  TWZRehabilitacja_Form& Model() const { return *FModel; }
  void Refresh();
  // The modal loop for the model's ShowModal.
  static void Run(TWZRehabilitacja_Form& model, IOPWZServices* services, QWidget* parent);

  std::array<TOPWZEdit*, 12> eWydane, eDoOdliczenia;
  TOPWZEdit *ePies, *eSamochod, *ePrzewodnik, *eOdliczeniaNielimitowane, *eKwotaOgolem;
  QCheckBox* cbNieObliczajAutomatycznie;
  QPushButton *bPost, *bCancel, *bClear;
  QLabel* lCaption;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Changed();
  void FinishIfClosed();

  TWZRehabilitacja_Form* FModel;
  IOPWZServices* FServices;
};
