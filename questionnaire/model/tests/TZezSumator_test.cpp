// The sum of terms: its text form (shared with the engine's boxes) and its
// total; a bounded fuzz run over texts as settlement files bring them.

#include "engine/FieldVariant.h"
#include "questionnaire/model/TZezSumator.h"
#include "platform/TextFormat.h"
#include "testing/FuzzMutator.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace TZezSumator_test {

namespace {

QString Terms(std::initializer_list<QStringList> pTerms) {
  QStringList entries;
  for (const QStringList& t : pTerms) entries << ToCommaText(t);
  return ToCommaText(entries);
}

QVariant Kw(std::int64_t raw) { return CurrencyVariant(Currency::FromRaw(raw)); }

struct SumCase {
  const char* name;
  QStringList values;
  QVariant total;
};

class SumTest : public ::testing::TestWithParam<SumCase> {};

TEST_P(SumTest, TheTotalIsAnAmountOnlyWhenEveryTermIsOne) {
  TZezSumator s(nullptr);
  for (const QString& v : GetParam().values) s.Add(QStringLiteral("opis"), v, false);
  EXPECT_EQ(s.Sum(), GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, SumTest,
    ::testing::Values(SumCase{"NoTerms", {}, QVariant()},
                      SumCase{"TenAndAHalfAndTwo", {"10,5", "2"}, Kw(125000)},
                      SumCase{"NegativeTerms", {"-3,25", "1"}, Kw(-22500)},
                      SumCase{"ATermThatIsNoNumber", {"10", "dziesięć"}, QVariant()},
                      // The program's format, never the machine's locale.
                      SumCase{"ADotIsNoDecimalSeparator", {"10.5"}, QVariant()},
                      SumCase{"AnEmptyTerm", {""}, QVariant()},
                      SumCase{"TheTotalLeavesTheRange", {"922337203685477", "922337203685477"}, QVariant()},
                      SumCase{"ATermBeyondTheRange", {"1E20"}, QVariant()}),
    [](const ::testing::TestParamInfo<SumCase>& i) { return std::string(i.param.name); });

TEST(SumatorTextTest, TermsAreWrittenWithTheMinusOneAndZeroFlagsAndReadWithTheEnginesReading) {
  TZezSumator s(nullptr);
  s.Add(QStringLiteral("Umowa o pracę"), QStringLiteral("1234,56"), false);
  s.Add(QStringLiteral("z PIT-11"), QStringLiteral("100"), true);
  const QString text = s.Value();
  EXPECT_EQ(text, Terms({{"Umowa o pracę", "1234,56", "0"}, {"z PIT-11", "100", "-1"}}));
  // The engine's flags read as well, and so does any non-zero number.
  for (const char* yes : {"-1", "true", "TRUE", "1"}) {
    TZezSumator r(nullptr);
    r.SetValue(Terms({{"a", "1", yes}}));
    ASSERT_EQ(r.Count(), 1);
    EXPECT_TRUE(r.Item(0)->Calculated()) << yes;
    EXPECT_FALSE(r.HasNotCalculated()) << yes;
  }
  for (const char* no : {"0", "false", "nie", ""}) {
    TZezSumator r(nullptr);
    r.SetValue(Terms({{"a", "1", no}}));
    EXPECT_FALSE(r.Item(0)->Calculated()) << no;
  }
  TZezSumator back(nullptr);
  back.SetValue(text);
  EXPECT_EQ(back.Value(), text);
  EXPECT_EQ(back.Item(0)->ObjectId(), 0);
  // Reading replaces what was there.
  back.SetValue(QString());
  EXPECT_EQ(back.Count(), 0);
  EXPECT_TRUE(back.Value().isEmpty());
}

TEST(SumatorTextTest, AnEntryWithFewerThanThreeCellsReadsTheMissingOnesAsEmpty) {
  TZezSumator s(nullptr);
  // As a settlement file may carry them: a description alone, and a
  // description with its value but no flag.
  s.SetValue(ToCommaText({ToCommaText({QStringLiteral("tylko opis")}), ToCommaText({QStringLiteral("opis"), QStringLiteral("7")})}));
  ASSERT_EQ(s.Count(), 2);
  EXPECT_EQ(s.Item(0)->Description(), QStringLiteral("tylko opis"));
  EXPECT_TRUE(s.Item(0)->Value().isEmpty());
  EXPECT_FALSE(s.Item(0)->Calculated());
  EXPECT_EQ(s.Item(1)->Value(), QStringLiteral("7"));
  EXPECT_FALSE(s.Item(1)->Calculated());
  EXPECT_FALSE(s.Sum().isValid());
}

// Any text read as a sum: no failure, and what is written back reads back
// to itself with the same terms and total.
TEST(SumatorTextTest, FuzzedTextsReadWithoutFailureAndTheirWrittenFormIsStable) {
  const std::vector<QString> seeds = {
      Terms({{"Umowa", "10,5", "0"}, {"Premia", "2", "-1"}}),
      Terms({{"a", "1", "true"}}),
      Terms({{"\"cytat\"", "-0,0001", "false"}, {"", "", ""}}),
      QStringLiteral("x"),
      QStringLiteral("\"a,b\",c"),
  };
  koltar::testing::SeededMutator mutator(87, koltar::testing::CharTokens(QStringLiteral(",\"' 0-1,5E9true")),
                                         koltar::testing::Utf8(seeds));
  for (int run = 0; run < 3000; ++run) {
    const QString text = mutator.NextText();
    TZezSumator s(nullptr);
    ASSERT_NO_THROW(s.SetValue(text)) << run;
    const QString written = s.Value();
    TZezSumator again(nullptr);
    again.SetValue(written);
    ASSERT_EQ(again.Value(), written) << run << " " << text.toStdString();
    ASSERT_EQ(again.Count(), s.Count()) << run;
    ASSERT_EQ(again.Sum(), s.Sum()) << run;
    ASSERT_EQ(again.HasNotCalculated(), s.HasNotCalculated()) << run;
  }
}

}  // namespace

}  // namespace TZezSumator_test
