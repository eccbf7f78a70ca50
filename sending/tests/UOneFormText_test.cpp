// The one-form text of the stand-alone forms, read back by the library's
// reader: whatever the user typed arrives as typed.

#include "ekspedonlib/engine/UFormulData.h"
#include "sending/UOneFormText.h"

#include <gtest/gtest.h>

namespace UOneFormText_test {

namespace {

// name becomes the suffix of the generated test, so it must be unique and made of letters, digits
// or underscores. typed is UTF-8.
struct TypedCase {
  const char* name;
  const char* typed;
};

class OneFormTextValueTest : public ::testing::TestWithParam<TypedCase> {};

// Writes one form with the typed value in item 10, feeds the text to the library's reader, and
// compares the value the reader returns with what went in.
TEST_P(OneFormTextValueTest, ReaderGetsTheTypedValue) {
  const QString typed = QString::fromUtf8(GetParam().typed);
  TOneFormText text;
  text.Section(QStringLiteral("Form_1"));
  text.Key(QStringLiteral("Symbol"), QStringLiteral("X_1"));
  text.Key(QStringLiteral("ID"), QStringLiteral("X_1"));
  text.Item(QStringLiteral("10"), typed);
  // A second item after the typed one shows that quotes, commas or a line break in item 10 neither
  // swallow nor shift the line that follows.
  text.Item(QStringLiteral("12"), QStringLiteral("after"));

  ekspedon::TZestawFormularzy set;
  // The reader takes separate lines, so a line break written raw inside a value would be split
  // here into two of them. The TwoLines case fails unless the writer encodes the break.
  set.LoadFromStrings(text.Text().split(QStringLiteral("\r\n")));
  ASSERT_EQ(set.Count(), 1);
  ekspedon::TFormulField* f = set.Items(0)->GetField(QStringLiteral("10"));
  ASSERT_NE(f, nullptr) << text.Text().toStdString();
  EXPECT_EQ(f->AsString(), typed) << text.Text().toStdString();
  // In the DisplayMarkInside case the typed text itself holds ",VV=". It must stay part of the
  // value and not be read as a separate visible value.
  EXPECT_FALSE(f->existValueVisible);
  ASSERT_NE(set.Items(0)->GetField(QStringLiteral("12")), nullptr);
  EXPECT_EQ(set.Items(0)->GetField(QStringLiteral("12"))->AsString(), QStringLiteral("after"));
}

INSTANTIATE_TEST_SUITE_P(
    Typed, OneFormTextValueTest,
    ::testing::Values(TypedCase{"Plain", "Schronisko dla zwierząt"},
                      TypedCase{"CommaAndBlank", "koty, psy"},
                      TypedCase{"DisplayMarkInside", "na leki,VV=dla dzieci"},
                      TypedCase{"LeadingQuote", "\"Pod Lipą\" w Łękowie"},
                      TypedCase{"QuotesAndCommas", "a \"b\", c"},
                      TypedCase{"TwoLines", "pierwsza\r\ndruga"},
                      TypedCase{"Empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A count given to the constructor opens the text with its own [Formularze] section. Item puts a
// "p" before the number, so item 1 becomes p1=, while Key and the record's lines keep their names
// unchanged.
TEST(OneFormText, CountFirstThenSectionsKeysAndRecord) {
  TOneFormText text(2);
  text.Section(QStringLiteral("Form_1"));
  text.Key(QStringLiteral("Type"), QStringLiteral("01"));
  text.Item(QStringLiteral("1"), QStringLiteral("12345678903"));
  text.RecordSection(QStringLiteral("X_1"), {QStringLiteral("Type=01"), QStringLiteral("zip=0")});
  EXPECT_EQ(text.Lines(), (QStringList{"[Formularze]", "Count=2", "[Form_1]", "Type=01", "p1=12345678903", "[X_1]",
                                       "Type=01", "zip=0"}));
  EXPECT_EQ(text.Text(), text.Lines().join(QStringLiteral("\r\n")));
}

TEST(OneFormText, FixedFormatsOfChoicesAmountsAndDates) {
  EXPECT_EQ(TOneFormText::ChoiceText({true}), QStringLiteral("01"));
  EXPECT_EQ(TOneFormText::ChoiceText({false}), QStringLiteral("00"));
  // A leading 0 is followed by one digit for each choice, 1 where it is chosen: four choices with
  // the third set give 0 and 0010, so 00010.
  EXPECT_EQ(TOneFormText::ChoiceText({false, false, true, false}), QStringLiteral("00010"));
  // The second argument of FromUnits counts ten-thousandths, so 5000 is the half in 1234567.50.
  // Two decimals are written unless another number is passed, as with 0 below.
  EXPECT_EQ(TOneFormText::AmountText(Currency::FromUnits(1234567, 5000)), QStringLiteral("1234567.50"));
  EXPECT_EQ(TOneFormText::AmountText(Currency::FromUnits(-3)), QStringLiteral("-3.00"));
  EXPECT_EQ(TOneFormText::AmountText(Currency::FromUnits(7), 0), QStringLiteral("7"));
  EXPECT_EQ(TOneFormText::DateText(QDate(2017, 2, 1)), QStringLiteral("01-02-2017"));
  // An invalid date gives an empty text, not a row of zeros.
  EXPECT_EQ(TOneFormText::DateText(QDate()), QString());
}

}  // namespace

}  // namespace UOneFormText_test
