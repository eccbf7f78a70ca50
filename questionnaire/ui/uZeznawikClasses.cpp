/*
 * Mirrors a tree of model nodes with UI-side objects: items hold fields and collections, and
 * collections hold items. An object is built in two steps, the constructor and then
 * AfterConstruction, which fills in its content, and it ends through Free. Typed text enters at
 * TZeznawikField::SetAsText, is converted by field type and stored in the model; then the root
 * refreshes the tree, reloading messages and calling the update listeners. RemoveIntf cuts the
 * mirrors from the model, and a collection's AssignIntf binds them to new nodes. Items and
 * collections also build their frames, each calling the other, with lock flags that stop the
 * recursion.
 */
#include "questionnaire/ui/uZeznawikClasses.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikFrames.h"

#include "document/ItemValueText.h"
#include "engine/FieldVariant.h"
#include "platform/TextFormat.h"
#include "transfer/UDataTransferExports.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

// The wait cursor while a typed answer is stored (nested).
class TZwkWaitCursor {
 public:
  TZwkWaitCursor() {
    // With a plain QCoreApplication, or no application at all, the cast gives null and the cursor
    // is left alone, so fields can be filled without a GUI.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
      FOn = true;
    }
  }
  ~TZwkWaitCursor() {
    if (FOn) QGuiApplication::restoreOverrideCursor();
  }
  // A copy would restore the cursor a second time and undo an outer scope's wait cursor.
  TZwkWaitCursor(const TZwkWaitCursor&) = delete;
  TZwkWaitCursor& operator=(const TZwkWaitCursor&) = delete;

 private:
  bool FOn = false;
};

// Sets a flag for the scope, restoring the old value on every exit.
class TZwkFlagScope {
 public:
  // The old value is taken in the initialiser list, before the body overwrites the flag, so nested
  // scopes unwind to the right value. The flag must outlive the scope.
  TZwkFlagScope(bool& Flag, bool Value) : FFlag(Flag), FOld(Flag) { FFlag = Value; }
  ~TZwkFlagScope() { FFlag = FOld; }
  TZwkFlagScope(const TZwkFlagScope&) = delete;
  TZwkFlagScope& operator=(const TZwkFlagScope&) = delete;

 private:
  bool& FFlag;
  bool FOld;
};

template <class T>
void EraseOne(std::vector<T*>& list, const T* p) {
  // Removes the first match only, and an absent pointer changes nothing. Just the address is
  // compared, so the object behind it is not touched.
  auto it = std::find(list.begin(), list.end(), p);
  if (it != list.end()) list.erase(it);
}

bool IsTextVariant(const QVariant& v) { return v.metaType().id() == QMetaType::QString; }

bool IsIntegerVariant(const QVariant& v) {
  // Bool is left out, so a Bool value is not read as a number by the integer branch of AsText.
  switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

bool IsFloatVariant(const QVariant& v) {
  const int id = v.metaType().id();
  return id == QMetaType::Double || id == QMetaType::Float;
}

// "0" false; any other whole number true; "True"/"False" in any case.
bool TryTextToBool(const QString& text, bool& value) {
  // When the text is neither a number nor a word it knows, the result is false and value keeps
  // what the caller put there. "-1", the text AsText gives for a ticked box, reads back as true.
  const QString t = text.trimmed();
  std::int64_t n = 0;
  if (TryStrToInt64(t, n)) {
    value = n != 0;
    return true;
  }
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
    value = true;
    return true;
  }
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
    value = false;
    return true;
  }
  return false;
}

// Midnight in UTC keeps the calendar day independent of the local time zone and of daylight
// saving.
QDateTime DateValue(const QDate& d) { return QDateTime(d, QTime(0, 0), Qt::UTC); }

}  // namespace

// --- TZeznawikBaseClass ----------------------------------------------------------------------------

TZeznawikBaseClass::TZeznawikBaseClass(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& ZezNode)
    : FOwner(Owner), FZezNode(ZezNode) {
  // The owner can reach this object through FChilds from here on, before AfterConstruction has
  // run. The root has no owner and so registers nowhere.
  if (FOwner) {
    FOwner->FChilds.push_back(this);
    if (auto* z = FOwner->Zeznawik()) z->RegisterObject(this);
  }
}

TZeznawikBaseClass::~TZeznawikBaseClass() {
  // Set first, so that whatever the steps below trigger sees an object on its way out;
  // UpdateControls returns at once in this state.
  FClassState = acsDestroy;
  uZeznawik::TZeznawik* z = FOwner ? FOwner->Zeznawik() : nullptr;
  if (z) z->UnregisterObject(this);
  if (FOwner) EraseOne(FOwner->FChilds, this);
  FreeUserMessages();
  FUserMessagesDeep.clear();
  FZezNode.reset();
  // z can be set only when FOwner is, so FOwner needs no test of its own. An owner that is being
  // destroyed suppresses the refresh; otherwise freeing a subtree would refresh the whole tree
  // once per child.
  if (z && FOwner->ClassState() != acsDestroy && !FLockUpdateControls) z->UpdateControls();
}

// The object must come from new and must not be used after this call.
void TZeznawikBaseClass::Free() {
  BeforeDestruction();
  delete this;
}

void TZeznawikBaseClass::AfterConstruction() {
  // A child made while its owner is still in acsCreate leaves the refresh to the owner, so a
  // subtree built in one go does not refresh for each part.
  if ((!FOwner || FOwner->ClassState() != acsCreate) && !FLockUpdateControls) {
    if (auto* z = Zeznawik()) z->UpdateControls();
  }
  FClassState = acsIdle;
}

void TZeznawikBaseClass::BeforeDestruction() { FClassState = acsDestroy; }

void TZeznawikBaseClass::UpdateControls() {
  if (FClassState == acsDestroy) return;
  // Messages are loaded before the children and the listeners run, so a listener called below
  // already sees the new ones.
  LoadUserMessages();
  // By index: a refresh may free a mirror further on.
  for (std::size_t i = 0; i < FChilds.size(); ++i) FChilds[i]->UpdateControls();
  for (std::size_t i = 0; i < FUpdateEventList.size(); ++i) {
    // The callback is copied because it may remove itself from the list, which would destroy the
    // function while it runs.
    auto cb = FUpdateEventList[i].second;
    if (cb) cb(this);
  }
}

