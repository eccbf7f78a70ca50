/*
 * Backs the library's small utilities with a few shared patterns. The variant list and the file
 * store both keep their entries sorted, and both rely on a binary search whose result doubles as
 * the insertion place. The process-wide store is created by the first MemFileAdd under its own
 * lock, while deleting or opening a file never creates it. The folder and parameter lookups cache
 * their first result in function-local statics, so later changes to the environment go unseen. The
 * remaining functions work on their arguments alone, apart from the unique name, which draws on a
 * process counter and the clock.
 */
#include "vosk2lib/ekspedon/UMRVClasses2.h"

#include "platform/DayNumber.h"
#include "vosk2lib/UVosk2LibVerInfo.h"
#include "vosk2lib/ekspedon/UVosk2LIBCodePage.h"
#include "vosk2lib/ekspedon/UVosk2LIBUtils.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QStandardPaths>

#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>

namespace ekspedon {

// ---- TVariantList -------------------------------------------------------------

int TVariantList::Find(const QString& Name, bool& found) const {
  // Returns the match, or the place where Name has to be inserted. On a hit the search goes on to
  // the left, so lo ends at the first entry not less than Name. With B, D, F: looking for D tests
  // index 1 (hit), then 0, and returns 1; looking for E tests 1, then 2, and returns 2 with found
  // false. An empty list returns 0.
  int lo = 0, hi = int(FItems.size()) - 1;
  found = false;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = FItems[mid].first.compare(Name, Qt::CaseInsensitive);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) found = true;
    }
  }
  return lo;
}

// Leaves the status untouched, which is what lets it be const; the callers that report a missing
// name set svl_NoKey themselves.
int TVariantList::IndexOf(const QString& Name) const {
  bool found = false;
  const int i = Find(Name, found);
  return found ? i : -1;
}

void TVariantList::Clear() {
  FItems.clear();
  FStatus = TVLStatus::svl_OK;
}

int TVariantList::Add(const QString& Name, const QVariant& V) {
  bool found = false;
  const int i = Find(Name, found);
  if (found) {
    FItems[i].second->v = V;
  } else {
    // Inserting at the place Find gave keeps the list sorted, which the next binary search depends
    // on. Indexes of later entries shift by one, so an index held from before may now mean another
    // name.
    FItems.insert(FItems.begin() + i, {Name, std::make_unique<TRVariantList>(V)});
  }
  FStatus = TVLStatus::svl_OK;
  return i;
}

bool TVariantList::IsKey(const QString& Key) {
  const bool found = IndexOf(Key) >= 0;
  if (!found) FStatus = TVLStatus::svl_NoKey;
  return found;
}

bool TVariantList::IsNull(const QVariant& V) { return !V.isValid() || V.isNull(); }

QVariant TVariantList::GetVariantByName(const QString& Name) {
  const int i = IndexOf(Name);
  if (i < 0) {
    FStatus = TVLStatus::svl_NoKey;
    return VNull;
  }
  FStatus = TVLStatus::svl_OK;
  return FItems[i].second->v;
}

void TVariantList::SetVariantByName(const QString& Name, const QVariant& Value) { Add(Name, Value); }

QVariant TVariantList::GetVariants(int Index) {
  // The range check comes before the status is set, so a call that throws leaves the earlier
  // status in place.
  if (Index < 0 || Index >= Count()) throw std::out_of_range("TVariantList: index out of range");
  FStatus = TVLStatus::svl_OK;
  return FItems[Index].second->v;
}

void TVariantList::SetVariants(int Index, const QVariant& Value) {
  if (Index < 0 || Index >= Count()) throw std::out_of_range("TVariantList: index out of range");
  // Only the value changes, never the name, so the sort order holds without a new search.
  FItems[Index].second->v = Value;
  FStatus = TVLStatus::svl_OK;
}

QString TVariantList::Names(int Index) const {
  if (Index < 0 || Index >= Count()) throw std::out_of_range("TVariantList: index out of range");
  return FItems[Index].first;
}

// ---- In-memory files ----------------------------------------------------------

TRMemFileBuffer::TRMemFileBuffer(const QString& AFileName, QIODevice* AStream) : FileName(AFileName) {
  // Without a source stream the entry still exists and is counted, but Stream stays null, so a
  // lookup by name gives null just as for an unknown name.
  if (AStream == nullptr) return;
  Stream = std::make_shared<QBuffer>();
  // The content must be set before the buffer is opened, because QBuffer ignores setData while
  // open. A source that is not readable gives an empty file.
  Stream->setData(AStream->isReadable() ? AStream->readAll() : QByteArray());
  Stream->open(QIODevice::ReadWrite);
}

