// Answers over real boxes of a PIT-36/PIT-37 of a set of the tax year:
// storing, the veto, reading and writing boxes of each kind, sums and the
// engine's messages.

#include "engine/TEnumItem.h"
#include "engine/TError.h"
#include "engine/TErrors.h"
#include "engine/TPFData.h"
#include "engine/TPFEnum.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "platform/DayNumber.h"
#include "platform/TextFormat.h"
#include "engine/FieldVariant.h"
#include "questionnaire/model/tests/ZeznawikTesting.h"
#include "questionnaire/model/tests/ZwkOsobneTesting.h"
#include "questionnaire/model/uZwkRyczalt.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"
#include "transfer/DataTransferErrors.h"
#include "transfer/RejestracjaFormularzy.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

namespace TZezField_test {

using namespace zwk_test;
using koltar::testing::Zl;

namespace {

// An amount as a variant of the Currency kind: Kw(12, 50) is 12.50. Comparing with it checks the
// kind as well as the number, so the text "12,5" is a different value.
QVariant Kw(std::int64_t zl, std::int64_t gr = 0) { return CurrencyVariant(Zl(zl, gr)); }

// The text form of a sum: one entry per term, each the comma text of
// description, value and flag.
QString Terms(std::initializer_list<QStringList> pTerms) {
  // Joins twice: the three parts of a term become one comma text, then these texts become the
  // entries of another. The decimal comma in "10,5" has to survive both steps, which is why the
  // text is not put together by hand.
  QStringList entries;
  for (const QStringList& t : pTerms) entries << ToCommaText(t);
  return ToCommaText(entries);
}

// Paths of the taxpayer's employment block and of the return.
const QString kPrzychod = QStringLiteral("PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj");
const QString kDochod = QStringLiteral("PIT36PIT37_DochodSP");
// Leads to a choice box inside the employment block; the tests address its options by zero-based
// index.
const QString kIloscSP = QStringLiteral("PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf.PIT36PIT37_ppKosztySPIloscSP");
// A prefix that ends with a dot; a test appends the rest of the path.
const QString kDane = QStringLiteral("DaneIdentyfikacyjneOsobyFizycznej.PITSkala_DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.");

// A tax-scale return of a checked set and a model tree whose answers hang
// below the root (initialized, as after the first reread).
class FieldTest : public ::testing::Test {
 protected:
  // The form classes are registered with the set before FormularzClassByName is asked for one of
  // them.
  FieldTest() : set(koltar::testing::CheckedSet()) {
    RejestrujFormularzePIT(set.get());
    pit = dynamic_cast<TPITSkala*>(set->AddForm(set->FormularzClassByName(Tq2017::Klasa::PITSkala), kdPod));
    root = TSysInterfaced::Make<TTestRoot>();
    // The root is a counted node and dies with its last reference, so this one keeps it alive for
    // the length of the test while root is only a plain pointer to it.
    rootRef = TIntf<IZezNode>(root);
  }

  // Creates an answer below the root and updates it once without a box. That first update makes it
  // initialized; without it the answer would write nothing into a box.
  template <class T>
  T* Answer(const char* pTextId = "Odpowiedz") {
    T* f = TSysInterfaced::Make<T>(root, QString::fromLatin1(pTextId));
    f->Update();
    return f;
  }
  // Finds a box by its path from the return. A missing path or a box of another class is recorded
  // as a failure, and null is still returned.
  template <class T>
  T* Box(const QString& pPath) {
    T* box = dynamic_cast<T*>(pit->FindMember(pPath));
    EXPECT_NE(box, nullptr) << pPath.toStdString();
    return box;
  }
  // Does the same with paths that start at the taxpayer's employment block and not at the return.
  template <class T>
  T* Employment(const QString& pPath) {
    T* box = dynamic_cast<T*>(pit->DochodyStosunekPracy->GetDochody(1)->FindMember(pPath));
    EXPECT_NE(box, nullptr) << pPath.toStdString();
    return box;
  }
  // The answer written as the pass writes it, then nothing is marked.
  void Write(TZezField* f, TPoleFormularza* box, bool force = false) {
    // UpdateField treats the root's modified field differently from other answers. The mark is
    // therefore taken away after the write, or the next write in the test would still count as the
    // change the user just made.
    f->UpdateField(box, force, false);
    root->SetModifiedField(nullptr);
  }

