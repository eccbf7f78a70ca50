// The tax-year routines: tax-reducing amount, medicines, employee income and
// cost limits, identifier shapes, countries with harmful tax competition,
// income and loss, and the box checks.

#include "taxyear/Tq2017_Funkcje.h"
#include "testing/taxyear/TaxyearTesting.h"

#include <gtest/gtest.h>

namespace Tq2017_Funkcje_test {

namespace {

using koltar::testing::Zl;
// Builds an amount from Currency's internal units, 10000 to one zloty, so 66000050 stands for
// 6600.0050. Zl takes whole zloty and grosz here, so a base that lies between two grosz has to be
// built this way.
Currency Raw(long long raw) { return Currency::FromRaw(raw); }

// ---------------------------------------------------------------- tax-reducing amount

struct KwotaCase {
  // The income base passed to the function under test. The value in kwota is the reducing amount
  // expected for it.
  Currency podstawa;
  Currency kwota;
};
// googletest finds this overload by argument-dependent lookup. A failing case then shows its base
// in raw units instead of a dump of the struct's bytes.
void PrintTo(const KwotaCase& c, std::ostream* os) { *os << "base raw " << c.podstawa.Raw(); }

class TaxReducingAmount : public ::testing::TestWithParam<KwotaCase> {};

// Both sides are compared as raw units, so a result that is off by a fraction of a grosz fails
// even if it would display the same.
TEST_P(TaxReducingAmount, AtAndAroundTheBandEdges) {
  EXPECT_EQ(KwotaZmniejszajacaPodatekRoczny(GetParam().podstawa).Raw(), GetParam().kwota.Raw());
}

// Expected amounts follow five bands. They are 1188 up to 6600, then 1188 - 631.98 x (base - 6600)
// / 4400 up to 11000, then a flat 556.02 up to 85528, then 556.02 - 556.02 x (base - 85528) /
// 41472 up to 127000, and 0 above that. The slopes meet the flat parts exactly, since 1188 -
// 631.98 = 556.02, so either formula gives the same value on an edge. A negative base counts as
// the lowest band, and Currency::Max() must reach the last band without overflowing.
INSTANTIATE_TEST_SUITE_P(Bands, TaxReducingAmount,
                         ::testing::Values(KwotaCase{Zl(-1000), Zl(1188)}, KwotaCase{Zl(0), Zl(1188)},
                                           KwotaCase{Zl(6599, 99), Zl(1188)}, KwotaCase{Zl(6600), Zl(1188)},
                                           // just above 6600: 631.98 x 0.01 / 4400 rounds to 0.00
                                           KwotaCase{Zl(6600, 1), Zl(1188)},
                                           // 631.98 x 1 / 4400 = 0.1436... -> 0.14
                                           KwotaCase{Zl(6601), Zl(1187, 86)},
                                           // 631.98 x 2200 / 4400 = 315.99
                                           KwotaCase{Zl(8800), Zl(872, 1)},
                                           // 631.98 x 4399.99 / 4400 = 631.9786 -> 631.98
                                           KwotaCase{Zl(10999, 99), Zl(556, 2)}, KwotaCase{Zl(11000), Zl(556, 2)},
                                           KwotaCase{Zl(11000, 1), Zl(556, 2)}, KwotaCase{Zl(50000), Zl(556, 2)},
                                           KwotaCase{Zl(85528), Zl(556, 2)},
                                           // 556.02 x 1 / 41472 = 0.0134 -> 0.01
                                           KwotaCase{Zl(85529), Zl(556, 1)},
                                           // 556.02 x 20736 / 41472 = 278.01
                                           KwotaCase{Zl(106264), Zl(278, 1)},
                                           // 556.02 x 41471 / 41472 = 556.0066 -> 556.01
                                           KwotaCase{Zl(126999), Zl(0, 1)}, KwotaCase{Zl(127000), Zl(0)},
                                           KwotaCase{Zl(127000, 1), Zl(0)}, KwotaCase{Zl(1000000), Zl(0)},
                                           KwotaCase{Currency::Max(), Zl(0)},
                                           // 6600.0050: 631.98 x 0.005 / 4400 rounds to 0.00
                                           KwotaCase{Raw(66000050), Zl(1188)}));

TEST(TaxReducingAmountRounding, SubtractedPartIsRoundedToTheGrosz) {
  // 631.98 x 100 / 4400 = 14.3631... -> 14.36
  EXPECT_EQ(KwotaZmniejszajacaPodatekRoczny(Zl(6700)), Zl(1173, 64));
  // 556.02 x 1000 / 41472 = 13.4071... -> 13.41
  EXPECT_EQ(KwotaZmniejszajacaPodatekRoczny(Zl(86528)), Zl(542, 61));
}

// ---------------------------------------------------------------- medicines

TEST(Medicines, ValuePart) {
  // The monthly threshold is an argument of the function, so these results hold for 100 and would
  // move with it.
  const Currency L = Zl(100);
  // Only the part above the threshold is deductible: 100 - 100 gives 0 and, on the next line, 150
  // - 100 gives 50.
  EXPECT_EQ(ObliczLekiMiesiacaDoOdliczenia(Zl(100), false, false, L), (MedicinesDeductibleWrite{true, Zl(0), false}));
  EXPECT_EQ(ObliczLekiMiesiacaDoOdliczenia(Zl(150), false, false, L), (MedicinesDeductibleWrite{true, Zl(50), false}));
  // Spending below the threshold gives 0, not the negative difference of -0.01.
  EXPECT_EQ(ObliczLekiMiesiacaDoOdliczenia(Zl(99, 99), false, true, L), (MedicinesDeductibleWrite{true, Zl(0), false}));
  // No expense gives an empty box, not 0. The check further down treats the two differently,
  // because a 0 counts as a filled deduction.
  EXPECT_EQ(ObliczLekiMiesiacaDoOdliczenia(std::nullopt, false, true, L),
            (MedicinesDeductibleWrite{true, std::nullopt, false}));
  // Ticked: a value the calculation set is emptied, a typed one stays; both editable.
  EXPECT_EQ(ObliczLekiMiesiacaDoOdliczenia(Zl(150), true, true, L),
            (MedicinesDeductibleWrite{true, std::nullopt, true}));
  // The leading false means the box is not to be written, so the nullopt beside it is no order to
  // clear what the user typed.
  EXPECT_EQ(ObliczLekiMiesiacaDoOdliczenia(Zl(150), true, false, L),
            (MedicinesDeductibleWrite{false, std::nullopt, true}));
}

// Expected when the month's expenses are below the threshold and a deduction above 0 is still
// claimed. The text is compared whole, so punctuation and the comma in 100,00 matter.
const QString kMniej =
    QStringLiteral("Na leki wydano w danym miesiącu mniej niż 100,00 zł - odliczenie za dany miesiąc nie przysługuje.");
// Expected when the deduction is larger than the expense itself, for example 350 claimed against
// 300 spent.
const QString kPrzekracza =
    QStringLiteral("Kwota do odliczenia za dany miesiąc przekracza kwotę wydaną na leki w danym miesiącu.");
// The name refers to the return mentioned in the text, not to the one being checked. It is
// expected for an annex to PIT-36/PIT-37, whose user may have used up the 100,00 in an annex to
// PIT-28. The next constant is the reverse.
const QString kNadwyzkaPIT28 = QStringLiteral(
    "W danym miesiącu można odliczyć tylko nadwyżkę ponad 100,00 zł - jeśli nie odliczyłeś 100,00 zł przy innym "
    "PIT/O załączonym do PIT-28 to popraw kwotę.");
const QString kNadwyzkaPIT3637 = QStringLiteral(
    "W danym miesiącu można odliczyć tylko nadwyżkę ponad 100,00 zł - jeśli nie odliczyłeś 100,00 zł przy innym "
    "PIT/O załączonym do PIT-36/PIT-37 to popraw kwotę.");
// Used when more than one annex has a deduction: the sum of deductions is set against the sum of
// expenses less 100,00.
const QString kSuma = QStringLiteral(
    "Suma kwot do odliczenia za dany miesiąc przekracza sumę kwot wydaną na leki w danym miesiącu pomniejszoną o "
    "100,00 zł.");
// This is the one message on the deduction box that the test expects with errLow instead of
// errMid, because leaving the box empty may be deliberate.
const QString kBrakOdliczenia = QStringLiteral(
    "Podano kwotę wydaną na leki a nie podano kwoty do odliczenia za ten sam miesiąc - jeśli kwoty nie chcesz "
    "odliczać, wpisz 0.");
const QString kBrakWydatku =
    QStringLiteral("Podano kwotę do odliczenia a nie podano kwoty wydanej na leki za ten sam miesiąc.");

// One month's situation across all annexes and the messages it must produce, in order.
struct LekiCase {
  const char* name;
  std::vector<MedicinesMonthBoxes> zalaczniki;  // this annex first
  // True when the annex belongs to PIT-36 or PIT-37, false when it belongs to PIT-28. In the table
  // it changes only which return the excess message names.
  bool doPIT3637;
  // Box and text of each expected message. An empty list means the month passes without remarks.
  std::vector<std::pair<MedicinesBox, QString>> oczekiwane;
};
void PrintTo(const LekiCase& c, std::ostream* os) { *os << c.name; }

class MedicinesCheck : public ::testing::TestWithParam<LekiCase> {};

TEST_P(MedicinesCheck, Messages) {
  const LekiCase& c = GetParam();
  // The current annex is passed twice, once by itself and once as the first entry of the full
  // list, so the sums over the list already include it.
  const auto got = CheckMedicinesMonth(true, c.zalaczniki.front(), c.zalaczniki, Zl(100), c.doPIT3637);
  // ASSERT rather than EXPECT, because the loop indexes the expected list by the size of the
  // result and would run past its end if the two differed.
  ASSERT_EQ(got.size(), c.oczekiwane.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].Box, c.oczekiwane[i].first);
    EXPECT_EQ(got[i].Message.Text, c.oczekiwane[i].second);
    // The weight is worked out from box and text instead of being stored in each case: errMid for
    // the deduction box, except for the missing-deduction reminder, and errLow for the expense
    // box.
    EXPECT_EQ(got[i].Message.Weight,
              c.oczekiwane[i].first == MedicinesBox::Deductible && c.oczekiwane[i].second != kBrakOdliczenia ? errMid
                                                                                                             : errLow);
  }
}

