#pragma once

// A PIT-37 with a PIT/D (and PIT-2K when asked) in a set of forms, both
// passes over the set, and the messages of a node.

#include "engine/TEnumItem.h"
#include "engine/TError.h"
#include "engine/TErrors.h"
#include "testing/NodeTesting.h"
#include "forms/pit2k/RejestracjaPIT2K.h"
#include "forms/pit2k/TPIT2K.h"
#include "forms/pit36/RejestracjaPITSkala.h"
#include "forms/pit36/TPIT36PIT37_SposOpodatkowania.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pitd/RejestracjaPITD.h"
#include "forms/pitd/TPITD.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace pitd_test {

inline Currency Zl(std::int64_t zl, std::int64_t gr = 0) { return Currency::FromUnits(zl, gr * 100); }

using koltar::testing::MessagesOf;

inline std::optional<Currency> Wartosc(TPFKwotowe* pole) {
  if (pole->Empty()) return std::nullopt;
  return pole->Value();
}

class PITDFixture {
 public:
  explicit PITDFixture(TEnumRodzajRozliczenia pRodzaj = rroPodatnika,
                       const char* pMetoda = "OpodatkowIndywidualne") {
    set = TZestawFormularzy::Create(pRodzaj);
    RejestrujPITSkala(set.get());
    RejestrujPITD(set.get());
    RejestrujPIT2K(set.get());
    skala = static_cast<TPITSkala*>(set->AddForm(FormularzClass<TPITSkala>(), kdPod));
    Zaznacz("PITSkala_CzymJestem.JestemPIT37");
    const QByteArray metoda = QByteArray("PIT36PIT37_SposOpodatkowania.") + pMetoda;
    Zaznacz(metoda.constData());
    pitd = dynamic_cast<TPITD*>(skala->PITyD->AddPITD());
    Przelicz();
  }
  void Zaznacz(const char* sciezka) {
    auto* opcja = dynamic_cast<TEnumItem*>(skala->FindMember(QString::fromLatin1(sciezka)));
    ASSERT_NE(opcja, nullptr) << sciezka;
    opcja->SetValue(true);
  }
  void Przelicz() { koltar::testing::Drain(set.get()); }
  TPIT2K* DodajPIT2K() { return dynamic_cast<TPIT2K*>(skala->PITy2K->AddPIT2K()); }
  // The share of amount i in column k.
  TPFKwotowe* Udzial(int k, int i) const { return pitd->PITD_DaneMalzonkow->GetDaneOsobyFizycznej(k)->Udzial(i); }

  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* skala = nullptr;
  TPITD* pitd = nullptr;
};

// Types the amount (nullopt: leaves the box alone).
inline void Wpisz(TPFKwotowe* pole, std::optional<Currency> v) {
  if (v) pole->SetValue(*v);
}

}  // namespace pitd_test
