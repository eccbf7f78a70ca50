#pragma once

// The tax office to which a form is addressed: its name and its code.

#include "engine/TPFTekst240.h"

// The office's code; it holds what is written into it.
class TKodUS : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;

 protected:
  void InitializeChilds() override;
};

// The office's name. It follows the person's other forms through the
// synchronisation of like fields, except on a PIT-16A and on a tax-scale
// return taxed jointly with a living spouse.
class TUrzadSkarbowy : public TPFTekst240 {
 public:
  using TPFTekst240::TPFTekst240;

  TKodUS* KodUS = nullptr;

  QString GetContextData() override;
  QString SynchroTypes() override;
  void SetValue(const QString& v) override;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
  void InitializeChilds() override;
};

namespace UPITClassesNew {

// The office field of PIT-OP.
class TUrzadSkarbowy : public ::TUrzadSkarbowy {
 public:
  using ::TUrzadSkarbowy::TUrzadSkarbowy;
};

}  // namespace UPITClassesNew
