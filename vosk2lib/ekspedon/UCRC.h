#pragma once

// CRC-32 of the block-container files: the reflected IEEE 802.3 polynomial
// (0xEDB88320), register started at all ones and read WITHOUT the final
// inversion, so the value is the complement of the common CRC-32 ("123456789"
// gives 0x340BC6D9). Files store this value: it is part of their format.

#include <QByteArrayView>
#include <QStringList>

#include <cstdint>

class QIODevice;

namespace ekspedon {

class TCRC32 {
 public:
  TCRC32() = default;
  // Register back to all ones.
  void Clear() { CRCValue = 0xFFFFFFFFu; }
  // Feeds the lines joined with CR LF and ended with CR LF, as UTF-16LE
  // bytes. None changes nothing.
  void SetLines(const QStringList* Lines);
  // Feeds the bytes from the stream's current position to its end. None
  // changes nothing.
  void SetStream(QIODevice* Stream);
  // Feeds bytes.
  void Update(QByteArrayView bytes);
  std::uint32_t CRC() const { return CRCValue; }

 private:
  std::uint32_t CRCValue = 0xFFFFFFFFu;
};

}  // namespace ekspedon
