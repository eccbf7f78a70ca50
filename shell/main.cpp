#include "shell/MainWindow.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Koltar2017"));
  TMainWindow window;
  window.show();
  return app.exec();
}
