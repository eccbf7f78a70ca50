/*
 * Keeps the data of forms as fields with variant values, groups the forms into a set, and fills
 * that set from ini-style lines. Loading runs from LoadFromStrings() through ParseIni(),
 * ReadForm() and ReadItem() to AddFormulData(), which takes ownership of a form and links it to
 * the earlier forms whose ID equals its MDID. Typed getters of a field parse its text on each call
 * and raise EFormulFieldError when it does not fit. Linked forms hold raw pointers to each other,
 * so both sides record the link and a dying form removes itself from the others. Modified flags
 * are gathered upwards on reading and cleared downwards.
 */
#include "ekspedonlib/engine/UFormulData.h"

#include "ekspedonlib/engine/XSDVariant.h"
#include "ekspedonlib/interface/EkspedonLib_Intf.h"
#include "platform/FormatSettings.h"
#include "platform/TextFormat.h"

#include <QHash>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ekspedon {

namespace {


// Built on the first call and shared by the float readers here, so that numbers are read with a
// point and without grouping.
const TFormatSettings& DotSettings() {
  static const TFormatSettings fs = [] {
    TFormatSettings s;
    s.DecimalSeparator = QLatin1Char('.');
    s.ThousandSeparator = QChar();
    return s;
  }();
  return fs;
}

// Stricter than QChar::isDigit(), which also accepts digits of other scripts. ParseAmount() relies
// on this when it subtracts '0' and expects 0 to 9.
bool IsAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Blanks and control characters (code 0..32) off both ends.
QString TrimLine(const QString& s) {
  // The second loop stops at b, so a text made only of blanks ends with b == e and gives an empty
  // string.
  qsizetype b = 0;
  qsizetype e = s.size();
  while (b < e && s[b].unicode() <= 0x20) ++b;
  while (e > b && s[e - 1].unicode() <= 0x20) --e;
  return s.mid(b, e - b);
}

// "dd-MM-yyyy" (day and month of one or two digits), optionally followed by
// a blank and "hh:mm" or "hh:mm:ss"; blanks around the text allowed.
bool ParseDashDate(const QString& text, QDateTime& out) {
  static const TFormatSettings dashes = [] {
    TFormatSettings fs;
    fs.DateSeparator = QLatin1Char('-');
    fs.ShortDateFormat = QStringLiteral("dd-MM-yyyy");
    fs.TimeSeparator = QLatin1Char(':');
    fs.AcceptIsoDates = false;
    return fs;
  }();
  return TryStrToDateTime(text, out, dashes);
}

// Writes the form that ParseDashDate() reads back. The time is left out at midnight: 5 March 2024
// gives "05-03-2024", and the same day at 14:30 gives "05-03-2024 14:30:00". An invalid date gives
// an empty text.
QString DateValueText(const QDateTime& dt) {
  if (!dt.isValid()) return QString();
  QString s = dt.date().toString(QStringLiteral("dd-MM-yyyy"));
  if (dt.time() != QTime(0, 0)) s += QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
  return s;
}

// A decimal number with "." exactly as an amount: sign, digits, optional
// fraction; the fifth and later decimals round to nearest, ties to even.
// Exponent forms go through the floating reader.
bool ParseAmount(const QString& text, std::int64_t& raw) {
  const QString s = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
    negative = s[i] == QLatin1Char('-');
    ++i;
  }
  const qsizetype intStart = i;
  while (i < s.size() && IsAsciiDigit(s[i])) ++i;
  const QStringView intDigits = QStringView(s).mid(intStart, i - intStart);
  QStringView fracDigits;
  if (i < s.size() && s[i] == QLatin1Char('.')) {
    const qsizetype fracStart = ++i;
    while (i < s.size() && IsAsciiDigit(s[i])) ++i;
    fracDigits = QStringView(s).mid(fracStart, i - fracStart);
  }
  // Text left after the digits is accepted only as an exponent. "1.5e2" is read whole as 150 and
  // stored as 1500000, while "12zl" is refused.
  if (i < s.size()) {
    if (s[i] != QLatin1Char('e') && s[i] != QLatin1Char('E')) return false;
    long double v = 0;
    if (!TryStrToFloat(s, v, DotSettings())) return false;
    const long double scaled = std::nearbyintl(v * 10000.0L);
    // Written as a negated range test so that NaN fails it too. The upper bound is exclusive
    // because 2^63 itself does not fit in a signed 64-bit integer, and casting it would be
    // undefined.
    if (!(scaled >= -9223372036854775808.0L && scaled < 9223372036854775808.0L)) return false;
    raw = static_cast<std::int64_t>(scaled);
    return true;
  }
  // One side of the point may be missing, so "5." and ".5" pass, but an empty text, a lone sign or
  // a lone point does not.
  if (intDigits.isEmpty() && fracDigits.isEmpty()) return false;
  // Magnitude in units of 1/10000 as unsigned, with overflow checks.
  constexpr std::uint64_t kLimit = std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1;
  // Collected as unsigned up to 2^63, one more than the largest positive raw value, because the
  // smallest negative amount has exactly that magnitude.
  std::uint64_t units = 0;
  auto push = [&](int digit) {
    // Tested before multiplying, since units * 10 + digit stays within kLimit exactly when units
    // is at most (kLimit - digit) / 10. Testing afterwards could miss a wrapped result.
    if (units > (kLimit - digit) / 10) return false;
    units = units * 10 + std::uint64_t(digit);
    return true;
  };
  for (QChar c : intDigits)
    if (!push(c.unicode() - '0')) return false;
  // Exactly four decimals are pushed, with zeros for missing ones, which scales the number to
  // 1/10000 units: "12.5" becomes 125000.
  for (int k = 0; k < 4; ++k)
    if (!push(k < fracDigits.size() ? fracDigits[k].unicode() - '0' : 0)) return false;
  // The fifth decimal decides, and on a bare 5 the parity of the last kept digit does: "0.00005"
  // gives 0, "0.00015" gives 2 units, and "0.000051" goes up to 1 because something follows the 5.
  if (fracDigits.size() > 4) {
    const int first = fracDigits[4].unicode() - '0';
    bool restNonZero = false;
    for (qsizetype k = 5; k < fracDigits.size(); ++k)
      if (fracDigits[k] != QLatin1Char('0')) restNonZero = true;
    const bool up = first > 5 || (first == 5 && (restNonZero || (units & 1u)));
    if (up) {
      if (units == kLimit) return false;
      ++units;
    }
  }
  // A magnitude of 2^63 exists only as a negative number. It is returned as the minimum directly,
  // because it cannot be held as a positive int64 and then negated.
  if (negative) {
    raw = units == kLimit ? std::numeric_limits<std::int64_t>::min() : -std::int64_t(units);
  } else {
    if (units == kLimit) return false;
    raw = std::int64_t(units);
  }
  return true;
}

