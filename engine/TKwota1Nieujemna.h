#pragma once

#include "engine/TKwota2.h"

// A non-negative amount in grosze whose calculated negative writes become 0
// also while the component list writes its sum.
class TKwota1Nieujemna : public TKwota2 {
 public:
  using TKwota2::TKwota2;
  Currency MinInclusive() override { return Currency(); }
  void SetValue(Currency v) override {
    if (v.Raw() < 0 && IsCalculatingNow()) v = Currency();
    TKwota2::SetValue(v);
  }
};
