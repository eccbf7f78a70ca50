// The typed fields: expressions, rounding, the error texts and ranges, the
// negative and whole-złoty checks, formats, dates.

#include "ekspedonlib/ui/model/UMRVFields.h"
#include "ekspedonlib/ui/model/UMathParser.h"

#include <gtest/gtest.h>

namespace UMRVFields_test {

using namespace ekspedon;
using namespace ekspedon::fields;

// For rows that must fail, value is only a filler and is not compared.
struct ExprCase {
  const char16_t* text;
  bool ok;
  double value;
};

class Expressions : public ::testing::TestWithParam<ExprCase> {};

TEST_P(Expressions, Evaluate) {
  // The start value of -1 matches no expected result in the table, so a call that reports success
  // without writing its output is caught.
  long double value = -1;
  const ExprCase& c = GetParam();
  ASSERT_EQ(EvaluateExpression(QString::fromUtf16(c.text), value), c.ok) << QString::fromUtf16(c.text).toStdString();
  if (c.ok) {
    EXPECT_NEAR(double(value), c.value, 1e-9);
  }
}

// Blanks inside a number are skipped and both comma and point mark decimals: "1 000,50 - 0.5" is
// 1000.50 - 0.5 = 1000. Equal operators go left to right, so "10/4*2" is 2.5*2 = 5, where grouping
// from the right would give 1.25. Division by zero, an empty text, an exponent and a second
// decimal mark all count as failures, while a doubled minus is accepted.
INSTANTIATE_TEST_SUITE_P(
    Fields, Expressions,
    ::testing::Values(ExprCase{u"100+20", true, 120}, ExprCase{u"2*(3+4)", true, 14}, ExprCase{u"1 000,50 - 0.5", true, 1000},
                      ExprCase{u"-(2-5)/2", true, 1.5}, ExprCase{u"10/4*2", true, 5}, ExprCase{u"12a", false, 0},
                      ExprCase{u"1/0", false, 0}, ExprCase{u"(1+2", false, 0}, ExprCase{u"", false, 0},
                      ExprCase{u"1,2,3", false, 0}, ExprCase{u"2e3", false, 0}, ExprCase{u"--3", true, 3}));

// A positive decimal counts places after the point, 0 means whole numbers, and a negative one
// moves left of the point, so -1 works on tens.
struct RoundCase {
  double value;
  TRoundType kind;
  int decimal;
  double expected;
};

class Rounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(Rounding, AtTheDecimalPosition) {
  const RoundCase& c = GetParam();
  TMRVFloatField field(QStringLiteral("F"));
  // Position and rounding kind are set before the value, so the table covers values assigned to a
  // configured field, not a later change of the settings.
  field.SetDecimal(c.decimal);
  field.RoundType = c.kind;
  field.SetAsFloat(c.value);
  EXPECT_NEAR(double(field.AsFloat()), c.expected, 1e-9);
}

// rt_Round takes halves away from zero: 2.345 gives 2.35 and -2.345 gives -2.35. rt_RoundUp also
// moves away from zero, but a value already exact at that position stays (2.34). rt_Trunc moves
// towards zero, and rt_None ignores the position. With position -1, 1234.5 falls to 1230 and 1235
// rises to 1240.
INSTANTIATE_TEST_SUITE_P(Fields, Rounding,
                         ::testing::Values(RoundCase{2.345, rt_Round, 2, 2.35}, RoundCase{-2.345, rt_Round, 2, -2.35},
                                           RoundCase{2.344, rt_Round, 2, 2.34}, RoundCase{2.341, rt_RoundUp, 2, 2.35},
                                           RoundCase{2.34, rt_RoundUp, 2, 2.34}, RoundCase{-2.341, rt_RoundUp, 2, -2.35},
                                           RoundCase{2.349, rt_Trunc, 2, 2.34}, RoundCase{-2.349, rt_Trunc, 2, -2.34},
                                           RoundCase{1234.5, rt_Round, -1, 1230}, RoundCase{1235, rt_Round, -1, 1240},
                                           RoundCase{2.5, rt_Round, 0, 3}, RoundCase{2.345, rt_None, 2, 2.345}));

TEST(Fields, AnExpressionIsStoredAndShownWhileEditing) {
  TMRVCurrencyField field(QStringLiteral("Kwota"));
  field.SetAutoCalc(true);
  field.SetAsString(QStringLiteral("100+20"));
  // The field holds both forms at once: the result 120 as its value and the typed formula as its
  // edit text.
  EXPECT_EQ(field.AsCurrency(), Currency::FromUnits(120));
  EXPECT_EQ(field.EditText(), QStringLiteral("100+20"));
  EXPECT_EQ(field.Err(), ffet_none);
  // The four characters must stand next to each other in this order, because contains() looks for
  // the whole substring.
  EXPECT_TRUE(field.ValidChars().contains(QStringLiteral("()*/")));
  field.SetAutoCalc(false);
  EXPECT_FALSE(field.ValidChars().contains(QLatin1Char('(')));
}

TEST(Fields, AWrongFormulaStoresZeroStaysVisibleAndReportsTheError) {
  TMRVFloatField number(QStringLiteral("L"));
  number.SetAutoCalc(true);
  number.SetAsString(QStringLiteral("12a"));
  // A failed formula gives the value 0, not null, while the display keeps the typed text so that
  // the user can correct it.
  EXPECT_EQ(number.AsFloat(), 0);
  EXPECT_EQ(number.DisplayText(), QStringLiteral("12a"));
  EXPECT_EQ(number.ErrorText(), QStringLiteral("Błędnie wpisana liczba lub działanie."));
  // The range depends on the kind of error: er_High for a wrong formula, er_Mid for a refused
  // negative amount, er_Low for an amount that is not in whole złoty.
  EXPECT_EQ(number.ErrorRange(), er_High);
  TMRVCurrencyField amount(QStringLiteral("K"));
  amount.SetAutoCalc(true);
  amount.SetAsString(QStringLiteral("5*"));
  EXPECT_EQ(amount.ErrorText(), QStringLiteral("Błędnie wpisana kwota lub działanie."));
  // Without AutoCalc a text that is no number is the same error, never an exception.
  TMRVCurrencyField plain(QStringLiteral("P"));
  plain.SetAsString(QStringLiteral("12.345"));
  EXPECT_EQ(plain.Err(), ffet_formula);
  // A valid text clears the earlier error. The second argument of FromUnits counts
  // ten-thousandths, so 56 hundredths are written as 5600.
  plain.SetAsString(QStringLiteral("1 234,56"));
  EXPECT_EQ(plain.AsCurrency(), Currency::FromUnits(1234, 5600));
  EXPECT_EQ(plain.Err(), ffet_none);
  // An empty text makes the field null and is no error here, although EvaluateExpression itself
  // refuses an empty text.
  plain.SetAsString(QString());
  EXPECT_TRUE(plain.IsNull());
}

TEST(Fields, TheCalcHookMayChangeTheFormula) {
  TMRVFloatField field(QStringLiteral("F"));
  field.SetAutoCalc(true);
  // Starting from true makes the later EXPECT_FALSE prove two things: that the hook ran, and that
  // it was told the formula was valid.
  bool seenErr = true;
  field.OnCalc = [&](TMRVFloatField*, QString& formula, bool& err) {
    seenErr = err;
    // The formula comes by reference, so this change is what the field keeps: "1+1" is read back
    // as "(1+1)".
    formula = QStringLiteral("(") + formula + QStringLiteral(")");
  };
  field.SetAsString(QStringLiteral("1+1"));
  EXPECT_FALSE(seenErr);
  EXPECT_EQ(field.AsFormula(), QStringLiteral("(1+1)"));
}

TEST(Fields, WholeZlotyAmountsAndTheReturnToWholeZloty) {
  TMRVCurrencyField field(QStringLiteral("K"));
  field.SetAutoCalc(true);
  field.SetDecimal(0);
  field.SetCurrAutoDisplayFormat(true);
  field.SetCurrAutoEditFormat(true);
  EXPECT_EQ(field.DisplayFormat, QStringLiteral(",#0"));
  // 100,50 does not fit zero decimals, so the field switches itself to two and rebuilds its
  // format. The odd 50 groszy stay visible next to the error instead of being rounded away.
  field.SetAsString(QStringLiteral("100,50"));
  EXPECT_EQ(field.Decimal(), 2);
  EXPECT_EQ(field.DisplayFormat, QStringLiteral(",#0.00"));
  EXPECT_EQ(field.ErrorText(), QStringLiteral("Należy wpisać kwotę zaokrągloną do pełnych złotych."));
  EXPECT_EQ(field.ErrorRange(), er_Low);
  field.SetAutoCalc(false);
  field.SetAsFloat(100.5);
  EXPECT_EQ(field.DisplayText(), QStringLiteral("100,50"));
  // A whole amount takes the field back to zero decimals and clears the error. Decimal() therefore
  // follows the last value and can differ from what SetDecimal was given.
  field.SetAsString(QStringLiteral("100"));
  EXPECT_EQ(field.Decimal(), 0);
  EXPECT_EQ(field.ErrorText(), QString());
  EXPECT_EQ(field.DisplayText(), QStringLiteral("100"));
}

TEST(Fields, NegativeAmountsWhenRefused) {
  TMRVCurrencyField field(QStringLiteral("K"));
  field.AcceptNegative = false;
  // Half a millionth vanishes at the precision of an amount and counts as zero. The -0.01 below is
  // a whole grosz, so it is refused.
  field.SetAsFloat(-0.0000005);
  EXPECT_EQ(field.Err(), ffet_none);
  field.SetAsFloat(-0.01);
  EXPECT_EQ(field.ErrorText(), QStringLiteral("Kwota nie powinna być ujemna."));
  EXPECT_EQ(field.ErrorRange(), er_Mid);
  field.SetAsFloat(5);
  EXPECT_EQ(field.Err(), ffet_none);
}

TEST(Fields, FormatsWithTheCurrencySymbolAndThousands) {
  TMRVCurrencyField field(QStringLiteral("K"));
  field.SetAddCurrSymbol(true);
  field.SetCurrAutoDisplayFormat(true);
  field.SetCurrAutoEditFormat(true);
  // The symbol and the thousands mark belong to the display format only; the edit format leaves
  // both out.
  EXPECT_EQ(field.DisplayFormat, QStringLiteral(",#0.00 zł"));
  EXPECT_EQ(field.EditFormat, QStringLiteral("#0.00"));
  // The half grosz is rounded away from zero, from ,005 to ,01. Thousands are parted by no-break
  // spaces (U+00A0), but an ordinary space stands before the symbol, so the expected text has to
  // mix the two.
  field.SetAsFloat(-1234567.005);
  EXPECT_EQ(field.DisplayText(), QStringLiteral("-1\u00A0234\u00A0567,01 zł"));
  EXPECT_EQ(field.EditText(), QStringLiteral("-1234567,01"));
  field.SetDecimal(-1);
  EXPECT_EQ(field.BuildDisplayFormat(), QString());
  // The point in the pattern comes out as a decimal comma.
  EXPECT_EQ(FormatFloatText(QStringLiteral("0.00"), 0.004L), QStringLiteral("0,00"));
}

TEST(Fields, CompanionsFollowAutoCalcAndIntFields) {
  TMRVFloatField field(QStringLiteral("Kwota"));
  field.Loaded();
  EXPECT_TRUE(field.HasErrorField());
  EXPECT_FALSE(field.HasFormulaField());
  // The formula companion appears as soon as AutoCalc is switched on, without a second Loaded().
  // Both companions are named after the field, with the suffix F or E.
  field.SetAutoCalc(true);
  EXPECT_TRUE(field.HasFormulaField());
  EXPECT_EQ(field.FormulaFieldName(), QStringLiteral("KwotaF"));
  EXPECT_EQ(field.ErrorFieldName(), QStringLiteral("KwotaE"));
  // IntFields outranks AutoCalc: the formula companion goes too, although AutoCalc is still on.
  field.SetIntFields(false);
  EXPECT_FALSE(field.HasErrorField());
  EXPECT_FALSE(field.HasFormulaField());
  TiCurrencyField i(QStringLiteral("I"));
  EXPECT_FALSE(i.IntFields());
  EXPECT_FALSE(i.AutoCalc());
  EXPECT_EQ(i.Decimal(), 2);
  EXPECT_EQ(TMRVFloatField(QStringLiteral("X")).Decimal(), -1);
}

TEST(Fields, DatesWithTheMissingDateText) {
  TMRVDateField date(QStringLiteral("D"));
  EXPECT_EQ(date.DisplayText(), QStringLiteral("<brak daty>"));
  // 1899-12-30, day zero of Delphi dates, counts as a missing date until SetNullDateValue names
  // another day.
  date.SetAsString(QStringLiteral("1899-12-30"));
  EXPECT_EQ(date.DisplayText(), QStringLiteral("<brak daty>"));
  date.SetAsString(QStringLiteral("15.03.2018"));
  EXPECT_EQ(date.DisplayText(), QStringLiteral("15.03.2018"));
  // The text is normalised to yyyy-MM-dd. The field still holds 15.03.2018, which now equals the
  // missing-date value, so its display changes without a new assignment.
  date.SetNullDateValue(QStringLiteral("2018/3/15"));
  EXPECT_EQ(date.NullDateValue(), QStringLiteral("2018-03-15"));
  EXPECT_EQ(date.DisplayText(), QStringLiteral("<brak daty>"));
  // The order must be year, month, day with single separators, and the day must exist. SetAsString
  // is wider and also takes 15.03.2018.
  for (const char16_t* bad : {u"2018-02-30", u"15.03.2018", u"2018--03-15", u"x"}) {
    try {
      date.SetNullDateValue(QString::fromUtf16(bad));
      // Reached only when nothing was thrown. The try block is used instead of EXPECT_THROW
      // because the message is checked as well.
      ADD_FAILURE() << "accepted " << QString::fromUtf16(bad).toStdString();
    } catch (const EMRVFieldError& e) {
      EXPECT_EQ(e.Message, QStringLiteral("Nieprawidłowa data"));
    }
  }
  try {
    date.SetAsString(QStringLiteral("31.02.2018"));
    ADD_FAILURE();
  } catch (const EMRVFieldError& e) {
    EXPECT_EQ(e.Message, QStringLiteral("Błąd daty ! Wpisz datę w formacie: dd.MM.yyyy."));
  }
  TMRVTimeField time(QStringLiteral("T"));
  time.SetAsString(QStringLiteral("12:30"));
  EXPECT_EQ(time.DisplayText(), QStringLiteral("12:30:00"));
  EXPECT_THROW(time.SetAsString(QStringLiteral("25:00")), EMRVFieldError);
  // A missing-date text that is itself a date stores that date.
  TMRVDateField custom(QStringLiteral("C"));
  custom.NullDateText = QStringLiteral("2000-01-01");
  custom.SetAsString(QStringLiteral("2000-01-01"));
  EXPECT_EQ(custom.Value().date(), QDate(2000, 1, 1));
}

}  // namespace UMRVFields_test
