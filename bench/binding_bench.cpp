// The bindings of the forms bound from their tables, each into a fresh
// data-transfer form over a calculation form made by the set's getter:
//   BM_BindPIT28: the lump-sum return (about 450 calls);
//   BM_BindPITTP: the transfer-pricing annex of a PIT-36 (about 330 calls);
//   BM_BindPITO: the deduction annex of a PIT-36 (about 500 calls).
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
  int items = 0;
  for (auto _ : state) {
    TIntf<IDataTransferForm> form(new TForm(static_cast<TCustomDataTransferSet*>(nullptr), pCalc, 0));
    PowiazZTabeli(*tabela, pCalc, dynamic_cast<TDataTransferForm*>(form.get()));
    items = form->ItemCount();
  }
  state.counters["items"] = items;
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
BENCHMARK(BM_BindPIT28)->Unit(benchmark::kMicrosecond);

void BM_BindPITTP(benchmark::State& state) {
  TIntf<TDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferForm> tp(pit->GetDataTransferPITTP(kogo_podatnika, 0, true));
  Wiaz<TDataTransferPITTP>(state, "TPITTP", Obliczeniowy(tp));
}
BENCHMARK(BM_BindPITTP)->Unit(benchmark::kMicrosecond);

void BM_BindPITO(benchmark::State& state) {
  TIntf<TDataTransferSet> set(new TDataTransferSet(rrMalzonkowRazem));
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  TIntf<IDataTransferForm> o(pit->GetDataTransferPITO(0, true));
  Wiaz<TDataTransferPITO>(state, "TPITO", Obliczeniowy(o));
}
BENCHMARK(BM_BindPITO)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
