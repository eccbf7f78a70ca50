/*
 * Supplies the shared Polish format record and the rule that turns two-digit years into full ones.
 * The record is built on first use and then only read, so references to it stay valid for the
 * whole process. The century window is a separate process-wide atomic, which ExpandTwoDigitYear
 * picks up through its default argument at each call that passes no window.
 */
#include "platform/FormatSettings.h"

#include <atomic>

namespace {
// Fills in just the name lists; separators, currency layout and date patterns come from the member
// defaults of TFormatSettings. Day names must start with Sunday and month names with January,
// since position is their only key.
TFormatSettings MakePolish() {
  TFormatSettings fs;
  fs.LongMonthNames = {QStringLiteral("stycze\u0144"), QStringLiteral("luty"), QStringLiteral("marzec"),
                       QStringLiteral("kwiecie\u0144"), QStringLiteral("maj"), QStringLiteral("czerwiec"),
                       QStringLiteral("lipiec"), QStringLiteral("sierpie\u0144"), QStringLiteral("wrzesie\u0144"),
                       QStringLiteral("pa\u017adziernik"), QStringLiteral("listopad"), QStringLiteral("grudzie\u0144")};
  fs.ShortMonthNames = {QStringLiteral("sty"), QStringLiteral("lut"), QStringLiteral("mar"), QStringLiteral("kwi"),
                        QStringLiteral("maj"), QStringLiteral("cze"), QStringLiteral("lip"), QStringLiteral("sie"),
                        QStringLiteral("wrz"), QStringLiteral("pa\u017a"), QStringLiteral("lis"), QStringLiteral("gru")};
  fs.LongDayNames = {QStringLiteral("niedziela"), QStringLiteral("poniedzia\u0142ek"), QStringLiteral("wtorek"),
                     QStringLiteral("\u015broda"), QStringLiteral("czwartek"), QStringLiteral("pi\u0105tek"),
                     QStringLiteral("sobota")};
  fs.ShortDayNames = {QStringLiteral("N"), QStringLiteral("Pn"), QStringLiteral("Wt"), QStringLiteral("\u015ar"),
                      QStringLiteral("Cz"), QStringLiteral("Pt"), QStringLiteral("So")};
  return fs;
}
}  // namespace

const TFormatSettings& PolishFormatSettings() {
  // Never destroyed: objects released at unload (the library's parameter
  // store saving itself) still read it after other statics are gone.
  static const TFormatSettings* const polish = new TFormatSettings(MakePolish());
  return *polish;
}

namespace {
std::atomic<int> gTwoDigitYearCenturyWindow{0};
}  // namespace

void SetTwoDigitYearCenturyWindow(int window) { gTwoDigitYearCenturyWindow.store(window); }

int TwoDigitYearCenturyWindow() { return gTwoDigitYearCenturyWindow.load(); }

int ExpandTwoDigitYear(int twoDigitYear, int currentYear, int window) {
  if (twoDigitYear < 0 || twoDigitYear > 99) return twoDigitYear;
  const int first = currentYear - window;  // first year of the hundred-year span
  // Tries the century of the span's first year, then moves on by one if that falls before the
  // span. With window 95 in 2018 the span starts in 1923: 23 stays 1923, while 22 gives 1922 and
  // becomes 2022.
  int year = (first / 100) * 100 + twoDigitYear;
  if (year < first) year += 100;
  return year;
}
