/*
 * Finds, fetches and installs a newer version of the program. The module, on the main thread,
 * copies what a request needs into a job. One worker at a time runs it and sends its results back
 * through Post in the order they arose. EvaluateNewVersion decides FIsNewVersion from the fetched
 * list, WorkerDownloadDone turns that and a verified file into FIsNewVersionDownloaded, and
 * InstallNewVersion acts only on the latter. OnNewVersion must be set before a check and
 * OnDownloadProgress before DownloadNewVerson, or the call does nothing.
 */
#include "shell/uUpdateModule.h"

#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uIconsModule.h"
#include "shell/uSettingsModule.h"
#include "shell/uStartParams.h"
#include "vosk2lib/UVosk2LIBInternetSettings.h"
#include "vosk2lib/UVosk2LibVerInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

const QString kUpdateServerAddress = QStringLiteral("https://aktualizacje.zeznawik.invalid");

// The release key's public half; the private half never leaves the release
// machine.
const QByteArray kUpdatePublicKeyPem =
    "-----BEGIN PUBLIC KEY-----\n"
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEVEnNZxsU3Lg0LVs6XKetvqWMSQQE\n"
    "VBCE7B3DjGkeEZHRJDcm04CU/aq2Cefx5mcLiSCC5oi1y4hAUS42GgRbIw==\n"
    "-----END PUBLIC KEY-----\n";

namespace {

// Upper bound in bytes for a detached signature. It applies while the signature is fetched, when
// it is read back from disk and when it is verified.
constexpr qsizetype kSignatureLimit = 1024;
constexpr int kConnectTimeoutMs = 20000;
const QString kInstanceLockPrefix = QStringLiteral("-instance-");

bool IsHttpsUrl(const QString& url) {
  const QUrl u(url, QUrl::StrictMode);
  // A ".invalid" host (the placeholder of an address not yet known) is never asked.
  return u.isValid() && u.scheme() == u"https" && !u.host().isEmpty() &&
         !u.host().endsWith(QStringLiteral(".invalid"), Qt::CaseInsensitive);
}

// Shared by the constructor, which names the lock file, and RunningInstances, which searches for
// it; the two must agree or running programs go uncounted.
QString InstanceLockPattern(const QString& symbol) { return symbol + kInstanceLockPrefix; }

QString ProgramFilePath(const TUpdateModuleOptions& o) {
  return o.ProgramFile.isEmpty() ? QCoreApplication::applicationFilePath() : o.ProgramFile;
}

// Without a core or its icons the box still appears, with an empty image.
void ShowUpdateMessage(TSettingsModule* settings, const QString& text, bool error) {
  const QImage image = Core && Core->IconsModule()
                           ? (error ? Core->IconsModule()->Error() : Core->IconsModule()->Warning())
                           : QImage();
  TMessageBoxForm::Show(MessageBoxMainWindow(), settings ? settings->ApplicationName : QStringLiteral("Zeznawik PIT 2017"),
                        text, image, {TMessageBoxButton::Create(QStringLiteral("Zamknij"), false, false, true)});
}

}  // namespace

// Streams the file through SHA-256 and checks the result against the signature. Anything that
// stops the check, such as an unreadable key, a file that cannot be opened or a read error, gives
// false, the same as a wrong signature.
bool VerifyUpdateSignature(const QString& fileName, const QByteArray& signature, const QByteArray& publicKeyPem) {
  if (signature.isEmpty() || signature.size() > kSignatureLimit || publicKeyPem.isEmpty()) return false;
  // The BIO reads the caller's bytes in place without copying them, so publicKeyPem must stay
  // alive until the key is parsed.
  BIO* bio = BIO_new_mem_buf(publicKeyPem.constData(), int(publicKeyPem.size()));
  if (!bio) return false;
  EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  if (!key) return false;
  bool ok = false;
  QFile file(fileName);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  if (ctx && file.open(QIODevice::ReadOnly) &&
      EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key) == 1) {
    // Set only once the context, the file and the key are all ready; from here a failed step can
    // only take it back. An empty file skips the updates and is still judged by the final check.
    ok = true;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (;;) {
      const qint64 n = file.read(block.data(), block.size());
      if (n < 0) {
        ok = false;
        break;
      }
      if (n == 0) break;
      if (EVP_DigestVerifyUpdate(ctx, block.constData(), size_t(n)) != 1) {
        ok = false;
        break;
      }
    }
    // OpenSSL returns 1 for a match, 0 for a mismatch and may return a negative value on other
    // errors, so the result is compared with 1 and not used as a truth value.
    ok = ok && EVP_DigestVerifyFinal(ctx, reinterpret_cast<const unsigned char*>(signature.constData()),
                                     size_t(signature.size())) == 1;
  }
  EVP_MD_CTX_free(ctx);
  EVP_PKEY_free(key);
  return ok;
}

