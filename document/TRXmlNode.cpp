#include "document/TRXmlNode.h"

#include "platform/SafeXml.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

TRXmlNode* TRXmlNode::AddChild(const QString& name) { return AddChild(std::make_unique<TRXmlNode>(name)); }

TRXmlNode* TRXmlNode::AddChild(std::unique_ptr<TRXmlNode> child) {
  FChildren.push_back(std::move(child));
  return FChildren.back().get();
}

TRXmlNode* TRXmlNode::Child(const QString& name) const {
  for (const auto& c : FChildren) {
    if (c->FName == name) return c.get();
  }
  return nullptr;
}

void TRXmlNode::SetAttribute(const QString& name, const QString& value) {
  for (auto& a : FAttributes) {
    if (a.first == name) {
      a.second = value;
      return;
    }
  }
  AppendAttribute(name, value);
}

const QString* TRXmlNode::FindAttribute(const QString& name) const {
  for (const auto& a : FAttributes) {
    if (a.first == name) return &a.second;
  }
  return nullptr;
}

QString TRXmlNode::Attribute(const QString& name) const {
  const QString* v = FindAttribute(name);
  return v ? *v : QString();
}

void TRXmlNode::RemoveAttribute(const QString& name) {
  for (auto it = FAttributes.begin(); it != FAttributes.end(); ++it) {
    if (it->first == name) {
      FAttributes.erase(it);
      return;
    }
  }
}

namespace {

bool Forbidden(char16_t c) {
  return (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) || c == 0xFFFE || c == 0xFFFF;
}

// Whether the character is written as it is (no reference, not left out,
// not a surrogate that needs its pair checked).
inline bool Plain(char16_t c) {
  if (c >= 0x20 && c < 0xD800) return c != u'&' && c != u'<' && c != u'>' && c != u'"';
  return c > 0xDFFF && c < 0xFFFE;
}

// Short copies (names, references, short runs) without a library call:
// two or three blocks of a fixed size that overlap as far as needed, all
// read before any is written.
inline char16_t* Copy(char16_t* out, const char16_t* s, qsizetype n) {
  if (n > 24) {
    std::memcpy(out, s, size_t(n) * sizeof(char16_t));
  } else if (n > 16) {
    char first[16], middle[16], last[16];
    std::memcpy(first, s, 16);
    std::memcpy(middle, s + 8, 16);
    std::memcpy(last, s + n - 8, 16);
    std::memcpy(out, first, 16);
    std::memcpy(out + 8, middle, 16);
    std::memcpy(out + n - 8, last, 16);
  } else if (n >= 8) {
    char first[16], last[16];
    std::memcpy(first, s, 16);
    std::memcpy(last, s + n - 8, 16);
    std::memcpy(out, first, 16);
    std::memcpy(out + n - 8, last, 16);
  } else if (n >= 4) {
    char first[8], last[8];
    std::memcpy(first, s, 8);
    std::memcpy(last, s + n - 4, 8);
    std::memcpy(out, first, 8);
    std::memcpy(out + n - 4, last, 8);
  } else if (n >= 2) {
    char first[4], last[4];
    std::memcpy(first, s, 4);
    std::memcpy(last, s + n - 2, 4);
    std::memcpy(out, first, 4);
    std::memcpy(out + n - 2, last, 4);
  } else if (n == 1) {
    *out = *s;
  }
  return out + n;
}

// The most characters one character of a value is written as ("&quot;").
constexpr qsizetype kMaxEscaped = 6;

// Writes the value escaped from `out` on (room for kMaxEscaped characters per
// character of the value) and answers the end.
char16_t* WriteEscaped(char16_t* out, QStringView value) {
  const qsizetype n = value.size();
  const char16_t* d = value.utf16();
  auto put = [&out](const char16_t* s, qsizetype len) { out = Copy(out, s, len); };
  qsizetype i = 0;
  while (i < n) {
    // The run of characters written as they are goes in at once.
    qsizetype run = i;
#if defined(__SSE2__)
    // Eight characters at a time while all of them are plain ones below the
    // surrogates: copied as they are read (short values go straight on to
    // the loop below).
    if (n - i >= 8) {
      const __m128i below = _mm_set1_epi16(0x20);
      const __m128i span = _mm_set1_epi16(short(0xD800 - 0x20 - 1));
      const __m128i amp = _mm_set1_epi16(u'&');
      const __m128i lt = _mm_set1_epi16(u'<');
      const __m128i gt = _mm_set1_epi16(u'>');
      const __m128i quot = _mm_set1_epi16(u'"');
      auto plain8 = [&](const __m128i x) {
        // 0x20 <= c < 0xD800: c - 0x20 is at most 0xD800 - 0x21 (unsigned).
        const __m128i outside = _mm_subs_epu16(_mm_sub_epi16(x, below), span);
        const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(x, amp), _mm_cmpeq_epi16(x, lt)),
                                             _mm_or_si128(_mm_cmpeq_epi16(x, gt), _mm_cmpeq_epi16(x, quot)));
        const __m128i bad = _mm_or_si128(_mm_cmpeq_epi16(_mm_cmpeq_epi16(outside, _mm_setzero_si128()),
                                                         _mm_setzero_si128()),
                                         special);
        return _mm_movemask_epi8(bad) == 0;
      };
      while (run + 8 <= n) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + run));
        if (!plain8(x)) break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (run - i)), x);
        run += 8;
      }
      // A tail shorter than a block: the last eight characters of the run
      // (overlapping ones already copied) when they are all plain.
      if (run < n && run + 8 > n && n - 8 >= i) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + n - 8));
        if (plain8(x)) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (n - 8 - i)), x);
          run = n;
        }
      }
      out += run - i;
      i = run;
    }
