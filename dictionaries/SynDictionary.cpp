/*
 * Inflates a packed, comma-separated text into a record table and serves exact searches and a
 * cursor over its rows. InitializeFrom unpacks the bytes, Load turns the header into columns,
 * BuildFields creates their fields and LoadRowsWith fills the rows; AfterConstruction then drops
 * the writable pointer, leaving the const store that views share. A search replaces IndexesFounds,
 * the record numbers of the current view, and IndiceAtual is a 1-based position in that view. An
 * empty IndexesFounds has two meanings, told apart by fFiltered: nothing found, or the whole table
 * in its own order. TAdrDictionary adds the splitting of code columns and its own search form of
 * texts.
 */
#include "dictionaries/SynDictionary.h"

#include "dictionaries/DictText.h"
#include "platform/CodePage.h"
#include "platform/DayNumber.h"
#include "platform/ProgramResources.h"
#include "platform/TextFormat.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <QDate>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

std::atomic<bool> gDictStopRequested{false};

// Blanks are every character up to U+0020.
QString TrimBlanks(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= 0x20) ++b;
  while (e > b && s[e - 1].unicode() <= 0x20) --e;
  return b == 0 && e == s.size() ? s : s.sliced(b, e - b);
}

bool IsAscii(QByteArrayView s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The first `n` characters of a UTF-8 text (all of it when shorter), and
// the characters from `from` on.
QByteArray Utf8Left(QByteArrayView s, qsizetype n) {
  // In pure ASCII a byte is a character, so the bytes can be cut directly; other text is decoded
  // first so that a multi-byte character is not cut in half. The std::min is needed because
  // first() requires a length within the view.
  if (IsAscii(s)) return s.first(std::min(n, s.size())).toByteArray();
  return QString::fromUtf8(s).left(n).toUtf8();
}
QByteArray Utf8Mid(QByteArrayView s, qsizetype from, qsizetype n) {
  if (IsAscii(s)) {
    // A start at or past the end gives an empty text; without this test the length computed below
    // could be negative.
    if (from >= s.size()) return {};
    return s.sliced(from, std::min(n, s.size() - from)).toByteArray();
  }
  return QString::fromUtf8(s).mid(from, n).toUtf8();
}

// A date part of one to four digits; a longer one is refused before any
// digit is added up, so that no run of digits can overflow the value.
int ParseDigits(QStringView s, bool& ok) {
  ok = !s.isEmpty() && s.size() <= 4;
  if (!ok) return 0;
  int v = 0;
  for (QChar c : s) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
      ok = false;
      return 0;
    }
    v = v * 10 + (c.unicode() - '0');
  }
  return v;
}

// Which columns the register's loader splits instead of storing.
enum class TCodeColumn { None, KodGminy, KodPowiatu };

// Marks the table dwsWork for the length of a search, also when the search leaves by an exception.
// A table that was idle or working ends in dwsOk, while dwsNoInit and dwsFree come back as they
// were, so searching an unloaded table does not make it look loaded.
class TStatusGuard {
 public:
  explicit TStatusGuard(std::atomic<TDictionaryWorkStatus>& s) : FStatus(s), FBefore(s.load()) { s = dwsWork; }
  ~TStatusGuard() { FStatus = FBefore == dwsOk || FBefore == dwsWork ? dwsOk : FBefore; }

 private:
  std::atomic<TDictionaryWorkStatus>& FStatus;
  TDictionaryWorkStatus FBefore;
};

}  // namespace

// Relaxed order is enough because the flag announces no other data, and it keeps the poll for each
// cell cheap.
bool DictStopRequested() { return gDictStopRequested.load(std::memory_order_relaxed); }
void SetDictStopRequested(bool aValue) { gDictStopRequested.store(aValue); }

ESynDictError::ESynDictError(const QString& message)
    : std::runtime_error(message.toStdString()), FMessage(message) {}

double DictNumberCell(const QString& aCell) {
  long double v = 0;
  if (TryStrToFloat(aCell, v)) return static_cast<double>(v);
  bool ok = false;
  const double d = aCell.trimmed().toDouble(&ok);
  return ok && std::isfinite(d) ? d : 0.0;
}

