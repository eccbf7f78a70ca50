// Business activity and special branches of agriculture: the amounts carried
// over from the person's PIT/B, PIT/Z, PIT/ZG and PIT/DS, the income and the
// loss (one result, whatever the order of computing), the checks.

#include "forms/pit36/TDodatkoweInformacjeMalzonkow.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/tests/Income_Fixture.h"

#include <gtest/gtest.h>

namespace Income_DG_test {

using namespace income_test;

namespace {

// An empty optional has two uses here: as an input it leaves the box unwritten, and as an
// expectation it demands an empty box, which is not the same as Zl(0).
const std::optional<Currency> kBrak;

// Skips the write when no amount is given, so a case can tell a box left blank from one holding an
// entered 0.
void Wpisz(TPFKwotowe* pole, const std::optional<Currency>& v) {
  if (v) pole->SetValue(*v);
}

// Brak sets neither flag, so the income then comes from PIT/B; the other two values each set one
// exemption flag of the column.
enum class Flaga { Brak, Rok, PiecLat };

// A PIT-36 of the taxpayer with the business annexes of column 1.
class DGFixture : public IncomeFixture {
 public:
  // The four annex classes are registered before the return is made a PIT-36 with
  // UstawRodzaj(false), because the helpers below add annexes of just these classes.
  explicit DGFixture(TEnumRodzajRozliczenia rodzaj = rroPodatnika) : IncomeFixture(rodzaj) {
    set->RegisterFormularzClass(ZalacznikClass<TPITB>());
    set->RegisterFormularzClass(ZalacznikClass<TPITZ>());
    set->RegisterFormularzClass(ZalacznikClass<TPITZG>());
    set->RegisterFormularzClass(ZalacznikClass<TPITDS>());
    UstawRodzaj(false);
  }

