#pragma once

// Per-person deductions from income of the tax-scale return: the PIT/O
// deductions (capped by the income after deductions), the research-and-
// development boxes, the additional reduction, the income exempt in a special
// economic zone and each person's share of the housing reliefs.

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "forms/pit36/TParaMalzonkow.h"
#include "forms/pit36/TPIT36_ZmiennaFormularza.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_PoleLogiczneTakNie.h"

#include <optional>

class TFormularz;
class TPITSkala;

// Deductions from income carried from PIT/O annex 1 (159 / 160, 105 / 106).
class TPIT36PIT37_OdliczeniaOdDochodu : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// Qualified costs shown on PIT/BR (161 / 162): a copy of box 21 of the
// person's first PIT/BR (PIT-36, a column that may compute).
class TPIT36_KwKosztKwalifikWykazNaPITBR : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
};

// Deduction of qualified costs in the tax year (163 / 164) with its
// question whether the program computes it (163a / 164a): with Tak the
// qualified costs capped at the income left; always the user's box.
class TPIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan : public TPoleLogiczneTakNie {
 public:
  using TPoleLogiczneTakNie::TPoleLogiczneTakNie;

 protected:
  void DoCheck() override;
};
class TPIT36_OdliczZTytKosztKwalifikWRokuPodatk : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan* PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan =
      nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// Qualified costs left for the following years (165 / 166) with its
// question (165a / 166a, captioned by the return): with Tak a result box
// computed from the person's PIT/BR.
class TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan : public TPoleLogiczneTakNie {
 public:
  using TPoleLogiczneTakNie::TPoleLogiczneTakNie;

 protected:
  void DoCheck() override;
};
class TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8 : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan*
      PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// The limit of the additional reduction.
class TPIT36_ppDodatkowaObnizkaDochod : public TPIT36_ZmiennaFormularza<TKwota2Nieujemna> {
 public:
  using TPIT36_ZmiennaFormularza::TPIT36_ZmiennaFormularza;

 protected:
  void DoCalculate() override;
};

// Additional reduction (168 / 169), typed by the user and checked against
// its limit.
class TPIT36_DodatkowaObnizkaDochod : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_ppDodatkowaObnizkaDochod* PIT36_ppDodatkowaObnizkaDochod = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};

// The limit of the income exempt in a special economic zone.
PIT36_ZMIENNA(TPIT36_ppDochodZwolnionyOdPodatku, TKwota2Nieujemna)

// Income exempt in a special economic zone (173 / 174), typed by the user;
// its rule computes the limit and checks the entry.
class TPIT36_DochodZwolnionyOdPodatku : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36_ppDochodZwolnionyOdPodatku* PIT36_ppDochodZwolnionyOdPodatku = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};

// The person's shares of the mortgage interest (167a / 167b) and of the
// housing expenses (171a / 171b).
// PIT-36 only; computed in the housing section's unit.
class TPIT36_ppOdsetkiOdKredytu : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
class TPIT36_ppWydatkiMieszkDoOdliczOdDochodu : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// One person's column.
class TOdliczeniaOdDochoduOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPIT36PIT37_OdliczeniaOdDochodu* PIT36PIT37_OdliczeniaOdDochodu = nullptr;
  TPIT36_KwKosztKwalifikWykazNaPITBR* PIT36_KwKosztKwalifikWykazNaPITBR = nullptr;
  TPIT36_OdliczZTytKosztKwalifikWRokuPodatk* PIT36_OdliczZTytKosztKwalifikWRokuPodatk = nullptr;
  TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8* PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8 =
      nullptr;
  TPIT36_DodatkowaObnizkaDochod* PIT36_DodatkowaObnizkaDochod = nullptr;
  TPIT36_DochodZwolnionyOdPodatku* PIT36_DochodZwolnionyOdPodatku = nullptr;
  TPIT36_ppOdsetkiOdKredytu* PIT36_ppOdsetkiOdKredytu = nullptr;
  TPIT36_ppWydatkiMieszkDoOdliczOdDochodu* PIT36_ppWydatkiMieszkDoOdliczOdDochodu = nullptr;

 protected:
  void InitializeChilds() override;
  // Sets the caption of the PIT/BR box with that annex's box number.
  void DoCalculate() override;
};

// The pair; its check gives the spouse-data messages on the second column
// while spouse data are not allowed.
class TOdliczeniaOdDochoduMalzonkow : public TDochodyPara<TOdliczeniaOdDochoduOsoby> {
 public:
  using TDochodyPara::TDochodyPara;
};

// The research-and-development relief: the person's first PIT/BR of the
// return (nullptr when the person has none), a box of it by member name, and
// the box number of a PIT/BR box (its analytic identifier "PITBR.<box>.Kwota").
TFormNode* PierwszyPITBR(TPITSkala* pit, TKogoDane pKogo);
KwotaPola KwotaPITBR(TFormNode* pPITBR, const char* pPole);
QString NumerPolaPITBR(const TFormNode* pNode, const char* pPole);

// The total of deductions from income PITO_RazemOdliczeniaOdDochodu of the
// person's column on a PIT/O annex (empty when the box is empty or missing).
std::optional<Currency> RazemOdliczeniaOdDochoduPITO(TFormNode* pPITO, TKogoDane pKogo);
