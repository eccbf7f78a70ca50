/*
 * Registry calls are carried out here on TRegistryStore objects, one for the current user and one
 * for the local machine, with two ini-style layers on top. For a key under the current user,
 * markers named UseHKLM in the machine store give a mode, and Routed then runs the operation on
 * the user side, on a read-only companion for the machine side, or on one after the other. Ini
 * calls open a section, do their work inside WithSavedKey and so leave the selected key as it was;
 * writes first create a key that is still pending. Machine-side changes that fail end up in
 * TRaportList, which gathers distinct texts and shows them together from the main loop.
 */
#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"
#include "platform/DayNumber.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QIODevice>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

namespace ekspedon {

namespace {

// Ids start at 1 because BaseHandle gives id 0 to a root that was not opened. WithSavedKey
// compares ids to see whether a different key was opened, so each opening must draw a new one.
std::atomic<quint64> gNextHandle{1};

// As a value name, this marks the whole key it is stored in.
const QString kMarker = QStringLiteral("UseHKLM");
// Appended to a value name it marks that one value, so "Port/UseHKLM" governs "Port". Appended to
// a path it names a separate key whose unnamed value holds the marker, used when the path itself
// does not exist in the machine store.
const QString kMarkerSuffix = QStringLiteral("/UseHKLM");

// Selected paths carry a leading backslash while the stores are given paths without one. One
// backslash is removed at most, and value names pass through here too.
QString StripLeading(const QString& s) { return s.startsWith(QLatin1Char('\\')) ? s.mid(1) : s; }

// Puts the arguments in place of "%s" from left to right. Surplus arguments are dropped, and
// surplus placeholders stay in the text.
QString Fill(QString pattern, std::initializer_list<QString> args) {
  for (const QString& a : args) {
    const int at = pattern.indexOf(QStringLiteral("%s"));
    if (at < 0) break;
    pattern.replace(at, 2, a);
  }
  return pattern;
}

[[noreturn]] void RaiseInvalidType(const QString& name) {
  throw ERegistryException(Fill(QStringLiteral("Invalid data type for '%s'"), {name}));
}

// Raised by GetData when a value is missing and the mode has no machine side to fall back on.
[[noreturn]] void RaiseGetFailed(const QString& name) {
  throw ERegistryException(Fill(QStringLiteral("Failed to get data for '%s'"), {name}));
}

// Thrown and caught within PutData, where it turns a failed machine write into a report.
[[noreturn]] void RaiseSetFailed(const QString& name) {
  throw ERegistryException(Fill(QStringLiteral("Failed to set data for '%s'"), {name}));
}

// A type outside these four becomes rdUnknown, which the binary read accepts and the listings
// print as hex.
TRegDataType MapType(quint32 type) {
  switch (type) {
    case RegSz: return rdString;
    case RegExpandSz: return rdExpandString;
    case RegDword: return rdInteger;
    case RegBinary: return rdBinary;
    default: return rdUnknown;
  }
}

quint32 RegType(TRegDataType type) {
  switch (type) {
    case rdString: return RegSz;
    case rdExpandString: return RegExpandSz;
    case rdInteger: return RegDword;
    case rdBinary: return RegBinary;
    case rdUnknown: break;
  }
  return RegNone;
}

// Keeps markers out of the key and value listings. Case does not matter, so "usehklm" and
// "Port/USEHKLM" are both hidden.
bool IsMarkerName(const QString& name) {
  return name.compare(kMarker, Qt::CaseInsensitive) == 0 || name.endsWith(kMarkerSuffix, Qt::CaseInsensitive);
}

// Bytes 10 and 255 give "0A,FF". The uchar cast keeps bytes above 127 from turning negative where
// char is signed.
QString HexList(const QByteArray& data) {
  QStringList parts;
  for (char b : data) parts.append(QStringLiteral("%1").arg(uchar(b), 2, 16, QLatin1Char('0')).toUpper());
  return parts.join(QLatin1Char(','));
}

// Value text of a listing or of GetDataAsString.
QString ValueText(TRegDataType type, const QByteArray& data, bool prefixType) {
  // Empty data gives an empty text whatever the type, so even a prefixed listing shows no "hex:"
  // for it.
  if (data.isEmpty()) return QString();
  switch (type) {
    case rdString:
    case rdExpandString:
      return TRegistryStore::DataString(data);
    case rdInteger: {
      if (data.size() != 4) return QString();
      // The plain form is signed and the prefixed form unsigned: four FF bytes give "-1" or
      // "dword:FFFFFFFF".
      const qint32 v = qFromLittleEndian<qint32>(data.constData());
      return prefixType ? QStringLiteral("dword:") + QStringLiteral("%1").arg(quint32(v), 8, 16, QLatin1Char('0')).toUpper()
                        : QString::number(v);
    }
    case rdBinary:
    case rdUnknown:
      return (prefixType ? QStringLiteral("hex:") : QString()) + HexList(data);
  }
  return QString();
}

// The marker cache: per machine hive, name -> marker; never refreshed.
class TMarkerCache {
 public:
  // One cache serves every TRegistry in the process, so a marker found by one object also decides
  // the routing of the others.
  static TMarkerCache& Instance() {
    static TMarkerCache cache;
    return cache;
  }
  // Changes `marker` on a hit alone, so the caller's initial value survives a miss. Names are
  // compared without regard to case, hive names exactly.
  bool Find(const QString& hive, const QString& name, int& marker) {
    QMutexLocker lock(&mutex_);
    auto h = cache_.find(hive);
    if (h == cache_.end()) return false;
    auto it = h->second.find(name.toCaseFolded());
    if (it == h->second.end()) return false;
    marker = it->second;
    return true;
  }
  void Record(const QString& hive, const QString& name, int marker) {
    QMutexLocker lock(&mutex_);
    cache_[hive].emplace(name.toCaseFolded(), marker);  // a name already present keeps its marker
  }

