// The street list a form-filling host asks for without criteria (one line
// per street name, every locality of that name in its call text) over a
// street table of the register's official size (266,991 rows, generated
// at build time: the official register carries no streets), computed in
// full; the whole locality list (the tree of voivodeships, counties and
// communes over the program's 96,196 localities of SIMC), computed in full;
// and both lists answered from the text the background computation kept.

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

void BM_FullLocalityList(benchmark::State& state) {
  StopStreetListThreads();
  std::shared_ptr<IDictMiejscowosci> t;
  DictionaryInstance()->Miejscowosci(true, QString(), QString(), QString(), QString(), QString(), t);
  qsizetype size = 0, lines = 0;
  for (auto _ : state) {
    const QString text = TabMie(QString());
    size = text.size();
    state.PauseTiming();
    lines = text.count(QLatin1Char('\n'));
    state.ResumeTiming();
  }
  if (lines < 96196) state.SkipWithError("not the program's locality table");
  state.counters["chars"] = double(size);
  state.counters["lines"] = double(lines);
}
BENCHMARK(BM_FullLocalityList)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_KeptStreetList(benchmark::State& state) {
  StartStreetListThreads();
  while (StreetListThreadRunning() || LocalityListThreadRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (KeptStreetList().isEmpty()) state.SkipWithError("no kept street list");
  for (auto _ : state) benchmark::DoNotOptimize(TabUli(QString()).size());
  StopStreetListThreads();
}
BENCHMARK(BM_KeptStreetList)->Unit(benchmark::kMicrosecond);

void BM_KeptLocalityList(benchmark::State& state) {
  StartStreetListThreads();
  while (StreetListThreadRunning() || LocalityListThreadRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (KeptLocalityList().isEmpty()) state.SkipWithError("no kept locality list");
  for (auto _ : state) benchmark::DoNotOptimize(TabMie(QString()).size());
  StopStreetListThreads();
}
BENCHMARK(BM_KeptLocalityList)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
