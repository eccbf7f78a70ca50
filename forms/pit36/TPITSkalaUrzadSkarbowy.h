#pragma once

// The tax office a tax-scale return is addressed to (box 9). In a joint
// settlement where a person's box "Ten urząd wykaż na wspólnym rozliczeniu
// małżonków" is ticked, the box follows that person's office (the spouse's
// first) instead of the synchronisation of like fields.

#include "taxyear/Tq2017_UrzadSkarbowy.h"

class TPITSkalaUrzadSkarbowy : public TUrzadSkarbowy {
 public:
  using TUrzadSkarbowy::TUrzadSkarbowy;

 protected:
  void DoCalculate() override;
};

// The caption the return gives its tax-office box.
QString PITSkalaUrzadSkarbowyCaption();
