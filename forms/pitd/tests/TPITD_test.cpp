// PIT/D: the interest relief of box 10, the expenses within the limit of
// box 18, the savings relief of box 27, the totals, the PIT-28 and
// PIT-36/PIT-37 parts and their checks.

#include "forms/pitd/tests/PITDFixture.h"

namespace TPITD_test {

using namespace pitd_test;

namespace {

using Opt = std::optional<Currency>;

// One case of box 10. An empty optional among the inputs leaves that box untouched; in Oczekiwane
// it means that box 10 must be empty, which is a different result from 0.00.
struct TOdsetki {
  // Becomes the suffix of the test name, so it must be unique in its table and made of letters,
  // digits or underscores.
  const char* Nazwa;
  std::optional<int> Rok;
  Opt Kredyt, Odsetki, NiePodlOdlicz, Wydatki, Samodzielnie;
  Opt Oczekiwane;
  bool KomunikatRoku;   // errMid "Nie wpisano roku" on 10a
  bool KomunikatNadwyzki;  // errLow on 10d
};

const TOdsetki kOdsetki[] = {
    {"LoanWithinTheLimit", 2005, Zl(150000), Zl(3000), {}, {}, {}, Zl(3000), false, false},
    {"LoanAboveTheLimit", 2005, Zl(378000), Zl(3000), {}, {}, {}, Zl(1500), false, false},
    {"ProportionAndLimit", 2012, Zl(400000), Zl(5000), Zl(40000), Zl(200000), {}, Zl(3259, 90), false, false},
    {"NonDeductibleAboveTheExpenses", 2012, Zl(400000), Zl(5000), Zl(50000), Zl(40000), {}, Zl(4074, 88), false, true},
    {"YearOutsideTheTable", 2001, Zl(150000), Zl(3000), {}, {}, {}, {}, false, false},
    {"YearOutsideTheTableAndNonDeductibleAbove", 2001, Zl(150000), Zl(3000), Zl(50000), Zl(40000), {}, Zl(0), false,
     true},
    // Without 10b the interest is not deducted in full for a year outside 2002-2017.
    {"YearOutsideWithoutLoanAndNonDeductibleAbove", 2001, {}, Zl(3000), Zl(50000), Zl(40000), {}, Zl(0), false, true},
    // 10d and 10e typed as 0.00: nothing is removed by the proportion.
    {"BothProportionBoxesZero", 2005, Zl(150000), Zl(3000), Zl(0), Zl(0), {}, Zl(3000), false, false},
    {"NoNonDeductiblePart", 2005, Zl(150000), Zl(3000), Zl(0), Zl(200000), {}, Zl(3000), false, false},
    {"SelfComputedWins", {}, Zl(150000), Zl(3000), Zl(50000), Zl(40000), Zl(777), Zl(777), false, false},
    {"NoYear", {}, Zl(150000), Zl(3000), {}, {}, {}, {}, true, false},
    {"NoLoanNoInterest", 2005, {}, {}, Zl(10), Zl(20), {}, {}, false, false},
};

class Odsetki : public ::testing::TestWithParam<TOdsetki> {};

// A year outside the table gives two different results: 2001 with loan and interest alone leaves
// box 10 empty, but with 10d above 10e it gives 0.00. The expected values keep these apart, so a
// change that merges empty and zero fails here.
TEST_P(Odsetki, Box10FollowsItsSteps) {
  const TOdsetki& p = GetParam();
  PITDFixture f;
  // Set before any input so that the expected messages are judged under the full check.
  f.set->SetCheckAllErrors(true);
  TPITD_OdliczOdDoch_Odsetki* b10 = f.pitd->PITD_OdliczOdDoch_Odsetki;
  // The year is a number, not an amount, so Wpisz cannot take it and the empty case is handled
  // here.
  if (p.Rok) b10->PITD_ppRokZakonczeniaInwestycji->SetValue(*p.Rok);
  Wpisz(b10->PITD_ppKwotaKredytu, p.Kredyt);
  Wpisz(b10->PITD_ppKwotaZaplaconychOdsetek, p.Odsetki);
  Wpisz(b10->PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz, p.NiePodlOdlicz);
  Wpisz(b10->PITD_ppLacznaKwotaPoniesionychWydatkow, p.Wydatki);
  Wpisz(b10->PITD_ppKwotaUlgiObliczonaSamodzielnie, p.Samodzielnie);
  f.Przelicz();
  EXPECT_EQ(Wartosc(b10), p.Oczekiwane);
  // Compares two booleans, so a case without the flag also proves that the message is absent.
  EXPECT_EQ(MessagesOf(b10->PITD_ppRokZakonczeniaInwestycji, errMid)
                .contains(QStringLiteral("Nie wpisano roku zako\u0144czenia inwestycji mieszkaniowej.")),
            p.KomunikatRoku);
  // Tests for the presence of a message, not its text. In SelfComputedWins 10d is above 10e as
  // well, yet no message is expected because 10f is filled.
  EXPECT_EQ(!MessagesOf(b10->PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz, errLow).isEmpty(), p.KomunikatNadwyzki);
  if (p.Samodzielnie) {
    EXPECT_TRUE(MessagesOf(b10).isEmpty());
  }
  // Box 12 is box 10 while box 11 is empty.
  EXPECT_EQ(Wartosc(f.pitd->PITD_OdliczOdDoch_Odsetki_PIT36PIT37), p.Oczekiwane);
}

INSTANTIATE_TEST_SUITE_P(Kroki, Odsetki, ::testing::ValuesIn(kOdsetki),
                         [](const ::testing::TestParamInfo<TOdsetki>& i) { return std::string(i.param.Nazwa); });

// Takes the year through three states: outside the allowed range, in range but at odds with
// PIT-2K, and in agreement with it.
TEST(PITD, YearOfTheInvestmentChecks) {
  PITDFixture f;
  f.set->SetCheckAllErrors(true);
  TPITD_OdliczOdDoch_Odsetki* b10 = f.pitd->PITD_OdliczOdDoch_Odsetki;
  b10->PITD_ppRokZakonczeniaInwestycji->SetValue(2001);
  // A loan beside the year puts box 10 in use; the list compared below must hold the range message
  // and nothing else.
  b10->PITD_ppKwotaKredytu->SetValue(Zl(1000));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(b10->PITD_ppRokZakonczeniaInwestycji),
            QStringList{QStringLiteral("Odliczenie stosuje si\u0119, je\u017celi inwestycja dotyczy budynku "
                                       "mieszkalnego lub lokalu mieszkalnego, kt\u00f3rego budowa zosta\u0142a "
                                       "zako\u0144czona w latach 2002-2017.")});
  // A PIT-2K with another year of the end of building.
  TPIT2K* pit2k = f.DodajPIT2K();
  // DodajPIT2K returns the result of a dynamic_cast, so a null has to stop the test before the
  // pointer is used.
  ASSERT_NE(pit2k, nullptr);
  pit2k->PIT2K_RokZakonczeniaBudowy->SetValue(2004);
  // 2005 lies within 2002-2017, which clears the first message and leaves only the mismatch with
  // 2004.
  b10->PITD_ppRokZakonczeniaInwestycji->SetValue(2005);
  f.Przelicz();
  EXPECT_EQ(MessagesOf(b10->PITD_ppRokZakonczeniaInwestycji),
            QStringList{QStringLiteral("Rok zako\u0144czenia inwestycji wpisany w poz. %1 jest niezgodny z podanym w "
                                       "za\u0142\u0105czniku PIT-2K.")
                            .arg(b10->PITD_ppRokZakonczeniaInwestycji->NumerPola())});
  // The agreement is restored from the PIT-2K side, so the check must see a change made in another
  // form.
  pit2k->PIT2K_RokZakonczeniaBudowy->SetValue(2005);
  f.Przelicz();
  EXPECT_TRUE(MessagesOf(b10->PITD_ppRokZakonczeniaInwestycji).isEmpty());
}

TEST(PITD, APIT28PartAboveItsTotalLeavesZeroAndIsReported) {
  PITDFixture f;
  TPITD_OdliczOdDoch_Odsetki* b10 = f.pitd->PITD_OdliczOdDoch_Odsetki;
  b10->PITD_ppKwotaUlgiObliczonaSamodzielnie->SetValue(Zl(800));
  f.pitd->PITD_OdliczOdDoch_Odsetki_PIT28->SetValue(Zl(1000));
  f.Przelicz();
  // 800.00 - 1 000.00 stops at zero, and the excess shows up as the message on box 11 instead.
  EXPECT_EQ(Wartosc(f.pitd->PITD_OdliczOdDoch_Odsetki_PIT36PIT37), Zl(0));
  TFormNode* b11 = f.pitd->PITD_OdliczOdDoch_Odsetki_PIT28;
  EXPECT_EQ(MessagesOf(b11, errMid),
            QStringList{QStringLiteral("Kwota z poz. %1 jest wi\u0119ksza od kwoty odlicze\u0144 z poz. %2! Nale\u017cy "
                                       "zmniejszy\u0107 kwot\u0119 z poz. %1.")
                            .arg(f.pitd->PITD_OdliczOdDoch_Odsetki_PIT28->NumerPola(), b10->NumerPola())});
  // Lowering the part below the total brings the plain difference back: 800.00 - 300.00 = 500.00.
  f.pitd->PITD_OdliczOdDoch_Odsetki_PIT28->SetValue(Zl(300));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.pitd->PITD_OdliczOdDoch_Odsetki_PIT36PIT37), Zl(500));
}

