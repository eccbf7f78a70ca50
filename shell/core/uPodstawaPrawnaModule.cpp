/*
 * Fetches legal-basis and help pages through two functions bound by name. The load step of
 * TDLLBaseModule runs BindFunctions, which fills both pointers; the two Get methods then pass
 * their pointer to Call, which turns the returned wide string into a QString. A null pointer gives
 * an empty page.
 */
#include "shell/core/uPodstawaPrawnaModule.h"

#include "platform/ExportedText.h"

#include <cstdlib>

namespace {

constexpr char kLibraryName[] = "Dekretor2017.dll";

const char16_t* Wide(const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); }

QString Call(TPodstawaPrawna function, const QString& elemId, const QString& podstawaId,
             DataTransfer::IInterface* object) {
  if (!function) return {};
  char16_t* result = nullptr;
  QString page;
  try {
    // The function may throw after setting result, so the release stands after the catch and runs
    // on both paths; free accepts null.
    function(&result, Wide(elemId), Wide(podstawaId), object);
    page = FromExportedText(result);
  } catch (...) {
    page.clear();
  }
  std::free(result);
  return page;
}

}  // namespace

TPodstawaPrawnaModule::TPodstawaPrawnaModule(TResolver resolver) : FResolver(std::move(resolver)) {}

// The base looks for the file beside the program (never in the current
// folder), then in the resources.
QString TPodstawaPrawnaModule::GetDLLFileName() { return QLatin1String(kLibraryName); }

void TPodstawaPrawnaModule::BindFunctions() {
  TDLLBaseModule::BindFunctions();
  // A resolver replaces the base's binding completely: a name it can't find leaves a null pointer
  // and IsLoaded false, with no report from here.
  if (FResolver) {
    FGetPodstawaPrawna = reinterpret_cast<TPodstawaPrawna>(FResolver("GetPodstawaPrawna"));
    FGetPlikiPomocy = reinterpret_cast<TPlikiPomocy>(FResolver("GetPlikiPomocy"));
    return;
  }
  BindFunction(DLLHandle(), "GetPodstawaPrawna", FGetPodstawaPrawna);
  BindFunction(DLLHandle(), "GetPlikiPomocy", FGetPlikiPomocy);
}

void TPodstawaPrawnaModule::BeforeUnload() {
  FGetPodstawaPrawna = nullptr;
  FGetPlikiPomocy = nullptr;
  TDLLBaseModule::BeforeUnload();
}

QString TPodstawaPrawnaModule::GetPodstawaPrawna(const QString& pElemId, const QString& pPodstawaId,
                                                 DataTransfer::IInterface* pObject) {
  QString id = pElemId;
  // "{1A-2B}" is looked up as "1A-2B"; GetPlikiPomocy keeps the braces.
  id.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
  return Call(FGetPodstawaPrawna, id, pPodstawaId, pObject);
}

QString TPodstawaPrawnaModule::GetPlikiPomocy(const QString& pElemId, const QString& pPodstawaId,
                                              DataTransfer::IInterface* pObject) {
  return Call(FGetPlikiPomocy, pElemId, pPodstawaId, pObject);
}
