#pragma once

// In-memory INI files: a pure in-memory INI text, or a file-backed INI file
// whose parsed sections are shared by every object open on the same file in
// the process. Each object keeps its own pending sections on top of the
// shared ones; a save merges them section by section into the file as it is
// on disk at that moment.
//
// The program and the sending library carry the same INI file with a few
// different rules; TFastMemIniFileBase holds the one implementation and
// TIniRules the differences. The program's class is TFastMemIniFile
// (vosk2lib/UVosk2INIFiles.h), the library's is ekspedon::TFastMemIniFile
// (vosk2lib/ekspedon/UMRVIniFiles2.h).
//
// Files are never rewritten in place: a save writes a temporary file in the
// same folder and renames it over the old one. Processes coordinate through
// an advisory lock on a lock file beside the INI file ("<name>.lock"):
// readers share it, a save or Lock() holds it alone; a lock held by another
// is waited for in steps of 100 ms for up to 5 s.
//
// Objects are used by one thread at a time; objects on the same file share
// their sections without a lock, so they must stay on one thread.

#include "vosk2lib/IniFiles.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

// An ordered list of text lines with two sorted look-up indexes (letter case
// ignored; among equal entries the one added last is found): one of whole
// lines and one of names (the text before the first "="). Each line may own
// a list of its own (a list of sections owns each section's lines).
class TFastStringList {
 public:
  // With `plainLineIsName` a line without "=" is a name of its own (the
  // program's rule); otherwise such a line has an empty name.
  explicit TFastStringList(bool plainLineIsName = false);
  ~TFastStringList();
  TFastStringList(const TFastStringList&) = delete;
  TFastStringList& operator=(const TFastStringList&) = delete;

  int Add(const QString& s);
  int AddObject(const QString& s, std::unique_ptr<TFastStringList> object);
  void Delete(int index);
  void Clear();
  int Count() const { return static_cast<int>(FList.size()); }
  // Whole-line look-up; -1 when absent.
  int IndexOf(const QString& s) const;
  // Look-up by name; -1 when absent.
  int IndexOfName(const QString& name) const;
  // Copies lines and (deeply) their lists.
  void AddStrings(const TFastStringList& other);
  void AddStrings(const QStringList& lines);
  void Assign(const TFastStringList& other);
  void Assign(const QStringList& lines);
  QStringList AsStrings() const;
  const QString& Strings(int index) const { return FList[static_cast<size_t>(index)].text; }
  // An identical text changes nothing; another text re-indexes the line.
  void SetStrings(int index, const QString& s);
  TFastStringList* Objects(int index) const { return FList[static_cast<size_t>(index)].object.get(); }
  QString GetName(int index) const;
  // The text after the first "=" (empty without one).
  QString GetValue(int index) const;
  bool PlainLineIsName() const { return plainLineIsName_; }

  void Use(bool use) { FUseCount += use ? 1 : -1; }
  bool Used() const { return FUseCount > 0; }

 private:
  struct Line {
    QString text;
    std::unique_ptr<TFastStringList> object;
  };
  using Index = std::multimap<QString, int>;

  bool HasName(const QString& line) const;
  QString NameOf(const QString& line) const;
  void IndexLine(int pos);
  void UnindexLine(int pos);
  static void Remove(Index& index, const QString& key, int pos);
  static int Find(const Index& index, const QString& key);

  int FUseCount = 0;
  Index FValueList;  // whole lines
  Index FNameList;   // names
  std::vector<Line> FList;
  bool plainLineIsName_;
};

// What differs between the program's INI file and the library's.
struct TIniRules {
  // Lines are trimmed of blanks and control characters when parsed (library);
  // otherwise kept as they are, and a header is recognised untrimmed.
  bool trimLines = false;
  // A line without "=" is a key of that whole name with an empty value.
  bool plainLineIsKey = true;
  // WriteString of the value already there changes nothing.
  bool skipUnchangedWrite = true;
  // Writing into an erased section commits the erasure first; otherwise the
  // erase mark stays pending beside the new content.
  bool commitErasureBeforeWrite = true;
  // EraseSection only marks a section that has lines.
  bool eraseOnlyNonEmpty = true;
  // DeleteKey makes the section pending only when the key exists (else when
  // the section exists).
  bool deleteKeyOnlyWhenPresent = true;
  // WriteSectionValues replaces the section (else merges line by line).
  bool writeSectionValuesReplaces = true;
  // SetStrings and Text put the parsed lines into the pending sections (else
  // into the loaded ones).
  bool setStringsIntoPending = true;
  // A shared store is loaded only by the first object on a file (else every
  // new object re-reads the file into it).
  bool loadOnlyFirstUser = true;
  // Destruction saves pending changes (reporting a failure with qWarning);
  // otherwise they are discarded.
  bool saveOnDestroy = true;
  // Delta files carry erased sections as empty "!DEL_" sections.
  bool deltaCarriesErasures = false;
  // UpdateFile writes UTF-8 with a byte-order mark whatever the file had.
  bool alwaysUtf8Bom = false;
  // UpdateFile writes even without pending changes.
  bool saveWhenUnmodified = false;
  // Delta files are written in the 8-bit code page (else UTF-8 with a mark).
  bool deltaInAnsi = true;
  // A Lock() that times out raises (else it answers false).
  bool lockRaises = true;
  // The nested busy cursor is shown while a save waits for the file.
  bool busyWhileWaiting = true;
  // UpdateFileNew does nothing in memory mode.
  bool deltaSkippedInMemoryMode = true;
  // UpdateFile of an object without a file moves the pending changes into
  // its loaded sections (else it does nothing).
  bool memoryUpdateCommits = false;
  // Which process-wide set of shared stores the objects use.
  bool libraryStores = false;
  QString blockedText;  // UpdateFile's exception, %1 the file name
  QString timeoutText;  // errTx of -20, %1 the file name

