// The password of a certificate file is asked in a window on the
// user-interface thread (OK, "Anuluj"; a wrong password asked again with
// "Pomiń plik", a skipped file listed with its reason); a list built on a
// sending thread opens no window and names the files through its error. The
// root-certificate question is a Yes/No box ("Nie" by default) on the
// user-interface thread and "no" anywhere else.

#include "ekspedonlib/sending/ui/USigningWindows.h"

#include "ekspedonlib/sending/PodpisElektronicznyUnit.h"
#include "ekspedonlib/sending/URootCertificates.h"
#include "ekspedonlib/sending/USignDataEDeklaracje.h"
#include "ekspedonlib/sending/ui/UCertList_Form.h"
#include "SigningStore.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace USigningWindows_test {

using namespace ekspedon;

namespace {

class SigningWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Store = new signing_windows_test::TSigningStore; }
  static void TearDownTestSuite() {
    // The handlers belong to the process, so they are removed here; otherwise they would stay
    // installed for later suites in the same program.
    SetCertificatePasswordPrompt(nullptr);
    SetRootCertificatesQuestion(nullptr);
    delete Store;
  }
  // Installed again before each test, since one of them replaces the password prompt with its own.
  void SetUp() override { InitSigningWindows(); }

  static TSignerOptions Options() {
    TSignerOptions o;
    o.StoreFolder = Store->Folder;
    o.UseDefaultTrust = false;  // the process-wide prompt
    return o;
  }
  // Answers every password window that opens while `run` runs.
  static int AnswerPasswordWindows(const std::function<void(TCertificatePasswordDialog*)>& answer,
                                   const std::function<void()>& run) {
    // Each dialog blocks run in its own event loop, where the timer keeps firing. A tick that
    // finds a password dialog as the active modal widget counts it and calls answer, which must
    // close it, or the next tick would count and answer the same window again.
    int windows = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      if (auto* d = qobject_cast<TCertificatePasswordDialog*>(QApplication::activeModalWidget())) {
        ++windows;
        answer(d);
      }
    });
    timer.start();
    run();
    return windows;
  }

  static inline signing_windows_test::TSigningStore* Store = nullptr;
};

