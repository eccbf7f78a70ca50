// The person's health contributions from the payers' forms divided between the
// person's PIT-37 and PIT-28 on the real forms: the tax-scale return first, the
// rest to PIT-28 within its lump sum, and nothing left for a removed PIT-37.

#include "forms/pit11/RejestracjaPIT11.h"
#include "forms/pit11/TPIT11.h"
#include "forms/pit28/tests/PIT28Fixture.h"
#include "forms/pit36/RejestracjaPITSkala.h"
#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"

namespace TPIT28_SkladkiZdrowotne_test {

namespace {

using namespace pit28_test;

const QString kOpis = QStringLiteral("Dane z PIT-11 lub/i PIT-40A/11A");

class SkladkiZdrowotne : public ::testing::Test {
 protected:
  // Both form kinds are registered before any is added by class name. The PIT-11 brings 300 zł of
  // contributions, and the lump sum is held at 1000, so the PIT-28 has room for all of them.
  SkladkiZdrowotne() {
    RejestrujPIT11(f.set.get());
    RejestrujPITSkala(f.set.get());
    auto* pit11 = static_cast<TPIT11*>(
        f.set->AddForm(f.set->FormularzClassByName(QStringLiteral("TPIT11")), kdPod));
    pit11->SkladkaZdrowotna->SetValue(Zl(300));
    Trzymaj(f.pit->PIT28_RyczaltOdPrzychodowEwidencjonowanych, Zl(1000));
    f.Przelicz();
  }
  // The tax of the PIT-37 is held at pPodatek, which sets how much of the contributions this
  // return can absorb before the rest passes to the PIT-28.
  TPITSkala* DodajPIT37(Currency pPodatek) {
    auto* skala =
        static_cast<TPITSkala*>(f.set->AddForm(f.set->FormularzClassByName(QStringLiteral("TPITSkala")), kdPod));
    EXPECT_NE(skala, nullptr) << f.set->LastErrorMessage().toStdString();
    skala->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
    Trzymaj(skala->ObliczeniePodatku->PIT36PIT37_Podatek, pPodatek);
    f.Przelicz();
    return skala;
  }
  TPFKwotowe* Pit28() const { return f.pit->PIT28_SkladkaZdrowotna->PIT28_ppSkladkaZdrowotna; }

  PIT28Fixture f;
};

// 300 is below the lump sum of 1000, so nothing is cut. The description shows that the amount came
// from the payers' forms and was not typed.
TEST_F(SkladkiZdrowotne, APIT28AloneTakesTheContributionsWithinItsLumpSum) {
  EXPECT_EQ(W(Pit28()), Zl(300));
  EXPECT_EQ(Pit28()->FirstSumatorItemDescription(), kOpis);
}

TEST_F(SkladkiZdrowotne, TheTaxScaleReturnFirstAndNothingLeftForItOnceRemoved) {
  TPITSkala* skala = DodajPIT37(Zl(100));
  TPFKwotowe* pit37 = skala->OdliczeniaOdPodatkuMalzonkow->Kolumna(1)->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna;
  // The PIT-37 takes 100, as much as its tax allows, and the remaining 200 goes to the PIT-28.
  EXPECT_EQ(W(pit37), Zl(100));
  EXPECT_EQ(pit37->FirstSumatorItemDescription(), kOpis);
  EXPECT_EQ(W(Pit28()), Zl(200));

  // After the removal skala and pit37 are no longer used. The recalculation must return their 100
  // to the PIT-28, making 300 again.
  ASSERT_TRUE(f.set->RemoveItem(f.set->ItemIndex(skala)));
  f.Przelicz();
  EXPECT_EQ(W(Pit28()), Zl(300));
}

}  // namespace

}  // namespace TPIT28_SkladkiZdrowotne_test
