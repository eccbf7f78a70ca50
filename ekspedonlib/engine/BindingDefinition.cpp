// Binding definitions: reading a whole definition (info, scripts, stored
// model) and the short-code serialisation of the schema model.

#include "ekspedonlib/engine/DigXEncoding.h"
#include "ekspedonlib/engine/UMRVXSDXML3.h"
#include "ekspedonlib/engine/XSDVariant.h"
#include "ekspedonlib/engine/XmlDoc.h"
#include "platform/TextFormat.h"

#include <QStringDecoder>

#include <array>
#include <vector>

#include <libxml/tree.h>

namespace {

// Marks a document that was parsed byte for byte (Latin-1) because its bytes
// were not UTF-8: its texts are turned back into the original bytes.
int gByteModeTag = 0;
// Only the address counts: it is stored in the document's _private field, which libxml2 leaves to
// the application, and compared there. The tag's value is not used.
void* const kByteModeMarker = &gByteModeTag;

// Limit on nested classes when writing. DepthGuard lets 100 levels through and throws on the
// 101st, so a class that contains itself ends in an error instead of using up the stack.
constexpr int kMaxWriteDepth = 100;

// Prefix for failures in the document around the model; kModelError is the one for failures inside
// ObjectModel. An error gets one of them, not both.
const QString kStreamError = QStringLiteral("Bląd w strumieniu danych: ");
const QString kModelError = QStringLiteral("Bląd przy odczycie modelu obiektów: ");

// decode() only returns a proxy; the bytes are converted when it is assigned to a QString. The
// variable is therefore needed although its value is not: without it hasError() would have nothing
// to report.
bool IsUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString ignored = decoder.decode(bytes);
  Q_UNUSED(ignored);
  return !decoder.hasError();
}

// Strict counterpart of ToByteDef: an empty text, trailing letters or a number outside the range
// of int throws, with the untrimmed text in the message.
int ToInt(const QString& text) {
  bool ok = false;
  const int v = TrimControl(text).toInt(&ok, 10);
  if (!ok) throw EXSDError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return v;
}

// A stored byte: not a number gives `def`; a number outside 0..255 is kept
// as 255 (readers refuse such versions).
std::uint8_t ToByteDef(const QString& text, std::uint8_t def) {
  bool ok = false;
  const qlonglong v = TrimControl(text).toLongLong(&ok, 10);
  if (!ok) return def;
  if (v < 0 || v > 255) return 255;
  return std::uint8_t(v);
}

// Cuts after the last of the three separators, whichever comes latest. In "C:\a\b.xsd" that is the
// backslash at index 4, which leaves "b.xsd". With no separator cut stays -1 and the whole text is
// returned; a path ending in a separator gives an empty name.
QString ExtractFileName(const QString& path) {
  qsizetype cut = -1;
  for (QChar c : {QChar(u'\\'), QChar(u'/'), QChar(u':')}) cut = std::max(cut, path.lastIndexOf(c));
  return path.mid(cut + 1);
}

// Reads the short-code model into one TMRVXSDXML. New model objects come from the model's
// NewObject, so nothing is deleted here. A missing property element leaves the field as the new
// object had it, which is what lets the writer skip default values. The child index is changed
// inside const methods, so a Reader must not be shared between threads, and the tree must stay
// unchanged while it is in use.
class Reader {
 public:
  Reader(TMRVXSDXML* model, xmlNodePtr anyNode)
      : model_(model), byteMode_(anyNode && anyNode->doc && anyNode->doc->_private == kByteModeMarker) {}

