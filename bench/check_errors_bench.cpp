// The main window's error check ("Sprawdź błędy" without its notice) over a
// joint PIT-36 with its annexes and the spouses' PIT-11 forms: every
// message switch on, a recalculation, the look-up of error messages in each
// person's documents, and every switch restored with a recalculation
// (goal under 20 ms).

#include "bench/BenchWidgets.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "shell/uCore.h"
#include "shell/uMainForm.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

void BM_CheckRozliczenieErrorsJointPit36(benchmark::State& state) {
  QTemporaryDir dir;
  TCoreModuleFactory f;
  auto store = std::make_shared<TRegistryStore>(TRegistryStore::TLocation{dir.filePath(QStringLiteral("reg.ini"))});
  f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
  TCoreOptions o;
  o.LockFile = dir.filePath(QStringLiteral("start.lock"));
  TCore core(f, o);
  auto* w = new TMainForm;
  w->resize(1200, 900);
  w->show();
  auto r = std::make_unique<TRozliczenie>(rrMalzonkowRazem, w->DocumentServices());
  r->PIT36Collection()->AddExternal(kogo_podatnika);
  auto* pit36 = dynamic_cast<dokumenty::TPIT36*>(r->PIT36Collection()->GetFormul(0));
  if (!pit36) {
    state.SkipWithError("no PIT-36");
    delete w;
    return;
  }
  pit36->PITOCollection->AddExternal(kogo_podatnika);
  pit36->PITDCollection->AddExternal(kogo_podatnika);
  pit36->PITBCollection->AddExternal(kogo_podatnika);
  pit36->PITBCollection->AddExternal(kogo_malzonka);
  pit36->PITZGCollection->AddExternal(kogo_podatnika);
  for (int i = 0; i < 6; ++i) r->PIT11Collection()->AddExternal(i % 2 ? kogo_malzonka : kogo_podatnika);
  const int documents = int(r->ALLPITFormulList().size());
  w->SetRozliczenie(std::move(r));
  w->SetRozliczenieVisible(true);
  w->UpdateFormulTree();
  QApplication::processEvents();
  bool errors = false;
  for (auto _ : state) errors = !w->CheckRozliczenieErrors(true);
  state.counters["documents"] = documents;
  state.counters["errors"] = errors ? 1 : 0;
  w->ClearFormulTabs();
  w->SetRozliczenie(nullptr);
  w->UpdateFormulTree();
  delete w;
}
BENCHMARK(BM_CheckRozliczenieErrorsJointPit36)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
