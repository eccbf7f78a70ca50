// The program's own e-declaration files.
//   BM_Generuj: the build-time generator over all sources (schemas,
//     stylesheets, code lists, archive and the fourteen definitions).
//   BM_DeklaracjaPIT36: one PIT-36 document with its spouse and annexes
//     (about 1,300 boxes, PIT/B twice, PIT/ZG twice, PIT/M twice, PIT-2K
//     twice) through the shipped definition and the form-data object.

#include "ekspedonlib/engine/DigXEncoding.h"
#include "ekspedonlib/engine/UDataXSDXML.h"
#include "ekspedonlib/engine/UFormulData.h"
#include "platform/ProgramResources.h"
#include "tools/edekl/EDeklGen.h"
#include "vosk2lib/UKwitlokBinding.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kSource = QStringLiteral(EDEKL_SOURCE_DIR);
const QString kTables = QStringLiteral(EDEKL_TABLES_DIR);
const QString kWendokDir = QStringLiteral(EDEKL_WENDOK_DIR);

void BM_Generuj(benchmark::State& state) {
  QTemporaryDir dir;
  for (auto _ : state) {
    const QStringList problems = edekl::Generuj(kSource, kTables, dir.path());
    if (!problems.isEmpty()) state.SkipWithError("the generator failed");
    benchmark::DoNotOptimize(problems);
  }
}
BENCHMARK(BM_Generuj)->Unit(benchmark::kMillisecond);

QString Definition(const QString& symbol) {
  QByteArray packed;
  return FindProgramResource(symbol + QStringLiteral("_DIGX"), packed) ? DigXResourceText(packed) : QString();
}

void BM_DeklaracjaPIT36(benchmark::State& state) {
  edekl::TFormularz form;
  for (const edekl::TFormularz& f : edekl::Formularze(kSource, kTables))
    if (f.Symbol == u"PIT36_25") form = f;
  const QString definition = Definition(form.Symbol);
  QTemporaryDir dir;
  ekspedon::TGlobalRec wendok(kWendokDir, kWendokDir, QStringLiteral("libekspedonlib.so"));
  TKwitlokLibrary kwitlok(dir.path());
  ekspedon::TZestawFormularzy set;
  set.LoadFromStrings(edekl::TekstPrzykladowy(form));
  ekspedon::TDataXSDXML data;
  data.SetProgramFolder(dir.path());
  data.SetKodUSLibraries(&wendok, &kwitlok);
  data.AddDigX(form.Symbol, definition);
  for (auto _ : state) {
    QString xml, forUser;
    bool userBreak = false;
    data.SetMainFormulDataToXML(set.Items(0));
    if (!data.GenerateXML(false, true, xml, forUser, userBreak)) state.SkipWithError("no document");
    benchmark::DoNotOptimize(xml);
  }
}
BENCHMARK(BM_DeklaracjaPIT36)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
