// The component list of a field: the user's items and calculated items with
// descriptions, the sum as the field's value, dropping calculated items, the
// component errors and their message, and the comma-text storage form.

#include "engine/TSumator.h"

#include "engine/TKwota2.h"
#include "engine/tests/FieldTestFixture.h"

#include <gtest/gtest.h>

namespace TSumator_test {

namespace {

using Components = FieldTest;

const QString kComponentError =
    QStringLiteral("Wyst\u0105pi\u0142 b\u0142\u0105d w sk\u0142adniku sumatora. Aby poprawi\u0107 otw\u00f3rz sumator.");

// The example of the storage form: a user item 100 without description and
// a calculated item 50,5 described as "Odsetki bankowe".
const QString kExample =
    QStringLiteral("\",100,false\",\"\"\"Odsetki bankowe\"\",\"\"50,5\"\",true\"");

// The quoting has two levels. Taking the outer quotes off the second entry and halving the doubled
// ones leaves "Odsetki bankowe","50,5",true: description, value, calculated flag. The value needs
// quotes of its own because its decimal comma would otherwise split it in two.
TEST_F(Components, StorageFormRoundTrip) {
  auto* f = Field<TKwota2>();
  gs()->SetLoadingData(true);  // calculated items are kept only while loading
  f->Sumator()->SetValue(kExample);
  gs()->SetLoadingData(false);
  TSumator* s = f->Sumator();
  ASSERT_EQ(s->Count(), 2);
  EXPECT_EQ(s->GetItem(0)->Description(), QString());
  EXPECT_EQ(s->GetItem(0)->Value(), QStringLiteral("100"));
  EXPECT_FALSE(s->GetItem(0)->Calculated());
  EXPECT_EQ(s->GetItem(1)->Description(), QStringLiteral("Odsetki bankowe"));
  EXPECT_EQ(s->GetItem(1)->Value(), QStringLiteral("50,5"));
  EXPECT_TRUE(s->GetItem(1)->Calculated());
  // The storage form has no place for an object id, so a calculated item read from it gets 0.
  EXPECT_EQ(s->GetItem(1)->ObjectId(), 0);
  EXPECT_EQ(s->GetItem(2), nullptr);
  EXPECT_EQ(s->GetItem(-1), nullptr);
  EXPECT_EQ(s->Value(), kExample);
  // 100 + 50,5 is 150,5: the second argument of FromUnits counts ten-thousandths, so 5000 is one
  // half.
  EXPECT_EQ(f->Value(), Currency::FromUnits(150, 5000));
}

TEST_F(Components, TextsWithQuotesCommasAndDiacriticsSurvive) {
  auto* f = Field<TKwota2>();
  auto* g = Field<TKwota2>(QStringLiteral("g"));
  Drain();
  f->Sumator()->Add(QStringLiteral("1,25"), QStringLiteral("\"Zło\" 7, \u017c\u00f3\u0142w"), false, 0);
  ASSERT_EQ(f->Sumator()->Count(), 1);
  g->Sumator()->SetValue(f->Sumator()->Value());
  ASSERT_EQ(g->Sumator()->Count(), 1);
  EXPECT_EQ(g->Sumator()->GetItem(0)->Description(), QStringLiteral("\"Zło\" 7, \u017c\u00f3\u0142w"));
  EXPECT_EQ(g->Sumator()->GetItem(0)->Value(), QStringLiteral("1,25"));
  EXPECT_EQ(g->Value(), Currency::FromUnits(1, 2500));
}

// --- setting the list from a text, as a table ---------------------------------------

struct TextCase {
  const char* name;
  const char16_t* text;
  int count;
  bool emptied;  // the field's empty flag
  std::int64_t units;  // the value read, whole złoty
  bool componentError;
};

class FromText : public FieldTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(FromText, BuildsTheListAndTheValue) {
  const TextCase& c = GetParam();
  auto* f = Field<TKwota2>();
  // The field starts with the value 3 and the typed text "3", so each row also shows that setting
  // the list replaces both. Even a bad text leaves 0 and not the old 3.
  f->SetValue(Currency::FromUnits(3));
  f->SetImputValue(QStringLiteral("3"));
  Settle();
  f->Sumator()->SetValue(QString::fromUtf16(c.text));
  EXPECT_EQ(f->Sumator()->Count(), c.count);
  // This flag speaks of the value, not of the list. BadItemAmongGoodOnes keeps its three items,
  // yet the field counts as emptied and reads 0, not the partial sum 15.
  EXPECT_EQ(f->GetIsEmptyWithoutCalculation(), c.emptied);
  EXPECT_EQ(f->Value(), Currency::FromUnits(c.units));
  EXPECT_TRUE(f->ImputValue().isEmpty());
  EXPECT_FALSE(f->IsResultField());
  Settle();
  EXPECT_EQ(Messages(f).contains(kComponentError), c.componentError) << Messages(f).join(QLatin1Char('|')).toStdString();
  if (c.componentError) {
    EXPECT_EQ(FirstWeight(f), errHigh);
  }
}

// Two user items of 100 and -30 give 70. In the rows beyond the range one item can be too large by
// itself (1e20), or the sum can be: 900000000000000 twice makes 1800000000000000. An empty value
// text is an error here, while an entirely empty text just empties the field.
INSTANTIATE_TEST_SUITE_P(
    Components, FromText,
    ::testing::Values(
        TextCase{"OneUserItem", u"\",100,false\"", 1, false, 100, false},
        TextCase{"TwoUserItems", u"\"a,100,false\",\"b,-30,false\"", 2, false, 70, false},
        TextCase{"OnlyACalculatedItemIsDropped", u"\",50,true\"", 0, true, 0, false},
        TextCase{"CalculatedItemsAreNotTakenFromText", u"\",100,false\",\",50,true\"", 1, false, 100, false},
        TextCase{"EmptyTextEmptiesTheField", u"", 0, true, 0, false},
        TextCase{"BadValueText", u"\",12a,false\"", 1, true, 0, true},
        TextCase{"EmptyValueText", u"\"opis,,false\"", 1, true, 0, true},
        TextCase{"ItemBeyondTheRange", u"\",1e20,false\"", 1, true, 0, true},
        TextCase{"SumBeyondTheRange", u"\",900000000000000,false\",\",900000000000000,false\"", 2, true, 0, true},
        TextCase{"NegativeSumBeyondTheRange", u"\",-900000000000000,false\",\",-900000000000000,false\"", 2, true,
                 0, true},
        TextCase{"BadItemAmongGoodOnes", u"\",10,false\",\",x,false\",\",5,false\"", 3, true, 0, true}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(Components, SettingAGoodTextClearsTheComponentErrors) {
  auto* f = Field<TKwota2>();
  f->Sumator()->SetValue(QStringLiteral("\",12a,false\""));
  Settle();
  ASSERT_EQ(Messages(f), QStringList{kComponentError});
  // The value 12 can be read at once, but the old message is expected to be gone only after the
  // next Settle.
  f->Sumator()->SetValue(QStringLiteral("\",12,false\""));
  EXPECT_EQ(f->Value(), Currency::FromUnits(12));
  Settle();
  EXPECT_TRUE(Messages(f).isEmpty());
}

// --- calculated items ----------------------------------------------------------------

TEST_F(Components, ATypedValueBecomesAUserItemWhenTheFirstCalculatedItemArrives) {
  auto* f = Field<TKwota2>();
  f->SetValue(Currency::FromUnits(200));
  Settle();
  bool active = true;
  TTestValue* collector = Val(QStringLiteral("collector"));
  collector->Compute = [f, &active](TTestValue& self) {
    if (!self.GlobalSettings()->Calculation()) return;
    // The collector drops its own items before adding, so running it again replaces the 50 instead
    // of piling up a second one. With active false only the dropping is left, and the value falls
    // from 250 to 200.
    f->Sumator()->ClearCalculated(&self, self.ID());
    if (active) f->SumatorAdd(CurrencyVariant(Currency::FromUnits(50)), QStringLiteral("z PIT-8C"), true);
  };
  Drain();
  TSumator* s = f->Sumator();
  ASSERT_EQ(s->Count(), 2);
  EXPECT_EQ(s->GetItem(0)->Value(), QStringLiteral("200"));
  EXPECT_FALSE(s->GetItem(0)->Calculated());
  EXPECT_EQ(s->GetItem(0)->ObjectId(), 0);
  EXPECT_TRUE(s->GetItem(1)->Calculated());
  EXPECT_EQ(s->GetItem(1)->ObjectId(), collector->ID());
  EXPECT_EQ(s->GetItem(1)->Description(), QStringLiteral("z PIT-8C"));
  EXPECT_EQ(f->Value(), Currency::FromUnits(250));
  EXPECT_FALSE(f->IsResultField());
  EXPECT_TRUE(s->NotCalculatedExist());

  // The next value pass: the collector drops its own items first.
  active = false;
  collector->SetToCalculate(true);
  Drain();
  ASSERT_EQ(s->Count(), 1);
  EXPECT_EQ(f->Value(), Currency::FromUnits(200));
  collector->Compute = nullptr;
}

// The loaded items and the two collectors give 100 + 1 + 2 + 10 + 20 = 133. Clearing by the id of
// a removes only its 10. An id of 0 does not mean the items whose id is 0 but every calculated
// item, so b's 20 goes as well and the user's 100 remains.
TEST_F(Components, ClearCalculatedDropsByObjectOrEveryCalculatedItem) {
  auto* f = Field<TKwota2>();
  gs()->SetLoadingData(true);
  f->Sumator()->SetValue(QStringLiteral("\",100,false\",\",1,true\",\",2,true\""));
  gs()->SetLoadingData(false);
  Drain();
  TTestValue* a = Collector(f, Currency::FromUnits(10), QStringLiteral("a"));
  TTestValue* b = Collector(f, Currency::FromUnits(20), QStringLiteral("b"));
  a->Compute = nullptr;
  b->Compute = nullptr;
  ASSERT_EQ(f->Sumator()->Count(), 5);
  EXPECT_EQ(f->Value(), Currency::FromUnits(133));

  f->Sumator()->ClearCalculated(nullptr, a->ID());
  EXPECT_EQ(f->Sumator()->Count(), 4);
  EXPECT_EQ(f->Value(), Currency::FromUnits(123));

  f->Sumator()->ClearCalculated(nullptr, 0);
  ASSERT_EQ(f->Sumator()->Count(), 1);
  EXPECT_EQ(f->Value(), Currency::FromUnits(100));
  EXPECT_FALSE(f->IsResultField());
}

// A field whose value came only from calculated items does not keep a 0 or the old 10: it becomes
// empty.
TEST_F(Components, ClearingTheLastCalculatedItemEmptiesTheField) {
  auto* f = Field<TKwota2>();
  Drain();
  Collector(f, Currency::FromUnits(10), QStringLiteral("a"))->Compute = nullptr;
  ASSERT_FALSE(f->Empty());
  f->Sumator()->ClearCalculated(nullptr, 0);
  EXPECT_EQ(f->Sumator()->Count(), 0);
  EXPECT_TRUE(f->Empty());
}

TEST_F(Components, AddIgnoresAnEmptyValueText) {
  auto* f = Field<TKwota2>();
  EXPECT_EQ(f->Sumator()->Add(QString(), QStringLiteral("x"), true, 0), nullptr);
  EXPECT_EQ(f->Sumator()->Count(), 0);
}

TEST_F(Components, SumSkipsTextsThatAreNoAmounts) {
  auto* f = Field<TKwota2>();
  Drain();
  InValuePass([f] {
    f->SumatorAdd(QVariant(QStringLiteral("abc")), QStringLiteral("x"), true);
    f->SumatorAdd(CurrencyVariant(Currency::FromUnits(4)), QStringLiteral("y"), true);
  });
  EXPECT_GE(f->Sumator()->Count(), 2);
  // An item whose text is no amount does not spoil the sum: it is still a Currency, and the same
  // one as the field's value. The test compares the two instead of expecting 4, so it does not
  // depend on how often the items were added.
  const QVariant sum = f->Sumator()->Sum();
  ASSERT_TRUE(IsCurrencyVariant(sum));
  EXPECT_EQ(f->Value(), sum.value<Currency>());
}

// Callers must check the result before reading it as Currency. Without a list it is the field's
// own value, 8; with one it is the sum of the user's items, 100 + 7 = 107. A list of calculated
// items only gives an invalid QVariant, and a field that is no amount gives a UChar 0.
TEST_F(Components, SumNotCalculated) {
  auto* f = Field<TKwota2>();
  f->SetValue(Currency::FromUnits(8));
  QVariant v = f->Sumator()->SumNotCalculated();
  ASSERT_TRUE(IsCurrencyVariant(v));
  EXPECT_EQ(v.value<Currency>(), Currency::FromUnits(8));

  gs()->SetLoadingData(true);
  f->Sumator()->SetValue(QStringLiteral("\",100,false\",\",50,true\",\",7,false\""));
  gs()->SetLoadingData(false);
  v = f->Sumator()->SumNotCalculated();
  ASSERT_TRUE(IsCurrencyVariant(v));
  EXPECT_EQ(v.value<Currency>(), Currency::FromUnits(107));

  gs()->SetLoadingData(true);
  f->Sumator()->SetValue(QStringLiteral("\",50,true\""));
  gs()->SetLoadingData(false);
  EXPECT_FALSE(f->Sumator()->SumNotCalculated().isValid());

  auto* notAmount = Field<TTestIntField>(QStringLiteral("n"));
  v = notAmount->Sumator()->SumNotCalculated();
  EXPECT_EQ(v.metaType().id(), QMetaType::UChar);
  EXPECT_EQ(v.toInt(), 0);
}

TEST_F(Components, ClearIsHeldOffWhileLastUpdateBookkeepingIsLocked) {
  auto* f = Field<TKwota2>();
  f->Sumator()->SetValue(QStringLiteral("\",100,false\""));
  // Under this lock Clear returns without effect, so the item survives until the call is repeated
  // with the lock off.
  gs()->SetLockUpdateLastMofifiedBy(true);
  f->Sumator()->Clear();
  EXPECT_EQ(f->Sumator()->Count(), 1);
  gs()->SetLockUpdateLastMofifiedBy(false);
  f->Sumator()->Clear();
  EXPECT_EQ(f->Sumator()->Count(), 0);
}

TEST_F(Components, AListWithASingleUserItemStaysAList) {
  auto* f = Field<TKwota2>();
  f->Sumator()->SetValue(QStringLiteral("\"jedyny,100,false\""));
  Settle();
  // Marking removes calculated items only. The single user item is not folded back into a plain
  // typed value, so its description is not lost.
  f->SetToCalculate(true);
  Drain();
  EXPECT_EQ(f->Sumator()->Count(), 1);
  EXPECT_EQ(f->Value(), Currency::FromUnits(100));
}

TEST_F(Components, LoadingKeepsCalculatedItemsAndAnEmptyTextLeavesTheField) {
  auto* f = Field<TKwota2>();
  f->SetValue(Currency::FromUnits(5));
  // Outside loading an empty text would empty the field; here the 5 stays. The calculated 50
  // loaded next replaces the 5, giving one item and 50, not 55: a loaded list does not turn the
  // earlier value into a user item.
  gs()->SetLoadingData(true);
  f->Sumator()->SetValue(QString());
  EXPECT_EQ(f->Value(), Currency::FromUnits(5));  // nothing loaded: the field stays
  f->Sumator()->SetValue(QStringLiteral("\",50,true\""));
  gs()->SetLoadingData(false);
  EXPECT_EQ(f->Sumator()->Count(), 1);
  EXPECT_EQ(f->Value(), Currency::FromUnits(50));
}

}  // namespace

}  // namespace TSumator_test
