#pragma once

// The housing deductions from income of the return (shown once for the
// return, not per person) and the PIT-37 income after deductions of both
// persons.

#include "engine/TFormNode.h"
#include "engine/TKwota2Nieujemna.h"
#include "forms/pit36/TPIT36_ZmiennaFormularza.h"
#include "forms/pit36/TPITSkala_ZalacznikPITD.h"

// Mortgage-interest relief (167 / 107): copied from the PIT/D by the set's
// generator or typed by the user; a value a calculation wrote stays only while
// a PIT/D source exists. Checked against the income it may reduce.
class TPIT36PIT37_OdsetkiOdKredytu : public TPITSkala_GeneratorCalcs {
 public:
  using TPITSkala_GeneratorCalcs::TPITSkala_GeneratorCalcs;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

// Housing deductions from PIT/D (170 / 108), carried by the set's generator.
class TPIT36PIT37_OdliczeniaMieszkanioweOdDochodu : public TPITSkala_GeneratorCalcs {
 public:
  using TPITSkala_GeneratorCalcs::TPITSkala_GeneratorCalcs;

 protected:
  void DoCheck() override;
};

// Housing expenses deductible in the year (171 / 109): the PIT/D amount
// capped by the income left.
class TPIT36PIT37_WydatkiMieszkDoOdliczOdDochodu : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// Housing expenses left for later years (172 / 110): the PIT/D amount less
// the part deducted in the year.
class TPIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

// PIT-37 income after deductions of both persons (111).
class TPIT37_DochodPoOdliczeniach : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};

class TOdliczeniaOdDochodu : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TPIT36PIT37_OdsetkiOdKredytu* PIT36PIT37_OdsetkiOdKredytu = nullptr;
  TPIT36PIT37_OdliczeniaMieszkanioweOdDochodu* PIT36PIT37_OdliczeniaMieszkanioweOdDochodu = nullptr;
  TPIT36PIT37_WydatkiMieszkDoOdliczOdDochodu* PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu = nullptr;
  TPIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych* PIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych =
      nullptr;
  TPIT37_DochodPoOdliczeniach* PIT37_DochodPoOdliczeniach = nullptr;

 protected:
  void InitializeChilds() override;
};
