#pragma once

#include <compare>
#include <cstdint>
#include <limits>

// The amount type: a signed 64-bit integer holding the value times 10000
// (four implied decimals). Arithmetic that rounds goes through the engine's
// arithmetic unit; this type only stores, compares, adds and subtracts.
class Currency {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Currency() = default;
  static constexpr Currency FromRaw(std::int64_t raw) { return Currency(raw); }
  // Whole złoty and grosze, exact: FromUnits(1234, 5600) is 1234.56.
  static constexpr Currency FromUnits(std::int64_t zloty, std::int64_t tenThousandths = 0) {
    return Currency(zloty * kScale + tenThousandths);
  }
  static constexpr Currency Max() { return Currency(std::numeric_limits<std::int64_t>::max()); }
  static constexpr Currency Min() { return Currency(std::numeric_limits<std::int64_t>::min()); }

  constexpr std::int64_t Raw() const { return raw_; }
  // Division in extended precision, as the amount-to-float conversion does.
  constexpr long double ToExtended() const { return static_cast<long double>(raw_) / 10000.0L; }
  constexpr bool IsZero() const { return raw_ == 0; }

  constexpr auto operator<=>(const Currency&) const = default;
  constexpr Currency operator-() const { return Currency(-raw_); }
  constexpr Currency operator+(Currency o) const { return Currency(raw_ + o.raw_); }
  constexpr Currency operator-(Currency o) const { return Currency(raw_ - o.raw_); }
  constexpr Currency& operator+=(Currency o) { raw_ += o.raw_; return *this; }
  constexpr Currency& operator-=(Currency o) { raw_ -= o.raw_; return *this; }

 private:
  constexpr explicit Currency(std::int64_t raw) : raw_(raw) {}
  std::int64_t raw_ = 0;
};
