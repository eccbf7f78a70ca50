/*
 * Holds an XML document as linked element and attribute records and turns it into bytes and back.
 * Parser events reach TTreeBuilder, and edits come through the TXmlElement handles or the UTF-8
 * functions; both end in the same methods of TXmlDocumentData, which copy the texts into the
 * document's blocks and keep a running count of output bytes. Unindented output goes through
 * TDirectWriter, which sizes its buffer from that count; indented output is rebuilt as a libxml2
 * tree and serialised there. Code that changes the tree has to use those document methods, or the
 * count no longer fits the tree. Blocks of a freed document pass through a cache of the thread to
 * the next one.
 */
#include "engine/XmlElementTree.h"
#include "engine/XmlElementUtf8.h"

#include "platform/SafeXml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include "platform/TextFormat.h"

#include <QSaveFile>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

void EnsureParserInit() { EnsureXmlParserInit(); }

// A name or value as UTF-8 for libxml2. Short ASCII texts (element and
// attribute names, numbers, amounts) are converted on the stack; anything
// else goes through QString::toUtf8.
class Utf8 {
 public:
  explicit Utf8(const QString& text) {
    const qsizetype n = text.size();
    // Strictly less, so that a place for the NUL remains: up to 95 characters fit the 96 bytes.
    if (n < qsizetype(sizeof small_)) {
      const QChar* in = text.constData();
      qsizetype i = 0;
      for (; i < n && in[i].unicode() < 0x80; ++i) small_[i] = static_cast<char>(in[i].unicode());
      if (i == n) {
        small_[n] = '\0';
        text_ = small_;
        return;
      }
    }
    // Reached for a long text or at the first non-ASCII character; what the loop already put into
    // small_ is ignored.
    big_ = text.toUtf8();
    text_ = big_.constData();
  }
  // text_ may point into small_ of this same object, so a copied object would point into the
  // buffer of its source.
  Utf8(const Utf8&) = delete;
  Utf8& operator=(const Utf8&) = delete;
  const xmlChar* x() const { return reinterpret_cast<const xmlChar*>(text_); }
  const char* c() const { return text_; }

 private:
  char small_[96];
  QByteArray big_;
  const char* text_ = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------
// the tree's own memory

struct TXmlAttrData {
  const char* Name;
  const char* Value;  // NUL-terminated
  TXmlAttrData* Next;
  std::uint32_t NameLen;
  std::uint32_t ValueLen;  // kLongText: longer, ask strlen
};

// Siblings are linked forwards only; Last lets a child be appended without walking the list. The
// record and its name need no destructor, so freeing the blocks is enough.
struct TXmlElementData {
  const char* Name;
  TXmlElementData* Parent;
  TXmlElementData* First;
  TXmlElementData* Last;
  TXmlElementData* Next;
  TXmlAttrData* FirstAttr;
  // Lets a bare element handle allocate and count. The pointer stays right when a TXmlDocument is
  // moved, because the move hands over the owning pointer and not the data itself.
  TXmlDocumentData* Doc;
  std::uint32_t NameLen;  // kLongText: longer, ask strlen
};

namespace {

constexpr std::uint32_t kLongText = 0xFFFFFFFFu;

// A length of 4294967295 or more is stored as the marker kLongText; TextLength then measures the
// text again, which works because each stored text ends with a NUL.
std::uint32_t StoredLength(std::size_t n) { return n < kLongText ? static_cast<std::uint32_t>(n) : kLongText; }
std::size_t TextLength(const char* text, std::uint32_t stored) { return stored != kLongText ? stored : std::strlen(text); }

// Memory blocks of the documents freed on this thread, handed to the next
// documents: saving or loading again reuses memory already mapped instead
// of giving it back to the system and faulting it in anew. At most
// kMaxBytes are kept.
class TBlockCache {
 public:
  static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
  struct Block {
    std::unique_ptr<char[]> Bytes;
    std::size_t Size;
  };
  // A document destroyed later during the thread's exit sees the flag, gets nullptr from
  // ThisThread and simply frees its own blocks. The flag is a plain bool without a destructor, so
  // it can still be read then.
  ~TBlockCache() { tGone = true; }
  static TBlockCache* ThisThread() {
    if (tGone) return nullptr;
    thread_local TBlockCache cache;
    return &cache;
  }
  // The smallest kept block of at least pSize bytes (empty Bytes: none).
  Block Take(std::size_t pSize) {
    // The index one past the end stands for "nothing found yet". Taking the tightest fit leaves
    // the bigger blocks for bigger requests.
    std::size_t best = FBlocks.size();
    for (std::size_t i = 0; i < FBlocks.size(); ++i) {
      if (FBlocks[i].Size >= pSize && (best == FBlocks.size() || FBlocks[i].Size < FBlocks[best].Size)) best = i;
    }
    if (best == FBlocks.size()) return Block{nullptr, 0};
    Block b = std::move(FBlocks[best]);
    // The order of the blocks has no meaning, so the last one fills the gap instead of shifting
    // the rest.
    FBlocks[best] = std::move(FBlocks.back());
    FBlocks.pop_back();
    FBytes -= b.Size;
    return b;
  }
  void Keep(Block&& pBlock) {
    // With 3 MiB kept, a block of 2 MiB is refused, but one of 512 KiB that comes later is still
    // taken. A refused block is not moved from, so it stays with its owner.
    if (FBytes + pBlock.Size > kMaxBytes) return;  // freed by the caller's Block
    FBytes += pBlock.Size;
    FBlocks.push_back(std::move(pBlock));
  }

