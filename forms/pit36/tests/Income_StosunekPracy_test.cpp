/*
 * Checks the employment income of one person: capped costs, income or loss, the differences
 * between PIT-36 and PIT-37, the spouse's column and the messages attached to fields. Two
 * table-driven suites cover the arithmetic, and single tests cover the messages, captions and
 * user-locked values. The usual path is to type into the leaf fields below SP(k), recompute, and
 * read the parent fields with Wartosc and the messages with Komunikaty, optionally filtered by
 * severity. Messages appear only after a recomputation, and some need SetCheckAllErrors as well.
 * Several tests skip themselves when the return lacks the field that selects its kind or taxation
 * method.
 */
#include "forms/pit36/tests/Income_Fixture.h"

#include <gtest/gtest.h>

namespace Income_StosunekPracy_test {

using namespace income_test;

namespace {

// Brak means that no box of the group is ticked, which is a case of its own and not the same as
// ticking a default.
enum class Ilosc { Brak, Jeden, Wiele };
enum class Dojazd { Brak, Bez, Z };

// One row of the costs table. An empty optional among the inputs means the field is never typed;
// among the expected values it means the field must be empty, which differs from 0.
struct KosztyCase {
  const char* name;
  bool pit37;
  std::optional<Currency> kraj, zagr, bilety, autorskie;
  Ilosc ilosc;
  Dojazd dojazd;
  // poLimicie is the stated costs after the cap. koszty is the final figure, in which tickets may
  // replace the capped amount and the authors' costs are added.
  std::optional<Currency> poLimicie, koszty;
  const char* info;  // the end of the capping message, nullptr for none
};

// Leaves the field untouched for an empty optional, so a table row can tell an untyped field from
// a typed 0.
void Ustaw(TPFKwotowe* pole, const std::optional<Currency>& v) {
  if (v) pole->SetValue(*v);
}

class KosztySPTest : public ::testing::TestWithParam<KosztyCase> {};

// Types one table row into the fields, recomputes once, then checks the capped amount, the final
// costs and the capping message. Checking both amounts shows which step went wrong: with tickets
// of 1500 the capped amount remains 1335 while the final costs become 1500.
TEST_P(KosztySPTest, CapsTheStatedCostsAndTakesTheLargerOfTicketsAndCappedCosts) {
  const KosztyCase& c = GetParam();
  IncomeFixture f;
  // The kind is set before any amount is typed. Without a kind field the PIT-36 rows still run,
  // and the rows that need a PIT-37 are skipped.
  if (f.Ma("PITSkala_CzymJestem")) f.UstawRodzaj(c.pit37);
  else if (c.pit37) GTEST_SKIP() << "the return has no kind yet";
  TPIT36PIT37_KosztySP* k = f.SP(1)->PIT36PIT37_KosztySP;
  TPIT36PIT37_ppKosztySPBezAutorskDodatkInf* inf = k->PIT36PIT37_ppKosztySPBezAutorskDodatkInf;
  Ustaw(k->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj, c.kraj);
  Ustaw(k->PIT36PIT37_ppKosztySPKw->PIT36_ppKosztySPKwZagr, c.zagr);
  // The foreign part follows the PIT/ZG annexes; a typed value is held by the user.
  k->PIT36PIT37_ppKosztySPKw->PIT36_ppKosztySPKwZagr->SetCalcLockByUser(true);
  Ustaw(k->PIT36PIT37_ppKosztySPBilety->PIT36PIT37_ppKosztySPKrajBilety, c.bilety);
  Ustaw(k->PIT36PIT37_ppKosztySPAutorskie->PIT36PIT37_ppKosztySPAutorskieKraj, c.autorskie);
  if (c.ilosc == Ilosc::Jeden) inf->PIT36PIT37_ppKosztySPIloscSP->ZJednegoSP->SetValue(true);
  if (c.ilosc == Ilosc::Wiele) inf->PIT36PIT37_ppKosztySPIloscSP->ZWieluSP->SetValue(true);
  if (c.dojazd == Dojazd::Bez) inf->PIT36PIT37_ppKosztySPInfoDojazd->BezDojazdu->SetValue(true);
  if (c.dojazd == Dojazd::Z) inf->PIT36PIT37_ppKosztySPInfoDojazd->ZDojazdem->SetValue(true);
  f.Przelicz();

  EXPECT_EQ(Wartosc(k->PIT36PIT37_ppKosztySPKwPoLimicie), c.poLimicie);
  EXPECT_EQ(Wartosc(k), c.koszty);
  // The message is looked up on the domestic part, even in the row where domestic and foreign
  // costs exceed the limit only together.
  const QStringList info = Komunikaty(k->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj, errInfo);
  if (c.info) {
    ASSERT_EQ(info.size(), 1);
    EXPECT_EQ(info[0], QString::fromUtf8("Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu "
                                         "kosztów ") + QString::fromUtf8(c.info));
  } else {
    // On failure the unexpected messages are printed, joined with a bar, so the failing row shows
    // what was reported.
    EXPECT_TRUE(info.isEmpty()) << info.join(QLatin1Char('|')).toStdString();
  }
}

// Stands for an untyped input or an empty expected result in both tables below.
const std::optional<Currency> kBrak;

// The limits are 1335 for one relationship, 2002.05 for several, and 1668.72 and 2502.56 with
// commuting. With no box ticked the lowest applies, but "no commuting" without a number of
// relationships gives no capped amount at all. Domestic 1000 plus foreign 2000 makes 3000, capped
// to 2502.56, and authors' costs of 100 raise the result to 2602.56. Tickets win only when higher
// than the capped amount, and then no message is shown; at 1335 against 1335 the message stays.
// Costs equal to the limit give no message either.
INSTANTIATE_TEST_SUITE_P(
    Limity, KosztySPTest,
    ::testing::Values(
        KosztyCase{"JedenBezDojazduPonadLimit", true, Zl(3000), kBrak, kBrak, kBrak, Ilosc::Jeden, Dojazd::Bez,
                   Zl(1335), Zl(1335), "z jednego stosunku pracy w wysokości 1335 zł."},
        KosztyCase{"BezWyborowJakJedenBezDojazdu", false, Zl(3000), kBrak, kBrak, kBrak, Ilosc::Brak, Dojazd::Brak,
                   Zl(1335), Zl(1335), "z jednego stosunku pracy w wysokości 1335 zł."},
        KosztyCase{"JedenBezDojazduWLimicie", false, Zl(1335), kBrak, kBrak, kBrak, Ilosc::Jeden, Dojazd::Bez,
                   Zl(1335), Zl(1335), nullptr},
        KosztyCase{"WieleBezDojazdu", false, Zl(3000), kBrak, kBrak, kBrak, Ilosc::Wiele, Dojazd::Bez, Zl(2002, 5),
                   Zl(2002, 5), "z wielu stosunków pracy w wysokości 2002,05 zł."},
        KosztyCase{"WieleDojazdNieOkreslony", false, Zl(3000), kBrak, kBrak, kBrak, Ilosc::Wiele, Dojazd::Brak,
                   Zl(2002, 5), Zl(2002, 5), "z wielu stosunków pracy w wysokości 2002,05 zł."},
        KosztyCase{"JedenZDojazdem", false, Zl(3000), kBrak, kBrak, kBrak, Ilosc::Jeden, Dojazd::Z, Zl(1668, 72),
                   Zl(1668, 72), "z jednego stosunku pracy z dojazdem w wysokości 1668,72 zł."},
        KosztyCase{"IloscNieOkreslonaZDojazdemPonizejLimitu", false, Zl(1200), kBrak, kBrak, kBrak, Ilosc::Brak,
                   Dojazd::Z, Zl(1200), Zl(1200), nullptr},
        KosztyCase{"KrajIZagranicaWieleZDojazdem", false, Zl(1000), Zl(2000), kBrak, Zl(100), Ilosc::Wiele, Dojazd::Z,
                   Zl(2502, 56), Zl(2602, 56), "z wielu stosunków pracy z dojazdem w wysokości 2502,56 zł."},
        KosztyCase{"TylkoBezDojazduBezLimitu", false, Zl(3000), kBrak, kBrak, kBrak, Ilosc::Brak, Dojazd::Bez, kBrak,
                   kBrak, nullptr},
        KosztyCase{"TylkoBezDojazduZAutorskimi", false, Zl(3000), kBrak, kBrak, Zl(250), Ilosc::Brak, Dojazd::Bez,
                   kBrak, Zl(250), nullptr},
        KosztyCase{"BiletyWyzszeOdLimitu", false, Zl(3000), kBrak, Zl(1500), kBrak, Ilosc::Jeden, Dojazd::Bez,
                   Zl(1335), Zl(1500), nullptr},
        KosztyCase{"BiletyRowneLimitowi", false, Zl(3000), kBrak, Zl(1335), kBrak, Ilosc::Jeden, Dojazd::Bez, Zl(1335),
                   Zl(1335), "z jednego stosunku pracy w wysokości 1335 zł."},
        KosztyCase{"TylkoBilety", false, kBrak, kBrak, Zl(700), kBrak, Ilosc::Jeden, Dojazd::Bez, kBrak, Zl(700),
                   nullptr},
        KosztyCase{"PIT37PomijaZagraniczne", true, Zl(1000), Zl(2000), kBrak, kBrak, Ilosc::Wiele, Dojazd::Z,
                   Zl(1000), Zl(1000), nullptr},
        KosztyCase{"NicNieWpisano", false, kBrak, kBrak, kBrak, kBrak, Ilosc::Jeden, Dojazd::Bez, kBrak, kBrak,
                   nullptr}),
    [](const ::testing::TestParamInfo<KosztyCase>& i) { return std::string(i.param.name); });

// One row of the income table: two revenues and two costs go in, and an income or a loss comes
// out, with empty optionals used as in KosztyCase.
struct DochodCase {
  const char* name;
  std::optional<Currency> przych, przych50, kosztyKraj, koszty50;
  std::optional<Currency> dochod, strata;
};

class DochodSPTest : public ::testing::TestWithParam<DochodCase> {};

// Revenue at both cost rates is added up, and the capped ordinary costs and the 50% costs are
// subtracted. The side that does not apply must be empty rather than 0.
TEST_P(DochodSPTest, IncomeWhenRevenueCoversCostsLossOtherwise) {
  const DochodCase& c = GetParam();
  IncomeFixture f;
  TDochodyStosunekPracy* s = f.SP(1);
  // Ticking one relationship fixes the cap at 1335 for the whole table, so stated costs of 3000
  // count as 1335.
  s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPBezAutorskDodatkInf->PIT36PIT37_ppKosztySPIloscSP->ZJednegoSP->SetValue(
      true);
  Ustaw(s->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, c.przych);
  Ustaw(s->PIT36PIT37_PrzychSP50ProcKoszty->PIT36PIT37_ppPrzychSP50ProcKosztyKraj, c.przych50);
  Ustaw(s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj, c.kosztyKraj);
  Ustaw(s->PIT36PIT37_KosztySP50Proc->PIT36PIT37_ppKosztySP50ProcKraj, c.koszty50);
  f.Przelicz();
  EXPECT_EQ(Wartosc(s->PIT36PIT37_DochodSP), c.dochod);
  EXPECT_EQ(Wartosc(s->PIT36PIT37_StrataSP), c.strata);
}

// Ordinary case: 30000 - 1335 = 28665. With both cost rates: 10000 + 5000 - 1335 - 2500 = 11165.
// Revenue of 1000 against costs of 1335 leaves a loss of 335 and an empty income. When revenue
// equals costs, both fields hold 0, and a lone revenue of 0 does the same. With nothing typed,
// both stay empty.
INSTANTIATE_TEST_SUITE_P(
    DochodIStrata, DochodSPTest,
    ::testing::Values(DochodCase{"Dochod", Zl(30000), kBrak, Zl(3000), kBrak, Zl(28665), kBrak},
                      DochodCase{"Strata", Zl(1000), kBrak, Zl(1335), kBrak, kBrak, Zl(335)},
                      DochodCase{"RowneKwotyToZeroWObu", Zl(1000), kBrak, Zl(1000), kBrak, Zl(0), Zl(0)},
                      DochodCase{"Z50ProcentKosztami", Zl(10000), Zl(5000), Zl(3000), Zl(2500), Zl(11165), kBrak},
                      DochodCase{"SamPrzychodZero", Zl(0), kBrak, kBrak, kBrak, Zl(0), Zl(0)},
                      DochodCase{"WszystkoPuste", kBrak, kBrak, kBrak, kBrak, kBrak, kBrak}),
    [](const ::testing::TestParamInfo<DochodCase>& i) { return std::string(i.param.name); });

// Switches one return between the two kinds with the typed amounts unchanged, so the differences
// in sums and captions come from the kind alone.
TEST(DochodySP, Pit36AddsTheForeignPartsPit37CopiesTheDomesticOnes) {
  IncomeFixture f;
  if (!f.Ma("PITSkala_CzymJestem")) GTEST_SKIP() << "the return has no kind yet";
  TDochodyStosunekPracy* s = f.SP(1);
  s->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(Zl(1000));
  s->PIT36PIT37_PrzychSP->PIT36_ppPrzychSPZagr->SetValue(Zl(500, 50));
  s->PIT36PIT37_KosztySP50Proc->PIT36_ppKosztySP50ProcZagr->SetValue(Zl(200));
  // The foreign parts follow the PIT/ZG annexes; typed values are held by the user.
  s->PIT36PIT37_PrzychSP->PIT36_ppPrzychSPZagr->SetCalcLockByUser(true);
  s->PIT36PIT37_KosztySP50Proc->PIT36_ppKosztySP50ProcZagr->SetCalcLockByUser(true);
  // As a PIT-36 the revenue is 1000 + 500.50 = 1500.50, and the 50% costs are the foreign 200
  // alone, because an empty domestic part does not block the sum.
  f.UstawRodzaj(false);
  EXPECT_EQ(Wartosc(s->PIT36PIT37_PrzychSP), Zl(1500, 50));
  EXPECT_EQ(Wartosc(s->PIT36PIT37_KosztySP50Proc), Zl(200));
  EXPECT_EQ(s->PIT36PIT37_ZalSP->Caption(), QString::fromUtf8("Należna zaliczka, w tym zaliczka pobrana przez płatnika"));
  EXPECT_EQ(s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPBezAutorskDodatkInf->Caption(),
            QString::fromUtf8("Informacje (łącznie z Polski i zagranicy) dotyczące kosztów uzyskania przychodów"));

  // The locked foreign amounts are still in their fields, but the parent fields must now ignore
  // them.
  f.UstawRodzaj(true);
  EXPECT_EQ(Wartosc(s->PIT36PIT37_PrzychSP), Zl(1000));
  EXPECT_EQ(Wartosc(s->PIT36PIT37_KosztySP50Proc), std::nullopt);  // the domestic part is empty
  EXPECT_EQ(s->PIT36PIT37_ZalSP->Caption(), QString::fromUtf8("Zaliczka pobrana przez płatnika"));
  EXPECT_EQ(s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPBezAutorskDodatkInf->Caption(),
            QString::fromUtf8("Informacje dotyczące kosztów uzyskania przychodów"));
}

// The spouse's costs are computed only when spouse data may be entered.
TEST(DochodySP, SpouseCostsOnlyUnderJointTaxation) {
  // Both taxation methods get the same typed 3000, so only the method can explain a different
  // result.
  for (TEnumRodzajRozliczenia rodzaj : {rroMalzonkowOsobno, rroMalzonkowRazem}) {
    IncomeFixture f(rodzaj);
    if (!f.Ma("PIT36PIT37_SposOpodatkowania")) GTEST_SKIP() << "the return has no taxation method yet";
    TDochodyStosunekPracy* mal = f.SP(2);
    mal->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj->SetValue(Zl(3000));
    f.Przelicz();
    // The cap is worked out under both methods; it is the final costs field that depends on joint
    // taxation.
    EXPECT_EQ(Wartosc(mal->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPKwPoLimicie), Zl(1335));
    if (rodzaj == rroMalzonkowRazem) {
      EXPECT_EQ(Wartosc(mal->PIT36PIT37_KosztySP), Zl(1335));
    } else {
      EXPECT_EQ(Wartosc(mal->PIT36PIT37_KosztySP), std::nullopt);  // left out of the computation
    }
  }
}

// The message is attached to the spouse's typed field and names that field's number. It is a
// warning about the data, not a reason to drop them, so the revenue of 100 must survive.
TEST(DochodySP, SpouseRevenueWithoutJointTaxationGetsTheSpouseDataMessage) {
  IncomeFixture f(rroMalzonkowOsobno);
  if (!f.Ma("PIT36PIT37_SposOpodatkowania")) GTEST_SKIP() << "the return has no taxation method yet";
  TDochodyStosunekPracy* mal = f.SP(2);
  mal->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(Zl(100));
  f.Przelicz();
  const QString tekst = QString::fromUtf8("Wpisano dane małżonka w poz. %1. Należy zmienić sposób rozliczenia (na "
                                          "rozliczenie małżonków razem) lub usunąć dane małżonka.");
  EXPECT_TRUE(Komunikaty(mal->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, errMid)
                  .contains(tekst.arg(mal->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->NumerPola())));
  EXPECT_EQ(Wartosc(mal->PIT36PIT37_PrzychSP), Zl(100));  // the data stay

  // Counter-check in a fresh return: the same 100 under joint taxation gives no message of that
  // severity.
  IncomeFixture razem(rroMalzonkowRazem);
  TDochodyStosunekPracy* mal2 = razem.SP(2);
  mal2->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(Zl(100));
  razem.Przelicz();
  EXPECT_TRUE(Komunikaty(mal2->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, errMid).isEmpty());
}

// The conflict between the allowance and commuting is only reported. The limit with commuting,
// 1668.72, still applies to the stated 3000.
TEST(DochodySP, SeparationAllowanceWithCommutingKeepsTheLimitAndWarns) {
  IncomeFixture f;
  TPIT36PIT37_KosztySP* k = f.SP(1)->PIT36PIT37_KosztySP;
  TPIT36PIT37_ppKosztySPBezAutorskDodatkInf* inf = k->PIT36PIT37_ppKosztySPBezAutorskDodatkInf;
  k->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj->SetValue(Zl(3000));
  inf->PIT36PIT37_ppKosztySPIloscSP->ZJednegoSP->SetValue(true);
  inf->PIT36PIT37_ppKosztySPInfoDojazd->ZDojazdem->SetValue(true);
  inf->PIT36PIT37_ppKosztySPDodatekZaRozlake->BylWyplDodatekZaRozlake->SetValue(true);
  f.Przelicz();
  EXPECT_EQ(Wartosc(k), Zl(1668, 72));
  const QStringList high = Komunikaty(inf->PIT36PIT37_ppKosztySPInfoDojazd, errHigh);
  ASSERT_EQ(high.size(), 1);
  EXPECT_TRUE(high[0].startsWith(QString::fromUtf8("Ponieważ był wypłacany dodatek za rozłąkę")));

  // The earlier box is not cleared by hand; the later choice has to take its place for the warning
  // to go away.
  inf->PIT36PIT37_ppKosztySPDodatekZaRozlake->NieBylWyplDodatekZaRozlake->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(Komunikaty(inf->PIT36PIT37_ppKosztySPInfoDojazd, errHigh).isEmpty());
}

// Runs the same data twice, first without and then with the full check, because gaps in an
// unfinished return must not be reported while the user is still typing.
TEST(DochodySP, MissingChoicesAndAdvanceAreReportedInTheFullCheck) {
  IncomeFixture f;
  TDochodyStosunekPracy* s = f.SP(1);
  TPIT36PIT37_ppKosztySPBezAutorskDodatkInf* inf = s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPBezAutorskDodatkInf;
  s->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(Zl(5000));
  s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj->SetValue(Zl(1000));
  inf->PIT36PIT37_ppKosztySPInfoDojazd->ZDojazdem->SetValue(true);
  f.Przelicz();
  EXPECT_TRUE(Komunikaty(inf->PIT36PIT37_ppKosztySPIloscSP).isEmpty());
  EXPECT_TRUE(Komunikaty(s->PIT36PIT37_ZalSP).isEmpty());

  f.set->SetCheckAllErrors(true);
  // No amount changes between the two runs, so the branch is marked for recomputation explicitly;
  // otherwise the second Przelicz might have nothing to redo.
  s->InvalidateBranch();
  f.Przelicz();
  EXPECT_EQ(Komunikaty(inf->PIT36PIT37_ppKosztySPIloscSP, errMid),
            QStringList{QString::fromUtf8("Nie określono, czy koszty uzyskania przychodów dotyczyły jednego lub wielu "
                                          "stosunków pracy.")});
  // Commuting was ticked, so of the three choices it is the one that must not be reported.
  EXPECT_TRUE(Komunikaty(inf->PIT36PIT37_ppKosztySPInfoDojazd, errMid).isEmpty());
  EXPECT_EQ(Komunikaty(inf->PIT36PIT37_ppKosztySPDodatekZaRozlake, errMid),
            QStringList{QString::fromUtf8("Nie określono, czy był wypłacany dodatek za rozłąkę.")});
  EXPECT_EQ(Komunikaty(s->PIT36PIT37_ZalSP, errLow),
            QStringList{QString::fromUtf8("Podano przychód, a nie podano kwoty należnej zaliczki. Jeśli należnej "
                                          "zaliczki nie było, wpisz 0.")});

  // A typed 0 counts as an answer and silences the message, whereas an empty advance does not.
  s->PIT36PIT37_ZalSP->SetValue(Zl(0));
  f.Przelicz();
  EXPECT_TRUE(Komunikaty(s->PIT36PIT37_ZalSP).isEmpty());
}

// The reverse gap: amounts that depend on a revenue exist while the revenue is empty. The message
// goes to the domestic revenue, the field to be filled in, and not to the field that caused it.
TEST(DochodySP, CostsOrAdvanceWithoutRevenueAskForTheRevenue) {
  IncomeFixture f;
  f.set->SetCheckAllErrors(true);
  TDochodyStosunekPracy* s = f.SP(1);
  TPIT36PIT37_ppPrzychSPKraj* kraj = s->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj;
  s->PIT36PIT37_ZalSP->SetValue(Zl(120));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(kraj, errLow), QStringList{QString::fromUtf8("Podano kwotę należnej zaliczki, a nie podano "
                                                                    "kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00.")});
  // The advance of 120 is still there, yet the list must hold one message: the one about costs
  // takes precedence over the one about the advance.
  s->PIT36PIT37_KosztySP50Proc->PIT36PIT37_ppKosztySP50ProcKraj->SetValue(Zl(10));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(kraj, errLow), QStringList{QString::fromUtf8("Podano koszty uzyskania przychodu, a nie podano "
                                                                    "kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00.")});
}

