#include "taxyear/TPITGlobalSettings.h"

#include "taxyear/Tq2017_Limity.h"

long double TPITGlobalSettings::LimitPodatkowy(std::uint8_t pLimit, int pRok) {
  RodzajLimitu rodzaj;
  QString format;
  return DaneLimituPodatkowego(static_cast<TLimitPodatkowy>(pLimit), rodzaj, format, pRok);
}

QString TPITGlobalSettings::LimitPodatkowyAsText(std::uint8_t pLimit, int pRok) {
  return LimitPodatkowyJakoTekst(static_cast<TLimitPodatkowy>(pLimit), pRok);
}
