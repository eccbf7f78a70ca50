/*
 * Keeps a registry of nested keys and typed values in one text file, with a tree under root_ as
 * its in-memory copy. Lookups call Refresh first, which reads the file again when its stamp
 * differs from stamp_, so changes made by other processes show up. Changes go through Change,
 * which takes the lock file, reloads, edits the tree and replaces the whole file. Load and
 * Serialize are the two directions of the format and rely on the escaping and data helpers at the
 * top. Pointers into the tree last only until the next reload.
 */
#include "platform/RegistryStore.h"

#include "platform/LockFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ---- Escaping of names and texts inside the file --------------------------

bool MustEscape(char16_t c, const char16_t* specials) {
  // The percent sign is always escaped because it starts an escape itself: a stored "%41" is
  // written as "%2541" and so does not come back as "A".
  if (c < 0x20 || c == 0x7F || c == u'%') return true;
  for (const char16_t* s = specials; *s; ++s)
    if (*s == c) return true;
  return false;
}

// Control characters would break the line format, and a space at either end would be lost when
// Load trims the line. For example " a%" becomes "%20a%25", while a space inside the text stays as
// it is.
QString Escape(const QString& text, const char16_t* specials) {
  QString out;
  out.reserve(text.size());
  const int n = text.size();
  for (int i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    const bool edgeBlank = c == u' ' && (i == 0 || i == n - 1);
    if (MustEscape(c, specials) || edgeBlank) {
      // Characters below 0x100 as %XX; others need no escape.
      out += QStringLiteral("%%1").arg(int(c), 2, 16, QLatin1Char('0')).toUpper();
    } else {
      out += QChar(c);
    }
  }
  return out;
}

