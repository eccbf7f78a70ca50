/*
 * Provides servers on the loopback address for tests: one inside the process that speaks HTTP or
 * HTTPS, and one that runs the openssl tool as a child process. In the first, Start opens the port
 * and launches Run, which accepts connections and gives each its own thread in Serve; that thread
 * does the TLS handshake if needed, reads one request, records it, calls the handler and writes
 * back its bytes. FLock guards the recorded requests and FConnectionsLock the list of threads. The
 * destructor stops the accepting thread first and joins the connections after it.
 */
#include "testing/LocalServers.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace koltar::testing {

namespace {

// Port 0 leaves the choice of a free port to the kernel at bind(); getsockname() then tells which
// one it took.
sockaddr_in Loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(quint16(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// One accepted connection, plain or TLS.
struct TConnection {
  int Fd = -1;
  SSL* Ssl = nullptr;
};

bool ReadSome(const TConnection& c, QByteArray& into, int timeoutMs) {
  // Bytes that OpenSSL has already decrypted are no longer visible to poll(), which could then
  // wait out the timeout with data at hand.
  if (!c.Ssl || SSL_pending(c.Ssl) <= 0) {
    pollfd p{c.Fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
  }
  char buf[8192];
  const ssize_t n = c.Ssl ? SSL_read(c.Ssl, buf, int(sizeof buf)) : recv(c.Fd, buf, sizeof buf, 0);
  if (n <= 0) return false;
  into.append(buf, qsizetype(n));
  return true;
}

// One call may take only part of the data, hence the loop. An error ends it silently, as the
// client may have gone on purpose.
void WriteAll(const TConnection& c, const QByteArray& data) {
  qsizetype sent = 0;
  while (sent < data.size()) {
    const ssize_t n = c.Ssl ? SSL_write(c.Ssl, data.constData() + sent, int(data.size() - sent))
                            : send(c.Fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += n;
  }
}

bool ReadRequest(const TConnection& fd, TLocalRequest& r) {
  QByteArray data;
  qsizetype end = -1;
  // The timeout holds for each wait, not for the whole request, and the size limit is checked
  // while the blank line is still missing.
  while ((end = data.indexOf("\r\n\r\n")) < 0)
    if (!ReadSome(fd, data, 3000) || data.size() > 1024 * 1024) return false;
  const QList<QByteArray> lines = data.left(end).split('\n');
  // trimmed() removes the carriage return that splitting at the line feed leaves, and value()
  // gives an empty string for a missing part.
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  r.Method = first.value(0);
  r.Target = first.value(1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(':');
    // Only the first colon separates, so "Host: a:80" gives "Host" and "a:80".
    if (colon > 0) r.Headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
  }
  // Without the header this is 0 and no body is awaited.
  const qsizetype length = r.Header("Content-Length").toLongLong();
  // Part of the body may have come with the head: if 3 of 5 bytes are here, the loop below waits
  // for the other 2.
  r.Body = data.mid(end + 4);
  while (r.Body.size() < length)
    if (!ReadSome(fd, r.Body, 3000)) return false;
  return true;
}

}  // namespace

QByteArray TLocalRequest::Header(const QByteArray& name) const {
  // The first of several headers with the same name wins; a missing one reads the same as an empty
  // one.
  for (const auto& h : Headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  return {};
}

QByteArray HttpAnswer(int status, const QByteArray& reason, const QByteArray& body,
                      const QList<QByteArray>& extraHeaders) {
  QByteArray a = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
  for (const QByteArray& h : extraHeaders) a += h + "\r\n";
  // Announces the close because Serve ends the connection after one exchange.
  a += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  return a;
}

TLocalHttpServer::TLocalHttpServer(THandler handler) : FHandler(std::move(handler)) { Start(); }

TLocalHttpServer::TLocalHttpServer(THandler handler, const TTlsIdentity& tls) : FHandler(std::move(handler)) {
  FTls = SSL_CTX_new(TLS_server_method());
  if (!FTls || SSL_CTX_use_certificate_chain_file(FTls, tls.CertFile.toLocal8Bit().constData()) != 1 ||
      SSL_CTX_use_PrivateKey_file(FTls, tls.KeyFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_check_private_key(FTls) != 1) {
    // The destructor does not run when a constructor throws, so the context is freed here. Start
    // comes later, so there is no thread or socket to undo yet.
    SSL_CTX_free(FTls);
    throw std::runtime_error("test TLS server: unusable certificate or key");
  }
  // SSL_write writes with write(): an answer to a client that gave up must
  // not end the test program.
  signal(SIGPIPE, SIG_IGN);
  Start();
}

void TLocalHttpServer::Start() {
  FListen = socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  setsockopt(FListen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a = Loopback(0);
  bind(FListen, reinterpret_cast<sockaddr*>(&a), sizeof a);
  listen(FListen, 16);
  socklen_t len = sizeof a;
  getsockname(FListen, reinterpret_cast<sockaddr*>(&a), &len);
  FPort = ntohs(a.sin_port);
  // Started last, when the socket listens and FPort is set. Clients may connect as soon as the
  // constructor returns, since the backlog holds them until Run accepts.
  FThread = std::thread([this] { Run(); });
}

TLocalHttpServer::~TLocalHttpServer() {
  FStop = true;
  // Run looks at FStop between polls of 50 ms. Only Run adds to FConnections, so after this join
  // the list can be walked without its lock.
  FThread.join();
  // No new connection starts now; the running ones end (a handler that
  // waits on purpose polls Stopping()).
  for (TConnectionThread& t : FConnections) t.Thread.join();
  FConnections.clear();
  close(FListen);
  SSL_CTX_free(FTls);
}

QString TLocalHttpServer::BaseUrl(const QString& host) const {
  return QStringLiteral("%1://%2:%3").arg(FTls ? QStringLiteral("https") : QStringLiteral("http"), host).arg(FPort);
}

QList<TLocalRequest> TLocalHttpServer::Requests() const {
  std::lock_guard<std::mutex> lock(FLock);
  // Returns a copy made under the lock, so a caller can walk it while connections still add
  // requests.
  return FRequests;
}

void TLocalHttpServer::Run() {
  while (!FStop) {
    pollfd p{FListen, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    const int fd = accept(FListen, nullptr, nullptr);
    if (fd < 0) continue;
    // Each connection on its own thread: a slow exchange holds up only
    // itself. Threads that ended are joined as new ones start.
    std::lock_guard<std::mutex> lock(FConnectionsLock);
    for (auto it = FConnections.begin(); it != FConnections.end();) {
      if (it->Done->load()) {
        it->Thread.join();
        it = FConnections.erase(it);
      } else {
        ++it;
      }
    }
    // Shared by the thread and its list entry, so that Run can see the end of a thread without
    // blocking in join().
    auto done = std::make_shared<std::atomic<bool>>(false);
    FConnections.push_back({std::thread([this, fd, done] {
                              Serve(fd);
                              done->store(true);
                            }),
                            done});
  }
}

int TLocalHttpServer::AwaitFailedHandshakes(int atLeast, int limitMs) const {
  // The server may count a failure later than the client notices it, hence the wait. At the limit
  // the count reached so far is returned, which can be below atLeast.
  for (int waited = 0; FFailedHandshakes.load() < atLeast && waited < limitMs; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return FFailedHandshakes.load();
}

void TLocalHttpServer::Serve(int fd) {
  TConnection c{fd, nullptr};
  bool ready = true;
  if (FTls) {
    // The handshake must not hang the server: a silent client times out.
    timeval limit{3, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    c.Ssl = SSL_new(FTls);
    SSL_set_fd(c.Ssl, fd);
    ready = SSL_accept(c.Ssl) == 1;
    if (!ready) {
      ++FFailedHandshakes;
      ERR_clear_error();
    }
  }
  TLocalRequest request;
  // After a failed handshake or an incomplete request nothing is recorded or answered, and the
  // connection is just closed.
  if (ready && ReadRequest(c, request)) {
    {
      std::lock_guard<std::mutex> lock(FLock);
      // Recorded before the handler runs, so a test can see a request whose handler is still
      // waiting.
      FRequests.append(request);
    }
    const int now = ++FInFlight;
    int peak = FPeakInFlight.load();
    // A failed exchange loads the current peak: with now = 3 and a peak raised meanwhile to 4, the
    // loop ends and keeps the 4.
    while (now > peak && !FPeakInFlight.compare_exchange_weak(peak, now)) {
    }
    // Called without a lock and possibly on several connection threads at once, so a handler must
    // guard its own shared state.
    const QByteArray answer = FHandler(request);
    --FInFlight;
    WriteAll(c, answer);
  }
  if (c.Ssl) {
    if (ready) SSL_shutdown(c.Ssl);
    // SSL_set_fd leaves the descriptor with the caller, so freeing the session does not close it
    // and close() below is still needed.
    SSL_free(c.Ssl);
    ERR_clear_error();
  }
  shutdown(fd, SHUT_RDWR);
  close(fd);
}

int FreeLocalPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = Loopback(0);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  // The port is free again from here on and another process may take it, so a caller must be ready
  // for its bind to fail.
  close(fd);
  return ntohs(a.sin_port);
}

bool WaitForLocalPort(int port, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < timeoutMs) {
    // Each try needs a fresh socket after a failed connect. A successful probe is a real
    // connection that closes without sending anything; a TLocalHttpServer with TLS counts it as a
    // failed handshake.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback(port);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    if (ok) return true;
    QThread::msleep(20);
  }
  return false;
}

bool HaveOpensslTool() { return !QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty(); }

TOpensslServer::TOpensslServer(const QString& certFile, const QString& keyFile, const QStringList& extraArgs) {
  // Each attempt takes a new port. If all three fail, nothing is thrown and FRunning stays false.
  for (int attempt = 0; attempt < 3 && !FRunning; ++attempt) {
    FPort = FreeLocalPort();
    QStringList args{QStringLiteral("s_server"), QStringLiteral("-accept"),
                     QStringLiteral("127.0.0.1:%1").arg(FPort), QStringLiteral("-cert"), certFile,
                     QStringLiteral("-key"), keyFile, QStringLiteral("-www"), QStringLiteral("-quiet")};
    args << extraArgs;
    // Merged so that Output() also returns what the tool writes to its error channel.
    FProcess.setProcessChannelMode(QProcess::MergedChannels);
    FProcess.start(QStringLiteral("openssl"), args);
    if (!FProcess.waitForStarted(3000)) continue;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000 && FProcess.state() == QProcess::Running) {
      if (WaitForLocalPort(FPort, 100)) {
        FRunning = true;
        break;
      }
    }
    if (!FRunning) {
      // QProcess does not start again while its process runs, so this one must end before the next
      // attempt.
      FProcess.kill();
      FProcess.waitForFinished(2000);
    }
  }
}

TOpensslServer::~TOpensslServer() {
  if (FProcess.state() != QProcess::NotRunning) {
    FProcess.kill();
    FProcess.waitForFinished(2000);
  }
}

QString TOpensslServer::Url(const QString& host) const { return QStringLiteral("https://%1:%2/").arg(host).arg(FPort); }

// Reading consumes the output: each call returns only what came since the one before.
QString TOpensslServer::Output() { return QString::fromLocal8Bit(FProcess.readAll()); }

}  // namespace koltar::testing
