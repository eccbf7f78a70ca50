#pragma once

// Special branches of agriculture ("Działy specjalne produkcji rolnej") of
// PIT-36, one column per person: the section and its boxes, no rules yet.

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "forms/pit36/DochodyWspolne.h"

#include <QString>

QString DochodyDSPRCaption();

PIT36_POLE(TPIT36_pp1PrzychDSPR, TKwota2Nieujemna)  // 59a / 110a
PIT36_POLE(TPIT36_pp2PrzychDSPR, TKwota2Nieujemna)  // 59c / 110c
PIT36_POLE(TPIT36_pp3PrzychDSPR, TKwota2Nieujemna)  // 59b / 110b
// Box 59 / 110.
class TPIT36_PrzychDSPR : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_pp1PrzychDSPR* PIT36_pp1PrzychDSPR = nullptr;
  TPIT36_pp2PrzychDSPR* PIT36_pp2PrzychDSPR = nullptr;
  TPIT36_pp3PrzychDSPR* PIT36_pp3PrzychDSPR = nullptr;
  bool ZmiennaFormularza() override { return !PITSkala::JestPIT37(this); }

 protected:
  void InitializeChilds() override;
};
PIT36_POLE(TPIT36_KosztyDSPR, TKwota2Nieujemna)   // 60 / 111
PIT36_POLE(TPIT36_DochodDSPR, TKwota2Nieujemna)   // 61 / 112
PIT36_POLE(TPIT36_StrataDSPR, TKwota2Nieujemna)   // 62 / 113
PIT36_POLE(TPIT36_ZalDSPR, TKwotaCNieujemna)      // 63 / 114

// The agricultural section of one person.
class TPIT36_DSPR : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPIT36_PrzychDSPR* PIT36_PrzychDSPR = nullptr;
  TPIT36_KosztyDSPR* PIT36_KosztyDSPR = nullptr;
  TPIT36_DochodDSPR* PIT36_DochodDSPR = nullptr;
  TPIT36_StrataDSPR* PIT36_StrataDSPR = nullptr;
  TPIT36_ZalDSPR* PIT36_ZalDSPR = nullptr;

 protected:
  void InitializeChilds() override;
};

// DochodyDSPR of TPITSkala.
class TPIT36_DSPRMalzonkow : public TDochodyPara<TPIT36_DSPR, false> {
 public:
  using TDochodyPara::TDochodyPara;
};
