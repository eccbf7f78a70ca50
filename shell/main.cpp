#include "shell/MainWindow.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Koltar2017"));
  InitProgramWindows();
  TMainWindow window;
  window.show();
  return app.exec();
}
