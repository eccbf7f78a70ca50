// Internet settings: the plain and packed text, the proxy text, the secret
// password, the system proxy, the proxy a client gets, the shared proxy
// credentials, and the program's HTTP client against local servers.

#include "vosk2lib/UVosk2LIBInternetSettings.h"

#include "testing/LocalServers.h"
#include "testing/TestEnvironment.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace UVosk2LIBInternetSettings_test {

using namespace koltar::testing;

namespace {

// Options() sets this as the secret key, so a test that fills or inspects a store directly has to
// use the same one.
const QString kKey = QStringLiteral("test/InternetSettings");

// Starts from the program's own options and replaces the secret store, its key and the source of
// the system proxy, so that a test depends neither on the user's keyring nor on the machine's
// proxy. The lambda copies sys, because it is called after this function has returned.
TInternetSettingsOptions Options(std::shared_ptr<ISecretStore> store, TSystemProxyValues sys = {}) {
  TInternetSettingsOptions o = ProgramInternetSettingsOptions();
  o.Secrets = std::move(store);
  o.SecretKey = kKey;
  o.SystemProxy = [sys] { return sys; };
  return o;
}

// Each call makes a new, empty store. Two settings objects built this way do not see each other's
// password; tests that need that pass one store to both.
TInternetSettingsOptions Options() { return Options(std::make_shared<TMemorySecretStore>()); }

}  // namespace

// ---- Proxy text -------------------------------------------------------------------

struct TProxyTextCase {
  const char* text;
  // True when one address serves both protocols; the HTTPS pair is then not filled from the text.
  bool same;
  const char* httpHost;
  const char* httpPort;
  const char* httpsHost;
  const char* httpsPort;
  // The text expected back, which differs from the input where parts are dropped or reordered.
  const char* written;
};

class ProxyText : public ::testing::TestWithParam<TProxyTextCase> {};

// Parsing and writing are checked together, so each row shows both the fields and what is left of
// the text after a round trip.
TEST_P(ProxyText, ReadsAndWritesBack) {
  const TProxyTextCase& c = GetParam();
  THTTPAddress a;
  ParseProxyAddress(QString::fromUtf8(c.text), a);
  EXPECT_EQ(a.FSameSettings, c.same);
  EXPECT_EQ(a.FAddressHTTP, QString::fromUtf8(c.httpHost));
  EXPECT_EQ(a.FPortHTTP, QString::fromUtf8(c.httpPort));
  EXPECT_EQ(a.FAddressHTTPS, QString::fromUtf8(c.httpsHost));
  EXPECT_EQ(a.FPortHTTPS, QString::fromUtf8(c.httpsPort));
  EXPECT_EQ(ProxyAddressText(a), QString::fromUtf8(c.written));
}

// The port starts after the first colon, so "h:1:2" gives host "h" and port "1:2". In the form
// with names, the ftp part is dropped and http is written before https whatever the order of the
// input.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProxyText,
    ::testing::Values(TProxyTextCase{"proxyhost", true, "proxyhost", "", "", "", "proxyhost"},
                      TProxyTextCase{"proxyhost:8080", true, "proxyhost", "8080", "", "", "proxyhost:8080"},
                      TProxyTextCase{"h:1:2", true, "h", "1:2", "", "", "h:1:2"},
                      TProxyTextCase{"http=a:1;https=b:2;ftp=c:3", false, "a", "1", "b", "2", "http=a:1;https=b:2"},
                      TProxyTextCase{"ftp=c:3;https=b;http=a", false, "a", "", "b", "", "http=a;https=b"},
                      TProxyTextCase{"", true, "", "", "", "", ""}));

TEST(ProxyText, HostAloneKeepsTheHttpsPair) {
  THTTPAddress a;
  a.FAddressHTTPS = QStringLiteral("b");
  a.FPortHTTPS = QStringLiteral("2");
  // Parsing fills an existing address, and a single host leaves the HTTPS pair as it was. A caller
  // who wants no leftovers has to start with a new THTTPAddress.
  ParseProxyAddress(QStringLiteral("a:1"), a);
  EXPECT_EQ(a.FAddressHTTPS, QStringLiteral("b"));
  EXPECT_TRUE(a.FSameSettings);
}

// Text that is not wholly a number, is negative or lies above the port range gives 0, so 0 stands
// for no usable port.
TEST(ProxyText, PortNumbers) {
  EXPECT_EQ(ProxyPortNumber(QStringLiteral("8080")), 8080);
  EXPECT_EQ(ProxyPortNumber(QStringLiteral("80x")), 0);
  EXPECT_EQ(ProxyPortNumber(QString()), 0);
  EXPECT_EQ(ProxyPortNumber(QStringLiteral("-1")), 0);
  EXPECT_EQ(ProxyPortNumber(QStringLiteral("70000")), 0);
}

// ---- Settings text and packing ------------------------------------------------------------

