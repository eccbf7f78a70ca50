// Writes a street table of the register's official size (266,991 rows of
// made-up names of the register's shape, about 40,000 distinct street
// names) as the program carries it, for the address-list benchmark.
//
//   gen_bench_register OUT_FILE

#include "tools/gen_dict/DictSources.h"
#include "tools/gen_dict/DictWriter.h"
#include "bench/RegisterBenchNames.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <random>

namespace {

using bench_register::Digits;
using bench_register::Name;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_bench_register OUT_FILE\n");
    return 2;
  }
  std::mt19937 rng(2017);
  gen_dict::TDictTable t = gen_dict::RegisterSchema(QStringLiteral("ULICE_DICT"));
  std::vector<QString> names;
  for (int i = 0; i < 40000; ++i) names.push_back(Name(rng, 2 + i % 3) + QLatin1Char(' ') + Name(rng, 2));
  std::uniform_int_distribution<int> name(0, int(names.size()) - 1);
  for (int i = 0; i < 266991; ++i) {
    const int locality = i / 3;
    t.Rows.push_back({Digits(200000 + locality % 3771 * 10 + 1, 7), Digits(900000 + locality, 7),
                      names[std::size_t(locality % 5000)], QStringLiteral("ul."), names[std::size_t(name(rng))],
                      Digits(i % 99999, 5), Digits(900000 + locality - locality % 4, 7)});
  }
  QFile out(QString::fromLocal8Bit(argv[1]));
  const QByteArray packed = gen_dict::PackDictTable(t);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(packed) != packed.size()) return 1;
  return 0;
}