  // The set is declared before the root's reference and so is destroyed after it: the answers go
  // before the forms whose boxes they may be bound to.
  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* pit = nullptr;
  TTestRoot* root = nullptr;
  TIntf<IZezNode> rootRef;
};

}  // namespace

// --- storing and the veto -------------------------------------------------------------------------------

struct StoreCase {
  const char* name;
  TEnumFieldType type;
  QVariant given;
  // Whether the given value is expected to count as no answer once it is stored.
  bool storedEmpty;
};

class StoreTest : public FieldTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreTest, AnAssignmentIsStoredOrBecomesNoAnswerWithOneNotification) {
  const StoreCase& c = GetParam();
  TZezField* f = nullptr;
  // Each kind starts from a value other than the one to be given (true, 2 or 7), because an
  // assignment that changes nothing raises no notification.
  switch (c.type) {
    case TEnumFieldType::ftBoolean:
      f = Answer<TZezBoolean>();
      f->SetAsVariant(QVariant(true));
      break;
    case TEnumFieldType::ftEnumeration:
      f = Answer<TZezChoice>();
      f->SetAsVariant(QVariant(2u));
      break;
    default:
      f = Answer<TZezCurrency>();
      f->SetAsVariant(Kw(7));
      break;
  }
  // Drops the notice and the mark left by the starting value, so that what follows is the effect
  // of the one assignment under test.
  root->Notices.clear();
  root->SetModifiedField(nullptr);
  f->SetAsVariant(c.given);
  EXPECT_EQ(root->Notices.size(), 1u);
  EXPECT_EQ(root->GetModifiedField(), f);
  EXPECT_EQ(f->Empty(), c.storedEmpty);
  if (!c.storedEmpty) {
    EXPECT_EQ(f->AsVariant(), c.given);
  }
  // The value came through the setter and not from a box, and the answer remembers that source.
  EXPECT_EQ(f->LastUpdateBy(), lubExternal);
  if (!c.storedEmpty) {
    // The same value again raises nothing.
    f->SetAsVariant(c.given);
    EXPECT_EQ(root->Notices.size(), 1u);
  }
}

// False and choice 0 are stored as no answer, whereas an amount of 0 is an answer. The text "12,5"
// given to an amount stays a text and is not converted to 12.50.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreTest,
    ::testing::Values(StoreCase{"BooleanFalseIsNoAnswer", TEnumFieldType::ftBoolean, QVariant(false), true},
                      StoreCase{"ChoiceZeroIsNoAnswer", TEnumFieldType::ftEnumeration, QVariant(0u), true},
                      StoreCase{"ChoiceThreeIsKept", TEnumFieldType::ftEnumeration, QVariant(3u), false},
                      StoreCase{"AmountZeroIsKept", TEnumFieldType::ftCurrency, Kw(0), false},
                      StoreCase{"TextKeepsItsKind", TEnumFieldType::ftCurrency, QVariant(QStringLiteral("12,5")), false}),
    [](const ::testing::TestParamInfo<StoreCase>& i) { return std::string(i.param.name); });

TEST_F(FieldTest, AYesNoAnswerReadsFalseWhenItHoldsNoAnswer) {
  auto* f = Answer<TZezBoolean>();
  f->SetValue(true);
  EXPECT_TRUE(f->Value());
  // Setting false after true leaves the answer empty, and Value() then reads that emptiness as
  // false.
  f->SetValue(false);
  EXPECT_FALSE(f->Value());
  EXPECT_TRUE(f->Empty());
  EXPECT_TRUE(f->IsNull());
  // No answer and false are the same answer: nothing is raised.
  root->Notices.clear();
  f->SetValue(false);
  EXPECT_TRUE(root->Notices.empty());
}

struct VetoCase {
  const char* name;
  bool bySum;  // the refused change is a new sum text, else a new value
};

class VetoTest : public FieldTest, public ::testing::WithParamInterface<VetoCase> {};

// Value and terms have to be restored together, since each determines the other: a new sum changes
// the total, and a new plain value drops the breakdown.
TEST_P(VetoTest, ARefusedChangeBringsBackTheValueAndTheTerms) {
  auto* f = Answer<TZezCurrency>();
  const QString terms = Terms({{"Umowa", "10,5", "0"}, {"Premia", "2", "0"}});
  f->SetSumator(terms);
  // The value follows the terms: 10.50 and 2 make 12.50.
  ASSERT_EQ(f->AsVariant(), Kw(12, 50));
  // Turned on only after the first sum was accepted, so there is a state to go back to.
  root->Veto = true;
  if (GetParam().bySum) {
    f->SetSumator(Terms({{"Inne", "100", "0"}}));
  } else {
    // The value itself would drop the user's breakdown.
    f->SetAsVariant(Kw(5));
  }
  EXPECT_EQ(f->AsVariant(), Kw(12, 50));
  EXPECT_EQ(f->SumatorObject()->Count(), 2);
  EXPECT_EQ(f->Sumator(), terms);
}

