// Social contributions, income after deductions and the deductions from
// income of the tax-scale return.

#include "forms/pit36/tests/Base_Fixture.h"

#include "platform/TextFormat.h"

#include <gtest/gtest.h>

namespace Base_OdliczeniaOdDochodu_test {

using namespace base_test;

namespace {

using Kw = std::optional<Currency>;
// An empty box, which the tests keep apart from 0,00. In the table below a missing entry leaves
// the contributions at brak, while an entry cut down for lack of income gives Zl(0).
const Kw brak = std::nullopt;

// One column of the return. The amounts from razem to wpis are put in before the calculation;
// skladki and dochodPoOdliczeniach are expected after it. An input of brak stands for a box
// without an amount, so a row can tell a missing figure from a zero one.
struct SkladkiCase {
  const char* nazwa;
  bool pit37;
  Kw razem;
  // Written on PIT-36 rows alone; the PIT-37 rows carry brak here and the test skips the box.
  Kw maloletnie;
  Kw zwolniony63a;
  Kw straty;
  Kw wpis;
  Kw skladki;
  Kw dochodPoOdliczeniach;
  bool korekta;  // the entry box gets the capping message
};

class Skladki : public ::testing::TestWithParam<SkladkiCase> {};

// The entry goes into the pp box, the capped amount is read from its parent PIT36PIT37_SkladkaZUS,
// and the message from the entry box again. Income after deductions must be the income less exempt
// income, losses and the capped contributions: in PIT36AboveIncomeLeft 6000 + 1000 - 1000 - 500 -
// 5500 = 0.
TEST_P(Skladki, CappedByTheIncomeLeft) {
  const SkladkiCase& c = GetParam();
  BaseFixture f;
  f.UstawRodzaj(c.pit37);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Dochod(1, c.razem);
  if (!c.pit37) f.Maloletnie(1, c.maloletnie);
  TOdliczeniaOdDochoduStratOsoby* s = f.Straty(1);
  BaseFixture::Wpisz(s->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a, c.zwolniony63a);
  BaseFixture::Trzymaj(s->PIT36_StratyZLatUbieglych, c.straty);  // the deducted losses as kept by the user
  BaseFixture::Wpisz(s->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS, c.wpis);
  f.Przelicz();
  EXPECT_EQ(Wartosc(s->PIT36PIT37_SkladkaZUS), c.skladki);
  EXPECT_EQ(Wartosc(s->PIT36PIT37_DochodPoOdliczeniach), c.dochodPoOdliczeniach);
  const QStringList m = Komunikaty(s->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS, errInfo);
  // A row without capping must leave the entry box free of information messages. The test ends
  // there, because the rest only builds the text of the capping message.
  if (!c.korekta) {
    EXPECT_TRUE(m.isEmpty()) << m.join('|').toStdString();
    return;
  }
  ASSERT_EQ(m.size(), 1);
  // Box numbers are asked of the form instead of being written out, so the text does not depend on
  // a fixed numbering. A PIT-37 names the income total alone; a PIT-36 adds the minors' income and
  // the words on deductions, since its cap takes both into account.
  QString zPoz = f.Razem(1)->PIT36PIT37_RazemDochod->NumerPola();
  if (!c.pit37) {
    zPoz += QStringLiteral(" i ") +
            f.skala->DochodMaloletnichDzieciMalzonkow->GetDochody(1)->PIT36_DochodMaloletnichDzieci->NumerPola() +
            QString::fromUtf8(" pomniejszonego o odliczenia");
  }
  EXPECT_EQ(m[0], QString::fromUtf8("Skorygowano kwotę składki na ubezpieczenia społeczne podatnika do wysokości "
                                    "dochodu z poz. %1.")
                      .arg(zPoz));
}

// On a PIT-37 the cap is the income total: 5000 against 3000 is cut to 3000 and leaves 0, while
// 2000 passes and leaves 1000. The rows with korekta true are those where skladki is lower than
// wpis, so the two have to be changed together.
INSTANTIATE_TEST_SUITE_P(
    PIT36PIT37, Skladki,
    ::testing::Values(
        SkladkiCase{"PIT37AboveIncome", true, Zl(3000), brak, brak, brak, Zl(5000), Zl(3000), Zl(0), true},
        SkladkiCase{"PIT37WithinIncome", true, Zl(3000), brak, brak, brak, Zl(2000), Zl(2000), Zl(1000), false},
        // No income at all: the contributions are cut to 0, not left empty.
        SkladkiCase{"PIT37NoIncome", true, brak, brak, brak, brak, Zl(500), Zl(0), Zl(0), true},
        SkladkiCase{"PIT37NoEntry", true, Zl(3000), brak, brak, brak, brak, brak, Zl(3000), false},
        // Cap: 6000 + 1000 - 1000 - 500.
        SkladkiCase{"PIT36AboveIncomeLeft", false, Zl(6000), Zl(1000), Zl(1000), Zl(500), Zl(6000), Zl(5500), Zl(0),
                    true},
        SkladkiCase{"PIT36WithinIncomeLeft", false, Zl(6000), brak, brak, brak, Zl(1000), Zl(1000), Zl(5000), false}),
    [](const ::testing::TestParamInfo<SkladkiCase>& i) { return std::string(i.param.nazwa); });

// Empty and zero are different results here: with no input the box stays empty, and a typed income
// of 0 turns it into 0,00. The same form is calculated twice, so a box left empty must also be
// filled by a later calculation.
TEST(DochodPoOdliczeniach, PIT36EmptyWithoutAnyInputAndZeroForAZeroIncome) {
  BaseFixture f;
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.Straty(1)->PIT36PIT37_DochodPoOdliczeniach), std::nullopt);
  f.Dochod(1, Zl(0));
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.Straty(1)->PIT36PIT37_DochodPoOdliczeniach), Zl(0));
}

