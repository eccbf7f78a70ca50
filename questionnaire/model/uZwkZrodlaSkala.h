#pragma once

// The shape that the income topics of the tax-scale return share: items of
// one person, domestic or foreign, in one collection; a domestic item writes
// the person's block of a row of PIT-36/PIT-37, a foreign item a section of
// a PIT/ZG of its country (part A: exemption with progression, part B:
// proportional deduction). What differs between topics (the boxes, the
// tests of a block or an annex) stays in the topic; the walks over the
// returns, the choice of a return, the method pair, the checks of a foreign
// item, the votes and the clearing of an advance when an item goes live
// here.

#include "questionnaire/model/uZwkTopics.h"

#include <functional>

class TFormNode;
class THolder;
class THZestaw;
class TPITSkala;

// An item of an income topic: its person and whether it is domestic, both
// fixed when it is made.
class TZwkZrodloItem : public TSubNode {
 public:
  TZwkZrodloItem(TSysNode* pParent, const QString& pTextId, bool pPolska)
      : TSubNode(pParent, pTextId), FPolska(pPolska) {}

  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }
  bool Polska() const { return FPolska; }

 private:
  TKogoDane FKogo = kdUndef;
  bool FPolska;
};

namespace zwk {

// The block at a position (0 the first) of a return's row pair.
TFormNode* WierszNr(TPITSkala* pPIT, const QString& pPara, int pNr);

// The returns a topic rebuilds its items from, in order: the taxpayer's
// return (found, not made) with its first block for the taxpayer and, in
// joint filing, its second block for the spouse; in separate filing the
// spouse's own return with its first block. pFn gets the person, the
// return's holder and the block's position.
void ZeznaniaDoOdbudowy(const THZestaw* pHolder, const std::function<void(TKogoDane, THolder*, int)>& pFn);

// The return of a domestic item of person k: the spouse's own in separate
// filing, else the taxpayer's; found or made as the kind pRoot votes for
// its person with pDefault (nullptr when none can be made).
THolder* ZeznanieKrajowe(THZestaw* pHolder, TZezNode* pRoot, TKogoDane k, TPITSkalaRodzajPowiazan pDefault);
// Person k's block of the row pair pWiersz of that return (nullptr when
// there is none).
TFormNode* BlokKrajowy(THZestaw* pHolder, TZezNode* pRoot, TKogoDane k, const QString& pWiersz,
                       TPITSkalaRodzajPowiazan pDefault);
// The return of a foreign item of person k: the taxpayer's in joint
// filing, else k's own; made as the kind pRoot votes for k with PIT-36 as
// the default.
THolder* ZeznanieZagraniczne(THZestaw* pHolder, TZezNode* pRoot, TKogoDane k);

// The method pair of a foreign item: proportional deduction ticked while
// progression is ticked unticks progression, and the other way round. True
// when it fired.
bool MetodaWylaczna(TSysNode* pNode, TZezBoolean* pProporcja, TZezBoolean* pProgresja);
// The two checks of a foreign item: no method while every error is checked
// (on pProporcja), and the country "Polska" (on pKraj).
void SprawdzZagraniczny(TSubNode* pItem, TZezText* pKraj, TZezBoolean* pProporcja, TZezBoolean* pProgresja);
// The advance of the source in every scale-advances item of the person
// (pNode: any node of the model tree).
void WyczyscZaliczke(TSysNode* pNode, TKogoDane pKogo, const QString& pZrodlo);

}  // namespace zwk

// The foreign item of a topic whose foreign answers are its base's (TBase,
// a TZwkZrodloItem made with its person's flag) and then the country, the
// method pair and the tax paid abroad, made in that order. The topic's
// class derives from it and adds its interface.
template <class TBase>
class TZwkZagranicznyItem : public TBase {
 public:
  TZwkZagranicznyItem(TSysNode* pParent, const QString& pTextId) : TBase(pParent, pTextId, false) {}

  TZezText* Kraj = nullptr;
  TZezBoolean* Proporcja = nullptr;
  TZezBoolean* Progresja = nullptr;
  TZezCurrency* Podatek = nullptr;

  void CreateChilds() override {
    TBase::CreateChilds();
    Kraj = TSysInterfaced::Make<TZezText>(this, QString());
    Proporcja = TSysInterfaced::Make<TZezBoolean>(this, QString());
    Progresja = TSysInterfaced::Make<TZezBoolean>(this, QString());
    Podatek = TSysInterfaced::Make<TZezCurrency>(this, QString());
  }
  // The method pair stays exclusive, then on to the base.
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override {
    if (this->ChangeNotificationProcessing()) return;
    {
      zwk::TProcessingGuard guard(this);
      zwk::MetodaWylaczna(Node, Proporcja, Progresja);
    }
    TBase::ChangeNotification(Sender, Node, Accept);
  }
  void Update() override {
    TBase::Update();
    for (TZezField* f : std::initializer_list<TZezField*>{Kraj, Proporcja, Progresja, Podatek}) f->Update(nullptr, true);
  }
  using TZezNode::Update;
  // The base's checks, then the method message and the "Polska" message.
  void CheckErrors() override {
    TBase::CheckErrors();
    zwk::SprawdzZagraniczny(this, Kraj, Proporcja, Progresja);
  }
};

