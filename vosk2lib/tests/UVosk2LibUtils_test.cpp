/*
 * Checks the text packing, Base64, busy-cursor and two-digit-year helpers. The packing tests send
 * text through PackText and back through UnpackText, and also open the layers by hand with the
 * zlib functions to pin the stored format. The cursor tests share two counters that the installed
 * handlers raise and the fixture clears before each test. The last test reads a date through an
 * INI file to show that the year window is in force without a call that sets it.
 */
#include "vosk2lib/UVosk2LibUtils.h"
#include "vosk2lib/UVosk2INIFiles.h"

#include "vosk2lib/UVosk2ZLib.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <thread>

namespace UVosk2LibUtils_test {

namespace {

// Each character, the en dash included, exists in Windows-1250, so the same text also survives the
// EncodeTextBase64 round trip in ReversesEncode.
const QString kPolish = QStringLiteral("Zażółć gęślą jaźń – ĄĘŁŃÓŚŹŻ");

QString LongText() {
  QString s;
  // The running number keeps the lines from being identical, and the result is 13090 characters
  // long, far beyond one Base64 line.
  for (int i = 0; i < 400; ++i) s += kPolish + QString::number(i) + QLatin1String("\r\n");
  return s;
}

// ---- PackText / UnpackText ------------------------------------------------------

class PackTextRoundTrip : public ::testing::TestWithParam<std::tuple<QString, int>> {};

TEST_P(PackTextRoundTrip, UnpackGivesTheTextBackOnOneAsciiLine) {
  const auto& [text, level] = GetParam();
  const QString packed = PackText(text, level);
  ASSERT_FALSE(packed.isEmpty());
  EXPECT_FALSE(packed.contains(QLatin1Char('\r')));
  EXPECT_FALSE(packed.contains(QLatin1Char('\n')));
  // Together with the two checks above, this keeps a packed value usable as a single line in a
  // plain text file.
  for (QChar c : packed) EXPECT_LT(c.unicode(), 0x80);
  EXPECT_EQ(UnpackText(packed), text);
}

// Four texts times two levels give eight cases; the last text has a line break of its own, which
// must not show up in the packed form.
INSTANTIATE_TEST_SUITE_P(Texts, PackTextRoundTrip,
                         ::testing::Combine(::testing::Values(QStringLiteral("a"), kPolish, LongText(),
                                                              QStringLiteral("Proxy=1\r\nHost=x")),
                                            ::testing::Values(kPackTextDefaultLevel, kPackTextBestLevel)));

TEST(PackText, EmptyInEmptyOut) {
  EXPECT_TRUE(PackText(QString()).isEmpty());
  EXPECT_TRUE(UnpackText(QString()).isEmpty());
}

TEST(PackText, IsBase64OfZlibOfUtf16Le) {
  const QByteArray raw = QByteArray::fromBase64(PackText(QStringLiteral("ab")).toLatin1());
  // The explicit length 4 is needed because the expected bytes contain zeros; without it
  // QByteArray would stop after the first "a".
  EXPECT_EQ(ZLibInflateOrThrow(raw), QByteArray("a\0b\0", 4));
}

TEST(UnpackText, SkipsLineBreaksOfOlderValues) {
  QString packed = PackText(LongText());
  // Position 10 lies inside the third group of four Base64 characters (8 to 11), so decoding each
  // line separately would not be enough.
  packed.insert(10, QLatin1String("\r\n"));
  EXPECT_EQ(UnpackText(packed), LongText());
}

TEST(UnpackText, DamagedInputRaises) {
  const QString good = PackText(kPolish);
  // This value is sound Base64 and sound zlib, but three bytes cannot be whole UTF-16 units, so
  // only the last layer can reject it.
  const QString oddBytes = QString::fromLatin1(ZLibCompress(QByteArray("abc")).toBase64());
  // The halved value loses the end of its zlib stream. Unlike DecodeTextBase64, UnpackText does
  // not skip foreign characters such as "*" but raises.
  for (const QString& bad : {QStringLiteral("not*base64!"), QStringLiteral("aGVsbG8="), good.left(good.size() / 2),
                             oddBytes}) {
    EXPECT_THROW(UnpackText(bad), EZLibError) << bad.toStdString();
  }
}

// ---- EncodeTextBase64 / DecodeTextBase64 -----------------------------------------

TEST(EncodeTextBase64, UsesWindows1250Bytes) {
  // In Windows-1250 "ą" is B9 and "ę" is EA, one byte each.
  EXPECT_EQ(QByteArray::fromBase64(EncodeTextBase64(QStringLiteral("ąę")).toLatin1()), QByteArray("\xB9\xEA"));
  EXPECT_TRUE(EncodeTextBase64(QString()).isEmpty());
}

TEST(EncodeTextBase64, BreaksLinesAfter76Characters) {
  const QString short57(57, QLatin1Char('x'));  // 57 bytes: exactly one line of 76
  EXPECT_FALSE(EncodeTextBase64(short57).contains(QLatin1String("\r\n")));
  // 200 bytes make 67 groups of four, 268 characters: three lines of 76 and a last one of 40, with
  // no break after it.
  const QString encoded = EncodeTextBase64(QString(200, QLatin1Char('x')));
  const QStringList lines = encoded.split(QLatin1String("\r\n"));
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0].size(), 76);
  EXPECT_EQ(lines[1].size(), 76);
  EXPECT_FALSE(encoded.endsWith(QLatin1String("\r\n")));
}

TEST(DecodeTextBase64, ReversesEncode) {
  EXPECT_EQ(DecodeTextBase64(EncodeTextBase64(LongText())), LongText());
  EXPECT_TRUE(DecodeTextBase64(QString()).isEmpty());
}

