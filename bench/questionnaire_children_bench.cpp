// The child relief of a joint settlement: the count buttons add children in
// one model call, each child with its frame under the topic frame.
//   BM_AddTenChildren: ten children added with their frames (the model's
//     one step, the UI items, the frames built and bound, the refresh that
//     follows); goal: under 200 ms. The children are deleted again outside
//     the timing.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include "bench/BenchWidgets.h"
#include "document/URozliczenie.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/ui/topics/uZeznawikUlgaNaDzieciFrame.h"
#include "questionnaire/ui/uZeznawik.h"

namespace {

void BM_AddTenChildren(benchmark::State& state) {
  RegisterZeznawikUlgaNaDzieci();
  auto r = std::make_unique<TRozliczenie>(rrMalzonkowRazem);
  QWidget owner;
  owner.resize(700, 900);
  auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>([] { return CreateZeznawik(); });
  z->SetOwnerComponent(&owner);
  z->Refresh(true, r->DataTransferSet());
  TUlgaNaDzieciZeznawikItem* item = nullptr;
  for (TZeznawikCollection* c : z->Odliczenia)
    if (auto* u = dynamic_cast<TUlgaNaDzieciZeznawikCollection*>(c))
      item = dynamic_cast<TUlgaNaDzieciZeznawikItem*>(u->Count() ? u->Item(0) : u->AddItem());
  if (item) item->CreateFrame(nullptr);
  auto* frame = item ? dynamic_cast<TZeznawikUlgaNaDzieciFrame*>(item->ZeznawikFrame()) : nullptr;
  if (!frame) {
    state.SkipWithError("no child-relief frame");
    return;
  }
  for (auto _ : state) {
    frame->AddChilds(10);
    benchmark::DoNotOptimize(item->Dzieci()->Count());
    state.PauseTiming();
    item->DeleteNotSavedChilds();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  item->DestroyFrame();
  z->FreeZeznawik(r);
  z->Free();
  UnregisterZeznawikUlgaNaDzieci();
}
BENCHMARK(BM_AddTenChildren)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
