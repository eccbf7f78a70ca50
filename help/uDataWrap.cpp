#include "help/uDataWrap.h"

#include "platform/ProgramResources.h"
#include "platform/SafeXml.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

ELegalTextStoreError::ELegalTextStoreError(const QString& message)
    : std::runtime_error(message.toStdString()), FMessage(message) {}

QString TMyData::Data() const { return LegalCDataText(FData); }

QString LegalCDataText(QByteArrayView bytes) {
  QString text = QString::fromUtf8(bytes);
  // Line ends as the XML parser gives them: CR LF and a lone CR become LF.
  if (bytes.contains('\r')) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  }
  return text;
}

// --- index ---------------------------------------------------------------------------------------

void TLegalTextIndex::Append(TMyData record) {
  const QString key = record.FGuid.toUpper();
  if (!FPositions.contains(key)) FPositions.insert(key, Count());
  FRecords.push_back(std::move(record));
}

int TLegalTextIndex::IndexOf(const QString& guid) const { return FPositions.value(guid.toUpper(), -1); }

// --- the text blocks cut out before parsing ------------------------------------------------------

namespace {

// A text block is replaced by this mark (U+E000, a private-use character)
// and its number.
constexpr char kMark[] = "\xEE\x80\x80";
constexpr qsizetype kMarkLength = 3;

// True when the bytes are characters XML allows, in well-formed UTF-8.
bool ValidCData(const char* p, qsizetype n) {
  const auto* s = reinterpret_cast<const unsigned char*>(p);
  qsizetype i = 0;
  while (i < n) {
#if defined(__SSE2__)
    // Sixteen ASCII bytes none of them a control character, at once.
    if (n - i >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      // A byte with its high bit set is negative, so it counts below 0x20 too.
      if (_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20))) == 0) {
        i += 16;
        continue;
      }
    }
#endif
    // Eight ASCII bytes none of them a control character, at once.
    if (n - i >= 8) {
      std::uint64_t w;
      std::memcpy(&w, s + i, 8);
      constexpr std::uint64_t kHigh = 0x8080808080808080ull, kSpace = 0x2020202020202020ull;
      if ((w & kHigh) == 0 && ((w - kSpace) & ~w & kHigh) == 0) {
        i += 8;
        continue;
      }
    }
    const unsigned char c = s[i];
    if (c < 0x80) {
      if (c < 0x20 && c != '\n' && c != '\r' && c != '\t') return false;
      ++i;
      continue;
    }
    int len;
    std::uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
    else return false;
    if (n - i < len) return false;
    for (int k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = cp << 6 | (s[i + k] & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF) return false;
    i += len;
  }
  return true;
}

bool IsBlankRun(const char* p, const char* end) {
  for (; p < end; ++p)
    if (*p != ' ' && *p != '\n' && *p != '\r' && *p != '\t') return false;
  return true;
}

const char* Find(const char* from, const char* end, const char* what, std::size_t length) {
  if (end - from < qsizetype(length)) return nullptr;
  return static_cast<const char*>(memmem(from, std::size_t(end - from), what, length));
}

// Only a document in UTF-8 has its blocks cut out: one with a byte-order
// mark of another encoding, or whose declaration names another encoding, is
// parsed whole.
bool IsUtf8Document(const QByteArray& bytes) {
  QByteArrayView text(bytes);
  if (text.startsWith("\xEF\xBB\xBF")) text = text.sliced(3);
  if (!text.startsWith("<?xml")) return !text.isEmpty() && text.front() == '<';
  const qsizetype end = text.indexOf("?>");
  const QByteArray declaration = (end < 0 ? text : text.first(end)).toByteArray().toLower();
  const qsizetype at = declaration.indexOf("encoding");
  if (at < 0) return true;
  const QByteArray rest = declaration.mid(at + 8).trimmed();
  return rest.startsWith("=") && (rest.mid(1).trimmed().startsWith("\"utf-8\"") || rest.mid(1).trimmed().startsWith("'utf-8'"));
}

}  // namespace

