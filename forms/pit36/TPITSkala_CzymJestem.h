#pragma once

// The kind of a tax-scale return (PIT-37 or PIT-36) and the node that keeps
// the availability of the sections in step with it.

#include "engine/TEnumItem.h"
#include "engine/TFormNode.h"
#include "engine/TPFEnum.h"

#include <QStringList>

#include <cstdint>

class TPITSkala_JestemPIT37 : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

class TPITSkala_JestemPIT36 : public TEnumItem {
 public:
  using TEnumItem::TEnumItem;
};

// "Czym jestem": option 0 PIT-37, option 1 PIT-36. The kind is never data
// typed by the user and survives clearing the form; every value written
// re-applies the availability of the sections.
class TPITSkala_CzymJestem : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;

  TPITSkala_JestemPIT37* JestemPIT37 = nullptr;
  TPITSkala_JestemPIT36* JestemPIT36 = nullptr;

  bool BrakDanychUzytkownika() override { return true; }
  void SetDeepEmpty(bool pValue) override { (void)pValue; }
  void SetValue(std::uint8_t v) override;

 protected:
  void InitializeChilds() override;
};

// The availability update of the form; a system node without a value. Each
// of its calculations re-applies the availability of the sections.
class TPITSkala_AktualizacjaPolPIT36PIT37 : public TFormNode {
 public:
  using TFormNode::TFormNode;

  // Enables and disables the sections and boxes of PIT-36 and PIT-37 by the
  // form's kind (a form without a kind counts as a PIT-36).
  void AktualizacjaPolPIT36PIT37();
  // The sections and boxes of the availability table that the form does not
  // hold ("Section" or "Section.Box"); empty for a complete tree.
  QStringList BrakujacePola() const;

 protected:
  void AfterConstruction() override;
  void DoCalculate() override;
};