TEST(InternetSettingsText, NewSettingsWriteTheSixNameLinesOnly) {
  TVosk2LIBInternetSettings s(Options());
  // The Password line is there but empty, and the two flags have no line while they are false. A
  // new address does not use one proxy for both protocols, hence the long form "http=;https=".
  EXPECT_EQ(s.PlainText(), QStringLiteral("WSDLLocation=\r\nWSDLService=\r\nWSDLPort=\r\nProxy=http=;https=\r\n"
                                          "UserName=\r\nPassword=\r\n"));
  TVosk2LIBInternetSettings back(Options());
  back.SetasString(s.asString());
  EXPECT_EQ(back.PlainText(), s.PlainText());
  EXPECT_FALSE(back.UseUserProxy());
  EXPECT_FALSE(back.IgnoreProxy());
}

TEST(InternetSettingsText, RoundTripOfEveryField) {
  TVosk2LIBInternetSettings s(Options());
  s.SetWSDLLocation(QStringLiteral("loc"));
  s.SetWSDLService(QStringLiteral("usługa"));
  // A value with "=" in it checks that reading splits a line at its first equals sign.
  s.SetWSDLPort(QStringLiteral("p=1"));
  THTTPAddress proxy;
  ParseProxyAddress(QStringLiteral("http=a:1;https=b:2"), proxy);
  s.SetProxy(proxy);
  s.SetUserName(QStringLiteral("jan"));
  s.SetUseUserProxy(true);
  const QString packed = s.asString();
  // The packed form has to stay on one line.
  EXPECT_FALSE(packed.contains(QLatin1Char('\n')));
  EXPECT_EQ(UnpackText(packed), QStringLiteral("WSDLLocation=loc\r\nWSDLService=usługa\r\nWSDLPort=p=1\r\n"
                                               "Proxy=http=a:1;https=b:2\r\nUserName=jan\r\nPassword=\r\n"
                                               "UseUserProxy=1\r\n"));
  TVosk2LIBInternetSettings back(Options());
  int changes = 0;
  back.OnChange = [&](TVosk2LIBInternetSettings* sender) {
    EXPECT_EQ(sender, &back);
    ++changes;
  };
  back.SetasString(packed);
  // One notification for the whole text, not one for each field read.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(back.WSDLService(), QStringLiteral("usługa"));
  EXPECT_EQ(back.WSDLPort(), QStringLiteral("p=1"));
  EXPECT_EQ(back.Proxy().FAddressHTTPS, QStringLiteral("b"));
  // The enable flag has no line in the text, so reading the settings has to set it.
  EXPECT_TRUE(back.Proxy().FEnable);
  EXPECT_TRUE(back.UseUserProxy());
}

TEST(InternetSettingsText, ProgramPacksAtTheDefaultLevel) {
  TVosk2LIBInternetSettings s(Options());
  // The packed text is Base64 around a plain zlib stream. 78 9C is the usual zlib header at the
  // default level; the output of qCompress would start with a four-byte length instead.
  const QByteArray raw = QByteArray::fromBase64(s.asString().toLatin1());
  ASSERT_GE(raw.size(), 2);
  EXPECT_EQ(quint8(raw[0]), 0x78);
  EXPECT_EQ(quint8(raw[1]), 0x9C);
}

struct TReadCase {
  const char* plain;
  bool useUserProxy;
  bool ignoreProxy;
  const char* userName;
};

class InternetSettingsRead : public ::testing::TestWithParam<TReadCase> {};

TEST_P(InternetSettingsRead, FlagsAndNames) {
  const TReadCase& c = GetParam();
  TVosk2LIBInternetSettings s(Options());
  // Each text leaves out most lines, so the case also shows the values that missing lines give.
  s.SetasString(PackText(QString::fromUtf8(c.plain)));
  EXPECT_EQ(s.UseUserProxy(), c.useUserProxy);
  EXPECT_EQ(s.IgnoreProxy(), c.ignoreProxy);
  EXPECT_EQ(s.UserName(), QString::fromUtf8(c.userName));
}

// With both flags set, IgnoreProxy wins and UseUserProxy reads as false. Names are found in any
// case, the first of two equal names counts, and a line may end in LF, CR or both.
INSTANTIATE_TEST_SUITE_P(
    Cases, InternetSettingsRead,
    ::testing::Values(TReadCase{"UseUserProxy=1\r\n", true, false, ""},
                      TReadCase{"UseUserProxy=true\r\n", false, false, ""},  // only "1" chooses it
                      TReadCase{"UseUserProxy=1\r\nIgnoreProxy=1\r\n", false, true, ""},
                      TReadCase{"username= Jan =x\r\nUserName=drugi\r\n", false, false, " Jan =x"},  // first, untrimmed
                      TReadCase{"UseUserProxy=1\nUserName=lf\rIgnoreProxy=1", false, true, "lf"},
                      TReadCase{"", false, false, ""}));

