#pragma once

// The start-up probe, for timing a start from outside the process: with the
// environment variable KOLTAR_STARTUP_PROBE set to 1, the first expose of the
// window `IsMainWindow` accepts writes the line "shown" to the standard
// output; the program then waits until its standard input ends (at once
// when it is /dev/null) and quits. The one who started it reads the line,
// may look at the running process, and closes the pipe. Without the
// variable nothing is installed.
//
// Header-only, so that the minimal program the start-up benchmark compares
// with uses the same probe without linking anything of the program.

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <unistd.h>

#include <functional>
#include <utility>

namespace startup_probe {

inline constexpr const char* kVariable = "KOLTAR_STARTUP_PROBE";

class TStartupProbe : public QObject {
 public:
  explicit TStartupProbe(std::function<bool(QWindow*)> isMainWindow, QObject* parent)
      : QObject(parent), FIsMainWindow(std::move(isMainWindow)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Expose || FDone) return false;
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window || !window->isExposed() || !FIsMainWindow(window)) return false;
    FDone = true;
    static const char line[] = "shown\n";
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line, sizeof line - 1);
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    // Posted: an expose delivered before the event loop runs still ends it.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    return false;
  }

 private:
  std::function<bool(QWindow*)> FIsMainWindow;
  bool FDone = false;
};

// Installs the probe on the application when the variable asks for it;
// true when installed.
inline bool InstallStartupProbe(QCoreApplication& app, std::function<bool(QWindow*)> isMainWindow) {
  if (qEnvironmentVariable(kVariable) != QLatin1String("1")) return false;
  app.installEventFilter(new TStartupProbe(std::move(isMainWindow), &app));
  return true;
}

}  // namespace startup_probe
