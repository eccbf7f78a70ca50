// Generation of the e-declaration XML: the model walks itself from its
// document element, asks the form-data side for the presence and the value
// of every node through the condition and value events, checks and formats
// each value, writes elements and attributes, repeats repeatable nodes,
// chooses one alternative of each choice and checks the uniqueness
// constraints on what it wrote. Problems become error lines handed to the
// error event; nothing stops the document.

#include "ekspedonlib/engine/XSDGeneration.h"

#include "ekspedonlib/engine/XSDUniqueCheck.h"
#include "ekspedonlib/engine/XSDValueCheck.h"
#include "ekspedonlib/engine/XSDVariant.h"
#include "ekspedonlib/engine/XmlDoc.h"
#include "platform/SafeXml.h"

#include <libxml/tree.h>

#include <QSet>

#include <algorithm>
#include <exception>

namespace {

const QString kReadError = QStringLiteral("Komunikat: błąd odczytu wartości pola: \r\n");
const QString kUniqueError = QStringLiteral("Komunikat: Wystąpiło niedozwolone powtórzenie danych: \r\n");
const QString kForbiddenCharMessage =
    QStringLiteral("Wartość zawiera znak niedozwolony w dokumencie XML (kod U+%1 na pozycji %2); znak pominięto");
const QByteArray kDeclaration = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Nesting of generated nodes; a deeper model is cut off there (the node
// that would exceed it raises, and its parent goes on with the next child).
constexpr int kMaxGenerationDepth = 1000;
// Steps of one walk down the first children of a node.
constexpr int kMaxDescentSteps = 10000;

// Shared by the nested ReturnXML calls of one thread, so documents generated on different threads
// do not add to each other's depth.
thread_local int tGenerationDepth = 0;

// Counts one level of ReturnXML for as long as the object lives, so the count also falls back when
// an exception leaves the node.
struct GenerationDepth {
  GenerationDepth() {
    if (++tGenerationDepth > kMaxGenerationDepth) {
      // A constructor that throws gets no destructor call, so the step must be taken back here or
      // the count would stay one too high for the rest of the thread.
      --tGenerationDepth;
      throw EXSDError(QStringLiteral("Zbyt głęboko zagnieżdżona struktura dokumentu"));
    }
  }
  ~GenerationDepth() { --tGenerationDepth; }
  GenerationDepth(const GenerationDepth&) = delete;
  GenerationDepth& operator=(const GenerationDepth&) = delete;
};

// Rethrows the stored exception to find its type. EXSDError is caught before std::exception so
// that its own message is used; an unknown kind gives an empty string.
QString ExceptionText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const EXSDError& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    // An exception of no known kind carries no text.
  }
  return QString();
}

// ---------------------------------------------------------------------------
// Document text

// A parser turns a carriage return into a line feed, and a line break or a
// tab inside an attribute value into a blank; written as character
// references they come back as they were.
void AppendEscaped(QByteArray& out, const xmlChar* text, bool attribute) {
  if (!text) return;
  for (const xmlChar* p = text; *p; ++p) {
    switch (*p) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\r': out += "&#13;"; break;
      case '\n':
        if (attribute)
          out += "&#10;";
        else
          out += '\n';
        break;
      case '\t':
        if (attribute)
          out += "&#9;";
        else
          out += '\t';
        break;
      default: out += char(*p);
    }
  }
}

// Writes element and text nodes and passes over other node types. Names go out as they are stored,
// prefix included, because NewElement puts the prefix into the name and sets no libxml2 namespace.
// Text is escaped here, so the tree must hold it plain.
void AppendNode(QByteArray& out, const xmlNode* node, bool withChildren = true) {
  if (node->type == XML_TEXT_NODE) {
    AppendEscaped(out, node->content, false);
    return;
  }
  if (node->type != XML_ELEMENT_NODE) return;
  const char* name = reinterpret_cast<const char*>(node->name);
  out += '<';
  out += name;
  for (const xmlAttr* a = node->properties; a; a = a->next) {
    out += ' ';
    out += reinterpret_cast<const char*>(a->name);
    out += "=\"";
    for (const xmlNode* t = a->children; t; t = t->next)
      if (t->type == XML_TEXT_NODE) AppendEscaped(out, t->content, true);
    out += '"';
  }
  // An element without child nodes takes the short form. SetElementText adds no node for an empty
  // text, so an empty value gives <a/> and not <a></a>.
  if (!withChildren || !node->children) {
    out += "/>";
    return;
  }
  out += '>';
  for (const xmlNode* c = node->children; c; c = c->next) AppendNode(out, c);
  out += "</";
  out += name;
  out += '>';
}

