#pragma once

#include "engine/IKogoDane.h"
#include "engine/TZalacznik.h"

// An annex that belongs to one person. Every annex of the tax year derives
// from it.
class TCustomZalacznikKogoData : public TZalacznik, public IKogoDane {
 public:
  // The person comes from the nearest IKogoDane ancestor (the annex list);
  // raises when none.
  explicit TCustomZalacznikKogoData(TFormNode* AParent, const QString& ACaption = QString(), bool AEnabled = true);
  // An annex does not keep a saved element: it loads in LoadFromNode.
  TCustomZalacznikKogoData(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable,
                           TXmlElement pNode = TXmlElement());

  TKogoDane GetKogoDane() const override { return FKogoDane; }
  TKogoDane KogoDane() const { return FKogoDane; }
  // As for forms: the spouse named in a settlement of spouses.
  QString Description() override;

  // The element is named after the annex's class, with "kogodata".
  TXmlElement CreateNode(TXmlDocument* pDocument, TXmlElement pNode) override;
  // Loads the annex's children with its own identifier offset (pOfset is
  // not used), then rebuilds the annexes it owns; the element's own
  // attributes are not read.
  void LoadFromNode(TXmlElement pNode, int pOfset) override;
  // Rebuilds the annexes this annex owns from its saved element.
  virtual void RecreateZalaczniki(TXmlElement) {}

 protected:
  TKogoDane FKogoDane = kdUndef;
};
