// Reading a form's control layout (goal: the largest generated layout read
// into field-control settings in under 5 ms).
//   BM_ReadLargestLayout: the text split into lines and every control line
//     read with ReadCIFSettings, as a page does when it creates its controls.

#include "formview/uCIFLayout.h"
#include "platform/CodePage.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

QString LargestLayout(QString* name) {
  QDir dir(QStringLiteral(KOLTAR_FORMPAGES_DIR));
  QByteArray largest;
  for (const QString& file : dir.entryList({QStringLiteral("*_CIF")}, QDir::Files)) {
    QFile f(dir.filePath(file));
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = f.readAll();
    if (bytes.size() > largest.size()) {
      largest = bytes;
      *name = file;
    }
  }
  return Cp1250ToUnicode(largest);
}

void BM_ReadLargestLayout(benchmark::State& state) {
  QString name;
  const QString text = LargestLayout(&name);
  if (text.isEmpty()) {
    state.SkipWithError("no generated layouts");
    return;
  }
  qsizetype controls = 0;
  for (auto _ : state) {
    const QStringList lines = CIFLayoutLines(text);
    controls = 0;
    for (qsizetype k = 1; k < lines.size(); ++k) {
      const TCIFSettings s = ReadCIFSettings(lines[k]);
      benchmark::DoNotOptimize(s.PosX);
      ++controls;
    }
  }
  state.SetLabel(name.toStdString() + ", " + std::to_string(controls) + " lines");
}
BENCHMARK(BM_ReadLargestLayout)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
