/*
 * Links questionnaire topics to the tax forms of a settlement and answers per-person queries on a
 * topic's items. A path runs from the set holder to a return, from there to its annexes by rising
 * index, and then to a box by member path; the lookups pass nullptr along, so they can be chained.
 * The free functions keep no state: votes take a proposed value and hand back that value or a
 * replacement. For PIT/28A data, clearing has to precede writing, because a write takes only an
 * annex whose boxes are empty and otherwise appends another one.
 */
#include "questionnaire/model/uZwkTopics.h"

#include "engine/IKogoDane.h"
#include "engine/TFormNode.h"
#include "engine/TFormularz.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPITSkala.h"
#include "forms/pito/TPITO.h"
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
  // The second child is returned without asking whose it is, so a person who matches neither
  // child, kdUndef for instance, also ends up here.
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
    // The second test drops a holder that has no engine return yet, so callers may use PITSkalaOf
    // on the results without a null check.
    if (dynamic_cast<THPITSkala*>(h) && PITSkalaOf(h)) out.push_back(h);
  }
  return out;
}

TPITSkala* PITSkalaOf(const THolder* pHolder) { return pHolder ? dynamic_cast<TPITSkala*>(pHolder->Form()) : nullptr; }

bool JestPIT36(TPITSkala* pPIT) { return pPIT && pPIT->JestWybranyPIT36(); }

QString SlowoOsoby(TKogoDane k) { return k == kdPod ? QStringLiteral("podatnika") : QStringLiteral("małżonka"); }

// Trimming and lower-casing make " Polska " match; an empty answer does not.
bool KrajPolska(const QString& pKraj) { return pKraj.trimmed().toLower() == QStringLiteral("polska"); }

QString KomunikatKrajPolska() {
  return QStringLiteral(
      "Wybrano moduł dla przychodów zagranicznych i jednocześnie wpisano kraj \"Polska\" - popraw wprowadzone dane.");
}

// Only the three listed kinds are changed: a spouse's item leaves separate filing separate, and a
// joint settlement stays joint.
TEnumRodzajRozliczenia GlosRodzaj(TEnumRodzajRozliczenia pValue, bool pMalzonekMa) {
  if ((pValue == rroPodatnika || pValue == rroOsobySamotnieWychowujacejDziecko || pValue == rroUndefined) &&
      pMalzonekMa) {
    return rroMalzonkowRazem;
  }
  return pValue;
}

TPITSkalaRodzajPowiazan GlosSkala(const THZestaw* pHolder, TKogoDane pKD, TPITSkalaRodzajPowiazan pValue,
                                  const std::function<bool(TKogoDane, bool, bool)>& pHasKind) {
  // In joint filing one return carries both persons, so the items of either one decide its type;
  // kdUndef asks for them together.
  const TKogoDane k = pHolder && pHolder->RodzajRozliczenia() == rroMalzonkowRazem ? kdUndef : pKD;
  // The foreign question comes first, so a single foreign item outweighs any number of domestic
  // ones.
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
    // The country must match exactly, including case, unlike in KrajPolska. A holder without a
    // form yields no country box, so pWolny is never called with a null form.
    if (panstwo && Tekst(panstwo->GetAsVariant()) == pKraj && pWolny(f)) return h;
  }
  // Here n is the first index without a holder. With annexes 0 and 1 both unsuitable, the loop
  // breaks at n = 2 and the new annex is requested at index 2.
  return pReturn->FHolder<THPITZG>(k, true, n, rp_Default);
}

// The mark is read from the spouse's own record, reached through the attached transfer set. A
// missing link on the way, or a mark left empty, counts as not deceased.
bool MalzonekZmarl(const THZestaw* pHolder) {
  auto* set = pHolder ? dynamic_cast<TDataTransferSet*>(pHolder->Zestaw().get()) : nullptr;
  TZestawFormularzy* tree = set ? set->Zestaw() : nullptr;
  TCalcPodatnik* mal = tree && tree->Podatnicy ? tree->Podatnicy->GetPodatnik(kdMal) : nullptr;
  TDaneIdentyfikacyjnePodatnika* dane = mal ? mal->DaneIdentyfikacyjne : nullptr;
  return dane && dane->MalzonekZmarl && !dane->MalzonekZmarl->Empty() && dane->MalzonekZmarl->GetValue();
}

