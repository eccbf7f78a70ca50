#pragma once

// The sending library's registry class, with machine-wide redirection: a key
// of HKEY_CURRENT_USER can be declared by an administrator (a "UseHKLM"
// marker on the machine side) to be served from, or to fall back to, the
// same path under HKEY_LOCAL_MACHINE. Failed machine-side writes and deletes
// are collected in a process-wide report list and shown together in one box.
// TRegIniFile and TRegistryIniFile treat a key like an INI file (sub-keys
// are sections, values are entries).
//
// The hives are TRegistryStore files (platform/RegistryStore.h); a registry
// object takes their locations at construction (the defaults unless a
// caller, a test, gives others).

#include "platform/RegistryStore.h"
#include "vosk2lib/IniFiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/Currency.h"

namespace ekspedon {

// Root keys, numbered as Windows numbers them.
using HKEY = quint32;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;
constexpr HKEY HKEY_PERFORMANCE_DATA = 0x80000004u;
constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;
constexpr HKEY HKEY_DYN_DATA = 0x80000006u;

// Access masks.
constexpr quint32 KEY_QUERY_VALUE = 0x0001;
constexpr quint32 KEY_SET_VALUE = 0x0002;
constexpr quint32 KEY_CREATE_SUB_KEY = 0x0004;
constexpr quint32 KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr quint32 KEY_WOW64_VIEWS = 0x0300;
constexpr quint32 KEY_READ = 0x20019;
constexpr quint32 KEY_WRITE = 0x20006;
constexpr quint32 KEY_ALL_ACCESS = 0xF003F;

// Where the two hives are kept.
struct TRegistryLocations {
  TRegistryStore::TLocation user = TRegistryStore::DefaultLocation(TRegHive::CurrentUser);
  TRegistryStore::TLocation machine = TRegistryStore::DefaultLocation(TRegHive::LocalMachine);
};

class ERegistryException : public std::runtime_error {
 public:
  explicit ERegistryException(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }

 private:
  QString message_;
};

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegKeyInfo {
  quint32 NumSubKeys = 0;
  quint32 MaxSubKeyLen = 0;
  quint32 NumValues = 0;
  quint32 MaxValueLen = 0;
  quint32 MaxDataLen = 0;
  QDateTime FileTime;
};

struct TRegDataInfo {
  TRegDataType RegData = rdUnknown;
  int DataSize = 0;
};

enum THKLMMode { hmNone, hmUser, hmUserThenMachine, hmMachine, hmUserThenMachineDefault, hmMachineDefault };

class TRegistry;

// An open key: the hive it lives in and its path there.
struct TRegHandle {
  std::shared_ptr<TRegistryStore> store;
  QString path;
  quint32 access = 0;
  quint64 id = 0;  // 0: none
  bool valid() const { return id != 0; }
};

// The selected key.
struct TMainKey {
  TRegHandle Key;
  bool Opened = false;
  QString FPath;
  QString Ident;
  bool CanCreate = false;
  TRegistry* FRegistry = nullptr;
  quint32 Access = 0;
  bool ReadOnly = false;
};

class TRegistry {
 public:
  explicit TRegistry(const TRegistryLocations& locations = TRegistryLocations());
  TRegistry(quint32 access, const TRegistryLocations& locations = TRegistryLocations());
  virtual ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  bool OpenKey(const QString& key, bool canCreate, const QString& ident = QString());
  bool OpenKeyReadOnly(const QString& key, const QString& ident = QString());
  void CloseKey();

  bool KeyExists(const QString& key);
  bool ValueExists(const QString& name);
  bool GetDataInfo(const QString& valueName, TRegDataInfo& value);
  int GetDataSize(const QString& valueName);
  TRegDataType GetDataType(const QString& valueName);
  bool GetKeyInfo(TRegKeyInfo& value);
  void GetKeyNames(QStringList& strings);
  void GetValueNames(QStringList& strings);
  void GetValueNamesAndValues(QStringList& strings, bool prefixType);
  QString GetDataAsString(const QString& valueName, bool prefixType = false);

  QString ReadString(const QString& name);
  int ReadInteger(const QString& name);
  bool ReadBool(const QString& name);
  double ReadFloat(const QString& name);
  Currency ReadCurrency(const QString& name);
  QDateTime ReadDateTime(const QString& name);
  QDate ReadDate(const QString& name);
  QTime ReadTime(const QString& name);
  int ReadBinaryData(const QString& name, void* buffer, int bufSize);

