// The additional child-relief refund: the contributions taken from the
// person's forms, the differences from the PIT/O annexes, the refund capped
// by the contributions and shared between two separate returns in either
// order of recalculation, user mode, and the totals of PIT-37 and PIT-36.

#include "engine/TEnumItem.h"
#include "forms/pit16a/uPIT16A.h"
#include "forms/pit36/RejestracjaPITSkala.h"
#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36_KwDoZaplaty.h"
#include "forms/pit36/TPIT36_ObliczenieZobowiazaniaPodatkowego.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci.h"
#include "forms/pito/RejestracjaPITO.h"
#include "forms/pito/TPITO.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "testing/NodeTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Due_DodatkowyZwrot_test {

namespace {

using koltar::testing::HasMessageAt;
using koltar::testing::HasNoMessagesAt;

// The second argument of FromUnits counts hundredths of a grosz, hence the factor of 100: Zl(1112,
// 4) passes 1112 and 400, which is 1112.04 and not 1112.40.
Currency Zl(std::int64_t zl, std::int64_t gr = 0) { return Currency::FromUnits(zl, gr * 100); }
// An empty box becomes nullopt, so the tests can tell a box that was left empty from one that
// holds 0.00.
std::optional<Currency> V(TPFKwotowe* p) { return p->Empty() ? std::nullopt : std::optional(p->GetValue()); }

// Holds a box at a given value against the calculation. The lock applies to nullopt as well: the
// box is then kept empty rather than left for the program to fill in.
void Trzymaj(TPFKwotowe* pole, std::optional<Currency> v) {
  pole->SetCalcLockByUser(true);
  if (v) {
    pole->SetValue(*v);
  } else {
    pole->SetEmpty(true);
  }
}

// Holds one set of forms for a test and the shortcuts to the boxes of the refund section. The
// usual order is to add the returns with Zeznanie, hold or type the inputs, call Przelicz and then
// read the results with V.
class Zwrot {
 public:
  // The three kinds of form are registered before a test can add one, because the constructor
  // finishes before Zeznanie or AddForm is called on the set.
  explicit Zwrot(TEnumRodzajRozliczenia pRodzaj) : set(TZestawFormularzy::Create(pRodzaj)) {
    RejestrujPITSkala(set.get());
    RejestrujPITO(set.get());
    RejestrujPIT16A(set.get());
  }
  // Adds a return for the given person and ticks both its kind and its method of taxation, so no
  // test depends on what a new form has chosen. Without further arguments it is a PIT-37 taxed
  // individually.
  TPITSkala* Zeznanie(TKogoDane pKogo, bool pit37 = true, bool wspolnie = false) {
    auto* z = static_cast<TPITSkala*>(set->AddForm(FormularzClass<TPITSkala>(), pKogo));
    Zaznacz(z, pit37 ? "PITSkala_CzymJestem.JestemPIT37" : "PITSkala_CzymJestem.JestemPIT36");
    Zaznacz(z, wspolnie ? "PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZyjacym"
                        : "PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne");
    return z;
  }
  // ASSERT_NE can be used in this helper because it returns void. A path that does not resolve
  // records a fatal failure and leaves the helper, but the calling test goes on running.
  static void Zaznacz(TPITSkala* z, const char* sciezka) {
    auto* opcja = dynamic_cast<TEnumItem*>(z->FindMember(QString::fromLatin1(sciezka)));
    ASSERT_NE(opcja, nullptr) << sciezka;
    opcja->SetValue(true);
  }
  // k is the column, 1 or 2. On the spouse's separate return column 1 holds the spouse's own
  // amounts, as the tests of separate returns use it.
  static TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* K(TPITSkala* z, int k) {
    return z->DodatkowyZwrotZTytuluUlgiNaDzieci->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow
        ->GetDodatkowyZwrotZTytuluUlgiNaDzieci(k);
  }
  static TPFKwotowe* Roznica(TPITSkala* z, int k) { return K(z, k)->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod; }
  static TPFKwotowe* Skladki(TPITSkala* z, int k) { return K(z, k)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow; }
  // The choice between the program's calculation and the user's own is reached through column 1,
  // and the tests use that one choice for the whole return.
  static TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci* Tryb(TPITSkala* z) {
    return K(z, 1)->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci;
  }
  // The differences and the contributions of both columns, held.
  static void Dane(TPITSkala* z, std::optional<Currency> d1, std::optional<Currency> d2, std::optional<Currency> s1,
                   std::optional<Currency> s2) {
    Trzymaj(Roznica(z, 1), d1);
    Trzymaj(Roznica(z, 2), d2);
    Trzymaj(Skladki(z, 1), s1);
    Trzymaj(Skladki(z, 2), s2);
  }
  // Works on the whole set rather than on one return, so a single call covers the returns of both
  // spouses.
  void Przelicz() { koltar::testing::Drain(set.get()); }

