/*
 * Checks how LoadPackedResource finds a resource by name, copies or inflates it, and reports
 * failure. Each fixture test writes files into its own temporary folder with Put and passes that
 * folder to the loader in place of the default source. The two plain tests at the end leave the
 * folder out.
 */
#include "vosk2lib/ekspedon/UVosk2ResourceMan.h"

#include "vosk2lib/UVosk2ZLib.h"
#include "testing/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace UVosk2ResourceMan_test {

namespace {

using namespace ekspedon;

// Stands in front of a zlib stream to mark a resource as packed; content without it is taken as it
// is. It has to match the bytes the loader looks for.
const QByteArray kMarker("ziP\x01", 4);

class LoadPackedResourceTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = koltar::testing::MakeTempDir(QStringLiteral("rcdata")); }
  // A failed ASSERT leaves only this helper, not the calling test. The file is closed on return,
  // so the loader sees the complete bytes.
  void Put(const QString& name, const QByteArray& bytes) {
    QFile f(folder_ + QLatin1Char('/') + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QString folder_;
};

TEST_F(LoadPackedResourceTest, PlainResourceIsCopiedWhole) {
  Put(QStringLiteral("SCHEMAT_XSD"), "<xsd/>");
  // The text already in the array must survive, since the loader appends. The lookup also ignores
  // case and turns the dot into an underscore.
  QByteArray out("pre:");
  EXPECT_TRUE(LoadPackedResource(QStringLiteral("schemat.xsd"), &out, folder_));
  EXPECT_EQ(out, QByteArray("pre:<xsd/>"));
}

TEST_F(LoadPackedResourceTest, PackedResourceIsInflated) {
  const QByteArray content = QByteArray("Zawartość spakowana ").repeated(500);
  Put(QStringLiteral("Styl_xsl"), kMarker + ZLibCompress(content, 9));
  QByteArray out;
  EXPECT_TRUE(LoadPackedResource(QStringLiteral("STYL.XSL"), &out, folder_));
  EXPECT_EQ(out, content);
}

TEST_F(LoadPackedResourceTest, OnlyTheFirstDotBecomesUnderscore) {
  Put(QStringLiteral("a_b.c"), "abc");
  Put(QStringLiteral("plain"), "p");
  QByteArray out;
  // "a.b.c" is looked up as "a_b.c"; a name without a dot is used unchanged.
  EXPECT_TRUE(LoadPackedResource(QStringLiteral("a.b.c"), &out, folder_));
  EXPECT_EQ(out, QByteArray("abc"));
  out.clear();
  EXPECT_TRUE(LoadPackedResource(QStringLiteral("plain"), &out, folder_));
  EXPECT_EQ(out, QByteArray("p"));
}

TEST_F(LoadPackedResourceTest, MissingEmptyAndDamagedResourcesAnswerFalse) {
  Put(QStringLiteral("empty"), QByteArray());
  Put(QStringLiteral("damaged"), kMarker + QByteArray("not a zlib stream"));
  QByteArray packed = ZLibCompress(QByteArray(10000, 'x'));
  // Half a stream starts out valid and fails only at its early end, unlike the damaged one.
  Put(QStringLiteral("truncated"), kMarker + packed.left(packed.size() / 2));
  Put(QStringLiteral("markeronly"), kMarker);
  for (const char* name : {"missing", "empty", "damaged", "truncated", "markeronly"}) {
    QByteArray out;
    EXPECT_FALSE(LoadPackedResource(QString::fromLatin1(name), &out, folder_)) << name;
  }
  QByteArray out;
  EXPECT_FALSE(LoadPackedResource(QStringLiteral("x"), &out, folder_ + QStringLiteral("/nofolder")));
  EXPECT_FALSE(LoadPackedResource(QStringLiteral("../") + QFileInfo(folder_).fileName() + QStringLiteral("/plain"),
                                  &out, folder_));
}

TEST_F(LoadPackedResourceTest, OversizedContentIsRefused) {
  // One mebibyte of zeros packs into roughly a kilobyte, so the 4096 limit can only be exceeded by
  // the inflated size.
  Put(QStringLiteral("bomb"), kMarker + ZLibCompress(QByteArray(1 << 20, '\0'), 9));
  QByteArray out;
  EXPECT_FALSE(LoadPackedResource(QStringLiteral("bomb"), &out, folder_, 4096));
  // A refused load may leave part of the content behind, but no more than the limit.
  EXPECT_LE(out.size(), 4096);
  // Needed because output is appended: leftovers would spoil the size check below.
  out.clear();
  EXPECT_TRUE(LoadPackedResource(QStringLiteral("bomb"), &out, folder_));  // the default limit is far larger
  EXPECT_EQ(out.size(), 1 << 20);
}

// A null target is a caller's mistake and throws, whereas bad or missing data only answers false.
// These tests use another suite name because GoogleTest does not let TEST and TEST_F share one.
TEST(LoadPackedResource, NullStreamIsAnInternalError) {
  EXPECT_THROW(LoadPackedResource(QStringLiteral("x"), nullptr), std::logic_error);
}

TEST(LoadPackedResource, TheLibrarysOwnResourcesAreTheDefault) {
  QByteArray out;
  EXPECT_FALSE(LoadPackedResource(QStringLiteral("no.such.resource"), &out));  // no crash without resources
}

}  // namespace

}  // namespace UVosk2ResourceMan_test
