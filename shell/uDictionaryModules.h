#pragma once

// The core's dictionary modules: the dictionaries' interface bound from the
// program's own export GetDictionaryIntf, the dictionary lists the windows
// read (a thread of their own from the core's start), and the suggested
// organisations with the one chosen now.

#include "dictionaries/AdrDictIntfExports.h"
#include "dictionaries/DictionaryModule.h"
#include "dictionaries/OPPModule.h"
#include "shell/core/uCalcModule.h"
#include "shell/core/uDLLBaseModule.h"
#include "shell/uCore.h"

#include <memory>

class TMapukModule : public TDLLBaseModule, public ICoreModule, public ICalcMapukModule {
 public:
  TMapukModule() = default;
  ~TMapukModule() override { UnloadDLL(); }

  // The bound interface; none when binding failed.
  std::shared_ptr<IAdrDictIntf> AdrDistionary() const { return FAdrDictIntf; }
  IAdrDictIntf* AdrDictIntf() const override { return FAdrDictIntf.get(); }
  TGetDictionaryIntf GetDictionaryIntf() const { return FGetDictionaryIntf; }

  QString GetDLLFileName() override { return QStringLiteral("Mapuk2018.dll"); }
  void BindFunctions() override;
  bool IsLoaded() override { return FAdrDictIntf != nullptr; }
  void BeforeUnload() override;

 private:
  std::shared_ptr<IAdrDictIntf> FAdrDictIntf;
  TGetDictionaryIntf FGetDictionaryIntf = nullptr;
};

class TCoreDictionaryModule : public ICoreModule, public TDictionaryModule {
 public:
  using TDictionaryModule::TDictionaryModule;
};

class TCoreOPPModule : public ICoreModule, public TOPPModule {};

// The core's slots Mapuk, Dictionary and OPP filled with these modules.
void AddDictionaryModules(TCoreModuleFactory& factory);

// The core's modules; nullptr without a core or the module.
TDictionaryModule* CoreDictionaryModule();
TOPPModule* CoreOPPModule();
