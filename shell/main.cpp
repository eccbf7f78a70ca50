#include "help/uDataWrap.h"
#include "shell/uCore.h"
#include "shell/uParamStr.h"
#include "shell/uProgram.h"
#include "shell/uProgramStart.h"
#include "shell/uStartParams.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QApplication>

int main(int argc, char** argv) {
  TProgramApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Koltar2017"));
  InstallQtTranslations(app);
  InitProgramWindows();
  // The self-update copy builds no core: it replaces the old program file
  // with this download, starts it and ends.
  if (IsCopyAndRun()) {
    CheckStartParams();
    return 0;
  }
  InstallProgramStartServices();
  int result = 0;
  try {
    TProgramSession session;
    if (session.Window()) result = QApplication::exec();
  } catch (const ELegalTextStoreError& e) {
    // Without its legal texts the program does not start.
    ShowStartFailure(e.Message());
    result = 1;
  }
  FinishProgram();
  return result;
}