 private:
  static thread_local bool tGone;
  std::vector<Block> FBlocks;
  std::size_t FBytes = 0;
};

thread_local bool TBlockCache::tGone = false;

}  // namespace

// Elements, attributes and their texts live in blocks owned by the
// document and are freed with it (an element replaced or an attribute set
// again keeps its old bytes until then). The document also keeps the
// length of its text as the direct writer writes it without escapes.
struct TXmlDocumentData {
  // NewElement does not set this; the tree builder and CreateRootElement do.
  TXmlElementData* Root = nullptr;
  // Bytes of the root's element tree written without indentation, each
  // attribute value counted unescaped.
  std::size_t TextBytes = 0;

  TXmlDocumentData() = default;
  TXmlDocumentData(const TXmlDocumentData&) = delete;
  TXmlDocumentData& operator=(const TXmlDocumentData&) = delete;
  // Only memory is handed on; every handle and text pointer into the document is invalid from
  // here, as the next document writes over the same bytes. Blocks the cache refuses are freed with
  // FBlocks.
  ~TXmlDocumentData() {
    TBlockCache* cache = TBlockCache::ThisThread();
    if (!cache) return;
    for (TBlockCache::Block& b : FBlocks) cache->Keep(std::move(b));
  }

  // align: a power of two.
  void* Allocate(std::size_t n, std::size_t align) {
    // The distance to the next multiple of align: for an address ending in 5 and align 8 it is (0
    // - 5) & 7 = 3. Before the first block FCur is null and FLeft is 0, so the first request goes
    // on to NewBlock.
    std::size_t pad = (0 - reinterpret_cast<std::uintptr_t>(FCur)) & (align - 1);
    if (n + pad > FLeft) {
      // Asking for align bytes more leaves room for any padding in the new block. The padding is
      // then worked out again, because FCur has changed; the rest of the old block stays unused.
      NewBlock(n + align);
      pad = (0 - reinterpret_cast<std::uintptr_t>(FCur)) & (align - 1);
    }
    char* at = FCur + pad;
    FCur = at + n;
    FLeft -= n + pad;
    return at;
  }
  // A record of type T followed by a NUL-terminated copy of n bytes.
  template <class T>
  T* AllocateWithText(const char* text, std::size_t n, const char*& copied) {
    // The record comes first because only it needs alignment. The memory is still raw here: the
    // caller builds the record in it with placement new.
    char* at = static_cast<char*>(Allocate(sizeof(T) + n + 1, alignof(T)));
    char* out = at + sizeof(T);
    if (n) std::memcpy(out, text, n);
    out[n] = '\0';
    copied = out;
    return reinterpret_cast<T*>(at);
  }
  const char* Copy(const char* text, std::size_t n) {
    auto* out = static_cast<char*>(Allocate(n + 1, 1));
    if (n) std::memcpy(out, text, n);
    out[n] = '\0';
    return out;
  }
  TXmlElementData* NewElement(const char* name, std::size_t n, TXmlElementData* parent) {
    const char* copied = nullptr;
    void* at = AllocateWithText<TXmlElementData>(name, n, copied);
    auto* e = new (at) TXmlElementData{copied, parent, nullptr, nullptr, nullptr, nullptr, this, StoredLength(n)};
    // For a root "a" with one child "b" the count goes 4 for "<a/>", then 4 for "<b/>" and 3 more
    // because "<a/>" becomes "<a></a>": 11 in all, the length of "<a><b/></a>".
    TextBytes += n + 3;  // "<name/>"
    if (parent) {
      if (parent->Last) {
        parent->Last->Next = e;
      } else {
        parent->First = e;
        TextBytes += TextLength(parent->Name, parent->NameLen) + 2;  // "<name>" + "</name>"
      }
      parent->Last = e;
    }
    return e;
  }
  // The caller passes the element's last attribute, or nullptr when it has none; passing nullptr
  // for an element with attributes would cut them off. A name already present is not looked for
  // here, so SetAttribute searches first.
  void AppendAttribute(TXmlElementData* e, TXmlAttrData* last, const char* name, std::size_t nameLen,
                       const char* value, std::size_t valueLen) {
    const char* copiedValue = nullptr;
    void* at = AllocateWithText<TXmlAttrData>(value, valueLen, copiedValue);
    // Name may start a new block after the record's memory was taken; that memory stays valid,
    // since existing blocks are not moved or freed while the document lives.
    auto* a = new (at)
        TXmlAttrData{Name(name, nameLen), copiedValue, nullptr, StoredLength(nameLen), StoredLength(valueLen)};
    if (last) {
      last->Next = a;
    } else {
      e->FirstAttr = a;
    }
    // A name of 3 and a value of 2 bytes count 3 + 2 + 4 = 9, as in ' kod="12"'.
    TextBytes += nameLen + valueLen + 4;  // ' name="value"'
  }
  // Sets or replaces (a value is a C text: it ends at its first NUL).
  void SetAttribute(TXmlElementData* e, const char* name, const char* value) {
    const std::size_t valueLen = std::strlen(value);
    TXmlAttrData* last = nullptr;
    for (TXmlAttrData* a = e->FirstAttr; a; a = a->Next) {
      if (a->Name[0] == name[0] && std::strcmp(a->Name, name) == 0) {
        // Has to come before the new value is stored, as the old length is read from the record.
        // The attribute keeps its place in the list, so the written order does not change.
        TextBytes -= TextLength(a->Value, a->ValueLen);
        TextBytes += valueLen;
        a->Value = Copy(value, valueLen);
        a->ValueLen = StoredLength(valueLen);
        return;
      }
      // After a search without a match this is the end of the list, which AppendAttribute needs to
      // link the new record.
      last = a;
    }
    AppendAttribute(e, last, name, std::strlen(name), value, valueLen);
  }
  static TXmlAttrData* FindAttribute(const TXmlElementData* e, const char* name) {
    for (TXmlAttrData* a = e->FirstAttr; a; a = a->Next) {
      if (a->Name[0] == name[0] && std::strcmp(a->Name, name) == 0) return a;
    }
    return nullptr;
  }

