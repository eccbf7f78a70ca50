// PIT-28/B: the partnership sections with the taxpayer's share, the totals
// over both sections, box 6, the section checks and the list's refusal
// under the single parent's and the joint settlement, which never loses a
// saved annex.

#include <gmock/gmock.h>

#include "forms/pit28/tests/PIT28Fixture.h"

namespace TPIT28B_test {

using namespace pit28_test;
using ::testing::IsEmpty;

namespace {

using TSekcja = TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki;

// The last digit is the check digit of the nine before it: weights 6, 5, 7, 2, 3, 4, 5, 6, 7 sum
// to 169, and 169 mod 11 is 4. Changing any digit here can make the tests that fill box 8 report a
// wrong NIP.
const QString kNIP = QStringLiteral("5260250274");

QString U8(const char* p) { return QString::fromUtf8(p); }

// Gives each test one annex already added and calculated. A failed assertion in SetUp skips the
// test body, so the bodies use b without a null check.
class PIT28BTest : public ::testing::Test {
 protected:
  void SetUp() override {
    b = f.DodajB();
    ASSERT_NE(b, nullptr);
    f.Przelicz();
  }
  // Pass 1 or 2: Spolka returns the second section for any value other than 1.
  TSekcja* S(int k) const { return b->Spolka(k); }

