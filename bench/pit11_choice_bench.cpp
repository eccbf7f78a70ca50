// One person's PIT-11 forms (2 to 40, 20 the reference) with employment and
// author's-rights data. Each iteration flips the cost choice 35c of one form
// between actual and 50% costs: the choice is copied to every PIT-11 of the
// person, the row rule runs on each (upper rows for actual costs, no row for
// 50%), and the user interface's drain of GetNextModifedObject runs until
// nothing is pending. The time should grow linearly with the number of forms.

#include "forms/pit11/RejestracjaPIT11.h"
#include "forms/pit11/TPIT11.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"


#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <memory>
#include <vector>

namespace {

Currency Zl(std::int64_t zl) { return Currency::FromUnits(zl, 0); }

using bench_support::Drain;

void BM_EditCostChoice(benchmark::State& state) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  RejestrujPIT11(set.get());
  const TFormularzClass klasa = set->FormularzClassByName(QStringLiteral("TPIT11"));
  std::vector<TPIT11*> formy;
  for (int i = 0; i < state.range(0); ++i) {
    auto* pit = static_cast<TPIT11*>(set->AddForm(klasa, kdPod));
    pit->SPKraj->PrzychodSP->SetValue(Zl(40000 + i));
    pit->SPKraj->KosztUstawaSP->SetValue(Zl(1335));
    pit->SPKraj->Przychod50ProcKosztySPKraj->SetValue(Zl(10000));
    pit->SPKraj->Koszty50ProcSPKraj->SetValue(Zl(5000));
    pit->SP->ZaliczkaSP->SetValue(Zl(4000));
    pit->PrAutor->PrzychodZKoszt50ProcPrAutorKraj->SetValue(Zl(8000));
    formy.push_back(pit);
  }
  Drain(set.get());
  TRodzajStosKosztSP* wybor = formy[formy.size() / 2]->SP->RodzajStosKosztSP;
  bool faktyczne = false;
  for (auto _ : state) {
    faktyczne = !faktyczne;
    (faktyczne ? static_cast<TEnumItem*>(wybor->Faktyczne) : wybor->Procentowe)->SetValue(true);
    benchmark::DoNotOptimize(Drain(set.get()));
  }
  // Every form follows the last choice and its row rule.
  for (TPIT11* pit : formy) {
    const bool ok = faktyczne ? pit->SP->WierszPrzychodKosztyZKosztamiFaktSP->GornePoz->GetValue()
                              : pit->SP->WierszPrzychodKosztyZKosztamiFaktSP->Empty();
    if (pit->SP->RodzajStosKosztSP->Faktyczne->GetValue() != faktyczne || !ok) {
      state.SkipWithError("a PIT-11 did not follow the cost choice");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_EditCostChoice)->Arg(2)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
