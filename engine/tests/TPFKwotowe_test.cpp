// Amount fields: typed texts in the Polish number format kept unrounded and
// read rounded to the field's step, calculated writes stored rounded, the
// non-negative kinds, range messages, components as the value, the variant
// and null forms, and the "value" attribute.

#include "engine/TPFKwotowe.h"

#include "engine/EConversionError.h"
#include "engine/TKwota1Nieujemna.h"
#include "engine/TKwota2.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaC.h"
#include "engine/TKwotaCNieujemna.h"
#include "engine/TSumator.h"
#include "engine/tests/FieldTestFixture.h"
#include "engine/uMRVarithmetic.h"
#include "engine/XmlElementTree.h"
#include "platform/TextFormat.h"

#include <gtest/gtest.h>

#include <functional>

namespace TPFKwotowe_test {

namespace {

using Amounts = FieldTest;

// Raw amounts are counted in ten-thousandths, so Raw(123500) is 12.35. Tables and checks use them
// to compare amounts exactly, with no floating numbers involved.
Currency Raw(std::int64_t raw) { return Currency::FromRaw(raw); }

const QString kBadFormat = QStringLiteral("Niepoprawny format danych.");
const QString kOutOfRange = QStringLiteral("Przekroczenie zakresu ilo\u015bci znak\u00f3w.");
const QString kNegative = QStringLiteral("Kwota nie mo\u017ce by\u0107 ujemna.");

// Amount kinds with the limits and rounding that form fields set.
class TKwotaOd100 : public TKwota2 {
 public:
  using TKwota2::TKwota2;
  // A negative minimum other than zero, so the message has to name the limit. The maximum below is
  // 1000.5, its second argument being in ten-thousandths.
  Currency MinInclusive() override { return Currency::FromUnits(-100); }
  Currency MaxInclusive() override { return Currency::FromUnits(1000, 5000); }
};
class TKwotaNiedodatnia : public TKwota2 {
 public:
  using TKwota2::TKwota2;
  // A maximum of zero is reported as a ban on positive amounts and not as a limit with a number.
  Currency MaxInclusive() override { return Currency(); }
};
class TKwotaCwGore : public TKwotaC {
 public:
  using TKwotaC::TKwotaC;
  // Rounds a whole-unit amount up, so 2,1 reads as 3. The class below rounds down, and 2,9 reads
  // as 2.
  TRoundType RoundType() override { return rtUp; }
};
class TKwotaCwDol : public TKwotaC {
 public:
  using TKwotaC::TKwotaC;
  TRoundType RoundType() override { return rtDown; }
};

// The tables choose a field class through this value, because a class cannot be stored in a test
// case. A new kind needs a branch in Make as well.
enum class Kind { Kwota2, KwotaC, KwotaCUp, KwotaCDown, Kwota2Nieujemna, Kwota1Nieujemna, KwotaCNieujemna, Od100,
                  Niedodatnia };

// Creates the field of the given kind under the parent, with the same name for each kind. The
// caller gets it as the common base, through which both tables work.
TPFKwotowe* Make(Kind kind, TFormNode* parent) {
  switch (kind) {
    case Kind::Kwota2:
      return TFormNode::CreateObj<TKwota2>(parent, QStringLiteral("k"), true);
    case Kind::KwotaC:
      return TFormNode::CreateObj<TKwotaC>(parent, QStringLiteral("k"), true);
    case Kind::KwotaCUp:
      return TFormNode::CreateObj<TKwotaCwGore>(parent, QStringLiteral("k"), true);
    case Kind::KwotaCDown:
      return TFormNode::CreateObj<TKwotaCwDol>(parent, QStringLiteral("k"), true);
    case Kind::Kwota2Nieujemna:
      return TFormNode::CreateObj<TKwota2Nieujemna>(parent, QStringLiteral("k"), true);
    case Kind::Kwota1Nieujemna:
      return TFormNode::CreateObj<TKwota1Nieujemna>(parent, QStringLiteral("k"), true);
    case Kind::KwotaCNieujemna:
      return TFormNode::CreateObj<TKwotaCNieujemna>(parent, QStringLiteral("k"), true);
    case Kind::Od100:
      return TFormNode::CreateObj<TKwotaOd100>(parent, QStringLiteral("k"), true);
    case Kind::Niedodatnia:
      return TFormNode::CreateObj<TKwotaNiedodatnia>(parent, QStringLiteral("k"), true);
  }
  // Reached only with a value outside the enumeration, as each named kind returns above.
  return nullptr;
}

// --- typed texts ------------------------------------------------------------------

struct TextCase {
  const char* name;
  Kind kind;
  const char16_t* text;
  std::int64_t stored;  // FValue, raw
  std::int64_t read;    // GetValue, raw
  const char16_t* message;  // the check's message, or nullptr
};

class TypedText : public FieldTest, public ::testing::WithParamInterface<TextCase> {};

// Checks the two sides of a typed amount: InputValue keeps the digits as typed, Value gives them
// rounded to the step of the field.
TEST_P(TypedText, IsStoredAsTypedAndReadRounded) {
  const TextCase& c = GetParam();
  TPFKwotowe* f = Make(c.kind, form);
  Drain();
  f->SetAsText(QString::fromUtf16(c.text));
  EXPECT_EQ(f->InputValue(), Raw(c.stored));
  EXPECT_EQ(f->Value(), Raw(c.read));
  // A refused text leaves a zero, but the field is not empty. Only an empty text empties it.
  EXPECT_FALSE(f->Empty());
  Settle();
  // A case without a message demands an empty list, so an accepted text must cause no report of
  // any kind.
  const QStringList expected = c.message ? QStringList{QString::fromUtf16(c.message)} : QStringList{};
  EXPECT_EQ(Messages(f), expected);
}

// 1234,567 is raw 12345670 and reads as 12345700. Halves go away from zero at the step: raw 50
// reads as 100 and -50 as -100. The fifth decimal is dropped earlier, on storing, with ties to
// even, so 0,00005 becomes 0. The largest amount is the 64-bit maximum; it can be read because its
// ending 5807 rounds down to 5800 and does not overflow. An amount the type cannot hold is stored
// as 0, while one beyond a limit of the form, such as -100,01, stays stored and is only reported.
INSTANTIATE_TEST_SUITE_P(
    Amounts, TypedText,
    ::testing::Values(
        TextCase{"ThreeDecimalsInGrosze", Kind::Kwota2, u"1234,567", 12345670, 12345700, nullptr},
        TextCase{"HalfAGroszUp", Kind::Kwota2, u"0,005", 50, 100, nullptr},
        TextCase{"NegativeHalfAGroszAwayFromZero", Kind::Kwota2, u"-0,005", -50, -100, nullptr},
        TextCase{"FourDecimalsKept", Kind::Kwota2, u"0,0001", 1, 0, nullptr},
        TextCase{"FifthDecimalTiesToEven", Kind::Kwota2, u"0,00005", 0, 0, nullptr},
        TextCase{"WholeZlotyHalfUp", Kind::KwotaC, u"2,5", 25000, 30000, nullptr},
        TextCase{"WholeZlotyNegativeHalf", Kind::KwotaC, u"-2,5", -25000, -30000, nullptr},
        TextCase{"RoundUpKind", Kind::KwotaCUp, u"2,1", 21000, 30000, nullptr},
        TextCase{"RoundDownKind", Kind::KwotaCDown, u"2,9", 29000, 20000, nullptr},
        TextCase{"BlanksAroundAllowed", Kind::Kwota2, u" 12,5 ", 125000, 125000, nullptr},
        TextCase{"Exponent", Kind::Kwota2, u"1,5E3", 15000000, 15000000, nullptr},
        TextCase{"NotANumber", Kind::Kwota2, u"abc", 0, 0, u"Niepoprawny format danych."},
        TextCase{"DotIsNoDecimalSeparator", Kind::Kwota2, u"12.5", 0, 0, u"Niepoprawny format danych."},
        TextCase{"NoDigitGroups", Kind::Kwota2, u"1\u00a0234,56", 0, 0, u"Niepoprawny format danych."},
        TextCase{"BeyondTheAmountRange", Kind::Kwota2, u"1e20", 0, 0,
                 u"Przekroczenie zakresu ilo\u015bci znak\u00f3w."},
        TextCase{"NegativeBeyondTheRange", Kind::Kwota2, u"-922337203685478", 0, 0,
                 u"Przekroczenie zakresu ilo\u015bci znak\u00f3w."},
        TextCase{"LargestAmount", Kind::Kwota2, u"922337203685477,5807", 9223372036854775807LL,
                 9223372036854775800LL, nullptr},  // reads ...477,58
        TextCase{"UserNegativeIntoNonNegative", Kind::Kwota2Nieujemna, u"-5", -50000, -50000,
                 u"Kwota nie mo\u017ce by\u0107 ujemna."},
        TextCase{"BelowTheFormsMinimum", Kind::Od100, u"-100,01", -1000100, -1000100,
                 u"Kwota nie mo\u017ce by\u0107 mniejsza ni\u017c -100."},
        TextCase{"AboveTheFormsMaximum", Kind::Od100, u"1000,51", 10005100, 10005100,
                 u"Kwota nie mo\u017ce by\u0107 wi\u0119ksza od 1000,5."},
        TextCase{"PositiveIntoNonPositive", Kind::Niedodatnia, u"0,01", 100, 100,
                 u"Kwota nie mo\u017ce by\u0107 dodatnia."}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(Amounts, RangeMessagesWeighMid) {
  TPFKwotowe* f = Make(Kind::Kwota2Nieujemna, form);
  f->SetAsText(QStringLiteral("-5"));
  Settle();
  ASSERT_EQ(Messages(f), QStringList{kNegative});
  EXPECT_EQ(FirstWeight(f), errMid);
}

TEST_F(Amounts, EmptyTextEmptiesAndClearsTheFlags) {
  TPFKwotowe* f = Make(Kind::Kwota2, form);
  // The bad text comes first, so that there is a format flag for the empty text to clear. If it
  // stayed, the message would appear after settling.
  f->SetAsText(QStringLiteral("abc"));
  f->SetAsText(QString());
  EXPECT_TRUE(f->Empty());
  EXPECT_EQ(f->InputValue(), Currency());
  Settle();
  EXPECT_TRUE(Messages(f).isEmpty());
}

TEST_F(Amounts, TextFormShowsTheStoredValueWithUpToFourDecimals) {
  TPFKwotowe* f = Make(Kind::Kwota2, form);
  f->SetAsText(QStringLiteral("1234,567"));
  // The text form shows the stored digits and not the rounded 1234,57 that Value gives.
  EXPECT_EQ(f->AsText(), QString::number(f->ID()) + QStringLiteral("=1234,567"));
  // Decimals that are zero are left out, so -7 has no comma.
  f->SetValue(Currency::FromUnits(-7));
  EXPECT_EQ(f->AsText(), QString::number(f->ID()) + QStringLiteral("=-7"));
}

// --- calculated writes -------------------------------------------------------------

struct CalcCase {
  const char* name;
  Kind kind;
  std::int64_t write;
  std::int64_t stored;
};

class CalculatedWrite : public FieldTest, public ::testing::WithParamInterface<CalcCase> {};

// Unlike typed amounts, calculated ones are rounded before they are stored, so the check is on
// InputValue and not on Value.
TEST_P(CalculatedWrite, StoresTheRoundedAmount) {
  const CalcCase& c = GetParam();
  TPFKwotowe* f = Make(c.kind, form);
  Drain();
  InValuePass([f, &c] { f->SetValue(Raw(c.write)); });
  EXPECT_EQ(f->InputValue(), Raw(c.stored));
  EXPECT_TRUE(f->IsResultField());
  EXPECT_EQ(f->LastUpdateBy(), lubCalculations);
  // This matters most for the calculated zero: it fills a field that was empty.
  EXPECT_FALSE(f->Empty());
  EXPECT_TRUE(Messages(f).isEmpty());
}

// 12.3456 is stored as 12.35, and 2.5 in a whole-unit field as 3. The non-negative kinds turn a
// calculated -5 or -5.4 into 0 without a message, although a -5 typed by the user is kept and
// reported. The plain kind keeps the calculated -5.
INSTANTIATE_TEST_SUITE_P(
    Amounts, CalculatedWrite,
    ::testing::Values(CalcCase{"GroszeRounded", Kind::Kwota2, 123456, 123500},
                      CalcCase{"WholeZlotyRounded", Kind::KwotaC, 25000, 30000},
                      CalcCase{"ZeroFillsAnEmptyField", Kind::Kwota2, 0, 0},
                      CalcCase{"NegativeBecomesZero", Kind::Kwota2Nieujemna, -50000, 0},
                      CalcCase{"NegativeBecomesZeroKwota1", Kind::Kwota1Nieujemna, -50000, 0},
                      CalcCase{"NegativeBecomesZeroWholeZloty", Kind::KwotaCNieujemna, -54000, 0},
                      CalcCase{"PlainAmountKeepsNegative", Kind::Kwota2, -50000, -50000}),
    [](const ::testing::TestParamInfo<CalcCase>& info) { return std::string(info.param.name); });

TEST_F(Amounts, ACalculatedWriteIsRefusedWhileTheUserHasComponents) {
  auto* f = Field<TKwota2>();
  // A component is written as quoted text with its name first and its amount second. The name
  // Premia returns in the message expected below.
  f->Sumator()->SetValue(QStringLiteral("\"Premia,100,false\""));
  Settle();
  InValuePass([f] { f->SetValue(Currency::FromUnits(300)); });
  // The calculated 300 is refused and the sum of the components stays. Taking the write would have
  // wiped out what the user entered.
  EXPECT_EQ(f->Value(), Currency::FromUnits(100));
  EXPECT_EQ(Messages(f), QStringList{QStringLiteral("\"Premia\" Chcesz oblicze\u0144 w polu ") + f->NumerPola() +
                                     QStringLiteral("? Usu\u0144 warto\u015bci sumatora!")});
  // This conflict weighs more than a broken limit, which is reported as errMid.
  EXPECT_EQ(FirstWeight(f), errHigh);
}

TEST_F(Amounts, ACalculatedWriteUnderTheShortLockIsComparedRounded) {
  auto* f = Field<TKwota2>();
  Drain();
  f->SetAsText(QStringLiteral("10,004"));  // the user's edit, short-locked
  // 10,004 would read as 10.00, equal to the calculated amount, but the comparison uses the stored
  // digits: raw 100040 against 100000. They differ, so the user is told and the typed amount
  // stays.
  InValuePass([f] { f->SetValue(Currency::FromUnits(10)); });
  EXPECT_EQ(f->InputValue(), Raw(100040));  // refused: the stored value is not the rounded one
  EXPECT_EQ(Messages(f), QStringList{NotEqualText(f)});
}

TEST_F(Amounts, AFieldTheUserEmptiedDoesNotTakeACalculatedZero) {
  auto* f = Field<TKwota2>();
  // The field is filled first, so that setting an empty text is a real edit by the user. This is
  // the difference from ZeroFillsAnEmptyField, where nobody touched the field and the calculated
  // zero is taken.
  f->SetValue(Currency::FromUnits(5));
  Drain();
  f->SetAsText(QString());  // the user's edit, short-locked
  ASSERT_TRUE(f->Empty());
  InValuePass([f] { f->SetValue(Currency()); });
  EXPECT_TRUE(f->Empty());  // 0.00 is a value; the user's empty box stays empty
  EXPECT_EQ(Messages(f), QStringList{NotEqualText(f)});
}

// Compares how two non-negative kinds store a negative sum that comes from their components. The
// stored amounts differ, -5 in one and 0 in the other, but reading either field gives -5.
TEST_F(Amounts, NegativeComponentsStayWhileTheListWritesTheSumOfTKwota2Nieujemna) {
  auto* keeps = Field<TKwota2Nieujemna>(QStringLiteral("a"));
  auto* clamps = Field<TKwota1Nieujemna>(QStringLiteral("b"));
  Collector(keeps, Currency::FromUnits(-5), QStringLiteral("strata"))->Compute = nullptr;
  Collector(clamps, Currency::FromUnits(-5), QStringLiteral("strata"))->Compute = nullptr;
  EXPECT_EQ(keeps->InputValue(), Currency::FromUnits(-5));
  EXPECT_EQ(clamps->InputValue(), Currency());
  // With components present Value follows their sum and not the stored amount, so the zero stored
  // in the second field does not show.
  EXPECT_EQ(keeps->Value(), Currency::FromUnits(-5));  // the value is the sum either way
  EXPECT_EQ(clamps->Value(), Currency::FromUnits(-5));
}

TEST_F(Amounts, TypingAnAmountReplacesTheComponents) {
  auto* f = Field<TKwota2>();
  f->Sumator()->SetValue(QStringLiteral("\",100,false\",\",20,false\""));
  ASSERT_EQ(f->Sumator()->Count(), 2);
  // Two components without a name, 100 and 20, are added up to 120.
  EXPECT_EQ(f->Value(), Currency::FromUnits(120));
  f->SetValue(Currency::FromUnits(7));
  // A direct write by the user removes the components. If they stayed, the value would still be
  // their sum and the 7 would be lost.
  EXPECT_EQ(f->Sumator()->Count(), 0);
  EXPECT_EQ(f->Value(), Currency::FromUnits(7));
}

TEST_F(Amounts, NoInFormsValueCountsOnlyTheUsersComponents) {
  auto* f = Field<TKwota2>();
  Drain();
  EXPECT_EQ(f->NoInFormsValue(), Currency());
  f->SetValue(Currency::FromUnits(100));
  // Without any components the amount the user entered counts in full.
  EXPECT_EQ(f->NoInFormsValue(), Currency::FromUnits(100));
  Settle();
  Collector(f, Currency::FromUnits(50), QStringLiteral("odsetki"))->Compute = nullptr;
  // One component was collected but the list has two: the 100 entered earlier has become a
  // component of its own and was not replaced. Clearing Compute leaves the collected one in place.
  ASSERT_EQ(f->Sumator()->Count(), 2);
  // Value takes in everything, 100 + 50 = 150, whereas NoInFormsValue leaves out the collected 50.
  EXPECT_EQ(f->Value(), Currency::FromUnits(150));
  EXPECT_EQ(f->NoInFormsValue(), Currency::FromUnits(100));
  f->SumatorChanged();
  // A collected component beside the user's own does not turn the field into a result field.
  EXPECT_FALSE(f->IsResultField());
}

// --- disabled, null, variant -------------------------------------------------------

TEST_F(Amounts, ADisabledAmountReadsZeroAndSavesNoValue) {
  auto* f = Field<TKwota2>();
  f->SetValue(Currency::FromUnits(12));
  // Disabling the field is enough to make it read as zero, null and empty, and to give an invalid
  // variant, though 12 was entered before.
  f->SetEnabled(false);
  EXPECT_EQ(f->Value(), Currency());
  EXPECT_TRUE(f->Null());
  EXPECT_TRUE(f->Empty());
  EXPECT_FALSE(f->AsVariant().isValid());
  TXmlDocument doc;
  TXmlElement e = doc.CreateRootElement(QStringLiteral("x"));
  f->SaveValue(e);
  // The attribute must be present although it is empty, since a text comparison alone cannot tell
  // an empty attribute from an absent one. Loading treats them differently: an empty value empties
  // the field, an absent one leaves it unchanged.
  EXPECT_TRUE(e.HasAttribute(QStringLiteral("value")));
  EXPECT_EQ(e.Attribute(QStringLiteral("value")), QString());
}

TEST_F(Amounts, NullIsZeroAndSetNullZeroesTheStoredValue) {
  auto* f = Field<TKwota2>();
  f->SetValue(Currency::FromUnits(5));
  EXPECT_FALSE(f->Null());
  // Setting null writes a zero as if the user had entered it, so the field still holds a value and
  // the last update is external.
  f->SetNull(true);
  EXPECT_TRUE(f->Null());
  EXPECT_EQ(f->InputValue(), Currency());
  EXPECT_FALSE(f->Empty());  // null is not empty
  EXPECT_EQ(f->LastUpdateBy(), lubExternal);
}

TEST_F(Amounts, VariantForm) {
  auto* f = Field<TKwota2>();
  EXPECT_FALSE(f->AsVariant().isValid());
  f->SetAsVariant(QVariant(QStringLiteral("12,5")));
  EXPECT_EQ(f->Value(), Currency::FromUnits(12, 5000));
  const QVariant v = f->AsVariant();
  // The variant holds a Currency and not a floating number, so the amount comes back exactly.
  ASSERT_TRUE(IsCurrencyVariant(v));
  EXPECT_EQ(v.value<Currency>(), Currency::FromUnits(12, 5000));
  f->SetAsVariant(QVariant(3));
  EXPECT_EQ(f->Value(), Currency::FromUnits(3));
  f->SetAsVariant(QVariant(1.005));
  // A floating 1.005 is stored as raw 10050: converted to four decimals but not rounded to the
  // step of the field.
  EXPECT_EQ(f->InputValue(), Raw(10050));
  f->SetAsVariant(QVariant());
  EXPECT_TRUE(f->Empty());
  f->SetAsVariant(QVariant(QStringLiteral("dużo")));
  // A text that is no amount stores zero and is reported by message after settling, with no
  // exception.
  EXPECT_EQ(f->InputValue(), Currency());
  Settle();
  EXPECT_EQ(Messages(f), QStringList{kBadFormat});
}

TEST_F(Amounts, OnChangeReceivesTheStoredAmount) {
  auto* f = Field<TKwota2>();
  QVariant seen;
  // It starts as true, so a false afterwards proves that the handler was called.
  bool emptied = true;
  f->SetOnChange([&](bool pSetEmpty, const QVariant& pValue) {
    emptied = pSetEmpty;
    seen = pValue;
  });
  f->SetAsText(QStringLiteral("1,239"));
  EXPECT_FALSE(emptied);
  ASSERT_TRUE(IsCurrencyVariant(seen));
  // The handler gets the stored 1.239 and not the 1.24 that a read would give.
  EXPECT_EQ(seen.value<Currency>(), Raw(12390));
}

// --- the "value" attribute -------------------------------------------------------

TEST_F(Amounts, TheValueAttributeKeepsTheTypedDecimals) {
  auto* f = Field<TKwota2>();
  f->SetAsText(QStringLiteral("1234,567"));
  TXmlDocument doc;
  TXmlElement e = doc.CreateRootElement(QStringLiteral("node1"));
  f->SaveValue(e);
  // The attribute holds the stored digits, so saving and loading lose nothing. Saving the rounded
  // amount would turn 1234,567 into 1234,57 for good.
  EXPECT_EQ(e.Attribute(QStringLiteral("value")), QStringLiteral("1234,567"));
  EXPECT_EQ(e.Attribute(QStringLiteral("sumator")), QString());
  EXPECT_EQ(e.Attribute(QStringLiteral("lastupdateby")), QStringLiteral("1"));

  auto* g = Field<TKwota2>(QStringLiteral("g"));
  g->LoadFromNode(e, 0);
  EXPECT_EQ(g->InputValue(), Raw(12345670));
  // The loaded field rounds on reading just as the original did.
  EXPECT_EQ(g->Value(), Raw(12345700));
}

TEST_F(Amounts, LargeAmountsSurviveTheValueAttributeExactly) {
  auto* f = Field<TKwota2>();
  f->SetValue(Raw(1234567890123456789LL));  // 19 digits, more than a floating text holds
  TXmlDocument doc;
  TXmlElement e = doc.CreateRootElement(QStringLiteral("node1"));
  f->SaveValue(e);
  // A double keeps about 15 to 17 significant digits, so the last ones would change if the amount
  // passed through it. All 19 must come back.
  EXPECT_EQ(e.Attribute(QStringLiteral("value")), QStringLiteral("123456789012345,6789"));
  auto* g = Field<TKwota2>(QStringLiteral("g"));
  g->LoadFromNode(e, 0);
  EXPECT_EQ(g->InputValue(), Raw(1234567890123456789LL));
}

TEST_F(Amounts, LoadingTheValueAttribute) {
  TXmlDocument doc;
  TXmlElement root = doc.CreateRootElement(QStringLiteral("r"));
  auto* f = Field<TKwota2>();
  // The field starts with 9, so each node below shows whether it empties the field, leaves it
  // alone or replaces its amount.
  f->SetValue(Currency::FromUnits(9));

  TXmlElement emptyValue = root.AddChild(QStringLiteral("a"));
  emptyValue.SetAttribute(QStringLiteral("value"), QString());
  f->LoadFromNode(emptyValue, 0);
  EXPECT_TRUE(f->Empty());

  f->SetValue(Currency::FromUnits(9));
  TXmlElement noValue = root.AddChild(QStringLiteral("b"));
  f->LoadFromNode(noValue, 0);
  EXPECT_EQ(f->Value(), Currency::FromUnits(9));  // nothing to read: unchanged

  TXmlElement withSumator = root.AddChild(QStringLiteral("c"));
  withSumator.SetAttribute(QStringLiteral("value"), QStringLiteral("1"));
  withSumator.SetAttribute(QStringLiteral("sumator"), QStringLiteral("\",40,false\""));
  f->LoadFromNode(withSumator, 0);
  EXPECT_EQ(f->Sumator()->Count(), 1);
  // When both attributes are present the components decide: the field reads 40 and not the 1 in
  // the value attribute.
  EXPECT_EQ(f->Value(), Currency::FromUnits(40));

  TXmlElement bad = root.AddChild(QStringLiteral("d"));
  bad.SetAttribute(QStringLiteral("value"), QStringLiteral("12a"));
  // The exception is caught by hand because its text is checked too: it must quote the text that
  // could not be read.
  try {
    f->LoadFromNode(bad, 0);
    FAIL() << "no exception";
  } catch (const EConversionError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("'12a' is not a valid floating point value"));
  }
}

// Saved amount texts, those in the saver's own form and others: each loads
// as the floating reading rounded to an amount gives it.
class SavedAmountText : public FieldTest, public ::testing::WithParamInterface<const char16_t*> {};

TEST_P(SavedAmountText, LoadsAsTheFloatingReadingRoundedToAnAmount) {
  const QString text = QString::fromUtf16(GetParam());
  long double x = 0;
  // The expected amount is computed from this reading, so a text that cannot be parsed must stop
  // the test here. Otherwise it would go on with a zero.
  ASSERT_TRUE(TryStrToFloat(text, x));
  TXmlDocument doc;
  TXmlElement e = doc.CreateRootElement(QStringLiteral("node1"));
  e.SetAttribute(QStringLiteral("value"), text);
  auto* g = Field<TKwota2>(QStringLiteral("g"));
  g->LoadFromNode(e, 0);
  // The loaded amount is compared in its stored form, with no rounding to the step of the field.
  // Whatever way the text is read, the result must match the floating reading.
  EXPECT_EQ(g->InputValue(), ExtendedToCurrency(x));
}

// Besides plain amounts there are leading zeros, a plus sign, blanks, exponents and a negative
// zero. 1,23456 has one decimal too many and has to be rounded to 1,2346.
INSTANTIATE_TEST_SUITE_P(Amounts, SavedAmountText,
                         ::testing::Values(u"0", u"-0", u"7", u"-0,0001", u"12,3", u"0012,50", u"1234,5678",
                                           u"-999999999999,9999", u"999999999999,9995", u"0,1", u"0,3333",
                                           u"1234567890123,5", u"1,23456", u"1e3", u" 5 ", u"+7", u"2,5E-1"));

}  // namespace

}  // namespace TPFKwotowe_test
