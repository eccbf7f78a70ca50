#pragma once

#include "engine/TEnumItem.h"
#include "engine/TPFEnum.h"

// The options of the settlement kind; each option has a class of its own.
class TRozliczeniePodatnika : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TRozliczenieOsobySamotnieWychowujacejDziecko : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TRozliczenieMalzonkowRazem : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};
class TRozliczenieMalzonkowOsobno : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

// The settlement-kind field of a set of forms: a choice of four options
// (individual, single parent, spouses jointly, spouses separately). The
// tax-year class creates the options in this order.
class TCustomRodzajRozliczenia : public TPFEnum {
 public:
  TEnumItem* RozliczeniePodatnika = nullptr;
  TEnumItem* RozliczenieOsobySamotnieWychowujacejDziecko = nullptr;
  TEnumItem* RozliczenieMalzonkowRazem = nullptr;
  TEnumItem* RozliczenieMalzonkowOsobno = nullptr;

 protected:
  using TPFEnum::TPFEnum;
};