  std::unique_ptr<TZestawFormularzy> set;
};

// The four places are filled, in this order, with the numbers of the reduced refund box, the two
// contribution boxes and the box with the other spouse's refund.
const char16_t* const kPomniejszona =
    u"W poz. %s skorygowano przys\u0142uguj\u0105c\u0105 kwot\u0119 r\u00f3\u017cnicy do sumy kwot z poz. %s i %s "
    u"pomniejszon\u0105 o kwot\u0119 z poz. %s.";

// Two separate returns: the taxpayer's takes the refund first, the spouse's
// gets what the common contributions leave; the two settle in one
// recalculation to the same values whichever return the set holds (and
// recalculates) first.
class Osobno : public ::testing::TestWithParam<bool> {};

// Both returns hold the same common contributions of 1000. The taxpayer's difference of 700 fits
// and is refunded in full, which leaves 1000 - 700 = 300, so the spouse's 600 is cut to 300.
// Swapping the order in which the returns are added must not change these figures.
TEST_P(Osobno, TheTaxpayersReturnTakesTheRefundFirstAndTheSpousesTheRest) {
  Zwrot f(rroMalzonkowOsobno);
  const bool podatnikPierwszy = GetParam();
  TPITSkala* pierwsze = f.Zeznanie(podatnikPierwszy ? kdPod : kdMal);
  TPITSkala* drugie = f.Zeznanie(podatnikPierwszy ? kdMal : kdPod);
  TPITSkala* pod = podatnikPierwszy ? pierwsze : drugie;
  TPITSkala* mal = podatnikPierwszy ? drugie : pierwsze;
  // The spouse's data are entered first under both parameters, so what varies between the runs is
  // the order of the forms in the set.
  Zwrot::Dane(mal, Zl(600), std::nullopt, Zl(1000), Zl(0));
  Zwrot::Dane(pod, Zl(700), std::nullopt, Zl(1000), Zl(0));
  // Full checking is switched on before the recalculation whose messages are read below.
  f.set->SetCheckAllErrors(true);
  f.Przelicz();
  EXPECT_EQ(V(pod->PIT36PIT37_PrzyslugKwRoznicy()), Zl(700));
  // The pp box on each return shows the refund of the other one: 700 on the spouse's return and
  // 300 on the taxpayer's.
  EXPECT_EQ(V(mal->PIT36PIT37_ppPrzyslugKwRoznicy()), Zl(700));
  EXPECT_EQ(V(mal->PIT36PIT37_PrzyslugKwRoznicy()), Zl(300));
  EXPECT_EQ(V(pod->PIT36PIT37_ppPrzyslugKwRoznicy()), Zl(300));
  TPFKwotowe* z = mal->PIT36PIT37_PrzyslugKwRoznicy();
  EXPECT_THAT(z, HasMessageAt(errInfo, TError::FormatDefensively(
                                           QString::fromUtf16(kPomniejszona),
                                           {z->NumerPola(), Zwrot::Skladki(mal, 1)->NumerPola(),
                                            Zwrot::Skladki(mal, 2)->NumerPola(),
                                            mal->PIT36PIT37_ppPrzyslugKwRoznicy()->NumerPola()})));
  // The taxpayer's 700 was not reduced, so that box must carry no information message.
  EXPECT_THAT(pod->PIT36PIT37_PrzyslugKwRoznicy(), HasNoMessagesAt(errInfo));
  // The spouse's difference changes: only the spouse's refund follows.
  Trzymaj(Zwrot::Roznica(mal, 1), Zl(100));
  f.Przelicz();
  EXPECT_EQ(V(pod->PIT36PIT37_PrzyslugKwRoznicy()), Zl(700));
  EXPECT_EQ(V(mal->PIT36PIT37_PrzyslugKwRoznicy()), Zl(100));
}

// The generator gives readable test names in place of 0 and 1; GoogleTest accepts letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(Kolejnosc, Osobno, ::testing::Bool(),
                         [](const auto& i) { return std::string(i.param ? "TaxpayerFirst" : "SpouseFirst"); });

