#pragma once

// The purpose of filing a form: a first return or a correction.

#include "engine/TEnumItem.h"
#include "engine/TPFEnum.h"

class TZlozenieZeznania : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TKorektaZeznania : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

// The choice with its two options.
class TCustomCelZlozeniaFormularza : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TZlozenieZeznania* ZlozenieZeznania = nullptr;
  TKorektaZeznania* KorektaZeznania = nullptr;

 protected:
  void InitializeChilds() override;
};

// The purpose of the returns: it must be given, and a return with an ORD-ZU
// annex is a correction.
class TCelZlozeniaFormularza : public TCustomCelZlozeniaFormularza {
 public:
  using TCustomCelZlozeniaFormularza::TCustomCelZlozeniaFormularza;

 protected:
  void DoCalculate() override;
  void DoCheck() override;
};