  // The bytes a libxml2 text stands for.
  QByteArray Bytes(const QByteArray& utf8) const {
    // Outside byte mode the text is already what the document said. In byte mode, a source byte B9
    // was read as U+00B9 and is held by libxml2 as C2 B9; the loop turns it back into the single
    // byte B9.
    if (!byteMode_) return utf8;
    const QString s = QString::fromUtf8(utf8);
    QByteArray out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
      const QChar c = s.at(i);
      if (c.unicode() <= 0xFF) {
        out.append(char(c.unicode()));
      } else if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
        // A Latin-1 parse cannot produce characters above U+00FF from plain bytes, but a numeric
        // character reference can. These have no single source byte and are kept as UTF-8, with a
        // surrogate pair encoded as one character.
        out += s.mid(i, 2).toUtf8();
        ++i;
      } else {
        out += QString(c).toUtf8();
      }
    }
    return out;
  }
  QString Str(const QByteArray& utf8) const { return QString::fromUtf8(Bytes(utf8)); }
  QString Text(xmlNodePtr node) const { return Str(XmlDirectText(node)); }
  QString Name(xmlNodePtr node) const { return Str(XmlName(node)); }
  QString Attr(xmlNodePtr node, const char* name, bool* present = nullptr) const {
    return Str(XmlAttribute(node, name, present));
  }

  // The child element `code` of an object element. The children of an
  // object are short codes (a letter and a number: "p29", "L4", "c6"); they
  // are indexed in one pass per object, so that the forty-odd property reads
  // of a class do not each walk all its children. Other names are searched.
  xmlNodePtr Child(xmlNodePtr obj, const char* code) const {
    const int slot = Slot(reinterpret_cast<const xmlChar*>(code));
    if (slot < 0) return XmlFirstChildElement(obj, code);
    // Only the object asked about last is indexed. After ReadClass has gone down into children,
    // the next lookup on the parent builds the parent's index again; this costs time but does not
    // change the result.
    if (obj != indexed_) {
      // Clears just the slots the previous object filled, instead of all 300 for each small
      // object.
      for (int used : used_) slots_[std::size_t(used)] = nullptr;
      used_.clear();
      indexed_ = obj;
      for (xmlNodePtr n = XmlFirstElement(obj); n; n = XmlNextElement(n)) {
        const int s = Slot(n->name);
        if (s >= 0 && !slots_[std::size_t(s)]) {  // the first child of a name, as the search finds it
          slots_[std::size_t(s)] = n;
          used_.push_back(s);
        }
      }
    }
    return slots_[std::size_t(slot)];
  }
  // The index slot of "p", "L" or "c" with one or two digits (no leading
  // zero), -1 for any other name.
  static int Slot(const xmlChar* name) {
    if (!name) return -1;
    int base = 0;
    switch (name[0]) {
      case 'p': base = 0; break;
      case 'L': base = 100; break;
      case 'c': base = 200; break;
      default: return -1;
    }
    // The tests run from left to right and stop at the terminator, so a short name is not read
    // past its end. Examples: "p29" gives 29, "L4" gives 104 and "c6" gives 206, while "p05" and
    // "p100" give -1.
    const auto digit = [](xmlChar c) { return c >= '0' && c <= '9'; };
    if (!digit(name[1])) return -1;
    if (name[2] == 0) return base + (name[1] - '0');
    if (name[1] == '0' || !digit(name[2]) || name[3] != 0) return -1;
    return base + (name[1] - '0') * 10 + (name[2] - '0');
  }

  // Property helpers: the child element `code` of an object element.
  bool TextProp(xmlNodePtr obj, const char* code, QString& out) const {
    // Returns false for an absent element and leaves `out` alone; an element that is present but
    // empty returns true and sets an empty text. Callers rely on this difference.
    xmlNodePtr p = Child(obj, code);
    if (!p) return false;
    out = Text(p);
    return true;
  }
  void BoolProp(xmlNodePtr obj, const char* code, bool& out) const {
    QString s;
    // Only the text "-1" means true, as WriteBool writes it; "1" or "true" reads as false.
    if (TextProp(obj, code, s)) out = s == QLatin1String("-1");
  }
  void IntProp(xmlNodePtr obj, const char* code, int& out) const {
    QString s;
    // An element that is present must hold a number: an empty one makes ToInt throw and ends the
    // load.
    if (TextProp(obj, code, s)) out = ToInt(s);
  }
  // Variant read back as a text value when its text is not empty.
  void VariantProp(xmlNodePtr obj, const char* code, QVariant& out) const {
    QString s;
    if (TextProp(obj, code, s) && !s.isEmpty()) out = QVariant(s);
  }

  // The key is in "cpt", or in "opis" when "cpt" is absent. A "cpt" that is present but empty
  // still wins, because presence is tested and not the text.
  QString ItemKey(xmlNodePtr item) const {
    bool present = false;
    const QString key = Attr(item, "cpt", &present);
    if (present) return key;
    return Attr(item, "opis");
  }

  // Guards against cut or hand-edited lists: the count in "cnt", or "count" in its absence, must
  // be there, be a number and equal the number of child elements. A list with cnt="3" and two
  // items is refused.
  void CheckCount(xmlNodePtr list, const QString& listName) const {
    bool present = false;
    QString cnt = Attr(list, "cnt", &present);
    if (!present) cnt = Attr(list, "count", &present);
    bool ok = false;
    const int n = TrimControl(cnt).toInt(&ok, 10);
    if (!present || !ok || n != XmlElementChildCount(list))
      throw EXSDError(QStringLiteral("Niewłaściwa ilość elementów na liście: \"%1\"").arg(listName));
  }

  TXSDUnique* ReadUnique(xmlNodePtr node) const {
    auto* u = model_->NewObject<TXSDUnique>();
    TextProp(node, "p29", u->Name);
    TextProp(node, "p30", u->ParentFulTitle);
    TextProp(node, "p36", u->Selector);
    QString fields;
    if (TextProp(node, "L6", fields) && !fields.isEmpty()) u->Fields = FromCommaText(fields);
    return u;
  }

  TXSDAttribute* ReadAttribute(xmlNodePtr node) const {
    auto* a = model_->NewObject<TXSDAttribute>();
    QString s;
    // The type is stored as an ordinal and goes through XSDTypeFromOrdinal, so a number without a
    // matching type is refused instead of being cast blindly.
    if (TextProp(node, "p41", s) && !XSDTypeFromOrdinal(ToInt(s), a->FType))
      throw EXSDError(QStringLiteral("Niewłaściwy typ atrybutu: \"%1\"").arg(s));
    TextProp(node, "p2", a->FBaseType);
    TextProp(node, "p55", a->FMemberTypes);
    TextProp(node, "p29", a->FName);
    BoolProp(node, "p47", a->FUse);
    // Unlike VariantProp, an element with empty text sets an empty string value here, so an
    // attribute default of "" stays distinct from no default.
    if (TextProp(node, "p4", s)) a->FDefault = QVariant(s);
    if (TextProp(node, "p8", s)) a->FFixed = QVariant(s);
    return a;
  }

  TXSDEnumeration* ReadEnumeration(xmlNodePtr node) const {
    auto* e = model_->NewObject<TXSDEnumeration>();
    TextProp(node, "p6", e->Documentation);
    QString s;
    if (TextProp(node, "p48", s)) e->Value = QVariant(s);
    return e;
  }

  TXSDRestriction* ReadRestriction(xmlNodePtr node) const {
    auto* r = model_->NewObject<TXSDRestriction>();
    QString s;
    if (TextProp(node, "p51", s)) {
      const int ws = ToInt(s);
      // The range is checked before the cast, because a number outside ws_preserve to ws_collapse
      // would make a TWhiteSpaces value that names no mode.
      if (ws < ws_preserve || ws > ws_collapse)
        throw EXSDError(QStringLiteral("Niewłaściwa wartość \"whiteSpace\": \"%1\"").arg(s));
      r->FWhiteSpaces = TWhiteSpaces(ws);
    }
    if (TextProp(node, "L11", s) && !s.isEmpty()) r->Pattern = FromCommaText(s);
    return r;
  }

  // Fills a class from its element and calls itself for the children in L4. The codes must stay in
  // step with TXSDClass::SaveObjectToXml; the order of the elements does not matter, as they are
  // looked up by name.
  void ReadClass(xmlNodePtr node, TXSDClass* cls) const {
    // Taken from the model and not from the element, so ReadModel has to set the model's version
    // before it reads a class.
    cls->FVersion = model_->FVersion;
    QString s;
    if (TextProp(node, "p2", s) && !XSDTypeFromOrdinal(ToInt(s), cls->FBaseType))
      throw EXSDError(QStringLiteral("Niewłaściwy typ bazowy: \"%1\"").arg(s));
    TextProp(node, "p29", cls->FName1);
    TextProp(node, "p39", cls->FTitle);
    TextProp(node, "p31", cls->FPrzestrzenNazw);
    TextProp(node, "p6", cls->FDocumentation);
    TextProp(node, "p56", cls->FComment);
    TextProp(node, "p41", cls->FType);
    TextProp(node, "p52", cls->FXSDType);
    TextProp(node, "p55", cls->FMemberTypes);
    TextProp(node, "p33", cls->FRef);
    TextProp(node, "p32", cls->FRef2);
    BoolProp(node, "p12", cls->FIsChoicePackage);
    BoolProp(node, "p3", cls->FChoiceUse);
    BoolProp(node, "p13", cls->FIsComplexElement);
    BoolProp(node, "p15", cls->FIsSequencePackage);
    BoolProp(node, "p16", cls->FIsSimpleContent);
    BoolProp(node, "p57", cls->FIsComplexContent);
    BoolProp(node, "p17", cls->FIsSimpleType);
    BoolProp(node, "p14", cls->FIsExtension);
    BoolProp(node, "p28", cls->FMixed);
    BoolProp(node, "p58", cls->FIsGroupElement);
    IntProp(node, "p23", cls->FMaxOccurs);
    IntProp(node, "p27", cls->FMinOccurs);
    IntProp(node, "p26", cls->FMinLength);
    IntProp(node, "p22", cls->FMaxLength);
    IntProp(node, "p18", cls->FLength);
    IntProp(node, "p40", cls->FTotalDigits);
    IntProp(node, "p9", cls->FFractionDigits);
    IntProp(node, "p60", cls->FObjectIndex);
    VariantProp(node, "p4", cls->FDefault);
    VariantProp(node, "p25", cls->FMinInclusive);
    VariantProp(node, "p21", cls->FMaxInclusive);
    VariantProp(node, "p24", cls->FMinExclusive);
    VariantProp(node, "p20", cls->FMaxExclusive);
    VariantProp(node, "p8", cls->FFixed);

    xmlNodePtr restriction = Child(node, "p35");
    // Accepts "c6" as a second name for the restriction, though the writer uses "p35". An element
    // without child elements creates no restriction object.
    if (!restriction) restriction = Child(node, "c6");
    if (restriction && XmlHasElementChildren(restriction)) cls->FRestriction = ReadRestriction(restriction);

    if (xmlNodePtr list = Child(node, "L3")) {
      CheckCount(list, QStringLiteral("AttributeList"));
      for (xmlNodePtr item = XmlFirstElement(list); item; item = XmlNextElement(item))
        cls->FAttributeList.Add(ItemKey(item), ReadAttribute(item));
    }
    if (xmlNodePtr list = Child(node, "L5")) {
      CheckCount(list, QStringLiteral("Enumerations"));
      for (xmlNodePtr item = XmlFirstElement(list); item; item = XmlNextElement(item))
        cls->FEnumerations.Add(ItemKey(item), ReadEnumeration(item));
    }
    if (xmlNodePtr list = Child(node, "L4")) {
      // Goes from sibling to sibling in the tree and not through the child index, so the index
      // being rebuilt during the recursion does not disturb the loop. The count of this list is
      // not checked.
      for (xmlNodePtr item = XmlFirstElement(list); item; item = XmlNextElement(item)) {
        auto* child = model_->NewObject<TXSDClass>();
        ReadClass(item, child);
        cls->FChildList.Add(ItemKey(item), child);
      }
    }
    if (xmlNodePtr list = Child(node, "L14")) {
      xmlNodePtr first = XmlFirstElement(list);
      // Only the first key decides: if it is not in GlobalUniqueList the whole list is skipped,
      // otherwise every item is read. This is why ReadModel reads L10 ahead of all classes.
      if (first && !cls->FUniqueList && model_->GlobalUniqueList.IndexOf(ItemKey(first)) >= 0) {
        cls->FUniqueList = std::make_unique<TXSDUniqueListInternal>(model_);
        for (xmlNodePtr item = first; item; item = XmlNextElement(item))
          cls->FUniqueList->Add(ItemKey(item), ReadUnique(item));
      }
    }
  }

  void ReadModel(xmlNodePtr c1) const {
    TMRVXSDXML* m = model_;
    // These attributes replace the versions read from Info. A missing one counts as 0, which fits
    // SaveModelToXml leaving out a zero version.
    m->FVersion = ToByteDef(Attr(c1, "p50"), 0);
    m->FVersionDigx = ToByteDef(Attr(c1, "p49"), 0);
    {
      bool ok = false;
      const int v = TrimControl(Attr(c1, "p59")).toInt(&ok, 10);
      // The writer stores this number only when it is above 0, so a missing or unreadable
      // attribute becomes -1, meaning that no version was given.
      m->fObjectNameVersion = ok ? v : -1;
    }
    // Has to come before L9 and c4, because ReadClass looks up the keys of its own unique lists in
    // the list filled here.
    if (xmlNodePtr list = Child(c1, "L10")) {
      CheckCount(list, QStringLiteral("ListaUnique"));
      for (xmlNodePtr item = XmlFirstElement(list); item; item = XmlNextElement(item))
        m->GlobalUniqueList.Add(ItemKey(item), ReadUnique(item));
    }
    TextProp(c1, "p54", m->FXsdName);
    // A stored p11 replaces the initial script taken from SkryptPoczatkowy; without p11 that
    // earlier text stays.
    TextProp(c1, "p11", m->FInitialScript);
    TextProp(c1, "p37", m->FTargetSpaceName);
    TextProp(c1, "p7", m->FFileName);
    if (xmlNodePtr list = Child(c1, "L9")) {
      CheckCount(list, QStringLiteral("ListOfXSDClass"));
      for (xmlNodePtr item = XmlFirstElement(list); item; item = XmlNextElement(item)) {
        auto* cls = m->NewObject<TXSDClass>();
        ReadClass(item, cls);
        m->FListOfXSDClass.Add(ItemKey(item), cls);
      }
    }
    if (xmlNodePtr list = Child(c1, "L2")) {
      CheckCount(list, QStringLiteral("AtrybutySchemy"));
      for (xmlNodePtr item = XmlFirstElement(list); item; item = XmlNextElement(item)) {
        bool present = false;
        QString clt = Attr(item, "clt", &present);
        if (!present) clt = Attr(item, "ClassType", &present);
        // The writer omits the attribute for class type 0, so its absence is read back as 0. An
        // attribute that is present but not a number throws in ToInt.
        m->FAtrybutySchemy.Add(ItemKey(item), present ? ToInt(clt) : 0);
      }
    }
    if (xmlNodePtr c4 = Child(c1, "c4")) {
      // The root is a TXSDElement while the other classes are plain TXSDClass objects, but it is
      // read by the same ReadClass. It is attached to the model only after it has been read
      // completely.
      auto* root = m->NewObject<TXSDElement>();
      ReadClass(c4, root);
      root->SetOnGetValue(m->ValueForwarder());
      root->SetOnGetCondition(m->ConditionForwarder());
      m->FDocumentElement = root;
    }
  }

 private:
  TMRVXSDXML* model_;
  bool byteMode_;
  mutable xmlNodePtr indexed_ = nullptr;
  mutable std::array<xmlNodePtr, 300> slots_{};
  mutable std::vector<int> used_;
};

