#pragma once

// The tax computation of the return: the PIT-36 income to be taxed, the tax
// base in whole złoty, the scale tax less the tax-reducing amount (or at the
// effective rate with foreign income, or with the foreign-pension floor) and
// the tax after additions and the credit for tax paid abroad.

#include "engine/TFormNode.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "engine/TKogoDane.h"
#include "forms/pit36/TPIT36_ZmiennaFormularza.h"
#include "forms/pit36/TPITSkala_Kolektory.h"

#include <optional>

class TPITSkala;

// Income to be taxed (187, PIT-36 only).
class TPIT36_DochodDoOpodatkowania : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// Tax base in whole złoty (190 / 112).
class TPIT36PIT37_PodstawaObliczeniaPodatku : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  void DoCalculate() override;
};

// The tax-reducing amount the calculated tax used (a working variable).
class TPIT36PIT37_KwZmniejszajacaPodatek : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  bool ZmiennaFormularza() override { return true; }
};

// Calculated tax (191 / 113).
class TPIT36PIT37_ObliczonyPodatek : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36PIT37_KwZmniejszajacaPodatek* PIT36PIT37_KwZmniejszajacaPodatek = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// Additions to the tax (192 / 114), filled from the information forms.
PIT36_KOLEKTOR(TPIT36PIT37_DoliczeniaDoPodatku, TKwota2Nieujemna)

// Tax (195 / 115).
class TPIT36PIT37_Podatek : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

class TObliczeniePodatku : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPIT36_DochodDoOpodatkowania* PIT36_DochodDoOpodatkowania = nullptr;
  TPIT36PIT37_PodstawaObliczeniaPodatku* PIT36PIT37_PodstawaObliczeniaPodatku = nullptr;
  TPIT36PIT37_ObliczonyPodatek* PIT36PIT37_ObliczonyPodatek = nullptr;
  TPIT36PIT37_DoliczeniaDoPodatku* PIT36PIT37_DoliczeniaDoPodatku = nullptr;
  TPIT36PIT37_Podatek* PIT36PIT37_Podatek = nullptr;

 protected:
  void InitializeChilds() override;
};

// The revenue total of art. 27 ust. 8 (PITZG_RazemPrzychArt27Ust8 of the
// annex's PIT-36 part TDochodyZG_PIT36) of the person's first PIT/ZG annex,
// in list order, where it is not empty; nothing when no annex has it.
std::optional<Currency> RazemPrzychArt27Ust8ZPITZG(TPITSkala* pPIT, TKogoDane pKogo);
