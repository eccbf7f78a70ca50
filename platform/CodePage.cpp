/*
 * Converts 8-bit texts to UTF-16 and back, and tests whether bytes are well-formed UTF-8.
 * DecodeText and EncodeText choose the route by code page: Windows-1250 uses one table in both
 * directions, Latin-1 is encoded by a loop here, and the remaining conversions are left to Qt.
 * Neither reports an error, so a caller that must tell UTF-8 from another encoding has to ask
 * IsValidUtf8 first. No state is kept between calls.
 */
#include "platform/CodePage.h"

#include <array>

// Windows-1250 by its own table, the one every 8-bit text of both
// deliverables uses (code-page converters disagree on the five unassigned
// bytes, which stand here as the C1 controls of the same number). Encoding
// uses the inverse of the table, so every character without its own byte
// becomes '?'.

namespace {

// Characters of the bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

QString DecodeCp1250(const QByteArray& bytes) {
  // Each byte gives exactly one UTF-16 unit, so the length is known beforehand; the loop must fill
  // every position because the string starts uninitialized.
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* p = out.data();
  for (char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    *p++ = QChar(u < 0x80 ? char16_t(u) : kHigh[u - 0x80]);
  }
  return out;
}

QByteArray EncodeCp1250(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (u < 0x80) {
      out.append(char(u));
      continue;
    }
    // A surrogate pair is one character and becomes one '?'.
    if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    char byte = '?';
    // Searches the table from character to byte: U+0142 stands at index 51, so it becomes 0x80 +
    // 51 = 0xB3.
    for (int k = 0; k < 128; ++k)
      if (kHigh[std::size_t(k)] == u) {
        byte = char(0x80 + k);
        break;
      }
    out.append(byte);
  }
  return out;
}

}  // namespace

QString DecodeText(const QByteArray& bytes, TCodePage cp) {
  switch (cp) {
    case TCodePage::Windows1250: return DecodeCp1250(bytes);
    case TCodePage::Latin1: return QString::fromLatin1(bytes);
    case TCodePage::Utf8: break;
  }
  return QString::fromUtf8(bytes);
}

QByteArray EncodeText(const QString& text, TCodePage cp) {
  switch (cp) {
    case TCodePage::Windows1250: return EncodeCp1250(text);
    case TCodePage::Latin1: {
      QByteArray out;
      out.reserve(text.size());
      for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // `u` keeps the high half while `i` steps over the low one; being above 0xFF, it yields a
        // single '?' for the pair.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        out.append(u <= 0xFF ? char(u) : '?');
      }
      return out;
    }
    case TCodePage::Utf8: break;
  }
  return text.toUtf8();
}

bool IsValidUtf8(const QByteArray& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  while (i < n) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len;
    char32_t cp;
    // The lead byte gives the sequence length and the top bits of the code point: E2 82 AC starts
    // with 2, and six bits from each further byte bring it to 0x20AC.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;  // continuation byte, overlong lead (C0, C1) or beyond F4
    }
    // Must come before the loop below, which reads up to `len` bytes without looking at the end of
    // the buffer.
    if (i + len > n) return false;
    for (int k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Refuses code points written longer than needed (E0 80 80 gives 0) or past U+10FFFF (F4 90 80
    // 80 gives 0x110000). Two-byte forms need no test, as their leads start at C2.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    i += len;
  }
  return true;
}
