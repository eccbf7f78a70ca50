#include "platform/CodePage.h"

#include <QStringDecoder>

#include <array>

// Windows-1250 goes through Qt's converter (ICU). Encoding uses the inverse
// of the decoder's table, so every character without its own byte becomes
// '?' (the converter itself would write a SUB control or a best-fit letter).

namespace {

struct TCp1250Table {
  bool valid = false;
  std::array<char16_t, 128> high{};  // bytes 0x80..0xFF
};

const TCp1250Table& Cp1250() {
  static const TCp1250Table table = [] {
    TCp1250Table t;
    QStringDecoder dec("windows-1250");
    if (!dec.isValid()) return t;
    QByteArray bytes(128, '\0');
    for (int i = 0; i < 128; ++i) bytes[i] = char(0x80 + i);
    const QString s = dec.decode(bytes);
    if (s.size() != 128) return t;
    for (int i = 0; i < 128; ++i) t.high[std::size_t(i)] = s[i].unicode();
    t.valid = true;
    return t;
  }();
  return table;
}

QString DecodeCp1250(const QByteArray& bytes) {
  const TCp1250Table& t = Cp1250();
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* p = out.data();
  for (char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    *p++ = QChar(u < 0x80 ? char16_t(u) : t.valid ? t.high[u - 0x80] : char16_t(0xFFFD));
  }
  return out;
}

QByteArray EncodeCp1250(const QString& text) {
  const TCp1250Table& t = Cp1250();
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
    if (t.valid) {
      for (int k = 0; k < 128; ++k)
        if (t.high[std::size_t(k)] == u) {
          byte = char(0x80 + k);
          break;
        }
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
    if (i + len > n) return false;
    for (int k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    i += len;
  }
  return true;
}
