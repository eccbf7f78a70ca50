// The gateway client against the stand-in gateway on 127.0.0.1: the exact
// request of every operation of both generations, reading answers (tag case,
// missing tags, letters, empty bodies, faults, pages that bring no news, an
// answer too long to read), the status fallback, exchanges in parallel,
// refused peers (wrong host name, untrusted certificate), time-outs and
// aborts, and a bounded fuzz run of the answer reader.

#include "ekspedonlib/sending/UEDeklaracjeComponents.h"

#include "testing/FuzzMutator.h"
#include "testing/StandInGateway.h"
#include "testing/TestEnvironment.h"
#include "testing/TestPki.h"
#include "testing/LocalServers.h"
#include "vosk2lib/UVosk2LIBInternetSettings.h"
#include "vosk2lib/UVosk2LibUtils.h"
#include "vosk2lib/ekspedon/UVosk2LIBInternetSettings.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
  static void SetUpTestSuite() {
    Pki = new TTestPki(koltar::testing::MakeTempDir(QStringLiteral("gw")));
    Server = new TStandInGateway(*Pki);
  }
  static void TearDownTestSuite() {
    delete Server;
    delete Pki;
  }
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
  EXPECT_EQ(r.Path, (c.test ? "/test/" : "/prod/") + QByteArray(c.generation).toLower() + "/uslugi/dokumenty");
  EXPECT_EQ(r.SoapAction, QByteArray(c.soapAction));
  EXPECT_EQ(r.ContentType, "text/xml");
  EXPECT_EQ(r.AcceptCharset, "utf-8");
  EXPECT_TRUE(r.Body.endsWith("Envelope>\r\n"));
  EXPECT_EQ(r.Body.count("\r\n"), 1);
  EXPECT_TRUE(r.Body.contains(QByteArray("<" + QByteArray(c.requestElement) + ">"))) << r.Body.constData();

  const bool status = c.call == TCall::Status;
  const TGatewayOperation op = [&] {
    for (int i = 0; i <= int(TGatewayOperation::PobierzUpo); ++i) {
      const QByteArray body = GatewayEnvelope(TGatewayOperation(i), status ? "abc123" : document.toBase64(),
                                              TStandInGateway::UbdNamespace());
      if (body == r.Body) return TGatewayOperation(i);
    }
    return TGatewayOperation(-1);
  }();
  EXPECT_NE(int(op), -1) << "the body is no envelope of ours";
  if (status) {
    EXPECT_EQ(r.NrRef, QStringLiteral("abc123"));
    EXPECT_EQ(client->NrRef, QStringLiteral("abc123"));
    EXPECT_EQ(client->Status, 200);
  } else {
    EXPECT_EQ(r.Document, document);
    EXPECT_TRUE(client->NrRef.startsWith(QLatin1String("ref")));
    EXPECT_EQ(client->Status, 100);
    EXPECT_EQ(client->OutputData, QString());  // sends leave it alone
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryTypeAndCall, GatewayOperation,
    ::testing::Values(
        TOperationCase{0, TCall::WithCert, true, "EDEK", "sendDocument", "ns1:sendDocument", "\"urn:sendDocument\""},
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
        TOperationCase{2, TCall::Status, true, "EDEK", "requestUPO", "ns1:requestUPO",
                       "\"urn:requestUPO#requestUPO\""},
        TOperationCase{5, TCall::Status, false, "EDEK", "requestUPO", "ns1:requestUPO",
                       "\"urn:requestUPO#requestUPO\""},
        TOperationCase{4, TCall::Status, true, "UBD", "PobierzUpo", "ns:PobierzUpoPytanie", "\"urn:\""},
        TOperationCase{6, TCall::Status, false, "UBD", "PobierzUpo", "ns:PobierzUpoPytanie", "\"urn:\""}));

