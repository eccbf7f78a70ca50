#pragma once

// The stand-in for the Windows registry: one hive (HKEY_CURRENT_USER or
// HKEY_LOCAL_MACHINE) kept in one INI-like text file. Key paths
// ("Software\Morvik\Internet": parts separated by a backslash, letter case
// ignored but kept) and value names are data: they become section and entry
// names inside the file and never name a file. Values keep their registry types (REG_SZ, REG_DWORD,
// REG_BINARY, ...) and their exact bytes.
//
// The user hive lives in the user's configuration folder
// ($XDG_CONFIG_HOME/koltar2017/registry.ini, mode 0600); the machine hive in
// a system-wide file that an administrator maintains (the file named by the
// environment variable KOLTAR_MACHINE_REGISTRY, else
// /etc/xdg/koltar2017/registry.ini), which ordinary users can only read.
//
// File format (an administrator may edit the machine file by hand):
//   [Software\Morvik\X]
//   UseHKLM=sz:2
//   Count=dword:0000002a
//   Blob=hex:01,02,ff
//   @=sz:the key's default (unnamed) value
// A key without values that has sub-keys has no section of its own (a
// sub-key's section makes it). Entries without a type prefix are strings.
// In names and texts "%XX"
// escapes stand for the characters "%", "[", "]", "=", ";", "@", control
// characters and blanks at either end.
//
// Every operation sees the file as it is on disk (a changed file is re-read);
// writes take a lock on "<file>.lock", re-read, change and replace the file
// whole (temporary file and rename). Results are Windows error codes.
// One object is used by one thread at a time; objects on the same file in
// other threads or processes stay consistent through the file.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

enum class TRegHive { CurrentUser, LocalMachine };

// Registry value types, numbered as Windows numbers them.
enum TRegValueType : quint32 {
  RegNone = 0,
  RegSz = 1,
  RegExpandSz = 2,
  RegBinary = 3,
  RegDword = 4,
  RegMultiSz = 7,
  RegQword = 11,
};

// Windows error codes the store answers with.
enum TRegResult : long {
  RegOk = 0,
  RegFileNotFound = 2,
  RegAccessDenied = 5,
  RegWriteFault = 29,
  RegLockViolation = 33,
  RegInvalidParameter = 87,
};

struct TRegStoreValue {
  QString name;  // empty: the key's default value
  quint32 type = RegNone;
  QByteArray data;
};

struct TRegStoreKeyInfo {
  quint32 subKeys = 0;
  quint32 maxSubKeyLen = 0;    // characters
  quint32 values = 0;
  quint32 maxValueNameLen = 0; // characters
  quint32 maxDataLen = 0;      // bytes
  QDateTime lastWrite;
};

class TRegistryStore {
 public:
  struct TLocation {
    QString file;
    // Refuse every change (as for a hive the user has no rights to).
    bool readOnly = false;
    // The file is the user's own (mode 0600); else readable by all (0644).
    bool privateFile = true;
  };

  static QString DefaultUserFile();
  static QString DefaultMachineFile();
  static TLocation DefaultLocation(TRegHive hive);

  explicit TRegistryStore(TLocation location);
  const TLocation& Location() const { return location_; }

  // Whether a change can succeed: not read-only and the file (or the folder
  // it would be made in) writable by this process.
  bool Writable() const;

  // Paths are relative to the hive's root; "" is the root. Empty parts
  // ("a\\b", a trailing "\") are ignored.
  bool KeyExists(const QString& path);
  // Creates the key and any missing parents.
  long CreateKey(const QString& path);
  // Deletes a key without sub-keys (RegAccessDenied when it has some).
  long DeleteKey(const QString& path);
  long QueryValue(const QString& path, const QString& name, TRegStoreValue& value);
  // The key must exist.
  long SetValue(const QString& path, const QString& name, quint32 type, const QByteArray& data);
  long DeleteValue(const QString& path, const QString& name);
  // Writes all the values into the key (made when missing) in one
  // replacement of the file; nothing is written when every value is stored
  // so already.
  long SetValues(const QString& path, const std::vector<TRegStoreValue>& values);
  // Sub-key names, ordered without regard to letter case.
  long EnumKeys(const QString& path, QStringList& names);
  // Values in the order they were first written.
  long EnumValues(const QString& path, QList<TRegStoreValue>& values);
  long QueryInfo(const QString& path, TRegStoreKeyInfo& info);

  // Typed helpers over the values (strings as REG_SZ, numbers as REG_DWORD);
  // the writes create the key.
  bool ReadString(const QString& path, const QString& name, QString& value);
  long WriteString(const QString& path, const QString& name, const QString& value);
  bool ReadDword(const QString& path, const QString& name, quint32& value);
  long WriteDword(const QString& path, const QString& name, quint32 value);

  // The bytes of a REG_SZ value (UTF-16LE with the closing NUL) and back
  // (cut at the first NUL).
  static QByteArray StringData(const QString& text);
  static QString DataString(const QByteArray& data);
  static QByteArray DwordData(quint32 value);

 private:
  // A key of the tree: its own part of the path and its sub-keys.
  struct TKey {
    QString name;  // this part of the path, as first created; "" for the root
    std::vector<TRegStoreValue> values;  // in the order first written
    QHash<QString, qsizetype> index;     // folded name -> position in values
    std::map<QString, std::unique_ptr<TKey>> children;  // folded part -> sub-key

    const TRegStoreValue* Find(const QString& name) const;
    // Replaces the value of that name in place, or appends it.
    void Put(TRegStoreValue value);
    bool Remove(const QString& name);
  };
  struct TStamp {
    qint64 mtimeNs = -1;
    qint64 size = -1;
    quint64 inode = 0;
    bool operator==(const TStamp&) const = default;
  };

  static QString Normalize(const QString& path);
  static QString Fold(const QString& s) { return s.toCaseFolded(); }
  TStamp CurrentStamp() const;
  void Refresh();
  void Load();
  QByteArray Serialize() const;
  // Runs `change` on the freshly read hive under the write lock and saves.
  template <class F>
  long Change(F change);
  TKey* FindKey(const QString& normalized);
  void EnsureKey(const QString& normalized);
  // The key of these parts, made with any missing parent.
  TKey* EnsurePath(const QStringList& parts);

  TLocation location_;
  TKey root_;
  TStamp stamp_;
  bool loadFailed_ = false;
};
