// The dialog seam: under a script every box, input box, file dialog and modal
// window of the library is answered in order without a window loop, and each
// request is recorded.

#include "vosk2lib/ekspedon/UVosk2LIBInternetSettings.h"
#include "vosk2lib/ui/UDialogSeam.h"
#include "vosk2lib/ui/UMRVClasses2.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace UDialogSeam_test {

using namespace ekspedon;

// An answer step is used up by one request, so the order of the calls decides which box gets IDNO
// and which gets IDYES, whatever function opens the box.
TEST(DialogSeam, MessageBoxesAreAnsweredInOrderAndRecorded) {
  TDialogScript script;
  script.Answer(IDNO).Answer(IDYES);
  EXPECT_EQ(ActiveMessageBox(QStringLiteral("Pierwsze?"), QStringLiteral("Pytanie"), MB_YESNO | MB_ICONQUESTION),
            IDNO);
  EXPECT_EQ(AppMessageBox(QStringLiteral("Drugie?"), QStringLiteral("Pytanie"), MB_YESNOCANCEL), IDYES);
  // No step left: answered as a closed box (cancel, else no, else OK).
  EXPECT_EQ(AppMessageBox(QStringLiteral("Trzecie?"), QString(), MB_YESNOCANCEL), IDCANCEL);
  EXPECT_EQ(AppMessageBox(QStringLiteral("Czwarte?"), QString(), MB_YESNO), IDNO);
  EXPECT_EQ(AppMessageBox(QStringLiteral("Piąte"), QString(), MB_OK), IDOK);
  // A request is recorded even when no step was left for it, so two answered boxes and three
  // unanswered ones give five entries.
  ASSERT_EQ(script.Requests().size(), 5);
  EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Pierwsze?"));
  EXPECT_EQ(script.Requests()[0].Caption, QStringLiteral("Pytanie"));
  EXPECT_EQ(script.Requests()[0].Flags, MB_YESNO | MB_ICONQUESTION);
  // Counts the requests that found no step: five boxes less the two scripted answers leaves 3.
  EXPECT_EQ(script.Unanswered(), 3);
}

TEST(DialogSeam, InputAndFileDialogsTakeTheScriptedValue) {
  TDialogScript script;
  // Three steps for three dialogs: 1 accepts and hands over the text, 0 cancels, and the last 1
  // accepts with a path.
  script.Answer(1, QStringLiteral("wpisane")).Answer(0).Answer(1, QStringLiteral("/tmp/raport.html"));
  QString value = QStringLiteral("stare");
  EXPECT_TRUE(DialogInputBox(nullptr, QStringLiteral("Podaj"), QStringLiteral("Tekst:"), value));
  EXPECT_EQ(value, QStringLiteral("wpisane"));
  EXPECT_FALSE(DialogInputBox(nullptr, QStringLiteral("Podaj"), QStringLiteral("Tekst:"), value));
  // A cancelled input box leaves the caller's variable alone, so the text from the first call is
  // still there.
  EXPECT_EQ(value, QStringLiteral("wpisane"));
  QString file;
  EXPECT_TRUE(DialogSaveFile(nullptr, QStringLiteral("Zapisz"), QStringLiteral("Pliki html|*.html|Wszystkie pliki|*.*"),
                             QStringLiteral("HTML"), file));
  EXPECT_EQ(file, QStringLiteral("/tmp/raport.html"));
  // Indexes 0 and 1 belong to the two input boxes. The filter is recorded in the library's own
  // form, before any conversion for Qt.
  EXPECT_EQ(script.Requests()[2].Kind, TDialogKind::SaveFile);
  EXPECT_EQ(script.Requests()[2].Filter, QStringLiteral("Pliki html|*.html|Wszystkie pliki|*.*"));
}

TEST(DialogSeam, QtNameFiltersFromTheLibrarysFilterText) {
  // The text holds pairs of description and mask split by a bar. A pair becomes "description
  // (mask)", and pairs are joined with two semicolons, as Qt expects.
  EXPECT_EQ(QtNameFilters(QStringLiteral("Pliki html|*.html|Wszystkie pliki|*.*")),
            QStringLiteral("Pliki html (*.html);;Wszystkie pliki (*.*)"));
  // Masks within one pair are split by a semicolon in the library's text and by a space in Qt's.
  EXPECT_EQ(QtNameFilters(QStringLiteral("Dane|1*.dta;*.xml")), QStringLiteral("Dane (1*.dta *.xml)"));
}

TEST(DialogSeam, AModalWindowIsShownToTheStepAndClosedWithItsResult) {
  TDialogScript script;
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Okno"));
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  bool visibleInStep = false;
  // The step runs while the window is up and gets the live pointer. Its click runs accept(), which
  // closes the window, so Accepted is expected although the step itself returns a default answer.
  script.Then([&](const TDialogRequest& r) {
    visibleInStep = r.Dialog == &dialog && dialog.isVisible();
    ok->click();
    return TDialogAnswer{};
  });
  script.Answer(QDialog::Accepted);  // a step that only answers
  EXPECT_EQ(DialogExec(&dialog), QDialog::Accepted);
  EXPECT_TRUE(visibleInStep);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(DialogExec(&dialog), QDialog::Accepted);
  // Without a step the window is closed as cancelled.
  EXPECT_EQ(DialogExec(&dialog), QDialog::Rejected);
  EXPECT_EQ(script.Requests()[0].Caption, QStringLiteral("Okno"));
  // The pointer is valid only during the step. The recorded copy holds null, so a script that
  // outlives the window keeps no dangling pointer.
  EXPECT_EQ(script.Requests()[0].Dialog, nullptr);
}

TEST(DialogSeam, TheRefusedCertificateBoxGoesThroughTheSeam) {
  // Installs the certificate handler through which ShowCertificateProblem reaches the window code,
  // so it has to run before that call.
  InitLibraryWindows();
  TDialogScript script;
  script.Answer(QDialog::Accepted);
  ShowCertificateProblem(QStringLiteral("e-deklaracje.example"), CertificateReason::Revoked);
  // The handler is shared by the whole process, so it is removed before later tests run.
  SetCertificateMessageHandler(nullptr);
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].Kind, TDialogKind::Modal);
  EXPECT_EQ(script.Requests()[0].Caption, QStringLiteral("Uwaga!"));
  EXPECT_TRUE(script.Requests()[0].Text.contains(QStringLiteral("z certyfikatem strony e-deklaracje.example.")));
}

}  // namespace UDialogSeam_test