TEST_F(SigningWindows, ThePasswordIsAskedPerFileInAWindow) {
  QStringList prompts;
  const int windows = AnswerPasswordWindows(
      [&](TCertificatePasswordDialog* d) {
        prompts << d->Prompt()->text();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Hasło certyfikatu"));
        EXPECT_EQ(d->PasswordBox()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(d->AnulujButton()->text(), QStringLiteral("Anuluj"));
        QTest::keyClicks(d->PasswordBox(), QString::fromLatin1(signing_windows_test::kPassword));
        QTest::mouseClick(d->OkButton(), Qt::LeftButton);
      },
      [&] {
        // The files are opened while this block runs, so the timer is already ticking when the
        // first window appears.
        TCertList list(Options());
        EXPECT_EQ(list.CertificateCount(), 3);
        EXPECT_FALSE(list.LastError());
      });
  // One window per file and none asked twice, as the first answer was right each time.
  EXPECT_EQ(windows, 3);
  ASSERT_EQ(prompts.size(), 3);
  EXPECT_EQ(prompts[0], QStringLiteral("Podaj hasło do pliku certyfikatu „a-jan.p12”:"));
}

// A wrong password is said so and asked again: the right one then lists the
// certificate, "Pomiń plik" leaves the file out with the reason, and so
// does "Anuluj" at the first question. The chooser shows those files after
// the certificates, as lines that cannot be chosen.
TEST_F(SigningWindows, AWrongPasswordIsAskedAgainAndASkippedFileIsListedWithTheReason) {
  // What each window showed, kept because the dialogs are gone when the checks at the end run.
  struct TWindow {
    QString prompt, skip;
  };
  QList<TWindow> seen;
  const auto type = [](TCertificatePasswordDialog* d, const QString& text) {
    QTest::keyClicks(d->PasswordBox(), text);
    // Return in the box presses the default button, OK, so this both types and submits.
    QTest::keyClick(d->PasswordBox(), Qt::Key_Return);
  };
  const QString right = QString::fromLatin1(signing_windows_test::kPassword);
  AnswerPasswordWindows(
      [&](TCertificatePasswordDialog* d) {
        seen.append({d->Prompt()->text(), d->AnulujButton()->text()});
        // The window was appended just above, so size() is its number counting from 1. The five
        // windows split into one for a-jan, two for b-anna and two for c-piotr.
        switch (seen.size()) {
          case 1: QTest::mouseClick(d->AnulujButton(), Qt::LeftButton); break;  // a-jan: no password
          case 2: type(d, QStringLiteral("zle")); break;                        // b-anna: wrong ...
          case 3: QTest::mouseClick(d->AnulujButton(), Qt::LeftButton); break;  // ... then skipped
          case 4: type(d, QStringLiteral("zle-tez")); break;                    // c-piotr: wrong ...
          default: type(d, right);                                              // ... then right
        }
      },
      [&] {
        TCertList list(Options());
        // Of the three files only c-piotr got its right password in the end; the other two go to
        // NotOpened() in file order, each with the reason it was left out.
        ASSERT_EQ(list.CertificateCount(), 1);
        EXPECT_EQ(list.Cert(0).Name(), QStringLiteral("Piotr Wiśniewski"));
        EXPECT_EQ(list.NotOpened(),
                  (QList<TNotOpenedFile>{{QStringLiteral("a-jan.p12"), NotOpenedReasonNoPassword()},
                                         {QStringLiteral("b-anna.p12"), NotOpenedReasonWrongPassword()}}));
        EXPECT_EQ(list.NotOpened()[1].Text(),
                  QStringLiteral("b-anna.p12 - nie otwarto: podano nieprawidłowe hasło"));
        // Files skipped by the user do not count as an error: the reasons are in NotOpened() and
        // LastError() stays empty.
        EXPECT_FALSE(list.LastError());

        TCertList_Form chooser(list);
        // One certificate line, row 0, and two file lines, rows 1 and 2.
        ASSERT_EQ(chooser.List()->count(), 3);
        EXPECT_EQ(chooser.List()->item(2)->text(), list.NotOpened()[1].Text());
        EXPECT_FALSE(chooser.List()->item(1)->flags() & Qt::ItemIsSelectable);
        // Row 2 is not below the certificate count of 1, so Wybierz returns without writing the
        // index. The chooser need not be shown for this, as click() works on a button that is not
        // visible.
        chooser.List()->setCurrentRow(2);
        chooser.WybierzButton()->click();
        EXPECT_EQ(list.CertIndex, -1) << "a file that was not opened cannot be chosen";
      });
  ASSERT_EQ(seen.size(), 5);
  const QString wrong = QStringLiteral("Podane hasło do pliku certyfikatu „b-anna.p12” jest nieprawidłowe.\n"
                                       "Podaj je ponownie albo pomiń ten plik:");
  // Indexes count from 0, so seen[2] is the second question for b-anna and seen[4] the second for
  // c-piotr.
  EXPECT_EQ(seen[0].skip, QStringLiteral("Anuluj"));
  EXPECT_EQ(seen[1].prompt, QStringLiteral("Podaj hasło do pliku certyfikatu „b-anna.p12”:"));
  EXPECT_EQ(seen[2].prompt, wrong);
  EXPECT_EQ(seen[2].skip, QStringLiteral("Pomiń plik"));
  EXPECT_TRUE(seen[4].prompt.contains(QStringLiteral("„c-piotr.p12” jest nieprawidłowe")));
}

TEST_F(SigningWindows, OnASendingThreadNoPasswordIsAskedAndTheErrorNamesTheFiles) {
  // Atomic because the prompt would run on the other thread if the list called it.
  std::atomic<int> asked{0};
  SetCertificatePasswordPrompt([&](const QString&, bool, QString&) {
    ++asked;
    return false;
  });
  int count = -1;
  // Shares ownership of the error, so it can be read after the thread's list is destroyed.
  std::shared_ptr<IError> error;
  std::thread([&] {
    TCertList list(Options());
    count = list.CertificateCount();
    error = list.LastError();
  }).join();
  // Zero calls means the prompt was never reached; the false it would return played no part in the
  // result.
  EXPECT_EQ(asked.load(), 0);
  EXPECT_EQ(count, 0);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Id(), 1);
  EXPECT_EQ(error->Text(), PasswordNotAskedText({QStringLiteral("a-jan.p12"), QStringLiteral("b-anna.p12"),
                                                 QStringLiteral("c-piotr.p12")}));
  EXPECT_TRUE(error->Text().contains(QStringLiteral("a-jan.p12, b-anna.p12, c-piotr.p12")));
  // The installed window itself refuses another thread too.
  InitSigningWindows();
  // Both start as the opposite of what is expected, so the checks show that Ask returned false and
  // cleared the password.
  bool given = true;
  QString password = QStringLiteral("x");
  std::thread([&] { given = TCertificatePasswordDialog::Ask(QStringLiteral("a.p12"), false, password); }).join();
  EXPECT_FALSE(given);
  EXPECT_TRUE(password.isEmpty());
}

TEST_F(SigningWindows, TheRootQuestionIsAYesNoBoxOnlyOnTheUserInterfaceThread) {
  // The installed handler is fetched and called directly, without the code that would normally ask
  // through it.
  const TRootCertificatesQuestion question = RootCertificatesQuestion();
  ASSERT_TRUE(question);
  for (const bool yes : {true, false}) {
    QString text, caption, defaultButton;
    QStringList buttons;
    // Queued before the question blocks, and run inside the box's event loop. The texts are read
    // before the click, because that closes the box.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      text = box->text();
      caption = box->windowTitle();
      for (QAbstractButton* b : box->buttons()) buttons << b->text();
      defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
      for (QAbstractButton* b : box->buttons())
        if (b->text() == (yes ? QStringLiteral("Tak") : QStringLiteral("Nie"))) QTest::mouseClick(b, Qt::LeftButton);
    });
    EXPECT_EQ(question(RootCertificatesQuestionCaption(), RootCertificatesQuestionText()), yes);
    EXPECT_EQ(caption, QStringLiteral("UWAGA!"));
    EXPECT_EQ(text, RootCertificatesQuestionText());
    // Order counts here: Tak first and Nie second, so MB_DEFBUTTON2 lands on Nie.
    EXPECT_EQ(buttons, QStringList({QStringLiteral("Tak"), QStringLiteral("Nie")}));
    EXPECT_EQ(defaultButton, QStringLiteral("Nie"));
  }
  // The same handler called from another thread returns before it makes a box, which is why no
  // answer has to be queued this time.
  bool answer = true;
  std::thread([&] { answer = question(RootCertificatesQuestionCaption(), RootCertificatesQuestionText()); }).join();
  EXPECT_FALSE(answer);
}

}  // namespace

}  // namespace USigningWindows_test
