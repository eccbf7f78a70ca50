/*
 * Builds a TCore from fake modules that write to a shared log, then checks the order of
 * construction and teardown, the start-up lock, the stored identifier and what the core reports
 * about its machine. The fixture supplies a temporary folder, a registry store inside it, the
 * factory and the options. Trace lines from the core and lines from the fakes land in one list, so
 * their relative order can be compared. The last two tests start this same executable twice to
 * check the lock between real processes.
 */
#include "shell/uCore.h"

#include "shell/core/uCalcModule.h"
#include "shell/core/uDLLBaseModule.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QWidget>

#include <sys/stat.h>

#include <stdexcept>
#include <thread>

#include "testing/TestEnvironment.h"

namespace uCore_test {

namespace {

struct FakeModule : ICoreModule {
  FakeModule(QStringList& log, QString name) : log(log), name(std::move(name)) {}
  ~FakeModule() override { log << QStringLiteral("freed ") + name; }
  // Refers to the fixture's list, which has to outlive the core because the destructor still
  // writes to it.
  QStringList& log;
  QString name;
};

// The calculation module, bound to nothing of its own, that logs its end.
struct FakeCalc : TCalcModule {
  explicit FakeCalc(QStringList& log) : TCalcModule(nullptr, nullptr), log(log) {}
  ~FakeCalc() override { log << QStringLiteral("freed Calc"); }
  QStringList& log;
};

struct FakeHistory : IFieldHistoryModule {
  explicit FakeHistory(QStringList& log) : log(log) {}
  void Load() override { log << QStringLiteral("history load"); }
  void Save() override { log << QStringLiteral("history save"); }
  QStringList& log;
};

class CoreTest : public ::testing::Test {
 protected:
  QString folder = koltar::testing::MakeTempDir(QStringLiteral("core"));
  std::shared_ptr<TRegistryStore> store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  QStringList log;

