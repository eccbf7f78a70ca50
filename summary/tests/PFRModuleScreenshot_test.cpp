// The pre-filled return window as the program reaches it: this test
// program, like the program, is linked neither with the window's library
// nor with the web engine; the program's module binds the library on its
// first reading, the engine starting then, long after the application, and
// the Ministry's page (a local stand-in) is read through it to the XML.

#include "shell/messagebox/uMessageBoxForm.h"
#include "summary/uPFRModule.h"
#include "testing/LocalServers.h"
#include "testing/ScreenshotTesting.h"

#include <gtest/gtest.h>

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

}  // namespace PFRModuleScreenshot_test
using namespace PFRModuleScreenshot_test;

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
