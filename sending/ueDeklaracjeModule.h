#pragma once

// The service modules of the sending library and of the tax-office address
// library that the calculation module makes before it hands out the first
// sending bridge. They only name their libraries and count as loaded as soon
// as they hold a handle, which the binding's first step gives them (the
// program's own), so they load no file: the sending runs load the libraries
// themselves (TSendToEdekLib, TWENDOKLib).

#include "sending/UEkspedonLibFile.h"

class TEFormLibModule : public TDLLBaseModule {
 public:
  QString GetDLLFileName() override { return QString::fromLatin1(EkspedonLibFileName); }
  bool IsLoaded() override { return DLLHandle() != 0; }

 protected:
  friend class TDLLBaseModule;
  TEFormLibModule() = default;
};

class TWENDOKModule : public TDLLBaseModule {
 public:
  QString GetDLLFileName() override { return QString::fromLatin1(WENDOKLibFileName); }
  bool IsLoaded() override { return DLLHandle() != 0; }

 protected:
  friend class TDLLBaseModule;
  TWENDOKModule() = default;
};
