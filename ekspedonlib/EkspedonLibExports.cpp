// The exported functions of libekspedonlib.so. Only the names in
// ekspedonlib.map leave the library; everything else it holds (its copies of
// the platform and utility code included) is bound inside it, so a host that
// exports functions of the same names never replaces them.

#include "ekspedonlib/interface/EkspedonLib_Intf.h"
#include "ekspedonlib/mailbox/UPocztaEDeklaracjeApi.h"
#include "ekspedonlib/sending/UEkspedonLib.h"
#include "ekspedonlib/sending/ui/USigningWindows.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#define EKSPEDONLIB_EXPORT extern "C" __attribute__((visibility("default")))

// Loading the library sets its start-up settings and installs what its model
// code shows through (busy cursor, registry reports, refused certificates,
// certificate passwords, the gateway root's question).
// Nothing is shown before the host runs its loop.
[[maybe_unused]] static const bool kLibraryStarted = [] {
  ekspedon::InitLibraryWindows();
  ekspedon::InitSigningWindows();
  return true;
}();

// No exception leaves an export: a failure leaves `Intf` empty.
EKSPEDONLIB_EXPORT void GetEkspedonLibMainIntf(std::shared_ptr<IEkspedonLibMainIntf>* Intf) noexcept {
  if (!Intf) return;
  try {
    *Intf = ekspedon::lib::MainInterface();
  } catch (...) {
    Intf->reset();
  }
}

EKSPEDONLIB_EXPORT void GetEkspedonLibMainExIntf(std::shared_ptr<IEkspedonLibMainExIntf>* Intf) noexcept {
  if (!Intf) return;
  try {
    *Intf = ekspedon::lib::MainInterface();
  } catch (...) {
    Intf->reset();
  }
}

// Both getters keep the host's binding type.
[[maybe_unused]] static constexpr TGetEkspedonLibMainIntf kMainIntfType = &GetEkspedonLibMainIntf;
[[maybe_unused]] static constexpr TGetEkspedonLibMainExIntf kMainExIntfType = &GetEkspedonLibMainExIntf;

// ---- The older mailbox interface (C calling convention, 8-bit texts) ----------

EKSPEDONLIB_EXPORT TLongBool _AddXML(const char* xml, const char* Title, const char** refId) noexcept {
  return ekspedon::api::AddXML(xml, Title, refId);
}

EKSPEDONLIB_EXPORT TLongBool _AddXML2(const char* xml, const char* refId, int32_t status, const char* Title,
                                      const char** refIdOut) noexcept {
  return ekspedon::api::AddXML2(xml, refId, status, Title, refIdOut);
}

EKSPEDONLIB_EXPORT TLongBool _ShowWizard(void* instance, TWindowHandle wnd, const char* xml, const char* xmlToShow,
                                         const char** refIdOut, const char** statusTxtOut,
                                         TLongBool testWebService) noexcept {
  return ekspedon::api::ShowWizard(instance, wnd, xml, xmlToShow, refIdOut, statusTxtOut, testWebService);
}

EKSPEDONLIB_EXPORT TLongBool _ShowWizardNew(void* instance, TWindowHandle wnd, TLongBool testWebService,
                                            uint16_t Param, TChangeStatusEventC OnChangeStatus) noexcept {
  return ekspedon::api::ShowWizardNew(instance, wnd, testWebService, Param, OnChangeStatus);
}

EKSPEDONLIB_EXPORT TLongBool _GetStatus(const char* RefId, const char** RefIdOut, int32_t* status,
                                        const char** statusTxtOut, const char** UPO, TLongBool testWebService,
                                        TLongBool OnLine, const char** Errors) noexcept {
  return ekspedon::api::GetStatus(RefId, RefIdOut, status, statusTxtOut, UPO, testWebService, OnLine, Errors);
}

EKSPEDONLIB_EXPORT TLongBool _RemoveXML(const char* refId) noexcept { return ekspedon::api::RemoveXML(refId); }

EKSPEDONLIB_EXPORT TWordBool _SetEngineMode(TEngineModeValue EngineMode) noexcept {
  return ekspedon::api::SetEngineMode(EngineMode);
}

EKSPEDONLIB_EXPORT TWordBool _TestEngineMode(TEngineModeValue EngineMode, TLongBool WithoutAuthorization,
                                             TWindowHandle wnd) noexcept {
  return ekspedon::api::TestEngineMode(EngineMode, WithoutAuthorization, wnd);
}

EKSPEDONLIB_EXPORT TLongBool _ExtractDaneAutoryzujace(const char* FullXML, const char** XML,
                                                      const char** DaneAutoryzajace) noexcept {
  return ekspedon::api::ExtractDaneAutoryzujace(FullXML, XML, DaneAutoryzajace);
}

// The exports keep the interface's types.
[[maybe_unused]] static constexpr TAddXML kAddXMLType = &_AddXML;
[[maybe_unused]] static constexpr TAddXML2 kAddXML2Type = &_AddXML2;
[[maybe_unused]] static constexpr TShowWizard kShowWizardType = &_ShowWizard;
[[maybe_unused]] static constexpr TShowWizardNew kShowWizardNewType = &_ShowWizardNew;
[[maybe_unused]] static constexpr TGetStatus kGetStatusType = &_GetStatus;
[[maybe_unused]] static constexpr TRemoveXML kRemoveXMLType = &_RemoveXML;
[[maybe_unused]] static constexpr TSetEngineMode kSetEngineModeType = &_SetEngineMode;
[[maybe_unused]] static constexpr TTestEngineMode kTestEngineModeType = &_TestEngineMode;
[[maybe_unused]] static constexpr TExtractDaneAutoryzujace kExtractType = &_ExtractDaneAutoryzujace;