// Income of 1000 less 2000 exempt would be negative and is cut to 0. The message names all three
// deduction boxes and both income boxes, although the test fills just one of each.
TEST(DochodPoOdliczeniach, PIT36DeductionsAboveTheIncomeGiveZeroAndNameTheBoxes) {
  BaseFixture f;
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Dochod(1, Zl(1000));
  TOdliczeniaOdDochoduStratOsoby* s = f.Straty(1);
  BaseFixture::Wpisz(s->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a, Zl(2000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(s->PIT36PIT37_DochodPoOdliczeniach), Zl(0));
  const QStringList m = Komunikaty(s->PIT36PIT37_DochodPoOdliczeniach, errInfo);
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(m[0], QString::fromUtf8("W poz. %1 skorygowano sumę odliczeń z poz. %2, %3 i %4 do wysokości sumy dochodów "
                                    "z poz. %5 i %6.")
                      .arg(s->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
                           s->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a->NumerPola(),
                           s->PIT36_StratyZLatUbieglych->NumerPola(), s->PIT36PIT37_SkladkaZUS->NumerPola(),
                           f.Razem(1)->PIT36PIT37_RazemDochod->NumerPola(),
                           f.skala->DochodMaloletnichDzieciMalzonkow->GetDochody(1)
                               ->PIT36_DochodMaloletnichDzieci->NumerPola()));
}

// ---------------------------------------------------------------- PIT/O

TEST(OdliczeniaPITO, TakenFromAnnexOneCappedByTheIncomeAfterDeductions) {
  BaseFixture f;
  f.UstawRodzaj(true);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Dochod(1, Zl(1500));
  TPIT36PIT37_OdliczeniaOdDochodu* o = f.Odliczenia(1)->PIT36PIT37_OdliczeniaOdDochodu;
  // The first calculation runs before an annex exists, to tell an empty box from 0,00. The pointer
  // o stays in use through all later recalculations of the same form.
  f.Przelicz();
  EXPECT_EQ(Wartosc(o), std::nullopt) << "no PIT/O annex";

  TPITO* pito = f.DodajPITO(1, Zl(1000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(o), Zl(1000));
  EXPECT_TRUE(Komunikaty(o, errInfo).isEmpty());

  // The annex caps its own rows at the income; a total the user holds above
  // it is capped by the return.
  BaseFixture::Wpisz(pit36_test::WpisOdDochodu(pito, kdPod), Zl(2000));
  // The annex cuts 2000 to the income of 1500 by itself, so the return receives an amount that
  // already fits and has nothing to report.
  f.Przelicz();
  EXPECT_EQ(Wartosc(pit36_test::RazemOdDochodu(pito, kdPod)), Zl(1500));
  EXPECT_EQ(Wartosc(o), Zl(1500));
  EXPECT_TRUE(Komunikaty(o, errInfo).isEmpty());
  // Holding the annex total keeps it at 2000 through the recalculation, which moves the cap to the
  // return: its box still gets 1500, now with a message naming the income box. The last check
  // follows from it, 1500 - 1500 = 0.
  BaseFixture::Trzymaj(pit36_test::RazemOdDochodu(pito, kdPod), Zl(2000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(o), Zl(1500));
  const QStringList m = Komunikaty(o, errInfo);
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(m[0], QString::fromUtf8("Skorygowano kwotę w poz. %1 do wysokości kwoty z poz. %2.")
                      .arg(o->NumerPola(), f.Straty(1)->PIT36PIT37_DochodPoOdliczeniach->NumerPola()));
  EXPECT_EQ(Wartosc(f.skala->OdliczeniaOdDochodu->PIT37_DochodPoOdliczeniach), Zl(0));
}

TEST(OdliczeniaPITO, OnlyLaterAnnexesLeaveTheBoxAsItIs) {
  BaseFixture f;
  f.UstawRodzaj(true);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Dochod(1, Zl(5000));
  TPITO* pito = f.DodajPITO(1, Zl(1000));
  f.Przelicz();
  TPIT36PIT37_OdliczeniaOdDochodu* o = f.Odliczenia(1)->PIT36PIT37_OdliczeniaOdDochodu;
  ASSERT_EQ(Wartosc(o), Zl(1000));
  // Once the sole annex is number 2 there is no annex number 1 to read, and the box keeps the 1000
  // of the earlier calculation. The new total of 3000 lies under the income of 5000, so a cap
  // cannot be what holds the box at 1000.
  pito->PITO_NrZalacznika->SetValue(2);
  BaseFixture::Wpisz(pit36_test::RazemOdDochodu(pito, kdPod), Zl(3000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(o), Zl(1000));
}

TEST(OdliczeniaPITO, EachColumnReadsItsPersonOnAReturnOfTheSpouse) {
  BaseFixture f(rroMalzonkowRazem, kdMal);
  f.UstawRodzaj(true);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  f.Dochod(1, Zl(10000));
  f.Dochod(2, Zl(10000));
  // The amounts belong to the taxpayer (300) and the spouse (700), whoever owns the form. Because
  // they differ, a mix-up of persons shows in the two column checks; the joint result, 20000 -
  // 1000 = 19000, would be the same either way.
  f.DodajPITO(1, Zl(300), Zl(700));
  f.Przelicz();
  // The first column is the form owner's, here the spouse (kdMal).
  EXPECT_EQ(Wartosc(f.Odliczenia(1)->PIT36PIT37_OdliczeniaOdDochodu), Zl(700));
  EXPECT_EQ(Wartosc(f.Odliczenia(2)->PIT36PIT37_OdliczeniaOdDochodu), Zl(300));
  EXPECT_EQ(Wartosc(f.skala->OdliczeniaOdDochodu->PIT37_DochodPoOdliczeniach), Zl(19000));
}

// A value the user holds against the annex is reported with the annex and,
// above the income, with the excess.
TEST(OdliczeniaPITO, HeldValueIsReportedAgainstTheAnnex) {
  BaseFixture f;
  f.UstawRodzaj(true);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Dochod(1, Zl(1500));
  TPIT36PIT37_OdliczeniaOdDochodu* o = f.Odliczenia(1)->PIT36PIT37_OdliczeniaOdDochodu;
  // With no annex behind the held 1000, the message asks for one to be attached. The amount is
  // under the income of 1500, hence no message on an excess.
  BaseFixture::Trzymaj(o, Zl(1000));
  f.Przelicz();
  EXPECT_EQ(Wartosc(o), Zl(1000));
  EXPECT_EQ(Komunikaty(o, errHigh),
            QStringList{QString::fromUtf8("Nie załączono załącznika(-ów) PIT/O. Do poz. %1 zostanie przeniesiona kwota z "
                                          "załącznika PIT/O - proszę załączyć PIT/O i wypełnić na nim odpowiednie "
                                          "pozycje.")
                            .arg(o->NumerPola())});
  EXPECT_TRUE(Komunikaty(o, errMid).isEmpty());

  // With an annex present the request changes from attaching it to filling it in. The 500,00 in
  // the errMid message is the held 2000 less the income of 1500, not the 500 entered on the annex.
  f.DodajPITO(1, Zl(500));
  BaseFixture::Trzymaj(o, Zl(2000));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(o, errHigh),
            QStringList{QString::fromUtf8("Do poz. %1 zostanie przeniesiona kwota odliczeń z załącznika PIT/O. Proszę "
                                          "wypełnić odpowiednie pozycje w załączniku(-ach) PIT/O.")
                            .arg(o->NumerPola())});
  const QString dochod = f.Straty(1)->PIT36PIT37_DochodPoOdliczeniach->NumerPola();
  EXPECT_EQ(Komunikaty(o, errMid),
            QStringList{QString::fromUtf8("Kwota odliczeń podatnika z poz. %1 jest większa od kwoty dochodu z poz. %2 o "
                                          "500,00 zł! W poz. %1 należy skorygować kwotę odliczeń podatnika.")
                            .arg(o->NumerPola(), dochod)});
}

// ---------------------------------------------------------------- PIT-37 income after deductions

TEST(DochodPoOdliczeniachPIT37, DeductionsAboveBothIncomesGiveZeroWithTheMessage) {
  BaseFixture f(rroMalzonkowRazem);
  f.UstawRodzaj(true);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  f.Dochod(1, Zl(3000));
  f.Dochod(2, Zl(2000));
  f.DodajPITO(1, Zl(3000), Zl(2000));
  // The annex deductions use up both incomes exactly, 3000 + 2000 = 5000; this further 1000 takes
  // the deductions past them and brings out the correction.
  BaseFixture::Wpisz(f.skala->OdliczeniaOdDochodu->PIT36PIT37_OdsetkiOdKredytu, Zl(1000));
  f.Przelicz();
  TPIT37_DochodPoOdliczeniach* q = f.skala->OdliczeniaOdDochodu->PIT37_DochodPoOdliczeniach;
  EXPECT_EQ(Wartosc(q), Zl(0));
  const QStringList m = Komunikaty(q, errInfo);
  ASSERT_EQ(m.size(), 1);
  EXPECT_EQ(m[0], QString::fromUtf8("Obliczono dochód w poz. %1 korygując kwotę odliczeń do wysokości sumy dochodów z "
                                    "poz. %2 i %3.")
                      .arg(q->NumerPola(), f.Straty(1)->PIT36PIT37_DochodPoOdliczeniach->NumerPola(),
                           f.Straty(2)->PIT36PIT37_DochodPoOdliczeniach->NumerPola()));
}

// ---------------------------------------------------------------- additional reduction and exempt income

TEST(DodatkowaObnizka, AboveItsLimitNamesTheSpouseShareUnderJointTaxation) {
  BaseFixture f(rroMalzonkowRazem);
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  // Income stands in the spouse's column alone, so the limit of 10000 comes from the spouse's own
  // income and the 12000 entered below exceeds it.
  f.Maloletnie(2, Zl(10000));
  TOdliczeniaOdDochoduOsoby* o = f.Odliczenia(2);
  BaseFixture::Wpisz(o->PIT36_DodatkowaObnizkaDochod, Zl(12000));
  f.Przelicz();
  // The working box under the entry comes out at 10000, while the message sits on the entry
  // itself. Of its text, the words on the spouse's share and the closing amount are compared.
  EXPECT_EQ(Wartosc(o->PIT36_DodatkowaObnizkaDochod->PIT36_ppDodatkowaObnizkaDochod), Zl(10000));
  const QStringList m = Komunikaty(o->PIT36_DodatkowaObnizkaDochod, errMid);
  ASSERT_EQ(m.size(), 1);
  EXPECT_TRUE(m[0].contains(o->PIT36_ppOdsetkiOdKredytu->NumerPola() +
                            QString::fromUtf8(" (w części przypadającej na małżonka).")))
      << m[0].toStdString();
  EXPECT_TRUE(m[0].endsWith(QString::fromUtf8("Należy pomniejszyć obniżkę do kwoty ") + Format(QStringLiteral("%m"), {Zl(10000)}) +
                            QStringLiteral("!")))
      << m[0].toStdString();
}

TEST(DochodZwolniony, TwoExemptIncomesAndTheLimit) {
  BaseFixture f;
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Maloletnie(1, Zl(10000));
  TOdliczeniaOdDochoduOsoby* o = f.Odliczenia(1);
  BaseFixture::Wpisz(f.Straty(1)->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a, Zl(1000));
  // 9500 would fit into the income of 10000; the 1000 exempted under art. 21 lowers the limit and
  // makes it too high. One form thus gives both messages, and the checks rely on their order:
  // first the two incomes entered together, then the exceeded limit.
  BaseFixture::Wpisz(o->PIT36_DochodZwolnionyOdPodatku, Zl(9500));
  f.Przelicz();
  // 10000 - 1000 of art. 21 leaves 9000.
  EXPECT_EQ(Wartosc(o->PIT36_DochodZwolnionyOdPodatku->PIT36_ppDochodZwolnionyOdPodatku), Zl(9000));
  const QStringList m = Komunikaty(o->PIT36_DochodZwolnionyOdPodatku, errMid);
  ASSERT_EQ(m.size(), 2);
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("Jednocześnie wpisano kwoty w poz. ")));
  EXPECT_TRUE(m[0].endsWith(QString::fromUtf8("dwóch różnych dochodów zwolnionych od podatku.")));
  EXPECT_TRUE(m[1].startsWith(QString::fromUtf8("Kwota dochodu zwolnionego od podatku z poz. ")));
}

}  // namespace

}  // namespace Base_OdliczeniaOdDochodu_test