namespace {

static_assert(kLegalTextMaxBlockBytes <= XML_MAX_TEXT_LENGTH);

// The scan of CutLegalTextBlocks; with `cut` false it only finds the blocks
// (and checks them) and gives no text.
QByteArray ScanLegalTextBlocks(const QByteArray& bytes, std::vector<TLegalTextSpan>& spans, bool& valid, bool cut) {
  spans.clear();
  valid = true;
  QByteArray out;
  if (cut) out.reserve(bytes.size() / 3);
  const char* const begin = bytes.constData();
  const char* const end = begin + bytes.size();
  const char* p = begin;
  const auto append = [&](const char* from, qsizetype n) {
    if (cut) out.append(from, n);
  };
  const auto copyThrough = [&](const char* stop) {
    append(p, stop - p);
    p = stop;
  };
  bool afterBlock = false;
  while (p < end) {
    const char* lt = static_cast<const char*>(std::memchr(p, '<', std::size_t(end - p)));
    if (!lt) {
      copyThrough(end);
      break;
    }
    const QByteArrayView at(lt, end - lt);
    const bool block = at.startsWith("<![CDATA[");
    // Blank text between two tags (the indentation) is dropped, so that the
    // parser makes no node of it; between two blocks one blank stays, since
    // the parser would join adjacent blocks into one.
    if (lt > p && IsBlankRun(p, lt)) {
      if (afterBlock && block) append(" ", 1);
      p = lt;
    } else {
      copyThrough(lt);
    }
    afterBlock = block;
    if (block) {
      const char* text = lt + 9;
      const char* close = Find(text, end, "]]>", 3);
      if (!close) {
        copyThrough(end);  // the parser reports the open block
        break;
      }
      if (!ValidCData(text, close - text)) valid = false;
      if (cut) {
        out.append("<![CDATA[", 9);
        out.append(kMark, kMarkLength);
        out.append(QByteArray::number(qsizetype(spans.size())));
        out.append("]]>", 3);
      }
      spans.push_back({text - begin, close - text});
      p = close + 3;
    } else if (at.startsWith("<!--")) {
      const char* close = Find(lt + 4, end, "-->", 3);
      copyThrough(close ? close + 3 : end);
    } else if (at.startsWith("<?")) {
      const char* close = Find(lt + 2, end, "?>", 2);
      copyThrough(close ? close + 2 : end);
    } else {
      // A tag or a declaration: through its ">", quoted texts and an
      // internal subset in brackets skipped.
      const char* q = lt + 1;
      int depth = 0;
      for (; q < end; ++q) {
        const char c = *q;
        if (c == '"' || c == '\'') {
          const char* closeQuote = static_cast<const char*>(std::memchr(q + 1, c, std::size_t(end - q - 1)));
          if (!closeQuote) {
            q = end;
            break;
          }
          q = closeQuote;
        } else if (c == '[' && lt[1] == '!') {
          ++depth;
        } else if (c == ']' && lt[1] == '!') {
          --depth;
        } else if (c == '>' && depth <= 0) {
          break;
        }
      }
      copyThrough(q < end ? q + 1 : end);
    }
  }
  return out;
}

// Refuses the document when a block, or a run of blocks with nothing
// between them ("]]><![CDATA["), holds more than kLegalTextMaxBlockBytes.
void RefuseLongTextBlocks(const QByteArray& bytes, const std::vector<TLegalTextSpan>& spans) {
  constexpr qsizetype kBetween = 3 + 9;  // "]]>" and "<![CDATA["
  qsizetype runStart = 0, runLength = 0;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    const bool joined = k > 0 && spans[k].Offset == spans[k - 1].Offset + spans[k - 1].Length + kBetween;
    if (!joined) {
      runStart = spans[k].Offset;
      runLength = 0;
    }
    runLength += spans[k].Length;
    if (runLength > kLegalTextMaxBlockBytes) {
      const qsizetype line = 1 + std::count(bytes.constBegin(), bytes.constBegin() + runStart, '\n');
      throw ELegalTextStoreError(
          QStringLiteral("Błąd w dokumencie tekstów prawnych: blok CDATA w wierszu %1 jest dłuższy niż %2 bajtów.")
              .arg(line)
              .arg(kLegalTextMaxBlockBytes));
    }
  }
}

}  // namespace