TEST(GatewayEnvelope, ExactTextsOfBothGenerations) {
  EXPECT_EQ(GatewayEnvelope(TGatewayOperation::sendUnsignDocument, "QUJD", QStringLiteral("urn:x")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
            "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:ns1=\"urn:sendUnsignDocument\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
            "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>"
            "<ns1:sendUnsignDocument><param0 xsi:type=\"xsd:string\">QUJD</param0></ns1:sendUnsignDocument>"
            "</SOAP-ENV:Body></SOAP-ENV:Envelope>\r\n");
  EXPECT_EQ(GatewayEnvelope(TGatewayOperation::PobierzUpo, "r1", QStringLiteral("https://h/ns")),
            "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\" "
            "xmlns:ns=\"https://h/ns\"><soap:Header/><soap:Body><ns:PobierzUpoPytanie><ns:NumerReferencyjny>r1"
            "</ns:NumerReferencyjny></ns:PobierzUpoPytanie></soap:Body></soap:Envelope>\r\n");
}

TEST_F(Gateway, TheReferenceNumberIsEscapedAndTheDocumentIsOneLineOfBase64) {
  auto client = Client(TSignatureType::stCert_UBD);
  client->NrRef = QStringLiteral("a<b&c");
  client->RefreshStatusAndUPO();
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
  const char* name;
  int type;
  bool status;  // a status query, else a send
  TGatewayStep step;
  bool ok;
  int errorId;  // 0: none
  const char* errorText;
  int statusAfter;
  const char* opisAfter;
};

TGatewayStep With(TGatewayStep s, void (*f)(TGatewayStep&)) {
  f(s);
  return s;
}

class GatewayAnswer : public Gateway, public ::testing::WithParamInterface<TAnswerCase> {};

TEST_P(GatewayAnswer, IsReadIntoTheResults) {
  const TAnswerCase& c = GetParam();
  auto client = Client(TSignatureType(c.type));
  client->Status = 7;
  client->NrRef = QStringLiteral("ref-%1").arg(QString::fromLatin1(c.name));
  const QString ref = client->NrRef;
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
    EXPECT_EQ(client->NrRef, QString());
  } else {
    EXPECT_EQ(client->NrRef, QStringLiteral("ref-given"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GatewayAnswer,
    ::testing::Values(
        TAnswerCase{"upper", 0, true,
                    With(TGatewayStep::Accepted(), [](TGatewayStep& s) { s.UpperCaseTags = true; }), true, 0, "",
                    200, "Sesja przetworzona poprawnie – UPO dostępne"},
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
                    false, 2, "Wystąpił problem połączeniem: \"Błąd &lt;wewnętrzny&gt;\"", 0, ""},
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
                    "Odrzucony"}),
    [](const auto& info) { return std::string(info.param.name); });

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
  int type;
  bool test;
  const char* first;
  const char* second;
};

class GatewayFallback : public Gateway, public ::testing::WithParamInterface<TFallbackCase> {};

TEST_P(GatewayFallback, A300IsAskedOnceMoreOnTheOtherGenerationOfTheSameSide) {
  const TFallbackCase& c = GetParam();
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
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(r[0].Generation, QString::fromLatin1(c.first));
  EXPECT_EQ(r[1].Generation, QString::fromLatin1(c.second));
  EXPECT_EQ(r[1].Test, c.test);
  EXPECT_EQ(r[1].NrRef, ref);
}

INSTANTIATE_TEST_SUITE_P(BothWays, GatewayFallback,
                         ::testing::Values(TFallbackCase{0, true, "EDEK", "UBD"}, TFallbackCase{2, false, "EDEK", "UBD"},
                                           TFallbackCase{6, true, "UBD", "EDEK"},
                                           TFallbackCase{3, false, "UBD", "EDEK"}));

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
  EXPECT_EQ(c->RefreshStatusAndUPO(), !empty);
  EXPECT_FALSE(c->AnswerHadStatus());
  const std::shared_ptr<IError> e = c->LastError();
  EXPECT_EQ(e ? e->Id() : 0, empty ? 3 : 0);
  EXPECT_EQ(c->Status, before);
  EXPECT_EQ(c->StatusOpis, QStringLiteral("było"));
  EXPECT_EQ(c->OutputData, receipt);
  EXPECT_EQ(c->NrRef, ref);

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

INSTANTIATE_TEST_SUITE_P(PageFaultEmpty, GatewayNoNews,
                         ::testing::Combine(::testing::Values(TGatewayStep::TKind::Html, TGatewayStep::TKind::Fault,
                                                              TGatewayStep::TKind::Empty),
                                            ::testing::Values(200, 301)));

// An answer far longer than any real one is refused while it arrives: the
// component says so and keeps none of it.
TEST_F(Gateway, AFiftyMegabyteAnswerIsRefusedWithItsMessage) {
  TGatewayStep huge = TGatewayStep::Accepted();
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
  EXPECT_EQ(c->Status, 301);
  EXPECT_TRUE(c->OutputData.isEmpty());
  // A long answer below the cap is read as usual.
  TGatewayStep longer = TGatewayStep::Accepted();
  longer.PaddingBytes = 1024 * 1024;
  Server->ScriptStatus(QStringLiteral("long"), {longer});
  c->NrRef = QStringLiteral("long");
  EXPECT_TRUE(c->RefreshStatusAndUPO());
  EXPECT_EQ(c->Status, 200);
}

