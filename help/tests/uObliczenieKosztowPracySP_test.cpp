/*
 * Checks how months worked in one or more employments become a deductible cost, its annual cap and
 * the text that explains them, and how clicks change the months of a row. Rows are written as
 * twelve-character strings, converted by Mark and read back by Marks, so a case shows its whole
 * year at a glance. Amounts depend on a TEngineCostLimits object being alive during the
 * calculation; once it is gone, the limits read as zero. The remaining tests cover row naming and
 * the text of the ticket amount.
 */
#include "help/uObliczenieKosztowPracySP.h"

#include "help/tests/KosztyPracyTesting.h"

#include <gtest/gtest.h>

namespace uObliczenieKosztowPracySP_test {

namespace {

using koltar::testing::TEngineCostLimits;

// Currency takes its fraction in ten-thousandths, hence the factor: Zl(111, 25) passes 111 and
// 2500.
Currency Zl(std::int64_t zloty, std::int64_t grosze = 0) { return Currency::FromUnits(zloty, grosze * 100); }

// A row as text: a character per month, "." not worked, "x" worked, "d"
// worked with commuting.
void Mark(TMiesiacePracy& row, const char* months) {
  // Months count from 1 and characters from 0. The string must hold twelve characters, because all
  // twelve are read without a length check.
  for (int m = 1; m <= 12; ++m) row.SetMiesiac(m, months[m - 1] != '.', months[m - 1] == 'd');
}

std::string Marks(const TMiesiacePracy& row) {
  std::string s;
  for (int m = 1; m <= 12; ++m) {
    const TMiesiacePracy::TMiesiac t = row.GetMiesiace(m);
    // Commuting is tested first, so it hides the worked flag: a commuting month shows as "d"
    // whatever that flag says.
    s += t.dojazd ? 'd' : t.jest ? 'x' : '.';
  }
  return s;
}

struct CostCase {
  const char* name;
  // One twelve-character string per employment.
  std::vector<const char*> rows;
  Currency amount, cap;
  bool dojazd, wiele;
  const char16_t* tx;
  // Expected to be empty unless the amount exceeds the cap.
  const char16_t* maxLine;
  TObliczeniaKosztow2 counts;
};

class CostsTest : public ::testing::TestWithParam<CostCase> {
 protected:
  // A fixture member, so the limits exist for the whole test body.
  TEngineCostLimits Limits;
};

TEST_P(CostsTest, AmountCapFlagsAndMonthCounts) {
  const CostCase& c = GetParam();
  TKosztyPracyRows rows;
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    // A new TKosztyPracyRows already has one row, so adding starts with the second string.
    if (i > 0) rows.Add();
    Mark(rows.Row(int(i)), c.rows[i]);
  }
  const TKosztyPracyWynik w = rows.Obliczenia(false);
  EXPECT_EQ(w.ObliczonaKwota, c.amount);
  EXPECT_EQ(w.limitRoczny, c.cap);
  EXPECT_EQ(w.Przyslugujaca(), std::min(c.amount, c.cap));
  EXPECT_EQ(w.bylDojazd, c.dojazd);
  EXPECT_EQ(w.byloWieleEtatow, c.wiele);
  EXPECT_EQ(w.obliczeniaTx, QString::fromUtf16(c.tx));
  EXPECT_EQ(MaxLineText(w), QString::fromUtf16(c.maxLine));
  // The counts come from a separate calculation over the same rows, so both are checked against
  // one case.
  const TObliczeniaKosztow2 n = rows.Obliczenia2(false);
  EXPECT_EQ(n.PodstawoweIleMie, c.counts.PodstawoweIleMie);
  EXPECT_EQ(n.PodstawoweWieleEtatow, c.counts.PodstawoweWieleEtatow);
  EXPECT_EQ(n.PodwyzszoneIleMies, c.counts.PodwyzszoneIleMies);
  EXPECT_EQ(n.PodwzszoneWieleEtatow, c.counts.PodwzszoneWieleEtatow);
}

// Two full employments give 24 * 111,25 = 2670,00, above the cap of 2002,05, so the "max." line
// appears. Two that follow each other never share a month and keep the cap of one. In "dx" with
// ".x" the commuting month is not the shared one, so the cap stays 2002,05 although both flags are
// set. With commuting in shared months the cap is 2502,56, and the counts put all 24 months in the
// raised group while the text still splits them 12 and 12.
INSTANTIATE_TEST_SUITE_P(
    Year2017, CostsTest,
    ::testing::Values(
        CostCase{"OneEmploymentAllYear", {"xxxxxxxxxxxx"}, Zl(1335), Zl(1335), false, false,
                 u"12 * 111,25\u00a0zł + 0 * 139,06\u00a0zł = 1\u00a0335,00\u00a0zł", u"", {false, 12, false, 0}},
        CostCase{"OneEmploymentCommutingAllYear", {"dddddddddddd"}, Zl(1668, 72), Zl(1668, 72), true, false,
                 u"0 * 111,25\u00a0zł + 12 * 139,06\u00a0zł = 1\u00a0668,72\u00a0zł", u"", {false, 0, false, 12}},
        CostCase{"TwoEmploymentsAtOnce", {"xxxxxxxxxxxx", "xxxxxxxxxxxx"}, Zl(2670), Zl(2002, 5), false, true,
                 u"24 * 111,25\u00a0zł + 0 * 139,06\u00a0zł = 2\u00a0670,00\u00a0zł", u"max. 2002,05",
                 {true, 24, false, 0}},
        CostCase{"TwoEmploymentsOneAfterTheOther", {"xxxxxx......", "......xxxxxx"}, Zl(1335), Zl(1335), false, false,
                 u"12 * 111,25\u00a0zł + 0 * 139,06\u00a0zł = 1\u00a0335,00\u00a0zł", u"", {false, 12, false, 0}},
        CostCase{"CommutingMonthAndAMonthOfTwo", {"dx..........", ".x.........."}, Zl(361, 56), Zl(2002, 5), true,
                 true, u"2 * 111,25\u00a0zł + 1 * 139,06\u00a0zł = 361,56\u00a0zł", u"", {true, 2, false, 1}},
        CostCase{"TwoEmploymentsWithCommuting", {"dddddddddddd", "xxxxxxxxxxxx"}, Zl(3003, 72), Zl(2502, 56), true,
                 true, u"12 * 111,25\u00a0zł + 12 * 139,06\u00a0zł = 3\u00a0003,72\u00a0zł", u"max. 2502,56",
                 {false, 0, true, 24}},
        CostCase{"NothingWorked", {"............"}, Zl(0), Zl(1335), false, false,
                 u"0 * 111,25\u00a0zł + 0 * 139,06\u00a0zł = 0,00\u00a0zł", u"", {false, 0, false, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CostsTest, SeparationAllowancePricesEveryMonthWithoutCommuting) {
  TEngineCostLimits limits;
  TKosztyPracyRows rows;
  Mark(rows.Row(0), "dddddd......");
  const TKosztyPracyWynik w = rows.Obliczenia(true);
  // The six commuting months are priced at the basic rate: 6 * 111,25 = 667,50.
  EXPECT_EQ(w.ObliczonaKwota, Zl(667, 50));
  EXPECT_FALSE(w.bylDojazd);
  EXPECT_EQ(rows.Obliczenia2(true).PodstawoweIleMie, 6);
}

TEST(CostLimitsTest, TheEnginesLimitsAndNoneWithoutACore) {
  {
    // The inner block ends this object's life, which is what the two checks after the block depend
    // on.
    TEngineCostLimits limits;
    EXPECT_EQ(MonthlyCostLimit(false), Zl(111, 25));
    EXPECT_EQ(MonthlyCostLimit(true), Zl(139, 6));
    EXPECT_EQ(AnnualCostLimit(false, false), Zl(1335));
    EXPECT_EQ(AnnualCostLimit(true, false), Zl(1668, 72));
    EXPECT_EQ(AnnualCostLimit(false, true), Zl(2002, 5));
    EXPECT_EQ(AnnualCostLimit(true, true), Zl(2502, 56));
    // Tickets equal to the highest cap are not over the limit; one grosz more is.
    EXPECT_FALSE(BiletyPonadLimit(Zl(2502, 56)));
    EXPECT_TRUE(BiletyPonadLimit(Zl(2502, 57)));
  }
  EXPECT_EQ(AnnualCostLimit(true, true), Currency());
  EXPECT_EQ(MonthlyCostLimit(false), Currency());
}

struct ClickCase {
  const char* name;
  const char* before;
  // May press several times, so one case can check a sequence.
  std::function<void(TMiesiacePracy&)> click;
  const char* after;
};

class RowClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(RowClickTest, MarksAfterThePress) {
  const ClickCase& c = GetParam();
  TMiesiacePracy row;
  Mark(row, c.before);
  c.click(row);
  EXPECT_EQ(Marks(row), c.after);
}

// The "all" buttons switch at half. Five of twelve months pressed leads to all twelve, six leads
// to none. For commuting the base is the worked months: three of eight sets all eight, four clears
// them, and months not worked stay untouched.
INSTANTIATE_TEST_SUITE_P(
    Presses, RowClickTest,
    ::testing::Values(
        ClickCase{"AllWithFivePressedPressesTwelve", "xxxxx.......", [](auto& r) { r.ClickMiesiaceAll(); },
                  "xxxxxxxxxxxx"},
        ClickCase{"AllWithSixPressedReleasesEvery", "ddxxxx......", [](auto& r) { r.ClickMiesiaceAll(); },
                  "............"},
        ClickCase{"CommutingAllWithThreeOfEight", "dddxxxxx....", [](auto& r) { r.ClickDojazdAll(); },
                  "dddddddd...."},
        ClickCase{"CommutingAllWithFourOfEight", "ddddxxxx....", [](auto& r) { r.ClickDojazdAll(); },
                  "xxxxxxxx...."},
        ClickCase{"ReleasingAMonthBlanksItsCommuting", "dx..........",
                  [](auto& r) {
                    // The first press releases the month and its commuting, the second brings back
                    // only the month: "d", ".", "x".
                    r.ClickMiesiac(1);
                    r.ClickMiesiac(1);
                  },
                  "xx.........."},
        ClickCase{"CommutingOnAMonthNotWorkedMarksIt", "............", [](auto& r) { r.ClickDojazd(3); },
                  "..d........."},
        ClickCase{"CommutingOnAWorkedMonthToggles", "xd..........",
                  [](auto& r) {
                    r.ClickDojazd(1);
                    r.ClickDojazd(2);
                  },
                  "dx.........."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RowsTest, ANewRowIsNamedAfterTheLargestNumber) {
  TKosztyPracyRows rows;
  rows.AddNamed(QStringLiteral("mp3"));
  // The new row takes the largest number in use plus one, not the row count. Its index is 2, since
  // the initial row and "mp3" precede it, and the caption shows index plus one.
  const int added = rows.Add();
  EXPECT_EQ(rows.Name(added), QStringLiteral("mp4"));
  EXPECT_EQ(TKosztyPracyRows::Caption(added), QStringLiteral("stosunek pracy 3 - miesiące:"));
  // Deleting the first two rows moves "mp4" to index 0, and the next name still continues from it.
  rows.Delete(0);
  rows.Delete(0);
  EXPECT_EQ(rows.Name(0), QStringLiteral("mp4"));
  EXPECT_EQ(rows.Name(rows.Add()), QStringLiteral("mp5"));
}

TEST(TicketsTest, TheEditsTextAsAnAmount) {
  EXPECT_EQ(ReadKwotaBiletow(QStringLiteral("1234,5")), Zl(1234, 50));
  // Unreadable text counts as zero instead of raising.
  EXPECT_EQ(ReadKwotaBiletow(QStringLiteral("12,3,4")), Currency());
  EXPECT_EQ(ReadKwotaBiletow(QString()), Currency());
  EXPECT_FALSE(IsReadableKwota(QStringLiteral("  ")));
  // Only digits and commas survive. The point is dropped, not turned into a comma, so 3.4 becomes
  // 34.
  EXPECT_EQ(FilterKwotaText(QStringLiteral("1 2a3.4,5 zł")), QStringLiteral("1234,5"));
  EXPECT_EQ(KwotaEditText(Zl(2502, 57)), QStringLiteral("2502,57"));
}

}  // namespace

}  // namespace uObliczenieKosztowPracySP_test
