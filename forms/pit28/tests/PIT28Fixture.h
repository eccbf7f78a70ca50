#pragma once

// What the PIT-28 tests share: a set of forms with the real PIT-28, its
// annexes and the deduction annexes registered, one PIT-28 of the taxpayer,
// both passes drained as the window drains them, typed and held values.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/TEnumItem.h"
#include "engine/XmlElementTree.h"
#include "forms/ordzu/uORDZU.h"
#include "forms/pit28/RejestracjaPIT28.h"
#include "forms/pit28/TPIT28.h"
#include "forms/pit2k/RejestracjaPIT2K.h"
#include "forms/pitd/RejestracjaPITD.h"
#include "forms/pito/RejestracjaPITO.h"
#include "forms/sprmt/uSPRMT.h"
#include "forms/uspw/uUSPW.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"

namespace pit28_test {

using koltar::testing::MessagesOf;
using koltar::testing::Zl;

// The box as read: empty or its amount.
inline std::optional<Currency> W(TPFKwotowe* p) { return koltar::testing::Wartosc(p); }

// Every form class a PIT-28 settlement may hold.
inline void Rejestruj(TZestawFormularzy* pSet) {
  RejestrujPIT28(pSet);
  RejestrujPITO(pSet);
  RejestrujPITD(pSet);
  RejestrujPIT2K(pSet);
  RejestrujSPRMT(pSet);
  RejestrujORDZU(pSet);
  RejestrujUSPW(pSet);
}

// A value typed by the user (empty for none).
inline void Wpisz(TPFKwotowe* p, std::optional<Currency> v) {
  if (v) {
    p->SetValue(*v);
  } else {
    p->SetEmpty(true);
  }
}
// A value typed into a box the program computes, held against the program.
inline void Trzymaj(TPFKwotowe* p, Currency v) {
  p->SetValue(v);
  p->SetCalcLockByUser(true);
}
inline void Trzymaj(TPFNumeryczne* p, int v) {
  p->SetValue(v);
  p->SetCalcLockByUser(true);
}

// A set of the kind with the taxpayer's PIT-28 (the person's own).
class PIT28Fixture {
 public:
  explicit PIT28Fixture(TEnumRodzajRozliczenia pRodzaj = rroPodatnika, TKogoDane pKogo = kdPod,
                        bool pWszystkie = true) {
    set = koltar::testing::CheckedSet(pRodzaj);
    set->SetCheckAllErrors(pWszystkie);
    Rejestruj(set.get());
    pit = dynamic_cast<TPIT28*>(set->AddForm(set->FormularzClassByName(QStringLiteral("TPIT28")), pKogo));
    EXPECT_NE(pit, nullptr) << set->LastErrorMessage().toStdString();
    Przelicz();
  }

  void Przelicz() { koltar::testing::Drain(set.get()); }
  TPIT28A* DodajA() {
    auto* a = pit->PIT28_PITy28A->AddPIT28A();
    EXPECT_NE(a, nullptr);
    return a;
  }
  TPIT28B* DodajB() {
    auto* b = pit->PIT28_PITy28B->AddPIT28B();
    EXPECT_NE(b, nullptr) << pit->PIT28_PITy28B->LastErrorMessage().toStdString();
    return b;
  }
  // Chooses the settlement kind as the user does.
  void UstawRodzaj(TEnumRodzajRozliczenia pRodzaj) {
    TRodzajRozliczenia* r = set->RodzajRozliczeniaField();
    TEnumItem* opcje[] = {r->RozliczeniePodatnika, r->RozliczenieOsobySamotnieWychowujacejDziecko,
                          r->RozliczenieMalzonkowRazem, r->RozliczenieMalzonkowOsobno};
    opcje[pRodzaj]->SetValue(true);
    Przelicz();
  }

  // The settlement saved and read into a new set of the kind, as a copy
  // for a what-if computation is made; the copy's PIT-28.
  std::unique_ptr<TZestawFormularzy> Kopia(TEnumRodzajRozliczenia pRodzaj, const QByteArray& pXml,
                                           TPIT28** pKopia) const {
    TXmlDocument doc = TXmlDocument::Parse(pXml);
    EXPECT_TRUE(doc.IsValid());
    auto target = TZestawFormularzy::Create(pRodzaj);
    Rejestruj(target.get());
    target->LoadFromNode(doc.DocumentElement(), 0);
    koltar::testing::Drain(target.get());
    *pKopia = nullptr;
    for (int i = 0; i < target->GetCountWithoutCalcInvok(); ++i) {
      if (auto* p = dynamic_cast<TPIT28*>(target->GetItem(i))) *pKopia = p;
    }
    return target;
  }
  QByteArray Zapisz() const {
    TXmlDocument doc;
    set->SaveToNode(&doc, TXmlElement(), true);
    return doc.ToBytes();
  }

  std::unique_ptr<TZestawFormularzy> set;
  TPIT28* pit = nullptr;
};

}  // namespace pit28_test
