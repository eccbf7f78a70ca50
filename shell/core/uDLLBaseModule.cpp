#include "shell/core/uDLLBaseModule.h"

TDLLBaseModule::TDLLBaseModule() = default;

TDLLBaseModule::~TDLLBaseModule() {
  // A module bound to the program itself (or to nothing) has nothing to
  // unload.
}

std::uintptr_t TDLLBaseModule::ProgramHandle() {
  // Any value but 0 does: the program's own functions are reached directly.
  static const int kProgram = 0;
  return reinterpret_cast<std::uintptr_t>(&kProgram);
}

void TDLLBaseModule::LoadDLL() {
  if (FDLLHandle != 0) return;
  FDLLFileName = GetDLLFileName();
  FDLLHandle = ProgramHandle();
  FSilentLoadDLL = true;
  BindFunctions();
  FSilentLoadDLL = false;
}

void TDLLBaseModule::UnloadDLL() {
  BeforeUnload();
  FTempDLLFilePath.clear();
  FDLLHandle = 0;
}