INSTANTIATE_TEST_SUITE_P(Changes, VetoTest, ::testing::Values(VetoCase{"Value", false}, VetoCase{"Sum", true}),
                         [](const ::testing::TestParamInfo<VetoCase>& i) { return std::string(i.param.name); });

// The answer is emptied and one notice is raised, but with Accept false, so code that reacts only
// to accepted changes will not see a Clear.
TEST_F(FieldTest, ClearRaisesANotificationTheRootDoesNotActOn) {
  auto* f = Answer<TZezText>();
  f->SetAsVariant(QStringLiteral("abc"));
  root->Notices.clear();
  f->Clear();
  ASSERT_EQ(root->Notices.size(), 1u);
  EXPECT_FALSE(root->Notices[0].Accept);
  EXPECT_TRUE(f->Empty());
}

TEST_F(FieldTest, AnAnswerChangedDuringTheRootsPassesNeitherBecomesTheModifiedFieldNorTakesItsInput) {
  auto* f = Answer<TZezText>();
  // Puts the root into the state of its own pass. A change is still stored then, but it is not
  // taken for the user's input.
  root->SetInNodeUpdating(true);
  f->SetAsVariant(QStringLiteral("abc"));
  EXPECT_EQ(root->GetModifiedField(), nullptr);
  EXPECT_TRUE(f->InputValue().isEmpty());
  root->SetInNodeUpdating(false);
  // A different text is needed here, because giving "abc" again would be no change and would raise
  // nothing.
  f->SetAsVariant(QStringLiteral("abcd"));
  EXPECT_EQ(root->GetModifiedField(), f);
  EXPECT_EQ(f->InputValue(), QStringLiteral("abcd"));
}

TEST_F(FieldTest, OnSetEmptyIsCalledWhenAnAcceptedAssignmentLeavesNoValue) {
  auto* f = Answer<TZezCurrency>();
  int calls = 0;
  f->SetOnSetEmpty([&calls](TZezField*) { ++calls; });
  f->SetAsVariant(Kw(3));
  EXPECT_EQ(calls, 0);
  // The amount is replaced by an unassigned variant; the handler runs after that and not after the
  // amount of 3.
  f->SetAsVariant(QVariant());
  EXPECT_EQ(calls, 1);
}

// --- reading and writing boxes ---------------------------------------------------------------------------

struct ChoiceCase {
  // Counted from 1, with 0 for no choice, while the options of the box are counted from 0.
  uint answer;
  int option;  // the chosen option of the box, -1 for none
};

class ChoiceTest : public FieldTest, public ::testing::WithParamInterface<ChoiceCase> {};

// One answer writes and another one reads, so the value read can come only from the box.
TEST_P(ChoiceTest, ChoiceNIsOptionNMinusOneBothWays) {
  auto* box = Employment<TPFEnum>(kIloscSP);
  ASSERT_NE(box, nullptr);
  auto* written = Answer<TZezChoice>("Wpis");
  written->SetAsVariant(QVariant(GetParam().answer));
  written->UpdateField(box, false, false);
  if (GetParam().option < 0) {
    EXPECT_TRUE(box->Empty());
  } else {
    EXPECT_FALSE(box->Empty());
    EXPECT_EQ(box->GetValue(), GetParam().option);
    // The choice and the option itself must agree, because a yes/no answer can be bound to the
    // single option.
    EXPECT_TRUE(box->GetItems(GetParam().option)->GetValue());
  }
  root->SetModifiedField(nullptr);
  auto* read = Answer<TZezChoice>("Odczyt");
  read->Update(box, false);
  if (GetParam().option < 0) {
    EXPECT_TRUE(read->Empty());
  } else {
    EXPECT_EQ(read->AsVariant(), QVariant(GetParam().answer));
  }
}

// Answer 2 selects option 1, and reading option 1 gives 2 again. Answer 0 selects none and is read
// back as no answer.
INSTANTIATE_TEST_SUITE_P(Options, ChoiceTest,
                         ::testing::Values(ChoiceCase{1, 0}, ChoiceCase{2, 1},
                                           // The user's "no choice" empties the box.
                                           ChoiceCase{0, -1}));

