#pragma once

// Made-up names and codes of the territorial register's shape for the
// dictionary benchmarks: Polish-looking syllables with the Polish letters,
// and zero-padded codes.

#include <QString>

#include <iterator>
#include <random>

namespace bench_register {

inline QString Name(std::mt19937& rng, int syllables) {
  static const char* const parts[] = {"Bo", "le", "sła", "wiec", "Kra", "śnik", "Dol", "ny", "Łą", "ka", "Żó",
                                      "łty", "Go", "ra", "Wo", "la", "Ró", "ża", "Zie", "lo", "na", "Cie", "szy",
                                      "ńska", "Pol", "na", "Mo", "drze", "wio", "wa", "Ką", "ty", "Grzy", "bo"};
  std::uniform_int_distribution<int> pick(0, int(std::size(parts)) - 1);
  QString s;
  for (int i = 0; i < syllables; ++i) s += QString::fromUtf8(parts[pick(rng)]);
  return s;
}

inline QString Digits(int value, int width) { return QString::number(value).rightJustified(width, QLatin1Char('0')); }

}  // namespace bench_register
