/*
 * Carries out HTTP and HTTPS requests over libcurl, in two ways. A session keeps one easy handle
 * between requests, so connections can be reused, and sets all options afresh each time; libcurl
 * then calls back into the session's implementation object, which collects headers and hands body
 * bytes to the caller's handlers as they arrive. Each way a transfer can fail is turned into an
 * EHTTPError of a certain kind, certificate problems first. The small fetch is independent of the
 * session: it makes a handle for one plain-http request, gathers the body in memory up to a limit
 * and reports failure through a flag instead of an exception.
 */
#include "vosk2lib/HttpTransport.h"

#include "vosk2lib/CertificateCheck.h"

#include <QUrl>

#include <algorithm>

#include <curl/curl.h>

#include <mutex>

namespace {

// Must run before any other libcurl call, so both the session constructor and the small fetch
// start with it. The once flag makes repeated or simultaneous calls harmless.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Answers fetched for certificate checks are small; a larger one is refused.
constexpr qsizetype kSmallFetchLimit = kSmallHttpFetchLimit;

// Owns a header list. libcurl keeps only the pointer given to CURLOPT_HTTPHEADER, so the object
// has to outlive the transfer; curl_slist_append copies each line, so the line itself need not.
struct TSlist {
  curl_slist* list = nullptr;
  ~TSlist() { curl_slist_free_all(list); }
  void Add(const QByteArray& line) { list = curl_slist_append(list, line.constData()); }
};

// Has to follow curl_easy_reset, which would wipe these options. libcurl copies the strings, so
// the local byte arrays may die on return.
void ApplyProxy(CURL* c, const THttpProxyParams& proxy) {
  if (!proxy.Enabled || proxy.Server.isEmpty()) {
    // Empty: no proxy at all, whatever the environment says.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    return;
  }
  const QByteArray server = "http://" + proxy.Server.toUtf8();
  curl_easy_setopt(c, CURLOPT_PROXY, server.constData());
  // With a port of 0 or less, a port written in Server itself (as in "host:3128") applies, or else
  // libcurl's default.
  if (proxy.Port > 0) curl_easy_setopt(c, CURLOPT_PROXYPORT, long(proxy.Port));
  if (proxy.BasicAuthentication && !proxy.UserName.isEmpty()) {
    const QByteArray user = proxy.UserName.toUtf8();
    const QByteArray password = proxy.Password.toUtf8();
    curl_easy_setopt(c, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC));
    curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, password.constData());
  }
}

struct TSmallSink {
  QByteArray data;
  qsizetype limit = kSmallFetchLimit;
  bool tooLarge = false;
};

// Refuses a whole block when it would pass the limit: with a limit of 1000 and 900 bytes held, a
// block of 200 is dropped, while one of 100 still fits. Returning 0 for a non-empty block makes
// libcurl end the transfer with a write error.
size_t SmallWrite(char* ptr, size_t size, size_t nmemb, void* userdata) {
  auto* sink = static_cast<TSmallSink*>(userdata);
  const size_t n = size * nmemb;
  if (sink->data.size() + qsizetype(n) > sink->limit) {
    sink->tooLarge = true;
    return 0;
  }
  sink->data.append(ptr, qsizetype(n));
  return n;
}

}  // namespace

// ---- Messages ---------------------------------------------------------------

QStringList CertificateReasonTexts(unsigned reasons) {
  // The position in the table is the bit number, so the order must match the reason bits. For
  // example, 0x202 has bits 1 and 9 set and gives "Revoked" and "Identity mismatch"; bits above 11
  // yield no text.
  static const char* const kTexts[] = {
      "Bad Data",          "Revoked",     "Not yet valid",    "Expiried",         "Invalid signature", "Unknown CA",
      "CA unauthorized",   "CRL not verified", "OCSP not verified", "Identity mismatch", "No key usage", "Blocked",
  };
  QStringList out;
  for (unsigned i = 0; i < sizeof(kTexts) / sizeof(kTexts[0]); ++i)
    if (reasons & (1u << i)) out << QString::fromLatin1(kTexts[i]);
  return out;
}

QString CertificateProblemMessage(const QString& host, unsigned reasons) {
  return QStringLiteral("Wystąpił problem \"") + CertificateReasonTexts(reasons).join(QStringLiteral(", ")) +
         QStringLiteral("\" z certyfikatem strony ") + host + QStringLiteral(".");
}

EHTTPError::EHTTPError(TKind kind, const QString& message, int statusCode)
    : std::runtime_error(message.toStdString()), FKind(kind), FMessage(message), FStatusCode(statusCode) {}

// ---- Session ------------------------------------------------------------------

struct THttpSession::TImpl {
  // Made by the first Perform and again by the first one after Disconnect; null in between.
  CURL* curl = nullptr;
  bool inPerform = false;

  // Per request.
  THttpSession* owner = nullptr;
  THttpResponse response;
  QByteArray headerBlock;
  bool started = false;
  bool dataRefused = false;
  CURLSH* cookieShare = nullptr;  // the session's cookies, made on first use

