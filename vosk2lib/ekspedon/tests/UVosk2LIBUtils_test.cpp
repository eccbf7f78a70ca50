/*
 * Checks the helpers for paths, file names, whitespace, hex numbers, packed text and the Polish
 * code page. The table-driven suites take a struct of input and expected result through GetParam
 * and turn its literals into QString before the call. The path tests work on the real file system.
 * One of them deletes the folder that GetTempDir returned, so it checks that folder's mode and
 * identity first.
 */
#include "vosk2lib/ekspedon/UVosk2LIBUtils.h"

#include "vosk2lib/UVosk2ZLib.h"
#include "vosk2lib/ekspedon/UVosk2LIBCodePage.h"
#include "testing/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace UVosk2LIBUtils_test {

namespace {

using namespace ekspedon;

struct TextCase {
  const char* in;
  const char* out;
};

class AddBackslashTest : public ::testing::TestWithParam<TextCase> {};
// An empty path stays empty, because a separator added to it would name the root folder. A path
// that already ends in a slash gets no second one.
TEST_P(AddBackslashTest, EndsWithOneSeparator) {
  EXPECT_EQ(AddBackslash(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}
INSTANTIATE_TEST_SUITE_P(Cases, AddBackslashTest,
                         ::testing::Values(TextCase{"", ""}, TextCase{"/", "/"}, TextCase{"c", "c/"},
                                           TextCase{"/home/dir", "/home/dir/"}, TextCase{"/home/dir/", "/home/dir/"},
                                           TextCase{"rel/x", "rel/x/"}));

class ValidFileNameTest : public ::testing::TestWithParam<TextCase> {};
// Each refused character becomes its own underscore, with no merging: the quote, star and
// less-than after x give three in a row. Control characters such as tab and 0x01 are refused too,
// while spaces, brackets and Polish letters stay.
TEST_P(ValidFileNameTest, ReplacesRefusedCharacters) {
  EXPECT_EQ(ValidFileName(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}
INSTANTIATE_TEST_SUITE_P(Cases, ValidFileNameTest,
                         ::testing::Values(TextCase{"a/b:c?.txt", "a_b_c_.txt"}, TextCase{"\"x\"*<y>|z\\", "_x___y__z_"},
                                           TextCase{"tab\there\x01", "tab_here_"},
                                           TextCase{"Zeznanie PIT-37 (kopia) ąę.xml", "Zeznanie PIT-37 (kopia) ąę.xml"},
                                           TextCase{"", ""}));

struct FlattenCase {
  const char* in;
  // Decides what a line break leaves behind: with false it vanishes, so "a\r\nb" gives "ab"; with
  // true it counts as a space and gives "a b".
  bool keep;
  const char* out;
};
class FlattenWhitespaceTest : public ::testing::TestWithParam<FlattenCase> {};
// Runs of blanks shrink to one space, also at both ends, which are not trimmed. With keep set, a
// break and the blanks around it form a single run, so "a \r\n b" has one space left.
TEST_P(FlattenWhitespaceTest, GivesOneLine) {
  EXPECT_EQ(FlattenWhitespace(QString::fromUtf8(GetParam().in), GetParam().keep), QString::fromUtf8(GetParam().out));
}
INSTANTIATE_TEST_SUITE_P(Cases, FlattenWhitespaceTest,
                         ::testing::Values(FlattenCase{"a\r\nb", false, "ab"}, FlattenCase{"a\r\nb", true, "a b"},
                                           FlattenCase{"a \t  b", false, "a b"}, FlattenCase{"a\n\rb", true, "a b"},
                                           FlattenCase{"a\rb\nc", false, "abc"},
                                           FlattenCase{"  many     spaces  ", false, " many spaces "},
                                           FlattenCase{"a \r\n b", true, "a b"}));

struct HexCase {
  const char* in;
  std::int64_t value;
  bool ok;
};
class HexToInt64Test : public ::testing::TestWithParam<HexCase> {};
TEST_P(HexToInt64Test, ReadsDigitsAndSkipsOthers) {
  // Starts at a value other than zero, so the empty input shows that the function writes its
  // result even when there are no digits.
  std::int64_t v = -1;
  EXPECT_EQ(HexToInt64(QString::fromLatin1(GetParam().in), v), GetParam().ok);
  EXPECT_EQ(v, GetParam().value);
}
// A character that is no hex digit is skipped and turns the answer to false, but the digits around
// it still count: "1-2" gives 0x12. Sixteen F digits fill all 64 bits and read as -1. With
// seventeen digits the leading one is shifted out, which leaves 1 and still answers true.
INSTANTIATE_TEST_SUITE_P(Cases, HexToInt64Test,
                         ::testing::Values(HexCase{"1F", 31, true}, HexCase{"1G", 1, false}, HexCase{"ff", 255, true},
                                           HexCase{"", 0, true}, HexCase{"1-2", 0x12, false},
                                           HexCase{"7FFFFFFFFFFFFFFF", INT64_MAX, true},
                                           HexCase{"FFFFFFFFFFFFFFFF", -1, true},
                                           HexCase{"10000000000000001", 1, true}));  // wraps

TEST(PackTextBase64, RoundTripsOnOneLine) {
  EXPECT_TRUE(PackTextBase64(QString()).isEmpty());
  EXPECT_TRUE(UnpackTextBase64(QByteArray()).isEmpty());
  // The text holds CR and LF of its own, which must survive the round trip although the packed
  // form may contain neither.
  QString text;
  for (int i = 0; i < 300; ++i) text += QStringLiteral("Proxy=serwer.przykład.pl:%1\r\n").arg(i);
  const QByteArray packed = PackTextBase64(text);
  EXPECT_FALSE(packed.contains('\r'));
  EXPECT_FALSE(packed.contains('\n'));
  EXPECT_EQ(UnpackTextBase64(packed), text);
  // Damaged input must raise the error and not pass for empty text.
  EXPECT_THROW(UnpackTextBase64(QByteArray("garbage!")), EZLibError);
}

TEST(CodePage, PolishLettersAreWindows1250Bytes) {
  // Byte B9 for ą, like A5, 8C and 8F below, differs from ISO 8859-2, so a mix-up of the two code
  // pages fails here.
  EXPECT_EQ(StringToAnsi(QStringLiteral("ąę")), QByteArray("\xB9\xEA"));
  EXPECT_EQ(AnsiToString(QByteArray("\xA5\xCA\xA3\x8C\x8F\xAF")), QStringLiteral("ĄĘŁŚŹŻ"));
}

TEST(Paths, ProgramDirIsTheRunningProgramsFolder) {
  const QString dir = GetProgramDir();
  ASSERT_TRUE(dir.endsWith(QLatin1Char('/')));
  // Canonical paths drop the trailing slash and resolve symbolic links, so only the folder itself
  // is compared.
  EXPECT_EQ(QFileInfo(dir).canonicalFilePath(),
            QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath());
}

TEST(Paths, TempDirIsPrivateAndMadeAgainWhenRemoved) {
  const QString dir = GetTempDir();
  ASSERT_FALSE(dir.isEmpty());
  ASSERT_TRUE(dir.endsWith(QLatin1Char('/')));
  struct stat st {};
  ASSERT_EQ(stat(QFile::encodeName(dir).constData(), &st), 0);
  // The mask strips the file type bits; 0700 leaves access to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(GetTempDir(), dir);
  ASSERT_TRUE(QDir(dir).removeRecursively());
  // The path need not equal the first one; it only has to be an existing folder again.
  const QString again = GetTempDir();
  EXPECT_TRUE(QFileInfo(again).isDir());
}

TEST(Paths, LongNamesAndExpandedPaths) {
  const QString root = koltar::testing::MakeTempDir();
  ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Folder Ą/sub")));
  // Only the last component comes back, not the whole path.
  EXPECT_EQ(GetLongName(root + QStringLiteral("/Folder Ą")), QStringLiteral("Folder Ą"));
  EXPECT_TRUE(GetLongName(root + QStringLiteral("/missing")).isEmpty());
  const QString path = root + QStringLiteral("/Folder Ą/sub");
  EXPECT_EQ(ExpandShortPath(path), QFileInfo(path).absoluteFilePath());
  EXPECT_EQ(ExpandShortPath(path + QLatin1Char('/')), path + QLatin1Char('/'));
  // When the last part does not exist, the answer is its parent folder with a closing slash. For
  // an existing path, a trailing slash is kept if given and not added otherwise.
  EXPECT_EQ(ExpandShortPath(root + QStringLiteral("/missing")), root + QLatin1Char('/'));
}

}  // namespace

}  // namespace UVosk2LIBUtils_test
