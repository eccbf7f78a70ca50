/*
 * Turns a stored send record back into text and lines, whether it was kept plain or as
 * hexadecimal. The hexadecimal form is decoded to bytes, cut at the first zero byte and read as
 * Windows-1250 before the split.
 */
#include "platform/StoredSendRecord.h"

#include "platform/CodePage.h"

namespace {

int HexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  return -1;
}

}  // namespace

QByteArray HexDumpBytes(QStringView text) {
  QByteArray bytes;
  bytes.reserve(text.size() / 2);
  // "41425" gives the two bytes 41 and 42.
  for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) break;
    bytes.append(static_cast<char>(hi * 16 + lo));
  }
  return bytes;
}

QByteArray BytesUpToZero(const QByteArray& bytes) {
  const qsizetype zero = bytes.indexOf('\0');
  return zero < 0 ? bytes : bytes.left(zero);
}

QString StoredSendRecordText(const QString& upoData) {
  if (upoData.startsWith(QLatin1String("Type="))) return upoData;
  return Cp1250ToUnicode(BytesUpToZero(HexDumpBytes(upoData)));
}

QStringList StoredSendRecordLines(const QString& upoData) {
  QString text = StoredSendRecordText(upoData);
  // CR LF goes first; otherwise each pair would become two breaks.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = text.split(QLatin1Char('\n'));
  // Splitting an empty text yields one empty item, so an empty record ends up with no lines.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}