// 50000 exceeds the limit of 42764. The message sits on the domestic part but quotes the number of
// its parent field, so the two must not be confused when building the expected text.
TEST(DochodySP, FiftyPercentCostsOverTheLimitAndBothAuthorsBoxes) {
  IncomeFixture f;
  TDochodyStosunekPracy* s = f.SP(1);
  TPIT36PIT37_ppKosztySP50ProcKraj* kraj50 = s->PIT36PIT37_KosztySP50Proc->PIT36PIT37_ppKosztySP50ProcKraj;
  kraj50->SetValue(Zl(50000));
  f.Przelicz();
  const QString limit = QString::fromUtf8(
      "Przekroczono limit 42764 zł dla kosztów uzyskania przychodów, dla których można zastosować 50% koszty "
      "uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy - wpisana kwota może pozostać w poz. %1, jeśli "
      "są to koszty uzyskania przychodów faktycznie poniesione.")
                            .arg(s->PIT36PIT37_KosztySP50Proc->NumerPola());
  EXPECT_EQ(Komunikaty(kraj50, errLow), QStringList{limit});

  // With the rights' 50% costs filled the joint check there speaks instead.
  f.skala->DochodyPrawa->GetDochody(1)->PIT36PIT37_KosztyPrawa50Proc->PIT36PIT37_ppKrajKosztyPrawa50Proc->SetValue(
      Zl(1));
  // Now both places for authors' costs are filled, 5 here and 50000 in the 50% field. Comparing
  // the whole list also proves that the limit message is gone from this field.
  s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPAutorskie->PIT36PIT37_ppKosztySPAutorskieKraj->SetValue(Zl(5));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(kraj50, errLow),
            QStringList{QString::fromUtf8("Należy wypełnić tylko jedną pozycję dot. kosztów uzyskania przychodów z "
                                          "tytułu praw autorskich w ramach stosunku pracy, tj. podpole %1 lub pole %2.")
                            .arg(s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPAutorskie
                                     ->PIT36PIT37_ppKosztySPAutorskieKraj->NumerPola(),
                                 s->PIT36PIT37_KosztySP50Proc->NumerPola())});
}

// A total locked by the user must outlive later changes of its inputs, and the field must carry a
// message about it.
TEST(DochodySP, ATypedCostsTotalStaysAndTheComputedOneIsOffered) {
  IncomeFixture f;
  TPIT36PIT37_KosztySP* k = f.SP(1)->PIT36PIT37_KosztySP;
  k->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj->SetValue(Zl(3000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(k), Zl(1335));
  k->SetValue(Zl(2000));
  k->SetCalcLockByUser(true);
  // Changing the input makes the costs due for recomputation. The computed figure would again be
  // 1335, since 3100 is capped as well, so the 2000 read below can only be the typed one.
  k->PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj->SetValue(Zl(3100));
  f.Przelicz();
  EXPECT_EQ(Wartosc(k), Zl(2000));
  EXPECT_FALSE(Komunikaty(k).isEmpty());
}

}  // namespace

}  // namespace Income_StosunekPracy_test
