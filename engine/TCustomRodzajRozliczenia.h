#pragma once

#include "engine/TFormNode.h"

// The settlement-kind field of a set of forms: a choice of four options
// (individual, single parent, spouses jointly, spouses separately). The
// tax-year class creates the options in this order; each option has a class
// of its own.
class TCustomRodzajRozliczenia : public TFormNode {
 public:
  TFormNode* RozliczeniePodatnika = nullptr;
  TFormNode* RozliczenieOsobySamotnieWychowujacejDziecko = nullptr;
  TFormNode* RozliczenieMalzonkowRazem = nullptr;
  TFormNode* RozliczenieMalzonkowOsobno = nullptr;

 protected:
  using TFormNode::TFormNode;
};
