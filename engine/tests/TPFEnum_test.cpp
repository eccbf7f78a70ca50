// Choices and their options: ticking an option sets the choice and unticks
// the others, setting the choice ticks its option, unticking the last option
// empties the choice, sets of independent options, refused calculated writes
// reported on the choice, typed indexes (with the range flag for indexes
// beyond a byte), reads of an option that depend on the whole choice, the
// value attribute, the variant form and the flags shared with the options.

#include "engine/TPFEnum.h"

#include "engine/EConversionError.h"
#include "engine/tests/FieldKindProbe.h"

#include <gtest/gtest.h>

namespace TPFEnum_test {

namespace {

using TChoice = TProbe<TPFEnum>;

// Shared helpers for the choice tests. Options are addressed by their index, which follows the
// order in which they were added.
class Choices : public FieldTest {
 protected:
  TChoice* Choice(int options, bool isSet = false) {
    auto* c = Field<TChoice>(QStringLiteral("choice"));
    // The kind is set before the options are added, the same order TTestSetOfBoxes uses when it
    // builds itself.
    c->SetIsSet(isSet);
    for (int i = 0; i < options; ++i) c->AddEnum();
    return c;
  }
  static std::vector<bool> Ticks(TPFEnum* c) {
    std::vector<bool> out;
    // The position in the result is the option's index, so {false, false, true} means that option
    // 2 is ticked.
    for (int i = 0; i < c->EnumCount(); ++i) out.push_back(c->GetItems(i)->RawValue());
    return out;
  }
};

TEST_F(Choices, OptionsAreAddedInIndexOrder) {
  auto* c = Choice(0);
  TEnumItem* first = c->AddEnum();
  TEnumItem* second = c->AddEnum();
  EXPECT_EQ(c->EnumCount(), 2);
  EXPECT_EQ(c->GetItems(0), first);
  EXPECT_EQ(c->GetItems(1), second);
  // An index on either side of the range gives a null pointer and not an exception, so a caller
  // with an unchecked index has to test the result.
  EXPECT_EQ(c->GetItems(2), nullptr);
  EXPECT_EQ(c->GetItems(-1), nullptr);
  EXPECT_EQ(first->Parent(), c);
  EXPECT_EQ(first->Enum(), c);
  EXPECT_TRUE(c->IsEnum());
  // Adding options chooses none of them.
  EXPECT_TRUE(c->Empty());
}

TEST_F(Choices, TickingAnOptionSetsTheChoiceAndUnticksTheOthers) {
  auto* c = Choice(3);
  c->GetItems(0)->SetValue(true);
  // Value is 0 both for a choice of option 0 and for no choice at all. Empty is what tells them
  // apart, which is why the two are checked together.
  EXPECT_EQ(c->Value(), 0);
  EXPECT_FALSE(c->Empty());
  Settle();
  // The tick marks the choice for calculation at once. The read of Value that follows brings it up
  // to date, and the earlier tick on option 0 is gone.
  c->GetItems(2)->SetValue(true);
  EXPECT_TRUE(c->ToCalculate());  // before any read brings it up to date
  EXPECT_EQ(c->Value(), 2);
  EXPECT_EQ(Ticks(c), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(c->LastUpdateBy(), lubExternal);
}

TEST_F(Choices, UntickingTheTickedOptionEmptiesTheChoice) {
  auto* c = Choice(3);
  c->GetItems(2)->SetValue(true);
  Settle();
  c->GetItems(2)->SetValue(false);
  // The choice does not fall back to option 0. The index returns to 0 as the resting value of an
  // empty choice, and no option is ticked.
  EXPECT_EQ(c->Value(), 0);
  EXPECT_TRUE(c->Empty());
  EXPECT_EQ(Ticks(c), (std::vector<bool>{false, false, false}));
}

TEST_F(Choices, SettingTheChoiceTicksItsOption) {
  auto* c = Choice(3);
  c->SetValue(1);
  EXPECT_EQ(Ticks(c), (std::vector<bool>{false, true, false}));
  c->SetValue(2);
  EXPECT_EQ(Ticks(c), (std::vector<bool>{false, false, true}));
  // Emptying the choice also unticks its option, so the ticks and the choice cannot disagree.
  c->SetEmpty(true);
  EXPECT_TRUE(c->Empty());
  EXPECT_EQ(c->Value(), 0);
  EXPECT_EQ(Ticks(c), (std::vector<bool>{false, false, false}));
}

TEST_F(Choices, ACalculationDoesNotOverrideTheUsersTick) {
  auto* c = Choice(3);
  Drain();
  c->GetItems(2)->SetValue(true);  // the user's tick: the option's short lock
  EXPECT_TRUE(c->GetItems(2)->ShortLock());
  // The lock was set on option 2, but the calculation writes to the choice itself. The write must
  // be refused all the same, since accepting it would untick the user's option.
  InValuePass([c] { c->SetValue(1); });
  EXPECT_EQ(c->Value(), 2);
  EXPECT_EQ(Ticks(c), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Messages(c), QStringList{NotEqualText(c)});
  // The refused index was 1, yet option 1 carries no message; the conflict belongs to the choice.
  EXPECT_TRUE(Messages(c->GetItems(1)).isEmpty());
  // Even a refused calculation marks the choice as a result field.
  EXPECT_TRUE(c->IsResultField());
}

TEST_F(Choices, RefusedWritesIntoOptionsAreReportedOnceOnTheChoice) {
  auto* c = Choice(3);
  Drain();
  c->SetValue(2);  // the user's choice: the field's short lock
  // This is the mirror of the test above: the lock is on the choice and the calculated writes go
  // to its options. Two writes are refused but one message is expected, or the user would read the
  // same conflict once per option.
  InValuePass([c] {
    c->GetItems(0)->SetValue(true);
    c->GetItems(1)->SetValue(true);
  });
  EXPECT_EQ(c->Value(), 2);
  EXPECT_EQ(Messages(c), QStringList{NotEqualText(c)});
  for (int i = 0; i < c->EnumCount(); ++i) EXPECT_TRUE(Messages(c->GetItems(i)).isEmpty()) << i;
}

TEST_F(Choices, ACalculatedChoiceMarksTheOptionsAsResults) {
  auto* c = Choice(2);
  InValuePass([c] { c->SetValue(1); });
  EXPECT_EQ(Ticks(c), (std::vector<bool>{false, true}));
  EXPECT_TRUE(c->IsResultField());
  EXPECT_EQ(c->LastUpdateBy(), lubCalculations);
  // The mark goes to both options, the unticked one as well, because leaving option 0 unticked is
  // part of the calculated result.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(c->GetItems(i)->IsResultField()) << i;
    EXPECT_EQ(c->GetItems(i)->LastUpdateBy(), lubCalculations) << i;
  }
  // Resetting the choice reaches its options too: both the initial-value state and the source of
  // the last update are passed down.
  c->SetInitialValueAndSetLastUpdateToUndef();
  EXPECT_TRUE(c->GetItems(0)->IsInitialValue());
  EXPECT_EQ(c->GetItems(1)->LastUpdateBy(), lubUndefined);
}

// A set of boxes of a form: it declares itself a set while it adds its options.
class TTestSetOfBoxes : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;

