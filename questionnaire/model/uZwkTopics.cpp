#include "questionnaire/model/uZwkTopics.h"

#include "engine/IKogoDane.h"
#include "engine/TFormNode.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/THolder.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_StanCywilny.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferSet.h"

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

bool MalzonekZmarl(const THZestaw* pHolder) {
  auto* set = pHolder ? dynamic_cast<TDataTransferSet*>(pHolder->Zestaw().get()) : nullptr;
  TZestawFormularzy* tree = set ? set->Zestaw() : nullptr;
  TCalcPodatnik* mal = tree && tree->Podatnicy ? tree->Podatnicy->GetPodatnik(kdMal) : nullptr;
  TDaneIdentyfikacyjnePodatnika* dane = mal ? mal->DaneIdentyfikacyjne : nullptr;
  return dane && dane->MalzonekZmarl && !dane->MalzonekZmarl->Empty() && dane->MalzonekZmarl->GetValue();
}

QString KomunikatMalzonekZmarl() {
  return QStringLiteral(
             "Określono, że małżonek zmarł w trakcie %1 r. lub po upływie %1 r. przed złożeniem zeznania podatkowego i "
             "utworzono moduł \"##NazwaFormatkiZeznawik##\" - za osobę zmarłą nie składa się do urzędu skarbowego jej "
             "odrębnych zeznań. Usuń dane trafiające na odrębne zeznania.")
      .arg(2017);
}

void SprawdzMalzonkaZmarlego(TZezNode* pItem, TKogoDane k) {
  auto* sub = dynamic_cast<TSubNode*>(pItem);
  if (!sub || k != kdMal || !MalzonekZmarl(sub->GetHolder())) return;
  pItem->UserMessageCls()->Add(KomunikatMalzonekZmarl(), err_Mid);
}

TEnumRodzajRozliczenia GlosOsobno(TEnumRodzajRozliczenia pValue, bool pMalzonekMa, bool pPodatnikMa) {
  if (pMalzonekMa || (pValue == rroMalzonkowRazem && pPodatnikMa)) return rroMalzonkowOsobno;
  if (pValue == rroOsobySamotnieWychowujacejDziecko && pPodatnikMa) return rroPodatnika;
  return pValue;
}

std::vector<THolder*> Zeznania(const THZestaw* pHolder, const THolderClass* pClass) {
  std::vector<THolder*> out;
  for (int i = 0; pHolder && pClass && i < pHolder->Count(); ++i) {
    THolder* h = pHolder->GetItem(i);
    if (pClass->IsOf(h) && h->Form()) out.push_back(h);
  }
  return out;
}

THolder* Zalacznik(THolder* pReturn, const THolderClass* pClass, int pOd,
                   const std::function<bool(TFormularz*)>& pPasuje, int* pNr) {
  if (!pReturn || !pClass) return nullptr;
  int n = pOd < 0 ? 0 : pOd;
  for (;; ++n) {
    THolder* h = pReturn->FHolder(pClass, kdUndef, false, n, rp_Default);
    if (!h) break;
    if (h->Form() && pPasuje(h->Form())) {
      if (pNr) *pNr = n;
      return h;
    }
  }
  THolder* nowy = pReturn->FHolder(pClass, kdUndef, true, n, rp_Default);
  if (nowy && pNr) *pNr = n;
  return nowy;
}

bool PustyDlaZeznawika(TPoleFormularza* pBox) { return !pBox || pBox->EmptyForZeznawik(); }

bool BezDanychUzytkownika(TPoleFormularza* pBox) { return !pBox || pBox->BrakDanychUzytkownika(); }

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
