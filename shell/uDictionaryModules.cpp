/*
 * Binds the dictionary interface, hands it to the dictionary module and finds the core's modules
 * by their concrete type.
 */
#include "shell/uDictionaryModules.h"

void TMapukModule::BindFunctions() {
  TDLLBaseModule::BindFunctions();
  BindFunction(DLLHandle(), "GetDictionaryIntf", FGetDictionaryIntf);
  // The program serves the function itself; a program linked without its
  // dynamic export table (the test programs) still has it.
  if (!FGetDictionaryIntf && DLLHandle() == ProgramHandle()) FGetDictionaryIntf = &::GetDictionaryIntf;
  // Runs only with a bound function; otherwise the interface stays null and IsLoaded reports
  // false.
  if (FGetDictionaryIntf) FGetDictionaryIntf(&FAdrDictIntf);
}

void TMapukModule::BeforeUnload() {
  // The interface goes before the base class unloads, since its code may belong to the library.
  FAdrDictIntf.reset();
  FGetDictionaryIntf = nullptr;
  TDLLBaseModule::BeforeUnload();
}

void AddDictionaryModules(TCoreModuleFactory& factory) {
  factory.Mapuk = [](TCore&) -> std::unique_ptr<ICoreModule> { return TDLLBaseModule::Create<TMapukModule>(); };
  factory.Dictionary = [](TCore& core) -> std::unique_ptr<ICoreModule> {
    // Needs Mapuk built earlier; without it the dictionary module is still made, with a null
    // interface.
    const auto* mapuk = dynamic_cast<const TMapukModule*>(core.MapukModule());
    return std::make_unique<TCoreDictionaryModule>(mapuk ? mapuk->AdrDistionary() : nullptr);
  };
  factory.OPP = [](TCore&) -> std::unique_ptr<ICoreModule> { return std::make_unique<TCoreOPPModule>(); };
}

TDictionaryModule* CoreDictionaryModule() {
  return Core ? dynamic_cast<TCoreDictionaryModule*>(Core->DictionaryModule()) : nullptr;
}

TOPPModule* CoreOPPModule() { return Core ? dynamic_cast<TCoreOPPModule*>(Core->OPPModule()) : nullptr; }
