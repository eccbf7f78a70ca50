/*
 * Keeps an extended number that is rounded to the step from Digit and RoundType when read,
 * calculated or typed. Text, variants and XML nodes are converted and passed to SetValue, which
 * compares at the step's precision, stores or refuses the value and then does the bookkeeping of
 * the write. SetValue clears both input error flags at its start, so callers raise them after it
 * returns. A typed number outside the limits is replaced by 0, while one from a variant or a node
 * is passed on as it is and left for DoCheck to report.
 */
#include "engine/TPFDouble.h"

#include "engine/EConversionError.h"
#include "engine/FieldNullStep.h"
#include "engine/FieldVariant.h"
#include "platform/TextFormat.h"

#include <cmath>
#include <limits>

namespace {

// The finest step: values are kept as they are.
constexpr double kUnroundedStep = 1e-9;
// The resolution of an extended value.
constexpr long double kExtendedResolution = 1e-19L;

}  // namespace

long double TPFDouble::MaxInclusive() { return std::numeric_limits<double>::max(); }

long double TPFDouble::MinInclusive() { return -std::numeric_limits<double>::max(); }

long double TPFDouble::RoundToStep(long double v) {
  const double digit = Digit();
  // The finest step skips RoundByType and with it the cast to double, so the extended digits
  // survive. With step 0.01 and rtNearest, 12.346 becomes 12.35.
  if (digit <= kUnroundedStep) return v;
  return RoundByType(RoundType(), static_cast<double>(v), digit);
}

long double TPFDouble::GetValue() {
  RegisterRead();  // does nothing while the tree loads data
  if (!HasState(s_Enabled)) return GetNullValue();
  return RoundToStep(FValue);
}

bool TPFDouble::CompareValue(long double Value1, long double Value2) {
  const TRoundType kind = RoundType();
  const double digit = Digit();
  // Values that differ below the step are equal here: at step 0.01 with rtNearest, 1.001 and 1.004
  // both round to 1.00.
  return RoundByType(kind, static_cast<double>(Value1), digit) == RoundByType(kind, static_cast<double>(Value2), digit);
}

QString TPFDouble::OutputFormat() {
  return DecimalPlaces(GetValue()) > 2 ? QStringLiteral("0.##############") : QStringLiteral("0.00#############");
}

void TPFDouble::SetValue(long double v) {
  FAddErrorBadFormat = false;
  // Read before the flag is cleared: a number out of range left 0 behind, so writing 0 now shows
  // no difference, yet the field has to be checked again.
  const bool wasOutOfRange = FAddErrorOutOfRange;
  FAddErrorOutOfRange = false;
  if (!InCheckPassQuiet()) {
    if (wasOutOfRange || std::fabs(v - FValue) > kExtendedResolution) SetToCheckErrors(true);
    const bool calculating = IsCalculatingNow();
    const bool changed = GetIsEmptyWithoutCalculation() || !CompareValue(v, FValue);
    if (changed) {
      if (calculating) {
        // A calculated value is stored rounded. One that rounds to the
        // stored value is never reported as differing; the locks still keep
        // the field as it is.
        const long double w = RoundToStep(v);
        const bool refused = CalculatedWriteRefused();
        // An empty field holding 0 that is given a calculated 0.004 at step 0.01 comes here:
        // changed is true, but the rounded value equals the stored one.
        if (CompareValue(w, FValue)) {
          FAddErrorValueNotEqual = false;
          if (!refused) {
            FValue = w;
            StoreAccepted();
          }
        } else if (refused) {
          FAddErrorValueNotEqual = true;
        } else {
          FValue = w;
          StoreAccepted();
        }
      } else {
        // Kept unrounded, so InputValue can return 1.239 where GetValue gives 1.24 at step 0.01.
        FValue = v;
        StoreAccepted();
      }
    } else if (calculating) {
      FAddErrorValueNotEqual = false;
    }
    if (!calculating) TakeSynchroShortLock(false);
    NotifySetValue();
    // Records v as it was passed, also when the field refused it or stored it rounded.
    if (RecordWriter(calculating)) FLoadedValue = v;
    RegisterWrite(changed, 0);
  }
  MarkInitialWrite();
}

QString TPFDouble::GetAsText() {
  return IdValueText([this] { return FormatFloat(QStringLiteral("0.####"), FValue); });
}

