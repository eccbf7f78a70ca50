#pragma once

// The text of a dictionary resource: its lines and cells, the Windows-1250
// rows turned into UTF-8, and the elapsed-time text of loads and searches.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The cells of one line: each cell's bytes with its enclosing quotes taken
// off and every doubled quote made one. The cells stay valid until the next
// split into the same object.
class TDictCells {
 public:
  int Count() const { return static_cast<int>(FRanges.size()); }
  QByteArrayView operator[](int i) const {
    const auto& r = FRanges[static_cast<std::size_t>(i)];
    return QByteArrayView(FBuffer.data() + r.first, static_cast<qsizetype>(r.second));
  }
  void Clear() {
    FBuffer.clear();
    FRanges.clear();
  }

 private:
  friend void SplitDictLine(QByteArrayView, char, char, TDictCells&);
  void Emit(QByteArrayView raw, char quote);
  std::string FBuffer;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> FRanges;  // offset, length
};

// Splits a line at `delimiter`; a cell beginning with `quote` runs over
// delimiters until a quote that is the line's last character or stands
// before a delimiter and closes the cell, that is, one that leaves the
// quotes seen in the cell balanced (so "a"",b" is one cell, a",b). A line
// ending in the delimiter has a last empty cell; an empty line has none.
void SplitDictLine(QByteArrayView line, char delimiter, char quote, TDictCells& cells);

// Appends the Windows-1250 bytes as UTF-8.
void AppendCp1250AsUtf8(QByteArrayView cp1250, QByteArray& utf8);
QByteArray Cp1250ToUtf8(QByteArrayView cp1250);

// The lines of a text: CR LF, LF or CR ends a line; a break at the very end
// opens no further line. Each entry is the offset and length of a line.
std::vector<std::pair<qsizetype, qsizetype>> DictTextLines(QByteArrayView text);

// An elapsed time as the tables show it: "0us"; under a millisecond the
// whole microseconds ("NNNus"); under a second milliseconds with two
// decimals ("12.34ms"); else seconds with two decimals ("1.23s").
QString DictQueryTimeText(std::int64_t nanoseconds);
