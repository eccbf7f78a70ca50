#include "shell/tests/journeys/JourneyTesting.h"

#include "document/URozliczenie.h"
#include "shell/tests/ProgramSendTesting.h"
#include "shell/uMainForm.h"
#include "shell/uProgram.h"
#include "testing/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <cstdio>

namespace koltar::testing {

namespace {

// The folder of the pictures: KOLTAR_SCREENSHOT_DIR, else one temporary
// folder per run.
QString ScreenshotFolder() {
  const QString configured = qEnvironmentVariable("KOLTAR_SCREENSHOT_DIR");
  if (!configured.isEmpty()) return configured;
  static const QString fallback = MakeTempDir(QStringLiteral("journey-shots"));
  return fallback;
}

// The variables the journey replaces, and their values before it.
const char* const kXdgVariables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};

}  // namespace

QString SaveJourneyScreenshot(QWidget* w, const QString& step) {
  if (!w) return {};
  const QString folder = ScreenshotFolder();
  if (!QDir().mkpath(folder)) return {};
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  QString name = step;
  // A step's name is a file name's part, never a path.
  for (QChar& c : name)
    if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_')) c = QLatin1Char('_');
  const QString path = QDir(folder).filePath(program + QLatin1Char('_') + name + QStringLiteral(".png"));
  if (!w->grab().toImage().save(path, "PNG")) return {};
  std::printf("journey picture: %s\n", qPrintable(path));
  return path;
}

TJourneyTest::TJourneyTest()
    : Folder(MakeTempDir(QStringLiteral("journey"))),
      Pki(MakeTempDir(QStringLiteral("journey-pki"))),
      Gateway(Pki) {}

TJourneyTest::~TJourneyTest() = default;

void TJourneyTest::SetUp() {
  // Settings, data and cache of the journey's own, before anything reads them.
  const QString home = MakeTempDir(QStringLiteral("journey-home"));
  qputenv(kXdgVariables[0], QFile::encodeName(home + QStringLiteral("/config")));
  qputenv(kXdgVariables[1], QFile::encodeName(home + QStringLiteral("/data")));
  qputenv(kXdgVariables[2], QFile::encodeName(home + QStringLiteral("/cache")));
  TMainForm::ScreenOverride = [] { return QRect(0, 0, 1280, 1024); };
  TMainForm::TodayOverride = [this] { return Today; };
  TMainForm::FileDialogOverride = [this](const TMainForm::TFileDialogRequest&) { return DialogAnswer; };
  ProgramSendTesting::TrustSendingRoot(Pki);
  ProgramSendTesting::PointSendingLibraryAt(Gateway);
  InstallProgramStartServices();
  Start();
}

void TJourneyTest::TearDown() {
  Stop();
  FinishProgram();
  TMainForm::FileDialogOverride = {};
  TMainForm::TodayOverride = {};
  TMainForm::ScreenOverride = {};
}

void TJourneyTest::Start(TProgramStartOptions options) {
  ASSERT_FALSE(FSession) << "the program runs already";
  if (!options.Arguments) options.Arguments = QStringList();
  auto adjust = std::move(options.AdjustModules);
  options.AdjustModules = [adjust](TCoreModuleFactory& f) {
    f.Mapuk = [](TCore&) { return std::make_unique<ProgramSendTesting::TSendTestMapuk>(); };
    if (adjust) adjust(f);
  };
  if (options.Core.LockFile.isEmpty()) options.Core.LockFile = QDir(Folder).filePath(QStringLiteral("start.lock"));
  FSession = std::make_unique<TProgramSession>(std::move(options));
  ASSERT_NE(FSession->Window(), nullptr);
}

void TJourneyTest::Stop() {
  if (!FSession) return;
  if (TMainForm* w = FSession->Window(); w && w->Rozliczenie()) {
    w->ClearFormulTabs();
    w->SetRozliczenie(nullptr);
  }
  FSession.reset();
}

void TJourneyTest::Restart(const QString& file) {
  Stop();
  Start();
  if (!file.isEmpty() && Window()) Window()->OpenFile(file);
}

int TJourneyTest::DocumentsSent() const {
  int sends = 0;
  for (const TGatewayRequest& r : Gateway.Requests())
    if (!r.Document.isEmpty()) ++sends;
  return sends;
}

void TJourneyTest::ScriptAcceptedSend(const QString& ref) {
  TGatewayStep sent = TGatewayStep::Status(300);
  sent.RefId = ref;
  Gateway.ScriptSends({sent});
  Gateway.ScriptStatus(ref, {TGatewayStep::Accepted()});
}

}  // namespace koltar::testing
