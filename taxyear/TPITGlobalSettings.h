#pragma once

#include "engine/TGlobalSettings.h"

// The settings object of every set of forms of the tax year: answers the tax
// limits from the table of the tax year (Tq2017_Limity.h).
class TPITGlobalSettings : public TGlobalSettings {
 public:
  using TGlobalSettings::TGlobalSettings;

  // The value alone (a year without a value gives BrakWartosciLimitu);
  // lpUnknown or an identifier above 51 raises ELimitPodatkowyError.
  long double LimitPodatkowy(std::uint8_t pLimit, int pRok) override;
  // LimitPodatkowyJakoTekst in the Polish number format.
  QString LimitPodatkowyAsText(std::uint8_t pLimit, int pRok) override;
};
