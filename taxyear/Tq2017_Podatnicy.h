#pragma once

#include "engine/TFormNode.h"
#include "engine/TKogoDane.h"
#include "taxyear/Tq2017_CalcPodatnik.h"

#include <array>

// The two persons of a settlement: the taxpayer's and the spouse's
// TCalcPodatnik (the spouse's exists in every settlement).
class TPodatnicy : public TFormNode {
 public:
  using TFormNode::TFormNode;

  // The person node; nullptr for kdUndef.
  TCalcPodatnik* GetPodatnik(TKogoDane KogoDane) const;

 protected:
  void InitializeChilds() override;
  // Keeps the joint-settlement office box ticked for at most one person.
  void DoCalculate() override;

 private:
  std::array<TCalcPodatnik*, 3> FPodatnicy{nullptr, nullptr, nullptr};
};
