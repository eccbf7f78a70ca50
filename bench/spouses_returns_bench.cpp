// The set's per-person rules across returns for spouses filing separately,
// each with a PIT-37 (two PIT/O annexes), a PIT-28 (one PIT/O) and a
// PIT-36L: six PIT/O annexes in all.
//   BM_IKZEEdit: the taxpayer's IKZE entry on annex 1 of the PIT-37 changed
//     and recalculated until nothing is pending: the annex's row, the
//     person's IKZE total over all the forms, the child relief and the
//     splits of the payers' totals that read the annex (goal: under 150 µs).

#include "forms/pit28/RejestracjaPIT28.h"
#include "forms/pit28/TPIT28.h"
#include "forms/pit36/RejestracjaPITSkala.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_RazemDochodyMalzonkow.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/pit36l/uPIT36L.h"
#include "forms/pito/RejestracjaPITO.h"
#include "forms/pito/TPITO.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <memory>

namespace {

using bench_support::Drain;
using bench_support::Zl;

void Trzymaj(TPFKwotowe* p, Currency v) {
  p->SetValue(v);
  p->SetCalcLockByUser(true);
}

TFormularzKogoData* Dodaj(TZestawFormularzy* set, const char* klasa, TKogoDane k) {
  return set->AddForm(set->FormularzClassByName(QString::fromLatin1(klasa)), k);
}

struct Rozliczenie {
  std::unique_ptr<TZestawFormularzy> set;
  TPITO* pito = nullptr;  // the taxpayer's annex 1 of the PIT-37
};

Rozliczenie Zbuduj() {
  Rozliczenie r;
  r.set = TZestawFormularzy::Create(rroMalzonkowOsobno);
  TZestawFormularzy* set = r.set.get();
  RejestrujPITSkala(set);
  RejestrujPITO(set);
  RejestrujPIT28(set);
  RejestrujPIT36L(set);
  for (TKogoDane k : {kdPod, kdMal}) {
    auto* pit = static_cast<TPITSkala*>(Dodaj(set, "TPITSkala", k));
    pit->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
    dynamic_cast<TEnumItem*>(pit->FindMember(QStringLiteral("PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne")))
        ->SetValue(true);
    Trzymaj(pit->RazemDochodyMalzonkow->GetDochody(1)->PIT36PIT37_RazemDochod, Zl(90000));
    Trzymaj(pit->OdliczeniaOdDochoduStratMalzonkow->GetDochody(1)->PIT36PIT37_DochodPoOdliczeniach, Zl(90000));
    for (int i = 0; i < 2; ++i) {
      auto* pito = dynamic_cast<TPITO*>(pit->PITyO->AddPITO());
      if (k == kdPod && i == 0) r.pito = pito;
    }
    auto* pit28 = dynamic_cast<TPIT28*>(Dodaj(set, "TPIT28", k));
    pit28->PIT28_PITyO->AddItem();
    Dodaj(set, "TPIT36L", k);
  }
  Drain(set);
  return r;
}

[[gnu::noinline]] void Edycja(TZestawFormularzy* set, TPFKwotowe* pWpis, Currency v) {
  pWpis->SetValue(v);
  Drain(set);
}

void BM_IKZEEdit(benchmark::State& state) {
  Rozliczenie r = Zbuduj();
  TPFKwotowe* wpis =
      r.pito->PITO_OdliczeniaOdDochoduMalzonkow->GetOdliczeniaOdDochodu(1)->PITO_WplatyNaIKZE->PITO_ppWplatyNaIKZE;
  TPFKwotowe* suma = r.set->WplatyNaIKZEOgolem->GetWplatyNaIKZEOgolem(kdPod)->WplatyNaIKZEOgolem;
  bool parzysta = false;
  for (auto _ : state) {
    parzysta = !parzysta;
    Edycja(r.set.get(), wpis, parzysta ? Zl(1000) : Zl(1001));
  }
  Edycja(r.set.get(), wpis, Zl(1234));
  if (suma->Empty() || suma->GetValue() != Zl(1234)) state.SkipWithError("the person's IKZE total did not follow");
  state.counters["annexes"] = 6;
}

BENCHMARK(BM_IKZEEdit)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
