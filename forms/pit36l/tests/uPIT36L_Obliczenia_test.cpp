// PIT-36L boxes 13 to 57: income from PIT/B, PIT/ZG and PIT/DS, the caps of
// contributions and IKZE, the research-and-development deduction, lost
// reliefs, the base and the 19% tax, the foreign-tax credit, health
// contributions, the art. 27g relief computed by the user or on a copy of the
// whole settlement, advances, lump-sum taxes, the settlement and the monthly
// advances; and part C.2 of PIT/ZG filled from PIT/B.

#include <gmock/gmock.h>

#include "engine/ECalcEngineError.h"

#include <stdexcept>

#include "forms/pit36l/tests/PIT36LFixture.h"
#include "forms/pit38/UPIT38.h"
#include "taxyear/Tq2017_KopiaZestawu.h"

namespace uPIT36L_Obliczenia_test {

using namespace pit36l_test;
using koltar::testing::HasMessageAt;
using koltar::testing::HasNoMessagesAt;
using ::testing::IsEmpty;

namespace {

// Tests build a small settlement with B, Zagr and ZG, run P, and then read the boxes of the return
// and the messages on them. An amount read with W is optional, so a box holding zero and an empty
// box are two different results, and the tests tell them apart. Where only a late step of the
// calculation matters, a test puts an intermediate box in place with Trzymaj, and that value
// survives the next P, so nothing before it has to be built.
class PIT36LCalc : public ::testing::Test {
 protected:
  TPIT36L* pit() const { return f.pit; }
  // A PIT/B with domestic revenue and costs of its first business.
  TPITB* B(Currency pPrzych, Currency pKoszty) {
    // Each call adds another PIT/B to the return. Both domestic boxes are written even when the
    // amount is zero, so B(Zl(0), Zl(0)) gives boxes that hold zero, while a bare f.DodajB()
    // leaves them empty. The difference matters to tests that expect an empty result.
    TPITB* b = f.DodajB();
    b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(pPrzych);
    b->DG(1)->PITB_KosztyDG->PITB_ppKrajKosztyDG->SetValue(pKoszty);
    return b;
  }
  // The foreign part of business k of a PIT/B.
  static void Zagr(TPITB* b, int k, const QString& pKraj, Currency pPrzych, Currency pKoszty) {
    // Fills a business that already exists on the annex, and k counts from 1. The country is
    // stored as passed, so tests can vary its letter case. Costs are written even when they are
    // zero.
    b->DG(k)->PITB_PrzychDG->PITB_ppZagrKraj->SetValue(pKraj);
    b->DG(k)->PITB_PrzychDG->PITB_ppZagrPrzychDG->SetValue(pPrzych);
    b->DG(k)->PITB_KosztyDG->PITB_ppZagrKosztyDG->SetValue(pKoszty);
  }
  // The tax is optional because an empty tax box and a tax of 0,00 behave differently: the empty
  // one gets a message asking for the amount. The country may also be blank, which the tests of
  // part C.2 and of the listed countries rely on.
  TPITZG* ZG(const QString& pKraj, std::optional<Currency> pPodatek = std::nullopt) {
    auto* zg = dynamic_cast<TPITZG*>(pit()->PIT36L_PITyZG->AddPITZG());
    EXPECT_NE(zg, nullptr);
    zg->Panstwo->SetValue(pKraj);
    if (pPodatek) zg->PIT36L->PITZG_PodatekDGLin->SetValue(*pPodatek);
    return zg;
  }
  // Results and messages reflect the input as of the last call, so a test that changes a box calls
  // this again before it checks anything.
  void P() { f.Przelicz(); }

