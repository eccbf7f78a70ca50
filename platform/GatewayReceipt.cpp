/*
 * Takes the receipt out of a stored gateway answer and recognises receipt documents. Text is
 * parsed by ParseNamespacedXml, searched by FindXmlElement, and the text of the element found is
 * copied out before the document is freed. Nodes returned by the search belong to the document and
 * are valid only as long as it lives.
 */
#include "platform/GatewayReceipt.h"

#include "platform/SafeXml.h"

#include <libxml/tree.h>

#include <cstring>
#include <memory>
#include <strings.h>

namespace {

struct TDocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using TDoc = std::unique_ptr<xmlDoc, TDocFree>;

bool Matches(const xmlNode* n, const char* ns, const char* localName, bool anyCase) {
  if (n->type != XML_ELEMENT_NODE || !n->name) return false;
  const char* name = reinterpret_cast<const char*>(n->name);
  if ((anyCase ? strcasecmp(name, localName) : std::strcmp(name, localName)) != 0) return false;
  if (!ns) return true;
  // An element without a namespace counts as having the empty one, so `ns` "" matches exactly
  // those, while a null `ns` has already accepted any.
  const char* href = n->ns && n->ns->href ? reinterpret_cast<const char*>(n->ns->href) : "";
  return std::strcmp(href, ns) == 0;
}

// A CDATA marker can still be in the text after parsing when it was stored escaped, and also when
// the text was never parsed; whitespace is trimmed outside and inside it.
QString Unwrapped(QString text) {
  text = text.trimmed();
  static const QLatin1String open("<![CDATA[");
  static const QLatin1String close("]]>");
  if (text.startsWith(open) && text.endsWith(close) && text.size() >= open.size() + close.size())
    text = text.mid(open.size(), text.size() - open.size() - close.size()).trimmed();
  return text;
}

// Whether an element or attribute name carries a prefix that no namespace
// declaration bound (the parser keeps such a name whole, without a
// namespace).
bool HasUnboundPrefix(xmlNode* root) {
  for (xmlNode* n = root; n;) {
    if (n->type == XML_ELEMENT_NODE) {
      if (!n->ns && n->name && std::strchr(reinterpret_cast<const char*>(n->name), ':')) return true;
      for (xmlAttr* a = n->properties; a; a = a->next)
        if (!a->ns && a->name && std::strchr(reinterpret_cast<const char*>(a->name), ':')) return true;
      if (n->children) {
        n = n->children;
        continue;
      }
    }
    while (n && n != root && !n->next) n = n->parent;
    // Back at `root` the walk ends, so siblings of the starting node are not visited.
    if (!n || n == root) return false;
    n = n->next;
  }
  return false;
}

}  // namespace

_xmlDoc* ParseNamespacedXml(const QByteArray& bytes, const char* encoding) {
  TDoc doc(ParseXmlSafely(bytes, nullptr, encoding));
  if (!doc || HasUnboundPrefix(xmlDocGetRootElement(doc.get()))) return nullptr;
  // Hands ownership to the caller; on the refusal above, the smart pointer frees the document
  // instead.
  return doc.release();
}

_xmlNode* FindXmlElement(_xmlNode* from, const char* ns, const char* localName, bool anyCase) {
  // Depth first, without recursion.
  for (xmlNode* n = from; n;) {
    if (Matches(n, ns, localName, anyCase)) return n;
    // Only elements are entered; other nodes, such as text, are passed over to their next sibling
    // or an ancestor's.
    if (n->type == XML_ELEMENT_NODE && n->children) {
      n = n->children;
      continue;
    }
    while (n && n != from && !n->next) n = n->parent;
    if (!n || n == from) return nullptr;
    n = n->next;
  }
  return nullptr;
}

QByteArray XmlElementText(_xmlNode* element) {
  if (!element) return {};
  xmlChar* text = xmlNodeGetContent(element);
  QByteArray out(text ? reinterpret_cast<const char*>(text) : "");
  xmlFree(text);
  return out;
}

QString ReceiptOfStoredAnswer(const QString& stored) {
  const QString text = stored.trimmed();
  if (text.isEmpty()) return {};
  const TDoc doc(ParseNamespacedXml(text.toUtf8(), "UTF-8"));
  if (!doc) return Unwrapped(text);
  xmlNode* root = xmlDocGetRootElement(doc.get());
  xmlNode* upo = FindXmlElement(root, kGateServiceNamespace, "upo");
  // The exact namespace goes first, so a looser match earlier in the document cannot displace the
  // gateway's own element.
  if (!upo) upo = FindXmlElement(root, nullptr, "upo", true);
  if (!upo) {
    // An answer without a receipt has none; any other text is the receipt.
    const bool envelope = root && root->name && std::strcmp(reinterpret_cast<const char*>(root->name), "Envelope") == 0;
    return envelope ? QString() : Unwrapped(text);
  }
  return Unwrapped(QString::fromUtf8(XmlElementText(upo)));
}

// Blank input is refused before parsing; otherwise the element may stand at any depth and in any
// namespace, but its letter case must match.
bool IsReceiptDocument(const QByteArray& receipt) {
  if (receipt.trimmed().isEmpty()) return false;
  const TDoc doc(ParseNamespacedXml(receipt, "UTF-8"));
  return doc && FindXmlElement(xmlDocGetRootElement(doc.get()), nullptr, "Potwierdzenie") != nullptr;
}
