#pragma once

#include "engine/TPFTekst.h"

// A text box of at most 240 characters.
class TPFTekst240 : public TPFTekst {
 public:
  using TPFTekst::TPFTekst;
  int GetMaxLen() override { return 240; }
};
