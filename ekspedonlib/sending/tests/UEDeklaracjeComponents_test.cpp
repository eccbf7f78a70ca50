// The gateway client against the stand-in gateway on 127.0.0.1: the exact
// request of every operation of both generations, reading answers (tag case,
// missing tags, letters, empty bodies, faults, pages that bring no news, an
// answer too long to read), the status fallback, exchanges in parallel,
// refused peers (wrong host name, untrusted certificate), time-outs and
// aborts, and a bounded fuzz run of the answer reader.

#include "ekspedonlib/sending/UEDeklaracjeComponents.h"

#include "platform/GatewayReceipt.h"
#include "platform/SafeXml.h"
#include "testing/FuzzMutator.h"
#include "testing/StandInGateway.h"
#include "testing/TestEnvironment.h"
#include "testing/TestPki.h"
#include "testing/LocalServers.h"
#include "vosk2lib/UVosk2LIBInternetSettings.h"
#include "vosk2lib/UVosk2LibUtils.h"
#include "vosk2lib/ekspedon/UVosk2LIBInternetSettings.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace UEDeklaracjeComponents_test {

using namespace ekspedon;
using koltar::testing::TGatewayRequest;
using koltar::testing::TGatewayStep;
using koltar::testing::TStandInGateway;
using koltar::testing::TTestPki;

namespace {

// One authority and gateway for the whole program (keys take time).
class Gateway : public ::testing::Test {
 protected:
  // GoogleTest runs this once for each suite built on this fixture, so the request list and the
  // answer order grow across the tests of one suite. The authority comes first because the gateway
  // is constructed with it.
  static void SetUpTestSuite() {
    Pki = new TTestPki(koltar::testing::MakeTempDir(QStringLiteral("gw")));
    Server = new TStandInGateway(*Pki);
  }
  static void TearDownTestSuite() {
    // Reverse order of creation: the gateway was built on the authority and must go before it.
    delete Server;
    delete Pki;
  }
  // The server outlives a single test, so the current request count is noted and NewRequests
  // returns just what came after it. The empty script keeps send answers planned by an earlier
  // test from reaching this one.
  void SetUp() override {
    Before = Server->Requests().size();
    Server->ScriptSends({});
  }

  static TGatewaySettings Settings(const QString& host = QStringLiteral("127.0.0.1")) {
    TGatewaySettings s;
    s.EdekTestUrl = Server->Endpoint(QStringLiteral("EDEK"), true, host);
    s.EdekProductionUrl = Server->Endpoint(QStringLiteral("EDEK"), false, host);
    s.UbdTestUrl = Server->Endpoint(QStringLiteral("UBD"), true, host);
    s.UbdProductionUrl = Server->Endpoint(QStringLiteral("UBD"), false, host);
    s.UbdNamespace = TStandInGateway::UbdNamespace();
    s.AdditionalTrust = {Pki->CaFile()};
    s.ConnectTimeoutMs = 5000;
    s.ReadTimeoutMs = 10000;
    return s;
  }
  // Gives a client that is ready to send. The settings belong to this one client, so a test may
  // change its time-outs without touching others.
  static std::unique_ptr<TSendDataEDeklaracje> Client(TSignatureType type, bool test = true) {
    auto c = std::make_unique<TSendDataEDeklaracje>();
    c->Settings() = Settings();
    c->SignatureType = type;
    c->GatewayTest = test;
    return c;
  }
  QList<TGatewayRequest> NewRequests() const { return Server->Requests().mid(Before); }

