#pragma once

// Income from rent, lease and similar contracts, per person: on the tax
// scale (a domestic item fills the person's rent row of PIT-36, a foreign
// one the rent section of a PIT/ZG) or as a lump sum on recorded revenue
// (every item fills the rent boxes of a PIT/28A of the person's PIT-28).

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkTopics.h"

#include <QStringList>

class THolder;
class TFormNode;
class TFormularz;

class TNajem : public TSubNode, public virtual INajem {
 public:
  TNajem(TSysNode* pParent, const QString& pTextId, bool pPolska) : TSubNode(pParent, pTextId), FPolska(pPolska) {}

  TZezCurrency* Przychod = nullptr;

  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }
  bool Polska() const { return FPolska; }

  void CreateChilds() override;
  // The inherited pass, then every answer reads back its bound box.
  void Update() override;
  using TZezNode::Update;
  // The answers in creation order.
  virtual std::vector<TZezField*> Pola() { return {Przychod}; }

  TKogoDane GetKogo() override { return FKogo; }
  bool GetPolska() override { return FPolska; }
  TIntf<IZezCurrency> GetPrzychod() override { return TIntf<IZezCurrency>(Przychod); }

 private:
  TKogoDane FKogo = kdUndef;
  bool FPolska;
};

class TNajemSkalaPolska : public TNajem, public virtual INajemSkalaPolska {
 public:
  TNajemSkalaPolska(TSysNode* pParent, const QString& pTextId) : TNajem(pParent, pTextId, true) {}

  TZezCurrency* Koszty = nullptr;
  TZezCurrency* Zaliczka = nullptr;

  void CreateChilds() override;
  std::vector<TZezField*> Pola() override { return {Przychod, Koszty, Zaliczka}; }

  TIntf<IZezCurrency> GetKoszty() override { return TIntf<IZezCurrency>(Koszty); }
  TIntf<IZezCurrency> GetZaliczka() override { return TIntf<IZezCurrency>(Zaliczka); }
};

class TNajemSkalaZagranica : public TNajem, public virtual INajemSkalaZagranica {
 public:
  TNajemSkalaZagranica(TSysNode* pParent, const QString& pTextId) : TNajem(pParent, pTextId, false) {}

  TZezText* Kraj = nullptr;
  TZezBoolean* Proporcja = nullptr;
  TZezBoolean* Progresja = nullptr;
  TZezCurrency* Koszty = nullptr;
  TZezCurrency* Podatek = nullptr;

  void CreateChilds() override;
  std::vector<TZezField*> Pola() override { return {Przychod, Kraj, Proporcja, Progresja, Koszty, Podatek}; }
  // The method pair stays exclusive, then on to the parent.
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  // The method message (only while every error is checked) and the
  // "Polska" message.
  void CheckErrors() override;

  TIntf<IZezText> GetKraj() override { return TIntf<IZezText>(Kraj); }
  TIntf<IZezBoolean> GetProporcja() override { return TIntf<IZezBoolean>(Proporcja); }
  TIntf<IZezBoolean> GetProgresja() override { return TIntf<IZezBoolean>(Progresja); }
  TIntf<IZezCurrency> GetKoszty() override { return TIntf<IZezCurrency>(Koszty); }
  TIntf<IZezCurrency> GetPodatek() override { return TIntf<IZezCurrency>(Podatek); }
};

class TNajemRyczalt : public TNajem, public virtual INajemRyczalt {
 public:
  TNajemRyczalt(TSysNode* pParent, const QString& pTextId, bool pPolska) : TNajem(pParent, pTextId, pPolska) {}

  TZezText* RodzajDzialalnosci = nullptr;
  TZezCurrency* PrzychodArt17 = nullptr;

  void CreateChilds() override;
  std::vector<TZezField*> Pola() override { return {Przychod, RodzajDzialalnosci, PrzychodArt17}; }
  // The missing-revenue message (only while every error is checked) and
  // the deceased-spouse message.
  void CheckErrors() override;

  TIntf<IZezText> GetRodzajDzialalnosci() override { return TIntf<IZezText>(RodzajDzialalnosci); }
  TIntf<IZezCurrency> GetPrzychodArt17() override { return TIntf<IZezCurrency>(PrzychodArt17); }
};

// The collections' shared part: items of one person each.
class TNajemCol : public TZwkKogoCollection {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;
  TKogoDane KogoOfItem(TZezNode* pItem) const override;
  TNajem* Item(int pIndex) const;
};

class TNajemSkalaCol : public TNajemCol, public virtual INajemSkalaCol {
 public:
  using TNajemCol::TNajemCol;

  // A person has one rent row: asking for a second domestic item gives the
  // existing one.
  TIntf<INajemSkalaPolska> AddPolska(TKogoDane pKogo) override;
  TIntf<INajemSkalaZagranica> AddZagranica(TKogoDane pKogo) override;
  bool HasData(TKogoDane pKogo) override { return TZwkKogoCollection::HasData(pKogo); }
  using TZwkKogoCollection::HasData;

  void Update() override;
  void UpdateForms() override;
  void ClearForms() override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;
  TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) override;

  // The member paths, for the tests: below a person's rent row and below a
  // PIT/ZG.
  static QStringList SciezkiWiersza();
  static QStringList SciezkiPITZG();

 private:
  TNajem* Make(TKogoDane pKogo, bool pPolska);
  void Reconstruct(TKogoDane pKogo, THolder* pReturn, int pNr);
  void WritePolska(TKogoDane pKogo);
  void WriteZagranica(TKogoDane pKogo);
};

class TNajemRyczaltCol : public TNajemCol, public virtual INajemRyczaltCol {
 public:
  using TNajemCol::TNajemCol;

  TIntf<INajemRyczalt> AddPolska(TKogoDane pKogo) override;
  TIntf<INajemRyczalt> AddZagranica(TKogoDane pKogo) override;
  bool HasData(TKogoDane pKogo) override { return TZwkKogoCollection::HasData(pKogo); }
  using TZwkKogoCollection::HasData;

  void Update() override;
  void UpdateForms() override;
  void ClearForms() override;
  // A spouse's item asks for joint filing unless the settlement is
  // separate; no vote on the return.
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;

  // The member paths below a PIT/28A, for the tests.
  static QStringList SciezkiPIT28A();

 private:
  TNajemRyczalt* Make(TKogoDane pKogo, bool pPolska);
  void Reconstruct(TKogoDane pKogo);
  void Write(TKogoDane pKogo, bool pPolska);
};
