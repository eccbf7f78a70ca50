#pragma once

// The dictionary table: one read-only table loaded once from a packed
// resource of the program, with exact searches, a filtered view and a
// cursor.
//
// The loaded rows (TDictTableStore) are built by the object that loads them
// and then shared read-only: any number of table objects may view one
// store, from any thread, each with its own view and cursor
// (CreateDictionaryView). A table object itself serves one thread at a time;
// its WorkStatus is the one member other threads read while it loads.
//
// The resource of a table named N is the RCDATA named N with every "."
// made "_" and "_DICT" appended (any letter case): one zlib stream of CR LF
// lines, a header of "name;kind;search" cells, then one row per line in
// Windows-1250, cells separated by ",", texts in double quotes.

#include "dictionaries/DictRecordTable.h"
#include "dictionaries/Mapuk_Intf.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class TDictCells;

enum TDictionaryWorkStatus : std::uint8_t {
  dwsNoInit = 0,          // created, nothing loaded (also: no resource)
  dwsInitialization = 1,  // loading
  dwsWork = 2,            // a search is running
  dwsOk = 3,              // loaded and idle
  dwsFree = 4,            // loading was stopped, or the table is going
};

// The program-wide request to stop loading tables (the program is ending).
// Every loading table polls it for each row and cell.
bool DictStopRequested();
void SetDictStopRequested(bool aValue);

// A dictionary error: a field named in a search that the table lacks
// ("Field X not found"), or a cell an integer column cannot read.
class ESynDictError : public std::runtime_error {
 public:
  explicit ESynDictError(const QString& message);
  const QString& Message() const { return FMessage; }

 private:
  QString FMessage;
};

// One column of a table.
struct TDictItems {
  QByteArray Nazwa;             // the column name (UTF-8)
  std::uint8_t DataType = 0;    // the field-kind code of the header
  bool InternalFind = false;    // the column has a search field
  int Prop = -1;                // its field in the record table, -1 when none
  int fxProp = -1;              // its search field "fx" + name, -1 when none
};
using DictItemsArr = std::vector<TDictItems>;

// The loaded rows of a table with its columns.
struct TDictTableStore {
  explicit TDictTableStore(const QString& aTableName) : DictTable(aTableName) {}
  TDictRecordTable DictTable;
  std::vector<QByteArray> fCvsHeader;  // header columns, then derived ones
  DictItemsArr fItems;                 // parallel to fCvsHeader
  int FIndicador = -1;                 // the row's line number in the resource
};

class TCustomSynDictionary : public virtual ISynDict2 {
 public:
  // A table named aTableName, not loaded yet (dwsNoInit): Initialize loads
  // it. aFileName is kept for the caller; tables live in memory only.
  TCustomSynDictionary(bool aWmMf, const QString& aTableName, const QString& aFileName, bool aUpper);
  ~TCustomSynDictionary() override;
  TCustomSynDictionary(const TCustomSynDictionary&) = delete;
  TCustomSynDictionary& operator=(const TCustomSynDictionary&) = delete;

  // Loads the program's resource of the table, then positions the cursor
  // (or, when a stop was requested, empties the table with dwsFree). A
  // missing or unreadable resource leaves an empty table in dwsNoInit. A
  // cell an integer column cannot read raises ESynDictError; the table is
  // then empty and dwsFree.
  void Initialize();
  // The same from the packed bytes of a resource.
  void InitializeFrom(QByteArrayView aPacked);
  // A view of rows another table has loaded (they stay shared).
  void InitializeView(std::shared_ptr<const TDictTableStore> aStore);

  // The loaded rows (none before loading), to be shared by further views.
  std::shared_ptr<const TDictTableStore> Store() const { return FStore; }
  // The resource name of a table name ("Wojewodztwa" → "Wojewodztwa_DICT").
  static QString ResourceName(const QString& aTableName);
  // Largest inflated resource accepted.
  static constexpr qsizetype kMaxResourceSize = qsizetype(256) * 1024 * 1024;