double DictDateCell(const QString& aCell) {
  const qsizetype first = aCell.indexOf(QLatin1Char('-'));
  const qsizetype second = first < 0 ? -1 : aCell.indexOf(QLatin1Char('-'), first + 1);
  // Fewer than two dashes cannot be a date, so "-5" or "38000" is read as a number.
  if (second < 0) return DictNumberCell(aCell);
  bool okD = false, okM = false, okY = false;
  int d = 0, m = 0, y = 0;
  // The dash positions choose the order of the parts: "05-03-2024" has them at 2 and 5,
  // "2024-03-05" at 4 and 7, and both give the same day. With dashes elsewhere, as in "5-3-2024",
  // the ok flags stay false and the result is 0.
  if (first == 2 && second == 5) {
    d = ParseDigits(QStringView(aCell).sliced(0, 2), okD);
    m = ParseDigits(QStringView(aCell).sliced(3, 2), okM);
    y = ParseDigits(QStringView(aCell).sliced(6), okY);
  } else if (first == 4 && second == 7) {
    y = ParseDigits(QStringView(aCell).sliced(0, 4), okY);
    m = ParseDigits(QStringView(aCell).sliced(5, 2), okM);
    d = ParseDigits(QStringView(aCell).sliced(8), okD);
  }
  if (!okD || !okM || !okY) return 0;
  const QDate date(y, m, d);
  // QDate rejects days the calendar lacks, so "31-02-2024" passes the digit checks and still gives
  // 0.
  return date.isValid() ? DateToDayNumber(date) : 0.0;
}

bool DictBooleanCell(QByteArrayView aCell) { return aCell == "1" || aCell == "T" || aCell == "t"; }

// --- TCustomSynDictionary ---------------------------------------------------

TCustomSynDictionary::TCustomSynDictionary(bool aWmMf, const QString& aTableName, const QString& aFileName,
                                           bool aUpper)
    : fWmMf(aWmMf),
      fUpper(aUpper),
      fFileName(aFileName),
      FTableName(aTableName),
      FBuilding(std::make_shared<TDictTableStore>(aTableName)),
      FStore(FBuilding) {}

TCustomSynDictionary::~TCustomSynDictionary() { FWorkStatus = dwsFree; }

QString TCustomSynDictionary::ResourceName(const QString& aTableName) {
  QString name = aTableName;
  name.replace(QLatin1Char('.'), QLatin1Char('_'));
  return name + QStringLiteral("_DICT");
}

const std::vector<QByteArray>& TCustomSynDictionary::CvsHeader() const { return FStore->fCvsHeader; }
const DictItemsArr& TCustomSynDictionary::Items() const { return FStore->fItems; }
int TCustomSynDictionary::RecordCount() const { return FStore->DictTable.Count(); }

// Dereferences FBuilding, so it may be called only between the start of loading and the reset in
// AfterConstruction or in the error path.
TDictRecordTable& TCustomSynDictionary::BuildingTable() { return FBuilding->DictTable; }

void TCustomSynDictionary::SetQueryTime(std::int64_t aNanoseconds) { fQueryTime = DictQueryTimeText(aNanoseconds); }

void TCustomSynDictionary::Initialize() {
  QElapsedTimer clock;
  clock.start();
  QByteArray packed;
  FindProgramResource(ResourceName(FTableName), packed);
  // InitializeFrom records a time of its own; the line after it replaces that with the whole time,
  // finding the resource included.
  InitializeFrom(packed);
  SetQueryTime(clock.nsecsElapsed());
}

void TCustomSynDictionary::InitializeFrom(QByteArrayView aPacked) {
  QElapsedTimer clock;
  clock.start();
  if (!FBuilding) {
    // Loaded once already: the new rows go into a store of their own (views
    // of the old one keep theirs).
    FBuilding = std::make_shared<TDictTableStore>(FTableName);
    FStore = FBuilding;
  }
  // The view and cursor are reset before loading because their record numbers belong to the
  // previous rows.
  FWorkStatus = dwsNoInit;
  FFindResultIsTree = false;
  fFiltered = false;
  fFilterInf.clear();
  IndexesFounds.clear();
  IDCount = 0;
  IndiceAtual = 0;
  try {
    QByteArray text;
    // Room for a text of the usual packing ratio; only what is written of it
    // takes memory.
    if (!aPacked.isEmpty()) text.reserve(std::min<qsizetype>(aPacked.size() * 8, kMaxResourceSize));
    // Bytes that do not inflate are treated like a missing resource: Load gets an empty text,
    // returns at once and the status stays dwsNoInit.
    if (!aPacked.isEmpty() && ZLibInflate(aPacked, text, kMaxResourceSize) != TZLibResult::Ok) text.clear();
    Load(text);
  } catch (...) {
    // Nothing half-loaded stays: the table is empty and marked as ended.
    BuildingTable().Clear();
    FWorkStatus = dwsFree;
    // Dropping the writable pointer ends the loading state, so a later InitializeFrom starts with
    // a new store. FStore still points to the emptied one, which keeps the accessors usable after
    // the exception.
    FBuilding.reset();
    SetQueryTime(clock.nsecsElapsed());
    throw;
  }
  SetQueryTime(clock.nsecsElapsed());
  AfterConstruction();
}

