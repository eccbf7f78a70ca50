/*
 * Turns typed text into numbers, amounts and dates, and turns the held values back into text with
 * Polish separators. Number text enters through SetAsString, which evaluates it as an expression
 * when auto-calculation is on and as a plain number otherwise, then hands the result to the
 * virtual SetAsFloat for rounding and storing. SetAsFloat empties the formula text, so the formula
 * is written after it, and a conversion error is likewise set after the value. An unreadable
 * number leaves 0 and an error in the field, while an unreadable date throws. Currency fields add
 * checks for negative and whole-złoty amounts, and the latter can change the number of decimals.
 */
#include "ekspedonlib/ui/model/UMRVFields.h"

#include "ekspedonlib/ui/model/UMathParser.h"

#include <QRegularExpression>

#include <cmath>

namespace ekspedon::fields {

namespace {
// The Polish record's currency decimals.
constexpr int kCurrencyDecimals = 2;
// Also inserted into the error messages, so the format the user is told is the one tried first.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// Removes binary noise before a rounding decision: 100.49999999 becomes 100.5.
long double Round4(long double x) { return std::round(x * 10000.0L) / 10000.0L; }

// Any single non-digit separates the parts, so "2024-3-5" and "2024.03.05" both read. The date is
// assigned before it is checked: "2024-02-30" returns false and leaves an invalid date in the
// caller's variable.
bool ReadYearMonthDay(const QString& text, QDate& date) {
  static const QRegularExpression re(QStringLiteral("^(\\d{4})\\D(\\d{1,2})\\D(\\d{1,2})$"));
  const QRegularExpressionMatch m = re.match(text.trimmed());
  if (!m.hasMatch()) return false;
  date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  return date.isValid();
}
}  // namespace

// Values that 'g' would write with an exponent are written again with two fixed decimals, so
// 0.00001 gives "0,00".
QString FloatToText(long double value) {
  QString text = QString::number(double(value), 'g', 15);
  if (text.contains(QLatin1Char('e'))) text = QString::number(double(value), 'f', 2);
  return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

// With ",#0.00 zł" the number part is ",#0.00" and the suffix " zł"; the comma asks for grouping
// and the two zeros after the point for two decimals, so 1234.5 gives "1 234,50 zł" with a
// no-break space in the thousands.
QString FormatFloatText(const QString& format, long double value) {
  // The number part runs to the last '#', '0', ',' or '.'; the rest is literal.
  qsizetype end = 0;
  for (qsizetype i = 0; i < format.size(); ++i)
    if (QStringLiteral("#0,.").contains(format[i])) end = i + 1;
  const QString number = format.left(end);
  const QString suffix = format.mid(end);
  const bool thousands = number.contains(QLatin1Char(','));
  const qsizetype point = number.indexOf(QLatin1Char('.'));
  const int decimals = point < 0 ? 0 : int(number.mid(point + 1).count(QLatin1Char('0')));
  const long double scale = std::pow(10.0L, decimals);
  // The magnitude is rounded without its sign, so halves go away from zero: "#0" gives 3 for 2.5
  // and -3 for -2.5.
  const long double rounded = std::round(std::fabs(value) * scale) / scale;
  QString digits = QString::number(double(rounded), 'f', decimals);
  QString whole = digits, fraction;
  if (decimals > 0) {
    whole = digits.section(QLatin1Char('.'), 0, 0);
    fraction = digits.section(QLatin1Char('.'), 1);
  }
  // Working from the right keeps the remaining positions valid after each insertion: 1234567 is
  // split at 4, then at 1.
  if (thousands)
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QChar(0x00A0));
  // The sign is dropped when the rounded value is zero, so -0.004 with two decimals shows "0,00".
  QString out = (value < 0 && rounded != 0 ? QStringLiteral("-") : QString()) + whole;
  if (decimals > 0) out += QLatin1Char(',') + fraction;
  return out + suffix;
}

// The pattern refuses operators and parentheses before the expression evaluator is used to read
// the digits. "1 234,50", ",5" and "5," pass, "1.5" does not; value is untouched on failure.
bool TextToFloat(const QString& text, long double& value) {
  static const QRegularExpression re(QStringLiteral("^[+-]?\\d+(,\\d*)?$|^[+-]?,\\d+$"));
  QString compact = text.trimmed();
  compact.remove(QLatin1Char(' ')).remove(QChar(0x00A0));
  if (!re.match(compact).hasMatch()) return false;
  const bool negative = compact.startsWith(QLatin1Char('-'));
  if (compact.startsWith(QLatin1Char('-')) || compact.startsWith(QLatin1Char('+'))) compact.remove(0, 1);
  long double result = 0;
  if (!EvaluateExpression(compact, result)) return false;
  value = negative ? -result : result;
  return true;
}

TMRVFloatField::TMRVFloatField(const QString& name) : TMRVFloatField(name, false) {}

// A negative FDecimal means no fixed number of decimals; the currency format builders then return
// an empty format, and the text falls back to FloatToText.
TMRVFloatField::TMRVFloatField(const QString& name, bool currency)
    : TMRVField(name), FDecimal(currency ? kCurrencyDecimals : -1) {}

void TMRVFloatField::SetAutoCalc(bool value) {
  if (value == FAutoCalc) return;
  FAutoCalc = value;
  FHasErrorField = FHasFormulaField = value;
}

// Switching off drops both companions. Switching on adds them at once only under auto-calculation;
// otherwise the error companion waits for Loaded.
void TMRVFloatField::SetIntFields(bool value) {
  if (value == FIntFields) return;
  FIntFields = value;
  if (value && FAutoCalc)
    FHasErrorField = FHasFormulaField = true;
  else if (!value)
    FHasErrorField = FHasFormulaField = false;
}

void TMRVFloatField::Loaded() {
  if (!FIntFields) return;
  FHasErrorField = true;
  if (FAutoCalc) FHasFormulaField = true;
}

void TMRVFloatField::SetDecimal(int value) { FDecimal = value; }

void TMRVFloatField::Clear() {
  FNull = true;
  FValue = 0;
  FFormulaText.clear();
  ClearError();
}

void TMRVFloatField::SetError(const QString& text, TFloatFieldErrType type, TErrorRange range) {
  FErrorText = text;
  err = type;
  FErrorRange = range;
}

void TMRVFloatField::ClearError() { SetError(QString(), ffet_none, er_None); }

void TMRVFloatField::StoreNumber(long double value) {
  FValue = value;
  FNull = false;
}

// Scales by 10^decimal, decides on the whole part and scales back. A negative decimal rounds left
// of the comma: with -1, rt_Round turns 123 into 12.3, then 12, then 120.
long double TMRVFloatField::RoundValue(long double value, int decimal, TRoundType kind) {
  const long double scale = std::pow(10.0L, decimal);
  const long double scaled = value * scale;
  switch (kind) {
    case rt_None: return value;
    case rt_Round: {
      const long double x = Round4(scaled);
      const long double whole = std::trunc(x);
      const long double r = std::fabs(x - whole) >= 0.5L ? whole + (x < 0 ? -1 : 1) : whole;
      return r / scale;
    }
    case rt_RoundUp: {
      // Rounds away from zero on any remainder that survives Round4: with two decimals 1.231
      // becomes 1.24 and -1.231 becomes -1.24, while 1.2300001 stays 1.23.
      const long double x = Round4(scaled);
      const long double whole = std::trunc(x);
      const long double r = std::fabs(x - whole) >= 1e-9L ? whole + (x < 0 ? -1 : 1) : whole;
      return r / scale;
    }
    case rt_Trunc: return std::trunc(scaled) / scale;
  }
  return value;
}

void TMRVFloatField::SetAsFloat(long double value) {
  FFormulaText.clear();
  if (RoundDec && RoundType != rt_None) value = RoundValue(value, FDecimal, RoundType);
  StoreNumber(value);
}

// The handler works on a local copy, so if it calls SetAsFloat, which empties FFormulaText, the
// formula is still written back afterwards.
void TMRVFloatField::DoCalc() {
  if (!OnCalc) return;
  QString formula = FFormulaText;
  bool failed = err == ffet_formula;
  OnCalc(this, formula, failed);
  FFormulaText = formula;
}

// Empty text makes the field null, which differs from the non-null 0 stored for unreadable text.
void TMRVFloatField::SetAsString(const QString& text) {
  if (text.isEmpty()) {
    Clear();
    return;
  }
  if (FAutoCalc) {
    long double value = 0;
    if (EvaluateExpression(text, value)) {
      ClearError();
      SetAsFloat(value);
    } else {
      SetAsFloat(0);
      SetError(QString::fromUtf16(kBlednaLiczba), ffet_formula, er_High);
    }
    // Must follow SetAsFloat, which clears the formula, and precede DoCalc, which passes it to the
    // handler.
    FFormulaText = text;
    DoCalc();
    return;
  }
  ClearError();
  long double value = 0;
  if (TextToFloat(text, value)) {
    SetAsFloat(value);
  } else {
    // The error is set last because an overriding SetAsFloat may clear or replace errors while it
    // checks the 0.
    SetAsFloat(0);
    SetError(ConversionErrorText(), ffet_formula, er_High);
  }
}

// A failed formula is shown as typed instead of the 0 stored for it, unless
// AlwaysVisibleIncorrectFormula is off.
QString TMRVFloatField::DisplayText() const {
  if (FAutoCalc && err == ffet_formula && AlwaysVisibleIncorrectFormula && !FFormulaText.isEmpty())
    return FFormulaText;
  if (FNull) return QString();
  return DisplayFormat.isEmpty() ? FloatToText(FValue) : FormatFloatText(DisplayFormat, FValue);
}

// An auto-calculated field returns its formula for editing, so "2*3" is edited as typed although
// the value is 6.
QString TMRVFloatField::EditText() const {
  if (FAutoCalc && !FFormulaText.isEmpty()) return FFormulaText;
  if (FNull) return QString();
  return EditFormat.isEmpty() ? FloatToText(FValue) : FormatFloatText(EditFormat, FValue);
}

QString TMRVFloatField::ValidChars() const {
  const QString base = QStringLiteral("+-0123456789,.eE");
  return FAutoCalc ? base + QStringLiteral("()*/") : base;
}

TMRVCurrencyField::TMRVCurrencyField(const QString& name) : TMRVFloatField(name, true) {}

// Switching off leaves the last built format in place.
void TMRVCurrencyField::SetCurrAutoDisplayFormat(bool value) {
  FCurrAutoDisplayFormat = value;
  if (value) DisplayFormat = BuildDisplayFormat();
}

void TMRVCurrencyField::SetCurrAutoEditFormat(bool value) {
  FCurrAutoEditFormat = value;
  if (value) EditFormat = BuildEditFormat();
}

void TMRVCurrencyField::SetAddCurrSymbol(bool value) {
  FAddCurrSymbol = value;
  ApplyFormats();
}

void TMRVCurrencyField::ApplyFormats() {
  if (FCurrAutoDisplayFormat) DisplayFormat = BuildDisplayFormat();
  if (FCurrAutoEditFormat) EditFormat = BuildEditFormat();
}

// The automatic formats contain the decimals, so they are rebuilt with each change.
void TMRVCurrencyField::SetDecimal(int value) {
  TMRVFloatField::SetDecimal(value);
  ApplyFormats();
}

QString TMRVCurrencyField::BuildDisplayFormat() const {
  if (FDecimal < 0) return QString();
  QString format = FDecimal == 0 ? QStringLiteral(",#0") : QStringLiteral(",#0.") + QString(FDecimal, u'0');
  if (FAddCurrSymbol) format += QStringLiteral(" zł");
  return format;
}

QString TMRVCurrencyField::BuildEditFormat() const {
  if (FDecimal < 0) return QString();
  return FDecimal == 0 ? QStringLiteral("#0") : QStringLiteral("#0.") + QString(FDecimal, u'0');
}

// Lets a field of whole złoty show a fraction instead of hiding it. With FDecimal 0, "12,50"
// stores 0 in FOldDecimal, switches to two decimals and sets a low-level error; a later text
// without a separator restores 0 decimals and clears that error. FOldDecimal of -1 means no switch
// has happened yet.
void TMRVCurrencyField::WholeZlotyCheck(const QString& text) {
  if (!(FCurrAutoDisplayFormat && FCurrAutoEditFormat)) return;
  const bool decimals = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('.'));
  if ((FDecimal == 0 || FOldDecimal == 0) && decimals) {
    FOldDecimal = 0;
    SetDecimal(2);
    SetError(QString::fromUtf16(kPelneZlote), ffet_currformat, er_Low);
  } else if (FOldDecimal != -1 && FOldDecimal != FDecimal) {
    SetDecimal(FOldDecimal);
    if (err == ffet_currformat) ClearError();
  }
}