  TDictionaryWorkStatus WorkStatus() const { return FWorkStatus.load(); }
  const QString& QueryTime() const { return fQueryTime; }
  bool Filtered() const { return fFiltered; }
  const QString& FilterInf() const { return fFilterInf; }
  bool MfWm() const { return fWmMf; }
  bool AsUpper() const { return fUpper; }
  bool FindResultIsTree() const { return FFindResultIsTree; }
  const QString& FileName() const { return fFileName; }
  const std::vector<QByteArray>& CvsHeader() const;
  const DictItemsArr& Items() const;
  // Rows of the whole table.
  int RecordCount() const;

  // --- searches ---
  // Rows whose field equals the value (converted to the field's kind);
  // true when any matched. A field the table lacks matches nothing.
  bool FindKey(const QString& aFieldName, const QString& aValue);
  // Rows matching every pair; raises ESynDictError "Field X not found" for
  // a field the table lacks.
  bool FindKey(const QStringList& aFieldNames, const QStringList& aValues);
  // The view of all rows, cursor on the first.
  bool FindAllAndFirst();

  // --- ISynDict / ISynDict2 ---
  QString GetTableName() const override { return FTableName; }
  QString GetQueryTime() const override { return fQueryTime; }
  int GetCount() const override;
  bool GetMfWm() const override { return fWmMf; }
  bool GetAsUpper() const override { return fUpper; }
  void SetAsUpper(bool aValue) override { fUpper = aValue; }
  bool GetFiltered() const override { return fFiltered; }
  QString GetFilterInf() const override { return fFilterInf; }
  bool GetEOF() const override;
  void First() override;
  void Next() override;
  void ClearFilter() override;
  int SetIndex(int aIndex) override;
  int GetCurrentIndex() override;
  int SetTableID(int aIndex) override;
  int GetCurrentID() override;
  bool GetFindResultIsTree() const override { return FFindResultIsTree; }
  void SetFindResultIsTree(bool aValue) override { FFindResultIsTree = aValue; }

  // The identifier of the view's entry at a position (from 0), 0 when none
  // (reads nothing, moves nothing).
  int ViewID(int aPosition) const;

 protected:
  // --- the steps of loading, for the concrete tables ---
  // Stores the data rows (lines 2 on).
  virtual void LoadRows(QByteArrayView aText, const std::vector<std::pair<qsizetype, qsizetype>>& aLines);
  // Adds columns the header lacks (AddDerivedField).
  virtual void AddDerivedFields() {}
  // Creates the record fields while loading, and in every case resolves
  // the columns' fields; a concrete table calls the base first, then looks
  // up the fields its getters read (FindField).
  virtual void BuildFields();
  // The search form of a text: lower case, blanks trimmed.
  virtual QString NormalizeSearchText(const QString& aText) const;

  // A derived column (from AddDerivedFields).
  void AddDerivedField(const QByteArray& aName, std::uint8_t aDataType, bool aInternalFind);
  // The record field of a name (ignoring ASCII case), -1 when none.
  int FindField(QByteArrayView aName) const;
  // The field of a column, or its search field; -1 when none.
  int FindColumnField(QByteArrayView aColumnName, bool aSearchField) const;
  // The kind code of a column, 0 when the table has no such column.
  int ColumnTypeByName(QByteArrayView aColumnName) const;

  // How LoadRowsWith reads the cells of a row.
  struct TDictRowRules {
    bool PollStop = true;              // the stop flag polled per row and cell
    bool SplitRegisterCodes = false;   // KodGminy and KodPowiatu cells split
    bool NormalizedSearch = false;     // search fields by NormalizeSearchText, else lower case
    bool DatesAsNumbers = false;       // kind 8 read as a number only
  };
  // Called after a row's cells are set, before the row is appended.
  using TDictRowHook = std::function<void(const TDictCells&, TDictRecordTable::TRecord&)>;
  // The loading loop over lines 2 on (a row's Indicador is its line number
  // from 1). A cell an integer column cannot read raises ESynDictError.
  void LoadRowsWith(QByteArrayView aText, const std::vector<std::pair<qsizetype, qsizetype>>& aLines,
                    const TDictRowRules& aRules, const TDictRowHook& aAfterRow = {});
  // Whether loading should stop; marks the table dwsFree when it should.
  bool StopPolled();
  // The record table being loaded (only during loading).
  TDictRecordTable& BuildingTable();

