// The work-cost calculator: what one press on a month of the rows step
// costs, through the step's widgets (the row's marks refreshed, the costs
// recomputed and the result line rewritten) and in the model alone, with
// three employments marked.

#include "BenchWidgets.h"

#include "help/tests/KosztyPracyTesting.h"
#include "help/ui/uObliczenieKosztowPracySP_Form.h"
#include "help/ui/uPrzewodnikDataModule.h"

#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

void BM_MonthClickInTheRowsStep(benchmark::State& state) {
  koltar::testing::TEngineCostLimits limits;
  TPrzewodnikDataModule pictures;
  TObliczenieKosztowPracySP_Form form;
  form.CreateFirstFrame();
  form.MainNextBtnMethod();  // to the rows step (the slide is not waited for)
  auto* rows = qobject_cast<TObliczenieKosztowPracySP_IleNaEtacie*>(
      form.FindFrameByClass(&TObliczenieKosztowPracySP_IleNaEtacie::staticMetaObject));
  if (!rows) {
    state.SkipWithError("no rows step");
    return;
  }
  rows->AddPraca();
  rows->AddPraca();
  for (TMiesiacePracyButtons* row : rows->MiesiacePracy()) row->miesAll->click();
  QPushButton* month = rows->MiesiacePracy()[1]->dojazd[6];
  for (auto _ : state) month->click();
}
BENCHMARK(BM_MonthClickInTheRowsStep)->Unit(benchmark::kMicrosecond);

void BM_RecomputeModel(benchmark::State& state) {
  koltar::testing::TEngineCostLimits limits;
  TKosztyPracyRows rows;
  rows.Add();
  rows.Add();
  for (int i = 0; i < rows.Count(); ++i) rows.Row(i).ClickMiesiaceAll();
  for (auto _ : state) {
    rows.Row(1).ClickDojazd(6);
    benchmark::DoNotOptimize(rows.Obliczenia(false));
  }
}
BENCHMARK(BM_RecomputeModel)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
