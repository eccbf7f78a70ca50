#include "shell/uSettingsModule.h"

#include <gtest/gtest.h>

#include <QDir>

#include "testing/TestEnvironment.h"

namespace {

const QString kKey = QString::fromLatin1(TSettingsModule::kRegistryKey);

class SettingsModuleTest : public ::testing::Test {
 protected:
  std::shared_ptr<TRegistryStore> store = std::make_shared<TRegistryStore>(TRegistryStore::TLocation{
      QDir(koltar::testing::MakeTempDir(QStringLiteral("reg"))).filePath(QStringLiteral("registry.ini"))});
};

TEST_F(SettingsModuleTest, FirstStartWritesEveryDefault) {
  TSettingsModule s(store);
  QList<TRegStoreValue> values;
  ASSERT_EQ(store->EnumValues(kKey, values), RegOk);
  ASSERT_EQ(values.size(), 17);
  EXPECT_EQ(values.first().name, QStringLiteral("X"));
  EXPECT_EQ(values.last().name, QStringLiteral("HistroyFields"));
  EXPECT_EQ(s.Saved().WindowPosX, -1);
  EXPECT_EQ(s.Saved().Width, 950);
  EXPECT_EQ(s.Saved().Height, 780);
  EXPECT_TRUE(s.Saved().ShowCalloutMessagesWithFormulControl);
  EXPECT_EQ(s.Saved().AutoCompleteLength, 4);
  quint32 dword = 7;
  ASSERT_TRUE(store->ReadDword(kKey, QStringLiteral("CheckNewVersionOnStartup"), dword));
  EXPECT_EQ(dword, 1u);
}

TEST_F(SettingsModuleTest, ADeletedOrWronglyTypedValueReturnsWithItsDefault) {
  {
    TSettingsModule s(store);
    s.Pending().Width = 1200;
    s.Pending().HistoryFiles = QString(5000, QLatin1Char('h'));
    s.Save();
  }
  store->DeleteValue(kKey, QStringLiteral("Height"));
  store->WriteString(kKey, QStringLiteral("AutoCompleteLength"), QStringLiteral("dziesi\u0119\u0107"));
  store->WriteDword(kKey, QStringLiteral("UniqueID"), 5);
  TSettingsModule s(store);
  EXPECT_EQ(s.Saved().Height, 780);
  EXPECT_EQ(s.Saved().AutoCompleteLength, 4);
  EXPECT_EQ(s.Saved().UniqueID, QString());
  EXPECT_EQ(s.Saved().Width, 1200);
  EXPECT_EQ(s.Saved().HistoryFiles.size(), 5000);
  quint32 dword = 0;
  ASSERT_TRUE(store->ReadDword(kKey, QStringLiteral("AutoCompleteLength"), dword));
  EXPECT_EQ(dword, 4u);  // written back with its type
  ASSERT_TRUE(store->ReadDword(kKey, QStringLiteral("Height"), dword));
  EXPECT_EQ(dword, 780u);
}

TEST_F(SettingsModuleTest, PendingValuesAreInvisibleUntilSave) {
  TSettingsModule s(store);
  s.Pending().Maximized = true;
  EXPECT_FALSE(s.Saved().Maximized);
  s.Cancel();
  EXPECT_FALSE(s.Pending().Maximized);
  s.Pending().Maximized = true;
  s.SetNoSave(true);
  s.Save();
  EXPECT_FALSE(s.Saved().Maximized);
  EXPECT_FALSE(TSettingsModule(store).Saved().Maximized);
  s.SetNoSave(false);
  s.Save();
  EXPECT_TRUE(s.Saved().Maximized);
  EXPECT_TRUE(TSettingsModule(store).Saved().Maximized);
}

TEST_F(SettingsModuleTest, RemoveErasesTheKey) {
  TSettingsModule s(store);
  s.Remove();
  EXPECT_FALSE(store->KeyExists(kKey));
  EXPECT_TRUE(store->KeyExists(QStringLiteral("Software\\QWZ_software")));
  s.Remove();  // errors are ignored
}

}  // namespace
