/*
 * Puts typed transfer items over form fields, so that callers read and write text, numbers,
 * amounts, dates, boxes and choices through one item interface. The factories at the end choose
 * the item class from the field's class; AddSubfield then links the new item to its parent, its
 * form and the symbol list. From there most calls go straight to the field behind the item. Boxes
 * that belong to a choice or group share its value state and exclusion mark, and show its errors
 * after their own. Items without a field keep value, flags and errors themselves.
 */
#include "transfer/TDataTransferItem.h"

#include "engine/EConversionError.h"
#include "engine/FieldVariant.h"
#include "engine/TEnumItem.h"
#include "engine/TSumator.h"
#include "platform/TextFormat.h"
#include "transfer/TCustomDataTransferSet.h"
#include "transfer/TDataTransferForm.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace {

// Accented letters do not count, which keeps the letter place worked out in LetterNumberedSymbol
// between 1 and 26.
bool IsAsciiLetter(QChar c) { return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')); }

QString ReplaceIgnoringCase(QString text, const QString& marker, const QString& by) {
  return text.replace(marker, by, Qt::CaseInsensitive);
}

}  // namespace

// Gives the number of a purely numeric symbol and 0 for anything else, so a result of 0 cannot
// tell the symbol "0" from one that is no number. "123" gives 123, "P12" gives 0, and "70000"
// gives 0 because it does not fit 16 bits.
std::uint16_t SymbolNumber(const QString& Symbol) {
  // Nearly every symbol is a few plain digits or starts with a letter: both
  // answered without the general parse (which gives the same).
  const qsizetype len = Symbol.size();
  if (len > 0) {
    const char16_t first = Symbol.front().unicode();
    if ((first >= u'a' && first <= u'z') || (first >= u'A' && first <= u'Z')) return 0;
    // Five digits reach 99999 at most, so v cannot overflow an int. Longer texts, for instance
    // those with leading zeros, go to toInt below.
    if (len <= 5) {
      int v = 0;
      qsizetype i = 0;
      for (; i < len; ++i) {
        const char16_t u = Symbol.at(i).unicode();
        if (u < u'0' || u > u'9') break;
        v = v * 10 + (u - u'0');
      }
      // If the loop met something other than a digit, i stops short of len and the general parse
      // decides.
      if (i == len) return v <= 65535 ? static_cast<std::uint16_t>(v) : 0;
    }
  }
  bool ok = false;
  const int n = Symbol.toInt(&ok);
  return ok && n >= 0 && n <= 65535 ? static_cast<std::uint16_t>(n) : 0;
}

TKogoDane_transfer ToTransferPerson(TKogoDane k) {
  switch (k) {
    case kdPod:
      return kdtPod;
    case kdMal:
      return kdtMal;
    default:
      return kdtUndef;
  }
}

// --- TDataTransferItem ------------------------------------------------------------

TDataTransferItem::~TDataTransferItem() {
  // After BeforeDestruction the pointer is already null. Without that call, the sum object is cut
  // off from the item here, before the members themselves are destroyed.
  if (FDataTransferSumator) FDataTransferSumator->DetachItem();
}

void TDataTransferItem::BeforeDestruction() {
  // The sum object saves its (empty) lines while the item is still whole.
  FDataTransferSumator.reset();
  TDataTransfer::BeforeDestruction();
}

QString TDataTransferItem::GetUserSymbol() {
  // A number of 0 counts as no number, matching what SymbolNumber returns for symbols that are not
  // numeric, so the empty user symbol is then returned as it is.
  if (FUserSymbol.isEmpty() && FNrPola != 0) return QString::number(FNrPola);
  return FUserSymbol;
}

TIntf<IDataTransferForm> TDataTransferItem::GetMainForm() { return TIntf<IDataTransferForm>(FForm); }

TDataTransferItem* TDataTransferItem::SubField(int i) const {
  if (i < 0 || i >= static_cast<int>(FSubFields.size())) return nullptr;
  return FSubFields[static_cast<size_t>(i)];
}

// Finds the set used for error messages: the form's own set goes first and FZestawInternal stands
// in when there is no form or the form has no set. The result can still be null.
TCustomDataTransferSet* TDataTransferItem::MessageSet() const {
  if (FForm) {
    if (TCustomDataTransferSet* set = FForm->Zestaw()) return set;
  }
  return FZestawInternal;
}

// Tells whether an initial value may be put into the item now: its set must be in the initializing
// phase, not loading data, and the item must be empty. For boxes the emptiness test is called by
// its qualified name to bypass the override in TDataTransferBool.
bool TDataTransferItem::InitValue() {
  if (!FForm) return false;
  TCustomDataTransferSet* set = FForm->Zestaw();
  if (!set || !set->initializingValues() || set->GetLoadingData()) return false;
  // An option's own field: an option left unticked in a filled choice reads
  // as empty but takes no initial value.
  if (TDataTransferBool* box = AsBool()) return box->TDataTransferItemWithPF::GetIsEmpty();
  return GetIsEmpty();
}

