#include "engine/TCustomFormularzKogoData.h"

#include "engine/TCustomZestawFormularzy.h"
#include "engine/TFormulKogoData.h"

TCustomFormularzKogoData::TCustomFormularzKogoData(TFormNode* AParent, const QString& ACaption, bool AEnabled)
    : TFormularz(AParent, ACaption, AEnabled) {
  FKogoDane = TFormulKogoData::KogoDaneFromContext(this);
}

TCustomFormularzKogoData::TCustomFormularzKogoData(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption,
                                                   bool AEnable)
    : TFormularz(AParent, ACaption, AEnable), FKogoDane(AKogoDane) {}

QString TCustomFormularzKogoData::Description() { return DescriptionOf(this, FKogoDane, Caption()); }

QString TCustomFormularzKogoData::DescriptionOf(const TFormNode* pForm, TKogoDane pKogoDane,
                                                const QString& pCaption) {
  auto* set = pForm->GetContextClass<TCustomZestawFormularzy>();
  const TEnumRodzajRozliczenia kind = set ? set->_RodzajRozliczenia() : rroUndefined;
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
