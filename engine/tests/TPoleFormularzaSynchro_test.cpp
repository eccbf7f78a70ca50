// Like fields by type key: the user's write is pushed to the like fields of
// the same person only; a field joining later pulls from the nearest like
// field; a locked like field keeps its value and reports the difference; a
// field with two keys receives pushes of either but never pushes; Propagate
// by person with exceptions; the registry belongs to one tree.

#include "engine/TPoleFormularza.h"

#include "engine/TPFData.h"
#include "engine/TPFEnum.h"
#include "engine/TPFTekst.h"
#include "engine/tests/FieldKindProbe.h"

#include <gtest/gtest.h>

namespace TPoleFormularzaSynchro_test {

namespace {

// The keys are compared as whole strings in braces. Two of them joined, as in kNip + kName, give a
// field both type keys.
const QString kNip = QStringLiteral("{9469CAA6-D5A4-4EC5-832E-855B63F2D0CE}");
const QString kName = QStringLiteral("{2F0D8A61-7C1B-4E57-9B0B-3A5C9E1D4F21}");
const QString kTaxpayer = QStringLiteral("{0B6B1F0E-2D7C-4E1A-8F4B-6C2E9A7D5B10}");
const QString kSpouse = QStringLiteral("{7E3C5A92-1B4D-4F60-A8C7-D2E6F9B0C341}");

// A like field of the tests: its type key and its person key are set by the
// test before it joins.
template <class K>
class TLike : public TProbe<K> {
 public:
  using TProbe<K>::TProbe;
  // Both members have to be filled before synchronisation is switched on, because joining may
  // already pull a value and the choice of the source depends on them.
  QString key;
  QString person;
  QString SynchroTypes() override { return key; }
  QString GetContextData() override { return person; }
};

using TLikeText = TLike<TPFTekst>;

class LikeFields : public FieldTest {
 protected:
  // Joining is the last step, after both keys are set. Passing false for join leaves the field
  // outside synchronisation, either to add options first or to test Propagate on its own.
  template <class T = TLikeText>
  T* Like(TFormNode* parent, const QString& key, const QString& person, bool join = true) {
    auto* f = TFormNode::CreateObj<T>(parent, QStringLiteral("like"), true);
    f->key = key;
    f->person = person;
    if (join) f->SetSynchronization(true);
    return f;
  }
  // The new form belongs to the same set as the fixture's form, so fields placed in the two can
  // find each other.
  TTestForm* Form(const QString& caption) { return set->AddTTestForm(caption); }

