/*
 * Models of a form's edits and check boxes, holding text, errors and focus state apart from the
 * widgets. An edit stores just its text: the typed getters parse it at each call and record the
 * outcome in the error text, and the typed setters format a value back into it. Typed characters
 * pass through a filter chosen by the style. Enter starts a visit, and Leave normalises the text,
 * compares the linked PESEL and birth date, and then feeds the autocomplete dictionary. The free
 * functions at the end work on plain strings and an office list.
 */
#include "opwz/UOPWZControls.h"

#include "engine/CheckCRC.h"
#include "engine/uMRVarithmetic.h"
#include "platform/DayNumber.h"
#include "platform/TextFormat.h"

#include <QDate>

#include <cmath>

namespace {

constexpr char kDigits[] = "0123456789";

TFormatSettings EditFormat() {
  TFormatSettings fs = PolishFormatSettings();
  fs.DateSeparator = QLatin1Char('-');
  // An empty date format marks an edit without one: Leave then keeps the date as typed and
  // TypedChar does not convert separators, while DateFormat supplies a pattern for parsing.
  fs.ShortDateFormat.clear();
  fs.DecimalSeparator = QLatin1Char(',');
  fs.ThousandSeparator = QChar();
  return fs;
}

// The edit's format for reading and writing dates: an edit without a date
// format uses day, month and year in that order.
TFormatSettings DateFormat(const TFormatSettings& fs) {
  TFormatSettings d = fs;
  if (d.ShortDateFormat.isEmpty()) d.ShortDateFormat = QStringLiteral("dd") + fs.DateSeparator +
                                                       QStringLiteral("MM") + fs.DateSeparator +
                                                       QStringLiteral("yyyy");
  return d;
}

}  // namespace

TEditModel::TEditModel() : FS(EditFormat()) {}

const TFormatSettings& TEditModel::FormViewFormat() {
  static const TFormatSettings fs = [] {
    TFormatSettings f = PolishFormatSettings();
    f.DateSeparator = QLatin1Char('-');
    f.ShortDateFormat = QStringLiteral("dd-MM-yyyy");
    return f;
  }();
  return fs;
}

void TEditModel::SetText(const QString& value) {
  // The flag is only raised here; Enter lowers it. The lasting error text also stays until a
  // getter or the PESEL comparison updates it.
  if (value != FText) FIsModified = true;
  FText = value;
  FErrorTextTemp.clear();
}

void TEditModel::SetEditStyle(TEditStyle value) {
  FEditStyle = value;
  switch (value) {
    case es_date: FFilterChar = QStringLiteral("0123456789-/."); break;
    case es_curr: FFilterChar = QStringLiteral("0123456789.,"); break;
    case es_int: FFilterChar = QString::fromLatin1(kDigits); break;
    // Plain text keeps the filter it had; an empty filter lets through whatever character is
    // typed.
    case es_text: break;
  }
}

void TEditModel::SetShortDateFormat(const QString& value) {
  SetEditStyle(es_date);
  FS.ShortDateFormat = value;
  if (value.isEmpty()) {
    FIntFocusedText.clear();
    return;
  }
  QString reading;
  QChar previous;
  for (const QChar c : value) {
    // Acts only where the character changes, so a run of letters gives one word: "dd-mm-yyyy"
    // becomes "dzień-miesiąc-rok". Separators other than "-" do not appear in the hint.
    if (c != previous) {
      switch (c.toLower().unicode()) {
        case u'-': reading += QLatin1Char('-'); break;
        case u'd': reading += QStringLiteral("dzień"); break;
        case u'm': reading += QStringLiteral("miesiąc"); break;
        case u'y':
        case u'r': reading += QStringLiteral("rok"); break;
        default: break;
      }
    }
    previous = c;
  }
  FIntFocusedText = reading;
  FFilterChar = QStringLiteral("0123456789-/.") + FS.DateSeparator;
}

// Call it after SetEditStyle, which replaces the filter for typed styles and would drop a
// separator added here.
void TEditModel::SetDecimalSeparator(QChar value) {
  FS.DecimalSeparator = value;
  if (!FFilterChar.contains(value)) FFilterChar += value;
}

// Zero is returned for empty as well as unreadable text; only the error text tells them apart,
// being cleared in the first case and set in the second. Date and Int work the same way.
Currency TEditModel::Curr() {
  const QString t = FText.trimmed();
  if (t.isEmpty()) {
    FErrorText.clear();
    return Currency();
  }
  long double v = 0;
  if (!TryStrToFloat(t, v, FS)) {
    FErrorText = kErrNieRozpoznajeKwoty;
    return Currency();
  }
  FErrorText.clear();
  return ExtendedToCurrency(v);
}