  TCoreModuleFactory Fakes() {
    TCoreModuleFactory f;
    f.Icons = [] { return nullptr; };
    f.Settings = [this] { return std::make_unique<TSettingsModule>(store); };
    // The inner lambda keeps only the pointer to the name, which stays valid because each caller
    // passes a string literal.
    const auto fake = [this](const char* name) {
      return [this, name](TCore&) { return std::make_unique<FakeModule>(log, QString::fromLatin1(name)); };
    };
    f.Mapuk = fake("Mapuk");
    f.Calc = [this](TCore&) { return TDLLBaseModule::Create<FakeCalc>(log); };
    f.Dictionary = fake("Dictionary");
    f.PodstawaPrawna = fake("PodstawaPrawna");
    f.HelpFile = fake("HelpFile");
    f.Update = fake("Update");
    f.OPP = fake("OPP");
    f.HistoryOpenFiles = fake("HistoryOpenFiles");
    f.PFR = fake("PFR");
    f.Tematy = fake("Tematy");
    f.FieldHistory = [this](TCore&) { return std::make_unique<FakeHistory>(log); };
    return f;
  }
  TCoreOptions Options() {
    TCoreOptions o;
    o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
    o.LockTimeoutMs = 300;
    // Entries starting with '~' are dropped, so the order of teardown is read from the fakes' own
    // "freed" lines.
    o.Trace = [this](const QString& s) {
      if (!s.startsWith(QLatin1Char('~'))) log << s;
    };
    return o;
  }
};

TEST_F(CoreTest, BuildsAndFreesInOrderWindowsLast) {
  {
    TCore core(Fakes(), Options());
    EXPECT_EQ(Core, &core);
    EXPECT_TRUE(core.StartupLockTaken());
    // 32 hexadecimal digits, 4 hyphens and 2 braces make 38 characters.
    EXPECT_EQ(core.SettingsModule()->Saved().UniqueID.size(), 38);
    // Not deleted here: the empty ProgramFormList after the block shows that the core's end took
    // the window down.
    new TFormInternal;
    log << QStringLiteral("--");
  }
  EXPECT_EQ(Core, nullptr);
  // Teardown runs backwards through the build order except for Tematy, built last and also freed
  // last. The history is loaded before the unlock and saved before the first module goes.
  // FakeHistory logs no end of its own, so it has no "freed" entry.
  const QStringList expected = {
      "lock", "IconsModule", "SettingsModule", "FormulSettings", "MapukModule", "CalcModule", "DictionaryModule",
      "PodstawaPrawnaModule", "FieldHistoryModule", "HelpFileModule", "UpdateModule", "OPPModule",
      "HistoryOpenFilesModule", "PFRModule", "TematyModule", "history load", "unlock", "--", "history save",
      "freed PFR", "freed HistoryOpenFiles", "freed OPP", "freed Update", "freed HelpFile", "freed PodstawaPrawna",
      "freed Calc", "freed Dictionary", "freed Mapuk", "freed Tematy"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(ProgramFormList().Count(), 0);
}

// Both cores get a new settings module over the same store, so the second can only match by
// reading back what the first one saved.
TEST_F(CoreTest, TheIdentifierIsMadeOnce) {
  QString first;
  {
    TCore core(Fakes(), Options());
    first = core.SettingsModule()->Saved().UniqueID;
    EXPECT_TRUE(first.startsWith(QLatin1Char('{')));
    EXPECT_EQ(first, first.toUpper());
  }
  TCore core(Fakes(), Options());
  EXPECT_EQ(core.SettingsModule()->Saved().UniqueID, first);
}

TEST_F(CoreTest, AFailingModuleReleasesTheLock) {
  TCoreModuleFactory f = Fakes();
  // Dictionary is built after Calc, so a finished module already exists when this throws. The
  // destructor of TCore does not run for a failed constructor, so the cleanup checked below has to
  // happen without it.
  f.Dictionary = [](TCore&) -> std::unique_ptr<ICoreModule> { throw std::runtime_error("brak"); };
  EXPECT_THROW(TCore(f, Options()), std::runtime_error);
  EXPECT_TRUE(log.contains(QStringLiteral("unlock")));
  EXPECT_TRUE(log.contains(QStringLiteral("freed Calc")));  // built modules freed
  EXPECT_EQ(Core, nullptr);
  // A second lock object on the same path shows that the file itself was released, beyond the
  // trace entry.
  QLockFile lock(Options().LockFile);
  EXPECT_TRUE(lock.tryLock(0));
}

TEST_F(CoreTest, AHeldLockIsWaitedForABoundedTime) {
  QLockFile other(Options().LockFile);
  ASSERT_TRUE(other.tryLock(0));
  QElapsedTimer t;
  t.start();
  TCore core(Fakes(), Options());
  EXPECT_FALSE(core.StartupLockTaken());
  // The timeout is 300 ms; 250 leaves room for timer rounding, and 5000 only rules out an endless
  // wait.
  EXPECT_GE(t.elapsed(), 250);
  EXPECT_LT(t.elapsed(), 5000);
  EXPECT_NE(core.SettingsModule(), nullptr);
}

TEST_F(CoreTest, MachineFacts) {
  TCore core(Fakes(), Options());
  EXPECT_FLOAT_EQ(core.UserFontSize(), 1.0f);
  EXPECT_FALSE(core.UserFontSizeAssigned());  // no window yet
  auto* w = new TFormInternal;
  // The scale is relative to 96 dpi: a window at 120 dpi gives 1.25.
  EXPECT_NEAR(core.UserFontSize(), w->logicalDpiY() / 96.0, 1e-6);
  EXPECT_TRUE(core.UserFontSizeAssigned());
  EXPECT_FALSE(core.IsWindowsVistaOrLower());
  EXPECT_FALSE(core.IsWindowsXPOrLower());
  EXPECT_TRUE(core.FormulSettings()->ShadowsEnabled);
  EXPECT_FALSE(core.OpenItemFromId(QStringLiteral("Strona123")));
  EXPECT_FALSE(core.OpenItemFromId(QStringLiteral("xOpenFormul{AB}")));  // no questionnaire yet
  const QString temp = core.TempDirectory();
  EXPECT_TRUE(temp.endsWith(QLatin1Char('/')));
  // One private folder: module binding extracts its libraries there too.
  EXPECT_EQ(temp, TDLLBaseModule::GetTempDllDir());
  struct stat st{};
  ASSERT_EQ(stat(temp.toLocal8Bit().constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_FALSE(core.FileVersion().isEmpty());
  core.TrimWorkingSet();
}

// Run by the next test in two child processes at once.
TEST_F(CoreTest, ChildStart) {
  const QByteArray lockFile = qgetenv("KOLTAR_CORE_CHILD_LOCK");
  if (lockFile.isEmpty()) GTEST_SKIP() << "run as a child only";
  TCoreOptions o;
  // The 300 ms timeout of Options() is not used here, since the other child holds the lock for at
  // least that long.
  o.LockFile = QString::fromLocal8Bit(lockFile);
  TCoreModuleFactory f = Fakes();
  f.Calc = [](TCore&) -> std::unique_ptr<TCalcModule> {
    std::printf("build %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::printf("built %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    std::fflush(stdout);
    return nullptr;
  };
  TCore core(f, o);
  EXPECT_TRUE(core.StartupLockTaken());
}

TEST_F(CoreTest, TwoProcessesStartedTogetherBuildOneAfterTheOther) {
  QProcess a, b;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("KOLTAR_CORE_CHILD_LOCK"), QDir(folder).filePath(QStringLiteral("together.lock")));
  const QStringList args = {QStringLiteral("--gtest_filter=CoreTest.ChildStart")};
  // Both children start before either is waited for; waiting inside this loop would run them in
  // turn and prove nothing about the lock.
  for (QProcess* p : {&a, &b}) {
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationFilePath(), args);
  }
  QList<QPair<qint64, qint64>> spans;
  for (QProcess* p : {&a, &b}) {
    ASSERT_TRUE(p->waitForFinished(20000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    qint64 from = 0, to = 0;
    for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
      // Both prefixes are six characters long, and the other output of the test runner is passed
      // over.
      if (line.startsWith("build ")) from = line.mid(6).toLongLong();
      if (line.startsWith("built ")) to = line.mid(6).toLongLong();
    }
    ASSERT_GT(from, 0);
    spans.append({from, to});
  }
  std::sort(spans.begin(), spans.end());
  // Spans of 1000 to 1300 and 1310 to 1610 pass; a second start at 1200 would fail.
  EXPECT_LE(spans[0].second, spans[1].first);  // no overlap
}

}  // namespace

}  // namespace uCore_test
