#include "testing/ScreenshotTesting.h"
#include "testing/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>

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

}  // namespace koltar::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  koltar::testing::gHaveX = !qEnvironmentVariableIsEmpty("DISPLAY");
  if (koltar::testing::gHaveX) qputenv("QT_QPA_PLATFORM", "xcb");
  koltar::testing::PrepareTestEnvironment();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
