// PIT-28 boxes 68-78: the losses of previous years capped per source and by
// the whole revenue, the social contributions, the PIT/O deductions, the
// revenue after deductions and the housing expenses.

#include "forms/pit28/tests/PIT28Fixture.h"

#include "forms/pito/TPITO.h"
#include "forms/pito/TPITO_Pola.h"
#include "platform/TextFormat.h"

namespace TPIT28_Odliczenia_test {

using namespace pit28_test;

namespace {

// Reads the narrow Polish literals as UTF-8, so that they compare with the form's texts character
// by character.
QString U8(const char* p) { return QString::fromUtf8(p); }
using O = std::optional<Currency>;
// An amount as the messages print it (%m, the Polish format).
QString Kw(Currency c) { return Format(QStringLiteral("%m"), {c}); }

// Collects the entries the deduction tests start from. Revenue goes in through a PIT-28/A and not
// straight into the PIT-28, so each test needs a pass of the set before the boxes are read.
class Odliczenia : public ::testing::Test {
 protected:
  TPIT28* p() const { return f.pit; }
  // Adds the PIT-28/A on the first call and gives the same one back later. DG, Najem and Produkty
  // called in one test therefore fill one annex, and a test that calls none of them has no
  // PIT-28/A.
  TPIT28A* A() {
    if (!a) a = f.DodajA();
    return a;
  }
  void DG(Currency v) { A()->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(v); }
  void Najem(Currency v) { A()->PIT28A_PrzychNajem85->PIT28A_ppPrzychNajem85Polska->SetValue(v); }
  void Produkty(Currency v) {
    A()->PIT28A_PrzychSprzedProdRosliZwierz20->PIT28A_ppPrzychSprzedProdRosliZwierz20Polska->SetValue(v);
  }
  // Unlike A(), adds another PIT/O on each call, which the tests with two annexes rely on.
  TPITO* PITO() {
    auto* o = dynamic_cast<TPITO*>(p()->PIT28_PITyO->AddPITO());
    EXPECT_NE(o, nullptr);
    return o;
  }
  // Holds the taxpayer's total on the annex directly, so a test need not fill in the single
  // deductions that make it up.
  static void Razem(TPITO* o, Currency v) {
    Trzymaj(o->PITO_OdliczeniaOdDochoduMalzonkow->GetOdliczeniaOdDochodu(kdPod)->PITO_RazemOdliczeniaOdDochodu, v);
  }
  // The three entry boxes keep the losses as typed, and their messages are read from them. The
  // capped sum is read from their parent, PIT28_StratyZLatUbieglych.
  TPFKwotowe* DGWpis() const { return p()->PIT28_StratyZLatUbieglych->PIT28_pp2StratyZLatUbieglychDG; }
  TPFKwotowe* NajemWpis() const { return p()->PIT28_StratyZLatUbieglych->PIT28_pp2StratyZLatUbieglychNajem; }
  TPFKwotowe* ProduktyWpis() const { return p()->PIT28_StratyZLatUbieglych->PIT28_pp2StratyZLatUbieglychSPPRiZ; }

