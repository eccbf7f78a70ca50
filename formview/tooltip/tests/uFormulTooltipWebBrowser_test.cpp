#include "formview/tooltip/uFormulTooltipWebBrowser.h"

#include "formview/tooltip/tests/TooltipTesting.h"
#include "help/uLegalTextPages.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

using namespace tooltip_test;

namespace {

void WritePage(const QString& path, const QString& body) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write((u"<html><head><meta charset=\"utf-8\"></head><body>"_qs + body + u"</body></html>"_qs).toUtf8());
}

struct TTitleCase {
  const char* Title;
  const char* Text;
  const char* Caption;
  const char* Page;
};

class ViewerTitle : public ::testing::TestWithParam<TTitleCase> {};

TEST_P(ViewerTitle, FollowsTheTitleLineRule) {
  TServicesScope scope;
  QString text = QString::fromUtf8(GetParam().Text);
  EXPECT_EQ(ResolveWebBrowserTitle(QString::fromUtf8(GetParam().Title), text), QString::fromUtf8(GetParam().Caption));
  EXPECT_EQ(text, QString::fromUtf8(GetParam().Page));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerTitle,
    ::testing::Values(TTitleCase{"", "TITLE=Ulga na dzieci\r\n<p>tekst</p>", "Ulga na dzieci", "<p>tekst</p>"},
                      TTitleCase{"  ", "Title=Ulga title=x\n<p>t</p>", "Ulga x", "<p>t</p>"},
                      TTitleCase{"Podstawa prawna", "TITLE=Ulga\r\n<p>t</p>", "Podstawa prawna", "TITLE=Ulga\r\n<p>t</p>"},
                      TTitleCase{"", "<p>bez tytułu</p>", "Zeznawik PIT 2017", "<p>bez tytułu</p>"}));

class Viewer : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = koltar::testing::MakeTempDir(u"viewer"_qs);
    QDir(folder).mkpath(u"strony"_qs);
    root = folder + u"/strony/"_qs;
    WritePage(root + u"a.html"_qs, u"<a href=\"b.html\">B</a> Strona A"_qs);
    WritePage(root + u"b.html"_qs, u"<a href=\"c.html\">C</a> Strona B"_qs);
    WritePage(root + u"c.html"_qs, u"Strona C"_qs);
    WritePage(folder + u"/poza.html"_qs, u"Poza"_qs);
  }
  QString Shown(TFormulTooltipWebBrowserForm* f) { return f->Browser()->toPlainText().trimmed(); }

  TServicesScope scope;
  QString folder, root;
};

TEST_F(Viewer, KeepsItsOwnHistoryOfLocalPages) {
  WhenShown<TFormulTooltipWebBrowserForm>([this](TFormulTooltipWebBrowserForm* f) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pomoc"));
    EXPECT_EQ(f->size(), QSize(943, 684));
    EXPECT_FALSE(f->BottomBar()->isVisible());
    EXPECT_TRUE(Shown(f).endsWith(u"Strona A"_qs));
    EXPECT_FALSE(f->BackButton()->isEnabled());
    Q_EMIT f->Browser()->anchorClicked(QUrl(u"b.html"_qs));
    Q_EMIT f->Browser()->anchorClicked(QUrl(u"c.html"_qs));
    EXPECT_EQ(Shown(f), u"Strona C"_qs);
    QTest::mouseClick(f->BackButton(), Qt::LeftButton);
    QTest::mouseClick(f->BackButton(), Qt::LeftButton);
    EXPECT_TRUE(Shown(f).endsWith(u"Strona A"_qs));
    EXPECT_FALSE(f->BackButton()->isEnabled());
    EXPECT_TRUE(f->ForwardButton()->isEnabled());
    QTest::mouseClick(f->ForwardButton(), Qt::LeftButton);
    EXPECT_TRUE(Shown(f).endsWith(u"Strona B"_qs));
    f->Navigate(QUrl(u"a.html"_qs));
    EXPECT_FALSE(f->ForwardButton()->isEnabled()) << "a new page cuts the forward steps";
    EXPECT_EQ(f->HistoryIndex(), 2);
    EXPECT_EQ(f->HistoryCount(), 2);
    QTest::keyClick(f, Qt::Key_Escape);
  });
  ShowWebBrowserTooltipFile(root + u"a.html"_qs, u"Pomoc"_qs);
  EXPECT_EQ(scope.Services->HelpDeleted, 1);
  EXPECT_EQ(WebBrowserTooltip(), nullptr);
}

