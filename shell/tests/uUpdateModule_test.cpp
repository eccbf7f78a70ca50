// The update module: which offered versions count as newer, and a check and
// download against a local HTTPS server that serves the list, the file and
// its signature (made with a key pair of the test's own).

#include "shell/uUpdateModule.h"

#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uSettingsModule.h"
#include "shell/uUpdateOffer.h"
#include "testing/LocalServers.h"
#include "testing/TestEnvironment.h"
#include "testing/TestPki.h"
#include "vosk2lib/UVosk2ZLib.h"
#include "vosk2lib/SecretStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QTest>
#include <QWidget>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <atomic>
#include <functional>
#include <memory>

namespace uUpdateModule_test {

using namespace koltar::testing;

// Packs a day the DOS way: years since 1980 from bit 9, month from bit 5, day below, all in the
// high word; the time in the low word stays zero, which is midnight. 2018-03-10 gives 38 * 512 + 3
// * 32 + 10 = 19562, then times 65536. The unsigned cast keeps years from 2044 on, which set the
// top bit, from turning negative.
qint64 DosDateOf(int y, int m, int d) { return qint64((quint32((y - 1980) << 9 | m << 5 | d)) << 16); }

// A P-256 key pair made for the test run.
struct TTestSigner {
  // Owned by this object and freed once in the destructor, so a signer must not be copied.
  EVP_PKEY* Key = nullptr;
  TTestSigner() { Key = EVP_EC_gen("P-256"); }
  ~TTestSigner() { EVP_PKEY_free(Key); }
  QByteArray PublicPem() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, Key);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    // The data pointer leads into the BIO's own memory, so the bytes are copied before the BIO is
    // freed.
    QByteArray pem(data, int(n));
    BIO_free(bio);
    return pem;
  }
  QByteArray Sign(const QByteArray& bytes) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t len = 0;
    QByteArray sig;
    // The first EVP_DigestSign has no buffer and only asks for the greatest length; the second one
    // signs. If a step here fails, the result is an empty array.
    if (EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, Key) == 1 &&
        EVP_DigestSign(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(bytes.constData()),
                       size_t(bytes.size())) == 1) {
      sig.resize(qsizetype(len));
      EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                     reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size()));
      // An ECDSA signature is DER encoded and varies in length, up to 72 bytes for P-256, so the
      // buffer is cut to what was really written.
      sig.resize(qsizetype(len));
    }
    EVP_MD_CTX_free(ctx);
    return sig;
  }
};

TListVersions ListOf(const QString& lines) {
  TListVersions list;
  list.SetAsString(QStringLiteral("wersja,plik,opis,data,aplikacja\r\n") + lines);
  list.Filtruj();
  return list;
}

// Keeps the machine out of the test: secrets live in memory, the system proxy reads as empty, and
// the test's own CA is added to the trusted ones so that the local server's certificate is
// accepted.
TInternetSettingsOptions LocalOptions(const QString& caFile) {
  TInternetSettingsOptions o;
  o.Secrets = std::make_shared<TMemorySecretStore>();
  o.SystemProxy = [] { return TSystemProxyValues{}; };
  o.Certificates.AdditionalTrust = {caFile};
  return o;
}

// ---- Which versions are newer ---------------------------------------------------------

struct TEvaluationCase {
  const char* Name;
  QString Lines;
  bool Newer;
};

class UpdateEvaluation : public ::testing::TestWithParam<TEvaluationCase> {};

TEST_P(UpdateEvaluation, AgainstTheProgramsVersionAndDate) {
  const QString folder = MakeTempDir(QStringLiteral("upd"));
  TUpdateModuleOptions o;
  o.DownloadFolder = folder;
  o.RuntimeFolder = folder;
  o.OwnFileVersion = QStringLiteral("1.0.0.5");
  // Ten minutes before midnight on purpose. An offer dated 2018-03-11 is then only ten minutes
  // later than the program file, yet must count as newer, because it is the day that decides.
  o.ProgramFileDate = QDateTime(QDate(2018, 3, 10), QTime(23, 50));
  TUpdateModule m(nullptr, o);
  int raised = 0;
  // Counts the calls, so that a second report of the same list would fail as well as a missing
  // one.
  m.OnNewVersion = [&](TUpdateModule*, const TListVersions&) { ++raised; };
  m.SetListVersions(ListOf(GetParam().Lines));
  // Needs no server: the list is handed over directly and only the comparison runs.
  m.EvaluateNewVersion();
  EXPECT_EQ(m.IsNewVersion(), GetParam().Newer);
  EXPECT_EQ(raised, GetParam().Newer ? 1 : 0);
}