// Reverses Escape, but also accepts text written by hand: a percent sign without two hex digits
// after it is kept literally, so "100%" stays "100%".
QString Unescape(const QString& text) {
  if (!text.contains(QLatin1Char('%'))) return text;
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    // Two more characters must follow the percent sign; for "%20" at i = 0 the test is 2 < 3.
    if (text[i] == QLatin1Char('%') && i + 2 < text.size()) {
      bool ok = false;
      const int v = text.mid(i + 1, 2).toInt(&ok, 16);
      if (ok) {
        out += QChar(char16_t(v));
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Brackets frame a section line, "=" ends a value's name, ";" starts a comment line and a bare "@"
// stands for the unnamed value. A value really named "@" is therefore written as "%40".
const char16_t kSectionSpecials[] = u"[]=;@";
const char16_t kNameSpecials[] = u"[]=;@";
// Texts need no extra specials: Load splits an entry at its first "=", so a later one belongs to
// the text.
const char16_t kTextSpecials[] = u"";

// True when the bytes are UTF-16 units with exactly one zero unit, at the very end. Only such data
// survives the trip through DataString, which stops at the first zero unit; odd sizes, a missing
// terminator or an inner zero must be stored as hex to keep their bytes.
bool IsCleanString(const QByteArray& data) {
  if (data.size() < 2 || data.size() % 2 != 0) return false;
  const int chars = int(data.size() / 2);
  for (int i = 0; i < chars; ++i) {
    const bool nul = data[2 * i] == 0 && data[2 * i + 1] == 0;
    if (nul != (i == chars - 1)) return false;
  }
  return true;
}

QString HexBytes(const QByteArray& data) {
  QStringList parts;
  parts.reserve(data.size());
  for (char b : data) parts.append(QStringLiteral("%1").arg(uchar(b), 2, 16, QLatin1Char('0')));
  return parts.join(QLatin1Char(','));
}

// Empty text means empty data, the counterpart of HexBytes on no bytes. On a bad part it returns
// false with the parts before it already in `out`, so a caller must drop the result.
bool ParseHexBytes(const QString& text, QByteArray& out) {
  out.clear();
  const QString t = text.trimmed();
  if (t.isEmpty()) return true;
  for (const QString& part : t.split(QLatin1Char(','))) {
    bool ok = false;
    const QString p = part.trimmed();
    const int v = p.toInt(&ok, 16);
    // The length limit refuses forms such as "0x41", which the base 16 conversion would accept.
    if (!ok || p.size() > 2 || v < 0 || v > 255) return false;
    out.append(char(v));
  }
  return true;
}

// Picks the most readable form that loses nothing and falls back to "hex(type):" otherwise. Type
// 10 with bytes 41 00 gives "hex(a):41,00". The prefix is always written, so a string "dword:5" is
// stored as "sz:dword:5" and reads back as a string.
QString FormatData(const TRegStoreValue& v) {
  if ((v.type == RegSz || v.type == RegExpandSz) && IsCleanString(v.data)) {
    const QString text = TRegistryStore::DataString(v.data);
    return (v.type == RegSz ? QStringLiteral("sz:") : QStringLiteral("expand:")) + Escape(text, kTextSpecials);
  }
  // A dword of any other size goes to the generic hex form, which keeps both its type and its
  // exact bytes.
  if (v.type == RegDword && v.data.size() == 4) {
    quint32 d = 0;
    // The data is little-endian, so the bytes are taken from the last to the first: 2A 01 00 00
    // gives 0x12A, written as "dword:0000012a".
    for (int i = 3; i >= 0; --i) d = (d << 8) | uchar(v.data[i]);
    return QStringLiteral("dword:%1").arg(d, 8, 16, QLatin1Char('0'));
  }
  if (v.type == RegBinary) return QStringLiteral("hex:") + HexBytes(v.data);
  return QStringLiteral("hex(%1):").arg(v.type, 0, 16) + HexBytes(v.data);
}

// Inverse of FormatData. False means a malformed number or hex list; `v` may then be partly filled
// and Load skips the entry.
bool ParseData(const QString& text, TRegStoreValue& v) {
  auto after = [&](const QString& prefix) { return text.mid(prefix.size()); };
  if (text.startsWith(QLatin1String("sz:"))) {
    v.type = RegSz;
    v.data = TRegistryStore::StringData(Unescape(after(QStringLiteral("sz:"))));
    return true;
  }
  if (text.startsWith(QLatin1String("expand:"))) {
    v.type = RegExpandSz;
    v.data = TRegistryStore::StringData(Unescape(after(QStringLiteral("expand:"))));
    return true;
  }
  if (text.startsWith(QLatin1String("dword:"))) {
    bool ok = false;
    const QString digits = after(QStringLiteral("dword:")).trimmed();
    const quint32 d = digits.toUInt(&ok, 16);
    if (!ok || digits.size() > 8) return false;
    v.type = RegDword;
    v.data = TRegistryStore::DwordData(d);
    return true;
  }
  if (text.startsWith(QLatin1String("hex:"))) {
    v.type = RegBinary;
    return ParseHexBytes(after(QStringLiteral("hex:")), v.data);
  }
  if (text.startsWith(QLatin1String("hex("))) {
    const int close = text.indexOf(QLatin1String("):"));
    if (close < 0) return false;
    bool ok = false;
    const uint type = text.mid(4, close - 4).toUInt(&ok, 16);
    if (!ok) return false;
    v.type = type;
    return ParseHexBytes(text.mid(close + 2), v.data);
  }
  // No prefix: a string (as an administrator would write it).
  v.type = RegSz;
  v.data = TRegistryStore::StringData(Unescape(text));
  return true;
}

// Holds "<file>.lock" exclusively for one change.
class TWriteLock {
 public:
  // Tries every 10 ms until the lock is taken, no lock file can be had, or more than five seconds
  // have passed. The caller must check result(), as construction itself does not report failure.
  // The lock is let go when lock_ is destroyed.
  explicit TWriteLock(const QString& file) : lock_(file, 0600) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
      switch (lock_.TryLock(true)) {
        case TLockFile::TResult::Ok:
          result_ = RegOk;
          return;
        case TLockFile::TResult::NoLockFile: {
          const int e = lock_.OpenError();
          // Missing rights are told apart from other failures, so the caller sees a denied access
          // rather than a write fault.
          result_ = e == EACCES || e == EROFS || e == EPERM ? RegAccessDenied : RegWriteFault;
          return;
        }
        case TLockFile::TResult::Busy:
          break;
      }
      // Checked after an attempt, so at least one attempt is made however slow the start was.
      if (timer.elapsed() > 5000) {
        result_ = RegLockViolation;
        return;
      }
      QThread::msleep(10);
    }
  }
  long result() const { return result_; }

 private:
  TLockFile lock_;
  long result_ = RegWriteFault;
};

}  // namespace

