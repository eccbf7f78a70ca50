/*
 * Turns saved internet settings into a ready HTTP client. A packed text is unpacked into
 * "name=value" lines and loaded, with the password coming from the secret store; the proxy is then
 * chosen from the user's or the system's settings and copied into the client. When no user name is
 * set, clients share one process-wide login object, which can ask the user after a 407 answer and
 * lets the request be repeated once. Mutexes guard that object and the registered form provider,
 * and neither is held while the form is open.
 */
#include "vosk2lib/UVosk2LIBInternetSettings.h"

#include <QBuffer>
#include <QIODevice>
#include <QStringList>
#include <QUrl>

#include <cstdlib>

// ---- Proxy address --------------------------------------------------------------

namespace {

// Splits at the first colon: "proxy:8080" gives "proxy" and "8080". Without a colon the whole text
// is the host and the port is empty.
void SplitHostPort(const QString& text, QString& host, QString& port) {
  const qsizetype colon = text.indexOf(QLatin1Char(':'));
  if (colon < 0) {
    host = text;
    port.clear();
  } else {
    host = text.left(colon);
    port = text.mid(colon + 1);
  }
}

// The value of the first "name=value" entry of that name (letter case
// ignored); the value is the rest after the first "=", untrimmed.
std::optional<QString> ValueOf(const QStringList& lines, const QString& name) {
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    // Cutting at the first "=" lets a value hold more of them: "Proxy=http=a:80;https=b:443"
    // yields "http=a:80;https=b:443".
    if (line.left(eq).compare(name, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return std::nullopt;
}

// The reverse of SplitHostPort; an empty port leaves out the colon too.
QString PairText(const QString& host, const QString& port) {
  return port.isEmpty() ? host : host + QLatin1Char(':') + port;
}

QStringList SplitLines(const QString& text) {
  QString t = text;
  // CR LF must go first, or the next step would turn each pair into two line breaks.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t.split(QLatin1Char('\n'));
}

}  // namespace

// Gives "a:80" when both protocols share a proxy, otherwise "http=a:80;https=b:443". In the shared
// form the HTTPS fields are not written.
QString ProxyAddressText(const THTTPAddress& a) {
  if (a.FSameSettings) return PairText(a.FAddressHTTP, a.FPortHTTP);
  return QStringLiteral("http=") + PairText(a.FAddressHTTP, a.FPortHTTP) + QStringLiteral(";https=") +
         PairText(a.FAddressHTTPS, a.FPortHTTPS);
}

// Reads both forms made by ProxyAddressText and leaves FEnable to the caller. In the shared form
// the HTTPS fields keep their old content, so readers must look at FSameSettings first.
void ParseProxyAddress(const QString& text, THTTPAddress& a) {
  if (!text.contains(QLatin1String("http="))) {
    a.FSameSettings = true;
    SplitHostPort(text, a.FAddressHTTP, a.FPortHTTP);
    return;
  }
  const QStringList items = text.split(QLatin1Char(';'));
  SplitHostPort(ValueOf(items, QStringLiteral("http")).value_or(QString()), a.FAddressHTTP, a.FPortHTTP);
  SplitHostPort(ValueOf(items, QStringLiteral("https")).value_or(QString()), a.FAddressHTTPS, a.FPortHTTPS);
  a.FSameSettings = false;
}

// Gives 0 for anything but a decimal number from 1 to 65535: " 8080 " becomes 8080, while "70000",
// "80a" and an empty text become 0.
int ProxyPortNumber(const QString& text) {
  bool ok = false;
  const QString t = text.trimmed();
  // toInt alone would accept a sign, such as "+80"; this check lets only ASCII digits through.
  for (QChar ch : t)
    if (!ch.isDigit() || ch.unicode() > 127) return 0;
  const int port = t.toInt(&ok);
  return ok && port > 0 && port <= 65535 ? port : 0;
}

// ---- System proxy ---------------------------------------------------------------------

namespace {

QString EnvironmentProxy(const char* lower, const char* upper) {
  const char* v = std::getenv(lower);
  if (!v || !*v) v = std::getenv(upper);
  if (!v || !*v) return {};
  QString text = QString::fromLocal8Bit(v).trimmed();
  // Without a scheme QUrl would not see "proxy:3128" as host and port.
  if (!text.contains(QLatin1String("://"))) text.prepend(QLatin1String("http://"));
  const QUrl url(text);
  if (url.host().isEmpty()) return {};
  return url.port() > 0 ? url.host() + QLatin1Char(':') + QString::number(url.port()) : url.host();
}

}  // namespace

// With neither variable set both fields stay unset, which SystemProxyFromValues reads as disabled.
// If only http_proxy is given, the result is "http=a:3128;https=", so HTTPS requests find an empty
// server and go direct.
TSystemProxyValues EnvironmentSystemProxy() {
  TSystemProxyValues values;
  const QString http = EnvironmentProxy("http_proxy", "HTTP_PROXY");
  const QString https = EnvironmentProxy("https_proxy", "HTTPS_PROXY");
  if (http.isEmpty() && https.isEmpty()) return values;
  values.ProxyEnable = 1;
  if (http == https)
    values.ProxyServer = http;
  else
    values.ProxyServer = QStringLiteral("http=") + http + QStringLiteral(";https=") + https;
  return values;
}

// The answer nullopt means that the registry has no "ProxyEnable" at all. A value that is there
// but cannot be read as a DWORD counts as 0, that is, switched off.
std::optional<TSystemProxyValues> RegistrySystemProxy(TRegistryStore& hive) {
  const QString key = QString::fromLatin1(kSystemProxyKey);
  if (!hive.KeyExists(key)) return std::nullopt;
  TRegStoreValue enable;
  if (hive.QueryValue(key, QStringLiteral("ProxyEnable"), enable) != RegOk) return std::nullopt;
  TSystemProxyValues values;
  quint32 number = 0;
  values.ProxyEnable = hive.ReadDword(key, QStringLiteral("ProxyEnable"), number) ? qint64(number) : 0;
  QString server;
  if (hive.ReadString(key, QStringLiteral("ProxyServer"), server)) values.ProxyServer = server;
  return values;
}

TSystemProxyValues DefaultSystemProxy() {
  TRegistryStore hive(TRegistryStore::DefaultLocation(TRegHive::CurrentUser));
  // A "ProxyEnable" of 0 is an answer too: the environment is then not consulted.
  if (std::optional<TSystemProxyValues> values = RegistrySystemProxy(hive)) return *values;
  return EnvironmentSystemProxy();
}

THTTPAddress SystemProxyFromValues(const TSystemProxyValues& values) {
  THTTPAddress a;
  // Only exactly 1 enables the proxy; an unset value or any other number gives the default
  // address.
  if (values.ProxyEnable.value_or(0) != 1) return a;
  ParseProxyAddress(values.ProxyServer.value_or(QString()), a);
  a.FEnable = true;
  return a;
}

// ---- Settings ------------------------------------------------------------------------------

TInternetSettingsOptions ProgramInternetSettingsOptions() {
  TInternetSettingsOptions o;
  o.PackLevel = kPackTextDefaultLevel;
  o.Secrets = DesktopSecretStore();
  o.SecretKey = QStringLiteral("Koltar2017/InternetSettings");
  o.StoreSecrets = true;
  return o;
}

TVosk2LIBInternetSettings::TVosk2LIBInternetSettings(TInternetSettingsOptions options)
    : FOptions(std::move(options)) {}

// The stored address does not decide whether it is in use; FEnable is set from UseUserProxy on the
// returned copy.
THTTPAddress TVosk2LIBInternetSettings::Proxy() const {
  THTTPAddress a = FProxy;
  a.FEnable = UseUserProxy();
  return a;
}

// Reads the system settings afresh on each call, so a change is seen by the next client. A
// SystemProxy function in the options replaces the default source.
THTTPAddress TVosk2LIBInternetSettings::SysProxy() const {
  const TSystemProxyValues values = FOptions.SystemProxy ? FOptions.SystemProxy() : DefaultSystemProxy();
  return SystemProxyFromValues(values);
}

// The order of the tests avoids reading the system settings when the user's choice already rules
// them out.
bool TVosk2LIBInternetSettings::IsSysProxy() const {
  return !FIgnoreProxy && !UseUserProxy() && SysProxy().FEnable;
}

// The names must match those in LoadPlainText. The two flags are written only when set, since a
// missing flag is read back as false.
QString TVosk2LIBInternetSettings::PlainText() const {
  const QString crlf = QStringLiteral("\r\n");
  QString t;
  t += QStringLiteral("WSDLLocation=") + FWSDLLocation + crlf;
  t += QStringLiteral("WSDLService=") + FWSDLService + crlf;
  t += QStringLiteral("WSDLPort=") + FWSDLPort + crlf;
  t += QStringLiteral("Proxy=") + ProxyAddressText(FProxy) + crlf;
  t += QStringLiteral("UserName=") + FUserName + crlf;
  t += QStringLiteral("Password=") + crlf;  // the password is never kept in the text
  if (FUseUserProxy) t += QStringLiteral("UseUserProxy=1") + crlf;
  if (FIgnoreProxy) t += QStringLiteral("IgnoreProxy=1") + crlf;
  return t;
}

// Replaces every setting: a name missing from the text becomes empty or false. The user name is
// read before the password because the store look-up depends on it.
void TVosk2LIBInternetSettings::LoadPlainText(const QString& text) {
  const QStringList lines = SplitLines(text);
  const auto value = [&](const char* name) { return ValueOf(lines, QString::fromLatin1(name)).value_or(QString()); };
  FWSDLLocation = value("WSDLLocation");
  FWSDLService = value("WSDLService");
  FWSDLPort = value("WSDLPort");
  // Start from a fresh address, because ParseProxyAddress leaves the HTTPS fields alone in the
  // shared form.
  FProxy = THTTPAddress();
  ParseProxyAddress(value("Proxy"), FProxy);
  FUserName = value("UserName");
  FUseUserProxy = value("UseUserProxy") == QLatin1String("1");
  FIgnoreProxy = value("IgnoreProxy") == QLatin1String("1");

  FPasswordMigrated = false;
  const QString clear = value("Password");
  const bool haveStore = FOptions.Secrets && !FOptions.SecretKey.isEmpty();
  if (!clear.isEmpty()) {
    // An old text with the password in the clear: still read; the program
    // moves it into the store so that the text can be written without it.
    FPassword = clear;
    // The flag becomes true only if the store reports success; the password is usable in memory
    // either way.
    if (haveStore && FOptions.StoreSecrets) FPasswordMigrated = FOptions.Secrets->Store(FOptions.SecretKey, clear);
  } else if (haveStore && !FUserName.isEmpty()) {
    // The store is asked only when there is a user name; a secret that is not found gives an empty
    // password.
    FPassword = FOptions.Secrets->Lookup(FOptions.SecretKey).value_or(QString());
  } else {
    FPassword.clear();
  }
}

const QString kProxyPasswordNotStoredMessage = QStringLiteral(
    "Nie udało się zapisać hasła do serwera proxy: magazyn haseł pulpitu (keyring) jest niedostępny. "
    "Hasło nie zostało zapisane; pozostaje poprzednio zapisane hasło.");

// Besides making the text, this brings the store into line with FPassword: an empty password
// erases the saved one, another is stored. If storing fails, the text is still returned and
// FPasswordError holds the message, so callers should check it after each call.
QString TVosk2LIBInternetSettings::asString() {
  FPasswordError.clear();
  if (FOptions.StoreSecrets) {
    const bool haveStore = FOptions.Secrets && !FOptions.SecretKey.isEmpty();
    if (FPassword.isEmpty()) {
      if (haveStore) FOptions.Secrets->Erase(FOptions.SecretKey);
    } else if (!haveStore || !FOptions.Secrets->Store(FOptions.SecretKey, FPassword)) {
      // Never written in the clear instead: the caller tells the user.
      FPasswordError = kProxyPasswordNotStoredMessage;
    }
  }
  return PackText(PlainText(), FOptions.PackLevel);
}

void TVosk2LIBInternetSettings::SetasString(const QString& packed) {
  QString text;
  try {
    text = UnpackText(packed);
  } catch (...) {
    text.clear();  // not Base64 or not a zlib stream: empty settings
  }
  LoadPlainText(text);
  // Fires after each load, also when the text could not be unpacked and the settings were emptied.
  if (OnChange) OnChange(this);
}

// SetasString does the move into the store. If the store did not take the password, the result is
// false and packed stays as it was, so the password is still in the text.
bool MigrateClearPassword(QString& packed, const TInternetSettingsOptions& options) {
  if (!options.StoreSecrets || !options.Secrets) return false;
  TVosk2LIBInternetSettings settings(options);
  settings.SetasString(packed);
  if (!settings.PasswordMigrated()) return false;
  packed = settings.asString();
  return true;
}

// ---- Proxy credentials ----------------------------------------------------------------------

namespace {

// Guards the provider slot. The function-local static is built on first use, so registration does
// not depend on the order of static initialisation.
std::mutex gProviderLock;
TLoginPasswordFormProvider& Provider() {
  static TLoginPasswordFormProvider provider;
  return provider;
}

// Guards only the creation and fetching of the shared object; its fields are guarded by its own
// FLock.
std::mutex gSharedAuthLock;
std::unique_ptr<THTTPAuth>& SharedAuthSlot() {
  static std::unique_ptr<THTTPAuth> slot;
  return slot;
}

}  // namespace

void RegisterLoginPasswordFormProvider(TLoginPasswordFormProvider provider) {
  std::lock_guard<std::mutex> lock(gProviderLock);
  Provider() = std::move(provider);
}

QString THTTPAuth::Serwer() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FSerwer;
}

QString THTTPAuth::Port() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FPort;
}

