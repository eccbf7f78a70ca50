#include "engine/XmlElementTree.h"
#include "engine/XmlElementUtf8.h"

#include "platform/SafeXml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include "platform/TextFormat.h"

#include <QSaveFile>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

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

}  // namespace

// ---------------------------------------------------------------------------
// the tree's own memory

struct TXmlAttrData {
  const char* Name;
  const char* Value;  // NUL-terminated
  TXmlAttrData* Next;
};

struct TXmlElementData {
  const char* Name;
  TXmlElementData* Parent;
  TXmlElementData* First;
  TXmlElementData* Last;
  TXmlElementData* Next;
  TXmlAttrData* FirstAttr;
  TXmlAttrData* LastAttr;
  TXmlDocumentData* Doc;
};

// Elements, attributes and their texts live in blocks owned by the
// document and are freed with it (an element replaced or an attribute set
// again keeps its old bytes until then).
struct TXmlDocumentData {
  TXmlElementData* Root = nullptr;

  TXmlDocumentData() = default;
  TXmlDocumentData(const TXmlDocumentData&) = delete;
  TXmlDocumentData& operator=(const TXmlDocumentData&) = delete;

  // align: a power of two.
  void* Allocate(std::size_t n, std::size_t align) {
    std::size_t pad = (0 - reinterpret_cast<std::uintptr_t>(FCur)) & (align - 1);
    if (n + pad > FLeft) {
      const std::size_t size = std::max<std::size_t>(n + align, FNextBlock);
      FBlocks.emplace_back(new char[size]);  // not cleared: every byte is written before it is read
      FCur = FBlocks.back().get();
      FLeft = size;
      if (FNextBlock < 1024 * 1024) FNextBlock *= 2;
      pad = (0 - reinterpret_cast<std::uintptr_t>(FCur)) & (align - 1);
    }
    char* at = FCur + pad;
    FCur = at + n;
    FLeft -= n + pad;
    return at;
  }
  const char* Copy(const char* text, std::size_t n) {
    auto* out = static_cast<char*>(Allocate(n + 1, 1));
    if (n) std::memcpy(out, text, n);
    out[n] = '\0';
    return out;
  }
  TXmlElementData* NewElement(const char* name, std::size_t n, TXmlElementData* parent) {
    const char* copied = Copy(name, n);
    auto* e = new (Allocate(sizeof(TXmlElementData), alignof(TXmlElementData)))
        TXmlElementData{copied, parent, nullptr, nullptr, nullptr, nullptr, nullptr, this};
    if (parent) {
      if (parent->Last) {
        parent->Last->Next = e;
      } else {
        parent->First = e;
      }
      parent->Last = e;
    }
    return e;
  }
  void AppendAttribute(TXmlElementData* e, const char* name, std::size_t nameLen, const char* value,
                       std::size_t valueLen) {
    const char* copiedName = Copy(name, nameLen);
    const char* copiedValue = Copy(value, valueLen);
    auto* a = new (Allocate(sizeof(TXmlAttrData), alignof(TXmlAttrData))) TXmlAttrData{copiedName, copiedValue, nullptr};
    if (e->LastAttr) {
      e->LastAttr->Next = a;
    } else {
      e->FirstAttr = a;
    }
    e->LastAttr = a;
  }
  // Sets or replaces (a value is a C text: it ends at its first NUL).
  void SetAttribute(TXmlElementData* e, const char* name, const char* value) {
    const std::size_t valueLen = std::strlen(value);
    if (TXmlAttrData* a = FindAttribute(e, name)) {
      a->Value = Copy(value, valueLen);
      return;
    }
    AppendAttribute(e, name, std::strlen(name), value, valueLen);
  }
  static TXmlAttrData* FindAttribute(const TXmlElementData* e, const char* name) {
    for (TXmlAttrData* a = e->FirstAttr; a; a = a->Next) {
      if (a->Name[0] == name[0] && std::strcmp(a->Name, name) == 0) return a;
    }
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<char[]>> FBlocks;
  char* FCur = nullptr;
  std::size_t FLeft = 0;
  std::size_t FNextBlock = 16 * 1024;
};

namespace {

// The document's bytes as libxml2's serialiser writes an element tree
// without indentation: attribute values escaped as it escapes them when the
// output is UTF-8, an element without children closed as "<name/>".
class TDirectWriter {
 public:
  explicit TDirectWriter(QByteArray& out) : out_(out) {}
  void Element(const TXmlElementData* e) {
    out_ += '<';
    out_ += e->Name;
    for (const TXmlAttrData* a = e->FirstAttr; a; a = a->Next) {
      out_ += ' ';
      out_ += a->Name;
      out_ += "=\"";
      Escaped(a->Value);
      out_ += '"';
    }
    if (!e->First) {
      out_ += "/>";
      return;
    }
    out_ += '>';
    for (const TXmlElementData* c = e->First; c; c = c->Next) Element(c);
    out_ += "</";
    out_ += e->Name;
    out_ += '>';
  }

