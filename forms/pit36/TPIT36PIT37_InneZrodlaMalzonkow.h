#pragma once

// Other sources ("Inne źródła, niewymienione w wierszach powyższych") of the
// tax-scale return, one column per person, with the four foreign-pension
// sub-boxes of PIT-36 (carried from the PIT/ZG annexes or typed; they carry
// no costs): revenue, costs, the income with and without the foreign
// pensions, the loss and the advance.

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "forms/pit36/DochodyWspolne.h"
#include "forms/pit36/DochodyZalacznikow.h"
#include "forms/pit36/PodpolaZagraniczne.h"
#include "forms/pit36/TPITSkala_Kolektory.h"

#include <QString>

QString DochodyInneZrodlaCaption();

DOCHODY_POLE_REGULY(TPIT36_ppE1PrzychInneZrodla, TKwota2Nieujemna, false)  // 85a / 136a
DOCHODY_POLE_REGULY(TPIT36_ppE2PrzychInneZrodla, TKwota2Nieujemna, false)  // 85b / 136b
PIT36_KOLEKTOR(TPIT36PIT37_ppKrajPrzychInneZrodla, TKwota2Nieujemna)  // 85e / 136e (59 / 90)
DOCHODY_POLE_ZAGR(TPIT36_ppZagrPrzychInneZrodla, false)  // 85f / 136f
PIT36_POLE(TPIT36_ppE3PrzychInneZrodla, TKwota2Nieujemna)         // 85c / 136c
PIT36_POLE(TPIT36_ppE4PrzychInneZrodla, TKwota2Nieujemna)         // 85d / 136d
// Box 85 / 136.
class TPIT36PIT37_PrzychInneZrodla : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_ppE1PrzychInneZrodla* PIT36_ppE1PrzychInneZrodla = nullptr;
  TPIT36_ppE2PrzychInneZrodla* PIT36_ppE2PrzychInneZrodla = nullptr;
  TPIT36PIT37_ppKrajPrzychInneZrodla* PIT36PIT37_ppKrajPrzychInneZrodla = nullptr;
  TPIT36_ppZagrPrzychInneZrodla* PIT36_ppZagrPrzychInneZrodla = nullptr;
  TPIT36_ppE3PrzychInneZrodla* PIT36_ppE3PrzychInneZrodla = nullptr;
  TPIT36_ppE4PrzychInneZrodla* PIT36_ppE4PrzychInneZrodla = nullptr;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};
PIT36_KOLEKTOR(TPIT36PIT37_ppKrajKosztyInneZrodla, TKwota2Nieujemna)     // 86a / 137a (60 / 91)
DOCHODY_POLE_ZAGR(TPIT36_ppZagrKosztyInneZrodla, false)  // 86b / 137b
// Box 86 / 137.
class TPIT36PIT37_KosztyInneZrodla : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36PIT37_ppKrajKosztyInneZrodla* PIT36PIT37_ppKrajKosztyInneZrodla = nullptr;
  TPIT36_ppZagrKosztyInneZrodla* PIT36_ppZagrKosztyInneZrodla = nullptr;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};
// The income without foreign pensions (unprinted).
DOCHODY_POLE_REGULY(TPIT36_DochodPozostaleInneZrodla, TKwota2Nieujemna, true)
// Box 87 / 138 (61 / 92).
class TPIT36PIT37_DochodInneZrodla : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_DochodPozostaleInneZrodla* PIT36_DochodPozostaleInneZrodla = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};
DOCHODY_POLE_REGULY(TPIT36PIT37_StrataInneZrodla, TKwota2Nieujemna, false)  // 88 / 139 (62 / 93)
PIT36_KOLEKTOR_SPRAWDZANY(TPIT36PIT37_ZalInneZrodla, TKwotaCNieujemna)   // 89 / 140 (63 / 94)

// The other-sources section of one person.
class TPIT36PIT37_InneZrodla : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPIT36PIT37_PrzychInneZrodla* PIT36PIT37_PrzychInneZrodla = nullptr;
  TPIT36PIT37_KosztyInneZrodla* PIT36PIT37_KosztyInneZrodla = nullptr;
  TPIT36PIT37_DochodInneZrodla* PIT36PIT37_DochodInneZrodla = nullptr;
  TPIT36PIT37_StrataInneZrodla* PIT36PIT37_StrataInneZrodla = nullptr;
  TPIT36PIT37_ZalInneZrodla* PIT36PIT37_ZalInneZrodla = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

// DochodyInneZrodla of TPITSkala; its check hands the spouse's column to
// the return's spouse-data messages.
class TPIT36PIT37_InneZrodlaMalzonkow : public TDochodyPara<TPIT36PIT37_InneZrodla> {
 public:
  using TDochodyPara::TDochodyPara;
};
