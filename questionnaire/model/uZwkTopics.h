#pragma once

// What the topics of the questionnaire share: the collection of items that
// each belong to one person, and the way a topic reaches a box of a form
// (a per-person column of a return, a member path below it).

#include "questionnaire/model/TZezCollection.h"
#include "questionnaire/model/TZezField.h"

#include <QString>

#include <functional>
#include <vector>

class TFormNode;
class TFormularz;
class THolder;
class THZestaw;
struct THolderClass;
class TPITO;
class TPITSkala;
class TPoleFormularza;

namespace zwk {

// The column of person k in a per-person pair of a return: the first child
// that belongs to k, else the second (nullptr when the pair is missing).
TFormNode* OsobaWParze(TFormNode* pPara, TKogoDane k);
// The box at the member path below pNode (nullptr when there is none or it
// is no box).
TPoleFormularza* Pole(TFormNode* pNode, const QString& pPath);
// The column of person k of the return's pair with that member name.
TFormNode* Wiersz(TPITSkala* pPIT, const QString& pPara, TKogoDane k);
// The PIT-36/PIT-37 holders below the set holder (each with its engine
// return), in list order.
std::vector<THolder*> ZeznaniaSkala(const THZestaw* pHolder);
// The engine return behind a PIT-36/PIT-37 holder.
TPITSkala* PITSkalaOf(const THolder* pHolder);
// The return's kind option PIT-36 is chosen.
bool JestPIT36(TPITSkala* pPIT);
// The other person of a couple.
inline TKogoDane Drugi(TKogoDane k) { return k == kdMal ? kdPod : kdMal; }
// The person's word in the messages: "podatnika", "małżonka".
QString SlowoOsoby(TKogoDane k);

// A country answer that names Poland: lower-cased and trimmed "polska".
bool KrajPolska(const QString& pKraj);
// The message of a foreign item whose country is Poland.
QString KomunikatKrajPolska();

// The text of an answer's or a box's value (empty for none).
inline QString Tekst(const QVariant& v) { return v.isValid() ? v.toString() : QString(); }

// An income topic's settlement-kind vote: a spouse's item turns an
// individual, single-parent or undecided settlement into a joint one.
TEnumRodzajRozliczenia GlosRodzaj(TEnumRodzajRozliczenia pValue, bool pMalzonekMa);
// An income topic's return-type vote for person pKD (both persons in joint
// filing): a foreign item gives PIT-36, else a domestic one PIT-37, else
// pValue. pHasKind(k, domestic, foreign) asks the topic's items.
TPITSkalaRodzajPowiazan GlosSkala(const THZestaw* pHolder, TKogoDane pKD, TPITSkalaRodzajPowiazan pValue,
                                  const std::function<bool(TKogoDane, bool, bool)>& pHasKind);
// The PIT/ZG of person k below the return for a foreign item: the first
// whose country is pKraj and that pWolny accepts, else one appended after
// the last (nullptr when none can be made).
THolder* ZalacznikZG(THolder* pReturn, TKogoDane k, const QString& pKraj,
                     const std::function<bool(TFormularz*)>& pWolny);

// Two answers of which at most one is ticked: when pNode is one of them
// and it is ticked, the other is unticked and the answer is true.
bool ParaWylaczna(TSysNode* pNode, TZezBoolean* pA, TZezBoolean* pB);

// The node's ChangeNotificationProcessing on for a scope, off again at its
// end whatever happens: the node then passes no notification up.
class TProcessingGuard {
 public:
  explicit TProcessingGuard(TSysNode* pNode) : FNode(pNode) { FNode->SetChangeNotificationProcessing(true); }
  ~TProcessingGuard() { FNode->SetChangeNotificationProcessing(false); }
  TProcessingGuard(const TProcessingGuard&) = delete;
  TProcessingGuard& operator=(const TProcessingGuard&) = delete;

 private:
  TSysNode* FNode;
};

// The spouse of the attached settlement is marked as deceased (the
// identification data of the set's taxpayers record).
bool MalzonekZmarl(const THZestaw* pHolder);
// The message of a module whose data go on a separate return of a deceased
// spouse ("##NazwaFormatkiZeznawik##" left for the user interface).
QString KomunikatMalzonekZmarl();
// The messages of an amount (M1) and of other data (M2) of a module bound
// for a separate return of a deceased spouse.
QString KomunikatKwotaMalzonkaZmarlego();
QString KomunikatDaneMalzonkaZmarlego();
// That message on pItem, err_Mid, when k is the spouse and the spouse is
// marked as deceased.
void SprawdzMalzonkaZmarlego(TZezNode* pItem, TKogoDane k);
// The settlement-kind vote of a topic whose items go on a person's own
// return that a joint return cannot carry (lump sum, flat rate): a
// spouse's item, or a taxpayer's item of a joint settlement, gives
// separate filing; a taxpayer's item turns a single-parent settlement into
// an individual one.
TEnumRodzajRozliczenia GlosOsobno(TEnumRodzajRozliczenia pValue, bool pMalzonekMa, bool pPodatnikMa);
// The returns that carry business income, for a rebuild, in the set
// holder's list order: a PIT-36L with its person and pLiniowy true; a
// PIT-36/PIT-37 with its person, the taxpayer's in joint filing with the
// taxpayer and then the spouse. pFn gets the return, the person and
// pLiniowy; returns without a form and of other kinds are passed over.
void ZeznaniaDzialalnosci(THZestaw* pHolder, const std::function<void(THolder*, TKogoDane, bool)>& pFn);
// The engine PIT/O behind a PIT/O holder (nullptr for none).
TPITO* PITOOf(THolder* pHolder);
// The PIT/O annexes below a return (of any person), in list order.
std::vector<TPITO*> AneksyPITO(THolder* pReturn);
// The holders of class pClass directly below the set holder, in list order.
std::vector<THolder*> Zeznania(const THZestaw* pHolder, const THolderClass* pClass);
// The annex of class pClass below pReturn (annexes of any person, counted
// from 0): the first from index pOd on that pPasuje accepts, else a new one
// made after the last; *pNr (when given) gets its index. nullptr when none
// can be made.
THolder* Zalacznik(THolder* pReturn, const THolderClass* pClass, int pOd,
                   const std::function<bool(TFormularz*)>& pPasuje, int* pNr = nullptr);
// A box that is missing or empty as the questionnaire sees it.
bool PustyDlaZeznawika(TPoleFormularza* pBox);
// A box that is missing or holds no data of the user's own.
bool BezDanychUzytkownika(TPoleFormularza* pBox);

// UpdateField (box, false, false) when the box exists.
void Zapisz(TZezField* pField, TPoleFormularza* pBox);
// Update (box, true) when the box exists.
void Czytaj(TZezField* pField, TPoleFormularza* pBox);

// The member paths below a PIT/28A of a lump-sum item with a kind of
// activity, a revenue and an art. 17 revenue: the kind box, the revenue
// row, and each amount's domestic and foreign column.
struct TSciezkiPIT28A {
  QString Rodzaj;
  QString Wiersz;
  QString PrzychodPl, PrzychodZg;
  QString Art17Pl, Art17Zg;

