// A joint PIT-37 fed by the payers' forms of both spouses: 20 PIT-11 (10 a
// person, with employment, 50% costs of employment and author's rights,
// personal activity, other sources, advances and social contributions) and
// 4 PIT-40A/11A (a PIT-40A and a PIT-11A a person). The return's collector
// boxes, the person nodes' totals, limits and splits are all computed from
// them.
//   BM_EditOnePIT11Box: one employment revenue of one PIT-11 typed anew and
//     the user interface's drain of GetNextModifedObject (goal: under
//     200 µs).
//   BM_FullRecalculation: every node of the set marked, then the drain
//     (goal: under 5 ms).

#include "forms/pit11/RejestracjaPIT11.h"
#include "forms/pit11/TPIT11.h"
#include "forms/pit36/RejestracjaPITSkala.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/pit40a11a/RejestracjaPIT40A11A.h"
#include "forms/pit40a11a/TPIT40A11A.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"


#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <memory>
#include <vector>

namespace {

using bench_support::Zl;

using bench_support::Drain;

struct Rozliczenie {
  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* pit = nullptr;
  std::vector<TPIT11*> pit11;
};

void WypelnijPIT11(TPIT11* p, int i) {
  p->SPKraj->PrzychodSP->SetValue(Zl(30000 + 1000 * i, 50));
  p->SPKraj->KosztUstawaSP->SetValue(Zl(1335));
  p->SPKraj->Przychod50ProcKosztySPKraj->SetValue(Zl(8000));
  p->SPKraj->Koszty50ProcSPKraj->SetValue(Zl(4000));
  p->SP->ZaliczkaSP->SetValue(Zl(3000 + i));
  p->PrAutor->PrzychodZKoszt50ProcPrAutorKraj->SetValue(Zl(6000));
  p->PrAutor->Koszty50ProcPrAutorKraj->SetValue(Zl(3000));
  p->PrAutor->ZaliczkaPrAutor->SetValue(Zl(540));
  p->DzialOs->PrzychodDzialOsKraj->SetValue(Zl(2000));
  p->DzialOs->KosztyDzialOsKraj->SetValue(Zl(400));
  p->DzialOs->ZaliczkaPobranaPrzezPlatnika->SetValue(Zl(288));
  p->InneZrodla->PrzychodInneZrodlaKraj->SetValue(Zl(500));
  p->SkladkaZUS->SetValue(Zl(4100, 12));
}

Rozliczenie Zbuduj() {
  Rozliczenie r;
  r.set = TZestawFormularzy::Create(rroMalzonkowRazem);
  RejestrujPITSkala(r.set.get());
  RejestrujPIT11(r.set.get());
  RejestrujPIT40A11A(r.set.get());
  r.pit = static_cast<TPITSkala*>(r.set->AddForm(r.set->FormularzClassByName(QStringLiteral("TPITSkala")), kdPod));
  r.pit->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
  const TFormularzClass klasa11 = r.set->FormularzClassByName(QStringLiteral("TPIT11"));
  const TFormularzClass klasa40 = r.set->FormularzClassByName(QStringLiteral("TPIT40A11A"));
  for (TKogoDane k : {kdPod, kdMal}) {
    for (int i = 0; i < 10; ++i) {
      auto* p = static_cast<TPIT11*>(r.set->AddForm(klasa11, k));
      WypelnijPIT11(p, i);
      r.pit11.push_back(p);
    }
    for (bool jakoPIT40A : {true, false}) {
      auto* p = static_cast<TPIT40A11A*>(r.set->AddForm(klasa40, k));
      (jakoPIT40A ? static_cast<TPFLogiczne*>(p->SkresleniePIT11A) : p->SkresleniePIT40A)->SetValue(true);
      p->PrzychodEmerytKraj->SetValue(Zl(14000));
      p->ZwrotSkladkaZdrowotna->SetValue(Zl(60));
      p->ZwrotPotracenieArt34Ust10Ust10b->SetValue(Zl(300));
    }
  }
  Drain(r.set.get());
  return r;
}

// The employment revenue of the taxpayer's column follows the PIT-11 forms.
Currency PrzychodKolumny(const Rozliczenie& r) {
  return r.pit->DochodyStosunekPracy->GetDochody(1)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->GetValue();
}

void BM_EditOnePIT11Box(benchmark::State& state) {
  Rozliczenie r = Zbuduj();
  TPFKwotowe* przychod = r.pit11[3]->SPKraj->PrzychodSP;
  std::int64_t zl = 50000;
  for (auto _ : state) {
    przychod->SetValue(Zl(++zl));
    benchmark::DoNotOptimize(Drain(r.set.get()));
  }
  const Currency przed = PrzychodKolumny(r);
  przychod->SetValue(Zl(zl + 1000));
  Drain(r.set.get());
  if (PrzychodKolumny(r) != przed + Zl(1000)) state.SkipWithError("the collector did not follow the edit");
}

void BM_FullRecalculation(benchmark::State& state) {
  Rozliczenie r = Zbuduj();
  for (auto _ : state) {
    r.set->SetBranchToCalculate();
    benchmark::DoNotOptimize(Drain(r.set.get()));
  }
  TCalcPodatnik* pod = r.set->Podatnicy->GetPodatnik(kdPod);
  if (pod->Koszty50ProcSPKrajLimitowane->Empty() || PrzychodKolumny(r) == Currency())
    state.SkipWithError("the settlement was not computed");
}

BENCHMARK(BM_EditOnePIT11Box)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRecalculation)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
