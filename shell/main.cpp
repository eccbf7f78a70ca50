#include "conversion/TKonwerterZestawu.h"
#include "help/uDataWrap.h"
#include "shell/uCore.h"
#include "shell/uMainForm.h"
#include "shell/uOPWZServices.h"
#include "shell/uProgram.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

int main(int argc, char** argv) {
  TProgramApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Koltar2017"));
  InitProgramWindows();
  InstallProgramServices();
  // The settlement-kind change converts through the data-transfer exports.
  RejestrujKonwerterZestawu();
  int result = 0;
  try {
    TCore core(ProgramModuleFactory());
    // The window is registered with the core, which frees it last.
    auto* window = new TMainForm(nullptr, QApplication::arguments().mid(1));
    InstallStandaloneWindows(*window);
    window->show();
    result = QApplication::exec();
  } catch (const ELegalTextStoreError& e) {
    // Without its legal texts the program does not start.
    ShowStartFailure(e.Message());
    result = 1;
  }
  FinishProgram();
  return result;
}
