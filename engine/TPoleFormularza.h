#pragma once

// TPoleFormularza: the base of every typed field of every form.
//
// Building a field kind on it
// ---------------------------
// * A kind stores its value in a member of its own and overrides
//   GetAsVariant / SetAsVariant (unassigned variant = empty), ClearValue
//   (reset to the kind's null value; the node's SetEmpty calls it),
//   GetAsText / SetAsText (GetAsText answers IdValueText with the value's text,
//   SetAsText runs TFormNode::SetAsText first), SaveValue / LoadFromNode (the
//   "value" attribute through SaveWithValue / LoadWithValue, which run the
//   field base's steps in their order) and SetLoadedValue (ReapplyLoaded).
// * Its getter calls RegisterRead() first (RegisterRead does nothing while
//   the tree loads data) and answers the kind's null value when disabled.
// * Its setter follows the one write protocol. For a plain kind:
//
//     void TMyKind::SetValue(T v) {
//       FAddErrorBadFormat = false;                        // preparation
//       const bool changed = GetIsEmptyWithoutCalculation() || v != FValue;
//       WriteProtocol(changed,
//                     [&] { FValue = v; },                 // store
//                     [&] { FLoadedValue = v; });          // loaded value
//     }
//
//   WriteProtocol ignores the write in the check pass, refuses a changing
//   calculated write under a short lock, a calculation lock or with
//   calculations off (FAddErrorValueNotEqual, reported by DoCheck), stores
//   and clears the typed text (unless FLockClearImputValue) and the empty
//   flag, takes the synchronisation short lock for an outside write, calls
//   OnSetValue, records the last writer (and the loaded value while the tree
//   loads data), registers the write and finally handles initialisation.
//   A kind that departs from some steps hands WriteProtocol its own steps
//   (a TWriteSteps descendant, see there), as TPFKwotowe does; a kind that
//   departs further composes the protected pieces (CalculatedWriteRefused,
//   StoreAccepted, TakeSynchroShortLock, RecordWriter, MarkInitialWrite).
// * Check boxes and choice options answer IsChoiceOption / override
//   BrakDanychUzytkownika for their "false means no data" rule; choice
//   fields answer IsEnum() true (the field base reads their AsVariant as the
//   chosen index).

#include "engine/TErrorWeight.h"
#include "engine/TFormNode.h"
#include "engine/TKogoDane.h"
#include "engine/TSumator.h"
#include "engine/TUserMsg.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>


// Who wrote a field's value last.
enum TEnumLastUpdateBy : std::uint8_t {
  lubUndefined = 0,     // nobody since construction or since the initial value
  lubExternal = 1,      // a write from outside a calculation
  lubCalculations = 2,  // a write inside a calculation
};

// Called by every typed setter after a write, with the field.
using TNotifyEvent = std::function<void(TFormNode* Sender)>;

class TPoleFormularza : public TFormNode {
 public:
  TPoleFormularza(TFormNode* AParent, const QString& ACaption = QString(), bool AEnabled = true);
  ~TPoleFormularza() override;

  // --- properties -------------------------------------------------------------
  const QString& VisibleValue() const { return FVisibleValue; }
  // Stores the display text and sets IsVisibleValue.
  void SetVisibleValue(const QString& Value);
  bool IsVisibleValue() const { return HasState(s_IsVisibleValue); }
  bool IsResultField() { return GetIsResultField(); }
  TEnumLastUpdateBy LastUpdateBy() { return GetLastUpdateBy(); }
  bool IsInitialValue() const { return FIsInitialValue; }
  bool IsExcludeValue() const { return FIsExcludeValue; }
  QVariant AsVariant() { return GetAsVariant(); }
  TSumator* Sumator() const { return const_cast<TSumator*>(&FSumator); }
  const QString& Note() const { return FNote; }
  void SetNote(const QString& Value) { FNote = Value; }
  bool UpdatedByZeznawik() const { return FUpdatedByZeznawik; }
  void SetUpdatedByZeznawik(bool Value) { FUpdatedByZeznawik = Value; }
  const TNotifyEvent& OnSetValue() const { return FOnSetValue; }
  void SetOnSetValue(TNotifyEvent Value) { FOnSetValue = std::move(Value); }

