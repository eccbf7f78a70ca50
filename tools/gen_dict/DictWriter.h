#pragma once

// Writing a dictionary table as the program carries it: an ASCII header of
// "name;kind;search" cells, one Windows-1250 row per line, text cells in
// double quotes with inner quotes doubled, numbers and booleans bare, an
// empty cell as nothing, every line ended by CR LF, all in one zlib stream.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace gen_dict {

class EGenDictError : public std::runtime_error {
 public:
  explicit EGenDictError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

struct TDictColumn {
  QByteArray Name;
  int Kind = 13;        // 1 boolean, 5/6 integer, 7 currency, 8 date or number, 13 text
  bool Search = false;  // the column gets a search field
};

struct TDictTable {
  QString Resource;  // "POWIATY_DICT"
  std::vector<TDictColumn> Columns;
  std::vector<QStringList> Rows;  // one text per column; booleans "T" or ""

  int Column(const QByteArray& name) const;  // -1 when none
};

// The unpacked text (Windows-1250). Raises EGenDictError for a text the
// code page cannot hold or a row of the wrong width.
QByteArray DictTableText(const TDictTable& table);
// The resource: the text in one zlib stream.
QByteArray PackDictTable(const TDictTable& table);
// Writes every table into the folder as a file named after its resource.
void WriteDictTables(const std::vector<TDictTable>& tables, const QString& folder);

}  // namespace gen_dict
