#include "help/uDataWrap.h"
#include "platform/ui/StartupProbe.h"
#include "shell/uCore.h"
#include "shell/uParamStr.h"
#include "shell/uProgram.h"
#include "shell/uProgramStart.h"
#include "shell/uStartParams.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  TProgramApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Koltar2017"));
  InstallQtTranslations(app);
  InitProgramWindows();
  // KOLTAR_STARTUP_PROBE=1: "shown" on the standard output at the main
  // window's first expose (the start-up benchmark times a launch by it).
  startup_probe::InstallStartupProbe(app, [](QWindow* window) {
    const auto* main = Core ? dynamic_cast<const QWidget*>(Core->MainWindow) : nullptr;
    return main && main->windowHandle() == window;
  });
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
