/*
 * Reads and writes a container of data blocks held whole in memory: a file header line, then
 * blocks of one header line plus data, then a trailer with the block count. Opening checks the
 * trailer and the file header and leaves the position at the first block; LoadBlock decodes the
 * block there and moves past it, while AddBlock encodes data and writes it at the current
 * position. Both describe the last block in `FInfoBlock`, and data damage that still allows
 * delivery is noted in `FErr` instead of thrown. Update streams the blocks through a callback into
 * a second container, and Save puts the bytes on disk.
 */
#include "ekspedonlib/engine/UE3K.h"

#include "vosk2lib/UVosk2ZLib.h"
#include "vosk2lib/ekspedon/UCRC.h"
#include "vosk2lib/ekspedon/UVosk2LIBCodePage.h"
#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

namespace ekspedon {

namespace {

// The literals are split before "E3K" because E and 3 are hex digits and would otherwise be read
// as part of the \xFF escape. Each full marker is 7 bytes long, which is where the header parsers
// get their offset 7.
constexpr char kFileMarker[] = "\xFF\xFF\xFF" "E3K_";
constexpr char kBlockMarker[] = "\xFE\xFE\xFE" "E3K_";
constexpr char kTrailerMarker[] = "\xFD\xFD\xFD" "E3K_";
// Six bytes are enough to tell a block from the trailer.
constexpr char kBlockMarker6[] = "\xFE\xFE\xFE" "E3K";
constexpr char kTrailerMarker6[] = "\xFD\xFD\xFD" "E3K";
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// Both header limits include the closing line feed: a header whose line feed lies beyond the limit
// is refused.
constexpr qsizetype kFileHeaderMax = 72;
constexpr qsizetype kBlockHeaderMax = 78;
constexpr qsizetype kTrailerDigits = 8;
// The newest block version this reader knows: 1.0.
constexpr std::uint32_t kReaderBlockVersion = 1;

std::atomic<int> gFileIdCounter{0};
std::atomic<int> gBlockIdCounter{0};

// Local time as a day count since 30.12.1899, times 10^10, then a counter.
QByteArray GenerateId(std::atomic<int>& counter) {
  // A step of the stamp is 10^-10 day, so day 45000.5 gives 450005000000000. The clock ticks more
  // coarsely than that, and the appended counter keeps apart ids made at the same reading.
  const double days = TRegistry::DateTimeToDouble(QDateTime::currentDateTime());
  const auto stamp = static_cast<qint64>(std::floor(days * 1e10));
  return QByteArray::number(stamp) + QByteArray::number(++counter);
}

// number "." number "." number, then a space.
bool ParseVersionAt(const QByteArray& line, qsizetype from, THeaderVersion& version) {
  std::uint16_t parts[3] = {0, 0, 0};
  qsizetype i = from;
  for (int k = 0; k < 3; ++k) {
    const qsizetype start = i;
    std::uint32_t value = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
      value = value * 10 + std::uint32_t(line[i] - '0');
      // Checked after each digit, so value stays at or below 65535 before the next multiplication
      // and cannot overflow however long the number is.
      if (value > 0xFFFF) return false;
      ++i;
    }
    if (i == start) return false;
    parts[k] = std::uint16_t(value);
    const char expected = k < 2 ? '.' : ' ';
    if (i >= line.size() || line[i] != expected) return false;
    ++i;
  }
  version.A = parts[0];
  version.B = parts[1];
  version.C = parts[2];
  return true;
}

// Stricter than the Qt number conversions, which also take signs and surrounding spaces; an empty
// text is refused too.
bool AllDigits(QByteArrayView text) {
  if (text.isEmpty()) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A count of 12 gives the marker followed by "00000012". CheckOpened relies on the fixed width to
// find the digits at the very end.
QByteArray Trailer(int count) {
  return QByteArray(kTrailerMarker) + QByteArray::number(count).rightJustified(kTrailerDigits, '0');
}

// Lines split at CR LF, LF or CR; a last line without an end still counts.
QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = text[i];
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      lines.append(text.mid(start, i - start));
      // CR LF is one line end: without this skip "a\r\nb" would give an empty line between "a" and
      // "b".
      if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
      start = i + 1;
    }
    ++i;
  }
  // Text that ends in a line end gets no extra empty line: "a\n" gives one line, and so does "a".
  if (start < n) lines.append(text.mid(start));
  return lines;
}

