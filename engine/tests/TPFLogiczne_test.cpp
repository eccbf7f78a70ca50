// Check boxes: only "1" ticks, the empty text empties, emptying under the
// locks of the protocol, the selection message, "no user data" for an
// unticked box, the value attribute and the variant form.

#include "engine/TPFLogiczne.h"

#include "engine/EConversionError.h"
#include "engine/tests/FieldKindProbe.h"

#include <gtest/gtest.h>

namespace TPFLogiczne_test {

namespace {

using CheckBoxes = FieldTest;
using TBox = TProbe<TPFLogiczne>;

// The field's own number sits in the middle of the message, so the expected text has to be built
// from the field under test and cannot be a constant.
QString SelectionText(TPoleFormularza* f) {
  return QStringLiteral("W poz. ") + f->NumerPola() +
         QStringLiteral(" warto\u015b\u0107 jest niezgodna z proponowan\u0105 przez program.");
}

// The value and the empty flag are expected separately because a false box need not be empty: "0"
// gives false and not empty, while "" gives false and empty.
struct BoxTextCase {
  const char* name;
  const char* text;
  bool value;
  bool empty;
};

class BoxText : public FieldTest, public ::testing::WithParamInterface<BoxTextCase> {};

TEST_P(BoxText, OnlyOneTicks) {
  const BoxTextCase& c = GetParam();
  auto* f = Field<TBox>();
  // Starting from a ticked box makes each case prove a write. A box left untouched by the text
  // would still read true and fail the four cases that expect false.
  f->SetValue(true);
  f->SetAsText(QString::fromUtf8(c.text));
  EXPECT_EQ(f->Value(), c.value);
  EXPECT_EQ(f->Empty(), c.empty);
  // The text form cannot tell an empty box from an unticked one: both end in "=0".
  EXPECT_EQ(f->GetAsText(), QString::number(f->ID()) + (c.value ? QStringLiteral("=1") : QStringLiteral("=0")));
}

INSTANTIATE_TEST_SUITE_P(Fields, BoxText,
                         ::testing::Values(BoxTextCase{"One", "1", true, false}, BoxTextCase{"Zero", "0", false, false},
                                           BoxTextCase{"TrueIsNotOne", "true", false, false},
                                           BoxTextCase{"X", "X", false, false}, BoxTextCase{"Empty", "", false, true}),
                         [](const ::testing::TestParamInfo<BoxTextCase>& info) { return std::string(info.param.name); });

TEST_F(CheckBoxes, ARefusedCalculatedTickGivesTheSelectionMessage) {
  auto* f = Field<TBox>();
  Drain();
  f->SetValue(false);  // the user's edit, short-locked
  // The calculated true meets the false the user has just entered. The write is refused, the box
  // stays unticked and exactly one message remains.
  InValuePass([f] { f->SetValue(true); });
  EXPECT_FALSE(f->Value());
  EXPECT_EQ(Messages(f), QStringList{SelectionText(f)});
  EXPECT_EQ(FirstWeight(f), errHigh);
}

TEST_F(CheckBoxes, EmptyingFollowsTheWriteProtocol) {
  auto* f = Field<TBox>();
  f->SetValue(true);
  // Settling ends the short lock of the user's tick. Without it the emptying below would be
  // refused, as happens further down where no Settle follows the edit.
  Settle();
  InValuePass([f] { f->SetEmpty(true); });
  EXPECT_TRUE(f->Empty());
  // The raw value is read as well, to show that emptying clears the stored tick and does not
  // merely set the empty flag.
  EXPECT_FALSE(f->RawValue());
  EXPECT_TRUE(f->IsResultField());
  EXPECT_EQ(f->LastUpdateBy(), lubCalculations);

  f->SetValue(true);  // the user ticks it again: short-locked
  InValuePass([f] { f->SetEmpty(true); });
  EXPECT_FALSE(f->Empty());
  EXPECT_TRUE(f->Value());
  EXPECT_EQ(Messages(f), QStringList{SelectionText(f)});

  // The short lock is gone after this, so it is the check pass that keeps the box filled, not the
  // user's earlier edit.
  Settle();
  InCheckPass([f] { f->SetEmpty(true); });
  EXPECT_FALSE(f->Empty());
}

// A box explicitly written as false still counts as holding no user data.
TEST_F(CheckBoxes, AnUntickedBoxHoldsNoUserData) {
  auto* f = Field<TBox>();
  f->SetValue(false);
  EXPECT_TRUE(f->BrakDanychUzytkownika());
  f->SetValue(true);
  EXPECT_FALSE(f->BrakDanychUzytkownika());
  EXPECT_TRUE(f->Wypelniono());
  EXPECT_FALSE(f->Niewypelniono());
}

TEST_F(CheckBoxes, TheValueAttribute) {
  TXmlDocument doc;
  TXmlElement root = doc.CreateRootElement(QStringLiteral("r"));
  auto* f = Field<TBox>();
  f->SetValue(false);
  TXmlElement unticked = root.AddChild(QStringLiteral("a"));
  f->SaveValue(unticked);
  // Presence is tested on its own because the comparison below expects an empty string, which
  // might not tell an empty attribute from a missing one.
  EXPECT_TRUE(unticked.HasAttribute(QStringLiteral("value")));
  EXPECT_EQ(unticked.Attribute(QStringLiteral("value")), QString());
  f->SetValue(true);
  TXmlElement ticked = root.AddChild(QStringLiteral("b"));
  f->SaveValue(ticked);
  EXPECT_EQ(ticked.Attribute(QStringLiteral("value")), QStringLiteral("true"));

  auto* g = Field<TBox>(QStringLiteral("g"));
  g->LoadFromNode(ticked, 0);
  EXPECT_TRUE(g->Value());
  // The box is ticked at this point, so an element without the attribute has to clear both the
  // empty state and the raw value.
  g->LoadFromNode(root.AddChild(QStringLiteral("none")), 0);
  EXPECT_TRUE(g->Empty());
  EXPECT_FALSE(g->RawValue());

  TXmlElement bad = root.AddChild(QStringLiteral("bad"));
  bad.SetAttribute(QStringLiteral("value"), QStringLiteral("tak"));
  try {
    g->LoadFromNode(bad, 0);
    FAIL() << "no exception";
  } catch (const EConversionError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("'tak' is not a valid boolean value"));
  }
}

TEST_F(CheckBoxes, VariantAndNull) {
  auto* f = Field<TBox>();
  EXPECT_FALSE(f->AsVariant().isValid());
  EXPECT_TRUE(f->Null());
  f->SetAsVariant(QVariant(true));
  EXPECT_EQ(f->AsVariant(), QVariant(true));
  EXPECT_FALSE(f->Null());
  f->SetAsVariant(QVariant(QStringLiteral("False")));
  EXPECT_FALSE(f->Value());
  f->SetAsVariant(QVariant(1));
  EXPECT_TRUE(f->Value());
  // Setting null stores false but leaves the box filled, unlike the unassigned variant below,
  // which empties it.
  f->SetNull(true);
  EXPECT_FALSE(f->Value());
  EXPECT_FALSE(f->Empty());
  f->SetAsVariant(QVariant(QStringLiteral("może")));
  EXPECT_TRUE(f->BadFormat());
  f->SetAsVariant(QVariant());
  EXPECT_TRUE(f->Empty());
  f->SetValue(true);
  // Disabling masks the tick for Value while the raw value keeps it.
  f->SetEnabled(false);
  EXPECT_FALSE(f->Value());
  EXPECT_TRUE(f->RawValue());
}

}  // namespace

}  // namespace TPFLogiczne_test
