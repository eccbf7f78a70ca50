#pragma once

#include "engine/TKwota2.h"
#include "engine/TSumator.h"

// A non-negative amount in grosze (the most common amount box). Inside a
// calculation a negative amount is written as 0, except while the component
// list writes its sum; typed from outside it is kept and the check reports
// "Kwota nie może być ujemna.".
class TKwota2Nieujemna : public TKwota2 {
 public:
  using TKwota2::TKwota2;
  Currency MinInclusive() override { return Currency(); }
  void SetValue(Currency v) override {
    if (v.Raw() < 0 && IsCalculatingNow() && !FSumator.InUpdate()) v = Currency();
    TKwota2::SetValue(v);
  }
};