 private:
  QMutex mutex_;
  // The outer key is the machine store's file, the inner one the case-folded "path_ident" that
  // GetHKLMMode builds.
  std::map<QString, std::map<QString, int>> cache_;
};

// hmUserThenMachineDefault does not come from here; GetHKLMMode derives it from the default key.
// Numbers not listed give hmNone, which means the user side alone.
THKLMMode MapMarker(int marker) {
  switch (marker) {
    case 0: return hmUser;
    case 1: return hmUserThenMachine;
    case 2: return hmMachine;
    case 12: return hmMachineDefault;
    default: return hmNone;
  }
}

// In these modes reads, writes and deletions all go to the machine side.
bool MachineServed(THKLMMode mode) { return mode == hmMachine || mode == hmMachineDefault; }
// In these modes a read starts on the user side and goes on to the machine side if that fails.
// Writes stay with the user.
bool MachineFallback(THKLMMode mode) { return mode == hmUserThenMachine || mode == hmUserThenMachineDefault; }

}  // namespace

// ---------------------------------------------------------------------------
// TRegistry: construction, paths, the emulated calls

TRegistry::TRegistry(const TRegistryLocations& locations) : TRegistry(KEY_ALL_ACCESS, locations) {}

// FAccess is the mask in force, which a read-only opening narrows; FAccessNormal remembers the
// mask to go back to. Both start out equal.
TRegistry::TRegistry(quint32 access, const TRegistryLocations& locations)
    : locations_(locations), FAccess(access), FAccessNormal(access) {
  FCurrentKey.FRegistry = this;
}

TRegistry::~TRegistry() { CloseKey(); }

// Each store is built at its first use and then kept by this object. Any other root gives null,
// which the callers report as RegFileNotFound.
std::shared_ptr<TRegistryStore> TRegistry::StoreFor(HKEY root) const {
  if (root == HKEY_CURRENT_USER) {
    if (!userStore_) userStore_ = std::make_shared<TRegistryStore>(locations_.user);
    return userStore_;
  }
  if (root == HKEY_LOCAL_MACHINE) {
    if (!machineStore_) machineStore_ = std::make_shared<TRegistryStore>(locations_.machine);
    return machineStore_;
  }
  return nullptr;
}

// Gives paths one form: a leading backslash, none at the end, and an empty string for the root.
// "Soft\App\" becomes "\Soft\App" and "\" becomes "".
QString TRegistry::NormalPath(const QString& path) {
  QString p = path;
  while (p.endsWith(QLatin1Char('\\'))) p.chop(1);
  // Done after the trimming, so that a path of backslashes alone stays empty instead of getting
  // one back.
  if (!p.isEmpty() && !p.startsWith(QLatin1Char('\\'))) p.prepend(QLatin1Char('\\'));
  return p;
}

// A leading backslash makes the key absolute; otherwise it hangs under the selected path. With
// "\A" selected, "B" gives "\A\B", "\B" gives "\B", and an empty key gives "\A".
QString TRegistry::JoinPath(const QString& key) const {
  if (key.startsWith(QLatin1Char('\\'))) return NormalPath(key);
  if (key.isEmpty()) return NormalPath(FCurrentKey.FPath);
  return NormalPath(NormalPath(FCurrentKey.FPath) + QLatin1Char('\\') + key);
}

// Clears `out` first, so a failed opening leaves no old handle behind. The result is an error
// code, and the callers decide whether it goes into FLastError.
long TRegistry::RegOpen(HKEY root, const QString& path, quint32 access, bool create, TRegHandle& out) {
  out = TRegHandle{};
  auto store = StoreFor(root);
  if (!store) return RegFileNotFound;
  // The requested rights that would change something. A mask with none of them can open a key in a
  // store that is not writable.
  const quint32 writeBits = access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY | 0x10000u | 0x40000u | 0x80000u);
  if (create) {
    if (!store->KeyExists(path)) {
      // The store's own error code is passed on when the key cannot be made. An existing key is
      // opened instead, subject to the same write check as without `create`.
      const long r = store->CreateKey(path);
      if (r != RegOk) return r;
    } else if (writeBits && !store->Writable()) {
      return RegAccessDenied;
    }
  } else {
    if (!store->KeyExists(path)) return RegFileNotFound;
    if (writeBits && !store->Writable()) return RegAccessDenied;
  }
  out.store = store;
  out.path = path;
  out.access = access;
  out.id = gNextHandle++;
  return RegOk;
}

// Gives the open handle, or else the root of the selected hive with an empty path. The store in it
// is null for a hive without one, so callers test `store` before use.
TRegHandle TRegistry::BaseHandle() {
  if (FCurrentKey.Key.valid()) return FCurrentKey.Key;
  TRegHandle root;
  root.store = StoreFor(FRootKey);
  root.access = KEY_ALL_ACCESS;
  root.id = 0;
  return root;
}

// Opens a key that was selected without a handle, as OpenKey does for machine-served keys. A key
// that is already open is kept, so the call can be repeated freely before each operation.
bool TRegistry::OpenCurrent() {
  if (FCurrentKey.Key.valid()) return true;
  if (!FCurrentKey.Opened) return false;
  const QString path = StripLeading(FCurrentKey.FPath);
  // An empty path is the root itself, so creation is not asked for even when the key was selected
  // with CanCreate.
  FLastError = RegOpen(FRootKey, path, FCurrentKey.Access, FCurrentKey.CanCreate && !path.isEmpty(), FCurrentKey.Key);
  return FLastError == RegOk;
}

// Built at first use and then kept. Redirection is switched off in it, so its own calls run
// directly on the machine store and do not look for markers again.
TRegistry& TRegistry::Companion() {
  if (!FHKLMReadOnly) {
    FHKLMReadOnly = std::make_unique<TRegistry>(KEY_READ, locations_);
    FHKLMReadOnly->SetRootKey(HKEY_LOCAL_MACHINE);
    FHKLMReadOnly->SetUseLocalMachine(false);
  }
  return *FHKLMReadOnly;
}

// Redirection needs a selected key; operations on the bare root stay on the user side.
bool TRegistry::RedirectionApplies() const {
  return FRootKey == HKEY_CURRENT_USER && FUseLocalMachine && FCurrentKey.Opened;
}

THKLMMode TRegistry::Mode(const QString& ident) {
  if (!RedirectionApplies()) return hmNone;
  // The companion does the lookup because the markers are in the machine store. The path is the
  // one selected now, so FCurrentKey must be set before the mode is asked for.
  return Companion().GetHKLMMode(FCurrentKey.FPath, ident);
}

// Finds the nearest marker: that of the value, then that of the key, then the marker key of a
// missing path, then the parents. It opens and closes keys on this object and so loses its
// selection, which is why it is called on the companion. If "\A\B" has no marker and "\A" holds 1,
// the answer for "\A\B" is hmUserThenMachine.
THKLMMode TRegistry::GetHKLMMode(const QString& path, const QString& ident) {
  const QString hive = locations_.machine.file;
  // Value "x" under "\A\B" is cached as "A\B_x"; for the key as a whole the name ends in "_".
  const QString cacheName = StripLeading(path) + QLatin1Char('_') + ident;
  int marker = -1;
  if (TMarkerCache::Instance().Find(hive, cacheName, marker)) return MapMarker(marker);

  auto markerOf = [this](const QString& valueName) {
    // -1 means no marker, and text that is not a number counts the same. Going through
    // GetDataAsString lets a marker be stored as a string or as a dword.
    int v = -1;
    return ini_text::StrToIntDef(GetDataAsString(valueName, false).trimmed(), v) ? v : -1;
  };
  // The value's own marker comes before that of the key, so one value can be routed differently
  // from its neighbours.
  if (OpenKeyReadOnly(path)) {
    if (!ident.isEmpty() && ValueExists(ident + kMarkerSuffix))
      marker = markerOf(ident + kMarkerSuffix);
    else if (ValueExists(kMarker))
      marker = markerOf(kMarker);
    CloseKey();
  }
  // Reached with marker -1 when the path could not be opened, so a missing key can still be routed
  // by the marker key beside it.
  if (!KeyExists(path)) {
    if (OpenKeyReadOnly(path + kMarkerSuffix)) {
      marker = markerOf(QString());
      CloseKey();
    }
    // Here 12 sends the question on to the "/default" key, and the answer is turned into its
    // *Default form. If "\A/default" holds 1, the missing "\A" gets hmUserThenMachineDefault.
    // These answers return before Record and are worked out again at the next call.
    if (marker == 12) {
      const THKLMMode viaDefault = GetHKLMMode(path + QStringLiteral("/default"), ident);
      if (viaDefault == hmUserThenMachine) return hmUserThenMachineDefault;
      if (viaDefault == hmMachine) return hmMachineDefault;
      return viaDefault;
    }
  }
  if (marker < 0) {
    // Cuts off the last path part, ignoring a backslash at the very end: "\A\B" gives "\A", then
    // "", and there the climb ends with hmNone.
    const int slash = path.left(path.size() - 1).lastIndexOf(QLatin1Char('\\'));
    // The value name is dropped on the way up, so a parent passes on its key-wide marker but not
    // those of its single values. An inherited answer is cached under the parent's name, not under
    // this one.
    if (slash >= 0) return GetHKLMMode(path.left(slash), QString());
    return hmNone;
  }
  const THKLMMode mode = MapMarker(marker);
  // A number unknown to MapMarker is recorded as well. It ends the search as hmNone instead of
  // letting a parent decide.
  TMarkerCache::Instance().Record(hive, cacheName, marker);
  return mode;
}

// Runs `fn` and then puts back the selected key, both access masks and the read-only flag. The
// work is done in a destructor, so it also happens when `fn` returns early or throws.
template <class F>
auto TRegistry::WithSavedKey(F fn) -> decltype(fn()) {
  struct Restore {
    TRegistry* self;
    TMainKey key;
    quint32 access, normal;
    bool readOnly;
    ~Restore() {
      // A different id means `fn` left another key selected, which is closed first. CloseKey
      // resets the masks and the flag, so the saved ones have to be assigned after it.
      if (self->FCurrentKey.Key.id != key.Key.id) self->CloseKey();
      self->FCurrentKey = key;
      self->FAccess = access;
      self->FAccessNormal = normal;
      self->FIsOpenKeyReadOnly = readOnly;
    }
  } restore{this, FCurrentKey, FAccess, FAccessNormal, FIsOpenKeyReadOnly};
  return fn();
}

