#pragma once

// The sending library's hidden data form: it owns the data of one sending
// run (the form set the host handed over, the record store with every
// form's send record, the parameter file shared by all runs on the
// computer) and connects the store to the sending wizard through the
// wizard's save, load and close events. It is never shown; its one window,
// the open-file dialog of the stand-alone start, goes through a hook.

#include "ekspedonlib/engine/UFormulData.h"
#include "vosk2lib/ekspedon/UMRVIniFiles2.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QObject;

namespace ekspedon {

// The wizard's record events: write one record; read one record's unpacked
// send-entry list; the wizard is about to close.
using TSaveDataEvent = std::function<void(QObject* Sender, const QString& TypeID, const QString& ID,
                                          const QString& AData, const QString& AStates, const QString& ANrRefs)>;
using TLoadDataEvent = std::function<void(QObject* Sender, const QString& ID, QString& AData)>;
using TCloseQueryEvent = std::function<void(QObject* Sender, bool& CanClose)>;

// What the hidden data form needs of the sending wizard. The handlers refer
// to the data form: the wizard is freed first.
class IEkspedon3Wizard {
 public:
  virtual ~IEkspedon3Wizard() = default;
  // Whether a save handler is connected already.
  virtual bool IsSaveDataConnected() const = 0;
  virtual void ConnectDataHandlers(TSaveDataEvent OnSaveData, TLoadDataEvent OnLoadData,
                                   TCloseQueryEvent OnCloseQuery) = 0;
  // The documents of the set in set order, each with its user caption.
  virtual void SetFormulList(const std::vector<std::pair<QString, TFormulData*>>& forms) = 0;
};

// The open-file dialog of the stand-alone start.
struct TOpenFileDialogSettings {
  QString Title = QStringLiteral("Otwórz dane do wysłania");
  QString Filter = QStringLiteral("Dane do wysłania|1*.dta|Wszystkie|*.*");
  QString DefaultExt = QStringLiteral("DTA");
  bool HideReadOnly = true;
  bool PathMustExist = true;
  bool FileMustExist = true;
  bool EnableSizing = true;
};

class IOpenFileDialogHook {
 public:
  virtual ~IOpenFileDialogHook() = default;
  // Shows the dialog; false when the user cancels.
  virtual bool Execute(const TOpenFileDialogSettings& settings, QString& fileName) = 0;
};

// How the form is created.
struct TEkspedon3StartOptions {
  // The stand-alone start: ShowWizard is the call that creates the forms.
  bool StandAloneStart = false;
  // The host process's command-line parameters, without the program name.
  QStringList Params;
  IOpenFileDialogHook* FileDialog = nullptr;
  // The parameter file; GetParamFileName() ("Ekspedon.dta" in the folder
  // "Morvik" of the shared application-data folder) when empty.
  QString ParamFilePath;
  // The folder a record-store name without one is expanded against; the
  // process's current folder when empty.
  QString CurrentDir;
  // Today's date and time; the real clock when unset.
  std::function<QDateTime()> Now;
};

class TEkspedon3_Form {
 public:
  explicit TEkspedon3_Form(const TEkspedon3StartOptions& options = TEkspedon3StartOptions());
  ~TEkspedon3_Form();
  TEkspedon3_Form(const TEkspedon3_Form&) = delete;
  TEkspedon3_Form& operator=(const TEkspedon3_Form&) = delete;

  // The form set of the run, or none.
  std::unique_ptr<TZestawFormularzy> zestaw;
  // The record store: one section per form ID holding its send record.
  std::unique_ptr<TFastMemIniFile> dataFile;
  // The parameter file shared by all runs, or none (the main road).
  std::unique_ptr<TFastMemIniFile> paramFile;

  // The stand-alone start was cancelled in the open-file dialog: the wizard
  // run ends at once without data.
  bool StartCancelled() const { return startCancelled_; }

  // Loads a form-data text into the set (created when there is none; the
  // forms are appended) and marks the set as not modified.
  void WczytajDane(const QStringList& S);
  // Connects the store to the wizard and gives it the document list, once
  // per run; nothing without a form set.
  void WypelnijOknoWysylki(IEkspedon3Wizard& wizard);

  // The wizard's handlers.
  void SaveData(QObject* Sender, const QString& TypeID, const QString& ID, const QString& AData,
                const QString& AStates, const QString& ANrRefs);
  // Raises EZLibError for a packed Data value that does not unpack.
  void LoadData(QObject* Sender, const QString& ID, QString& AData);
  void CloseQuery(QObject* Sender, bool& CanClose);

 private:
  void StandAloneStart(const TEkspedon3StartOptions& options);
  void WriteParamFile(const QString& TypeID, const QString& ID, const QString& AStates, const QString& ANrRefs);

  std::function<QDateTime()> now_;
  bool startCancelled_ = false;
};

// The lines of a text file: by its byte-order mark, else UTF-8 when it is
// well-formed UTF-8, else Windows-1250. Empty when it cannot be read.
QStringList ReadTextFileLines(const QString& fileName);

}  // namespace ekspedon
