// Building the model from the official schema files, for binding
// definitions without a stored model: the main schema file and every file it
// includes or imports are walked node by node into classes, attributes,
// restrictions, enumerations and uniqueness constraints; named types and
// references are then resolved by copying their content into the nodes that
// use them, and the document element is made.
//
// Files come from the model's stream event, else from disk. From disk only
// the main file and plain relative files inside its folder are read; a
// location on the network, an absolute path or one that leaves the folder is
// reported and never fetched. Documents are parsed without DTDs, entities or
// network access.

#include "ekspedonlib/engine/UMRVXSDXML3.h"

#include "ekspedonlib/engine/XSDVariant.h"
#include "ekspedonlib/engine/XmlDoc.h"

#include <libxml/tree.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kBadFile = QStringLiteral("Wybrany plik jest nieprawidlowy");
const QString kNoMainElement = QStringLiteral("Nastąpił błąd odczytu pliku - nie znaleziono głównego elementu!");
const QString kRecursion = QStringLiteral(
    "Rekurencyjna struktura obiektów domkumentu nie pozwala na prawidłowe oprogramowanie w wersji MRV :(");
const QString kMainName = QStringLiteral("PozycjeSzczegolowe");

constexpr int kMaxResolveDepth = 200;
// Visits of one resolution run; a schema whose shared types would take more
// is refused like a recursive one.
constexpr qint64 kMaxResolveSteps = 2000000;
constexpr qint64 kMaxSchemaFileSize = 32 * 1024 * 1024;

QString Utf8(const xmlChar* text) { return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString(); }

// The node's name as written: prefix, ":" and local name.
QString QualifiedName(const xmlNode* node) {
  QString name = Utf8(node->name);
  if (node->ns && node->ns->prefix) name = Utf8(node->ns->prefix) + u':' + name;
  return name;
}

QString Attribute(xmlNodePtr node, const char* name, bool* present = nullptr) {
  return QString::fromUtf8(XmlAttribute(node, name, present));
}

QString NamePart(const QString& entry) {
  const qsizetype eq = entry.indexOf(u'=');
  return eq >= 0 ? entry.left(eq) : entry;
}

QString ValuePart(const QString& entry) {
  const qsizetype eq = entry.indexOf(u'=');
  return eq >= 0 ? entry.mid(eq + 1) : QString();
}

// Sorted text lists without duplicates (names compared without regard to case).
void AddSortedUnique(QStringList& list, const QString& entry) {
  const auto less = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
  const auto it = std::lower_bound(list.begin(), list.end(), entry, less);
  if (it != list.end() && it->compare(entry, Qt::CaseInsensitive) == 0) return;
  list.insert(it, entry);
}

bool FindValue(const QStringList& list, const QString& name, QString& value) {
  for (const QString& entry : list) {
    if (NamePart(entry).compare(name, Qt::CaseInsensitive) == 0) {
      value = ValuePart(entry);
      return true;
    }
  }
  return false;
}

qsizetype LastDelimiter(const QString& path) {
  return std::max({path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'), path.lastIndexOf(u':')});
}

QString ExtractFileName(const QString& path) { return path.mid(LastDelimiter(path) + 1); }

// A location with a scheme ("http:", "file:", ...) names something that is
// not a plain local file.
bool HasScheme(const QString& location) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]+:"));
  return scheme.match(location).hasMatch();
}

// An enumeration of a long code list (the Ministry's 400 tax offices): its
// text names one code and does not belong to the description of the type.
bool InLongCodeList(xmlNodePtr node) {
  const auto enumeration = [](xmlNodePtr n) { return xmlStrEqual(n->name, BAD_CAST "enumeration") != 0; };
  if (!enumeration(node) || !node->parent) return false;
  int count = 0;
  for (xmlNodePtr n = XmlFirstElement(node->parent); n && count <= 20; n = XmlNextElement(n))
    if (enumeration(n)) ++count;
  return count > 20;
}

QString CleanTextOfDocumentation(QString text) {
  text.remove(u'\t');
  text.remove(u'\n');
  text.remove(u'\r');
  return text;
}

