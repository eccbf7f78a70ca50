#pragma once

// The totals over all income sources of a person ("RAZEM"): revenue, costs,
// income and advances. Each total adds the filled boxes of the person's
// sources and stays empty (not 0) when none is filled.

#include "engine/TFormulKogoData.h"
#include "engine/TKwota2Nieujemna.h"
#include "engine/TKwotaCNieujemna.h"
#include "forms/pit36/DochodyWspolne.h"

// Box 90 / 141 (PIT-37 64 / 95).
class TPIT36PIT37_RazemPrzych : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
// Box 91 / 142 (65 / 96).
class TPIT36PIT37_RazemKoszty : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
// Box 92 / 143 (66 / 97).
class TPIT36PIT37_RazemDochod : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;

 protected:
  void DoCalculate() override;
};
// Box 93 / 144 (67 / 98), whole złoty; its caption follows the kind.
class TPIT36PIT37_RazemZal : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;

 protected:
  void DoCalculate() override;
};

// The totals of one person.
class TPIT36PIT37_RazemDochody : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TPIT36PIT37_RazemPrzych* PIT36PIT37_RazemPrzych = nullptr;
  TPIT36PIT37_RazemKoszty* PIT36PIT37_RazemKoszty = nullptr;
  TPIT36PIT37_RazemDochod* PIT36PIT37_RazemDochod = nullptr;
  TPIT36PIT37_RazemZal* PIT36PIT37_RazemZal = nullptr;

 protected:
  void InitializeChilds() override;
};

// RazemDochodyMalzonkow of TPITSkala.
class TPIT36PIT37_RazemDochodyMalzonkow : public TDochodyPara<TPIT36PIT37_RazemDochody> {
 public:
  using TDochodyPara::TDochodyPara;
};
