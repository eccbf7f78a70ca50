/*
 * Keeps INI files in memory as sections of lines and writes changes back under a file lock. Loaded
 * sections sit in a store shared by the objects open on one path, while each object collects its
 * own edits as whole-section copies and erasure markers. Reads look at the edits first, then at
 * the store. Saving takes the exclusive lock, reloads the file if its stamp changed, applies the
 * edits to the store, writes the result and only then drops the edits. A TIniRules value selects
 * between two behaviours at many of these steps.
 */
#include "vosk2lib/FastMemIniCore.h"

#include "platform/CodePage.h"
#include "platform/LockFile.h"
#include "vosk2lib/UVosk2LibUtils.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSet>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An erased section is recorded in FSectionsNew as an empty section whose name has this prefix, so
// erasing "Net" adds "!DEL_Net". Markers and pending copies share one list, and its order matters
// when UpdateSections() replays it.
const QString kDeletePrefix = QStringLiteral("!DEL_");

// Section names, keys and whole lines are indexed in this form, so lookups ignore case while the
// stored text keeps its own.
QString FoldKey(const QString& s) { return s.toCaseFolded(); }

// The class library's Trim: blanks and control characters at both ends.
QString TrimCtl(const QString& s) {
  int b = 0;
  int e = s.size();
  while (b < e && s[b].unicode() <= 0x20) ++b;
  while (e > b && s[e - 1].unicode() <= 0x20) --e;
  return s.mid(b, e - b);
}

// The length test keeps a lone "[" or "]" from counting as a header. "[]" does count and names the
// section with the empty name.
bool IsHeader(const QString& line) {
  return line.size() >= 2 && line.front() == QLatin1Char('[') && line.back() == QLatin1Char(']');
}

// Accepts CR, LF and CRLF, also mixed. A trailing line end adds no empty line: "a\r\nb\n" gives
// "a" and "b", while "a\n\nb" gives "a", "" and "b".
QStringList SplitLines(const QString& text) {
  QStringList lines;
  int start = 0;
  const int n = text.size();
  for (int i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      lines.append(text.mid(start, i - start));
      // Skips the LF of a CRLF pair; otherwise each pair would yield an extra empty line.
      if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
      start = i + 1;
    }
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
}

QString FolderError(const QString& folder) {
  return QStringLiteral("Odmowa utworzenia katalogu:\r\n\r\n \"") + folder + QStringLiteral("\" !");
}

QString CreateError(const QString& file) {
  return QStringLiteral("B\u0142\u0105d utworzenia pliku: \r\n\r\n \"") + file + QStringLiteral("\" !");
}

QString Substitute(const QString& pattern, const QString& file) {
  QString s = pattern;
  return s.replace(QStringLiteral("%s"), file);
}

}  // namespace

// ---------------------------------------------------------------------------
// TFastStringList

TFastStringList::TFastStringList(bool plainLineIsName) : plainLineIsName_(plainLineIsName) {}

TFastStringList::~TFastStringList() = default;

// Decides whether a line enters the name index. With plainLineIsName_ off, a line without '=' can
// be found only by its whole text.
bool TFastStringList::HasName(const QString& line) const {
  return plainLineIsName_ || line.contains(QLatin1Char('='));
}

// The name ends at the first '=', so "a=b=c" has the name "a", and GetValue() gives "b=c".
QString TFastStringList::NameOf(const QString& line) const {
  const int eq = line.indexOf(QLatin1Char('='));
  if (eq >= 0) return line.left(eq);
  return plainLineIsName_ ? line : QString();
}

// Reads the text back from FList, so the line must already be stored at `pos`. Each line is
// indexed under its whole text and, if it has one, under its name.
void TFastStringList::IndexLine(int pos) {
  const QString& line = FList[static_cast<size_t>(pos)].text;
  FValueList.emplace(FoldKey(line), pos);
  if (HasName(line)) FNameList.emplace(FoldKey(NameOf(line)), pos);
}

// Several lines can share a key, so the entry is picked by position too; erasing by key alone
// would also drop the duplicates.
void TFastStringList::Remove(Index& index, const QString& key, int pos) {
  auto range = index.equal_range(key);
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second == pos) {
      index.erase(it);
      return;
    }
  }
}

// Must run before the text is changed or the line is erased, because the keys to remove are
// computed from the text still stored.
void TFastStringList::UnindexLine(int pos) {
  const QString& line = FList[static_cast<size_t>(pos)].text;
  Remove(FValueList, FoldKey(line), pos);
  if (HasName(line)) Remove(FNameList, FoldKey(NameOf(line)), pos);
}

// Steps back one entry from the upper bound, so among equal keys the last in index order wins. The
// key is compared again because that entry may belong to a smaller key; -1 means not found.
int TFastStringList::Find(const Index& index, const QString& key) {
  auto it = index.upper_bound(key);
  if (it == index.begin()) return -1;
  --it;
  return it->first == key ? it->second : -1;
}

int TFastStringList::Add(const QString& s) { return AddObject(s, nullptr); }

// Takes ownership of `object`. In a list of sections the line is the section name and the object
// holds that section's lines.
int TFastStringList::AddObject(const QString& s, std::unique_ptr<TFastStringList> object) {
  FList.push_back(Line{s, std::move(object)});
  const int pos = Count() - 1;
  IndexLine(pos);
  return pos;
}

void TFastStringList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  UnindexLine(index);
  FList.erase(FList.begin() + index);
  for (Index* idx : {&FValueList, &FNameList})
    for (auto& entry : *idx)
      if (entry.second > index) --entry.second;
}

void TFastStringList::Clear() {
  FList.clear();
  FValueList.clear();
  FNameList.clear();
}

int TFastStringList::IndexOf(const QString& s) const { return Find(FValueList, FoldKey(s)); }

