// The pre-filled return window on a real X server (Xvfb): its instructions
// over a stand-in browser, and the real web view reading the declaration
// from a local page of the service through the program's export. Without
// an X server the tests are skipped.

#include "shell/messagebox/uMessageBoxForm.h"
#include "summary/uPFRExports.h"
#include "summary/uPFRForm.h"
#include "summary/uPFRWebBrowser.h"
#include "testing/LocalServers.h"
#include "testing/ScreenshotTesting.h"
#include "testing/TempFolder.h"
#include "testing/TestPki.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWebEngineProfile>

#include <dlfcn.h>

namespace PFRScreenshot_test {

// A browser that loads nothing: Navigate only remembers the address, and RootHtml answers an empty
// page at once, before it returns. It never reports a finished load by itself, so a test has to
// call OnLoadFinished.
class TStandInPFRBrowser : public IPFRBrowser {
 public:
  // The view belongs to its Qt parent, hence no delete here. It fills its background so that it
  // paints as an opaque area in the picture.
  explicit TStandInPFRBrowser(QWidget* parent) : FView(new QWidget(parent)) {
    FView->setAutoFillBackground(true);
  }
  QWidget* Widget() override { return FView; }
  bool Start(QString&) override { return true; }
  void Navigate(const QUrl& url) override { FUrl = url; }
  QUrl Url() const override { return FUrl; }
  void RootHtml(std::function<void(const QString&)> done) override { done(QString()); }
  QWidget* FView;
  QUrl FUrl;
};

// Reads the pixels from the screen, not by asking the widget to paint itself, so the picture holds
// what the X server really shows. The window must be exposed before the call.
QImage Grab(QWidget& window) { return window.screen()->grabWindow(window.winId()).toImage(); }

// Counts the distinct colours on a grid of every third pixel, enough to tell a drawn window from a
// blank one. An image of 300 by 200 gives 100 by 67 samples; a single-coloured one counts 1 and a
// null image 0.
int Colours(const QImage& image) {
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) seen.insert(image.pixel(x, y));
  return int(seen.size());
}

using TExport = int16_t (*)(std::uintptr_t, const char16_t*, char16_t**);

// The program's export, found by name as the program's modules find it.
TExport FindExport() { return reinterpret_cast<TExport>(dlsym(RTLD_DEFAULT, "OpenFormAndReadXML")); }

// Runs the export at `url` and answers the XML (empty: false or none);
// `whenShown` acts in the window once it shows; the window is closed after
// `timeoutMs` whatever happens.
bool ReadThroughExport(const QString& url, QString& xml, std::function<void(TPFRForm*)> whenShown, int timeoutMs) {
  // The export makes its own form, so the test reaches it only through this static hook, which
  // must be set before the call.
  TPFRForm::OnShown = [whenShown, timeoutMs](TPFRForm* f) {
    QPointer<TPFRForm> form(f);
    // The timer can outlive the form when the window closes early; the QPointer then is null and
    // nothing is rejected.
    QTimer::singleShot(timeoutMs, [form] {
      if (form) form->reject();
    });
    if (whenShown) whenShown(f);
  };
  const TExport read = FindExport();
  if (!read) return false;
  char16_t* out = nullptr;
  // The export takes a zero-terminated UTF-16 text, which utf16() keeps valid as long as url is
  // unchanged. Any result other than 0 counts as true.
  const bool ok = read(0, reinterpret_cast<const char16_t*>(url.utf16()), &out) != 0;
  // The text is copied up to its terminating zero before the buffer is released. The buffer is the
  // caller's to free with std::free, which accepts null as well.
  xml = out ? QString::fromUtf16(out) : QString();
  std::free(out);
  // The hook holds whenShown, whose captures are the calling test's locals, so it must not stay
  // set after the test ends.
  TPFRForm::OnShown = nullptr;
  return ok;
}

// The declaration is page text, so it is escaped once more than in the XML: &lt; reads as <, and
// &amp;amp; reads as &amp;, which is the XML's own escape and has to survive into the result.
const QByteArray kPFRPage =
    "<html><head><meta charset=\"utf-8\"><title>PFR</title></head><body>"
    "<h3>Zeznanie przygotowane przez usługę</h3><pre>"
    "&lt;Deklaracja xmlns=&quot;http://crd.gov.pl/wzor/2017/&quot;&gt;"
    "&lt;Naglowek&gt;&lt;Rok&gt;2017&lt;/Rok&gt;&lt;/Naglowek&gt;"
    "&lt;Podmiot1&gt;&lt;Imie&gt;Jan &amp;amp; Syn&lt;/Imie&gt;&lt;/Podmiot1&gt;"
    "&lt;/Deklaracja&gt;</pre></body></html>";

}  // namespace PFRScreenshot_test
using namespace PFRScreenshot_test;

TEST(PFRScreenshot, TheInstructions) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  SetPFRBrowserFactory([](QWidget* parent) { return std::make_unique<TStandInPFRBrowser>(parent); });
  TPFRForm::TodayOverride = [] { return QDate(2018, 2, 15); };
  {
    TPFRForm form;
    form.SetURL(QStringLiteral("https://pfr.example.gov.pl/"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    static_cast<TStandInPFRBrowser*>(form.Browser())->OnLoadFinished(true);
    QTest::qWait(200);
    ASSERT_TRUE(form.InfoPanel()->isVisible());
    const QImage shot = Grab(form);
    // A blank window would count one colour; more than eight means that text and controls were
    // drawn.
    EXPECT_GT(Colours(shot), 8);
    EXPECT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("pfr_instructions.png")).isEmpty());
  }
  TPFRForm::TodayOverride = nullptr;
  SetPFRBrowserFactory({});
}

