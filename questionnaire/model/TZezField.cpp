// Answer fields.
//
// SetAsVariant, the one setter behind every answer change:
//  1. a yes/no answer given the answer it already holds: nothing happens;
//  2. the last writer becomes lubExternal;
//  3. unless the root runs its own passes, the input is the new value (the
//     input changed when its kind or value differ); during those passes the
//     input is left and counts as unchanged;
//  4. the terms of the sum are removed (kept aside for a refusal);
//  5. the same kind and value with an unchanged input ends it here;
//  6. the field becomes the root's ModifiedField (unless the root has one
//     or runs its passes);
//  7. the previous value is kept;
//  8. a choice given 0 and a yes/no answer given false store no answer (the
//     input too); any other value is stored as it is;
//  9. the change notification is raised;
// 10. refused: the previous value and the removed terms come back, the input
//     is cleared, the loaded-from-calculation flag is restored;
// 11. with no value left, OnSetEmpty is called.

#include "questionnaire/model/TZezField.h"

#include "engine/FieldVariant.h"
#include "engine/TEnumItem.h"
#include "engine/TError.h"
#include "engine/TErrors.h"
#include "engine/TPFData.h"
#include "engine/TPFDouble.h"
#include "engine/TPFEnum.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "platform/DayNumber.h"
#include "platform/TextFormat.h"
#include "transfer/DataTransferErrors.h"

#include <QDate>
#include <QDateTime>

namespace {

// The same kind of value and the same value (two unassigned variants are
// the same).
bool SameVariant(const QVariant& a, const QVariant& b) {
  if (a.metaType() != b.metaType()) return false;
  if (!a.isValid()) return true;
  return a == b;
}

// A yes/no answer as a Boolean: no answer reads false.
bool AsBoolean(const QVariant& v) {
  if (!v.isValid()) return false;
  if (v.metaType().id() == QMetaType::Bool) return v.toBool();
  return !VariantIsZero(v);
}

TZezErrorWeight MappedWeight(TErrorWeight pWeight) {
  switch (pWeight) {
    case errLow:
      return err_Low;
    case errMid:
      return err_Mid;
    default:
      return err_High;
  }
}

template <class T>
T* BoxOf(TPoleFormularza* pField) {
  auto* box = dynamic_cast<T*>(pField);
  if (!box) throw EInvalidCast();
  return box;
}

}  // namespace

// --- TZezField -----------------------------------------------------------------------------------------

TZezField::TZezField(TSysNode* pParent, TEnumFieldType pFieldType, const QString& pTextId)
    : TSubNode(pParent, pTextId), FFieldType(pFieldType), FSumator(std::make_unique<TZezSumator>(this)) {}

TZezField::~TZezField() = default;

void TZezField::BeforeDestruction() {
  FCalcField = nullptr;
  FCalcFieldForTest = nullptr;
  TSubNode::BeforeDestruction();
}

bool TZezField::RootInNodeUpdating() const {
  TRootNode* root = Root();
  return root && root->InNodeUpdating();
}

bool TZezField::IsModifiedField() const {
  TRootNode* root = Root();
  return root && root->GetModifiedField() == this;
}

void TZezField::MarkModified() {
  TRootNode* root = Root();
  if (root && !root->GetModifiedField() && !root->InNodeUpdating()) root->SetModifiedField(this);
}

QVariant TZezField::GetAsVariant() {
  if (FValue.isValid()) return FValue;
  return FSumator->Sum();
}

bool TZezField::Empty() const { return !FValue.isValid() && FSumator->Count() == 0; }

void TZezField::SetAsVariant(const QVariant& Value) {
  if (FFieldType == TEnumFieldType::ftBoolean && AsBoolean(FValue) == AsBoolean(Value)) return;
  FLastUpdateBy = lubExternal;
  bool inputChanged = false;
  if (!RootInNodeUpdating()) {
    inputChanged = !SameVariant(FInputVariant, Value);
    FInputVariant = Value;
    FInputString = VariantToText(Value);
  }
  const QString removedTerms = FSumator->Value();
  FSumator->Clear();
  if (SameVariant(FValue, Value) && !inputChanged) return;
  MarkModified();
  FPreviousValue = FValue;
  const bool noAnswer =
      (FFieldType == TEnumFieldType::ftEnumeration || FFieldType == TEnumFieldType::ftBoolean) && Value.isValid() &&
      VariantIsZero(Value);
  if (noAnswer) {
    FValue = QVariant();
    FInputVariant = QVariant();
  } else {
    FValue = Value;
  }
  const bool loaded = FValueLoadedFromCalcs;
  FValueLoadedFromCalcs = false;
  bool accept = true;
  ChangeNotification(this, this, accept);
  if (!accept) {
    FValue = FPreviousValue;
    FInputString.clear();
    FInputVariant = QVariant();
    FValueLoadedFromCalcs = loaded;
    // The user's breakdown goes back with the value it made up.
    FSumator->SetValue(removedTerms);
  }
  if (FOnSetEmpty && !FValue.isValid()) FOnSetEmpty(this);
}