#endif
    while (run < n && Plain(d[run])) ++run;
    if (run > i) put(d + i, run - i);
    i = run;
    if (i >= n) break;
    const char16_t c = d[i];
    switch (c) {
      case u'&': put(u"&amp;", 5); break;
      case u'<': put(u"&lt;", 4); break;
      case u'>': put(u"&gt;", 4); break;
      case u'"': put(u"&quot;", 6); break;
      case u'\r': put(u"&#13;", 5); break;
      case u'\n': put(u"&#10;", 5); break;
      case u'\t': put(u"&#9;", 4); break;
      default:
        if (Forbidden(c)) break;
        if (QChar::isHighSurrogate(c)) {
          if (i + 1 < n && QChar::isLowSurrogate(d[i + 1])) {
            *out++ = d[i];
            *out++ = d[++i];
          }
          break;
        }
        if (QChar::isLowSurrogate(c)) break;
        *out++ = c;
    }
    ++i;
  }
  return out;
}

}  // namespace

TRXmlWriter::TRXmlWriter(QString text) : FText(std::move(text)), FSize(FText.size()) {}

void TRXmlWriter::Reserve(qsizetype n) {
  // A little over the length asked for: the next text of the kind may be
  // somewhat longer.
  if (n > 0) FText.reserve(FSize + n + n / 8 + 64);
}

char16_t* TRXmlWriter::Room(qsizetype n) {
  if (FSize + n > FText.size()) {
    // The room reserved is used up before the text grows: growing past it
    // copies the whole text written so far.
    const qsizetype reserved = FText.capacity();
    FText.resize(FSize + n <= reserved ? reserved : std::max(FSize + n, 2 * reserved + 256));
  }
  return reinterpret_cast<char16_t*>(FText.data()) + FSize;
}

void TRXmlWriter::Put(QStringView s) {
  Copy(Room(s.size()), s.utf16(), s.size());
  FSize += s.size();
}

void TRXmlWriter::StartElement(QStringView name) {
  char16_t* p = Room(name.size() + 2);
  if (FOpen) *p++ = u'>';
  *p++ = u'<';
  p = Copy(p, name.utf16(), name.size());
  FSize = p - reinterpret_cast<const char16_t*>(FText.constData());
  FNames.push_back(name);
  FOpen = true;
}

void TRXmlWriter::Attribute(QStringView name, QStringView value) {
  char16_t* p = Room(name.size() + 4 + kMaxEscaped * value.size());
  *p++ = u' ';
  p = Copy(p, name.utf16(), name.size());
  *p++ = u'=';
  *p++ = u'"';
  p = WriteEscaped(p, value);
  *p++ = u'"';
  FSize = p - reinterpret_cast<const char16_t*>(FText.constData());
}

