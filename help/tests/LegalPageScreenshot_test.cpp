// A box's legal-basis page from the shipped document, written as the
// browser window gets it and shown in a QTextBrowser on a real X server
// (Xvfb): two acts, a footnote, a gap in one act, a link to a further page
// and a web link. The picture is kept as a test artefact.

#include "help/uDataWrap.h"
#include "help/uLegalTextPages.h"
#include "help/uPodstawaPrawna.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include "testing/ScreenshotTesting.h"
#include "testing/TestEnvironment.h"

namespace LegalPageScreenshot_test {

namespace {

// Pages into the test's folder; linked passages from the shipped store, as
// the legal-text module answers them (braces removed).
class TShippedPages : public ILegalTextPageServices {
 public:
  TShippedPages(const TLegalTextStore& store, QString folder) : FStore(store), FFolder(std::move(folder)) {}
  QString TempDirectory() override { return FFolder; }
  QString PodstawaPrawna(const QString& elemId) override {
    return GetPodstawaPrawnaPage(FStore, QString(elemId).remove(QLatin1Char('{')).remove(QLatin1Char('}')), {}, nullptr);
  }

 private:
  const TLegalTextStore& FStore;
  QString FFolder;
};

TEST(LegalPageScreenshot, ShowsTheGroupsFootnotesAndLinksOfABox) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  LoadLegalTextStore();
  ASSERT_NE(LegalTextStore(), nullptr);
  SetLegalTextPageServices(
      std::make_shared<TShippedPages>(*LegalTextStore(), koltar::testing::MakeTempDir(QStringLiteral("pages")) + u'/'));

  const QString page =
      GetPodstawaPrawnaPage(*LegalTextStore(), QStringLiteral("PIT28.AdresOsobyFizycznej.Kraj.Tekst"), {}, nullptr);
  ASSERT_FALSE(page.isEmpty());
  const QString path = SaveLegalTextHtmlToTemp(page);
  ASSERT_EQ(TempHtmlFiles().size(), 2);  // the linked article's page, then the box's page

  QTextBrowser browser;
  browser.resize(640, 480);
  browser.setSource(QUrl::fromLocalFile(path));
  browser.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
  QTest::qWait(200);
  const QImage shot = browser.screen()->grabWindow(browser.winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("legal_page.png")).isEmpty());

  const QString shown = browser.document()->toPlainText();
  for (const char* piece : {"Art. 3 ust. 1", "Art. 3 ust. 2a", "Art. 4", "Art. 23", "(...)", "2) Miejsce zamieszkania",
                            "art. 45 ust. 1 ustawy", "www.podatki.gov.pl"})
    EXPECT_TRUE(shown.contains(QString::fromUtf8(piece))) << piece << "\n" << qPrintable(shown);
  EXPECT_FALSE(shown.contains(QStringLiteral("Art. 27 ust. 1")));  // not for a PIT-28 box
  EXPECT_TRUE(shown.indexOf(QStringLiteral("Art. 3 ust. 1")) < shown.indexOf(QStringLiteral("Art. 23")));

  // The links: a further page of the linked article, and the web address.
  QStringList links;
  for (QTextBlock b = browser.document()->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isAnchor()) links << it.fragment().charFormat().anchorHref();
  links.removeDuplicates();
  ASSERT_EQ(links.size(), 2) << qPrintable(links.join(u' '));
  EXPECT_EQ(links[0], TempHtmlFiles().first());
  EXPECT_EQ(links[1], QStringLiteral("HTTP://www.podatki.gov.pl"));

  QSet<QRgb> colours;
  for (int y = 0; y < shot.height(); y += 4)
    for (int x = 0; x < shot.width(); x += 4) colours.insert(shot.pixel(x, y));
  EXPECT_GT(colours.size(), 8);

  browser.setSource(QUrl::fromLocalFile(links[0]));
  EXPECT_TRUE(browser.document()->toPlainText().contains(QStringLiteral("30 kwietnia")));

  DeleteTempHtmlFiles();
  SetLegalTextPageServices(nullptr);
  FreeLegalTextStore();
}

}  // namespace

}  // namespace LegalPageScreenshot_test