  static inline TTestPki* Pki = nullptr;
  static inline TStandInGateway* Server = nullptr;
  qsizetype Before = 0;
};

enum class TCall { WithCert, WithoutCert, Status };

// One row ties a signature type, a call and a side to the request expected on the wire. Type is
// the ordinal that is cast to TSignatureType.
struct TOperationCase {
  int type;
  TCall call;
  bool test;
  const char* generation;
  const char* operation;
  const char* requestElement;  // as written in the body
  const char* soapAction;
};

class GatewayOperation : public Gateway, public ::testing::WithParamInterface<TOperationCase> {};

TEST_P(GatewayOperation, SendsTheExactRequest) {
  const TOperationCase& c = GetParam();
  auto client = Client(TSignatureType(c.type), c.test);
  client->NrRef = QStringLiteral("abc123");
  const QByteArray document = "<Deklaracja>zażółć</Deklaracja>";
  bool ok = false;
  switch (c.call) {
    case TCall::WithCert: ok = client->SendDataWithCert(document); break;
    case TCall::WithoutCert: ok = client->SendDataWithoutCert(document); break;
    case TCall::Status: ok = client->RefreshStatusAndUPO(); break;
  }
  EXPECT_TRUE(ok);
  const QList<TGatewayRequest> requests = NewRequests();
  ASSERT_EQ(requests.size(), 1);
  const TGatewayRequest& r = requests[0];
  EXPECT_EQ(r.Generation, QString::fromLatin1(c.generation));
  EXPECT_EQ(r.Test, c.test);
  // The side and the generation both show in the path: a test request of EDEK must arrive at
  // /test/edek/uslugi/dokumenty.
  EXPECT_EQ(r.Path, (c.test ? "/test/" : "/prod/") + QByteArray(c.generation).toLower() + "/uslugi/dokumenty");
  EXPECT_EQ(r.SoapAction, QByteArray(c.soapAction));
  EXPECT_EQ(r.ContentType, "text/xml");
  EXPECT_EQ(r.AcceptCharset, "utf-8");
  EXPECT_TRUE(r.Body.endsWith("Envelope>\r\n"));
  // Together with the check above, this means that the one line break is the closing one and the
  // rest of the body is a single line.
  EXPECT_EQ(r.Body.count("\r\n"), 1);
  EXPECT_TRUE(r.Body.contains(QByteArray("<" + QByteArray(c.requestElement) + ">"))) << r.Body.constData();
  // Every EDEK request passes the gateway's published schema, its
  // SOAPAction and its content type; a tax-amount authorisation says MPO.
  EXPECT_EQ(r.Refusal, QString()) << r.Body.constData();
  const bool mpo = (c.type == 2 || c.type == 5) && c.call == TCall::WithoutCert;
  EXPECT_EQ(r.SignatureType, mpo ? QByteArray("MPO") : QByteArray());
  EXPECT_FALSE(r.Body.contains("param0") || r.Body.contains("encodingStyle") || r.Body.contains("xsi:type") ||
               r.Body.contains("language"));

  const bool status = c.call == TCall::Status;
  // Rebuilds the envelope of each operation with the same payload and looks for the one equal to
  // the recorded body, so any stray byte in the request gives -1. Status queries carry the
  // reference number as payload and sends the Base64 document. The type is passed along because it
  // decides whether the MPO element is present.
  const TGatewayOperation op = [&] {
    for (int i = 0; i <= int(TGatewayOperation::PobierzUpo); ++i) {
      const QByteArray body = GatewayEnvelope(TGatewayOperation(i), status ? "abc123" : document.toBase64(),
                                              TStandInGateway::UbdNamespace(), TSignatureType(c.type));
      if (body == r.Body) return TGatewayOperation(i);
    }
    return TGatewayOperation(-1);
  }();
  EXPECT_NE(int(op), -1) << "the body is no envelope of ours";
  if (status) {
    EXPECT_EQ(r.NrRef, QStringLiteral("abc123"));
    // A status query leaves the reference number in place, while a send replaces it with the one
    // from the answer.
    EXPECT_EQ(client->NrRef, QStringLiteral("abc123"));
    EXPECT_EQ(client->Status, 200);
  } else {
    EXPECT_EQ(r.Document, document);
    EXPECT_TRUE(client->NrRef.startsWith(QLatin1String("ref")));
    EXPECT_EQ(client->Status, 301);  // the documented answer: being processed
    EXPECT_EQ(client->OutputData, QString());  // sends leave it alone
  }
}

// The call matters as much as the type: type 0 goes out as sendDocument with a certificate and as
// sendUnsignDocument without one. Type 5 uses EDEK although its neighbours 3, 4, 6 and 7 use UBD.
// UBD rows share the SOAPAction "urn:", so there the request element alone tells the operations
// apart.
INSTANTIATE_TEST_SUITE_P(
    EveryTypeAndCall, GatewayOperation,
    ::testing::Values(
        TOperationCase{0, TCall::WithCert, true, "EDEK", "sendDocument", "ns1:sendDocument", "\"urn:sendDocument\""},
        TOperationCase{1, TCall::WithoutCert, true, "EDEK", "sendUnsignDocument", "ns1:sendUnsignDocument",
                       "\"urn:sendUnsignDocument\""},
        TOperationCase{2, TCall::WithoutCert, false, "EDEK", "sendUnsignDocument", "ns1:sendUnsignDocument",
                       "\"urn:sendUnsignDocument\""},
        TOperationCase{1, TCall::WithCert, false, "EDEK", "sendDocument", "ns1:sendDocument", "\"urn:sendDocument\""},
        TOperationCase{3, TCall::WithCert, true, "UBD", "WyslijDokument", "ns:WyslijDokumentPytanie", "\"urn:\""},
        TOperationCase{6, TCall::WithCert, false, "UBD", "WyslijDokumentZbiorczy", "ns:WyslijDokumentZbiorczyPytanie",
                       "\"urn:\""},
        TOperationCase{0, TCall::WithoutCert, true, "EDEK", "sendUnsignDocument", "ns1:sendUnsignDocument",
                       "\"urn:sendUnsignDocument\""},
        TOperationCase{5, TCall::WithoutCert, false, "EDEK", "sendUnsignDocument", "ns1:sendUnsignDocument",
                       "\"urn:sendUnsignDocument\""},
        TOperationCase{4, TCall::WithoutCert, true, "UBD", "WyslijNiepodpisanyDokument",
                       "ns:WyslijNiepodpisanyDokument", "\"urn:\""},
        TOperationCase{7, TCall::WithoutCert, false, "UBD", "WyslijNiepodpisanyDokumentZbiorczy",
                       "ns:WyslijNiepodpisanyDokumentZbiorczyPytanie", "\"urn:\""},
        TOperationCase{2, TCall::Status, true, "EDEK", "requestUPO", "ns1:requestUPO", "\"urn:requestUPO\""},
        TOperationCase{5, TCall::Status, false, "EDEK", "requestUPO", "ns1:requestUPO", "\"urn:requestUPO\""},
        TOperationCase{4, TCall::Status, true, "UBD", "PobierzUpo", "ns:PobierzUpoPytanie", "\"urn:\""},
        TOperationCase{6, TCall::Status, false, "UBD", "PobierzUpo", "ns:PobierzUpoPytanie", "\"urn:\""}));

// Pins the envelopes byte by byte. The EDEK texts keep their fixed namespace whatever is passed as
// the third argument ("urn:x" here), while the UBD text takes its namespace from it.
TEST(GatewayEnvelope, ExactTextsOfBothGenerations) {
  const QByteArray head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
      "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
      "xmlns:ns1=\"https://bramka.e-deklaracje.mf.gov.pl/xsd\"><SOAP-ENV:Body>";
  const QByteArray tail = "</SOAP-ENV:Body></SOAP-ENV:Envelope>\r\n";
  EXPECT_EQ(GatewayEnvelope(TGatewayOperation::sendUnsignDocument, "QUJD", QStringLiteral("urn:x"),
                            TSignatureType::stPIT_EDEK),
            head + "<ns1:sendUnsignDocument><ns1:document>QUJD</ns1:document></ns1:sendUnsignDocument>" + tail);
  EXPECT_EQ(GatewayEnvelope(TGatewayOperation::sendUnsignDocument, "QUJD", QStringLiteral("urn:x"),
                            TSignatureType::stMPO_EDEK),
            head +
                "<ns1:sendUnsignDocument><ns1:document>QUJD</ns1:document><ns1:signatureType>MPO</ns1:signatureType>"
                "</ns1:sendUnsignDocument>" +
                tail);
  // The value goes into the envelope as given: "r&amp;1" is neither escaped again nor decoded.
  // Escaping the reference number is therefore up to the caller of GatewayEnvelope.
  EXPECT_EQ(GatewayEnvelope(TGatewayOperation::requestUPO, "r&amp;1", QStringLiteral("urn:x")),
            head + "<ns1:requestUPO><ns1:refId>r&amp;1</ns1:refId></ns1:requestUPO>" + tail);
  EXPECT_EQ(GatewaySoapAction(TGatewayOperation::requestUPO), "SOAPAction: \"urn:requestUPO\"");
  EXPECT_EQ(GatewaySoapAction(TGatewayOperation::PobierzUpo), "SOAPAction: \"urn:\"");
  // UBD differs from EDEK in more than names: it uses the SOAP 1.2 envelope namespace, an empty
  // Header element and an XML declaration without an encoding.
  EXPECT_EQ(GatewayEnvelope(TGatewayOperation::PobierzUpo, "r1", QStringLiteral("https://h/ns")),
            "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" "
            "xmlns:ns=\"https://h/ns\"><soap:Header/><soap:Body><ns:PobierzUpoPytanie><ns:NumerReferencyjny>r1"
            "</ns:NumerReferencyjny></ns:PobierzUpoPytanie></soap:Body></soap:Envelope>\r\n");
}

// ---- The stand-in is as strict as the gateway -------------------------------------

// A body posted as it is to the stand-in's EDEK test endpoint, and what
// came back.
QByteArray PostRaw(const QString& url, const QString& caFile, const QByteArray& body, const QByteArray& action) {
  // Goes round TSendDataEDeklaracje and posts through the HTTPS client directly, because the
  // library's own component could not produce the malformed bodies and actions that these cases
  // need. The result of Post is not looked at: a failed exchange shows up in the caller's request
  // count and in ReadAnswer.
  std::unique_ptr<TMainElHTTPSClient> client = CreateHTTPClientFromSettings(QString(), true);
  client->Certificates().AdditionalTrust << caFile;
  client->RequestParameters().CustomHeaders = {QStringLiteral("SOAPAction: ") + QString::fromLatin1(action)};
  client->RequestParameters().ContentType = QStringLiteral("text/xml");
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  client->SetOutputStream(&out);
  client->Post(url, body);
  return out.data();
}

// The request bodies the library sent before it spoke the published
// interface: remote-procedure style, encoded, the operation in "urn:".
QByteArray OldRpcBody(const QByteArray& op, const QByteArray& value) {
  const QByteArray enc = "http://schemas.xmlsoap.org/soap/encoding/";
  // The operation name appears three times, as the "urn:" namespace and in the opening and closing
  // tag, with the value in an untyped-looking param0 element that carries its type as an
  // attribute.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/"
         "soap/envelope/\" xmlns:ns1=\"urn:" +
         op +
         "\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:SOAP-ENC=\"" +
         enc + "\" SOAP-ENV:encodingStyle=\"" + enc + "\"><SOAP-ENV:Body><ns1:" + op +
         "><param0 xsi:type=\"xsd:string\">" + value + "</param0></ns1:" + op + "></SOAP-ENV:Body></SOAP-ENV:Envelope>\r\n";
}

// A documented request with a real Base64 document where the Ministry
// shortened it.
QByteArray Documented(const char* file) {
  QString text = QString::fromUtf8(TStandInGateway::ReadOfficialFile(QStringLiteral("soap/") + QLatin1String(file)));
  // The pattern takes everything up to the next tag, so it fits whatever shortened text the sample
  // holds. Samples without a document element, such as those of requestUPO, pass through
  // unchanged.
  text.replace(QRegularExpression(QStringLiteral("<xsd:document>[^<]*</xsd:document>")),
               QStringLiteral("<xsd:document>PERla2xhcmFjamEvPg==</xsd:document>"));
  return text.toUtf8();
}

// The body is a function so that the sample files are read when the test runs and not while the
// cases are being registered.
struct TStrictCase {
  const char* name;
  std::function<QByteArray()> body;
  QByteArray action;
  TGatewayOperation op;  // how the answer is read
  bool refused;
};

class StandInStrictness : public Gateway, public ::testing::WithParamInterface<TStrictCase> {};

TEST_P(StandInStrictness, RefusesWhatTheGatewayRefusesWithStatus100) {
  const TStrictCase& c = GetParam();
  const QByteArray body = c.body();
  // An unreadable sample file would give an empty body, and the cases that expect a refusal could
  // then pass for the wrong reason.
  ASSERT_FALSE(body.isEmpty());
  const QByteArray answer = PostRaw(Server->Endpoint(QStringLiteral("EDEK"), true), Pki->CaFile(), body, c.action);
  const QList<TGatewayRequest> r = NewRequests();
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r[0].Refusal.isEmpty(), !c.refused) << r[0].Refusal.toStdString();
  // A fresh component that has no settings reads the answer; ReadAnswer works on bytes alone and
  // needs no connection.
  TSendDataEDeklaracje client;
  client.NrRef = QStringLiteral("3be2b2540e9b5d106833000a78e3404d");
  // A refusal is still a successful read: the answer carries a status, 100, so ReadAnswer returns
  // true and the caller learns of the failure from the status.
  EXPECT_TRUE(client.ReadAnswer(c.op, answer)) << answer.constData();
  if (c.refused) {
    EXPECT_EQ(client.Status, 100);
    EXPECT_EQ(client.StatusOpis, QStringLiteral("Błędny komunikat SOAP"));
    EXPECT_EQ(GatewayStatusClass(client.Status), TGatewayStatusClass::Faulty);
  } else {
    EXPECT_EQ(client.Status, c.op == TGatewayOperation::requestUPO ? 200 : 301);
  }
}

