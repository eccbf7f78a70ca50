// Writing the pre-filled return's values into boxes: finding the box,
// steering redirected boxes to their first component, converting the text
// by the box's data type, leaving zeros out where they do not belong and
// naming the pre-filled return as an amount's origin.

#include "conversion/uGenerateSetFromXML.h"

#include "dictionaries/DictionaryRecords.h"
#include "engine/FieldVariant.h"
#include "platform/DayNumber.h"
#include "platform/TextFormat.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <iterator>

namespace {

// The tables, built once on first use (a function's static is made once,
// whichever thread asks first) and read-only afterwards; keys lower-cased.
const QHash<QString, QString>& RedirectTable() {
  static const QHash<QString, QString> table = [] {
    QHash<QString, QString> t;
    // Only the key is lower-cased; the target keeps its letter case because it is later handed to
    // FindItemByAnalytic as it stands here.
    const auto add = [&t](const QString& left, const QString& right) { t.insert(left.toLower(), right); };
    // PIT/O: the amount and its first component, per person.
    const struct {
      const char* Box;
      const char* Component;
    } pito[] = {
        {"PITO_ZwrotSwiadczen", "PITO_pp1ZwrotSwiadczen"},
        {"PITO_UlgaInternetowa", "PITO_pp1UlgaInternetowa"},
        {"PITO_Technologie", "PITO_pp1Technologie"},
        {"PITO_WplatyNaIKZE", "PITO_ppWplatyNaIKZE"},
        {"PITO_InneUlgiOdDochodu", "PITO_pp1InneUlgiOdDochodu"},
        {"PITO_UlgaZaWyszkolenieUczniow", "PITO_pp1UlgaZaWyszkolenieUczniow"},
        {"PITO_SkladkiZUSAktywiz", "PITO_pp1SkladkiZUSAktywiz"},
        {"PITO_UlgaNaDzieci", "PITO_ppUlgaNaDzieci"},
        {"PITO_UlgaArt27g", "PITO_pp1UlgaArt27g"},
        {"PITO_InneUlgiOdPodatku", "PITO_pp1InneUlgiOdPodatku"},
    };
    // Ten rows for two persons give twenty entries. The component goes in before the last part:
    // "PITO.Podatnik.PITO_UlgaArt27g.Kwota" leads to
    // "PITO.Podatnik.PITO_UlgaArt27g.PITO_pp1UlgaArt27g.Kwota". A component name must match its
    // form exactly, since a target that is not found means nothing is written.
    for (const auto& r : pito) {
      for (const char* person : {"Podatnik", "Malzonek"}) {
        const QString box = QStringLiteral("PITO.%1.%2").arg(QLatin1String(person), QLatin1String(r.Box));
        add(box + QStringLiteral(".Kwota"), box + QLatin1Char('.') + QLatin1String(r.Component) + QStringLiteral(".Kwota"));
      }
    }
    const struct {
      const char* Box;
      const char* Component;
    } pit37[] = {
        {"PIT36PIT37_SkladkaZUS", "PIT36PIT37_ppSkladkaZUS"},
        {"PIT36PIT37_SkladkaZdrowotna", "PIT36PIT37_ppSkladkaZdrowotna"},
    };
    // Four more entries, built the same way under the PIT37.PIT36PIT37 prefix.
    for (const auto& r : pit37) {
      for (const char* person : {"Podatnik", "Malzonek"}) {
        const QString box = QStringLiteral("PIT37.PIT36PIT37.%1.%2").arg(QLatin1String(person), QLatin1String(r.Box));
        add(box + QStringLiteral(".Kwota"), box + QLatin1Char('.') + QLatin1String(r.Component) + QStringLiteral(".Kwota"));
      }
    }
    return t;
  }();
  return table;
}

// Whole identifiers, compared for equality and not by prefix or ending. They are lower-cased here
// because AcceptsZero looks them up with a lower-cased identifier.
const QSet<QString>& ZeroRefusedTable() {
  static const QSet<QString> table = [] {
    QSet<QString> t;
    for (const char* a : {"PIT37.PIT36PIT37.PIT36PIT37_OdliczeniaMieszkanioweOdPodatku.Kwota",
                          "PIT37.PIT36PIT37.PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat.Kwota",
                          "PIT37.PIT36PIT37.PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych.Kwota",
                          "PIT36.PIT36PIT37.KRSOPP.Tekst"})
      t.insert(QString::fromLatin1(a).toLower());
    return t;
  }();
  return table;
}

const QSet<QString>& ChildReliefTable() {
  static const QSet<QString> table = [] {
    QSet<QString> t;
    // Two persons by ten child indexes, counted from 1 as in the identifiers, make the twenty
    // entries. An eleventh child's box would not be found here and would be treated like an
    // ordinary amount.
    for (const char* person : {"Podatnik", "Malzonek"})
      for (int n = 1; n <= 10; ++n)
        t.insert(QStringLiteral("PITO.%1.PITO_DaneIdentyfikacyjneDziecka[%2].PITO_OdliczeniePITOsobaFizyczna."
                                "PITO_PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota")
                     .arg(QLatin1String(person))
                     .arg(n)
                     .toLower());
    return t;
  }();
  return table;
}

// A text that reads as a Boolean: numbers (0 false, any other true) and
// the words true and false in any letter case.
bool ReadsAsBool(const QString& pText, bool& pValue, const TFormatSettings& pFs) {
  long double number = 0;
  // Numbers are tried first, so "0" gives false while "1" and "2" both give true. pValue is left
  // alone when the text is neither a number nor one of the two words.
  if (TryStrToFloat(pText, number, pFs)) {
    pValue = number != 0;
    return true;
  }
  const QString t = pText.trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
    pValue = true;
    return true;
  }
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
    pValue = false;
    return true;
  }
  return false;
}