void TRXmlWriter::PlainAttribute(QStringView name, QStringView value) {
  char16_t* p = Room(name.size() + 4 + value.size());
  *p++ = u' ';
  p = Copy(p, name.utf16(), name.size());
  *p++ = u'=';
  *p++ = u'"';
  p = Copy(p, value.utf16(), value.size());
  *p++ = u'"';
  FSize = p - reinterpret_cast<const char16_t*>(FText.constData());
}

void TRXmlWriter::EndElement() {
  if (FOpen) {
    Put(QStringView(u"/>", 2));
    FOpen = false;
  } else {
    const QStringView name = FNames.back();
    char16_t* p = Room(name.size() + 3);
    *p++ = u'<';
    *p++ = u'/';
    p = Copy(p, name.utf16(), name.size());
    *p = u'>';
    FSize += name.size() + 3;
  }
  FNames.pop_back();
  // Everything up to here is final: no open start tag is left to close.
  if (FPieceListener && FSize - FPieceStart >= FPieceSize) {
    FPieceListener(QStringView(FText.constData() + FPieceStart, FSize - FPieceStart));
    FPieceStart = FSize;
  }
}

void TRXmlWriter::SetPieceListener(qsizetype pieceSize, std::function<void(QStringView)> listener) {
  FPieceSize = std::max<qsizetype>(pieceSize, 1);
  FPieceListener = std::move(listener);
  FPieceStart = FSize;
}

QString TRXmlWriter::Take() {
  FText.truncate(FSize);
  FSize = 0;
  FPieceStart = 0;
  FOpen = false;
  FNames.clear();
  return std::move(FText);
}

void TRXmlNode::AppendXml(QString& out) const { AppendXml(out, nullptr); }

namespace {

void WriteNode(TRXmlWriter& w, const TRXmlNode& node, const QString* pSkipAttribute) {
  w.StartElement(node.Name());
  for (const auto& a : node.Attributes()) {
    if (pSkipAttribute && a.first == *pSkipAttribute) {
      pSkipAttribute = nullptr;  // only the first of that name
      continue;
    }
    w.Attribute(a.first, a.second);
  }
  for (const auto& c : node.Children()) WriteNode(w, *c, nullptr);
  w.EndElement();
}

}  // namespace

void TRXmlNode::AppendXml(QString& out, const QString* pSkipAttribute) const {
  TRXmlWriter w(std::move(out));
  WriteNode(w, *this, pSkipAttribute);
  out = w.Take();
}

QString TRXmlNode::XmlWithout(const QString& pAttribute, qsizetype pSizeHint) const {
  TRXmlWriter w;
  w.Reserve(pSizeHint);
  WriteNode(w, *this, &pAttribute);
  return w.Take();
}

QString TRXmlNode::Xml() const {
  QString out;
  AppendXml(out);
  return out;
}

namespace {

class TTreeSink final : public TSafeXmlElementSink {
 public:
  void StartElement(const char* pName, const Attribute* pAttributes, int pCount) override {
    auto node = std::make_unique<TRXmlNode>(SharedName(pName));
    node->ReserveAttributes(pCount);
    for (int i = 0; i < pCount; ++i) {
      const Attribute& a = pAttributes[i];
      node->AppendAttribute(SharedName(a.Name),
                            a.Length <= kSharedValue ? Shared(a.Value, a.Length)
                                                     : QString::fromUtf8(a.Value, a.Length));
    }
    TRXmlNode* raw = node.get();
    if (FStack.empty()) {
      if (!FRoot) FRoot = std::move(node);
      else return;  // a second root cannot parse anyway
    } else {
      FStack.back()->AddChild(std::move(node));
    }
    FStack.push_back(raw);
  }
  void EndElement() override {
    if (!FStack.empty()) FStack.pop_back();
  }
  std::unique_ptr<TRXmlNode> FRoot;
  std::vector<TRXmlNode*> FStack;