// Runs the operation again with the selected path set to the default key, and gives `fallback`
// when the machine store has no such key. The former selection returns afterwards, also after an
// exception.
template <class F>
auto TRegistry::DefaultRepetition(F fn, decltype(fn()) fallback) -> decltype(fn()) {
  if (!Companion().KeyExists(DefaultPath())) return fallback;
  struct Restore {
    TRegistry* self;
    TMainKey key;
    ~Restore() { self->FCurrentKey = key; }
  } restore{this, FCurrentKey};
  FCurrentKey.FPath = DefaultPath();
  // Without this, OpenCurrent would find a valid handle and the repetition would run on the old
  // key again.
  FCurrentKey.Key = TRegHandle{};
  return fn();
}

// The routing of a redirected key, stated once. Reads, listings, the key
// information and the read-only opening take the mode of the selected path
// and the operation's value name:
//  - hmNone, hmUser: the user side alone;
//  - hmUserThenMachine, hmUserThenMachineDefault: the user side first; what
//    fails there is tried on the machine side;
//  - hmMachine, hmMachineDefault: the machine side alone;
//  - in the two *Default modes, when that failed too, `onDefault` has the last
//    word (for most operations the default repetition: the whole call again
//    with the selected path set to the default key).
// The machine side is the companion with the same path opened read-only (and
// closed again); `machineSide` runs while it is open. Each side answers
// whether it served the operation.
// Writes and deletions have the two-way rule of the machine modes alone
// (PutData, DeleteValue, DeleteKey: the machine side in modes 3 and 5, else
// the user side); KeyExists has its own (mode 2 asks the machine side alone,
// mode 4 the user side alone).
template <class User, class Machine, class OnDefault>
bool TRegistry::Routed(THKLMMode mode, const QString& ident, User userSide, Machine machineSide, OnDefault onDefault) {
  const auto onMachine = [&] {
    TRegistry& c = Companion();
    // A machine key that cannot be opened counts as not served, which lets the default have its
    // turn in the *Default modes.
    if (!c.OpenKeyReadOnly(FCurrentKey.FPath, ident)) return false;
    const bool served = machineSide(c);
    // The companion is closed as soon as the operation is done, so an action has to copy out what
    // it wants to keep.
    c.CloseKey();
    return served;
  };
  bool served = false;
  if (MachineServed(mode)) {
    served = onMachine();
  } else {
    served = userSide();
    // The plain user modes end here whatever the outcome, so neither the machine side nor
    // `onDefault` runs for them.
    if (served || !MachineFallback(mode)) return served;
    served = onMachine();
  }
  if (!served && (mode == hmMachineDefault || mode == hmUserThenMachineDefault)) served = onDefault();
  return served;
}

// The same operation on either side: `action` gets this object or the companion.
template <class Action, class OnDefault>
bool TRegistry::Routed(THKLMMode mode, const QString& ident, Action action, OnDefault onDefault) {
  return Routed(mode, ident, [&] { return action(*this); }, action, onDefault);
}

// ---------------------------------------------------------------------------
// Opening and closing

bool TRegistry::OpenKey(const QString& key, bool canCreate, const QString& ident) {
  // Gives a selected key its handle before the selection is saved, so that a failed opening goes
  // back to an open key.
  if (FCurrentKey.Opened && !FCurrentKey.Key.valid()) OpenCurrent();
  const TMainKey saved = FCurrentKey;
  TMainKey k;
  k.FPath = JoinPath(key);
  k.Ident = ident;
  k.CanCreate = canCreate;
  k.Access = FAccess;
  k.Opened = true;
  k.FRegistry = this;
  FCurrentKey = k;
  // The key is selected without a handle and reported as opened, with no look at whether the
  // machine side has it. Later operations open it through the companion.
  if (MachineServed(Mode(ident))) return true;
  // On failure the earlier selection comes back, and FLastError keeps the reason.
  if (!OpenCurrent()) {
    FCurrentKey = saved;
    return false;
  }
  return true;
}

// Selects a key for reading with the rights it can get, on the side its mode asks for. Success is
// remembered in FIsOpenKeyReadOnly, from which CloseKey knows which mask to restore.
bool TRegistry::OpenKeyReadOnly(const QString& key, const QString& ident) {
  const TMainKey saved = FCurrentKey;
  TMainKey k;
  k.FPath = JoinPath(key);
  k.Ident = ident;
  k.Access = FAccessNormal;
  k.CanCreate = false;
  k.Opened = true;
  k.ReadOnly = true;
  k.FRegistry = this;
  FCurrentKey = k;
  // Skipped while a read-only key is already open, because FAccess is then the narrowed mask and
  // would overwrite the normal one.
  if (!FIsOpenKeyReadOnly) FAccessNormal = FAccess;

  const THKLMMode mode = Mode(ident);
  const auto userSide = [&] {
    // Tried in order until one opens. The 32/64-bit view bits of the current mask are carried over
    // into each attempt.
    const quint32 masks[] = {KEY_READ, 0x20009u, KEY_QUERY_VALUE};
    const QString path = StripLeading(FCurrentKey.FPath);
    for (quint32 m : masks) {
      const quint32 access = m | (FAccess & KEY_WOW64_VIEWS);
      TRegHandle h;
      FLastError = RegOpen(FRootKey, path, access, false, h);
      if (FLastError == RegOk) {
        // The object's mask follows the one that worked. It stays narrowed until CloseKey or
        // WithSavedKey puts the normal mask back.
        FAccess = access;
        FCurrentKey.Key = h;
        FCurrentKey.Access = access;
        return true;
      }
    }
    return false;
  };
  const auto machineSide = [&](TRegistry& c) {
    // A machine-served key stays selected here without a handle; after a
    // failed user side the machine-side key becomes this object's selected
    // key, handle included.
    if (MachineServed(mode)) return true;
    TMainKey taken = c.FCurrentKey;
    taken.ReadOnly = true;
    // The companion gives up its key, so the CloseKey that follows in Routed does not touch the
    // handle now held here.
    c.FCurrentKey = TMainKey{};
    c.FCurrentKey.FRegistry = &c;
    // Reset by hand, because CloseKey skips this step once the key is no longer marked as opened.
    c.FAccess = c.FAccessNormal;
    c.FIsOpenKeyReadOnly = false;
    FCurrentKey = taken;
    return true;
  };
  const auto onDefault = [&] {
    // The default key is asked of the companion in mode 5, of this object in mode 4.
    const bool exists = mode == hmMachineDefault ? Companion().KeyExists(DefaultPath()) : KeyExists(DefaultPath());
    // The repeated opening makes the default key the selected one, so the reads that follow also
    // go there.
    return exists && OpenKeyReadOnly(DefaultPath(), ident);
  };
  const bool result = Routed(mode, ident, userSide, machineSide, onDefault);
  if (!result) FCurrentKey = saved;
  FIsOpenKeyReadOnly = result;
  return result;
}

// Drops the handle and the selection. A second call finds nothing opened and leaves the masks
// alone.
void TRegistry::CloseKey() {
  if (FCurrentKey.Key.valid()) FCurrentKey.Key = TRegHandle{};  // writes are never deferred
  if (FCurrentKey.Opened) {
    // A read-only opening narrowed FAccess, so the mask saved before it returns. For an ordinary
    // key, the mask it was opened with is taken.
    FAccess = FIsOpenKeyReadOnly ? FAccessNormal : FCurrentKey.Access;
    FCurrentKey = TMainKey{};
    FCurrentKey.FRegistry = this;
    FIsOpenKeyReadOnly = false;
  }
}

// An open key is opened again at the same path under the new root, with the result in FLastError.
// One without a handle is left to open later, when an operation needs it.
void TRegistry::SetRootKey(HKEY value) {
  if (value == FRootKey) return;
  FRootKey = value;
  if (FCurrentKey.Key.valid()) {
    FCurrentKey.Key = TRegHandle{};
    OpenCurrent();
  }
}

