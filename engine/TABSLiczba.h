#pragma once

#include "engine/TPFNumeryczne.h"

// A count: a negative number is reported while the set checks all errors.
class TABSLiczba : public TPFNumeryczne {
 public:
  using TPFNumeryczne::TPFNumeryczne;
  void DoCheck() override;
};
