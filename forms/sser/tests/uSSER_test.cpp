// SSE-R: the admission by the scale return, the aid, intensity and tax
// boxes, the zone-fund settlement, the numbering and counts of its annexes
// and their rebuild from a saved set.

#include <gtest/gtest.h>

#include "engine/XmlElementTree.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/sser/tests/SSEFixture.h"

namespace uSSER_test {

using namespace sse_test;

namespace {

// Expected texts hold Polish letters, so they are decoded as UTF-8 before the comparison.
QString U(const char* p) { return QString::fromUtf8(p); }

}  // namespace

TEST(SSERAdmission, OnlyAReturnActingAsPIT36TakesAnSSER) {
  // Both kinds of return run through the same steps, each in a fresh fixture, so no error code
  // carries over from one kind to the other.
  for (const bool pit37 : {true, false}) {
    PIT36Fixture f;
    RejestrujSSER(f.set.get());
    TPIT36_SSERy* lista = f.skala->SSERy->GetSSERy(1);
    // With the kind of return unset the list cannot decide on admission, and it refuses with code
    // 1 before any question of PIT-37 arises.
    f.skala->PITSkala_CzymJestem->SetEmpty(true);
    EXPECT_EQ(lista->AddSSER(), nullptr);
    EXPECT_EQ(lista->LastError(), 1);
    EXPECT_EQ(lista->LastErrorMessage(), U("Nie określono typu formularza"));
    f.UstawRodzaj(pit37);
    TFormNode* s = lista->AddSSER();
    EXPECT_EQ(s == nullptr, pit37);
    // The successful add must also wipe the code 1 and the text left by the refused call above.
    EXPECT_EQ(lista->LastError(), pit37 ? 2 : 0);
    EXPECT_EQ(lista->LastErrorMessage(),
              pit37 ? U("Do formularza PIT37 nie można załączać formularza SSE-R.") : QString());
    if (s) {
      EXPECT_EQ(s->Caption(), QStringLiteral("SSE-R"));
      EXPECT_EQ(static_cast<TSSER*>(s)->Version(), QStringLiteral("5"));
    }
  }
}

using SSERTest = SSEFixture;

// The fixture sets the return to act as PIT-36; these boxes are then ticked by the calculation,
// without any entry on the SSE-R.
TEST_F(SSERTest, PIT36ChoosesThePersonsKindAndTheScale) {
  EXPECT_TRUE(Zaznaczone(sser->SSER_InformacjaOSkaladajacym->Fizycznych));
  EXPECT_TRUE(Zaznaczone(sser->SSER_pp1PodatekOdDochodu->FormaOpodatPodatekWgSkaliPodatkowej));
  EXPECT_TRUE(Zaznaczone(sser->SSER_pp1Podatek->FormaOpodatPodatekWgSkaliPodatkowej));
}

TEST_F(SSERTest, NoAidAndNoCostsGiveAZeroIntensityAndNoMaximum) {
  // With costs of 0 there is nothing to divide by, and the box must show a real 0 rather than stay
  // empty. The maximum and the figures that follow from it do stay empty.
  EXPECT_EQ(sser->SSER_IntensywnoscPomocy->GetValue(), 0);
  EXPECT_FALSE(sser->SSER_IntensywnoscPomocy->Empty());
  EXPECT_TRUE(sser->SSER_MaxWartoscPomocy->Empty());
  EXPECT_TRUE(sser->SSER_ppWartoscPomocyDoWykorzystania->Empty());
  EXPECT_TRUE(sser->SSER_PodatekOdDochodu->Empty());
}

TEST_F(SSERTest, AidCostsIntensityAndTheAidLeft) {
  // One amount goes into each of the three periods, so that every column total can be told apart:
  // 1 000, 500 and 100, together 1 600.
  sser->SSER_ZwolnienieWPodatkuDochodowymWOkresieOdDo->SetValue(Zl(1000));
  sser->SSER_UlgaPodatekOdNieruchomosciRokPodatkowy->SetValue(Zl(500));
  sser->SSER_InnaPomocRokZlozeniaInformacji->SetValue(Zl(100));
  sser->SSER_KosztZakupSrodkowTrwalych->SetValue(Zl(20000));
  sser->SSER_KosztWniesionyWklad->SetValue(Zl(10000));
  sser->SSER_MaxIntensywnoscPomocy->SetValue(40);
  f.Przelicz();
  EXPECT_EQ(Wartosc(sser->SSER_LacznaWartoscPomocyWOkresieOdDo), Zl(1000));
  EXPECT_EQ(Wartosc(sser->SSER_LacznaWartoscPomocyRokPodatkowy), Zl(500));
  EXPECT_EQ(Wartosc(sser->SSER_LacznaWartoscPomocyRokZlozeniaInformacji), Zl(100));
  EXPECT_EQ(Wartosc(sser->SSER_LacznaWartoscKosztow), Zl(30000));
  EXPECT_NEAR(static_cast<double>(sser->SSER_IntensywnoscPomocy->GetValue()), 5.33, 1e-9);  // 1 600 / 30 000
  // The maximum is 40% of the 30 000 of costs, that is 12 000; taking off the 1 600 already
  // received leaves the 10 400 below.
  EXPECT_EQ(Wartosc(sser->SSER_MaxWartoscPomocy), Zl(12000));
  EXPECT_EQ(Wartosc(sser->SSER_ppWartoscPomocyDoWykorzystania), Zl(10400));
  // The suggestion is not the box: an empty box 34 is reported.
  EXPECT_TRUE(sser->SSER_WartoscPomocyDoWykorzystania->Empty());
  EXPECT_EQ(Komunikaty(sser->SSER_WartoscPomocyDoWykorzystania, errLow),
            QStringList{U("Nie wpisano wartości pomocy do wykorzystania.")});
}

// --- box 38 -------------------------------------------------------------------------------

struct TPodatekCase {
  const char* Nazwa;
  Currency Dochod;    // box 35
  KwotaPola Podatek;  // box 38
  // The expected amount that reduces the tax; the type is optional, and an empty one stands for a
  // box without a value.
  KwotaPola Zmniejszajaca;
};

class SSERScale : public SSERTest, public ::testing::WithParamInterface<TPodatekCase> {};

TEST_P(SSERScale, TheTaxOfTheZoneIncomeByTheScale) {
  const TPodatekCase& c = GetParam();
  // No loss is entered, so the income after the loss equals the typed income and the tax is taken
  // from the whole of it.
  sser->SSER_DochodSSENaPodstZezwolenia->SetValue(c.Dochod);
  f.Przelicz();
  EXPECT_EQ(Wartosc(sser->SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty), c.Dochod);
  EXPECT_EQ(Wartosc(sser->SSER_PodatekOdDochodu), c.Podatek);
  // The reduction explains the two zero cases: 18% of 5 000 is 900, less than 1 188, and 18% of 6
  // 600 is exactly 1 188. The tax stops at 0 instead of turning negative.
  EXPECT_EQ(Wartosc(sser->SSER_KwZmniejszajacaPodatekDlaDochodu), c.Zmniejszajaca);
  EXPECT_TRUE(sser->SSER_KwZmniejszajacaPodatekDlaDochodu->ZmiennaFormularza());
}

// 100 000: reducing amount 556,02 - r(556,02 x 14 472 / 41 472) = 361,99;
// tax 14 472 x 0,32 + 15 395,04 - 361,99 = 19 664,09.
INSTANTIATE_TEST_SUITE_P(Cases, SSERScale,
                         ::testing::Values(TPodatekCase{"BelowTheReducingAmount", Zl(5000), Zl(0), Zl(1188)},
                                           TPodatekCase{"AtTheReducingAmount", Zl(6600), Zl(0), Zl(1188)},
                                           TPodatekCase{"AboveTheThreshold", Zl(100000), Zl(19664, 9), Zl(361, 99)}),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

TEST_F(SSERTest, TheLinearRateAndLegalPersonsFollowTheLockedChoice) {
  sser->SSER_DochodSSENaPodstZezwolenia->SetValue(Zl(1000));
  // The return picks the scale here by itself, so the choice is locked before another one is set;
  // the same pattern is used below wherever a computed box is overridden.
  sser->SSER_pp1PodatekOdDochodu->SetCalcLockByUser(true);
  sser->SSER_pp1PodatekOdDochodu->SetValue(1);
  f.Przelicz();
  // The linear rate is 19% with no reducing amount: 1 000 gives 190.
  EXPECT_EQ(Wartosc(sser->SSER_PodatekOdDochodu), Zl(190));
  sser->SSER_pp1PodatekOdDochodu->SetValue(2);
  f.Przelicz();
  // For this choice no tax is computed, so the earlier 190 must disappear rather than linger.
  EXPECT_TRUE(sser->SSER_PodatekOdDochodu->Empty());
  // Because nothing is computed for this choice, a typed tax survives the recalculation even
  // without a lock.
  sser->SSER_PodatekOdDochodu->SetValue(Zl(77));
  f.Przelicz();
  EXPECT_EQ(Wartosc(sser->SSER_PodatekOdDochodu), Zl(77));
}

TEST_F(SSERTest, TheLossEntryIsLimitedToTheZoneIncome) {
  sser->SSER_DochodSSENaPodstZezwolenia->SetValue(Zl(3000));
  // The entry is 2 000 above the zone income of 3 000, so the loss box takes only 3 000 and the
  // income after the loss is 0.
  sser->SSER_ppPoniesioneStratyNieodliczoneWSSER->SetValue(Zl(5000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(sser->SSER_PoniesioneStratyNieodliczoneWSSER), Zl(3000));
  EXPECT_EQ(Wartosc(sser->SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty), Zl(0));
  EXPECT_EQ(Komunikaty(sser->SSER_PoniesioneStratyNieodliczoneWSSER, errInfo),
            QStringList{U("Równowartość strat poniesionych na tej działalności nieodliczonych w informacjach SSE-R "
                          "składanych za poprzednie lata podatkowe (tj. kwota 5000,00 zł) została ograniczona do "
                          "wartości wykazanej w poz. ") +
                        sser->SSER_DochodSSENaPodstZezwolenia->NumerPola() + QLatin1Char('.')});
  f.set->SetCheckAllErrors(false);
  // No value changes here, only the check mode, so the branch is invalidated by hand to have the
  // box checked again in the next pass.
  sser->SSER_PoniesioneStratyNieodliczoneWSSER->InvalidateBranch();
  f.Przelicz();
  EXPECT_TRUE(Komunikaty(sser->SSER_PoniesioneStratyNieodliczoneWSSER, errInfo).isEmpty());
}

// --- boxes 39 to 42 -----------------------------------------------------------------------

struct TZwolnionyCase {
  const char* Nazwa;
  Currency Dochod;           // box 35
  // Optional, because an entry of 0 and no entry are different inputs; Wpisz turns the missing one
  // into a null box.
  KwotaPola Straty;          // entry of box 36
  Currency DoWykorzystania;  // box 34
  KwotaPola Wpisany38;       // box 38 typed and locked
  Currency B39, B40, B41, B42;
};

class SSERBox42 : public SSERTest, public ::testing::WithParamInterface<TZwolnionyCase> {};

// Box 34 is the aid to use and box 38 the tax. Box 39 is the aid beyond the tax, box 40 the tax
// beyond the aid, and box 41 the smaller of the two. In ShareOfTheTax, 10 000 against 19 664,09
// gives 0, 9 664,09 and 10 000.
TEST_P(SSERBox42, TheExemptIncomeThroughItsCases) {
  const TZwolnionyCase& c = GetParam();
  sser->SSER_DochodSSENaPodstZezwolenia->SetValue(c.Dochod);
  Wpisz(sser->SSER_ppPoniesioneStratyNieodliczoneWSSER, c.Straty);
  sser->SSER_WartoscPomocyDoWykorzystania->SetValue(c.DoWykorzystania);
  if (c.Wpisany38) {
    // A typed tax must be locked, otherwise the scale would compute its own; on the income of 0 in
    // TypedTaxOnNoIncome it would give 0 instead of 1 000.
    sser->SSER_PodatekOdDochodu->SetCalcLockByUser(true);
    sser->SSER_PodatekOdDochodu->SetValue(*c.Wpisany38);
  }
  f.Przelicz();
  EXPECT_EQ(Wartosc(sser->SSER_DopuszczalnaPomoc), c.B39);
  EXPECT_EQ(Wartosc(sser->SSER_PodatekPrzekrIntensywnoscPomocy), c.B40);
  EXPECT_EQ(Wartosc(sser->SSER_PodatekOdDochoduZwolnionego), c.B41);
  EXPECT_EQ(Wartosc(sser->SSER_DochodZwolniony), c.B42);
}

// Box 34 of 0; aid left (box 39 above 0) gives box 35; the share of the tax
// covered, 10 000 x 100 000 / 19 664,09 = 50 854,12; box 37 of 0 with a typed
// tax gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, SSERBox42,
                         ::testing::Values(TZwolnionyCase{"NoAidToUse", Zl(1000), std::nullopt, Zl(0), std::nullopt,
                                                          Zl(0), Zl(0), Zl(0), Zl(0)},
                                           TZwolnionyCase{"AidLeft", Zl(1000), std::nullopt, Zl(600), std::nullopt,
                                                          Zl(600), Zl(0), Zl(0), Zl(1000)},
                                           TZwolnionyCase{"ShareOfTheTax", Zl(100000), std::nullopt, Zl(10000),
                                                          std::nullopt, Zl(0), Zl(9664, 9), Zl(10000), Zl(50854, 12)},
                                           TZwolnionyCase{"TypedTaxOnNoIncome", Zl(3000), Zl(3000), Zl(600), Zl(1000),
                                                          Zl(0), Zl(400), Zl(600), Zl(0)}),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

TEST_F(SSERTest, TheShareOfTheTaxAddsTheLossAndStopsAtTheZoneIncome) {
  // 38 typed 1 000 and 34 600: box 42 = 600 x 37 / 1 000 + 36, at most 35.
  sser->SSER_DochodSSENaPodstZezwolenia->SetValue(Zl(3000));
  // The loss of 1 000 leaves 2 000 of income in box 37, the figure that is multiplied by the
  // covered share of the tax.
  sser->SSER_ppPoniesioneStratyNieodliczoneWSSER->SetValue(Zl(1000));
  sser->SSER_WartoscPomocyDoWykorzystania->SetValue(Zl(600));
  sser->SSER_PodatekOdDochodu->SetCalcLockByUser(true);
  sser->SSER_PodatekOdDochodu->SetValue(Zl(1000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(sser->SSER_DochodZwolniony), Zl(2200));  // 600 x 2 000 / 1 000 + 1 000
  // Now the aid of 600 exceeds the tax of 200: 400 of aid is left, the whole tax is covered and
  // the whole 3 000 is exempt. The share formula alone would give 600 x 2 000 / 200 + 1 000 = 7
  // 000, above the zone income.
  sser->SSER_PodatekOdDochodu->SetValue(Zl(200));
  f.Przelicz();
  EXPECT_EQ(Wartosc(sser->SSER_PodatekOdDochoduZwolnionego), Zl(200));
  EXPECT_EQ(Wartosc(sser->SSER_DopuszczalnaPomoc), Zl(400));
  EXPECT_EQ(Wartosc(sser->SSER_DochodZwolniony), Zl(3000));
}

// --- the zone fund ----------------------------------------------------------------------

TEST_F(SSERTest, TheZoneFundSettlementOfALargeEnterprise) {
  // The kind of enterprise selects the source of box 43: a large one gets a computed amount, a
  // small or medium one its own entry.
  sser->SSER_InformacjaOPrzedsiebiorcy->Duzym->SetValue(true);
  sser->SSER_DochodSSENaPodstZezwolenia->SetValue(Zl(100000));
  sser->SSER_WartoscPomocyDoWykorzystania->SetValue(Zl(10000));  // box 42 50 854,12
  sser->SSER_WielkoscZwolnieniaProcentowo->SetValue(50);
  sser->SSER_StrataRokPodatkowy->SetValue(Zl(1000));
  sser->SSER_DochodInnaDzialalnosc->SetValue(Zl(100000));
  sser->SSER_ppUlgaOdDochodu->SetValue(Zl(200000));
  sser->SSER_KwotaZwiekszajacaPodstOpodatkowania->SetValue(Zl(10, 50));
  sser->SSER_ppOdliczeniaOdPodatku->SetValue(Zl(100));
  sser->SSER_NaleznyPodatek->SetValue(Zl(1000));
  f.Przelicz();
  // The zone income less the exempt part: 100 000 - 50 854,12 = 49 145,88.
  EXPECT_EQ(Wartosc(sser->SSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds), Zl(49145, 88));
  EXPECT_EQ(Wartosc(sser->SSER_DochodNieobjetyRozliczeniem), Zl(49145, 88));
  // The typed 50% splits the 49 145,88 into two halves of 24 572,94, one that could be exempt and
  // one that could not.
  EXPECT_EQ(Wartosc(sser->SSER_DochodJakiBylbyMozliwyDoZwolnienia), Zl(24572, 94));
  EXPECT_EQ(Wartosc(sser->SSER_DochodJakiNiePodlegalbyZwolnieniu), Zl(24572, 94));
  // The same 50% applied to the loss of 1 000 leaves 500 of it.
  EXPECT_EQ(Wartosc(sser->SSER_StrataNiePrzypisanaDoDochodu), Zl(500));
  // Other income plus the half that would not be exempt, less the remaining loss: 100 000 + 24
  // 572,94 - 500 = 124 072,94.
  EXPECT_EQ(Wartosc(sser->SSER_Dochod), Zl(124072, 94));
  EXPECT_EQ(Wartosc(sser->SSER_StrataPrzedZmniejszeniamiZwiekszeniami), Zl(0));
  // The relief is limited to the income, with its note on the entry.
  EXPECT_EQ(Wartosc(sser->SSER_UlgaOdDochodu), Zl(124072, 94));
  EXPECT_EQ(Komunikaty(sser->SSER_ppUlgaOdDochodu, errInfo),
            QStringList{U("Kwotę ulgi od dochodu/przychodu (tj. kwotę 200000,00 zł) skorygowano do wysokości "
                          "dochodu.")});
  EXPECT_EQ(Wartosc(sser->SSER_PodstawaOpodatkowania), Zl(11));  // 10,50 to whole złoty
  EXPECT_EQ(Wartosc(sser->SSER_Strata), Zl(0));
  EXPECT_EQ(Wartosc(sser->SSER_Podatek), Zl(0));  // 11 x 18% is below the reducing amount
  // The tax is already 0, so the typed deduction of 100 is cut to 0 and the entry carries one note
  // about it.
  EXPECT_EQ(Wartosc(sser->SSER_OdliczeniaOdPodatku), Zl(0));
  EXPECT_EQ(Komunikaty(sser->SSER_ppOdliczeniaOdPodatku, errInfo).size(), 1);
  EXPECT_EQ(Wartosc(sser->SSER_PodatekPrzyUwzglZwolnien), Zl(0));
  // The tax due of 1 000 less the recomputed tax of 0 goes to the zone fund.
  EXPECT_EQ(Wartosc(sser->SSER_PodatekNaRachFunduszuStrefowego), Zl(1000));
}

// Unlike box 38, which keeps the grosze of 19 664,09, this tax is rounded to whole złoty.
TEST_F(SSERTest, BoxFiftyEightRoundsTheScaleTaxToWholeZloty) {
  sser->SSER_DochodInnaDzialalnosc->SetValue(Zl(100000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(sser->SSER_PodstawaOpodatkowania), Zl(100000));
  EXPECT_EQ(Wartosc(sser->SSER_KwZmniejszajacaPodatek), Zl(361, 99));
  EXPECT_EQ(Wartosc(sser->SSER_Podatek), Zl(19664));
  // The tax here has its own choice of scale or linear rate, separate from the one for box 38; 1
  // is the linear rate.
  sser->SSER_pp1Podatek->SetCalcLockByUser(true);
  sser->SSER_pp1Podatek->SetValue(1);
  sser->SSER_DochodInnaDzialalnosc->SetValue(Zl(1003));
  f.Przelicz();
  EXPECT_EQ(Wartosc(sser->SSER_Podatek), Zl(191));  // 190,57
}

TEST_F(SSERTest, TheSmallOrMediumEntryIsTakenAndBothExemptionFormsAreReported) {
  sser->SSER_InformacjaOPrzedsiebiorcy->Srednim->SetValue(true);
  sser->SSER_ppDochodNieobjetyRozliczeniemMalyLubSredniPrzeds->SetValue(Zl(4000));
  sser->SSER_WielkoscZwolnieniaKwotowo->SetValue(Zl(5000));
  f.Przelicz();
  // The figure for a large enterprise must stay empty, so that the typed 4 000 is the one taken
  // over.
  EXPECT_TRUE(sser->SSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds->Empty());
  EXPECT_EQ(Wartosc(sser->SSER_DochodNieobjetyRozliczeniem), Zl(4000));
  EXPECT_EQ(Wartosc(sser->SSER_DochodJakiBylbyMozliwyDoZwolnienia), Zl(4000));  // the smaller of 43 and 46
  EXPECT_TRUE(Komunikaty(sser->SSER_WielkoscZwolnieniaKwotowo).isEmpty());
  // The message about using both forms of exemption must appear even outside the all-errors mode.
  f.set->SetCheckAllErrors(false);
  sser->SSER_WielkoscZwolnieniaProcentowo->SetValue(10);
  f.Przelicz();
  // With both forms filled in, the percentage decides: 10% of 4 000 is 400, and the typed 5 000 no
  // longer counts.
  EXPECT_EQ(Wartosc(sser->SSER_DochodJakiBylbyMozliwyDoZwolnienia), Zl(400));
  EXPECT_EQ(Komunikaty(sser->SSER_WielkoscZwolnieniaKwotowo, errLow).size(), 1);
}

// --- checks -------------------------------------------------------------------------------

TEST_F(SSERTest, TheHeaderChecks) {
  // Nothing has been typed yet, so these messages come from the fixture's all-errors mode alone.
  EXPECT_EQ(Komunikaty(sser->SSER_ZaRokPodatkowyOd, errLow), QStringList{U("Nie podano daty \"Od\".")});
  EXPECT_EQ(Komunikaty(sser->SSER_NumerZezwolenia, errLow), QStringList{U("Nie podano numeru zezwolenia.")});
  EXPECT_EQ(Komunikaty(sser->SSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5, errLow).size(), 1);
  EXPECT_TRUE(Komunikaty(sser->SSER_InformacjaOSkaladajacym, errLow).isEmpty());  // chosen by PIT-36
  EXPECT_EQ(Komunikaty(sser->SSER_InformacjaOPrzedsiebiorcy, errLow).size(), 1);
  // The dates are put in reverse order on purpose, to replace the missing-date message with the
  // one about their order.
  sser->SSER_ZaRokPodatkowyOd->SetAsText(QStringLiteral("2017-12-31"));
  sser->SSER_ZaRokPodatkowyDo->SetAsText(QStringLiteral("2017-01-01"));
  // A named form of aid without amounts is reported on the last of the three amount boxes, with a
  // text that gives the range of boxes.
  sser->SSER_InnaPomoc->SetValue(QStringLiteral("dotacja"));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(sser->SSER_ZaRokPodatkowyDo),
            QStringList{U("Data \"Do\" jest wcześniejsza od daty \"Od\" - popraw wprowadzone dane.")});
  EXPECT_EQ(Komunikaty(sser->SSER_InnaPomocRokZlozeniaInformacji, errLow),
            QStringList{U("Wymieniono inne formy pomocy a nie podano kwot w poz. %1 - %2.")
                            .arg(sser->SSER_InnaPomocWOkresieOdDo->NumerPola(),
                                 sser->SSER_InnaPomocRokZlozeniaInformacji->NumerPola())});
  // The opposite case: an amount stands without a name, so the message moves to the name box. One
  // amount in any of the three columns is enough, here the tax year's.
  sser->SSER_InnaPomoc->SetNull(true);
  sser->SSER_InnaPomocRokPodatkowy->SetValue(Zl(1));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(sser->SSER_InnaPomoc, errLow), QStringList{U("Nie wymieniono innych form pomocy.")});
  EXPECT_TRUE(Komunikaty(sser->SSER_InnaPomocRokZlozeniaInformacji, errLow).isEmpty());
}

TEST_F(SSERTest, TheCompanyBlocksCheckTheirNumbers) {
  // With the NIP weights 6, 5, 7, 2, 3, 4, 5, 6, 7 the first nine digits sum to 230, which leaves
  // 10 modulo 11 and so matches no check digit.
  sser->SSER_DaneSpolkiIAdresSiedziby2->SSER_NIPSpolki->SetValue(QStringLiteral("1234567890"));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(sser->SSER_DaneSpolkiIAdresSiedziby2->SSER_NIPSpolki, errMid),
            QStringList{U("Wpisano błędny NIP.")});
  // The wrong number still makes block 2 a used one, so its empty share is reported, while the
  // untouched block 1 stays silent.
  EXPECT_EQ(Komunikaty(sser->SSER_DaneSpolkiIAdresSiedziby2->SSER_Udzial, errLow),
            QStringList{U("Nie podano udziału (w %).")});
  EXPECT_TRUE(Komunikaty(sser->SSER_DaneSpolkiIAdresSiedziby1->SSER_Udzial).isEmpty());
}

// --- the annexes --------------------------------------------------------------------------

TEST_F(SSERTest, TheAnnexesAreNumberedAndCountedAndRenumberedAfterARemoval) {
  // Four SSE/A and one SSE-R/A show that each list numbers and counts its own annexes: the single
  // SSE-R/A is 01/01, not 05/05.
  for (int i = 0; i < 4; ++i) ASSERT_NE(sser->SSEAy->AddSSEA(), nullptr);
  ASSERT_NE(sser->SSERAy->AddSSERA(), nullptr);
  f.Przelicz();
  // Looks the annex up by its index at each call, so after the removal the same index reaches the
  // annex that moved into its place.
  auto nr = [this](int i) { return static_cast<TSSEA*>(sser->SSEAy->GetItem(i))->SSEA_NrZalacznika->GetValue(); };
  EXPECT_EQ(nr(0), QStringLiteral("01/04"));
  EXPECT_EQ(nr(1), QStringLiteral("02/04"));
  EXPECT_EQ(nr(3), QStringLiteral("04/04"));
  EXPECT_EQ(static_cast<TSSERA*>(sser->SSERAy->GetItem(0))->SSERA_NrZalacznika->GetValue(), QStringLiteral("01/01"));
  EXPECT_EQ(sser->SSER_IloscSSEA->GetValue(), 4);
  EXPECT_EQ(sser->SSER_IloscSSERA->GetValue(), 1);
  // Index 1 is the second annex. The ones behind it move up by one, and the recalculation rewrites
  // both halves of every number.
  ASSERT_TRUE(sser->SSEAy->RemoveItem(1));
  f.Przelicz();
  EXPECT_EQ(nr(0), QStringLiteral("01/03"));
  EXPECT_EQ(nr(1), QStringLiteral("02/03"));
  EXPECT_EQ(nr(2), QStringLiteral("03/03"));
  EXPECT_EQ(sser->SSER_IloscSSEA->GetValue(), 3);
  // A number typed otherwise is reported by the comparison.
  auto* trzeci = static_cast<TSSEA*>(sser->SSEAy->GetItem(2))->SSEA_NrZalacznika;
  // The shape is right, five characters with the slash in the middle, so only the comparison with
  // the computed 03/03 reports it.
  trzeci->SetValue(QStringLiteral("03/04"));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(trzeci, errMid),
            QStringList{U("Podano liczbę składanych załączników SSE/A niezgodną z ilością faktycznie załączonych.")});
}

TEST_F(SSERTest, ATypedCountIsComparedWithTheList) {
  // The list is empty, and this case has a text of its own; a count that merely differs from a
  // non-empty list, as with 3 against 1 below, gets another.
  sser->SSER_IloscSSEA->SetValue(2);
  f.Przelicz();
  EXPECT_EQ(Komunikaty(sser->SSER_IloscSSEA, errHigh),
            QStringList{U("Podano liczbę załączników SSE/A a faktycznie nie załączono do zestawu żadnego "
                          "załącznika SSE/A.")});
  sser->SSERAy->AddSSERA();
  sser->SSER_IloscSSERA->SetValue(3);
  f.Przelicz();
  EXPECT_EQ(Komunikaty(sser->SSER_IloscSSERA, errHigh),
            QStringList{U("Podano liczbę załączników niezgodną z ilością faktycznie załączonych SSE-R/A do tego "
                          "SSE-R.")});
}

TEST_F(SSERTest, ASavedSetRebuildsTheAnnexesByTheirExactNames) {
  // The second SSE/A stays unfilled and is the one renamed later, so the name Alfa tells which of
  // the two came back.
  auto* a1 = static_cast<TSSEA*>(sser->SSEAy->AddSSEA());
  sser->SSEAy->AddSSEA();
  auto* ra = static_cast<TSSERA*>(sser->SSERAy->AddSSERA());
  // One value is set at each level, in an SSE/A block, in an SSE-R/A cost row and on the SSE-R
  // itself, so that a loss at any depth shows after loading.
  a1->SSEA_DaneSpolkiIAdresSiedziby3->SSEA_NazwaPelnaSpolki->SetValue(QStringLiteral("Alfa"));
  ra->Koszty[4]->SSERA_WartoscKosztu->SetValue(Zl(12));
  sser->SSER_DochodSSENaPodstZezwolenia->SetValue(Zl(5));
  f.Przelicz();
  TXmlDocument doc;
  TXmlElement root = f.set->SaveToNode(&doc, TXmlElement(), true);
  ASSERT_TRUE(root);
  QByteArray xml = doc.ToBytes();
  // Guards the byte edits below: they rely on exactly two opening tags, spelled with a space after
  // the name.
  ASSERT_EQ(xml.count("<TSSEA "), 2);
  // An element of another letter case is not an annex of the list.
  const qsizetype drugi = xml.indexOf("<TSSEA ", xml.indexOf("<TSSEA ") + 1);
  // Both replacements have the length of the text they replace, so no offset shifts. The opening
  // and the closing tag change together, since XML names are case-sensitive and a mismatched pair
  // would not parse.
  xml.replace(drugi, 7, "<TSsea ");
  const qsizetype koniec = xml.indexOf("</TSSEA>", drugi);
  xml.replace(koniec, 8, "</TSsea>");
  TXmlDocument zmieniony = TXmlDocument::Parse(xml);
  ASSERT_TRUE(zmieniony.IsValid());

  // The loading set is a new one and knows only the classes registered here, which has to happen
  // before LoadFromNode creates the forms by name.
  auto target = TZestawFormularzy::Create(rroPodatnika);
  target->RegisterFormularzClass(FormularzClass<TPITSkala>());
  RejestrujSSER(target.get());
  target->LoadFromNode(zmieniony.DocumentElement(), 0);
  Przelicz(target.get());
  auto* pit = dynamic_cast<TPITSkala*>(target->GetItem(0));
  ASSERT_NE(pit, nullptr);
  // Each level is asserted before it is indexed, so a form that was not rebuilt ends the test here
  // instead of being read through an invalid pointer.
  ASSERT_EQ(pit->SSERy->GetSSERy(1)->GetCountWithoutCalcInvok(), 1);
  auto* wczytany = static_cast<TSSER*>(pit->SSERy->GetSSERy(1)->GetItem(0));
  EXPECT_EQ(Wartosc(wczytany->SSER_DochodSSENaPodstZezwolenia), Zl(5));
  // Two were saved but only the element with the exact name returns; the renamed one is passed
  // over without stopping the load of the SSE-R/A.
  ASSERT_EQ(wczytany->SSEAy->GetCountWithoutCalcInvok(), 1);
  ASSERT_EQ(wczytany->SSERAy->GetCountWithoutCalcInvok(), 1);
  EXPECT_EQ(static_cast<TSSEA*>(wczytany->SSEAy->GetItem(0))
                ->SSEA_DaneSpolkiIAdresSiedziby3->SSEA_NazwaPelnaSpolki->GetValue(),
            QStringLiteral("Alfa"));
  EXPECT_EQ(Wartosc(static_cast<TSSERA*>(wczytany->SSERAy->GetItem(0))->Koszty[4]->SSERA_WartoscKosztu), Zl(12));
}

}  // namespace uSSER_test
