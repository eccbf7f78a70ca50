// What the model benchmarks share: amounts in złoty and grosze, draining a set's
// passes the way the user interface does, and a main() that gives the model's
// deferred calls their application object.
#pragma once

#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <QCoreApplication>
#include <cstdint>

#include "engine/TFormNode.h"
#include "platform/Currency.h"

namespace bench_support {

inline Currency Zl(std::int64_t zl, std::int64_t gr = 0) { return Currency::FromUnits(zl, gr * 100); }

// Takes every modified node of the set and lets each run its passes until none
// is left; answers how many nodes were handed back (for DoNotOptimize).
inline int Drain(TFormNode* set) {
  int handedBack = 0;
  while (TFormNode* n = set->GetNextModifedObject()) {
    ++handedBack;
    if (n == set) continue;
    while (n->GetNextModifedObject()) ++handedBack;
  }
  return handedBack;
}

inline int RunWithApplication(int argc, char** argv) {
  // The model's deferred calls need an application object.
  return RunWithApplicationOf<QCoreApplication>(argc, argv);
}

}  // namespace bench_support
