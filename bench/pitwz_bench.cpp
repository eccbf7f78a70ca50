// The PIT-WZ request's private calculation set over the real PIT/O.
//   BM_OneMonthTickedTenChildren: a request with ten children (two PIT/O
//     annexes), each entered for the whole year; one month of one child is
//     ticked, the set recalculated and every child's amount of both persons
//     read back (goal: under 2 ms).

#include "bench/BenchSupport.h"
#include "opwz/UWZZestaw.h"

namespace {

void BM_OneMonthTickedTenChildren(benchmark::State& state) {
  TWZZestaw z;
  z.SetRodzajRozliczenia(wzrr_maloznkow);
  for (int n = 1; n <= 10; ++n) {
    TWZUlgaNaDziecko& u = z.GetUlgaNaDziecko(n);
    u.SetNazwisko(QStringLiteral("Nowak"));
    u.SetImie(QStringLiteral("Dziecko %1").arg(n));
    u.SetDataUr(40000 + n);
    u.SetCalyRok(false, true);
  }
  for (int n = 1; n <= 10; ++n) z.GetUlgaNaDziecko(n).GetKwota(false);
  TWZUlgaNaDziecko& piaty = z.GetUlgaNaDziecko(5);
  int month = 0;
  for (auto _ : state) {
    TMiesiace one;
    one.set(std::size_t(month % 12 + 1));
    ++month;
    piaty.SetMiesiace(true, one);
    Currency sum;
    for (int n = 1; n <= 10; ++n) {
      TWZUlgaNaDziecko& u = z.GetUlgaNaDziecko(n);
      sum += u.GetKwota(false);
      sum += u.GetKwota(true);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_OneMonthTickedTenChildren)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
