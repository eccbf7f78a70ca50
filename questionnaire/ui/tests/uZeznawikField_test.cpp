/*
 * Checks how a questionnaire field turns typed text into a stored value and how stored values come
 * back as text. A fixture pairs a fake model node of one kind with a real field under its own
 * controller; a test acts on the field or writes straight into the node, then compares both sides.
 * Three tables drive parameterised bodies for the field type, typed text and stored values. The
 * single tests after them cover skipped writes, the refresh after an assignment, values taken from
 * a collection, and the text handed to the controls. Tests share no state, since they build their
 * own controller.
 */
#include "questionnaire/ui/tests/ZeznawikUiTesting.h"

#include "engine/FieldVariant.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace uZeznawikField_test {

using namespace zwkui_test;

// Plain has no case of its own in MakeFakeOf: it reaches the default branch and gets the bare
// TFakeField, for which the type table expects ftField.
enum class TKind { Text, Currency, Float, Integer, Date, Boolean, Plain };

// Returns a bare new object, so the caller has to take hold of it at once; TFieldFixture does so
// by putting it into its TIntf member.
TFakeField* MakeFakeOf(TKind k) {
  switch (k) {
    case TKind::Text:
      return new TFakeText;
    case TKind::Currency:
      return new TFakeCurrency;
    case TKind::Float:
      return new TFakeFloat;
    case TKind::Integer:
      return new TFakeInteger;
    case TKind::Date:
      return new TFakeDate;
    case TKind::Boolean:
      return new TFakeBoolean;
    default:
      return new TFakeField;
  }
}

// A controller with one field of the kind asked for, owned by it.
struct TFieldFixture {
  // Members are built in declaration order, whatever the initialiser list says, so Holder and Node
  // both exist before the body makes the field from them. Moving Field's creation ahead of either
  // would hand it an unbuilt member.
  explicit TFieldFixture(TKind k) : Node(MakeFakeOf(k)) {
    Field = TZeznawikBaseClass::Make<TZeznawikField>(Holder.Z, TIntf<IZezField>(Node.get()));
  }
  // The destructor body runs before the members are destroyed, so the field goes first, while its
  // node and controller still exist.
  ~TFieldFixture() { Field->Free(); }
  TControllerHolder Holder;
  TIntf<TFakeField> Node;
  TZeznawikField* Field;
};

struct TTypeCase {
  TKind Kind;
  TFieldType Expected;
};

class ZeznawikFieldTypeTest : public ::testing::TestWithParam<TTypeCase> {};

// No value is put into the node first, so the type has to come from the node itself: a fresh
// TFakeDate already answers ftDate.
TEST_P(ZeznawikFieldTypeTest, TypeFollowsTheNodesInterfaces) {
  TFieldFixture fx(GetParam().Kind);
  EXPECT_EQ(fx.Field->FieldType(), GetParam().Expected);
}

// Without a name generator GoogleTest numbers the cases by position, Text being 0 and Plain 6, so
// a row inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Kinds, ZeznawikFieldTypeTest,
                         ::testing::Values(TTypeCase{TKind::Text, ftText}, TTypeCase{TKind::Currency, ftCurrency},
                                           TTypeCase{TKind::Float, ftFloat}, TTypeCase{TKind::Integer, ftInteger},
                                           TTypeCase{TKind::Date, ftDate}, TTypeCase{TKind::Boolean, ftBoolean},
                                           TTypeCase{TKind::Plain, ftField}));

// Typed text: what the node holds afterwards, the input value and the
// texts the field shows.
struct TParseCase {
  // Becomes the suffix of the test's name, so it must be unique within the table and hold only
  // letters, digits and underscores.
  const char* Name;
  TKind Kind;
  QString Typed;
  QVariant Value;  // expected node value
  // The typed text after tidying, not the result: "12.30" becomes "12,30" and "1234,5 zł" loses
  // its unit, while "100+20" stays a formula.
  QString Input;   // expected input value
  QString Shown;   // AsText
  QString Formatted;  // AsFormatText
};

// GoogleTest finds this overload through the namespace of TParseCase and prints the case's name on
// failure instead of the raw bytes of the struct.
void PrintTo(const TParseCase& c, std::ostream* os) { *os << c.Name; }

