#pragma once

// Writes into the engine's XML element tree with names and values given as
// UTF-8 bytes, for the node persistence: an element name or a number made on
// the stack goes to libxml2 without a QString and a conversion on the way.
// Attribute names are plain ASCII without a namespace prefix; values are
// escaped as by TXmlElement::SetAttribute.

#include "engine/XmlElementTree.h"

#include <QString>

// Appends a new element as the last child of pParent and answers it.
TXmlElement AddChildElementUtf8(TXmlElement pParent, const char* pUtf8Name);
// Sets (or replaces) an attribute.
void SetAttributeUtf8(TXmlElement pElement, const char* pName, const char* pUtf8Value);
void SetAttributeUtf8(TXmlElement pElement, const char* pName, const QString& pValue);

// How an attribute's value reads without a copy: kAbsent (no such attribute:
// TXmlElement::Attribute answers an empty text), kSimple (one text: *pText
// points at its UTF-8 bytes, valid while the element lives and the
// attribute is not set again), kComplex (any other form: read it through
// TXmlElement::Attribute; this tree always answers kSimple).
enum class TXmlAttributeText { kAbsent, kSimple, kComplex };
TXmlAttributeText AttributeTextUtf8(TXmlElement pElement, const char* pName, const char** pText);
// The attribute reads as an empty text (also when it is absent).
bool AttributeIsEmptyUtf8(TXmlElement pElement, const char* pName);

// The document written through libxml2's own serialiser (the tree copied
// into a libxml2 document first): the indented form of SaveToFile, and the
// reference the direct writer is held to.
QByteArray XmlDocumentBytesThroughLibxml(const TXmlDocument& pDocument, bool pIndent);
