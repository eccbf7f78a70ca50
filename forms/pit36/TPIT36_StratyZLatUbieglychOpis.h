#pragma once

// The description of the sources of past-year losses: one text box of the
// return holding a pair with each person's own description.

#include "engine/TFormulKogoData.h"
#include "engine/TPFTekst.h"
#include "forms/pit36/TParaMalzonkow.h"
#include "forms/pit36/TPIT36_ZmiennaFormularza.h"

// One person's own description; it asks for the sources while the person
// deducts past-year losses.
class TPIT36_ppStratyZLatUbieglychOpis : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;

 protected:
  void DoCheck() override;
};

// One person's description (boxes 151-152.a / 151-152.b).
class TPIT36_StratyZLatUbieglychOpisOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPIT36_ppStratyZLatUbieglychOpis* PIT36_ppStratyZLatUbieglychOpis = nullptr;

 protected:
  void InitializeChilds() override;
};

class TPIT36_StratyZLatUbieglychOpisMalzonkow : public TParaMalzonkow<TPIT36_StratyZLatUbieglychOpisOsoby> {
 public:
  using TParaMalzonkow::TParaMalzonkow;
  TPIT36_StratyZLatUbieglychOpisOsoby* GetStratyOpis(int k) const { return Kolumna(k); }
  TPIT36_StratyZLatUbieglychOpisOsoby* StratyOpisOsoby(TKogoDane k) const { return KolumnaOsoby(k); }
};

// The description box of the return ("151-152"): on a PIT-36 both persons'
// descriptions joined with ", ".
class TPIT36_StratyZLatUbieglychOpis : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  TPIT36_StratyZLatUbieglychOpisMalzonkow* PIT36_StratyZLatUbieglychOpisMalzonkow = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};
