/*
 * Cuts dictionary text into lines and cells and converts Windows-1250 bytes to UTF-8.
 * DictTextLines yields offsets into the text, and SplitDictLine cuts one line into raw cells that
 * TDictCells::Emit unquotes and copies into a shared buffer. The conversion looks up bytes above
 * ASCII in a table built once and copies the rest in runs. A separate helper formats elapsed
 * times.
 */
#include "dictionaries/DictText.h"

#include "platform/CodePage.h"

#include <array>
#include <cstring>

void TDictCells::Emit(QByteArrayView raw, char quote) {
  // The enclosing quotes come off before the doubled ones are reduced. A lone quote is handled
  // apart because it is too short to lose two characters, and it gives an empty cell.
  if (!raw.isEmpty() && raw[0] == quote) raw = raw.size() >= 2 ? raw.sliced(1, raw.size() - 2) : QByteArrayView();
  const std::uint32_t begin = static_cast<std::uint32_t>(FBuffer.size());
  // Every doubled quote made one.
  const char* p = raw.data();
  const char* const end = p + raw.size();
  while (p < end) {
    const char* q = static_cast<const char*>(std::memchr(p, quote, static_cast<std::size_t>(end - p)));
    if (!q) {
      FBuffer.append(p, static_cast<std::size_t>(end - p));
      break;
    }
    // Copies up to and including the quote, then skips a second one right after it. For a"",b the
    // first step appends a" and the next ,b, giving a",b. Quotes inside a cell that does not begin
    // with one are reduced the same way.
    FBuffer.append(p, static_cast<std::size_t>(q - p + 1));
    p = q + 1;
    if (p < end && *p == quote) ++p;
  }
  // An offset and a length are kept, not a pointer, because FBuffer may be reallocated while later
  // cells are added.
  FRanges.emplace_back(begin, static_cast<std::uint32_t>(FBuffer.size()) - begin);
}

// Reads the line cell by cell: an unquoted cell runs to the next delimiter;
// a quoted one to the first quote that stands before a delimiter (or ends
// the line) with the quotes of the cell balanced, else to the line's end.
void SplitDictLine(QByteArrayView line, char delimiter, char quote, TDictCells& cells) {
  cells.Clear();
  const char* const data = line.data();
  const qsizetype n = line.size();
  // Gives n when nothing is found, so callers can use the result as the end of a cell without a
  // special case.
  auto find = [&](qsizetype from, char ch) -> qsizetype {
    if (from >= n) return n;
    const void* hit = std::memchr(data + from, ch, static_cast<std::size_t>(n - from));
    return hit ? static_cast<const char*>(hit) - data : n;
  };
  qsizetype i = 0;
  while (i < n) {
    if (data[i] == delimiter) {  // an empty cell
      cells.Emit({}, quote);
      ++i;
      continue;
    }
    const qsizetype start = i;
    if (data[i] != quote) {
      const qsizetype end = find(i, delimiter);
      cells.Emit(line.sliced(start, end - start), quote);
      // Steps over the delimiter. For the last cell end is n, so i becomes n + 1 and the loop
      // stops.
      i = end + 1;
      continue;
    }
    // Counts the opening quote, so an even number means that every quote of the cell has a
    // partner.
    qsizetype quotes = 1;
    qsizetype at = i + 1;
    for (;;) {
      const qsizetype q = find(at, quote);
      if (q >= n) {  // never closed: the rest of the line
        cells.Emit(line.sliced(start), quote);
        i = n;
        break;
      }
      ++quotes;
      // Both conditions are needed. In "a"",b" the quote at offset 3 stands before a comma but is
      // the third, so the cell goes on; the one at offset 6 is the fourth and ends the line, so it
      // closes the cell.
      if ((q + 1 == n || data[q + 1] == delimiter) && quotes % 2 == 0) {
        cells.Emit(line.sliced(start, q + 1 - start), quote);
        i = q + 2;
        break;
      }
      at = q + 1;
    }
  }
  // The loop stops once the last delimiter is passed, so the empty cell behind it is added here: a
  // line of just the delimiter gives two cells.
  if (n > 0 && data[n - 1] == delimiter) cells.Emit({}, quote);
}

