/*
 * Chooses the tax-scale return and the block an income item belongs to, and keeps the rules of
 * foreign items. Rebuilding only looks returns up, while ZeznanieKrajowe and ZeznanieZagraniczne
 * may make one of the kind the root votes for. Which return a spouse's item gets depends on the
 * settlement kind.
 */
#include "questionnaire/model/uZwkZrodlaSkala.h"

#include "engine/TFormNode.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/THolder.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/model/uZwkZaliczki.h"

namespace zwk {

TFormNode* WierszNr(TPITSkala* pPIT, const QString& pPara, int pNr) {
  TFormNode* para = pPIT ? pPIT->FindMember(pPara) : nullptr;
  return para && para->ChildCount() > pNr ? para->GetChilds(pNr) : nullptr;
}

void ZeznaniaDoOdbudowy(const THZestaw* pHolder, const std::function<void(TKogoDane, THolder*, int)>& pFn) {
  if (!pHolder) return;
  auto* holder = const_cast<THZestaw*>(pHolder);
  const TEnumRodzajRozliczenia rodzaj = holder->RodzajRozliczenia();
  if (THolder* pod = holder->FHolder<THPITSkala>(kdPod, false, 0, rp_Default)) {
    pFn(kdPod, pod, 0);
    // Joint filing keeps both persons on one return, so the spouse is visited only when the
    // taxpayer's return exists, with the same holder and position 1.
    if (rodzaj == rroMalzonkowRazem) pFn(kdMal, pod, 1);
  }
  if (rodzaj == rroMalzonkowOsobno) {
    if (THolder* mal = holder->FHolder<THPITSkala>(kdMal, false, 0, rp_Default)) pFn(kdMal, mal, 0);
  }
}

THolder* ZeznanieKrajowe(THZestaw* pHolder, TZezNode* pRoot, TKogoDane k, TPITSkalaRodzajPowiazan pDefault) {
  if (!pHolder || !pRoot) return nullptr;
  // A spouse's item goes to kdMal in separate filing and to kdPod otherwise, and the vote below is
  // asked for that owner.
  const TKogoDane wlasciciel = pHolder->RodzajRozliczenia() == rroMalzonkowOsobno && k == kdMal ? kdMal : kdPod;
  return pHolder->FHolder<THPITSkala>(wlasciciel, true, 0, pRoot->RequiredSkalaType(wlasciciel, pDefault));
}

TFormNode* BlokKrajowy(THZestaw* pHolder, TZezNode* pRoot, TKogoDane k, const QString& pWiersz,
                       TPITSkalaRodzajPowiazan pDefault) {
  return Wiersz(PITSkalaOf(ZeznanieKrajowe(pHolder, pRoot, k, pDefault)), pWiersz, k);
}

THolder* ZeznanieZagraniczne(THZestaw* pHolder, TZezNode* pRoot, TKogoDane k) {
  if (!pHolder || !pRoot) return nullptr;
  // In any kind but joint filing a spouse's item stays with kdMal, whereas ZeznanieKrajowe does so
  // only in separate filing.
  const TKogoDane wlasciciel = pHolder->RodzajRozliczenia() == rroMalzonkowRazem ? kdPod : k;
  return pHolder->FHolder<THPITSkala>(wlasciciel, true, 0, pRoot->RequiredSkalaType(k, rp_PIT36));
}

bool MetodaWylaczna(TSysNode* pNode, TZezBoolean* pProporcja, TZezBoolean* pProgresja) {
  // The answer just changed wins and the other is cleared. The foreign item calls this under its
  // processing guard, so a notification that comes back to it from SetValue is ignored.
  if (pNode == pProporcja && pProgresja->Value()) {
    pProgresja->SetValue(false);
    return true;
  }
  if (pNode == pProgresja && pProporcja->Value()) {
    pProporcja->SetValue(false);
    return true;
  }
  return false;
}

void SprawdzZagraniczny(TSubNode* pItem, TZezText* pKraj, TZezBoolean* pProporcja, TZezBoolean* pProgresja) {
  THZestaw* holder = pItem->GetHolder();
  TIntf<IDataTransferSet> set = holder ? holder->Zestaw() : nullptr;
  // A missing data set skips only this check; the country is tested either way.
  if (set && set->GetCheckAllErrors() && !pProgresja->Value() && !pProporcja->Value()) {
    pProporcja->UserMessageCls()->Add(QStringLiteral("Nie wybrano metody unikania podwójnego opodatkowania."), err_Mid);
  }
  if (KrajPolska(Tekst(pKraj->AsVariant()))) pKraj->UserMessageCls()->Add(KomunikatKrajPolska(), err_Mid);
}

void WyczyscZaliczke(TSysNode* pNode, TKogoDane pKogo, const QString& pZrodlo) {
  if (uZwkSystem::TZeznawik* root = ZeznawikOf(pNode)) {
    if (TZaliczkiSkalaCol* zal = root->ZaliczkiSkala()) zal->ClearSourceAdvance(pKogo, pZrodlo);
  }
}

}  // namespace zwk
