#pragma once

// The new-version service: asks the update server which versions are
// offered, downloads the newest one in a worker thread and installs it by
// closing the program and starting the downloaded file with "/CopyAndRun=".
//
// Only HTTPS addresses are used, with the server's certificate verified.
// A download counts as complete only when the transfer ended well, the file
// is closed and its detached signature (the file's address + ".sig", ECDSA
// over SHA-256, DER) verifies with the public key built into the program;
// the signature is checked again right before the file is started. A
// download that fails, is aborted or is refused leaves no file behind.
//
// Every running program holds a lock file in the runtime folder; installing
// is refused while more than one is held. Main thread only, except the
// worker, which reaches the module only through queued calls.

#include "shell/uCore.h"
#include "vosk2lib/HttpTransport.h"
#include "vosk2lib/UVosk2LIBInternetSettings.h"
#include "vosk2lib/UVosk2LIBVerList.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class TSettingsModule;
class QWidget;

// The update server (its real address is set at release).
extern const QString kUpdateServerAddress;
// The public key of the release signatures (PEM).
extern const QByteArray kUpdatePublicKeyPem;

enum class TThreadWorkMode { twmCheckNewVersion, twmDownloadNewFile, twmCheckAndDownload };

class TUpdateModule;
using TOnNewVersion = std::function<void(TUpdateModule* Sender, const TListVersions& ListVersions)>;
using TOnDownloadProgress = std::function<void(TUpdateModule* Sender, qint64 Progress, qint64 Max)>;

// What the module works with; every empty entry takes the program's own.
struct TUpdateModuleOptions {
  QString BaseAddress;              // default kUpdateServerAddress
  // The HTTPS clients' proxy sources, secret store and further trust;
  // default the program's.
  std::optional<TInternetSettingsOptions> InternetOptions;
  QByteArray PublicKeyPem;          // default kUpdatePublicKeyPem
  QString ProgramFile;              // default the running program's file
  QString DownloadFolder;           // default the user's private data folder
  QString RuntimeFolder;            // default the user's runtime folder
  QString OwnFileVersion;           // default the core's FileVersion
  QDateTime ProgramFileDate;        // default the program file's modification
  // Starts the downloaded program; default a detached process.
  std::function<bool(const QString& program, const QStringList& arguments)> Launch;
  // The main window to close before installing; default the core's.
  std::function<QWidget*()> MainWindow;
};

// Whether the detached signature of the file verifies with the PEM public key.
bool VerifyUpdateSignature(const QString& fileName, const QByteArray& signature, const QByteArray& publicKeyPem);

class TUpdateModuleThread;

class TUpdateModule : public QObject, public ICoreModule {
  Q_OBJECT
 public:
  explicit TUpdateModule(TSettingsModule* SettingsModule, TUpdateModuleOptions options = {});
  ~TUpdateModule() override;

  bool IsNewVersion() const { return FIsNewVersion; }
  bool IsNewVersionDownloaded() const { return FIsNewVersionDownloaded; }
  const TListVersions& ListVersions() const { return FListVersions; }
  QString DownloadedFileName() const { return FDownloadedFileName; }
  bool WorkerRunning() const { return FCheckNewVersionThread != nullptr; }

  TOnNewVersion OnNewVersion;
  TOnDownloadProgress OnDownloadProgress;

  void CheckNewVersion();
  void CheckAndDownloadNewVersion();
  void DownloadNewVerson();
  void AbortDownloadNewVersion();
  void InstallNewVersion();
  // Compares the list with the running program; raises OnNewVersion when
  // a newer version is offered.
  void EvaluateNewVersion();

  // The programs holding a lock file in the runtime folder (this one included).
  int RunningInstances() const;
  // Sets the list as if the worker had fetched it (tests).
  void SetListVersions(const TListVersions& list) { FListVersions = list; }

 private:
  friend class TUpdateModuleThread;
  bool StartWorker(TThreadWorkMode mode, const QString& fileUrl);
  void WorkerListReady(const TListVersions& list);
  void WorkerProgress(qint64 received, qint64 announced);
  void WorkerDownloadDone(bool ok);
  void WorkerFinished(TUpdateModuleThread* thread);
  QString OwnFileVersion() const;
  QDateTime ProgramFileDate() const;

  TSettingsModule* FSettingsModule;
  TUpdateModuleOptions FOptions;
  TUpdateModuleThread* FCheckNewVersionThread = nullptr;
  TListVersions FListVersions;
  bool FIsNewVersion = false;
  bool FIsNewVersionDownloaded = false;
  QString FDownloadedFileName;
  QString FInstanceLockFile;
  int FInstanceLockFd = -1;
};

// The worker: one check, download or both; frees itself when it ends.
class TUpdateModuleThread : public QThread {
  Q_OBJECT
 public:
  struct TJob {
    TThreadWorkMode Mode = TThreadWorkMode::twmCheckNewVersion;
    QString Symbol, UniqueID, InternetSettings;
    QString BaseAddress, OwnFileVersion;
    TInternetSettingsOptions InternetOptions;
    QByteArray PublicKeyPem;
    QString FileName;  // target of the download
    QString FileURL;   // its source (download only)
  };
  TUpdateModuleThread(TUpdateModule* module, TJob job);

  void Abort() { FAbortDownloadFile.store(true); }
  bool AbortRequested() const { return FAbortDownloadFile.load(); }
  // The module is going: nothing more is handed to it.
  void Detach() { FUpdateModule = nullptr; }

 protected:
  void run() override;

 private:
  void Post(std::function<void(TUpdateModule&)> call);
  bool Download(const QString& url);

  QPointer<TUpdateModule> FUpdateModule;  // main thread only
  TJob FJob;
  std::atomic<qint64> FWorkCountMax{0};
  std::atomic<qint64> FWorkCount{0};
  std::atomic<bool> FAbortDownloadFile{false};
};

// The core's update entry.
std::unique_ptr<ICoreModule> MakeUpdateModule(TCore& Core);
// The core's update module; nullptr without a core or that module.
TUpdateModule* CoreUpdateModule();
