// The help files and the users' questions: a phrase searched over a base of
// 1,000 generated topics, a form's brochure written at a box's section and
// laid out as the viewer shows its main page, and an archive of the treaty
// collection's size (268 files, 2.2 MB) unpacked.

#include "bench/BenchMain.h"
#include "help/uHelpFileModule.h"
#include "help/uLegalTextPages.h"
#include "help/uTematy.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextDocument>

#include <zip.h>

namespace {

// Builds the base in folders of 100 topics, so the count is rounded down to whole hundreds: 250
// would give 200. The texts are joined as raw bytes and must be UTF-8, as the XML header declares.
QByteArray GeneratedBase(int topics) {
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Document RokPodatkowy=\"2017\">";
  const char* words[] = {"ulga", "darowizna", "dochód", "małżonek", "dziecko", "korekta", "wysyłka", "zagranica"};
  for (int f = 0; f < topics / 100; ++f) {
    xml += "<node><Tytul>Folder " + QByteArray::number(f) + "</Tytul><childs>";
    for (int t = 0; t < 100; ++t) {
      const int n = f * 100 + t;
      // The pair of words repeats after 64 topics: n = 10 takes words[2] and words[1], "dochód"
      // and "darowizna".
      const QByteArray w = words[n % 8], v = words[(n / 8) % 8];
      xml += "<node><Tytul><![CDATA[Temat " + QByteArray::number(n) + " " + w + "]]></Tytul><Pytanie><![CDATA[Czy " +
             w + " i " + v + " w roku 2017?]]></Pytanie><Odpowiedz><![CDATA[" + QByteArray(400, 'x') + " " + v +
             " na dzieci]]></Odpowiedz><Keywords1><![CDATA[- " + w + "]]></Keywords1><Keywords2><![CDATA[- " + v +
             "]]></Keywords2><HtmlContent><![CDATA[<div>" + QByteArray(1200, 'y') + "</div>]]></HtmlContent></node>";
    }
    xml += "</childs></node>";
  }
  return xml + "</Document>";
}

void BM_FindInThousandTopics(benchmark::State& state) {
  TTematy tematy;
  // Parsed once before the loop, so only the search is timed. In 1,000 topics "ulga" is the
  // title's word in every eighth, 125 in all, while "na dzieci" stands in every answer.
  tematy.Open(GeneratedBase(1000));
  int hits = 0;
  for (auto _ : state) {
    hits = tematy.Find(QStringLiteral("Ulga na dzieci"))->Count();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits;
}
BENCHMARK(BM_FindInThousandTopics)->Unit(benchmark::kMillisecond);

void BM_BrochureWrittenAndLaidOut(benchmark::State& state) {
  THelpFileModule module;
  for (auto _ : state) {
    const QString index = module.CreateHelpFiles(QStringLiteral("P37_24"), QStringLiteral("6_2"));
    QFile main(QFileInfo(index).absolutePath() + QStringLiteral("/P37_24.HTM"));
    main.open(QIODevice::ReadOnly);
    QTextDocument document;
    document.setHtml(QString::fromLatin1(main.readAll()));
    document.setTextWidth(900);
    // QTextDocument lays out lazily; asking for its size forces the layout into the measured time.
    benchmark::DoNotOptimize(document.size());
    // Removed inside the timed loop, so each round writes the brochure anew and its cost includes
    // the cleanup.
    module.DeleteHelpFiles();
  }
}
BENCHMARK(BM_BrochureWrittenAndLaidOut)->Unit(benchmark::kMillisecond);

void BM_TreatyArchiveExtracted(benchmark::State& state) {
  QTemporaryDir dir;
  const QString zipPath = dir.filePath(QStringLiteral("UmowyOUnikaniu.zip"));
  {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // Owns the page bytes until the archive is closed: zip_source_buffer with a last argument of 0
    // neither copies nor frees them, and libzip reads them only in zip_close. The vector must
    // therefore stay alive past that call.
    std::vector<QByteArray> pages;
    // A fixed seed gives the same archive in every run, which keeps results comparable.
    QRandomGenerator random(2017);
    pages.reserve(268);
    for (int i = 0; i < 268; ++i) {
      // Each page grows to at least 8,200 bytes, so 268 pages make about 2.2 MB unpacked.
      QByteArray page = "<html><body><h2>Umowa " + QByteArray::number(i) + "</h2>";
      while (page.size() < 8200) page += "Art. " + QByteArray::number(random.bounded(30)) + " tekst umowy w skrócie. ";
      pages.push_back(page + "</body></html>");
      const QByteArray name = "UmowyOUnikaniu/kraj" + QByteArray::number(i) + ".html";
      zip_file_add(z, name.constData(), zip_source_buffer(z, pages.back().constData(), pages.back().size(), 0), 0);
    }
    zip_close(z);
  }
  int round = 0;
  for (auto _ : state) {
    // Every round unpacks into a new directory (out0, out1 and so on), so no round overwrites
    // files of an earlier one.
    const QString out = dir.filePath(QStringLiteral("out%1").arg(round++));
    QDir().mkpath(out);
    benchmark::DoNotOptimize(THelpFileModule::ExtractArchive(zipPath, out));
    // Deleting the unpacked files is kept out of the measured time.
    state.PauseTiming();
    QDir(out).removeRecursively();
    state.ResumeTiming();
  }
  // This is the size of the packed archive, not of the files unpacked from it.
  state.counters["bytes"] = static_cast<double>(QFileInfo(zipPath).size());
}
BENCHMARK(BM_TreatyArchiveExtracted)->Unit(benchmark::kMillisecond);

}  // namespace

// Laying out a QTextDocument needs fonts, which Qt provides only with a QGuiApplication.
int main(int argc, char** argv) { return bench_support::RunWithApplicationOf<QGuiApplication>(argc, argv); }