// The read runs inside one blocking call of the export, so the test acts from two callbacks: the
// first checks the form as it shows and remembers it, the second answers the question raised
// later. The results are checked once the window has closed.
TEST(PFRWebView, ReadsTheDeclarationFromALocalPageThroughTheExport) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  ASSERT_NE(FindExport(), nullptr) << "OpenFormAndReadXML is exported";
  koltar::testing::TLocalHttpServer server([](const koltar::testing::TLocalRequest&) {
    return koltar::testing::HttpAnswer(200, "OK", kPFRPage, {"Content-Type: text/html; charset=utf-8"});
  });
  SetPFRBrowserFactory({});  // the export's own: the web engine
  TMessageBoxScript script;
  QImage page;
  QPointer<TPFRForm> shown;
  // Runs when the question is raised, while the form is still open, which is the only moment to
  // picture the page. The click uncovers it, the wait lets it paint, and the returned "Tak" then
  // lets the reading finish.
  script.Then([&](const TMessageBoxRequest&) {
    if (shown) {
      QTest::mouseClick(shown->DalejButton(), Qt::LeftButton);
      QTest::qWait(300);
      page = Grab(*shown);
    }
    return QStringLiteral("Tak");
  });
  QString xml;
  const bool ok = ReadThroughExport(server.BaseUrl() + QStringLiteral("/pfr/"), xml,
                                    [&](TPFRForm* f) {
                                      shown = f;
                                      EXPECT_FALSE(f->BrowserFailed()) << f->WaitLabel()->text().toStdString();
                                      // Nothing typed or visited is stored.
                                      QWebEngineProfile* profile = PFRWebBrowserProfile(f->Browser());
                                      // Inside the lambda a failed ASSERT leaves only the lambda;
                                      // the export and the rest of the test go on.
                                      ASSERT_NE(profile, nullptr);
                                      EXPECT_TRUE(profile->isOffTheRecord());
                                      EXPECT_EQ(profile->persistentCookiesPolicy(),
                                                QWebEngineProfile::NoPersistentCookies);
                                      EXPECT_EQ(profile->httpCacheType(), QWebEngineProfile::MemoryHttpCache);
                                    },
                                    60000);
  ASSERT_TRUE(ok) << "the window closed with OK after the question";
  // Exactly one question: none would mean the page was never offered for reading, and a second
  // would find no scripted answer.
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(xml, QStringLiteral("<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2017/\"><Naglowek><Rok>2017</Rok>"
                                "</Naglowek><Podmiot1><Imie>Jan &amp; Syn</Imie></Podmiot1></Deklaracja>"))
      << xml.toStdString() << " (the page's text is the XML, whose own escapes stay)";
  EXPECT_GT(Colours(page), 4);
  koltar::testing::SaveScreenshotBeside(page, QStringLiteral("pfr_page.png"));
  SetPFRBrowserFactory({});
}

// The counterpart of the reading test over TLS: the server would serve the same declaration, so an
// empty result can only come from the refused connection.
TEST(PFRWebView, APageWhoseCertificateTheEngineRefusesGivesNothing) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  // A server certificate of a test authority the engine does not trust:
  // the page is refused, not shown, and nothing is asked or handed back.
  koltar::testing::TempFolder temp(QStringLiteral("pfr-pki"));
  koltar::testing::TTestPki pki(temp.Path());
  koltar::testing::TTestPki::TLeafOptions leaf;
  leaf.Name = QStringLiteral("pfr-local");
  const auto issued = pki.IssueLeaf(leaf);
  // The certificate and key passed as the second argument make the server speak TLS; the handler
  // would answer with the page if a request ever reached it.
  koltar::testing::TLocalHttpServer server(
      [](const koltar::testing::TLocalRequest&) {
        return koltar::testing::HttpAnswer(200, "OK", kPFRPage, {"Content-Type: text/html; charset=utf-8"});
      },
      {issued.CertFile, issued.KeyFile});
  SetPFRBrowserFactory({});
  TMessageBoxScript script;
  QString xml;
  bool completed = false;
  const bool ok = ReadThroughExport(server.BaseUrl() + QStringLiteral("/pfr/"), xml,
                                    [&](TPFRForm* f) {
                                      QPointer<TPFRForm> form(f);
                                      // Keeps the event loop running until the form reports the
                                      // load as over, for at most 30 seconds. The form is tested
                                      // on each pass since it may close meanwhile.
                                      completed = QTest::qWaitFor([&] { return form && form->Complete(); }, 30000);
                                      // Leaves time for a question that wrongly follows the load
                                      // to show up in the script. With the wait above this takes
                                      // at most about 30.5 seconds, well before the helper's own
                                      // limit of 60.
                                      QTest::qWait(500);
                                      // Nobody answers a question here, so the test closes the
                                      // window itself; the export then returns false.
                                      if (form) form->reject();
                                    },
                                    60000);
  EXPECT_TRUE(completed) << "the refused load finished";
  EXPECT_FALSE(ok);
  EXPECT_TRUE(xml.isEmpty());
  EXPECT_TRUE(script.Requests().isEmpty());
  // The handshake fails before any HTTP is sent, so the handler sees nothing. The failed handshake
  // counted below shows that the engine did connect, and that the empty result is not due to an
  // unreached server.
  EXPECT_EQ(server.Requests().size(), 0) << "no request went over the refused connection";
  EXPECT_GE(server.AwaitFailedHandshakes(1), 1);
}