int TFastStringList::IndexOfName(const QString& name) const { return Find(FNameList, FoldKey(name)); }

// Copies nested lists recursively, so the two lists share no objects afterwards. Appending a list
// to itself is refused because the loop would grow the container it iterates over.
void TFastStringList::AddStrings(const TFastStringList& other) {
  if (&other == this) return;
  for (const Line& line : other.FList) {
    std::unique_ptr<TFastStringList> copy;
    if (line.object) {
      copy = std::make_unique<TFastStringList>(line.object->plainLineIsName_);
      copy->AddStrings(*line.object);
    }
    AddObject(line.text, std::move(copy));
  }
}

void TFastStringList::AddStrings(const QStringList& lines) {
  for (const QString& line : lines) Add(line);
}

void TFastStringList::Assign(const TFastStringList& other) {
  // Clear() would destroy the source before it was copied.
  if (&other == this) return;
  Clear();
  AddStrings(other);
}

void TFastStringList::Assign(const QStringList& lines) {
  Clear();
  AddStrings(lines);
}

QStringList TFastStringList::AsStrings() const {
  QStringList out;
  out.reserve(Count());
  for (const Line& line : FList) out.append(line.text);
  return out;
}

// Replaces the text in place, so the line keeps its position and its nested object. The comparison
// is case-sensitive, so a change of case alone is stored too.
void TFastStringList::SetStrings(int index, const QString& s) {
  if (index < 0 || index >= Count()) return;
  if (FList[static_cast<size_t>(index)].text == s) return;
  UnindexLine(index);
  FList[static_cast<size_t>(index)].text = s;
  IndexLine(index);
}

QString TFastStringList::GetName(int index) const { return NameOf(Strings(index)); }

QString TFastStringList::GetValue(int index) const {
  const QString& line = Strings(index);
  const int eq = line.indexOf(QLatin1Char('='));
  return eq >= 0 ? line.mid(eq + 1) : QString();
}

// ---------------------------------------------------------------------------
// Rules of the two copies

TIniRules TIniRules::Program() {
  // The flags keep the defaults of the struct here. The "%s" in the texts is replaced by the file
  // name in Substitute().
  TIniRules r;
  r.blockedText = QStringLiteral("Nie mo\u017cna zapisa\u0107 pliku \"%s\" poniewa\u017c jest zablokowany!");
  r.timeoutText = QStringLiteral("Zbyt d\u0142ugi czas oczekiwania na dost\u0119p dopliku:\r\n\r\n \"%s\" !");
  return r;
}

TIniRules TIniRules::Library() {
  // Several flags work in combination: saveWhenUnmodified lets UpdateFile() write even with no
  // pending edits, and alwaysUtf8Bom makes that write UTF-8 with a mark, whatever encoding was
  // read. deltaCarriesErasures puts the erasure markers into the delta and selects the matching
  // reader in SetStringsNew().
  TIniRules r;
  r.trimLines = true;
  r.plainLineIsKey = false;
  r.skipUnchangedWrite = false;
  r.commitErasureBeforeWrite = false;
  r.eraseOnlyNonEmpty = false;
  r.deleteKeyOnlyWhenPresent = false;
  r.writeSectionValuesReplaces = false;
  r.setStringsIntoPending = false;
  r.loadOnlyFirstUser = false;
  r.saveOnDestroy = false;
  r.deltaCarriesErasures = true;
  r.alwaysUtf8Bom = true;
  r.saveWhenUnmodified = true;
  r.deltaInAnsi = false;
  r.lockRaises = false;
  r.deltaSkippedInMemoryMode = false;
  r.busyWhileWaiting = false;
  r.memoryUpdateCommits = true;
  r.libraryStores = true;
  r.blockedText = QStringLiteral("Nie mo\u017cna zapisac pliku \"%s\" poniewa\u017c jest zablokowany!");
  r.timeoutText = QStringLiteral("Zwyt d\u0142ugi czas oczekiwania na dost\u0119p dopliku:\r\n\r\n \"%s\" !");
  return r;
}

// ---------------------------------------------------------------------------
// The process-wide stores of loaded sections, one per file.

class TIniStoreRegistry {
 public:
  // The two registries are separate because a store's treatment of lines without '=' is fixed when
  // it is created. The same path opened under both kinds of rules therefore gets two independent
  // stores.
  static TIniStoreRegistry& For(bool library) {
    static TIniStoreRegistry program;
    static TIniStoreRegistry lib;
    return library ? lib : program;
  }

  ~TIniStoreRegistry() {
    if (openCount_ > 0) qWarning("Pozosta\u0142y otwarte pliki INI ! (%d)", openCount_);
  }

  // The store of `key` with one more user; `first` tells whether nobody used it.
  TFastStringList* Take(const QString& key, bool plainLineIsName, bool* first) {
    // The mutex guards the map and the counters; the returned list is used outside it.
    QMutexLocker lock(&mutex_);
    auto& slot = stores_[key];
    // plainLineIsName matters only for the first user of a path; later users get the list as it
    // was created. The list lives on the heap, so its pointer stays valid while other paths are
    // added or removed.
    if (!slot) slot = std::make_unique<TFastStringList>(plainLineIsName);
    *first = !slot->Used();
    // Must follow the test for `first`, which would otherwise always come out false.
    slot->Use(true);
    ++openCount_;
    return slot.get();
  }

  void Release(const QString& key) {
    QMutexLocker lock(&mutex_);
    --openCount_;
    auto it = stores_.find(key);
    if (it == stores_.end()) {
      qWarning() << "Objekt IniFile" << key << "zosta\u0142 ju\u017c usuni\u0119ty z listy!";
      return;
    }
    it->second->Use(false);
    // Frees the list with its last user, so no FSections pointer taken for this key may be used
    // after its own Release().
    if (!it->second->Used()) stores_.erase(it);
  }

