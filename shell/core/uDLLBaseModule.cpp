#include "shell/core/uDLLBaseModule.h"

#include "platform/ProgramResources.h"
#include "shell/core/uPrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <mutex>
#include <vector>

namespace {

std::mutex& HookLock() {
  static std::mutex lock;
  return lock;
}

TDLLBaseModuleReport& ReportHook() {
  static TDLLBaseModuleReport hook;
  return hook;
}

std::function<void()>& BeforeCallHook() {
  static std::function<void()> hook;
  return hook;
}

// The unit's two lists. Leaving the program without the explicit exit step
// still deletes the remembered copies; the modules are then left to the
// process end (their libraries may need what is already gone).
struct TUnitLists {
  std::vector<TDLLBaseModule*> AutoFree;
  QStringList TempFiles;  // sorted, no duplicates
  ~TUnitLists() { DeleteFiles(); }
  void DeleteFiles() {
    for (auto it = TempFiles.crbegin(); it != TempFiles.crend(); ++it) ::unlink(QFile::encodeName(*it).constData());
    TempFiles.clear();
  }
};

TUnitLists& Lists() {
  static TUnitLists lists;
  return lists;
}

// The folder of the running program file.
QString ProgramFolder() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  return QFileInfo(QFile::decodeName(QByteArray(buffer, int(n)))).absolutePath();
}

// Loads a library by its full path; its code stays mapped after the last
// release (objects it made may outlive their module by a moment).
void* OpenLibrary(const QString& path) {
  BeforeOutsideLibraryCall();
  return ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}

}  // namespace

void SetDLLBaseModuleReport(TDLLBaseModuleReport Report) {
  const std::lock_guard<std::mutex> guard(HookLock());
  ReportHook() = std::move(Report);
}

void SetBeforeOutsideLibraryCall(std::function<void()> Hook) {
  const std::lock_guard<std::mutex> guard(HookLock());
  BeforeCallHook() = std::move(Hook);
}

void BeforeOutsideLibraryCall() {
  std::function<void()> hook;
  {
    const std::lock_guard<std::mutex> guard(HookLock());
    hook = BeforeCallHook();
  }
  if (hook) hook();
}

TDLLBaseModule::TDLLBaseModule() = default;

TDLLBaseModule::~TDLLBaseModule() {
  // A module bound to the program itself (or to nothing) is destroyed
  // without any unloading step. Only the base's BeforeUnload runs here: a
  // subclass with its own calls UnloadDLL in its destructor.
  if (!HoldsLibrary()) return;
  const QString copy = FIsDLLCopy ? FTempDLLFilePath : QString();
  UnloadDLL();
  if (!copy.isEmpty() && QFileInfo::exists(copy)) RegisterTempDllFile(copy);
}

std::uintptr_t TDLLBaseModule::ProgramHandle() {
  static void* const self = ::dlopen(nullptr, RTLD_NOW);
  return reinterpret_cast<std::uintptr_t>(self);
}