// The lock guards items and the use counts inside them. Find does not take it: callers must
// already hold it, and as the mutex is not recursive, locking again there would hang.
struct TMemFileBuffer::Impl {
  mutable std::mutex lock;
  std::vector<std::unique_ptr<TRMemFileBuffer>> items;  // sorted by name, case-insensitive

  int Find(const QString& name, bool& found) const {
    int lo = 0, hi = int(items.size()) - 1;
    found = false;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      const int c = items[mid]->FileName.compare(name, Qt::CaseInsensitive);
      if (c < 0) {
        lo = mid + 1;
      } else {
        hi = mid - 1;
        if (c == 0) found = true;
      }
    }
    return lo;
  }
};

TMemFileBuffer::TMemFileBuffer() : d_(std::make_unique<Impl>()) {}
TMemFileBuffer::~TMemFileBuffer() = default;

// A new entry starts with a use count of 1, so adding the same name twice gives 2 and takes two
// DeleteFile calls to remove. The index returned holds only until another thread adds or removes
// an entry.
int TMemFileBuffer::Add(const QString& FileName, QIODevice* Stream) {
  if (FileName.isEmpty()) return -1;
  std::lock_guard<std::mutex> guard(d_->lock);
  bool found = false;
  const int i = d_->Find(FileName, found);
  if (found) {
    d_->items[i]->Add();
  } else {
    d_->items.insert(d_->items.begin() + i, std::make_unique<TRMemFileBuffer>(FileName, Stream));
  }
  return i;
}

void TMemFileBuffer::DeleteFile(const QString& FileName) {
  std::lock_guard<std::mutex> guard(d_->lock);
  bool found = false;
  const int i = d_->Find(FileName, found);
  if (!found) return;
  // Erasing drops only the store's reference; a caller still holding the shared buffer can go on
  // reading it.
  if (d_->items[i]->Delete() == 0) d_->items.erase(d_->items.begin() + i);
}

void TMemFileBuffer::Clear() {
  std::lock_guard<std::mutex> guard(d_->lock);
  d_->items.clear();
}

// The buffer is shared, not copied, and the lock covers only the lookup. Reads, writes and seeks
// on the result happen outside it.
std::shared_ptr<QBuffer> TMemFileBuffer::FileByName(const QString& FileName) const {
  std::lock_guard<std::mutex> guard(d_->lock);
  bool found = false;
  const int i = d_->Find(FileName, found);
  return found ? d_->items[i]->Stream : nullptr;
}

int TMemFileBuffer::Count() const {
  std::lock_guard<std::mutex> guard(d_->lock);
  return int(d_->items.size());
}

int TMemFileBuffer::UseCount(const QString& FileName) const {
  std::lock_guard<std::mutex> guard(d_->lock);
  bool found = false;
  const int i = d_->Find(FileName, found);
  return found ? d_->items[i]->use : 0;
}

namespace {

// Objects kept until the library unloads, released in registration order.
class TFreeList {
 public:
  ~TFreeList() {
    // Resets the items one by one because the order in which a vector destroys its elements is not
    // specified. An object with another owner survives this step.
    for (auto& item : items_) item.reset();
  }
  void Add(std::shared_ptr<void> item) {
    std::lock_guard<std::mutex> guard(lock_);
    items_.push_back(std::move(item));
  }

 private:
  std::mutex lock_;
  std::vector<std::shared_ptr<void>> items_;
};

// Built on first use, so it can be called during the start-up of other static objects.
TFreeList& FreeList() {
  static TFreeList list;
  return list;
}

// Guards only the pointer to the store; the entries have a lock of their own.
std::mutex g_storeLock;
std::shared_ptr<TMemFileBuffer> g_store;

std::shared_ptr<TMemFileBuffer> Store(bool create) {
  std::lock_guard<std::mutex> guard(g_storeLock);
  if (!g_store && create) {
    g_store = std::make_shared<TMemFileBuffer>();
    // Takes the free list's lock while g_storeLock is held, so code running under the free list's
    // lock must not call Store.
    AddToFreeList(g_store);
  }
  return g_store;
}

// Does nothing; its address lies inside this module and lets NewUniqueID find the load address.
void ModuleAnchor() {}

}  // namespace

void AddToFreeList(std::shared_ptr<void> Item) {
  if (Item) FreeList().Add(std::move(Item));
}

void MemFileAdd(const QString& FileName, QIODevice* Stream) { Store(true)->Add(FileName, Stream); }

void MemFileDelete(const QString& FileName) {
  if (auto store = Store(false)) store->DeleteFile(FileName);
}

// Rewinds the one shared buffer, so opening a name again also moves the position for whoever
// opened it before.
std::shared_ptr<QBuffer> MemFileOpen(const QString& FileName) {
  auto store = Store(false);
  if (!store) return nullptr;
  auto stream = store->FileByName(FileName);
  if (stream) stream->seek(0);
  return stream;
}

