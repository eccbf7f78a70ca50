#pragma once

// Rent or lease ("Najem lub dzierżawa") of PIT-36, one column per person:
// the revenue and costs typed for Poland and summed from the person's PIT/ZG
// annexes, the income, the loss and the advance. On a PIT-37 the computed
// boxes stay empty.

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "forms/pit36/DochodyWspolne.h"
#include "forms/pit36/DochodyZalacznikow.h"

#include <QString>

QString DochodyNajemCaption();

PIT36_POLE(TPIT36_ppPrzychNajem, TKwota2Nieujemna)             // 69a / 120a
DOCHODY_POLE_REGULY(TPIT36_pp1PrzychNajem, TKwota2Nieujemna, true)  // 69b / 120b
// Box 69 / 120.
class TPIT36_PrzychNajem : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_ppPrzychNajem* PIT36_ppPrzychNajem = nullptr;
  TPIT36_pp1PrzychNajem* PIT36_pp1PrzychNajem = nullptr;
  bool ZmiennaFormularza() override { return !PITSkala::JestPIT37(this); }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};
PIT36_POLE(TPIT36_ppKosztyNajem, TKwota2Nieujemna)             // 70a / 121a
DOCHODY_POLE_REGULY(TPIT36_pp1KosztyNajem, TKwota2Nieujemna, true)  // 70b / 121b
// Box 70 / 121.
class TPIT36_KosztyNajem : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_ppKosztyNajem* PIT36_ppKosztyNajem = nullptr;
  TPIT36_pp1KosztyNajem* PIT36_pp1KosztyNajem = nullptr;
  bool ZmiennaFormularza() override { return !PITSkala::JestPIT37(this); }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};
DOCHODY_POLE_REGULY(TPIT36_DochodNajem, TKwota2Nieujemna, false)  // 71 / 122
DOCHODY_POLE_REGULY(TPIT36_StrataNajem, TKwota2Nieujemna, false)  // 72 / 123
DOCHODY_POLE_REGULY(TPIT36_ZalNajem, TKwotaCNieujemna, false)     // 73 / 124

// The rent section of one person.
class TPIT36_Najem : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPIT36_PrzychNajem* PIT36_PrzychNajem = nullptr;
  TPIT36_KosztyNajem* PIT36_KosztyNajem = nullptr;
  TPIT36_DochodNajem* PIT36_DochodNajem = nullptr;
  TPIT36_StrataNajem* PIT36_StrataNajem = nullptr;
  TPIT36_ZalNajem* PIT36_ZalNajem = nullptr;

 protected:
  void InitializeChilds() override;
};

// DochodyNajem of TPITSkala; its check hands the spouse's column to the
// return's spouse-data messages.
class TPIT36_NajemMalzonkow : public TDochodyPara<TPIT36_Najem> {
 public:
  using TDochodyPara::TDochodyPara;
};
