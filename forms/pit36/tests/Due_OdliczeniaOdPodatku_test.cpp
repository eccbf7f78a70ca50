// Deductions from tax: health contributions and PIT/O deductions capped by
// the tax, the spouse's column only under joint taxation, the housing relief
// and the tax after deductions of PIT-37 and PIT-36.

#include "forms/pit36/tests/Due_Fixture.h"

namespace Due_OdliczeniaOdPodatku_test {

using namespace due_test;

namespace {

const QString kKorektaH1 =
    QString::fromUtf8("Skorygowano kwotę składek na ubezpieczenie zdrowotne podatnika do wysokości podatku z poz. %1.");
const QString kKorektaH2 = QString::fromUtf8(
    "Skorygowano kwotę składek na ubezpieczenie zdrowotne małżonka do wysokości podatku z poz. %1 pomniejszonego o "
    "kwotę z poz. %2.");
const QString kDanychMalzonka = QString::fromUtf8(
    "Wpisano dane małżonka w poz. %1. Należy zmienić sposób rozliczenia (na rozliczenie małżonków razem) lub usunąć "
    "dane małżonka.");

}  // namespace

TEST(DueSkladkaZdrowotna, CappedByTheTaxInBothColumnsUnderJointTaxation) {
  DueFixture f(rroMalzonkowRazem);
  f.Wspolnie();
  f.set->SetCheckAllErrors(true);
  f.Podatek(Zl(1000));
  f.Wpisz(f.Ha(1), Zl(1200));
  f.Wpisz(f.Ha(2), Zl(300));

  EXPECT_EQ(Wartosc(f.H(1)), Zl(1000));
  EXPECT_EQ(Komunikaty(f.H(1), errInfo), QStringList{kKorektaH1.arg(f.T()->NumerPola())});
  EXPECT_EQ(Wartosc(f.H(2)), Zl(0));
  EXPECT_EQ(Komunikaty(f.H(2), errInfo), QStringList{kKorektaH2.arg(f.T()->NumerPola(), f.H(1)->NumerPola())});

  // Within the tax: no correction, the paid amounts are taken as they are.
  f.Podatek(Zl(2000, 50));
  EXPECT_EQ(Wartosc(f.H(1)), Zl(1200));
  EXPECT_EQ(Wartosc(f.H(2)), Zl(300));
  EXPECT_TRUE(Komunikaty(f.H(1), errInfo).isEmpty());
  EXPECT_TRUE(Komunikaty(f.H(2), errInfo).isEmpty());
  // The spouse gets what the taxpayer leaves.
  f.Podatek(Zl(1400));
  EXPECT_EQ(Wartosc(f.H(2)), Zl(200));

  // No contributions paid: no contributions deducted.
  f.Wpisz(f.Ha(1), std::nullopt);
  EXPECT_EQ(Wartosc(f.H(1)), std::nullopt);
}

// The spouse's column does not lower the tax unless spouse data may be
// entered (an empty method counts as individual); its boxes stay and get
// the spouse-data message.
class DueKolumnaMalzonka : public ::testing::TestWithParam<const char*> {};

TEST_P(DueKolumnaMalzonka, DoesNotLowerTheTaxAndGetsTheSpouseDataMessage) {
  DueFixture f(rroUndefined);
  if (*GetParam()) f.UstawMetode(GetParam());
  f.set->SetCheckAllErrors(true);
  f.UstawRodzaj(true);
  f.Podatek(Zl(1000));
  f.Wpisz(f.Ha(1), Zl(100));
  f.Wpisz(f.Ha(2), Zl(200));
  f.Wpisz(f.H(2), Zl(200));  // a spouse's amount typed over the box
  f.Wpisz(f.D(2), Zl(300));
  f.DodajPITO(1, Zl(50), Zl(400));

  EXPECT_FALSE(f.skala->WypelnianiePolMalzonkaDozwolone());
  EXPECT_EQ(Wartosc(f.H(1)), Zl(100));
  EXPECT_EQ(Wartosc(f.D(1)), Zl(50));
  // The spouse's boxes keep what they hold...
  EXPECT_EQ(Wartosc(f.H(2)), Zl(200));
  EXPECT_EQ(Wartosc(f.D(2)), Zl(300));
  // ...but only the taxpayer's column lowers the tax.
  EXPECT_EQ(Wartosc(f.Sekcja()->PIT37_PodatekPoOdliczeniach), Zl(850));
  EXPECT_TRUE(Komunikaty(f.Ha(2), errMid).contains(kDanychMalzonka.arg(f.Ha(2)->NumerPola())));
  EXPECT_TRUE(Komunikaty(f.D(2), errMid).contains(kDanychMalzonka.arg(f.D(2)->NumerPola())));

  // The same on a PIT-36: box 205.
  f.UstawRodzaj(false);
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_PodatekPoOdliczeniach), Zl(850));

  // With the joint method the spouse's column counts.
  f.Wspolnie();
  EXPECT_EQ(Wartosc(f.H(2)), Zl(200));
  EXPECT_EQ(Wartosc(f.D(2)), Zl(300));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_PodatekPoOdliczeniach), Zl(350));
  EXPECT_FALSE(Komunikaty(f.Ha(2), errMid).contains(kDanychMalzonka.arg(f.Ha(2)->NumerPola())));
}