constexpr auto D = MedicinesBox::Deductible;
constexpr auto W = MedicinesBox::Expense;

// With 300 spent, 200 may be deducted. So 350 exceeds the expense itself, 250 exceeds only the
// excess over 100, and 200 passes; each wrong value gives one message, not both. Over two annexes
// the threshold is taken off once: 150 + 50 - 100 = 100, so deductions of 100 + 50 fail and 100 +
// 0 pass. A missing expense counts as below the threshold, which is why a deduction without an
// expense yields two messages, the deduction box first.
INSTANTIATE_TEST_SUITE_P(
    Cases, MedicinesCheck,
    ::testing::Values(
        LekiCase{"Below limit with a deduction", {{Zl(80), Zl(10)}}, true, {{D, kMniej}}},
        LekiCase{"Below limit, deduction 0", {{Zl(80), Zl(0)}}, true, {}},
        LekiCase{"Deduction exceeds expense", {{Zl(300), Zl(350)}}, true, {{D, kPrzekracza}}},
        LekiCase{"Excess not reduced, PIT-36/37 annex", {{Zl(300), Zl(250)}}, true, {{D, kNadwyzkaPIT28}}},
        LekiCase{"Excess not reduced, PIT-28 annex", {{Zl(300), Zl(250)}}, false, {{D, kNadwyzkaPIT3637}}},
        LekiCase{"Correct excess", {{Zl(300), Zl(200)}}, true, {}},
        LekiCase{"Expense without deduction", {{Zl(300), std::nullopt}}, true, {{D, kBrakOdliczenia}}},
        LekiCase{"Deduction without expense", {{std::nullopt, Zl(50)}}, true, {{D, kMniej}, {W, kBrakWydatku}}},
        LekiCase{"Two annexes over the sum", {{Zl(150), Zl(100)}, {Zl(50), Zl(50)}}, true, {{D, kSuma}}},
        LekiCase{"Two annexes, correct", {{Zl(150), Zl(100)}, {Zl(50), Zl(0)}}, true, {}},
        LekiCase{"Two annexes below the limit", {{Zl(40), Zl(1)}, {Zl(50), Zl(0)}}, true, {{D, kMniej}}},
        // One deduction in two annexes: N = 1, sums over both
        LekiCase{"One deduction over two expenses", {{Zl(150), Zl(100)}, {Zl(50), std::nullopt}}, true, {}},
        LekiCase{"Nothing", {{std::nullopt, std::nullopt}}, true, {}}));

