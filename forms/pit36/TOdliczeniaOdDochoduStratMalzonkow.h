#pragma once

// Per-person deductions of losses and contributions: the exempt income of
// art. 21 ust. 1 pkt 63a, the past-year losses, the social contributions
// (capped by the income left) and the income after these deductions.

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "forms/pit36/TParaMalzonkow.h"
#include "forms/pit36/TPIT36_ZmiennaFormularza.h"

#include <cstdint>

// Exempt income of art. 21 ust. 1 pkt 63a (149 / 150), typed by the user.
PIT36_POLE(TPIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a, TKwota2Nieujemna)

// Past-year losses: the entries per source (pp) and their capped parts.
// A capped part is its entry cut to the person's income of the source that
// year (on a PIT-36 only); the total sums the capped parts.
#define PIT36_STRATY_CZESC(Name)                                                        \
  class Name : public TPIT36_ZmiennaFormularza<TKwota2Nieujemna> {                      \
   public:                                                                              \
    using TPIT36_ZmiennaFormularza<TKwota2Nieujemna>::TPIT36_ZmiennaFormularza;        \
                                                                                        \
   protected:                                                                           \
    void DoCalculate() override;                                                        \
  };
PIT36_STRATY_CZESC(TPIT36_StratyZLatUbieglychOgol)
PIT36_STRATY_CZESC(TPIT36_StratyZLatUbieglychSP)
PIT36_POLE(TPIT36_ppStratyZLatUbieglychSP, TKwota2Nieujemna)
PIT36_STRATY_CZESC(TPIT36_StratyZLatUbieglychDG)
PIT36_POLE(TPIT36_ppStratyZLatUbieglychDG, TKwota2Nieujemna)
PIT36_STRATY_CZESC(TPIT36_StratyZLatUbieglychDSPR)
PIT36_POLE(TPIT36_ppStratyZLatUbieglychDSPR, TKwota2Nieujemna)
PIT36_STRATY_CZESC(TPIT36_StratyZLatUbieglychDzialOsob)
PIT36_POLE(TPIT36_ppStratyZLatUbieglychDzialOsob, TKwota2Nieujemna)
PIT36_STRATY_CZESC(TPIT36_StratyZLatUbieglychNajem)
PIT36_POLE(TPIT36_ppStratyZLatUbieglychNajem, TKwota2Nieujemna)
PIT36_STRATY_CZESC(TPIT36_StratyZLatUbieglychPrawaAutorskie)
PIT36_POLE(TPIT36_ppStratyZLatUbieglychPrawaAutorskie, TKwota2Nieujemna)
PIT36_STRATY_CZESC(TPIT36_StratyZLatUbieglychInneZrodla)
PIT36_POLE(TPIT36_ppStratyZLatUbieglychInneZrodla, TKwota2Nieujemna)
#undef PIT36_STRATY_CZESC

// Losses from past years deducted (151 / 152): the total of the capped
// parts, cut to the person's income (with the minors' income) less the
// exempt income of art. 21 ust. 1 pkt 63a.
class TPIT36_StratyZLatUbieglych : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

  // One bit per source whose capped part was cut down: SP 1, DG 2, DSPR 4,
  // DzialOsob 8, Najem 16, PrawaAutorskie 32, InneZrodla 64.
  std::uint8_t Korekty() const { return FKorekty; }
  void SetKorekty(std::uint8_t Value) { FKorekty = Value; }

  TPIT36_StratyZLatUbieglychOgol* PIT36_StratyZLatUbieglychOgol = nullptr;
  TPIT36_StratyZLatUbieglychSP* PIT36_StratyZLatUbieglychSP = nullptr;
  TPIT36_ppStratyZLatUbieglychSP* PIT36_ppStratyZLatUbieglychSP = nullptr;
  TPIT36_StratyZLatUbieglychDG* PIT36_StratyZLatUbieglychDG = nullptr;
  TPIT36_ppStratyZLatUbieglychDG* PIT36_ppStratyZLatUbieglychDG = nullptr;
  TPIT36_StratyZLatUbieglychDSPR* PIT36_StratyZLatUbieglychDSPR = nullptr;
  TPIT36_ppStratyZLatUbieglychDSPR* PIT36_ppStratyZLatUbieglychDSPR = nullptr;
  TPIT36_StratyZLatUbieglychDzialOsob* PIT36_StratyZLatUbieglychDzialOsob = nullptr;
  TPIT36_ppStratyZLatUbieglychDzialOsob* PIT36_ppStratyZLatUbieglychDzialOsob = nullptr;
  TPIT36_StratyZLatUbieglychNajem* PIT36_StratyZLatUbieglychNajem = nullptr;
  TPIT36_ppStratyZLatUbieglychNajem* PIT36_ppStratyZLatUbieglychNajem = nullptr;
  TPIT36_StratyZLatUbieglychPrawaAutorskie* PIT36_StratyZLatUbieglychPrawaAutorskie = nullptr;
  TPIT36_ppStratyZLatUbieglychPrawaAutorskie* PIT36_ppStratyZLatUbieglychPrawaAutorskie = nullptr;
  TPIT36_StratyZLatUbieglychInneZrodla* PIT36_StratyZLatUbieglychInneZrodla = nullptr;
  TPIT36_ppStratyZLatUbieglychInneZrodla* PIT36_ppStratyZLatUbieglychInneZrodla = nullptr;

  // Sets (pUciety) or clears the correction flag of a source.
  void UstawKorekte(std::uint8_t pFlaga, bool pUciety) {
    FKorekty = static_cast<std::uint8_t>(pUciety ? (FKorekty | pFlaga) : (FKorekty & ~pFlaga));
  }

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;

 private:
  std::uint8_t FKorekty = 0;
};

// The social contributions as entered or summed from the information forms.
PIT36_POLE(TPIT36PIT37_ppSkladkaZUS, TKwota2Nieujemna)

// Social contributions deducted (153 / 154, 99 / 100): the entry, capped by
// the income left after the exempt income and the past-year losses.
class TPIT36PIT37_SkladkaZUS : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36PIT37_ppSkladkaZUS* PIT36PIT37_ppSkladkaZUS = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// Foreign social contributions included in the contributions.
PIT36_POLE(TPIT36PIT37_ppZagranicznaSkladkaZUS, TKwota2Nieujemna)

class TPIT36PIT37_ZagranicznaSkladkaZUS : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36PIT37_ppZagranicznaSkladkaZUS* PIT36PIT37_ppZagranicznaSkladkaZUS = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

// Income after the exempt income, the losses and the contributions
// (157 / 158, 103 / 104).
class TPIT36PIT37_DochodPoOdliczeniach : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// One person's column.
class TOdliczeniaOdDochoduStratOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a* PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a = nullptr;
  TPIT36_StratyZLatUbieglych* PIT36_StratyZLatUbieglych = nullptr;
  TPIT36PIT37_SkladkaZUS* PIT36PIT37_SkladkaZUS = nullptr;
  TPIT36PIT37_ZagranicznaSkladkaZUS* PIT36PIT37_ZagranicznaSkladkaZUS = nullptr;
  TPIT36PIT37_DochodPoOdliczeniach* PIT36PIT37_DochodPoOdliczeniach = nullptr;

 protected:
  void InitializeChilds() override;
};

// The pair; its check gives the spouse-data messages on the second column
// while spouse data are not allowed.
class TOdliczeniaOdDochoduStratMalzonkow : public TDochodyPara<TOdliczeniaOdDochoduStratOsoby> {
 public:
  using TDochodyPara::TDochodyPara;
};