// Single-byte text rewritten as lines, each ending in CR LF.
QByteArray NormaliseLineEnds(const QByteArray& bytes) {
  QByteArray out;
  qsizetype start = 0;
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      out += bytes.mid(start, i - start) + "\r\n";
      if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // A last line without an end receives one as well, so "a\nb" becomes "a\r\nb\r\n".
  if (start < n) out += bytes.mid(start) + "\r\n";
  return out;
}

std::uint32_t Crc(const QByteArray& data) {
  TCRC32 crc;
  crc.Update(data);
  return crc.CRC();
}

// Both tests are needed: the owner's write bit may be cleared although this user could still
// write, and the bit may be set although this user may not.
bool ReadOnlyFile(const QFileInfo& info) {
  return !(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable();
}

}  // namespace

// ---- Construction -------------------------------------------------------------

TE3KFile::TE3KFile(const QString& AFileName, bool ToSave) : FFileName(AFileName), NoSave(!ToSave) {
  const QFileInfo info(AFileName);
  if (ToSave) {
    // The contents of an existing file are not read here. The object starts with just a fresh
    // header, and the old file stays on disk until Save replaces it.
    if (info.exists()) FFileReadOnly = ReadOnlyFile(info);
    FHasStream = true;
    WriteFreshHeader();
    return;
  }
  // A missing file is no error when reading: the object stays without a stream and Eof is true
  // from the start.
  if (!info.exists()) return;
  QFile file(AFileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EE3KError(0, QStringLiteral("Nie można otworzyć pliku \"%1\".").arg(AFileName));
  FFileReadOnly = ReadOnlyFile(info);
  MainStream = file.readAll();
  FHasStream = true;
  // MainStream now includes the trailer, so SavedBytes must not append another one.
  FOnFile = true;
  CheckOpened();
}

// Works in memory only: with `FFromStream` set, Save returns without writing. A null stream, or
// ToSave, starts an empty container.
TE3KFile::TE3KFile(const QByteArray* AStream, bool ToSave) : NoSave(true), FFromStream(true) {
  FHasStream = true;
  if (!ToSave && AStream != nullptr) {
    MainStream = *AStream;
    CheckOpened();
  } else {
    WriteFreshHeader();
  }
}

// An exception leaving a destructor would end the program, so a failed save is only logged here.
// Code that has to know about the failure must call Save itself first.
TE3KFile::~TE3KFile() {
  try {
    Save();
  } catch (const std::exception& e) {
    qWarning("%s", e.what());
  }
}

// Sets `FErr` before throwing, so the code can still be read from the object after the exception
// is caught. With trailerMessage a container from a stream, which has no file name, is called
// "Dokumentu" in the text.
[[noreturn]] void TE3KFile::Fail(int code, bool trailerMessage) {
  FErr = code;
  QString text;
  switch (code) {
    case kErrHeaderVersion: text = QStringLiteral("Nieznany lub uszkodzony nagłówek pliku \"%s\" ."); break;
    case kErrUnknownFormat: text = QStringLiteral("Plik: \"%s\" ma nieznany format."); break;
    case kErrNoTrailer: text = QStringLiteral("Uszkodzony plik %s - brak poprawnego zakończenia pliku !"); break;
    case kErrBlockHeader: text = QStringLiteral("Nieznany lub uszkodzony nagłówek danych w pliku \"%s\" ."); break;
    case kErrBlockFormat: text = QStringLiteral("Nieznany format danych - uszkodzony plik \"%s\" ?"); break;
    case kErrNewerVersion:
      text = QStringLiteral(
          "Plik \"%s\" został zapisany nowszą wersją programu i może być odczytany tylko tamtą lub nowszą wersją !");
      break;
    default: text = QStringLiteral("Dane w pliku \"%s\" są uszkodzone !"); break;
  }
  const QString name = (trailerMessage && FFromStream) ? QStringLiteral("Dokumentu") : FFileName;
  text.replace(QStringLiteral("%s"), name);
  throw EE3KError(code, text);
}

// The trailer is tested before the header, so a file that was cut off is reported as lacking its
// ending. The last 8 bytes must all be digits; "00000003" sets the block count to 3.
void TE3KFile::CheckOpened() {
  const qsizetype n = MainStream.size();
  if (n < kTrailerDigits) Fail(kErrNoTrailer, true);
  const QByteArrayView digits(MainStream.constData() + n - kTrailerDigits, kTrailerDigits);
  if (!AllDigits(digits)) Fail(kErrNoTrailer, true);
  FBlockCount = QByteArray(digits.data(), digits.size()).toInt();
  ReadFileHeader();
}

// Leaves the position on the first byte after the header line, where the first block begins. A
// wrong marker means an unknown format, while a right marker with a bad remainder means a damaged
// header.
void TE3KFile::ReadFileHeader() {
  FPos = 0;
  const QByteArray head = MainStream.left(kFileHeaderMax);
  if (!head.startsWith(kFileMarker)) Fail(kErrUnknownFormat);
  const qsizetype lf = head.indexOf('\n');
  const QByteArray line = lf >= 0 ? head.left(lf) : head;
  const qsizetype v = line.indexOf("V_", 7);
  THeaderVersion version;
  if (v < 0 || !ParseVersionAt(line, v + 2, version)) Fail(kErrHeaderVersion);
  // The id stands between the first and second space, as in "V_1.0.0 123 ", which is why
  // WriteFreshHeader puts a space before the line feed.
  const qsizetype sp1 = line.indexOf(' ');
  const qsizetype sp2 = sp1 >= 0 ? line.indexOf(' ', sp1 + 1) : -1;
  if (sp2 < 0) Fail(kErrHeaderVersion);
  if (lf < 0) Fail(kErrHeaderVersion);
  FIdFile = line.mid(sp1 + 1, sp2 - sp1 - 1);
  FileHeaderLine = line;
  FPos = lf + 1;
}

// An id that already exists is used again, so Clear keeps the id of the container.
void TE3KFile::WriteFreshHeader() {
  MainStream = QByteArray(kFileMarker) + "V_1.0.0 " + IdFile() + " \n";
  FileHeaderLine = MainStream.left(MainStream.size() - 1);
  FPos = MainStream.size();
  FBlockCount = 0;
}

QByteArray TE3KFile::IdFile() {
  if (FIdFile.isEmpty()) FIdFile = GenerateId(gFileIdCounter);
  return FIdFile;
}

// Values outside the stream are clamped; a position equal to the size makes Eof true.
void TE3KFile::SetPosition(std::int64_t value) {
  if (!FHasStream) return;
  FPos = std::clamp<std::int64_t>(value, 0, MainStream.size());
}

void TE3KFile::First() {
  if (!FHasStream) return;
  ReadFileHeader();
}

bool TE3KFile::Eof() const { return !FHasStream || FPos >= MainStream.size(); }

void TE3KFile::Clear() {
  FHasStream = true;
  WriteFreshHeader();
  FModified = true;
}

// ---- Block headers ------------------------------------------------------------

QByteArray TE3KFile::ReadBlockHeaderLine(bool keepPosition) {
  // Without a stream the chunk is empty, no line feed is found and the call fails like a damaged
  // block.
  const QByteArray chunk = FHasStream ? MainStream.mid(FPos, kBlockHeaderMax) : QByteArray();
  const qsizetype lf = chunk.indexOf('\n');
  if (lf < 0) Fail(kErrBlockFormat);
  // With keepPosition the header is only peeked at, so a following LoadBlock can read the same
  // block from its start.
  if (!keepPosition) FPos += lf + 1;
  return chunk.left(lf);
}

// Everything is parsed into a local record and handed over at the end, so the caller's record is
// unchanged when a check fails. Success also resets `FErr`.
void TE3KFile::GetInfoBlock(const QByteArray& ABlockHeader, TInfoBlock& infoBlock) {
  const QByteArray& line = ABlockHeader;
  if (!line.startsWith(kBlockMarker)) Fail(kErrBlockFormat);
  TInfoBlock info;
  const qsizetype v = line.indexOf("V_", 7);
  if (v < 0 || !ParseVersionAt(line, v + 2, info.Version)) Fail(kErrBlockHeader);
  // Tested before the type, so a newer block with an unknown type name is reported as newer and
  // not as damaged.
  if (info.Version.AB() > kReaderBlockVersion) Fail(kErrNewerVersion);

  // The type runs from the marker to the next underscore and its flags follow the name: "UTF8ZC"
  // is UTF-8 text, compressed and scrambled. Other flag letters are ignored.
  const qsizetype typeEnd = line.indexOf('_', 7);
  const QByteArray type = line.mid(7, typeEnd - 7);
  qsizetype flagsFrom = 0;
  if (type.startsWith("Text")) {
    info.IsText = true;
    flagsFrom = 4;
  } else if (type.startsWith("UTF8")) {
    info.IsText = true;
    info.IsUTF8 = true;
    flagsFrom = 4;
  } else if (type.startsWith("Bin")) {
    info.IsBin = true;
    flagsFrom = 3;
  } else {
    Fail(kErrBlockHeader);
  }
  for (qsizetype i = flagsFrom; i < type.size(); ++i) {
    if (type[i] == 'C') info.isCrypt = true;
    if (type[i] == 'Z') info.isCompress = true;
  }

  // After the version come id, stored size and CRC: "V_1.0.0 17 1234 987 " gives fields 1 to 3 as
  // 17, 1234 and 987. AllDigits keeps out signs, so the size cannot be negative, and a number too
  // large for 64 bits fails the conversion.
  const QList<QByteArray> fields = line.split(' ');
  if (fields.size() < 4 || fields[1].isEmpty() || !AllDigits(fields[2]) || !AllDigits(fields[3]))
    Fail(kErrBlockHeader);
  bool sizeOk = false;
  bool crcOk = false;
  info.idBlock = fields[1];
  info.blockSize = fields[2].toLongLong(&sizeOk);
  const qulonglong crc = fields[3].toULongLong(&crcOk);
  if (!sizeOk || !crcOk) Fail(kErrBlockHeader);
  info.blockCRC = std::uint32_t(crc);
  info.Passwd.clear();
  infoBlock = info;
  FErr = 0;
}

// ---- Reading ----------------------------------------------------------------------

QByteArray TE3KFile::PeekBytes(qsizetype count) const {
  if (!FHasStream || FPos >= MainStream.size()) return {};
  return MainStream.mid(FPos, count);
}

// Adds a running key that restarts with each block and wraps from 255 to 0. Sums wrap as well:
// byte 250 with key 10 becomes 4, and Unscramble turns 4 back into 250.
void TE3KFile::Scramble(QByteArray& data) {
  std::uint8_t k = kScrambleStart;
  for (char& c : data) c = char(std::uint8_t(std::uint8_t(c) + k++));
}

void TE3KFile::Unscramble(QByteArray& data) {
  std::uint8_t k = kScrambleStart;
  for (char& c : data) c = char(std::uint8_t(std::uint8_t(c) - k++));
}

// Recovers a plain text block whose length no longer matches its header, as after editing in a
// text editor. `start` is where this block's text begins in `out`; earlier contents stay
// untouched. `FErr` remains set to show that the text differs from what was saved.
void TE3KFile::RepairText(QByteArray& out, qsizetype start) {
  FErr = kErrDamagedData;
  const QByteArray delivered = out.mid(start);
  const qsizetype p = delivered.indexOf(kBlockMarker6);
  if (p >= 0) {
    // Edited shorter: the next block's header was read as data.
    out.truncate(start);
    out += NormaliseLineEnds(delivered.left(p));
    // Moves back to the next block's header. With a stated size of 100 and that header found at
    // offset 90, the position goes back by 10.
    FPos -= delivered.size() - p;
    return;
  }
  // Edited longer: the text goes on up to the next block, or up to the
  // trailer when this was the last one.
  const QByteArray rest = MainStream.mid(FPos);
  // The nearer of the two markers ends the text. If the header says 100 bytes and the text now has
  // 120, the 20 extra bytes are added and the position moves on by 20. Without a marker everything
  // left belongs to the text.
  qsizetype stop = rest.indexOf(kBlockMarker6);
  const qsizetype trailer = rest.indexOf(kTrailerMarker6);
  if (trailer >= 0 && (stop < 0 || trailer < stop)) stop = trailer;
  if (stop < 0) stop = rest.size();
  out += rest.left(stop);
  FPos += stop;
}

// Appends the decoded data to the stream without clearing it and returns the block's id. A CRC
// mismatch alone does not throw; it sets `FErr` and the data is still processed.
QByteArray TE3KFile::LoadBlock(QByteArray* Stream) {
  if (Stream == nullptr) return {};
  const QByteArray line = ReadBlockHeaderLine(false);
  GetInfoBlock(line, FInfoBlock);
  const std::int64_t size = FInfoBlock.blockSize;
  const std::int64_t left = MainStream.size() - FPos;
  bool atEnd = false;

  // Encoded blocks cannot be mended like plain text, so the full stored size has to be present. On
  // failure the position is put at the end, so that a loop on Eof stops.
  if (FInfoBlock.isCompress || FInfoBlock.isCrypt) {
    if (size > left) {
      FPos = MainStream.size();
      Fail(kErrDamagedData);
    }
    QByteArray data = MainStream.mid(FPos, qsizetype(size));
    FPos += size;
    // The CRC covers the bytes as stored, so it is compared before unscrambling and inflating.
    if (Crc(data) != FInfoBlock.blockCRC) FErr = kErrDamagedData;
    if (FErr == 0) {
      const QByteArray next = PeekBytes(6);
      if (next.size() == 6) {
        if (next == kTrailerMarker6)
          atEnd = true;
        else if (next != kBlockMarker6)
          Fail(kErrDamagedData);
      }
    }
    // AddBlock compresses first and scrambles second, so the steps are undone in the opposite
    // order.
    if (FInfoBlock.isCrypt) Unscramble(data);
    if (FInfoBlock.isCompress) {
      if (ZLibInflate(data, *Stream, kInflateLimit) != TZLibResult::Ok) Fail(kErrDamagedData);
    } else {
      Stream->append(data);
    }
  } else {
    FErr = 0;
    // A plain block may claim more bytes than are left, for instance after its text was shortened,
    // so the read is cut to what exists.
    const qsizetype take = qsizetype(std::min(size, left));
    const QByteArray data = MainStream.mid(FPos, take);
    FPos += take;
    if (Crc(data) != FInfoBlock.blockCRC) FErr = kErrDamagedData;
    const qsizetype start = Stream->size();
    Stream->append(data);
    const QByteArray next = PeekBytes(6);
    if (!next.isEmpty()) {
      if (next == kTrailerMarker6) {
        atEnd = true;
      } else if (next != kBlockMarker6) {
        // Only text can be resynchronised by searching for a marker; binary data followed by
        // anything but a marker is an error.
        if (FInfoBlock.IsBin) Fail(kErrDamagedData);
        RepairText(*Stream, start);
        // The repair moved the position, so the trailer may only now be next.
        if (PeekBytes(6) == kTrailerMarker6) atEnd = true;
      }
    } else if (FInfoBlock.IsText) {
      // The stated size reached the end of the stream, so the data may have swallowed following
      // blocks. If a block marker is inside, the text is cut there and the position returns to
      // that marker.
      const QByteArray delivered = Stream->mid(start);
      const qsizetype p = delivered.indexOf(kBlockMarker6);
      if (p >= 0) {
        Stream->truncate(start);
        *Stream += NormaliseLineEnds(delivered.left(p));
        FPos -= delivered.size() - p;
      }
    }
  }
  if (atEnd) MarkAtEnd();
  return FInfoBlock.idBlock;
}

// Replaces the list, unlike the byte version, which appends. For a binary block the list is left
// as it was, though the position has moved past the block.
QByteArray TE3KFile::LoadBlock(QStringList* Strings) {
  if (Strings == nullptr) return {};
  QByteArray data;
  const QByteArray id = LoadBlock(&data);
  if (FInfoBlock.IsBin) return id;
  // A byte order mark outweighs the type in the header: such a "Text" block is decoded as UTF-8,
  // and `FInfoBlock` is corrected to match.
  if (!FInfoBlock.IsUTF8 && data.startsWith(kUtf8Bom)) FInfoBlock.IsUTF8 = true;
  QString text;
  if (FInfoBlock.IsUTF8) {
    if (data.startsWith(kUtf8Bom)) data.remove(0, 3);
    text = QString::fromUtf8(data);
  } else {
    text = AnsiToString(data);
  }
  *Strings = SplitLines(text);
  return id;
}

// ---- Writing ----------------------------------------------------------------------

void TE3KFile::WriteBytes(const QByteArray& bytes) {
  FHasStream = true;
  const qsizetype overwrite = std::min<qsizetype>(bytes.size(), MainStream.size() - FPos);
  MainStream.replace(qsizetype(FPos), std::max<qsizetype>(overwrite, 0), bytes);
  FPos += bytes.size();
  FModified = true;
}

// Returns the id, either DefId or a generated one; a null stream writes nothing and gives an empty
// id.
QByteArray TE3KFile::AddBlock(const QByteArray* Stream, bool Compress, const QByteArray& Passwd, bool Binary,
                              const QByteArray& DefId) {
  if (Stream == nullptr) return {};
  const QByteArray id = DefId.isEmpty() ? GenerateId(gBlockIdCounter) : DefId;
  QByteArray type = Binary ? "Bin" : "UTF8";
  QByteArray data = *Stream;
  if (Compress) {
    data = ZLibCompress(data, 9);
    type += 'Z';
  }
  if (!Passwd.isEmpty()) {
    Scramble(data);
    type += 'C';
  }
  const std::uint32_t crc = Crc(data);
  // Size and CRC describe the encoded data, which is what LoadBlock reads and checks before
  // decoding.
  const QByteArray header = QByteArray(kBlockMarker) + type + "_V_1.0.0 " + id + ' ' +
                            QByteArray::number(data.size()) + ' ' + QByteArray::number(crc) + " \n";
  // A header the reader would refuse is never written.
  if (header.size() > kBlockHeaderMax || id.contains(' ') || id.contains('\n') || id.contains('\r'))
    Fail(kErrBlockHeader);
  WriteBytes(header + data);
  ++FBlockCount;
  // Describes the block just written the way LoadBlock describes one just read.
  FInfoBlock = TInfoBlock();
  FInfoBlock.Version = THeaderVersion{1, 0, 0};
  FInfoBlock.isCompress = Compress;
  FInfoBlock.isCrypt = !Passwd.isEmpty();
  FInfoBlock.IsBin = Binary;
  FInfoBlock.IsText = !Binary;
  FInfoBlock.IsUTF8 = !Binary;
  FInfoBlock.Passwd = Passwd;
  FInfoBlock.idBlock = id;
  FInfoBlock.blockSize = data.size();
  FInfoBlock.blockCRC = crc;
  return id;
}

QByteArray TE3KFile::AddBlock(const QStringList* Strings, bool Compress, const QByteArray& Passwd, bool Binary,
                              const QByteArray& DefId) {
  if (Strings == nullptr) return {};
  // An empty list still makes a block holding only the byte order mark, which reads back as no
  // lines.
  QByteArray bytes(kUtf8Bom);
  for (const QString& line : *Strings) bytes += line.toUtf8() + "\r\n";
  return AddBlock(&bytes, Compress, Passwd, Binary, DefId);
}

// ---- Rewriting --------------------------------------------------------------------

void TE3KFile::Update(const QString& newName, bool DefCompress, TE3KDefaultMode DefaultMode) {
  // Comparing absolute paths recognises the same file under a relative and a full name. Such a
  // rewrite is built in memory, because the source is still being read from this object.
  const bool inPlace = newName == FFileName ||
                       (!FFileName.isEmpty() && QFileInfo(newName).absoluteFilePath() == QFileInfo(FFileName).absoluteFilePath());
  std::unique_ptr<TE3KFile> owned =
      inPlace ? std::make_unique<TE3KFile>(static_cast<const QByteArray*>(nullptr), true)
              : std::make_unique<TE3KFile>(newName, true);
  TE3KFile& target = *owned;

  // Writes what the callback supplied, the stream before the lines, and tells whether there was
  // anything to write. An empty id makes AddBlock generate one.
  const auto addEventData = [&target](const QByteArray& stream, const QStringList& lines, bool compress, bool binary,
                                      const QByteArray& id) {
    if (!stream.isEmpty()) {
      target.AddBlock(&stream, compress, QByteArray(), binary, id);
      return true;
    }
    if (!lines.isEmpty()) {
      target.AddBlock(&lines, compress, QByteArray(), binary, id);
      return true;
    }
    return false;
  };

  try {
    First();
    while (!Eof()) {
      TInfoBlock info;
      // The header is only peeked at, so the callback can decide by id while the position still
      // stands on the block.
      GetInfoBlock(ReadBlockHeaderLine(true), info);
      TE3KAction action = TE3KAction::a3k_Copy;
      bool binary = DefaultMode == TE3KDefaultMode::dm_Bin;
      QByteArray stream;
      QStringList lines;
      if (FOnGetBlock) FOnGetBlock(this, info.idBlock, stream, lines, binary, action);
      if (action == TE3KAction::a3k_Insert) {
        // Insert before the current block and offer it again; an insert
        // without data copies the block (offering it again would never end).
        if (addEventData(stream, lines, info.isCompress, binary, QByteArray())) continue;
        action = TE3KAction::a3k_Copy;
      }
      QByteArray old;
      // Needed for every remaining action, since loading is what moves the position to the next
      // block.
      LoadBlock(&old);
      switch (action) {
        case TE3KAction::a3k_Copy:
          target.AddBlock(&old, FInfoBlock.isCompress, QByteArray(), FInfoBlock.IsBin, FInfoBlock.idBlock);
          break;
        case TE3KAction::a3k_Update:
          // Keeps the block's id and compression setting. When the callback gave no data nothing
          // is written, and the block is missing from the result.
          addEventData(stream, lines, info.isCompress, binary, info.idBlock);
          break;
        default:
          break;
      }
    }
    // Once the old blocks are through, the callback is asked with an empty id for blocks to
    // append, until it returns neither stream nor lines. DefCompress applies here because there is
    // no old block to take the setting from.
    if (FOnGetBlock) {
      for (;;) {
        TE3KAction action = TE3KAction::a3k_Insert;
        bool binary = DefaultMode == TE3KDefaultMode::dm_Bin;
        QByteArray stream;
        QStringList lines;
        FOnGetBlock(this, QByteArray(), stream, lines, binary, action);
        if (stream.isEmpty() && lines.isEmpty()) break;
        if (action == TE3KAction::a3k_Copy || action == TE3KAction::a3k_Insert)
          addEventData(stream, lines, DefCompress, binary, QByteArray());
      }
    }
    if (!inPlace) {
      target.Save();
      // Save writes again on each call while NoSave is false, so this keeps the target's
      // destructor from writing the file a second time.
      target.NoSave = true;
    }
  } catch (...) {
    // Nothing half-written reaches the new file.
    target.NoSave = true;
    throw;
  }

  if (inPlace) {
    MainStream = target.MainStream;
    FBlockCount = target.FBlockCount;
    // For an object opened from a file MainStream has to contain the trailer, because SavedBytes
    // returns it unchanged.
    if (FOnFile) MainStream += Trailer(FBlockCount);
    // An object opened for reading has NoSave set, and Save then writes only when the data is
    // marked as modified.
    FModified = true;
    Save();
    // The new bytes carry the header of the temporary container, so this takes over its id and
    // puts the position on the first block.
    ReadFileHeader();
  }
}

// ---- Saving -----------------------------------------------------------------------

QByteArray TE3KFile::SavedBytes() const { return FOnFile ? MainStream : MainStream + Trailer(FBlockCount); }

// Containers opened for saving are written on each call, those opened for reading only after a
// change, those from a stream not at all. `FModified` is cleared after the write, so a failed save
// can be tried again.
void TE3KFile::Save() {
  if (FFromStream || FFileName.isEmpty()) return;
  if (NoSave && !(FOnFile && FModified)) return;
  SaveTo(FFileName, SavedBytes());
  FModified = false;
}

void TE3KFile::SaveTo(const QString& fileName, const QByteArray& bytes) {
  const QFileInfo info(fileName);
  if (info.exists() && ReadOnlyFile(info)) return;  // a write-protected file stays as it is
  // QSaveFile writes to a temporary file and replaces the target on commit, so a failure before
  // that leaves the old file intact.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw EE3KError(0, QStringLiteral("Nie można zapisać pliku \"%1\".").arg(fileName));
}

}  // namespace ekspedon