void TCustomSynDictionary::InitializeView(std::shared_ptr<const TDictTableStore> aStore) {
  // With FBuilding gone the base BuildFields returns at once and leaves the shared store
  // untouched. FStore must be set before BuildFields is called, since an override looks up its
  // fields through FindField, which reads FStore.
  FBuilding.reset();
  FStore = aStore ? std::move(aStore) : std::make_shared<const TDictTableStore>(FTableName);
  BuildFields();
  FWorkStatus = dwsOk;
  fQueryTime = QStringLiteral("0us");
  First();
}

void TCustomSynDictionary::Load(QByteArrayView aText) {
  const auto lines = DictTextLines(aText);
  if (lines.empty()) return;
  FWorkStatus = dwsInitialization;
  TDictCells cells;
  // The first line is the header. Each of its cells is split again at ";", so "Kod;13;1" gives the
  // column Kod with kind 13 and a search field. A missing or unreadable number counts as 0.
  SplitDictLine(aText.sliced(lines[0].first, lines[0].second), ',', '"', cells);
  TDictCells parts;
  FBuilding->fItems.reserve(static_cast<std::size_t>(cells.Count()));
  for (int i = 0; i < cells.Count(); ++i) {
    SplitDictLine(cells[i], ';', '"', parts);
    TDictItems item;
    item.Nazwa = parts.Count() > 0 ? Cp1250ToUtf8(parts[0]) : QByteArray();
    int kind = 0, flag = 0;
    if (parts.Count() > 1 && !TryStrToInt(QString::fromLatin1(parts[1]), kind)) kind = 0;
    if (parts.Count() > 2 && !TryStrToInt(QString::fromLatin1(parts[2]), flag)) flag = 0;
    item.DataType = static_cast<std::uint8_t>(kind);
    item.InternalFind = flag == 1;
    FBuilding->fCvsHeader.push_back(item.Nazwa);
    FBuilding->fItems.push_back(std::move(item));
  }
  if (!FBuilding->fItems.empty()) BuildFields();
  LoadRows(aText, lines);
  // StopPolled changes the status to dwsFree, so a load cut short is not finished here. The second
  // test catches a stop requested after the last poll.
  if (FWorkStatus == dwsInitialization && !DictStopRequested()) {
    BuildingTable().Finish();
    FWorkStatus = dwsOk;
  }
}

void TCustomSynDictionary::AfterConstruction() {
  // The flag is read again here, so a stop that comes after Load has finished still empties the
  // table.
  if (DictStopRequested()) {
    if (FBuilding) BuildingTable().Clear();
    IndexesFounds.clear();
    IDCount = 0;
    IndiceAtual = 0;
    FWorkStatus = dwsFree;
  } else {
    First();
  }
  // From here on the rows are reachable only through the const FStore, which is what lets views
  // share them. It must come last, since BuildingTable needs FBuilding.
  FBuilding.reset();
}

void TCustomSynDictionary::AddDerivedField(const QByteArray& aName, std::uint8_t aDataType, bool aInternalFind) {
  // Columns can be added only while loading; for a view the call does nothing, as its store
  // already holds them.
  if (!FBuilding) return;
  TDictItems item;
  item.Nazwa = aName;
  item.DataType = aDataType;
  item.InternalFind = aInternalFind;
  // Both lists grow together so that an index means the same column in each.
  FBuilding->fCvsHeader.push_back(aName);
  FBuilding->fItems.push_back(std::move(item));
}

void TCustomSynDictionary::BuildFields() {
  if (!FBuilding) return;  // a view: the loading table made and resolved the fields
  TDictTableStore& s = *FBuilding;
  TDictRecordTable& t = s.DictTable;
  t.AddField("Indicador", TDictFieldKind::Int32, true);
  // Remembered before AddDerivedFields appends to the same list, so that the second loop takes up
  // exactly the columns added there and none gets its fields twice.
  const std::size_t headerColumns = s.fItems.size();
  auto addColumn = [&](const TDictItems& item) {
    const TDictFieldKind kind = DictFieldKindOfCode(item.DataType);
    t.AddField(item.Nazwa, kind);
    if (item.InternalFind) t.AddField(QByteArray("fx" + item.Nazwa), kind, true);
  };
  for (std::size_t i = 0; i < headerColumns; ++i) addColumn(s.fItems[i]);
  AddDerivedFields();
  for (std::size_t i = headerColumns; i < s.fItems.size(); ++i) addColumn(s.fItems[i]);
  t.ApplyFields();
  // Field numbers are looked up only after ApplyFields, once the whole set of fields has been
  // declared.
  s.FIndicador = t.FieldIndex("Indicador");
  for (TDictItems& item : s.fItems) {
    item.Prop = item.Nazwa.isEmpty() ? -1 : t.FieldIndex(item.Nazwa);
    // A column named Nazwa with a search field gets a second field, fxNazwa. The -1 of other
    // columns tells LoadRowsWith to write no search form.
    item.fxProp = item.InternalFind ? t.FieldIndex(QByteArray("fx" + item.Nazwa)) : -1;
  }
}

