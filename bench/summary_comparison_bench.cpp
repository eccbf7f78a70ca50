// The comparison of settlement kinds as the summary runs it, on two joint
// settlements: a small one (the taxpayer's PIT-37, the spouse's PIT-28) and
// a joint PIT-36 with every annex and 20 payers' forms
// (testing/JointPIT36Settlement.h).
//   BM_FourKindsOf*: the worker alone, from the settlement handed over to
// the four kinds converted by the program's converter, recalculated and
// reported (goal: under 100 ms of wall time together); cpu_ms counts the
// CPU time of all threads.
//   BM_MainLoopDuringAComparison*: the comparison table of the same
// settlement started and run to its end while a 1 ms timer turns in the
// main loop; the counter max_gap_ms is the longest wait between two of the
// timer's turns, counted from the start, start_ms the start itself (goal:
// under 50 ms for the small settlement, under 16 ms for the joint PIT-36);
// wall_ms is the whole run, from the start to the last result.

#include "bench/BenchWidgets.h"
#include "testing/JointPIT36Settlement.h"
#include "conversion/TKonwerterZestawu.h"
#include "document/DocumentServices.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "platform/FormatSettings.h"
#include "summary/uPodsumowanieFrame_2017.h"
#include "summary/uPodsumowanieRaport2017.h"
#include "transfer/TDataTransferSet.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace {

class TServices : public TDefaultDocumentServices {
 public:
  QString PodsumowanieRaportXML(const TIntf<IDataTransferSet>& pSet) override {
    return GetPodsumowanieRaportXML(pSet);
  }
};

void Put(TFormulCollection* c, const char* analytic, int zl) {
  if (TIntf<IDataTransferItem> item =
          c->GetFormul(c->Count() - 1)->DataTransferForm()->FindItemByAnalytic(QString::fromUtf8(analytic)))
    item->SetAsCurr(Currency::FromUnits(zl));
}

// The joint settlement compared: the taxpayer's PIT-37, the spouse's PIT-28.
void Fill(TRozliczenie& r) {
  r.PIT37Collection()->AddExternal(kogo_podatnika);
  Put(r.PIT37Collection(), "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota", 64000);
  r.PIT28Collection()->AddExternal(kogo_malzonka);
  Put(r.PIT28Collection(), "PIT28.PIT28_SkladkiZUS.Kwota", 900);
  r.ToCalculate();
}

using TFill = void (*)(TRozliczenie&);

void FourKinds(benchmark::State& state, TFill fill) {
  RejestrujKonwerterZestawu();
  auto services = std::make_shared<TServices>();
  TRozliczenie r(rrMalzonkowRazem, services);
  fill(r);
  // The text the table hands its worker.
  const QString xml = r.GetKopiaXML();
  const std::vector<TDataTransfer_RodzajRozliczenia> kinds = {rrPodatnika, rrOsobySamotnieWychowujacejDziecko,
                                                               rrMalzonkowRazem, rrMalzonkowOsobno};
  int results = 0, failures = 0;
  double cpu = 0;
  for (auto _ : state) {
    TPodsumowanieConverterThread t(kinds, rrMalzonkowRazem, xml, services);
    QObject::connect(&t, &TPodsumowanieConverterThread::ResultReady, &t, [&](int) { ++results; },
                     Qt::DirectConnection);
    QObject::connect(&t, &TPodsumowanieConverterThread::Failed, &t, [&](int) { ++failures; },
                     Qt::DirectConnection);
    timespec a{}, b{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
    t.start();
    t.wait();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
    cpu += double(b.tv_sec - a.tv_sec) * 1e3 + double(b.tv_nsec - a.tv_nsec) / 1e6;
  }
  state.counters["kinds"] = benchmark::Counter(double(results), benchmark::Counter::kAvgIterations);
  state.counters["failed"] = benchmark::Counter(double(failures), benchmark::Counter::kAvgIterations);
  // The CPU time of every thread of the run (the wall time grows on a
  // loaded machine).
  state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
void BM_FourKindsOfAJointSettlement(benchmark::State& state) { FourKinds(state, Fill); }
void BM_FourKindsOfAJointPIT36With20Payers(benchmark::State& state) {
  FourKinds(state, koltar::testing::FillJointPIT36);
}
BENCHMARK(BM_FourKindsOfAJointSettlement)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FourKindsOfAJointPIT36With20Payers)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main window as the table sees it: the settlement, its services, and
// nothing else to do.
class THost : public IPodsumowaniePageHost {
 public:
  std::shared_ptr<TServices> Services = std::make_shared<TServices>();
  TRozliczenie R{rrMalzonkowRazem, Services};
  TRozliczenie* PodsumowanieRozliczenie() override { return &R; }
  std::shared_ptr<IDocumentServices> PodsumowanieDocumentServices() override { return Services; }
  bool PodsumowaniePanelVisible() override { return true; }
  void PodsumowanieLockInterface(bool) override {}
  void DeactiveAllFormulResize() override {}
  void AssignRozliczenie(const QString&) override {}
  void UpdatePodsumowaniePodzialKwotFrame() override {}
  void RefreshMessagesFromAllForm() override {}
  void LockPodsumowanieControls() override {}
  void UnlockPodsumowanieControls() override {}
  void FreePodsumowanieFrames() override {}
  QDate DataZlozeniaZeznSkalaMax() override { return QDate(2018, 4, 30); }
  QDate PodsumowanieToday() override { return QDate(2018, 3, 1); }
  const TFormatSettings& PodsumowanieFormatSettings() override { return PolishFormatSettings(); }
  void ShowPodsumowanieRaport(const QString&) override {}
  void TrimWorkingSet() override {}
};

void MainLoop(benchmark::State& state, TFill fill) {
  RejestrujKonwerterZestawu();
  THost host;
  fill(host.R);
  TPodsumowanieRowContainer c(nullptr, &host);
  c.resize(700, c.height());
  c.show();
  QCoreApplication::processEvents();
  QElapsedTimer clock;
  qint64 last = 0, gap = 0, start = 0, wall = 0;
  // A precise 1 ms timer: the gap between its turns is the longest the
  // main loop was kept from turning, not the timer's own period.
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(1);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    gap = std::max(gap, clock.elapsed() - last);
    last = clock.elapsed();
  });
  tick.start();
  for (auto _ : state) {
    clock.start();
    last = 0;
    c.Update();
    start = std::max(start, clock.elapsed());
    while (c.Computing() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    wall = std::max(wall, clock.elapsed());
    // The table's own timers and the indicator's first steps after the run.
    const qint64 end = clock.elapsed() + 50;
    while (clock.elapsed() < end) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  state.counters["max_gap_ms"] = double(gap);
  state.counters["start_ms"] = double(start);
  state.counters["wall_ms"] = double(wall);
}
void BM_MainLoopDuringAComparison(benchmark::State& state) { MainLoop(state, Fill); }
void BM_MainLoopDuringAComparisonOfAJointPIT36(benchmark::State& state) {
  MainLoop(state, koltar::testing::FillJointPIT36);
}
BENCHMARK(BM_MainLoopDuringAComparison)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_MainLoopDuringAComparisonOfAJointPIT36)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithWidgetsApplication(argc, argv); }
