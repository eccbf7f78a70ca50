#pragma once

// The sending library as the program loads it. The program carries the
// finished library as its resource "EKSPEDONLIB_DLL" and the tax-office
// address library beside it as "WENDOK_D32"; a sending run holds one library
// module of each (module binding: the file beside the program, else the
// copy extracted into the program's private folder, checked byte for byte
// against the carried one and loaded by its full path, never through the
// library search). Dropping the last holder unloads both and deletes the
// copies.
//
// One loaded library is shared: while anyone holds it (a send of the
// settlement document, a stand-alone form's send, a sending bridge), every
// new request gets the same one.

#include "shell/core/uDLLBaseModule.h"
#include "shell/core/uPrivateFolder.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// The name of the sending library's file as the program writes it.
inline constexpr char EkspedonLibFileName[] = "libekspedonlib.so";
// The resource that carries the library inside the program.
inline constexpr char EkspedonLibResourceName[] = "EKSPEDONLIB_DLL";
// The tax-office address library, which the sending library finds beside
// itself.
inline constexpr char WENDOKLibFileName[] = "WENDOK.D32";

// The library modules of one sending run: they bind nothing and never count
// as loaded, so creating one always loads (or extracts and loads) its file.
class TSendToEdekLib : public TDLLBaseModule {
 public:
  QString GetDLLFileName() override { return QString::fromLatin1(EkspedonLibFileName); }

 protected:
  friend class TDLLBaseModule;
  TSendToEdekLib() = default;
};

class TWENDOKLib : public TDLLBaseModule {
 public:
  QString GetDLLFileName() override { return QString::fromLatin1(WENDOKLibFileName); }

 protected:
  friend class TDLLBaseModule;
  TWENDOKLib() = default;
};

// A loaded sending library: either held by its library modules (the
// program's way), or loaded by path alone (tests). Its code stays mapped
// after the last holder (the library's objects may outlive it by a moment).
class TLoadedLibrary {
 public:
  TLoadedLibrary(void* handle, QString path) : FHandle(handle), FPath(std::move(path)) {}
  // The sending library's module and the address library's module beside it.
  TLoadedLibrary(std::unique_ptr<TDLLBaseModule> library, std::unique_ptr<TDLLBaseModule> companion);
  ~TLoadedLibrary();
  TLoadedLibrary(const TLoadedLibrary&) = delete;
  TLoadedLibrary& operator=(const TLoadedLibrary&) = delete;

  void* Handle() const { return FHandle; }
  const QString& Path() const { return FPath; }
  // The named export, or null.
  void* Resolve(const char* name) const;

 private:
  void* FHandle = nullptr;
  QString FPath;
  std::unique_ptr<TDLLBaseModule> FLibrary;
  std::unique_ptr<TDLLBaseModule> FCompanion;
};

// Loads the library file `path` (absolute) only when its content equals
// `expected`; null with `error` otherwise.
std::shared_ptr<TLoadedLibrary> LoadVerifiedLibrary(const QString& path, const QByteArray& expected, QString& error);

// The two library modules of a sending run, the address library first.
std::shared_ptr<TLoadedLibrary> LoadEmbeddedEkspedonLib(QString& error);

// Where the sending library comes from (the library modules by default;
// tests install a library of their own). Empty restores the default.
using TEkspedonLibSource = std::function<std::shared_ptr<TLoadedLibrary>(QString& error)>;
void SetEkspedonLibSource(TEkspedonLibSource source);

// The sending library: the one already loaded while someone holds it, else
// a new load from the source. Null with `error` when it cannot be loaded.
// Every call is a call into the library to come: what the program keeps
// unwritten for it (the settings) is written first.
std::shared_ptr<TLoadedLibrary> AcquireEkspedonLib(QString& error);
