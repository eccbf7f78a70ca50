// The core's legal-text module over the shipped legal-text document: every
// identifier the program asks for yields a page, asked the way its caller
// asks (the form pages' links through the main window, the forms tree's and
// the Help menu's entries as the help menu asks, the questionnaire frames'
// help entries as their help controls ask).

#include "formview/tree/uFormulTree.h"
#include "formview/uFormView.h"
#include "help/uDataWrap.h"
#include "help/uLegalTextPages.h"
#include "shell/core/uPodstawaPrawnaModule.h"
#include "shell/uCore.h"
#include "shell/uMainForm.h"
#include "testing/TestEnvironment.h"
#include "tools/gen_formpages/FormPages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace uPodstawaPrawnaCore_test {

namespace {

class PodstawaPrawnaCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString folder = koltar::testing::MakeTempDir(QStringLiteral("legal"));
    TCoreModuleFactory f;
    auto store = std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
    f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
    TCoreOptions o;
    o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
    core = std::make_unique<TCore>(f, o);
    module = CorePodstawaPrawnaModule();
  }
  void TearDown() override { core.reset(); }

  // As the help menu asks: help by element id, help by list, legal basis by
  // element id, legal basis by list.
  QString HelpMenuPage(const QString& id) const {
    for (const auto& ask : {std::function<QString()>([&] { return module->GetPlikiPomocy(id, {}, nullptr); }),
                            std::function<QString()>([&] { return module->GetPlikiPomocy({}, id, nullptr); }),
                            std::function<QString()>([&] { return module->GetPodstawaPrawna(id, {}, nullptr); }),
                            std::function<QString()>([&] { return module->GetPodstawaPrawna({}, id, nullptr); })}) {
      const QString page = ask();
      if (!page.isEmpty()) return page;
    }
    return {};
  }

  std::unique_ptr<TCore> core;
  TPodstawaPrawnaModule* module = nullptr;
};

TEST_F(PodstawaPrawnaCoreTest, TheCoreLoadsTheStoreAndFreesItWithTheModule) {
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(module->IsLoaded());
  EXPECT_EQ(module->DLLHandle(), TDLLBaseModule::ProgramHandle());
  ASSERT_NE(LegalTextStore(), nullptr);
  // Pages go into the core's private folder and go with the program.
  const QString path = SaveLegalTextHtmlToTemp(QStringLiteral("strona"));
  EXPECT_TRUE(path.startsWith(core->TempDirectory()));
  core.reset();
  EXPECT_EQ(LegalTextStore(), nullptr);
  EXPECT_EQ(CorePodstawaPrawnaModule(), nullptr);
  EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PodstawaPrawnaCoreTest, TheFormPagesLinksAnswerThroughTheMainWindow) {
  auto* window = new TMainForm;
  for (const char* link : {formpages::kLinkSampleA, formpages::kLinkSampleB})
    EXPECT_FALSE(FormViewServices().LegalText(QLatin1String(link)).isEmpty()) << link;
  EXPECT_TRUE(FormViewServices().LegalText(QLatin1String(formpages::kLinkUnknown)).isEmpty());
  // Two acts on the first link's page.
  EXPECT_TRUE(FormViewServices().LegalText(QLatin1String(formpages::kLinkSampleA)).contains(QStringLiteral("<hr><BR>")));
  delete window;
}

TEST_F(PodstawaPrawnaCoreTest, TheHelpEntriesOfTheTreeAndTheMenuHavePages) {
  QStringList tree;
  for (const char16_t* id : kJakiFormularzIds) tree << QString::fromUtf16(id);
  const QString jaki = HelpMenuPage(tree.join(QStringLiteral("\r\n")));
  for (const char* form : {"PIT-37", "PIT-36", "PIT-36L", "PIT-28", "PIT-38", "PIT-39"})
    EXPECT_TRUE(jaki.contains(QStringLiteral("<b>%1</b>").arg(QLatin1String(form)))) << form;
  // The Help menu's entries of the main window.
  for (const char* id : {"{1127F509-03AA-46e7-8104-9A8DB1591ED4}", "{EF8C8D50-A9DA-41dd-84F1-98295E01EE76}",
                         "{70218C22-C6E3-4c92-A96E-FB62E1D23CFF}"})
    EXPECT_FALSE(HelpMenuPage(QLatin1String(id)).isEmpty()) << id;
}

TEST_F(PodstawaPrawnaCoreTest, EveryHelpEntryOfTheQuestionnaireFramesHasAPage) {
  QFile table(QStringLiteral(KOLTAR_LEGAL_SOURCE_DIR "/frames.tsv"));
  ASSERT_TRUE(table.open(QIODevice::ReadOnly));
  int rows = 0;
  for (const QString& line : QString::fromUtf8(table.readAll()).split(u'\n')) {
    if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
    const QStringList cells = line.trimmed().split(u'\t');
    ASSERT_EQ(cells.size(), 3) << qPrintable(line);
    const QString& kind = cells[1];
    const QString& id = cells[2];
    QString page;
    if (kind == u"pomoc") {
      // The help control: the id as element id, then as a GUID list.
      page = module->GetPlikiPomocy(id, {}, nullptr);
      if (page.trimmed().isEmpty()) page = module->GetPlikiPomocy({}, id, nullptr);
    } else {
      ASSERT_TRUE(kind == u"podstawa" || kind == u"link") << qPrintable(line);
      page = module->GetPodstawaPrawna(id, {}, nullptr);
    }
    EXPECT_FALSE(page.isEmpty()) << qPrintable(cells[0]) << " " << qPrintable(kind) << " " << qPrintable(id);
    ++rows;
  }
  EXPECT_GT(rows, 80);
}

}  // namespace

}  // namespace uPodstawaPrawnaCore_test
