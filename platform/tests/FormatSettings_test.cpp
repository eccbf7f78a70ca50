/*
 * Checks the Polish format defaults and Currency's raw value, which counts ten-thousandths of a
 * unit.
 */
#include "platform/Currency.h"
#include "testing/QtPrinters.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

namespace FormatSettings_test {

TEST(FormatSettings, PolishDefaults) {
  const TFormatSettings& fs = PolishFormatSettings();
  EXPECT_EQ(fs.DecimalSeparator, QLatin1Char(','));
  EXPECT_EQ(fs.ThousandSeparator, QChar(0x00A0));
  EXPECT_EQ(fs.CurrencyString, QStringLiteral("z\u0142"));
  EXPECT_EQ(fs.ShortDateFormat, QStringLiteral("dd.MM.yyyy"));
  EXPECT_EQ(fs.LongMonthNames.size(), 12);
}

TEST(Currency, RawUnitsAndOrdering) {
  constexpr Currency a = Currency::FromUnits(1234, 5600);
  // 1234 * 10000 + 5600, worked out at compile time, so FromUnits and Raw must stay constexpr.
  static_assert(a.Raw() == 12345600);
  EXPECT_EQ((a - Currency::FromUnits(1234)).Raw(), 5600);
  EXPECT_LT(-a, a);
  // Compared with a tolerance, since 1234.56 has no exact binary form.
  EXPECT_DOUBLE_EQ(static_cast<double>(a.ToExtended()), 1234.56);
}

}  // namespace FormatSettings_test