TEST_F(FieldTest, AnOptionAnswerTicksItsOptionAndFalseEmptiesTheChoiceOnlyWhenItIsTheChosenOne) {
  auto* choice = Employment<TPFEnum>(kIloscSP);
  // One option of the choice serves as a box of its own, to which a yes/no answer can be bound.
  auto* zWielu = dynamic_cast<TEnumItem*>(choice->GetItems(1));
  auto* f = Answer<TZezBoolean>();
  f->SetValue(true);
  Write(f, zWielu);
  EXPECT_EQ(choice->GetValue(), 1);
  // False on the other option leaves the choice as it is.
  auto* other = Answer<TZezBoolean>("Inna");
  other->SetValue(true);
  // Going to true and back makes this a false the user has just given, and not an answer never
  // touched. Even so, it must not undo a choice made on another option.
  other->SetValue(false);
  Write(other, choice->GetItems(0));
  EXPECT_EQ(choice->GetValue(), 1);
  f->SetValue(false);
  // Option 1 is the chosen one, so this false empties the whole choice.
  Write(f, zWielu);
  EXPECT_TRUE(choice->Empty());
}

TEST_F(FieldTest, AnAmountWhoseBoxHasASumIsReadAsItsTermsWithTheTotalAsValue) {
  auto* box = Employment<TPFKwotowe>(kPrzychod);
  // The sum is entered on the engine's side, and the box takes its total, 12.50, as its value.
  box->Sumator()->SetValue(Terms({{"Umowa", "10,5", "false"}, {"Premia", "2", "false"}}));
  ASSERT_EQ(box->GetValue(), Zl(12, 50));
  auto* f = Answer<TZezCurrency>();
  f->Update(box, false);
  EXPECT_EQ(f->SumatorObject()->Count(), 2);
  EXPECT_EQ(f->AsVariant(), Kw(12, 50));
  EXPECT_TRUE(f->SumatorHasNoCalculated());
  // Reading sets no box for CalcField(), unlike a write through UpdateField. The box that was read
  // is visible through CalcFieldForTest().
  EXPECT_EQ(f->CalcField(), nullptr);
  EXPECT_EQ(f->CalcFieldForTest(), box);
  EXPECT_EQ(f->OutputFormat(), box->OutputFormat());
}

TEST_F(FieldTest, ASumCopiedFromTheModelToTheBoxAndBackIsUnchanged) {
  auto* box = Employment<TPFKwotowe>(kPrzychod);
  auto* f = Answer<TZezCurrency>();
  f->SetSumator(Terms({{"Umowa o pracę", "1234,56", "0"}, {"Zlecenie", "100", "0"}}));
  // The answer's own text is the reference for the comparison, so the test does not depend on how
  // Terms spells the flags.
  const QString text = f->Sumator();
  Write(f, box);
  // 1234.56 and 100 make 1334.56. The box must receive both the terms and their total.
  EXPECT_EQ(box->GetValue(), Zl(1334, 56));
  EXPECT_EQ(box->Sumator()->Count(), 2);
  auto* back = Answer<TZezCurrency>("Z powrotem");
  back->Update(box, false);
  EXPECT_EQ(back->Sumator(), text);
  EXPECT_EQ(back->AsVariant(), Kw(1334, 56));
}

struct EmptyAnswerCase {
  const char* name;
  bool emptiedByUser;
};

class EmptyAnswerTest : public FieldTest, public ::testing::WithParamInterface<EmptyAnswerCase> {};

