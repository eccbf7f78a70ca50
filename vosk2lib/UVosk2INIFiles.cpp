/*
 * Builds the program's INI object on the shared base class, passing it the program's rules and one
 * fixed set of number and date formats, so that typed values read and write alike whatever the
 * user's locale.
 */
#include "vosk2lib/UVosk2INIFiles.h"

// ---------------------------------------------------------------------------
// The program's INI file

const TFormatSettings& TFastMemIniFile::DefaultFormatSettings() {
  // Built once, on first use. A null ThousandSeparator means no grouping; 31 December 2017 is
  // written as "31-12-2017".
  static const TFormatSettings settings = [] {
    TFormatSettings fs;
    fs.DecimalSeparator = QLatin1Char('.');
    fs.ThousandSeparator = QChar();
    fs.CurrencyString.clear();
    fs.CurrencyDecimals = 3;
    fs.CurrencyFormat = 0;
    fs.NegCurrFormat = 0;
    fs.DateSeparator = QLatin1Char('-');
    fs.TimeSeparator = QLatin1Char(':');
    fs.ShortDateFormat = QStringLiteral("dd-MM-yyyy");
    fs.LongDateFormat.clear();
    fs.ShortTimeFormat = QStringLiteral("hh:mm:ss");
    fs.LongTimeFormat = QStringLiteral("hh:mm:ss");
    fs.LongMonthNames.clear();
    fs.ShortMonthNames.clear();
    fs.LongDayNames.clear();
    fs.ShortDayNames.clear();
    return fs;
  }();
  return settings;
}

TFastMemIniFile::TFastMemIniFile(const QString& fileName, bool noWriteBOM, TIniEncoding encoding)
    : TFastMemIniFileBase(fileName, TIniRules::Program(), DefaultFormatSettings(), noWriteBOM, encoding) {}

TFastMemIniFile::~TFastMemIniFile() = default;