void TMRVCurrencyField::SetAsFloat(long double value) {
  const QString formula = FFormulaText;
  TMRVFloatField::SetAsFloat(value);
  // Kept in 1/10000 złoty like every amount.
  FValue = std::round(FValue * 10000.0L) / 10000.0L;
  if (!AcceptNegative) {
    if (FValue < -0.000001L)
      SetError(QString::fromUtf16(kKwotaUjemna), ffet_negative, er_Mid);
    else if (err == ffet_negative)
      ClearError();
    // Stops here so that the whole-złoty check cannot replace the error for a negative amount.
    if (err == ffet_negative) return;
  }
  WholeZlotyCheck(formula + FloatToText(FValue));
}

void TMRVCurrencyField::SetAsString(const QString& text) {
  // The inherited method still reaches this class's SetAsFloat and error text through virtual
  // calls.
  if (text.isEmpty() || !FAutoCalc) {
    TMRVFloatField::SetAsString(text);
    return;
  }
  long double value = 0;
  if (EvaluateExpression(text, value)) {
    ClearError();
    // Runs before SetAsFloat because it may raise FDecimal from 0 to 2, and the rounding there
    // uses FDecimal.
    WholeZlotyCheck(text);
    const TFloatFieldErrType checked = err;
    const QString checkedText = FErrorText;
    const TErrorRange checkedRange = FErrorRange;
    SetAsFloat(std::round(value * 10000.0L) / 10000.0L);
    // In a new whole-złoty field "10,50+1,50" sets the warning, but SetAsFloat then sees only 12
    // and clears it. It is put back because the typed text had decimals; an error raised by
    // SetAsFloat itself takes precedence.
    if (err == ffet_none && checked != ffet_none) SetError(checkedText, checked, checkedRange);
  } else {
    SetAsFloat(0);
    SetError(QString::fromUtf16(kBlednaKwota), ffet_formula, er_High);
  }
  FFormulaText = text;
  DoCalc();
}