QByteArray CutLegalTextBlocks(const QByteArray& bytes, std::vector<TLegalTextSpan>& spans, bool& valid) {
  return ScanLegalTextBlocks(bytes, spans, valid, true);
}

// --- walking the document --------------------------------------------------------------------------

namespace {

bool NameStartsWith(const xmlNode* node, const char* prefix) {
  return node->type == XML_ELEMENT_NODE && node->name &&
         std::strncmp(reinterpret_cast<const char*>(node->name), prefix, std::strlen(prefix)) == 0;
}

bool NameIs(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && node->name && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

QString Utf8(const xmlChar* text) { return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString(); }

QString Attribute(xmlNode* node, const char* name) {
  xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
  QString text = Utf8(value);
  xmlFree(value);
  return text;
}

// Blank text between elements (the document's indentation) is kept by the
// parser reading the whole document, since dropping it would join the text
// block and the footnote list into one CDATA node; these skip it.
bool IsBlank(const xmlNode* node) { return node->type == XML_TEXT_NODE && xmlIsBlankNode(const_cast<xmlNode*>(node)); }

xmlNode* FirstNode(xmlNode* node) {
  xmlNode* child = node->children;
  while (child && IsBlank(child)) child = child->next;
  return child;
}

xmlNode* NextNode(xmlNode* node) {
  xmlNode* next = node->next;
  while (next && IsBlank(next)) next = next->next;
  return next;
}

// The caption of a passage: the text of its first child (the Title),
// upper-cased.
QString UpperCaption(xmlNode* node) {
  xmlNode* first = FirstNode(node);
  if (!first) return {};
  xmlChar* text = xmlNodeGetContent(first);
  QString caption = Utf8(text).toUpper();
  xmlFree(text);
  return caption;
}

const QString kPrzypis = QStringLiteral("PRZYPIS");
const QString kTabela = QStringLiteral("TABELA");

xmlNode* Child(xmlNode* node, const char* name) {
  for (xmlNode* child = node ? node->children : nullptr; child; child = child->next)
    if (NameIs(child, name)) return child;
  return nullptr;
}

std::unique_ptr<TLegalTextStore>& Loaded() {
  static std::unique_ptr<TLegalTextStore> store;
  return store;
}

}  // namespace

xmlNode* FirstCDataChild(xmlNode* node) {
  for (xmlNode* child = node ? node->children : nullptr; child; child = child->next)
    if (child->type == XML_CDATA_SECTION_NODE) return child;
  return nullptr;
}

// --- the store -------------------------------------------------------------------------------------

TLegalTextStore::TLegalTextStore(const QByteArray& document, TLegalTextParse parse) : FSource(document) {
  QString error;
  // Most of the document is its text blocks, which the parser would read a
  // character at a time: they are cut out by one scan and checked, and the
  // parser reads the elements (a small, read-only tree). A document that
  // this reading refuses is read whole, so that it fails, if at all, with
  // the parser's own message. CDATA stays CDATA.
  // Either reading first refuses a block past kLegalTextMaxBlockBytes, so
  // that both give the same answer for it; a document in another encoding
  // is read whole both ways.
  if (IsUtf8Document(FSource)) {
    bool valid = true;
    const bool cut = parse == TLegalTextParse::CutTextBlocks;
    const QByteArray parsed = ScanLegalTextBlocks(FSource, FSpans, valid, cut);
    RefuseLongTextBlocks(FSource, FSpans);
    if (cut && valid) FDocument = ParseXmlSafely(parsed, &error, nullptr, XML_PARSE_COMPACT);
  }
  if (!FDocument) {
    FSpans.clear();
    FDocument = ParseXmlSafely(FSource, &error, nullptr, XML_PARSE_COMPACT);
  }
  if (!FDocument)
    throw ELegalTextStoreError(QStringLiteral("Błąd w dokumencie tekstów prawnych: ") + error);
  xmlNode* root = xmlDocGetRootElement(FDocument);
  xmlNode* podstawa = Child(root, "PodstawaPrawna");
  xmlNode* pliki = Child(root, "PlikiPomocy");
  if (!podstawa || !pliki) {
    xmlFreeDoc(FDocument);
    FDocument = nullptr;
    throw ELegalTextStoreError(QStringLiteral("Dokument tekstów prawnych nie zawiera sekcji %1.")
                                   .arg(podstawa ? QStringLiteral("PlikiPomocy") : QStringLiteral("PodstawaPrawna")));
  }
  IndexElements(podstawa, FLegalBasisIndex);
  IndexElements(pliki, FHelpIndex);
  IndexFootnotes(podstawa, FFootnoteIndex);
}

TLegalTextStore::~TLegalTextStore() {
  if (FDocument) xmlFreeDoc(FDocument);
}

xmlNode* TLegalTextStore::Root() const { return xmlDocGetRootElement(FDocument); }

QByteArrayView TLegalTextStore::CDataBytes(xmlNode* block) const {
  if (!block->content) return {};
  const QByteArrayView content(reinterpret_cast<const char*>(block->content));
  // Marks name blocks cut out of the document (several when the parser
  // joined adjacent blocks, as it does reading the whole document); anything
  // else is the block's own text.
  std::vector<std::size_t> blocks;
  qsizetype k = 0;
  while (k < content.size()) {
    if (!content.sliced(k).startsWith(QByteArrayView(kMark, kMarkLength))) return content;
    k += kMarkLength;
    const qsizetype digits = k;
    std::size_t number = 0;
    while (k < content.size() && content[k] >= '0' && content[k] <= '9' && number <= FSpans.size())
      number = number * 10 + std::size_t(content[k++] - '0');
    if (k == digits || number >= FSpans.size()) return content;
    blocks.push_back(number);
  }
  if (blocks.empty()) return content;
  const auto bytes = [this](std::size_t n) {
    return QByteArrayView(FSource.constData() + FSpans[n].Offset, FSpans[n].Length);
  };
  if (blocks.size() == 1) return bytes(blocks[0]);
  QByteArray joined;
  for (std::size_t n : blocks) joined.append(bytes(n));
  FJoined.push_back(std::move(joined));
  return QByteArrayView(FJoined.back());
}

// The record of a passage whose text block is `text`.
TMyData TLegalTextStore::Record(xmlNode* node, xmlNode* text) const {
  TMyData data;
  data.FGuid = Attribute(node, "EaGuid");
  data.FData = CDataBytes(text);
  xmlNode* notes = NextNode(text);
  if (notes && notes->type == XML_CDATA_SECTION_NODE) data.FPrzypisyGuids = LegalCDataText(CDataBytes(notes));
  data.FIdUstawy = Attribute(node, "IdUstawy");
  return data;
}

void TLegalTextStore::IndexElements(xmlNode* node, TLegalTextIndex& index) const {
  if (NameStartsWith(node, "Elem")) {
    const QString caption = UpperCaption(node);
    if (caption == kPrzypis) return;
    if (caption != kTabela)
      if (xmlNode* text = FirstCDataChild(node)) index.Append(Record(node, text));
  }
  for (xmlNode* child = node->children; child; child = child->next) IndexElements(child, index);
}

void TLegalTextStore::IndexFootnotes(xmlNode* node, TLegalTextIndex& index) const {
  if (NameStartsWith(node, "Elem") && UpperCaption(node) == kPrzypis) {
    for (xmlNode* childs = node->children; childs; childs = childs->next) {
      if (!NameIs(childs, "Childs")) continue;
      for (xmlNode* note = childs->children; note; note = note->next)
        if (xmlNode* text = FirstCDataChild(note)) index.Append(Record(note, text));
      break;
    }
    return;
  }
  for (xmlNode* child = node->children; child; child = child->next) IndexFootnotes(child, index);
}

void LoadLegalTextStore() {
  QByteArray bytes;
  if (!FindProgramResource(QLatin1String(kLegalTextResourceName), bytes))
    throw ELegalTextStoreError(QStringLiteral("Nie odnaleziono zasobów: ") + QLatin1String(kLegalTextResourceName));
  LoadLegalTextStoreFrom(bytes);
}

void LoadLegalTextStoreFrom(const QByteArray& document) {
  auto store = std::make_unique<TLegalTextStore>(document);
  Loaded() = std::move(store);
}

void FreeLegalTextStore() { Loaded().reset(); }

const TLegalTextStore* LegalTextStore() { return Loaded().get(); }
