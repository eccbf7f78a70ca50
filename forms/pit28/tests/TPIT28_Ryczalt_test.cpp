// PIT-28 boxes 79-133: box 78 spread over the rates, the revenue after
// deductions, the lump sums with the art. 17 cap, the foreign tax, the
// health contribution and the deductions from the lump sum, the lump sum
// due and its exempt part, the advances and the settlement.

#include "forms/pit28/tests/PIT28Fixture.h"

#include "platform/TextFormat.h"

namespace TPIT28_Ryczalt_test {

using namespace pit28_test;

namespace {

QString U8(const char* p) { return QString::fromUtf8(p); }
QString Kw(Currency c) { return Format(QStringLiteral("%m"), {c}); }
using O = std::optional<Currency>;

// Drives one real PIT-28 return through the fixture. A test enters revenues and contributions
// through these helpers, calls f.Przelicz(), and only then reads the boxes. Where a box is hard to
// reach from revenues alone, Trzymaj puts the wanted amount in it directly.
class Ryczalt : public ::testing::Test {
 protected:
  TPIT28* p() const { return f.pit; }
  // The annex is created on first use and then reused, so several calls in one test fill boxes of
  // the same PIT-28/A. A test that does not call A() works on a return without that annex.
  TPIT28A* A() {
    if (!a) a = f.DodajA();
    return a;
  }
  void Zus(Currency v) { p()->PIT28_SkladkiZUS->PIT28_ppSkladkiZUS->SetValue(v); }
  // m runs from 1 to 11. The index is m - 1, so 0 or 12 would read outside the array. The twelfth
  // advance is not in the table and the tests reach it directly, which matters because the monthly
  // sum leaves it out.
  TPFKwotowe* Zaliczka(int m) const {
    TPFKwotowe* z[] = {p()->PIT28_Zaliczka01, p()->PIT28_Zaliczka02, p()->PIT28_Zaliczka03, p()->PIT28_Zaliczka04,
                       p()->PIT28_Zaliczka05, p()->PIT28_Zaliczka06, p()->PIT28_Zaliczka07, p()->PIT28_Zaliczka08,
                       p()->PIT28_Zaliczka09, p()->PIT28_Zaliczka10, p()->PIT28_Zaliczka11};
    return z[m - 1];
  }
  // n is the number of the square, 1 to 3: full exemption, partial exemption, no exemption. The
  // settlement boxes depend on it, so tests of boxes 119 and 120 choose a square before
  // recalculating.
  void Opcja(int n) {
    TPIT28_CzyZwolnienie* z = p()->PIT28_CzyZwolnienie;
    TEnumItem* o[] = {z->TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal,
                      z->TakKorzystZwolnienieOdCzesciPrzychPrzyRyczal, z->NieKorzystZwolnieniePrzychPrzyRyczal};
    o[n - 1]->SetValue(true);
  }

  PIT28Fixture f;
  TPIT28A* a = nullptr;
};

}  // namespace

TEST_F(Ryczalt, DeductionsAreSpreadByTheSharesAndTaxedAtEachRate) {
  // The shares are 30000 / 50000 = 60% and 20000 / 50000 = 40%, so the 1000 zł of contributions
  // splits into 600 and 400. The bases are 29400 and 19600, taxed as 3% = 882 and 8.5% = 1666,
  // together 2548.
  A()->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(30000));
  A()->PIT28A_PrzychDG85->PIT28A_pp1PrzychDG85Polska->SetValue(Zl(20000));
  Zus(Zl(1000));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_OdliczeniaOgolem), Zl(1000));
  EXPECT_EQ(W(p()->PIT28_OdliczenieOd30), Zl(600));
  EXPECT_EQ(W(p()->PIT28_OdliczenieOd85), Zl(400));
  // A rate with no revenue has an empty box, not a zero. The same holds below for the art. 17
  // boxes, so nullopt and Zl(0) must not be swapped in these expectations.
  EXPECT_EQ(W(p()->PIT28_OdliczenieOd20), std::nullopt);
  EXPECT_EQ(W(p()->PIT28_PodstawaOpodatkowania30), Zl(29400));
  EXPECT_EQ(W(p()->PIT28_PodstawaOpodatkowania85), Zl(19600));
  EXPECT_EQ(W(p()->PIT28_PrzychodPoOdliczeniachLacznie), Zl(49000));
  EXPECT_EQ(W(p()->PIT28_Ryczalt30), Zl(882));
  EXPECT_EQ(W(p()->PIT28_Ryczalt85), Zl(1666));
  EXPECT_EQ(W(p()->PIT28_Ryczalt), Zl(2548));
  EXPECT_EQ(W(p()->PIT28_OdliczenieOdArt17), std::nullopt);
  EXPECT_EQ(W(p()->PIT28_RyczaltArt17), std::nullopt);
}

