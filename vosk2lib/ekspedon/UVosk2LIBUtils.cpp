/*
 * Path and text helpers, most of them pure functions. The folder getters return paths ending in a
 * slash, or an empty string on failure. The program folder is worked out once, while the temporary
 * folder is checked again at each request and replaced when it no longer passes.
 */
#include "vosk2lib/ekspedon/UVosk2LIBUtils.h"

#include "vosk2lib/UVosk2LibUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace ekspedon {

namespace {

// A folder of ours, not a link, with no access for others.
bool IsPrivateFolder(const QByteArray& path) {
  struct stat st {};
  // lstat looks at a link itself, so a link to a folder fails the S_ISDIR test.
  if (lstat(path.constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

QString MakePrivateTempDir() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!runtime.isEmpty()) {
    const QByteArray dir = QFile::encodeName(runtime + QStringLiteral("/ekspedonlib"));
    // An existing folder is accepted too, but mkdir says nothing about its owner or mode, hence
    // the check that follows.
    if (mkdir(dir.constData(), 0700) == 0 || errno == EEXIST) {
      if (IsPrivateFolder(dir)) return QFile::decodeName(dir) + QLatin1Char('/');
    }
  }
  // mkdtemp fills in the X's in place, so templ then holds the real name.
  QByteArray templ = QFile::encodeName(QDir::tempPath() + QStringLiteral("/ekspedonlib-XXXXXX"));
  if (mkdtemp(templ.data()) != nullptr) return QFile::decodeName(templ) + QLatin1Char('/');
  return {};
}

}  // namespace

QString GetProgramDir() {
  static const QString dir = [] {
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return exe.isEmpty() ? QString() : AddBackslash(QFileInfo(exe).absolutePath());
  }();
  return dir;
}

QString AddBackslash(const QString& path) {
  if (path.isEmpty() || path.endsWith(QLatin1Char('/'))) return path;
  return path + QLatin1Char('/');
}

QString ValidFileName(const QString& text) {
  static const QString refused = QStringLiteral("\"*/:<>?\\|");
  QString out = text;
  for (QChar& c : out)
    if (c.unicode() < 32 || refused.contains(c)) c = QLatin1Char('_');
  return out;
}

QString GetTempDir() {
  static std::mutex lock;
  static QString cached;
  std::lock_guard<std::mutex> guard(lock);
  // The slash is cut off because lstat would follow a link whose path ends in one.
  if (!cached.isEmpty() && IsPrivateFolder(QFile::encodeName(cached.chopped(1)))) return cached;
  cached = MakePrivateTempDir();
  return cached;
}

QString GetLongName(const QString& path) {
  const QFileInfo fi(path);
  if (path.isEmpty() || !fi.exists()) return {};
  return fi.fileName();
}

QString ExpandShortPath(const QString& path) {
  QString rest = path;
  QString result;
  // Works from the last component to the first; rest is cut only after the lookup, which needs the
  // whole prefix.
  for (qsizetype slash = rest.lastIndexOf(QLatin1Char('/')); slash >= 0;
       slash = rest.lastIndexOf(QLatin1Char('/'))) {
    result = QLatin1Char('/') + GetLongName(rest) + result;
    rest.truncate(slash);
  }
  return rest + result;
}

// Characters that are not hex digits are skipped but make the result false: "1G2" stores 18. Empty
// text stores 0 and returns true; beyond 16 digits the highest bits drop out.
bool HexToInt64(const QString& text, std::int64_t& value) {
  std::uint64_t v = 0;
  bool ok = true;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    unsigned digit;
    if (u >= '0' && u <= '9') digit = u - '0';
    else if (u >= 'A' && u <= 'F') digit = u - 'A' + 10;
    else if (u >= 'a' && u <= 'f') digit = u - 'a' + 10;
    else {
      ok = false;
      continue;
    }
    v = (v << 4) + digit;
  }
  value = std::int64_t(v);
  return ok;
}

QByteArray PackTextBase64(const QString& text) { return PackText(text, kPackTextBestLevel).toLatin1(); }

QString UnpackTextBase64(const QByteArray& packed) { return UnpackText(QString::fromLatin1(packed)); }

// Tabs become spaces in either mode: "a\r\nb\tc" gives "a b c" with keepSeparation, otherwise "ab
// c".
QString FlattenWhitespace(const QString& text, bool keepSeparation) {
  const QString sep = keepSeparation ? QStringLiteral(" ") : QString();
  QString s = text;
  s.replace(QLatin1String("\r\n"), sep);
  s.replace(QLatin1Char('\n'), sep);
  s.replace(QLatin1Char('\r'), sep);
  s.replace(QLatin1Char('\t'), QLatin1Char(' '));
  while (s.contains(QLatin1String("  "))) s.replace(QLatin1String("  "), QLatin1String(" "));
  return s;
}

}  // namespace ekspedon