  // The column k is 1 for the taxpayer and 2 for the spouse, here and in the annex helpers below.
  TPIT36_DG* DG(int k = 1) const { return skala->DochodyDG->GetDochody(k); }
  TPIT36_DSPR* DSPR(int k = 1) const { return skala->DochodyDSPR->GetDochody(k); }
  // Adds the annex on the first call and later returns that same item 0, so a test can call it
  // repeatedly without gaining a second PIT/B.
  TPITB* PITB(int k = 1) {
    if (skala->PITyB->GetPITyB(k)->Count() == 0) skala->PITyB->GetPITyB(k)->AddPITB();
    return dynamic_cast<TPITB*>(skala->PITyB->GetPITyB(k)->GetItem(0));
  }
  // Creates the column's PIT/B first, since the PIT/Z takes its totals from there. A test that
  // asks for a PIT/Z therefore has a PIT/B too, even if an empty one.
  TPITZ* PITZ(int k = 1) {
    PITB(k);
    if (skala->PITyZ->GetPITyZ(k)->Count() == 0) skala->PITyZ->GetPITyZ(k)->AddPITZ();
    return dynamic_cast<TPITZ*>(skala->PITyZ->GetPITyZ(k)->GetItem(0));
  }
  // Unlike the helpers around it, this one adds a new annex on each call, because a return needs
  // one PIT/ZG per country.
  TPITZG* DodajPITZG(int k = 1) { return dynamic_cast<TPITZG*>(skala->PITyZG->GetPITyZG(k)->AddPITZG()); }
  TPITDS* PITDS(int k = 1) {
    if (skala->PITyDS->GetPITyDS(k)->Count() == 0) skala->PITyDS->GetPITyDS(k)->AddPITDS();
    return dynamic_cast<TPITDS*>(skala->PITyDS->GetPITyDS(k)->GetItem(0));
  }
  // Sets flags but never clears them: a second call with the other value would leave both set, and
  // Brak does not undo an earlier call.
  void UstawFlage(Flaga flaga, int k = 1) {
    TDodatkoweInformacjePodatnika* info = skala->DodatkoweInformacje->GetDodatkoweInformacje(k);
    if (flaga == Flaga::Rok) info->PIT36_InfDodat_RokZwolnienieArt44Ust7a->SetValue(true);
    if (flaga == Flaga::PiecLat) info->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->SetValue(true);
  }
  // The PIT/Z income and loss of the part with the exempt income separated,
  // given through the annex's own entries: the income from its part not
  // exempt (an income of 0 from equal revenue and costs, with a loss of 0),
  // the loss from its exempt part.
  void WpiszPITZ(const std::optional<Currency>& dochod, const std::optional<Currency>& strata) {
    // The annex comes into being even when both amounts are missing. The cases with an attached
    // but blank PIT/Z rely on this.
    TPITZ* z = PITZ();
    if (dochod) {
      // An income of 10000 becomes revenue 10000 with costs 0, while an income of 0 becomes 900
      // less 900, so that a real zero result arises instead of a part with nothing but zeros in
      // it.
      const Currency przych = dochod->Raw() == 0 ? Zl(900) : *dochod;
      z->B()->B2()->PITZ_PrzychodyNiezwolnione->SetValue(przych);
      z->B()->B2()->PITZ_KosztyNiezwolnione->SetValue(przych - *dochod);
    }
    // Zero revenue against costs equal to the loss gives exactly that loss: 0 less 2000 is a loss
    // of 2000.
    if (strata) {
      z->B()->B3()->PITZ_PrzychodyZwolnione->SetValue(Zl(0));
      z->B()->B3()->PITZ_KosztyZwolnione->SetValue(*strata);
    }
  }
};

// --- income and loss of the business -----------------------------------------------------------

struct WynikCase {
  const char* name;
  Flaga flaga;
  // Tells an attached but blank PIT/Z from none at all. With the five-year flag and an add-back of
  // 500, no annex leaves both results empty, while a blank annex gives an income of 500.
  bool pitz;
  // The PIT/Z income and loss of the exemption year, the add-back 53c; the
  // domestic revenue and costs of PIT/B (which the PIT/Z of the five years
  // after the exemption takes as its own).
  std::optional<Currency> dochodPITZ, strataPITZ, doliczenie;
  std::optional<Currency> przychPITB, kosztyPITB;
  // The expected boxes; no case fills both, and a result of zero counts as a loss of 0 with the
  // income left empty.
  std::optional<Currency> dochod, strata;
};

class WynikDGTest : public ::testing::TestWithParam<WynikCase> {};

// Builds the annexes from the case, recalculates once and compares, then forces both result boxes
// to be computed again in either order.
TEST_P(WynikDGTest, IncomeAndLossFollowTheExemptionFlagsAndTheAnnexes) {
  const WynikCase& c = GetParam();
  DGFixture f;
  f.UstawFlage(c.flaga);
  // PIT/B is added here only when the case gives it an amount, so the case with nothing entered
  // runs with no annex at all.
  if (c.przychPITB || c.kosztyPITB) {
    TPITB* b = f.PITB();
    Wpisz(b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG, c.przychPITB);
    Wpisz(b->DG(1)->PITB_KosztyDG->PITB_ppKrajKosztyDG, c.kosztyPITB);
  }
  if (c.pitz) f.WpiszPITZ(c.dochodPITZ, c.strataPITZ);
  // The add-back is typed straight into the PIT-36 revenue; it comes from no annex.
  Wpisz(f.DG()->PIT36_PrzychDG->PIT36_pp2PrzychDG, c.doliczenie);
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.DG()->PIT36_DochodDG), c.dochod);
  EXPECT_EQ(Wartosc(f.DG()->PIT36_StrataDG), c.strata);