// ---------------------------------------------------------------------------

QString TRegistryStore::DefaultUserFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/koltar2017/registry.ini");
}

// An empty environment variable counts as not set.
QString TRegistryStore::DefaultMachineFile() {
  const QString configured = qEnvironmentVariable("KOLTAR_MACHINE_REGISTRY");
  return configured.isEmpty() ? QStringLiteral("/etc/xdg/koltar2017/registry.ini") : configured;
}

TRegistryStore::TLocation TRegistryStore::DefaultLocation(TRegHive hive) {
  TLocation location;
  if (hive == TRegHive::CurrentUser) {
    location.file = DefaultUserFile();
  } else {
    location.file = DefaultMachineFile();
    // Makes Change write the file readable for group and others, since the machine's settings are
    // shared by its users.
    location.privateFile = false;
  }
  return location;
}

TRegistryStore::TRegistryStore(TLocation location) : location_(std::move(location)) {}

// UTF-16 little-endian with a two-byte terminator, the layout of Windows registry strings: "Ab"
// gives 41 00 62 00 00 00, and an empty text still gives two zero bytes.
QByteArray TRegistryStore::StringData(const QString& text) {
  QByteArray data;
  data.reserve((text.size() + 1) * 2);
  for (QChar c : text) {
    data.append(char(c.unicode() & 0xFF));
    data.append(char(c.unicode() >> 8));
  }
  data.append('\0');
  data.append('\0');
  return data;
}

// Accepts data without a terminator and ignores an odd last byte, so it can be used on data of any
// length.
QString TRegistryStore::DataString(const QByteArray& data) {
  QString text;
  for (int i = 0; i + 1 < data.size(); i += 2) {
    const char16_t c = char16_t(uchar(data[i]) | (uchar(data[i + 1]) << 8));
    if (c == 0) break;
    text.append(QChar(c));
  }
  return text;
}

QByteArray TRegistryStore::DwordData(quint32 value) {
  QByteArray data(4, '\0');
  for (int i = 0; i < 4; ++i) data[i] = char((value >> (8 * i)) & 0xFF);
  return data;
}

// Drops leading, trailing and doubled backslashes: "\A\\B\" becomes "A\B". Letter case is kept, as
// Fold is applied later at each lookup.
QString TRegistryStore::Normalize(const QString& path) {
  const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
  return parts.join(QLatin1Char('\\'));
}

// Change replaces the file instead of writing into it, so rights on the folder count as well as
// rights on an existing file.
bool TRegistryStore::Writable() const {
  if (location_.readOnly) return false;
  const QByteArray file = QFile::encodeName(location_.file);
  QFileInfo info(location_.file);
  QString dir = info.absolutePath();
  if (info.exists() && ::access(file.constData(), W_OK) != 0) return false;
  // The folder must take the replacement file and the lock file.
  while (!QFileInfo::exists(dir)) {
    const QString parent = QFileInfo(dir).absolutePath();
    // The file system root is its own parent; without this test the climb would never end.
    if (parent == dir) return false;
    dir = parent;
  }
  return ::access(QFile::encodeName(dir).constData(), W_OK) == 0;
}