void TRegistry::SetAccess(quint32 value) {
  FAccess = value;
  // While a read-only key is open the change is temporary: CloseKey goes back to the FAccessNormal
  // left untouched here.
  if (!FIsOpenKeyReadOnly) FAccessNormal = value;
}

QString TRegistry::RootKeyName(HKEY key) {
  switch (key) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS: return QStringLiteral("HKEY_USERS");
    case HKEY_PERFORMANCE_DATA: return QStringLiteral("HKEY_PERFORMANCE_DATA");
    case HKEY_CURRENT_CONFIG: return QStringLiteral("HKEY_CURRENT_CONFIG");
    case HKEY_DYN_DATA: return QStringLiteral("HKEY_DYN_DATA");
    default: return QString();
  }
}

QString TRegistry::RootKeyName() const { return RootKeyName(FRootKey); }

// Describes the last error of this object. Machine-side operations leave theirs in the companion,
// so the reports take the number from there.
QString TRegistry::LastErrorMsg() const {
  switch (FLastError) {
    case RegOk: return QString();
    case RegFileNotFound: return QStringLiteral("Nie można odnaleźć określonego pliku.");
    case RegAccessDenied: return QStringLiteral("Odmowa dostępu.");
    case RegWriteFault: return QStringLiteral("Urządzenie nie może zapisywać.");
    case RegLockViolation: return QStringLiteral("Proces nie ma dostępu do pliku, ponieważ inny proces zablokował część tego pliku.");
    case RegInvalidParameter: return QStringLiteral("Parametr jest niepoprawny.");
    default: return QStringLiteral("Błąd systemu %1.").arg(FLastError);
  }
}

// Creates the key that the TRegIniFile constructor could not open. The path selected at that time
// is restored first, so that a relative name resolves to the same place. Does nothing when no key
// is pending.
void TRegistry::OpenPendingKey() {
  if (FKeyToOpenAndCreate.isEmpty()) return;
  FCurrentKey.FPath = FKeyToOpenAndCreateCurrentKeyPath;
  const QString name = FKeyToOpenAndCreate;
  // Cleared before the opening, so later writes do not create the key again. The name was copied
  // for that reason.
  FKeyToOpenAndCreate.clear();
  FKeyToOpenAndCreateCurrentKeyPath.clear();
  OpenKey(name, true);
}

// ---------------------------------------------------------------------------
// Queries

bool TRegistry::UserQuery(const QString& name, TRegStoreValue& value) {
  // A key selected without a handle has to be opened before BaseHandle is asked, which would
  // otherwise give the root.
  OpenCurrent();
  const TRegHandle h = BaseHandle();
  if (!h.store) {
    FLastError = RegFileNotFound;
    return false;
  }
  // What counts is the mask the handle was opened with, not the object's present FAccess.
  if (!(h.access & KEY_QUERY_VALUE)) {
    FLastError = RegAccessDenied;
    return false;
  }
  FLastError = h.store->QueryValue(h.path, StripLeading(name), value);
  return FLastError == RegOk;
}

bool TRegistry::UserGetDataInfo(const QString& name, TRegDataInfo& info) {
  info = TRegDataInfo{};
  TRegStoreValue v;
  if (!UserQuery(name, v)) return false;
  info.RegData = MapType(v.type);
  info.DataSize = int(v.data.size());
  return true;
}

// Reads a value on the sides its mode allows. `machineFallbackMode` lets GetData tell a miss that
// gives empty data from one that raises an exception.
bool TRegistry::QueryRouted(const QString& name, TRegStoreValue& value, bool& machineFallbackMode) {
  const THKLMMode mode = Mode(name);
  machineFallbackMode = MachineFallback(mode);
  return Routed(mode, name, [&](TRegistry& r) { return r.UserQuery(name, value); }, [&] {
    // The repetition gets its own flag, so the caller's flag keeps describing the mode of the
    // original path.
    bool ignored = false;
    return DefaultRepetition([&] { return QueryRouted(name, value, ignored); }, false);
  });
}

// `value` is reset first, so a miss leaves no old type or size in it.
bool TRegistry::GetDataInfo(const QString& valueName, TRegDataInfo& value) {
  value = TRegDataInfo{};
  TRegStoreValue v;
  bool fallback = false;
  if (!QueryRouted(valueName, v, fallback)) return false;
  value.RegData = MapType(v.type);
  value.DataSize = int(v.data.size());
  return true;
}

// -1 means the value is missing, 0 that it exists without data.
int TRegistry::GetDataSize(const QString& valueName) {
  TRegDataInfo info;
  return GetDataInfo(valueName, info) ? info.DataSize : -1;
}

// rdUnknown stands for a missing value as well as for an unmapped type; ValueExists tells the two
// apart.
TRegDataType TRegistry::GetDataType(const QString& valueName) {
  TRegDataInfo info;
  return GetDataInfo(valueName, info) ? info.RegData : rdUnknown;
}

bool TRegistry::ValueExists(const QString& name) {
  TRegDataInfo info;
  return GetDataInfo(name, info);
}

// Returns the raw data, or raises an exception for a missing value. In the fallback modes a miss
// gives empty data of type rdUnknown instead.
QByteArray TRegistry::GetData(const QString& name, TRegDataType& type) {
  TRegStoreValue v;
  bool fallback = false;
  if (QueryRouted(name, v, fallback)) {
    type = MapType(v.type);
    return v.data;
  }
  if (fallback) {
    // Nothing on either side: no data, no exception.
    type = rdUnknown;
    return QByteArray();
  }
  RaiseGetFailed(name);
}

// The listings use this as their test of whether the key can be reached: false makes Routed go on
// to the next side.
bool TRegistry::UserGetKeyInfo(TRegKeyInfo& info) {
  info = TRegKeyInfo{};
  OpenCurrent();
  const TRegHandle h = BaseHandle();
  if (!h.store) {
    FLastError = RegFileNotFound;
    return false;
  }
  if (!(h.access & KEY_QUERY_VALUE)) {
    FLastError = RegAccessDenied;
    return false;
  }
  TRegStoreKeyInfo s;
  FLastError = h.store->QueryInfo(h.path, s);
  if (FLastError != RegOk) return false;
  info.NumSubKeys = s.subKeys;
  info.MaxSubKeyLen = s.maxSubKeyLen;
  info.NumValues = s.values;
  info.MaxValueLen = s.maxValueNameLen;
  info.MaxDataLen = s.maxDataLen;
  info.FileTime = s.lastWrite;
  return true;
}

bool TRegistry::GetKeyInfo(TRegKeyInfo& value) {
  // The mode is asked with an empty name, so the marker of the key decides and not that of a
  // single value.
  return Routed(Mode(QString()), QString(), [&](TRegistry& r) { return r.UserGetKeyInfo(value); },
                [&] { return DefaultRepetition([&] { return GetKeyInfo(value); }, false); });
}

// True means the key was reached, not that it has sub-keys. An existing but empty user key
// therefore hides the machine side.
bool TRegistry::UserGetKeyNames(QStringList& strings) {
  strings.clear();
  TRegKeyInfo info;
  if (!UserGetKeyInfo(info)) return false;
  const TRegHandle h = BaseHandle();
  if (!(h.access & KEY_ENUMERATE_SUB_KEYS)) {
    FLastError = RegAccessDenied;
    return true;  // the key was reached; it may not be listed
  }
  QStringList names;
  FLastError = h.store->EnumKeys(h.path, names);
  for (const QString& n : names)
    if (!IsMarkerName(n)) strings.append(n);
  return true;
}

// As with the key names, an empty list from a reachable key is a success and stops the routing.
bool TRegistry::UserListValues(QList<TRegStoreValue>& values) {
  values.clear();
  TRegKeyInfo info;
  if (!UserGetKeyInfo(info)) return false;
  const TRegHandle h = BaseHandle();
  QList<TRegStoreValue> all;
  FLastError = h.store->EnumValues(h.path, all);
  for (const TRegStoreValue& v : all)
    if (!IsMarkerName(v.name)) values.append(v);
  return true;
}

