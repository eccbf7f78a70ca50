#pragma once

// Day numbers: the date-time form the date fields, the saved element tree
// and several computations keep. A day number counts days since
// 30 December 1899 as a double; its fraction is the time of day. Below zero
// the whole part counts the days back and the fraction is still the time of
// day: -1.25 is 29 December 1899, 06:00.

#include <QDate>
#include <QDateTime>

// The first and the last day a day number may name (1 January 0001 and
// 31 December 9999); the conversions answer an invalid date beyond them.
inline constexpr double kFirstDayNumber = -693593.0;
inline constexpr double kLastDayNumber = 2958465.0;

// The day number of a date (midnight); 0 for an invalid date.
double DateToDayNumber(const QDate& pDate);
// The day number of a date-time, its time of day as the fraction (the
// date-time is taken as it reads, whatever its time zone); 0 when invalid.
double DateTimeToDayNumber(const QDateTime& pDateTime);
// The date a day number names (its whole part); invalid for NaN, infinities
// and numbers beyond the first and last day.
QDate DayNumberToDate(double pDayNumber);
// The date-time a day number names, to the millisecond, as a UTC date-time
// (no time zone shifts it); invalid where DayNumberToDate is.
QDateTime DayNumberToDateTime(double pDayNumber);
