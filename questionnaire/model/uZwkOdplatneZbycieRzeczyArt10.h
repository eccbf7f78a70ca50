#pragma once

// The paid disposal of things (art. 10): income from selling movables taxed
// on the scale, per person. A domestic item writes the person's block of
// the paid-disposal row of PIT-36; a foreign item the paid-disposal part of
// the other-sources-and-pensions section of a PIT/ZG of its country. The
// shape is the other sources topic's (uZwkInneZrodla.h).

#include "questionnaire/model/uZwkInneZrodla.h"

class TOdplatneZbycieRzeczyArt10 : public TZwkZrodloItem, public virtual IOdplatneZbycieRzeczyArt10 {
 public:
  TOdplatneZbycieRzeczyArt10(TSysNode* pParent, const QString& pTextId, bool pPolska)
      : TZwkZrodloItem(pParent, pTextId, pPolska) {}

  TZezCurrency* Przychod = nullptr;
  TZezCurrency* Koszty = nullptr;

  void CreateChilds() override;
  void Update() override;
  using TZezNode::Update;
  // The spouse's item while the spouse is marked as deceased.
  void CheckErrors() override;

  TKogoDane GetKogo() override { return Kogo(); }
  bool GetPolska() override { return Polska(); }
  TIntf<IZezCurrency> GetPrzychod() override { return TIntf<IZezCurrency>(Przychod); }
  TIntf<IZezCurrency> GetKoszty() override { return TIntf<IZezCurrency>(Koszty); }
};

class TOdplatneZbycieRzeczyArt10Polska : public TOdplatneZbycieRzeczyArt10 {
 public:
  TOdplatneZbycieRzeczyArt10Polska(TSysNode* pParent, const QString& pTextId)
      : TOdplatneZbycieRzeczyArt10(pParent, pTextId, true) {}
};

class TOdplatneZbycieRzeczyArt10Zagranica : public TZwkZagranicznyItem<TOdplatneZbycieRzeczyArt10>,
                                            public virtual IOdplatneZbycieRzeczyArt10Zagranica {
 public:
  using TZwkZagranicznyItem::TZwkZagranicznyItem;

  TIntf<IZezText> GetKraj() override { return TIntf<IZezText>(Kraj); }
  TIntf<IZezBoolean> GetProporcja() override { return TIntf<IZezBoolean>(Proporcja); }
  TIntf<IZezBoolean> GetProgresja() override { return TIntf<IZezBoolean>(Progresja); }
  TIntf<IZezCurrency> GetPodatek() override { return TIntf<IZezCurrency>(Podatek); }
};

class TOdplatneZbycieRzeczyArt10Col
    : public TZwkZrodlaSkalaCol<TOdplatneZbycieRzeczyArt10, TOdplatneZbycieRzeczyArt10Polska,
                                TOdplatneZbycieRzeczyArt10Zagranica>,
      public virtual IOdplatneZbycieRzeczyArt10Col {
 public:
  using TZwkZrodlaSkalaCol::TZwkZrodlaSkalaCol;

  // A person has one domestic item: asked again, the one there is comes
  // back.
  TIntf<IOdplatneZbycieRzeczyArt10> AddPolska(TKogoDane pKogo) override;
  TIntf<IOdplatneZbycieRzeczyArt10Zagranica> AddZagranica(TKogoDane pKogo) override;
  bool HasData(TKogoDane pKogo) override { return TZwkKogoCollection::HasData(pKogo); }
  using TZwkKogoCollection::HasData;

  void ClearForms() override;
  // Any item of the person votes PIT-36.
  TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) override;

  static const zwk::TInneZrodlaKsztalt& Ksztalt();

 protected:
  void Rebuild(TKogoDane k, THolder* pReturn, int pNr) override;
  void WritePolska(TOdplatneZbycieRzeczyArt10Polska* pItem) override;
  void WriteZagranica(TOdplatneZbycieRzeczyArt10Zagranica* pItem) override;
};
