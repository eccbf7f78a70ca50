#pragma once

// A stand-in for the e-Deklaracje gateway on 127.0.0.1, over HTTPS with a
// leaf of a test authority, as strict as the real one. It serves both
// generations on four endpoints (test and production of each):
// - EDEK (SOAP 1.1, document/literal): every request body is validated
//   against the gateway's published message schema (GateService.xsd, from
//   testing/data/official) and its SOAPAction and content type checked; a
//   request that does not conform is answered with status 100 and the
//   gateway's text "Błędny komunikat SOAP". Answers are the Ministry's
//   documented answers of testing/data/official/soap (the send answer 301,
//   the status answer 200 with the receipt in CDATA) with the scripted
//   status, text and reference number put in; descriptions left empty are
//   the gateway's own texts from its status list. A switch writes them with
//   another prefix or a default namespace.
// - UBD (SOAP 1.2): answered as the program describes that generation.
// It records every request (SOAPAction, headers, body, the decoded
// document, the refusal) and answers from scripts: a queue for sends and
// one per reference number for status queries. It also serves files by GET
// (for previews).

#include "testing/LocalServers.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <optional>

namespace koltar::testing {

class TTestPki;

// One scripted answer.
struct TGatewayStep {
  enum class TKind {
    Answer,  // a SOAP answer with the status, its description, a reference or a receipt
    Fault,   // a SOAP fault (HTTP 500) without a status
    Html,    // an HTML error page (HTTP 503) without a status
    Empty,   // HTTP 200 with an empty body
  };
  // How an EDEK answer names the gateway's namespace: as documented
  // ("ns:"), with the prefix "n1:", or as the default namespace.
  enum class TPrefix { Documented, N1, Default };
  TKind Kind = TKind::Answer;
  QByteArray StatusText = "200";  // between the status tags as written ("abc" for letters)
  QString StatusOpis;     // empty: the gateway's text for the operation and status
  QString RefId;          // a send's reference number; empty: one is made up
  bool WithUpo = false;   // a status answer carries the receipt
  TPrefix Prefix = TPrefix::Documented;
  bool UpperCaseTags = false;  // UBD answers: tags in upper case
  int DelayMs = 0;        // waits this long before answering (a stalled gateway)
  // An answer this much longer: filler in an XML comment before the SOAP
  // envelope (a gateway that answers far more than any real answer).
  qsizetype PaddingBytes = 0;

  static TGatewayStep Status(int status, const QString& opis = {});
  static TGatewayStep Accepted();  // 200 with the receipt
  static TGatewayStep Of(TKind kind);  // a fault, a page or an empty body
};

struct TGatewayRequest {
  QByteArray Method;
  QByteArray Path;
  QByteArray SoapAction;  // the header's value
  QByteArray ContentType;
  QByteArray AcceptCharset;
  QByteArray Body;
  QString Generation;  // "EDEK" or "UBD" (empty for a GET)
  QString Operation;   // the request element's local name
  bool Test = false;   // a test endpoint
  QByteArray Document; // the decoded Base64 document of a send
  QByteArray SignatureType;  // an EDEK sendUnsignDocument's signatureType ("" when absent)
  QString NrRef;       // the reference number of a status query
  // Why an EDEK request was answered 100 (the validator's message, a wrong
  // SOAPAction or content type); empty for a conforming one.
  QString Refusal;
};

class TStandInGateway {
 public:
  // Serves with a leaf of `pki` for 127.0.0.1 (a client that trusts another
  // authority refuses it).
  explicit TStandInGateway(TTestPki& pki);
  ~TStandInGateway();

  // "https://<host>:<port>/<test|prod>/<edek|ubd>/uslugi/dokumenty".
  QString Endpoint(const QString& generation, bool test, const QString& host = QStringLiteral("127.0.0.1")) const;
  QString FileUrl(const QByteArray& path) const;
  // The UBD namespace it expects.
  static QString UbdNamespace();

  void ScriptSends(const QList<TGatewayStep>& steps);
  // Answers to status queries of `nrRef`; the last step repeats. A
  // generation ("EDEK"/"UBD") limits the script to that generation.
  void ScriptStatus(const QString& nrRef, const QList<TGatewayStep>& steps, const QString& generation = {});
  void ServeFile(const QByteArray& path, const QByteArray& body);

  QList<TGatewayRequest> Requests() const;
  int FailedHandshakes() const { return FServer->FailedHandshakes(); }
  // Exchanges are served at once, each on its own thread: the most that
  // were being answered at one moment.
  int PeakInFlight() const { return FServer->PeakInFlight(); }
  // The reference number of each SOAP answer (a send's new one, a status
  // query's own) in the order the answers were given.
  QStringList AnswerOrder() const;

  // A file of the gateway's published files carried into the tests' data
  // (testing/data/official): its path, and its bytes (empty when missing).
  static QString OfficialFile(const QString& relative);
  static QByteArray ReadOfficialFile(const QString& relative);
  // The gateway's text for an operation's status from its status list
  // (the first of that status); empty when the list has none.
  static QString GatewayStatusText(const QString& operation, int status);
  // An EDEK answer with the gateway's namespace named as `prefix` says
  // (CDATA sections untouched).
  static QByteArray WithPrefix(const QByteArray& answer, TGatewayStep::TPrefix prefix);
  // The documented receipt for a reference number: its NumerReferencyjny,
  // and, from the sent document when there is one, its KodUrzedu and
  // KodFormularza.
  static QByteArray Receipt(const QString& nrRef, const QByteArray& document = {});
  // An answer as the gateway writes it.
  static QByteArray AnswerBody(const QString& generation, const QString& operation, const TGatewayStep& step,
                               const QString& nrRef, const QByteArray& document = {});

 private:
  QByteArray Handle(const TLocalRequest& request);
  TGatewayStep NextStep(const TGatewayRequest& r);

  mutable std::mutex FLock;
  QList<TGatewayStep> FSends;
  QHash<QString, QList<TGatewayStep>> FStatus;
  QHash<QByteArray, QByteArray> FFiles;
  QHash<QString, QByteArray> FDocuments;  // the document sent under each reference number
  QList<TGatewayRequest> FRequests;
  QStringList FAnswerOrder;
  int FNextRef = 1;
  // Set first when the gateway goes: a delayed answer stops waiting (the
  // server itself is being torn down meanwhile).
  std::atomic<bool> FStopping{false};
  std::unique_ptr<TLocalHttpServer> FServer;
};

}  // namespace koltar::testing