// The file a schema location names on disk: the main file itself, or a plain
// relative file inside the main file's folder (no scheme, no absolute path,
// no "..", no link leading out); true when it exists. `path` stays empty for
// any other location.
bool LocalSchemaFile(const TMRVXSDXML& m, const QString& name, QString& path) {
  path.clear();
  if (name.isEmpty() || HasScheme(name)) return false;
  if (name == m.FFileName) {
    path = name;
  } else {
    QString relative = name;
    relative.replace(u'\\', u'/');
    if (relative.startsWith(u'/')) return false;
    for (const QString& segment : relative.split(u'/'))
      if (segment == QLatin1String("..")) return false;
    const QString folder = QFileInfo(m.FFileName).absolutePath();
    const QString candidate = QDir::cleanPath(folder + u'/' + relative);
    if (!candidate.startsWith(QDir::cleanPath(folder) + u'/')) return false;
    const QFileInfo info(candidate);
    if (info.exists()) {
      const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
      const QString canonical = info.canonicalFilePath();
      if (canonicalFolder.isEmpty() || !canonical.startsWith(canonicalFolder + u'/')) return false;
    }
    path = candidate;
  }
  const QFileInfo info(path);
  return info.exists() && info.isFile();
}

struct ResolveBudget {
  qint64 steps = 0;
};

class SchemaReader {
 public:
  explicit SchemaReader(TMRVXSDXML& model) : m_(model) {}

  void Read();

 private:
  bool Is(const xmlNode* node, const char* local) const {
    return QualifiedName(node) == m_.FXsdName + u':' + QLatin1String(local);
  }
  void SetXsdName(const xmlNode* root, bool mainFile);
  void Walk(xmlNodePtr node, TXSDClass* cls, const QString& prefix, bool mainFile, TXSDAttribute* attribute,
            const QString& fileName);
  TXSDClass* NewClass(const QString& prefix);
  void Child(TXSDClass* c, TXSDClass* parent);
  void List(TXSDClass* c, const QString& prefix, const QString& name);
  void Bounds(TXSDClass* c, xmlNodePtr node);
  void AssignNamespaceAttributes(TXSDClass* c);
  void Queue(const QString& name);
  void ApplyRestriction(TXSDClass* c, xmlNodePtr node);
  void Facets(TXSDClass* c, xmlNodePtr restriction);
  static TXSDClass* NearestTitledElement(TXSDClass* cls);

  TXSDClass* Lookup(const QString& key, bool stripUnlessBuiltin, bool xsOnly) const;
  TXSDClass* FindTypeClass(const TXSDClass* c) const;
  void ResolveBaseType(TXSDClass* c) const;
  void ResolveReferences(TXSDClass* c, int depth, bool clear, bool copy);
  void BuildDocumentElement(xmlNodePtr mainElement);

  TMRVXSDXML& m_;
  ResolveBudget budget_;
};

void SchemaReader::SetXsdName(const xmlNode* root, bool mainFile) {
  const QString name = QualifiedName(root);
  bool known = true;
  if (name == QLatin1String("xsd:schema"))
    m_.FXsdName = QStringLiteral("xsd");
  else if (name == QLatin1String("xs:schema"))
    m_.FXsdName = QStringLiteral("xs");
  else
    known = false;
  if (mainFile && known) m_.FXsd0Name = m_.FXsdName;
}

TXSDClass* SchemaReader::NewClass(const QString& prefix) {
  auto* c = m_.NewObject<TXSDClass>();
  c->FPrzestrzenNazw = prefix;
  c->FVersion = m_.FVersion;
  c->FOnGetValue = m_.ValueForwarder();
  c->FOnGetCondition = m_.ConditionForwarder();
  c->FOnErrors = m_.ErrorsForwarder();
  return c;
}

void SchemaReader::Child(TXSDClass* c, TXSDClass* parent) {
  c->FParentElement = parent;
  if (parent) parent->AddChild(c);
}

void SchemaReader::List(TXSDClass* c, const QString& prefix, const QString& name) {
  const QString key = prefix.isEmpty() ? name : prefix + u':' + name;
  if (m_.FListOfXSDClass.IndexOf(key, c->FXSDType) < 0) m_.FListOfXSDClass.Add(key, c);
}

void SchemaReader::Bounds(TXSDClass* c, xmlNodePtr node) {
  const auto read = [&](const char* name, int& out) {
    bool present = false;
    const QString text = Attribute(node, name, &present);
    if (!present) return;
    if (TrimControl(text) == QLatin1String("unbounded")) {
      out = m_.FUnboundedValue;
      return;
    }
    bool ok = false;
    const int v = TrimControl(text).toInt(&ok, 10);
    if (!ok) throw EXSDError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    out = v;
  };
  read("minOccurs", c->FMinOccurs);
  read("maxOccurs", c->FMaxOccurs);
}

