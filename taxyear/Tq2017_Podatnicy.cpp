#include "taxyear/Tq2017_Podatnicy.h"

void TPodatnicy::InitializeChilds() {
  TFormNode::InitializeChilds();
  FPodatnicy[kdPod] = CreateObj<TCalcPodatnik>(this, kdPod, true, QStringLiteral("Dane podatnika"), true);
  FPodatnicy[kdMal] = CreateObj<TCalcPodatnik>(this, kdMal, false, QStringLiteral("Dane ma\u0142\u017conka"), true);
}

TCalcPodatnik* TPodatnicy::GetPodatnik(TKogoDane KogoDane) const {
  if (KogoDane != kdPod && KogoDane != kdMal) return nullptr;
  return FPodatnicy[KogoDane];
}