  const QString& Przychod(bool pPolska) const { return pPolska ? PrzychodPl : PrzychodZg; }
  const QString& Art17(bool pPolska) const { return pPolska ? Art17Pl : Art17Zg; }
};
// The answers of such an item (all nullptr for an item not made).
struct TPolaPIT28A {
  TZezField* Rodzaj = nullptr;
  TZezField* Przychod = nullptr;
  TZezField* Art17 = nullptr;
};
// The rebuild of person k's items from the PIT/28A annexes of k's PIT-28
// (found, not made): the domestic column, then the foreign one; an annex
// whose revenue or art. 17 box of the column pMaDane accepts gets an item
// from pMake (with the column's kind) that reads the three boxes.
void OdbudujPIT28A(THZestaw* pHolder, TKogoDane k, const TSciezkiPIT28A& pSc,
                   const std::function<bool(TPoleFormularza*)>& pMaDane,
                   const std::function<TPolaPIT28A(bool)>& pMake);
// The item's answers written into a PIT/28A of k's PIT-28 (made when
// missing): the first annex whose kind is the item's and whose two boxes
// of the column are empty, else a new one.
void ZapiszPIT28A(THZestaw* pHolder, TKogoDane k, bool pPolska, const TSciezkiPIT28A& pSc, const TPolaPIT28A& pPola);
// The revenue row and both art. 17 boxes emptied in every PIT/28A of every
// PIT-28 of the set.
void WyczyscPIT28A(const THZestaw* pHolder, const TSciezkiPIT28A& pSc);

}  // namespace zwk

// A topic collection whose items each belong to one person. The queries the
// model root and the other topics ask of a topic live here, so that they
// can be asked of every topic, also of one whose items are not built yet.
class TZwkKogoCollection : public TZezCollection {
 public:
  using TZezCollection::TZezCollection;

  // The person of an item (kdUndef for none).
  virtual TKogoDane KogoOfItem(TZezNode* pItem) const;
  // The first item of the person in list order (nullptr for none).
  TZezNode* GetItemByKogo(TKogoDane pKogo) const;
  // Some item of the person (any person for kdUndef).
  bool HasItem(TKogoDane pKogo) const;
  // Some item of the person (any for kdUndef) is not deep-empty.
  virtual bool HasData(TKogoDane pKogo);
  // The variant of business-like topics: with pLiniowy the flat-rate
  // items only, else the others; the base does not tell them apart.
  virtual bool HasData(TKogoDane pKogo, bool pLiniowy);
  // Some item of the person is not deep-null.
  bool HasNotNullItem(TKogoDane pKogo);
  // Makes an item for the person where the topic has such items (nil in the
  // base, and when the root refused it).
  virtual TZezNode* AddKogo(TKogoDane pKogo);
};

// A topic collection of one item class TItem (with Kogo and SetKogo), each
// item of one person, made as the collection's item class.
template <class TItem>
class TZwkKogoColOf : public TZwkKogoCollection {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;

  TKogoDane KogoOfItem(TZezNode* pItem) const override {
    auto* item = dynamic_cast<TItem*>(pItem);
    return item ? item->Kogo() : kdUndef;
  }
  TItem* Item(int pIndex) const { return dynamic_cast<TItem*>(GetItemObject(pIndex)); }
  const TZezNodeClass* GetItemClass() override { return TZezNodeClass::Of<TItem>(); }
  TZezNode* AddKogo(TKogoDane pKogo) override { return Make(pKogo); }

 protected:
  // The item made for the person, announced and (when refused) deleted
  // again (nullptr then).
  TItem* Make(TKogoDane pKogo) {
    return dynamic_cast<TItem*>(AddItemVetoable([this, pKogo]() -> TZezNode* {
      auto* item = TSysInterfaced::Make<TItem>(this, GetItemClass()->Name);
      item->SetKogo(pKogo);
      return item;
    }));
  }
};