// The first annex holds the same 80 and 10 that bring a message in the table above, so the empty
// result shows that the flag switches the check off.
TEST(Medicines, CheckNeedsTheFlagAndCountsFilledDeductions) {
  const std::vector<MedicinesMonthBoxes> z = {{Zl(80), Zl(10)}, {Zl(1), std::nullopt}, {std::nullopt, Zl(0)}};
  EXPECT_TRUE(CheckMedicinesMonth(false, z[0], z, Zl(100), true).empty());
  // Counts the annexes whose deduction box is filled. Here they are 10 and 0, since a typed 0
  // counts and an empty box does not.
  EXPECT_EQ(LiczbaWypelnionychLekowMiesiaca(z), 2);
}

// ---------------------------------------------------------------- employee income

TEST(EmployeeIncome, CostsWithinLimitOrTicketsWhicheverLarger) {
  const KwotaPola e = std::nullopt;
  // The third argument, the ticket costs, is not capped: 50000 - 1800 = 48200 although the limit
  // in the last argument is 1668.72.
  EXPECT_EQ(ObliczDochodSP(Zl(50000), e, Zl(1800), e, e, e, Zl(1668, 72)), Zl(48200));
  // The ordinary costs of 3000 are cut to 1668.72, which is still more than the 1000 of tickets,
  // so the income is 50000 - 1668.72 = 48331.28.
  EXPECT_EQ(ObliczDochodSP(Zl(50000), Zl(3000), Zl(1000), e, e, e, Zl(1668, 72)), Zl(48331, 28));
  // Costs above the revenue give an income of 0, neither negative nor empty.
  EXPECT_EQ(ObliczDochodSP(Zl(1000), Zl(1335), e, e, e, e, Zl(1335)), Zl(0));
  EXPECT_EQ(ObliczDochodSP(Zl(10000), e, e, Zl(2000), Zl(4000), Zl(2000), e), Zl(10000));
  // A limit alone does not make an income: with all other amounts empty the result stays empty,
  // while the revenue of 0 on the next line yields 0.
  EXPECT_EQ(ObliczDochodSP(e, e, e, e, e, e, Zl(1335)), std::nullopt);
  EXPECT_EQ(ObliczDochodSP(Zl(0), e, e, e, e, e, e), Zl(0));
}

