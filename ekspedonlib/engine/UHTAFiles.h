#pragma once

// HTA archive: several named files (schemas, help pages, pictures) one after
// another in one byte stream, with an index at its end:
//
//   "HTA01" | entry bytes ... | index lines "name=offset,length" CR LF ... |
//   the index length as 6 decimal digits
//
// An archive may also come wrapped as the first block of an E3K container.
// Offsets and lengths come from the file: they are checked against the bytes
// present before anything is copied.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace ekspedon {

class EHTAError : public std::runtime_error {
 public:
  explicit EHTAError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }

 private:
  QString message_;
};

class tHTAFile {
 public:
  // Reads an archive (bare or wrapped) from the start of Stream, replacing
  // what was loaded; nothing happens without a stream.
  void LoadFromStream(const QByteArray* Stream);
  // The same from a file; a missing file raises "Nie odnaleziono danych %s.".
  void LoadFromFile(const QString& FileName);
  // Appends the entry's bytes to stream (a UTF-8 entry with byte-order mark
  // comes out in the library's 8-bit code page, without the mark). Nothing
  // happens for a null stream, an empty name or an empty archive.
  void CopyToStream(QByteArray* stream, const QString& AFileName) const;
  // Adds an entry in memory; nothing happens when the name is present.
  void AddFromStream(const QByteArray* stream, const QString& AFileName);
  void Clear();

  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& value) { FFileName = value; }
  // The index lines, "name=offset,length".
  const QStringList& HTAList() const { return FHTAList; }
  bool IsLoaded() const { return !FArchive.isEmpty(); }

  static QString ReadErrorText() { return QStringLiteral("Wystapił błąd odczytu tekstu pomocy."); }

 private:
  int IndexOf(const QString& name) const;
  void AddIndexLine(const QString& line);

  QString FFileName;
  QStringList FHTAList;
  QHash<QString, int> FIndex;  // upper-cased name -> line
  QByteArray FArchive;
};

}  // namespace ekspedon
