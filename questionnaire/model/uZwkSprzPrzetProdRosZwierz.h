#pragma once

// Revenue from the sale of processed plant and animal products, taxed as a
// lump sum at 2.0%, per person, domestic or foreign: the 2.0% rows of a
// PIT/28A of the person's PIT-28 whose kind of activity is the item's.

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkTopics.h"

#include <QStringList>

class TSprzPrzetProdRosZwierzRyczalt : public TSubNode, public virtual ISprzPrzetProdRosZwierzRyczalt {
 public:
  TSprzPrzetProdRosZwierzRyczalt(TSysNode* pParent, const QString& pTextId, bool pPolska)
      : TSubNode(pParent, pTextId), FPolska(pPolska) {}

  TZezText* RodzajDzialalnosci = nullptr;
  TZezCurrency* Przychod = nullptr;
  TZezCurrency* PrzychodArt17 = nullptr;

  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }
  bool Polska() const { return FPolska; }

  void CreateChilds() override;
  void Update() override;
  using TZezNode::Update;
  // The missing-revenue message (only while every error is checked) and
  // the deceased-spouse message.
  void CheckErrors() override;

  TKogoDane GetKogo() override { return FKogo; }
  bool GetPolska() override { return FPolska; }
  TIntf<IZezText> GetRodzajDzialalnosci() override { return TIntf<IZezText>(RodzajDzialalnosci); }
  TIntf<IZezCurrency> GetPrzychod() override { return TIntf<IZezCurrency>(Przychod); }
  TIntf<IZezCurrency> GetPrzychodArt17() override { return TIntf<IZezCurrency>(PrzychodArt17); }

 private:
  TKogoDane FKogo = kdUndef;
  bool FPolska;
};

class TSprzPrzetProdRosZwierzRyczaltCol : public TZwkKogoCollection, public virtual ISprzPrzetProdRosZwierzRyczaltCol {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;

  TKogoDane KogoOfItem(TZezNode* pItem) const override;
  TSprzPrzetProdRosZwierzRyczalt* Item(int pIndex) const;
  TIntf<ISprzPrzetProdRosZwierzRyczalt> AddPolska(TKogoDane pKogo) override;
  TIntf<ISprzPrzetProdRosZwierzRyczalt> AddZagranica(TKogoDane pKogo) override;
  bool HasData(TKogoDane pKogo) override { return TZwkKogoCollection::HasData(pKogo); }
  using TZwkKogoCollection::HasData;

  void Update() override;
  void UpdateForms() override;
  void ClearForms() override;
  // As the lump-sum business topic: the items go on separate returns.
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;

  // The member paths below a PIT/28A, for the tests.
  static QStringList SciezkiPIT28A();

 private:
  TSprzPrzetProdRosZwierzRyczalt* Make(TKogoDane pKogo, bool pPolska);
  void Reconstruct(TKogoDane pKogo);
  void Write(TKogoDane pKogo, bool pPolska);
};
