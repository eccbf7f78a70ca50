#include "vosk2lib/ekspedon/UVosk2ResourceMan.h"

#include "vosk2lib/UVosk2ZLib.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace ekspedon {

namespace {
constexpr char kPackedMarker[] = {'z', 'i', 'P', '\x01'};
}

QString FindDataResource(const QString& Name, const QString& Folder) {
  if (Name.isEmpty() || Folder.isEmpty()) return {};
  const QDir dir(Folder);
  const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& entry : entries)
    if (entry.compare(Name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
  return {};
}

bool LoadPackedResource(const QString& Name, QByteArray* Stream, const QString& Instance, qsizetype MaxSize) {
  if (Stream == nullptr) throw std::logic_error("Assertion failure");
  QString resourceName = Name;
  const qsizetype dot = resourceName.indexOf(QLatin1Char('.'));
  if (dot >= 0) resourceName[dot] = QLatin1Char('_');
  const QString path = FindDataResource(resourceName, Instance);
  if (path.isEmpty()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = file.readAll();
  if (data.isEmpty()) return false;
  if (data.startsWith(QByteArrayView(kPackedMarker, sizeof kPackedMarker)))
    return ZLibInflate(QByteArrayView(data.constData() + sizeof kPackedMarker, data.size() - qsizetype(sizeof kPackedMarker)), *Stream, MaxSize) ==
           TZLibResult::Ok;
  Stream->append(data);
  return true;
}

}  // namespace ekspedon
