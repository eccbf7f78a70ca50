#pragma once

// The schema model of one e-declaration form: the in-memory image of its XSD
// (global types and elements, sequences, choices, groups, occurrence bounds,
// facets, enumerations, attributes, uniqueness constraints, namespace
// prefixes). The model normally comes from a binding definition, which
// serialises exactly these structures.
//
// Every model object belongs to its model (`TMRVXSDXML`), which frees them
// all, in reverse order of creation, when it is destroyed; lists inside the
// model only refer to objects. Everything a generation run needs (script
// lists, element path, error lists, constraint list) lives in the model, so
// separate models may be used on separate threads.

#include "ekspedonlib/engine/UMRVDialogTypes.h"
#include "platform/FormatSettings.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

struct _xmlNode;
class XmlDoc;

// Built-in XSD types; ordinals are stored in binding definitions.
enum TXSDType : std::uint8_t {
  txsdString, txsdBoolean, txsdDecimal, txsdFloat, txsdDouble, txsdDuration, txsdDateTime, txsdTime,
  txsdDate, txsdGYearMonth, txsdGYear, txsdGMonthDay, txsdGDay, txsdGMonth, txsdHexBinary,
  txsdBase64Binary, txsdAnyUri, txsdQName, txsdNOTATION, txsdNormalizedString, txsdToken,
  txsdLanguage, txsdIDREFS, txsdENTITIES, txsdNMTOKEN, txsdNMTOKENS, txsdName, txsdNCName, txsdID,
  txsdIDREF, txsdENTITY, txsdInteger, txsdNonPositiveInteger, txsdNegativeInteger, txsdLong,
  txsdInt, txsdShort, txsdByte, txsdNonNegativeInteger, txsdUnsignedLong, txsdUnsignedInt,
  txsdUnsignedShort, txsdUnsignedByte, txsdPositiveInteger, txsdanySimpleType, txsdanyType,
  txsd1type  // base type not determined
};
inline constexpr int kXSDTypeCount = 47;

// Name to type: prefixes stripped, compared without regard to case; an
// unknown name gives txsdanyType.
TXSDType XSDTypeFromName(const QString& name);
// Type to name; txsd1type gives "anyType".
QString XSDTypeName(TXSDType type);
// A stored ordinal, range-checked.
bool XSDTypeFromOrdinal(int ordinal, TXSDType& type);
bool IsXSDIntegerType(TXSDType type);

// Format settings of XSD values: dates "yyyy-MM-dd" with "-", times
// "hh:mm:ss" with ":", "." as decimal separator, no thousands separator.
const TFormatSettings& XSDFormatSettings();

enum TWhiteSpaces : std::uint8_t { ws_preserve, ws_replace, ws_collapse };
enum TClearUniqeObject { cuoNoClear, cuoOwns, cuoAll };

// Removes, in every dotted segment of a path, the text up to and including
// its ":" (tns:Deklaracja.etd:NIP gives Deklaracja.NIP).
QString StripPrefixes(const QString& path);

// Errors raised by the engine, with the texts the user sees.
class EXSDError : public std::runtime_error {
 public:
  explicit EXSDError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }

 private:
  QString message_;
};

class TMRVXSDXML;
class TXSDClass;
class TXSDAttribute;
class TXSDEnumeration;
class TXSDRestriction;
class TXSDUnique;

// Asks for the value of a node: AValueDef is the node's value script,
// ATypeVar the expected variant type code, AUse the presence flag (the
// handler may clear it), AValue Null on entry.
using TGetValueEvent = std::function<void(TXSDClass* sender, const QString& valueDef, int typeVar,
                                          int itemIndex, bool& use, QVariant& value)>;
// Asks whether a node is present; AUse is true on entry.
using TGetConditionEvent =
    std::function<void(TXSDClass* sender, const QString& condition, int itemIndex, bool& use)>;
// Reports the error lines collected for one node.
using TErrorsEvent = std::function<void(TXSDClass* sender, const QString& name, TXSDClass* element,
                                        int itemIndex, const QStringList& errors)>;
// Supplies the bytes of a schema file; false when it has none.
using TGetStreamEvent = std::function<bool(TMRVXSDXML* sender, const QString& url, QByteArray& stream)>;

