#pragma once

// Deductions from tax of the whole tax-scale return: the tax after the
// deductions of a PIT-37 and the housing reliefs from tax carried over from
// PIT/D.

#include "engine/TFormNode.h"
#include "engine/TKwota2Nieujemna.h"
#include "forms/pit36/TPITSkala_ZalacznikPITD.h"

#include <QString>

// Box 122 of a PIT-37: the tax less both persons' health contributions and
// deductions from PIT/O (before the housing relief).
class TPIT37_PodatekPoOdliczeniach : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// Box 202 / 123: the housing deductions from tax of the year, written by the
// set's PIT/D generator.
class TPIT36PIT37_OdliczeniaMieszkanioweOdPodatku : public TPITSkala_GeneratorCalcs {
 public:
  using TPITSkala_GeneratorCalcs::TPITSkala_GeneratorCalcs;

 protected:
  void DoCheck() override;
};

// Box 203 / 124: the part of the housing relief used in the tax year.
class TPIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// Box 204 / 125: the housing relief left for later years.
class TPIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// The section OdliczeniaOdPodatku of the return.
class TPIT36_OdliczeniaOdPodatku : public TFormNode {
 public:
  using TFormNode::TFormNode;

  TPIT37_PodatekPoOdliczeniach* PIT37_PodatekPoOdliczeniach = nullptr;
  TPIT36PIT37_OdliczeniaMieszkanioweOdPodatku* PIT36PIT37_OdliczeniaMieszkanioweOdPodatku = nullptr;
  TPIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat* PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat = nullptr;
  TPIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych*
      PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych = nullptr;

 protected:
  void InitializeChilds() override;
};
