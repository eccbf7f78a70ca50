/*
 * Turns a field's variant into text, an amount or a zero test by branching on its type id. Amounts
 * are recognised first, then the built-in types; a type without a branch gives false, or
 * QVariant's own text in VariantToText. Floating values and texts become amounts through
 * ScaledToCurrency, which checks the range before it converts.
 */
#include "engine/FieldVariant.h"

#include "engine/uMRVarithmetic.h"
#include "platform/TextFormat.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <limits>

namespace {

constexpr long double kMaxScaled = 9223372036854775807.0L;

// Bool is left out because the callers treat it apart; the character types count as numbers.
bool IsWholeNumber(const QVariant& v) {
  switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return true;
    default:
      return false;
  }
}

bool IsFloating(const QVariant& v) {
  const int id = v.metaType().id();
  return id == QMetaType::Double || id == QMetaType::Float;
}

// x times 10000, rounded to the nearest (ties to even); false beyond range.
bool ScaledToCurrency(long double x, Currency& out) {
  // NaN fails both comparisons below and would pass as in range, so it needs its own test;
  // infinities are caught by the range.
  if (std::isnan(x)) return false;
  const long double scaled = x * 10000.0L;
  if (scaled > kMaxScaled || scaled < -kMaxScaled) return false;
  out = ExtendedToCurrency(x);
  return true;
}

}  // namespace

TAmountText ReadAmountText(const QString& text, Currency& out, const TFormatSettings& fs) {
  long double x = 0;
  if (!TryStrToFloat(text, x, fs)) return TAmountText::BadFormat;
  Currency c;
  // "12,34" gives 123400 ten-thousandths; "1e15" parses, but its scaled 1e19 exceeds the limit.
  if (!ScaledToCurrency(x, c)) return TAmountText::OutOfRange;
  out = c;
  return TAmountText::Ok;
}

QString VariantToText(const QVariant& v, const TFormatSettings& fs) {
  if (!v.isValid() || v.isNull()) return QString();
  if (IsCurrencyVariant(v)) return CurrToStr(v.value<Currency>(), fs);
  const int id = v.metaType().id();
  if (id == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  if (IsFloating(v)) return FloatToStr(static_cast<long double>(v.toDouble()), fs);
  // Read as unsigned, since a 64-bit value above 9223372036854775807 does not fit the signed read
  // below.
  if (id == QMetaType::ULongLong || id == QMetaType::ULong || id == QMetaType::UInt) {
    return QString::number(v.toULongLong());
  }
  if (IsWholeNumber(v)) return QString::number(v.toLongLong());
  if (id == QMetaType::QDate) return DateToStr(v.toDate(), fs);
  // The time of day is dropped.
  if (id == QMetaType::QDateTime) return DateToStr(v.toDateTime().date(), fs);
  return v.toString();
}

bool VariantToCurrency(const QVariant& v, Currency& out, const TFormatSettings& fs) {
  if (!v.isValid()) return false;
  if (IsCurrencyVariant(v)) {
    out = v.value<Currency>();
    return true;
  }
  const int id = v.metaType().id();
  if (id == QMetaType::Bool) {
    out = Currency::FromUnits(v.toBool() ? -1 : 0);
    return true;
  }
  if (id == QMetaType::ULongLong || id == QMetaType::ULong) {
    const qulonglong n = v.toULongLong();
    // Compared while still unsigned: after the cast a huge value could turn negative and slip
    // past. With the scale of 10000 the largest accepted number is 922337203685477.
    if (n > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max() / Currency::kScale)) return false;
    out = Currency::FromUnits(static_cast<std::int64_t>(n));
    return true;
  }
  if (IsWholeNumber(v)) {
    const qlonglong n = v.toLongLong();
    // Dividing the maximum, rather than multiplying n, keeps the test itself from overflowing.
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / Currency::kScale;
    if (n > limit || n < -limit) return false;
    out = Currency::FromUnits(n);
    return true;
  }
  if (IsFloating(v)) {
    Currency c;
    if (!ScaledToCurrency(static_cast<long double>(v.toDouble()), c)) return false;
    out = c;
    return true;
  }
  if (id == QMetaType::QString) {
    Currency c;
    if (ReadAmountText(v.toString(), c, fs) != TAmountText::Ok) return false;
    out = c;
    return true;
  }
  return false;
}

bool VariantIsZero(const QVariant& v, const TFormatSettings& fs) {
  if (!v.isValid()) return false;
  if (IsCurrencyVariant(v)) return v.value<Currency>().IsZero();
  const int id = v.metaType().id();
  if (id == QMetaType::Bool) return !v.toBool();
  if (IsWholeNumber(v)) return v.toLongLong() == 0 && v.toULongLong() == 0;
  // Floating values and texts are compared unrounded: 0.00001 is not zero here, though as an
  // amount it rounds to 0.
  if (IsFloating(v)) return v.toDouble() == 0.0;
  if (id == QMetaType::QString) {
    long double x = 0;
    return TryStrToFloat(v.toString(), x, fs) && x == 0;
  }
  return false;
}
