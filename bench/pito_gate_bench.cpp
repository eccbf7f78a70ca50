// The PIT/O annexes of a joint PIT-37 whose employment boxes of both
// columns are filled and whose annexes carry donee amounts of both persons.
//   BM_EditWithPITO/n: with n annexes, annex 1's total of the taxpayer's
//     deductions from income typed anew and the user interface's drain of
//     GetNextModifedObject (the time should grow at most linearly with n).
//   BM_EntryEditWithPITO/5: with 5 annexes, an entry of annex 1 (the
//     taxpayer's internet expenses) typed anew and recalculated until nothing
//     is pending: the row chain, the total, the return's deductions and tax
//     (goal: under 100 µs).
//   BM_Gate: the placement gate of annex 1 asked for every node of the
//     annex in turn, at rest (no messages); the time is per call.
//   BM_GateFieldsOnly: the same over the annex's fields only.

#include "forms/pit36/RejestracjaPITSkala.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/pito/RejestracjaPITO.h"
#include "forms/pito/TPITO.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"


#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <memory>
#include <vector>

namespace {

using bench_support::Zl;

using bench_support::Drain;

struct Zeznanie {
  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* pit = nullptr;
  std::vector<TPITO*> pity;
};

Zeznanie Zbuduj(int pIle) {
  Zeznanie z;
  z.set = TZestawFormularzy::Create(rroMalzonkowRazem);
  RejestrujPITSkala(z.set.get());
  RejestrujPITO(z.set.get());
  z.pit = static_cast<TPITSkala*>(z.set->AddForm(z.set->FormularzClassByName(QStringLiteral("TPITSkala")), kdPod));
  z.pit->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
  dynamic_cast<TEnumItem*>(z.pit->FindMember(QStringLiteral("PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZyjacym")))
      ->SetValue(true);
  for (int k = 1; k <= 2; ++k) {
    TDochodyStosunekPracy* sp = z.pit->DochodyStosunekPracy->GetDochody(k);
    sp->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(Zl(60000 - 20000 * k));
    sp->PIT36PIT37_ZalSP->SetValue(Zl(4000));
  }
  for (int i = 0; i < pIle; ++i) {
    auto* pito = dynamic_cast<TPITO*>(z.pit->PITyO->AddPITO());
    for (auto* blok : pito->PITO_InformacjaOObdarowanymIDarowiznie) {
      blok->PITO_NazwaObdarowanego->SetValue(QStringLiteral("Fundacja"));
      for (int k = 1; k <= 2; ++k) {
        blok->PITO_KwotaDarowiznyMalzonkow->GetKwotaDarowizny(k)->PITO_KwotaDarowizny
            ->PITO_ppDarowiznaLimitowanaPozytekPublicznyKw->SetValue(Zl(100 + i));
      }
    }
    z.pity.push_back(pito);
  }
  Drain(z.set.get());
  return z;
}

void BM_EditWithPITO(benchmark::State& state) {
  Zeznanie z = Zbuduj(static_cast<int>(state.range(0)));
  TPFKwotowe* razem =
      z.pity.front()->PITO_OdliczeniaOdDochoduMalzonkow->GetOdliczeniaOdDochodu(1)->PITO_RazemOdliczeniaOdDochodu;
  std::int64_t zl = 100;
  for (auto _ : state) {
    razem->SetValue(Zl(++zl));
    Drain(z.set.get());
  }
  const Currency przed = z.pit->ObliczeniePodatku->PIT36PIT37_Podatek->GetValue();
  razem->SetValue(Zl(zl + 5000));
  Drain(z.set.get());
  if (z.pit->ObliczeniePodatku->PIT36PIT37_Podatek->GetValue() == przed) {
    state.SkipWithError("the tax did not follow the PIT/O total");
  }
  state.SetComplexityN(state.range(0));
}

void BM_EntryEditWithPITO(benchmark::State& state) {
  Zeznanie z = Zbuduj(static_cast<int>(state.range(0)));
  auto* sekcja = z.pity.front()->PITO_OdliczeniaOdDochoduMalzonkow->GetOdliczeniaOdDochodu(1);
  TPFKwotowe* wpis = sekcja->PITO_UlgaInternetowa->PITO_pp1UlgaInternetowa;
  std::int64_t zl = 100;
  for (auto _ : state) {
    wpis->SetValue(Zl(100 + (++zl % 500)));
    Drain(z.set.get());
  }
  const Currency przed = z.pit->ObliczeniePodatku->PIT36PIT37_Podatek->GetValue();
  wpis->SetValue(Zl(700));
  Drain(z.set.get());
  if (sekcja->PITO_UlgaInternetowa->GetValue() != Zl(700) ||
      z.pit->ObliczeniePodatku->PIT36PIT37_Podatek->GetValue() == przed) {
    state.SkipWithError("the row and the tax did not follow the entry");
  }
}

void Wezly(TFormNode* pNode, std::vector<TFormNode*>& pWezly) {
  pWezly.push_back(pNode);
  for (int i = 0; i < pNode->ChildCount(); ++i) Wezly(pNode->GetChilds(i), pWezly);
}

void Gate(benchmark::State& state, bool pTylkoPola) {
  Zeznanie z = Zbuduj(2);
  TPITO* pito = z.pity.front();
  std::vector<TFormNode*> wszystkie, wezly;
  Wezly(pito, wszystkie);
  for (TFormNode* n : wszystkie) {
    if (!pTylkoPola || dynamic_cast<TPoleFormularza*>(n)) wezly.push_back(n);
  }
  std::size_t i = 0;
  int admitted = 0;
  for (auto _ : state) {
    admitted += pito->CzyWykonacObliczenia(wezly[i]) ? 1 : 0;
    if (++i == wezly.size()) i = 0;
  }
  benchmark::DoNotOptimize(admitted);
  state.counters["nodes"] = static_cast<double>(wezly.size());
}

void BM_Gate(benchmark::State& state) { Gate(state, false); }
void BM_GateFieldsOnly(benchmark::State& state) { Gate(state, true); }

BENCHMARK(BM_EditWithPITO)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(BM_EntryEditWithPITO)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gate)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_GateFieldsOnly)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