void THTTPAuth::SetSerwer(const QString& serwer) {
  std::lock_guard<std::mutex> lock(FLock);
  // Credentials belong to one server: a new name drops them, the same name keeps them.
  if (serwer == FSerwer) return;
  FSerwer = serwer;
  FLogin.clear();
  FPassword.clear();
}

void THTTPAuth::SetPort(const QString& port) {
  std::lock_guard<std::mutex> lock(FLock);
  if (port == FPort) return;
  FPort = port;
  FLogin.clear();
  FPassword.clear();
}

// Points the object at a proxy and returns what is remembered for it, empty after a change.
// Comparing, switching and reading under one lock keeps another thread from rebinding in between
// and mixing one proxy's login with another's address.
TProxyAuthentication THTTPAuth::Bind(const QString& serwer, const QString& port) {
  std::lock_guard<std::mutex> lock(FLock);
  if (serwer != FSerwer || port != FPort) {
    FSerwer = serwer;
    FPort = port;
    FLogin.clear();
    FPassword.clear();
  }
  return {FLogin, FPassword};
}

QDateTime THTTPAuth::AuthTime() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FAuthTime;
}

QString THTTPAuth::login() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FLogin;
}

QString THTTPAuth::password() const {
  std::lock_guard<std::mutex> lock(FLock);
  return FPassword;
}