// ---------------------------------------------------------------------------
// Writing

QByteArray Utf8Checked(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    bool ok = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
    // A valid pair is one character above U+FFFF, so the second half is skipped. Tested on its
    // own, it would be refused as a lone surrogate.
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      ok = true;
      ++i;
    }
    if (!ok) throw EXSDError(QStringLiteral("Niedozwolony znak w tekście: U+%1").arg(int(c), 4, 16, QLatin1Char('0')));
  }
  return text.toUtf8();
}

xmlNodePtr NewElement(xmlNodePtr parent, const char* name) {
  xmlNodePtr n = xmlNewChild(parent, nullptr, BAD_CAST name, nullptr);
  if (!n) throw EXSDError(QStringLiteral("out of memory"));
  return n;
}

// xmlNewProp appends without looking for an attribute of the same name, so call this once per name
// and element.
void SetAttr(xmlNodePtr node, const char* name, const QString& value) {
  const QByteArray v = Utf8Checked(value);
  xmlNewProp(node, BAD_CAST name, XmlStr(v));
}

void WriteText(xmlNodePtr parent, const char* code, const QString& text) {
  const QByteArray v = Utf8Checked(text);
  // xmlNewTextChild takes the text literally and escapes "&" and "<" on output. xmlNewChild would
  // treat its content as markup with entity references, so a script containing "a & b" could not
  // be passed that way.
  if (!xmlNewTextChild(parent, nullptr, BAD_CAST code, XmlStr(v))) throw EXSDError(QStringLiteral("out of memory"));
}

