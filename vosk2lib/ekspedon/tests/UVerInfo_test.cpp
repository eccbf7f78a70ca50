/*
 * Checks the version record read from a module file: with no name it describes the library's own
 * module, and a missing file still gives an object, whose Valid() is then false.
 */
#include "vosk2lib/ekspedon/UVerInfo.h"

#include <gtest/gtest.h>

namespace UVerInfo_test {

namespace {

TEST(CreateVersionInfo, EmptyNameDescribesTheLibrarysOwnModule) {
  auto vi = ekspedon::CreateVersionInfo();
  ASSERT_NE(vi, nullptr);
  EXPECT_EQ(vi->FileName(), OwnModuleFileName());
  ASSERT_TRUE(vi->Valid());
  EXPECT_EQ(vi->ProductName(), QLatin1String("EkspedonLib"));
  EXPECT_EQ(vi->FileVersion(), QLatin1String("2017.1.0.0"));
  // Four hex digits of language, then four of code page: 0415 is Polish and 04E2 is 1250.
  EXPECT_EQ(vi->TranslationText(), QLatin1String("041504E2"));
  EXPECT_EQ(vi->VersionLanguage(), TVersionLanguage::vlPolish);
  EXPECT_EQ(vi->VersionCharSet(), TVersionCharSet::vcsEasternEuropean);
  EXPECT_FALSE(vi->VerFileDate().isNull());
}

TEST(CreateVersionInfo, MissingFileGivesAnInvalidObject) {
  auto vi = ekspedon::CreateVersionInfo(QStringLiteral("/no/such/module.so"));
  ASSERT_NE(vi, nullptr);
  EXPECT_FALSE(vi->Valid());
  EXPECT_TRUE(vi->VerFileDate().isNull());
  EXPECT_TRUE(vi->ProductVersion().isEmpty());
}

}  // namespace

}  // namespace UVerInfo_test
