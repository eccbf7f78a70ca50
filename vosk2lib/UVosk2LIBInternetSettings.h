#pragma once

// Internet connection settings (direct, the user's own proxy, or the system
// proxy) held as one packed text, the process-wide proxy credentials holder,
// and the program's HTTP client built from the settings.
//
// The sending library's copy (vosk2lib/ekspedon/UVosk2LIBInternetSettings.h)
// uses the same settings class with its own options and its own client.

#include "vosk2lib/HttpTransport.h"
#include "vosk2lib/SecretStore.h"
#include "vosk2lib/UVosk2LibUtils.h"

#include "platform/RegistryStore.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QIODevice;

// ---- Proxy address --------------------------------------------------------------

struct THTTPAddress {
  QString FPortHTTP;
  QString FAddressHTTP;
  bool FEnable = false;
  QString FAddressHTTPS;
  QString FPortHTTPS;
  bool FSameSettings = false;

  static THTTPAddress Create(bool ASameSettings) {
    THTTPAddress a;
    a.FSameSettings = ASameSettings;
    return a;
  }
  bool Enable() const { return FEnable; }
  friend bool operator==(const THTTPAddress&, const THTTPAddress&) = default;
};

// The proxy text: "host[:port]" when one proxy serves both, otherwise
// "http=host[:port];https=host[:port]".
QString ProxyAddressText(const THTTPAddress& address);
// Reads a proxy text into `address` (the HTTPS pair is left as it was when
// the text names one proxy for both).
void ParseProxyAddress(const QString& text, THTTPAddress& address);
// A port text as a number; 0 when it is not a decimal number of a port.
int ProxyPortNumber(const QString& text);

// ---- System proxy -------------------------------------------------------------------

// The user's system proxy as the values "ProxyEnable" and "ProxyServer" of
// the key kSystemProxyKey give it.
inline const char kSystemProxyKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
struct TSystemProxyValues {
  std::optional<qint64> ProxyEnable;
  std::optional<QString> ProxyServer;
};
using TSystemProxyReader = std::function<TSystemProxyValues()>;
// The values of kSystemProxyKey in a registry hive (the key opened without
// creating it); nullopt when the key holds no "ProxyEnable".
std::optional<TSystemProxyValues> RegistrySystemProxy(TRegistryStore& hive);
// The environment's http_proxy and https_proxy (either letter case), as a
// proxy text with ProxyEnable 1; nothing when neither is set.
TSystemProxyValues EnvironmentSystemProxy();
// This platform's system proxy: the key in the user's registry stand-in
// when it says whether a proxy is enabled, else the environment's proxy.
TSystemProxyValues DefaultSystemProxy();
// The system proxy the values give: enabled only for ProxyEnable 1.
THTTPAddress SystemProxyFromValues(const TSystemProxyValues& values);

// ---- Settings -----------------------------------------------------------------------

// What differs between the copies of the library that use the settings.
struct TInternetSettingsOptions {
  int PackLevel = kPackTextDefaultLevel;  // zlib level of the packed text
  // Where the proxy password is kept instead of the text; null: nowhere (a
  // password then lives only as long as the settings object).
  std::shared_ptr<ISecretStore> Secrets;
  QString SecretKey;  // names the password in Secrets
  // Writing the text stores the password in Secrets (and a clear password
  // read from an old text is moved there); false: the store is only read.
  bool StoreSecrets = true;
  // The system proxy; null: DefaultSystemProxy.
  TSystemProxyReader SystemProxy;
  // Certificate checks of the clients built from the settings.
  TCertificatePolicy Certificates;
};
// The program's copy: default packing level, the password in the desktop
// keyring under "Koltar2017/InternetSettings".
TInternetSettingsOptions ProgramInternetSettingsOptions();

// The message for a proxy password that the secret store could not keep.
extern const QString kProxyPasswordNotStoredMessage;

class TVosk2LIBInternetSettings;
class TMainIdHTTP;
using TInternetSettingsNotify = std::function<void(TVosk2LIBInternetSettings* sender)>;

