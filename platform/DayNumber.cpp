/*
 * Converts between Qt dates and day numbers by shifting the Julian day and storing the time as a
 * fraction of a day. The whole part is cut toward zero in both directions, so below zero the
 * fraction points away from zero. DayNumberToDateTime relies on DayNumberToDate for the range
 * check.
 */
#include "platform/DayNumber.h"

#include <QTime>
#include <QTimeZone>

#include <cmath>

namespace {

constexpr qint64 kDayZeroJulian = 2415019;  // Julian day of 1899-12-30
constexpr double kMsecsPerDay = 86400000.0;

bool InRange(double pDayNumber) {
  // The bounds lie one day further out, exclusive, because truncation still maps 2958465.75 to the
  // last day.
  return std::isfinite(pDayNumber) && pDayNumber > kFirstDayNumber - 1.0 && pDayNumber < kLastDayNumber + 1.0;
}

}  // namespace

double DateToDayNumber(const QDate& pDate) {
  if (!pDate.isValid()) return 0;
  return static_cast<double>(pDate.toJulianDay() - kDayZeroJulian);
}

double DateTimeToDayNumber(const QDateTime& pDateTime) {
  if (!pDateTime.isValid()) return 0;
  const double days = DateToDayNumber(pDateTime.date());
  const double time = static_cast<double>(pDateTime.time().msecsSinceStartOfDay()) / kMsecsPerDay;
  // 29 December 1899, 06:00 is -1 - 0.25 = -1.25; adding would give -0.75, which reads back as 30
  // December.
  return days < 0 ? days - time : days + time;
}

QDate DayNumberToDate(double pDayNumber) {
  if (!InRange(pDayNumber)) return QDate();
  return QDate::fromJulianDay(kDayZeroJulian + static_cast<qint64>(std::trunc(pDayNumber)));
}

QDateTime DayNumberToDateTime(double pDayNumber) {
  const QDate date = DayNumberToDate(pDayNumber);
  if (!date.isValid()) return QDateTime();
  const double fraction = std::fabs(pDayNumber - std::trunc(pDayNumber));
  qint64 msecs = std::llround(fraction * kMsecsPerDay);
  QDate day = date;
  if (msecs >= static_cast<qint64>(kMsecsPerDay)) {
    // A fraction a hair below one day rounds up to the next midnight.
    msecs = 0;
    day = date.addDays(1);
  }
  return QDateTime(day, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)), QTimeZone::utc());
}
