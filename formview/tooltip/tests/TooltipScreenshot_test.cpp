// Every picker and help window drawn on a real X server (Xvfb), one picture
// each beside the one ctest names (KOLTAR_SCREENSHOT). Without an X server
// the test is skipped.

#include "formview/tooltip/tests/TooltipTesting.h"
#include "formview/tooltip/uFormulTooltipCalendar.h"
#include "formview/tooltip/uFormulTooltipList.h"
#include "formview/tooltip/uFormulTooltipNote.h"
#include "formview/tooltip/uFormulTooltipOPPList.h"
#include "formview/tooltip/uFormulTooltipSumator.h"
#include "formview/tooltip/uFormulTooltipWebBrowser.h"
#include "help/uLegalTextPages.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QTest>

#include "testing/ScreenshotTesting.h"

namespace TooltipScreenshot_test {

using namespace tooltip_test;

namespace {

// Shows the window, keeps its picture and answers how many colours it has.
int Picture(QWidget& window, const QString& name) {
  window.show();
  // Both this and a picture that could not be saved answer 0, which fails the caller's check for
  // more than 8 colours.
  if (!QTest::qWaitForWindowExposed(&window)) return 0;
  QTest::qWait(200);
  const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
  // The variable names the first picture, and the others go into the same folder: with /out/a.png
  // set, tooltip_opp.png becomes /out/tooltip_opp.png. Unset, the system's temporary folder is
  // used.
  const QString first = qEnvironmentVariable("KOLTAR_SCREENSHOT", QDir::temp().filePath(u"tooltip_windows.png"_qs));
  const QString target = name == u"tooltip_windows.png" ? first : QFileInfo(first).dir().filePath(name);
  // The variable carries the target only for this one save. It is put back before any return,
  // otherwise later windows would take their folder from a changed value.
  qputenv("KOLTAR_SCREENSHOT", target.toUtf8());
  const QString saved = koltar::testing::SaveScreenshot(shot, name);
  qputenv("KOLTAR_SCREENSHOT", first.toUtf8());
  if (saved.isEmpty()) return 0;
  QSet<QRgb> colours;
  // Every third pixel in both directions is enough to tell a drawn window from a blank one, at
  // about a ninth of the work.
  for (int y = 0; y < shot.height(); y += 3)
    for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
  window.close();
  return int(colours.size());
}

// A coloured frame 20 pixels wide around a white field of 260 by 80, so a picture made from it has
// at least two colours.
QImage Banner(const QColor& colour) {
  QImage image(300, 120, QImage::Format_RGB32);
  image.fill(colour);
  QPainter p(&image);
  p.fillRect(20, 20, 260, 80, Qt::white);
  return image;
}

TEST(TooltipScreenshots, EveryWindowOfTheFamily) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  TServicesScope scope;
  // Done before any window is built, so that the OPP list finds its banners as PNG bytes.
  for (TOPPItem& item : scope.Services->OPP->Items) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Banner(QColor(0x40, 0x80, 0xC0)).save(&buffer, "PNG");
    item.BannerBitmap = png;
  }

  {
    TFormulTooltipListForm list(nullptr, u"11"_qs, u"Radzymin"_qs, ltGmina);
    EXPECT_GT(Picture(list, u"tooltip_windows.png"_qs), 8) << "pick list";
  }
  {
    TFormulTooltipOPPListForm opp(false, u"Wybierz"_qs);
    EXPECT_GT(Picture(opp, u"tooltip_opp.png"_qs), 8);
  }
  {
    // The amounts mix a decimal comma, a whole number and a decimal dot, and one row is flagged
    // true, so the picture shows different kinds of row.
    const QString rows = WriteSumatorRows({{u"umowa o pracę"_qs, u"1200,50"_qs, true},
                                           {u"zlecenie"_qs, u"300"_qs, false},
                                           {u"dzieło"_qs, u"99.99"_qs, false}});
    TFormulTooltipSumatorForm sumator(nullptr, u"45"_qs, u"#,##0.00"_qs, rows);
    EXPECT_GT(Picture(sumator, u"tooltip_sumator.png"_qs), 8);
  }
  {
    TFormulTooltipCalendarForm calendar(nullptr, u"6"_qs, QDate(2017, 12, 17));
    EXPECT_GT(Picture(calendar, u"tooltip_calendar.png"_qs), 8);
  }
  {
    TFormulTooltipYearForm year(nullptr, u"7"_qs, 2018);
    EXPECT_GT(Picture(year, u"tooltip_year.png"_qs), 8);
  }
  {
    TFormulTooltipNoteForm note(u"20"_qs, u"Kwota z dwóch umów zlecenia.\nSprawdzić PIT-11."_qs);
    EXPECT_GT(Picture(note, u"tooltip_note.png"_qs), 8);
  }
  {
    // Two pictures are passed, so the window has to deal with more than a single one.
    TFormulTooltipPDFHelpFileForm help(u"Jak wypełnić poz. 12"_qs,
                                       {Banner(QColor(0xC0, 0x60, 0x40)), Banner(QColor(0x60, 0xA0, 0x40))});
    EXPECT_GT(Picture(help, u"tooltip_picture_help.png"_qs), 8);
  }
  {
    TFormulTooltipWebBrowserForm viewer;
    viewer.Place(640, 480);
    viewer.setWindowTitle(u"Podstawa prawna"_qs);
    // The viewer loads from a file, so the text is first written to a temporary page.
    viewer.Navigate(QUrl::fromLocalFile(SaveLegalTextHtmlToTemp(
        u"<h3>Art. 27f</h3><p>Podatnik ma prawo do <b>odliczenia</b> od podatku kwoty na dzieci.</p>"_qs)));
    EXPECT_GT(Picture(viewer, u"tooltip_viewer.png"_qs), 8);
    // Only after the picture is taken, since the viewer reads that file while it loads.
    DeleteTempHtmlFiles();
  }
}

}  // namespace

}  // namespace TooltipScreenshot_test
