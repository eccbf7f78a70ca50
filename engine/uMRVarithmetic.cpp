#include "engine/uMRVarithmetic.h"

#include "platform/TextFormat.h"

#include <array>
#include <cfenv>
#include <cmath>
#include <cstdlib>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace {

// The tolerance of the up and down routines, in units of the rounding step.
constexpr long double kTolerance = 1e-9L;

// 2^63: an extended value of this magnitude or more has no fraction and does
// not fit a signed 64-bit integer.
constexpr long double kTwoPow63 = 9223372036854775808.0L;

// 10^n by repeated squaring of 10 in extended precision. Exact up to 10^27
// (5^27 still fits the 64-bit mantissa), so the integer factors of the digit
// routines are the exact powers of ten.
constexpr long double Pow10BySquaring(unsigned n) {
  long double result = 1.0L;
  long double base = 10.0L;
  while (n != 0) {
    if ((n & 1U) != 0) result *= base;
    n >>= 1U;
    if (n != 0) base *= base;
  }
  return result;
}

// Digit exponents span -128..127, so magnitudes 0..128.
constexpr std::size_t kPowCount = 129;

constexpr std::array<long double, kPowCount> MakePow10() {
  std::array<long double, kPowCount> a{};
  for (std::size_t i = 0; i < kPowCount; ++i) a[i] = Pow10BySquaring(static_cast<unsigned>(i));
  return a;
}

// The reciprocals: for d = -2 this is the extended value nearest to 0.01, not
// an exact hundredth.
constexpr std::array<long double, kPowCount> MakeInvPow10() {
  std::array<long double, kPowCount> a{};
  for (std::size_t i = 0; i < kPowCount; ++i) a[i] = 1.0L / Pow10BySquaring(static_cast<unsigned>(i));
  return a;
}

constexpr std::array<long double, kPowCount> kPow10 = MakePow10();
constexpr std::array<long double, kPowCount> kInvPow10 = MakeInvPow10();

static_assert(kPow10[18] == 1000000000000000000.0L);
static_assert(kPow10[27] == 1000000000000000000000000000.0L);

enum class Adjust { Nearest, Up, Down };

// The shared body of the digit routines: scale x so that the rounding step
// becomes 1, truncate toward zero, adjust the truncated value by the kind and
// scale back.
//
// The truncation uses truncl rather than a conversion to a 64-bit integer:
// for |y| < 2^63 both give the same whole number, and a larger extended value
// has no fraction at all, so no value is ever converted out of range.
template <Adjust kAdjust>
long double RoundToDigit(int digit, long double x) {
  const long double s = x >= 0 ? 1.0L : -1.0L;
  const long double f = kPow10[static_cast<std::size_t>(std::abs(digit))];
  const long double y = digit > 0 ? x / f : x * f;
  long double t = std::trunc(y);
  const long double rem = std::fabs(y - t);  // exact
  switch (kAdjust) {
    case Adjust::Nearest:
      if (rem >= 0.5L) t += s;
      break;
    case Adjust::Up:
      // A remainder within the tolerance of the multiple below is a hair.
      if (rem >= kTolerance) t += s;
      break;
    case Adjust::Down:
      // A remainder within the tolerance of the multiple above means the
      // value is that multiple (0.53 times 100 lies a hair below 53).
      if (1.0L - rem < kTolerance) t += s;
      break;
  }
  if (t == 0) t = 0;  // a whole number has no sign of zero
  return digit > 0 ? t * f : t / f;
}

bool FitsDigit(int exponent) { return exponent >= -128 && exponent <= 127; }

// The thread that loads the unit starts with the mode the routines rely on.
[[maybe_unused]] const bool kFpuPrepared = (EnsureExtendedRoundToNearest(), true);

}  // namespace

void EnsureExtendedRoundToNearest() {
#if defined(__x86_64__) || defined(__i386__)
  // x87 control word: precision control (bits 8-9) 11 = 64-bit mantissa,
  // rounding control (bits 10-11) 00 = nearest.
  std::uint16_t cw = 0;
  __asm__ __volatile__("fnstcw %0" : "=m"(cw));
  const std::uint16_t wanted = static_cast<std::uint16_t>((cw & ~0x0F00U) | 0x0300U);
  if (cw != wanted) __asm__ __volatile__("fldcw %0" : : "m"(wanted));
#endif
#if defined(__SSE__)
  // SSE (double arithmetic, as in PrecisionExponent): rounding bits 13-14 of
  // MXCSR, 00 = nearest. The C library's fegetround reads the x87 word only.
  const unsigned csr = _mm_getcsr();
  if ((csr & 0x6000U) != 0) _mm_setcsr(csr & ~0x6000U);
#else
  if (std::fegetround() != FE_TONEAREST) std::fesetround(FE_TONEAREST);
#endif
}

