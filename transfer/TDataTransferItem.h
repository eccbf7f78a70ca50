#pragma once

// Data-transfer items: one box of one form as everything but the engine
// sees it. An item over a calculation field keeps no value of its own:
// every read and write goes to the field, and a one-value buffer tells
// whether something else (the calculation) changed the field since the last
// write through the item or ClearModified. Items without a field hold a
// text themselves and take results written by program code (SetResult).
//
// Items are created and registered by their data-transfer form; sub-boxes
// are hung under their owner with the AddSubfield family, which registers
// them with the owner's form.

#include "engine/NodeKind.h"
#include "engine/TErrors.h"
#include "engine/TPFData.h"
#include "engine/TPFDouble.h"
#include "engine/TPFEnum.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "engine/TPoleFormularza.h"
#include "transfer/DataTransferErrors.h"
#include "transfer/DataTransferInterfaces.h"
#include "transfer/TDataTransfer.h"
#include "transfer/TDataTransferSumator.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class TCustomDataTransferSet;
class TDataTransferForm;
class TDataTransferBits;
class TDataTransferBool;
class TDataTransferItemWithPF;

class TDataTransferItem : public TDataTransfer, public virtual IDataTransferItem {
 public:
  // --- values: a kind implements only its own accessors -----------------------
  QString GetAsText() override { throw EAbstractError(); }
  void SetAsText(const QString&) override { throw EAbstractError(); }
  QString GetAsString() override { throw EAbstractError(); }
  void SetAsString(const QString&) override { throw EAbstractError(); }
  std::int32_t GetAsInt() override { throw EAbstractError(); }
  void SetAsInt(std::int32_t) override { throw EAbstractError(); }
  long double GetAsFloat() override { throw EAbstractError(); }
  void SetAsFloat(long double) override { throw EAbstractError(); }
  Currency GetAsCurr() override { throw EAbstractError(); }
  void SetAsCurr(Currency) override { throw EAbstractError(); }
  double GetAsDate() override { throw EAbstractError(); }
  void SetAsDate(double) override { throw EAbstractError(); }
  TSetOfByte GetAsBits() override { throw EAbstractError(); }
  void SetAsBits(const TSetOfByte&) override { throw EAbstractError(); }
  bool GetAsBool() override { throw EAbstractError(); }
  void SetAsBool(bool) override { throw EAbstractError(); }
  virtual void RestoreValueFromBuffer() = 0;

  // --- identity -------------------------------------------------------------------
  QString GetSymbol() override { return FSymbol; }
  // The label; the decimal box number when it is empty and the number is not 0.
  QString GetUserSymbol() override;
  std::uint16_t GetnrPola() override { return FNrPola; }
  QString GetAnalytic() override { return FAnatytic; }
  const QString& Symbol() const { return FSymbol; }
  const QString& UserSymbol() const { return FUserSymbol; }
  std::uint16_t nrPola() const { return FNrPola; }
  const QString& Analytic() const { return FAnatytic; }
  void SetFormattedValue(const QString& Value) override { FFormattedValue = Value; }
  QString GetFormattedValue() override { return FFormattedValue; }

  // --- links ------------------------------------------------------------------------
  TIntf<IDataTransferForm> GetMainForm() override;
  TIntf<IDataTransferItem> GetParentItem() override { return TIntf<IDataTransferItem>(FParent); }
  TIntf<IDataTransferItem> GetSubField(int i) override { return TIntf<IDataTransferItem>(SubField(i)); }
  int SubfieldCount() override { return static_cast<int>(FSubFields.size()); }
  TDataTransferItem* SubField(int i) const;
  TDataTransferItem* ParentItem() const { return FParent; }
  TDataTransferForm* Form() const { return FForm; }
  TCustomDataTransferSet* ZestawInternal() const { return FZestawInternal; }
  void SetZestawInternal(TCustomDataTransferSet* Value) { FZestawInternal = Value; }
  // The set whose forms the item's messages are expanded against: the
  // form's set, else ZestawInternal.
  TCustomDataTransferSet* MessageSet() const;
  int AliasCount() override { return static_cast<int>(FAliases.size()); }
  QString GetAlias(int i) override { return FAliases.value(i); }
  void AddAlias(const QString& Symbol) { FAliases.append(Symbol); }
  bool GetIsDuplikat() override { return FIsDuplikat; }
  bool IsDuplikat() const { return FIsDuplikat; }
  TIntf<IDataTransferItem> GetSourceItem() override { return FSourceItem; }
  // The calculation field (nullptr for items without one).
  virtual TPoleFormularza* PF() const { return nullptr; }
  // The item as one of its kinds, nullptr when it is not of that kind (what
  // a dynamic cast answers, without walking the interfaces' hierarchy).
  virtual TDataTransferItemWithPF* AsItemWithPF() { return nullptr; }
  virtual TDataTransferBool* AsBool() { return nullptr; }
  virtual TDataTransferBits* AsBits() { return nullptr; }