TEST_F(Ryczalt, ThreeEqualSharesLeaveOneHundredthOfAPerCentUndeducted) {
  A()->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(10000));
  A()->PIT28A_PrzychDG55->PIT28A_pp1PrzychDG55Polska->SetValue(Zl(10000));
  A()->PIT28A_PrzychDG85->PIT28A_pp1PrzychDG85Polska->SetValue(Zl(10000));
  Zus(Zl(100));
  f.Przelicz();
  // Each share is a third, taken as 33.33%, so each part is 33.33 zł and the three add up to 99.99
  // of the 100 zł. The missing grosz is expected and is not moved to any rate. The casts give the
  // three box classes one common type for the loop.
  for (TPFKwotowe* o : {static_cast<TPFKwotowe*>(p()->PIT28_OdliczenieOd30),
                        static_cast<TPFKwotowe*>(p()->PIT28_OdliczenieOd55),
                        static_cast<TPFKwotowe*>(p()->PIT28_OdliczenieOd85)}) {
    EXPECT_EQ(W(o), Zl(33, 33));
  }
}

TEST_F(Ryczalt, APartAboveItsRevenueIsCutWithTheUncutPartInTheMessage) {
  A()->PIT28A_PrzychSprzedProdRosliZwierz20->PIT28A_ppPrzychSprzedProdRosliZwierz20Polska->SetValue(Zl(1000));
  A()->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(1000));
  // The total is held at 5000, more than the 2000 zł of revenue. Each rate has a 50% share, so the
  // uncut part is 2500. It is then cut to the 1000 zł of revenue, and the base and the lump sum
  // become zero rather than empty.
  Trzymaj(p()->PIT28_OdliczeniaOgolem, Zl(5000));
  f.Przelicz();
  // The inner field keeps the part before the cut, while the box itself holds the cut amount. The
  // message quotes the uncut 2500, so both values have to survive the calculation.
  EXPECT_EQ(W(p()->PIT28_OdliczenieOd20->PIT28_OdliczenieOd20BezLimitu), Zl(2500));
  EXPECT_EQ(W(p()->PIT28_OdliczenieOd20), Zl(1000));
  EXPECT_EQ(W(p()->PIT28_OdliczenieOd30), Zl(1000));
  EXPECT_EQ(W(p()->PIT28_PodstawaOpodatkowania20), Zl(0));
  EXPECT_EQ(W(p()->PIT28_Ryczalt20), Zl(0));
  const QString tekst = U8("Skorygowano kwotę wydatków podlegających odliczeniu (tj. kwotę %1) do wysokości kwoty "
                           "przychodu z poz. %2.");
  // Here the amount is written out literally, which pins its printed form. The 3.0% check below
  // builds the same amount through Kw.
  EXPECT_EQ(MessagesOf(p()->PIT28_OdliczenieOd20, errInfo),
            QStringList{tekst.arg(U8("2500,00 zł"), p()->PIT28_PrzychRazem20->NumerPola())});
  EXPECT_EQ(MessagesOf(p()->PIT28_OdliczenieOd30, errInfo),
            QStringList{tekst.arg(Kw(Zl(2500)), p()->PIT28_PrzychRazem30()->NumerPola())});
}

