#pragma once

#include "engine/TKwotaC.h"

// A non-negative amount in whole złoty: calculated negative writes become 0.
class TKwotaCNieujemna : public TKwotaC {
 public:
  using TKwotaC::TKwotaC;
  Currency MinInclusive() override { return Currency(); }
  void SetValue(Currency v) override {
    if (v.Raw() < 0 && IsCalculatingNow()) v = Currency();
    TKwotaC::SetValue(v);
  }
};
