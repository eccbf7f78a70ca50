// A joint PIT-36 with foreign income: per person a PIT/B and five PIT/ZG
// (parts A and B filled for employment, personal activity, rent and other
// sources, with tax paid abroad), a PIT/O and 20 PIT-11 (10 a person).
//   BM_FullRecalculation: every node of the set marked, then the drain
//     (goal: under 5 ms).
//   BM_EditOnePITZG: the foreign employment revenue of part B of the
//     taxpayer's third PIT/ZG typed anew and the user interface's drain of
//     GetNextModifedObject, until nothing is pending (goal: under 200 µs).

#include "forms/pit11/RejestracjaPIT11.h"
#include "forms/pit11/TPIT11.h"
#include "forms/pit36/RejestracjaPITSkala.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TObliczeniePodatkuMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_SposOpodatkowania.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/pitb/uPITB.h"
#include "forms/pito/RejestracjaPITO.h"
#include "forms/pitzg/RejestracjaPITZG.h"
#include "forms/pitzg/UPITZG.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <memory>

namespace {

using bench_support::Zl;

using bench_support::Drain;

// The path is taken relative to the "PIT36." branch of the annex and resolved by name at run time.
// A path that finds nothing, or a node that is not a TPFKwotowe, is skipped silently, so a
// mistyped path leaves its box unfilled without an error.
void Ustaw(TPITZG* zg, const char* sciezka, Currency v) {
  if (auto* p = dynamic_cast<TPFKwotowe*>(zg->FindMember(QStringLiteral("PIT36.") + QLatin1String(sciezka)))) {
    p->SetValue(v);
  }
}

// The set is held by unique_ptr while the other two are plain pointers to nodes in its forms, so
// they may be used only while the set lives. Returning the struct by value moves the unique_ptr
// but leaves the set at its address, so the pointers stay valid.
struct Rozliczenie {
  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* pit = nullptr;
  TPFKwotowe* edytowany = nullptr;  // 9a of the taxpayer's third PIT/ZG
};

Rozliczenie Zbuduj() {
  Rozliczenie r;
  r.set = TZestawFormularzy::Create(rroMalzonkowRazem);
  // The registrations come before the lookups by class name below, whose results go straight to
  // AddForm.
  RejestrujPITSkala(r.set.get());
  RejestrujPITB(r.set.get());
  RejestrujPITZG(r.set.get());
  RejestrujPITO(r.set.get());
  RejestrujPIT11(r.set.get());
  r.pit = static_cast<TPITSkala*>(r.set->AddForm(r.set->FormularzClassByName(QStringLiteral("TPITSkala")), kdPod));
  r.pit->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
  r.pit->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZyjacym->SetValue(true);
  // The choice of PIT-36 and of joint taxation is worked through before the first annex is added.
  Drain(r.set.get());
  r.pit->PITyO->AddPITO();
  const TFormularzClass klasa11 = r.set->FormularzClassByName(QStringLiteral("TPIT11"));
  // Here 1 is the taxpayer's column and 2 the spouse's, matching kdPod and kdMal for the PIT-11
  // forms below.
  for (int k : {1, 2}) {
    auto* b = static_cast<TPITB*>(r.pit->PITyB->GetPITyB(k)->AddPITB());
    b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(Zl(40000));
    b->DG(1)->PITB_KosztyDG->PITB_ppKrajKosztyDG->SetValue(Zl(15000));
    for (int i = 0; i < 5; ++i) {
      auto* zg = static_cast<TPITZG*>(r.pit->PITyZG->GetPITyZG(k)->AddPITZG());
      // The revenues differ per annex: part A runs from 8000 to 8400 and part B from 6000 to 6400.
      Ustaw(zg, "StosunekPracy.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.PrzychSP", Zl(8000 + 100 * i));
      Ustaw(zg, "StosunekPracy.PITZG_ADochodSP.PITZG_ppASPBezAutors50Proc.KosztySPKw", Zl(900));
      Ustaw(zg, "StosunekPracy.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PrzychSP", Zl(6000 + 100 * i));
      Ustaw(zg, "StosunekPracy.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.KosztySPKw", Zl(700));
      Ustaw(zg, "StosunekPracy.PITZG_PodatekSP", Zl(600));
      Ustaw(zg, "DzialOsob.PITZG_ADochodDzialOsob.PITZG_ppAPrzychDzialOsob", Zl(3000));
      Ustaw(zg, "DzialOsob.PITZG_ADochodDzialOsob.PITZG_ppAKosztyDzialOsob_Art13Pkt7Kw", Zl(800));
      Ustaw(zg, "DzialOsob.PITZG_BDochodDzialOsob.PITZG_ppBPrzychDzialOsob", Zl(2000));
      Ustaw(zg, "Najem.PITZG_ADochodNajem.PITZG_ppAPrzychNajem", Zl(4000));
      Ustaw(zg, "Najem.PITZG_BDochodNajem.PITZG_ppBPrzychNajem", Zl(2500));
      Ustaw(zg, "InneZrodla.PITZG_BDochodInneZrodlaIEmer.PITZG_pp7BInneZrodla", Zl(300));
      if (k == 1 && i == 2) {
        // This lookup bypasses Ustaw, so the "PIT36." prefix is written out. The result is null if
        // the box is not found, which BM_EditOnePITZG tests before using it.
        r.edytowany = dynamic_cast<TPFKwotowe*>(zg->FindMember(
            QStringLiteral("PIT36.StosunekPracy.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PrzychSP")));
      }
    }
    for (int i = 0; i < 10; ++i) {
      auto* p = static_cast<TPIT11*>(r.set->AddForm(klasa11, k == 1 ? kdPod : kdMal));
      p->SPKraj->PrzychodSP->SetValue(Zl(30000 + 1000 * i));
      p->SPKraj->KosztUstawaSP->SetValue(Zl(1335));
      p->DzialOs->PrzychodDzialOsKraj->SetValue(Zl(2000));
      p->DzialOs->KosztyDzialOsKraj->SetValue(Zl(400));
    }
  }
  // Working off the set-up here keeps its recalculation out of the first timed iteration.
  Drain(r.set.get());
  return r;
}

// The foreign income reached the return: box 188, 43b and 193 of the taxpayer.
bool Obliczone(const Rozliczenie& r) {
  // Only the presence of values in the taxpayer's column is tested, not their amounts.
  TObliczeniePodatkuOsoby* o = r.pit->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(1);
  return !o->PIT36_DochodyOsiagnieteZaGranica->Empty() && !o->PIT36_PodatekZaplaconyZaGranica->Empty() &&
         !r.pit->DochodyStosunekPracy->GetDochody(1)->PIT36PIT37_PrzychSP->PIT36_ppPrzychSPZagr->Empty();
}

void BM_FullRecalculation(benchmark::State& state) {
  Rozliczenie r = Zbuduj();
  for (auto _ : state) {
    // Marking is inside the timed loop because the previous drain has used up the pending work;
    // its cost is therefore part of the result.
    r.set->SetBranchToCalculate();
    benchmark::DoNotOptimize(Drain(r.set.get()));
  }
  if (!Obliczone(r)) state.SkipWithError("the foreign income was not computed");
}

void BM_EditOnePITZG(benchmark::State& state) {
  Rozliczenie r = Zbuduj();
  if (!r.edytowany) {
    state.SkipWithError("the PIT/ZG box was not found");
    // SkipWithError does not leave the function, so the return is what prevents the null pointer
    // from being used.
    return;
  }
  TPFKwotowe* podpole = r.pit->DochodyStosunekPracy->GetDochody(1)->PIT36PIT37_PrzychSP->PIT36_ppPrzychSPZagr;
  // This is the amount Zbuduj typed for i = 2 (6000 + 100 * 2). The increment comes first, so the
  // first edit types 6201 and each iteration brings a real change.
  std::int64_t zl = 6200;
  for (auto _ : state) {
    r.edytowany->SetValue(Zl(++zl));
    benchmark::DoNotOptimize(Drain(r.set.get()));
  }
  // The check compares a difference, so the other annexes' shares do not matter. After three
  // iterations the box holds 6203; typing 7203 must raise the return's foreign revenue by exactly
  // 1000.
  const Currency przed = podpole->GetValue();
  r.edytowany->SetValue(Zl(zl + 1000));
  Drain(r.set.get());
  if (podpole->GetValue() != przed + Zl(1000) || !Obliczone(r)) {
    state.SkipWithError("the foreign part did not follow the edit");
  }
}

BENCHMARK(BM_FullRecalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditOnePITZG)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