struct DecodeCase {
  // Becomes the test's name suffix, where GoogleTest accepts letters and digits but no spaces or
  // dashes.
  const char* name;
  QByteArray bytes;
  QString text;
};

class DecodeTextBase64Bom : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextBase64Bom, ByteOrderMarkSelectsTheEncoding) {
  const QString b64 = QString::fromLatin1(GetParam().bytes.toBase64());
  EXPECT_EQ(DecodeTextBase64(b64), GetParam().text);
}

// The same two letters in four encodings: U+0105 is C4 85 in UTF-8, 05 01 in little-endian and 01
// 05 in big-endian UTF-16. The last case has no mark and is read as Windows-1250.
INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodeTextBase64Bom,
    ::testing::Values(DecodeCase{"utf8", QByteArray("\xEF\xBB\xBF\xC4\x85\xC4\x99"), QStringLiteral("ąę")},
                      DecodeCase{"utf16le", QByteArray("\xFF\xFE\x05\x01\x19\x01", 6), QStringLiteral("ąę")},
                      DecodeCase{"utf16be", QByteArray("\xFE\xFF\x01\x05\x01\x19", 6), QStringLiteral("ąę")},
                      DecodeCase{"cp1250", QByteArray("\xB9\xEA"), QStringLiteral("ąę")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeTextBase64, SkipsCharactersOutsideTheAlphabet) {
  EXPECT_EQ(DecodeTextBase64(QStringLiteral("YW\r\nJj ~")), QStringLiteral("abc"));
}

// ---- Busy cursor -------------------------------------------------------------------

int g_shown = 0;
int g_restored = 0;

class BusyCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_shown = g_restored = 0;
    SetBusyCursorHandler({[] { ++g_shown; }, [] { ++g_restored; }});
  }
  // A test may end with a period still open, as the nesting test does. Closing it here keeps the
  // depth from leaking into the next test, and the handlers are removed only afterwards.
  void TearDown() override {
    while (BusyDepth() > 0) EndBusy();
    SetBusyCursorHandler({});
  }
};

TEST_F(BusyCursorTest, NestedPeriodsShowOnceAndRestoreAtTheLastEnd) {
  BeginBusy();
  BeginBusy();
  EndBusy();
  EXPECT_EQ(g_shown, 1);
  EXPECT_EQ(g_restored, 0);  // still busy
  EndBusy();
  EXPECT_EQ(g_restored, 1);
  EndBusy();  // without an open period: nothing
  EXPECT_EQ(g_restored, 1);
  EXPECT_EQ(BusyDepth(), 0);
  // A new period after a full close must show the cursor again, hence 2.
  BeginBusy();
  EXPECT_EQ(g_shown, 2);
}

TEST_F(BusyCursorTest, OtherThreadsDoNotTouchTheCursor) {
  // join() ends the thread before the counters are read, so the checks below cannot race with it.
  std::thread([] { BeginBusy(); }).join();
  EXPECT_EQ(BusyDepth(), 0);
  EXPECT_EQ(g_shown, 0);
}

// Begin answers true only when the count leaves zero and End only when it returns there. The first
// End comes at zero and must not leave -1, or the next Begin would not count as the outermost.
TEST(NestedBusy, CountsAndNeverGoesBelowZero) {
  TNestedBusy b;
  EXPECT_FALSE(b.End());
  EXPECT_TRUE(b.Begin());
  EXPECT_FALSE(b.Begin());
  EXPECT_FALSE(b.End());
  EXPECT_TRUE(b.End());
  EXPECT_EQ(b.Depth(), 0);
}

// ---- Two-digit years ----------------------------------------------------------------

struct YearCase {
  int twoDigit;
  int current;
  int full;
};

class TwoDigitYear : public ::testing::TestWithParam<YearCase> {};

TEST_P(TwoDigitYear, LandsInTheHundredYearsEndingFourYearsAhead) {
  EXPECT_EQ(ExpandTwoDigitYear(GetParam().twoDigit, GetParam().current), GetParam().full);
}

// With 2018 as the current year the window runs from 1923 to 2022, so 23 gives 1923 but 22 gives
// 2022; with 2090 it runs from 1995 to 2094. A year already written in full, 2017, passes
// unchanged.
INSTANTIATE_TEST_SUITE_P(Window95, TwoDigitYear,
                         ::testing::Values(YearCase{30, 2018, 1930}, YearCase{20, 2018, 2020},
                                           YearCase{23, 2018, 1923}, YearCase{22, 2018, 2022},
                                           YearCase{0, 2018, 2000}, YearCase{99, 2018, 1999},
                                           YearCase{95, 2090, 1995}, YearCase{94, 2090, 2094}, YearCase{2017, 2018, 2017}));

}  // namespace

// The unit's initialisation applies the start-up settings to every module
// that holds it: the INI files' dates read two-digit years in the window.
TEST(StartupSettings, LoadingTheUnitSetsTheTwoDigitYearWindow) {
  EXPECT_EQ(TwoDigitYearCenturyWindow(), kTwoDigitYearCenturyWindow);
  TFastMemIniFile ini;
  ini.WriteString(QStringLiteral("T"), QStringLiteral("d"), QStringLiteral("05-06-40"));
  // The expected century moves with the clock: 40 means 1940 while the current year is at most
  // 2035, and 2040 from 2036 on.
  const int year = QDate::currentDate().year();
  EXPECT_EQ(ini.ReadDate(QStringLiteral("T"), QStringLiteral("d"), QDate()),
            QDate(ExpandTwoDigitYear(40, year, 95), 6, 5));
}

}  // namespace UVosk2LibUtils_test
