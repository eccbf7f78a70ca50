#pragma once

// TDictRecordTable: the in-memory record table under every dictionary.
//
// Column storage: a text column keeps all its cells in one UTF-8 pool with
// the end offset of each row's cell (no heap string per cell), the other
// kinds one vector of values each. Records get the identifiers 1, 2, 3 ...
// in the order they are appended. An indexed field keeps a sorted index of
// the rows (text compared byte by byte, numbers by value), so an exact
// search is a binary search; a field without index is searched by visiting
// every row in order.
//
// A table is built on one thread (AddField, ApplyFields, Append, Finish),
// then only read: every const member answers from any thread at once.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

// Field kinds by their codes in a dictionary header. Any other code gives
// a field that holds nothing.
enum class TDictFieldKind : std::uint8_t {
  Other = 0,
  Boolean = 1,
  Int32 = 5,
  Int64 = 6,
  Currency = 7,  // fixed point, four decimals, stored as units of 1/10000
  Double = 8,    // a number, or a date as a day number
  Text = 13,     // UTF-8
};

// The kind of a header code (Other for an unknown code).
TDictFieldKind DictFieldKindOfCode(int code);

// One value in the form a field stores it; which member counts follows the
// field's kind.
struct TDictValue {
  std::int64_t Int = 0;  // Boolean (0/1), Int32, Int64, Currency units
  double Float = 0;      // Double
  QByteArray Text;       // Text (UTF-8)
};

class TDictRecordTable {
 public:
  explicit TDictRecordTable(QString name = {});

  const QString& Name() const { return FName; }

  // Adds a field; its number, or the number of the field of that name
  // (ignoring ASCII case) when there is one already. Fields are added
  // before the first record.
  int AddField(const QByteArray& name, TDictFieldKind kind, bool indexed = false);
  // Ends the adding of fields: the columns get their storage.
  void ApplyFields();

  int FieldCount() const { return static_cast<int>(FFields.size()); }
  // The field of that name without regard to ASCII case; -1 when none.
  int FieldIndex(QByteArrayView name) const;
  const QByteArray& FieldName(int field) const;
  TDictFieldKind FieldKind(int field) const;  // Other for -1
  bool FieldIndexed(int field) const;

  // The record being built: every field at its empty default (empty text,
  // 0, false) until set. Setting a field that does not exist does nothing.
  class TRecord {
   public:
    void SetText(int field, QByteArrayView utf8);
    void SetInt(int field, std::int64_t value);
    void SetFloat(int field, double value);
    void Clear();

   private:
    friend class TDictRecordTable;
    struct TSlot {
      bool Set = false;
      std::int64_t Int = 0;
      double Float = 0;
      std::uint32_t Begin = 0, End = 0;  // text in FText
    };
    std::vector<TSlot> FSlots;
    QByteArray FText;
  };
  // A record buffer for this table, at its defaults.
  TRecord NewRecord() const;
  // Appends the record; its identifier.
  int Append(const TRecord& record);
  // Room for `rows` records in all: the columns' vectors, and for a text
  // column as many bytes per row as its cells have taken so far.
  void Reserve(int rows);
  // Builds the indexes and gives back spare room; the table is read-only
  // afterwards.
  void Finish();
  // Removes every record (the fields stay).
  void Clear();

  // Records are numbered 1 ... Count().
  int Count() const { return FCount; }
  bool HasRecord(int id) const { return id >= 1 && id <= FCount; }

  // Reading one field of a record. A field or record that does not exist
  // reads as an empty text, 0 or false.
  // The stored UTF-8 of a text field (empty for the other kinds); valid
  // while the table lives.
  QByteArrayView Utf8(int field, int id) const;
  // Any kind as text: a number in decimal, a boolean as "1" or "0".
  QString AsText(int field, int id) const;
  std::int64_t AsInteger(int field, int id) const;
  double AsFloat(int field, int id) const;
  bool AsBoolean(int field, int id) const { return AsInteger(field, id) != 0; }

  // Whether the record's field holds exactly the value (bytes of a text,
  // the number of the other kinds; never for a field of kind Other).
  bool Equals(int field, int id, const TDictValue& value) const;
  // Every identifier whose field holds the value, appended to `ids`: in
  // index order for an indexed field (equal keys in the order they were
  // appended), else in order of appending.
  void FindEqual(int field, const TDictValue& value, std::vector<std::int32_t>& ids) const;

  // Bytes held by the columns and indexes.
  std::size_t MemoryUsage() const;

 private:
  struct TColumn {
    QByteArray Name;
    TDictFieldKind Kind = TDictFieldKind::Other;
    bool Indexed = false;
    QByteArray Pool;                   // Text: every cell, one after another
    std::vector<std::uint32_t> Ends;   // Text: end of row i's cell in Pool
    std::vector<std::int64_t> Ints;    // Boolean, Int32, Int64, Currency
    std::vector<double> Floats;        // Double
    std::vector<std::uint32_t> Index;  // sorted row numbers from 0
  };
  QByteArrayView CellView(const TColumn& c, std::uint32_t row) const;
  int Compare(const TColumn& c, std::uint32_t row, const TDictValue& value) const;
  void BuildIndex(TColumn& c);

  QString FName;
  std::vector<TColumn> FFields;
  int FCount = 0;
};
