#include "engine/TPFKwotowe.h"

#include "engine/EConversionError.h"
#include "engine/FieldVariant.h"
#include "engine/TSumator.h"
#include "engine/XmlElementUtf8.h"
#include "platform/TextFormat.h"

#include <cstring>

namespace {

// A saved amount as the saver writes it ("-1234,5678": a sign, up to 12
// whole digits, the separator and up to four decimals) read straight into
// the amount. For such a text the floating reading and the rounding to an
// amount give exactly this number (the scaled value stays below 10^16, far
// inside the extended mantissa), so only the way differs. Any other text is
// left to the floating reading.
// Ch: QChar (a text) or char (the UTF-8 bytes of a saved attribute).
template <class Ch>
bool ExactSavedAmount(const Ch* c, const Ch* const end, char16_t pSeparator, Currency& pAmount) {
  const auto unit = [](Ch ch) -> char16_t {
    if constexpr (sizeof(Ch) == 1) {
      return static_cast<unsigned char>(ch);
    } else {
      return ch.unicode();
    }
  };
  const bool negative = c < end && unit(*c) == u'-';
  if (negative) ++c;
  std::int64_t raw = 0;
  int whole = 0;
  for (; c < end && unit(*c) >= u'0' && unit(*c) <= u'9'; ++c, ++whole) raw = raw * 10 + (unit(*c) - u'0');
  if (whole == 0 || whole > 12) return false;
  int decimals = 0;
  if (c < end && unit(*c) == pSeparator) {
    for (++c; c < end && unit(*c) >= u'0' && unit(*c) <= u'9'; ++c, ++decimals) {
      raw = raw * 10 + (unit(*c) - u'0');
    }
    if (decimals == 0 || decimals > 4) return false;
  }
  if (c != end) return false;
  for (int i = decimals; i < 4; ++i) raw *= 10;
  pAmount = Currency::FromRaw(negative ? -raw : raw);
  return true;
}

bool ExactSavedAmount(const QString& pText, QChar pSeparator, Currency& pAmount) {
  return ExactSavedAmount(pText.constData(), pText.constData() + pText.size(), pSeparator.unicode(), pAmount);
}

}  // namespace

Currency TPFKwotowe::GetValue() {
  RegisterRead();  // does nothing while the tree loads data
  if (FSumator.Count() > 0) {
    const QVariant sum = FSumator.Sum();
    return sum.isValid() ? sum.value<Currency>() : Currency();
  }
  if (HasState(s_Enabled)) return RoundByTypeCurr(RoundType(), FValue.ToExtended(), Digit());
  return Currency();
}

// The amount's departures from the write protocol: a calculated write
// stores the rounded value and is judged on it and on the component list; a
// typed amount replaces the components; the short lock goes through the
// virtual SetShortLock (not inside the field's own SetToCalculate); OnChange
// follows OnSetValue.
struct TPFKwotowe::TAmountWrite : TPoleFormularza::TWriteSteps {
  TPFKwotowe& F;
  const Currency v;
  Currency w;  // v rounded to the field's step (calculated writes)

  bool Refused(const TPoleFormularza&) {
    w = RoundByTypeCurr(F.RoundType(), v.ToExtended(), F.Digit());
    const bool updating = F.FSumator.InUpdate();
    const bool userItems = F.FSumator.NotCalculatedExist();
    // Writing 0.00 into an empty field changes it too: a locked empty field
    // stays empty (the user emptied it) instead of taking the value.
    if (!F.HasState(s_IsEmpty) && CompareValue(w, F.FValue) && !userItems) return false;
    if (updating) return false;
    const bool calcEnabled = F.CalcEnabled();
    return F.FShortLock || F.CalcLock() || (calcEnabled && userItems) || !calcEnabled;
  }
  void Store(bool pCalculating) { F.FValue = pCalculating ? w : v; }
  void Accepted(bool pCalculating) {
    if (!pCalculating) F.FSumator.Clear();  // typing an amount replaces its components
  }
  void TakeShortLock(TPoleFormularza&) {
    if (!F.FInSetToCalculateCall) F.TakeSynchroShortLock(true);
  }
  void Notified() {
    if (F.OnChange()) F.OnChange()(false, CurrencyVariant(F.FValue));
  }
  void Remember() { F.FLoadedValue = v; }
};

void TPFKwotowe::SetValue(Currency v) {
  if (!InCheckPassQuiet()) {  // the check pass clears no flag either
    FAddErrorOutOfRange = false;
    if (!IsCalculatingNow() || (!FShortLock && !CalcLock())) FAddErrorBadFormat = false;
  }
  // Whether the write changes the field is decided on the unrounded value.
  const bool changed = HasState(s_IsEmpty) || !CompareValue(FValue, v);
  TAmountWrite steps{{}, *this, v, Currency()};
  WriteProtocol(changed, steps);
}

Currency TPFKwotowe::NoInFormsValue() {
  if (FSumator.Count() == 0) return GetValue();
  Currency total;
  for (int i = 0; i < FSumator.Count(); ++i) {
    const TSumatorItem* item = FSumator.GetItem(i);
    if (item->Calculated()) continue;
    Currency c;
    if (ReadAmountText(item->Value(), c) != TAmountText::Ok) continue;
    std::int64_t next = 0;
    if (__builtin_add_overflow(total.Raw(), c.Raw(), &next)) {
      next = c.Raw() > 0 ? Currency::Max().Raw() : Currency::Min().Raw();
    }
    total = Currency::FromRaw(next);
  }
  return total;
}

