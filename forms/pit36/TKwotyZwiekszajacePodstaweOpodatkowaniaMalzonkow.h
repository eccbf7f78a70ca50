#pragma once

// Per-person amounts that increase the tax base of a PIT-36 (lost reliefs),
// the part of them that reduces the year's business and agricultural losses
// and the losses after those reductions.

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "forms/pit36/TParaMalzonkow.h"
#include "forms/pit36/TPIT36_ZmiennaFormularza.h"

PIT36_POLE(TPIT36_pp1UtrataPrawDoOdliczen, TKwota2Nieujemna)
PIT36_POLE(TPIT36_pp2UtrataPrawDoOdliczen, TKwota2Nieujemna)
PIT36_POLE(TPIT36_pp3UtrataPrawDoOdliczen, TKwota2Nieujemna)

// The confirmation (175d / 176d) that the lost reliefs relate wholly to
// business or special agricultural revenue. Unless "Tak" is selected the
// person's boxes 177-186 are the user's to fill: the calculation marks them
// as not result boxes.
class TPIT36_UtrataPrawDoOdliczen_DodatkDzialan : public TPIT36_PoleTakNie {
 public:
  using TPIT36_PoleTakNie::TPIT36_PoleTakNie;

 protected:
  void DoCalculate() override;
};

// Lost reliefs (175 / 176) with their three parts and the confirmation:
// the sum of the three parts.
class TPIT36_UtrataPrawDoOdliczen : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_pp1UtrataPrawDoOdliczen* PIT36_pp1UtrataPrawDoOdliczen = nullptr;
  TPIT36_pp2UtrataPrawDoOdliczen* PIT36_pp2UtrataPrawDoOdliczen = nullptr;
  TPIT36_pp3UtrataPrawDoOdliczen* PIT36_pp3UtrataPrawDoOdliczen = nullptr;
  TPIT36_UtrataPrawDoOdliczen_DodatkDzialan* PIT36_UtrataPrawDoOdliczen_DodatkDzialan = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

// A box of the split of the lost reliefs between the loss reduction and the
// base: computed on a confirmed PIT-36 in the value pass, emptied first when
// the calculation wrote it last, the user's while "Tak" is not selected.
#define PIT36_POLE_PODZIALU(Name, Base) \
  class Name : public Base {            \
   public:                              \
    using Base::Base;                   \
                                        \
   protected:                           \
    void DoCalculate() override;        \
  };

class TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG
    : public TPIT36_ZmiennaFormularza<TKwota2Nieujemna> {
 public:
  using TPIT36_ZmiennaFormularza::TPIT36_ZmiennaFormularza;

 protected:
  void DoCalculate() override;
};
class TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR
    : public TPIT36_ZmiennaFormularza<TKwota2Nieujemna> {
 public:
  using TPIT36_ZmiennaFormularza::TPIT36_ZmiennaFormularza;

 protected:
  void DoCalculate() override;
};

// Amounts increasing the base (177 / 178): the business and agricultural
// parts of a confirmed person.
class TPIT36_KwotyWplywNaZwiekszeniePodstOpod : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG* PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG = nullptr;
  TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR* PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

PIT36_POLE_PODZIALU(TPIT36_KwotyWplywNaZmniejszenieStratyDG, TKwota2Nieujemna)
PIT36_POLE_PODZIALU(TPIT36_KwotyWplywNaZmniejszenieStratyDSPR, TKwota2Nieujemna)
PIT36_POLE_PODZIALU(TPIT36_StrataDGPoZmniejszeniach, TKwota2Nieujemna)
PIT36_POLE_PODZIALU(TPIT36_StrataDSPRPoZmniejszeniach, TKwota2Nieujemna)

// One person's column.
class TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPIT36_UtrataPrawDoOdliczen* PIT36_UtrataPrawDoOdliczen = nullptr;
  TPIT36_KwotyWplywNaZwiekszeniePodstOpod* PIT36_KwotyWplywNaZwiekszeniePodstOpod = nullptr;
  TPIT36_KwotyWplywNaZmniejszenieStratyDG* PIT36_KwotyWplywNaZmniejszenieStratyDG = nullptr;
  TPIT36_KwotyWplywNaZmniejszenieStratyDSPR* PIT36_KwotyWplywNaZmniejszenieStratyDSPR = nullptr;
  TPIT36_StrataDGPoZmniejszeniach* PIT36_StrataDGPoZmniejszeniach = nullptr;
  TPIT36_StrataDSPRPoZmniejszeniach* PIT36_StrataDSPRPoZmniejszeniach = nullptr;

 protected:
  void InitializeChilds() override;
};

class TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow
    : public TParaMalzonkow<TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby> {
 public:
  using TParaMalzonkow::TParaMalzonkow;
  TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* GetDochody(int k) const { return Kolumna(k); }
  TKwotyZwiekszajacePodstaweOpodatkowaniaOsoby* DochodyOsoby(TKogoDane k) const { return KolumnaOsoby(k); }

 protected:
  void DoCheck() override;
};
