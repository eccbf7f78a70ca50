#pragma once

// What crosses the boundary between the sending library EkspedonLib and its
// host: the library's main interface and its extension, the callbacks the
// host implements, and the keys of the texts that travel between the two
// (the send record, the send-entry list, the authorization-data text).
//
// This header has no code of its own; both deliverables compile it. Both
// link the same Qt, so interface methods pass QString and bool. Reference
// counting is std::shared_ptr: a callback handed to the library is kept by
// the library until it is replaced, reset or the library's run ends. Asking
// an object for another of its interfaces is std::dynamic_pointer_cast.
//
// The exported functions that carry these interfaces (found by name with
// dlsym) pass texts as const char16_t* and booleans as 16-bit values
// (TWordBool below).

#include "platform/Currency.h"

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <memory>

// A 16-bit boolean of the exported functions: true has all bits set.
using TWordBool = std::int16_t;
inline constexpr TWordBool kWordBoolTrue = -1;
inline constexpr TWordBool kWordBoolFalse = 0;
inline constexpr TWordBool ToWordBool(bool value) { return value ? kWordBoolTrue : kWordBoolFalse; }
// Any bit set counts as true.
inline constexpr bool FromWordBool(TWordBool value) { return value != 0; }

// A native window handle of the host (0 for none).
using TEkspedonWindowHandle = quintptr;

// Interface identifiers, kept for lookups and messages that name them.
inline constexpr QLatin1String IID_IEkspedonLibMainIntf("{44DCC2B7-C423-488A-A92B-A99947B513AF}");
inline constexpr QLatin1String IID_IEkspedonLibMainExIntf("{582F614E-BF08-429B-BA1E-E573E1E80D57}");

// ---- Callbacks the host implements ------------------------------------------

// Called after a send record was written. `ID` is the form's ID, `Data` the
// record's send-entry list, unpacked. A host that needs the whole record
// calls GetData with the same ID from inside the call.
class IEkspedonLibOnSaveData {
 public:
  virtual ~IEkspedonLibOnSaveData() = default;
  virtual void OnSaveData(const QString& ID, const QString& Data) = 0;
};

// The host's own printout of the receipt of one send entry: its status
// number as text, the document as sent and the receipt.
class IEkspedonLibUPOPrint {
 public:
  virtual ~IEkspedonLibUPOPrint() = default;
  virtual void UPOPrint(TEkspedonWindowHandle Handle, const QString& StatusNo, const QString& XML,
                        const QString& UPO) = 0;
};

// Looks up the previous year's verification amount; true when `Kwota` holds it.
class IEkspedonLibGetKwotaPop {
 public:
  virtual ~IEkspedonLibGetKwotaPop() = default;
  virtual bool GetKwotaPop(TEkspedonWindowHandle Handle, Currency& Kwota) = 0;
};

// Progress of a serial send. Setting `Cancel` stops the run before the next
// document. The fifth argument is always 0.
class IProgressbarEvent {
 public:
  virtual ~IProgressbarEvent() = default;
  virtual void OnProgress(int Min, int Max, int Position, bool& Cancel, int Reserved) = 0;
};

// ---- The library's main interface ---------------------------------------------

// Out texts are emptied by the library before it sets them.
class IEkspedonLibMainIntf {
 public:
  virtual ~IEkspedonLibMainIntf() = default;

