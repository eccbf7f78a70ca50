#include "questionnaire/model/uZwkTopics.h"

#include "engine/IKogoDane.h"
#include "engine/TFormNode.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/THolder.h"

namespace zwk {

TFormNode* OsobaWParze(TFormNode* pPara, TKogoDane k) {
  if (!pPara || pPara->ChildCount() < 2) return nullptr;
  TFormNode* first = pPara->GetChilds(0);
  auto* kogo = dynamic_cast<IKogoDane*>(first);
  if (kogo && kogo->GetKogoDane() == k) return first;
  return pPara->GetChilds(1);
}

TPoleFormularza* Pole(TFormNode* pNode, const QString& pPath) {
  return pNode ? dynamic_cast<TPoleFormularza*>(pNode->FindMember(pPath)) : nullptr;
}

TFormNode* Wiersz(TPITSkala* pPIT, const QString& pPara, TKogoDane k) {
  return pPIT ? OsobaWParze(pPIT->FindMember(pPara), k) : nullptr;
}

std::vector<THolder*> ZeznaniaSkala(const THZestaw* pHolder) {
  std::vector<THolder*> out;
  for (int i = 0; pHolder && i < pHolder->Count(); ++i) {
    THolder* h = pHolder->GetItem(i);
    if (dynamic_cast<THPITSkala*>(h) && PITSkalaOf(h)) out.push_back(h);
  }
  return out;
}

TPITSkala* PITSkalaOf(const THolder* pHolder) { return pHolder ? dynamic_cast<TPITSkala*>(pHolder->Form()) : nullptr; }

bool JestPIT36(TPITSkala* pPIT) { return pPIT && pPIT->JestWybranyPIT36(); }

QString SlowoOsoby(TKogoDane k) { return k == kdPod ? QStringLiteral("podatnika") : QStringLiteral("małżonka"); }

bool KrajPolska(const QString& pKraj) { return pKraj.trimmed().toLower() == QStringLiteral("polska"); }

QString KomunikatKrajPolska() {
  return QStringLiteral(
      "Wybrano moduł dla przychodów zagranicznych i jednocześnie wpisano kraj \"Polska\" - popraw wprowadzone dane.");
}

TEnumRodzajRozliczenia GlosRodzaj(TEnumRodzajRozliczenia pValue, bool pMalzonekMa) {
  if ((pValue == rroPodatnika || pValue == rroOsobySamotnieWychowujacejDziecko || pValue == rroUndefined) &&
      pMalzonekMa) {
    return rroMalzonkowRazem;
  }
  return pValue;
}

TPITSkalaRodzajPowiazan GlosSkala(const THZestaw* pHolder, TKogoDane pKD, TPITSkalaRodzajPowiazan pValue,
                                  const std::function<bool(TKogoDane, bool, bool)>& pHasKind) {
  const TKogoDane k = pHolder && pHolder->RodzajRozliczenia() == rroMalzonkowRazem ? kdUndef : pKD;
  if (pHasKind(k, false, true)) return rp_PIT36;
  if (pHasKind(k, true, false)) return rp_PIT37;
  return pValue;
}

THolder* ZalacznikZG(THolder* pReturn, TKogoDane k, const QString& pKraj,
                     const std::function<bool(TFormularz*)>& pWolny) {
  if (!pReturn) return nullptr;
  int n = 0;
  for (;; ++n) {
    THolder* h = pReturn->FHolder<THPITZG>(k, false, n, rp_Default);
    if (!h) break;
    TFormularz* f = h->Form();
    TPoleFormularza* panstwo = Pole(f, QStringLiteral("Panstwo"));
    if (panstwo && Tekst(panstwo->GetAsVariant()) == pKraj && pWolny(f)) return h;
  }
  return pReturn->FHolder<THPITZG>(k, true, n, rp_Default);
}

void Zapisz(TZezField* pField, TPoleFormularza* pBox) {
  if (pField && pBox) pField->UpdateField(pBox, false, false);
}

void Czytaj(TZezField* pField, TPoleFormularza* pBox) {
  if (pField && pBox) pField->Update(pBox, true);
}

}  // namespace zwk

TKogoDane TZwkKogoCollection::KogoOfItem(TZezNode* pItem) const {
  auto* kogo = dynamic_cast<TKogoNode*>(pItem);
  return kogo ? kogo->Kogo() : kdUndef;
}

TZezNode* TZwkKogoCollection::GetItemByKogo(TKogoDane pKogo) const {
  for (int i = 0; i < ItemCount(); ++i) {
    TZezNode* item = GetItemObject(i);
    if (KogoOfItem(item) == pKogo) return item;
  }
  return nullptr;
}

bool TZwkKogoCollection::HasItem(TKogoDane pKogo) const {
  if (pKogo == kdUndef) return ItemCount() > 0;
  return GetItemByKogo(pKogo) != nullptr;
}

bool TZwkKogoCollection::HasData(TKogoDane pKogo) {
  for (int i = 0; i < ItemCount(); ++i) {
    TZezNode* item = GetItemObject(i);
    if ((pKogo == kdUndef || KogoOfItem(item) == pKogo) && !item->DeepEmpty()) return true;
  }
  return false;
}

bool TZwkKogoCollection::HasData(TKogoDane pKogo, bool /*pLiniowy*/) { return HasData(pKogo); }

bool TZwkKogoCollection::HasNotNullItem(TKogoDane pKogo) {
  for (int i = 0; i < ItemCount(); ++i) {
    TZezNode* item = GetItemObject(i);
    if (KogoOfItem(item) == pKogo && !item->DeepNull()) return true;
  }
  return false;
}

TZezNode* TZwkKogoCollection::AddKogo(TKogoDane /*pKogo*/) { return nullptr; }