void TZeznawikBaseClass::AssignIntf(const TIntf<IZezNode>& Node) { FZezNode = Node; }

void TZeznawikBaseClass::RemoveIntf() {
  // The lock covers the whole walk, since the children change or vanish one by one.
  TZeznawikLockScope lock(this);
  FZezNode.reset();
  // Fields free themselves in RemoveIntf and leave FChilds through their destructor. Going
  // backwards keeps the lower indexes valid, and the size is tested again in case a call removed
  // more than one entry.
  for (int i = static_cast<int>(FChilds.size()) - 1; i >= 0; --i) {
    if (i < static_cast<int>(FChilds.size())) FChilds[static_cast<std::size_t>(i)]->RemoveIntf();
  }
}

// A key may be added more than once. RemoveOnUpdate takes off just the first entry with that key,
// so each add needs its own removal.
void TZeznawikBaseClass::AddOnUpdate(const void* Key, TZeznawikNotify Callback) {
  FUpdateEventList.emplace_back(Key, std::move(Callback));
}

void TZeznawikBaseClass::RemoveOnUpdate(const void* Key) {
  auto it = std::find_if(FUpdateEventList.begin(), FUpdateEventList.end(),
                         [Key](const auto& e) { return e.first == Key; });
  if (it != FUpdateEventList.end()) FUpdateEventList.erase(it);
}

uZeznawik::TZeznawik* TZeznawikBaseClass::Zeznawik() {
  // The root is searched for up the owner chain, starting with this object, and remembered once
  // found. A failed search is not remembered, so the next call tries again.
  if (!FZeznawik) {
    for (TZeznawikBaseClass* m = this; m; m = m->FOwner) {
      if (auto* z = dynamic_cast<uZeznawik::TZeznawik*>(m)) {
        FZeznawik = z;
        break;
      }
    }
  }
  return FZeznawik;
}

// The result is rebuilt on each call and points into the message lists of the mirrors below. It is
// good only until one of those mirrors reloads or frees its messages, so use it at once and do not
// keep it.
const std::vector<const TZeznawikMessage*>& TZeznawikBaseClass::UserMessagesDeep() {
  FUserMessagesDeep.clear();
  CollectDeep(this);
  return FUserMessagesDeep;
}

void TZeznawikBaseClass::CollectDeep(TZeznawikBaseClass* Mirror) {
  // Only a field can hide its messages from the main list, and its children are still visited. A
  // mirror's own messages come before those of its children.
  auto* field = dynamic_cast<TZeznawikField*>(Mirror);
  if (!field || field->IsMessageVisibleInMainList())
    for (const auto& m : Mirror->FUserMessages) FUserMessagesDeep.push_back(&m);
  for (auto* c : Mirror->FChilds) CollectDeep(c);
}

void TZeznawikBaseClass::FreeUserMessages() {
  FUserMessagesDeep.clear();
  // Over a copy: a listener may cause a refresh of its own.
  const std::vector<TZeznawikMessage> gone = std::move(FUserMessages);
  // Moving the vector leaves the messages at their addresses, so listeners get the pointer they
  // already know. The messages die when this method returns, so a listener has to drop its pointer
  // during the call.
  FUserMessages.clear();
  for (const TZeznawikMessage& m : gone) m.NotifyFree();
}

void TZeznawikBaseClass::LoadUserMessages() {
  FreeUserMessages();
  // The old messages are already gone here, so a mirror with messages switched off, or without a
  // node, ends with an empty list.
  if (!FEnabledMessages || !FZezNode) return;
  TIntf<IUserMessagesCol> messages = FZezNode->GetUserMessages();
  const int count = messages ? messages->GetItemCount() : 0;
  if (count == 0) return;
  TIntf<ICustomDataTransferSet> set;
  if (uZeznawik::TZeznawik* z = Zeznawik(); z && z->ZeznawikIntf()) set = z->ZeznawikIntf()->GetZestaw();
  // The item the messages belong to: this one, or the item of a field.
  auto* item = dynamic_cast<TZeznawikItem*>(this);
  if (!item && dynamic_cast<TZeznawikField*>(this)) item = dynamic_cast<TZeznawikItem*>(FOwner);
  static const QString placeholder = QStringLiteral("##NazwaFormatkiZeznawik##");
  for (int i = 0; i < count; ++i) {
    TIntf<IUserMessage> m = messages->GetItem(i);
    // Informational messages are not mirrored, so the list can be shorter than the model's count.
    if (!m || m->GetWeight() == err_Info) continue;
    QString text = ConvertErrorText(set, m->GetText(), true);
    // The placeholder becomes the item's caption, for example "Dochody nr 2". Mirrors that are
    // neither an item nor a field of one keep the text as it came.
    if (item && text.contains(placeholder, Qt::CaseInsensitive))
      text.replace(placeholder, item->Caption(), Qt::CaseInsensitive);
    TZeznawikMessage message;
    message.Text = text;
    message.Weight = m->GetWeight();
    message.Owner = this;
    FUserMessages.push_back(std::move(message));
  }
}

// --- TZeznawikMessage ---------------------------------------------------------------------------------

void TZeznawikMessage::AddOnFreeEvent(const void* Key, TZeznawikMessageNotify Callback) {
  // Registration belongs to this one message object. A reload makes new messages with empty
  // listener lists, so listeners must register again.
  OnFreeEventList.emplace_back(Key, std::move(Callback));
}

void TZeznawikMessage::RemoveOnFreeEvent(const void* Key) {
  auto it = std::find_if(OnFreeEventList.begin(), OnFreeEventList.end(),
                         [Key](const auto& e) { return e.first == Key; });
  if (it != OnFreeEventList.end()) OnFreeEventList.erase(it);
}

void TZeznawikMessage::NotifyFree() const {
  // The walk runs over a copy, so a listener may unregister during its call. One that is removed
  // by an earlier listener is still called this time.
  const auto list = OnFreeEventList;
  for (const auto& e : list)
    if (e.second) e.second(this);
}

// --- TZeznawikField ----------------------------------------------------------------------------------

