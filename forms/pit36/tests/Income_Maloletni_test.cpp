#include "forms/pit36/tests/Income_Fixture.h"

#include "engine/TFormulDataList.h"
#include "engine/TKwota2.h"
#include "taxyear/Tq2017_FormularzKogoData.h"

#include <gtest/gtest.h>

namespace Income_Maloletni_test {

using namespace income_test;

namespace income_test {

// The real PIT/M (PIT36TestForms.h).
using pit36_test::TPITM;

}  // namespace income_test

namespace {

class MaloletniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RejestrujPITM(f.set.get());
    lista = f.skala->AnnexListOfPerson(QStringLiteral("TPITM"), kdPod);
    if (!lista) GTEST_SKIP() << "the return has no PIT/M list yet";
    m = f.skala->DochodMaloletnichDzieciMalzonkow->GetDochody(1);
  }
  // The list's add allows one PIT/M per person; a further one is put into
  // the list as a loaded file may hold it.
  TPITM* DodajPITM(std::optional<Currency> dochod, std::optional<Currency> zal) {
    auto* pitm = dynamic_cast<TPITM*>(lista->AddItem());
    if (!pitm) {
      pitm = TFormNode::CreateObj<TPITM>(lista, kdPod, QString(), true);
      lista->AddItem(pitm);
      pitm->InvalidateBranch();
    }
    // The income as a pension, the advance in grosze as half of a whole
    // advance under both parents' rights.
    if (dochod) pitm->PITM_PrzychRenty->SetValue(*dochod);
    if (zal) pitm->PITM_ZalRentyPrawObojRodz->SetValue(Currency::FromRaw(zal->Raw() * 2));
    f.Przelicz();
    return pitm;
  }

  IncomeFixture f;
  TFormulDataList* lista = nullptr;
  TPIT36_DochodyMaloletnichDzieci* m = nullptr;
};

TEST_F(MaloletniTest, SumsTheDataOfAllPITMAnnexesOfThePerson) {
  EXPECT_TRUE(m->PIT36_DochodMaloletnichDzieci->Empty());
  DodajPITM(Zl(1000), Zl(100, 50));
  DodajPITM(Zl(2000), std::nullopt);
  DodajPITM(std::nullopt, std::nullopt);
  EXPECT_EQ(Wartosc(m->PIT36_DochodMaloletnichDzieci), Zl(3000));
  EXPECT_EQ(Wartosc(m->PIT36_ZalMaloletnichDzieci), Zl(100, 50));  // in grosze
  EXPECT_TRUE(f.skala->DochodMaloletnichDzieciMalzonkow->GetDochody(2)->PIT36_DochodMaloletnichDzieci->Empty());
  // The minors' income is not part of the person's total.
  EXPECT_TRUE(f.Razem(1)->PIT36PIT37_RazemDochod->Empty());

  while (lista->Count() > 0) lista->RemoveItem(0);
  f.skala->DochodMaloletnichDzieciMalzonkow->InvalidateBranch();
  f.Przelicz();
  EXPECT_TRUE(m->PIT36_DochodMaloletnichDzieci->Empty());
  EXPECT_TRUE(m->PIT36_ZalMaloletnichDzieci->Empty());
}

TEST_F(MaloletniTest, ATypedValueIsReportedWithThePersonWord) {
  TPIT36_DochodMaloletnichDzieci* d = m->PIT36_DochodMaloletnichDzieci;
  d->SetValue(Zl(500));
  d->SetCalcLockByUser(true);
  f.Przelicz();
  EXPECT_EQ(Komunikaty(d, errHigh),
            QStringList{QString::fromUtf8("Nie załączono załącznika PIT/M podatnika. Do poz. %1 zostanie przeniesiona "
                                          "kwota z załącznika PIT/M podatnika - proszę załączyć PIT/M podatnika i "
                                          "wypełnić na nim odpowiednie pozycje.")
                            .arg(d->NumerPola())});
  DodajPITM(Zl(700), std::nullopt);
  EXPECT_EQ(Wartosc(d), Zl(500));
  EXPECT_EQ(Komunikaty(d, errHigh),
            QStringList{QString::fromUtf8("Do poz. %1 zostanie przeniesiona kwota dochodu z załącznika PIT/M "
                                          "podatnika. Proszę wpisać kwotę dochodu w załączniku PIT/M podatnika.")
                            .arg(d->NumerPola())});
}

}  // namespace

}  // namespace Income_Maloletni_test
