/*
 * Checks the text helpers under the table loader: cutting a text into lines, cutting a line into
 * cells, turning Windows-1250 bytes into UTF-8 and writing a query time. The tests share no state
 * and call each helper directly on literals. The cell cases are a parameter list run through one
 * test body, which compares raw bytes, so cells need not be valid UTF-8.
 */
#include "dictionaries/DictText.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

namespace DictText_test {

namespace {

struct TSplitCase {
  const char* line;
  char delimiter;
  std::vector<const char*> cells;
  friend void PrintTo(const TSplitCase& c, std::ostream* os) { *os << c.line; }
};

class SplitDictLineTest : public ::testing::TestWithParam<TSplitCase> {};

TEST_P(SplitDictLineTest, GivesTheCells) {
  const TSplitCase& c = GetParam();
  TDictCells cells;
  // The cells are copied into byte arrays before the comparison, so a difference in any single
  // byte, such as 0xea, shows up.
  SplitDictLine(QByteArrayView(c.line), c.delimiter, '"', cells);
  std::vector<QByteArray> got;
  for (int i = 0; i < cells.Count(); ++i) got.push_back(cells[i].toByteArray());
  std::vector<QByteArray> want(c.cells.begin(), c.cells.end());
  EXPECT_EQ(got, want) << c.line;
}

// An empty line has no cells, while a lone delimiter has two empty ones. In "a"",b" three quotes
// precede the comma, an odd number, so it belongs to the cell.
INSTANTIATE_TEST_SUITE_P(
    Cells, SplitDictLineTest,
    ::testing::Values(
        TSplitCase{"31-12-1998,", ',', {"31-12-1998", ""}},
        TSplitCase{"a,,b", ',', {"a", "", "b"}},
        TSplitCase{"\"x,y\",z", ',', {"x,y", "z"}},
        TSplitCase{"\"a\"\"b\"", ',', {"a\"b"}},
        TSplitCase{"\"\"", ',', {""}},
        TSplitCase{"\"\",x", ',', {"", "x"}},
        TSplitCase{",", ',', {"", ""}},
        TSplitCase{"", ',', {}},
        TSplitCase{"5,\"a\",T", ',', {"5", "a", "T"}},
        // A doubled quote before a delimiter inside a quoted cell does not
        // close it: the quotes seen so far are not balanced.
        TSplitCase{"\"a\"\",b\"", ',', {"a\",b"}},
        TSplitCase{"\"a\"\",b\",c", ',', {"a\",b", "c"}},
        TSplitCase{"\"Osiedle \"\"Zacisze\"\", cz\xea\x9c\xe6 I\",\"17002\"", ',',
                   {"Osiedle \"Zacisze\", cz\xea\x9c\xe6 I", "17002"}},
        TSplitCase{"\"\"\"\",x", ',', {"\"", "x"}},
        // Unclosed quotes take the rest of the line; stray bytes survive.
        TSplitCase{"\"abc,d", ',', {"abc,"}},
        TSplitCase{"\"", ',', {""}},
        TSplitCase{"UPDATENAME;1;0", ';', {"UPDATENAME", "1", "0"}},
        TSplitCase{"\"NAZWA;13;1\",KOD;13;0", ',', {"NAZWA;13;1", "KOD;13;0"}}));

// Times are cut, not rounded, to whole microseconds: 999 ns gives 0us and 999'999 ns gives 999us.
// Milliseconds start at 1'000'000 ns, and 61.5 seconds are not split into minutes.
TEST(DictTextTest, QueryTimeTexts) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0us"},          {999, "0us"},          {5'000, "5us"},        {999'999, "999us"},
      {1'000'000, "1.00ms"}, {12'340'000, "12.34ms"}, {1'230'000'000, "1.23s"}, {61'500'000'000, "61.50s"},
  };
  for (const auto& [ns, text] : cases) EXPECT_EQ(DictQueryTimeText(ns), QString::fromLatin1(text)) << ns;
}

// The d is written as an escape because a plain d after \xf3 would be read as another hex digit.
TEST(DictTextTest, Windows1250RowsBecomeUtf8) {
  // Łódź, ąęśćżźńół and a no-break space, with ASCII around them.
  const QByteArray cp1250("x \xa3\xf3\x64\x9f \xb9\xea\x9c\xe6\xbf\x9f\xf1\xf3\xb3\xa0y");
  EXPECT_EQ(QString::fromUtf8(Cp1250ToUtf8(cp1250)), QString::fromUtf8("x Łódź ąęśćżźńół\u00a0y"));
}

TEST(DictTextTest, LinesEndAtAnyBreak) {
  const QByteArray text("a\r\nb\nc\rd\r\n\r\ne");
  QStringList lines;
  // Each entry is an offset and a length without the break. CR LF counts as one break, and a final
  // break opens no further line.
  for (const auto& [at, length] : DictTextLines(text)) lines << QString::fromLatin1(text.mid(at, length));
  EXPECT_EQ(lines, (QStringList{"a", "b", "c", "d", "", "e"}));
  EXPECT_TRUE(DictTextLines(QByteArray()).empty());
  EXPECT_EQ(DictTextLines(QByteArray("a\r\n")).size(), 1u);
}

}  // namespace

}  // namespace DictText_test
