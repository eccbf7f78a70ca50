#pragma once

// Identification sections of a person with the address of residence.

#include "taxyear/Tq2017_Adres.h"
#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"

// The personal data of one person followed by the address of residence.
class TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania : public TCustomDaneIdentyfikacyjneOsobyFizycznej {
 public:
  using TCustomDaneIdentyfikacyjneOsobyFizycznej::TCustomDaneIdentyfikacyjneOsobyFizycznej;

  TAdresZKrajem* AdresZamieszkania = nullptr;

  // The check-pass messages of the address, in the order the sections run
  // them.
  void CheckAdresZamieszkania();

 protected:
  void InitializeChilds() override;
};

// The section of PIT-38, PIT-39, PIT/CFC and ZAP-3: the identification steps
// of both passes, then the checks of the address.
class TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania
    : public TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania {
 public:
  using TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania::
      TCustomDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};
