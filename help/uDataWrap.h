#pragma once

// The legal-text store: the program's legal texts, help texts and the
// references from boxes and questionnaire elements to them, one XML
// document (the resource "PODSTAWAPRAWNA") parsed once at start-up and kept
// for the whole run, with three indexes that find a passage by its GUID:
// the legal-basis passages, the help passages and the footnotes.
//
// The store is loaded on the main thread before the first window and only
// read afterwards; it is never written.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

// A start-up failure of the store: a missing resource, a document that does
// not parse or one without its passage sections.
class ELegalTextStoreError : public std::runtime_error {
 public:
  explicit ELegalTextStoreError(const QString& message);
  const QString& Message() const { return FMessage; }

 private:
  QString FMessage;
};

// One indexed passage or footnote.
struct TMyData {
  QString FGuid;            // the EaGuid attribute, braces included
  // The text block (the first CDATA child) as the document holds it, in
  // UTF-8: it is made wide text only when a page shows it, so that start-up
  // does not copy the whole document once more.
  QByteArrayView FData;
  QString FPrzypisyGuids;   // the footnote list (the CDATA block after the text), or ""
  int FGroupId = 0;         // never set by the loader
  QString FIdUstawy;        // the act the passage belongs to

  // The text block as wide text, its line ends as the parser gives them.
  QString Data() const;
};

// A CDATA block's bytes as wide text: CR LF and a lone CR become LF, as the
// XML parser reads line ends.
QString LegalCDataText(QByteArrayView bytes);

// (GUID, record) pairs in the order of the walk, so that a position is the
// passage's document order; found by GUID without regard to letter case.
class TLegalTextIndex {
 public:
  // Appends the record under its FGuid. A GUID already present keeps its
  // first position for look-ups.
  void Append(TMyData record);
  // The position of the GUID (any letter case), or -1.
  int IndexOf(const QString& guid) const;
  const TMyData& At(int position) const { return FRecords[static_cast<std::size_t>(position)]; }
  int Count() const { return static_cast<int>(FRecords.size()); }

 private:
  std::vector<TMyData> FRecords;
  QHash<QString, int> FPositions;  // upper-cased GUID -> first position
};

// Where a CDATA block's text lies in the document's bytes.
struct TLegalTextSpan {
  qsizetype Offset = 0;
  qsizetype Length = 0;
};

// The most text one CDATA block may hold, in bytes of UTF-8; a run of
// blocks with nothing between them counts as one block, since the parser
// joins them into one node. It is libxml2's cap on one text node
// (XML_MAX_TEXT_LENGTH), which the parser reading the whole document keeps,
// as the safe parser options never lift it. Both readings of the store
// refuse a document with a longer block, with the same message, before the
// parser reads it; the shipped document's longest block holds a few
// hundred kB.
inline constexpr qsizetype kLegalTextMaxBlockBytes = 10'000'000;

// The document with the text of every CDATA block replaced by a short mark
// (U+E000 and the block's number) and blank text between tags dropped, and
// where each block's text lies. Comments, processing instructions,
// declarations and quoted values are copied as they are. `valid` is false
// when a block holds bytes that are not XML characters in UTF-8.
QByteArray CutLegalTextBlocks(const QByteArray& bytes, std::vector<TLegalTextSpan>& spans, bool& valid);

// How the document is read: its text blocks cut out before the XML parser
// reads the elements (a document in UTF-8 that this reading accepts; any
// other is read whole), or the whole document by the parser (the reference
// the first is checked against).
enum class TLegalTextParse { CutTextBlocks, Whole };

class TLegalTextStore {
 public:
  // Parses the document and builds the indexes; throws ELegalTextStoreError
  // when it does not parse or lacks the PodstawaPrawna or PlikiPomocy
  // section. The records' texts are views of the document's bytes, which the
  // store keeps.
  explicit TLegalTextStore(const QByteArray& document, TLegalTextParse parse = TLegalTextParse::CutTextBlocks);
  ~TLegalTextStore();
  TLegalTextStore(const TLegalTextStore&) = delete;
  TLegalTextStore& operator=(const TLegalTextStore&) = delete;

  const TLegalTextIndex& LegalBasisIndex() const { return FLegalBasisIndex; }
  const TLegalTextIndex& HelpIndex() const { return FHelpIndex; }
  const TLegalTextIndex& FootnoteIndex() const { return FFootnoteIndex; }
  // The root element of the document; its ReferPodstawa and ReferPliki
  // children are found by name.
  _xmlNode* Root() const;

 private:
  QByteArrayView CDataBytes(_xmlNode* block) const;
  TMyData Record(_xmlNode* node, _xmlNode* text) const;
  void IndexElements(_xmlNode* node, TLegalTextIndex& index) const;
  void IndexFootnotes(_xmlNode* node, TLegalTextIndex& index) const;

  QByteArray FSource;
  std::vector<TLegalTextSpan> FSpans;
  // The texts of blocks the parser joined (adjacent blocks), which no single
  // span holds.
  mutable std::deque<QByteArray> FJoined;
  _xmlDoc* FDocument = nullptr;
  TLegalTextIndex FLegalBasisIndex;
  TLegalTextIndex FHelpIndex;
  TLegalTextIndex FFootnoteIndex;
};

// The resource that holds the document.
inline constexpr char kLegalTextResourceName[] = "PODSTAWAPRAWNA";

// Loads the store from the program's resource "PODSTAWAPRAWNA" (a missing
// resource throws ELegalTextStoreError as well). A store already loaded is
// replaced.
void LoadLegalTextStore();
// The same from a document's bytes (tests, benchmarks).
void LoadLegalTextStoreFrom(const QByteArray& document);
// Frees the indexes and the document.
void FreeLegalTextStore();
// The loaded store, or nullptr.
const TLegalTextStore* LegalTextStore();

// The first child of the node that is a CDATA section, or nullptr.
_xmlNode* FirstCDataChild(_xmlNode* node);
