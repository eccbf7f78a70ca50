// Weighted messages: wordings, weights and their folding, de-duplication,
// the engine's own texts, the base check and defensive formatting.

#include "engine/TError.h"

#include "engine/TErrDataRequired.h"
#include "engine/TErrSelectionNotEqual.h"
#include "engine/TErrValueNotEqual.h"
#include "engine/TErrValueNotEqual2.h"
#include "engine/TErrors.h"
#include "engine/tests/EngineTestFixture.h"

#include <gtest/gtest.h>

namespace TError_test {

namespace {

// Checks messages from their making to their place on a node. Table-driven cases try the folding
// of weights and the filling of formats, plain tests build messages and a TErrors list directly,
// and the node tests go through the whole path: a field's check or its flags raise messages,
// Drain() runs the pending checks, and ErrorCount() and Errors() show what was attached. Those
// node tests share the form, the set and its check-all switch from the fixture, so state must be
// set before the drain that is to see it.
struct FoldCase {
  TErrorWeight given;
  TErrorWeight stored;
};

class Folding : public ::testing::TestWithParam<FoldCase> {};

// Calls the folding function directly, without a node; FoldingAndDuplicatesOnANode shows the same
// folding when a message is attached.
TEST_P(Folding, AttachedWeightIsFolded) {
  EXPECT_EQ(FoldErrorWeight(GetParam().given), GetParam().stored);
}

// The child-dependent weights fold to their plain counterparts, so errMidForNullChild gives
// errMid. errUndef and a number outside the listed weights, here 40, both end as errHigh, while
// errSys and errHigh2 stay as they are.
INSTANTIATE_TEST_SUITE_P(
    AllWeights, Folding,
    ::testing::Values(FoldCase{errUndef, errHigh}, FoldCase{errInfo, errInfo}, FoldCase{errLow, errLow},
                      FoldCase{errMid, errMid}, FoldCase{errHigh, errHigh}, FoldCase{errHigh2, errHigh2},
                      FoldCase{errInfoForNullChild, errInfo}, FoldCase{errLowForNullChild, errLow},
                      FoldCase{errMidForNullChild, errMid}, FoldCase{errHighForNullChild, errHigh},
                      FoldCase{errInfoForNotNullChild, errInfo}, FoldCase{errLowForNotNullChild, errLow},
                      FoldCase{errMidForNotNullChild, errMid}, FoldCase{errHighForNotNullChild, errHigh},
                      FoldCase{errSys, errSys}, FoldCase{static_cast<TErrorWeight>(40), errHigh}));

TEST(Error, WordingsAndConstructors) {
  TError empty;
  EXPECT_TRUE(empty.Text().isEmpty());
  // Construction does not fold: a default message keeps errUndef until it is attached to a node,
  // where it becomes errHigh.
  EXPECT_EQ(empty.Weight(), errUndef);

  TError plain(errMid, TUserMsg{QStringLiteral("Dla formularza"), QString()});
  // With an empty second wording TextZeznawik() falls back to the first one, so callers get a text
  // from either method.
  EXPECT_EQ(plain.TextZeznawik(), plain.Text());
  TError both(errLow, TUserMsg{QStringLiteral("W poz. %s"), QStringLiteral("Uzupe\u0142nij dane")});
  EXPECT_EQ(both.Text(), QStringLiteral("W poz. %s"));  // no arguments: copied
  EXPECT_EQ(both.TextZeznawik(), QStringLiteral("Uzupe\u0142nij dane"));

  // The arguments go into the first wording only, in order: two texts for the two %s and the
  // number 2 for %d.
  TError formatted(errHigh, TUserMsg{QStringLiteral("Utworzono dla %s - %s i %d"), QStringLiteral("%s zostaje")},
                   {QStringLiteral("podatnika"), QStringLiteral("podatnik"), 2});
  EXPECT_EQ(formatted.Text(), QStringLiteral("Utworzono dla podatnika - podatnik i 2"));
  EXPECT_EQ(formatted.TextZeznawik(), QStringLiteral("%s zostaje"));  // the questionnaire's wording is not formatted

  // The duplicate carries the finished text, the second wording with its literal %s, and the
  // weight.
  const auto copy = formatted.Duplicate();
  EXPECT_EQ(copy->Text(), formatted.Text());
  EXPECT_EQ(copy->TextZeznawik(), formatted.TextZeznawik());
  EXPECT_EQ(copy->Weight(), errHigh);
}

TEST(Error, AmountsAndFloatsFormatThePolishWay) {
  // The second part of FromUnits counts ten-thousandths, so 5600 is 0,56. %m adds the currency
  // sign and puts non-breaking spaces between thousands and before the sign; %.2f turns 18.5 into
  // 18,50 with a decimal comma.
  TError e(errInfo, TUserMsg{QStringLiteral("Limit %m, stawka %.2f"), QString()},
           {Currency::FromUnits(1234, 5600), 18.5});
  EXPECT_EQ(e.Text(), QStringLiteral("Limit 1\u00a0234,56\u00a0z\u0142, stawka 18,50"));
}

struct BadFormatCase {
  const char* format;
  std::vector<QString> args;
  const char* expected;
};

class DefensiveFormat : public ::testing::TestWithParam<BadFormatCase> {};

// A format that does not fit its arguments never raises: what fits is filled.
TEST_P(DefensiveFormat, FillsWhatFits) {
  const auto& c = GetParam();
  QString out;
  // The arguments are passed as a braced list, whose length is fixed when compiling, so each
  // vector size needs a branch of its own. A new case with no arguments or with three fails here
  // until a branch is added.
  switch (c.args.size()) {
    case 1:
      out = TError::FormatDefensively(QString::fromUtf8(c.format), {c.args[0]});
      break;
    case 2:
      out = TError::FormatDefensively(QString::fromUtf8(c.format), {c.args[0], c.args[1]});
      break;
    default:
      FAIL();
  }
  EXPECT_EQ(out, QString::fromUtf8(c.expected));
}

// A placeholder that lacks an argument, has one of the wrong type or is unknown stays in the text
// as written. An index moves the position for what follows: in "%1:s i %0:s %s" the first two take
// b and a, and the plain %s goes on after index 0 and takes b again. "%%" gives one percent sign,
// and a lone one at the end is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefensiveFormat,
    ::testing::Values(BadFormatCase{"%s ma %d lat", {QStringLiteral("Jan")}, "Jan ma %d lat"},
                      BadFormatCase{"kwota %d", {QStringLiteral("abc")}, "kwota %d"},
                      BadFormatCase{"%s i %s oraz %s", {QStringLiteral("a"), QStringLiteral("b")}, "a i b oraz %s"},
                      BadFormatCase{"100%% dla %s %", {QStringLiteral("x")}, "100% dla x %"},
                      BadFormatCase{"%1:s i %0:s %s", {QStringLiteral("a"), QStringLiteral("b")}, "b i a b"},
                      BadFormatCase{"%*d", {QStringLiteral("a")}, "%*d"},
                      BadFormatCase{"%-5s|%q", {QStringLiteral("ab")}, "ab   |%q"}));

TEST(Errors, SameTextAndWeightIsKeptOnce) {
  TErrors list;
  const TUserMsg msg{QStringLiteral("Warto\u015b\u0107 niezgodna z pozosta\u0142ymi."), QString()};
  EXPECT_TRUE(list.Add(std::make_unique<TError>(errLow, msg)));
  EXPECT_FALSE(list.Add(std::make_unique<TError>(errLow, msg)));
  // Text and weight together make the key, so the same wording at another weight is a separate
  // message.
  EXPECT_TRUE(list.Add(std::make_unique<TError>(errMid, msg)));
  EXPECT_TRUE(list.Add(std::make_unique<TError>(errLow, TUserMsg{QStringLiteral("Inny"), QString()})));
  EXPECT_FALSE(list.Add(nullptr));
  EXPECT_EQ(list.Count(), 3);
  // Messages keep the order they were added in: errLow is at 0, errMid at 1 and "Inny" at 2, so
  // index 3 is already out of range.
  EXPECT_EQ(list.GetError(1)->Weight(), errMid);
  EXPECT_THROW(list.GetError(3), std::out_of_range);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(EngineMessages, TextsOfTheEngineMessages) {
  // The position is put into the first wording exactly as passed. The second wording leaves it
  // out, and an empty position makes both the same.
  EXPECT_EQ(TErrValueNotEqual(QStringLiteral("<poz_X_id4>")).Text(),
            QStringLiteral("W poz. <poz_X_id4> warto\u015b\u0107 jest niezgodna z obliczon\u0105."));
  EXPECT_EQ(TErrValueNotEqual(QStringLiteral("<poz_X_id4>")).TextZeznawik(),
            QStringLiteral("Warto\u015b\u0107 jest niezgodna z obliczon\u0105."));
  EXPECT_EQ(TErrValueNotEqual(QString()).Text(), QStringLiteral("Warto\u015b\u0107 jest niezgodna z obliczon\u0105."));
  EXPECT_EQ(TErrValueNotEqual(QString()).Weight(), errHigh);

  EXPECT_EQ(TErrSelectionNotEqual(QStringLiteral("12")).Text(),
            QStringLiteral("W poz. 12 warto\u015b\u0107 jest niezgodna z proponowan\u0105 przez program."));
  EXPECT_EQ(TErrSelectionNotEqual(QString()).Text(),
            QStringLiteral("Warto\u015b\u0107 jest niezgodna z proponowan\u0105 przez program."));
  EXPECT_EQ(TErrSelectionNotEqual(QString()).TextZeznawik(), TErrSelectionNotEqual(QString()).Text());

  EXPECT_EQ(TErrDataRequired(QStringLiteral("Nazwisko")).Text(),
            QStringLiteral("Wymagane wype\u0142nienie poz.\"Nazwisko\"."));
  EXPECT_EQ(TErrDataRequired(QString()).Text(), QStringLiteral("Wymagane wype\u0142nienie."));
  EXPECT_EQ(TErrDataRequired(QString()).Weight(), errLow);
}

using NodeMessages = EngineTreeTest;

TEST_F(NodeMessages, ValueNotEqual2NamesTheFirstDescribedSumatorItem) {
  TTestValue* f = Val(QStringLiteral("45"));
  // No description is set on the node yet, so the text starts without the quoted prefix.
  EXPECT_EQ(TErrValueNotEqual2(f, QStringLiteral("45")).Text(),
            QStringLiteral("Chcesz oblicze\u0144 w polu 45? Usu\u0144 warto\u015bci sumatora!"));
  f->firstDescription = QStringLiteral("Darowizna");
  const TErrValueNotEqual2 e(f, QStringLiteral("45"));
  EXPECT_EQ(e.Text(), QStringLiteral("\"Darowizna\" Chcesz oblicze\u0144 w polu 45? Usu\u0144 warto\u015bci sumatora!"));
  EXPECT_EQ(e.TextZeznawik(), QStringLiteral("\"Darowizna\" Chcesz oblicze\u0144? Usu\u0144 warto\u015bci sumatora!"));
  // An empty position drops only "w polu 45"; the description still comes from the node.
  EXPECT_EQ(TErrValueNotEqual2(f, QString()).Text(),
            QStringLiteral("\"Darowizna\" Chcesz oblicze\u0144? Usu\u0144 warto\u015bci sumatora!"));
  EXPECT_EQ(e.Weight(), errHigh);

  // The node picks the wording by its component list.
  EXPECT_NE(dynamic_cast<TErrValueNotEqual*>(f->ValueNotEqualMessage().get()), nullptr);
  // This flag alone switches the class of message the node makes; the description set earlier did
  // not.
  f->userItems = true;
  EXPECT_NE(dynamic_cast<TErrValueNotEqual2*>(f->ValueNotEqualMessage().get()), nullptr);
}

TEST_F(NodeMessages, FoldingAndDuplicatesOnANode) {
  TTestValue* n = Val();
  const TUserMsg same{QStringLiteral("Warto\u015b\u0107 niezgodna z pozosta\u0142ymi."), QString()};
  // The eight calls leave four messages. The lambda holds the shared text by reference, so the
  // check has to run while this test's body is still active.
  n->Check = [&same](TTestValue& self) {
    self.AddErr(errLow, same);
    self.AddErr(errLow, same);
    self.AddErr(errLowForNullChild, same);  // folds to errLow: the same message again
    self.AddErr(errMid, same);
    self.AddErr(errUndef, TUserMsg{QStringLiteral("bez wagi"), QString()});
    self.AddErr(errHighForNotNullChild, TUserMsg{QStringLiteral("bez wagi"), QString()});
    self.AddErr(errInfo, TUserMsg{QString(), QString()}, {1});  // empty text: nothing
    self.AddErr<TError>();
  };
  Drain();
  ASSERT_EQ(n->ErrorCount(), 4);
  EXPECT_EQ(n->Errors()->GetError(0)->Weight(), errLow);
  EXPECT_EQ(n->Errors()->GetError(1)->Weight(), errMid);
  EXPECT_EQ(n->Errors()->GetError(2)->Text(), QStringLiteral("bez wagi"));
  EXPECT_EQ(n->Errors()->GetError(2)->Weight(), errHigh);
  // An empty text given with a weight is dropped, but a message made by its class is attached even
  // when empty, and its errUndef is folded to errHigh.
  EXPECT_TRUE(n->Errors()->GetError(3)->Text().isEmpty());  // AddErr(ErrClass): an empty message
  EXPECT_EQ(n->Errors()->GetError(3)->Weight(), errHigh);
}

TEST_F(NodeMessages, AMessageThatDoesNotFitItsArgumentsIsStillAttached) {
  TTestValue* n = Val();
  TTestValue* after = Val();
  n->Check = [](TTestValue& self) {
    // The text "dwa" does not fit %d, so that placeholder stays while both %s are filled.
    self.AddErr(errMid, TUserMsg{QStringLiteral("Utworzono dla %s - %s i %d"), QString()},
                {QStringLiteral("podatnika"), QStringLiteral("podatnik"), QStringLiteral("dwa")});
  };
  after->Check = [](TTestValue& self) { self.AddErr(errInfo, TUserMsg{QStringLiteral("dalej"), QString()}); };
  EXPECT_NO_THROW(Drain());
  ASSERT_EQ(n->ErrorCount(), 1);
  EXPECT_EQ(n->Errors()->GetError(0)->Text(), QStringLiteral("Utworzono dla podatnika - podatnik i %d"));
  EXPECT_EQ(after->ErrorCount(), 1);  // the pass went on
  EXPECT_TRUE(gs()->Calculation());
}

TEST_F(NodeMessages, RequiredMessageNeedsCheckAllErrors) {
  TTestValue* f = Val(QStringLiteral("Nazwisko"));
  f->SetRequired(true);
  Drain();
  EXPECT_EQ(f->ErrorCount(), 0);
  // The field was required and empty in the first drain too; only with this switch on does the
  // check report it.
  set->SetCheckAllErrors(true);
  Drain();
  ASSERT_EQ(f->ErrorCount(), 1);
  EXPECT_EQ(f->Errors()->GetError(0)->Text(), QStringLiteral("Wymagane wype\u0142nienie poz.\"Nazwisko\"."));
  EXPECT_EQ(f->Errors()->GetError(0)->Weight(), errLow);
  // A value ends the required state's complaint: the next drain checks the field again and its
  // list is empty.
  f->SetValue(1);
  Drain();
  EXPECT_EQ(f->ErrorCount(), 0);
}

class TOwnRequired : public TTestValue {
 public:
  using TTestValue::TTestValue;
  // The base check asks this method for the message, so an override changes both wording and
  // weight without touching the check itself.
  std::unique_ptr<TError> GetRequiredError() override {
    return std::make_unique<TError>(errMid, TUserMsg{QStringLiteral("Podaj dat\u0119"), QString()});
  }
};

TEST_F(NodeMessages, BaseCheckOrderAndOwnRequiredWording) {
  TTestValue* f = Val(QStringLiteral("7"));
  auto* own = TFormNode::CreateObj<TOwnRequired>(form, QStringLiteral("8"), true);
  f->SetRequired(true);
  own->SetRequired(true);
  set->SetCheckAllErrors(true);
  // Both parse flags are set while the field is still empty, to show that the required message
  // comes first and keeps them out.
  f->SetBadFormat(true);
  f->SetOutOfRange(true);
  Drain();
  // Required and empty: only the required message, not the parse failure.
  ASSERT_EQ(f->ErrorCount(), 1);
  EXPECT_EQ(f->Errors()->GetError(0)->Text(), QStringLiteral("Wymagane wype\u0142nienie poz.\"7\"."));
  ASSERT_EQ(own->ErrorCount(), 1);
  EXPECT_EQ(own->Errors()->GetError(0)->Text(), QStringLiteral("Podaj dat\u0119"));
  EXPECT_EQ(own->Errors()->GetError(0)->Weight(), errMid);

  struct Case {
    // The last flag works the other way round: false is what brings the message about differing
    // values.
    bool bad, range, sumator, synchronized;
    std::vector<QString> texts;
  };
  const QString bad = QStringLiteral("Niepoprawny format danych.");
  const QString range = QStringLiteral("Przekroczenie zakresu ilo\u015bci znak\u00f3w.");
  const QString sumator = QStringLiteral("Wyst\u0105pi\u0142 b\u0142\u0105d w sk\u0142adniku sumatora. Aby poprawi\u0107 otw\u00f3rz sumator.");
  const QString twins = QStringLiteral("Warto\u015b\u0107 niezgodna z pozosta\u0142ymi.");
  // A bad format hides an exceeded range, as the first case shows. The sumator and synchronization
  // messages are added after either, so the fourth case gives three texts in that order.
  const std::vector<Case> cases = {
      {true, true, false, true, {bad}},
      {false, true, false, true, {range}},
      {false, false, true, true, {sumator}},
      {true, false, true, false, {bad, sumator, twins}},
      {false, false, false, false, {twins}},
  };
  // The field remains required and empty, so with the switch on the required message would take
  // the place of the expected texts.
  set->SetCheckAllErrors(false);
  for (const Case& c : cases) {
    f->SetBadFormat(c.bad);
    f->SetOutOfRange(c.range);
    f->SetSumatorFault(c.sumator);
    f->SetSynchronized(c.synchronized);
    // Marks the field by hand so that the drain repeats its check. Messages of the previous case
    // must go: the fifth expects one text after the fourth left three.
    f->SetToCheckErrors(true);
    Drain();
    std::vector<QString> texts;
    for (int i = 0; i < f->ErrorCount(); ++i) texts.push_back(f->Errors()->GetError(i)->Text());
    EXPECT_EQ(texts, c.texts);
    for (int i = 0; i < f->ErrorCount(); ++i) {
      // Only the message about differing values is errLow; the format, range and sumator ones are
      // errHigh.
      EXPECT_EQ(f->Errors()->GetError(i)->Weight(), f->Errors()->GetError(i)->Text() == twins ? errLow : errHigh);
      EXPECT_EQ(f->Errors()->GetError(i)->TextZeznawik(), f->Errors()->GetError(i)->Text());
    }
  }
}

}  // namespace

}  // namespace TError_test