  // The same result whichever of the two boxes is computed last.
  for (bool dochodPierwszy : {true, false}) {
    // Swapping the local pointers changes only the order in which the boxes are marked. The checks
    // below go through f.DG() again, so they still compare income with income. Each pass also
    // starts from the results of the one before, so repeated computing must not shift them.
    TPFKwotowe* a = f.DG()->PIT36_DochodDG;
    TPFKwotowe* b = f.DG()->PIT36_StrataDG;
    if (!dochodPierwszy) std::swap(a, b);
    a->SetToCalculate(true);
    b->SetToCalculate(true);
    f.Przelicz();
    EXPECT_EQ(Wartosc(f.DG()->PIT36_DochodDG), c.dochod) << dochodPierwszy;
    EXPECT_EQ(Wartosc(f.DG()->PIT36_StrataDG), c.strata) << dochodPierwszy;
  }
}

// Without a flag the result is PIT/B revenue less costs. In the exemption year it is the PIT/Z
// result plus the add-back: 10000 + 500 = 10500, a loss of 200 against 500 leaves an income of
// 300, and a loss of 2000 against 500 leaves a loss of 1500. In the five years after, PIT/B
// amounts arrive through the PIT/Z: 0 - 800 + 300 is a loss of 500. Names become test names, so
// they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    DG, WynikDGTest,
    ::testing::Values(
        WynikCase{"BezFlagiDochod", Flaga::Brak, false, kBrak, kBrak, kBrak, Zl(5000), Zl(3000), Zl(2000), kBrak},
        WynikCase{"BezFlagiStrata", Flaga::Brak, false, kBrak, kBrak, kBrak, Zl(1000), Zl(1500), kBrak, Zl(500)},
        WynikCase{"BezFlagiRowneKwotyDajaStrate0", Flaga::Brak, false, kBrak, kBrak, kBrak, Zl(1000), Zl(1000), kBrak,
                  Zl(0)},
        WynikCase{"BezFlagiNicNieWpisano", Flaga::Brak, false, kBrak, kBrak, kBrak, kBrak, kBrak, kBrak, kBrak},
        WynikCase{"RokDochodZPITZIDoliczenie", Flaga::Rok, true, Zl(10000), kBrak, Zl(500), kBrak, kBrak, Zl(10500),
                  kBrak},
        WynikCase{"RokBezDochoduIStratySamoDoliczenie", Flaga::Rok, true, kBrak, kBrak, Zl(500), kBrak, kBrak,
                  Zl(500), kBrak},
        WynikCase{"RokDoliczeniePonadStrate", Flaga::Rok, true, kBrak, Zl(200), Zl(500), kBrak, kBrak, Zl(300),
                  kBrak},
        WynikCase{"RokDoliczenie3000Strata2000", Flaga::Rok, true, kBrak, Zl(2000), Zl(3000), kBrak, kBrak,
                  Zl(1000), kBrak},
        WynikCase{"RokStrataPonadDoliczenie", Flaga::Rok, true, kBrak, Zl(2000), Zl(500), kBrak, kBrak, kBrak,
                  Zl(1500)},
        WynikCase{"RokDochod0BezDoliczeniaStrata0", Flaga::Rok, true, Zl(0), kBrak, kBrak, kBrak, kBrak, kBrak,
                  Zl(0)},
        WynikCase{"RokPITBNieJestCzytany", Flaga::Rok, true, kBrak, kBrak, kBrak, Zl(5000), Zl(3000), kBrak, kBrak},
        WynikCase{"PiecLatBezPITZ", Flaga::PiecLat, false, kBrak, kBrak, Zl(500), kBrak, kBrak, kBrak, kBrak},
        WynikCase{"PiecLatSamoDoliczenie", Flaga::PiecLat, true, kBrak, kBrak, Zl(500), kBrak, kBrak, Zl(500),
                  kBrak},
        WynikCase{"PiecLatDochod", Flaga::PiecLat, true, kBrak, kBrak, Zl(100), Zl(4000), Zl(0), Zl(4100), kBrak},
        WynikCase{"PiecLatStrataPonadDoliczenie", Flaga::PiecLat, true, kBrak, kBrak, Zl(300), Zl(0), Zl(800), kBrak,
                  Zl(500)},
        WynikCase{"PiecLatDoliczeniePonadStrate", Flaga::PiecLat, true, kBrak, kBrak, Zl(1000), Zl(0), Zl(800),
                  Zl(200), kBrak}),
    [](const ::testing::TestParamInfo<WynikCase>& i) { return std::string(i.param.name); });

