// The set's first generator on the real tax-scale return and PIT/D: the
// PIT/D count, the interest relief carried from the return's own PIT/D and
// cut to the income it may reduce, the release of what the generator wrote,
// and a spouse's PIT/D carried into the other spouse's return.

#include "forms/pit36/tests/Base_Fixture.h"

#include "engine/TPFKwotowe.h"
#include "engine/TPFTekst.h"
#include "forms/pitd/RejestracjaPITD.h"
#include "forms/pit36/TDaneIdentyfikacyjneMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_Ilosc.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatku.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/pit36/TPITSkala_ZalacznikPITD.h"

#include <gtest/gtest.h>

namespace Base_GeneratorPITD_test {

using namespace base_test;

namespace {

using Kw = std::optional<Currency>;

// A path that leads nowhere and one that leads to a box of another type both end as null here, and
// the failed expectation prints the path. The expectation is non-fatal because gtest's ASSERT
// macros only compile in functions returning void.
TPFKwotowe* PoleAneksu(TFormNode* d, const char* sciezka) {
  auto* p = dynamic_cast<TPFKwotowe*>(d->FindMember(QLatin1String(sciezka)));
  EXPECT_NE(p, nullptr) << sciezka;
  return p;
}

// A PIT/D of the return with the single interest amount held by the user.
TFormNode* DodajPITD(BaseFixture& f, Currency odsetki) {
  RejestrujPITD(f.set.get());
  TFormNode* d = f.skala->PITyD->AddPITD();
  EXPECT_NE(d, nullptr);
  BaseFixture::Trzymaj(PoleAneksu(d, "PITD_OdliczOdDoch_Odsetki_PIT36PIT37"), odsetki);
  return d;
}

TPFKwotowe* Odsetki(BaseFixture& f) { return f.skala->OdliczeniaOdDochodu->PIT36PIT37_OdsetkiOdKredytu; }

// An empty rd leaves the R&D box untouched. odsetki is what the PIT/D holds, wynik what the
// return's interest box must show afterwards, and komunikat says whether the cut must be reported.
// The income is not part of the table: the test fixes it at 10000.
struct CiecieCase {
  const char* nazwa;
  bool pit37;
  Kw rd;
  Currency odsetki;
  Currency wynik;
  bool komunikat;
};

class CiecieOdsetek : public ::testing::TestWithParam<CiecieCase> {};

// The interest is entered only on the annex, so whatever stands in the return's box after the
// recalculation was put there by the program. That holds for uncut amounts as well, hence the
// result-field check runs before the cases part on the message.
TEST_P(CiecieOdsetek, OwnPITDInterestIsCutToTheIncome) {
  const CiecieCase& c = GetParam();
  BaseFixture f;
  f.UstawRodzaj(c.pit37);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Dochod(1, Zl(10000));
  if (c.rd) BaseFixture::Trzymaj(f.Odliczenia(1)->PIT36_OdliczZTytKosztKwalifikWRokuPodatk, c.rd);
  DodajPITD(f, c.odsetki);
  f.Przelicz();
  EXPECT_EQ(Wartosc(Odsetki(f)), c.wynik);
  EXPECT_TRUE(Odsetki(f)->IsResultField());
  EXPECT_FALSE(f.skala->PIT36PIT37_IloscPITD->Empty());
  EXPECT_EQ(f.skala->PIT36PIT37_IloscPITD->GetValue(), 1);
  const QStringList m = Komunikaty(Odsetki(f), errInfo);
  if (!c.komunikat) {
    EXPECT_TRUE(m.isEmpty()) << m.join('|').toStdString();
    return;
  }
  ASSERT_EQ(m.size(), 1);
  // A PIT-37 message closes with two box numbers, the deductions from income of both columns. A
  // PIT-36 one adds the R&D boxes of both columns. The second column is named although the return
  // is taxed individually and only column 1 has income.
  const QString poz = c.pit37 ? QString::fromUtf8("poz. %1 i %2.") : QString::fromUtf8("poz. %1, %2, %3 i %4.");
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("Skorygowano kwotę w poz. ") + Odsetki(f)->NumerPola()))
      << m[0].toStdString();
  // Only the beginning and the end of the message are compared, so what stands between them may
  // change without failing the test.
  EXPECT_TRUE(m[0].endsWith(c.pit37 ? poz.arg(f.Odliczenia(1)->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
                                              f.Odliczenia(2)->PIT36PIT37_OdliczeniaOdDochodu->NumerPola())
                                    : poz.arg(f.Odliczenia(1)->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
                                              f.Odliczenia(2)->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
                                              f.Odliczenia(1)->PIT36_OdliczZTytKosztKwalifikWRokuPodatk->NumerPola(),
                                              f.Odliczenia(2)->PIT36_OdliczZTytKosztKwalifikWRokuPodatk->NumerPola())))
      << m[0].toStdString();
}