namespace {

struct TCp1250Utf8 {
  std::array<std::array<char, 4>, 256> Bytes{};
  std::array<std::uint8_t, 256> Length{};
  // Converts each of the 256 byte values once. Four bytes per entry are enough, as Windows-1250
  // characters take at most three in UTF-8; the euro sign is one of those.
  TCp1250Utf8() {
    for (int b = 0; b < 256; ++b) {
      const QByteArray one(1, char(b));
      const QByteArray utf8 = Cp1250ToUnicode(one).toUtf8();
      Length[b] = static_cast<std::uint8_t>(utf8.size());
      for (qsizetype i = 0; i < utf8.size() && i < 4; ++i) Bytes[b][static_cast<std::size_t>(i)] = utf8[i];
    }
  }
};

const TCp1250Utf8& Cp1250Table() {
  // Built on the first call; the language makes this initialization safe when several threads
  // arrive at once.
  static const TCp1250Utf8 table;
  return table;
}

}  // namespace

// Adds to what utf8 already holds. The bytes 61 B9 62 come out as 61 C4 85 62: the run "a", the
// table entry for B9, then the run "b".
void AppendCp1250AsUtf8(QByteArrayView cp1250, QByteArray& utf8) {
  const TCp1250Utf8& t = Cp1250Table();
  qsizetype i = 0;
  const qsizetype n = cp1250.size();
  while (i < n) {
    // Runs of ASCII go over whole.
    qsizetype j = i;
    while (j < n && static_cast<unsigned char>(cp1250[j]) < 0x80) ++j;
    if (j > i) utf8.append(cp1250.data() + i, j - i);
    // The text ended within the ASCII run, so there is no byte left to look up.
    if (j >= n) break;
    const unsigned char b = static_cast<unsigned char>(cp1250[j]);
    utf8.append(t.Bytes[b].data(), t.Length[b]);
    i = j + 1;
  }
}

QByteArray Cp1250ToUtf8(QByteArrayView cp1250) {
  QByteArray out;
  // A quarter more than the input is an estimate for the letters that grow; append enlarges the
  // buffer when it falls short.
  out.reserve(cp1250.size() + cp1250.size() / 4);
  AppendCp1250AsUtf8(cp1250, out);
  return out;
}

// For "a\r\nb\rc\n" the entries are (0,1), (3,1) and (5,1). The offsets refer to the caller's
// text, which has to stay alive for as long as they are used.
std::vector<std::pair<qsizetype, qsizetype>> DictTextLines(QByteArrayView text) {
  std::vector<std::pair<qsizetype, qsizetype>> lines;
  const char* const data = text.data();
  const qsizetype n = text.size();
  qsizetype start = 0;
  // The lines of [from, to), a line before a line feed: a lone CR inside
  // ends a line too.
  auto addLine = [&](qsizetype from, qsizetype to) {
    for (;;) {
      const void* cr = from < to ? std::memchr(data + from, '\r', static_cast<std::size_t>(to - from)) : nullptr;
      if (!cr) break;
      const qsizetype at = static_cast<const char*>(cr) - data;
      lines.emplace_back(from, at - from);
      from = at + 1;
    }
    // Added even when empty, because a line feed follows and ends this line; two line feeds in a
    // row therefore keep the blank line between them.
    lines.emplace_back(from, to - from);
  };
  while (start < n) {
    const void* lf = std::memchr(data + start, '\n', static_cast<std::size_t>(n - start));
    if (!lf) {
      // The last line has no break; a CR ends it or opens further lines.
      const qsizetype end = n;
      qsizetype from = start;
      for (;;) {
        const void* cr = std::memchr(data + from, '\r', static_cast<std::size_t>(end - from));
        if (!cr) break;
        const qsizetype at = static_cast<const char*>(cr) - data;
        lines.emplace_back(from, at - from);
        from = at + 1;
      }
      // Unlike addLine, this drops an empty rest, so a text ending in CR gets no extra line.
      if (from < end) lines.emplace_back(from, end - from);
      break;
    }
    const qsizetype at = static_cast<const char*>(lf) - data;
    // The test at > start keeps the look back inside the current line. The CR of a CR LF pair is
    // cut off here, or addLine would take it for a line break of its own.
    const qsizetype end = at > start && data[at - 1] == '\r' ? at - 1 : at;
    addLine(start, end);
    start = at + 1;
  }
  return lines;
}

QString DictQueryTimeText(std::int64_t nanoseconds) {
  // Cuts to whole microseconds first, so 999 ns is shown as "0us" and 1234567 ns becomes 1234 us,
  // shown as "1.23ms".
  const std::int64_t us = nanoseconds / 1000;
  if (us <= 0) return QStringLiteral("0us");
  if (us < 1000) return QString::number(us) + QStringLiteral("us");
  if (us < 1000000) return QString::number(static_cast<double>(us) / 1000.0, 'f', 2) + QStringLiteral("ms");
  return QString::number(static_cast<double>(us) / 1000000.0, 'f', 2) + QStringLiteral("s");
}
