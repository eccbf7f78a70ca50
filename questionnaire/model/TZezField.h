#pragma once

// Answer fields: one answer of the questionnaire, bound for one pass to one
// box of a form (an engine field, TPoleFormularza). UpdateField writes the
// answer into the box while the forms are updated; Update (the field's own
// two-argument operation) reads the box back when the model is rebuilt.
// Every change of an answer raises the change notification; a refused one
// is undone.
//
// Values keep their kind (engine/FieldVariant.h): a text answer stays a
// QString and goes back into a box with SetAsText (the empty text empties
// the box), an amount is a Currency,
// a date a QDateTime, a choice an unsigned number (option n is choice
// n + 1, 0 is no answer).

#include "questionnaire/model/TZezNode.h"
#include "questionnaire/model/TZezSumator.h"

#include "engine/TPoleFormularza.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class TError;
class TZezField;

using TZezFieldEvent = std::function<void(TZezField* Sender)>;

class TZezField : public TSubNode, public virtual IZezField {
 public:
  TZezField(TSysNode* pParent, TEnumFieldType pFieldType, const QString& pTextId);
  ~TZezField() override;

  // --- reading -----------------------------------------------------------------------------------
  TEnumFieldType FieldType() const { return FFieldType; }
  // The value, or while there is none the sum of its terms.
  QVariant AsVariant() { return GetAsVariant(); }
  // No value and no terms.
  bool Empty() const;
  bool IsNull() { return GetIsNull(); }
  // The user's lock of the box (an undecided lock reads false).
  bool Locked() const { return FLocked.toBool(); }
  bool LockedUnasigned() const { return !FLocked.isValid(); }
  const QVariant& PreviousValue() const { return FPreviousValue; }
  const QString& InputValue() const { return FInputString; }
  bool Enabled() { return GetEnabled(); }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool IsResult() const { return FIsResult; }
  void SetIsResult(bool Value) { FIsResult = Value; }
  const QString& Note() const { return FNote; }
  bool SumatorEnabled() const { return FSumatorEnabled; }
  void SetSumatorEnabled(bool Value) { FSumatorEnabled = Value; }
  QString Sumator() const { return FSumator->Value(); }
  TZezSumator* SumatorObject() const { return FSumator.get(); }
  // A term was typed, not computed.
  bool SumatorHasNoCalculated() const { return FSumator->HasNotCalculated(); }
  TEnumLastUpdateBy LastUpdateBy() const { return FLastUpdateBy; }
  // The last read from a box brought another value of the same kind.
  bool ValueLoadedFromCalcs() const { return FValueLoadedFromCalcs; }
  const TZezFieldEvent& OnSetEmpty() const { return FOnSetEmpty; }
  // Called after an accepted assignment that leaves no value.
  void SetOnSetEmpty(TZezFieldEvent Value) { FOnSetEmpty = std::move(Value); }
  // The box bound for the current pass, and the box the last read used.
  TPoleFormularza* CalcField() const { return FCalcField; }
  TPoleFormularza* CalcFieldForTest() const { return FCalcFieldForTest; }

  // --- the setters -------------------------------------------------------------------------------
  // The one setter behind every answer change (see the file note of the
  // .cpp for its steps). A refused change brings back the previous value
  // and the previous terms.
  void SetAsVariant(const QVariant& Value) override;
  // The terms from their text; the value becomes their sum. Refused: value
  // and terms as they were.
  void SetSumator(const QString& Value) override;
  // A notification when the lock changes; a refusal is not undone.
  void SetLocked(bool Value) override;
  // With true the lock becomes undecided, with false it is decided (false);
  // only when that changes it; a refusal brings the old lock back.
  void SetLockedUnasigned(bool Value);
  // No value and no input; the notification is raised with Accept false, so
  // the root does not rewrite the forms for it.
  void Clear() override;
  // The value an answer starts with: stored with its input, no
  // notification, no ModifiedField.
  void SetDefaultValue(const QVariant& Value);
  // Binds the box for the current pass without writing it, so that the
  // next read takes the box's value.
  void BindCalcField(TPoleFormularza* pCalcField) { FCalcField = pCalcField; }
  // These only store.
  void SetInputValue(const QString& Value) override { FInputString = Value; }
  void SetNote(const QString& Value) override { FNote = Value; }
  virtual void SetEnabled(bool Value) { FEnabled = Value; }

  // --- binding to a box --------------------------------------------------------------------------
  using TZezNode::Update;
  // Reads the box (pCalcField, or the bound one when nil) into the answer.
  // A box of a class that does not fit the answer's kind raises
  // EInvalidCast. The binding is dropped afterwards.
  virtual void Update(TPoleFormularza* pCalcField, bool pLoadMessages);
  // Writes the answer into the box (pCalcField binds it; nil: the bound
  // one). Nothing without a box or while the node is not initialized; a
  // result box takes the value only from the root's ModifiedField or when
  // forced.
  virtual void UpdateField(TPoleFormularza* pCalcField, bool pForce, bool pLeaveShortLock);
  // The engine's messages on the box as questionnaire messages of this
  // answer: information messages and texts already present are skipped;
  // for the first enabled option of a choice the choice's own messages too.
  void LoadCalcErrors(TPoleFormularza* pCalcField);
  // Whether an engine message becomes a questionnaire message (true here;
  // topic fields drop the ones the questionnaire words differently).
  virtual bool AcceptCalcError(TError* pError);
  // The display format from the box; nothing in the base.
  virtual void UpdateOutputFormat(TPoleFormularza* pCalcField);