TEST(InternetSettingsText, DamagedPackedTextGivesEmptySettingsAndStillNotifies) {
  // The first text is not proper Base64. The second is, but holds the bytes "abc", which are no
  // compressed data, so unpacking fails one step later.
  for (const QString& bad : {QStringLiteral("to nie jest base64!"), QString::fromLatin1(QByteArray("abc").toBase64())}) {
    TVosk2LIBInternetSettings s(Options());
    s.SetUserName(QStringLiteral("old"));
    s.SetIgnoreProxy(true);
    int changes = 0;
    s.OnChange = [&](TVosk2LIBInternetSettings*) { ++changes; };
    s.SetasString(bad);
    EXPECT_EQ(changes, 1);
    // The old values are cleared although the new text could not be read; a damaged text does not
    // leave the previous settings in force.
    EXPECT_EQ(s.UserName(), QString());
    EXPECT_FALSE(s.IgnoreProxy());
    EXPECT_FALSE(s.UseUserProxy());
    EXPECT_EQ(s.Proxy().FAddressHTTP, QString());
  }
}

// ---- The password ---------------------------------------------------------------------

TEST(InternetSettingsPassword, KeptInTheSecretStoreNeverInTheText) {
  auto store = std::make_shared<TMemorySecretStore>();
  TVosk2LIBInternetSettings s(Options(store));
  s.SetUserName(QStringLiteral("jan"));
  s.SetPassword(QStringLiteral("tajne hasło"));
  // asString does more than build text: it also puts the password into the store, which the lookup
  // below depends on.
  const QString packed = s.asString();
  EXPECT_FALSE(UnpackText(packed).contains(QLatin1String("tajne")));
  EXPECT_EQ(store->Lookup(kKey), QStringLiteral("tajne hasło"));

  TVosk2LIBInternetSettings back(Options(store));
  back.SetasString(packed);
  // The text has an empty Password line, so this value was fetched from the shared store under the
  // common key.
  EXPECT_EQ(back.Password(), QStringLiteral("tajne hasło"));

  back.SetPassword(QString());
  // Called for its effect on the store alone. With an empty password the entry is erased rather
  // than kept as an empty string.
  back.asString();
  EXPECT_EQ(store->Lookup(kKey), std::nullopt);
}

TEST(InternetSettingsPassword, OldClearPasswordIsMovedIntoTheStore) {
  auto store = std::make_shared<TMemorySecretStore>();
  // The older form of the text, with the password readable in it.
  QString packed = PackText(QStringLiteral("Proxy=h:1\r\nUserName=jan\r\nPassword=stare\r\nUseUserProxy=1\r\n"));
  TVosk2LIBInternetSettings s(Options(store));
  s.SetasString(packed);
  EXPECT_EQ(s.Password(), QStringLiteral("stare"));
  // Tells the caller that the password came from the text, so the saved text still has to be
  // rewritten.
  EXPECT_TRUE(s.PasswordMigrated());

  // Changes packed in place and returns true when there was a password to move. The second call
  // finds the line empty and returns false, so repeating it does no harm.
  ASSERT_TRUE(MigrateClearPassword(packed, Options(store)));
  EXPECT_FALSE(UnpackText(packed).contains(QLatin1String("stare")));
  EXPECT_EQ(store->Lookup(kKey), QStringLiteral("stare"));
  EXPECT_FALSE(MigrateClearPassword(packed, Options(store)));  // nothing left to move

  TVosk2LIBInternetSettings again(Options(store));
  again.SetasString(packed);
  EXPECT_EQ(again.Password(), QStringLiteral("stare"));
  // The same password is now read from the store, so it no longer counts as migrated.
  EXPECT_FALSE(again.PasswordMigrated());
}

TEST(InternetSettingsPassword, WithoutAStoreThePasswordIsDroppedNotWritten) {
  TInternetSettingsOptions o = Options();
  // The null store stands for a system without a keyring.
  o.Secrets = nullptr;
  TVosk2LIBInternetSettings s(o);
  s.SetUserName(QStringLiteral("jan"));
  s.SetPassword(QStringLiteral("tajne"));
  EXPECT_FALSE(UnpackText(s.asString()).contains(QLatin1String("tajne")));
  // Losing the password is reported, so the caller can warn the user instead of believing it was
  // kept.
  EXPECT_FALSE(s.PasswordStored());
}

// A keyring that cannot be reached: the caller learns that the password was
// not kept, with a message for the user; the old stored password stays and
// the new one is not written anywhere in the clear.
class UnreachableKeyring final : public ISecretStore {
 public:
  // Storing and erasing fail while Lookup still answers from old, so a test can see that the
  // earlier password is intact.
  bool Store(const QString&, const QString&) override { return false; }
  std::optional<QString> Lookup(const QString& key) override { return old.Lookup(key); }
  bool Erase(const QString&) override { return false; }
  // Filled directly by the test, because Store on the keyring itself refuses.
  TMemorySecretStore old;
};

