// The windows start-ups of the program and of the sending library install
// the handlers the model code reports through; these tests run the
// production start-ups and look at what they installed.

#include "vosk2lib/UVosk2LibUtils.h"
#include "vosk2lib/ekspedon/UVosk2LIBInternetSettings.h"
#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"
#include "vosk2lib/HttpTransport.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace WindowsStartup_test {

namespace {

// The count tells "no box appeared" from a box with empty texts, and shows when more than one came
// up.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int count = 0;
};

// Closes every message box as soon as it is up and notes what it showed.
class BoxCloser {
 public:
  // Must exist before the code that opens a box, since that code blocks until the box is closed.
  // The timer keeps firing inside the box's own event loop, and destroying the member ends the
  // connection that captured this.
  BoxCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          seen.title = box->windowTitle();
          seen.text = box->text();
          seen.icon = box->icon();
          ++seen.count;
          // Ends the box's event loop, which lets the blocked caller go on. The hidden box is then
          // skipped on the next tick, so it is counted once.
          box->accept();
        }
      }
    });
    timer_.start(5);
  }
  SeenBox seen;

 private:
  QTimer timer_;
};

class WindowsStartup : public ::testing::Test {
 protected:
  // The start-ups install process-wide handlers, so they are taken out after each test. The
  // presenter goes before the list is cleared, leaving neither a box nor a pending report for the
  // next test.
  void TearDown() override {
    SetBusyCursorHandler({});
    ekspedon::TRaportList::SetPresenter(nullptr);
    ekspedon::TRaportList::Instance().Clear();
    ekspedon::SetCertificateMessageHandler(nullptr);
  }
};

bool WaitCursorShown() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c != nullptr && c->shape() == Qt::WaitCursor;
}

TEST_F(WindowsStartup, ProgramStartupShowsTheHourglassForBusyPeriods) {
  // Only the start-up is called here. BeginBusy reaches the cursor solely through the handler it
  // installed.
  InitProgramWindows();
  BeginBusy();
  EXPECT_TRUE(WaitCursorShown());
  EndBusy();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(WindowsStartup, LibraryStartupShowsRegistryReportsAndTheHourglass) {
  ekspedon::InitLibraryWindows();
  BeginBusy();
  EXPECT_TRUE(WaitCursorShown());
  EndBusy();

  BoxCloser closer;
  // Drops reports collected earlier, so the box text is exactly the one added on the next line.
  ekspedon::TRaportList::Instance().Clear();
  ekspedon::AddRaport(QStringLiteral("raport testowy"));
  ekspedon::TRaportList::Instance().ShowNow();
  EXPECT_EQ(closer.seen.count, 1);
  EXPECT_EQ(closer.seen.title, QStringLiteral("UWAGA! Ważna Informacja."));
  EXPECT_EQ(closer.seen.text, QStringLiteral("raport testowy"));
}

TEST_F(WindowsStartup, LibraryStartupShowsARefusedCertificateOnTheUserInterfaceThread) {
  ekspedon::InitLibraryWindows();
  BoxCloser closer;
  // The reasons are combined as flags and listed by name in the message, joined with a comma:
  // Revoked and UnknownCA give "Revoked, Unknown CA".
  ekspedon::ShowCertificateProblem(QStringLiteral("e-deklaracje.example"),
                                   CertificateReason::Revoked | CertificateReason::UnknownCA);
  EXPECT_EQ(closer.seen.count, 1);
  EXPECT_EQ(closer.seen.title, QStringLiteral("Uwaga!"));
  EXPECT_EQ(closer.seen.icon, QMessageBox::Critical);
  EXPECT_EQ(closer.seen.text,
            QStringLiteral("Wystąpił problem \"Revoked, Unknown CA\" z certyfikatem strony e-deklaracje.example."));
}

TEST_F(WindowsStartup, ARefusalOnAnotherThreadOpensNoWindow) {
  ekspedon::InitLibraryWindows();
  BoxCloser closer;
  // Calls the same function from a thread that is not the user interface thread, where widgets may
  // not be created.
  std::thread sending([] {
    ekspedon::ShowCertificateProblem(QStringLiteral("e-deklaracje.example"), CertificateReason::Revoked);
  });
  // The user interface thread processes no events while it waits here. If the call waited for a
  // box to be shown and closed there, neither thread could go on.
  sending.join();  // returns without waiting for any window
  // Gives anything the other thread may have posted a chance to run, so a box opened late would be
  // noticed too.
  QApplication::processEvents();
  EXPECT_EQ(closer.seen.count, 0);
  // Looks for message boxes whether visible or not, because the closer may not have ticked yet and
  // counts only visible ones.
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<QMessageBox*>(w), nullptr);
}

}  // namespace

}  // namespace WindowsStartup_test
