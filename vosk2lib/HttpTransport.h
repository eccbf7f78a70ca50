#pragma once

// HTTP and HTTPS requests through libcurl. The server certificate of every
// HTTPS connection is verified by OpenSSL: the chain must end in a trusted
// root (the system's roots plus any extra trust files), every certificate
// must be within its validity period, the host identity must match and, when
// asked, revocation is verified where a certificate names a CRL or an OCSP
// source (a stapled OCSP answer first, else the CRL or the OCSP answer
// fetched with a short time-out).
//
// One session is used by one thread at a time; Abort may be called from any
// thread.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

// Proxy of one session.
struct THttpProxyParams {
  bool Enabled = false;
  QString Server;
  int Port = 0;  // 0: the proxy's default port
  bool BasicAuthentication = false;
  QString UserName;
  QString Password;
};

// The reasons a server certificate is refused, as bit flags, in the order
// the refusal message lists them.
namespace CertificateReason {
enum : unsigned {
  BadData = 1u << 0,
  Revoked = 1u << 1,
  NotYetValid = 1u << 2,
  Expired = 1u << 3,
  InvalidSignature = 1u << 4,
  UnknownCA = 1u << 5,
  CAUnauthorized = 1u << 6,
  CRLNotVerified = 1u << 7,
  OCSPNotVerified = 1u << 8,
  IdentityMismatch = 1u << 9,
  NoKeyUsage = 1u << 10,
  Blocked = 1u << 11,
};
}

// "Bad Data", "Revoked", ... for the flags set, in message order.
QStringList CertificateReasonTexts(unsigned reasons);
// "Wystąpił problem "<reasons joined by ", ">" z certyfikatem strony <host>."
QString CertificateProblemMessage(const QString& host, unsigned reasons);

struct TCertificatePolicy {
  // Verify revocation where a certificate names a CRL or OCSP source.
  bool CheckRevocation = false;
  // Time-out of one CRL or OCSP fetch.
  int RevocationTimeoutMs = 4000;
  // PEM files (or folders of hashed PEM files) of further trusted roots,
  // added to the system's.
  QStringList AdditionalTrust;
  // PEM or DER files, or folders of them, of intermediate authorities that
  // only help build the server's chain (as if the server had sent them);
  // they are never trusted by themselves.
  QStringList ChainCertificates;
};

// A failed request: no connection, a refused certificate, an aborted
// transfer, or (raised by the clients, not by the session) an HTTP status.
class EHTTPError : public std::runtime_error {
 public:
  enum class TKind { Transport, Certificate, Aborted, Protocol };
  EHTTPError(TKind kind, const QString& message, int statusCode = 0);
  TKind Kind() const { return FKind; }
  QString Message() const { return FMessage; }
  int StatusCode() const { return FStatusCode; }

 private:
  TKind FKind;
  QString FMessage;
  int FStatusCode;
};

struct THttpRequest {
  QByteArray Method = "GET";
  QString Url;
  QList<QByteArray> Headers;  // "Name: value" lines
  QByteArray Body;            // sent when HasBody
  bool HasBody = false;
  bool FollowRedirects = true;
  bool Cookies = false;  // keep cookies in the session between requests
  QByteArray UserAgent;  // empty: no User-Agent header
};

struct THttpResponse {
  int Status = 0;
  QByteArray StatusLine;  // the final response's status line, without CR LF
  QByteArray Headers;     // the final response's header block
  QString RedirectUrl;    // where a redirect not followed points
  QString EffectiveUrl;
};

class THttpSession {
 public:
  THttpSession();
  ~THttpSession();
  THttpSession(const THttpSession&) = delete;
  THttpSession& operator=(const THttpSession&) = delete;

  THttpProxyParams Proxy;
  TCertificatePolicy Certificates;
  // Connect and whole-request time-outs; 0: none.
  int ConnectTimeoutMs = 0;
  int TimeoutMs = 0;

  // Raised (on the requesting thread) when a server certificate is refused,
  // before the request fails.
  std::function<void(const QString& host, unsigned reasons)> OnCertificateRejected;
  // Every header line received (of a proxy's CONNECT answer too), CR LF
  // included; the empty line "\r\n" ends each header block.
  std::function<void(const QByteArray& line)> OnHeader;
  // The final answer's headers arrived: its status and announced length
  // (-1 when unknown), before its first body block.
  std::function<void(int status, qint64 contentLength)> OnResponseStart;
  // Each body block; false aborts the transfer.
  std::function<bool(const char* data, qsizetype size)> OnData;

  // Runs one request. The answer's body goes to OnData. Raises EHTTPError
  // for transport failures, refused certificates and aborts; an HTTP error
  // status is an answer like any other.
  THttpResponse Perform(const THttpRequest& request);

  // Ends the running transfer (from any thread) or the next one to start.
  void Abort() { FAbort.store(true); }
  bool AbortRequested() const { return FAbort.load(); }
  // The last connection is still open.
  bool Connected() const;
  // Closes the open connections at once.
  void Disconnect();

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
  std::atomic<bool> FAbort{false};
};

// A body fetched in one request (CRL and OCSP sources): plain HTTP only,
// bounded in size (checked as the body arrives) and time, through `proxy`
// when it is enabled. Up to the small limit the whole request has
// `timeoutMs`; a larger limit (a CRL) bounds the connection by it and ends
// the transfer only when it stalls. An empty result with `ok` false on any
// failure or a status other than 200.
inline constexpr qsizetype kSmallHttpFetchLimit = qsizetype(8) * 1024 * 1024;
// What real authorities publish as one CRL stays well below this.
inline constexpr qsizetype kCrlFetchLimit = qsizetype(64) * 1024 * 1024;
QByteArray FetchSmallHttp(const QString& url, const QByteArray& postBody,
                          const QByteArray& contentType, int timeoutMs,
                          const THttpProxyParams& proxy, bool& ok,
                          qsizetype maxBytes = kSmallHttpFetchLimit);