// Two invalid variants count as the same. Types are compared before values because QVariant's own
// comparison can find an int 1 equal to a double 1.0, and such a change of type must still be
// stored.
bool SameVariant(const QVariant& a, const QVariant& b) {
  if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
  if (a.metaType() != b.metaType()) return false;
  return a == b;
}

}  // namespace

// ---- TFormulField --------------------------------------------------------------------

TFormulField::TFormulField(const QString& symbol)
    : FDateFormatVisible(QStringLiteral("yyyy-MM-dd")), FSymbol(symbol) {}

// As in the setters below, an equal value returns early, so assigning the same thing again does
// not mark the field as modified.
void TFormulField::SetBitsField(TFormulField* value) {
  if (FBitsField == value) return;
  FBitsField = value;
  FModified = true;
}

// The stored value is not converted. The type matters to AsDate(), which reads the same text
// differently for dt_Text and for the other types.
void TFormulField::SetDataType(TDataType value) {
  if (FDataType == value) return;
  FDataType = value;
  FModified = true;
}

void TFormulField::SetDateFormatVisible(const QString& value) {
  if (FDateFormatVisible == value) return;
  FDateFormatVisible = value;
  FModified = true;
}

void TFormulField::SetLinkSymbols(const QString& value) {
  if (FLinkSymbols == value) return;
  FLinkSymbols = value;
  FModified = true;
}

