// The receipt page window: the page fetched through the verified client from
// a local HTTPS server, the last address winning, the in-memory waiting
// page, and the clipboard.

#include "testing/LocalServers.h"
#include "testing/TempFolder.h"
#include "testing/TestPki.h"
#include "vosk2lib/ui/UVosk2LIBWebBrowserForm.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace UVosk2LIBWebBrowserForm_test {

using namespace ekspedon;
using koltar::testing::HttpAnswer;
using koltar::testing::TLocalHttpServer;
using koltar::testing::TLocalRequest;

namespace {
// Runs the event loop in slices of up to 20 ms, because replies and signals arrive only while
// events are processed. It gives up after 10 seconds, and the last done() call still counts a
// condition that came true in the final slice.
bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}
}  // namespace

TEST(WebBrowserForm, TheLastAddressIsLoadedThroughTheVerifiedClient) {
  koltar::testing::TempFolder temp;
  // The test authority and the certificate files live in the temporary folder, so the folder is
  // declared first and destroyed last.
  koltar::testing::TTestPki pki(temp.Path());
  koltar::testing::TTestPki::TLeafOptions leaf;
  leaf.Name = QStringLiteral("upo");
  const auto issued = pki.IssueLeaf(leaf);
  TLocalHttpServer server(
      [](const TLocalRequest& r) {
        // The page repeats the requested path, which lets the checks tell which of the addresses
        // was loaded.
        return HttpAnswer(200, "OK", "<html><body><p>Strona " + r.Target + "</p></body></html>");
      },
      {issued.CertFile, issued.KeyFile});
  TVosk2LIBWebProwserForm form;
  form.InternetSettingsText.clear();
  // Adds the test root to the trusted ones. The server's certificate is issued under it and would
  // not verify otherwise.
  form.ClientOptions.Certificates.AdditionalTrust = {pki.CaFile()};
  int completed = 0;
  QString loaded;
  form.OnDocumentComplete = [&](TVosk2LIBWebProwserForm* sender, const QString& html) {
    EXPECT_EQ(sender, &form);
    ++completed;
    loaded = html;
  };
  form.setWindowTitle(QStringLiteral("UPO"));
  form.show();
  form.SetURLStart(server.BaseUrl() + QStringLiteral("/pierwsza"));
  // Set before any events are processed, so the first load is still pending when the second
  // address replaces it.
  form.SetURLStart(server.BaseUrl() + QStringLiteral("/druga"));
  EXPECT_EQ(form.URLStart(), server.BaseUrl() + QStringLiteral("/druga"));
  ASSERT_TRUE(WaitFor([&] { return form.DocumentComplete(); }));
  // The replaced load must not report completion: two addresses were set, but the callback runs
  // once, with the second page.
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(loaded.contains(QStringLiteral("Strona /druga")));
  EXPECT_TRUE(form.WebBrowser->toPlainText().contains(QStringLiteral("Strona /druga")));

  // Without the test root the certificate is refused and nothing of the page shows.
  TVosk2LIBWebProwserForm untrusted;
  untrusted.InternetSettingsText.clear();
  untrusted.SetURLStart(server.BaseUrl() + QStringLiteral("/trzecia"));
  // A refused connection also ends in the completed state, so a caller waiting for it does not
  // hang.
  ASSERT_TRUE(WaitFor([&] { return untrusted.DocumentComplete(); }));
  EXPECT_FALSE(untrusted.WebBrowser->toPlainText().contains(QStringLiteral("Strona")));
}

TEST(WebBrowserForm, TheWaitingPageComesAndGoesAndIsReused) {
  TVosk2LIBWebProwserForm form;
  form.show();
  form.SetWaitingText(QStringLiteral("1"));
  // The pointer is kept to prove below that a changed text reuses the same widget rather than
  // building another.
  QTextBrowser* first = form.WaitingTextBrowser;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->toPlainText().contains(QStringLiteral("Urzędowego Poświadczenia Odbioru.")));
  EXPECT_TRUE(first->isVisible());
  form.SetWaitingText(QStringLiteral("2"));
  EXPECT_EQ(form.WaitingTextBrowser, first);
  // An empty text is the request to take the waiting page away. The member is then null and the
  // normal browser is visible again, so callers must not hold on to the old pointer.
  form.SetWaitingText(QString());
  EXPECT_EQ(form.WaitingTextBrowser, nullptr);
  EXPECT_TRUE(form.WebBrowser->isVisible());
}

TEST(WebBrowserForm, ClipboardTextBothWays) {
  TVosk2LIBWebProwserForm form;
  form.SetClipboardText(QStringLiteral("numer referencyjny"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("numer referencyjny"));
  // Written past the form, straight to the system clipboard, so the read does not depend on the
  // form's own setter.
  QGuiApplication::clipboard()->setText(QStringLiteral("wklejony"));
  EXPECT_EQ(form.ClipboardText(), QStringLiteral("wklejony"));
}

}  // namespace UVosk2LIBWebBrowserForm_test