// ---------------------------------------------------------------- employee cost limits

constexpr int kZ = 0, kBez = 1, kKilka = 0, kJeden = 1, kInny = 7;

// Fills both the user's choices and the codes those choices are compared with. The codes 0 and 1
// serve for commuting and for employments alike, so the meaning of a number depends on the field
// it sits in. An empty optional means nothing was chosen, and kInny matches none of the codes.
EmployeeCostChoices Wybory(std::optional<int> dojazd, std::optional<int> ilosc) {
  EmployeeCostChoices w;
  w.Commuting = dojazd;
  w.Employments = ilosc;
  w.WithCommuting = kZ;
  w.WithoutCommuting = kBez;
  w.SeveralEmployments = kKilka;
  w.OneEmployment = kJeden;
  return w;
}

struct CostCase {
  std::optional<int> dojazd;
  std::optional<int> ilosc;
  EmployeeCostCase przypadek;
  KwotaPola limit;  // costs within the limit for declared costs of 5000
};
// Prints -1 for a choice that was not made. No choice in the table uses -1, so it can't be
// mistaken for a code.
void PrintTo(const CostCase& c, std::ostream* os) {
  *os << "dojazd " << (c.dojazd ? *c.dojazd : -1) << " ilosc " << (c.ilosc ? *c.ilosc : -1);
}

class EmployeeCostLimit : public ::testing::TestWithParam<CostCase> {};

// Declared costs of 5000 lie above every limit in the table, so the result shows the cap itself,
// while 1000 lies below them all and must come back unchanged. Costs equal to the limit also stay
// as they are. Empty costs stay empty whatever the choices.
TEST_P(EmployeeCostLimit, CaseAndCap) {
  const CostCase& c = GetParam();
  const EmployeeCostChoices w = Wybory(c.dojazd, c.ilosc);
  EXPECT_EQ(FindEmployeeCostCase(w), c.przypadek);
  EXPECT_EQ(ObliczKosztySPWLimicie(w, Zl(5000)), c.limit);
  EXPECT_EQ(ObliczKosztySPWLimicie(w, std::nullopt), std::nullopt);
  // Cases without a limit skip this part, since c.limit is dereferenced below. Such choices give
  // no amount at all, even with 5000 declared.
  if (c.limit) {
    EXPECT_EQ(ObliczKosztySPWLimicie(w, Zl(1000)), Zl(1000));
    EXPECT_EQ(ObliczKosztySPWLimicie(w, *c.limit), *c.limit);
  }
}

using P = EmployeeCostCase;
const std::optional<int> kNie = std::nullopt;

// Missing answers are mostly read as one employment and no commuting, so two empty choices give
// the 1335 limit. The exception is an explicit answer of no commuting with the employments left
// open, which gives no case. An unknown code in either field also gives none; it is not treated
// like an empty one.
INSTANTIATE_TEST_SUITE_P(Choices, EmployeeCostLimit,
                         ::testing::Values(CostCase{kZ, kKilka, P::SeveralWithCommuting, Zl(2502, 56)},
                                           CostCase{kZ, kJeden, P::OneWithCommuting, Zl(1668, 72)},
                                           CostCase{kZ, kNie, P::OneWithCommuting, Zl(1668, 72)},
                                           CostCase{kBez, kKilka, P::SeveralWithoutCommuting, Zl(2002, 5)},
                                           CostCase{kNie, kKilka, P::SeveralWithoutCommuting, Zl(2002, 5)},
                                           CostCase{kBez, kJeden, P::OneWithoutCommuting, Zl(1335)},
                                           CostCase{kNie, kJeden, P::OneWithoutCommuting, Zl(1335)},
                                           CostCase{kNie, kNie, P::OneWithoutCommuting, Zl(1335)},
                                           CostCase{kBez, kNie, P::None, std::nullopt},
                                           CostCase{kInny, kJeden, P::None, std::nullopt},
                                           CostCase{kZ, kInny, P::None, std::nullopt}));

