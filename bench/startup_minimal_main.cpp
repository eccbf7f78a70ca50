// The minimal Qt Widgets program that the start-up benchmark launches beside
// the real one: an application object and one empty window, with the same
// start-up probe (platform/ui/StartupProbe.h) and nothing else.

#include "platform/ui/StartupProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(950, 780);
  startup_probe::InstallStartupProbe(app, [&](QWindow* w) { return window.windowHandle() == w; });
  window.show();
  return QApplication::exec();
}
