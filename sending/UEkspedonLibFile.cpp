/*
 * Loads the sending library and shares one loaded instance among its users. AcquireEkspedonLib
 * returns the instance still held by someone, or else asks the installed source, falling back to
 * the embedded modules. The source and the weak reference to the current instance are process-wide
 * and guarded by one recursive lock. Loading failures come back as null with a text in error.
 */
#include "sending/UEkspedonLibFile.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <mutex>

namespace {

// Recursive: loading may show a message box, whose event loop may ask for
// the library again.
std::recursive_mutex& SourceLock() {
  static std::recursive_mutex lock;
  return lock;
}

TEkspedonLibSource& Source() {
  static TEkspedonLibSource source;
  return source;
}

// A weak reference, so this cache does not keep the library loaded once its last user lets go.
std::weak_ptr<TLoadedLibrary>& Current() {
  static std::weak_ptr<TLoadedLibrary> current;
  return current;
}

}  // namespace

// The handle and path are read before the module pointer is moved from; this depends on FHandle
// and FPath being declared ahead of FLibrary.
TLoadedLibrary::TLoadedLibrary(std::unique_ptr<TDLLBaseModule> library, std::unique_ptr<TDLLBaseModule> companion)
    : FHandle(library ? reinterpret_cast<void*>(library->DLLHandle()) : nullptr),
      FPath(library ? library->DLLFileName() : QString()),
      FLibrary(std::move(library)),
      FCompanion(std::move(companion)) {}

TLoadedLibrary::~TLoadedLibrary() {
  // Here the handle belongs to the module, so it must not be closed a second time below.
  if (FLibrary || FCompanion) {
    // The modules release their libraries and delete their copies; the
    // sending library goes before the library it uses.
    FLibrary.reset();
    FCompanion.reset();
    return;
  }
  // Loaded with RTLD_NODELETE: closing drops the reference, the code stays.
  if (FHandle) ::dlclose(FHandle);
}

void* TLoadedLibrary::Resolve(const char* name) const { return FHandle ? ::dlsym(FHandle, name) : nullptr; }

std::shared_ptr<TLoadedLibrary> LoadVerifiedLibrary(const QString& path, const QByteArray& expected,
                                                    QString& error) {
  if (!QFileInfo(path).isAbsolute()) {
    error = QStringLiteral("Biblioteka bez pełnej ścieżki: ") + path;
    return nullptr;
  }
  QByteArray present;
  if (!ReadRegularFile(path, present) || present != expected) {
    error = QStringLiteral("Kopia biblioteki jest niezgodna z wbudowaną: ") + path;
    return nullptr;
  }
  BeforeOutsideLibraryCall();
  // RTLD_NOW makes an unresolved function fail here with a message rather than at its first call.
  void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    const char* why = ::dlerror();
    error = QStringLiteral("Nie można załadować biblioteki ") + path + QStringLiteral(": ") +
            QString::fromLocal8Bit(why ? why : "");
    return nullptr;
  }
  return std::make_shared<TLoadedLibrary>(handle, path);
}

std::shared_ptr<TLoadedLibrary> LoadEmbeddedEkspedonLib(QString& error) {
  std::unique_ptr<TDLLBaseModule> wendok = TDLLBaseModule::Create<TWENDOKLib>();
  std::unique_ptr<TDLLBaseModule> library = TDLLBaseModule::Create<TSendToEdekLib>();
  // Only the sending library is required; a companion that failed to load is not reported.
  if (!library->HoldsLibrary()) {
    error = QStringLiteral("Brak biblioteki ") + QString::fromLatin1(EkspedonLibFileName);
    return nullptr;
  }
  return std::make_shared<TLoadedLibrary>(std::move(library), std::move(wendok));
}

void SetEkspedonLibSource(TEkspedonLibSource source) {
  std::lock_guard<std::recursive_mutex> guard(SourceLock());
  Source() = std::move(source);
  // Present holders keep their library, while the next request goes to the new source.
  Current().reset();
}

std::shared_ptr<TLoadedLibrary> AcquireEkspedonLib(QString& error) {
  BeforeOutsideLibraryCall();
  std::lock_guard<std::recursive_mutex> guard(SourceLock());
  if (std::shared_ptr<TLoadedLibrary> lib = Current().lock()) return lib;
  std::shared_ptr<TLoadedLibrary> lib = Source() ? Source()(error) : LoadEmbeddedEkspedonLib(error);
  // A failed load stores null, so the next request tries again.
  Current() = lib;
  return lib;
}
