/*
 * Turns dictionary tables into comma-separated Windows-1250 text, compresses it and saves one file
 * per table. A header line describes the columns, and each column's kind then decides how its
 * cells are written. A table is built and packed in memory before its file is opened, so a bad row
 * or character raises EGenDictError with that file untouched.
 */
#include "tools/gen_dict/DictWriter.h"

#include "platform/CodePage.h"
#include "vosk2lib/UVosk2ZLib.h"

#include <QDir>
#include <QSaveFile>

namespace gen_dict {

// Ignores letter case and returns the first match, or -1 when there is none, so callers must test
// the result before indexing.
int TDictTable::Column(const QByteArray& name) const {
  for (std::size_t i = 0; i < Columns.size(); ++i)
    if (Columns[i].Name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

namespace {

QByteArray Encode(const QString& text, const TDictTable& table) {
  const QByteArray bytes = UnicodeToCp1250(text);
  // Converting back exposes characters the code page lacks, since they do not survive the round
  // trip.
  if (Cp1250ToUnicode(bytes) != text)
    throw EGenDictError(QStringLiteral("%1: \"%2\" has characters outside Windows-1250").arg(table.Resource, text));
  return bytes;
}

}  // namespace

QByteArray DictTableText(const TDictTable& table) {
  QByteArray out;
  for (std::size_t i = 0; i < table.Columns.size(); ++i) {
    const TDictColumn& c = table.Columns[i];
    if (i > 0) out += ',';
    // A searchable column X of kind 13 gives "X;13;1".
    out += c.Name + ';' + QByteArray::number(c.Kind) + ';' + (c.Search ? '1' : '0');
  }
  out += "\r\n";
  for (const QStringList& row : table.Rows) {
    // Checked first because the loop below indexes the row by column number.
    if (row.size() != static_cast<qsizetype>(table.Columns.size()))
      throw EGenDictError(QStringLiteral("%1: a row of %2 cells, %3 columns expected: %4")
                              .arg(table.Resource)
                              .arg(row.size())
                              .arg(table.Columns.size())
                              .arg(row.join(QLatin1Char(';'))));
    for (std::size_t i = 0; i < table.Columns.size(); ++i) {
      if (i > 0) out += ',';
      const QString& cell = row[static_cast<qsizetype>(i)];
      // An empty cell leaves nothing between its commas, so an empty kind 1 cell stays blank
      // instead of becoming F.
      if (cell.isEmpty()) continue;
      switch (table.Columns[i].Kind) {
        case 13: {
          QByteArray bytes = Encode(cell, table);
          // Inner quotes are doubled: a "b" is written as "a ""b""".
          bytes.replace('"', "\"\"");
          out += '"' + bytes + '"';
          break;
        }
        case 1:
          out += (cell == QLatin1String("T") || cell == QLatin1String("1")) ? 'T' : 'F';
          break;
        default:
          out += Encode(cell, table);
          break;
      }
    }
    out += "\r\n";
  }
  return out;
}

QByteArray PackDictTable(const TDictTable& table) { return ZLibCompress(DictTableText(table), 9); }

void WriteDictTables(const std::vector<TDictTable>& tables, const QString& folder) {
  if (!QDir().mkpath(folder)) throw EGenDictError(QStringLiteral("cannot create %1").arg(folder));
  for (const TDictTable& t : tables) {
    const QByteArray packed = PackDictTable(t);
    const QString path = QDir(folder).filePath(t.Resource);
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write keeps the old file; tables
    // saved earlier in the loop stay written.
    if (!file.open(QIODevice::WriteOnly) || file.write(packed) != packed.size() || !file.commit())
      throw EGenDictError(QStringLiteral("cannot write %1").arg(path));
  }
}

}  // namespace gen_dict
