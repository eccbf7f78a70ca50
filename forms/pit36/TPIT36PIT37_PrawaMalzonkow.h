#pragma once

// Author's and related rights ("Prawa autorskie i inne prawa, o których mowa
// w art. 18 ustawy") of the tax-scale return, one column per person, with
// the revenue to which 50% costs apply: each total the domestic part (typed
// or gathered from the payers' forms) and on PIT-36 the foreign part, the
// income, the loss and the advance. The 50% costs are held against the
// annual limit together with the employment's 50% costs (a warning only).

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "forms/pit36/DochodyWspolne.h"
#include "forms/pit36/DochodyZalacznikow.h"
#include "forms/pit36/PodpolaZagraniczne.h"
#include "forms/pit36/TPITSkala_Kolektory.h"

#include <QString>

QString DochodyPrawaCaption();

// A total of a domestic and a foreign part.
#define DOCHODY_PRAWA_SUMA(Name, Kraj, Zagr, KrajPole)         \
  KrajPole(T##Kraj, TKwota2Nieujemna)                        \
  DOCHODY_POLE_ZAGR(T##Zagr, false)                            \
  class T##Name : public TKwota2Nieujemna {                    \
   public:                                                     \
    using TKwota2Nieujemna::TKwota2Nieujemna;                  \
    T##Kraj* Kraj = nullptr;                                   \
    T##Zagr* Zagr = nullptr;                                   \
    bool ZmiennaFormularza() override { return true; }         \
                                                               \
   protected:                                                  \
    void InitializeChilds() override;                          \
    void DoCalculate() override;                               \
    void DoCheck() override;                                   \
  };

// Box 79 / 130 (a, b; PIT-37 57 / 88).
DOCHODY_PRAWA_SUMA(PIT36PIT37_PrzychPrawa50ProcKoszty, PIT36PIT37_ppKrajPrzychPrawa50ProcKoszty,
                   PIT36_ppZagrPrzychPrawa50ProcKoszty, PIT36_KOLEKTOR)
// Box 74 / 125 (PIT-37 52 / 83).
DOCHODY_PRAWA_SUMA(PIT36PIT37_PrzychPrawa, PIT36PIT37_ppKrajPrzychPrawa, PIT36_ppZagrPrzychPrawa, PIT36_KOLEKTOR)
// Box 80 / 131 (PIT-37 58 / 89).
DOCHODY_PRAWA_SUMA(PIT36PIT37_KosztyPrawa50Proc, PIT36PIT37_ppKrajKosztyPrawa50Proc, PIT36_ppZagrKosztyPrawa50Proc,
                   PIT36_KOLEKTOR)
// Box 75 / 126 (PIT-37 53 / 84).
DOCHODY_PRAWA_SUMA(PIT36PIT37_KosztyPrawa, PIT36PIT37_ppKrajKosztyPrawa, PIT36_ppZagrKosztyPrawa, PIT36_KOLEKTOR)
#undef DOCHODY_PRAWA_SUMA

DOCHODY_POLE_REGULY(TPIT36PIT37_DochodPrawa, TKwota2Nieujemna, false)  // 76 / 127 (54 / 85)
DOCHODY_POLE_REGULY(TPIT36PIT37_StrataPrawa, TKwota2Nieujemna, false)  // 77 / 128 (55 / 86)
PIT36_KOLEKTOR_SPRAWDZANY(TPIT36PIT37_ZalPrawa, TKwotaCNieujemna)   // 78 / 129 (56 / 87)

// The rights section of one person.
class TPIT36PIT37_Prawa : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPIT36PIT37_PrzychPrawa50ProcKoszty* PIT36PIT37_PrzychPrawa50ProcKoszty = nullptr;
  TPIT36PIT37_PrzychPrawa* PIT36PIT37_PrzychPrawa = nullptr;
  TPIT36PIT37_KosztyPrawa50Proc* PIT36PIT37_KosztyPrawa50Proc = nullptr;
  TPIT36PIT37_KosztyPrawa* PIT36PIT37_KosztyPrawa = nullptr;
  TPIT36PIT37_DochodPrawa* PIT36PIT37_DochodPrawa = nullptr;
  TPIT36PIT37_StrataPrawa* PIT36PIT37_StrataPrawa = nullptr;
  TPIT36PIT37_ZalPrawa* PIT36PIT37_ZalPrawa = nullptr;

 protected:
  void InitializeChilds() override;
};

// DochodyPrawa of TPITSkala; its check hands the spouse's column to the
// return's spouse-data messages.
class TPIT36PIT37_PrawaMalzonkow : public TDochodyPara<TPIT36PIT37_Prawa> {
 public:
  using TDochodyPara::TDochodyPara;
};