// --- carried amounts ------------------------------------------------------------------------------

TEST(DGPrzeniesienie, RevenueAndCostsFromTheFirstAnnexOfTheFlaggedKindAndForeignPartsFromEveryPITZG) {
  // One return passes through three states: no flag, the exemption year, then PIT-37. Each stage
  // builds on the amounts left by the last, so the order of the blocks matters.
  DGFixture f;
  TPITB* b = f.PITB();
  b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(Zl(8000));
  b->DG(1)->PITB_KosztyDG->PITB_ppKrajKosztyDG->SetValue(Zl(3000));
  // The foreign parts reach each PIT/ZG from the PIT/B section of its country.
  const char* kraje[] = {"Niemcy", "Francja"};
  for (int i = 0; i < 2; ++i) {
    // The first country shares section 1 with the domestic amounts and the second uses section 2,
    // so the foreign sums must be gathered across sections.
    TPITB_DaneDotyczaceDzialalnosciGospodarczej* dg = b->DG(i + 1);
    dg->PITB_PrzychDG->PITB_ppZagrKraj->SetValue(QString::fromUtf8(kraje[i]));
    dg->PITB_PrzychDG->PITB_ppZagrPrzychDG->SetValue(Zl(100 * (i + 1)));
    dg->PITB_KosztyDG->PITB_ppZagrKosztyDG->SetValue(Zl(50 * (i + 1)));
    // The country text must equal the one in the PIT/B section, as it is what links the two.
    f.DodajPITZG()->Panstwo->SetValue(QString::fromUtf8(kraje[i]));
  }
  f.DG()->PIT36_PrzychDG->PIT36_pp2PrzychDG->SetValue(Zl(50));
  f.Przelicz();
  TPIT36_DG* s = f.DG();
  EXPECT_EQ(Wartosc(s->PIT36_PrzychDG->PIT36_pp1PrzychDG), Zl(8000));
  EXPECT_EQ(Wartosc(s->PIT36_KosztyDG->PIT36_pp1KosztyDG), Zl(3000));
  EXPECT_EQ(Wartosc(s->PIT36_PrzychDG->PIT36_pp3PrzychDG), Zl(300));
  EXPECT_EQ(Wartosc(s->PIT36_KosztyDG->PIT36_pp2KosztyDG), Zl(150));
  // Revenue is 8000 domestic + 50 add-back + 300 foreign (100 + 200). Costs are 3000 + 150 (50 +
  // 100), which leaves an income of 8350 - 3150 = 5200.
  EXPECT_EQ(Wartosc(s->PIT36_PrzychDG), Zl(8350));
  EXPECT_EQ(Wartosc(s->PIT36_KosztyDG), Zl(3150));
  EXPECT_EQ(Wartosc(s->PIT36_DochodDG), Zl(5200));
  // With no exemption flag the exempt income stays empty, not 0.
  EXPECT_EQ(Wartosc(s->PIT36_DochodDGZwol), kBrak);

  // The exemption year reads the first PIT/Z instead (which takes PIT/B's
  // totals), with its exempt income.
  f.UstawFlage(Flaga::Rok);
  TPITZ* z = f.PITZ();
  // These entries give the exempt income of 1000 - 600 = 400 but must not change the carried
  // revenue and costs, which stay at 8000 and 3000.
  z->B()->B3()->PITZ_PrzychodyZwolnione->SetValue(Zl(1000));
  z->B()->B3()->PITZ_KosztyZwolnione->SetValue(Zl(600));
  f.Przelicz();
  // Checks the link in between: the carried 8000 alone would look the same whether it came from
  // PIT/B or through the PIT/Z.
  EXPECT_EQ(Wartosc(z->B()->B4()->PITZ_LacznyPrzych->PITZ_ppKrajLacznyPrzych), Zl(8000));
  EXPECT_EQ(Wartosc(s->PIT36_PrzychDG->PIT36_pp1PrzychDG), Zl(8000));
  EXPECT_EQ(Wartosc(s->PIT36_KosztyDG->PIT36_pp1KosztyDG), Zl(3000));
  EXPECT_EQ(Wartosc(s->PIT36_DochodDGZwol), Zl(400));

  // A PIT-37 carries nothing, whatever the annexes hold.
  f.UstawRodzaj(true);
  // No Przelicz() stands between the change of kind and these checks, so the boxes must already be
  // empty when UstawRodzaj(true) returns.
  for (TPFKwotowe* pole :
       std::initializer_list<TPFKwotowe*>{s->PIT36_PrzychDG, s->PIT36_PrzychDG->PIT36_pp1PrzychDG,
                                          s->PIT36_PrzychDG->PIT36_pp3PrzychDG, s->PIT36_KosztyDG,
                                          s->PIT36_KosztyDG->PIT36_pp1KosztyDG, s->PIT36_DochodDG,
                                          s->PIT36_DochodDGZwol, s->PIT36_StrataDG}) {
    EXPECT_EQ(Wartosc(pole), kBrak) << pole->ClassName().toStdString();
  }
}

