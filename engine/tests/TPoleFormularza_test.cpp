// The field base: the one write protocol (the user's writes, the
// calculation's writes that locks may refuse, ignored writes of the check
// pass), the last writer, result fields, the not-equal message, emptiness
// with components, the person and box token of a field, "no user data".

#include "engine/TPoleFormularza.h"

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2.h"
#include "engine/TSumator.h"
#include "engine/tests/FieldTestFixture.h"

#include <gtest/gtest.h>

namespace TPoleFormularza_test {

namespace {

using Fields = FieldTest;

// --- the write protocol, as a table ------------------------------------------

enum class Where { Outside, ValuePass, CheckPass };
// Short has no case in the test's switch: it is the lock that SetValue(5) itself leaves when
// Settle is skipped, so a row with Short only makes sense with filled set. CalcOff acts on the
// whole set, while the other locks belong to the field.
enum class Lock { None, Short, Calc, User, CalcOff };

// A row gives the field's start, the lock and the pass, then what is written and what must remain.
// stored differs from write where the write is refused or ignored, and it is 0 for an empty field
// that took nothing.
struct WriteCase {
  const char* name;
  bool filled;  // the field holds the user's 5 before the write
  Lock lock;
  Where where;
  int write;
  int stored;
  bool notEqualMessage;
  TEnumLastUpdateBy lastUpdateBy;
  bool resultField;
};

class WriteProtocol : public FieldTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteProtocol, StoresRefusesOrIgnores) {
  const WriteCase& c = GetParam();
  auto* f = Field<TTestIntField>();
  Drain();
  if (c.filled) {
    f->SetValue(5);
    // This call is what separates CalculatedWriteIntoFreeField, where 7 replaces 5, from
    // ShortLockKeepsTheTypedValue, where 5 stays: without it the user's short lock still holds
    // when the value pass writes.
    if (c.lock != Lock::Short) Settle();
  }
  switch (c.lock) {
    case Lock::Calc:
      f->SetCalcLock(true);
      break;
    case Lock::User:
      f->SetCalcLockByUser(true);
      Settle();
      break;
    case Lock::CalcOff:
      set->SetCalcEnabled(false);
      Drain();
      break;
    default:
      break;
  }
  switch (c.where) {
    case Where::Outside:
      f->SetValue(c.write);
      Drain();
      break;
    case Where::ValuePass:
      InValuePass([f, &c] { f->SetValue(c.write); });
      break;
    case Where::CheckPass:
      InCheckPass([f, &c] { f->SetValue(c.write); });
      break;
  }
  EXPECT_EQ(f->StoredValue(), c.stored);
  EXPECT_EQ(Messages(f).contains(NotEqualText(f)), c.notEqualMessage) << Messages(f).join(QLatin1Char('|')).toStdString();
  // A refused calculated write still leaves its mark. In CalcLockRefuses the 5 stays, yet the last
  // writer becomes lubCalculations and the field becomes a result field, so only the value and the
  // message tell a refusal from a success.
  EXPECT_EQ(f->LastUpdateBy(), c.lastUpdateBy);
  EXPECT_EQ(f->IsResultField(), c.resultField);
}

// The rows are best read in pairs. The user's 7 passes a user lock that refuses the calculation's
// 7; a calculated 7 against a short-locked 5 raises the message, a calculated 5 does not. The
// check pass leaves even the writer alone: lubExternal remains from the earlier 5, lubUndefined
// where nothing was written. The name field becomes the test name, so it must be unique and hold
// no spaces.
INSTANTIATE_TEST_SUITE_P(
    Fields, WriteProtocol,
    ::testing::Values(
        WriteCase{"UserWriteIntoEmptyField", false, Lock::None, Where::Outside, 7, 7, false, lubExternal, false},
        WriteCase{"UserWriteOverUserLock", true, Lock::User, Where::Outside, 7, 7, false, lubExternal, false},
        WriteCase{"CalculatedWriteIntoFreeField", true, Lock::None, Where::ValuePass, 7, 7, false, lubCalculations,
                  true},
        WriteCase{"CalculatedWriteIntoEmptyField", false, Lock::None, Where::ValuePass, 0, 0, false, lubCalculations,
                  true},
        WriteCase{"ShortLockKeepsTheTypedValue", true, Lock::Short, Where::ValuePass, 7, 5, true, lubCalculations,
                  true},
        WriteCase{"CalcLockRefuses", true, Lock::Calc, Where::ValuePass, 7, 5, true, lubCalculations, true},
        WriteCase{"UserLockRefuses", true, Lock::User, Where::ValuePass, 7, 5, true, lubCalculations, true},
        WriteCase{"CalculationsOffRefuse", true, Lock::CalcOff, Where::ValuePass, 7, 5, true, lubCalculations, true},
        WriteCase{"EqualCalculatedWriteUnderShortLockIsNoConflict", true, Lock::Short, Where::ValuePass, 5, 5, false,
                  lubCalculations, true},
        WriteCase{"CheckPassWriteChangesNothing", true, Lock::None, Where::CheckPass, 7, 5, false, lubExternal,
                  false},
        WriteCase{"CheckPassWriteIntoEmptyField", false, Lock::None, Where::CheckPass, 7, 0, false, lubUndefined,
                  false}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// The conflict lasts only while the calculated and the typed value differ: 7 against 5 raises it,
// and a later calculated 5 takes it away without another write by the user.
TEST_F(Fields, AnEqualCalculatedWriteClearsAPendingConflict) {
  auto* f = Field<TTestIntField>();
  Drain();
  f->SetValue(5);  // the user's edit, short-locked
  int next = 7;
  TTestValue* writer = Val(QStringLiteral("writer"));
  writer->Compute = [f, &next](TTestValue& self) {
    if (self.GlobalSettings()->Calculation()) f->SetValue(next);
  };
  Drain();
  EXPECT_EQ(f->StoredValue(), 5);
  EXPECT_EQ(Messages(f), QStringList{NotEqualText(f)});
  EXPECT_EQ(FirstWeight(f), errHigh);
  EXPECT_TRUE(f->HasValueNotEqualError());

  next = 5;
  // next is a plain local that the tree cannot watch, so changing it marks nothing. Without this
  // mark the Drain below would have no reason to run writer again.
  writer->SetToCalculate(true);
  Drain();
  EXPECT_FALSE(f->NotEqualPending());
  EXPECT_TRUE(Messages(f).isEmpty());
  EXPECT_FALSE(f->HasValueNotEqualError());
  // The lambda holds a reference to the local next, so it is taken off the node before next goes
  // out of scope.
  writer->Compute = nullptr;
}

TEST_F(Fields, AnOutsideWriteTakesTheSynchronisationShortLockOnce) {
  auto* a = Field<TTestIntField>(QStringLiteral("a"));
  auto* b = Field<TTestIntField>(QStringLiteral("b"));
  Drain();
  a->SetValue(1);
  EXPECT_TRUE(a->ShortLock());
  EXPECT_EQ(gs()->SynchroShortLockField(), nullptr);  // the write's registration is over
  EXPECT_EQ(gs()->ShortLockField(), a);
  // No Drain stands between the two edits, so it is b's write and not a finished pass that
  // releases a.
  b->SetValue(2);  // the next edit takes the lock and releases the first
  EXPECT_TRUE(b->ShortLock());
  EXPECT_FALSE(a->ShortLock());
}

// Equal writes count too: the second SetValue(3) changes no value, yet calls goes from 1 to 2.
// seen starts at -1, so finding 3 shows that the handler runs once the value is stored.
TEST_F(Fields, OnSetValueRunsAfterEveryWriteButNotInTheCheckPass) {
  auto* f = Field<TTestIntField>();
  int calls = 0;
  int seen = -1;
  f->SetOnSetValue([&calls, &seen, f](TFormNode* sender) {
    ++calls;
    EXPECT_EQ(sender, f);
    seen = f->StoredValue();
  });
  f->SetValue(3);
  f->SetValue(3);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(seen, 3);
  Settle();
  InCheckPass([f] { f->SetValue(4); });
  EXPECT_EQ(calls, 2);
}

TEST_F(Fields, TypedTextIsClearedByAStoredWriteUnlessLocked) {
  auto* f = Field<TTestIntField>();
  f->SetImputValue(QStringLiteral("12"));
  f->SetValue(12);
  EXPECT_TRUE(f->ImputValue().isEmpty());
  // The leading zero matters: a text formed anew from the number 13 would not equal "013", so the
  // check proves that the typed text itself was kept.
  f->SetImputValue(QStringLiteral("013"));
  f->SetLockClearImput(true);
  f->SetValue(13);
  EXPECT_EQ(f->ImputValue(), QStringLiteral("013"));
}

TEST_F(Fields, WritesWhileTheFormInitialisesAreInitialValues) {
  auto* f = Field<TTestIntField>();
  Drain();
  // What counts is the flag at the moment of the write. The 3 written under it gets no last writer
  // and is no user data although it is stored; the 4 written afterwards gets lubExternal.
  form->SetInitializing(true);
  f->SetValue(3);
  form->SetInitializing(false);
  EXPECT_TRUE(f->IsInitialValue());
  EXPECT_EQ(f->LastUpdateBy(), lubUndefined);
  EXPECT_TRUE(f->BrakDanychUzytkownika());
  f->SetValue(4);
  EXPECT_EQ(f->LastUpdateBy(), lubExternal);
  EXPECT_TRUE(f->IsInitialValue());  // it stays until set otherwise
  f->SetIsInitialValue(false);
  EXPECT_FALSE(f->BrakDanychUzytkownika());
  f->SetInitialValueAndSetLastUpdateToUndef();
  EXPECT_TRUE(f->IsInitialValue());
  EXPECT_EQ(f->LastUpdateBy(), lubUndefined);
}

// DrainNode empties the form's list of changed nodes, so each check sees only what was reported
// since the one before. The first Drain removes what creating the field may have queued.
TEST_F(Fields, LastWriterAndResultFlagReportTheFieldToItsForm) {
  auto* f = Field<TTestIntField>();
  Drain();
  f->SetIsResultField(true);
  EXPECT_EQ(DrainNode(form), std::vector<TFormNode*>{f});
  f->SetIsResultField(true);  // unchanged: not reported
  EXPECT_TRUE(DrainNode(form).empty());
  // While this lock is on, SetLastUpdateBy is ignored silently. The same call has to be made again
  // once the lock is off.
  gs()->SetLockUpdateLastMofifiedBy(true);
  f->SetLastUpdateBy(lubExternal);
  EXPECT_EQ(f->LastUpdateBy(), lubUndefined);
  gs()->SetLockUpdateLastMofifiedBy(false);
  f->SetLastUpdateBy(lubExternal);
  EXPECT_EQ(f->LastUpdateBy(), lubExternal);
  EXPECT_EQ(DrainNode(form), std::vector<TFormNode*>{f});
}

// --- emptiness ------------------------------------------------------------------

TEST_F(Fields, SetEmptyFromOutsideClearsTheComponentsButTheValuePassKeepsTheUsers) {
  auto* f = Field<TKwota2>();
  f->Sumator()->SetValue(QStringLiteral("\",100,false\""));
  Settle();
  ASSERT_EQ(f->Sumator()->Count(), 1);
  ASSERT_FALSE(f->Empty());

  // Emptying by the calculation must not destroy what the user listed: the item stays, and a field
  // with a component is not empty. The same call from outside, further down, drops the item.
  InValuePass([f] { f->SetEmpty(true); });
  EXPECT_EQ(f->Sumator()->Count(), 1);
  EXPECT_FALSE(f->Empty());

  f->SetEmpty(true);
  EXPECT_EQ(f->Sumator()->Count(), 0);
  EXPECT_TRUE(f->Empty());
}

TEST_F(Fields, SetEmptyRecordsTheWriterAndResetsTheFormatFlags) {
  auto* f = Field<TTestIntField>();
  f->SetValue(4);
  Settle();
  f->SetBadFormat(true);
  f->SetEmpty(true);
  EXPECT_FALSE(f->BadFormat());
  EXPECT_TRUE(f->Empty());
  EXPECT_EQ(f->LastUpdateBy(), lubExternal);
  f->SetValue(4);
  Settle();
  InValuePass([f] { f->SetEmpty(true); });
  EXPECT_TRUE(f->Empty());
  EXPECT_EQ(f->LastUpdateBy(), lubCalculations);
  EXPECT_TRUE(f->IsResultField());
  // The field is empty here, so only false could show a change if the check pass let the call
  // through.
  InCheckPass([f] { f->SetEmpty(false); });
  EXPECT_TRUE(f->Empty());
}

// The two answers part on calculated components: with a lone calculated 50, Empty is false and
// EmptyForZeznawik is true. A plain value of 10 or a user item of 100 makes EmptyForZeznawik
// false.
TEST_F(Fields, ComponentsMakeAFieldNonEmptyAndEmptyForZeznawikOnlyWhenAllAreCalculated) {
  auto* f = Field<TKwota2>();
  Drain();
  EXPECT_TRUE(f->Empty());
  EXPECT_TRUE(f->EmptyForZeznawik());
  f->SetValue(Currency::FromUnits(10));
  EXPECT_FALSE(f->EmptyForZeznawik());  // a value without components
  f->SetEmpty(true);
  Settle();
  // Without its Compute the collector cannot add the 50 again in a later pass; the item already
  // added stays.
  Collector(f, Currency::FromUnits(50), QStringLiteral("z PIT-11"))->Compute = nullptr;
  ASSERT_EQ(f->Sumator()->Count(), 1);
  EXPECT_FALSE(f->Empty());
  EXPECT_TRUE(f->EmptyForZeznawik());
  f->Sumator()->SetValue(QStringLiteral("\",100,false\""));
  EXPECT_FALSE(f->EmptyForZeznawik());
}

// The typed 200 turns into a user item when the collector's 50 arrives, hence two items and 250.
// Marking removes the 50 at once, with no Drain needed, and the value is 200 again.
TEST_F(Fields, MarkingForCalculationDropsOnlyCalculatedComponents) {
  auto* f = Field<TKwota2>();
  f->SetValue(Currency::FromUnits(200));
  Settle();
  Collector(f, Currency::FromUnits(50), QStringLiteral("odsetki"))->Compute = nullptr;
  ASSERT_EQ(f->Sumator()->Count(), 2);
  EXPECT_EQ(f->Value(), Currency::FromUnits(250));
  f->SetToCalculate(false);
  f->SetToCalculate(true);
  ASSERT_EQ(f->Sumator()->Count(), 1);
  EXPECT_FALSE(f->Sumator()->GetItem(0)->Calculated());
  EXPECT_EQ(f->Value(), Currency::FromUnits(200));
  EXPECT_FALSE(f->ShortLock());  // marking is no edit of the user
}

TEST_F(Fields, SumatorAddIsIgnoredInTheCheckPass) {
  auto* f = Field<TKwota2>();
  Drain();
  // A non-null marker that is never dereferenced: the check for nullptr can hold only if the
  // function ran and SumatorAdd returned nullptr.
  TSumatorItem* added = reinterpret_cast<TSumatorItem*>(1);
  InCheckPass([f, &added] { added = f->SumatorAdd(CurrencyVariant(Currency::FromUnits(1)), QString(), true); });
  EXPECT_EQ(added, nullptr);
  EXPECT_EQ(f->Sumator()->Count(), 0);
}

TEST_F(Fields, SumatorAddRecordsTheCalculatingNode) {
  auto* f = Field<TKwota2>();
  Drain();
  TTestValue* collector = Val(QStringLiteral("collector"));
  collector->Compute = [f](TTestValue& self) {
    // SumatorAdd is not told who calls it. The item still carries the collector's ID, so the id is
    // taken from the node being calculated at that moment.
    if (self.GlobalSettings()->Calculation()) f->SumatorAdd(QVariant(12.5), QStringLiteral("a"), true);
  };
  Drain();
  collector->Compute = nullptr;
  ASSERT_GE(f->Sumator()->Count(), 1);
  EXPECT_EQ(f->Sumator()->GetItem(0)->ObjectId(), collector->ID());
  EXPECT_EQ(f->Sumator()->GetItem(0)->Value(), QStringLiteral("12,5"));
}

TEST_F(Fields, ResetValueClearsTheShortLockAndFormatFlagsAndMarksTheField) {
  auto* f = Field<TTestIntField>();
  f->SetValue(1);
  ASSERT_TRUE(f->ShortLock());
  f->SetBadFormat(true);
  // The mark is taken off first, so that finding it set at the end can only come from ResetValue.
  f->SetToCalculate(false);
  f->ResetValue();
  EXPECT_FALSE(f->ShortLock());
  EXPECT_FALSE(f->BadFormat());
  EXPECT_TRUE(f->ToCalculate());
}

// --- messages, token, person -------------------------------------------------------

TEST_F(Fields, ValueNotEqualMessageNamesTheUsersComponents) {
  auto* f = Field<TKwota2>();
  Drain();
  EXPECT_EQ(f->ValueNotEqualMessage()->Text(), NotEqualText(f));
  f->Sumator()->SetValue(QStringLiteral("\"Premia,100,false\""));
  EXPECT_EQ(f->ValueNotEqualMessage()->Text(), QStringLiteral("\"Premia\" Chcesz oblicze\u0144 w polu ") +
                                                   f->NumerPola() +
                                                   QStringLiteral("? Usu\u0144 warto\u015bci sumatora!"));
}

// The token joins the class name and the node's ID, so a field with ID 12 gives
// <poz_TKwota2_id12>. It differs for two fields of one class in the same tree.
TEST_F(Fields, NumerPolaIsTheBoxToken) {
  auto* f = Field<TKwota2>();
  EXPECT_EQ(f->NumerPola(), QStringLiteral("<poz_TKwota2_id") + QString::number(f->ID()) + QLatin1Char('>'));
}

TEST_F(Fields, AddInfoAttachesAnInformationInTheCheckPass) {
  auto* f = Field<TTestIntField>();
  Drain();
  TTestValue* checker = Val();
  checker->Check = [f](TTestValue&) { f->AddInfo(TUserMsg{QStringLiteral("Uwaga %d"), QString()}, {7}); };
  Drain();
  checker->Check = nullptr;
  EXPECT_EQ(Messages(f), QStringList{QStringLiteral("Uwaga 7")});
  EXPECT_EQ(FirstWeight(f), errInfo);
}

// The nearest answer wins. A field under the annex or directly on the form takes kdMal from the
// person form, but a TFormulKogoData section in between gives its own kdPod. With neither above
// it, the answer is kdUndef.
TEST_F(Fields, KogoDaneComesFromTheSectionOrThePersonForm) {
  auto* plain = Field<TTestIntField>();
  EXPECT_EQ(plain->KogoDane(), kdUndef);

  TTestPersonForm* spouseForm = set->AddPersonForm(kdMal, QStringLiteral("PIT-37"));
  auto* list = TFormNode::CreateObj<TTestAnnexList>(spouseForm, QStringLiteral("annexes"), true);
  TTestPersonAnnex* annex = list->AddTTestPersonAnnex();
  TTestSection* sec = TFormNode::CreateObj<TTestSection>(annex, QString(), true);
  auto* onAnnex = Field<TTestIntField>(QStringLiteral("a"), sec);
  EXPECT_EQ(onAnnex->KogoDane(), kdMal);

  auto* onForm = Field<TTestIntField>(QStringLiteral("b"), spouseForm);
  EXPECT_EQ(onForm->KogoDane(), kdMal);

  auto* taxpayerSection = TFormNode::CreateObj<TFormulKogoData>(spouseForm, kdPod, true, QString(), true);
  auto* inSection = Field<TTestIntField>(QStringLiteral("c"), taxpayerSection);
  EXPECT_EQ(inSection->KogoDane(), kdPod);
}

// --- small helpers -------------------------------------------------------------------

struct IntegerTextCase {
  const char* text;
  bool integer;
};

class IntegerText : public ::testing::TestWithParam<IntegerTextCase> {};

TEST_P(IntegerText, DigitsAfterAnOptionalMinus) {
  EXPECT_EQ(TPoleFormularza::IsIntegerText(QString::fromUtf8(GetParam().text)), GetParam().integer)
      << GetParam().text;
}

// The empty text passes while a lone minus does not, so a caller that needs at least one digit has
// to test for emptiness itself. A plus, a space, a second minus and a decimal comma are all
// refused.
INSTANTIATE_TEST_SUITE_P(Fields, IntegerText,
                         ::testing::Values(IntegerTextCase{"", true}, IntegerTextCase{"0", true},
                                           IntegerTextCase{"300", true}, IntegerTextCase{"-12", true},
                                           IntegerTextCase{"-", false}, IntegerTextCase{"--1", false},
                                           IntegerTextCase{"+1", false}, IntegerTextCase{" 1", false},
                                           IntegerTextCase{"1a", false}, IntegerTextCase{"1,5", false},
                                           IntegerTextCase{"\xd9\xa3", false}));

// --- no user data -------------------------------------------------------------------

enum class Setup { Empty, Typed, Calculated, CalculatedLocked, Excluded, Synchronised, TypedThenUndefined };

// brak is the answer expected from BrakDanychUzytkownika: true means that nothing the user entered
// counts, even where a value is stored.
struct BrakCase {
  const char* name;
  Setup setup;
  bool brak;
};

class BrakDanych : public FieldTest, public ::testing::WithParamInterface<BrakCase> {};

TEST_P(BrakDanych, TellsWhetherTheUserEnteredTheValue) {
  auto* f = Field<TTestIntField>();
  Drain();
  switch (GetParam().setup) {
    case Setup::Empty:
      break;
    case Setup::Typed:
      f->SetValue(3);
      break;
    case Setup::Calculated:
      InValuePass([f] { f->SetValue(3); });
      break;
    // The same calculated 3 as in the case above, but the user's lock turns the answer round: a
    // value the user has locked counts as the user's data.
    case Setup::CalculatedLocked:
      InValuePass([f] { f->SetValue(3); });
      f->SetCalcLockByUser(true);
      break;
    case Setup::Excluded:
      f->SetValue(3);
      f->SetIsExcludeValue(true);
      break;
    case Setup::Synchronised:
      f->SetValue(3);
      f->SetSynchronization(true);
      break;
    case Setup::TypedThenUndefined:
      f->SetValue(3);
      f->SetLastUpdateBy(lubUndefined);
      break;
  }
  EXPECT_EQ(f->BrakDanychUzytkownika(), GetParam().brak);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BrakDanych,
    ::testing::Values(BrakCase{"Empty", Setup::Empty, true}, BrakCase{"Typed", Setup::Typed, false},
                      BrakCase{"Calculated", Setup::Calculated, true},
                      BrakCase{"CalculatedButLockedByTheUser", Setup::CalculatedLocked, false},
                      BrakCase{"Excluded", Setup::Excluded, true},
                      BrakCase{"Synchronised", Setup::Synchronised, true},
                      BrakCase{"WrittenByNobody", Setup::TypedThenUndefined, true}),
    [](const ::testing::TestParamInfo<BrakCase>& info) { return std::string(info.param.name); });

// The parent's answer covers its child fields: the child's 1 makes it false. Excluding the parent
// passes the flag on to the child, so neither holds data that counts and the answer is true again.
TEST_F(Fields, NoUserDataLooksIntoChildFieldsAndExclusionReachesThem) {
  auto* parent = Field<TTestIntField>(QStringLiteral("p"));
  auto* child = Field<TTestIntField>(QStringLiteral("c"), parent);
  Drain();
  EXPECT_TRUE(parent->BrakDanychUzytkownika());
  child->SetValue(1);
  EXPECT_FALSE(parent->BrakDanychUzytkownika());  // empty itself, but its child holds the user's value
  parent->SetIsExcludeValue(true);
  EXPECT_TRUE(child->IsExcludeValue());
  EXPECT_TRUE(parent->BrakDanychUzytkownika());
}

TEST_F(Fields, VisibleValueSetsItsFlag) {
  auto* f = Field<TTestIntField>();
  EXPECT_FALSE(f->IsVisibleValue());
  f->SetVisibleValue(QStringLiteral("X"));
  EXPECT_TRUE(f->IsVisibleValue());
  EXPECT_EQ(f->VisibleValue(), QStringLiteral("X"));
  f->SetNote(QStringLiteral("notatka"));
  EXPECT_EQ(f->Note(), QStringLiteral("notatka"));
}

}  // namespace

}  // namespace TPoleFormularza_test
