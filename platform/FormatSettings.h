#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Number, money and date format settings, passed explicitly: the machine's
// locale is never consulted. The default record is Polish; a caller that
// needs another format (the form view's dates, the INI files' "." decimal
// separator) copies the record and changes the fields it needs.
struct TFormatSettings {
  QChar DecimalSeparator = QLatin1Char(',');
  QChar ThousandSeparator = QChar(0x00A0);
  QString CurrencyString = QStringLiteral("z\u0142");
  int CurrencyDecimals = 2;
  // The class library's currency layouts: 3 is "1 zł" (amount, space, symbol),
  // negative 8 is "-1 zł".
  int CurrencyFormat = 3;
  int NegCurrFormat = 8;
  QChar DateSeparator = QLatin1Char('.');
  QChar TimeSeparator = QLatin1Char(':');
  QString ShortDateFormat = QStringLiteral("dd.MM.yyyy");
  // Date readers take ISO "yyyy-mm-dd" besides the short date format.
  bool AcceptIsoDates = true;
  QString LongDateFormat = QStringLiteral("d MMMM yyyy");
  QString ShortTimeFormat = QStringLiteral("HH:mm");
  QString LongTimeFormat = QStringLiteral("HH:mm:ss");
  QStringList LongMonthNames;   // 12 names, nominative
  QStringList ShortMonthNames;  // 12 names
  QStringList LongDayNames;     // 7 names, Sunday first
  QStringList ShortDayNames;    // 7 names, Sunday first
};

// The process-wide default record (immutable; Polish).
const TFormatSettings& PolishFormatSettings();

// Two-digit years in the dates that TryStrToDate reads (platform/TextFormat.h)
// are placed in the hundred years that begin `window` years before the
// current year (95 in 2018: 1923 to 2022). Process-wide, set once by the
// utility library's start-up settings; 0 until then, and a year must then
// have three or four digits.
void SetTwoDigitYearCenturyWindow(int window);
int TwoDigitYearCenturyWindow();
// The full year for a two-digit year (0..99) read in `currentYear`; other
// values are returned unchanged.
int ExpandTwoDigitYear(int twoDigitYear, int currentYear, int window = TwoDigitYearCenturyWindow());