int TCustomSynDictionary::FindField(QByteArrayView aName) const {
  return FStore ? FStore->DictTable.FieldIndex(aName) : -1;
}

int TCustomSynDictionary::FindColumnField(QByteArrayView aColumnName, bool aSearchField) const {
  if (!FStore) return -1;
  // Goes through the columns, not the record fields. BuildFields gives Indicador a field without a
  // column, so that field is reached through FindField.
  for (const TDictItems& item : FStore->fItems)
    if (QByteArrayView(item.Nazwa).compare(aColumnName, Qt::CaseInsensitive) == 0)
      return aSearchField ? item.fxProp : item.Prop;
  return -1;
}

int TCustomSynDictionary::ColumnTypeByName(QByteArrayView aColumnName) const {
  if (!FStore) return 0;
  for (const TDictItems& item : FStore->fItems)
    if (QByteArrayView(item.Nazwa).compare(aColumnName, Qt::CaseInsensitive) == 0) return item.DataType;
  // A column whose header kind is missing or unreadable also has code 0, so 0 alone does not prove
  // that the column is absent.
  return 0;
}

QString TCustomSynDictionary::NormalizeSearchText(const QString& aText) const {
  return TrimBlanks(LowerCasePL(aText));
}

bool TCustomSynDictionary::StopPolled() {
  if (!DictStopRequested()) return false;
  // The status change is the signal to Load, which calls Finish only while the status is still
  // dwsInitialization.
  FWorkStatus = dwsFree;
  return true;
}

void TCustomSynDictionary::LoadRows(QByteArrayView aText,
                                    const std::vector<std::pair<qsizetype, qsizetype>>& aLines) {
  LoadRowsWith(aText, aLines, TDictRowRules{});
}