// With 10000 of income, 12000 of interest is above it and becomes 10000, or 10000 - 3000 = 7000
// beside the R&D deduction. Interest of 9000 passes uncut although only 7000 is left after the
// same 3000, and interest equal to the income is not above it, so neither reports anything.
INSTANTIATE_TEST_SUITE_P(
    PIT36PIT37, CiecieOdsetek,
    ::testing::Values(CiecieCase{"PIT36Above", false, std::nullopt, Zl(12000), Zl(10000), true},
                      CiecieCase{"PIT37Above", true, std::nullopt, Zl(12000), Zl(10000), true},
                      // The test compares with the income without the R&D
                      // deduction; only the cut subtracts it.
                      CiecieCase{"PIT36AboveWithRD", false, Zl(3000), Zl(12000), Zl(7000), true},
                      CiecieCase{"PIT36WithinIncomeAboveIncomeLessRD", false, Zl(3000), Zl(9000), Zl(9000), false},
                      CiecieCase{"PIT37EqualToIncome", true, std::nullopt, Zl(10000), Zl(10000), false}),
    [](const ::testing::TestParamInfo<CiecieCase>& i) { return std::string(i.param.nazwa); });

// Two recalculations are needed: the first lets the generator fill the boxes from the PIT/D, the
// second, after the annex is removed, shows which of them it gives back. The 700 typed in between
// was not written by the generator, so it must survive.
TEST(GeneratorPITD, WithoutAnyPITDProgramWrittenBoxesAreReleasedTypedOnesStay) {
  BaseFixture f;
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Dochod(1, Zl(50000));
  TFormNode* d = DodajPITD(f, Zl(2000));
  BaseFixture::Trzymaj(PoleAneksu(d, "PITD_OdliczOdPod_PIT36PIT37"), Zl(300));
  f.Przelicz();
  TPFKwotowe* odPodatku = f.skala->OdliczeniaOdPodatku->PIT36PIT37_OdliczeniaMieszkanioweOdPodatku;
  EXPECT_EQ(Wartosc(Odsetki(f)), Zl(2000));
  EXPECT_EQ(Wartosc(odPodatku), Zl(300));
  ASSERT_TRUE(f.skala->PITyD->RemoveItem(0));
  // The user types the housing deductions from income himself.
  BaseFixture::Wpisz(f.skala->OdliczeniaOdDochodu->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu, Zl(700));
  f.Przelicz();
  EXPECT_EQ(Wartosc(Odsetki(f)), std::nullopt);
  EXPECT_FALSE(Odsetki(f)->IsResultField());
  EXPECT_EQ(Wartosc(odPodatku), std::nullopt);
  EXPECT_EQ(Wartosc(f.skala->OdliczeniaOdDochodu->PIT36PIT37_OdliczeniaMieszkanioweOdDochodu), Zl(700));
  EXPECT_TRUE(f.skala->PIT36PIT37_IloscPITD->Empty());
}