void WriteTextIfAny(xmlNodePtr parent, const char* code, const QString& text) {
  if (!text.isEmpty()) WriteText(parent, code, text);
}

void WriteBool(xmlNodePtr parent, const char* code, bool value) {
  // False is shown by leaving the element out; the reader then keeps the value the new object
  // started with.
  if (value) WriteText(parent, code, QStringLiteral("-1"));
}

void WriteInt(xmlNodePtr parent, const char* code, int value) {
  // Zero is written, a negative number is not. On reading, the missing element leaves the field at
  // its initial value.
  if (value >= 0) WriteText(parent, code, QString::number(value));
}

void WriteVariant(xmlNodePtr parent, const char* code, const QVariant& value) {
  // A clear value writes nothing; other values are stored as text, so a number comes back through
  // the reader as a string variant.
  if (!VarIsClear(value)) WriteText(parent, code, VarToStr(value));
}

template <class T>
bool WriteObjectList(xmlNodePtr parent, const char* name, const TXSDStringList<T*>& list) {
  xmlNodePtr l = NewElement(parent, name);
  SetAttr(l, "cnt", QString::number(list.Count()));
  for (const auto& e : list.Items()) {
    if (!e.Object) return false;
    const QByteArray tag = e.Object->GetNodeName().toLatin1();
    xmlNodePtr item = NewElement(l, tag.constData());
    SetAttr(item, "cpt", e.Key);
    if (!e.Object->SaveObjectToXml(item)) return false;
  }
  return true;
}