QString KomunikatMalzonekZmarl() {
  // One arg call fills both %1 places with the year, while the ## marker passes through unchanged.
  return QStringLiteral(
             "Określono, że małżonek zmarł w trakcie %1 r. lub po upływie %1 r. przed złożeniem zeznania podatkowego i "
             "utworzono moduł \"##NazwaFormatkiZeznawik##\" - za osobę zmarłą nie składa się do urzędu skarbowego jej "
             "odrębnych zeznań. Usuń dane trafiające na odrębne zeznania.")
      .arg(2017);
}

QString KomunikatKwotaMalzonkaZmarlego() {
  return QStringLiteral(
             "Określono, że małżonek zmarł w trakcie %1 r. lub po upływie %1 r. przed złożeniem zeznania podatkowego i "
             "podano kwotę na module \"##NazwaFormatkiZeznawik##\" trafiającą na odrębne zeznanie małżonka zmarłego - "
             "za osobę zmarłą nie składa się do urzędu skarbowego jej odrębnych zeznań. Usuń dane trafiające na odrębne "
             "zeznania.")
      .arg(2017);
}

QString KomunikatDaneMalzonkaZmarlego() {
  return QStringLiteral(
             "Określono, że małżonek zmarł w trakcie %1 r. lub po upływie %1 r. przed złożeniem zeznania podatkowego i "
             "podano dane na module \"##NazwaFormatkiZeznawik##\" trafiające na odrębne zeznanie małżonka zmarłego - "
             "za osobę zmarłą nie składa się do urzędu skarbowego jej odrębnych zeznań. Usuń dane trafiające na odrębne "
             "zeznania.")
      .arg(2017);
}

void SprawdzMalzonkaZmarlego(TZezNode* pItem, TKogoDane k) {
  auto* sub = dynamic_cast<TSubNode*>(pItem);
  // The settlement is reached through the item's holder, so an item that is not a TSubNode gets no
  // message.
  if (!sub || k != kdMal || !MalzonekZmarl(sub->GetHolder())) return;
  pItem->UserMessageCls()->Add(KomunikatMalzonekZmarl(), err_Mid);
}

TEnumRodzajRozliczenia GlosOsobno(TEnumRodzajRozliczenia pValue, bool pMalzonekMa, bool pPodatnikMa) {
  // The spouse test comes first, so a spouse's item forces separate filing even from a
  // single-parent settlement. With only a taxpayer's item, joint becomes separate and
  // single-parent becomes individual; with no items the value is kept.
  if (pMalzonekMa || (pValue == rroMalzonkowRazem && pPodatnikMa)) return rroMalzonkowOsobno;
  if (pValue == rroOsobySamotnieWychowujacejDziecko && pPodatnikMa) return rroPodatnika;
  return pValue;
}

bool ParaWylaczna(TSysNode* pNode, TZezBoolean* pA, TZezBoolean* pB) {
  // Only a tick triggers the exclusion. Unticking changes nothing and gives false, so both answers
  // may be off at once.
  if (pNode == pA && pA->Value()) {
    pB->SetValue(false);
    return true;
  }
  if (pNode == pB && pB->Value()) {
    pA->SetValue(false);
    return true;
  }
  return false;
}

