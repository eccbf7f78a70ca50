#pragma once

#include "engine/IKogoDane.h"
#include "engine/TFormularz.h"

// A form that belongs to one person. Every return and information form of
// the tax year derives from it.
class TCustomFormularzKogoData : public TFormularz, public IKogoDane {
 public:
  // The person comes from the nearest IKogoDane ancestor; raises when none.
  explicit TCustomFormularzKogoData(TFormNode* AParent, const QString& ACaption = QString(), bool AEnabled = true);
  // The constructor the set of forms uses for its forms. With a saved
  // element (pNode) the form loads its subtree from it when it is built.
  TCustomFormularzKogoData(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable,
                           TXmlElement pNode = TXmlElement());

  TKogoDane GetKogoDane() const override { return FKogoDane; }
  TKogoDane KogoDane() const { return FKogoDane; }
  // The form's symbol; each form overrides it.
  virtual QString SymbolFormularza() { return QString(); }
  // Rebuilds the form's annexes after the form loaded; the returns override it.
  virtual void RecreateZalaczniki() {}
  // In a settlement of spouses the caption names the spouse ("współmałżonek A"
  // for the taxpayer, "B" for the spouse); otherwise the caption alone.
  QString Description() override;

  // The description of a person-bound form or annex.
  static QString DescriptionOf(const TFormNode* pForm, TKogoDane pKogoDane, const QString& pCaption);

  // The element is named after the form's class, with "kogodata".
  TXmlElement CreateNode(TXmlDocument* pDocument, TXmlElement pNode) override;

 protected:
  // Loads the form from the saved element given at construction (children
  // by identifier offset, then RecreateZalaczniki) and drops the element.
  void AfterConstruction() override;

  TKogoDane FKogoDane = kdUndef;
  // The saved element to load from, held from construction until loaded.
  TXmlElement FNode;
};
