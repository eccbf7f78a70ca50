#pragma once

// The program settings dialog "Ustawienia programu": the editing and update
// options of the user settings and the clearing of the field history. The
// settings change only on "Zapisz"; "Zamknij" and the close box leave them
// as they were, the field history too.

#include "formview/uFormInternal.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TFieldHistoryModule;
class TSettingsModule;

class TSettingsForm : public TFormInternalOf<QDialog> {
  Q_OBJECT

 public:
  // `history` none: "Wyczyść podpowiedzi" has nothing to clear.
  TSettingsForm(TSettingsModule& Settings, TFieldHistoryModule* History, QWidget* parent = nullptr);

  QTabWidget* PageControl = nullptr;
  QCheckBox* cbShowCalloutMessagesWithFormulControl = nullptr;
  QCheckBox* cbAutoComplete = nullptr;
  QCheckBox* cbAutoCompleteMoreThan = nullptr;
  QSpinBox* sbAutoCompleteLength = nullptr;
  QLabel* lAutoCompleteLength = nullptr;
  QPushButton* bClearFieldHistory = nullptr;
  QCheckBox* cbTabStopOnResultFields = nullptr;
  QCheckBox* cbCheckNewVersionOnStartup = nullptr;
  QCheckBox* cbAutoDownloadNewVersion = nullptr;
  QPushButton* bProxySettings = nullptr;
  QPushButton* bSave = nullptr;
  QPushButton* bClose = nullptr;

  bool ClearFieldHistory() const { return FClearFieldHistory; }

  void cbAutoCompleteChange();
  void cbCheckNewVersionOnStartupChange();
  void bClearFieldHistoryClick();
  void bSaveClick();
  // Opens the internet-settings dialog (set by the program; tests replace it).
  std::function<void()> ShowInternetSettings;

 private:
  void FillControls();

  TSettingsModule& FSettings;
  TFieldHistoryModule* FHistory;
  bool FClearFieldHistory = false;
};

// Shows the dialog modally over the core's settings.
void ShowSettingsForm();

class TMainForm;
// The main window's settings and about commands open these dialogs.
void InstallProgramDialogs(TMainForm& window);
