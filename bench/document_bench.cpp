// The settlement text of a joint PIT-36 with every annex and 20 payers'
// forms (testing/JointPIT36Settlement.h): an undo snapshot (goal under 5 ms),
// the unsaved-changes check (under 2 ms) and saving plus opening the file
// (under 20 ms), the latter also with every form bound call by call instead
// of from its binding plan (BM_SaveAndOpenCallByCall, for comparison; its
// counters tell how the forms of one round were bound).

#include "bench/BenchSupport.h"
#include "testing/JointPIT36Settlement.h"
#include "document/URozliczenieFile.h"
#include "document/forms/UPITFormuls.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/binding/TBinder.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

using namespace dokumenty;

namespace {

std::unique_ptr<TRozliczenie> Joint() { return koltar::testing::JointPIT36(); }

void BM_Snapshot(benchmark::State& state) {
  auto r = Joint();
  for (auto _ : state) r->SaveUndoRedoState();
  state.counters["documents"] = double(r->ALLPITFormulList().size());
  state.counters["text_kB"] = double(r->UndoRedoStates().last().size()) / 1024.0;
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMillisecond);

void BM_Modified(benchmark::State& state) {
  auto r = Joint();
  r->ResetModified();
  for (auto _ : state) benchmark::DoNotOptimize(r->Modified());
}
BENCHMARK(BM_Modified)->Unit(benchmark::kMillisecond);

}  // namespace

namespace document_bench {

// One round of BM_SaveAndOpen: the text, the file, the opened settlement and
// its freeing. Kept out of line so that a profiler can be told to count this
// function alone (callgrind --toggle-collect='document_bench::SaveAndOpenRound*',
// with --dump-after of the same name for one profile per round).
[[gnu::noinline]] void SaveAndOpenRound(TRozliczenie& r, const QString& path) {
  SaveRozliczenieFile(path, r.GetXML());
  auto opened = OpenRozliczenie(path, false);
  benchmark::DoNotOptimize(opened.get());
}

}  // namespace document_bench

namespace {

void SaveAndOpen(benchmark::State& state, bool pPlans) {
  TDataTransferForm::SetBindByPlan(pPlans);
  auto r = Joint();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("r.Koltar2017"));
  const TBindingPlanCounts before = BindingPlanCounts();
  for (auto _ : state) document_bench::SaveAndOpenRound(*r, path);
  const TBindingPlanCounts after = BindingPlanCounts();
  TDataTransferForm::SetBindByPlan(true);
  state.counters["file_kB"] = double(QFileInfo(path).size()) / 1024.0;
  // Forms of one round bound from their plans, and call by call.
  const double rounds = double(state.iterations());
  state.counters["by_plan"] = double(after.Replayed - before.Replayed) / rounds;
  state.counters["call_by_call"] =
      double(after.Recorded - before.Recorded + after.CallByCall - before.CallByCall) / rounds;
}

void BM_SaveAndOpen(benchmark::State& state) { SaveAndOpen(state, true); }
BENCHMARK(BM_SaveAndOpen)->Unit(benchmark::kMillisecond);

void BM_SaveAndOpenCallByCall(benchmark::State& state) { SaveAndOpen(state, false); }
BENCHMARK(BM_SaveAndOpenCallByCall)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