struct ZaokraglenieCase {
  const char* nazwa;
  Currency przychod;  // 3.0% revenue, no deductions
  Currency podstawa;  // box 88, whole złoty
  Currency ryczalt;   // box 97
};
// WithParamInterface is used instead of TestWithParam because Ryczalt already derives from
// testing::Test, and TestWithParam would bring in a second copy of that base. The other
// parametrised classes in this suite are built the same way.
class ZaokraglenieBazy : public Ryczalt, public ::testing::WithParamInterface<ZaokraglenieCase> {};

// The lump sum comes from the rounded base, not from the revenue. For 16.60 zł the base is 17 zł
// and the lump sum 0.51, while 3% of the revenue itself would round to 0.50. For 1000.50 zł the
// base is 1001 and the lump sum 30.03.
TEST_P(ZaokraglenieBazy, WithNoDeductionsTheBaseIsTheRevenueInWholeZlotyAndTheLumpSumInGrosze) {
  const ZaokraglenieCase& c = GetParam();
  A()->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(c.przychod);
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_OdliczenieOd30), std::nullopt);
  EXPECT_EQ(W(p()->PIT28_PodstawaOpodatkowania30), c.podstawa);
  EXPECT_EQ(W(p()->PIT28_Ryczalt30), c.ryczalt);
  EXPECT_EQ(W(p()->PIT28_Ryczalt), c.ryczalt);
}

INSTANTIATE_TEST_SUITE_P(Table, ZaokraglenieBazy,
                         ::testing::Values(ZaokraglenieCase{"HalfZlotyGoesUp", Zl(1000, 50), Zl(1001), Zl(30, 3)},
                                           ZaokraglenieCase{"BelowHalfGoesDown", Zl(1000, 49), Zl(1000), Zl(30)},
                                           // 0.03 × 15 = 0.45, 0.03 × 17 = 0.51
                                           ZaokraglenieCase{"Small", Zl(15), Zl(15), Zl(0, 45)},
                                           ZaokraglenieCase{"SmallOdd", Zl(16, 60), Zl(17), Zl(0, 51)}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

TEST_F(Ryczalt, HalfAGroszOfTheRatePartIsRoundedAwayFromZeroWhenStored) {
  // 55.55% of 0.05 zł is 0.027775 zł: 0.0278 to the ten-thousandth, 0.03 stored.
  A()->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(5555));
  // The revenues add up to 10000, so this share is exactly 44.45%. It gives 0.022225 zł, stored as
  // 0.02, and together with the 0.03 of the other rate the parts still make up the 0.05 zł
  // deducted.
  A()->PIT28A_PrzychDG55->PIT28A_pp1PrzychDG55Polska->SetValue(Zl(4445));
  Trzymaj(p()->PIT28_OdliczeniaOgolem, Zl(0, 5));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_OdliczenieOd30), Zl(0, 3));
  EXPECT_EQ(W(p()->PIT28_OdliczenieOd55), Zl(0, 2));
}

struct Art17Case {
  const char* nazwa;
  bool siedemnascie;  // 17% (else 3.0%)
  Currency ryczalt;
};
class Art17 : public Ryczalt, public ::testing::WithParamInterface<Art17Case> {};

// For 17% five times the rate is 85%, above the cap, so 75% of 10000 = 7500 is due. For 3% five
// times the rate is 15%, below the cap, which gives 1500. With no deductions the base equals the
// revenue in both cases.
TEST_P(Art17, FiveTimesTheRateButAtMostThreeQuartersOfTheRevenue) {
  const Art17Case& c = GetParam();
  if (c.siedemnascie) {
    A()->PIT28A_Przych170art17->PIT28A_ppPrzych170art17Polska->SetValue(Zl(10000));
  } else {
    A()->PIT28A_Przych30art17->PIT28A_ppPrzych30art17Polska->SetValue(Zl(10000));
  }
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_PodstawaOpodatkowaniaArt17), Zl(10000));
  EXPECT_EQ(W(p()->PIT28_RyczaltArt17), c.ryczalt);
  EXPECT_EQ(W(p()->PIT28_Ryczalt), c.ryczalt);
}

