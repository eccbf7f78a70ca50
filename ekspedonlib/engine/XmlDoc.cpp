#include "ekspedonlib/engine/XmlDoc.h"

#include <libxml/xmlsave.h>

namespace {

void SilentGeneric(void*, const char*, ...) {}
void SilentStructured(void*, xmlErrorPtr) {}

struct ParserInit {
  ParserInit() { xmlInitParser(); }
};

void EnsureParserInit() { static ParserInit init; }

}  // namespace

XmlDoc& XmlDoc::operator=(XmlDoc&& other) noexcept {
  if (this != &other) {
    if (doc_) xmlFreeDoc(doc_);
    doc_ = other.doc_;
    other.doc_ = nullptr;
  }
  return *this;
}

XmlDoc::~XmlDoc() {
  if (doc_) xmlFreeDoc(doc_);
}

int XmlDoc::SafeParseOptions() {
  // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_HUGE on purpose.
  return XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
}

XmlDoc XmlDoc::Parse(const QByteArray& bytes, QString* error, const char* encoding, int extraOptions) {
  EnsureParserInit();
  if (error) error->clear();
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) {
    if (error) *error = QStringLiteral("out of memory");
    return XmlDoc();
  }
  xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr, encoding,
                                    SafeParseOptions() | extraOptions);
  if (!doc || !ctxt->wellFormed) {
    if (error) {
      const xmlError& e = ctxt->lastError;
      QString msg = e.message ? QString::fromUtf8(e.message).trimmed() : QString();
      if (msg.isEmpty()) msg = QStringLiteral("Document is empty");
      if (e.line > 0) msg += QStringLiteral(" (line %1)").arg(e.line);
      *error = msg;
    }
    if (doc) xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctxt);
    return XmlDoc();
  }
  xmlFreeParserCtxt(ctxt);
  return XmlDoc(doc);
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
  if (node->type == XML_ATTRIBUTE_NODE || node->type == XML_ELEMENT_NODE) {
    AppendText(node, out);
  } else if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) && node->content) {
    out = reinterpret_cast<const char*>(node->content);
  }
  return out;
}

QByteArray XmlAttribute(xmlNodePtr node, const char* name, bool* present) {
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
