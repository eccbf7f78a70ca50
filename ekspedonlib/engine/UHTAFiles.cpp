/*
 * Serves named entries out of one in-memory byte array through a text index. A load checks the
 * signature and the trailing index length, cuts out the index and enters each line in both a list
 * and a case-insensitive look-up. CopyToStream finds a line through that look-up and parses its
 * offset and length, which count from the start of the whole archive. Entries can also be appended
 * after loading, through the same index.
 */
#include "ekspedonlib/engine/UHTAFiles.h"

#include "ekspedonlib/engine/UE3K.h"
#include "platform/CodePage.h"
#include "vosk2lib/ekspedon/UVosk2LIBCodePage.h"

#include <QFile>

namespace ekspedon {

namespace {

constexpr char kSignature[] = "HTA01";
// Must equal the length of kSignature without its terminating zero, since the size checks below
// rest on it.
constexpr qsizetype kSignatureSize = 5;
constexpr qsizetype kIndexLengthDigits = 6;
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

[[noreturn]] void ReadError() { throw EHTAError(tHTAFile::ReadErrorText()); }

// Accepts digits only, so signs and blanks that toLongLong would take are refused and the result
// is never negative. The range checks of the callers rely on that. Empty text and overflow also
// give false.
bool ReadNumber(const QString& text, qint64& value) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  bool ok = false;
  value = text.toLongLong(&ok);
  return ok;
}

// A name that came as undecoded UTF-8 (its 8-bit form read as UTF-8).
QString ReadBackAsUtf8(const QString& name) {
  const QByteArray bytes = StringToAnsi(name);
  return IsValidUtf8(bytes) ? QString::fromUtf8(bytes) : name;
}

// Only the first dot counts: "a.b.htm" becomes "a_.b.htm".
QString WithUnderscoreBeforeDot(const QString& name) {
  QString out = name;
  const qsizetype dot = out.indexOf(QLatin1Char('.'));
  if (dot >= 0) out.insert(dot, QLatin1Char('_'));
  return out;
}

}  // namespace

void tHTAFile::Clear() {
  FFileName.clear();
  FHTAList.clear();
  FIndex.clear();
  FArchive.clear();
}

void tHTAFile::AddIndexLine(const QString& line) {
  FHTAList.append(line);
  const qsizetype eq = line.indexOf(QLatin1Char('='));
  const QString key = (eq >= 0 ? line.left(eq) : line).toUpper();
  // The first line of a name wins; later duplicates stay in FHTAList but are not found. The stored
  // position stays valid because lines are only appended.
  if (!FIndex.contains(key)) FIndex.insert(key, int(FHTAList.size() - 1));
}

int tHTAFile::IndexOf(const QString& name) const { return FIndex.value(name.toUpper(), -1); }

void tHTAFile::LoadFromStream(const QByteArray* Stream) {
  if (Stream == nullptr) return;
  // Cleared before any check, so a failed load leaves no entries behind; FArchive is set only once
  // the index has been read.
  FHTAList.clear();
  FIndex.clear();
  FArchive.clear();

  QByteArray archive;
  // The literal is split because the hex escape would otherwise take in the following "E3".
  if (Stream->startsWith("\xFF\xFF\xFF" "E3K")) {
    TE3KFile container(Stream, false);
    container.LoadBlock(&archive);
  } else {
    archive = *Stream;
  }

  const qsizetype size = archive.size();
  if (size < kSignatureSize + kIndexLengthDigits || !archive.startsWith(kSignature)) ReadError();
  qint64 indexLength = 0;
  if (!ReadNumber(QString::fromLatin1(archive.right(kIndexLengthDigits)), indexLength)) ReadError();
  if (indexLength > size - kSignatureSize - kIndexLengthDigits) ReadError();
  // With 100 bytes and an index length of 30, the index starts at 100 - 6 - 30 = 64 and ends just
  // before the six digits.
  const QByteArray index = archive.mid(size - kIndexLengthDigits - qsizetype(indexLength), qsizetype(indexLength));

  const QStringList lines = AnsiToString(index).split(QStringLiteral("\r\n"));
  for (const QString& line : lines)
    if (!line.isEmpty()) AddIndexLine(line);
  FArchive = archive;
}

void tHTAFile::LoadFromFile(const QString& FileName) {
  QFile file(FileName);
  if (!file.exists()) throw EHTAError(QStringLiteral("Nie odnaleziono danych %1.").arg(FileName));
  if (!file.open(QIODevice::ReadOnly)) ReadError();
  const QByteArray data = file.readAll();
  LoadFromStream(&data);
}

void tHTAFile::CopyToStream(QByteArray* stream, const QString& AFileName) const {
  if (stream == nullptr || AFileName.isEmpty() || FArchive.isEmpty()) return;
  QString name = AFileName;
  name.replace(QLatin1Char('/'), QLatin1Char('\\'));
  name.replace(QStringLiteral("%20"), QStringLiteral(" "));

  const QString asUtf8 = ReadBackAsUtf8(name);
  // Tried in order, first hit wins: the name as given, then its UTF-8 reading, then both with the
  // underscore.
  QStringList keys{name.toUpper(), asUtf8};
  if (name.contains(QLatin1Char('.'))) keys << WithUnderscoreBeforeDot(name) << WithUnderscoreBeforeDot(asUtf8);
  int line = -1;
  for (const QString& key : keys) {
    line = IndexOf(key);
    if (line >= 0) break;
  }
  if (line < 0) throw EHTAError(QStringLiteral("Nie odnaleziono danych %1.").arg(name));

  const QString entry = FHTAList[line];
  const QString value = entry.mid(entry.indexOf(QLatin1Char('=')) + 1);
  const qsizetype comma = value.indexOf(QLatin1Char(','));
  qint64 offset = 0;
  qint64 length = 0;
  if (comma < 0 || !ReadNumber(value.left(comma), offset) || !ReadNumber(value.mid(comma + 1), length)) ReadError();
  // Subtracting instead of adding offset and length avoids an overflow with huge numbers.
  if (offset > FArchive.size() || length > FArchive.size() - offset) ReadError();

  // The length test keeps the mark inside this entry, not partly in the next one.
  if (length >= 3 && FArchive.mid(qsizetype(offset), 3) == kUtf8Bom) {
    const QByteArray utf8 = FArchive.mid(qsizetype(offset) + 3, qsizetype(length) - 3);
    stream->append(StringToAnsi(QString::fromUtf8(utf8)));
  } else {
    stream->append(FArchive.mid(qsizetype(offset), qsizetype(length)));
  }
}

void tHTAFile::AddFromStream(const QByteArray* stream, const QString& AFileName) {
  if (stream == nullptr || AFileName.isEmpty() || FArchive.isEmpty()) return;
  if (IndexOf(AFileName) >= 0) return;
  // The bytes go behind the old index and its digits, which stay unchanged: 20 bytes added to a
  // 100-byte archive are listed as "name=100,20".
  const qsizetype offset = FArchive.size();
  FArchive.append(*stream);
  AddIndexLine(AFileName + QLatin1Char('=') + QString::number(offset) + QLatin1Char(',') +
               QString::number(stream->size()));
}

}  // namespace ekspedon