// Depth of the class being written, per thread (the writer is recursive
// through SaveObjectToXml).
thread_local int tWriteDepth = 0;

// Counts one level for as long as the enclosing SaveObjectToXml call lasts, including when it is
// left by an exception.
struct DepthGuard {
  DepthGuard() {
    if (++tWriteDepth > kMaxWriteDepth) {
      // The destructor does not run for an object whose constructor throws, so the level is given
      // back by hand. Otherwise each such failure would lower the limit for later saves on this
      // thread.
      --tWriteDepth;
      throw EXSDError(QStringLiteral(
          "Rekurencyjna struktura obiektów domkumentu nie pozwala na prawidłowe oprogramowanie w wersji MRV :("));
    }
  }
  ~DepthGuard() { --tWriteDepth; }
};

// Chooses how the raw bytes are decoded: as UTF-8 when VersionDigx is not 0, otherwise through
// AnsiToUnicode. It therefore needs a version that has already been read.
QString StreamText(const Reader& r, xmlNodePtr node, bool utf8) {
  const QByteArray bytes = r.Bytes(XmlDirectText(node));
  return utf8 ? QString::fromUtf8(bytes) : AnsiToUnicode(bytes);
}

}  // namespace

// An empty list is a success that leaves the node untouched; false means that there was no node.
// xmlNodeAddContent takes raw text, so special characters need no escaping beforehand.
bool XSDSaveCommaText(const QStringList& items, _xmlNode* node) {
  if (!node) return false;
  if (items.isEmpty()) return true;
  const QByteArray text = Utf8Checked(ToCommaText(items));
  xmlNodeAddContent(node, XmlStr(text));
  return true;
}

// ---------------------------------------------------------------------------
// SaveObjectToXml of the model objects

bool TXSDEnumeration::SaveObjectToXml(_xmlNode* parent) const {
  if (!parent) return false;
  WriteTextIfAny(parent, "p6", Documentation);
  WriteVariant(parent, "p48", Value);
  return true;
}

bool TXSDAttribute::SaveObjectToXml(_xmlNode* parent) const {
  if (!parent) return false;
  // txsd1type is expressed by a missing p41. The number is the enum's ordinal, so reordering the
  // enum would change the meaning of stored definitions.
  if (FType != txsd1type) WriteText(parent, "p41", QString::number(int(FType)));
  WriteTextIfAny(parent, "p2", FBaseType);
  WriteTextIfAny(parent, "p55", FMemberTypes);
  WriteTextIfAny(parent, "p29", FName);
  WriteBool(parent, "p47", FUse);
  WriteVariant(parent, "p4", FDefault);
  WriteVariant(parent, "p8", FFixed);
  return true;
}

bool TXSDRestriction::SaveObjectToXml(_xmlNode* parent) const {
  if (!parent) return false;
  // ws_preserve is not written. A restriction with neither this value nor a pattern becomes an
  // empty element, for which ReadClass creates no object.
  if (FWhiteSpaces != ws_preserve) WriteText(parent, "p51", QString::number(int(FWhiteSpaces)));
  if (!Pattern.isEmpty()) XSDSaveCommaText(Pattern, NewElement(parent, "L11"));
  return true;
}

bool TXSDUnique::SaveObjectToXml(_xmlNode* parent) const {
  if (!parent) return false;
  WriteTextIfAny(parent, "p29", Name);
  WriteTextIfAny(parent, "p30", ParentFulTitle);
  WriteTextIfAny(parent, "p36", Selector);
  if (!Fields.isEmpty()) XSDSaveCommaText(Fields, NewElement(parent, "L6"));
  return true;
}

// Writes the entries that belong to `model` and returns how many succeeded, or -1 without a node.
// If the third item fails, the result is 2 while three c7 elements exist, and the caller notices
// the failure by this mismatch.
int TXSDUniqueList::SaveObjectToXml(const TMRVXSDXML* model, _xmlNode* node, bool) const {
  if (!node) return -1;
  int count = 0;
  for (const auto& e : FItems) {
    // The list can hold entries of other models; they are passed over and not counted, so the
    // list's own Count() would be the wrong number for "cnt".
    if (!e.Object || e.Object->FXSDXML != model) continue;
    xmlNodePtr item = NewElement(node, "c7");
    SetAttr(item, "cpt", e.Key);
    if (!e.Object->SaveObjectToXml(item)) return count;
    ++count;
  }
  return count;
}

