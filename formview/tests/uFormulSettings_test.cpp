/*
 * Checks the values a new TFormulSettings starts with under three LANG settings, and what follows
 * when CheckAllErrors is switched on, with counting hooks in place of the settlement and the
 * controls.
 */
#include "formview/uFormulSettings.h"

#include <gtest/gtest.h>

#include <QDate>

#include <cstdlib>

namespace uFormulSettings_test {

namespace {

TEST(FormulSettings, DefaultsAndDayMonthYearDatesWhateverTheLocale) {
  for (const char* lang : {"en_US.UTF-8", "pl_PL.UTF-8", "C"}) {
    // Set before the object is built, so that a default read from the environment at construction
    // would show in the checks below.
    setenv("LANG", lang, 1);
    const TFormulSettings s;
    EXPECT_EQ(s.FormatSettings().DateSeparator, QLatin1Char('-'));
    // Day 4 and month 3 differ, so a month-first format would give 03-04-2017 and fail.
    EXPECT_EQ(QDate(2017, 3, 4).toString(s.FormatSettings().ShortDateFormat), QStringLiteral("04-03-2017"));
    EXPECT_EQ(s.FormatSettings().DecimalSeparator, QLatin1Char(','));
    EXPECT_FALSE(s.CheckAllErrors());
    EXPECT_EQ(s.HistoryFieldMaxItemCount(), 10);
    EXPECT_EQ(s.UndoRedoHistoryCount(), 20);
    EXPECT_TRUE(s.FormulThreadRender);
    EXPECT_TRUE(s.ShadowsEnabled);
  }
  unsetenv("LANG");
  EXPECT_FALSE(TFormulSettings(true).ShadowsEnabled);
}

TEST(FormulSettings, CheckAllErrorsReachesTheSettlementAndControls) {
  struct Case {
    bool settlementOpen, updateControls;
    int told, refreshed;
  };
  // The settlement is told in all three cases. The controls are refreshed only in the second,
  // where the hook returned true and UpdateControlsOnCheckAllErrors is set.
  for (const Case c : {Case{false, true, 1, 0}, Case{true, true, 1, 1}, Case{true, false, 1, 0}}) {
    TFormulSettings s;
    int told = 0, refreshed = 0;
    s.Hooks.TellSettlement = [&](bool v) {
      EXPECT_TRUE(v);
      ++told;
      return c.settlementOpen;
    };
    s.Hooks.RefreshControls = [&] { ++refreshed; };
    s.UpdateControlsOnCheckAllErrors = c.updateControls;
    s.SetCheckAllErrors(true);
    EXPECT_TRUE(s.CheckAllErrors());
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(refreshed, c.refreshed);
  }
}

}  // namespace

}  // namespace uFormulSettings_test
