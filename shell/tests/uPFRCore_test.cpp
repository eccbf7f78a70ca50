// The core's pre-filled return module: made by the program's module slot,
// bound to nothing at the start, binding the window's library beside the
// program on the first reading; the main window's reading through it over
// the window and the Ministry's page, with a stand-in browser in the
// window; a library that is missing or does not load told in the program's
// message box, the reading then false.

#include "shell/tests/MessageBoxScriptGuard.h"
#include "shell/uMainForm.h"
#include "shell/uPFRCore.h"
#include "shell/uProgram.h"
#include "summary/uPFRForm.h"
#include "summary/uPFRModule.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <dlfcn.h>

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

TEST_F(PFRCoreTest, TheModuleBindsTheLibraryOnFirstUseAndTheWindowReadsThroughIt) {
  TPFRModule* module = CorePFRModule();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->DLLHandle(), 0u) << "no library looked up or loaded at the start";
  EXPECT_FALSE(module->HoldsLibrary());
  EXPECT_FALSE(module->IsLoaded());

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
  // Bound from the file in the program's folder, the one this test program
  // links: its window is the one the test steered.
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(TPFRModule::kLibraryName));
  EXPECT_TRUE(module->HoldsLibrary());
  EXPECT_EQ(module->DLLFileName(), beside);
  EXPECT_EQ(dlsym(reinterpret_cast<void*>(module->DLLHandle()), "OpenFormAndReadXML"),
            dlsym(RTLD_DEFAULT, "OpenFormAndReadXML"));

  // Closed without OK: nothing.
  TPFRForm::OnShown = [](TPFRForm* f) { f->reject(); };
  EXPECT_FALSE(w->PFRServices.OpenFormAndReadXML(xml));
  EXPECT_TRUE(xml.isEmpty());
  delete w;
}

// A module of the program's kind over another library file.
class TPFRModuleAt : public TPFRModule {
 public:
  explicit TPFRModuleAt(QString path) : FPath(std::move(path)) {}
  QString GetDLLFileName() override { return FPath; }

 private:
  QString FPath;
};

enum class TBrokenLibrary { Missing, NotALibrary, WithoutTheFunction };

struct TBrokenLibraryCase {
  TBrokenLibrary Kind;
  const char* Message;  // the box's text before the path
};

class PFRLibraryFailureTest : public ::testing::TestWithParam<TBrokenLibraryCase> {};

TEST_P(PFRLibraryFailureTest, IsToldInTheMessageBoxAndReadsNothingEachTime) {
  const TBrokenLibraryCase& c = GetParam();
  InstallProgramServices();
  QString path = QDir(koltar::testing::MakeTempDir(QStringLiteral("pfr_library"))).filePath(QLatin1String(TPFRModule::kLibraryName));
  if (c.Kind == TBrokenLibrary::NotALibrary) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no library");
  } else if (c.Kind == TBrokenLibrary::WithoutTheFunction) {
    // A library that loads and lacks the function: Qt's own.
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&qVersion), &info), 0);
    path = QFile::decodeName(info.dli_fname);
  }
  std::unique_ptr<TPFRModuleAt> module = TDLLBaseModule::Create<TPFRModuleAt>(path);
  EXPECT_EQ(module->DLLHandle(), 0u);
  const std::shared_ptr<void> boxes = ScriptMessageBoxes();
  for (int call = 0; call < 2; ++call) {
    QString xml = QStringLiteral("stare");
    EXPECT_FALSE(module->OpenFormAndReadXML(0, PFRServiceAddress(), xml));
    EXPECT_TRUE(xml.isEmpty());
    EXPECT_FALSE(module->HoldsLibrary());
  }
  EXPECT_EQ(ScriptedTexts(boxes), QStringList(2, QString::fromUtf8(c.Message) + path)) << "told at every attempt";
  FinishProgram();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PFRLibraryFailureTest,
    ::testing::Values(TBrokenLibraryCase{TBrokenLibrary::Missing, "Brak biblioteki "},
                      TBrokenLibraryCase{TBrokenLibrary::NotALibrary, "Bład podczas ładowania biblioteki "},
                      TBrokenLibraryCase{TBrokenLibrary::WithoutTheFunction,
                                         "Brak funkcji eksportowej: OpenFormAndReadXML\r\nModuł: "}),
    [](const ::testing::TestParamInfo<TBrokenLibraryCase>& info) {
      switch (info.param.Kind) {
        case TBrokenLibrary::Missing: return std::string("Missing");
        case TBrokenLibrary::NotALibrary: return std::string("NotALibrary");
        case TBrokenLibrary::WithoutTheFunction: return std::string("WithoutTheFunction");
      }
      return std::string();
    });

}  // namespace uPFRCore_test