// One case of box 18; Ograniczono tells whether the message about the cut is expected on the
// expenses.
struct TWydatki {
  const char* Nazwa;
  Opt Limit, Wykorzystany, Poniesione;
  Opt Oczekiwane;
  bool Ograniczono;
};

// The limit left is 20 000.00 - 15 000.00 = 5 000.00 in the first three cases, so 8 000.00 is cut
// and 4 000.00 is not. In the last two cases nothing is left and the result is 0.00, with no
// errInfo message about a cut.
const TWydatki kWydatki[] = {
    {"CappedToTheRemainingLimit", Zl(20000), Zl(15000), Zl(8000), Zl(5000), true},
    {"WithinTheLimit", Zl(20000), Zl(15000), Zl(4000), Zl(4000), false},
    {"NoFullAmount", Zl(20000), Zl(15000), {}, {}, false},
    {"NoLimitsGiven", {}, {}, Zl(8000), Zl(0), false},
    {"UsedAboveTheLimit", Zl(10000), Zl(15000), Zl(8000), Zl(0), false},
};

class Wydatki : public ::testing::TestWithParam<TWydatki> {};

TEST_P(Wydatki, Box18WithinTheAcquiredLimit) {
  const TWydatki& p = GetParam();
  PITDFixture f;
  f.set->SetCheckAllErrors(true);
  TPITD_WydatkiMieszkaniowe* b18 = f.pitd->PITD_WydatkiMieszkaniowe;
  Wpisz(b18->PITD_ppPrzyslugujacyLimitOdliczen, p.Limit);
  Wpisz(b18->PITD_ppWykorzystanyLimitOdliczen, p.Wykorzystany);
  Wpisz(b18->PITD_ppPoniesioneWydatkiMieszkaniowe, p.Poniesione);
  // A fixed second addend, so the total below is tested as a sum and not as a copy of box 18;
  // CappedToTheRemainingLimit gives 5 100.00.
  f.pitd->PITD_OdliczBezPokryciaWDochodzie->SetValue(Zl(100));
  f.Przelicz();
  EXPECT_EQ(Wartosc(b18), p.Oczekiwane);
  EXPECT_EQ(MessagesOf(b18->PITD_ppPoniesioneWydatkiMieszkaniowe, errInfo).size(), p.Ograniczono ? 1 : 0);
  // The expected sum comes from Tq2017::Suma, which also settles the case where box 18 is empty.
  EXPECT_EQ(Wartosc(f.pitd->PITD_OgolemDoOdliczeniaOdDochodu), Tq2017::Suma(p.Oczekiwane, Zl(100)));
}

