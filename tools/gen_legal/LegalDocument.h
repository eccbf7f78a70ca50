#pragma once

// The program's legal-text document ("PODSTAWAPRAWNA") as the build writes
// it: the hand-written passages of resources/src/legal/passages.xml, a
// short generated passage for every identifier of ids.tsv that they do not
// serve, written in UTF-8 without a byte-order mark, lines ended by CR LF,
// two spaces of indentation per level. Also a large document of the same
// shape for the benchmarks.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

namespace legaldoc {

class EGenLegalError : public std::runtime_error {
 public:
  explicit EGenLegalError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A node of the document: an element (with its attributes in order), a
// CDATA block or a text.
struct TNode {
  enum class Kind { Element, CData, Text };
  Kind Kind = Kind::Element;
  QString Name;                                     // elements
  std::vector<std::pair<QString, QString>> Attributes;
  QString Text;                                     // CDATA blocks and texts
  std::vector<std::unique_ptr<TNode>> Children;

  TNode* Add(std::unique_ptr<TNode> child);
  TNode* AddElement(const QString& name);
  void AddCData(const QString& text);
  void AddText(const QString& text);
  QString AttributeValue(const QString& name) const;
  void SetAttribute(const QString& name, const QString& value);
  TNode* Child(const QString& name) const;
};

// One line of ids.tsv.
struct TIdEntry {
  QString Id;
  QString Kind;  // "podstawa" or "pomoc"
  QString Caption;
};

// Reads ids.tsv: tab-separated id, kind, caption; "#" lines and blank lines
// are comments. Throws EGenLegalError on a malformed line.
std::vector<TIdEntry> ReadIds(const QString& text);

// Reads passages.xml (its root holds the four sections). Throws on bad XML
// or a missing section.
std::unique_ptr<TNode> ReadPassages(const QByteArray& xml);

// The whole document from the hand-written passages and the identifiers:
// elements numbered in document order, the acts and places filled in, the
// generated passages and keys appended, and the result checked (every
// text block ends with "(omówienie programu)", every reference and
// footnote names an indexed passage).
QByteArray BuildLegalDocument(std::unique_ptr<TNode> passages, const std::vector<TIdEntry>& ids);

// The text of a document tree (the header comment, the declaration, CR LF,
// two-space indentation).
QByteArray WriteDocument(const TNode& root);

// The reference key of an identifier as the look-up derives it ("N" + the
// second-to-last dotted part, the braced GUID's inside, or the id).
QString ReferenceKey(const QString& id);

// A document of the size of the official one: `passages` legal-basis
// passages (a tenth of them footnotes) in acts nested three deep, with about
// `bytes` bytes in all, 136 help passages, 1,500 ReferPodstawa and 1,000
// ReferPliki keys. The same arguments give the same bytes.
QByteArray BuildBulkLegalDocument(int passages, qsizetype bytes);
// Identifiers of the bulk document for look-ups: a box path whose key
// offers passages of several acts, and a GUID key.
QString BulkBoxPath();

}  // namespace legaldoc
