// The set's first generator on the real tax-scale return and PIT/D: the
// PIT/D count, the interest relief carried from the return's own PIT/D and
// cut to the income it may reduce, the release of what the generator wrote,
// and a spouse's PIT/D carried into the other spouse's return.

#include "forms/pit36/tests/Base_Fixture.h"

#include "engine/TPFKwotowe.h"
#include "forms/pitd/RejestracjaPITD.h"
#include "forms/pit36/TPIT36PIT37_Ilosc.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatku.h"
#include "forms/pit36/TPITSkala_ZalacznikPITD.h"

#include <gtest/gtest.h>

using namespace base_test;

namespace {

using Kw = std::optional<Currency>;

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

struct CiecieCase {
  const char* nazwa;
  bool pit37;
  Kw rd;
  Currency odsetki;
  Currency wynik;
  bool komunikat;
};

class CiecieOdsetek : public ::testing::TestWithParam<CiecieCase> {};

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
  const QString poz = c.pit37 ? QString::fromUtf8("poz. %1 i %2.") : QString::fromUtf8("poz. %1, %2, %3 i %4.");
  EXPECT_TRUE(m[0].startsWith(QString::fromUtf8("Skorygowano kwotę w poz. ") + Odsetki(f)->NumerPola()))
      << m[0].toStdString();
  EXPECT_TRUE(m[0].endsWith(c.pit37 ? poz.arg(f.Odliczenia(1)->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
                                              f.Odliczenia(2)->PIT36PIT37_OdliczeniaOdDochodu->NumerPola())
                                    : poz.arg(f.Odliczenia(1)->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
                                              f.Odliczenia(2)->PIT36PIT37_OdliczeniaOdDochodu->NumerPola(),
                                              f.Odliczenia(1)->PIT36_OdliczZTytKosztKwalifikWRokuPodatk->NumerPola(),
                                              f.Odliczenia(2)->PIT36_OdliczZTytKosztKwalifikWRokuPodatk->NumerPola())))
      << m[0].toStdString();
}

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
  for (int i = 0; i < para->ChildCount(); ++i) {
    TFormNode* c = para->GetChilds(i);
    if (!dynamic_cast<IKogoDane*>(c)) continue;
    BaseFixture::Trzymaj(PoleAneksu(c, "PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37"), ++n == 1 ? Zl(3000) : Zl(2000));
  }
  TPITSkala* maz = static_cast<TPITSkala*>(f.set->AddForm(FormularzClass<TPITSkala>(), kdPod));
  ASSERT_NE(maz, nullptr);
  maz->PIT36PIT37_ZalacznikPITDDolacza->Malzonek->SetValue(true);
  maz->PIT36PIT37_KodFormularzaDlaPITD->PIT36->SetValue(true);
  BaseFixture::Trzymaj(maz->OdliczeniaOdDochoduStratMalzonkow->GetDochody(1)->PIT36PIT37_DochodPoOdliczeniach, Zl(40000));
  f.Przelicz();
  // Her own return takes her column: split amounts under individual taxation.
  EXPECT_EQ(Wartosc(Odsetki(f)), Zl(3000));
  EXPECT_EQ(Wartosc(maz->OdliczeniaOdDochodu->PIT36PIT37_OdsetkiOdKredytu), Zl(2000));
  EXPECT_TRUE(maz->PIT36PIT37_IloscPITD->Empty());
}

}  // namespace
