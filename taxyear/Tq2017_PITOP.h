#pragma once

// PIT-OP: the statement by which a person designates a public-benefit
// organisation for the 1% transfer, a form of one person in the set of
// forms. The data-transfer layer creates it through the set's AddForm with
// FormularzClass<TPITOP>().

#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_DaneIdentOsFiz.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_OPP.h"
#include "taxyear/Tq2017_Rok.h"
#include "taxyear/Tq2017_UPITClassesNew.h"
#include "taxyear/Tq2017_UrzadSkarbowy.h"

// The office the statement is addressed to: the office field with its code,
// synchronisation, keys and buffer copy, with a check of its own.
class TPITOP_US : public UPITClassesNew::TUrzadSkarbowy {
 public:
  using UPITClassesNew::TUrzadSkarbowy::TUrzadSkarbowy;

 protected:
  void DoCheck() override;
};

// Information that helps the office contact the taxpayer.
class TPITOP_InneInformacje : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
};

// The taxpayer's signature.
class TPITOP_PodpisPodatnika : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  void DoCheck() override;
};

// The signature of the taxpayer's representative.
class TPITOP_PodpisReprezent : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  void DoCheck() override;
};

class TPITOP : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;

  TDaneIdentOsFiz* DaneIdentOsFiz = nullptr;
  TNrDokumentu* NrDokumentu = nullptr;
  TRokPodatkowy* RokPodatkowy = nullptr;
  TPITOP_US* UrzadSkarbowy = nullptr;
  TDaneOPP* DaneOPP = nullptr;
  // The purpose and consent directly under the form carry no rules; the
  // organisation number reads those of DaneOPP.
  UPITClassesNew::TCelSzczegolowyOPP* CelSzczegolowyOPP = nullptr;
  UPITClassesNew::TPrzekazanieOPPDanych* PrzekazanieOPPDanych = nullptr;
  TPITOP_InneInformacje* PITOP_InneInformacje = nullptr;
  TPITOP_PodpisPodatnika* PITOP_PodpisPodatnika = nullptr;
  TPITOP_PodpisReprezent* PITOP_PodpisReprezent = nullptr;

 protected:
  void InitializeChilds() override;
};
