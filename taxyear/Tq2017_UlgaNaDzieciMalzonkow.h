#pragma once

// The child relief of spouses across their tax-scale returns: the joint part
// of each child's relief divided between the spouses (by halves, or in
// separate filing by each one's room in the tax), the one-child income
// conditions tested on both spouses' data, and the amounts written back into
// the child blocks and relief totals of both persons' PIT/O annexes. Two
// further nodes keep the spouses' separate returns in step: the computation
// method and the halving switch.

#include "engine/TFormNode.h"
#include "engine/TFormulKogoData.h"
#include "engine/TKogoDane.h"
#include "engine/TKwota2Nieujemna.h"

#include <array>
#include <memory>

// The joint amount: the sum of the children's joint maxima; its calculation
// distributes the relief.
class TPITO_KwWspolnaUlgaNaDzieci : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void DoCalculate() override;

 private:
  // The boxes a run reaches, found once per shape of the tree.
  struct TUklad;
  std::shared_ptr<TUklad> FUklad;
};

// One person's individual amount: what the distribution of the last run
// wrote into it.
class TIndywidualnaKwUlgiNaDzieci : public TKwota2Nieujemna {
 public:
  using TKwota2Nieujemna::TKwota2Nieujemna;
  bool ZmiennaFormularza() override { return true; }

 protected:
  void DoCalculate() override { TKwota2Nieujemna::DoCalculate(); }
};

class TIndywidualnaKwUlgiNaDzieciOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;
  TIndywidualnaKwUlgiNaDzieci* IndywidualnaKwUlgiNaDzieci = nullptr;

 protected:
  void InitializeChilds() override;
};

class TIndywidualnaKwUlgiNaDzieciMalzonkow : public TFormNode {
 public:
  using TFormNode::TFormNode;
  TIndywidualnaKwUlgiNaDzieciOsoby* GetIndywidualnaKwUlgiNaDzieci(TKogoDane pKogoDane) const;

 protected:
  void InitializeChilds() override;

 private:
  std::array<TIndywidualnaKwUlgiNaDzieciOsoby*, 3> FIndywidualnaKwUlgiNaDzieci{};
};

// Separate returns: option 3 of the computation choice holds on the first
// PIT/O of both spouses' returns or on neither.
class TSynchronizacjaSposobuObliczaniaUlgiNaDzieciPrzyRozliczeniuOsobnym : public TFormNode {
 public:
  using TFormNode::TFormNode;

 protected:
  void DoCalculate() override;
};

// Separate returns: the halving switch of the first column of the first
// PIT/O follows the one the user changed on the other spouse's return.
class TSynchronizacjaPITO_pp2UlgaNaDzieci : public TFormNode {
 public:
  using TFormNode::TFormNode;

 protected:
  void DoCalculate() override;
};