void THTTPAuth::SetCredentials(const QString& login, const QString& password) {
  std::lock_guard<std::mutex> lock(FLock);
  FLogin = login;
  FPassword = password;
}

void THTTPAuth::Forget() {
  std::lock_guard<std::mutex> lock(FLock);
  FLogin.clear();
  FPassword.clear();
}

// Asks the user for the proxy login, offering the remembered one as a start. Without a provider or
// a form it returns with handled untouched, so the caller goes on with the failure.
void THTTPAuth::OnAuthorization(void*, TProxyAuthentication& authentication, bool& handled) {
  TLoginPasswordFormProvider provider;
  {
    std::lock_guard<std::mutex> lock(gProviderLock);
    // Copied so that the lock is free again before the provider runs and the form opens.
    provider = Provider();
  }
  if (!provider) return;
  const std::shared_ptr<IVosk2LIBLoginPasswordForm> form = provider();
  if (!form) return;
  QString serwer, port, login, password;
  {
    // The form works on local copies; other threads can use this object while the user types.
    std::lock_guard<std::mutex> lock(FLock);
    serwer = FSerwer;
    port = FPort;
    login = FLogin;
    password = FPassword;
  }
  const QString caption = QStringLiteral("Wpisz dane dostępu do serwera proxy: %1").arg(serwer + QLatin1Char(':') + port);
  if (form->Execute(caption, login, password)) {
    {
      std::lock_guard<std::mutex> lock(FLock);
      FAuthTime = QDateTime::currentDateTime();
      FLogin = login;
      FPassword = password;
    }
    authentication.Username = login;
    authentication.Password = password;
    handled = true;
  } else {
    // A cancelled form also drops the remembered login, so the next client does not send it again.
    Forget();
  }
}