void TFormulField::SetSymbol(const QString& value) {
  if (FSymbol == value) return;
  FSymbol = value;
  FModified = true;
}

void TFormulField::SetValue(const QVariant& value) { StoreValue(value); }

// SetValue() and the typed setters below write through here, so the check for a real change and
// the modified flag are kept in one place.
void TFormulField::StoreValue(const QVariant& value) {
  if (SameVariant(FValue, value)) return;
  FValue = value;
  FModified = true;
}

// Date variants are written with dashes, day first, so that AsDate() can parse them again. A date
// that cannot be converted gives an empty text instead of an error.
QString TFormulField::ValueSys() const {
  switch (VarType(FValue)) {
    case varEmpty:
    case varNull: return QString();
    case varUString: return FValue.toString();
    case varDate: {
      QDateTime dt;
      if (!VarToDateTime(FValue, dt)) return QString();
      return DateValueText(dt);
    }
    default: return VarToStr(FValue);
  }
}

// The flag decides, not whether the display text is empty: a display text that was set and later
// emptied still takes the place of the value.
QString TFormulField::ValueVisible() const { return existValueVisible ? FValueVisible : AsString(); }

void TFormulField::SetValueVisible(const QString& value) {
  if (FValueVisible == value) return;
  FValueVisible = value;
  existValueVisible = true;
  FModified = true;
}

// Any non-empty text is true, "0" included, which is why SetAsBoolean() stores false as an empty
// text.
bool TFormulField::AsBoolean() const { return !AsString().isEmpty(); }

void TFormulField::SetAsBoolean(bool value) { StoreValue(QVariant(value ? QStringLiteral("1") : QString(""))); }

// The character at index k stands for bit k. Index 0 is skipped and indexes above 255 are ignored,
// so "0101" sets bits 1 and 3. Characters other than '1' leave their bit clear.
TBits TFormulField::AsBits() const {
  TBits bits;
  const QString s = AsString();
  if (s.size() < 2) return bits;
  const qsizetype last = std::min<qsizetype>(s.size() - 1, 255);
  for (qsizetype k = 1; k <= last; ++k)
    if (s[k] == QLatin1Char('1')) bits.set(static_cast<size_t>(k));
  return bits;
}

void TFormulField::Fail(const char* kind) const {
  // kind: the message with %1 the symbol and %2 the value.
  throw EFormulFieldError(QString::fromUtf8(kind).arg(FSymbol, AsString()));
}

Currency TFormulField::AsCurrency() const {
  QString s = AsString();
  // Handled before parsing, because ParseAmount() refuses a text without digits.
  if (s.isEmpty()) return Currency();
  // Only the first comma becomes a point. "12,50" is read as 12.50, while "1,234.5" turns into
  // "1.234.5" and fails in ParseAmount().
  const qsizetype comma = s.indexOf(QLatin1Char(','));
  if (comma >= 0) s[comma] = QLatin1Char('.');
  std::int64_t raw = 0;
  if (!ParseAmount(s, raw)) Fail("W polu %1 kwota \"%2\" ma nieprawidłowy format");
  return Currency::FromRaw(raw);
}

void TFormulField::SetAsCurrency(Currency value) { StoreValue(VarFromCurrency(value)); }

