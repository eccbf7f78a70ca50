// Text fields: the stored text, the empty text versus an empty field, the
// value attribute with its line-break mark, the variant form, the length
// limit of the fixed-length kinds and the like-field write protocol.

#include "engine/TPFTekst.h"

#include "engine/TPFTekst240.h"
#include "engine/TPFTekst3500.h"
#include "engine/tests/FieldKindProbe.h"

#include <gtest/gtest.h>

namespace TPFTekst_test {

namespace {

using Texts = FieldTest;
using TText = TProbe<TPFTekst>;

// Unlike a number or a check box, a text field counts the empty text as a value: it stops being
// empty but stays null. Setting null over "Kowalski" ends in the same state.
TEST_F(Texts, TheEmptyTextFillsTheFieldButIsNull) {
  auto* f = Field<TText>();
  EXPECT_TRUE(f->Empty());
  EXPECT_TRUE(f->Null());
  f->SetAsText(QString());
  EXPECT_FALSE(f->Empty());
  EXPECT_TRUE(f->Null());
  EXPECT_EQ(f->LastUpdateBy(), lubExternal);
  f->SetAsText(QStringLiteral("Kowalski"));
  EXPECT_EQ(f->Value(), QStringLiteral("Kowalski"));
  EXPECT_FALSE(f->Null());
  EXPECT_EQ(f->GetAsText(), QString::number(f->ID()) + QStringLiteral("=Kowalski"));
  f->SetNull(true);
  EXPECT_EQ(f->Value(), QString());
  EXPECT_FALSE(f->Empty());
}

TEST_F(Texts, ComparisonIsExactAndCaseSensitive) {
  auto* f = Field<TText>();
  f->SetValue(QStringLiteral("abc"));
  // The user's edit has to be over before the pass, or the calculated text would be refused by the
  // short lock.
  Settle();
  bool written = false;
  // The callback shows that a write took place. If case were ignored, "ABC" would count as equal
  // to "abc" and there would be nothing to write.
  f->SetOnSetValue([&](TFormNode*) { written = true; });
  InValuePass([f] { f->SetValue(QStringLiteral("ABC")); });
  EXPECT_TRUE(written);
  EXPECT_EQ(f->Value(), QStringLiteral("ABC"));
  EXPECT_TRUE(f->IsResultField());
  EXPECT_EQ(f->LastUpdateBy(), lubCalculations);
}

TEST_F(Texts, ACalculatedTextDoesNotReplaceTheUsersEdit) {
  auto* f = Field<TText>();
  Drain();
  f->SetValue(QStringLiteral("wpisane"));  // the user's edit, short-locked
  // The refused text differs from the user's, so the conflict is reported with one message while
  // the edit stays.
  InValuePass([f] { f->SetValue(QStringLiteral("obliczone")); });
  EXPECT_EQ(f->Value(), QStringLiteral("wpisane"));
  EXPECT_EQ(Messages(f), QStringList{NotEqualText(f)});
}

// A disabled field hides its text from each reader used here: the value is empty, the field is
// null and the variant is invalid.
TEST_F(Texts, ADisabledFieldReadsEmptyText) {
  auto* f = Field<TText>();
  f->SetValue(QStringLiteral("x"));
  f->SetEnabled(false);
  EXPECT_EQ(f->Value(), QString());
  EXPECT_TRUE(f->Null());
  EXPECT_FALSE(f->AsVariant().isValid());
}

TEST_F(Texts, RemoveDashesAndSpaces) {
  EXPECT_EQ(TPFTekst::RemoveDashes(QStringLiteral("123-456-78-90")), QStringLiteral("1234567890"));
  // Spaces go wherever they stand, leading, inner and trailing, so " 00 950 " becomes "00950".
  EXPECT_EQ(TPFTekst::RemoveSpaces(QStringLiteral(" 00 950 ")), QStringLiteral("00950"));
  EXPECT_EQ(TPFTekst::RemoveDashes(QString()), QString());
}

TEST_F(Texts, TwoLinesTravelThroughTheValueAttributeWithTheMark) {
  auto* f = Field<TText>();
  f->SetValue(QStringLiteral("ul. Polna 1\r\n00-950 Warszawa"));
  TXmlDocument doc;
  TXmlElement e = doc.CreateRootElement(QStringLiteral("node1"));
  f->SaveValue(e);
  // The carriage return and line feed together become the single character U+02D9. The escape
  // takes exactly four hex digits, so the zeros after it already belong to "00-950".
  EXPECT_EQ(e.Attribute(QStringLiteral("value")), QStringLiteral("ul. Polna 1\u02D900-950 Warszawa"));
  EXPECT_EQ(e.Attribute(QStringLiteral("lastupdateby")), QStringLiteral("1"));

  auto* g = Field<TText>(QStringLiteral("g"));
  g->LoadFromNode(e, 0);
  // Loading turns the mark back into the full two-character line break.
  EXPECT_EQ(g->Value(), QStringLiteral("ul. Polna 1\r\n00-950 Warszawa"));

  TXmlElement blank = e.AddChild(QStringLiteral("blank"));
  blank.SetAttribute(QStringLiteral("value"), QString());
  // An empty attribute empties the field, although SetAsText with an empty text would leave it
  // filled.
  g->LoadFromNode(blank, 0);
  EXPECT_TRUE(g->Empty());
}

TEST_F(Texts, VariantForm) {
  auto* f = Field<TText>();
  EXPECT_FALSE(f->AsVariant().isValid());
  f->SetAsVariant(QVariant(QStringLiteral("Nowak")));
  EXPECT_EQ(f->AsVariant(), QVariant(QStringLiteral("Nowak")));
  // A floating-point variant becomes text with a decimal comma, not a point.
  f->SetAsVariant(QVariant(12.5));
  EXPECT_EQ(f->Value(), QStringLiteral("12,5"));
  f->SetAsVariant(QVariant());
  EXPECT_TRUE(f->Empty());
}

struct LengthCase {
  const char* name;
  int length;
  bool reported;
};

class TextLength : public FieldTest, public ::testing::WithParamInterface<LengthCase> {};

// The limit itself is still allowed: 240 characters pass and 241 are reported.
TEST_P(TextLength, AnOverLongTextIsReported) {
  const LengthCase& c = GetParam();
  auto* f = Field<TPFTekst240>();
  EXPECT_EQ(f->MaxLen(), 240);
  f->SetValue(QString(c.length, QLatin1Char('a')));
  Settle();
  // The test looks only for the length message, so other messages on the field would not fail it.
  EXPECT_EQ(Messages(f).contains(OutOfRangeText()), c.reported);
}

INSTANTIATE_TEST_SUITE_P(Fields, TextLength,
                         ::testing::Values(LengthCase{"AtTheLimit", 240, false}, LengthCase{"OneTooMany", 241, true}),
                         [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

TEST_F(Texts, PlainTextsHaveNoLimit) {
  auto* f = Field<TText>();
  // A maximum length of 0 stands for no limit, which is why 5000 characters raise no message
  // below.
  EXPECT_EQ(f->MaxLen(), 0);
  EXPECT_EQ(f->Mask(), QString());
  EXPECT_EQ(Field<TPFTekst3500>(QStringLiteral("long"))->MaxLen(), 3500);
  f->SetValue(QString(5000, QLatin1Char('a')));
  Settle();
  EXPECT_TRUE(Messages(f).isEmpty());
}

TEST_F(Texts, LoadedValueIsPutBackAfterTheCalculation) {
  auto* f = Field<TText>();
  gs()->SetLoadingData(true);
  // The text is written while the loading flag is on, and this is the value that SetLoadedValue
  // later restores. The flag is cleared before the pass, so the calculated text replaces the
  // current value but not the loaded one.
  f->SetValue(QStringLiteral("z pliku"));
  gs()->SetLoadingData(false);
  Settle();
  InValuePass([f] { f->SetValue(QStringLiteral("obliczone")); });
  EXPECT_EQ(f->Value(), QStringLiteral("obliczone"));
  f->SetLoadedValue();
  EXPECT_EQ(f->Value(), QStringLiteral("z pliku"));
}

}  // namespace

}  // namespace TPFTekst_test