// The most bit texts reach: a choice holds at most 256 options.
constexpr int kMaxBitIndex = 255;

// The eight digits as a date in the settings' order of day, month and year.
bool DigitsAsDate(const QString& pDigits, QDate& pDate, const TFormatSettings& pFs) {
  // Lower-casing lets the month's "MM" be found by the same search as the day and the year. For
  // "dd-MM-yyyy" the first letters stand at 0, 3 and 6; a format lacking one of the three gives no
  // date.
  const QString f = pFs.ShortDateFormat.toLower();
  struct TPart {
    qsizetype At;
    char Kind;
  } parts[] = {{f.indexOf(QLatin1Char('d')), 'd'}, {f.indexOf(QLatin1Char('m')), 'm'}, {f.indexOf(QLatin1Char('y')), 'y'}};
  for (const TPart& p : parts)
    if (p.At < 0) return false;
  // Sorting by position turns the format into a reading order, so the loop below can cut the
  // digits from left to right.
  std::sort(std::begin(parts), std::end(parts), [](const TPart& a, const TPart& b) { return a.At < b.At; });
  QString text;
  qsizetype from = 0;
  for (const TPart& p : parts) {
    // Four digits for the year and two each for day and month use up exactly the eight the caller
    // has counted. With "dd-MM-yyyy", "31122023" is cut into 31, 12 and 2023 and joined as
    // "31-12-2023"; whether such a day exists is left to TryStrToDate.
    const int width = p.Kind == 'y' ? 4 : 2;
    if (!text.isEmpty()) text += pFs.DateSeparator;
    text += pDigits.mid(from, width);
    from += width;
  }
  return TryStrToDate(text, pDate, pFs);
}

}  // namespace

QString RedirectAnalytic(const QString& Analytic) { return RedirectTable().value(Analytic.toLower()); }

bool IsChildReliefAmount(const QString& Analytic) { return ChildReliefTable().contains(Analytic.toLower()); }

QString PfrOriginComponent(const QString& AmountText) {
  // One row whose own comma text is the description, the amount (quoted)
  // and 0, quoted once more as the list's one entry.
  QString amount = AmountText;
  // The amount sits inside two levels of quoting and each level doubles a quote, so one quote in
  // the text has to become four.
  amount.replace(QLatin1String("\""), QLatin1String("\"\"\"\""));
  // The amount 100,50 gives """Dane przeniesione z PFR"",""100,50"",0". With the outer quoting
  // taken off, that is the row "Dane przeniesione z PFR","100,50",0. The inner quotes keep the
  // decimal comma from splitting the amount into two fields.
  return QStringLiteral("\"\"\"Dane przeniesione z PFR\"\",\"\"") + amount + QStringLiteral("\"\",0\"");
}