// Creates the sum object on first use and keeps it in step with the stored text.
// FOldSumatorObliczniowki holds the text last read, so a changed text causes a refill, while an
// unchanged one returns the object with whatever lines it has now.
TIntf<IDataTransferSumator> TDataTransferItem::GetDataTransferSumator() {
  const QString stored = GetSumatorObliczeniowki();
  if (!FDataTransferSumator) {
    FDataTransferSumator.reset(new TDataTransferSumator(this));
  } else if (stored == FOldSumatorObliczniowki && (FDataTransferSumator->Count() > 0 || stored.isEmpty())) {
    // Unchanged. A cleared object over a breakdown the field kept (the
    // field ignores the empty text) is filled from it again.
    return TIntf<IDataTransferSumator>(FDataTransferSumator.get());
  }
  // Fill from the stored text.
  FOldSumatorObliczniowki = stored;
  // Add appends, so without clearing first a refill would leave the old lines in front of the new
  // ones.
  FDataTransferSumator->ClearLines();
  if (!stored.isEmpty()) {
    // The text is split twice, first into lines and then each line into three parts. A line with
    // fewer parts still works, because value() returns an empty string for a missing index.
    for (const QString& line : FromCommaText(stored)) {
      const QStringList parts = FromCommaText(line);
      FDataTransferSumator->Add(parts.value(0), parts.value(1), SumatorFlagToBool(parts.value(2)));
    }
  }
  return TIntf<IDataTransferSumator>(FDataTransferSumator.get());
}

// Turns a symbol that ends in a single letter into a number built from the owner's number: owner
// "12" with symbol "12b" gives 12 + 1000 * 2 = "2012". The digits in front of the letter are not
// read. The symbol stays unchanged if the owner is not numeric, if it is shorter than two
// characters, or if it ends in two letters, as "12ab" does.
QString TDataTransferItem::LetterNumberedSymbol(const QString& OwnerSymbol, const QString& Symbol) {
  bool ok = false;
  const int n = OwnerSymbol.toInt(&ok);
  if (!ok || Symbol.size() < 2) return Symbol;
  const QChar last = Symbol.back();
  if (!IsAsciiLetter(last) || IsAsciiLetter(Symbol.at(Symbol.size() - 2))) return Symbol;
  // Upper-casing first makes "12b" and "12B" give the same number.
  const int place = last.toUpper().unicode() - 'A' + 1;
  return QString::number(n + 1000 * place);
}

// Links an item that is already set up: parent and list only. Its symbols, form and number stay as
// they are and nothing is registered, unlike in the longer overloads.
TDataTransferItem* TDataTransferItem::AddSubfield(TDataTransferItem* ASubField) {
  if (!ASubField) return nullptr;
  ASubField->FParent = this;
  FSubFields.push_back(ASubField);
  return ASubField;
}

// A subfield with the item's own symbol is the item itself, and APF is then not used. Otherwise a
// new item is made over APF; if none can be made, the call returns null and adds nothing.
TDataTransferItem* TDataTransferItem::AddSubfield(const QString& Symbol, const QString& AUserSymbol,
                                                  TPoleFormularza* APF, const QString& AnalyticID) {
  if (Symbol == FSymbol) return AddSubfield(Symbol, AUserSymbol, this, AnalyticID, false);
  return AddSubfield(Symbol, AUserSymbol, CreateItemForField(APF), AnalyticID, false);
}

// Does the linking for the overloads that take a symbol or a number. Parent, form and symbol are
// set before RegisterItem, so the form receives an item that already knows its place.
TDataTransferItem* TDataTransferItem::AddSubfield(const QString& Symbol, const QString& AUserSymbol,
                                                  TDataTransferItem* ASubField, const QString& AnalyticID,
                                                  bool ADuplikat) {
  if (!ASubField) return nullptr;
  // An item can be its own subfield. It then keeps its parent, form and analytic and is not
  // registered a second time, but it does enter its own FSubFields, so a recursive walk over
  // subfields has to stop when it meets the item itself.
  const bool self = ASubField == this;
  ASubField->FUserSymbol = AUserSymbol;
  if (!self) {
    ASubField->FParent = this;
    ASubField->FForm = FForm;
    ASubField->FAnatytic = AnalyticID;
  }
  const QString symbol = LetterNumberedSymbol(FSymbol, Symbol);
  ASubField->FSymbol = symbol;
  if (!self) {
    // The number is worked out here only for an item with no form to register it.
    if (FForm) {
      FForm->RegisterItem(symbol, AUserSymbol, ADuplikat, AnalyticID, QString(), ASubField);
    } else {
      ASubField->FNrPola = SymbolNumber(symbol);
    }
  }
  FSubFields.push_back(ASubField);
  // The symbol stored is the one after letter numbering, "2012" rather than "12b", and the form
  // class name is empty when there is no form.
  GlobalAnalyticAndSymbolList().Add(AnalyticID, symbol, FForm ? FForm->FormClassName() : QString());
  return ASubField;
}

TDataTransferItem* TDataTransferItem::AddSubfield(const QString& Symbol, TPoleFormularza* APF,
                                                  const QString& AnalyticID) {
  return AddSubfield(Symbol, Symbol, APF, AnalyticID);
}

