// The main window's update callout while a new version downloads, on a real
// X server (Xvfb); the picture is kept as a test artefact (KOLTAR_SCREENSHOT).

#include "shell/uMainForm.h"
#include "shell/uUpdateModule.h"
#include "shell/uUpdateOffer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTest>

#include "testing/ScreenshotTesting.h"
#include "testing/TestEnvironment.h"

namespace UpdateOfferScreenshot_test {

TEST(UpdateOfferScreenshot, CalloutWhileDownloading) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  const QString folder = koltar::testing::MakeTempDir(QStringLiteral("shot"));
  TCoreModuleFactory f;
  auto store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
  // The update module gets the test's folder for its downloads and runtime files, and a fixed own
  // version, so the result does not depend on the version of the test program.
  f.Update = [folder](TCore& core) {
    TUpdateModuleOptions o;
    o.DownloadFolder = folder;
    o.RuntimeFolder = folder;
    o.OwnFileVersion = QStringLiteral("1.0.0.5");
    return std::make_unique<TUpdateModule>(core.SettingsModule(), o);
  };
  TCoreOptions o;
  o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
  TCore core(f, o);
  auto* w = new TMainForm;
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  TUpdateModule* module = CoreUpdateModule();
  ASSERT_NE(module, nullptr);
  auto* offer = w->findChild<TUpdateOffer*>(QStringLiteral("UpdateOffer"));
  ASSERT_NE(offer, nullptr);
  TListVersions list;
  list.SetAsString(QStringLiteral("wersja,plik,opis,data,aplikacja\r\n"
                                  "1.0.1.0,https://aktualizacje.zeznawik.invalid/nv,Poprawki,%1,Zeznawik\r\n")
                       .arg(qint64(quint32((2018 - 1980) << 9 | 4 << 5 | 1)) << 16));
  // The list is filtered before the module receives it, and the module evaluates it before the
  // offer starts the download.
  list.Filtruj();
  module->SetListVersions(list);
  module->EvaluateNewVersion();
  offer->StartUpdateDownload();
  // 4200000 of 10000000 bytes is the 42% expected in the label below.
  offer->UpdateDownloadProgress(module, 4200000, 10000000);
  QTest::qWait(400);  // the fade-in ends
  const QImage shot = w->screen()->grabWindow(w->winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("update_callout.png")).isEmpty());

  QWidget* callout = offer->UpdateCalloutRectangle();
  ASSERT_TRUE(callout->isVisible());
  EXPECT_EQ(callout->findChild<QLabel*>(QStringLiteral("UpdateProgressBarLabel"))->text(),
            QStringLiteral("Pobieranie 42%"));
  // The callout is drawn over the window: its fill differs from the page behind it.
  const QPoint inside = callout->mapTo(w, QPoint(3, callout->height() - 4)) * w->devicePixelRatio();
  // The point lies 3 to the right of the callout's left edge and 4 above its bottom, scaled to the
  // picture's device pixels. The alpha bits are forced on, so only the colour is compared.
  EXPECT_EQ(shot.pixel(inside) | 0xFF000000u, 0xFFFFFFF0u) << std::hex << shot.pixel(inside);
  // The window is deleted while the core, a local made before it, still exists.
  delete w;
}

}  // namespace UpdateOfferScreenshot_test
