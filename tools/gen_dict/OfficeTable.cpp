/*
 * Turns the Ministry's XSD code list of tax offices into office records, and those records into
 * C++ initialiser rows. ParseCodeListEnumerations walks the XML tree and hands on value,
 * documentation and line; ParseOfficeCodeList checks these entries in file order, derives the two
 * further names and throws at the first fault. LeadingWords decides the shape of a name for both
 * derivations, so the head's title and the short name are either both filled or both empty.
 */
#include "tools/gen_dict/OfficeTable.h"

#include "platform/SafeXml.h"
#include "tools/gen_dict/DictWriter.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <libxml/tree.h>

#include <memory>

namespace gen_dict {

namespace {

const QString kUrzad = QStringLiteral("URZĄD");
const QString kSkarbowy = QStringLiteral("SKARBOWY");

// The words before "URZĄD SKARBOWY", or -1 when the name has no such pair
// after words ending in -Y or -I.
int LeadingWords(const QStringList& words) {
  // The pair is tested before the endings because URZĄD itself ends in neither letter. "DRUGI
  // MAZOWIECKI URZĄD SKARBOWY" gives 2; "NOWY W URZĄD SKARBOWY" stops at W with -1.
  for (int i = 0; i + 1 < words.size(); ++i) {
    if (words[i] == kUrzad && words[i + 1] == kSkarbowy) return i;
    if (!words[i].endsWith(u'Y') && !words[i].endsWith(u'I')) return -1;
  }
  return -1;
}

QString Genitive(const QString& word) {
  if (word.endsWith(u'Y')) return word.chopped(1) + QStringLiteral("EGO");
  return word + QStringLiteral("EGO");  // -I → -IEGO
}

bool IsElement(const xmlNode* n, const char* localName) {
  // libxml2 keeps the prefix apart from the node's name, so "xsd:enumeration" matches
  // "enumeration" whatever prefix the schema chose.
  return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(localName)) == 0;
}

QString Text(const xmlNode* n) {
  // libxml2 returns an allocated copy here. It is freed only after fromUtf8 has made its own copy.
  xmlChar* content = xmlNodeGetContent(n);
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(content)).trimmed();
  xmlFree(content);
  return text;
}

// The documentation text of an enumeration (annotation/documentation).
const xmlNode* Documentation(const xmlNode* enumeration) {
  for (const xmlNode* a = enumeration->children; a; a = a->next)
    if (IsElement(a, "annotation"))
      for (const xmlNode* d = a->children; d; d = d->next)
        if (IsElement(d, "documentation")) return d;
  return nullptr;
}

// The loop goes sideways and the recursion goes down, which keeps document order. Text and comment
// nodes are passed over, and the inside of an enumeration is not searched.
void Collect(const xmlNode* n, std::vector<const xmlNode*>& out) {
  for (; n; n = n->next) {
    if (IsElement(n, "enumeration")) out.push_back(n);
    else if (n->type == XML_ELEMENT_NODE) Collect(n->children, out);
  }
}

// The simple type of that name among the schema's top-level elements.
const xmlNode* SimpleType(const xmlNode* schema, const char* name) {
  for (const xmlNode* n = schema ? schema->children : nullptr; n; n = n->next) {
    if (!IsElement(n, "simpleType")) continue;
    // An element without a name attribute gives null here and simply does not match. The copy is
    // freed before the return so that both outcomes release it.
    xmlChar* own = xmlGetProp(n, reinterpret_cast<const xmlChar*>("name"));
    const bool match = own && xmlStrcmp(own, reinterpret_cast<const xmlChar*>(name)) == 0;
    xmlFree(own);
    if (match) return n;
  }
  return nullptr;
}

}  // namespace

std::vector<TCodeListEntry> ParseCodeListEnumerations(const QByteArray& xml, const QString& path, const char* typeName) {
  QString error;
  // The collected nodes point into this document, so it has to outlive the loop below; the deleter
  // also frees it when a missing type throws.
  std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(ParseXmlSafely(xml, &error), xmlFreeDoc);
  if (!doc) throw EGenDictError(QStringLiteral("%1: %2").arg(path, error.trimmed()));
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  std::vector<const xmlNode*> enumerations;
  if (typeName) {
    const xmlNode* type = SimpleType(root, typeName);
    if (!type) throw EGenDictError(QStringLiteral("%1: no type %2").arg(path, QLatin1String(typeName)));
    Collect(type->children, enumerations);
  } else {
    Collect(root, enumerations);
  }
  std::vector<TCodeListEntry> out;
  out.reserve(enumerations.size());
  for (const xmlNode* e : enumerations) {
    // A missing value attribute ends as an empty string, which ParseOfficeCodeList then refuses as
    // not four digits.
    xmlChar* value = xmlGetProp(e, reinterpret_cast<const xmlChar*>("value"));
    const xmlNode* documentation = Documentation(e);
    out.push_back({QString::fromUtf8(reinterpret_cast<const char*>(value)),
                   documentation ? Text(documentation) : QString(), static_cast<int>(xmlGetLineNo(e))});
    xmlFree(value);
  }
  return out;
}