TEST(InternetSettingsPassword, AStoreThatFailsIsReportedAndKeepsTheOldPassword) {
  auto keyring = std::make_shared<UnreachableKeyring>();
  keyring->old.Store(kKey, QStringLiteral("stare"));
  TVosk2LIBInternetSettings s(Options(keyring));
  s.SetUserName(QStringLiteral("jan"));
  s.SetPassword(QStringLiteral("nowe"));
  const QString packed = s.asString();
  EXPECT_FALSE(s.PasswordStored());
  EXPECT_EQ(s.PasswordError(), kProxyPasswordNotStoredMessage);
  EXPECT_FALSE(UnpackText(packed).contains(QLatin1String("nowe")));
  // The failed store must not have removed or changed the earlier entry.
  EXPECT_EQ(keyring->Lookup(kKey), QStringLiteral("stare"));

  // A store that works clears the report.
  TVosk2LIBInternetSettings good(Options(std::make_shared<TMemorySecretStore>()));
  good.SetPassword(QStringLiteral("nowe"));
  good.asString();
  EXPECT_TRUE(good.PasswordStored());
}

// ---- System proxy ---------------------------------------------------------------------------

TEST(SystemProxy, EnabledOnlyForProxyEnable1) {
  EXPECT_FALSE(SystemProxyFromValues({}).FEnable);
  EXPECT_FALSE(SystemProxyFromValues({0, QStringLiteral("a:1")}).FEnable);
  EXPECT_FALSE(SystemProxyFromValues({2, QStringLiteral("a:1")}).FEnable);
  const THTTPAddress on = SystemProxyFromValues({1, QStringLiteral("http=a:1;https=b:2;ftp=c:3")});
  EXPECT_TRUE(on.FEnable);
  EXPECT_EQ(on.FAddressHTTP, QStringLiteral("a"));
  EXPECT_EQ(on.FPortHTTPS, QStringLiteral("2"));
  // Enabled without a server stays enabled with an empty host, so callers cannot take FEnable as
  // proof of an address.
  const THTTPAddress noServer = SystemProxyFromValues({1, std::nullopt});
  EXPECT_TRUE(noServer.FEnable);
  EXPECT_EQ(noServer.FAddressHTTP, QString());
}

TEST(SystemProxy, FromTheEnvironment) {
  // The environment belongs to the whole process, so the values are kept here and put back at the
  // end for the tests that follow.
  const QByteArray saved[4] = {qgetenv("http_proxy"), qgetenv("HTTP_PROXY"), qgetenv("https_proxy"), qgetenv("HTTPS_PROXY")};
  // The upper-case names are removed so that a value set on the machine cannot take part in the
  // result.
  qunsetenv("HTTP_PROXY");
  qunsetenv("HTTPS_PROXY");
  qputenv("http_proxy", "http://user:pw@127.0.0.1:3128/");
  qputenv("https_proxy", "127.0.0.2:3129");
  TSystemProxyValues v = EnvironmentSystemProxy();
  EXPECT_EQ(v.ProxyEnable, 1);
  EXPECT_EQ(v.ProxyServer, QStringLiteral("http=127.0.0.1:3128;https=127.0.0.2:3129"));
  // Now both variables lead to the same address, so the short form without protocol names is
  // expected.
  qputenv("https_proxy", "http://127.0.0.1:3128");
  EXPECT_EQ(EnvironmentSystemProxy().ProxyServer, QStringLiteral("127.0.0.1:3128"));
  qunsetenv("http_proxy");
  qunsetenv("https_proxy");
  // No variable at all leaves ProxyEnable without a value, which is different from 0, an explicit
  // "off".
  EXPECT_FALSE(EnvironmentSystemProxy().ProxyEnable.has_value());
  const char* names[4] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"};
  // names and saved have the same order, so index i restores its own variable. Those that were
  // empty stay unset.
  for (int i = 0; i < 4; ++i)
    if (!saved[i].isEmpty()) qputenv(names[i], saved[i]);
}

TEST(SystemProxy, FromTheRegistryKeyOpenedWithoutCreatingIt) {
  TRegistryStore hive({MakeTempDir(QStringLiteral("reg")) + QStringLiteral("/registry.ini")});
  const QString key = QString::fromLatin1(kSystemProxyKey);
  // Asking about a key that does not exist must not create it, which the next line checks.
  EXPECT_EQ(RegistrySystemProxy(hive), std::nullopt);
  EXPECT_FALSE(hive.KeyExists(key));
  hive.WriteString(key, QStringLiteral("ProxyServer"), QStringLiteral("http=a:1;https=b:2;ftp=c:3"));
  EXPECT_EQ(RegistrySystemProxy(hive), std::nullopt);  // no "ProxyEnable": not said
  hive.WriteDword(key, QStringLiteral("ProxyEnable"), 1);
  std::optional<TSystemProxyValues> v = RegistrySystemProxy(hive);
  ASSERT_TRUE(v.has_value());
  const THTTPAddress a = SystemProxyFromValues(*v);
  EXPECT_TRUE(a.FEnable);
  EXPECT_EQ(a.FAddressHTTPS, QStringLiteral("b"));
  hive.WriteString(key, QStringLiteral("ProxyEnable"), QStringLiteral("1"));  // not an integer value
  v = RegistrySystemProxy(hive);
  // ProxyEnable now exists as a string and not as an integer. The registry has therefore given an
  // answer, but the answer counts as disabled.
  ASSERT_TRUE(v.has_value());
  EXPECT_FALSE(SystemProxyFromValues(*v).FEnable);
}