INSTANTIATE_TEST_SUITE_P(Kroki, Wydatki, ::testing::ValuesIn(kWydatki),
                         [](const ::testing::TestParamInfo<TWydatki>& i) { return std::string(i.param.Nazwa); });

// No expenses are typed, which shows that the check depends on the two limits alone.
TEST(PITD, UsedLimitAboveTheLimitIsReported) {
  PITDFixture f;
  TPITD_WydatkiMieszkaniowe* b18 = f.pitd->PITD_WydatkiMieszkaniowe;
  b18->PITD_ppPrzyslugujacyLimitOdliczen->SetValue(Zl(10000));
  b18->PITD_ppWykorzystanyLimitOdliczen->SetValue(Zl(15000));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(b18->PITD_ppWykorzystanyLimitOdliczen, errMid).size(), 1);
}

struct TKasa {
  const char* Nazwa;
  Opt Wykorzystany, Dalsze, Odsetki;
  Opt Oczekiwane;
};

// 30% of 20 000.00 is 6 000.00; 30% of 50 000.00 would be 15 000.00 and is held at 11 340.00. With
// 30 000.00 already used, 10 000.00 still gives its full 3 000.00, while 36 000.00 used leaves
// 0.00. Without further expenses the result is empty.
const TKasa kKasa[] = {
    {"ThirtyPerCent", {}, Zl(20000), {}, Zl(6000)},
    {"CappedAt11340", {}, Zl(50000), {}, Zl(11340)},
    {"LimitLeftBelowThirtyPerCent", Zl(30000), Zl(10000), Zl(10000), Zl(3000)},
    {"LimitUsedUp", Zl(36000), Zl(10000), {}, Zl(0)},
    {"NoFurtherExpenses", Zl(30000), {}, {}, {}},
};