  // The handle goes first: libcurl refuses to free a share that an easy handle still uses.
  ~TImpl() {
    if (curl) curl_easy_cleanup(curl);
    if (cookieShare) curl_share_cleanup(cookieShare);
  }

  // On failure the pointer is left null, so the request at hand goes out without cookies and the
  // next one tries again. No lock callbacks are set, so the share must not be used by two threads
  // at once.
  bool CookieShare() {
    if (!cookieShare) {
      cookieShare = curl_share_init();
      if (cookieShare && curl_share_setopt(cookieShare, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE) != CURLSHE_OK) {
        curl_share_cleanup(cookieShare);
        cookieShare = nullptr;
      }
    }
    return cookieShare != nullptr;
  }

  // libcurl passes the header lines of every response in the transfer, including redirects and a
  // proxy's answer to CONNECT. Each status line restarts the block, so after a 302 followed by a
  // 200 only the headers of the 200 remain, whereas OnHeader has seen both sets.
  static size_t Header(char* ptr, size_t size, size_t nmemb, void* userdata) {
    auto* self = static_cast<TImpl*>(userdata);
    const size_t n = size * nmemb;
    const QByteArray line(ptr, qsizetype(n));
    if (line.startsWith("HTTP/")) {
      self->headerBlock.clear();
      QByteArray status = line;
      while (status.endsWith('\n') || status.endsWith('\r')) status.chop(1);
      self->response.StatusLine = status;
    }
    self->headerBlock += line;
    if (self->owner->OnHeader) self->owner->OnHeader(line);
    return n;
  }

  // Announces the response once per request, before the first body bytes. The length is -1 when
  // the server did not state it.
  void StartResponse() {
    if (started) return;
    started = true;
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_off_t length = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (owner->OnResponseStart) owner->OnResponseStart(int(code), qint64(length));
  }

  static size_t Write(char* ptr, size_t size, size_t nmemb, void* userdata) {
    auto* self = static_cast<TImpl*>(userdata);
    const size_t n = size * nmemb;
    self->StartResponse();
    // Returning 0 stops the transfer with a write error, which Perform then reports as an abort.
    if (self->owner->AbortRequested()) return 0;
    if (self->owner->OnData && !self->owner->OnData(ptr, qsizetype(n))) {
      self->dataRefused = true;
      return 0;
    }
    return n;
  }

  // libcurl calls this even while no data flows, so an abort also takes effect during connecting
  // or waiting for an answer. A non-zero result ends the transfer with CURLE_ABORTED_BY_CALLBACK.
  static int Progress(void* userdata, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* self = static_cast<TImpl*>(userdata);
    return self->owner->AbortRequested() ? 1 : 0;
  }
};

THttpSession::THttpSession() : FImpl(std::make_unique<TImpl>()) { GlobalInit(); }

THttpSession::~THttpSession() = default;

