// The sending library's internet settings and HTTPS client: its options, the
// server-certificate check against local TLS servers with a test CA, the
// proxy header check, POST and redirects. Every server is on 127.0.0.1.

#include "vosk2lib/ekspedon/UVosk2LIBInternetSettings.h"

#include "testing/LocalServers.h"
#include "testing/TestPki.h"
#include "testing/TestEnvironment.h"

#include "vosk2lib/UVosk2ZLib.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <chrono>

#include <thread>

#include <mutex>

#include <map>

#include <memory>

namespace UVosk2LIBInternetSettings_test {

using namespace koltar::testing;

namespace {

// Starts from the library's own options, so the tests run with its pack level and secret key, and
// replaces just the two sources that depend on the machine: secrets come from the given store and
// the system proxy lookup returns empty values.
TInternetSettingsOptions TestOptions(std::shared_ptr<ISecretStore> store) {
  TInternetSettingsOptions o = ekspedon::LibraryInternetSettingsOptions();
  o.Secrets = std::move(store);
  o.SystemProxy = [] { return TSystemProxyValues{}; };
  return o;
}

// Builds the packed form that SetasString and CreateHTTPClientFromSettings take, so the cases can
// be written as plain Key=value lines.
QString Packed(const QString& plain, int level = kPackTextBestLevel) { return PackText(plain, level); }

}  // namespace

// ---- Options of the library copy --------------------------------------------------

TEST(EkspedonInternetSettings, PacksAtBestLevelAndNeverWritesThePassword) {
  auto store = std::make_shared<TMemorySecretStore>();
  ekspedon::TVosk2LIBInternetSettings s(TestOptions(store));
  s.SetasString(Packed(QStringLiteral("Proxy=h:1\r\nUserName=jan\r\nPassword=stare\r\nUseUserProxy=1\r\n")));
  EXPECT_EQ(s.Password(), QStringLiteral("stare"));  // an old clear password is still read
  // Reading a clear password must not move it: the flag stays false and the store stays empty, and
  // the store is checked again after asString.
  EXPECT_FALSE(s.PasswordMigrated());
  EXPECT_EQ(store->Count(), 0);

  const QString packed = s.asString();
  // The settings text is Base64 around a zlib stream, so the stream's two header bytes show once
  // it is decoded. The top two bits of 0xDA are 11, the strongest compression class.
  const QByteArray raw = QByteArray::fromBase64(packed.toLatin1());
  ASSERT_GE(raw.size(), 2);
  EXPECT_EQ(quint8(raw[0]), 0x78);
  EXPECT_EQ(quint8(raw[1]), 0xDA);  // zlib header of level 9
  // Together with the store check below this shows that saving drops the password: it is neither
  // in the packed text nor moved to the store.
  EXPECT_FALSE(UnpackText(packed).contains(QLatin1String("stare")));
  EXPECT_EQ(store->Count(), 0);
}

TEST(EkspedonInternetSettings, ReadsThePasswordFromTheKeyring) {
  auto store = std::make_shared<TMemorySecretStore>();
  // Stored under the key named by the library's options. TestOptions keeps that key, so the
  // settings object looks in the same place.
  store->Store(ekspedon::LibraryInternetSettingsOptions().SecretKey, QStringLiteral("zkeyringu"));
  ekspedon::TVosk2LIBInternetSettings s(TestOptions(store));
  // The Password= line is empty, so the value read back can come only from the store.
  s.SetasString(Packed(QStringLiteral("Proxy=h:1\r\nUserName=jan\r\nPassword=\r\nUseUserProxy=1\r\n")));
  EXPECT_EQ(s.Password(), QStringLiteral("zkeyringu"));
}

// One settings text and the proxy that the client built from it must have. useSSL chooses between
// the http= and https= entries of a per-protocol list.
struct TClientProxyCase {
  const char* plain;
  bool useSSL;
  bool enabled;
  const char* server;
  int port;
};

class EkspedonClientProxy : public ::testing::TestWithParam<TClientProxyCase> {};

TEST_P(EkspedonClientProxy, ProxyOfTheClient) {
  const TClientProxyCase& c = GetParam();
  auto client = ekspedon::CreateHTTPClientFromSettings(Packed(QString::fromUtf8(c.plain)), c.useSSL,
                                                       TestOptions(std::make_shared<TMemorySecretStore>()));
  EXPECT_EQ(client->ProxyParams().Enabled, c.enabled);
  EXPECT_EQ(client->ProxyParams().Server, QString::fromUtf8(c.server));
  EXPECT_EQ(client->ProxyParams().Port, c.port);
  // Revocation checking must be on in each case, whatever the proxy text and useSSL say.
  EXPECT_TRUE(client->Certificates().CheckRevocation);
}

// A single host:port serves both schemes, while from http=a:1;https=b:2 a client with useSSL takes
// b:2 and one without takes a:1. IgnoreProxy=1 wins over UseUserProxy=1. The port 80x does not
// parse and becomes 0, yet the proxy stays enabled with server a. An empty text gives no proxy.
INSTANTIATE_TEST_SUITE_P(
    Cases, EkspedonClientProxy,
    ::testing::Values(TClientProxyCase{"Proxy=proxyhost:8080\r\nUseUserProxy=1\r\n", true, true, "proxyhost", 8080},
                      TClientProxyCase{"Proxy=proxyhost:8080\r\nUseUserProxy=1\r\n", false, true, "proxyhost", 8080},
                      TClientProxyCase{"Proxy=http=a:1;https=b:2\r\nUseUserProxy=1\r\n", true, true, "b", 2},
                      TClientProxyCase{"Proxy=http=a:1;https=b:2\r\nUseUserProxy=1\r\n", false, true, "a", 1},
                      TClientProxyCase{"Proxy=a:1\r\nUseUserProxy=1\r\nIgnoreProxy=1\r\n", false, false, "", 0},
                      TClientProxyCase{"Proxy=a:80x\r\nUseUserProxy=1\r\n", false, true, "a", 0},
                      TClientProxyCase{"", true, false, "", 0}));

TEST(EkspedonClient, NullSettingsGiveAClientWithoutProxy) {
  // Null is a valid argument here and means no proxy; the second argument still decides UseSSL().
  auto client = ekspedon::CreateHTTPClient(nullptr, true);
  EXPECT_FALSE(client->ProxyParams().Enabled);
  EXPECT_TRUE(client->UseSSL());
}

// ---- Plain HTTP behaviour ------------------------------------------------------------

TEST(EkspedonClient, GetTextOnlyFor200AndInTheLibraryCodePage) {
  TLocalHttpServer server([](const TLocalRequest& r) {
    if (r.Target == "/ok") return HttpAnswer(200, "OK", QByteArray("Za\xBF\xF3\xB3\xE6"));  // Windows-1250
    return HttpAnswer(404, "Not Found", "brak");
  });
  ekspedon::TMainElHTTPSClient client;
  // The client must turn the bytes BF, F3, B3 and E6 into ż, ó, ł and ć. Taken as UTF-8 they would
  // be malformed.
  EXPECT_EQ(client.Get(server.BaseUrl() + QStringLiteral("/ok")), QStringLiteral("Zażółć"));
  EXPECT_EQ(client.ResponseCode(), 200);
  int ends = 0;
  // Set after the first request, so the counter covers just the one for /missing.
  client.OnGetEnd = [&](void*) { ++ends; };
  // For a 404 the text overload returns an empty string and drops the body "brak" without raising;
  // the status has to be taken from ResponseCode().
  EXPECT_EQ(client.Get(server.BaseUrl() + QStringLiteral("/missing")), QString());
  EXPECT_EQ(client.ResponseCode(), 404);
  EXPECT_EQ(ends, 1);
}

TEST(EkspedonClient, GetNeedsAStreamAndRaisesOnTransportFailure) {
  ekspedon::TMainElHTTPSClient client;
  // A null stream is a caller's error and raises std::logic_error, not the EHTTPError of a failed
  // transfer. FAIL() returns from the test, so the catch block sees nothing but what Get raised.
  try {
    client.Get(QStringLiteral("http://127.0.0.1:1/"), nullptr);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Assertion failure");
  }
  int ends = 0;
  client.OnGetEnd = [&](void*) { ++ends; };
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  // The port was just found free, so the connection is refused and no status line arrives, which
  // is why ResponseCode() is 0 below.
  EXPECT_THROW(client.Get(QStringLiteral("http://127.0.0.1:%1/").arg(FreeLocalPort()), &out), EHTTPError);
  EXPECT_EQ(ends, 1);  // also after a failure
  EXPECT_EQ(client.ResponseCode(), 0);
}

TEST(EkspedonClient, PostSendsItsHeadersAndKeepsAnyAnswer) {
  TLocalHttpServer server([](const TLocalRequest&) { return HttpAnswer(500, "Internal Server Error", "<fault/>"); });
  ekspedon::TMainElHTTPSClient client;
  client.RequestParameters().CustomHeaders = {QStringLiteral("SOAPAction: \"urn:sendDocument\"")};
  client.RequestParameters().ContentType = QStringLiteral("text/xml");
  client.RequestParameters().AcceptCharset = QStringLiteral("utf-8");
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  // Post takes no stream argument; the body of the answer goes to the stream set here.
  client.SetOutputStream(&out);
  // A SOAP fault comes with status 500 and a body that the caller needs, so Post returns the code
  // and keeps the body instead of raising.
  EXPECT_EQ(client.Post(server.BaseUrl() + QStringLiteral("/uslugi/dokumenty"), "<env/>\r\n"), 500);
  EXPECT_EQ(out.data(), QByteArray("<fault/>"));
  // An ASSERT, because first() below must not be called on an empty list.
  ASSERT_EQ(server.Requests().size(), 1);
  const TLocalRequest r = server.Requests().first();
  EXPECT_EQ(r.Method, "POST");
  EXPECT_EQ(r.Header("SOAPAction"), "\"urn:sendDocument\"");
  EXPECT_EQ(r.Header("Content-Type"), "text/xml");
  EXPECT_EQ(r.Header("Accept-Charset"), "utf-8");
  EXPECT_EQ(r.Body, "<env/>\r\n");
}

TEST(EkspedonClient, PostFollowsOnly303UnlessRedirectionIsOn) {
  TLocalHttpServer server([](const TLocalRequest& r) {
    if (r.Target == "/found") return HttpAnswer(302, "Found", "", {"Location: /target"});
    if (r.Target == "/see") return HttpAnswer(303, "See Other", "", {"Location: /target"});
    // The body echoes the request method, so the test can see which method reached the target.
    return HttpAnswer(200, "OK", "target:" + r.Method);
  });
  ekspedon::TMainElHTTPSClient client;
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  client.SetOutputStream(&out);
  // With redirection off the 302 itself is the result, and the caller has to deal with it.
  EXPECT_EQ(client.Post(server.BaseUrl() + QStringLiteral("/found"), "x"), 302);
  EXPECT_EQ(client.Post(server.BaseUrl() + QStringLiteral("/see"), "x"), 200);
  // The requests of this test share the buffer, so just its end is compared. "GET" shows that
  // following a 303 turned the POST into a GET.
  EXPECT_TRUE(out.data().endsWith("target:GET"));
  client.SetRedirectionOn(true);
  // The same request as the first one, now followed to /target. The status alone is checked, not
  // the method used there.
  EXPECT_EQ(client.Post(server.BaseUrl() + QStringLiteral("/found"), "x"), 200);
}

// ---- Proxy ----------------------------------------------------------------------------

TEST(EkspedonClient, ProxyThatWantsCredentialsMakesTheHolderForget) {
  TLocalHttpServer proxy([](const TLocalRequest&) {
    return HttpAnswer(407, "Proxy Authentication Required", "", {"Proxy-Authenticate: Basic realm=\"p\""});
  });
  const QString plain = QStringLiteral("Proxy=127.0.0.1:%1\r\nUseUserProxy=1\r\n").arg(proxy.Port());
  auto client = ekspedon::CreateHTTPClientFromSettings(Packed(plain), false,
                                                       TestOptions(std::make_shared<TMemorySecretStore>()));
  ASSERT_NE(SharedProxyAuth(), nullptr);
  // The holder is reached through a free function and not through the client. Credentials are
  // planted in it so that the test can see the 407 clear them.
  SharedProxyAuth()->SetCredentials(QStringLiteral("stary"), QStringLiteral("haslo"));
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  // The 407 is returned as a status and not raised, although the client has just thrown the
  // credentials away.
  EXPECT_EQ(client->Get(QStringLiteral("http://127.0.0.1:9/plik"), &out), 407);
  EXPECT_EQ(SharedProxyAuth()->login(), QString());
  ASSERT_EQ(proxy.Requests().size(), 1);
  // A request through an HTTP proxy carries the absolute URL as its target, so this shows that the
  // proxy was asked and not port 9. The single request shows that the client did not retry after
  // the 407.
  EXPECT_EQ(proxy.Requests().first().Target, "http://127.0.0.1:9/plik");
}

TEST(EkspedonClient, AsksTheRegisteredPromptBeforeAGetThroughAProxy) {
  // Answers at once in place of a dialog: it keeps the caption it was called with and hands fixed
  // credentials back through the two reference parameters.
  struct TPrompt : IVosk2LIBLoginPasswordForm {
    QString caption;
    bool Execute(const QString& c, QString& login, QString& password) override {
      caption = c;
      login = QStringLiteral("ola");
      password = QStringLiteral("sekret");
      return true;
    }
  };
  auto prompt = std::make_shared<TPrompt>();
  // The lambda holds a copy of the shared pointer, so the form lives as long as it is registered,
  // and the test can still read its caption.
  RegisterLoginPasswordFormProvider([prompt] { return prompt; });
  TLocalHttpServer proxy([](const TLocalRequest&) { return HttpAnswer(200, "OK", "przez proxy"); });
  const QString plain = QStringLiteral("Proxy=127.0.0.1:%1\r\nUseUserProxy=1\r\n").arg(proxy.Port());
  auto client = ekspedon::CreateHTTPClientFromSettings(Packed(plain), false,
                                                       TestOptions(std::make_shared<TMemorySecretStore>()));
  EXPECT_EQ(client->Get(QStringLiteral("http://127.0.0.1:9/")), QStringLiteral("przez proxy"));
  // The provider is registered for the whole process. Left in place, it would answer proxied
  // requests of later tests too.
  RegisterLoginPasswordFormProvider(nullptr);
  EXPECT_EQ(prompt->caption, QStringLiteral("Wpisz dane dostępu do serwera proxy: 127.0.0.1:%1").arg(proxy.Port()));
  ASSERT_EQ(proxy.Requests().size(), 1);
  // Basic credentials are the Base64 of "login:password". They came with the first and only
  // request, so the prompt ran before sending and not in answer to a 407.
  EXPECT_EQ(proxy.Requests().first().Header("Proxy-Authorization"), "Basic " + QByteArray("ola:sekret").toBase64());
  // The entered login stays in the shared holder after the call.
  EXPECT_EQ(SharedProxyAuth()->login(), QStringLiteral("ola"));
}

// ---- Server certificates ------------------------------------------------------------------

namespace {

// The order matters: ServerCertificate takes the kinds from IntermediateCrlDownOcspGood onward as
// the group with an intermediate authority, so a kind without one must stand before it.
enum class TServerKind { Good, Revoked, CrlUnreachable, OtherHost, Expired, OcspStapledRevoked, OcspStapledGood,
                         OcspUnreachable, OcspFetchedGood,
                         // A leaf of an intermediate authority, both naming an OCSP responder and a CRL.
                         IntermediateCrlDownOcspGood, IntermediateOcspSlowCrlGood, IntermediateBothDown,
                         IntermediateRevokedByCrl };

struct TCertCase {
  // Serves as the test's name, the certificate's name and part of its CRL address, so it must be
  // unique and made of letters and digits.
  const char* name;
  TServerKind kind;
  bool trustTestCa;
  const char* reasons;  // nullptr: accepted
};

// Shares one test CA and its CRL and OCSP servers among the cases. The members are static so that
// the captureless handlers can reach the current answers, which a case puts in place before its
// client connects.
class CertificateCheck : public ::testing::TestWithParam<TCertCase> {
 protected:
  static void SetUpTestSuite() {
    // Without the tool the pointers stay null: the test has to skip before using them, and
    // deleting null pointers in the tear-down does nothing.
    if (!HaveOpensslTool()) return;
    folder_ = new QString(MakeTempDir(QStringLiteral("pki")));
    pki_ = new TTestPki(*folder_);
    // The handler reads *crl_ when a request comes in, so it is enough that the array is allocated
    // further down, before the set-up returns.
    crlServer_ = new TLocalHttpServer([](const TLocalRequest&) { return HttpAnswer(200, "OK", *crl_); });
    ocspServer_ = new TLocalHttpServer([](const TLocalRequest& r) {
      // Anything but a POST of the OCSP request type gets 400, so a good result also proves the
      // form of the client's query.
      if (r.Method != "POST" || r.Header("Content-Type") != "application/ocsp-request")
        return HttpAnswer(400, "Bad Request", "");
      return HttpAnswer(200, "OK", *ocspAnswer_, {"Content-Type: application/ocsp-response"});
    });
    // A CRL per name: the intermediate authority's of the root and each
    // leaf's of its issuer.
    crlsServer_ = new TLocalHttpServer([](const TLocalRequest& r) {
      // The test fills this map while the servers are already running, hence the lock on both
      // sides.
      std::lock_guard<std::mutex> lock(crlsLock_);
      const auto it = crls_->find(r.Target);
      return it == crls_->end() ? HttpAnswer(404, "Not Found", "") : HttpAnswer(200, "OK", it->second);
    });
    // A responder that answers only after the client has given up.
    slowOcspServer_ = new TLocalHttpServer([](const TLocalRequest&) {
      // Waits up to 300 × 10 ms = 3 s, well past the client's timeout of 1000 ms. Checking
      // Stopping() lets the server shut down without sitting out the rest.
      for (int i = 0; i < 300 && !slowOcspServer_->Stopping(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return HttpAnswer(200, "OK", *ocspAnswer_, {"Content-Type: application/ocsp-response"});
    });
    crls_ = new std::map<QByteArray, QByteArray>();
    crl_ = new QByteArray();
    ocspAnswer_ = new QByteArray();
  }
  static void TearDownTestSuite() {
    // Each server goes before the data its handler reads: crlsServer_ before crls_, crlServer_
    // before crl_ and both OCSP servers before ocspAnswer_.
    delete slowOcspServer_;
    delete crlsServer_;
    delete crls_;
    delete crlServer_;
    delete ocspServer_;
    delete pki_;
    delete crl_;
    delete ocspAnswer_;
    delete folder_;
  }

  static QString* folder_;
  static TTestPki* pki_;
  static TLocalHttpServer* crlServer_;
  static TLocalHttpServer* ocspServer_;
  static QByteArray* crl_;
  static QByteArray* ocspAnswer_;
  static TLocalHttpServer* crlsServer_;
  static TLocalHttpServer* slowOcspServer_;
  // Maps a request path with its leading slash, such as "/bothdown-ca.crl", to the CRL served
  // there; guarded by crlsLock_.
  static std::map<QByteArray, QByteArray>* crls_;
  static std::mutex crlsLock_;
};

QString* CertificateCheck::folder_ = nullptr;
TTestPki* CertificateCheck::pki_ = nullptr;
TLocalHttpServer* CertificateCheck::crlServer_ = nullptr;
TLocalHttpServer* CertificateCheck::ocspServer_ = nullptr;
QByteArray* CertificateCheck::crl_ = nullptr;
QByteArray* CertificateCheck::ocspAnswer_ = nullptr;
TLocalHttpServer* CertificateCheck::crlsServer_ = nullptr;
TLocalHttpServer* CertificateCheck::slowOcspServer_ = nullptr;
std::map<QByteArray, QByteArray>* CertificateCheck::crls_ = nullptr;
std::mutex CertificateCheck::crlsLock_;

}  // namespace

TEST_P(CertificateCheck, ServerCertificate) {
  if (!HaveOpensslTool()) GTEST_SKIP() << "openssl is not installed";
  const TCertCase& c = GetParam();
  // Nothing listens on this port, so an address under it fails by refusal and not by timeout.
  const QString deadUrl = QStringLiteral("http://127.0.0.1:%1/").arg(FreeLocalPort());
  TTestPki::TLeafOptions o;
  o.Name = QString::fromLatin1(c.name);
  // One address per case: the process keeps a CRL by its address.
  o.CrlUrl = crlServer_->BaseUrl() + QStringLiteral("/%1.crl").arg(o.Name);
  QStringList extra;
  const TTestPki::TIssued* issuer = nullptr;
  const bool viaIntermediate = c.kind >= TServerKind::IntermediateCrlDownOcspGood;
  // Declared outside the if because issuer points to it until the leaf, its CRL and its OCSP
  // answer have been signed.
  TTestPki::TIssued intermediate;
  if (viaIntermediate) {
    TTestPki::TLeafOptions io;
    io.Name = o.Name + QStringLiteral("-ca");
    io.Ca = true;
    io.IpAddresses.clear();
    // The intermediate's own CRL stays reachable and empty in this whole group, so a failure can
    // come only from the leaf's sources.
    io.CrlUrl = crlsServer_->BaseUrl() + QStringLiteral("/%1.crl").arg(io.Name);
    intermediate = pki_->IssueLeaf(io);
    issuer = &intermediate;
    {
      std::lock_guard<std::mutex> lock(crlsLock_);
      (*crls_)["/" + io.Name.toUtf8() + ".crl"] = pki_->MakeCrl({});
    }
    o.Issuer = issuer;
    o.CrlUrl = crlsServer_->BaseUrl() + QStringLiteral("/%1.crl").arg(o.Name);
    o.OcspUrl = ocspServer_->BaseUrl() + QStringLiteral("/ocsp");
    // Makes the server send the intermediate along. The client is given just the root, so without
    // this it could not build the chain.
    extra << QStringLiteral("-cert_chain") << intermediate.CertFile;
  }
  switch (c.kind) {
    case TServerKind::Good:
    case TServerKind::Revoked:
      break;
    case TServerKind::CrlUnreachable:
      o.CrlUrl = deadUrl + QStringLiteral("ca.crl");
      break;
    case TServerKind::OtherHost:
      o.DnsNames = {QStringLiteral("other.invalid")};
      o.IpAddresses.clear();
      break;
    case TServerKind::Expired:
      // Valid from two days ago until a minute ago, so the end date is the one thing wrong.
      o.NotBeforeSeconds = -2 * 86400;
      o.NotAfterSeconds = -60;
      break;
    case TServerKind::OcspStapledRevoked:
    case TServerKind::OcspStapledGood:
    case TServerKind::OcspUnreachable:
      // Leaves a dead responder as the sole address in the certificate. The two stapled kinds can
      // then be decided only by the staple, and OcspUnreachable has no answer at all.
      o.CrlUrl.clear();
      o.OcspUrl = deadUrl;
      break;
    case TServerKind::OcspFetchedGood:
      o.CrlUrl.clear();
      o.OcspUrl = ocspServer_->BaseUrl() + QStringLiteral("/ocsp");
      break;
    case TServerKind::IntermediateCrlDownOcspGood:
      // Replaces just the CRL address; the working responder set above remains, and its good
      // answer must be enough.
      o.CrlUrl = deadUrl + QStringLiteral("leaf.crl");
      break;
    case TServerKind::IntermediateOcspSlowCrlGood:
    case TServerKind::IntermediateRevokedByCrl:
      // The CRL address set above still works while the responder outlasts the timeout, so the CRL
      // decides: an empty one accepts the leaf, one with its serial rejects it.
      o.OcspUrl = slowOcspServer_->BaseUrl() + QStringLiteral("/ocsp");
      break;
    case TServerKind::IntermediateBothDown:
      o.CrlUrl = deadUrl + QStringLiteral("leaf.crl");
      o.OcspUrl = deadUrl;
      break;
  }
  // Issued after the switch because the addresses are part of the certificate, and before the CRL
  // and OCSP answers because these need the issued leaf.
  const TTestPki::TIssued leaf = pki_->IssueLeaf(o);
  *crl_ = pki_->MakeCrl(c.kind == TServerKind::Revoked ? QList<long>{leaf.Serial} : QList<long>{});
  if (viaIntermediate) {
    std::lock_guard<std::mutex> lock(crlsLock_);
    (*crls_)["/" + o.Name.toUtf8() + ".crl"] = pki_->MakeCrl(
        c.kind == TServerKind::IntermediateRevokedByCrl ? QList<long>{leaf.Serial} : QList<long>{}, issuer);
    *ocspAnswer_ = pki_->MakeOcspResponse(leaf, false, issuer);
  }
  if (c.kind == TServerKind::OcspStapledRevoked || c.kind == TServerKind::OcspStapledGood) {
    // The second argument of MakeOcspResponse marks the leaf as revoked, so one call serves both
    // stapled kinds.
    const QString staple = pki_->WriteFile(o.Name + QStringLiteral(".ocsp"),
                                           pki_->MakeOcspResponse(leaf, c.kind == TServerKind::OcspStapledRevoked));
    extra << QStringLiteral("-status_file") << staple;
  }
  if (c.kind == TServerKind::OcspFetchedGood) *ocspAnswer_ = pki_->MakeOcspResponse(leaf, false);

  TOpensslServer server(leaf.CertFile, leaf.KeyFile, extra);
  ASSERT_TRUE(server.Running()) << server.Output().toStdString();

  ekspedon::TMainElHTTPSClient client;
  if (c.trustTestCa) client.Certificates().AdditionalTrust = {pki_->CaFile()};
  // Must stay below the 3 s of the slow responder, or that server would answer in time and the
  // case would test nothing.
  client.Certificates().RevocationTimeoutMs = 1000;
  QStringList shown;
  client.OnCertificateMessage = [&](const QString& caption, const QString& text) {
    EXPECT_EQ(caption, QStringLiteral("Uwaga!"));
    shown << text;
  };
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  // The servers keep the requests of earlier cases, so only growth beyond these counts says
  // something about this one.
  const qsizetype crlFetches = crlServer_->Requests().size();
  const qsizetype ocspFetches = ocspServer_->Requests().size();
  if (!c.reasons) {
    EXPECT_EQ(client.Get(server.Url(), &out), 200);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
    // The revocation source was really asked.
    if (c.kind == TServerKind::Good) {
      EXPECT_GT(crlServer_->Requests().size(), crlFetches);
    }
    if (c.kind == TServerKind::OcspFetchedGood || c.kind == TServerKind::IntermediateCrlDownOcspGood) {
      EXPECT_GT(ocspServer_->Requests().size(), ocspFetches);
    }
    // The CRL is kept until its next update: another connection does not
    // fetch it again.
    if (c.kind == TServerKind::Good || c.kind == TServerKind::IntermediateOcspSlowCrlGood) {
      // Adds up both servers, because the Good case fetches from crlServer_ and the intermediate
      // one from crlsServer_.
      const qsizetype crlsBefore = crlServer_->Requests().size() + crlsServer_->Requests().size();
      // A new client, so the CRL must be kept outside the client object for the count to stay the
      // same.
      ekspedon::TMainElHTTPSClient again;
      again.Certificates() = client.Certificates();
      again.OnCertificateMessage = client.OnCertificateMessage;
      QBuffer out2;
      out2.open(QIODevice::WriteOnly);
      EXPECT_EQ(again.Get(server.Url(), &out2), 200);
      EXPECT_EQ(crlServer_->Requests().size() + crlsServer_->Requests().size(), crlsBefore);
    }
    return;
  }
  // The callback and the exception must carry this same text, so a program without a callback
  // still learns the reason.
  const QString expected =
      QStringLiteral("Wystąpił problem \"") + QString::fromUtf8(c.reasons) + QStringLiteral("\" z certyfikatem strony 127.0.0.1.");
  try {
    client.Get(server.Url(), &out);
    ADD_FAILURE() << "the certificate was accepted";
  } catch (const EHTTPError& e) {
    EXPECT_EQ(e.Kind(), EHTTPError::TKind::Certificate);
    EXPECT_EQ(e.Message(), expected);
  }
  // One failed connection shows one message, even when the text lists two reasons.
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown.first(), expected);
}

// The Good server appears with and without the test CA, which separates trust from revocation.
// Where a leaf names two sources, one usable answer is enough, as in crldownocspgood and
// ocspslowcrlgood; when both fail, both reasons are listed, the CRL first.
INSTANTIATE_TEST_SUITE_P(
    Servers, CertificateCheck,
    ::testing::Values(TCertCase{"trusted", TServerKind::Good, true, nullptr},
                      TCertCase{"untrusted", TServerKind::Good, false, "Unknown CA"},
                      TCertCase{"revoked", TServerKind::Revoked, true, "Revoked"},
                      TCertCase{"crldown", TServerKind::CrlUnreachable, true, "CRL not verified"},
                      TCertCase{"otherhost", TServerKind::OtherHost, true, "Identity mismatch"},
                      TCertCase{"expired", TServerKind::Expired, true, "Expiried"},
                      TCertCase{"staplerevoked", TServerKind::OcspStapledRevoked, true, "Revoked"},
                      TCertCase{"staplegood", TServerKind::OcspStapledGood, true, nullptr},
                      TCertCase{"ocspdown", TServerKind::OcspUnreachable, true, "OCSP not verified"},
                      TCertCase{"ocspfetched", TServerKind::OcspFetchedGood, true, nullptr},
                      TCertCase{"crldownocspgood", TServerKind::IntermediateCrlDownOcspGood, true, nullptr},
                      TCertCase{"ocspslowcrlgood", TServerKind::IntermediateOcspSlowCrlGood, true, nullptr},
                      TCertCase{"bothdown", TServerKind::IntermediateBothDown, true,
                                "CRL not verified, OCSP not verified"},
                      TCertCase{"ocspslowcrlrevoked", TServerKind::IntermediateRevokedByCrl, true, "Revoked"}),
    [](const ::testing::TestParamInfo<TCertCase>& info) { return std::string(info.param.name); });

TEST(CertificateMessage, ListsReasonsInTheirOrder) {
  using namespace CertificateReason;
  // The flags are written as Blocked, Revoked, UnknownCA but come out as Revoked, Unknown CA,
  // Blocked: the function fixes the order, not the caller.
  EXPECT_EQ(CertificateProblemMessage(QStringLiteral("e-deklaracje.test"), Blocked | Revoked | UnknownCA),
            QStringLiteral("Wystąpił problem \"Revoked, Unknown CA, Blocked\" z certyfikatem strony e-deklaracje.test."));
  // 0xFFF has twelve bits set, and each must yield a text of its own.
  EXPECT_EQ(CertificateReasonTexts(0xFFF).size(), 12);
}

}  // namespace UVosk2LIBInternetSettings_test