QString TPFKwotowe::GetAsText() {
  return IdValueText([this] { return FormatFloat(QStringLiteral("0.####"), FValue.ToExtended()); });
}

void TPFKwotowe::SetAsText(const QString& Value) {
  TPoleFormularza::SetAsText(Value);
  if (Value.isEmpty()) {
    SetEmpty(true);
    FAddErrorBadFormat = false;
    FAddErrorOutOfRange = false;
    return;
  }
  Currency c;
  const TAmountText read = ReadAmountText(Value, c);
  SetValue(read == TAmountText::Ok ? c : Currency());
  FAddErrorBadFormat = read == TAmountText::BadFormat;
  FAddErrorOutOfRange = read == TAmountText::OutOfRange;
}

void TPFKwotowe::DoCheck() {
  TPoleFormularza::DoCheck();
  const Currency minimum = MinInclusive();
  if (FValue < minimum) {
    AddErr(errMid, TUserMsg{minimum.IsZero() ? QStringLiteral("Kwota nie mo\u017ce by\u0107 ujemna.")
                                             : QStringLiteral("Kwota nie mo\u017ce by\u0107 mniejsza ni\u017c ") +
                                                   CurrToStr(minimum) + QLatin1Char('.'),
                            QString()});
  }
  const Currency maximum = MaxInclusive();
  if (FValue > maximum) {
    AddErr(errMid, TUserMsg{maximum.IsZero() ? QStringLiteral("Kwota nie mo\u017ce by\u0107 dodatnia.")
                                             : QStringLiteral("Kwota nie mo\u017ce by\u0107 wi\u0119ksza od ") +
                                                   CurrToStr(maximum) + QLatin1Char('.'),
                            QString()});
  }
}

bool TPFKwotowe::GetNull() {
  RegisterRead();
  return !HasState(s_Enabled) || FValue.IsZero();
}

void TPFKwotowe::SetNull(bool Value) {
  if (InCheckPassQuiet()) return;
  const bool changed = Value && !FValue.IsZero();
  if (IsCalculatingNow()) {
    SetIsResultField(true);
    SetLastUpdateBy(lubCalculations);
  } else {
    SetLastUpdateBy(lubExternal);
  }
  if (changed) FValue = Currency();
  RegisterWrite(changed, 0);
}

void TPFKwotowe::SaveValue(TXmlElement pNode) {
  if (FSumator.Count() > 0) {
    TPoleFormularza::SaveValue(pNode);  // the element carries the components instead
    return;
  }
  // The exact amount (the shortest text with up to four decimals), so that
  // no amount loses digits on its way through the file; made on the stack.
  char text[kCurrTextSize];
  if (SavesNoValue() || CurrToChars(FValue, text) < 0) {
    SaveWithValue(pNode, [this] { return CurrToStr(FValue); });
    return;
  }
  TPoleFormularza::SaveValue(pNode);
  SetAttributeUtf8(pNode, "value", text);
}

void TPFKwotowe::LoadFromNode(TXmlElement pNode, int pOfset) {
  // A saved component list stands for the value; an element without "value"
  // leaves the field as it is.
  const char* value = nullptr;
  const TXmlAttributeText valueText = AttributeTextUtf8(pNode, "value", &value);
  if (!AttributeIsEmptyUtf8(pNode, "sumator") || valueText == TXmlAttributeText::kAbsent) {
    TPoleFormularza::LoadFromNode(pNode, pOfset);
    return;
  }
  // The saver's own text is read from the attribute's bytes, without a copy.
  const char16_t separator = PolishFormatSettings().DecimalSeparator.unicode();
  Currency saved;
  if (valueText == TXmlAttributeText::kSimple && *value != '\0' && separator < 0x80 &&
      ExactSavedAmount(value, value + std::strlen(value), separator, saved)) {
    SetValue(saved);
    TPoleFormularza::LoadFromNode(pNode, pOfset);
    return;
  }
  LoadWithValue(pNode, pOfset, [this](const QString& text) {
    Currency exact;
    if (ExactSavedAmount(text, PolishFormatSettings().DecimalSeparator, exact)) {
      SetValue(exact);
      return;
    }
    long double x = 0;
    if (!TryStrToFloat(text, x)) throw EConversionError::NotAFloat(text);
    SetValue(ExtendedToCurrency(x));
  });
}

bool TPFKwotowe::SetLoadedValue() {
  return ReapplyLoaded(*this, FLoadedValue);
}

QVariant TPFKwotowe::GetAsVariant() {
  if (Empty()) return QVariant();  // empty or disabled
  return CurrencyVariant(GetValue());
}

void TPFKwotowe::SetAsVariant(const QVariant& Value) {
  if (!Value.isValid()) {
    SetEmpty(true);
    return;
  }
  Currency c;
  if (VariantToCurrency(Value, c)) {
    SetValue(c);
    return;
  }
  // A value that is no amount is handled like a text that does not parse.
  SetValue(Currency());
  FAddErrorBadFormat = true;
}

void TPFKwotowe::SumatorChanged() {
  if (FSumator.Count() > 1) SetIsResultField(false);
}