  // --- cursor and view ---
  // The record under the cursor, 0 when none.
  int LoadCurrentRow() const;
  // Cursor to a position of the view (from 0): true when there is a row.
  bool MoveToPosition(int aPosition);
  void EnsureView();
  // An empty search result: filtered, nothing in it, cursor at 0.
  void EmptyView();
  // The cursor row's field as text (UTF-8 of text fields), "" when none.
  QString FieldText(int aField) const;
  bool FieldBoolean(int aField) const;
  std::int64_t FieldInteger(int aField) const;
  double FieldFloat(int aField) const;
  const TDictRecordTable* Table() const { return FStore ? &FStore->DictTable : nullptr; }

  bool fWmMf;
  bool fUpper;
  QString fQueryTime;
  bool fFiltered = false;
  int IDCount = 0;
  std::vector<std::int32_t> IndexesFounds;
  int IndiceAtual = 0;  // the cursor: a 1-based position in the view, 0 none
  QString fFileName;
  QString fFilterInf;
  std::atomic<TDictionaryWorkStatus> FWorkStatus{dwsNoInit};
  bool FFindResultIsTree = false;

 private:
  void Load(QByteArrayView aText);
  void AfterConstruction();
  TDictValue ValueFor(int aField, const QString& aValue, bool& aConvertible) const;
  void SetQueryTime(std::int64_t aNanoseconds);

  QString FTableName;
  std::shared_ptr<TDictTableStore> FBuilding;  // while loading
  std::shared_ptr<const TDictTableStore> FStore;
};

// The base of every table of the program: dates by their dash positions,
// commune and county codes split into their parts, search forms without
// the city prefixes, and the commune-name splitting of the register tables.
class TAdrDictionary : public TCustomSynDictionary {
 public:
  using TCustomSynDictionary::TCustomSynDictionary;

  // The search form of a commune name and the commune kind its suffix
  // names ("-1" when none): " - miejska" "1", " - wiejska" "2", and without
  // MfWm also " - miejsko-wiejska" "3", " - miasto" "4", " - obszar
  // wiejski" "5"; the suffix is removed. Undoes GetNazwaGminy's suffix.
  void SplitCommuneKind(const QString& aName, QString& aSearchText, QString& aKind) const;

 protected:
  void LoadRows(QByteArrayView aText, const std::vector<std::pair<qsizetype, qsizetype>>& aLines) override;
  // Lower case, trimmed, and (except in the street table) without a leading
  // "m.st." or "m.": every occurrence of that prefix removed.
  QString NormalizeSearchText(const QString& aText) const override;
};

// The base of the row objects: a snapshot of one row.
class TDictItem : public virtual IDictItem {
 public:
  TDictItem(bool aWmMf, const QString& aOpis, bool aUpper) : fWmMf(aWmMf), fUpper(aUpper), fOpis(aOpis) {}
  bool GetMfWm() const override { return fWmMf; }
  bool GetAsUpper() const override { return fUpper; }
  QString GetOpis() const override { return fOpis; }

 protected:
  bool fWmMf;
  bool fUpper;
  QString fOpis;
};

// Cell readings shared by the loaders.
// A date "dd-MM-yyyy" or "yyyy-MM-dd" (told by the positions of its first
// two dashes) as a day number, 0 when it is no date; a cell without two
// dashes read as a number (0 when unreadable).
double DictDateCell(const QString& aCell);
// A number in the Polish or the plain notation ("1,5" or "1.5"), 0 when
// unreadable.
double DictNumberCell(const QString& aCell);
// "1", "T" or "t".
bool DictBooleanCell(QByteArrayView aCell);

// A loaded table of class T (any letter case of the resource name).
template <class T>
std::shared_ptr<T> CreateDictionary(bool aWmMf, const QString& aTableName, const QString& aFileName = {},
                                    bool aUpper = false) {
  auto table = std::make_shared<T>(aWmMf, aTableName, aFileName, aUpper);
  table->Initialize();
  return table;
}

// A further view of the rows `source` has loaded: same class, name and
// flags, its own view and cursor (on the first row).
template <class T>
std::shared_ptr<T> CreateDictionaryView(const T& source) {
  auto view = std::make_shared<T>(source.MfWm(), source.GetTableName(), source.FileName(), source.AsUpper());
  view->InitializeView(source.Store());
  return view;
}