double TFormulField::AsDate() const {
  const QString s = AsString();
  QDateTime dt;
  // A text field must hold a full dash date. Empty gives 0, and short forms or day numbers are not
  // accepted here.
  if (FDataType == dt_Text) {
    if (ParseDashDate(s, dt)) return DateTimeToDayNumber(dt);
    if (s.isEmpty()) return 0;
    Fail("W polu %1 data \"%2\" ma nieprawidłowy format");
  }
  // Short texts are completed to a full date: "2024" is a year and becomes "01-01-2024", "03" is a
  // month and becomes "01-03-2000". Three characters go to the parser unchanged.
  if (s.contains(QLatin1Char('-')) || s.size() < 5) {
    QString t = s;
    if (s.size() == 4)
      t = QStringLiteral("01-01-") + s;
    else if (s.size() <= 2)
      t = QStringLiteral("01-") + s + QStringLiteral("-2000");
    if (ParseDashDate(t, dt)) return DateTimeToDayNumber(dt);
    Fail("W polu %1 data \"%2\" ma nieprawidłowy format");
  }
  // Five or more characters without a dash are read as a day number, possibly with a fraction.
  // Finiteness is checked after narrowing, since a long double may be finite and still exceed the
  // range of double.
  long double v = 0;
  if (!TryStrToFloat(s, v, DotSettings()) || !std::isfinite(double(v)))
    Fail("W polu %1 data \"%2\" ma nieprawidłowy format");
  return double(v);
}

// Stored as a date variant, not as a number, so ValueSys() writes it as a dash date.
void TFormulField::SetAsDate(double value) { StoreValue(VarFromDateTime(DayNumberToDateTime(value))); }

// Expects a point. Unlike AsCurrency(), it does not replace a comma first.
double TFormulField::AsFloat() const {
  long double v = 0;
  if (!TryStrToFloat(AsString(), v, DotSettings())) Fail("W polu %1 liczba \"%2\" ma nieprawidłowy format");
  return double(v);
}

void TFormulField::SetAsFloat(double value) { StoreValue(QVariant(value)); }

// A clear variant gives 0 without parsing; anything else must be readable as a 64-bit integer or
// the call raises.
std::int64_t TFormulField::AsNumber() const {
  if (VarIsClear(FValue)) return 0;
  std::int64_t v = 0;
  if (!TryStrToInt64(AsString(), v)) Fail("W polu %1 numer \"%2\" ma nieprawidłowy format");
  return v;
}

void TFormulField::SetAsNumber(std::int64_t value) { StoreValue(QVariant(qlonglong(value))); }

// ---- TFormulData -------------------------------------------------------------------

TFormulData::TFormulData() = default;

// Without this, forms still alive would keep links to a destroyed one. The copy names each linked
// form once and stays intact while Forget() changes the watcher lists.
TFormulData::~TFormulData() {
  const std::set<TFormulData*> others(FWatchers.begin(), FWatchers.end());
  for (TFormulData* other : others) other->Forget(this);
}

// Symbols are matched without regard to letter case; -1 means there is no such field.
int TFormulData::IndexOfField(const QString& symbol) const {
  return FFieldIndex.value(symbol.toCaseFolded(), -1);
}

// The sub-symbol is ignored. The form owns the returned field; null comes back only when the field
// is absent and ACreate is false. The modified flag is set here because AddField() does not set
// it.
TFormulField* TFormulData::GetField(const QString& ASymbol, const QString& /*ASubSymbol*/, bool ACreate) {
  const int i = IndexOfField(ASymbol);
  if (i >= 0) return Fields(i);
  if (!ACreate) return nullptr;
  FModified = true;
  return AddField(std::make_unique<TFormulField>(ASymbol));
}

// A missing field reads as an empty text, not as an invalid variant, and is not created by
// reading.
QVariant TFormulData::FieldValue(const QString& ASymbol, const QString& ASubSymbol) {
  TFormulField* f = GetField(ASymbol, ASubSymbol, false);
  return f ? f->Value() : QVariant(QString(""));
}

void TFormulData::SetFieldValue(const QString& ASymbol, const QString& ASubSymbol, const QVariant& value) {
  GetField(ASymbol, ASubSymbol, true)->SetValue(value);
}

// The field must not be null, since its symbol is read at once. When a symbol repeats, both fields
// are stored but the index keeps the first, so GetField() finds that one.
TFormulField* TFormulData::AddField(std::unique_ptr<TFormulField> field) {
  TFormulField* raw = field.get();
  const QString key = raw->Symbol();
  const QString folded = key.toCaseFolded();
  if (!FFieldIndex.contains(folded)) FFieldIndex.insert(folded, static_cast<int>(FFields.size()));
  FFields.emplace_back(key, std::move(field));
  return raw;
}

