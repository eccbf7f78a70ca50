// The exported functions of libekspedonlib.so. Only the names in
// ekspedonlib.map leave the library; everything else it holds (its copies of
// the platform and utility code included) is bound inside it, so a host that
// exports functions of the same names never replaces them.

#include "ekspedonlib/interface/EkspedonLib_Intf.h"
#include "ekspedonlib/mailbox/UPocztaEDeklaracjeApi.h"
#include "ekspedonlib/wizard/UEkspedonLib.h"
#include "ekspedonlib/sending/ui/USigningWindows.h"
#include "vosk2lib/ui/UVosk2LibUtils.h"

#include <cstdlib>
#include <cstring>

// Forwards a C-callable surface to ekspedon::lib and ekspedon::api and keeps no sending logic of
// its own. The sending exports turn UTF-16 pointers and integer booleans into QString and bool,
// call ekspedon::lib and convert the result back. In() brings texts in, while Empty() and Out()
// manage the out texts in malloc memory, so no QString crosses the border. The underscore exports
// pass their arguments straight to ekspedon::api. Constant pointers after each group tie the
// signatures to the interface types at compile time. C linkage keeps the names unmangled, so they
// can match the version map.
#define EKSPEDONLIB_EXPORT extern "C" __attribute__((visibility("default")))

// Loading the library sets its start-up settings and installs what its model
// code shows through (busy cursor, registry reports, refused certificates,
// certificate passwords, the gateway root's question).
// Nothing is shown before the host runs its loop.
[[maybe_unused]] static const bool kLibraryStarted = [] {
  // Runs while the loader initialises the library, before dlopen returns to the host. C++ fixes no
  // order between the global objects of different source files, so these two calls must not come
  // to depend on such objects.
  ekspedon::InitLibraryWindows();
  ekspedon::InitSigningWindows();
  return true;
}();

// No exception leaves an export: a failure leaves `Intf` empty.
EKSPEDONLIB_EXPORT void GetEkspedonLibMainIntf(std::shared_ptr<IEkspedonLibMainIntf>* Intf) noexcept {
  // With no place to store the interface there is nothing to report either, so a null argument is
  // simply ignored.
  if (!Intf) return;
  try {
    *Intf = ekspedon::lib::MainInterface();
  } catch (...) {
    // The host may pass in a pointer that still holds an earlier interface. Resetting it makes a
    // failed call visible as an empty pointer instead of leaving the old object in place.
    Intf->reset();
  }
}

// Both getters take their object from MainInterface(); its result converts to either interface
// type, so the object behind it has to keep implementing both.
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
// The initialiser compiles only while the export's parameters and return type match the pointer
// type, so a signature changed on one side alone stops the build here.
[[maybe_unused]] static constexpr TGetEkspedonLibMainExIntf kMainExIntfType = &GetEkspedonLibMainExIntf;

// ---- The exports of the sending run ---------------------------------------------

namespace {

// fromUtf16 without a length reads up to the terminating zero, so the host's text must be
// zero-terminated. A null pointer and an empty text both end up as a QString for which isEmpty()
// is true.
QString In(const char16_t* text) { return text ? QString::fromUtf16(text) : QString(); }

// Frees the old out text and sets the new one (std::malloc, zero-terminated);
// an empty text is a null pointer.
void Out(char16_t** out, const QString& text) noexcept {
  if (!out) return;
  // The old value goes to std::free, so the host must pass either a null pointer or a text from an
  // earlier call. An uninitialised variable here would free a random address.
  if (*out) std::free(*out);
  *out = nullptr;
  // *out is already null at this point, so both this return and the one after a failed malloc
  // leave the host with a null pointer, not with the freed address.
  if (text.isEmpty()) return;
  const size_t n = size_t(text.size());
  // One extra unit is reserved for the terminator: the text "ab" has n = 2, takes (2 + 1) * 2 = 6
  // bytes, and p[2] receives the zero.
  auto* p = static_cast<char16_t*>(std::malloc((n + 1) * sizeof(char16_t)));
  if (!p) return;
  std::memcpy(p, text.utf16(), n * sizeof(char16_t));
  p[n] = 0;
  *out = p;
}

// Frees an out text before the work starts, so that a call that throws later leaves null rather
// than the text of the previous call. Out() would free it too, but is reached only when the
// library call returns.
void Empty(char16_t** out) noexcept {
  if (out && *out) {
    std::free(*out);
    *out = nullptr;
  }
}

}  // namespace

// Has no result to carry a failure, so an exception ends here unseen by the host.
EKSPEDONLIB_EXPORT void Clear() noexcept {
  try {
    ekspedon::lib::Clear();
  } catch (...) {
  }
}

