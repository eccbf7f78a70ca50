#pragma once

// The flat-rate taxes of each person of a PIT-36 that a payer did not
// collect, and the credit for the tax paid abroad against them.

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "forms/pit36/TParaMalzonkow.h"

#include <QString>

// Box 216a / 217a: the flat-rate tax under art. 30a ust. 1 pkt 1-3, rounded
// up to the grosz.
class TPIT36_pp1ZryczPodDochArt29_30_30a : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TRoundType RoundType() override { return rtUp; }
};

// Box 216b / 217b: the other flat-rate taxes, whole złoty.
class TPIT36_pp2ZryczPodDochArt29_30_30a : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;
};

// Box 216 / 217: the sum of its two parts.
class TPIT36_ZryczPodDochArt29_30_30a : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_pp1ZryczPodDochArt29_30_30a* PIT36_pp1ZryczPodDochArt29_30_30a = nullptr;
  TPIT36_pp2ZryczPodDochArt29_30_30a* PIT36_pp2ZryczPodDochArt29_30_30a = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// Box 218a / 219a: flat-rate tax on foreign income of art. 30a ust. 1 pkt
// 1-3, rounded up to the grosz.
class TPIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TRoundType RoundType() override { return rtUp; }
};

// Box 218b / 219b: flat-rate tax on the other foreign income of art. 30a
// ust. 1 pkt 1-5.
class TPIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
};

// Box 218 / 219: the sum of its two parts.
class TPIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5* PIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5 = nullptr;
  TPIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5* PIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5 = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// Box 220a / 221a and 220b / 221b: tax paid abroad under art. 30a ust. 9.
class TPIT36_pp1PodZaplaconyZaGranicaArt30aUst9 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};
class TPIT36_pp2PodZaplaconyZaGranicaArt30aUst9 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCheck() override;
};

// Box 220 / 221: tax paid abroad under art. 30a ust. 9 that may be credited
// (computed with the proportional method of foreign income).
class TPIT36_PodZaplaconyZaGranicaArt30aUst9 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_pp1PodZaplaconyZaGranicaArt30aUst9* PIT36_pp1PodZaplaconyZaGranicaArt30aUst9 = nullptr;
  TPIT36_pp2PodZaplaconyZaGranicaArt30aUst9* PIT36_pp2PodZaplaconyZaGranicaArt30aUst9 = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// Box 222 / 223: the flat-rate tax less the tax paid abroad (computed with
// the proportional method of foreign income).
class TPIT36_RoznicaPomZryczPodAPodZaplZaGranica : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// One person's column.
class TPIT36_KwotaDoZaplatyOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;

  TPIT36_ZryczPodDochArt29_30_30a* PIT36_ZryczPodDochArt29_30_30a = nullptr;
  TPIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5* PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5 = nullptr;
  TPIT36_PodZaplaconyZaGranicaArt30aUst9* PIT36_PodZaplaconyZaGranicaArt30aUst9 = nullptr;
  TPIT36_RoznicaPomZryczPodAPodZaplZaGranica* PIT36_RoznicaPomZryczPodAPodZaplZaGranica = nullptr;

  // The captions of box 216 and its two parts, which quote boxes 218 and 220
  // of the same column. The column sets them itself when it is built.
  void UstawPodpisyZryczaltowanegoPodatku();

 protected:
  void InitializeChilds() override;
};

// The pair KwotaDoZaplatyMalzonkow.
class TPIT36_KwotaDoZaplatyMalzonkow : public TParaMalzonkow<TPIT36_KwotaDoZaplatyOsoby> {
 public:
  using TParaMalzonkow::TParaMalzonkow;

  TPIT36_KwotaDoZaplatyOsoby* GetKwotaDoZaplaty(int k) const { return Kolumna(k); }
  TPIT36_KwotaDoZaplatyOsoby* KwotaDoZaplatyOsoby(TKogoDane k) const { return KolumnaOsoby(k); }

 protected:
  void DoCheck() override;
};
