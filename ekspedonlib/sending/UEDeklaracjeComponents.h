#pragma once

// The gateway client: one component sends one prepared document to the
// e-Deklaracje gateway and asks for its status and official receipt, in the
// older protocol (EDEK: SOAP 1.1, document/literal, exactly as the gateway's
// published message schema defines its requests) or the newer one (UBD:
// SOAP 1.2, literal elements). Envelopes are fixed texts. EDEK answers are
// parsed as XML (through SafeXml) and their elements found by the gateway's
// namespace and local name, whatever prefix the server writes; UBD answers
// are read by a case-insensitive search for a few tags. Transport: the
// library's HTTPS client (verified peers, proxy from the internet settings).
//
// A component is used by one thread; Abort may be called from any thread.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace ekspedon {

class TMainElHTTPSClient;

// Ordinals are stored and compared by the mailbox.
enum class TSignatureType : quint8 {
  stCert_EDEK = 0,
  stPIT_EDEK = 1,
  stMPO_EDEK = 2,
  stCert_UBD = 3,
  stPIT_UBD = 4,
  stMPO_UBD = 5,
  stCertZ_UBD = 6,
  stPITZ_UBD = 7,
};
constexpr int kSignatureTypeCount = 8;
// The type of an ordinal read from outside; false for one out of range.
bool SignatureTypeFromOrdinal(int ordinal, TSignatureType& type);

// The authorization element and field names of each type.
struct TSignatureTypeNodeName {
  QString old;
  QString actual;
};
struct TSignatureFieldsName {
  QString old;     // comma list
  QString actual;  // comma list
};
const TSignatureTypeNodeName& SignatureTypeNodeName(TSignatureType type);
const TSignatureFieldsName& SignatureFieldsName(TSignatureType type);

// The sending part's error.
class IError {
 public:
  virtual ~IError() = default;
  virtual int GetId() const = 0;
  virtual QString GetText() const = 0;
  int Id() const { return GetId(); }
  QString Text() const { return GetText(); }
};

class TError final : public IError {
 public:
  TError(int AID, const QString& AText) : FId(AID), FText(AText) {}
  int GetId() const override { return FId; }
  QString GetText() const override { return FText; }

 private:
  int FId;
  QString FText;
};

// Error texts of the gateway client.
QString ConnectionProblemText(const QString& detail);  // id 2
QString NoAnswerText();                                 // id 3
// The largest gateway answer read: far above any real one (a status answer
// with its receipt is a few kilobytes). A longer answer is refused while it
// arrives, as error 2 with AnswerTooLargeText as the detail.
inline constexpr qsizetype kMaxGatewayAnswerSize = qsizetype(8) * 1024 * 1024;
QString AnswerTooLargeText();
// The note of a status answer that carried no status (an error page, a
// fault): `detail` is the fault's text or the page's title.
QString NoStatusText(const QString& detail);
// The note of a status answer that says the document was accepted but
// carries no receipt, or something that is no receipt.
QString BadReceiptText(int status);

// Where the gateway is and how long to wait for it. The defaults are the
// Ministry's published addresses; every value can be set in the registry
// (HKEY_CURRENT_USER "Software\Morvik", section "Bramka").
struct TGatewaySettings {
  QString EdekTestUrl;
  QString EdekProductionUrl;
  QString UbdTestUrl;
  QString UbdProductionUrl;
  QString UbdNamespace;  // the UBD services namespace
  int ConnectTimeoutMs = 30000;
  int ReadTimeoutMs = 180000;  // the whole exchange
  // Further trusted roots for the gateway's certificate, on top of the
  // system's: by default the library's private "Root" trust folder (its
  // files named by subject hash).
  QStringList AdditionalTrust;
  // Intermediate authorities that only help build the gateway's chain: by
  // default the library's "CA" folder.
  QStringList ChainCertificates;

  static TGatewaySettings Defaults();
  // The defaults overridden by the registry values that are set.
  static TGatewaySettings FromRegistry();
};

// The operations of both generations.
enum class TGatewayOperation {
  sendDocument,
  sendUnsignDocument,
  requestUPO,
  WyslijDokument,
  WyslijDokumentZbiorczy,
  WyslijNiepodpisanyDokument,
  WyslijNiepodpisanyDokumentZbiorczy,
  PobierzUpo,
};
bool IsUbdOperation(TGatewayOperation op);
// The request body: the envelope with `payload` (Base64 document or an
// escaped reference number) and one CR LF after the root. An EDEK
// sendUnsignDocument of a tax-amount authorisation (`type` stMPO_EDEK or
// stMPO_UBD) says so in its signatureType element.
QByteArray GatewayEnvelope(TGatewayOperation op, const QByteArray& payload, const QString& ubdNamespace,
                           TSignatureType type = TSignatureType::stCert_EDEK);
// The SOAPAction header line: "urn:" and the EDEK operation in double
// quotes; for UBD "urn:" alone.
QByteArray GatewaySoapAction(TGatewayOperation op);

