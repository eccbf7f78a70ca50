#pragma once

// The sending library's internet settings and its HTTPS client. The settings
// class is the shared one (vosk2lib/UVosk2LIBInternetSettings.h) with the
// library's options: the packed text at the best compression level, the
// proxy password only read (from an old clear text or the keyring, never
// written), and full certificate checks with revocation.

#include "vosk2lib/UVosk2LIBInternetSettings.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace ekspedon {

// The library's options; the keyring entry is named after the registry value
// the library reads its settings from.
TInternetSettingsOptions LibraryInternetSettingsOptions();

class TMainElHTTPSClient;

class TVosk2LIBInternetSettings : public ::TVosk2LIBInternetSettings {
 public:
  explicit TVosk2LIBInternetSettings(TInternetSettingsOptions options = LibraryInternetSettingsOptions())
      : ::TVosk2LIBInternetSettings(std::move(options)) {}
  // A new client with TLS as asked and the proxy these settings give.
  std::unique_ptr<TMainElHTTPSClient> CreateHTTPClient(bool UseSSL) const;
};

// What shows a refused server certificate: the library's windows start-up
// installs a handler that shows the modal box on the user-interface thread
// (vosk2lib/ui/UVosk2LIBInternetSettings.h); without one the message is only
// logged. The handler is called on the requesting thread; the request fails
// afterwards in any case, with the same reasons in its error.
using TCertificateMessageHandler = std::function<void(const QString& caption, const QString& text)>;
void SetCertificateMessageHandler(TCertificateMessageHandler handler);
// Hands the refusal of `host`'s certificate (CertificateReason flags) to the
// installed handler: caption "Uwaga!", the message of CertificateProblemMessage.
void ShowCertificateProblem(const QString& host, unsigned reasons);

class TMainElHTTPSClient {
 public:
  TMainElHTTPSClient();
  ~TMainElHTTPSClient();  // disconnects first

  // Closes the connection without waiting for the server.
  void Disconnect();
  // Ends the running request (from any thread) or the next one to start.
  void Abort() { FSession.Abort(); }
  bool Connected() const;

  // GET into `Stream` (a null stream raises std::logic_error "Assertion
  // failure"); answers the HTTP status. Transport, proxy and certificate
  // failures raise EHTTPError. OnGetEnd follows in every case.
  int Get(const QString& URL, QIODevice* Stream);
  // The body, decoded in the library's 8-bit code page, when the status is
  // 200; else "".
  QString Get(const QString& URL);
  // The status of the last Get or Post (0 while it runs or when it failed
  // before an answer).
  int ResponseCode() const { return FLastGetCode; }

  // POST, as the sending code uses it: its custom header lines, content type
  // and accepted character set, the body written into the output stream
  // whatever the status.
  struct TRequestParameters {
    QStringList CustomHeaders;
    QString ContentType;
    QString AcceptCharset;
  };
  TRequestParameters& RequestParameters() { return FRequestParameters; }
  void SetOutputStream(QIODevice* stream) { FOutputStream = stream; }
  QIODevice* OutputStream() const { return FOutputStream; }
  int Post(const QString& URL, const QByteArray& content);

  bool RedirectionOn() const { return FRedirectionOn; }
  void SetRedirectionOn(bool v) { FRedirectionOn = v; }
  // Time-outs in milliseconds (0: none): of making the connection, and of
  // the whole exchange, so a stalled server cannot hang the caller.
  int ConnectTimeout() const { return FConnectTimeOut; }
  void SetConnectTimeout(int v) { FConnectTimeOut = v; }
  int ReadTimeout() const { return FReadTimeOut; }
  void SetReadTimeout(int v) { FReadTimeOut = v; }

  std::function<void(void* sender)> OnGetEnd;
  std::function<void(void* sender, TProxyAuthentication& authentication, bool& handled)> OnProxyAuthorization;
  std::function<void(void* sender, TProxyStatus status, const QString& statusText)> OnProxyStatus;
  // Replaces the process-wide certificate message handler for this client.
  TCertificateMessageHandler OnCertificateMessage;

  THttpProxyParams& ProxyParams() { return FSession.Proxy; }
  const THttpProxyParams& ProxyParams() const { return FSession.Proxy; }
  TCertificatePolicy& Certificates() { return FSession.Certificates; }
  bool UseSSL() const { return FUseSSL; }
  void SetUseSSL(bool v) { FUseSSL = v; }

 private:
  int Send(const QByteArray& method, const QString& url, const QByteArray* content, QIODevice* out);
  void AskProxyCredentials();

  THttpSession FSession;
  bool FUseSSL = false;
  int FLastGetCode = 0;
  int FConnectTimeOut = 0;
  int FReadTimeOut = 0;
  bool FRedirectionOn = false;
  TRequestParameters FRequestParameters;
  QIODevice* FOutputStream = nullptr;
};

// A client from settings (null: no proxy); the caller owns it.
std::unique_ptr<TMainElHTTPSClient> CreateHTTPClient(const ::TVosk2LIBInternetSettings* settings, bool UseSSL);
// A client from a packed settings text.
std::unique_ptr<TMainElHTTPSClient> CreateHTTPClientFromSettings(
    const QString& packed, bool UseSSL, const TInternetSettingsOptions& options = LibraryInternetSettingsOptions());

}  // namespace ekspedon