// Each refused row breaks one rule. The "Old" rows use the remote-procedure body,
// OldActionOnANewBody pairs a good body with an action that has the "#requestUPO" ending, and
// LanguageOutsideTheList changes "en" to "fr" in an otherwise documented request.
// DocumentedUnsignMpoInEnglish shows that the SOAPAction value is also accepted without quotation
// marks.
INSTANTIATE_TEST_SUITE_P(
    OldAndDocumentedRequests, StandInStrictness,
    ::testing::Values(
        TStrictCase{"OldSendDocument", [] { return OldRpcBody("sendDocument", "PERla2xhcmFjamEvPg=="); },
                    "\"urn:sendDocument\"", TGatewayOperation::sendDocument, true},
        TStrictCase{"OldSendUnsignDocument", [] { return OldRpcBody("sendUnsignDocument", "PERla2xhcmFjamEvPg=="); },
                    "\"urn:sendUnsignDocument\"", TGatewayOperation::sendUnsignDocument, true},
        TStrictCase{"OldRequestUPO", [] { return OldRpcBody("requestUPO", "3be2b2540e9b5d106833000a78e3404d"); },
                    "\"urn:requestUPO#requestUPO\"", TGatewayOperation::requestUPO, true},
        TStrictCase{"DocumentedSendDocument", [] { return Documented("sendDocument_request.xml"); },
                    "\"urn:sendDocument\"", TGatewayOperation::sendDocument, false},
        TStrictCase{"DocumentedUnsignMpoInEnglish", [] { return Documented("sendUnsignDocument_request_en_MPO.xml"); },
                    "urn:sendUnsignDocument", TGatewayOperation::sendUnsignDocument, false},
        TStrictCase{"DocumentedRequestUPO", [] { return Documented("requestUPO_request.xml"); }, "\"urn:requestUPO\"",
                    TGatewayOperation::requestUPO, false},
        TStrictCase{"OldActionOnANewBody", [] { return Documented("requestUPO_request.xml"); },
                    "\"urn:requestUPO#requestUPO\"", TGatewayOperation::requestUPO, true},
        TStrictCase{"LanguageOutsideTheList",
                    [] { return Documented("requestUPO_request_en.xml").replace(">en<", ">fr<"); },
                    "\"urn:requestUPO\"", TGatewayOperation::requestUPO, true},
        TStrictCase{"DocumentNotBase64",
                    [] { return GatewayEnvelope(TGatewayOperation::sendDocument, "to nie*jest base64", {}); },
                    "\"urn:sendDocument\"", TGatewayOperation::sendDocument, true},
        TStrictCase{"NoXml", [] { return QByteArray("sendDocument"); }, "\"urn:sendDocument\"",
                    TGatewayOperation::sendDocument, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The Ministry's documented answers, whatever the prefix ------------------------

struct TDocumentedCase {
  // A file name below the "soap/" folder of the official samples.
  const char* file;
  TGatewayOperation op;
  int status;
  const char* opis;
  const char* refId;  // a send's; "" for a status query
  bool receipt;
};

class DocumentedAnswer
    : public ::testing::TestWithParam<std::tuple<TDocumentedCase, TGatewayStep::TPrefix>> {};

// Reads each documented answer with the namespace bound to different prefixes. The results must
// not depend on the prefix, since a tag is identified by its namespace and the sender may choose
// any prefix for it.
TEST_P(DocumentedAnswer, ReadsToTheSameStatusDescriptionReferenceAndReceipt) {
  const auto& [c, prefix] = GetParam();
  const QByteArray file = TStandInGateway::ReadOfficialFile(QStringLiteral("soap/") + QLatin1String(c.file));
  ASSERT_FALSE(file.isEmpty()) << c.file;
  const QByteArray answer = TStandInGateway::WithPrefix(file, prefix);
  // Guards the test itself: if the rewriting changed nothing, the case would just repeat the
  // documented form and prove nothing.
  if (prefix != TGatewayStep::TPrefix::Documented) {
    ASSERT_NE(answer, file);
    ASSERT_FALSE(answer.contains("<ns:"));
  }
  TSendDataEDeklaracje client;
  // The marker shows who writes the reference number: after a status query it must still be there,
  // and after a send the answer's refId must have replaced it.
  client.NrRef = QStringLiteral("poprzedni");
  const bool ok = client.ReadAnswer(c.op, answer);
  const std::shared_ptr<IError> e = client.LastError();
  ASSERT_TRUE(ok) << (e ? e->Text().toStdString() : std::string());
  EXPECT_TRUE(client.AnswerHadStatus());
  EXPECT_EQ(client.Status, c.status);
  EXPECT_EQ(client.StatusOpis, QString::fromUtf8(c.opis));
  if (c.op == TGatewayOperation::requestUPO) {
    EXPECT_EQ(client.NrRef, QStringLiteral("poprzedni"));
    EXPECT_EQ(client.OutputData, QString::fromUtf8(answer));  // the whole answer, as today
    // Its consumers take the receipt out, without its CDATA wrapper.
    const QString receipt = ReceiptOfStoredAnswer(client.OutputData);
    if (c.receipt) {
      // The 9 is the length of "<![CDATA[", so the slice runs from the first character of the
      // receipt up to the closing "]]>". It is cut from the original sample and not from the
      // rewritten answer, so changing the prefix must not have touched the receipt.
      const qsizetype from = file.indexOf("<![CDATA[") + 9;
      EXPECT_EQ(receipt, QString::fromUtf8(file.mid(from, file.indexOf("]]>") - from)));
      EXPECT_TRUE(receipt.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ds:Signature")));
      EXPECT_TRUE(IsReceiptDocument(receipt.toUtf8()));
    } else {
      EXPECT_EQ(receipt, QString());
    }
  } else {
    EXPECT_EQ(client.NrRef, QString::fromLatin1(c.refId));
    EXPECT_EQ(client.OutputData, QString());
  }
}

// Five answers combined with three prefixes give 15 tests.
INSTANTIATE_TEST_SUITE_P(
    EveryAnswerAndPrefix, DocumentedAnswer,
    ::testing::Combine(
        ::testing::Values(
            TDocumentedCase{"sendDocument_response_301.xml", TGatewayOperation::sendDocument, 301,
                            "Dokument w trakcie przetwarzania, sprawdź wynik następnej weryfikacji dokumentu",
                            "40cf32ef75d875aed13300041abe21e2", false},
            TDocumentedCase{"sendUnsignDocument_response_301.xml", TGatewayOperation::sendUnsignDocument, 301,
                            "Dokument w trakcie przetwarzania, sprawdź wynik następnej weryfikacji dokumentu",
                            "40cf32ef75d875aed13300041abe21e2", false},
            TDocumentedCase{"sendUnsignDocument_response_301_en.xml", TGatewayOperation::sendUnsignDocument, 301,
                            "Document was subject to ongoing processing, check results of the next verification",
                            "e14b887e5b9152514033000afecedfba", false},
            TDocumentedCase{"requestUPO_response_200_with_UPO.xml", TGatewayOperation::requestUPO, 200,
                            "Przetwarzanie dokumentu zakończone poprawnie, pobierz UPO", "", true},
            TDocumentedCase{"requestUPO_response_419_en.xml", TGatewayOperation::requestUPO, 419,
                            "Default in ticking the purpose of submitting the form as a correction return (tax "
                            "return) or default in providing justification of submitting the correction return(tax "
                            "return).",
                            "", false}),
        ::testing::Values(TGatewayStep::TPrefix::Documented, TGatewayStep::TPrefix::N1,
                          TGatewayStep::TPrefix::Default)));

// ---- Bad answers ---------------------------------------------------------------------

QByteArray DocumentedUpo() { return TStandInGateway::ReadOfficialFile(QStringLiteral("soap/requestUPO_response_200_with_UPO.xml")); }

// The documented 200 answer with its receipt element's content replaced.
QByteArray UpoHolding(const QByteArray& content) {
  // The 8 is the length of "<ns:upo>", so the opening tag stays and just the content up to the
  // closing tag is exchanged. Status 200 and its description remain, which leaves the receipt as
  // the single thing wrong.
  QByteArray a = DocumentedUpo();
  const qsizetype from = a.indexOf("<ns:upo>") + 8;
  a.replace(from, a.indexOf("</ns:upo>") - from, content);
  return a;
}

// Two kinds of outcome are kept apart. An answer without news to a status query is ok with errorId
// 0 and leaves its explanation in NoNewsText; a failure is not ok and has id 2. The text is a
// function of the answer because the message for an oversized answer is computed from it.
struct TBadCase {
  const char* name;
  std::function<QByteArray()> answer;
  bool statusQuery;
  bool ok;
  int errorId;
  std::function<QString(const QByteArray&)> text;  // the error's text, or the status query's note
};

class BadAnswer : public ::testing::TestWithParam<TBadCase> {};

// The component starts with values from an earlier answer, so the test can tell fields that were
// left alone from fields that were reset.
TEST_P(BadAnswer, GivesAClearMessageAndNeverAReceiptTakenForValid) {
  const TBadCase& c = GetParam();
  const QByteArray answer = c.answer();
  TSendDataEDeklaracje client;
  client.NrRef = QStringLiteral("r1");
  client.Status = 301;
  client.StatusOpis = QStringLiteral("było");
  client.OutputData = QStringLiteral("poprzednia odpowiedź");
  const bool ok = client.ReadAnswer(c.statusQuery ? TGatewayOperation::requestUPO : TGatewayOperation::sendDocument,
                                    answer);
  EXPECT_EQ(ok, c.ok);
  const std::shared_ptr<IError> e = client.LastError();
  EXPECT_EQ(e ? e->Id() : 0, c.errorId);
  // One column serves both outcomes: the text comes from the error when there is one and otherwise
  // from the note of the status query.
  EXPECT_EQ(e ? e->Text() : client.NoNewsText(), c.text(answer));
  // This holds for the receipt cases too: their answers say 200, but without a usable receipt that
  // status does not count as read.
  EXPECT_FALSE(client.AnswerHadStatus());
  // Nothing of the answer is kept: the last status answer stays, and a
  // failed send leaves nothing that could be taken for sent.
  EXPECT_EQ(client.OutputData, QStringLiteral("poprzednia odpowiedź"));
  // A status query keeps its reference number whatever the outcome, because the caller has to ask
  // again under it. Status and description are compared just for the cases that return true.
  if (c.statusQuery) {
    EXPECT_EQ(client.NrRef, QStringLiteral("r1"));
    if (ok) {
      EXPECT_EQ(client.Status, 301);
      EXPECT_EQ(client.StatusOpis, QStringLiteral("było"));
    }
  } else {
    // A failed send must not keep the old 301 or "r1": with them the document would look as if the
    // gateway had taken it.
    EXPECT_EQ(client.Status, 0);
    EXPECT_EQ(client.NrRef, QString());
  }
}

// The first two rows hold the same page, which is harmless to a status query and an error to a
// send. For a query the last known status still stands, whereas a send without a status gives no
// evidence that the document arrived.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAnswer,
    ::testing::Values(
        TBadCase{"PageToAStatusQuery", [] { return QByteArray("<html><head><title>Przerwa techniczna</title></head></html>"); },
                 true, true, 0, [](const QByteArray&) { return NoStatusText(QStringLiteral("Przerwa techniczna")); }},
        TBadCase{"PageToASend", [] { return QByteArray("<html><head><title>Przerwa techniczna</title></head></html>"); },
                 false, false, 2,
                 [](const QByteArray&) { return ConnectionProblemText(QStringLiteral("Przerwa techniczna")); }},
        TBadCase{"CutShort", [] { return DocumentedUpo().left(600); }, true, true, 0,
                 [](const QByteArray&) { return NoStatusText(QStringLiteral("nieznany")); }},
        TBadCase{"SoapFault",
                 [] {
                   // The fault text is escaped in the answer and expected with real angle
                   // brackets, so it has to be decoded on its way into the message.
                   return QByteArray("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
                                     "<faultcode>s:Server</faultcode><faultstring>Wewnętrzny błąd &lt;bramki&gt;"
                                     "</faultstring></s:Fault></s:Body></s:Envelope>");
                 },
                 true, true, 0, [](const QByteArray&) { return NoStatusText(QStringLiteral("Wewnętrzny błąd <bramki>")); }},
        TBadCase{"TagsOfAnotherNamespace",
                 [] {
                   QByteArray a = DocumentedUpo();
                   // The prefix and the tag names stay the same and just the namespace address
                   // changes. A reader that looked at the text "ns:status" alone would wrongly
                   // find 200 here.
                   a.replace("https://bramka.e-deklaracje.mf.gov.pl/xsd", "urn:requestUPO");
                   return a;
                 },
                 true, true, 0, [](const QByteArray&) { return NoStatusText(QStringLiteral("nieznany")); }},
        TBadCase{"UndeclaredPrefix", [] { return QByteArray("<ns:status>200</ns:status>"); }, true, true, 0,
                 [](const QByteArray&) { return NoStatusText(QStringLiteral("nieznany")); }},
        TBadCase{"StatusNotANumber",
                 [] {
                   QByteArray a = DocumentedUpo();
                   // A status element that is present but unreadable is an error with id 2, unlike
                   // a missing one, which counts as no news and returns true.
                   a.replace("<ns:status>200<", "<ns:status>dwieście<");
                   return a;
                 },
                 true, false, 2, [](const QByteArray&) { return ConnectionProblemText(QStringLiteral("nieznany")); }},
        TBadCase{"AnEntityIsNeverRead",
                 [] {
                   // The status here is an external entity that points to a local file. The
                   // expected message says "nieznany", so nothing of the file's content may reach
                   // the status or the text.
                   return QByteArray("<?xml version=\"1.0\"?><!DOCTYPE e [<!ENTITY s SYSTEM \"file:///etc/hostname\">]>"
                                     "<ns:r xmlns:ns=\"https://bramka.e-deklaracje.mf.gov.pl/xsd\"><ns:status>&s;</ns:status>"
                                     "</ns:r>");
                 },
                 false, false, 2, [](const QByteArray&) { return ConnectionProblemText(QStringLiteral("nieznany")); }},
        TBadCase{"LargerThanTheXmlBound",
                 [] {
                   QByteArray a = DocumentedUpo();
                   // The comment's markup adds 7 bytes to kSafeXmlMaxBytes, which puts the answer
                   // over the bound whatever the sample's size. The answer must be refused
                   // although it holds a status of 200 and a receipt.
                   a.prepend("<!--" + QByteArray(kSafeXmlMaxBytes, 'x') + "-->");
                   return a;
                 },
                 true, false, 2, [](const QByteArray& a) { return ConnectionProblemText(SafeXmlLimitError(a)); }},
        TBadCase{"ReceiptThatIsPlainText", [] { return UpoHolding("<![CDATA[to nie jest UPO]]>"); }, true, true, 0,
                 [](const QByteArray&) { return BadReceiptText(200); }},
        TBadCase{"ReceiptThatIsOtherXml", [] { return UpoHolding("<![CDATA[<?xml version=\"1.0\"?><Blad>brak</Blad>]]>"); },
                 true, true, 0, [](const QByteArray&) { return BadReceiptText(200); }},
        TBadCase{"ReceiptCutShort", [] { return UpoHolding("<![CDATA[<?xml version=\"1.0\"?><Potwierdzenie><Nazwa]]>"); },
                 true, true, 0, [](const QByteArray&) { return BadReceiptText(200); }},
        TBadCase{"AcceptedWithoutReceipt",
                 [] {
                   QByteArray a = DocumentedUpo();
                   const qsizetype from = a.indexOf("<ns:upo>");
                   // The 9 covers the closing tag, so the whole element disappears. A 200 without
                   // its receipt is reported by BadReceiptText, and the document stays at 301, so
                   // it is not shown as accepted without proof.
                   a.remove(from, a.indexOf("</ns:upo>") + 9 - from);
                   return a;
                 },
                 true, true, 0, [](const QByteArray&) { return BadReceiptText(200); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The two requests are checked in the order they were made: r[0] is the status query and r[1] the
// send.
TEST_F(Gateway, TheReferenceNumberIsEscapedAndTheDocumentIsOneLineOfBase64) {
  auto client = Client(TSignatureType::stCert_UBD);
  client->NrRef = QStringLiteral("a<b&c");
  client->RefreshStatusAndUPO();
  // 5000 bytes become 6668 Base64 characters (1667 groups of 4), long enough for an encoder that
  // wraps its lines to show up as a mismatch.
  const QByteArray big(5000, 'x');
  client->SendDataWithCert(big);
  const QList<TGatewayRequest> r = NewRequests();
  ASSERT_EQ(r.size(), 2);
  EXPECT_TRUE(r[0].Body.contains("<ns:NumerReferencyjny>a&lt;b&amp;c</ns:NumerReferencyjny>"));
  EXPECT_TRUE(r[1].Body.contains(QByteArray("<ns:Dokument>" + big.toBase64() + "</ns:Dokument>")));
  EXPECT_EQ(r[1].Document, big);
}

// ---- Answers ----------------------------------------------------------------------

struct TAnswerCase {
  // Used both as the test's name and in the reference number ("ref-upper"), so it has to be unique
  // among the rows.
  const char* name;
  int type;
  bool status;  // a status query, else a send
  TGatewayStep step;
  bool ok;
  int errorId;  // 0: none
  const char* errorText;
  // The test presets Status to 7, so 7 here means that the exchange left it alone and 0 that it
  // was reset.
  int statusAfter;
  const char* opisAfter;
};

// Takes the step by value and returns the changed copy, which lets a row adjust a ready-made step
// inside one expression. The plain function pointer accepts just lambdas without captures.
TGatewayStep With(TGatewayStep s, void (*f)(TGatewayStep&)) {
  f(s);
  return s;
}

class GatewayAnswer : public Gateway, public ::testing::WithParamInterface<TAnswerCase> {};

// Scripts one answer, makes one call and compares every result field. Unlike the BadAnswer cases,
// these go through a real exchange, so an empty body and its error 3 can be covered too.
TEST_P(GatewayAnswer, IsReadIntoTheResults) {
  const TAnswerCase& c = GetParam();
  auto client = Client(TSignatureType(c.type));
  client->Status = 7;
  client->NrRef = QStringLiteral("ref-%1").arg(QString::fromLatin1(c.name));
  const QString ref = client->NrRef;
  // Status answers are scripted for a reference number, while answers to sends form a queue, since
  // a send has no number yet.
  if (c.status)
    Server->ScriptStatus(ref, {c.step});
  else
    Server->ScriptSends({c.step});
  const bool ok = c.status ? client->RefreshStatusAndUPO() : client->SendDataWithCert("<a/>");
  EXPECT_EQ(ok, c.ok);
  const std::shared_ptr<IError> e = client->LastError();
  EXPECT_EQ(e ? e->Id() : 0, c.errorId);
  if (e) {
    EXPECT_EQ(e->Text(), QString::fromUtf8(c.errorText));
  }
  // The error was taken out above into e; a second read gives null because LastError hands the
  // error over and forgets it.
  EXPECT_EQ(client->LastError(), nullptr);  // cleared by reading
  EXPECT_EQ(client->Status, c.statusAfter);
  EXPECT_EQ(client->StatusOpis, QString::fromUtf8(c.opisAfter));
  if (c.status) {
    EXPECT_EQ(client->NrRef, ref);
    // The whole answer, tags included, once it carried a readable status;
    // any other answer leaves the last one.
    EXPECT_EQ(client->OutputData.contains(QLatin1String("Envelope>")),
              c.step.Kind == TGatewayStep::TKind::Answer && c.ok);
  } else if (!c.ok) {
    // A failed send leaves no reference number, so nothing can be polled under an old one.
    EXPECT_EQ(client->NrRef, QString());
  } else {
    EXPECT_EQ(client->NrRef, QStringLiteral("ref-given"));
  }
}

// The rows show what survives a bad answer. An empty body leaves a status query at 7 and resets a
// send to 0; a status that is not a number gives 0 in both generations. A number 0 is treated as a
// failure as well, yet its description "zero" is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, GatewayAnswer,
    ::testing::Values(
        TAnswerCase{"upper", 3, true,
                    With(TGatewayStep::Accepted(), [](TGatewayStep& s) { s.UpperCaseTags = true; }), true, 0, "",
                    200, "Przetwarzanie dokumentu zakończone poprawnie, pobierz UPO"},
        TAnswerCase{"edekletters", 0, true, With({}, [](TGatewayStep& s) { s.StatusText = " 2x0 "; }), false, 2,
                    "Wystąpił problem połączeniem: \"nieznany\"", 0, ""},
        TAnswerCase{"letters", 3, true, With({}, [](TGatewayStep& s) { s.StatusText = "abc"; }), false, 2,
                    "Wystąpił problem połączeniem: \"nieznany\"", 0, ""},
        TAnswerCase{"zero", 0, false, TGatewayStep::Status(0, QStringLiteral("zero")), false, 2,
                    "Wystąpił problem połączeniem: \"nieznany\"", 0, "zero"},
        TAnswerCase{"empty", 3, true, With({}, [](TGatewayStep& s) { s.Kind = TGatewayStep::TKind::Empty; }),
                    false, 3, "Wystąpił problem z połączeniem.", 7, ""},
        TAnswerCase{"emptysend", 6, false, With({}, [](TGatewayStep& s) { s.Kind = TGatewayStep::TKind::Empty; }),
                    false, 3, "Wystąpił problem z połączeniem.", 0, ""},
        TAnswerCase{"faultstatus", 0, true,
                    With({}, [](TGatewayStep& s) { s.Kind = TGatewayStep::TKind::Fault; }), true, 0, "", 7, ""},
        TAnswerCase{"faultsend", 0, false,
                    With({}, [](TGatewayStep& s) {
                      s.Kind = TGatewayStep::TKind::Fault;
                      s.StatusOpis = QStringLiteral("Błąd <wewnętrzny>");
                    }),
                    false, 2, "Wystąpił problem połączeniem: \"Błąd <wewnętrzny>\"", 0, ""},
        TAnswerCase{"ubdfaultsend", 3, false,
                    With({}, [](TGatewayStep& s) {
                      s.Kind = TGatewayStep::TKind::Fault;
                      s.StatusOpis = QStringLiteral("Zły dokument");
                    }),
                    false, 2, "Wystąpił problem połączeniem: \"Zły dokument\"", 0, ""},
        TAnswerCase{"htmlsend", 3, false, With({}, [](TGatewayStep& s) { s.Kind = TGatewayStep::TKind::Html; }),
                    false, 2, "Wystąpił problem połączeniem: \"Usluga niedostepna\"", 0, ""},
        TAnswerCase{"given", 7, false,
                    With(TGatewayStep::Status(101, QStringLiteral("Przyjęto")),
                         [](TGatewayStep& s) { s.RefId = QStringLiteral("ref-given"); }),
                    true, 0, "", 101, "Przyjęto"},
        TAnswerCase{"rejected", 4, true, TGatewayStep::Status(409, QStringLiteral("Odrzucony")), true, 0, "", 409,
                    "Odrzucony"},
        // The gateway's text as it wrote it, its markup characters escaped
        // in the answer, in either generation.
        TAnswerCase{"markup", 0, true, TGatewayStep::Status(409, QStringLiteral("Odrzucony: <a> & \"b\"")), true, 0, "",
                    409, "Odrzucony: <a> & \"b\""},
        TAnswerCase{"ubdmarkup", 4, true, TGatewayStep::Status(409, QStringLiteral("Odrzucony: <a> & \"b\"")), true, 0,
                    "", 409, "Odrzucony: <a> & \"b\""}),
    [](const auto& info) { return std::string(info.param.name); });

// This lookup works on text, not on parsed XML. The opening and closing tags may differ in case,
// the first pair wins over the later one, and the value "20 0" comes back with its inner space. A
// closing tag placed before the opening one gives true with an empty value, and no closing tag at
// all gives false.
TEST(GatewayAnswerValue, FirstTagsAnyCaseValuesAsWritten) {
  QByteArray v;
  EXPECT_TRUE(GatewayAnswerValue("<X><NS:Status>20 0</ns:STATUS><ns:status>1</ns:status>", "ns:status", v));
  EXPECT_EQ(v, "20 0");
  EXPECT_TRUE(GatewayAnswerValue("</status><status>", "status", v));
  EXPECT_EQ(v, "");
  EXPECT_FALSE(GatewayAnswerValue("<status>200", "status", v));
}

// ---- Fallback ---------------------------------------------------------------------

struct TFallbackCase {
  // First is the generation that belongs to the type, second the one that is asked after a 300.
  int type;
  bool test;
  const char* first;
  const char* second;
};

class GatewayFallback : public Gateway, public ::testing::WithParamInterface<TFallbackCase> {};

// Status 300 can mean that the document went to the other generation. The test scripts 300 on the
// first and an accepted answer on the second, and expects the caller to see just the latter.
TEST_P(GatewayFallback, A300IsAskedOnceMoreOnTheOtherGenerationOfTheSameSide) {
  const TFallbackCase& c = GetParam();
  // Type and side are part of the number ("fb-0-1" for the first row), so the scripts of the rows
  // cannot mix.
  const QString ref = QStringLiteral("fb-%1-%2").arg(c.type).arg(c.test);
  Server->ScriptStatus(ref, {TGatewayStep::Status(300, QStringLiteral("Brak dokumentu"))},
                       QString::fromLatin1(c.first));
  Server->ScriptStatus(ref, {TGatewayStep::Accepted()}, QString::fromLatin1(c.second));
  TStatusQuery q;
  q.Test = c.test;
  q.NrRef = ref;
  q.Type = TSignatureType(c.type);
  EXPECT_TRUE(RefreshStatusWithFallback(q, Settings()));
  EXPECT_EQ(q.Status, 200);
  EXPECT_TRUE(q.Upo.contains(QLatin1String("Potwierdzenie")));
  const QList<TGatewayRequest> r = NewRequests();
  // Exactly two: the second answer is final, and the query must not go back to the first
  // generation.
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(r[0].Generation, QString::fromLatin1(c.first));
  EXPECT_EQ(r[1].Generation, QString::fromLatin1(c.second));
  // The second query stays on the same side; a test document must not be looked up in production,
  // nor the reverse.
  EXPECT_EQ(r[1].Test, c.test);
  EXPECT_EQ(r[1].NrRef, ref);
}

INSTANTIATE_TEST_SUITE_P(BothWays, GatewayFallback,
                         ::testing::Values(TFallbackCase{0, true, "EDEK", "UBD"}, TFallbackCase{2, false, "EDEK", "UBD"},
                                           TFallbackCase{6, true, "UBD", "EDEK"},
                                           TFallbackCase{3, false, "UBD", "EDEK"}));

// Status 0 makes the query fail. RefreshStatusWithFallback must then leave the caller's fields as
// they were, so a passing fault cannot overwrite the 102 that decides what happens to the document
// next.
TEST_F(Gateway, AFailedStatusQueryLeavesTheDocumentAlone) {
  TStatusQuery q;
  q.NrRef = QStringLiteral("fails");
  q.Status = 102;
  q.StatusOpis = QStringLiteral("było");
  Server->ScriptStatus(q.NrRef, {TGatewayStep::Status(0)});
  EXPECT_FALSE(RefreshStatusWithFallback(q, Settings()));
  EXPECT_EQ(q.Status, 102);
  EXPECT_EQ(q.StatusOpis, QStringLiteral("było"));
}

// An error page (HTTP 503), a SOAP fault and an empty body bring no news
// about a document: an accepted one keeps its status and receipt, a waiting
// one its status. The page and the fault still answer true (polling goes
// on), the empty body fails with error 3; the status query reports neither
// as read and says why.
class GatewayNoNews : public Gateway,
                      public ::testing::WithParamInterface<std::tuple<TGatewayStep::TKind, int>> {};

// Checks the same scripted answer at two levels, first through the component and then through
// RefreshStatusWithFallback. Starting from 200 covers a document that already has its receipt, and
// from 301 one that is still waiting.
TEST_P(GatewayNoNews, TheDocumentKeepsItsStatusAndReceipt) {
  const auto [kind, before] = GetParam();
  const QString ref = QStringLiteral("nonews-%1-%2").arg(int(kind)).arg(before);
  const QString receipt = before == 200 ? QStringLiteral("<Potwierdzenie>UPO</Potwierdzenie>") : QString();
  Server->ScriptStatus(ref, {TGatewayStep::Of(kind)});
  auto c = Client(TSignatureType::stCert_EDEK);
  c->NrRef = ref;
  c->Status = before;
  c->StatusOpis = QStringLiteral("było");
  c->OutputData = receipt;
  const bool empty = kind == TGatewayStep::TKind::Empty;
  // The component returns true for a page or a fault, so callers must look at AnswerHadStatus to
  // learn whether anything new was read.
  EXPECT_EQ(c->RefreshStatusAndUPO(), !empty);
  EXPECT_FALSE(c->AnswerHadStatus());
  const std::shared_ptr<IError> e = c->LastError();
  EXPECT_EQ(e ? e->Id() : 0, empty ? 3 : 0);
  EXPECT_EQ(c->Status, before);
  EXPECT_EQ(c->StatusOpis, QStringLiteral("było"));
  EXPECT_EQ(c->OutputData, receipt);
  EXPECT_EQ(c->NrRef, ref);

  // At this level all three kinds return false, because no status was read. The note carries the
  // reason, so a caller can show why the document has not moved.
  TStatusQuery q;
  q.Test = true;
  q.NrRef = ref;
  q.Status = before;
  q.StatusOpis = QStringLiteral("było");
  q.Upo = receipt;
  EXPECT_FALSE(RefreshStatusWithFallback(q, Settings()));
  EXPECT_EQ(q.Status, before);
  EXPECT_EQ(q.StatusOpis, QStringLiteral("było"));
  EXPECT_EQ(q.Upo, receipt);
  const QString why = kind == TGatewayStep::TKind::Html    ? NoStatusText(QStringLiteral("Usluga niedostepna"))
                      : kind == TGatewayStep::TKind::Fault ? NoStatusText(QStringLiteral("Blad serwera"))
                                                           : NoAnswerText();
  EXPECT_EQ(q.Note, why);
}

// Three kinds of answer and two starting states give six tests.
INSTANTIATE_TEST_SUITE_P(PageFaultEmpty, GatewayNoNews,
                         ::testing::Combine(::testing::Values(TGatewayStep::TKind::Html, TGatewayStep::TKind::Fault,
                                                              TGatewayStep::TKind::Empty),
                                            ::testing::Values(200, 301)));

// An answer far longer than any real one is refused while it arrives: the
// component says so and keeps none of it.
TEST_F(Gateway, AFiftyMegabyteAnswerIsRefusedWithItsMessage) {
  TGatewayStep huge = TGatewayStep::Accepted();
  // 50 MB is well over the limit of 8 MB named in the message below, so the answer has to be
  // refused before it has arrived in full.
  huge.PaddingBytes = 50 * 1024 * 1024;
  Server->ScriptStatus(QStringLiteral("huge"), {huge});
  auto c = Client(TSignatureType::stCert_EDEK);
  c->Settings().ReadTimeoutMs = 120000;  // the stand-in makes 50 MB first, slowly on a loaded machine
  c->NrRef = QStringLiteral("huge");
  c->Status = 301;
  EXPECT_FALSE(c->RefreshStatusAndUPO());
  const std::shared_ptr<IError> e = c->LastError();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Id(), 2);
  EXPECT_EQ(e->Text(), ConnectionProblemText(AnswerTooLargeText()));
  EXPECT_EQ(AnswerTooLargeText(), QStringLiteral("odpowiedź serwera jest większa niż 8 MB i została odrzucona"));
  // The earlier status survives the refusal, so the document goes on being polled.
  EXPECT_EQ(c->Status, 301);
  EXPECT_TRUE(c->OutputData.isEmpty());
  // A long answer below the cap is read as usual.
  TGatewayStep longer = TGatewayStep::Accepted();
  // 1 MB of padding stays under the cap, and the same component reads it: the refusal before has
  // left no lasting state behind.
  longer.PaddingBytes = 1024 * 1024;
  Server->ScriptStatus(QStringLiteral("long"), {longer});
  c->NrRef = QStringLiteral("long");
  EXPECT_TRUE(c->RefreshStatusAndUPO());
  EXPECT_EQ(c->Status, 200);
}

// Exchanges run at once at the gateway: of two sends started together, the
// one answered after the shorter delay finishes first.
TEST_F(Gateway, TwoSendsFinishInTheOrderOfTheirDelays) {
  // The delays lie far apart (1500 and 100 ms) so that the finishing order does not hang on thread
  // scheduling. Each answer carries its own reference number, which tells the test which send it
  // belonged to.
  TGatewayStep slow = TGatewayStep::Status(301);
  slow.RefId = QStringLiteral("slow");
  slow.DelayMs = 1500;
  TGatewayStep fast = TGatewayStep::Status(301);
  fast.RefId = QStringLiteral("fast");
  fast.DelayMs = 100;
  Server->ScriptSends({slow, fast});
  std::mutex lock;
  QStringList finished;
  // Each thread makes its own client, so nothing but the list of results is shared, and the lock
  // protects that. It is taken after the exchange; held during it, it would put the two sends in
  // sequence.
  const auto send = [&] {
    auto c = Client(TSignatureType::stPIT_EDEK);
    const bool ok = c->SendDataWithoutCert("<Deklaracja/>");
    std::lock_guard<std::mutex> guard(lock);
    finished << (ok ? c->NrRef : QStringLiteral("failed"));
  };
  std::thread first(send);
  // The second starts once the first is at the gateway (so the first takes
  // the slow answer).
  QElapsedTimer t;
  // The wait is bounded at 5 seconds, so a first send that does not reach the gateway leads to a
  // failed check and not to a hanging test.
  t.start();
  while (NewRequests().isEmpty() && t.elapsed() < 5000) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::thread second(send);
  first.join();
  second.join();
  EXPECT_EQ(finished, QStringList({QStringLiteral("fast"), QStringLiteral("slow")}));
  // The server has answered earlier tests of this suite too, so just the last two entries belong
  // to this one.
  EXPECT_EQ(Server->AnswerOrder().mid(Server->AnswerOrder().size() - 2),
            QStringList({QStringLiteral("fast"), QStringLiteral("slow")}));
  // Without this, two sends handled one after the other might go unnoticed.
  EXPECT_GE(Server->PeakInFlight(), 2);
}

TEST(GatewayStatusClass, TheClassesOfTheMinistrysList) {
  using C = TGatewayStatusClass;
  // The rows sit at the edges of the ranges: 0 and below is not sent, 200 to 299 accepted, 300 to
  // 399 in processing, 400 and above rejected. Between 1 and 199 the values 101 and 102 stand
  // apart from their neighbours 100 and 103, which are faulty.
  const std::pair<int, C> table[] = {
      {-5, C::NotSent},    {0, C::NotSent},     {1, C::Faulty},      {99, C::Faulty},
      {100, C::Faulty},    {101, C::Resend},    {102, C::AskAgain},  {103, C::Faulty},
      {199, C::Faulty},    {200, C::Accepted},  {299, C::Accepted},  {300, C::Processing},
      {301, C::Processing}, {399, C::Processing}, {400, C::Rejected}, {419, C::Rejected},
      {499, C::Rejected},  {999, C::Rejected},
  };
  for (const auto& [status, expected] : table) EXPECT_EQ(GatewayStatusClass(status), expected) << status;
}

TEST_F(Gateway, ASendAnswered101IsSentAgainWithTheSameComponentAndThenPolled) {
  TGatewayStep busy = TGatewayStep::Status(101, QStringLiteral("Przetwarzanie"));
  busy.RefId = QStringLiteral("r101-a");
  // A copy keeps the status 101 and its text and changes just the reference number, so the test
  // can see that every send received a new one.
  TGatewayStep busyAgain = busy;
  busyAgain.RefId = QStringLiteral("r101-b");
  TGatewayStep taken = TGatewayStep::Status(300, QStringLiteral("Brak dokumentu"));
  taken.RefId = QStringLiteral("r101-final");
  // The order matters: the steps are handed out one per send, so the third send is the first to
  // get something other than 101.
  Server->ScriptSends({busy, busyAgain, taken});
  Server->ScriptStatus(QStringLiteral("r101-final"), {TGatewayStep::Status(301), TGatewayStep::Accepted()});
  auto c = Client(TSignatureType::stPIT_EDEK);
  // The sending thread's road: at most three sends while the answer is 101.
  QStringList refs;
  int sends = 0;
  // The counter is raised before the status is looked at: after the third send it is 3 and the
  // loop ends whatever the answer was. A send answered with 101 returns true, so the decision to
  // repeat rests on the status and not on the result.
  do {
    ASSERT_TRUE(c->SendDataWithoutCert("<Deklaracja/>"));
    EXPECT_FALSE(c->LastError());
    refs << c->NrRef;
  } while (++sends < 3 && ResendAfterStatus(c->Status));
  EXPECT_EQ(refs, QStringList({QStringLiteral("r101-a"), QStringLiteral("r101-b"), QStringLiteral("r101-final")}));
  EXPECT_EQ(c->Status, 300);
  EXPECT_EQ(GatewayStatusClass(c->Status), TGatewayStatusClass::Processing);
  // Then polling under the last reference number until the receipt comes.
  ASSERT_TRUE(c->RefreshStatusAndUPO());
  EXPECT_EQ(c->Status, 301);
  ASSERT_TRUE(c->RefreshStatusAndUPO());
  EXPECT_EQ(c->Status, 200);
  EXPECT_TRUE(c->OutputData.contains(QLatin1String("Potwierdzenie")));
  const QList<TGatewayRequest> r = NewRequests();
  // Three sends and two status queries, with no request in between.
  ASSERT_EQ(r.size(), 5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r[i].Operation, QStringLiteral("sendUnsignDocument"));
  EXPECT_EQ(r[3].NrRef, QStringLiteral("r101-final"));
  EXPECT_EQ(r[4].Operation, QStringLiteral("requestUPO"));
}

// ---- Peers, time-outs, aborts -----------------------------------------------------

TEST_F(Gateway, AWrongHostNameAndAnUntrustedCertificateAreRefusedWithoutADialogOnASendingThread) {
  // Atomic because the handler may be called on the thread that sends.
  std::atomic<int> dialogs{0};
  SetCertificateMessageHandler([&](const QString&, const QString&) { ++dialogs; });
  // A second authority that the settings do not list. Its server has a proper certificate of its
  // own, so the unknown issuer is the only difference from the usual gateway.
  TTestPki otherPki(koltar::testing::MakeTempDir(QStringLiteral("other")));
  TStandInGateway untrusted(otherPki);
  struct TCase {
    TGatewaySettings settings;
    const char* reason;
    const char* host;
  };
  // The same server and authority as usual, addressed by a name the certificate was not issued
  // for, which leaves the name check as the one thing that can fail.
  TGatewaySettings wrongHost = Settings(QStringLiteral("localhost"));
  TGatewaySettings strange = Settings();
  strange.EdekTestUrl = untrusted.Endpoint(QStringLiteral("EDEK"), true);
  for (const TCase& c : {TCase{wrongHost, "Identity mismatch", "localhost"}, TCase{strange, "Unknown CA", "127.0.0.1"}}) {
    TSendDataEDeklaracje client;
    client.Settings() = c.settings;
    client.GatewayTest = true;
    client.NrRef = QStringLiteral("stare");
    client.Status = 5;
    bool ok = true;
    // The send runs outside the main thread, where no dialog may appear and the refusal has to
    // become an error. Joining at once makes it safe to read ok and the client's fields
    // afterwards.
    std::thread([&] { ok = client.SendDataWithoutCert("<a/>"); }).join();
    EXPECT_FALSE(ok);
    const auto e = client.LastError();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Id(), 2);
    // Two texts are nested: the outer one reports a connection problem and the inner one names the
    // certificate fault and the host, for example "Identity mismatch" and localhost.
    EXPECT_EQ(e->Text(), QStringLiteral("Wystąpił problem połączeniem: \"Wystąpił problem \"%1\" z certyfikatem "
                                        "strony %2.\"")
                             .arg(QString::fromLatin1(c.reason), QString::fromLatin1(c.host)));
    EXPECT_EQ(client.Status, 0);
    EXPECT_EQ(client.NrRef, QString());
  }
  EXPECT_EQ(dialogs.load(), 0);
  // Neither server may have seen a request: the peer is refused during the handshake, before the
  // document leaves the computer.
  EXPECT_TRUE(NewRequests().isEmpty());
  EXPECT_TRUE(untrusted.Requests().isEmpty());
  // The handler refers to a local counter of this test and must not outlive it.
  SetCertificateMessageHandler(nullptr);
}

TEST_F(Gateway, AProxyThatWantsCredentialsAsksNothingOnASendingThread) {
  struct TPrompt : IVosk2LIBLoginPasswordForm {
    std::atomic<int> asked{0};
    bool Execute(const QString&, QString&, QString&) override {
      ++asked;
      // False means that the user gave no credentials, so the exchange fails on both threads and
      // the number of prompts is the only difference.
      return false;
    }
  };
  auto prompt = std::make_shared<TPrompt>();
  RegisterLoginPasswordFormProvider([prompt] { return prompt; });
  // A proxy that answers each request with 407, so the exchange cannot get past it without
  // credentials.
  koltar::testing::TLocalHttpServer proxy([](const koltar::testing::TLocalRequest&) {
    return koltar::testing::HttpAnswer(407, "Proxy Authentication Required", "",
                                       {"Proxy-Authenticate: Basic realm=\"p\""});
  });
  // Returns true when the send failed with error 2, so both calls below expect true. The proxy
  // address is passed in the packed settings text that the component takes for its Internet
  // settings.
  const auto send = [&] {
    auto c = Client(TSignatureType::stPIT_EDEK);
    c->SetInternetSettings(PackText(QStringLiteral("Proxy=127.0.0.1:%1\r\nUseUserProxy=1\r\n").arg(proxy.Port())));
    const bool ok = c->SendDataWithoutCert("<a/>");
    const auto e = c->LastError();
    return !ok && e && e->Id() == 2;
  };
  bool failed = false;
  // On this thread the component must not ask: a form opened from a sending thread would have no
  // message loop of its own to serve it.
  std::thread([&] { failed = send(); }).join();
  EXPECT_TRUE(failed);
  EXPECT_EQ(prompt->asked.load(), 0);
  EXPECT_FALSE(proxy.Requests().isEmpty());  // it went to the proxy, which refused it
  // On the user-interface thread the same exchange may ask.
  EXPECT_TRUE(send());
  // The count goes from 0 to 1, which also proves that the provider was registered properly and
  // that the zero before was no accident.
  EXPECT_EQ(prompt->asked.load(), 1);
  RegisterLoginPasswordFormProvider(nullptr);
  // The document must not fall back to a direct connection when the proxy refuses it.
  EXPECT_TRUE(NewRequests().isEmpty());
}

TEST_F(Gateway, AStalledAnswerEndsAtTheTimeOutAndAnAbortEndsItAtOnce) {
  TGatewayStep slow = TGatewayStep::Status(200);
  // The answer comes after 1500 ms, five times the read time-out of 300 ms set below, so the
  // client gives up first.
  slow.DelayMs = 1500;
  Server->ScriptStatus(QStringLiteral("slow"), {slow});
  auto client = Client(TSignatureType::stCert_EDEK);
  client->Settings().ReadTimeoutMs = 300;
  client->NrRef = QStringLiteral("slow");
  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(client->RefreshStatusAndUPO());
  // The bound is generous for a slow machine and still far below the usual time-out of 10 seconds,
  // so it shows that the shorter value was used.
  EXPECT_LT(timer.elapsed(), 3000);
  auto e = client->LastError();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Id(), 2);

  // The server is still busy with the first answer: the second one waits.
  client->Settings().ReadTimeoutMs = 20000;
  // Abort is called from another thread while the main thread is blocked in the query, which is
  // how a user's cancel reaches a running exchange.
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    client->Abort();
  });
  timer.restart();
  EXPECT_FALSE(client->RefreshStatusAndUPO());
  // The thread uses the client by reference, so it has to end before the client is used again or
  // destroyed.
  stopper.join();
  // With a read time-out of 20 seconds, ending within 3 can only come from the abort.
  EXPECT_LT(timer.elapsed(), 3000);
  e = client->LastError();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Id(), 2);
  // An aborted client cannot be used again; a new exchange needs a new component.
  EXPECT_FALSE(client->RefreshStatusAndUPO());  // an aborted component stays stopped
}