// ---- The module ---------------------------------------------------------------------

TUpdateModule::TUpdateModule(TSettingsModule* SettingsModule, TUpdateModuleOptions options)
    : FSettingsModule(SettingsModule), FOptions(std::move(options)) {
  if (FOptions.BaseAddress.isEmpty()) FOptions.BaseAddress = kUpdateServerAddress;
  if (FOptions.PublicKeyPem.isEmpty()) FOptions.PublicKeyPem = kUpdatePublicKeyPem;
  const QString symbol = FSettingsModule ? FSettingsModule->ApplicationSymbol : QStringLiteral("KOLTAR");
  // The start-up's copy mode accepts only this file as the new version.
  FDownloadedFileName = FOptions.DownloadFolder.isEmpty()
                            ? UpdateDownloadFile()
                            : QDir(FOptions.DownloadFolder).filePath(QStringLiteral("NV") + symbol);
  const QString folder = QFileInfo(FDownloadedFileName).absolutePath();
  QDir().mkpath(folder);
  // Owner-only access keeps other accounts from replacing the file between its verification and
  // its start.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  // This program's instance marker: a lock file held while the module lives.
  QString runtime = FOptions.RuntimeFolder;
  if (runtime.isEmpty()) runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  // The resolved folder is stored back, because RunningInstances must search the same place the
  // marker is created in.
  FOptions.RuntimeFolder = runtime;
  if (!runtime.isEmpty() && QDir().mkpath(runtime)) {
    // The process id separates programs and the counter separates modules within one program, for
    // example "KOLTAR-instance-4321-0.lock" and then "KOLTAR-instance-4321-1.lock".
    static std::atomic<int> counter{0};
    FInstanceLockFile = QDir(runtime).filePath(InstanceLockPattern(symbol) + QString::number(getpid()) + u'-' +
                                               QString::number(counter.fetch_add(1)) + QStringLiteral(".lock"));
    const QByteArray path = QFile::encodeName(FInstanceLockFile);
    // Close-on-exec matters: a started program that inherited the descriptor would share the lock
    // and keep it held after this program ended.
    FInstanceLockFd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (FInstanceLockFd >= 0 && ::flock(FInstanceLockFd, LOCK_EX | LOCK_NB) != 0) {
      ::close(FInstanceLockFd);
      FInstanceLockFd = -1;
    }
  }
}

// Detach comes first, so calls the worker has already queued find no module and are dropped. If
// the worker ends within the second, it is deleted as this object's child. Otherwise it must lose
// its parent, since destroying a QThread that still runs aborts the program.
TUpdateModule::~TUpdateModule() {
  if (TUpdateModuleThread* t = FCheckNewVersionThread) {
    t->Detach();
    t->Abort();
    // A worker still in its request after a second goes on alone: it frees
    // itself and hands nothing to this module any more.
    if (!t->wait(1000)) t->setParent(nullptr);
    FCheckNewVersionThread = nullptr;
  }
  // Unlinking before closing removes the name while the lock is still held, so another program
  // does not find a leftover marker here.
  if (FInstanceLockFd >= 0) {
    ::unlink(QFile::encodeName(FInstanceLockFile).constData());
    ::close(FInstanceLockFd);
  }
}

