#include "dictionaries/DictText.h"

#include "platform/CodePage.h"

#include <array>

void TDictCells::Emit(QByteArrayView raw, char quote) {
  if (!raw.isEmpty() && raw[0] == quote) raw = raw.size() >= 2 ? raw.sliced(1, raw.size() - 2) : QByteArrayView();
  const std::uint32_t begin = static_cast<std::uint32_t>(FBuffer.size());
  for (qsizetype i = 0; i < raw.size(); ++i) {
    FBuffer.push_back(raw[i]);
    if (raw[i] == quote && i + 1 < raw.size() && raw[i + 1] == quote) ++i;
  }
  FRanges.emplace_back(begin, static_cast<std::uint32_t>(FBuffer.size()) - begin);
}

void SplitDictLine(QByteArrayView line, char delimiter, char quote, TDictCells& cells) {
  cells.Clear();
  const qsizetype n = line.size();
  // The cell being read is always line[start, start + length).
  int state = 0;  // 0 start of a cell, 1 inside, 2 the cell has ended
  qsizetype start = 0, length = 0;
  bool quoted = false;
  qsizetype quotes = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char ch = line[i];
    switch (state) {
      case 0:
        if (ch == delimiter) {
          cells.Emit({}, quote);
        } else {
          state = 1;
          start = i;
          length = 1;
          quoted = ch == quote;
          quotes = quoted ? 1 : 0;
        }
        break;
      case 1:
        if (ch == delimiter && !quoted) {
          cells.Emit(line.sliced(start, length), quote);
          length = 0;
          state = 0;
        } else if (ch == quote && (i + 1 == n || line[i + 1] == delimiter) && (!quoted || (quotes + 1) % 2 == 0)) {
          ++length;
          ++quotes;
          state = 2;
        } else {
          ++length;
          if (ch == quote) ++quotes;
        }
        break;
      default:  // the delimiter after a closing quote
        cells.Emit(line.sliced(start, length), quote);
        length = 0;
        state = 0;
        break;
    }
  }
  if (length > 0) cells.Emit(line.sliced(start, length), quote);
  if (n > 0 && line[n - 1] == delimiter) cells.Emit({}, quote);
}

namespace {

struct TCp1250Utf8 {
  std::array<std::array<char, 4>, 256> Bytes{};
  std::array<std::uint8_t, 256> Length{};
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
  static const TCp1250Utf8 table;
  return table;
}

}  // namespace

void AppendCp1250AsUtf8(QByteArrayView cp1250, QByteArray& utf8) {
  const TCp1250Utf8& t = Cp1250Table();
  qsizetype i = 0;
  const qsizetype n = cp1250.size();
  while (i < n) {
    // Runs of ASCII go over whole.
    qsizetype j = i;
    while (j < n && static_cast<unsigned char>(cp1250[j]) < 0x80) ++j;
    if (j > i) utf8.append(cp1250.data() + i, j - i);
    if (j >= n) break;
    const unsigned char b = static_cast<unsigned char>(cp1250[j]);
    utf8.append(t.Bytes[b].data(), t.Length[b]);
    i = j + 1;
  }
}

QByteArray Cp1250ToUtf8(QByteArrayView cp1250) {
  QByteArray out;
  out.reserve(cp1250.size() + cp1250.size() / 4);
  AppendCp1250AsUtf8(cp1250, out);
  return out;
}

std::vector<std::pair<qsizetype, qsizetype>> DictTextLines(QByteArrayView text) {
  std::vector<std::pair<qsizetype, qsizetype>> lines;
  const qsizetype n = text.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char ch = text[i];
    if (ch != '\r' && ch != '\n') continue;
    lines.emplace_back(start, i - start);
    if (ch == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.emplace_back(start, n - start);
  return lines;
}

QString DictQueryTimeText(std::int64_t nanoseconds) {
  const std::int64_t us = nanoseconds / 1000;
  if (us <= 0) return QStringLiteral("0us");
  if (us < 1000) return QString::number(us) + QStringLiteral("us");
  if (us < 1000000) return QString::number(static_cast<double>(us) / 1000.0, 'f', 2) + QStringLiteral("ms");
  return QString::number(static_cast<double>(us) / 1000000.0, 'f', 2) + QStringLiteral("s");
}
