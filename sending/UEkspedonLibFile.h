#pragma once

// The sending library as the program loads it. The program carries the
// finished library as its resource "EKSPEDONLIB_DLL"; before a send it is
// written into a folder private to the user (0700, owned by the user), the
// copy is checked byte for byte against the embedded library, and only then
// loaded, always by its absolute path (never through the library search).
//
// One loaded library is shared: while anyone holds it (a send of the
// settlement document, a stand-alone form's send, a sending bridge), every
// new request gets the same one.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// The name of the sending library's file as the program writes it.
inline constexpr char EkspedonLibFileName[] = "libekspedonlib.so";
// The resource that carries the library inside the program.
inline constexpr char EkspedonLibResourceName[] = "EKSPEDONLIB_DLL";

// A loaded library; unloading is left to the process end (the library's
// objects may outlive their last user by a moment).
class TLoadedLibrary {
 public:
  TLoadedLibrary(void* handle, QString path) : FHandle(handle), FPath(std::move(path)) {}
  ~TLoadedLibrary();
  TLoadedLibrary(const TLoadedLibrary&) = delete;
  TLoadedLibrary& operator=(const TLoadedLibrary&) = delete;

  void* Handle() const { return FHandle; }
  const QString& Path() const { return FPath; }
  // The named export, or null.
  void* Resolve(const char* name) const;

 private:
  void* FHandle;
  QString FPath;
};

// A folder private to the user: created when missing (0700); an existing
// one must be a real folder owned by the user, and loses any access of
// group and others. False with a message in `error` otherwise.
bool EnsurePrivateFolder(const QString& folder, QString& error);

// The program's private folder for extracted libraries: "koltar2017" in
// XDG_RUNTIME_DIR, else "koltar2017-<uid>" in the system's temporary folder.
QString PrivateLibraryFolder();

// Writes `bytes` as `fileName` into the private `folder` unless an
// identical copy is there already (a different one is replaced through a
// temporary file and a rename); the answer is the copy's absolute path, or
// "" (with `error`) when the folder is not private or the copy does not read
// back as `bytes`.
QString WriteVerifiedCopy(const QByteArray& bytes, const QString& folder, const QString& fileName, QString& error);

// Loads the library file `path` (absolute) only when its content equals
// `expected`; null with `error` otherwise.
std::shared_ptr<TLoadedLibrary> LoadVerifiedLibrary(const QString& path, const QByteArray& expected, QString& error);

// Writes the embedded library into the private folder and loads it.
std::shared_ptr<TLoadedLibrary> LoadEmbeddedEkspedonLib(QString& error);

// Where the sending library comes from (the embedded copy by default;
// tests install a library of their own). Empty restores the default.
using TEkspedonLibSource = std::function<std::shared_ptr<TLoadedLibrary>(QString& error)>;
void SetEkspedonLibSource(TEkspedonLibSource source);

// The sending library: the one already loaded while someone holds it, else
// a new load from the source. Null with `error` when it cannot be loaded.
std::shared_ptr<TLoadedLibrary> AcquireEkspedonLib(QString& error);