  static TIniRules Program();
  static TIniRules Library();
};

// Text encodings of an INI file. Ansi is the 8-bit code page (Windows-1250).
enum class TIniEncoding { None, Ansi, Utf8, Utf16LE, Utf16BE };

class TIniStoreRegistry;
class TLockFile;

class TFastMemIniFileBase : public TCustomIniFile {
 public:
  ~TFastMemIniFileBase() override;

  // Error codes of the last file error (errNum): 0, -3 file cannot be
  // created or written, -10 folder cannot be created, -20 time-out waiting
  // for the file. errTx holds the message. Nothing resets them.
  int errNum = 0;
  QString errTx;

  QString FileName() const override;
  bool MemoryMode() const { return FMemoryMode; }

  QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) override;
  QString ReadString(const QString& section, const QString& ident) { return ReadString(section, ident, QString()); }
  void WriteString(const QString& section, const QString& ident, const QString& value) override;
  using TCustomIniFile::ReadSections;
  void ReadSection(const QString& section, QStringList& strings) override;
  void ReadSections(QStringList& strings) override;
  void ReadSectionValues(const QString& section, QStringList& strings) override;
  void WriteSectionValues(const QString& section, const QStringList& strings);
  void EraseSection(const QString& section) override;
  void DeleteKey(const QString& section, const QString& ident) override;
  void RenameSection(const QString& oldName, const QString& newName);

  // Writes the loaded sections to the file (merged with what the file holds
  // now). Raises EIniFileError when the file cannot be held for writing or
  // written; pending changes then stay pending.
  void UpdateFile() override;
  // Applies the pending changes to the loaded sections (re-reading the file
  // first when it changed on disk). Always true.
  bool UpdateSections();
  // Writes the pending changes alone to `fileName` (a delta file). False when
  // the folder or the file cannot be created or written (errNum, errTx).
  bool UpdateFileNew(const QString& fileName);
  // Adds the sections of a delta file to the pending changes.
  void LoadValuesNew(const QString& fileName);

  // The loaded sections / the pending changes as INI lines: per section a
  // header, its lines and an empty line.
  void GetStrings(QStringList& list) const;
  void GetStringsNew(QStringList& list) const;
  void SetStrings(const QStringList& list);
  void SetStringsNew(const QStringList& list, bool clear = false);

  bool Modified() const;
  void ClearNew();
  // Empties the loaded sections (every object sharing them sees that).
  void Clear();

  bool Lock();
  bool Unlock();
  bool Locked() const { return LockCount > 0; }
  void Rename(const QString& newFileName) { FNewFileName = newFileName; }

  TIniEncoding Encoding() const { return FInternalEncoding; }
  void SetEncoding(TIniEncoding encoding) { FInternalEncoding = encoding; }

  // How long file access waits for another holder (5 s; tests shorten it).
  void SetFileAccessTimeout(int ms) { fileAccessTimeoutMs_ = ms; }

  const TIniRules& Rules() const { return rules_; }

 protected:
  TFastMemIniFileBase(const QString& fileName, TIniRules rules, const TFormatSettings& formatSettings,
                      bool noWriteBOM, TIniEncoding encoding);
  bool Refresh();
  void SetModified(bool value);
  QString Text() const;
  void SetText(const QString& text);

 private:
  struct TFileStamp {
    qint64 mtimeNs = 0;
    qint64 size = 0;
    quint64 inode = 0;
    bool exists = false;
    bool operator==(const TFileStamp&) const = default;
  };

  QString EffectiveFileName() const;
  TFileStamp CurrentStamp() const;
  // The pending entry of a section (content) or of its erasure; -1 when none.
  int PendingIndex(const QString& section) const;
  int ErasedIndex(const QString& section) const;
  // The lines a read sees, or null.
  const TFastStringList* VisibleSection(const QString& section) const;
  // The pending copy of a section, made on first change.
  TFastStringList& PendingSection(const QString& section);
  void MergeLine(TFastStringList& list, const QString& line) const;
  std::unique_ptr<TFastStringList> NewList() const;
  void ParseInto(const QStringList& lines, bool intoStore);
  void LoadFromFile();
  QByteArray Encode(const QStringList& lines, TIniEncoding encoding, bool bom) const;
  QStringList Decode(const QByteArray& bytes, TIniEncoding* detected) const;
  bool ReadFileLines(const QString& fileName, QStringList& lines, TIniEncoding* detected) const;
  bool EnsureFolder(const QString& fileName);
  bool OpenForRead();
  bool OpenForWrite();
  void ReleaseFile();
  bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes);
  void SetError(int code, const QString& text);
  bool SaveToFile();

  TIniRules rules_;
  TFileStamp FFileStamp;
  std::unique_ptr<TLockFile> FFileLock;
  int UseCountFileStream = 0;
  bool FHoldForWrite = false;
  int LockCount = 0;
  QString FCreateName;   // the name the store was taken under
  QString FNewFileName;  // set by Rename
  TFastStringList* FSections = nullptr;
  std::unique_ptr<TFastStringList> FOwnSections;  // memory mode
  TFastStringList FSectionsNew;                    // pending: section -> lines, "!DEL_" + name for erasures
  bool FMemoryMode = false;
  TIniEncoding FInternalEncoding = TIniEncoding::None;
  bool FNoWriteBOM = false;
  bool FIsLoadValues = false;
  bool FLastLoadFailed = false;
  int fileAccessTimeoutMs_ = 5000;
};