  // GoogleTest builds a new fixture object for each test, so annexes and held values do not carry
  // over from one test to the next.
  PIT36LFixture f;
};

}  // namespace

// --- income and the base -------------------------------------------------------------------------

TEST_F(PIT36LCalc, BusinessIncomeFromPITBAndTheBaseAndTax) {
  // Income is 100 000 - 60 000 = 40 000, the 19% tax is 7 600, and the 1% request may take up to
  // 76. With a profit the loss box stays empty instead of showing zero, and so does the foreign
  // revenue box, as no foreign part was filled.
  B(Zl(100000), Zl(60000));
  P();
  EXPECT_EQ(W(pit()->PIT36L_ppPrzychDG), Zl(100000));
  EXPECT_EQ(W(pit()->PIT36L_PrzychDG), Zl(100000));
  EXPECT_EQ(W(pit()->PIT36L_KosztyDG), Zl(60000));
  EXPECT_EQ(W(pit()->PIT36L_DochodDG), Zl(40000));
  EXPECT_TRUE(pit()->PIT36L_StrataDG->Empty());
  EXPECT_TRUE(pit()->PIT36L_ppPrzychDGZZagr->Empty());
  EXPECT_EQ(W(pit()->PIT36L_DochodPoOdliczeniach), Zl(40000));
  EXPECT_EQ(W(pit()->PIT36L_PodstawaObliczeniaPodatku), Zl(40000));
  EXPECT_EQ(W(pit()->PIT36L_ObliczonyPodatek), Zl(7600));
  EXPECT_EQ(W(pit()->PIT36L_PodatekNalezny), Zl(7600));
  // The 1% request reads the tax due of the return.
  EXPECT_EQ(pit()->OPP->MaxKwotaOPP(), Zl(76));
  // The computed 13a typed over names PIT/B.
  Trzymaj(pit()->PIT36L_ppPrzychDG, Zl(5));
  P();
  EXPECT_THAT(pit()->PIT36L_ppPrzychDG,
              HasMessageAt(errHigh, U8("Do poz. %1 zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT/B. "
                                       "Proszę wypełnić odpowiednie pozycje w załączniku(-ach) PIT/B.")
                                        .arg(pit()->PIT36L_ppPrzychDG->NumerPola())));
}

// At break-even both boxes hold 0,00. This is the one case where income and loss are filled
// together, and with a profit the loss box is empty.
TEST_F(PIT36LCalc, EqualRevenueAndCostsGiveZeroIncomeAndZeroLoss) {
  B(Zl(1000), Zl(1000));
  P();
  EXPECT_EQ(W(pit()->PIT36L_DochodDG), Zl(0));
  EXPECT_EQ(W(pit()->PIT36L_StrataDG), Zl(0));
}

// Box 11 ticked with a PIT/Z whose PIT/B holds no amounts (a PIT/Z cannot
// stay on PIT-36L without a PIT/B): 13a and 14a follow PIT/Z, the PIT/Z
// income takes out no foreign PIT/B amounts (they count as 0), and the
// business income is that total, not 13a - 14a.
TEST_F(PIT36LCalc, BoxElevenTakesThePITZTotalsWithNoPITBForeignAmounts) {
  pit()->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f->SetValue(true);
  f.DodajB();
  TPITZ* z = f.DodajZ();
  ASSERT_NE(z, nullptr);
  auto* c1 = z->C()->C1();
  Trzymaj(c1->PITZ_PrzychodZPITB->PITZ_ppKrajPrzychodZPITB, Zl(50000));
  Trzymaj(c1->PITZ_KosztyZPITB->PITZ_ppKrajKosztyZPITB, Zl(20000));
  // The income is deliberately not 50 000 - 20 000 = 30 000. With 33 000 the later checks show
  // whether the business income was taken from the PIT/Z total or subtracted again from 13a and
  // 14a.
  Trzymaj(c1->PITZ_DochodZPITB, Zl(33000));
  P();
  EXPECT_EQ(W(z->C()->C3()->PITZ_LacznyDochodArt44Ust7f), Zl(33000));
  EXPECT_EQ(W(pit()->PIT36L_ppPrzychDG), Zl(50000));
  EXPECT_EQ(W(pit()->PIT36L_ppKosztyDG), Zl(20000));
  EXPECT_EQ(W(pit()->PIT36L_LacznyDochodPITZArt44Ust7F), Zl(33000));
  EXPECT_TRUE(pit()->PIT36L_LacznaStrataPITZArt44Ust7F->Empty());
  EXPECT_EQ(W(pit()->PIT36L_DochodDG), Zl(33000));
  EXPECT_TRUE(pit()->PIT36L_StrataDG->Empty());
  // Without the tick the return reads the empty PIT/B instead.
  pit()->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f->SetValue(false);
  P();
  EXPECT_TRUE(pit()->PIT36L_ppPrzychDG->Empty());
  EXPECT_TRUE(pit()->PIT36L_LacznyDochodPITZArt44Ust7F->Empty());
  EXPECT_TRUE(pit()->PIT36L_DochodDG->Empty());
}

// The second argument of FromUnits counts ten-thousandths, so the held income is 12 345,50. Half a
// zloty rounds up to a base of 12 346, and 19% of that is 2 345,74. Taxing the unrounded income
// would give about 2 345,65, so the expected tax also proves that rounding comes first.
TEST_F(PIT36LCalc, TheBaseIsRoundedToWholeZlotyAndTaxedAt19Percent) {
  Trzymaj(pit()->PIT36L_DochodDoOpodatkowania, Currency::FromUnits(12345, 5000));
  P();
  EXPECT_EQ(W(pit()->PIT36L_PodstawaObliczeniaPodatku), Zl(12346));
  EXPECT_EQ(W(pit()->PIT36L_ObliczonyPodatek), Currency::FromUnits(2345, 7400));
}

// One row of the table of caps. A zero in straty or skladki means that the box is left untouched,
// and a nullptr text means that no info message at all may appear on that box.
struct CapCase {
  // Becomes the suffix of the test's name, so it has to be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  Currency przychod;      // PIT/B domestic revenue, no costs
  Currency straty;        // 23a
  Currency skladki;       // 24a
  Currency ikze;          // 26a
  Currency oczekiwane24;
  Currency oczekiwane26;
  const char* info24a;    // nullptr: none; %1 the amount
  const char* info26a;
};

// Adds the table row to the common fixture, so the parameterised test can use the same helpers as
// the plain ones.
class PIT36LCaps : public PIT36LCalc, public ::testing::WithParamInterface<CapCase> {};

// The deductions are taken in order: losses first, then contributions, then IKZE, each out of what
// the earlier ones left of the income. The amounts are typed into the input boxes, and the boxes
// that carry the cut amount are compared with the row.
TEST_P(PIT36LCaps, ContributionsAndIKZEAreCutToTheRoomLeft) {
  const CapCase& c = GetParam();
  B(c.przychod, Zl(0));
  if (c.straty > Zl(0)) pit()->PIT36L_ppStratyZLatUbieglychDG->SetValue(c.straty);
  if (c.skladki > Zl(0)) pit()->PIT36L_pp1SkladkiZUS->SetValue(c.skladki);
  // Written even when it is zero, unlike the two boxes above, so box 26 always has a value to
  // compare, 0,00 included.
  pit()->PIT36L_ppWplatyNaKontoIKZE->SetValue(c.ikze);
  P();
  // With no contributions typed in, the state of box 24 is not part of the row, so it is left
  // unchecked.
  if (c.skladki > Zl(0)) {
    EXPECT_EQ(W(pit()->PIT36L_SkladkiZUS), c.oczekiwane24);
  }
  EXPECT_EQ(W(pit()->PIT36L_WplatyNaKontoIKZE), c.oczekiwane26);
  // The whole list of info messages is compared, so a second message or one on the wrong box fails
  // the test as surely as a wrong text.
  EXPECT_EQ(MessagesOf(pit()->PIT36L_pp1SkladkiZUS, errInfo),
            c.info24a ? QStringList{U8(c.info24a)} : QStringList{});
  EXPECT_EQ(MessagesOf(pit()->PIT36L_ppWplatyNaKontoIKZE, errInfo),
            c.info26a ? QStringList{U8(c.info26a)} : QStringList{});
}

// Row one: 8 000 - 1 000 of losses leaves 7 000 for contributions of 10 000. Row two: income is
// ample, so the limit of 5 115,60 cuts 6 000. Row three: 3 000 is within the limit but the income
// is 2 000. Row four: 5 000 - 4 000 of contributions leaves 1 000 for an IKZE of 3 000. The two
// income rows differ in text, depending on whether other deductions were made. The amount in the
// first text has no-break spaces, so ordinary ones would not match.
INSTANTIATE_TEST_SUITE_P(
    PIT36L, PIT36LCaps,
    ::testing::Values(
        CapCase{"ContributionsAboveIncomeLessLosses", Zl(8000), Zl(1000), Zl(10000), Zl(0), Zl(7000), Zl(0),
                "Kwotę składek na ubezpieczenia społeczne (tj. kwotę 10\u00a0000,00\u00a0zł) skorygowano do wysokości "
                "dochodu pomniejszonego o straty z lat ubiegłych.",
                nullptr},
        CapCase{"IKZEAboveTheLimit", Zl(50000), Zl(0), Zl(0), Zl(6000), Zl(0), Currency::FromUnits(5115, 6000), nullptr,
                "Kwotę wpłat na indywidualne konto zabezpieczenia emerytalnego (IKZE) skorygowano do wysokości limitu "
                "5115,60 zł."},
        CapCase{"IKZECutToTheIncome", Zl(2000), Zl(0), Zl(0), Zl(3000), Zl(0), Zl(2000), nullptr,
                "Kwotę wpłat na indywidualne konto zabezpieczenia emerytalnego (IKZE) skorygowano do wysokości "
                "dochodu."},
        CapCase{"IKZECutToTheIncomeLessDeductions", Zl(5000), Zl(0), Zl(4000), Zl(3000), Zl(4000), Zl(1000), nullptr,
                "Kwotę wpłat na indywidualne konto zabezpieczenia emerytalnego (IKZE) skorygowano do wysokości "
                "dochodu pomniejszonego o inne odliczenia od dochodu."}),
    [](const ::testing::TestParamInfo<CapCase>& i) { return std::string(i.param.name); });

TEST_F(PIT36LCalc, TheResearchDeductionIsCappedAtTheIncomeAfterDeductions) {
  // Both inputs of the cap are held, 3 000 of room against 5 000 of costs, so the test needs
  // neither a PIT/B nor a PIT/BR.
  Trzymaj(pit()->PIT36L_DochodPoOdliczeniach, Zl(3000));
  Trzymaj(pit()->PIT36L_KwKosztKwalifikWykazNaPITBR, Zl(5000));
  TPFKwotowe* b29 = pit()->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk;
  // Until the user answers the additional question nothing is deducted: box 29 stays empty, which
  // is not the same as 0,00, and a low-level message asks for the amount.
  P();
  EXPECT_TRUE(b29->Empty());
  EXPECT_THAT(b29, HasMessageAt(errLow, U8("Nie podano kwoty odliczenia z tytułu kosztów kwalifikowanych w roku "
                                           "podatkowym pomimo wypełnienia poz. %1. Jeśli kwota nie podlega odliczeniu w "
                                           "roku podatkowym, wpisz 0,00.")
                                            .arg(pit()->PIT36L_KwKosztKwalifikWykazNaPITBR->NumerPola())));
  // The answer Tak makes the program fill in the largest amount allowed, the smaller of 5 000 and
  // 3 000. The info message names both boxes, and the taxable income falls to 3 000 - 3 000 = 0.
  pit()->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan->Tak->SetValue(true);
  P();
  EXPECT_EQ(W(b29), Zl(3000));
  EXPECT_EQ(MessagesOf(b29, errInfo),
            QStringList{U8("Program obliczył maksymalną kwotę (tj. kwotę z poz. %1 ograniczył do limitu z poz. %2).")
                            .arg(pit()->PIT36L_KwKosztKwalifikWykazNaPITBR->NumerPola(),
                                 pit()->PIT36L_DochodPoOdliczeniach->NumerPola())});
  EXPECT_EQ(W(pit()->PIT36L_DochodDoOpodatkowania), Zl(0));
}

// Lost reliefs first reduce the loss and only the rest raises the base. Here the loss of 1 500
// absorbs 1 500 of the 2 000, the remaining 500 goes to the base, and with no income that 500 is
// the whole taxable income. The loss left after the reduction is an empty box, not a zero.
TEST_F(PIT36LCalc, LostReliefsAgainstALoss) {
  B(Zl(0), Zl(1500));
  pit()->PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG->SetValue(Zl(2000));
  P();
  EXPECT_EQ(W(pit()->PIT36L_StrataDG), Zl(1500));
  EXPECT_EQ(W(pit()->PIT36L_ZmniejszenieStratyDG), Zl(1500));
  EXPECT_TRUE(pit()->PIT36L_StrataDGPoZmniejszeniach->Empty());
  EXPECT_EQ(W(pit()->PIT36L_ZwiekszeniePodstOpodatkowaniaDG), Zl(500));
  EXPECT_EQ(W(pit()->PIT36L_ZwiekszeniePodstOpodatkowania), Zl(500));
  EXPECT_EQ(W(pit()->PIT36L_DochodDoOpodatkowania), Zl(500));
}

// --- foreign income, foreign tax and health contributions -------------------------------------------------

struct ZagrCase {
  // One row of the foreign-tax table: foreign revenue, foreign costs and tax paid abroad, then the
  // credit expected in box 41. The name is again the suffix of the test's name.
  const char* name;
  Currency przych, koszty, podatek;
  Currency oczekiwane41;
};

class PIT36LForeignTax : public PIT36LCalc, public ::testing::WithParamInterface<ZagrCase> {};

// The credit is the smaller of the tax paid abroad and the part of the tax that falls on foreign
// income. The tax paid is still shown in full in its own box, and only the credit is cut.
TEST_P(PIT36LForeignTax, TheCreditIsCappedAtTheForeignShareOfTheTax) {
  const ZagrCase& c = GetParam();
  // Domestic 70 000,00 plus the foreign part: income 100 000,00 when the
  // foreign income is 30 000,00, tax 19 000,00.
  TPITB* b = B(Zl(70000) + c.koszty, Zl(0));
  // The country is in capitals here and in mixed case on the PIT/ZG. The check below that there is
  // no high-level message on the foreign revenue box therefore also covers matching without regard
  // to case.
  Zagr(b, 1, QStringLiteral("NIEMCY"), c.przych, c.koszty);
  ZG(QStringLiteral("Niemcy"), c.podatek);
  P();
  EXPECT_EQ(W(pit()->PIT36L_ppPrzychDGZZagr), c.przych);
  EXPECT_EQ(W(pit()->PIT36L_ppKosztyDGZZagr), c.koszty);
  EXPECT_EQ(W(pit()->PIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5), c.podatek);
  EXPECT_EQ(W(pit()->PIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5), c.oczekiwane41);
  EXPECT_THAT(pit()->PIT36L_ppPrzychDGZZagr, HasNoMessagesAt(errHigh));
  // The foreign part enters the business income with the domestic one.
  EXPECT_EQ(W(pit()->PIT36L_DochodDG), Zl(70000) + c.przych);
  EXPECT_TRUE(pit()->PIT36L_StrataDG->Empty());
}

// In the first two rows the foreign income is 50 000 - 20 000 = 30 000, and its share of the tax
// is 19% of that, 5 700. A tax of 6 000 is cut to 5 700, while 4 000 passes unchanged. In the last
// row costs equal revenue, so the share is nothing and the credit is 0,00 although 4 000 was paid.
INSTANTIATE_TEST_SUITE_P(PIT36L, PIT36LForeignTax,
                         ::testing::Values(ZagrCase{"AboveTheLimit", Zl(50000), Zl(20000), Zl(6000), Zl(5700)},
                                           ZagrCase{"BelowTheLimit", Zl(50000), Zl(20000), Zl(4000), Zl(4000)},
                                           ZagrCase{"CostsEqualRevenue", Zl(30000), Zl(30000), Zl(4000), Zl(0)}),
                         [](const ::testing::TestParamInfo<ZagrCase>& i) { return std::string(i.param.name); });

TEST_F(PIT36LCalc, HealthContributionsAreCutToTheTax) {
  // Holding the computed tax at 2 000 gives the contributions a ceiling without any income. The 3
  // 000 typed in is cut to 2 000, and the message quotes the amount as typed, so the tax after
  // this deduction is 0,00.
  Trzymaj(pit()->PIT36L_ObliczonyPodatek, Zl(2000));
  pit()->PIT36L_ppSkladkaZdrowotna->SetValue(Zl(3000));
  P();
  EXPECT_EQ(W(pit()->PIT36L_SkladkaZdrowotna), Zl(2000));
  EXPECT_EQ(MessagesOf(pit()->PIT36L_SkladkaZdrowotna, errInfo),
            QStringList{U8("Skorygowano kwotę składek na ubezpieczenie zdrowotne (tj. kwotę 3\u00a0000,00\u00a0zł) do "
                           "wysokości podatku z poz. %1.")
                            .arg(pit()->PIT36L_Podatek->NumerPola())});
  EXPECT_EQ(W(pit()->PIT36L_PodatekPoOdliczeniu), Zl(0));
}

// --- the art. 27g relief ------------------------------------------------------------------------------------

TEST_F(PIT36LCalc, TheUsersReliefIsCutToTheCeilingAndMakesNoCopy) {
  // The ceiling of the relief is the tax less the health contributions, 1 000 - 200 = 800. The 1
  // 000 typed in is above it, so it is cut to 800, which brings the tax after deductions to
  // exactly zero.
  Trzymaj(pit()->PIT36L_ObliczonyPodatek, Zl(1000));
  pit()->PIT36L_ppSkladkaZdrowotna->SetValue(Zl(200));
  pit()->PIT36L_ppUlgaArt27g->SetValue(Zl(1000));
  P();
  // No way chosen: asked for, the relief within the ceiling.
  EXPECT_THAT(pit()->PIT36L_pp1UlgaArt27g,
              HasMessageAt(errLow, U8("Nie wybrano sposobu obliczenia ulgi, o której mowa w art. 27g ustawy (przez "
                                      "program / samodzielnie).")));
  EXPECT_EQ(W(pit()->PIT36L_UlgaArt27g), Zl(800));
  // Read after the first pass, so that only copies made by the pass with the user's own way chosen
  // are counted. An amount given by the user needs no second settlement, and the counter has to
  // stand still.
  const std::uint64_t kopie = Tq2017::LiczbaKopiiZestawu();
  pit()->PIT36L_pp1UlgaArt27g->UlgaAbolicyjnaObliczonaSamodzielnie->SetValue(true);
  P();
  EXPECT_EQ(W(pit()->PIT36L_UlgaArt27g), Zl(800));
  EXPECT_THAT(pit()->PIT36L_UlgaArt27g,
              HasMessageAt(errInfo, U8("Skorygowano kwotę ulgi, o której mowa w art. 27g ustawy (tj. kwotę "
                                       "1\u00a0000,00\u00a0zł) do wysokości podatku pomniejszonego o kwotę składek na "
                                       "ubezpieczenie zdrowotne.")));
  EXPECT_THAT(pit()->PIT36L_pp1UlgaArt27g, HasNoMessagesAt(errLow));
  EXPECT_EQ(W(pit()->PIT36L_PodatekPoOdliczeniu), Zl(0));
  EXPECT_EQ(Tq2017::LiczbaKopiiZestawu(), kopie);
}

// Andorra is a country whose annex the program keeps, so there is no annex to drop and the relief
// is 0,00 without a copy being made. The counter is read before the calculation, as a copy is
// costly and its absence is the point here.
TEST_F(PIT36LCalc, NothingToDropMakesNoCopyAndNoRelief) {
  B(Zl(10000), Zl(0));
  ZG(QStringLiteral("Andora"), Zl(0));
  const std::uint64_t kopie = Tq2017::LiczbaKopiiZestawu();
  pit()->PIT36L_pp1UlgaArt27g->UlgaAbolicyjnaObliczonaPrzezProgram->SetValue(true);
  pit()->PIT36L_ppSkladkSpolecznDotUlgArt27g->SetValue(Zl(0));
  P();
  EXPECT_EQ(W(pit()->PIT36L_ppUlgaArt27g), Zl(0));
  EXPECT_EQ(Tq2017::LiczbaKopiiZestawu(), kopie);
}

// The program's way: a non-haven PIT/ZG dropped and a haven one kept in the
// copy, whatever else the settlement holds (a PIT/DS, a PIT/BR); box 42 of
// the copy equals box 42 of the same settlement built without the dropped
// annex.
TEST_F(PIT36LCalc, TheProgramsReliefDropsNonHavenAnnexesOnACompleteCopy) {
  // Builds the same settlement twice: with Germany, and without it as the expected state of the
  // copy. Anything else added here has to go into both, because the expected relief is the plain
  // difference of their two taxes.
  auto buduj = [](PIT36LFixture& s, bool pZNiemcami) {
    TPITB* b = s.DodajB();
    b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(Zl(100000));
    b->DG(1)->PITB_PrzychDG->PITB_ppZagrKraj->SetValue(QStringLiteral("Andora"));
    b->DG(1)->PITB_PrzychDG->PITB_ppZagrPrzychDG->SetValue(Zl(10000));
    if (pZNiemcami) {
      // Germany takes the second business of the same PIT/B, so dropping its annex must remove the
      // revenue of one business and leave Andorra's 10 000 in the first.
      b->DG(2)->PITB_PrzychDG->PITB_ppZagrKraj->SetValue(QStringLiteral("Niemcy"));
      b->DG(2)->PITB_PrzychDG->PITB_ppZagrPrzychDG->SetValue(Zl(40000));
    }
    auto* ds = dynamic_cast<TPITDS*>(s.pit->PIT36L_PITyDS->AddPITDS());
    ds->PITDS_DaneDotyczaceDSPRIndywid_1->PITDS_PrzychDSPRIndywid->SetValue(Zl(20000));
    ds->PITDS_DaneDotyczaceDSPRIndywid_1->PITDS_KosztyDSPRIndywid->SetValue(Zl(5000));
    auto* br = dynamic_cast<TPITBR*>(s.pit->PIT36L_PITyBR->AddPITBR());
    br->PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1->SetValue(Zl(8000));
    br->PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1IPkt2Lita->Pytanie->Tak->SetValue(true);
    s.pit->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan->Tak->SetValue(true);
    // Germany is added first, so the annex to be dropped stands in front of the one to be kept.
    for (const char* kraj : pZNiemcami ? std::vector<const char*>{"Niemcy", "Andora"} : std::vector<const char*>{"Andora"}) {
      auto* zg = dynamic_cast<TPITZG*>(s.pit->PIT36L_PITyZG->AddPITZG());
      zg->Panstwo->SetValue(QString::fromLatin1(kraj));
      zg->PIT36L->PITZG_PodatekDGLin->SetValue(Zl(100));
    }
  };
  buduj(f, true);
  PIT36LFixture reczny;
  buduj(reczny, false);
  // Calculated before the counter is read, so that nothing done for the settlement built by hand
  // can enter the count of copies.
  reczny.Przelicz();
  const std::uint64_t kopie = Tq2017::LiczbaKopiiZestawu();
  pit()->PIT36L_pp1UlgaArt27g->UlgaAbolicyjnaObliczonaPrzezProgram->SetValue(true);
  P();
  ASSERT_TRUE(W(reczny.pit->PIT36L_Podatek));
  // The special branch and the research deduction are in both settlements.
  EXPECT_EQ(W(reczny.pit->PIT36L_DochodDSPR), Zl(15000));
  EXPECT_EQ(W(reczny.pit->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk), Zl(4000));
  const Currency t0 = *W(pit()->PIT36L_Podatek);
  // No fixed amount is expected. The relief is the tax of the full settlement less the tax of the
  // one without Germany, and the next check rules out a match of two zeros.
  EXPECT_EQ(W(pit()->PIT36L_ppUlgaArt27g), t0 - *W(reczny.pit->PIT36L_Podatek));
  EXPECT_GT(*W(pit()->PIT36L_ppUlgaArt27g), Zl(0));
  // A lower bound, since a calculation may need more than one copy before it settles.
  EXPECT_GE(Tq2017::LiczbaKopiiZestawu() - kopie, 1u);
  // The user's settlement keeps its annexes.
  EXPECT_EQ(pit()->PIT36L_PITyZG->Count(), 2);
}

// Spouses taxed separately, each with a PIT-36L of the program's way: each
// relief is computed on its own copy from that person's annexes only, and
// equals that person's box 42 less box 42 of the person's settlement built
// by hand without the foreign income.
TEST(PIT36LUlgaMalzonkow, EachSpousesReliefComesFromTheirOwnCopy) {
  // Ties a person to their foreign revenue. The two amounts differ so that a relief computed from
  // the spouse's annexes would come out visibly wrong.
  struct Osoba {
    TKogoDane kto;
    int zagr;  // foreign revenue in Germany, zł
  };
  const Osoba osoby[2] = {{kdPod, 40000}, {kdMal, 15000}};
  auto set = koltar::testing::CheckedSet(rroMalzonkowOsobno);
  Rejestruj(set.get());
  // With program false only the domestic 100 000 is entered, which gives the settlement without
  // foreign income. The ASSERT lines leave just this lambda when they fail, not the whole test.
  auto buduj = [](TPIT36L* p, int zagr, bool program) {
    auto* b = dynamic_cast<TPITB*>(p->PIT36L_PITyB->AddPITB());
    ASSERT_NE(b, nullptr);
    b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(Zl(100000));
    if (!program) return;
    b->DG(2)->PITB_PrzychDG->PITB_ppZagrKraj->SetValue(QStringLiteral("Niemcy"));
    b->DG(2)->PITB_PrzychDG->PITB_ppZagrPrzychDG->SetValue(Zl(zagr));
    auto* zg = dynamic_cast<TPITZG*>(p->PIT36L_PITyZG->AddPITZG());
    ASSERT_NE(zg, nullptr);
    zg->Panstwo->SetValue(QStringLiteral("Niemcy"));
    zg->PIT36L->PITZG_PodatekDGLin->SetValue(Zl(100));
    p->PIT36L_pp1UlgaArt27g->UlgaAbolicyjnaObliczonaPrzezProgram->SetValue(true);
  };
  TPIT36L* pity[2] = {};
  for (int i = 0; i < 2; ++i) {
    pity[i] = dynamic_cast<TPIT36L*>(set->AddForm(set->FormularzClassByName(QStringLiteral("TPIT36L")), osoby[i].kto));
    ASSERT_NE(pity[i], nullptr) << set->LastErrorMessage().toStdString();
    buduj(pity[i], osoby[i].zagr, true);
  }
  // Taken once both returns are filled and before anything is calculated, so the difference covers
  // both spouses, with at least one copy for each.
  const std::uint64_t kopie = Tq2017::LiczbaKopiiZestawu();
  koltar::testing::Drain(set.get());
  EXPECT_GE(Tq2017::LiczbaKopiiZestawu() - kopie, 2u);
  // One settlement built by hand serves both spouses, as their domestic revenue is the same and
  // the foreign part is all that separates them.
  PIT36LFixture reczny;
  buduj(reczny.pit, 0, false);
  reczny.Przelicz();
  const Currency t1 = *W(reczny.pit->PIT36L_Podatek);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(W(pity[i]->PIT36L_Podatek)) << i;
    EXPECT_EQ(W(pity[i]->PIT36L_ppPrzychDGZZagr), Zl(osoby[i].zagr)) << i;
    EXPECT_EQ(W(pity[i]->PIT36L_ppUlgaArt27g), *W(pity[i]->PIT36L_Podatek) - t1) << i;
  }
  // Foreign revenue of 40 000 and 15 000 must give different reliefs. Equal ones would mean that
  // the two copies were mixed up.
  EXPECT_NE(W(pity[0]->PIT36L_ppUlgaArt27g), W(pity[1]->PIT36L_ppUlgaArt27g));
}