void TCustomSynDictionary::LoadRowsWith(QByteArrayView aText,
                                        const std::vector<std::pair<qsizetype, qsizetype>>& aLines,
                                        const TDictRowRules& aRules, const TDictRowHook& aAfterRow) {
  if (!FBuilding) return;
  TDictTableStore& s = *FBuilding;
  TDictRecordTable& t = s.DictTable;
  const DictItemsArr& items = s.fItems;

  // The columns split into the register's codes, and the fields they fill.
  std::vector<TCodeColumn> codes(items.size(), TCodeColumn::None);
  // The choice is made once per column, before the loop, so no names are compared for each cell. A
  // column is split only if it has kind 13 as well as one of the two names.
  if (aRules.SplitRegisterCodes) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].DataType != 13) continue;
      const QByteArrayView name(items[i].Nazwa);
      if (name.compare("KodGminy", Qt::CaseInsensitive) == 0) codes[i] = TCodeColumn::KodGminy;
      else if (name.compare("KodPowiatu", Qt::CaseInsensitive) == 0) codes[i] = TCodeColumn::KodPowiatu;
    }
  }
  // The targets of the split. A target may carry the same name as the column it is cut from: the
  // KodGminy field receives six characters of the KodGminy cell, not the whole cell.
  const int derivedWoj = t.FieldIndex("KodWojewodztwa");
  const int derivedPow = t.FieldIndex("KodPowiatu");
  const int derivedGmi = t.FieldIndex("KodGminy");
  const int derivedRodz = t.FieldIndex("RodzajGminy");

  TDictCells cells;
  TDictRecordTable::TRecord record = t.NewRecord();
  QByteArray utf8;
  // Counts the header line too, hence n - 1 rows are reserved and the loop starts at 1.
  const int n = static_cast<int>(std::min<std::size_t>(0x7fffffff, aLines.size()));
  t.Reserve(n - 1);
  for (int line = 1; line < n; ++line) {
    // Once some rows are in, the text columns get room for the rest.
    if (line == 1025) t.Reserve(n - 1);
    if (aRules.PollStop && StopPolled()) return;
    const auto& range = aLines[static_cast<std::size_t>(line)];
    SplitDictLine(aText.sliced(range.first, range.second), ',', '"', cells);
    // One record serves all rows, so it must be cleared; otherwise a short row or an empty cell
    // would keep values of the row before.
    record.Clear();
    record.SetInt(s.FIndicador, line);
    // Cells beyond the last column are ignored, and columns beyond the last cell keep their
    // cleared fields.
    const int count = std::min(cells.Count(), static_cast<int>(items.size()));
    for (int i = 0; i < count; ++i) {
      // A stop keeps the cells read so far; loading ends at the next row.
      if (aRules.PollStop && StopPolled()) break;
      const TDictItems& item = items[static_cast<std::size_t>(i)];
      const TCodeColumn code = codes[static_cast<std::size_t>(i)];
      // A column without a field has nowhere to store its cell, unless it is one of the split
      // columns, whose cells go to the derived fields.
      if (item.Prop < 0 && code == TCodeColumn::None) continue;
      const QByteArrayView cell = cells[i];
      switch (DictFieldKindOfCode(item.DataType)) {
        case TDictFieldKind::Boolean:
          record.SetInt(item.Prop, DictBooleanCell(cell) ? 1 : 0);
          break;
        case TDictFieldKind::Int32:
        case TDictFieldKind::Int64: {
          if (cell.isEmpty()) break;  // nothing written: the field stays 0
          const QString text = Cp1250ToUnicode(cell.toByteArray());
          std::int64_t v = 0;
          bool ok = false;
          // Kind 5 has to fit 32 bits, so a larger number is refused here, while the other integer
          // kinds are read with 64 bits.
          if (item.DataType == 5) {
            int v32 = 0;
            ok = TryStrToInt(text, v32);
            v = v32;
          } else {
            ok = TryStrToInt64(text, v);
          }
          // The exception passes through InitializeFrom, which empties the table and throws it on.
          // The row number equals Indicador, with the header as 0. The last two texts are inserted
          // in one call, so a "%4" inside the column name is not taken for a placeholder.
          if (!ok)
            throw ESynDictError(QString::fromUtf8("Słownik %1, wiersz %2, kolumna %3: \"%4\" nie jest liczbą całkowitą.")
                                    .arg(FTableName)
                                    .arg(line)
                                    .arg(QString::fromUtf8(item.Nazwa), text));
          record.SetInt(item.Prop, v);
          break;
        }
        case TDictFieldKind::Currency:
          // Amounts are stored as whole ten-thousandths: "12,34" becomes 123400. Rounding is
          // needed because the product can fall just below the whole number. ValueFor scales the
          // same way, so equal amounts compare equal.
          record.SetInt(item.Prop, std::llround(DictNumberCell(Cp1250ToUnicode(cell.toByteArray())) * 10000.0));
          break;
        case TDictFieldKind::Double: {
          const QString text = QString::fromLatin1(cell);
          record.SetFloat(item.Prop, aRules.DatesAsNumbers ? DictNumberCell(text) : DictDateCell(text));
          break;
        }
        case TDictFieldKind::Text:
          // Empties the buffer but keeps its memory for the next text cell.
          utf8.resize(0);
          AppendCp1250AsUtf8(cell, utf8);
          if (code == TCodeColumn::KodGminy) {
            // The parts are nested prefixes: "0201011" gives "02", "0201", "020101" and the kind
            // "1". The uncut cell is not stored, and no search form is written for it.
            record.SetText(derivedWoj, Utf8Left(utf8, 2));
            record.SetText(derivedPow, Utf8Left(utf8, 4));
            record.SetText(derivedGmi, Utf8Left(utf8, 6));
            record.SetText(derivedRodz, Utf8Mid(utf8, 6, 1));
          } else if (code == TCodeColumn::KodPowiatu) {
            // A county code fills only the first two parts: "0201" gives "02" and "0201".
            record.SetText(derivedWoj, Utf8Left(utf8, 2));
            record.SetText(derivedPow, Utf8Left(utf8, 4));
          } else {
            record.SetText(item.Prop, utf8);
            // The field itself keeps the text as written; only the search field gets the
            // lower-case or normalised form. NormalizeSearchText is virtual, so a concrete table
            // decides that form.
            if (item.fxProp >= 0) {
              const QString text = QString::fromUtf8(utf8);
              record.SetText(item.fxProp,
                             (aRules.NormalizedSearch ? NormalizeSearchText(text) : LowerCasePL(text)).toUtf8());
            }
          }
          break;
        case TDictFieldKind::Other:
          break;
      }
    }
    // The hook runs before Append so that what it changes in the record is stored with the row. It
    // is also called for a row whose cells were cut short by a stop.
    if (aAfterRow) aAfterRow(cells, record);
    t.Append(record);
  }
}