bool THttpSession::Connected() const {
  if (!FImpl->curl) return false;
  curl_socket_t socket = CURL_SOCKET_BAD;
  if (curl_easy_getinfo(FImpl->curl, CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK) return false;
  return socket != CURL_SOCKET_BAD;
}

// A handle must not be freed while it is performing, for instance when a callback calls this, so
// then the transfer is only asked to stop. Otherwise the connection closes with the handle, while
// the cookies survive in the share.
void THttpSession::Disconnect() {
  if (FImpl->inPerform) {
    Abort();
    return;
  }
  if (FImpl->curl) {
    curl_easy_cleanup(FImpl->curl);
    FImpl->curl = nullptr;
  }
}

THttpResponse THttpSession::Perform(const THttpRequest& request) {
  // An abort requested before the call cancels this request; exchange clears the flag, so the one
  // after it runs normally.
  if (FAbort.exchange(false)) throw EHTTPError(EHTTPError::TKind::Aborted, QStringLiteral("Połączenie przerwane."));
  TImpl& d = *FImpl;
  if (!d.curl) d.curl = curl_easy_init();
  if (!d.curl) throw EHTTPError(EHTTPError::TKind::Transport, QStringLiteral("libcurl: brak uchwytu"));
  CURL* c = d.curl;
  curl_easy_reset(c);  // options only: connections and cookies stay

  d.owner = this;
  d.response = {};
  d.headerBlock.clear();
  d.started = false;
  d.dataRefused = false;

  const QByteArray url = request.Url.toUtf8();
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, request.FollowRedirects ? 1L : 0L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 15L);
  if (request.Method == "GET") {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  } else if (request.Method == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
  } else {
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.Method.constData());
  }
  if (request.HasBody) {
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.Body.size()));
    // libcurl does not copy the body; it reads from the request's own buffer, which must stay
    // unchanged until the transfer ends.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.Body.constData());
  }
  TSlist headers;
  for (const QByteArray& line : request.Headers) headers.Add(line);
  if (headers.list) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.list);
  if (!request.UserAgent.isEmpty()) curl_easy_setopt(c, CURLOPT_USERAGENT, request.UserAgent.constData());
  // The session's cookies live in a share of their own, so that the cookie
  // engine can be switched off after each request: curl_easy_reset does not
  // free the file list that CURLOPT_COOKIEFILE builds (libcurl 7.88), and
  // switching off frees it while the share keeps the cookies.
  const bool cookies = request.Cookies && d.CookieShare();
  if (cookies) {
    curl_easy_setopt(c, CURLOPT_SHARE, d.cookieShare);
    curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");
  }
  if (ConnectTimeoutMs > 0) curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(ConnectTimeoutMs));
  if (TimeoutMs > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(TimeoutMs));
  ApplyProxy(c, Proxy);

  // Filled in by the certificate check during the handshake and read after the transfer to tell a
  // rejected certificate from other failures.
  TCertificateCheckState check;
  check.Host = QUrl(request.Url).host();
  check.Policy = Certificates;
  check.FetchProxy = Proxy;
  check.OnRejected = OnCertificateRejected;
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_CA_CACHE_TIMEOUT, 0L);
  curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, &CertificateCheckSslCtx);
  curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &check);

  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &TImpl::Header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &d);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &TImpl::Write);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &d);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &TImpl::Progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &d);
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);

  d.inPerform = true;
  const CURLcode rc = curl_easy_perform(c);
  d.inPerform = false;
  if (cookies) curl_easy_setopt(c, CURLOPT_COOKIEFILE, nullptr);
  // The error buffer and the check state are locals of this call, but the handle outlives it, so
  // both pointers are detached.
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
  curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, nullptr);

  // Clears an abort that came during the transfer, so that it cannot hit the next request. If the
  // transfer finished anyway, its response is returned.
  const bool aborted = FAbort.exchange(false);
  // Only failed transfers throw; a server's 404 is a normal response with that Status. The
  // certificate case comes first because libcurl itself would report just a general TLS error.
  if (rc != CURLE_OK) {
    if (check.Reported)
      throw EHTTPError(EHTTPError::TKind::Certificate, CertificateProblemMessage(check.Host, check.Reasons));
    if (aborted || d.dataRefused || rc == CURLE_ABORTED_BY_CALLBACK)
      throw EHTTPError(EHTTPError::TKind::Aborted, QStringLiteral("Połączenie przerwane."));
    const QString detail = errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(rc));
    long connectCode = 0;
    curl_easy_getinfo(c, CURLINFO_HTTP_CONNECTCODE, &connectCode);
    // A proxy that refused the tunnel answered with a status line of its own.
    if (connectCode >= 300 && !d.response.StatusLine.isEmpty())
      throw EHTTPError(EHTTPError::TKind::Protocol, QString::fromUtf8(d.response.StatusLine), int(connectCode));
    throw EHTTPError(EHTTPError::TKind::Transport, detail);
  }
  // A response without a body never reached Write, so its start is announced here; otherwise this
  // does nothing.
  d.StartResponse();
  long code = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
  d.response.Status = int(code);
  d.response.Headers = d.headerBlock;
  // libcurl gives this address only for a redirect it did not follow. The string belongs to the
  // handle, hence the copy.
  char* redirect = nullptr;
  if (curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect)
    d.response.RedirectUrl = QString::fromUtf8(redirect);
  char* effective = nullptr;
  if (curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
    d.response.EffectiveUrl = QString::fromUtf8(effective);
  return d.response;
}

// ---- Small fetches ----------------------------------------------------------------

QByteArray FetchSmallHttp(const QString& url, const QByteArray& postBody, const QByteArray& contentType,
                          int timeoutMs, const THttpProxyParams& proxy, bool& ok, qsizetype maxBytes) {
  // Set first so that the early return also reports failure.
  ok = false;
  GlobalInit();
  CURL* c = curl_easy_init();
  if (!c) return {};
  TSmallSink sink;
  sink.limit = maxBytes;
  const bool large = maxBytes > kSmallFetchLimit;
  const QByteArray u = url.toUtf8();
  curl_easy_setopt(c, CURLOPT_URL, u.constData());
  // Redirects are held to plain http too, so no TLS handshake, with a certificate check of its
  // own, can start inside this fetch.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(timeoutMs));
  if (large) {
    // A large body may take long: what ends it is a source that stalls (less
    // than 1 KiB a second for the time-out, at least a second) or grows past
    // the limit, checked block by block as it arrives.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1024L);
    // The option counts whole seconds: 2500 ms becomes 2, and 500 ms would become 0, which
    // switches the check off, so it is raised to 1.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, std::max(1L, long(timeoutMs / 1000)));
    // Stops early when the announced size is too big; a body of unannounced size is caught by
    // SmallWrite.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
  } else {
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(timeoutMs));
  }
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &SmallWrite);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  TSlist headers;
  if (!postBody.isEmpty()) {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postBody.size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, postBody.constData());
    if (!contentType.isEmpty()) headers.Add("Content-Type: " + contentType);
  }
  if (headers.list) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.list);
  ApplyProxy(c, proxy);
  const CURLcode rc = curl_easy_perform(c);
  long code = 0;
  // Must be read before the cleanup, which destroys the handle.
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
  curl_easy_cleanup(c);
  // Only a complete 200 answer within the limit counts; a 204 or a partial body gives an empty
  // result with ok false.
  ok = rc == CURLE_OK && code == 200 && !sink.tooLarge;
  return ok ? sink.data : QByteArray();
}
