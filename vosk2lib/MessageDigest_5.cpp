/*
 * Computes MD5 with Qt's hash class and formats the digest as text. Input gathers in the hash
 * through Update until Final takes the result and closes the object to more input; the text forms
 * call Final, so asking for one also ends the digest, and Init opens a new one. MD5StreamHex
 * hashes a device directly, without a TMD5.
 */
#include "vosk2lib/MessageDigest_5.h"

#include <QCryptographicHash>
#include <QIODevice>

#include <algorithm>

struct TMD5::Impl {
  QCryptographicHash hash{QCryptographicHash::Md5};
  QByteArray result;
  bool finished = false;
};

TMD5::TMD5() : d_(std::make_unique<Impl>()) {}
TMD5::~TMD5() = default;

void TMD5::Init() {
  d_->hash.reset();
  d_->result.clear();
  d_->finished = false;
}

void TMD5::Update(const void* input, std::size_t len) {
  if (d_->finished || input == nullptr || len == 0) return;
  d_->hash.addData(QByteArrayView(static_cast<const char*>(input), static_cast<qsizetype>(len)));
}

// The view selects the piecewise overload; passing the QString itself would call this method again
// without end.
void TMD5::Update(const QString& input) { Update(QStringView(input)); }

void TMD5::Update(QStringView input) {
  // Converted and added a piece at a time, without the whole text in UTF-8
  // at once. A piece never ends between the halves of a surrogate pair, so
  // each converts as it does within the whole text.
  constexpr qsizetype kPiece = 16384;
  const QChar* d = input.constData();
  const qsizetype n = input.size();
  for (qsizetype i = 0; i < n;) {
    qsizetype end = std::min(n, i + kPiece);
    // With a pair at indexes 16383 and 16384, the piece ends at 16383 and the next one starts with
    // the whole pair. Split halves would convert to replacement characters and change the digest.
    if (end < n && d[end - 1].isHighSurrogate() && d[end].isLowSurrogate()) --end;
    const QByteArray utf8 = QStringView(d + i, end - i).toUtf8();
    Update(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    i = end;
  }
}

QByteArray TMD5::Final() {
  if (!d_->finished) {
    d_->result = d_->hash.result();
    d_->finished = true;
  }
  return d_->result;
}

QString TMD5::AsString() { return QString::fromLatin1(Final().toHex().toUpper()); }

QString TMD5::AsGUID() {
  const QString hex = AsString();
  // The cuts 8, 4, 4, 4 and 12 use up all 32 digits: "abc" gives
  // {90015098-3CD2-4FB0-D696-3F7D28E17F72}.
  return QLatin1Char('{') + hex.mid(0, 8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') +
         hex.mid(12, 4) + QLatin1Char('-') + hex.mid(16, 4) + QLatin1Char('-') + hex.mid(20, 12) +
         QLatin1Char('}');
}

std::shared_ptr<IMD5> GetMD5() { return std::make_shared<TMD5>(); }

QString MD5String(const QString& text) {
  TMD5 md5;
  md5.Update(text);
  return md5.AsString();
}

QString MD5StreamHex(QIODevice& stream) {
  if (!stream.isReadable()) return {};
  QCryptographicHash hash(QCryptographicHash::Md5);
  if (!hash.addData(&stream)) return {};
  return QString::fromLatin1(hash.result().toHex().toUpper());
}