INSTANTIATE_TEST_SUITE_P(Table, Art17,
                         ::testing::Values(Art17Case{"SeventeenPerCentHitsTheCap", true, Zl(7500)},
                                           Art17Case{"ThreePerCentStaysBelowIt", false, Zl(1500)}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

TEST_F(Ryczalt, AnArt17RateBelowItsPartGetsNoLumpSumWhileTheNextRateIsComputed) {
  // The total is 100000, so 6 zł is 0.006%, rounded to a 0.01% share, and 99994 zł is 99.99%. The
  // rounding up makes the first part, 9.90, larger than its own revenue of 6.
  A()->PIT28A_Przych20art17->PIT28A_ppPrzych20art17Polska->SetValue(Zl(6));
  A()->PIT28A_Przych30art17->PIT28A_ppPrzych30art17Polska->SetValue(Zl(99994));
  Zus(Zl(99000));
  f.Przelicz();
  TPIT28_RyczaltArt17* r = p()->PIT28_RyczaltArt17;
  // Shares 0,01% and 99,99% of 99000.
  EXPECT_EQ(W(r->PIT28_WydatkiPodlOdliczeniuArt17Ryczalt20), Zl(9, 90));
  // The lump sum at this rate stays empty although its base below is zero. This differs from the
  // ordinary 2.0% rate, where a base cut to zero gives a lump sum of zero.
  EXPECT_EQ(W(r->PIT28_Ryczalt20Art17), std::nullopt);
  // The second part is 99.99% of 99000 = 98990.10, so 99994 - 98990.10 = 1003.90, rounded to 1004.
  // Five times 3% of that is 150.60, which is also the whole art. 17 lump sum.
  EXPECT_EQ(W(r->PIT28_PrzychodPoOdliczeniachArt17Ryczalt30), Zl(1004));
  EXPECT_EQ(W(r->PIT28_Ryczalt30Art17), Zl(150, 60));
  EXPECT_EQ(W(r), Zl(150, 60));
  // The box adds the parts after the cut: 6 + 98990.10 = 98996.10. Only the 2% part was cut, so
  // there is a single information message.
  EXPECT_EQ(W(p()->PIT28_OdliczenieOdArt17), Zl(98996, 10));
  EXPECT_EQ(MessagesOf(p()->PIT28_OdliczenieOdArt17, errInfo).size(), 1);
  EXPECT_EQ(W(p()->PIT28_PodstawaOpodatkowaniaArt17->PIT28_PodstawaOpodatkowania20Art17), Zl(0));
  EXPECT_EQ(W(p()->PIT28_PodstawaOpodatkowaniaArt17), Zl(1004));
}

// --- foreign tax, health contribution, deductions from the lump sum ----------------------------------

struct ZagranicaCase {
  const char* nazwa;
  O zagranica;  // 39b of a 3.0% revenue of 100000
  Currency podatek;
  O wynik;
  bool brak;  // the missing-foreign-revenue message
};
class Zagranica : public Ryczalt, public ::testing::WithParamInterface<ZagranicaCase> {};

TEST_P(Zagranica, TheCreditIsCappedAtTheForeignPartOfTheLumpSum) {
  const ZagranicaCase& c = GetParam();
  // The domestic revenue fills the total up to 100000, so the 3.0% lump sum is 3000 in each case
  // and only the foreign share changes. With 20000 from abroad the limit is 3000 × 20000 / 100000
  // = 600.
  const Currency pl = c.zagranica ? Zl(100000) - *c.zagranica : Zl(100000);
  A()->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(pl);
  if (c.zagranica) A()->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Zagranica->SetValue(*c.zagranica);
  TPFKwotowe* wpis = p()->PIT28_PodatekZaplaconyZaGranica->PIT28_ppPodatekZaplaconyZaGranicaPrzych30;
  wpis->SetValue(c.podatek);
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_Ryczalt30), Zl(3000));
  EXPECT_EQ(W(p()->PIT28_PodatekZaplaconyZaGranica), c.wynik);
  // An empty credit counts as zero here, so without foreign revenue the lump sum stays at 3000
  // although a foreign tax of 500 was typed. With a credit of 600 it falls to 2400.
  EXPECT_EQ(W(p()->PIT28_RyczaltOdPrzychodowEwidencjonowanych), Zl(3000) - c.wynik.value_or(Zl(0)));
  const QString brak = U8("Nie wykazano kwoty przychodu uzyskanego za granicą, pomimo podania kwoty podatku (od "
                          "przychodów objętych ryczałtem według stawki 3,0%).");
  // The entry may carry other messages of the same weight, so the test looks for this one text
  // instead of comparing the whole list. On failure all messages on the entry are printed.
  EXPECT_EQ(MessagesOf(wpis, errMid).contains(brak), c.brak) << MessagesOf(wpis).join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, Zagranica,
                         ::testing::Values(ZagranicaCase{"AboveTheLimit", Zl(20000), Zl(800), Zl(600), false},
                                           ZagranicaCase{"BelowTheLimit", Zl(20000), Zl(500), Zl(500), false},
                                           ZagranicaCase{"NoForeignRevenue", std::nullopt, Zl(500), std::nullopt,
                                                         true}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

TEST_F(Ryczalt, ABucketWithARevenueTotalOfZeroGivesNothingAndNoError) {
  // A zero is typed, so foreign revenue is present but the total for the rate is zero and the
  // foreign share would be 0 / 0. The credit must come out empty and, unlike the case of missing
  // foreign revenue, without a message. The 3.0% revenue keeps the rest of the return filled.
  A()->PIT28A_PrzychSprzedProdRosliZwierz20->PIT28A_ppPrzychSprzedProdRosliZwierz20Zagranica->SetValue(Zl(0));
  A()->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(1000));
  TPFKwotowe* wpis = p()->PIT28_PodatekZaplaconyZaGranica->PIT28_ppPodatekZaplaconyZaGranicaPrzych20;
  wpis->SetValue(Zl(50));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_PrzychRazem20), Zl(0));
  EXPECT_EQ(W(p()->PIT28_PodatekZaplaconyZaGranica), std::nullopt);
  EXPECT_TRUE(MessagesOf(wpis).isEmpty()) << MessagesOf(wpis).join('|').toStdString();
}

