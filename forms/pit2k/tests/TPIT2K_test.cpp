// PIT-2K: the declaration's checks and signatures.

#include "engine/TError.h"
#include "engine/TErrors.h"
#include "forms/pit2k/RejestracjaPIT2K.h"
#include "forms/pit2k/TPIT2K.h"
#include "forms/pit36/RejestracjaPITSkala.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pitd/RejestracjaPITD.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "testing/NodeTesting.h"

#include <gtest/gtest.h>

namespace TPIT2K_test {

namespace {

using koltar::testing::MessagesOf;

// A PIT-37 with a PIT/D and a PIT-2K, under the full check.
class PIT2KTest : public ::testing::Test {
 protected:
  // The classes are registered before any form is added, because the lists of the return create
  // the annexes by class name.
  void SetUp() override {
    set = TZestawFormularzy::Create(rroPodatnika);
    RejestrujPITSkala(set.get());
    RejestrujPIT2K(set.get());
    RejestrujPITD(set.get());
    skala = static_cast<TPITSkala*>(set->AddForm(FormularzClass<TPITSkala>(), kdPod));
    ASSERT_NE(skala->PITyD->AddPITD(), nullptr);
    pit2k = dynamic_cast<TPIT2K*>(skala->PITy2K->AddPIT2K());
    // A fatal failure in SetUp keeps the test body from running, so the tests can use pit2k
    // without asking whether it is null.
    ASSERT_NE(pit2k, nullptr);
    // The messages about the investment and the loan appear only under the full check; without
    // this line the tests would find those lists empty.
    set->SetCheckAllErrors(true);
  }
  // Has to be called after values change and before messages are read, otherwise a test would look
  // at the state before the change.
  void Przelicz() { koltar::testing::Drain(set.get()); }

  // The plain pointers below lead to forms created through this set and are not deleted here, so
  // the set has to stay alive while they are used.
  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* skala = nullptr;
  TPIT2K* pit2k = nullptr;
};

// The parameter holds a loan year and whether the range message is expected for it.
class RokKredytu : public PIT2KTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(RokKredytu, OutsideTwoThousandTwoToTwoThousandSixIsReported) {
  pit2k->PIT2K_RokKredytu->SetValue(GetParam().first);
  Przelicz();
  const QString t = QStringLiteral("Rok udzielenia kredytu mieszkaniowego na realizacj\u0119 inwestycji nie zawiera "
                                   "si\u0119 w przedziale 2002-2006.");
  // Looks for this one text instead of comparing the whole list, so another message on the box
  // would not upset the result.
  EXPECT_EQ(MessagesOf(pit2k->PIT2K_RokKredytu).contains(t), GetParam().second);
}

// Takes the years on both sides of each limit: 2001 and 2007 lie just outside, 2002 and 2006 are
// the limits themselves and pass.
INSTANTIATE_TEST_SUITE_P(Lata, RokKredytu,
                         ::testing::Values(std::make_pair(2001, true), std::make_pair(2002, false),
                                           std::make_pair(2006, false), std::make_pair(2007, true)));

// Nothing is entered, so the messages found are those for missing data.
TEST_F(PIT2KTest, CaptionVersionAndTheEmptyDeclaration) {
  EXPECT_EQ(pit2k->Caption(), QStringLiteral("PIT-2K"));
  EXPECT_EQ(pit2k->Version(), QStringLiteral("8b"));
  EXPECT_EQ(pit2k->PIT2K_RodzajInwestycji->EnumCount(), 4);
  Przelicz();
  // Compares the whole list, which also proves that no second message is added.
  EXPECT_EQ(MessagesOf(pit2k->PIT2K_PoniesioneWydatki),
            QStringList{QStringLiteral("Nie podano kwoty \u0142\u0105cznych wydatk\u00f3w.")});
  // One message shows that a blank loan year is reported as missing and not as out of range too.
  EXPECT_EQ(MessagesOf(pit2k->PIT2K_RokKredytu).size(), 1);
  EXPECT_EQ(MessagesOf(pit2k->PIT2K_KwotaKredytu).size(), 1);
  // Kind not chosen: no message about the building years.
  EXPECT_TRUE(MessagesOf(pit2k->PIT2K_RokRozpoczeciaBudowy).isEmpty());
}

TEST_F(PIT2KTest, BuildingYearsOfABuilding) {
  // This kind makes Budowa true, and from then on a missing start year is reported.
  pit2k->PIT2K_RodzajInwestycji->BudowaBudynkuMieszkaln->SetValue(true);
  Przelicz();
  EXPECT_EQ(MessagesOf(pit2k->PIT2K_RokRozpoczeciaBudowy),
            QStringList{QStringLiteral("Nie podano roku rozpocz\u0119cia budowy.")});
  pit2k->PIT2K_RokRozpoczeciaBudowy->SetValue(2004);
  // One year before the start, which must give the message about the order of the years.
  pit2k->PIT2K_RokZakonczeniaBudowy->SetValue(2003);
  Przelicz();
  EXPECT_EQ(MessagesOf(pit2k->PIT2K_RokZakonczeniaBudowy),
            QStringList{QStringLiteral("Podany rok zako\u0144czenia budowy jest wcze\u015bniejszy od podanego roku "
                                       "rozpocz\u0119cia budowy.")});
  // The same year as the start is the limit case and has to pass.
  pit2k->PIT2K_RokZakonczeniaBudowy->SetValue(2004);
  Przelicz();
  EXPECT_TRUE(MessagesOf(pit2k->PIT2K_RokZakonczeniaBudowy).isEmpty());
}

TEST_F(PIT2KTest, ExpensesWithInvoicesAboveTheTotal) {
  pit2k->PIT2K_PoniesioneWydatki->SetValue(Currency::FromUnits(100));
  // Equal to the total, the highest amount that gives no message.
  pit2k->PIT2K_PoniesioneWydatkiVAT->SetValue(Currency::FromUnits(100));
  Przelicz();
  EXPECT_TRUE(MessagesOf(pit2k->PIT2K_PoniesioneWydatkiVAT).isEmpty());
  // Now 150 stands against a total of 100, and the box gets its single message.
  pit2k->PIT2K_PoniesioneWydatkiVAT->SetValue(Currency::FromUnits(150));
  Przelicz();
  EXPECT_EQ(MessagesOf(pit2k->PIT2K_PoniesioneWydatkiVAT).size(), 1);
}

TEST_F(PIT2KTest, SignaturesOfBothPersons) {
  // The texts themselves do not matter; the reminder needs only a box that is not empty.
  pit2k->GetPodpis(1)->PIT2K_Podpis->SetValue(QStringLiteral("x"));
  pit2k->GetPodpis(2)->PIT2K_Podpis->SetValue(QStringLiteral("y"));
  Przelicz();
  EXPECT_EQ(MessagesOf(pit2k->GetPodpis(1)->PIT2K_Podpis),
            QStringList{QStringLiteral("Na formularzu papierowym podatnik powinien z\u0142o\u017cy\u0107 "
                                       "w\u0142asnor\u0119czny podpis.")});
  // The second column must be addressed as the spouse, since the return was added for kdPod.
  EXPECT_EQ(MessagesOf(pit2k->GetPodpis(2)->PIT2K_Podpis),
            QStringList{QStringLiteral("Na formularzu papierowym ma\u0142\u017conek powinien z\u0142o\u017cy\u0107 "
                                       "w\u0142asnor\u0119czny podpis.")});
}

}  // namespace

}  // namespace TPIT2K_test
