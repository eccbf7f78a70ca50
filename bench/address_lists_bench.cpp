// The street list a form-filling host asks for without criteria (one line
// per street name, every locality of that name in its call text) over a
// street table of the register's official size (266,991 rows, generated
// at build time), computed in full; and the same list answered from the
// text the background computation kept.

#include "dictionaries/AddressLists.h"
#include "dictionaries/AdrDictIntf.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <thread>

namespace {

void BM_FullStreetList(benchmark::State& state) {
  StopStreetListThreads();
  // The table itself is loaded once, outside the timing.
  std::shared_ptr<IDictUlice> t;
  DictionaryInstance()->Ulice(true, QString(), t);
  qsizetype size = 0;
  for (auto _ : state) {
    const QString text = TabUli(QString());
    size = text.size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["chars"] = double(size);
}
BENCHMARK(BM_FullStreetList)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KeptStreetList(benchmark::State& state) {
  StartStreetListThreads();
  while (StreetListThreadRunning() || LocalityListThreadRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (KeptStreetList().isEmpty()) state.SkipWithError("no kept street list");
  for (auto _ : state) benchmark::DoNotOptimize(TabUli(QString()).size());
  StopStreetListThreads();
}
BENCHMARK(BM_KeptStreetList)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