// Exchanges run at once at the gateway: of two sends started together, the
// one answered after the shorter delay finishes first.
TEST_F(Gateway, TwoSendsFinishInTheOrderOfTheirDelays) {
  TGatewayStep slow = TGatewayStep::Status(301);
  slow.RefId = QStringLiteral("slow");
  slow.DelayMs = 1500;
  TGatewayStep fast = TGatewayStep::Status(301);
  fast.RefId = QStringLiteral("fast");
  fast.DelayMs = 100;
  Server->ScriptSends({slow, fast});
  std::mutex lock;
  QStringList finished;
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
  t.start();
  while (NewRequests().isEmpty() && t.elapsed() < 5000) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::thread second(send);
  first.join();
  second.join();
  EXPECT_EQ(finished, QStringList({QStringLiteral("fast"), QStringLiteral("slow")}));
  EXPECT_EQ(Server->AnswerOrder().mid(Server->AnswerOrder().size() - 2),
            QStringList({QStringLiteral("fast"), QStringLiteral("slow")}));
  EXPECT_GE(Server->PeakInFlight(), 2);
}

TEST(GatewayStatusClass, TheSystemsMeaningOfEveryRange) {
  using C = TGatewayStatusClass;
  const std::pair<int, C> table[] = {
      {-5, C::NotSent},        {0, C::NotSent},          {1, C::Rejected},       {99, C::Rejected},
      {100, C::Processing},    {101, C::Processing},     {102, C::AwaitingFinal}, {198, C::Processing},
      {199, C::Rejected},      {200, C::Accepted},       {298, C::Accepted},     {299, C::Rejected},
      {300, C::AwaitingFinal}, {301, C::AwaitingFinal},  {398, C::AwaitingFinal}, {399, C::Rejected},
      {400, C::Rejected},      {413, C::Rejected},       {999, C::Rejected},
  };
  for (const auto& [status, expected] : table) EXPECT_EQ(GatewayStatusClass(status), expected) << status;
  for (const int status : {0, 100, 102, 198, 200, 300, 301, 400}) EXPECT_FALSE(ResendAfterStatus(status)) << status;
  EXPECT_TRUE(ResendAfterStatus(101));
}

TEST_F(Gateway, ASendAnswered101IsSentAgainWithTheSameComponentAndThenPolled) {
  TGatewayStep busy = TGatewayStep::Status(101, QStringLiteral("Przetwarzanie"));
  busy.RefId = QStringLiteral("r101-a");
  TGatewayStep busyAgain = busy;
  busyAgain.RefId = QStringLiteral("r101-b");
  TGatewayStep taken = TGatewayStep::Status(300, QStringLiteral("Brak dokumentu"));
  taken.RefId = QStringLiteral("r101-final");
  Server->ScriptSends({busy, busyAgain, taken});
  Server->ScriptStatus(QStringLiteral("r101-final"), {TGatewayStep::Status(301), TGatewayStep::Accepted()});
  auto c = Client(TSignatureType::stPIT_EDEK);
  // The sending thread's road: at most three sends while the answer is 101.
  QStringList refs;
  int sends = 0;
  do {
    ASSERT_TRUE(c->SendDataWithoutCert("<Deklaracja/>"));
    EXPECT_FALSE(c->LastError());
    refs << c->NrRef;
  } while (++sends < 3 && ResendAfterStatus(c->Status));
  EXPECT_EQ(refs, QStringList({QStringLiteral("r101-a"), QStringLiteral("r101-b"), QStringLiteral("r101-final")}));
  EXPECT_EQ(c->Status, 300);
  EXPECT_EQ(GatewayStatusClass(c->Status), TGatewayStatusClass::AwaitingFinal);
  // Then polling under the last reference number until the receipt comes.
  ASSERT_TRUE(c->RefreshStatusAndUPO());
  EXPECT_EQ(c->Status, 301);
  ASSERT_TRUE(c->RefreshStatusAndUPO());
  EXPECT_EQ(c->Status, 200);
  EXPECT_TRUE(c->OutputData.contains(QLatin1String("Potwierdzenie")));
  const QList<TGatewayRequest> r = NewRequests();
  ASSERT_EQ(r.size(), 5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(r[i].Operation, QStringLiteral("sendUnsignDocument"));
  EXPECT_EQ(r[3].NrRef, QStringLiteral("r101-final"));
  EXPECT_EQ(r[4].Operation, QStringLiteral("requestUPO"));
}

// ---- Peers, time-outs, aborts -----------------------------------------------------

TEST_F(Gateway, AWrongHostNameAndAnUntrustedCertificateAreRefusedWithoutADialogOnASendingThread) {
  std::atomic<int> dialogs{0};
  SetCertificateMessageHandler([&](const QString&, const QString&) { ++dialogs; });
  TTestPki otherPki(koltar::testing::MakeTempDir(QStringLiteral("other")));
  TStandInGateway untrusted(otherPki);
  struct TCase {
    TGatewaySettings settings;
    const char* reason;
    const char* host;
  };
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
    std::thread([&] { ok = client.SendDataWithoutCert("<a/>"); }).join();
    EXPECT_FALSE(ok);
    const auto e = client.LastError();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Id(), 2);
    EXPECT_EQ(e->Text(), QStringLiteral("Wystąpił problem połączeniem: \"Wystąpił problem \"%1\" z certyfikatem "
                                        "strony %2.\"")
                             .arg(QString::fromLatin1(c.reason), QString::fromLatin1(c.host)));
    EXPECT_EQ(client.Status, 0);
    EXPECT_EQ(client.NrRef, QString());
  }
  EXPECT_EQ(dialogs.load(), 0);
  EXPECT_TRUE(NewRequests().isEmpty());
  EXPECT_TRUE(untrusted.Requests().isEmpty());
  SetCertificateMessageHandler(nullptr);
}