  PIT28Fixture f;
  TPIT28A* a = nullptr;
};

// The texts are compared whole. This one has no currency word after the amount while the next one
// has "zł", so the two cannot be built from one pattern.
const char* kStrataDG =
    "Kwotę strat z lat ubiegłych z działalności gospodarczej (tj. kwotę %1) skorygowano do wysokości przychodu z tego "
    "źródła.";
const char* kStrataProdukty =
    "Kwotę strat z lat ubiegłych ze sprzedaży przetworzonych produktów roślinnych i zwierzęcych (tj. kwotę %1 zł) "
    "skorygowano do wysokości przychodu z tego źródła.";

}  // namespace

// An empty optional and Zl(0) mean different things here. For revenue, empty leaves the source
// untouched. For losses and contributions it empties the entry box. Among the results it demands
// an empty box, where zero demands a box showing 0.
struct StrataCase {
  const char* nazwa;
  O dg, najem, produkty;           // revenue per source
  O wDG, wNajem, wProdukty;        // losses entered (68a, 68b, 68c)
  O zus;                           // 69a
  O p68, p69, p72;
  bool komunikatDG;                // the business-loss message on 68a
  bool komunikatSuma;              // the total cap message (never with revenue per source)
};

class Straty : public Odliczenia, public ::testing::WithParamInterface<StrataCase> {};

// Each loss is cut to the revenue of its own source, then the contributions take what is left of
// the whole. With revenue of 10000 and a business loss of 12000, box 68 is 10000, nothing remains
// for the 500 of contributions, and boxes 69 and 72 are both 0.
TEST_P(Straty, LossesAreCappedPerSourceAndTheContributionsByWhatRemains) {
  const StrataCase& c = GetParam();
  if (c.dg) DG(*c.dg);
  if (c.najem) Najem(*c.najem);
  if (c.produkty) Produkty(*c.produkty);
  Wpisz(DGWpis(), c.wDG);
  Wpisz(NajemWpis(), c.wNajem);
  Wpisz(ProduktyWpis(), c.wProdukty);
  Wpisz(p()->PIT28_SkladkiZUS->PIT28_ppSkladkiZUS, c.zus);
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_StratyZLatUbieglych), c.p68);
  EXPECT_EQ(W(p()->PIT28_SkladkiZUS), c.p69);
  EXPECT_EQ(W(p()->PIT28_PrzychodPoOdliczeniach), c.p72);
  // The message quotes the loss as entered, 12000 in the first case, and not the 10000 it was cut
  // to. A case that expects the message must therefore have wDG filled.
  const QStringList dg = c.komunikatDG ? QStringList{U8(kStrataDG).arg(Kw(*c.wDG))} : QStringList{};
  EXPECT_EQ(MessagesOf(DGWpis(), errInfo), dg);
  // Only contributions that were really cut are checked for a message, as when 500 becomes 0. The
  // 300 that fits in full is not checked here.
  if (c.zus && c.p69 && *c.p69 < *c.zus) {
    EXPECT_EQ(MessagesOf(p()->PIT28_SkladkiZUS->PIT28_ppSkladkiZUS, errInfo).size(), 1);
  }
  // With neither losses nor contributions the total of the deductions is empty and not 0.
  if (!c.p68 && !c.p69) {
    EXPECT_TRUE(p()->PIT28_OdliczeniaOgolem->Empty());
  }
}

// A business loss is not set off against rental: with 3000 of loss and 8000 of rental only, box 68
// is 0 and box 72 keeps 8000. When everything fits, 1000, 500 and 200 make 1700, and 17000 less
// 1700 and 300 leaves 15000.
INSTANTIATE_TEST_SUITE_P(
    Table, Straty,
    ::testing::Values(
        StrataCase{"BusinessLossAboveItsRevenueLeavesNoRoomForContributions", Zl(10000), {}, {}, Zl(12000), {}, {},
                   Zl(500), Zl(10000), Zl(0), Zl(0), true, false},
        StrataCase{"BusinessLossWithNoBusinessRevenueIsZero", {}, Zl(8000), {}, Zl(3000), {}, {}, {}, Zl(0), {},
                   Zl(8000), true, false},
        StrataCase{"LossesWithinTheirSourcesAreSummed", Zl(10000), Zl(5000), Zl(2000), Zl(1000), Zl(500), Zl(200),
                   Zl(300), Zl(1700), Zl(300), Zl(15000), false, false},
        StrataCase{"NoLossesLeaveBoxes68And78Empty", Zl(10000), {}, {}, {}, {}, {}, {}, {}, {}, Zl(10000), false,
                   false}),
    [](const auto& i) { return std::string(i.param.nazwa); });

// The first amount is written out as 1234,50, which pins the decimal comma and the lack of a
// thousands separator. The second goes through Kw, so the two together also check that the helper
// prints as the messages do.
TEST_F(Odliczenia, TheMessagesNameTheEnteredAmountInThePolishFormat) {
  Produkty(Zl(100));
  Wpisz(ProduktyWpis(), Zl(1234, 50));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_StratyZLatUbieglych), Zl(100));
  EXPECT_EQ(MessagesOf(ProduktyWpis(), errInfo), QStringList{U8(kStrataProdukty).arg(U8("1234,50"))});
  DG(Zl(100));
  Wpisz(DGWpis(), Zl(1234, 50));
  f.Przelicz();
  EXPECT_EQ(MessagesOf(DGWpis(), errInfo), QStringList{U8(kStrataDG).arg(Kw(Zl(1234, 50)))});
}

