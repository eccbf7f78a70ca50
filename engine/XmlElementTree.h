#pragma once

// The engine's XML element tree for the node persistence (SaveToNode /
// LoadFromNode of TFormNode): elements and their attributes only, kept in
// the document's own memory blocks (no allocation per element or
// attribute), written out directly and read through libxml2's streaming
// parser with the safe settings of platform/SafeXml. The header keeps
// libxml2 out of the engine's other headers.
//
// TXmlDocument owns one document. TXmlElement is a light handle to one
// element of a document (a null handle stands for "no element"); it stays
// valid while its document lives and the element is not removed.
//
// Parsing takes outside text: network access is off, no external DTD is
// loaded and entities are never substituted (a reference to an entity of
// the document's own DTD stays in an attribute value as written); parser
// messages go nowhere, the first error is handed back as text. Of a parsed
// text only the elements and their attributes are kept (text, comments,
// processing instructions and the DTD are not).

#include "engine/TKogoDane.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

struct TXmlElementData;
struct TXmlDocumentData;

class TXmlElement {
 public:
  TXmlElement() = default;
  explicit TXmlElement(TXmlElementData* node) : FNode(node) {}

  bool IsNull() const { return FNode == nullptr; }
  explicit operator bool() const { return FNode != nullptr; }
  bool operator==(const TXmlElement& other) const { return FNode == other.FNode; }
  TXmlElementData* Handle() const { return FNode; }

  QString NodeName() const;
  // Exact comparison of the element's name with UTF-8 bytes (no copy).
  bool NameIs(const char* pUtf8Name) const;
  // Appends a new element as the last child and answers it.
  TXmlElement AddChild(const QString& pName) const;

  bool HasAttribute(const QString& pName) const;
  // The attribute's value; empty when it is absent.
  QString Attribute(const QString& pName) const;
  void SetAttribute(const QString& pName, const QString& pValue) const;

  bool HasChildElements() const;
  int ChildElementCount() const;
  TXmlElement FirstChildElement() const;
  TXmlElement NextSiblingElement() const;
  // The first child element with exactly this name (null: none).
  TXmlElement ChildElement(const QString& pName) const;

 private:
  TXmlElementData* FNode = nullptr;
};

class TXmlDocument {
 public:
  // A new empty document of version "1.0".
  TXmlDocument();
  TXmlDocument(TXmlDocument&& other) noexcept;
  TXmlDocument& operator=(TXmlDocument&& other) noexcept;
  TXmlDocument(const TXmlDocument&) = delete;
  TXmlDocument& operator=(const TXmlDocument&) = delete;
  ~TXmlDocument();

  // Parses UTF-8 (or declared-encoding) bytes safely (see above). On failure
  // the document is empty (IsValid false) and `error`, when given, holds the
  // parser's message.
  static TXmlDocument Parse(const QByteArray& bytes, QString* error = nullptr);

  bool IsValid() const { return FDoc != nullptr; }
  TXmlDocumentData* Handle() const { return FDoc.get(); }
  TXmlElement DocumentElement() const;
  // Creates the root element (replacing any root) and answers it.
  TXmlElement CreateRootElement(const QString& pName);

  // The document as UTF-8 with the XML declaration; indented on request.
  QByteArray ToBytes(bool pIndent = false) const;
  // Writes the document to a file through a temporary file in the same
  // folder, renamed over the target; false when writing failed.
  bool SaveToFile(const QString& pFileName, bool pIndent) const;

 private:
  explicit TXmlDocument(std::unique_ptr<TXmlDocumentData> doc);
  std::unique_ptr<TXmlDocumentData> FDoc;
};

// Texts of the saved element tree. KogoDaneToStr gives "kdUndef", "kdPod",
// "kdMal"; StrToKogoDane reads "kdPod" and "kdMal" exactly (case matters)
// and anything else as kdUndef. BoolToText gives "true" or "false";
// TextToBool reads "true" (any case) or a non-zero integer as true and any
// other text as false.
QString KogoDaneToStr(TKogoDane pKogoDane);
TKogoDane StrToKogoDane(const QString& pText);
QString BoolToText(bool pValue);
bool TextToBool(const QString& pText);