TRegistryStore::TStamp TRegistryStore::CurrentStamp() const {
  TStamp stamp;
  struct stat st {};
  // A file that cannot be examined leaves the default stamp, so its appearing or vanishing later
  // counts as a change.
  if (::stat(QFile::encodeName(location_.file).constData(), &st) != 0) return stamp;
  stamp.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.size = st.st_size;
  // QSaveFile puts a new file in place, so the inode helps to reveal a replacement that has the
  // same size and time.
  stamp.inode = st.st_ino;
  return stamp;
}

void TRegistryStore::Refresh() {
  const TStamp now = CurrentStamp();
  if (now == stamp_ && !loadFailed_) return;
  // The stamp is taken before reading: if the file changes during the read, the stamp is the older
  // one and the next Refresh loads again.
  stamp_ = now;
  Load();
}

// Rebuilds the tree from nothing, which ends the life of each TKey and value pointer handed out
// before. A missing file is a valid empty store, not a failure.
void TRegistryStore::Load() {
  root_ = TKey{};
  loadFailed_ = false;
  QFile file(location_.file);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    // The tree stays empty, Refresh tries again at its next call whatever the stamp says, and
    // Change refuses to write.
    loadFailed_ = true;
    return;
  }
  QByteArray bytes = file.readAll();
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.mid(3);
  const QString text = QString::fromUtf8(bytes);
  TKey* current = nullptr;
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QString trimmed = line.trimmed();
    // Comment lines are not kept in the tree, so the next Change writes the file without them.
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'))) continue;
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
      QStringList parts;
      for (const QString& part : trimmed.mid(1, trimmed.size() - 2).split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        parts.append(Unescape(part));
      // A section that appears twice continues the same key, and "[]" has no parts and so means
      // the root, which is how Serialize writes the root's own values.
      current = EnsurePath(parts);
      continue;
    }
    if (!current) continue;
    // Blanks at the ends of names and texts are always escaped, so blanks
    // around "=" are layout.
    const int eq = trimmed.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    TRegStoreValue value;
    const QString rawName = trimmed.left(eq).trimmed();
    // Unescaping comes after the split, so a name "a=b", stored as "a%3Db", is not cut at its own
    // "=".
    value.name = rawName == QLatin1String("@") ? QString() : Unescape(rawName);
    if (!ParseData(trimmed.mid(eq + 1).trimmed(), value)) continue;
    current->Put(std::move(value));
  }
}

const TRegStoreValue* TRegistryStore::TKey::Find(const QString& name) const {
  const auto it = index.constFind(Fold(name));
  return it == index.cend() ? nullptr : &values[std::size_t(it.value())];
}

// A value already there keeps its position and the spelling of its name; only type and data
// change. With duplicate entries the last one wins.
void TRegistryStore::TKey::Put(TRegStoreValue value) {
  const QString folded = Fold(value.name);
  const auto it = index.constFind(folded);
  if (it != index.cend()) {
    TRegStoreValue& existing = values[std::size_t(it.value())];
    existing.type = value.type;
    existing.data = std::move(value.data);
    return;
  }
  index.insert(folded, qsizetype(values.size()));
  values.push_back(std::move(value));
}

bool TRegistryStore::TKey::Remove(const QString& name) {
  const auto it = index.constFind(Fold(name));
  if (it == index.cend()) return false;
  values.erase(values.begin() + it.value());
  index.clear();
  // Erasing moves the later values down by one, so their stored positions would be wrong without a
  // rebuilt index.
  for (std::size_t i = 0; i < values.size(); ++i) index.insert(Fold(values[i].name), qsizetype(i));
  return true;
}