  // --- passes and deep queries -------------------------------------------------------------------
  // The inherited pass, then the binding is dropped.
  void ClearForms() override;
  bool DeepEmpty() override { return Empty(); }
  bool DeepNull() override { return GetIsNull(); }
  bool DeepNullNotResultFields() override { return GetIsNull() || FIsResult; }
  // The children's, then no answer.
  void DeepClear() override;

  // --- IZezField ---------------------------------------------------------------------------------
  TEnumFieldType GetFieldType() override { return FFieldType; }
  bool GetLocked() override { return Locked(); }
  QVariant GetAsVariant() override;
  QString GetInputValue() override { return FInputString; }
  bool GetEmpty() override { return Empty(); }
  bool GetIsNull() override = 0;
  bool GetEnabled() override { return FEnabled; }
  bool GetReadOnly() override { return FReadOnly; }
  bool GetIsResult() override { return FIsResult; }
  bool GetSumatorEnabled() override { return FSumatorEnabled; }
  QString GetSumator() override { return Sumator(); }
  QString GetNote() override { return FNote; }

 protected:
  void BeforeDestruction() override;

  TEnumFieldType FFieldType;
  QVariant FValue;
  QVariant FPreviousValue;
  QVariant FLocked;
  QString FInputString;
  QVariant FInputVariant;
  bool FEnabled = true;
  bool FReadOnly = false;
  bool FIsResult = false;
  TEnumLastUpdateBy FLastUpdateBy = lubUndefined;
  bool FValueLoadedFromCalcs = false;
  bool FSumatorEnabled = false;
  std::unique_ptr<TZezSumator> FSumator;
  QString FNote;
  TZezFieldEvent FOnSetEmpty;
  TPoleFormularza* FCalcField = nullptr;
  TPoleFormularza* FCalcFieldForTest = nullptr;

 private:
  TRootNode* Root() const { return GetZeznawik(); }
  bool RootInNodeUpdating() const;
  bool IsModifiedField() const;
  // This field becomes the root's ModifiedField unless the root has one or
  // runs its passes.
  void MarkModified();
  void ReadBox(TPoleFormularza* pCalcField);
  void WriteBox(bool pIsModified);
  void LoadMessagesOf(TPoleFormularza* pCalcField, bool pAsk);
};

// A text answer: null when empty or the empty text.
class TZezText : public TZezField, public virtual IZezText {
 public:
  TZezText(TSysNode* pParent, const QString& pTextId);
  bool GetIsNull() override;
};

// An answer of a number with a display format: null when empty or an
// amount of 0 (a floating 0 is not null).
class TZezReal : public TZezField {
 public:
  bool GetIsNull() override;
  const QString& OutputFormatText() const { return FOutputFormat; }
  // "0.##############" (fourteen #) until a box of the kind gives its own.
  static QString DefaultOutputFormat();

 protected:
  TZezReal(TSysNode* pParent, TEnumFieldType pFieldType, const QString& pTextId);
  QString FOutputFormat;
};

class TZezFloat : public TZezReal, public virtual IZezFloat {
 public:
  TZezFloat(TSysNode* pParent, const QString& pTextId);
  QString OutputFormat() override { return FOutputFormat; }
  // From a TPFDouble; any other box (or none) gives the default format.
  void UpdateOutputFormat(TPoleFormularza* pCalcField) override;
};

// An amount; offers a sum of terms.
class TZezCurrency : public TZezReal, public virtual IZezCurrency {
 public:
  TZezCurrency(TSysNode* pParent, const QString& pTextId);
  QString OutputFormat() override { return FOutputFormat; }
  // From a TPFKwotowe; any other box (or none) gives the default format.
  void UpdateOutputFormat(TPoleFormularza* pCalcField) override;
};

// Null when empty or 0.
class TZezInteger : public TZezField, public virtual IZezInteger {
 public:
  TZezInteger(TSysNode* pParent, const QString& pTextId);
  bool GetIsNull() override;
};

// Null when empty or day number 0.
class TZezDate : public TZezField, public virtual IZezDate {
 public:
  TZezDate(TSysNode* pParent, const QString& pTextId);
  bool GetIsNull() override;
};

// A yes/no answer: false is stored as no answer. Null when empty or false.
class TZezBoolean : public TZezField, public virtual IZezBoolean {
 public:
  TZezBoolean(TSysNode* pParent, const QString& pTextId);
  bool Value() { return GetValue(); }
  bool GetIsNull() override;
  bool GetValue() override;
  void SetValue(bool Value) override { SetAsVariant(QVariant(Value)); }
};
