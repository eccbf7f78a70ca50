#pragma once

// The engine's arithmetic unit: every rounding of amounts, floating values and
// whole numbers goes through these routines.
//
// All computations are binary floating point in 80-bit extended precision
// (`long double` on x86-64, 64-bit mantissa) with round-to-nearest, ties to
// even. Results therefore follow the binary value of the input, not its
// decimal notation: 2.675 (a double a hair below 2.675) rounds to 2.67.

#include "platform/Currency.h"
#include "platform/FormatSettings.h"

#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the rounding routines need 80-bit extended long double (64-bit mantissa)");

// Rounding kind (one byte). rtUp rounds away from zero, rtDown toward zero.
enum TRoundType : std::uint8_t {
  rtNone = 0,
  rtNearest = 1,
  rtUp = 2,
  rtDown = 3,
};

// The digit exponent of a precision: d <= 0 rounds to -d decimals, d > 0 to a
// multiple of 10^d. 0.01 gives -2, 0.05 gives -2, 1 gives 0, 50 gives 2.
// A precision of 0 (and, as a guard, a negative, infinite or NaN precision)
// gives -bound. On the side below 1 the result is never less than -bound.
// Every caller passes the bound 255.
int PrecisionExponent(std::uint8_t bound, double precision);

// Rounding to a digit exponent (halves away from zero, judged on the binary
// value of the scaled number). The Up routines leave a value within 1e-9 of a
// multiple (after scaling) where it is and move any larger remainder one step
// away from zero; the Down routines truncate toward zero, except that a value
// within 1e-9 below the next multiple (after scaling) is taken as that
// multiple, so that an exact 0.53 stays 0.53 although its binary form times 100
// lies a hair below 53.
long double RoundNearestToDigit(std::int8_t digit, long double value);
long double RoundUpToDigit(std::int8_t digit, long double value);
long double RoundDownToDigit(std::int8_t digit, long double value);

// The same, as an amount. RoundNearestToDigitCurr scales by the extended value
// of 10^digit (for a negative digit the reciprocal of 10^-digit) and adds or
// subtracts 0.5 before truncating, so decimal halves such as 1.005 round away
// from zero.
Currency RoundNearestToDigitCurr(std::int8_t digit, long double value);
Currency RoundUpToDigitCurr(std::int8_t digit, long double value);
Currency RoundDownToDigitCurr(std::int8_t digit, long double value);

// Rounds `value` with the kind and the precision (a power of ten: 0.01, 0.1,
// 1, 10, ...; other precisions act as the power of ten PrecisionExponent finds
// for them). A precision whose exponent does not fit -128..127 (0, for one)
// means no rounding: RoundByType returns the value, RoundByTypeCurr only
// brings it to four decimals, as it does for rtNone.
double RoundByType(TRoundType kind, double value, double precision);
Currency RoundByTypeCurr(TRoundType kind, long double value, double precision);

// Rounds to units with the kind (rtNone: truncation), then keeps the low 32
// bits of the whole number. A value whose rounded form lies outside the
// 64-bit range gives INT32_MAX or INT32_MIN by its sign; NaN gives 0.
std::int32_t RoundByTypeToInt(TRoundType kind, double value);

// The number of decimals the value shows in its shortest general text (at
// most 15 significant digits) in the given number format: 12.5 gives 1,
// 0.1 + 0.2 gives 1.
int DecimalPlaces(long double value, const TFormatSettings& fs = PolishFormatSettings());

// Converts an extended value to an amount as money code does: multiplies it by
// 10000 and rounds to the nearest integer, ties to even. A value beyond the
// amount range saturates to Currency::Max() or Currency::Min() (so the largest
// extended number, which stands for "no limit", becomes Currency::Max());
// NaN gives 0.
Currency ExtendedToCurrency(long double value);

// Sets the calling thread's floating-point unit to extended precision and
// round-to-nearest (x87 and SSE) when it is not so already. The unit does
// this once for the thread that loads it and again in every
// RoundNearestToDigitCurr and RoundByTypeCurr; a thread that runs
// calculations may call it first.
void EnsureExtendedRoundToNearest();