// Writes the codes that ReadClass expects and recurses through WriteObjectList for the child
// classes. Adding or renaming a code needs the same change there. A false from any nested object
// is passed up at once.
bool TXSDClass::SaveObjectToXml(_xmlNode* parent) const {
  if (!parent) return false;
  DepthGuard depth;
  if (FBaseType != txsd1type) WriteText(parent, "p2", QString::number(int(FBaseType)));
  WriteTextIfAny(parent, "p29", FName1);
  WriteTextIfAny(parent, "p39", FTitle);
  WriteTextIfAny(parent, "p31", FPrzestrzenNazw);
  WriteTextIfAny(parent, "p6", FDocumentation);
  WriteTextIfAny(parent, "p41", FType);
  WriteTextIfAny(parent, "p52", FXSDType);
  WriteTextIfAny(parent, "p55", FMemberTypes);
  WriteTextIfAny(parent, "p33", FRef);
  WriteTextIfAny(parent, "p32", FRef2);
  WriteBool(parent, "p12", FIsChoicePackage);
  WriteBool(parent, "p3", FChoiceUse);
  WriteBool(parent, "p13", FIsComplexElement);
  WriteBool(parent, "p15", FIsSequencePackage);
  WriteBool(parent, "p16", FIsSimpleContent);
  WriteBool(parent, "p57", FIsComplexContent);
  WriteBool(parent, "p17", FIsSimpleType);
  WriteBool(parent, "p14", FIsExtension);
  WriteBool(parent, "p28", FMixed);
  WriteBool(parent, "p58", FIsGroupElement);
  WriteInt(parent, "p23", FMaxOccurs);
  WriteInt(parent, "p27", FMinOccurs);
  WriteInt(parent, "p26", FMinLength);
  WriteInt(parent, "p22", FMaxLength);
  WriteInt(parent, "p18", FLength);
  WriteInt(parent, "p40", FTotalDigits);
  WriteInt(parent, "p9", FFractionDigits);
  WriteInt(parent, "p60", FObjectIndex);
  WriteVariant(parent, "p4", FDefault);
  WriteVariant(parent, "p25", FMinInclusive);
  WriteVariant(parent, "p21", FMaxInclusive);
  WriteVariant(parent, "p24", FMinExclusive);
  WriteVariant(parent, "p20", FMaxExclusive);
  WriteVariant(parent, "p8", FFixed);
  if (FRestriction && !FRestriction->SaveObjectToXml(NewElement(parent, "p35"))) return false;
  if (!FAttributeList.IsEmpty() && !WriteObjectList(parent, "L3", FAttributeList)) return false;
  if (!FEnumerations.IsEmpty() && !WriteObjectList(parent, "L5", FEnumerations)) return false;
  if (!FChildList.IsEmpty() && !WriteObjectList(parent, "L4", FChildList)) return false;
  if (FUniqueList && !WriteObjectList(parent, "L14", *FUniqueList)) return false;
  return true;
}

// ---------------------------------------------------------------------------
// TMRVXSDXML: reading

XmlDoc TMRVXSDXML::ParseDigX(const QByteArray& stream) {
  QByteArray bytes = stream;
  // Drops the UTF-8 byte order mark, so that the byte-for-byte attempt below does not meet its
  // three bytes as characters in front of the markup.
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  QString error;
  // The tree is only read, so its small texts may be kept compactly.
  XmlDoc doc = XmlDoc::Parse(bytes, &error, nullptr, XML_PARSE_COMPACT);
  // The second attempt is made only if the first parse failed and the bytes are not UTF-8. A
  // malformed document in correct UTF-8 keeps its first error, and one whose declared encoding
  // libxml2 can handle does not get here.
  if (!doc && !IsUtf8(bytes)) {
    // Not UTF-8: read byte for byte, the texts are decoded below.
    QString latinError;
    // IGNORE_ENC makes the parser disregard the encoding declared in the document. Latin-1 maps
    // each byte to the character of the same number, which is what allows Reader::Bytes to recover
    // the original bytes.
    doc = XmlDoc::Parse(bytes, &latinError, "ISO-8859-1", XML_PARSE_IGNORE_ENC | XML_PARSE_COMPACT);
    if (doc)
      doc.get()->_private = kByteModeMarker;
    else
      error = latinError;
  }
  if (!doc) throw EXSDError(kStreamError + error);
  return doc;
}

void TMRVXSDXML::LoadDigXFromStream(const QByteArray& stream) {
  // Cleared before parsing, so the scripts of the previous definition are gone even when ParseDigX
  // throws. LoadDigXFromDocument clears again because it can be called directly with a parsed
  // document.
  ValueScripts.Clear();
  ConditionScripts.Clear();
  LoadDigXFromDocument(ParseDigX(stream));
}

