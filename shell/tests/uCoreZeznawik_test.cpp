#include "shell/uCore.h"

#include "questionnaire/ui/tests/ZeznawikUiTesting.h"

#include <gtest/gtest.h>

#include <QDir>

#include "testing/TestEnvironment.h"

namespace uCoreZeznawik_test {

using namespace zwkui_test;

class CoreZeznawikTest : public ::testing::Test {
 protected:
  QString folder = koltar::testing::MakeTempDir(QStringLiteral("corezwk"));
  std::shared_ptr<TRegistryStore> store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});

  TCoreOptions Options() {
    TCoreOptions o;
    o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
    o.LockTimeoutMs = 300;
    return o;
  }
};

// "OpenZeznawik" and a topic identifier, as the help pages link them, open
// that topic's first item through the controller the core makes.
TEST_F(CoreZeznawikTest, OpenZeznawikLinkOpensTheTopicByIdentifier) {
  QWidget host;
  host.resize(300, 300);
  TIntf<TFakeCollection> model(new TFakeCollection);
  TStandInCollection* topic = nullptr;
  TCoreModuleFactory f;
  f.Icons = [] { return nullptr; };
  f.Settings = [this] { return std::make_unique<TSettingsModule>(store); };
  f.PodstawaPrawna = {};
  f.HistoryOpenFiles = {};
  f.Zeznawik = [&](TCore&) -> std::unique_ptr<IZeznawik> {
    auto* z = TZeznawikBaseClass::Make<uZeznawik::TZeznawik>();
    z->SetOwnerComponent(&host);
    topic = TZeznawikBaseClass::Make<TStandInCollection>(z, TIntf<IZezCollection>(model.get()), kdPod, -1,
                                                         QStringLiteral("{7A0C-11EE-AB}"));
    return std::unique_ptr<IZeznawik>(z);
  };
  TCore core(f, Options());
  EXPECT_FALSE(core.OpenItemFromId(QStringLiteral("xOpenZeznawik{0000}")));
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(topic->Count(), 0);
  ASSERT_TRUE(core.OpenItemFromId(QStringLiteral("xOpenZeznawik{7a0c-11ee-ab}")));
  ASSERT_EQ(topic->Count(), 1);
  EXPECT_NE(topic->Item(0)->ZeznawikFrame(), nullptr);
  // A payers' form identifier that matches none of the forms opens nothing.
  EXPECT_FALSE(core.OpenItemFromId(QStringLiteral("xOpenFormul{7a0c-11ee-ab}")));
  core.FreeZeznawik();
}

}  // namespace uCoreZeznawik_test
