/*
 * Checks conversion between Unicode text and the bytes of Windows-1250, Latin-1 and UTF-8, and the
 * UTF-8 validity test. Conversions are compared against literal bytes as well as round trips, so
 * two errors that cancel out would still show. The validity cases come from a table, one test per
 * row.
 */
#include "platform/CodePage.h"
#include "testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace CodePage_test {

namespace {
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TEST(CodePage, Windows1250RoundTrip) {
  const QString text = U("zażółć gęślą jaźń ZAŻÓŁĆ");
  const QByteArray bytes = UnicodeToCp1250(text);
  EXPECT_EQ(bytes, QByteArray("za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1 ZA\xAF\xD3\xA3\xC6"));
  EXPECT_EQ(Cp1250ToUnicode(bytes), text);
}

// Windows-1250 leaves a few byte values unassigned; they too must decode to one character each
// that encodes back to the same byte.
TEST(CodePage, Windows1250AllBytesRoundTrip) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(char(b));
  const QString text = Cp1250ToUnicode(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(text[0x80], QChar(0x20AC));  // euro sign
  EXPECT_EQ(UnicodeToCp1250(text), all);
}

TEST(CodePage, UnmappableBecomesQuestionMark) {
  // A character outside BMP is one character and becomes one '?'; a SUB
  // control in the text stays itself.
  const QString text = U("a\u4E2D\U0001F600\u00E0\x1A") + QChar(0xD800) + U("z");
  // The lone surrogate 0xD800 gives a '?' of its own, and "à" gives one because Windows-1250 lacks
  // it, though Latin-1 below has it as 0xE0.
  EXPECT_EQ(UnicodeToCp1250(text), QByteArray("a???\x1A?z"));
  EXPECT_EQ(EncodeText(U("\u00E0\u0142"), TCodePage::Latin1), QByteArray("\xE0?"));
  EXPECT_EQ(DecodeText(QByteArray("\xE0"), TCodePage::Latin1), U("\u00E0"));
  EXPECT_EQ(EncodeText(U("ł"), TCodePage::Utf8), QByteArray("\xC5\x82"));
  EXPECT_EQ(DecodeText(QByteArray("\xC5\x82"), TCodePage::Utf8), U("ł"));
}

struct Utf8Case {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  QByteArray bytes;
  bool valid;
};

class IsValidUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(IsValidUtf8Test, Checks) { EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid); }

// The "polish" literal is split before "d", which would otherwise be read as another hex digit of
// the escape. "max" is U+10FFFF and "beyond_max" the next value, U+110000.
INSTANTIATE_TEST_SUITE_P(
    Table, IsValidUtf8Test,
    ::testing::Values(Utf8Case{"empty", QByteArray(), true}, Utf8Case{"ascii", "abc", true},
                      Utf8Case{"polish", "\xC5\x82\xC3\xB3" "d\xC5\xBA", true},
                      Utf8Case{"four_bytes", "\xF0\x9F\x98\x80", true},
                      Utf8Case{"max", "\xF4\x8F\xBF\xBF", true},
                      Utf8Case{"cp1250_text", "\xB3\xF3\x64\x9F", false},
                      Utf8Case{"truncated", "\xC5", false}, Utf8Case{"bad_continuation", "\xC5\x41", false},
                      Utf8Case{"overlong_two", "\xC0\xAF", false}, Utf8Case{"overlong_three", "\xE0\x80\xAF", false},
                      Utf8Case{"surrogate", "\xED\xA0\x80", false}, Utf8Case{"beyond_max", "\xF4\x90\x80\x80", false},
                      Utf8Case{"lone_continuation", "\x80", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace CodePage_test
