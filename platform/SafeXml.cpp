#include "platform/SafeXml.h"

#include <libxml/parser.h>

#include <cstring>

int SafeXmlParseOptions() { return XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING; }

void EnsureXmlParserInit() {
  static const bool initialised = [] {
    xmlInitParser();
    return true;
  }();
  (void)initialised;
}

namespace {

// Reads the text as 8-bit or 16-bit code units (by its byte-order mark or its
// first "<"); only ASCII markup matters to the scan.
class TMarkupScanner {
 public:
  explicit TMarkupScanner(const QByteArray& bytes) : b_(bytes) {
    const auto at = [&](qsizetype i) { return i < b_.size() ? static_cast<unsigned char>(b_[i]) : 0xFFu; };
    if ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == '<' && at(1) == 0)) {
      width_ = 2;
    } else if ((at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0 && at(1) == '<')) {
      width_ = 2;
      bigEndian_ = true;
    }
  }
  qsizetype Units() const { return b_.size() / width_; }
  // The index of the next "<" from `i` on, or the end of the text.
  qsizetype NextLt(qsizetype i) const {
    if (width_ == 1) {
      const void* at = i < b_.size() ? std::memchr(b_.constData() + i, '<', std::size_t(b_.size() - i)) : nullptr;
      return at ? static_cast<const char*>(at) - b_.constData() : Units();
    }
    while (i < Units() && Unit(i) != '<') ++i;
    return i;
  }
  char16_t Unit(qsizetype i) const {
    if (width_ == 1) return static_cast<unsigned char>(b_[i]);
    const auto lo = static_cast<unsigned char>(b_[2 * i + (bigEndian_ ? 1 : 0)]);
    const auto hi = static_cast<unsigned char>(b_[2 * i + (bigEndian_ ? 0 : 1)]);
    return static_cast<char16_t>(hi << 8 | lo);
  }
  bool At(qsizetype i, const char* ascii) const {
    for (qsizetype k = 0; ascii[k]; ++k)
      if (i + k >= Units() || Unit(i + k) != static_cast<unsigned char>(ascii[k])) return false;
    return true;
  }
  // The index just past the first `end` from `i` on, or the end of the text.
  qsizetype Past(qsizetype i, const char* end) const {
    const qsizetype len = qsizetype(std::strlen(end));
    for (; i < Units(); ++i)
      if (At(i, end)) return i + len;
    return Units();
  }

 private:
  const QByteArray& b_;
  int width_ = 1;
  bool bigEndian_ = false;
};

bool IsNameStart(char16_t c) { return c == '_' || c == ':' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80; }

}  // namespace

QString SafeXmlLimitError(const QByteArray& bytes) {
  if (bytes.size() > kSafeXmlMaxBytes)
    return QStringLiteral("Dokument XML jest zbyt duży (%1 bajtów, dopuszczalne %2).")
        .arg(bytes.size())
        .arg(kSafeXmlMaxBytes);
  // One linear pass: count the attributes of each start tag, skipping
  // comments, CDATA sections, processing instructions and declarations.
  const TMarkupScanner s(bytes);
  const qsizetype n = s.Units();
  qsizetype i = 0;
  while ((i = s.NextLt(i)) < n) {
    if (i + 1 >= n) break;
    if (s.At(i, "<!--")) {
      i = s.Past(i + 4, "-->");
    } else if (s.At(i, "<![CDATA[")) {
      i = s.Past(i + 9, "]]>");
    } else if (s.At(i, "<?")) {
      i = s.Past(i + 2, "?>");
    } else if (s.At(i, "<!")) {
      // A declaration, with an internal subset in brackets and quoted texts.
      int depth = 0;
      char16_t quote = 0;
      for (i += 2; i < n; ++i) {
        const char16_t d = s.Unit(i);
        if (quote) {
          if (d == quote) quote = 0;
        } else if (d == '"' || d == '\'') {
          quote = d;
        } else if (d == '[') {
          ++depth;
        } else if (d == ']') {
          --depth;
        } else if (d == '>' && depth <= 0) {
          break;
        }
      }
      ++i;
    } else if (IsNameStart(s.Unit(i + 1))) {
      const qsizetype tagStart = i;
      int attributes = 0;
      char16_t quote = 0;
      for (++i; i < n; ++i) {
        const char16_t d = s.Unit(i);
        if (quote) {
          if (d == quote) quote = 0;
        } else if (d == '"' || d == '\'') {
          quote = d;
        } else if (d == '=') {
          if (++attributes > kSafeXmlMaxAttributes) {
            int line = 1;
            for (qsizetype k = 0; k < tagStart; ++k)
              if (s.Unit(k) == '\n') ++line;
            return QStringLiteral("Element w wierszu %1 dokumentu XML ma zbyt wiele atrybutów (dopuszczalne %2).")
                .arg(line)
                .arg(kSafeXmlMaxAttributes);
          }
        } else if (d == '>') {
          break;
        }
      }
      ++i;
    } else {
      ++i;
    }
  }
  return QString();
}

_xmlDoc* ParseXmlSafely(const QByteArray& bytes, QString* error, const char* encoding, int extraOptions) {
  EnsureXmlParserInit();
  if (error) error->clear();
  const QString refusal = SafeXmlLimitError(bytes);
  if (!refusal.isEmpty()) {
    if (error) *error = refusal;
    return nullptr;
  }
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