// Writes the whole tree in the form Load reads. An explicit stack replaces recursion, so deep keys
// do not use up the call stack.
QByteArray TRegistryStore::Serialize() const {
  QString text = QStringLiteral("; Registry store of Koltar2017. Sections are key paths, entries are values.\n");
  // Depth first, in the keys' order, each section's path made from its
  // parent's. A key without values that has sub-keys needs no section of
  // its own: reading a sub-key's section makes it again. So the file grows
  // with the paths written, not with every parent of a deep key.
  struct TFrame {
    const TKey* key;
    QString path;  // escaped
  };
  std::vector<TFrame> stack{{&root_, QString()}};
  while (!stack.empty()) {
    TFrame frame = std::move(stack.back());
    stack.pop_back();
    const TKey& key = *frame.key;
    const bool isRoot = frame.key == &root_;
    // A leaf key without values still gets a section, otherwise it would be gone after the next
    // load. The root always exists and needs one only for values.
    if (!key.values.empty() || (!isRoot && key.children.empty())) {
      text += QLatin1Char('[') + frame.path + QStringLiteral("]\n");
      for (const TRegStoreValue& v : key.values) {
        text += (v.name.isEmpty() ? QStringLiteral("@") : Escape(v.name, kNameSpecials)) + QLatin1Char('=') +
                FormatData(v) + QLatin1Char('\n');
      }
    }
    // Pushed in reverse because the stack hands out the last one first; with children A and B, A
    // is written before B.
    for (auto it = key.children.crbegin(); it != key.children.crend(); ++it) {
      const QString part = Escape(it->second->name, kSectionSpecials);
      stack.push_back({it->second.get(), isRoot ? part : frame.path + QLatin1Char('\\') + part});
    }
  }
  return text.toUtf8();
}

// An empty path gives the root, so KeyExists("") is true. Returns null as soon as one part is
// missing and creates nothing.
TRegistryStore::TKey* TRegistryStore::FindKey(const QString& normalized) {
  TKey* key = &root_;
  for (const QString& part : normalized.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
    const auto it = key->children.find(Fold(part));
    if (it == key->children.end()) return nullptr;
    key = it->second.get();
  }
  return key;
}

void TRegistryStore::EnsureKey(const QString& normalized) {
  EnsurePath(normalized.split(QLatin1Char('\\'), Qt::SkipEmptyParts));
}

TRegistryStore::TKey* TRegistryStore::EnsurePath(const QStringList& parts) {
  // One step per part: a deep path costs what its text costs.
  TKey* key = &root_;
  for (const QString& part : parts) {
    // The lookup adds an empty slot for a new part, which is filled at once. An existing key keeps
    // the spelling it was first made with.
    std::unique_ptr<TKey>& child = key->children[Fold(part)];
    if (!child) {
      child = std::make_unique<TKey>();
      child->name = part;
    }
    key = child.get();
  }
  return key;
}