// ---- Folders --------------------------------------------------------------------

QString GetShellFolder(const QString& Ident, TShellFolderRoot RootKey, const QString& Default) {
  Q_UNUSED(RootKey);
  QString result = Default;
  if (Ident.compare(QLatin1String("AppData"), Qt::CaseInsensitive) == 0 ||
      Ident.compare(QLatin1String("Common AppData"), Qt::CaseInsensitive) == 0) {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!dir.isEmpty()) result = dir;
  }
  return AddBackslash(result);
}

QString GetEnvFolder(const QString& Name, const QString& Default) {
  // An unset variable, an empty one and an empty Name all lead to Default.
  const QString value = Name.isEmpty() ? QString() : qEnvironmentVariable(Name.toUpper().toLocal8Bit().constData());
  return AddBackslash(value.isEmpty() ? Default : value);
}

QString GetUserAppDataDir() {
  // The environment variable, and behind it the program folder, is consulted only when the
  // standard folder comes back empty.
  static const QString dir = [] {
    QString d = GetShellFolder(QStringLiteral("AppData"), TShellFolderRoot::CurrentUser, QString());
    if (d.isEmpty()) d = GetEnvFolder(QStringLiteral("APPDATA"), GetProgramDir());
    return d;
  }();
  return dir;
}

QString GetCommonAppDataDir() {
  static const QString dir = [] {
    QString d = GetShellFolder(QStringLiteral("Common AppData"), TShellFolderRoot::LocalMachine, QString());
    if (d.isEmpty()) d = GetEnvFolder(QStringLiteral("ALLUSERSPROFILE"), GetProgramDir());
    return d;
  }();
  return dir;
}

// ---- Texts ------------------------------------------------------------------------

QString ExtractNamePart(const QString& Text) {
  // Only the first "=" splits: "a=b=c" gives the name "a" and the value "b=c".
  const qsizetype eq = Text.indexOf(QLatin1Char('='));
  return eq < 0 ? Text : Text.left(eq);
}

QString ExtractValuePart(const QString& Text) {
  const qsizetype eq = Text.indexOf(QLatin1Char('='));
  return eq < 0 ? QString() : Text.mid(eq + 1);
}

QString PAnsiCharToString(const char* Text) {
  if (Text == nullptr) return {};
  return AnsiToString(QByteArray(Text));
}

QString UpperCaseW(const QString& Text) { return Text.toUpper(); }

// ---- Command line -----------------------------------------------------------------

const QStringList& GetParamList() {
  // The first call fixes the list for the whole run, including whether it comes from Qt or from
  // the system's process file.
  static const QStringList params = [] {
    QStringList all;
    if (QCoreApplication::instance() != nullptr) {
      all = QCoreApplication::arguments();
    } else {
      QFile f(QStringLiteral("/proc/self/cmdline"));
      if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& a : f.readAll().split('\0')) all.append(QString::fromLocal8Bit(a));
      // Each argument in that file ends with a zero byte, so splitting "app\0-x\0" gives "app",
      // "-x" and an empty text, which is dropped here. Empty arguments in the middle stay.
      if (!all.isEmpty() && all.last().isEmpty()) all.removeLast();
    }
    if (!all.isEmpty()) all.removeFirst();
    return all;
  }();
  return params;
}