void TRegistry::GetKeyNames(QStringList& strings) {
  strings.clear();
  Routed(Mode(QString()), QString(), [&](TRegistry& r) { return r.UserGetKeyNames(strings); }, [&] {
    return DefaultRepetition([&] {
      // The nested call works out the mode again, now for the default path. Its own outcome is not
      // visible here, so the repetition counts as served.
      GetKeyNames(strings);
      return true;
    }, false);
  });
}

void TRegistry::ListValuesRouted(QList<TRegStoreValue>& values, bool allowDefault) {
  values.clear();
  const THKLMMode mode = Mode(QString());
  Routed(mode, QString(), [&](TRegistry& r) { return r.UserListValues(values); }, [&] {
    // The listing with values has no default repetition after the user side.
    if (!allowDefault && mode == hmUserThenMachineDefault) return false;
    return DefaultRepetition([&] {
      ListValuesRouted(values, allowDefault);
      return true;
    }, false);
  });
}

void TRegistry::GetValueNames(QStringList& strings) {
  strings.clear();
  QList<TRegStoreValue> values;
  ListValuesRouted(values, true);
  for (const TRegStoreValue& v : values) strings.append(v.name);
}

// Each entry is "name=value". A dword of 16 called "Port" gives "Port=16", or
// "Port=dword:00000010" with the prefix.
void TRegistry::GetValueNamesAndValues(QStringList& strings, bool prefixType) {
  strings.clear();
  QList<TRegStoreValue> values;
  ListValuesRouted(values, false);
  for (const TRegStoreValue& v : values)
    strings.append(v.name + QLatin1Char('=') + ValueText(MapType(v.type), v.data, prefixType));
}

// A missing value and an empty one both give an empty string, where GetData might raise an
// exception.
QString TRegistry::GetDataAsString(const QString& valueName, bool prefixType) {
  TRegStoreValue v;
  bool fallback = false;
  if (!QueryRouted(valueName, v, fallback) || v.data.isEmpty()) return QString();
  return ValueText(MapType(v.type), v.data, prefixType);
}

// Tests a key without selecting it or changing this object's FLastError. The mode is that of the
// selected path, not of the key asked about; DeleteKey does it the other way round.
bool TRegistry::KeyExists(const QString& key) {
  const QString full = JoinPath(key);
  auto userSide = [&](const QString& path) {
    TRegHandle h;
    return RegOpen(FRootKey, StripLeading(path), 0x20009u | (FAccess & KEY_WOW64_VIEWS), false, h) == RegOk;
  };
  const THKLMMode mode = Mode(QString());
  if (MachineServed(mode)) {
    TRegistry& c = Companion();
    bool r = c.KeyExists(full);
    if (!r && mode == hmMachineDefault) r = c.KeyExists(full + QStringLiteral("/default"));
    return r;
  }
  if (mode == hmUserThenMachine) return Companion().KeyExists(full);
  return userSide(full);
}

// ---------------------------------------------------------------------------
// Reads

QString TRegistry::ReadString(const QString& name) {
  // A missing value (-1) or an empty one (0) returns here, before GetData could raise an exception
  // for it.
  if (GetDataSize(name) <= 0) return QString();
  TRegDataType type = rdUnknown;
  const QByteArray data = GetData(name, type);
  if (type != rdString && type != rdExpandString) RaiseInvalidType(name);
  return TRegistryStore::DataString(data);
}

// A value of another type gives 0 without complaint, while a missing one raises an exception
// outside the fallback modes.
int TRegistry::ReadInteger(const QString& name) {
  TRegDataType type = rdUnknown;
  const QByteArray data = GetData(name, type);
  if (type != rdInteger || data.size() != 4) return 0;
  return qFromLittleEndian<qint32>(data.constData());
}

bool TRegistry::ReadBool(const QString& name) { return ReadInteger(name) != 0; }

