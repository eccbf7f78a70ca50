/*
 * Holds the taxpayer and the spouse under their TKogoDane index and lets only one of them keep the
 * tick for the office shown on the joint settlement.
 */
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

void TPodatnicy::DoCalculate() {
  TFormNode::DoCalculate();
  TPFLogiczne* pod = FPodatnicy[kdPod]->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków;
  TPFLogiczne* mal = FPodatnicy[kdMal]->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków;
  // Only a locked tick displaces the other one. When both are locked, the taxpayer's wins because
  // it is tested first.
  if (pod->GetValue() && pod->ShortLock()) {
    mal->SetEmpty(true);
    mal->SetIsResultField(false);
  } else if (mal->GetValue() && mal->ShortLock()) {
    pod->SetEmpty(true);
    pod->SetIsResultField(false);
  }
}
