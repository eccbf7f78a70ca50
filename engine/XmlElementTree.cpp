#include "engine/XmlElementTree.h"
#include "engine/XmlElementUtf8.h"

#include "platform/SafeXml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include "platform/TextFormat.h"

#include <QSaveFile>

#include <cstring>

namespace {

void EnsureParserInit() { EnsureXmlParserInit(); }

// A name or value as UTF-8 for libxml2. Short ASCII texts (element and
// attribute names, numbers, amounts) are converted on the stack; anything
// else goes through QString::toUtf8.
class Utf8 {
 public:
  explicit Utf8(const QString& text) {
    const qsizetype n = text.size();
    if (n < qsizetype(sizeof small_)) {
      const QChar* in = text.constData();
      qsizetype i = 0;
      for (; i < n && in[i].unicode() < 0x80; ++i) small_[i] = static_cast<char>(in[i].unicode());
      if (i == n) {
        small_[n] = '\0';
        text_ = small_;
        return;
      }
    }
    big_ = text.toUtf8();
    text_ = big_.constData();
  }
  Utf8(const Utf8&) = delete;
  Utf8& operator=(const Utf8&) = delete;
  const xmlChar* x() const { return reinterpret_cast<const xmlChar*>(text_); }
  const char* c() const { return text_; }

