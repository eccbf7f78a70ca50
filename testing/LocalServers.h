#pragma once

// Test servers on 127.0.0.1 only: a tiny HTTP server (also a proxy
// stand-in) in a thread, and `openssl s_server` started as a child process.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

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

// Serves each connection with one answer from the handler, then closes it.
class TLocalHttpServer {
 public:
  using THandler = std::function<QByteArray(const TLocalRequest&)>;
  explicit TLocalHttpServer(THandler handler);
  ~TLocalHttpServer();
  int Port() const { return FPort; }
  QString BaseUrl() const;  // "http://127.0.0.1:<port>"
  QList<TLocalRequest> Requests() const;

 private:
  void Run();
  THandler FHandler;
  int FListen = -1;
  int FPort = 0;
  std::atomic<bool> FStop{false};
  mutable std::mutex FLock;
  QList<TLocalRequest> FRequests;
  std::thread FThread;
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
