// The program settings dialog, the internet-settings dialog and the about
// box on a real X server (Xvfb); the pictures are kept as test artefacts
// (settings_dialog.png, internet_settings.png, about_box.png). Without an X
// server the test is skipped.

#include "shell/uAbautForm.h"
#include "shell/uCore.h"
#include "shell/uInternetSettingsForm.h"
#include "shell/uSettingsForm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QTest>

#include "testing/ScreenshotTesting.h"
#include "testing/TestEnvironment.h"

namespace SettingsDialogsScreenshot_test {

// Shows the window and reads its pixels back from the screen. The grab must wait for exposure, as
// an unmapped window has nothing to read; the extra 200 ms lets painting settle. If exposure times
// out the result is a null image, which callers check before using it.
QImage GrabShown(QWidget& w) {
  w.show();
  if (!QTest::qWaitForWindowExposed(&w)) return {};
  QTest::qWait(200);
  return w.screen()->grabWindow(w.winId()).toImage();
}

// Samples every second pixel in both directions, so a 100 by 60 image is read at 50 × 30 = 1500
// points. A flat fill gives 1 and a null image 0.
int Colours(const QImage& shot) {
  QSet<QRgb> colours;
  for (int y = 0; y < shot.height(); y += 2)
    for (int x = 0; x < shot.width(); x += 2) colours.insert(shot.pixel(x, y));
  return int(colours.size());
}

TEST(SettingsDialogsScreenshot, DrawsBothDialogsAndTheAboutBox) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  const QString folder = koltar::testing::MakeTempDir(QStringLiteral("shot"));
  TCoreModuleFactory f;
  // The settings live in a file under the test's temporary folder; the factory lambda shares
  // ownership of the store.
  auto store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
  TCoreOptions o;
  o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
  TCore core(f, o);

  TSettingsForm settings(*core.SettingsModule(), nullptr);
  const QImage s = GrabShown(settings);
  ASSERT_FALSE(s.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(s, QStringLiteral("settings_dialog.png")).isEmpty());
  EXPECT_GT(Colours(s), 16);
  // A screen grab can include overlapping windows, so this one goes before the next is shown.
  settings.hide();

  TInternetSettingsOptions options;
  options.Secrets = std::make_shared<TMemorySecretStore>();
  options.SystemProxy = [] { return TSystemProxyValues{}; };
  TInternetSettingsForm internet(*core.SettingsModule(), options);
  // Chosen before the grab so that the picture shows this state.
  internet.rbSetAppProxy->setChecked(true);
  const QImage i = GrabShown(internet);
  ASSERT_FALSE(i.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshotBeside(i, QStringLiteral("internet_settings.png")).isEmpty());
  EXPECT_GT(Colours(i), 16);
  internet.hide();

  TAbaut_Form about;
  const QImage a = GrabShown(about);
  ASSERT_FALSE(a.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshotBeside(a, QStringLiteral("about_box.png")).isEmpty());
  // The grab is in device pixels, size() in logical ones: 400 by 300 at ratio 2 must give 800 by
  // 600.
  EXPECT_EQ(a.size(), about.size() * about.devicePixelRatio());
  EXPECT_GT(Colours(a), 16);
}

}  // namespace SettingsDialogsScreenshot_test