TEST_F(PIT36LCalc, ListedCountriesOfTheProgramsWayAreWarnedAbout) {
  // Of the five annexes only this one may cause a warning. Germany is not on the list, and the
  // three blank names must not match it.
  ZG(QStringLiteral("Bahamy"));
  ZG(QString());
  // Blanks name no country (a single blank is a part of the list's text).
  ZG(QStringLiteral(" "));
  ZG(QStringLiteral("   "));
  ZG(QStringLiteral("Niemcy"));
  pit()->PIT36L_pp1UlgaArt27g->UlgaAbolicyjnaObliczonaPrzezProgram->SetValue(true);
  P();
  // Comparing the complete list shows that the warning comes once and names just the one country.
  EXPECT_EQ(MessagesOf(pit()->PIT36L_pp1UlgaArt27g, errLow),
            QStringList{U8("UWAGA: dla dochodów uzyskanych w \"Bahamy\" w okresie od 01.01.2017 r. do 22.05.2017 r. nie "
                           "można zastosować odliczenia ulgi, o której mowa w art. 27g ustawy. Program obliczył ulgę z "
                           "założeniem, że dochody na tym terytorium zostały uzyskane w całości poza tym okresem. Jeśli "
                           "założenie to nie jest prawdziwe, to oblicz ulgę samodzielnie.")});
}

