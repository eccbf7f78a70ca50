#pragma once

// The PIT-OP statement's window: the statement's sections with their
// edits, the NIP/PESEL choice, the organisation and office choosers, the
// panel of the data received from the gateway and the action buttons, all
// forwarding to TOP_Form.

// moc does not read the standard headers these bring in.
#ifndef Q_MOC_RUN
#include "opwz/UOP_Form.h"
#endif

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TOPWZCheckBox;
class TOPWZEdit;

class TOP_FormWindow : public QDialog {
  Q_OBJECT
 public:
  TOP_FormWindow(IOPWZServices* services, QWidget* parent = nullptr, const TBazaKRS& register_ = GetBazaKRS());
  ~TOP_FormWindow() override;

  TOP_Form& Form() { return *FForm; }
  // Shows what the statement holds.
  void RefreshAll();

  // Creates the window with the statement text, shows it modally and frees
  // it; the save event stores the statement under FileName.
  static void ShowForm(QWidget* owner, IOPWZServices* services, const QString& FileName, TOP_Form::TOnSave OnSave,
                       const QString& data);

  TOPWZEdit *eNumerIdent, *eRok, *eUS, *eNazwisko, *eImie, *eDataUr, *eKRS, *eCel, *eKontakt;
  TOPWZEdit *eNrRef, *eStatus, *eStatusTx;
  TOPWZCheckBox* cZgoda;
  QRadioButton *r_nip, *r_pesel;
  QWidget *lNIPPESEL, *eDekLayout;
  QLabel *lNipPeselError, *lNazwaOPP, *Rectangle1;
  QPushButton *bUS, *bOPP, *bGetStatus, *bPrintUPO, *bSave, *bSend, *bPrint, *bOpen, *bExit;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<TOP_Form> FForm;
  IOPWZServices* FServices;
  bool FShownOnce = false;
};
