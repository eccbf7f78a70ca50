// The questionnaire's form holders over a joint settlement of 30 forms of
// the tax year (a PIT-36 with twelve annexes, seven PIT-11 with a PIT-R,
// two PIT-40A/11A, two PIT-8C, a PIT-38 with a PIT/ZG, a PIT-28 with a
// PIT/28A and a PIT-39).
//   BM_AttachJointSettlement: the set holder made for the settlement, which
//     attaches it and builds the holder of every form (goal: under 2 ms; the
//     questionnaire attaches at every change of settlement kind). Freeing
//     the holders is not timed.
//   BM_FindHolder: one find of a PIT-11 by person and match number in the
//     built mirror.

#include "questionnaire/model/THolder.h"
#include "transfer/TDataTransferSet.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct TSettlement {
  TIntf<TDataTransferSet> set;
  TIntf<IDataTransferSet> intf;
  // The forms, held as the settlement's document holds them.
  std::vector<TIntf<IDataTransferForm>> forms;

  template <class I>
  void Hold(const TIntf<I>& f) {
    if (f) forms.push_back(TIntf<IDataTransferForm>(f));
  }
};

std::unique_ptr<TSettlement> JointSettlement() {
  auto s = std::make_unique<TSettlement>();
  s->set = TIntf<TDataTransferSet>(new TDataTransferSet(rrMalzonkowRazem));
  s->intf = TIntf<IDataTransferSet>(s->set.get());
  TDataTransferSet* set = s->set.get();
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  s->Hold(pit);
  s->Hold(pit->GetDataTransferPITO(0, true));
  s->Hold(pit->GetDataTransferPITD(0, true));
  for (int i = 0; i < 2; ++i) s->Hold(pit->GetDataTransferPITB(kogo_podatnika, i, true));
  s->Hold(pit->GetDataTransferPITB(kogo_malzonka, 0, true));
  s->Hold(pit->GetDataTransferPITBR(kogo_podatnika, 0, true));
  for (int i = 0; i < 2; ++i) s->Hold(pit->GetDataTransferPITZG(kogo_podatnika, i, true));
  for (int i = 0; i < 2; ++i) s->Hold(pit->GetDataTransferPITZG(kogo_malzonka, i, true));
  s->Hold(pit->GetDataTransferPITDS(kogo_podatnika, 0, true));
  s->Hold(pit->GetDataTransferORDZU(0, true));
  for (int i = 0; i < 4; ++i) s->Hold(set->GetPIT11(kogo_podatnika, i, true));
  for (int i = 0; i < 3; ++i) s->Hold(set->GetPIT11(kogo_malzonka, i, true));
  s->Hold(set->GetPIT11(kogo_podatnika, 0, false)->GetDataTransferPITR(0, true));
  s->Hold(set->GetPIT40A11A(kogo_podatnika, 0, true));
  s->Hold(set->GetPIT40A11A(kogo_malzonka, 0, true));
  s->Hold(set->GetPIT8C(kogo_podatnika, 0, true));
  s->Hold(set->GetPIT8C(kogo_malzonka, 0, true));
  TIntf<IDataTransferPIT38> pit38 = set->GetPIT38(kogo_podatnika, true);
  s->Hold(pit38);
  s->Hold(pit38->GetDataTransferPITZG(0, true));
  TIntf<IDataTransferPIT28> pit28 = set->GetPIT28(kogo_podatnika, true);
  s->Hold(pit28);
  s->Hold(pit28->GetDataTransferPIT28A(0, true));
  s->Hold(set->GetPIT39(kogo_podatnika, true));
  return s;
}

int HolderCount(const THolder* h) {
  int n = h->Count();
  for (int i = 0; i < h->Count(); ++i) n += HolderCount(h->GetItem(i));
  return n;
}

void BM_AttachJointSettlement(benchmark::State& state) {
  std::unique_ptr<TSettlement> s = JointSettlement();
  int holders = 0;
  for (auto _ : state) {
    auto holder = std::make_unique<THZestaw>(s->intf);
    benchmark::DoNotOptimize(holder.get());
    state.PauseTiming();
    holders = HolderCount(holder.get());
    holder.reset();
    state.ResumeTiming();
  }
  state.counters["forms"] = static_cast<double>(s->set->FormCount());
  state.counters["holders"] = holders;
}
BENCHMARK(BM_AttachJointSettlement)->Unit(benchmark::kMicrosecond);

void BM_FindHolder(benchmark::State& state) {
  std::unique_ptr<TSettlement> s = JointSettlement();
  THZestaw holder(s->intf);
  for (auto _ : state) benchmark::DoNotOptimize(holder.FHolder<THPIT11>(kdMal, false, 2));
}
BENCHMARK(BM_FindHolder);

}  // namespace

BENCHMARK_MAIN();
