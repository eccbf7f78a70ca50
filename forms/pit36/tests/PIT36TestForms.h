#pragma once

// Stand-ins of the annexes of a tax-scale return for the tests of its
// sections: their class names and the few boxes the return reads. They are
// registered with the set of forms under their class names (ClassName drops
// the namespace), which is how the return's annex lists create annexes.
//
// Whoever needs another stand-in adds it below (a class in this namespace and
// a line in RegisterStandIns).

#include "engine/TFormNode.h"
#include "engine/TKwota2.h"
#include "engine/TKwota2Nieujemna.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <QStringList>

#include <memory>

namespace pit36_test {

// An annex with one amount box "Kwota" (so a test can give it data).
class TTestZalacznik : public TZalacznikKogoData {
 public:
  using TZalacznikKogoData::TZalacznikKogoData;
  TKwota2* Kwota = nullptr;

 protected:
  void InitializeChilds() override {
    TZalacznikKogoData::InitializeChilds();
    KOLTAR_MEMBER(Kwota, TKwota2, this, QStringLiteral("Kwota"), true);
  }
};

#define PIT36_TEST_ANNEX(Name)           \
  class Name : public TTestZalacznik {   \
   public:                               \
    using TTestZalacznik::TTestZalacznik; \
  };

PIT36_TEST_ANNEX(TPITB)
PIT36_TEST_ANNEX(TPITZG)
PIT36_TEST_ANNEX(TPITM)
PIT36_TEST_ANNEX(TPITD)
PIT36_TEST_ANNEX(TPIT2K)
PIT36_TEST_ANNEX(TSPRMT)
PIT36_TEST_ANNEX(TSSER)
PIT36_TEST_ANNEX(TORDZU)
PIT36_TEST_ANNEX(TUSPW)
PIT36_TEST_ANNEX(TPITDS)
PIT36_TEST_ANNEX(TPITBR)
PIT36_TEST_ANNEX(TPITTP)

#undef PIT36_TEST_ANNEX

// A section of PIT/Z with one amount.
class TPITZSekcja : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TKwota2* Kwota = nullptr;

 protected:
  void InitializeChilds() override {
    TFormNode::InitializeChilds();
    KOLTAR_MEMBER(Kwota, TKwota2, this, QStringLiteral("Kwota"), true);
  }
};

// PIT/Z with its two sections (business with the exempt income, and the
// art. 44 ust. 7f additions).
class TPITZ : public TTestZalacznik {
 public:
  using TTestZalacznik::TTestZalacznik;
  TPITZSekcja* PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej = nullptr;
  TPITZSekcja* PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy = nullptr;

 protected:
  void InitializeChilds() override {
    TTestZalacznik::InitializeChilds();
    KOLTAR_MEMBER(PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej, TPITZSekcja, this, QString(), true);
    KOLTAR_MEMBER(PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy, TPITZSekcja, this, QString(), true);
  }
};

// PIT/O answering whether it holds a person's data: the person's flag below.
class TPITO : public TTestZalacznik, public IZawieraDaneOsoby {
 public:
  using TTestZalacznik::TTestZalacznik;
  bool DanePodatnika = false;
  bool DaneMalzonka = false;
  bool ZawieraDaneOsoby(TKogoDane pKogo) override { return pKogo == kdPod ? DanePodatnika : DaneMalzonka; }
};

// Registers the return and every stand-in annex with the set.
inline void RegisterStandIns(TZestawFormularzy* pSet) {
  pSet->RegisterFormularzClass(FormularzClass<TPITSkala>());
  pSet->RegisterFormularzClass(ZalacznikClass<TPITB>());
  pSet->RegisterFormularzClass(ZalacznikClass<TPITZ>());
  pSet->RegisterFormularzClass(ZalacznikClass<TPITZG>());
  pSet->RegisterFormularzClass(ZalacznikClass<TPITM>());
  pSet->RegisterFormularzClass(ZalacznikClass<TPITD>());
  pSet->RegisterFormularzClass(ZalacznikClass<TPIT2K>());
  pSet->RegisterFormularzClass(ZalacznikClass<TPITO>());
  pSet->RegisterFormularzClass(ZalacznikClass<TSPRMT>());
  pSet->RegisterFormularzClass(ZalacznikClass<TSSER>());
  pSet->RegisterFormularzClass(ZalacznikClass<TORDZU>());
  pSet->RegisterFormularzClass(ZalacznikClass<TUSPW>());
  pSet->RegisterFormularzClass(ZalacznikClass<TPITDS>());
  pSet->RegisterFormularzClass(ZalacznikClass<TPITBR>());
  pSet->RegisterFormularzClass(ZalacznikClass<TPITTP>());
}

// A set of the settlement kind with the stand-ins registered.
inline std::unique_ptr<TZestawFormularzy> NowyZestaw(TEnumRodzajRozliczenia pKind) {
  auto set = TZestawFormularzy::Create(pKind);
  RegisterStandIns(set.get());
  return set;
}

// A new tax-scale return of the person in the set.
inline TPITSkala* NowyPITSkala(TZestawFormularzy* pSet, TKogoDane pKogo = kdPod) {
  return static_cast<TPITSkala*>(pSet->AddForm(pSet->FormularzClassByName(QStringLiteral("TPITSkala")), pKogo));
}

// Runs both passes until nothing is left to compute, as the user interface does.
inline void Przelicz(TFormNode* pSet) {
  while (TFormNode* n = pSet->GetNextModifedObject()) {
    if (n != pSet) {
      while (n->GetNextModifedObject()) {
      }
    }
  }
}

// The texts of the node's messages.
inline QStringList Komunikaty(const TFormNode* pNode) {
  QStringList out;
  if (const TErrors* e = pNode->ExistingErrors()) {
    for (int i = 0; i < e->Count(); ++i) out << e->GetError(i)->Text();
  }
  return out;
}

}  // namespace pit36_test
