// A PIT-36L with 20 PIT/B annexes (both business blocks and a partnership
// share filled on each) and a PIT/Z whose part C copies the first PIT/B.
//   BM_EditLastPITB: one revenue part of the last PIT/B typed anew and the
//     user interface's drain of GetNextModifedObject until nothing is
//     pending; the totals on the first PIT/B and the PIT/Z copies follow
//     (goal: under 150 µs).

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <memory>
#include <vector>

#include "forms/pit36l/uPIT36L.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

namespace {

using bench_support::Zl;

using bench_support::Drain;

struct Zeznanie {
  std::unique_ptr<TZestawFormularzy> set;
  TPIT36L* pit = nullptr;
  std::vector<TPITB*> b;
  TPITZ* z = nullptr;
};

Zeznanie Zbuduj() {
  Zeznanie z;
  z.set = TZestawFormularzy::Create(rroPodatnika);
  RejestrujPIT36L(z.set.get());
  z.pit = dynamic_cast<TPIT36L*>(z.set->AddForm(z.set->FormularzClassByName(QStringLiteral("TPIT36L")), kdPod));
  for (int i = 0; i < 20; ++i) {
    auto* b = dynamic_cast<TPITB*>(z.pit->PIT36L_PITyB->AddPITB());
    for (int k = 1; k <= 2; ++k) {
      auto* dg = b->DG(k);
      dg->PITB_RodzajDG->SetValue(QStringLiteral("usługi"));
      dg->PITB_MiejsceProwadzeniaDG->SetValue(QStringLiteral("Kraków"));
      dg->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(Zl(10000 + i));
      dg->PITB_KosztyDG->PITB_ppKrajKosztyDG->SetValue(Zl(4000));
    }
    auto* s = b->Spolka(1);
    s->PITB_NazwaSpolki->SetValue(QStringLiteral("Spółka"));
    s->PITB_Udzial->SetValue(25);
    s->PITB_PrzychSP->PITB_ppKrajPrzychSP->SetValue(Zl(8000));
    s->PITB_KosztySP->PITB_ppKrajKosztySP->SetValue(Zl(2000));
    z.b.push_back(b);
  }
  z.z = dynamic_cast<TPITZ*>(z.pit->PIT36L_PITyZ->AddPITZ());
  Drain(z.set.get());
  return z;
}

void BM_EditLastPITB(benchmark::State& state) {
  Zeznanie z = Zbuduj();
  if (!z.z) {
    state.SkipWithError("no PIT/Z");
    return;
  }
  TPFKwotowe* pole = z.b.back()->DG(2)->PITB_PrzychDG->PITB_ppKrajPrzychDG;
  std::int64_t zl = 20000;
  for (auto _ : state) {
    pole->SetValue(Zl(++zl));
    Drain(z.set.get());
  }
  TPFKwotowe* kopia = z.z->C()->C1()->PITZ_PrzychodZPITB->PITZ_ppKrajPrzychodZPITB;
  const Currency przed = kopia->GetValue();
  pole->SetValue(Zl(zl + 1000));
  Drain(z.set.get());
  if (kopia->GetValue() != przed + Zl(1000) ||
      z.b.front()->PITB_LaczneKwoty->PITB_LacznyPrzych->PITB_ppKrajLacznyPrzych->GetValue() != przed + Zl(1000)) {
    state.SkipWithError("the totals and the PIT/Z copies did not follow the edit");
  }
}

BENCHMARK(BM_EditLastPITB)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