TEST_F(Ryczalt, HealthContributionsAreCappedAtTheLumpSumAndTheForeignOnesAtThem) {
  A()->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(10000));
  TPFKwotowe* z108 = p()->PIT28_SkladkaZdrowotna->PIT28_ppSkladkaZdrowotna;
  TPFKwotowe* z109 = p()->PIT28_WtymSkladkaZdrowotnaZagraniczna->PIT28_ppWtymSkladkaZdrowotnaZagraniczna;
  // The lump sum is 3% of 10000 = 300. The typed 400 is cut to 300 in box 108, and the foreign 450
  // is then cut to that same 300 in box 109, which leaves nothing due.
  z108->SetValue(Zl(400));
  z109->SetValue(Zl(450));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_RyczaltOdPrzychodowEwidencjonowanych), Zl(300));
  EXPECT_EQ(W(p()->PIT28_SkladkaZdrowotna), Zl(300));
  EXPECT_EQ(MessagesOf(z108, errInfo).size(), 1);
  EXPECT_EQ(W(p()->PIT28_WtymSkladkaZdrowotnaZagraniczna), Zl(300));
  EXPECT_EQ(MessagesOf(p()->PIT28_WtymSkladkaZdrowotnaZagraniczna, errInfo).size(), 1);
  const QStringList m = MessagesOf(z109, errHigh);
  ASSERT_EQ(m.size(), 1);
  // The excess in the message is measured against the typed 400, not against the capped 300: 450 -
  // 400 = 50. The cap and the message therefore use different values of the contribution.
  EXPECT_TRUE(m[0].endsWith(U8(" o ") + Kw(Zl(50)) + U8("."))) << m[0].toStdString();
  EXPECT_EQ(W(p()->PIT28_KwotaNaleznegoRyczaltu), Zl(0));
}

