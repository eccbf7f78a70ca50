/*
 * Sets up a form node and works out on demand whose form it is and whether its subtree holds
 * messages that count.
 */
#include "engine/TFormularz.h"

#include "engine/IKogoDane.h"

TFormularz::TFormularz(TFormNode* AParent, const QString& ACaption, bool AEnabled)
    : TFormNode(AParent, ACaption, AEnabled) {
  SetHasRegisterChanges(true);
  FCreatedByZeznawik = GlobalSettings()->ZeznawikControl();
}

void TFormularz::AfterConstruction() {
  TFormNode::AfterConstruction();
  InvalidateBranch();
}

TKogoDane TFormularz::GetKogoForm() const {
  // A cross-cast: this class lacks the interface, so only a derived class adding it matches.
  if (auto* person = dynamic_cast<const IKogoDane*>(this)) return person->GetKogoDane();
  return kdUndef;
}

namespace {

bool CarriesLowOrHigher(const TFormNode* node) {
  if (const TErrors* errors = node->ExistingErrors()) {
    for (int i = 0; i < errors->Count(); ++i) {
      if (errors->GetError(i)->Weight() >= errLow) return true;
    }
  }
  for (int i = 0; i < node->ChildCount(); ++i) {
    const TFormNode* child = node->GetChilds(i);
    // Only children are tested, so an annex asked for its own status still scans itself.
    if (dynamic_cast<const TFormularz*>(child)) continue;  // annexes have their own status
    if (CarriesLowOrHigher(child)) return true;
  }
  return false;
}

}  // namespace

// Heavier messages also give errLow.
TErrorWeight TFormularz::ErrorStatus() const { return CarriesLowOrHigher(this) ? errLow : errUndef; }