QString Line(const char* version, qint64 date) {
  return QStringLiteral("%1,https://h/x,opis,%2,Zeznawik\r\n").arg(QLatin1String(version)).arg(date);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateEvaluation,
    ::testing::Values(
        TEvaluationCase{"Higher", Line("1.0.0.6", DosDateOf(2018, 1, 1)), true},
        TEvaluationCase{"HigherMinor", Line("1.1", DosDateOf(2018, 1, 1)), true},
        TEvaluationCase{"EqualLaterDay", Line("1.0.0.5", DosDateOf(2018, 3, 11)), true},
        TEvaluationCase{"EqualSameDay", Line("1.0.0.5", DosDateOf(2018, 3, 10)), false},
        TEvaluationCase{"EqualEarlierDay", Line("1.0.0.5", DosDateOf(2018, 3, 9)), false},
        TEvaluationCase{"EqualNoDate", QStringLiteral("1.0.0.5,https://h/x,opis\r\n"), false},
        TEvaluationCase{"Lower", Line("1.0.0.4", DosDateOf(2019, 1, 1)), false},
        TEvaluationCase{"NotAVersion", Line("abc", DosDateOf(2019, 1, 1)), false},
        TEvaluationCase{"NewerAfterOthers", Line("1.0.0.4", DosDateOf(2018, 1, 1)) + QStringLiteral("abc,https://h/x,opis\r\n") +
                                                Line("1.0.0.5", DosDateOf(2018, 4, 1)),
                        true},
        TEvaluationCase{"Empty", QString(), false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A check needs an OnNewVersion handler to report to, or no worker is started. The handler alone
// is not enough for DownloadNewVerson, which also needs a newer version found before.
TEST(UpdateModule, WithoutTheNewVersionHandlerNoCheckStarts) {
  const QString folder = MakeTempDir(QStringLiteral("upd"));
  TUpdateModuleOptions o;
  o.DownloadFolder = folder;
  o.RuntimeFolder = folder;
  o.BaseAddress = QStringLiteral("https://127.0.0.1:1");
  TUpdateModule m(nullptr, o);
  m.CheckNewVersion();
  m.CheckAndDownloadNewVersion();
  EXPECT_FALSE(m.WorkerRunning());
  m.OnNewVersion = [](TUpdateModule*, const TListVersions&) {};
  m.DownloadNewVerson();  // nothing newer known
  EXPECT_FALSE(m.WorkerRunning());
}

TEST(UpdateModule, ProgressTextAndChangesPage) {
  // The percentage is rounded, with halves going to the even number: 12.5 gives 12 and 13.5 gives
  // 14. 2999 of 3000 already reads 100%, so the text is no sign that the download has ended.
  EXPECT_EQ(UpdateProgressText(1000, 3000), QStringLiteral("Pobieranie 33%"));
  EXPECT_EQ(UpdateProgressText(1250, 10000), QStringLiteral("Pobieranie 12%"));
  EXPECT_EQ(UpdateProgressText(1350, 10000), QStringLiteral("Pobieranie 14%"));
  EXPECT_EQ(UpdateProgressText(2999, 3000), QStringLiteral("Pobieranie 100%"));
  // One arg call fills both %1 places, so the two versions carry the same date. The descriptions
  // are quoted in the list, as a field with special characters may be.
  const TListVersions list = ListOf(QStringLiteral("1.2,https://h/x,\"<script>alert(1)</script> & <b>\",%1,Z\r\n"
                                                   "1.1,https://h/y,\"stara <i>\",%1,Z\r\n")
                                        .arg(DosDateOf(2018, 3, 1)));
  const QString page = UpdateDetailsPage(list);
  // Descriptions come from the server and must appear on the page as text; a tag in them must not
  // become part of the HTML.
  EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
  EXPECT_TRUE(page.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &lt;b&gt;")));
  EXPECT_TRUE(page.contains(QStringLiteral("<P><B>1.2</B> <I>2018-03-01</I><br>")));
  EXPECT_TRUE(page.contains(QStringLiteral("<br></P><br><P><B>1.1</B>")));
  EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html><html><head><META")));
  EXPECT_TRUE(page.endsWith(QStringLiteral("</html>")));
}

// ---- Against a local HTTPS server ---------------------------------------------------

class UpdateDownload : public ::testing::Test {
 protected:
  // The payload and its signature are made before the server, whose handler reads them. The folder
  // comes first of all, since the certificates and the program file are written there.
  void SetUp() override {
    Folder = MakeTempDir(QStringLiteral("upd"));
    Pki = std::make_unique<TTestPki>(Folder);
    TTestPki::TLeafOptions leaf;
    leaf.Name = QStringLiteral("serwer");
    const TTestPki::TIssued issued = Pki->IssueLeaf(leaf);
    // 27 bytes taken 2000 times, 54,000 in all; the tests that cut the file short send 27,000 of
    // them.
    Payload = QByteArray("#!/bin/sh\necho nowa wersja\n").repeated(2000);
    Signature = Signer.Sign(Payload);
    Server = std::make_unique<TLocalHttpServer>(
        [this](const TLocalRequest& r) { return Answer(r); }, TTlsIdentity{issued.CertFile, issued.KeyFile});
    // Plays the installed program that the update is to replace: its path goes into the
    // installer's argument, and its permissions decide whether installing is allowed.
    ProgramFile = QDir(Folder).filePath(QStringLiteral("Koltar2017"));
    QFile f(ProgramFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }

  QByteArray Answer(const TLocalRequest& r) {
    // Holds the answer back for up to 300 * 10 ms = 3 s, but gives way at once when the test
    // clears Stall or the server is stopping, so that shutting down is not held up.
    if (Stall)
      for (int i = 0; i < 300 && Stall && !Server->Stopping(); ++i) QThread::msleep(10);
    if (r.Target.startsWith("/external/ask.php")) {
      const QString list = QStringLiteral("wersja,plik,opis,data,aplikacja\r\n2.0.0.0,%1/nv.bin,Nowa,%2,Zeznawik\r\n")
                               .arg(Server->BaseUrl())
                               .arg(DosDateOf(2018, 4, 1));
      return HttpAnswer(200, "OK", ZLibCompress(list.toUtf8()));
    }
    // The signature is that of the true payload even when other bytes are served, which is what
    // lets the module tell them apart.
    if (r.Target == "/nv.bin.sig") return HttpAnswer(200, "OK", Signature);
    if (r.Target == "/nv.bin") {
      // Goes before NoLength and Tampered: when it is set, neither of them has a say.
      if (InstallerAnswer) return InstallerAnswer(Payload);
      // Without a Content-Length only the closing of the connection marks the end, so a file cut
      // short looks like a whole one.
      if (NoLength) return QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n") + Served();
      return HttpAnswer(200, "OK", Served());
    }
    return HttpAnswer(404, "Not Found", {});
  }
  QByteArray Served() const { return Tampered.isEmpty() ? Payload : Tampered; }

  TUpdateModuleOptions Options(const QString& base = {}) {
    TUpdateModuleOptions o;
    o.BaseAddress = base.isEmpty() ? Server->BaseUrl() : base;
    o.InternetOptions = LocalOptions(Pki->CaFile());
    o.PublicKeyPem = Signer.PublicPem();
    o.ProgramFile = ProgramFile;
    o.DownloadFolder = QDir(Folder).filePath(QStringLiteral("data"));
    o.RuntimeFolder = QDir(Folder).filePath(QStringLiteral("run"));
    o.OwnFileVersion = QStringLiteral("1.0.0.5");
    // Nothing is started for real: the call is recorded and reported as a success. Whether the
    // window is still visible is noted at this moment, because afterwards the order of closing and
    // launching could not be told.
    o.Launch = [this](const QString& program, const QStringList& args) {
      Launched.append(program);
      LaunchArgs = args;
      WindowOpenAtLaunch = Window && Window->isVisible();
      return true;
    };
    o.MainWindow = [this] { return Window.get(); };
    return o;
  }

  // Checks and downloads; true when the worker ended.
  bool CheckAndDownload(TUpdateModule& m) {
    // Needed even though it does nothing, since no check starts without it.
    m.OnNewVersion = [](TUpdateModule*, const TListVersions&) {};
    m.OnDownloadProgress = [this](TUpdateModule* s, qint64 r, qint64 a) {
      Reports.append({r, a});
      // Equal numbers tell the listener that the download is complete, so they may come only after
      // the module has marked the file as downloaded.
      if (r == a && !s->IsNewVersionDownloaded()) EarlyCompletion = true;
      if (AbortAtFirstReport) s->AbortDownloadNewVersion();
    };
    m.CheckAndDownloadNewVersion();
    EXPECT_TRUE(m.WorkerRunning());
    // qWaitFor keeps the event loop running while it waits; a plain sleep would hold up whatever
    // the worker passes to this thread.
    return QTest::qWaitFor([&] { return !m.WorkerRunning(); }, 20000);
  }

  TTestSigner Signer;
  QString Folder, ProgramFile;
  std::unique_ptr<TTestPki> Pki;
  std::unique_ptr<TLocalHttpServer> Server;
  QByteArray Payload, Signature, Tampered;
  bool NoLength = false;
  // The whole answer for the installer, when set.
  std::function<QByteArray(const QByteArray& payload)> InstallerAnswer;
  // Atomic because the test changes it while the server's handler may be reading it.
  std::atomic<bool> Stall{false};
  bool AbortAtFirstReport = false;
  bool EarlyCompletion = false;
  QList<QPair<qint64, qint64>> Reports;
  std::unique_ptr<QWidget> Window = std::make_unique<QWidget>();
  QStringList Launched, LaunchArgs;
  // Starts as true, so that a launch that never took place cannot pass for one made after the
  // window was closed.
  bool WindowOpenAtLaunch = true;
};

TEST_F(UpdateDownload, VerifiedDownloadInstallsAfterTheWindowClosed) {
  TUpdateModule m(nullptr, Options());
  ASSERT_TRUE(CheckAndDownload(m));
  ASSERT_TRUE(m.IsNewVersion());
  ASSERT_TRUE(m.IsNewVersionDownloaded());
  EXPECT_FALSE(EarlyCompletion);
  ASSERT_FALSE(Reports.isEmpty());
  EXPECT_EQ(Reports.last(), qMakePair(qint64(Payload.size()), qint64(Payload.size())));
  QFile f(m.DownloadedFileName());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), Payload);
  EXPECT_TRUE(m.DownloadedFileName().startsWith(QDir(Folder).filePath(QStringLiteral("data"))));

  // The window has to be open first, or finding it closed at the launch would prove nothing.
  Window->show();
  TMessageBoxScript boxes;
  m.InstallNewVersion();
  EXPECT_TRUE(boxes.Requests().isEmpty());
  ASSERT_EQ(Launched, QStringList{m.DownloadedFileName()});
  // One argument, spaces and all.
  EXPECT_EQ(LaunchArgs, QStringList{QStringLiteral("/CopyAndRun=") + ProgramFile});
  EXPECT_FALSE(WindowOpenAtLaunch);
  EXPECT_TRUE(QFileInfo(m.DownloadedFileName()).isExecutable());
}

TEST_F(UpdateDownload, UnannouncedSizeIsMarkedOnlyAtTheEnd) {
  NoLength = true;
  TUpdateModule m(nullptr, Options());
  ASSERT_TRUE(CheckAndDownload(m));
  EXPECT_TRUE(m.IsNewVersionDownloaded());
  EXPECT_FALSE(EarlyCompletion);
  // Leaves out the last report, the only one allowed to have equal numbers. With an unknown size,
  // the bytes received so far could easily be passed as the total too, and would read as complete
  // each time.
  for (int i = 0; i + 1 < Reports.size(); ++i) EXPECT_NE(Reports[i].first, Reports[i].second) << i;
}

TEST_F(UpdateDownload, UnannouncedSizeCutShortIsNeverMarked) {
  NoLength = true;
  Tampered = Payload.left(Payload.size() / 2);  // the server closes after half the file
  TUpdateModule m(nullptr, Options());
  ASSERT_TRUE(CheckAndDownload(m));
  EXPECT_FALSE(m.IsNewVersionDownloaded());
  // Not even a report is expected: the size was never announced, and the half that came must not
  // be taken for the whole.
  EXPECT_TRUE(Reports.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(m.DownloadedFileName()));
}

TEST_F(UpdateDownload, TamperedFileIsRefused) {
  Tampered = Payload;
  // One byte differs and the length stays the same, so only the signature can give the change
  // away.
  Tampered[100] = 'X';
  TUpdateModule m(nullptr, Options());
  ASSERT_TRUE(CheckAndDownload(m));
  // The offer itself still stands after a refused file; only the download is not marked.
  EXPECT_TRUE(m.IsNewVersion());
  EXPECT_FALSE(m.IsNewVersionDownloaded());
  EXPECT_FALSE(EarlyCompletion);
  EXPECT_FALSE(QFileInfo::exists(m.DownloadedFileName()));
  TMessageBoxScript boxes;
  m.InstallNewVersion();
  EXPECT_TRUE(Launched.isEmpty());
}

TEST_F(UpdateDownload, AbortedDownloadIsNeverMarked) {
  AbortAtFirstReport = true;
  TUpdateModule m(nullptr, Options());
  ASSERT_TRUE(CheckAndDownload(m));
  EXPECT_FALSE(m.IsNewVersionDownloaded());
  EXPECT_FALSE(EarlyCompletion);
  m.InstallNewVersion();
  EXPECT_TRUE(Launched.isEmpty());
}

// A download that does not end well leaves no installer and no signature
// in the download folder, however far it came.
struct TFailedDownloadCase {
  const char* Name;
  std::function<QByteArray(const QByteArray& payload)> Answer;  // none: the payload, aborted at once
};

// Announces the full length whatever is sent, so that the receiver can see that bytes are missing,
// unlike with NoLength.
QByteArray Announced(const QByteArray& payload, const QByteArray& sent) {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(payload.size()) +
         "\r\nConnection: close\r\n\r\n" + sent;
}

// Without this GoogleTest would print the raw bytes of the struct in its messages. It is found
// through the type's namespace and has to stay in it.
void PrintTo(const TFailedDownloadCase& c, std::ostream* os) { *os << c.Name; }

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class UpdateFailedDownload : public UpdateDownload, public ::testing::WithParamInterface<TFailedDownloadCase> {};

TEST_P(UpdateFailedDownload, LeavesNoFile) {
  InstallerAnswer = GetParam().Answer;
  // A case without an answer of its own gets the true payload and is aborted at the first report
  // instead.
  AbortAtFirstReport = !InstallerAnswer;
  TUpdateModule m(nullptr, Options());
  ASSERT_TRUE(CheckAndDownload(m));
  EXPECT_TRUE(m.IsNewVersion());
  EXPECT_FALSE(m.IsNewVersionDownloaded());
  // Proves that the installer was really asked for; otherwise a run that stopped earlier would
  // also leave no file and pass.
  bool asked = false;
  for (const TLocalRequest& r : Server->Requests()) asked = asked || r.Target == "/nv.bin";
  EXPECT_TRUE(asked);
  EXPECT_FALSE(QFileInfo::exists(m.DownloadedFileName()));
  EXPECT_FALSE(QFileInfo::exists(m.DownloadedFileName() + QStringLiteral(".sig")));
  TMessageBoxScript boxes;
  m.InstallNewVersion();
  EXPECT_TRUE(Launched.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateFailedDownload,
    ::testing::Values(
        TFailedDownloadCase{"CutShort", [](const QByteArray& p) { return Announced(p, p.left(p.size() / 2)); }},
        TFailedDownloadCase{"CutBeforeTheFirstByte", [](const QByteArray& p) { return Announced(p, {}); }},
        TFailedDownloadCase{"ConnectionClosedUnanswered", [](const QByteArray&) { return QByteArray(); }},
        TFailedDownloadCase{"ServerError", [](const QByteArray&) { return HttpAnswer(500, "Error", "awaria"); }},
        TFailedDownloadCase{"EmptyInstaller", [](const QByteArray&) { return HttpAnswer(200, "OK", {}); }},
        TFailedDownloadCase{"Aborted", {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(UpdateDownload, PlainHttpIsNeverAsked) {
  TLocalHttpServer plain([this](const TLocalRequest& r) { return Answer(r); });
  TUpdateModule m(nullptr, Options(plain.BaseUrl()));
  ASSERT_TRUE(CheckAndDownload(m));
  EXPECT_FALSE(m.IsNewVersion());
  // The refusal must come before the first request: a list fetched over plain HTTP and then thrown
  // away would fail here.
  EXPECT_TRUE(plain.Requests().isEmpty());
}

TEST_F(UpdateDownload, UntrustedServerFindsNothing) {
  TUpdateModuleOptions o = Options();
  o.InternetOptions->Certificates.AdditionalTrust.clear();
  TUpdateModule m(nullptr, o);
  ASSERT_TRUE(CheckAndDownload(m));
  EXPECT_FALSE(m.IsNewVersion());
  // Shows that the server was reached and the connection broke at the certificate, not that no
  // attempt was made.
  EXPECT_GE(Server->AwaitFailedHandshakes(1), 1);
}

TEST_F(UpdateDownload, DestroyedWhileTheServerIsSlowItWaitsAboutASecond) {
  // The answer may now take up to 3 s, longer than the 2.5 s allowed below, so a destructor that
  // waited for the worker's end would be noticed.
  Stall = true;
  QElapsedTimer t;
  {
    auto m = std::make_unique<TUpdateModule>(nullptr, Options());
    m->OnNewVersion = [](TUpdateModule*, const TListVersions&) { ADD_FAILURE() << "no answer was given"; };
    m->CheckNewVersion();
    ASSERT_TRUE(m->WorkerRunning());
    QTest::qWait(50);
    // Started as the last thing in the block, so that the time measured is that of the destructor.
    t.start();
  }
  EXPECT_LT(t.elapsed(), 2500);
  // The worker ends on its own; what it fetched reaches no module.
  Stall = false;
  // Gives the worker time to end while the server and the folder still exist, and runs the event
  // loop, so that a late call to the handler would show up as a failure.
  QTest::qWait(300);
}

TEST_F(UpdateDownload, TwoInstancesRefuseInstalling) {
  TUpdateModule m(nullptr, Options());
  ASSERT_TRUE(CheckAndDownload(m));
  ASSERT_TRUE(m.IsNewVersionDownloaded());
  EXPECT_EQ(m.RunningInstances(), 1);
  {
    // A second module with the same options counts as another instance, even within one process;
    // the count falls back to 1 when it is destroyed.
    TUpdateModule other(nullptr, Options());
    EXPECT_EQ(m.RunningInstances(), 2);
    Window->show();
    TMessageBoxScript boxes;
    m.InstallNewVersion();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_EQ(boxes.Requests()[0].Text,
              QStringLiteral("Przed instalacją należy zamknąć pozostałe otwarte instancje programu."));
    EXPECT_EQ(boxes.Requests()[0].Buttons, QStringList{QStringLiteral("Zamknij")});
    EXPECT_TRUE(Launched.isEmpty());
    // The refusal has to come before the main window is closed, or the user would lose it for
    // nothing.
    EXPECT_TRUE(Window->isVisible());
  }
  EXPECT_EQ(m.RunningInstances(), 1);
}

TEST_F(UpdateDownload, ReadOnlyProgramFileOrMissingDownloadRefuse) {
  TUpdateModule m(nullptr, Options());
  ASSERT_TRUE(CheckAndDownload(m));
  ASSERT_TRUE(m.IsNewVersionDownloaded());
  ASSERT_TRUE(QFile::setPermissions(ProgramFile, QFile::ReadOwner));
  // A user such as root may write regardless of the permissions, and then there is no refusal to
  // check.
  if (!QFileInfo(ProgramFile).isWritable()) {  // not for a user who writes anything
    TMessageBoxScript boxes;
    m.InstallNewVersion();
    ASSERT_EQ(boxes.Requests().size(), 1);
    EXPECT_TRUE(boxes.Requests()[0].Text.startsWith(QStringLiteral("Nie można zainstalować nowej wersji")));
    EXPECT_TRUE(Launched.isEmpty());
  }
  // Made writable again, so that the refusal below can come only from the missing installer.
  ASSERT_TRUE(QFile::setPermissions(ProgramFile, QFile::ReadOwner | QFile::WriteOwner));
  ASSERT_TRUE(QFile::remove(m.DownloadedFileName()));
  TMessageBoxScript boxes;
  m.InstallNewVersion();
  ASSERT_EQ(boxes.Requests().size(), 1);
  EXPECT_EQ(boxes.Requests()[0].Text, QStringLiteral("Błąd, nieznaleziono pliku instalatora."));
  EXPECT_TRUE(Launched.isEmpty());
}

}  // namespace uUpdateModule_test