// Recorded on both sides, so whichever form dies first can reach the other. Every link needs its
// own call, and other must not be null.
void TFormulData::Watch(TFormulData* other) {
  FWatchers.insert(other);
  other->FWatchers.insert(this);
}

// Erasing through the iterator removes a single entry on each side, the counterpart of one
// Watch().
void TFormulData::Unwatch(TFormulData* other) {
  auto a = FWatchers.find(other);
  if (a != FWatchers.end()) FWatchers.erase(a);
  auto b = other->FWatchers.find(this);
  if (b != other->FWatchers.end()) other->FWatchers.erase(b);
}

// Called from the destructor of other, which is therefore only compared as a pointer and not used.
// Links behind a removed one move down, so indexes from AddLink() may change.
void TFormulData::Forget(TFormulData* other) {
  auto drop = [other](TLinks& links) {
    links.erase(std::remove_if(links.begin(), links.end(), [other](const TFormulLink& l) { return l.Form == other; }),
                links.end());
  };
  drop(FMainFormulData);
  drop(FSubFormulData);
  FWatchers.erase(other);
}

// Returns the index of the new link, or -1 for null, which adds nothing. The alias is taken from
// the other form at the moment of linking.
int TFormulData::AddLink(TLinks& links, TFormulData* other) {
  if (!other) return -1;
  links.push_back(TFormulLink{other->AliasSymbol(), other});
  Watch(other);
  FModified = true;
  return static_cast<int>(links.size()) - 1;
}

// The index must exist, because at() throws otherwise. Passing null empties the slot but keeps it,
// so the other indexes stay valid; the lookups skip such slots.
void TFormulData::SetLink(TLinks& links, int index, TFormulData* other) {
  TFormulLink& link = links.at(static_cast<size_t>(index));
  if (link.Form == other) return;
  if (link.Form) Unwatch(link.Form);
  link.Form = other;
  if (other) Watch(other);
}

int TFormulData::AddMainData(TFormulData* other) { return AddLink(FMainFormulData, other); }
int TFormulData::AddSubData(TFormulData* other) { return AddLink(FSubFormulData, other); }
void TFormulData::SetMainData(int index, TFormulData* other) { SetLink(FMainFormulData, index, other); }
void TFormulData::SetSubData(int index, TFormulData* other) { SetLink(FSubFormulData, index, other); }

// The first link whose alias matches wins, letter case ignored. SubDataByID() below compares
// exactly.
TFormulData* TFormulData::FindByAlias(const TLinks& links, const QString& alias) {
  for (const TFormulLink& l : links)
    if (l.Form && l.Alias.compare(alias, Qt::CaseInsensitive) == 0) return l.Form;
  return nullptr;
}

TFormulData* TFormulData::MainDatabyAlias(const QString& alias) const { return FindByAlias(FMainFormulData, alias); }
TFormulData* TFormulData::SubDataByAlias(const QString& alias) const { return FindByAlias(FSubFormulData, alias); }

TFormulData* TFormulData::SubDataByID(const QString& id) const {
  for (const TFormulLink& l : FSubFormulData)
    if (l.Form && l.Form->ID() == id) return l.Form;
  return nullptr;
}

void TFormulData::SetAliasSymbol(const QString& value) {
  if (FAliasSymbol == value) return;
  FAliasSymbol = value;
  FModified = true;
}

void TFormulData::SetProjectSymbol(const QString& value) {
  if (FProjectSymbol == value) return;
  FProjectSymbol = value;
  FModified = true;
}

void TFormulData::SetShortCaption(const QString& value) {
  if (FShortCaption == value) return;
  FShortCaption = value;
  FModified = true;
}

void TFormulData::SetUserShortCaption(const QString& value) {
  if (FUserShortCaption == value) return;
  FUserShortCaption = value;
  FModified = true;
}

void TFormulData::SetUpperCaseDoc(bool value) {
  if (FUpperCaseDoc == value) return;
  FUpperCaseDoc = value;
  FModified = true;
}

