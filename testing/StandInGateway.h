#pragma once

// A stand-in for the e-Deklaracje gateway on 127.0.0.1, over HTTPS with a
// leaf of a test authority. It speaks both generations (EDEK, SOAP 1.1, and
// UBD, SOAP 1.2) on four endpoints (test and production of each), records
// every request (SOAPAction, headers, body, the decoded document) and
// answers from scripts: a queue for sends and one per reference number for
// status queries. It also serves files by GET (for previews).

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
  TKind Kind = TKind::Answer;
  QByteArray StatusText = "200";  // between the status tags as written ("abc" for letters)
  QString StatusOpis;
  QString RefId;          // a send's reference number; empty: one is made up
  bool WithUpo = false;   // a status answer carries the receipt
  bool UpperCaseTags = false;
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
  QString NrRef;       // the reference number of a status query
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

  // The program's own sample receipt for a reference number.
  static QByteArray SampleUpo(const QString& nrRef);
  // An answer as the gateway writes it.
  static QByteArray AnswerBody(const QString& generation, const QString& operation, const TGatewayStep& step,
                               const QString& nrRef);

 private:
  QByteArray Handle(const TLocalRequest& request);
  TGatewayStep NextStep(const TGatewayRequest& r);

  mutable std::mutex FLock;
  QList<TGatewayStep> FSends;
  QHash<QString, QList<TGatewayStep>> FStatus;
  QHash<QByteArray, QByteArray> FFiles;
  QList<TGatewayRequest> FRequests;
  QStringList FAnswerOrder;
  int FNextRef = 1;
  // Set first when the gateway goes: a delayed answer stops waiting (the
  // server itself is being torn down meanwhile).
  std::atomic<bool> FStopping{false};
  std::unique_ptr<TLocalHttpServer> FServer;
};

}  // namespace koltar::testing
