/*
 * Makes an option act as part of its choice. Reads are registered on the choice, a lock on any
 * option holds back calculated writes, and the writer, result and initial flags set here are
 * passed up to it. SetValue decides whether to store, lets the choice react through
 * NotifySetValue, and only then pushes a user's edit to like fields.
 */
#include "engine/TEnumItem.h"

#include "engine/NodeKind.h"
#include "engine/TPFEnum.h"

TEnumItem::TEnumItem(TFormNode* AParent, const QString& ACaption, bool AEnabled)
    : TPFLogiczne(AParent, ACaption, AEnabled), FEnum(NodeAsKind<TPFEnum>(AParent)) {}

bool TEnumItem::GetValue() {
  // A calculation that reads an option depends on the whole choice.
  if (FEnum) {
    FEnum->RegisterRead();
  } else {
    RegisterRead();
  }
  return HasState(s_Enabled) ? FValue : GetNullValue();
}

void TEnumItem::SetValue(bool v) {
  if (!InCheckPassQuiet()) {
    const bool calculating = IsCalculatingNow();
    // An empty option counts as changed even when v equals FValue, so a first false is stored too.
    const bool changed = GetIsEmptyWithoutCalculation() || !CompareValue(FValue, v);
    bool stored = false;
    if (changed) {
      const bool locked = FEnum ? FEnum->AnyOptionLocked() : (FShortLock || CalcLock());
      // Locks stop only calculated writes; a write made outside a calculation is stored
      // regardless. A refused write leaves FValue alone and raises the not-equal flag, which a
      // later calculated write of the value already held clears.
      if (calculating && (locked || !CalcEnabled())) {
        FAddErrorValueNotEqual = true;
        // The refusal is reported on the choice: have it checked.
        if (FEnum) FEnum->SetToCheckErrors(true);
      } else {
        FValue = v;
        StoreAccepted();
        stored = true;
      }
    } else if (calculating) {
      FAddErrorValueNotEqual = false;
    }
    const bool userEdit = !calculating && !GlobalSettings()->SynchroShortLockField();
    if (!calculating) TakeSynchroShortLock(false);
    if (stored) {
      // Taken before NotifySetValue, which may move the choice. A choice going from 1 to 2 can
      // then be pushed to like fields, while one that stays at 2 and keeps its empty state is not.
      const std::uint8_t choiceBefore = FEnum ? FEnum->FValue : 0;
      const bool choiceWasEmpty = FEnum && FEnum->HasState(s_IsEmpty);
      NotifySetValue();  // the choice's EnumItemChanged
      if (OnChange()) OnChange()(false, QVariant(v));
      // The user's tick is registered on the option, but like fields know
      // the choice: it is pushed to them as an edit of the choice would be.
      if (userEdit && FEnum && FEnum->Synchronization() && FEnum->SynchroTypes().size() == 38 &&
          (FEnum->FValue != choiceBefore || FEnum->HasState(s_IsEmpty) != choiceWasEmpty)) {
        FEnum->SetSynchronized(true);
        GlobalSettings()->PerformChange(FEnum);
      }
    }
    if (RecordWriter(calculating)) FLoadedValue = v;
    RegisterWrite(changed, 0);
  }
  MarkInitialWrite();
  if (FOnAfterChange) FOnAfterChange(this);
}

void TEnumItem::Check() {
  if (!(CalcLock() && IsCalculatingNow())) SetValue(true);
  // Follows SetValue, which may record a writer of its own; that record is replaced here.
  if (Initializing()) {
    SetIsInitialValue(true);
    SetLastUpdateBy(lubUndefined);
  }
}

void TEnumItem::NotifyProviderInvalidation(TFormNode* pProvider, bool pCalculation) {
  TPFLogiczne::NotifyProviderInvalidation(pProvider, pCalculation);
  // The choice hears of it only when the option itself now waits for calculation.
  if (FEnum && ToCalculate()) FEnum->NotifyProviderInvalidation(pProvider, pCalculation);
}

bool TEnumItem::SetLoadedValue() {
  const bool result = TPFLogiczne::SetLoadedValue();
  // Compared through GetValue, so a disabled option is judged by its null value and not by FValue.
  if (FLoadedVarAssigned && !CompareValue(FLoadedValue, GetValue())) SetValue(FLoadedValue);
  if (FLoadedImputAssigned) SetImputValue(FLoadedImputValue);
  return result;
}

void TEnumItem::SetIsResultField(bool Value) {
  if (Value == FIsResultField) return;
  TPFLogiczne::SetIsResultField(Value);
  // The qualified call runs the base version on the choice, bypassing any override in TPFEnum.
  if (FEnum) FEnum->TPoleFormularza::SetIsResultField(Value);
}

void TEnumItem::SetLastUpdateBy(TEnumLastUpdateBy Value) {
  if (Value == FLastUpdateBy || GlobalSettings()->LockUpdateLastMofifiedBy()) return;
  TPFLogiczne::SetLastUpdateBy(Value);
  if (FEnum) FEnum->TPoleFormularza::SetLastUpdateBy(Value);
}

void TEnumItem::SetIsInitialValue(bool Value) {
  if (Value == FIsInitialValue) return;
  TPFLogiczne::SetIsInitialValue(Value);
  if (FEnum) FEnum->TPoleFormularza::SetIsInitialValue(Value);
}