// The flag hides the pack identifier here and the name in DigXNameZ() while the stored values stay
// as they are.
QString TFormulData::PackID() const { return FBezPakietowZbiorczych ? QString() : FPackID; }
QString TFormulData::DigXNameZ() const { return FBezPakietowZbiorczych ? QString() : FDigXNameZ; }
QString TFormulData::DigXName() const { return FDigXName.isEmpty() ? FProjectSymbol : FDigXName; }

// Changes in fields are not reported to the form, so they are asked for on each call.
bool TFormulData::Modified() const {
  if (FModified) return true;
  for (const auto& f : FFields)
    if (f.second->Modified()) return true;
  return false;
}

// Clearing also clears the fields, otherwise Modified() would stay true. Setting marks the form
// alone.
void TFormulData::SetModified(bool value) {
  FModified = value;
  if (value) return;
  for (auto& f : FFields) f.second->SetModified(false);
}

// ---- TZestawFormularzy ---------------------------------------------------------------

TZestawFormularzy::~TZestawFormularzy() { Clear(); }

int TZestawFormularzy::AddFormulData(std::unique_ptr<TFormulData> form) {
  if (!form) return -1;
  TFormulData* added = form.get();
  // Linking comes before the form enters FByID, so a form whose MDID equals its own ID is not
  // linked to itself. Several earlier forms may share the ID, and each of them gets the link.
  if (!added->MDID().isEmpty()) {
    const auto it = FByID.constFind(added->MDID());
    if (it != FByID.constEnd())
      for (TFormulData* earlier : *it) {
        earlier->AddSubData(added);
        added->AddMainData(earlier);
      }
  }
  FByID[added->ID()].push_back(added);
  FFormuls.push_back(std::move(form));
  return Count() - 1;
}

void TZestawFormularzy::Clear() {
  // One at a time, so each form unlinks itself from those still alive.
  FByID.clear();
  for (auto& form : FFormuls) form.reset();
  FFormuls.clear();
}

TFormulData* TZestawFormularzy::GetFormulDataByID(const QString& id) const {
  // The index holds IDs as they were when the forms were added, so a hit counts only if the form
  // still carries that ID. Otherwise the whole set is scanned below.
  const auto it = FByID.constFind(id);
  if (it != FByID.constEnd())
    for (TFormulData* form : *it)
      if (form->ID() == id) return form;
  // A form whose ID was changed after it was added.
  for (const auto& form : FFormuls)
    if (form->ID() == id) return form.get();
  return nullptr;
}

bool TZestawFormularzy::Modified() const {
  if (FModified) return true;
  for (const auto& form : FFormuls)
    if (form->Modified()) return true;
  return false;
}

// Clearing goes through each form down to its fields; setting marks only the set itself.
void TZestawFormularzy::SetModified(bool value) {
  FModified = value;
  if (value) return;
  for (auto& form : FFormuls) form->SetModified(false);
}

namespace {

struct TIniEntry {
  QString name;
  QString value;
};

// Entries keep their order and their duplicates, because ReadForm() walks through them as well as
// looking them up by name.
struct TIniSection {
  QString name;
  std::vector<TIniEntry> entries;