// ---- SendData --------------------------------------------------------------------

TEST_F(Gateway, SendDataSignsWhenAskedAndSendInputDataJoinsTrimmedLines) {
  auto client = Client(TSignatureType::stCert_UBD);
  client->UseCerificate = true;
  QByteArray seen;
  // Stands in for the signer. It records what it was given, so the test can check that signing
  // happens after the lines are joined and before the document is sent.
  client->OnGetSignedData = [&](TSendDataEDeklaracje*, const QByteArray& data, QByteArray& signedData) {
    seen = data;
    signedData = "<Signed>" + data + "</Signed>";
    return true;
  };
  // Every line is trimmed at its ends, tabs and a leading no-break space included, and the lines
  // are joined with nothing between them, so the indentation of the input does not get into the
  // signed bytes.
  client->InputData = {QStringLiteral("  \t<a>"), QString(QChar(0x00A0)) + QStringLiteral(" x\u00A0y"),
                       QStringLiteral("</a>ł")};
  EXPECT_TRUE(client->SendInputData());
  EXPECT_EQ(seen, QStringLiteral("<a>x y</a>ł").toUtf8());
  client->UseCerificate = false;
  EXPECT_TRUE(client->SendData(QStringLiteral("<b/>")));
  const QList<TGatewayRequest> r = NewRequests();
  ASSERT_EQ(r.size(), 2);
  // Type 3 with a certificate goes to the UBD operation. With UseCerificate off, the same client
  // sends the document unsigned through EDEK, and the callback is not needed.
  EXPECT_EQ(r[0].Operation, QStringLiteral("WyslijDokument"));
  EXPECT_EQ(r[0].Document, "<Signed>" + seen + "</Signed>");
  EXPECT_EQ(r[1].Operation, QStringLiteral("sendUnsignDocument"));
  EXPECT_EQ(r[1].Document, "<b/>");
}