INSTANTIATE_TEST_SUITE_P(Metody, DueKolumnaMalzonka,
                         ::testing::Values("", "OpodatkowIndywidualne", "OpodatkowJakoOsSamotnieWychowDzieci"));

TEST(DueOdliczeniaPITO, CarriedFromAnnexNumberOneCappedByWhatIsLeft) {
  DueFixture f(rroMalzonkowRazem);
  f.Wspolnie();
  f.set->SetCheckAllErrors(true);
  f.Podatek(Zl(1000));
  f.Wpisz(f.Ha(1), Zl(200));
  f.Wpisz(f.Ha(2), Zl(100));

  // No PIT/O: nothing is carried over.
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.D(1)), std::nullopt);
  EXPECT_EQ(Wartosc(f.D(2)), std::nullopt);

  TPITO* pito = f.DodajPITO(1, Zl(900), Zl(50));
  EXPECT_EQ(Wartosc(f.D(1)), Zl(700));
  EXPECT_EQ(Komunikaty(f.D(1), errInfo),
            QStringList{QString::fromUtf8("Skorygowano kwotę w poz. %1 do wysokości kwoty podatku z poz. %2 "
                                          "pomniejszonej o kwoty z poz. %3 i %4.")
                            .arg(f.D(1)->NumerPola(), f.T()->NumerPola(), f.H(1)->NumerPola(), f.H(2)->NumerPola())});
  EXPECT_EQ(Wartosc(f.D(2)), Zl(0));
  EXPECT_EQ(Komunikaty(f.D(2), errInfo),
            QStringList{QString::fromUtf8("Skorygowano kwotę w poz. %1 do wysokości kwoty podatku z poz. %2 "
                                          "pomniejszonej o kwoty z poz. %3, %4 i %5.")
                            .arg(f.D(2)->NumerPola(), f.T()->NumerPola(), f.H(1)->NumerPola(), f.H(2)->NumerPola(),
                                 f.D(1)->NumerPola())});

  // An annex that is not number 1 carries nothing: the boxes keep their values.
  pito->PITO_NrZalacznika->SetValue(2);
  f.Wpisz(f.Ha(1), Zl(0));
  EXPECT_EQ(Wartosc(f.D(1)), Zl(700));
  pito->PITO_NrZalacznika->SetValue(1);
  f.Przelicz();
  EXPECT_EQ(Wartosc(f.D(1)), Zl(900));
  EXPECT_EQ(Wartosc(f.D(2)), Zl(0));
}

