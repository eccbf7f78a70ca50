#pragma once

#include "engine/TPFTekst.h"

// A text box of at most 3500 characters (explanations).
class TPFTekst3500 : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  int GetMaxLen() override { return 3500; }
};
