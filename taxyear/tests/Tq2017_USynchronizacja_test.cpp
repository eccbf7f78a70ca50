/*
 * Checks how a cost choice made on one PIT-11 spreads to others in a set of spouses filing
 * separately. Each test adds forms for a person, ticks an activity on them, sets a cost option on
 * one form and reads the others after a drain. The tests call no synchronising routine themselves:
 * the copying has to follow from the change and the drain. A form takes part when it has the same
 * person and the same activity point.
 */
#include "taxyear/Tq2017_USynchronizacja.h"

#include "taxyear/tests/Tq2017_TestForms.h"

#include <gtest/gtest.h>

namespace Tq2017_USynchronizacja_test {

using namespace taxyear_test;

namespace {

class SynchroTest : public ::testing::Test {
 protected:
  void SetUp() override { set = TZestawFormularzy::Create(rroMalzonkowOsobno); }
  // The activity is ticked only after the new form has been drained. A null activity leaves the
  // form without one.
  TPIT11* Pit11(TKogoDane k, TEnumItem* (*activity)(TPIT11*)) {
    auto* f = static_cast<TPIT11*>(set->AddForm(FormularzClass<TPIT11>(), k));
    Drain(set.get());
    if (activity) {
      activity(f)->SetValue(true);
      Drain(set.get());
    }
    return f;
  }
  // These return the base item type so that options of different choices fit the one function
  // pointer type Pit11 takes.
  static TEnumItem* Pkt2(TPIT11* f) { return f->RodzajDzialWykOs->Art13Pkt2; }
  static TEnumItem* Pkt6(TPIT11* f) { return f->RodzajDzialWykOs->Art13Pkt6; }
  static TEnumItem* SpolPkt6(TPIT11* f) { return f->RodzajCzynnSpol->Art13Pkt6; }
  std::unique_ptr<TZestawFormularzy> set;
};

}  // namespace

TEST_F(SynchroTest, TheUsersChoiceReachesThePersonsOtherPIT11Only) {
  TPIT11* a = Pit11(kdPod, Pkt2);
  TPIT11* b = Pit11(kdPod, Pkt2);
  TPIT11* spouse = Pit11(kdMal, Pkt2);
  // This form shares the person with a but not the activity point, whereas spouse shares the point
  // but not the person. The cast gives the lambda the exact return type the pointer needs.
  TPIT11* other = Pit11(kdPod, [](TPIT11* f) { return static_cast<TEnumItem*>(f->RodzajDzialWykOs->Art13Pkt4); });
  a->RodzajStosKosztDzialOsKraj->Procentowe->SetValue(true);
  Drain(set.get());
  EXPECT_TRUE(b->RodzajStosKosztDzialOsKraj->Procentowe->GetValue());
  EXPECT_TRUE(spouse->RodzajStosKosztDzialOsKraj->Empty());
  EXPECT_TRUE(other->RodzajStosKosztDzialOsKraj->Empty());

  // A choice the user locked keeps its own value.
  b->RodzajStosKosztDzialOsKraj->SetCalcLockByUser(true);
  // The same kind of change reached b a moment ago, so b staying on Procentowe is due to the lock
  // alone.
  a->RodzajStosKosztDzialOsKraj->Faktyczne->SetValue(true);
  Drain(set.get());
  EXPECT_TRUE(b->RodzajStosKosztDzialOsKraj->Procentowe->GetValue());
}

TEST_F(SynchroTest, PointSixCrossesTheTwoSections) {
  TPIT11* a = Pit11(kdPod, SpolPkt6);
  TPIT11* b = Pit11(kdPod, Pkt6);
  a->RodzajStosKosztCzynnSpolKraj->Faktyczne->SetValue(true);
  Drain(set.get());
  EXPECT_TRUE(b->RodzajStosKosztDzialOsKraj->Faktyczne->GetValue());
  // The change now starts from the form that received the copy, so a received choice stays open to
  // the user and travels back to the other section.
  b->RodzajStosKosztDzialOsKraj->Procentowe->SetValue(true);
  Drain(set.get());
  EXPECT_TRUE(a->RodzajStosKosztCzynnSpolKraj->Procentowe->GetValue());
}

TEST_F(SynchroTest, AFilledChoiceSpreadsToANewPIT11OfThePerson) {
  TPIT11* a = Pit11(kdMal, Pkt2);
  a->RodzajStosKosztDzialOsKraj->Procentowe->SetValue(true);
  Drain(set.get());
  // The choice on a is not touched again after this point. The new form has to pick it up once it
  // exists and its activity matches.
  TPIT11* b = Pit11(kdMal, Pkt2);
  Drain(set.get());
  EXPECT_TRUE(b->RodzajStosKosztDzialOsKraj->Procentowe->GetValue());
}

}  // namespace Tq2017_USynchronizacja_test
