// The main of the benchmarks that need widgets: an application object on
// the offscreen platform unless QT_QPA_PLATFORM names another.
#pragma once

#include "BenchMain.h"

#include <QApplication>

namespace bench_support {

inline int RunWithWidgetsApplication(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return RunWithApplicationOf<QApplication>(argc, argv);
}

}  // namespace bench_support
