/*
 * Checks how settings move from the pending record that callers change, through the saved record,
 * to the registry store and its file. Building a module reads the key and fills in defaults, Save
 * makes the pending values the saved ones, and the file is written later: when the event loop
 * runs, on Flush, or when the module is destroyed. Each test has a store on a new temporary file
 * and often opens a second module on it to see what was kept.
 */
#include "shell/uSettingsModule.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include "testing/TestEnvironment.h"

namespace uSettingsModule_test {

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
  // Starts at a value other than the expected one, so the check passes only if the read really
  // fills it in.
  quint32 dword = 7;
  ASSERT_TRUE(store->ReadDword(kKey, QStringLiteral("CheckNewVersionOnStartup"), dword));
  EXPECT_EQ(dword, 1u);
}

TEST_F(SettingsModuleTest, ADeletedOrWronglyTypedValueReturnsWithItsDefault) {
  {
    TSettingsModule s(store);
    s.Pending().Width = 1200;
    // A long text must come back whole, not cut short.
    s.Pending().HistoryFiles = QString(5000, QLatin1Char('h'));
    s.Save();
  }
  store->DeleteValue(kKey, QStringLiteral("Height"));
  // Three kinds of damage: Height is missing, AutoCompleteLength is text where a number belongs,
  // and UniqueID is a number where text belongs. Each falls back to its own default, while Width
  // keeps 1200.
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
  // While NoSave is on, Save changes neither the saved record nor the store, but the pending value
  // survives. That is why the Save after SetNoSave(false) keeps Maximized without setting it
  // again.
  s.SetNoSave(true);
  s.Save();
  QCoreApplication::processEvents();
  EXPECT_FALSE(s.Saved().Maximized);
  EXPECT_FALSE(TSettingsModule(store).Saved().Maximized);
  s.SetNoSave(false);
  s.Save();
  EXPECT_TRUE(s.Saved().Maximized);
  // Written once the program is idle.
  EXPECT_TRUE(s.FlushPending());
  QCoreApplication::processEvents();
  EXPECT_FALSE(s.FlushPending());
  EXPECT_TRUE(TSettingsModule(store).Saved().Maximized);
}

// The file's identity: an atomic write replaces it by a new file.
quint64 FileId(const QString& path) {
  struct stat st {};
  // 0 stands for a file that stat cannot find.
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

TEST_F(SettingsModuleTest, SavesAreWrittenTogetherAndOnlyWhenSomethingChanged) {
  TSettingsModule s(store);
  const QString file = store->Location().file;
  const quint64 loaded = FileId(file);
  // Five saves in a row leave one write waiting, and it carries the last width, 1004.
  for (int i = 0; i < 5; ++i) {
    s.Pending().Width = 1000 + i;
    s.Save();
  }
  EXPECT_EQ(FileId(file), loaded);  // nothing written yet
  // Flush writes at once (the sending library reads the same file).
  s.Flush();
  const quint64 flushed = FileId(file);
  EXPECT_NE(flushed, loaded);
  quint32 width = 0;
  ASSERT_TRUE(store->ReadDword(kKey, QStringLiteral("Width"), width));
  EXPECT_EQ(width, 1004u);
  QCoreApplication::processEvents();
  EXPECT_EQ(FileId(file), flushed);  // the idle write has nothing left
  // Saving the values as they are stored writes nothing.
  s.Save();
  // Gives a waiting write its chance to run; an unchanged file identity then shows there was none.
  QCoreApplication::processEvents();
  EXPECT_EQ(FileId(file), flushed);
}

TEST_F(SettingsModuleTest, WhatWasSavedLastIsWrittenWhenTheModuleGoes) {
  {
    TSettingsModule s(store);
    s.Pending().Height = 600;
    // No event loop runs before the block ends, so only the module's destructor can write the
    // height.
    s.Save();
  }
  EXPECT_EQ(TSettingsModule(store).Saved().Height, 600);
}

TEST_F(SettingsModuleTest, RemoveErasesTheKey) {
  TSettingsModule s(store);
  s.Remove();
  EXPECT_FALSE(store->KeyExists(kKey));
  // Only the program's own key goes; the key above it stays.
  EXPECT_TRUE(store->KeyExists(QStringLiteral("Software\\QWZ_software")));
  s.Remove();  // errors are ignored
}

}  // namespace

}  // namespace uSettingsModule_test