  virtual void Clear() = 0;
  virtual bool AddData(const QString& FormulData) = 0;
  virtual bool AddDigX(const QString& DigXName, const QString& DigXData) = 0;
  virtual bool CreateXML(const QString& ID, QString& XML, QString& Raport, bool ShowRaport) = 0;
  virtual bool CreateXMLAndSend(const QString& ID, QString& XML, QString& Raport, bool ShowRaport,
                                bool UseAuthenticationData, const QString& AuthenticationData, bool TestMode,
                                const std::shared_ptr<IProgressbarEvent>& Progress) = 0;
  virtual bool ShowWizard(TEkspedonWindowHandle Parent, bool UseAuthenticationData,
                          const QString& AuthenticationData, bool DefaultTestMode) = 0;
  virtual bool ShowWizardEx(TEkspedonWindowHandle Parent, bool& KoniecznyZapisDanych, bool UseAuthenticationData,
                            const QString& AuthenticationData, bool DefaultTestMode) = 0;
  virtual bool GetData(const QString& ID, QString& Data, bool zip) = 0;
  virtual int IsAutenticationData(const QString& ID, QString& Caption) = 0;
};

// The extension; the library's one object implements both.
class IEkspedonLibMainExIntf : public IEkspedonLibMainIntf {
 public:
  virtual bool SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>& UPOPrint) = 0;
  virtual bool SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>& GetKwotaPop) = 0;
  virtual bool SetOnSaveData(const std::shared_ptr<IEkspedonLibOnSaveData>& OnSaveData) = 0;
};

// ---- Keys of the texts that travel between the two ------------------------------

namespace ekspedon_keys {

// Send record: name=value lines separated by CR LF.
inline constexpr QLatin1String Type("Type");
inline constexpr QLatin1String States("States");
inline constexpr QLatin1String IdRefs("IdRefs");
inline constexpr QLatin1String TimeState("TimeState");
inline constexpr QLatin1String Zip("zip");
inline constexpr QLatin1String Data("Data");

// The nine items of one send entry, in their order.
inline constexpr QLatin1String idRef("idRef");
inline constexpr QLatin1String czas("czas");
inline constexpr QLatin1String statusNo("statusNo");
inline constexpr QLatin1String statusTx("statusTx");
inline constexpr QLatin1String test("test");
inline constexpr QLatin1String XML("XML");
inline constexpr QLatin1String CzyKorekta("CzyKorekta");
inline constexpr QLatin1String Uzasadnienie("Uzasadnienie");
inline constexpr QLatin1String UPO("UPO");

// The item of States for an entry sent to the test gateway.
inline constexpr QLatin1String StateTest("test");

// Authorization-data text.
inline constexpr QLatin1String NIP("NIP");
inline constexpr QLatin1String PESEL("PESEL");
inline constexpr QLatin1String NAZWISKO("NAZWISKO");
inline constexpr QLatin1String IMIE1("IMIE1");
inline constexpr QLatin1String DATAUR("DATAUR");
inline constexpr QLatin1String KWOTAPOP("KWOTAPOP");

}  // namespace ekspedon_keys

// ---- The form-data text: its quoting and its marks ------------------------------

// An item line's value is a list of parts joined by the separator; a part
// holding the separator or the quote is written between quotes with every
// inner quote doubled. The display part begins with "VV=". Inside a value
// the line-break mark stands for CR LF and the blank mark for a blank. The
// program's writer and the library's reader both use these.
namespace formdata_marks {

inline constexpr char16_t PartSeparator = u',';
inline constexpr char16_t Quote = u'"';
inline constexpr char16_t LineBreakMark = u'\u0163';  // "ţ"
inline constexpr char16_t BlankMark = u'\u02D9';      // "˙"
inline constexpr QLatin1String DisplayPartName("VV");
inline constexpr QLatin1String DisplayPartPrefix("VV=");

}  // namespace formdata_marks

// ---- The library's exports that hand out the main interface ------------------------

// Both store a reference to the library's one main-interface object in
// `Intf`, creating the object on first use; both give the same object. The
// host binds them by these names.
inline constexpr char kGetEkspedonLibMainIntfName[] = "GetEkspedonLibMainIntf";
inline constexpr char kGetEkspedonLibMainExIntfName[] = "GetEkspedonLibMainExIntf";
using TGetEkspedonLibMainIntf = void (*)(std::shared_ptr<IEkspedonLibMainIntf>* Intf);
using TGetEkspedonLibMainExIntf = void (*)(std::shared_ptr<IEkspedonLibMainExIntf>* Intf);

