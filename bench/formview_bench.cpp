// The form view over the program's generated form pages and control
// layouts: a PIT-37 added to a view with its first visible page rendered
// (goal under 50 ms), the boxes of a PIT-37 refreshed after one edit (under
// 2 ms) and every box of a joint PIT-36 with its annexes and information
// forms refreshed (under 10 ms).

#include "bench/BenchWidgets.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/uFormulControl.h"
#include "formview/uRenderThread.h"
#include "formview/uWidokStronFormularzy.h"

#include <benchmark/benchmark.h>


using namespace formview_test;
using namespace dokumenty;

namespace {

// The services serve no fixtures: every form's pages and layout are the
// generated resources linked with this program.

void BM_AddPit37WithFirstVisiblePage(benchmark::State& state) {
  TServicesScope services;
  // Sizing without images; the first pass is made here, on this thread.
  services->FormulSettings.FormulThreadRender = false;
  services->FormulSettings.RenderCoreEnabled = false;
  auto r = Pit37Settlement();
  TPITFormul* pit37 = r->PIT37Collection()->GetFormul(0);
  services->Settlement = r.get();
  int boxes = 0, rendered = 0;
  for (auto _ : state) {
    TWidokStronFormularzy view(nullptr);
    view.resize(1000, 800);
    view.AddFormul(pit37);
    view.RefreshAllComponents(false);
    TRenderSnapshot snapshot = view.TakeRenderSnapshot();
    snapshot.ThreadRender = true;  // a first pass: the visible pages only
    view.RenderThread()->SetFirstRender();
    std::vector<TRenderDocumentResult> results;
    {
      QMutexLocker lock(&RenderLock());
      results = view.RenderThread()->RenderAll(snapshot);
    }
    rendered = view.RenderThread()->LastPassPages();
    view.RenderThread()->HandOver(std::move(results), false);
    boxes = static_cast<int>(FormulControls().size());
  }
  state.counters["pages_rendered"] = rendered;
  state.counters["boxes"] = boxes;
}
BENCHMARK(BM_AddPit37WithFirstVisiblePage)->Unit(benchmark::kMillisecond);

void BM_RefreshPit37AfterOneEdit(benchmark::State& state) {
  TServicesScope services;
  services->FormulSettings.FormulThreadRender = false;
  auto r = Pit37Settlement();
  TPITFormul* pit37 = r->PIT37Collection()->GetFormul(0);
  services->Settlement = r.get();
  TWidokStronFormularzy view(nullptr);
  view.resize(1000, 800);
  view.AddFormul(pit37);
  view.RefreshAllComponents(false);
  SetActivePITFormul(pit37, false);
  for (auto _ : state) RefreshFormulControls();
  state.counters["boxes"] = static_cast<double>(FormulControls().size());
  SetActivePITFormul(nullptr, false);
}
BENCHMARK(BM_RefreshPit37AfterOneEdit)->Unit(benchmark::kMillisecond);

std::unique_ptr<TRozliczenie> JointPit36() {
  auto r = std::make_unique<TRozliczenie>(rrMalzonkowRazem);
  TPIT36* pit36 = r->PIT36Collection()->Add(kogo_podatnika);
  for (TFormulCollection* c : std::vector<TFormulCollection*>(pit36->SubFormulCollectionList())) {
    c->AddExternal(kogo_podatnika);
    c->AddExternal(kogo_malzonka);
  }
  for (int i = 0; i < 4; ++i) r->PIT11Collection()->AddExternal(i % 2 ? kogo_malzonka : kogo_podatnika);
  r->ToCalculate();
  return r;
}

void BM_RefreshJointPit36WithAnnexes(benchmark::State& state) {
  TServicesScope services;
  services->FormulSettings.FormulThreadRender = false;
  auto r = JointPit36();
  services->Settlement = r.get();
  std::vector<std::unique_ptr<TWidokStronFormularzy>> views;
  for (TPITFormul* f : r->ALLPITFormulList()) {
    views.push_back(std::make_unique<TWidokStronFormularzy>(nullptr));
    views.back()->resize(1000, 800);
    views.back()->AddFormul(f);
  }
  SetActivePITFormul(r->PIT36Collection()->GetFormul(0), false);
  for (auto _ : state) RefreshFormulControls();
  state.counters["documents"] = static_cast<double>(r->ALLPITFormulList().size());
  state.counters["boxes"] = static_cast<double>(FormulControls().size());
  SetActivePITFormul(nullptr, false);
}
BENCHMARK(BM_RefreshJointPit36WithAnnexes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
