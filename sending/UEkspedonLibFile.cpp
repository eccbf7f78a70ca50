#include "sending/UEkspedonLibFile.h"

#include "platform/ProgramResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

// The whole content of a regular file, read without following a symbolic
// link; false when it is none or cannot be read.
bool ReadRegularFile(const QString& path, QByteArray& out) {
  out.clear();
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    out.append(buffer, n);
  }
  ::close(fd);
  return true;
}

std::mutex& SourceLock() {
  static std::mutex lock;
  return lock;
}

TEkspedonLibSource& Source() {
  static TEkspedonLibSource source;
  return source;
}

std::weak_ptr<TLoadedLibrary>& Current() {
  static std::weak_ptr<TLoadedLibrary> current;
  return current;
}

}  // namespace

TLoadedLibrary::~TLoadedLibrary() {
  // Loaded with RTLD_NODELETE: closing drops the reference, the code stays.
  if (FHandle) ::dlclose(FHandle);
}

void* TLoadedLibrary::Resolve(const char* name) const { return FHandle ? ::dlsym(FHandle, name) : nullptr; }

bool EnsurePrivateFolder(const QString& folder, QString& error) {
  const QByteArray path = QFile::encodeName(folder);
  if (!QDir().mkpath(folder)) {
    error = QStringLiteral("Nie można utworzyć folderu ") + folder;
    return false;
  }
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
    error = QStringLiteral("Folder ") + folder + QStringLiteral(" nie należy do użytkownika.");
    return false;
  }
  if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) {
    error = QStringLiteral("Nie można zastrzec folderu ") + folder;
    return false;
  }
  return true;
}

QString PrivateLibraryFolder() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(QFile::decodeName(runtime)).isDir())
    return QDir(QFile::decodeName(runtime)).filePath(QStringLiteral("koltar2017"));
  return QDir(QDir::tempPath()).filePath(QStringLiteral("koltar2017-") + QString::number(::geteuid()));
}

QString WriteVerifiedCopy(const QByteArray& bytes, const QString& folder, const QString& fileName, QString& error) {
  if (fileName.isEmpty() || fileName.contains(QLatin1Char('/'))) {
    error = QStringLiteral("Niedozwolona nazwa pliku: ") + fileName;
    return {};
  }
  if (!EnsurePrivateFolder(folder, error)) return {};
  const QString path = QDir(QFileInfo(folder).absoluteFilePath()).filePath(fileName);
  QByteArray present;
  if (ReadRegularFile(path, present) && present == bytes) return path;

  QSaveFile out(path);
  out.setDirectWriteFallback(false);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
    error = QStringLiteral("Nie można zapisać pliku ") + path;
    return {};
  }
  ::chmod(QFile::encodeName(path).constData(), 0700);
  if (!ReadRegularFile(path, present) || present != bytes) {
    error = QStringLiteral("Zapisana kopia biblioteki jest niezgodna: ") + path;
    return {};
  }
  return path;
}

std::shared_ptr<TLoadedLibrary> LoadVerifiedLibrary(const QString& path, const QByteArray& expected,
                                                    QString& error) {
  if (!QFileInfo(path).isAbsolute()) {
    error = QStringLiteral("Biblioteka bez pełnej ścieżki: ") + path;
    return nullptr;
  }
  QByteArray present;
  if (!ReadRegularFile(path, present) || present != expected) {
    error = QStringLiteral("Kopia biblioteki jest niezgodna z wbudowaną: ") + path;
    return nullptr;
  }
  void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    const char* why = ::dlerror();
    error = QStringLiteral("Nie można załadować biblioteki ") + path + QStringLiteral(": ") +
            QString::fromLocal8Bit(why ? why : "");
    return nullptr;
  }
  return std::make_shared<TLoadedLibrary>(handle, path);
}

std::shared_ptr<TLoadedLibrary> LoadEmbeddedEkspedonLib(QString& error) {
  QByteArray bytes;
  if (!FindProgramResource(QString::fromLatin1(EkspedonLibResourceName), bytes) || bytes.isEmpty()) {
    error = QStringLiteral("Brak biblioteki ") + QString::fromLatin1(EkspedonLibFileName);
    return nullptr;
  }
  const QString path = WriteVerifiedCopy(bytes, PrivateLibraryFolder(), QString::fromLatin1(EkspedonLibFileName), error);
  if (path.isEmpty()) return nullptr;
  return LoadVerifiedLibrary(path, bytes, error);
}

void SetEkspedonLibSource(TEkspedonLibSource source) {
  std::lock_guard<std::mutex> guard(SourceLock());
  Source() = std::move(source);
  Current().reset();
}

std::shared_ptr<TLoadedLibrary> AcquireEkspedonLib(QString& error) {
  std::lock_guard<std::mutex> guard(SourceLock());
  if (std::shared_ptr<TLoadedLibrary> lib = Current().lock()) return lib;
  std::shared_ptr<TLoadedLibrary> lib = Source() ? Source()(error) : LoadEmbeddedEkspedonLib(error);
  Current() = lib;
  return lib;
}