 private:
  // Values up to this many bytes (flags, states, small numbers) are made
  // once per parse and shared like the names.
  static constexpr qsizetype kSharedValue = 8;
  // The parser hands over a name from its own dictionary of the parse, at
  // the same address each time: a name met lately at that address is
  // compared there and its text taken from a small table, without hashing
  // the name again.
  struct TNameSlot {
    const char* Name = nullptr;
    const char* Key = "";  // the shared key, NUL-terminated
    const QString* Text = nullptr;
  };
  TNameSlot FNameSlots[64];
  const QString& SharedName(const char* p) {
    TNameSlot& slot = FNameSlots[(reinterpret_cast<std::uintptr_t>(p) >> 3) & 63];
    if (slot.Name == p && std::strcmp(p, slot.Key) == 0) return *slot.Text;
    const auto& entry = SharedEntry(p, qsizetype(std::strlen(p)));
    slot = {p, entry.first.data(), &entry.second};
    return entry.second;
  }
  // One text per distinct name or short value of the parse: the thousands
  // of elements and attributes share them instead of each decoding and
  // holding its own copy.
  const QString& Shared(const char* p, qsizetype n) { return SharedEntry(p, n).second; }
  // The entry's key views a string of FKeys (NUL-terminated).
  const std::pair<const std::string_view, QString>& SharedEntry(const char* p, qsizetype n) {
    const std::string_view key(p, size_t(n));
    auto it = FShared.find(key);
    if (it != FShared.end()) return *it;
    FKeys.emplace_back(key);
    return *FShared.emplace(std::string_view(FKeys.back()), QString::fromUtf8(p, n)).first;
  }
  std::deque<std::string> FKeys;
  std::unordered_map<std::string_view, QString> FShared;
};

class TNullSink final : public TSafeXmlElementSink {
 public:
  void StartElement(const char*, const Attribute*, int) override {}
  void EndElement() override {}
};

// The UTF-8 bytes of the text without a leading XML declaration (the text is
// decoded already, so an encoding named there no longer applies).
QByteArray ParserBytes(const QString& text) {
  QStringView v(text);
  qsizetype start = 0;
  while (start < v.size() && v[start].isSpace()) ++start;
  if (v.mid(start).startsWith(u"<?xml", Qt::CaseInsensitive)) {
    const qsizetype end = v.indexOf(u"?>", start);
    if (end >= 0) return v.mid(end + 2).toUtf8();
  }
  return text.toUtf8();
}

// Reads a text laid out as the writer above leaves it straight from its
// characters: elements and attributes only, values in double quotes with
// the five predefined entities and character references, whitespace only
// between elements and around the root. Anything else (a declaration,
// comment, processing instruction, CDATA section or document type, text
// content, a single-quoted value, a literal tab or line break in a value,
// a namespace prefix or declaration, any other entity, a name outside
// plain ASCII letters, digits, "_", "." and "-", a character XML forbids,
// a lone surrogate, a repeated attribute, a mismatched or missing end tag,
// anything after the root) is left to the general parser, and so is a text
// near the general parser's caps: what this reader answers is what the
// general parser would answer, and it answers nothing when it is not sure.
class TWriterLayoutReader {
 public:
  explicit TWriterLayoutReader(QStringView text) : FText(text.utf16()), FSize(text.size()) {}

  std::unique_ptr<TRXmlNode> Read() {
    // The general parser's caps are on the UTF-8 bytes: three per
    // character at most.
    if (FSize > kSafeXmlMaxBytes / 3) return nullptr;
    SkipSpace();
    std::unique_ptr<TRXmlNode> root;
    std::vector<TRXmlNode*> stack;
    for (;;) {
      if (FPos >= FSize || FText[FPos] != u'<' || FPos + 1 >= FSize) return nullptr;
      if (FText[FPos + 1] == u'/') {
        // An end tag of the innermost open element.
        if (stack.empty()) return nullptr;
        FPos += 2;
        const std::u16string_view name = ReadName();
        if (name.empty() || name != View(stack.back()->Name())) return nullptr;
        SkipSpace();
        if (!Take(u'>')) return nullptr;
        stack.pop_back();
      } else {
        ++FPos;
        const std::u16string_view name = ReadName();
        if (name.empty()) return nullptr;
        auto node = std::make_unique<TRXmlNode>(SharedText(FNames, name));
        bool empty = false;
        for (;;) {
          const bool spaced = SkipSpace();
          if (FPos >= FSize) return nullptr;
          const char16_t c = FText[FPos];
          if (c == u'>') {
            ++FPos;
            break;
          }
          if (c == u'/') {
            ++FPos;
            if (!Take(u'>')) return nullptr;
            empty = true;
            break;
          }
          if (!spaced || !ReadAttribute(*node)) return nullptr;
        }
        TRXmlNode* raw = node.get();
        if (stack.empty()) {
          if (root) return nullptr;
          root = std::move(node);
        } else {
          stack.back()->AddChild(std::move(node));
        }
        if (!empty) {
          // The general parser's depth cap is 256.
          if (stack.size() >= 200) return nullptr;
          stack.push_back(raw);
        }
      }
      SkipSpace();
      if (stack.empty()) return FPos == FSize ? std::move(root) : nullptr;
    }
  }

