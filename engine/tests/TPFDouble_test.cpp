// Floating fields: rounding to the step on typing, on calculated writes and
// on reading; unrounded shares; the display pattern; limits and their
// messages; percentages; the value attribute and the variant form.

#include "engine/TPFDouble.h"

#include "engine/EConversionError.h"
#include "engine/TPFProcent.h"
#include "engine/tests/FieldKindProbe.h"

#include <gtest/gtest.h>

namespace TPFDouble_test {

namespace {

using Floats = FieldTest;
using TFloat = TProbe<TPFDouble>;

// A share that is not rounded.
class TShare : public TFloat {
 public:
  using TFloat::TFloat;
  // The step lies far below the two decimals of the plain field, so the shares written in these
  // tests read back unchanged. CompareValue still rounds to it, which makes nine decimals the
  // limit of comparison.
  double Digit() override { return 1e-9; }
};

// Limited fields of the forms.
template <long long kMin, long long kMax>
class TLimited : public TFloat {
 public:
  using TFloat::TFloat;
  // The limits are whole-number template arguments and convert to long double on return, so one
  // template serves every limited field here.
  long double MinInclusive() override { return kMin; }
  long double MaxInclusive() override { return kMax; }
};

TEST_F(Floats, TypingRoundsToTheStep) {
  auto* f = Field<TFloat>();
  // 12,345 lies halfway between 12,34 and 12,35, and the upper one is expected. Typing rounds
  // before storing, so InputValue is already 12.35, unlike a direct SetValue by the user.
  f->SetAsText(QStringLiteral("12,345"));
  // The cast drops the digits in which a long double 12.35 may differ from the double literal;
  // without it the comparison would mix two precisions.
  EXPECT_DOUBLE_EQ(static_cast<double>(f->InputValue()), 12.35);
  EXPECT_DOUBLE_EQ(static_cast<double>(f->Value()), 12.35);
  EXPECT_EQ(f->GetAsText(), QString::number(f->ID()) + QStringLiteral("=12,35"));
}

TEST_F(Floats, ACalculatedValueIsStoredRounded) {
  auto* f = Field<TFloat>();
  // The same SetValue call made inside a value pass counts as a calculated write: the number is
  // rounded on its way in and the field becomes a result field.
  InValuePass([f] { f->SetValue(12.345L); });
  EXPECT_DOUBLE_EQ(static_cast<double>(f->InputValue()), 12.35);
  EXPECT_TRUE(f->IsResultField());
}

TEST_F(Floats, TheUsersValueIsStoredAsWrittenAndReadRounded) {
  auto* f = Field<TFloat>();
  f->SetValue(1.006L);
  // Comparing with the same long double literal, with no tolerance, shows that not a single digit
  // was rounded away in storage. The rounding to 1.01 happens in Value.
  EXPECT_EQ(f->InputValue(), 1.006L);
  EXPECT_DOUBLE_EQ(static_cast<double>(f->Value()), 1.01);
}

TEST_F(Floats, ACalculatedValueThatRoundsToTheUsersValueIsNoConflict) {
  auto* f = Field<TFloat>();
  Drain();
  f->SetAsText(QStringLiteral("12,35"));  // short-locked
  // 12.349 rounds to 12.35, the number the user typed, so there is nothing to report. The
  // comparison has to come after the rounding, or each calculation with more decimals would raise
  // a conflict.
  InValuePass([f] { f->SetValue(12.349L); });
  EXPECT_TRUE(Messages(f).isEmpty());
  // 12.5 still differs after rounding, so the write is refused: the user's 12.35 stays and the
  // conflict message appears.
  InValuePass([f] { f->SetValue(12.5L); });
  EXPECT_DOUBLE_EQ(static_cast<double>(f->Value()), 12.35);
  EXPECT_EQ(Messages(f), QStringList{NotEqualText(f)});
}

TEST_F(Floats, SharesAreNotRounded) {
  auto* f = Field<TShare>();
  f->SetAsText(QStringLiteral("0,125"));
  // 0.125 is a power of two and has an exact binary form, so it can be compared without a
  // tolerance.
  EXPECT_EQ(f->Value(), 0.125L);
  // With no 0 after the point the pattern forces no decimals; it shows as many as the share has.
  EXPECT_EQ(f->OutputFormat(), QStringLiteral("0.##############"));
  // Without this step the typed text would still be short-locked, and the differing calculated
  // write below would be refused as in the test above.
  Settle();
  InValuePass([f] { f->SetValue(1.0L / 3); });
  EXPECT_EQ(f->Value(), 1.0L / 3);
}

TEST_F(Floats, TheDisplayPatternFollowsTheDecimalsShown) {
  auto* f = Field<TFloat>();
  f->SetAsText(QStringLiteral("12,345"));
  // The two zeros after the point are forced decimals, matching the 12,35 that is read.
  EXPECT_EQ(f->OutputFormat(), QStringLiteral("0.00#############"));
  f->SetValue(1.23456L);  // read rounded: still two decimals
  EXPECT_EQ(f->OutputFormat(), QStringLiteral("0.00#############"));
}

TEST_F(Floats, CompareValueRoundsBothSides) {
  auto* f = Field<TFloat>();
  // With a step of two decimals 1.004 becomes 1.00 and equals 1.0, while 1.006 becomes 1.01 and
  // does not.
  EXPECT_TRUE(f->CompareValue(1.004L, 1.0L));
  EXPECT_FALSE(f->CompareValue(1.006L, 1.0L));
  auto* s = Field<TShare>(QStringLiteral("s"));
  // Both numbers round to 0.123456789, since they differ in the tenth decimal. The next pair
  // differs in the ninth and stays unequal.
  EXPECT_TRUE(s->CompareValue(0.1234567891L, 0.1234567894L));  // nine decimals
  EXPECT_FALSE(s->CompareValue(0.123456789L, 0.123456788L));
}

// The expected outcome of a typed text. It selects both the flag that must be set on the field and
// the message that must follow.
enum class Flag { None, BadFormat, OutOfRange };

struct FloatTextCase {
  const char* name;
  const char* text;
  bool empty;
  double stored;
  Flag flag;
};

class FloatText : public FieldTest, public ::testing::WithParamInterface<FloatTextCase> {};

TEST_P(FloatText, StoresTheNumberOrZeroWithAFlag) {
  const FloatTextCase& c = GetParam();
  auto* f = Field<TLimited<-100, 100>>();
  // Starting from 7 makes sure that a zero or an empty field comes from the text and not from a
  // fresh field.
  f->SetValue(7);
  Settle();
  f->SetAsText(QString::fromUtf8(c.text));
  EXPECT_EQ(f->Empty(), c.empty);
  EXPECT_DOUBLE_EQ(static_cast<double>(f->Value()), c.stored);
  EXPECT_EQ(f->BadFormat(), c.flag == Flag::BadFormat);
  EXPECT_EQ(f->OutOfRange(), c.flag == Flag::OutOfRange);
  // The flags are checked right after the text is set, the messages after settling.
  Settle();
  QStringList expected;
  // The whole list is compared, so a refused text must give its own message and no second one,
  // such as a limit message about the stored zero.
  if (c.flag == Flag::BadFormat) expected << BadFormatText();
  if (c.flag == Flag::OutOfRange) expected << OutOfRangeText();
  EXPECT_EQ(Messages(f), expected);
}

// The limits are inclusive: 100 is accepted and 100,01 is not. A number out of range is not
// clamped to the nearest limit but stored as 0 with the flag, and such a field does not count as
// empty. 1,5E1 is read as 15.
INSTANTIATE_TEST_SUITE_P(
    Fields, FloatText,
    ::testing::Values(FloatTextCase{"Number", "50,5", false, 50.5, Flag::None},
                      FloatTextCase{"AtTheMaximum", "100", false, 100, Flag::None},
                      FloatTextCase{"AboveTheMaximum", "100,01", false, 0, Flag::OutOfRange},
                      FloatTextCase{"BelowTheMinimum", "-100,5", false, 0, Flag::OutOfRange},
                      FloatTextCase{"Exponent", "1,5E1", false, 15, Flag::None},
                      FloatTextCase{"NotANumber", "pół", false, 0, Flag::BadFormat},
                      FloatTextCase{"EmptyTextEmpties", "", true, 0, Flag::None}),
    [](const ::testing::TestParamInfo<FloatTextCase>& info) { return std::string(info.param.name); });

struct LimitCase {
  const char* name;
  int limits;  // 0: min 0; 1: max 0; 2: -5..100
  long double value;
  const char* message;
};

class FloatLimits : public FieldTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(FloatLimits, AStoredValueBeyondALimitIsReported) {
  const LimitCase& c = GetParam();
  // Each set of limits is a separate class, so the field is held through the common base.
  TPFDouble* f = nullptr;
  switch (c.limits) {
    case 0:
      f = Field<TLimited<0, 1000>>();
      break;
    case 1:
      f = Field<TLimited<-1000, 0>>();
      break;
    default:
      f = Field<TLimited<-5, 100>>();
      break;
  }
  f->SetValue(c.value);
  Settle();
  // A limit of zero has its own wording, negative or positive not allowed, while other limits are
  // named in the message: -6 against -5..100 is reported as less than -5.
  EXPECT_EQ(Messages(f), QStringList{QString::fromUtf8(c.message)});
  EXPECT_EQ(FirstWeight(f), errMid);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FloatLimits,
    ::testing::Values(LimitCase{"Negative", 0, -1, "Warto\u015b\u0107 nie mo\u017ce by\u0107 ujemna."},
                      LimitCase{"Positive", 1, 1, "Warto\u015b\u0107 nie mo\u017ce by\u0107 dodatnia."},
                      LimitCase{"BelowMinimum", 2, -6, "Warto\u015b\u0107 nie mo\u017ce by\u0107 mniejsza ni\u017c -5."},
                      LimitCase{"AboveMaximum", 2, 150, "Warto\u015b\u0107 nie mo\u017ce by\u0107 wi\u0119ksza od 100."}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

struct PercentCase {
  const char* name;
  long double value;
  bool reported;
};

class Percent : public FieldTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(Percent, MustLieWithinZeroAndAHundred) {
  const PercentCase& c = GetParam();
  auto* f = Field<TPFProcent>();
  f->SetValue(c.value);
  Settle();
  const QString message = QStringLiteral(
      "Wpisano nieprawid\u0142owy udzia\u0142 w procentach - powinien by\u0107 nie wi\u0119kszy ni\u017c 100,00 i "
      "dodatni.");
  // This looks for one message in the list, so other messages do not affect the result. Both ends
  // are accepted: 0 and 100 give no report, while 100.01 and -1 do.
  EXPECT_EQ(Messages(f).contains(message), c.reported);
}

INSTANTIATE_TEST_SUITE_P(Fields, Percent,
                         ::testing::Values(PercentCase{"Hundred", 100, false}, PercentCase{"Zero", 0, false},
                                           PercentCase{"AboveAHundred", 100.01L, true},
                                           PercentCase{"Negative", -1, true}),
                         [](const ::testing::TestParamInfo<PercentCase>& info) { return std::string(info.param.name); });

TEST_F(Floats, TheValueAttributeIsTheShortestText) {
  auto* f = Field<TShare>();
  f->SetValue(0.125L);
  TXmlDocument doc;
  TXmlElement e = doc.CreateRootElement(QStringLiteral("node1"));
  f->SaveValue(e);
  EXPECT_EQ(e.Attribute(QStringLiteral("value")), QStringLiteral("0,125"));
  auto* g = Field<TShare>(QStringLiteral("g"));
  // A second field reads the saved node, so the value can come only from the attribute.
  g->LoadFromNode(e, 0);
  EXPECT_EQ(g->Value(), 0.125L);
  TXmlElement bad = e.AddChild(QStringLiteral("bad"));
  // The attribute uses the decimal comma, so a text with a point is refused. Loading throws here,
  // whereas a bad text given to SetAsVariant sets the BadFormat flag.
  bad.SetAttribute(QStringLiteral("value"), QStringLiteral("0.125"));
  EXPECT_THROW(g->LoadFromNode(bad, 0), EConversionError);
}

TEST_F(Floats, VariantForm) {
  auto* f = Field<TFloat>();
  // An empty field gives an invalid variant, which keeps it apart from a field holding zero. In
  // the other direction an invalid variant empties the field.
  EXPECT_FALSE(f->AsVariant().isValid());
  f->SetValue(2.345L);
  EXPECT_EQ(f->AsVariant(), QVariant(2.35));  // rounded
  f->SetAsVariant(QVariant(QStringLiteral("3,5")));
  EXPECT_DOUBLE_EQ(static_cast<double>(f->Value()), 3.5);
  f->SetAsVariant(QVariant(4));
  EXPECT_DOUBLE_EQ(static_cast<double>(f->Value()), 4);
  // A text that is no number raises no exception: the field takes 0 and the flag.
  f->SetAsVariant(QVariant(QStringLiteral("x")));
  EXPECT_TRUE(f->BadFormat());
  EXPECT_EQ(f->Value(), 0);
  f->SetAsVariant(QVariant());
  EXPECT_TRUE(f->Empty());
}

TEST_F(Floats, NullAndEmpty) {
  auto* f = Field<TFloat>();
  EXPECT_TRUE(f->Empty());
  EXPECT_TRUE(f->Null());
  // A stored zero is null but not empty. Empty asks whether there is a value at all, Null whether
  // it amounts to zero, so the two must not be used for one another.
  f->SetValue(0);
  EXPECT_FALSE(f->Empty());
  EXPECT_TRUE(f->Null());
  f->SetValue(1);
  f->SetNull(true);
  EXPECT_EQ(f->Value(), 0);
  f->SetEnabled(false);
  EXPECT_TRUE(f->Null());
}

}  // namespace

}  // namespace TPFDouble_test