// Runs `change` on freshly loaded content under the lock and saves the result, so that edits by
// other processes are not overwritten. Because Load rebuilds the tree, `change` must look its keys
// up itself instead of using pointers found earlier. Any result other than RegOk leaves the file
// untouched.
template <class F>
long TRegistryStore::Change(F change) {
  if (!Writable()) return RegAccessDenied;
  const QFileInfo info(location_.file);
  const QString dir = info.absolutePath();
  // The folder has to exist before the lock is taken, as the lock file is created in it.
  if (!QFileInfo::exists(dir)) {
    if (!QDir().mkpath(dir)) return RegAccessDenied;
    if (location_.privateFile) QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  // Held until the function returns, so loading, changing and replacing form one step for other
  // writers. The lock sits on a separate file because commit() puts a new file at the data file's
  // path, and a lock on the old one would no longer guard it.
  TWriteLock lock(location_.file);
  if (lock.result() != RegOk) return lock.result();
  stamp_ = CurrentStamp();
  Load();
  if (loadFailed_) return RegAccessDenied;  // never overwrite a file we cannot read
  const long result = change();
  if (result != RegOk) return result;
  QSaveFile file(location_.file);
  if (!file.open(QIODevice::WriteOnly)) return RegAccessDenied;
  const QFileDevice::Permissions perms =
      location_.privateFile ? (QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                            : (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                               QFileDevice::ReadOther);
  // Set before any content is written, so a private store's text goes into a file only its owner
  // can read.
  file.setPermissions(perms);
  const QByteArray bytes = Serialize();
  if (file.write(bytes) != bytes.size()) {
    // The new content was building up in a temporary file, so the old registry file stays as it
    // was.
    file.cancelWriting();
    return RegWriteFault;
  }
  if (!file.commit()) return RegWriteFault;
  QFile::setPermissions(location_.file, perms);
  // Records the store's own write, so the next Refresh does not read back what the tree already
  // holds.
  stamp_ = CurrentStamp();
  return RegOk;
}

bool TRegistryStore::KeyExists(const QString& path) {
  Refresh();
  return FindKey(Normalize(path)) != nullptr;
}

long TRegistryStore::CreateKey(const QString& path) {
  const QString normalized = Normalize(path);
  Refresh();
  // An existing key needs neither the lock nor write access, so this succeeds on a read-only store
  // too.
  if (FindKey(normalized)) return RegOk;
  return Change([&] {
    EnsureKey(normalized);
    return long(RegOk);
  });
}

long TRegistryStore::DeleteKey(const QString& path) {
  const QString normalized = Normalize(path);
  // The empty path is the root, which cannot be deleted.
  if (normalized.isEmpty()) return RegAccessDenied;
  Refresh();
  if (!FindKey(normalized)) return RegFileNotFound;
  return Change([&] {
    // For "A\B" the parent is "A" and the last part "B"; for "A" alone lastIndexOf gives -1, so
    // the parent is the root and mid(0) the whole name.
    const qsizetype slash = normalized.lastIndexOf(QLatin1Char('\\'));
    TKey* parent = slash < 0 ? &root_ : FindKey(normalized.left(slash));
    const auto it = parent ? parent->children.find(Fold(normalized.mid(slash + 1))) : root_.children.end();
    if (!parent || it == parent->children.end()) return long(RegFileNotFound);
    // Only a key without sub-keys can be deleted; its values go with it.
    if (!it->second->children.empty()) return long(RegAccessDenied);
    parent->children.erase(it);
    return long(RegOk);
  });
}

long TRegistryStore::QueryValue(const QString& path, const QString& name, TRegStoreValue& value) {
  Refresh();
  TKey* key = FindKey(Normalize(path));
  if (!key) return RegFileNotFound;
  const TRegStoreValue* v = key->Find(name);
  if (!v) return RegFileNotFound;
  // Copied out, because a pointer into the tree would not outlive the next reload or change.
  value = *v;
  return RegOk;
}

// Does not create the key: a missing one gives RegFileNotFound. The key is looked up again inside
// the change, as another process may have deleted it in between.
long TRegistryStore::SetValue(const QString& path, const QString& name, quint32 type, const QByteArray& data) {
  const QString normalized = Normalize(path);
  Refresh();
  if (!FindKey(normalized)) return RegFileNotFound;
  return Change([&] {
    TKey* key = FindKey(normalized);
    if (!key) return long(RegFileNotFound);
    key->Put(TRegStoreValue{name, type, data});
    return long(RegOk);
  });
}

// Stores several values with one rewrite of the file and creates the key if needed.
long TRegistryStore::SetValues(const QString& path, const std::vector<TRegStoreValue>& values) {
  const QString normalized = Normalize(path);
  Refresh();
  const auto stored = [&](const TKey& key) {
    for (const TRegStoreValue& v : values) {
      const TRegStoreValue* s = key.Find(v.name);
      if (!s || s->type != v.type || s->data != v.data) return false;
    }
    return true;
  };
  // When the key already holds all these values with equal type and data, the file is not touched
  // and no lock is needed.
  if (const TKey* key = FindKey(normalized); key && stored(*key)) return RegOk;
  return Change([&] {
    EnsureKey(normalized);
    TKey* key = FindKey(normalized);
    if (!key) return long(RegFileNotFound);
    for (const TRegStoreValue& v : values) key->Put(v);
    return long(RegOk);
  });
}

long TRegistryStore::DeleteValue(const QString& path, const QString& name) {
  const QString normalized = Normalize(path);
  TRegStoreValue existing;
  // An absent value is reported here without taking the lock; Remove tests again on the reloaded
  // tree.
  const long found = QueryValue(normalized, name, existing);
  if (found != RegOk) return found;
  return Change([&] {
    TKey* key = FindKey(normalized);
    if (!key) return long(RegFileNotFound);
    return key->Remove(name) ? long(RegOk) : long(RegFileNotFound);
  });
}

long TRegistryStore::EnumKeys(const QString& path, QStringList& names) {
  names.clear();
  Refresh();
  const TKey* key = FindKey(Normalize(path));
  if (!key) return RegFileNotFound;
  // Gives the names as they were spelled at creation, in the order of their folded forms.
  for (const auto& [folded, child] : key->children) names.append(child->name);
  return RegOk;
}

long TRegistryStore::EnumValues(const QString& path, QList<TRegStoreValue>& values) {
  values.clear();
  Refresh();
  TKey* key = FindKey(Normalize(path));
  if (!key) return RegFileNotFound;
  for (const TRegStoreValue& v : key->values) values.append(v);
  return RegOk;
}

// Lengths of names count UTF-16 units without a terminator, while maxDataLen counts bytes.
long TRegistryStore::QueryInfo(const QString& path, TRegStoreKeyInfo& info) {
  info = TRegStoreKeyInfo{};
  QStringList names;
  const long r = EnumKeys(path, names);
  if (r != RegOk) return r;
  QList<TRegStoreValue> values;
  EnumValues(path, values);
  info.subKeys = quint32(names.size());
  for (const QString& n : names) info.maxSubKeyLen = std::max<quint32>(info.maxSubKeyLen, quint32(n.size()));
  info.values = quint32(values.size());
  for (const TRegStoreValue& v : values) {
    info.maxValueNameLen = std::max<quint32>(info.maxValueNameLen, quint32(v.name.size()));
    info.maxDataLen = std::max<quint32>(info.maxDataLen, quint32(v.data.size()));
  }
  // Times are not kept per key, so this is the time of the whole file and the same for all keys.
  info.lastWrite = QFileInfo(location_.file).lastModified();
  return RegOk;
}

bool TRegistryStore::ReadString(const QString& path, const QString& name, QString& value) {
  TRegStoreValue v;
  // A value of another type counts as not readable, and `value` is then left unchanged so a
  // caller's default survives.
  if (QueryValue(path, name, v) != RegOk || (v.type != RegSz && v.type != RegExpandSz)) return false;
  value = DataString(v.data);
  return true;
}

// SetValue needs an existing key, hence CreateKey first. For a new key the file is written twice,
// once for the key and once for the value.
long TRegistryStore::WriteString(const QString& path, const QString& name, const QString& value) {
  const long r = CreateKey(path);
  return r != RegOk ? r : SetValue(path, name, RegSz, StringData(value));
}

bool TRegistryStore::ReadDword(const QString& path, const QString& name, quint32& value) {
  TRegStoreValue v;
  // The size is checked too, since a hex entry in the file can give a dword type with any number
  // of bytes.
  if (QueryValue(path, name, v) != RegOk || v.type != RegDword || v.data.size() != 4) return false;
  value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | uchar(v.data[i]);
  return true;
}

long TRegistryStore::WriteDword(const QString& path, const QString& name, quint32 value) {
  const long r = CreateKey(path);
  return r != RegOk ? r : SetValue(path, name, RegDword, DwordData(value));
}