TEST_F(Viewer, HandsWebAndMailLinksToTheDesktopAndIgnoresEveryOtherLink) {
  WhenShown<TFormulTooltipWebBrowserForm>([this](TFormulTooltipWebBrowserForm* f) {
    const QStringList links = {u"https://www.podatki.gov.pl/pit"_qs, u"HTTP://example.org"_qs,
                               u"mailto:pomoc@example.pl"_qs,       u"javascript:alert(1)"_qs,
                               u"data:text/html,<b>x</b>"_qs,        u"file:///etc/passwd"_qs,
                               u"../poza.html"_qs,                   u"ftp://example.org/x"_qs};
    for (const QString& link : links) Q_EMIT f->Browser()->anchorClicked(QUrl(link));
    EXPECT_TRUE(Shown(f).endsWith(u"Strona A"_qs)) << "the viewer stays on its page";
    EXPECT_EQ(f->HistoryIndex(), 0);
    f->close();
  });
  ShowWebBrowserTooltipFile(root + u"a.html"_qs, u"Pomoc"_qs);
  EXPECT_EQ(scope.Services->Opened, (QStringList{u"https://www.podatki.gov.pl/pit"_qs, u"http://example.org"_qs,
                                                 u"mailto:pomoc@example.pl"_qs}));
}

TEST_F(Viewer, ShowsATextAsATemporaryPageDeletedAfterClosing) {
  QStringList written;
  QWidget main;
  main.setGeometry(100, 100, 1000, 800);
  scope.Services->Main = &main;
  int shown = 0;
  WhenShown<TFormulTooltipWebBrowserForm>([&](TFormulTooltipWebBrowserForm* f) {
    ++shown;
    written = TempHtmlFiles();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Ulga na dzieci"));
    EXPECT_EQ(f->size(), QSize(640, 480));
    EXPECT_EQ(f->pos(), QPoint(100 + 180, 100 + 160));
    EXPECT_TRUE(f->BottomBar()->isVisible());
    EXPECT_TRUE(Shown(f).contains(u"Kwota ulgi"_qs));
    // One viewer at a time, whichever entry.
    ShowWebBrowserTooltipFile(root + u"a.html"_qs, u"x"_qs);
    ShowWebBrowserTooltip(u"x"_qs, u"y"_qs);
    QTest::mouseClick(f->CloseButton(), Qt::LeftButton);
  });
  ShowWebBrowserTooltip(QString(), u"TITLE=Ulga na dzieci\r\n<p>Kwota ulgi</p>"_qs);
  EXPECT_EQ(shown, 1);
  ASSERT_FALSE(written.isEmpty());
  for (const QString& page : written) EXPECT_FALSE(QFile::exists(page)) << page.toStdString();
  ShowWebBrowserTooltip(u"Podstawa prawna"_qs, QString());
  EXPECT_EQ(shown, 1) << "an empty text opens nothing";
}

TEST_F(Viewer, TheBrochureAndAFailingPageCleanUp) {
  scope.Services->HelpPage = root + u"b.html"_qs;
  WhenShown<TFormulTooltipWebBrowserForm>([](TFormulTooltipWebBrowserForm* f) {
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Broszura informacyjna do "));
    EXPECT_FALSE(f->BottomBar()->isVisible());
    Q_EMIT f->Browser()->anchorClicked(QUrl(u"c.html"_qs));
    EXPECT_TRUE(f->BackButton()->isEnabled());
    f->close();
  });
  ShowBroszuraTooltip(nullptr, u"12"_qs);
  EXPECT_EQ(scope.Services->HelpAsked, QStringList{u"12"_qs});
  EXPECT_EQ(scope.Services->HelpDeleted, 1);

  // The help pages fail to be written: the pages written so far go, and
  // the next opening works.
  class TFailing : public TFakeServices {
   public:
    QString CreateHelpFilesByName(const QString&) override {
      SaveLegalTextHtmlToTemp(u"<p>część</p>"_qs);
      throw std::runtime_error("no pages");
    }
    void DeleteHelpFiles() override {
      ++HelpDeleted;
      DeleteTempHtmlFiles();
    }
  };
  auto failing = std::make_shared<TFailing>();
  SetTooltipServices(failing);
  EXPECT_THROW(ShowWebBrowserTooltipHelpFile(u"POMOC_ZIP"_qs, u"Pomoc"_qs), std::runtime_error);
  EXPECT_EQ(failing->HelpDeleted, 1);
  EXPECT_TRUE(TempHtmlFiles().isEmpty());
  SetTooltipServices(scope.Services);
  int shown = 0;
  TFormulTooltipForm::OnShown = [&](TFormulTooltipForm* f) {
    ++shown;
    f->close();
  };
  ShowWebBrowserTooltipFile(root + u"a.html"_qs, u"Pomoc"_qs);
  EXPECT_EQ(shown, 1);
}

}  // namespace