class TVosk2LIBInternetSettings {
 public:
  explicit TVosk2LIBInternetSettings(TInternetSettingsOptions options = ProgramInternetSettingsOptions());
  virtual ~TVosk2LIBInternetSettings() = default;

  QString WSDLLocation() const { return FWSDLLocation; }
  void SetWSDLLocation(const QString& v) { FWSDLLocation = v; }
  QString WSDLService() const { return FWSDLService; }
  void SetWSDLService(const QString& v) { FWSDLService = v; }
  QString WSDLPort() const { return FWSDLPort; }
  void SetWSDLPort(const QString& v) { FWSDLPort = v; }
  QString UserName() const { return FUserName; }
  void SetUserName(const QString& v) { FUserName = v; }
  QString Password() const { return FPassword; }
  void SetPassword(const QString& v) { FPassword = v; }

  // The user's proxy, FEnable set to the effective UseUserProxy.
  THTTPAddress Proxy() const;
  THTTPAddress GetProxy() const { return Proxy(); }
  void SetProxy(const THTTPAddress& proxy) { FProxy = proxy; }
  // The system proxy, read anew on every call.
  THTTPAddress SysProxy() const;
  // The user's proxy is chosen and the connection is not direct.
  bool UseUserProxy() const { return FUseUserProxy && !FIgnoreProxy; }
  void SetUseUserProxy(bool v) { FUseUserProxy = v; }
  bool IgnoreProxy() const { return FIgnoreProxy; }
  void SetIgnoreProxy(bool v) { FIgnoreProxy = v; }
  bool IsSysProxy() const;

  // The packed text. Reading it stores the password in the options' secret
  // store (when they allow it); the text never holds the password.
  QString asString();
  // Whether the last asString kept the password. When the secret store could
  // not (no desktop keyring), it keeps what it held before, the password is
  // not written anywhere else, and PasswordError() is the message for the user.
  bool PasswordStored() const { return FPasswordError.isEmpty(); }
  QString PasswordError() const { return FPasswordError; }
  // Loads a packed text (one that does not unpack counts as empty), then
  // raises OnChange.
  void SetasString(const QString& packed);
  // The plain settings text ("Password=" always empty) and its reader.
  QString PlainText() const;
  void LoadPlainText(const QString& text);
  // The last text loaded held the password in the clear: it was moved into
  // the secret store, and the stored text should be written anew.
  bool PasswordMigrated() const { return FPasswordMigrated; }

  TInternetSettingsNotify OnChange;

  // The program's client with the proxy these settings give.
  std::unique_ptr<TMainIdHTTP> CreateHTTP(bool ForHTTPS) const;

  const TInternetSettingsOptions& Options() const { return FOptions; }

 private:
  TInternetSettingsOptions FOptions;
  QString FWSDLLocation;
  QString FWSDLService;
  QString FWSDLPort;
  THTTPAddress FProxy;
  QString FUserName;
  QString FPassword;
  bool FUseUserProxy = false;
  THTTPAddress FSysProxy;
  bool FIgnoreProxy = false;
  bool FPasswordMigrated = false;
  QString FPasswordError;
};

// Moves a clear proxy password of a stored packed text into the secret
// store. True when `packed` was changed and is to be stored again.
bool MigrateClearPassword(QString& packed, const TInternetSettingsOptions& options = ProgramInternetSettingsOptions());

// ---- Proxy credentials ----------------------------------------------------------------

struct TProxyAuthentication {
  QString Username;
  QString Password;
};

// Proxy status reports that make the credentials holder forget.
enum class TProxyStatus {
  Aborted,                      // the connection was aborted
  ProxyAuthenticationRequired,  // the proxy answered that it wants credentials
};

// The login-and-password prompt a program may provide.
class IVosk2LIBLoginPasswordForm {
 public:
  virtual ~IVosk2LIBLoginPasswordForm() = default;
  // Shows the prompt with `login` and `password` as initial values; true
  // when the user confirmed, the values then being the given ones.
  virtual bool Execute(const QString& caption, QString& login, QString& password) = 0;
};
using TLoginPasswordFormProvider = std::function<std::shared_ptr<IVosk2LIBLoginPasswordForm>()>;
// Registers (or with null removes) the prompt's provider; none by default.
void RegisterLoginPasswordFormProvider(TLoginPasswordFormProvider provider);