  // --- new virtual operations ---------------------------------------------------
  // Store the flag when it changes and report the field as updated.
  virtual void SetIsResultField(bool Value);
  virtual bool GetIsResultField() { return FIsResultField; }
  // Stores the value when it changes and LockUpdateLastMofifiedBy is clear,
  // and reports the field as updated.
  virtual void SetLastUpdateBy(TEnumLastUpdateBy Value);
  virtual TEnumLastUpdateBy GetLastUpdateBy() { return FLastUpdateBy; }
  virtual void SetIsInitialValue(bool Value) { FIsInitialValue = Value; }
  // Sets the flag here and on every field below.
  virtual void SetIsExcludeValue(bool Value);
  // The field's messages hold a TErrValueNotEqual.
  virtual bool HasValueNotEqualError();
  // The value as a variant: unassigned when empty or disabled.
  virtual QVariant GetAsVariant() = 0;
  // An unassigned variant empties the field; any other is converted and set.
  virtual void SetAsVariant(const QVariant& Value) = 0;
  virtual void SumatorChanged() {}
  virtual bool IsEnum() { return false; }
  // Adds a component in the value pass (nil in the check pass): the object
  // id is the node now calculating (0 when none), the value as text.
  virtual TSumatorItem* SumatorAdd(const QVariant& pValue, const QString& pDescription, bool pCalculated);
  // A variable of the calculation, not a box of the form.
  virtual bool ZmiennaFormularza() { return false; }
  // IsInitialValue true and LastUpdateBy lubUndefined, without reporting.
  virtual void SetInitialValueAndSetLastUpdateToUndef();
  // Address fields answer whether the address synchronisation keeps them
  // equal.
  virtual bool Synchronizowane() { return false; }

  // --- other operations -----------------------------------------------------------
  void AddInfo(const TUserMsg& pUserMessage, std::initializer_list<TFormatArg> Args);
  void AddInfo(const TUserMsg& pMessage);
  // The box token "<poz_" + class name + "_id" + ID + ">" that messages carry.
  QString NumerPola() const;
  // The person of the nearest person-bound section, else of the field's
  // person-bound form or annex, else kdUndef.
  TKogoDane KogoDane() const;
  // Clears the short lock and the format flags and marks the field.
  void ResetValue();
  // Empty, or every component calculated (false without components).
  bool EmptyForZeznawik();
  // An optional '-' followed by digits only (the empty text counts).
  static bool IsIntegerText(const QString& Text);

  // --- overrides of the node ---------------------------------------------------------
  void SetToCalculate(bool Value) override;
  std::unique_ptr<TError> ValueNotEqualMessage() override;
  void DoCheck() override;
  bool GetEmpty() override;
  void SetEmpty(bool Value) override;
  bool BrakDanychUzytkownika() override;
  void PerformSynchro(TFormNode* pObject) override;
  void Propagate(TFormNode* pSource, TKogoDane pKogo, const TCalcLinks* pExcept) override;
  void SaveValue(TXmlElement pNode) override;
  void LoadFromNode(TXmlElement pNode, int pOfset) override;

  // The component list takes part in the node's setter and messages.
  bool HasUserSumatorItems() const override;
  bool IsSumatorUpdating() const override;
  QString FirstSumatorItemDescription() const override;

 protected:
  // A disabled or empty field saves an empty "value" attribute.
  bool SavesNoValue() const { return !HasState(s_Enabled) || HasState(s_IsEmpty); }
  void AfterConstruction() override;

  // A choice option (its refused writes are reported on the choice field).
  virtual bool IsChoiceOption() const { return false; }

  // --- the write protocol in steps ----------------------------------------------------
  // Step 4: a changing write inside a calculation is refused.
  bool CalculatedWriteRefused() const { return FShortLock || CalcLock() || !CalcEnabled(); }
  // What every accepted write does after the kind stored its value: the
  // not-equal flag, the typed text (kept while FLockClearImputValue), the
  // empty flag.
  void StoreAccepted() {
    FAddErrorValueNotEqual = false;
    if (!FLockClearImputValue) FImputValue.clear();
    ExcludeState(s_IsEmpty);
  }
  // Step 7, outside a calculation: the first field written becomes the
  // synchronisation short-lock field and takes the short lock (through the
  // virtual SetShortLock when pVirtual, else directly).
  void TakeSynchroShortLock(bool pVirtual);
  // Step 8: OnSetValue.
  void NotifySetValue() {
    if (FOnSetValue) FOnSetValue(this);
  }
  // Step 9 without RegisterWrite: the last writer; answers whether the kind
  // must record the loaded value now (an outside write while loading data;
  // FLoadedVarAssigned and FLoadedEmpty are set then).
  bool RecordWriter(bool pCalculating);
  // Step 10: a write while the node initialises is its initial value.
  void MarkInitialWrite();

  // The steps of the write protocol where a kind may depart from it. A kind
  // derives its own steps from this (hiding the members it changes; the
  // protocol is a template, nothing here is virtual) and adds
  //   void Store(bool pCalculating)  - stores the accepted value
  //   void Remember()                - records the loaded value
  struct TWriteSteps {
    // Asked before Store on every changing calculated write: whether the
    // write is refused.
    bool Refused(const TPoleFormularza& pField) const { return pField.CalculatedWriteRefused(); }
    // After the accepted write's StoreAccepted.
    void Accepted(bool /*pCalculating*/) {}
    // Outside a calculation, step 7.
    void TakeShortLock(TPoleFormularza& pField) { pField.TakeSynchroShortLock(false); }
    // After OnSetValue.
    void Notified() {}
  };

