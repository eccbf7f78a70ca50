// SSE-R/A: the month of a cost, the used-block checks, the note for a small
// or medium enterprise and the limit of 99 annexes on one SSE-R.

#include <gtest/gtest.h>

#include "forms/sser/tests/SSEFixture.h"

namespace uSSERA_test {

using namespace sse_test;

namespace {

QString U(const char* p) { return QString::fromUtf8(p); }

// Every test starts with one annex already in the SSE-R's list and calculated, which the test of
// the limit has to count in.
class SSERATest : public SSEFixture {
 protected:
  void SetUp() override {
    SSEFixture::SetUp();
    ssera = static_cast<TSSERA*>(sser->SSERAy->AddSSERA());
    ASSERT_NE(ssera, nullptr);
    f.Przelicz();
  }
  TSSERA* ssera = nullptr;
};

const char* kNieDotyczy = "Załącznik SSE-R/A nie dotyczy małych i średnich przedsiębiorców.";

}  // namespace

TEST_F(SSERATest, TheAnnexAndItsBlocks) {
  EXPECT_EQ(ssera->Caption(), QStringLiteral("SSE-R/A"));
  EXPECT_EQ(ssera->Version(), QStringLiteral("3"));
  // Member names count from 1 and the arrays from 0, so member 26 is Koszty[25] and member 6 is
  // Pomoc[5].
  EXPECT_EQ(ssera->FindMember(QStringLiteral("SSERA_RozliczenieZdyskontowanejWartosciKosztow26")), ssera->Koszty[25]);
  EXPECT_EQ(ssera->FindMember(QStringLiteral("SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej6")), ssera->Pomoc[5]);
  EXPECT_EQ(ssera->SSERA_NrZalacznika->GetValue(), QStringLiteral("01/01"));
}

struct TMiesiacCase {
  int Miesiac;
  bool Blad;
};

class SSERAMonth : public SSERATest, public ::testing::WithParamInterface<TMiesiacCase> {};

TEST_P(SSERAMonth, TheMonthIsOneToTwelveInAnyMode) {
  // With the check of all errors off the missing-data messages are silent, so a message here can
  // come only from the range check, which does not depend on the mode.
  f.set->SetCheckAllErrors(false);
  auto* m = ssera->Koszty[0]->SSERA_OkresObjeciaPomocaMiesiac;
  m->SetValue(GetParam().Miesiac);
  f.Przelicz();
  EXPECT_EQ(Komunikaty(m, errMid),
            GetParam().Blad ? QStringList{U("Wprowadzony miesiąc nie jest prawidłowy.")} : QStringList{});
}

// The values sit on both sides of each end of the range. A typed 0 is reported, so it counts as a
// filled box and not as an empty one.
INSTANTIATE_TEST_SUITE_P(Cases, SSERAMonth,
                         ::testing::Values(TMiesiacCase{0, true}, TMiesiacCase{1, false}, TMiesiacCase{12, false},
                                           TMiesiacCase{13, true}));

TEST_F(SSERATest, AUsedBlockReportsItsMissingBoxes) {
  auto* k = ssera->Koszty[2];
  // One filled box is enough to make its block used; the other boxes of that block then ask for
  // their data.
  k->SSERA_WartoscKosztu->SetValue(Zl(100));
  auto* p = ssera->Pomoc[1];
  p->SSERA_RodzajPodatku->SetValue(QStringLiteral("CIT"));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(k->SSERA_OkresObjeciaPomocaMiesiac, errLow),
            QStringList{U("Nie podano miesiąca poniesienia kosztu kwalifikującego się do objęcia pomocą.")});
  EXPECT_EQ(Komunikaty(k->SSERA_OkresObjeciaPomocaRok, errLow),
            QStringList{U("Nie podano roku poniesienia kosztu kwalifikującego się do objęcia pomocą.")});
  EXPECT_EQ(Komunikaty(k->SSERA_RodzajKosztu, errLow), QStringList{U("Nie podano rodzaju kosztu.")});
  EXPECT_TRUE(Komunikaty(k->SSERA_WartoscKosztu).isEmpty());
  EXPECT_EQ(Komunikaty(p->SSERA_DzienUdzieleniaPomocy, errLow), QStringList{U("Nie podano dnia udzielenia pomocy.")});
  EXPECT_EQ(Komunikaty(p->SSERA_WartoscUdzielonejPomocy, errLow),
            QStringList{U("Nie podano wartości udzielonej pomocy.")});
  // Use is judged block by block: the filled Koszty[2] must not make its neighbour report
  // anything.
  for (TPoleFormularza* pole : ssera->Koszty[3]->Pola()) EXPECT_TRUE(Komunikaty(pole).isEmpty());
}

TEST_F(SSERATest, ASmallOrMediumEnterpriseGetsTheNoteOnTheAnnex) {
  EXPECT_TRUE(Komunikaty(ssera, errLow).isEmpty());
  sser->SSER_InformacjaOPrzedsiebiorcy->Srednim->SetValue(true);
  f.Przelicz();
  EXPECT_EQ(Komunikaty(ssera, errLow), QStringList{U(kNieDotyczy)});
  // Selecting Duzym has to take the selection off Srednim, otherwise the note would stay.
  sser->SSER_InformacjaOPrzedsiebiorcy->Duzym->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(Komunikaty(ssera, errLow).isEmpty());
}

TEST_F(SSERATest, TheHundredthSSERAIsRefused) {
  // The loop starts at 1 because SetUp has already added the first annex: 98 more make 99.
  for (int i = 1; i < kMaxZalacznikowSSE; ++i) ASSERT_NE(sser->SSERAy->AddSSERA(), nullptr);
  EXPECT_EQ(sser->SSERAy->AddSSERA(), nullptr);
  EXPECT_EQ(sser->SSERAy->LastError(), 2);
  EXPECT_EQ(sser->SSERAy->LastErrorMessage(), U("Możliwe jest dodanie maksymalnie 99 załączników SSE-R/A."));
  // The refused add must leave the count as it was.
  EXPECT_EQ(sser->SSERAy->GetCountWithoutCalcInvok(), 99);
}

}  // namespace uSSERA_test