 private:
  void NewBlock(std::size_t atLeast) {
    // Blocks are asked for at 16 KiB and double up to 1 MiB, which the seventh one reaches; a
    // larger single request gets a block of its own size.
    const std::size_t size = std::max(atLeast, FNextBlock);
    TBlockCache::Block block{nullptr, 0};
    if (TBlockCache* cache = TBlockCache::ThisThread()) block = cache->Take(size);
    if (!block.Bytes) block = TBlockCache::Block{std::unique_ptr<char[]>(new char[size]), size};  // not cleared: every byte is written before it is read
    FCur = block.Bytes.get();
    // A block from the cache can be larger than asked for, so its real size is used.
    FLeft = block.Size;
    // Moves only the owning pointer; the bytes stay where they are, so FCur remains valid even
    // when the vector reallocates.
    FBlocks.push_back(std::move(block));
    if (FNextBlock < 1024 * 1024) FNextBlock *= 2;
  }
  // Attribute names repeat from element to element: the first few kept
  // once per document.
  const char* Name(const char* name, std::size_t n) {
    for (int i = 0; i < FNameCount; ++i) {
      if (FNames[i].Length == n && std::memcmp(FNames[i].Text, name, n) == 0) return FNames[i].Text;
    }
    const char* copied = Copy(name, n);
    // Once the table holds 16 names, any further name still works but is copied for each attribute
    // that carries it.
    if (FNameCount < kNames) FNames[FNameCount++] = KeptName{copied, n};
    return copied;
  }
  struct KeptName {
    const char* Text;
    std::size_t Length;
  };
  static constexpr int kNames = 16;
  // Not initialised: only the entries below FNameCount may be read.
  KeptName FNames[kNames];
  int FNameCount = 0;
  std::vector<TBlockCache::Block> FBlocks;
  char* FCur = nullptr;
  std::size_t FLeft = 0;
  std::size_t FNextBlock = 16 * 1024;
};

namespace {

// The characters an attribute value is escaped for, and their references.
const char* EscapeOf(unsigned char c) {
  // Line breaks and tabs are written as references because an XML parser turns the literal
  // characters in an attribute value into spaces. The apostrophe can stay, as values are written
  // in double quotes, and bytes of multi-byte UTF-8 characters pass unchanged.
  switch (c) {
    case '\n':
      return "&#10;";
    case '\r':
      return "&#13;";
    case '\t':
      return "&#9;";
    case '"':
      return "&quot;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '&':
      return "&amp;";
    default:
      return nullptr;
  }
}

// Filled from EscapeOf, so the quick test for each byte and the replacement texts cannot disagree;
// a new escape is added in EscapeOf alone.
struct TEscapeTable {
  bool Escaped[256] = {};
  TEscapeTable() {
    for (int c = 0; c < 256; ++c) Escaped[c] = EscapeOf(static_cast<unsigned char>(c)) != nullptr;
  }
};
const TEscapeTable kEscapes;

// The document's bytes as libxml2's serialiser writes an element tree
// without indentation: attribute values escaped as it escapes them when the
// output is UTF-8, an element without children closed as "<name/>". The
// bytes go into a buffer sized once from the document's count; only
// escapes make it grow.
class TDirectWriter {
 public:
  // at_ and end_ are raw pointers into the array, so nothing else may change it until Finish.
  // Finish is needed in every case: the array has its expected size from the start, and the part
  // not written holds no meaningful bytes.
  TDirectWriter(QByteArray& out, std::size_t expected) : out_(out) {
    const qsizetype start = out_.size();
    out_.resize(start + static_cast<qsizetype>(expected));
    at_ = out_.data() + start;
    end_ = out_.data() + out_.size();
  }
  // Cuts the buffer to what was written.
  void Finish() { out_.resize(at_ - out_.data()); }