// Of 300 foreign contributions only 200 can stand, since they are part of the 200 entered in box
// 69. The cut is reported on the total box as information, and the entry itself gets an error of
// the higher kind.
TEST_F(Odliczenia, ForeignContributionsAboveTheContributionsAreCappedAndReported) {
  DG(Zl(10000));
  Wpisz(p()->PIT28_SkladkiZUS->PIT28_ppSkladkiZUS, Zl(200));
  Wpisz(p()->PIT28_WtymSkladki->PIT28_ppWtymSkladki, Zl(300));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_SkladkiZUS), Zl(200));
  EXPECT_EQ(W(p()->PIT28_WtymSkladki), Zl(200));
  EXPECT_EQ(MessagesOf(p()->PIT28_WtymSkladki, errInfo).size(), 1);
  const QStringList m = MessagesOf(p()->PIT28_WtymSkladki->PIT28_ppWtymSkladki, errHigh);
  ASSERT_EQ(m.size(), 1);
  // The text ends with the excess, 300 less 200, and not with either of the amounts entered.
  EXPECT_TRUE(m[0].endsWith(U8(" o ") + Kw(Zl(100)) + U8("."))) << m[0].toStdString();
  // Box 70 is part of box 69: box 78 counts it once.
  EXPECT_EQ(W(p()->PIT28_OdliczeniaOgolem), Zl(200));
}

// The second annex is numbered 1 or 2 according to drugiNumer1. An empty wynik means that no annex
// qualifies and box 71 stays empty.
struct PITOCase {
  const char* nazwa;
  bool pierwszyWylaczony;
  bool drugiNumer1;
  O wynik;
  bool komunikat;
};
class PITO71 : public Odliczenia, public ::testing::WithParamInterface<PITOCase> {};

// The room for box 71 is 4000 of revenue less 1000 of contributions, so 3000. The first annex
// brings 100 and fits. When it is disabled and the second one bears number 1, that one's 5000 is
// cut to 3000 with a message. A second annex numbered 2 is passed over even when it is the only
// enabled one.
TEST_P(PITO71, Box71TakesTheFirstEnabledAnnexNumberedOneCappedByTheRoom) {
  const PITOCase& c = GetParam();
  DG(Zl(4000));
  Wpisz(p()->PIT28_SkladkiZUS->PIT28_ppSkladkiZUS, Zl(1000));
  TPITO* o1 = PITO();
  TPITO* o2 = PITO();
  f.Przelicz();
  Razem(o1, Zl(100));
  Razem(o2, Zl(5000));
  if (c.pierwszyWylaczony) o1->SetEnabled(false);
  // The number is held, so that the pass does not replace the one the case needs.
  Trzymaj(o2->PITO_NrZalacznika, c.drugiNumer1 ? 1 : 2);
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_OdliczeniaPITOprzychodu), c.wynik);
  EXPECT_EQ(MessagesOf(p()->PIT28_OdliczeniaPITOprzychodu, errInfo).size(), c.komunikat ? 1 : 0)
      << MessagesOf(p()->PIT28_OdliczeniaPITOprzychodu).join('|').toStdString();
  if (c.wynik) {
    // Box 72 is what the room leaves after box 71: 2900 in the first case and 0 in the second.
    EXPECT_EQ(W(p()->PIT28_PrzychodPoOdliczeniach), Zl(3000) - *c.wynik);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PITO71,
                         ::testing::Values(PITOCase{"FirstEnabled", false, false, Zl(100), false},
                                           PITOCase{"FirstDisabledSecondAboveTheRoom", true, true, Zl(3000), true},
                                           PITOCase{"NoEnabledAnnexNumberedOne", true, false, std::nullopt, false}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

// Holding box 71 keeps its 1500 although the revenue is only 1000. Box 72 would come to -500, so
// it is held at 0 and says so.
TEST_F(Odliczenia, ALockedBox71AboveTheRevenueFloorsBox72AtZeroWithItsMessage) {
  DG(Zl(1000));
  Trzymaj(p()->PIT28_OdliczeniaPITOprzychodu, Zl(1500));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_PrzychodPoOdliczeniach), Zl(0));
  EXPECT_EQ(MessagesOf(p()->PIT28_PrzychodPoOdliczeniach, errInfo).size(), 1);
  // No PIT/O attached: the locked value is answered by the missing-annex text.
  const QStringList m = MessagesOf(p()->PIT28_OdliczeniaPITOprzychodu, errHigh);
  // Stops the test on an empty list, since the next line reads its first element.
  ASSERT_FALSE(m.isEmpty());
  EXPECT_TRUE(m[0].startsWith(U8("Nie załączono załącznika(-ów) PIT/O."))) << m[0].toStdString();
}