 protected:
  void InitializeChilds() override {
    // The kind is set while the field is still being built, so nothing that runs later in its
    // construction may reset it.
    SetIsSet(true);
    AddEnum();
    AddEnum();
  }
};

TEST_F(Choices, AChoiceMadeASetWhileItIsBuiltStaysASet) {
  auto* c = Field<TTestSetOfBoxes>();
  EXPECT_TRUE(c->IsSet());
  EXPECT_EQ(c->EnumCount(), 2);
  c->GetItems(0)->SetValue(true);
  c->GetItems(1)->SetValue(true);
  // Option 0 keeps its tick after option 1 is ticked. In a plain choice the second tick would have
  // cleared it.
  EXPECT_TRUE(c->GetItems(0)->RawValue());
}

TEST_F(Choices, ASetKeepsItsOptionsIndependent) {
  auto* c = Choice(3, true);
  c->GetItems(0)->SetValue(true);
  c->GetItems(2)->SetValue(true);
  EXPECT_FALSE(c->Empty());
  EXPECT_EQ(Ticks(c), (std::vector<bool>{true, false, true}));
  // One tick is enough to keep a set filled. It becomes empty when the last one, here option 2, is
  // cleared.
  c->GetItems(0)->SetValue(false);
  EXPECT_FALSE(c->Empty());
  c->GetItems(2)->SetValue(false);
  EXPECT_TRUE(c->Empty());
  EXPECT_EQ(c->Value(), 0);
}

TEST_F(Choices, ReadingAnOptionDependsOnTheWholeChoice) {
  auto* c = Choice(3);
  c->SetValue(2);
  Settle();
  TTestValue* reader = Val(QStringLiteral("reader"));
  // It starts as true, so a false afterwards proves that the function ran in a calculation and
  // read an unticked option.
  bool seen = true;
  reader->Compute = [c, &seen](TTestValue& self) {
    // Runs outside the calculation are ignored and leave the recorded value as it was.
    if (self.GlobalSettings()->Calculation()) seen = c->GetItems(1)->Value();
  };
  Drain();
  EXPECT_FALSE(seen);
  const int runs = reader->calcCount;
  // The choice moves from 2 to 0 while option 1 keeps its value. The reader must run again even
  // so, which shows that its read was tied to the choice and not to option 1 alone.
  c->SetValue(0);  // option 1 stays unticked, the choice changes
  Drain();
  EXPECT_GT(reader->calcCount, runs);
  // The function holds a reference to a local variable of this test, so it is removed before that
  // variable goes out of scope.
  reader->Compute = nullptr;
}

enum class Flag { None, BadFormat, OutOfRange };

struct IndexTextCase {
  const char* name;
  int options;
  const char* text;
  bool empty;
  int index;
  int ticked;  // -1: none
  Flag flag;
};

class IndexText : public Choices, public ::testing::WithParamInterface<IndexTextCase> {};

TEST_P(IndexText, StoresTheIndex) {
  const IndexTextCase& c = GetParam();
  auto* f = Choice(c.options);
  // Option 1 is ticked beforehand, so the cases that leave the ticks alone can be told from those
  // that clear them.
  f->SetValue(1);
  Settle();
  f->SetAsText(QString::fromUtf8(c.text));
  EXPECT_EQ(f->Empty(), c.empty);
  EXPECT_EQ(f->Value(), c.index);
  // The expected ticks are built from the one index in the case; -1 leaves them all false.
  std::vector<bool> ticks(static_cast<std::size_t>(c.options), false);
  if (c.ticked >= 0) ticks[static_cast<std::size_t>(c.ticked)] = true;
  EXPECT_EQ(Ticks(f), ticks);
  EXPECT_EQ(f->BadFormat(), c.flag == Flag::BadFormat);
  EXPECT_EQ(f->OutOfRange(), c.flag == Flag::OutOfRange);
  Settle();
  QStringList expected;
  if (c.flag == Flag::BadFormat) expected << BadFormatText();
  if (c.flag == Flag::OutOfRange) expected << OutOfRangeText();
  EXPECT_EQ(Messages(f), expected);
}

// 300 is 256 + 44 and stores 44, while -1 stores 255. Neither has an option, so the old tick on
// option 1 remains. Letters and a number with too many digits store 0, which is a real index, so
// option 0 becomes ticked although the text was refused. The empty text is the one case that
// clears every tick.
INSTANTIATE_TEST_SUITE_P(
    Fields, IndexText,
    ::testing::Values(IndexTextCase{"TicksTheOption", 4, "3", false, 3, 3, Flag::None},
                      // With fewer options only the index is stored (option 1 stays ticked).
                      IndexTextCase{"IndexWithoutOption", 3, "3", false, 3, 1, Flag::None},
                      IndexTextCase{"Letters", 3, "abc", false, 0, 0, Flag::BadFormat},
                      // Beyond a byte: the low 8 bits, and the range message.
                      IndexTextCase{"BeyondAByte", 3, "300", false, 44, 1, Flag::OutOfRange},
                      IndexTextCase{"Negative", 3, "-1", false, 255, 1, Flag::OutOfRange},
                      IndexTextCase{"TooManyDigits", 3, "99999999999", false, 0, 0, Flag::OutOfRange},
                      IndexTextCase{"EmptyTextEmpties", 3, "", true, 0, -1, Flag::None}),
    [](const ::testing::TestParamInfo<IndexTextCase>& info) { return std::string(info.param.name); });

TEST_F(Choices, TextFormListsTheOptions) {
  auto* c = Choice(2);
  c->SetValue(1);
  const QString id = QString::number(c->ID());
  const QString o0 = QString::number(c->GetItems(0)->ID());
  const QString o1 = QString::number(c->GetItems(1)->ID());
  // The choice comes first with its index, followed by its options in index order with 0 or 1. The
  // lines are separated by CR LF and none follows the last.
  EXPECT_EQ(c->AsText(), id + QStringLiteral("=1\r\n") + o0 + QStringLiteral("=0\r\n") + o1 + QStringLiteral("=1"));
}

TEST_F(Choices, TheValueAttribute) {
  TXmlDocument doc;
  TXmlElement root = doc.CreateRootElement(QStringLiteral("r"));
  auto* c = Choice(3);
  TXmlElement empty = root.AddChild(QStringLiteral("a"));
  c->SaveValue(empty);
  // An empty choice is saved as an empty value and not as 0, which would load as a choice of
  // option 0.
  EXPECT_EQ(empty.Attribute(QStringLiteral("value")), QString());
  c->SetValue(2);
  TXmlElement chosen = root.AddChild(QStringLiteral("b"));
  c->SaveValue(chosen);
  EXPECT_EQ(chosen.Attribute(QStringLiteral("value")), QStringLiteral("2"));

  // A second choice does the loading, so its index and ticks come from the node alone.
  auto* d = Choice(3);
  d->LoadFromNode(chosen, 0);
  EXPECT_EQ(d->Value(), 2);
  EXPECT_EQ(Ticks(d), (std::vector<bool>{false, false, true}));
  // The empty value takes away the choice loaded just before, ticks included.
  d->LoadFromNode(empty, 0);
  EXPECT_TRUE(d->Empty());

  TXmlElement beyond = root.AddChild(QStringLiteral("c"));
  // 258 is 256 + 2, so the low byte gives index 2. As with a typed index, the number is cut to a
  // byte and flagged, without an exception.
  beyond.SetAttribute(QStringLiteral("value"), QStringLiteral("258"));
  d->LoadFromNode(beyond, 0);
  EXPECT_EQ(d->Value(), 2);
  EXPECT_TRUE(d->OutOfRange());

  TXmlElement bad = root.AddChild(QStringLiteral("d"));
  // Letters in the attribute throw, whereas the same kind of text typed by the user stores 0 and
  // sets a flag.
  bad.SetAttribute(QStringLiteral("value"), QStringLiteral("dwa"));
  EXPECT_THROW(d->LoadFromNode(bad, 0), EConversionError);
}

TEST_F(Choices, VariantFormIsTheIndexAsAByte) {
  auto* c = Choice(3);
  EXPECT_FALSE(c->AsVariant().isValid());
  c->SetAsVariant(QVariant(2));
  const QVariant v = c->AsVariant();
  // The type is checked as well as the number: the index goes in as an int or a text and comes
  // back as an unsigned char.
  EXPECT_EQ(v.metaType().id(), QMetaType::UChar);
  EXPECT_EQ(v.toInt(), 2);
  EXPECT_EQ(Ticks(c), (std::vector<bool>{false, false, true}));
  c->SetAsVariant(QVariant(QStringLiteral("1")));
  EXPECT_EQ(c->Value(), 1);
  c->SetAsVariant(QVariant());
  EXPECT_TRUE(c->Empty());
}

TEST_F(Choices, UserDataIsTheTickedOptionOfTheUser) {
  auto* c = Choice(3);
  EXPECT_TRUE(c->BrakDanychUzytkownika());
  // Index 0 alone is no data; the first option the user ticked with it is.
  c->SetValue(0);
  EXPECT_FALSE(c->BrakDanychUzytkownika());
  // Choosing option 0 counts as data for the choice, but an option that is not ticked still has
  // none of its own.
  EXPECT_TRUE(c->GetItems(1)->BrakDanychUzytkownika());
  c->SetValue(2);
  EXPECT_FALSE(c->BrakDanychUzytkownika());
  // Once the last update is undefined, the chosen index no longer counts as coming from the user.
  c->SetInitialValueAndSetLastUpdateToUndef();
  EXPECT_TRUE(c->BrakDanychUzytkownika());
  c->SetIsExcludeValue(true);
  EXPECT_TRUE(c->BrakDanychUzytkownika());
  // The exclusion set on the choice is passed down to its options.
  EXPECT_TRUE(c->GetItems(2)->IsExcludeValue());
}

TEST_F(Choices, AfterChangeAndChangeHandlers) {
  auto* c = Choice(3);
  int afterChoice = 0;
  int afterOption = 0;
  QVariant seen;
  c->SetOnAfterChange([&](TFormNode*) { ++afterChoice; });
  c->GetItems(1)->SetOnAfterChange([&](TFormNode*) { ++afterOption; });
  c->SetOnChange([&](bool, const QVariant& v) { seen = v; });
  // One write to the choice must notify both the choice and the option it ticks. The checks ask
  // for at least one call, so handlers may run more often than once per write.
  c->SetValue(1);
  EXPECT_GE(afterChoice, 1);
  EXPECT_GE(afterOption, 1);
  EXPECT_EQ(seen.toInt(), 1);
  const int before = afterChoice;
  c->SetEmpty(true);
  EXPECT_GT(afterChoice, before);
}

TEST_F(Choices, CheckPassWritesChangeNothing) {
  auto* c = Choice(3);
  c->SetValue(1);
  Settle();
  // Writes made in a check pass are dropped whichever way they come: through the choice, through
  // an option or by emptying. The old index and its tick both remain.
  InCheckPass([c] {
    c->SetValue(2);
    c->GetItems(0)->SetValue(true);
    c->SetEmpty(true);
  });
  EXPECT_EQ(c->Value(), 1);
  EXPECT_EQ(Ticks(c), (std::vector<bool>{false, true, false}));
}

}  // namespace

}  // namespace TPFEnum_test
