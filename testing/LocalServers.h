#pragma once

// Test servers on 127.0.0.1 only: a tiny HTTP or HTTPS server (also a proxy
// stand-in) in a thread, and `openssl s_server` started as a child process.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

typedef struct ssl_ctx_st SSL_CTX;

namespace koltar::testing {

struct TLocalRequest {
  QByteArray Method;
  QByteArray Target;  // as on the request line (absolute for a proxy)
  QList<QPair<QByteArray, QByteArray>> Headers;
  QByteArray Body;
  QByteArray Header(const QByteArray& name) const;  // first of that name, any case
};

// A whole HTTP/1.1 answer ("Connection: close" added).
QByteArray HttpAnswer(int status, const QByteArray& reason, const QByteArray& body,
                      const QList<QByteArray>& extraHeaders = {});

// The server side of TLS: a PEM certificate (with any intermediates after
// it) and its PEM key, e.g. a leaf of TTestPki.
struct TTlsIdentity {
  QString CertFile;
  QString KeyFile;
};

// Serves each connection with one answer from the handler, then closes it.
// Every accepted connection is served on its own thread, so exchanges run
// at once and a slow answer holds up only its own (the handler is called
// from those threads at the same time). With a TLS identity it speaks HTTPS
// only; a client that refuses the certificate (or speaks plain HTTP) is
// counted and dropped.
class TLocalHttpServer {
 public:
  using THandler = std::function<QByteArray(const TLocalRequest&)>;
  explicit TLocalHttpServer(THandler handler);
  TLocalHttpServer(THandler handler, const TTlsIdentity& tls);
  ~TLocalHttpServer();
  int Port() const { return FPort; }
  bool Tls() const { return FTls != nullptr; }
  // "http://127.0.0.1:<port>" ("https://" in TLS mode); another host name
  // (e.g. "localhost") for a name the certificate does not carry.
  QString BaseUrl(const QString& host = QStringLiteral("127.0.0.1")) const;
  QList<TLocalRequest> Requests() const;
  // Connections whose TLS handshake failed.
  int FailedHandshakes() const { return FFailedHandshakes.load(); }
  // The refused handshake is counted on the server's connection thread,
  // which may still be reading the client's alert when the client has given
  // up: waits up to `limitMs` for the count to reach `atLeast`.
  int AwaitFailedHandshakes(int atLeast, int limitMs = 5000) const;
  // Set when the server is being stopped: a handler that waits on purpose
  // polls it.
  bool Stopping() const { return FStop.load(); }
  // The most requests that were in the handler at one moment.
  int PeakInFlight() const { return FPeakInFlight.load(); }

 private:
  struct TConnectionThread {
    std::thread Thread;
    std::shared_ptr<std::atomic<bool>> Done;
  };
  void Start();
  void Run();
  void Serve(int fd);
  THandler FHandler;
  SSL_CTX* FTls = nullptr;
  int FListen = -1;
  int FPort = 0;
  std::atomic<bool> FStop{false};
  std::atomic<int> FFailedHandshakes{0};
  std::atomic<int> FInFlight{0};
  std::atomic<int> FPeakInFlight{0};
  mutable std::mutex FLock;
  QList<TLocalRequest> FRequests;
  std::mutex FConnectionsLock;
  std::list<TConnectionThread> FConnections;
  std::thread FThread;  // accepts
};

// A port on 127.0.0.1 that nothing listens on (at the moment of the call).
int FreeLocalPort();
// Waits until something accepts connections on 127.0.0.1:port.
bool WaitForLocalPort(int port, int timeoutMs = 5000);
// Whether the openssl command-line tool can be run.
bool HaveOpensslTool();

// `openssl s_server -www` on 127.0.0.1 with the given certificate and key
// (and extra arguments); stopped by the destructor.
class TOpensslServer {
 public:
  TOpensslServer(const QString& certFile, const QString& keyFile, const QStringList& extraArgs = {});
  ~TOpensslServer();
  bool Running() const { return FRunning; }
  int Port() const { return FPort; }
  QString Url(const QString& host = QStringLiteral("127.0.0.1")) const;
  QString Output();

 private:
  QProcess FProcess;
  int FPort = 0;
  bool FRunning = false;
};

}  // namespace koltar::testing
