/*
 * Stores rows of typed fields column by column and answers reads and exact searches on them. A
 * caller fills a TRecord, Append spreads its slots over the columns, and Finish trims the storage
 * and sorts the indexes. Each column that stores values gains one entry per appended record, so
 * identifier minus 1 is the row in all of them, and every read relies on that. CompareBytes orders
 * text both when an index is sorted and when it is searched, which keeps the binary search valid.
 * The public readers check the field and the identifier before they touch a column.
 */
#include "dictionaries/DictRecordTable.h"

#include <algorithm>
#include <cstring>

namespace {

// Only A to Z change. Bytes of 0x80 and above pass as they are, so a non-ASCII letter in UTF-8
// matches only byte for byte.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool SameAsciiText(QByteArrayView a, QByteArrayView b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// Byte-wise order of two texts (as unsigned bytes), shorter first on a tie.
int CompareBytes(QByteArrayView a, QByteArrayView b) {
  const qsizetype n = std::min(a.size(), b.size());
  // An empty view may hold a null pointer, which memcmp must not be given even for zero bytes.
  if (n > 0) {
    const int r = std::memcmp(a.data(), b.data(), static_cast<std::size_t>(n));
    // memcmp promises only a sign, so the result is brought to -1 or 1, the values Compare passes
    // on.
    if (r != 0) return r < 0 ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// The kinds whose values Append puts into Ints. The two must agree: a kind listed here but stored
// elsewhere would make AsInteger and AsFloat index an empty vector.
bool IntKind(TDictFieldKind k) {
  return k == TDictFieldKind::Boolean || k == TDictFieldKind::Int32 || k == TDictFieldKind::Int64 ||
         k == TDictFieldKind::Currency;
}

}  // namespace

// The codes are matched one by one instead of being cast, so a code without an enumerator, such as
// 2, becomes Other and its column stores nothing.
TDictFieldKind DictFieldKindOfCode(int code) {
  switch (code) {
    case 1: return TDictFieldKind::Boolean;
    case 5: return TDictFieldKind::Int32;
    case 6: return TDictFieldKind::Int64;
    case 7: return TDictFieldKind::Currency;
    case 8: return TDictFieldKind::Double;
    case 13: return TDictFieldKind::Text;
    default: return TDictFieldKind::Other;
  }
}

TDictRecordTable::TDictRecordTable(QString name) : FName(std::move(name)) {}

// A name that is already there keeps its first kind and index setting; the arguments of the second
// call are dropped. Adding a column after rows exist would leave its vectors shorter than FCount,
// and reads by row would run past their end.
int TDictRecordTable::AddField(const QByteArray& name, TDictFieldKind kind, bool indexed) {
  const int existing = FieldIndex(name);
  if (existing >= 0) return existing;
  TColumn c;
  c.Name = name;
  c.Kind = kind;
  c.Indexed = indexed;
  FFields.push_back(std::move(c));
  return FieldCount() - 1;
}

void TDictRecordTable::ApplyFields() {
  // Storage grows with the rows; nothing to set up beyond the kinds.
}

int TDictRecordTable::FieldIndex(QByteArrayView name) const {
  for (int i = 0; i < FieldCount(); ++i)
    if (SameAsciiText(FFields[static_cast<std::size_t>(i)].Name, name)) return i;
  return -1;
}

const QByteArray& TDictRecordTable::FieldName(int field) const {
  // An empty name with static lifetime, so that a reference can be returned for a field number out
  // of range.
  static const QByteArray none;
  return field >= 0 && field < FieldCount() ? FFields[static_cast<std::size_t>(field)].Name : none;
}

TDictFieldKind TDictRecordTable::FieldKind(int field) const {
  return field >= 0 && field < FieldCount() ? FFields[static_cast<std::size_t>(field)].Kind
                                            : TDictFieldKind::Other;
}

bool TDictRecordTable::FieldIndexed(int field) const {
  return field >= 0 && field < FieldCount() && FFields[static_cast<std::size_t>(field)].Indexed;
}

// --- the record buffer ------------------------------------------------------

void TDictRecordTable::TRecord::SetText(int field, QByteArrayView utf8) {
  // The slots were sized by NewRecord, so this refuses a negative number as well as a field the
  // table did not have at that time.
  if (field < 0 || static_cast<std::size_t>(field) >= FSlots.size()) return;
  TSlot& s = FSlots[static_cast<std::size_t>(field)];
  s.Set = true;
  // The slot keeps offsets, not a pointer, because FText may move as it grows. Setting the same
  // field again appends the new text and points the slot at it; the earlier bytes stay unused
  // until Clear.
  s.Begin = static_cast<std::uint32_t>(FText.size());
  FText.append(utf8);
  s.End = static_cast<std::uint32_t>(FText.size());
}

void TDictRecordTable::TRecord::SetInt(int field, std::int64_t value) {
  if (field < 0 || static_cast<std::size_t>(field) >= FSlots.size()) return;
  TSlot& s = FSlots[static_cast<std::size_t>(field)];
  s.Set = true;
  s.Int = value;
  // Both forms are filled because the record does not know the column's kind; Append picks the one
  // it needs. Int stays exact, while Float rounds integers beyond 2^53 that a double cannot hold.
  s.Float = static_cast<double>(value);
}

void TDictRecordTable::TRecord::SetFloat(int field, double value) {
  if (field < 0 || static_cast<std::size_t>(field) >= FSlots.size()) return;
  TSlot& s = FSlots[static_cast<std::size_t>(field)];
  s.Set = true;
  s.Float = value;
  // The fraction is cut toward zero, so 2.9 leaves 2 in Int. The value must fit 64 bits, since the
  // conversion is undefined outside that range. Currency columns read Int, so their amounts go in
  // through SetInt as units: 12.5 is 125000.
  s.Int = static_cast<std::int64_t>(value);
}

// Resets the slots without removing them, so the buffer can be filled for the next record. A slot
// left set would carry the old value into the next row.
void TDictRecordTable::TRecord::Clear() {
  for (TSlot& s : FSlots) s = TSlot{};
  FText.resize(0);
}

TDictRecordTable::TRecord TDictRecordTable::NewRecord() const {
  TRecord r;
  // One slot for each field that exists now. Append treats a missing slot as unset, so a shorter
  // record is accepted and its last fields get their defaults.
  r.FSlots.resize(FFields.size());
  return r;
}

int TDictRecordTable::Append(const TRecord& record) {
  for (std::size_t f = 0; f < FFields.size(); ++f) {
    TColumn& c = FFields[f];
    // Null stands for "use the default", both for a field never set and for one beyond the
    // record's slots.
    const TRecord::TSlot* s = f < record.FSlots.size() && record.FSlots[f].Set ? &record.FSlots[f] : nullptr;
    switch (c.Kind) {
      case TDictFieldKind::Text:
        if (s && s->End > s->Begin)
          c.Pool.append(record.FText.constData() + s->Begin, static_cast<qsizetype>(s->End - s->Begin));
        // Pushed for an empty cell too, or later rows would shift. The cells "ab", "" and "cde"
        // give the pool "abcde" and the ends 2, 2, 5. The offsets are 32 bits wide, so a column's
        // pool must stay below 4 GiB.
        c.Ends.push_back(static_cast<std::uint32_t>(c.Pool.size()));
        break;
      case TDictFieldKind::Boolean:
        // Any nonzero number is stored as 1, so a search for true with Int = 1 also finds a row
        // that was set with 5.
        c.Ints.push_back(s && s->Int != 0 ? 1 : 0);
        break;
      case TDictFieldKind::Int32:
        // Only the low 32 bits are kept: 4294967297 is stored as 1.
        c.Ints.push_back(s ? static_cast<std::int32_t>(s->Int) : 0);
        break;
      case TDictFieldKind::Int64:
      case TDictFieldKind::Currency:
        c.Ints.push_back(s ? s->Int : 0);
        break;
      case TDictFieldKind::Double:
        c.Floats.push_back(s ? s->Float : 0.0);
        break;
      case TDictFieldKind::Other:
        break;
    }
  }
  // The first record lands in row 0 and gets identifier 1, which leaves 0 free as an identifier
  // that HasRecord refuses.
  return ++FCount;
}

void TDictRecordTable::Reserve(int rows) {
  if (rows <= FCount) return;
  const std::size_t n = static_cast<std::size_t>(rows);
  for (TColumn& c : FFields) {
    switch (c.Kind) {
      case TDictFieldKind::Text:
        c.Ends.reserve(n);
        // The average cell size is known only once rows exist; before that the pool is left to
        // grow by itself. With 100 rows holding 1000 bytes, Reserve(1000) asks for 10 * 1000 * 1.1
        // + 64 = 11064 bytes.
        if (FCount > 0) {
          const double perRow = double(c.Pool.size()) / FCount;
          c.Pool.reserve(static_cast<qsizetype>(perRow * rows * 1.1) + 64);
        }
        break;
      case TDictFieldKind::Double: c.Floats.reserve(n); break;
      case TDictFieldKind::Other: break;
      default: c.Ints.reserve(n); break;
    }
  }
}

// The storage is trimmed before the indexes are built, and squeezing may move a pool, so views
// taken from Utf8 earlier must not be used afterwards. Each index is rebuilt from all rows, so a
// further call after more appends brings it up to date.
void TDictRecordTable::Finish() {
  for (TColumn& c : FFields) {
    c.Pool.squeeze();
    c.Ends.shrink_to_fit();
    c.Ints.shrink_to_fit();
    c.Floats.shrink_to_fit();
    if (c.Indexed && c.Kind != TDictFieldKind::Other) BuildIndex(c);
  }
}

void TDictRecordTable::Clear() {
  for (TColumn& c : FFields) {
    c.Pool = QByteArray();
    c.Ends = {};
    c.Ints = {};
    c.Floats = {};
    // The index has to go together with the rows: FindEqual uses it whenever its length equals
    // FCount, and old row numbers would then point at the wrong cells.
    c.Index = {};
  }
  FCount = 0;
}

void TDictRecordTable::BuildIndex(TColumn& c) {
  const std::uint32_t n = static_cast<std::uint32_t>(FCount);
  c.Index.resize(n);
  if (c.Kind == TDictFieldKind::Text) {
    // Sorted by the first eight bytes (as a big-endian number), the whole
    // text on a tie, and the row among equal texts.
    struct TKey {
      std::uint64_t Prefix;
      std::uint32_t Row;
    };
    // With the prefix next to the row number, most comparisons are settled without reaching into
    // the pool.
    std::vector<TKey> keys(n);
    for (std::uint32_t row = 0; row < n; ++row) {
      const QByteArrayView cell = CellView(c, row);
      // The first byte ends up highest and missing bytes count as 0, so "AB" becomes
      // 0x4142000000000000. Comparing such numbers gives the same order as comparing the bytes
      // unsigned, which the search through CompareBytes needs.
      std::uint64_t prefix = 0;
      for (qsizetype i = 0; i < 8; ++i)
        prefix = prefix << 8 | (i < cell.size() ? static_cast<unsigned char>(cell[i]) : 0u);
      keys[row] = TKey{prefix, row};
    }
    std::sort(keys.begin(), keys.end(), [&](const TKey& a, const TKey& b) {
      if (a.Prefix != b.Prefix) return a.Prefix < b.Prefix;
      // Equal prefixes do not mean equal texts: the cells may differ after the eighth byte, or one
      // may end in zero bytes that look like the padding.
      const int r = CompareBytes(CellView(c, a.Row), CellView(c, b.Row));
      // std::sort does not keep the order of equal elements, so the row number decides and equal
      // texts stay in append order.
      return r != 0 ? r < 0 : a.Row < b.Row;
    });
    for (std::uint32_t i = 0; i < n; ++i) c.Index[i] = keys[i].Row;
    return;
  }
  // Starts from append order. Columns whose values already rise, such as running numbers, pass the
  // is_sorted check below and skip the sort.
  for (std::uint32_t i = 0; i < n; ++i) c.Index[i] = i;
  auto less = [&](std::uint32_t a, std::uint32_t b) {
    return c.Kind == TDictFieldKind::Double ? c.Floats[a] < c.Floats[b] : c.Ints[a] < c.Ints[b];
  };
  // Row numbers in append order come first among equal keys.
  if (!std::is_sorted(c.Index.begin(), c.Index.end(), less))
    std::stable_sort(c.Index.begin(), c.Index.end(), less);
}

// --- reading ----------------------------------------------------------------

QByteArrayView TDictRecordTable::CellView(const TColumn& c, std::uint32_t row) const {
  const std::uint32_t begin = row == 0 ? 0 : c.Ends[row - 1];
  return QByteArrayView(c.Pool.constData() + begin, static_cast<qsizetype>(c.Ends[row] - begin));
}

// The view points into the column's pool, so a later Append, Finish or Clear can invalidate it.
QByteArrayView TDictRecordTable::Utf8(int field, int id) const {
  if (!HasRecord(id) || field < 0 || field >= FieldCount()) return {};
  const TColumn& c = FFields[static_cast<std::size_t>(field)];
  if (c.Kind != TDictFieldKind::Text) return {};
  return CellView(c, static_cast<std::uint32_t>(id - 1));
}

QString TDictRecordTable::AsText(int field, int id) const {
  if (!HasRecord(id) || field < 0 || field >= FieldCount()) return {};
  const TColumn& c = FFields[static_cast<std::size_t>(field)];
  const std::size_t row = static_cast<std::size_t>(id - 1);
  switch (c.Kind) {
    case TDictFieldKind::Text: return QString::fromUtf8(CellView(c, static_cast<std::uint32_t>(row)));
    // Seventeen significant digits are enough to read the same double back, at the price of texts
    // such as 0.10000000000000001 for 0.1.
    case TDictFieldKind::Double: return QString::number(c.Floats[row], 'g', 17);
    case TDictFieldKind::Currency: {
      const std::int64_t v = c.Ints[row];
      // Whole amounts are written without decimals, all others with four: 120000 gives "12" and
      // 125000 gives "12.5000".
      if (v % 10000 == 0) return QString::number(v / 10000);
      return QString::number(static_cast<double>(v) / 10000.0, 'f', 4);
    }
    case TDictFieldKind::Other: return {};
    default: return QString::number(c.Ints[row]);
  }
}

std::int64_t TDictRecordTable::AsInteger(int field, int id) const {
  if (!HasRecord(id) || field < 0 || field >= FieldCount()) return 0;
  const TColumn& c = FFields[static_cast<std::size_t>(field)];
  const std::size_t row = static_cast<std::size_t>(id - 1);
  // A Currency value comes back in its stored units, so 12.5 reads as 125000 here and as 12.5 from
  // AsFloat.
  if (IntKind(c.Kind)) return c.Ints[row];
  if (c.Kind == TDictFieldKind::Double) return static_cast<std::int64_t>(c.Floats[row]);
  if (c.Kind == TDictFieldKind::Text) {
    bool ok = false;
    const qint64 v = CellView(c, static_cast<std::uint32_t>(row)).toLongLong(&ok);
    // Text that is not entirely a number reads as 0, so it can't be told from a stored "0".
    return ok ? v : 0;
  }
  return 0;
}

double TDictRecordTable::AsFloat(int field, int id) const {
  if (!HasRecord(id) || field < 0 || field >= FieldCount()) return 0;
  const TColumn& c = FFields[static_cast<std::size_t>(field)];
  const std::size_t row = static_cast<std::size_t>(id - 1);
  if (c.Kind == TDictFieldKind::Double) return c.Floats[row];
  // Must come before the IntKind test, which also holds for Currency and would return the
  // undivided units.
  if (c.Kind == TDictFieldKind::Currency) return static_cast<double>(c.Ints[row]) / 10000.0;
  if (IntKind(c.Kind)) return static_cast<double>(c.Ints[row]);
  if (c.Kind == TDictFieldKind::Text) {
    bool ok = false;
    const double v = CellView(c, static_cast<std::uint32_t>(row)).toDouble(&ok);
    return ok ? v : 0;
  }
  return 0;
}

// Negative, 0 or positive as the cell stands before, at or after the value. The column must not be
// of kind Other: the default branch would read from an empty Ints, so Equals and FindEqual turn
// that kind away first.
int TDictRecordTable::Compare(const TColumn& c, std::uint32_t row, const TDictValue& value) const {
  switch (c.Kind) {
    case TDictFieldKind::Text: return CompareBytes(CellView(c, row), value.Text);
    case TDictFieldKind::Double: {
      const double v = c.Floats[row];
      return v < value.Float ? -1 : (value.Float < v ? 1 : 0);
    }
    default: {
      const std::int64_t v = c.Ints[row];
      return v < value.Int ? -1 : (value.Int < v ? 1 : 0);
    }
  }
}

bool TDictRecordTable::Equals(int field, int id, const TDictValue& value) const {
  if (!HasRecord(id) || field < 0 || field >= FieldCount()) return false;
  const TColumn& c = FFields[static_cast<std::size_t>(field)];
  if (c.Kind == TDictFieldKind::Other) return false;
  return Compare(c, static_cast<std::uint32_t>(id - 1), value) == 0;
}

void TDictRecordTable::FindEqual(int field, const TDictValue& value, std::vector<std::int32_t>& ids) const {
  if (field < 0 || field >= FieldCount()) return;
  const TColumn& c = FFields[static_cast<std::size_t>(field)];
  if (c.Kind == TDictFieldKind::Other) return;
  // Rows appended after Finish make the index shorter than FCount; the search then visits the rows
  // instead of missing the new ones.
  if (c.Indexed && c.Index.size() == static_cast<std::size_t>(FCount)) {
    // Two binary searches bound the run of equal rows. With the values 5, 3, 5 the index is 1, 0,
    // 2; a search for 5 gives lo = 1 and hi = 3, hence the identifiers 1 and 3.
    auto lo = std::partition_point(c.Index.begin(), c.Index.end(),
                                   [&](std::uint32_t row) { return Compare(c, row, value) < 0; });
    auto hi = std::partition_point(lo, c.Index.end(),
                                   [&](std::uint32_t row) { return Compare(c, row, value) == 0; });
    ids.reserve(ids.size() + static_cast<std::size_t>(hi - lo));
    for (auto it = lo; it != hi; ++it) ids.push_back(static_cast<std::int32_t>(*it + 1));
    return;
  }
  if (c.Kind == TDictFieldKind::Text) {
    // The visit of every row compares the cells in place, in the pool.
    const char* pool = c.Pool.constData();
    const qsizetype n = value.Text.size();
    const char* key = value.Text.constData();
    std::uint32_t begin = 0;
    for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(FCount); ++row) {
      const std::uint32_t end = c.Ends[row];
      // The length is compared first, so memcmp runs only on cells of the right size. The test for
      // n == 0 accepts empty cells without handing memcmp a possibly null key.
      if (static_cast<qsizetype>(end - begin) == n && (n == 0 || std::memcmp(pool + begin, key, std::size_t(n)) == 0))
        ids.push_back(static_cast<std::int32_t>(row + 1));
      // The end of this cell is the start of the next, also when the row did not match.
      begin = end;
    }
    return;
  }
  for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(FCount); ++row)
    if (Compare(c, row, value) == 0) ids.push_back(static_cast<std::int32_t>(row + 1));
}

std::size_t TDictRecordTable::MemoryUsage() const {
  std::size_t n = sizeof(*this);
  for (const TColumn& c : FFields) {
    // Capacities are counted, not sizes, so the result drops when Finish gives spare room back.
    n += sizeof(TColumn) + static_cast<std::size_t>(c.Name.capacity()) + static_cast<std::size_t>(c.Pool.capacity());
    n += c.Ends.capacity() * sizeof(std::uint32_t) + c.Ints.capacity() * sizeof(std::int64_t) +
         c.Floats.capacity() * sizeof(double) + c.Index.capacity() * sizeof(std::uint32_t);
  }
  return n;
}