void THTTPAuth::OnStatus(void*, TProxyStatus, const QString&) { Forget(); }

// Null until a client has needed the shared object; unlike EnsureSharedProxyAuth this does not
// create it.
THTTPAuth* SharedProxyAuth() {
  std::lock_guard<std::mutex> lock(gSharedAuthLock);
  return SharedAuthSlot().get();
}

THTTPAuth& EnsureSharedProxyAuth() {
  std::lock_guard<std::mutex> lock(gSharedAuthLock);
  auto& slot = SharedAuthSlot();
  if (!slot) slot = std::make_unique<THTTPAuth>();
  return *slot;
}

// Picks the proxy in the order ignore, user's own, system. A default-constructed result means a
// direct connection. usesSharedAuth tells CreateHTTP whether to connect the login form.
THttpProxyParams ResolveClientProxy(const TVosk2LIBInternetSettings* settings, bool forHTTPS, bool& usesSharedAuth) {
  usesSharedAuth = false;
  THttpProxyParams p;
  if (!settings || settings->IgnoreProxy()) return p;
  THTTPAddress address;
  if (settings->UseUserProxy()) {
    address = settings->Proxy();
    p.UserName = settings->UserName();
    p.Password = settings->Password();
  } else {
    address = settings->SysProxy();
    if (!address.FEnable) return p;
  }
  // With "http=a:80;https=b:443" an HTTPS client gets b and 443, an HTTP client a and 80; a shared
  // address serves both.
  const bool httpPair = address.FSameSettings || !forHTTPS;
  p.Server = httpPair ? address.FAddressHTTP : address.FAddressHTTPS;
  p.Port = ProxyPortNumber(httpPair ? address.FPortHTTP : address.FPortHTTPS);
  p.BasicAuthentication = true;
  if (p.Server.isEmpty()) return THttpProxyParams();  // no proxy server given: direct
  p.Enabled = true;
  // System settings carry no user name, so they come here as well. A password set without a user
  // name is replaced by the remembered pair.
  if (p.UserName.isEmpty()) {
    const TProxyAuthentication remembered = EnsureSharedProxyAuth().Bind(p.Server, QString::number(p.Port));
    p.UserName = remembered.Username;
    p.Password = remembered.Password;
    usesSharedAuth = true;
  }
  return p;
}

