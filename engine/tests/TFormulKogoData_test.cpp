// Person-bound nodes: the person from the context, the person words.

#include "engine/TFormulKogoData.h"

#include "engine/tests/EngineTestFixture.h"

#include <gtest/gtest.h>

namespace TFormulKogoData_test {

namespace {

// Covers how a person-bound node learns which person it belongs to and how it words that person in
// Polish. The parameterised suite puts a taxpayer node and a spouse node through the same
// grammatical case in each run. The later tests leave the person out of the constructor call, so
// the node must take it from an ancestor, or fail to be built when no ancestor supplies one.
struct WordCase {
  TDeklinacja kase;
  const char* podatnik;
  const char* malzonek;
};

class PersonWords : public ::testing::TestWithParam<WordCase> {};

TEST_P(PersonWords, EveryCaseOfBothPersons) {
  auto set = TFormNode::CreateRoot<TTestSet>(rroMalzonkowRazem);
  auto* pod = TFormNode::CreateObj<TFormulKogoData>(set.get(), kdPod, true, QStringLiteral("Dane podatnika"), true);
  auto* mal = TFormNode::CreateObj<TFormulKogoData>(set.get(), kdMal, false, QStringLiteral("Dane ma\u0142\u017conka"), true);
  EXPECT_EQ(pod->PodatnikCaption(GetParam().kase), QString::fromUtf8(GetParam().podatnik));
  EXPECT_EQ(mal->PodatnikCaption(GetParam().kase), QString::fromUtf8(GetParam().malzonek));
}

// Rows are filled by position: case, taxpayer word, spouse word. The accusative repeats the
// genitive forms and the vocative repeats the locative, so equal rows here are intended.
INSTANTIATE_TEST_SUITE_P(
    Cases, PersonWords,
    ::testing::Values(WordCase{dekMianKtoCo, "podatnik", "ma\u0142\u017conek"},
                      WordCase{dekDopKogoCzego, "podatnika", "ma\u0142\u017conka"},
                      WordCase{dekCelKomuCzemu, "podatnikowi", "ma\u0142\u017conkowi"},
                      WordCase{dekBierKogoCo, "podatnika", "ma\u0142\u017conka"},
                      WordCase{dekNarzZKimZCzym, "podatnikiem", "ma\u0142\u017conkiem"},
                      WordCase{dekMiejOKimOCzym, "podatniku", "ma\u0142\u017conku"},
                      WordCase{dekWolacz, "podatniku", "ma\u0142\u017conku"}));

TEST(PersonBound, PersonComesFromTheNearestPersonAncestor) {
  auto set = TFormNode::CreateRoot<TTestSet>(rroMalzonkowOsobno);
  TTestPersonForm* ret = set->AddPersonForm(kdMal, QStringLiteral("PIT-37"));
  auto* section = TFormNode::CreateObj<TTestSection>(ret, QString(), true);
  auto* block = TFormNode::CreateObj<TFormulKogoData>(section, QStringLiteral("Dane"), true);
  // The section in between supplies no person, so the lookup climbs past it to the return, which
  // was created with kdMal.
  EXPECT_EQ(block->KogoDane(), kdMal);
  EXPECT_EQ(block->Malzonek(), kdPod);
  EXPECT_FALSE(block->PodatnikOnForm());
  EXPECT_EQ(block->PodatnikCaption(dekWolacz), QStringLiteral("ma\u0142\u017conku"));
  // A nearer person wins.
  auto* inner = TFormNode::CreateObj<TFormulKogoData>(block, kdPod, true, QStringLiteral("x"), true);
  auto* deeper = TFormNode::CreateObj<TFormulKogoData>(inner, QStringLiteral("y"), true);
  EXPECT_EQ(deeper->KogoDane(), kdPod);
  // The search starts above the node: deeper is itself a TFormulKogoData, yet the result is inner.
  // The cast makes both sides IKogoDane pointers, since the interface may sit at another address
  // within the object.
  EXPECT_EQ(deeper->GetContextInterface<IKogoDane>(), static_cast<IKogoDane*>(inner));
  auto* undef = TFormNode::CreateObj<TFormulKogoData>(set.get(), kdUndef, false, QString(), true);
  // An undefined person gets kdPod as its spouse, the same answer as kdMal gives.
  EXPECT_EQ(undef->Malzonek(), kdPod);
}

TEST(PersonBound, WithoutAPersonAncestorConstructionFails) {
  auto set = TFormNode::CreateRoot<TTestSet>();
  TTestForm* plain = set->AddTTestForm(QStringLiteral("F"));
  // Taken before the failed attempts, so the final check can show that a throwing constructor
  // leaves no child attached to the form.
  const int before = plain->ChildCount();
  for (int i = 0; i < 3; ++i) {
    try {
      switch (i) {
        case 0:
          TFormNode::CreateObj<TFormulKogoData>(plain, QString(), true);
          break;
        case 1:
          TFormNode::CreateObj<TTestPersonForm>(plain, QString(), true);
          break;
        default:
          TFormNode::CreateObj<TTestPersonAnnex>(plain, QString(), true);
          break;
      }
      // Reached only if the constructor did not throw. An exception of another type is not caught
      // below and fails the test as well.
      FAIL() << "no exception for case " << i;
    } catch (const ECalcEngineError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Nie odnaleziono obiektu przeznaczenie IKogoDane"));
    }
  }
  EXPECT_EQ(plain->ChildCount(), before);
}

}  // namespace

}  // namespace TFormulKogoData_test