// Interest goes first: 4000 less 1500 leaves 2500. Of the 4000 of housing expenses 2500 are
// deducted now and 1500 pass to later years. The total of the deductions is 1500 and 2500, so
// 4000, and the part carried over is not in it.
TEST_F(Odliczenia, HousingExpensesAboveTheRevenueAfterInterestAreCarriedToLaterYears) {
  DG(Zl(4000));
  Trzymaj(p()->PIT28_UlgaOdsetkowa, Zl(1500));
  Trzymaj(p()->PIT28_OdliczeniaMieszkanioweOdPrzychodu, Zl(4000));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_PrzychodPoOdliczeniuOdsetekMiesz), Zl(2500));
  EXPECT_EQ(W(p()->PIT28_WydatkiMieszkDoOdliczeniaOdDochodu), Zl(2500));
  EXPECT_EQ(W(p()->PIT28_WydatkiMieszkDoOdliczOdDochWLatachNast), Zl(1500));
  EXPECT_EQ(W(p()->PIT28_OdliczeniaOgolem), Zl(4000));
  // No PIT/D anywhere: typed amounts get the missing-annex text and no
  // value-differs text.
  const QString brak = U8("Kwotę %1 wpisuje się na załączniku PIT/D. Proszę dołączyć i wypełnić PIT/D o ile nie "
                          "zrobił tego podatnik lub małżonek w osobnym zeznaniu. W takim przypadku należy zaznaczyć "
                          "kwadrat w poz. %2.");
  // The same text serves both boxes. Its first place takes the wording for the kind of deduction
  // and its second the number of the box where the taxpayer declares a PIT/D attached elsewhere.
  EXPECT_TRUE(MessagesOf(p()->PIT28_UlgaOdsetkowa, errMid)
                  .contains(brak.arg(U8("ulgi"), p()->PIT28_ZalacznikPITDDolacza->NumerPola())));
  EXPECT_TRUE(MessagesOf(p()->PIT28_OdliczeniaMieszkanioweOdPrzychodu, errMid)
                  .contains(brak.arg(U8("odliczeń mieszkaniowych od przychodu"),
                                     p()->PIT28_ZalacznikPITDDolacza->NumerPola())));
  // Any higher error that mentions PIT/D would be the value-differs text, which belongs only to a
  // return with its own annex.
  EXPECT_TRUE(MessagesOf(p()->PIT28_OdliczeniaMieszkanioweOdPrzychodu, errHigh).filter(U8("PIT/D")).isEmpty());
}

// The counterpart of the test before: with a PIT/D attached, the held 700 is answered by a pointer
// to the annex's boxes and not by the request to attach one.
TEST_F(Odliczenia, WithItsOwnPITDALockedHousingBoxGetsTheValueDiffersText) {
  DG(Zl(4000));
  ASSERT_NE(p()->PIT28_PITyD->AddPITD(), nullptr);
  Trzymaj(p()->PIT28_OdliczeniaMieszkanioweOdPrzychodu, Zl(700));
  f.Przelicz();
  const QString t = U8("Do poz. %1 zostanie przeniesiona kwota odliczeń z załącznika PIT/D. Proszę wypełnić "
                       "odpowiednie pozycje w załączniku PIT/D.")
                        .arg(p()->PIT28_OdliczeniaMieszkanioweOdPrzychodu->NumerPola());
  EXPECT_TRUE(MessagesOf(p()->PIT28_OdliczeniaMieszkanioweOdPrzychodu, errHigh).contains(t))
      << MessagesOf(p()->PIT28_OdliczeniaMieszkanioweOdPrzychodu).join('|').toStdString();
}

}  // namespace TPIT28_Odliczenia_test
