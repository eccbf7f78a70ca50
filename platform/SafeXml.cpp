/*
 * Checks outside XML against the size and attribute caps, then parses it with libxml2, either into
 * a tree or as a stream of elements sent to a sink. Both parse functions take the same path:
 * initialise the library, clear the error, run SafeXmlLimitError, and make a context only when
 * that returned no refusal. The streaming one swaps the element callbacks of its context and hangs
 * its state on the context's _private, where StreamStart and StreamEnd find it. Two further
 * functions find or drop the characters that XML 1.0 forbids, using one shared length test.
 */
#include "platform/SafeXml.h"

#include <libxml/parser.h>
#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>

#include <cstring>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Silencing errors and warnings stops the printing, not the recording: the last error stays in the
// parser context, where ParserErrorText picks it up.
int SafeXmlParseOptions() { return XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING; }

void EnsureXmlParserInit() {
  // A function-local static is initialised once even when several threads arrive together, and the
  // late ones wait until xmlInitParser has returned.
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
  // The bytes 3C 00 mean little-endian 16-bit units and 00 3C big-endian ones. Reads past the end
  // give 0xFF, so an empty array matches neither pattern and keeps the width of 1.
  explicit TMarkupScanner(const QByteArray& bytes) : b_(bytes) {
    const auto at = [&](qsizetype i) { return i < b_.size() ? static_cast<unsigned char>(b_[i]) : 0xFFu; };
    if ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == '<' && at(1) == 0)) {
      width_ = 2;
    } else if ((at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0 && at(1) == '<')) {
      width_ = 2;
      bigEndian_ = true;
    }
  }
  // The division drops an odd last byte of 16-bit text: 5 bytes are 2 units, so Unit never reads
  // half a unit for an index below this count.
  qsizetype Units() const { return b_.size() / width_; }
  // 8-bit code units: the bytes themselves.
  const char* Narrow() const { return width_ == 1 ? b_.constData() : nullptr; }
  // The index of the next "<" from `i` on, or the end of the text.
  qsizetype NextLt(qsizetype i) const {
    // The scan may arrive here with an index one past the end, after stepping over a tag that was
    // never closed; the bounds test turns that into Units() before memchr is given a length.
    if (width_ == 1) {
      const void* at = i < b_.size() ? std::memchr(b_.constData() + i, '<', std::size_t(b_.size() - i)) : nullptr;
      return at ? static_cast<const char*>(at) - b_.constData() : Units();
    }
    while (i < Units() && Unit(i) != '<') ++i;
    return i;
  }
  // There is no bounds check here: callers keep the index below Units(). With little-endian bytes
  // 3C 00, lo is 0x3C and hi is 0, which gives "<".
  char16_t Unit(qsizetype i) const {
    if (width_ == 1) return static_cast<unsigned char>(b_[i]);
    const auto lo = static_cast<unsigned char>(b_[2 * i + (bigEndian_ ? 1 : 0)]);
    const auto hi = static_cast<unsigned char>(b_[2 * i + (bigEndian_ ? 0 : 1)]);
    return static_cast<char16_t>(hi << 8 | lo);
  }
  // A text that ends in the middle of the pattern does not match, so callers may ask near the end
  // without checking the length first.
  bool At(qsizetype i, const char* ascii) const {
    for (qsizetype k = 0; ascii[k]; ++k)
      if (i + k >= Units() || Unit(i + k) != static_cast<unsigned char>(ascii[k])) return false;
    return true;
  }
  // The index just past the first `end` from `i` on, or the end of the text.
  qsizetype Past(qsizetype i, const char* end) const {
    // A missing terminator yields Units(), which ends the main loop of SafeXmlLimitError; an
    // unclosed comment is then left for the parser to report.
    const qsizetype len = qsizetype(std::strlen(end));
    for (; i < Units(); ++i)
      if (At(i, end)) return i + len;
    return Units();
  }

 private:
  // This is a reference, so the scanner must not outlive the byte array it was made from.
  const QByteArray& b_;
  int width_ = 1;
  bool bigEndian_ = false;
};