  // The first entry of that name (letter case ignored); empty when none.
  QString Read(QLatin1String key) const {
    for (const TIniEntry& e : entries)
      if (e.name.compare(key, Qt::CaseInsensitive) == 0) return e.value;
    return QString();
  }
};

// Sections in the order they first appear; a section name seen again adds
// its entries to the first section of that name.
std::vector<TIniSection> ParseIni(const QStringList& lines) {
  std::vector<TIniSection> sections;
  QHash<QString, size_t> byName;
  TIniSection* current = nullptr;
  for (const QString& raw : lines) {
    const QString line = TrimLine(raw);
    if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
    if (line.size() >= 2 && line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      const QString name = TrimLine(line.mid(1, line.size() - 2));
      const QString key = name.toCaseFolded();
      auto it = byName.constFind(key);
      if (it == byName.constEnd()) {
        // The map keeps an index, not a pointer, because the vector may move its sections when it
        // grows. The size before push_back() is the index of the new section.
        it = byName.insert(key, sections.size());
        sections.push_back(TIniSection{name, {}});
      }
      // Taken again after each header, the only place where sections are added, so the pointer
      // does not outlive a reallocation.
      current = &sections[*it];
      continue;
    }
    // Entries before the first section header belong to nothing and are dropped, as are lines
    // without "=".
    if (!current) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    // Split at the first "=", so "a=b=c" gives the name "a" and the value "b=c".
    current->entries.push_back(TIniEntry{TrimLine(line.left(eq)), TrimLine(line.mid(eq + 1))});
  }
  return sections;
}

// The digit is needed to tell items from other keys with the same first letter: "p12" is an item,
// "PackID" is not.
bool IsItemName(const QString& name) {
  return name.size() >= 2 && (name[0] == QLatin1Char('p') || name[0] == QLatin1Char('P')) && IsAsciiDigit(name[1]);
}

bool StartsWithVV(const QString& part) {
  return part.startsWith(formdata_marks::DisplayPartPrefix, Qt::CaseInsensitive);
}

bool IsVVPart(const QString& part) {
  const qsizetype eq = part.indexOf(QLatin1Char('='));
  const QString name = eq < 0 ? part : part.left(eq);
  return name.compare(formdata_marks::DisplayPartName, Qt::CaseInsensitive) == 0;
}

// Judged by characters alone. "0101" is bits because it starts with 0 and holds only 0 and 1;
// "101" and "12.5" are float; "-5" is text because of its sign. A single "0" counts as bits.
TDataType DecideType(const QString& value) {
  if (value.isEmpty()) return dt_Text;
  bool bits = value[0] == QLatin1Char('0');
  bool number = true;
  for (QChar c : value) {
    if (c != QLatin1Char('0') && c != QLatin1Char('1')) bits = false;
    if (!IsAsciiDigit(c) && c != QLatin1Char('.')) number = false;
  }
  if (bits) return dt_Bits;
  if (number) return dt_Float;
  return dt_Text;
}

std::unique_ptr<TFormulField> ReadItem(const TIniEntry& entry) {
  // The leading letter is dropped, so the entry "p12" becomes the field "12".
  auto field = std::make_unique<TFormulField>(entry.name.mid(1));
  field->SetDataType(dt_Unknown);
  const QString& raw = entry.value;
  QStringList parts = formdata_text::SplitValueParts(raw);
  // A second part that is no display part means the separators belong to the value: "12,5" was cut
  // into "12" and "5" and is put back whole from the raw text.
  if (parts.size() > 1 && !StartsWithVV(parts[1])) {
    // A value with unquoted commas: keep it whole, up to a display part.
    const qsizetype vv =
        raw.toUpper().indexOf(QChar(formdata_marks::PartSeparator) + formdata_marks::DisplayPartPrefix);
    if (vv >= 0)
      parts = QStringList{raw.left(vv), raw.mid(vv + 1)};
    else
      parts = QStringList{raw};
  }
  qsizetype vvIndex = -1;
  for (qsizetype i = 0; i < parts.size(); ++i)
    if (IsVVPart(parts[i])) {
      vvIndex = i;
      break;
    }
  // A display part in first place means the entry gives no value, so the field's value is left
  // unset. Only the value is decoded; the display text is taken as written.
  if (vvIndex != 0 && !parts.isEmpty()) field->SetAsString(formdata_text::DecodeValueText(parts[0]));
  if (vvIndex >= 0) {
    const QString& part = parts[vvIndex];
    const qsizetype eq = part.indexOf(QLatin1Char('='));
    field->SetValueVisible(eq < 0 ? QString() : part.mid(eq + 1));
  }
  // Decided last, since it needs the decoded value; until then the type is dt_Unknown.
  field->SetDataType(DecideType(field->AsString()));
  return field;
}

std::unique_ptr<TFormulData> ReadForm(const TIniSection& section) {
  auto form = std::make_unique<TFormulData>();
  form->SetProjectSymbol(section.Read(QLatin1String("symbol")));
  form->SetAliasSymbol(section.Read(QLatin1String("alias")));
  QString caption = section.Read(QLatin1String("name"));
  // Needs the project symbol, so that has to be read first.
  if (caption.isEmpty()) caption = form->ProjectSymbol();
  form->SetUserShortCaption(caption);
  form->SetShortCaption(caption);
  form->SetID(section.Read(QLatin1String("ID")));
  form->SetMDID(section.Read(QLatin1String("MDID")));
  form->SetTypeID(section.Read(QLatin1String("Type")));
  form->SetDigXName(section.Read(QLatin1String("DIGXName")));
  form->SetDigXNameZ(section.Read(QLatin1String("DIGXNameZ")));
  form->SetPackID(section.Read(QLatin1String("PackID")));
  int korekta = 0;
  // True only for a text that parses as exactly 1; a missing or unreadable entry gives false.
  form->SetKorekta(TryStrToInt(section.Read(QLatin1String("Korekta")), korekta) && korekta == 1);
  for (const TIniEntry& e : section.entries)
    if (IsItemName(e.name)) form->AddField(ReadItem(e));
  return form;
}

}  // namespace

