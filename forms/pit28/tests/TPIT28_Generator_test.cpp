// What the set's generator writes into the PIT-28: the PIT/D and PIT-2K
// counts, and the interest relief from the return's own PIT/D cut to the
// revenue after deductions with its information message.

#include "forms/pit28/tests/PIT28Fixture.h"

#include "engine/TErrors.h"

#include <gtest/gtest.h>

namespace TPIT28_Generator_test {

using namespace pit28_test;

namespace {

// Looks a box up by its member name, because the annex is held here as a plain TFormNode. A name
// that is not found and a member that is no TPFKwotowe both end as null. The check only records
// the failure and null is still returned, so a renamed member also breaks the caller that uses the
// result.
TPFKwotowe* PoleAneksu(TFormNode* d, const char* sciezka) {
  auto* p = dynamic_cast<TPFKwotowe*>(d->FindMember(QLatin1String(sciezka)));
  EXPECT_NE(p, nullptr) << sciezka;
  return p;
}

struct UlgaCase {
  const char* nazwa;
  Currency przychod;
  Currency wynik;
  bool komunikat;
};

class PIT28UlgaOdsetkowa : public ::testing::TestWithParam<UlgaCase> {};

// The annex always holds 12000 of interest and the case sets the revenue after deductions. With
// 10000 the relief is cut to 10000 and the message is due. With 12000 nothing is cut, so equality
// must stay silent.
TEST_P(PIT28UlgaOdsetkowa, OwnPITDInterestIsCutToTheRevenueAfterDeductions) {
  const UlgaCase& c = GetParam();
  PIT28Fixture f;
  TFormNode* d = f.pit->PIT28_PITyD->AddPITD();
  ASSERT_NE(d, nullptr);
  Trzymaj(PoleAneksu(d, "PITD_OdliczOdDoch_Odsetki_PIT28"), Zl(12000));
  Trzymaj(f.pit->PIT28_PrzychodPoOdliczeniach, c.przychod);
  f.Przelicz();
  EXPECT_EQ(W(f.pit->PIT28_UlgaOdsetkowa), c.wynik);
  EXPECT_TRUE(f.pit->PIT28_UlgaOdsetkowa->IsResultField());
  EXPECT_EQ(f.pit->PIT28_IloscPITD->GetValue(), 1);
  // The box numbers are read from the form, so the expected text follows a renumbering of the
  // boxes.
  const QString c1 = QString::fromUtf8("Skorygowano kwotę w poz. %1 do wysokości kwoty z poz. %2.")
                         .arg(f.pit->PIT28_UlgaOdsetkowa->NumerPola(), f.pit->PIT28_PrzychodPoOdliczeniach->NumerPola());
  EXPECT_EQ(MessagesOf(f.pit->PIT28_UlgaOdsetkowa, errInfo).contains(c1), c.komunikat)
      << MessagesOf(f.pit->PIT28_UlgaOdsetkowa).join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, PIT28UlgaOdsetkowa,
                         ::testing::Values(UlgaCase{"AboveTheRevenue", Zl(10000), Zl(10000), true},
                                           UlgaCase{"EqualToTheRevenue", Zl(12000), Zl(12000), false}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

TEST(PIT28Counts, ThePIT2KCountIsOneWithTheAnnexAndATypedNumberWithoutItStaysOnlyWhileHeld) {
  PIT28Fixture f;
  ASSERT_NE(f.pit->PIT28_PITyD->AddPITD(), nullptr);
  ASSERT_NE(f.pit->PIT28_PITy2K->AddPIT2K(), nullptr) << f.pit->PIT28_PITy2K->LastErrorMessage().toStdString();
  f.Przelicz();
  EXPECT_EQ(f.pit->PIT28_IloscPIT2K->GetValue(), 1);
  // Taking the annex away must leave the count empty, not zero.
  ASSERT_TRUE(f.pit->PIT28_PITy2K->RemoveItem(0));
  f.Przelicz();
  EXPECT_TRUE(f.pit->PIT28_IloscPIT2K->Empty());

  const QString brak = QString::fromUtf8("Podano liczbę załączników PIT-2K a faktycznie nie załączono do zestawu "
                                         "załącznika PIT-2K.");
  Trzymaj(f.pit->PIT28_IloscPIT2K, 3);
  f.Przelicz();
  EXPECT_EQ(f.pit->PIT28_IloscPIT2K->GetValue(), 3);
  EXPECT_TRUE(MessagesOf(f.pit->PIT28_IloscPIT2K, errMid).contains(brak))
      << MessagesOf(f.pit->PIT28_IloscPIT2K).join('|').toStdString();
  // No longer held: the program's count, emptied without a message.
  f.pit->PIT28_IloscPIT2K->SetCalcLockByUser(false);
  // With the hold released, the branch is invalidated so that the next pass works the count out
  // again. No PIT-2K is attached, so the held 3 gives way to empty.
  f.pit->InvalidateBranch();
  f.Przelicz();
  EXPECT_TRUE(f.pit->PIT28_IloscPIT2K->Empty());
  EXPECT_FALSE(MessagesOf(f.pit->PIT28_IloscPIT2K, errMid).contains(brak));
}

}  // namespace

}  // namespace TPIT28_Generator_test
