#include "testing/TestEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace koltar::testing {

namespace {
QTemporaryDir* Root() {
  static std::unique_ptr<QTemporaryDir> root = [] {
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/koltar-test-XXXXXX"));
    dir->setAutoRemove(true);
    return dir;
  }();
  return root.get();
}

void SetIfUnset(const char* name, const QByteArray& value, bool force = false) {
  if (force || qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}
}  // namespace

void PrepareTestEnvironment() {
  const QString root = Root()->path();
  for (const char* sub : {"runtime", "config", "data", "cache", "home"}) {
    QDir(root).mkpath(QString::fromLatin1(sub));
  }
  QFile::setPermissions(root + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // Settings and runtime files of the tests never reach the real user folders.
  SetIfUnset("XDG_RUNTIME_DIR", QFile::encodeName(root + QStringLiteral("/runtime")), true);
  SetIfUnset("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")), true);
  SetIfUnset("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")), true);
  SetIfUnset("XDG_CACHE_HOME", QFile::encodeName(root + QStringLiteral("/cache")), true);
  // Nor the desktop's session bus, and none is started: at an address where
  // nothing listens every ask for the bus (Qt's menu bar and accessibility,
  // the keyring) fails at once. Without an address libdbus starts a bus by
  // dbus-launch, forking the test program while its other threads run; in
  // the sanitizer build the child can stay stuck on an allocator lock one
  // of those threads held at the fork, and the asking thread reads the
  // child's answer without a limit.
  SetIfUnset("DBUS_SESSION_BUS_ADDRESS",
             "unix:path=" + QFile::encodeName(root + QStringLiteral("/runtime/no-session-bus")), true);
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    SetIfUnset("QT_QPA_PLATFORM", "offscreen");
  }
}

QString TestDataPath(const QString& relative) {
  const QString base = qEnvironmentVariable("KOLTAR_TEST_DATA", QStringLiteral("tests/data"));
  return QDir(base).filePath(relative);
}

QString MakeTempDir(const QString& prefix) {
  QTemporaryDir dir(Root()->path() + QLatin1Char('/') + prefix + QStringLiteral("-XXXXXX"));
  dir.setAutoRemove(false);
  return dir.path();
}

}  // namespace koltar::testing
