#pragma once

// Whether a person with lump-sum income uses the exemption under art. 21
// ust. 6-13: from the whole revenue, from a part of it, or not at all; the
// three answers are the three options of the choice on the person's PIT-28.
// One item per person; the model root adds it for every person with
// lump-sum modules, and it cannot be deleted while they exist.

#include "questionnaire/model/uZwkTopics.h"

#include <QStringList>

namespace ZeznawikIID {
inline const QUuid IOsobaKorzystaZeZwolnieniaArt21Ryczalt{QStringLiteral("{64CE7C40-9EED-415B-BF83-8C2E9E0B45A9}")};
inline const QUuid IOsobaKorzystaZeZwolnieniaArt21RyczaltCol{QStringLiteral("{55ACEA64-29BF-4EED-B090-F4F97D9A37B1}")};
}  // namespace ZeznawikIID

class IOsobaKorzystaZeZwolnieniaArt21Ryczalt : public virtual IZezNode {
 public:
  virtual TKogoDane GetKogo() = 0;
  virtual TIntf<IZezBoolean> GetTakOdCalosciPrzychodow() = 0;
  virtual TIntf<IZezBoolean> GetTakOdCzesciPrzychodow() = 0;
  virtual TIntf<IZezBoolean> GetNie() = 0;
};

class IOsobaKorzystaZeZwolnieniaArt21RyczaltCol : public virtual IZezCollection {
 public:
  // The person's item: the existing one, else a new one (nil when refused).
  virtual TIntf<IOsobaKorzystaZeZwolnieniaArt21Ryczalt> Add(TKogoDane pKogo) = 0;
  using IZezCollection::Add;
};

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
