/*
 * Implements the in-memory schema model: type lookup, script tables, list rules, schema nodes and
 * the model that owns them. Objects live in the model's FAllElements while the lists hold plain
 * pointers, so taking an entry out of a list and destroying its object are separate steps. Event
 * handlers spread from a class down to its children, and the model's forwarders look up the
 * model-level handler at each call. ValidateXSD ties a run together: it clears constraints as
 * asked, refuses an inactive model, reads schema files if no stored model is present, and then
 * returns the XML, so SetActive(true) has to come first.
 */
#include "ekspedonlib/engine/UMRVXSDXML3.h"

#include "ekspedonlib/engine/XSDVariant.h"

#include <algorithm>

namespace {

// Indexed by TXSDType ordinal, so the order must match the enum exactly. It is one entry shorter
// than kXSDTypeCount because the last ordinal, txsd1type, has no name of its own.
const char* const kXSDTypeNames[kXSDTypeCount - 1] = {
    "string", "boolean", "decimal", "float", "double", "duration", "dateTime", "time", "date",
    "gYearMonth", "gYear", "gMonthDay", "gDay", "gMonth", "hexBinary", "base64Binary", "anyURI",
    "QName", "NOTATION", "normalizedString", "token", "language", "IDREFS", "ENTITIES", "NMTOKEN",
    "NMTOKENS", "Name", "NCName", "ID", "IDREF", "ENTITY", "integer", "nonPositiveInteger",
    "negativeInteger", "long", "int", "short", "byte", "nonNegativeInteger", "unsignedLong",
    "unsignedInt", "unsignedShort", "unsignedByte", "positiveInteger", "anySimpleType", "anyType"};

const QString kCaption = QStringLiteral("UWAGA!");

}  // namespace

// ---------------------------------------------------------------------------
// Types and paths

TXSDType XSDTypeFromName(const QString& name) {
  // "xs:INT" becomes "INT" here and matches "int" at index 35, which is txsdInt.
  const QString bare = StripPrefixes(name);
  for (int i = 0; i < kXSDTypeCount - 1; ++i)
    if (bare.compare(QLatin1String(kXSDTypeNames[i]), Qt::CaseInsensitive) == 0) return TXSDType(i);
  return txsdanyType;
}

QString XSDTypeName(TXSDType type) {
  // The bound keeps txsd1type (46) from reading past the 46 names, whose last index is 45.
  if (int(type) < kXSDTypeCount - 1) return QString::fromLatin1(kXSDTypeNames[type]);
  return QStringLiteral("anyType");
}

bool XSDTypeFromOrdinal(int ordinal, TXSDType& type) {
  // Ordinal 46 is accepted and gives txsd1type; for -1 or 47 the caller's `type` stays untouched.
  if (ordinal < 0 || ordinal >= kXSDTypeCount) return false;
  type = TXSDType(ordinal);
  return true;
}

// Works as a range test because the enum keeps the integer types together, ordinals 31 to 43;
// txsdDecimal (2) lies outside and is not an integer type. A new enumerator placed inside the
// range would count as one.
bool IsXSDIntegerType(TXSDType type) { return type >= txsdInteger && type <= txsdPositiveInteger; }

QString StripPrefixes(const QString& path) {
  if (!path.contains(u':')) return path;
  QStringList segments = path.split(u'.');
  for (QString& segment : segments) {
    // The last colon counts, so a segment "a:b:c" is reduced to "c".
    const qsizetype colon = segment.lastIndexOf(u':');
    if (colon >= 0) segment = segment.mid(colon + 1);
  }
  return segments.join(u'.');
}

const TFormatSettings& XSDFormatSettings() {
  // Built once on first use; C++ guarantees that this initialisation runs once even when several
  // threads arrive together, and the settings are only read afterwards.
  static const TFormatSettings settings = [] {
    TFormatSettings fs;
    fs.DateSeparator = QLatin1Char('-');
    fs.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    fs.TimeSeparator = QLatin1Char(':');
    fs.ShortTimeFormat = QStringLiteral("hh:mm:ss");
    fs.DecimalSeparator = QLatin1Char('.');
    fs.ThousandSeparator = QChar();
    return fs;
  }();
  return settings;
}