// The 5000 of the annex is split 3000 to 2000 between its columns. Both incomes, 50000 and 40000,
// lie far above the shares, so the cut to the income does not interfere with the amounts compared.
TEST(GeneratorPITD, SpousesPITDSplitAmountGoesIntoTheOtherSpousesReturn) {
  BaseFixture f(rroMalzonkowOsobno, kdMal);
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowIndywidualne");
  f.Dochod(1, Zl(50000));
  TFormNode* d = DodajPITD(f, Zl(5000));
  TFormNode* para = d->FindMember(QStringLiteral("PITD_DaneMalzonkow"));
  ASSERT_NE(para, nullptr);
  // The spouse column of the wife's PIT/D is the husband's.
  int n = 0;
  // Children that are not a person's column are skipped, so n counts columns and not children: the
  // first column gets 3000, a later one 2000.
  for (int i = 0; i < para->ChildCount(); ++i) {
    TFormNode* c = para->GetChilds(i);
    if (!dynamic_cast<IKogoDane*>(c)) continue;
    BaseFixture::Trzymaj(PoleAneksu(c, "PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37"), ++n == 1 ? Zl(3000) : Zl(2000));
  }
  TPITSkala* maz = static_cast<TPITSkala*>(f.set->AddForm(FormularzClass<TPITSkala>(), kdPod));
  ASSERT_NE(maz, nullptr);
  // His return holds no PIT/D of its own. These two ticks state that the spouse attaches it and
  // that it goes with a PIT-36, and they are set before the recalculation that carries his share
  // over.
  maz->PIT36PIT37_ZalacznikPITDDolacza->Malzonek->SetValue(true);
  maz->PIT36PIT37_KodFormularzaDlaPITD->PIT36->SetValue(true);
  BaseFixture::Trzymaj(maz->OdliczeniaOdDochoduStratMalzonkow->GetDochody(1)->PIT36PIT37_DochodPoOdliczeniach, Zl(40000));
  f.Przelicz();
  // Her own return takes her column: split amounts under individual taxation.
  EXPECT_EQ(Wartosc(Odsetki(f)), Zl(3000));
  EXPECT_EQ(Wartosc(maz->OdliczeniaOdDochodu->PIT36PIT37_OdsetkiOdKredytu), Zl(2000));
  // The count covers annexes of the return itself, so a share taken from the wife's PIT/D leaves
  // his empty.
  EXPECT_TRUE(maz->PIT36PIT37_IloscPITD->Empty());
}


// --- where the PIT/D is and the spouse's data -------------------------------------------

void WpiszTekst(TFormNode* f, const char* sciezka, const QString& v) {
  auto* p = dynamic_cast<TPFTekst*>(f->FindMember(QLatin1String(sciezka)));
  ASSERT_NE(p, nullptr) << sciezka;
  p->SetValue(v);
}
QString Tekst(TPFTekst* p) { return p->Empty() ? QString() : p->GetValue(); }

