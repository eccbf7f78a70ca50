/*
 * Holds a check box's Boolean and carries it between typed text, variants, saved nodes and
 * calculations. Non-empty input from these routes ends in SetValue, which gives WriteProtocol one
 * step that stores FValue and one that fills FLoadedValue, the copy SetLoadedValue later
 * reapplies. Emptying goes through SetEmpty, which does its own locking, flagging and registering.
 * GetValue and GetNull register the read first and treat a disabled field as false, or null,
 * whatever FValue holds.
 */
#include "engine/TPFLogiczne.h"

#include "engine/EConversionError.h"
#include "engine/NodeKind.h"
#include "engine/FieldNullStep.h"
#include "engine/TErrSelectionNotEqual.h"
#include "platform/TextFormat.h"

#include <cmath>

bool TPFLogiczne::GetValue() {
  RegisterRead();  // does nothing while the tree loads data
  return HasState(s_Enabled) ? FValue : GetNullValue();
}

void TPFLogiczne::SetValue(bool v) {
  // Writing false into an empty box counts as a change although FValue is false already, because
  // the box goes from unanswered to answered.
  const bool changed = GetIsEmptyWithoutCalculation() || !CompareValue(FValue, v);
  WriteProtocol(changed, [&] { FValue = v; }, [&] { FLoadedValue = v; });
}

QString TPFLogiczne::GetAsText() {
  return IdValueText([this] { return FValue ? QStringLiteral("1") : QStringLiteral("0"); });
}

void TPFLogiczne::SetAsText(const QString& Value) {
  TPoleFormularza::SetAsText(Value);
  if (!Value.isEmpty()) {
    SetValue(Value == QLatin1String("1"));
    return;
  }
  // Emptying comes last so that the field ends up empty, not merely holding false.
  SetValue(false);
  SetEmpty(true);
}

std::unique_ptr<TError> TPFLogiczne::ValueNotEqualMessage() {
  return std::make_unique<TErrSelectionNotEqual>(NumerPola());
}

void TPFLogiczne::SetEmpty(bool Value) {
  if (InCheckPassQuiet()) return;
  const bool calculating = IsCalculatingNow();
  const bool changed = Value != HasState(s_IsEmpty);
  if (changed) {
    // A refused calculation leaves both the state and FValue alone and only raises the flag; the
    // notification and RegisterWrite below still run, with changed true.
    if (calculating && CalculatedWriteRefused()) {
      FAddErrorValueNotEqual = true;
    } else {
      if (Value) {
        IncludeState(s_IsEmpty);
        FValue = false;
        FImputValue.clear();
      } else {
        ExcludeState(s_IsEmpty);
      }
      if (calculating) {
        FAddErrorValueNotEqual = false;
        FAddErrorBadFormat = false;
      }
    }
  } else if (calculating) {
    FAddErrorValueNotEqual = false;
  }
  // A write from outside a calculation takes the short lock even when the emptiness stays the
  // same.
  if (!calculating) TakeSynchroShortLock(false);
  NotifySetValue();
  if (calculating) {
    SetIsResultField(true);
    SetLastUpdateBy(lubCalculations);
  } else {
    SetLastUpdateBy(lubExternal);
  }
  RegisterWrite(changed, 0);
}

bool TPFLogiczne::GetNull() {
  RegisterRead();
  return !HasState(s_Enabled) || CompareValue(FValue, GetNullValue());
}

void TPFLogiczne::SetNull(bool Value) {
  NullWriteStep(*this, Value, !CompareValue(FValue, GetNullValue()), [this] { FValue = GetNullValue(); });
}

bool TPFLogiczne::BrakDanychUzytkownika() {
  if (!GetValue()) return true;
  return TPoleFormularza::BrakDanychUzytkownika();
}

void TPFLogiczne::SaveValue(TXmlElement pNode) {
  // Only a ticked box writes a value.
  SaveWithValue(pNode, [this] { return FValue ? QStringLiteral("true") : QString(); });
}

void TPFLogiczne::LoadFromNode(TXmlElement pNode, int pOfset) {
  LoadWithValue(pNode, pOfset, [this](const QString& text) {
    bool v = false;
    // The number rule applies here too: "2" loads as true, "0" as false, and "abc" throws before
    // anything is stored.
    if (!TryTextToBoolean(text, v)) {
      throw EConversionError(QLatin1Char('\'') + text + QStringLiteral("' is not a valid boolean value"));
    }
    SetValue(v);
  });
}

bool TPFLogiczne::SetLoadedValue() {
  return ReapplyLoaded(*this, FLoadedValue);
}

QVariant TPFLogiczne::GetAsVariant() {
  if (Empty()) return QVariant();  // empty or disabled
  return QVariant(FValue);
}

void TPFLogiczne::SetAsVariant(const QVariant& Value) {
  if (!Value.isValid()) {
    SetEmpty(true);
    return;
  }
  const int id = Value.metaType().id();
  bool v = false;
  bool ok = true;
  if (id == QMetaType::Bool) {
    v = Value.toBool();
  } else if (id == QMetaType::QString) {
    ok = TryTextToBoolean(Value.toString(), v);
  } else {
    bool converted = false;
    const double x = Value.toDouble(&converted);
    // NaN must be refused here, since NaN != 0 holds and would tick the box; 0.5 is accepted and
    // ticks it.
    ok = converted && !std::isnan(x);
    v = x != 0;
  }
  if (ok) {
    SetValue(v);
    return;
  }
  // A value that is no Boolean is handled like a text that is none.
  SetValue(false);
  // Set after the write, so that the flag stands whatever SetValue does to it.
  FAddErrorBadFormat = true;
  if (!InCheckPassQuiet()) SetToCheckErrors(true);
}

bool TPFLogiczne::TryTextToBoolean(const QString& pText, bool& pValue) {
  const QString text = pText.trimmed();
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
    pValue = true;
    return true;
  }
  if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
    pValue = false;
    return true;
  }
  std::int64_t n = 0;
  if (!TryStrToInt64(text, n)) return false;
  pValue = n != 0;
  return true;
}

bool Zaznaczone(TFormNode* pNode) {
  // A disabled box counts as not ticked, as GetValue then yields false.
  auto* box = NodeCast<TPFLogiczne>(pNode);
  return box && box->GetValue();
}

bool Zaznaczone(const TFormNode* pRoot, const QString& pPath) {
  return pRoot && Zaznaczone(pRoot->FindMember(pPath));
}
