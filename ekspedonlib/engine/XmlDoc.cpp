/*
 * Wraps a libxml2 document in an owner that frees it, and adds helpers that walk and read its
 * nodes. Parse and Create each hand a raw document to a new XmlDoc, and a move transfers the
 * pointer. Nodes returned by the helpers point into the tree, so they are valid only as long as
 * the tree is. The public helpers accept a null node and give null, zero, false or empty, so
 * lookups can be chained.
 */
#include "ekspedonlib/engine/XmlDoc.h"

#include "platform/SafeXml.h"

#include <libxml/xmlsave.h>

namespace {

void SilentGeneric(void*, const char*, ...) {}
void SilentStructured(void*, xmlErrorPtr) {}

void EnsureParserInit() { EnsureXmlParserInit(); }

}  // namespace

XmlDoc& XmlDoc::operator=(XmlDoc&& other) noexcept {
  if (this != &other) {
    if (doc_) xmlFreeDoc(doc_);
    doc_ = other.doc_;
    // Without this both objects would free the same tree.
    other.doc_ = nullptr;
  }
  return *this;
}

XmlDoc::~XmlDoc() {
  if (doc_) xmlFreeDoc(doc_);
}

int XmlDoc::SafeParseOptions() { return SafeXmlParseOptions(); }

XmlDoc XmlDoc::Parse(const QByteArray& bytes, QString* error, const char* encoding, int extraOptions) {
  return XmlDoc(ParseXmlSafely(bytes, error, encoding, extraOptions));
}

XmlDoc XmlDoc::Create() {
  EnsureParserInit();
  return XmlDoc(xmlNewDoc(BAD_CAST "1.0"));
}

QByteArray XmlDoc::ToBytes(bool withDeclaration, bool indent) const {
  if (!doc_) return QByteArray();
  xmlBufferPtr buf = xmlBufferCreate();
  int options = 0;
  if (!withDeclaration) options |= XML_SAVE_NO_DECL;
  if (indent) options |= XML_SAVE_FORMAT;
  xmlSaveCtxtPtr save = xmlSaveToBuffer(buf, "UTF-8", options);
  QByteArray out;
  if (save) {
    xmlSaveDoc(save, doc_);
    // Closing flushes pending output into buf, so it must come before the buffer is read. The
    // QByteArray then takes its own copy, because buf is freed below.
    xmlSaveClose(save);
    out = QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
  }
  xmlBufferFree(buf);
  return out;
}

XmlErrorSilencer::XmlErrorSilencer()
    : genericCtx_(xmlGenericErrorContext),
      generic_(xmlGenericError),
      structuredCtx_(xmlStructuredErrorContext),
      structured_(xmlStructuredError) {
  // The initializers have saved the old handlers before they are replaced here. Nested silencers
  // must end in reverse order for the right handlers to come back.
  xmlSetGenericErrorFunc(nullptr, SilentGeneric);
  xmlSetStructuredErrorFunc(nullptr, SilentStructured);
}

XmlErrorSilencer::~XmlErrorSilencer() {
  xmlSetGenericErrorFunc(genericCtx_, generic_);
  xmlSetStructuredErrorFunc(structuredCtx_, structured_);
}

xmlNodePtr XmlFirstElement(xmlNodePtr parent) {
  if (!parent) return nullptr;
  for (xmlNodePtr n = parent->children; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE) return n;
  return nullptr;
}

xmlNodePtr XmlNextElement(xmlNodePtr node) {
  if (!node) return nullptr;
  for (xmlNodePtr n = node->next; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE) return n;
  return nullptr;
}

xmlNodePtr XmlFirstChildElement(xmlNodePtr parent, const char* name) {
  // libxml2 keeps a declared prefix apart from the name, so "Item" also finds an element written
  // as "x:Item", whatever its namespace.
  for (xmlNodePtr n = XmlFirstElement(parent); n; n = XmlNextElement(n))
    if (xmlStrEqual(n->name, BAD_CAST name)) return n;
  return nullptr;
}

int XmlElementChildCount(xmlNodePtr parent) {
  int count = 0;
  for (xmlNodePtr n = XmlFirstElement(parent); n; n = XmlNextElement(n)) ++count;
  return count;
}

bool XmlHasElementChildren(xmlNodePtr parent) { return XmlFirstElement(parent) != nullptr; }

QByteArray XmlDirectText(xmlNodePtr node) {
  QByteArray out;
  if (!node) return out;
  // Text inside child elements is left out: for text x, a child holding y and then text z, this
  // gives "xz" where XmlTextContent gives "xyz".
  for (xmlNodePtr n = node->children; n; n = n->next)
    if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content)
      out += reinterpret_cast<const char*>(n->content);
  return out;
}

namespace {
void AppendText(xmlNodePtr node, QByteArray& out) {
  for (xmlNodePtr n = node->children; n; n = n->next) {
    if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content)
      out += reinterpret_cast<const char*>(n->content);
    else if (n->type == XML_ELEMENT_NODE)
      AppendText(n, out);
  }
}
}  // namespace

QByteArray XmlTextContent(xmlNodePtr node) {
  QByteArray out;
  if (!node) return out;
  // An attribute also keeps its value in child text nodes, and its struct starts with the same
  // fields as a node, so one walk serves both.
  if (node->type == XML_ATTRIBUTE_NODE || node->type == XML_ELEMENT_NODE) {
    AppendText(node, out);
  } else if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) && node->content) {
    out = reinterpret_cast<const char*>(node->content);
  }
  return out;
}

QByteArray XmlAttribute(xmlNodePtr node, const char* name, bool* present) {
  // A missing attribute and one with an empty value both return an empty array; only present tells
  // them apart.
  if (present) *present = false;
  if (!node || node->type != XML_ELEMENT_NODE) return QByteArray();
  for (xmlAttrPtr a = node->properties; a; a = a->next) {
    if (xmlStrEqual(a->name, BAD_CAST name)) {
      if (present) *present = true;
      QByteArray out;
      for (xmlNodePtr t = a->children; t; t = t->next)
        if (t->type == XML_TEXT_NODE && t->content) out += reinterpret_cast<const char*>(t->content);
      return out;
    }
  }
  return QByteArray();
}