// --- advances, lump-sum taxes and the settlement -----------------------------------------------------------------

TEST_F(PIT36LCalc, AdvancesLumpSumsAndTheSettlement) {
  // With the tax held at 1 000, advances of 1 200 give a shortfall of 0,00 and an excess of
  // 200,00. The first lump-sum row leaves 100,25 - 40,00 = 60,25. In the second, 150,00 of foreign
  // tax is more than the 100,40 due, so it is cut to 100,40 and leaves nothing.
  Trzymaj(pit()->PIT36L_PodatekPoOdliczeniu, Zl(1000));
  pit()->PIT36L_pp1ZaliczkaDG->SetValue(Zl(1200));
  pit()->PIT36L_pp1ZryczPodObliczOdPrzychPozaRP->SetValue(Currency::FromUnits(100, 2500));
  pit()->PIT36L_pp1PodatekZaplZaGranicaArt30aUst9->SetValue(Zl(40));
  pit()->PIT36L_pp2ZryczPodObliczOdPrzychPozaRP->SetValue(Currency::FromUnits(100, 4000));
  pit()->PIT36L_pp2PodatekZaplZaGranicaArt30aUst9->SetValue(Zl(150));
  P();
  EXPECT_EQ(W(pit()->PIT36L_SumaNaleznychZaliczekZaRok), Zl(1200));
  EXPECT_EQ(W(pit()->PIT36L_RoznicaPomPodatkiemNalASumaZaliczek), Zl(0));
  EXPECT_EQ(W(pit()->PIT36L_RoznicaPomSumaZaliczekAPodatkiemNal), Zl(200));
  // 54b capped at 53b; 55 = 60,25 + 0.
  EXPECT_EQ(W(pit()->PIT36L_PodatekZaplZaGranicaArt30aUst9), Currency::FromUnits(140, 4000));
  EXPECT_EQ(MessagesOf(pit()->PIT36L_PodatekZaplZaGranicaArt30aUst9, errInfo).size(), 1);
  EXPECT_EQ(W(pit()->PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica), Currency::FromUnits(60, 2500));
  EXPECT_EQ(MessagesOf(pit()->PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica, errInfo).size(), 1);
  // The 60,25 in box 55 has grosze, which is what puts the footnote sentence into the box for
  // other information.
  EXPECT_TRUE(pit()->PIT36L_InneInformacje->GetValue().contains(U8("obliczono z zastosowaniem przypisu 4)")));
  // 51a Tak carries box 48 into box 51.
  pit()->PIT36L_SumaZaliczekWplaconych_DodatkDzialan->Tak->SetValue(true);
  P();
  EXPECT_EQ(W(pit()->PIT36L_SumaZaliczekWplaconych), Zl(1200));
  EXPECT_THAT(pit()->PIT36L_SumaZaliczekWplaconych,
              HasMessageAt(errInfo, U8("Przeniesiono kwotę z poz. %1 do poz. %2.")
                                        .arg(pit()->PIT36L_SumaNaleznychZaliczekZaRok->NumerPola(),
                                             pit()->PIT36L_SumaZaliczekWplaconych->NumerPola())));
  // T = 1 000 + 0 + 60,25 against 1 200 paid.
  EXPECT_EQ(W(pit()->PIT36L_KwotaDoZaplaty), Zl(0));
  // 1 200,00 - 1 060,25 = 139,75 is overpaid, and the amount to pay holds 0,00 instead of being
  // empty.
  EXPECT_EQ(W(pit()->PIT36L_Nadplata), Currency::FromUnits(139, 7500));
  // Switching the answer to Nie has to take the carried amount out again, otherwise box 51 would
  // keep 1 200,00 that the user no longer confirms.
  pit()->PIT36L_SumaZaliczekWplaconych_DodatkDzialan->Nie->SetValue(true);
  P();
  EXPECT_TRUE(pit()->PIT36L_SumaZaliczekWplaconych->Empty());
}

