#pragma once

// Readable GoogleTest output for Qt texts and amounts. koltar_add_test
// force-includes it into every test source, so all instantiations of the
// printers see the same overloads.

#include "platform/Currency.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <ostream>
#include <string>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << "bytes 0x" << b.toHex().toStdString(); }

namespace koltar::testing {

// An amount as a reader of the forms writes it: "1 234,56", "-0,05"; the
// third and fourth decimal only when they are not zero ("12,3456").
inline std::string CurrencyText(const Currency& c) {
  const std::int64_t raw = c.Raw();
  const bool negative = raw < 0;
  // Magnitude without overflow for the smallest amount.
  const std::uint64_t mag = negative ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);
  const std::uint64_t whole = mag / std::uint64_t(Currency::kScale);
  const std::uint64_t frac = mag % std::uint64_t(Currency::kScale);
  std::string digits = std::to_string(whole);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  std::string decimals = std::to_string(frac + 10000).substr(1);  // four digits
  if (decimals[2] == '0' && decimals[3] == '0') decimals.resize(2);
  return (negative ? "-" : "") + grouped + ',' + decimals;
}

}  // namespace koltar::testing

inline void PrintTo(const Currency& c, std::ostream* os) { *os << koltar::testing::CurrencyText(c); }