void TZezField::SetDefaultValue(const QVariant& Value) {
  FValue = Value;
  FInputVariant = Value;
  FInputString = VariantToText(Value);
}

void TZezField::SetSumator(const QString& Value) {
  const QVariant oldValue = FValue;
  const QString oldTerms = FSumator->Value();
  FSumator->SetValue(Value);
  FValue = FSumator->Sum();
  const bool loaded = FValueLoadedFromCalcs;
  FValueLoadedFromCalcs = false;
  MarkModified();
  bool accept = true;
  ChangeNotification(this, this, accept);
  if (!accept) {
    FValue = oldValue;
    FValueLoadedFromCalcs = loaded;
    FSumator->SetValue(oldTerms);
  }
}

void TZezField::SetLocked(bool Value) {
  if (FLocked.isValid() && FLocked.toBool() == Value) return;
  FLocked = Value;
  bool accept = true;
  ChangeNotification(this, this, accept);
}

void TZezField::SetLockedUnasigned(bool Value) {
  if (Value == LockedUnasigned()) return;
  const QVariant old = FLocked;
  FLocked = Value ? QVariant() : QVariant(false);
  bool accept = true;
  ChangeNotification(this, this, accept);
  if (!accept) FLocked = old;
}

void TZezField::Clear() {
  FValue = QVariant();
  FInputString.clear();
  FInputVariant = QVariant();
  bool accept = false;
  ChangeNotification(this, this, accept);
}

void TZezField::DeepClear() {
  TSubNode::DeepClear();
  SetAsVariant(QVariant());
}

void TZezField::ClearForms() {
  TSubNode::ClearForms();
  FCalcField = nullptr;
}

// --- reading a box -------------------------------------------------------------------------------------

void TZezField::Update(TPoleFormularza* pCalcField, bool pLoadMessages) {
  TPoleFormularza* box = pCalcField ? pCalcField : FCalcField;
  if (!box) {
    // Terms that were all computed came from a box that is gone.
    if (FSumator->Count() > 0 && !FSumator->HasNotCalculated()) {
      FSumator->Clear();
      FValue = QVariant();
    }
  } else {
    const QVariant saved = GetAsVariant();
    ReadBox(box);
    const QVariant now = GetAsVariant();
    if (now.metaType() == saved.metaType() && !SameVariant(now, saved)) FValueLoadedFromCalcs = true;
    FInputString = box->ImputValue();
    FInputVariant = QVariant(FInputString);
    FIsResult = box->IsResultField();
    FEnabled = box->Enabled() && !FIsResult;
    FLocked = box->CalcLockByUser();
    FNote = box->Note();
    if (pLoadMessages && FEnabled && !FIsResult) LoadCalcErrors(box);
    UpdateOutputFormat(box);
    FLastUpdateBy = box->LastUpdateBy();
  }
  FCalcFieldForTest = box;
  FCalcField = nullptr;
}

