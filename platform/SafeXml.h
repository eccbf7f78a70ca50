#pragma once

// The one way outside XML is parsed: libxml2 with network access, DTD
// loading and entity substitution off. The document wrappers of both
// deliverables parse through here.

#include <QByteArray>
#include <QString>

struct _xmlDoc;

// Parser options for outside text: no XML_PARSE_NOENT, XML_PARSE_DTDLOAD or
// XML_PARSE_HUGE, no network, no messages on stderr.
int SafeXmlParseOptions();

// Initialises libxml2 once per process (thread-safe).
void EnsureXmlParserInit();

// Caps on outside XML, far above any real document (the largest settlement
// files and schemas hold a few MiB and elements with a few dozen
// attributes): the parser's time grows with the square of an element's
// attribute count, so a text past either cap is refused before parsing.
inline constexpr qsizetype kSafeXmlMaxBytes = 64 * 1024 * 1024;
inline constexpr int kSafeXmlMaxAttributes = 1024;

// The refusal text for `bytes` past a cap ("" when within both).
QString SafeXmlLimitError(const QByteArray& bytes);

// Parses `bytes`; the caller owns the result (xmlFreeDoc). On failure returns
// null and, when `error` is given, the parser's message with its line, or
// the refusal of a text past a cap.
_xmlDoc* ParseXmlSafely(const QByteArray& bytes, QString* error, const char* encoding = nullptr,
                        int extraOptions = 0);

// Receives the elements of a text streamed by ParseXmlSafelyStreaming, in
// document order. Names are local names (without a namespace prefix), in
// UTF-8; namespace declarations are not attributes. An attribute value is
// handed over as the tree parser would keep it: character references and
// the five predefined entities are resolved, a reference to any other
// entity stays as written ("&name;"), no entity is ever expanded.
class TSafeXmlElementSink {
 public:
  virtual ~TSafeXmlElementSink() = default;
  struct Attribute {
    const char* Name;
    const char* Value;  // not NUL-terminated
    qsizetype Length;
  };
  // The pointers are valid during the call only.
  virtual void StartElement(const char* pName, const Attribute* pAttributes, int pCount) = 0;
  virtual void EndElement() = 0;
};

// Streams `bytes` to the sink with the same settings and caps as
// ParseXmlSafely, without building a document. False on failure, with
// `error` (when given) as ParseXmlSafely gives it; the sink may then have
// seen part of the elements.
bool ParseXmlSafelyStreaming(const QByteArray& bytes, TSafeXmlElementSink& sink, QString* error);

// XML 1.0 allows tab, line feed, carriage return and the characters from
// U+0020 on, except unpaired surrogates, U+FFFE and U+FFFF. The index of the
// first character of `text` outside that set, or -1.
qsizetype FirstForbiddenXmlChar(QStringView text);
// `text` without the characters that XML 1.0 forbids.
QString WithoutForbiddenXmlChars(QStringView text);
