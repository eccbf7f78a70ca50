// The registry store on one key of many values (goal: linear in the number
// of values; 10,000 values loaded and each read once well under 100 ms).
//   BM_LoadAndReadEveryValue/N: a file of N values in one key, opened and
//     every value read by name in another letter case.

#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_LoadAndReadEveryValue(benchmark::State& state) {
  const int n = int(state.range(0));
  QTemporaryDir dir;
  TRegistryStore::TLocation location;
  location.file = dir.path() + QStringLiteral("/registry.ini");
  QByteArray text = "[Software\\Morvik\\Many]\n";
  for (int i = 0; i < n; ++i) text += "Wartosc" + QByteArray::number(i) + "=dword:" + QByteArray::number(i, 16) + "\n";
  QFile f(location.file);
  f.open(QIODevice::WriteOnly);
  f.write(text);
  f.close();
  const QString key = QStringLiteral("Software\\Morvik\\Many");
  for (auto _ : state) {
    TRegistryStore store(location);
    quint32 sum = 0;
    for (int i = 0; i < n; ++i) {
      quint32 v = 0;
      store.ReadDword(key, QStringLiteral("WARTOSC%1").arg(i), v);
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_LoadAndReadEveryValue)->RangeMultiplier(4)->Range(625, 10000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