TZeznawikField::TZeznawikField(TZeznawikBaseClass* Owner, const TIntf<IZezField>& ZezField)
    : TZeznawikBaseClass(Owner, TIntf<IZezNode>(ZezField)), FZezField(ZezField) {
  // Each typed interface stays null when the model field does not support it. FieldType and the
  // conversions decide by which of them are set.
  FZezCurrency = Supports<IZezCurrency>(ZezField);
  FZezText = Supports<IZezText>(ZezField);
  FZezFloat = Supports<IZezFloat>(ZezField);
  FZezInteger = Supports<IZezInteger>(ZezField);
  FZezDate = Supports<IZezDate>(ZezField);
  FZezBoolean = Supports<IZezBoolean>(ZezField);
  FZezEnum = Supports<IZezEnumeration>(ZezField);
  // Keeps AfterConstruction and the destructor from refreshing the whole tree for a single field;
  // the owner's refresh covers it.
  FLockUpdateControls = true;
  // FKogo comes from the nearest collection up the owner chain and stays at its default when there
  // is none.
  for (TZeznawikBaseClass* m = Owner; m; m = m->Owner()) {
    if (auto* c = dynamic_cast<TZeznawikCollection*>(m)) {
      FKogo = c->MenuKogo();
      break;
    }
  }
  if (auto* item = dynamic_cast<TZeznawikItem*>(Owner)) {
    // The item learns of edits through these hooks, apart from OnChange, which is left to other
    // users. TZeznawikItem::SetAsText takes the first hook off while it restores a snapshot and
    // then puts back the same call, so change both places together.
    OnChangeInternal = [item](TZeznawikField* f) { item->OnFieldChanged(f); };
    OnChangeTrackingInternal = [item](TZeznawikField* f) { item->OnFieldTrackingChanged(f); };
  }
  if (auto* bi = dynamic_cast<TZeznawikBaseItem*>(Owner)) bi->FZeznawikFields.push_back(this);
}

TZeznawikField::~TZeznawikField() {
  FClassState = acsDestroy;
  if (auto* bi = dynamic_cast<TZeznawikBaseItem*>(Owner())) EraseOne(bi->FZeznawikFields, this);
  if (FZeznawikControl) {
    // The control may outlive the field. The destroyed handler holds this pointer and must be cut,
    // and the control's own reference back to the field is cleared.
    QObject::disconnect(FControlGone);
    if (auto* c = dynamic_cast<IZeznawikFieldControl*>(FZeznawikControl.data())) c->SetZeznawikFieldRef(nullptr);
  }
  // Called while the typed interfaces are still held, so a listener can read the field's value one
  // last time.
  if (OnFree) OnFree(this);
  ReleaseTyped();
}

void TZeznawikField::AfterConstruction() { TZeznawikBaseClass::AfterConstruction(); }

// Afterwards FieldType gives ftUndef, Enabled gives false and AsText gives an empty string, so a
// field without a model can still be asked.
void TZeznawikField::ReleaseTyped() {
  FZezField.reset();
  FZezCurrency.reset();
  FZezText.reset();
  FZezFloat.reset();
  FZezInteger.reset();
  FZezDate.reset();
  FZezBoolean.reset();
  FZezEnum.reset();
}

void TZeznawikField::RemoveIntf() {
  {
    // The inner block ends the lock before Free deletes this object; a lock released later would
    // touch freed memory. Callers must not use the field after this call.
    TZeznawikLockScope lock(this);
    ReleaseTyped();
    TZeznawikBaseClass::RemoveIntf();
  }
  Free();
}

void TZeznawikField::UpdateControls() {
  // Remembers what SetAsText compares with. With "2+3" as the input value and 5 as the stored one,
  // "2+3" is remembered, so leaving the edit unchanged writes nothing.
  const QString input = InputValue();
  FLastValue.SetValue(input.isEmpty() ? AsText() : input);
  TZeznawikBaseClass::UpdateControls();
}

TFieldType TZeznawikField::FieldType() const {
  // The order decides when a model field supports several interfaces: text wins over currency,
  // currency over float, and so on. A field with none of them is ftField.
  if (FZezText) return ftText;
  if (FZezCurrency) return ftCurrency;
  if (FZezFloat) return ftFloat;
  if (FZezInteger) return ftInteger;
  if (FZezDate) return ftDate;
  if (FZezBoolean) return ftBoolean;
  if (FZezEnum) return ftEnum;
  if (FZezField) return ftField;
  return ftUndef;
}

bool TZeznawikField::Enabled() const { return FZezField && FZezField->GetEnabled() && FEnabledControl; }
bool TZeznawikField::IsResultField() const { return FZezField && FZezField->GetIsResult(); }
bool TZeznawikField::ReadOnly() const { return FZezField && FZezField->GetReadOnly(); }
// A field without a model counts as empty, while the other state queries answer false.
bool TZeznawikField::IsEmpty() const { return !FZezField || FZezField->GetEmpty(); }
bool TZeznawikField::SumatorEnabled() const { return FZezField && FZezField->GetSumatorEnabled(); }

QVariant TZeznawikField::AsVariant() const { return FZezField ? FZezField->GetAsVariant() : QVariant(); }

void TZeznawikField::SetAsVariant(const QVariant& Value) {
  // A field with a sum gets its value through the sum, so a direct write is ignored.
  if (!FZezField || !Sumator().isEmpty()) return;
  FZezField->SetAsVariant(Value);
}

QString TZeznawikField::InputValue() const { return FZezField ? FZezField->GetInputValue() : QString(); }
void TZeznawikField::SetInputValue(const QString& Value) {
  if (FZezField) FZezField->SetInputValue(Value);
}
QString TZeznawikField::Sumator() const { return FZezField ? FZezField->GetSumator() : QString(); }
void TZeznawikField::SetSumator(const QString& Value) {
  if (!FZezField) return;
  FZezField->SetSumator(Value);
  // Only the owning item's hook runs here; OnChange is not called for a new sum.
  if (OnChangeInternal) OnChangeInternal(this);
}
QString TZeznawikField::Note() const { return FZezField ? FZezField->GetNote() : QString(); }
void TZeznawikField::SetNote(const QString& Value) {
  if (FZezField) FZezField->SetNote(Value);
}

QString TZeznawikField::OutputFormat() const {
  if (FZezCurrency) return FZezCurrency->OutputFormat();
  if (FZezFloat) return FZezFloat->OutputFormat();
  return {};
}

QString TZeznawikField::AsFormatText() const {
  // AsText reads this flag. The scope puts it back on return, so later plain calls are not
  // formatted.
  TZwkFlagScope f(FFormated, true);
  return AsText();
}

