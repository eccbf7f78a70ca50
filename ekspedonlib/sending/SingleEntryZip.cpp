/*
 * Deflates one buffer in a single zlib pass and wraps the result in the three parts of a ZIP
 * archive: a local header with the packed bytes, a central directory record and an end record. One
 * lambda writes both headers from the same captured values, so name, sizes, checksum and time
 * agree between them.
 */
#include "ekspedonlib/sending/SingleEntryZip.h"

#include <zlib.h>

namespace ekspedon {

namespace {

// Low byte first, as ZIP wants: the signature 0x04034b50 comes out through Put32 as 50 4B 03 04.
void Put16(QByteArray& out, quint32 v) {
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}
void Put32(QByteArray& out, quint32 v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

QByteArray SingleEntryZip(const QByteArray& name, const QByteArray& data, int level, const QDateTime& time) {
  // Raw deflate (no zlib header), as ZIP stores it.
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // deflateBound gives the worst-case size for these settings, so the one Z_FINISH call has room
  // to reach Z_STREAM_END.
  QByteArray packed(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(packed.data());
  z.avail_out = uInt(packed.size());
  const int rc = deflate(&z, Z_FINISH);
  const qsizetype packedSize = qsizetype(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) return {};
  packed.truncate(packedSize);

  const quint32 crc = quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.constData()),
                                    uInt(data.size())));
  const QDate d = time.date();
  const QTime t = time.time();
  // Seconds are halved to fit five bits: 13:45:31 gives 26624 + 1440 + 15 = 28079.
  const quint32 dosTime = quint32((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
  const quint32 dosDate = quint32(((qMax(d.year(), 1980) - 1980) << 9) | (d.month() << 5) | d.day());

  const auto header = [&](QByteArray& out, bool central) {
    Put32(out, central ? 0x02014b50u : 0x04034b50u);
    if (central) Put16(out, 20);  // made by
    Put16(out, 20);               // needed to extract
    Put16(out, 0);                // flags
    Put16(out, 8);                // deflate
    Put16(out, dosTime);
    Put16(out, dosDate);
    Put32(out, crc);
    Put32(out, quint32(packed.size()));
    Put32(out, quint32(data.size()));
    Put16(out, quint32(name.size()));
    Put16(out, 0);  // extra field
    if (central) {
      Put16(out, 0);  // comment
      Put16(out, 0);  // disk
      Put16(out, 0);  // internal attributes
      Put32(out, 0);  // external attributes
      Put32(out, 0);  // offset of the local header
    }
    out += name;
  };
  QByteArray zip;
  header(zip, false);
  zip += packed;
  // Taken before the central record is appended: 30 bytes of local header, the name and the packed
  // data.
  const quint32 centralOffset = quint32(zip.size());
  QByteArray central;
  header(central, true);
  zip += central;
  Put32(zip, 0x06054b50u);
  Put16(zip, 0);
  Put16(zip, 0);
  Put16(zip, 1);
  Put16(zip, 1);
  Put32(zip, quint32(central.size()));
  Put32(zip, centralOffset);
  Put16(zip, 0);
  return zip;
}

}  // namespace ekspedon
