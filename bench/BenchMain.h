// The main of every benchmark program that needs an application object:
// the object made first, then the benchmarks the command line selects.
#pragma once

#include <benchmark/benchmark.h>

namespace bench_support {

template <class TApplication>
int RunWithApplicationOf(int argc, char** argv) {
  TApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