// The proxy credentials remembered between requests. One instance serves the
// process (SharedProxyAuth); every member is safe to call from any thread.
class THTTPAuth {
 public:
  QString Serwer() const;
  QString Port() const;
  // A value other than the current one forgets login and password.
  void SetSerwer(const QString& serwer);
  void SetPort(const QString& port);
  // Sets both, then answers the credentials still remembered (one step, so
  // another thread cannot change the proxy in between).
  TProxyAuthentication Bind(const QString& serwer, const QString& port);

  QDateTime AuthTime() const;
  QString login() const;
  QString password() const;
  void SetCredentials(const QString& login, const QString& password);
  void Forget();

  // Asks the registered prompt; without one nothing happens.
  void OnAuthorization(void* sender, TProxyAuthentication& authentication, bool& handled);
  void OnStatus(void* sender, TProxyStatus status, const QString& statusText);

 private:
  mutable std::mutex FLock;
  QString FPort;
  QString FSerwer;
  QDateTime FAuthTime;
  QString FLogin;
  QString FPassword;
};

// The process's holder: null until the first client needs it.
THTTPAuth* SharedProxyAuth();
THTTPAuth& EnsureSharedProxyAuth();

// Steps 3 to 6 of building a client: the proxy the settings give (none for
// null settings or a direct connection), HTTP or HTTPS pair. A proxy without
// a user name is bound to the shared holder, whose remembered credentials
// it takes; `usesSharedAuth` then tells the client to attach its handlers.
THttpProxyParams ResolveClientProxy(const TVosk2LIBInternetSettings* settings, bool forHTTPS, bool& usesSharedAuth);

// ---- The program's HTTP client -------------------------------------------------------------

class TMainIdHTTP {
 public:
  TMainIdHTTP();
  ~TMainIdHTTP();

  THttpProxyParams& ProxyParams() { return FSession.Proxy; }
  const THttpProxyParams& ProxyParams() const { return FSession.Proxy; }
  TCertificatePolicy& Certificates() { return FSession.Certificates; }
  THttpSession& Session() { return FSession; }

  bool HandleRedirects = true;
  bool AllowCookies = true;
  QByteArray Accept = "text/html, */*";
  QByteArray UserAgent = "Mozilla/3.0 (compatible; Indy Library)";

  // Asked when the proxy wants credentials; `handled` with the values filled
  // retries the request once with them.
  std::function<void(void* sender, TProxyAuthentication& authentication, bool& handled)> OnProxyAuthorization;
  std::function<void(void* sender, TProxyStatus status, const QString& statusText)> OnStatus;
  // Progress of a transfer: the announced size (0 when unknown), the bytes
  // received so far, the end.
  std::function<void(qint64 max)> OnWorkBegin;
  std::function<void(qint64 count)> OnWork;
  std::function<void()> OnWorkEnd;

  // GET into `out`. Raises EHTTPError for transport failures, aborts and for
  // a final status other than 2xx (message: the status line); an error
  // whose message contains "Authentication" makes the shared holder forget.
  void Get(const QString& url, QIODevice* out);
  QByteArray Get(const QString& url);
  int ResponseCode() const { return FResponseCode; }
  // Breaks the running transfer (also from a progress handler).
  void Disconnect() { FSession.Disconnect(); }

 private:
  THttpSession FSession;
  int FResponseCode = 0;
};

// A new client set up from the settings (null: direct); the caller owns it.
std::unique_ptr<TMainIdHTTP> CreateHTTP(const TVosk2LIBInternetSettings* settings, bool ForHTTPS);
// A client from a packed settings text.
std::unique_ptr<TMainIdHTTP> CreateMainIdHTTPFromText(
    const QString& Text, bool ForHTTPS, const TInternetSettingsOptions& options = ProgramInternetSettingsOptions());
