#include "testing/ScreenshotTesting.h"
#include "testing/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>
#endif

namespace koltar::testing {

namespace {
bool gHaveX = false;
}

bool HaveXServer() { return gHaveX; }

QString SaveScreenshot(const QImage& shot, const QString& fallbackName) {
  const QString out = qEnvironmentVariable("KOLTAR_SCREENSHOT", QDir::temp().filePath(fallbackName));
  QDir().mkpath(QFileInfo(out).absolutePath());
  if (shot.isNull() || !shot.save(out, "PNG")) return QString();
  std::printf("screenshot: %s\n", qPrintable(out));
  return out;
}

QString SaveScreenshotBeside(const QImage& shot, const QString& name) {
  const QString main = qEnvironmentVariable("KOLTAR_SCREENSHOT");
  const QString folder = main.isEmpty() ? QDir::tempPath() : QFileInfo(main).absolutePath();
  QDir().mkpath(folder);
  const QString out = QDir(folder).filePath(name);
  if (shot.isNull() || !shot.save(out, "PNG")) return QString();
  std::printf("screenshot: %s\n", qPrintable(out));
  return out;
}

#if defined(__SANITIZE_ADDRESS__)
// The leak check runs at exit, after the application has closed its display
// and so unloaded the system's OpenGL driver (Mesa's *_dri.so, loaded for
// the web engine's shared context): the driver's own leftovers would be
// reported with frames no module names, past any suppression. Kept loaded,
// the driver is named and its leftovers are left out by cmake/lsan.supp.
void KeepOpenGLDriversLoaded() {
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
          static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
        return 0;
      },
      &drivers);
  for (const std::string& d : drivers) dlopen(d.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

}  // namespace koltar::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  koltar::testing::gHaveX = !qEnvironmentVariableIsEmpty("DISPLAY");
  if (koltar::testing::gHaveX) qputenv("QT_QPA_PLATFORM", "xcb");
  koltar::testing::PrepareTestEnvironment();
  QApplication app(argc, argv);
  const int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
  koltar::testing::KeepOpenGLDriversLoaded();
#endif
  return result;
}