void TZezField::ReadBox(TPoleFormularza* pCalcField) {
  // The class is checked first: a binding to a box of another kind is a
  // fault whether the box holds a value or not.
  switch (FFieldType) {
    case TEnumFieldType::ftText: {
      auto* box = BoxOf<TPFTekst>(pCalcField);
      if (box->Empty()) return SetAsVariant(QVariant());
      return SetAsVariant(QVariant(box->GetValue()));
    }
    case TEnumFieldType::ftFloat: {
      auto* box = BoxOf<TPFDouble>(pCalcField);
      if (box->Empty()) return SetAsVariant(QVariant());
      return SetAsVariant(QVariant(static_cast<double>(box->GetValue())));
    }
    case TEnumFieldType::ftInteger: {
      auto* box = BoxOf<TPFNumeryczne>(pCalcField);
      if (box->Empty()) return SetAsVariant(QVariant());
      return SetAsVariant(QVariant(static_cast<int>(box->GetValue())));
    }
    case TEnumFieldType::ftDate: {
      auto* box = BoxOf<TPFData>(pCalcField);
      if (box->Empty()) return SetAsVariant(QVariant());
      return SetAsVariant(QVariant(DayNumberToDateTime(box->GetValue())));
    }
    case TEnumFieldType::ftBoolean: {
      auto* box = BoxOf<TPFLogiczne>(pCalcField);
      if (box->Empty()) return SetAsVariant(QVariant());
      return SetAsVariant(QVariant(box->GetValue()));
    }
    case TEnumFieldType::ftEnumeration: {
      auto* box = BoxOf<TPFEnum>(pCalcField);
      if (box->Empty()) return SetAsVariant(QVariant());
      return SetAsVariant(QVariant(static_cast<uint>(box->GetValue()) + 1u));
    }
    case TEnumFieldType::ftCurrency: {
      auto* box = BoxOf<TPFKwotowe>(pCalcField);
      if (box->Empty()) return SetAsVariant(QVariant());
      const QString terms = box->Sumator()->Value();
      if (!terms.isEmpty()) return SetSumator(terms);
      if (!box->ImputValue().isEmpty()) return SetAsVariant(QVariant(box->ImputValue()));
      return SetAsVariant(CurrencyVariant(box->GetValue()));
    }
    case TEnumFieldType::ftUndefined:
      // Any box; only its emptiness is read.
      if (pCalcField->Empty()) SetAsVariant(QVariant());
      return;
  }
}

// --- writing a box -------------------------------------------------------------------------------------

void TZezField::UpdateField(TPoleFormularza* pCalcField, bool pForce, bool pLeaveShortLock) {
  if (pCalcField) FCalcField = pCalcField;
  if (!FCalcField || !Initialized()) return;
  FCalcField->SetNote(FNote);
  const bool modified = IsModifiedField();
  if (!FCalcField->IsResultField() || modified || pForce) WriteBox(modified);
  if (!pLeaveShortLock) FCalcField->SetShortLock(false);
  if (!modified) FCalcField->SetLastUpdateBy(FLastUpdateBy);
}

void TZezField::WriteBox(bool pIsModified) {
  TPoleFormularza* box = FCalcField;
  const QVariant value = GetAsVariant();
  if (FFieldType == TEnumFieldType::ftEnumeration && !Empty()) {
    const uint n = value.toUInt();
    if (n == 0) {
      box->SetEmpty(true);
    } else {
      box->SetAsVariant(QVariant(n - 1));
    }
    box->SetImputValue(FInputString);
    return;
  }
  // An empty answer that the user did not just empty leaves the box as it
  // is; one the user emptied empties the box.
  const bool leaveBox = Empty() && !pIsModified;
  const QString text = VariantToText(value);
  bool written = true;
  try {
    if (value.metaType().id() == QMetaType::QString) {
      // An emptied text empties the box: a text box given the empty text
      // would keep it as data of the user's, and so keep its form.
      if (value.toString().isEmpty()) {
        box->SetEmpty(true);
      } else {
        box->SetAsText(value.toString());
      }
    } else if (FSumator->Count() > 0) {
      box->Sumator()->SetValue(FSumator->Value());
    } else if (auto* real = dynamic_cast<TPFDouble*>(box)) {
      long double x = 0;
      if (TryStrToFloat(text, x)) {
        real->SetValue(x);
      } else if (leaveBox) {
        written = false;
      } else {
        box->SetAsText(text);
      }
    } else if (auto* option = dynamic_cast<TEnumItem*>(box)) {
      if (AsBoolean(value)) {
        option->Check();
      } else if (option->GetValue() && option->Enum()) {
        option->Enum()->SetEmpty(true);
      }
    } else if (dynamic_cast<TPFLogiczne*>(box) || dynamic_cast<TPFTekst*>(box)) {
      box->SetAsVariant(value);
    } else {
      QDate date;
      if (dynamic_cast<TPFData*>(box) && TryStrToDate(text, date)) {
        box->SetAsVariant(value);
      } else if (leaveBox) {
        written = false;
      } else {
        box->SetAsText(text);
      }
    }
  } catch (...) {
    // Whatever could not be converted or written goes in as text; a
    // failure of that reaches the caller.
    box->SetAsText(text);
    written = true;
  }
  if (written) box->SetImputValue(FInputString);
}

