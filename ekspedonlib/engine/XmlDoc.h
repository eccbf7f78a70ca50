#pragma once

// The one RAII wrapper over libxml2 documents used by the e-form engine.
// Outside text is always parsed with network access off, without loading
// external DTDs and without substituting entities; parser messages never go
// to stderr, the first error is handed back as text instead.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QByteArray>
#include <QString>

class XmlDoc {
 public:
  XmlDoc() = default;
  explicit XmlDoc(xmlDocPtr doc) : doc_(doc) {}
  XmlDoc(XmlDoc&& other) noexcept : doc_(other.doc_) { other.doc_ = nullptr; }
  XmlDoc& operator=(XmlDoc&& other) noexcept;
  XmlDoc(const XmlDoc&) = delete;
  XmlDoc& operator=(const XmlDoc&) = delete;
  ~XmlDoc();

  // The options every parse of outside text uses.
  static int SafeParseOptions();

  // Parses bytes. `encoding` forces the input encoding (nullptr: from the
  // document, UTF-8 by default). On failure the result is empty and `error`
  // (when given) holds the parser's message.
  static XmlDoc Parse(const QByteArray& bytes, QString* error = nullptr,
                      const char* encoding = nullptr, int extraOptions = 0);
  // A new empty document, version "1.0".
  static XmlDoc Create();

  explicit operator bool() const { return doc_ != nullptr; }
  xmlDocPtr get() const { return doc_; }
  xmlNodePtr Root() const { return doc_ ? xmlDocGetRootElement(doc_) : nullptr; }
  xmlDocPtr release() {
    xmlDocPtr d = doc_;
    doc_ = nullptr;
    return d;
  }

  // The document as UTF-8 bytes; without the XML declaration when asked.
  QByteArray ToBytes(bool withDeclaration = true, bool indent = false) const;

 private:
  xmlDocPtr doc_ = nullptr;
};

// Silences libxml2's generic and structured error output on this thread
// for the lifetime of the object (regular-expression compilation and other
// calls without a context of their own report there).
class XmlErrorSilencer {
 public:
  XmlErrorSilencer();
  ~XmlErrorSilencer();
  XmlErrorSilencer(const XmlErrorSilencer&) = delete;
  XmlErrorSilencer& operator=(const XmlErrorSilencer&) = delete;

 private:
  void* genericCtx_;
  xmlGenericErrorFunc generic_;
  void* structuredCtx_;
  xmlStructuredErrorFunc structured_;
};

// Small node helpers. Names are compared exactly (local name, no prefix).
xmlNodePtr XmlFirstChildElement(xmlNodePtr parent, const char* name);
xmlNodePtr XmlNextElement(xmlNodePtr node);  // next element sibling
xmlNodePtr XmlFirstElement(xmlNodePtr parent);
int XmlElementChildCount(xmlNodePtr parent);
bool XmlHasElementChildren(xmlNodePtr parent);
// The element's own text: its direct text and CDATA children, UTF-8.
QByteArray XmlDirectText(xmlNodePtr node);
// All text below the node (elements descended into); entity references are
// never expanded.
QByteArray XmlTextContent(xmlNodePtr node);
// An attribute's value (UTF-8); `present` tells whether it exists.
QByteArray XmlAttribute(xmlNodePtr node, const char* name, bool* present = nullptr);
inline QByteArray XmlName(xmlNodePtr node) {
  return node && node->name ? QByteArray(reinterpret_cast<const char*>(node->name)) : QByteArray();
}
inline const xmlChar* XmlStr(const QByteArray& b) { return reinterpret_cast<const xmlChar*>(b.constData()); }