TEST_P(EmptyAnswerTest, AnEmptyAnswerLeavesTheBoxUnlessTheUserJustEmptiedIt) {
  auto* box = Employment<TPFKwotowe>(kPrzychod);
  box->SetValue(Zl(100));
  auto* f = Answer<TZezCurrency>();
  if (GetParam().emptiedByUser) {
    // A value is given first because emptying an answer that is already empty changes nothing, and
    // then the answer would not become the modified field.
    f->SetAsVariant(Kw(5));
    f->SetAsVariant(QVariant());
    ASSERT_EQ(root->GetModifiedField(), f);
  }
  f->UpdateField(box, false, false);
  // Both answers are empty at this point. The amount of 100 is cleared only when the emptying is
  // the user's latest change; an answer never given leaves it alone.
  EXPECT_EQ(box->Empty(), GetParam().emptiedByUser);
  if (!GetParam().emptiedByUser) {
    EXPECT_EQ(box->GetValue(), Zl(100));
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, EmptyAnswerTest,
                         ::testing::Values(EmptyAnswerCase{"NeverGiven", false}, EmptyAnswerCase{"EmptiedByUser", true}),
                         [](const ::testing::TestParamInfo<EmptyAnswerCase>& i) { return std::string(i.param.name); });

// An emptied text, whether written as the change the user just made or
// by a later pass, leaves an empty box, not one holding the empty text as
// data of the user's.
class EmptiedTextTest : public FieldTest, public ::testing::WithParamInterface<EmptyAnswerCase> {};

TEST_P(EmptiedTextTest, AnEmptiedTextAnswerEmptiesItsBox) {
  auto* box = Box<TPFTekst>(QStringLiteral("NrDokumentu"));
  auto* f = Answer<TZezText>();
  f->SetAsVariant(QStringLiteral("A/17"));
  Write(f, box);
  ASSERT_FALSE(box->Empty());
  // A variant that holds a text without characters, not an unassigned one. It must not reach the
  // box as a value.
  f->SetAsVariant(QVariant(QString()));
  // Without the mark the write stands for a later pass. A text that was emptied still clears its
  // box then, while an amount that was never given does not touch its own.
  if (!GetParam().emptiedByUser) root->SetModifiedField(nullptr);
  f->UpdateField(box, false, false);
  EXPECT_TRUE(box->Empty());
  // The box must also count as free of user data, since a box that holds an empty text as data
  // would keep its form in the settlement.
  EXPECT_TRUE(box->BrakDanychUzytkownika());
  // A text is written as before.
  f->SetAsVariant(QStringLiteral("B/18"));
  Write(f, box);
  EXPECT_EQ(box->GetValue(), QStringLiteral("B/18"));
}

INSTANTIATE_TEST_SUITE_P(Answers, EmptiedTextTest,
                         ::testing::Values(EmptyAnswerCase{"InALaterPass", false},
                                           EmptyAnswerCase{"AsTheUsersChange", true}),
                         [](const ::testing::TestParamInfo<EmptyAnswerCase>& i) { return std::string(i.param.name); });

struct ResultCase {
  const char* name;
  bool modified;
  bool force;
  bool written;
};

class ResultBoxTest : public FieldTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultBoxTest, AResultBoxTakesTheAnswerOnlyFromTheModifiedFieldOrWhenForced) {
  const ResultCase& c = GetParam();
  // The income is computed once: its box is a result of the return.
  Employment<TPFKwotowe>(kPrzychod)->SetValue(Zl(1000));
  // Lets the set carry out the calculations waiting after the change; the income box is a result
  // only once it has been computed.
  koltar::testing::Drain(set.get());
  auto* box = Employment<TPFKwotowe>(kDochod);
  ASSERT_TRUE(box->IsResultField());
  auto* f = Answer<TZezCurrency>();
  f->SetAsVariant(Kw(321));
  // The assignment above has already made f the modified field, so the mark is removed for the
  // cases that test an ordinary write.
  if (!c.modified) root->SetModifiedField(nullptr);
  f->UpdateField(box, c.force, true);
  // A write leaves the answer's input as the box's typed input.
  EXPECT_EQ(box->ImputValue() == QStringLiteral("321"), c.written);
}

// The mark and the force are each enough alone. With neither, the box does not take 321.
INSTANTIATE_TEST_SUITE_P(Cases, ResultBoxTest,
                         ::testing::Values(ResultCase{"Plain", false, false, false},
                                           ResultCase{"ModifiedField", true, false, true},
                                           ResultCase{"Forced", false, true, true}),
                         [](const ::testing::TestParamInfo<ResultCase>& i) { return std::string(i.param.name); });

TEST_F(FieldTest, NothingIsWrittenByAnAnswerThatIsNotInitialized) {
  auto* box = Box<TPFTekst>(QStringLiteral("NrDokumentu"));
  // Made directly and not through Answer, so the first update is missing and the answer stays
  // uninitialized.
  auto* f = TSysInterfaced::Make<TZezText>(root, QStringLiteral("Nowa"));
  ASSERT_FALSE(f->Initialized());
  f->SetAsVariant(QStringLiteral("X1"));
  // Force is on, and still nothing is written: being initialized is a condition that force does
  // not lift.
  f->UpdateField(box, true, false);
  EXPECT_TRUE(box->Empty());
  // The binding stays for the pass.
  EXPECT_EQ(f->CalcField(), box);
  // The binding made by UpdateField lasts until it is dropped here.
  f->ClearForms();
  EXPECT_EQ(f->CalcField(), nullptr);
}