// ---- The program's HTTP client ----------------------------------------------------------------

TMainIdHTTP::TMainIdHTTP() = default;
TMainIdHTTP::~TMainIdHTTP() = default;

// Sends the request and writes a 2xx body to out, which may be null. Other final statuses end in
// EHTTPError. The session callbacks capture locals of this call by reference and are therefore set
// anew each time.
void TMainIdHTTP::Get(const QString& url, QIODevice* out) {
  THttpRequest request;
  request.Url = url;
  request.FollowRedirects = HandleRedirects;
  request.Cookies = AllowCookies;
  if (!Accept.isEmpty()) request.Headers << "Accept: " + Accept;
  request.UserAgent = UserAgent;

  bool workBegun = false;
  bool success = false;
  qint64 count = 0;
  FSession.OnResponseStart = [&](int status, qint64 length) {
    success = status >= 200 && status < 300;
    if (!success) return;
    workBegun = true;
    // An unknown length arrives as a negative number and is reported as 0.
    if (OnWorkBegin) OnWorkBegin(length < 0 ? 0 : length);
  };
  FSession.OnData = [&](const char* data, qsizetype size) {
    if (!success) return true;  // an error page is not the answer
    if (out && out->write(data, size) != size) return false;
    count += size;
    if (OnWork) OnWork(count);
    return true;
  };
  // Pairs OnWorkEnd with OnWorkBegin: it fires only after a begin, and clearing the flag keeps a
  // second call silent.
  const auto endWork = [&] {
    if (workBegun && OnWorkEnd) OnWorkEnd();
    workBegun = false;
  };
  // A message such as "407 Proxy Authentication Required" means the remembered login was refused,
  // so it is dropped and the next request can ask again.
  const auto failed = [&](const QString& message) {
    if (message.contains(QLatin1String("Authentication")))
      if (THTTPAuth* auth = SharedProxyAuth()) auth->Forget();
  };

  FResponseCode = 0;
  // At most two passes: only attempt 0 may ask for a login, so a second 407 ends in an exception.
  // A 407 can arrive as an exception or as a normal response, hence the two similar branches.
  for (int attempt = 0;; ++attempt) {
    THttpResponse response;
    try {
      response = FSession.Perform(request);
    } catch (const EHTTPError& e) {
      endWork();
      FResponseCode = e.StatusCode();
      if (e.Kind() == EHTTPError::TKind::Aborted && OnStatus) OnStatus(this, TProxyStatus::Aborted, e.Message());
      if (e.StatusCode() == 407 && attempt == 0 && OnProxyAuthorization) {
        TProxyAuthentication auth;
        bool handled = false;
        OnProxyAuthorization(this, auth, handled);
        if (handled) {
          // The login goes into the session itself, so later requests of this client use it too.
          FSession.Proxy.UserName = auth.Username;
          FSession.Proxy.Password = auth.Password;
          FSession.Proxy.BasicAuthentication = true;
          continue;
        }
      }
      failed(e.Message());
      throw;
    }
    FResponseCode = response.Status;
    if (response.Status == 407 && attempt == 0 && OnProxyAuthorization) {
      TProxyAuthentication auth;
      bool handled = false;
      OnProxyAuthorization(this, auth, handled);
      if (handled) {
        FSession.Proxy.UserName = auth.Username;
        FSession.Proxy.Password = auth.Password;
        FSession.Proxy.BasicAuthentication = true;
        continue;
      }
    }
    endWork();
    // A redirect status that comes back here, such as 302, is treated as a failure too.
    if (response.Status < 200 || response.Status >= 300) {
      const QString message = response.StatusLine.isEmpty() ? QStringLiteral("HTTP %1").arg(response.Status)
                                                             : QString::fromLatin1(response.StatusLine);
      failed(message);
      throw EHTTPError(EHTTPError::TKind::Protocol, message, response.Status);
    }
    return;
  }
}

