/*
 * Converts binding definitions between 16-bit text and Windows-1250 bytes, and unpacks definition
 * texts held as marked, zlib-deflated resources.
 */
#include "ekspedonlib/engine/DigXEncoding.h"

#include "platform/CodePage.h"
#include "vosk2lib/UVosk2ZLib.h"

QByteArray DigXTextToBytes(const QString& text) { return UnicodeToCp1250(text); }

QString DigXBytesToText(const QByteArray& bytes) { return Cp1250ToUnicode(bytes); }

QString DigXResourceText(const QByteArray& resource) {
  static const QByteArray marker("zipdeflate:");
  QByteArray utf16;
  if (!resource.startsWith(marker) ||
      ZLibInflate(QByteArrayView(resource).sliced(marker.size()), utf16) != TZLibResult::Ok)
    return {};
  QString text(utf16.size() / 2, Qt::Uninitialized);
  // The low byte comes first, so bytes 0x41 0x01 become the character 0x0141.
  for (qsizetype i = 0; i < text.size(); ++i)
    text[i] = QChar(char16_t(uchar(utf16[2 * i]) | (uchar(utf16[2 * i + 1]) << 8)));
  return text;
}