TEST_F(FieldTest, EachKindRoundTripsThroughABoxOfItsClass) {
  struct Case {
    TZezField* answer;
    TPoleFormularza* box;
    QVariant value;
    QVariant read;  // when the read differs from the value
  };
  // The date passes through the engine's day number, which gives the date-time form in which a
  // date answer holds its value.
  const QDateTime birthday = DayNumberToDateTime(DateToDayNumber(QDate(1980, 2, 29)));
  std::vector<Case> cases = {
      {Answer<TZezText>("T"), Box<TPFTekst>(QStringLiteral("NrDokumentu")), QVariant(QStringLiteral("A/17")), QVariant()},
      {Answer<TZezDate>("D"), Box<TPFData>(kDane + QStringLiteral("DataUrodzenia")), QVariant(birthday), QVariant()},
      {Answer<TZezBoolean>("B"), Box<TPFLogiczne>(kDane + QStringLiteral("NrIdent.SkreslenieNIP")), QVariant(true), QVariant()},
      {Answer<TZezInteger>("I"),
       Box<TPFNumeryczne>(QStringLiteral("DodatkoweInformacje.DodatkoweInformacjePodatnika.PIT36_RokZwolnieniaArt44Ust7a")),
       QVariant(2015), QVariant()},
      // The write leaves the typed input, which an amount reads back first.
      {Answer<TZezCurrency>("K"), Employment<TPFKwotowe>(kPrzychod), Kw(4321, 9), QVariant(QStringLiteral("4321,09"))},
  };
  for (Case& c : cases) {
    ASSERT_NE(c.box, nullptr);
    c.answer->SetAsVariant(c.value);
    Write(c.answer, c.box);
    EXPECT_FALSE(c.box->Empty()) << c.answer->TextId().toStdString();
  }
  // The answers are emptied and the mark is removed before reading, so a value found afterwards
  // must come from the box and not from the earlier assignment.
  for (Case& c : cases) {
    c.answer->SetAsVariant(QVariant());
    root->SetModifiedField(nullptr);
    c.answer->Update(c.box, false);
    // An invalid read means that the same value is expected back. The amount is the exception:
    // 4321.09 is written and comes back as the text "4321,09".
    EXPECT_EQ(c.answer->AsVariant(), c.read.isValid() ? c.read : c.value) << c.answer->TextId().toStdString();
    EXPECT_FALSE(c.answer->IsNull()) << c.answer->TextId().toStdString();
  }
}

TEST_F(FieldTest, ATextGivenToAnAmountIsWrittenAsTextAndReadBackAsTheTypedInput) {
  auto* box = Employment<TPFKwotowe>(kPrzychod);
  auto* f = Answer<TZezCurrency>();
  f->SetAsVariant(QStringLiteral("250,75"));
  Write(f, box);
  // The text is converted on the way into the box, so the value is the amount 250.75 while the
  // typed input keeps "250,75".
  EXPECT_EQ(box->GetValue(), Zl(250, 75));
  EXPECT_EQ(box->ImputValue(), QStringLiteral("250,75"));
  auto* back = Answer<TZezCurrency>("Odczyt");
  back->Update(box, false);
  EXPECT_EQ(back->AsVariant(), QVariant(QStringLiteral("250,75")));
  EXPECT_EQ(back->InputValue(), QStringLiteral("250,75"));
}

// An answer bound to a box of the wrong class has to fail loudly. Otherwise a mistaken path would
// look like a box without data.
TEST_F(FieldTest, ABoxOfAnotherClassRaisesAnInvalidCast) {
  auto* amount = Employment<TPFKwotowe>(kPrzychod);
  auto* text = Box<TPFTekst>(QStringLiteral("NrDokumentu"));
  EXPECT_THROW(Answer<TZezText>()->Update(amount, false), EInvalidCast);
  EXPECT_THROW(Answer<TZezCurrency>()->Update(text, false), EInvalidCast);
  EXPECT_THROW(Answer<TZezChoice>()->Update(amount, false), EInvalidCast);
  EXPECT_THROW(Answer<TZezDate>()->Update(text, false), EInvalidCast);
}

