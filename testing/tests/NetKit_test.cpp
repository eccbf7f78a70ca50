// The network test kit: the HTTPS mode of the local server is verified by a
// client that trusts only the test root (and refused under another host
// name); connections are served at once, and a server torn down while an
// answer waits does not wait for it; the PKCS#12 files open with their
// password alone and carry the chain, the subject attributes and the
// friendly name asked for.

#include "testing/LocalServers.h"
#include "testing/TestEnvironment.h"
#include "testing/TestPki.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <openssl/pkcs12.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace NetKit_test {

using namespace koltar::testing;

namespace {

// A socket connected to 127.0.0.1:port, or -1.
int ConnectLocal(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(quint16(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

// One HTTPS exchange with a client that trusts only `caFile` and expects
// `host`; answers the body, or "" when the handshake was refused.
QByteArray TlsExchange(int port, const QString& caFile, const QByteArray& host) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  SSL_CTX_load_verify_locations(ctx, caFile.toLocal8Bit().constData(), nullptr);
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
  const int fd = ConnectLocal(port);
  QByteArray answer;
  if (fd >= 0) {
    SSL* ssl = SSL_new(ctx);
    SSL_set_fd(ssl, fd);
    SSL_set1_host(ssl, host.constData());
    if (SSL_connect(ssl) == 1) {
      const QByteArray request = "GET /x HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
      SSL_write(ssl, request.constData(), int(request.size()));
      char buf[4096];
      int n;
      while ((n = SSL_read(ssl, buf, sizeof buf)) > 0) answer.append(buf, n);
    }
    SSL_free(ssl);
    close(fd);
  }
  SSL_CTX_free(ctx);
  return answer;
}

// One plain HTTP exchange: the whole answer, or "" when none came.
QByteArray PlainExchange(int port, const QByteArray& target) {
  const int fd = ConnectLocal(port);
  if (fd < 0) return {};
  QByteArray answer;
  const QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  ::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
  char buf[4096];
  ssize_t n;
  while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) answer.append(buf, n);
  close(fd);
  return answer;
}

}  // namespace

// While one exchange waits in the handler, another is answered; a server
// torn down with two answers still waiting ends at once (the waiting
// handler polls Stopping), so a stalled answer never holds up what comes
// after it.
TEST(LocalHttpServer, ServesConnectionsAtOnceAndStopsWithoutWaitingForAStalledAnswer) {
  TLocalHttpServer* self = nullptr;
  auto server = std::make_unique<TLocalHttpServer>([&self](const TLocalRequest& r) {
    if (r.Target == "/stalled")
      while (!self->Stopping()) QThread::msleep(5);
    return HttpAnswer(200, "OK", r.Target);
  });
  self = server.get();
  const int port = server->Port();
  const auto inHandler = [&](qsizetype n) {
    for (int i = 0; i < 500 && server->Requests().size() < n; ++i) QThread::msleep(10);
    return server->Requests().size() >= n;
  };
  QByteArray first, second;
  std::thread a([&] { first = PlainExchange(port, "/stalled"); });
  ASSERT_TRUE(inHandler(1));
  QElapsedTimer t;
  t.start();
  EXPECT_TRUE(PlainExchange(port, "/fast").endsWith("\r\n\r\n/fast"));
  EXPECT_LT(t.elapsed(), 2000);
  EXPECT_EQ(server->PeakInFlight(), 2);
  std::thread b([&] { second = PlainExchange(port, "/stalled"); });
  ASSERT_TRUE(inHandler(3));
  t.restart();
  server.reset();
  EXPECT_LT(t.elapsed(), 2000);
  a.join();
  b.join();
  EXPECT_TRUE(first.endsWith("/stalled"));
  EXPECT_TRUE(second.endsWith("/stalled"));
}

TEST(LocalHttpsServer, VerifiedByTheTestRootAndRefusedUnderAnotherName) {
  const QString folder = MakeTempDir(QStringLiteral("tls"));
  TTestPki pki(folder);
  TTestPki::TLeafOptions o;
  o.Name = QStringLiteral("server");
  const TTestPki::TIssued leaf = pki.IssueLeaf(o);
  TLocalHttpServer server([](const TLocalRequest&) { return HttpAnswer(200, "OK", "tajne"); },
                          {leaf.CertFile, leaf.KeyFile});
  EXPECT_TRUE(server.Tls());
  EXPECT_EQ(server.BaseUrl(), QStringLiteral("https://127.0.0.1:%1").arg(server.Port()));

  EXPECT_TRUE(TlsExchange(server.Port(), pki.CaFile(), "127.0.0.1").endsWith("\r\n\r\ntajne"));
  ASSERT_EQ(server.Requests().size(), 1);
  EXPECT_EQ(server.Requests()[0].Target, "/x");

  EXPECT_EQ(TlsExchange(server.Port(), pki.CaFile(), "gateway.example"), QByteArray());
  TTestPki other(MakeTempDir(QStringLiteral("tls2")));
  EXPECT_EQ(TlsExchange(server.Port(), other.CaFile(), "127.0.0.1"), QByteArray());
  for (int i = 0; i < 100 && server.FailedHandshakes() < 2; ++i) QThread::msleep(20);  // the server's side ends later
  EXPECT_EQ(server.FailedHandshakes(), 2);
  EXPECT_EQ(server.Requests().size(), 1);
}

TEST(TestPkiPkcs12, OpensWithItsPasswordAndCarriesWhatWasAsked) {
  const QString folder = MakeTempDir(QStringLiteral("p12"));
  TTestPki pki(folder);
  TTestPki::TLeafOptions o;
  o.Name = QStringLiteral("Jan Kowalski");
  o.Signing = true;
  o.Rsa = true;
  o.Subject = {{"C", "PL"}, {"2.5.4.42", "Jan"}, {"2.5.4.4", "Kowalski"}, {"2.5.4.5", "PESEL:80010112345"}};
  o.OtherNames = {QStringLiteral("email:jan@example.com")};
  o.Extensions = {{"certificatePolicies", "critical,1.2.616.1.113527.2.5.1.7"}};
  const TTestPki::TIssued cert = pki.IssueLeaf(o);
  TTestPki::TLeafOptions self = o;
  self.Name = QStringLiteral("own");
  self.SelfSigned = true;
  const TTestPki::TIssued own = pki.IssueLeaf(self);

  struct TCase {
    const TTestPki::TIssued* issued;
    const char* friendly;
    int chain;
  };
  for (const TCase& c : {TCase{&cert, "Mój podpis", 1}, TCase{&own, "", 0}}) {
    const QString file = pki.WritePkcs12(*c.issued, QString::fromUtf8(c.friendly) + QStringLiteral("x.p12"),
                                         QStringLiteral("hasło"), QString::fromUtf8(c.friendly));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray der = f.readAll();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(der.size()));
    ASSERT_NE(p12, nullptr);
    EVP_PKEY* key = nullptr;
    X509* x = nullptr;
    STACK_OF(X509)* ca = nullptr;
    EXPECT_EQ(PKCS12_parse(p12, "zle", &key, &x, &ca), 0);
    ASSERT_EQ(PKCS12_parse(p12, "hasło", &key, &x, &ca), 1);
    EXPECT_EQ(EVP_PKEY_get_base_id(key), EVP_PKEY_RSA);
    EXPECT_EQ(X509_cmp(x, c.issued->Cert), 0);
    EXPECT_EQ(ca ? sk_X509_num(ca) : 0, c.chain);
    int len = 0;
    const unsigned char* alias = X509_alias_get0(x, &len);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(alias), alias ? len : 0), QByteArray(c.friendly));
    char given[64] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(x), NID_givenName, given, sizeof given);
    EXPECT_STREQ(given, "Jan");
    EXPECT_EQ(X509_get_extension_flags(x) & EXFLAG_SS ? 1 : 0, c.chain == 0 ? 1 : 0);
    EVP_PKEY_free(key);
    X509_free(x);
    sk_X509_pop_free(ca, X509_free);
    PKCS12_free(p12);
  }
}

}  // namespace NetKit_test
