#include "platform/ProgramResources.h"

#include <QDir>
#include <QFile>

QString ProgramResourceName(const QString& name) {
  QString result = name;
  const qsizetype dot = result.indexOf(QLatin1Char('.'));
  if (dot >= 0) result[dot] = QLatin1Char('_');
  return result;
}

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
  const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& entry : entries)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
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
