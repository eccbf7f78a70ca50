#pragma once

// The taxation method of a tax-scale return (box 6).

#include "engine/TEnumItem.h"
#include "engine/TPFEnum.h"

class TOpodatkowIndywidualne : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TOpodatkowWspolnieZMalzonkiemZyjacym : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TOpodatkowWspolnieZMalzonkiemZmarlym : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TOpodatkowJakoOsSamotnieWychowDzieci : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

// "Wybór sposobu opodatkowania". In a joint settlement of spouses the program
// chooses the joint method (with a deceased spouse when the spouse is marked
// deceased) unless the user holds the box, and keeps the spouse's deceased
// mark in step with the joint method chosen. Otherwise the box is the
// user's.
class TPIT36PIT37_SposOpodatkowania : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;

  TOpodatkowIndywidualne* OpodatkowIndywidualne = nullptr;
  TOpodatkowWspolnieZMalzonkiemZyjacym* OpodatkowWspolnieZMalzonkiemZyjacym = nullptr;
  TOpodatkowWspolnieZMalzonkiemZmarlym* OpodatkowWspolnieZMalzonkiemZmarlym = nullptr;
  TOpodatkowJakoOsSamotnieWychowDzieci* OpodatkowJakoOsSamotnieWychowDzieci = nullptr;

 protected:
  void InitializeChilds() override;
  void DoCalculate() override;
};
