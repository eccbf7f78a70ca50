#pragma once

// Business activity ("Pozarolnicza działalność gospodarcza") of PIT-36,
// one column per person: the section and its boxes; the amounts carried over
// from PIT/B, PIT/Z and PIT/ZG are not computed yet.

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "forms/pit36/DochodyWspolne.h"

#include <QString>

QString DochodyDGCaption();

// --- business ------------------------------------------------------------------------
PIT36_POLE(TPIT36_pp1PrzychDG, TKwota2Nieujemna)
PIT36_POLE(TPIT36_pp2PrzychDG, TKwota2Nieujemna)
DOCHODY_POLE_ZMIENNA36(TPIT36_pp3PrzychDG, TKwota2Nieujemna)
DOCHODY_POLE_ZMIENNA36(TPIT36_DochodPITZArt44Ust7A, TKwota2Nieujemna)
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
};

PIT36_POLE(TPIT36_pp1KosztyDG, TKwota2Nieujemna)
DOCHODY_POLE_ZMIENNA36(TPIT36_pp2KosztyDG, TKwota2Nieujemna)
DOCHODY_POLE_ZMIENNA36(TPIT36_StrataPITZArt44Ust7A, TKwota2Nieujemna)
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
};

PIT36_POLE(TPIT36_DochodDG, TKwota2Nieujemna)      // 55 / 106
PIT36_POLE(TPIT36_DochodDGZwol, TKwota2Nieujemna)  // 58 / 109
PIT36_POLE(TPIT36_StrataDG, TKwota2Nieujemna)      // 56 / 107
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

// DochodyDG of TPITSkala.
class TPIT36_DGMalzonkow : public TDochodyPara<TPIT36_DG, false> {
 public:
  using TDochodyPara::TDochodyPara;
};