// One joint return adds up both columns: the differences give 300 + 200 = 500, the contributions
// 400 + 0 = 400, and the refund is the smaller sum. No other return takes a share, so the message
// names three boxes and not four.
TEST(DodatkowyZwrot, JointTaxationCapsTheRefundAtBothContributions) {
  Zwrot f(rroMalzonkowRazem);
  TPITSkala* z = f.Zeznanie(kdPod, true, true);
  Zwrot::Dane(z, Zl(300), Zl(200), Zl(400), Zl(0));
  f.set->SetCheckAllErrors(true);
  f.Przelicz();
  EXPECT_EQ(V(z->PIT36PIT37_PrzyslugKwRoznicy()), Zl(400));
  EXPECT_THAT(z->PIT36PIT37_PrzyslugKwRoznicy(),
              HasMessageAt(errInfo, TError::FormatDefensively(
                                        QStringLiteral("W poz. %s skorygowano przys\u0142uguj\u0105c\u0105 kwot\u0119 "
                                                       "r\u00f3\u017cnicy do sumy kwot z poz. %s i %s."),
                                        {z->PIT36PIT37_PrzyslugKwRoznicy()->NumerPola(), Zwrot::Skladki(z, 1)->NumerPola(),
                                         Zwrot::Skladki(z, 2)->NumerPola()})));
}

TEST(DodatkowyZwrot, WithoutAnyPITOTheDifferencesTheContributionsAndTheRefundStayEmpty) {
  Zwrot f(rroPodatnika);
  TPITSkala* z = f.Zeznanie(kdPod);
  // Social contributions of 500 are entered on purpose: with no PIT/O on the return they must not
  // reach the contributions box of the refund.
  z->OdliczeniaOdDochoduStratMalzonkow->GetDochody(1)->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS->SetValue(Zl(500));
  f.Przelicz();
  EXPECT_EQ(V(Zwrot::Roznica(z, 1)), std::nullopt);
  EXPECT_EQ(V(Zwrot::Roznica(z, 2)), std::nullopt);
  EXPECT_EQ(V(Zwrot::Skladki(z, 1)), std::nullopt);
  EXPECT_EQ(V(z->PIT36PIT37_PrzyslugKwRoznicy()), std::nullopt);
  // With no refund to add, the total has to equal the overpayment. Comparing the two boxes covers
  // an empty overpayment too.
  EXPECT_EQ(V(z->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT37_LacznaKwZwrotu), V(z->ObliczenieZobowiazaniaPodatkowego->PIT37_Nadplata));
}

// A child for the whole year on the PIT/O of a return without tax: the whole
// entitled relief is the difference, the refund is capped by the
// contributions; user mode then drops every amount the calculation wrote.
TEST(DodatkowyZwrot, TheDifferenceComesFromThePITOAndUserModeDropsTheCalculatedAmounts) {
  Zwrot f(rroPodatnika);
  TPITSkala* z = f.Zeznanie(kdPod);
  // With the tax held at 0 there is nothing to deduct the relief from, so the full amount of the
  // relief is left as the difference.
  Trzymaj(z->ObliczeniePodatku->PIT36PIT37_Podatek, Zl(0));
  auto* pito = dynamic_cast<TPITO*>(z->AnnexList(QStringLiteral("TPITO"))->AddItem());
  ASSERT_NE(pito, nullptr);
  // The child is counted from 0 and the person from 1: this is the first child and the column of
  // the taxpayer.
  pito->GetPITO_DaneIdentyfikacyjneDziecka(0)->GetOdliczeniePIT(1)->PITO_OdliczenieCalyRok->SetValue(true);
  z->OdliczeniaOdDochoduStratMalzonkow->GetDochody(1)->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS->SetValue(Zl(500));
  f.Przelicz();
  EXPECT_EQ(V(Zwrot::Roznica(z, 1)), Zl(1112, 4));
  EXPECT_EQ(V(Zwrot::K(z, 1)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow->PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37), Zl(500));
  EXPECT_EQ(V(Zwrot::Skladki(z, 1)), Zl(500));
  // The refund is the smaller of the difference, 1112.04, and the contributions, 500.
  EXPECT_EQ(V(z->PIT36PIT37_PrzyslugKwRoznicy()), Zl(500));
  EXPECT_TRUE(z->PIT36PIT37_PrzyslugKwRoznicy()->IsResultField());

  // Switching to the user's own calculation must empty both the difference and the refund, and the
  // refund box stops being a result field so that an amount can be typed into it.
  Zwrot::Tryb(z)->KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie->SetValue(true);
  f.Przelicz();
  EXPECT_EQ(V(Zwrot::Roznica(z, 1)), std::nullopt);
  EXPECT_EQ(V(z->PIT36PIT37_PrzyslugKwRoznicy()), std::nullopt);
  EXPECT_FALSE(z->PIT36PIT37_PrzyslugKwRoznicy()->IsResultField());
}