// The text a control shows. An empty value: "0" for a choice, else the
// empty text. A value that cannot be read in the field's type shows "0"
// (a date field its placeholder). AsFormatText formats amounts and
// decimals with the field's output format (amounts followed by " zł").
QString TZeznawikField::AsText() const {
  const QVariant v = AsVariant();
  const TFieldType ft = FieldType();
  if (!v.isValid() || v.isNull()) return ft == ftEnum ? QStringLiteral("0") : QString();
  const TFormatSettings& fs = PolishFormatSettings();
  switch (ft) {
    case ftCurrency: {
      Currency c;
      bool ok = false;
      if (IsCurrencyVariant(v)) {
        c = v.value<Currency>();
        ok = true;
      } else if (IsTextVariant(v)) {
        ok = ReadAmountText(v.toString().trimmed(), c, fs) == TAmountText::Ok;
      } else {
        ok = VariantToCurrency(v, c, fs);
      }
      if (!ok) return QStringLiteral("0");
      // Raw counts ten-thousandths, so 123400 stands for 12.34 before the output format is
      // applied.
      if (FFormated)
        return FormatFloat(OutputFormat(), static_cast<long double>(c.Raw()) / 10000.0L, fs) + QStringLiteral(" zł");
      return CurrToStr(c, fs);
    }
    case ftFloat: {
      long double x = 0;
      bool ok = false;
      // Numbers are taken directly; any other kind goes through its text and the Polish number
      // settings.
      if (IsFloatVariant(v) || IsIntegerVariant(v)) {
        x = v.toDouble();
        ok = true;
      } else {
        ok = TryStrToFloat(VariantToText(v, fs), x, fs);
      }
      if (!ok) return QStringLiteral("0");
      return FFormated ? FormatFloat(OutputFormat(), x, fs) : FloatToStr(x, fs);
    }
    case ftInteger:
    case ftEnum: {
      // Only integer variants and text holding a whole number are read. A Double or a Bool shows
      // "0".
      if (IsIntegerVariant(v)) return QString::number(v.toLongLong());
      std::int64_t n = 0;
      if (IsTextVariant(v) && TryStrToInt64(v.toString().trimmed(), n)) return QString::number(n);
      return QStringLiteral("0");
    }
    case ftDate: {
      // Dates are written and read with the Formul settings, the same ones SetAsText uses, so the
      // shown text parses back to the same day.
      const TFormatSettings& ffs = FormulFormatSettings();
      QDate d;
      if (v.metaType().id() == QMetaType::QDateTime) d = v.toDateTime().date();
      else if (v.metaType().id() == QMetaType::QDate) d = v.toDate();
      else if (IsTextVariant(v)) d = ParseFormulDate(v.toString().trimmed(), ffs);
      return d.isValid() ? DateToFormulText(d, ffs) : kZeznawikNoDateText;
    }
    case ftBoolean: {
      bool b = false;
      if (v.metaType().id() == QMetaType::Bool) b = v.toBool();
      else if (!TryTextToBool(VariantToText(v, fs), b)) return QStringLiteral("0");
      // A ticked box is "-1", which TryTextToBool turns back into true because it is not zero.
      return b ? QStringLiteral("-1") : QStringLiteral("0");
    }
    default:
      return VariantToText(v, fs);
  }
}

// Stores what the user typed. A field with a sum is filled by its sum
// editor only; the same text is not written twice (a check box always
// writes). Text that does not parse in the field's type is stored as text.
void TZeznawikField::SetAsText(const QString& Value) {
  if (!Sumator().isEmpty()) return;
  const TFieldType ft = FieldType();
  if (FLastValue.Assigned() && FLastValue.Value() == Value && ft != ftBoolean) return;
  QString text = Value;
  // The suffix AsFormatText adds is taken off again, so "12,50 zł" is handled as "12,50".
  if (ft == ftCurrency) text = text.remove(QStringLiteral("zł")).trimmed();
  {
    // This block ends before the change handlers below, so they run with the normal cursor back.
    TZwkWaitCursor wait;
    if (FZezField) {
      const TFormatSettings& fs = FormulFormatSettings();
      // The typed text is stored before any conversion, so it is kept even when no value can be
      // made of it.
      FZezField->SetInputValue(text);
      // Blank text clears the value with an invalid variant instead of storing an empty string.
      if (text.trimmed().isEmpty()) {
        FZezField->SetAsVariant(QVariant());
      } else {
        switch (ft) {
          case ftCurrency: {
            // The input value keeps the expression as typed, apart from its decimal separator,
            // while the value gets the evaluated result.
            QString t = NormalizeDecimalSeparator(text, fs);
            FZezField->SetInputValue(t);
            t = EvaluateFieldExpression(t, fs);
            long double x = 0;
            // An amount with a decimal part passes through the output format first, so the stored
            // amount has no more digits than that format shows. Whole amounts skip this step.
            if (t.contains(fs.DecimalSeparator) && TryStrToFloat(t, x, fs)) t = FormatFloat(OutputFormat(), x, fs);
            Currency c;
            if (TryFormulTextToCurr(t, c, PolishFormatSettings())) FZezField->SetAsVariant(CurrencyVariant(c));
            else FZezField->SetAsVariant(t);
            break;
          }
          case ftFloat: {
            // Unlike an amount, a decimal is not cut to the output format. If the evaluated text
            // is no number, the typed text is stored, not the evaluated one.
            QString t = NormalizeDecimalSeparator(text, fs);
            FZezField->SetInputValue(t);
            t = EvaluateFieldExpression(t, fs);
            long double x = 0;
            if (TryStrToFloat(t, x, PolishFormatSettings())) FZezField->SetAsVariant(static_cast<double>(x));
            else FZezField->SetAsVariant(text);
            break;
          }
          case ftInteger:
          case ftEnum: {
            std::int64_t n = 0;
            if (TryStrToInt64(text.trimmed(), n)) FZezField->SetAsVariant(QVariant(static_cast<qlonglong>(n)));
            else FZezField->SetAsVariant(text);
            break;
          }
          case ftDate: {
            const QDate d = ParseFormulDate(text.trimmed(), fs);
            if (d.isValid()) FZezField->SetAsVariant(DateValue(d));
            else FZezField->SetAsVariant(text);
            // Repeated after the value is set, so the typed text is what the field ends up with,
            // whatever setting the value did to it.
            FZezField->SetInputValue(text);
            break;
          }
          case ftBoolean: {
            bool b = false;
            if (TryTextToBool(text, b)) FZezField->SetAsVariant(b);
            else FZezField->SetAsVariant(text);
            FZezField->SetInputValue(text);
            break;
          }
          default:
            FZezField->SetAsVariant(text);
            break;
        }
      }
    }
    FLastValue.SetValue(text);
    if (auto* z = Zeznawik()) {
      // TreeLockUpdate is raised just for this refresh and then gets its former value back.
      TZwkFlagScope tree(z->TreeLockUpdate, true);
      z->UpdateControls();
    }
  }
  // Handlers run after the store and the refresh, so they read the new value. The item's hook
  // comes first and also runs for text that did not parse.
  if (OnChangeInternal) OnChangeInternal(this);
  if (OnChange) OnChange(this);
}

