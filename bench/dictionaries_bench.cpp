// The dictionary tables at the register's full size: a street table of
// 267,000 rows loaded from its packed resource (time, and the memory it
// takes; the official register carries no streets, so the table is
// generated: made-up names of the register's shape, written as the program
// carries them), an indexed name search, and over the program's own
// locality table (SIMC's 96,196 localities) its load, a name search and a
// code search that visits every row. Then the dictionaries' interface over
// the program's own tables: a request for a cached table, and the start of
// the preload threads.

#include "dictionaries/AdrDictIntf.h"
#include "dictionaries/RegisterTables.h"
#include "tools/gen_dict/DictSources.h"
#include "tools/gen_dict/DictWriter.h"
#include "bench/RegisterBenchNames.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>

#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr int kStreets = 267000;
constexpr int kLocalities = 96196;  // the program's table: SIMC of 28 March 2018

using bench_register::Digits;
using bench_register::Name;

const QByteArray& PackedStreets() {
  static const QByteArray packed = [] {
    std::mt19937 rng(2017);
    gen_dict::TDictTable t = gen_dict::RegisterSchema(QStringLiteral("ULICE_DICT"));
    std::vector<QString> names;
    for (int i = 0; i < 40000; ++i) names.push_back(Name(rng, 2 + i % 3) + QLatin1Char(' ') + Name(rng, 2));
    std::uniform_int_distribution<int> name(0, int(names.size()) - 1);
    for (int i = 0; i < kStreets; ++i) {
      const int locality = i / 3;
      t.Rows.push_back({Digits(200000 + locality % 3771 * 10 + 1, 7), Digits(900000 + locality, 7),
                        names[std::size_t(locality % 5000)], QStringLiteral("ul."), names[std::size_t(name(rng))],
                        Digits(i % 99999, 5), Digits(900000 + locality - locality % 4, 7)});
    }
    return gen_dict::PackDictTable(t);
  }();
  return packed;
}

long ProcStatusKb(const char* key) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(key)) return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLong();
  return 0;
}

// The memory a load takes, measured in a fresh process (this program run
// with --load-probe FILE): the growth of its peak and of its resident set
// over the load of the packed table in FILE.
int LoadProbe(const char* path) {
  QFile f(QString::fromLocal8Bit(path));
  if (!f.open(QIODevice::ReadOnly)) return 1;
  const QByteArray packed = f.readAll();
  const long before = ProcStatusKb("VmRSS:");
  auto t = std::make_shared<TDictUlice>(true, QStringLiteral("Ulice"), QString(), false);
  t->InitializeFrom(packed);
  std::printf("%ld %ld %d\n", (ProcStatusKb("VmHWM:") - before) * 1024, (ProcStatusKb("VmRSS:") - before) * 1024,
              t->GetCount());
  return 0;
}

void BM_LoadStreets(benchmark::State& state) {
  const QByteArray& packed = PackedStreets();
  double tableBytes = 0;
  for (auto _ : state) {
    auto t = std::make_shared<TDictUlice>(true, QStringLiteral("Ulice"), QString(), false);
    t->InitializeFrom(packed);
    state.PauseTiming();
    if (t->GetCount() != kStreets) state.SkipWithError("rows lost");
    tableBytes = double(t->Store()->DictTable.MemoryUsage());
    t.reset();
    state.ResumeTiming();
  }
  // One more load in a process of its own, for its memory.
  QTemporaryFile file;
  long peak = 0, resident = 0;
  int rows = 0;
  if (file.open() && file.write(packed) == packed.size() && file.flush()) {
    const QByteArray command = QFile::encodeName(QCoreApplication::applicationFilePath().isEmpty()
                                                     ? QStringLiteral("/proc/self/exe")
                                                     : QCoreApplication::applicationFilePath()) +
                               " --load-probe " + QFile::encodeName(file.fileName());
    if (FILE* probe = popen(command.constData(), "r")) {
      if (std::fscanf(probe, "%ld %ld %d", &peak, &resident, &rows) != 3) rows = 0;
      pclose(probe);
    }
  }
  if (rows != kStreets) state.SkipWithError("the memory probe failed");
  state.counters["rows"] = kStreets;
  state.counters["packed_bytes"] = double(packed.size());
  state.counters["table_bytes"] = tableBytes;
  state.counters["load_peak_rss"] = double(peak);
  state.counters["loaded_rss"] = double(resident);
}
BENCHMARK(BM_LoadStreets)->Unit(benchmark::kMillisecond)->Iterations(5);

