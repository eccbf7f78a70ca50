// The questionnaire's list of all messages rebuilt: 200 messages of four
// kinds on 200 answers, collected, sorted and laid out in a panel 400 wide
// (goal under 10 ms).

#include "bench/BenchWidgets.h"
#include "questionnaire/ui/tests/ZeznawikUiTesting.h"
#include "questionnaire/ui/uZeznawikMessagesPanel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// An answer with one message of its own.
class TBenchField : public TZeznawikField {
 public:
  using TZeznawikField::TZeznawikField;
  void LoadUserMessages() override { UserMessages() = {Message}; }
  TZeznawikMessage Message;
};

// state.range(0): 1 measures every text anew in each round (new messages),
// 0 keeps the measured heights (the same messages after a recalculation).
void BM_RebuildAllErrorsPanel200(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  zwkui_test::TControllerHolder holder;
  std::vector<TIntf<zwkui_test::TFakeText>> nodes;
  const TZezErrorWeight weights[] = {err_High, err_Mid, err_Low, err_Info};
  for (int m = 0; m < 200; ++m) {
    nodes.emplace_back(new zwkui_test::TFakeText);
    auto* f = TZeznawikBaseClass::Make<TBenchField>(holder.Z, TIntf<IZezField>(nodes.back().get()));
    f->Message.Text = QStringLiteral("(PIT-37 poz. %1) Kwota w tej pozycji nie może być większa niż suma kwot "
                                     "z pozycji poprzednich; sprawdź dane wpisane w części D.")
                          .arg(40 + m);
    f->Message.Weight = weights[m % 4];
  }
  holder.Z->UpdateControls();
  uZeznawikControls::TMessagesPanel panel(nullptr, true, holder.Z);
  panel.resize(400, 300);
  panel.show();
  for (auto _ : state) {
    if (cold) uZeznawikControls::ClearZeznawikMessageHeightCache();
    panel.Update();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["labels"] = panel.Count();
}
BENCHMARK(BM_RebuildAllErrorsPanel200)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