void TZeznawikField::SetZeznawikControl(QWidget* Control) {
  // The link to the former control has to go first, or its destruction would later clear the
  // pointer to the new one. Passing null only unbinds.
  QObject::disconnect(FControlGone);
  FZeznawikControl = Control;
  if (!Control) return;
  if (auto* c = dynamic_cast<IZeznawikFieldControl*>(Control)) c->SetZeznawikFieldRef(this);
  FControlGone = QObject::connect(Control, &QObject::destroyed, [this] { FZeznawikControl = nullptr; });
}

void TZeznawikField::SelectOnTree() {
  auto* item = dynamic_cast<TZeznawikItem*>(Owner());
  auto* z = Zeznawik();
  if (item && z && z->SelectTreeItem) z->SelectTreeItem(item);
}

// Empty unless KOLTAR_ZEZNAWIK_TEST_DATA is defined. Values go through SetAsText as if typed:
// amounts from 0 to 9999, other numbers from 0 to 99. Dates and choices are left as they are.
void TZeznawikField::SetRandomData() {
#ifdef KOLTAR_ZEZNAWIK_TEST_DATA
  if (!Enabled() || !FEnabledControl || IsResultField()) return;
  auto* rnd = QRandomGenerator::global();
  switch (FieldType()) {
    case ftText: {
      QString s;
      for (int i = 0; i < 12; ++i) s += QChar(u'a' + rnd->bounded(26));
      SetAsText(s);
      break;
    }
    case ftCurrency:
      SetAsText(QString::number(rnd->bounded(10000)));
      break;
    case ftFloat:
    case ftInteger:
      SetAsText(QString::number(rnd->bounded(100)));
      break;
    case ftBoolean:
      SetAsText(QStringLiteral("-1"));
      break;
    default:
      break;
  }
#endif
}

// --- TZeznawikBaseItem -------------------------------------------------------------------------------

TZeznawikBaseItem::~TZeznawikBaseItem() {
  // Fields and collections must go in this body. Their destructors cast the owner to
  // TZeznawikBaseItem to leave its lists, which no longer works once this part is destroyed. The
  // state set here also keeps each of them from refreshing the tree.
  FClassState = acsDestroy;
  DestroyFields();
  TZeznawikBaseItem::DestroyCollections();
}

void TZeznawikBaseItem::AfterConstruction() {
  // The content is made before the base call sets acsIdle, so the children find their owner still
  // being created and skip their own refresh.
  CreateContent();
  TZeznawikBaseClass::AfterConstruction();
}

void TZeznawikBaseItem::CreateContent() {
  CreateFields();
  CreateCollections();
}

void TZeznawikBaseItem::DestroyFields() {
  // A field's destructor already takes it off the list. The EraseOne after it finds nothing then,
  // but guarantees that the loop moves on.
  while (!FZeznawikFields.empty()) {
    TZeznawikField* f = FZeznawikFields.back();
    f->Free();
    EraseOne(FZeznawikFields, f);
  }
}

void TZeznawikBaseItem::DestroyCollections() {
  while (!FZeznawikCollections.empty()) {
    TZeznawikCollection* c = FZeznawikCollections.back();
    c->Free();
    EraseOne(FZeznawikCollections, c);
  }
}

// --- TZeznawikItem -----------------------------------------------------------------------------------

TZeznawikItem::TZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& ZezNode)
    : TZeznawikBaseItem(Owner, ZezNode) {}

TZeznawikItem::~TZeznawikItem() {
  FClassState = acsDestroy;
  // The listener still finds the fields and sub-collections, which are freed later by the base
  // destructor.
  if (OnFree) OnFree(this);
  // Done before DestroyFrame, whose refresh of the collection's frame should no longer count this
  // item.
  if (auto* c = Collection()) EraseOne(c->FZeznawikItems, this);
  DestroyFrame();
}

void TZeznawikItem::AfterConstruction() {
  // Calls CreateContent itself and then the grandparent's AfterConstruction, because
  // TZeznawikBaseItem's version would create the content twice. The snapshot needs the fields to
  // exist, and the item joins its collection before the refresh can look for it there.
  CreateContent();
  FAsTextInternal = AsText();
  if (auto* c = Collection()) c->FZeznawikItems.push_back(this);
  TZeznawikBaseClass::AfterConstruction();
}

TZeznawikCollection* TZeznawikItem::Collection() const { return dynamic_cast<TZeznawikCollection*>(Owner()); }

// Gives 0 without a collection, and also while the item is not yet in the list, as during its
// CreateContent.
int TZeznawikItem::Index() const {
  auto* c = Collection();
  if (!c) return 0;
  const auto& items = c->ZeznawikItems();
  auto it = std::find(items.begin(), items.end(), this);
  return it == items.end() ? 0 : static_cast<int>(it - items.begin());
}

QString TZeznawikItem::GetCaption() {
  auto* c = Collection();
  if (!c) return {};
  QString s = c->ItemCaption();
  // A collection limited to one item shows the bare caption. Otherwise the position is added
  // counting from one, so index 2 gives " nr 3".
  if (c->MaxCount() != 1) s += QStringLiteral(" nr ") + QString::number(Index() + 1);
  return s;
}

QString TZeznawikItem::GetTreeItemCaption() {
  auto* c = Collection();
  if (!c) return {};
  QString s = c->GetTreeItemCaption();
  if (c->MaxCount() != 1) s += QStringLiteral(" nr ") + QString::number(Index() + 1);
  return s;
}

