// Growth on outside input: each must stay linear (or be refused), however
// large the input a file, a gateway or a definition brings.
//   BM_ReceiptFiller/N: the receipt text of N character references
//     ("&#xNN;") made ready for the receipt values.
//   BM_IncludeExpansion/N: a binding script whose one "{$I}" line brings an
//     included file of N lines.
//   BM_DeepKeyPath/N: a value written under a key path of N parts into a
//     fresh settings file, then read back by a second store object.
//   BM_AnswerOf50MegabytesRefused: a status query answered with 50 MB by a
//     local HTTPS server (refused when the cap is passed); the counter
//     client_growth_MB is the most the process grew during the exchange.
//   BM_EntityDecoding/N: the pre-filled page's declaration text of N
//     references ("&#xNN;", every tenth a doubly escaped "&amp;lt;") decoded.
//   BM_TopicSearch/N: a phrase that N topics of the users' questions hold
//     (a third in each search level) searched for.

#include "ekspedonlib/engine/UMRVPasInterpreter.h"
#include "ekspedonlib/sending/UEDeklaracjeComponents.h"
#include "help/uTematy.h"
#include "platform/RegistryStore.h"
#include "sending/UWypelnijUPO_Impl.h"
#include "summary/uPFRForm.h"
#include "testing/LocalServers.h"
#include "testing/StandInGateway.h"
#include "testing/TestPki.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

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

// The resident size now, in MB.
double ResidentMegabytes() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void BM_AnswerOf50MegabytesRefused(benchmark::State& state) {
  QTemporaryDir dir;
  koltar::testing::TTestPki pki(dir.path());
  koltar::testing::TTestPki::TLeafOptions leafOptions;
  leafOptions.Name = QStringLiteral("gateway");
  const koltar::testing::TTestPki::TIssued leaf = pki.IssueLeaf(leafOptions);
  // The answer is made once, before measuring; the server hands out the
  // same bytes each time, so the growth measured is the client's.
  const QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!--" + QByteArray(50 * 1024 * 1024, 'x') + "-->" +
                          koltar::testing::TStandInGateway::AnswerBody(QStringLiteral("EDEK"), QStringLiteral("requestUPO"),
                                                                       koltar::testing::TGatewayStep::Accepted(),
                                                                       QStringLiteral("huge"));
  const QByteArray answer = koltar::testing::HttpAnswer(200, "OK", body);
  koltar::testing::TLocalHttpServer server([answer](const koltar::testing::TLocalRequest&) { return answer; },
                                           {leaf.CertFile, leaf.KeyFile});
  ekspedon::TGatewaySettings settings;
  settings.EdekTestUrl = server.BaseUrl() + QStringLiteral("/uslugi/dokumenty");
  settings.AdditionalTrust = {pki.CaFile()};
  double growth = 0;
  for (auto _ : state) {
    const double before = ResidentMegabytes();
    std::atomic<bool> done{false};
    double peak = before;
    std::thread sampler([&] {
      while (!done.load()) {
        peak = std::max(peak, ResidentMegabytes());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
    ekspedon::TSendDataEDeklaracje c;
    c.Settings() = settings;
    c.GatewayTest = true;
    c.NrRef = QStringLiteral("huge");
    const bool read = c.RefreshStatusAndUPO();
    const std::shared_ptr<ekspedon::IError> e = c.LastError();
    done = true;
    sampler.join();
    growth = std::max(growth, peak - before);
    if (read || !e || e->Text() != ekspedon::ConnectionProblemText(ekspedon::AnswerTooLargeText()))
      state.SkipWithError("the answer was not refused");
  }
  state.counters["client_growth_MB"] = growth;
}
BENCHMARK(BM_AnswerOf50MegabytesRefused)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EntityDecoding(benchmark::State& state) {
  const int n = int(state.range(0));
  QString text = QStringLiteral("&lt;Deklaracja&gt;");
  for (int i = 0; i < n; ++i)
    text += i % 10 == 9 ? QStringLiteral("&amp;lt;") : QStringLiteral("&#x%1;").arg(0x41 + i % 26, 2, 16, QLatin1Char('0'));
  text += QStringLiteral("&lt;/Deklaracja&gt;");
  for (auto _ : state) {
    const QString decoded = UnescapeHTMLEntities(text);
    if (decoded.size() != n + 25) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(decoded);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_EntityDecoding)->Arg(10000)->Arg(100000)->Arg(1000000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_TopicSearch(benchmark::State& state) {
  const int n = int(state.range(0));
  QByteArray base = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document RokPodatkowy=\"2017\">";
  for (int i = 0; i < n; ++i) {
    if (i % 1000 == 0) base += "<node><Tytul>Dział</Tytul><childs>";
    base += "<node><Tytul>Temat " + QByteArray::number(i) + "</Tytul><Odpowiedz>ulga na dzieci</Odpowiedz>";
    if (i % 3 == 0) base += "<Keywords1>- ulga na dzieci</Keywords1>";
    if (i % 3 == 1) base += "<Keywords2>- ulga na dzieci</Keywords2>";
    base += "</node>";
    if (i % 1000 == 999 || i + 1 == n) base += "</childs></node>";
  }
  base += "</Document>";
  TTematy tematy;
  tematy.Open(base);
  for (auto _ : state) {
    const auto found = tematy.Find(QStringLiteral("Ulga na dzieci"));
    if (found->Count() != n) state.SkipWithError("not every topic found");
    benchmark::DoNotOptimize(found);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_TopicSearch)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplicationOf<QCoreApplication>(argc, argv); }
