/*
 * Converts texts to and from two Base64 forms, counts busy periods and applies the start-up
 * settings when the module loads. The two decoders differ in strictness: UnpackText raises on a
 * stray character, while DecodeTextBase64 skips it. The busy counter and its handler are
 * process-wide and have no lock; BeginBusy and EndBusy rely on the main-thread test instead, and
 * each BeginBusy needs its EndBusy.
 */
#include "vosk2lib/UVosk2LibUtils.h"

#include "platform/CodePage.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QThread>

#include <cfenv>

namespace {

// Writes the low byte first whatever the machine's own byte order: U+0105 becomes 05 01.
QByteArray Utf16LeBytes(const QString& text) {
  QByteArray bytes;
  bytes.resize(text.size() * 2);
  char* p = bytes.data();
  for (QChar c : text) {
    const char16_t u = c.unicode();
    *p++ = static_cast<char>(u & 0xFF);
    *p++ = static_cast<char>(u >> 8);
  }
  return bytes;
}

QString FromUtf16(const QByteArray& bytes, qsizetype from, bool bigEndian) {
  QString text;
  // The division drops an odd last byte. UnpackText refuses such input beforehand;
  // DecodeTextBase64 does not, so there the byte is ignored.
  const qsizetype n = (bytes.size() - from) / 2;
  text.resize(n);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + from;
  for (qsizetype i = 0; i < n; ++i, p += 2) {
    const char16_t u = bigEndian ? char16_t((p[0] << 8) | p[1]) : char16_t(p[0] | (p[1] << 8));
    text[i] = QChar(u);
  }
  return text;
}

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/' || c == '=';
}

QByteArray Base64AlphabetOnly(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    // The range test must come before the narrowing: U+0141 cut to eight bits would pass as the
    // letter A.
    if (u < 0x80 && IsBase64Char(static_cast<char>(u))) out.append(static_cast<char>(u));
  }
  return out;
}

bool OnMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  // Before an application object exists, every thread counts as the main one.
  return app == nullptr || QThread::currentThread() == app->thread();
}

TNestedBusy g_busy;
TBusyCursorHandler g_busyHandler;

}  // namespace

QString PackText(const QString& text, int level) {
  if (text.isEmpty()) return {};
  const QByteArray packed = ZLibCompress(Utf16LeBytes(text), level);
  return QString::fromLatin1(packed.toBase64());
}

QString UnpackText(const QString& packed) {
  if (packed.isEmpty()) return {};
  QByteArray ascii;
  ascii.reserve(packed.size());
  for (QChar c : packed) {
    const char16_t u = c.unicode();
    if (u == '\r' || u == '\n' || u == ' ' || u == '\t') continue;
    if (u >= 0x80 || !IsBase64Char(static_cast<char>(u))) throw EZLibError("packed text: not Base64");
    ascii.append(static_cast<char>(u));
  }
  if (ascii.isEmpty()) return {};
  // The character test above cannot see misplaced padding, so the decoder is told to fail on it
  // rather than skip it.
  const auto decoded = QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) throw EZLibError("packed text: not Base64");
  const QByteArray bytes = ZLibInflateOrThrow(*decoded, kPackedTextInflateLimit);
  if (bytes.size() % 2 != 0) throw EZLibError("packed text: odd number of UTF-16 bytes");
  return FromUtf16(bytes, 0, false);
}

QString EncodeTextBase64(const QString& text) {
  if (text.isEmpty()) return {};
  const QByteArray b64 = UnicodeToCp1250(text).toBase64();
  QString out;
  out.reserve(b64.size() + b64.size() / 38 + 2);
  // The break goes before every line but the first, so 76 characters give no CR LF and 152 give
  // one.
  for (qsizetype i = 0; i < b64.size(); i += 76) {
    if (i > 0) out += QLatin1String("\r\n");
    out += QLatin1String(b64.constData() + i, std::min<qsizetype>(76, b64.size() - i));
  }
  return out;
}

QString DecodeTextBase64(const QString& text) {
  const QByteArray bytes = QByteArray::fromBase64(Base64AlphabetOnly(text));
  // UTF-8 text without its mark is read as Windows-1250.
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
  if (bytes.startsWith("\xFF\xFE")) return FromUtf16(bytes, 2, false);
  if (bytes.startsWith("\xFE\xFF")) return FromUtf16(bytes, 2, true);
  return Cp1250ToUnicode(bytes);
}

void SetBusyCursorHandler(TBusyCursorHandler handler) { g_busyHandler = handler; }

void BeginBusy() {
  if (!OnMainThread()) return;
  // Begin stands first in the condition so that the period is counted even without a handler;
  // EndBusy does the same.
  if (g_busy.Begin() && g_busyHandler.Show) g_busyHandler.Show();
}

void EndBusy() {
  if (!OnMainThread()) return;
  if (g_busy.End() && g_busyHandler.Restore) g_busyHandler.Restore();
}

int BusyDepth() { return g_busy.Depth(); }

void InitLibraryStartupSettings() {
  std::fesetround(FE_TONEAREST);
  SetTwoDigitYearCenturyWindow(kTwoDigitYearCenturyWindow);
}

// The unit's initialisation: every module holding this unit (the program and
// the sending library) has the settings from its load on.
[[maybe_unused]] static const bool kStartupSettingsApplied = [] {
  // The rounding mode belongs to the calling thread, here the one that loads the module.
  InitLibraryStartupSettings();
  return true;
}();