void SchemaReader::AssignNamespaceAttributes(TXSDClass* c) {
  for (int i = 0; i < m_.FAtrybutySchemy.Count(); ++i) {
    if (m_.FAtrybutySchemy.Object(i) != 0) continue;
    const QString& entry = m_.FAtrybutySchemy.Key(i);
    const QString name = NamePart(entry);
    if (name == QLatin1String("xmlns:xsd")) continue;
    auto* a = m_.NewObject<TXSDAttribute>();
    a->FType = txsdString;
    a->FName = name;
    a->FFixed = QVariant(ValuePart(entry));
    c->AddAtribute(a);
    m_.FAtrybutySchemy.SetObject(i, 1);
  }
}

void SchemaReader::Queue(const QString& name) {
  if (name.isEmpty() || m_.FListOfFiles.contains(name, Qt::CaseInsensitive)) return;
  m_.FListOfFiles.append(name);
}

TXSDClass* SchemaReader::NearestTitledElement(TXSDClass* cls) {
  if (!cls) return nullptr;
  TXSDClass* c = cls;
  for (int steps = 0; c && steps < 100000; ++steps) {
    TXSDClass* e = c;
    while (e && e->FName1 != QLatin1String("element")) e = e->FParentElement;
    if (!e) e = c->FParentElement;
    if (!e) break;
    if (!TrimControl(e->FTitle).isEmpty()) return e;
    c = e->FParentElement;
  }
  return TrimControl(cls->FTitle).isEmpty() ? nullptr : cls;
}

void SchemaReader::Facets(TXSDClass* c, xmlNodePtr restriction) {
  for (xmlNodePtr f = XmlFirstElement(restriction); f; f = XmlNextElement(f)) {
    bool present = false;
    const QString value = Attribute(f, "value", &present);
    const auto text = [&](QVariant& facet) {
      if (!value.isEmpty()) facet = QVariant(value);
    };
    const auto integer = [&](int& facet) {
      bool ok = false;
      const int v = TrimControl(value).toInt(&ok, 10);
      facet = ok ? v : 0;
    };
    if (Is(f, "minInclusive")) {
      text(c->FMinInclusive);
    } else if (Is(f, "maxInclusive")) {
      text(c->FMaxInclusive);
    } else if (Is(f, "minExclusive")) {
      text(c->FMinExclusive);
    } else if (Is(f, "maxExclusive")) {
      text(c->FMaxExclusive);
    } else if (Is(f, "minLength")) {
      integer(c->FMinLength);
    } else if (Is(f, "maxLength")) {
      integer(c->FMaxLength);
    } else if (Is(f, "length")) {
      integer(c->FLength);
    } else if (Is(f, "totalDigits")) {
      integer(c->FTotalDigits);
    } else if (Is(f, "fractionDigits")) {
      integer(c->FFractionDigits);
    } else if (Is(f, "whiteSpace")) {
      if (value == QLatin1String("collapse"))
        c->FRestriction->FWhiteSpaces = ws_collapse;
      else if (value == QLatin1String("preserve"))
        c->FRestriction->FWhiteSpaces = ws_preserve;
      else if (value == QLatin1String("replace"))
        c->FRestriction->FWhiteSpaces = ws_replace;
    } else if (Is(f, "pattern")) {
      c->FRestriction->Pattern.append(value);
    } else if (Is(f, "enumeration")) {
      auto* e = m_.NewObject<TXSDEnumeration>();
      e->Value = QVariant(value);
      xmlNodePtr doc = XmlFirstElement(XmlFirstElement(f));
      if (doc && XmlHasElementChildren(doc)) doc = XmlFirstElement(doc);
      if (doc && Is(doc, "documentation")) e->Documentation = QString::fromUtf8(XmlTextContent(doc));
      c->AddEnumerateElement(e);
    }
    Bounds(c, f);
  }
}

void SchemaReader::ApplyRestriction(TXSDClass* c, xmlNodePtr node) {
  if (!c->FRestriction) c->FRestriction = m_.NewObject<TXSDRestriction>();
  Facets(c, node);
  bool present = false;
  const QString base = Attribute(node, "base", &present);
  if (present) {
    c->FType = base;
    c->FXSDType = base;
  }
  if (c->FBaseType == txsd1type) c->FBaseType = XSDTypeFromName(c->FXSDType);
}