// Adds to the forms already in the set without clearing them first.
void TZestawFormularzy::LoadFromStrings(const QStringList& lines) {
  const std::vector<TIniSection> sections = ParseIni(lines);
  // Main forms first, so that every child finds its main form when added.
  for (int pass = 0; pass < 2; ++pass) {
    for (const TIniSection& section : sections) {
      // Sections with other names are skipped; the letter case of the prefix does not matter.
      if (section.name.left(5).toUpper() != QLatin1String("FORM_")) continue;
      const bool child = !section.Read(QLatin1String("MDID")).isEmpty();
      // The first pass takes the forms without an MDID, the second those with one, as
      // AddFormulData() links only to forms added earlier.
      if (child != (pass == 1)) continue;
      AddFormulData(ReadForm(section));
    }
  }
}

// ---- Texts -------------------------------------------------------------------------

QString FormatLongDate(const QDate& date) {
  // The one long-date text of the program's format record (the month in the
  // genitive after the day).
  QString s = DateToLongStr(date);
  // Cut before the blanks are removed, so blanks that end up last because of the cut go too.
  if (s.size() > 2047) s.truncate(2047);
  while (s.endsWith(QLatin1Char(' '))) s.chop(1);
  return s;
}

namespace formdata_text {

// Never fails: an empty value gives an empty list, and a missing closing quote takes the rest of
// the text as one part. Separators inside quotes are kept as text.
QStringList SplitValueParts(const QString& value) {
  const QChar quote(formdata_marks::Quote);
  const QChar separator(formdata_marks::PartSeparator);
  QStringList parts;
  const qsizetype n = value.size();
  qsizetype i = 0;
  while (i < n) {
    QString part;
    if (value[i] == quote) {
      ++i;
      while (i < n) {
        if (value[i] == quote) {
          // A doubled quote inside a quoted part stands for one quote and does not end the part.
          if (i + 1 < n && value[i + 1] == quote) {
            part += quote;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        part += value[i++];
      }
    } else {
      const qsizetype start = i;
      while (i < n && value[i] != separator) ++i;
      part = value.mid(start, i - start);
    }
    parts.append(part);
    if (i < n && value[i] == separator) {
      // A separator at the very end still announces a part, so "a," gives "a" and an empty one.
      // The loop would otherwise stop without adding it.
      if (i + 1 == n) parts.append(QString());
      ++i;
    }
  }
  return parts;
}

// ReadItem() calls this after trimming and splitting, so the blanks and line breaks put in here
// are not cut off by TrimLine().
QString DecodeValueText(const QString& text) {
  QString s = text;
  s.replace(QChar(formdata_marks::LineBreakMark), QLatin1String("\r\n"));
  s.replace(QChar(formdata_marks::BlankMark), QLatin1Char(' '));
  return s;
}

}  // namespace formdata_text

}  // namespace ekspedon
