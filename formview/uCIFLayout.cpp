/*
 * Reads one line of a form layout into TCIFSettings and decides which kind of control it
 * describes. ReadCIFSettings splits the comma text, looks values up by key and converts them
 * through strict helpers that throw EConvertError, so a caller never gets half-read settings. The
 * TryCIF functions beneath them report failure by their result instead. CIFControlKind then works
 * from the finished settings alone.
 */
#include "formview/uCIFLayout.h"

#include "formview/uCIFText.h"
#include "platform/TextFormat.h"

#include <cmath>

namespace {

const TFormatSettings& CommaRecord() {
  static const TFormatSettings fs = [] {
    TFormatSettings f;
    f.DecimalSeparator = QLatin1Char(',');
    return f;
  }();
  return fs;
}

const TFormatSettings& DotRecord() {
  static const TFormatSettings fs = [] {
    TFormatSettings f;
    f.DecimalSeparator = QLatin1Char('.');
    return f;
  }();
  return fs;
}

[[noreturn]] void Fail(const QString& text, const char* what) {
  throw EConvertError(QStringLiteral("'%1' nie jest poprawną %2").arg(text, QString::fromUtf8(what)).toStdString());
}

int IntOf(const QString& text) {
  int v = 0;
  if (!TryCIFStrToInt(text, v)) Fail(text, "liczbą całkowitą");
  return v;
}

float FloatOf(const QString& text) {
  float v = 0;
  if (!TryCIFStrToFloat(text, v)) Fail(text, "liczbą");
  return v;
}

bool BoolOf(const QString& text) {
  bool v = false;
  if (!TryCIFStrToBool(text, v)) Fail(text, "wartością logiczną");
  return v;
}

}  // namespace

// Takes either decimal sign, so "12,5" and "12.5" both give 12.5. On failure value is left as it
// was.
bool TryCIFStrToFloat(const QString& text, float& value) {
  long double v = 0;
  if (!TryStrToFloat(text, v, CommaRecord()) && !TryStrToFloat(text, v, DotRecord())) return false;
  const float f = static_cast<float>(v);
  // A number can fit long double and still overflow float, as 1e39 does; it is refused rather than
  // passed on as infinity.
  if (!std::isfinite(f)) return false;
  value = f;
  return true;
}

bool TryCIFStrToInt(const QString& text, int& value) { return TryStrToInt(text, value); }

// Numbers are tried first and any but zero means true, so "-1" is true. The words are matched
// without regard to case.
bool TryCIFStrToBool(const QString& text, bool& value) {
  int v = 0;
  if (TryStrToInt(text, v)) {
    value = v != 0;
    return true;
  }
  if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
    value = true;
    return true;
  }
  if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
    value = false;
    return true;
  }
  return false;
}

TCIFSettings ReadCIFSettings(const QString& line) {
  const QStringList items = FromCommaText(line);
  auto value = [&items](const char* key) { return CIFItemValue(items, QLatin1String(key)); };

  TCIFSettings s;
  s.PageNr = IntOf(value("PageNr="));
  s.MaxLines = IntOf(value("MaxLines="));
  s.MaxLength = IntOf(value("MaxLength="));
  s.RightMargin = IntOf(value("RightMargin="));
  s.Symbol = value("Symbol=");
  s.Symbol1 = value("symbol1=");
  s.TextNrp = value("nrTx=");
  s.PosX = FloatOf(value("PosX="));
  s.PosY = FloatOf(value("PosY="));
  s.Width = FloatOf(value("Width="));
  s.Height = FloatOf(value("Height="));
  s.UnderLine = BoolOf(value("UnderLine="));
  s.Enabled = BoolOf(value("Enabled="));
  s.LowOpacity = BoolOf(value("LowOpacity="));
  s.Zaznaczenie = BoolOf(value("Zaznaczenie="));

  // Integers from a file become an enumeration only within its range.
  int type = 0;
  // Unlike the fields above, an unreadable or out-of-range type does not throw; ControlType keeps
  // its initial value.
  if (TryCIFStrToInt(value(kCIFControlTypeKey), type) && type >= 0 && type <= 4)
    s.ControlType = static_cast<TControlType>(type);

  const QString rectangle = value("Rectangle=");
  // An empty value is allowed for these two keys and gives false here, but true for
  // ShowInPrintMode.
  s.Rectangle = rectangle.isEmpty() ? false : BoolOf(rectangle);
  const QString print = value("ShowInPrintMode=");
  s.ShowInPrintMode = print.isEmpty() ? true : BoolOf(print);

  // Width is stored without the margin: 200 with a RightMargin of 15 becomes 185. Later code must
  // not subtract it again.
  if (s.RightMargin > 0) s.Width -= static_cast<float>(s.RightMargin);
  s.Link = value("Link=").trimmed();
  s.LinkID = value("LinkID=").trimmed();
  return s;
}

void TakeOwnerHistorySymbol(TCIFSettings& settings, const QString& analytic, const QString& ownerSymbol1,
                            const QString& ownerAnalytic) {
  // The test for an empty analytic keeps two fields that both lack one from counting as a match. A
  // Symbol1 of the field's own is never replaced.
  if (settings.Symbol1.isEmpty() && !analytic.isEmpty() && analytic == ownerAnalytic)
    settings.Symbol1 = ownerSymbol1;
}

// An explicit type wins; only ctUndef falls through to the guesses. Their order matters: a Symbol
// with an underscore and MaxLines=3 gives a CheckBox, not a Memo.
TCIFControlKind CIFControlKind(const TCIFSettings& s) {
  switch (s.ControlType) {
    case TControlType::ctFormulEdit:
      return TCIFControlKind::Edit;
    case TControlType::ctFormulMemo:
      return TCIFControlKind::Memo;
    case TControlType::ctFormulCheckBox:
      return TCIFControlKind::CheckBox;
    case TControlType::ctFormulComboBox:
      return TCIFControlKind::ComboBox;
    case TControlType::ctUndef:
      break;
  }
  if (s.Rectangle) return TCIFControlKind::Rectangle;
  if (!s.Link.isEmpty()) return TCIFControlKind::Link;
  if (s.Symbol.contains(QLatin1Char('_'))) return TCIFControlKind::CheckBox;
  if (s.MaxLines != 0 && s.MaxLines != 1) return TCIFControlKind::Memo;
  return TCIFControlKind::Edit;
}

QStringList CIFLayoutLines(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  // Drops only the empty piece after a final line break: "a\r\nb\r\n" gives two lines, while
  // "a\n\n" keeps its blank second line. Empty text gives no lines.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}