void TZeznawikItem::Delete() {
  // Only the model's node is asked to go; this mirror is not freed here.
  if (ZezNode()) ZezNode()->Delete();
}

void TZeznawikItem::OnFieldChanged(TZeznawikField*) {
  // The accept and cancel panel follows the comparison with the snapshot, so typing the old value
  // back hides it again.
  if (FZeznawikFrame) FZeznawikFrame->SetAcceptCancelContentVisible(IsModified());
}

void TZeznawikItem::OnFieldTrackingChanged(TZeznawikField*) {
  if (FZeznawikFrame) FZeznawikFrame->CheckModifiedPanel();
}

// One entry per field: "Suma=" and the sum for a field with a sum; the
// input value when the shown text is empty and the input is not (apart
// from check boxes); else the shown text.
QString TZeznawikItem::AsText() const {
  QStringList entries;
  for (TZeznawikField* f : ZeznawikFields()) {
    const QString sum = f->Sumator();
    if (!sum.isEmpty()) {
      entries << QStringLiteral("Suma=") + sum;
      continue;
    }
    const QString shown = f->AsText();
    const QString input = f->InputValue();
    if (shown.isEmpty() && !input.isEmpty() && f->FieldType() != ftBoolean) entries << input;
    else entries << shown;
  }
  // Empty entries are kept, so there is one entry per field in field order. SetAsText relies on
  // this when it restores by position.
  return ToCommaText(entries);
}

void TZeznawikItem::SetAsText(const QString& Value) {
  const QStringList entries = FromCommaText(Value);
  const auto& fields = ZeznawikFields();
  // A snapshot that does not fit the item's fields restores nothing, so no
  // field is left half restored.
  if (entries.size() < static_cast<qsizetype>(fields.size())) return;
  uZeznawik::TZeznawik* z = Zeznawik();
  {
    TZeznawikLockScope lock(z);
    // A copy, so that the loop does not depend on the item's list while the setters run.
    const std::vector<TZeznawikField*> list = fields;
    for (std::size_t i = 0; i < list.size(); ++i) {
      TZeznawikField* f = list[i];
      // Puts the hook and the undo counter back at the end of each round, also when a setter
      // throws.
      struct THookBack {
        TZeznawikItem* Item;
        TZeznawikField* Field;
        uZeznawik::TZeznawik* Z;
        ~THookBack() {
          Field->OnChangeInternal = [item = Item](TZeznawikField* s) { item->OnFieldChanged(s); };
          if (Z) --Z->SaveRedoUndoLockCounter;
        }
      };
      if (z) ++z->SaveRedoUndoLockCounter;
      // Without the hook the restore does not make the item compare itself with the snapshot after
      // every field.
      f->OnChangeInternal = nullptr;
      THookBack back{this, f, z};
      const QString& e = entries[static_cast<qsizetype>(i)];
      // "Suma=" has five characters, so mid(5) leaves the sum itself.
      if (e.startsWith(QStringLiteral("Suma="))) f->SetSumator(e.mid(5));
      else f->SetAsText(e);
    }
  }
  // One refresh after the lock is gone stands for all the fields restored above.
  if (z) z->UpdateControls();
  if (FZeznawikFrame) FZeznawikFrame->SetAcceptCancelContentVisible(false);
}

void TZeznawikItem::SaveAsText() {
  // Accepting makes the present texts the new snapshot, so IsModified is false until the next
  // change.
  FAsTextInternal = AsText();
  if (FZeznawikFrame) FZeznawikFrame->SetAcceptCancelContentVisible(false);
}

void TZeznawikItem::LoadAsText() {
  // FLoadingFromText is up only while the last snapshot is being put back, and drops even if the
  // restore throws.
  TZwkFlagScope loading(FLoadingFromText, true);
  SetAsText(FAsTextInternal);
}

bool TZeznawikItem::IsModified() const { return AsText() != FAsTextInternal; }

bool TZeznawikItem::IsControlModified() const { return FZeznawikFrame && FZeznawikFrame->IsControlModified(); }

void TZeznawikItem::UpdateTreeItemCaption() {
  auto* z = Zeznawik();
  if (z && z->UpdateTreeItem) z->UpdateTreeItem(this);
}

void TZeznawikItem::FrameDestroyed() { FZeznawikFrame = nullptr; }