// A collection of the shape: TItem derives from TZwkZrodloItem; TPolska and
// TZagranica are its domestic and foreign classes, named as the items'
// text identifiers.
template <class TItem, class TPolska, class TZagranica>
class TZwkZrodlaSkalaCol : public TZwkKogoCollection {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;

  TKogoDane KogoOfItem(TZezNode* pItem) const override {
    auto* item = dynamic_cast<TItem*>(pItem);
    return item ? item->Kogo() : kdUndef;
  }
  TItem* Item(int pIndex) const { return dynamic_cast<TItem*>(GetItemObject(pIndex)); }
  // The first domestic item of the person (nullptr for none).
  TPolska* PolskaOf(TKogoDane k) const {
    for (int i = 0; i < ItemCount(); ++i) {
      TItem* item = Item(i);
      if (item->Kogo() == k && item->Polska()) return dynamic_cast<TPolska*>(item);
    }
    return nullptr;
  }
  // An item of person k (any for kdUndef) of the kind asked: any when
  // pKraj equals pZagr, else domestic (pKraj) or foreign (pZagr).
  bool HasKind(TKogoDane k, bool pKraj, bool pZagr) const {
    for (int i = 0; i < ItemCount(); ++i) {
      TItem* item = Item(i);
      if (k != kdUndef && item->Kogo() != k) continue;
      if (pKraj == pZagr || (pKraj && item->Polska()) || (pZagr && !item->Polska())) return true;
    }
    return false;
  }

  // Rebuilt from the forms while the root reconstructs; else every item
  // rereads its answers.
  void Update() override {
    TRootNode* root = GetZeznawik();
    if (root && root->Reconstruction()) {
      Reconstruct();
      return;
    }
    for (int i = 0; i < ItemCount(); ++i) Item(i)->Update();
  }
  // The inherited pass, then the domestic items of the taxpayer and of the
  // spouse, then the foreign items of each.
  void UpdateForms() override {
    TZwkKogoCollection::UpdateForms();
    for (bool polska : {true, false}) {
      for (TKogoDane k : {kdPod, kdMal}) {
        for (int i = 0; i < ItemCount(); ++i) {
          TItem* item = Item(i);
          if (item->Kogo() != k || item->Polska() != polska) continue;
          if (polska) {
            WritePolska(dynamic_cast<TPolska*>(item));
          } else {
            WriteZagranica(dynamic_cast<TZagranica*>(item));
          }
        }
      }
    }
  }
  // A spouse's item of any kind asks for joint filing.
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override {
    return zwk::GlosRodzaj(pValue, HasKind(kdMal, true, true));
  }
  // A foreign item (of either person in joint filing) votes PIT-36, else a
  // domestic one PIT-37.
  TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) override {
    return zwk::GlosSkala(GetHolder(), pKD, pValue,
                          [this](TKogoDane k, bool pKraj, bool pZagr) { return HasKind(k, pKraj, pZagr); });
  }
  // An item that goes takes its person's advance of the topic's source
  // (ZrodloZaliczki) in the scale-advances items with it.
  void RemoveChild(TSysNode* Child) override {
    auto* item = dynamic_cast<TItem*>(Child);
    const TKogoDane kogo = item ? item->Kogo() : kdUndef;
    TZwkKogoCollection::RemoveChild(Child);
    if (item && !ZrodloZaliczki().isEmpty()) zwk::WyczyscZaliczke(this, kogo, ZrodloZaliczki());
  }

 protected:
  // The item made, announced and (when refused) deleted again.
  TItem* Make(TKogoDane pKogo, bool pPolska) {
    return dynamic_cast<TItem*>(AddItemVetoable([this, pKogo, pPolska]() -> TZezNode* {
      TItem* item = pPolska ? static_cast<TItem*>(TSysInterfaced::Make<TPolska>(this, ClassNameOf(typeid(TPolska))))
                            : static_cast<TItem*>(TSysInterfaced::Make<TZagranica>(this, ClassNameOf(typeid(TZagranica))));
      item->SetKogo(pKogo);
      return item;
    }));
  }
  TPolska* MakePolska(TKogoDane pKogo) { return dynamic_cast<TPolska*>(Make(pKogo, true)); }
  TZagranica* MakeZagranica(TKogoDane pKogo) { return dynamic_cast<TZagranica*>(Make(pKogo, false)); }

  // The walk over the returns of the reconstruction; the topic rebuilds
  // person k's items from the block at pNr of its row and from k's PIT/ZG
  // annexes below the return.
  void Reconstruct() {
    zwk::ZeznaniaDoOdbudowy(GetHolder(), [this](TKogoDane k, THolder* pRet, int pNr) { Rebuild(k, pRet, pNr); });
  }
  virtual void Rebuild(TKogoDane k, THolder* pReturn, int pNr) = 0;
  virtual void WritePolska(TPolska* pItem) = 0;
  virtual void WriteZagranica(TZagranica* pItem) = 0;
  // The scale-advances source an item's removal clears (none: empty).
  virtual QString ZrodloZaliczki() const { return QString(); }
};
