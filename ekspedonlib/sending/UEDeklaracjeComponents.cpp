/*
 * Sends documents to a government gateway over SOAP and later asks for their status and receipt,
 * in two dialects, EDEK and UBD, that differ in address, envelope and answer format. SignatureType
 * picks the operation, Send builds the payload, PostSOAP carries it over HTTPS and ReadAnswer
 * turns the reply into Status, StatusOpis, NrRef and OutputData. NrRef links the two halves: a
 * send stores the reference number, a status query sends it back. Failures are kept for LastError,
 * while AnswerHadStatus tells whether a successful call brought news. RefreshStatusWithFallback
 * runs queries on a component of its own.
 */
#include "ekspedonlib/sending/UEDeklaracjeComponents.h"

#include "ekspedonlib/sending/PodpisElektronicznyUnit.h"
#include "ekspedonlib/sending/URootCertificates.h"
#include "platform/GatewayReceipt.h"
#include "platform/SafeXml.h"
#include "vosk2lib/HttpTransport.h"
#include "vosk2lib/ekspedon/UVosk2LIBInternetSettings.h"
#include "vosk2lib/ekspedon/UVosk2LIBRegistry.h"

#include <QIODevice>
#include <QCoreApplication>
#include <QThread>

#include <libxml/tree.h>

#include <array>

