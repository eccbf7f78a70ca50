// The messages of a settlement laid out in three all-messages panels (the
// main window's, the questionnaire's and the summary's): 300 messages of
// every type, from a cleared panel to its labels built and the visible
// ones styled.

#include "BenchWidgets.h"

#include "formview/uMessagesPanel.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>
#include <vector>

namespace {

// state.range(0): 1 measures every text anew in each round (the first
// layout of new messages), 0 keeps the measured heights (the same
// messages again after a recalculation, and in the second and third panel).
void BM_LayoutMessages300x3(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  std::vector<std::unique_ptr<TMessagesPanel>> panels;
  for (int i = 0; i < 3; ++i) {
    panels.push_back(std::make_unique<TMessagesPanel>(nullptr, true));
    panels.back()->resize(400, 300);
    panels.back()->show();
  }
  const TMessageTypeEnum types[] = {TMessageTypeEnum::mteHigh, TMessageTypeEnum::mteMid, TMessageTypeEnum::mteLow,
                                    TMessageTypeEnum::mteInfo};
  for (auto _ : state) {
    if (cold) ClearMessageHeightCache();
    for (auto& p : panels) {
      p->ClearMessages(false);
      for (int m = 0; m < 300; ++m) {
        auto message = std::make_unique<TFormulMessage>();
        message->MessageType = types[m % 4];
        message->Text = QStringLiteral("(PIT-37 poz. %1) Kwota w tej pozycji nie może być większa niż suma kwot "
                                       "z pozycji poprzednich; sprawdź dane wpisane w części D.")
                            .arg(40 + m);
        p->AddMessage(std::move(message));
      }
      p->LayoutMessages();
    }
    // The labels of the last round are freed by the loop's next turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["labels"] = static_cast<double>(panels[0]->MessageLabels().size());
  for (auto& p : panels) p->ClearMessages(true);
}
BENCHMARK(BM_LayoutMessages300x3)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