// Tells live markers from stale ones by trying to lock them: the kernel drops a lock when its
// holder ends, even after a crash, so a lock that can be taken belongs to no running program.
// Counting therefore also tidies the folder.
int TUpdateModule::RunningInstances() const {
  if (FOptions.RuntimeFolder.isEmpty()) return FInstanceLockFd >= 0 ? 1 : 0;
  const QString symbol = FSettingsModule ? FSettingsModule->ApplicationSymbol : QStringLiteral("KOLTAR");
  const QDir dir(FOptions.RuntimeFolder);
  int count = 0;
  for (const QString& name :
       dir.entryList({InstanceLockPattern(symbol) + QStringLiteral("*.lock")}, QDir::Files | QDir::System)) {
    const QString path = dir.filePath(name);
    // The module's own marker is counted without probing.
    if (path == FInstanceLockFile && FInstanceLockFd >= 0) {
      ++count;
      continue;
    }
    const QByteArray p = QFile::encodeName(path);
    const int fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) continue;
    // The lock must be tried without blocking, or the count would wait until the other program
    // ended.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ++count;  // held by a running program
    } else {
      ::unlink(p.constData());  // left by a program that ended
    }
    ::close(fd);
  }
  return count;
}

QString TUpdateModule::OwnFileVersion() const {
  if (!FOptions.OwnFileVersion.isEmpty()) return FOptions.OwnFileVersion;
  return Core ? Core->FileVersion() : QString();
}

// Gives an invalid date when the program file cannot be found; EvaluateNewVersion then ignores
// entries of equal version.
QDateTime TUpdateModule::ProgramFileDate() const {
  if (FOptions.ProgramFileDate.isValid()) return FOptions.ProgramFileDate;
  return QFileInfo(ProgramFilePath(FOptions)).lastModified();
}

// Returns false, starting nothing, while a worker is still registered. The settings are copied
// here on the main thread, so the worker reads its own job and not the module; later changes to
// the settings affect only the next worker.
bool TUpdateModule::StartWorker(TThreadWorkMode mode, const QString& fileUrl) {
  if (FCheckNewVersionThread) return false;
  TUpdateModuleThread::TJob job;
  job.Mode = mode;
  if (FSettingsModule) {
    job.Symbol = FSettingsModule->ApplicationSymbol;
    job.UniqueID = FSettingsModule->Saved().UniqueID;
    job.InternetSettings = FSettingsModule->Saved().InternetSettings;
  } else {
    job.Symbol = QStringLiteral("KOLTAR");
  }
  job.BaseAddress = FOptions.BaseAddress;
  job.OwnFileVersion = OwnFileVersion();
  job.InternetOptions = FOptions.InternetOptions ? *FOptions.InternetOptions : ProgramInternetSettingsOptions();
  job.PublicKeyPem = FOptions.PublicKeyPem;
  job.FileName = FDownloadedFileName;
  job.FileURL = fileUrl;
  auto* thread = new TUpdateModuleThread(this, std::move(job));
  FCheckNewVersionThread = thread;
  // The worker emits finished after its Post calls, and both arrive through the main thread's
  // event queue. WorkerListReady and WorkerDownloadDone thus still see this worker as registered
  // and can read its abort flag.
  connect(thread, &QThread::finished, this, [this, thread] { WorkerFinished(thread); });
  // Connected to the thread itself and not to the module, so a worker that outlives the module is
  // still freed.
  connect(thread, &QThread::finished, thread, &QObject::deleteLater);
  thread->start();
  return true;
}

void TUpdateModule::WorkerFinished(TUpdateModuleThread* thread) {
  // The comparison keeps a late signal from clearing the pointer to a newer worker.
  if (FCheckNewVersionThread == thread) FCheckNewVersionThread = nullptr;
}

void TUpdateModule::CheckNewVersion() {
  if (OnNewVersion) StartWorker(TThreadWorkMode::twmCheckNewVersion, {});
}

void TUpdateModule::CheckAndDownloadNewVersion() {
  if (OnNewVersion) StartWorker(TThreadWorkMode::twmCheckAndDownload, {});
}

// Needs a positive verdict from EvaluateNewVersion and takes the first entry of the list. Called
// directly from an OnNewVersion that a worker's list raised, it starts nothing, because that
// worker is registered until its finished signal is handled.
void TUpdateModule::DownloadNewVerson() {
  if (!FIsNewVersion || FIsNewVersionDownloaded || !OnDownloadProgress || FCheckNewVersionThread) return;
  if (FListVersions.Count() < 1) return;
  StartWorker(TThreadWorkMode::twmDownloadNewFile, FListVersions.GetItems(0).url);
}

