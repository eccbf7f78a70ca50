// Program start to the shown main window (core with its modules, settings
// over a fresh registry file, icons, the window shown offscreen), and a
// cached resource text.

#include "bench/BenchWidgets.h"
#include "platform/ProgramResources.h"
#include "shell/uCore.h"
#include "shell/uMainForm.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

void BM_StartToShownWindow(benchmark::State& state) {
  QTemporaryDir dir;
  int run = 0;
  for (auto _ : state) {
    const QString folder = dir.filePath(QString::number(run++));
    QDir().mkpath(folder);
    TCoreModuleFactory f;
    auto store = std::make_shared<TRegistryStore>(
        TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
    f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
    TCoreOptions o;
    o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
    {
      TCore core(f, o);
      auto* w = new TMainForm;
      w->show();
      QApplication::processEvents();
      benchmark::DoNotOptimize(w->isVisible());
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LoadResourceTextCached(benchmark::State& state) {
  const QString name = QStringLiteral("PODSTAWAPRAWNA");
  LoadResourceText(name);
  for (auto _ : state) benchmark::DoNotOptimize(LoadResourceText(name));
}
BENCHMARK(BM_LoadResourceTextCached);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