double TRegistry::ReadFloat(const QString& name) {
  TRegDataType type = rdUnknown;
  const QByteArray data = GetData(name, type);
  // A miss in the fallback modes arrives as rdUnknown with no data, and so ends here as an invalid
  // type.
  if (type != rdBinary || data.size() != 8) RaiseInvalidType(name);
  const quint64 bits = qFromLittleEndian<quint64>(data.constData());
  double v = 0;
  // memcpy turns the stored bits into a double without breaking the aliasing rules.
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

Currency TRegistry::ReadCurrency(const QString& name) {
  TRegDataType type = rdUnknown;
  const QByteArray data = GetData(name, type);
  if (type != rdBinary || data.size() != 8) RaiseInvalidType(name);
  // The eight bytes are the raw 64-bit integer of the Currency, so nothing is rounded through a
  // double.
  return Currency::FromRaw(qFromLittleEndian<qint64>(data.constData()));
}

// Dates are stored as a day number in a double, so a missing or wrongly typed value fails just as
// in ReadFloat.
QDateTime TRegistry::ReadDateTime(const QString& name) { return DoubleToDateTime(ReadFloat(name)); }
QDate TRegistry::ReadDate(const QString& name) { return ReadDateTime(name).date(); }
QTime TRegistry::ReadTime(const QString& name) { return ReadDateTime(name).time(); }

// Returns the size of the value, or 0 when it is missing. A value larger than the buffer raises an
// exception before anything is copied.
int TRegistry::ReadBinaryData(const QString& name, void* buffer, int bufSize) {
  TRegDataInfo info;
  if (!GetDataInfo(name, info)) return 0;
  const int size = info.DataSize;
  if ((info.RegData != rdBinary && info.RegData != rdUnknown) || size > bufSize) RaiseInvalidType(name);
  TRegDataType type = rdUnknown;
  const QByteArray data = GetData(name, type);
  // The value is read a second time here and may have changed since its size was taken, so the
  // copy is limited to the buffer again.
  std::memcpy(buffer, data.constData(), size_t(std::min<qsizetype>(data.size(), bufSize)));
  return size;
}

double TRegistry::DateTimeToDouble(const QDateTime& value) { return DateTimeToDayNumber(value); }

QDateTime TRegistry::DoubleToDateTime(double value) {
  // The stored wall-clock date and time, read as local time.
  const QDateTime at = DayNumberToDateTime(value);
  return at.isValid() ? QDateTime(at.date(), at.time()) : QDateTime();
}

// ---------------------------------------------------------------------------
// Writes

bool TRegistry::MachineHolds(THKLMMode mode, const QString& name, const QByteArray& data, TRegDataType type) {
  // Tells PutData whether a machine write can be left out. If neither key opens, all-zero data
  // counts as already there: writing 0 does nothing, writing 5 goes ahead. If the key exists but
  // the value does not, even 0 is written.
  TRegistry& c = Companion();
  const bool allZero = std::all_of(data.begin(), data.end(), [](char b) { return b == 0; });
  // The value at `path` against the new data (`otherwise` when it is missing
  // or differs in type or size); nothing when the key does not open.
  auto compareAt = [&](const QString& path, bool otherwise) -> std::optional<bool> {
    if (!c.OpenKeyReadOnly(path, name)) return std::nullopt;
    TRegStoreValue v;
    const bool has = c.UserQuery(name, v);
    c.CloseKey();
    if (has && MapType(v.type) == type && v.data.size() == data.size()) return v.data == data;
    return otherwise;
  };
  // The test is whether the key opened; a comparison that came out false is still an answer and is
  // returned.
  if (const auto equal = compareAt(FCurrentKey.FPath, false)) return *equal;
  if (mode == hmMachineDefault)
    if (const auto equal = compareAt(DefaultPath(), allZero)) return *equal;
  return allZero;  // zero-length data included
}

void TRegistry::PutData(const QString& name, const QByteArray& data, TRegDataType type) {
  // Comes before the mode is asked for, because it changes the selected path from which the mode
  // is found.
  OpenPendingKey();
  const THKLMMode mode = Mode(name);
  if (MachineServed(mode)) {
    // Data that is already there needs no write access, so a user without it gets no report for an
    // unchanged setting.
    if (MachineHolds(mode, name, data, type)) return;
    TRegistry& c = Companion();
    try {
      // The companion normally reads, so its mask is widened for this one write and set back
      // below. Later redirected reads share the same object.
      c.SetAccess(KEY_WRITE);
      if (!c.OpenKey(FCurrentKey.FPath, true, name)) RaiseSetFailed(name);
      const TRegHandle h = c.FCurrentKey.Key;
      c.FLastError = (h.access & KEY_SET_VALUE) ? h.store->SetValue(h.path, StripLeading(name), RegType(type), data)
                                                : long(RegAccessDenied);
      if (c.FLastError != RegOk) RaiseSetFailed(name);
      c.CloseKey();
    } catch (const ERegistryException&) {
      // The caller sees no exception from a failed machine write. The report carries the error
      // number, which stays in the companion.
      const long error = c.LastError();
      c.CloseKey();
      AddRaport(Fill(QStringLiteral("Wystąpił błąd nr.\"%s\" zapisu w kluczu \"%s\" wartości \"%s\". Prawdopodobnie "
                                    "użytkownik nie ma uprawnień do zapisywania danych w tej lokalizacji rejestru %s."),
                     {QString::number(error), StripLeading(FCurrentKey.FPath), name, c.RootKeyName()}));
    }
    c.SetAccess(KEY_READ);
    return;
  }
  // Gives later openings the normal mask again. A handle that is already open keeps its own mask,
  // and that is the one tested below.
  SetAccess(FAccessNormal);
  OpenCurrent();
  // A failure on the user side is recorded in FLastError alone, with neither an exception nor a
  // report.
  const TRegHandle h = BaseHandle();
  if (!h.store)
    FLastError = RegFileNotFound;
  else if (!(h.access & KEY_SET_VALUE))
    FLastError = RegAccessDenied;
  else
    FLastError = h.store->SetValue(h.path, StripLeading(name), RegType(type), data);
}

void TRegistry::WriteString(const QString& name, const QString& value) {
  PutData(name, TRegistryStore::StringData(value), rdString);
}

void TRegistry::WriteExpandString(const QString& name, const QString& value) {
  PutData(name, TRegistryStore::StringData(value), rdExpandString);
}

void TRegistry::WriteInteger(const QString& name, int value) {
  // The cast keeps the bit pattern, so -1 is stored as FFFFFFFF and ReadInteger gives -1 again.
  PutData(name, TRegistryStore::DwordData(quint32(value)), rdInteger);
}

void TRegistry::WriteBool(const QString& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteFloat(const QString& name, double value) {
  quint64 bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  QByteArray data(8, '\0');
  // The byte order is fixed as little-endian, so the stored value does not depend on the
  // processor; ReadFloat reverses it.
  qToLittleEndian<quint64>(bits, data.data());
  PutData(name, data, rdBinary);
}

void TRegistry::WriteCurrency(const QString& name, Currency value) {
  QByteArray data(8, '\0');
  qToLittleEndian<qint64>(value.Raw(), data.data());
  PutData(name, data, rdBinary);
}

void TRegistry::WriteDateTime(const QString& name, const QDateTime& value) { WriteFloat(name, DateTimeToDouble(value)); }

// Midnight adds no fraction, so the stored number is a whole day.
void TRegistry::WriteDate(const QString& name, const QDate& value) { WriteDateTime(name, QDateTime(value, QTime(0, 0))); }

void TRegistry::WriteTime(const QString& name, const QTime& value) {
  // The time becomes a fraction of a day: 06:00 is 21600000 ms, divided by 86400000 gives 0.25.
  // The day part is zero.
  WriteFloat(name, value.msecsSinceStartOfDay() / 86400000.0);
}

void TRegistry::WriteBinaryData(const QString& name, const void* buffer, int bufSize) {
  PutData(name, QByteArray(static_cast<const char*>(buffer), bufSize), rdBinary);
}

// ---------------------------------------------------------------------------
// Deleting

bool TRegistry::DeleteValue(const QString& name) {
  const THKLMMode mode = Mode(name);
  if (MachineServed(mode)) {
    TRegistry& c = Companion();
    const QString path = FCurrentKey.FPath;
    // A machine key that does not open gives false, while a missing value under an existing key
    // counts as deleted. Neither case makes a report.
    if (!c.OpenKeyReadOnly(path)) return false;
    if (!c.ValueExists(name)) {
      c.CloseKey();
      return true;
    }
    c.CloseKey();
    // The check above used a read-only opening, so the key is opened again with the rights to
    // change it. The mask goes back to KEY_READ afterwards.
    c.SetAccess(KEY_ALL_ACCESS);
    bool ok = c.OpenKey(path, false);
    if (ok) {
      const TRegHandle h = c.FCurrentKey.Key;
      c.FLastError = h.store->DeleteValue(h.path, StripLeading(name));
      ok = c.FLastError == RegOk;
    }
    const long error = c.LastError();
    c.CloseKey();
    c.SetAccess(KEY_READ);
    if (!ok)
      AddRaport(Fill(QStringLiteral("Wystąpił błąd nr \"%s\" usuwania wartości \"%s\" w gałęzi \"%s\" rejestru \"%s\". "
                                    "Prawdopodobnie użytkownik nie ma uprawnień do modyfikacji danych w tej lokalizacji"),
                     {QString::number(error), name, StripLeading(path), c.RootKeyName()}));
    return ok;
  }
  OpenCurrent();
  const TRegHandle h = BaseHandle();
  if (!h.store)
    FLastError = RegFileNotFound;
  else if (!(h.access & KEY_SET_VALUE))
    FLastError = RegAccessDenied;
  else
    FLastError = h.store->DeleteValue(h.path, StripLeading(name));
  return FLastError == RegOk;
}

// Deletes a key and everything under it on this object's own root. The answer is that of removing
// the key itself; results of the sub-keys are not collected.
bool TRegistry::UserDeleteKey(const QString& fullPath) {
  TRegHandle h;
  FLastError = RegOpen(FRootKey, StripLeading(fullPath), FAccess, false, h);
  if (FLastError != RegOk) return false;
  {
    // Sub-keys first, last to first, each through DeleteKey so that its own
    // redirection applies.
    struct Restore {
      TRegistry* self;
      TMainKey key;
      ~Restore() { self->FCurrentKey = key; }
    } restore{this, FCurrentKey};
    // The key being deleted becomes the selected one, so that JoinPath resolves each child under
    // it: "B" under "\A" becomes "\A\B". The old selection is back before the key itself goes.
    TMainKey k;
    k.Key = h;
    k.FPath = fullPath;
    k.Opened = true;
    k.Access = FAccess;
    k.FRegistry = this;
    FCurrentKey = k;
    QStringList names;
    // Asked of the store directly and without the marker filter, so marker sub-keys are removed
    // too. The names are gathered before the first deletion changes the list.
    h.store->EnumKeys(h.path, names);
    for (int i = int(names.size()) - 1; i >= 0; --i) DeleteKey(names[i]);
  }
  // The key is named by its full path, so a relative name never reaches a
  // key under another parent.
  FLastError = h.store->DeleteKey(h.path);
  return FLastError == RegOk;
}

bool TRegistry::DeleteKey(const QString& key) {
  const QString full = JoinPath(key);
  // The mode belongs to the key to be deleted, not to the selected one. Each sub-key in the
  // recursion can therefore go to a different side from its parent.
  const THKLMMode mode = RedirectionApplies() ? Companion().GetHKLMMode(full, QString()) : hmNone;
  if (MachineServed(mode)) {
    TRegistry& c = Companion();
    // A key missing on the machine side gives false without a report.
    if (!c.KeyExists(full)) return false;
    // With redirection off in the companion, this call goes straight on to its UserDeleteKey.
    const bool ok = c.DeleteKey(full);
    if (!ok)
      AddRaport(Fill(QStringLiteral("Wystąpił błąd nr \"%s\" usuwania klucza \"%s\" rejestru \"%s\". "
                                    "Prawdopodobnie użytkownik nie ma uprawnień do modyfikacji danych w tej lokalizacji"),
                     {QString::number(c.LastError()), StripLeading(full), c.RootKeyName()}));
    return ok;
  }
  return UserDeleteKey(full);
}

// ---------------------------------------------------------------------------
// Reports

struct TRaportList::Private {
  // Guards `lock`, `list` and `pending`, since reports may be added from any thread.
  mutable QMutex mutex;
  // Counts nested Lock calls. Above zero, new texts are dropped, not kept for later.
  int lock = 0;
  QStringList list;
  // True while the presenter runs, so that a timer tick does not start a second one.
  bool open = false;
  // Set while the list holds a text that has not been shown; the destructor logs the list if it is
  // still set.
  bool pending = false;
  // The timer is a child of the application object and goes with it; the QPointer then becomes
  // null instead of dangling.
  QPointer<QTimer> timer;
};

namespace {
QMutex gPresenterMutex;
// A local static is ready at its first use, whatever the order in which global objects are built.
// Access needs gPresenterMutex.
TRaportList::TShowFunc& Presenter() {
  static TRaportList::TShowFunc show;
  return show;
}
}  // namespace

TRaportList::TRaportList() : d(std::make_unique<Private>()) {}

TRaportList::~TRaportList() {
  // At the end of the process no window can be shown any more: what was
  // never displayed goes to the log.
  if (d->pending)
    for (const QString& tx : d->list) qWarning().noquote() << tx;
}

TRaportList& TRaportList::Instance() {
  static TRaportList list;
  return list;
}

void TRaportList::SetPresenter(TShowFunc show) {
  QMutexLocker lock(&gPresenterMutex);
  Presenter() = std::move(show);
}

// Takes a text once, ignoring case. The list is not emptied after showing, so a repeated text
// stays silent until Clear.
void TRaportList::Add(const QString& tx) {
  {
    QMutexLocker lock(&d->mutex);
    if (d->lock > 0) return;
    if (d->list.contains(tx, Qt::CaseInsensitive)) return;
    d->list.append(tx);
    d->pending = true;
  }
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application object there is no event loop to run the timer, so the text goes to the
  // log at once.
  if (!app) {
    qWarning().noquote() << tx;
    return;
  }
  // The timer lives on the main loop; bursts of reports restart it.
  QMetaObject::invokeMethod(app, [this, app] {
    // This runs in the application's thread, as a QTimer has to be created and started in the
    // thread it belongs to.
    if (!d->timer) {
      d->timer = new QTimer(app);
      d->timer->setInterval(100);
      QObject::connect(d->timer, &QTimer::timeout, app, [this] {
        // The timer is not stopped here, so texts added while the box is open are shown by the
        // first tick after it closes.
        if (d->open) return;  // ticks while the box is shown are ignored
        d->timer->stop();
        ShowNow();
      });
    }
    // Each new text starts the 100 ms again, so texts that follow one another faster than that
    // appear in one box.
    d->timer->stop();
    d->timer->start();
  });
}

void TRaportList::ShowNow() {
  QStringList entries;
  {
    QMutexLocker lock(&d->mutex);
    // The whole list is copied, earlier texts included. The mutex is free again before the
    // presenter runs, so Add can be called while the box is open.
    entries = d->list;
    d->pending = false;
  }
  if (entries.isEmpty()) return;
  const QString title = QStringLiteral("UWAGA! Ważna Informacja.");
  const QString text = entries.join(QStringLiteral("\n\n"));
  TShowFunc show;
  {
    QMutexLocker lock(&gPresenterMutex);
    // A copy is called outside the mutex, so the presenter itself may call SetPresenter without a
    // deadlock.
    show = Presenter();
  }
  d->open = true;
  if (show)
    show(title, text);
  else
    qWarning().noquote() << title << text;
  d->open = false;
}

int TRaportList::Count() const {
  QMutexLocker lock(&d->mutex);
  return int(d->list.size());
}

// Also forgets what has been shown, so the same texts can be reported again.
void TRaportList::Clear() {
  QMutexLocker lock(&d->mutex);
  d->list.clear();
  d->pending = false;
}

void TRaportList::Lock() {
  QMutexLocker lock(&d->mutex);
  ++d->lock;
}

void TRaportList::Unlock() {
  QMutexLocker lock(&d->mutex);
  // An Unlock without a matching Lock is ignored, which keeps the count from going below zero.
  if (d->lock > 0) --d->lock;
}

QString TRaportList::GetItem(int index) const {
  QMutexLocker lock(&d->mutex);
  return index >= 0 && index < d->list.size() ? d->list[index] : QString();
}

void AddRaport(const QString& tx) { TRaportList::Instance().Add(tx); }

// ---------------------------------------------------------------------------
// TRegIniFile

TRegIniFile::TRegIniFile(const QString& fileName, const TRegistryLocations& locations)
    : TRegIniFile(fileName, KEY_ALL_ACCESS, locations) {}

TRegIniFile::TRegIniFile(const QString& fileName, quint32 access, const TRegistryLocations& locations)
    : TRegistry(access, locations), FFileName(fileName) {
  // Opened without creating, so an object that just reads leaves no empty key behind.
  if (!OpenKey(fileName, false)) {
    // The key is made at the first write; until then sections resolve under it.
    FKeyToOpenAndCreate = fileName;
    // Taken before the next line replaces the path, because OpenPendingKey has to resolve the name
    // from this starting point.
    FKeyToOpenAndCreateCurrentKeyPath = FCurrentKey.FPath;
    FCurrentKey.FPath = JoinPath(fileName);
  }
}

// The ident goes along with the section, so a marker on that one value can decide where it is
// read.
QString TRegIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) {
  return WithSavedKey([&] {
    // With an empty default the existence test is left out, since a missing value reads as an
    // empty string anyway.
    if (OpenKeyReadOnly(section, ident) && (defaultValue.isEmpty() || ValueExists(ident)))
      return TRegistry::ReadString(ident);
    return defaultValue;
  });
}

void TRegIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
  // Has to run before WithSavedKey, which would otherwise put back the unopened selection after
  // the write and lose the new file key.
  OpenPendingKey();
  WithSavedKey([&] {
    if (OpenKey(section, true, ident)) TRegistry::WriteString(ident, value);
  });
}