void TMRVXSDXML::LoadDigXFromDocument(const XmlDoc& doc) {
  ValueScripts.Clear();
  ConditionScripts.Clear();
  xmlNodePtr root = doc.Root();
  if (!root) throw EXSDError(kStreamError + QStringLiteral("Document is empty"));
  const Reader r(this, root);

  xmlNodePtr info = XmlFirstChildElement(root, "Info");
  if (!info) throw EXSDError(kStreamError + QStringLiteral("Brak elementu \"Info\""));
  // Info is read first because VersionDigx decides how the later texts are decoded and whether
  // path names are unescaped. If one of the two elements is missing, the model keeps the version
  // it had.
  if (xmlNodePtr n = XmlFirstChildElement(info, "Version")) FVersion = ToByteDef(r.Text(n), 0);
  if (xmlNodePtr n = XmlFirstChildElement(info, "VersionDigx")) FVersionDigx = ToByteDef(r.Text(n), 0);
  const bool utf8 = FVersionDigx != 0;

  if (xmlNodePtr skrypty = XmlFirstChildElement(root, "Skrypty"))
    if (xmlNodePtr n = XmlFirstChildElement(skrypty, "SHTTPSciezka")) FHTTPXSDFileName = StreamText(r, n, utf8);

  if (xmlNodePtr init = XmlFirstChildElement(root, "SkryptPoczatkowy")) {
    // The script comes in two shapes: child elements holding lines, or plain text in the element
    // itself, which is the shape SaveDigXToStream writes.
    if (XmlHasElementChildren(init)) {
      QStringList lines;
      for (xmlNodePtr n = init->children; n; n = n->next) {
        QByteArray piece;
        if (n->type == XML_ELEMENT_NODE) {
          piece = XmlTextContent(n);
        } else if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content) {
          piece = reinterpret_cast<const char*>(n->content);
          if (piece.trimmed().isEmpty()) continue;  // layout between elements
        } else {
          continue;
        }
        const QByteArray raw = r.Bytes(piece);
        QString text = utf8 ? QString::fromUtf8(raw) : AnsiToUnicode(raw);
        // Line ends are reduced to "\n" before splitting, and one final "\n" is dropped so that it
        // does not add an empty line. "a\r\nb\n" gives the lines "a" and "b", joined later as
        // "a\r\nb"; an empty child element still adds one empty line.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(u'\r', u'\n');
        if (text.endsWith(u'\n')) text.chop(1);
        lines += text.split(u'\n');
      }
      FInitialScript = lines.join(QStringLiteral("\r\n"));
    } else {
      FInitialScript = StreamText(r, init, utf8);
    }
  }

  // Both sections must exist, even if they are empty; a missing one ends the load. The element
  // name is the path and its text the script.
  const auto readScripts = [&](const char* name, TScriptList& list) {
    xmlNodePtr section = XmlFirstChildElement(root, name);
    if (!section)
      throw EXSDError(kStreamError + QStringLiteral("Brak elementu \"%1\"").arg(QLatin1String(name)));
    for (xmlNodePtr n = XmlFirstElement(section); n; n = XmlNextElement(n)) {
      QString path = r.Name(n);
      // Undoes the writer's escape: the element "a_cln_b" stands for the path "a:b".
      if (FVersionDigx != 0) path.replace(QLatin1String("_cln_"), QLatin1String(":"));
      list.Add(path, r.Text(n));
    }
  };
  readScripts("Wartosci", ValueScripts);
  readScripts("Warunki", ConditionScripts);

  // Comes last because the stored model may replace the versions and the initial script read
  // above. A definition without ObjectModel is accepted and leaves the model part alone.
  if (xmlNodePtr model = XmlFirstChildElement(root, "ObjectModel")) LoadModelFromXml(model);
}

bool TMRVXSDXML::LoadModelFromXml(_xmlNode* parentNode) {
  try {
    GlobalUniqueList.ClearObjects(this);
    xmlNodePtr c1 = parentNode ? XmlFirstChildElement(parentNode, "c1") : nullptr;
    if (!c1) throw EXSDError(QStringLiteral("Brak elementu \"c1\""));
    Reader(this, c1).ReadModel(c1);
    // Set only after the whole model has been read; an exception in ReadModel leaves the flag as
    // it was.
    FActive = true;
    return true;
  } catch (const EXSDError& e) {
    // Puts the model prefix in front and throws on, so callers see an EXSDError for standard
    // exceptions too. The function returns true or throws.
    throw EXSDError(kModelError + e.Message());
  } catch (const std::exception& e) {
    throw EXSDError(kModelError + QString::fromUtf8(e.what()));
  }
}

// ---------------------------------------------------------------------------
// TMRVXSDXML: writing