TEST_F(FieldTest, ReadingABoxTakesItsStateAndMarksAValueThatCameFromTheCalculation) {
  auto* box = Employment<TPFKwotowe>(kPrzychod);
  box->SetValue(Zl(10));
  box->SetNote(QStringLiteral("notatka"));
  // The lock set on the box by the user arrives in the answer as Locked().
  box->SetCalcLockByUser(true);
  auto* f = Answer<TZezCurrency>();
  // Reading is done as in the root's own pass, where a replaced value can be told from one the
  // user entered.
  root->SetInNodeUpdating(true);
  f->Update(box, false);
  EXPECT_FALSE(f->ValueLoadedFromCalcs());  // no value of that kind before
  box->SetValue(Zl(20));
  // The answer held 10 and the box now gives 20, so the change is put down to the calculation. The
  // first read had nothing to replace and set no mark.
  f->Update(box, false);
  EXPECT_TRUE(f->ValueLoadedFromCalcs());
  EXPECT_EQ(f->Note(), QStringLiteral("notatka"));
  EXPECT_TRUE(f->Locked());
  EXPECT_TRUE(f->Enabled());
  EXPECT_FALSE(f->IsResult());
  koltar::testing::Drain(set.get());
  auto* result = Answer<TZezCurrency>("Wynik");
  result->Update(Employment<TPFKwotowe>(kDochod), false);
  EXPECT_TRUE(result->IsResult());
  // A computed box is shown but cannot be edited, so its answer is not enabled.
  EXPECT_FALSE(result->Enabled());
  // Without a box, terms that were all computed are dropped.
  f->SetSumator(Terms({{"Wyliczone", "5", "-1"}}));
  // The only term is flagged as computed. With no box behind the answer that term has no source,
  // so the value 5 disappears along with it.
  f->Update(nullptr, false);
  EXPECT_TRUE(f->Empty());
}

TEST_F(FieldTest, TheDisplayFormatComesFromABoxOfTheKindElseTheDefault) {
  auto* f = Answer<TZezCurrency>();
  EXPECT_EQ(f->OutputFormat(), QStringLiteral("0.##############"));
  f->Update(Employment<TPFKwotowe>(kPrzychod), false);
  EXPECT_EQ(f->OutputFormat(), QStringLiteral("0.00"));
  // A box of another kind is no error here, in contrast to Update: the format just returns to the
  // default.
  f->UpdateOutputFormat(Box<TPFTekst>(QStringLiteral("NrDokumentu")));
  EXPECT_EQ(f->OutputFormat(), QStringLiteral("0.##############"));
}

// --- the engine's messages -----------------------------------------------------------------------------

TEST_F(FieldTest, EngineMessagesBecomeQuestionnaireMessagesWithoutInformationAndWithoutRepeats) {
  auto* box = Employment<TPFKwotowe>(kPrzychod);
  box->SetValue(Zl(1));
  TErrors* errors = box->Errors();
  // Messages of this weight are not carried over to the questionnaire.
  errors->Add(std::make_unique<TError>(errInfo, TUserMsg{QStringLiteral("info"), QString()}));
  // With two texts present the questionnaire takes the second; where that one is missing, as for
  // "sredni", it takes the first.
  errors->Add(std::make_unique<TError>(errLow, TUserMsg{QStringLiteral("niski"), QStringLiteral("Niski w zeznawiku")}));
  // Differs in its engine text and weight but has the same questionnaire text as the one before,
  // so it counts as a repeat. The message already there keeps its low weight.
  errors->Add(std::make_unique<TError>(errHigh2, TUserMsg{QStringLiteral("inny"), QStringLiteral("Niski w zeznawiku")}));
  errors->Add(std::make_unique<TError>(errMid, TUserMsg{QStringLiteral("sredni"), QString()}));
  errors->Add(std::make_unique<TError>(errHigh2, TUserMsg{QStringLiteral("wysoki"), QString()}));
  auto* f = Answer<TZezCurrency>();
  f->Update(box, true);
  TUserMessages* m = f->UserMessageCls();
  // Five messages go in; the information and the repeat drop out, which leaves three in their
  // original order.
  ASSERT_EQ(m->GetItemCount(), 3);
  EXPECT_EQ(m->Item(0)->Text(), QStringLiteral("Niski w zeznawiku"));
  EXPECT_EQ(m->Item(0)->Weight(), err_Low);
  EXPECT_EQ(m->Item(1)->Text(), QStringLiteral("sredni"));
  EXPECT_EQ(m->Item(1)->Weight(), err_Mid);
  EXPECT_EQ(m->Item(2)->Weight(), err_High);
  // Reading again adds nothing already there.
  f->Update(box, true);
  EXPECT_EQ(m->GetItemCount(), 3);
  // A result answer loads none.
  koltar::testing::Drain(set.get());
  auto* result = Answer<TZezCurrency>("Wynik");
  auto* dochod = Employment<TPFKwotowe>(kDochod);
  // This message is heavy enough to be loaded, so its absence below comes from the box being a
  // result.
  dochod->Errors()->Add(std::make_unique<TError>(errHigh, TUserMsg{QStringLiteral("x"), QString()}));
  result->Update(dochod, true);
  EXPECT_EQ(result->UserMessageCls()->GetItemCount(), 0);
}

