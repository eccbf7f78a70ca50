// The questionnaire tab: a topic frame opened in its content and the left
// panel's animation.
//   BM_OpenTopicFrame: one topic frame with twenty captions and two bound
//     edit boxes made in the tab's content, bound to its item (snapshot,
//     focus Tags), laid out (scale, content height) and drawn; goal: under
//     30 ms.
//   BM_LeftPanelAnimation: the tree's panel shrinking for a wide frame and
//     growing back under the mouse (0.2 s each, snapshots shown meanwhile);
//     the counter max_stall_ms is the longest wait between two turns of the
//     main loop during the animations; goal: under 50 ms.

#include "questionnaire/ui/tests/ZeznawikUiTesting.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikMainFrame.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

#include <benchmark/benchmark.h>

#include "bench/BenchWidgets.h"

namespace {

using namespace zwkui_test;

class TBenchFrame : public TZeznawikBaseFrame {
 public:
  explicit TBenchFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
    resize(640, 700);
    for (int i = 0; i < 20; ++i) {
      auto* l = new QLabel(QStringLiteral("Pytanie nr %1 tematu").arg(i + 1), this);
      l->setGeometry(20, 30 + 32 * i, 280, 22);
    }
    for (int i = 0; i < 2; ++i) {
      Edits[i] = new uZeznawikControls::TEdit(this);
      Edits[i]->setGeometry(320, 30 + 32 * i, 280, 22);
    }
  }
  uZeznawikControls::TEdit* Edits[2];

 protected:
  void ZeznawikItemChanged() override {
    if (auto* item = dynamic_cast<TStandInItem*>(ZeznawikItem())) {
      Edits[0]->setProperty("Tag", 1);
      Edits[1]->setProperty("Tag", 2);
      Edits[0]->SetZeznawikField(item->Opis);
      Edits[1]->SetZeznawikField(item->Kwota);
    }
    TZeznawikBaseFrame::ZeznawikItemChanged();
  }
};

struct TTab {
  TTab() : Model(new TFakeCollection) {
    Model->Add();
    C = TZeznawikBaseClass::Make<TStandInCollection>(H.Z, TIntf<IZezCollection>(Model.get()));
    Tab = std::make_unique<TZeznawikMainFrame>(nullptr, H.Z);
    Tab->Services.MousePosition = [] { return QPoint(-1, -1); };
    Tab->resize(1000, 700);
    Tab->show();
    QCoreApplication::processEvents();
  }
  ~TTab() { Tab.reset(); }
  TControllerHolder H;
  TIntf<TFakeCollection> Model;
  TStandInCollection* C;
  std::unique_ptr<TZeznawikMainFrame> Tab;
};

void BM_OpenTopicFrame(benchmark::State& state) {
  TTab t;
  for (auto _ : state) {
    auto* f = new TBenchFrame(t.Tab->ZeznawikScrollContent());
    f->SetMinWidth(900);
    f->SetZeznawikItem(t.C->Item(0));
    f->show();
    t.Tab->UpdateContentSize();
    f->repaint();
    QCoreApplication::processEvents();
    state.PauseTiming();
    delete f;
    t.Tab->UpdateLeftLayoutScale(true);
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenTopicFrame)->Unit(benchmark::kMillisecond);

// Turns the main loop until the animation is over; the longest wait
// between two turns.
double RunAnimation(TZeznawikMainFrame& Tab) {
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0;
  qint64 longest = 0;
  while (Tab.IsAnimating() && clock.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 now = clock.elapsed();
    longest = std::max(longest, now - last);
    last = now;
  }
  return double(longest);
}

void BM_LeftPanelAnimation(benchmark::State& state) {
  TTab t;
  auto* f = new TBenchFrame(t.Tab->ZeznawikScrollContent());
  f->SetMinWidth(950);
  f->SetZeznawikItem(t.C->Item(0));
  f->show();
  t.Tab->UpdateContentSize();
  RunAnimation(*t.Tab);
  double stall = 0;
  for (auto _ : state) {
    t.Tab->SetMousePosition(QPoint(10, 100));
    stall = std::max(stall, RunAnimation(*t.Tab));
    t.Tab->SetMousePosition(QPoint(900, 100));
    stall = std::max(stall, RunAnimation(*t.Tab));
  }
  state.counters["max_stall_ms"] = stall;
  delete f;
}
BENCHMARK(BM_LeftPanelAnimation)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