  void WriteString(const QString& name, const QString& value);
  void WriteExpandString(const QString& name, const QString& value);
  void WriteInteger(const QString& name, int value);
  void WriteBool(const QString& name, bool value);
  void WriteFloat(const QString& name, double value);
  void WriteCurrency(const QString& name, Currency value);
  void WriteDateTime(const QString& name, const QDateTime& value);
  void WriteDate(const QString& name, const QDate& value);
  void WriteTime(const QString& name, const QTime& value);
  void WriteBinaryData(const QString& name, const void* buffer, int bufSize);

  bool DeleteKey(const QString& key);
  bool DeleteValue(const QString& name);

  HKEY RootKey() const { return FRootKey; }
  void SetRootKey(HKEY value);
  QString RootKeyName() const;
  static QString RootKeyName(HKEY key);
  quint32 Access() const { return FAccess; }
  void SetAccess(quint32 value);
  bool LazyWrite() const { return FLazyWrite; }
  void SetLazyWrite(bool value) { FLazyWrite = value; }
  long LastError() const { return FLastError; }
  QString LastErrorMsg() const;
  bool UseLocalMachine() const { return FUseLocalMachine; }
  void SetUseLocalMachine(bool value) { FUseLocalMachine = value; }
  TMainKey CurrentKey() const { return FCurrentKey; }

  // The redirection mode of a key path (normal form) and value name, as the
  // machine-side markers give it. Asked of the machine-side companion.
  THKLMMode GetHKLMMode(const QString& path, const QString& ident);

  // Date-times of the class library: days since 30.12.1899 with the time as
  // the fraction.
  static double DateTimeToDouble(const QDateTime& value);
  static QDateTime DoubleToDateTime(double value);

 protected:
  // The pending key of an INI view (opened with creation at the first write).
  QString FKeyToOpenAndCreate;
  QString FKeyToOpenAndCreateCurrentKeyPath;
  TMainKey FCurrentKey;

  void OpenPendingKey();
  static QString NormalPath(const QString& path);
  QString JoinPath(const QString& key) const;
  // Runs `fn` with the selected key restored afterwards (also on exceptions).
  template <class F>
  auto WithSavedKey(F fn) -> decltype(fn());

 private:
  friend class TRegIniFile;
  friend class TRegistryIniFile;

  std::shared_ptr<TRegistryStore> StoreFor(HKEY root) const;
  TRegistry& Companion();
  bool RedirectionApplies() const;
  THKLMMode Mode(const QString& ident);
  QString DefaultPath() const { return FCurrentKey.FPath + QStringLiteral("/default"); }

  // The emulated registry calls.
  long RegOpen(HKEY root, const QString& path, quint32 access, bool create, TRegHandle& out);
  TRegHandle BaseHandle();
  bool OpenCurrent();

  bool UserGetDataInfo(const QString& name, TRegDataInfo& info);
  bool UserQuery(const QString& name, TRegStoreValue& value);
  bool UserGetKeyInfo(TRegKeyInfo& info);
  // Whether the key was reached (its information read).
  bool UserGetKeyNames(QStringList& strings);
  bool UserListValues(QList<TRegStoreValue>& values);
  // The one routing rule of a redirected key (described in the unit): the
  // user side, the machine side, and the last try of the default modes.
  template <class User, class Machine, class OnDefault>
  bool Routed(THKLMMode mode, const QString& ident, User userSide, Machine machineSide, OnDefault onDefault);
  template <class Action, class OnDefault>
  bool Routed(THKLMMode mode, const QString& ident, Action action, OnDefault onDefault);
  // The common read step: the value's bytes and type (redirected).
  QByteArray GetData(const QString& name, TRegDataType& type);
  bool QueryRouted(const QString& name, TRegStoreValue& value, bool& found);
  void PutData(const QString& name, const QByteArray& data, TRegDataType type);
  bool MachineHolds(THKLMMode mode, const QString& name, const QByteArray& data, TRegDataType type);
  template <class F>
  auto DefaultRepetition(F fn, decltype(fn()) fallback) -> decltype(fn());
  void ListValuesRouted(QList<TRegStoreValue>& values, bool allowDefault);
  bool UserDeleteKey(const QString& fullPath);