 private:
  void Escaped(const char* v) {
    const char* run = v;
    for (;; ++v) {
      const char* rep = nullptr;
      switch (*v) {
        case '\0':
          out_.append(run, v - run);
          return;
        case '\n':
          rep = "&#10;";
          break;
        case '\r':
          rep = "&#13;";
          break;
        case '\t':
          rep = "&#9;";
          break;
        case '"':
          rep = "&quot;";
          break;
        case '<':
          rep = "&lt;";
          break;
        case '>':
          rep = "&gt;";
          break;
        case '&':
          rep = "&amp;";
          break;
        default:
          continue;
      }
      out_.append(run, v - run);
      out_ += rep;
      run = v + 1;
    }
  }
  QByteArray& out_;
};

// Builds the tree of a parsed text.
class TTreeBuilder : public TSafeXmlElementSink {
 public:
  explicit TTreeBuilder(TXmlDocumentData& doc) : doc_(doc) {}
  void StartElement(const char* pName, const Attribute* pAttributes, int pCount) override {
    TXmlElementData* e = doc_.NewElement(pName, std::strlen(pName), current_);
    if (!current_ && !doc_.Root) doc_.Root = e;
    for (int i = 0; i < pCount; ++i) {
      const Attribute& a = pAttributes[i];
      doc_.AppendAttribute(e, a.Name, std::strlen(a.Name), a.Value, std::size_t(a.Length));
    }
    current_ = e;
  }
  void EndElement() override {
    if (current_) current_ = current_->Parent;
  }