  // The whole protocol (see the note at the top) with the kind's steps.
  template <class Steps>
  void WriteProtocol(bool pChanged, Steps& pSteps);
  // The plain protocol: pStore() stores, pRemember() records the loaded
  // value.
  template <class Store, class Remember>
  void WriteProtocol(bool pChanged, Store&& pStore, Remember&& pRemember);

  // The field base's part of SetLoadedValue: the node's step; then, when a
  // value was recorded and pDiffers() tells it differs from the current one,
  // pReapply(); then a recorded typed text is set again.
  template <class Differs, class Reapply>
  bool LoadedValueStep(Differs&& pDiffers, Reapply&& pReapply);
  // SetLoadedValue of a kind that keeps its recorded value in pLoaded and
  // has CompareValue, GetValue and SetValue: the recorded value is set again
  // when it differs from the current one.
  template <class Kind, class T>
  static bool ReapplyLoaded(Kind& pKind, const T& pLoaded) {
    return pKind.LoadedValueStep([&] { return !pKind.CompareValue(pLoaded, pKind.GetValue()); },
                                 [&] { pKind.SetValue(pLoaded); });
  }

  // --- the shared parts of text and persistence ------------------------------------
  // GetAsText of a kind: registers the read (which may calculate the
  // field), then the node ID, "=" and pText(); a field with children adds
  // CR LF and the node's own text.
  template <class Text>
  QString IdValueText(Text&& pText) {
    RegisterRead();
    return IdValueLine(pText());
  }
  QString IdValueLine(const QString& pValue);
  // The "value" attribute as written (empty when absent) and its writer.
  static QString ValueAttribute(TXmlElement pNode);
  static void SetValueAttribute(TXmlElement pNode, const QString& pText);
  // SaveValue of a kind: the field base's attributes, then "value" =
  // pText(), or empty when the field saves no value (disabled or empty).
  template <class Text>
  void SaveWithValue(TXmlElement pNode, Text&& pText) {
    TPoleFormularza::SaveValue(pNode);
    SetValueAttribute(pNode, SavesNoValue() ? QString() : pText());
  }
  // LoadFromNode of a kind: an empty or absent "value" empties the field,
  // another text goes to pApply(text); then the field base's step.
  template <class Apply>
  void LoadWithValue(TXmlElement pNode, int pOfset, Apply&& pApply) {
    const QString text = ValueAttribute(pNode);
    if (text.isEmpty()) {
      SetEmpty(true);
    } else {
      pApply(text);
    }
    TPoleFormularza::LoadFromNode(pNode, pOfset);
  }

  TEnumLastUpdateBy FLastUpdateBy = lubUndefined;
  bool FIsInitialValue = false;
  bool FIsExcludeValue = false;
  bool FIsResultField = false;
  QString FVisibleValue;
  TNotifyEvent FOnSetValue;
  // Kept in the field itself: every field has one, most stay empty.
  TSumator FSumator{this};
  bool FUpdatedByZeznawik = false;
  bool FLockClearImputValue = false;
  QString FNote;

 private:
  friend class TSumator;
  void ReportUpdated();
};

template <class Steps>
void TPoleFormularza::WriteProtocol(bool pChanged, Steps& pSteps) {
  if (!InCheckPassQuiet()) {
    const bool calculating = IsCalculatingNow();
    if (pChanged) {
      if (calculating && pSteps.Refused(*this)) {
        FAddErrorValueNotEqual = true;
      } else {
        pSteps.Store(calculating);
        StoreAccepted();
        pSteps.Accepted(calculating);
      }
    } else if (calculating) {
      FAddErrorValueNotEqual = false;
    }
    if (!calculating) pSteps.TakeShortLock(*this);
    NotifySetValue();
    pSteps.Notified();
    if (RecordWriter(calculating)) pSteps.Remember();
    RegisterWrite(pChanged, 0);
  }
  MarkInitialWrite();
}

template <class StoreFn, class RememberFn>
void TPoleFormularza::WriteProtocol(bool pChanged, StoreFn&& pStore, RememberFn&& pRemember) {
  struct Plain : TWriteSteps {
    StoreFn& FStore;
    RememberFn& FRemember;
    void Store(bool) { FStore(); }
    void Remember() { FRemember(); }
  } steps{{}, pStore, pRemember};
  WriteProtocol(pChanged, steps);
}

template <class Differs, class Reapply>
bool TPoleFormularza::LoadedValueStep(Differs&& pDiffers, Reapply&& pReapply) {
  const bool result = TFormNode::SetLoadedValue();
  if (FLoadedVarAssigned && pDiffers()) pReapply();
  if (FLoadedImputAssigned) SetImputValue(FLoadedImputValue);
  return result;
}