enum class TDuplicates { dupIgnore, dupAccept, dupError };

// Writes the items as one comma-separated text (an item holding a blank, a
// control character, a quote or a comma in quotes, inner quotes doubled) as
// the text of `node`; true for an empty list, false without a node.
bool XSDSaveCommaText(const QStringList& items, _xmlNode* node);

// A text list whose entries carry an object (a pointer or a number). Keys
// compare without regard to case; a sorted list keeps its keys in order.
template <class T>
class TXSDStringList {
 public:
  struct Entry {
    QString Key;
    T Object;
  };

  explicit TXSDStringList(TMRVXSDXML* owner = nullptr, bool sorted = false,
                          TDuplicates duplicates = TDuplicates::dupIgnore)
      : FXSDXML(owner), FSorted(sorted), FDuplicates(duplicates) {}

  int Count() const { return int(FItems.size()); }
  bool IsEmpty() const { return FItems.isEmpty(); }
  const QString& Key(int index) const { return FItems.at(index).Key; }
  const T& Object(int index) const { return FItems.at(index).Object; }
  void SetObject(int index, T object) { FItems[index].Object = std::move(object); }
  const QList<Entry>& Items() const { return FItems; }
  bool Sorted() const { return FSorted; }

  // Appends (or, sorted, inserts in order). A sorted list ignores, accepts
  // or refuses a duplicate key as set; the index of the entry is returned.
  int Add(const QString& key, T object) {
    if (!FSorted) {
      FItems.append(Entry{key, std::move(object)});
      return Count() - 1;
    }
    bool found = false;
    const int at = Find(key, found);
    if (found) {
      if (FDuplicates == TDuplicates::dupIgnore) return at;
      if (FDuplicates == TDuplicates::dupError)
        throw EXSDError(QStringLiteral("String list does not allow duplicates"));
    }
    FItems.insert(at, Entry{key, std::move(object)});
    return at;
  }
  // Inserts at a position (unsorted lists only; a sorted list adds in order).
  void Insert(int index, const QString& key, T object) {
    if (FSorted) {
      Add(key, std::move(object));
      return;
    }
    FItems.insert(qBound(0, index, Count()), Entry{key, std::move(object)});
  }
  int IndexOf(const QString& key) const {
    if (FSorted) {
      bool found = false;
      const int at = Find(key, found);
      return found ? at : -1;
    }
    for (int i = 0; i < Count(); ++i)
      if (FItems.at(i).Key.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  int IndexOfObject(const T& object) const {
    for (int i = 0; i < Count(); ++i)
      if (FItems.at(i).Object == object) return i;
    return -1;
  }
  void Delete(int index) { FItems.removeAt(index); }
  void Clear() { FItems.clear(); }
  // The keys as one comma-separated text in `node`.
  bool SaveTekstToXml(_xmlNode* node) const {
    QStringList keys;
    for (const Entry& e : FItems) keys.append(e.Key);
    return XSDSaveCommaText(keys, node);
  }

  TMRVXSDXML* FXSDXML;

 protected:
  // Binary search: the first index whose key is not less than `key`.
  int Find(const QString& key, bool& found) const {
    int low = 0;
    int high = Count() - 1;
    found = false;
    while (low <= high) {
      const int mid = (low + high) / 2;
      const int c = FItems.at(mid).Key.compare(key, Qt::CaseInsensitive);
      if (c < 0) {
        low = mid + 1;
      } else {
        high = mid - 1;
        if (c == 0) found = true;
      }
    }
    return low;
  }

  QList<Entry> FItems;
  bool FSorted;
  TDuplicates FDuplicates;
};

// Node path = script lines of a binding definition. Paths compare without
// regard to case; the first entry of a path wins.
class TScriptList {
 public:
  void Clear();
  void Add(const QString& path, const QString& script);
  int Count() const { return int(entries_.size()); }
  const QString& Path(int index) const { return entries_.at(index).first; }
  const QString& Script(int index) const { return entries_.at(index).second; }
  // The line "path=script".
  QString Line(int index) const { return Path(index) + u'=' + Script(index); }
  bool Find(const QString& path, QString& script) const;
  bool Contains(const QString& path) const;

 private:
  QList<QPair<QString, QString>> entries_;
  QHash<QString, int> first_;  // case-folded path -> first index
};

// Base of every model object.
class TMainObj {
 public:
  explicit TMainObj(TMRVXSDXML* owner) : FXSDXML(owner) {}
  virtual ~TMainObj() = default;
  TMainObj(const TMainObj&) = delete;
  TMainObj& operator=(const TMainObj&) = delete;

  // The tag under which the object is serialised.
  virtual QString GetNodeName() const { return QStringLiteral("itm"); }
  // Writes the object's properties into `parent`, an element the caller
  // created under the object's tag.
  virtual bool SaveObjectToXml(_xmlNode* parent) const = 0;

  bool IsProject() const;
  int ObjectNameVersion() const;

  TMRVXSDXML* FXSDXML;
};

class TXSDEnumeration : public TMainObj {
 public:
  using TMainObj::TMainObj;
  QString GetNodeName() const override { return QStringLiteral("c5"); }
  bool SaveObjectToXml(_xmlNode* parent) const override;

  QVariant Value;  // Empty until set
  QString Documentation;
};

class TXSDAttribute : public TMainObj {
 public:
  explicit TXSDAttribute(TMRVXSDXML* owner);
  QString GetNodeName() const override { return QStringLiteral("c2"); }
  bool SaveObjectToXml(_xmlNode* parent) const override;

  int FReferenceCounter = 1;
  QVariant FDefault;  // Null until set
  QVariant FFixed;    // Null until set
  QString FName;
  bool FUse = false;  // use="required"
  QString FBaseType;  // the XSD type name as written
  TXSDType FType = txsdString;
  QString FMemberTypes;
};

class TXSDRestriction : public TMainObj {
 public:
  using TMainObj::TMainObj;
  QString GetNodeName() const override { return QStringLiteral("c6"); }
  bool SaveObjectToXml(_xmlNode* parent) const override;

  int FReferenceCounter = 1;
  QStringList Pattern;
  TWhiteSpaces FWhiteSpaces = ws_preserve;
};

class TXSDUnique : public TMainObj {
 public:
  using TMainObj::TMainObj;
  QString GetNodeName() const override { return QStringLiteral("c7"); }
  bool SaveObjectToXml(_xmlNode* parent) const override;

  QString Name;
  QString ParentFulTitle;
  QString Selector;
  QStringList Fields;
};

using TXSDClassList = TXSDStringList<TXSDClass*>;
using TXSDEnumerationList = TXSDStringList<TXSDEnumeration*>;

// All named types and elements: sorted, duplicates accepted; key the
// namespace prefix, ":" and the name.
class TListOfXSDClass : public TXSDClassList {
 public:
  explicit TListOfXSDClass(TMRVXSDXML* owner = nullptr) : TXSDClassList(owner, true, TDuplicates::dupAccept) {}
  using TXSDClassList::IndexOf;
  // With `type` not empty: among the entries under `key`, the first whose
  // class has that declared type (without regard to case).
  int IndexOf(const QString& key, const QString& type) const;
};

// Namespace declarations of the schema roots: "xmlns:etd=URI"; the object is
// 1 once the entry has been used as a fixed attribute of a top-level element.
class TAtrybutySchemyList : public TXSDStringList<int> {
 public:
  explicit TAtrybutySchemyList(TMRVXSDXML* owner = nullptr) : TXSDStringList<int>(owner) {}
  // Keeps the first of equal entries with its object.
  void ClearDuplicates();
  // "etd=URI tns=URI ...": the prefix=URI pairs for XPath queries.
  QString GetnsList() const;
};

// An element's attributes: sorted by name.
class TXSDAttributeList : public TXSDStringList<TXSDAttribute*> {
 public:
  explicit TXSDAttributeList(TMRVXSDXML* owner = nullptr) : TXSDStringList<TXSDAttribute*>(owner, true) {}
};

// One element's uniqueness constraints.
class TXSDUniqueListInternal : public TXSDStringList<TXSDUnique*> {
 public:
  explicit TXSDUniqueListInternal(TMRVXSDXML* owner = nullptr) : TXSDStringList<TXSDUnique*>(owner) {}
};

// The model's list of all its uniqueness constraints, key the constraint name.
class TXSDUniqueList : public TXSDStringList<TXSDUnique*> {
 public:
  explicit TXSDUniqueList(TMRVXSDXML* owner = nullptr) : TXSDStringList<TXSDUnique*>(owner) {}
  // Frees and removes every constraint of `owner` (all when owner is none).
  void ClearObjects(TMRVXSDXML* owner);
  // Writes the constraints of `model` as items of `node`; their number, -1
  // without a node.
  int SaveObjectToXml(const TMRVXSDXML* model, _xmlNode* node, bool isProject) const;

  bool FIsProject = false;
};

// One node of the schema: an element, a complex or simple type, a sequence,
// a choice or a group.
class TXSDClass : public TMainObj {
 public:
  explicit TXSDClass(TMRVXSDXML* owner);
  ~TXSDClass() override;
  QString GetNodeName() const override { return QStringLiteral("c3"); }
  bool SaveObjectToXml(_xmlNode* parent) const override;

  // FName1 with FObjectIndex appended when that is above 0 (choice13).
  QString Name() const;
  // FTitle, else Name.
  QString NodeName() const;
  // prefix:title when both are set, else the title.
  QString FullTitle() const;
  // FRef, else FRef2.
  QString Ref2() const { return FRef.isEmpty() ? FRef2 : FRef; }
  TXSDClass* Parent() const { return FParentElement; }
  int ChildCount() const { return FChildList.Count(); }
  TXSDClass* GetChild(int index) const { return FChildList.Object(index); }
  const QString& XSDType() const { return FXSDType; }
  const QString& Title() const { return FTitle; }
  std::uint8_t Version() const { return FVersion; }

  bool AddAtribute(TXSDAttribute* attribute);
  // Appends under the child's title unless that title is already present;
  // an untitled child is appended under its Name.
  bool AddChild(TXSDClass* child);
  bool AddEnumerateElement(TXSDEnumeration* enumeration);
  void SetMaxCount(int n);
  // Stored only when the class has none; then offered to the children that
  // have none, and so on down.
  void SetOnGetValue(const TGetValueEvent& handler);
  void SetOnGetCondition(const TGetConditionEvent& handler);
  // Stores the version on the class and on every ancestor.
  void SetVersion(std::uint8_t version);
  void SetTitle(const QString& title) { FTitle = title; }
  // Generates this node into `parentNode`; the last element written.
  _xmlNode* ReturnXML(_xmlNode* parentNode, int nrWywolania, const QString& prefix);

  TXSDClass* FParentElement = nullptr;
  TXSDAttributeList FAttributeList;
  TXSDClassList FChildList;
  QVariant FDefault;
  TXSDEnumerationList FEnumerations;
  QVariant FFixed;
  bool FIsChoicePackage = false;
  bool FChoiceUse = false;
  bool FIsComplexElement = false;
  bool FIsSequencePackage = false;
  bool FIsSimpleContent = false;
  bool FIsComplexContent = false;
  bool FIsSimpleType = false;
  bool FIsExtension = false;
  bool FIsGroupElement = false;
  bool FMixed = false;
  int FMaxOccurs = -1;
  int FMinOccurs = -1;
  QVariant FMinInclusive;  // Empty until set
  QVariant FMaxInclusive;
  QVariant FMinExclusive;
  QVariant FMaxExclusive;
  int FMinLength = -1;
  int FMaxLength = -1;
  int FLength = -1;
  int FTotalDigits = -1;
  int FFractionDigits = -1;
  int FObjectIndex = -1;
  QString FName1;
  QString FTitle;
  TXSDRestriction* FRestriction = nullptr;
  std::unique_ptr<TXSDUniqueListInternal> FUniqueList;
  QString FDocumentation;
  QString FComment;
  QString FType;
  QString OldFType;
  int FReqLevel = 1;
  QString FMemberTypes;
  QString FXSDType;
  QString FRef;
  QString FRef2;
  TXSDType FBaseType = txsd1type;
  QString FPrzestrzenNazw;
  int FReferenceCounter = 1;
  TErrorsEvent FOnErrors;
  TGetValueEvent FOnGetValue;
  TGetConditionEvent FOnGetCondition;
  std::uint8_t FVersion = 0;
  int FMaxCount = 0;
  bool FDodany = false;
};

// The document element of a model.
class TXSDElement : public TXSDClass {
 public:
  explicit TXSDElement(TMRVXSDXML* owner) : TXSDClass(owner) {}
  // A copy of a class that shares its attributes, children, enumerations,
  // restriction and constraints (holder counts raised).
  TXSDElement(TMRVXSDXML* owner, const TXSDClass& source);
  QString GetNodeName() const override { return QStringLiteral("c4"); }

  QString FGetValueName;
  QString FxmlAtr;
};

class TMRVXSDXML {
 public:
  TMRVXSDXML();
  ~TMRVXSDXML();
  TMRVXSDXML(const TMRVXSDXML&) = delete;
  TMRVXSDXML& operator=(const TMRVXSDXML&) = delete;

  // Creates a model object owned by this model.
  template <class T, class... A>
  T* NewObject(A&&... args) {
    auto object = std::make_unique<T>(this, std::forward<A>(args)...);
    T* raw = object.get();
    FAllElements.push_back(std::move(object));
    return raw;
  }
  // Destroys a model object of this model at once.
  void ReleaseObject(TMainObj* object);
  int ObjectCount() const { return int(FAllElements.size()); }

  // Stores the main XSD file name; always true.
  bool LoadXSD(const QString& fileName);
  // Constraint housekeeping, reading the schema files when there is no
  // stored model, then the XML when asked. Not active: "Proszę aktywować
  // komponent". The two class names are accepted and not used.
  QString ValidateXSD(bool createXML, TClearUniqeObject clearUniqeObject,
                      const QString& aTKodKrajuClass = QString(), const QString& aTKodKrajuUEClass = QString());
  // The XML document of the model.
  QString ReturnXML();
  // Reading of schema files: one file into `doc` (false with `error`), and
  // the namespace prefix of a file.
  bool DoLoad(XmlDoc& doc, const QString& fileName, QString* error = nullptr);
  QString DajPrzestrzenNazw(const QString& fileName) const;

  // Binding definitions: reads a whole definition from its UTF-8 bytes;
  // raises EXSDError with the user's text on any fault.
  void LoadDigXFromStream(const QByteArray& stream);
  // The two steps of LoadDigXFromStream, for a caller that builds many
  // documents from one definition: the definition's bytes parsed (raises
  // EXSDError), and a whole definition read from such a document, which is
  // only read and may be read again for the next model.
  static XmlDoc ParseDigX(const QByteArray& stream);
  void LoadDigXFromDocument(const XmlDoc& doc);
  // Reads the c1 element among the children of `parentNode`; true, or
  // raises EXSDError.
  bool LoadModelFromXml(_xmlNode* parentNode);
  // Appends a c1 element to `parentNode`; false without a node, without a
  // document element or when writing fails (reported through ShowModelError).
  bool SaveModelToXml(_xmlNode* parentNode);
  // A whole definition (Info, Skrypty, SkryptPoczatkowy, Wartosci, Warunki,
  // ObjectModel) as UTF-8 bytes, for the tools that produce definitions.
  // `dataText` fills Info/Data. False (with `error`) when it cannot be written.
  bool SaveDigXToStream(QByteArray& stream, const QString& dataText, QString* error = nullptr);

  // A new list of the keys and classes of the class list.
  QList<QPair<QString, TXSDClass*>> CreateClassList() const;
  // "documentation=value" lines of the enumerations of every listed class
  // titled `typeName`: sorted, duplicates dropped, joined by CR LF.
  QString GetList1(const QString& typeName) const;

  void AddRealInternalFileName(const QString& name) { FRealInternalFiles.append(name); }
  int RealInternalFileCount() const { return int(FRealInternalFiles.size()); }
  QString RealInternalFileName(int index) const { return FRealInternalFiles.value(index); }
  void SetRealInternalFileName(int index, const QString& name) {
    if (index >= 0 && index < FRealInternalFiles.size()) FRealInternalFiles[index] = name;
  }

  // Message boxes (caption "UWAGA!"): the message event when set, else the
  // message hook; they never raise.
  TMessageBoxResult ShowModelMessage(const QString& text, TMessageBoxType type, TMessageBoxButtons buttons);
  void ShowModelError(const QString& text);
  void SetMessageHook(IModelMessageHook* hook) { FMessageHook = hook; }
  IModelMessageHook* MessageHook() const { return FMessageHook; }

  // Handlers that forward to the model-level events at the time of the call.
  TGetValueEvent ValueForwarder();
  TGetConditionEvent ConditionForwarder();
  TErrorsEvent ErrorsForwarder();

  // Properties.
  bool Active() const { return FActive; }
  void SetActive(bool active) { FActive = active; }
  std::uint8_t Version() const { return FVersion; }
  void SetVersion(std::uint8_t version) { FVersion = version; }
  std::uint8_t VersionDigx() const { return FVersionDigx; }
  void SetVersionDigx(std::uint8_t version) { FVersionDigx = version; }
  const QString& XSDFileName() const { return FFileName; }
  void SetXSDFileName(const QString& name) { FFileName = name; }
  int UnboundedValue() const { return FUnboundedValue; }
  void SetUnboundedValue(int value) { FUnboundedValue = value; }
  const QString& HTTPXSDFileName() const { return FHTTPXSDFileName; }
  void SetHTTPXSDFileName(const QString& name) { FHTTPXSDFileName = name; }
  const QString& InitialScript() const { return FInitialScript; }
  void SetInitialScript(const QString& script) { FInitialScript = script; }
  const QString& LogicalXMLBody() const { return FLogicalXMLBody; }
  bool TestXML() const { return FTestXML; }
  void SetTestXML(bool value) { FTestXML = value; }
  bool UseTrim() const { return FUseTrim; }
  void SetUseTrim(bool value) { FUseTrim = value; }
  const QString& XsdName() const { return FXsdName; }
  const QString& TargetSpaceName() const { return FTargetSpaceName; }
  void SetOnErrors(TErrorsEvent handler) { FOnErrors = std::move(handler); }
  void SetOnGetValue(TGetValueEvent handler) { FOnGetValue = std::move(handler); }
  void SetOnGetCondition(TGetConditionEvent handler) { FOnGetCondition = std::move(handler); }
  void SetOnGetXSDStream(TGetStreamEvent handler) { FOnGetXSDStream = std::move(handler); }
  void SetOnMessageBox(TMessageBoxEvent handler) { FOnMessageBox = std::move(handler); }
  bool IsProject() const { return false; }
  int ObjectNameVersion() const { return fObjectNameVersion; }
  TXSDElement* DocumentElement() const { return FDocumentElement; }

  // Fields.
  int FUnboundedValue = 300;
  QString FHTTPXSDFileName;
  QString FInitialScript;
  QString FLogicalXMLBody;
  bool FTestXML = false;
  bool FUseTrim = true;
  TGetValueEvent FOnGetValue;
  TGetConditionEvent FOnGetCondition;
  TErrorsEvent FOnErrors;
  bool FActive = false;
  QString FTargetSpaceName;
  QString FFileName;
  QStringList FListOfFiles;
  TListOfXSDClass FListOfXSDClass;
  TAtrybutySchemyList FAtrybutySchemy;
  QStringList FSciezkiPlikow;        // sorted, duplicates ignored
  QStringList FAdditionalNameSpace;  // sorted, duplicates ignored
  QStringList FRealInternalFiles;
  QString FXsdName = QStringLiteral("xsd");
  QString FXsd0Name;
  TGetStreamEvent FOnGetXSDStream;
  std::uint8_t FVersion = 0;
  std::uint8_t FVersionDigx = 0;
  TXSDElement* FDocumentElement = nullptr;
  int fObjectNameVersion = -1;
  int fNextObjectIndex = 0;
  TMessageBoxEvent FOnMessageBox;
  IModelMessageHook* FMessageHook = nullptr;

  // Run state of this model: the binding definition's scripts, the path of
  // the element being generated, the error lines and the constraints.
  TScriptList ValueScripts;
  TScriptList ConditionScripts;
  QString ElementPath;
  QStringList ElementPathStack;
  QStringList CurrentErrors;
  QStringList ReportedErrors;
  TXSDUniqueList GlobalUniqueList;

 private:
  // Builds the model from the schema files (no stored model).
  void ReadSchemaFiles();

  std::vector<std::unique_ptr<TMainObj>> FAllElements;
};
