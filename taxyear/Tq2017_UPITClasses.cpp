/*
 * Builds the two captioned options for how the abolition relief is computed, by the program or by
 * the user, and keeps any caption the choice already has.
 */
#include "taxyear/Tq2017_UPITClasses.h"

void TUlgaAbolicyjnaObliczonaPrzez::InitializeChilds() {
  TPFEnum::InitializeChilds();
  UlgaAbolicyjnaObliczonaPrzezProgram = AddEnum<TUlgaAbolicyjnaObliczonaPrzezProgram>();
  UlgaAbolicyjnaObliczonaPrzezProgram->SetCaption(QStringLiteral("- przez program"));
  UlgaAbolicyjnaObliczonaSamodzielnie = AddEnum<TUlgaAbolicyjnaObliczonaSamodzielnie>();
  UlgaAbolicyjnaObliczonaSamodzielnie->SetCaption(QStringLiteral("- samodzielnie"));
  if (Caption().isEmpty()) SetCaption(QStringLiteral("Kwota ulgi będzie obliczona:"));
}