TEST(EmployeeCostLimitExamples, FromTheRules) {
  EXPECT_EQ(ObliczKosztySPWLimicie(Wybory(kZ, kNie), Zl(3000)), Zl(1668, 72));
  EXPECT_EQ(ObliczKosztySPWLimicie(Wybory(kNie, kNie), Zl(1000)), Zl(1000));
  EXPECT_EQ(ObliczKosztySPWLimicie(Wybory(kBez, kKilka), Zl(5000)), Zl(2002, 5));
}

TEST(EmployeeCostLimitExamples, ExceedsOnlyInTheOneEmploymentCases) {
  const KwotaPola e = std::nullopt;
  EXPECT_TRUE(KosztySPPrzekraczajaLimit(Wybory(kZ, kJeden), Zl(1700), e, Zl(1668, 72)));
  EXPECT_FALSE(KosztySPPrzekraczajaLimit(Wybory(kZ, kJeden), Zl(1668, 72), e, Zl(1668, 72)));
  EXPECT_TRUE(KosztySPPrzekraczajaLimit(Wybory(kNie, kNie), Zl(1335, 1), e, Zl(1335)));
  EXPECT_FALSE(KosztySPPrzekraczajaLimit(Wybory(kZ, kKilka), Zl(9000), e, Zl(2502, 56)));
  EXPECT_FALSE(KosztySPPrzekraczajaLimit(Wybory(kBez, kKilka), Zl(9000), e, Zl(2002, 5)));
  EXPECT_FALSE(KosztySPPrzekraczajaLimit(Wybory(kZ, kJeden), e, e, e));
  // tickets larger than the costs within the limit
  EXPECT_FALSE(KosztySPPrzekraczajaLimit(Wybory(kZ, kJeden), Zl(3000), Zl(2000), Zl(1668, 72)));
}

// Unlike the exceeding check above, this information also appears for several employments.
TEST(EmployeeCostLimitExamples, InformationThatCostsWereCapped) {
  const KwotaPola e = std::nullopt;
  const QString p =
      QStringLiteral("Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z ");
  // Runs the two functions in the order they depend on each other: the capped amount is computed
  // first and then handed over with the declared costs, so the message can tell whether anything
  // was cut. A missing message comes back as an empty string.
  auto info = [&](std::optional<int> d, std::optional<int> i, KwotaPola k) {
    const auto m = InfoKosztySPOgraniczoneDoLimitu(Wybory(d, i), k, e, ObliczKosztySPWLimicie(Wybory(d, i), k));
    if (m) {
      EXPECT_EQ(m->Weight, errInfo);
    }
    return m ? m->Text : QString();
  };
  EXPECT_EQ(info(kZ, kKilka, Zl(3000)), p + QStringLiteral("wielu stosunków pracy z dojazdem w wysokości 2502,56 zł."));
  EXPECT_EQ(info(kZ, kNie, Zl(3000)), p + QStringLiteral("jednego stosunku pracy z dojazdem w wysokości 1668,72 zł."));
  EXPECT_EQ(info(kNie, kKilka, Zl(3000)), p + QStringLiteral("wielu stosunków pracy w wysokości 2002,05 zł."));
  // A whole amount is written without decimals, 1335 zł, while the others keep both digits after
  // the comma.
  EXPECT_EQ(info(kNie, kNie, Zl(3000)), p + QStringLiteral("jednego stosunku pracy w wysokości 1335 zł."));
  // Costs equal to the limit were not reduced, so there is nothing to report.
  EXPECT_EQ(info(kNie, kNie, Zl(1335)), QString());
  // These choices match no case, so there is no limit that the message could name.
  EXPECT_EQ(info(kBez, kNie, Zl(3000)), QString());
  EXPECT_EQ(info(kNie, kNie, e), QString());
  // Ticket costs of 2000 exceed the 1668.72 limit, and the message is left out although the
  // ordinary costs of 3000 are above it.
  EXPECT_FALSE(InfoKosztySPOgraniczoneDoLimitu(Wybory(kZ, kJeden), Zl(3000), Zl(2000), Zl(1668, 72)));
}

// ---------------------------------------------------------------- corrected deductions

