#include "forms/pit36/TPITSkalaUrzadSkarbowy.h"

#include "taxyear/Tq2017_ZestawFormularzy.h"

namespace {

TPFLogiczne* WykazUrzad(TCalcPodatnik* pOsoba) {
  return pOsoba ? pOsoba->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków : nullptr;
}

bool Zaznaczony(TPFLogiczne* pBox) { return pBox && pBox->GetValue(); }

}  // namespace

QString PITSkalaUrzadSkarbowyCaption() {
  return QStringLiteral(
      "Urz\u0105d ...\r\n(ustalony wed\u0142ug miejsca zamieszkania w ostatnim dniu roku podatkowego, a gdy "
      "zamieszkanie na terytorium Rzeczypospolitej Polskiej usta\u0142o przed tym dniem - wed\u0142ug ostatniego "
      "miejsca zamieszkania na jej terytorium; urz\u0105d skarbowy w\u0142a\u015bciwy w sprawach opodatkowania os\u00f3b "
      "zagranicznych)");
}

void TPITSkalaUrzadSkarbowy::DoCalculate() {
  // The return's own rule decides the synchronisation alone: the general
  // office rule would switch it off for a joint return first, and switching
  // it on again pulls the like value and marks the box anew in every pass.
  TPFTekst240::DoCalculate();
  auto* set = GetContextClass<TZestawFormularzy>();
  TCalcPodatnik* podatnik = set && set->Podatnicy ? set->Podatnicy->GetPodatnik(kdPod) : nullptr;
  TCalcPodatnik* malzonek = set && set->Podatnicy ? set->Podatnicy->GetPodatnik(kdMal) : nullptr;
  const bool zaznaczonyMal = Zaznaczony(WykazUrzad(malzonek));
  const bool zaznaczonyPod = Zaznaczony(WykazUrzad(podatnik));
  // The synchronisation follows the same answer in both passes.
  if ((!zaznaczonyMal && !zaznaczonyPod) || set->_RodzajRozliczenia() != rroMalzonkowRazem) {
    SetSynchronization(true);
    if (GlobalSettings()->Calculation()) SetIsResultField(false);
    return;
  }
  SetSynchronization(false);
  if (!GlobalSettings()->Calculation()) return;
  TPFTekst* urzad = (zaznaczonyMal ? malzonek : podatnik)->UrzadSkarbowy;
  if (urzad) {
    if (ShortLock()) {
      urzad->SetValue(GetValue());
      urzad->SetIsResultField(false);
    } else {
      SetValue(urzad->GetValue());
    }
  }
  SetIsResultField(false);
}
