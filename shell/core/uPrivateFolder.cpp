/*
 * Provides a folder that only the current user may enter, and places byte-checked files in it.
 * ProgramTempFolder chooses the location and has EnsurePrivateFolder create or check it;
 * WriteVerifiedCopy repeats that check, then uses ReadRegularFile both to reuse an identical file
 * and to verify a new one. The only state kept between calls is the fallback folder, guarded by a
 * mutex.
 */
#include "shell/core/uPrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>

namespace {

// The running program's file name ("koltar2017"), from the kernel's link
// to the executable.
QString ProgramFileName() {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so the text is cut by the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n > 0) {
    const QString name = QFileInfo(QFile::decodeName(QByteArray(buffer, int(n)))).fileName();
    if (!name.isEmpty()) return name;
  }
  return QStringLiteral("koltar2017");
}

// The user's runtime folder when it is one: an absolute path to a folder of
// the user's own that no one else may enter.
QString UserRuntimeFolder() {
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.isEmpty() || runtime[0] != '/') return {};
  struct stat st {};
  // The mask 077 covers all group and other rights: mode 0700 passes, while 0750 leaves 050 and
  // the folder is refused.
  if (::stat(runtime.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & 077) != 0)
    return {};
  return QFile::decodeName(runtime);
}

}  // namespace

bool EnsurePrivateFolder(const QString& folder, QString& error) {
  const QByteArray path = QFile::encodeName(folder);
  const QFileInfo info(folder);
  if (!QFileInfo::exists(info.absolutePath()) && !QDir().mkpath(info.absolutePath())) {
    error = QStringLiteral("Nie można utworzyć folderu ") + folder;
    return false;
  }
  // An entry that already exists is no error yet; its type and owner are judged below.
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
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

QString ProgramTempFolder() {
  // mkdtemp makes a new name each time, so the folder it made is remembered and tried first;
  // otherwise later calls could each leave another folder behind.
  static std::mutex lock;
  static QString fallback;
  const std::lock_guard<std::mutex> guard(lock);
  if (!fallback.isEmpty()) {
    QString ignored;
    if (EnsurePrivateFolder(fallback, ignored)) return fallback + QLatin1Char('/');
  }
  const QString name = ProgramFileName();
  const QString runtime = UserRuntimeFolder();
  // With user id 1000 this gives "koltar2017" inside the runtime folder, or "koltar2017-1000" in
  // the shared temporary folder, where the id keeps users apart.
  const QString folder = runtime.isEmpty()
                             ? QDir(QDir::tempPath()).filePath(name + QLatin1Char('-') + QString::number(::geteuid()))
                             : QDir(runtime).filePath(name);
  QString error;
  if (EnsurePrivateFolder(folder, error)) return folder + QLatin1Char('/');
  // The name is taken by someone else: a folder of our own under another.
  QByteArray templ = QFile::encodeName(QDir(QDir::tempPath()).filePath(name + QStringLiteral("-XXXXXX")));
  // mkdtemp replaces the six X's inside templ and creates the folder with mode 0700. If this fails
  // too, the caller gets an empty string, on which LoadFromResource gives up.
  if (const char* made = ::mkdtemp(templ.data())) {
    fallback = QFile::decodeName(made);
    return fallback + QLatin1Char('/');
  }
  return {};
}

bool ReadRegularFile(const QString& path, QByteArray& out) {
  out.clear();
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // The check uses the open descriptor, so it describes the very file that is read, even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  out.reserve(qsizetype(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      // An interrupted read is repeated; any other error drops the partial content, so false
      // always comes with empty output. An empty file is a success.
      if (errno == EINTR) continue;
      ::close(fd);
      out.clear();
      return false;
    }
    if (n == 0) break;
    out.append(buffer, n);
  }
  ::close(fd);
  return true;
}

QString WriteVerifiedCopy(const QByteArray& bytes, const QString& folder, const QString& fileName, QString& error,
                          bool* written) {
  if (written) *written = false;
  // The name must be a single path component, or the file could land outside the checked folder:
  // "a/b" and ".." are refused.
  if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName == QLatin1String("..") ||
      fileName == QLatin1String(".")) {
    error = QStringLiteral("Niedozwolona nazwa pliku: ") + fileName;
    return {};
  }
  if (!EnsurePrivateFolder(folder, error)) return {};
  const QString path = QDir(QFileInfo(folder).absoluteFilePath()).filePath(fileName);
  QByteArray present;
  // On reuse written stays false, which tells the caller that this call did not create the file.
  if (ReadRegularFile(path, present) && present == bytes) return path;

  QSaveFile out(path);
  // QSaveFile writes a temporary file and renames it on commit. Without the fallback, open fails
  // rather than overwriting the target in place, so a failed write leaves the earlier file whole.
  out.setDirectWriteFallback(false);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
    error = QStringLiteral("Nie można zapisać pliku ") + path;
    return {};
  }
  if (written) *written = true;
  ::chmod(QFile::encodeName(path).constData(), 0700);
  if (!ReadRegularFile(path, present) || present != bytes) {
    error = QStringLiteral("Zapisana kopia biblioteki jest niezgodna: ") + path;
    return {};
  }
  return path;
}
