#pragma once

// E3K block container: a file of independent data blocks, text or binary,
// each optionally zlib-packed and optionally scrambled, each with its own
// identifier, size and CRC. Every header is one short single-byte line, so an
// unpacked text block stays readable; text blocks edited by hand, whose sizes
// no longer match, are repaired on reading.
//
//   file header  FF FF FF "E3K_V_1.0.0 <IdFile> " LF            (<= 72 bytes)
//   block        FE FE FE "E3K_<type>_V_1.0.0 <id> <size> <crc> " LF (<= 78)
//                then exactly <size> stored bytes
//   trailer      FD FD FD "E3K_" and the block count in 8 digits
//
// The container keeps its whole content in memory. A container on a file is
// written back only through a temporary file in the same folder that then
// replaces the old one, so a failed save never leaves a truncated file.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace ekspedon {

// Raised with the container's message; Err() holds the same code.
class EE3KError : public std::runtime_error {
 public:
  EE3KError(int code, const QString& message)
      : std::runtime_error(message.toStdString()), code_(code), message_(message) {}
  int Code() const { return code_; }
  const QString& Message() const { return message_; }

 private:
  int code_;
  QString message_;
};

struct THeaderVersion {
  std::uint16_t A = 0;
  std::uint16_t B = 0;
  std::uint16_t C = 0;
  // A in the low half, B in the high half.
  std::uint32_t AB() const { return std::uint32_t(A) | (std::uint32_t(B) << 16); }
};

struct TInfoBlock {
  THeaderVersion Version;
  bool isCompress = false;
  bool isCrypt = false;
  bool IsBin = false;
  bool IsText = false;
  bool IsUTF8 = false;
  QByteArray Passwd;  // memory only, never stored
  QByteArray idBlock;
  std::int64_t blockSize = 0;
  std::uint32_t blockCRC = 0;
};

enum class TE3KAction { a3k_Copy, a3k_Update, a3k_Insert, a3k_Delete };
enum class TE3KDefaultMode { dm_Text, dm_Bin };

class TE3KFile;

// Asked for every block during Update (and, with an empty identifier, for
// blocks to append at the end). Stream and Strings come empty; Binary and
// Action come preset.
using TE3KGetBlockEvent = std::function<void(TE3KFile* Sender, const QByteArray& idBlock, QByteArray& Stream,
                                             QStringList& Strings, bool& Binary, TE3KAction& Action)>;

class TE3KFile {
 public:
  // Error codes.
  static constexpr int kErrHeaderVersion = 1;
  static constexpr int kErrUnknownFormat = 2;
  static constexpr int kErrNoTrailer = 4;
  static constexpr int kErrBlockHeader = 10;
  static constexpr int kErrBlockFormat = 11;
  static constexpr int kErrNewerVersion = 12;
  static constexpr int kErrDamagedData = 30;

  // Largest content one packed block may inflate to.
  static constexpr qsizetype kInflateLimit = qsizetype(256) * 1024 * 1024;
  // The scrambler's first addend (shared by writer and reader).
  static constexpr std::uint8_t kScrambleStart = 0x5A;

  // A container on a file. ToSave false: the file is read (read-only when it
  // cannot be written) and checked at once; a missing file gives a container
  // without content. ToSave true: a fresh container, written to the file by
  // Save() and at destruction.
  TE3KFile(const QString& AFileName, bool ToSave);
  // A container in memory, never saved. ToSave false with a stream: the
  // stream's content is checked and read.
  TE3KFile(const QByteArray* AStream, bool ToSave);
  // Saves (errors are logged, not raised: call Save() to see them).
  ~TE3KFile();
  TE3KFile(const TE3KFile&) = delete;
  TE3KFile& operator=(const TE3KFile&) = delete;

  // Appends a block at the current position; its identifier (DefId, or a
  // generated one). Nothing happens for a null Stream.
  QByteArray AddBlock(const QByteArray* Stream, bool Compress, const QByteArray& Passwd, bool Binary,
                      const QByteArray& DefId = QByteArray());
  // The lines stored as UTF-8 with byte-order mark, lines ending in CR LF.
  QByteArray AddBlock(const QStringList* Strings, bool Compress, const QByteArray& Passwd, bool Binary,
                      const QByteArray& DefId = QByteArray());
  // Reads the block at the current position and appends its content to
  // Stream; the block's identifier. Nothing happens for a null Stream.
  QByteArray LoadBlock(QByteArray* Stream);
  // Reads a text block into lines (a binary block leaves them untouched).
  QByteArray LoadBlock(QStringList* Strings);

  void First();
  bool Eof() const;
  void Clear();
  // Parses a block header line (without LF); raises on a fault.
  void GetInfoBlock(const QByteArray& ABlockHeader, TInfoBlock& infoBlock);
  // Rewrites the container block by block as OnGetBlock decides; to
  // newName, or in place when newName is the container's own file name.
  void Update(const QString& newName, bool DefCompress, TE3KDefaultMode DefaultMode);
  // Writes a modified or new container to its file (see the class comment).
  void Save();

  const QString& FileName() const { return FFileName; }
  int Err() const { return FErr; }
  void SetErr(int value) { FErr = value; }
  int BlockCount() const { return FBlockCount; }
  const TE3KGetBlockEvent& OnGetBlock() const { return FOnGetBlock; }
  void SetOnGetBlock(TE3KGetBlockEvent value) { FOnGetBlock = std::move(value); }
  QByteArray IdFile();
  void SetIdFile(const QByteArray& value) { FIdFile = value; }
  std::int64_t Position() const { return FHasStream ? FPos : -1; }
  void SetPosition(std::int64_t value);
  bool FileReadOnly() const { return FFileReadOnly; }
  const QByteArray& FileHeader() const { return FileHeaderLine; }
  const TInfoBlock& InfoBlock() const { return FInfoBlock; }
  // The whole content in memory (without the trailer of a container being
  // written).
  const QByteArray& Content() const { return MainStream; }
  // The bytes a save writes.
  QByteArray SavedBytes() const;

  // The stored form of a payload and back (packing and scrambling).
  static void Scramble(QByteArray& data);
  static void Unscramble(QByteArray& data);

 private:
  [[noreturn]] void Fail(int code, bool trailerMessage = false);
  void CheckOpened();
  void ReadFileHeader();
  QByteArray ReadBlockHeaderLine(bool keepPosition);
  void WriteBytes(const QByteArray& bytes);
  void MarkAtEnd() { FPos = MainStream.size(); }
  QByteArray PeekBytes(qsizetype count) const;
  void RepairText(QByteArray& out, qsizetype start);
  void WriteFreshHeader();
  void SaveTo(const QString& fileName, const QByteArray& bytes);

  QString FFileName;
  bool FHasStream = false;
  bool FOnFile = false;     // read from FFileName: saved only when changed
  bool FModified = false;
  QByteArray MainStream;
  std::int64_t FPos = 0;
  int FErr = 0;
  int FBlockCount = 0;
  TE3KGetBlockEvent FOnGetBlock;
  QByteArray FIdFile;
  bool FFileReadOnly = false;
  QByteArray FileHeaderLine;
  bool NoSave = true;
  bool FFromStream = false;
  TInfoBlock FInfoBlock;
};

}  // namespace ekspedon
