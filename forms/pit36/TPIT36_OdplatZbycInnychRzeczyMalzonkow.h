#pragma once

// Paid disposal of things of art. 10 ust. 1 pkt 8 lit. d of PIT-36, one
// column per person (no advance): revenue and costs, income and loss; on a
// PIT-37 the computed boxes stay empty.

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "forms/pit36/DochodyWspolne.h"
#include "forms/pit36/DochodyZalacznikow.h"
#include "forms/pit36/PodpolaZagraniczne.h"

#include <QString>

QString DochodyOdplatZbycInnychRzeczyCaption();

DOCHODY_POLE_REGULY(TPIT36_ppKrajPrzychOdplatZbycInnychRzeczy, TKwota2Nieujemna, false)  // 81a / 132a
DOCHODY_POLE_ZAGR(TPIT36_ppZagrPrzychOdplatZbycInnychRzeczy, false)  // 81b / 132b
// Box 81 / 132.
class TPIT36_PrzychOdplatZbycInnychRzeczy : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_ppKrajPrzychOdplatZbycInnychRzeczy* PIT36_ppKrajPrzychOdplatZbycInnychRzeczy = nullptr;
  TPIT36_ppZagrPrzychOdplatZbycInnychRzeczy* PIT36_ppZagrPrzychOdplatZbycInnychRzeczy = nullptr;
  bool ZmiennaFormularza() override { return !PITSkala::JestPIT37(this); }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};
DOCHODY_POLE_REGULY(TPIT36_ppKrajKosztyOdplatZbycInnychRzeczy, TKwota2Nieujemna, false)  // 82a / 133a
DOCHODY_POLE_ZAGR(TPIT36_ppZagrKosztyOdplatZbycInnychRzeczy, false)  // 82b / 133b
// Box 82 / 133.
class TPIT36_KosztyOdplatZbycInnychRzeczy : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_ppKrajKosztyOdplatZbycInnychRzeczy* PIT36_ppKrajKosztyOdplatZbycInnychRzeczy = nullptr;
  TPIT36_ppZagrKosztyOdplatZbycInnychRzeczy* PIT36_ppZagrKosztyOdplatZbycInnychRzeczy = nullptr;
  bool ZmiennaFormularza() override { return !PITSkala::JestPIT37(this); }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};
DOCHODY_POLE_REGULY(TPIT36_DochodOdplatZbycInnychRzeczy, TKwota2Nieujemna, false)  // 83 / 134
DOCHODY_POLE_REGULY(TPIT36_StrataOdplatZbycInnychRzeczy, TKwota2Nieujemna, false)  // 84 / 135

// The disposal section of one person.
class TPIT36_OdplatZbycInnychRzeczy : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPIT36_PrzychOdplatZbycInnychRzeczy* PIT36_PrzychOdplatZbycInnychRzeczy = nullptr;
  TPIT36_KosztyOdplatZbycInnychRzeczy* PIT36_KosztyOdplatZbycInnychRzeczy = nullptr;
  TPIT36_DochodOdplatZbycInnychRzeczy* PIT36_DochodOdplatZbycInnychRzeczy = nullptr;
  TPIT36_StrataOdplatZbycInnychRzeczy* PIT36_StrataOdplatZbycInnychRzeczy = nullptr;

 protected:
  void InitializeChilds() override;
};

// DochodyOdplatZbycInnychRzeczy of TPITSkala.
class TPIT36_OdplatZbycInnychRzeczyMalzonkow : public TDochodyPara<TPIT36_OdplatZbycInnychRzeczy, false> {
 public:
  using TDochodyPara::TDochodyPara;
};