 private:
  TXmlDocumentData& doc_;
  TXmlElementData* current_ = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------
// TXmlElement

QString TXmlElement::NodeName() const {
  if (!FNode) return QString();
  return QString::fromUtf8(FNode->Name);
}

bool TXmlElement::NameIs(const char* pUtf8Name) const {
  return FNode && pUtf8Name && std::strcmp(FNode->Name, pUtf8Name) == 0;
}

TXmlElement TXmlElement::AddChild(const QString& pName) const {
  if (!FNode) return TXmlElement();
  const Utf8 name(pName);
  return TXmlElement(FNode->Doc->NewElement(name.c(), std::strlen(name.c()), FNode));
}

bool TXmlElement::HasAttribute(const QString& pName) const {
  if (!FNode) return false;
  const Utf8 name(pName);
  return TXmlDocumentData::FindAttribute(FNode, name.c()) != nullptr;
}

QString TXmlElement::Attribute(const QString& pName) const {
  if (!FNode) return QString();
  const Utf8 name(pName);
  const TXmlAttrData* a = TXmlDocumentData::FindAttribute(FNode, name.c());
  return a ? QString::fromUtf8(a->Value) : QString();
}

void TXmlElement::SetAttribute(const QString& pName, const QString& pValue) const {
  if (!FNode) return;
  const Utf8 name(pName);
  const Utf8 value(pValue);
  FNode->Doc->SetAttribute(FNode, name.c(), value.c());
}

bool TXmlElement::HasChildElements() const { return FNode && FNode->First; }

int TXmlElement::ChildElementCount() const {
  int count = 0;
  if (FNode) {
    for (const TXmlElementData* n = FNode->First; n; n = n->Next) ++count;
  }
  return count;
}

TXmlElement TXmlElement::FirstChildElement() const { return FNode ? TXmlElement(FNode->First) : TXmlElement(); }

TXmlElement TXmlElement::NextSiblingElement() const { return FNode ? TXmlElement(FNode->Next) : TXmlElement(); }

TXmlElement TXmlElement::ChildElement(const QString& pName) const {
  if (!FNode) return TXmlElement();
  const Utf8 name(pName);
  for (TXmlElementData* n = FNode->First; n; n = n->Next) {
    if (std::strcmp(n->Name, name.c()) == 0) return TXmlElement(n);
  }
  return TXmlElement();
}

// ---------------------------------------------------------------------------
// TXmlDocument

TXmlDocument::TXmlDocument() : FDoc(std::make_unique<TXmlDocumentData>()) {}

TXmlDocument::TXmlDocument(std::unique_ptr<TXmlDocumentData> doc) : FDoc(std::move(doc)) {}

TXmlDocument::TXmlDocument(TXmlDocument&& other) noexcept = default;

TXmlDocument& TXmlDocument::operator=(TXmlDocument&& other) noexcept = default;

TXmlDocument::~TXmlDocument() = default;

TXmlDocument TXmlDocument::Parse(const QByteArray& bytes, QString* error) {
  auto doc = std::make_unique<TXmlDocumentData>();
  TTreeBuilder builder(*doc);
  if (!ParseXmlSafelyStreaming(bytes, builder, error) || !doc->Root) {
    if (error && error->isEmpty()) *error = QStringLiteral("Document is empty");
    return TXmlDocument(std::unique_ptr<TXmlDocumentData>());
  }
  return TXmlDocument(std::move(doc));
}

TXmlElement TXmlDocument::DocumentElement() const { return FDoc ? TXmlElement(FDoc->Root) : TXmlElement(); }

TXmlElement TXmlDocument::CreateRootElement(const QString& pName) {
  if (!FDoc) FDoc = std::make_unique<TXmlDocumentData>();
  const Utf8 name(pName);
  FDoc->Root = FDoc->NewElement(name.c(), std::strlen(name.c()), nullptr);
  return TXmlElement(FDoc->Root);
}

QByteArray TXmlDocument::ToBytes(bool pIndent) const {
  if (!FDoc) return QByteArray();
  if (pIndent) return XmlDocumentBytesThroughLibxml(*this, true);
  QByteArray out;
  out.reserve(64 * 1024);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  if (FDoc->Root) {
    TDirectWriter(out).Element(FDoc->Root);
    out += '\n';
  }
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

namespace {

void CopyToLibxml(const TXmlElementData* e, xmlNodePtr node) {
  for (const TXmlAttrData* a = e->FirstAttr; a; a = a->Next) {
    xmlSetNsProp(node, nullptr, reinterpret_cast<const xmlChar*>(a->Name), reinterpret_cast<const xmlChar*>(a->Value));
  }
  for (const TXmlElementData* c = e->First; c; c = c->Next) {
    CopyToLibxml(c, xmlNewChild(node, nullptr, reinterpret_cast<const xmlChar*>(c->Name), nullptr));
  }
}

}  // namespace

QByteArray XmlDocumentBytesThroughLibxml(const TXmlDocument& pDocument, bool pIndent) {
  const TXmlDocumentData* data = pDocument.Handle();
  if (!data) return QByteArray();
  EnsureParserInit();
  xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
  if (!doc) return QByteArray();
  if (data->Root) {
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>(data->Root->Name), nullptr);
    xmlDocSetRootElement(doc, root);
    CopyToLibxml(data->Root, root);
  }
  // Grown by doubling (the default grows it to the exact size on every
  // write, copying the text again and again).
  QByteArray out;
  if (xmlBufferPtr buf = xmlBufferCreateSize(64 * 1024)) {
    xmlBufferSetAllocationScheme(buf, XML_BUFFER_ALLOC_DOUBLEIT);
    if (xmlSaveCtxtPtr save = xmlSaveToBuffer(buf, "UTF-8", pIndent ? XML_SAVE_FORMAT : 0)) {
      xmlSaveDoc(save, doc);
      xmlSaveClose(save);
      out = QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    }
    xmlBufferFree(buf);
  }
  xmlFreeDoc(doc);
  return out;
}

// ---------------------------------------------------------------------------
// writes with UTF-8 names and values

TXmlElement AddChildElementUtf8(TXmlElement pParent, const char* pUtf8Name) {
  if (!pParent || !pUtf8Name) return TXmlElement();
  TXmlElementData* p = pParent.Handle();
  return TXmlElement(p->Doc->NewElement(pUtf8Name, std::strlen(pUtf8Name), p));
}

void SetAttributeUtf8(TXmlElement pElement, const char* pName, const char* pUtf8Value) {
  if (!pElement || !pName || !pUtf8Value) return;
  pElement.Handle()->Doc->SetAttribute(pElement.Handle(), pName, pUtf8Value);
}

void SetAttributeUtf8(TXmlElement pElement, const char* pName, const QString& pValue) {
  if (!pElement || !pName) return;
  const Utf8 value(pValue);
  pElement.Handle()->Doc->SetAttribute(pElement.Handle(), pName, value.c());
}

TXmlAttributeText AttributeTextUtf8(TXmlElement pElement, const char* pName, const char** pText) {
  if (!pElement || !pName) return TXmlAttributeText::kAbsent;
  const TXmlAttrData* a = TXmlDocumentData::FindAttribute(pElement.Handle(), pName);
  if (!a) return TXmlAttributeText::kAbsent;
  if (pText) *pText = a->Value;
  return TXmlAttributeText::kSimple;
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
