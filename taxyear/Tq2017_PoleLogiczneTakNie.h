#pragma once

// Small field classes that several forms share: the yes/no choice that many
// yes/no boxes derive from, and the box naming the head of the tax office a
// notification is addressed to.

#include "engine/TEnumItem.h"
#include "engine/TPFEnum.h"
#include "engine/TPFTekst3500.h"

class TItemTak : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

class TItemNie : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

// A yes/no choice: the options "Tak" and "Nie", in this order.
class TPoleLogiczneTakNie : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TItemTak* Tak = nullptr;
  TItemNie* Nie = nullptr;

 protected:
  void InitializeChilds() override;
};

// The head of the tax office to which a notification is addressed (ZAP-3).
class TNaczelnikAdresowaniaZgloszenia : public TPFTekst3500 {
 public:
  using TPFTekst3500::TPFTekst3500;

 protected:
  void DoCheck() override;
};
