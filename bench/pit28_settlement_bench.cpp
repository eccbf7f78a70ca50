// A PIT-28 with revenue at all seven rates and art. 17 revenue, with its
// deductions from revenue, foreign tax, health contribution and advances.
//   BM_LumpSumFullRecalculation: every node of the set marked, then the
//     drain (goal: under 2 ms).
//   BM_LumpSumEditContributions: the social contributions (69a) typed anew
//     and recalculated until nothing is pending (goal: under 100 µs).

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <memory>

#include "forms/pit28/RejestracjaPIT28.h"
#include "forms/pit28/TPIT28.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

namespace {

using bench_support::Zl;

using bench_support::Drain;

// The set owns the return that pit points to; keep the struct alive for as long as pit is used.
struct Zeznanie {
  std::unique_ptr<TZestawFormularzy> set;
  TPIT28* pit = nullptr;
};

// Builds one return with a single PIT-28/A whose revenue adds up to 179,000, then the entries on
// the main form, and drains it so that callers start with nothing pending.
Zeznanie Zbuduj() {
  Zeznanie z;
  z.set = TZestawFormularzy::Create(rroPodatnika);
  // Done before AddForm, because the form's class is looked up by its name in this same set.
  RejestrujPIT28(z.set.get());
  z.pit = dynamic_cast<TPIT28*>(z.set->AddForm(z.set->FormularzClassByName(QStringLiteral("TPIT28")), kdPod));
  TPIT28A* a = z.pit->PIT28_PITy28A->AddPIT28A();
  a->PIT28A_PrzychSprzedProdRosliZwierz20->PIT28A_ppPrzychSprzedProdRosliZwierz20Polska->SetValue(Zl(5000));
  a->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(40000));
  a->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Zagranica->SetValue(Zl(10000));
  a->PIT28A_PrzychDG55->PIT28A_pp1PrzychDG55Polska->SetValue(Zl(30000));
  a->PIT28A_PrzychDG85->PIT28A_pp2PrzychDG85Polska->SetValue(Zl(20000));
  a->PIT28A_PrzychDG100->PIT28A_pp1PrzychDG100Polska->SetValue(Zl(15000));
  a->PIT28A_PrzychDG170->PIT28A_pp1PrzychDG170Zagranica->SetValue(Zl(12000));
  a->PIT28A_PrzychDG200->PIT28A_pp1PrzychDG200Polska->SetValue(Zl(9000));
  a->PIT28A_PrzychNajem85->PIT28A_ppPrzychNajem85Polska->SetValue(Zl(24000));
  a->PIT28A_Przych30art17->PIT28A_ppPrzych30art17Polska->SetValue(Zl(8000));
  a->PIT28A_Przych170art17->PIT28A_ppPrzych170art17Zagranica->SetValue(Zl(6000));
  TPIT28* p = z.pit;
  p->PIT28_StratyZLatUbieglych->PIT28_pp2StratyZLatUbieglychDG->SetValue(Zl(3000));
  p->PIT28_SkladkiZUS->PIT28_ppSkladkiZUS->SetValue(Zl(7000));
  // Each foreign tax entry has foreign revenue of the same group typed above: 200 against 10,000
  // here, and 900 against 6,000 on the next line.
  p->PIT28_PodatekZaplaconyZaGranica->PIT28_ppPodatekZaplaconyZaGranicaPrzych30->SetValue(Zl(200));
  p->PIT28_PodatekZaplaconyZaGranica->PIT28_ppPodatekZaplaconyZaGranicaPrzych170art17->SetValue(Zl(900));
  p->PIT28_SkladkaZdrowotna->PIT28_ppSkladkaZdrowotna->SetValue(Zl(2400));
  p->PIT28_CzyZwolnienie->NieKorzystZwolnieniePrzychPrzyRyczal->SetValue(true);
  TPFKwotowe* zaliczki[] = {p->PIT28_Zaliczka01, p->PIT28_Zaliczka02, p->PIT28_Zaliczka03, p->PIT28_Zaliczka04,
                            p->PIT28_Zaliczka05, p->PIT28_Zaliczka06, p->PIT28_Zaliczka07, p->PIT28_Zaliczka08,
                            p->PIT28_Zaliczka09, p->PIT28_Zaliczka10, p->PIT28_Zaliczka11};
  // Eleven advances of 900 make 9,900 in all.
  for (TPFKwotowe* zal : zaliczki) zal->SetValue(Zl(900));
  p->PIT28_SumaZaliczekWplaconych->PIT28_SumaZaliczekWplaconych_DodatkDzialan->Tak->SetValue(true);
  Drain(z.set.get());
  return z;
}

void BM_LumpSumFullRecalculation(benchmark::State& state) {
  Zeznanie z = Zbuduj();
  for (auto _ : state) {
    // Marking is part of the measured time and is needed in each round, since the drain below runs
    // until no node is left to recalculate.
    z.set->SetBranchToCalculate();
    Drain(z.set.get());
  }
  // Neither box is typed by Zbuduj, so both being filled shows that the calculation reached the
  // art. 17 part as well as the amount to pay.
  if (z.pit->PIT28_RyczaltArt17->Empty() || z.pit->PIT28_KwotaDoZaplaty->Empty()) {
    state.SkipWithError("the return was not computed");
  }
}

void BM_LumpSumEditContributions(benchmark::State& state) {
  Zeznanie z = Zbuduj();
  TPFKwotowe* pole = z.pit->PIT28_SkladkiZUS->PIT28_ppSkladkiZUS;
  // Starts at the amount Zbuduj typed; the increment comes before the write, so the first round
  // already changes the box, to 7001.
  std::int64_t zl = 7000;
  for (auto _ : state) {
    pole->SetValue(Zl(++zl));
    Drain(z.set.get());
  }
  // The check uses fixed amounts because zl grows with the number of iterations. At 1,000 and
  // 2,000 the contributions stay far below the 179,000 of revenue, so the larger deduction still
  // has revenue to reduce.
  pole->SetValue(Zl(1000));
  Drain(z.set.get());
  // The lump sum must be read after the drain for 1,000 and before 2,000 is typed, or there would
  // be nothing to compare with.
  const Currency przed = z.pit->PIT28_Ryczalt->GetValue();
  pole->SetValue(Zl(2000));
  Drain(z.set.get());
  // Only the direction is tested: higher contributions must give a strictly lower lump sum. The
  // size of the fall is left open, as the deduction meets revenue taxed at several rates.
  if (!(z.pit->PIT28_Ryczalt->GetValue() < przed)) state.SkipWithError("the lump sum did not follow the edit");
}

BENCHMARK(BM_LumpSumFullRecalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LumpSumEditContributions)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