// PIT-16A: the paid amounts count at 7.75 of the 9 per cent, less what was
// deducted; a negative total is 0.00.
struct TPIT16A {
  const char* Nazwa;
  std::int64_t Odliczona;
  std::int64_t OczekiwaneGr;
};
class PIT16A : public ::testing::TestWithParam<TPIT16A> {};

// For 300 paid a month the year gives 3600 * 7.75 / 9 = 3100.00. Deducting 258.33 twelve times
// takes off 3099.96 and leaves 0.04; deducting 300 takes off 3600, and the -500 becomes 0.
// Rounding each month's share to 258.33 would lose the 0.04, so the first case also guards the
// precision of the sum.
TEST_P(PIT16A, TheHealthContributionsOfTheLumpSumCountAtTheirDeductiblePart) {
  Zwrot f(rroPodatnika);
  TPITSkala* z = f.Zeznanie(kdPod);
  auto* pit16a = dynamic_cast<::TPIT16A*>(f.set->AddForm(FormularzClass<::TPIT16A>(), kdPod));
  ASSERT_NE(pit16a, nullptr);
  for (int m = 0; m < 12; ++m) {
    pit16a->PIT16A_ZaplaconaKwotaSkladki[m]->SetValue(Zl(300));
    // The whole amount goes into the second argument: 25833 grosze times 100 stands for 258.33.
    pit16a->PIT16A_OdliczonaKwotaSkladki[m]->SetValue(Currency::FromUnits(0, GetParam().Odliczona * 100));
  }
  f.Przelicz();
  EXPECT_EQ(V(Zwrot::K(z, 1)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow->PIT36PIT37_ppSkladNaUbezpZdrowPIT16A),
            Currency::FromUnits(0, GetParam().OczekiwaneGr * 100));
}

INSTANTIATE_TEST_SUITE_P(Skladki, PIT16A,
                         ::testing::Values(TPIT16A{"ShareOfThePaid", 25833, 4}, TPIT16A{"MoreDeducted", 30000, 0}),
                         [](const auto& i) { return std::string(i.param.Nazwa); });

// A refund of 1500 against 1000 payable brings the payable amount down to 0 and leaves 1500 - 1000
// = 500 as the total refund.
TEST(DodatkowyZwrot, PIT36OffsetsTheRefundAgainstTheAmountPayable) {
  Zwrot f(rroPodatnika);
  TPITSkala* z = f.Zeznanie(kdPod, false);
  Zwrot::Tryb(z)->KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie->SetValue(true);
  Trzymaj(z->KwDoZaplaty->PIT36_KwotaDoZaplaty, Zl(1000));
  Trzymaj(z->KwDoZaplaty->PIT36_Nadplata, Zl(0));
  // This recalculation lets the switch to the user's mode take effect, which empties calculated
  // amounts, before the refund is typed. The second one then works from the typed 1500 and must
  // leave it in place.
  f.Przelicz();
  z->PIT36PIT37_PrzyslugKwRoznicy()->SetValue(Zl(1500));
  f.Przelicz();
  EXPECT_EQ(V(z->PIT36PIT37_PrzyslugKwRoznicy()), Zl(1500));
  EXPECT_EQ(V(z->KwDoZaplaty->PIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy), Zl(0));
  EXPECT_EQ(V(z->KwDoZaplaty->PIT36_LacznaKwZwrotu), Zl(500));
  // The total refund box of PIT-37 has to be disabled on a PIT-36, which shows its total under
  // KwDoZaplaty.
  EXPECT_FALSE(z->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT37_LacznaKwZwrotu->Enabled());
}

