/*
 * Lists, finds and copies a module's data resources, where a lookup by name first turns dots into
 * underscores with ResourceName and then takes an empty path from FindDataResource as "not there".
 */
#include "ekspedonlib/engine/UResourceMan.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace ekspedon {

namespace {

QString ResourceName(const QString& name) {
  QString out = name;
  out.replace(QLatin1Char('.'), QLatin1Char('_'));
  return out;
}

}  // namespace

QString GetRCDataNames(const QString& Module) {
  return QDir(Module).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name).join(QLatin1Char('\n'));
}

bool RCDataExists(const QString& Name, const QString& Module) {
  return !FindDataResource(ResourceName(Name), Module).isEmpty();
}

bool CopyRCDataToStream(const QString& Name, QByteArray* Stream, const QString& Module) {
  if (Stream == nullptr) throw std::logic_error("Assertion failure");
  const QString path = FindDataResource(ResourceName(Name), Module);
  if (path.isEmpty()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = file.readAll();
  // readAll gives an empty array on a read error too, so that case also ends here with Stream
  // untouched.
  if (data.isEmpty()) return false;
  Stream->append(data);
  return true;
}

}  // namespace ekspedon
