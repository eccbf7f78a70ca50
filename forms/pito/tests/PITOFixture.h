#pragma once

// What the PIT/O tests share: a set of forms with the tax-scale return and
// the real PIT/O registered, the real PIT-28 with its PIT/O list,
// both passes over the set, amounts and the messages of a node.

#include "engine/TEnumItem.h"
#include "engine/TError.h"
#include "engine/TErrors.h"
#include "engine/XmlElementTree.h"
#include "testing/NodeTesting.h"
#include "engine/TKwota2Nieujemna.h"
#include "forms/pit28/RejestracjaPIT28.h"
#include "forms/pit28/TPIT28.h"
#include "forms/pit36/RejestracjaPITSkala.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_RazemDochodyMalzonkow.h"
#include "forms/pit36/TPIT36_DochodMaloletnichDzieciMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_SposOpodatkowania.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pito/RejestracjaPITO.h"
#include "forms/pito/TPITO.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace pito_test {

inline Currency Zl(std::int64_t zl, std::int64_t gr = 0) { return Currency::FromUnits(zl, gr * 100); }

using koltar::testing::MessagesOf;

inline void Przelicz(TFormNode* pSet) { koltar::testing::Drain(pSet); }

enum class Zeznanie { PIT37, PIT37Wspolnie, PIT36, PIT36Wspolnie, PIT28 };

// A set with one return of the kind and its PIT/O list.
class PITOFixture {
 public:
  explicit PITOFixture(Zeznanie pZeznanie = Zeznanie::PIT37, TKogoDane pKogo = kdPod) {
    const bool wspolnie = pZeznanie == Zeznanie::PIT37Wspolnie || pZeznanie == Zeznanie::PIT36Wspolnie;
    const bool pit36 = pZeznanie == Zeznanie::PIT36 || pZeznanie == Zeznanie::PIT36Wspolnie;
    set = TZestawFormularzy::Create(wspolnie ? rroMalzonkowRazem : pKogo == kdMal ? rroMalzonkowOsobno : rroPodatnika);
    RejestrujPITSkala(set.get());
    RejestrujPITO(set.get());
    RejestrujPIT28(set.get());
    if (pZeznanie == Zeznanie::PIT28) {
      pit28 = dynamic_cast<TPIT28*>(set->AddForm(FormularzClass<TPIT28>(), pKogo));
      lista = pit28->PIT28_PITyO;
    } else {
      skala = static_cast<TPITSkala*>(set->AddForm(FormularzClass<TPITSkala>(), pKogo));
      Zaznacz(pit36 ? "PITSkala_CzymJestem.JestemPIT36" : "PITSkala_CzymJestem.JestemPIT37");
      Zaznacz(wspolnie ? "PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZyjacym"
                       : "PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne");
      lista = skala->AnnexList(QStringLiteral("TPITO"));
    }
    Przelicz();
  }

  void Zaznacz(const char* sciezka) {
    auto* opcja = dynamic_cast<TEnumItem*>(skala->FindMember(QString::fromLatin1(sciezka)));
    ASSERT_NE(opcja, nullptr) << sciezka;
    opcja->SetValue(true);
  }
  void Przelicz() { pito_test::Przelicz(set.get()); }
  // A box the user typed and locked against the calculation.
  static void Trzymaj(TPFKwotowe* pPole, std::optional<Currency> v) {
    if (v) {
      pPole->SetValue(*v);
    } else {
      pPole->SetEmpty(true);
    }
    pPole->SetCalcLockByUser(true);
  }
  // The incomes of column k of the tax-scale return: total income and income
  // after deductions (held), minors' income (held).
  void Dochody(int k, std::optional<Currency> pRazem, std::optional<Currency> pPoOdliczeniach) {
    Trzymaj(skala->RazemDochodyMalzonkow->GetDochody(k)->PIT36PIT37_RazemDochod, pRazem);
    Trzymaj(skala->OdliczeniaOdDochoduStratMalzonkow->GetDochody(k)->PIT36PIT37_DochodPoOdliczeniach,
            pPoOdliczeniach);
  }
  void Maloletnie(int k, std::optional<Currency> v) {
    Trzymaj(skala->DochodMaloletnichDzieciMalzonkow->GetDochody(k)->PIT36_DochodMaloletnichDzieci, v);
  }
  // Domestic employment revenue of column k (the income follows it).
  void PrzychodSP(int k, Currency v) {
    skala->DochodyStosunekPracy->GetDochody(k)->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj->SetValue(v);
  }
  TPITO* Dodaj() { return dynamic_cast<TPITO*>(lista->AddItem()); }
  void CheckPass(bool wszystkie = true) { set->SetCheckAllErrors(wszystkie); }

  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* skala = nullptr;
  TPIT28* pit28 = nullptr;
  TFormulDataList* lista = nullptr;
};

// Column k of the annex's sections.
inline UPITO::TOdliczeniaOdDochodu* Dochod(TPITO* p, int k) {
  return p->PITO_OdliczeniaOdDochoduMalzonkow->GetOdliczeniaOdDochodu(k);
}
inline UPITO::TOdliczeniaOdPodatku* Podatek(TPITO* p, int k) {
  return p->PITO_OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(k);
}
inline UPITO::TPITO_DaneIdentyfikacyjneOsobyFizycznej* Osoba(TPITO* p, int k) {
  return p->DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(k);
}

}  // namespace pito_test