class ZeznawikFieldParseTest : public ::testing::TestWithParam<TParseCase> {};

TEST_P(ZeznawikFieldParseTest, TypedTextIsStoredAndShown) {
  const TParseCase& c = GetParam();
  TFieldFixture fx(c.Kind);
  fx.Field->SetAsText(c.Typed);
  // QVariant's == can call different numeric types equal, so an int 42 would pass for the expected
  // qlonglong 42 if the types were not compared as well.
  EXPECT_EQ(fx.Node->Value.metaType(), c.Value.metaType());
  EXPECT_EQ(fx.Node->Value, c.Value);
  EXPECT_EQ(fx.Node->Input, c.Input);
  EXPECT_EQ(fx.Field->AsText(), c.Shown);
  EXPECT_EQ(fx.Field->AsFormatText(), c.Formatted);
  // Neither the assignment nor the call to AsFormatText just before may leave the field marked as
  // formatted.
  EXPECT_FALSE(fx.Field->Formated());
}

// The second argument counts ten-thousandths of a unit: 1234,5 is Amount(1234, 5000) and 3,33 is
// Amount(3, 3300).
QVariant Amount(std::int64_t zl, std::int64_t tenThousandths = 0) {
  return CurrencyVariant(Currency::FromUnits(zl, tenThousandths));
}
// A date is expected as a QDateTime at midnight UTC; a plain QDate would fail the comparison of
// types in the test body.
QVariant Day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0), Qt::UTC); }

// Text that can't be read as the field's type is kept in the node as a string, while the shown
// texts fall back to "0", or to kZeznawikNoDateText for a date. A formula stays in the input while
// the node gets its result: "10/3" is stored as 3,33, rounded to two places. A currency text of
// nothing but the unit and spaces counts as empty and leaves an invalid QVariant. For "x.1" the
// node keeps the dot although the input gets a comma. The formatted amount groups thousands with a
// no-break space.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ZeznawikFieldParseTest,
    ::testing::Values(
        TParseCase{"AmountWithZl", TKind::Currency, QStringLiteral("1234,5 zł"), Amount(1234, 5000),
                   QStringLiteral("1234,5"), QStringLiteral("1234,5"), QStringLiteral("1\u00a0234,50 zł")},
        TParseCase{"AmountWithDot", TKind::Currency, QStringLiteral("12.30"), Amount(12, 3000),
                   QStringLiteral("12,30"), QStringLiteral("12,3"), QStringLiteral("12,30 zł")},
        TParseCase{"AmountExpression", TKind::Currency, QStringLiteral("100+20"), Amount(120),
                   QStringLiteral("100+20"), QStringLiteral("120"), QStringLiteral("120,00 zł")},
        TParseCase{"AmountExpressionRounded", TKind::Currency, QStringLiteral("10/3"), Amount(3, 3300),
                   QStringLiteral("10/3"), QStringLiteral("3,33"), QStringLiteral("3,33 zł")},
        TParseCase{"AmountLetters", TKind::Currency, QStringLiteral("abc"), QVariant(QStringLiteral("abc")),
                   QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("0")},
        TParseCase{"AmountBrokenFormula", TKind::Currency, QStringLiteral("2+abc"), QVariant(QStringLiteral("2+abc")),
                   QStringLiteral("2+abc"), QStringLiteral("0"), QStringLiteral("0")},
        TParseCase{"AmountEmpty", TKind::Currency, QStringLiteral(" zł "), QVariant(), QString(), QString(),
                   QString()},
        TParseCase{"Decimal", TKind::Float, QStringLiteral("2.5"), QVariant(2.5), QStringLiteral("2,5"),
                   QStringLiteral("2,5"), QStringLiteral("2,50")},
        TParseCase{"DecimalExpression", TKind::Float, QStringLiteral("1,5*2"), QVariant(3.0),
                   QStringLiteral("1,5*2"), QStringLiteral("3"), QStringLiteral("3,00")},
        TParseCase{"DecimalLettersKeptAsTyped", TKind::Float, QStringLiteral("x.1"), QVariant(QStringLiteral("x.1")),
                   QStringLiteral("x,1"), QStringLiteral("0"), QStringLiteral("0")},
        TParseCase{"Integer", TKind::Integer, QStringLiteral("42"), QVariant(qlonglong(42)), QStringLiteral("42"),
                   QStringLiteral("42"), QStringLiteral("42")},
        TParseCase{"IntegerLetters", TKind::Integer, QStringLiteral("4x"), QVariant(QStringLiteral("4x")),
                   QStringLiteral("4x"), QStringLiteral("0"), QStringLiteral("0")},
        TParseCase{"Date", TKind::Date, QStringLiteral("05-03-2017"), Day(2017, 3, 5), QStringLiteral("05-03-2017"),
                   QStringLiteral("05-03-2017"), QStringLiteral("05-03-2017")},
        TParseCase{"DateDigits", TKind::Date, QStringLiteral("05032017"), Day(2017, 3, 5), QStringLiteral("05032017"),
                   QStringLiteral("05-03-2017"), QStringLiteral("05-03-2017")},
        TParseCase{"DateUnreadable", TKind::Date, QStringLiteral("32-13-2017"),
                   QVariant(QStringLiteral("32-13-2017")), QStringLiteral("32-13-2017"), kZeznawikNoDateText,
                   kZeznawikNoDateText},
        TParseCase{"BooleanTrue", TKind::Boolean, QStringLiteral("-1"), QVariant(true), QStringLiteral("-1"),
                   QStringLiteral("-1"), QStringLiteral("-1")},
        TParseCase{"BooleanFalse", TKind::Boolean, QStringLiteral("0"), QVariant(false), QStringLiteral("0"),
                   QStringLiteral("0"), QStringLiteral("0")},
        TParseCase{"BooleanWord", TKind::Boolean, QStringLiteral("tak"), QVariant(QStringLiteral("tak")),
                   QStringLiteral("tak"), QStringLiteral("0"), QStringLiteral("0")},
        TParseCase{"Text", TKind::Text, QStringLiteral("a, \"b\""), QVariant(QStringLiteral("a, \"b\"")),
                   QStringLiteral("a, \"b\""), QStringLiteral("a, \"b\""), QStringLiteral("a, \"b\"")}),
    [](const ::testing::TestParamInfo<TParseCase>& i) { return std::string(i.param.Name); });

