/*
 * Keeps an index and a row of options in step. Writing the index through SetValue ticks the
 * matching option, and an option that changes calls back into EnumItemChanged, which writes the
 * index and unticks the others. Two things stop this from going round: FInEnumOnSetValue makes
 * callbacks return early while a change is being passed on, and the index is not written again
 * when it already matches. Text, variants and XML nodes give a number that SetIndexFromNumber
 * narrows to a byte. In a set the options are independent, and EnumItemChanged keeps track of
 * whether the field is empty instead.
 */
#include "engine/TPFEnum.h"

#include "engine/EConversionError.h"
#include "engine/FieldNullStep.h"
#include "engine/uMRVarithmetic.h"
#include "platform/TextFormat.h"

#include <cmath>

namespace {

// Restores a flag to false when a scope ends, also when an exception passes.
struct FlagScope {
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  bool& flag_;
};

}  // namespace

void TPFEnum::AfterConstruction() {
  // Cleared first: a choice may make itself a set while it adds its options.
  FIsSet = false;
  TPoleFormularza::AfterConstruction();
}

void TPFEnum::AppendEnum(TEnumItem* pItem) {
  pItem->FEnum = this;
  pItem->SetOnSetValue([this](TFormNode* Sender) { EnumItemChanged(static_cast<TEnumItem*>(Sender)); });
  // The position in this list is the option's index, so the order of adding fixes the meaning of
  // saved values.
  FEnumItems.push_back(pItem);
}

TEnumItem* TPFEnum::GetItems(int index) const {
  if (index < 0 || index >= EnumCount()) return nullptr;
  return FEnumItems[static_cast<std::size_t>(index)];
}

bool TPFEnum::AnyOptionLocked() const {
  // One locked option holds the whole group, because moving the choice can change two boxes at
  // once.
  if (FShortLock || CalcLock()) return true;
  for (const TEnumItem* item : FEnumItems) {
    if (item->ShortLock() || item->CalcLock()) return true;
  }
  return false;
}

std::uint8_t TPFEnum::GetValue() {
  RegisterRead();  // does nothing while the tree loads data
  return HasState(s_Enabled) ? FValue : GetNullValue();
}

void TPFEnum::SetValue(std::uint8_t v) {
  if (!InCheckPassQuiet()) {
    TGlobalSettings* gs = GlobalSettings();
    const bool calculating = IsCalculatingNow();
    const bool changed = GetIsEmptyWithoutCalculation() || !CompareValue(FValue, v);
    bool refused = false;
    if (changed) {
      if (calculating && (AnyOptionLocked() || !CalcEnabled())) {
        FAddErrorValueNotEqual = true;
        // Keeps the block below from ticking the option of an index that was not stored.
        refused = true;
      } else {
        FValue = v;
        FAddErrorValueNotEqual = false;
        // From outside, the typed text goes only with the first write of an
        // edit (the options' writes that follow keep it).
        if ((calculating || !gs->SynchroShortLockField()) && !FLockClearImputValue) FImputValue.clear();
        ExcludeState(s_IsEmpty);
      }
    } else if (calculating) {
      FAddErrorValueNotEqual = false;
    }
    if (!calculating) TakeSynchroShortLock(false);
    NotifySetValue();
    if (OnChange()) OnChange()(false, QVariant::fromValue(FValue));
    if (RecordWriter(calculating)) FLoadedValue = v;
    // Runs also for an unchanged index, so a box that is out of step gets ticked again. An index
    // past the last option is stored but ticks nothing.
    if (!refused && v < EnumCount()) {
      TEnumItem* item = FEnumItems[v];
      if (!calculating && item->RawValue() && !item->GetIsEmptyWithoutCalculation()) {
        // The option is ticked already (the user ticked it): ticking it once
        // more would be a second write of the edit that ends its
        // registration early, before the edit reaches the like fields.
        if (Initializing()) {
          item->SetIsInitialValue(true);
          item->SetLastUpdateBy(lubUndefined);
        }
      } else {
        // Ticking calls back into EnumItemChanged. After a plain write of index 2 with four
        // options, FValue is already 2 and the field no longer empty, so the callback leaves the
        // value alone and unticks options 0, 1 and 3.
        item->Check();
      }
    }
    RegisterWrite(changed, 0);
  }
  MarkInitialWrite();
  NotifyAfterChange();
}