// Ordinals below 0 and from 8 on are refused, so a number read from a stored record cannot become
// an invalid type.
TEST(SignatureTypeTables, NamesOfEveryOrdinal) {
  TSignatureType t;
  EXPECT_FALSE(SignatureTypeFromOrdinal(8, t));
  EXPECT_FALSE(SignatureTypeFromOrdinal(-1, t));
  ASSERT_TRUE(SignatureTypeFromOrdinal(4, t));
  EXPECT_EQ(SignatureTypeNodeName(t).actual, QStringLiteral("podp:DaneAutoryzujace"));
  EXPECT_EQ(SignatureFieldsName(t).actual, QStringLiteral("PESEL,NIP,Nazwisko,ImiePierwsze,DataUrodzenia,Kwota"));
  // The order of the names differs between the tables: here ImiePierwsze stands before Nazwisko,
  // while the list of type 4 above has them the other way round. Values therefore have to be
  // matched by name and not by position.
  EXPECT_EQ(SignatureFieldsName(TSignatureType::stPIT_EDEK).old,
            QStringLiteral("podp:PESEL,podp:NIP,podp:ImiePierwsze,podp:Nazwisko,podp:DataUrodzenia,podp:Kwota"));
  EXPECT_EQ(SignatureFieldsName(TSignatureType::stMPO_UBD).actual,
            QStringLiteral("NumerIdentyfikacyjny,PodstawaObliczeniaPodatku,KwotaPodatku"));
  EXPECT_EQ(SignatureTypeNodeName(TSignatureType::stCertZ_UBD).old, QString());
}

