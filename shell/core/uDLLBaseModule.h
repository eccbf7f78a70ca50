#pragma once

// TDLLBaseModule: the base of the service modules whose functions the
// program serves itself or a library serves. This is the part the modules
// bound to the program itself need: construction with no library handle and
// a free-loop count of 1, the load step run once the module is built, the
// virtual operations in their order, and destruction that unloads nothing a
// module did not load. Searching a library file or extracting one from the
// resources is not part of this class yet; a module that needs a library
// overrides LoadDLL.

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>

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
  // The base binds the module to the program's own functions: the file name
  // is kept, BindFunctions runs silently, and the module is loaded when
  // IsLoaded then answers true. Nothing happens when a handle is held.
  virtual void LoadDLL();
  // BeforeUnload, then the handle and the temporary path are cleared (the
  // program's own functions are never released).
  virtual void UnloadDLL();
  virtual QString GetDLLFileName() = 0;
  virtual void BindFunctions() {}
  virtual bool IsLoaded() { return false; }
  virtual void BeforeUnload() {}

  std::uintptr_t DLLHandle() const { return FDLLHandle; }
  const QString& DLLFileName() const { return FDLLFileName; }
  bool SilentLoadDLL() const { return FSilentLoadDLL; }
  void SetSilentLoadDLL(bool Value) { FSilentLoadDLL = Value; }
  int FreeLoop() const { return FFreeLoop; }
  void SetFreeLoop(int Value) { FFreeLoop = Value; }

  // The handle that stands for the program itself.
  static std::uintptr_t ProgramHandle();

 protected:
  TDLLBaseModule();
  // The step run after construction: LoadDLL.
  virtual void AfterConstruction() { LoadDLL(); }

 private:
  std::uintptr_t FDLLHandle = 0;
  bool FSilentLoadDLL = false;
  QString FTempDLLFilePath;
  int FFreeLoop = 1;
  bool FIsDLLCopy = false;
  QString FDLLFileName;

 protected:
  void SetDLLHandle(std::uintptr_t Value) { FDLLHandle = Value; }
  void SetDLLFileName(const QString& Value) { FDLLFileName = Value; }
};

template <class T, class... A>
std::unique_ptr<T> TDLLBaseModule::Create(A&&... args) {
  std::unique_ptr<T> module(new T(std::forward<A>(args)...));
  static_cast<TDLLBaseModule*>(module.get())->AfterConstruction();
  return module;
}