std::shared_ptr<TDictUlice> Streets() {
  static const std::shared_ptr<TDictUlice> t = [] {
    auto s = std::make_shared<TDictUlice>(true, QStringLiteral("Ulice"), QString(), false);
    s->InitializeFrom(PackedStreets());
    return s;
  }();
  return t;
}

std::shared_ptr<TDictMiejscowosci> Localities() {
  static const std::shared_ptr<TDictMiejscowosci> t =
      CreateDictionary<TDictMiejscowosci>(false, QStringLiteral("Miejscowosci"));
  return t;
}

// The program's locality table loaded from its packed resource.
void BM_LoadLocalities(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state) {
    auto t = CreateDictionary<TDictMiejscowosci>(false, QStringLiteral("Miejscowosci"));
    rows = t->GetCount();
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
  }
  if (rows != kLocalities) state.SkipWithError("not the official locality table");
  state.counters["rows"] = rows;
}
BENCHMARK(BM_LoadLocalities)->Unit(benchmark::kMillisecond)->Iterations(5);

// A name search through the street names' index (the value in its search form).
void BM_StreetNameSearch(benchmark::State& state) {
  auto view = CreateDictionaryView(*Streets());
  view->SetIndex(12345);
  const QString name = view->GetNazwaUL().toLower();
  int found = 0;
  for (auto _ : state) {
    view->FindKey(QStringLiteral("fxNazwaUL"), name);
    found = view->GetCount();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_StreetNameSearch)->Unit(benchmark::kMicrosecond);

// A locality found by its name: the register's search (search form of the
// name, indexed field).
void BM_LocalityNameSearch(benchmark::State& state) {
  auto view = CreateDictionaryView(*Localities());
  view->SetIndex(54321);
  const QString name = view->GetNazwaMiejscowosci();
  int found = 0;
  for (auto _ : state) {
    found = view->FindItems(QString(), QString(), QString(), QString(), QString(), name);
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_LocalityNameSearch)->Unit(benchmark::kMicrosecond);

// The localities of a commune by its code: every row visited (6 characters:
// one field; 7: the code and the kind).
void BM_LocalityCodeSearch(benchmark::State& state) {
  auto view = CreateDictionaryView(*Localities());
  view->SetIndex(777);
  const QString code = state.range(0) == 6 ? view->GetKodGminy() : view->GetKodGminy() + view->GetRodzajGminy();
  int found = 0;
  for (auto _ : state) {
    found = view->FindItems(QString(), code, QString(), QString(), QString(), QString());
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_LocalityCodeSearch)->Arg(6)->Arg(7)->Unit(benchmark::kMillisecond);

// The streets of a locality by its identifier (every row visited).
void BM_StreetsOfALocality(benchmark::State& state) {
  auto view = CreateDictionaryView(*Streets());
  view->SetIndex(1000);
  const QString sym = view->GetSYMMiejscowosci();
  int found = 0;
  for (auto _ : state) {
    found = view->FindItems(sym);
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_StreetsOfALocality)->Unit(benchmark::kMillisecond);

// A request the cache answers: the voivodeships (no search), the counties of
// a voivodeship (a search of the cached table), an office table of its own.
void BM_CachedTableRequest(benchmark::State& state) {
  TAdrDictIntf dict;
  std::shared_ptr<IDictWojewodztwa> w;
  std::shared_ptr<IDictPowiaty> p;
  std::shared_ptr<const IDictUrzadySkarbowe> us;
  const auto request = [&] {
    switch (state.range(0)) {
      case 0: return dict.Wojewodztwa(true, w);
      case 1: return dict.Powiaty(true, QStringLiteral("02"), QString(), p);
      default: return dict.UrzedySkarbowe(true, QString(), QString(), QString(), us);
    }
  };
  if (!request()) state.SkipWithError("no table");
  for (auto _ : state) benchmark::DoNotOptimize(request());
}
BENCHMARK(BM_CachedTableRequest)->ArgName("voivodeships_counties_offices")->Arg(0)->Arg(1)->Arg(2);

// Starting both preload threads (their loading, and the stop that awaits
// them, are outside the time).
void BM_StartPreloadThreads(benchmark::State& state) {
  for (auto _ : state) {
    StartTabPreloadThreads();
    state.PauseTiming();
    StopTabPreloadThreads();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartPreloadThreads)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--load-probe") == 0) return LoadProbe(argv[2]);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