TEST_F(FieldTest, TheFirstEnabledOptionAlsoCarriesItsChoicesMessages) {
  auto* choice = Employment<TPFEnum>(kIloscSP);
  // The message is put on the choice as a whole, not on one of its options.
  choice->Errors()->Add(std::make_unique<TError>(errMid, TUserMsg{QStringLiteral("wybierz"), QString()}));
  auto* first = Answer<TZezBoolean>("Pierwsza");
  first->Update(choice->GetItems(0), true);
  auto* second = Answer<TZezBoolean>("Druga");
  second->Update(choice->GetItems(1), true);
  ASSERT_EQ(first->UserMessageCls()->GetItemCount(), 1);
  EXPECT_EQ(first->UserMessageCls()->Item(0)->Text(), QStringLiteral("wybierz"));
  // The second option stays without it, so a message of the choice is shown once and not beside
  // each option.
  EXPECT_EQ(second->UserMessageCls()->GetItemCount(), 0);
}

// The emptied texts of a lump-sum business item over its real PIT-28/A.
class EmptiedTextAnnexTest : public zwk_osobne_test::OsobneTest {};

// Follows an annex through its whole life: the item's texts create it, emptying them leaves it
// without data, and deleting the item removes it.
TEST_F(EmptiedTextAnnexTest, AnAnnexMadeByAnItemsTextsHoldsNoDataOnceTheyAreEmptiedAndGoesWithTheItem) {
  Attach(rrPodatnika);
  auto* dg = dynamic_cast<TDzialGospRyczaltCol*>(root->GetDGRyczalt().get());
  ASSERT_NE(dg, nullptr);
  auto* item = dynamic_cast<TDzialGospRyczalt*>(dg->Add(kdPod, true).get());
  ASSERT_NE(item, nullptr);
  item->DzialalnoscJednoosobowa->SetValue(true);
  item->RodzajDzialal->SetAsVariant(QStringLiteral("Handel"));
  item->MiejsceDzialal->SetAsVariant(QStringLiteral("Kraków"));
  // The test makes no form itself; the return and its annex come from the assignments to the item.
  std::vector<TFormularz*> a = Zalaczniki<THPIT28A>(Zeznanie<THPIT28>(kdPod));
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(Tekst(a[0], QStringLiteral("PIT28A_Rodzaj")), QStringLiteral("Handel"));
  item->RodzajDzialal->SetAsVariant(QVariant(QString()));
  item->MiejsceDzialal->SetAsVariant(QVariant(QString()));
  a = Zalaczniki<THPIT28A>(Zeznanie<THPIT28>(kdPod));
  // Emptying the texts does not remove the annex, because the item it belongs to still exists.
  ASSERT_EQ(a.size(), 1u);
  for (const char* path : {"PIT28A_Rodzaj", "PIT28A_MiejsceProwadzenia"}) {
    TPoleFormularza* box = zwk::Pole(a[0], QString::fromLatin1(path));
    ASSERT_NE(box, nullptr) << path;
    EXPECT_TRUE(box->Empty()) << path;
  }
  // Stronger than two empty boxes: the annex as a whole must report no user data, since that
  // decides whether it can go with the item.
  EXPECT_TRUE(a[0]->BrakDanychUzytkownika());
  // The forms are the user's now (as after the settlement was opened
  // again): only their data keeps them.
  Zeznanie<THPIT28>(kdPod)->Form()->SetCreatedByZeznawik(false);
  // Without the mark the annex can no longer be removed merely because the questionnaire made it,
  // so its removal below depends on its having no data.
  a[0]->SetCreatedByZeznawik(false);
  // Deleting the item lets go of its annex. A leftover empty text counted as data would keep the
  // form in the return, and the last check would fail.
  dg->DeleteItem(TIntf<IZezNode>(item));
  EXPECT_TRUE(Zalaczniki<THPIT28A>(Zeznanie<THPIT28>(kdPod)).empty());
}

}  // namespace TZezField_test
