#pragma once

// A set of forms with one tax-scale return for the tests of the deduction
// and tax sections: the income totals typed and held against the program,
// the kind and taxation method chosen as the user chooses them, the PIT/O
// and PIT/ZG stand-ins of PIT36TestForms.h.

#include "forms/pit36/TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow.h"
#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TObliczeniePodatkuMalzonkow.h"
#include "forms/pit36/TOdliczeniaOdDochodu.h"
#include "forms/pit36/TOdliczeniaOdDochoduMalzonkow.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/tests/Income_Fixture.h"
#include "forms/pit36/tests/PIT36TestForms.h"

#include <optional>

namespace base_test {

using income_test::Komunikaty;
using income_test::Wartosc;
using income_test::Zl;

// The annexes the return reads (PIT36TestForms.h).
using pit36_test::TPITO;
using pit36_test::TPITZG;

// ---------------------------------------------------------------- the fixture

class BaseFixture : public income_test::IncomeFixture {
 public:
  explicit BaseFixture(TEnumRodzajRozliczenia rodzaj = rroPodatnika, TKogoDane wlasciciel = kdPod)
      : IncomeFixture(rodzaj, wlasciciel) {
    set->RegisterFormularzClass(ZalacznikClass<TPITO>());
    set->RegisterFormularzClass(ZalacznikClass<TPITZG>());
  }

  // A value typed by the user into a box the program computes, held by the
  // user's lock so that the calculation keeps it.
  static void Trzymaj(TPFKwotowe* pole, std::optional<Currency> v) {
    Wpisz(pole, v);
    pole->SetCalcLockByUser(true);
  }
  // A value typed by the user.
  static void Wpisz(TPFKwotowe* pole, std::optional<Currency> v) {
    if (v) {
      pole->SetValue(*v);
    } else {
      pole->SetEmpty(true);
    }
  }

  // A new PIT/ZG annex of the person.
  TPITZG* DodajPITZG(TKogoDane kto = kdPod) {
    auto* zg = dynamic_cast<TPITZG*>(skala->PITyZG->PITyZGOsoby(kto)->AddPITZG());
    EXPECT_NE(zg, nullptr);
    return zg;
  }
  // An amount box of the annex's PIT-36 part by its path there, typed.
  static void Ustaw(TPITZG* zg, const char* sciezka, std::optional<Currency> v) {
    auto* p = dynamic_cast<TPFKwotowe*>(zg->FindMember(QStringLiteral("PIT36.") + QLatin1String(sciezka)));
    ASSERT_NE(p, nullptr) << sciezka;
    Wpisz(p, v);
  }
  // An option of a choice of the annex's PIT-36 part ticked.
  static void Zaznacz(TPITZG* zg, const char* wybor, const char* opcja) {
    auto* o = dynamic_cast<TEnumItem*>(
        zg->FindMember(QStringLiteral("PIT36.") + QLatin1String(wybor) + QLatin1Char('.') + QLatin1String(opcja)));
    ASSERT_NE(o, nullptr) << wybor << "." << opcja;
    o->SetValue(true);
  }

  // The person's total income (and, on PIT-36, minors' income) in column k.
  void Dochod(int k, std::optional<Currency> razem) { Trzymaj(Razem(k)->PIT36PIT37_RazemDochod, razem); }
  void Maloletnie(int k, std::optional<Currency> v) {
    Trzymaj(skala->DochodMaloletnichDzieciMalzonkow->GetDochody(k)->PIT36_DochodMaloletnichDzieci, v);
  }

  TOdliczeniaOdDochoduStratOsoby* Straty(int k) const { return skala->OdliczeniaOdDochoduStratMalzonkow->GetDochody(k); }
  TOdliczeniaOdDochoduOsoby* Odliczenia(int k) const { return skala->OdliczeniaOdDochoduMalzonkow->GetDochody(k); }
  TObliczeniePodatku* Podatek() const { return skala->ObliczeniePodatku; }
  TObliczeniePodatkuOsoby* Zagranica(int k) const { return skala->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(k); }

  // A new PIT/O annex with its number and the persons' deductions from
  // income (typed as the entries of the other deductions).
  TPITO* DodajPITO(int nr, std::optional<Currency> pod, std::optional<Currency> mal = std::nullopt) {
    auto* pito = dynamic_cast<TPITO*>(skala->PITyO->AddPITO());
    EXPECT_NE(pito, nullptr);
    if (!pito) return nullptr;
    pito->PITO_NrZalacznika->SetValue(nr);
    pito->PITO_NrZalacznika->SetCalcLockByUser(true);
    Wpisz(pit36_test::WpisOdDochodu(pito, kdPod), pod);
    Wpisz(pit36_test::WpisOdDochodu(pito, kdMal), mal);
    return pito;
  }
};

}  // namespace base_test
