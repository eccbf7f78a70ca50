/*
 * Checks the list of recently opened files: its order, its limit of ten, and the Base64 text it is
 * stored as. The module reads the stored list when it is constructed and writes it back on every
 * change, so the tests call neither a load nor a save. Reading back goes through a new settings
 * module over the same store in a temporary ini file. Decode and Encode are also tested alone, on
 * fixed stored texts and on a round trip.
 */
#include "shell/uHistoryOpenFilesModule.h"

#include "shell/uSettingsModule.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>

namespace uHistoryOpenFilesModule_test {

namespace {

class HistoryOpenFilesTest : public ::testing::Test {
 protected:
  QString folder = koltar::testing::MakeTempDir(QStringLiteral("history"));
  // The store needs folder and settings needs the store, so these members must keep their order.
  std::shared_ptr<TRegistryStore> store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  TSettingsModule settings{store};
};

TEST_F(HistoryOpenFilesTest, NewestFirstTenAtMostAndOnePathInAnyLetterCase) {
  THistoryOpenFilesModule h(&settings);
  // Eleven paths, numbered 0 to 10, for ten places: number 0 is pushed out.
  for (int i = 0; i < 11; ++i) h.Add(QStringLiteral("/dom/plik %1.Koltar2017").arg(i));
  ASSERT_EQ(h.Count(), 10);
  EXPECT_EQ(h.Items(0), QStringLiteral("/dom/plik 10.Koltar2017"));
  EXPECT_EQ(h.Items(9), QStringLiteral("/dom/plik 1.Koltar2017"));  // the oldest went
  // The list is full and already holds this path in other letter case. The old entry is replaced,
  // so the count stays at ten, and the new spelling goes to the front.
  h.Add(QStringLiteral("/DOM/PLIK 5.koltar2017"));
  EXPECT_EQ(h.Count(), 10);
  EXPECT_EQ(h.Items(0), QStringLiteral("/DOM/PLIK 5.koltar2017"));
  EXPECT_EQ(h.History().filter(QStringLiteral("plik 5"), Qt::CaseInsensitive).size(), 1);
}

TEST_F(HistoryOpenFilesTest, EveryChangeIsSavedAndReadBackByTheNextStart) {
  const QStringList paths = {QStringLiteral("/a b/z odstępem, przecinkiem.Koltar2017"),
                             QStringLiteral("/c/\"cudzysłów\".Koltar2017"), QStringLiteral("/zwykły.Koltar2017")};
  {
    THistoryOpenFilesModule h(&settings);
    for (const QString& p : paths) h.Add(p);
  }
  const QString stored = TSettingsModule(store).Saved().HistoryFiles;
  // The value must stay on a single line, however long the list grows.
  EXPECT_FALSE(stored.contains(u'\n'));
  EXPECT_FALSE(stored.contains(u'\r'));
  TSettingsModule again(store);
  THistoryOpenFilesModule h(&again);
  // Paths were added in the order 0, 1, 2 and come back newest first.
  EXPECT_EQ(h.History(), QStringList({paths[2], paths[1], paths[0]}));
  h.Clear();
  EXPECT_EQ(h.Count(), 0);
  EXPECT_TRUE(TSettingsModule(store).Saved().HistoryFiles.isEmpty());
}

struct StoredCase {
  const char* name;
  QString stored;
  QStringList expected;
};

class HistoryStoredForm : public ::testing::TestWithParam<StoredCase> {};

TEST_P(HistoryStoredForm, Decodes) { EXPECT_EQ(THistoryOpenFilesModule::Decode(GetParam().stored), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryStoredForm,
    ::testing::Values(StoredCase{"empty", QString(), {}},
                      // "/a.Koltar2017,\"/b c.Koltar2017\"" in Base64
                      StoredCase{"two", QStringLiteral("L2EuS29sdGFyMjAxNywiL2IgYy5Lb2x0YXIyMDE3Ig=="),
                                 {QStringLiteral("/a.Koltar2017"), QStringLiteral("/b c.Koltar2017")}},
                      // Polish letters are stored as windows-1250 bytes: "/żółw" = 2F BF F3 B3 77
                      StoredCase{"ansi", QStringLiteral("L7/zs3c="), {QStringLiteral("/żółw")}},
                      // Not Base64 (edited by hand): what the decoder makes of it is the list.
                      StoredCase{"hand-edited", QStringLiteral("!!YWJj!!"), {QStringLiteral("abc")}}),
    [](const auto& info) {
      // GoogleTest does not accept a hyphen in a test name, so "hand-edited" becomes
      // "hand_edited".
      std::string n = info.param.name;
      for (char& c : n)
        if (c == '-') c = '_';
      return n;
    });

// The Polish letters used here all exist in windows-1250, which the stored form relies on. The
// comma in the second path must not split it in two.
TEST(HistoryStoredFormEncode, ListsRoundTrip) {
  const QStringList list = {QStringLiteral("/żółw ą.Koltar2017"), QStringLiteral("/x,y.Koltar2017")};
  EXPECT_EQ(THistoryOpenFilesModule::Decode(THistoryOpenFilesModule::Encode(list)), list);
  EXPECT_EQ(THistoryOpenFilesModule::Encode({}), QString());
}

}  // namespace

}  // namespace uHistoryOpenFilesModule_test