TEST_F(PIT36LCalc, TheMonthlyAdvancesAreCheckedOnTheirJanuaryBox) {
  TPIT36L_ZalArt44Ust1Pkt1* z = pit()->PIT36L_ZalArt44Ust1Pkt1;
  // The advance for the year is typed in separately from the months. Twelve times 1 000 equals it,
  // so the first pass is silent.
  pit()->PIT36L_pp1ZaliczkaDG->SetValue(Zl(12000));
  for (int m = 1; m <= 12; ++m) z->GetKwotyWMiesiacach(m)->SetValue(Zl(1000));
  P();
  EXPECT_THAT(z->GetKwotyWMiesiacach(1), HasNoMessagesAt(errMid));
  // Emptying December brings the sum to 11 000 against 12 000. The message still appears on
  // January, as the first box stands for the whole section, and its text names the range and the
  // yearly box.
  z->GetKwotyWMiesiacach(12)->SetEmpty(true);
  P();
  const QString tekst = U8("Suma należnych zaliczek podatnika z części zawierającej poz. %1-%2 różni się od kwoty "
                           "wykazanej w poz. %3.")
                            .arg(z->GetKwotyWMiesiacach(1)->NumerPola(), z->GetKwotyWMiesiacach(12)->NumerPola(),
                                 pit()->PIT36L_pp1ZaliczkaDG->NumerPola());
  EXPECT_EQ(MessagesOf(z->GetKwotyWMiesiacach(1), errMid), QStringList{tekst});
  // Another pass over the other sections keeps the message where it is.
  pit()->PIT36L_ZryczPodDochArt44Ust1b->GetKwotyWMiesiacach(3)->SetValue(Zl(5));
  P();
  EXPECT_EQ(MessagesOf(z->GetKwotyWMiesiacach(1), errMid), QStringList{tekst});
  z->GetKwotyWMiesiacach(12)->SetValue(Zl(1000));
  P();
  EXPECT_THAT(z->GetKwotyWMiesiacach(1), HasNoMessagesAt(errMid));
}

