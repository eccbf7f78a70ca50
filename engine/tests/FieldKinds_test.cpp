// The one write protocol across the typed kinds: the user's write, the
// calculation's write (stored, or refused under the user's short lock or a
// calculation lock with the kind's message), the ignored write of the check
// pass, and a write while the form initialises.

#include "engine/TKwota2.h"
#include "engine/TPFData.h"
#include "engine/TPFDouble.h"
#include "engine/TPFEnum.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "engine/tests/FieldKindProbe.h"
#include "testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace FieldKinds_test {

namespace {

// The same text as FieldTest::NotEqualText, which is protected and so out of reach of the kind
// structs; the two must change together.
QString NotEqual(TPoleFormularza* f) {
  return QStringLiteral("W poz. ") + f->NumerPola() + QStringLiteral(" warto\u015b\u0107 jest niezgodna z obliczon\u0105.");
}

// Of the kinds below, only BoxKind expects this text.
QString SelectionText(TPoleFormularza* f) {
  return QStringLiteral("W poz. ") + f->NumerPola() +
         QStringLiteral(" warto\u015b\u0107 jest niezgodna z proponowan\u0105 przez program.");
}

// Per kind: the field, two values, how to read it and its refusal message.
struct TextKind {
  using Field = TPFTekst;
  using Value = QString;
  static Value A() { return QStringLiteral("a"); }
  static Value B() { return QStringLiteral("b"); }
  static void Prepare(Field*) {}
  static QString Refusal(Field* f) { return NotEqual(f); }
};
// Each kind offers the same members, because the tests reach them through TypeParam. A and B must
// differ, or a refused write would look like a stored one.
struct NumberKind {
  using Field = TPFNumeryczne;
  using Value = std::int32_t;
  static Value A() { return 1; }
  static Value B() { return 2; }
  static void Prepare(Field*) {}
  static QString Refusal(Field* f) { return NotEqual(f); }
};
struct DateKind {
  using Field = TPFData;
  using Value = double;
  static Value A() { return 42856; }
  static Value B() { return 42857; }
  static void Prepare(Field*) {}
  static QString Refusal(Field* f) { return NotEqual(f); }
};
struct FloatKind {
  using Field = TPFDouble;
  using Value = long double;
  // Halves are exact in binary, so EXPECT_EQ can compare them.
  static Value A() { return 1.5L; }
  static Value B() { return 2.5L; }
  static void Prepare(Field*) {}
  static QString Refusal(Field* f) { return NotEqual(f); }
};
struct BoxKind {
  using Field = TPFLogiczne;
  using Value = bool;
  // With A as false, the tests also show that a box set to false is no longer empty.
  static Value A() { return false; }
  static Value B() { return true; }
  static void Prepare(Field*) {}
  static QString Refusal(Field* f) { return SelectionText(f); }
};
struct ChoiceKind {
  using Field = TPFEnum;
  using Value = std::uint8_t;
  static Value A() { return 1; }
  static Value B() { return 2; }
  static void Prepare(Field* f) {
    // Three entries are added before the first write, so that both 1 and 2 are covered.
    for (int i = 0; i < 3; ++i) f->AddEnum();
  }
  static QString Refusal(Field* f) { return NotEqual(f); }
};

struct AmountKind {
  using Field = TKwota2;
  using Value = Currency;
  static Value A() { return Currency::FromUnits(1, 2500); }
  static Value B() { return Currency::FromUnits(2, 5000); }
  static void Prepare(Field*) {}
  static QString Refusal(Field* f) { return NotEqual(f); }
};

template <class K>
class Kinds : public FieldTest {
 protected:
  typename K::Field* Make() {
    auto* f = Field<typename K::Field>();
    K::Prepare(f);
    // Clears what creation and Prepare have queued, so a test sees the effects of its own writes.
    Drain();
    return f;
  }
};

using AllKinds = ::testing::Types<TextKind, NumberKind, DateKind, FloatKind, BoxKind, ChoiceKind, AmountKind>;
// Each TYPED_TEST below runs once for each of the seven kinds; a new kind needs a struct and an
// entry in AllKinds.
TYPED_TEST_SUITE(Kinds, AllKinds);

TYPED_TEST(Kinds, TheUsersWriteIsExternal) {
  // Here the fixture is a dependent base, so its members need this->.
  auto* f = this->Make();
  EXPECT_TRUE(f->Empty());
  f->SetValue(TypeParam::A());
  EXPECT_FALSE(f->Empty());
  EXPECT_EQ(f->Value(), TypeParam::A());
  EXPECT_EQ(f->LastUpdateBy(), lubExternal);
  EXPECT_FALSE(f->IsResultField());
  // Either lock passes; the test does not fix which one a kind takes.
  EXPECT_TRUE(f->ShortLock() || f->DeepShortLock());
}

TYPED_TEST(Kinds, ACalculatedWriteIsStoredWhenNothingLocksTheField) {
  auto* f = this->Make();
  f->SetValue(TypeParam::A());
  // Releases the short lock left by the user's write; otherwise the calculated write would be
  // refused, as in the next test.
  this->Settle();
  this->InValuePass([f] { f->SetValue(TypeParam::B()); });
  EXPECT_EQ(f->Value(), TypeParam::B());
  EXPECT_EQ(f->LastUpdateBy(), lubCalculations);
  EXPECT_TRUE(f->IsResultField());
  EXPECT_TRUE(FieldTest::Messages(f).isEmpty());
}

TYPED_TEST(Kinds, TheUsersShortLockRefusesACalculatedWrite) {
  auto* f = this->Make();
  // No Settle follows, because the short lock must still be held when the value pass runs.
  f->SetValue(TypeParam::A());
  this->InValuePass([f] { f->SetValue(TypeParam::B()); });
  EXPECT_EQ(f->Value(), TypeParam::A());
  // A refused write still marks the field as a result, though the user's value stays.
  EXPECT_TRUE(f->IsResultField());
  EXPECT_EQ(FieldTest::Messages(f), QStringList{TypeParam::Refusal(f)});
}

TYPED_TEST(Kinds, ACalculationLockRefusesACalculatedWrite) {
  auto* f = this->Make();
  f->SetValue(TypeParam::A());
  this->Settle();
  // The short lock is already released, so the refusal comes from the calculation lock alone.
  f->SetCalcLock(true);
  this->InValuePass([f] { f->SetValue(TypeParam::B()); });
  EXPECT_EQ(f->Value(), TypeParam::A());
  EXPECT_EQ(FieldTest::Messages(f), QStringList{TypeParam::Refusal(f)});
  f->SetCalcLock(false);
}

TYPED_TEST(Kinds, AWriteInTheCheckPassChangesNothing) {
  auto* f = this->Make();
  f->SetValue(TypeParam::A());
  this->Settle();
  this->InCheckPass([f] { f->SetValue(TypeParam::B()); });
  EXPECT_EQ(f->Value(), TypeParam::A());
  // The source and the result flag must stay as the user's write left them, not only the value.
  EXPECT_EQ(f->LastUpdateBy(), lubExternal);
  EXPECT_FALSE(f->IsResultField());
}

TYPED_TEST(Kinds, AWriteWhileTheFormInitialisesIsTheInitialValue) {
  auto* f = this->Make();
  this->form->SetInitializing(true);
  f->SetValue(TypeParam::A());
  // Switched off before the checks, so the initial-value mark has to outlast the initialising. The
  // same write outside it would give lubExternal.
  this->form->SetInitializing(false);
  EXPECT_TRUE(f->IsInitialValue());
  EXPECT_EQ(f->LastUpdateBy(), lubUndefined);
  EXPECT_TRUE(f->BrakDanychUzytkownika());
}

TYPED_TEST(Kinds, OnSetValueRunsAfterTheWrite) {
  auto* f = this->Make();
  int calls = 0;
  // The counter is a local captured by reference, so the field must not be written after the test
  // body ends.
  f->SetOnSetValue([&calls](TFormNode*) { ++calls; });
  f->SetValue(TypeParam::B());
  // Leaves open whether one write calls the handler more than once.
  EXPECT_GE(calls, 1);
}

}  // namespace

}  // namespace FieldKinds_test