// Walks through both flags with a system proxy that is enabled throughout, so the flags alone
// change the result.
TEST(SystemProxy, IsSysProxyOnlyWhenNeitherDirectNorOwn) {
  TVosk2LIBInternetSettings s(Options(std::make_shared<TMemorySecretStore>(), {1, QStringLiteral("sys:8")}));
  EXPECT_TRUE(s.IsSysProxy());
  s.SetUseUserProxy(true);
  EXPECT_FALSE(s.IsSysProxy());
  s.SetUseUserProxy(false);
  s.SetIgnoreProxy(true);
  EXPECT_FALSE(s.IsSysProxy());
}

// ---- The proxy a client gets ----------------------------------------------------------------

struct TResolveCase {
  const char* plain;
  TSystemProxyValues sys;
  // Selects the HTTP or the HTTPS pair of an address that has both.
  bool forHTTPS;
  bool enabled;
  const char* server;
  int port;
  // Empty when the settings name no user; the case then expects the shared credentials to be used.
  const char* user;
};

class ClientProxy : public ::testing::TestWithParam<TResolveCase> {};

TEST_P(ClientProxy, Resolved) {
  const TResolveCase& c = GetParam();
  TVosk2LIBInternetSettings s(Options(std::make_shared<TMemorySecretStore>(), c.sys));
  s.SetasString(PackText(QString::fromUtf8(c.plain)));
  bool shared = false;
  const THttpProxyParams p = ResolveClientProxy(&s, c.forHTTPS, shared);
  EXPECT_EQ(p.Enabled, c.enabled);
  EXPECT_EQ(p.Server, QString::fromUtf8(c.server));
  EXPECT_EQ(p.Port, c.port);
  // Basic authentication is switched on together with the proxy, even when no user name is known
  // yet.
  EXPECT_EQ(p.BasicAuthentication, c.enabled);
  if (c.enabled) {
    // For a case without a user the shared credentials supply the name. It is empty because
    // binding them to another proxy forgets what they held.
    EXPECT_EQ(p.UserName, QString::fromUtf8(c.user));
    EXPECT_EQ(shared, QString::fromUtf8(c.user).isEmpty());
  }
}

// A single address serves both protocols, while "http=a:1;https=b:2" gives b:2 for HTTPS and a:1
// otherwise. IgnoreProxy beats both the own and the system proxy. Without UseUserProxy the own
// address is skipped and an enabled system proxy takes its place. The unusable port "80x" becomes
// 0, but the proxy stays enabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClientProxy,
    ::testing::Values(
        TResolveCase{"Proxy=proxyhost:8080\r\nUseUserProxy=1\r\nUserName=u\r\n", {}, false, true, "proxyhost", 8080, "u"},
        TResolveCase{"Proxy=proxyhost:8080\r\nUseUserProxy=1\r\nUserName=u\r\n", {}, true, true, "proxyhost", 8080, "u"},
        TResolveCase{"Proxy=http=a:1;https=b:2\r\nUseUserProxy=1\r\n", {}, true, true, "b", 2, ""},
        TResolveCase{"Proxy=http=a:1;https=b:2\r\nUseUserProxy=1\r\n", {}, false, true, "a", 1, ""},
        TResolveCase{"Proxy=a:1\r\nUseUserProxy=1\r\nIgnoreProxy=1\r\n", {1, QStringLiteral("s:3")}, false, false, "", 0, ""},
        TResolveCase{"Proxy=a:80x\r\nUseUserProxy=1\r\n", {}, false, true, "a", 0, ""},
        TResolveCase{"Proxy=own:1\r\n", {1, QStringLiteral("http=s:3;https=t:4")}, true, true, "t", 4, ""},
        TResolveCase{"Proxy=own:1\r\n", {0, QStringLiteral("s:3")}, false, false, "", 0, ""},
        TResolveCase{"", {}, false, false, "", 0, ""}));

TEST(ClientProxy, NullSettingsGiveADirectConnection) {
  // Starts as true so that the check below can see it being set to false.
  bool shared = true;
  EXPECT_FALSE(ResolveClientProxy(nullptr, false, shared).Enabled);
  EXPECT_FALSE(shared);
}

// ---- Shared proxy credentials ---------------------------------------------------------------

TEST(SharedProxyAuth, AnotherProxyForgetsTheCredentials) {
  THTTPAuth auth;
  auth.Bind(QStringLiteral("p"), QStringLiteral("1"));
  auth.SetCredentials(QStringLiteral("jan"), QStringLiteral("x"));
  // Binding to the same host and port again keeps the credentials, so repeated requests through
  // one proxy do not ask for them anew.
  EXPECT_EQ(auth.Bind(QStringLiteral("p"), QStringLiteral("1")).Username, QStringLiteral("jan"));
  auth.SetPort(QStringLiteral("1"));
  EXPECT_EQ(auth.login(), QStringLiteral("jan"));
  // A different port counts as a different proxy, so the login is dropped; setting the same port
  // just before did not do that.
  auth.SetPort(QStringLiteral("2"));
  EXPECT_EQ(auth.login(), QString());
  auth.SetCredentials(QStringLiteral("jan"), QStringLiteral("x"));
  auth.SetSerwer(QStringLiteral("q"));
  EXPECT_EQ(auth.password(), QString());
  auth.SetCredentials(QStringLiteral("jan"), QStringLiteral("x"));
  // An aborted connection also forgets the credentials, although the proxy is the same.
  auth.OnStatus(nullptr, TProxyStatus::Aborted, QString());
  EXPECT_EQ(auth.login(), QString());
}

