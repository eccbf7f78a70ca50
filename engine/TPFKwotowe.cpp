#include "engine/TPFKwotowe.h"

#include "engine/EConversionError.h"
#include "engine/FieldVariant.h"
#include "engine/TSumator.h"
#include "platform/TextFormat.h"

Currency TPFKwotowe::GetValue() {
  RegisterRead();  // does nothing while the tree loads data
  if (FSumator->Count() > 0) {
    const QVariant sum = FSumator->Sum();
    return sum.isValid() ? sum.value<Currency>() : Currency();
  }
  if (HasState(s_Enabled)) return RoundByTypeCurr(RoundType(), FValue.ToExtended(), Digit());
  return Currency();
}

void TPFKwotowe::SetValue(Currency v) {
  TGlobalSettings* gs = GlobalSettings();
  const bool calculating = IsCalculatingNow();
  const bool valuePass = calculating && gs->Calculation();
  if (!calculating || valuePass) {  // the check pass writes nothing
    // Preparation.
    FAddErrorOutOfRange = false;
    if (!calculating || (!FShortLock && !CalcLock())) FAddErrorBadFormat = false;
    // Whether the write changes the field is decided on the unrounded value.
    const bool changed = HasState(s_IsEmpty) || !CompareValue(FValue, v);
    if (changed && calculating) {
      const Currency w = RoundByTypeCurr(RoundType(), v.ToExtended(), Digit());
      const bool updating = FSumator->InUpdate();
      const bool userItems = FSumator->NotCalculatedExist();
      bool refused = false;
      // Writing 0.00 into an empty field changes it too: a locked empty field
      // stays empty (the user emptied it) instead of taking the value.
      if (HasState(s_IsEmpty) || !(CompareValue(w, FValue) && !userItems)) {
        refused = (FShortLock && !updating) || (CalcLock() && !updating) ||
                  (gs->CalcEnabled() && userItems && !updating) || (!gs->CalcEnabled() && !updating);
      }
      if (refused) {
        FAddErrorValueNotEqual = true;
      } else {
        FValue = w;
        FAddErrorValueNotEqual = false;
        FImputValue.clear();
        ExcludeState(s_IsEmpty);
      }
    } else if (changed) {
      // Typing an amount replaces its components.
      FValue = v;
      FAddErrorValueNotEqual = false;
      FImputValue.clear();
      ExcludeState(s_IsEmpty);
      FSumator->Clear();
    } else if (calculating) {
      FAddErrorValueNotEqual = false;
    }
    if (!calculating && !FInSetToCalculateCall) TakeSynchroShortLock(true);
    NotifySetValue();
    if (OnChange()) OnChange()(false, CurrencyVariant(FValue));
    if (RecordWriter(calculating)) FLoadedValue = v;
    RegisterWrite(changed, 0);
  }
  MarkInitialWrite();
}

Currency TPFKwotowe::NoInFormsValue() {
  if (FSumator->Count() == 0) return GetValue();
  Currency total;
  for (int i = 0; i < FSumator->Count(); ++i) {
    const TSumatorItem* item = FSumator->GetItem(i);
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
  RegisterRead();
  QString text = QString::number(ID()) + QLatin1Char('=') + FormatFloat(QStringLiteral("0.####"), FValue.ToExtended());
  if (ChildCount() > 0) text += QStringLiteral("\r\n") + TPoleFormularza::GetAsText();
  return text;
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
  if (InCheckPass()) return;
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
  TPoleFormularza::SaveValue(pNode);
  if (FSumator->Count() > 0) return;  // the element carries the components instead
  // The exact amount (the shortest text with up to four decimals), so that
  // no amount loses digits on its way through the file.
  const bool noValue = SavesNoValue();
  pNode.SetAttribute(QStringLiteral("value"), noValue ? QString() : CurrToStr(FValue));
}

void TPFKwotowe::LoadFromNode(TXmlElement pNode, int pOfset) {
  if (pNode.Attribute(QStringLiteral("sumator")).isEmpty() && pNode.HasAttribute(QStringLiteral("value"))) {
    const QString text = pNode.Attribute(QStringLiteral("value"));
    if (text.isEmpty()) {
      SetEmpty(true);
    } else {
      long double x = 0;
      if (!TryStrToFloat(text, x)) throw EConversionError::NotAFloat(text);
      SetValue(ExtendedToCurrency(x));
    }
  }
  TPoleFormularza::LoadFromNode(pNode, pOfset);
}

bool TPFKwotowe::SetLoadedValue() {
  return LoadedValueStep([this] { return !CompareValue(FLoadedValue, GetValue()); },
                         [this] { SetValue(FLoadedValue); });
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
  if (FSumator->Count() > 1) SetIsResultField(false);
}