void ZeznaniaDzialalnosci(THZestaw* pHolder, const std::function<void(THolder*, TKogoDane, bool)>& pFn) {
  if (!pHolder) return;
  const bool razem = pHolder->RodzajRozliczenia() == rroMalzonkowRazem;
  for (int i = 0; i < pHolder->Count(); ++i) {
    THolder* h = pHolder->GetItem(i);
    if (!h || !h->Form()) continue;
    if (dynamic_cast<THPIT36L*>(h)) {
      pFn(h, h->Kogo(), true);
    } else if (!dynamic_cast<THPITSkala*>(h)) {
      // Kinds other than PIT-36L and the PIT-36/PIT-37 holders carry no business income for this
      // purpose.
      continue;
    } else if (h->Kogo() == kdPod && razem) {
      // The joint return is held under the taxpayer, so the same holder is reported twice; without
      // the second call the spouse's items would not be rebuilt. A PIT-36L was handled above and
      // is reported once even in joint filing.
      pFn(h, kdPod, false);
      pFn(h, kdMal, false);
    } else {
      pFn(h, h->Kogo(), false);
    }
  }
}

TPITO* PITOOf(THolder* pHolder) { return pHolder ? dynamic_cast<TPITO*>(pHolder->Form()) : nullptr; }

std::vector<TPITO*> AneksyPITO(THolder* pReturn) {
  std::vector<TPITO*> out;
  for (int i = 0; pReturn; ++i) {
    THolder* h = pReturn->FHolder<THPITO>(kdUndef, false, i, rp_Default);
    if (!h) break;
    // A holder without an engine PIT/O is skipped but the scan goes on, so a position in the
    // result need not equal the annex index.
    if (TPITO* p = PITOOf(h)) out.push_back(p);
  }
  return out;
}

std::vector<THolder*> Zeznania(const THZestaw* pHolder, const THolderClass* pClass) {
  std::vector<THolder*> out;
  for (int i = 0; pHolder && pClass && i < pHolder->Count(); ++i) {
    THolder* h = pHolder->GetItem(i);
    if (pClass->IsOf(h) && h->Form()) out.push_back(h);
  }
  return out;
}

// Passing the last found index plus one as pOd continues a search. With annexes 0 to 2 and pOd =
// 1, the scan tests 1 and then 2; if both are refused, a new annex is requested at 3. *pNr stays
// untouched when nullptr is returned, and pPasuje never receives a null form.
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
  // A null field is accepted as well, so an answer that the item lacks is simply not written.
  if (pField && pBox) pField->UpdateField(pBox, false, false);
}

void Czytaj(TZezField* pField, TPoleFormularza* pBox) {
  if (pField && pBox) pField->Update(pBox, true);
}

void OdbudujPIT28A(THZestaw* pHolder, TKogoDane k, const TSciezkiPIT28A& pSc,
                   const std::function<bool(TPoleFormularza*)>& pMaDane,
                   const std::function<TPolaPIT28A(bool)>& pMake) {
  THolder* pit28 = pHolder ? pHolder->FHolder<THPIT28>(k, false, 0) : nullptr;
  if (!pit28) return;
  // The annexes are scanned once per column, so all domestic items are made before the foreign
  // ones. An annex with both columns filled gives two items.
  for (bool polska : {true, false}) {
    const QString& przychod = pSc.Przychod(polska);
    const QString& art17 = pSc.Art17(polska);
    for (int n = 0;; ++n) {
      THolder* a = pit28->FHolder<THPIT28A>(kdUndef, false, n);
      if (!a) break;
      TFormularz* f = a->Form();
      // A missing form or box reaches pMaDane as nullptr, so the predicate has to accept that.
      // Testing before pMake keeps empty annexes from producing blank items.
      if (!pMaDane(Pole(f, przychod)) && !pMaDane(Pole(f, art17))) continue;
      // When pMake yields only null fields, the three reads below do nothing.
      const TPolaPIT28A pola = pMake(polska);
      Czytaj(pola.Rodzaj, Pole(f, pSc.Rodzaj));
      Czytaj(pola.Przychod, Pole(f, przychod));
      Czytaj(pola.Art17, Pole(f, art17));
    }
  }
}

