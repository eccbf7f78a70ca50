/*
 * Builds the typed reads and writes of an INI file on the string operations a descendant supplies.
 * A typed read fetches the stored text, converts it through an ini_text function and falls back on
 * the caller's default when the conversion fails; a typed write formats the value and hands it to
 * WriteString. Dates, times and floats go both ways through the same formatSettings_, so changing
 * the settings between a write and a read can make stored text unreadable. The section queries
 * filter the lists that the descendant's ReadSections and ReadSection fill.
 */
#include "vosk2lib/IniFiles.h"

#include "platform/DayNumber.h"
#include "platform/TextFormat.h"

#include <QBuffer>
#include <QIODevice>

#include <cmath>
#include <limits>

namespace ini_text {

bool StrToIntDef(const QString& text, int& value) {
  // The class library's conversion: optional leading blanks and sign,
  // decimal digits, or hexadecimal after "$", "0x" or "x".
  return TryStrToInt(text, value);
}

// An invalid date becomes an empty text, which ReadDate later answers with its default.
QString DateToText(const QDate& date, const TFormatSettings& fs) { return date.toString(fs.ShortDateFormat); }

QString TimeToText(const QTime& time, const TFormatSettings& fs) { return time.toString(fs.LongTimeFormat); }

QString DateTimeToText(const QDateTime& value, const TFormatSettings& fs) {
  QString text = DateToText(value.date(), fs);
  // Midnight is compared to the millisecond: 00:00:00 writes the date alone, 00:00:01 the date, a
  // blank and the time. The time zone of the value is not written.
  if (value.time() != QTime(0, 0)) text += QLatin1Char(' ') + TimeToText(value.time(), fs);
  return text;
}

bool TextToDate(const QString& text, QDate& date, const TFormatSettings& fs) {
  // Parsed into a local, so the caller's date stays untouched when the text is refused.
  QDate d;
  if (!TryStrToDate(text.trimmed(), d, fs) || !d.isValid()) return false;
  date = d;
  return true;
}

bool TextToTime(const QString& text, QTime& time, const TFormatSettings& fs) { return TryStrToTime(text, time, fs); }

bool TextToDateTime(const QString& text, QDateTime& value, const TFormatSettings& fs) {
  QDateTime read;
  if (!TryStrToDateTime(text, read, fs)) {
    // A time alone is a time on day zero of the class library's calendar.
    QTime time;
    // A blank inside the trimmed text means more than a time was given, so such a text fails here
    // instead of being tried as a time alone.
    if (text.trimmed().contains(QLatin1Char(' ')) || !TryStrToTime(text, time, fs)) return false;
    read = QDateTime(DayNumberToDate(0), time);
  }
  // Rebuilt from its date and time parts, so the result is in local time whatever time
  // specification the parsed value carried.
  value = QDateTime(read.date(), read.time());
  return true;
}

QString FloatToText(double value, const TFormatSettings& fs) { return FloatToStr(value, fs); }

bool TextToFloat(const QString& text, double& value, const TFormatSettings& fs) {
  long double v = 0;
  if (!TryStrToFloat(text, v, fs)) return false;
  value = static_cast<double>(v);
  return true;
}

QString BinToHex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

// The output is assigned only after every pair has converted, so a bad text leaves it unchanged.
// "0AFF" gives the two bytes 0A and FF; an odd number of digits is refused at once.
bool HexToBin(const QString& text, QByteArray& bytes) {
  if (text.size() % 2 != 0) return false;
  QByteArray out;
  out.reserve(text.size() / 2);
  for (int i = 0; i < text.size(); i += 2) {
    bool ok = false;
    const int b = text.mid(i, 2).toInt(&ok, 16);
    // toInt accepts a sign, so a pair such as "+5" would otherwise pass as the byte 05.
    if (!ok || text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')) return false;
    out.append(static_cast<char>(b));
  }
  bytes = out;
  return true;
}

}  // namespace ini_text

using namespace ini_text;

// Polish formats apply until SetFormatSettings replaces them.
TCustomIniFile::TCustomIniFile(const QString& fileName)
    : formatSettings_(PolishFormatSettings()), fileName_(fileName) {}

TCustomIniFile::~TCustomIniFile() = default;

int TCustomIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) {
  int value = 0;
  return StrToIntDef(ReadString(section, ident, QString()), value) ? value : defaultValue;
}

void TCustomIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
  WriteString(section, ident, QString::number(value));
}

