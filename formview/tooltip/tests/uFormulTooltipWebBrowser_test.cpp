/*
 * Tests the tooltip page viewer from outside: the caption and page text it derives, the links it
 * follows, how its history moves and what it cleans up. The opening calls return after the viewer
 * has closed, so a callback is registered first, drives the window and closes it; checks on
 * temporary pages, help deletion and desktop links follow the opening call. The fixture writes
 * small linked pages into a temporary folder, and a derived fixture adds a frameset. Fake services
 * held by the fixture record what the viewer asked for.
 */
#include "formview/tooltip/uFormulTooltipWebBrowser.h"

#include "formview/tooltip/tests/TooltipTesting.h"
#include "help/uLegalTextPages.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>

namespace uFormulTooltipWebBrowser_test {

using namespace tooltip_test;

namespace {

// A failed ASSERT in this helper returns from the helper alone: the test is marked failed, but its
// next lines still run.
void WritePage(const QString& path, const QString& body) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write((u"<html><head><meta charset=\"utf-8\"></head><body>"_qs + body + u"</body></html>"_qs).toUtf8());
}

// One row of the title rule: Title and Text go in, Caption is the title expected back, and Page is
// what has to be left of the text afterwards.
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
  // The call also edits text through its reference, so the check of the remaining page has to
  // stand after this line.
  EXPECT_EQ(ResolveWebBrowserTitle(QString::fromUtf8(GetParam().Title), text), QString::fromUtf8(GetParam().Caption));
  EXPECT_EQ(text, QString::fromUtf8(GetParam().Page));
}

// A blank title counts as none; then the first line gives the caption and is cut from the page,
// whether it ends in CRLF or LF. "Title=Ulga title=x" loses both markers in either letter case and
// yields "Ulga x". A title passed by the caller wins and leaves the text whole, marker line
// included. With neither, a default caption is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerTitle,
    ::testing::Values(TTitleCase{"", "TITLE=Ulga na dzieci\r\n<p>tekst</p>", "Ulga na dzieci", "<p>tekst</p>"},
                      TTitleCase{"  ", "Title=Ulga title=x\n<p>t</p>", "Ulga x", "<p>t</p>"},
                      TTitleCase{"Podstawa prawna", "TITLE=Ulga\r\n<p>t</p>", "Podstawa prawna", "TITLE=Ulga\r\n<p>t</p>"},
                      TTitleCase{"", "<p>bez tytułu</p>", "Zeznawik PIT 2017", "<p>bez tytułu</p>"}));

