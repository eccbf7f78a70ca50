/*
 * Shared behaviour of a typed form field: it records who wrote the value last, empties the field,
 * marks it for recalculation, answers whether it holds user data, and saves or loads these facts
 * as XML attributes. The component list FSumator runs through all of it: a field with components
 * is not empty, marking the field drops the calculated ones, and emptying it from outside a
 * calculation clears the list. Typed kinds store their own value and reach the step methods here
 * through WriteProtocol in the header, so the order of those steps matters.
 */
#include "engine/TPoleFormularza.h"

#include "engine/FieldVariant.h"
#include "engine/TCustomFormularzKogoData.h"
#include "engine/TCustomZalacznikKogoData.h"
#include "engine/TErrValueNotEqual.h"
#include "engine/TErrValueNotEqual2.h"
#include "engine/TFormulKogoData.h"
#include "engine/TSumator.h"
#include "engine/XmlElementUtf8.h"

#include <charconv>

namespace {

// Leaves the flag false at the end of the block, on return or exception, whatever it held before.
struct FlagScope {
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  bool& flag_;
};

}  // namespace

TPoleFormularza::TPoleFormularza(TFormNode* AParent, const QString& ACaption, bool AEnabled)
    : TFormNode(AParent, ACaption, AEnabled) {
  FNote.clear();
  FLockClearImputValue = false;
}

TPoleFormularza::~TPoleFormularza() = default;

void TPoleFormularza::AfterConstruction() {
  FLastUpdateBy = lubUndefined;
  FIsInitialValue = false;
  FIsExcludeValue = false;
  TFormNode::AfterConstruction();
  // Released only after the node's own step, so a lock taken during that step does not outlive
  // construction.
  FShortLock = false;
}

// ---------------------------------------------------------------------------
// properties

void TPoleFormularza::SetVisibleValue(const QString& Value) {
  FVisibleValue = Value;
  IncludeState(s_IsVisibleValue);
}

void TPoleFormularza::ReportUpdated() {
  // Without a registering object above the field the change simply goes unreported.
  if (TFormNode* r = GetChangesRegisteringObject(this)) r->AppUpdatedObject(this);
}

void TPoleFormularza::SetIsResultField(bool Value) {
  if (Value == FIsResultField) return;
  FIsResultField = Value;
  ReportUpdated();
}

void TPoleFormularza::SetLastUpdateBy(TEnumLastUpdateBy Value) {
  if (Value == FLastUpdateBy || GlobalSettings()->LockUpdateLastMofifiedBy()) return;
  FLastUpdateBy = Value;
  ReportUpdated();
}

void TPoleFormularza::SetIsExcludeValue(bool Value) {
  FIsExcludeValue = Value;
  // The recursion passes through field children only; a child of another kind is skipped together
  // with its subtree.
  for (int i = 0; i < ChildCount(); ++i) {
    if (auto* field = dynamic_cast<TPoleFormularza*>(GetChilds(i))) field->SetIsExcludeValue(Value);
  }
}

bool TPoleFormularza::HasValueNotEqualError() {
  const TErrors* errors = ExistingErrors();
  if (!errors) return false;
  for (int i = 0; i < errors->Count(); ++i) {
    // The cast also accepts classes derived from TErrValueNotEqual.
    if (dynamic_cast<const TErrValueNotEqual*>(errors->GetError(i))) return true;
  }
  return false;
}

TSumatorItem* TPoleFormularza::SumatorAdd(const QVariant& pValue, const QString& pDescription, bool pCalculated) {
  TGlobalSettings* gs = GlobalSettings();
  if (!gs->CalculationQuiet()) return nullptr;  // the check pass adds nothing
  TFormNode* calculating = gs->TopCalculating();
  // Id 0 stands for "no owner"; ClearCalculated reads 0 as a request to match by the calculated
  // flag instead of by id.
  const int objectId = calculating ? calculating->ID() : 0;
  return FSumator.Add(VariantToText(pValue), pDescription, pCalculated, objectId);
}

void TPoleFormularza::SetInitialValueAndSetLastUpdateToUndef() {
  // Assigned directly rather than through SetLastUpdateBy, so it takes effect even while
  // LockUpdateLastMofifiedBy is set.
  FIsInitialValue = true;
  FLastUpdateBy = lubUndefined;
}

// ---------------------------------------------------------------------------
// other operations

void TPoleFormularza::AddInfo(const TUserMsg& pUserMessage, std::initializer_list<TFormatArg> Args) {
  AddErr(errInfo, pUserMessage, Args);
}

void TPoleFormularza::AddInfo(const TUserMsg& pMessage) { AddErr(errInfo, pMessage); }

QString TPoleFormularza::NumerPola() const {
  return QStringLiteral("<poz_") + ClassName() + QStringLiteral("_id") + QString::number(ID()) + QLatin1Char('>');
}

