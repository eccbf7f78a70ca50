/*
 * Checks how typed text becomes an item's stored value and how that value reads back. The
 * parameterized test writes each text into a matching item of one real form and compares the text
 * read back, while the last test calls the parsing and formatting routines directly, without a
 * form.
 */
#include "document/ItemValueText.h"
#include "document/tests/DocumentTesting.h"

#include <gtest/gtest.h>

namespace ItemValueText_test {

using namespace document_test;

namespace {

struct TextCase {
  TDataTransferType type;
  const char* typed;   // given to SetItemValueText
  const char* shown;   // GetItemValueText afterwards ("" for empty)
};

class ItemValueTextTest : public ::testing::TestWithParam<TextCase> {
 protected:
  // The settlement is built on the first call and kept in a static, so the raw pointer returned
  // stays valid between cases. Values written by one case remain for the next.
  static IDataTransferForm* Form() {
    static std::unique_ptr<TRozliczenie> r = [] {
      auto s = NewRozliczenie(rrPodatnika);
      s->PIT37Collection()->AddExternal(kogo_podatnika);
      return s;
    }();
    return r->PIT37Collection()->GetFormul(0)->DataTransferForm().get();
  }
};

TEST_P(ItemValueTextTest, TypedTextIsStoredByTypeAndShownInTheFormViewsFormat) {
  const TextCase& c = GetParam();
  TIntf<IDataTransferItem> item = ItemOfType(Form(), c.type);
  ASSERT_TRUE(item) << int(c.type);
  ASSERT_TRUE(SetItemValueText(item.get(), QString::fromUtf8(c.typed)));
  EXPECT_EQ(GetItemValueText(item.get()), QString::fromUtf8(c.shown)) << c.typed;
  // Emptiness must agree with the shown text: a Bool item holding "0" counts as filled.
  EXPECT_EQ(item->GetIsEmpty(), QString::fromUtf8(c.shown).isEmpty());
}

// Amounts lose spaces and trailing zeros: "100+23,50" is summed to 123.50 and shown as "123,5".
INSTANTIATE_TEST_SUITE_P(
    Types, ItemValueTextTest,
    ::testing::Values(TextCase{dtt_Text, "Jan Nowak", "Jan Nowak"}, TextCase{dtt_Text, "", ""},
                      TextCase{dtt_Currency, "1 234,56", "1234,56"}, TextCase{dtt_Currency, "1234.5", "1234,5"},
                      TextCase{dtt_Currency, "100+23,50", "123,5"}, TextCase{dtt_Currency, "", ""},
                      TextCase{dtt_DateTime, "31-12-2017", "31-12-2017"},
                      TextCase{dtt_DateTime, "01022017", "01-02-2017"}, TextCase{dtt_Bool, "-1", "-1"},
                      TextCase{dtt_Bool, "0", "0"}, TextCase{dtt_Bool, "true", "-1"}));

TEST(ItemValueTextRoutinesTest, SeparatorsSpacesAndDates) {
  const TFormatSettings& fs = FormulFormatSettings();
  EXPECT_EQ(fs.ShortDateFormat, u"dd-MM-yyyy");
  EXPECT_EQ(ToCommaDecimal(QStringLiteral("1.5"), fs), u"1,5");
  EXPECT_EQ(ToCommaDecimal(QStringLiteral("1.234,5"), fs), u"1,234,5");
  EXPECT_EQ(ToCommaDecimal(QStringLiteral("12,5"), fs), u"12,5");
  EXPECT_EQ(NormalizeDecimalSeparator(QStringLiteral("1.5"), fs), u"1,5");
  // The escape takes exactly four hex digits, so the final 3 is a digit after a no-break space.
  EXPECT_EQ(RemoveFormulSpaces(QStringLiteral("1 2\u00A03")), u"123");
  EXPECT_EQ(EvaluateFieldExpression(QStringLiteral("2*(3+1)"), fs), u"8");
  // An expression that cannot be evaluated comes back unchanged.
  EXPECT_EQ(EvaluateFieldExpression(QStringLiteral("2*("), fs), u"2*(");
  EXPECT_EQ(ParseFormulDate(QStringLiteral("05-03-2017"), fs), QDate(2017, 3, 5));
  // Read as day, month and year, this would be 11 November 1111, a real calendar date, yet the
  // result must be invalid.
  EXPECT_FALSE(ParseFormulDate(QStringLiteral("11111111"), fs).isValid());
  EXPECT_FALSE(ParseFormulDate(QStringLiteral("abc"), fs).isValid());
  Currency c;
  EXPECT_TRUE(TryFormulTextToCurr(QStringLiteral("12,34"), c));
  // The second argument counts ten-thousandths, so 0,34 is 3400.
  EXPECT_EQ(c, Currency::FromUnits(12, 3400));
  EXPECT_FALSE(TryFormulTextToCurr(QStringLiteral("12 zł"), c));
}

}  // namespace

}  // namespace ItemValueText_test
