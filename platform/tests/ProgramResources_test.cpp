// Name rules of the program's resource lookup, on a private folder.

#include "platform/ProgramResources.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "testing/TestEnvironment.h"

namespace ProgramResources_test {

namespace {

// Gives each test a fresh temporary folder holding two files whose names mix upper case, "_" and
// ".", so a lookup succeeds just when the name rules lead to exactly these files.
class ProgramResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = koltar::testing::MakeTempDir(QStringLiteral("rcdata"));
    Write(QStringLiteral("WYKAZ_OPP"), "lista");
    Write(QStringLiteral("PIT_37.PDF"), "pdf");
  }
  void Write(const QString& name, const QByteArray& bytes) {
    QFile f(QDir(folder_).filePath(name));
    // A failed ASSERT leaves only this helper, but GoogleTest skips the test body after a fatal
    // failure in SetUp.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QString folder_;
};

struct NameCase {
  const char* name;
  const char* expected;  // nullptr: not found
};

class ProgramResourceNames : public ProgramResourcesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ProgramResourceNames, FindsByTheResourceNameRules) {
  // Starts non-empty so that a miss has to clear the buffer; an untouched "stale" would fail the
  // isEmpty check below.
  QByteArray data = "stale";
  const bool found = FindResourceInFolder(folder_, QString::fromUtf8(GetParam().name), data);
  if (GetParam().expected) {
    EXPECT_TRUE(found);
    EXPECT_EQ(data, QByteArray(GetParam().expected));
  } else {
    EXPECT_FALSE(found);
    EXPECT_TRUE(data.isEmpty());
  }
}

// "pit.37.pdf" becomes "pit_37.pdf" and matches PIT_37.PDF without regard to case, while
// "PIT_37_PDF" has no dot to replace and misses. Names with a folder part are refused even where
// the path would lead to an existing file.
INSTANTIATE_TEST_SUITE_P(
    Names, ProgramResourceNames,
    ::testing::Values(NameCase{"WYKAZ_OPP", "lista"}, NameCase{"wykaz_opp", "lista"}, NameCase{"Wykaz.Opp", "lista"},
                      // Only the first "." stands for "_".
                      NameCase{"pit.37.pdf", "pdf"}, NameCase{"PIT_37_PDF", nullptr}, NameCase{"WYKAZ", nullptr},
                      NameCase{"", nullptr}, NameCase{"../rcdata/WYKAZ_OPP", nullptr}, NameCase{"x/WYKAZ_OPP", nullptr}));

// The letters keep their case here, so ignoring case is the work of FindResourceInFolder.
TEST(ProgramResources, NameRuleReplacesTheFirstDotOnly) {
  EXPECT_EQ(ProgramResourceName(QStringLiteral("a.b.c")), QStringLiteral("a_b.c"));
  EXPECT_EQ(ProgramResourceName(QStringLiteral("WYKAZ_OPP")), QStringLiteral("WYKAZ_OPP"));
}

TEST(ProgramResources, MissingFolderFindsNothing) {
  QByteArray data;
  EXPECT_FALSE(FindResourceInFolder(QStringLiteral("/nonexistent/koltar-rcdata"), QStringLiteral("WYKAZ_OPP"), data));
}

}  // namespace

}  // namespace ProgramResources_test
