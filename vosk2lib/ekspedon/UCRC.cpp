/*
 * Computes the checksum byte by byte through a table built at compile time. SetLines and SetStream
 * turn their input into bytes for Update, which carries the register on from call to call. Data
 * fed in pieces thus gives the same value as in one go, until Clear starts afresh.
 */
#include "vosk2lib/ekspedon/UCRC.h"

#include <QIODevice>

#include <array>

namespace ekspedon {

namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    // Entry 128 shifts seven times down to 1, then the eighth step gives 0xEDB88320.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
    t[i] = c;
  }
  return t;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

}  // namespace

void TCRC32::Update(QByteArrayView bytes) {
  std::uint32_t crc = CRCValue;
  for (char ch : bytes) crc = kTable[(crc ^ std::uint8_t(ch)) & 0xFF] ^ (crc >> 8);
  CRCValue = crc;
}

void TCRC32::SetLines(const QStringList* Lines) {
  if (Lines == nullptr) return;
  QByteArray bytes;
  for (const QString& line : *Lines) {
    const QString withBreak = line + QStringLiteral("\r\n");
    // The line "A" is fed as the bytes 41 00 0D 00 0A 00.
    for (QChar c : withBreak) {
      bytes.append(char(c.unicode() & 0xFF));
      bytes.append(char(c.unicode() >> 8));
    }
  }
  Update(bytes);
}

void TCRC32::SetStream(QIODevice* Stream) {
  if (Stream == nullptr || !Stream->isReadable()) return;
  char buffer[64 * 1024];
  for (;;) {
    const qint64 n = Stream->read(buffer, sizeof buffer);
    if (n <= 0) break;
    Update(QByteArrayView(buffer, n));
  }
}

}  // namespace ekspedon