  void Element(const TXmlElementData* e) {
    const std::size_t nameLen = TextLength(e->Name, e->NameLen);
    Put('<');
    Put(e->Name, nameLen);
    for (const TXmlAttrData* a = e->FirstAttr; a; a = a->Next) {
      Put(' ');
      Put(a->Name, TextLength(a->Name, a->NameLen));
      Put("=\"", 2);
      Escaped(a->Value, TextLength(a->Value, a->ValueLen));
      Put('"');
    }
    // Must use the same forms that NewElement counts: the short one without children, the pair of
    // tags with them.
    if (!e->First) {
      Put("/>", 2);
      return;
    }
    Put('>');
    // Siblings are walked in a loop; the recursion goes deeper only with the nesting of the
    // elements.
    for (const TXmlElementData* c = e->First; c; c = c->Next) Element(c);
    Put("</", 2);
    Put(e->Name, nameLen);
    Put('>');
  }
  void Put(char c) {
    if (at_ == end_) Grow(1);
    *at_++ = c;
  }
  void Put(const char* text, std::size_t n) {
    if (static_cast<std::size_t>(end_ - at_) < n) Grow(n);
    std::memcpy(at_, text, n);
    at_ += n;
  }

 private:
  // Copies whole runs between escaped characters instead of single bytes: 'a<b' goes out as 'a',
  // '&lt;' and 'b'. The last run, which may be empty, is written after the loop.
  void Escaped(const char* v, std::size_t n) {
    const char* run = v;
    const char* const stop = v + n;
    for (; v != stop; ++v) {
      if (!kEscapes.Escaped[static_cast<unsigned char>(*v)]) continue;
      Put(run, static_cast<std::size_t>(v - run));
      const char* rep = EscapeOf(static_cast<unsigned char>(*v));
      Put(rep, std::strlen(rep));
      run = v + 1;
    }
    Put(run, static_cast<std::size_t>(stop - run));
  }
  void Grow(std::size_t n) {
    // resize may move the array, so the position is kept as an offset and both pointers are set
    // anew.
    const qsizetype used = at_ - out_.data();
    // Doubling keeps repeated growth cheap, and the second term covers a long text: with 100 bytes
    // of which 98 are used, a request for 5 gives 200, a request for 500 gives 598.
    const qsizetype size = std::max<qsizetype>(out_.size() * 2, used + static_cast<qsizetype>(n));
    out_.resize(size);
    at_ = out_.data() + used;
    end_ = out_.data() + out_.size();
  }
  QByteArray& out_;
  char* at_ = nullptr;
  char* end_ = nullptr;
};

// Builds the tree of a parsed text.
class TTreeBuilder : public TSafeXmlElementSink {
 public:
  explicit TTreeBuilder(TXmlDocumentData& doc) : doc_(doc) {}
  void StartElement(const char* pName, const Attribute* pAttributes, int pCount) override {
    // current_ is the innermost open element and becomes the parent; it is null for the document's
    // outermost element.
    TXmlElementData* e = doc_.NewElement(pName, std::strlen(pName), current_);
    if (!current_ && !doc_.Root) doc_.Root = e;
    TXmlAttrData* last = nullptr;
    for (int i = 0; i < pCount; ++i) {
      const Attribute& a = pAttributes[i];
      // The value is copied by the length the parser gives, while the names are measured up to
      // their NUL.
      doc_.AppendAttribute(e, last, a.Name, std::strlen(a.Name), a.Value, std::size_t(a.Length));
      // AppendAttribute returns nothing, so the record just added is reached through its
      // predecessor, or through the element for the first one. This spares a walk over the list
      // for each attribute.
      last = last ? last->Next : e->FirstAttr;
    }
    current_ = e;
  }
  void EndElement() override {
    // Goes back to the enclosing element, and to null after the outermost one.
    if (current_) current_ = current_->Parent;
  }

