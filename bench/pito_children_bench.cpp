// The child relief of a PIT-37 with 6 PIT/O annexes and 36 children, each
// child ticked for every month of the year.
//   BM_MonthTick: one month box of the first child of annex 1 unticked or
//     ticked anew and recalculated until nothing is pending: the numbers of
//     that month of every later child, their maxima, the entitled amounts,
//     the person's maximum, the relief and the return's tax
//     (goal: under 300 µs).

#include "forms/pit36/RejestracjaPITSkala.h"
#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"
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

Zeznanie Zbuduj() {
  Zeznanie z;
  z.set = TZestawFormularzy::Create(rroPodatnika);
  RejestrujPITSkala(z.set.get());
  RejestrujPITO(z.set.get());
  z.pit = static_cast<TPITSkala*>(z.set->AddForm(z.set->FormularzClassByName(QStringLiteral("TPITSkala")), kdPod));
  z.pit->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
  dynamic_cast<TEnumItem*>(z.pit->FindMember(QStringLiteral("PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne")))
      ->SetValue(true);
  // A tax large enough for the whole relief.
  TPFKwotowe* podatek = z.pit->ObliczeniePodatku->PIT36PIT37_Podatek;
  podatek->SetCalcLockByUser(true);
  podatek->SetValue(Zl(200000));
  for (int i = 0; i < 6; ++i) {
    auto* pito = dynamic_cast<TPITO*>(z.pit->PITyO->AddPITO());
    for (int b = 0; b < 6; ++b) {
      UPITO::TPITO_OdliczeniePITOsoby* c = pito->GetPITO_DaneIdentyfikacyjneDziecka(b)->GetOdliczeniePIT(1);
      for (int m = 1; m <= 12; ++m) c->PITO_OdliczenieMiesiacami->GetMiesiac(m)->SetValue(true);
    }
    z.pity.push_back(pito);
  }
  Drain(z.set.get());
  return z;
}

// One tick and its recalculation (kept apart so that a profiler can single
// it out).
[[gnu::noinline]] void Tick(TZestawFormularzy* set, TPFLogiczne* pMiesiac, bool pZaznaczony) {
  pMiesiac->SetValue(pZaznaczony);
  Drain(set);
}

UPITO::TPITO_OdliczeniePITOsoby* Czesc(TPITO* p, int b) { return p->GetPITO_DaneIdentyfikacyjneDziecka(b)->GetOdliczeniePIT(1); }

void BM_MonthTick(benchmark::State& state) {
  Zeznanie z = Zbuduj();
  TPFLogiczne* miesiac = Czesc(z.pity.front(), 0)->PITO_OdliczenieMiesiacami->GetMiesiac(6);
  TPFKwotowe* max41d = z.pity.front()->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(1)
                           ->PITO_UlgaNaDzieci->PITO_ppUlgaNaDzieci;
  const Currency pelny = max41d->GetValue();
  bool zaznaczony = true;
  for (auto _ : state) {
    zaznaczony = !zaznaczony;
    Tick(z.set.get(), miesiac, zaznaczony);
  }
  // Check the model: without the first child in June every later child moves
  // up by one in June; the last child's June maximum then is the fourth and
  // later children's limit still, and 41d drops by the first child's June.
  miesiac->SetValue(false);
  Drain(z.set.get());
  UPITO::TPITO_OdliczeniePITOsoby* drugi = Czesc(z.pity.front(), 1);
  if (drugi->PITO_NrDzieckaMiesiacami->GetMiesiac(6)->Value() != 1 ||
      drugi->PITO_NrDzieckaMiesiacami->GetMiesiac(7)->Value() != 2 || !(max41d->GetValue() < pelny)) {
    state.SkipWithError("the numbers and the maximum did not follow the tick");
  }
  state.counters["children"] = 36;
}

BENCHMARK(BM_MonthTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
