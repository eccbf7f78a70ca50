// Resource access over the program's own resource folder (the test program
// carries its resources through koltar_add_rcdata).

#include "platform/ProgramResources.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <functional>

#include <thread>
#include <vector>

namespace ProgramResourceAccess_test {

namespace {

// The text cache is shared by the whole process, so it is emptied before each test; the record
// counts below rely on starting from zero.
class ResourceAccessTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearResourceTextCache(); }
};

struct TextCase {
  const char* name;
  const char* expected;
};

// Built on the fixture above so that each table row also starts with an empty cache.
class ResourceTexts : public ResourceAccessTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ResourceTexts, DecodeAndEndEveryLineWithCrLf) {
  EXPECT_EQ(LoadResourceText(QString::fromUtf8(GetParam().name)), QString::fromUtf8(GetParam().expected));
  EXPECT_EQ(ResourceTextCacheSize(), 1);
}

// The first two rows load the same bytes, "pierwsza\ndruga": the lone LF becomes CR LF and the
// unfinished last line gains one. An empty resource stays empty and gains no line break.
INSTANTIATE_TEST_SUITE_P(
    Names, ResourceTexts,
    ::testing::Values(TextCase{"P36_25_CIF", "pierwsza\r\ndruga\r\n"},      // lone LF, no final break
                      TextCase{"p36_25_cif", "pierwsza\r\ndruga\r\n"},      // letter case ignored
                      TextCase{"a.b", "A\r\nB\r\nC\r\n\r\nD\r\n"},          // "." read as "__"
                      TextCase{"POLSKI.TXT", "Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105\r\n"},  // Windows-1250
                      TextCase{"EMPTY_TXT", ""}));

// The cache key is the name as the caller wrote it, not the resource it leads to. Two resources
// under two spellings each therefore make four records: "a.b", "a__b", "p36_25_cif" and
// "P36_25_CIF".
TEST_F(ResourceAccessTest, CachesByTheNameAsGiven) {
  const QString first = LoadResourceText(QStringLiteral("a.b"));
  EXPECT_EQ(LoadResourceText(QStringLiteral("a.b")), first);
  EXPECT_EQ(ResourceTextCacheSize(), 1);
  EXPECT_EQ(LoadResourceText(QStringLiteral("a__b")), first);  // another cache name
  EXPECT_EQ(LoadResourceText(QStringLiteral("p36_25_cif")), LoadResourceText(QStringLiteral("P36_25_CIF")));
  EXPECT_EQ(ResourceTextCacheSize(), 4);
}

// An empty text is a cached result like any other, so repeated loads must not add records.
TEST_F(ResourceAccessTest, AnEmptyTextKeepsOneCacheRecord) {
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(LoadResourceText(QStringLiteral("EMPTY_TXT")).isEmpty());
  EXPECT_EQ(ResourceTextCacheSize(), 1);
}

// The message carries the name after the dot rule but before upper-casing: "brak.x" is reported as
// "brak__x".
TEST_F(ResourceAccessTest, MissingResourcesRaiseWithTheLookedUpName) {
  struct Case {
    std::function<void()> call;
    const char* message;
  };
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  const std::vector<Case> cases = {
      {[] { OpenResourceStream(QStringLiteral("BRAK_X")); }, "Nie odnaleziono zasob\u00f3w: BRAK_X"},
      {[] { LoadResourceText(QStringLiteral("brak.x")); }, "Nie odnaleziono zasob\u00f3w: brak__x"},
      {[&] { LoadResourceToStream(QStringLiteral("brak.y"), sink); }, "Nie odnaleziono zasob\u00f3w: brak__y"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      // Reached only when the call did not throw; the loop then goes on to the remaining cases.
      ADD_FAILURE() << c.message;
    } catch (const EResourceNotFound& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
    }
  }
  // A failed load must leave no record behind.
  EXPECT_EQ(ResourceTextCacheSize(), 0);
  EXPECT_FALSE(ResourceExists(QStringLiteral("brak_x")));
  EXPECT_TRUE(ResourceExists(QStringLiteral("p36_25_cif")));
  EXPECT_FALSE(ResourceExists(QStringLiteral("a.b")));  // upper-cased only, no dot rule
}

TEST_F(ResourceAccessTest, StreamsStartAtZeroAndAppendAtTheDestination) {
  auto stream = OpenResourceStream(QStringLiteral("p36_25_cif"));
  EXPECT_EQ(stream->pos(), 0);
  // Streams hand out the stored bytes: the LF stays single and no final break is added, unlike in
  // LoadResourceText.
  EXPECT_EQ(stream->readAll(), QByteArray("pierwsza\ndruga"));
  QBuffer out;
  out.open(QIODevice::ReadWrite);
  out.write("xy");
  // Writing starts at the destination's current position, here 2 after "xy", and leaves it behind
  // the last byte written.
  LoadResourceToStream(QStringLiteral("P36_25_CIF"), out);
  EXPECT_EQ(out.data(), QByteArray("xypierwsza\ndruga"));
  EXPECT_EQ(out.pos(), out.size());
}

TEST_F(ResourceAccessTest, TheCacheServesSeveralThreads) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      // 14 is the length of "A\r\nB\r\nC\r\n\r\nD\r\n": four letters and five two-character
      // breaks. The cache starts empty, so the threads may race to load the text first, yet one
      // record must remain.
      for (int i = 0; i < 200; ++i) ASSERT_EQ(LoadResourceText(QStringLiteral("a.b")).size(), 14);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(ResourceTextCacheSize(), 1);
}

}  // namespace

}  // namespace ProgramResourceAccess_test
