// The main window opening a saved joint settlement with a PIT-37 and the
// spouses' PIT-11 forms, from the file to its first visible page drawn in
// the forms tab (goal under 150 ms): reading and checking the file, the
// settlement, the forms tree, the tabs and the first render pass.

#include "bench/BenchWidgets.h"
#include "document/URozliczenie.h"
#include "document/URozliczenieFile.h"
#include "document/forms/UPITFormuls.h"
#include "formview/uWidokStronFormularzy.h"
#include "shell/uCore.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

void BM_OpenJointPit37ToFirstPage(benchmark::State& state) {
  QTemporaryDir dir;
  TCoreModuleFactory f;
  auto store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{dir.filePath(QStringLiteral("reg.ini"))});
  f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
  TCoreOptions o;
  o.LockFile = dir.filePath(QStringLiteral("start.lock"));
  TCore core(f, o);
  const QString file = dir.filePath(QStringLiteral("razem.Koltar2017"));
  {
    TRozliczenie r(rrMalzonkowRazem);
    r.PIT37Collection()->AddExternal(kogo_podatnika);
    for (int i = 0; i < 4; ++i) r.PIT11Collection()->AddExternal(i % 2 ? kogo_malzonka : kogo_podatnika);
    if (!SaveRozliczenieFile(file, r.GetXML())) {
      state.SkipWithError("the settlement file was not written");
      return;
    }
  }
  auto* w = new TMainForm;
  w->resize(1200, 900);
  w->show();
  QApplication::processEvents();
  int pages = 0;
  double opening = 0;
  for (auto _ : state) {
    QElapsedTimer opened;
    opened.start();
    w->OpenFile(file);
    opening += opened.nsecsElapsed() / 1e6;
    TPITTabItem* tab = w->SelectedFormulTab();
    if (!tab) {
      state.SkipWithError("no tab was selected");
      break;
    }
    TStronaFormularza* page = tab->FWidokStronFormularzy->Formularze()[0]->StronyFormularza()[0];
    QElapsedTimer waited;
    waited.start();
    while (page->Bitmap().isNull() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    pages = int(tab->FWidokStronFormularzy->Formularze()[0]->StronyFormularza().size());
    state.PauseTiming();
    w->CloseRozliczenie();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["pages"] = pages;
  // The part before the first render pass: file, settlement, tree and tabs.
  state.counters["open_ms"] = opening / double(state.iterations());
  delete w;
}
BENCHMARK(BM_OpenJointPit37ToFirstPage)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
