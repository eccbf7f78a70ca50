#pragma once

// Business activity ("Pozarolnicza działalność gospodarcza") of PIT-36,
// one column per person: the revenue and costs carried over from the
// person's first PIT/B (or, under the art. 44 ust. 7a exemption, the first
// PIT/Z), the foreign parts from all the person's PIT/ZG, the income, the
// exempt income, the loss and the advance. On a PIT-37 the section stays
// empty.
//
// The income and the loss are one result: WynikDG computes both from the
// same inputs, and each of the two boxes writes only its own part of it, so
// neither box's value depends on the order in which they are computed.

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "forms/pit36/DochodyWspolne.h"
#include "forms/pit36/DochodyZalacznikow.h"

#include <QString>

QString DochodyDGCaption();

// --- business ------------------------------------------------------------------------
DOCHODY_POLE_REGULY(TPIT36_pp1PrzychDG, TKwota2Nieujemna, false)          // 53a / 104a
DOCHODY_POLE_REGULY(TPIT36_pp2PrzychDG, TKwota2Nieujemna, false)          // 53c / 104c
DOCHODY_POLE_REGULY(TPIT36_pp3PrzychDG, TKwota2Nieujemna, true)           // 53b / 104b
DOCHODY_POLE_REGULY(TPIT36_DochodPITZArt44Ust7A, TKwota2Nieujemna, true)
// Box 53 / 104.
class TPIT36_PrzychDG : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_pp1PrzychDG* PIT36_pp1PrzychDG = nullptr;
  TPIT36_pp2PrzychDG* PIT36_pp2PrzychDG = nullptr;
  TPIT36_pp3PrzychDG* PIT36_pp3PrzychDG = nullptr;
  TPIT36_DochodPITZArt44Ust7A* PIT36_DochodPITZArt44Ust7A = nullptr;
  bool ZmiennaFormularza() override { return !PITSkala::JestPIT37(this); }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

DOCHODY_POLE_REGULY(TPIT36_pp1KosztyDG, TKwota2Nieujemna, false)          // 54a / 105a
DOCHODY_POLE_REGULY(TPIT36_pp2KosztyDG, TKwota2Nieujemna, true)           // 54b / 105b
DOCHODY_POLE_REGULY(TPIT36_StrataPITZArt44Ust7A, TKwota2Nieujemna, true)
// Box 54 / 105.
class TPIT36_KosztyDG : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_pp1KosztyDG* PIT36_pp1KosztyDG = nullptr;
  TPIT36_pp2KosztyDG* PIT36_pp2KosztyDG = nullptr;
  TPIT36_StrataPITZArt44Ust7A* PIT36_StrataPITZArt44Ust7A = nullptr;
  bool ZmiennaFormularza() override { return !PITSkala::JestPIT37(this); }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

DOCHODY_POLE_REGULY(TPIT36_DochodDG, TKwota2Nieujemna, false)      // 55 / 106
DOCHODY_POLE_REGULY(TPIT36_DochodDGZwol, TKwota2Nieujemna, false)  // 58 / 109
DOCHODY_POLE_REGULY(TPIT36_StrataDG, TKwota2Nieujemna, false)      // 56 / 107
PIT36_POLE(TPIT36_pp1ZalDG, TKwotaCNieujemna)
PIT36_POLE(TPIT36_pp2ZalDG, TKwotaCNieujemna)
// Box 57 / 108, whole złoty.
class TPIT36_ZalDG : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;
  TPIT36_pp1ZalDG* PIT36_pp1ZalDG = nullptr;
  TPIT36_pp2ZalDG* PIT36_pp2ZalDG = nullptr;
  bool ZmiennaFormularza() override { return !PITSkala::JestPIT37(this); }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

// The business section of one person.
class TPIT36_DG : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPIT36_PrzychDG* PIT36_PrzychDG = nullptr;
  TPIT36_KosztyDG* PIT36_KosztyDG = nullptr;
  TPIT36_DochodDG* PIT36_DochodDG = nullptr;
  TPIT36_DochodDGZwol* PIT36_DochodDGZwol = nullptr;
  TPIT36_StrataDG* PIT36_StrataDG = nullptr;
  TPIT36_ZalDG* PIT36_ZalDG = nullptr;

 protected:
  void InitializeChilds() override;
};

// The person's business income and loss as one result (nothing on a
// PIT-37): with the art. 44 ust. 7a flags from the first PIT/Z (an add-back
// above the PIT/Z loss gives an income of the add-back less the loss), else
// the revenue less the costs.
struct TWynikDG {
  KwotaPola Dochod;
  KwotaPola Strata;
};
TWynikDG WynikDG(TPIT36_DG* pSekcja);

// DochodyDG of TPITSkala; its check hands the spouse's column to the
// return's spouse-data messages.
class TPIT36_DGMalzonkow : public TDochodyPara<TPIT36_DG> {
 public:
  using TDochodyPara::TDochodyPara;
};
