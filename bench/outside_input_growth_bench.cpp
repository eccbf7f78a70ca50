// Growth on outside input: each must stay linear (or be refused), however
// large the input a file, a gateway or a definition brings.
//   BM_ReceiptFiller/N: the receipt text of N character references
//     ("&#xNN;") made ready for the receipt values.
//   BM_IncludeExpansion/N: a binding script whose one "{$I}" line brings an
//     included file of N lines.
//   BM_DeepKeyPath/N: a value written under a key path of N parts into a
//     fresh settings file, then read back by a second store object.
//   BM_AnswerOf50MegabytesRefused: a status query answered with 50 MB by the
//     stand-in gateway (refused when the cap is passed); the counter
//     rss_growth_MB is how much the process grew meanwhile.

#include "ekspedonlib/engine/UMRVPasInterpreter.h"
#include "ekspedonlib/sending/UEDeklaracjeComponents.h"
#include "platform/RegistryStore.h"
#include "sending/UWypelnijUPO_Impl.h"
#include "testing/StandInGateway.h"
#include "testing/TestPki.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "BenchMain.h"

namespace {

void BM_ReceiptFiller(benchmark::State& state) {
  const int n = int(state.range(0));
  QString upo = QStringLiteral("<Potwierdzenie><NazwaPodmiotuPrzyjmujacego>");
  for (int i = 0; i < n; ++i) upo += QStringLiteral("&#x%1;").arg(0x41 + i % 26, 2, 16, QLatin1Char('0'));
  upo += QStringLiteral("</NazwaPodmiotuPrzyjmujacego></Potwierdzenie>");
  for (auto _ : state) benchmark::DoNotOptimize(upo_impl::PrepareUPO(upo));
  state.SetComplexityN(n);
}
BENCHMARK(BM_ReceiptFiller)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_IncludeExpansion(benchmark::State& state) {
  const int n = int(state.range(0));
  QString included;
  for (int i = 0; i < n; ++i) included += QStringLiteral("  X%1 := %1;\r\n").arg(i);
  TMRVPasInterpreter in;
  in.SetOnIncludeSource([&](const QString&, QString& text) {
    text = included;
    return true;
  });
  const QStringList script{QStringLiteral("procedure Start;"), QStringLiteral("begin"), QStringLiteral("{$I duzy.inc}"),
                           QStringLiteral("end;")};
  for (auto _ : state) {
    QStringList lines = script;
    in.ExpandIncludes(lines);
    if (lines.size() != n + 3) state.SkipWithError("the include was not expanded");
    benchmark::DoNotOptimize(lines);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_IncludeExpansion)->Arg(500)->Arg(5000)->Arg(50000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_DeepKeyPath(benchmark::State& state) {
  const int n = int(state.range(0));
  QStringList parts;
  for (int i = 0; i < n; ++i) parts << QStringLiteral("Klucz%1").arg(i);
  const QString path = parts.join(QLatin1Char('\\'));
  QTemporaryDir dir;
  int run = 0;
  for (auto _ : state) {
    TRegistryStore::TLocation location;
    location.file = dir.path() + QStringLiteral("/registry%1.ini").arg(run++);
    TRegistryStore writer(location);
    if (writer.WriteString(path, QStringLiteral("Wartosc"), QStringLiteral("tak")) != RegOk)
      state.SkipWithError("not written");
    TRegistryStore reader(location);
    QString value;
    if (!reader.ReadString(path, QStringLiteral("WARTOSC"), value) || value != QStringLiteral("tak"))
      state.SkipWithError("not read back");
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_DeepKeyPath)->Arg(50)->Arg(150)->Arg(450)->Arg(1405)->Complexity()->Unit(benchmark::kMillisecond);

long ResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

void BM_AnswerOf50MegabytesRefused(benchmark::State& state) {
  QTemporaryDir dir;
  koltar::testing::TTestPki pki(dir.path());
  koltar::testing::TStandInGateway gateway(pki);
  koltar::testing::TGatewayStep huge = koltar::testing::TGatewayStep::Accepted();
  huge.PaddingBytes = 50 * 1024 * 1024;
  gateway.ScriptStatus(QStringLiteral("huge"), {huge});
  ekspedon::TGatewaySettings settings;
  settings.EdekTestUrl = gateway.Endpoint(QStringLiteral("EDEK"), true);
  settings.AdditionalTrust = {pki.CaFile()};
  const long before = ResidentMegabytes();
  for (auto _ : state) {
    ekspedon::TSendDataEDeklaracje c;
    c.Settings() = settings;
    c.GatewayTest = true;
    c.NrRef = QStringLiteral("huge");
    const bool read = c.RefreshStatusAndUPO();
    const std::shared_ptr<ekspedon::IError> e = c.LastError();
    if (read || !e || e->Text() != ekspedon::ConnectionProblemText(ekspedon::AnswerTooLargeText()))
      state.SkipWithError("the answer was not refused");
  }
  state.counters["rss_growth_MB"] = double(ResidentMegabytes() - before);
}
BENCHMARK(BM_AnswerOf50MegabytesRefused)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplicationOf<QCoreApplication>(argc, argv); }
