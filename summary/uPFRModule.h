#pragma once

// TPFRModule: the pre-filled return reader as a service module. The program
// serves the reader itself, so the module loads and binds nothing and
// calls the program's own export directly.

#include "shell/core/uDLLBaseModule.h"

#include <QString>

#include <cstdint>

class TPFRModule : public TDLLBaseModule {
 public:
  // The window over `ParentHandle` (0: none) at `URL`; true when closed
  // with OK, `HTMLXML` then the declaration XML (possibly empty).
  bool OpenFormAndReadXML(std::uintptr_t ParentHandle, const QString& URL, QString& HTMLXML);

  void LoadDLL() override {}
  QString GetDLLFileName() override { return QString(); }

 protected:
  friend class TDLLBaseModule;
  TPFRModule() = default;
};
