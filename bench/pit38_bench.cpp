// PIT-38 of one person. The first benchmark edits the revenue of one PIT-8C
// among 50 of the person: the PIT-8C totals and the PIT-38 component "Dane z
// PIT-8C" with everything after it are recalculated. The second edits the
// revenue of one PIT/ZG country among 30 annexes of the return: the foreign
// sub-boxes and the boxes after them are recalculated. Each iteration drains
// the passes as the user interface does, until nothing is pending. Goals:
// under 100 µs and under 300 µs.

#include "forms/pit38/RejestracjaPIT38.h"
#include "forms/pit38/UPIT38.h"
#include "forms/pit8c/RejestracjaPIT8C.h"
#include "forms/pit8c/TPIT8C.h"
#include "forms/pitzg/RejestracjaPITZG.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"


#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <memory>
#include <vector>

namespace {

Currency Zl(std::int64_t zl) { return Currency::FromUnits(zl, 0); }

using bench_support::Drain;

std::unique_ptr<TZestawFormularzy> Zestaw(TPIT38*& pPit) {
  auto set = TZestawFormularzy::Create(rroPodatnika);
  RejestrujPITZG(set.get());
  RejestrujPIT38(set.get());
  RejestrujPIT8C(set.get());
  pPit = static_cast<TPIT38*>(set->AddForm(FormularzClass<TPIT38>(), kdPod));
  pPit->PIT38_StawkaPodatku->SetValue(19.0);
  return set;
}

void BM_EditOnePIT8COf(benchmark::State& state) {
  TPIT38* pit = nullptr;
  auto set = Zestaw(pit);
  std::vector<TPIT8C*> formy;
  for (int i = 0; i < state.range(0); ++i) {
    auto* c = static_cast<TPIT8C*>(set->AddForm(FormularzClass<TPIT8C>(), kdPod));
    c->PIT8C_ZbyciePapierWartosc->PIT8C_PrzychodZbyciePapierWartosc->SetValue(Zl(1000 + i));
    c->PIT8C_ZbyciePapierWartosc->PIT8C_KosztUzyskPrzychZbyciePapierWartosc->SetValue(Zl(100));
    formy.push_back(c);
  }
  Drain(set.get());
  TPFKwotowe* przychod = formy[formy.size() / 2]->PIT8C_ZbyciePapierWartosc->PIT8C_PrzychodZbyciePapierWartosc;
  std::int64_t v = 5000;
  for (auto _ : state) {
    przychod->SetValue(Zl(++v));
    benchmark::DoNotOptimize(Drain(set.get()));
  }
  // The return follows the last edit.
  Currency oczekiwany;
  for (TPIT8C* c : formy) oczekiwany += c->PIT8C_ZbyciePapierWartosc->PIT8C_PrzychodZbyciePapierWartosc->GetValue();
  if (pit->PrzychodyPIT8C->PIT38_PrzychPIT8C->GetValue() != oczekiwany) state.SkipWithError("box 20 is stale");
}

void BM_EditOnePITZGOf(benchmark::State& state) {
  TPIT38* pit = nullptr;
  auto set = Zestaw(pit);
  std::vector<TPITZG*> zalaczniki;
  for (int i = 0; i < state.range(0); ++i) {
    auto* zg = static_cast<TPITZG*>(pit->InnePrzychody->PITyZG->AddPITZG());
    zg->Panstwo->SetValue(QStringLiteral("Kraj %1").arg(i));
    zg->PIT38->PITZG_DochodPapiery->PITZG_ppBPrzychPapiery->SetValue(Zl(2000 + i));
    zg->PIT38->PITZG_DochodPapiery->PITZG_ppBKosztyPapiery->SetValue(Zl(500));
    zg->PIT38->PITZG_PodatekPapiery->SetValue(Zl(40));
    zalaczniki.push_back(zg);
  }
  Drain(set.get());
  TPFKwotowe* przychod = zalaczniki[zalaczniki.size() / 2]->PIT38->PITZG_DochodPapiery->PITZG_ppBPrzychPapiery;
  std::int64_t v = 5000;
  for (auto _ : state) {
    przychod->SetValue(Zl(++v));
    benchmark::DoNotOptimize(Drain(set.get()));
  }
  Currency oczekiwany;
  for (TPITZG* zg : zalaczniki) oczekiwany += zg->PIT38->PITZG_DochodPapiery->PITZG_ppBPrzychPapiery->GetValue();
  if (pit->InnePrzychody->PIT38_InnePrzychody_Przych->PIT38_ppInnePrzychody_PrzychZZagranicy->GetValue() != oczekiwany)
    state.SkipWithError("box 22b is stale");
}

BENCHMARK(BM_EditOnePIT8COf)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditOnePITZGOf)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