  // --- other --------------------------------------------------------------------------
  TIntf<IDataTransferSumator> GetDataTransferSumator() override;
  // Answers false; writing has no effect (the field's flag is reached with
  // SetFieldExcludeValue).
  bool GetExcludeValue() { return false; }
  void SetExcludeValue(bool) {}
  // Registered with a form whose set is initialising values, not loading,
  // and the item is empty.
  bool InitValue();
  virtual void SetInitValue(const QVariant&) {}
  // AField is an item over a child node (AllLevel: any descendant) of this
  // item's field.
  virtual bool IsSubfield(TDataTransferItem*, bool) { return false; }
  bool GetModified() override = 0;
  void ClearModified() override = 0;

  // --- sub-boxes (each answers the sub-box item) -----------------------------------------
  // 1: links only.
  virtual TDataTransferItem* AddSubfield(TDataTransferItem* ASubField);
  // 2: a new item for APF, or the item itself when Symbol is its own symbol.
  virtual TDataTransferItem* AddSubfield(const QString& Symbol, const QString& AUserSymbol, TPoleFormularza* APF,
                                         const QString& AnalyticID);
  // 3: the core (letter numbering, registration with the form, analytic list).
  virtual TDataTransferItem* AddSubfield(const QString& Symbol, const QString& AUserSymbol,
                                         TDataTransferItem* ASubField, const QString& AnalyticID, bool ADuplikat);
  virtual TDataTransferItem* AddSubfield(const QString& Symbol, TPoleFormularza* APF, const QString& AnalyticID);
  // 5: a duplicate listing of ASubField's field.
  virtual TDataTransferItem* AddSubfield(const QString& Symbol, TDataTransferItem* ASubField,
                                         const QString& AnalyticID);
  virtual TDataTransferItem* AddSubfield(std::uint16_t nrPola, const QString& AUserSymbol, TPoleFormularza* APF,
                                         const QString& AnalyticID);
  virtual TDataTransferItem* AddSubfield(std::uint16_t nrPola, const QString& AUserSymbol,
                                         TDataTransferItem* ASubField, const QString& AnalyticID);
  virtual TDataTransferItem* AddSubfield(std::uint16_t nrPola, TPoleFormularza* APF, const QString& AnalyticID);
  virtual TDataTransferItem* AddSubfield(std::uint16_t nrPola, TDataTransferItem* ASubField,
                                         const QString& AnalyticID);

  // The letter-numbered symbol of a sub-box under an owner with a whole
  // number: "105a" under 105 is "1105" (N + 1000 x the letter's place).
  static QString LetterNumberedSymbol(const QString& OwnerSymbol, const QString& Symbol);

 protected:
  friend class TDataTransferForm;
  friend class TDataTransferSumator;
  friend class TBindingPlan;

  TDataTransferItem() = default;
  ~TDataTransferItem() override;
  void BeforeDestruction() override;

  // Set by the form's registration.
  void SetRegistration(const QString& Symbol, const QString& UserSymbol, std::uint16_t nrPola,
                       TDataTransferForm* Form, const QString& Analytic) {
    FSymbol = Symbol;
    FUserSymbol = UserSymbol;
    FNrPola = nrPola;
    FForm = Form;
    FAnatytic = Analytic;
  }