void TUpdateModule::AbortDownloadNewVersion() {
  // Only raises a flag. The worker looks at it while the program file arrives and once more after
  // the transfer; a list or signature request runs on regardless.
  if (FCheckNewVersionThread) FCheckNewVersionThread->Abort();
}

void TUpdateModule::WorkerListReady(const TListVersions& list) {
  FListVersions = list;
  EvaluateNewVersion();
}

// Walks the list until one entry counts as newer. Without OnNewVersion it returns early and leaves
// the previous verdict standing.
void TUpdateModule::EvaluateNewVersion() {
  if (!OnNewVersion) return;
  FIsNewVersion = false;
  const QString own = OwnFileVersion();
  const QDate fileDay = ProgramFileDate().date();
  for (int i = 0; i < FListVersions.Count() && !FIsNewVersion; ++i) {
    const TRecordVersion r = FListVersions.GetItems(i);
    const int c = CompareVersion(r.wersja, own);
    if (c == 1) {
      FIsNewVersion = true;
    } else if (c == 0) {
      // An equal version is offered only if its ISO date is a later day than the program file's:
      // with a file of 2018-02-03, an entry dated 2018-02-10 is new, while one dated 2018-02-03 or
      // without a readable date is not.
      const QDate day = QDate::fromString(r.data, Qt::ISODate);
      FIsNewVersion = day.isValid() && fileDay.isValid() && day > fileDay;
    }
  }
  if (FIsNewVersion) OnNewVersion(this, FListVersions);
}

void TUpdateModule::WorkerProgress(qint64 received, qint64 announced) {
  // The last block is not yet the end: the file is closed and its
  // signature checked first (WorkerDownloadDone).
  if (FCheckNewVersionThread && FCheckNewVersionThread->AbortRequested()) {
    FIsNewVersionDownloaded = false;
    return;
  }
  // Without an announced size nothing is known before the end; a count
  // that reached the size is reported only once the file was checked.
  if (announced <= 0 || received >= announced) return;
  // With 1000 bytes announced, 400 is passed on but 1000 is held back, so a listener may take
  // Progress equal to Max as the sign of a finished, verified download.
  if (OnDownloadProgress) OnDownloadProgress(this, received, announced);
}

void TUpdateModule::WorkerDownloadDone(bool ok) {
  const bool aborted = FCheckNewVersionThread && FCheckNewVersionThread->AbortRequested();
  // A file of a version that is not newer than the running one is no update.
  FIsNewVersionDownloaded = ok && !aborted && FIsNewVersion;
  // In the combined mode the worker downloads without waiting for the verdict on the list, so a
  // sound file may turn out not to be newer and is deleted here. When ok is false, Download has
  // already done its own cleaning up.
  if (!FIsNewVersionDownloaded) {
    if (ok) {
      QFile::remove(FDownloadedFileName);
      QFile::remove(FDownloadedFileName + QStringLiteral(".sig"));
    }
    return;
  }
  const qint64 size = QFileInfo(FDownloadedFileName).size();
  // The one report with Progress equal to Max, sent after FIsNewVersionDownloaded is set so that
  // the listener may install at once.
  if (OnDownloadProgress) OnDownloadProgress(this, size, size);
}

