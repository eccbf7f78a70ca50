// The month texts and their one range check: every text of a month
// outside 1..12 raises the engine's error, as the monthly sections do.

#include "taxyear/Tq2017_TekstyMiesiecy.h"

#include "engine/ECalcEngineError.h"

#include <gtest/gtest.h>

#include <functional>

namespace Tq2017_TekstyMiesiecy_test {

namespace {

// One month with its expected texts. Leki is the box name without its ending, from which the test
// forms the longer name as well.
struct TMiesiac {
  int Numer;
  const char* Rzymski;
  const char* Dwucyfrowy;
  const char* Leki;
  // Carries the quarter in the rows for months 6, 9 and 12; in those for 1 and 4 it equals the
  // plain numeral.
  const char* ZKwartalem;
};

class MonthTexts : public ::testing::TestWithParam<TMiesiac> {};

// The flag of NazwaPolaLekow only appends an ending: month 4 gives PITO_ppLeki04 or
// PITO_ppLeki04DoOdliczenia.
TEST_P(MonthTexts, NumbersNumeralsAndBoxNames) {
  const TMiesiac& m = GetParam();
  EXPECT_EQ(Tq2017::RzymskiNumerMiesiaca(m.Numer), QString::fromLatin1(m.Rzymski));
  EXPECT_EQ(Tq2017::NumerMiesiacaDwucyfrowy(m.Numer), QString::fromLatin1(m.Dwucyfrowy));
  EXPECT_EQ(Tq2017::NumerMiesiaca(m.Numer), QString::number(m.Numer));
  EXPECT_EQ(Tq2017::NazwaPolaLekow(m.Numer, false), QString::fromLatin1(m.Leki));
  EXPECT_EQ(Tq2017::NazwaPolaLekow(m.Numer, true), QString::fromLatin1(m.Leki) + QStringLiteral("DoOdliczenia"));
  EXPECT_EQ(Tq2017::RzymskiNumerMiesiacaZKwartalem(m.Numer), QString::fromUtf8(m.ZKwartalem));
  EXPECT_NO_THROW(Tq2017::SprawdzMiesiac(m.Numer));
  EXPECT_TRUE(Tq2017::MiesiacWRoku(m.Numer));
}

INSTANTIATE_TEST_SUITE_P(Miesiace, MonthTexts,
                         ::testing::Values(TMiesiac{1, "I", "01", "PITO_ppLeki01", "I"},
                                           TMiesiac{4, "IV", "04", "PITO_ppLeki04", "IV"},
                                           TMiesiac{6, "VI", "06", "PITO_ppLeki06", "VI / II kwartał"},
                                           TMiesiac{9, "IX", "09", "PITO_ppLeki09", "IX / III kwartał"},
                                           TMiesiac{12, "XII", "12", "PITO_ppLeki12", "XII / IV kwartał"}));

TEST(MonthTexts, AMonthOutsideTheYearRaisesTheEnginesError) {
  // Wrapping the calls as void(int) lets one loop try functions with different results; a new
  // month text belongs in this list too.
  const std::function<void(int)> uzycia[] = {
      [](int m) { Tq2017::SprawdzMiesiac(m); },
      [](int m) { (void)Tq2017::RzymskiNumerMiesiaca(m); },
      [](int m) { (void)Tq2017::NumerMiesiaca(m); },
      [](int m) { (void)Tq2017::NumerMiesiacaDwucyfrowy(m); },
      [](int m) { (void)Tq2017::PodpisMiesiacaPITO(m); },
      [](int m) { (void)Tq2017::NazwaPolaLekow(m, true); },
      [](int m) { (void)Tq2017::RzymskiNumerMiesiacaZKwartalem(m); },
  };
  for (const auto& u : uzycia) {
    // 0 and 13 lie directly outside the range, and -1 covers negative numbers.
    for (int zly : {0, 13, -1}) EXPECT_THROW(u(zly), ECalcEngineError) << zly;
  }
  // MiesiacWRoku is the question without the error: it answers false where SprawdzMiesiac throws.
  for (int zly : {0, 13, -1}) EXPECT_FALSE(Tq2017::MiesiacWRoku(zly)) << zly;
}

}  // namespace

}  // namespace Tq2017_TekstyMiesiecy_test
