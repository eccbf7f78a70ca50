#pragma once

// Single boxes of the tax-scale return: the tax year, the amount shown under
// art. 45 ust. 3c, the other information with the program's footnote note,
// the signatures and the proxy.

#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFTekst.h"
#include "engine/TPFTekst240.h"
#include "forms/pit36/TParaMalzonkow.h"
#include "taxyear/Tq2017_Rok.h"

// The tax year (box 5) with no lower bound above 0.
class TPITSkala_Rok : public TRok {
 public:
  using TRok::TRok;
  std::int32_t Min() override { return 0; }
};

// "Kwota dochodów (przychodów)" (box 324 / 136); the user's amount.
class TPIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
};

// Other information (box 329 / 141). On a PIT-36 the program appends a note
// naming the flat-rate differences computed with footnote 8 (boxes with
// grosze) to the user's text, replacing its earlier note; the user's own
// text is kept and never counts as a computed value.
class TPITSkala_InneInformacje : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

  // pText without the program's earlier notes of footnote 8 (of one box or
  // of two, whatever box numbers they name), trimmed; the user's own text,
  // also a sentence that starts like a note, stays.
  static QString UsunNotyPrzypisu8(QString pText);

 protected:
  void DoCalculate() override;
};

class TPITSkala_ImieINazwiskoPelnomocnika : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
};

// A person's signature box (346 / 347 on PIT-36, 149 / 150 on PIT-37).
class TPIT36PIT37_Podpis : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;

 protected:
  void DoCheck() override;
};

class TPITSkala_PodpisOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;

  TPIT36PIT37_Podpis* PIT36PIT37_Podpis = nullptr;

 protected:
  void InitializeChilds() override;
};

class TPITSkala_PodpisMalzonkow : public TParaMalzonkow<TPITSkala_PodpisOsoby> {
 public:
  using TParaMalzonkow::TParaMalzonkow;

  TPITSkala_PodpisOsoby* GetPodpis(int k) const { return Kolumna(k); }
  TPITSkala_PodpisOsoby* PodpisOsoby(TKogoDane k) const { return KolumnaOsoby(k); }

 protected:
  void DoCheck() override;
};