// The meaning of a gateway status, by the classes of the Ministry's list.
enum class TGatewayStatusClass {
  NotSent,     // 0 or below: not sent, or no status known
  Faulty,      // 100 and every 1xx but 101 and 102 (1 to 99 too): the message could not be processed
  Resend,      // 101: the document is to be sent again
  AskAgain,    // 102: the status is to be asked again
  Accepted,    // 200 to 299: accepted, the status answer carries the receipt
  Processing,  // 300 to 399: being processed, the final answer awaited
  Rejected,    // 400 and above: rejected, the gateway's text says why
};
TGatewayStatusClass GatewayStatusClass(int status);
// A send answered with this status is sent again by the sending thread.
inline bool ResendAfterStatus(int status) { return GatewayStatusClass(status) == TGatewayStatusClass::Resend; }

class TSendDataEDeklaracje {
 public:
  TSendDataEDeklaracje();
  ~TSendDataEDeklaracje();
  TSendDataEDeklaracje(const TSendDataEDeklaracje&) = delete;
  TSendDataEDeklaracje& operator=(const TSendDataEDeklaracje&) = delete;

  bool GatewayTest = false;
  TSignatureType SignatureType = TSignatureType::stCert_EDEK;
  QString NrRef;
  int Status = 0;
  QString StatusOpis;
  // The whole last status answer that carried a status (an error page or
  // a fault never replaces it: it would replace the receipt).
  QString OutputData;
  QStringList InputData;
  bool UseCerificate = false;
  // (sender, UTF-8 data, signed data): true with a result to send it signed.
  std::function<bool(TSendDataEDeklaracje* sender, const QByteArray& data, QByteArray& signData)> OnGetSignedData;
  bool UseSynapse() const { return true; }
  void SetUseSynapse(bool v) { FUseSynapse = v; }

  TGatewaySettings& Settings() { return FSettings; }
  // The packed internet settings text; empty: read from the registry at
  // each exchange.
  void SetInternetSettings(const QString& packed) { FInternetSettings = packed; }

  bool SendDataWithCert(const QByteArray& ASignedData);
  bool SendDataWithoutCert(const QByteArray& ASignedData);
  bool RefreshStatusAndUPO();
  // The pending error, cleared by reading.
  std::shared_ptr<IError> LastError();

  // Sends `AData` as UTF-8, signed through OnGetSignedData when asked. The
  // send's result (a failure is not reported as success).
  bool SendData(const QString& AData);
  // InputData joined (each line's leading blanks, controls and no-break
  // spaces dropped, other no-break spaces made blanks), then SendData.
  bool SendInputData();

  // Ends the running exchange (from any thread) and every later one.
  void Abort();

  // Reads an answer of `op` into the results (the second half of every
  // call); false with the error set. A status answer that brings no news
  // (no status element: an error page, a SOAP fault; or an EDEK acceptance
  // without a receipt) succeeds but changes no result.
  bool ReadAnswer(TGatewayOperation op, const QByteArray& answer);
  // Whether the last answer carried a (non-zero) status: false after a
  // status answer that brought no news.
  bool AnswerHadStatus() const { return FAnswerHadStatus; }
  // Why the last status answer brought no news (NoStatusText or
  // BadReceiptText); empty otherwise.
  const QString& NoNewsText() const { return FNoNewsText; }

 private:
  bool Send(TGatewayOperation op, const QByteArray& document);
  // One exchange; false with the error set when no answer text came.
  bool PostSOAP(TGatewayOperation op, const QByteArray& payload, QByteArray& answer);
  QString EndpointFor(TGatewayOperation op) const;
  void SetError(int id, const QString& text);

  TGatewaySettings FSettings;
  QString FInternetSettings;
  bool FUseSynapse = true;
  std::shared_ptr<IError> FLastError;
  bool FAnswerHadStatus = false;
  QString FNoNewsText;
  std::atomic<bool> FAborted{false};
  std::mutex FClientLock;
  TMainElHTTPSClient* FClient = nullptr;  // while an exchange runs
};

// Reading a UBD answer: the text between the first start tag and the first
// end tag of `tag` (searched without regard to case); false when either is
// missing.
bool GatewayAnswerValue(const QByteArray& answer, const QByteArray& tag, QByteArray& value);

// The status query with one fallback to the other generation of the same
// side (test or production) on status 300. The document's results: true
// after a successful last call whose answer carried a status, with the
// status, its text and the answer; otherwise false and they stay as they
// were (an error page or a fault is no news).
struct TStatusQuery {
  bool Test = false;
  QString NrRef;
  TSignatureType Type = TSignatureType::stCert_EDEK;
  int Status = 0;
  QString StatusOpis;
  QString Upo;  // the whole status answer
  // Why a query that answered false brought nothing: the error's text, or
  // NoStatusText of an answer without a status.
  QString Note;
};
bool RefreshStatusWithFallback(TStatusQuery& document, const TGatewaySettings& settings,
                               const QString& internetSettings = {});

}  // namespace ekspedon
