/*
 * Tests the window side of the shared helpers: the counted wait cursor, the filter for addresses
 * handed to the desktop, and message boxes with Windows style flags and results. Desktop calls are
 * caught by a handler object that records the address and the cursor at that moment. Message boxes
 * block their caller, so the press or rejection is queued before the box is opened and runs inside
 * the box's own event loop.
 */
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include "vosk2lib/UVosk2LibUtils.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace UVosk2LibUtils_test {

namespace {

using namespace ekspedon;

// A null override cursor means no wait period is active, so it is tested before the shape is read.
bool WaitCursorShown() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c != nullptr && c->shape() == Qt::WaitCursor;
}

// Receives what the desktop would open.
class UrlSink : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
  bool cursorWasShown = false;
  Q_INVOKABLE void open(const QUrl& url) {
    urls.append(url);
    // Has to be noted during the call, because the cursor is already restored when ShellOpen
    // returns.
    cursorWasShown = WaitCursorShown();
  }
};

// Routes four schemes to the sink for the length of a test. The file scheme is among them, so a
// file address that slipped through would be recorded rather than opened.
class DesktopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* scheme : {"http", "https", "mailto", "file"})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &sink_, "open");
  }
  // Runs before sink_ is destroyed, so Qt never keeps a handler that points to a dead object.
  void TearDown() override {
    for (const char* scheme : {"http", "https", "mailto", "file"})
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
  UrlSink sink_;
};

TEST(BusyCursor, InstalledHandlerShowsTheHourglassWhileBusy) {
  InstallBusyCursor();
  BeginBusy();
  BeginBusy();
  // Two begins and one end leave a depth of 1, so the hourglass must stay until the second end.
  EndBusy();
  EXPECT_TRUE(WaitCursorShown());
  EndBusy();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // The handler is global, and an empty one detaches the cursor code from later busy periods.
  SetBusyCursorHandler({});
}

TEST(WaitCursor, NestsAndIgnoresExtraEnds) {
  // An end without a begin must not push the count below zero. At -1 the two begins and one end
  // that follow would give 0, and the cursor would be missing at the check.
  EndWaitCursor();
  BeginWaitCursor();
  BeginWaitCursor();
  EndWaitCursor();
  EXPECT_TRUE(WaitCursorShown());
  EndWaitCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EndWaitCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

struct TargetCase {
  const char* name;
  bool allowed;
};

class ShellOpenTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ShellOpenTargetTest, OnlyWebAndMailAddresses) {
  // An empty result stands for a refused target, so "allowed" is compared with the result being
  // non-empty.
  EXPECT_EQ(!ShellOpenTarget(QString::fromUtf8(GetParam().name)).isEmpty(), GetParam().allowed) << GetParam().name;
}

// The upper case scheme shows that case does not matter, while a scheme with nothing after it is
// refused like a plain path or an option-like text.
INSTANTIATE_TEST_SUITE_P(Cases, ShellOpenTargetTest,
                         ::testing::Values(TargetCase{"https://www.example.pl/linki/forum", true},
                                           TargetCase{"HTTP://example.pl/?kwota=10", true},
                                           TargetCase{"mailto:pomoc@example.pl?subject=UPO", true},
                                           TargetCase{"", false}, TargetCase{"mailto:", false},
                                           TargetCase{"https://", false}, TargetCase{"/etc/passwd", false},
                                           TargetCase{"file:///etc/passwd", false},
                                           TargetCase{"javascript:alert(1)", false},
                                           TargetCase{"ftp://example.pl/x", false},
                                           TargetCase{"strona.htm", false},
                                           TargetCase{"-e /bin/sh", false}));

TEST_F(DesktopFixture, ShellOpenHandsWebAddressesToTheDesktopUnderTheWaitCursor) {
  EXPECT_TRUE(ShellOpen(QStringLiteral("https://www.example.pl/linki/pomoc")));
  ASSERT_EQ(sink_.urls.size(), 1);
  EXPECT_EQ(sink_.urls[0], QUrl(QStringLiteral("https://www.example.pl/linki/pomoc")));
  EXPECT_TRUE(sink_.cursorWasShown);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DesktopFixture, ShellOpenRefusesFilesParametersAndEmptyNames) {
  EXPECT_FALSE(ShellOpen(QString()));
  EXPECT_FALSE(ShellOpen(QStringLiteral("file:///etc/passwd")));
  EXPECT_FALSE(ShellOpen(QStringLiteral("/usr/bin/xterm")));
  // The address alone would pass; the additional parameters are what makes the call fail.
  EXPECT_FALSE(ShellOpen(QStringLiteral("https://example.pl"), QStringLiteral("/DeleteFile=x")));
  EXPECT_TRUE(sink_.urls.isEmpty());
}

TEST_F(DesktopFixture, ShowFileInExplorerOpensTheFolder) {
  // A missing file is refused up front, so the sink receives one address from the two calls.
  EXPECT_FALSE(ShowFileInExplorer(QStringLiteral("/no/such/file.xml")));
  const QString self = QCoreApplication::applicationFilePath();
  EXPECT_TRUE(ShowFileInExplorer(self));
  ASSERT_EQ(sink_.urls.size(), 1);
  // The folder that holds the file is opened, not the file itself.
  EXPECT_EQ(sink_.urls[0], QUrl::fromLocalFile(QCoreApplication::applicationDirPath()));
}

// Presses the button with `caption` in the next modal box.
void PressLater(const QString& caption) {
  // With a zero delay the call waits for the next event loop, which is the one the box starts. It
  // must therefore be queued before the blocking call.
  QTimer::singleShot(0, [caption] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Without an active message box there is nothing to press.
    if (box == nullptr) return;
    for (QAbstractButton* b : box->buttons())
      if (b->text() == caption) b->click();
  });
}

void RejectLater() {
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
  });
}

TEST(AppMessageBox, AnswersThePressedButton) {
  PressLater(QStringLiteral("Nie"));
  EXPECT_EQ(AppMessageBox(QStringLiteral("Wysłać?"), QStringLiteral("Uwaga!"), MB_YESNO | MB_ICONQUESTION), IDNO);
  // Buttons are found by their exact visible caption, so a changed translation leaves the box open
  // and the test waiting.
  PressLater(QStringLiteral("Ponów próbę"));
  EXPECT_EQ(AppMessageBox(QStringLiteral("Błąd"), QStringLiteral("Uwaga!"), MB_RETRYCANCEL | MB_ICONHAND), IDRETRY);
  RejectLater();
  EXPECT_EQ(AppMessageBox(QStringLiteral("x"), QStringLiteral("y"), MB_OKCANCEL), IDCANCEL);
  // A box with only an OK button has no cancel result to give, so dismissing it yields IDOK,
  // unlike the OK and Cancel box above.
  RejectLater();
  EXPECT_EQ(AppMessageBox(QStringLiteral("x"), QStringLiteral("y"), MB_OK), IDOK);
}

}  // namespace

}  // namespace UVosk2LibUtils_test

#include "UVosk2LibUtils_test.moc"