struct MieszkanieCase {
  const char* nazwa;
  Currency pito;  // box 110 held
  Currency p112, p113;
};
class Mieszkanie : public Ryczalt, public ::testing::WithParamInterface<MieszkanieCase> {};

// The room is the lump sum less the PIT/O deductions, and whatever does not fit is carried to
// later years. In the first case 1500 - 500 leaves room for 1000 of the 3000 and carries 2000. In
// the second 1500 - 2000 is negative, so nothing is taken and all 3000 is carried.
TEST_P(Mieszkanie, TheHousingReliefTakesTheRoomLeftAndCarriesTheRest) {
  const MieszkanieCase& c = GetParam();
  Trzymaj(p()->PIT28_RyczaltOdPrzychodowEwidencjonowanych, Zl(1500));
  Trzymaj(p()->PIT28_OdliczeniaRyczaltuPITO, c.pito);
  Trzymaj(p()->PIT28_OdliczeniaMieszkanioweOdRyczaltu, Zl(3000));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_UlgiMieszkDoOdliczeniaOdPodatku), c.p112);
  EXPECT_EQ(W(p()->PIT28_UlgiMieszkDoOdliczOdPodWLatachNast), c.p113);
}

INSTANTIATE_TEST_SUITE_P(Table, Mieszkanie,
                         ::testing::Values(MieszkanieCase{"SmallRoom", Zl(500), Zl(1000), Zl(2000)},
                                           MieszkanieCase{"NegativeRoom", Zl(2000), Zl(0), Zl(3000)}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

// --- the lump sum due and the settlement --------------------------------------------------------------

TEST_F(Ryczalt, TheLumpSumDueIsNeverEmptyAndFeedsTheOnePerCentLimit) {
  // The first pass runs on a return with nothing entered: the amount due must be zero, not empty,
  // unlike the boxes of single rates.
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_KwotaNaleznegoRyczaltu), Zl(0));
  Trzymaj(p()->PIT28_RyczaltOdPrzychodowEwidencjonowanych, Zl(5000));
  p()->PIT28_SkladkaZdrowotna->PIT28_ppSkladkaZdrowotna->SetValue(Zl(700));
  Trzymaj(p()->PIT28_OdliczeniaRyczaltuPITO, Zl(300));
  f.Przelicz();
  // 5000 - 700 - 300 = 4000, and the limit for the one per cent is taken from this amount after
  // the deductions, so it is 40 and not 50.
  EXPECT_EQ(W(p()->PIT28_KwotaNaleznegoRyczaltu), Zl(4000));
  EXPECT_EQ(p()->OPP->MaxKwotaOPP(), Zl(40));
}

struct ZwolnienieCase {
  const char* nazwa;
  O skladka;  // 108a
  Currency p114, p114a;
};
class Zwolnienie : public Ryczalt, public ::testing::WithParamInterface<ZwolnienieCase> {};

TEST_P(Zwolnienie, TheExemptPartIsTheExemptLumpSumOrItsWholePercentShare) {
  const ZwolnienieCase& c = GetParam();
  // The pp1 entry is taxed revenue and the pp2 entry exempt revenue, so 25000 of 100000, or 25%,
  // is exempt. The lump sum of 3000 covers both. With no deduction the exempt part is 3% of 25000
  // = 750, and after a contribution of 100 it is 25% of 2900 = 725.
  A()->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(75000));
  A()->PIT28A_PrzychDG30->PIT28A_pp2PrzychDG30Polska->SetValue(Zl(25000));
  Wpisz(p()->PIT28_SkladkaZdrowotna->PIT28_ppSkladkaZdrowotna, c.skladka);
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_Ryczalt), Zl(3000));
  EXPECT_EQ(W(p()->PIT28_KwotaNaleznegoRyczaltu), c.p114);
  EXPECT_EQ(W(p()->PIT28_KwotaNaleznegoRyczaltu->PIT28_ppKwotaNaleznegoRyczaltu), c.p114a);
}

