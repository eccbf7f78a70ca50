// The tax-scale return on a joint PIT-37 whose entry boxes of both columns
// are filled: employment (revenue, 50 % revenue, stated costs with their
// choices, tickets, author's costs, 50 % costs, advance), pensions (revenue,
// advance), social and health contributions; everything else (totals,
// income after deductions, base, scale tax, deductions from tax, tax due,
// advances, payable and overpaid) is computed.
//   BM_EditOneRevenue: one employment revenue typed anew and the user
//     interface's drain of GetNextModifedObject.
//   BM_FullRecalculation: every node of the set marked, then the drain.
//   BM_FullRecalculationByLinks: the same with the marking walked through
//     the links and every computation run again by the check pass (the
//     tree's one-sweep recalculation switched off), for comparison in the
//     same run.
//   BM_FromScratch: a new set, the return, the typing and the drain.

#include "forms/pit36/RejestracjaPITSkala.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_EmerMalzonkow.h"
#include "forms/pit36/TPIT36_ObliczenieZobowiazaniaPodatkowego.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"


#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <memory>

namespace {

using bench_support::Zl;

using bench_support::Drain;

void Wypelnij(TPITSkala* pit, int k, std::int64_t przesuniecie) {
  TDochodyStosunekPracy* sp = pit->DochodyStosunekPracy->GetDochody(k);
  sp->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(Zl(70000 + przesuniecie, 25));
  sp->PIT36PIT37_PrzychSP50ProcKoszty->PIT36PIT37_ppPrzychSP50ProcKosztyKraj->SetValue(Zl(12000));
  TPIT36PIT37_KosztySP* koszty = sp->PIT36PIT37_KosztySP;
  koszty->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj->SetValue(Zl(3000));
  koszty->PIT36PIT37_ppKosztySPBilety->PIT36PIT37_ppKosztySPKrajBilety->SetValue(Zl(1200));
  koszty->PIT36PIT37_ppKosztySPAutorskie->PIT36PIT37_ppKosztySPAutorskieKraj->SetValue(Zl(0));
  TPIT36PIT37_ppKosztySPBezAutorskDodatkInf* inf = koszty->PIT36PIT37_ppKosztySPBezAutorskDodatkInf;
  inf->PIT36PIT37_ppKosztySPIloscSP->ZWieluSP->SetValue(true);
  inf->PIT36PIT37_ppKosztySPInfoDojazd->ZDojazdem->SetValue(true);
  inf->PIT36PIT37_ppKosztySPDodatekZaRozlake->NieBylWyplDodatekZaRozlake->SetValue(true);
  sp->PIT36PIT37_KosztySP50Proc->PIT36PIT37_ppKosztySP50ProcKraj->SetValue(Zl(6000));
  sp->PIT36PIT37_ZalSP->SetValue(Zl(9000));
  TPIT36PIT37_Emer* emer = pit->DochodyEmerytura->GetDochody(k);
  emer->PIT36PIT37_PrzychEmer->SetValue(Zl(18000, 40));
  emer->PIT36PIT37_ZalEmer->SetValue(Zl(1700));
  pit->OdliczeniaOdDochoduStratMalzonkow->GetDochody(k)->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS->SetValue(
      Zl(9500, 12));
  pit->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(k)
      ->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna->SetValue(Zl(5400, 30));
}

struct Zeznanie {
  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* pit = nullptr;
};

Zeznanie Zbuduj() {
  Zeznanie z;
  z.set = TZestawFormularzy::Create(rroMalzonkowRazem);
  RejestrujPITSkala(z.set.get());
  z.pit = static_cast<TPITSkala*>(z.set->AddForm(z.set->FormularzClassByName(QStringLiteral("TPITSkala")), kdPod));
  z.pit->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
  Wypelnij(z.pit, 1, 0);
  Wypelnij(z.pit, 2, -30000);
  Drain(z.set.get());
  return z;
}

bool Obliczone(const Zeznanie& z) {
  return !z.pit->ObliczeniePodatku->PIT36PIT37_Podatek->Empty() &&
         !z.pit->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_PodatekNalezny->Empty();
}

void BM_EditOneRevenue(benchmark::State& state) {
  Zeznanie z = Zbuduj();
  TPFKwotowe* przychod = z.pit->DochodyStosunekPracy->GetDochody(1)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj;
  TPFKwotowe* podatek = z.pit->ObliczeniePodatku->PIT36PIT37_Podatek;
  std::int64_t zl = 70000;
  for (auto _ : state) {
    przychod->SetValue(Zl(++zl));
    benchmark::DoNotOptimize(Drain(z.set.get()));
  }
  const Currency przed = podatek->GetValue();
  przychod->SetValue(Zl(zl + 1000));
  Drain(z.set.get());
  if (podatek->GetValue() == przed) state.SkipWithError("the tax did not follow the edit");
}

void BM_FullRecalculation(benchmark::State& state) {
  Zeznanie z = Zbuduj();
  for (auto _ : state) {
    z.set->SetBranchToCalculate();
    benchmark::DoNotOptimize(Drain(z.set.get()));
  }
  if (!Obliczone(z)) state.SkipWithError("the return was not computed");
}

void BM_FullRecalculationByLinks(benchmark::State& state) {
  Zeznanie z = Zbuduj();
  z.set->GlobalSettings()->SetFullSweepEnabled(false);
  for (auto _ : state) {
    z.set->SetBranchToCalculate();
    benchmark::DoNotOptimize(Drain(z.set.get()));
  }
  if (!Obliczone(z)) state.SkipWithError("the return was not computed");
}

void BM_FromScratch(benchmark::State& state) {
  bool ok = true;
  for (auto _ : state) {
    Zeznanie z = Zbuduj();
    ok = ok && Obliczone(z);
    benchmark::DoNotOptimize(z.pit);
  }
  if (!ok) state.SkipWithError("the return was not computed");
}

BENCHMARK(BM_EditOneRevenue)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRecalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRecalculationByLinks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromScratch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
