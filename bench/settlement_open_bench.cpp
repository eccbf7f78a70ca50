// Opening a settlement of many payers' forms: the text of N PIT-11 forms of
// the taxpayer read into a new settlement (the parse and the building of
// every form and its document). The forms carry no data (as the packed
// files of very many forms that once took minutes): what grows is the
// building. A form with all its boxes is some 11,000 characters, so 10,000
// of them would be over the file-size cap. Goal: linear growth, 10,000
// forms in at most ten times the time of 1,000 (plus a fifth), and the
// refusal of a text over the form-count cap without building a form.

#include "bench/BenchSupport.h"
#include "document/DocumentServices.h"
#include "document/URozliczenieFile.h"
#include "document/forms/UPITFormuls.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace dokumenty;

namespace {

// The text of a settlement with pCount PIT-11 forms of the taxpayer: the
// element of one form repeated (or pElement, when given).
QString TekstZPIT11(int pCount, const QString& pElement = QString()) {
  auto r = std::make_unique<TRozliczenie>(rrPodatnika);
  r->PIT11Collection()->AddExternal(kogo_podatnika);
  const QString text = r->GetXML();
  const QString start = QStringLiteral("<FORMUL NAME=\"P11_");
  const qsizetype from = text.indexOf(start);
  const qsizetype end = text.indexOf(QStringLiteral("</FORMUL>"), from) + 9;
  const QString formul = pElement.isEmpty() ? text.mid(from, end - from) : pElement;
  QString many;
  many.reserve(formul.size() * pCount);
  for (int i = 0; i < pCount; ++i) many += formul;
  return text.left(from) + many + text.mid(end);
}

const QString kPustyPIT11 = QStringLiteral("<FORMUL NAME=\"P11_23\" KOGO=\"0\" UPO=\"\"/>");

void BM_OpenPIT11(benchmark::State& state) {
  const QString text = TekstZPIT11(int(state.range(0)), kPustyPIT11);
  for (auto _ : state) {
    auto r = TRozliczenie::Recreate(text, false, nullptr, DefaultDocumentServices());
    benchmark::DoNotOptimize(r.get());
    if (r->PIT11Collection()->Count() != state.range(0)) state.SkipWithError("forms lost");
    // Opening is timed, not the freeing of the settlement.
    state.PauseTiming();
    r.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
  state.counters["text_kB"] = double(text.size()) / 1024.0;
}
BENCHMARK(BM_OpenPIT11)->Arg(1000)->Arg(10000)->Unit(benchmark::kSecond)->Iterations(1)->Complexity(benchmark::oN);

// A text one form over the cap (elements without content): refused before
// any form is built.
void BM_RefuseOverTheCap(benchmark::State& state) {
  const QString text = TekstZPIT11(kMaxRozliczenieFormuls + 1, kPustyPIT11);
  for (auto _ : state) {
    try {
      TRozliczenie::Recreate(text, false, nullptr, DefaultDocumentServices());
      state.SkipWithError("not refused");
    } catch (const std::invalid_argument&) {
    }
  }
}
BENCHMARK(BM_RefuseOverTheCap)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench_support::RunWithApplication(argc, argv); }