INSTANTIATE_TEST_SUITE_P(Table, Zwolnienie,
                         ::testing::Values(ZwolnienieCase{"NothingLowersIt", std::nullopt, Zl(3000), Zl(750)},
                                           ZwolnienieCase{"AHealthContribution", Zl(100), Zl(2900), Zl(725)},
                                           // 2950 × 0,25 = 737,50: half a złoty goes up
                                           ZwolnienieCase{"HalfZloty", Zl(50), Zl(2950), Zl(738)}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

struct RozliczenieCase {
  const char* nazwa;
  int opcja;
  O zwolniony;  // 114a held (option 2)
  O splata;     // 116
  Currency wplaty;  // 118
  O p119, p120;
};
class Rozliczenie : public Ryczalt, public ::testing::WithParamInterface<RozliczenieCase> {};

TEST_P(Rozliczenie, TheAmountPayableOrTheOverpaymentFollowsTheExemptionChoice) {
  const RozliczenieCase& c = GetParam();
  A()->PIT28A_PrzychDG30->PIT28A_pp1PrzychDG30Polska->SetValue(Zl(1000));
  // The optional amount does two jobs: when it is set, exempt revenue is entered and box 114a is
  // held at that amount. Without it, option 2 meets a return with no exempt revenue, and both
  // result boxes must stay empty.
  if (c.zwolniony) A()->PIT28A_PrzychDG30->PIT28A_pp2PrzychDG30Polska->SetValue(Zl(1000));
  Trzymaj(p()->PIT28_RyczaltOdPrzychodowEwidencjonowanych, Zl(4000));
  if (c.zwolniony) Trzymaj(p()->PIT28_KwotaNaleznegoRyczaltu->PIT28_ppKwotaNaleznegoRyczaltu, *c.zwolniony);
  Wpisz(p()->PIT28_KwotaSplatyKredytuPodatkowego, c.splata);
  p()->PIT28_SumaZaliczekWplaconych->SetValue(c.wplaty);
  // Without an exemption 4000 + 200 - 3000 leaves 1200 to pay, and 4200 - 4500 gives an
  // overpayment of 300. Under option 2 the exempt part comes off first: 4000 - 1000 - 2000 = 1000.
  // When one of the two boxes has an amount the other is zero, not empty.
  Opcja(c.opcja);
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_KwotaNaleznegoRyczaltu), Zl(4000));
  EXPECT_EQ(W(p()->PIT28_KwotaDoZaplaty), c.p119);
  EXPECT_EQ(W(p()->PIT28_Nadplata), c.p120);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Rozliczenie,
    ::testing::Values(RozliczenieCase{"NoExemptionToPay", 3, {}, Zl(200), Zl(3000), Zl(1200), Zl(0)},
                      RozliczenieCase{"NoExemptionOverpaid", 3, {}, Zl(200), Zl(4500), Zl(0), Zl(300)},
                      RozliczenieCase{"PartlyExempt", 2, Zl(1000), {}, Zl(2000), Zl(1000), Zl(0)},
                      RozliczenieCase{"PartlyExemptWithoutExemptRevenue", 2, {}, {}, Zl(2000), {}, {}}),
    [](const auto& i) { return std::string(i.param.nazwa); });

