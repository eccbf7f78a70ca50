#include "platform/SafeXml.h"

#include <libxml/parser.h>

int SafeXmlParseOptions() { return XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING; }

void EnsureXmlParserInit() {
  static const bool initialised = [] {
    xmlInitParser();
    return true;
  }();
  (void)initialised;
}

_xmlDoc* ParseXmlSafely(const QByteArray& bytes, QString* error, const char* encoding, int extraOptions) {
  EnsureXmlParserInit();
  if (error) error->clear();
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) {
    if (error) *error = QStringLiteral("out of memory");
    return nullptr;
  }
  xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr, encoding,
                                    SafeXmlParseOptions() | extraOptions);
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
    return nullptr;
  }
  xmlFreeParserCtxt(ctxt);
  return doc;
}
