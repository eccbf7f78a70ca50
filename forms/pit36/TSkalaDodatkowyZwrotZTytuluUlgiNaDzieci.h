#pragma once

// The additional child-relief refund of a tax-scale return: each person's
// social and health contributions of the year (with their sources) and the
// child relief not absorbed by the tax, and the refund itself.

#include "engine/TEnumItem.h"
#include "engine/TFormNode.h"
#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TPFEnum.h"
#include "forms/pit36/TParaMalzonkow.h"
#include "taxyear/Tq2017_PoleLogiczneTakNie.h"

#include <QString>

// Box 210a / 211a (PIT-37 130a / 131a): whether the program computes the
// sources of the contributions.
class TPIT36PIT37_ppSkladNaUbezpSpoleczIZdrow : public TPoleLogiczneTakNie {
 public:
  using TPoleLogiczneTakNie::TPoleLogiczneTakNie;

 protected:
  void DoCheck() override;
};

// The sources of the contributions, sub-boxes b to i of box 210 / 211: each
// taken from the person's form of its kind while the column's choice is not
// "Nie".
class TPodpoleSkladek : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  enum TZrodlo {
    SpolecznePIT28,
    SpolecznePITSkala,
    SpolecznePIT36L,
    ZdrowotnePIT16A,
    ZdrowotnePIT19A,
    ZdrowotnePIT28,
    ZdrowotnePITSkala,
    ZdrowotnePIT36L
  };
  virtual TZrodlo Zrodlo() const = 0;

 protected:
  void DoCalculate() override;
};
class TPIT36PIT37_ppSkladNaUbezpSpoleczPIT28 : public TPodpoleSkladek {
 public:
  using TPodpoleSkladek::TPodpoleSkladek;
  TZrodlo Zrodlo() const override { return SpolecznePIT28; }
};
class TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37 : public TPodpoleSkladek {
 public:
  using TPodpoleSkladek::TPodpoleSkladek;
  TZrodlo Zrodlo() const override { return SpolecznePITSkala; }
};
class TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36L : public TPodpoleSkladek {
 public:
  using TPodpoleSkladek::TPodpoleSkladek;
  TZrodlo Zrodlo() const override { return SpolecznePIT36L; }
};
class TPIT36PIT37_ppSkladNaUbezpZdrowPIT16A : public TPodpoleSkladek {
 public:
  using TPodpoleSkladek::TPodpoleSkladek;
  TZrodlo Zrodlo() const override { return ZdrowotnePIT16A; }
};
class TPIT36PIT37_ppSkladNaUbezpZdrowPIT19A : public TPodpoleSkladek {
 public:
  using TPodpoleSkladek::TPodpoleSkladek;
  TZrodlo Zrodlo() const override { return ZdrowotnePIT19A; }
};
class TPIT36PIT37_ppSkladNaUbezpZdrowPIT28 : public TPodpoleSkladek {
 public:
  using TPodpoleSkladek::TPodpoleSkladek;
  TZrodlo Zrodlo() const override { return ZdrowotnePIT28; }
};
class TPIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37 : public TPodpoleSkladek {
 public:
  using TPodpoleSkladek::TPodpoleSkladek;
  TZrodlo Zrodlo() const override { return ZdrowotnePITSkala; }
};
class TPIT36PIT37_ppSkladNaUbezpZdrowPIT36L : public TPodpoleSkladek {
 public:
  using TPodpoleSkladek::TPodpoleSkladek;
  TZrodlo Zrodlo() const override { return ZdrowotnePIT36L; }
};

// Box 210 / 211 (PIT-37 130 / 131): the social and health contributions of
// the person.
class TPIT36PIT37_SkladNaUbezpSpoleczIZdrow : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

  TPIT36PIT37_ppSkladNaUbezpSpoleczIZdrow* PIT36PIT37_ppSkladNaUbezpSpoleczIZdrow = nullptr;
  TPIT36PIT37_ppSkladNaUbezpSpoleczPIT28* PIT36PIT37_ppSkladNaUbezpSpoleczPIT28 = nullptr;
  TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37* PIT36PIT37_ppSkladNaUbezpSpoleczPIT36PIT37 = nullptr;
  TPIT36PIT37_ppSkladNaUbezpSpoleczPIT36L* PIT36PIT37_ppSkladNaUbezpSpoleczPIT36L = nullptr;
  TPIT36PIT37_ppSkladNaUbezpZdrowPIT16A* PIT36PIT37_ppSkladNaUbezpZdrowPIT16A = nullptr;
  TPIT36PIT37_ppSkladNaUbezpZdrowPIT19A* PIT36PIT37_ppSkladNaUbezpZdrowPIT19A = nullptr;
  TPIT36PIT37_ppSkladNaUbezpZdrowPIT28* PIT36PIT37_ppSkladNaUbezpZdrowPIT28 = nullptr;
  TPIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37* PIT36PIT37_ppSkladNaUbezpZdrowPIT36PIT37 = nullptr;
  TPIT36PIT37_ppSkladNaUbezpZdrowPIT36L* PIT36PIT37_ppSkladNaUbezpZdrowPIT36L = nullptr;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
  void InitializeChilds() override;
};

// The two modes of the refund (box 212a / 132a).
class TKwDodatkZwrotUlgaNaDzieciObliczPrzezProgram : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TKwDodatkZwrotUlgaNaDzieciObliczSamodzielnie : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

// Box 212a / 132a (column 1 only): whether the program or the user computes
// the refund.
class TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TKwDodatkZwrotUlgaNaDzieciObliczPrzezProgram* KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram = nullptr;
  TKwDodatkZwrotUlgaNaDzieciObliczSamodzielnie* KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie = nullptr;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
  void InitializeChilds() override;
};

// Box 212 / 213 (PIT-37 132 / 133): the child relief the person is entitled
// to less the relief deducted in the return.
class TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci* PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci = nullptr;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
  void InitializeChilds() override;
};

// One person's column.
class TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;

  TPIT36PIT37_SkladNaUbezpSpoleczIZdrow* PIT36PIT37_SkladNaUbezpSpoleczIZdrow = nullptr;
  TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod* PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod = nullptr;

 protected:
  void InitializeChilds() override;
};

// The pair PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow.
class TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow
    : public TParaMalzonkow<TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby> {
 public:
  using TParaMalzonkow::TParaMalzonkow;

  TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* GetDodatkowyZwrotZTytuluUlgiNaDzieci(int k) const {
    return Kolumna(k);
  }
  TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* DodatkowyZwrotZTytuluUlgiNaDzieciOsoby(TKogoDane k) const {
    return KolumnaOsoby(k);
  }
};

// Box 214a / 134a: the entitled difference shown on the spouse's separate
// return.
class TPIT36PIT37_ppPrzyslugKwRoznicy : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// Box 214 / 134: the entitled difference (the refund).
class TPIT36PIT37_PrzyslugKwRoznicy : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36PIT37_ppPrzyslugKwRoznicy* PIT36PIT37_ppPrzyslugKwRoznicy = nullptr;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
  void InitializeChilds() override;
};

// Box 135 of a PIT-37: the total refund.
class TPIT37_LacznaKwZwrotu : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// The section DodatkowyZwrotZTytuluUlgiNaDzieci of the return.
class TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci : public TFormNode {
 public:
  using TFormNode::TFormNode;

  TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow* PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow = nullptr;
  TPIT36PIT37_PrzyslugKwRoznicy* PIT36PIT37_PrzyslugKwRoznicy = nullptr;
  TPIT37_LacznaKwZwrotu* PIT37_LacznaKwZwrotu = nullptr;

 protected:
  void InitializeChilds() override;
};