// The default travels through ReadInteger as 1 or 0, so a stored "5" reads as true, while a word
// such as "true" is no number and gives the default.
bool TCustomIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
  WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QDate TCustomIniFile::ReadDate(const QString& section, const QString& name, const QDate& defaultValue) {
  const QString text = ReadString(section, name, QString());
  QDate value;
  // The conversion fills value inside the condition, before the chosen branch reads it; the later
  // typed reads use the same pattern.
  return !text.isEmpty() && TextToDate(text, value, formatSettings_) ? value : defaultValue;
}

QDateTime TCustomIniFile::ReadDateTime(const QString& section, const QString& name, const QDateTime& defaultValue) {
  const QString text = ReadString(section, name, QString());
  QDateTime value;
  return !text.isEmpty() && TextToDateTime(text, value, formatSettings_) ? value : defaultValue;
}

QTime TCustomIniFile::ReadTime(const QString& section, const QString& name, const QTime& defaultValue) {
  const QString text = ReadString(section, name, QString());
  QTime value;
  return !text.isEmpty() && TextToTime(text, value, formatSettings_) ? value : defaultValue;
}

double TCustomIniFile::ReadFloat(const QString& section, const QString& name, double defaultValue) {
  const QString text = ReadString(section, name, QString());
  double value = 0;
  return !text.isEmpty() && TextToFloat(text, value, formatSettings_) ? value : defaultValue;
}

void TCustomIniFile::WriteDate(const QString& section, const QString& name, const QDate& value) {
  WriteString(section, name, DateToText(value, formatSettings_));
}

void TCustomIniFile::WriteDateTime(const QString& section, const QString& name, const QDateTime& value) {
  WriteString(section, name, DateTimeToText(value, formatSettings_));
}

void TCustomIniFile::WriteTime(const QString& section, const QString& name, const QTime& value) {
  WriteString(section, name, TimeToText(value, formatSettings_));
}

void TCustomIniFile::WriteFloat(const QString& section, const QString& name, double value) {
  WriteString(section, name, FloatToText(value, formatSettings_));
}

// A missing or malformed text returns 0 before the device is touched.
int TCustomIniFile::ReadBinaryStream(const QString& section, const QString& name, QIODevice& value) {
  const QString text = ReadString(section, name, QString());
  QByteArray bytes;
  if (text.isEmpty() || !HexToBin(text, bytes)) return 0;
  const qint64 pos = value.pos();
  value.write(bytes);
  // Going back to the start of the written bytes lets the caller read them at once; a sequential
  // device has no position to restore.
  if (!value.isSequential()) value.seek(pos);
  return static_cast<int>(bytes.size());
}

void TCustomIniFile::WriteBinaryStream(const QString& section, const QString& name, QIODevice& value) {
  QByteArray bytes;
  // The bytes of a QBuffer are copied from its array, which leaves its position alone, whereas
  // readAll moves the position of another device.
  if (auto* buffer = qobject_cast<QBuffer*>(&value)) {
    bytes = buffer->data().mid(buffer->pos());
  } else {
    bytes = value.readAll();
  }
  WriteString(section, name, BinToHex(bytes));
}

void TCustomIniFile::ReadSections(const QString& section, QStringList& strings) {
  ReadSubSections(section, strings, false);
}

// With sections "A\B", "A\B\C" and "A\D", asking for "A" gives B and D, or B, B\C and D with
// recurse.
void TCustomIniFile::ReadSubSections(const QString& section, QStringList& strings, bool recurse) {
  QStringList all;
  ReadSections(all);
  strings.clear();
  // The trailing backslash keeps "AB" from counting as a child of "A"; an empty section name gives
  // no prefix, so every section qualifies.
  const QString prefix = section.isEmpty() ? QString() : section + QLatin1Char('\\');
  for (const QString& name : all) {
    if (!prefix.isEmpty() && !name.startsWith(prefix, Qt::CaseInsensitive)) continue;
    const QString rest = name.mid(prefix.size());
    if (rest.isEmpty()) continue;
    const QString entry = recurse ? rest : rest.section(QLatin1Char('\\'), 0, 0);
    // Without recurse several sections can shorten to the same first level, as "A\B" and "A\B\C"
    // both do to B; the first spelling met is kept.
    if (!strings.contains(entry, Qt::CaseInsensitive)) strings.append(entry);
  }
}

// A section for which ReadSection lists nothing counts as absent, even if ReadSections names it.
bool TCustomIniFile::SectionExists(const QString& section) {
  QStringList strings;
  ReadSection(section, strings);
  return !strings.isEmpty();
}

bool TCustomIniFile::ValueExists(const QString& section, const QString& ident) {
  QStringList strings;
  ReadSection(section, strings);
  return strings.contains(ident, Qt::CaseInsensitive);
}