 private:
  char small_[96];
  QByteArray big_;
  const char* text_ = nullptr;
};

// A new document with its own name dictionary: element and attribute names
// are stored once per document instead of once per node.
xmlDocPtr NewDocument() {
  xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
  if (doc && !doc->dict) {
    doc->dict = xmlDictCreate();
  }
  return doc;
}

xmlNodePtr NextElement(xmlNodePtr n) {
  while (n && n->type != XML_ELEMENT_NODE) n = n->next;
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// TXmlElement

QString TXmlElement::NodeName() const {
  if (!FNode || !FNode->name) return QString();
  return QString::fromUtf8(reinterpret_cast<const char*>(FNode->name));
}

bool TXmlElement::NameIs(const char* pUtf8Name) const {
  return FNode && FNode->name && pUtf8Name && std::strcmp(reinterpret_cast<const char*>(FNode->name), pUtf8Name) == 0;
}

TXmlElement TXmlElement::AddChild(const QString& pName) const {
  if (!FNode) return TXmlElement();
  const Utf8 name(pName);
  return TXmlElement(xmlNewChild(FNode, nullptr, name.x(), nullptr));
}

bool TXmlElement::HasAttribute(const QString& pName) const {
  if (!FNode) return false;
  const Utf8 name(pName);
  return xmlHasProp(FNode, name.x()) != nullptr;
}

QString TXmlElement::Attribute(const QString& pName) const {
  if (!FNode) return QString();
  const Utf8 name(pName);
  xmlAttrPtr attr = xmlHasProp(FNode, name.x());
  if (!attr || attr->type != XML_ATTRIBUTE_NODE) return QString();
  // The usual value: one text node, read without an intermediate copy.
  if (xmlNodePtr only = attr->children; only && !only->next && only->type == XML_TEXT_NODE) {
    return only->content ? QString::fromUtf8(reinterpret_cast<const char*>(only->content)) : QString();
  }
  // The value's own text only: a reference to an entity of a document's DTD
  // stays as written and is never expanded (xmlGetProp would expand it).
  QByteArray value;
  for (xmlNodePtr n = attr->children; n; n = n->next) {
    if (n->type == XML_TEXT_NODE && n->content) {
      value += reinterpret_cast<const char*>(n->content);
    } else if (n->type == XML_ENTITY_REF_NODE && n->name) {
      value += '&';
      value += reinterpret_cast<const char*>(n->name);
      value += ';';
    }
  }
  return QString::fromUtf8(value);
}

void TXmlElement::SetAttribute(const QString& pName, const QString& pValue) const {
  if (!FNode) return;
  const Utf8 name(pName);
  const Utf8 value(pValue);
  // xmlSetProp escapes the value itself (xmlNewChild's content would not).
  xmlSetProp(FNode, name.x(), value.x());
}

bool TXmlElement::HasChildElements() const { return FNode && NextElement(FNode->children) != nullptr; }

int TXmlElement::ChildElementCount() const {
  int count = 0;
  if (FNode) {
    for (xmlNodePtr n = NextElement(FNode->children); n; n = NextElement(n->next)) ++count;
  }
  return count;
}

TXmlElement TXmlElement::FirstChildElement() const {
  return FNode ? TXmlElement(NextElement(FNode->children)) : TXmlElement();
}

TXmlElement TXmlElement::NextSiblingElement() const {
  return FNode ? TXmlElement(NextElement(FNode->next)) : TXmlElement();
}

TXmlElement TXmlElement::ChildElement(const QString& pName) const {
  if (!FNode) return TXmlElement();
  const Utf8 name(pName);
  for (xmlNodePtr n = NextElement(FNode->children); n; n = NextElement(n->next)) {
    if (n->name && std::strcmp(reinterpret_cast<const char*>(n->name), name.c()) == 0) {
      return TXmlElement(n);
    }
  }
  return TXmlElement();
}

// ---------------------------------------------------------------------------
// TXmlDocument

TXmlDocument::TXmlDocument() {
  EnsureParserInit();
  FDoc = NewDocument();
}

TXmlDocument::TXmlDocument(TXmlDocument&& other) noexcept : FDoc(other.FDoc) { other.FDoc = nullptr; }

TXmlDocument& TXmlDocument::operator=(TXmlDocument&& other) noexcept {
  if (this != &other) {
    if (FDoc) xmlFreeDoc(FDoc);
    FDoc = other.FDoc;
    other.FDoc = nullptr;
  }
  return *this;
}

TXmlDocument::~TXmlDocument() {
  if (FDoc) xmlFreeDoc(FDoc);
}

TXmlDocument TXmlDocument::Parse(const QByteArray& bytes, QString* error) {
  return TXmlDocument(ParseXmlSafely(bytes, error));
}

TXmlElement TXmlDocument::DocumentElement() const {
  return FDoc ? TXmlElement(xmlDocGetRootElement(FDoc)) : TXmlElement();
}

TXmlElement TXmlDocument::CreateRootElement(const QString& pName) {
  if (!FDoc) {
    EnsureParserInit();
    FDoc = NewDocument();
  }
  const Utf8 name(pName);
  xmlNodePtr root = xmlNewDocNode(FDoc, nullptr, name.x(), nullptr);
  xmlNodePtr old = xmlDocSetRootElement(FDoc, root);
  if (old) {
    xmlUnlinkNode(old);
    xmlFreeNode(old);
  }
  return TXmlElement(root);
}

QByteArray TXmlDocument::ToBytes(bool pIndent) const {
  if (!FDoc) return QByteArray();
  // Grown by doubling (the default grows it to the exact size on every
  // write, copying the text again and again).
  xmlBufferPtr buf = xmlBufferCreateSize(64 * 1024);
  if (!buf) return QByteArray();
  xmlBufferSetAllocationScheme(buf, XML_BUFFER_ALLOC_DOUBLEIT);
  QByteArray out;
  xmlSaveCtxtPtr save = xmlSaveToBuffer(buf, "UTF-8", pIndent ? XML_SAVE_FORMAT : 0);
  if (save) {
    xmlSaveDoc(save, FDoc);
    xmlSaveClose(save);
    out = QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
  }
  xmlBufferFree(buf);
  return out;
}

bool TXmlDocument::SaveToFile(const QString& pFileName, bool pIndent) const {
  if (!FDoc) return false;
  const QByteArray bytes = ToBytes(pIndent);
  QSaveFile file(pFileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

// ---------------------------------------------------------------------------
// writes with UTF-8 names and values

TXmlElement AddChildElementUtf8(TXmlElement pParent, const char* pUtf8Name) {
  if (!pParent || !pUtf8Name) return TXmlElement();
  return TXmlElement(xmlNewChild(pParent.Handle(), nullptr, reinterpret_cast<const xmlChar*>(pUtf8Name), nullptr));
}

void SetAttributeUtf8(TXmlElement pElement, const char* pName, const char* pUtf8Value) {
  if (!pElement || !pName || !pUtf8Value) return;
  // A name without a prefix: xmlSetProp would look for one first.
  xmlSetNsProp(pElement.Handle(), nullptr, reinterpret_cast<const xmlChar*>(pName),
               reinterpret_cast<const xmlChar*>(pUtf8Value));
}

void SetAttributeUtf8(TXmlElement pElement, const char* pName, const QString& pValue) {
  if (!pElement || !pName) return;
  const Utf8 value(pValue);
  xmlSetNsProp(pElement.Handle(), nullptr, reinterpret_cast<const xmlChar*>(pName), value.x());
}

TXmlAttributeText AttributeTextUtf8(TXmlElement pElement, const char* pName, const char** pText) {
  if (!pElement || !pName) return TXmlAttributeText::kAbsent;
  // As TXmlElement::Attribute reads it.
  xmlAttrPtr attr = xmlHasProp(pElement.Handle(), reinterpret_cast<const xmlChar*>(pName));
  if (!attr || attr->type != XML_ATTRIBUTE_NODE) return TXmlAttributeText::kAbsent;
  if (xmlNodePtr only = attr->children; only && !only->next && only->type == XML_TEXT_NODE) {
    if (pText) *pText = only->content ? reinterpret_cast<const char*>(only->content) : "";
    return TXmlAttributeText::kSimple;
  }
  return TXmlAttributeText::kComplex;
}

bool AttributeIsEmptyUtf8(TXmlElement pElement, const char* pName) {
  const char* text = nullptr;
  switch (AttributeTextUtf8(pElement, pName, &text)) {
    case TXmlAttributeText::kAbsent:
      return true;
    case TXmlAttributeText::kSimple:
      return *text == '\0';
    case TXmlAttributeText::kComplex:
    default:
      return pElement.Attribute(QString::fromLatin1(pName)).isEmpty();
  }
}

// ---------------------------------------------------------------------------
// texts

QString KogoDaneToStr(TKogoDane pKogoDane) {
  switch (pKogoDane) {
    case kdPod:
      return QStringLiteral("kdPod");
    case kdMal:
      return QStringLiteral("kdMal");
    case kdUndef:
    default:
      return QStringLiteral("kdUndef");
  }
}

TKogoDane StrToKogoDane(const QString& pText) {
  if (pText == QLatin1String("kdPod")) return kdPod;
  if (pText == QLatin1String("kdMal")) return kdMal;
  return kdUndef;
}

QString BoolToText(bool pValue) { return pValue ? QStringLiteral("true") : QStringLiteral("false"); }

bool TextToBool(const QString& pText) {
  const QString t = pText.trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  std::int64_t n = 0;
  return TryStrToInt64(t, n) && n != 0;
}
