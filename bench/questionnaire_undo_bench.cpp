// The questionnaire's undo over a joint settlement with annexes answered
// through the questionnaire (a PIT-36 with PIT/B, two PIT/ZG and a PIT/DS),
// the questionnaire's 95 collections over it.
//   BM_SaveUndoRedo: one snapshot, the whole settlement as its file text;
//     goal: under 20 ms.
//   BM_Undo: one step back: a new model root over the older snapshot's
//     settlement and rebuilt mirrors; goal: under 100 ms.

#include "document/URozliczenie.h"
#include "questionnaire/ui/uZeznawik.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/QuestionnaireJointBusiness.h"

namespace {

struct TOpen {
  std::unique_ptr<TRozliczenie> doc = std::make_unique<TRozliczenie>(rrMalzonkowRazem);
  uZeznawik::TZeznawik* z = nullptr;
  TIntf<IDzialGospZasadyOgolne> firma;

  TOpen() {
    z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); });
    z->Refresh(true, doc->DataTransferSet());
    firma = bench_support::AnswerJointBusiness(z->ZeznawikIntf());
    z->DestroyCollections2();
    z->CreateCollections2();
  }
  ~TOpen() {
    firma.reset();
    z->Free();
  }
};

void BM_SaveUndoRedo(benchmark::State& state) {
  TOpen o;
  for (auto _ : state) o.z->SaveUndoRedo();
  state.counters["forms"] = o.z->ZeznawikIntf()->GetZestaw()->FormCount();
  state.counters["bytes"] = static_cast<double>(o.z->RedoUndoXMLList().last().size());
}
BENCHMARK(BM_SaveUndoRedo)->Unit(benchmark::kMillisecond);

void BM_Undo(benchmark::State& state) {
  TOpen o;
  o.z->SaveUndoRedo();
  o.firma->GetPrzychod()->SetAsVariant(bench_support::ZlVariant(130000));
  o.z->SaveUndoRedo();
  for (auto _ : state) {
    state.PauseTiming();
    // Back at the newest snapshot, with a change after it.
    if (o.z->RedoUndoIndex() < o.z->RedoUndoXMLList().size() - 1) o.z->Redo();
    o.z->SaveUndoRedo();
    state.ResumeTiming();
    o.z->Undo(true);
  }
  state.counters["collections"] = static_cast<double>(o.z->Collections().size());
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  return bench_support::RunWithApplicationOf<QApplication>(argc, argv);
}