// ---- Fuzz -------------------------------------------------------------------------

TEST(GatewayAnswerFuzz, TheReaderKeepsItsPromisesOnMutatedAnswers) {
  // Two generations and four operations give eight well-formed answers as starting points,
  // including pairs of a generation with an operation of the other one.
  std::vector<QByteArray> seeds;
  for (const char* gen : {"EDEK", "UBD"})
    for (const char* op : {"sendDocument", "requestUPO", "WyslijDokument", "PobierzUpo"})
      seeds.push_back(TStandInGateway::AnswerBody(QString::fromLatin1(gen), QString::fromLatin1(op),
                                                  TGatewayStep::Accepted(), QStringLiteral("r1")));
  // The fixed seed 2717 makes every run go through the same answers, so a failing run number can
  // be reproduced. The word list holds tags and values the reader looks for, which brings the
  // mutations to its decisions sooner than random bytes would.
  koltar::testing::SeededMutator m(2717, {"<ns:status>", "</ns:status>", "<Status>", "</status>", "<refId>",
                                          "</ns:refid>", "<statusOpis>", "0", "-1", "\xC5", "<faultstring>"},
                                   seeds);
  const TGatewayOperation ops[] = {TGatewayOperation::sendDocument, TGatewayOperation::requestUPO,
                                   TGatewayOperation::WyslijDokument, TGatewayOperation::PobierzUpo};
  // One component reads all the answers, so state that leaks from one reading into the next has a
  // chance to show up.
  TSendDataEDeklaracje c;
  for (int run = 0; run < 3000; ++run) {
    const QByteArray answer = m.Next();
    // The operations take turns, 750 runs each, whatever answer was mutated; a send may thus meet
    // the answer of a status query.
    const TGatewayOperation op = ops[run % 4];
    const bool status = op == TGatewayOperation::requestUPO || op == TGatewayOperation::PobierzUpo;
    // Status and number are set anew in each run to give known values to compare with. OutputData
    // is carried over on purpose and noted in previous, since just a status answer may change it.
    c.Status = 5;
    c.NrRef = QStringLiteral("r0");
    const QString previous = c.OutputData;
    const bool ok = c.ReadAnswer(op, answer);
    const auto e = c.LastError();
    // The result and the error must agree in both directions: no failure without an error and no
    // error after a success.
    ASSERT_EQ(ok, e == nullptr) << run;
    if (e) {
      // Error 3 is left for an exchange that brought an empty body; the reader itself reports its
      // failures with id 2.
      ASSERT_EQ(e->Id(), 2) << run;
    }
    if (!status && !ok) {
      ASSERT_TRUE(c.Status == 0 && c.NrRef.isEmpty()) << run;
    }
    if (ok) {
      // Zero stands for "not sent", so no successful reading may end with it.
      ASSERT_NE(c.Status, 0) << run;
    }
    if (status && ok && !c.AnswerHadStatus()) {
      ASSERT_EQ(c.Status, 5) << run;  // no news changes nothing
    }
    // A status answer is kept whole when it carried a status; any other
    // leaves the last one.
    if (status && ok && c.AnswerHadStatus()) {
      ASSERT_EQ(c.OutputData, QString::fromUtf8(answer)) << run;
    } else if (status) {
      ASSERT_EQ(c.OutputData, previous) << run;
    }
  }
}

}  // namespace

}  // namespace UEDeklaracjeComponents_test
