#pragma once

// The official receipt (UPO) inside the status answer that the sending
// library keeps whole: the library, which reads the gateway's answers, and
// the program, which shows and prints the receipt of a stored answer, take
// it out here. Elements are found by namespace and local name, whatever
// prefix the server wrote (or a default namespace); everything is parsed
// through SafeXml.

#include <QByteArray>
#include <QString>

struct _xmlDoc;
struct _xmlNode;

// The message namespace of the gateway's published interface (the older
// generation, SOAP 1.1, document/literal).
inline constexpr char kGateServiceNamespace[] = "https://bramka.e-deklaracje.mf.gov.pl/xsd";

// ParseXmlSafely for texts whose elements are read by namespace: a text
// that is not namespace-well-formed (a prefix that was never declared) is
// refused too. The caller owns the result (xmlFreeDoc); null on failure.
_xmlDoc* ParseNamespacedXml(const QByteArray& bytes, const char* encoding = nullptr);

// The first element at or below `from`, in document order, with the local
// name `localName` in the namespace `ns` (nullptr: in any namespace or
// none; "": in none); `anyCase` compares the local name without regard to
// letter case. nullptr when there is none.
_xmlNode* FindXmlElement(_xmlNode* from, const char* ns, const char* localName, bool anyCase = false);
// Its text content (its text and CDATA below it, references resolved), in
// UTF-8.
QByteArray XmlElementText(_xmlNode* element);

// The receipt a stored status answer holds: the text of its receipt element
// (the gateway's "upo", else, for answers stored by older versions, an
// element "upo" of any namespace and letter case), without a CDATA wrapper
// and the whitespace around it. An answer without one (a rejection) gives
// "". A text that is no answer (a receipt stored on its own, or one that
// does not parse) is given back trimmed and unwrapped.
QString ReceiptOfStoredAnswer(const QString& stored);

// Whether `receipt` is an official receipt: well-formed XML holding an
// element "Potwierdzenie".
bool IsReceiptDocument(const QByteArray& receipt);
