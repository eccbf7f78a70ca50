// Parsing and evaluating a typical amount-box formula.

#include "engine/uMathParser.h"

#include <benchmark/benchmark.h>

namespace {

const QString kFormula = QStringLiteral("1200+345,50*2");

// One parser kept by its caller, a new formula each time.
void BM_EvaluateFormula(benchmark::State& state) {
  TVosk2LIBFormulaParse parser;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EvaluateFormula(parser, kFormula));
  }
}
BENCHMARK(BM_EvaluateFormula);

// A parser made for every evaluation (its function registry included).
void BM_EvaluateFormulaNewParser(benchmark::State& state) {
  for (auto _ : state) {
    TVosk2LIBFormulaParse parser;
    benchmark::DoNotOptimize(EvaluateFormula(parser, kFormula));
  }
}
BENCHMARK(BM_EvaluateFormulaNewParser);

}  // namespace

BENCHMARK_MAIN();