 private:
  TIniStoreRegistry() = default;
  QMutex mutex_;
  std::map<QString, std::unique_ptr<TFastStringList>> stores_;
  int openCount_ = 0;
};

// ---------------------------------------------------------------------------
// TFastMemIniFileBase

TFastMemIniFileBase::TFastMemIniFileBase(const QString& fileName, TIniRules rules,
                                         const TFormatSettings& formatSettings, bool noWriteBOM,
                                         TIniEncoding encoding)
    : TCustomIniFile(fileName),
      rules_(std::move(rules)),
      FSectionsNew(rules_.plainLineIsKey),
      FMemoryMode(fileName.isEmpty()),
      FInternalEncoding(encoding),
      FNoWriteBOM(noWriteBOM) {
  formatSettings_ = formatSettings;
  // Set before the load below, so that LoadFromFile() finds an encoding already chosen and does
  // not replace it with the detected one.
  if (FNoWriteBOM && FInternalEncoding == TIniEncoding::None) FInternalEncoding = TIniEncoding::Utf8;
  if (FMemoryMode) {
    // Every object without a file has sections of its own: a shared store
    // would be emptied by the next object created without a file.
    FOwnSections = std::make_unique<TFastStringList>(rules_.plainLineIsKey);
    FSections = FOwnSections.get();
    return;
  }
  // Stores are shared per file, so the key is the file's absolute path, with
  // its letter case (two names differing in case are two files here).
  FCreateName = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
  bool first = false;
  // With loadOnlyFirstUser off, each new object reloads the shared store. Pending edits of other
  // objects survive this because they are kept in those objects' own FSectionsNew.
  FSections = TIniStoreRegistry::For(rules_.libraryStores).Take(FCreateName, rules_.plainLineIsKey, &first);
  if (first || !rules_.loadOnlyFirstUser)
    LoadFromFile();
  else
    FFileStamp = CurrentStamp();
}

TFastMemIniFileBase::~TFastMemIniFileBase() {
  if (rules_.saveOnDestroy && !FMemoryMode && Modified()) {
    // A destructor must not throw; a failed save is reported, not lost
    // silently. Callers that must react save with UpdateFile() first.
    try {
      // Must come first in the destructor: saving needs the store and the lock, which the steps
      // below give up.
      UpdateFile();
    } catch (const EIniFileError& e) {
      qWarning().noquote() << "INI file" << FileName() << "not saved:" << e.Message();
    } catch (const std::exception& e) {
      qWarning().noquote() << "INI file" << FileName() << "not saved:" << e.what();
    } catch (...) {
      qWarning().noquote() << "INI file" << FileName() << "not saved";
    }
  }
  // Ends holds that callers left open, whatever their number. ReleaseFile() lowers the count by
  // one per call and drops the lock at zero.
  LockCount = 0;
  while (UseCountFileStream > 0) ReleaseFile();
  if (!FMemoryMode) {
    // The store is freed with its last user.
    TIniStoreRegistry::For(rules_.libraryStores).Release(FCreateName);
  }
  FSections = nullptr;
}

// A new file name redirects loading, locking and saving, but the store stays registered under
// FCreateName, the key that the destructor releases.
QString TFastMemIniFileBase::FileName() const {
  return FNewFileName.isEmpty() ? TCustomIniFile::FileName() : FNewFileName;
}

QString TFastMemIniFileBase::EffectiveFileName() const { return FileName(); }

// A missing file and memory mode both give the default stamp, so a file that appears or disappears
// also counts as a change.
TFastMemIniFileBase::TFileStamp TFastMemIniFileBase::CurrentStamp() const {
  TFileStamp stamp;
  if (FMemoryMode) return stamp;
  struct stat st {};
  if (::stat(QFile::encodeName(EffectiveFileName()).constData(), &st) != 0) return stamp;
  stamp.exists = true;
  // Whole seconds are scaled to nanoseconds before the rest is added: 2 s and 5 ns give
  // 2000000005.
  stamp.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.size = st.st_size;
  // Replacing a file by rename, as WriteFileAtomically() does, gives it another inode, so the
  // change shows even if time and size are equal.
  stamp.inode = st.st_ino;
  return stamp;
}

std::unique_ptr<TFastStringList> TFastMemIniFileBase::NewList() const {
  return std::make_unique<TFastStringList>(rules_.plainLineIsKey);
}

int TFastMemIniFileBase::PendingIndex(const QString& section) const { return FSectionsNew.IndexOf(section); }

int TFastMemIniFileBase::ErasedIndex(const QString& section) const {
  return FSectionsNew.IndexOf(kDeletePrefix + section);
}

// The order of the tests is the rule for reading: a pending copy wins, then an erasure marker
// hides the stored section, and only then the store counts. Testing the marker first would hide a
// section written again after its erasure. Null means that no such section is visible.
const TFastStringList* TFastMemIniFileBase::VisibleSection(const QString& section) const {
  const int p = PendingIndex(section);
  if (p >= 0) return FSectionsNew.Objects(p);
  if (ErasedIndex(section) >= 0) return nullptr;
  const int s = FSections->IndexOf(section);
  return s >= 0 ? FSections->Objects(s) : nullptr;
}

