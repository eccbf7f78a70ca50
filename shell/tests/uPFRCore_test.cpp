// The core's pre-filled return module: made by the program's module slot,
// bound to nothing (the program serves the reader itself), and the main
// window's reading through it over the window and the Ministry's page,
// with a stand-in browser in the window.

#include "shell/tests/MessageBoxScriptGuard.h"
#include "shell/uMainForm.h"
#include "shell/uPFRCore.h"
#include "shell/uProgram.h"
#include "summary/uPFRForm.h"
#include "summary/uPFRModule.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>

namespace uPFRCore_test {

class TPFRCoreBrowser : public IPFRBrowser {
 public:
  explicit TPFRCoreBrowser(QWidget* parent) : FView(new QWidget(parent)) {}
  QWidget* Widget() override { return FView; }
  bool Start(QString&) override { return true; }
  void Navigate(const QUrl& url) override { Navigated = url; }
  QUrl Url() const override { return Navigated; }
  void RootHtml(std::function<void(const QString&)> done) override { done(Html); }
  QWidget* FView;
  QUrl Navigated;
  QString Html;
};

TPFRCoreBrowser* gPFRCoreBrowser = nullptr;

class PFRCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString folder = koltar::testing::MakeTempDir(QStringLiteral("pfr_core"));
    const auto store = std::make_shared<TRegistryStore>(
        TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
    TCoreModuleFactory f = ProgramModuleFactory();
    f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
    TCoreOptions o;
    o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
    core = std::make_unique<TCore>(f, o);
    SetPFRBrowserFactory([](QWidget* parent) {
      auto b = std::make_unique<TPFRCoreBrowser>(parent);
      gPFRCoreBrowser = b.get();
      return b;
    });
  }
  void TearDown() override {
    SetPFRBrowserFactory({});
    TPFRForm::OnShown = nullptr;
    gPFRCoreBrowser = nullptr;
    core.reset();
  }
  std::unique_ptr<TCore> core;
};

TEST_F(PFRCoreTest, TheModuleBindsNothingAndTheWindowReadsThroughIt) {
  TPFRModule* module = CorePFRModule();
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(module->DLLFileName().isEmpty());
  EXPECT_EQ(module->DLLHandle(), 0u) << "no library looked up or loaded";
  EXPECT_FALSE(module->HoldsLibrary());

  auto* w = new TMainForm;
  InstallPFRReader(*w);
  ASSERT_TRUE(w->PFRServices.OpenFormAndReadXML);
  QUrl asked;
  TPFRForm::OnShown = [&](TPFRForm* f) {
    asked = gPFRCoreBrowser->Navigated;
    EXPECT_EQ(f->parentWidget(), w) << "the window over the main window";
    gPFRCoreBrowser->Html = QStringLiteral("<pre>&lt;Deklaracja a=&quot;1&quot;&gt;&lt;/Deklaracja&gt;</pre>");
    gPFRCoreBrowser->OnLoadFinished(true);
    // The question closed without an answer leaves the window open with
    // "Zakończ", which hands the XML back.
    f->ZakonczButton()->click();
  };
  const std::shared_ptr<void> boxes = ScriptMessageBoxes();
  QString xml = QStringLiteral("stare");
  EXPECT_TRUE(w->PFRServices.OpenFormAndReadXML(xml));
  EXPECT_EQ(xml, QStringLiteral("<Deklaracja a=\"1\"></Deklaracja>"));
  EXPECT_EQ(asked, QUrl(PFRServiceAddress()));
  EXPECT_EQ(asked.scheme(), QStringLiteral("https"));
  EXPECT_EQ(ScriptedTexts(boxes).size(), 1);

  // Closed without OK: nothing.
  TPFRForm::OnShown = [](TPFRForm* f) { f->reject(); };
  EXPECT_FALSE(w->PFRServices.OpenFormAndReadXML(xml));
  EXPECT_TRUE(xml.isEmpty());
  delete w;
}

}  // namespace uPFRCore_test