void SchemaReader::Walk(xmlNodePtr node, TXSDClass* cls, const QString& givenPrefix, bool mainFile,
                        TXSDAttribute* attribute, const QString& fileName) {
  if (!node || node->type != XML_ELEMENT_NODE) return;
  QString prefix = givenPrefix;
  TXSDClass* created = nullptr;
  TXSDAttribute* currentAttribute = attribute;
  bool present = false;

  if (Is(node, "schema")) {
    for (xmlNsPtr ns = node->nsDef; ns; ns = ns->next) {
      const QString name = ns->prefix ? QStringLiteral("xmlns:") + Utf8(ns->prefix) : QStringLiteral("xmlns");
      m_.FAtrybutySchemy.Add(name + u'=' + Utf8(ns->href), 0);
    }
    const QString target = Attribute(node, "targetNamespace", &present);
    if (present) {
      const auto prefixOf = [&](QString& out) {
        for (const auto& e : m_.FAtrybutySchemy.Items()) {
          if (ValuePart(e.Key) == target) {
            out = NamePart(e.Key).mid(6);
            return true;
          }
        }
        return false;
      };
      QString p;
      if ((m_.FVersion == 1 || m_.FVersion == 2) && !cls && prefix.isEmpty() && prefixOf(p)) {
        m_.FTargetSpaceName = p;
        prefix = p;
      }
      if (prefix.isEmpty() && prefixOf(p)) {
        prefix = p;
        if (mainFile) {
          if (m_.FTargetSpaceName.isEmpty()) m_.FTargetSpaceName = p;
          if (p == QLatin1String("tns")) m_.FVersion = 1;
        }
      }
    }
  } else if (Is(node, "include") || Is(node, "import")) {
    const QString location = Attribute(node, "schemaLocation", &present);
    if (present && !location.isEmpty()) {
      const QString name = location.mid(location.lastIndexOf(u'/') + 1);
      AddSortedUnique(m_.FSciezkiPlikow, name + u'=' + location);
      bool hasNamespace = false;
      const QString ns = Attribute(node, "namespace", &hasNamespace);
      if (hasNamespace) AddSortedUnique(m_.FAdditionalNameSpace, ns + u'=' + location);
      QString path;
      if (LocalSchemaFile(m_, name, path)) {
        Queue(name);
      } else {
        Queue(location);
      }
    }
  } else if (Is(node, "element")) {
    created = NewClass(prefix);
    created->FName1 = QStringLiteral("element");
    const QString name = Attribute(node, "name", &present);
    if (present) created->SetTitle(name);
    if (!cls && !(fileName == m_.FFileName && name.compare(kMainName, Qt::CaseInsensitive) == 0))
      AssignNamespaceAttributes(created);
    QString text = Attribute(node, "fixed", &present);
    if (present) created->FFixed = QVariant(text);
    text = Attribute(node, "type", &present);
    if (present) {
      created->FType = text;
      created->FXSDType = text;
    }
    text = Attribute(node, "ref", &present);
    if (present) {
      created->FRef = text;
      const qsizetype colon = text.indexOf(u':');
      const QString refPrefix = colon >= 0 ? text.left(colon) : QString();
      if (!prefix.isEmpty() && refPrefix != prefix) created->FPrzestrzenNazw = refPrefix;
    }
    if (!name.isEmpty()) List(created, prefix, name);
    Bounds(created, node);
    Child(created, cls);
  } else if (Is(node, "complexType") || Is(node, "group")) {
    const bool group = Is(node, "group");
    created = NewClass(prefix);
    if (group) {
      created->FName1 = QStringLiteral("group");
      created->FIsGroupElement = true;
    } else {
      created->FName1 = QStringLiteral("complex");
      created->FIsComplexElement = true;
    }
    QString text = Attribute(node, "type", &present);
    if (present) {
      created->FType = text;
      created->FXSDType = text;
    }
    text = Attribute(node, "ref", &present);
    if (present) created->FRef = text;
    Bounds(created, node);
    const QString name = Attribute(node, "name", &present);
    if (!name.isEmpty()) {
      created->SetTitle(name);
      List(created, prefix, name);
    }
    Child(created, cls);
  } else if (Is(node, "sequence") || Is(node, "choice")) {
    created = NewClass(prefix);
    if (Is(node, "sequence")) {
      created->FName1 = QStringLiteral("sequence");
      created->FIsSequencePackage = true;
    } else {
      created->FName1 = QStringLiteral("choice");
      created->FIsChoicePackage = true;
    }
    Bounds(created, node);
    Child(created, cls);
  } else if (Is(node, "simpleType")) {
    const QString name = Attribute(node, "name", &present);
    if (!name.isEmpty()) {
      created = NewClass(prefix);
      created->SetTitle(name);
      created->FIsSimpleType = true;
      QString text = Attribute(node, "type", &present);
      if (present) {
        created->FType = text;
        created->FXSDType = text;
      }
      text = Attribute(node, "ref", &present);
      if (present) created->FRef = text;
      Bounds(created, node);
      Child(created, cls);
      List(created, prefix, name);
      xmlNodePtr root = node->parent;
      if (root && root->type == XML_ELEMENT_NODE && root->parent && root->parent->type == XML_DOCUMENT_NODE) {
        xmlNodePtr annotation = XmlFirstElement(root);
        xmlNodePtr documentation = annotation && Is(annotation, "annotation") ? XmlFirstElement(annotation) : nullptr;
        if (documentation && Is(documentation, "documentation")) {
          const QString doc = TrimControl(CleanTextOfDocumentation(QString::fromUtf8(XmlTextContent(documentation))));
          if (!doc.isEmpty()) created->FDocumentation = doc;
        }
      }
    }
  } else if (Is(node, "documentation")) {
    if (cls) {
      xmlNodePtr annotation = node->parent;
      xmlNodePtr annotated = annotation ? annotation->parent : nullptr;
      if (annotated && annotated->type == XML_ELEMENT_NODE && !InLongCodeList(annotated)) {
        const QString name = Attribute(annotated, "name");
        if (name == cls->FTitle || name == cls->FName1) {
          const QString text = CleanTextOfDocumentation(QString::fromUtf8(XmlTextContent(node)));
          if (!text.isEmpty()) {
            if (!cls->FDocumentation.isEmpty()) cls->FDocumentation += u' ';
            cls->FDocumentation += text;
          }
        }
      }
    }
  } else if (Is(node, "simpleContent")) {
    if (cls) cls->FIsSimpleContent = true;
  } else if (Is(node, "complexContent")) {
    if (cls) cls->FIsComplexContent = true;
  } else if (Is(node, "unique")) {
    auto* u = m_.NewObject<TXSDUnique>();
    u->Name = Attribute(node, "name");
    for (xmlNodePtr n = XmlFirstElement(node); n; n = XmlNextElement(n)) {
      if (Is(n, "selector"))
        u->Selector = Attribute(n, "xpath");
      else if (Is(n, "field"))
        u->Fields.append(Attribute(n, "xpath"));
    }
    m_.GlobalUniqueList.Add(u->Name, u);
    if (cls) {
      u->ParentFulTitle = cls->FullTitle();
      if (!cls->FUniqueList) cls->FUniqueList = std::make_unique<TXSDUniqueListInternal>(&m_);
      auto* copy = m_.NewObject<TXSDUnique>();
      copy->Name = u->Name;
      copy->ParentFulTitle = u->ParentFulTitle;
      copy->Selector = u->Selector;
      copy->Fields = u->Fields;
      cls->FUniqueList->Add(copy->Name, copy);
    }
  } else if (Is(node, "restriction")) {
    bool forAttribute = false;
    if (attribute) {
      for (xmlNodePtr p = node->parent; p && p->type == XML_ELEMENT_NODE; p = p->parent) {
        if (Is(p, "attribute") && Attribute(p, "name") == attribute->FName) {
          forAttribute = true;
          break;
        }
      }
    }
    if (forAttribute) {
      const QString base = Attribute(node, "base", &present);
      if (present) {
        attribute->FBaseType = base;
        attribute->FType = XSDTypeFromName(base);
      }
      for (xmlNodePtr n = XmlFirstElement(node); n; n = XmlNextElement(n)) {
        if (!Is(n, "enumeration")) continue;
        const QString value = Attribute(n, "value");
        if (VarToStr(attribute->FFixed).isEmpty())
          attribute->FFixed = QVariant(value);
        else if (VarToStr(attribute->FDefault).isEmpty())
          attribute->FDefault = QVariant(value);
      }
    } else if (cls) {
      ApplyRestriction(cls, node);
      if (cls->Name() != QLatin1String("element")) {
        TXSDClass* e = cls->FParentElement;
        for (int steps = 0; e && e->Name() != QLatin1String("element") && steps < 100000; ++steps)
          e = e->FParentElement;
        if (e && e != cls) ApplyRestriction(e, node);
      }
    }
  } else if (Is(node, "attribute")) {
    auto* a = m_.NewObject<TXSDAttribute>();
    a->FName = Attribute(node, "name");
    a->FDefault = QVariant(Attribute(node, "default"));
    a->FFixed = QVariant(Attribute(node, "fixed"));
    a->FUse = Attribute(node, "use") == QLatin1String("required");
    const QString type = Attribute(node, "type", &present);
    if (present) {
      a->FBaseType = type;
      a->FType = XSDTypeFromName(type);
    }
    TXSDClass* target = NearestTitledElement(cls);
    if (!target) target = cls;
    if (target) target->AddAtribute(a);
    currentAttribute = a;
  } else if (Is(node, "extension")) {
    const QString base = Attribute(node, "base", &present);
    if (TXSDClass* e = NearestTitledElement(cls)) {
      if (present) {
        e->FType = base;
        e->FXSDType = base;
      }
      e->FIsExtension = true;
    }
  } else if (Is(node, "union")) {
    const QString members = Attribute(node, "memberTypes", &present);
    if (cls && present) cls->FMemberTypes = members;
  }

  TXSDClass* next = created ? created : cls;
  try {
    for (xmlNodePtr child = node->children; child; child = child->next)
      Walk(child, next, prefix, false, currentAttribute, fileName);
  } catch (...) {
    // An error below this node ends the walk of its children only; the rest
    // of the schema is still read.
  }
}