TEST_F(PIT36LCalc, MonthGettersReturnTheirBoxesAndRaiseOutsideTheYear) {
  // All three sections share the base type and the same numbering: month m is child m - 1. Months
  // 0 and 13 raise an exception instead of returning some neighbouring box.
  for (TPIT36L_Miesiace* s : std::initializer_list<TPIT36L_Miesiace*>{
           pit()->PIT36L_ZryczPodDochArt44Ust1b, pit()->PIT36L_OdsetkiArt22eUst1Pkt4IUst2, pit()->PIT36L_ZalArt44Ust1Pkt1}) {
    EXPECT_EQ(s->GetKwotyWMiesiacach(1), s->GetChilds(0));
    EXPECT_EQ(s->GetKwotyWMiesiacach(12), s->GetChilds(11));
    EXPECT_THROW(s->GetKwotyWMiesiacach(0), ECalcEngineError);
    EXPECT_THROW(s->GetKwotyWMiesiacach(13), ECalcEngineError);
  }
}

// --- PIT/ZG part C.2 -------------------------------------------------------------------------------------------

TEST_F(PIT36LCalc, PartC2SumsThePITBSectionsOfTheCountry) {
  // The sums run over every business of every PIT/B whose country matches, ignoring case: 4 000 +
  // 500 = 4 500 of revenue, 1 000 of costs and 3 500 of income. The Slovak 700 has to stay out,
  // otherwise the revenue would be 5 200.
  TPITB* b1 = B(Zl(0), Zl(0));
  Zagr(b1, 1, QStringLiteral("cZeCHY"), Zl(4000), Zl(1000));
  Zagr(b1, 2, QStringLiteral("Słowacja"), Zl(700), Zl(0));
  TPITB* b2 = f.DodajB();
  Zagr(b2, 1, QStringLiteral("Czechy"), Zl(500), Zl(0));
  TPITZG* zg = ZG(QStringLiteral("Czechy"));
  // A PIT/ZG without a country must stay empty and not collect the businesses that have no country
  // either. Its tax box is empty too, which gives the low-level message checked below.
  TPITZG* pusty = ZG(QString());
  P();
  TPITZG_DochodDGLin* d = zg->PIT36L->PITZG_DochodDGLin;
  EXPECT_EQ(W(d->PITZG_ppBPrzychDGLin), Zl(4500));
  EXPECT_EQ(W(d->PITZG_ppBKosztyDGLin), Zl(1000));
  EXPECT_EQ(W(d), Zl(3500));
  EXPECT_EQ(W(d->PITZG_ppBPrzychDGLinObliczenie), Zl(4500));
  EXPECT_TRUE(pusty->PIT36L->PITZG_DochodDGLin->Empty());
  EXPECT_THAT(pusty->PIT36L->PITZG_PodatekDGLin,
              HasMessageAt(errLow, U8("Nie podano kwoty podatku zapłaconego za granicą. Jeśli nie zapłacono podatku za "
                                      "granicą, wpisz 0,00.")));
  // Typed over with several filled sections: M1.
  Trzymaj(d->PITZG_ppBPrzychDGLin, Zl(9000));
  P();
  EXPECT_THAT(d->PITZG_ppBPrzychDGLin,
              HasMessageAt(errHigh, U8("Do poz. %1 zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT/B. Proszę "
                                       "wypełnić odpowiednie pozycje w załączniku(-ach) PIT/B.")
                                        .arg(d->PITZG_ppBPrzychDGLin->NumerPola())));
}