void TPFEnum::EnumItemChanged(TEnumItem* pItem) {
  if (!pItem) return;
  if (FIsSet) {
    if (pItem->RawValue()) {
      if (HasState(s_IsEmpty)) ExcludeState(s_IsEmpty);
    } else {
      bool anyTicked = false;
      for (const TEnumItem* item : FEnumItems) anyTicked = anyTicked || item->RawValue();
      if (!anyTicked) {
        FValue = 0;
        SetEmpty(true);
      }
    }
    SetToCalculate(true);
    return;
  }
  // Unticking the other options below calls back here for those that change; without this guard,
  // those calls would be handled like edits of their own.
  if (FInEnumOnSetValue) return;
  FlagScope propagating(FInEnumOnSetValue);
  if (pItem->RawValue()) {
    for (int i = 0; i < EnumCount(); ++i) {
      TEnumItem* item = FEnumItems[static_cast<std::size_t>(i)];
      if (item == pItem) {
        const bool changed = i != FValue || HasState(s_IsEmpty);
        SetToCalculate(changed);
        // When the choice already holds the index (its own SetValue ticks
        // the option), writing it again would end the registration of the
        // outer write before it reaches the like fields.
        if (changed) SetValue(static_cast<std::uint8_t>(i));
        ExcludeState(s_IsEmpty);
      } else {
        item->SetValue(false);
      }
    }
    return;
  }
  for (const TEnumItem* item : FEnumItems) {
    if (item->RawValue()) return;
  }
  // Has to come first: its argument needs the index and the empty state from before they are
  // reset.
  SetToCalculate(FValue != 0 || !HasState(s_IsEmpty));
  FValue = 0;
  SetEmpty(true);
}

void TPFEnum::SetItemsFromIndex(int index) {
  if (index < 0) {
    // Writes the member directly because SetEmpty comes through here: a callback from the options
    // would lead to EnumItemChanged and SetEmpty again.
    for (TEnumItem* item : FEnumItems) item->FValue = false;
    return;
  }
  if (TEnumItem* item = GetItems(index)) item->Check();
}

void TPFEnum::SetIndexFromNumber(std::int64_t n) {
  // 258 is stored as 2 and -1 as 255; both are flagged below.
  SetValue(static_cast<std::uint8_t>(n & 0xFF));
  if (n < 0 || n > 255) {
    // The index keeps its low 8 bits; the user is told it was out of range.
    FAddErrorOutOfRange = true;
    if (!InCheckPassQuiet()) SetToCheckErrors(true);
  }
}

QString TPFEnum::GetAsText() {
  return IdValueText([this] { return QString::number(FValue); });
}

void TPFEnum::SetAsText(const QString& Value) {
  // Cleared first, because the number path below raises a flag when needed but does not reset one
  // left from an earlier text.
  FAddErrorBadFormat = false;
  FAddErrorOutOfRange = false;
  TPoleFormularza::SetAsText(Value);
  if (Value.isEmpty()) {
    SetEmpty(true);
    return;
  }
  int n = 0;
  if (TryStrToInt(Value, n)) {
    SetIndexFromNumber(n);
    return;
  }
  // Whole numbers too large for an int are out of range; other text, such as "abc", has a bad
  // format.
  const bool outOfRange = IsIntegerText(Value);
  SetValue(0);
  FAddErrorOutOfRange = outOfRange;
  FAddErrorBadFormat = !outOfRange;
}

void TPFEnum::DoCheck() {
  TPoleFormularza::DoCheck();
  for (const TEnumItem* item : FEnumItems) {
    if (item->FAddErrorValueNotEqual) {
      AddErr(ValueNotEqualMessage());
      break;
    }
  }
}