// ---------------------------------------------------------------------------
// Resolution

TXSDClass* SchemaReader::Lookup(const QString& key, bool stripUnlessBuiltin, bool xsOnly) const {
  int i = m_.FListOfXSDClass.IndexOf(key);
  if (i < 0 && stripUnlessBuiltin) {
    const bool builtin =
        key.startsWith(QLatin1String("xsd:")) || (!xsOnly && key.startsWith(QLatin1String("xs:")));
    if (!builtin) i = m_.FListOfXSDClass.IndexOf(StripPrefixes(key));
  }
  return i >= 0 ? m_.FListOfXSDClass.Object(i) : nullptr;
}

TXSDClass* SchemaReader::FindTypeClass(const TXSDClass* c) const {
  if (!c->FType.isEmpty()) return Lookup(c->FType, true, false);
  if (!c->FRef.isEmpty()) {
    TXSDClass* t = Lookup(c->FRef, false, false);
    return t ? t : Lookup(StripPrefixes(c->FRef), false, false);
  }
  return nullptr;
}

void SchemaReader::ResolveBaseType(TXSDClass* c) const {
  QSet<const TXSDClass*> visited{c};
  const TXSDClass* current = c;
  const TXSDClass* last = nullptr;
  for (;;) {
    const TXSDClass* t = FindTypeClass(current);
    if (!t || visited.contains(t)) break;
    visited.insert(t);
    last = t;
    current = t;
  }
  if (last) {
    c->FBaseType = XSDTypeFromName(last->FType.mid(last->FType.indexOf(u':') + 1));
  } else if (c->FBaseType == txsd1type &&
             (c->FType.startsWith(QLatin1String("xsd:")) || c->FType.startsWith(QLatin1String("xs:")))) {
    // A node declared directly with a built-in type.
    c->FBaseType = XSDTypeFromName(c->FType);
  }
}