// --- searches ---------------------------------------------------------------

TDictValue TCustomSynDictionary::ValueFor(int aField, const QString& aValue, bool& aConvertible) const {
  // Converts by the same readings as the loader, so that sought and stored values are comparable;
  // a date may be given in either notation. Text is taken as given, without NormalizeSearchText.
  // An integer that cannot be read is reported as not convertible, whereas an unreadable amount or
  // date becomes 0.
  TDictValue v;
  aConvertible = true;
  switch (FStore->DictTable.FieldKind(aField)) {
    case TDictFieldKind::Text:
      v.Text = aValue.toUtf8();
      break;
    case TDictFieldKind::Boolean:
      v.Int = DictBooleanCell(aValue.toUtf8()) ? 1 : 0;
      break;
    case TDictFieldKind::Int32:
    case TDictFieldKind::Int64:
      aConvertible = TryStrToInt64(aValue, v.Int);
      break;
    case TDictFieldKind::Currency:
      v.Int = std::llround(DictNumberCell(aValue) * 10000.0);
      break;
    case TDictFieldKind::Double:
      v.Float = DictDateCell(aValue);
      break;
    case TDictFieldKind::Other:
      aConvertible = false;
      break;
  }
  return v;
}

bool TCustomSynDictionary::FindKey(const QString& aFieldName, const QString& aValue) {
  TStatusGuard status(FWorkStatus);
  QElapsedTimer clock;
  clock.start();
  fFilterInf = aFieldName + QLatin1Char('=') + aValue;
  IndiceAtual = 0;
  IDCount = 0;
  IndexesFounds.clear();
  // Set before the field is looked up, so an unknown field or an unreadable integer leaves an
  // empty filtered view rather than the whole table.
  fFiltered = true;
  const int field = FindField(aFieldName.toUtf8());
  if (field >= 0) {
    bool ok = false;
    const TDictValue v = ValueFor(field, aValue, ok);
    if (ok) FStore->DictTable.FindEqual(field, v, IndexesFounds);
  }
  IDCount = static_cast<int>(IndexesFounds.size());
  SetQueryTime(clock.nsecsElapsed());
  if (IDCount > 0) First();
  return IDCount > 0;
}

bool TCustomSynDictionary::FindKey(const QStringList& aFieldNames, const QStringList& aValues) {
  TStatusGuard status(FWorkStatus);
  fFiltered = true;
  // Surplus names or values without a partner are ignored. With no pairs at all the view is empty
  // and the result false.
  const qsizetype pairs = std::min(aFieldNames.size(), aValues.size());
  fFilterInf.clear();
  for (qsizetype j = 0; j < pairs; ++j) {
    if (j > 0) fFilterInf += QStringLiteral("and");
    // Two pairs are described as "(A=1)and(B=2)".
    fFilterInf += QLatin1Char('(') + aFieldNames[j] + QLatin1Char('=') + aValues[j] + QLatin1Char(')');
  }
  QElapsedTimer clock;
  clock.start();
  IndiceAtual = 0;
  IDCount = 0;
  IndexesFounds.clear();
  // Builds the exception for the caller to throw, after emptying the view, so that a failed search
  // leaves no partial matches behind.
  auto missing = [&](const QString& name) {
    IndexesFounds.clear();
    IDCount = 0;
    SetQueryTime(clock.nsecsElapsed());
    return ESynDictError(QStringLiteral("Field ") + name + QStringLiteral(" not found"));
  };
  const TDictRecordTable& t = FStore->DictTable;
  if (pairs > 0) {
    const int first = FindField(aFieldNames[0].toUtf8());
    if (first < 0) throw missing(aFieldNames[0]);
    bool ok = false;
    const TDictValue v = ValueFor(first, aValues[0], ok);
    // The first pair picks the candidates from the table; each further pair only removes from
    // them.
    if (ok) t.FindEqual(first, v, IndexesFounds);
    // Stops as soon as no candidate is left, so field names after that point are not looked up and
    // raise no error.
    for (qsizetype j = 1; j < pairs && !IndexesFounds.empty(); ++j) {
      const int field = FindField(aFieldNames[j].toUtf8());
      if (field < 0) throw missing(aFieldNames[j]);
      const TDictValue vj = ValueFor(field, aValues[j], ok);
      if (!ok) {
        // A value that cannot be converted matches no row, and since every pair must match, the
        // whole result is empty.
        IndexesFounds.clear();
        break;
      }
      // The entries that differ go; the others keep their order.
      std::erase_if(IndexesFounds, [&](std::int32_t id) { return !t.Equals(field, id, vj); });
    }
  }
  IDCount = static_cast<int>(IndexesFounds.size());
  SetQueryTime(clock.nsecsElapsed());
  if (IDCount > 0) First();
  return IDCount > 0;
}