// Returns the section's pending copy and creates it on first use from the stored lines, since a
// save replaces sections whole and a partial copy would lose the other keys. The call alone makes
// Modified() true, so callers check first whether there is anything to change.
TFastStringList& TFastMemIniFileBase::PendingSection(const QString& section) {
  const int p = PendingIndex(section);
  if (p >= 0) return *FSectionsNew.Objects(p);
  bool erased = ErasedIndex(section) >= 0;
  if (erased && rules_.commitErasureBeforeWrite) {
    // Carries the erasure out in the store and drops its marker, so the lookup below finds no old
    // lines to copy.
    UpdateSections();
    erased = false;
  }
  auto list = NewList();
  // After an erasure the section starts empty: the erased lines must not come
  // back with the first new write.
  if (!erased) {
    const int s = FSections->IndexOf(section);
    if (s >= 0) list->AddStrings(*FSections->Objects(s));
  }
  const int pos = FSectionsNew.AddObject(section, std::move(list));
  return *FSectionsNew.Objects(pos);
}

// The default is returned only when the section or the key is missing. A line "a=" gives an empty
// string, as does a plain line "a" that counts as a key.
QString TFastMemIniFileBase::ReadString(const QString& section, const QString& ident, const QString& defaultValue) {
  const TFastStringList* lines = VisibleSection(section);
  if (!lines) return defaultValue;
  const int i = lines->IndexOfName(ident);
  return i >= 0 ? lines->GetValue(i) : defaultValue;
}

void TFastMemIniFileBase::WriteString(const QString& section, const QString& ident, const QString& value) {
  // The test comes before PendingSection(), which would mark the object as modified even for an
  // equal value.
  if (rules_.skipUnchangedWrite) {
    const TFastStringList* lines = VisibleSection(section);
    if (lines) {
      const int i = lines->IndexOfName(ident);
      if (i >= 0 && lines->GetValue(i) == value) return;
    }
  }
  TFastStringList& lines = PendingSection(section);
  const QString line = ident + QLatin1Char('=') + value;
  // An existing key is replaced where it stands, so the order of the lines is kept; a new key goes
  // to the end.
  const int i = lines.IndexOfName(ident);
  if (i >= 0)
    lines.SetStrings(i, line);
  else
    lines.Add(line);
}

// Yields one entry per line, duplicates included. A line without '=' gives its whole text or, when
// plain lines are not keys, an empty string.
void TFastMemIniFileBase::ReadSection(const QString& section, QStringList& strings) {
  strings.clear();
  const TFastStringList* lines = VisibleSection(section);
  if (!lines) return;
  for (int i = 0; i < lines->Count(); ++i) strings.append(lines->GetName(i));
}

void TFastMemIniFileBase::ReadSections(QStringList& strings) {
  strings.clear();
  QSet<QString> listed;
  for (int i = 0; i < FSections->Count(); ++i) {
    const QString& name = FSections->Strings(i);
    // A section that was erased and then written again is skipped here and added by the second
    // loop, so it moves behind the stored ones.
    if (ErasedIndex(name) >= 0) continue;
    const QString key = FoldKey(name);
    if (listed.contains(key)) continue;
    listed.insert(key);
    strings.append(name);
  }
  for (int i = 0; i < FSectionsNew.Count(); ++i) {
    const QString& name = FSectionsNew.Strings(i);
    if (name.startsWith(kDeletePrefix)) continue;
    const QString key = FoldKey(name);
    if (listed.contains(key)) continue;
    listed.insert(key);
    strings.append(name);
  }
}

void TFastMemIniFileBase::ReadSectionValues(const QString& section, QStringList& strings) {
  strings.clear();
  const TFastStringList* lines = VisibleSection(section);
  if (lines) strings = lines->AsStrings();
}

// Replaces the line with the same key or appends a new one: "a=2" takes the place of "a=1". When
// plain lines are not keys, such a line is matched by its whole text, so merging it twice keeps
// one copy.
void TFastMemIniFileBase::MergeLine(TFastStringList& list, const QString& line) const {
  const int eq = line.indexOf(QLatin1Char('='));
  int i;
  if (eq >= 0)
    i = list.IndexOfName(line.left(eq));
  else if (rules_.plainLineIsKey)
    i = list.IndexOfName(line);
  else
    i = list.IndexOf(line);
  if (i >= 0)
    list.SetStrings(i, line);
  else
    list.Add(line);
}

void TFastMemIniFileBase::WriteSectionValues(const QString& section, const QStringList& strings) {
  TFastStringList& lines = PendingSection(section);
  // Clearing drops the keys that `strings` does not name; without it they stay. Either way the
  // lines are merged one by one, so "a=1" followed by "a=2" ends as "a=2".
  if (rules_.writeSectionValuesReplaces) lines.Clear();
  for (const QString& line : strings) MergeLine(lines, line);
}

void TFastMemIniFileBase::EraseSection(const QString& section) {
  if (rules_.eraseOnlyNonEmpty) {
    const TFastStringList* lines = VisibleSection(section);
    if (!lines || lines->Count() == 0) return;
  }
  const int p = PendingIndex(section);
  // The pending copy goes first because it would win over the marker in VisibleSection(). The
  // marker is added once, and later writes are appended behind it, so UpdateSections() erases
  // before it writes.
  if (p >= 0) FSectionsNew.Delete(p);
  if (ErasedIndex(section) < 0) FSectionsNew.AddObject(kDeletePrefix + section, NewList());
}

void TFastMemIniFileBase::DeleteKey(const QString& section, const QString& ident) {
  if (rules_.deleteKeyOnlyWhenPresent) {
    const TFastStringList* lines = VisibleSection(section);
    if (!lines || lines->IndexOfName(ident) < 0) return;
  } else if (PendingIndex(section) < 0 && FSections->IndexOf(section) < 0) {
    return;
  }
  // Reached only after the checks above, so deleting from an unknown section leaves no pending
  // copy behind. Where a key occurs twice, a single line is removed.
  TFastStringList& lines = PendingSection(section);
  const int i = lines.IndexOfName(ident);
  if (i >= 0) lines.Delete(i);
}

