#pragma once

// TPFRModule: the pre-filled return reader as a service module. The window,
// with the web engine behind it, lives in a library of its own beside the
// program (kLibraryName), so that a start loads none of it: the module is
// made with the core and binds the library's OpenFormAndReadXML the first
// time the window is asked for. A library that is missing or does not load
// is reported by the binding base's message box, and the window does not
// open.

#include "shell/core/uDLLBaseModule.h"

#include <QString>

#include <cstdint>

class TPFRModule : public TDLLBaseModule {
 public:
  // The window's library, in the program's folder.
  static constexpr const char* kLibraryName = "libkoltar2017pfr.so";

  ~TPFRModule() override;

  // The window over `ParentHandle` (0: none) at `URL`; true when closed
  // with OK, `HTMLXML` then the declaration XML (possibly empty). False,
  // with the failure reported, when the library cannot be bound.
  bool OpenFormAndReadXML(std::uintptr_t ParentHandle, const QString& URL, QString& HTMLXML);

  QString GetDLLFileName() override { return QString::fromLatin1(kLibraryName); }
  void BindFunctions() override;
  bool IsLoaded() override { return FOpenFormAndReadXML != nullptr; }
  void BeforeUnload() override { FOpenFormAndReadXML = nullptr; }

 protected:
  friend class TDLLBaseModule;
  TPFRModule() = default;
  // Creation binds nothing; the first call does.
  void AfterConstruction() override {}

 private:
  using TOpenFormAndReadXML = int16_t(std::uintptr_t, const char16_t*, char16_t**);
  TOpenFormAndReadXML* FOpenFormAndReadXML = nullptr;
};
