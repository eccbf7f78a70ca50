#pragma once

// Year fields: a calendar year, the tax year of a return or annex, the year
// with a four-digit check and the tax year of the payers' information forms.

#include "engine/TPFNumeryczne.h"

#include <memory>

// The PIT/O annex answers its number among the person's annexes.
class INrZalacznikaPITO {
 public:
  virtual ~INrZalacznikaPITO() = default;
  virtual int NrZalacznikaPITO() = 0;
};

// A calendar year: four digits, without the number range check.
class TABSRok : public TPFNumeryczne {
 public:
  using TPFNumeryczne::TPFNumeryczne;

 protected:
  void DoCheck() override;
};

// The tax year of a return or annex: 2017 unless the user holds another.
class TRok : public TABSRok {
 public:
  using TABSRok::TABSRok;
  std::unique_ptr<TError> GetRequiredError() override;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};

namespace UPITClassesNew {

// A year whose number must have four digits.
class TRok : public TPFNumeryczne {
 public:
  using TPFNumeryczne::TPFNumeryczne;

 protected:
  void DoCheck() override;
};

}  // namespace UPITClassesNew

// The year of the payers' information forms and of PIT-OP.
class TRokPodatkowy : public UPITClassesNew::TRok {
 public:
  using UPITClassesNew::TRok::TRok;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};