void TZezField::LoadCalcErrors(TPoleFormularza* pCalcField) {
  if (!pCalcField) return;
  LoadMessagesOf(pCalcField, true);
  auto* option = dynamic_cast<TEnumItem*>(pCalcField);
  TPFEnum* choice = option ? option->Enum() : nullptr;
  if (!choice) return;
  for (int i = 0; i < choice->EnumCount(); ++i) {
    TEnumItem* first = choice->GetItems(i);
    if (!first || !first->Enabled()) continue;
    if (first == option) LoadMessagesOf(choice, false);
    break;
  }
}

void TZezField::LoadMessagesOf(TPoleFormularza* pCalcField, bool pAsk) {
  const TErrors* errors = pCalcField->ExistingErrors();
  if (!errors) return;
  TUserMessages* messages = UserMessageCls();
  for (int i = 0; i < errors->Count(); ++i) {
    TError* error = errors->GetError(i);
    if (!error || error->Weight() == errInfo) continue;
    const QString& text = error->TextZeznawik();
    if (messages->HasText(text)) continue;
    if (pAsk && !AcceptCalcError(error)) continue;
    messages->Add(text, MappedWeight(error->Weight()));
  }
}

bool TZezField::AcceptCalcError(TError* /*pError*/) { return true; }

void TZezField::UpdateOutputFormat(TPoleFormularza* /*pCalcField*/) {}

// --- the kinds -----------------------------------------------------------------------------------------

TZezText::TZezText(TSysNode* pParent, const QString& pTextId) : TZezField(pParent, TEnumFieldType::ftText, pTextId) {}

bool TZezText::GetIsNull() { return Empty() || VariantToText(GetAsVariant()).isEmpty(); }

TZezReal::TZezReal(TSysNode* pParent, TEnumFieldType pFieldType, const QString& pTextId)
    : TZezField(pParent, pFieldType, pTextId), FOutputFormat(DefaultOutputFormat()) {}

QString TZezReal::DefaultOutputFormat() { return QStringLiteral("0.##############"); }

bool TZezReal::GetIsNull() {
  if (Empty()) return true;
  const QVariant v = GetAsVariant();
  return IsCurrencyVariant(v) && v.value<Currency>().IsZero();
}

TZezFloat::TZezFloat(TSysNode* pParent, const QString& pTextId) : TZezReal(pParent, TEnumFieldType::ftFloat, pTextId) {}

void TZezFloat::UpdateOutputFormat(TPoleFormularza* pCalcField) {
  auto* box = dynamic_cast<TPFDouble*>(pCalcField);
  FOutputFormat = box ? box->OutputFormat() : DefaultOutputFormat();
}

TZezCurrency::TZezCurrency(TSysNode* pParent, const QString& pTextId)
    : TZezReal(pParent, TEnumFieldType::ftCurrency, pTextId) {
  FSumatorEnabled = true;
}

void TZezCurrency::UpdateOutputFormat(TPoleFormularza* pCalcField) {
  auto* box = dynamic_cast<TPFKwotowe*>(pCalcField);
  FOutputFormat = box ? box->OutputFormat() : DefaultOutputFormat();
}

TZezInteger::TZezInteger(TSysNode* pParent, const QString& pTextId)
    : TZezField(pParent, TEnumFieldType::ftInteger, pTextId) {}

bool TZezInteger::GetIsNull() { return Empty() || VariantIsZero(GetAsVariant()); }

TZezDate::TZezDate(TSysNode* pParent, const QString& pTextId) : TZezField(pParent, TEnumFieldType::ftDate, pTextId) {}

bool TZezDate::GetIsNull() {
  if (Empty()) return true;
  const QVariant v = GetAsVariant();
  if (v.metaType().id() == QMetaType::QDateTime) return DateTimeToDayNumber(v.toDateTime()) == 0;
  return VariantIsZero(v);
}

TZezBoolean::TZezBoolean(TSysNode* pParent, const QString& pTextId)
    : TZezField(pParent, TEnumFieldType::ftBoolean, pTextId) {}

bool TZezBoolean::GetValue() { return AsBoolean(GetAsVariant()); }

bool TZezBoolean::GetIsNull() { return Empty() || !GetValue(); }
