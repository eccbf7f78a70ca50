#include "shell/uCore.h"
#include "shell/uMainForm.h"
#include "shell/uOPWZServices.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Koltar2017"));
  InitProgramWindows();
  int result = 0;
  {
    TCore core;
    // The window is registered with the core, which frees it last.
    auto* window = new TMainForm(nullptr, QApplication::arguments().mid(1));
    InstallStandaloneWindows(*window);
    window->show();
    result = QApplication::exec();
  }
  return result;
}
