/*
 * Converts send records and their parts between structures and text. A TSendEntry becomes a comma
 * list of name=value items, several entries become a comma list of such lists, and that text can
 * be packed into hexadecimal for the Data line of a TSendRecord. Reading goes the opposite way:
 * EntryList unpacks Data when needed, DecodeSendEntryList splits it and DecodeSendEntry looks the
 * items up by name. Nesting works because each level quotes the level inside it, so encoding and
 * decoding must use the same strict comma rules. The remaining functions build or read the other
 * texts exchanged with the host.
 */
#include "ekspedonlib/sending/USendRecord.h"

#include "platform/DayNumber.h"
#include "ekspedonlib/interface/EkspedonLib_Intf.h"
#include "platform/TextFormat.h"
#include "vosk2lib/IniFiles.h"
#include "vosk2lib/UVosk2LibUtils.h"
#include "vosk2lib/UVosk2ZLib.h"
#include "vosk2lib/ekspedon/UVosk2LIBCodePage.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace ekspedon {

namespace {

// Ceiling for an unpacked entry list (documents and receipts included).
constexpr qsizetype kRecordDataInflateLimit = qsizetype(64) * 1024 * 1024;

// The length is explicit and must stay in step with the three bytes that UnpackRecordData cuts
// off.
const QByteArray& Utf8Bom() {
  static const QByteArray bom("\xEF\xBB\xBF", 3);
  return bom;
}

QDateTime DayZero() { return DayNumberToDateTime(0); }

// "dd-MM-yy" with an optional blank and "hh:mm:ss" (the year may also have
// three or four digits).
bool ParseSendTimeFormat(const QString& text, QDateTime& out, int currentYear) {
  static const TFormatSettings dashes = [] {
    TFormatSettings fs;
    fs.DateSeparator = QLatin1Char('-');
    fs.ShortDateFormat = QStringLiteral("dd-MM-yy");
    fs.TimeSeparator = QLatin1Char(':');
    fs.AcceptIsoDates = false;
    return fs;
  }();
  return TryStrToDateTime(text, out, dashes, currentYear);
}

TFormatSettings WithDecimal(QChar decimal) {
  TFormatSettings fs;
  fs.DecimalSeparator = decimal;
  fs.ThousandSeparator = QChar();
  return fs;
}

QString Item(QLatin1String key, const QString& value) { return key + QLatin1Char('=') + value; }

}  // namespace

// ---- Comma lists -----------------------------------------------------------------------

QString EncodeCommaList(const QStringList& items) { return ToCommaText(items); }

QString EncodeStrictCommaList(const QStringList& items) {
  return ToDelimitedText(items, QLatin1Char(','), QLatin1Char('"'), true);
}

QStringList DecodeCommaList(const QString& text) {
  return FromDelimitedText(text, QLatin1Char(','), QLatin1Char('"'), true);
}

// ---- Send entries ----------------------------------------------------------------------

QString FormatSendTime(const QDateTime& time) {
  if (!time.isValid()) return QString();
  QString s = time.date().toString(QStringLiteral("dd-MM-yy"));
  // 5 March 2024 at 14:07:09 gives "05-03-24 14:07:09", and at midnight "05-03-24". The comparison
  // includes milliseconds, so half a second past midnight is written as "05-03-24 00:00:00".
  if (time.time() != QTime(0, 0)) s += QLatin1Char(' ') + time.time().toString(QStringLiteral("HH:mm:ss"));
  return s;
}

// Tries the date format first, then accepts blank text, then tries a day number with a decimal
// comma and after that with a point. "45000,5" is read as 15 March 2023, 12:00.
bool ParseSendTime(const QString& text, QDateTime& time, int currentYear) {
  time = DayZero();
  if (ParseSendTimeFormat(text, time, currentYear)) return true;
  if (text.trimmed().isEmpty()) return true;
  long double day = 0;
  // The limits are exclusive: 2958465 is 31 December 9999, and a fraction such as 2958465.75 still
  // falls on that day. Infinite and not-a-number values are refused before the conversion.
  if (TryStrToFloat(text, day, WithDecimal(QLatin1Char(','))) || TryStrToFloat(text, day, WithDecimal(QLatin1Char('.')))) {
    // Day numbers of the years 100 to 9999.
    if (std::isfinite(double(day)) && day > -657435.0L && day < 2958466.0L) {
      time = DayNumberToDateTime(double(day));
      return true;
    }
  }
  // Failed attempts may have written to the output, so day 0 is restored.
  time = DayZero();
  return false;
}

