// A PIT-28 with 10 PIT-28/A and 5 PIT-28/B annexes, each filled at several
// rates, origins and exemptions.
//   BM_EditOneSubBox: one sub-box of one PIT-28/A typed anew and the
//     user interface's drain of GetNextModifedObject until nothing is
//     pending (goal: under 200 µs).
//   BM_FullRecalculation: every node of the set marked, then the drain
//     (goal: under 2 ms).

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <memory>
#include <vector>

#include "forms/pit28/RejestracjaPIT28.h"
#include "forms/pit28/TPIT28.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

namespace {

using bench_support::Zl;

using bench_support::Drain;

// Holds the form set and raw pointers to forms obtained from it, so pit and a are good only while
// set lives. Returning the struct by value moves the unique_ptr but not the set itself, which
// keeps those pointers valid.
struct Zeznanie {
  std::unique_ptr<TZestawFormularzy> set;
  TPIT28* pit = nullptr;
  std::vector<TPIT28A*> a;
};

Zeznanie Zbuduj() {
  Zeznanie z;
  z.set = TZestawFormularzy::Create(rroPodatnika);
  RejestrujPIT28(z.set.get());
  z.pit = dynamic_cast<TPIT28*>(z.set->AddForm(z.set->FormularzClassByName(QStringLiteral("TPIT28")), kdPod));
  // The index varies two of the amounts, so the annexes differ: annex i adds up to 2060 + 2i, and
  // the ten together to 20,690.
  for (int i = 0; i < 10; ++i) {
    TPIT28A* a = z.pit->PIT28_PITy28A->AddPIT28A();
    a->PIT28A_Rodzaj->SetValue(QStringLiteral("handel"));
    a->PIT28A_MiejsceProwadzenia->SetValue(QStringLiteral("Warszawa"));
    a->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(1000 + i));
    a->PIT28A_PrzychDG85->PIT28A_pp2PrzychDG85Zagranica->SetValue(Zl(200 + i));
    a->PIT28A_PrzychDG170->PIT28A_pp1PrzychDG170Zagranica->SetValue(Zl(300));
    a->PIT28A_PrzychNajem85->PIT28A_ppPrzychNajem85Polska->SetValue(Zl(500));
    a->PIT28A_PrzychSprzedProdRosliZwierz20->PIT28A_ppPrzychSprzedProdRosliZwierz20Polska->SetValue(Zl(50));
    a->PIT28A_Przych30art17->PIT28A_ppPrzych30art17Polska->SetValue(Zl(10));
    z.a.push_back(a);
  }
  for (int i = 0; i < 5; ++i) {
    TPIT28B* b = z.pit->PIT28_PITy28B->AddPIT28B();
    // Spolka is asked for 1 and 2, not 0 and 1, so the five annexes carry ten filled entries.
    for (int k = 1; k <= 2; ++k) {
      auto* s = b->Spolka(k);
      s->PIT28B_NazwaSpolki->SetValue(QStringLiteral("Spółka"));
      s->PIT28B_Udzial->SetValue(33.333333333L);
      s->PIT28B_Przych30->PIT28B_pp1Przych30Polska->SetValue(Zl(3000 + i));
      s->PIT28B_Przych100->PIT28B_pp2Przych100Zagranica->SetValue(Zl(700));
      s->PIT28B_Przych55art17->PIT28B_ppPrzych55art17Polska->SetValue(Zl(40));
    }
  }
  // Everything typed above is still pending here; without this drain the first timed iteration
  // would pay for building the return.
  Drain(z.set.get());
  return z;
}

void BM_EditOneSubBox(benchmark::State& state) {
  Zeznanie z = Zbuduj();
  TPFKwotowe* pole = z.a[4]->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska;
  std::int64_t zl = 1000;
  for (auto _ : state) {
    // The increment gives each round a new amount: the box holds 1004 from Zbuduj, then gets 1001,
    // 1002 and so on, so no round retypes the value already there.
    pole->SetValue(Zl(++zl));
    Drain(z.set.get());
  }
  // Read after the loop's last drain, so it belongs to the box at zl. Raising that box by 1000
  // must raise the return's total by exactly 1000, which shows that the edit travels from the
  // annex to the main form. The check stays outside the timed loop.
  const Currency przed = z.pit->PIT28_RazemOgolemPrzychody->GetValue();
  pole->SetValue(Zl(zl + 1000));
  Drain(z.set.get());
  if (z.pit->PIT28_RazemOgolemPrzychody->GetValue() != przed + Zl(1000)) {
    state.SkipWithError("the return's revenue did not follow the edit");
  }
}

void BM_FullRecalculation(benchmark::State& state) {
  Zeznanie z = Zbuduj();
  for (auto _ : state) {
    // The previous drain left nothing pending, so the nodes are marked again in each round;
    // otherwise the later rounds would time an empty drain.
    z.set->SetBranchToCalculate();
    Drain(z.set.get());
  }
  // Zbuduj types nothing into this box, so a value in it can only come from the calculation.
  if (z.pit->PIT28_UdzialProcentowyPrzychRazem30->Empty()) state.SkipWithError("the return was not computed");
}

BENCHMARK(BM_EditOneSubBox)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRecalculation)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
