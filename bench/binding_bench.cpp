// The bindings of the forms bound from their tables, each into a fresh
// data-transfer form over a calculation form made by the set's getter:
//   BM_BindPIT28: the lump-sum return (about 450 calls);
//   BM_BindPITTP: the transfer-pricing annex of a PIT-36 (about 330 calls);
//   BM_BindPITO: the deduction annex of a PIT-36 (about 500 calls).
// Each is bound from its table's plan (recorded by the first form bound)
// (/plan:1) and call by call (/plan:0, TDataTransferForm::SetBindByPlan
// off), to compare the two in one run.
// Goal: each under 1 ms (a settlement is rebuilt with all its forms four
// times per refresh of the summary).

#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferPITImpl.h"
#include "transfer/binding/TBinder.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

template <class TForm>
void Wiaz(benchmark::State& state, const char* pKlasa, TFormularz* pCalc) {
  const TBindingFormData* tabela = ZnajdzTabelePowiazan(QString::fromUtf8(pKlasa));
  if (!pCalc || !tabela) {
    state.SkipWithError("no form to bind");
    return;
  }
  // The argument: 1 by plan, 0 call by call.
  const bool plan = state.range(0) != 0;
  TDataTransferForm::SetBindByPlan(plan);
  int items = 0;
  bool byPlan = false;
  for (auto _ : state) {
    TIntf<IDataTransferForm> form(new TForm(static_cast<TCustomDataTransferSet*>(nullptr), pCalc, 0));
    auto* f = dynamic_cast<TDataTransferForm*>(form.get());
    PowiazZTabeli(*tabela, pCalc, f);
    items = form->ItemCount();
    byPlan = f->BoundByPlan();
  }
  TDataTransferForm::SetBindByPlan(true);
  state.counters["items"] = items;
  state.counters["by_plan"] = byPlan;
}

TFormularz* Obliczeniowy(const TIntf<IDataTransferForm>& p) {
  auto* f = dynamic_cast<TDataTransferForm*>(p.get());
  return f ? static_cast<TFormularz*>(f->Form()) : nullptr;
}

void BM_BindPIT28(benchmark::State& state) {
  TIntf<TDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferForm> pit(set->GetPIT28(kogo_podatnika, true));
  Wiaz<TDataTransferPIT28>(state, "TPIT28", Obliczeniowy(pit));
}
BENCHMARK(BM_BindPIT28)->ArgName("plan")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_BindPITTP(benchmark::State& state) {
  TIntf<TDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferForm> tp(pit->GetDataTransferPITTP(kogo_podatnika, 0, true));
  Wiaz<TDataTransferPITTP>(state, "TPITTP", Obliczeniowy(tp));
}
BENCHMARK(BM_BindPITTP)->ArgName("plan")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_BindPITO(benchmark::State& state) {
  TIntf<TDataTransferSet> set(new TDataTransferSet(rrMalzonkowRazem));
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferForm> o(pit->GetDataTransferPITO(0, true));
  Wiaz<TDataTransferPITO>(state, "TPITO", Obliczeniowy(o));
}
BENCHMARK(BM_BindPITO)->ArgName("plan")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
