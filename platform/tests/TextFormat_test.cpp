/*
 * Checks the writing and reading of numbers, money, dates and delimited lists with Polish
 * settings, and the comparison of Polish texts. Most checks are tables: a struct holds one input
 * with its expected result, a TEST_P body runs it, and a lambda turns the name field into the
 * test's name. Tests of other settings change a copy of the Polish record and pass it in. The
 * window for two-digit years is the exception, being state shared between calls, so tests that
 * open it set it back to 0. Random texts from fixed seeds then check that what is written reads
 * back.
 */
#include "platform/TextFormat.h"
#include "platform/FormatSettings.h"
#include "testing/QtPrinters.h"

#include <QDate>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>

namespace TextFormat_test {

namespace {

// The no-break space stands between groups of thousands and before the currency sign. Naming it
// keeps it visible in the expected texts, where it would look like a plain blank.
const QString kNb(QChar(0x00A0));

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// ---------------------------------------------------------------- Format

struct FormatCase {
  const char* name;
  QString format;
  std::vector<TFormatArg> args;
  QString expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// Format takes an initializer_list; the table holds up to three arguments.
QString FormatV(const QString& f, const std::vector<TFormatArg>& a) {
  // The length of an initializer_list is fixed where it is written, so each argument count needs a
  // call of its own. The default branch reads a[3] and passes exactly four, so a longer case would
  // need another branch.
  switch (a.size()) {
    case 0: return Format(f, {});
    case 1: return Format(f, {a[0]});
    case 2: return Format(f, {a[0], a[1]});
    case 3: return Format(f, {a[0], a[1], a[2]});
    default: return Format(f, {a[0], a[1], a[2], a[3]});
  }
}

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, Formats) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatV(c.format, c.args), c.expected);
}

// Ties round away from zero: raw -25000 is -2.5 and gives "-3 zł". The precision of "%e" counts
// significant digits, so "%.3e" shows 1,23 and not 1,235. After an explicit index the next plain
// specifier goes on from there: "%1:s %s %0:s" takes b, c, a. A star takes its width or precision
// from the arguments before the value itself, so {4, 7} prints 7 in four places.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatTest,
    ::testing::Values(
        FormatCase{"money", "%m", {1234.56}, "1" + kNb + "234,56" + kNb + U("zł")},
        FormatCase{"money_negative", "%m", {-1234.56}, "-1" + kNb + "234,56" + kNb + U("zł")},
        FormatCase{"money_currency_arg", "%m", {Currency::FromUnits(1234567, 8950)},
                   "1" + kNb + "234" + kNb + "567,90" + kNb + U("zł")},
        FormatCase{"money_zero_decimals", "%.0m", {Currency::FromRaw(-25000)}, "-3" + kNb + U("zł")},
        FormatCase{"money_small", "%m", {0.005}, "0,01" + kNb + U("zł")},
        FormatCase{"fixed", "%.2f", {3.14159}, "3,14"},
        FormatCase{"fixed_default_two", "%f", {2.0}, "2,00"},
        FormatCase{"fixed_half_away", "%.2f", {0.125}, "0,13"},
        FormatCase{"fixed_half_away_negative", "%.2f", {-0.125}, "-0,13"},
        FormatCase{"fixed_negative_zero", "%.2f", {-0.001}, "0,00"},
        FormatCase{"fixed_zero_decimals", "%.0f", {2.5}, "3"},
        FormatCase{"number", "%n", {1234567.891}, "1" + kNb + "234" + kNb + "567,89"},
        FormatCase{"exponent", "%e", {1234.5}, "1,23450000000000E+003"},
        FormatCase{"exponent_prec", "%.3e", {-0.000123456}, "-1,23E-004"},
        FormatCase{"general", "%g", {0.5}, "0,5"},
        FormatCase{"general_prec", "%.3g", {1234.5}, "1,23E3"},
        FormatCase{"general_small", "%g", {0.000015}, "0,000015"},
        FormatCase{"int_width", "%5d", {42}, "   42"},
        FormatCase{"int_left", "%-5d|", {42}, "42   |"},
        FormatCase{"int_precision", "%.5d", {-12}, "-00012"},
        FormatCase{"int_width_precision", "%6.3d", {7}, "   007"},
        FormatCase{"int64", "%d", {-9223372036854775807LL - 1}, "-9223372036854775808"},
        FormatCase{"unsigned_wraps_32bit", "%u", {-1}, "4294967295"},
        FormatCase{"hex", "%x", {255}, "FF"},
        FormatCase{"hex_prec", "%.4x", {255}, "00FF"},
        FormatCase{"text_left", "%-5s|", {"ab"}, "ab   |"},
        FormatCase{"text_width", "%5s|", {"ab"}, "   ab|"},
        FormatCase{"text_truncated", "%.2s", {"abcdef"}, "ab"},
        FormatCase{"text_polish", "%s", {U("Łódź")}, U("Łódź")},
        FormatCase{"percent", "100%%", {}, "100%"},
        FormatCase{"index", "%2:s %0:s", {"a", "b", "c"}, "c a"},
        FormatCase{"index_continues", "%1:s %s %0:s", {"a", "b", "c"}, "b c a"},
        FormatCase{"index_then_left", "%0:-4s|", {"a"}, "a   |"},
        FormatCase{"star_width", "%*d", {4, 7}, "   7"},
        FormatCase{"star_precision", "%.*f", {1, 2.25}, "2,3"},
        FormatCase{"upper_type", "%D %S", {3, "x"}, "3 x"},
        FormatCase{"mixed", "%s: %d, %.2f, 100%%", {"Kwota", 3, 1.5}, "Kwota: 3, 1,50, 100%"}),
    [](const auto& info) { return std::string(info.param.name); });