TEST(CorrectedDeductions, TextsByReturnPersonAndFlag) {
  // A missing message becomes a visible marker, so it can't be confused with a message whose text
  // is empty.
  auto t = [](std::optional<BoxMessage> m) { return m ? m->Text : QStringLiteral("<none>"); };
  // The first flag adds the closing words about deductions from the rows above in part B, and the
  // last one picks taxpayer or spouse. The return decides what the cap is measured by: revenue for
  // PIT-28, the sum of incomes for PIT-36, income for PIT-37.
  EXPECT_EQ(t(InfoSkorygowanoDoWysokosciDochodu(true, MainReturn::PIT28, QStringLiteral("12"), true)),
            QStringLiteral("Skorygowano kwotę odliczenia podatnika z poz. 12 do wysokości przychodu podatnika po "
                           "odliczeniu strat i składek na ubezpieczenie społeczne z zeznania PIT-28 pomniejszonego "
                           "o odliczenia z wierszy powyższych części B."));
  EXPECT_EQ(t(InfoSkorygowanoDoWysokosciDochodu(false, MainReturn::PIT36, QStringLiteral("98"), false)),
            QStringLiteral("Skorygowano kwotę odliczenia małżonka z poz. 98 do wysokości sumy dochodów małżonka po "
                           "odliczeniu dochodu zwolnionego, strat i składek na ubezpieczenie społeczne z zeznania "
                           "PIT-36."));
  EXPECT_EQ(t(InfoSkorygowanoDoWysokosciDochodu(false, MainReturn::PIT37, QStringLiteral("7"), true)),
            QStringLiteral("Skorygowano kwotę odliczenia podatnika z poz. 7 do wysokości dochodu podatnika po "
                           "odliczeniu dochodu zwolnionego, strat i składek na ubezpieczenie społeczne z zeznania "
                           "PIT-37."));
  // For other returns there is no wording, so no message is produced.
  EXPECT_EQ(t(InfoSkorygowanoDoWysokosciDochodu(false, MainReturn::Other, QStringLiteral("7"), true)),
            QStringLiteral("<none>"));

  // Here two box numbers are given and joined as "20 i 21". With an empty second number, as in the
  // PIT-37 case below, only the first is named.
  EXPECT_EQ(t(InfoSkorygowanoDo6ProcentDochodu(false, MainReturn::PIT28, QStringLiteral("30"), true,
                                               QStringLiteral("20"), QStringLiteral("21"))),
            QStringLiteral("Skorygowano kwotę odliczenia podatnika z poz. 30 do wysokości 6% przychodu podatnika z "
                           "poz. 20 i 21 zeznania PIT-28."));
  EXPECT_EQ(t(InfoSkorygowanoDo6ProcentDochodu(true, MainReturn::PIT36, QStringLiteral("110"), false,
                                               QStringLiteral("90"), QStringLiteral("91"))),
            QStringLiteral("Skorygowano kwotę odliczenia małżonka z poz. 110 do wysokości 6% sumy dochodów małżonka "
                           "z poz. 90 i 91 zeznania PIT-36 pomniejszonego o odliczenia z wierszy powyższych części "
                           "B."));
  const auto m = InfoSkorygowanoDo6ProcentDochodu(false, MainReturn::PIT37, QStringLiteral("60"), true,
                                                  QStringLiteral("50"), QString());
  // Stops the test before m is dereferenced on the next lines.
  ASSERT_TRUE(m);
  EXPECT_EQ(m->Weight, errInfo);
  EXPECT_EQ(m->Text, QStringLiteral("Skorygowano kwotę odliczenia podatnika z poz. 60 do wysokości 6% dochodu "
                                    "podatnika z poz. 50 zeznania PIT-37."));
}

// ---------------------------------------------------------------- identifier shapes

struct ShapeCase {
  // UTF-16 text, so that the table can hold digits of other scripts by code point. PrintTo turns
  // it into UTF-8 for the test output.
  const char16_t* text;
  bool nip;
  bool pesel;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << QString::fromUtf16(c.text).toStdString(); }

class IdentifierShapes : public ::testing::TestWithParam<ShapeCase> {};

// Every text goes through both functions, so a case also shows that one identifier's shape is not
// taken for the other's.
TEST_P(IdentifierShapes, DigitsAndDashPatternsOnly) {
  const QString s = QString::fromUtf16(GetParam().text);
  EXPECT_EQ(JestFormatemNIP(s), GetParam().nip);
  EXPECT_EQ(JestFormatemPESEL(s), GetParam().pesel);
}

// Only the shape counts, not the check digit. For 1234567890 the weighted NIP sum is 230, and 230
// mod 11 is 10, which no digit can match, yet the shape is accepted. Dashes are allowed as 3-3-2-2
// or 3-2-2-3, but not as 3-3-4. The signed, padded and hexadecimal texts have exactly 10 or 11
// characters, so a length test followed by a number conversion would let them through.
INSTANTIATE_TEST_SUITE_P(
    Texts, IdentifierShapes,
    ::testing::Values(ShapeCase{u"1234567890", true, false}, ShapeCase{u"0000000000", true, false},
                      ShapeCase{u"123-456-78-90", true, false}, ShapeCase{u"123-45-67-890", true, false},
                      ShapeCase{u"123-456-7890", false, false}, ShapeCase{u"12345678A0", false, false},
                      ShapeCase{u"12345678901", false, true}, ShapeCase{u"123456789", false, false},
                      ShapeCase{u"", false, false},
                      // signed, blank-padded and hexadecimal texts convert to a number but are no identifiers
                      ShapeCase{u"-123456789", false, false}, ShapeCase{u"+123456789", false, false},
                      ShapeCase{u" 123456789", false, false}, ShapeCase{u"$123456789", false, false},
                      ShapeCase{u"-1234567890", false, false}, ShapeCase{u"+1234567890", false, false},
                      ShapeCase{u"0x123456789", false, false},
                      // dash patterns need digits around the dashes
                      ShapeCase{u"abc-def-gh-ij", false, false}, ShapeCase{u"123-456-78-9-", false, false},
                      ShapeCase{u"123-456--8-90", false, false}, ShapeCase{u"123 456 78 90", false, false},
                      // digits of other scripts are not ASCII digits
                      ShapeCase{u"\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u0660", false, false}));