TKogoDane TPoleFormularza::KogoDane() const {
  if (const auto* section = GetContextClass<TFormulKogoData>()) return section->KogoDane();
  TFormularz* form = GetContextForm();
  if (const auto* f = dynamic_cast<const TCustomFormularzKogoData*>(form)) return f->KogoDane();
  if (const auto* z = dynamic_cast<const TCustomZalacznikKogoData*>(form)) return z->KogoDane();
  return kdUndef;
}

void TPoleFormularza::ResetValue() {
  FShortLock = false;
  FAddErrorBadFormat = false;
  FAddErrorOutOfRange = false;
  // Comes last: it may make the component list write its remaining sum into the field, and that
  // write must not meet the short lock.
  SetToCalculate(true);
}

bool TPoleFormularza::EmptyForZeznawik() {
  if (Empty()) return true;
  if (FSumator.Count() == 0) return false;
  return !FSumator.NotCalculatedExist();
}

// Checks the form only, not the range, so a long text can still overflow when converted. "-12" and
// "" pass; "-", "+5" and "1 2" do not.
bool TPoleFormularza::IsIntegerText(const QString& Text) {
  qsizetype i = 0;
  if (Text.startsWith(QLatin1Char('-'))) {
    if (Text.size() == 1) return false;
    i = 1;
  }
  for (; i < Text.size(); ++i) {
    const QChar c = Text.at(i);
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// the write protocol in steps

void TPoleFormularza::TakeSynchroShortLock(bool pVirtual) {
  TGlobalSettings* gs = GlobalSettings();
  if (gs->SynchroShortLockField()) return;
  // Registered before the lock is set, so a field written from an overridden SetShortLock finds
  // the place taken and returns above.
  gs->SetSynchroShortLockField(this);
  if (pVirtual) {
    SetShortLock(true);
  } else {
    FShortLock = true;
  }
  gs->SetShortLockField(this);
}

bool TPoleFormularza::RecordWriter(bool pCalculating) {
  // WriteProtocol gets here even after refusing a calculated write, so the field becomes a result
  // field last written by calculations although its old value stays.
  if (pCalculating) {
    SetIsResultField(true);
    SetLastUpdateBy(lubCalculations);
    return false;
  }
  SetLastUpdateBy(lubExternal);
  if (!GlobalSettings()->LoadingData()) return false;
  FLoadedVarAssigned = true;
  // Read after the store step, which has already cleared s_IsEmpty for an accepted write.
  FLoadedEmpty = HasState(s_IsEmpty);
  return true;
}

void TPoleFormularza::MarkInitialWrite() {
  // Must follow RecordWriter, whose writer it replaces with lubUndefined; in the other order an
  // initial value would look like an ordinary write.
  if (!Initializing()) return;
  SetIsInitialValue(true);
  SetLastUpdateBy(lubUndefined);
}

// ---------------------------------------------------------------------------
// overrides of the node

bool TPoleFormularza::GetEmpty() { return TFormNode::GetEmpty() && FSumator.Count() == 0; }

void TPoleFormularza::SetEmpty(bool Value) {
  // Writes in the check pass are ignored, as by every setter of a field.
  if (InCheckPassQuiet()) return;
  // Tested before the flag is cleared: the errors need another check only if a bad format had been
  // noted.
  if (FAddErrorBadFormat) SetToCheckErrors(true);
  FAddErrorBadFormat = false;
  FAddErrorOutOfRange = false;
  TGlobalSettings* gs = GlobalSettings();
  const bool calculating = IsCalculatingNow();
  // An emptying inside a calculation that meets one of these locks takes the other branch and is
  // recorded as external, but the loaded state is noted only outside a calculation.
  if (calculating && !FShortLock && !CalcLockByUser() && !CalcLock()) {
    SetIsResultField(true);
    SetLastUpdateBy(lubCalculations);
  } else {
    SetLastUpdateBy(lubExternal);
    if (gs->LoadingData() && !calculating) {
      FLoadedEmptyAssigned = true;
      FLoadedEmpty = Value;
    }
  }
  // Components would keep GetEmpty false, so an outside emptying drops them. Clear does nothing
  // during the list's own update, which lets TSumator::SetValue call SetEmpty without losing the
  // list it has just built.
  if (!calculating) FSumator.Clear();
  TFormNode::SetEmpty(Value);
  MarkInitialWrite();
}

void TPoleFormularza::SetToCalculate(bool Value) {
  if (Value) __builtin_prefetch(&FSumator);  // read once the node is marked
  TFormNode::SetToCalculate(Value);
  if (!Value || FSumator.Count() == 0) return;
  FlagScope inCall(FInSetToCalculateCall);
  // Id 0 selects the calculated components. An amount field with 100 from the user and 50
  // calculated is left with 100.
  FSumator.ClearCalculated(this, 0);
}

std::unique_ptr<TError> TPoleFormularza::ValueNotEqualMessage() {
  if (FSumator.NotCalculatedExist()) return std::make_unique<TErrValueNotEqual2>(this, NumerPola());
  return std::make_unique<TErrValueNotEqual>(NumerPola());
}

void TPoleFormularza::DoCheck() {
  TFormNode::DoCheck();
  // WriteProtocol raises the flag on a refused calculated write; a later accepted write, an equal
  // calculated one or a new component takes it down.
  if (FAddErrorValueNotEqual && !IsChoiceOption()) AddErr(ValueNotEqualMessage());
}

// True means that neither this field nor anything below it holds user data. A value written from
// outside answers false, unless it is excluded or initial. A calculated value answers true until
// the user locks it, since CalcLockByUser turns it into the user's own.
bool TPoleFormularza::BrakDanychUzytkownika() {
  auto* parentField = dynamic_cast<TPoleFormularza*>(Parent());
  const bool parentIsChoice = parentField && parentField->IsEnum();
  // Each of these alone means no user data in the field itself; for a choice field, index 0 counts
  // as nothing chosen.
  const bool excluded = (IsEnum() && !GetIsEmptyWithoutCalculation() && VariantIsZero(AsVariant())) || Empty() ||
                        FSynchronization || FIsExcludeValue || (parentIsChoice && parentField->IsExcludeValue());
  bool result = true;
  if (!excluded) {
    result = FIsInitialValue || (parentIsChoice && parentField->IsInitialValue()) ||
             (IsResultField() && !CalcLockByUser()) || (LastUpdateBy() != lubExternal && !CalcLockByUser());
  }
  // Children are asked even when the field is excluded, so one filled child is enough to answer
  // false.
  if (result) {
    for (int i = 0; i < ChildCount(); ++i) {
      if (!GetChilds(i)->BrakDanychUzytkownika()) return false;
    }
  }
  return result;
}

bool TPoleFormularza::HasUserSumatorItems() const { return FSumator.NotCalculatedExist(); }

bool TPoleFormularza::IsSumatorUpdating() const { return FSumator.InUpdate(); }

QString TPoleFormularza::FirstSumatorItemDescription() const {
  for (int i = 0; i < FSumator.Count(); ++i) {
    const QString& description = FSumator.GetItem(i)->Description();
    if (!description.isEmpty()) return description;
  }
  return QString();
}

// ---------------------------------------------------------------------------
// persistence

QString TPoleFormularza::IdValueLine(const QString& pValue) {
  QString text = QString::number(ID()) + QLatin1Char('=') + pValue;
  // The qualified call bypasses virtual dispatch. A kind's GetAsText comes here through
  // IdValueText, so a virtual call would recurse without end.
  if (ChildCount() > 0) text += QStringLiteral("\r\n") + TPoleFormularza::GetAsText();
  return text;
}

QString TPoleFormularza::ValueAttribute(TXmlElement pNode) { return pNode.Attribute(QStringLiteral("value")); }

void TPoleFormularza::SetValueAttribute(TXmlElement pNode, const QString& pText) {
  SetAttributeUtf8(pNode, "value", pText);
}

void TPoleFormularza::SaveValue(TXmlElement pNode) {
  TFormNode::SaveValue(pNode);
  if (FSumator.Count() == 0) {
    SetAttributeUtf8(pNode, "sumator", "");  // what an empty component list writes
  } else {
    SetAttributeUtf8(pNode, "sumator", FSumator.Value());
  }
  // to_chars writes no terminator, so one byte of the buffer is held back for it.
  char lastUpdateBy[16];
  *std::to_chars(lastUpdateBy, lastUpdateBy + sizeof lastUpdateBy - 1, static_cast<int>(FLastUpdateBy)).ptr = '\0';
  SetAttributeUtf8(pNode, "lastupdateby", lastUpdateBy);
}

void TPoleFormularza::LoadFromNode(TXmlElement pNode, int pOfset) {
  // Read before "lastupdateby": restoring components writes the field's value, which records an
  // external writer, and the saved writer must replace that one.
  if (!AttributeIsEmptyUtf8(pNode, "sumator")) FSumator.SetValue(pNode.Attribute(QStringLiteral("sumator")));
  const char* digit = nullptr;
  if (AttributeTextUtf8(pNode, "lastupdateby", &digit) == TXmlAttributeText::kSimple && digit[0] >= '0' &&
      digit[0] <= '9' && digit[1] == '\0') {
    // The usual value, one digit, read without a copy.
    const int n = digit[0] - '0';
    // "2" gives lubCalculations; a lone digit from 3 to 9 is dropped here and does not reach the
    // slower branch. The direct assignment reports no update.
    if (n >= lubUndefined && n <= lubCalculations) FLastUpdateBy = static_cast<TEnumLastUpdateBy>(n);
  } else if (const QString lastUpdateBy = pNode.Attribute(QStringLiteral("lastupdateby")); !lastUpdateBy.isEmpty()) {
    // Only the three known values become the enumeration; anything else in
    // a file leaves the field's own value.
    int n = -1;
    if (TryStrToInt(lastUpdateBy, n) && n >= lubUndefined && n <= lubCalculations) {
      FLastUpdateBy = static_cast<TEnumLastUpdateBy>(n);
    }
  }
  TFormNode::LoadFromNode(pNode, pOfset);
}

// PerformSynchro and Propagate (the synchronisation of like fields) are in
// TPoleFormularzaSynchro.cpp.
