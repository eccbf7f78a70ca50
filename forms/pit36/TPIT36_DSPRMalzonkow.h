#pragma once

// Special branches of agriculture ("Działy specjalne produkcji rolnej") of
// PIT-36, one column per person: the revenue of those keeping no books
// typed, that of those keeping books and the costs carried over from the
// person's first PIT/DS, the income, the loss and the advance. On a PIT-37
// the section stays empty.

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "forms/pit36/DochodyWspolne.h"
#include "forms/pit36/DochodyZalacznikow.h"

#include <QString>

QString DochodyDSPRCaption();

PIT36_POLE(TPIT36_pp1PrzychDSPR, TKwota2Nieujemna)  // 59a / 110a
PIT36_POLE(TPIT36_pp2PrzychDSPR, TKwota2Nieujemna)  // 59c / 110c
DOCHODY_POLE_REGULY(TPIT36_pp3PrzychDSPR, TKwota2Nieujemna, false)  // 59b / 110b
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
  void DoCalculate() override;
};
DOCHODY_POLE_REGULY(TPIT36_KosztyDSPR, TKwota2Nieujemna, false)   // 60 / 111
DOCHODY_POLE_REGULY(TPIT36_DochodDSPR, TKwota2Nieujemna, false)   // 61 / 112
DOCHODY_POLE_REGULY(TPIT36_StrataDSPR, TKwota2Nieujemna, false)   // 62 / 113
DOCHODY_POLE_REGULY(TPIT36_ZalDSPR, TKwotaCNieujemna, false)      // 63 / 114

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

// DochodyDSPR of TPITSkala; its check hands the spouse's column to the
// return's spouse-data messages.
class TPIT36_DSPRMalzonkow : public TDochodyPara<TPIT36_DSPR> {
 public:
  using TDochodyPara::TDochodyPara;
};