QString HeadOfOfficeName(const QString& officialName) {
  const QStringList words = officialName.split(u' ');
  const int lead = LeadingWords(words);
  if (lead < 0) return {};
  QStringList head{QStringLiteral("NACZELNIK")};
  // For "DRUGI MAZOWIECKI URZĄD SKARBOWY W WARSZAWIE" lead is 2: words 0 and 1 are inflected, 2
  // and 3 replaced by the fixed genitive, and the rest copied from index 4.
  for (int i = 0; i < lead; ++i) head << Genitive(words[i]);
  head << QStringLiteral("URZĘDU") << QStringLiteral("SKARBOWEGO");
  head << words.mid(lead + 2);
  return head.join(u' ');
}

QString ShortOfficeName(const QString& officialName) {
  const QStringList words = officialName.split(u' ');
  const int lead = LeadingWords(words);
  if (lead < 0) return {};
  const int place = lead + 2;
  // A word must follow W or WE before the ending is cut. "URZĄD SKARBOWY W BOLESŁAWCU" has place 2
  // of 4 words and is shortened; "URZĄD SKARBOWY WARSZAWA-WAWER" stays whole.
  if (place + 1 < words.size() && (words[place] == u"W" || words[place] == u"WE"))
    return words.mid(0, place).join(u' ');
  return officialName;
}

std::vector<TOfficialOffice> ParseOfficeCodeList(const QByteArray& xml, const QString& path) {
  static const QRegularExpression kCode(QStringLiteral("^[0-9]{4}$"));
  std::vector<TOfficialOffice> offices;
  // Both map to the line where the code or title was first seen, so a duplicate's message can name
  // both lines.
  QHash<QString, int> codes, heads;
  for (const TCodeListEntry& e : ParseCodeListEnumerations(xml, path, nullptr)) {
    // This always throws, so the code after a failed check is not reached.
    const auto fail = [&](const QString& what) {
      throw EGenDictError(QStringLiteral("%1:%2: %3").arg(path).arg(e.Line).arg(what));
    };
    const QString& code = e.Value;
    if (!kCode.match(code).hasMatch()) fail(QStringLiteral("office code \"%1\" is not four digits").arg(code));
    if (codes.contains(code)) fail(QStringLiteral("office code %1 given twice (line %2)").arg(code).arg(codes.value(code)));
    const QString& name = e.Documentation;
    if (name.isEmpty()) fail(QStringLiteral("office %1 has no name").arg(code));
    TOfficialOffice o{code, name, ShortOfficeName(name), HeadOfOfficeName(name), e.Line};
    // One test covers both derived names, since ShortOfficeName is empty for the same names.
    if (o.NazwaNaczelnik.isEmpty())
      fail(QStringLiteral("office %1: \"%2\" does not read as an office's name").arg(code, name));
    if (heads.contains(o.NazwaNaczelnik))
      fail(QStringLiteral("office %1: head's title \"%2\" also at line %3").arg(code, o.NazwaNaczelnik).arg(heads.value(o.NazwaNaczelnik)));
    codes.insert(code, e.Line);
    heads.insert(o.NazwaNaczelnik, e.Line);
    // The move comes last because the line before still reads the title from o.
    offices.push_back(std::move(o));
  }
  if (offices.empty()) throw EGenDictError(QStringLiteral("%1: no office codes").arg(path));
  return offices;
}

std::vector<TOfficialOffice> ReadOfficeCodeList(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw EGenDictError(QStringLiteral("cannot read %1").arg(path));
  return ParseOfficeCodeList(f.readAll(), path);
}

QByteArray WendokOfficeRows(const std::vector<TOfficialOffice>& offices) {
  const auto literal = [](const QString& text) {
    QString out = QStringLiteral("u\"");
    for (const QChar c : text) {
      if (c == u'"' || c == u'\\') {
        out.append(u'\\');
        out.append(c);
      } else if (c.unicode() >= 32 && c.unicode() < 127) {
        out.append(c);
      } else {
        out.append(QStringLiteral("\\u"));
        out.append(QString::number(c.unicode(), 16).rightJustified(4, u'0'));
      }
    }
    out.append(u'"');
    return out;
  };
  QString s = QStringLiteral(
      "/* Generated by gen_dict from resources/src/official/KodyUrzedowSkarbowych_v4-0E.xsd "
      "(the Ministry's code list of tax offices). */\n");
  for (const TOfficialOffice& o : offices)
    s.append(QStringLiteral("{%1, %2, %3},\n").arg(literal(o.Kod), literal(o.NazwaMF), literal(o.NazwaNaczelnik)));
  return s.toUtf8();
}

}  // namespace gen_dict