bool TCustomSynDictionary::FindAllAndFirst() {
  TStatusGuard status(FWorkStatus);
  QElapsedTimer clock;
  clock.start();
  fFiltered = false;
  fFilterInf.clear();
  IndiceAtual = 0;
  IndexesFounds.resize(static_cast<std::size_t>(RecordCount()));
  // Record numbers start at 1: a table of three rows gives 1, 2, 3.
  std::iota(IndexesFounds.begin(), IndexesFounds.end(), 1);
  IDCount = static_cast<int>(IndexesFounds.size());
  First();
  SetQueryTime(clock.nsecsElapsed());
  return IDCount > 0;
}

void TCustomSynDictionary::ClearFilter() {
  FindAllAndFirst();
  // Set here and not in FindAllAndFirst, so only removing the filter changes it.
  FFindResultIsTree = true;
}

void TCustomSynDictionary::EmptyView() {
  // Needed together with the empty array: unfiltered, an empty IndexesFounds would stand for the
  // whole table.
  fFiltered = true;
  IndexesFounds.clear();
  IDCount = 0;
  IndiceAtual = 0;
}

// --- cursor and view --------------------------------------------------------

int TCustomSynDictionary::GetCount() const { return fFiltered ? IDCount : RecordCount(); }

// Tests the table, not the view. Over an empty filtered view the cursor may therefore become 1,
// but GetEOF tests the count first and LoadCurrentRow returns 0.
void TCustomSynDictionary::First() { IndiceAtual = RecordCount() > 0 ? 1 : 0; }

// Moves without a limit, so the cursor can pass the last row; GetEOF then returns true and
// LoadCurrentRow gives 0.
void TCustomSynDictionary::Next() { ++IndiceAtual; }

// An empty view is at its end whatever the cursor (First leaves it at 0).
bool TCustomSynDictionary::GetEOF() const { return GetCount() == 0 || IndiceAtual > GetCount(); }

int TCustomSynDictionary::LoadCurrentRow() const {
  // Turns the cursor into a record number. With IndexesFounds holding 4 and 9, cursor 2 gives
  // record 9 and cursor 3 gives 0.
  if (IndiceAtual < 1) return 0;
  if (!IndexesFounds.empty())
    return IndiceAtual <= static_cast<int>(IndexesFounds.size()) ? IndexesFounds[static_cast<std::size_t>(IndiceAtual - 1)]
                                                                 : 0;
  // No view array: the whole table in order, the cursor names the record.
  if (!fFiltered && FStore->DictTable.HasRecord(IndiceAtual)) return IndiceAtual;
  return 0;
}

int TCustomSynDictionary::ViewID(int aPosition) const {
  if (aPosition < 0) return 0;
  // Same mapping as LoadCurrentRow but from a 0-based position: in an unfiltered table without a
  // view array, position 0 is record 1.
  if (IndexesFounds.empty())
    return !fFiltered && FStore->DictTable.HasRecord(aPosition + 1) ? aPosition + 1 : 0;
  return aPosition < static_cast<int>(IndexesFounds.size()) ? IndexesFounds[static_cast<std::size_t>(aPosition)] : 0;
}

bool TCustomSynDictionary::MoveToPosition(int aPosition) {
  if (aPosition >= 0 && aPosition < GetCount()) {
    IndiceAtual = aPosition + 1;
    return true;
  }
  // A refused position also takes the cursor off its row, so the field getters return their empty
  // values until it is placed again.
  IndiceAtual = 0;
  return false;
}

void TCustomSynDictionary::EnsureView() {
  // The whole table as the view array; the cursor keeps its row.
  if (!fFiltered && IndexesFounds.empty()) {
    IndexesFounds.resize(static_cast<std::size_t>(RecordCount()));
    std::iota(IndexesFounds.begin(), IndexesFounds.end(), 1);
    IDCount = static_cast<int>(IndexesFounds.size());
  }
}

int TCustomSynDictionary::SetIndex(int aIndex) {
  // Fills in the view array first, so that position and record number come from IndexesFounds even
  // if no search has run yet.
  EnsureView();
  return MoveToPosition(aIndex) ? aIndex : -1;
}