// An item that has a field is not placed a second time. A new item over the same field is added
// instead, and that duplicate is what the caller gets back. An item without a field is added
// itself.
TDataTransferItem* TDataTransferItem::AddSubfield(const QString& Symbol, TDataTransferItem* ASubField,
                                                  const QString& AnalyticID) {
  if (ASubField && ASubField->PF()) {
    TDataTransferItem* dup = CreateItemForField(ASubField->PF());
    if (!dup) return nullptr;
    dup->FIsDuplikat = true;
    // The link to the source makes ErrorCount and GetError of the duplicate answer with the
    // source's errors.
    dup->FSourceItem = TIntf<IDataTransferItem>(ASubField);
    return AddSubfield(Symbol, Symbol, dup, AnalyticID, true);
  }
  return AddSubfield(Symbol, Symbol, ASubField, AnalyticID, false);
}

TDataTransferItem* TDataTransferItem::AddSubfield(std::uint16_t nrPola, const QString& AUserSymbol,
                                                  TPoleFormularza* APF, const QString& AnalyticID) {
  return AddSubfield(QString::number(nrPola), AUserSymbol, APF, AnalyticID);
}

// Unlike the overload that takes a symbol and an item, this one places the given item itself and
// makes no duplicate, even if it has a field. The shorter overload by number and item ends here
// too.
TDataTransferItem* TDataTransferItem::AddSubfield(std::uint16_t nrPola, const QString& AUserSymbol,
                                                  TDataTransferItem* ASubField, const QString& AnalyticID) {
  return AddSubfield(QString::number(nrPola), AUserSymbol, ASubField, AnalyticID, false);
}

TDataTransferItem* TDataTransferItem::AddSubfield(std::uint16_t nrPola, TPoleFormularza* APF,
                                                  const QString& AnalyticID) {
  return AddSubfield(nrPola, QString::number(nrPola), APF, AnalyticID);
}

TDataTransferItem* TDataTransferItem::AddSubfield(std::uint16_t nrPola, TDataTransferItem* ASubField,
                                                  const QString& AnalyticID) {
  return AddSubfield(nrPola, QString::number(nrPola), ASubField, AnalyticID);
}

// --- TDataTransferItemWithPF ---------------------------------------------------------

void TDataTransferItemWithPF::Przepnij(TPoleFormularza* APF) {
  // The sum object is detached before it is freed, so that its lines are not saved through this
  // item while it changes fields. BeforeDestruction does the opposite on purpose and lets it save.
  if (FDataTransferSumator) {
    FDataTransferSumator->DetachItem();
    FDataTransferSumator.release()->Free();
  }
  FOldSumatorObliczniowki.clear();
  FPF = APF;
}

// The accessors of this class accept a missing field: setters then do nothing and getters return
// false, an empty text or the undefined value.
void TDataTransferItemWithPF::SetCalcLock(bool Value) {
  if (FPF) FPF->SetCalcLock(Value);
}
bool TDataTransferItemWithPF::GetCalcLock() { return FPF && FPF->CalcLock(); }
void TDataTransferItemWithPF::SetCalcLockByUser(bool Value) {
  if (FPF) FPF->SetCalcLockByUser(Value);
}
bool TDataTransferItemWithPF::GetCalcLockByUser() { return FPF && FPF->CalcLockByUser(); }
void TDataTransferItemWithPF::SetInputValue(const QString& Value) {
  if (FPF) FPF->SetImputValue(Value);
}
QString TDataTransferItemWithPF::GetInputValue() { return FPF ? FPF->ImputValue() : QString(); }
void TDataTransferItemWithPF::SetNote(const QString& Value) {
  if (FPF) FPF->SetNote(Value);
}
QString TDataTransferItemWithPF::GetNote() { return FPF ? FPF->Note() : QString(); }

TKogoDane_transfer TDataTransferItemWithPF::KogoDane() { return FPF ? ToTransferPerson(FPF->KogoDane()) : kdtUndef; }

QString TDataTransferItemWithPF::Caption() {
  if (!FPF) return QString();
  // Both markers are matched without regard to case. With symbol "12", the caption "%SYM.% Total
  // %sym%" becomes "12. Total 12".
  QString caption = ReplaceIgnoringCase(FPF->Caption(), QStringLiteral("%SYM.%"), FSymbol + QLatin1Char('.'));
  return ReplaceIgnoringCase(caption, QStringLiteral("%SYM%"), FSymbol);
}

bool TDataTransferItemWithPF::IsResultField() { return FPF && FPF->IsResultField(); }
bool TDataTransferItemWithPF::GetEnabled() { return FPF && FPF->Enabled(); }

QString TDataTransferItemWithPF::GetSumatorObliczeniowki() {
  return FPF && FPF->Sumator() ? FPF->Sumator()->Value() : QString();
}