// There is no expected text, because the failures share one message that quotes the format.
struct FormatErrorCase {
  const char* name;
  QString format;
  std::vector<TFormatArg> args;
};

class FormatErrorTest : public ::testing::TestWithParam<FormatErrorCase> {};

TEST_P(FormatErrorTest, RaisesAndTryFormatFails) {
  const FormatErrorCase& c = GetParam();
  // FAIL leaves the test at once, so TryFormat is checked only after Format has thrown as
  // expected. The message is read as UTF-8, which the case with the Polish format text depends on.
  try {
    FormatV(c.format, c.args);
    FAIL() << "no error for " << c.name;
  } catch (const EFormatError& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), "Format '" + c.format + "' invalid or incompatible with argument");
  }
  // A failed TryFormat must leave the caller's text as it was, even when part of the format had
  // already been valid.
  QString out = QStringLiteral("untouched");
  bool ok = true;
  // TryFormat takes an initializer_list like Format does. The default branch reads two arguments,
  // so cases here may hold at most two.
  switch (c.args.size()) {
    case 0: ok = TryFormat(c.format, {}, out); break;
    case 1: ok = TryFormat(c.format, {c.args[0]}, out); break;
    default: ok = TryFormat(c.format, {c.args[0], c.args[1]}, out); break;
  }
  EXPECT_FALSE(ok);
  EXPECT_EQ(out, QStringLiteral("untouched"));
}

// Arguments are not converted to fit: an integer is refused for "%f" and for "%s". Indexes count
// from 0, so "%3:s" asks for a fourth argument. In "%*d" the star consumes "x", which is no
// integer. A huge width is an error and not a request for that much padding.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatErrorTest,
    ::testing::Values(FormatErrorCase{"int_with_text", "%d", {"abc"}},
                      FormatErrorCase{"text_with_int", "%s", {5}},
                      FormatErrorCase{"float_with_int", "%f", {5}},
                      FormatErrorCase{"too_few", "%s %s", {"a"}},
                      FormatErrorCase{"no_args", "%d", {}},
                      FormatErrorCase{"index_out_of_range", "%3:s", {"a"}},
                      FormatErrorCase{"unknown_type", "%k", {1}},
                      FormatErrorCase{"dangling_percent", "abc%", {}},
                      FormatErrorCase{"star_not_int", "%*d", {"x", 1}},
                      FormatErrorCase{"huge_width", "%99999999d", {1}},
                      FormatErrorCase{"polish_format_text", U("Błąd %d"), {"x"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Format, ArgumentKinds) {
  const std::size_t count = 3;
  const QString text = QStringLiteral("abc");
  // Mixes the types a caller may pass without a cast. The view starts at the second character and
  // gives "bc", and -2 under "%u" wraps to 32 bits as 4294967294.
  EXPECT_EQ(Format("%d %u %s %s %s %s", {count, qsizetype(-2), QStringView(text).mid(1), QLatin1String("l1"), u"\u0142",
                                         short(4) == 4 ? "y" : "n"}),
            U("3 4294967294 bc l1 ł y"));
  // 2.25 is exact in binary, so it is a true tie and rounds away from zero to 2,3. A bool counts
  // as an integer.
  EXPECT_EQ(Format("%.1f %d", {2.25f, true}), "2,3 1");
}

TEST(Format, TryFormatSucceeds) {
  QString out;
  ASSERT_TRUE(TryFormat("%d-%s", {1, "a"}, out));
  EXPECT_EQ(out, "1-a");
}

TEST(Format, OtherRecordsAreHonoured) {
  // A copy is changed, so the shared Polish record stays as it is for the other tests.
  TFormatSettings ini = PolishFormatSettings();
  ini.DecimalSeparator = QLatin1Char('.');
  ini.ThousandSeparator = QLatin1Char(',');
  EXPECT_EQ(Format("%.2f %n", {1.5, 1234.5}, ini), "1.50 1,234.50");
  TFormatSettings dollars = PolishFormatSettings();
  dollars.CurrencyString = "$";
  // Format 0 puts the sign directly before the amount, and negative format 0 wraps the whole in
  // parentheses in place of a minus: -2.5 gives ($2,50). The decimal comma stays, since only the
  // currency fields differ.
  dollars.CurrencyFormat = 0;
  dollars.NegCurrFormat = 0;
  EXPECT_EQ(Format("%m|%m", {2.5, -2.5}, dollars), "$2,50|($2,50)");
}

// ---------------------------------------------------------------- FormatFloat

struct FloatCase {
  const char* name;
  QString pattern;
  // Long double lets a case state a value finer than a double can hold, such as 0.125L - 1e-19L
  // where the platform's long double is wide enough.
  long double value;
  QString expected;
};

void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }

class FormatFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatTest, Formats) {
  const FloatCase& c = GetParam();
  EXPECT_EQ(FormatFloat(c.pattern, c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatFloatTest,
    ::testing::Values(
        FloatCase{"two_decimals", "0.00", 1234.5L, "1234,50"},
        FloatCase{"rounds_half_away", "0.00", 2.345L, "2,35"},
        FloatCase{"rounds_half_away_negative", "0.00", -2.345L, "-2,35"},
        FloatCase{"double_below_half", "0.00", 1.005, "1,00"},  // the double is 1.00499999...
        // 0.12499999999999999990 has 18 significant digits 125000000000000000
        FloatCase{"eighteen_digits_decide", "0.00", 0.125L - 1e-19L, "0,13"},
        FloatCase{"optional_digits", "0.####", 1.5L, "1,5"},
        FloatCase{"optional_digits_none", "0.####", 2.0L, "2"},
        FloatCase{"optional_digits_round", "0.####", 1.234567L, "1,2346"},
        FloatCase{"grouped", "#,##0.00", 1234567.891L, "1" + kNb + "234" + kNb + "567,89"},
        FloatCase{"grouped_small", "#,##0.00", 0.5L, "0,50"},
        FloatCase{"grouped_negative", "#,##0.00", -1234.5L, "-1" + kNb + "234,50"},
        FloatCase{"long_optional", "0.00#############", 0.1L + 0.2L, "0,30"},
        FloatCase{"long_optional_keeps", "0.00#############", 1.123456789L, "1,123456789"},
        FloatCase{"long_optional_min", "0.00#############", 7.0L, "7,00"},
        FloatCase{"hash_only_fraction", "#.##", 0.5L, ",5"},
        FloatCase{"integer", "0", 2.5L, "3"},
        FloatCase{"integer_negative", "0", -2.5L, "-3"},
        FloatCase{"more_digits_than_places", "00", 12345.0L, "12345"},
        FloatCase{"zero_padded", "000", 7.0L, "007"},
        FloatCase{"literals", "00-000", 2345.0L, "02-345"},
        FloatCase{"quoted_literal", "0.00' zł'", 3.0L, U("3,00 zł")},
        FloatCase{"dq_literal_with_semicolon", "0\";\"0", 12.0L, "1;2"},
        FloatCase{"sections_negative", "0.00;(0.00)", -1.5L, "(1,50)"},
        FloatCase{"sections_positive", "0.00;(0.00)", 1.5L, "1,50"},
        FloatCase{"sections_zero", "0.00;(0.00);'zero'", 0.0L, "zero"},
        FloatCase{"sections_rounded_to_zero", "0.00;(0.00);'zero'", -0.001L, "zero"},
        FloatCase{"sections_negative_empty", "0.00;;'zero'", -1.5L, "-1,50"},
        FloatCase{"negative_rounds_to_zero_no_sign", "0.00", -0.001L, "0,00"},
        FloatCase{"scientific", "0.00E+00", 1234.5L, "1,23E+03"},
        FloatCase{"scientific_negative_exp", "0.0E-0", 0.00012L, "1,2E-4"},
        FloatCase{"empty_pattern_general", "", 1.5L, "1,5"},
        FloatCase{"huge_falls_back", "0.00", 1e20L, "1E20"}),
    [](const auto& info) { return std::string(info.param.name); });

// Infinity and not-a-number have no digits to fit into a picture, so the pattern is ignored and a
// fixed word is written.
TEST(FormatFloat, NonFinite) {
  EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(FloatToStr(-std::numeric_limits<long double>::infinity()), "-INF");
  EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN()), "NAN");
}