  TRegistryLocations locations_;
  HKEY FRootKey = HKEY_CURRENT_USER;
  quint32 FAccess = KEY_ALL_ACCESS;
  quint32 FAccessNormal = KEY_ALL_ACCESS;
  bool FIsOpenKeyReadOnly = false;
  bool FLazyWrite = true;
  bool FUseLocalMachine = true;
  bool FCloseRootKey = false;
  std::unique_ptr<TRegistry> FHKLMReadOnly;
  long FLastError = 0;
  mutable std::shared_ptr<TRegistryStore> userStore_;
  mutable std::shared_ptr<TRegistryStore> machineStore_;
};

// ---- Reports ---------------------------------------------------------------

// Collected reports of failed machine-side writes, shown together about
// 100 ms after the last one. The box itself is the user interface's
// (vosk2lib/ui); without one the reports go to the log.
class TRaportList {
 public:
  using TShowFunc = std::function<void(const QString& title, const QString& text)>;

  TRaportList();
  ~TRaportList();
  void Add(const QString& tx);
  int Count() const;
  void Clear();
  void Lock();
  void Unlock();
  QString GetItem(int index) const;
  // Shows what is pending at once (the timer's work).
  void ShowNow();

  // The process-wide list, made on first use.
  static TRaportList& Instance();
  // Installs the box that shows reports (the user interface does this once).
  static void SetPresenter(TShowFunc show);

 private:
  struct Private;
  std::unique_ptr<Private> d;
};

// Adds a report to the process-wide list.
void AddRaport(const QString& tx);

// ---- INI views -------------------------------------------------------------

class TRegIniFile : public TRegistry {
 public:
  explicit TRegIniFile(const QString& fileName, const TRegistryLocations& locations = TRegistryLocations());
  TRegIniFile(const QString& fileName, quint32 access, const TRegistryLocations& locations = TRegistryLocations());

  QString FileName() const { return FFileName; }

  using TRegistry::DeleteKey;
  using TRegistry::ReadBool;
  using TRegistry::ReadInteger;
  using TRegistry::ReadString;
  using TRegistry::WriteBool;
  using TRegistry::WriteInteger;
  using TRegistry::WriteString;
  QString ReadString(const QString& section, const QString& ident, const QString& defaultValue);
  void WriteString(const QString& section, const QString& ident, const QString& value);
  int ReadInteger(const QString& section, const QString& ident, int defaultValue);
  void WriteInteger(const QString& section, const QString& ident, int value);
  bool ReadBool(const QString& section, const QString& ident, bool defaultValue);
  void WriteBool(const QString& section, const QString& ident, bool value);
  void ReadSection(const QString& section, QStringList& strings);
  void ReadSections(QStringList& strings);
  void ReadSectionValues(const QString& section, QStringList& strings);
  void EraseSection(const QString& section);
  void DeleteKey(const QString& section, const QString& ident);

 private:
  QString FFileName;
};

class TRegistryIniFile : public TCustomIniFile {
 public:
  explicit TRegistryIniFile(const QString& fileName, const TRegistryLocations& locations = TRegistryLocations());
  TRegistryIniFile(const QString& fileName, quint32 access, const TRegistryLocations& locations = TRegistryLocations());
  ~TRegistryIniFile() override;

  TRegIniFile& RegIniFile() { return *FRegIniFile; }

  QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) override;
  void WriteString(const QString& section, const QString& ident, const QString& value) override;
  int ReadInteger(const QString& section, const QString& ident, int defaultValue) override;
  void WriteInteger(const QString& section, const QString& ident, int value) override;
  QDate ReadDate(const QString& section, const QString& name, const QDate& defaultValue) override;
  QDateTime ReadDateTime(const QString& section, const QString& name, const QDateTime& defaultValue) override;
  QTime ReadTime(const QString& section, const QString& name, const QTime& defaultValue) override;
  double ReadFloat(const QString& section, const QString& name, double defaultValue) override;
  void WriteDate(const QString& section, const QString& name, const QDate& value) override;
  void WriteDateTime(const QString& section, const QString& name, const QDateTime& value) override;
  void WriteTime(const QString& section, const QString& name, const QTime& value) override;
  void WriteFloat(const QString& section, const QString& name, double value) override;
  int ReadBinaryStream(const QString& section, const QString& name, QIODevice& value) override;
  void WriteBinaryStream(const QString& section, const QString& name, QIODevice& value) override;
  void ReadSection(const QString& section, QStringList& strings) override;
  void ReadSections(QStringList& strings) override;
  void ReadSections(const QString& section, QStringList& strings) override;
  void ReadSubSections(const QString& section, QStringList& strings, bool recurse = false) override;
  void ReadSectionValues(const QString& section, QStringList& strings) override;
  void EraseSection(const QString& section) override;
  void DeleteKey(const QString& section, const QString& ident) override;
  void UpdateFile() override {}
  void SetRaportErrorEnabled(bool) {}

 private:
  std::unique_ptr<TRegIniFile> FRegIniFile;
};

}  // namespace ekspedon
