#pragma once

// The handler of the payers' information forms (PIT-11, PIT-R, PIT-40A/11A,
// PIT-8C): no answers and no messages of its own. Its form pass gives every
// person whose information forms hold data a PIT-36/PIT-37 and an item of
// the scale advances; it votes joint filing for a spouse with such forms and
// PIT-36 or PIT-37 for the PIT-8C income.

#include "questionnaire/model/TZezNode.h"

struct THolderClass;

class TZwkObslugatorFormularzyWejsciowych : public TSubNode {
 public:
  using TSubNode::TSubNode;

  // The person's information forms of the kind hold data (Filled).
  bool Wypelniony(const THolderClass* pClass, TKogoDane k) const;
  // A PIT-11, PIT-R or PIT-40A/11A of the person holds data.
  bool Wynagrodzenie(TKogoDane k) const;
  // Some PIT-8C of the person has art. 20 income, or a scholarship.
  bool Art20(TKogoDane k) const;
  bool Stypendium(TKogoDane k) const;

  void UpdateForms() override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;
  TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) override;

 private:
  void Zeznanie(TKogoDane k, TPITSkalaRodzajPowiazan d);
  void Zaliczki(TKogoDane k);
};
