// XAdES signing of a document the size of a filled PIT-37 (about 200 boxes,
// some 20 KB) with an RSA 2048 certificate from a PKCS#12 file made for the
// run; the goal is under 20 ms a signature.

#include "ekspedonlib/sending/USignDataEDeklaracje.h"

#include "testing/TestPki.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchMain.h"

namespace {

QByteArray Pit37SizedDocument() {
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja xmlns=\"http://crd.gov.pl/wzor/2017/"
                   "12/15/4970/\" xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/"
                   "DefinicjeTypy/\"><Naglowek><KodFormularza kodSystemowy=\"PIT-37 (23)\">PIT-37</KodFormularza>"
                   "<WariantFormularza>23</WariantFormularza><Rok>2017</Rok></Naglowek><PozycjeSzczegolowe>";
  for (int i = 1; i <= 200; ++i)
    xml += "<P_" + QByteArray::number(i) + ">" + QByteArray::number(1234567 + i * 37) + ".00</P_" +
           QByteArray::number(i) + "><Opis_" + QByteArray::number(i) + ">Pozycja zeznania numer " +
           QByteArray::number(i) + " – zażółć</Opis_" + QByteArray::number(i) + ">";
  return xml + "</PozycjeSzczegolowe><Pouczenia>1</Pouczenia></Deklaracja>";
}

void BM_SignPit37SizedDocument(benchmark::State& state) {
  QTemporaryDir dir;
  // The My folder must exist before the PKCS#12 file is written there, and StoreFolder below names
  // its parent.
  QDir(dir.path()).mkpath(QStringLiteral("store/My"));
  koltar::testing::TTestPki pki(dir.path());
  koltar::testing::TTestPki::TLeafOptions o;
  o.Name = QStringLiteral("bench");
  o.Signing = true;
  o.Rsa = true;
  // Making the RSA key and the certificate happens once, outside the loop, because it would
  // otherwise swamp the time of a signature.
  const auto cert = pki.IssueLeaf(o);
  pki.WritePkcs12(cert, QStringLiteral("store/My/bench.p12"), QString(), QStringLiteral("Benchmark"));
  ekspedon::TSignerOptions options;
  options.StoreFolder = dir.path() + QStringLiteral("/store");
  ekspedon::TSignDataEDeklaracje signer(options);
  // Only one certificate was put in the store, so the first index selects it.
  signer.CertIndex = 0;
  // Built once, so the loop times signing alone and each round signs the same bytes.
  const QByteArray doc = Pit37SizedDocument();
  QByteArray signedData;
  for (auto _ : state) {
    if (!signer.Sign(doc, false, signedData)) state.SkipWithError("signing failed");
    benchmark::DoNotOptimize(signedData.data());
  }
  // Reports the size of the unsigned document, not of the signed result.
  state.counters["bytes"] = double(doc.size());
}
BENCHMARK(BM_SignPit37SizedDocument)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplicationOf<QCoreApplication>(argc, argv); }