// An empty text is ignored, so it cannot wipe a stored breakdown by accident. To clear one, pass a
// single space, which is stored as an empty text.
void TDataTransferItemWithPF::SetSumatorObliczeniowki(const QString& Value) {
  if (!FPF || !FPF->Sumator() || Value.isEmpty()) return;
  FPF->Sumator()->SetValue(Value == QStringLiteral(" ") ? QString() : Value);
}

bool TDataTransferItemWithPF::GetIsEmpty() { return !FPF || FPF->Empty(); }

// The three states map one to one onto the field's record of who updated it last, and
// GetValueState reverses the mapping. Any other updater is read back as vs_undefined.
void TDataTransferItemWithPF::SetValueState(TDataTransferValueState Value) {
  if (!FPF) return;
  switch (Value) {
    case vs_user:
      FPF->SetLastUpdateBy(lubExternal);
      break;
    case vs_default:
      FPF->SetLastUpdateBy(lubCalculations);
      break;
    case vs_undefined:
      FPF->SetLastUpdateBy(lubUndefined);
      break;
  }
}

TDataTransferValueState TDataTransferItemWithPF::GetValueState() {
  if (!FPF) return vs_undefined;
  switch (FPF->LastUpdateBy()) {
    case lubExternal:
      return vs_user;
    case lubCalculations:
      return vs_default;
    default:
      return vs_undefined;
  }
}

// The source item goes first here and in GetError, so an index below this count refers to the same
// list in both.
int TDataTransferItemWithPF::ErrorCount() {
  if (FSourceItem) return FSourceItem->ErrorCount();
  return FPF ? FPF->ErrorCount() : 0;
}

TIntf<IDataTransferError> TDataTransferItemWithPF::GetError(int i) {
  if (FSourceItem) return FSourceItem->GetError(i);
  // An index out of range gives null instead of reaching the field's error list.
  if (!FPF || i < 0 || i >= FPF->ErrorCount()) return nullptr;
  return MakeDataTransferError(MessageSet(), FPF->Errors()->GetError(i), FZestawInternal != nullptr, false);
}

// Asks the tree of fields, not FSubFields: an item added with AddSubfield counts only if its field
// is also a child of this one.
bool TDataTransferItemWithPF::IsSubfield(TDataTransferItem* AField, bool AllLevel) {
  return AField && FPF && FPF->IsMyChild(AField->PF(), AllLevel);
}

// The marks are set after the value, so that whatever storing the value records as its updater is
// replaced by lubUndefined. GetValueState then reports vs_undefined for an initial value.
void TDataTransferItemWithPF::SetInitValue(const QVariant& v) {
  if (!FPF) return;
  FPF->SetAsVariant(v);
  FPF->SetIsInitialValue(true);
  FPF->SetLastUpdateBy(lubUndefined);
}

void TDataTransferItemWithPF::SetFieldExcludeValue(bool Value) {
  if (FPF) FPF->SetIsExcludeValue(Value);
}
bool TDataTransferItemWithPF::GetFieldExcludeValue() { return FPF && FPF->IsExcludeValue(); }

// --- text ------------------------------------------------------------------------------

QString TDataTransferString::GetAsString() { return Field()->Value(); }
void TDataTransferString::SetAsString(const QString& Value) {
  Field()->SetValue(Value);
  Rebuffer();
}
QString TDataTransferString::GetAsText() { return Field()->AsText(); }
void TDataTransferString::SetAsText(const QString& Value) {
  Field()->SetAsText(Value);
  Rebuffer();
}

// --- whole numbers ---------------------------------------------------------------------

std::int32_t TDataTransferInt::GetAsInt() { return Field()->Value(); }
void TDataTransferInt::SetAsInt(std::int32_t Value) {
  Field()->SetValue(Value);
  Rebuffer();
}
QString TDataTransferInt::GetAsString() { return VariantToText(Field()->AsVariant()); }
// The conversion is finished before the field is touched, so a text that is not a whole number
// throws and leaves the old value in place. The float and amount versions keep the same order.
void TDataTransferInt::SetAsString(const QString& Value) {
  TPFNumeryczne* f = Field();
  int n = 0;
  if (!TryStrToInt(Value, n)) throw EConversionError::NotAnInteger(Value);
  f->SetAsVariant(QVariant(n));
  Rebuffer();
}
QString TDataTransferInt::GetAsText() { return Field()->AsText(); }
void TDataTransferInt::SetAsText(const QString& Value) {
  Field()->SetAsText(Value);
  Rebuffer();
}

// --- floating values -------------------------------------------------------------------

long double TDataTransferFloat::GetAsFloat() { return Field()->Value(); }
void TDataTransferFloat::SetAsFloat(long double Value) {
  Field()->SetValue(Value);
  Rebuffer();
}
QString TDataTransferFloat::GetAsString() {
  TPFDouble* f = Field();
  // A field without a value gives an empty text, which keeps it apart from a stored zero.
  return f->AsVariant().isValid() ? FloatToStr(f->Value()) : QString();
}
void TDataTransferFloat::SetAsString(const QString& Value) {
  TPFDouble* f = Field();
  long double v = 0;
  if (!TryStrToFloat(Value, v)) throw EConversionError::NotAFloat(Value);
  f->SetValue(v);
  Rebuffer();
}
QString TDataTransferFloat::GetAsText() { return Field()->AsText(); }
void TDataTransferFloat::SetAsText(const QString& Value) {
  Field()->SetAsText(Value);
  Rebuffer();
}
double TDataTransferFloat::GetDigit() { return Field()->Digit(); }
QString TDataTransferFloat::GetOutputFormat() { return Field()->OutputFormat(); }
TRoundType TDataTransferFloat::GetRoundType() { return Field()->RoundType(); }

