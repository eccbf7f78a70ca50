// Binding the optional receipt library: which version symbols are accepted,
// one attempt per run, each missing export served by the built-in code, and
// texts handed back to the library.

#include "testing/TestEnvironment.h"
#include "vosk2lib/UKwitlokBinding.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace UKwitlokBinding_test {


namespace {

// Each variant is a subfolder with its own Kwitlok.dll. Callers get the folder without the file
// name, because that is what TKwitlokLibrary takes.
QString FakeDir(const char* variant) { return QStringLiteral(KOLTAR_FAKE_KWITLOK_DIR "/") + QLatin1String(variant); }

struct SymbolCase {
  const char* variant;
  bool accepted;
};

class KwitlokVersions : public ::testing::TestWithParam<SymbolCase> {};

}  // namespace

// Character order decides, not the number: "UPOA_39" is refused because '3' sorts before '4',
// although 39 is greater than 4. "UPOA_" is a prefix of "UPOA_4" and therefore sorts before it.
TEST(KwitlokBinding, SymbolsCompareOrdinally) {
  EXPECT_TRUE(KwitlokSymbolAccepted("UPOA_4"));
  EXPECT_TRUE(KwitlokSymbolAccepted("UPOA_41"));
  EXPECT_TRUE(KwitlokSymbolAccepted("UPOA_5"));
  EXPECT_TRUE(KwitlokSymbolAccepted("UPOB"));
  EXPECT_FALSE(KwitlokSymbolAccepted("UPOA_39"));
  EXPECT_FALSE(KwitlokSymbolAccepted("UPOA_10"));
  EXPECT_FALSE(KwitlokSymbolAccepted("UPOA_"));
  EXPECT_FALSE(KwitlokSymbolAccepted(""));
  EXPECT_TRUE(KwitlokSymbolAccepted("upoa_4")) << "lower-case letters come after upper-case ones";
}

TEST_P(KwitlokVersions, AcceptedOnlyFromUPOA4) {
  const SymbolCase c = GetParam();
  // Without this check a fake library missing from disk would let the cases that expect false pass
  // for the wrong reason.
  ASSERT_TRUE(QFile::exists(FakeDir(c.variant) + "/Kwitlok.dll")) << c.variant;
  TKwitlokLibrary lib(FakeDir(c.variant));
  QString result;
  EXPECT_EQ(lib.SchemaLookup("DajKodUrzedu", "Bolesławiec", "<schema/>", result), c.accepted) << c.variant;
  EXPECT_EQ(lib.Accepted(), c.accepted);
  if (c.accepted) {
    EXPECT_EQ(result, QStringLiteral("U:Bolesławiec"));
  }
}

INSTANTIATE_TEST_SUITE_P(All, KwitlokVersions,
                         ::testing::Values(SymbolCase{"upoa4", true}, SymbolCase{"upoa41", true},
                                           SymbolCase{"upoa5", true}, SymbolCase{"lower", true},
                                           SymbolCase{"upoa3", false}, SymbolCase{"upoa10", false},
                                           SymbolCase{"empty", false}, SymbolCase{"nosymbol", false}));

TEST(KwitlokBinding, EachMissingExportFallsBackOnItsOwn) {
  TKwitlokLibrary lib(FakeDir("upoa41"));
  QString result;
  EXPECT_TRUE(lib.SchemaLookup("DajPelnyKodNaczelnikaUS", "0202", "", result));
  EXPECT_EQ(result, QStringLiteral("P:0202"));
  // The same library answered the lookup above, so this false belongs to the one function and not
  // to a rejected library.
  EXPECT_FALSE(lib.SchemaLookup("DajNazweNaczelnikaUS", "0202", "", result)) << "not exported";
  EXPECT_EQ(lib.BindKwitlokFunction("WypelnijUPO_p1"), nullptr);
  EXPECT_NE(lib.BindKwitlokFunction("DajKodUrzedu"), nullptr);
}

TEST(KwitlokBinding, ReturnedTextsGoBackToTheLibrary) {
  TKwitlokLibrary lib(FakeDir("upoa4"));
  QString result;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(lib.SchemaLookup("DajKodUrzedu", "x", "", result));
  // The bound pointer carries no signature, so the cast has to match the export exactly; the
  // compiler cannot check it.
  const auto live = reinterpret_cast<int (*)()>(lib.BindKwitlokFunction("FakeKwitlokLiveTexts"));
  ASSERT_NE(live, nullptr);
  // One unreturned text per lookup would leave the count at 3 here.
  EXPECT_EQ(live(), 0);
  EXPECT_EQ(lib.Symbol(), QStringLiteral("UPOA_4"));
}

TEST(KwitlokBinding, OneAttemptPerRun) {
  const QString dir = koltar::testing::MakeTempDir();
  TKwitlokLibrary lib(dir);
  EXPECT_EQ(lib.BindKwitlokFunction("DajKodUrzedu"), nullptr) << "no library yet";
  // The copied variant is one that is accepted elsewhere, so the null below can come only from the
  // remembered first attempt and not from its version.
  ASSERT_TRUE(QFile::copy(FakeDir("upoa4") + "/Kwitlok.dll", dir + "/Kwitlok.dll"));
  EXPECT_EQ(lib.BindKwitlokFunction("DajKodUrzedu"), nullptr) << "a library that appears later is not used";
}

TEST(KwitlokBinding, OnlyAbsoluteFoldersAreSearched) {
  // The same folder works when given as an absolute path, so the null shows that the form of the
  // path is the reason.
  const QString rel = QDir::current().relativeFilePath(FakeDir("upoa4"));
  TKwitlokLibrary relative(rel);
  EXPECT_EQ(relative.BindKwitlokFunction("DajKodUrzedu"), nullptr);
  // The braces matter: with round brackets this line would declare a function instead of an
  // object.
  TKwitlokLibrary none{QString()};
  EXPECT_EQ(none.BindKwitlokFunction("DajKodUrzedu"), nullptr);
}

TEST(KwitlokBinding, TheDeliverablesOwnFolderHasNoLibraryInTests) {
  EXPECT_EQ(BindKwitlokFunction("DajKodUrzedu"), nullptr);
  EXPECT_FALSE(KwitlokLibrary().Accepted());
}

}  // namespace UKwitlokBinding_test