void TPFEnum::SetEmpty(bool Value) {
  if (InCheckPassQuiet()) return;
  TPoleFormularza::SetEmpty(Value);
  // The base call may leave the field as it was, so the index and boxes are reset only once the
  // state says it is empty.
  if (Value && HasState(s_IsEmpty)) {
    FValue = 0;
    SetItemsFromIndex(-1);
  }
  NotifyAfterChange();
}

bool TPFEnum::GetNull() {
  RegisterRead();
  return !HasState(s_Enabled) || CompareValue(FValue, GetNullValue());
}

void TPFEnum::SetNull(bool Value) {
  NullWriteStep(*this, Value, !CompareValue(FValue, GetNullValue()), [this] { FValue = GetNullValue(); });
  NotifyAfterChange();
}

void TPFEnum::SaveValue(TXmlElement pNode) {
  SaveWithValue(pNode, [this] { return QString::number(FValue); });
}

void TPFEnum::LoadFromNode(TXmlElement pNode, int pOfset) {
  LoadWithValue(pNode, pOfset, [this](const QString& text) {
    int n = 0;
    if (!TryStrToInt(text, n)) throw EConversionError::NotAnInteger(text);
    SetIndexFromNumber(n);
  });
}

bool TPFEnum::SetLoadedValue() {
  return ReapplyLoaded(*this, FLoadedValue);
}

void TPFEnum::SetIsResultField(bool Value) {
  TPoleFormularza::SetIsResultField(Value);
  for (TEnumItem* item : FEnumItems) item->SetIsResultField(Value);
}

void TPFEnum::SetLastUpdateBy(TEnumLastUpdateBy Value) {
  // An unchanged value also skips the options, so one whose own mark differs keeps it.
  if (Value == FLastUpdateBy) return;
  TPoleFormularza::SetLastUpdateBy(Value);
  for (TEnumItem* item : FEnumItems) item->SetLastUpdateBy(Value);
}

void TPFEnum::SetIsInitialValue(bool Value) {
  if (Value == FIsInitialValue) return;
  TPoleFormularza::SetIsInitialValue(Value);
  for (TEnumItem* item : FEnumItems) item->SetIsInitialValue(Value);
}

void TPFEnum::SetInitialValueAndSetLastUpdateToUndef() {
  TPoleFormularza::SetInitialValueAndSetLastUpdateToUndef();
  for (TEnumItem* item : FEnumItems) item->SetInitialValueAndSetLastUpdateToUndef();
}

QVariant TPFEnum::GetAsVariant() {
  if (Empty()) return QVariant();  // empty or disabled
  return QVariant::fromValue(FValue);
}

void TPFEnum::SetAsVariant(const QVariant& Value) {
  if (!Value.isValid()) {
    SetEmpty(true);
    return;
  }
  const int id = Value.metaType().id();
  if (id == QMetaType::QString) {
    const QString text = Value.toString();
    int n = 0;
    if (TryStrToInt(text, n)) {
      SetIndexFromNumber(n);
      return;
    }
    const bool outOfRange = IsIntegerText(text);
    SetValue(0);
    FAddErrorOutOfRange = outOfRange;
    FAddErrorBadFormat = !outOfRange;
    if (!InCheckPassQuiet()) SetToCheckErrors(true);
    return;
  }
  if (id == QMetaType::Double || id == QMetaType::Float) {
    const long double x = RoundNearestToDigit(0, Value.toDouble());
    // After rounding, 1.6 gives index 2, and 300 goes on to be kept as 44 and flagged. NaN,
    // infinities and numbers beyond 32 bits store 0 with the same flag.
    if (std::isfinite(x) && x >= -2147483648.0L && x <= 2147483647.0L) {
      SetIndexFromNumber(static_cast<std::int64_t>(x));
    } else {
      SetValue(0);
      FAddErrorOutOfRange = true;
      if (!InCheckPassQuiet()) SetToCheckErrors(true);
    }
    return;
  }
  bool ok = false;
  // Integer and boolean variants are among those that arrive here; true becomes index 1.
  const qlonglong n = Value.toLongLong(&ok);
  if (ok) {
    SetIndexFromNumber(n);
    return;
  }
  SetValue(0);
  FAddErrorBadFormat = true;
  if (!InCheckPassQuiet()) SetToCheckErrors(true);
}