class Kasa : public ::testing::TestWithParam<TKasa> {};

TEST_P(Kasa, Box27SavingsRelief) {
  const TKasa& p = GetParam();
  PITDFixture f;
  TPITD_KwotaOdliczOdPodatku_KasaMieszkaniowa* b27 = f.pitd->PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa;
  Wpisz(b27->PITD_ppWykorzystanyLimit_KasaMieszk, p.Wykorzystany);
  Wpisz(b27->PITD_ppKwotaDalszychWydatkow_KasaMieszk, p.Dalsze);
  Wpisz(b27->PITD_ppKwotaSplaconychOdsetek_KasaMieszk, p.Odsetki);
  f.Przelicz();
  EXPECT_EQ(Wartosc(b27), p.Oczekiwane);
  // Nothing is typed for earlier years or for the PIT-28 part, so box 27 must pass unchanged
  // through the total to box 31, empty values included.
  EXPECT_EQ(Wartosc(f.pitd->PITD_OgolemDoOdliczeniaOdPodatku), p.Oczekiwane);
  EXPECT_EQ(Wartosc(f.pitd->PITD_OdliczOdPod_PIT36PIT37), p.Oczekiwane);
}

INSTANTIATE_TEST_SUITE_P(Kroki, Kasa, ::testing::ValuesIn(kKasa),
                         [](const ::testing::TestParamInfo<TKasa>& i) { return std::string(i.param.Nazwa); });

TEST(PITD, RepaidInterestAboveTheFullExpensesNamesTheDifference) {
  PITDFixture f;
  // The amount compared is the full expenses as typed, not box 18, which is 0.00 here for want of
  // a limit.
  f.pitd->PITD_WydatkiMieszkaniowe->PITD_ppPoniesioneWydatkiMieszkaniowe->SetValue(Zl(1000));
  TPITD_ppKwotaSplaconychOdsetek_KasaMieszk* c27 =
      f.pitd->PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa->PITD_ppKwotaSplaconychOdsetek_KasaMieszk;
  // The second argument is in grosze: 1 500.50 against 1 000.00 leaves 500.50.
  c27->SetValue(Zl(1500, 50));
  f.Przelicz();
  const QStringList k = MessagesOf(c27, errMid);
  // Guards front() below, which needs a list that is not empty.
  ASSERT_EQ(k.size(), 1);
  // The difference is written without its trailing zero, "500,5", unlike the "500,00" in the
  // message on the spouses' shares.
  EXPECT_TRUE(k.front().endsWith(QStringLiteral(" o 500,5 z\u0142."))) << k.front().toStdString();
}