// --- amounts -----------------------------------------------------------------------------

Currency TDataTransferCurr::GetAsCurr() { return Field()->Value(); }
void TDataTransferCurr::SetAsCurr(Currency Value) {
  Field()->SetValue(Value);
  Rebuffer();
}
QString TDataTransferCurr::GetAsString() {
  TPFKwotowe* f = Field();
  return f->AsVariant().isValid() ? CurrToStr(f->Value()) : QString();
}
void TDataTransferCurr::SetAsString(const QString& Value) {
  TPFKwotowe* f = Field();
  Currency c;
  // Spaces around the amount are accepted, but the error message quotes the text as it was passed
  // in.
  if (ReadAmountText(Value.trimmed(), c) != TAmountText::Ok) {
    throw EConversionError(QLatin1Char('\'') + Value + QStringLiteral("' is not a valid amount"));
  }
  f->SetAsVariant(CurrencyVariant(c));
  Rebuffer();
}
QString TDataTransferCurr::GetAsText() { return Field()->AsText(); }
void TDataTransferCurr::SetAsText(const QString& Value) {
  Field()->SetAsText(Value);
  Rebuffer();
}
double TDataTransferCurr::GetDigit() { return Field()->Digit(); }
QString TDataTransferCurr::GetOutputFormat() { return Field()->OutputFormat(); }
TRoundType TDataTransferCurr::GetRoundType() { return Field()->RoundType(); }

// --- dates -----------------------------------------------------------------------------------

double TDataTransferDate::GetAsDate() { return Field()->Value(); }
void TDataTransferDate::SetAsDate(double Value) {
  Field()->SetValue(Value);
  Rebuffer();
}
QString TDataTransferDate::GetAsText() { return Field()->AsText(); }
void TDataTransferDate::SetAsText(const QString& Value) {
  Field()->SetAsText(Value);
  Rebuffer();
}

// --- check boxes ---------------------------------------------------------------------------

bool TDataTransferBool::GetAsBool() { return Field()->Value(); }
void TDataTransferBool::SetAsBool(bool Value) {
  Field()->SetValue(Value);
  Rebuffer();
}
QString TDataTransferBool::GetAsText() { return GetAsBool() ? QStringLiteral("1") : QStringLiteral("0"); }
// Ticks the box for "1" or for "true" in any case. Any other text, including an empty one or "1"
// with a space, unticks it without an error, unlike the number setters, which throw.
void TDataTransferBool::SetAsText(const QString& Value) {
  Field()->SetValue(Value == QStringLiteral("1") || Value.compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0);
  Rebuffer();
}

TIntf<IDataTransferBits> TDataTransferBool::Bits() { return TIntf<IDataTransferBits>(FBits); }

// Finds the box in its group by comparing field pointers, and returns -1 if it has no group, no
// field or no place there. Null entries cannot match, because FPF is known to be set by then.
int TDataTransferBool::Index() {
  if (!FBits || !FPF) return -1;
  const auto& fields = FBits->BitFields();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] == FPF) return static_cast<int>(i);
  }
  return -1;
}

int TDataTransferBool::ErrorCount() {
  return TDataTransferItemWithPF::ErrorCount() + (FBits ? FBits->ErrorCount() : 0);
}

// Indexes run through the box's own errors first and then the group's, in line with ErrorCount.
// With 2 own errors, index 3 is the group's error 1.
TIntf<IDataTransferError> TDataTransferBool::GetError(int i) {
  const int own = TDataTransferItemWithPF::ErrorCount();
  if (i < own) return TDataTransferItemWithPF::GetError(i);
  return FBits ? FBits->GetError(i - own) : nullptr;
}

// In a group the state belongs to the group as a whole, so setting it through one box changes it
// for the others as well. The exclusion mark below works the same way.
void TDataTransferBool::SetValueState(TDataTransferValueState Value) {
  if (FBits) {
    FBits->SetValueState(Value);
  } else {
    TDataTransferItemWithPF::SetValueState(Value);
  }
}

TDataTransferValueState TDataTransferBool::GetValueState() {
  return FBits ? FBits->GetValueState() : TDataTransferItemWithPF::GetValueState();
}

// An unticked option of a choice counts as empty even though its field holds a value. A box
// outside such a choice is empty only when its field is, so there a plain "no" is still an answer.
bool TDataTransferBool::GetIsEmpty() {
  if (TDataTransferItemWithPF::GetIsEmpty()) return true;
  if (!FBits || !FBits->HasOptions()) return false;
  auto* option = dynamic_cast<TEnumItem*>(FPF);
  return option && !option->RawValue();
}