void TPFDouble::SetAsText(const QString& Value) {
  TPoleFormularza::SetAsText(Value);
  if (Value.isEmpty()) {
    SetEmpty(true);
    FAddErrorBadFormat = false;
    FAddErrorOutOfRange = false;
    return;
  }
  long double x = 0;
  const bool badFormat = !TryStrToFloat(Value, x);
  // The limits are tested before rounding: with a maximum of 100, the text for 100.001 is out of
  // range although it would round to 100.00.
  const bool outOfRange = !badFormat && (x > MaxInclusive() || x < MinInclusive());
  if (badFormat || outOfRange) {
    SetValue(0);
  } else {
    SetValue(RoundToStep(x));
  }
  FAddErrorBadFormat = badFormat;
  FAddErrorOutOfRange = outOfRange;
}

void TPFDouble::DoCheck() {
  TPoleFormularza::DoCheck();
  if (Empty()) return;
  // The limits are shown as amounts: rounded to four decimals.
  auto limitText = [](long double limit) { return CurrToStr(ExtendedToCurrency(limit)); };
  const long double minimum = MinInclusive();
  if (FValue < minimum) {
    AddErr(errMid, TUserMsg{minimum == 0 ? QStringLiteral("Warto\u015b\u0107 nie mo\u017ce by\u0107 ujemna.")
                                         : QStringLiteral("Warto\u015b\u0107 nie mo\u017ce by\u0107 mniejsza ni\u017c ") +
                                               limitText(minimum) + QLatin1Char('.'),
                            QString()});
  }
  const long double maximum = MaxInclusive();
  if (FValue > maximum) {
    AddErr(errMid, TUserMsg{maximum == 0 ? QStringLiteral("Warto\u015b\u0107 nie mo\u017ce by\u0107 dodatnia.")
                                         : QStringLiteral("Warto\u015b\u0107 nie mo\u017ce by\u0107 wi\u0119ksza od ") +
                                               limitText(maximum) + QLatin1Char('.'),
                            QString()});
  }
}

bool TPFDouble::GetNull() {
  RegisterRead();
  // Tests the stored value exactly, so 0.001 stored from outside is not null although GetValue
  // returns 0 for it at step 0.01.
  return !HasState(s_Enabled) || FValue == GetNullValue();
}

void TPFDouble::SetNull(bool Value) {
  NullWriteStep(*this, Value, FValue != GetNullValue(), [this] { FValue = GetNullValue(); });
}

void TPFDouble::SaveValue(TXmlElement pNode) {
  SaveWithValue(pNode, [this] { return FloatToStr(FValue); });
}

void TPFDouble::LoadFromNode(TXmlElement pNode, int pOfset) {
  LoadWithValue(pNode, pOfset, [this](const QString& text) {
    long double x = 0;
    if (!TryStrToFloat(text, x)) throw EConversionError::NotAFloat(text);
    SetValue(x);
  });
}

bool TPFDouble::SetLoadedValue() {
  return ReapplyLoaded(*this, FLoadedValue);
}

QVariant TPFDouble::GetAsVariant() {
  if (Empty()) return QVariant();  // empty or disabled
  return QVariant(static_cast<double>(GetValue()));
}

void TPFDouble::SetAsVariant(const QVariant& Value) {
  if (!Value.isValid()) {
    SetEmpty(true);
    return;
  }
  const int id = Value.metaType().id();
  long double x = 0;
  bool ok = true;
  if (IsCurrencyVariant(Value)) {
    x = Value.value<Currency>().ToExtended();
  } else if (id == QMetaType::QString) {
    ok = TryStrToFloat(Value.toString(), x);
  } else if (id == QMetaType::Bool) {
    // True is -1, as in COM variants, where Qt's own conversion would give 1.
    x = Value.toBool() ? -1 : 0;
  } else {
    bool converted = false;
    x = Value.toDouble(&converted);
    ok = converted && std::isfinite(x);
  }
  if (ok) {
    SetValue(x);
    return;
  }
  // A value that is no number is handled like a text that is none.
  SetValue(0);
  // SetValue has just cleared this flag, so raising it before the call would lose it.
  FAddErrorBadFormat = true;
  if (!InCheckPassQuiet()) SetToCheckErrors(true);
}