QString EncodeSendEntry(const TSendEntry& entry) {
  using namespace ekspedon_keys;
  const QStringList items{
      Item(idRef, entry.idRef),
      Item(czas, FormatSendTime(entry.czas)),
      Item(statusNo, QString::number(entry.statusNo)),
      Item(statusTx, entry.statusTx),
      Item(test, entry.test ? QStringLiteral("1") : QStringLiteral("0")),
      Item(XML, entry.XML),
      Item(CzyKorekta, QString::number(entry.CzyKorekta)),
      Item(Uzasadnienie, entry.Uzasadnienie),
      Item(UPO, entry.UPO),
  };
  QString text = EncodeStrictCommaList(items);
  // Runs on the joined text, so CR LF pairs inside XML, UPO and the other items disappear too, and
  // decoding returns those texts without them.
  text.remove(QLatin1String("\r\n"));
  return text;
}

// Items are found by name, so their order doesn't matter here and unknown items are ignored.
TSendEntry DecodeSendEntry(const QString& text, int currentYear) {
  using namespace ekspedon_keys;
  const QStringList items = DecodeCommaList(text);
  TSendEntry e;
  e.idRef = ListValue(items, idRef);
  // The result can be ignored because ParseSendTime leaves day 0 for text it can't read.
  ParseSendTime(ListValue(items, czas), e.czas, currentYear);
  if (!TryStrToInt(ListValue(items, statusNo), e.statusNo)) e.statusNo = 0;
  e.statusTx = ListValue(items, statusTx);
  e.test = ListValue(items, test) == QLatin1String("1");
  e.XML = ListValue(items, XML);
  // The fallback is -1 and not 0, so that a missing flag stays distinct from a recorded 0.
  if (!TryStrToInt(ListValue(items, CzyKorekta), e.CzyKorekta)) e.CzyKorekta = -1;
  e.Uzasadnienie = ListValue(items, Uzasadnienie);
  e.UPO = ListValue(items, UPO);
  return e;
}

// An entry contains commas between its nine items, so it is quoted as a whole and its own quotes
// are doubled: idRef=a,"XML=x,y" is stored as "idRef=a,""XML=x,y""". Decoding the list removes one
// level and DecodeSendEntry the other.
QString EncodeSendEntryList(const std::vector<TSendEntry>& entries) {
  QStringList items;
  items.reserve(static_cast<qsizetype>(entries.size()));
  for (const TSendEntry& e : entries) items << EncodeSendEntry(e);
  return EncodeStrictCommaList(items);
}

std::vector<TSendEntry> DecodeSendEntryList(const QString& text, int currentYear, bool keepWithoutIdentifier) {
  std::vector<TSendEntry> entries;
  if (text.isEmpty()) return entries;
  // Matches the start of the item, which works because EncodeSendEntry writes idRef first. Moving
  // idRef in that list would let entries without an identifier through.
  const QString noId = QLatin1String(ekspedon_keys::idRef) + QStringLiteral("=,");
  for (const QString& item : DecodeCommaList(text)) {
    if (!keepWithoutIdentifier && item.startsWith(noId)) continue;
    entries.push_back(DecodeSendEntry(item, currentYear));
  }
  return entries;
}

// ---- Packed Data -------------------------------------------------------------------------

QString PackRecordData(const QString& entryList) {
  // The mark goes in front of the text before compression; UnpackRecordData relies on it to tell
  // UTF-8 from the ANSI code page.
  QByteArray bytes = Utf8Bom();
  bytes.append(entryList.toUtf8());
  return ini_text::BinToHex(ZLibCompress(bytes, 9));
}

QString UnpackRecordData(const QString& hexData) {
  QByteArray packed;
  if (!ini_text::HexToBin(hexData, packed)) throw EZLibError("packed data is not hexadecimal text");
  if (packed.isEmpty()) return QString();
  // The limit applies to the inflated size, so a small stream can't expand without bound in
  // memory.
  const QByteArray bytes = ZLibInflateOrThrow(packed, kRecordDataInflateLimit);
  if (bytes.startsWith(Utf8Bom())) return QString::fromUtf8(bytes.mid(3));
  return AnsiToString(bytes);
}

// ---- The send record -------------------------------------------------------------------------

TSendRecord TSendRecord::FromText(const QString& text) {
  TSendRecord r;
  QString t = text;
  // All three line endings are reduced to LF, so that a single split handles them.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  for (const QString& line : t.split(QLatin1Char('\n')))
    if (!line.isEmpty()) r.lines_ << line;
  return r;
}