void ZapiszPIT28A(THZestaw* pHolder, TKogoDane k, bool pPolska, const TSciezkiPIT28A& pSc, const TPolaPIT28A& pPola) {
  THolder* pit28 = pHolder ? pHolder->FHolder<THPIT28>(k, true, 0) : nullptr;
  if (!pit28) return;
  const QString& przychod = pSc.Przychod(pPolska);
  const QString& art17 = pSc.Art17(pPolska);
  const QString rodzaj = pPola.Rodzaj ? Tekst(pPola.Rodzaj->AsVariant()) : QString();
  const auto pusty = [](TPoleFormularza* pBox) { return !pBox || pBox->Empty(); };
  // Only the item's own column has to be free, so a domestic and a foreign item of the same kind
  // can share one annex, and OdbudujPIT28A splits them again. Two domestic items of the same kind
  // with amounts need two annexes, since the first one fills the boxes.
  THolder* a = Zalacznik(pit28, THolderClass::Of<THPIT28A>(), 0, [&](TFormularz* f) {
    TPoleFormularza* r = Pole(f, pSc.Rodzaj);
    return r && Tekst(r->GetAsVariant()) == rodzaj && pusty(Pole(f, przychod)) && pusty(Pole(f, art17));
  });
  TFormularz* f = a ? a->Form() : nullptr;
  if (!f) return;
  // The kind is written even to a matched annex, because a newly made one does not have it yet.
  Zapisz(pPola.Rodzaj, Pole(f, pSc.Rodzaj));
  Zapisz(pPola.Przychod, Pole(f, przychod));
  Zapisz(pPola.Art17, Pole(f, art17));
}

void WyczyscPIT28A(const THZestaw* pHolder, const TSciezkiPIT28A& pSc) {
  for (THolder* h : Zeznania(pHolder, THolderClass::Of<THPIT28>())) {
    for (int n = 0;; ++n) {
      THolder* a = h->FHolder<THPIT28A>(kdUndef, false, n);
      if (!a) break;
      TFormularz* f = a->Form();
      if (!f) continue;
      // Annexes are emptied, not removed, so one that still holds its kind can be taken again by
      // ZapiszPIT28A. The art. 17 boxes have paths of their own and are emptied separately.
      if (TFormNode* w = f->FindMember(pSc.Wiersz)) w->SetDeepEmpty(true);
      for (const QString& p : {pSc.Art17Pl, pSc.Art17Zg}) {
        if (TPoleFormularza* b = Pole(f, p)) b->SetEmpty(true);
      }
    }
  }
}

}  // namespace zwk

TKogoDane TZwkKogoCollection::KogoOfItem(TZezNode* pItem) const {
  auto* kogo = dynamic_cast<TKogoNode*>(pItem);
  return kogo ? kogo->Kogo() : kdUndef;
}

// Ownership is asked through the virtual KogoOfItem, so a derived collection decides it. kdUndef
// is no wildcard here: it finds an item without a person.
TZezNode* TZwkKogoCollection::GetItemByKogo(TKogoDane pKogo) const {
  for (int i = 0; i < ItemCount(); ++i) {
    TZezNode* item = GetItemObject(i);
    if (KogoOfItem(item) == pKogo) return item;
  }
  return nullptr;
}

bool TZwkKogoCollection::HasItem(TKogoDane pKogo) const {
  // kdUndef means any person in this query, so it must be handled before GetItemByKogo, which
  // would look for an unowned item.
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

// Goes through the virtual one-argument form, so a topic overriding only that one gets a matching
// answer here too.
bool TZwkKogoCollection::HasData(TKogoDane pKogo, bool /*pLiniowy*/) { return HasData(pKogo); }

bool TZwkKogoCollection::HasNotNullItem(TKogoDane pKogo) {
  for (int i = 0; i < ItemCount(); ++i) {
    TZezNode* item = GetItemObject(i);
    // Unlike in HasData, kdUndef matches only items without a person.
    if (KogoOfItem(item) == pKogo && !item->DeepNull()) return true;
  }
  return false;
}

TZezNode* TZwkKogoCollection::AddKogo(TKogoDane /*pKogo*/) { return nullptr; }
