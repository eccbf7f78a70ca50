// The model hooks answered through the dialog seam.

#include "ekspedonlib/ui/UDialogHooks.h"
#include "vosk2lib/ui/UDialogSeam.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <gtest/gtest.h>

namespace UDialogHooks_test {

using namespace ekspedon;

// Checks that the hooks the model calls for messages and file choice reach the dialog seam with
// the right settings and bring its answers back. Each test queues answers in a TDialogScript,
// calls the hook, then compares the result and the recorded requests.
TEST(DialogHooks, TheModelsMessageBoxMapsTypeButtonsAndAnswer) {
  TDialogScript script;
  // Answers are used in the order given: the first box gets Yes, the second Cancel.
  script.Answer(IDYES).Answer(IDCANCEL);
  EXPECT_EQ(LibraryMessageHook()->ShowMessageBox(QStringLiteral("Usunąć?"), QStringLiteral("Pytanie"),
                                                 TMessageBoxType::mbb_Information, TMessageBoxButtons::mbb_YesNo),
            TMessageBoxResult::mbr_Yes);
  EXPECT_EQ(LibraryMessageHook()->ShowMessageBox(QStringLiteral("Błąd"), QStringLiteral("Uwaga"),
                                                 TMessageBoxType::mbb_Error, TMessageBoxButtons::mbb_OKCancel),
            TMessageBoxResult::mbr_Cancel);
  ASSERT_EQ(script.Requests().size(), 2);
  // The buttons and the icon are separate bits of one flag word, so both mappings are checked
  // together.
  EXPECT_EQ(script.Requests()[0].Flags, MB_YESNO | MB_ICONINFORMATION);
  EXPECT_EQ(script.Requests()[1].Flags, MB_OKCANCEL | MB_ICONERROR);
}

TEST(DialogHooks, TheStartsOpenFileDialogCarriesItsSettings) {
  TDialogScript script;
  // A result of 1 with a name means a file was chosen; 0 means the dialog was dismissed, and
  // Execute returns false.
  script.Answer(1, QStringLiteral("/dane/1zeznanie.dta")).Answer(0);
  QString file;
  EXPECT_TRUE(LibraryOpenFileDialog()->Execute(TOpenFileDialogSettings(), file));
  EXPECT_EQ(file, QStringLiteral("/dane/1zeznanie.dta"));
  EXPECT_FALSE(LibraryOpenFileDialog()->Execute(TOpenFileDialogSettings(), file));
  EXPECT_EQ(script.Requests()[0].Kind, TDialogKind::OpenFile);
  EXPECT_EQ(script.Requests()[0].Caption, QStringLiteral("Otwórz dane do wysłania"));
  EXPECT_EQ(script.Requests()[0].Filter, QStringLiteral("Dane do wysłania|1*.dta|Wszystkie|*.*"));
}

}  // namespace UDialogHooks_test