QString TDLLBaseModule::ResourceNameOf(const QString& FileName) {
  QString name = QFileInfo(FileName).fileName();
  if (name.compare(QLatin1String("libekspedonlib.so"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("EKSPEDONLIB_DLL");
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0) name[dot] = QLatin1Char('_');
  return name.toUpper();
}

void TDLLBaseModule::Report(const QString& Title, const QString& Text) {
  TDLLBaseModuleReport hook;
  {
    const std::lock_guard<std::mutex> guard(HookLock());
    hook = ReportHook();
  }
  if (hook)
    hook(Title, Text);
  else
    qWarning("%s: %s", qPrintable(Title), qPrintable(Text));
}

bool TDLLBaseModule::BindFunction(std::uintptr_t Handle, const char* Name, void*& Address) {
  Address = Handle != 0 ? ::dlsym(reinterpret_cast<void*>(Handle), Name) : nullptr;
  if (!Address && !FSilentLoadDLL)
    Report(QStringLiteral("Brak funkcji eksportowej"), QStringLiteral("Brak funkcji eksportowej: ") +
                                                           QString::fromLatin1(Name) + QStringLiteral("\r\n") +
                                                           QStringLiteral("Moduł: ") + GetDLLFileName());
  return Address != nullptr;
}

void TDLLBaseModule::LoadDLL() {
  if (FDLLHandle != 0) return;
  // 1. The program's own exports.
  FDLLFileName = GetDLLFileName();
  FDLLHandle = ProgramHandle();
  FSilentLoadDLL = true;
  BindFunctions();
  FSilentLoadDLL = false;
  if (IsLoaded()) return;
  // 2. No library to look for.
  if (FDLLFileName.isEmpty()) return;
  FDLLHandle = 0;
  LoadLibraryFile();
}

void TDLLBaseModule::LoadLibraryFile() {
  if (FDLLHandle != 0) return;
  FDLLFileName = GetDLLFileName();
  if (FDLLFileName.isEmpty()) return;
  // 3. The file beside the program (a name with a folder as it is given
  // when that is absolute, else under the program's folder; never the
  // current folder).
  const QString path = QFileInfo(FDLLFileName).isAbsolute() ? FDLLFileName
                                                            : QDir(ProgramFolder()).absoluteFilePath(FDLLFileName);
  if (QFileInfo(path).isFile()) {
    FDLLFileName = path;
    LoadFile(path);
    return;
  }
  // 4. The resource; 5. nothing.
  if (LoadFromResource()) return;
  Report(QStringLiteral("Brak biblioteki"), QStringLiteral("Brak biblioteki ") + FDLLFileName);
}

void TDLLBaseModule::LoadFile(const QString& Path) {
  void* handle = OpenLibrary(Path);
  if (!handle) {
    FDLLHandle = 0;
    Report(QStringLiteral("Błąd biblioteki"), QStringLiteral("Bład podczas ładowania biblioteki ") + Path);
    return;
  }
  FDLLHandle = reinterpret_cast<std::uintptr_t>(handle);
  BindFunctions();
}

bool TDLLBaseModule::LoadFromResource() {
  try {
    QByteArray bytes;
    if (!FindProgramResource(ResourceNameOf(FDLLFileName), bytes) || bytes.isEmpty()) return false;
    const QString folder = GetTempDllDir();
    if (folder.isEmpty()) return false;
    const QString fileName = QFileInfo(FDLLFileName).fileName();
    FDLLFileName = folder + fileName;
    QString error;
    bool written = false;
    const QString path = WriteVerifiedCopy(bytes, folder, fileName, error, &written);
    if (path.isEmpty()) return false;
    FIsDLLCopy = written;
    // The copy is loaded only as what the program carries.
    QByteArray present;
    void* handle = ReadRegularFile(path, present) && present == bytes ? OpenLibrary(path) : nullptr;
    if (!handle) {
      FDLLHandle = 0;
      FIsDLLCopy = false;
      ::unlink(QFile::encodeName(path).constData());
      return false;
    }
    FDLLHandle = reinterpret_cast<std::uintptr_t>(handle);
    FTempDLLFilePath = path;
    BindFunctions();
    return true;
  } catch (...) {
    FDLLHandle = 0;
    return false;
  }
}

void TDLLBaseModule::UnloadDLL() {
  BeforeUnload();
  if (HoldsLibrary()) {
    void* handle = reinterpret_cast<void*>(FDLLHandle);
    const QByteArray copy = QFile::encodeName(FTempDLLFilePath);
    for (int attempt = 0; attempt < FFreeLoop; ++attempt) {
      if (::dlclose(handle) != 0) continue;
      if (copy.isEmpty()) break;
      if (::unlink(copy.constData()) == 0 || errno == ENOENT) break;
    }
  }
  FTempDLLFilePath.clear();
  FDLLHandle = 0;
}

void TDLLBaseModule::RegisterForAutoFree(TDLLBaseModule* Module) {
  if (!Module) return;
  std::vector<TDLLBaseModule*>& list = Lists().AutoFree;
  list.erase(std::remove(list.begin(), list.end(), Module), list.end());
  list.push_back(Module);
}

void TDLLBaseModule::RegisterTempDllFile(const QString& Path) {
  QStringList& list = Lists().TempFiles;
  const auto at = std::lower_bound(list.begin(), list.end(), Path);
  if (at != list.end() && *at == Path) return;
  list.insert(at, Path);
}

QString TDLLBaseModule::GetTempDllDir() { return ProgramTempFolder(); }

void TDLLBaseModule::FreeRegisteredModules() {
  std::vector<TDLLBaseModule*>& list = Lists().AutoFree;
  while (!list.empty()) {
    TDLLBaseModule* last = list.back();
    list.pop_back();
    delete last;
  }
}

void TDLLBaseModule::DeleteTempDllFiles() { Lists().DeleteFiles(); }
