#include "engine/TPFNumeryczne.h"

#include "engine/EConversionError.h"
#include "engine/FieldNullStep.h"
#include "engine/FieldVariant.h"
#include "engine/uMRVarithmetic.h"
#include "platform/TextFormat.h"

#include <cmath>
#include <limits>

namespace {

constexpr long double kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr long double kInt32Min = std::numeric_limits<std::int32_t>::min();

enum class TWholeText : unsigned char { Ok, BadFormat, OutOfRange };

// A typed whole number. A text that reads as a floating number in the
// number format is rounded to the nearest whole number when the part before
// its decimal separator (or ".") is a 32-bit integer; other texts must be a
// 32-bit integer. Digits only but too many of them is out of range, anything
// else a bad format. A rounded number beyond the 32-bit range is out of
// range too (it must not wrap into the other sign).
TWholeText ReadWholeText(const QString& text, std::int32_t& out) {
  const TFormatSettings& fs = PolishFormatSettings();
  long double x = 0;
  if (TryStrToFloat(text, x, fs)) {
    qsizetype cut = text.indexOf(QLatin1Char(','));
    if (cut < 0) cut = text.indexOf(QLatin1Char('.'));
    const QString whole = cut < 0 ? text : text.left(cut);
    int part = 0;
    if (!TryStrToInt(whole, part)) return TWholeText::OutOfRange;
    const long double rounded = RoundNearestToDigit(0, x);
    if (rounded > kInt32Max || rounded < kInt32Min) return TWholeText::OutOfRange;
    out = RoundByTypeToInt(rtNearest, static_cast<double>(x));
    return TWholeText::Ok;
  }
  int n = 0;
  if (TryStrToInt(text, n)) {
    out = n;
    return TWholeText::Ok;
  }
  return TPoleFormularza::IsIntegerText(text) ? TWholeText::OutOfRange : TWholeText::BadFormat;
}

// A variant as a whole number: whole numbers within the 32-bit range,
// floating values and amounts rounded to the nearest, Booleans -1 or 0,
// texts as typed texts.
TWholeText ReadWholeVariant(const QVariant& v, std::int32_t& out) {
  const int id = v.metaType().id();
  if (id == QMetaType::Bool) {
    out = v.toBool() ? -1 : 0;
    return TWholeText::Ok;
  }
  if (id == QMetaType::QString) return ReadWholeText(v.toString(), out);
  long double x = 0;
  if (IsCurrencyVariant(v)) {
    x = v.value<Currency>().ToExtended();
  } else if (id == QMetaType::Double || id == QMetaType::Float) {
    x = v.toDouble();
    if (std::isnan(x)) return TWholeText::BadFormat;
  } else if (id == QMetaType::ULongLong || id == QMetaType::ULong || id == QMetaType::UInt) {
    const qulonglong n = v.toULongLong();
    if (n > static_cast<qulonglong>(std::numeric_limits<std::int32_t>::max())) return TWholeText::OutOfRange;
    out = static_cast<std::int32_t>(n);
    return TWholeText::Ok;
  } else {
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok) return TWholeText::BadFormat;
    if (n > std::numeric_limits<std::int32_t>::max() || n < std::numeric_limits<std::int32_t>::min()) {
      return TWholeText::OutOfRange;
    }
    out = static_cast<std::int32_t>(n);
    return TWholeText::Ok;
  }
  const long double rounded = RoundNearestToDigit(0, x);
  if (!(rounded <= kInt32Max && rounded >= kInt32Min)) return TWholeText::OutOfRange;
  out = static_cast<std::int32_t>(rounded);
  return TWholeText::Ok;
}

}  // namespace

std::int32_t TPFNumeryczne::GetValue() {
  RegisterRead();  // does nothing while the tree loads data
  return HasState(s_Enabled) ? FValue : GetNullValue();
}

void TPFNumeryczne::SetValue(std::int32_t v) {
  FAddErrorBadFormat = false;
  const bool changed = GetIsEmptyWithoutCalculation() || !CompareValue(FValue, v);
  WriteProtocol(changed, [&] { FValue = v; }, [&] { FLoadedValue = v; });
}

void TPFNumeryczne::SetCalculatedValue(std::int32_t v) {
  if (!IsCalculatingNow() || CompareValue(v, FValue) || FShortLock || CalcLock()) return;
  FAddErrorBadFormat = false;
  SetValue(v);
}

void TPFNumeryczne::SetValueOrFlag(bool pBadFormat, bool pOutOfRange, std::int32_t v) {
  if (pBadFormat || pOutOfRange) {
    SetValue(0);
    FAddErrorBadFormat = pBadFormat;  // SetValue clears it
    FAddErrorOutOfRange = pOutOfRange;
    // The message must show also when 0 was stored already.
    if (!InCheckPassQuiet()) SetToCheckErrors(true);
  } else {
    SetValue(v);
  }
}

QString TPFNumeryczne::GetAsText() {
  return IdValueText([this] { return QString::number(FValue); });
}

void TPFNumeryczne::SetAsText(const QString& Value) {
  FAddErrorBadFormat = false;
  FAddErrorOutOfRange = false;
  TPoleFormularza::SetAsText(Value);
  if (Value.isEmpty()) {
    SetEmpty(true);
    return;
  }
  std::int32_t n = 0;
  const TWholeText read = ReadWholeText(Value, n);
  SetValueOrFlag(read == TWholeText::BadFormat, read == TWholeText::OutOfRange, n);
}

void TPFNumeryczne::DoCheck() {
  TPoleFormularza::DoCheck();
  if (FAddErrorOutOfRange) return;
  if (FValue < Min()) {
    AddErr(errHigh, TUserMsg{QStringLiteral("Warto\u015b\u0107 nie mo\u017ce by\u0107 mniejsza od: %s"), QString()},
           {QString::number(Min())});
  } else if (FValue > Max()) {
    AddErr(errHigh, TUserMsg{QStringLiteral("Warto\u015b\u0107 przekracza: %s"), QString()}, {QString::number(Max())});
  }
}

bool TPFNumeryczne::GetNull() {
  RegisterRead();
  return !HasState(s_Enabled) || CompareValue(FValue, GetNullValue());
}

void TPFNumeryczne::SetNull(bool Value) {
  NullWriteStep(*this, Value, !CompareValue(FValue, GetNullValue()), [this] { FValue = GetNullValue(); });
}

void TPFNumeryczne::SaveValue(TXmlElement pNode) {
  SaveWithValue(pNode, [this] { return QString::number(FValue); });
}

void TPFNumeryczne::LoadFromNode(TXmlElement pNode, int pOfset) {
  LoadWithValue(pNode, pOfset, [this](const QString& text) {
    int n = 0;
    if (!TryStrToInt(text, n)) throw EConversionError::NotAnInteger(text);
    SetValue(n);
  });
}

bool TPFNumeryczne::SetLoadedValue() {
  return ReapplyLoaded(*this, FLoadedValue);
}

QVariant TPFNumeryczne::GetAsVariant() {
  if (Empty()) return QVariant();  // empty or disabled
  return QVariant(static_cast<int>(FValue));
}

void TPFNumeryczne::SetAsVariant(const QVariant& Value) {
  if (!Value.isValid()) {
    SetEmpty(true);
    return;
  }
  std::int32_t n = 0;
  const TWholeText read = ReadWholeVariant(Value, n);
  SetValueOrFlag(read == TWholeText::BadFormat, read == TWholeText::OutOfRange, n);
}