struct FloatToStrCase {
  long double value;
  QString expected;
};

class FloatToStrTest : public ::testing::TestWithParam<FloatToStrCase> {};

TEST_P(FloatToStrTest, GeneralFifteenDigits) { EXPECT_EQ(FloatToStr(GetParam().value), GetParam().expected); }

// Fifteen significant digits hide the binary noise of 0.1 + 0.2. A number with 16 digits before
// the comma no longer fits, so it is rounded and takes an exponent. On the small side 0.00001 is
// still written out and 0.000001 becomes 1E-6.
INSTANTIATE_TEST_SUITE_P(Table, FloatToStrTest,
                         ::testing::Values(FloatToStrCase{0, "0"}, FloatToStrCase{1.5L, "1,5"},
                                           FloatToStrCase{-2, "-2"}, FloatToStrCase{0.1 + 0.2, "0,3"},
                                           FloatToStrCase{1.0L / 3, "0,333333333333333"},
                                           FloatToStrCase{123456789012345.0L, "123456789012345"},
                                           FloatToStrCase{1234567890123456.0L, "1,23456789012346E15"},
                                           FloatToStrCase{0.0001L, "0,0001"},
                                           FloatToStrCase{0.00001L, "0,00001"}, FloatToStrCase{0.000001L, "1E-6"},
                                           FloatToStrCase{-1.5e-7L, "-1,5E-7"},
                                           FloatToStrCase{1e20L, "1E20"}));

TEST(CurrToStr, ExactDigits) {
  // The second argument counts ten-thousandths, so 5600 is 0.56; the trailing zeros are dropped.
  EXPECT_EQ(CurrToStr(Currency::FromUnits(1234, 5600)), "1234,56");
  EXPECT_EQ(CurrToStr(Currency::FromUnits(1)), "1");
  EXPECT_EQ(CurrToStr(Currency::FromRaw(-1)), "-0,0001");
  EXPECT_EQ(CurrToStr(Currency()), "0");
  // The lowest amount has no positive counterpart in 64 bits, so code that simply negated it
  // before writing the digits would overflow.
  EXPECT_EQ(CurrToStr(Currency::Min()), "-922337203685477,5808");
  EXPECT_EQ(FormatMoney(1234.5L, 0), "1" + kNb + "235" + kNb + U("zł"));
}

