// The housing deductions from income of the tax-scale return: the housing
// expenses capped by the income left, the amount for later years, the
// spouses' shares of the mortgage interest and of the housing expenses, and
// the checks of typed amounts.

#include "forms/pit36/tests/Base_Fixture.h"

#include "platform/TextFormat.h"

#include <gtest/gtest.h>

namespace Base_Mieszkaniowe_test {

using namespace base_test;

namespace {

using Kw = std::optional<Currency>;
const Kw brak = std::nullopt;

TOdliczeniaOdDochodu* Sekcja(BaseFixture& f) { return f.skala->OdliczeniaOdDochodu; }

// ---------------------------------------------------------------- housing expenses of the year

struct WydatkiCase {
  const char* nazwa;
  bool pit37;
  Kw dochod;
  Kw odsetki;
  Kw mieszkaniowe;
  // wRoku is deducted this year and wLatach later; where housing deductions are entered the two
  // add up to mieszkaniowe.
  Kw wRoku;
  Kw wLatach;
};

class Wydatki : public ::testing::TestWithParam<WydatkiCase> {};

// The cap is the income less the interest, cut at 0: the housing amount up to the cap goes into
// this year's box and the rest into the one for later years. All three inputs sit on the return
// itself, no PIT/D is attached, and an empty input is passed on as empty.
TEST_P(Wydatki, CappedByTheIncomeLeftAndTheRestCarriedOver) {
  const WydatkiCase& c = GetParam();
  BaseFixture f;
  f.UstawRodzaj(c.pit37);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Dochod(1, c.dochod);
  BaseFixture::Wpisz(Sekcja(f)->PIT36PIT37_OdsetkiOdKredytu, c.odsetki);
  BaseFixture::Wpisz(Sekcja(f)->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu, c.mieszkaniowe);
  f.Przelicz();
  EXPECT_EQ(Wartosc(Sekcja(f)->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu), c.wRoku);
  EXPECT_EQ(Wartosc(Sekcja(f)->PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych), c.wLatach);
}

// In PIT36AboveTheCapLessInterest, 6000 - 1000 leaves 5000 of the 10000 for this year and 5000 for
// later. With interest of 7000 or 8000 against 6000 the cap would be negative, so this year gets 0
// and the whole 10000 moves on. Without housing deductions both boxes stay empty instead of
// showing 0.
INSTANTIATE_TEST_SUITE_P(
    PIT36PIT37, Wydatki,
    ::testing::Values(
        WydatkiCase{"PIT37AboveTheCap", true, Zl(6000), brak, Zl(10000), Zl(6000), Zl(4000)},
        WydatkiCase{"PIT37WithinTheCap", true, Zl(16000), Zl(1000), Zl(10000), Zl(10000), Zl(0)},
        WydatkiCase{"PIT37InterestTakesTheIncome", true, Zl(6000), Zl(7000), Zl(10000), Zl(0), Zl(10000)},
        WydatkiCase{"PIT36AboveTheCapLessInterest", false, Zl(6000), Zl(1000), Zl(10000), Zl(5000), Zl(5000)},
        WydatkiCase{"PIT36NegativeCap", false, Zl(6000), Zl(8000), Zl(10000), Zl(0), Zl(10000)},
        WydatkiCase{"NoHousingDeductions", false, Zl(6000), Zl(1000), brak, brak, brak}),
    [](const ::testing::TestParamInfo<WydatkiCase>& i) { return std::string(i.param.nazwa); });

// ---------------------------------------------------------------- shares of a joint PIT-36

TEST(UdzialyMieszkaniowe, JointReturnDividesTheInterestInProportionToTheIncomes) {
  BaseFixture f(rroMalzonkowRazem);
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  f.Dochod(1, Zl(60000));
  f.Dochod(2, Zl(20000));
  BaseFixture::Wpisz(Sekcja(f)->PIT36PIT37_OdsetkiOdKredytu, Zl(4000));
  BaseFixture::Wpisz(Sekcja(f)->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu, Zl(8000));
  f.Przelicz();
  // 4000 * 60000 / 80000 = 3000, the rest going to the other column. These shares come first,
  // because the housing expenses are divided by the incomes already reduced by them.
  EXPECT_EQ(Wartosc(f.Odliczenia(1)->PIT36_ppOdsetkiOdKredytu), Zl(3000));
  EXPECT_EQ(Wartosc(f.Odliczenia(2)->PIT36_ppOdsetkiOdKredytu), Zl(1000));
  // W = 8000 of the 76000 left; the incomes less the interest shares are
  // 57000 and 19000.
  EXPECT_EQ(Wartosc(Sekcja(f)->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu), Zl(8000));
  // 8000 * 57000 / 76000 = 6000. The ratio is three to one as for the interest, since a deduction
  // in proportion to the incomes does not shift it.
  EXPECT_EQ(Wartosc(f.Odliczenia(1)->PIT36_ppWydatkiMieszkDoOdliczOdDochodu), Zl(6000));
  EXPECT_EQ(Wartosc(f.Odliczenia(2)->PIT36_ppWydatkiMieszkDoOdliczOdDochodu), Zl(2000));
}

// With a total of 0 there is nothing to divide by, so the owner's share is 0 and the other column
// takes what is left of the 4000. The zeros are entered amounts, not empty boxes.
TEST(UdzialyMieszkaniowe, BothIncomesZeroGiveTheOtherColumnTheWholeInterest) {
  BaseFixture f(rroMalzonkowRazem);
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  f.Dochod(1, Zl(0));
  f.Dochod(2, Zl(0));
  BaseFixture::Wpisz(Sekcja(f)->PIT36PIT37_OdsetkiOdKredytu, Zl(4000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.Odliczenia(1)->PIT36_ppOdsetkiOdKredytu), Zl(0));
  EXPECT_EQ(Wartosc(f.Odliczenia(2)->PIT36_ppOdsetkiOdKredytu), Zl(4000));
}

TEST(UdzialyMieszkaniowe, SingleParentAndIndividualGiveAllToTheOwner) {
  for (const char* metoda : {"OpodatkowJakoOsSamotnieWychowDzieci", "OpodatkowIndywidualne"}) {
    SCOPED_TRACE(metoda);
    BaseFixture f;
    f.UstawRodzaj(false);
    f.UstawMetode(metoda);
    f.Dochod(1, Zl(60000));
    BaseFixture::Wpisz(Sekcja(f)->PIT36PIT37_OdsetkiOdKredytu, Zl(4000));
    BaseFixture::Wpisz(Sekcja(f)->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu, Zl(5000));
    f.Przelicz();
    EXPECT_EQ(Wartosc(f.Odliczenia(1)->PIT36_ppOdsetkiOdKredytu), Zl(4000));
    // The second column must be empty, not 0, as no spouse takes part in the division under either
    // method.
    EXPECT_EQ(Wartosc(f.Odliczenia(2)->PIT36_ppOdsetkiOdKredytu), brak);
    EXPECT_EQ(Wartosc(f.Odliczenia(1)->PIT36_ppWydatkiMieszkDoOdliczOdDochodu), Zl(5000));
    EXPECT_EQ(Wartosc(f.Odliczenia(2)->PIT36_ppWydatkiMieszkDoOdliczOdDochodu), brak);
  }
}

// Incomes alone produce no shares: an amount to divide is needed, and a missing one shows as
// empty, not as 0.
TEST(UdzialyMieszkaniowe, NoInterestLeavesBothSharesEmpty) {
  BaseFixture f(rroMalzonkowRazem);
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  f.Dochod(1, Zl(60000));
  f.Dochod(2, Zl(20000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.Odliczenia(1)->PIT36_ppOdsetkiOdKredytu), brak);
  EXPECT_EQ(Wartosc(f.Odliczenia(2)->PIT36_ppOdsetkiOdKredytu), brak);
  EXPECT_EQ(Wartosc(f.Odliczenia(1)->PIT36_ppWydatkiMieszkDoOdliczOdDochodu), brak);
}

// The total income left T made 0 or negative by the R&D deduction (for the
// interest) or by the additional reduction (for a held housing expense): each
// share stays within 0..amount and the two add up to the amount.
struct SkrajnyCase {
  const char* nazwa;
  bool wydatki;  // the housing-expense shares, else the interest shares
  // rd1 and rd2 reduce the incomes for the interest shares, obnizka1 and obnizka2 for the expense
  // shares; a row fills only amounts of the pair its kind uses.
  Kw rd1;
  Kw rd2;
  Kw obnizka1;
  Kw obnizka2;
  Kw udzial1;
  Kw udzial2;
};

class UdzialySkrajne : public ::testing::TestWithParam<SkrajnyCase> {};

// The incomes are fixed at 60000 and 20000 and the amount to divide at 4000, so apart from the
// kind of share a row changes only what is taken off the incomes.
TEST_P(UdzialySkrajne, StayWithinTheAmountAndAddUpToIt) {
  const SkrajnyCase& c = GetParam();
  BaseFixture f(rroMalzonkowRazem);
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  f.Dochod(1, Zl(60000));
  f.Dochod(2, Zl(20000));
  BaseFixture::Trzymaj(f.Odliczenia(1)->PIT36_OdliczZTytKosztKwalifikWRokuPodatk, c.rd1);
  BaseFixture::Trzymaj(f.Odliczenia(2)->PIT36_OdliczZTytKosztKwalifikWRokuPodatk, c.rd2);
  BaseFixture::Wpisz(f.Odliczenia(1)->PIT36_DodatkowaObnizkaDochod, c.obnizka1);
  BaseFixture::Wpisz(f.Odliczenia(2)->PIT36_DodatkowaObnizkaDochod, c.obnizka2);
  if (c.wydatki) {
    // This box is normally computed from the housing deductions and none are typed here, so it is
    // held; otherwise the pass would empty it.
    BaseFixture::Trzymaj(Sekcja(f)->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu, Zl(4000));
  } else {
    BaseFixture::Wpisz(Sekcja(f)->PIT36PIT37_OdsetkiOdKredytu, Zl(4000));
  }
  f.Przelicz();
  TPFKwotowe* p1 = c.wydatki ? static_cast<TPFKwotowe*>(f.Odliczenia(1)->PIT36_ppWydatkiMieszkDoOdliczOdDochodu)
                             : f.Odliczenia(1)->PIT36_ppOdsetkiOdKredytu;
  TPFKwotowe* p2 = c.wydatki ? static_cast<TPFKwotowe*>(f.Odliczenia(2)->PIT36_ppWydatkiMieszkDoOdliczOdDochodu)
                             : f.Odliczenia(2)->PIT36_ppOdsetkiOdKredytu;
  EXPECT_EQ(Wartosc(p1), c.udzial1);
  EXPECT_EQ(Wartosc(p2), c.udzial2);
  // The sum is checked apart from the table, so a row with a wrong pair of expected shares could
  // not hide an amount lost or counted twice.
  EXPECT_EQ(*Wartosc(p1) + *Wartosc(p2), Zl(4000));
}

// T is the sum of both incomes left. In InterestTotalZeroByRD it is (60000 - 80000) + 20000 = 0,
// and in ExpensesTotalZeroByReduction both incomes come to 0; in either case the other column
// takes all 4000. When the plain share leaves the range 0 to 4000 it is brought back to the nearer
// end and the other column gets the difference: 12000 becomes 4000 and leaves 0.
INSTANTIATE_TEST_SUITE_P(
    PIT36, UdzialySkrajne,
    ::testing::Values(
        // T = 0: the owner's share is 0.
        SkrajnyCase{"InterestTotalZeroByRD", false, Zl(80000), brak, brak, brak, Zl(0), Zl(4000)},
        // T = -10000, the owner's income left -30000: the plain formula gives
        // 12000 and -8000.
        SkrajnyCase{"InterestTotalNegativeByRD", false, Zl(90000), brak, brak, brak, Zl(4000), Zl(0)},
        // Owner's income left negative with T positive: the plain formula
        // gives -1000 and 5000.
        SkrajnyCase{"InterestOwnerNegativeByRD", false, Zl(70000), brak, brak, brak, Zl(0), Zl(4000)},
        SkrajnyCase{"ExpensesTotalZeroByReduction", true, brak, brak, Zl(60000), Zl(20000), Zl(0), Zl(4000)},
        // T = -10000, the owner's income left -20000: the plain formula gives
        // 8000 and -4000.
        SkrajnyCase{"ExpensesTotalNegativeByReduction", true, brak, brak, Zl(80000), Zl(10000), Zl(4000), Zl(0)}),
    [](const ::testing::TestParamInfo<SkrajnyCase>& i) { return std::string(i.param.nazwa); });

// ---------------------------------------------------------------- checks of typed amounts

TEST(OdsetkiOdKredytu, TypedWithoutAnyPITDAsksForTheAnnex) {
  BaseFixture f;
  f.UstawRodzaj(true);
  f.UstawMetode("OpodatkowIndywidualne");
  // An income of 60000 keeps both typed amounts well below what may be deducted, so the lists
  // compared exactly below hold nothing but the reminder.
  f.Dochod(1, Zl(60000));
  BaseFixture::Wpisz(Sekcja(f)->PIT36PIT37_OdsetkiOdKredytu, Zl(4000));
  BaseFixture::Wpisz(Sekcja(f)->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu, Zl(1000));
  f.Przelicz();
  const QString tekst = QString::fromUtf8(
      "Kwotę %1 wpisuje się na załączniku PIT/D. Proszę dołączyć i wypełnić PIT/D o ile nie zrobił tego podatnik lub "
      "małżonek w osobnym zeznaniu. W takim przypadku należy zaznaczyć kwadrat w poz. %2.");
  const QString poz = f.skala->PIT36PIT37_ZalacznikPITDDolacza->NumerPola();
  EXPECT_EQ(Komunikaty(Sekcja(f)->PIT36PIT37_OdsetkiOdKredytu, errMid), QStringList{tekst.arg(QStringLiteral("ulgi"), poz)});
  EXPECT_EQ(Komunikaty(Sekcja(f)->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu, errMid),
            QStringList{tekst.arg(QString::fromUtf8("odliczeń mieszkaniowych od dochodu"), poz)});
  // With box 343/344 ticked the annex is elsewhere: no reminder.
  f.skala->PIT36PIT37_ZalacznikPITDDolacza->Malzonek->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(Komunikaty(Sekcja(f)->PIT36PIT37_OdsetkiOdKredytu, errMid).isEmpty());
}

TEST(OdsetkiOdKredytu, TypedAboveTheIncomeLeftOfAPIT36NamesTheBoxesAndTheExcess) {
  BaseFixture f(rroMalzonkowRazem);
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  f.Dochod(1, Zl(3000));
  f.Dochod(2, Zl(2000));
  BaseFixture::Trzymaj(f.Odliczenia(1)->PIT36_OdliczZTytKosztKwalifikWRokuPodatk, Zl(1000));
  // Ticking the spouse as the one who attaches the PIT/D removes the reminder about the annex,
  // which is not the subject here.
  f.skala->PIT36PIT37_ZalacznikPITDDolacza->Malzonek->SetValue(true);
  // The incomes leave 3000 + 2000 - 1000 = 4000, so 4500 is 500 too much. Unlike interest carried
  // from a PIT/D, which is cut and reported with errInfo, a typed amount gets an errMid message
  // asking the user to correct it.
  BaseFixture::Wpisz(Sekcja(f)->PIT36PIT37_OdsetkiOdKredytu, Zl(4500));
  f.Przelicz();
  const QStringList m = Komunikaty(Sekcja(f)->PIT36PIT37_OdsetkiOdKredytu, errMid);
  const QString tekst =
      Format(QString::fromUtf8("Odliczenie z poz. %s przekracza sumę kwot z poz. %s i %s pomniejszoną o odliczenia z "
                               "poz. %s, %s, %s i %s o %f zł. Należy skorygować kwotę odliczenia."),
             {Sekcja(f)->PIT36PIT37_OdsetkiOdKredytu->NumerPola(), f.Straty(1)->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
              f.Straty(2)->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
              f.Odliczenia(1)->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
              f.Odliczenia(2)->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
              f.Odliczenia(1)->PIT36_OdliczZTytKosztKwalifikWRokuPodatk->NumerPola(),
              f.Odliczenia(2)->PIT36_OdliczZTytKosztKwalifikWRokuPodatk->NumerPola(), Zl(500)});
  EXPECT_TRUE(m.contains(tekst)) << m.join('|').toStdString();
}

}  // namespace

}  // namespace Base_Mieszkaniowe_test
