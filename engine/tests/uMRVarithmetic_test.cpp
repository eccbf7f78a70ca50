#include "engine/uMRVarithmetic.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <thread>

namespace uMRVarithmetic_test {

namespace {

const char* KindName(TRoundType k) {
  switch (k) {
    case rtNone: return "None";
    case rtNearest: return "Nearest";
    case rtUp: return "Up";
    case rtDown: return "Down";
  }
  return "Other";
}

// Raw amount (1/10000 zł) of a decimal written with four places.
constexpr std::int64_t Raw(std::int64_t tenThousandths) { return tenThousandths; }

// ---------------------------------------------------------------------------
// PrecisionExponent

struct ExponentCase {
  double precision;
  int expected;
};

class PrecisionExponentTest : public ::testing::TestWithParam<ExponentCase> {};

TEST_P(PrecisionExponentTest, GivesThePowerOfTenOfTheStep) {
  EXPECT_EQ(PrecisionExponent(255, GetParam().precision), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PrecisionExponentTest,
    ::testing::Values(ExponentCase{0.01, -2}, ExponentCase{0.05, -2}, ExponentCase{0.1, -1},
                      ExponentCase{1, 0}, ExponentCase{10, 1}, ExponentCase{50, 2},
                      ExponentCase{100, 2}, ExponentCase{0.0001, -4}, ExponentCase{0, -255},
                      // Below the bound the result stops at -bound.
                      ExponentCase{1e-300, -255},
                      // No valid step: treated as 0 instead of looping for ever.
                      ExponentCase{-0.01, -255},
                      ExponentCase{std::numeric_limits<double>::infinity(), -255},
                      ExponentCase{std::numeric_limits<double>::quiet_NaN(), -255}));

TEST(PrecisionExponent, HonoursASmallerBound) {
  EXPECT_EQ(PrecisionExponent(2, 0.01), -2);
  EXPECT_EQ(PrecisionExponent(2, 0.001), -2);
  EXPECT_EQ(PrecisionExponent(2, 0), -2);
}

// ---------------------------------------------------------------------------
// RoundByTypeCurr

struct CurrCase {
  TRoundType kind;
  long double value;
  double precision;
  std::int64_t expectedRaw;
};

std::ostream& operator<<(std::ostream& os, const CurrCase& c) {
  return os << KindName(c.kind) << '(' << static_cast<double>(c.value) << ", " << c.precision
            << ") -> " << c.expectedRaw;
}

class RoundByTypeCurrTest : public ::testing::TestWithParam<CurrCase> {};

TEST_P(RoundByTypeCurrTest, RoundsToTheStep) {
  const CurrCase& c = GetParam();
  EXPECT_EQ(RoundByTypeCurr(c.kind, c.value, c.precision).Raw(), c.expectedRaw);
}

INSTANTIATE_TEST_SUITE_P(
    Nearest, RoundByTypeCurrTest,
    ::testing::Values(
        // Decimal halves of amounts go away from zero (0.5 added after the
        // division by the extended hundredth).
        CurrCase{rtNearest, 1.005L, 0.01, Raw(10100)}, CurrCase{rtNearest, -1.005L, 0.01, Raw(-10100)},
        CurrCase{rtNearest, 2.675L, 0.01, Raw(26800)},
        CurrCase{rtNearest, 1.2345L, 0.01, Raw(12300)}, CurrCase{rtNearest, 1.2355L, 0.01, Raw(12400)},
        CurrCase{rtNearest, 0.1005L, 0.01, Raw(1000)},
        CurrCase{rtNearest, 2.5L, 1, Raw(30000)}, CurrCase{rtNearest, -2.5L, 1, Raw(-30000)},
        CurrCase{rtNearest, 0.5L, 1, Raw(10000)}, CurrCase{rtNearest, 1.5L, 1, Raw(20000)},
        CurrCase{rtNearest, 1234.5L, 10, Raw(12300000)}, CurrCase{rtNearest, 1250.0L, 100, Raw(13000000)},
        // 0.05 acts as 0.01.
        CurrCase{rtNearest, 1.237L, 0.05, Raw(12400)}));

INSTANTIATE_TEST_SUITE_P(
    None, RoundByTypeCurrTest,
    ::testing::Values(CurrCase{rtNone, 1.23456L, 0.01, Raw(12346)},
                      CurrCase{rtNone, 1.23456L, 1, Raw(12346)},
                      CurrCase{static_cast<TRoundType>(7), 1.23456L, 1, Raw(12346)}));

INSTANTIATE_TEST_SUITE_P(
    UpAndDown, RoundByTypeCurrTest,
    ::testing::Values(
        CurrCase{rtUp, 1.231L, 0.01, Raw(12400)}, CurrCase{rtUp, -1.231L, 0.01, Raw(-12400)},
        CurrCase{rtUp, 1.2300000000001L, 0.01, Raw(12300)},
        CurrCase{rtUp, 0.53L, 0.01, Raw(5300)},
        CurrCase{rtDown, -1.239L, 0.01, Raw(-12300)}, CurrCase{rtDown, 1239.0L, 100, Raw(12000000)},
        // An exact amount is not moved down although its binary form times
        // 100 lies a hair below the whole number.
        CurrCase{rtDown, 0.53L, 0.01, Raw(5300)}, CurrCase{rtDown, -0.53L, 0.01, Raw(-5300)},
        CurrCase{rtDown, 0.539L, 0.01, Raw(5300)}, CurrCase{rtDown, 0.5299L, 0.01, Raw(5200)},
        CurrCase{rtDown, 0.7L, 0.1, Raw(7000)}, CurrCase{rtDown, 17.0L, 1, Raw(170000)}));

// The fault mended above: the binary form of 0.53 times 100 is below 53, so
// truncation without a tolerance would give 0.52.
TEST(RoundByTypeCurr, ExtendedHundredfoldOf053LiesBelow53) {
  volatile long double v = 0.53L;
  EXPECT_LT(v * 100.0L, 53.0L);
  EXPECT_EQ(RoundByTypeCurr(rtDown, v, 0.01).Raw(), 5300);
}

// Every amount in whole grosze (as the amount fields hand them over: raw /
// 10000 in extended) stays exactly where it is under all three kinds.
TEST(RoundByTypeCurr, ExactAmountsStayExact) {
  for (std::int64_t raw = -2000000; raw <= 2000000; raw += 100) {
    const long double v = Currency::FromRaw(raw).ToExtended();
    ASSERT_EQ(RoundByTypeCurr(rtDown, v, 0.01).Raw(), raw) << raw;
    ASSERT_EQ(RoundByTypeCurr(rtUp, v, 0.01).Raw(), raw) << raw;
    ASSERT_EQ(RoundByTypeCurr(rtNearest, v, 0.01).Raw(), raw) << raw;
    if (raw % 1000 == 0) {
      ASSERT_EQ(RoundByTypeCurr(rtDown, v, 0.1).Raw(), raw) << raw;
      ASSERT_EQ(RoundByTypeCurr(rtUp, v, 0.1).Raw(), raw) << raw;
    }
    if (raw % 10000 == 0) {
      ASSERT_EQ(RoundByTypeCurr(rtDown, v, 1).Raw(), raw) << raw;
      ASSERT_EQ(RoundByTypeCurr(rtUp, v, 1).Raw(), raw) << raw;
    }
  }
}

// A precision of 0 gives the exponent -255, which used to wrap to 1 in the
// signed byte of the digit routines and round to tens.
TEST(RoundByTypeCurr, ExponentOutsideTheByteMeansNoRounding) {
  for (TRoundType k : {rtNearest, rtUp, rtDown}) {
    EXPECT_EQ(RoundByTypeCurr(k, 1234.56789L, 0).Raw(), 12345679) << KindName(k);
    EXPECT_EQ(RoundByTypeCurr(k, 1234.56789L, 1e-200).Raw(), 12345679) << KindName(k);
    EXPECT_EQ(RoundByTypeCurr(k, 1234.56789L, 1e200).Raw(), 12345679) << KindName(k);
  }
}

TEST(RoundByTypeCurr, SaturatesBeyondTheAmountRange) {
  EXPECT_EQ(RoundByTypeCurr(rtNearest, 1e30L, 1), Currency::Max());
  EXPECT_EQ(RoundByTypeCurr(rtUp, -1e30L, 0.01), Currency::Min());
  EXPECT_EQ(RoundByTypeCurr(rtDown, 1e25L, 0.01), Currency::Max());
  EXPECT_EQ(RoundByTypeCurr(rtNone, std::numeric_limits<long double>::max(), 1), Currency::Max());
}

// ---------------------------------------------------------------------------
// RoundByType

struct DoubleCase {
  TRoundType kind;
  double value;
  double precision;
  double expected;
};

std::ostream& operator<<(std::ostream& os, const DoubleCase& c) {
  return os << KindName(c.kind) << '(' << c.value << ", " << c.precision << ") -> " << c.expected;
}

class RoundByTypeTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(RoundByTypeTest, RoundsTheBinaryValue) {
  const DoubleCase& c = GetParam();
  EXPECT_EQ(RoundByType(c.kind, c.value, c.precision), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundByTypeTest,
    ::testing::Values(
        // An exact binary half goes away from zero; 0.015 and 2.675 lie just
        // below their halves.
        DoubleCase{rtNearest, 0.125, 0.01, 0.13}, DoubleCase{rtNearest, -0.125, 0.01, -0.13},
        DoubleCase{rtNearest, 0.015, 0.01, 0.01}, DoubleCase{rtNearest, 2.675, 0.01, 2.67},
        DoubleCase{rtNearest, 12.5, 1, 13}, DoubleCase{rtNearest, 1250, 100, 1300},
        DoubleCase{rtUp, 1.2300000000001, 0.01, 1.23}, DoubleCase{rtUp, 1.231, 0.01, 1.24},
        DoubleCase{rtUp, -1.231, 0.01, -1.24},
        DoubleCase{rtDown, -1.239, 0.01, -1.23}, DoubleCase{rtDown, 1239, 100, 1200},
        // The double 0.57 is a hair below 0.57: kept, not cut to 0.56.
        DoubleCase{rtDown, 0.57, 0.01, 0.57}, DoubleCase{rtDown, 0.579, 0.01, 0.57},
        DoubleCase{rtNone, 1.23456, 0.01, 1.23456},
        // No rounding when the exponent does not fit a signed byte.
        DoubleCase{rtNearest, 1.23456, 0, 1.23456}, DoubleCase{rtDown, 1.23456, 1e-200, 1.23456},
        // Values far beyond 64 bits have no fraction; they come back as they are.
        DoubleCase{rtNearest, 1e300, 1, 1e300}, DoubleCase{rtUp, -1e30, 0.01, -1e30}));

TEST(RoundByType, ZeroResultHasNoSign) {
  const double r = RoundByType(rtNearest, -0.001, 0.01);
  EXPECT_EQ(r, 0.0);
  EXPECT_FALSE(std::signbit(r));
  EXPECT_FALSE(std::signbit(RoundByType(rtDown, -0.3, 1)));
}

// ---------------------------------------------------------------------------
// RoundByTypeToInt

struct IntCase {
  TRoundType kind;
  double value;
  std::int32_t expected;
};

std::ostream& operator<<(std::ostream& os, const IntCase& c) {
  return os << KindName(c.kind) << '(' << c.value << ") -> " << c.expected;
}

class RoundByTypeToIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(RoundByTypeToIntTest, RoundsToUnits) {
  const IntCase& c = GetParam();
  EXPECT_EQ(RoundByTypeToInt(c.kind, c.value), c.expected);
}

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundByTypeToIntTest,
    ::testing::Values(
        IntCase{rtNearest, 12.5, 13}, IntCase{rtNearest, -12.5, -13}, IntCase{rtNone, 12.9, 12},
        IntCase{rtUp, 12.1, 13}, IntCase{rtDown, -12.9, -12}, IntCase{rtDown, 12.9999999999999, 13},
        // Within 64 bits the low 32 bits are kept.
        IntCase{rtNearest, 4294967296.0 + 5, 5}, IntCase{rtNone, 2147483648.0, kInt32Min},
        // Beyond 64 bits: saturated by sign instead of an undefined conversion.
        IntCase{rtNearest, 1e20, kInt32Max}, IntCase{rtNone, -1e20, kInt32Min},
        IntCase{rtUp, std::numeric_limits<double>::infinity(), kInt32Max},
        IntCase{rtNearest, std::numeric_limits<double>::quiet_NaN(), 0}));

// ---------------------------------------------------------------------------
// ExtendedToCurrency

TEST(ExtendedToCurrency, RoundsToNearestAndSaturates) {
  EXPECT_EQ(ExtendedToCurrency(1234.56L).Raw(), 12345600);
  EXPECT_EQ(ExtendedToCurrency(-0.00004L).Raw(), 0);
  EXPECT_EQ(ExtendedToCurrency(1.23456L).Raw(), 12346);
  // Ties to even: 1/32 and 3/32 scale exactly to 312.5 and 937.5.
  EXPECT_EQ(ExtendedToCurrency(0.03125L).Raw(), 312);
  EXPECT_EQ(ExtendedToCurrency(0.09375L).Raw(), 938);
  EXPECT_EQ(ExtendedToCurrency(-0.03125L).Raw(), -312);
  EXPECT_EQ(ExtendedToCurrency(922337203685477.0L).Raw(), 9223372036854770000LL);
  EXPECT_EQ(ExtendedToCurrency(std::numeric_limits<long double>::max()), Currency::Max());
  EXPECT_EQ(ExtendedToCurrency(-std::numeric_limits<long double>::max()), Currency::Min());
  EXPECT_EQ(ExtendedToCurrency(std::numeric_limits<long double>::infinity()), Currency::Max());
  EXPECT_EQ(ExtendedToCurrency(1e19L), Currency::Max());
  EXPECT_EQ(ExtendedToCurrency(std::numeric_limits<long double>::quiet_NaN()), Currency());
  // A value exactly at -2^63 / 10000 still fits.
  EXPECT_EQ(ExtendedToCurrency(-9223372036854775808.0L / 10000.0L), Currency::Min());
}

// ---------------------------------------------------------------------------
// DecimalPlaces

struct PlacesCase {
  long double value;
  int expected;
};

class DecimalPlacesTest : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(DecimalPlacesTest, CountsTheShownDecimals) {
  EXPECT_EQ(DecimalPlaces(GetParam().value), GetParam().expected);
  TFormatSettings dot = PolishFormatSettings();
  dot.DecimalSeparator = QLatin1Char('.');
  EXPECT_EQ(DecimalPlaces(GetParam().value, dot), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DecimalPlacesTest,
                         ::testing::Values(PlacesCase{12.5L, 1}, PlacesCase{12, 0},
                                           PlacesCase{0.125L, 3}, PlacesCase{-3.75L, 2},
                                           PlacesCase{0.1 + 0.2, 1}, PlacesCase{0.1L + 0.2L, 1}));

// ---------------------------------------------------------------------------
// Floating-point unit

#if defined(__x86_64__) || defined(__i386__)
std::uint16_t X87ControlWord() {
  std::uint16_t cw = 0;
  __asm__ __volatile__("fnstcw %0" : "=m"(cw));
  return cw;
}
void SetX87ControlWord(std::uint16_t cw) { __asm__ __volatile__("fldcw %0" : : "m"(cw)); }

TEST(FloatingPointUnit, RestoresExtendedPrecisionAndNearest) {
  const std::uint16_t saved = X87ControlWord();
  // Double precision, round toward zero.
  SetX87ControlWord(static_cast<std::uint16_t>((saved & ~0x0F00U) | 0x0E00U));
  EnsureExtendedRoundToNearest();
  EXPECT_EQ(X87ControlWord() & 0x0F00U, 0x0300U);
  SetX87ControlWord(saved);
}
#endif

TEST(FloatingPointUnit, NearestAmountRoundingResetsTheMode) {
  std::thread worker([] {
    std::fesetround(FE_DOWNWARD);
    volatile long double v = 1.005L;
    EXPECT_EQ(RoundNearestToDigitCurr(-2, v).Raw(), 10100);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
  });
  worker.join();
}

// The exponent of 0.01 is found in double arithmetic: with the SSE unit left
// rounding downward, 0.01 * 10 * 10 stays below 1 and the step would become
// a thousandth.
TEST(FloatingPointUnit, AmountRoundingResetsBothUnits) {
  std::thread worker([] {
    std::fesetround(FE_DOWNWARD);
    volatile long double v = 1.005L;
    EXPECT_EQ(RoundByTypeCurr(rtNearest, v, 0.01).Raw(), 10100);
    EXPECT_EQ(RoundByTypeCurr(rtDown, 0.53L, 0.01).Raw(), 5300);
  });
  worker.join();
}

}  // namespace

}  // namespace uMRVarithmetic_test