 private:
  TXmlDocumentData& doc_;
  TXmlElementData* current_ = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------
// TXmlElement

QString TXmlElement::NodeName() const {
  if (!FNode) return QString();
  // Names are nearly always ASCII: widened as they are copied, and only a
  // name with another byte goes through the UTF-8 decoder.
  const char* name = FNode->Name;
  const auto n = static_cast<qsizetype>(TextLength(name, FNode->NameLen));
  QString out(n, Qt::Uninitialized);
  char16_t* to = reinterpret_cast<char16_t*>(out.data());
  for (qsizetype i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // The partly filled string is dropped and the whole name decoded again, as byte and character
    // counts differ from here on.
    if (c >= 0x80) return QString::fromUtf8(name, n);
    to[i] = c;
  }
  return out;
}

bool TXmlElement::NameIs(const char* pUtf8Name) const {
  return FNode && pUtf8Name && std::strcmp(FNode->Name, pUtf8Name) == 0;
}

TXmlElement TXmlElement::AddChild(const QString& pName) const {
  if (!FNode) return TXmlElement();
  const Utf8 name(pName);
  // The length is taken from the UTF-8 text, not from pName: a letter such as "ó" is one character
  // but two bytes.
  return TXmlElement(FNode->Doc->NewElement(name.c(), std::strlen(name.c()), FNode));
}

bool TXmlElement::HasAttribute(const QString& pName) const {
  if (!FNode) return false;
  const Utf8 name(pName);
  return TXmlDocumentData::FindAttribute(FNode, name.c()) != nullptr;
}

QString TXmlElement::Attribute(const QString& pName) const {
  if (!FNode) return QString();
  const Utf8 name(pName);
  const TXmlAttrData* a = TXmlDocumentData::FindAttribute(FNode, name.c());
  // An attribute with an empty value gives an empty string too; HasAttribute tells the two cases
  // apart.
  return a ? QString::fromUtf8(a->Value) : QString();
}

void TXmlElement::SetAttribute(const QString& pName, const QString& pValue) const {
  if (!FNode) return;
  const Utf8 name(pName);
  const Utf8 value(pValue);
  FNode->Doc->SetAttribute(FNode, name.c(), value.c());
}

bool TXmlElement::HasChildElements() const { return FNode && FNode->First; }

int TXmlElement::ChildElementCount() const {
  int count = 0;
  if (FNode) {
    for (const TXmlElementData* n = FNode->First; n; n = n->Next) ++count;
  }
  return count;
}

TXmlElement TXmlElement::FirstChildElement() const { return FNode ? TXmlElement(FNode->First) : TXmlElement(); }

// The last sibling gives a null handle, which ends a loop over the children.
TXmlElement TXmlElement::NextSiblingElement() const { return FNode ? TXmlElement(FNode->Next) : TXmlElement(); }

TXmlElement TXmlElement::ChildElement(const QString& pName) const {
  if (!FNode) return TXmlElement();
  // Converted once, before the loop, and then compared as bytes with each child's name.
  const Utf8 name(pName);
  for (TXmlElementData* n = FNode->First; n; n = n->Next) {
    if (std::strcmp(n->Name, name.c()) == 0) return TXmlElement(n);
  }
  return TXmlElement();
}

// ---------------------------------------------------------------------------
// TXmlDocument

TXmlDocument::TXmlDocument() : FDoc(std::make_unique<TXmlDocumentData>()) {}

// Parse passes a null pointer here to make the invalid document that it returns on failure.
TXmlDocument::TXmlDocument(std::unique_ptr<TXmlDocumentData> doc) : FDoc(std::move(doc)) {}

// Defaulted here and not in the header, where TXmlDocumentData is only declared and unique_ptr
// could not destroy it. A moved-from document is invalid, while handles to its elements go on
// working through the new owner.
TXmlDocument::TXmlDocument(TXmlDocument&& other) noexcept = default;

TXmlDocument& TXmlDocument::operator=(TXmlDocument&& other) noexcept = default;

TXmlDocument::~TXmlDocument() = default;

TXmlDocument TXmlDocument::Parse(const QByteArray& bytes, QString* error) {
  auto doc = std::make_unique<TXmlDocumentData>();
  TTreeBuilder builder(*doc);
  // The root is checked as well, so a text that gave no element counts as a failure. A tree built
  // in part before an error is dropped with doc.
  if (!ParseXmlSafelyStreaming(bytes, builder, error) || !doc->Root) {
    // Only fills in for a parser that left no message of its own.
    if (error && error->isEmpty()) *error = QStringLiteral("Document is empty");
    return TXmlDocument(std::unique_ptr<TXmlDocumentData>());
  }
  return TXmlDocument(std::move(doc));
}

TXmlElement TXmlDocument::DocumentElement() const { return FDoc ? TXmlElement(FDoc->Root) : TXmlElement(); }

TXmlElement TXmlDocument::CreateRootElement(const QString& pName) {
  // Gives a document that failed to parse, or was moved from, new storage, so it is valid again.
  if (!FDoc) FDoc = std::make_unique<TXmlDocumentData>();
  const Utf8 name(pName);
  // Must come before NewElement, which adds the new root's own bytes. The old elements keep their
  // memory until the document is freed.
  FDoc->TextBytes = 0;  // the old root's tree is not written any more
  FDoc->Root = FDoc->NewElement(name.c(), std::strlen(name.c()), nullptr);
  return TXmlElement(FDoc->Root);
}

QByteArray TXmlDocument::ToBytes(bool pIndent) const {
  if (!FDoc) return QByteArray();
  if (pIndent) return XmlDocumentBytesThroughLibxml(*this, true);
  static constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  QByteArray out;
  // A valid document without a root is the declaration alone; only an invalid one gives no bytes
  // at all.
  if (!FDoc->Root) return QByteArray(kDeclaration, sizeof kDeclaration - 1);
  // The first term is the declaration without its NUL, the last one the closing line feed. For
  // "<a><b/></a>" that is 39 + 11 + 1 = 51 bytes, and the buffer does not have to grow.
  TDirectWriter writer(out, sizeof kDeclaration - 1 + FDoc->TextBytes + 1);
  writer.Put(kDeclaration, sizeof kDeclaration - 1);
  writer.Element(FDoc->Root);
  writer.Put('\n');
  writer.Finish();
  return out;
}

bool TXmlDocument::SaveToFile(const QString& pFileName, bool pIndent) const {
  if (!FDoc) return false;
  const QByteArray bytes = ToBytes(pIndent);
  QSaveFile file(pFileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // A short write counts as a failure too. The target is replaced only by commit, so an earlier
  // return leaves an existing file as it was.
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

namespace {

void CopyToLibxml(const TXmlElementData* e, xmlNodePtr node) {
  for (const TXmlAttrData* a = e->FirstAttr; a; a = a->Next) {
    // With a null namespace libxml2 keeps a name such as "xsi:type" whole, prefix included, just
    // as the direct writer puts it out.
    xmlSetNsProp(node, nullptr, reinterpret_cast<const xmlChar*>(a->Name), reinterpret_cast<const xmlChar*>(a->Value));
  }
  for (const TXmlElementData* c = e->First; c; c = c->Next) {
    CopyToLibxml(c, xmlNewChild(node, nullptr, reinterpret_cast<const xmlChar*>(c->Name), nullptr));
  }
}

}  // namespace

QByteArray XmlDocumentBytesThroughLibxml(const TXmlDocument& pDocument, bool pIndent) {
  const TXmlDocumentData* data = pDocument.Handle();
  if (!data) return QByteArray();
  EnsureParserInit();
  xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
  if (!doc) return QByteArray();
  if (data->Root) {
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>(data->Root->Name), nullptr);
    // From here doc owns the root and everything added below it, so the one xmlFreeDoc at the end
    // releases the whole tree.
    xmlDocSetRootElement(doc, root);
    CopyToLibxml(data->Root, root);
  }
  // Grown by doubling (the default grows it to the exact size on every
  // write, copying the text again and again).
  QByteArray out;
  if (xmlBufferPtr buf = xmlBufferCreateSize(64 * 1024)) {
    xmlBufferSetAllocationScheme(buf, XML_BUFFER_ALLOC_DOUBLEIT);
    if (xmlSaveCtxtPtr save = xmlSaveToBuffer(buf, "UTF-8", pIndent ? XML_SAVE_FORMAT : 0)) {
      xmlSaveDoc(save, doc);
      // Closing flushes what the save context still holds, so it has to come before the buffer is
      // read.
      xmlSaveClose(save);
      // Makes a copy, because the buffer is freed right after. If the buffer or the save context
      // cannot be created, out stays empty.
      out = QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
    }
    xmlBufferFree(buf);
  }
  xmlFreeDoc(doc);
  return out;
}

// ---------------------------------------------------------------------------
// writes with UTF-8 names and values

TXmlElement AddChildElementUtf8(TXmlElement pParent, const char* pUtf8Name) {
  if (!pParent || !pUtf8Name) return TXmlElement();
  TXmlElementData* p = pParent.Handle();
  return TXmlElement(p->Doc->NewElement(pUtf8Name, std::strlen(pUtf8Name), p));
}

void SetAttributeUtf8(TXmlElement pElement, const char* pName, const char* pUtf8Value) {
  // A null value leaves the attribute as it is; it neither removes nor empties it.
  if (!pElement || !pName || !pUtf8Value) return;
  pElement.Handle()->Doc->SetAttribute(pElement.Handle(), pName, pUtf8Value);
}

void SetAttributeUtf8(TXmlElement pElement, const char* pName, const QString& pValue) {
  if (!pElement || !pName) return;
  // Unlike the overload for C texts, a null QString is converted to an empty text and so sets the
  // attribute to "".
  const Utf8 value(pValue);
  pElement.Handle()->Doc->SetAttribute(pElement.Handle(), pName, value.c());
}

TXmlAttributeText AttributeTextUtf8(TXmlElement pElement, const char* pName, const char** pText) {
  if (!pElement || !pName) return TXmlAttributeText::kAbsent;
  const TXmlAttrData* a = TXmlDocumentData::FindAttribute(pElement.Handle(), pName);
  if (!a) return TXmlAttributeText::kAbsent;
  // Points into the document's own memory, so it must not be freed or used after the document is
  // gone. When the attribute is absent, *pText is left untouched.
  if (pText) *pText = a->Value;
  return TXmlAttributeText::kSimple;
}

bool AttributeIsEmptyUtf8(TXmlElement pElement, const char* pName) {
  const char* text = nullptr;
  // An absent attribute counts as empty. text is read only in the kSimple case, the one in which
  // AttributeTextUtf8 has set it.
  switch (AttributeTextUtf8(pElement, pName, &text)) {
    case TXmlAttributeText::kAbsent:
      return true;
    case TXmlAttributeText::kSimple:
      return *text == '\0';
    case TXmlAttributeText::kComplex:
    default:
      return pElement.Attribute(QString::fromLatin1(pName)).isEmpty();
  }
}

// ---------------------------------------------------------------------------
// texts

QString KogoDaneToStr(TKogoDane pKogoDane) {
  switch (pKogoDane) {
    case kdPod:
      return QStringLiteral("kdPod");
    case kdMal:
      return QStringLiteral("kdMal");
    // Shares the default branch, so a value outside the enumeration is also saved as "kdUndef".
    case kdUndef:
    default:
      return QStringLiteral("kdUndef");
  }
}

TKogoDane StrToKogoDane(const QString& pText) {
  if (pText == QLatin1String("kdPod")) return kdPod;
  if (pText == QLatin1String("kdMal")) return kdMal;
  return kdUndef;
}

QString BoolToText(bool pValue) { return pValue ? QStringLiteral("true") : QStringLiteral("false"); }

bool TextToBool(const QString& pText) {
  // Trimmed before both tests, so " TRUE " reads as true.
  const QString t = pText.trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  std::int64_t n = 0;
  // Both parts are needed: "0" parses but is false, and a text that is no number, such as "yes",
  // is false whatever n holds.
  return TryStrToInt64(t, n) && n != 0;
}