TEST_F(Ryczalt, UnderFullExemptionTheSettlementIsEmptyAndTheAdvancesAreReported) {
  Opcja(1);
  Zaliczka(1)->SetValue(Zl(100));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_KwotaDoZaplaty), std::nullopt);
  EXPECT_EQ(W(p()->PIT28_Nadplata), std::nullopt);
  EXPECT_EQ(W(p()->PIT28_SumaZaliczek), std::nullopt);
  // All five box numbers go into one arg call, which replaces the markers in a single pass, so a
  // percent sign inside a box reference cannot be taken for a marker. The ranges run from 118 to
  // the overpayment and over the twelve advances.
  const QString t = U8("Zaznaczono kwadrat nr 1 w poz. %1 - w tym przypadku nie wypełnia się części zawierających "
                       "poz. %2-%3 i poz. %4-%5.")
                        .arg(p()->PIT28_CzyZwolnienie->NumerPola(), p()->PIT28_SumaZaliczekWplaconych->NumerPola(),
                             p()->PIT28_Nadplata->NumerPola(), p()->PIT28_Zaliczka01->NumerPola(),
                             p()->PIT28_Zaliczka12->NumerPola());
  EXPECT_EQ(MessagesOf(Zaliczka(1), errLow), QStringList{t});
}

TEST_F(Ryczalt, TheMonthlySumIsCarriedInto118WhileTakIsChosenAndATypedValueStays) {
  Opcja(3);
  // Eleven advances of 250 make 2750. The 999 in the twelfth is there to show that it is left out
  // of the sum.
  for (int m = 1; m <= 11; ++m) Zaliczka(m)->SetValue(Zl(250));
  p()->PIT28_Zaliczka12->SetValue(Zl(999));
  f.Przelicz();
  EXPECT_EQ(W(p()->PIT28_SumaZaliczek), Zl(2750));
  TPIT28_SumaZaliczekWplaconych* z = p()->PIT28_SumaZaliczekWplaconych;
  z->PIT28_SumaZaliczekWplaconych_DodatkDzialan->Tak->SetValue(true);
  f.Przelicz();
  EXPECT_EQ(W(z), Zl(2750));
  // While Tak is chosen the box is a result field and receives the sum. Choosing Nie empties it
  // and opens it for typing, so the 1000 typed afterwards survives the next recalculation.
  EXPECT_TRUE(z->IsResultField());
  EXPECT_EQ(MessagesOf(z, errInfo),
            QStringList{U8("Przeniesiono kwotę z poz. %1 do poz. %2.").arg(p()->PIT28_SumaZaliczek->NumerPola(),
                                                                          z->NumerPola())});
  z->PIT28_SumaZaliczekWplaconych_DodatkDzialan->Nie->SetValue(true);
  f.Przelicz();
  EXPECT_EQ(W(z), std::nullopt);
  EXPECT_FALSE(z->IsResultField());
  z->SetValue(Zl(1000));
  f.Przelicz();
  EXPECT_EQ(W(z), Zl(1000));
  // No revenue was entered, so the lump sum due is zero and the whole 1000 paid becomes an
  // overpayment.
  EXPECT_EQ(W(p()->PIT28_KwotaDoZaplaty), Zl(0));
  EXPECT_EQ(W(p()->PIT28_Nadplata), Zl(1000));
}

TEST_F(Ryczalt, TheExemptionChoiceIsChecked) {
  f.Przelicz();
  const QString brak = U8("Nie zaznaczono żadnego z kwadratów w poz. %1.").arg(p()->PIT28_CzyZwolnienie->NumerPola());
  // The reminder that no square is marked sits on the first option, not on the group. The messages
  // checked after option 2 is chosen sit on the group itself, and each must appear exactly once.
  EXPECT_TRUE(
      MessagesOf(p()->PIT28_CzyZwolnienie->TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal, errMid).contains(brak));
  Opcja(2);
  p()->PIT28_KwotaSplatyKredytuPodatkowego->SetValue(Zl(100));
  f.Przelicz();
  const QStringList m = MessagesOf(p()->PIT28_CzyZwolnienie);
  EXPECT_EQ(m.filter(U8("Zaznaczono kwadrat nr 2")).size(), 1) << m.join('|').toStdString();
  EXPECT_EQ(m.filter(U8("Podano kwotę 20% należnego ryczałtu")).size(), 1) << m.join('|').toStdString();
}

}  // namespace TPIT28_Ryczalt_test