// ---------------------------------------------------------------------------
// Script lists

void TScriptList::Clear() {
  entries_.clear();
  first_.clear();
}

void TScriptList::Add(const QString& path, const QString& script) {
  entries_.append({path, script});
  const QString key = path.toCaseFolded();
  // QHash::insert would replace an existing index, so the check is what lets the first entry win.
  // Adding "A.B" and then "a.b" gives Count 2, while Find on either spelling returns the script at
  // index 0.
  if (!first_.contains(key)) first_.insert(key, int(entries_.size()) - 1);
}

bool TScriptList::Find(const QString& path, QString& script) const {
  const auto it = first_.constFind(path.toCaseFolded());
  if (it == first_.constEnd()) return false;
  script = entries_.at(it.value()).second;
  return true;
}

bool TScriptList::Contains(const QString& path) const { return first_.contains(path.toCaseFolded()); }

// ---------------------------------------------------------------------------
// Model objects and lists

bool TMainObj::IsProject() const { return FXSDXML ? FXSDXML->IsProject() : false; }

int TMainObj::ObjectNameVersion() const { return FXSDXML ? FXSDXML->ObjectNameVersion() : 0; }

TXSDAttribute::TXSDAttribute(TMRVXSDXML* owner) : TMainObj(owner), FDefault(VarNull()), FFixed(VarNull()) {}

