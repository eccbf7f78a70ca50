// Rounding of amounts: the amount fields and every form calculation go
// through RoundByTypeCurr, so its cost multiplies over a whole settlement.

#include "engine/uMRVarithmetic.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

namespace {

// Amounts as the fields hand them over (raw / 10000), with fractions that
// round both ways.
std::array<long double, 256> SampleValues() {
  std::array<long double, 256> values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto raw = static_cast<std::int64_t>(i * 7919 + 12345) * (i % 2 == 0 ? 1 : -1);
    values[i] = Currency::FromRaw(raw * 37).ToExtended();
  }
  return values;
}

void BM_RoundByTypeCurr(benchmark::State& state) {
  const auto kind = static_cast<TRoundType>(state.range(0));
  const double precision = state.range(1) == 0 ? 0.01 : 1.0;
  const auto values = SampleValues();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RoundByTypeCurr(kind, values[i], precision));
    i = (i + 1) % values.size();
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_RoundByTypeCurr)
    ->ArgNames({"kind", "unit"})
    ->Args({rtNone, 0})
    ->Args({rtNearest, 0})
    ->Args({rtNearest, 1})
    ->Args({rtUp, 0})
    ->Args({rtDown, 0})
    ->Args({rtDown, 1});

void BM_RoundByType(benchmark::State& state) {
  const auto values = SampleValues();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RoundByType(rtNearest, static_cast<double>(values[i]), 0.01));
    i = (i + 1) % values.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoundByType);

}  // namespace

BENCHMARK_MAIN();
