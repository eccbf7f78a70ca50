#include "taxyear/Tq2017_UPITClasses.h"

void TUlgaAbolicyjnaObliczonaPrzez::InitializeChilds() {
  TPFEnum::InitializeChilds();
  UlgaAbolicyjnaObliczonaPrzezProgram = AddEnum<TUlgaAbolicyjnaObliczonaPrzezProgram>();
  UlgaAbolicyjnaObliczonaPrzezProgram->SetCaption(QString::fromUtf8("- przez program"));
  UlgaAbolicyjnaObliczonaSamodzielnie = AddEnum<TUlgaAbolicyjnaObliczonaSamodzielnie>();
  UlgaAbolicyjnaObliczonaSamodzielnie->SetCaption(QString::fromUtf8("- samodzielnie"));
  if (Caption().isEmpty()) SetCaption(QString::fromUtf8("Kwota ulgi będzie obliczona:"));
}
