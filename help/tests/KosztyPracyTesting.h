#pragma once

// The calculator's limits as the program gives them: the engine's limits of
// the program's tax year, installed for a test's lifetime.

#include "help/uObliczenieKosztowPracySP.h"
#include "taxyear/Tq2017_Limity.h"

namespace koltar::testing {

class TEngineCostLimits {
 public:
  TEngineCostLimits() {
    SetKosztyPracyLimitSource([](TLimitPodatkowy limit, long double& value) {
      value = Tq2017::LimitPodatkowyEx(limit, Tq2017::GetRokPodatkowy());
      return true;
    });
  }
  ~TEngineCostLimits() { SetKosztyPracyLimitSource({}); }
  TEngineCostLimits(const TEngineCostLimits&) = delete;
  TEngineCostLimits& operator=(const TEngineCostLimits&) = delete;
};

}  // namespace koltar::testing