  PIT28Fixture f;
  TPIT28B* b = nullptr;
};

}  // namespace

TEST_F(PIT28BTest, ANewAnnexHasItsVersionItsSectionsAndCountsItself) {
  EXPECT_EQ(b->Caption(), QStringLiteral("PIT-28/B"));
  EXPECT_EQ(b->Version(), QStringLiteral("14"));
  EXPECT_EQ(b->Rok->GetValue(), 2017);
  EXPECT_EQ(b->PIT28B_LiczbaSklZalacznikowPIT28B->GetValue(), 1);
  EXPECT_EQ(S(1)->ClassName(), S(2)->ClassName());
  // Pins the order of the children: boxes 7, 8 and 9 take indexes 0 to 2, so box 10 must be at 3.
  EXPECT_EQ(S(1)->GetChilds(0), S(1)->PIT28B_NazwaSpolki);
  EXPECT_EQ(S(1)->GetChilds(3), S(1)->PIT28B_PrzychSP);
  // The dotted path and the index accessor must reach the same object: rate 2 is 8.5%, and
  // Art17[1] is the foreign sub-box after the Polish one at 0.
  EXPECT_EQ(
      b->FindMember(QStringLiteral("PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki."
                                   "PIT28B_RazemPrzychPodatnika85art17.PIT28B_ppRazemPrzychPodatnika85art17Zagranica")),
      b->Razem()->Stawka(2).Art17[1]);
  EXPECT_FALSE(b->DaneIdentyfikacyjne->NrIdent->PESELEnabled());
}

TEST_F(PIT28BTest, OnlyTheShareLeavesEveryAmountEmptyAndReportsWhatIsMissing) {
  // The share alone counts as a started section, which is what brings up the messages about the
  // missing name, NIP and revenue below.
  S(1)->PIT28B_Udzial->SetValue(50);
  f.Przelicz();
  // An empty source gives an empty result, not a zero, although the share is known; nullopt has to
  // pass through to the totals section too.
  EXPECT_EQ(W(S(1)->PIT28B_PrzychSP), std::nullopt);
  EXPECT_EQ(W(S(1)->PIT28B_PrzychPodatnika), std::nullopt);
  for (int r = 0; r < kPIT28BStawek; ++r) {
    for (TPFKwotowe* p : S(1)->Podatnika(r).Podpola) EXPECT_EQ(W(p), std::nullopt);
    for (TPFKwotowe* p : b->Razem()->Stawka(r).Podpola) EXPECT_EQ(W(p), std::nullopt);
  }
  EXPECT_THAT(MessagesOf(S(1)->PIT28B_NazwaSpolki, errLow),
              ::testing::ElementsAre(U8("Nie podano nazwy pełnej spółki.")));
  EXPECT_THAT(MessagesOf(S(1)->PIT28B_NIPSP, errLow),
              ::testing::ElementsAre(U8("Nie podano identyfikatora podatkowego NIP spółki.")));
  // The missing revenue is reported on 11a, the first sub-box of the 3.0% rate, as that box
  // carries the check for the whole section.
  EXPECT_THAT(MessagesOf(S(1)->PIT28B_Przych30->PIT28B_pp1Przych30Polska, errLow),
              ::testing::ElementsAre(U8("Nie podano przychodu spółki opodatkowanego wg poszczególnych stawek.")));
  EXPECT_THAT(MessagesOf(S(1)->PIT28B_Udzial), IsEmpty());
  // The empty second section says nothing.
  EXPECT_THAT(MessagesOf(S(2)->PIT28B_NazwaSpolki), IsEmpty());
}

// The share as typed, the partnership's 11a, the taxpayer's 24a and the
// message on box 9.
struct UdzialCase {
  const char* name;
  long double udzial;
  std::int64_t raw11a;  // 1/10000 zł
  // A stored zero and an empty box are different expectations: a share of 0 must give 0, while
  // nullopt would stand for an empty box.
  std::optional<std::int64_t> raw24a;
  const char* komunikat;
};

// Runs one table row per test on the single annex that the base fixture adds.
class PIT28BShares : public PIT28BTest, public ::testing::WithParamInterface<UdzialCase> {};

TEST_P(PIT28BShares, TheShareIsAppliedAsTypedAndRoundedTwice) {
  const UdzialCase& c = GetParam();
  S(1)->PIT28B_Udzial->SetValue(c.udzial);
  S(1)->PIT28B_Przych30->PIT28B_pp1Przych30Polska->SetValue(Currency::FromRaw(c.raw11a));
  // The name and the NIP are filled so that the section lacks nothing and the share is the one
  // thing under test.
  S(1)->PIT28B_NazwaSpolki->SetValue(QStringLiteral("Spółka"));
  S(1)->PIT28B_NIPSP->SetValue(kNIP);
  f.Przelicz();
  TPFKwotowe* p24a = S(1)->PIT28B_PrzychPodatnika30->PIT28B_pp1PrzychPodatnika30Polska;
  EXPECT_EQ(W(p24a), c.raw24a ? std::optional<Currency>(Currency::FromRaw(*c.raw24a)) : std::nullopt);
  // The other taxpayer boxes have no source and stay empty.
  EXPECT_EQ(W(S(1)->PIT28B_PrzychPodatnika30->PIT28B_pp1PrzychPodatnika30Zagranica), std::nullopt);
  // Section 2 is empty here, so the total must equal the part from section 1 alone.
  EXPECT_EQ(W(b->Razem()->PIT28B_RazemPrzychPodatnika30->PIT28B_pp1RazemPrzychPodatnika30Polska), W(p24a));
  if (*c.komunikat) {
    EXPECT_THAT(MessagesOf(S(1)->PIT28B_Udzial, errMid), ::testing::ElementsAre(U8(c.komunikat)));
  } else {
    EXPECT_THAT(MessagesOf(S(1)->PIT28B_Udzial), IsEmpty());
  }
}

// Amounts are in 1/10000 zł. Third: 100 zł x 33.333333333% is 33.3333 at the first rounding and
// 33.33 in the box, raw 333300. Negative: the product is -10 zł, but the box holds no negative
// amount and ends at 0. TieAboveHalf: 1.01 zł x 0.5% is 0.00505, a tie that goes to the even
// 0.0050 and then up to 0.01. A single rounding to the grosz would turn 0.00495 into 0.00, so the
// tie rows fail if the two steps are merged.
INSTANTIATE_TEST_SUITE_P(
    Table, PIT28BShares,
    ::testing::Values(UdzialCase{"Whole", 100, 10000000, 10000000, ""},
                      UdzialCase{"Third", 33.333333333L, 1000000, 333300, ""}, UdzialCase{"Zero", 0, 1000000, 0, ""},
                      UdzialCase{"AboveHundredStillApplied", 100.5L, 1000000, 1005000,
                                 "Wpisany procent udziału przekracza 100."},
                      UdzialCase{"Negative", -10, 1000000, 0, "Wpisany procent udziału nie może być ujemny."},
                      // Half-grosz products: 0,0050 goes up to the grosz.
                      UdzialCase{"HalfOfOneGrosz", 50, 100, 100, ""},
                      // 0,00495 becomes 0,0050 at 1/10000 (ties to even), then 0,01.
                      UdzialCase{"TieBelowHalfGoesToEvenThenUp", 0.5L, 9900, 100, ""},
                      // 0,00485 becomes 0,0048 at 1/10000, then 0,00.
                      UdzialCase{"TieBelowHalfGoesToEvenThenDown", 0.5L, 9700, 0, ""},
                      UdzialCase{"TieAboveHalf", 0.5L, 10100, 100, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The amounts make the two routes differ by a grosz: box 10 gives 100 x 33.333333333% = 33.33,
// while the two rate boxes round to 16.67 each and would add up to 33.34.
TEST_F(PIT28BTest, Box23ComesFromBox10NotFromTheRateBoxes) {
  S(1)->PIT28B_Udzial->SetValue(33.333333333L);
  S(1)->PIT28B_Przych30->PIT28B_pp1Przych30Polska->SetValue(Zl(50));
  S(1)->PIT28B_Przych55->PIT28B_pp1Przych55Polska->SetValue(Zl(50));
  f.Przelicz();
  EXPECT_EQ(W(S(1)->PIT28B_PrzychSP), Zl(100));
  EXPECT_EQ(W(S(1)->PIT28B_PrzychPodatnika), Zl(33, 33));
  EXPECT_EQ(W(S(1)->PIT28B_PrzychPodatnika30), Zl(16, 67));
  EXPECT_EQ(W(S(1)->PIT28B_PrzychPodatnika55), Zl(16, 67));
}

TEST_F(PIT28BTest, OnlySectionTwoFilledGivesTheTotalsOfSectionTwo) {
  S(2)->PIT28B_Udzial->SetValue(40);
  S(2)->PIT28B_Przych170->PIT28B_pp2Przych170Zagranica->SetValue(Zl(200));
  S(2)->PIT28B_Przych85art17->PIT28B_ppPrzych85art17Polska->SetValue(Zl(10));
  f.Przelicz();
  for (int r = 0; r < kPIT28BStawek; ++r) {
    // Compares empty boxes as well as filled ones: a total with both sources empty must stay
    // empty, and one with a single source must equal it.
    for (int l = 0; l < 4; ++l) EXPECT_EQ(W(b->Razem()->Stawka(r).Podpola[l]), W(S(2)->Podatnika(r).Podpola[l]));
    for (int l = 0; l < 2; ++l) EXPECT_EQ(W(b->Razem()->Stawka(r).Art17[l]), W(S(2)->Podatnika(r).Art17[l]));
  }
  // 40% of 200 zł is 80 zł, and 40% of 10 zł is 4 zł.
  EXPECT_EQ(W(b->Razem()->PIT28B_RazemPrzychPodatnika170), Zl(80));
  EXPECT_EQ(W(b->Razem()->PIT28B_RazemPrzychPodatnika85art17), Zl(4));
  EXPECT_EQ(W(b->Razem()->PIT28B_RazemPrzychPodatnika30), std::nullopt);
}

TEST_F(PIT28BTest, Box6CountsTheEnabledAnnexesAndReportsATypedDifference) {
  TPIT28B* drugi = f.DodajB();
  TPIT28B* trzeci = f.DodajB();
  // The disabled annex stays in the list but drops out of the count, so three annexes give 2 in
  // box 6 of both enabled ones.
  trzeci->SetEnabled(false);
  f.Przelicz();
  EXPECT_EQ(b->PIT28B_LiczbaSklZalacznikowPIT28B->GetValue(), 2);
  EXPECT_EQ(drugi->PIT28B_LiczbaSklZalacznikowPIT28B->GetValue(), 2);
  // The typed 3 must outlive the next calculation, which would otherwise put the counted 2 back;
  // the difference between them raises the message.
  Trzymaj(b->PIT28B_LiczbaSklZalacznikowPIT28B, 3);
  f.Przelicz();
  EXPECT_EQ(b->PIT28B_LiczbaSklZalacznikowPIT28B->GetValue(), 3);
  EXPECT_THAT(
      b->PIT28B_LiczbaSklZalacznikowPIT28B,
      koltar::testing::HasMessageAt(
          errHigh, U8("Podano liczbę składanych załączników PIT-28/B niezgodną z ilością faktycznie załączonych.")));
}

TEST_F(PIT28BTest, ThePartnershipNIPIsCheckedAsTheEngineChecksIt) {
  const QString zly = U8("Wpisano błędny NIP.");
  // The dashed form of the valid number is accepted. The third entry has a wrong check digit and
  // the fourth has nine digits instead of ten.
  for (auto [nip, blad] : std::initializer_list<std::pair<QString, bool>>{{kNIP, false},
                                                                          {QStringLiteral("526-025-02-74"), false},
                                                                          {QStringLiteral("5260250275"), true},
                                                                          {QStringLiteral("526025027"), true}}) {
    S(1)->PIT28B_NIPSP->SetValue(nip);
    f.Przelicz();
    EXPECT_EQ(MessagesOf(S(1)->PIT28B_NIPSP, errMid).contains(zly), blad) << nip.toStdString();
  }
  // An emptied box must drop the message left by the wrong number before it, since there is no
  // value to verify.
  S(1)->PIT28B_NIPSP->SetEmpty(true);
  f.Przelicz();
  EXPECT_THAT(MessagesOf(S(1)->PIT28B_NIPSP, errMid), IsEmpty());
}

// --- the list and the settlement kind ---------------------------------------------------------

struct RodzajCase {
  TEnumRodzajRozliczenia rodzaj;
  bool odmowa;
};
// Does not build on PIT28BTest, whose SetUp would already have added an annex before the kind is
// applied.
class PIT28BKinds : public ::testing::TestWithParam<RodzajCase> {};

TEST_P(PIT28BKinds, ANewAnnexIsRefusedUnderTheSingleParentsAndTheJointKind) {
  PIT28Fixture f(GetParam().rodzaj);
  ASSERT_NE(f.pit, nullptr);
  TPITy28B* lista = f.pit->PIT28_PITy28B;
  TPIT28B* b = lista->AddPIT28B();
  if (GetParam().odmowa) {
    EXPECT_EQ(b, nullptr);
    // The refusal has to hold for the general AddItem too, not just for the typed AddPIT28B.
    EXPECT_EQ(lista->AddItem(), nullptr);
    EXPECT_EQ(lista->LastError(), 2);
    EXPECT_EQ(lista->LastErrorMessage(), QStringLiteral("Niedozwolone przy danym rodzaju rozliczenia"));
    EXPECT_EQ(lista->GetCountWithoutCalcInvok(), 0);
  } else {
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(lista->LastError(), 0);
    EXPECT_TRUE(lista->LastErrorMessage().isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PIT28BKinds,
                         ::testing::Values(RodzajCase{rroPodatnika, false},
                                           RodzajCase{rroOsobySamotnieWychowujacejDziecko, true},
                                           RodzajCase{rroMalzonkowRazem, true}, RodzajCase{rroMalzonkowOsobno, false}));

// A PIT-28/B added before the kind became joint is refused as a new annex
// but survives a copy of the settlement: re-creating a saved annex is not
// adding one.
TEST_F(PIT28BTest, ASavedAnnexSurvivesACopyAfterTheKindBecameJoint) {
  S(1)->PIT28B_NazwaSpolki->SetValue(QStringLiteral("Spółka"));
  S(1)->PIT28B_Udzial->SetValue(50);
  S(1)->PIT28B_Przych30->PIT28B_pp1Przych30Polska->SetValue(Zl(300));
  f.Przelicz();
  f.UstawRodzaj(rroMalzonkowRazem);
  // The change of kind blocks a new annex but leaves the one already in the list, hence the count
  // of 1 below.
  EXPECT_EQ(f.pit->PIT28_PITy28B->AddPIT28B(), nullptr);
  ASSERT_EQ(f.pit->PIT28_PITy28B->GetCountWithoutCalcInvok(), 1);

  TPIT28* kopia = nullptr;
  auto target = f.Kopia(rroMalzonkowRazem, f.Zapisz(), &kopia);
  ASSERT_NE(kopia, nullptr);
  ASSERT_EQ(kopia->PIT28_PITy28B->GetCountWithoutCalcInvok(), 1);
  // The copied return must list no annex that it failed to re-create.
  EXPECT_TRUE(kopia->NieOdtworzoneZalaczniki().empty());
  auto* b2 = dynamic_cast<TPIT28B*>(kopia->PIT28_PITy28B->GetItem(0));
  ASSERT_NE(b2, nullptr);
  EXPECT_EQ(b2->Spolka(1)->PIT28B_NazwaSpolki->GetValue(), QStringLiteral("Spółka"));
  // 50% of 300 zł is 150 zł. The same amount in the return's own box shows that the re-created
  // annex is calculated and summed, not merely present.
  EXPECT_EQ(W(b2->Spolka(1)->PIT28B_PrzychPodatnika30->PIT28B_pp1PrzychPodatnika30Polska), Zl(150));
  EXPECT_EQ(W(kopia->PIT28_PrzychSP30->PIT28_pp1PrzychSP30Polska), Zl(150));
  // The copy's list still refuses a new annex.
  EXPECT_EQ(kopia->PIT28_PITy28B->AddPIT28B(), nullptr);
  EXPECT_EQ(kopia->PIT28_PITy28B->LastError(), 2);
}

TEST_F(PIT28BTest, WhileTheSettlementLoadsASavedAnnexIsAdmittedUnderAnyKind) {
  f.UstawRodzaj(rroOsobySamotnieWychowujacejDziecko);
  // The flag must be cleared again after the add: the same call is refused as soon as loading
  // ends.
  f.set->GlobalSettings()->SetLoadingData(true);
  EXPECT_NE(f.pit->PIT28_PITy28B->AddPIT28B(), nullptr);
  f.set->GlobalSettings()->SetLoadingData(false);
  EXPECT_EQ(f.pit->PIT28_PITy28B->AddPIT28B(), nullptr);
  // One annex from SetUp and one added while loading; the refused add leaves nothing behind.
  EXPECT_EQ(f.pit->PIT28_PITy28B->GetCountWithoutCalcInvok(), 2);
}

}  // namespace TPIT28B_test
