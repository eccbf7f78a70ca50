/*
 * Binds the shared INI class to the library's rules, UTF-8 and fixed number and date formats, and
 * builds the parameter file's path.
 */
#include "vosk2lib/ekspedon/UMRVIniFiles2.h"

#include "vosk2lib/ekspedon/UMRVClasses2.h"

namespace ekspedon {

const TFormatSettings& TFastMemIniFile::IniFormatSettings() {
  static const TFormatSettings settings = [] {
    // Starts from the Polish settings, so fields not overridden below keep their Polish values.
    TFormatSettings fs = PolishFormatSettings();
    fs.DecimalSeparator = QLatin1Char('.');
    fs.ThousandSeparator = QChar();
    fs.CurrencyDecimals = 2;
    fs.DateSeparator = QLatin1Char('-');
    fs.TimeSeparator = QLatin1Char(':');
    fs.ShortDateFormat = QStringLiteral("dd-MM-yyyy");
    fs.ShortTimeFormat = QStringLiteral("hh:mm:ss");
    fs.LongTimeFormat = QStringLiteral("hh:mm:ss");
    return fs;
  }();
  return settings;
}

TFastMemIniFile::TFastMemIniFile(const QString& fileName)
    : TFastMemIniFileBase(fileName, TIniRules::Library(), IniFormatSettings(), false, TIniEncoding::Utf8) {}

TFastMemIniFile::~TFastMemIniFile() = default;

QString GetParamFileName() {
  QString dir = GetCommonAppDataDir();
  // Adds a slash only where one is missing; an empty folder gives a relative path.
  if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir + QStringLiteral("Morvik/Ekspedon.dta");
}

}  // namespace ekspedon