 private:
  static std::u16string_view View(const QString& s) {
    return std::u16string_view(reinterpret_cast<const char16_t*>(s.constData()), size_t(s.size()));
  }
  static bool Space(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
  bool SkipSpace() {
    const qsizetype start = FPos;
    while (FPos < FSize && Space(FText[FPos])) ++FPos;
    return FPos > start;
  }
  bool Take(char16_t c) {
    if (FPos >= FSize || FText[FPos] != c) return false;
    ++FPos;
    return true;
  }
  static bool NameStart(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
  static bool NameChar(char16_t c) {
    return NameStart(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
  }
  // A name at the position, empty when there is none (or it is longer than
  // any the writer makes).
  std::u16string_view ReadName() {
    const qsizetype start = FPos;
    if (FPos >= FSize || !NameStart(FText[FPos])) return {};
    ++FPos;
    while (FPos < FSize && NameChar(FText[FPos])) ++FPos;
    if (FPos - start > 1000) return {};
    return std::u16string_view(FText + start, size_t(FPos - start));
  }
  // One text per distinct name or short value of the text, its key a view
  // of the text read. The few names and flags that make up most of a
  // settlement are found in a small table by their length and end
  // characters before the map is asked.
  class TShared {
   public:
    const QString& Text(std::u16string_view key) {
      if (key.empty()) return FEmpty;
      TSlot& slot = FSlots[(key.size() * 31 + size_t(key.front()) * 7 + size_t(key.back())) & 127];
      if (slot.Text && slot.Key.size() == key.size() &&
          std::memcmp(slot.Key.data(), key.data(), key.size() * sizeof(char16_t)) == 0) {
        return *slot.Text;
      }
      auto it = FMap.find(key);
      if (it == FMap.end()) {
        it = FMap.emplace(key, QString(reinterpret_cast<const QChar*>(key.data()), qsizetype(key.size()))).first;
      }
      slot = {it->first, &it->second};
      return it->second;
    }

   private:
    struct TSlot {
      std::u16string_view Key;
      const QString* Text = nullptr;
    };
    TSlot FSlots[128];
    std::unordered_map<std::u16string_view, QString> FMap;
    const QString FEmpty = QStringLiteral("");
  };
  static const QString& SharedText(TShared& shared, std::u16string_view key) { return shared.Text(key); }
  bool ReadAttribute(TRXmlNode& node) {
    const std::u16string_view name = ReadName();
    if (name.empty() || name.substr(0, 5) == u"xmlns") return false;
    SkipSpace();
    if (!Take(u'=')) return false;
    SkipSpace();
    if (!Take(u'"')) return false;
    const qsizetype start = FPos;
    QString decoded;
    bool references = false;
    qsizetype run = start;  // the plain characters not yet appended
    for (;;) {
      SkipPlainRun();
      if (FPos >= FSize) return false;
      const char16_t c = FText[FPos];
      if (c == u'"') break;
      if (c == u'&') {
        if (!references) decoded.reserve(FPos - start + 16);
        references = true;
        decoded.append(QStringView(FText + run, FPos - run));
        if (!ReadReference(decoded)) return false;
        run = FPos;
        continue;
      }
      if (c < 0x20 || c == u'<' || c == 0xFFFE || c == 0xFFFF) return false;
      if (c >= 0xD800 && c <= 0xDFFF) {
        // Only a high surrogate followed by a low one.
        if (c > 0xDBFF || FPos + 1 >= FSize || FText[FPos + 1] < 0xDC00 || FText[FPos + 1] > 0xDFFF) return false;
        ++FPos;
      }
      ++FPos;
    }
    if (FPos - start > 1000000) return false;
    const qsizetype end = FPos;
    ++FPos;  // the closing quote
    const auto& attributes = node.Attributes();
    if (attributes.size() >= 64) return false;
    for (const auto& a : attributes) {
      if (View(a.first) == name) return false;
    }
    const QString& key = SharedText(FNames, name);
    if (references) {
      decoded.append(QStringView(FText + run, end - run));
      node.AppendAttribute(key, decoded);
    } else if (end - start <= 8) {
      node.AppendAttribute(key, SharedText(FValues, std::u16string_view(FText + start, size_t(end - start))));
    } else {
      node.AppendAttribute(key, QString(reinterpret_cast<const QChar*>(FText + start), end - start));
    }
    return true;
  }
  // Moves past characters of a value that need no look: eight at a time,
  // from U+0020 to below the surrogates, none of them a quote, "&" or "<".
  void SkipPlainRun() {
#if defined(__SSE2__)
    const __m128i below = _mm_set1_epi16(0x20);
    const __m128i span = _mm_set1_epi16(short(0xD800 - 0x20 - 1));
    const __m128i quot = _mm_set1_epi16(u'"');
    const __m128i amp = _mm_set1_epi16(u'&');
    const __m128i lt = _mm_set1_epi16(u'<');
    while (FPos + 8 <= FSize) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(FText + FPos));
      // 0x20 <= c < 0xD800: c - 0x20 is at most 0xD800 - 0x21 (unsigned).
      const __m128i outside = _mm_subs_epu16(_mm_sub_epi16(x, below), span);
      const __m128i special =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(x, quot), _mm_cmpeq_epi16(x, amp)), _mm_cmpeq_epi16(x, lt));
      const __m128i plain = _mm_andnot_si128(special, _mm_cmpeq_epi16(outside, _mm_setzero_si128()));
      if (_mm_movemask_epi8(plain) != 0xFFFF) return;
      FPos += 8;
    }
#endif
  }
  // A reference at "&": one of the five entities or a character reference
  // to a character XML allows.
  bool ReadReference(QString& out) {
    const qsizetype semicolon = [&] {
      for (qsizetype k = FPos + 1; k < FSize && k < FPos + 12; ++k) {
        if (FText[k] == u';') return k;
      }
      return qsizetype(-1);
    }();
    if (semicolon < 0) return false;
    const std::u16string_view body(FText + FPos + 1, size_t(semicolon - FPos - 1));
    FPos = semicolon + 1;
    if (body == u"amp") return out.append(u'&'), true;
    if (body == u"lt") return out.append(u'<'), true;
    if (body == u"gt") return out.append(u'>'), true;
    if (body == u"quot") return out.append(u'"'), true;
    if (body == u"apos") return out.append(u'\''), true;
    if (body.size() < 2 || body[0] != u'#') return false;
    const bool hex = body[1] == u'x';
    const std::u16string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 6) return false;
    char32_t code = 0;
    for (char16_t d : digits) {
      int v = -1;
      if (d >= u'0' && d <= u'9') v = d - u'0';
      else if (hex && d >= u'a' && d <= u'f') v = d - u'a' + 10;
      else if (hex && d >= u'A' && d <= u'F') v = d - u'A' + 10;
      if (v < 0) return false;
      code = code * (hex ? 16 : 10) + char32_t(v);
    }
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
    if (!allowed) return false;
    if (code >= 0x10000) {
      out.append(QChar(char16_t(0xD800 + ((code - 0x10000) >> 10))));
      out.append(QChar(char16_t(0xDC00 + ((code - 0x10000) & 0x3FF))));
    } else {
      out.append(QChar(char16_t(code)));
    }
    return true;
  }

  const char16_t* FText;
  qsizetype FSize;
  qsizetype FPos = 0;
  TShared FNames;
  TShared FValues;
};

}  // namespace

std::unique_ptr<TRXmlNode> ParseRXmlWriterLayout(const QString& text) { return TWriterLayoutReader(text).Read(); }

std::unique_ptr<TRXmlNode> ParseRXmlGeneral(const QString& text, QString* error) {
  TTreeSink sink;
  if (!ParseXmlSafelyStreaming(ParserBytes(text), sink, error)) return nullptr;
  if (!sink.FRoot && error) *error = QStringLiteral("Brak elementu głównego.");
  return std::move(sink.FRoot);
}

std::unique_ptr<TRXmlNode> ParseRXml(const QString& text, QString* error) {
  if (std::unique_ptr<TRXmlNode> root = ParseRXmlWriterLayout(text)) return root;
  return ParseRXmlGeneral(text, error);
}

bool IsWellFormedXml(const QString& text) {
  if (ParseRXmlWriterLayout(text)) return true;
  TNullSink sink;
  return ParseXmlSafelyStreaming(ParserBytes(text), sink, nullptr);
}
