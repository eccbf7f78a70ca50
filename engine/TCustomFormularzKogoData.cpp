/*
 * Binds a form to one person and fills it from a saved element. The constructors only settle the
 * person and keep the element; loading waits for AfterConstruction, which needs the form's
 * children to be there already. CreateNode writes the person next to the class name, and the
 * static DescriptionOf holds the wording that forms and annexes share.
 */
#include "engine/TCustomFormularzKogoData.h"

#include "engine/TCustomZestawFormularzy.h"
#include "engine/TFormulKogoData.h"

TCustomFormularzKogoData::TCustomFormularzKogoData(TFormNode* AParent, const QString& ACaption, bool AEnabled)
    : TFormularz(AParent, ACaption, AEnabled) {
  FKogoDane = TFormulKogoData::KogoDaneFromContext(this);
}

TCustomFormularzKogoData::TCustomFormularzKogoData(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption,
                                                   bool AEnable, TXmlElement pNode)
    : TFormularz(AParent, ACaption, AEnable), FKogoDane(AKogoDane), FNode(pNode) {}

void TCustomFormularzKogoData::AfterConstruction() {
  TFormularz::AfterConstruction();
  if (FNode && ChildCount() > 0 && FNode.HasChildElements()) {
    LoadChilds(FNode, SavedIdOfset(FNode, this));
    RecreateZalaczniki();
  }
  // Dropped even when nothing was loaded, so a second call finds no element and loads nothing.
  FNode = TXmlElement();
}

TXmlElement TCustomFormularzKogoData::CreateNode(TXmlDocument* pDocument, TXmlElement pNode) {
  const TXmlElement element = CreateNamedNode(pDocument, pNode, ClassName());
  if (element) element.SetAttribute(QStringLiteral("kogodata"), KogoDaneToStr(FKogoDane));
  return element;
}

QString TCustomFormularzKogoData::Description() { return DescriptionOf(this, FKogoDane, Caption()); }

QString TCustomFormularzKogoData::DescriptionOf(const TFormNode* pForm, TKogoDane pKogoDane,
                                                const QString& pCaption) {
  auto* set = pForm->GetContextClass<TCustomZestawFormularzy>();
  const TEnumRodzajRozliczenia kind = set ? set->_RodzajRozliczenia() : rroUndefined;
  // With no set above the form the kind is rroUndefined and the caption comes back unchanged; for
  // rroMalzonkowRazem with kdMal, "X" becomes "X (podatnik: współmałżonek B)".
  if (kind != rroMalzonkowRazem && kind != rroMalzonkowOsobno) return pCaption;
  switch (pKogoDane) {
    case kdPod:
      return pCaption + QStringLiteral(" (podatnik: wsp\u00f3\u0142ma\u0142\u017conek A)");
    case kdMal:
      return pCaption + QStringLiteral(" (podatnik: wsp\u00f3\u0142ma\u0142\u017conek B)");
    default:
      return pCaption;
  }
}