void SchemaReader::ResolveReferences(TXSDClass* c, int depth, bool clear, bool copy) {
  if (!c) return;
  if (depth > kMaxResolveDepth || ++budget_.steps > kMaxResolveSteps) throw EXSDError(kRecursion);
  ResolveBaseType(c);

  TXSDClass* t = nullptr;
  bool byType = false;
  if (!c->FType.isEmpty()) {
    t = Lookup(c->FType, true, true);
    byType = t != nullptr;
  }
  if (!t && !c->FRef.isEmpty()) {
    t = Lookup(c->FRef, false, false);
    if (!t) t = Lookup(StripPrefixes(c->FRef), false, false);
  }
  if (t == c) t = nullptr;
  if (t && byType && clear) {
    c->OldFType = c->FType;
    c->FType.clear();
  }
  if (t && copy) {
    const auto attributes = t->FAttributeList.Items();
    for (const auto& e : attributes) {
      if (!e.Object) continue;
      c->AddAtribute(e.Object);
      ++e.Object->FReferenceCounter;
    }
    const auto children = t->FChildList.Items();
    for (int k = 0; k < children.size(); ++k) {
      const auto& e = children.at(k);
      if (c->FIsExtension)
        c->FChildList.Insert(k, e.Key, e.Object);
      else
        c->FChildList.Add(e.Key, e.Object);
      if (e.Object) ++e.Object->FReferenceCounter;
    }
    const auto enumerations = t->FEnumerations.Items();
    for (const auto& e : enumerations)
      if (e.Object) c->AddEnumerateElement(e.Object);
  }
  if (t) {
    c->FDefault = t->FDefault;
    if (VarIsClear(c->FFixed)) c->FFixed = t->FFixed;
    c->FIsChoicePackage = t->FIsChoicePackage;
    c->FIsComplexElement = t->FIsComplexElement;
    c->FIsSequencePackage = t->FIsSequencePackage;
    c->FIsSimpleContent = t->FIsSimpleContent;
    c->FIsComplexContent = t->FIsComplexContent;
    c->FIsSimpleType = t->FIsSimpleType;
    c->FMixed = t->FMixed;
    if (!c->FIsExtension) c->FIsExtension = t->FIsExtension;
    c->FType = t->FType;
    for (auto [own, theirs] : {std::pair{&c->FMaxOccurs, t->FMaxOccurs}, std::pair{&c->FMinOccurs, t->FMinOccurs},
                               std::pair{&c->FMinLength, t->FMinLength}, std::pair{&c->FMaxLength, t->FMaxLength},
                               std::pair{&c->FLength, t->FLength}, std::pair{&c->FTotalDigits, t->FTotalDigits},
                               std::pair{&c->FFractionDigits, t->FFractionDigits}})
      if (*own == -1) *own = theirs;
    for (auto [own, theirs] :
         {std::pair{&c->FMinInclusive, &t->FMinInclusive}, std::pair{&c->FMaxInclusive, &t->FMaxInclusive},
          std::pair{&c->FMinExclusive, &t->FMinExclusive}, std::pair{&c->FMaxExclusive, &t->FMaxExclusive}})
      if (VarIsEmpty(*own)) *own = *theirs;
    if (c->FRestriction) {
      if (t->FRestriction && t->FRestriction != c->FRestriction) {
        const QStringList patterns = t->FRestriction->Pattern;
        for (int k = 0; k < patterns.size(); ++k) c->FRestriction->Pattern.insert(k, patterns.at(k));
      }
    } else {
      c->FRestriction = t->FRestriction;
    }
    if (c->FRestriction) ++c->FRestriction->FReferenceCounter;
    if (c->FDocumentation.isEmpty()) c->FDocumentation = t->FDocumentation;
    if (!c->FRef.isEmpty()) {
      c->FTitle = t->FTitle;
      c->FRef2 = c->FRef;
      c->FRef.clear();
    }
    c->FOnGetValue = m_.ValueForwarder();
    c->FOnGetCondition = m_.ConditionForwarder();
  }

  for (int k = 0; k < c->ChildCount(); ++k) ResolveReferences(c->GetChild(k), depth + 1, clear, copy);

  if (!c->FTitle.isEmpty() && !c->FUniqueList) {
    const int i = m_.FListOfXSDClass.IndexOf(c->FullTitle(), c->FXSDType);
    const TXSDClass* entry = i >= 0 ? m_.FListOfXSDClass.Object(i) : nullptr;
    if (entry && entry != c && entry->FUniqueList) {
      c->FUniqueList = std::make_unique<TXSDUniqueListInternal>(&m_);
      for (const auto& e : entry->FUniqueList->Items()) {
        if (!e.Object) continue;
        auto* u = m_.NewObject<TXSDUnique>();
        u->Name = e.Object->Name;
        u->ParentFulTitle = e.Object->ParentFulTitle;
        u->Selector = e.Object->Selector;
        u->Fields = e.Object->Fields;
        c->FUniqueList->Add(e.Key, u);
      }
    }
  }
}