int TCustomSynDictionary::GetCurrentIndex() {
  EnsureView();
  // Gives -1 when the cursor is at 0, that is, on no row.
  return IndiceAtual - 1;
}

int TCustomSynDictionary::SetTableID(int aIndex) {
  EnsureView();
  // The index counts rows of the whole table, so a filter is dropped first, even if the index then
  // proves out of range. In that case the cursor is on the first row if there was a filter, and
  // unmoved otherwise.
  if (fFiltered) ClearFilter();
  if (aIndex >= 0 && aIndex < static_cast<int>(IndexesFounds.size())) {
    IndiceAtual = aIndex + 1;
    return aIndex;
  }
  return -1;
}

int TCustomSynDictionary::GetCurrentID() {
  EnsureView();
  if (IndexesFounds.empty()) return -1;
  const int id = LoadCurrentRow();
  // Callers of this method get -1 for no row, while LoadCurrentRow uses 0.
  return id > 0 ? id : -1;
}

QString TCustomSynDictionary::FieldText(int aField) const {
  // Without a current row the four field getters return an empty text, false or 0 and do not touch
  // the record table.
  const int id = LoadCurrentRow();
  return id > 0 ? FStore->DictTable.AsText(aField, id) : QString();
}

bool TCustomSynDictionary::FieldBoolean(int aField) const {
  const int id = LoadCurrentRow();
  return id > 0 && FStore->DictTable.AsBoolean(aField, id);
}

std::int64_t TCustomSynDictionary::FieldInteger(int aField) const {
  const int id = LoadCurrentRow();
  return id > 0 ? FStore->DictTable.AsInteger(aField, id) : 0;
}

double TCustomSynDictionary::FieldFloat(int aField) const {
  const int id = LoadCurrentRow();
  return id > 0 ? FStore->DictTable.AsFloat(aField, id) : 0.0;
}

// --- TAdrDictionary ---------------------------------------------------------

void TAdrDictionary::LoadRows(QByteArrayView aText, const std::vector<std::pair<qsizetype, qsizetype>>& aLines) {
  // The other rules keep their defaults: the stop flag is polled, and kind 8 is read as a date by
  // its dashes.
  TDictRowRules rules;
  rules.SplitRegisterCodes = true;
  rules.NormalizedSearch = true;
  LoadRowsWith(aText, aLines, rules);
}

QString TAdrDictionary::NormalizeSearchText(const QString& aText) const {
  QString s = TCustomSynDictionary::NormalizeSearchText(aText);
  // Street names keep such a beginning, as it may be part of the name. LoadRowsWith uses this
  // method for the stored search fields, so a change here must apply to the sought texts as well.
  if (GetTableName() == QLatin1String("Ulice")) return s;
  // The longer prefix is tested first because it also begins with "m.": the other order would turn
  // "m.st.warszawa" into "st.warszawa".
  if (s.startsWith(QLatin1String("m.st."))) s.remove(QStringLiteral("m.st."));
  else if (s.startsWith(QLatin1String("m."))) s.remove(QStringLiteral("m."));
  return s;
}

void TAdrDictionary::SplitCommuneKind(const QString& aName, QString& aSearchText, QString& aKind) const {
  // The text is in lower case before the suffixes are compared, so the tables below must be in
  // lower case too. "Abc - Wiejska" gives "abc" and kind "2".
  aSearchText = NormalizeSearchText(aName);
  aKind = QStringLiteral("-1");
  struct TSuffix {
    const char* Text;
    const char* Kind;
  };
  static const TSuffix kMf[] = {{" - miejska", "1"}, {" - wiejska", "2"}};
  // None of these suffixes contains another, as " - wiejska" with its blanks does not occur in " -
  // miejsko-wiejska", so their order does not affect the result.
  static const TSuffix kGus[] = {{" - miejska", "1"},
                                 {" - wiejska", "2"},
                                 {" - miejsko-wiejska", "3"},
                                 {" - miasto", "4"},
                                 {" - obszar wiejski", "5"}};
  auto apply = [&](const TSuffix* begin, const TSuffix* end) {
    for (const TSuffix* s = begin; s != end; ++s) {
      const QString suffix = QString::fromLatin1(s->Text);
      if (aSearchText.contains(suffix)) {
        aSearchText.remove(suffix);
        aKind = QString::fromLatin1(s->Kind);
        return;
      }
    }
  };
  // With MfWm only two suffixes are known, so "abc - miasto" stays whole and keeps kind "-1";
  // without it the same text gives "abc" and "4".
  if (MfWm()) apply(std::begin(kMf), std::end(kMf));
  else apply(std::begin(kGus), std::end(kGus));
}