  std::vector<TDataTransferItem*> FSubFields;
  QString FSymbol;
  std::uint16_t FNrPola = 0;
  QString FUserSymbol;
  QString FAnatytic;
  QString FNote;
  QString FOldSumatorObliczniowki;
  std::unique_ptr<TDataTransferSumator, DataTransfer::TFreeObject> FDataTransferSumator;
  TDataTransferForm* FForm = nullptr;
  TDataTransferItem* FParent = nullptr;
  QString FFormattedValue;
  bool FBuffIsEmpty = true;
  TCustomDataTransferSet* FZestawInternal = nullptr;
  QStringList FAliases;
  bool FIsDuplikat = false;
  TIntf<IDataTransferItem> FSourceItem;
  // The form whose analytic index holds this item under its analytic as it
  // now stands (set at each registration), else nullptr.
  const TDataTransferForm* FAnalyticHolder = nullptr;
};

// An item over a calculation field.
class TDataTransferItemWithPF : public TDataTransferItem {
 public:
  TPoleFormularza* PF() const override { return FPF; }
  TDataTransferItemWithPF* AsItemWithPF() override { return this; }

  void SetCalcLock(bool Value) override;
  bool GetCalcLock() override;
  void SetCalcLockByUser(bool Value) override;
  bool GetCalcLockByUser() override;
  void SetInputValue(const QString& Value) override;
  QString GetInputValue() override;
  void SetNote(const QString& Value) override;
  QString GetNote() override;
  TKogoDane_transfer KogoDane() override;
  // The field's caption with "%SYM.%" and "%SYM%" (any case) replaced by
  // the symbol (with a full stop for the first).
  QString Caption() override;
  bool IsResultField() override;
  bool GetEnabled() override;
  QString GetSumatorObliczeniowki() override;
  // The empty text is ignored, one blank clears the breakdown.
  void SetSumatorObliczeniowki(const QString& Value) override;
  bool GetIsEmpty() override;
  void SetValueState(TDataTransferValueState Value) override;
  TDataTransferValueState GetValueState() override;
  int ErrorCount() override;
  TIntf<IDataTransferError> GetError(int i) override;
  bool IsSubfield(TDataTransferItem* AField, bool AllLevel) override;
  void SetInitValue(const QVariant& v) override;
  virtual void SetFieldExcludeValue(bool Value);
  virtual bool GetFieldExcludeValue();
  // Puts the item over another field (nullptr: none), for an item that
  // outlives its field; the sum object of the old field is dropped unsaved.
  virtual void Przepnij(TPoleFormularza* APF);

 protected:
  explicit TDataTransferItemWithPF(TPoleFormularza* APF) : FPF(APF) {}

  TPoleFormularza* FPF;
};

// The typed kinds share the buffer: the value last written through the
// item (or seen by ClearModified) and the emptiness with it.
template <class TField, class TValue>
class TDataTransferTypedItem : public TDataTransferItemWithPF {
 public:
  bool GetModified() override {
    if (!FPF) return false;
    return !(CurrentValue() == FBuffValue) || GetIsEmpty() != FBuffIsEmpty;
  }
  void ClearModified() override {
    if (FPF) Rebuffer();
  }
  void RestoreValueFromBuffer() override {
    if (!FPF) return;
    const TValue value = FBuffValue;
    const bool empty = FBuffIsEmpty;
    WriteValue(value);
    SetIsEmpty(empty);
    FBuffIsEmpty = GetIsEmpty();
  }
  void SetIsEmpty(bool Value) override {
    if (!FPF) return;
    FPF->SetEmpty(Value);
    Rebuffer();
  }
  TField* Field() const {
    if (!FTyped) throw EInvalidCast();
    return FTyped;
  }
  void Przepnij(TPoleFormularza* APF) override {
    TDataTransferItemWithPF::Przepnij(APF);
    FTyped = dynamic_cast<TField*>(APF);
    FBuffValue = TValue{};
    FBuffIsEmpty = true;
    if (FTyped) Rebuffer();
  }