TEST(SharedProxyAuth, AProxyWithoutUserNameTakesTheRememberedCredentials) {
  TVosk2LIBInternetSettings s(Options());
  s.SetasString(PackText(QStringLiteral("Proxy=pamietany:3128\r\nUseUserProxy=1\r\n")));
  bool shared = false;
  // This first call creates the shared object and binds it to the proxy. Credentials set before
  // the binding would have been forgotten by it.
  ResolveClientProxy(&s, false, shared);
  ASSERT_NE(SharedProxyAuth(), nullptr);
  SharedProxyAuth()->SetCredentials(QStringLiteral("ola"), QStringLiteral("pw"));
  // The proxy is unchanged, so the second call keeps the binding and returns the remembered pair.
  const THttpProxyParams p = ResolveClientProxy(&s, false, shared);
  EXPECT_TRUE(shared);
  EXPECT_EQ(p.UserName, QStringLiteral("ola"));
  EXPECT_EQ(p.Password, QStringLiteral("pw"));
  EXPECT_EQ(SharedProxyAuth()->Serwer(), QStringLiteral("pamietany"));
  EXPECT_EQ(SharedProxyAuth()->Port(), QStringLiteral("3128"));
}

TEST(SharedProxyAuth, UsedFromSeveralThreads) {
  THTTPAuth& auth = EnsureSharedProxyAuth();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&auth, t] {
      for (int i = 0; i < 500; ++i) {
        // i % 3 switches between three proxies, so one thread keeps clearing the credentials while
        // others set them.
        const TProxyAuthentication a = auth.Bind(QStringLiteral("p%1").arg(i % 3), QStringLiteral("1"));
        auth.SetCredentials(QStringLiteral("u%1").arg(t), a.Password);
      }
    });
  for (auto& th : threads) th.join();
  // Each thread ends with SetCredentials, so the last change overall is one of those and never a
  // clearing Bind. Which of the four names remains is left open.
  EXPECT_TRUE(auth.login().startsWith(QLatin1Char('u')));
}

TEST(SharedProxyAuth, PromptConfirmedOrCancelled) {
  struct TPrompt : IVosk2LIBLoginPasswordForm {
    bool confirm = true;
    QString caption, initialLogin;
    // Login goes in and out: the value offered by the caller is recorded before the new one
    // replaces it.
    bool Execute(const QString& c, QString& login, QString& password) override {
      caption = c;
      initialLogin = login;
      login = QStringLiteral("nowy");
      password = QStringLiteral("pw");
      return confirm;
    }
  };
  THTTPAuth auth;
  TProxyAuthentication a;
  bool handled = false;
  auth.OnAuthorization(nullptr, a, handled);  // no provider: nothing happens
  EXPECT_FALSE(handled);

  auto prompt = std::make_shared<TPrompt>();
  // The provider returns the same prompt each time, so the test can look at what it was given and
  // later change its answer.
  RegisterLoginPasswordFormProvider([prompt] { return prompt; });
  auth.Bind(QStringLiteral("proxy.lan"), QStringLiteral("8080"));
  auth.SetCredentials(QStringLiteral("stary"), QStringLiteral("x"));
  auth.OnAuthorization(nullptr, a, handled);
  // A confirmed prompt sets handled, fills the caller's structure and also stores the new pair as
  // shared credentials.
  EXPECT_TRUE(handled);
  EXPECT_EQ(prompt->caption, QStringLiteral("Wpisz dane dostępu do serwera proxy: proxy.lan:8080"));
  EXPECT_EQ(prompt->initialLogin, QStringLiteral("stary"));
  EXPECT_EQ(a.Username, QStringLiteral("nowy"));
  EXPECT_EQ(auth.login(), QStringLiteral("nowy"));
  EXPECT_TRUE(auth.AuthTime().isValid());

  prompt->confirm = false;
  // The confirmed call left it true, so without this reset the check below would say nothing about
  // cancelling.
  handled = false;
  auth.OnAuthorization(nullptr, a, handled);
  EXPECT_FALSE(handled);
  // Cancelling forgets the earlier login too, instead of falling back to it.
  EXPECT_EQ(auth.login(), QString());
  // The provider is registered for the whole process; left in place, it would answer prompts in
  // later tests.
  RegisterLoginPasswordFormProvider(nullptr);
}

// ---- The program's client ----------------------------------------------------------------------