// Raw units are 1/10000, so 12.34 becomes 123400; a null field gives 0.
Currency TMRVCurrencyField::AsCurrency() const {
  return Currency::FromRaw(std::llround(AsFloat() * 10000.0L));
}

void TMRVDateTimeField::SetNullDateValue(const QString& text) {
  QDate date;
  if (!ReadYearMonthDay(text, date)) throw EMRVFieldError(QStringLiteral("Nieprawidłowa data"));
  FNullDateValue = date;
}

// Each kind tries the Polish format first and then a fallback. FValue is assigned only after a
// successful read, so a throw keeps the previous value.
void TMRVDateTimeField::SetAsString(const QString& text) {
  if (text.trimmed().isEmpty()) {
    Clear();
    return;
  }
  QDate nullDate;
  // Applies only when NullDateText is itself written as a date, such as "1900-01-01".
  if (text == NullDateText && ReadYearMonthDay(text, nullDate)) {
    FValue = QDateTime(nullDate, QTime(0, 0));
    return;
  }
  const QString t = text.trimmed();
  switch (Kind) {
    case TDateTimeKind::Date: {
      QDate date = QDate::fromString(t, kDateFormat);
      if (!date.isValid()) date = QDate::fromString(t, Qt::ISODate);
      if (!date.isValid())
        throw EMRVFieldError(QStringLiteral("Błąd daty ! Wpisz datę w formacie: %1.").arg(kDateFormat));
      FValue = QDateTime(date, QTime(0, 0));
      return;
    }
    case TDateTimeKind::Time: {
      QTime time = QTime::fromString(t, kTimeFormat);
      if (!time.isValid()) time = QTime::fromString(t, QStringLiteral("HH:mm"));
      if (!time.isValid())
        throw EMRVFieldError(
            QStringLiteral("Wpisany tekst nie jest prawidłowym czasem. Wpisz czas w formacie: %1.").arg(kTimeFormat));
      FValue = QDateTime(QDate(1899, 12, 30), time);
      return;
    }
    case TDateTimeKind::DateTime: {
      QDateTime value = QDateTime::fromString(t, kDateFormat + QLatin1Char(' ') + kTimeFormat);
      if (!value.isValid()) value = QDateTime::fromString(t, Qt::ISODate);
      if (!value.isValid()) {
        // A date alone is accepted and means midnight.
        const QDate date = QDate::fromString(t, kDateFormat);
        if (date.isValid()) value = QDateTime(date, QTime(0, 0));
      }
      if (!value.isValid())
        throw EMRVFieldError(QStringLiteral("\"%1\" nie jest prawidłową datą i czasem.").arg(t));
      FValue = value;
      return;
    }
  }
}

QString TMRVDateTimeField::DisplayText() const {
  // Times are exempt from the comparison because SetAsString stores them on 1899-12-30, which is
  // also the default FNullDateValue.
  if (!FValue.isValid() || (Kind != TDateTimeKind::Time && FValue.date() == FNullDateValue))
    return NullDateText;
  switch (Kind) {
    case TDateTimeKind::Date: return FValue.date().toString(kDateFormat);
    case TDateTimeKind::Time: return FValue.time().toString(kTimeFormat);
    case TDateTimeKind::DateTime: break;
  }
  return FValue.toString(kDateFormat + QLatin1Char(' ') + kTimeFormat);
}

}  // namespace ekspedon::fields
