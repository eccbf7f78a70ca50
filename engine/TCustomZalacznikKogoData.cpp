/*
 * Ties an annex to one person as forms are tied, but loads it as soon as LoadFromNode is called
 * instead of holding the element until construction ends.
 */
#include "engine/TCustomZalacznikKogoData.h"

#include "engine/TCustomFormularzKogoData.h"
#include "engine/TFormulKogoData.h"

TCustomZalacznikKogoData::TCustomZalacznikKogoData(TFormNode* AParent, const QString& ACaption, bool AEnabled)
    : TZalacznik(AParent, ACaption, AEnabled) {
  FKogoDane = TFormulKogoData::KogoDaneFromContext(this);
}

TCustomZalacznikKogoData::TCustomZalacznikKogoData(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption,
                                                   bool AEnable, TXmlElement)
    : TZalacznik(AParent, ACaption, AEnable), FKogoDane(AKogoDane) {}

TXmlElement TCustomZalacznikKogoData::CreateNode(TXmlDocument* pDocument, TXmlElement pNode) {
  const TXmlElement element = CreateNamedNode(pDocument, pNode, ClassName());
  if (element) element.SetAttribute(QStringLiteral("kogodata"), KogoDaneToStr(FKogoDane));
  return element;
}

void TCustomZalacznikKogoData::LoadFromNode(TXmlElement pNode, int) {
  // An empty or childless element, or an annex without children, leaves everything as built: the
  // annexes it owns are not rebuilt either.
  if (pNode && ChildCount() > 0 && pNode.HasChildElements()) {
    LoadChilds(pNode, SavedIdOfset(pNode, this));
    RecreateZalaczniki(pNode);
  }
}

QString TCustomZalacznikKogoData::Description() {
  // Borrowed from the forms, so that both name the spouse in the same words.
  return TCustomFormularzKogoData::DescriptionOf(this, FKogoDane, Caption());
}