bool TMRVXSDXML::SaveModelToXml(_xmlNode* parentNode) {
  // Without a document element there is nothing to store, and false is returned without a message.
  // SaveDigXToStream therefore checks the element first and does not treat such a model as an
  // error.
  if (!parentNode || !FDocumentElement) return false;
  try {
    xmlNodePtr c1 = NewElement(parentNode, "c1");
    if (FVersion != 0) SetAttr(c1, "p50", QString::number(FVersion));
    if (FVersionDigx != 0) SetAttr(c1, "p49", QString::number(FVersionDigx));
    if (fObjectNameVersion > 0) SetAttr(c1, "p59", QString::number(fObjectNameVersion));
    if (!GlobalUniqueList.IsEmpty()) {
      xmlNodePtr l10 = NewElement(c1, "L10");
      const int n = GlobalUniqueList.SaveObjectToXml(this, l10, IsProject());
      // The number is known only after the entries of this model have been picked out, so the
      // attribute is set after the children.
      SetAttr(l10, "cnt", QString::number(n));
      if (n != XmlElementChildCount(l10)) return false;
    }
    WriteTextIfAny(c1, "p10", FHTTPXSDFileName);
    // The name "xsd" is skipped like an empty one; on reading, a missing p54 leaves FXsdName
    // unchanged.
    if (!FXsdName.isEmpty() && FXsdName != QLatin1String("xsd")) WriteText(c1, "p54", FXsdName);
    WriteTextIfAny(c1, "p11", FInitialScript);
    WriteTextIfAny(c1, "p37", FTargetSpaceName);
    // Only the file name is stored, so the directories of the machine that saved the definition do
    // not get into it.
    WriteTextIfAny(c1, "p7", ExtractFileName(FFileName));
    if (!FListOfXSDClass.IsEmpty() && !WriteObjectList(c1, "L9", FListOfXSDClass)) return false;
    if (!FAtrybutySchemy.IsEmpty()) {
      xmlNodePtr l2 = NewElement(c1, "L2");
      SetAttr(l2, "cnt", QString::number(FAtrybutySchemy.Count()));
      for (const auto& e : FAtrybutySchemy.Items()) {
        xmlNodePtr item = NewElement(l2, "itm");
        SetAttr(item, "cpt", e.Key);
        if (e.Object != 0) SetAttr(item, "clt", QString::number(e.Object));
      }
    }
    return FDocumentElement->SaveObjectToXml(NewElement(c1, "c4"));
  } catch (const EXSDError& e) {
    // A writing error is shown and then turned into false by the return at the end. It does not
    // reach the caller as an exception, unlike in LoadModelFromXml.
    ShowModelError(QStringLiteral("Błąd serjalizacji modelu dla: ") + FXsdName + QStringLiteral(". ") + e.Message());
  } catch (const std::exception& e) {
    ShowModelError(QStringLiteral("Błąd serjalizacji modelu dla: ") + FXsdName + QStringLiteral(". ") +
                   QString::fromUtf8(e.what()));
  }
  return false;
}

// Builds the document in the layout LoadDigXFromDocument reads. `stream` is assigned only when
// everything has succeeded, so after a failure the caller's bytes are unchanged and `error`, if
// given, holds the reason.
bool TMRVXSDXML::SaveDigXToStream(QByteArray& stream, const QString& dataText, QString* error) {
  const auto fail = [&](const QString& message) {
    if (error) *error = message;
    return false;
  };
  const bool utf8 = FVersionDigx != 0;
  if (!utf8) {
    // Without a stored model these two texts are read as 8-bit text, which
    // a UTF-8 document can only hold when it is plain ASCII.
    for (const QString& text : {FHTTPXSDFileName, FInitialScript})
      for (QChar c : text)
        if (c.unicode() > 0x7F)
          return fail(QStringLiteral("Definicja z VersionDigx 0 nie może zawierać znaku \"%1\"").arg(c));
  }
  try {
    XmlDoc doc = XmlDoc::Create();
    xmlNodePtr root = xmlNewDocNode(doc.get(), nullptr, BAD_CAST "PlikPowiazan", nullptr);
    xmlDocSetRootElement(doc.get(), root);

    xmlNodePtr info = NewElement(root, "Info");
    WriteText(info, "Version", QString::number(FVersion));
    WriteText(info, "VersionDigx", QString::number(FVersionDigx));
    if (fObjectNameVersion > 0) WriteText(info, "ObjectNameVersion", QString::number(fObjectNameVersion));
    WriteText(info, "Data", dataText);
    WriteText(info, "PlikXSD", ExtractFileName(FFileName));

    xmlNodePtr skrypty = NewElement(root, "Skrypty");
    WriteTextIfAny(skrypty, "SHTTPSciezka", FHTTPXSDFileName);
    WriteTextIfAny(skrypty, "SPlikXSD", ExtractFileName(FFileName));
    WriteTextIfAny(root, "SkryptPoczatkowy", FInitialScript);

    // Creates the section even for an empty list, because the reader refuses a definition without
    // it.
    const auto writeScripts = [&](const char* name, const TScriptList& list) {
      xmlNodePtr section = NewElement(root, name);
      for (int i = 0; i < list.Count(); ++i) {
        QString path = list.Path(i);
        // With VersionDigx 0 the reader takes names as they are.
        if (utf8) path.replace(u':', QLatin1String("_cln_"));
        const QByteArray tag = Utf8Checked(path);
        // xmlValidateName returns 0 for a valid name but accepts colons, so these are refused
        // separately; one can still be present with VersionDigx 0, where nothing is escaped. A
        // path that starts with a digit or contains a space fails as well, and the message shows
        // it unescaped.
        if (tag.isEmpty() || path.contains(u':') || xmlValidateName(XmlStr(tag), 0) != 0)
          throw EXSDError(QStringLiteral("Niewłaściwa nazwa ścieżki: \"%1\"").arg(list.Path(i)));
        WriteText(section, tag.constData(), list.Script(i));
      }
    };
    writeScripts("Wartosci", ValueScripts);
    writeScripts("Warunki", ConditionScripts);

    // The model is optional here as it is on loading. If writing it fails, the whole definition
    // fails, and no half-written model reaches `stream`.
    if (FDocumentElement && !SaveModelToXml(NewElement(root, "ObjectModel")))
      return fail(QStringLiteral("Błąd serjalizacji modelu dla: ") + FXsdName);
    stream = doc.ToBytes(false);
    return true;
  } catch (const EXSDError& e) {
    return fail(e.Message());
  } catch (const std::exception& e) {
    return fail(QString::fromUtf8(e.what()));
  }
}