void TFastMemIniFileBase::RenameSection(const QString& oldName, const QString& newName) {
  // Renaming a section onto itself would erase it.
  if (FoldKey(oldName) == FoldKey(newName)) return;
  // The values are copied before the old section is erased. With an empty new name, the call only
  // erases.
  if (!newName.isEmpty()) {
    QStringList values;
    ReadSectionValues(oldName, values);
    WriteSectionValues(newName, values);
  }
  EraseSection(oldName);
}

// ---------------------------------------------------------------------------
// Parsing and formatting

void TFastMemIniFileBase::ParseInto(const QStringList& lines, bool intoStore) {
  TFastStringList* current = nullptr;
  QSet<QString> startedHere;
  for (const QString& raw : lines) {
    const QString trimmed = TrimCtl(raw);
    if (trimmed.isEmpty()) continue;
    // With trimLines off, the raw line is tested, so a header or ';' is recognized only in the
    // first column and a header must end with ']'. An indented one is stored as an ordinary line
    // of the current section.
    const QString& line = rules_.trimLines ? trimmed : raw;
    if (line.front() == QLatin1Char(';')) continue;
    if (IsHeader(line)) {
      const QString name = TrimCtl(line.mid(1, line.size() - 2));
      if (intoStore) {
        // A repeated header continues the section of that name.
        int s = FSections->IndexOf(name);
        if (s < 0) s = FSections->AddObject(name, NewList());
        current = FSections->Objects(s);
      } else {
        // New text for a section overrides its erasure. The marker is deleted before
        // PendingIndex() is asked, since a deletion shifts the positions behind it.
        const int erased = ErasedIndex(name);
        if (erased >= 0) FSectionsNew.Delete(erased);
        int p = PendingIndex(name);
        if (p < 0) p = FSectionsNew.AddObject(name, NewList());
        current = FSectionsNew.Objects(p);
        // A section of the new text replaces a pending one of the same name.
        if (!startedHere.contains(FoldKey(name))) {
          current->Clear();
          // Remembers the name so that only its first header in this text clears the copy; a
          // repeated header then adds to it.
          startedHere.insert(FoldKey(name));
        }
      }
      continue;
    }
    if (current) current->Add(line);
  }
}

// The byte order mark alone decides the encoding. `detected` may be null when the caller does not
// need it.
QStringList TFastMemIniFileBase::Decode(const QByteArray& bytes, TIniEncoding* detected) const {
  TIniEncoding enc = TIniEncoding::Ansi;
  QString text;
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    enc = TIniEncoding::Utf8;
    text = QString::fromUtf8(bytes.mid(3));
  } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    const bool little = bytes.startsWith("\xFF\xFE");
    enc = little ? TIniEncoding::Utf16LE : TIniEncoding::Utf16BE;
    text.reserve(bytes.size() / 2);
    // Starts behind the two-byte mark and ignores an odd last byte. The little-endian bytes 41 00
    // give (0x00 << 8) | 0x41, which is U+0041.
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
      // The cast to uchar prevents sign extension: a byte such as 0x80 would otherwise set the
      // upper bits of the combined unit.
      const uchar a = uchar(bytes[i]);
      const uchar b = uchar(bytes[i + 1]);
      text.append(QChar(char16_t(little ? (b << 8) | a : (a << 8) | b)));
    }
  } else {
    // No mark: the 8-bit code page (Windows-1250), even where the bytes
    // would also read as UTF-8.
    text = Cp1250ToUnicode(bytes);
  }
  if (detected) *detected = enc;
  return SplitLines(text);
}