int TListOfXSDClass::IndexOf(const QString& key, const QString& type) const {
  bool found = false;
  const int first = Find(key, found);
  if (!found) return -1;
  if (type.isEmpty()) return first;
  // The list is sorted, so entries with equal keys are neighbours, and Find returns the first of
  // them; the scan can stop at the first different key.
  for (int i = first; i < Count() && FItems.at(i).Key.compare(key, Qt::CaseInsensitive) == 0; ++i) {
    const TXSDClass* cls = FItems.at(i).Object;
    if (cls && cls->FXSDType.compare(type, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

void TAtrybutySchemyList::ClearDuplicates() {
  for (int i = 0; i < Count(); ++i) {
    // Runs from the end so that a removal does not shift entries still to be compared; the first
    // of equal keys is never removed.
    for (int j = Count() - 1; j > i; --j)
      if (FItems.at(j).Key.compare(FItems.at(i).Key, Qt::CaseInsensitive) == 0) FItems.removeAt(j);
  }
}

QString TAtrybutySchemyList::GetnsList() const {
  QStringList parts;
  for (const Entry& e : FItems) {
    // A key such as "xmlns=URI" has no prefix to offer and is skipped; "xmlns:etd=URI" becomes
    // "etd=URI".
    if (!e.Key.contains(QLatin1String("xmlns:"))) continue;
    QString s = e.Key;
    s.remove(QLatin1String("xmlns:"));
    s.remove(u'"');
    parts.append(s);
  }
  return TrimControl(parts.join(u' '));
}

void TXSDUniqueList::ClearObjects(TMRVXSDXML* owner) {
  for (int i = Count() - 1; i >= 0; --i) {
    TXSDUnique* u = FItems.at(i).Object;
    // With an owner given, entries without an object and those of other models stay in the list.
    if (owner && (!u || u->FXSDXML != owner)) continue;
    // The entry goes before its object is destroyed, so the list does not keep a dangling pointer.
    // The release goes through the object's own model, which need not be the one holding this
    // list.
    FItems.removeAt(i);
    if (u && u->FXSDXML) u->FXSDXML->ReleaseObject(u);
  }
}

// ---------------------------------------------------------------------------
// TXSDClass

TXSDClass::TXSDClass(TMRVXSDXML* owner)
    : TMainObj(owner),
      FAttributeList(owner),
      FChildList(owner),
      FDefault(VarNull()),
      FEnumerations(owner),
      FFixed(VarNull()) {
  // Copied at construction: a handler set on the model later does not reach this class by itself.
  if (owner) FOnErrors = owner->FOnErrors;
}

TXSDClass::~TXSDClass() = default;

QString TXSDClass::Name() const {
  if (!FName1.isEmpty() && FObjectIndex > 0) return FName1 + QString::number(FObjectIndex);
  return FName1;
}

QString TXSDClass::NodeName() const { return FTitle.isEmpty() ? Name() : FTitle; }

QString TXSDClass::FullTitle() const {
  if (!FPrzestrzenNazw.isEmpty() && !FTitle.isEmpty()) return FPrzestrzenNazw + u':' + FTitle;
  return FTitle;
}

// Returns true also when the name is already listed in any letter case; the sorted list then keeps
// the earlier attribute.
bool TXSDClass::AddAtribute(TXSDAttribute* attribute) {
  if (!attribute) return false;
  try {
    FAttributeList.Add(attribute->FName, attribute);
    return true;
  } catch (...) {
    return false;
  }
}

// A titled child whose title is already present is not added, yet the result is still true. The
// child's FParentElement is not changed here.
bool TXSDClass::AddChild(TXSDClass* child) {
  if (!child) return false;
  try {
    if (!child->FTitle.isEmpty()) {
      if (FChildList.IndexOf(child->FTitle) < 0) FChildList.Add(child->FTitle, child);
    } else {
      FChildList.Add(child->Name(), child);
    }
    return true;
  } catch (...) {
    return false;
  }
}

bool TXSDClass::AddEnumerateElement(TXSDEnumeration* enumeration) {
  if (!enumeration) return false;
  try {
    // Keys are running numbers ("1", "2", ...), so enumerations with equal values can stand side
    // by side in schema order of adding.
    FEnumerations.Add(QString::number(FEnumerations.Count() + 1), enumeration);
    return true;
  } catch (...) {
    return false;
  }
}

void TXSDClass::SetMaxCount(int n) {
  FMaxCount = n;
  // Only an unbounded limit is raised. With FUnboundedValue 300, n = 500 lifts FMaxOccurs from 300
  // to 500, n = 100 leaves it at 300, and a declared limit of 5 stays 5.
  if (FXSDXML && FMaxOccurs < n && FMaxOccurs == FXSDXML->FUnboundedValue) FMaxOccurs = n;
}

void TXSDClass::SetOnGetValue(const TGetValueEvent& handler) {
  if (FOnGetValue || !handler) return;
  // Stored before the descent, so a class reached a second time returns at once. A child that
  // already has a handler is skipped together with its whole subtree.
  FOnGetValue = handler;
  for (int i = 0; i < ChildCount(); ++i) {
    TXSDClass* child = GetChild(i);
    if (child && !child->FOnGetValue) child->SetOnGetValue(FOnGetValue);
  }
}

void TXSDClass::SetOnGetCondition(const TGetConditionEvent& handler) {
  // Follows the same first-handler-wins descent as SetOnGetValue.
  if (FOnGetCondition || !handler) return;
  FOnGetCondition = handler;
  for (int i = 0; i < ChildCount(); ++i) {
    TXSDClass* child = GetChild(i);
    if (child && !child->FOnGetCondition) child->SetOnGetCondition(FOnGetCondition);
  }
}

void TXSDClass::SetVersion(std::uint8_t version) {
  FVersion = version;
  // Parent links form a tree; the step limit only guards against a damaged one.
  int steps = 0;
  for (TXSDClass* p = FParentElement; p && p != this && steps < 100000; p = p->FParentElement, ++steps)
    p->FVersion = version;
}

// Fields not assigned here, such as FParentElement, FVersion and FMaxCount, keep their initial
// values; FOnErrors comes from the owner through the base constructor.
TXSDElement::TXSDElement(TMRVXSDXML* owner, const TXSDClass& source) : TXSDClass(owner) {
  for (const auto& e : source.FAttributeList.Items()) {
    FAttributeList.Add(e.Key, e.Object);
    if (e.Object) ++e.Object->FReferenceCounter;
  }
  for (const auto& e : source.FChildList.Items()) {
    FChildList.Add(e.Key, e.Object);
    if (e.Object) ++e.Object->FReferenceCounter;
  }
  FDefault = source.FDefault;
  // Enumerations are shared without counting, as TXSDEnumeration has no reference counter.
  for (const auto& e : source.FEnumerations.Items()) FEnumerations.Add(e.Key, e.Object);
  FFixed = source.FFixed;
  FIsChoicePackage = source.FIsChoicePackage;
  FIsComplexElement = source.FIsComplexElement;
  FIsSequencePackage = source.FIsSequencePackage;
  FIsSimpleContent = source.FIsSimpleContent;
  FIsComplexContent = source.FIsComplexContent;
  FIsSimpleType = source.FIsSimpleType;
  FMixed = source.FMixed;
  FIsGroupElement = source.FIsGroupElement;
  FMaxOccurs = source.FMaxOccurs;
  FMinOccurs = source.FMinOccurs;
  FMinInclusive = source.FMinInclusive;
  FMaxInclusive = source.FMaxInclusive;
  FMinExclusive = source.FMinExclusive;
  FMaxExclusive = source.FMaxExclusive;
  FMinLength = source.FMinLength;
  FMaxLength = source.FMaxLength;
  FLength = source.FLength;
  FTotalDigits = source.FTotalDigits;
  FFractionDigits = source.FFractionDigits;
  FRestriction = source.FRestriction;
  if (FRestriction) ++FRestriction->FReferenceCounter;
  FDocumentation = source.FDocumentation;
  FComment = source.FComment;
  FName1 = source.FName1;
  FObjectIndex = source.FObjectIndex;
  FTitle = source.FTitle;
  FType = source.FType;
  FXSDType = source.FXSDType;
  FRef = source.FRef;
  FOnGetValue = source.FOnGetValue;
  FOnGetCondition = source.FOnGetCondition;
  FBaseType = source.FBaseType;
  if (source.FUniqueList) {
    // The copy gets its own list, so adding or removing entries leaves the source's list alone;
    // the constraint objects themselves are shared.
    FUniqueList = std::make_unique<TXSDUniqueListInternal>(owner);
    for (const auto& e : source.FUniqueList->Items()) FUniqueList->Add(e.Key, e.Object);
  }
}

// ---------------------------------------------------------------------------
// TMRVXSDXML

TMRVXSDXML::TMRVXSDXML() : FListOfXSDClass(this), FAtrybutySchemy(this), GlobalUniqueList(this) {
  ElementPath.clear();
  ReportedErrors.clear();
}

TMRVXSDXML::~TMRVXSDXML() {
  ElementPathStack.clear();
  // Has to run while FAllElements is still filled, because it reads each constraint's FXSDXML and
  // releases it through that list.
  GlobalUniqueList.ClearObjects(this);
  FListOfXSDClass.Clear();
  FAtrybutySchemy.Clear();
  FDocumentElement = nullptr;
  while (!FAllElements.empty()) {
    // Taken out and popped before it is destroyed, so the vector holds no half-destroyed object.
    // The explicit loop fixes the reverse order, which a vector's own destructor does not promise.
    std::unique_ptr<TMainObj> last = std::move(FAllElements.back());
    FAllElements.pop_back();
  }
  ElementPath.clear();
}

void TMRVXSDXML::ReleaseObject(TMainObj* object) {
  for (auto it = FAllElements.rbegin(); it != FAllElements.rend(); ++it) {
    if (it->get() == object) {
      std::unique_ptr<TMainObj> doomed = std::move(*it);
      // A reverse iterator's base() lies one past its element, so one more step gives the forward
      // iterator to erase: for the last of three, base() is index 3 and the stepped one 2. The
      // object dies on return, after the erase. An unknown object is ignored; references in lists
      // are not removed here.
      FAllElements.erase(std::next(it).base());
      return;
    }
  }
}

bool TMRVXSDXML::LoadXSD(const QString& fileName) {
  FFileName = fileName;
  return true;
}

QString TMRVXSDXML::ValidateXSD(bool createXML, TClearUniqeObject clearUniqeObject, const QString&,
                                const QString&) {
  fNextObjectIndex = 0;
  if (FVersionDigx == 0 || clearUniqeObject == cuoOwns || clearUniqeObject == cuoAll) {
    if (clearUniqeObject == cuoOwns)
      GlobalUniqueList.ClearObjects(this);
    else if (clearUniqeObject == cuoAll)
      GlobalUniqueList.ClearObjects(nullptr);
  }
  // Checked after the index reset and the clearing, so those take effect on an inactive model too.
  // The message comes back in the same string that otherwise carries the XML.
  if (!FActive) return QStringLiteral("Proszę aktywować komponent");
  // A non-zero FVersionDigx marks a stored model, and the schema files are then left unread.
  if (FVersionDigx == 0) ReadSchemaFiles();
  return createXML ? ReturnXML() : QString();
}

QList<QPair<QString, TXSDClass*>> TMRVXSDXML::CreateClassList() const {
  QList<QPair<QString, TXSDClass*>> list;
  for (const auto& e : FListOfXSDClass.Items()) list.append({e.Key, e.Object});
  return list;
}

QString TMRVXSDXML::GetList1(const QString& typeName) const {
  QStringList lines;
  try {
    for (const auto& e : FListOfXSDClass.Items()) {
      const TXSDClass* cls = e.Object;
      // The title has to match exactly, including case, unlike key lookups in the lists.
      if (!cls || cls->FTitle != typeName) continue;
      for (const auto& en : cls->FEnumerations.Items()) {
        if (!en.Object) continue;
        lines.append(en.Object->Documentation + u'=' + VarToStr(en.Object->Value));
      }
    }
  } catch (...) {
    // A value that cannot be listed ends the list; the lines collected stand.
  }
  // Sorting without regard to case puts duplicates next to each other, which the loop below relies
  // on. Being stable, it keeps collection order among them, so of "Abc=1" and "ABC=1" the one
  // collected first survives.
  std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  QStringList unique;
  for (const QString& line : lines)
    if (unique.isEmpty() || unique.last().compare(line, Qt::CaseInsensitive) != 0) unique.append(line);
  return unique.join(QStringLiteral("\r\n"));
}

TMessageBoxResult TMRVXSDXML::ShowModelMessage(const QString& text, TMessageBoxType type,
                                               TMessageBoxButtons buttons) {
  try {
    // The event takes precedence; if it throws, the hook is not tried and the closed result is
    // returned.
    if (FOnMessageBox) return FOnMessageBox(this, text, kCaption, type, buttons);
    if (FMessageHook) return FMessageHook->ShowMessageBox(text, kCaption, type, buttons);
  } catch (...) {
    // A message box that fails counts as closed without an answer.
  }
  return ClosedMessageBoxResult(buttons);
}

void TMRVXSDXML::ShowModelError(const QString& text) {
  ShowModelMessage(text, TMessageBoxType::mbb_Error, TMessageBoxButtons::mbb_OK);
}

TGetValueEvent TMRVXSDXML::ValueForwarder() {
  // Captures the model and reads FOnGetValue at each call, so a handler changed later reaches
  // classes that already hold this forwarder. It must not be called after the model is destroyed.
  // Without a handler, `use` and `value` stay as they came in.
  return [this](TXSDClass* sender, const QString& valueDef, int typeVar, int itemIndex, bool& use,
                QVariant& value) {
    if (FOnGetValue) FOnGetValue(sender, valueDef, typeVar, itemIndex, use, value);
  };
}

TGetConditionEvent TMRVXSDXML::ConditionForwarder() {
  return [this](TXSDClass* sender, const QString& condition, int itemIndex, bool& use) {
    // Without a handler `use` is left as passed, so a node that enters as present stays present.
    if (FOnGetCondition) FOnGetCondition(sender, condition, itemIndex, use);
  };
}

TErrorsEvent TMRVXSDXML::ErrorsForwarder() {
  return [this](TXSDClass* sender, const QString& name, TXSDClass* element, int itemIndex,
                const QStringList& errors) {
    // Without a model-level handler the error lines are dropped.
    if (FOnErrors) FOnErrors(sender, name, element, itemIndex, errors);
  };
}