// The checks run from the file itself to the surroundings, and the main window is closed last, so
// a refusal leaves the program open. A missing write permission or a second instance keeps the
// download, and the user can try again.
void TUpdateModule::InstallNewVersion() {
  if (!FIsNewVersionDownloaded) return;
  if (!QFileInfo::exists(FDownloadedFileName)) {
    ShowUpdateMessage(FSettingsModule, QStringLiteral("Błąd, nieznaleziono pliku instalatora."), true);
    return;
  }
  QFile signature(FDownloadedFileName + QStringLiteral(".sig"));
  // Reads one byte more than the limit: an oversized file yields 1025 bytes and is refused,
  // instead of being cut to 1024 and checked as if whole.
  const QByteArray sig = signature.open(QIODevice::ReadOnly) ? signature.read(kSignatureLimit + 1) : QByteArray();
  // The file may have changed on disk since the worker verified it, so the earlier result is not
  // relied on.
  if (!VerifyUpdateSignature(FDownloadedFileName, sig, FOptions.PublicKeyPem)) {
    FIsNewVersionDownloaded = false;
    QFile::remove(FDownloadedFileName);
    QFile::remove(FDownloadedFileName + QStringLiteral(".sig"));
    ShowUpdateMessage(FSettingsModule,
                      QStringLiteral("Pobrany plik nowej wersji programu nie ma poprawnego podpisu i został usunięty."),
                      true);
    return;
  }
  const QString program = QFileInfo(ProgramFilePath(FOptions)).absoluteFilePath();
  if (!QFileInfo(program).isWritable()) {
    ShowUpdateMessage(FSettingsModule,
                      QStringLiteral("Nie można zainstalować nowej wersji: brak prawa zapisu do pliku programu %1.")
                          .arg(QDir::toNativeSeparators(program)),
                      false);
    return;
  }
  if (RunningInstances() != 1) {
    ShowUpdateMessage(FSettingsModule,
                      QStringLiteral("Przed instalacją należy zamknąć pozostałe otwarte instancje programu."), false);
    return;
  }
  QWidget* main = FOptions.MainWindow ? FOptions.MainWindow() : dynamic_cast<QWidget*>(Core ? Core->MainWindow : nullptr);
  // close() returns false when the window declines to close; the installation is then dropped and
  // the download stays.
  if (main && !main->close()) return;
  // Download stores the file without the execute right; it is granted only now, after the
  // signature check.
  QFile::setPermissions(FDownloadedFileName, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The new program is told the path of the running one, which is the file it is to replace.
  const QStringList arguments{QStringLiteral("/CopyAndRun=") + program};
  if (FOptions.Launch) FOptions.Launch(FDownloadedFileName, arguments);
  else QProcess::startDetached(FDownloadedFileName, arguments);
}

// ---- The worker ---------------------------------------------------------------------

TUpdateModuleThread::TUpdateModuleThread(TUpdateModule* module, TJob job)
    : QThread(module), FUpdateModule(module), FJob(std::move(job)) {}

void TUpdateModuleThread::Post(std::function<void(TUpdateModule&)> call) {
  // Queued on this object, which lives on the main thread while the worker runs.
  QMetaObject::invokeMethod(
      this,
      [this, call = std::move(call)] {
        // Runs on the main thread, where the module is also destroyed, so the pointer cannot
        // become null between the test and the call.
        if (FUpdateModule) call(*FUpdateModule);
      },
      Qt::QueuedConnection);
}

// A check fetches and filters the list, a download uses the job's address, and the combined mode
// does both, taking the first address left after filtering. A check that fails posts nothing, so
// neither callback is raised.
void TUpdateModuleThread::run() {
  QString url = FJob.FileURL;
  if (FJob.Mode != TThreadWorkMode::twmDownloadNewFile) {
    try {
      TListVersions list;
      TUpdateRequestSettings request;
      request.BaseAddress = FJob.BaseAddress;
      request.OwnFileVersion = FJob.OwnFileVersion;
      request.InternetOptions = FJob.InternetOptions;
      if (!IsHttpsUrl(request.BaseAddress)) return;
      if (!DownloadListVersions(FJob.Symbol, FJob.UniqueID, list, FJob.InternetSettings, request)) return;
      list.Filtruj();
      url = list.Count() > 0 ? list.GetItems(0).url : QString();
      // The list is captured by value, because the local one is gone by the time the main thread
      // handles the call.
      Post([list](TUpdateModule& m) { m.WorkerListReady(list); });
    } catch (...) {
      return;  // the check finds nothing
    }
  }
  if (FJob.Mode == TThreadWorkMode::twmCheckNewVersion) return;
  if (url.isEmpty() || FJob.FileName.isEmpty()) return;
  const bool ok = Download(url);
  // Posted after the list, so in the combined mode FIsNewVersion is already decided when the
  // result arrives.
  Post([ok](TUpdateModule& m) { m.WorkerDownloadDone(ok); });
}

// Fetches the signature, then the file, verifies the file on disk and only then stores the
// signature beside it. True means that both files are complete.
bool TUpdateModuleThread::Download(const QString& url) {
  if (!IsHttpsUrl(url)) return false;
  const QString signatureName = FJob.FileName + QStringLiteral(".sig");
  // Removed before anything else, so an old signature cannot end up beside a new file.
  QFile::remove(signatureName);
  // A download that, once it began writing the file, does not end with the
  // file verified and its signature stored beside it leaves neither: no
  // partial, empty or unverified file stays in the download folder.
  bool started = false, kept = false;
  const auto cleanup = qScopeGuard([&] {
    if (!started || kept) return;
    QFile::remove(FJob.FileName);
    QFile::remove(signatureName);
  });
  bool transferred = false;
  try {
    const TInternetSettingsOptions& options = FJob.InternetOptions;
    // The signature first: small, kept in memory until the file verifies.
    std::unique_ptr<TMainIdHTTP> sigClient = CreateMainIdHTTPFromText(FJob.InternetSettings, true, options);
    // The address was checked by IsHttpsUrl, but the target of a redirect would not be, so
    // redirects are not followed.
    sigClient->HandleRedirects = false;
    sigClient->Session().ConnectTimeoutMs = kConnectTimeoutMs;
    TMainIdHTTP* sc = sigClient.get();
    sigClient->OnWork = [sc](qint64 count) {
      // Stops an oversized answer while it is still arriving, instead of collecting it all in
      // memory.
      if (count > kSignatureLimit) sc->Disconnect();
    };
    const QByteArray signature = sigClient->Get(url + QStringLiteral(".sig"));
    sigClient.reset();
    if (signature.isEmpty() || signature.size() > kSignatureLimit) return false;

    QFile file(FJob.FileName);
    // Set before the file is opened, so that a failed open is cleaned up as well.
    started = true;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    std::unique_ptr<TMainIdHTTP> client = CreateMainIdHTTPFromText(FJob.InternetSettings, true, options);
    client->HandleRedirects = false;
    client->Session().ConnectTimeoutMs = kConnectTimeoutMs;
    TMainIdHTTP* c = client.get();
    const auto report = [this] {
      // The values are read here on the worker, so each queued report carries the counts of its
      // own moment.
      const qint64 received = FWorkCount.load(), announced = FWorkCountMax.load();
      Post([received, announced](TUpdateModule& m) { m.WorkerProgress(received, announced); });
    };
    client->OnWorkBegin = [this, report](qint64 max) {
      FWorkCountMax.store(max);
      FWorkCount.store(0);
      report();
    };
    client->OnWork = [this, c, report](qint64 count) {
      FWorkCount.store(count);
      // An abort takes effect when the next block arrives, since the flag is tested only in this
      // callback during the transfer.
      if (FAbortDownloadFile.load()) c->Disconnect();
      report();
    };
    client->OnWorkEnd = [report] { report(); };
    client->Get(url, &file);
    client.reset();
    // Flushing brings out write errors, such as a full disk, that buffered writes have not shown
    // yet.
    const bool written = file.error() == QFileDevice::NoError && file.flush();
    file.close();
    // When a size was announced it must be met exactly: 4000 of 5000 bytes fails. With no
    // announced size the signature alone shows whether the file is whole.
    transferred = written && file.error() == QFileDevice::NoError && !FAbortDownloadFile.load() &&
                  (FWorkCountMax.load() <= 0 || FWorkCount.load() == FWorkCountMax.load());
    if (!transferred) return false;
    // Must follow close(), because the check opens the file again by name and would miss bytes
    // still buffered.
    if (!VerifyUpdateSignature(FJob.FileName, signature, FJob.PublicKeyPem)) {
      QFile::remove(FJob.FileName);
      return false;
    }
    QFile sig(signatureName);
    if (!sig.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    sig.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // A signature written only in part leaves kept false, and the guard then removes the verified
    // file too.
    kept = sig.write(signature) == signature.size() && sig.flush();
    return kept;
  } catch (...) {
    return false;
  }
}

// ---- The core's entry ---------------------------------------------------------------

std::unique_ptr<ICoreModule> MakeUpdateModule(TCore& core) {
  // The module keeps this pointer and reads it at each worker start, so the settings module has to
  // outlive it.
  return std::make_unique<TUpdateModule>(core.SettingsModule());
}

TUpdateModule* CoreUpdateModule() { return Core ? dynamic_cast<TUpdateModule*>(Core->UpdateModule()) : nullptr; }
