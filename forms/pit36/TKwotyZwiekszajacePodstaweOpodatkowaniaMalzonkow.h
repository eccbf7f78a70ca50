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

// Lost reliefs (175 / 176) with their three parts and the confirmation.
class TPIT36_UtrataPrawDoOdliczen : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_pp1UtrataPrawDoOdliczen* PIT36_pp1UtrataPrawDoOdliczen = nullptr;
  TPIT36_pp2UtrataPrawDoOdliczen* PIT36_pp2UtrataPrawDoOdliczen = nullptr;
  TPIT36_pp3UtrataPrawDoOdliczen* PIT36_pp3UtrataPrawDoOdliczen = nullptr;
  TPIT36_UtrataPrawDoOdliczen_DodatkDzialan* PIT36_UtrataPrawDoOdliczen_DodatkDzialan = nullptr;

 protected:
  void InitializeChilds() override;
};

PIT36_ZMIENNA(TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG, TKwota2Nieujemna)
PIT36_ZMIENNA(TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR, TKwota2Nieujemna)

// Amounts increasing the base (177 / 178).
class TPIT36_KwotyWplywNaZwiekszeniePodstOpod : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG* PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDG = nullptr;
  TPIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR* PIT36_ppKwotyWplywNaZwiekszeniePodstOpodDSPR = nullptr;

 protected:
  void InitializeChilds() override;
};

PIT36_POLE(TPIT36_KwotyWplywNaZmniejszenieStratyDG, TKwota2Nieujemna)
PIT36_POLE(TPIT36_KwotyWplywNaZmniejszenieStratyDSPR, TKwota2Nieujemna)
PIT36_POLE(TPIT36_StrataDGPoZmniejszeniach, TKwota2Nieujemna)
PIT36_POLE(TPIT36_StrataDSPRPoZmniejszeniach, TKwota2Nieujemna)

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