// The first '"', '\'', '=' or '>' in [p, end), or end: sixteen bytes are
// looked at at once where the processor allows.
const char* NextTagByte(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i dq = _mm_set1_epi8('"');
  const __m128i sq = _mm_set1_epi8('\'');
  const __m128i eq = _mm_set1_epi8('=');
  const __m128i gt = _mm_set1_epi8('>');
  // A block is loaded while at least sixteen bytes remain, so the load stays inside the range. The
  // mask has one bit per byte, lowest first: hits at bytes 3 and 7 give 0x88, whose trailing zero
  // count is 3, the first hit.
  for (; end - p >= 16; p += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, dq), _mm_cmpeq_epi8(v, sq)),
                                     _mm_or_si128(_mm_cmpeq_epi8(v, eq), _mm_cmpeq_epi8(v, gt)));
    if (const int mask = _mm_movemask_epi8(hit)) return p + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  // Handles the tail of under sixteen bytes, or the whole range where SSE2 is absent.
  for (; p < end; ++p) {
    const char d = *p;
    if (d == '"' || d == '\'' || d == '=' || d == '>') return p;
  }
  return end;
}

// Units from 0x80 on all count as name starts, which covers the lead bytes of UTF-8 names without
// decoding them. A "/" is not one, so end tags are not scanned for attributes.
bool IsNameStart(char16_t c) { return c == '_' || c == ':' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80; }

}  // namespace

