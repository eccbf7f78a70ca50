#pragma once

// Whether a person with lump-sum income uses the exemption under art. 21
// ust. 6-13: from the whole revenue, from a part of it, or not at all; the
// three answers are the three options of the choice on the person's PIT-28.
// One item per person; the model root adds it for every person with
// lump-sum modules, and it cannot be deleted while they exist.

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkTopics.h"

#include <QStringList>

class TOsobaKorzystaZeZwolnieniaArt21Ryczalt : public TSubNode, public virtual IOsobaKorzystaZeZwolnieniaArt21Ryczalt {
 public:
  using TSubNode::TSubNode;

  TZezBoolean* TakOdCalosciPrzychodow = nullptr;
  TZezBoolean* TakOdCzesciPrzychodow = nullptr;
  TZezBoolean* Nie = nullptr;

  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }

  void CreateChilds() override;
  void Update() override;
  using TZezNode::Update;
  // Refused (with a message) while the person has another lump-sum module.
  void Delete() override;

  TKogoDane GetKogo() override { return FKogo; }
  TIntf<IZezBoolean> GetTakOdCalosciPrzychodow() override { return TIntf<IZezBoolean>(TakOdCalosciPrzychodow); }
  TIntf<IZezBoolean> GetTakOdCzesciPrzychodow() override { return TIntf<IZezBoolean>(TakOdCzesciPrzychodow); }
  TIntf<IZezBoolean> GetNie() override { return TIntf<IZezBoolean>(Nie); }

 private:
  TKogoDane FKogo = kdUndef;
};

class TOsobaKorzystaZeZwolnieniaArt21RyczaltCol : public TZwkKogoCollection,
                                                  public virtual IOsobaKorzystaZeZwolnieniaArt21RyczaltCol {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;

  TKogoDane KogoOfItem(TZezNode* pItem) const override;
  int GetItemMax() override { return 2; }
  const TZezNodeClass* GetItemClass() override { return TZezNodeClass::Of<TOsobaKorzystaZeZwolnieniaArt21Ryczalt>(); }
  TIntf<IOsobaKorzystaZeZwolnieniaArt21Ryczalt> Add(TKogoDane pKogo) override;
  using TZezCollection::Add;
  TZezNode* AddKogo(TKogoDane pKogo) override;
  TOsobaKorzystaZeZwolnieniaArt21Ryczalt* ItemOfKogo(TKogoDane pKogo) const;

  void Update() override;
  void UpdateForms() override;
  void ClearForms() override;
  // A spouse's item with an answer asks for joint filing unless the
  // settlement is separate.
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;

  // The member paths on a PIT-28, for the tests.
  static QStringList Sciezki();
};