// Three stages share one set, each ending in a recalculation: the generator fills the husband's
// boxes from the wife's return, gives them back once the PIT/D is removed, and then fills the
// identifier and name again after the user's own tick. Each stage starts from the state the
// previous one left, so their order cannot be changed.
TEST(GeneratorPITD, TheHusbandsPIT37NamesTheWifesPIT36WithHerPITDAndReleasesItWhenThePITDGoes) {
  // Her PIT-36 holds the PIT/D whose filer column is hers; his PIT-37 has none.
  BaseFixture f(rroMalzonkowOsobno, kdMal);
  f.set->SetCheckAllErrors(true);
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowIndywidualne");
  TFormNode* d = DodajPITD(f, Zl(1000));
  ASSERT_NE(d, nullptr);
  // Her identification, typed on her return, is the PIT/D filer's too.
  TFormNode* ona = f.skala->DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(1);
  WpiszTekst(ona, "NrIdent.NumerIdentyfikacyjnyOsobyFizycznej", QStringLiteral("44051401458"));
  WpiszTekst(ona, "Nazwisko", QStringLiteral("Kowalska"));
  WpiszTekst(ona, "PierwszeImie", QStringLiteral("Anna"));
  auto* jejUrzad = dynamic_cast<TPFTekst*>(f.skala->FindMember(QStringLiteral("UrzadSkarbowy")));
  ASSERT_NE(jejUrzad, nullptr);
  jejUrzad->SetValue(QStringLiteral("1471"));
  auto* maz = static_cast<TPITSkala*>(f.set->AddForm(FormularzClass<TPITSkala>(), kdPod));
  ASSERT_NE(maz, nullptr);
  maz->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
  f.Przelicz();

  TPIT36PIT37_InforOZalacznikachDaneMalzonka* dane = maz->PIT36PIT37_InforOZalacznikachDaneMalzonka;
  EXPECT_TRUE(maz->PIT36PIT37_ZalacznikPITDDolacza->Malzonek->GetValue());
  EXPECT_TRUE(maz->PIT36PIT37_ZalacznikPITDDolacza->IsResultField());
  EXPECT_TRUE(maz->PIT36PIT37_KodFormularzaDlaPITD->PIT36->GetValue());
  EXPECT_EQ(Tekst(dane->PIT36PIT37_NumerIDMalzonka), QStringLiteral("44051401458"));
  EXPECT_EQ(Tekst(dane->PIT36PIT37_ppImieNazwiskoMalzonka), QStringLiteral("Kowalska Anna"));
  // The office is compared with the box on her return instead of the typed code. The non-empty
  // check that follows keeps two empty boxes from passing as equal.
  EXPECT_EQ(Tekst(dane->PIT36PIT37_ppUSMalzonka), Tekst(jejUrzad));
  EXPECT_FALSE(Tekst(jejUrzad).isEmpty());
  EXPECT_TRUE(Komunikaty(maz->PIT36PIT37_ZalacznikPITDDolacza).isEmpty());
  EXPECT_TRUE(Komunikaty(maz->PIT36PIT37_KodFormularzaDlaPITD).isEmpty());
  // Her own return holds the PIT/D: neither box is hers to fill.
  EXPECT_TRUE(f.skala->PIT36PIT37_ZalacznikPITDDolacza->Empty());
  EXPECT_TRUE(f.skala->PIT36PIT37_KodFormularzaDlaPITD->Empty());

  // No PIT/D left: what the program wrote is the user's again, emptied.
  ASSERT_TRUE(f.skala->PITyD->RemoveItem(0));
  f.Przelicz();
  EXPECT_TRUE(maz->PIT36PIT37_ZalacznikPITDDolacza->Empty());
  EXPECT_FALSE(maz->PIT36PIT37_ZalacznikPITDDolacza->IsResultField());
  EXPECT_TRUE(maz->PIT36PIT37_KodFormularzaDlaPITD->Empty());
  // The casts give the braced list one element type, which the range-for needs to deduce it when
  // the boxes' classes differ.
  for (TPFTekst* p : {static_cast<TPFTekst*>(dane->PIT36PIT37_NumerIDMalzonka),
                      static_cast<TPFTekst*>(dane->PIT36PIT37_ppImieNazwiskoMalzonka),
                      static_cast<TPFTekst*>(dane->PIT36PIT37_ppUSMalzonka)}) {
    EXPECT_TRUE(p->Empty()) << p->ClassName().toStdString();
    EXPECT_FALSE(p->IsResultField()) << p->ClassName().toStdString();
  }

  // The user says the spouse attaches it: her identifier and name come from
  // her identification elsewhere in the set; the office he types stays.
  maz->PIT36PIT37_ZalacznikPITDDolacza->Malzonek->SetValue(true);
  dane->PIT36PIT37_ppUSMalzonka->SetValue(QStringLiteral("Urząd typed"));
  f.Przelicz();
  EXPECT_EQ(Tekst(dane->PIT36PIT37_NumerIDMalzonka), QStringLiteral("44051401458"));
  EXPECT_EQ(Tekst(dane->PIT36PIT37_ppImieNazwiskoMalzonka), QStringLiteral("Kowalska Anna"));
  EXPECT_EQ(Tekst(dane->PIT36PIT37_ppUSMalzonka), QStringLiteral("Urząd typed"));
  EXPECT_TRUE(maz->PIT36PIT37_ZalacznikPITDDolacza->Malzonek->GetValue());
}