// Values the model holds (not typed): the text shown for each type.
struct TShowCase {
  const char* Name;
  TKind Kind;
  QVariant Value;
  QString Shown;
};

class ZeznawikFieldShowTest : public ::testing::TestWithParam<TShowCase> {};

// The value is set after the field was made and bypasses SetAsText, so AsText must work from what
// the node holds now, not from text remembered from typing.
TEST_P(ZeznawikFieldShowTest, StoredValueIsShown) {
  TFieldFixture fx(GetParam().Kind);
  fx.Node->Value = GetParam().Value;
  EXPECT_EQ(fx.Field->AsText(), GetParam().Shown);
}

// An empty amount or date shows an empty text, not "0" or the no-date text. Strings are read by
// the field's type: "1" in a boolean field shows as "-1", the text for true. A number in a date
// field is not taken as a date, so 3 gives kZeznawikNoDateText.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ZeznawikFieldShowTest,
    ::testing::Values(TShowCase{"EmptyAmount", TKind::Currency, QVariant(), QString()},
                      TShowCase{"EmptyDate", TKind::Date, QVariant(), QString()},
                      TShowCase{"AmountAsText", TKind::Currency, QVariant(QStringLiteral("7,25")), QStringLiteral("7,25")},
                      TShowCase{"IntegerAsText", TKind::Integer, QVariant(QStringLiteral("17")), QStringLiteral("17")},
                      TShowCase{"DateAsText", TKind::Date, QVariant(QStringLiteral("01-02-2017")),
                                QStringLiteral("01-02-2017")},
                      TShowCase{"DateAsNumber", TKind::Date, QVariant(3), kZeznawikNoDateText},
                      TShowCase{"BooleanAsText", TKind::Boolean, QVariant(QStringLiteral("1")), QStringLiteral("-1")},
                      TShowCase{"PlainNumber", TKind::Plain, QVariant(5), QStringLiteral("5")}),
    [](const ::testing::TestParamInfo<TShowCase>& i) { return std::string(i.param.Name); });

