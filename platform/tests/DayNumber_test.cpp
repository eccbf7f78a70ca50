// Day numbers: dates and date-times to days since 30 December 1899 and back.

#include "platform/DayNumber.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace DayNumber_test {

namespace {

// One pair that must convert exactly in both directions.
struct DayCase {
  const char* name;
  QDateTime at;  // UTC
  double day;
};

class DayNumbers : public ::testing::TestWithParam<DayCase> {};

QDateTime Utc(int y, int m, int d, int h = 0, int min = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc());
}

// Exact comparison of doubles works here because the fractions used, .5 and .25, have exact binary
// forms. A new row with a time such as 08:00 would not have one.
TEST_P(DayNumbers, ConvertBothWays) {
  const DayCase& c = GetParam();
  EXPECT_EQ(DateTimeToDayNumber(c.at), c.day);
  EXPECT_EQ(DayNumberToDateTime(c.day), c.at);
  EXPECT_EQ(DayNumberToDate(c.day), c.at.date());
  // DateToDayNumber knows whole days only: for the noon row it could not give 42856.5, so rows
  // with a time of day are left out.
  if (c.at.time() == QTime(0, 0)) {
    EXPECT_EQ(DateToDayNumber(c.at.date()), c.day);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DayNumbers,
    ::testing::Values(DayCase{"DayZero", Utc(1899, 12, 30), 0}, DayCase{"NewYear1900", Utc(1900, 1, 1), 2},
                      DayCase{"FirstOfMay2017", Utc(2017, 5, 1), 42856},
                      DayCase{"NoonIsHalfADay", Utc(2017, 5, 1, 12), 42856.5},
                      // Before day zero the fraction is still the time of day.
                      DayCase{"BeforeDayZero", Utc(1899, 12, 29, 6), -1.25},
                      DayCase{"FirstDay", Utc(1, 1, 1), -693593}, DayCase{"LastDay", Utc(9999, 12, 31), 2958465}),
    [](const ::testing::TestParamInfo<DayCase>& info) { return std::string(info.param.name); });

TEST(DayNumberLimits, NumbersBeyondTheCalendarGiveNoDate) {
  for (double day : {kLastDayNumber + 1, kFirstDayNumber - 1, 1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(DayNumberToDate(day).isValid()) << day;
    EXPECT_FALSE(DayNumberToDateTime(day).isValid()) << day;
  }
  // An invalid date gives 0, which is also the number of 30 December 1899, so a caller that must
  // tell them apart has to check validity first.
  EXPECT_EQ(DateToDayNumber(QDate()), 0);
  EXPECT_EQ(DateTimeToDayNumber(QDateTime()), 0);
}

// The clock reading counts, not the instant: noon at UTC+5 stays 42856.5, while converting to UTC
// first would make it 07:00, about 42856.29.
TEST(DayNumberLimits, ADateTimeCountsAsItReadsWhateverItsZone) {
  const QDateTime local(QDate(2017, 5, 1), QTime(12, 0));
  const QDateTime shifted(QDate(2017, 5, 1), QTime(12, 0), QTimeZone(3600 * 5));
  EXPECT_EQ(DateTimeToDayNumber(local), 42856.5);
  EXPECT_EQ(DateTimeToDayNumber(shifted), 42856.5);
  // Before day zero the time of day still counts forward from midnight.
  EXPECT_EQ(DateTimeToDayNumber(QDateTime(QDate(1899, 12, 28), QTime(18, 0))), -2.75);
  // The whole part is cut towards zero, giving day -2 (28 December), and .75 is added forward as
  // 18:00. Rounding down would land on day -3.
  EXPECT_EQ(DayNumberToDateTime(-2.75), Utc(1899, 12, 28, 18));
}

// The number lies 1e-10 of a day, about 9 microseconds, before midnight. Rounded to milliseconds
// the time reaches 24:00, which must carry into the date.
TEST(DayNumberLimits, AHairBeforeMidnightIsTheNextDay) {
  EXPECT_EQ(DayNumberToDateTime(42856.9999999999), Utc(2017, 5, 2));
}

}  // namespace

}  // namespace DayNumber_test
