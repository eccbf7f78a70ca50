// The questionnaire over a joint settlement with business income on the
// general rules: the taxpayer's domestic business and a business in Germany
// with the proportional deduction (and its tax paid abroad), the spouse's
// partnership share and a business in the Czech Republic with exemption
// with progression, special agricultural production with books of the
// taxpayer and without books of the spouse (a PIT-36 with PIT/B, two
// PIT/ZG and a PIT/DS).
//   BM_AcceptedChange: one accepted change of the domestic business's
//     revenue, the whole cycle (forms released and rewritten, recalculated,
//     every answer reread); goal: under 50 ms.

#include "transfer/TDataTransferSet.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/QuestionnaireJointBusiness.h"

namespace {

using bench_support::ZlVariant;

struct TAnswered {
  TIntf<IDataTransferSet> set;
  TIntf<IZeznawikRoot> root;
  TIntf<IDzialGospZasadyOgolne> firma;

  TAnswered() {
    set = TIntf<IDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
    root = CreateZeznawik();
    root->SetZestaw(set);
    root->Update();
    firma = bench_support::AnswerJointBusiness(root);
  }
};

void BM_AcceptedChange(benchmark::State& state) {
  TAnswered a;
  std::int64_t n = 120000;
  for (auto _ : state) a.firma->GetPrzychod()->SetAsVariant(ZlVariant(++n));
  state.counters["forms"] = a.set->FormCount();
}
BENCHMARK(BM_AcceptedChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplicationOf<QCoreApplication>(argc, argv); }
