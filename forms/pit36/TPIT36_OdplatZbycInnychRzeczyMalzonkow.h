#pragma once

// Paid disposal of things of art. 10 ust. 1 pkt 8 lit. d of PIT-36, one
// column per person (no advance): the section and its boxes, no rules yet.

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "forms/pit36/DochodyWspolne.h"

#include <QString>

QString DochodyOdplatZbycInnychRzeczyCaption();

PIT36_POLE(TPIT36_ppKrajPrzychOdplatZbycInnychRzeczy, TKwota2Nieujemna)            // 81a / 132a
DOCHODY_POLE_ZMIENNA36(TPIT36_ppZagrPrzychOdplatZbycInnychRzeczy, TKwota2Nieujemna)  // 81b / 132b
// Box 81 / 132.
class TPIT36_PrzychOdplatZbycInnychRzeczy : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_ppKrajPrzychOdplatZbycInnychRzeczy* PIT36_ppKrajPrzychOdplatZbycInnychRzeczy = nullptr;
  TPIT36_ppZagrPrzychOdplatZbycInnychRzeczy* PIT36_ppZagrPrzychOdplatZbycInnychRzeczy = nullptr;
  bool ZmiennaFormularza() override { return !PITSkala::JestPIT37(this); }

 protected:
  void InitializeChilds() override;
};
PIT36_POLE(TPIT36_ppKrajKosztyOdplatZbycInnychRzeczy, TKwota2Nieujemna)            // 82a / 133a
DOCHODY_POLE_ZMIENNA36(TPIT36_ppZagrKosztyOdplatZbycInnychRzeczy, TKwota2Nieujemna)  // 82b / 133b
// Box 82 / 133.
class TPIT36_KosztyOdplatZbycInnychRzeczy : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_ppKrajKosztyOdplatZbycInnychRzeczy* PIT36_ppKrajKosztyOdplatZbycInnychRzeczy = nullptr;
  TPIT36_ppZagrKosztyOdplatZbycInnychRzeczy* PIT36_ppZagrKosztyOdplatZbycInnychRzeczy = nullptr;
  bool ZmiennaFormularza() override { return !PITSkala::JestPIT37(this); }

 protected:
  void InitializeChilds() override;
};
PIT36_POLE(TPIT36_DochodOdplatZbycInnychRzeczy, TKwota2Nieujemna)  // 83 / 134
PIT36_POLE(TPIT36_StrataOdplatZbycInnychRzeczy, TKwota2Nieujemna)  // 84 / 135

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
