#pragma once

// Deductions from tax of each person of a tax-scale return: the health
// contributions (capped by the tax), the foreign part of them and the
// deductions from tax carried over from PIT/O annex number 1.

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "forms/pit36/TParaMalzonkow.h"

#include <QString>

// Box 196a / 197a (PIT-37 116a / 117a): the health contributions paid. Its
// calculation writes the parent box, capped by what is left of the tax.
class TPIT36PIT37_ppSkladkaZdrowotna : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  // In the value pass the writers of this box (the payers' collectors) run
  // before its own calculation.
  void CalculateStep() override;
  void DoCalculate() override;
};

// Box 196 / 197 (PIT-37 116 / 117): the health contributions that lower the
// tax; its value comes from its sub-box.
class TPIT36PIT37_SkladkaZdrowotna : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36PIT37_ppSkladkaZdrowotna* PIT36PIT37_ppSkladkaZdrowotna = nullptr;

 protected:
  void InitializeChilds() override;
};

// Box 198a / 199a (PIT-37 118a / 119a): foreign health contributions paid.
class TPIT36PIT37_ppZagraniczneSkladkaZdrowotna : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
};

// Box 198 / 199 (PIT-37 118 / 119): foreign health contributions included in
// the health contributions.
class TPIT36PIT37_ZagraniczneSkladkaZdrowotna : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  TPIT36PIT37_ppZagraniczneSkladkaZdrowotna* PIT36PIT37_ppZagraniczneSkladkaZdrowotna = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
  void DoCheck() override;
};

// Box 200 / 201 (PIT-37 120 / 121): deductions from tax carried over from
// PIT/O annex number 1, capped by what is left of the tax.
class TPIT36PIT37_OdliczeniaOdPodatku : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// One person's column.
class TPIT36_OdliczeniaOdPodatkuOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;

  TPIT36PIT37_SkladkaZdrowotna* PIT36PIT37_SkladkaZdrowotna = nullptr;
  TPIT36PIT37_ZagraniczneSkladkaZdrowotna* PIT36PIT37_ZagraniczneSkladkaZdrowotna = nullptr;
  TPIT36PIT37_OdliczeniaOdPodatku* PIT36PIT37_OdliczeniaOdPodatku = nullptr;

 protected:
  void InitializeChilds() override;
};

// The pair OdliczeniaOdPodatkuMalzonkow.
class TPIT36_OdliczeniaOdPodatkuMalzonkow : public TParaMalzonkow<TPIT36_OdliczeniaOdPodatkuOsoby> {
 public:
  using TParaMalzonkow::TParaMalzonkow;

  TPIT36_OdliczeniaOdPodatkuOsoby* GetOdliczeniaOdPodatku(int k) const { return Kolumna(k); }
  TPIT36_OdliczeniaOdPodatkuOsoby* OdliczeniaOdPodatkuOsoby(TKogoDane k) const { return KolumnaOsoby(k); }

  // Captions of the foreign health-contribution boxes of both columns, which
  // quote the box number of the same column's health contributions. The
  // pair sets them itself once its columns exist.
  void UstawPodpisySkladekZagranicznych();

 protected:
  void InitializeChilds() override;
  void DoCheck() override;
};
