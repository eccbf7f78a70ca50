#pragma once

// Totals of one person over all of the person's forms in the set, held
// against a yearly limit: the IKZE payments (PIT/O annexes of the tax-scale
// returns and of PIT-28, and PIT-36L's own box) and the Internet expenses
// (PIT/O annexes of the tax-scale returns and of PIT-28). A total above its
// limit is reported on the set, naming the person.

#include "engine/TFormNode.h"
#include "engine/TFormulKogoData.h"
#include "engine/TKogoDane.h"
#include "engine/TKwota2Nieujemna.h"

#include <array>

// The IKZE payments of one person; a minor is also held to the income from
// employment.
class TWplatyNaIKZEOgolem : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void DoCalculate() override;
};

class TWplatyNaIKZEOgolemOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TWplatyNaIKZEOgolem* WplatyNaIKZEOgolem = nullptr;

 protected:
  void InitializeChilds() override;
};

class TWplatyNaIKZEOgolemMalzonkow : public TFormNode {
 public:
  using TFormNode::TFormNode;
  // The person's element; nullptr for kdUndef.
  TWplatyNaIKZEOgolemOsoby* GetWplatyNaIKZEOgolem(TKogoDane pKogoDane) const;

 protected:
  void InitializeChilds() override;

 private:
  std::array<TWplatyNaIKZEOgolemOsoby*, 3> FWplatyNaIKZEOgolem{};
};

// The Internet expenses of one person.
class TUlgaInternetowaDoOdliczeniaOgolem : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  bool ZmiennaFormularza() override { return true; }
  // The person key of the enclosing person (as the person-bound name fields
  // give it).
  QString GetContextData() override;

 protected:
  void DoCalculate() override;
};

class TUlgaInternetowaDoOdliczeniaOgolemOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TUlgaInternetowaDoOdliczeniaOgolem* UlgaInternetowaDoOdliczeniaOgolem = nullptr;

 protected:
  void InitializeChilds() override;
};

class TUlgaInternetowaDoOdliczeniaOgolemMalzonkow : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TUlgaInternetowaDoOdliczeniaOgolemOsoby* GetUlgaInternetowaDoOdliczeniaOgolem(TKogoDane pKogoDane) const;

 protected:
  void InitializeChilds() override;

 private:
  std::array<TUlgaInternetowaDoOdliczeniaOgolemOsoby*, 3> FUlgaInternetowaDoOdliczeniaOgolem{};
};