  static const QString& NotLikeTheOthers() {
    static const QString text = QStringLiteral("Warto\u015b\u0107 niezgodna z pozosta\u0142ymi.");
    return text;
  }
};

// Each of the three receivers differs from the writer in at most one key: the first matches in
// both, the second has another person and the third another type. Only the full match may take the
// value.
TEST_F(LikeFields, TheUsersWriteReachesTheSamePersonsLikeFieldsOnly) {
  TTestForm* other = Form(QStringLiteral("G"));
  auto* a = Like(form, kNip, kTaxpayer);
  auto* b = Like(other, kNip, kTaxpayer);
  auto* spouse = Like(other, kNip, kSpouse);
  auto* name = Like(other, kName, kTaxpayer);
  Drain();
  a->SetAsText(QStringLiteral("1234563218"));
  EXPECT_EQ(b->Value(), QStringLiteral("1234563218"));
  // The received text is recorded like an external entry and not as a calculated result.
  EXPECT_EQ(b->LastUpdateBy(), lubExternal);
  EXPECT_FALSE(b->IsResultField());
  EXPECT_TRUE(spouse->Empty());
  EXPECT_TRUE(name->Empty());
  // The push must leave no field registered as short-locked once the write is over.
  EXPECT_EQ(gs()->SynchroShortLockField(), nullptr);
  Drain();
  EXPECT_TRUE(Messages(b).isEmpty());
}

// Each write uses a different text, so the value that arrives shows which write was pushed. Writes
// made while pushing was off are not made up for later: the other field is still empty after
// synchronisation is back on.
TEST_F(LikeFields, NoPushWhileSynchronisationIsOffOrTheSetLoads) {
  auto* a = Like(form, kNip, kTaxpayer);
  auto* b = Like(Form(QStringLiteral("G")), kNip, kTaxpayer);
  gs()->SetSynchronizationEnabled(false);
  a->SetValue(QStringLiteral("1"));
  EXPECT_TRUE(b->Empty());
  gs()->SetSynchronizationEnabled(true);
  gs()->SetLoading(true);
  a->SetValue(QStringLiteral("2"));
  EXPECT_TRUE(b->Empty());
  gs()->SetLoading(false);
  a->SetValue(QStringLiteral("3"));
  EXPECT_EQ(b->Value(), QStringLiteral("3"));
}

TEST_F(LikeFields, ALockedLikeFieldKeepsItsValueAndReportsTheDifference) {
  auto* a = Like(form, kNip, kTaxpayer);
  auto* b = Like(Form(QStringLiteral("G")), kNip, kTaxpayer);
  b->SetValue(QStringLiteral("wlasny"));
  // The user's lock, unlike the short lock of an edit, outlasts Settle, so the push below still
  // meets it.
  b->SetCalcLockByUser(true);
  Settle();
  a->SetValue(QStringLiteral("inny"));
  EXPECT_EQ(b->Value(), QStringLiteral("wlasny"));
  // The refused push leaves its trace on the receiver, and the message appears there with low
  // weight.
  EXPECT_FALSE(b->Synchronized());
  Drain();
  EXPECT_EQ(Messages(b), QStringList{NotLikeTheOthers()});
  EXPECT_EQ(FirstWeight(b), errLow);

  // The locked field is not written here either. The other field comes back to the same text,
  // which is enough to restore the synchronised state and remove the message.
  a->SetValue(QStringLiteral("wlasny"));  // equal again
  EXPECT_TRUE(b->Synchronized());
  Drain();
  EXPECT_TRUE(Messages(b).isEmpty());
}

TEST_F(LikeFields, AFieldJoiningLaterPullsFromTheNearestLikeField) {
  TTestForm* other = Form(QStringLiteral("G"));
  // The section lies inside the second form, so for a field created in it the one in that form is
  // closer than the one in the fixture's form.
  TTestSection* section = TFormNode::CreateObj<TTestSection>(other, QString(), true);
  auto* far = Like(form, kNip, kTaxpayer);
  auto* near = Like(other, kNip, kTaxpayer);
  // Different values (synchronisation off), so that the source shows.
  gs()->SetSynchronizationEnabled(false);
  far->SetValue(QStringLiteral("daleko"));
  near->SetValue(QStringLiteral("blisko"));
  gs()->SetSynchronizationEnabled(true);
  Settle();
  auto* late = Like(section, kNip, kTaxpayer);
  EXPECT_EQ(late->Value(), QStringLiteral("blisko"));
  // Place and type key match the fields above and only the person differs, so closeness alone must
  // not make a field a source.
  auto* lateSpouse = Like(section, kNip, kSpouse);
  EXPECT_TRUE(lateSpouse->Empty());  // no like field of the spouse yet
}

TEST_F(LikeFields, ThePullPrefersALikeFieldTheCalculationMayChange) {
  TTestForm* other = Form(QStringLiteral("G"));
  auto* far = Like(form, kNip, kTaxpayer);
  auto* near = Like(other, kNip, kTaxpayer);
  gs()->SetSynchronizationEnabled(false);
  far->SetValue(QStringLiteral("daleko"));
  near->SetValue(QStringLiteral("blisko"));
  // The lock makes the closer field a poorer source. The field joining below sits in the same form
  // as it, yet has to take the text of the farther, unlocked one.
  near->SetCalcLock(true);
  gs()->SetSynchronizationEnabled(true);
  Settle();
  auto* late = Like(other, kNip, kTaxpayer);
  EXPECT_EQ(late->Value(), QStringLiteral("daleko"));
}

// The later push wins: the field first takes the text of one type and then that of the other.
TEST_F(LikeFields, AFieldWithTwoKeysReceivesBothButNeverPushes) {
  TTestForm* other = Form(QStringLiteral("G"));
  auto* nip = Like(form, kNip, kTaxpayer);
  auto* name = Like(form, kName, kTaxpayer);
  auto* both = Like(other, kNip + kName, kTaxpayer);
  Drain();
  nip->SetValue(QStringLiteral("z NIP"));
  EXPECT_EQ(both->Value(), QStringLiteral("z NIP"));
  name->SetValue(QStringLiteral("z nazwiska"));
  EXPECT_EQ(both->Value(), QStringLiteral("z nazwiska"));
  Settle();
  // Both possible receivers hold texts of their own, so a push from the field with two keys would
  // show as a change in either of them.
  both->SetValue(QStringLiteral("wlasny"));
  EXPECT_EQ(nip->Value(), QStringLiteral("z NIP"));
  EXPECT_EQ(name->Value(), QStringLiteral("z nazwiska"));
}

TEST_F(LikeFields, ADateTravelsWithItsTypedTextAndFormatFlag) {
  using TLikeDate = TLike<TPFData>;
  auto* a = Like<TLikeDate>(form, kNip, kTaxpayer);
  auto* b = Like<TLikeDate>(Form(QStringLiteral("G")), kNip, kTaxpayer);
  a->SetAsText(QStringLiteral("2017-05-01"));
  // The date is compared as a day number: 42856 is the count of days from 30 December 1899 to 1
  // May 2017.
  EXPECT_EQ(b->Value(), 42856);
  Settle();
  // Slashes are not an accepted date format, so the value becomes 0. The typed text and the format
  // flag travel with it, and the receiver therefore reports the bad format itself.
  a->SetAsText(QStringLiteral("2017/05/01"));
  EXPECT_EQ(b->Value(), 0);
  EXPECT_EQ(b->ImputValue(), QStringLiteral("2017/05/01"));
  EXPECT_TRUE(b->BadFormat());
  Drain();
  EXPECT_EQ(Messages(b), QStringList{BadFormatText()});
}

TEST_F(LikeFields, AChoiceTicksTheLikeChoicesOption) {
  using TLikeChoice = TLike<TPFEnum>;
  // The choices stay outside synchronisation until each has its three options, so that a received
  // value finds the option it has to tick.
  auto* a = Like<TLikeChoice>(form, kName, kTaxpayer, false);
  auto* b = Like<TLikeChoice>(Form(QStringLiteral("G")), kName, kTaxpayer, false);
  for (TPFEnum* c : {static_cast<TPFEnum*>(a), static_cast<TPFEnum*>(b)}) {
    for (int i = 0; i < 3; ++i) c->AddEnum();
  }
  a->SetSynchronization(true);
  b->SetSynchronization(true);
  Drain();
  // The value is the index of the ticked option: 2 ticks the third option of the receiver and
  // leaves the first one unticked.
  a->SetValue(2);
  EXPECT_EQ(b->Value(), 2);
  EXPECT_TRUE(b->GetItems(2)->RawValue());
  EXPECT_FALSE(b->GetItems(0)->RawValue());
  Settle();
  // The user ticks an option: the option keeps the edit, the choice is what
  // the like choice receives.
  a->GetItems(1)->SetValue(true);
  EXPECT_TRUE(a->AnyOptionLocked());
  // The lock stays with the option the user touched. If it travelled along, the receiving choice
  // would look edited as well.
  EXPECT_FALSE(b->AnyOptionLocked());  // a received value is no edit of the user
  EXPECT_EQ(b->Value(), 1);
  EXPECT_TRUE(b->GetItems(1)->RawValue());
  EXPECT_EQ(gs()->SynchroShortLockField(), nullptr);
  Settle();
  // Unticking the chosen option leaves the choice with no value, and this empty state is pushed
  // like any other value.
  a->GetItems(1)->SetValue(false);  // unticking empties both
  EXPECT_TRUE(a->Empty());
  EXPECT_TRUE(b->Empty());
  EXPECT_EQ(gs()->SynchroShortLockField(), nullptr);
}

TEST_F(LikeFields, TickingAnOptionOfASynchronisedSetEndsTheEdit) {
  using TLikeChoice = TLike<TPFEnum>;
  auto* a = Like<TLikeChoice>(form, kName, kTaxpayer, false);
  a->SetIsSet(true);
  a->AddEnum();
  a->AddEnum();
  a->SetSynchronization(true);
  Settle();
  // No other choice shares these keys, so there is nothing to push to, yet the short-lock field
  // still has to be cleared when the tick is done.
  a->GetItems(1)->SetValue(true);
  EXPECT_FALSE(a->Empty());
  EXPECT_EQ(gs()->SynchroShortLockField(), nullptr);
}

// Both fields carry the same type and person keys, so only the separate trees keep them apart.
// Each registry counts just its own field.
TEST_F(LikeFields, EachTreeHasItsOwnRegistry) {
  auto* a = Like(form, kNip, kTaxpayer);
  auto otherSet = TFormNode::CreateRoot<TTestSet>();
  TTestForm* otherForm = otherSet->AddTTestForm(QStringLiteral("F"));
  auto* b = Like(otherForm, kNip, kTaxpayer);
  a->SetValue(QStringLiteral("tylko tu"));
  EXPECT_TRUE(b->Empty());
  EXPECT_EQ(gs()->SychroRegistry().Count(), 1);
  EXPECT_EQ(otherSet->GlobalSettings()->SychroRegistry().Count(), 1);
}

TEST_F(LikeFields, AFieldWithoutATypeKeyPullsNothing) {
  auto* a = Like(form, kNip, kTaxpayer);
  a->SetValue(QStringLiteral("x"));
  // Person and form match a filled field, so the missing type key is the one thing that prevents a
  // pull.
  auto* keyless = Like(form, QString(), kTaxpayer);
  EXPECT_TRUE(keyless->Empty());
}

// The fields never join synchronisation, so whatever arrives in them comes from Propagate, which
// matches them by type key.
TEST_F(LikeFields, PropagateByPersonWithExceptions) {
  auto* pod = set->AddPersonForm(kdPod, QStringLiteral("PIT-37"));
  auto* mal = set->AddPersonForm(kdMal, QStringLiteral("PIT-37"));
  auto* source = Like(form, kNip, QString(), false);
  auto* podA = Like(pod, kNip, QString(), false);
  auto* podB = Like(pod, kNip, QString(), false);
  auto* malA = Like(mal, kNip, QString(), false);
  auto* otherKey = Like(pod, kName, QString(), false);
  source->SetValue(QStringLiteral("wzor"));
  Settle();
  // The mark is set by hand so that the test can show the propagated value removing it.
  podA->SetIsResultField(true);
  TCalcLinks except;
  except.Add(podB);
  // The filters work together: the person keeps the other person's form out, the list keeps out
  // the second field of this form, and the type key keeps out the last one.
  set->Propagate(source, kdPod, &except);
  EXPECT_EQ(podA->Value(), QStringLiteral("wzor"));
  EXPECT_FALSE(podA->IsResultField());
  EXPECT_TRUE(podB->Empty());
  EXPECT_TRUE(malA->Empty());
  EXPECT_TRUE(otherKey->Empty());
  // With kdUndef and no exception list the value reaches the forms of both persons, including the
  // field that was excepted before.
  set->Propagate(source, kdUndef, nullptr);
  EXPECT_EQ(malA->Value(), QStringLiteral("wzor"));
  EXPECT_EQ(podB->Value(), QStringLiteral("wzor"));
  set->Propagate(nullptr, kdUndef, nullptr);  // nothing to spread
}

}  // namespace

}  // namespace TPoleFormularzaSynchro_test
