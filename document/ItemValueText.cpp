/*
 * Turns item values into the text of form boxes and typed text back into values, choosing the
 * conversion by the item's data type. Typed amounts and floats lose their spaces, get the
 * separator of the format record and are evaluated as formulas before they are converted; the
 * order matters because the parser and the conversion are both set to that separator. Text that
 * fails its conversion is handed to the item through SetAsText instead of being rejected.
 */
#include "document/ItemValueText.h"

#include "engine/uMRVarithmetic.h"
#include "engine/uMathParser.h"
#include "platform/DayNumber.h"
#include "platform/TextFormat.h"

const TFormatSettings& FormulFormatSettings() {
  // Built once, on the first call, and kept for the program's life, so the reference handed out
  // stays valid.
  static const TFormatSettings fs = [] {
    TFormatSettings s = PolishFormatSettings();
    s.DateSeparator = QLatin1Char('-');
    s.ShortDateFormat = QStringLiteral("dd-MM-yyyy");
    return s;
  }();
  return fs;
}

QString ToCommaDecimal(const QString& text, const TFormatSettings& fs) {
  const auto changes = [&fs](QChar c) {
    // A comma never counts as a change, so with a comma as separator a text such as 12,5 comes
    // back without being rewritten.
    return c != QLatin1Char(',') && (c == QLatin1Char('.') || c == fs.DecimalSeparator);
  };
  // Most texts have nothing to change: they are handed back as they are.
  qsizetype i = 0;
  while (i < text.size() && !changes(text[i])) ++i;
  if (i == text.size()) return text;
  QString r = text;
  for (; i < r.size(); ++i) {
    if (changes(r[i])) r[i] = QLatin1Char(',');
  }
  return r;
}

QString NormalizeDecimalSeparator(const QString& text, const TFormatSettings& fs) {
  QString r = text;
  for (QChar& c : r) {
    if (c == QLatin1Char('.') || c == QLatin1Char(',')) c = fs.DecimalSeparator;
  }
  return r;
}

QString RemoveFormulSpaces(const QString& text) {
  QString r;
  r.reserve(text.size());
  for (QChar c : text) {
    if (c != QLatin1Char(' ') && c != QChar(0x00A0)) r.append(c);
  }
  return r;
}

QString EvaluateFieldExpression(const QString& text, const TFormatSettings& fs) {
  if (!IsFormulaText(text)) return text;
  TVosk2LIBFormulaParse parser(fs);
  parser.SetInternalDecimalSeparator(fs.DecimalSeparator);
  const long double v = EvaluateFormula(parser, text);
  // The text goes back as typed, so it is the caller's number conversion that decides what becomes
  // of it.
  if (parser.ErrorCode() != fpe_none) return text;
  return FloatToStr(v, fs);
}

QString DateToFormulText(const QDate& date, const TFormatSettings& fs) { return DateToStr(date, fs); }

QDate ParseFormulDate(const QString& text, const TFormatSettings& fs) {
  QDate d;
  if (TryStrToDate(text, d, fs)) return d;
  QString digits;
  for (QChar c : text) {
    if (c.isDigit()) digits.append(c);
  }
  // Digits typed without separators, or with others, are cut as day, month and year: 31122017
  // becomes 31-12-2017. The parts still have to form a real date, so 31022017 is refused.
  if (digits.size() == 8 && digits != u"11111111") {
    const QString withSeparators = digits.left(2) + fs.DateSeparator + digits.mid(2, 2) + fs.DateSeparator + digits.mid(4);
    if (TryStrToDate(withSeparators, d, fs)) return d;
    if (TryStrToDate(text, d, PolishFormatSettings())) return d;
  }
  return {};
}

bool TryFormulTextToCurr(const QString& text, Currency& value, const TFormatSettings& fs) {
  long double v = 0;
  if (!TryStrToFloat(RemoveFormulSpaces(text), v, fs)) return false;
  // Written as a negated range so that NaN, which fails both comparisons, is refused too. value
  // stays untouched on failure.
  if (!(v < 922337203685477.0L && v > -922337203685477.0L)) return false;
  value = ExtendedToCurrency(v);
  return true;
}

