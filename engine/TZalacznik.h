#pragma once

#include "engine/TFormularz.h"

// An annex: a form that belongs to a main form.
class TZalacznik : public TFormularz {
 public:
  using TFormularz::TFormularz;

  // The return the annex belongs to.
  TFormularz* FormularzGlowny() const { return GetContextMainForm(); }
};