// One row for the case of a single filled business. The typed amount is set against that
// business's foreign revenue of 4 000, and the number of the message picks the opening words to
// look for.
struct JednaCase {
  const char* name;
  const char* kraj;  // the only filled section's country
  Currency wpis;     // typed into 29a
  // False in all the listed rows, so they cover an amount that was typed in but not locked.
  bool zablokowany;  // held by the user
  Currency oczekiwane;
  int komunikat;     // 0 none, 1 M1, 2 M2
};

class PIT36LC2OneSection : public PIT36LCalc, public ::testing::WithParamInterface<JednaCase> {};

TEST_P(PIT36LC2OneSection, TypedOverAmountsAgainstTheOnlySection) {
  const JednaCase& c = GetParam();
  TPITB* b = B(Zl(0), Zl(0));
  Zagr(b, 1, QString::fromUtf8(c.kraj), Zl(4000), Zl(0));
  TPITZG* zg = ZG(QStringLiteral("Czechy"));
  // The first pass lets the program compute the box, so that the amount written next counts as
  // typed over a result.
  P();
  TKwota2Nieujemna* a = zg->PIT36L->PITZG_DochodDGLin->PITZG_ppBPrzychDGLin;
  a->SetValue(c.wpis);
  if (c.zablokowany) a->SetCalcLockByUser(true);
  P();
  EXPECT_EQ(W(a), c.oczekiwane);
  const QStringList m = MessagesOf(a, errHigh);
  if (c.komunikat == 0) {
    EXPECT_THAT(m, IsEmpty());
  } else {
    // Exactly one message is accepted, and on failure the whole list is printed. Only its
    // beginning is compared, because that is enough to tell the two texts apart.
    ASSERT_EQ(m.size(), 1) << m.join(u'|').toStdString();
    EXPECT_TRUE(m[0].startsWith(c.komunikat == 1 ? U8("Do poz.") : U8("Nie podano nazwy państwa"))) << m[0].toStdString();
  }
}

