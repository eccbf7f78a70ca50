#pragma once

// TDLLBaseModule: the base of the service modules whose functions the
// program serves itself, a library file beside the program serves, or a
// library the program carries in its resources serves. The load step looks
// in that order:
//   1. the program's own exports (found by name, silently);
//   2. no file name: the module stays bound to the program;
//   3. the file in the program's folder (a bare name is never looked up in
//      the current folder, where anyone could plant one);
//   4. the raw-data resource of the file name ("pdfium.dll" gives
//      PDFIUM_DLL), written into the program's private folder (0700) unless
//      an identical copy is there, checked byte for byte and loaded by its
//      full path;
//   5. otherwise "Brak biblioteki".
// Destruction unloads the library (at most FreeLoop release attempts) and
// deletes a copy it loaded; a copy that cannot be deleted then is deleted
// at program exit. The base's destructor runs only the base's BeforeUnload:
// a subclass whose BeforeUnload matters calls UnloadDLL in its destructor.
// The unit keeps two program-wide lists: modules freed at program exit, and
// copies deleted at program exit.
//
// Message boxes go through the report hook (the shell's message box in the
// program; none, only a warning on the log, until one is set).

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

// Title and text of a binding failure for the user.
using TDLLBaseModuleReport = std::function<void(const QString& Title, const QString& Text)>;
void SetDLLBaseModuleReport(TDLLBaseModuleReport Report);

// Runs before the program hands control to an outside library (a library
// loaded here, a run of the sending library): whatever the program keeps
// unwritten that such a library reads (the settings) is written first.
void SetBeforeOutsideLibraryCall(std::function<void()> Hook);
void BeforeOutsideLibraryCall();

class TDLLBaseModule {
 public:
  virtual ~TDLLBaseModule();
  TDLLBaseModule(const TDLLBaseModule&) = delete;
  TDLLBaseModule& operator=(const TDLLBaseModule&) = delete;

  // Builds a module of kind T and runs its load step (the after-construction
  // step): a module is ready to use when this returns.
  template <class T, class... A>
  static std::unique_ptr<T> Create(A&&... args);

  // --- virtual operations, in the order of their slots ---------------------------
  virtual void LoadDLL();
  // BeforeUnload, then at most FreeLoop attempts to release the library and
  // delete its temporary copy; the handle and the temporary path are cleared
  // in every case (the program's own handle is never released).
  virtual void UnloadDLL();
  virtual QString GetDLLFileName() = 0;
  virtual void BindFunctions() {}
  virtual bool IsLoaded() { return false; }
  virtual void BeforeUnload() {}

  // The exported function `Name` of the module `Handle` into `Address` (null
  // when missing; then reported unless SilentLoadDLL). True when found.
  bool BindFunction(std::uintptr_t Handle, const char* Name, void*& Address);
  template <class F>
  bool BindFunction(std::uintptr_t Handle, const char* Name, F*& Address) {
    void* p = nullptr;
    const bool found = BindFunction(Handle, Name, p);
    Address = reinterpret_cast<F*>(p);
    return found;
  }

  std::uintptr_t DLLHandle() const { return FDLLHandle; }
  const QString& DLLFileName() const { return FDLLFileName; }
  bool SilentLoadDLL() const { return FSilentLoadDLL; }
  void SetSilentLoadDLL(bool Value) { FSilentLoadDLL = Value; }
  int FreeLoop() const { return FFreeLoop; }
  void SetFreeLoop(int Value) { FFreeLoop = Value; }
  // The temporary copy that was loaded, or "".
  const QString& TempDLLFilePath() const { return FTempDLLFilePath; }
  // This module wrote the copy out of the resources.
  bool IsDLLCopy() const { return FIsDLLCopy; }
  // Bound to a library of its own (neither nothing nor the program).
  bool HoldsLibrary() const { return FDLLHandle != 0 && FDLLHandle != ProgramHandle(); }

  // The handle that stands for the program itself: its own exports.
  static std::uintptr_t ProgramHandle();
  // The resource that carries a library file: its name without the folder,
  // the first "." of its extension made "_" ("WENDOK.D32" gives
  // "WENDOK_D32"); the sending library's Linux file name "libekspedonlib.so"
  // keeps the resource name "EKSPEDONLIB_DLL" the program carries it under.
  static QString ResourceNameOf(const QString& FileName);

  // --- the unit's program-wide lists ----------------------------------------------
  // Takes the module over; a module already in the list moves to its end.
  static void RegisterForAutoFree(TDLLBaseModule* Module);
  // A path to delete at program exit (a second registration is ignored).
  static void RegisterTempDllFile(const QString& Path);
  // The program's private temporary folder, with its trailing "/".
  static QString GetTempDllDir();
  // Program exit: frees the registered modules, the last first, then
  // deletes the remembered files, the last in sorted order first, ignoring
  // every error. A program that ends without these still has the files
  // deleted (the modules are left to the process end).
  static void FreeRegisteredModules();
  static void DeleteTempDllFiles();

 protected:
  TDLLBaseModule();
  // The step run after construction: LoadDLL.
  virtual void AfterConstruction() { LoadDLL(); }
  void SetDLLHandle(std::uintptr_t Value) { FDLLHandle = Value; }
  void SetDLLFileName(const QString& Value) { FDLLFileName = Value; }
  // The load without its first step, for a module whose functions the
  // program never serves itself: nothing when bound; else the library
  // GetDLLFileName names, from the file beside the program, else from the
  // resource, else "Brak biblioteki".
  void LoadLibraryFile();

 private:
  // A library file that exists: load it and bind.
  void LoadFile(const QString& Path);
  // The resource step; false leads to the report.
  bool LoadFromResource();
  void Report(const QString& Title, const QString& Text);

  std::uintptr_t FDLLHandle = 0;
  bool FSilentLoadDLL = false;
  QString FTempDLLFilePath;
  int FFreeLoop = 1;
  bool FIsDLLCopy = false;
  QString FDLLFileName;
};

template <class T, class... A>
std::unique_ptr<T> TDLLBaseModule::Create(A&&... args) {
  std::unique_ptr<T> module(new T(std::forward<A>(args)...));
  static_cast<TDLLBaseModule*>(module.get())->AfterConstruction();
  return module;
}
