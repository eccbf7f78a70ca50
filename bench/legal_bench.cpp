// The legal-text store and its page look-up over a document of the size of
// the official one (8,000 legal-basis passages with their footnotes, 136
// help passages, 1,500 and 1,000 reference keys, 17.5 MB): the parse and
// the three indexes at start-up, and a box's legal-basis and help pages.

#include "help/uDataWrap.h"
#include "help/uPodstawaPrawna.h"
#include "platform/SafeXml.h"
#include "tools/gen_legal/LegalDocument.h"

#include <libxml/tree.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QByteArray& Bulk() {
  static const QByteArray document = legaldoc::BuildBulkLegalDocument(8000, qsizetype(17.5 * 1024 * 1024));
  return document;
}

void BM_LoadAndIndex(benchmark::State& state) {
  const QByteArray& document = Bulk();
  int passages = 0;
  for (auto _ : state) {
    auto store = std::make_unique<TLegalTextStore>(document);
    passages = store->LegalBasisIndex().Count() + store->FootnoteIndex().Count() + store->HelpIndex().Count();
    benchmark::DoNotOptimize(passages);
    // The program frees the store only when it ends.
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
  state.counters["passages"] = passages;
  state.counters["MB"] = double(document.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadAndIndex)->Unit(benchmark::kMillisecond);

// The same with the whole document read by the XML parser (its text blocks
// too), the reading the store's cut reading is checked against.
void BM_LoadAndIndexWhole(benchmark::State& state) {
  const QByteArray& document = Bulk();
  for (auto _ : state) {
    auto store = std::make_unique<TLegalTextStore>(document, TLegalTextParse::Whole);
    benchmark::DoNotOptimize(store->LegalBasisIndex().Count());
    state.PauseTiming();
    store.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadAndIndexWhole)->Unit(benchmark::kMillisecond);

// The scan that cuts the text blocks out, and checks them, alone.
void BM_CutTextBlocks(benchmark::State& state) {
  const QByteArray& document = Bulk();
  std::vector<TLegalTextSpan> spans;
  qsizetype kept = 0;
  for (auto _ : state) {
    bool valid = false;
    kept = CutLegalTextBlocks(document, spans, valid).size();
    benchmark::DoNotOptimize(valid);
  }
  state.counters["parsed_MB"] = double(kept) / (1024.0 * 1024.0);
}
BENCHMARK(BM_CutTextBlocks)->Unit(benchmark::kMillisecond);

// The XML parser over the whole document alone.
void BM_ParseOnly(benchmark::State& state) {
  const QByteArray& document = Bulk();
  for (auto _ : state) {
    QString error;
    xmlDoc* parsed = ParseXmlSafely(document, &error);
    benchmark::DoNotOptimize(parsed);
    xmlFreeDoc(parsed);
  }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

void BM_BoxPage(benchmark::State& state) {
  const TLegalTextStore store(Bulk());
  const QString box = legaldoc::BulkBoxPath();
  for (auto _ : state) benchmark::DoNotOptimize(GetPodstawaPrawnaPage(store, box, {}, nullptr));
  state.counters["chars"] = double(GetPodstawaPrawnaPage(store, box, {}, nullptr).size());
}
BENCHMARK(BM_BoxPage)->Unit(benchmark::kMicrosecond);

// The last key of the section: the longest search among its children.
void BM_LastKeyHelpPage(benchmark::State& state) {
  const TLegalTextStore store(Bulk());
  const QString box = QStringLiteral("PIT37.PIT36PIT37.Box999.Kwota");
  for (auto _ : state) benchmark::DoNotOptimize(GetPlikiPomocyPage(store, box, {}, nullptr));
}
BENCHMARK(BM_LastKeyHelpPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