// ---------------------------------------------------------------- countries with harmful tax competition

TEST(TaxHavens, ListAndLookupByYear) {
  EXPECT_EQ(RajePodatkowe().size(), 27u);
  // Starts with a leftover entry to show that the function replaces the list's content instead of
  // adding to it.
  QStringList lista = {QStringLiteral("stale")};
  ListaRajowPodatkowych(2017, lista);
  // The size is asserted first, because the lines below read entries by position.
  ASSERT_EQ(lista.size(), 27);
  EXPECT_EQ(lista.front(), QStringLiteral("Andora"));
  EXPECT_EQ(lista[6], QStringLiteral("Wyspy Dziewicze-W.B."));
  EXPECT_EQ(lista.back(), QStringLiteral("Vanuatu"));
  ListaRajowPodatkowych(2016, lista);
  EXPECT_TRUE(lista.isEmpty());
  // 2099 still returns the full list although the entries end on 1 January of that year; 2100 is
  // the first later year without them.
  ListaRajowPodatkowych(2099, lista);
  EXPECT_EQ(lista.size(), 27);
  ListaRajowPodatkowych(2100, lista);
  EXPECT_TRUE(lista.isEmpty());
  for (const auto& r : RajePodatkowe()) {
    EXPECT_EQ(QString::fromUtf16(r.Name), QString::fromUtf16(r.Name2));
    // Dates are day numbers counted from 30 December 1899. From 42736 to 72686 there are 29950
    // days, that is 82 years of 365 days plus 20 leap days.
    EXPECT_EQ(r.ValidFrom, 42736);  // 2017-01-01
    EXPECT_EQ(r.ValidTo, 72686);    // 2099-01-01
  }

  // The lookup ignores letter case but needs the whole name: a trailing blank or just the first
  // word is not found. It also depends on the year, so Monako is not listed for 2016.
  EXPECT_TRUE(JestRajemPodatkowym(QStringLiteral("monako"), 2017));
  EXPECT_TRUE(JestRajemPodatkowym(QStringLiteral("WYSPY DZIEWICZE-USA"), 2017));
  EXPECT_FALSE(JestRajemPodatkowym(QStringLiteral("Monako"), 2016));
  EXPECT_FALSE(JestRajemPodatkowym(QStringLiteral("Polska"), 2017));
  EXPECT_FALSE(JestRajemPodatkowym(QStringLiteral("Monako "), 2017));
  EXPECT_FALSE(JestRajemPodatkowym(QStringLiteral("Wyspy"), 2017));
}

// ---------------------------------------------------------------- income and loss

TEST(IncomeAndLoss, EmptyOperandsCountAsZero) {
  const KwotaPola e = std::nullopt;
  EXPECT_EQ(ObliczDochod(Zl(100), Zl(100)), Zl(0));
  EXPECT_EQ(ObliczDochod(Zl(100), Zl(120)), e);
  EXPECT_EQ(ObliczDochod(Zl(100), e), Zl(100));
  EXPECT_EQ(ObliczDochod(e, Zl(5)), e);
  EXPECT_EQ(ObliczDochod(e, e), e);
  // The loss takes its arguments the other way round, costs first and revenue second: 120 - 100 =
  // 20.
  EXPECT_EQ(ObliczStrate(Zl(120), Zl(100)), Zl(20));
  EXPECT_EQ(ObliczStrate(Zl(100), Zl(100)), Zl(0));
  EXPECT_EQ(ObliczStrate(Zl(100), Zl(120)), e);
  EXPECT_EQ(ObliczStrate(Zl(5), e), Zl(5));
  EXPECT_EQ(ObliczStrate(e, e), e);
}

// ---------------------------------------------------------------- box checks

