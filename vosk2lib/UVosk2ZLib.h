#pragma once

// zlib streams (RFC 1950, with the two-byte header) for packed texts, packed
// resources and other packed data. Inflating is always bounded: packed data
// comes from outside (registry values, resources, server answers).

#include <QByteArray>
#include <QByteArrayView>

#include <stdexcept>

// Raised by the throwing inflate and by the text unpackers on damaged input.
class EZLibError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Default ceiling for inflated data.
inline constexpr qsizetype kZLibDefaultInflateLimit = qsizetype(256) * 1024 * 1024;

enum class TZLibResult {
  Ok,
  Corrupt,   // not a zlib stream, damaged, or ended before the stream's end
  TooLarge,  // the inflated data would exceed the size limit
};

// One zlib stream of `data`; level -1 is zlib's default level, 9 the best.
QByteArray ZLibCompress(QByteArrayView data, int level = -1);

// Inflates the zlib stream at the start of `packed` and appends the result to
// `out`; bytes after the stream's end are ignored. On Corrupt or TooLarge
// `out` keeps what was inflated before the fault (never more than maxSize
// bytes in all).
TZLibResult ZLibInflate(QByteArrayView packed, QByteArray& out,
                        qsizetype maxSize = kZLibDefaultInflateLimit);

// As ZLibInflate, but returns the inflated bytes and raises EZLibError on
// failure.
QByteArray ZLibInflateOrThrow(QByteArrayView packed, qsizetype maxSize = kZLibDefaultInflateLimit);