void SchemaReader::BuildDocumentElement(xmlNodePtr mainElement) {
  const int count = m_.FListOfXSDClass.Count();
  for (int i = count - 1; i >= 0; --i) ResolveBaseType(m_.FListOfXSDClass.Object(i));
  for (int i = count - 1; i >= 0; --i) ResolveReferences(m_.FListOfXSDClass.Object(i), 1, true, true);

  const QString name = Attribute(mainElement, "name");
  const QString type = Attribute(mainElement, "type");
  const QString key = m_.FTargetSpaceName.isEmpty() ? name : m_.FTargetSpaceName + u':' + name;
  const int i = m_.FListOfXSDClass.IndexOf(key, type);
  if (i < 0) {
    const QString message = QStringLiteral("Nie znaleziono obiektu \"%1\" na liscie klas").arg(name);
    m_.ShowModelError(message);
    throw EXSDError(message);
  }
  const TXSDClass* cls = m_.FListOfXSDClass.Object(i);
  auto* element = m_.NewObject<TXSDElement>(*cls);
  element->FVersion = m_.FVersion;
  if (m_.FVersion == 1 || m_.FVersion == 2) element->FPrzestrzenNazw = cls->FPrzestrzenNazw;
  element->FOnErrors = m_.ErrorsForwarder();
  AssignNamespaceAttributes(element);
  ResolveReferences(element, 1, true, true);
  m_.FDocumentElement = element;
}

