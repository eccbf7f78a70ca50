// Whole-number fields: typed texts with decimals, digits beyond the 32-bit
// range, bad texts, the range messages, counts, calculated writes that
// respect the user's edit, the value attribute and the variant form.

#include "engine/TPFNumeryczne.h"

#include "engine/EConversionError.h"
#include "engine/TABSLiczba.h"
#include "engine/tests/FieldKindProbe.h"

#include <QDate>

#include <gtest/gtest.h>

namespace TPFNumeryczne_test {

namespace {

using Numbers = FieldTest;
using TNumber = TProbe<TPFNumeryczne>;

// One case expects at most one flag. The tests compare both flags with this value, so None also
// demands that neither is set.
enum class Flag { None, BadFormat, OutOfRange };

// The stored number alone does not identify the outcome: it is 0 for the empty text and for
// flagged texts, so the empty state and the flag are expected beside it.
struct NumberTextCase {
  const char* name;
  const char* text;
  bool empty;
  std::int32_t stored;
  Flag flag;
};

class NumberText : public FieldTest, public ::testing::WithParamInterface<NumberTextCase> {};

TEST_P(NumberText, StoresTheNumberOrZeroWithAFlag) {
  const NumberTextCase& c = GetParam();
  auto* f = Field<TNumber>();
  f->SetValue(77);  // a previous value, replaced by every text
  Settle();
  f->SetAsText(QString::fromUtf8(c.text));
  EXPECT_EQ(f->Empty(), c.empty);
  EXPECT_EQ(f->Value(), c.stored);
  EXPECT_EQ(f->BadFormat(), c.flag == Flag::BadFormat);
  EXPECT_EQ(f->OutOfRange(), c.flag == Flag::OutOfRange);
  // Value and flags are checked straight after the write, but the messages are read only once
  // Drain has run.
  Drain();
  // The whole list is compared, so a flagged text must give its one message and nothing else, and
  // an accepted text must give none.
  QStringList expected;
  if (c.flag == Flag::BadFormat) expected << BadFormatText();
  if (c.flag == Flag::OutOfRange) expected << OutOfRangeText();
  EXPECT_EQ(Messages(f), expected);
}

// The comma is the decimal separator and halves round away from zero: "12,5" gives 13 and "-12,5"
// gives -13. The range applies to the rounded number, so "2147483647,6" becomes 2147483648, one
// past the largest, and is flagged with 0 stored. The smallest number is written as -2147483647 -
// 1 because the literal 2147483648 does not fit a 32-bit int before the minus is applied.
INSTANTIATE_TEST_SUITE_P(
    Fields, NumberText,
    ::testing::Values(NumberTextCase{"Whole", "42", false, 42, Flag::None},
                      NumberTextCase{"HalfRoundsUp", "12,5", false, 13, Flag::None},
                      NumberTextCase{"BelowHalfRoundsDown", "12,4", false, 12, Flag::None},
                      NumberTextCase{"NegativeHalfRoundsAwayFromZero", "-12,5", false, -13, Flag::None},
                      NumberTextCase{"LargestWhole", "2147483647", false, 2147483647, Flag::None},
                      NumberTextCase{"SmallestWhole", "-2147483648", false, -2147483647 - 1, Flag::None},
                      NumberTextCase{"ElevenNines", "99999999999", false, 0, Flag::OutOfRange},
                      NumberTextCase{"OnePastTheLargest", "2147483648", false, 0, Flag::OutOfRange},
                      // Rounding past the 32-bit range must not wrap into the other sign.
                      NumberTextCase{"RoundsPastTheLargest", "2147483647,6", false, 0, Flag::OutOfRange},
                      NumberTextCase{"RoundsPastTheSmallest", "-2147483648,5", false, 0, Flag::OutOfRange},
                      NumberTextCase{"LettersAfterDigits", "1x", false, 0, Flag::BadFormat},
                      NumberTextCase{"DotIsNoDecimalSeparator", "12.5", false, 0, Flag::BadFormat},
                      NumberTextCase{"LoneMinus", "-", false, 0, Flag::BadFormat},
                      NumberTextCase{"EmptyTextEmpties", "", true, 0, Flag::None}),
    [](const ::testing::TestParamInfo<NumberTextCase>& info) { return std::string(info.param.name); });

// A number box with limits of its own.
class TBoundedNumber : public TNumber {
 public:
  using TNumber::TNumber;
  // Together with the minimum this leaves 5 to 10, and the cases step just outside it on either
  // side with 4 and 11.
  std::int32_t Max() override { return 10; }
  // The minimum must stay above 0. Only then does the 0 stored for a text with too many digits
  // also break the limit, which is what lets that case show which message wins.
  std::int32_t Min() override { return 5; }
};

// An empty message means that the text must be accepted without any report.
struct RangeCase {
  const char* name;
  const char* text;
  const char* message;
};

class NumberRange : public FieldTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(NumberRange, LimitsAreReportedUnlessTheTextWasOutOfRange) {
  const RangeCase& c = GetParam();
  auto* f = Field<TBoundedNumber>();
  f->SetAsText(QString::fromUtf8(c.text));
  Settle();
  const QString message = QString::fromUtf8(c.message);
  EXPECT_EQ(Messages(f), message.isEmpty() ? QStringList() : QStringList{message});
  // The weight is asserted for the two limit messages only. An accepted text has no message to
  // weigh, and the report of too many digits is left out here.
  if (!message.isEmpty() && message != OutOfRangeText()) {
    EXPECT_EQ(FirstWeight(f), errHigh);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, NumberRange,
    ::testing::Values(RangeCase{"Inside", "7", ""},
                      RangeCase{"BelowTheMinimum", "4", "Warto\u015b\u0107 nie mo\u017ce by\u0107 mniejsza od: 5"},
                      RangeCase{"AboveTheMaximum", "11", "Warto\u015b\u0107 przekracza: 10"},
                      // The stored 0 lies below the minimum, but the text is what is reported.
                      RangeCase{"TooManyDigits", "99999999999", "Przekroczenie zakresu ilo\u015bci znak\u00f3w."}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// The same stored -1 is silent at first and reported later, so the outcome depends on the setting
// of the whole set and not on a new write.
TEST_F(Numbers, ANegativeCountIsReportedOnlyWhenAllErrorsAreChecked) {
  auto* f = Field<TABSLiczba>();
  f->SetAsText(QStringLiteral("-1"));
  Settle();
  EXPECT_TRUE(Messages(f).isEmpty());
  // The field is not written again after this. Drain alone has to bring up the message for the -1
  // that is already stored.
  set->SetCheckAllErrors(true);
  Drain();
  EXPECT_EQ(Messages(f), QStringList{QStringLiteral("Wpisano ujemn\u0105 ilo\u015b\u0107.")});
  EXPECT_EQ(FirstWeight(f), errMid);
  // Zero is not negative, so the message must go away while checking of all errors is still on.
  f->SetAsText(QStringLiteral("0"));
  Settle();
  EXPECT_TRUE(Messages(f).isEmpty());
}

TEST_F(Numbers, ACalculatedValueRespectsTheUsersEdit) {
  auto* f = Field<TNumber>();
  // Nothing has locked the field yet, so the calculated 2017 is stored and the field becomes a
  // result field.
  InValuePass([f] { f->SetCalculatedValue(2017); });
  EXPECT_EQ(f->Value(), 2017);
  EXPECT_TRUE(f->IsResultField());

  f->SetAsText(QStringLiteral("2016"));  // the user's edit, short-locked
  // This differs from a plain SetValue inside a value pass, which does try the write on a locked
  // field and leaves a conflict message.
  InValuePass([f] { f->SetCalculatedValue(2017); });
  EXPECT_EQ(f->Value(), 2016);
  EXPECT_TRUE(Messages(f).isEmpty());  // not even a conflict: the write was not tried

  f->SetCalculatedValue(2018);  // outside a calculation: nothing
  EXPECT_EQ(f->Value(), 2016);
}

// Null holds both for an empty field and for a stored 0. Empty and the variant tell them apart: an
// empty field gives an invalid variant, a stored 0 gives the variant 0.
TEST_F(Numbers, EmptyIsNotZero) {
  auto* f = Field<TNumber>();
  EXPECT_TRUE(f->Empty());
  EXPECT_TRUE(f->Null());
  EXPECT_FALSE(f->AsVariant().isValid());
  f->SetValue(0);
  EXPECT_FALSE(f->Empty());
  EXPECT_TRUE(f->Null());
  EXPECT_EQ(f->AsVariant(), QVariant(0));
  f->SetValue(3);
  EXPECT_FALSE(f->Null());
  // Setting null over the 3 writes a 0 and does not empty the field, so its text form ends in
  // "=0".
  f->SetNull(true);
  EXPECT_EQ(f->Value(), 0);
  EXPECT_FALSE(f->Empty());
  EXPECT_EQ(f->GetAsText(), QString::number(f->ID()) + QStringLiteral("=0"));
}

TEST_F(Numbers, TheValueAttribute) {
  auto* f = Field<TNumber>();
  f->SetValue(-15);
  TXmlDocument doc;
  TXmlElement e = doc.CreateRootElement(QStringLiteral("node1"));
  f->SaveValue(e);
  EXPECT_EQ(e.Attribute(QStringLiteral("value")), QStringLiteral("-15"));
  auto* g = Field<TNumber>(QStringLiteral("g"));
  // The second field reads back the element the first one wrote, so the sign has to survive both
  // saving and loading.
  g->LoadFromNode(e, 0);
  EXPECT_EQ(g->Value(), -15);

  f->SetEmpty(true);
  TXmlElement empty = e.AddChild(QStringLiteral("empty"));
  f->SaveValue(empty);
  EXPECT_EQ(empty.Attribute(QStringLiteral("value")), QString());
  // The field still holds -15 from the first load, so an empty attribute has to clear it actively.
  g->LoadFromNode(empty, 0);
  EXPECT_TRUE(g->Empty());

  TXmlElement bad = e.AddChild(QStringLiteral("bad"));
  // Typed by the user, "12,5" would round to 13. The attribute is read as a strict whole number
  // instead, and the failure is thrown rather than kept as a flag on the field.
  bad.SetAttribute(QStringLiteral("value"), QStringLiteral("12,5"));
  try {
    g->LoadFromNode(bad, 0);
    FAIL() << "no exception";
  } catch (const EConversionError& error) {
    EXPECT_EQ(error.Message(), QStringLiteral("'12,5' is not a valid integer value"));
  }
}

struct NumberVariantCase {
  const char* name;
  QVariant value;
  std::int32_t stored;
  Flag flag;
};

class NumberVariant : public FieldTest, public ::testing::WithParamInterface<NumberVariantCase> {};

TEST_P(NumberVariant, ConvertsOrFlags) {
  const NumberVariantCase& c = GetParam();
  auto* f = Field<TNumber>();
  // The earlier 9 makes sure that an expected 0 comes from the conversion and not from a field
  // that was never written.
  f->SetValue(9);
  f->SetAsVariant(c.value);
  EXPECT_EQ(f->Value(), c.stored);
  EXPECT_EQ(f->BadFormat(), c.flag == Flag::BadFormat);
  EXPECT_EQ(f->OutOfRange(), c.flag == Flag::OutOfRange);
}

// Numeric variants follow the same rounding and range rules as typed texts: 2.5 gives 3, while 3e9
// and 1 shifted left by 40 bits, which is 1099511627776, exceed 2147483647 and store 0. A text
// variant takes the decimal comma, so "12,4" gives 12. A date is no number and is flagged as badly
// formatted.
INSTANTIATE_TEST_SUITE_P(
    Fields, NumberVariant,
    ::testing::Values(NumberVariantCase{"Int", QVariant(12), 12, Flag::None},
                      NumberVariantCase{"LongLongBeyondRange", QVariant(qlonglong(1) << 40), 0, Flag::OutOfRange},
                      NumberVariantCase{"DoubleRounds", QVariant(2.5), 3, Flag::None},
                      NumberVariantCase{"DoubleBeyondRange", QVariant(3e9), 0, Flag::OutOfRange},
                      NumberVariantCase{"Text", QVariant(QStringLiteral("12,4")), 12, Flag::None},
                      NumberVariantCase{"BadText", QVariant(QStringLiteral("abc")), 0, Flag::BadFormat},
                      NumberVariantCase{"Date", QVariant(QDate(2017, 1, 1)), 0, Flag::BadFormat}),
    [](const ::testing::TestParamInfo<NumberVariantCase>& info) { return std::string(info.param.name); });

TEST_F(Numbers, AnUnassignedVariantEmpties) {
  auto* f = Field<TNumber>();
  // The field is filled first so that its emptiness afterwards can only come from the unassigned
  // variant.
  f->SetValue(4);
  f->SetAsVariant(QVariant());
  EXPECT_TRUE(f->Empty());
}

}  // namespace

}  // namespace TPFNumeryczne_test