namespace ekspedon {

namespace {

const QString kRegistryKey = QStringLiteral("Software\\Morvik");

// Indexed by the ordinal of TSignatureType, so the order of the entries must follow the enum; 0, 3
// and 6 are empty pairs. Built once, on first use.
const std::array<TSignatureTypeNodeName, kSignatureTypeCount>& NodeNames() {
  static const std::array<TSignatureTypeNodeName, kSignatureTypeCount> names = [] {
    const QString podp = QStringLiteral("podp:DaneAutoryzujace");
    const QString vap = QStringLiteral("podpis:DaneAutoryzujaceVAP");
    return std::array<TSignatureTypeNodeName, kSignatureTypeCount>{{
        {}, {podp, podp}, {vap, vap}, {}, {podp, podp}, {vap, vap}, {}, {podp, podp}}};
  }();
  return names;
}

// Same indexing as NodeNames. The two halves of a pair are equal for ordinals 1 and 2, while for
// 4, 5 and 7 the second half lists the names without their prefix. The order inside a list differs
// too: pit1 has ImiePierwsze before Nazwisko, pit4 after it.
const std::array<TSignatureFieldsName, kSignatureTypeCount>& FieldNames() {
  static const std::array<TSignatureFieldsName, kSignatureTypeCount> names = [] {
    const QString pit1 = QStringLiteral(
        "podp:PESEL,podp:NIP,podp:ImiePierwsze,podp:Nazwisko,podp:DataUrodzenia,podp:Kwota");
    const QString pit4 = QStringLiteral(
        "podp:PESEL,podp:NIP,podp:Nazwisko,podp:ImiePierwsze,podp:DataUrodzenia,podp:Kwota");
    const QString pit4actual = QStringLiteral("PESEL,NIP,Nazwisko,ImiePierwsze,DataUrodzenia,Kwota");
    const QString vap =
        QStringLiteral("podpis:NumerIdentyfikacyjny,podpis:PodstawaObliczeniaPodatku,podpis:KwotaPodatku");
    const QString vapActual = QStringLiteral("NumerIdentyfikacyjny,PodstawaObliczeniaPodatku,KwotaPodatku");
    return std::array<TSignatureFieldsName, kSignatureTypeCount>{
        {{}, {pit1, pit1}, {vap, vap}, {}, {pit4, pit4actual}, {vap, vapActual}, {}, {pit4, pit4actual}}};
  }();
  return names;
}

// These spellings go out in the envelope and, for EDEK, in the SOAPAction header, so they are part
// of the protocol and cannot be renamed freely.
QByteArray OperationName(TGatewayOperation op) {
  switch (op) {
    case TGatewayOperation::sendDocument: return "sendDocument";
    case TGatewayOperation::sendUnsignDocument: return "sendUnsignDocument";
    case TGatewayOperation::requestUPO: return "requestUPO";
    case TGatewayOperation::WyslijDokument: return "WyslijDokument";
    case TGatewayOperation::WyslijDokumentZbiorczy: return "WyslijDokumentZbiorczy";
    case TGatewayOperation::WyslijNiepodpisanyDokument: return "WyslijNiepodpisanyDokument";
    case TGatewayOperation::WyslijNiepodpisanyDokumentZbiorczy: return "WyslijNiepodpisanyDokumentZbiorczy";
    case TGatewayOperation::PobierzUpo: return "PobierzUpo";
  }
  return {};
}

// Separates queries from sends: a query carries NrRef instead of a document, and its failure must
// not wipe the NrRef needed to ask again.
bool IsStatusOperation(TGatewayOperation op) {
  return op == TGatewayOperation::requestUPO || op == TGatewayOperation::PobierzUpo;
}

// Also escapes double quotes, so the result fits an attribute value, as the namespace in
// GatewayEnvelope needs, as well as element text.
QByteArray EscapeXmlText(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

// The text of the first element `tag` (any case, the start tag may carry
// attributes); false when there is none.
bool ElementText(const QByteArray& answer, const QByteArray& tag, QByteArray& value) {
  const QByteArray lower = answer.toLower();
  const QByteArray open = "<" + tag;
  // `tag` must come in lower case, since only the answer is lowered. The character after the name
  // has to end it, so a search for "title" passes over an element named "titlebar" and goes on to
  // the next match.
  for (qsizetype at = lower.indexOf(open); at >= 0; at = lower.indexOf(open, at + 1)) {
    const qsizetype n = at + open.size();
    const char next = n < lower.size() ? lower[n] : '\0';
    if (next != '>' && next != ' ' && next != '\t' && next != '\r' && next != '\n') continue;
    const qsizetype from = lower.indexOf('>', at);
    const qsizetype end = lower.indexOf(QByteArray("</" + tag + ">"), from);
    if (from < 0 || end < 0) return false;
    value = answer.mid(from + 1, end - from - 1);
    return true;
  }
  return false;
}

// The fault text of an answer without a status: a SOAP fault's string (both
// generations), else an HTML page's title.
QString FaultDetail(const QByteArray& answer) {
  QByteArray value;
  // The order is the priority: fault texts come before a page title, and a blank element is passed
  // over in favour of the next tag.
  for (const QByteArray& tag : {QByteArray("faultstring"), QByteArray("soap:text"), QByteArray("env:text"),
                                QByteArray("soap-env:text"), QByteArray("title")})
    if (ElementText(answer, tag, value) && !value.trimmed().isEmpty()) return QString::fromUtf8(value.trimmed());
  return QStringLiteral("nieznany");
}

// What an answer says: its status, description, reference number and
// receipt, and the text of a fault.
struct TAnswerFields {
  QString Refusal;  // the answer could not be read at all (past SafeXml's caps)
  // The Has flags tell an absent element from an empty one. ReadAnswer needs that difference: a
  // missing status in a query leaves the old results alone, while an empty one is read as 0 and
  // reported as an error.
  bool HasStatus = false;
  QByteArray Status;
  bool HasOpis = false;
  QByteArray Opis;
  bool HasRefId = false;
  QByteArray RefId;
  bool HasUpo = false;
  QByteArray Upo;
  QString Fault;  // a SOAP fault's text, an error page's title
};

struct TDocFree {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

const char kSoap11Namespace[] = "http://schemas.xmlsoap.org/soap/envelope/";
const char kSoap12Namespace[] = "http://www.w3.org/2003/05/soap-envelope";

// An EDEK answer parsed as XML: the gateway's elements by namespace and
// local name, whatever the prefix (or a default namespace). An answer that
// is no XML (an error page) has none of them.
TAnswerFields ReadEdekAnswer(const QByteArray& answer) {
  TAnswerFields f;
  // Checked before parsing, so an answer past the limits never reaches the parser; ReadAnswer then
  // looks at Refusal ahead of the other fields.
  if (const QString limit = SafeXmlLimitError(answer); !limit.isEmpty()) {
    f.Refusal = limit;
    return f;
  }
  const std::unique_ptr<xmlDoc, TDocFree> doc(ParseNamespacedXml(answer));
  if (!doc) {
    f.Fault = FaultDetail(answer);
    return f;
  }
  xmlNode* root = xmlDocGetRootElement(doc.get());
  // Leaves the flag false and the value empty when the element is missing.
  const auto take = [&](const char* name, bool& has, QByteArray& value) {
    if (xmlNode* e = FindXmlElement(root, kGateServiceNamespace, name)) {
      has = true;
      value = XmlElementText(e);
    }
  };
  take("status", f.HasStatus, f.Status);
  take("statusOpis", f.HasOpis, f.Opis);
  take("refId", f.HasRefId, f.RefId);
  take("upo", f.HasUpo, f.Upo);
  // A fault is looked for only without a status; when both are present, the status decides.
  if (f.HasStatus) return f;
  QByteArray fault;
  // SOAP 1.1 leaves faultstring unqualified, hence the null namespace, while SOAP 1.2 puts Text in
  // the envelope namespace.
  if (xmlNode* e = FindXmlElement(root, kSoap11Namespace, "Fault"))
    fault = XmlElementText(FindXmlElement(e, nullptr, "faultstring"));
  else if (xmlNode* e12 = FindXmlElement(root, kSoap12Namespace, "Fault"))
    fault = XmlElementText(FindXmlElement(e12, kSoap12Namespace, "Text"));
  // A fault without usable text still gets a message: FaultDetail searches the raw bytes and ends
  // with a fixed word if it finds nothing.
  f.Fault = fault.trimmed().isEmpty() ? FaultDetail(answer) : QString::fromUtf8(fault.trimmed());
  return f;
}

// An element's content as found between its tags, its references and
// CDATA sections resolved; as found when it is no XML content.
QByteArray XmlContentText(const QByteArray& content) {
  // The content may be bare text or several nodes, which is no document by itself; the wrapper
  // gives it the single root the parser requires.
  const std::unique_ptr<xmlDoc, TDocFree> doc(ParseNamespacedXml(QByteArray("<v>" + content + "</v>")));
  return doc ? XmlElementText(xmlDocGetRootElement(doc.get())) : content;
}

// A UBD answer, read by its tags.
TAnswerFields ReadUbdAnswer(const QByteArray& answer) {
  TAnswerFields f;
  // The lookup matches the whole tag with its closing bracket, so "status" does not hit
  // "statusopis". Upo stays unset for this dialect, which is why ReadAnswer demands a receipt only
  // from EDEK answers.
  f.HasStatus = GatewayAnswerValue(answer, "status", f.Status);
  f.HasOpis = GatewayAnswerValue(answer, "statusopis", f.Opis);
  f.HasRefId = GatewayAnswerValue(answer, "refid", f.RefId);
  f.Opis = XmlContentText(f.Opis);
  f.RefId = XmlContentText(f.RefId);
  if (!f.HasStatus) f.Fault = FaultDetail(answer);
  return f;
}

// The answer's body up to the cap: a longer one is refused while it arrives
// (the write fails, which ends the transfer), so it never fills memory.
class TCappedAnswer final : public QIODevice {
 public:
  // Holds a reference to the caller's buffer, which must outlive this device and should start
  // empty, because bytes already in it count against the cap.
  TCappedAnswer(QByteArray& into, qsizetype cap) : FInto(into), FCap(cap) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
  bool Overflowed() const { return FOverflowed; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    // A chunk is taken whole or not at all. With a cap of 10 and 7 bytes held, 3 more fit exactly,
    // while 4 are refused and the buffer stays at 7. Comparing with the remaining room avoids a
    // sum that could overflow.
    if (size > FCap - FInto.size()) {
      FOverflowed = true;
      return -1;
    }
    FInto.append(data, qsizetype(size));
    return size;
  }

 private:
  QByteArray& FInto;
  qsizetype FCap;
  bool FOverflowed = false;
};

// False also when there is no application object, so PostSOAP then works without windows.
bool OnMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

}  // namespace

// The check to make before turning a stored number into a type: the two lookups below index their
// tables without testing the range. On false, `type` keeps its value.
bool SignatureTypeFromOrdinal(int ordinal, TSignatureType& type) {
  if (ordinal < 0 || ordinal >= kSignatureTypeCount) return false;
  type = TSignatureType(ordinal);
  return true;
}

const TSignatureTypeNodeName& SignatureTypeNodeName(TSignatureType type) { return NodeNames()[size_t(type)]; }
const TSignatureFieldsName& SignatureFieldsName(TSignatureType type) { return FieldNames()[size_t(type)]; }

QString ConnectionProblemText(const QString& detail) {
  return QStringLiteral("Wystąpił problem połączeniem: \"") + detail + QLatin1Char('"');
}

QString NoAnswerText() { return QStringLiteral("Wystąpił problem z połączeniem."); }

// Whole megabytes by integer division, so a cap that is no multiple of 1 MB would be shown rounded
// down.
QString AnswerTooLargeText() {
  return QStringLiteral("odpowiedź serwera jest większa niż %1 MB i została odrzucona")
      .arg(kMaxGatewayAnswerSize / (1024 * 1024));
}

QString NoStatusText(const QString& detail) {
  return QStringLiteral("Odpowiedź systemu e-Deklaracje nie zawiera statusu dokumentu (") + detail +
         QStringLiteral("); dotychczasowy status i UPO pozostają bez zmian.");
}

QString BadReceiptText(int status) {
  return QStringLiteral("Odpowiedź systemu e-Deklaracje ze statusem %1 nie zawiera poprawnego Urzędowego "
                        "Poświadczenia Odbioru; dotychczasowy status i UPO pozostają bez zmian.")
      .arg(status);
}

// The order of the tests matters: 101 and 102 are picked out before the range that holds the other
// codes below 200. So 150 is Faulty, 200 to 299 Accepted, 300 to 399 Processing, 400 and above
// Rejected, and zero or less NotSent.
TGatewayStatusClass GatewayStatusClass(int status) {
  if (status <= 0) return TGatewayStatusClass::NotSent;
  if (status == 101) return TGatewayStatusClass::Resend;
  if (status == 102) return TGatewayStatusClass::AskAgain;
  if (status < 200) return TGatewayStatusClass::Faulty;
  if (status < 300) return TGatewayStatusClass::Accepted;
  if (status < 400) return TGatewayStatusClass::Processing;
  return TGatewayStatusClass::Rejected;
}

// ---- Settings -------------------------------------------------------------------

TGatewaySettings TGatewaySettings::Defaults() {
  TGatewaySettings s;
  s.EdekTestUrl = QStringLiteral("https://test-bramka.edeklaracje.gov.pl/uslugi/dokumenty");
  s.EdekProductionUrl = QStringLiteral("https://bramka.e-deklaracje.mf.gov.pl/uslugi/dokumenty");
  s.UbdTestUrl = QStringLiteral("https://test-e-dokumenty.mf.gov.pl/uslugi/dokumenty");
  s.UbdProductionUrl = QStringLiteral("https://e-dokumenty.mf.gov.pl/uslugi/dokumenty");
  s.UbdNamespace = QStringLiteral("https://e-dokumenty.mf.gov.pl/schematy/DI/UslugiUBD/2013/11/05");
  // PostSOAP appends both lists to those the HTTPS client already has, so they extend its
  // certificates and replace nothing. FromRegistry keeps them as set here.
  s.AdditionalTrust = {TrustFolder(DefaultCertificateStoreFolder())};
  s.ChainCertificates = {ChainFolder(DefaultCertificateStoreFolder())};
  return s;
}

TGatewaySettings TGatewaySettings::FromRegistry() {
  TGatewaySettings s = Defaults();
  TRegIniFile reg(kRegistryKey);
  const QString section = QStringLiteral("Bramka");
  // Passes the current value as the default, so an address missing from the registry keeps what
  // Defaults() gave it. That is why `s` must be filled before the reads.
  const auto text = [&](const char* name, QString& value) {
    value = reg.ReadString(section, QString::fromLatin1(name), value);
  };
  text("EdekTest", s.EdekTestUrl);
  text("EdekProdukcja", s.EdekProductionUrl);
  text("UbdTest", s.UbdTestUrl);
  text("UbdProdukcja", s.UbdProductionUrl);
  text("UbdNamespace", s.UbdNamespace);
  s.ConnectTimeoutMs = reg.ReadInteger(section, QStringLiteral("ConnectTimeoutMs"), s.ConnectTimeoutMs);
  s.ReadTimeoutMs = reg.ReadInteger(section, QStringLiteral("ReadTimeoutMs"), s.ReadTimeoutMs);
  return s;
}

// ---- Envelopes -----------------------------------------------------------------

bool IsUbdOperation(TGatewayOperation op) {
  // Defined by exclusion: an operation added to the enum counts as UBD until it is named here. The
  // answer decides the address, the envelope, the SOAPAction and the parser together.
  return op != TGatewayOperation::sendDocument && op != TGatewayOperation::sendUnsignDocument &&
         op != TGatewayOperation::requestUPO;
}

// `payload` goes in as it is, so the caller must pass text that is already valid inside an
// element; Send gives Base64 for a document and escaped text for a reference number. EDEK
// operations get a SOAP 1.1 envelope, UBD ones SOAP 1.2. `type` matters only for
// sendUnsignDocument, `ubdNamespace` only for UBD.
QByteArray GatewayEnvelope(TGatewayOperation op, const QByteArray& payload, const QString& ubdNamespace,
                           TSignatureType type) {
  const QByteArray name = OperationName(op);
  QByteArray e;
  if (!IsUbdOperation(op)) {
    // Document/literal, qualified in the gateway's message namespace; no
    // language element (the gateway answers in Polish by default).
    QByteArray inner = op == TGatewayOperation::requestUPO ? QByteArray("<ns1:refId>" + payload + "</ns1:refId>")
                                                           : QByteArray("<ns1:document>" + payload + "</ns1:document>");
    if (op == TGatewayOperation::sendUnsignDocument &&
        (type == TSignatureType::stMPO_EDEK || type == TSignatureType::stMPO_UBD))
      inner += "<ns1:signatureType>MPO</ns1:signatureType>";
    e = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"" +
        QByteArray(kSoap11Namespace) + "\" xmlns:ns1=\"" + QByteArray(kGateServiceNamespace) +
        "\"><SOAP-ENV:Body><ns1:" + name + ">" + inner + "</ns1:" + name + "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
  } else {
    QByteArray request = "ns:" + name;
    // The request element is the operation's name plus a suffix, as in PobierzUpoPytanie;
    // WyslijNiepodpisanyDokument is the one UBD operation that goes without it.
    if (op != TGatewayOperation::WyslijNiepodpisanyDokument) request += "Pytanie";
    const QByteArray param = op == TGatewayOperation::PobierzUpo ? "ns:NumerReferencyjny" : "ns:Dokument";
    e = "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" xmlns:ns=\"" +
        EscapeXmlText(ubdNamespace) + "\"><soap:Header/><soap:Body><" + request + "><" + param + ">" + payload +
        "</" + param + "></" + request + "></soap:Body></soap:Envelope>";
  }
  return e + "\r\n";
}

QByteArray GatewaySoapAction(TGatewayOperation op) {
  // For requestUPO the quoted value is urn:requestUPO; for a UBD operation it is just urn: with
  // nothing after it. The result is a complete header line, which PostSOAP adds to the custom
  // headers.
  const QByteArray action = IsUbdOperation(op) ? QByteArray() : OperationName(op);
  return "SOAPAction: \"urn:" + action + "\"";
}

// Case is ignored, but the tag must stand without prefix or attributes. `value` is left alone when
// either tag is missing.
bool GatewayAnswerValue(const QByteArray& answer, const QByteArray& tag, QByteArray& value) {
  // ASCII lower case keeps every byte where it is, so positions found in the
  // copy cut the answer as received.
  const QByteArray lower = answer.toLower();
  const QByteArray open = "<" + tag.toLower() + ">";
  const qsizetype start = lower.indexOf(open);
  const qsizetype end = lower.indexOf(QByteArray("</" + tag.toLower() + ">"));
  if (start < 0 || end < 0) return false;
  const qsizetype from = start + open.size();
  // With the opening tag at 0 and 7 bytes long and the closing one at 10, this takes the 3 bytes
  // from 7 on. The comparison is needed because both tags are searched from the start: a closing
  // tag found ahead of the opening one would give mid() a negative length, which can mean "to the
  // end".
  value = end > from ? answer.mid(from, end - from) : QByteArray();
  return true;
}

// ---- Component -----------------------------------------------------------------

TSendDataEDeklaracje::TSendDataEDeklaracje() : FSettings(TGatewaySettings::FromRegistry()) {}

TSendDataEDeklaracje::~TSendDataEDeklaracje() = default;

// Reading takes the error away: a second call returns null until another failure is recorded. Keep
// the returned pointer if the text is needed twice.
std::shared_ptr<IError> TSendDataEDeklaracje::LastError() { return std::exchange(FLastError, nullptr); }

// Replaces an error not yet taken. The calls here use 2 for a failed connection or an unusable
// answer and 3 for an empty one.
void TSendDataEDeklaracje::SetError(int id, const QString& text) { FLastError = std::make_shared<TError>(id, text); }

// Meant to work while another thread is inside PostSOAP. The flag is set before the lock is taken,
// and PostSOAP publishes its client under the same lock before testing the flag. So either this
// call finds the client, or PostSOAP finds the flag and aborts the client itself; swapping the
// order on either side would open a gap.
void TSendDataEDeklaracje::Abort() {
  FAborted = true;
  std::lock_guard<std::mutex> lock(FClientLock);
  if (FClient) FClient->Abort();
}

QString TSendDataEDeklaracje::EndpointFor(TGatewayOperation op) const {
  if (IsUbdOperation(op)) return GatewayTest ? FSettings.UbdTestUrl : FSettings.UbdProductionUrl;
  return GatewayTest ? FSettings.EdekTestUrl : FSettings.EdekProductionUrl;
}

// True means a non-empty body in `answer`, not that the gateway accepted anything; ReadAnswer
// judges that. The false returns leave `answer` empty and record an error first.
bool TSendDataEDeklaracje::PostSOAP(TGatewayOperation op, const QByteArray& payload, QByteArray& answer) {
  answer.clear();
  QString message;
  try {
    // Settings given to the component win; otherwise the registry is read again for this post, so
    // a change there takes effect without a new component.
    QString packed = FInternetSettings;
    if (packed.isEmpty()) {
      TRegIniFile reg(kRegistryKey);
      packed = reg.ReadString(QStringLiteral("Internet"), QStringLiteral("Settings"), QString());
    }
    std::unique_ptr<TMainElHTTPSClient> client = CreateHTTPClientFromSettings(packed, true);
    client->Certificates().AdditionalTrust << FSettings.AdditionalTrust;
    client->Certificates().ChainCertificates << FSettings.ChainCertificates;
    client->SetConnectTimeout(FSettings.ConnectTimeoutMs);
    client->SetReadTimeout(FSettings.ReadTimeoutMs);
    if (!OnMainThread()) {
      // A sending thread shows no window: a refused certificate reaches the
      // user through the error, and a proxy asks for nothing here.
      client->OnCertificateMessage = [](const QString&, const QString&) {};
      client->OnProxyAuthorization = nullptr;
    }
    TMainElHTTPSClient::TRequestParameters& p = client->RequestParameters();
    p.CustomHeaders = {QString::fromLatin1(GatewaySoapAction(op))};
    p.ContentType = QStringLiteral("text/xml");
    p.AcceptCharset = QStringLiteral("utf-8");
    TCappedAnswer out(answer, kMaxGatewayAnswerSize);
    client->SetOutputStream(&out);
    {
      // Publishing the client and testing FAborted share one lock, which is the other half of
      // Abort().
      std::lock_guard<std::mutex> lock(FClientLock);
      FClient = client.get();
      if (FAborted) client->Abort();
    }
    // Declared after `client`, so it is destroyed before it, also when Post throws. FClient is
    // therefore cleared while the client still exists, and Abort() cannot reach a destroyed one.
    struct TRelease {
      TSendDataEDeklaracje* self;
      ~TRelease() {
        std::lock_guard<std::mutex> lock(self->FClientLock);
        self->FClient = nullptr;
      }
    } release{this};
    try {
      client->Post(EndpointFor(op), GatewayEnvelope(op, payload, FSettings.UbdNamespace, SignatureType));
    } catch (...) {
      // Once the cap is passed, the failed write may surface as a transport exception. That one is
      // swallowed so the user reads about the size and not a generic write error; others go on to
      // the handlers below.
      if (!out.Overflowed()) throw;
    }
    if (out.Overflowed()) message = AnswerTooLargeText();
  } catch (const EHTTPError& e) {
    message = e.Message();
  } catch (const std::exception& e) {
    message = QString::fromLocal8Bit(e.what());
  }
  // Part of a body may have arrived before the failure; it is dropped so that nobody parses a
  // truncated answer.
  if (!message.isEmpty()) {
    answer.clear();
    SetError(2, ConnectionProblemText(message));
    return false;
  }
  if (answer.isEmpty()) {
    SetError(3, NoAnswerText());
    return false;
  }
  return true;
}

// Common path of sends and queries. A query ignores `document` and sends NrRef, escaped because it
// is put into XML as text.
bool TSendDataEDeklaracje::Send(TGatewayOperation op, const QByteArray& document) {
  const bool status = IsStatusOperation(op);
  const QByteArray payload = status ? EscapeXmlText(NrRef) : document.toBase64();
  QByteArray answer;
  if (PostSOAP(op, payload, answer)) return ReadAnswer(op, answer);
  // After a failed send no old reference or status may pass for this document's. A failed query
  // keeps both, so it can be repeated.
  if (!status) {
    Status = 0;
    NrRef.clear();
  }
  return false;
}

// The return value tells whether the exchange worked, not whether it brought a status. A query
// answered with a fault page returns true with FAnswerHadStatus false and the reason in
// FNoNewsText, so callers must check both.
bool TSendDataEDeklaracje::ReadAnswer(TGatewayOperation op, const QByteArray& answer) {
  const bool status = IsStatusOperation(op);
  const bool ubd = IsUbdOperation(op);
  // Reset first, so that after an early return they do not describe the previous answer.
  FAnswerHadStatus = false;
  FNoNewsText.clear();
  const TAnswerFields f = ubd ? ReadUbdAnswer(answer) : ReadEdekAnswer(answer);
  const auto sendFailed = [&] {
    // A failed send leaves nothing that could be taken for sent.
    Status = 0;
    NrRef.clear();
  };
  if (!f.Refusal.isEmpty()) {
    SetError(2, ConnectionProblemText(f.Refusal));
    if (!status) sendFailed();
    return false;
  }
  if (!f.HasStatus) {
    if (status) {
      // An error page or a fault carries no news about the document: the
      // results of the last answer that did (status, description, receipt)
      // stay as they are, and the call still succeeds, so that polling may
      // go on.
      FNoNewsText = NoStatusText(f.Fault);
      return true;
    }
    // A send answered without a status was not accepted.
    SetError(2, ConnectionProblemText(f.Fault));
    sendFailed();
    StatusOpis.clear();
    return false;
  }
  bool number = false;
  const int n = f.Status.trimmed().toInt(&number, 10);
  // Text that is no decimal number becomes 0 and is handled like a literal 0: " 200 " reads as
  // 200, "abc" as 0.
  const int read = number ? n : 0;
  const QString opis = f.HasOpis ? QString::fromUtf8(f.Opis) : QString();
  // An unreadable status is an error for a query as well, and Status and StatusOpis are
  // overwritten; only NrRef survives, so the query can be repeated.
  if (read == 0) {
    SetError(2, ConnectionProblemText(QStringLiteral("nieznany")));
    Status = 0;
    StatusOpis = opis;
    if (!status) NrRef.clear();
    return false;
  }
  // A query answered with 200 and no valid receipt stops here with FAnswerHadStatus still false,
  // while 300 passes on, as no receipt is due yet. Sends skip this test, and so do UBD answers,
  // whose receipt is not read into Upo.
  if (status && !ubd && GatewayStatusClass(read) == TGatewayStatusClass::Accepted &&
      !(f.HasUpo && IsReceiptDocument(f.Upo))) {
    // Accepted, yet without a receipt (or with something that is none): no
    // receipt is taken for valid, the document stays as it was and its
    // receipt is asked for again.
    FNoNewsText = BadReceiptText(read);
    return true;
  }
  // The results change together, and only after the checks above have passed, so status,
  // description and receipt come from the same answer.
  Status = read;
  StatusOpis = opis;
  FAnswerHadStatus = true;
  if (status) {
    // The whole answer: it carries the receipt of an accepted document.
    OutputData = QString::fromUtf8(answer);
  } else if (f.HasRefId) {
    // Only a send stores the reference; a query leaves NrRef as it was even if its answer carries
    // one.
    NrRef = QString::fromUtf8(f.RefId.trimmed());
  }
  return true;
}

// Anything but the two UBD certificate types falls back to the EDEK operation. The type should not
// change between the send and its later query, because RefreshStatusAndUPO picks the dialect from
// it again.
bool TSendDataEDeklaracje::SendDataWithCert(const QByteArray& ASignedData) {
  TGatewayOperation op = TGatewayOperation::sendDocument;
  if (SignatureType == TSignatureType::stCert_UBD) op = TGatewayOperation::WyslijDokument;
  if (SignatureType == TSignatureType::stCertZ_UBD) op = TGatewayOperation::WyslijDokumentZbiorczy;
  return Send(op, ASignedData);
}

// stMPO_UBD is not among the exceptions: it goes out as the EDEK sendUnsignDocument, and
// GatewayEnvelope adds the signature type for it.
bool TSendDataEDeklaracje::SendDataWithoutCert(const QByteArray& ASignedData) {
  TGatewayOperation op = TGatewayOperation::sendUnsignDocument;
  if (SignatureType == TSignatureType::stPIT_UBD) op = TGatewayOperation::WyslijNiepodpisanyDokument;
  if (SignatureType == TSignatureType::stPITZ_UBD) op = TGatewayOperation::WyslijNiepodpisanyDokumentZbiorczy;
  return Send(op, ASignedData);
}

bool TSendDataEDeklaracje::RefreshStatusAndUPO() {
  // The four types listed are those the send methods route to UBD operations, so a query goes
  // where its document went. stMPO_UBD falls to the default, matching its EDEK send. A type added
  // to one place must be added to the other.
  switch (SignatureType) {
    case TSignatureType::stCert_UBD:
    case TSignatureType::stPIT_UBD:
    case TSignatureType::stCertZ_UBD:
    case TSignatureType::stPITZ_UBD:
      return Send(TGatewayOperation::PobierzUpo, {});
    default:
      return Send(TGatewayOperation::requestUPO, {});
  }
}

// Converted once, so the signing handler gets exactly the bytes an unsigned send would carry.
bool TSendDataEDeklaracje::SendData(const QString& AData) {
  const QByteArray utf8 = AData.toUtf8();
  if (UseCerificate && OnGetSignedData) {
    QByteArray signedData;
    if (OnGetSignedData(this, utf8, signedData) && !signedData.isEmpty()) return SendDataWithCert(signedData);
  }
  return SendDataWithoutCert(utf8);
}

bool TSendDataEDeklaracje::SendInputData() {
  QString all;
  for (const QString& line : InputData) {
    // Strips leading characters up to the space, and no-break spaces, then joins the lines with
    // nothing between them. Trailing blanks stay, and no-break spaces inside a line become
    // ordinary ones: a tab, two spaces and "a b" add just "a b".
    qsizetype i = 0;
    while (i < line.size() && (line[i].unicode() < 33 || line[i].unicode() == 0x00A0)) ++i;
    QString rest = line.mid(i);
    rest.replace(QChar(0x00A0), QLatin1Char(' '));
    all += rest;
  }
  return SendData(all);
}

// ---- Status query with fallback ------------------------------------------------

bool RefreshStatusWithFallback(TStatusQuery& document, const TGatewaySettings& settings,
                               const QString& internetSettings) {
  try {
    TSendDataEDeklaracje c;
    // Replaces the registry settings the constructor has just read, so this query uses the
    // caller's addresses and timeouts.
    c.Settings() = settings;
    c.SetInternetSettings(internetSettings);
    c.GatewayTest = document.Test;
    c.NrRef = document.NrRef;
    c.SignatureType = document.Type;
    document.Note.clear();
    // Both parts are needed, since RefreshStatusAndUPO also returns true for an answer without
    // news.
    bool ok = c.RefreshStatusAndUPO() && c.AnswerHadStatus();
    // While the answer is 300, the same reference is asked for once more under another type:
    // ordinal 1 is retried as stCert_UBD, ordinal 5 as stCert_EDEK. Only the component's type
    // changes, not document.Type. The second answer then decides alone: if it brings no status,
    // `ok` turns false and the 300 is not stored either.
    if (ok && c.Status == 300) {
      c.SignatureType =
          int(document.Type) > 2 ? TSignatureType::stCert_EDEK : TSignatureType::stCert_UBD;
      ok = c.RefreshStatusAndUPO() && c.AnswerHadStatus();
    }
    // The document's results are written only here, as one set. Otherwise they stay as they were
    // and Note gives the reason: a recorded error first, else the text about an answer without
    // news.
    if (ok) {
      document.Upo = c.OutputData;
      document.Status = c.Status;
      document.StatusOpis = c.StatusOpis;
    } else if (const std::shared_ptr<IError> e = c.LastError()) {
      document.Note = e->Text();
    } else {
      document.Note = c.NoNewsText();
    }
    return ok;
  } catch (...) {
    // What PostSOAP does not turn into an error ends here as a plain false, without a reason put
    // into Note.
    return false;
  }
}

}  // namespace ekspedon