QString GetItemValueText(IDataTransferItem* item, const TFormatSettings& fs) {
  if (!item || item->GetIsEmpty()) return {};
  switch (item->DataType()) {
    case dtt_Text:
      return item->GetAsString();
    case dtt_Bits:
      return item->GetAsText();
    case dtt_Integer:
      return QString::number(item->GetAsInt());
    case dtt_Float:
      return ToCommaDecimal(FloatToStr(item->GetAsFloat(), fs), fs);
    case dtt_Currency:
      return ToCommaDecimal(CurrToStr(item->GetAsCurr(), fs), fs);
    case dtt_DateTime:
      return DateToFormulText(DayNumberToDate(item->GetAsDate()), fs);
    case dtt_Bool:
      // -1 stands for true; TextToBool takes any non-zero integer as true, so the text reads back
      // as the same value.
      return item->GetAsBool() ? QStringLiteral("-1") : QStringLiteral("0");
  }
  return item->GetAsText();
}

namespace {

QString OutputFormat(IDataTransferItem* item) {
  if (auto* c = dynamic_cast<IDataTransferCurr*>(item)) return c->GetOutputFormat();
  if (auto* f = dynamic_cast<IDataTransferFloat*>(item)) return f->GetOutputFormat();
  return {};
}

// A text holding the decimal separator that reads as a number, re-formatted
// with the item's output format (which rounds it to grosze or to złoty).
QString RoundToOutputFormat(IDataTransferItem* item, const QString& text, const TFormatSettings& fs) {
  const QString format = OutputFormat(item);
  // A whole amount such as 12 holds no separator and skips the formatting.
  if (format.isEmpty() || !text.contains(fs.DecimalSeparator)) return text;
  return FormatNumberText(text, format.left(15), fs);
}

// value is set only when the answer is true. Surrounding spaces and letter case do not matter.
bool TextToBool(const QString& text, bool& value) {
  const QString t = text.trimmed();
  int n = 0;
  if (TryStrToInt(t, n)) {
    value = n != 0;
    return true;
  }
  if (t.compare(u"true", Qt::CaseInsensitive) == 0) {
    value = true;
    return true;
  }
  if (t.compare(u"false", Qt::CaseInsensitive) == 0) {
    value = false;
    return true;
  }
  return false;
}

}  // namespace

bool SetItemValueText(IDataTransferItem* item, const QString& text, const TFormatSettings& fs) {
  if (!item) return true;
  if (text.isEmpty()) {
    item->SetIsEmpty(true);
    return true;
  }
  switch (item->DataType()) {
    case dtt_Text:
      item->SetAsString(text);
      return true;
    case dtt_Integer: {
      int n = 0;
      if (TryStrToInt(RemoveFormulSpaces(text), n)) {
        item->SetAsInt(n);
        return true;
      }
      break;
    }
    case dtt_Float: {
      // With a comma as separator, "1 234.50" becomes "1234.50", then "1234,50", which is no
      // formula and goes on to the conversion unchanged.
      const QString t = EvaluateFieldExpression(NormalizeDecimalSeparator(RemoveFormulSpaces(text), fs), fs);
      long double v = 0;
      if (TryStrToFloat(t, v, fs)) {
        item->SetAsFloat(v);
        return true;
      }
      break;
    }
    case dtt_Currency: {
      QString t = EvaluateFieldExpression(NormalizeDecimalSeparator(RemoveFormulSpaces(text), fs), fs);
      t = RoundToOutputFormat(item, t, fs);
      // The output format may put spaces between digit groups, so they are taken out again after
      // the rounding.
      t.remove(QLatin1Char(' '));
      Currency c;
      if (TryFormulTextToCurr(t, c, fs)) {
        item->SetAsCurr(c);
        return true;
      }
      break;
    }
    case dtt_DateTime: {
      const QDate d = ParseFormulDate(text, fs);
      if (d.isValid()) {
        item->SetAsDate(DateToDayNumber(d));
        return true;
      }
      break;
    }
    case dtt_Bits:
      item->SetAsText(text);
      return true;
    case dtt_Bool: {
      bool b = false;
      if (TextToBool(text, b)) {
        item->SetAsBool(b);
        return true;
      }
      break;
    }
  }
  // The cases that break out above end here with the text as it was typed, not with the reworked
  // copy.
  item->SetAsText(text);
  return true;
}