int PrecisionExponent(std::uint8_t bound, double precision) {
  const int limit = bound;
  // 0 by definition; a negative, infinite or NaN precision is no valid step
  // and would never end the loops below, so it is treated alike.
  if (precision == 0 || !(precision >= 0) || std::isinf(precision)) return -limit;
  int k = 0;
  double p = precision;
  if (p < 1) {
    while (p < 1) {
      --k;
      p *= 10;
      if (-k > limit) return -limit;  // only grows from here
    }
    return k;
  }
  while (p > 1) {
    ++k;
    p /= 10;
  }
  return k;
}

long double RoundNearestToDigit(std::int8_t digit, long double value) {
  return RoundToDigit<Adjust::Nearest>(digit, value);
}

long double RoundUpToDigit(std::int8_t digit, long double value) {
  return RoundToDigit<Adjust::Up>(digit, value);
}

long double RoundDownToDigit(std::int8_t digit, long double value) {
  return RoundToDigit<Adjust::Down>(digit, value);
}

Currency RoundNearestToDigitCurr(std::int8_t digit, long double value) {
  EnsureExtendedRoundToNearest();
  const long double f = digit >= 0 ? kPow10[static_cast<std::size_t>(digit)]
                                   : kInvPow10[static_cast<std::size_t>(-digit)];
  const long double r = value < 0 ? std::trunc(value / f - 0.5L) * f
                                  : std::trunc(value / f + 0.5L) * f;
  return ExtendedToCurrency(r);
}

Currency RoundUpToDigitCurr(std::int8_t digit, long double value) {
  return ExtendedToCurrency(RoundToDigit<Adjust::Up>(digit, value));
}

Currency RoundDownToDigitCurr(std::int8_t digit, long double value) {
  return ExtendedToCurrency(RoundToDigit<Adjust::Down>(digit, value));
}

double RoundByType(TRoundType kind, double value, double precision) {
  if (kind != rtNearest && kind != rtUp && kind != rtDown) return value;
  const int d = PrecisionExponent(255, precision);
  if (!FitsDigit(d)) return value;
  const auto digit = static_cast<std::int8_t>(d);
  switch (kind) {
    case rtNearest: return static_cast<double>(RoundNearestToDigit(digit, value));
    case rtUp: return static_cast<double>(RoundUpToDigit(digit, value));
    case rtDown: return static_cast<double>(RoundDownToDigit(digit, value));
    default: return value;
  }
}

Currency RoundByTypeCurr(TRoundType kind, long double value, double precision) {
  // The exponent search and the conversion to an amount depend on the mode
  // as much as the nearest rounding does.
  EnsureExtendedRoundToNearest();
  if (kind != rtNearest && kind != rtUp && kind != rtDown) return ExtendedToCurrency(value);
  const int d = PrecisionExponent(255, precision);
  if (!FitsDigit(d)) return ExtendedToCurrency(value);
  const auto digit = static_cast<std::int8_t>(d);
  switch (kind) {
    case rtNearest: return RoundNearestToDigitCurr(digit, value);
    case rtUp: return RoundUpToDigitCurr(digit, value);
    case rtDown: return RoundDownToDigitCurr(digit, value);
    default: return ExtendedToCurrency(value);
  }
}

std::int32_t RoundByTypeToInt(TRoundType kind, double value) {
  long double r = value;
  switch (kind) {
    case rtNearest: r = RoundNearestToDigit(0, value); break;
    case rtUp: r = RoundUpToDigit(0, value); break;
    case rtDown: r = RoundDownToDigit(0, value); break;
    default: break;
  }
  if (std::isnan(r)) return 0;
  r = std::trunc(r);
  if (r >= kTwoPow63) return std::numeric_limits<std::int32_t>::max();
  if (r < -kTwoPow63) return std::numeric_limits<std::int32_t>::min();
  // The low 32 bits of the whole number (modular conversion).
  return static_cast<std::int32_t>(static_cast<std::int64_t>(r));
}

int DecimalPlaces(long double value, const TFormatSettings& fs) {
  const QString text = FloatToStr(value, fs);
  const QString sample = FloatToStr(1.1L, fs);
  const QChar separator = sample.size() >= 2 ? sample.at(1) : fs.DecimalSeparator;
  const qsizetype at = text.indexOf(separator);
  if (at < 0) return 0;
  return static_cast<int>(text.size() - at - 1);
}

Currency ExtendedToCurrency(long double value) {
  if (std::isnan(value)) return Currency();
  const long double r = std::rint(value * 10000.0L);  // ties to even
  if (r >= kTwoPow63) return Currency::Max();
  if (r < -kTwoPow63) return Currency::Min();
  return Currency::FromRaw(static_cast<std::int64_t>(r));
}