// Each column reads its own person's flags and annexes.
TEST(DGPrzeniesienie, TheSpousesColumnReadsTheSpousesFlagsAndAnnexes) {
  // The columns get different flags, annexes and amounts, so a mix-up shows in the numbers: column
  // 1 has the flag and a PIT/Z loss of 700, column 2 has no flag and a PIT/B income of 9000 - 4000
  // = 5000.
  DGFixture f(rroMalzonkowRazem);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  f.UstawFlage(Flaga::Rok, 1);
  f.WpiszPITZ(kBrak, Zl(700));
  TPITB* b = f.PITB(2);
  b->DG(1)->PITB_PrzychDG->PITB_ppKrajPrzychDG->SetValue(Zl(9000));
  b->DG(1)->PITB_KosztyDG->PITB_ppKrajKosztyDG->SetValue(Zl(4000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.DG(2)->PIT36_DochodDG), Zl(5000));
  EXPECT_EQ(Wartosc(f.DG(2)->PIT36_StrataDG), kBrak);
  EXPECT_EQ(Wartosc(f.DG(1)->PIT36_DochodDG), kBrak);
  EXPECT_EQ(Wartosc(f.DG(1)->PIT36_StrataDG), Zl(700));
}

// D4 and its mirror: the PIT/Z result less the difference of the PIT/B
// foreign amounts.
TEST(DGPrzeniesienie, PITZResultLessThePITBForeignDifference) {
  DGFixture f;
  f.UstawFlage(Flaga::Rok);
  TPITB* b = f.PITB();
  // The foreign difference is 600 - 100 = 500, so a PIT/Z income of 2000 gives 1500 in the income
  // box and leaves its mirror empty.
  b->DG(1)->PITB_PrzychDG->PITB_ppZagrPrzychDG->SetValue(Zl(600));
  b->DG(1)->PITB_KosztyDG->PITB_ppZagrKosztyDG->SetValue(Zl(100));
  f.WpiszPITZ(Zl(2000), kBrak);
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.DG()->PIT36_PrzychDG->PIT36_DochodPITZArt44Ust7A), Zl(1500));
  EXPECT_EQ(Wartosc(f.DG()->PIT36_KosztyDG->PIT36_StrataPITZArt44Ust7A), kBrak);
  // The costs of this part are already 0, so changing the revenue alone makes the income 300. Less
  // 500 that is -200, which moves to the loss box as 200 and must empty the income box.
  f.PITZ()->B()->B2()->PITZ_PrzychodyNiezwolnione->SetValue(Zl(300));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.DG()->PIT36_PrzychDG->PIT36_DochodPITZArt44Ust7A), kBrak);
  EXPECT_EQ(Wartosc(f.DG()->PIT36_KosztyDG->PIT36_StrataPITZArt44Ust7A), Zl(200));
}

