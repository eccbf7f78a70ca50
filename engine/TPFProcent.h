#pragma once

#include "engine/TPFDouble.h"

// A percentage share: it must lie within 0..100.
class TPFProcent : public TPFDouble {
 public:
  using TPFDouble::TPFDouble;
  void DoCheck() override;
};