// The name ends at the first equals sign, and a line without one is a name as a whole. With
// duplicate names the first line wins for reading and for replacing.
int TSendRecord::IndexOf(const QString& name) const {
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    const qsizetype eq = lines_[i].indexOf(QLatin1Char('='));
    const QStringView n = eq < 0 ? QStringView(lines_[i]) : QStringView(lines_[i]).left(eq);
    if (n.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  }
  return -1;
}

bool TSendRecord::HasKey(const QString& name) const { return IndexOf(name) >= 0; }

QString TSendRecord::Value(const QString& name) const {
  const int i = IndexOf(name);
  if (i < 0) return QString();
  const qsizetype eq = lines_[i].indexOf(QLatin1Char('='));
  // Cuts at the first equals sign, so later ones stay in the value: "Data=a=b" gives "a=b". A name
  // with an empty value also returns "", and HasKey tells that apart from an absent name.
  return eq < 0 ? QString() : lines_[i].mid(eq + 1);
}

// A replaced line keeps its position but takes the caller's spelling of the name. The value must
// not contain line breaks, because FromText would read it back as several lines.
void TSendRecord::SetValue(const QString& name, const QString& value) {
  const int i = IndexOf(name);
  const QString line = name + QLatin1Char('=') + value;
  if (i < 0)
    lines_ << line;
  else
    lines_[i] = line;
}

QString TSendRecord::Text() const { return lines_.join(QLatin1String("\r\n")); }

QString TSendRecord::EntryList() const {
  const QString data = Value(ekspedon_keys::Data);
  if (Value(ekspedon_keys::Zip) == QLatin1String("1")) return UnpackRecordData(data);
  return data;
}

// ---- Other texts -----------------------------------------------------------------------------

QString TrimCRLF(const QString& text) {
  // Works in whole pairs, so a lone CR or LF stops it. For two pairs, "A" and one pair, b moves to
  // 4 and e from 7 to 5, which leaves "A". The length test keeps the two ends from crossing when
  // the text is nothing but pairs.
  const QLatin1String crlf("\r\n");
  qsizetype b = 0;
  qsizetype e = text.size();
  while (e - b >= 2 && QStringView(text).mid(b, 2) == crlf) b += 2;
  while (e - b >= 2 && QStringView(text).mid(e - 2, 2) == crlf) e -= 2;
  return text.mid(b, e - b);
}

QString EncodeMultiDocumentXML(const std::vector<std::pair<QString, QString>>& documents) {
  if (documents.empty()) return QString();
  if (documents.size() == 1) return documents[0].first + QLatin1Char('=') + documents[0].second;
  QString out;
  for (const auto& [id, document] : documents) {
    QString d = TrimCRLF(document);
    // With the inner line breaks replaced, each document takes one line and CR LF separates
    // documents without ambiguity.
    d.replace(QLatin1Char('\r'), QChar(0x02D9));
    d.replace(QLatin1Char('\n'), QChar(0x0163));
    out += id + QLatin1Char('=') + d + QStringLiteral("\r\n");
  }
  return out;
}

QString ReportText(const QStringList& lines) { return lines.join(QLatin1String("<br>")); }

QString ListValue(const QStringList& items, const QString& name) {
  for (const QString& item : items) {
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    // An item without an equals sign never matches here, whereas TSendRecord treats such a line as
    // a name with an empty value.
    if (eq < 0) continue;
    if (QStringView(item).left(eq).compare(name, Qt::CaseInsensitive) == 0) return item.mid(eq + 1);
  }
  return QString();
}

QStringList AuthenticationDataFor(const QString& text, const QString& formID) {
  const QStringList items = DecodeCommaList(text);
  // The text comes in two shapes: one flat list for a single document, or one nested list per
  // form. KWOTAPOP at the top level marks the flat shape and is looked for first, so the form's ID
  // isn't considered in that case.
  for (const QString& item : items) {
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    if (eq >= 0 && QStringView(item).left(eq).compare(ekspedon_keys::KWOTAPOP, Qt::CaseInsensitive) == 0)
      return items;
  }
  for (const QString& item : items) {
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    // The item's value is itself a comma list. With formID "12", the text "12=NIP=1,KWOTAPOP=2" in
    // quotes decodes to one item; what follows its first equals sign decodes again to NIP=1 and
    // KWOTAPOP=2.
    if (eq >= 0 && QStringView(item).left(eq).compare(formID, Qt::CaseInsensitive) == 0)
      return DecodeCommaList(item.mid(eq + 1));
  }
  return QStringList();
}

QString CleanIdentNumber(const QString& number) {
  QString s = number;
  // Dashes go first, so blanks next to an outer dash are trimmed as well: "- 123" gives "123".
  // Blanks between digits stay.
  s.remove(QLatin1Char('-'));
  return s.trimmed();
}

}  // namespace ekspedon
