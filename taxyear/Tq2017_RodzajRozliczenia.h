#pragma once

// The settlement-kind field of the set of forms: the value is the position
// of the chosen option, which equals its TEnumRodzajRozliczenia value. It
// also sets the taxation method of every tax-scale return of its set.

#include "engine/TCustomRodzajRozliczenia.h"
#include "engine/TEnumRodzajRozliczenia.h"

class TRodzajRozliczenia : public TCustomRodzajRozliczenia {
 public:
  using TCustomRodzajRozliczenia::TCustomRodzajRozliczenia;

  // Clearing a whole set keeps the settlement kind.
  void SetDeepEmpty(bool pValue) override;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};