TEST(GeneratorPITD, AReturnWithItsOwnPITDReportsABoxTickedByTheUserOnlyWithTheFullCheck) {
  // Each round builds its own fixture, so the message of the full check cannot linger into the
  // round without it.
  for (bool wszystkie : {true, false}) {
    BaseFixture f;
    f.set->SetCheckAllErrors(wszystkie);
    f.UstawRodzaj(false);
    f.UstawMetode("OpodatkowIndywidualne");
    DodajPITD(f, Zl(1000));
    f.skala->PIT36PIT37_KodFormularzaDlaPITD->PIT28->SetValue(true);
    f.Przelicz();
    const QStringList m = Komunikaty(f.skala->PIT36PIT37_KodFormularzaDlaPITD, errLow);
    const QString n1 = QString::fromUtf8("Poz. %1 wypełniają podatnicy, którzy załącznik PIT/D dołączyli do innego niż "
                                         "składane zeznanie.")
                           .arg(f.skala->PIT36PIT37_KodFormularzaDlaPITD->NumerPola());
    // Comparing with the flag tests presence and absence in one line. Other messages of the same
    // weight are tolerated.
    EXPECT_EQ(m.contains(n1), wszystkie) << m.join('|').toStdString();
    // The user's tick stays.
    EXPECT_TRUE(f.skala->PIT36PIT37_KodFormularzaDlaPITD->PIT28->GetValue());
  }
}


// Her return with the PIT/D is a PIT-36, so the program would tick PIT36 on his. The lock keeps
// his PIT28 in place, and the contradiction can only be reported.
TEST(GeneratorPITD, ATickTheUserHoldsAgainstTheWifesPIT36IsReported) {
  BaseFixture f(rroMalzonkowOsobno, kdMal);
  f.set->SetCheckAllErrors(true);
  f.UstawRodzaj(false);
  f.UstawMetode("OpodatkowIndywidualne");
  ASSERT_NE(DodajPITD(f, Zl(1000)), nullptr);
  auto* maz = static_cast<TPITSkala*>(f.set->AddForm(FormularzClass<TPITSkala>(), kdPod));
  ASSERT_NE(maz, nullptr);
  maz->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
  TPIT36PIT37_KodFormularzaDlaPITD* kod = maz->PIT36PIT37_KodFormularzaDlaPITD;
  kod->PIT28->SetValue(true);
  kod->SetCalcLockByUser(true);
  f.Przelicz();
  EXPECT_TRUE(kod->PIT28->GetValue());
  EXPECT_EQ(Komunikaty(kod, errLow),
            QStringList{QString::fromUtf8("W poz. %1 zaznaczono inny kwadrat niż nr 2 a z wprowadzonych danych wynika, "
                                          "że załącznik PIT/D dołączono do zeznania PIT-36.")
                            .arg(kod->NumerPola())});
  // The lock gone, the program's tick replaces it and the message goes.
  kod->SetCalcLockByUser(false);
  // The branch is invalidated after the lock is lifted and before the second pass, so that the box
  // is computed again.
  maz->InvalidateBranch();
  f.Przelicz();
  EXPECT_TRUE(kod->PIT36->GetValue());
  EXPECT_TRUE(Komunikaty(kod, errLow).isEmpty());
}

}  // namespace

}  // namespace Base_GeneratorPITD_test
