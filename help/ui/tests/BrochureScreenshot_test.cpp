// A form's brochure on a real X server (Xvfb): the program's PIT-37
// brochure written at a box's section and opened in the help viewer, whose
// index page's frameset shows as the contents over the main page.

#include "formview/tooltip/uFormulTooltipWebBrowser.h"
#include "help/uHelpFileModule.h"
#include "help/uLegalTextPages.h"
#include "testing/ScreenshotTesting.h"
#include "testing/TempFolder.h"

#include <QDir>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

namespace BrochureScreenshot_test {

// Stands in for the page services and returns the folder it was given, so the brochure files land
// in the test's own directory.
class TBrochureTempServices : public ILegalTextPageServices {
 public:
  explicit TBrochureTempServices(QString folder) : FFolder(std::move(folder)) {}
  QString TempDirectory() override { return FFolder; }

 private:
  QString FFolder;
};

}  // namespace BrochureScreenshot_test
using namespace BrochureScreenshot_test;

TEST(BrochureScreenshot, TheFramesetAtTheBoxSection) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  koltar::testing::TempFolder temp(QStringLiteral("brochure"));
  // The closing slash matters: the expected index path below is formed by plain concatenation,
  // giving ".../tmp/P37_24i.HTM".
  const QString folder = temp.Path() + QStringLiteral("/tmp/");
  QDir().mkpath(folder);
  // Must be installed before CreateHelpFiles, which is expected to write into this folder.
  SetLegalTextPageServices(std::make_shared<TBrochureTempServices>(folder));
  THelpFileModule module;
  const QString index = module.CreateHelpFiles(QStringLiteral("P37_24"), QStringLiteral("21"));
  ASSERT_EQ(index, folder + QStringLiteral("P37_24i.HTM"));
  {
    // The viewer lives in an inner block so that it is destroyed before DeleteHelpFiles removes
    // the pages it shows.
    TFormulTooltipWebBrowserForm viewer;
    viewer.Place(943, 684);
    viewer.setWindowTitle(QStringLiteral("Broszura informacyjna do PIT-37"));
    viewer.SetBottomBarVisible(false);
    viewer.SetBroszuraGoBack(true);
    viewer.Navigate(QUrl::fromLocalFile(index));
    viewer.show();
    // The scroll position, row sizes and screen grab below need a window that is really on the
    // display.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    ASSERT_TRUE(viewer.ShowsFrames());
    // Checked fatally because the code below takes frame 0 and compares two splitter rows.
    ASSERT_EQ(viewer.FrameCount(), 2);
    QTextBrowser* main = viewer.FrameByName(QStringLiteral("MAIN"));
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(viewer.Frame(0)->toPlainText().contains(QStringLiteral("spis części")));
    EXPECT_TRUE(main->toPlainText().contains(QStringLiteral("Zeznawik PIT 2017")));
    // The lower frame opened at the section of box 21.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->verticalScrollBar()->value() > 0; }, 3000));
    // value() yields 0 for a missing row, so a short list fails the comparison instead of reading
    // out of range.
    const QList<int> sizes = viewer.FrameSplitter()->sizes();
    EXPECT_GT(sizes.value(1), sizes.value(0)) << "the main page below takes the larger row";
    // Gives pending painting time to reach the screen, since the picture is taken from the display
    // and not rendered from the widget.
    QTest::qWait(200);
    const QImage shot = viewer.screen()->grabWindow(viewer.winId()).toImage();
    QSet<QRgb> colours;
    // Sampling each third pixel both ways is enough to tell a drawn page from a blank window,
    // which would hold only a few colours.
    for (int y = 0; y < shot.height(); y += 3)
      for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 8);
    EXPECT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("brochure_frames.png")).isEmpty());
    viewer.close();
  }
  module.DeleteHelpFiles();
  // The services are global, so the test's folder is withdrawn before later tests run.
  SetLegalTextPageServices(nullptr);
}
