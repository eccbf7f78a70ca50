#pragma once

// What the PIT-36L, PIT/B, PIT/Z and PIT/DS tests share: a set with the real
// PIT-36L and its annexes registered, one PIT-36L of
// the taxpayer, both passes drained, and a tax-scale return acting as
// PIT-36 for the annexes' other owner.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/TEnumItem.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/XmlElementTree.h"
#include "forms/ordzu/uORDZU.h"
#include "forms/pit36/TDodatkoweInformacjeMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/tests/PIT36TestForms.h"
#include "forms/pit36l/uPIT36L.h"
#include "forms/pittp/uPITTP.h"
#include "forms/pitzg/RejestracjaPITZG.h"
#include "forms/sprmt/uSPRMT.h"
#include "forms/uspw/uUSPW.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"

namespace pit36l_test {

using koltar::testing::MessagesOf;
using koltar::testing::Zl;

inline std::optional<Currency> W(TPFKwotowe* p) { return koltar::testing::Wartosc(p); }
inline QString U8(const char* p) { return QString::fromUtf8(p); }

using ::TPITBR;

// Every form class a PIT-36L settlement may hold.
inline void Rejestruj(TZestawFormularzy* pSet) {
  RejestrujPIT36L(pSet);
  RejestrujPITZG(pSet);
  RejestrujSPRMT(pSet);
  RejestrujORDZU(pSet);
  RejestrujUSPW(pSet);
  RejestrujPITTP(pSet);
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

// A set with the taxpayer's PIT-36L.
class PIT36LFixture {
 public:
  explicit PIT36LFixture(bool pWszystkie = true) {
    set = koltar::testing::CheckedSet(rroPodatnika);
    set->SetCheckAllErrors(pWszystkie);
    Rejestruj(set.get());
    pit = dynamic_cast<TPIT36L*>(set->AddForm(set->FormularzClassByName(QStringLiteral("TPIT36L")), kdPod));
    EXPECT_NE(pit, nullptr) << set->LastErrorMessage().toStdString();
    Przelicz();
  }

  void Przelicz() { koltar::testing::Drain(set.get()); }
  TPITB* DodajB() {
    auto* b = dynamic_cast<TPITB*>(pit->PIT36L_PITyB->AddPITB());
    EXPECT_NE(b, nullptr);
    return b;
  }
  TPITZ* DodajZ() {
    auto* z = dynamic_cast<TPITZ*>(pit->PIT36L_PITyZ->AddPITZ());
    EXPECT_NE(z, nullptr) << pit->PIT36L_PITyZ->LastErrorMessage().toStdString();
    return z;
  }
  TPITDS* DodajDS() {
    auto* d = dynamic_cast<TPITDS*>(pit->PIT36L_PITyDS->AddPITDS());
    EXPECT_NE(d, nullptr);
    return d;
  }

  // The settlement saved and read into a new set, as a what-if copy is made;
  // the copy's PIT-36L.
  std::unique_ptr<TZestawFormularzy> Kopia(TPIT36L** pKopia, const QByteArray* pXml = nullptr) const {
    const QByteArray xml = pXml ? *pXml : Zapisz();
    TXmlDocument doc = TXmlDocument::Parse(xml);
    EXPECT_TRUE(doc.IsValid());
    auto target = koltar::testing::CheckedSet(rroPodatnika);
    Rejestruj(target.get());
    target->LoadFromNode(doc.DocumentElement(), 0);
    koltar::testing::Drain(target.get());
    *pKopia = nullptr;
    for (int i = 0; i < target->GetCountWithoutCalcInvok(); ++i) {
      if (auto* p = dynamic_cast<TPIT36L*>(target->GetItem(i))) *pKopia = p;
    }
    return target;
  }
  QByteArray Zapisz() const {
    TXmlDocument doc;
    set->SaveToNode(&doc, TXmlElement(), true);
    return doc.ToBytes();
  }

  std::unique_ptr<TZestawFormularzy> set;
  TPIT36L* pit = nullptr;
};

// A set with the taxpayer's tax-scale return acting as PIT-36 (the real
// PIT/B, PIT/Z and PIT/DS are registered with it).
class PIT36Owner {
 public:
  PIT36Owner() {
    set = pit36_test::NowyZestaw(rroPodatnika);
    set->SetCheckAllErrors(true);
    skala = pit36_test::NowyPITSkala(set.get());
    skala->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
    Przelicz();
  }
  void Przelicz() { koltar::testing::Drain(set.get()); }
  TDodatkoweInformacjePodatnika* Info() const { return skala->DodatkoweInformacje->GetDodatkoweInformacje(1); }
  TPITB* DodajB() { return dynamic_cast<TPITB*>(skala->PITyB->GetPITyB(1)->AddPITB()); }
  TPITZ* DodajZ() { return dynamic_cast<TPITZ*>(skala->PITyZ->GetPITyZ(1)->AddPITZ()); }

  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* skala = nullptr;
};

}  // namespace pit36l_test