TEST(DueOdliczeniaPITO, TypedDeductionIsReportedAndItsExcessNamed) {
  DueFixture f;
  f.set->SetCheckAllErrors(true);
  f.Podatek(Zl(1000));
  f.Wpisz(f.Ha(1), Zl(100));
  f.Wpisz(f.D(1), Zl(1000));  // typed, no PIT/O yet

  // Individual taxation: the excess is the taxpayer's alone.
  EXPECT_TRUE(Komunikaty(f.D(1), errHigh).contains(
            QString::fromUtf8("Nie załączono załącznika(-ów) PIT/O. Do poz. %1 zostanie przeniesiona kwota "
                                          "z załącznika PIT/O - proszę załączyć PIT/O i wypełnić na nim odpowiednie "
                                          "pozycje.")
                            .arg(f.D(1)->NumerPola())));
  EXPECT_EQ(Komunikaty(f.D(1), errMid),
            QStringList{QString::fromUtf8("Kwota odliczeń podatnika z poz. %1 jest większa od kwoty podatku z poz. %2 "
                                          "pomniejszonego o kwotę składek z poz. %3 i %4 o %5! Należy "
                                          "skorygować kwotę odliczeń podatnika.")
                            .arg(f.D(1)->NumerPola(), f.T()->NumerPola(), f.H(1)->NumerPola(), f.H(2)->NumerPola(),
                                 Kwota(Zl(100)))});
  EXPECT_TRUE(Komunikaty(f.D(2)).isEmpty());

  // With a PIT/O attached the message says the amount will be carried over.
  f.DodajPITO(2, std::nullopt);
  EXPECT_TRUE(Komunikaty(f.D(1), errHigh).contains(
            QString::fromUtf8("Do poz. %1 zostanie przeniesiona kwota odliczeń z załącznika PIT/O. Proszę "
                                          "wypełnić odpowiednie pozycje w załączniku(-ach) PIT/O.")
                            .arg(f.D(1)->NumerPola())));
}

TEST(DueOdliczeniaPITO, JointTaxationReportsTheSumOnTheSpouseBox) {
  DueFixture f(rroMalzonkowRazem);
  f.Wspolnie();
  f.set->SetCheckAllErrors(true);
  f.Podatek(Zl(1000));
  f.Wpisz(f.D(1), Zl(700));
  f.Wpisz(f.D(2), Zl(400));
  const QString suma = QString::fromUtf8(
                           "Suma odliczeń z poz. %1 i %2 jest większa od kwoty podatku z poz. %3 pomniejszonego o "
                           "kwotę składek z poz. %4 i %5 o %6! Należy skorygować kwoty odliczeń.")
                           .arg(f.D(1)->NumerPola(), f.D(2)->NumerPola(), f.T()->NumerPola(), f.H(1)->NumerPola(),
                                f.H(2)->NumerPola(), Kwota(Zl(100)));
  EXPECT_EQ(Komunikaty(f.D(2), errMid), QStringList{suma});
  EXPECT_TRUE(Komunikaty(f.D(1), errMid).isEmpty());
  EXPECT_TRUE(Komunikaty(f.D(2), errHigh).contains(
      QString::fromUtf8("Nie załączono załącznika(-ów) PIT/O. Do poz. %1 zostanie przeniesiona kwota z załącznika "
                        "PIT/O - proszę załączyć PIT/O i wypełnić na nim odpowiednie pozycje.")
          .arg(f.D(2)->NumerPola())));
}

// Tax after deductions: a PIT-37 shows it before the housing relief (box
// 122) and takes the relief in the tax due; a PIT-36 takes the relief first
// (box 205).
struct TUlgaMieszkaniowa {
  bool pit37;
  Currency m;
  Currency y;
  Currency pozniej;
  Currency poOdliczeniach;
  Currency nalezny;
};

class DueUlgaMieszkaniowa : public ::testing::TestWithParam<TUlgaMieszkaniowa> {};