// The other exported functions, bound by these names. Texts come in as
// zero-terminated UTF-16 (a null pointer reads as an empty text). An out
// text is a `char16_t*` that the library first frees (it must be null or a
// text an earlier call gave) and then sets to a new zero-terminated UTF-16
// text allocated with std::malloc (null for an empty text); the host frees
// it with std::free. The
// results are 16-bit booleans, except SetUPOPrint and SetGetKwotaPop (8-bit)
// and IsAutenticationData (an integer). No export lets an exception out.
inline constexpr char kClearName[] = "Clear";
inline constexpr char kAddDataName[] = "AddData";
inline constexpr char kAddDigXName[] = "AddDigX";
inline constexpr char kSetUPOPrintName[] = "SetUPOPrint";
inline constexpr char kSetGetKwotaPopName[] = "SetGetKwotaPop";
inline constexpr char kGetDataName[] = "GetData";
inline constexpr char kCreateXMLName[] = "CreateXML";
inline constexpr char kCreateXMLAndSendName[] = "CreateXMLAndSend";
inline constexpr char kSetStatusTestName[] = "SetStatusTest";
inline constexpr char kIsAutenticationDataName[] = "IsAutenticationData";
inline constexpr char kShowWizardName[] = "ShowWizard";
inline constexpr char kShowWizardExName[] = "ShowWizardEx";
inline constexpr char kRaportShowModalName[] = "RaportShowModal";
inline constexpr char kReadStatusName[] = "ReadStatus";
using TEkspedonClear = void (*)();
using TEkspedonAddData = TWordBool (*)(const char16_t* FormulData);
using TEkspedonAddDigX = TWordBool (*)(const char16_t* DigXName, const char16_t* DigXData);
using TEkspedonSetUPOPrint = std::uint8_t (*)(const std::shared_ptr<IEkspedonLibUPOPrint>* UPOPrint);
using TEkspedonSetGetKwotaPop = std::uint8_t (*)(const std::shared_ptr<IEkspedonLibGetKwotaPop>* GetKwotaPop);
using TEkspedonGetData = TWordBool (*)(const char16_t* ID, char16_t** Data, std::uint8_t zip);
using TEkspedonCreateXML = TWordBool (*)(const char16_t* ID, char16_t** XML, char16_t** Raport, TWordBool ShowRaport);
using TEkspedonCreateXMLAndSend = TWordBool (*)(const char16_t* ID, char16_t** XML, char16_t** Raport,
                                                TWordBool ShowRaport, TWordBool UseAuthenticationData,
                                                const char16_t* AuthenticationData, std::uint8_t TestMode,
                                                const std::shared_ptr<IProgressbarEvent>* Progress);
using TEkspedonSetStatusTest = TWordBool (*)(TWordBool Test);
using TEkspedonIsAutenticationData = std::int32_t (*)(const char16_t* ID, char16_t** Caption);
using TEkspedonShowWizard = TWordBool (*)(TEkspedonWindowHandle Parent, TWordBool UseAuthenticationData,
                                          const char16_t* AuthenticationData, TWordBool DefaultTestMode);
using TEkspedonShowWizardEx = TWordBool (*)(TEkspedonWindowHandle Parent, TWordBool* KoniecznyZapisDanych,
                                            TWordBool UseAuthenticationData, const char16_t* AuthenticationData,
                                            TWordBool DefaultTestMode);
using TEkspedonRaportShowModal = void (*)(TWordBool Modal);
using TEkspedonReadStatus = TWordBool (*)(TEkspedonWindowHandle Parent, const char16_t* RefId, char16_t** Raport,
                                          std::int32_t* StatusNo, char16_t** StatusTx, TWordBool TestMode,
                                          TWordBool Silent);