TEST(MainIdHTTP, ProxySettingsReachTheProxy) {
  // The local server plays the proxy and answers whatever target it is asked for.
  TLocalHttpServer proxy([](const TLocalRequest&) { return HttpAnswer(200, "OK", "przez proxy"); });
  auto store = std::make_shared<TMemorySecretStore>();
  // The Password line below is empty, so the password has to be in the store before the client is
  // created.
  store->Store(kKey, QStringLiteral("tajne"));
  const QString plain = QStringLiteral("Proxy=127.0.0.1:%1\r\nUserName=jan\r\nPassword=\r\nUseUserProxy=1\r\n").arg(proxy.Port());
  auto client = CreateMainIdHTTPFromText(PackText(plain), false, Options(store));
  // The target address need not have a server behind it: the expected body is one that just the
  // proxy sends.
  EXPECT_EQ(client->Get(QStringLiteral("http://127.0.0.1:9/plik?x=1")), QByteArray("przez proxy"));
  ASSERT_EQ(proxy.Requests().size(), 1);
  const TLocalRequest r = proxy.Requests().first();
  // A proxy receives the full URL in the request line, where a direct server would see only
  // "/plik?x=1".
  EXPECT_EQ(r.Target, "http://127.0.0.1:9/plik?x=1");
  EXPECT_EQ(r.Header("Proxy-Authorization"), "Basic " + QByteArray("jan:tajne").toBase64());
  EXPECT_EQ(r.Header("Accept"), "text/html, */*");
  EXPECT_EQ(r.Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
}

TEST(MainIdHTTP, DirectConnectionIgnoresTheEnvironmentProxy) {
  TLocalHttpServer target([](const TLocalRequest&) { return HttpAnswer(200, "OK", "wprost"); });
  const QByteArray saved = qgetenv("http_proxy");
  qputenv("http_proxy", "http://127.0.0.1:1");  // would fail if used
  auto client = CreateMainIdHTTPFromText(PackText(QStringLiteral("IgnoreProxy=1\r\n")), false, Options());
  const QByteArray body = client->Get(target.BaseUrl() + QStringLiteral("/"));
  // An empty saved value means that the variable was unset before, so it is removed rather than
  // set to an empty text.
  if (saved.isEmpty()) qunsetenv("http_proxy"); else qputenv("http_proxy", saved);
  EXPECT_EQ(body, QByteArray("wprost"));
}

TEST(MainIdHTTP, ProxyAuthenticationErrorForgetsTheCredentials) {
  TLocalHttpServer proxy([](const TLocalRequest&) {
    return HttpAnswer(407, "Proxy Authentication Required", "", {"Proxy-Authenticate: Basic realm=\"p\""});
  });
  // No UserName line, so the client takes the shared credentials, which are the ones the 407
  // answer has to clear.
  const QString plain = QStringLiteral("Proxy=127.0.0.1:%1\r\nUseUserProxy=1\r\n").arg(proxy.Port());
  TVosk2LIBInternetSettings s(Options());
  s.SetasString(PackText(plain));
  bool shared = false;
  // Binds the shared credentials to this proxy first; otherwise CreateHTTP would bind them and
  // drop the login set below.
  ResolveClientProxy(&s, false, shared);
  SharedProxyAuth()->SetCredentials(QStringLiteral("stary"), QStringLiteral("x"));
  auto client = s.CreateHTTP(false);
  EXPECT_EQ(client->ProxyParams().UserName, QStringLiteral("stary"));
  try {
    client->Get(QStringLiteral("http://127.0.0.1:9/"));
    FAIL();
  } catch (const EHTTPError& e) {
    // The exception text is the status line as received from the proxy.
    EXPECT_EQ(e.Message(), QStringLiteral("HTTP/1.1 407 Proxy Authentication Required"));
    EXPECT_EQ(client->ResponseCode(), 407);
  }
  // After a 407 the refused login is forgotten, so it is not sent again with the next request.
  EXPECT_EQ(SharedProxyAuth()->login(), QString());
}

TEST(MainIdHTTP, StatusErrorsRaiseAndRedirectsAreFollowed) {
  // The first answer redirects and sets a cookie, the second returns the Cookie header it got. One
  // body therefore proves that the redirect was followed and the cookie sent along.
  TLocalHttpServer server([](const TLocalRequest& r) {
    if (r.Target == "/stare") return HttpAnswer(302, "Found", "", {"Location: /nowe", "Set-Cookie: s=1"});
    if (r.Target == "/nowe") return HttpAnswer(200, "OK", "cookie:" + r.Header("Cookie"));
    return HttpAnswer(404, "Not Found", "strona błędu");
  });
  TMainIdHTTP client;
  EXPECT_EQ(client.Get(server.BaseUrl() + QStringLiteral("/stare")), QByteArray("cookie:s=1"));
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  try {
    client.Get(server.BaseUrl() + QStringLiteral("/brak"), &out);
    FAIL();
  } catch (const EHTTPError& e) {
    // A status error is told apart from an aborted transfer by its kind.
    EXPECT_EQ(e.Kind(), EHTTPError::TKind::Protocol);
    EXPECT_EQ(e.Message(), QStringLiteral("HTTP/1.1 404 Not Found"));
  }
  EXPECT_TRUE(out.data().isEmpty());  // an error page is not written as the file
}

// One session reused for many requests keeps its cookies from the first
// answer on, and switching the cookie engine on again for each request
// (which left a file list behind every time) is not needed for that.
TEST(MainIdHTTP, AReusedSessionKeepsItsCookiesOnEveryRequest) {
  TLocalHttpServer server([](const TLocalRequest& r) {
    if (r.Target == "/start") return HttpAnswer(200, "OK", "", {"Set-Cookie: sesja=42"});
    return HttpAnswer(200, "OK", r.Header("Cookie"));
  });
  THttpSession session;
  QByteArray body;
  session.OnData = [&](const char* data, qsizetype size) {
    body.append(data, size);
    return true;
  };
  THttpRequest request;
  request.Cookies = true;
  request.Url = server.BaseUrl() + QStringLiteral("/start");
  // This request brings the cookie; the loop below then sends the same request object with another
  // URL.
  EXPECT_EQ(session.Perform(request).Status, 200);
  request.Url = server.BaseUrl() + QStringLiteral("/dalej");
  for (int i = 0; i < 20; ++i) {
    // OnData appends, so without clearing, the second round would compare "sesja=42sesja=42".
    body.clear();
    ASSERT_EQ(session.Perform(request).Status, 200);
    ASSERT_EQ(body, QByteArray("sesja=42")) << i;
  }
}

TEST(MainIdHTTP, ProgressAndAbortFromTheProgressHandler) {
  const QByteArray payload(256 * 1024, 'x');
  TLocalHttpServer server([&](const TLocalRequest&) { return HttpAnswer(200, "OK", payload); });
  TMainIdHTTP client;
  qint64 announced = -1, last = 0;
  int ends = 0;
  client.OnWorkBegin = [&](qint64 max) { announced = max; };
  client.OnWork = [&](qint64 count) { last = count; };
  client.OnWorkEnd = [&] { ++ends; };
  EXPECT_EQ(client.Get(server.BaseUrl()).size(), payload.size());
  EXPECT_EQ(announced, payload.size());
  // The handler gets the running total and not the size of each piece, so the last call equals the
  // payload, 262144 bytes.
  EXPECT_EQ(last, payload.size());
  EXPECT_EQ(ends, 1);

  TMainIdHTTP aborting;
  std::vector<TProxyStatus> statuses;
  aborting.OnStatus = [&](void*, TProxyStatus st, const QString&) { statuses.push_back(st); };
  // Disconnect is called from inside the handler while Get is still running. Get then ends with an
  // exception of kind Aborted instead of returning a partial body.
  aborting.OnWork = [&](qint64) { aborting.Disconnect(); };
  try {
    aborting.Get(server.BaseUrl());
    FAIL();
  } catch (const EHTTPError& e) {
    EXPECT_EQ(e.Kind(), EHTTPError::TKind::Aborted);
  }
  // The abort is reported through OnStatus once, in addition to the exception.
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses.front(), TProxyStatus::Aborted);
}

