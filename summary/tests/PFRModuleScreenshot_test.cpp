// The pre-filled return window as the program reaches it: this test
// program, like the program, is linked neither with the window's library
// nor with the web engine; the program's module binds the library on its
// first reading, the engine starting then, long after the application, and
// the Ministry's page (a local stand-in) is read through it to the XML.
// And the program itself, launched with its start-up probe, has neither the
// engine nor any OpenGL driver loaded when its main window is shown.

#include "shell/messagebox/uMessageBoxForm.h"
#include "summary/uPFRModule.h"
#include "testing/LocalServers.h"
#include "testing/ScreenshotTesting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

#include <QApplication>
#include <QFile>
#include <QOpenGLContext>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace PFRModuleScreenshot_test {

// The program's module over the library at its place in the build.
class TBuiltPFRModule : public TPFRModule {
 public:
  QString GetDLLFileName() override { return QStringLiteral(KOLTAR_PFR_LIBRARY); }
};

bool Mapped(const char* library) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

QWidget* ShownPFRWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == QStringLiteral("Odczyt wstępnie wypełnionego zeznania podatkowego"))
      return w;
  return nullptr;
}

const QByteArray kPFRPage =
    "<html><head><meta charset=\"utf-8\"><title>PFR</title></head><body>"
    "<h3>Zeznanie przygotowane przez usługę</h3><pre>"
    "&lt;Deklaracja xmlns=&quot;http://crd.gov.pl/wzor/2017/&quot;&gt;"
    "&lt;Podmiot1&gt;&lt;Imie&gt;Anna&lt;/Imie&gt;&lt;/Podmiot1&gt;&lt;/Deklaracja&gt;</pre></body></html>";

// The libraries the program `program` has mapped when its main window is
// first shown (its start-up probe's line), "" when it did not show it
// within a minute.
QByteArray MappedAtFirstShow(const char* program, const QString& home) {
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) env.emplace_back(*e);
  env.push_back("KOLTAR_STARTUP_PROBE=1");
  env.push_back("XDG_CONFIG_HOME=" + home.toStdString());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  QByteArray maps;
  if (spawned == 0) {
    std::string got;
    pollfd p{out[0], POLLIN, 0};
    char buffer[64];
    ssize_t n = 0;
    while (got.find('\n') == std::string::npos && ::poll(&p, 1, 60000) > 0 &&
           (n = ::read(out[0], buffer, sizeof buffer)) > 0)
      got.append(buffer, std::size_t(n));
    if (got.rfind("shown\n", 0) == 0) {
      QFile file(QStringLiteral("/proc/%1/maps").arg(pid));
      if (file.open(QIODevice::ReadOnly)) maps = file.readAll();
    }
  }
  ::close(in[1]);  // the probe then quits
  ::close(out[0]);
  if (spawned == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  return maps;
}

}  // namespace PFRModuleScreenshot_test
using namespace PFRModuleScreenshot_test;

TEST(ProgramStart, TheShownMainWindowHasNeitherTheWebEngineNorAnOpenGLDriverLoaded) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  QTemporaryDir home;
  const QByteArray maps = MappedAtFirstShow(KOLTAR_PROGRAM_PATH, home.path());
  ASSERT_FALSE(maps.isEmpty()) << "the program showed its main window";
  EXPECT_TRUE(maps.contains("libQt6Widgets")) << "the map is the program's";
  for (const char* library : {"libQt6WebEngine", "libQt6Quick", "libQt6Qml", "libQt6OpenGL", "libkoltar2017pfr",
                              "libGLX_mesa", "libEGL_mesa", "_dri.so", "libgallium", "swrast"})
    EXPECT_FALSE(maps.contains(library)) << library;
}

TEST(PFRModuleWebView, TheLibraryBoundOnFirstUseStartsTheEngineAndReadsThePage) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  EXPECT_FALSE(Mapped("libQt6WebEngineCore")) << "no web engine before the window";
  EXPECT_FALSE(Mapped("libQt6Quick")) << "no Qt Quick before the window";
  EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr) << "no OpenGL context before the window";

  std::unique_ptr<TBuiltPFRModule> module = TDLLBaseModule::Create<TBuiltPFRModule>();
  EXPECT_FALSE(module->HoldsLibrary()) << "made with the core, bound later";

  koltar::testing::TLocalHttpServer server([](const koltar::testing::TLocalRequest&) {
    return koltar::testing::HttpAnswer(200, "OK", kPFRPage, {"Content-Type: text/html; charset=utf-8"});
  });
  // The window closes by itself once a minute is over, whatever happens.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (QWidget* w = ShownPFRWindow()) w->close();
  });
  guard.start(60000);
  TMessageBoxScript script;
  QImage page;
  script.Then([&](const TMessageBoxRequest&) {
    if (QWidget* w = ShownPFRWindow()) {
      // "Dalej" uncovers the page.
      for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Dalej") && b->isVisible()) QTest::mouseClick(b, Qt::LeftButton);
      QTest::qWait(300);
      page = w->screen()->grabWindow(w->winId()).toImage();
    }
    return QStringLiteral("Tak");
  });
  QString xml;
  const bool ok = module->OpenFormAndReadXML(0, server.BaseUrl() + QStringLiteral("/pfr/"), xml);
  ASSERT_TRUE(ok) << "the window closed with OK after the question";
  EXPECT_EQ(xml, QStringLiteral("<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2017/\"><Podmiot1><Imie>Anna</Imie>"
                                "</Podmiot1></Deklaracja>"));
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_TRUE(module->HoldsLibrary());
  EXPECT_TRUE(Mapped("libQt6WebEngineCore")) << "the engine came with the library";
  EXPECT_FALSE(page.isNull());
  EXPECT_FALSE(koltar::testing::SaveScreenshot(page, QStringLiteral("pfr_module_page.png")).isEmpty());
}
