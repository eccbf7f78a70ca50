#pragma once

// Variant values of the typed fields (AsVariant): amounts travel as a
// QVariant holding Currency; an invalid (unassigned) variant stands for an
// empty or disabled field. Conversions use the program's number format.

#include "platform/Currency.h"
#include "platform/FormatSettings.h"

#include <QString>
#include <QVariant>

inline QVariant CurrencyVariant(Currency c) { return QVariant::fromValue(c); }
inline bool IsCurrencyVariant(const QVariant& v) { return v.metaType() == QMetaType::fromType<Currency>(); }

// The result of reading a text as an amount.
enum class TAmountText : unsigned char {
  Ok,          // a number that fits the amount type
  BadFormat,   // not a decimal number in the number format
  OutOfRange,  // a number whose value times 10000 lies beyond +-9223372036854775807
};

// Reads a decimal number (the format's decimal separator, no digit groups,
// an optional exponent) as an amount: the number times 10000 rounded to the
// nearest integer, ties to even. `out` is set only for Ok.
TAmountText ReadAmountText(const QString& text, Currency& out, const TFormatSettings& fs = PolishFormatSettings());

// The variant as text: amounts without digit groups and with only the
// decimals needed ("50,5"), floating values in their shortest form, whole
// numbers in decimal, Booleans "True"/"False", dates in the short date
// format, texts as they are; an unassigned variant gives the empty text.
QString VariantToText(const QVariant& v, const TFormatSettings& fs = PolishFormatSettings());

// The variant as an amount: amounts as they are, whole and floating numbers
// times 10000 (floating ones rounded to the nearest), Booleans as -1 or 0,
// texts read with ReadAmountText. False (and `out` untouched) for an
// unassigned variant, a value beyond the amount range or a text that is not
// an amount.
bool VariantToCurrency(const QVariant& v, Currency& out, const TFormatSettings& fs = PolishFormatSettings());

// The variant is a number equal to 0 (an amount, a whole or floating number,
// false, or a text that reads as 0). Unassigned and other texts: false.
bool VariantIsZero(const QVariant& v, const TFormatSettings& fs = PolishFormatSettings());