QByteArray TFastMemIniFileBase::Encode(const QStringList& lines, TIniEncoding encoding, bool bom) const {
  QString text;
  for (const QString& line : lines) {
    text += line;
    text += QStringLiteral("\r\n");
  }
  switch (encoding) {
    case TIniEncoding::Utf8:
      // With a mark the result is never empty, even for no lines; without one it is. UpdateFile()
      // relies on this to decide between writing and removing the file.
      return (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    case TIniEncoding::Utf16LE:
    case TIniEncoding::Utf16BE: {
      QByteArray out;
      if (bom) out = encoding == TIniEncoding::Utf16LE ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
      for (QChar c : text) {
        const char16_t u = c.unicode();
        const char lo = char(u & 0xFF);
        const char hi = char(u >> 8);
        if (encoding == TIniEncoding::Utf16LE) {
          out.append(lo);
          out.append(hi);
        } else {
          out.append(hi);
          out.append(lo);
        }
      }
      return out;
    }
    // An encoding that is still undecided is written in the 8-bit code page, where `bom` has no
    // effect.
    case TIniEncoding::None:
    case TIniEncoding::Ansi:
      break;
  }
  return UnicodeToCp1250(text);
}

bool TFastMemIniFileBase::ReadFileLines(const QString& fileName, QStringList& lines, TIniEncoding* detected) const {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  // Errors while reading are checked before `lines` is assigned, so a failed read leaves the
  // caller's list as it was.
  if (file.error() != QFileDevice::NoError) return false;
  lines = Decode(bytes, detected);
  return true;
}

// Lists the store alone, so pending edits appear only after UpdateSections(). The empty string
// after each section becomes a blank separator line.
void TFastMemIniFileBase::GetStrings(QStringList& list) const {
  list.clear();
  for (int i = 0; i < FSections->Count(); ++i) {
    list.append(QLatin1Char('[') + FSections->Strings(i) + QLatin1Char(']'));
    list.append(FSections->Objects(i)->AsStrings());
    list.append(QString());
  }
}

void TFastMemIniFileBase::GetStringsNew(QStringList& list) const {
  list.clear();
  for (int i = 0; i < FSectionsNew.Count(); ++i) {
    const QString& name = FSectionsNew.Strings(i);
    if (name.startsWith(kDeletePrefix) && !rules_.deltaCarriesErasures) continue;
    list.append(QLatin1Char('[') + name + QLatin1Char(']'));
    list.append(FSectionsNew.Objects(i)->AsStrings());
    list.append(QString());
  }
}

void TFastMemIniFileBase::SetStrings(const QStringList& list) {
  FSections->Clear();
  // Lines parsed into the pending sections make Modified() true; lines parsed into the store do
  // not.
  ParseInto(list, !rules_.setStringsIntoPending);
}

void TFastMemIniFileBase::SetStringsNew(const QStringList& list, bool clear) {
  if (clear) FSections->Clear();
  if (!rules_.deltaCarriesErasures) {
    // Line by line into the pending sections.
    QString section;
    bool inSection = false;
    for (const QString& raw : list) {
      const QString line = TrimCtl(raw);
      if (line.isEmpty() || line.front() == QLatin1Char(';')) continue;
      if (IsHeader(line)) {
        section = TrimCtl(line.mid(1, line.size() - 2));
        inSection = true;
        continue;
      }
      if (!inSection) continue;
      const int eq = line.indexOf(QLatin1Char('='));
      const QString name = eq < 0 ? line : line.left(eq);
      const int rawEq = raw.indexOf(QLatin1Char('='));
      // The value is taken from the raw line so that blanks around it survive, while the name
      // comes from the trimmed one: "  a= b " sets "a" to " b ". A line without '=' is written as
      // a key with an empty value.
      WriteString(section, name, rawEq < 0 ? QString() : raw.mid(rawEq + 1));
    }
    return;
  }
  // Whole sections: each section read becomes the pending content of that
  // section; an empty "!DEL_" section marks an erasure.
  TFastStringList parsed(rules_.plainLineIsKey);
  TFastStringList* current = nullptr;
  for (const QString& raw : list) {
    const QString line = TrimCtl(raw);
    if (line.isEmpty() || line.front() == QLatin1Char(';')) continue;
    if (IsHeader(line)) {
      // A repeated header makes a second entry here. The loop below assigns them in turn, so the
      // last one replaces the earlier ones instead of being joined to them.
      const int p = parsed.AddObject(TrimCtl(line.mid(1, line.size() - 2)), NewList());
      current = parsed.Objects(p);
      continue;
    }
    if (current) current->Add(rules_.trimLines ? line : raw);
  }
  // Entries are taken in the order of the text, so a "!DEL_A" section followed by "A" becomes a
  // marker and then new content, which UpdateSections() applies in that order.
  for (int i = 0; i < parsed.Count(); ++i) {
    const QString& name = parsed.Strings(i);
    if (name.startsWith(kDeletePrefix)) {
      const QString real = name.mid(kDeletePrefix.size());
      const int p = PendingIndex(real);
      if (p >= 0) FSectionsNew.Delete(p);
      if (ErasedIndex(real) < 0) FSectionsNew.AddObject(name, NewList());
      continue;
    }
    const int p = PendingIndex(name);
    if (p >= 0)
      FSectionsNew.Objects(p)->Assign(*parsed.Objects(i));
    else {
      auto copy = NewList();
      copy->AddStrings(*parsed.Objects(i));
      FSectionsNew.AddObject(name, std::move(copy));
    }
  }
}

// Shows the state as reads see it, pending edits included, unlike GetStrings(). The cast is needed
// because ReadSections() is not const, though it changes nothing in the object.
QString TFastMemIniFileBase::Text() const {
  auto* self = const_cast<TFastMemIniFileBase*>(this);
  QStringList sections;
  self->ReadSections(sections);
  QString text;
  for (const QString& name : sections) {
    text += QLatin1Char('[') + name + QStringLiteral("]\r\n");
    const TFastStringList* lines = VisibleSection(name);
    if (!lines) continue;
    for (int i = 0; i < lines->Count(); ++i) text += lines->Strings(i) + QStringLiteral("\r\n");
  }
  return text;
}

void TFastMemIniFileBase::SetText(const QString& text) {
  FSections->Clear();
  ParseInto(SplitLines(text), false);
}

// ---------------------------------------------------------------------------
// Pending state

bool TFastMemIniFileBase::Modified() const { return FSectionsNew.Count() > 0; }

// Makes a pending copy of each visible section, so the next save replaces them all in the store.
// False is ignored, as pending edits are dropped by ClearNew(). With no sections, the object stays
// unmodified.
void TFastMemIniFileBase::SetModified(bool value) {
  if (!value) return;
  QStringList sections;
  ReadSections(sections);
  for (const QString& name : sections) PendingSection(name);
}

void TFastMemIniFileBase::ClearNew() { FSectionsNew.Clear(); }

// Empties the store shared with other objects on the same file; pending edits stay and remain
// visible.
void TFastMemIniFileBase::Clear() { FSections->Clear(); }

// Applies the pending edits to the store without removing the pending copies, so Modified() stays
// true until ClearNew(). Edits replace whole sections: a key that another program added to a
// section edited here is lost, while its changes to other sections are kept.
bool TFastMemIniFileBase::UpdateSections() {
  // Has to come before the edits are applied, because the reload empties the store and would wipe
  // them out.
  if (!FMemoryMode && CurrentStamp() != FFileStamp) LoadFromFile();
  QSet<QString> applied;
  for (int i = 0; i < FSectionsNew.Count(); ++i) {
    const QString& name = FSectionsNew.Strings(i);
    if (name.startsWith(kDeletePrefix)) {
      const int s = FSections->IndexOf(name.mid(kDeletePrefix.size()));
      if (s >= 0) FSections->Delete(s);
      continue;
    }
    const QString key = FoldKey(name);
    if (applied.contains(key)) continue;
    applied.insert(key);
    int s = FSections->IndexOf(name);
    if (s < 0) s = FSections->AddObject(name, NewList());
    FSections->Objects(s)->Assign(*FSectionsNew.Objects(i));
  }
  if (rules_.commitErasureBeforeWrite) {
    // Committed erasures are done with; only the pending copies stay.
    for (int i = FSectionsNew.Count() - 1; i >= 0; --i)
      if (FSectionsNew.Strings(i).startsWith(kDeletePrefix)) FSectionsNew.Delete(i);
  }
  return true;
}

// Picks up changes made on disk and puts the pending edits on top again. The edits stay pending,
// and true means that the stamp differed.
bool TFastMemIniFileBase::Refresh() {
  if (FMemoryMode || CurrentStamp() == FFileStamp) return false;
  UpdateSections();
  return true;
}

// ---------------------------------------------------------------------------
// Files

void TFastMemIniFileBase::SetError(int code, const QString& text) {
  errNum = code;
  errTx = text;
}

bool TFastMemIniFileBase::EnsureFolder(const QString& fileName) {
  const QString folder = QFileInfo(fileName).absolutePath();
  // mkpath() also creates missing parent folders.
  if (QFileInfo(folder).isDir() || QDir().mkpath(folder)) return true;
  SetError(-10, FolderError(QDir::toNativeSeparators(folder)));
  return false;
}

void TFastMemIniFileBase::LoadFromFile() {
  FLastLoadFailed = false;
  if (FMemoryMode) return;
  if (!OpenForRead()) {
    // Held by another writer for too long: keep what was loaded.
    FLastLoadFailed = true;
    return;
  }
  const QString name = EffectiveFileName();
  if (QFileInfo::exists(name)) {
    QStringList lines;
    TIniEncoding detected = TIniEncoding::None;
    if (ReadFileLines(name, lines, &detected)) {
      // Cleared only once the file has been read, so a failed read keeps the sections loaded
      // earlier.
      FSections->Clear();
      FIsLoadValues = true;
      ParseInto(lines, true);
      FIsLoadValues = false;
      // The first successful load fixes the encoding for later saves; reloads do not change it.
      if (FInternalEncoding == TIniEncoding::None) FInternalEncoding = detected;
    } else {
      FLastLoadFailed = true;
    }
  } else {
    // A missing file is a valid, empty one and not a failed load, so a save may create it.
    FSections->Clear();
  }
  ReleaseFile();
  // Taken after ReleaseFile(), which may remove an empty file; an earlier stamp would then look
  // like a change on disk.
  FFileStamp = CurrentStamp();
}

// Each success raises the hold count and needs one ReleaseFile(). An existing hold, shared or
// exclusive, is enough for reading, so nested calls take no new lock.
bool TFastMemIniFileBase::OpenForRead() {
  if (UseCountFileStream > 0 || FMemoryMode) {
    ++UseCountFileStream;
    return true;
  }
  const QString name = EffectiveFileName();
  if (!QFileInfo::exists(name)) {
    // There is nothing to lock when the file is missing, but the hold is counted so that the
    // caller's ReleaseFile() balances.
    ++UseCountFileStream;
    return true;
  }
  if (!FFileLock) FFileLock = std::make_unique<TLockFile>(name);
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    const auto r = FFileLock->TryLock(false);
    if (r == TLockFile::TResult::Ok) break;
    if (r == TLockFile::TResult::NoLockFile) {
      // A folder where no lock file can be made (read-only): files there are
      // only ever replaced whole, so reading without the lock is safe.
      FFileLock.reset();
      break;
    }
    // Checked after an attempt, so the lock is tried at least once even with a timeout of zero. On
    // failure the hold count is unchanged and ReleaseFile() must not be called.
    if (timer.elapsed() >= fileAccessTimeoutMs_) {
      FFileLock.reset();
      return false;
    }
    QThread::msleep(100);
  }
  FHoldForWrite = false;
  ++UseCountFileStream;
  return true;
}