double TEditModel::Date() {
  const QString t = FText.trimmed();
  if (t.isEmpty()) {
    FErrorText.clear();
    return 0;
  }
  QDate d;
  if (!TryStrToDate(t, d, DateFormat(FS))) {
    FErrorText = kErrNieRozpoznajeDaty;
    return 0;
  }
  FErrorText.clear();
  return DateToDayNumber(d);
}

int TEditModel::Int() {
  const QString t = FText.trimmed();
  if (t.isEmpty()) {
    FErrorText.clear();
    return 0;
  }
  int v = 0;
  if (!TryStrToInt(t, v)) {
    FErrorText = kErrNieRozpoznajeLiczby;
    return 0;
  }
  FErrorText.clear();
  return v;
}

void TEditModel::SetCurr(Currency value) {
  QString pattern = QStringLiteral("0");
  // The dot belongs to the pattern, while the separator shown comes from FS: with FDec 2 the
  // pattern is "0.00" and 12.5 appears as "12,50" under the default format.
  if (FDec > 0) pattern += QLatin1Char('.') + QString(FDec, QLatin1Char('0'));
  SetText(FormatFloat(pattern, value.ToExtended(), FS));
}

void TEditModel::SetDate(double value) { SetText(DateToStr(DayNumberToDate(value), DateFormat(FS))); }

void TEditModel::SetInt(int value) { SetText(QString::number(value)); }

bool TEditModel::ShowsIntLabel() const {
  return EffectiveError().isEmpty() && FText.trimmed().isEmpty() && !(FFocused && !FIntFocusedText.isEmpty());
}

// Tests the untrimmed text, unlike ShowsIntLabel, so a focused edit holding only spaces shows
// neither label when it has a focus hint.
bool TEditModel::ShowsIntFocusedLabel() const { return FFocused && FText.isEmpty() && !FIntFocusedText.isEmpty(); }

void TEditModel::SetPESELField(TEditModel* value) {
  FPESELField = value;
  // The link back lets the PESEL edit trigger the comparison, which itself runs on the date edit.
  if (value) value->FDataUrField = this;
}

void TEditModel::SetSlownikSymbol(const QString& value, IOPWZServices* services) {
  FSlownikSymbol = value;
  if (!value.isEmpty() && services) FFieldSymbol = services->GetFieldSymbol(value);
}

std::optional<QChar> TEditModel::TypedChar(QChar c) const {
  if (c == u' ' && FText.trimmed().isEmpty()) return std::nullopt;
  // Separators are converted before the filter is checked, so the filter sees the final character:
  // "." typed into a date with separator "-" arrives as "-".
  if (FEditStyle == es_date && !FS.ShortDateFormat.isEmpty() && (c == u'-' || c == u'.' || c == u'/'))
    c = FS.DateSeparator;
  else if (FEditStyle == es_curr && (c == u',' || c == u'.'))
    c = FS.DecimalSeparator;
  if (!FFilterChar.isEmpty() && !FFilterChar.contains(c)) return std::nullopt;
  return c;
}

void TEditModel::Enter() {
  FFocused = true;
  FIsModified = false;
  FErrorTextTemp.clear();
}

void TEditModel::Leave(IOPWZServices* services) {
  FFocused = false;
  FErrorTextTemp.clear();
  const bool modified = FIsModified;
  switch (FEditStyle) {
    case es_date:
      if (!FS.ShortDateFormat.isEmpty()) {
        const double d = Date();
        // Date() gives 0 for both cases, so the error text decides: unreadable text stays for the
        // user to correct, while blank text is reduced to an empty string.
        if (FErrorText != kErrNieRozpoznajeDaty) {
          if (d != 0)
            SetDate(d);
          else
            SetText(QString());
        }
      }
      break;
    case es_curr:
      if (!FText.trimmed().isEmpty()) SetCurr(Curr());
      break;
    case es_int:
      if (!FText.trimmed().isEmpty()) SetInt(Int());
      break;
    case es_text: break;
  }
  // Normalising the shown text is no change of the user's.
  FIsModified = modified || FIsModified;
  // Has to follow the parsing above, since Date() rewrites the error text and would wipe a
  // mismatch message. The first call serves a date edit, the second a PESEL edit.
  ComparePESELToDate();
  if (FDataUrField) FDataUrField->ComparePESELToDate();
  if (FFieldSymbol && !FFieldSymbol->ReadOnly && !FText.isEmpty()) {
    // The text must be longer than the limit: with a limit of 3, "abcd" is added and "abc" is not.
    const bool longEnough =
        !services || !services->AutoCompleteMoreThan() || FText.size() > services->AutoCompleteLength();
    if (longEnough) FFieldSymbol->Add(FText);
  }
}