void TDataTransferBool::SetFieldExcludeValue(bool Value) {
  if (FBits) {
    FBits->SetFieldExcludeValue(Value);
  } else {
    TDataTransferItemWithPF::SetFieldExcludeValue(Value);
  }
}

void TDataTransferBool::SetInitValue(const QVariant& v) {
  auto* option = dynamic_cast<TEnumItem*>(FPF);
  // Only a real boolean true ticks an option through Check. False, or a number such as 1, takes
  // the general path of the base class.
  if (option && v.metaType() == QMetaType::fromType<bool>() && v.toBool()) {
    option->Check();
    option->SetIsInitialValue(true);
    option->SetLastUpdateBy(lubUndefined);
    return;
  }
  TDataTransferItemWithPF::SetInitValue(v);
}

// --- choices and check-box groups --------------------------------------------------------------

bool TDataTransferBits::HasOptions() const { return FTyped && FTyped->EnumCount() > 0; }

// A check box becomes a bit of this group and gets no item of its own, so null is the normal
// result here and does not mean failure. Other fields, or a group without FTyped, are added as
// ordinary subfields.
TDataTransferItem* TDataTransferBits::AddSubfield(const QString& Symbol, const QString& AUserSymbol,
                                                  TPoleFormularza* APF, const QString& AnalyticID) {
  auto* box = NodeAsKind<TPFLogiczne>(APF);
  if (!box || !FTyped) return TDataTransferItem::AddSubfield(Symbol, AUserSymbol, APF, AnalyticID);
  RegisterBit(-1, Symbol, AUserSymbol, box, AnalyticID);
  return nullptr;
}

// Keeps four parallel lists that must stay the same length. With options, the index is the
// option's number; without, boxes are appended in the order of the calls, and a box registered
// twice appears twice.
void TDataTransferBits::RegisterBit(int Option, const QString& Symbol, const QString& AUserSymbol, TPFLogiczne* box,
                                    const QString& AnalyticID) {
  if (HasOptions()) {
    const int count = FTyped->EnumCount();
    // Option is only a hint, checked against the choice itself. With -1 or a wrong number the box
    // is searched for among the options.
    if (Option < 0 || Option >= count || FTyped->GetItems(Option) != box) {
      Option = -1;
      for (int i = 0; i < count; ++i) {
        if (FTyped->GetItems(i) == box) {
          Option = i;
          break;
        }
      }
      // A field that is not an option of the choice is ignored.
      if (Option < 0) return;
    }
    // The first registration gives the lists one slot per option. Slots not yet registered stay
    // null, which is why loops over FBits test each box. The number of options has to stay the
    // same from here on, since later calls index these lists directly.
    if (FBits.empty()) {
      FBitSymbols = QStringList(QList<QString>(count));
      FBits.assign(static_cast<size_t>(count), nullptr);
      FAnalytics = QStringList(QList<QString>(count));
      FUserSymbols = QStringList(QList<QString>(count));
    }
    FBitSymbols[Option] = Symbol;
    FBits[static_cast<size_t>(Option)] = box;
    FAnalytics[Option] = AnalyticID;
    FUserSymbols[Option] = AUserSymbol;
    return;
  }
  FBitSymbols.append(Symbol);
  FBits.push_back(box);
  FAnalytics.append(AnalyticID);
  FUserSymbols.append(AUserSymbol);
}

void TDataTransferBits::ReserveBits(int n) {
  // With options the lists get their full size in RegisterBit. Reserving changes capacity only, so
  // BitsCount is not affected.
  if (HasOptions()) return;
  FBitSymbols.reserve(n);
  FBits.reserve(static_cast<size_t>(n));
  FAnalytics.reserve(n);
  FUserSymbols.reserve(n);
}

// With options the bits come from the choice itself, including options that were not registered;
// without, from the registered boxes. The set has 256 places, so anything beyond index 255 is left
// out.
TSetOfByte TDataTransferBits::GetAsBits() {
  TPFEnum* choice = Field();
  TSetOfByte bits;
  if (HasOptions()) {
    const int count = std::min(choice->EnumCount(), 256);
    for (int i = 0; i < count; ++i) bits[static_cast<size_t>(i)] = choice->GetItems(i)->GetValue();
  } else {
    const size_t count = std::min<size_t>(FBits.size(), 256);
    for (size_t i = 0; i < count; ++i) bits[i] = FBits[i] && FBits[i]->Value();
  }
  return bits;
}

void TDataTransferBits::SetBitsFromSet(const TSetOfByte& v) {
  for (size_t i = 0; i < FBits.size(); ++i) {
    if (!FBits[i]) continue;
    // Boxes past index 255 have no place in the set and are unticked. Boxes that already have the
    // right value are not written again.
    const bool on = i < 256 && v[i];
    if (FBits[i]->Value() != on) FBits[i]->SetValue(on);
  }
}