// This class keeps integers as text. Text that does not parse as a number gives the default.
int TRegIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) {
  return WithSavedKey([&] {
    if (!OpenKeyReadOnly(section, ident)) return defaultValue;
    int value = 0;
    return ini_text::StrToIntDef(TRegistry::ReadString(ident), value) ? value : defaultValue;
  });
}

void TRegIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
  WriteString(section, ident, QString::number(value));
}

bool TRegIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TRegIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
  WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TRegIniFile::ReadSection(const QString& section, QStringList& strings) {
  strings.clear();
  WithSavedKey([&] {
    // Lists with read rights alone; WithSavedKey restores the former mask along with the key.
    SetAccess(KEY_READ);
    if (OpenKeyReadOnly(section)) GetValueNames(strings);
  });
}

void TRegIniFile::ReadSections(QStringList& strings) {
  strings.clear();
  if (!FKeyToOpenAndCreate.isEmpty()) return;  // the file's key does not exist yet
  // Works on the file's own key, which is already selected, so nothing has to be saved around it.
  GetKeyNames(strings);
}

void TRegIniFile::ReadSectionValues(const QString& section, QStringList& strings) {
  strings.clear();
  WithSavedKey([&] {
    SetAccess(KEY_READ);
    if (OpenKeyReadOnly(section)) GetValueNamesAndValues(strings, false);
  });
}

// The qualified name is needed because the two-argument DeleteKey of this class hides the
// inherited one.
void TRegIniFile::EraseSection(const QString& section) { TRegistry::DeleteKey(section); }

void TRegIniFile::DeleteKey(const QString& section, const QString& ident) {
  WithSavedKey([&] {
    // Opened without creating, so deleting from a missing section does not make that section.
    if (OpenKey(section, false, ident)) DeleteValue(ident);
  });
}