// Like OpenForRead(), but a shared hold is not enough and is exchanged for an exclusive one. After
// an upgrade the count goes from 1 to 2, so the earlier reader and this caller each release their
// own hold.
bool TFastMemIniFileBase::OpenForWrite() {
  if (UseCountFileStream > 0 && (FHoldForWrite || FMemoryMode)) {
    ++UseCountFileStream;
    return true;
  }
  if (FMemoryMode) {
    ++UseCountFileStream;
    FHoldForWrite = true;
    return true;
  }
  const QString name = EffectiveFileName();
  if (!EnsureFolder(name)) return false;
  // A read hold is given up for the exclusive one (the count stays).
  if (FFileLock) FFileLock->Release();
  FFileLock = std::make_unique<TLockFile>(name);
  QElapsedTimer timer;
  timer.start();
  bool busy = false;
  // Ends the busy state on each way out, whether by timeout or success. It refers to the `busy`
  // variable itself, so it sees the value set later in the loop.
  struct EndBusyGuard {
    bool& busy;
    ~EndBusyGuard() {
      if (busy) EndBusy();
    }
  } endBusy{busy};
  for (;;) {
    const QFileInfo info(name);
    // A read-only file counts as held by another: it cannot be written.
    const bool readOnly = info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner));
    // A read-only file skips the lock attempt and is tested again after each pause, so the wait
    // succeeds if the file becomes writable in time.
    if (!readOnly && FFileLock->TryLock(true) == TLockFile::TResult::Ok) break;
    if (timer.elapsed() >= fileAccessTimeoutMs_) {
      FFileLock.reset();
      if (UseCountFileStream > 0) {
        // Back to the read hold the caller had.
        FFileLock = std::make_unique<TLockFile>(name);
        if (FFileLock->TryLock(false) != TLockFile::TResult::Ok) FFileLock.reset();
      }
      SetError(-20, Substitute(rules_.timeoutText, QDir::toNativeSeparators(name)));
      return false;
    }
    if (!busy && rules_.busyWhileWaiting) {
      BeginBusy();
      busy = true;
    }
    QThread::msleep(100);
  }
  FHoldForWrite = true;
  ++UseCountFileStream;
  return true;
}