// The full check asks for the contribution choice while there is a
// difference, and the total refund with a refund in it is pointed out.
TEST(DodatkowyZwrot, TheFullCheckAsksForTheChoiceAndPointsOutTheTotalRefund) {
  Zwrot f(rroPodatnika);
  TPITSkala* z = f.Zeznanie(kdPod);
  // The difference of 300 lies below the contributions of 1000, so the refund is 300 with no cut.
  // The contributions are held directly, which leaves the choice in their section unmade and gives
  // the check something to ask for.
  Trzymaj(Zwrot::Roznica(z, 1), Zl(300));
  Trzymaj(Zwrot::Skladki(z, 1), Zl(1000));
  f.set->SetCheckAllErrors(true);
  f.Przelicz();
  TPoleFormularza* wybor = Zwrot::K(z, 1)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow->PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow;
  EXPECT_THAT(wybor, HasMessageAt(errLow, TError::FormatDefensively(QStringLiteral("Nie dokonano wyboru w poz. %s."),
                                                                    {wybor->NumerPola()})));
  EXPECT_EQ(V(z->PIT36PIT37_PrzyslugKwRoznicy()), Zl(300));
  TPFKwotowe* razem = z->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT37_LacznaKwZwrotu;
  EXPECT_EQ(V(razem), Zl(300));
  // The message is compared by its beginning, so the count makes sure that it is the single one at
  // this level. Reading it with value(0) gives an empty string if there is none, and the test then
  // fails without reading past the end.
  EXPECT_EQ(koltar::testing::MessagesOf(razem, errInfo).size(), 1);
  EXPECT_TRUE(koltar::testing::MessagesOf(razem, errInfo).value(0).startsWith(
      QStringLiteral("Uwaga: na zeznaniu wykazano \u0142\u0105czn\u0105 kwot\u0119 zwrotu")));
}

TEST(DodatkowyZwrot, UnderJointTaxationTheSpousesSeparateAmountIsReported) {
  Zwrot f(rroMalzonkowRazem);
  TPITSkala* z = f.Zeznanie(kdPod, true, true);
  // On a joint return there is no separate refund of the spouse, so any amount typed here has to
  // be reported, at the errMid level.
  z->PIT36PIT37_ppPrzyslugKwRoznicy()->SetValue(Zl(100));
  f.set->SetCheckAllErrors(true);
  f.Przelicz();
  EXPECT_THAT(z->PIT36PIT37_ppPrzyslugKwRoznicy(),
              HasMessageAt(errMid, TError::FormatDefensively(
                                       QStringLiteral("Poz. %s nie wype\u0142nia si\u0119 w przypadku wybrania "
                                                      "\u0142\u0105cznego opodatkowania dochod\u00f3w "
                                                      "ma\u0142\u017conk\u00f3w."),
                                       {z->PIT36PIT37_ppPrzyslugKwRoznicy()->NumerPola()})));
}

TEST(DodatkowyZwrot, TheSpousesSeparateReturnFollowsTheModeChosenOnTheOther) {
  Zwrot f(rroMalzonkowOsobno);
  TPITSkala* pod = f.Zeznanie(kdPod);
  TPITSkala* mal = f.Zeznanie(kdMal);
  // Both returns settle before the choice is changed, so what follows is the effect of that change
  // alone.
  f.Przelicz();
  Zwrot::Tryb(pod)->KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(Zwrot::Tryb(mal)->KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie->Value());
  // The mode taken over from the other return must not turn the choice into a result field,
  // because the spouse can still change it, as the next step does.
  EXPECT_FALSE(Zwrot::Tryb(mal)->IsResultField());
  // The link works in both directions: a choice made on the spouse's return has to come back to
  // the taxpayer's.
  Zwrot::Tryb(mal)->KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(Zwrot::Tryb(pod)->KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram->Value());
}

}  // namespace

}  // namespace Due_DodatkowyZwrot_test