// ---------------------------------------------------------------------------
// TRegistryIniFile

TRegistryIniFile::TRegistryIniFile(const QString& fileName, const TRegistryLocations& locations)
    : TRegistryIniFile(fileName, KEY_ALL_ACCESS, locations) {}

TRegistryIniFile::TRegistryIniFile(const QString& fileName, quint32 access, const TRegistryLocations& locations)
    : TCustomIniFile(fileName), FRegIniFile(std::make_unique<TRegIniFile>(fileName, access, locations)) {}

TRegistryIniFile::~TRegistryIniFile() = default;

QString TRegistryIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) {
  return FRegIniFile->ReadString(section, ident, defaultValue);
}

void TRegistryIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
  FRegIniFile->WriteString(section, ident, value);
}

// Accepts both ways of storing an integer: the text "25" and a dword of 25 give 25. The default
// serves missing values and text that does not parse.
int TRegistryIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) {
  TRegIniFile& r = *FRegIniFile;
  return r.WithSavedKey([&] {
    if (!r.OpenKeyReadOnly(section, ident) || !r.ValueExists(ident)) return defaultValue;
    const TRegDataType type = r.GetDataType(ident);
    if (type == rdString || type == rdExpandString) {
      int value = 0;
      return ini_text::StrToIntDef(r.TRegistry::ReadString(ident), value) ? value : defaultValue;
    }
    return r.TRegistry::ReadInteger(ident);
  });
}

// Keeps the type a value already has: a string stays a string with the number as text. A missing
// value has type rdUnknown and is created as a dword.
void TRegistryIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
  TRegIniFile& r = *FRegIniFile;
  r.OpenPendingKey();
  r.WithSavedKey([&] {
    if (!r.OpenKey(section, true, ident)) return;
    const TRegDataType type = r.GetDataType(ident);
    if (type == rdString || type == rdExpandString)
      r.TRegistry::WriteString(ident, QString::number(value));
    else
      r.TRegistry::WriteInteger(ident, value);
  });
}

// The default covers a missing section or value. A value that is not eight binary bytes raises an
// exception from ReadFloat.
QDateTime TRegistryIniFile::ReadDateTime(const QString& section, const QString& name, const QDateTime& defaultValue) {
  TRegIniFile& r = *FRegIniFile;
  return r.WithSavedKey([&] {
    if (r.OpenKeyReadOnly(section, name) && r.ValueExists(name)) return r.TRegistry::ReadDateTime(name);
    return defaultValue;
  });
}

QDate TRegistryIniFile::ReadDate(const QString& section, const QString& name, const QDate& defaultValue) {
  // An invalid date-time serves as the default here, so a missing value can be told from any real
  // date.
  const QDateTime none;
  const QDateTime v = ReadDateTime(section, name, none);
  return v.isValid() ? v.date() : defaultValue;
}

QTime TRegistryIniFile::ReadTime(const QString& section, const QString& name, const QTime& defaultValue) {
  const QDateTime none;
  const QDateTime v = ReadDateTime(section, name, none);
  return v.isValid() ? v.time() : defaultValue;
}

double TRegistryIniFile::ReadFloat(const QString& section, const QString& name, double defaultValue) {
  TRegIniFile& r = *FRegIniFile;
  return r.WithSavedKey([&] {
    if (r.OpenKeyReadOnly(section, name) && r.ValueExists(name)) return r.TRegistry::ReadFloat(name);
    return defaultValue;
  });
}

void TRegistryIniFile::WriteDateTime(const QString& section, const QString& name, const QDateTime& value) {
  WriteFloat(section, name, TRegistry::DateTimeToDouble(value));
}

void TRegistryIniFile::WriteDate(const QString& section, const QString& name, const QDate& value) {
  WriteDateTime(section, name, QDateTime(value, QTime(0, 0)));
}

void TRegistryIniFile::WriteTime(const QString& section, const QString& name, const QTime& value) {
  // Stored as the fraction of a day with day part zero, so 18:00 becomes 0.75.
  WriteFloat(section, name, value.msecsSinceStartOfDay() / 86400000.0);
}

void TRegistryIniFile::WriteFloat(const QString& section, const QString& name, double value) {
  TRegIniFile& r = *FRegIniFile;
  // As in TRegIniFile, the pending key is created before the selection is saved, so that it stays
  // selected afterwards.
  r.OpenPendingKey();
  r.WithSavedKey([&] {
    if (r.OpenKey(section, true, name)) r.TRegistry::WriteFloat(name, value);
  });
}

// Copies a binary or unmapped value into the stream. Other types leave the stream untouched, but
// their size is still returned; 0 means missing or empty.
int TRegistryIniFile::ReadBinaryStream(const QString& section, const QString& name, QIODevice& value) {
  TRegIniFile& r = *FRegIniFile;
  return r.WithSavedKey([&] {
    if (!r.OpenKeyReadOnly(section, name)) return 0;
    TRegDataInfo info;
    if (!r.GetDataInfo(name, info)) return 0;
    const int size = info.DataSize;
    if (info.RegData == rdBinary || info.RegData == rdUnknown) {
      QByteArray bytes(size, '\0');
      r.ReadBinaryData(name, bytes.data(), size);
      const qint64 pos = value.pos();
      value.write(bytes);
      // A QBuffer goes back to where the data begins, so the caller can read it at once; other
      // devices stay behind the written bytes.
      if (qobject_cast<QBuffer*>(&value)) value.seek(pos);
    }
    return size;
  });
}

void TRegistryIniFile::WriteBinaryStream(const QString& section, const QString& name, QIODevice& value) {
  TRegIniFile& r = *FRegIniFile;
  r.OpenPendingKey();
  r.WithSavedKey([&] {
    if (!r.OpenKey(section, true, name)) return;
    QByteArray bytes;
    if (auto* buffer = qobject_cast<QBuffer*>(&value))
      bytes = buffer->data().mid(buffer->pos());
    else
      bytes = value.readAll();
    r.WriteBinaryData(name, bytes.constData(), int(bytes.size()));
  });
}

void TRegistryIniFile::ReadSection(const QString& section, QStringList& strings) {
  FRegIniFile->ReadSection(section, strings);
}

void TRegistryIniFile::ReadSections(QStringList& strings) { FRegIniFile->ReadSections(strings); }

// Lists the sub-keys of a section, where the form without a section lists those of the file key.
void TRegistryIniFile::ReadSections(const QString& section, QStringList& strings) {
  strings.clear();
  TRegIniFile& r = *FRegIniFile;
  r.WithSavedKey([&] {
    r.SetAccess(KEY_READ);
    if (r.OpenKeyReadOnly(section)) r.GetKeyNames(strings);
  });
}

// With `recurse`, entries are relative to the section and a parent comes before its children. If
// section "S" has "A" with "B" below it, the result is "A" and "A\B".
void TRegistryIniFile::ReadSubSections(const QString& section, QStringList& strings, bool recurse) {
  if (!recurse) {
    ReadSections(section, strings);
    return;
  }
  strings.clear();
  // Carries two paths: `path` includes the section and is used for the lookup, `parent` leaves it
  // out and is used for the entry. A std::function is needed for the lambda to call itself.
  std::function<void(const QString&, const QString&)> walk = [&](const QString& path, const QString& parent) {
    // A list for each level, because ReadSections clears the one it is given.
    QStringList names;
    ReadSections(path, names);
    for (const QString& s : names) {
      const QString entry = parent.isEmpty() ? s : parent + QLatin1Char('\\') + s;
      strings.append(entry);
      walk(path.isEmpty() ? s : path + QLatin1Char('\\') + s, entry);
    }
  };
  walk(section, QString());
}

void TRegistryIniFile::ReadSectionValues(const QString& section, QStringList& strings) {
  FRegIniFile->ReadSectionValues(section, strings);
}

void TRegistryIniFile::EraseSection(const QString& section) { FRegIniFile->EraseSection(section); }

void TRegistryIniFile::DeleteKey(const QString& section, const QString& ident) {
  FRegIniFile->DeleteKey(section, ident);
}

}  // namespace ekspedon