QString SafeXmlLimitError(const QByteArray& bytes) {
  // The size test comes before the scan and also bounds the casts to int in both parse functions:
  // the cap of 67108864 bytes fits an int.
  if (bytes.size() > kSafeXmlMaxBytes)
    return QStringLiteral("Dokument XML jest zbyt duży (%1 bajtów, dopuszczalne %2).")
        .arg(bytes.size())
        .arg(kSafeXmlMaxBytes);
  // One linear pass: count the attributes of each start tag, skipping
  // comments, CDATA sections, processing instructions and declarations.
  const TMarkupScanner s(bytes);
  const qsizetype n = s.Units();
  qsizetype i = 0;
  // Each branch leaves the index beyond the "<" it started from, so the pass ends. The one step
  // back, to tagStart, leads straight to a refusal.
  while ((i = s.NextLt(i)) < n) {
    // A "<" as the last unit has nothing after it to classify, and the verdict is left to the
    // parser.
    if (i + 1 >= n) break;
    // Comments and CDATA sections must be tested before the plain "<!", which they also begin
    // with. Read as a declaration, a comment would end at its first ">" and the rest of its text
    // would be scanned as markup.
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
          // In <!DOCTYPE a [<!ELEMENT b ANY>]> the first ">" is met at depth 1 and passed over;
          // the last one, at depth 0, ends the declaration.
          break;
        }
      }
      ++i;
    } else if (IsNameStart(s.Unit(i + 1))) {
      const qsizetype tagStart = i;
      // Attributes are counted by their "=" outside quotes, namespace declarations included: <a
      // b="1=2" c='3'> counts 2.
      int attributes = 0;
      char16_t quote = 0;
      if (const char* text = s.Narrow()) {
        // The same scan over bytes, quoted values skipped in one search.
        const char* p = text + i + 1;
        const char* const end = text + n;
        for (; (p = NextTagByte(p, end)) < end; ++p) {
          const char d = *p;
          if (d == '"' || d == '\'') {
            // An unclosed quote runs to the end of the text. Setting p to end makes the index land
            // past the text, and the outer loop stops.
            const void* close = std::memchr(p + 1, d, std::size_t(end - p - 1));
            if (!close) {
              p = end;
              break;
            }
            p = static_cast<const char*>(close);
          } else if (d == '=') {
            // Leaving here keeps the count at one above the cap, which the test after the loop
            // uses to tell a refused tag from a finished one.
            if (++attributes > kSafeXmlMaxAttributes) break;
          } else if (d == '>') {
            break;
          }
        }
        i = p - text;
        if (attributes <= kSafeXmlMaxAttributes) {
          ++i;
          continue;
        }
        attributes = 0;
        i = tagStart;  // over the cap: the common scan below gives the refusal
      }
      // This scan serves 16-bit text and the 8-bit tags already found to be over the cap, so the
      // refusal text is built in one place.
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

namespace {

// The message belongs to the context, so this must run before the context is freed. It is trimmed
// because libxml2 ends its messages with a line feed, and the line is added only when the parser
// knows one.
QString ParserErrorText(xmlParserCtxtPtr ctxt) {
  const xmlError& e = ctxt->lastError;
  QString msg = e.message ? QString::fromUtf8(e.message).trimmed() : QString();
  if (msg.isEmpty()) msg = QStringLiteral("Document is empty");
  if (e.line > 0) msg += QStringLiteral(" (line %1)").arg(e.line);
  return msg;
}

// The streaming parse: the parser's own context is the callbacks' user data
// (the default handlers of the declarations need it), the sink hangs on it.
struct TStreamState {
  // Ctxt is kept so that the callbacks can tell this context from another that carries the same
  // _private pointer. Decoded owns the rewritten values that entries of Attributes point into;
  // both are reused from element to element.
  xmlParserCtxtPtr Ctxt;
  TSafeXmlElementSink* Sink;
  std::vector<TSafeXmlElementSink::Attribute> Attributes;
  std::vector<std::string> Decoded;
};

// The caller keeps c at or below 0x10FFFF. For example, U+017C takes the two-byte branch and
// becomes C5 BC.
void AppendUtf8(std::string& out, unsigned long c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// A value the parser rewrote (it held a reference): character references
// and predefined entities resolved, other entity references kept.
void DecodeValue(const char* v, const char* end, std::string& out) {
  // Worked example: "a&#x41;&lt;&foo;" becomes "aA<&foo;".
  out.clear();
  while (v < end) {
    if (*v != '&') {
      out += *v++;
      continue;
    }
    const char* semi = static_cast<const char*>(std::memchr(v, ';', std::size_t(end - v)));
    // An "&" without a later ";" is no reference, so the rest is copied as it stands.
    if (!semi) {
      out.append(v, end);
      break;
    }
    const std::string_view ref(v + 1, std::size_t(semi - v - 1));
    if (!ref.empty() && ref[0] == '#') {
      unsigned long c = 0;
      const bool hex = ref.size() > 1 && ref[1] == 'x';
      // The loop stops as soon as c passes 0x10FFFF, so a long run of digits cannot overflow it.
      for (std::size_t i = hex ? 2 : 1; i < ref.size() && c <= 0x10FFFF; ++i) {
        const char d = ref[i];
        const int digit = (d >= '0' && d <= '9') ? d - '0'
                          : (hex && d >= 'a' && d <= 'f') ? d - 'a' + 10
                          : (hex && d >= 'A' && d <= 'F') ? d - 'A' + 10
                                                          : -1;
        if (digit < 0) break;
        c = c * (hex ? 16 : 10) + unsigned(digit);
      }
      // Zero and numbers above 0x10FFFF add nothing, so such a reference vanishes from the value.
      if (c > 0 && c <= 0x10FFFF) AppendUtf8(out, c);
    } else if (ref == "lt") {
      out += '<';
    } else if (ref == "gt") {
      out += '>';
    } else if (ref == "amp") {
      out += '&';
    } else if (ref == "apos") {
      out += '\'';
    } else if (ref == "quot") {
      out += '"';
    } else {
      // A reference to another entity is copied with its "&" and ";", which leaves it unexpanded.
      out.append(v, semi + 1);
    }
    v = semi + 1;
  }
}

void StreamStart(void* ctx, const xmlChar* localname, const xmlChar*, const xmlChar*, int, const xmlChar**,
                 int nbAttributes, int, const xmlChar** attributes) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  auto* st = static_cast<TStreamState*>(ctxt->_private);
  // The content of an entity checked by the parser is not the document's.
  if (!st || st->Ctxt != ctxt) return;
  st->Attributes.clear();
  // The strings are grown before the loop, never inside it. Growing them later could move them and
  // leave the pointers already stored in Attributes dangling.
  if (st->Decoded.size() < std::size_t(nbAttributes)) st->Decoded.resize(std::size_t(nbAttributes));
  for (int i = 0; i < nbAttributes; ++i) {
    // libxml2 passes five pointers per attribute: local name, prefix, namespace, start of the
    // value and its end. Hence the step of 5 and the offsets 3 and 4.
    const auto* name = reinterpret_cast<const char*>(attributes[5 * i]);
    const auto* value = reinterpret_cast<const char*>(attributes[5 * i + 3]);
    const auto* end = reinterpret_cast<const char*>(attributes[5 * i + 4]);
    // A value read in place ends at its quote; one the parser rewrote ends
    // with a NUL and may hold references.
    if (*end == '\0' && std::memchr(value, '&', std::size_t(end - value))) {
      std::string& d = st->Decoded[std::size_t(i)];
      DecodeValue(value, end, d);
      st->Attributes.push_back({name, d.data(), qsizetype(d.size())});
    } else {
      st->Attributes.push_back({name, value, qsizetype(end - value)});
    }
  }
  st->Sink->StartElement(reinterpret_cast<const char*>(localname), st->Attributes.data(),
                         int(st->Attributes.size()));
}

// Makes the same context test as StreamStart, so the sink gets an end for the same elements it got
// a start for.
void StreamEnd(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  auto* st = static_cast<TStreamState*>(ctxt->_private);
  if (!st || st->Ctxt != ctxt) return;
  st->Sink->EndElement();
}

}  // namespace

bool ParseXmlSafelyStreaming(const QByteArray& bytes, TSafeXmlElementSink& sink, QString* error) {
  EnsureXmlParserInit();
  if (error) error->clear();
  const QString refusal = SafeXmlLimitError(bytes);
  if (!refusal.isEmpty()) {
    if (error) *error = refusal;
    return false;
  }
  // An empty text gives no context, which the branch below reports as an empty document rather
  // than as lack of memory.
  xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(bytes.constData(), int(bytes.size()));
  if (!ctxt || !ctxt->sax) {
    if (ctxt) xmlFreeParserCtxt(ctxt);
    if (error) *error = bytes.isEmpty() ? QStringLiteral("Document is empty") : QStringLiteral("out of memory");
    return false;
  }
  xmlCtxtUseOptions(ctxt, SafeXmlParseOptions());
  // The declarations keep their default handlers (entities must be known
  // to be checked); elements go to the sink; text, references, comments
  // and processing instructions are dropped.
  xmlSAXHandler* sax = ctxt->sax;
  // With these two replaced, libxml2's own handlers no longer run for elements, so no element
  // nodes are built however large the text is.
  sax->startElementNs = StreamStart;
  sax->endElementNs = StreamEnd;
  sax->startElement = nullptr;
  sax->endElement = nullptr;
  sax->characters = nullptr;
  sax->ignorableWhitespace = nullptr;
  sax->cdataBlock = nullptr;
  sax->reference = nullptr;
  sax->comment = nullptr;
  sax->processingInstruction = nullptr;
  TStreamState state{ctxt, &sink, {}, {}};
  state.Attributes.reserve(16);
  ctxt->_private = &state;
  xmlParseDocument(ctxt);
  // The default handlers still make a document to hold the declarations. xmlFreeParserCtxt does
  // not free it, so it is detached here and freed below.
  xmlDocPtr doc = ctxt->myDoc;
  ctxt->myDoc = nullptr;
  const bool ok = doc && ctxt->wellFormed;
  // The error text is taken while the context still exists.
  if (!ok && error) *error = ParserErrorText(ctxt);
  if (doc) xmlFreeDoc(doc);
  ctxt->_private = nullptr;
  xmlFreeParserCtxt(ctxt);
  return ok;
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
  // The extra options are added to the fixed ones, so a caller can switch options on but cannot
  // take away the ban on network access. A null encoding lets the parser detect it.
  xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr, encoding,
                                    SafeXmlParseOptions() | extraOptions);
  // With a recovering option among the extra ones the parser can return a document for malformed
  // text, so wellFormed is tested as well and such a tree is freed.
  if (!doc || !ctxt->wellFormed) {
    if (error) *error = ParserErrorText(ctxt);
    if (doc) xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctxt);
    return nullptr;
  }
  // The tree does not depend on the context and outlives it.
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
  // A high surrogate passes only together with the low one after it. A low surrogate reached on
  // its own is refused, because a proper pair is consumed in one step of 2.
  if (QChar::isHighSurrogate(c))
    return (i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) ? 2 : 0;
  if (QChar::isLowSurrogate(c)) return 0;
  return 1;
}

}  // namespace

// The index counts UTF-16 units, so a character outside the basic plane moves it by 2.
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
      // Only one unit is dropped, so the character after an unpaired high surrogate is still
      // examined and kept when allowed.
      ++i;
      continue;
    }
    out += text.mid(i, n);
    i += n;
  }
  return out;
}