TEST_P(DueUlgaMieszkaniowa, TakenFromWhatTheDeductionsLeave) {
  const TUlgaMieszkaniowa& p = GetParam();
  DueFixture f;
  f.UstawRodzaj(p.pit37);
  f.Podatek(Zl(1000));
  f.Wpisz(f.Ha(1), Zl(400));
  f.DodajPITO(1, Zl(300));
  f.Wpisz(f.Sekcja()->PIT36PIT37_OdliczeniaMieszkanioweOdPodatku, p.m);

  EXPECT_EQ(Wartosc(f.Sekcja()->PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat), p.y);
  EXPECT_EQ(Wartosc(f.Sekcja()->PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych), p.pozniej);
  TPFKwotowe* poOdliczeniach =
      p.pit37 ? static_cast<TPFKwotowe*>(f.Sekcja()->PIT37_PodatekPoOdliczeniach) : f.Zob()->PIT36_PodatekPoOdliczeniach;
  EXPECT_EQ(Wartosc(poOdliczeniach), p.poOdliczeniach);
  EXPECT_EQ(Wartosc(f.Zob()->PIT36PIT37_PodatekNalezny), p.nalezny);
}

INSTANTIATE_TEST_SUITE_P(
    Zeznania, DueUlgaMieszkaniowa,
    ::testing::Values(
        // PIT-37: 122 = 1000 - 400 - 300 = 300; relief 500 gives 300 now, 200 later; tax due 0.
        TUlgaMieszkaniowa{true, Zl(500), Zl(300), Zl(200), Zl(300), Zl(0)},
        TUlgaMieszkaniowa{true, Zl(120, 40), Zl(120, 40), Zl(0), Zl(300), Zl(180)},
        // PIT-36: box 205 already excludes the relief.
        TUlgaMieszkaniowa{false, Zl(500), Zl(300), Zl(200), Zl(0), Zl(0)},
        TUlgaMieszkaniowa{false, Zl(120, 40), Zl(120, 40), Zl(0), Zl(179, 60), Zl(180)}));

TEST(DueUlgaMieszkaniowa, NothingLeftOfTheTaxSendsTheWholeReliefToLaterYears) {
  DueFixture f;
  f.UstawRodzaj(false);
  f.Podatek(Zl(100));
  f.Wpisz(f.D(1), Zl(300));  // typed above the tax: what is left is negative
  f.Wpisz(f.Sekcja()->PIT36PIT37_OdliczeniaMieszkanioweOdPodatku, Zl(500));
  EXPECT_EQ(Wartosc(f.Sekcja()->PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat), Zl(0));
  EXPECT_EQ(Wartosc(f.Sekcja()->PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych), Zl(500));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_PodatekPoOdliczeniach), Zl(0));
}

TEST(DueUlgaMieszkaniowa, TypedWithoutPITDAsksForTheAnnex) {
  DueFixture f;
  f.set->SetCheckAllErrors(true);
  f.Wpisz(f.Sekcja()->PIT36PIT37_OdliczeniaMieszkanioweOdPodatku, Zl(500));
  auto* dolacza = f.skala->FindMember(QStringLiteral("PIT36PIT37_ZalacznikPITDDolacza"));
  ASSERT_NE(dolacza, nullptr);
  const QString tekst = QString::fromUtf8(
                            "Kwotę odliczeń mieszkaniowych od podatku wpisuje się na załączniku PIT/D. Proszę dołączyć "
                            "i wypełnić PIT/D o ile nie zrobił tego podatnik lub małżonek w osobnym zeznaniu. W takim "
                            "przypadku należy zaznaczyć kwadrat w poz. %1.")
                            .arg(static_cast<TPoleFormularza*>(dolacza)->NumerPola());
  EXPECT_TRUE(Komunikaty(f.Sekcja()->PIT36PIT37_OdliczeniaMieszkanioweOdPodatku, errMid).contains(tekst));
  // The spouse attached it to his own return.
  auto* podatnik = dynamic_cast<TEnumItem*>(f.skala->FindMember(QStringLiteral("PIT36PIT37_ZalacznikPITDDolacza.Podatnik")));
  ASSERT_NE(podatnik, nullptr);
  podatnik->SetValue(true);
  f.Przelicz();
  EXPECT_FALSE(Komunikaty(f.Sekcja()->PIT36PIT37_OdliczeniaMieszkanioweOdPodatku, errMid).contains(tekst));
}

