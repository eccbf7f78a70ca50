#pragma once

// The element tree of the settlement text and its one serialisation, which
// the writer and the digest check share:
//   - no XML declaration, no whitespace between elements;
//   - attributes in the order they were set, values in double quotes;
//   - in values "&", "<", ">" and the double quote are written as entity
//     references, and CR, LF and TAB as the character references "&#13;",
//     "&#10;" and "&#9;" (a parser keeps those, where it turns a literal
//     line break into a space); characters XML 1.0 forbids are left out;
//   - an element without children is written "<NAME .../>".
// Text content is neither kept nor written (the settlement has none).

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TRXmlNode {
 public:
  explicit TRXmlNode(QString name) : FName(std::move(name)) {}

  const QString& Name() const { return FName; }
  const std::vector<std::pair<QString, QString>>& Attributes() const { return FAttributes; }
  const std::vector<std::unique_ptr<TRXmlNode>>& Children() const { return FChildren; }

  TRXmlNode* AddChild(const QString& name);
  TRXmlNode* AddChild(std::unique_ptr<TRXmlNode> child);
  // The first child of that name (exact case), nullptr when none.
  TRXmlNode* Child(const QString& name) const;

  // Appends the attribute, or replaces the value of one of that name.
  void SetAttribute(const QString& name, const QString& value);
  // Appended without looking for an earlier one (the writers set each once).
  void AppendAttribute(const QString& name, const QString& value) {
    // Room for the usual few at once instead of growing one by one.
    if (FAttributes.capacity() == 0) FAttributes.reserve(4);
    FAttributes.emplace_back(name, value);
  }
  void ReserveAttributes(int n) { FAttributes.reserve(size_t(n)); }
  bool HasAttribute(const QString& name) const { return FindAttribute(name) != nullptr; }
  // The value, nullptr when absent.
  const QString* FindAttribute(const QString& name) const;
  QString Attribute(const QString& name) const;
  void RemoveAttribute(const QString& name);

  // The element with its descendants in the serialisation above.
  QString Xml() const;
  void AppendXml(QString& out) const;
  // Xml() without this element's (first) attribute of that name; room for
  // pSizeHint characters is taken at once (the length of the text parsed).
  QString XmlWithout(const QString& pAttribute, qsizetype pSizeHint = 0) const;

 private:
  void AppendXml(QString& out, const QString* pSkipAttribute) const;

  QString FName;
  std::vector<std::pair<QString, QString>> FAttributes;
  std::vector<std::unique_ptr<TRXmlNode>> FChildren;
};

// Writes elements straight into a text in the serialisation above, without
// building a tree first: the settlement's writers go through it, and so does
// TRXmlNode::Xml, so that the file, the snapshot and the digest check share
// one serialisation. An element's name must stay alive until its
// EndElement (the writers pass literals and the nodes' own names).
class TRXmlWriter {
 public:
  TRXmlWriter() = default;
  // Goes on after the text already there.
  explicit TRXmlWriter(QString text);
  // Room for a text of about n characters in all, taken at once: a text as
  // long as the last one of its kind is written without growing its room.
  void Reserve(qsizetype n);
  void StartElement(QStringView name);
  // An attribute of the element just started (before its first child).
  void Attribute(QStringView name, QStringView value);
  // The same for a value the caller knows to be written as it is (letters,
  // digits, spaces: no character escaped or left out).
  void PlainAttribute(QStringView name, QStringView value);
  void EndElement();
  // Hands the text over in finished pieces while it is written: at the end
  // of an element, once at least `pieceSize` characters have been written
  // since the last piece, those characters go to `listener` (a view valid
  // during the call only). The first piece starts where the text stood at
  // this call and each next one where the last ended; Take still answers
  // the whole text, and what came after the last piece is not handed over.
  void SetPieceListener(qsizetype pieceSize, std::function<void(QStringView)> listener);
  // The text written; the writer starts empty again.
  QString Take();

 private:
  // Room for n more characters after the text written so far.
  char16_t* Room(qsizetype n);
  void Put(QStringView s);

  // Written up to FSize; the rest is room.
  QString FText;
  qsizetype FSize = 0;
  std::vector<QStringView> FNames;
  // The innermost element's start tag is still open: written "/>" when the
  // element ends without children, closed by ">" before its first child.
  bool FOpen = false;
  std::function<void(QStringView)> FPieceListener;
  qsizetype FPieceSize = 0;
  qsizetype FPieceStart = 0;  // where the next piece starts
};

// Parses an XML text (outside input: the safe parser, its caps included) and
// answers its root element, or nullptr with `error` when it does not parse.
// A leading XML declaration is passed over (the text is already decoded).
std::unique_ptr<TRXmlNode> ParseRXml(const QString& text, QString* error = nullptr);
// Whether the text parses as an XML document.
bool IsWellFormedXml(const QString& text);
// ParseRXml's two ways. A text laid out as the writer leaves it (elements
// and attributes only) is read straight from its characters; the answer is
// nullptr for any text this reader is not sure of, which the general parser
// (libxml2 through the safe parser) then reads.
std::unique_ptr<TRXmlNode> ParseRXmlWriterLayout(const QString& text);
std::unique_ptr<TRXmlNode> ParseRXmlGeneral(const QString& text, QString* error = nullptr);
