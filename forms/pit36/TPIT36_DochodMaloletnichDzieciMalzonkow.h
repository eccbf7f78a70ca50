#pragma once

// The income of minor children and its advance of PIT-36, carried from the
// person's PIT/M annexes.

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "forms/pit36/DochodyWspolne.h"

#include <memory>

class TError;

// Box 145 / 146: the sum of PITM_RazemDochod of the person's PIT/M annexes.
class TPIT36_DochodMaloletnichDzieci : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
};
// Box 147 / 148, in grosze: the sum of PITM_RazemZal likewise.
class TPIT36_ZalMaloletnichDzieci : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  void DoCalculate() override;
};

// The minors' income of one person.
class TPIT36_DochodyMaloletnichDzieci : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPIT36_DochodMaloletnichDzieci* PIT36_DochodMaloletnichDzieci = nullptr;
  TPIT36_ZalMaloletnichDzieci* PIT36_ZalMaloletnichDzieci = nullptr;

 protected:
  void InitializeChilds() override;
};

// DochodMaloletnichDzieciMalzonkow of TPITSkala.
class TPIT36_DochodMaloletnichDzieciMalzonkow : public TDochodyPara<TPIT36_DochodyMaloletnichDzieci> {
 public:
  using TDochodyPara::TDochodyPara;
};