// A null FormulData reaches the library as an empty text. An exception and a refusal by the
// library look the same to the host: both give kWordBoolFalse.
EKSPEDONLIB_EXPORT TWordBool AddData(const char16_t* FormulData) noexcept {
  try {
    return ToWordBool(ekspedon::lib::AddData(In(FormulData)));
  } catch (...) {
    return kWordBoolFalse;
  }
}

EKSPEDONLIB_EXPORT TWordBool AddDigX(const char16_t* DigXName, const char16_t* DigXData) noexcept {
  try {
    return ToWordBool(ekspedon::lib::AddDigX(In(DigXName), In(DigXData)));
  } catch (...) {
    return kWordBoolFalse;
  }
}

// The host passes the address of its shared_ptr. A null address and an empty shared_ptr both
// arrive as an empty pointer. The result is a plain 1 or 0 in one byte, not a TWordBool.
EKSPEDONLIB_EXPORT uint8_t SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>* UPOPrint) noexcept {
  try {
    return ekspedon::lib::SetUPOPrint(UPOPrint ? *UPOPrint : nullptr) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// Follows the same passing rule as SetUPOPrint: the address of a shared_ptr, where null stands for
// an empty pointer, and a one-byte result.
EKSPEDONLIB_EXPORT uint8_t SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>* GetKwotaPop) noexcept {
  try {
    return ekspedon::lib::SetGetKwotaPop(GetKwotaPop ? *GetKwotaPop : nullptr) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

EKSPEDONLIB_EXPORT TWordBool GetData(const char16_t* ID, char16_t** Data, uint8_t zip) noexcept {
  try {
    // The old text is freed before In() reads ID, so the host must not pass the text held in Data
    // as the ID of the same call.
    Empty(Data);
    QString data;
    const bool ok = ekspedon::lib::GetData(In(ID), data, zip != 0);
    // The text is handed over whatever `ok` says, so the host has to free it after a false result
    // as well.
    Out(Data, data);
    return ToWordBool(ok);
  } catch (...) {
    Empty(Data);
    return kWordBoolFalse;
  }
}

// Both out texts are emptied first, which is why the catch block has nothing left to clean: they
// are still null if the library call throws. Otherwise they are set even when the result is false,
// so a report can accompany a failure.
EKSPEDONLIB_EXPORT TWordBool CreateXML(const char16_t* ID, char16_t** XML, char16_t** Raport,
                                       TWordBool ShowRaport) noexcept {
  try {
    Empty(XML);
    Empty(Raport);
    QString xml, raport;
    const bool ok = ekspedon::lib::CreateXML(In(ID), xml, raport, FromWordBool(ShowRaport));
    Out(XML, xml);
    Out(Raport, raport);
    return ToWordBool(ok);
  } catch (...) {
    return kWordBoolFalse;
  }
}

// Works like CreateXML with its two out texts. Progress is passed on as a raw pointer, so the
// host's shared_ptr has to keep the object alive until the call returns; a null address means no
// progress object.
EKSPEDONLIB_EXPORT TWordBool CreateXMLAndSend(const char16_t* ID, char16_t** XML, char16_t** Raport,
                                              TWordBool ShowRaport, TWordBool UseAuthenticationData,
                                              const char16_t* AuthenticationData, uint8_t TestMode,
                                              const std::shared_ptr<IProgressbarEvent>* Progress) noexcept {
  try {
    Empty(XML);
    Empty(Raport);
    QString xml, raport;
    const bool ok = ekspedon::lib::CreateXMLAndSend(In(ID), xml, raport, FromWordBool(ShowRaport),
                                                    FromWordBool(UseAuthenticationData), In(AuthenticationData),
                                                    TestMode != 0, Progress ? Progress->get() : nullptr);
    Out(XML, xml);
    Out(Raport, raport);
    return ToWordBool(ok);
  } catch (...) {
    return kWordBoolFalse;
  }
}

EKSPEDONLIB_EXPORT TWordBool SetStatusTest(TWordBool Test) noexcept {
  return ToWordBool(ekspedon::lib::SetStatusTest(FromWordBool(Test)));
}

// Returns a number instead of a boolean. An exception also gives 0, so the host cannot tell it
// from a 0 returned by the library.
EKSPEDONLIB_EXPORT int32_t IsAutenticationData(const char16_t* ID, char16_t** Caption) noexcept {
  try {
    Empty(Caption);
    QString caption;
    const int result = ekspedon::lib::IsAutenticationData(In(ID), caption);
    Out(Caption, caption);
    return result;
  } catch (...) {
    return 0;
  }
}

EKSPEDONLIB_EXPORT TWordBool ShowWizard(TEkspedonWindowHandle Parent, TWordBool UseAuthenticationData,
                                        const char16_t* AuthenticationData, TWordBool DefaultTestMode) noexcept {
  try {
    return ToWordBool(ekspedon::lib::ShowWizard(Parent, FromWordBool(UseAuthenticationData), In(AuthenticationData),
                                                FromWordBool(DefaultTestMode)));
  } catch (...) {
    return kWordBoolFalse;
  }
}

EKSPEDONLIB_EXPORT TWordBool ShowWizardEx(TEkspedonWindowHandle Parent, TWordBool* KoniecznyZapisDanych,
                                          TWordBool UseAuthenticationData, const char16_t* AuthenticationData,
                                          TWordBool DefaultTestMode) noexcept {
  try {
    // A local bool stands between the two sides because the host's flag is a TWordBool and may be
    // null. The flag is written only after the call returns, so it keeps its old value if an
    // exception occurs.
    bool mustSave = false;
    const bool ok = ekspedon::lib::ShowWizardEx(Parent, mustSave, FromWordBool(UseAuthenticationData),
                                                In(AuthenticationData), FromWordBool(DefaultTestMode));
    if (KoniecznyZapisDanych) *KoniecznyZapisDanych = ToWordBool(mustSave);
    return ToWordBool(ok);
  } catch (...) {
    return kWordBoolFalse;
  }
}

EKSPEDONLIB_EXPORT void RaportShowModal(TWordBool Modal) noexcept {
  try {
    ekspedon::lib::RaportShowModal(FromWordBool(Modal));
  } catch (...) {
  }
}

EKSPEDONLIB_EXPORT TWordBool ReadStatus(TEkspedonWindowHandle Parent, const char16_t* RefId, char16_t** Raport,
                                        int32_t* StatusNo, char16_t** StatusTx, TWordBool TestMode,
                                        TWordBool Silent) noexcept {
  try {
    Empty(Raport);
    Empty(StatusTx);
    // The number is cleared together with the texts, so after an exception the host sees 0 and two
    // null pointers, not the status of an earlier query.
    if (StatusNo) *StatusNo = 0;
    QString raport, tx;
    int no = 0;
    const bool ok = ekspedon::lib::ReadStatus(Parent, In(RefId), raport, no, tx, FromWordBool(TestMode),
                                              FromWordBool(Silent));
    Out(Raport, raport);
    Out(StatusTx, tx);
    if (StatusNo) *StatusNo = no;
    return ToWordBool(ok);
  } catch (...) {
    return kWordBoolFalse;
  }
}

// The exports keep the host's binding types.
[[maybe_unused]] static constexpr TEkspedonClear kClearType = &Clear;
[[maybe_unused]] static constexpr TEkspedonAddData kAddDataType = &AddData;
[[maybe_unused]] static constexpr TEkspedonAddDigX kAddDigXType = &AddDigX;
[[maybe_unused]] static constexpr TEkspedonSetUPOPrint kSetUPOPrintType = &SetUPOPrint;
[[maybe_unused]] static constexpr TEkspedonSetGetKwotaPop kSetGetKwotaPopType = &SetGetKwotaPop;
[[maybe_unused]] static constexpr TEkspedonGetData kGetDataType = &GetData;
[[maybe_unused]] static constexpr TEkspedonCreateXML kCreateXMLType = &CreateXML;
[[maybe_unused]] static constexpr TEkspedonCreateXMLAndSend kCreateXMLAndSendType = &CreateXMLAndSend;
[[maybe_unused]] static constexpr TEkspedonSetStatusTest kSetStatusTestType = &SetStatusTest;
[[maybe_unused]] static constexpr TEkspedonIsAutenticationData kIsAutenticationDataType = &IsAutenticationData;
// Carries the suffix 2 because kShowWizardType further down belongs to the mailbox export
// _ShowWizard, which has a different signature.
[[maybe_unused]] static constexpr TEkspedonShowWizard kShowWizardType2 = &ShowWizard;
[[maybe_unused]] static constexpr TEkspedonShowWizardEx kShowWizardExType = &ShowWizardEx;
[[maybe_unused]] static constexpr TEkspedonRaportShowModal kRaportShowModalType = &RaportShowModal;
[[maybe_unused]] static constexpr TEkspedonReadStatus kReadStatusType = &ReadStatus;

// ---- The older mailbox interface (C calling convention, 8-bit texts) ----------

EKSPEDONLIB_EXPORT TLongBool _AddXML(const char* xml, const char* Title, const char** refId) noexcept {
  // The 8-bit texts go through unconverted, and the out pointers are filled by ekspedon::api, not
  // by Out(). The malloc and free rule of the UTF-16 exports therefore says nothing about who owns
  // them.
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

// Returns TWordBool, as does _TestEngineMode, whereas the other mailbox exports return TLongBool.
// The type has to stay as the binding declares it.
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