// An empty box is not 0: with nothing given, the boxes computed from it
// stay empty; zeros given compute zeros.
TEST(DuePusteAZero, EmptyInputsLeaveTheBoxesEmptyZerosGiveZeros) {
  DueFixture f;
  f.UstawRodzaj(false);
  f.Podatek(Zl(1000));
  TPIT36_OdliczeniaOdPodatku* s = f.Sekcja();
  TPIT36_SumaWplaconychZaliczek* w = f.Kw()->PIT36_SumaWplaconychZaliczek;
  TPIT36_ZryczPodDochArt29_30_30a* z = f.KwOs(1)->PIT36_ZryczPodDochArt29_30_30a;
  for (TPFKwotowe* pole : std::initializer_list<TPFKwotowe*>{
           f.H(1), f.D(1), s->PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat,
           s->PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych, f.Zob()->PIT36PIT37_SumaNaleznychZaliczek, w,
           z}) {
    EXPECT_EQ(Wartosc(pole), std::nullopt) << pole->ClassName().toStdString();
  }
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_PodatekPoOdliczeniach), Zl(1000));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_RoznicaPomPodatkiemASumaZalNal), Zl(1000));
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_RoznicaPomSumaZalNalAPodatkiem), Zl(0));

  f.Wpisz(f.Ha(1), Zl(0));
  f.DodajPITO(1, Zl(0));
  f.Wpisz(s->PIT36PIT37_OdliczeniaMieszkanioweOdPodatku, Zl(0));
  f.Zaliczki(1, Zl(0));
  f.Wpisz(z->PIT36_pp2ZryczPodDochArt29_30_30a, Zl(0));
  for (TPFKwotowe* pole : std::initializer_list<TPFKwotowe*>{
           f.H(1), f.D(1), s->PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat,
           s->PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych, f.Zob()->PIT36PIT37_SumaNaleznychZaliczek, w,
           z}) {
    EXPECT_EQ(Wartosc(pole), Zl(0)) << pole->ClassName().toStdString();
  }
  EXPECT_EQ(Wartosc(f.Zob()->PIT36_PodatekPoOdliczeniach), Zl(1000));
}

// An empty taxation method is individual in the checks of the typed
// deductions: the taxpayer's own excess is reported, never the sum of both.
TEST(DueOdliczeniaPITO, EmptyMethodChecksAsIndividual) {
  DueFixture f(rroUndefined);
  f.set->SetCheckAllErrors(true);
  ASSERT_TRUE(f.skala->OpodatkowanieIndywidualne());
  f.Podatek(Zl(1000));
  f.Wpisz(f.D(1), Zl(1100));
  f.Wpisz(f.D(2), Zl(400));
  EXPECT_EQ(Komunikaty(f.D(1), errMid).size(), 1);
  EXPECT_TRUE(Komunikaty(f.D(1), errMid).value(0).startsWith(QString::fromUtf8("Kwota odliczeń podatnika z poz.")));
  EXPECT_TRUE(Komunikaty(f.D(1), errMid).value(0).contains(QStringLiteral("o ") + Kwota(Zl(100)) + QStringLiteral("!")));
  for (const QString& t : Komunikaty(f.D(2))) EXPECT_FALSE(t.startsWith(QString::fromUtf8("Suma odliczeń"))) << t.toStdString();
  // The spouse's typed deduction is spouse data and lowers nothing.
  EXPECT_TRUE(Komunikaty(f.D(2), errMid).contains(kDanychMalzonka.arg(f.D(2)->NumerPola())));
}

// On the spouse's own return the first column is the spouse's: the PIT/O
// total is taken from the PIT/O column of the same person.
TEST(DueOdliczeniaPITO, ReturnOfTheSpouseReadsThePersonsPITOColumn) {
  DueFixture f(rroMalzonkowRazem, kdMal);
  f.Podatek(Zl(1000));
  TPITO* pito = f.DodajPITO(1, Zl(150), Zl(250));
  ASSERT_NE(pito, nullptr);
  EXPECT_EQ(pito->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(1)->KogoDane(), kdMal);
  EXPECT_EQ(f.Odl(1)->KogoDane(), kdMal);
  EXPECT_EQ(Wartosc(f.D(1)), Zl(150));
  EXPECT_EQ(Wartosc(f.D(2)), Zl(250));
}

}  // namespace Due_OdliczeniaOdPodatku_test
