#pragma once

// Stand-ins of the annexes of a tax-scale return for the tests of its
// sections: their class names and the few boxes the return reads. The
// annexes that have their own units (ORD-ZU, USPW, SPR/MT, PIT/TP, PIT/B, PIT/Z,
// PIT/DS, PIT/BR, PIT/M, SSE-R) are the real ones. They are
// registered with the set of forms under their class names (ClassName drops
// the namespace), which is how the return's annex lists create annexes.
// PIT/O, PIT/D and PIT-2K are the real annexes. Every other annex has one
// stand-in here; each carries the boxes that all the
// section tests read of it (boxes a test does not fill stay empty).
//
// Whoever needs another stand-in, or another box of one, adds it below (a
// class in this namespace and a line in RegisterStandIns).

#include "engine/TABSLiczba.h"
#include "engine/TFormNode.h"
#include "engine/TFormulKogoData.h"
#include "engine/TKwota2.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFEnum.h"
#include "forms/ordzu/uORDZU.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pit36/TParaMalzonkow.h"
#include "forms/pit2k/RejestracjaPIT2K.h"
#include "forms/pitb/uPITB.h"
#include "forms/pitbr/uPITBR.h"
#include "forms/pitds/uPITDS.h"
#include "forms/pitz/uPITZ.h"
#include "forms/pitd/RejestracjaPITD.h"
#include "forms/pito/RejestracjaPITO.h"
#include "forms/pito/TPITO.h"
#include "forms/pitm/uPITM.h"
#include "forms/pitzg/RejestracjaPITZG.h"
#include "forms/pitzg/UPITZG.h"
#include "forms/pittp/uPITTP.h"
#include "forms/sprmt/uSPRMT.h"
#include "forms/sser/uSSER.h"
#include "forms/uspw/uUSPW.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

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

// The real PIT/BR (forms/pitbr) serves the tests.
using ::TPITBR;

// --- PIT/B, PIT/Z, PIT/DS -------------------------------------------------------------

// The real annexes (forms/pitb, forms/pitz, forms/pitds) serve the tests.
using ::TPITB;
using ::TPITDS;
using ::TPITZ;

// --- PIT/ZG ---------------------------------------------------------------------

// The real annex (forms/pitzg) serves the tests.
using ::TPITZG;

// The employment-count choices 8c and 9c of a PIT/ZG.
inline TPFEnum* IloscSPA(TPITZG* zg) {
  return zg->PIT36->StosunekPracy->PITZG_ADochodSP->BezAutors->DodatkInf->KosztySPIloscSP;
}
inline TPFEnum* IloscSPB(TPITZG* zg) {
  return zg->PIT36->StosunekPracy->PITZG_BDochodSP->BezAutors->DodatkInf->KosztySPIloscSP;
}

// --- PIT/M ----------------------------------------------------------------------

// The real annex (forms/pitm) serves the tests.
using ::TPITM;

// --- PIT/O, PIT/D, PIT-2K ---------------------------------------------------------------

// The real annexes (forms/pito, forms/pitd, forms/pit2k) serve the tests.
using ::TPITO;

// The person's totals of deductions from income and from tax on the PIT/O.
inline TPFKwotowe* RazemOdDochodu(TPITO* pito, TKogoDane k) {
  return pito->PITO_OdliczeniaOdDochoduMalzonkow->OdliczeniaOdDochoduOsoby(k)->PITO_RazemOdliczeniaOdDochodu;
}
// The entry of the other deductions from income (a row capped only by the
// person's income) of the person's column and of column k: where a test
// needs a PIT/O deduction from income it types this entry and the annex
// computes its rows and total.
inline TPFKwotowe* WpisOdDochodu(TPITO* pito, TKogoDane k) {
  return pito->PITO_OdliczeniaOdDochoduMalzonkow->OdliczeniaOdDochoduOsoby(k)->PITO_InneUlgiOdDochodu
      ->PITO_pp1InneUlgiOdDochodu;
}
inline TPFKwotowe* WpisOdDochoduKolumny(TPITO* pito, int k) {
  return pito->PITO_OdliczeniaOdDochoduMalzonkow->GetOdliczeniaOdDochodu(k)->PITO_InneUlgiOdDochodu
      ->PITO_pp1InneUlgiOdDochodu;
}
inline TPFKwotowe* RazemOdPodatku(TPITO* pito, TKogoDane k) {
  return pito->PITO_OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(k)->PITO_RazemOdliczeniaOdPodatku;
}

// Registers the return and every stand-in annex with the set.
inline void RegisterStandIns(TZestawFormularzy* pSet) {
  pSet->RegisterFormularzClass(FormularzClass<TPITSkala>());
  RejestrujPITB(pSet);
  RejestrujPITZ(pSet);
  RejestrujPITZG(pSet);
  RejestrujPITM(pSet);
  RejestrujPITD(pSet);
  RejestrujPIT2K(pSet);
  RejestrujPITO(pSet);
  RejestrujSPRMT(pSet);
  RejestrujSSER(pSet);
  RejestrujORDZU(pSet);
  RejestrujUSPW(pSet);
  RejestrujPITDS(pSet);
  RejestrujPITBR(pSet);
  RejestrujPITTP(pSet);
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

}  // namespace pit36_test