// --- messages ------------------------------------------------------------------------------------

TEST(DGKomunikaty, TypedRevenueWithoutAnnexNamesTheMissingAnnexOfTheColumn) {
  DGFixture f(rroMalzonkowRazem);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  // The casts give the list one element type, which the loop needs because the two boxes have
  // different classes. The pair covers both columns and both sides, revenue and costs.
  for (TPFKwotowe* p : {static_cast<TPFKwotowe*>(f.DG(2)->PIT36_PrzychDG->PIT36_pp1PrzychDG),
                        static_cast<TPFKwotowe*>(f.DG(1)->PIT36_KosztyDG->PIT36_pp1KosztyDG)}) {
    p->SetValue(Zl(100));
    // The lock marks the amount as the user's own, so that the recalculation keeps the typed 100
    // although no annex supplies it.
    p->SetCalcLockByUser(true);
  }
  // Only the taxpayer gets a PIT/B, and it stays blank. The spouse's message must therefore report
  // a missing annex, while the taxpayer's speaks of the amount from an annex that is there.
  f.PITB(1);
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.DG(2)->PIT36_PrzychDG->PIT36_pp1PrzychDG), Zl(100));
  const QStringList m = Komunikaty(f.DG(2)->PIT36_PrzychDG->PIT36_pp1PrzychDG, errHigh);
  // The count is asserted before m[0] is read, so an empty list ends the test instead of being
  // indexed.
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("Nie załączono załącznika(-ów) PIT/B małżonka. Do poz. ")));
  const QStringList k = Komunikaty(f.DG(1)->PIT36_KosztyDG->PIT36_pp1KosztyDG, errHigh);
  ASSERT_EQ(k.size(), 1);
  EXPECT_TRUE(k[0].contains(QString::fromUtf8("kwota kosztów uzyskania przychodu z załącznika(-ów) PIT/B podatnika.")))
      << k[0].toStdString();
}

TEST(DGKomunikaty, ForeignSumsDisagreeingWithPITBAndBothAdvances) {
  DGFixture f;
  f.set->SetCheckAllErrors(true);
  f.PITB()->DG(1)->PITB_PrzychDG->PITB_ppZagrPrzychDG->SetValue(Zl(250));
  // 12a held by the user above what PIT/B gives.
  TPITZG_ppBPrzychDG* zg12a = f.DodajPITZG()->PIT36->DG->PITZG_ppBPrzychDG;
  // The user's 300 stands against 250 in PIT/B. That yields one message on the PIT-36 sum and
  // another on the PIT/ZG box itself.
  zg12a->SetValue(Zl(300));
  zg12a->SetCalcLockByUser(true);
  f.DG()->PIT36_ZalDG->PIT36_pp1ZalDG->SetValue(Zl(10));
  f.DG()->PIT36_ZalDG->PIT36_pp2ZalDG->SetValue(Zl(20));
  f.Przelicz();
  const QStringList m = Komunikaty(f.DG()->PIT36_PrzychDG->PIT36_pp3PrzychDG, errHigh);
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("Sumy przychodów uzyskanych z zagranicy")));
  // No foreign costs were entered on either side, so there is nothing to disagree and no error may
  // appear.
  EXPECT_TRUE(Komunikaty(f.DG()->PIT36_KosztyDG->PIT36_pp2KosztyDG, errHigh).isEmpty());
  EXPECT_EQ(Komunikaty(zg12a, errHigh),
            QStringList{QString::fromUtf8("Do poz. %1 zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT/B "
                                          "podatnika. Proszę wypełnić odpowiednie pozycje w załączniku(-ach) PIT/B "
                                          "podatnika.")
                            .arg(zg12a->NumerPola())});
  // Filling both advance boxes draws a message on the first of them but does not block the sum,
  // which is still 10 + 20 = 30.
  const QStringList z = Komunikaty(f.DG()->PIT36_ZalDG->PIT36_pp1ZalDG);
  ASSERT_EQ(z.size(), 1);
  EXPECT_TRUE(z[0].startsWith(QString::fromUtf8("Wpisano kwoty zaliczek obliczonych metodą")));
  EXPECT_EQ(Wartosc(f.DG()->PIT36_ZalDG), Zl(30));
}