// If the request throws, the bytes collected so far are discarded with the local buffer.
QByteArray TMainIdHTTP::Get(const QString& url) {
  QByteArray body;
  QBuffer buffer(&body);
  buffer.open(QIODevice::WriteOnly);
  Get(url, &buffer);
  return body;
}

std::unique_ptr<TMainIdHTTP> CreateHTTP(const TVosk2LIBInternetSettings* settings, bool ForHTTPS) {
  // The current folder is left alone: the client needs no files of its own,
  // and the folder belongs to the whole process.
  auto client = std::make_unique<TMainIdHTTP>();
  // Null settings leave the certificates at their defaults and give a direct connection.
  if (settings) client->Certificates() = settings->Options().Certificates;
  bool shared = false;
  client->ProxyParams() = ResolveClientProxy(settings, ForHTTPS, shared);
  // A client with its own user name gets no handlers, so a 407 fails at once without a form.
  if (shared) {
    // The raw pointer can be captured because the shared object belongs to a static slot, not to
    // this client.
    THTTPAuth* auth = &EnsureSharedProxyAuth();
    client->OnProxyAuthorization = [auth](void* sender, TProxyAuthentication& a, bool& handled) {
      auth->OnAuthorization(sender, a, handled);
    };
    client->OnStatus = [auth](void* sender, TProxyStatus status, const QString& text) {
      auth->OnStatus(sender, status, text);
    };
  }
  return client;
}

std::unique_ptr<TMainIdHTTP> TVosk2LIBInternetSettings::CreateHTTP(bool ForHTTPS) const {
  // The "::" is needed because the member of the same name hides the free function.
  return ::CreateHTTP(this, ForHTTPS);
}

// The settings object lives only for this call; the client has its own proxy values by then.
// Loading an old text may also move its clear password into the store, but Text itself is not
// changed.
std::unique_ptr<TMainIdHTTP> CreateMainIdHTTPFromText(const QString& Text, bool ForHTTPS,
                                                      const TInternetSettingsOptions& options) {
  TVosk2LIBInternetSettings settings(options);
  settings.SetasString(Text);
  return CreateHTTP(&settings, ForHTTPS);
}
