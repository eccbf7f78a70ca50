#pragma once

#include "engine/TEnumItem.h"
#include "engine/TPFEnum.h"

class TUlgaAbolicyjnaObliczonaPrzezProgram : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TUlgaAbolicyjnaObliczonaSamodzielnie : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

// How the abolition relief is computed; the caption is set only when the
// choice has none.
class TUlgaAbolicyjnaObliczonaPrzez : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TUlgaAbolicyjnaObliczonaPrzezProgram* UlgaAbolicyjnaObliczonaPrzezProgram = nullptr;
  TUlgaAbolicyjnaObliczonaSamodzielnie* UlgaAbolicyjnaObliczonaSamodzielnie = nullptr;

 protected:
  void InitializeChilds() override;
};