TEST(CurrToStr, BytesAreTheText) {
  TFormatSettings dot = PolishFormatSettings();
  dot.DecimalSeparator = QLatin1Char('.');
  // The raw values cover zero, the smallest fraction on both sides, trailing zeros to drop
  // (-120000 is -12) and both ends of the range.
  for (const std::int64_t raw : {std::int64_t(0), std::int64_t(1), std::int64_t(-1), std::int64_t(10), std::int64_t(12345),
                                 std::int64_t(-120000), std::int64_t(99999999), Currency::Max().Raw(), Currency::Min().Raw()}) {
    // The cast gives both pointers the same const type; without it the element type of the braced
    // list could not be deduced.
    for (const TFormatSettings* fs : {&PolishFormatSettings(), static_cast<const TFormatSettings*>(&dot)}) {
      // The longest text is that of Currency::Min(), 21 characters, so the buffer needs room for
      // at least 22 with the closing zero.
      char text[kCurrTextSize];
      const int n = CurrToChars(Currency::FromRaw(raw), text, *fs);
      EXPECT_EQ(QString::fromLatin1(text, n), CurrToStr(Currency::FromRaw(raw), *fs)) << raw;
      // The returned length does not include the closing zero.
      EXPECT_EQ(text[n], '\0');
    }
  }
  TFormatSettings wide = PolishFormatSettings();
  // This separator is outside Latin-1, so it does not fit into one char. CurrToChars reports that
  // with -1, while CurrToStr writes the same amount as a QString.
  wide.DecimalSeparator = QChar(0x066B);
  char text[kCurrTextSize];
  EXPECT_EQ(CurrToChars(Currency::FromRaw(15000), text, wide), -1);
  EXPECT_EQ(CurrToStr(Currency::FromRaw(15000), wide), QStringLiteral("1\u066B5"));
}

// ---------------------------------------------------------------- reading

struct ToFloatCase {
  QString text;
  bool ok;
  // Ignored when ok is false, so the refused cases just carry 0.
  long double value;
};

class StrToFloatTest : public ::testing::TestWithParam<ToFloatCase> {};

TEST_P(StrToFloatTest, Reads) {
  const ToFloatCase& c = GetParam();
  // A value that no case expects, so the check in the else branch shows that a refused text leaves
  // the variable alone.
  long double v = -777;
  EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << c.text.toStdString();
  if (c.ok) {
    // The comparison is exact: the reader must arrive at the same long double as the compiler does
    // for the literal, for 0.01L too.
    EXPECT_EQ(v, c.value) << c.text.toStdString();
  } else {
    EXPECT_EQ(v, -777);
  }
}

// Underflow and overflow are treated differently: 1E-99999 reads as 0, but 1E99999 is refused.
// Group separators are refused as well, so a text written with "%n" does not read back once it has
// thousands. A comma needs a digit on at least one side: ",5" and "5," are read, "," is not.
INSTANTIATE_TEST_SUITE_P(Table, StrToFloatTest,
                         ::testing::Values(ToFloatCase{"1,5", true, 1.5L}, ToFloatCase{"  -2,25  ", true, -2.25L},
                                           ToFloatCase{"+3", true, 3}, ToFloatCase{",5", true, 0.5L},
                                           ToFloatCase{"5,", true, 5}, ToFloatCase{"1,5E3", true, 1500},
                                           ToFloatCase{"1e-2", true, 0.01L}, ToFloatCase{"1E-99999", true, 0},
                                           ToFloatCase{"1.5", false, 0}, ToFloatCase{"1" + kNb + "234", false, 0},
                                           ToFloatCase{"", false, 0}, ToFloatCase{",", false, 0},
                                           ToFloatCase{"1E", false, 0}, ToFloatCase{"abc", false, 0},
                                           ToFloatCase{"1,5x", false, 0}, ToFloatCase{"1E99999", false, 0},
                                           ToFloatCase{"--1", false, 0}));

TEST(StrToFloat, OtherDecimalSeparator) {
  TFormatSettings ini = PolishFormatSettings();
  ini.DecimalSeparator = QLatin1Char('.');
  long double v = 0;
  ASSERT_TRUE(TryStrToFloat("703.5", v, ini));
  EXPECT_EQ(v, 703.5L);
  EXPECT_FALSE(TryStrToFloat("703,5", v, ini));
}

TEST(StrToInt, RangesAndForms) {
  std::int64_t v64 = 0;
  EXPECT_TRUE(TryStrToInt64("9223372036854775807", v64));
  EXPECT_EQ(v64, INT64_MAX);
  EXPECT_TRUE(TryStrToInt64("-9223372036854775808", v64));
  EXPECT_EQ(v64, INT64_MIN);
  EXPECT_FALSE(TryStrToInt64("9223372036854775808", v64));
  // Both "$" and "0x" introduce hexadecimal digits, leading blanks are skipped, and a minus may
  // stand before the prefix.
  EXPECT_TRUE(TryStrToInt64("  $1F", v64));
  EXPECT_EQ(v64, 31);
  EXPECT_TRUE(TryStrToInt64("-0x10", v64));
  EXPECT_EQ(v64, -16);

  int v = 5;
  EXPECT_TRUE(TryStrToInt("-2147483648", v));
  EXPECT_EQ(v, INT32_MIN);
  EXPECT_TRUE(TryStrToInt("+12", v));
  EXPECT_EQ(v, 12);
  // Hexadecimal digits fill the 32 bits as a pattern, so $FFFFFFFF is -1 and not an overflow.
  // $100000000 needs a 33rd bit and is refused.
  EXPECT_TRUE(TryStrToInt("$FFFFFFFF", v));
  EXPECT_EQ(v, -1);
  EXPECT_TRUE(TryStrToInt("-0x80000000", v));
  EXPECT_EQ(v, INT32_MIN);
  EXPECT_FALSE(TryStrToInt("$100000000", v));
  // A trailing blank is refused although leading ones are accepted. The last text consists of
  // digits from another script, which do not count as digits here.
  for (const char* bad : {"2147483648", "-2147483649", "", " ", "-", "12 ", "1,5", "0x", "$G", "١٢"}) {
    // Set again for each text, so that a value left by one refused text cannot hide behind the
    // next.
    v = 5;
    EXPECT_FALSE(TryStrToInt(QString::fromUtf8(bad), v)) << bad;
    EXPECT_EQ(v, 5);
  }
}

struct DateCase {
  QString text;
  QDate expected;  // null when the text is refused
};

class StrToDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(StrToDateTest, PolishAndIso) {
  QDate d;
  const bool ok = TryStrToDate(GetParam().text, d);
  // The table has no flag of its own: an invalid expected date means that the text must be
  // refused.
  EXPECT_EQ(ok, GetParam().expected.isValid()) << GetParam().text.toStdString();
  if (ok) {
    EXPECT_EQ(d, GetParam().expected);
  }
}

// Dots mean day first and dashes mean year first, so "31-12-2017" fits neither form. Single-digit
// days and months are read. "31.12.17" is refused only while the window for two-digit years is 0,
// as it has to be when this table runs.
INSTANTIATE_TEST_SUITE_P(Table, StrToDateTest,
                         ::testing::Values(DateCase{"31.12.2017", QDate(2017, 12, 31)},
                                           DateCase{"1.2.2017", QDate(2017, 2, 1)},
                                           DateCase{" 29.02.2016 ", QDate(2016, 2, 29)},
                                           DateCase{"2017-04-30", QDate(2017, 4, 30)},
                                           DateCase{"29.02.2017", QDate()}, DateCase{"2017-13-01", QDate()},
                                           DateCase{"31.12.17", QDate()}, DateCase{"31-12-2017", QDate()},
                                           DateCase{"31.12.2017x", QDate()}, DateCase{"", QDate()},
                                           DateCase{"0.1.2017", QDate()}));

// Two-digit years under the start-up settings' window of 95 years, read in
// 2018: the hundred years 1923 to 2022.
struct TwoDigitYearCase {
  QString text;
  QDateTime expected;  // invalid when the text is refused
};

class TwoDigitYearDateTest : public ::testing::TestWithParam<TwoDigitYearCase> {
 protected:
  // The window is shared state and not part of the settings record, so it is opened for each case
  // and closed again in TearDown; StrToDateTest expects two-digit years to be refused.
  void SetUp() override { SetTwoDigitYearCenturyWindow(95); }
  void TearDown() override { SetTwoDigitYearCenturyWindow(0); }
};

TEST_P(TwoDigitYearDateTest, PlacedInTheWindowAroundTheYearOfReading) {
  TFormatSettings dashes;
  dashes.DateSeparator = QLatin1Char('-');
  dashes.ShortDateFormat = QStringLiteral("dd-MM-yy");
  QDateTime dt;
  // The year of reading is passed in as 2018, so the expected dates do not shift with the day the
  // test is run.
  const bool ok = TryStrToDateTime(GetParam().text, dt, dashes, 2018);
  ASSERT_EQ(ok, GetParam().expected.isValid()) << GetParam().text.toStdString();
  if (ok) {
    EXPECT_EQ(dt, GetParam().expected);
  }
}

// The window begins 95 years before 2018, at 1923. So 23 gives 1923, 22 gives 2022 and 30 gives
// 1930. The time may be missing or lack its seconds, and 24:00 is refused. The expected moments
// are in UTC because QDateTime compares instants, and a local time would differ by the zone's
// offset.
INSTANTIATE_TEST_SUITE_P(
    Window95, TwoDigitYearDateTest,
    ::testing::Values(TwoDigitYearCase{"05-06-30", QDateTime(QDate(1930, 6, 5), QTime(0, 0), Qt::UTC)},
                      TwoDigitYearCase{"05-06-20 07:08:09", QDateTime(QDate(2020, 6, 5), QTime(7, 8, 9), Qt::UTC)},
                      TwoDigitYearCase{"1-1-22", QDateTime(QDate(2022, 1, 1), QTime(0, 0), Qt::UTC)},
                      TwoDigitYearCase{"1-1-23 1:02", QDateTime(QDate(1923, 1, 1), QTime(1, 2), Qt::UTC)},
                      TwoDigitYearCase{" 31-12-2017 23:59:58 ", QDateTime(QDate(2017, 12, 31), QTime(23, 59, 58), Qt::UTC)},
                      TwoDigitYearCase{"31-12-17 24:00", QDateTime()}, TwoDigitYearCase{"31-12-17x", QDateTime()},
                      TwoDigitYearCase{"31-12-17  ", QDateTime(QDate(2017, 12, 31), QTime(0, 0), Qt::UTC)}));

TEST(StrToDate, TwoDigitYearsNeedTheWindow) {
  // With the window at 0 the same text is refused that the second half of the test reads as 1930.
  SetTwoDigitYearCenturyWindow(0);
  QDate d;
  EXPECT_FALSE(TryStrToDate(QStringLiteral("01.02.30"), d));
  SetTwoDigitYearCenturyWindow(95);
  ASSERT_TRUE(TryStrToDate(QStringLiteral("01.02.30"), d, PolishFormatSettings(), 2018));
  EXPECT_EQ(d, QDate(1930, 2, 1));
  SetTwoDigitYearCenturyWindow(0);
}

TEST(StrToDate, OtherShortDateFormat) {
  TFormatSettings fv = PolishFormatSettings();
  fv.ShortDateFormat = "dd-MM-yyyy";
  fv.DateSeparator = QLatin1Char('-');
  QDate d;
  ASSERT_TRUE(TryStrToDate("05-03-2017", d, fv));
  EXPECT_EQ(d, QDate(2017, 3, 5));
  // The year-first form is read beside the one set in the record, even where both use dashes; the
  // four digits at the start tell them apart.
  ASSERT_TRUE(TryStrToDate("2017-03-05", d, fv));
  EXPECT_EQ(d, QDate(2017, 3, 5));
  EXPECT_EQ(DateToStr(QDate(2017, 3, 5), fv), "05-03-2017");
}

