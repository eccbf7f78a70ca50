#include "platform/ProgramResources.h"

#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QResource>

#include <mutex>
#include <vector>

QString ProgramResourceName(const QString& name) {
  QString result = name;
  const qsizetype dot = result.indexOf(QLatin1Char('.'));
  if (dot >= 0) result[dot] = QLatin1Char('_');
  return result;
}

namespace {

// A folder of the resource tree, whose names QResource keeps to itself.
class TResourceFolder : public QResource {
 public:
  using QResource::QResource;
  using QResource::children;
};

}  // namespace

// The exact and the upper-case spelling are tried first (resource names are
// kept in upper case), then the folder is listed.
QString FindResourceFile(const QString& folder, const QString& name) {
  if (name.isEmpty() || folder.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
    return {};
  const QDir dir(folder);
  for (const QString& candidate : {name, name.toUpper()}) {
    const QString path = dir.filePath(candidate);
    if (QFileInfo(path).isFile()) return path;
  }
  // A Qt resource folder lists its names from the resource tree at once; a
  // listing through QDir would look every entry up again among all the
  // registered resource bundles (hundreds of them) to learn that it is a
  // file.
  const bool resourceFolder = folder.startsWith(QLatin1Char(':'));
  const QStringList entries =
      resourceFolder ? TResourceFolder(folder).children() : dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) {
      const QString path = dir.filePath(entry);
      if (!resourceFolder || QFileInfo(path).isFile()) return path;
    }
  return {};
}

bool FindResourceInFolder(const QString& folder, const QString& name, QByteArray& data) {
  data.clear();
  const QString path = FindResourceFile(folder, ProgramResourceName(name));
  if (path.isEmpty()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  data = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    data.clear();
    return false;
  }
  return true;
}

bool FindProgramResource(const QString& name, QByteArray& data) {
  return FindResourceInFolder(QString::fromLatin1(kProgramResourceFolder), name, data);
}

EResourceNotFound::EResourceNotFound(const QString& name)
    : std::runtime_error(QString(QStringLiteral("Nie odnaleziono zasob\u00f3w: ") + name).toStdString()),
      name_(name),
      message_(QString::fromStdString(what())) {}

QString ResourceTextName(const QString& name) {
  QString result = name;
  result.replace(QLatin1Char('.'), QStringLiteral("__"));
  return result;
}

namespace {

QString ProgramResourcePath(const QString& name) {
  return FindResourceFile(QString::fromLatin1(kProgramResourceFolder), name);
}

QByteArray ReadResourceBytes(const QString& lookupName) {
  std::unique_ptr<QIODevice> stream = OpenResourceStream(lookupName);
  return stream->readAll();
}

// Line breaks CR LF, lone CR and lone LF all end a line; every line of the
// result ends with CR LF.
QString NormaliseLines(const QString& text) {
  QString out;
  out.reserve(text.size() + text.size() / 16 + 2);
  qsizetype start = 0;
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      out.append(QStringView(text).mid(start, i - start));
      out.append(QLatin1String("\r\n"));
      if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
      ++i;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < n) {
    out.append(QStringView(text).mid(start));
    out.append(QLatin1String("\r\n"));
  }
  return out;
}

struct TCacheRecord {
  QString Name;
  QString Value;
};

// The one text cache of the process. The lock is held for a look-up and for
// an addition only, never while a resource is read and decoded.
struct TResourceTextCache {
  std::mutex lock;
  std::vector<TCacheRecord> records;  // in order of addition
  QHash<QString, std::size_t> index;  // exact name -> record
};

TResourceTextCache& TextCache() {
  static TResourceTextCache cache;
  return cache;
}

}  // namespace

bool ResourceExists(const QString& name) { return !ProgramResourcePath(name.toUpper()).isEmpty(); }

std::unique_ptr<QIODevice> OpenResourceStream(const QString& name) {
  const QString path = ProgramResourcePath(name);
  if (path.isEmpty()) throw EResourceNotFound(name);
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly)) throw EResourceNotFound(name);
  return file;
}

QString LoadResourceText(const QString& name) {
  TResourceTextCache& cache = TextCache();
  {
    std::lock_guard<std::mutex> guard(cache.lock);
    const auto it = cache.index.constFind(name);
    if (it != cache.index.constEnd() && !cache.records[*it].Value.isEmpty()) return cache.records[*it].Value;
  }
  const QString text = NormaliseLines(Cp1250ToUnicode(ReadResourceBytes(ResourceTextName(name))));
  std::lock_guard<std::mutex> guard(cache.lock);
  const auto it = cache.index.constFind(name);
  if (it != cache.index.constEnd()) {
    // An empty text read again (or a text another thread added meanwhile):
    // the name keeps its one record.
    if (cache.records[*it].Value.isEmpty()) cache.records[*it].Value = text;
    return cache.records[*it].Value;
  }
  cache.index.insert(name, cache.records.size());
  cache.records.push_back({name, text});
  return text;
}

void LoadResourceToStream(const QString& name, QIODevice& destination) {
  const QByteArray bytes = ReadResourceBytes(ResourceTextName(name));
  if (!bytes.isEmpty()) destination.write(bytes);
}

qsizetype ResourceTextCacheSize() {
  TResourceTextCache& cache = TextCache();
  std::lock_guard<std::mutex> guard(cache.lock);
  return static_cast<qsizetype>(cache.records.size());
}

void ClearResourceTextCache() {
  TResourceTextCache& cache = TextCache();
  std::lock_guard<std::mutex> guard(cache.lock);
  cache.records.clear();
  cache.index.clear();
}