// --- special branches of agriculture -----------------------------------------------------------------

struct DSPRCase {
  // The amount bezKsiag is typed into the PIT-36 itself, while the other two inputs go through the
  // PIT/DS; the revenue total joins both sources.
  const char* name;
  std::optional<Currency> bezKsiag, przychPITDS, kosztyPITDS;
  std::optional<Currency> przych, dochod, strata;
};

class DSPRTest : public ::testing::TestWithParam<DSPRCase> {};

TEST_P(DSPRTest, IncomeAndLossFromTheRevenueAndThePITDSCosts) {
  const DSPRCase& c = GetParam();
  DGFixture f;
  // The PIT/DS is added only when it has an amount to hold, so the BezKsiag case shows that the
  // typed revenue alone, 900, is enough for an income.
  if (c.przychPITDS || c.kosztyPITDS) {
    TPITDS* ds = f.PITDS();
    Wpisz(ds->PITDS_DaneDotyczaceDSPRIndywid_1->PITDS_PrzychDSPRIndywid, c.przychPITDS);
    Wpisz(ds->PITDS_DaneDotyczaceDSPRIndywid_1->PITDS_KosztyDSPRIndywid, c.kosztyPITDS);
  }
  Wpisz(f.DSPR()->PIT36_PrzychDSPR->PIT36_pp1PrzychDSPR, c.bezKsiag);
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.DSPR()->PIT36_PrzychDSPR), c.przych);
  EXPECT_EQ(Wartosc(f.DSPR()->PIT36_DochodDSPR), c.dochod);
  EXPECT_EQ(Wartosc(f.DSPR()->PIT36_StrataDSPR), c.strata);
}

// Income is the typed revenue plus the PIT/DS revenue, less its costs: 200 + 1000 - 700 = 500, and
// 1000 - 1400 gives a loss of 400. Equal amounts fill both boxes with 0 here, whereas the business
// section fills only the loss. With nothing entered, all three boxes stay empty.
INSTANTIATE_TEST_SUITE_P(
    DSPR, DSPRTest,
    ::testing::Values(DSPRCase{"RowneKwotyDajaDochod0IStrate0", kBrak, Zl(1000), Zl(1000), Zl(1000), Zl(0), Zl(0)},
                      DSPRCase{"Dochod", Zl(200), Zl(1000), Zl(700), Zl(1200), Zl(500), kBrak},
                      DSPRCase{"Strata", kBrak, Zl(1000), Zl(1400), Zl(1000), kBrak, Zl(400)},
                      DSPRCase{"BezKsiag", Zl(900), kBrak, kBrak, Zl(900), Zl(900), kBrak},
                      DSPRCase{"NicNieWpisano", kBrak, kBrak, kBrak, kBrak, kBrak, kBrak}),
    [](const ::testing::TestParamInfo<DSPRCase>& i) { return std::string(i.param.name); });

}  // namespace

}  // namespace Income_DG_test
