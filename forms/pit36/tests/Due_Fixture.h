#pragma once

// A set of forms with one tax-scale return for the tests of the deductions
// from tax, the tax liability and the amounts payable (PIT36Fixture.h): the
// scale tax and the income boxes are typed and locked against the
// calculation, the kind and the taxation method are chosen through the
// form's member paths, and the PIT/O stand-in carries the deductions from
// tax.

#include "engine/TFormulDataList.h"
#include "platform/TextFormat.h"
#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TPIT36PIT37_RazemDochodyMalzonkow.h"
#include "forms/pit36/TPIT36_DochodMaloletnichDzieciMalzonkow.h"
#include "forms/pit36/TPIT36_KwDoZaplaty.h"
#include "forms/pit36/TPIT36_KwotaDoZaplatyMalzonkow.h"
#include "forms/pit36/TPIT36_ObliczenieZobowiazaniaPodatkowego.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatku.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/tests/PIT36Fixture.h"

#include <QString>

#include <optional>

namespace due_test {

using pit36_test::Komunikaty;
using pit36_test::Wartosc;
using pit36_test::Zl;

// The PIT/O annex (PIT36TestForms.h).
using pit36_test::TPITO;

// The amount in the messages' money format ("1 234,56 zł").
inline QString Kwota(Currency v) { return Format(QStringLiteral("%m"), {v}); }

class DueFixture : public pit36_test::PIT36Fixture {
 public:
  explicit DueFixture(TEnumRodzajRozliczenia rodzaj = rroPodatnika, TKogoDane wlasciciel = kdPod)
      : PIT36Fixture(rodzaj, wlasciciel, {ZalacznikClass<TPITO>()}) {
    Przelicz();
  }

  void Wspolnie() { UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym"); }
  void Indywidualnie() { UstawMetode("OpodatkowIndywidualne"); }

  // A box of another section held at a value: typed and locked by the user,
  // so that its own calculation leaves it alone (empty for std::nullopt).
  static void Trzymaj(TPFKwotowe* pole, std::optional<Currency> v) {
    pole->SetCalcLockByUser(true);
    if (v) {
      pole->SetValue(*v);
    } else {
      pole->SetEmpty(true);
    }
  }
  void Podatek(std::optional<Currency> t) {
    Trzymaj(skala->ObliczeniePodatku->PIT36PIT37_Podatek, t);
    Przelicz();
  }
  void Zaliczki(int k, std::optional<Currency> razem, std::optional<Currency> maloletnich = std::nullopt) {
    Trzymaj(skala->RazemDochodyMalzonkow->GetDochody(k)->PIT36PIT37_RazemZal, razem);
    Trzymaj(skala->DochodMaloletnichDzieciMalzonkow->GetDochody(k)->PIT36_ZalMaloletnichDzieci, maloletnich);
    Przelicz();
  }
  // An amount the user types and locks, so that it stays over a computed
  // value (empty for std::nullopt).
  void Wpisz(TPFKwotowe* pole, std::optional<Currency> v) {
    Trzymaj(pole, v);
    Przelicz();
  }

  // A PIT/O of the return with its number and the totals of both columns.
  TPITO* DodajPITO(int numer, std::optional<Currency> razem1, std::optional<Currency> razem2 = std::nullopt) {
    auto* lista = skala->AnnexList(QStringLiteral("TPITO"));
    EXPECT_NE(lista, nullptr);
    auto* pito = dynamic_cast<TPITO*>(lista->AddItem());
    EXPECT_NE(pito, nullptr);
    if (!pito) return nullptr;
    pito->PITO_NrZalacznika->SetCalcLockByUser(true);
    pito->PITO_NrZalacznika->SetValue(numer);
    Trzymaj(pito->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(1)->PITO_RazemOdliczeniaOdPodatku, razem1);
    Trzymaj(pito->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(2)->PITO_RazemOdliczeniaOdPodatku, razem2);
    Przelicz();
    return pito;
  }

  // --- the boxes of these sections --------------------------------------------
  TPIT36_OdliczeniaOdPodatkuOsoby* Odl(int k) const { return skala->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(k); }
  TPIT36PIT37_SkladkaZdrowotna* H(int k) const { return Odl(k)->PIT36PIT37_SkladkaZdrowotna; }
  TPIT36PIT37_ppSkladkaZdrowotna* Ha(int k) const { return H(k)->PIT36PIT37_ppSkladkaZdrowotna; }
  TPIT36PIT37_OdliczeniaOdPodatku* D(int k) const { return Odl(k)->PIT36PIT37_OdliczeniaOdPodatku; }
  TPIT36_OdliczeniaOdPodatku* Sekcja() const { return skala->OdliczeniaOdPodatku; }
  TPIT36_ObliczenieZobowiazaniaPodatkowego* Zob() const { return skala->ObliczenieZobowiazaniaPodatkowego; }
  TPIT36_KwDoZaplaty* Kw() const { return skala->KwDoZaplaty; }
  TPIT36_KwotaDoZaplatyOsoby* KwOs(int k) const { return skala->KwotaDoZaplatyMalzonkow->GetKwotaDoZaplaty(k); }
  TPFKwotowe* T() const { return skala->ObliczeniePodatku->PIT36PIT37_Podatek; }
};

}  // namespace due_test
