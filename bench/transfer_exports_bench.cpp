// The data-transfer exports: building the box-label lookups over the
// reference settlement (goal under 50 ms), a label query once they are built
// (goal under 1 µs) and the expansion of a message with three box references
// (goal under 10 µs).

#include "bench/BenchSupport.h"

#include "engine/TPoleFormularza.h"
#include "transfer/TDataTransferItem.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferExports.h"

namespace {

void BM_BuildLookups(benchmark::State& state) {
  // The program's lookups first, so the reference forms' own citations are
  // answered and not built again inside each build.
  ConvertAnalyticToFieldNumber(QStringLiteral("PIT11.PIT11_SPKraj.PIT11_PrzychodSPKraj.Kwota"));
  for (auto _ : state) {
    TBoxLabelLookups lookups;
    benchmark::DoNotOptimize(lookups.Label(QStringLiteral("PIT11.PIT11_SPKraj.PIT11_PrzychodSPKraj.Kwota")));
  }
}
BENCHMARK(BM_BuildLookups)->Unit(benchmark::kMillisecond);

void BM_LabelQuery(benchmark::State& state) {
  const QString ids[] = {
      QStringLiteral("PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota"),
      QStringLiteral("pito.pito_daneidentyfikacyjnedziecka[1].pito_peseldziecka.tekst"),
      QStringLiteral("PIT28.PIT28_InforOZalacznikachDaneMalzonka.PIT28_ppImieNazwiskoMalzonka.Tekst"),
      QStringLiteral("PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne.Logiczny")};
  ConvertAnalyticToFieldNumber(ids[0]);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(ConvertAnalyticToFieldNumber(ids[i++ & 3]));
}
BENCHMARK(BM_LabelQuery)->Unit(benchmark::kNanosecond);

void BM_ConvertErrorTextThreeReferences(benchmark::State& state) {
  TIntf<TDataTransferSet> set(new TDataTransferSet(rrPodatnika));
  TIntf<IDataTransferPITSkala> pit37 = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  auto ref = [&](const char* id) {
    TDataTransferItem* item = set->FindItemByAnalyticObj(QString::fromUtf8(id));
    return item && item->PF() ? item->PF()->NumerPola() : QString();
  };
  const QString text =
      QStringLiteral("Kwota w poz. ") +
      ref("PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota") +
      QStringLiteral(" nie może być mniejsza niż suma poz. ") +
      ref("PIT37.PIT36PIT37.NrDokumentu.Tekst") + QStringLiteral(" i poz. ") +
      ref("PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne.Logiczny") + QStringLiteral(".");
  const TIntf<ICustomDataTransferSet> zestaw(set.get());
  if (ConvertErrorText(zestaw, text, true).contains(QLatin1String("<poz"))) state.SkipWithError("a reference stayed");
  for (auto _ : state) benchmark::DoNotOptimize(ConvertErrorText(zestaw, text, true));
}
BENCHMARK(BM_ConvertErrorTextThreeReferences)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
