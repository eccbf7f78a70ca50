#pragma once

#include "engine/TPFKwotowe.h"

// An amount in whole złoty: rounded to 1, shown as "0".
class TKwotaC : public TPFKwotowe {
 public:
  using TPFKwotowe::TPFKwotowe;
  double Digit() override { return 1; }
  QString OutputFormat() override { return QStringLiteral("0"); }
  TRoundType RoundType() override { return rtNearest; }
};