TEST(BoxChecks, MessagesAndTheFlag) {
  const KwotaPola e = std::nullopt;
  const KwotaPola z = Zl(10);
  auto text = [](std::optional<BoxMessage> m) { return m ? m->Text : QString(); };

  EXPECT_EQ(SprawdzIloscStosunkowPracy(true, Zl(1), std::nullopt)->Weight, errMid);
  EXPECT_FALSE(SprawdzIloscStosunkowPracy(false, Zl(1), std::nullopt));
  // The choice 0 is a valid answer, so only an empty optional counts as not answered.
  EXPECT_FALSE(SprawdzIloscStosunkowPracy(true, Zl(1), 0));
  EXPECT_FALSE(SprawdzIloscStosunkowPracy(true, e, std::nullopt));
  // A revenue of 0 is enough to require the answer, whereas the empty revenue in the previous
  // check is not.
  EXPECT_EQ(text(SprawdzInfoDojazd(true, Zl(0), std::nullopt)),
            QStringLiteral("Nie określono, czy był dojazd z innej miejscowości."));
  EXPECT_EQ(text(SprawdzDodatekZaRozlake(true, Zl(1), 4, 4, std::nullopt)),
            QStringLiteral("Nie określono, czy był wypłacany dodatek za rozłąkę."));
  // The question is asked only when the third and fourth arguments are equal, as 4 and 4 are
  // above. With 5 and 4 nothing is reported even though the answer is missing.
  EXPECT_FALSE(SprawdzDodatekZaRozlake(true, Zl(1), 5, 4, std::nullopt));

  // The author's-costs check runs whatever the flag.
  const auto autorskie = SprawdzPodpolaKosztowAutorskich(Zl(1), Zl(0), QStringLiteral("41"));
  ASSERT_TRUE(autorskie);
  EXPECT_EQ(autorskie->Weight, errLow);
  EXPECT_EQ(autorskie->Text,
            QStringLiteral("Należy wypełnić tylko jedną kwotę kosztów uzyskania przychodów z tytułu praw autorskich "
                           "w ramach stosunku pracy, tj. jedno z podpól w poz. 41 a nie dwa podpola w poz. 41 na "
                           "koszty z praw autorskich."));
  EXPECT_FALSE(SprawdzPodpolaKosztowAutorskich(Zl(1), e, QStringLiteral("41")));

  EXPECT_EQ(text(SprawdzPrzychodPrzyKosztachLubZaliczce(true, e, z, nullptr, false)),
            QStringLiteral("Podano koszty uzyskania przychodu, a nie podano kwoty przychodu. Jeśli przychodu nie "
                           "było, wpisz 0,00."));
  EXPECT_EQ(text(SprawdzPrzychodPrzyKosztachLubZaliczce(true, e, e, &z, true)),
            QStringLiteral("Podano kwotę zaliczki pobranej przez płatnika, a nie podano kwoty przychodu. Jeśli "
                           "przychodu nie było, wpisz 0,00."));
  // The advance is passed by pointer: nullptr and a pointer to an empty amount both mean that no
  // advance was given.
  EXPECT_FALSE(SprawdzPrzychodPrzyKosztachLubZaliczce(true, e, e, nullptr, true));
  EXPECT_FALSE(SprawdzPrzychodPrzyKosztachLubZaliczce(true, e, e, &e, true));
  // A revenue of 0 counts as entered, which is what the message asks the user to type.
  EXPECT_FALSE(SprawdzPrzychodPrzyKosztachLubZaliczce(true, Zl(0), z, &z, true));
  EXPECT_FALSE(SprawdzPrzychodPrzyKosztachLubZaliczce(false, e, z, &z, true));

  EXPECT_EQ(text(SprawdzKosztyPrzyPrzychodzie(true, e, z)),
            QStringLiteral("Podano przychód, a nie podano kwoty kosztów uzyskania przychodu. Jeśli kosztów uzyskania "
                           "przychodu nie było, wpisz 0,00."));
  // In this check and the next the first amount is the one that may be missing and the second the
  // one that makes it required. Here that is revenue and advance, below it is advance and revenue.
  EXPECT_EQ(text(SprawdzPrzychodRentyPrzyZaliczce(true, e, z, false)),
            QStringLiteral("Podano kwotę należnej zaliczki, a nie podano kwoty przychodu. Jeśli przychodu nie było, "
                           "wpisz 0,00."));
  const auto zaliczka = SprawdzZaliczkePrzyPrzychodzie(true, e, z, true);
  ASSERT_TRUE(zaliczka);
  EXPECT_EQ(zaliczka->Weight, errLow);
  EXPECT_EQ(zaliczka->Text, QStringLiteral("Podano przychód, a nie podano kwoty zaliczki pobranej przez płatnika. "
                                           "Jeśli zaliczki pobranej przez płatnika nie było, wpisz 0."));
  EXPECT_FALSE(SprawdzZaliczkePrzyPrzychodzie(false, e, z, true));
  // An advance of 0 is an answer, so it brings no message even with the flag set.
  EXPECT_FALSE(SprawdzZaliczkePrzyPrzychodzie(true, Zl(0), z, true));
}

}  // namespace

}  // namespace Tq2017_Funkcje_test
