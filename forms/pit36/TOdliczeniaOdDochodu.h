#pragma once

// The housing deductions from income of the return (shown once for the
// return, not per person) and the PIT-37 income after deductions of both
// persons.

#include "engine/TFormNode.h"
#include "engine/TKwota2Nieujemna.h"
#include "forms/pit36/TPIT36_ZmiennaFormularza.h"
#include "forms/pit36/TPITSkala_ZalacznikPITD.h"

// Mortgage-interest relief (167 / 107) and housing deductions from PIT/D
// (170 / 108), both carried from the PIT/D annex.
PIT36_POLE(TPIT36PIT37_OdsetkiOdKredytu, TPITSkala_GeneratorCalcs)
PIT36_POLE(TPIT36PIT37_OdliczeniaMieszkanioweOdDochodu, TPITSkala_GeneratorCalcs)
// Housing expenses deductible in the year (171 / 109) and in later years
// (172 / 110).
PIT36_POLE(TPIT36PIT37_WydatkiMieszkDoOdliczOdDochodu, TKwota2Nieujemna)
PIT36_POLE(TPIT36PIT37_WydatkiMieszkDoOdliczeniaWLatachNastepnych, TKwota2Nieujemna)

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