void TZeznawikItem::CreateFrame(TZeznawikField* FocusedZeznawikField) {
  TZwkWaitCursor wait;
  uZeznawik::TZeznawik* z = Zeznawik();
  if (z) z->RodzajRozliczeniaChanged = false;
  // The overview of a section (or of all, as the tab shows it on entry)
  // leaves the area to the frame.
  if (z && z->MainFrame) z->MainFrame->HideSectionOverview();
  TZeznawikCollection* coll = Collection();
  // This first builds the frames of the owners above and then those of the collection's items,
  // which can include this one. That is why FZeznawikFrame is tested only afterwards.
  if (coll) coll->CreateCollectionFrame();
  if (!FZeznawikFrame && !FLockCreateFrame) {
    // Creating the sub-collections' frames leads back to this method; the flag stops a second
    // frame from being made.
    TZwkFlagScope lockFrame(FLockCreateFrame, true);
    if (z) z->ShowSubTree(this);
    QWidget* host = nullptr;
    if (coll) {
      coll->CreateCollectionFrame();
      if (coll->ZeznawikBaseCollectionFrame()) host = coll->ZeznawikBaseCollectionFrame()->Container();
    }
    std::unique_ptr<QDialog> form;
    QScrollArea* scroll = nullptr;
    QWidget* fallback = nullptr;
    if (FShowModalForm && ZeznawikFrameServices().MakeModalForm) {
      form.reset(ZeznawikFrameServices().MakeModalForm(this, z ? z->OwnerComponent() : nullptr, &scroll));
      fallback = scroll;
    } else if (FShowModalForm) {
      form = std::make_unique<QDialog>(z ? z->OwnerComponent() : nullptr);
      auto* layout = new QVBoxLayout(form.get());
      layout->setContentsMargins(0, 0, 0, 0);
      scroll = new QScrollArea(form.get());
      scroll->setWidgetResizable(true);
      layout->addWidget(scroll);
      fallback = scroll;
    } else {
      fallback = z ? z->OwnerComponent() : nullptr;
    }
    // The collection's container is preferred. With no parent at all no frame is made, and in the
    // modal case no dialog is shown.
    QWidget* parent = host ? host : fallback;
    TZeznawikFrameClass frameClass = parent ? GetFrameClass() : TZeznawikFrameClass();
    TZeznawikBaseFrame* frame = frameClass ? frameClass(parent) : nullptr;
    if (frame) {
      // Set before the steps below, because the sub-collections look up this frame for their
      // parent and position.
      FZeznawikFrame = frame;
      frame->setObjectName(QString());
      FFrameGone = QObject::connect(frame, &QObject::destroyed, [this] { FrameDestroyed(); });
      frame->SetZeznawikItem(this);
      if (!FShowModalForm) {
        // The frame goes under the lowest widget already in the parent. With one at 0 of height
        // 200 and one at 200 of height 150, it lands at 350. Separate windows are not counted.
        int top = 0;
        for (QObject* o : parent->children()) {
          auto* w = qobject_cast<QWidget*>(o);
          if (w && w != frame && !w->isWindow()) top = std::max(top, w->y() + w->height());
        }
        frame->move(0, top);
      }
      // Has to follow the placement above, since these frames are children of the same parent and
      // would push this one down.
      for (TZeznawikCollection* sub : ZeznawikCollections()) sub->CreateCollectionFrame();
      if (coll) coll->UpdateCollectionFrame();
      if (FShowModalForm) {
        form->setWindowTitle(QStringLiteral("Zeznawik - ") + Caption());
        // The scroll area takes the frame over from the parent it was created in.
        scroll->setWidget(frame);
        // The window takes the frame's size (its own host knows its
        // border), the frame at least its design width.
        frame->resize(std::max(frame->width(), static_cast<int>(frame->MinWidth())), frame->height());
        if (const auto& fit = ZeznawikFrameServices().ModalFrameResized) fit(form.get(), frame);
        else form->resize(frame->width(), frame->height());
        FFocusFieldOnShowForm = FocusedZeznawikField;
        // The field asked for matters only in the modal case. Without a control of its own, the
        // frame's first control gets the focus.
        if (FocusedZeznawikField && FocusedZeznawikField->ZeznawikControl())
          FocusedZeznawikField->ZeznawikControl()->setFocus();
        else
          frame->SetFocusFirstControl();
        // Blocks until the dialog is closed. For the dialog built above, the reset then deletes
        // the frame with it, and the destroyed signal clears FZeznawikFrame, which is why it is
        // tested again below.
        form->exec();
        form.reset();
      } else {
        if (parent->width() > 0) frame->resize(parent->width(), frame->height());
        frame->show();
        if (coll && z && z->CreateAllFrames) {
          // A copy, as building frames may change the collection. Items that already have a frame
          // skip the building part.
          const std::vector<TZeznawikItem*> items = coll->ZeznawikItems();
          auto it = std::find(items.begin(), items.end(), this);
          if (it != items.end())
            for (++it; it != items.end(); ++it) (*it)->CreateFrame(nullptr);
        }
      }
    }
  }
  AfterCreateFrame();
  if (FZeznawikFrame) {
    // The next widget in the focus chain is the frame's first child in tab order. A frame without
    // children would lead outside, hence the ancestor test.
    if (QWidget* first = FZeznawikFrame->nextInFocusChain(); first && FZeznawikFrame->isAncestorOf(first))
      first->setFocus();
  }
}

void TZeznawikItem::DestroyFrame() {
  if (FZeznawikFrame) {
    TZeznawikBaseFrame* frame = FZeznawikFrame;
    // The signal is cut first, because this method clears the pointers itself and the frame may be
    // deleted after this item is gone.
    QObject::disconnect(FFrameGone);
    frame->SetZeznawikItem(nullptr);
    FZeznawikFrame = nullptr;
    // A visible frame may be handling the very click that led here, so its deletion waits for the
    // event loop. A hidden one goes at once.
    if (frame->isVisible()) frame->deleteLater();
    else delete frame;
  }
  if (auto* c = Collection()) {
    if (c->ClassState() != acsDestroy) c->UpdateCollectionFrame();
  }
}

// --- TZeznawikCollection -----------------------------------------------------------------------------

TZeznawikCollection::TZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& ZezCollection)
    : TZeznawikBaseClass(Owner, TIntf<IZezNode>(ZezCollection)), FZezCollection(ZezCollection) {
  if (auto* bi = dynamic_cast<TZeznawikBaseItem*>(Owner)) bi->FZeznawikCollections.push_back(this);
}

TZeznawikCollection::~TZeznawikCollection() {
  FClassState = acsDestroy;
  if (OnFree) OnFree(this);
  if (auto* bi = dynamic_cast<TZeznawikBaseItem*>(Owner())) EraseOne(bi->FZeznawikCollections, this);
  // The order matters: the frame is let go before the items, and Clear runs while this is still a
  // TZeznawikCollection, because an item's destructor casts its owner to that type to leave the
  // list.
  DestroyCollectionFrame();
  Clear();
  FZezCollection.reset();
}

void TZeznawikCollection::AfterConstruction() {
  // Loaded before the base call sets acsIdle, so the items do not each refresh the tree.
  Load();
  TZeznawikBaseClass::AfterConstruction();
}

void TZeznawikCollection::Clear() {
  // Items go from the back, so the ones still there keep their index and number.
  while (!FZeznawikItems.empty()) {
    TZeznawikItem* item = FZeznawikItems.back();
    item->Free();
    EraseOne(FZeznawikItems, item);
  }
}

void TZeznawikCollection::Load() {
  if (!FZezCollection) return;
  const int n = FZezCollection->GetItemCount();
  for (int i = 0; i < n; ++i) {
    TIntf<IZezNode> node = FZezCollection->GetItem(i);
    if (!node) continue;
    // Nodes are compared by identity and those already mirrored are skipped, so a repeated Load
    // only adds what is new.
    const bool mirrored = std::any_of(FZeznawikItems.begin(), FZeznawikItems.end(),
                                      [&](TZeznawikItem* it) { return it->ZezNode() == node; });
    if (!mirrored) LoadItem(node);
  }
}

