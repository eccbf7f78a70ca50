/*
 * Packs and unpacks zlib streams in memory, growing the result in steps of up to 64 KiB so that
 * its size need not be known beforehand. Input goes to zlib in slices, because zlib's counters can
 * be narrower than qsizetype. ZLibInflate does the bounded unpacking and reports a result code;
 * ZLibInflateOrThrow wraps it and turns the failure codes into EZLibError.
 */
#include "vosk2lib/UVosk2ZLib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

QByteArray ZLibCompress(QByteArrayView data, int level) {
  if (level < Z_DEFAULT_COMPRESSION || level > Z_BEST_COMPRESSION) level = Z_DEFAULT_COMPRESSION;
  z_stream zs{};
  if (deflateInit(&zs, level) != Z_OK) throw EZLibError("zlib: deflateInit failed");
  QByteArray out;
  const auto* next = reinterpret_cast<const Bytef*>(data.data());
  qsizetype left = data.size();
  constexpr qsizetype kChunk = 64 * 1024;
  int rc = Z_OK;
  // Runs at least once, so empty input still gets Z_FINISH and yields a complete stream.
  do {
    const uInt take = static_cast<uInt>(std::min<qsizetype>(left, std::numeric_limits<uInt>::max() / 2));
    zs.next_in = const_cast<Bytef*>(next);
    zs.avail_in = take;
    next += take;
    left -= take;
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    // A full output chunk means deflate may hold more, so it is called again before the next slice
    // replaces next_in.
    do {
      const qsizetype old = out.size();
      out.resize(old + kChunk);
      zs.next_out = reinterpret_cast<Bytef*>(out.data() + old);
      zs.avail_out = static_cast<uInt>(kChunk);
      rc = deflate(&zs, flush);
      out.resize(old + kChunk - zs.avail_out);
      if (rc == Z_STREAM_ERROR) {
        deflateEnd(&zs);
        throw EZLibError("zlib: deflate failed");
      }
    } while (zs.avail_out == 0);
  } while (left > 0);
  deflateEnd(&zs);
  return out;
}

TZLibResult ZLibInflate(QByteArrayView packed, QByteArray& out, qsizetype maxSize) {
  if (maxSize < 0) maxSize = 0;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return TZLibResult::Corrupt;
  const auto* next = reinterpret_cast<const Bytef*>(packed.data());
  qsizetype left = packed.size();
  // Counts only this call's bytes; what `out` held before does not use up maxSize.
  qsizetype produced = 0;
  constexpr qsizetype kChunk = 64 * 1024;
  TZLibResult result = TZLibResult::Corrupt;
  for (;;) {
    if (zs.avail_in == 0 && left > 0) {
      const uInt take = static_cast<uInt>(std::min<qsizetype>(left, std::numeric_limits<uInt>::max() / 2));
      zs.next_in = const_cast<Bytef*>(next);
      zs.avail_in = take;
      next += take;
      left -= take;
    }
    // One byte of room beyond the limit tells "exactly at the limit" from "over it".
    const qsizetype room = std::min<qsizetype>(kChunk, maxSize - produced + 1);
    // With maxSize 10 and 10 bytes produced, room is 1: a stream that ends here adds nothing and
    // is Ok, while an eleventh byte is cut off again below and gives TooLarge.
    const qsizetype old = out.size();
    out.resize(old + room);
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + old);
    zs.avail_out = static_cast<uInt>(room);
    const int rc = inflate(&zs, Z_NO_FLUSH);
    const qsizetype got = room - zs.avail_out;
    out.resize(old + got);
    produced += got;
    if (produced > maxSize) {
      out.resize(out.size() - (produced - maxSize));
      result = TZLibResult::TooLarge;
      break;
    }
    if (rc == Z_STREAM_END) {
      result = TZLibResult::Ok;
      break;
    }
    if (rc == Z_OK) continue;
    // Zlib only ran out of the current slice; the next pass loads more.
    if (rc == Z_BUF_ERROR && zs.avail_in == 0 && left > 0) continue;
    // Z_BUF_ERROR with no input left: the stream ended early; anything else is damage.
    result = TZLibResult::Corrupt;
    break;
  }
  inflateEnd(&zs);
  return result;
}

// On failure the partly inflated bytes are dropped with the local buffer.
QByteArray ZLibInflateOrThrow(QByteArrayView packed, qsizetype maxSize) {
  QByteArray out;
  switch (ZLibInflate(packed, out, maxSize)) {
    case TZLibResult::Ok:
      return out;
    case TZLibResult::TooLarge:
      throw EZLibError("zlib: inflated data exceeds the size limit");
    case TZLibResult::Corrupt:
      break;
  }
  throw EZLibError("zlib: damaged or incomplete stream");
}