void TFastMemIniFileBase::ReleaseFile() {
  if (UseCountFileStream <= 0) {
    UseCountFileStream = 0;
    return;
  }
  // Only the last hold drops the lock; inner ones just lower the count. This lets LoadFromFile()
  // run inside UpdateFile() without giving up the exclusive lock.
  if (--UseCountFileStream > 0) return;
  if (!FMemoryMode && FFileLock) {
    // A file left empty is removed (under the lock, so no writer is busy).
    const QString name = EffectiveFileName();
    const QFileInfo info(name);
    if (info.exists() && info.isFile() && info.size() == 0) QFile::remove(name);
  }
  FFileLock.reset();
  FHoldForWrite = false;
}

// QSaveFile writes to a temporary file and renames it on commit, so readers see either the old
// content or the new, and a failed write leaves the old file in place.
bool TFastMemIniFileBase::WriteFileAtomically(const QString& fileName, const QByteArray& bytes) {
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

void TFastMemIniFileBase::UpdateFile() {
  // With saveWhenUnmodified on, the file is written even when nothing is pending.
  if (!Modified() && !rules_.saveWhenUnmodified) return;
  if (FMemoryMode) {
    if (rules_.memoryUpdateCommits) {
      UpdateSections();
      ClearNew();
    }
    return;
  }
  if (!OpenForWrite()) throw EIniFileError(Substitute(rules_.blockedText, FileName()));
  // Gives the hold back on each exit, including the exceptions thrown below.
  struct Release {
    TFastMemIniFileBase* self;
    ~Release() { self->ReleaseFile(); }
  } release{this};
  // Done under the exclusive lock, so no other program that honours the lock can write between the
  // reload and the write below.
  UpdateSections();
  if (FLastLoadFailed) {
    // The file changed on disk but could not be read: writing now would
    // drop what others wrote.
    SetError(-3, CreateError(FileName()));
    throw EIniFileError(Substitute(rules_.blockedText, FileName()));
  }
  QStringList lines;
  GetStrings(lines);
  QByteArray bytes;
  if (rules_.alwaysUtf8Bom)
    bytes = Encode(lines, TIniEncoding::Utf8, true);
  else
    bytes = Encode(lines, FInternalEncoding, !FNoWriteBOM);
  const QString name = EffectiveFileName();
  if (bytes.isEmpty()) {
    // Nothing to keep: an empty file is removed.
    if (QFileInfo::exists(name) && !QFile::remove(name)) {
      SetError(-3, CreateError(name));
      throw EIniFileError(errTx);
    }
  } else if (!WriteFileAtomically(name, bytes)) {
    SetError(-3, CreateError(name));
    throw EIniFileError(errTx);
  }
  // Reached only after a successful write or removal, so a failed save keeps the edits for another
  // try.
  ClearNew();
  // Records our own write, so that the next stamp check does not take it for a foreign change.
  FFileStamp = CurrentStamp();
}

// Writes only the pending edits to a separate file, for LoadValuesNew() to read. The edits stay
// pending and the main file is not touched. Having nothing to do counts as success.
bool TFastMemIniFileBase::UpdateFileNew(const QString& fileName) {
  if (FMemoryMode && rules_.deltaSkippedInMemoryMode) return true;
  if (fileName.isEmpty()) return true;
  if (!EnsureFolder(fileName)) return false;
  QStringList lines;
  GetStringsNew(lines);
  const QByteArray bytes =
      rules_.deltaInAnsi ? Encode(lines, TIniEncoding::Ansi, false) : Encode(lines, TIniEncoding::Utf8, true);
  if (!WriteFileAtomically(fileName, bytes)) {
    SetError(-3, CreateError(fileName));
    return false;
  }
  return true;
}

void TFastMemIniFileBase::LoadValuesNew(const QString& fileName) {
  if (fileName.isEmpty() || !QFileInfo::exists(fileName)) return;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.readAll();
  QStringList lines;
  // The program reads a mark-less delta in the object's encoding when it has one.
  const bool marked = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
  // Only files without a mark are affected; Decode() would read those in the 8-bit code page even
  // if the object works in UTF-8.
  if (!marked && !rules_.alwaysUtf8Bom && FInternalEncoding == TIniEncoding::Utf8)
    lines = SplitLines(QString::fromUtf8(bytes));
  else if (!marked && !rules_.alwaysUtf8Bom && FInternalEncoding == TIniEncoding::Ansi)
    lines = SplitLines(Cp1250ToUnicode(bytes));
  else
    lines = Decode(bytes, nullptr);
  // Keeps the stored sections, so the delta is laid over them as pending edits.
  SetStringsNew(lines, false);
}

// Holds the exclusive lock across several calls, so a sequence of reads and saves is not
// interleaved with other writers. Calls do not nest: a second Lock() adds nothing, and one
// Unlock() ends them all.
bool TFastMemIniFileBase::Lock() {
  if (LockCount > 0) return true;
  if (OpenForWrite()) {
    LockCount = 1;
    return true;
  }
  // Only a timeout raises; a folder that cannot be created sets another code and returns false.
  if (rules_.lockRaises && errNum == -20) throw EIniFileError(errTx);
  return false;
}

bool TFastMemIniFileBase::Unlock() {
  if (LockCount <= 0) return false;
  if (--LockCount > 0) return false;
  // Read before ReleaseFile() lowers the count. True tells the caller that this was the last hold,
  // so the file lock is gone; with other holds open the result is false.
  const bool closes = UseCountFileStream == 1;
  ReleaseFile();
  return closes;
}