 protected:
  explicit TDataTransferTypedItem(TPoleFormularza* APF)
      : TDataTransferItemWithPF(APF), FTyped(NodeAsKind<TField>(APF)) {}
  // The current value through the kind's own getter, and its setter.
  virtual TValue CurrentValue() = 0;
  virtual void WriteValue(const TValue& v) = 0;
  // After every write through the item: a write never makes it modified.
  void Rebuffer() {
    FBuffValue = CurrentValue();
    FBuffIsEmpty = GetIsEmpty();
  }

  TField* FTyped;
  TValue FBuffValue{};
};

class TDataTransferString : public TDataTransferTypedItem<TPFTekst, QString>, public virtual IDataTransferString {
 public:
  explicit TDataTransferString(TPoleFormularza* APF) : TDataTransferTypedItem(APF) {}
  TDataTransferType DataType() override { return dtt_Text; }
  QString GetAsString() override;
  void SetAsString(const QString& Value) override;
  QString GetAsText() override;
  void SetAsText(const QString& Value) override;

 protected:
  QString CurrentValue() override { return GetAsString(); }
  void WriteValue(const QString& v) override { SetAsString(v); }
};

class TDataTransferInt : public TDataTransferTypedItem<TPFNumeryczne, std::int32_t>,
                         public virtual IDataTransferInt {
 public:
  explicit TDataTransferInt(TPoleFormularza* APF) : TDataTransferTypedItem(APF) {}
  TDataTransferType DataType() override { return dtt_Integer; }
  std::int32_t GetAsInt() override;
  void SetAsInt(std::int32_t Value) override;
  // The decimal number; the empty text without a value. Writing a text that
  // is not a whole number raises EConversionError (the field keeps its value).
  QString GetAsString() override;
  void SetAsString(const QString& Value) override;
  QString GetAsText() override;
  void SetAsText(const QString& Value) override;

 protected:
  std::int32_t CurrentValue() override { return GetAsInt(); }
  void WriteValue(const std::int32_t& v) override { SetAsInt(v); }
};

class TDataTransferFloat : public TDataTransferTypedItem<TPFDouble, long double>,
                           public virtual IDataTransferFloat {
 public:
  explicit TDataTransferFloat(TPoleFormularza* APF) : TDataTransferTypedItem(APF) {}
  TDataTransferType DataType() override { return dtt_Float; }
  long double GetAsFloat() override;
  void SetAsFloat(long double Value) override;
  QString GetAsString() override;
  void SetAsString(const QString& Value) override;
  QString GetAsText() override;
  void SetAsText(const QString& Value) override;
  double GetDigit() override;
  QString GetOutputFormat() override;
  TRoundType GetRoundType() override;

 protected:
  long double CurrentValue() override { return GetAsFloat(); }
  void WriteValue(const long double& v) override { SetAsFloat(v); }
};

class TDataTransferCurr : public TDataTransferTypedItem<TPFKwotowe, Currency>, public virtual IDataTransferCurr {
 public:
  explicit TDataTransferCurr(TPoleFormularza* APF) : TDataTransferTypedItem(APF) {}
  TDataTransferType DataType() override { return dtt_Currency; }
  Currency GetAsCurr() override;
  void SetAsCurr(Currency Value) override;
  // The amount without digit groups and trailing zeros ("1234,5").
  QString GetAsString() override;
  void SetAsString(const QString& Value) override;
  QString GetAsText() override;
  void SetAsText(const QString& Value) override;
  double GetDigit() override;
  QString GetOutputFormat() override;
  TRoundType GetRoundType() override;

 protected:
  Currency CurrentValue() override { return GetAsCurr(); }
  void WriteValue(const Currency& v) override { SetAsCurr(v); }
};

class TDataTransferDate : public TDataTransferTypedItem<TPFData, double>, public virtual IDataTransferDate {
 public:
  explicit TDataTransferDate(TPoleFormularza* APF) : TDataTransferTypedItem(APF) {}
  TDataTransferType DataType() override { return dtt_DateTime; }
  double GetAsDate() override;
  void SetAsDate(double Value) override;
  QString GetAsText() override;
  void SetAsText(const QString& Value) override;

 protected:
  double CurrentValue() override { return GetAsDate(); }
  void WriteValue(const double& v) override { SetAsDate(v); }
};