bool TEditModel::CalendarClick(IOPWZServices* services) {
  if (!services) return false;
  QDate date;
  // Text that is no date opens the calendar at today; cancelling leaves the edit unchanged.
  if (!TryStrToDate(FText.trimmed(), date, FormViewFormat())) date = services->Today();
  if (!services->ChooseDate(date)) return false;
  const QString text = DateToStr(date, FormViewFormat());
  SetText(text);
  FInputText = text;
  return true;
}

bool TEditModel::SumatorClick(IOPWZServices* services) {
  static const QString prefix = QStringLiteral("SUMATOR=");
  if (!services || !FInputText.startsWith(prefix)) return false;
  QString formula = FInputText.mid(prefix.size());
  if (!services->ChooseSum(formula)) return false;
  const Currency total = services->SumatorTotal(formula);
  if (total.IsZero())
    SetText(QString());
  else
    SetCurr(total);
  // The prefix is put back for the next click. An emptied formula drops it, and later clicks then
  // return false at the top.
  FInputText = formula.isEmpty() ? QString() : prefix + formula;
  return true;
}

void TEditModel::ComparePESELToDate() {
  if (!FPESELField) return;
  const QString pesel = FPESELField->Text().trimmed();
  // Only a PESEL that passes the check is compared, and a blank or unreadable date then counts as
  // a mismatch. Truncation leaves whole days to compare.
  if (CheckPESEL(pesel)) {
    QDate d;
    if (!TryStrToDate(FText.trimmed(), d, FormViewFormat()) ||
        DateToDayNumber(d) != std::trunc(DataUrodzeniaZPESEL(pesel))) {
      FErrorText = kErrPESELDataNiezgodne;
      return;
    }
  }
  // Removes only its own message, so a parsing error set by a getter survives.
  if (FErrorText == kErrPESELDataNiezgodne) FErrorText.clear();
}

void TEditModel::EnterKey() {
  if (FDataUrField) FDataUrField->ComparePESELToDate();
}

void TCheckBoxModel::SetIsChecked(bool value) {
  FIsChecked = value;
  SetErrorTextTemp(QString());
}

void TCheckBoxModel::SetErrorTextTemp(const QString& value) {
  if (value == FErrorTextTemp) return;
  const QString old = FErrorTextTemp;
  FErrorTextTemp = value;
  if (!value.isEmpty()) return;
  // Clearing a message also clears it on siblings showing the same one, so ticking one box of a
  // group removes a shared error. The field is written directly, which keeps the siblings from
  // calling each other in turn.
  for (TCheckBoxModel* other : Siblings)
    if (other && other != this && other->FErrorTextTemp == old) other->FErrorTextTemp.clear();
}

void TCheckBoxModel::Enter() {
  FFocused = true;
  SetErrorTextTemp(QString());
}

void TCheckBoxModel::Leave() {
  FFocused = false;
  SetErrorTextTemp(QString());
}

QString OnlyDigits(const QString& text) {
  QString out;
  // Accepts ASCII digits only: "12-34 a5" gives "12345".
  for (const QChar c : text)
    if (c >= u'0' && c <= u'9') out += c;
  return out;
}

bool UrzadSkarbowyRozpoznany(const QString& code, const QString& name,
                             const std::vector<TUrzadSkarbowyRecord>& offices) {
  // An unknown code is not final; the name is still tried.
  if (!code.trimmed().isEmpty()) {
    for (const auto& o : offices)
      if (o.KodUS == code) return true;
  }
  // Without this a blank name could match an office whose address is empty. The name is compared
  // whole and without regard to case, with the addresses first and then the office names.
  if (name.trimmed().isEmpty()) return false;
  const QString upper = name.toUpper();
  for (const auto& o : offices)
    if (o.Adres.toUpper() == upper) return true;
  for (const auto& o : offices)
    if (o.Nazwa.toUpper() == upper) return true;
  return false;
}
