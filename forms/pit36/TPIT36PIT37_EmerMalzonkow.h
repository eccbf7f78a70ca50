#pragma once

// Pensions of the tax-scale return ("Emerytury - renty oraz inne krajowe
// świadczenia, ..."), one column per person: revenue, income (a copy of the
// revenue) and the advance, which gathers its components from the person's
// PIT-40A/11A forms.

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "forms/pit36/DochodyWspolne.h"
#include "forms/pit36/TPITSkala_Kolektory.h"

#include <QString>

QString DochodyEmeryturaCaption();

// Box 50 / 101 (PIT-37 44 / 75): components "Dane z PIT-40A" and "Dane z
// PIT-11A".
PIT36_KOLEKTOR(TPIT36PIT37_PrzychEmer, TKwota2Nieujemna)
// Box 51 / 102 (45 / 76): a copy of the revenue.
class TPIT36PIT37_DochodEmer : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
// Box 52 / 103 (46 / 77), whole złoty: components "Dane z PIT-40A" and
// "Dane z PIT-11A".
class TPIT36PIT37_ZalEmer : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  void DoCalculate() override;
};

// The pension section of one person.
class TPIT36PIT37_Emer : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPIT36PIT37_PrzychEmer* PIT36PIT37_PrzychEmer = nullptr;
  TPIT36PIT37_DochodEmer* PIT36PIT37_DochodEmer = nullptr;
  TPIT36PIT37_ZalEmer* PIT36PIT37_ZalEmer = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

// DochodyEmerytura of TPITSkala.
class TPIT36PIT37_EmerMalzonkow : public TDochodyPara<TPIT36PIT37_Emer> {
 public:
  using TDochodyPara::TDochodyPara;
};