class TDataTransferBool : public TDataTransferTypedItem<TPFLogiczne, bool>, public virtual IDataTransferBool {
 public:
  explicit TDataTransferBool(TPoleFormularza* APF) : TDataTransferTypedItem(APF) {}
  TDataTransferBool* AsBool() override { return this; }
  TDataTransferType DataType() override { return dtt_Bool; }
  bool GetAsBool() override;
  void SetAsBool(bool Value) override;
  // "1" or "0"; writing sets true for "1" and "TRUE" (any case).
  QString GetAsText() override;
  void SetAsText(const QString& Value) override;
  TIntf<IDataTransferBits> Bits() override;
  int Index() override;
  // Own messages, then the group's.
  int ErrorCount() override;
  TIntf<IDataTransferError> GetError(int i) override;
  void SetValueState(TDataTransferValueState Value) override;
  // In a group, the group's state: the state is written to the whole group,
  // so every box of it reads back what a reader of the box would set.
  TDataTransferValueState GetValueState() override;
  // An option of a choice that is not ticked is empty, as the choice's
  // value makes it when it is written.
  bool GetIsEmpty() override;
  void SetFieldExcludeValue(bool Value) override;
  void SetInitValue(const QVariant& v) override;

  TDataTransferBits* Group() const { return FBits; }
  void SetGroup(TDataTransferBits* Value) { FBits = Value; }

 protected:
  bool CurrentValue() override { return GetAsBool(); }
  void WriteValue(const bool& v) override { SetAsBool(v); }

 private:
  TDataTransferBits* FBits = nullptr;
};

// A choice field: a choice with options (bit i is option i) or the
// option-less group node of loose check boxes (each registered check box is
// the next bit).
class TDataTransferBits : public TDataTransferTypedItem<TPFEnum, TSetOfByte>, public virtual IDataTransferBits {
 public:
  explicit TDataTransferBits(TPoleFormularza* APF) : TDataTransferTypedItem(APF) {}
  TDataTransferBits* AsBits() override { return this; }
  TDataTransferType DataType() override { return dtt_Bits; }
  TSetOfByte GetAsBits() override;
  void SetAsBits(const TSetOfByte& Value) override;
  // "0" and one character per bit ("1" on, "0" off); empty without bits.
  QString GetAsString() override;
  void SetAsString(const QString& Value) override;
  QString GetAsText() override { return GetAsString(); }
  void SetAsText(const QString& Value) override { SetAsString(Value); }
  bool GetIsEmpty() override;
  void SetIsEmpty(bool Value) override;
  void SetValueState(TDataTransferValueState Value) override;
  // A choice: its field's state. A group of loose check boxes (its node is
  // the layer's own and never written by a calculation): the node's state
  // when it has one, else the first of its boxes' that is not undefined.
  TDataTransferValueState GetValueState() override;
  void SetFieldExcludeValue(bool Value) override;
  QString GetBitsCaption(int i) override;
  QString GetBitsAnalytic(int i) override;
  int BitsCount() override;
  QString GetBitsUserSymbol(int i) override;

  // A check-box field registers as a bit (answers nullptr); any other field
  // takes the general path.
  using TDataTransferItem::AddSubfield;
  TDataTransferItem* AddSubfield(const QString& Symbol, const QString& AUserSymbol, TPoleFormularza* APF,
                                 const QString& AnalyticID) override;

  bool HasOptions() const;
  // Registers a check box as a bit: of a choice with options, at its
  // option (Option when that is it, else found among them; a box that is
  // none of them is ignored); of a group of loose check boxes, as the next bit.
  void RegisterBit(int Option, const QString& Symbol, const QString& AUserSymbol, TPFLogiczne* box,
                   const QString& AnalyticID);
  // Room for n bits of a group of loose check boxes.
  void ReserveBits(int n);
  // The registered check-box fields, one entry per bit (nullptr: none).
  const std::vector<TPFLogiczne*>& BitFields() const { return FBits; }

 protected:
  TSetOfByte CurrentValue() override { return GetAsBits(); }
  void WriteValue(const TSetOfByte& v) override { SetAsBits(v); }