TEST(DateToStr, PolishShortDate) {
  EXPECT_EQ(DateToStr(QDate(2017, 3, 5)), "05.03.2017");
  // A null date is written as an empty text and not as zeros.
  EXPECT_EQ(DateToStr(QDate()), "");
  TFormatSettings iso = PolishFormatSettings();
  iso.ShortDateFormat = "yyyy-mm-dd";  // the class library's "m" is the month in either case
  EXPECT_EQ(DateToStr(QDate(2017, 3, 5), iso), "2017-03-05");
  iso.ShortDateFormat = "d mmmm yyyy";
  // A month name after the day changes its ending: październik becomes "października".
  EXPECT_EQ(DateToStr(QDate(2017, 10, 5), iso), U("5 października 2017"));
}

// A month's name after the day is in the genitive, as dates are written in
// sentences; a month named alone stays nominative.
TEST(DateToLongStr, MonthAfterTheDayInTheGenitive) {
  struct {
    QDate date;
    // A null pointer keeps the long format of the Polish record.
    const char* format;
    const char* text;
  } cases[] = {
      {QDate(2018, 4, 30), nullptr, "30 kwietnia 2018"},    {QDate(2018, 4, 16), nullptr, "16 kwietnia 2018"},
      {QDate(2017, 1, 1), nullptr, "1 stycznia 2017"},      {QDate(2017, 9, 2), nullptr, "2 września 2017"},
      {QDate(2017, 12, 31), nullptr, "31 grudnia 2017"},    {QDate(2018, 4, 30), "mmmm yyyy", "kwiecień 2018"},
      {QDate(2018, 4, 30), "mmmm d, yyyy", "kwiecień 30, 2018"},
  };
  for (const auto& c : cases) {
    // A new copy for each case, so that a format set by one does not carry over to the next.
    TFormatSettings fs = PolishFormatSettings();
    if (c.format) fs.LongDateFormat = QString::fromLatin1(c.format);
    EXPECT_EQ(DateToLongStr(c.date, fs), U(c.text)) << c.text;
  }
  // A record with other month names keeps them as they are.
  TFormatSettings other = PolishFormatSettings();
  // The list counts from 0, so index 3 is April. The name differs from the standard one only in
  // its capital letter, and that is enough to keep it from being put into the genitive.
  other.LongMonthNames[3] = QStringLiteral("Kwiecie\u0144");
  EXPECT_EQ(DateToLongStr(QDate(2018, 4, 30), other), U("30 Kwiecień 2018"));
}

// ---------------------------------------------------------------- comma text

struct CommaCase {
  const char* name;
  QStringList items;
  QString text;
};

class CommaTextTest : public ::testing::TestWithParam<CommaCase> {};

// Each case is checked in both directions, so a text belongs in this table only if the writer
// produces exactly that spelling.
TEST_P(CommaTextTest, WritesAndReadsBack) {
  const CommaCase& c = GetParam();
  EXPECT_EQ(ToCommaText(c.items), c.text);
  EXPECT_EQ(FromCommaText(c.text), c.items);
}

// A list with one empty item is written as a pair of quotes, since an empty text already means an
// empty list. Among several items an empty one needs no quotes: {"a", ""} is "a," and two empty
// items are ",". Blanks, commas, quotes and control characters force quoting, and a quote inside
// is doubled.
INSTANTIATE_TEST_SUITE_P(
    Table, CommaTextTest,
    ::testing::Values(
        CommaCase{"plain", {"a", "b", "c"}, "a,b,c"},
        CommaCase{"blank_quoted", {"nrTx=2. Nr dokumentu"}, "\"nrTx=2. Nr dokumentu\""},
        CommaCase{"comma_quoted", {"symbol1=nip,pesel,nip_pesel", "PosX=703,5"},
                  "\"symbol1=nip,pesel,nip_pesel\",\"PosX=703,5\""},
        CommaCase{"quote_doubled", {"say \"hi\"", "x"}, "\"say \"\"hi\"\"\",x"},
        CommaCase{"only_quote", {"\""}, "\"\"\"\""},
        CommaCase{"single_empty", {""}, "\"\""},
        CommaCase{"empty_list", {}, ""},
        CommaCase{"empty_items", {"a", "", "b"}, "a,,b"},
        CommaCase{"empty_first", {"", "a"}, ",a"},
        CommaCase{"empty_last", {"a", ""}, "a,"},
        CommaCase{"two_empty", {"", ""}, ","},
        CommaCase{"leading_trailing_blanks", {" a", "b "}, "\" a\",\"b \""},
        CommaCase{"control_char", {"a\tb", QString(QChar(0)) + "z"}, "\"a\tb\",\"" + QString(QChar(0)) + "z\""},
        CommaCase{"polish", {U("Łódź"), U("zażółć gęślą")}, U("Łódź,\"zażółć gęślą\"")}),
    [](const auto& info) { return std::string(info.param.name); });

// These cases are only read, because several spellings lead to the same list: "a b  c" and "a,b,c"
// both give three items.
struct ReadCase {
  const char* name;
  QString text;
  QStringList items;
};

class CommaTextReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CommaTextReadTest, Reads) { EXPECT_EQ(FromCommaText(GetParam().text), GetParam().items); }

