/*
 * Builds the numbered "n=text" lines of a receipt from the sent document, the stored status answer
 * and the office code list. WypelnijUPOWbudowane reads the receipt's fields through TReceiptReader
 * when it parses as XML, and otherwise by a text search with ReceiptElement. The taxpayer's name
 * and the period come from the sent document, which DocumentElement searches as plain text. The
 * numbers are not written in ascending order and some may be absent, so lines have to be found by
 * number, not by position.
 */
#include "sending/UWypelnijUPO_Impl.h"

#include "platform/CodePage.h"
#include "platform/GatewayReceipt.h"
#include "platform/SafeXml.h"

#include <QRegularExpression>

#include <libxml/tree.h>

#include <memory>

namespace upo_impl {

namespace {

bool IsHex(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool IsDigitOrLatinLetter(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsContinuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

// Whether the bytes hold at least one complete UTF-8 multi-byte sequence.
bool HasUtf8Sequence(const QByteArray& bytes) {
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    int follow = 0;
    if (b >= 0xC0 && b <= 0xDF)
      follow = 1;
    else if (b >= 0xE0 && b <= 0xEF)
      follow = 2;
    else if (b >= 0xF0 && b <= 0xF7)
      follow = 3;
    else if (b >= 0xF8 && b <= 0xFB)
      follow = 4;
    // Passes over a byte that starts no sequence, and one whose sequence would run past the end of
    // the data.
    if (follow == 0 || i + follow >= bytes.size()) continue;
    bool all = true;
    for (int k = 1; k <= follow; ++k) all = all && IsContinuation(static_cast<unsigned char>(bytes[i + k]));
    if (all) return true;
  }
  return false;
}

QString LocalName(const QString& name) {
  const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
  return colon >= 0 ? name.mid(colon + 1) : name;
}

// The name of the tag whose "<" is at lt (without "/"), and where it ends.
QString TagName(const QString& xml, qsizetype from, qsizetype& end) {
  end = from;
  while (end < xml.size() && !xml[end].isSpace() && xml[end] != u'>' && xml[end] != u'/') ++end;
  return xml.mid(from, end - from);
}

// Finds the first start tag with the wanted name and attributes and returns its inner text. It
// works on plain text, so a document need not be well formed. With byLocalName the prefix is
// ignored on both sides.
bool FindElement(const QString& xml, const QString& name, const QStringList& attributes, bool byLocalName,
                 QString& content) {
  const QString wanted = byLocalName ? LocalName(name) : name;
  qsizetype pos = 0;
  for (;;) {
    const qsizetype lt = xml.indexOf(QLatin1Char('<'), pos);
    if (lt < 0 || lt + 1 >= xml.size()) return false;
    pos = lt + 1;
    const QChar first = xml[lt + 1];
    if (first == u'/' || first == u'?' || first == u'!') continue;
    qsizetype end = 0;
    const QString qname = TagName(xml, lt + 1, end);
    const QString compared = byLocalName ? LocalName(qname) : qname;
    if (compared.compare(wanted, Qt::CaseInsensitive) != 0) continue;
    const qsizetype gt = xml.indexOf(QLatin1Char('>'), end);
    if (gt < 0) return false;
    const QStringView startTag = QStringView(xml).mid(lt, gt - lt + 1);
    bool hasAll = true;
    // Attributes are sought as parts of the start tag's text, so "rola=" asks for the attribute
    // whatever its value.
    for (const QString& a : attributes) hasAll = hasAll && startTag.contains(a, Qt::CaseInsensitive);
    if (!hasAll) continue;
    // An empty element counts as found, with empty content.
    if (xml[gt - 1] == u'/') {
      content.clear();
      return true;
    }
    // Counts nested elements of the same name: in "<a><a>x</a>y</a>" the depth goes 1, 2, 1, 0 and
    // the content is "<a>x</a>y". Tags are compared with qname, the name as found with its prefix,
    // even in a search by local name.
    int depth = 1;
    qsizetype p = gt + 1;
    for (;;) {
      const qsizetype q = xml.indexOf(QLatin1Char('<'), p);
      if (q < 0 || q + 1 >= xml.size()) {
        // Without a closing tag the rest of the text is taken as the content.
        content = xml.mid(gt + 1);
        return true;
      }
      p = q + 1;
      const bool closing = xml[q + 1] == u'/';
      qsizetype e = 0;
      const QString n = TagName(xml, closing ? q + 2 : q + 1, e);
      if (n.compare(qname, Qt::CaseInsensitive) != 0) continue;
      if (closing) {
        if (--depth == 0) {
          content = xml.mid(gt + 1, q - gt - 1);
          return true;
        }
      } else {
        const qsizetype g = xml.indexOf(QLatin1Char('>'), e);
        // A nested tag that closes itself has no closing tag to come, so it must not raise the
        // depth.
        if (g > 0 && xml[g - 1] != u'/') ++depth;
      }
    }
  }
}

// Converts character by character, so a position in the result is the same position in the source,
// which OfficeName relies on. QString::toUpper could lengthen the text, as it turns "ß" into "SS".
QString UpperSameLength(const QString& s) {
  QString out = s;
  for (QChar& c : out) c = c.toUpper();
  return out;
}

}  // namespace

// Turns escaped markup into real tags, which the search for "<" in FindElement needs.
QString PrepareXML(const QString& XML) {
  QString s = XML;
  s.remove(QLatin1Char('\r'));
  s.remove(QLatin1Char('\n'));
  s.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
  s.replace(QLatin1String("&lt;"), QLatin1String("<"));
  s.replace(QLatin1String("&gt;"), QLatin1String(">"));
  return s;
}

QString PrepareUPO(const QString& UPO) {
  QString s = UPO;
  s.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
  // Replaced ahead of the three below, so doubly escaped text is resolved as well: "&amp;lt;"
  // becomes "&lt;" here and "<" two steps on.
  s.replace(QLatin1String("&amp;"), QLatin1String("&"));
  s.replace(QLatin1String("&quot;"), QLatin1String("\""));
  s.replace(QLatin1String("&lt;"), QLatin1String("<"));
  s.replace(QLatin1String("&gt;"), QLatin1String(">"));
  // Each "&#xNN;" becomes its character, in one pass: a character made
  // here is never read again as the start of another reference.
  if (!s.contains(QLatin1String("&#x"))) return s;
  QString out;
  out.reserve(s.size());
  const qsizetype n = s.size();
  for (qsizetype pos = 0; pos < n;) {
    // Accepts exactly two hex digits after a small "x": "&#x41;" becomes "A", while "&#x141;" is
    // copied unchanged.
    if (s[pos] == u'&' && pos + 5 < n && s[pos + 1] == u'#' && s[pos + 2] == u'x' && IsHex(s[pos + 3]) &&
        IsHex(s[pos + 4]) && s[pos + 5] == u';') {
      out += QChar(static_cast<char16_t>(QStringView(s).mid(pos + 3, 2).toUShort(nullptr, 16)));
      pos += 6;
    } else {
      out += s[pos++];
    }
  }
  return out;
}

// Undoes the reading of UTF-8 bytes as Windows-1250: "Ĺ‚" goes back to the bytes C5 82, which are
// "ł" in UTF-8. A single complete sequence is enough to have the whole text read again; without
// one the text is returned as it came.
QString RepairUtf8(const QString& text) {
  const QByteArray bytes = UnicodeToCp1250(text);
  return HasUtf8Sequence(bytes) ? QString::fromUtf8(bytes) : text;
}

// T may carry attributes: for "a b" the opening tag sought is "<a b>" and the closing one "</a>".
// Both searches take the first occurrence in the whole text, and the answer is empty unless that
// closing tag lies after the opening one.
QString ReceiptElement(const QString& upo, const QString& T) {
  const QString open = QLatin1Char('<') + T + QLatin1Char('>');
  const qsizetype blank = T.indexOf(QLatin1Char(' '));
  const QString close = QStringLiteral("</") + (blank >= 0 ? T.left(blank) : T) + QLatin1Char('>');
  const qsizetype a = upo.indexOf(open, 0, Qt::CaseInsensitive);
  const qsizetype b = upo.indexOf(close, 0, Qt::CaseInsensitive);
  if (a < 0 || b < 0) return {};
  const qsizetype from = a + open.size();
  return b > from ? upo.mid(from, b - from) : QString();
}

QString DocumentElement(const QString& xml, const QString& name, const QStringList& attributes) {
  QString content;
  // The full name is tried over the whole text before prefixes are ignored, so "tns:Nazwisko" can
  // also find "etd:Nazwisko", but only when no element has the exact name.
  if (FindElement(xml, name, attributes, false, content) || FindElement(xml, name, attributes, true, content))
    return content;
  return {};
}

// Tells an empty element from a missing one, which both give an empty string in DocumentElement.
bool HasDocumentElement(const QString& xml, const QString& name, const QStringList& attributes) {
  QString content;
  return FindElement(xml, name, attributes, false, content) || FindElement(xml, name, attributes, true, content);
}

// Looks for value="code" and takes the first documentation element after it. Positions are found
// in the upper-case copy and cut from the original. When a step finds nothing, the code itself is
// returned, so the receipt still shows something.
QString OfficeName(const QString& KodyUS, const QString& code) {
  const QString upper = UpperSameLength(KodyUS);
  const qsizetype v = upper.indexOf(QStringLiteral("VALUE=\"") + UpperSameLength(code) + QLatin1Char('"'));
  if (v < 0) return code;
  static const QString open = QStringLiteral("<XSD:DOCUMENTATION>");
  static const QString close = QStringLiteral("</XSD:DOCUMENTATION>");
  const qsizetype a = upper.indexOf(open, v);
  if (a < 0) return code;
  const qsizetype b = upper.indexOf(close, a + open.size());
  if (b < 0) return code;
  return RepairUtf8(KodyUS.mid(a + open.size(), b - a - open.size()));
}

QString WrapReceiptText(const QString& text, const QString& Separator) {
  QString t = text;
  t.replace(QLatin1String("<br>"), QLatin1String("\n"), Qt::CaseInsensitive);
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  constexpr qsizetype kPiece = 150;
  constexpr qsizetype kLookAhead = 10;
  QStringList pieces;
  for (const QString& line : t.split(QLatin1Char('\n'))) {
    qsizetype pos = 0;
    // The body runs once even for an empty line, which keeps blank lines in the result.
    do {
      qsizetype len = std::min(kPiece, line.size() - pos);
      if (pos + len < line.size()) {
        // A cut at 150 may fall inside a word, so up to 10 more characters are searched for one
        // that is no digit or Latin letter, and the piece ends with it. With a space at index 153
        // the piece is 154 long and the next starts at 154. Without such a character the cut stays
        // at 150; the longest piece is 160.
        for (qsizetype k = 0; k < kLookAhead && pos + len + k < line.size(); ++k) {
          if (!IsDigitOrLatinLetter(line[pos + len + k])) {
            len += k + 1;
            break;
          }
        }
      }
      pieces << line.mid(pos, len);
      pos += len;
    } while (pos < line.size());
  }
  QString out = pieces.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
  // Also replaces the line end after the last piece, so the text ends with the separator.
  if (!Separator.isEmpty()) out.replace(QLatin1String("\r\n"), Separator);
  return out;
}

}  // namespace upo_impl

namespace {

using namespace upo_impl;

struct TDocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// A receipt's elements by namespace and local name, whatever the prefix:
// its fields in the namespace of its "Potwierdzenie" element, the signing
// time in a XAdES namespace (the newer first).
class TReceiptReader {
 public:
  explicit TReceiptReader(const QString& receipt) : FDoc(ParseNamespacedXml(receipt.toUtf8(), "UTF-8")) {
    if (!FDoc) return;
    FRoot = xmlDocGetRootElement(FDoc.get());
    if (xmlNode* p = FindXmlElement(FRoot, nullptr, "Potwierdzenie")) {
      FNs = p->ns && p->ns->href ? QByteArray(reinterpret_cast<const char*>(p->ns->href)) : QByteArray("");
      FHasNs = true;
    }
  }
  bool Parsed() const { return FRoot != nullptr; }
  QString Field(const char* localName) const {
    return Text(FindXmlElement(FRoot, FHasNs ? FNs.constData() : nullptr, localName));
  }
  QString SigningTime() const {
    for (const char* ns : {"http://uri.etsi.org/01903/v1.3.2#", "http://uri.etsi.org/01903/v1.4.1#",
                           "http://uri.etsi.org/01903/v1.1.1#"})
      if (xmlNode* e = FindXmlElement(FRoot, ns, "SigningTime")) return Text(e);
    return {};
  }

