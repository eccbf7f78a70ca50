#pragma once

#include "engine/TPFKwotowe.h"

// An amount in grosze: rounded to 0.01, shown as "0.00".
class TKwota2 : public TPFKwotowe {
 public:
  using TPFKwotowe::TPFKwotowe;
  double Digit() override { return 0.01; }
  QString OutputFormat() override { return QStringLiteral("0.00"); }
  TRoundType RoundType() override { return rtNearest; }
};