// A comma at the very end opens one more empty item, but "a, " with a blank behind the comma does
// not. A closing quote ends the item, so "ab"cd gives two. In the layout line the unquoted 703,5
// falls apart into two items, which is why the writer puts such an item in quotes.
INSTANTIATE_TEST_SUITE_P(
    Table, CommaTextReadTest,
    ::testing::Values(ReadCase{"blank_separates", "a b  c", {"a", "b", "c"}},
                      ReadCase{"blanks_around_items", "  a ,  b\t,\r\nc  ", {"a", "b", "c"}},
                      ReadCase{"comma_then_blank_at_end", "a, ", {"a"}},
                      ReadCase{"comma_at_end", "a,", {"a", ""}},
                      ReadCase{"only_blanks", " \t ", {}},
                      ReadCase{"quoted_then_text", "\"ab\"cd,e", {"ab", "cd", "e"}},
                      ReadCase{"unclosed_quote_takes_rest", "x,\"a b", {"x", "a b"}},
                      ReadCase{"lone_quote", "\"", {""}},
                      ReadCase{"quoted_comma_at_end", "\"a,\",", {"a,", ""}},
                      ReadCase{"layout_line",
                               "PageNr=1,\"nrTx=2. Nr dokumentu\",PosX=703,5",
                               {"PageNr=1", "nrTx=2. Nr dokumentu", "PosX=703", "5"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DelimitedText, StrictDelimiterKeepsBlanks) {
  const QStringList items{" a b ", "c", "d;e", "f'g"};
  // With the strict flag a blank is an ordinary character, so " a b " stays unquoted. Only the
  // delimiter and the quote character force quotes, as in 'd;e' and 'f''g'.
  const QString strict = ToDelimitedText(items, QLatin1Char(';'), QLatin1Char('\''), true);
  EXPECT_EQ(strict, " a b ;c;'d;e';'f''g'");
  EXPECT_EQ(FromDelimitedText(strict, QLatin1Char(';'), QLatin1Char('\''), true), items);
  // Without the flag blanks separate items too, so the same text gives three items in place of
  // two.
  EXPECT_EQ(FromDelimitedText(" a b ;c", QLatin1Char(';'), QLatin1Char('\''), false),
            (QStringList{"a", "b", "c"}));
  EXPECT_EQ(FromDelimitedText(";", QLatin1Char(';'), QLatin1Char('"'), true), (QStringList{"", ""}));
  const QString loose = ToDelimitedText(items, QLatin1Char('|'), QLatin1Char('"'), false);
  // Under this delimiter and quote character ";" and "'" mean nothing special; only the item with
  // blanks is quoted.
  EXPECT_EQ(loose, "\" a b \"|c|d;e|f'g");
  EXPECT_EQ(FromDelimitedText(loose, QLatin1Char('|'), QLatin1Char('"'), false), items);
}

// ---------------------------------------------------------------- Polish compare

struct CompareCase {
  QString a;
  QString b;
  int sign;
};

class CompareTextPLTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareTextPLTest, FoldsPolishLetters) {
  const CompareCase& c = GetParam();
  const int r = CompareTextPL(c.a, c.b);
  // Only the sign of the result is compared, because its size carries no promise.
  EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a.toStdString() << " vs " << c.b.toStdString();
  const int back = CompareTextPL(c.b, c.a);
  // Swapping the texts must turn the sign around, or sorting with this comparison would not be
  // consistent.
  EXPECT_EQ((back > 0) - (back < 0), -c.sign);
  EXPECT_EQ(SameTextPL(c.a, c.b), c.sign == 0);
}

// The order is by code number and not alphabetical: Ł lies after Z, so Łada follows Zeta. When one
// text begins the other, the shorter comes first. The last case needs whole code points: in UTF-16
// the emoji starts with 0xD83D, which is below 0xFF21, so a comparison unit by unit would turn the
// order around.
INSTANTIATE_TEST_SUITE_P(Table, CompareTextPLTest,
                         ::testing::Values(CompareCase{U("Łódź"), U("łÓDŹ"), 0},
                                           CompareCase{U("zażółć gęślą jaźń"), U("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"), 0},
                                           CompareCase{"abc", "ABD", -1}, CompareCase{"ab", "AB ", -1},
                                           CompareCase{"", "", 0}, CompareCase{"", "a", -1},
                                           // code points of the upper-cased text: Ł (U+0141) after Z
                                           CompareCase{U("Łada"), "Zeta", 1},
                                           CompareCase{"L", U("ł"), -1},
                                           // a character beyond U+FFFF sorts after U+FFxx
                                           CompareCase{U("\U0001F600"), U("\uFF21"), 1}));

TEST(CasePL, UpperAndLower) {
  EXPECT_EQ(UpperCasePL(U("zażółć gęślą jaźń")), U("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"));
  EXPECT_EQ(LowerCasePL(U("ZAŻÓŁĆ GĘŚLĄ JAŹŃ")), U("zażółć gęślą jaźń"));
  EXPECT_EQ(UpperCasePL(U("straße")), U("STRAßE"));  // one-to-one mapping keeps the length
}

// ---------------------------------------------------------------- fixed-seed fuzzing of the readers

namespace {

// Draws a length from 0 to maxLen and then that many characters. The alphabet must not be empty,
// or the upper limit of pick would be -1. A character listed more than once is drawn more often.
// The generator is taken by reference, so successive calls go on with the sequence and do not
// repeat it.
QString RandomText(std::mt19937& rng, const QString& alphabet, int maxLen) {
  std::uniform_int_distribution<int> len(0, maxLen);
  std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
  QString s;
  for (int n = len(rng); n > 0; --n) s += alphabet[pick(rng)];
  return s;
}

// Mixes delimiters, both quote characters, blanks, control characters and a zero character, the
// places where splitting and quoting can go wrong; a few letters serve as plain content.
const QString kCommaAlphabet = QStringLiteral("ab\u0142,\" \t\n;'") + QChar(0) + QChar(0x00A0);

}  // namespace

TEST(CommaTextFuzz, AnyListSurvivesARoundTrip) {
  std::mt19937 rng(20170101);
  std::uniform_int_distribution<int> count(0, 5);
  for (int round = 0; round < 3000; ++round) {
    QStringList items;
    for (int n = count(rng); n > 0; --n) items << RandomText(rng, kCommaAlphabet, 6);
    // Writing must lose nothing: up to five items of up to six characters, empty ones included,
    // have to come back unchanged.
    ASSERT_EQ(FromCommaText(ToCommaText(items)), items) << ToCommaText(items).toStdString();
    ASSERT_EQ(FromDelimitedText(ToDelimitedText(items, QLatin1Char(';'), QLatin1Char('\''), true),
                                QLatin1Char(';'), QLatin1Char('\''), true),
              items);
  }
}

TEST(CommaTextFuzz, AnyTextReadsToAStableList) {
  std::mt19937 rng(42);
  for (int round = 0; round < 3000; ++round) {
    const QString text = RandomText(rng, kCommaAlphabet, 20);
    const QStringList items = FromCommaText(text);
    // A random text may not be in the writer's own spelling, so the texts are not compared. What
    // must hold is that the list read from it survives being written and read again.
    ASSERT_EQ(FromCommaText(ToCommaText(items)), items) << text.toStdString();
    const QStringList strict = FromDelimitedText(text, QLatin1Char(','), QLatin1Char('"'), true);
    ASSERT_EQ(FromDelimitedText(ToDelimitedText(strict, QLatin1Char(','), QLatin1Char('"'), true),
                                QLatin1Char(','), QLatin1Char('"'), true),
              strict);
  }
}

TEST(FormatFuzz, TryFormatNeverThrows) {
  std::mt19937 rng(7);
  // The percent sign is listed three times so that random formats contain many specifiers,
  // complete and broken ones.
  const QString alphabet = QStringLiteral("%%%sdfmxegnu0123:.*-a ");
  for (int round = 0; round < 5000; ++round) {
    const QString f = RandomText(rng, alphabet, 12);
    QString out;
    EXPECT_NO_THROW(TryFormat(f, {1, 2.5, "t", Currency::FromUnits(3)}, out)) << f.toStdString();
    try {
      // Format may throw EFormatError here, and that is caught; another exception would leave the
      // test body and fail the test.
      Format(f, {-7, "x"});
    } catch (const EFormatError&) {
    }
  }
}

TEST(FormatFloatFuzz, PicturesNeverBreakAndNumbersReadBack) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> exponent(-12, 20);
  const QString alphabet = QStringLiteral("0#.,;E+-'\"x ");
  for (int round = 0; round < 3000; ++round) {
    // Spreads the values over many orders of magnitude, with both signs, up to about 1e20, where
    // the fixed picture gives way to an exponent.
    const long double v = mantissa(rng) * std::pow(10.0L, exponent(rng));
    // The result is not looked at: a random picture has no known answer, so this only checks that
    // the call returns.
    FormatFloat(RandomText(rng, alphabet, 10), v);
    long double back = 0;
    const QString text = FloatToStr(v);
    ASSERT_TRUE(TryStrToFloat(text, back)) << text.toStdString();
    // Fifteen significant digits leave a relative error of at most 5e-15, so the limit of 1e-14
    // has some room for the conversions.
    EXPECT_NEAR(double(back), double(v), std::fabs(double(v)) * 1e-14) << text.toStdString();
    // The digits are rounded from 18 significant ones, so below 1e12 the
    // shown value is off by at most half a grosz plus 1e-6.
    const QString fixed = FormatFloat("0.00", v);
    // From 1e12 upwards the 18 digits leave fewer places behind the comma, so the fixed limit
    // below would no longer hold.
    if (std::fabs(v) < 1e12L) {
      ASSERT_TRUE(TryStrToFloat(fixed, back)) << fixed.toStdString();
      EXPECT_LE(std::fabs(double(back - v)), 0.005 + 1e-6) << fixed.toStdString();
    }
  }
}

TEST(DateFuzz, ReadDatesWriteBackTheSameText) {
  std::mt19937 rng(5);
  const QString alphabet = QStringLiteral("0123456789.- ");
  for (int round = 0; round < 5000; ++round) {
    const QString text = RandomText(rng, alphabet, 11);
    QDate d;
    // Random texts are often no dates and are passed over; the checks apply to those that were
    // read.
    if (TryStrToDate(text, d)) {
      ASSERT_TRUE(d.isValid());
      QDate again;
      ASSERT_TRUE(TryStrToDate(DateToStr(d), again));
      // The dates are compared and not the texts, because writing settles on one spelling:
      // "1.2.2017" comes back as "01.02.2017".
      EXPECT_EQ(again, d);
    }
  }
}

struct TextLinesCase {
  const char* name;
  QString text;
  QStringList lines;
};

class TextLinesTest : public ::testing::TestWithParam<TextLinesCase> {};

TEST_P(TextLinesTest, SplitsAsAStringListReadsText) { EXPECT_EQ(TextLines(GetParam().text), GetParam().lines); }

// CR LF is one break, and a lone CR or LF is one as well, so "a\r\rb" has an empty line in the
// middle. A break ends a line and does not open another: "\n" gives one empty line, while an empty
// text gives none.
INSTANTIATE_TEST_SUITE_P(
    Lines, TextLinesTest,
    ::testing::Values(TextLinesCase{"Empty", QString(), {}},
                      TextLinesCase{"OneBreakOnly", QStringLiteral("\n"), {QString()}},
                      TextLinesCase{"MixedBreaks", QStringLiteral("a\r\nb\nc\rd"), {"a", "b", "c", "d"}},
                      TextLinesCase{"FinalBreakOpensNoLine", QStringLiteral("a\r\n"), {"a"}},
                      TextLinesCase{"InnerEmptyLineKept", QStringLiteral("a\n\nb"), {"a", "", "b"}},
                      TextLinesCase{"LoneCrThenLf", QStringLiteral("a\r\rb\n"), {"a", "", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace TextFormat_test

