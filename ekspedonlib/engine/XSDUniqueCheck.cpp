/*
 * Checks the unique constraints of an element against a finished XML text with libxml2 XPath.
 * CheckUniqueValues parses the document, then for every constraint builds a fresh XPath context,
 * registers the namespaces, runs the normalised selector and asks NodeKey for a text key of each
 * selected element. A key already seen for that constraint becomes a message line. A constraint
 * that cannot be evaluated is skipped and does not count as violated, so true also covers input
 * that could not be checked.
 */
#include "ekspedonlib/engine/XSDUniqueCheck.h"

#include "ekspedonlib/engine/XSDVariant.h"
#include "ekspedonlib/engine/XmlDoc.h"

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <QSet>

#include <memory>

namespace {

// Installed as the context's error handler, so a malformed expression shows up only as a null
// result and libxml2 prints nothing.
void SilentXPathError(void*, xmlErrorPtr) {}

struct XPathContextDeleter {
  void operator()(xmlXPathContextPtr c) const { xmlXPathFreeContext(c); }
};
struct XPathObjectDeleter {
  void operator()(xmlXPathObjectPtr o) const { xmlXPathFreeObject(o); }
};
using XPathContext = std::unique_ptr<xmlXPathContext, XPathContextDeleter>;
using XPathObject = std::unique_ptr<xmlXPathObject, XPathObjectDeleter>;

XPathObject Evaluate(xmlXPathContextPtr ctxt, const QString& expression) {
  const QByteArray e = expression.toUtf8();
  return XPathObject(xmlXPathEvalExpression(XmlStr(e), ctxt));
}

QString QualifiedName(xmlNodePtr node) {
  QString name = QString::fromUtf8(reinterpret_cast<const char*>(node->name));
  if (node->ns && node->ns->prefix)
    name = QString::fromUtf8(reinterpret_cast<const char*>(node->ns->prefix)) + u':' + name;
  return name;
}

// The key of one selected node: the upper-cased, trimmed texts of the nodes
// its fields give, separated by "; ", in brackets; empty when there are none.
QString NodeKey(xmlXPathContextPtr ctxt, xmlNodePtr node, const QStringList& fields) {
  QStringList parts;
  for (const QString& field : fields) {
    // Fields are paths relative to the selected node, so the shared context is pointed at it
    // before each evaluation.
    ctxt->node = node;
    XPathObject result = Evaluate(ctxt, TrimControl(field));
    if (!result || result->type != XPATH_NODESET || !result->nodesetval) continue;
    const xmlNodeSetPtr set = result->nodesetval;
    for (int i = 0; i < set->nodeNr; ++i) {
      xmlNodePtr n = set->nodeTab[i];
      if (!n || (n->type != XML_ELEMENT_NODE && n->type != XML_ATTRIBUTE_NODE)) continue;
      const QString text = TrimControl(QString::fromUtf8(XmlTextContent(n)));
      if (!text.isEmpty()) parts.append(text.toUpper());
    }
  }
  if (parts.isEmpty()) return QString();
  return u'[' + parts.join(QStringLiteral("; ")) + u']';
}

}  // namespace

QString NormaliseUniqueSelector(const QString& selector) {
  QString s = TrimControl(selector);
  if (s.startsWith(QLatin1String(".//")) || s.startsWith(QLatin1String("//"))) return s;
  if (s.contains(u'|')) {
    // For a|b this line gives a|//b, and the next one puts the first // in front. The prefix lets
    // each branch match at any depth.
    s.replace(u'|', QLatin1String("|//"));
    return QStringLiteral("//") + s;
  }
  return QStringLiteral("//") + s;
}

bool CheckUniqueValues(const TXSDUniqueListInternal* constraints, const QString& namespaceList,
                       const QByteArray& document, QString& message) {
  message.clear();
  if (!constraints || constraints->IsEmpty() || document.isEmpty()) return true;
  QStringList lines;
  try {
    XmlDoc doc = XmlDoc::Parse(document);
    if (!doc) return true;

    // prefix=URI items; an item without "=" leaves the constraints unchecked.
    QList<QPair<QByteArray, QByteArray>> namespaces;
    bool namespacesOk = true;
    for (const QString& item : namespaceList.split(u' ', Qt::SkipEmptyParts)) {
      const qsizetype eq = item.indexOf(u'=');
      if (eq < 0) {
        namespacesOk = false;
        break;
      }
      namespaces.append({item.left(eq).toUtf8(), item.mid(eq + 1).toUtf8()});
    }

    for (const auto& entry : constraints->Items()) {
      const TXSDUnique* unique = entry.Object;
      if (!unique || !namespacesOk) continue;
      XPathContext ctxt(xmlXPathNewContext(doc.get()));
      if (!ctxt) continue;
      ctxt->error = SilentXPathError;
      bool registered = true;
      for (const auto& ns : namespaces)
        if (xmlXPathRegisterNs(ctxt.get(), XmlStr(ns.first), XmlStr(ns.second)) != 0) registered = false;
      if (!registered) continue;

      // Starting at the document node makes a relative ".//" selector cover the whole tree.
      ctxt->node = reinterpret_cast<xmlNodePtr>(doc.get());
      XPathObject selected = Evaluate(ctxt.get(), NormaliseUniqueSelector(unique->Selector));
      if (!selected || selected->type != XPATH_NODESET || !selected->nodesetval) continue;
      xmlNodeSetPtr set = selected->nodesetval;
      // Document order makes the reported element the first repeat a reader meets in the XML.
      xmlXPathNodeSetSort(set);
      QSet<QString> seen;
      for (int i = 0; i < set->nodeNr; ++i) {
        xmlNodePtr node = set->nodeTab[i];
        if (!node || node->type != XML_ELEMENT_NODE) continue;
        const QString key = NodeKey(ctxt.get(), node, unique->Fields);
        if (key.isEmpty()) continue;
        // Folding is used only for the comparison; the message shows the upper-cased key.
        const QString folded = key.toCaseFolded();
        if (seen.contains(folded)) {
          lines.append(QStringLiteral("UniqueName: ") + unique->Name + QStringLiteral(" Elemet: ") +
                       QualifiedName(node) + QStringLiteral(" Wartość: ") + key);
          // One repeat is enough, which keeps the message to one line per constraint.
          break;
        }
        seen.insert(folded);
      }
    }
    message = lines.join(QStringLiteral("\r\n"));
  } catch (const std::exception& e) {
    // Violations found before the exception are kept in front of its text, and the result is false
    // even when there were none.
    message = lines.join(QStringLiteral("\r\n")) + u' ' + QString::fromUtf8(e.what());
    return false;
  }
  return lines.isEmpty();
}