// Rebinding after the model was rebuilt: each model item goes to the first
// unbound UI item that accepts it, the rest are mirrored anew; UI items
// left without a node are bound to new model items (AssignIntfAddMode) or
// freed.
void TZeznawikCollection::AssignIntf(const TIntf<IZezNode>& Node) {
  // With three model nodes and two UI items that accept them, the third node gets a new mirror.
  // With one node and two UI items, the second is freed, or in add mode gets a newly made model
  // item.
  SetZezNode(Node);
  FZezCollection = Supports<IZezCollection>(Node);
  if (FZezCollection) {
    const int n = FZezCollection->GetItemCount();
    for (int i = 0; i < n; ++i) {
      TIntf<IZezNode> node = FZezCollection->GetItem(i);
      if (!node) continue;
      const bool bound = std::any_of(FZeznawikItems.begin(), FZeznawikItems.end(),
                                     [&](TZeznawikItem* it) { return it->ZezNode() == node; });
      if (bound) continue;
      for (TZeznawikItem* ui : FZeznawikItems) {
        if (ui->ZezNode()) continue;
        ui->AssignIntf(node);
        // An item may refuse the node by staying without one; the next unbound item is then tried.
        if (ui->ZezNode()) break;
      }
    }
  }
  Load();
  uZeznawik::TZeznawik* z = Zeznawik();
  // Taken as a copy because AddItem and Free both change the list during the walk.
  const std::vector<TZeznawikItem*> items = FZeznawikItems;
  for (TZeznawikItem* ui : items) {
    if (ui->ZezNode()) continue;
    if (z && z->AssignIntfAddMode && FZezCollection) {
      TZeznawikItem* added = AddItem();
      if (added) {
        // The old UI item takes over the new node, and the mirror AddItem made for it is dropped.
        // Freeing that mirror releases only its own reference to the node.
        ui->AssignIntf(added->ZezNode());
        added->Free();
      }
    } else {
      ui->Free();
    }
  }
}

void TZeznawikCollection::RemoveIntf() {
  // The typed pointer is dropped before the base call clears the node and the children. The items
  // left without a node are the ones AssignIntf binds again.
  FZezCollection.reset();
  TZeznawikBaseClass::RemoveIntf();
}

TZeznawikItem* TZeznawikCollection::AddItem() {
  uZeznawik::TZeznawik* z = Zeznawik();
  TZeznawikItem* item = nullptr;
  {
    // The lock covers only the creation and ends before the single refresh below. The result is
    // null when CreateNewItem makes nothing, so callers have to test it.
    TZeznawikLockScope lock(z);
    item = CreateNewItem();
  }
  if (z) {
    // Adding to a collection that is itself in Zaliczki or SkladkiZUS does not reload them; adding
    // to any other does.
    if (!z->Zaliczki.Contains(this) && !z->SkladkiZUS.Contains(this)) z->ReloadZaliczkiInternal();
    z->UpdateControls();
  }
  return item;
}

void TZeznawikCollection::Sort() {
  // Captions are compared by character codes, not by Polish collation. Only the mirror's list is
  // reordered; the model keeps its order.
  auto& v = FZeznawikItems;
  for (std::size_t i = 0; i < v.size(); ++i)
    for (std::size_t j = i + 1; j < v.size(); ++j)
      if (v[i]->TreeItemCaption() > v[j]->TreeItemCaption()) std::swap(v[i], v[j]);
}

void TZeznawikCollection::SetVisible(bool Value) {
  // Remembered even without a frame, and applied when CreateCollectionFrame makes one.
  FVisible = Value;
  if (FFrame) FFrame->setVisible(Value);
}

void TZeznawikCollection::CreateCollectionFrame() {
  auto* ownerItem = dynamic_cast<TZeznawikItem*>(Owner());
  if (!ownerItem || FFrame || FLockCreateFrame) return;
  // The owner's CreateFrame asks each of its sub-collections, this one included, for a frame; the
  // flag makes that inner call return at once.
  TZwkFlagScope lock(FLockCreateFrame, true);
  ownerItem->CreateFrame(nullptr);
  uZeznawik::TZeznawik* z = Zeznawik();
  QWidget* parent = z ? z->OwnerComponent() : nullptr;
  // The frame becomes a sibling of the owner's frame, not its child, so both are placed in the
  // same coordinates.
  if (ownerItem->ZeznawikFrame() && ownerItem->ZeznawikFrame()->parentWidget())
    parent = ownerItem->ZeznawikFrame()->parentWidget();
  FFrame = new TZeznawikBaseCollectionFrame(parent);
  FFrame->setVisible(FVisible);
  FFrame->setObjectName(QString());
  FFrame->SetZeznawikCollection(this);
  FFrameGone = QObject::connect(FFrame, &QObject::destroyed, [this] { FFrame = nullptr; });
  // Adds up the owner's frame and the collections before this one. Heights of 200 and 150 give
  // 350, and the frame is placed at 349, one pixel over its neighbour. With nothing above, it
  // stays at 0.
  int top = ownerItem->ZeznawikFrame() ? ownerItem->ZeznawikFrame()->height() : 0;
  for (TZeznawikCollection* sub : ownerItem->ZeznawikCollections()) {
    if (sub == this) break;
    if (sub->FFrame) top += sub->FFrame->height();
  }
  FFrame->move(0, std::max(0, top - 1));
  const std::vector<TZeznawikItem*> items = FZeznawikItems;
  // The items put their frames into this one, so FFrame has to be set by now; their own calls back
  // to this method then return early.
  for (TZeznawikItem* it : items) it->CreateFrame(nullptr);
}

void TZeznawikCollection::DestroyCollectionFrame() {
  if (!FFrame) return;
  TZeznawikBaseCollectionFrame* frame = FFrame;
  // As with an item's frame: signal and back reference are cut first, and a visible frame is
  // deleted only once the event loop is reached.
  QObject::disconnect(FFrameGone);
  frame->SetZeznawikCollection(nullptr);
  FFrame = nullptr;
  if (frame->isVisible()) frame->deleteLater();
  else delete frame;
}

void TZeznawikCollection::UpdateCollectionFrame() {
  if (FFrame) FFrame->UpdateFrame();
}

// --- TZeznawikCollections ----------------------------------------------------------------------------

bool TZeznawikCollections::Contains(const TZeznawikCollection* c) const {
  // Looks for the same object by address, not for one with equal content.
  return std::find(begin(), end(), c) != end();
}