QByteArray NodeText(const xmlNode* node, bool withChildren = true) {
  QByteArray out;
  if (node) AppendNode(out, node, withChildren);
  return out;
}

// The value checks give their text escaped for element content; the tree
// keeps the plain text and the writer escapes it once.
QString UnescapeXMLText(const QString& text) {
  if (!text.contains(u'&')) return text;
  static const struct {
    QLatin1String entity;
    QChar c;
  } kEntities[] = {{QLatin1String("&amp;"), u'&'},
                   {QLatin1String("&quot;"), u'"'},
                   {QLatin1String("&apos;"), u'\''},
                   {QLatin1String("&lt;"), u'<'},
                   {QLatin1String("&gt;"), u'>'}};
  QString out;
  out.reserve(text.size());
  // Goes through the text once and does not look again at what it has replaced, so one level of
  // escaping is undone: "&amp;lt;" matches "&amp;" at 0, gives "&", goes on at 5 and copies "lt;",
  // which makes "&lt;" and not "<". An "&" that starts none of the five entities is copied as it
  // is.
  for (qsizetype i = 0; i < text.size();) {
    bool replaced = false;
    if (text.at(i) == u'&') {
      for (const auto& e : kEntities) {
        if (QStringView(text).mid(i).startsWith(e.entity)) {
          out += e.c;
          i += e.entity.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) out += text.at(i++);
  }
  return out;
}

// The message for a text holding a character that XML 1.0 forbids, or "".
QString ForbiddenCharProblem(const QString& text) {
  const qsizetype bad = FirstForbiddenXmlChar(text);
  if (bad < 0) return QString();
  // The code is the UTF-16 unit in upper-case hex with at least four digits, and the position
  // counts from one. A vertical tab at index 2 is reported as U+000B at position 3.
  const QString code = QString::number(text.at(bad).unicode(), 16).toUpper().rightJustified(4, u'0');
  return kForbiddenCharMessage.arg(code).arg(bad + 1);
}

// The new element is linked into the parent's tree at once, which then owns it, so callers must
// not free it.
xmlNodePtr NewElement(xmlNodePtr parent, const QString& name) {
  const QByteArray n = name.toUtf8();
  xmlNodePtr node = xmlNewDocNode(parent->doc, nullptr, XmlStr(n), nullptr);
  if (!node) throw std::bad_alloc();
  xmlAddChild(parent, node);
  return node;
}

void SetElementText(xmlNodePtr node, const QString& text) {
  if (text.isEmpty()) return;
  const QByteArray t = text.toUtf8();
  // A text node made this way takes its content literally, so an "&" in the value is not read as
  // the start of an entity.
  xmlNodePtr textNode = xmlNewDocTextLen(node->doc, XmlStr(t), int(t.size()));
  if (!textNode) throw std::bad_alloc();
  xmlAddChild(node, textNode);
}

void SetAttributeText(xmlNodePtr node, const QString& name, const QString& value) {
  const QByteArray n = name.toUtf8();
  const QByteArray v = value.toUtf8();
  xmlNewProp(node, XmlStr(n), XmlStr(v));
}

// ---------------------------------------------------------------------------
// Prefixes and keys

QString PrefixPart(const QString& text) {
  // Keeps the colon, so the result can be put straight before a name: "tns:Kod" gives "tns:", and
  // "Kod" gives an empty string.
  const qsizetype colon = text.indexOf(u':');
  return colon >= 0 ? text.left(colon + 1) : QString();
}

QString NamespacePrefix(const TXSDClass* n) {
  return n->FPrzestrzenNazw.isEmpty() ? QString() : n->FPrzestrzenNazw + u':';
}

// The prefix a node uses for its own element name.
QString OwnPrefix(const TXSDClass* n, const TMRVXSDXML* m, const QString& given) {
  // Versions 1 and 2 look at the node's own namespace and nothing else. In other versions a
  // reference decides first: its prefix wins, and a reference without one falls back to the prefix
  // given by the parent. The node's own namespace comes in from version 4 on, and then just when
  // neither the parent nor the model's target namespace supplies anything.
  const int v = n->FVersion;
  if (v == 1 || v == 2) return NamespacePrefix(n);
  const QString ref = n->Ref2();
  if (!ref.isEmpty()) {
    const QString part = PrefixPart(ref);
    return part.isEmpty() ? given : part;
  }
  if (v >= 4 && given.isEmpty() && m->TargetSpaceName().isEmpty() && !n->FPrzestrzenNazw.isEmpty())
    return NamespacePrefix(n);
  return given;
}

// The prefix a node hands to its children.
QString ChildPrefix(const TXSDClass* n, const TMRVXSDXML* m, const QString& own) {
  const int v = n->FVersion;
  if (v == 1 || v == 2) return NamespacePrefix(n);
  // The prefix of the type goes before the prefix of the reference. The node's own namespace may
  // then replace the result: from version 4 on when the model has no target namespace, or when
  // both the result and the node's own prefix are empty; in earlier versions when the result is
  // empty but the node's own prefix is not. With version 4, type "a:T", namespace "b" and a target
  // namespace set, the children get "a:"; without the target namespace they get "b:".
  QString result = PrefixPart(n->FXSDType);
  if (result.isEmpty()) result = PrefixPart(n->Ref2());
  if (n->FPrzestrzenNazw.isEmpty()) return result;
  if (v >= 4) {
    if (m->TargetSpaceName().isEmpty() || (result.isEmpty() && own.isEmpty())) result = NamespacePrefix(n);
  } else if (result.isEmpty() && !own.isEmpty()) {
    result = NamespacePrefix(n);
  }
  return result;
}

// Builds the key under which scripts are looked up, so generation and KeyCollector must both use
// it. The parent path goes through StripPrefixes first, which leaves the prefix added here on the
// last step.
QString TitledPath(const QString& elementPath, const QString& prefix, const QString& title) {
  if (elementPath.isEmpty()) return prefix + title;
  return StripPrefixes(elementPath) + u'.' + prefix + title;
}

// The path down the first children of `n`: untitled nodes by name, ending at
// the first titled one.
QString DescentPath(const TXSDClass* n, const QString& elementPath, const QString& prefix) {
  QString path = StripPrefixes(elementPath) + u'.' + prefix + n->Name();
  const TXSDClass* current = n;
  // The step limit ends the walk even if the model's first children never run out; the path
  // reached by then is returned.
  for (int steps = 0; current && current->ChildCount() > 0 && steps < kMaxDescentSteps; ++steps) {
    const TXSDClass* first = current->GetChild(0);
    if (!first) break;
    if (first->FTitle.isEmpty()) {
      path = StripPrefixes(path) + u'.' + prefix + first->Name();
      current = first;
    } else {
      path = StripPrefixes(path) + u'.' + prefix + first->FTitle;
      break;
    }
  }
  return path;
}

// The condition key of an alternative of the choice `n`.
QString AlternativeKey(const TXSDClass* n, const TXSDClass* c, const TMRVXSDXML* m, const QString& elementPath,
                       const QString& prefix) {
  // A titled alternative is keyed by its title, and a sequence by the title of its first child
  // when it has one. For an untitled sequence the version decides: before 4, or with an object
  // name version above 0, its own name is used, otherwise the descent path.
  const QString base = StripPrefixes(elementPath) + u'.' + n->Name();
  if (!c->FTitle.isEmpty()) return base + u'.' + prefix + c->FTitle;
  if (c->FIsSequencePackage) {
    const TXSDClass* first = c->ChildCount() > 0 ? c->GetChild(0) : nullptr;
    if (first && !first->FTitle.isEmpty()) return base + u'.' + prefix + first->FTitle;
    if (n->FVersion < 4 || m->ObjectNameVersion() > 0) return base + u'.' + c->Name();
    return DescentPath(n, elementPath, prefix);
  }
  return base + u'.' + prefix + c->Name();
}

// The condition key of an optional untitled node.
QString UntitledKey(const TXSDClass* n, const TMRVXSDXML* m, const QString& elementPath, const QString& prefix) {
  const QString base = StripPrefixes(elementPath);
  const TXSDClass* first = n->ChildCount() > 0 ? n->GetChild(0) : nullptr;
  const bool firstTitled = first && !first->FTitle.isEmpty();
  // With path "A", no prefix and a first child titled "B", a sequence named "S" gives "A.S.B", a
  // choice gives "A.MinOccchoice.B" under object name version 0, and any other node gives "A.B".
  // From object name version 1 on, a choice uses its own name instead of its first child.
  if (n->FIsSequencePackage) {
    if (firstTitled) return base + u'.' + n->Name() + u'.' + prefix + first->FTitle;
    return DescentPath(n, elementPath, prefix);
  }
  if (n->FIsChoicePackage) {
    if (m->ObjectNameVersion() < 1)
      return base + QStringLiteral(".MinOccchoice.") + prefix + (first ? (firstTitled ? first->FTitle : first->Name()) : QString());
    return base + QStringLiteral(".MinOccchoice.") + n->Name();
  }
  if (firstTitled) return base + u'.' + prefix + first->FTitle;
  return base;
}

bool NonBlankScript(const TScriptList& list, const QString& key, QString& script) {
  return list.Find(key, script) && !TrimControl(script).isEmpty();
}

// Runs the condition event when the key has a non-blank script; `use`
// keeps its value otherwise. True when the event ran.
bool AskCondition(TXSDClass* sender, const TMRVXSDXML* m, const QString& key, int itemIndex, bool& use) {
  QString script;
  if (!NonBlankScript(m->ConditionScripts, key, script)) return false;
  // Once a script is found the answer starts as true, so a node without a condition handler, or a
  // handler that leaves the flag alone, counts as present.
  use = true;
  if (sender->FOnGetCondition) sender->FOnGetCondition(sender, script, itemIndex, use);
  return true;
}

// ---------------------------------------------------------------------------
// Error lines

QString ValueErrorLine(const QString& name, const QString& documentation, const QString& value, int pass,
                       const QString& message) {
  // The texts are passed in one arg call, which fills the places together. With chained calls a
  // value holding "%4" would itself be taken for a place to fill.
  if (!documentation.isEmpty())
    return QStringLiteral("Nazwa: %1, Opis: %2, Wartość: %3, Nr Wywołania: %4 Komunikat: %5.")
        .arg(name, documentation, value, QString::number(pass), message);
  return QStringLiteral("Nazwa: %1, Wartość: %2, Nr Wywołania: %3 Komunikat: %4.")
      .arg(name, value, QString::number(pass), message);
}

// Adds the lines to the current errors (skipping those reported before in
// this document when `once`), runs the error event with them and moves them
// to the reported errors.
void Report(TMRVXSDXML* m, TXSDClass* element, const QString& name, int itemIndex, const QStringList& lines,
            bool once) {
  // The filter compares with lines already reported, not with other new ones, so the same line
  // twice in one call is kept twice. With nothing left over, the handler is not called.
  for (const QString& line : lines)
    if (!once || !m->ReportedErrors.contains(line)) m->CurrentErrors.append(line);
  if (m->CurrentErrors.isEmpty()) return;
  // A handler set on the element takes the place of the model's handler; they are not both called.
  const TErrorsEvent& handler = element && element->FOnErrors ? element->FOnErrors : m->FOnErrors;
  try {
    if (handler) handler(element, name, element, itemIndex, m->CurrentErrors);
  } catch (...) {
    // A failing error handler must not stop the document; the lines still
    // count as reported.
  }
  // Lines sent without the once flag are remembered too, so they can hold back a later equal line
  // that is sent with it.
  m->ReportedErrors += m->CurrentErrors;
  m->CurrentErrors.clear();
}

// Pops the element path of a titled node when its generation ends.
class PathScope {
 public:
  PathScope(TMRVXSDXML* m, bool pushed) : m_(m), pushed_(pushed) {}
  // Sets ElementPath back to the top of the stack even when nothing was pushed, so a sibling
  // generated next starts from its parent's path and not from the path of the node before it.
  ~PathScope() {
    if (pushed_ && !m_->ElementPathStack.isEmpty()) m_->ElementPathStack.removeLast();
    m_->ElementPath = m_->ElementPathStack.isEmpty() ? QString() : m_->ElementPathStack.last();
  }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;

 private:
  TMRVXSDXML* m_;
  bool pushed_;
};

// ---------------------------------------------------------------------------
// Script keys of a whole model

struct KeyCollector {
  const TMRVXSDXML* m;
  TXSDScriptKeys keys;
  QSet<QString> values;
  QSet<QString> conditions;
  int depth = 0;

  void AddValue(const QString& key) {
    // Keys that differ just in letter case count as one. The first spelling met is kept, and the
    // lists stay in the order of the walk.
    if (!values.contains(key.toCaseFolded())) {
      values.insert(key.toCaseFolded());
      keys.Values.append(key);
    }
  }
  void AddCondition(const QString& key) {
    if (!conditions.contains(key.toCaseFolded())) {
      conditions.insert(key.toCaseFolded());
      keys.Conditions.append(key);
    }
  }

  static bool HasTitledDescendant(const TXSDClass* n, int depth) {
    if (depth > kMaxGenerationDepth) return false;
    for (int i = 0; i < n->ChildCount(); ++i) {
      const TXSDClass* c = n->GetChild(i);
      if (!c) continue;
      if (!c->FTitle.isEmpty() || HasTitledDescendant(c, depth + 1)) return true;
    }
    return false;
  }

  void Walk(const TXSDClass* n, const QString& elementPath, const QString& givenPrefix) {
    // The depth is checked before it is raised, so this early return needs no matching decrease.
    if (!n || depth > kMaxGenerationDepth) return;
    ++depth;
    const QString prefix = OwnPrefix(n, m, givenPrefix);
    QString path = elementPath;
    if (!n->FTitle.isEmpty()) {
      path = TitledPath(elementPath, prefix, n->FTitle);
      const bool underChoice = n->FParentElement && n->FParentElement->FIsChoicePackage;
      // An optional or repeatable node needs a condition of its own, except under a choice, where
      // the choice adds the key of each alternative below.
      if ((n->FMinOccurs == 0 || n->FMaxOccurs > 1) && !underChoice) AddCondition(path);
      // A node with titled nodes beneath it is a container, so no value key is listed for it; its
      // attributes get theirs either way.
      if (!HasTitledDescendant(n, 0)) AddValue(path);
      for (const auto& e : n->FAttributeList.Items())
        if (e.Object) AddValue(path + u'.' + e.Object->FName);
    } else if (n->FMinOccurs == 0) {
      AddCondition(UntitledKey(n, m, elementPath, prefix));
    }
    if (n->FIsChoicePackage)
      for (int i = 0; i < n->ChildCount(); ++i)
        if (const TXSDClass* c = n->GetChild(i)) AddCondition(AlternativeKey(n, c, m, elementPath, prefix));
    const QString childPrefix = ChildPrefix(n, m, prefix);
    for (int i = 0; i < n->ChildCount(); ++i) Walk(n->GetChild(i), path, childPrefix);
    --depth;
  }
};

}  // namespace

// ---------------------------------------------------------------------------

int XSDExpectedVarType(const TXSDClass* e) {
  if (!e) return varEmpty;
  switch (e->FBaseType) {
    case txsdString: case txsdNormalizedString: case txsdToken: case txsdLanguage: case txsdNMTOKEN:
    case txsdName: case txsdNCName: case txsdID: case txsdIDREF: case txsdENTITY: case txsdanyType:
    case txsd1type:
      return varString;
    case txsdBoolean: return varBoolean;
    // Two fraction digits ask for varCurrency, three for varDouble.
    case txsdDecimal: return e->FFractionDigits < 3 ? varCurrency : varDouble;
    case txsdFloat: case txsdDouble: return varDouble;
    case txsdDateTime: case txsdTime: case txsdDate: return varDate;
    case txsdGYear: case txsdInt: return varInteger;
    case txsdInteger: case txsdLong: case txsdNonNegativeInteger: case txsdUnsignedLong: case txsdPositiveInteger:
      return varInt64;
    case txsdShort: return varSmallint;
    case txsdByte: {
      const QVariant& facet = !VarIsClear(e->FMinInclusive) ? e->FMinInclusive : e->FMinExclusive;
      // A lower bound whose text starts with "0", such as "01", asks for the bound's own variant
      // type instead of a small integer. The inclusive bound is looked at first and the exclusive
      // one when it is clear.
      if (!VarIsClear(facet) && VarToStr(facet).startsWith(u'0')) return VarType(facet);
      return varShortInt;
    }
    case txsdUnsignedInt: return varLongWord;
    case txsdUnsignedShort: return varWord;
    case txsdUnsignedByte: return varByte;
    default: return varEmpty;
  }
}

// Simpler than the rule for elements: decimals ask for varDouble whatever their digits, and a byte
// ignores its bounds.
int XSDAttributeExpectedVarType(const TXSDAttribute* a) {
  if (!a) return varEmpty;
  switch (a->FType) {
    case txsdString: case txsdNormalizedString: case txsdToken: case txsdLanguage: case txsdNMTOKEN:
    case txsdName: case txsdNCName: case txsdID: case txsdIDREF: case txsdENTITY: case txsdanyType:
      return varString;
    case txsdBoolean: return varBoolean;
    case txsdDecimal: case txsdFloat: case txsdDouble: return varDouble;
    case txsdDateTime: case txsdTime: case txsdDate: return varDate;
    case txsdGYear: case txsdInt: return varInteger;
    case txsdInteger: case txsdLong: case txsdNonNegativeInteger: case txsdUnsignedLong: case txsdPositiveInteger:
      return varInt64;
    case txsdShort: return varSmallint;
    case txsdByte: return varShortInt;
    case txsdUnsignedInt: return varLongWord;
    case txsdUnsignedShort: return varWord;
    case txsdUnsignedByte: return varByte;
    default: return varEmpty;
  }
}

// Returns the text unchanged; neither flag has an effect.
QString FormatXMLText(const QString& text, bool, bool) { return text; }

TXSDScriptKeys CollectScriptKeys(const TMRVXSDXML& model) {
  KeyCollector collector{&model, {}, {}, {}};
  collector.Walk(model.DocumentElement(), QString(), QString());
  return collector.keys;
}

// ---------------------------------------------------------------------------
// The document

QString TMRVXSDXML::ReturnXML() {
  // Path and error state belong to the model and not to the call, so leftovers are cleared before
  // the walk. It also means that one model cannot generate two documents at the same time.
  ElementPathStack.clear();
  CurrentErrors.clear();
  QString text;
  if (FDocumentElement) {
    XmlDoc doc = XmlDoc::Create();
    const QByteArray rootName = FDocumentElement->FullTitle().toUtf8();
    // The root element is made here and not by the node itself, because NewElement needs a parent.
    // The index -1 in the call below tells the document element to fill this node instead of
    // adding a child.
    xmlNodePtr root = xmlNewDocNode(doc.get(), nullptr, XmlStr(rootName), nullptr);
    if (root) {
      xmlDocSetRootElement(doc.get(), root);
      ElementPath.clear();
      try {
        FDocumentElement->ReturnXML(root, -1, QString());
      } catch (...) {
        // The document keeps what was generated; the error lines tell the rest.
      }
      QByteArray bytes = kDeclaration;
      bytes += "\r\n";
      bytes += NodeText(root);
      bytes += "\r\n";
      text = QString::fromUtf8(bytes);
    }
  }
  ElementPath.clear();
  ElementPathStack.clear();
  FLogicalXMLBody = FormatXMLText(text, false, false);
  // Lines reported once are remembered per document; clearing them here lets the next document
  // report them again.
  ReportedErrors.clear();
  return FLogicalXMLBody;
}

// ---------------------------------------------------------------------------
// One node

_xmlNode* TXSDClass::ReturnXML(_xmlNode* parentNode, int nrWywolania, const QString& givenPrefix) {
  TMRVXSDXML* m = FXSDXML;
  if (!m || !parentNode) return parentNode;
  // Stands before any change to the path, so a node that is too deep raises without leaving
  // anything to undo.
  GenerationDepth depth;

  const QString prefix = OwnPrefix(this, m, givenPrefix);
  const bool titled = !FTitle.isEmpty();
  bool pushed = false;
  if (titled) {
    m->ElementPath = TitledPath(m->ElementPath, prefix, FTitle);
    // A path equal to the top of the stack is not pushed again; pushed remembers this, so that
    // PathScope takes off no entry belonging to an outer node.
    if (m->ElementPathStack.isEmpty() || m->ElementPathStack.last() != m->ElementPath) {
      m->ElementPathStack.append(m->ElementPath);
      pushed = true;
    }
  }
  PathScope scope(m, pushed);
  // A copy, because the children change m->ElementPath while they are generated and the keys of
  // this node must stay the same in every pass.
  const QString path = m->ElementPath;
  const bool isDocument = nrWywolania == -1 && this == m->DocumentElement();
  auto* asDocument = isDocument ? static_cast<TXSDElement*>(this) : nullptr;

  xmlNodePtr last = parentNode;
  // The minimum wins when it is above the maximum, then a larger FMaxCount, then the maximum
  // itself. With neither limit set (-1) the bound becomes 0, which gives a single pass.
  qint64 bound = FMinOccurs > FMaxOccurs ? FMinOccurs
                 : (FMaxCount > 0 && FMaxCount > FMaxOccurs) ? FMaxCount
                                                             : FMaxOccurs;
  if (bound == -1) bound = 0;
  // Passes 0 to the bound run, one more than the bound itself, so that the
  // repetition limit standing for "unbounded" gives an item index for each
  // value from 0 to the limit. A finite maximum of occurrences n still allows
  // at most n elements: the passes end once n were written, so no document
  // holds more of them than its schema allows (a minimum above the maximum
  // counts instead).
  // An absent maximum (-1) is the schema's default of one.
  const qint64 maxOccurs = FMaxOccurs == -1 ? 1 : FMaxOccurs;
  // Here -1 means no limit on what is written. For a maximum of 1, a minimum of 0 and FMaxCount 0
  // the bound is 1 and the limit is 1: pass 0 writes the element, and pass 1 stops at the check
  // before asking any event.
  const qint64 maxWritten =
      (maxOccurs > 0 && FMaxOccurs != m->FUnboundedValue) ? std::max<qint64>(maxOccurs, FMinOccurs) : -1;
  qint64 writtenCount = 0;
  for (qint64 pass = 0; pass <= bound; ++pass) {
    if (maxWritten > 0 && writtenCount >= maxWritten) break;
    // Read again in each pass, because the events called inside the loop can change FMaxCount
    // while it runs.
    if (FMaxCount > bound) bound = FMaxCount;
    const int i = int(pass);
    // The larger of the own pass and the parent's index is used, so a node inside the parent's
    // item 3 asks for item 3 in its pass 0. For the document element, max(0, -1) gives 0.
    int itemIndex = std::max(i, nrWywolania);
    // With FMaxCount 2 the items 0 and 1 are asked for, and index 2 ends the loop.
    if (FMaxCount > 0 && itemIndex >= FMaxCount) break;

    // The alternatives are settled before any child is generated, since a titled child reads
    // FChoiceUse instead of asking its condition. The first one accepted wins and the later ones
    // are switched off unasked; one without a condition script keeps the flag it had.
    if (FIsChoicePackage) {
      bool chosen = false;
      for (int k = 0; k < ChildCount(); ++k) {
        TXSDClass* c = GetChild(k);
        if (!c) continue;
        if (chosen) {
          c->FChoiceUse = false;
          continue;
        }
        bool use = true;
        if (AskCondition(c, m, AlternativeKey(this, c, m, path, prefix), itemIndex, use)) {
          c->FChoiceUse = use;
          if (use) chosen = true;
        }
      }
    }

    bool present = true;
    xmlNodePtr element = parentNode;
    bool written = false;
    if (titled) {
      if (FParentElement && FParentElement->FIsChoicePackage) {
        present = FChoiceUse;
      } else {
        AskCondition(this, m, path, itemIndex, present);
      }
      if (!present) {
        // Without a count the first absent item ends the repetition. With a count just this item
        // is skipped: for FMaxCount 3 and item 1 absent, items 0 and 2 are still generated.
        if (FMaxCount == 0) break;
        continue;
      }

      QVariant value = VarNull();
      bool use = present;
      QString script;
      if (m->ValueScripts.Find(path, script)) {
        try {
          if (FOnGetValue) FOnGetValue(this, script, XSDExpectedVarType(this), itemIndex, use, value);
        } catch (...) {
          // Generation goes on after a failed read with whatever value and use hold by then, so a
          // required element is still written.
          Report(m, this, prefix + FTitle, i, {kReadError + ExceptionText(std::current_exception())}, false);
        }
      }
      // Decides again now that the value is known. Items below the minimum are written whatever
      // the event answered, so with a minimum of 1 item 0 appears even without a value. An
      // optional node without children needs a value that is not null; otherwise the event's
      // answer counts.
      if (itemIndex < FMinOccurs || FMinOccurs == -1)
        present = true;
      else if (FMinOccurs == 0 && ChildCount() == 0)
        present = use && !VarIsNull(value);
      else
        present = use;

      if (present) {
        QString text;
        QStringList messages;
        try {
          ValidateElementValue(this, value, text, messages);
        } catch (...) {
          // A value check that fails adds no line; the element gets what it produced.
        }
        // For the document element the node already exists as parentNode; a new element here would
        // put the root inside itself.
        element = isDocument ? parentNode : NewElement(parentNode, prefix + FTitle);
        if (!VarIsNull(value)) {
          QString plain = UnescapeXMLText(text);
          // The message names the first forbidden character, while the whole text is filtered
          // before it is stored.
          if (const QString problem = ForbiddenCharProblem(plain); !problem.isEmpty()) {
            messages.append(problem);
            plain = WithoutForbiddenXmlChars(plain);
          }
          SetElementText(element, plain);
        }
        if (!messages.isEmpty()) {
          const QString name = prefix + Name() + QStringLiteral(", ") + path;
          const QString valueText = WithoutForbiddenXmlChars(VarToStr(value));
          QStringList lines;
          for (const QString& message : messages)
            lines.append(ValueErrorLine(name, FDocumentation, valueText, i, message));
          Report(m, this, prefix + Name() + QStringLiteral(", ") + prefix + FTitle, i, lines, true);
        }

        for (const auto& entry : FAttributeList.Items()) {
          TXSDAttribute* a = entry.Object;
          if (!a) continue;
          QVariant attributeValue = VarNull();
          // Attribute keys are the element's path plus the attribute name, as KeyCollector lists
          // them. Whether the attribute is written is decided further down from its value and
          // FUse, not from attributeUse.
          if (m->ValueScripts.Find(path + u'.' + a->FName, script)) {
            bool attributeUse = present;
            try {
              if (FOnGetValue)
                FOnGetValue(this, script, XSDAttributeExpectedVarType(a), itemIndex, attributeUse, attributeValue);
            } catch (...) {
              Report(m, this, a->FName, i, {kReadError + ExceptionText(std::current_exception())}, false);
            }
          }
          if (VarIsNull(attributeValue)) {
            // A null value falls back to the default of the schema. Without a default the lack is
            // reported, and for an xmlns attribute that is not marked FUse the default is left
            // out.
            if (VarIsClear(a->FDefault)) {
              Report(m, this, a->FName, i,
                     {ValueErrorLine(a->FName, QString(), QString(), i, QStringLiteral("Brak Wartości"))}, true);
            } else if (!(a->FName.contains(QLatin1String("xmlns")) && !a->FUse)) {
              attributeValue = a->FDefault;
            }
          }
          QString attributeText = VarToStr(attributeValue);
          // XML Schema spells the boolean words "true" and "false" in lower case, while the text
          // of a variant may be "True".
          if (a->FType == txsdBoolean) attributeText = attributeText.toLower();
          if (const QString problem = ForbiddenCharProblem(attributeText); !problem.isEmpty()) {
            attributeText = WithoutForbiddenXmlChars(attributeText);
            Report(m, this, a->FName, i, {ValueErrorLine(a->FName, QString(), attributeText, i, problem)}, true);
          }
          // An attribute marked FUse is written even when its text is empty, as name=""; others
          // need some text.
          if (a->FUse || (!VarIsClear(attributeValue) && !attributeText.isEmpty()))
            SetAttributeText(element, a->FName, attributeText);
        }
        written = true;
        last = element;
      }
    } else if (FMinOccurs == 0) {
      AskCondition(this, m, UntitledKey(this, m, path, prefix), itemIndex, present);
    }

    // An untitled node counts a pass in which its children are generated.
    if (titled ? written : present) ++writtenCount;
    const QString childPrefix = ChildPrefix(this, m, prefix);

    if (asDocument && written) {
      // Must run before the children are generated: they need the root's name and attributes for
      // their uniqueness check, and the root's text must not hold them yet.
      asDocument->FGetValueName = path;
      QString attributes = QString::fromUtf8(NodeText(element));
      // Strips the markup from the root's text to leave its attributes: <A w="1"/> loses "<A",
      // then "/>", and trimming leaves w="1". Attribute values are not harmed, as the writer has
      // turned their "<" and ">" into entities.
      attributes.remove(u'<' + asDocument->FGetValueName);
      attributes.remove(QStringLiteral("</") + asDocument->FGetValueName + u'>');
      attributes.remove(QStringLiteral("/>"));
      attributes.remove(QStringLiteral("</"));
      attributes.remove(u'>');
      attributes.remove(u'<');
      asDocument->FxmlAtr = attributes.trimmed();
    }

    if (present) {
      int childIndex = itemIndex;
      for (int k = 0; k < ChildCount(); ++k) {
        TXSDClass* c = GetChild(k);
        if (!c || (FIsChoicePackage && !c->FChoiceUse)) continue;
        // A child with a positive maximum counts its own items from 0 instead of taking over the
        // parent's index. The 0 then also holds for the children after it in this pass.
        if (c->FMaxOccurs > 0) childIndex = 0;
        try {
          c->ReturnXML(element, childIndex, childPrefix);
        } catch (...) {
          // A child that fails is left out; the next child follows.
        }
      }
    }

    // Checked after the children are in place, and for each written element by itself, so the
    // values compared are those inside this one occurrence.
    if (written && FUniqueList && !FUniqueList->IsEmpty()) {
      QByteArray document = kDeclaration;
      const TXSDElement* root = m->DocumentElement();
      if (isDocument || !root) {
        document += NodeText(element);
      } else {
        // The element is wrapped in a copy of the root's start tag, because namespaces declared
        // there would otherwise be unknown to a parser reading this part alone.
        const QByteArray rootName = root->FGetValueName.toUtf8();
        document += '<' + rootName + ' ' + root->FxmlAtr.toUtf8() + '>';
        document += NodeText(element);
        document += "</" + rootName + '>';
      }
      QString message;
      bool unique = true;
      try {
        unique = CheckUniqueValues(FUniqueList.get(), m->FAtrybutySchemy.GetnsList(), document, message);
      } catch (...) {
        // A check that raises counts as passed, so no repetition is reported for it.
        unique = true;
      }
      if (!unique) Report(m, this, prefix + FTitle, i, {kUniqueError + message}, false);
    }
  }
  return last;
}