// The form of the switch outranks its position. For Log, the list "-Log", "Log=1" gives 1, since
// entries with "=" are searched first; "/Log=2", "-Log=1" also gives 1, since the "-" form is
// tried before the "/" form.
int FindParam(const QStringList& Params, const QString& Name) {
  const QString names[] = {Name, QLatin1Char('-') + Name, QLatin1Char('/') + Name};
  for (const QString& n : names)
    for (int i = 0; i < Params.size(); ++i) {
      const qsizetype eq = Params[i].indexOf(QLatin1Char('='));
      if (eq >= 0 && QStringView(Params[i]).left(eq).compare(n, Qt::CaseInsensitive) == 0) return i;
    }
  for (const QString& n : names)
    for (int i = 0; i < Params.size(); ++i)
      if (Params[i].compare(n, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int FindParam(const QString& Name) { return FindParam(GetParamList(), Name); }

bool ParamExists(const QString& Name) { return FindParam(Name) >= 0; }

QString GetParamValue(const QStringList& Params, const QString& Name) {
  // A switch without a value and a missing switch both give an empty text; ParamExists tells them
  // apart.
  const int i = FindParam(Params, Name);
  return i < 0 ? QString() : ExtractValuePart(Params[i]);
}

QString GetParamValue(const QString& Name) { return GetParamValue(GetParamList(), Name); }

// ---- Version texts ------------------------------------------------------------------

bool ParseVersion(const QString& Version, std::int64_t& Value) {
  bool failed = false;
  // Value is overwritten even when parsing fails, so it must not be used after a false result.
  Value = StrToVersion(Version, failed, TVersionPrefix::Required);
  return !failed;
}

int CompareVersions(const QString& Version1, const QString& Version2) {
  return CompareVersion(Version1, Version2, TVersionPrefix::Required);
}

// ---- E-mail and URLs ----------------------------------------------------------------

QString MailtoEncode(const QString& Text) {
  QString out;
  out.reserve(Text.size());
  // Each character is encoded once in a single pass, so the "%" signs written here are not encoded
  // again: "a b%" becomes "a%20b%25".
  for (QChar c : Text) {
    switch (c.unicode()) {
      // Dropping CR makes a CR LF pair a single %0A; a CR on its own disappears.
      case '\r': break;
      case '\n': out += QLatin1String("%0A"); break;
      case ' ': out += QLatin1String("%20"); break;
      case '%': out += QLatin1String("%25"); break;
      case '&': out += QLatin1String("%26"); break;
      case '#': out += QLatin1String("%23"); break;
      case '?': out += QLatin1String("%3F"); break;
      case '+': out += QLatin1String("%2B"); break;
      case '=': out += QLatin1String("%3D"); break;
      default: out += c;
    }
  }
  return out;
}

QString MailtoAddress(const QString& Address, const QString& Subject, const QString& Body) {
  QString url = QStringLiteral("mailto:") + MailtoEncode(Address);
  // The subject field is written even when empty if there is a body, so that "&body=" follows an
  // opened query: address "a" with body "x y" gives "mailto:a?subject=&body=x%20y".
  if (!Subject.isEmpty() || !Body.isEmpty()) url += QStringLiteral("?subject=") + MailtoEncode(Subject);
  if (!Body.isEmpty()) url += QStringLiteral("&body=") + MailtoEncode(Body);
  return url;
}

QString UrlWithoutAnchor(const QString& Url) {
  const qsizetype hash = Url.indexOf(QLatin1Char('#'));
  if (hash < 0) return Url;
  const qsizetype query = Url.indexOf(QLatin1Char('?'));
  // For "p?q=1#a" the "?" at 1 comes before the "#" at 5, so the result is "p".
  return Url.left(query >= 0 && query < hash ? query : hash);
}

QString UrlAnchor(const QString& Url) {
  const qsizetype hash = Url.indexOf(QLatin1Char('#'));
  if (hash < 0) return {};
  const qsizetype query = Url.indexOf(QLatin1Char('?'));
  if (query >= 0 && query < hash) return {};
  const qsizetype end = Url.indexOf(QLatin1Char('?'), hash + 1);
  // For "p#top?x" the "#" is at 1 and the "?" at 5, so 5 - 1 - 1 = 3 characters from index 2 give
  // "top". A length of -1 takes the rest.
  return Url.mid(hash + 1, end < 0 ? -1 : end - hash - 1);
}

// ---- Windows and names -----------------------------------------------------------------

QPoint FitFormToWorkAreaPos(const QRect& form, const QRect& workArea) {
  int left = form.x();
  int top = form.y();
  // Computed from position and width because QRect::right() is one less than this sum.
  const int right = workArea.x() + workArea.width();
  const int bottom = workArea.y() + workArea.height();
  // A form at x 900, 400 wide, in an area from 0 to 1000 has its middle at 1100, past the right
  // edge, so left becomes 1000 - 200 = 800.
  if (right < left + form.width() / 2) left = right - form.width() / 2;
  if (bottom < top + form.height() / 2) top = bottom - form.height() / 2;
  // The left and top limits come last, so they win when the area is smaller than half the form.
  if (left < workArea.x()) left = workArea.x();
  if (top < workArea.y()) top = workArea.y();
  return {left, top};
}

QString NewUniqueID() {
  // The atomic counter keeps names apart even when two threads ask at the same instant; fetch_add
  // returns the old value, so the first name ends in 1.
  static std::atomic<int> counter{1};
  Dl_info info{};
  std::uintptr_t base = 0;
  // If the lookup fails, the base stays 0 and the name is still built.
  if (dladdr(reinterpret_cast<void*>(&ModuleAnchor), &info) != 0) base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  const double days = DateTimeToDayNumber(QDateTime::currentDateTime());
  return QString::number(qulonglong(base)) + QLatin1Char('-') + QString::number(days, 'f', 10) + QLatin1Char('-') +
         QString::number(counter.fetch_add(1));
}

}  // namespace ekspedon