// Fixed-seed mutations of a valid settings text, packed and plain: reading
// never fails, and what is read writes back to a text that reads the same.
TEST(InternetSettingsFuzz, MutatedTextsAreHandled) {
  // The fixed seed makes a failing round repeatable.
  QRandomGenerator gen(20170428);
  const QString seed = QStringLiteral("WSDLLocation=a\r\nProxy=http=a:1;https=b:2\r\nUserName=jan\r\nPassword=\r\n"
                                      "UseUserProxy=1\r\nIgnoreProxy=1\r\n");
  const QString alphabet = QStringLiteral("=:;\r\nhtps01xPU ");
  const QString packedSeed = PackText(seed);
  for (int round = 0; round < 1000; ++round) {
    QString text = seed;
    QString packed = packedSeed;
    // The upper bound is exclusive, so each round makes between 1 and 5 edits.
    for (int e = int(gen.bounded(1, 6)); e > 0; --e) {
      const QChar ch = alphabet.at(gen.bounded(alphabet.size()));
      // One insertion and one removal per edit keep the length the same, so the text never becomes
      // empty and the bounds stay valid.
      text.insert(gen.bounded(qsizetype(0), text.size()), ch);
      if (!text.isEmpty()) text.remove(gen.bounded(qsizetype(0), text.size()), 1);
      // The replacements are all characters that occur in Base64, so the damage often reaches the
      // unpacking and is not stopped at the alphabet. "=" in the middle gives misplaced padding.
      packed[gen.bounded(qsizetype(0), packed.size())] = QChar(u"ABCz+/=9"[gen.bounded(8)]);
    }
    TVosk2LIBInternetSettings s(Options());
    s.LoadPlainText(text);
    TVosk2LIBInternetSettings back(Options());
    back.SetasString(s.asString());
    // The mutated text itself is not compared, since reading drops unknown lines. What was
    // understood once must survive packing and reading unchanged.
    EXPECT_EQ(back.PlainText(), s.PlainText());
    TVosk2LIBInternetSettings fromPacked(Options());
    // Damaged packed text may give any settings; the one demand is that reading does not throw.
    EXPECT_NO_THROW(fromPacked.SetasString(packed));
  }
}

}  // namespace UVosk2LIBInternetSettings_test
