#pragma once

// The internet-settings dialog "Ustawienia internetowe": no proxy, the
// system's proxy (shown, not edited), or the program's own proxy with its
// http and https addresses and ports, user name and password. "Zapisz"
// writes the settings text into the user settings and saves them; the
// password goes to the secret store, never into the text. A port that is
// not a port number is named and nothing is saved.

#include "formview/uFormInternal.h"
#include "vosk2lib/UVosk2LIBInternetSettings.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TSettingsModule;

class TInternetSettingsForm : public TFormInternalOf<QDialog> {
  Q_OBJECT

 public:
  TInternetSettingsForm(TSettingsModule& Settings, TInternetSettingsOptions Options = ProgramInternetSettingsOptions(),
                        QWidget* parent = nullptr);
  ~TInternetSettingsForm() override;

  QTabWidget* PageControl = nullptr;
  QGroupBox* gbProxy = nullptr;
  QRadioButton* rbNoProxy = nullptr;
  QRadioButton* rbSystemProxy = nullptr;
  QRadioButton* rbSetAppProxy = nullptr;
  QLabel* lAddressHTTP = nullptr;
  QLabel* lPortHTTP = nullptr;
  QLabel* lAddressHTTPS = nullptr;
  QLabel* lPortHTTPS = nullptr;
  QLineEdit* eAddressHTTP = nullptr;
  QLineEdit* ePortHTTP = nullptr;
  QLineEdit* eAddressHTTPS = nullptr;
  QLineEdit* ePortHTTPS = nullptr;
  QCheckBox* cbCopyHTTPToHTTPS = nullptr;
  QGroupBox* gbAdditional = nullptr;
  QLabel* lUserName = nullptr;
  QLabel* lPassword = nullptr;
  QLineEdit* eUserName = nullptr;
  QLineEdit* ePassword = nullptr;
  QPushButton* bSave = nullptr;
  QPushButton* bClose = nullptr;

  TVosk2LIBInternetSettings& InternetSettings() { return *FInternetSettings; }

  void FillControls();
  void RadioButtonChange();
  void cbCopyHTTPToHTTPSChange();
  // False (and nothing saved) when a port is not a port number.
  bool bSaveClick();

 private:
  void EnableProxyControls(bool enabled);

  TSettingsModule& FSettings;
  std::unique_ptr<TVosk2LIBInternetSettings> FInternetSettings;
  bool FIsUpdating = false;
};

// Shows the dialog modally over `settings` (the core's when none).
void ShowInternetSettingsForm(TSettingsModule& settings, QWidget* parent = nullptr);
void ShowInternetSettingsForm();
