#include "engine/TCustomZalacznikKogoData.h"

#include "engine/TCustomFormularzKogoData.h"
#include "engine/TFormulKogoData.h"

TCustomZalacznikKogoData::TCustomZalacznikKogoData(TFormNode* AParent, const QString& ACaption, bool AEnabled)
    : TZalacznik(AParent, ACaption, AEnabled) {
  FKogoDane = TFormulKogoData::KogoDaneFromContext(this);
}

TCustomZalacznikKogoData::TCustomZalacznikKogoData(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption,
                                                   bool AEnable)
    : TZalacznik(AParent, ACaption, AEnable), FKogoDane(AKogoDane) {}

QString TCustomZalacznikKogoData::Description() {
  return TCustomFormularzKogoData::DescriptionOf(this, FKogoDane, Caption());
}