TEST_F(Gateway, AProxyThatWantsCredentialsAsksNothingOnASendingThread) {
  struct TPrompt : IVosk2LIBLoginPasswordForm {
    std::atomic<int> asked{0};
    bool Execute(const QString&, QString&, QString&) override {
      ++asked;
      return false;
    }
  };
  auto prompt = std::make_shared<TPrompt>();
  RegisterLoginPasswordFormProvider([prompt] { return prompt; });
  koltar::testing::TLocalHttpServer proxy([](const koltar::testing::TLocalRequest&) {
    return koltar::testing::HttpAnswer(407, "Proxy Authentication Required", "",
                                       {"Proxy-Authenticate: Basic realm=\"p\""});
  });
  const auto send = [&] {
    auto c = Client(TSignatureType::stPIT_EDEK);
    c->SetInternetSettings(PackText(QStringLiteral("Proxy=127.0.0.1:%1\r\nUseUserProxy=1\r\n").arg(proxy.Port())));
    const bool ok = c->SendDataWithoutCert("<a/>");
    const auto e = c->LastError();
    return !ok && e && e->Id() == 2;
  };
  bool failed = false;
  std::thread([&] { failed = send(); }).join();
  EXPECT_TRUE(failed);
  EXPECT_EQ(prompt->asked.load(), 0);
  EXPECT_FALSE(proxy.Requests().isEmpty());  // it went to the proxy, which refused it
  // On the user-interface thread the same exchange may ask.
  EXPECT_TRUE(send());
  EXPECT_EQ(prompt->asked.load(), 1);
  RegisterLoginPasswordFormProvider(nullptr);
  EXPECT_TRUE(NewRequests().isEmpty());
}

TEST_F(Gateway, AStalledAnswerEndsAtTheTimeOutAndAnAbortEndsItAtOnce) {
  TGatewayStep slow = TGatewayStep::Status(200);
  slow.DelayMs = 1500;
  Server->ScriptStatus(QStringLiteral("slow"), {slow});
  auto client = Client(TSignatureType::stCert_EDEK);
  client->Settings().ReadTimeoutMs = 300;
  client->NrRef = QStringLiteral("slow");
  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(client->RefreshStatusAndUPO());
  EXPECT_LT(timer.elapsed(), 3000);
  auto e = client->LastError();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Id(), 2);

  // The server is still busy with the first answer: the second one waits.
  client->Settings().ReadTimeoutMs = 20000;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    client->Abort();
  });
  timer.restart();
  EXPECT_FALSE(client->RefreshStatusAndUPO());
  stopper.join();
  EXPECT_LT(timer.elapsed(), 3000);
  e = client->LastError();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Id(), 2);
  EXPECT_FALSE(client->RefreshStatusAndUPO());  // an aborted component stays stopped
}

// ---- SendData --------------------------------------------------------------------