void TDataTransferBits::SetAsBits(const TSetOfByte& Value) {
  TPFEnum* choice = Field();
  SetBitsFromSet(Value);
  if (HasOptions()) {
    // The choice is reset before its options are written one by one, so the loop below decides the
    // final state.
    choice->SetValue(0);
    const int count = choice->EnumCount();
    for (int i = 0; i < count; ++i) {
      choice->GetItems(i)->SetAsText(i < 256 && Value[static_cast<size_t>(i)] ? QStringLiteral("1") : QString());
    }
  }
  Rebuffer();
}

// The text is a leading "0" followed by one character per bit: three bits with the first and third
// set give "0101". A group without bits gives an empty text.
QString TDataTransferBits::GetAsString() {
  const int count = BitsCount();
  if (count == 0) return QString();
  const TSetOfByte bits = GetAsBits();
  QString text(QLatin1Char('0'));
  text.reserve(count + 1);
  for (int i = 0; i < count; ++i) text += i < 256 && bits[static_cast<size_t>(i)] ? QLatin1Char('1') : QLatin1Char('0');
  return text;
}

void TDataTransferBits::SetAsString(const QString& Value) {
  TPFEnum* choice = Field();
  TSetOfByte bits;
  // Skips the leading character without checking it, so "0101" sets bits 0 and 2. Characters that
  // are missing or are not "1" clear their bit, so a short text unticks the rest.
  for (qsizetype i = 0; i < 256 && i + 1 < Value.size(); ++i) {
    bits[static_cast<size_t>(i)] = Value.at(i + 1) == QLatin1Char('1');
  }
  if (HasOptions()) {
    const int count = choice->EnumCount();
    for (int i = 0; i < count; ++i) {
      choice->GetItems(i)->SetAsText(i < 256 && bits[static_cast<size_t>(i)] ? QStringLiteral("1") : QString());
    }
  }
  SetBitsFromSet(bits);
  Rebuffer();
}

// Without a field the group is empty; with a filled field it is not. If the field is empty, one
// filled box is enough to make the group count as filled.
bool TDataTransferBits::GetIsEmpty() {
  if (!FPF || !FPF->Empty()) return !FPF;
  for (TPFLogiczne* box : FBits) {
    if (box && !box->Empty()) return false;
  }
  return true;
}

void TDataTransferBits::SetIsEmpty(bool Value) {
  if (!FPF) return;
  FPF->SetEmpty(Value);
  for (TPFLogiczne* box : FBits) {
    if (box) box->SetEmpty(Value);
  }
  Rebuffer();
}

// The boxes carry their own updater marks, so they are set along with the group's field.
// GetValueState may later read them.
void TDataTransferBits::SetValueState(TDataTransferValueState Value) {
  TDataTransferItemWithPF::SetValueState(Value);
  for (TPFLogiczne* box : FBits) {
    if (!box) continue;
    box->SetLastUpdateBy(Value == vs_user ? lubExternal : Value == vs_default ? lubCalculations : lubUndefined);
  }
}

// With options, or when the group's own state is known, that state is the answer. Otherwise the
// first box with a known state decides: boxes marked undefined, calculated and external, in that
// order, give vs_default.
TDataTransferValueState TDataTransferBits::GetValueState() {
  const TDataTransferValueState own = TDataTransferItemWithPF::GetValueState();
  if (HasOptions() || own != vs_undefined) return own;
  for (TPFLogiczne* box : FBits) {
    if (!box) continue;
    switch (box->LastUpdateBy()) {
      case lubExternal:
        return vs_user;
      case lubCalculations:
        return vs_default;
      default:
        break;
    }
  }
  return vs_undefined;
}

void TDataTransferBits::SetFieldExcludeValue(bool Value) {
  TDataTransferItemWithPF::SetFieldExcludeValue(Value);
  for (TPFLogiczne* box : FBits) {
    if (box) box->SetIsExcludeValue(Value);
  }
}

// Captions come from the choice's options, while symbols and analytics come from the lists filled
// by RegisterBit. A group without options therefore has no captions here.
QString TDataTransferBits::GetBitsCaption(int i) {
  if (!FTyped || i < 0 || i >= FTyped->EnumCount()) return QString();
  return FTyped->GetItems(i)->Caption();
}

// An index out of range gives an empty text, which also covers options asked about before any box
// was registered.
QString TDataTransferBits::GetBitsAnalytic(int i) { return FAnalytics.value(i); }

int TDataTransferBits::BitsCount() {
  if (HasOptions()) return FTyped->EnumCount();
  return static_cast<int>(FBits.size());
}

QString TDataTransferBits::GetBitsUserSymbol(int i) { return FUserSymbols.value(i); }

// --- items without a field -----------------------------------------------------------------------

TKogoDane_transfer TDataTransferItemWithoutPF::KogoDane() { return FForm ? FForm->KogoForm() : kdtUndef; }

int TDataTransferItemWithoutPF::ErrorCount() {
  if (FSourceItem) return FSourceItem->ErrorCount();
  return FErrors ? FErrors->Count() : 0;
}

TIntf<IDataTransferError> TDataTransferItemWithoutPF::GetError(int i) {
  if (FSourceItem) return FSourceItem->GetError(i);
  if (!FErrors || i < 0 || i >= FErrors->Count()) return nullptr;
  return MakeDataTransferError(MessageSet(), FErrors->GetError(i), false, false);
}