// With Sum filled in, both setters have to leave the node alone. Writes staying at 0 shows that
// nothing was written at all, not that a value was written and taken back.
TEST(ZeznawikField, FieldWithSumIgnoresTextAndVariant) {
  TFieldFixture fx(TKind::Currency);
  fx.Node->Sum = QStringLiteral("10,20");
  fx.Field->SetAsText(QStringLiteral("99"));
  fx.Field->SetAsVariant(QVariant(5));
  EXPECT_EQ(fx.Node->Writes, 0);
  EXPECT_FALSE(fx.Node->Value.isValid());
}

// Two equal assignments give one write on the text field, where the second is skipped as
// unchanged, but two on the boolean field, where the comparison must not suppress the write.
TEST(ZeznawikField, SameTextWritesOnceButCheckBoxAlwaysWrites) {
  TFieldFixture text(TKind::Text);
  text.Field->SetAsText(QStringLiteral("abc"));
  text.Field->SetAsText(QStringLiteral("abc"));
  EXPECT_EQ(text.Node->Writes, 1);

  TFieldFixture check(TKind::Boolean);
  check.Field->SetAsText(QStringLiteral("-1"));
  check.Field->SetAsText(QStringLiteral("-1"));
  EXPECT_EQ(check.Node->Writes, 2);
}

TEST(ZeznawikField, AssignmentRefreshesOnceWithTreeLockedAndNotifies) {
  TFieldFixture fx(TKind::Text);
  // Gets one entry per refresh, so comparing it with {true} checks two things at once: a single
  // refresh ran, and the tree was locked during it.
  std::vector<bool> treeLockDuringRefresh;
  fx.Holder.Z->AddOnUpdate(&fx, [&](TZeznawikBaseClass*) { treeLockDuringRefresh.push_back(fx.Holder.Z->TreeLockUpdate); });
  int changes = 0;
  fx.Field->OnChange = [&](TZeznawikField*) { ++changes; };
  fx.Field->SetAsText(QStringLiteral("x"));
  EXPECT_EQ(treeLockDuringRefresh, std::vector<bool>{true});
  // The lock covers the refresh only and must be lifted again by the time SetAsText returns.
  EXPECT_FALSE(fx.Holder.Z->TreeLockUpdate);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(fx.Field->LastValue().Value(), QStringLiteral("x"));
}

// The field inside the collection's item answers with the collection's kdMal, while a field with
// no collection above it answers kdUndef.
TEST(ZeznawikField, EmptyEnumerationAndKogoFromNearestCollection) {
  TControllerHolder h;
  TIntf<TFakeCollection> col(new TFakeCollection);
  col->NewKogo = kdMal;
  // Added before the collection object is made, so the count of 1 below shows that items already
  // in the node are picked up.
  col->Add();
  auto* c = TZeznawikBaseClass::Make<TStandInCollection>(h.Z, TIntf<IZezCollection>(col.get()), kdMal);
  // An assertion that ends the test, because Item(0) is cast and dereferenced next.
  ASSERT_EQ(c->Count(), 1);
  auto* item = static_cast<TStandInItem*>(c->Item(0));
  EXPECT_EQ(item->Opis->Kogo(), kdMal);
  TFieldFixture outside(TKind::Text);
  EXPECT_EQ(outside.Field->Kogo(), kdUndef);
  // Enumeration operations answer nothing outside a choice field.
  EXPECT_EQ(item->Opis->EnumCount(), 0);
  EXPECT_EQ(item->Opis->EnumCaption(0), QString());
}

// The node's value stays at 5 throughout, so the change from "5" to "2+3" comes from Input alone:
// the input text wins when there is one, otherwise the shown text is used.
TEST(ZeznawikField, UpdateControlsTakesInputValueOrShownText) {
  TFieldFixture fx(TKind::Currency);
  fx.Node->Value = Amount(5);
  fx.Field->UpdateControls();
  EXPECT_EQ(fx.Field->LastValue().Value(), QStringLiteral("5"));
  fx.Node->Input = QStringLiteral("2+3");
  fx.Field->UpdateControls();
  EXPECT_EQ(fx.Field->LastValue().Value(), QStringLiteral("2+3"));
}

}  // namespace uZeznawikField_test
