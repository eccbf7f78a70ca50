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

namespace {

// The length of the allowed character at `i` (2 for a surrogate pair), 0 when
// it is forbidden.
qsizetype AllowedXmlCharLength(QStringView text, qsizetype i) {
  const char16_t c = text[i].unicode();
  if (c < 0x20) return (c == 0x09 || c == 0x0A || c == 0x0D) ? 1 : 0;
  if (c == 0xFFFE || c == 0xFFFF) return 0;
  if (QChar::isHighSurrogate(c))
    return (i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) ? 2 : 0;
  if (QChar::isLowSurrogate(c)) return 0;
  return 1;
}

}  // namespace

qsizetype FirstForbiddenXmlChar(QStringView text) {
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype n = AllowedXmlCharLength(text, i);
    if (n == 0) return i;
    i += n;
  }
  return -1;
}

QString WithoutForbiddenXmlChars(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype n = AllowedXmlCharLength(text, i);
    if (n == 0) {
      ++i;
      continue;
    }
    out += text.mid(i, n);
    i += n;
  }
  return out;
}
