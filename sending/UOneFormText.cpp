/*
 * Builds the text of a stand-alone form line by line. The constructor writes the count section,
 * callers then append sections, keys and items in the order they should appear, and Text joins
 * them. The static helpers turn choices, amounts and dates into item values that do not depend on
 * the program's format.
 */
#include "sending/UOneFormText.h"

#include "platform/TextFormat.h"
#include "sending/UFormDataWriter.h"

const TFormatSettings& OneFormTextFormat() {
  static const TFormatSettings fs = [] {
    // Changes a copy, so the shared Polish format keeps its own separators.
    TFormatSettings f = PolishFormatSettings();
    f.ShortDateFormat = QStringLiteral("dd-MM-yyyy");
    f.DateSeparator = QLatin1Char('-');
    f.DecimalSeparator = QLatin1Char('.');
    f.ThousandSeparator = QChar();
    f.AcceptIsoDates = false;
    return f;
  }();
  return fs;
}

TOneFormText::TOneFormText(int formCount) {
  FLines << QStringLiteral("[Formularze]") << QStringLiteral("Count=") + QString::number(formCount);
}

void TOneFormText::Section(const QString& name) { FLines << QLatin1Char('[') + name + QLatin1Char(']'); }

void TOneFormText::Key(const QString& key, const QString& value) { FLines << key + QLatin1Char('=') + value; }

void TOneFormText::Item(const QString& symbol, const QString& value) {
  // The value is passed as a single part, so a comma in it leads to quoting instead of a second
  // part.
  FLines << QLatin1Char('p') + symbol + QLatin1Char('=') + JoinFormDataParts({ProtectFormDataLineBreaks(value)});
}

void TOneFormText::RecordSection(const QString& id, const QStringList& recordLines) {
  Section(id);
  FLines << recordLines;
}

QString TOneFormText::Text() const { return FLines.join(QLatin1String("\r\n")); }

QString TOneFormText::ChoiceText(std::initializer_list<bool> options) {
  // A ticked and an unticked option give "010".
  QString s = QStringLiteral("0");
  for (const bool o : options) s += o ? QLatin1Char('1') : QLatin1Char('0');
  return s;
}

QString TOneFormText::AmountText(Currency value, int decimals) {
  QString pattern = QStringLiteral("0");
  // Two decimals give the pattern 0.00; zero or fewer give 0, without a separator.
  if (decimals > 0) pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
  return FormatFloat(pattern, value.ToExtended(), OneFormTextFormat());
}

QString TOneFormText::DateText(const QDate& date) {
  return date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}