TEST_F(Gateway, SendDataSignsWhenAskedAndSendInputDataJoinsTrimmedLines) {
  auto client = Client(TSignatureType::stCert_UBD);
  client->UseCerificate = true;
  QByteArray seen;
  client->OnGetSignedData = [&](TSendDataEDeklaracje*, const QByteArray& data, QByteArray& signedData) {
    seen = data;
    signedData = "<Signed>" + data + "</Signed>";
    return true;
  };
  client->InputData = {QStringLiteral("  \t<a>"), QString(QChar(0x00A0)) + QStringLiteral(" x\u00A0y"),
                       QStringLiteral("</a>ł")};
  EXPECT_TRUE(client->SendInputData());
  EXPECT_EQ(seen, QStringLiteral("<a>x y</a>ł").toUtf8());
  client->UseCerificate = false;
  EXPECT_TRUE(client->SendData(QStringLiteral("<b/>")));
  const QList<TGatewayRequest> r = NewRequests();
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(r[0].Operation, QStringLiteral("WyslijDokument"));
  EXPECT_EQ(r[0].Document, "<Signed>" + seen + "</Signed>");
  EXPECT_EQ(r[1].Operation, QStringLiteral("sendUnsignDocument"));
  EXPECT_EQ(r[1].Document, "<b/>");
}

TEST(SignatureTypeTables, NamesOfEveryOrdinal) {
  TSignatureType t;
  EXPECT_FALSE(SignatureTypeFromOrdinal(8, t));
  EXPECT_FALSE(SignatureTypeFromOrdinal(-1, t));
  ASSERT_TRUE(SignatureTypeFromOrdinal(4, t));
  EXPECT_EQ(SignatureTypeNodeName(t).actual, QStringLiteral("podp:DaneAutoryzujace"));
  EXPECT_EQ(SignatureFieldsName(t).actual, QStringLiteral("PESEL,NIP,Nazwisko,ImiePierwsze,DataUrodzenia,Kwota"));
  EXPECT_EQ(SignatureFieldsName(TSignatureType::stPIT_EDEK).old,
            QStringLiteral("podp:PESEL,podp:NIP,podp:ImiePierwsze,podp:Nazwisko,podp:DataUrodzenia,podp:Kwota"));
  EXPECT_EQ(SignatureFieldsName(TSignatureType::stMPO_UBD).actual,
            QStringLiteral("NumerIdentyfikacyjny,PodstawaObliczeniaPodatku,KwotaPodatku"));
  EXPECT_EQ(SignatureTypeNodeName(TSignatureType::stCertZ_UBD).old, QString());
}

// ---- Fuzz -------------------------------------------------------------------------

TEST(GatewayAnswerFuzz, TheReaderKeepsItsPromisesOnMutatedAnswers) {
  std::vector<QByteArray> seeds;
  for (const char* gen : {"EDEK", "UBD"})
    for (const char* op : {"sendDocument", "requestUPO", "WyslijDokument", "PobierzUpo"})
      seeds.push_back(TStandInGateway::AnswerBody(QString::fromLatin1(gen), QString::fromLatin1(op),
                                                  TGatewayStep::Accepted(), QStringLiteral("r1")));
  koltar::testing::SeededMutator m(2717, {"<ns:status>", "</ns:status>", "<Status>", "</status>", "<refId>",
                                          "</ns:refid>", "<statusOpis>", "0", "-1", "\xC5", "<faultstring>"},
                                   seeds);
  const TGatewayOperation ops[] = {TGatewayOperation::sendDocument, TGatewayOperation::requestUPO,
                                   TGatewayOperation::WyslijDokument, TGatewayOperation::PobierzUpo};
  TSendDataEDeklaracje c;
  for (int run = 0; run < 3000; ++run) {
    const QByteArray answer = m.Next();
    const TGatewayOperation op = ops[run % 4];
    const bool status = op == TGatewayOperation::requestUPO || op == TGatewayOperation::PobierzUpo;
    c.Status = 5;
    c.NrRef = QStringLiteral("r0");
    const QString previous = c.OutputData;
    const bool ok = c.ReadAnswer(op, answer);
    const auto e = c.LastError();
    ASSERT_EQ(ok, e == nullptr) << run;
    if (e) {
      ASSERT_EQ(e->Id(), 2) << run;
    }
    if (!status && !ok) {
      ASSERT_TRUE(c.Status == 0 && c.NrRef.isEmpty()) << run;
    }
    if (ok) {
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