// Removes the plain and the no-break space wherever they stand, not only at the ends, so an amount
// grouped as "1 234,50" becomes "1234,50". Other white space stays.
QString StripBlanks(const QString& Text) {
  QString s = Text;
  s.remove(QChar(0x0020));
  s.remove(QChar(0x00A0));
  return s;
}

// Each dot and comma becomes the decimal separator, with no attempt to tell a grouping mark from a
// decimal one. Blanks are left in, which is why callers strip them first.
QString NormalizeDecimal(const QString& Text, const TFormatSettings& FormatSettings) {
  QString s = Text;
  for (QChar& c : s)
    if (c == QLatin1Char('.') || c == QLatin1Char(',')) c = FormatSettings.DecimalSeparator;
  return s;
}

bool ParsePfrDate(const QString& Text, QDate& Date, const TFormatSettings& FormatSettings) {
  QDate d;
  // The attempts read into a local date, so the caller's Date changes only when the function
  // returns true.
  if (TryStrToDate(Text, d, FormatSettings)) {
    Date = d;
    return true;
  }
  QString digits;
  for (QChar c : Text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  if (digits.size() != 8 || digits == QLatin1String("11111111")) return false;
  if (DigitsAsDate(digits, d, FormatSettings)) {
    Date = d;
    return true;
  }
  // The general reading: the Polish record's dates and ISO, also with a time.
  if (TryStrToDate(Text, d, PolishFormatSettings())) {
    Date = d;
    return true;
  }
  const QDateTime iso = QDateTime::fromString(Text.trimmed(), Qt::ISODate);
  if (iso.isValid()) {
    Date = iso.date();
    return true;
  }
  return false;
}

QString CountryNameOf(const QString& Code, const IDictionaryModule* Dictionary) {
  // An empty code is turned away before the search, so it cannot match a record whose own code is
  // empty.
  if (!Dictionary || Code.isEmpty()) return QString();
  for (const TKrajRecord& r : Dictionary->Kraje())
    if (r.KodKraju.compare(Code, Qt::CaseInsensitive) == 0) return r.NazwaKraju;
  return QString();
}

QString TaxOfficeNameOf(const QString& Code, const IDictionaryModule* Dictionary) {
  if (!Dictionary || Code.isEmpty()) return QString();
  for (const TUrzadSkarbowyRecord& r : Dictionary->UrzedySkarbowe())
    if (r.KodUS.compare(Code, Qt::CaseInsensitive) == 0) return r.Adres;
  return QString();
}

bool AcceptsZero(const TIntf<IDataTransferSet>& Set, IDataTransferItem* Item) {
  if (!Set || !Item) return false;
  if (Item->IsResultField()) return false;
  // Lower-cased once for both tests below: the search for the spouse's segment and the lookup
  // among lower-cased keys. The dots around "malzonek" make it match a whole segment of the
  // identifier, not part of a longer name.
  const QString analytic = Item->GetAnalytic().toLower();
  if (Set->GetRodzajRozliczenia() != rrMalzonkowRazem && analytic.contains(QLatin1String(".malzonek."))) return false;
  return !ZeroRefusedTable().contains(analytic);
}

bool SetItemFromText(IDataTransferItem* Item, const QString& Text, bool ZeroAllowed,
                     const TFormatSettings& FormatSettings) {
  if (!Item) return true;
  // Empty text clears the box whatever its type, and this happens before ZeroAllowed is looked at.
  // Text made only of blanks is not empty and goes on to the conversion for its type.
  if (Text.isEmpty()) {
    Item->SetIsEmpty(true);
    return true;
  }
  switch (Item->DataType()) {
    case dtt_Text:
      Item->SetAsString(Text);
      break;
    case dtt_Integer: {
      int value = 0;
      if (TryStrToInt(StripBlanks(Text), value)) {
        Item->SetAsInt(value);
      } else {
        // Text that does not convert is handed over as it came, blanks included, instead of being
        // dropped. The float, currency, date and Boolean cases do the same; the return value does
        // not report it.
        Item->SetAsText(Text);
      }
      break;
    }
    case dtt_Float: {
      long double value = 0;
      if (TryStrToFloat(NormalizeDecimal(StripBlanks(Text), FormatSettings), value, FormatSettings)) {
        Item->SetAsFloat(value);
      } else {
        Item->SetAsText(Text);
      }
      break;
    }
    case dtt_Currency: {
      const QString amount = NormalizeDecimal(StripBlanks(Text), FormatSettings);
      Currency value;
      const bool converts = ReadAmountText(amount, value, FormatSettings) == TAmountText::Ok;
      // Leaving here skips both the origin and the value, so the box keeps what it held. This is
      // the one place ZeroAllowed counts: a zero for an integer or float box is written
      // regardless.
      if (!ZeroAllowed && converts && value.IsZero()) return true;
      // The origin carries the normalised amount, not the raw text: with a decimal comma, "1
      // 234.50" goes in as "1234,50". It is set even when the amount does not convert.
      if (Item->SubfieldCount() > 0 && !IsChildReliefAmount(Item->GetAnalytic()))
        Item->SetSumatorObliczeniowki(PfrOriginComponent(amount));
      if (converts) {
        Item->SetAsCurr(value);
      } else {
        Item->SetAsText(Text);
      }
      break;
    }
    case dtt_DateTime: {
      QDate date;
      if (ParsePfrDate(Text, date, FormatSettings)) {
        Item->SetAsDate(DateToDayNumber(date));
      } else {
        Item->SetAsText(Text);
      }
      break;
    }
    case dtt_Bits: {
      int n = -1;
      // The number is the zero-based index of the chosen option, written as that many zeros and a
      // one: "0" gives "1" and "3" gives "0001". The bound keeps a large number from building a
      // huge string; text that is negative, too large or no number sets an empty choice.
      if (TryStrToInt(Text, n) && n >= 0 && n <= kMaxBitIndex) {
        Item->SetAsText(QString(n, QLatin1Char('0')) + QLatin1Char('1'));
      } else {
        Item->SetAsText(QString());
      }
      break;
    }
    case dtt_Bool: {
      bool value = false;
      if (ReadsAsBool(Text, value, FormatSettings)) {
        Item->SetAsBool(value);
      } else {
        Item->SetAsText(Text);
      }
      break;
    }
  }
  return true;
}

void WriteBoxByNumber(const TIntf<IDataTransferSet>& Set, IDataTransferForm* Form, int Number, const QString& Text,
                      const TPfrImportContext& Context) {
  // The range is checked before the cast below, because 65537 narrowed to sixteen bits would
  // become 1 and reach the wrong box.
  if (!Form || Number < 1 || Number > 65535) return;
  TIntf<IDataTransferItem> item = Form->FindItem(static_cast<std::uint16_t>(Number));
  if (!item) return;
  // Redirects are keyed by identifier, so the numbered box has to be found first to learn its own.
  const QString redirect = RedirectAnalytic(item->GetAnalytic());
  if (!redirect.isEmpty()) item = Form->FindItemByAnalytic(redirect);
  // When the form lacks the redirect target nothing is written; the value does not fall back to
  // the box that was redirected.
  if (!item) return;
  SetItemFromText(item.get(), Text, AcceptsZero(Set, item.get()), Context.FormatSettings);
}

void WriteBoxByName(const TIntf<IDataTransferSet>& Set, IDataTransferForm* Form, const QString& Name,
                    const QString& Text, const TPfrImportContext& Context) {
  if (!Form) return;
  // Here the name is already the key, so the redirect is resolved before any lookup and the
  // original box is not searched for. The zero rule is then applied to the box actually found, as
  // in WriteBoxByNumber.
  const QString redirect = RedirectAnalytic(Name);
  TIntf<IDataTransferItem> item = Form->FindItemByAnalytic(redirect.isEmpty() ? Name : redirect);
  if (!item) return;
  SetItemFromText(item.get(), Text, AcceptsZero(Set, item.get()), Context.FormatSettings);
}