 private:
  friend class TBindingPlan;
  void SetBitsFromSet(const TSetOfByte& v);

  QStringList FBitSymbols;
  std::vector<TPFLogiczne*> FBits;
  QStringList FAnalytics;
  QStringList FUserSymbols;
};

// An item that holds its own value.
class TDataTransferItemWithoutPF : public TDataTransferItem {
 public:
  void SetCalcLock(bool Value) override { FCalcLock = Value; }
  bool GetCalcLock() override { return FCalcLock; }
  void SetCalcLockByUser(bool Value) override { FCalcLockByUser = Value; }
  bool GetCalcLockByUser() override { return FCalcLockByUser; }
  void SetInputValue(const QString& Value) override { FInputValue = Value; }
  QString GetInputValue() override { return FInputValue; }
  void SetNote(const QString& Value) override { FNote = Value; }
  QString GetNote() override { return FNote; }
  // The person of the item's form.
  TKogoDane_transfer KogoDane() override;
  QString Caption() override { throw EAbstractError(); }
  bool IsResultField() override { return FIsResultField; }
  bool GetEnabled() override { return true; }
  QString GetSumatorObliczeniowki() override { return QString(); }
  void SetSumatorObliczeniowki(const QString&) override {}
  bool GetIsEmpty() override { return FIsEmpty; }
  void SetIsEmpty(bool Value) override { FIsEmpty = Value; }
  void SetValueState(TDataTransferValueState) override {}
  TDataTransferValueState GetValueState() override { return vs_undefined; }
  int ErrorCount() override;
  TIntf<IDataTransferError> GetError(int i) override;
  bool GetModified() override { return false; }
  void ClearModified() override {}
  void RestoreValueFromBuffer() override {}

  // Appends a message of this item.
  void AddError(const QString& errText, DataTransfer::TErrorWeight errWeight);
  void ErrorsClear();
  // Declared for items without a field; no kind implements it.
  virtual bool SetResult(Currency) { throw EAbstractError(); }
  virtual bool SetResult(const QString&) { throw EAbstractError(); }

 protected:
  TDataTransferItemWithoutPF() = default;

  bool FIsEmpty = true;
  bool FCalcLock = false;
  bool FCalcLockByUser = false;
  std::unique_ptr<TErrors> FErrors;
  bool FIsResultField = false;
  QString FInputValue;
};

class TDataTransferStringWithoutPF : public TDataTransferItemWithoutPF, public virtual IDataTransferString {
 public:
  TDataTransferStringWithoutPF() = default;
  TDataTransferType DataType() override { return dtt_Text; }
  QString GetAsString() override { return FValue; }
  void SetAsString(const QString& Value) override;
  QString GetAsText() override { return FValue; }
  void SetAsText(const QString& Value) override { SetAsString(Value); }
  // Sets the flag and clears the stored text, whichever flag is set.
  void SetIsEmpty(bool Value) override;
  // A result written by program code: refused with a message while the
  // item is locked; the item is recorded among its form's changed boxes.
  using TDataTransferItemWithoutPF::SetResult;
  bool SetResult(const QString& Value) override;

 private:
  QString FValue;
  bool FModified = false;
};

// The layer's person of the engine's (kdtUndef for anything but kdPod/kdMal).
TKogoDane_transfer ToTransferPerson(TKogoDane k);
// The box number a symbol stands for; 0 when it is not a whole number that
// fits a box number.
std::uint16_t SymbolNumber(const QString& Symbol);

// A new item of the kind that fits the field's class; nullptr for a field
// of any other class.
TDataTransferItemWithPF* CreateItemForField(TPoleFormularza* APF);
// The kind of item a field's class takes (found once per class on each
// thread), and a new item of a kind already known for the field.
enum class TItemKind : std::uint8_t { None, Text, Integer, Float, Currency, Date, Bits, Bool };
TItemKind ItemKindFor(TPoleFormularza* APF);
TDataTransferItemWithPF* CreateItemOfKind(TItemKind AKind, TPoleFormularza* APF);
// A new item without a field: a text item for dtt_Text, nullptr otherwise.
TDataTransferItemWithoutPF* CreateItemWithoutField(TDataTransferType ADataType);