// With the country named, 5 000 is replaced by the 4 000 from PIT/B and no message is needed. With
// no country, 4 000 equals the business's revenue, so the user is asked for the name of the
// country. With no country and 3 000 there is no such match: the amount stays and the general
// message appears.
INSTANTIATE_TEST_SUITE_P(
    PIT36L, PIT36LC2OneSection,
    ::testing::Values(JednaCase{"NamedCountryPutsTheAmountBack", "Czechy", Zl(5000), false, Zl(4000), 0},
                      JednaCase{"NoCountryAndTheTotalGivesM2", "", Zl(4000), false, Zl(4000), 2},
                      JednaCase{"NoCountryAndAnotherAmountGivesM1", "", Zl(3000), false, Zl(3000), 1}),
    [](const ::testing::TestParamInfo<JednaCase>& i) { return std::string(i.param.name); });

TEST_F(PIT36LCalc, PartC2WithoutPITBAndUnderPIT38) {
  TPITZG* zg = ZG(QStringLiteral("Czechy"));
  TKwota2Nieujemna* a = zg->PIT36L->PITZG_DochodDGLin->PITZG_ppBPrzychDGLin;
  // A typed zero claims no income, so even without a PIT/B it gives no message. The 10,00 held
  // next does, and its text asks for the annex to be attached.
  a->SetValue(Zl(0));
  P();
  EXPECT_THAT(a, HasNoMessagesAt(errHigh));
  Trzymaj(a, Zl(10));
  P();
  EXPECT_THAT(a, HasMessageAt(errHigh, U8("Nie załączono załącznika(-ów) PIT/B. Do poz. %1 zostanie przeniesiona kwota "
                                          "z załącznika PIT/B - proszę załączyć PIT/B i wypełnić na nim odpowiednie "
                                          "pozycje.")
                                           .arg(a->NumerPola())));
  // Under PIT-38 the part is emptied; a typed tax alone names PIT-36L.
  auto* pit38 = dynamic_cast<TPIT38*>(f.set->AddForm(FormularzClass<TPIT38>(), kdPod));
  ASSERT_NE(pit38, nullptr);
  auto* zg38 = dynamic_cast<TPITZG*>(pit38->InnePrzychody->PITyZG->AddPITZG());
  ASSERT_NE(zg38, nullptr);
  // Tax is the only amount typed into this part. That is enough for the message that the annex
  // belongs with PIT-36L, and it appears on the tax box while the revenue box is emptied.
  zg38->PIT36L->PITZG_PodatekDGLin->SetValue(Zl(5));
  P();
  EXPECT_TRUE(zg38->PIT36L->PITZG_DochodDGLin->PITZG_ppBPrzychDGLin->Empty());
  EXPECT_THAT(zg38->PIT36L->PITZG_PodatekDGLin,
              HasMessageAt(errHigh, U8("Jeśli wypełniono część C.2 na PIT/ZG, załącznik PIT/ZG dołącza się do zeznania "
                                       "PIT-36L.")));
}

}  // namespace uPIT36L_Obliczenia_test
