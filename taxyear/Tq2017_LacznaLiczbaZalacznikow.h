#pragma once

#include "engine/TABSLiczba.h"

// An annex's box of the total number of annexes of its kind in the owner's
// list (PIT/B, PIT/DS): it counts every annex of the list while the annex
// hangs under a return, reports a typed number that differs, a missing one
// in the full check, and a number of more than two digits.
class TLacznaLiczbaZalacznikow : public TABSLiczba {
 public:
  using TABSLiczba::TABSLiczba;
  std::int32_t Min() override { return -2147483647; }
  std::unique_ptr<TError> ValueNotEqualMessage() override;

 protected:
  // The annex's printed symbol, e.g. "PIT/B".
  virtual QString SymbolZalacznika() const = 0;
  void DoCalculate() override;
  void DoCheck() override;
};