void SchemaReader::Read() {
  // A model read again starts from nothing.
  m_.FListOfXSDClass.Clear();
  m_.FAtrybutySchemy.Clear();
  m_.FListOfFiles.clear();
  m_.FSciezkiPlikow.clear();
  m_.FAdditionalNameSpace.clear();
  m_.FRealInternalFiles.clear();
  m_.FDocumentElement = nullptr;
  m_.GlobalUniqueList.ClearObjects(&m_);

  XmlDoc mainDoc;
  if (m_.FFileName.isEmpty() || !m_.DoLoad(mainDoc, m_.FFileName) || !mainDoc.Root()) {
    m_.ShowModelError(kBadFile);
    throw EXSDError(kBadFile);
  }
  xmlNodePtr mainRoot = mainDoc.Root();
  SetXsdName(mainRoot, true);
  Walk(mainRoot, nullptr, QString(), true, nullptr, m_.FFileName);

  for (int q = 0; q < m_.FListOfFiles.size(); ++q) {
    const QString name = m_.FListOfFiles.at(q);
    XmlDoc doc;
    QString error;
    if (!m_.DoLoad(doc, name, &error) || !doc.Root()) {
      m_.ShowModelError(error);
      continue;
    }
    SetXsdName(doc.Root(), false);
    Walk(doc.Root(), nullptr, m_.DajPrzestrzenNazw(name), false, nullptr, name);
  }

  xmlNodePtr mainElement = nullptr;
  for (xmlNodePtr n = XmlFirstElement(mainRoot); n && !mainElement; n = XmlNextElement(n)) {
    if (QualifiedName(n) != m_.FXsd0Name + QStringLiteral(":element")) continue;
    bool named = false;
    const QString name = Attribute(n, "name", &named);
    if (named && name.compare(kMainName, Qt::CaseInsensitive) != 0) mainElement = n;
  }
  if (!m_.FAtrybutySchemy.IsEmpty()) m_.FAtrybutySchemy.ClearDuplicates();
  if (mainElement)
    BuildDocumentElement(mainElement);
  else
    m_.ShowModelError(kNoMainElement);
}

}  // namespace

// ---------------------------------------------------------------------------

void TMRVXSDXML::ReadSchemaFiles() { SchemaReader(*this).Read(); }

bool TMRVXSDXML::DoLoad(XmlDoc& doc, const QString& fileName, QString* error) {
  const auto fail = [&](const QString& message) {
    if (error) *error = message;
    doc = XmlDoc();
    return false;
  };
  if (FOnGetXSDStream) {
    QByteArray bytes;
    bool supplied = false;
    try {
      supplied = FOnGetXSDStream(this, fileName, bytes);
    } catch (...) {
      supplied = false;
    }
    if (supplied) {
      QString parseError;
      doc = XmlDoc::Parse(bytes, &parseError);
      if (!doc) return fail(QStringLiteral("Nie można odczytać pliku schematu \"%1\": %2").arg(fileName, parseError));
      return true;
    }
  }
  QString path;
  if (!LocalSchemaFile(*this, fileName, path)) {
    if (path.isEmpty())
      return fail(QStringLiteral(
                      "Nie wczytano pliku schematu \"%1\": wczytywane są tylko pliki lokalne z folderu schematu")
                      .arg(fileName));
    return fail(QStringLiteral("Nie można odczytać pliku schematu \"%1\"").arg(fileName));
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSchemaFileSize)
    return fail(QStringLiteral("Nie można odczytać pliku schematu \"%1\"").arg(fileName));
  const QByteArray bytes = file.readAll();
  QString parseError;
  doc = XmlDoc::Parse(bytes, &parseError);
  if (!doc) return fail(QStringLiteral("Nie można odczytać pliku schematu \"%1\": %2").arg(fileName, parseError));
  AddRealInternalFileName(fileName);
  return true;
}

QString TMRVXSDXML::DajPrzestrzenNazw(const QString& fileName) const {
  QString location;
  if (!FindValue(FSciezkiPlikow, fileName, location)) location = fileName;

  QString folder = location;
  folder.replace(u'/', u'\\');
  folder = folder.left(LastDelimiter(folder) + 1);
  folder.replace(u'\\', u'/');
  for (const auto& e : FAtrybutySchemy.Items()) {
    const QString name = NamePart(e.Key);
    if (name.startsWith(QLatin1String("xmlns:")) && ValuePart(e.Key).compare(folder, Qt::CaseInsensitive) == 0)
      return name.mid(6);
  }

  for (const QString& entry : FAdditionalNameSpace) {
    const QString ns = NamePart(entry);
    const QString entryLocation = ValuePart(entry);
    const QString entryFile = ExtractFileName(entryLocation);
    const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    if (!(same(entryFile, fileName) || same(entryFile, location) || same(entryLocation, fileName) ||
          same(entryLocation, location)))
      continue;
    for (const auto& e : FAtrybutySchemy.Items())
      if (ValuePart(e.Key) == ns) return NamePart(e.Key).mid(6);
  }

  if (FVersion == 1 || FVersion == 2) return FTargetSpaceName;
  return QString();
}