TEST(PITD, CaptionsVersionAndTree) {
  PITDFixture f;
  EXPECT_EQ(f.pitd->Caption(), QStringLiteral("PIT/D"));
  EXPECT_EQ(f.pitd->Version(), QStringLiteral("25"));
  // Counts the direct children; sub-boxes such as 10a belong to their own parent and are not
  // included.
  EXPECT_EQ(f.pitd->ChildCount(), 18);
  EXPECT_EQ(f.pitd->GetChilds(17), f.pitd->PITD_DaneMalzonkow);
  EXPECT_EQ(f.pitd->PITD_WydatkiMieszkaniowe->Caption(),
            QStringLiteral("Kwota wydatk\u00f3w mieszkaniowych poniesionych w 2017 r.\r\nOGRANICZONA DO "
                           "PRZYS\u0141UGUJ\u0104CEGO LIMITU"));
  // The caption quotes the number of the box it is compared with. Asking NumerPola for it keeps
  // the test valid if the boxes are renumbered.
  EXPECT_TRUE(f.pitd->PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa->PITD_ppKwotaSplaconychOdsetek_KasaMieszk->Caption()
                  .contains(f.pitd->PITD_WydatkiMieszkaniowe->PITD_ppPoniesioneWydatkiMieszkaniowe->NumerPola()));
  // Looks a child up by its member name as text, so renaming it breaks such lookups without a
  // compile error.
  EXPECT_NE(f.pitd->FindMember(QStringLiteral("PITD_OrzeczenieSeparacji")), nullptr);
}

}  // namespace

namespace {

TEST(PITD, NonDeductiblePartWithoutTheTotalExpenses) {
  PITDFixture f;
  TPITD_OdliczOdDoch_Odsetki* b10 = f.pitd->PITD_OdliczOdDoch_Odsetki;
  // 10d alone gives no proportion, so the message appears on 10e, the box still to be filled.
  b10->PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz->SetValue(Zl(1000));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(b10->PITD_ppLacznaKwotaPoniesionychWydatkow, errLow).size(), 1);
  // 1 000.00 out of 5 000.00 is a valid proportion, and the message goes away.
  b10->PITD_ppLacznaKwotaPoniesionychWydatkow->SetValue(Zl(5000));
  f.Przelicz();
  EXPECT_TRUE(MessagesOf(b10->PITD_ppLacznaKwotaPoniesionychWydatkow).isEmpty());
}

TEST(PITD, KindAndAmountOfTheHousingExpensesGoTogether) {
  PITDFixture f;
  f.set->SetCheckAllErrors(true);
  TPITD_WydatkiMieszkaniowe* b18 = f.pitd->PITD_WydatkiMieszkaniowe;
  // First direction: a kind of expenses with no amount, reported on box 18.
  f.pitd->PITD_WydatkiMieszkaniowe_opis->SetValue(QStringLiteral("remont"));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(b18, errLow).size(), 1);
  f.pitd->PITD_WydatkiMieszkaniowe_opis->SetEmpty(true);
  // The limit is needed for the second direction: without it box 18 would be 0.00 instead of the
  // full 1 000.00.
  b18->PITD_ppPrzyslugujacyLimitOdliczen->SetValue(Zl(9000));
  b18->PITD_ppPoniesioneWydatkiMieszkaniowe->SetValue(Zl(1000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(b18), Zl(1000));
  // Second direction: with an amount and no kind, the message moves to the description and box 18
  // is left without one.
  EXPECT_EQ(MessagesOf(f.pitd->PITD_WydatkiMieszkaniowe_opis, errLow).size(), 1);
  EXPECT_TRUE(MessagesOf(b18).isEmpty());
}

}  // namespace

}  // namespace TPITD_test
