// The mailbox's own work on the user-interface thread: adding a document
// (authorization block found and taken out), the plain preview of a
// PIT-37-sized document (parsed, indented, escaped) and the signed page with
// its wrapped Base64 text.

#include "ekspedonlib/mailbox/UPocztaViews.h"
#include "ekspedonlib/mailbox/UXMLDataList.h"

#include <benchmark/benchmark.h>

using namespace ekspedon;

namespace {

// About the size of a joint PIT-37 with its annexes: 400 position elements.
QByteArray Declaration() {
  QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja xmlns=\"urn:test\">"
                 "<Naglowek><KodFormularza>PIT-37</KodFormularza><KodUrzedu>1471</KodUrzedu></Naglowek>"
                 "<PozycjeSzczegolowe>";
  for (int i = 0; i < 400; ++i) x += "<P_" + QByteArray::number(i) + ">" + QByteArray::number(i * 17) + ".00</P_" +
                                     QByteArray::number(i) + ">";
  x += "</PozycjeSzczegolowe><podp:DaneAutoryzujace xmlns:podp=\"urn:p\"><podp:NIP>1111111111</podp:NIP>"
       "<podp:ImiePierwsze>JAN</podp:ImiePierwsze><podp:Nazwisko>FIKCYJNY</podp:Nazwisko>"
       "<podp:DataUrodzenia>1970-01-01</podp:DataUrodzenia><podp:Kwota>12.00</podp:Kwota>"
       "</podp:DaneAutoryzujace></Deklaracja>";
  return x;
}

void BM_AddDocument(benchmark::State& state) {
  const QByteArray xml = Declaration();
  for (auto _ : state) {
    TXMLDataList list;
    benchmark::DoNotOptimize(AddXMLData(list, xml, {}, 0, "PIT-37"));
  }
}
BENCHMARK(BM_AddDocument);

void BM_HtmlPreview(benchmark::State& state) {
  TPreviewEntry e{QStringLiteral("PIT-37"), QStringLiteral("PIT-37"), QString::fromUtf8(Declaration()), {}, {}};
  for (auto _ : state) benchmark::DoNotOptimize(HtmlPreviewPage({e}, 0));
}
BENCHMARK(BM_HtmlPreview);

void BM_SignedPreview(benchmark::State& state) {
  TPreviewEntry e{QStringLiteral("PIT-37"), QStringLiteral("PIT-37"), {}, Declaration(), TSignatureType::stPIT_UBD};
  for (auto _ : state) benchmark::DoNotOptimize(SignedPreviewPage({e}, 0, {}, {}));
}
BENCHMARK(BM_SignedPreview);

}  // namespace

BENCHMARK_MAIN();
