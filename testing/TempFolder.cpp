/*
 * Each object takes a fresh folder from MakeTempDir and deletes it with its contents on
 * destruction, so files written through it last only as long as the object.
 */
#include "testing/TempFolder.h"

#include "testing/TestEnvironment.h"

#include <QDir>
#include <QFile>

namespace koltar::testing {

TempFolder::TempFolder(const QString& pPrefix) : FPath(MakeTempDir(pPrefix)) {
  QFile::setPermissions(FPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TempFolder::~TempFolder() {
  // QDir reads an empty path as the current directory, so without this test a failed creation
  // would delete the folder the tests run in.
  if (!FPath.isEmpty()) QDir(FPath).removeRecursively();
}

QString TempFolder::FilePath(const QString& pName) const { return QDir(FPath).filePath(pName); }

QString TempFolder::Write(const QString& pName, const QByteArray& pBytes) const {
  const QString path = FilePath(pName);
  QFile f(path);
  // A short write counts as a failure too. ADD_FAILURE does not stop the test, so the path is
  // still returned.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(pBytes) != pBytes.size()) {
    ADD_FAILURE() << "cannot write " << path.toStdString();
  }
  return path;
}

}  // namespace koltar::testing
