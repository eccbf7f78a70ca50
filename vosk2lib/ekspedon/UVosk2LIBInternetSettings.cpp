/*
 * Builds HTTPS clients from stored settings and runs their requests over one session per client.
 * CreateHTTPClient copies the certificate policy and the resolved proxy into a new client, and
 * hooks it to the shared proxy credentials when that proxy uses them. Get and Post first fill in
 * missing proxy credentials, then both go through Send, which sets the session's callbacks anew
 * for each request. A refused certificate goes to the client's own handler if set, else to the
 * process-wide one, else to the log.
 */
#include "vosk2lib/ekspedon/UVosk2LIBInternetSettings.h"

#include "vosk2lib/ekspedon/UVosk2LIBCodePage.h"

#include <QBuffer>
#include <QDebug>

#include <mutex>
#include <stdexcept>

namespace ekspedon {

namespace {

// Guards the process-wide handler, which may be replaced on one thread while a request on another
// reads it.
std::mutex gMessageLock;
TCertificateMessageHandler& MessageHandler() {
  static TCertificateMessageHandler handler;
  return handler;
}

const QString& CertificateCaption() {
  static const QString caption = QStringLiteral("Uwaga!");
  return caption;
}

}  // namespace

TInternetSettingsOptions LibraryInternetSettingsOptions() {
  TInternetSettingsOptions o;
  o.PackLevel = kPackTextBestLevel;
  o.Secrets = DesktopSecretStore();
  o.SecretKey = QStringLiteral("Software\\Morvik\\Internet\\Settings");
  o.StoreSecrets = false;  // the library reads its settings and never writes them
  o.Certificates.CheckRevocation = true;
  return o;
}

void SetCertificateMessageHandler(TCertificateMessageHandler handler) {
  std::lock_guard<std::mutex> lock(gMessageLock);
  MessageHandler() = std::move(handler);
}

// The handler is copied under the lock and called after its release, so a slow handler blocks
// nobody else and may itself install a new one.
void ShowCertificateProblem(const QString& host, unsigned reasons) {
  const QString text = CertificateProblemMessage(host, reasons);
  TCertificateMessageHandler handler;
  {
    std::lock_guard<std::mutex> lock(gMessageLock);
    handler = MessageHandler();
  }
  if (handler)
    handler(CertificateCaption(), text);
  else
    qWarning().noquote() << CertificateCaption() << text;
}

std::unique_ptr<TMainElHTTPSClient> TVosk2LIBInternetSettings::CreateHTTPClient(bool UseSSL) const {
  // The namespace is spelled out because the member function of the same name hides the free one.
  return ekspedon::CreateHTTPClient(this, UseSSL);
}

// ---- Client ---------------------------------------------------------------------

TMainElHTTPSClient::TMainElHTTPSClient() {
  // Applies to a client built directly or without settings; CreateHTTPClient replaces the whole
  // policy when it has settings.
  FSession.Certificates.CheckRevocation = true;
  // The lambda keeps this, so the client must stay at its address. OnCertificateMessage is looked
  // up at the moment of refusal, so it can be set or changed after construction.
  FSession.OnCertificateRejected = [this](const QString& host, unsigned reasons) {
    if (OnCertificateMessage)
      OnCertificateMessage(CertificateCaption(), CertificateProblemMessage(host, reasons));
    else
      ShowCertificateProblem(host, reasons);
  };
}

TMainElHTTPSClient::~TMainElHTTPSClient() { Disconnect(); }

void TMainElHTTPSClient::Disconnect() { FSession.Disconnect(); }

bool TMainElHTTPSClient::Connected() const { return FSession.Connected(); }

void TMainElHTTPSClient::AskProxyCredentials() {
  THttpProxyParams& proxy = FSession.Proxy;
  // A user name already present is kept and nobody is asked, so credentials filled in by one
  // request serve the later ones. An unhandled request leaves the proxy as it was.
  if (!proxy.Enabled || !SharedProxyAuth() || !OnProxyAuthorization || !proxy.UserName.isEmpty()) return;
  TProxyAuthentication authentication;
  bool handled = false;
  OnProxyAuthorization(this, authentication, handled);
  if (handled) {
    proxy.UserName = authentication.Username;
    proxy.Password = authentication.Password;
  }
}

int TMainElHTTPSClient::Send(const QByteArray& method, const QString& url, const QByteArray* content,
                             QIODevice* out) {
  THttpRequest request;
  request.Method = method;
  request.Url = url;
  const bool isPost = method == "POST";
  if (content) {
    request.Body = *content;
    request.HasBody = true;
  }
  // The request parameters belong to POST only; a GET ignores them. They stay set and go out again
  // with the next POST.
  if (isPost) {
    for (const QString& line : FRequestParameters.CustomHeaders) request.Headers << line.toUtf8();
    if (!FRequestParameters.ContentType.isEmpty())
      request.Headers << "Content-Type: " + FRequestParameters.ContentType.toUtf8();
    if (!FRequestParameters.AcceptCharset.isEmpty())
      request.Headers << "Accept-Charset: " + FRequestParameters.AcceptCharset.toUtf8();
  }
  // Redirects: all when RedirectionOn; otherwise those of GET, and a "303"
  // answer to a POST.
  request.FollowRedirects = FRedirectionOn || !isPost;

  // Header check: a proxy that wants credentials makes the holder forget.
  QByteArray block;
  QByteArray statusLine;
  // Called per header line. A line starting with "HTTP/" opens a new block, so when several
  // answers arrive in one exchange, each is judged by its own status and headers. The check waits
  // for the blank line that ends the block. "HTTP/1.1 407 Proxy Authentication Required" does not
  // end in "OK" and holds the phrase looked for, so OnProxyStatus is called.
  FSession.OnHeader = [&](const QByteArray& line) {
    if (line.startsWith("HTTP/")) {
      block.clear();
      statusLine = line;
    }
    block += line;
    if (line != "\r\n" && line != "\n") return;
    if (!FSession.Proxy.Enabled) return;
    if (!statusLine.trimmed().endsWith("OK") && block.toLower().contains("proxy authentication") && OnProxyStatus)
      OnProxyStatus(this, TProxyStatus::ProxyAuthenticationRequired, QString::fromLatin1(statusLine.trimmed()));
  };
  FSession.OnResponseStart = nullptr;
  // A short write counts as failure and returns false. Without an output stream the data is
  // dropped and counts as written.
  FSession.OnData = [out](const char* data, qsizetype size) { return !out || out->write(data, size) == size; };

  FSession.ConnectTimeoutMs = FConnectTimeOut;
  FSession.TimeoutMs = FReadTimeOut;
  // Cleared before the exchange, so an exception from Perform leaves 0 instead of the previous
  // request's status.
  FLastGetCode = 0;
  THttpResponse response = FSession.Perform(request);
  // Follows the "303" answer by hand, once. The second request carries just the address, without
  // the body or headers of the POST, while the callbacks set above still serve it. Its status
  // replaces the 303.
  if (isPost && !FRedirectionOn && response.Status == 303 && !response.RedirectUrl.isEmpty()) {
    THttpRequest follow;
    follow.Url = response.RedirectUrl;
    response = FSession.Perform(follow);
  }
  FLastGetCode = response.Status;
  return response.Status;
}

int TMainElHTTPSClient::Get(const QString& URL, QIODevice* Stream) {
  if (!Stream) throw std::logic_error("Assertion failure");
  AskProxyCredentials();
  // The destructor runs OnGetEnd whether Send returns or throws. Since it may run while an
  // exception is passing through, OnGetEnd must not throw: that would end the program.
  struct TEnd {
    TMainElHTTPSClient* self;
    ~TEnd() {
      if (self->OnGetEnd) self->OnGetEnd(self);
    }
  } end{this};
  return Send("GET", URL, nullptr, Stream);
}

QString TMainElHTTPSClient::Get(const QString& URL) {
  QByteArray body;
  QBuffer buffer(&body);
  buffer.open(QIODevice::WriteOnly);
  const int status = Get(URL, &buffer);
  // Any status but 200 drops the body received, so an empty result can also mean an empty page;
  // ResponseCode tells which.
  return status == 200 ? AnsiToString(body) : QString();
}

// Unlike Get, it does not call OnGetEnd. The output stream is only borrowed and must live until
// the call returns.
int TMainElHTTPSClient::Post(const QString& URL, const QByteArray& content) {
  AskProxyCredentials();
  return Send("POST", URL, &content, FOutputStream);
}

// ---- Building clients ------------------------------------------------------------

std::unique_ptr<TMainElHTTPSClient> CreateHTTPClient(const ::TVosk2LIBInternetSettings* settings, bool UseSSL) {
  // The current folder is left alone: the client reads no files relative to
  // it, and the folder belongs to the whole process.
  auto client = std::make_unique<TMainElHTTPSClient>();
  client->SetUseSSL(UseSSL);
  if (settings) client->Certificates() = settings->Options().Certificates;
  // Set by ResolveClientProxy; the two hooks are installed only when it comes back true.
  bool shared = false;
  client->ProxyParams() = ResolveClientProxy(settings, UseSSL, shared);
  if (shared) {
    // The lambdas hold a plain pointer, so the shared object must outlive the client.
    THTTPAuth* auth = &EnsureSharedProxyAuth();
    client->OnProxyAuthorization = [auth](void* sender, TProxyAuthentication& a, bool& handled) {
      auth->OnAuthorization(sender, a, handled);
    };
    client->OnProxyStatus = [auth](void* sender, TProxyStatus status, const QString& text) {
      auth->OnStatus(sender, status, text);
    };
  }
  return client;
}

std::unique_ptr<TMainElHTTPSClient> CreateHTTPClientFromSettings(const QString& packed, bool UseSSL,
                                                                 const TInternetSettingsOptions& options) {
  // The settings object can end with this function, because the client gets its own copy of the
  // policy and the proxy.
  TVosk2LIBInternetSettings settings(options);
  settings.SetasString(packed);
  return CreateHTTPClient(&settings, UseSSL);
}

}  // namespace ekspedon