class Viewer : public ::testing::Test {
 protected:
  // Builds the chain a, b, c inside strony and one page beside that folder, so "../poza.html"
  // names a file that exists and a refusal to show it cannot come from a missing file. mkpath goes
  // first because QFile creates no folders.
  void SetUp() override {
    folder = koltar::testing::MakeTempDir(u"viewer"_qs);
    QDir(folder).mkpath(u"strony"_qs);
    root = folder + u"/strony/"_qs;
    WritePage(root + u"a.html"_qs, u"<a href=\"b.html\">B</a> Strona A"_qs);
    WritePage(root + u"b.html"_qs, u"<a href=\"c.html\">C</a> Strona B"_qs);
    WritePage(root + u"c.html"_qs, u"Strona C"_qs);
    WritePage(folder + u"/poza.html"_qs, u"Poza"_qs);
  }
  // The link text stands before the page's own words, so page a reads "B Strona A"; hence endsWith
  // for a and b, and equality for c, which has no link.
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
    // Emitting the signal stands in for a click and needs no text coordinates. The history becomes
    // a, b, c with the index at 2, and two steps back lead to 0.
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
    // From b at index 1 a new page drops c, so the history is a, b, a. HistoryIndex counts from 0
    // and gives 2; HistoryCount also gives 2 for these three pages, so it matches the last index
    // and not the number of pages.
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
    // Eight addresses, three of which go to the desktop: https, http and mailto. The others, the
    // existing page one folder up included, must leave page, history and opened links untouched.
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
  // QUrl turns the scheme to lower case, so the link written with HTTP is recorded with http; the
  // list also fixes the order of the calls.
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
    // The file names are gathered while the viewer is open, since after closing there should be
    // nothing left to list.
    written = TempHtmlFiles();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Ulga na dzieci"));
    EXPECT_EQ(f->size(), QSize(640, 480));
    // Centred on the main window: (1000 - 640) / 2 = 180 across and (800 - 480) / 2 = 160 down,
    // added to its corner at 100, 100.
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
  // Without a page in the list the loop below would check nothing and pass.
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
    // Leaves one page on disk and then fails, the state in which the opening call has to clean up
    // before the exception goes on to the caller.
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
  // The failing services stand in for this one call. Afterwards the fixture's own are put back,
  // and the next opening has to show a viewer, so the failed one must not still count as open.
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

// --- framesets -----------------------------------------------------------------------------------
// A brochure's three pages: the index (two rows, the contents on top, the
// main page below in MAIN at an anchor), the contents with links aimed at
// MAIN, the main page with a "_top" link; a second main page.
class ViewerFrames : public Viewer {
 protected:
  // The base runs first because it sets root. The frameset mixes letter case and double, single
  // and missing quotes, and lists three frames for two row heights, the third aimed outside the
  // folder. Eighty paragraphs push the anchor dwa far enough down that reaching it needs
  // scrolling.
  void SetUp() override {
    Viewer::SetUp();
    WriteFile(root + u"Bi.HTM"_qs,
              u"<html><head><title>B</title></head>\r\n<FRAMESET rows=\"30%,70%\">\r\n"
              u"<frame name=\"SPIS\" src=\"Bs.HTM\">\r\n<FRAME NAME='MAIN' SRC=B.HTM#dwa>\r\n"
              u"<frame name=\"OBCA\" src=\"../poza.html\">\r\n</frameset></html>"_qs);
    WritePage(root + u"Bs.HTM"_qs,
              u"Spis <a href=\"B.HTM#jeden\" target=\"MAIN\">jeden</a> <a href=\"B2.HTM\" target=\"main\">dwa</a> "
              u"<a href=\"c.html\">tutaj</a> <a href=\"a.html\" target=\"_top\">całe okno</a> "
              u"<a href=\"b.html\" target=\"_blank\">nowe</a>"_qs);
    WritePage(root + u"B.HTM"_qs, u"<a name=\"jeden\"></a><h3>Jeden</h3>" + QString(u"<p>tekst</p>"_qs).repeated(80) +
                                      u"<a name=\"dwa\"></a><h3>Dwa</h3><a href=\"c.html\" target=\"_top\">C</a>"_qs);
    WritePage(root + u"B2.HTM"_qs, u"Druga strona <a href=\"B.HTM\">z powrotem</a>"_qs);
  }
  static void WriteFile(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  }
  // A missing frame gives a marker text, so a comparison fails where a null pointer would crash.
  static QString Text(QTextBrowser* b) { return b ? b->toPlainText().trimmed() : u"(brak ramki)"_qs; }
};

TEST_F(ViewerFrames, ShowsTheFramesetAsStackedBrowsersAtTheAnchor) {
  scope.Services->HelpPage = root + u"Bi.HTM"_qs;
  WhenShown<TFormulTooltipWebBrowserForm>([](TFormulTooltipWebBrowserForm* f) {
    ASSERT_TRUE(f->ShowsFrames());
    ASSERT_EQ(f->FrameCount(), 3);
    EXPECT_FALSE(f->Browser()->isVisible());
    EXPECT_EQ(f->FrameSplitter()->orientation(), Qt::Vertical);
    EXPECT_EQ(f->FrameByName(u"spis"_qs), f->Frame(0)) << "frame names ignore letter case";
    EXPECT_EQ(f->FrameByName(u"Main"_qs), f->Frame(1));
    EXPECT_TRUE(Text(f->Frame(0)).startsWith(u"Spis"_qs));
    EXPECT_TRUE(Text(f->Frame(1)).startsWith(u"Jeden"_qs));
    EXPECT_EQ(f->FrameUrl(1).fileName(), u"B.HTM"_qs);
    EXPECT_EQ(f->FrameUrl(1).fragment(), u"dwa"_qs);
    EXPECT_EQ(Text(f->Frame(2)), QString()) << "a frame's page outside the folder is not read";
    // The rows: the contents about 30 in a hundred of the height.
    const QList<int> sizes = f->FrameSplitter()->sizes();
    ASSERT_EQ(sizes.size(), 3);
    // Rows of 30 and 70 give a ratio of about 2.3, so "more than twice" holds with room for
    // rounding.
    EXPECT_GT(sizes[1], 2 * sizes[0]);
    // The main frame opened at the box's section, not at its top.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->Frame(1)->verticalScrollBar()->value() > 0; }, 2000));
    EXPECT_EQ(f->HistoryIndex(), 0);
    EXPECT_FALSE(f->BackButton()->isEnabled());
    f->close();
  });
  ShowBroszuraTooltip(nullptr, u"6_2"_qs);
  EXPECT_EQ(scope.Services->HelpDeleted, 1);
}

TEST_F(ViewerFrames, LinksOpenInTheFrameTheyAimAtAndTopReplacesTheView) {
  scope.Services->HelpPage = root + u"Bi.HTM"_qs;
  WhenShown<TFormulTooltipWebBrowserForm>([](TFormulTooltipWebBrowserForm* f) {
    ASSERT_EQ(f->FrameCount(), 3);
    QTextBrowser* spis = f->Frame(0);
    // Aimed at MAIN (in any letter case): the main frame changes, the
    // contents stay, and each step enters the history.
    Q_EMIT spis->anchorClicked(QUrl(u"B2.HTM"_qs));
    EXPECT_TRUE(Text(f->Frame(1)).startsWith(u"Druga strona"_qs));
    EXPECT_TRUE(Text(f->Frame(0)).startsWith(u"Spis"_qs));
    EXPECT_EQ(f->HistoryIndex(), 1);
    // Without a target: in the link's own frame.
    Q_EMIT f->Frame(1)->anchorClicked(QUrl(u"B.HTM"_qs));
    EXPECT_TRUE(Text(f->Frame(1)).startsWith(u"Jeden"_qs));
    // The signal carries the address alone; the target is the one written on that link in the
    // sending page. c.html has no target in the contents, so it opens in frame 0; the same address
    // further down comes from the main page, where its target is "_top".
    Q_EMIT spis->anchorClicked(QUrl(u"c.html"_qs));
    EXPECT_EQ(Text(f->Frame(0)), u"Strona C"_qs);
    EXPECT_EQ(f->HistoryIndex(), 3);
    // Back restores the frames as they were, the contents too.
    QTest::mouseClick(f->BackButton(), Qt::LeftButton);
    EXPECT_TRUE(Text(f->Frame(0)).startsWith(u"Spis"_qs));
    EXPECT_TRUE(Text(f->Frame(1)).startsWith(u"Jeden"_qs));
    // Two more steps back, from index 2 to 1 and then 0: first the second main page returns, then
    // the main page the view opened with.
    QTest::mouseClick(f->BackButton(), Qt::LeftButton);
    EXPECT_TRUE(Text(f->Frame(1)).startsWith(u"Druga strona"_qs));
    QTest::mouseClick(f->BackButton(), Qt::LeftButton);
    EXPECT_TRUE(Text(f->Frame(1)).startsWith(u"Jeden"_qs));
    EXPECT_FALSE(f->BackButton()->isEnabled());
    // "_top" from the main frame: one plain page in the whole view.
    Q_EMIT f->Frame(1)->anchorClicked(QUrl(u"c.html"_qs));
    EXPECT_FALSE(f->ShowsFrames());
    EXPECT_TRUE(f->Browser()->isVisible());
    EXPECT_EQ(Text(f->Browser()), u"Strona C"_qs);
    EXPECT_FALSE(f->ForwardButton()->isEnabled()) << "a new step cuts the forward steps";
    QTest::mouseClick(f->BackButton(), Qt::LeftButton);
    ASSERT_TRUE(f->ShowsFrames());
    EXPECT_TRUE(Text(f->Frame(1)).startsWith(u"Jeden"_qs));
    // A target no frame bears also replaces the view.
    Q_EMIT f->Frame(0)->anchorClicked(QUrl(u"b.html"_qs));
    EXPECT_FALSE(f->ShowsFrames());
    EXPECT_TRUE(Text(f->Browser()).endsWith(u"Strona B"_qs));
    f->close();
  });
  ShowBroszuraTooltip(nullptr, QString());
}

TEST_F(ViewerFrames, FramesFollowTheViewersLinkRules) {
  scope.Services->HelpPage = root + u"Bi.HTM"_qs;
  WhenShown<TFormulTooltipWebBrowserForm>([](TFormulTooltipWebBrowserForm* f) {
    ASSERT_EQ(f->FrameCount(), 3);
    // One web address goes to the desktop; the other four must change neither a frame nor the
    // history.
    for (const char* link : {"https://www.podatki.gov.pl/", "javascript:alert(1)", "data:text/html,<b>x</b>",
                             "file:///etc/passwd", "../poza.html"})
      Q_EMIT f->Frame(0)->anchorClicked(QUrl(QString::fromLatin1(link)));
    ASSERT_TRUE(f->ShowsFrames()) << "nothing replaced the view";
    EXPECT_TRUE(Text(f->Frame(0)).startsWith(u"Spis"_qs));
    EXPECT_TRUE(Text(f->Frame(1)).startsWith(u"Jeden"_qs));
    EXPECT_EQ(f->HistoryIndex(), 0);
    f->close();
  });
  ShowBroszuraTooltip(nullptr, QString());
  EXPECT_EQ(scope.Services->Opened, QStringList{u"https://www.podatki.gov.pl/"_qs});
}

}  // namespace

}  // namespace uFormulTooltipWebBrowser_test
