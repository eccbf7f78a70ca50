// The tools of a box over the program's generated form pages and panel
// layouts: a box's sub-field panel built from its layout resource with a
// field control per input (goal under 20 ms), and the earlier values of a
// history of 1,000 texts matched while typing (under 1 ms).

#include "bench/BenchWidgets.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/uFormulControl.h"
#include "formview/uSubFieldPanel.h"
#include "formview/uWidokStronFormularzy.h"
#include "platform/FieldSymbol.h"

#include <benchmark/benchmark.h>

namespace subfield_bench {

using namespace formview_test;

void BM_BuildSubFieldPanel(benchmark::State& state) {
  TServicesScope services;
  services->FormulSettings.FormulThreadRender = false;
  services->FormulSettings.RenderCoreEnabled = false;
  auto r = Pit37Settlement(rrMalzonkowRazem);
  TPITFormul* pit37 = r->PIT37Collection()->GetFormul(0);
  services->Settlement = r.get();
  TWidokStronFormularzy view(nullptr);
  view.resize(1000, 800);
  view.AddFormul(pit37);
  view.RefreshAllComponents(false);
  SetActivePITFormul(pit37, false);
  // The box with the most sub-fields that has a panel.
  TFormulControl* box = nullptr;
  int most = 0;
  for (TStronaFormularza* page : view.Formularze()[0]->StronyFormularza())
    for (TFormulControl* c : page->ControlList())
      if (c->DataTransferItem() && c->DataTransferItem()->SubfieldCount() > most) {
        c->CreateSubFieldPanel();
        if (c->SubFieldPanel()) {
          most = c->DataTransferItem()->SubfieldCount();
          box = c;
        }
      }
  if (!box) {
    state.SkipWithError("no box with a panel");
    return;
  }
  // Each pass builds the panel anew on a fresh box of the same line.
  const QString line = QStringLiteral("PageNr=%1,Symbol=%2,PosX=100,PosY=100,Width=300,Height=40,UnderLine=-1,"
                                      "Enabled=-1,LowOpacity=0,MaxLines=0,MaxLength=0,Zaznaczenie=0,symbol1=,nrTx=,"
                                      "RightMargin=0")
                           .arg(box->CIF().PageNr)
                           .arg(box->CIFSymbol());
  TStronaFormularza* page = box->StronaFormularza();
  std::size_t inputs = 0;
  for (auto _ : state) {
    TFormulControl* c = TFormulControl::Make(page, line, box->DataTransferItem());
    c->CreateSubFieldPanel();
    inputs = c->SubFieldPanel() && c->SubFieldPanel()->StronaFormularza()
                 ? c->SubFieldPanel()->StronaFormularza()->ControlList().size()
                 : 0;
    state.PauseTiming();
    delete c;
    state.ResumeTiming();
  }
  state.counters["sub_fields"] = static_cast<double>(inputs);
  SetActivePITFormul(nullptr, false);
}
BENCHMARK(BM_BuildSubFieldPanel)->Unit(benchmark::kMillisecond);

void BM_FindHistoryItems1000(benchmark::State& state) {
  TFieldSymbol symbol;
  for (int i = 0; i < 1000; ++i)
    symbol.Items << QStringLiteral("%1 Kowalski-Nowak %2").arg(i % 2 ? QStringLiteral("Jan") : QStringLiteral("Anna")).arg(i);
  auto linked = std::make_shared<TFieldSymbol>();
  linked->Items << QStringLiteral("Jan Kowalski") << QStringLiteral("Janina Nowak");
  symbol.Linked.push_back(linked);
  QStringList list;
  for (auto _ : state) {
    FindHistoryItems(&symbol, list, QStringLiteral("ja"), 10);
    benchmark::DoNotOptimize(list);
  }
  state.counters["offered"] = static_cast<double>(list.size());
}
BENCHMARK(BM_FindHistoryItems1000)->Unit(benchmark::kMicrosecond);

}  // namespace subfield_bench

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