// The error list is created with the first error, so a null FErrors means there has been none.
// ErrorsClear empties the list but keeps it.
void TDataTransferItemWithoutPF::AddError(const QString& errText, DataTransfer::TErrorWeight errWeight) {
  if (!FErrors) FErrors = std::make_unique<TErrors>();
  TUserMsg msg;
  msg.Def = errText;
  FErrors->Add(std::make_unique<TError>(EngineErrorWeight(errWeight), msg));
}

void TDataTransferItemWithoutPF::ErrorsClear() {
  if (FErrors) FErrors->Clear();
}

void TDataTransferStringWithoutPF::SetAsString(const QString& Value) {
  FValue = Value;
  FIsEmpty = Value.isEmpty();
}

// The value is cleared whichever flag is passed, so a caller that wants to keep a text has to set
// it after this call.
void TDataTransferStringWithoutPF::SetIsEmpty(bool Value) {
  FIsEmpty = Value;
  FValue.clear();
}

// Takes a calculated result. Errors from the previous one are dropped first, so they do not pile
// up. With "5" stored and "7" calculated, an unlocked item takes "7" and is marked modified; a
// locked one keeps "5", gets an error and returns false.
bool TDataTransferStringWithoutPF::SetResult(const QString& Value) {
  ErrorsClear();
  bool result = true;
  if (Value != FValue) {
    if (FCalcLock || FCalcLockByUser) {
      AddError(QStringLiteral("Wartość jest niezgodna z obliczoną."), DataTransfer::err_Mid);
      result = false;
    } else {
      // SetIsEmpty wipes FValue, so the new text has to be stored after it.
      SetIsEmpty(Value.isEmpty());
      FValue = Value;
      FModified = true;
    }
    // The form is told of any difference, also when a lock kept the old value. An equal result is
    // not reported.
    if (FForm) FForm->AddCalcItem(this);
  }
  FIsResultField = true;
  return result;
}

// --- factories -----------------------------------------------------------------------------------

namespace {

// The first matching cast wins, so if one field class derives from another in this chain, the
// derived one has to be tested first.
TItemKind RodzajPozycji(TPoleFormularza* APF) {
  if (dynamic_cast<TPFTekst*>(APF)) return TItemKind::Text;
  if (dynamic_cast<TPFNumeryczne*>(APF)) return TItemKind::Integer;
  if (dynamic_cast<TPFDouble*>(APF)) return TItemKind::Float;
  if (dynamic_cast<TPFKwotowe*>(APF)) return TItemKind::Currency;
  if (dynamic_cast<TPFData*>(APF)) return TItemKind::Date;
  if (dynamic_cast<TPFEnum*>(APF)) return TItemKind::Bits;
  if (dynamic_cast<TPFLogiczne*>(APF)) return TItemKind::Bool;
  return TItemKind::None;
}

}  // namespace

TItemKind ItemKindFor(TPoleFormularza* APF) {
  if (!APF) return TItemKind::None;
  // The kind of item follows from the field's class alone: found once per
  // class on each thread instead of by a chain of casts for every box.
  thread_local std::unordered_map<const std::type_info*, TItemKind> rodzaje;
  // Taking typeid of the object, not of the pointer, gives its actual class; this needs the null
  // check above. Since the map belongs to one thread, it needs no lock. Classes with no matching
  // kind are remembered as None.
  const std::type_info* typ = &typeid(*APF);
  auto it = rodzaje.find(typ);
  if (it == rodzaje.end()) it = rodzaje.emplace(typ, RodzajPozycji(APF)).first;
  return it->second;
}

// The kind is taken as given and must fit the field, as the one from ItemKindFor does. The new
// item has no parent, form or symbol until AddSubfield sets them. A new kind needs a case here as
// well as a cast in RodzajPozycji.
TDataTransferItemWithPF* CreateItemOfKind(TItemKind AKind, TPoleFormularza* APF) {
  if (!APF) return nullptr;
  switch (AKind) {
    case TItemKind::Text: return new TDataTransferString(APF);
    case TItemKind::Integer: return new TDataTransferInt(APF);
    case TItemKind::Float: return new TDataTransferFloat(APF);
    case TItemKind::Currency: return new TDataTransferCurr(APF);
    case TItemKind::Date: return new TDataTransferDate(APF);
    case TItemKind::Bits: return new TDataTransferBits(APF);
    case TItemKind::Bool: return new TDataTransferBool(APF);
    case TItemKind::None: break;
  }
  return nullptr;
}

TDataTransferItemWithPF* CreateItemForField(TPoleFormularza* APF) { return CreateItemOfKind(ItemKindFor(APF), APF); }

// Text is the one type that can exist without a field; for other types the caller gets null.
TDataTransferItemWithoutPF* CreateItemWithoutField(TDataTransferType ADataType) {
  if (ADataType == dtt_Text) return new TDataTransferStringWithoutPF();
  return nullptr;
}