 private:
  static QString Text(xmlNode* e) { return e ? QString::fromUtf8(XmlElementText(e)).trimmed() : QString(); }
  // Owns the tree that FRoot points into, so nodes must not be used once the reader is gone.
  std::unique_ptr<xmlDoc, TDocFree> FDoc;
  xmlNode* FRoot = nullptr;
  QByteArray FNs;
  // Tells a "Potwierdzenie" element without a namespace, where FNs is empty, from no such element
  // at all, where Field passes null.
  bool FHasNs = false;
};

// Goes from the narrowest place to the widest: "Podmiot1" with a "rola" attribute, then one
// without that condition, then the whole document. Later steps run only while the name is empty.
QString TaxpayerName(const QString& xml) {
  QString podmiot = DocumentElement(xml, QStringLiteral("Podmiot1"), {QStringLiteral("rola=")});
  if (podmiot.isEmpty()) podmiot = DocumentElement(xml, QStringLiteral("Podmiot1"));
  auto person = [](const QString& scope, const QString& prefix) {
    const QString joined = DocumentElement(scope, prefix + QStringLiteral("ImiePierwsze")).trimmed() +
                           QLatin1Char(' ') + DocumentElement(scope, prefix + QStringLiteral("Nazwisko")).trimmed();
    // The outer trim removes the joining blank when one part is missing; with both missing the
    // result is empty, which lets the next attempt run.
    return joined.trimmed();
  };
  QString name;
  if (HasDocumentElement(podmiot, QStringLiteral("tns:OsobaFizyczna"))) {
    name = person(podmiot, QStringLiteral("tns:"));
    if (name.isEmpty()) name = person(podmiot, QStringLiteral("etd:"));
  } else if (HasDocumentElement(podmiot, QStringLiteral("tns:OsobaNiefizyczna"))) {
    name = DocumentElement(podmiot, QStringLiteral("tns:PelnaNazwa")).trimmed();
    if (name.isEmpty()) name = DocumentElement(podmiot, QStringLiteral("etd:PelnaNazwa")).trimmed();
  }
  for (const QString& prefix : {QStringLiteral("etd:"), QString()}) {
    if (!name.isEmpty()) break;
    const QString fizyczna = DocumentElement(xml, prefix + QStringLiteral("OsobaFizyczna"));
    name = person(fizyczna, prefix);
    if (name.isEmpty()) {
      const QString niefizyczna = DocumentElement(xml, prefix + QStringLiteral("OsobaNiefizyczna"));
      name = DocumentElement(niefizyczna, prefix + QStringLiteral("PelnaNazwa")).trimmed();
    }
  }
  return name;
}

// Looks only inside "Naglowek", so elements of the same names elsewhere do not count. Year 2024
// with month 5 gives "2024-5", without padding; a quarter is used only when there is no month
// element, and with neither the year stands alone.
QString Period(const QString& xml) {
  const QString naglowek = DocumentElement(xml, QStringLiteral("Naglowek"));
  QString period = DocumentElement(naglowek, QStringLiteral("Rok"));
  if (HasDocumentElement(naglowek, QStringLiteral("Miesiac")))
    period += QLatin1Char('-') + DocumentElement(naglowek, QStringLiteral("Miesiac"));
  else if (HasDocumentElement(naglowek, QStringLiteral("Kwartal")))
    period += QLatin1Char('-') + DocumentElement(naglowek, QStringLiteral("Kwartal"));
  return period;
}

}  // namespace

int WypelnijUPOWbudowane(QStringList& Output, const QString& XML, const QString& UPO, const QString& KodyUS,
                         const QString& Separator, int DecodeName) {
  const QString xml = PrepareXML(XML);
  // The stored status answer's receipt, out of its CDATA wrapper; read as
  // XML when it parses, else (a receipt some older version kept as text)
  // by its literal tags.
  const QString receipt = ReceiptOfStoredAnswer(UPO);
  const TReceiptReader reader(receipt);
  const QString upo = reader.Parsed() ? QString() : PrepareUPO(UPO);
  // Only appends, so lines already in Output would stay in front of the receipt's.
  auto line = [&Output](int number, const QString& text) { Output << QString::number(number) + QLatin1Char('=') + text; };
  auto e = [&](const char* name) {
    return reader.Parsed() ? reader.Field(name) : ReceiptElement(upo, QString::fromLatin1(name));
  };

  const QString nazwa = RepairUtf8(e("NazwaPodmiotuPrzyjmujacego"));
  line(1, nazwa);
  line(2, e("NumerReferencyjny"));
  line(3, e("DataWplyniecia"));
  line(4, e("SkrotDokumentu"));
  line(5, e("SkrotZlozonejStruktury"));
  line(6, e("NazwaStrukturyLogicznej"));
  for (int k = 1; k <= 2; ++k) {
    const QString nip = e(k == 1 ? "NIP1" : "NIP2");
    const QString pesel = e(k == 1 ? "PESEL1" : "PESEL2");
    if (!nip.isEmpty()) {
      line(5 + 2 * k, QStringLiteral("Numer NIP"));
      line(6 + 2 * k, nip);
    } else if (!pesel.isEmpty()) {
      line(5 + 2 * k, QStringLiteral("Numer PESEL"));
      line(6 + 2 * k, pesel);
    }
  }
  line(11, OfficeName(KodyUS, e("KodUrzedu")));
  line(12, e("StempelCzasu"));
  QString signing;
  if (reader.Parsed()) {
    signing = reader.SigningTime();
  } else {
    signing = e("xades:SigningTime");
    if (signing.isEmpty()) signing = e("etsi:SigningTime");
  }
  line(13, signing);
  line(24, e("KodFormularza"));
  const QString taxpayer = TaxpayerName(xml);
  // The repair is optional here because the name comes from the sent document, not from the
  // receipt.
  line(23, DecodeName != 0 ? RepairUtf8(taxpayer) : taxpayer);
  line(25, Period(xml));
  line(21, nazwa);
  QString own = receipt;
  // A receipt that did not parse is narrowed to its "ns:upo" element, or kept whole when that is
  // missing or empty.
  if (!reader.Parsed()) {
    own = ReceiptElement(upo, QStringLiteral("ns:upo"));
    if (own.isEmpty()) own = upo;
    own = ReceiptOfStoredAnswer(own);  // a CDATA wrapper and the whitespace around it off
  }
  line(22, WrapReceiptText(RepairUtf8(own), Separator));
  return Output.isEmpty() ? 0 : 1;
}
