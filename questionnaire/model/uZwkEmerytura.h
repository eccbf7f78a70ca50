#pragma once

// The pensions topic: old-age and disability pensions, per person. A
// domestic item writes the person's block of the pension row of
// PIT-36/PIT-37 and the two pension amounts of the other-sources row; a
// foreign item writes the other-sources-and-pensions section of a PIT/ZG for
// its country, part A (exemption with progression) or part B (proportional
// deduction, with the tax paid abroad).

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkTopics.h"

class THolder;
class TFormNode;

class TEmerytura : public TSubNode, public virtual IEmerytura {
 public:
  TEmerytura(TSysNode* pParent, const QString& pTextId, bool pPolska);

  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }
  bool Polska() const { return FPolska; }

  TKogoDane GetKogo() override { return FKogo; }
  bool GetPolska() override { return FPolska; }

 private:
  TKogoDane FKogo = kdUndef;
  bool FPolska;
};

class TEmeryturaPolska : public TEmerytura, public virtual IEmeryturaPolska {
 public:
  TEmeryturaPolska(TSysNode* pParent, const QString& pTextId) : TEmerytura(pParent, pTextId, true) {}

  TZezCurrency* Przychod = nullptr;
  TZezCurrency* Nieubruttowiona = nullptr;
  TZezCurrency* Ubruttowiona = nullptr;
  TZezCurrency* Zaliczka = nullptr;

  void CreateChilds() override;
  void Update() override;
  using TZezNode::Update;

  TIntf<IZezCurrency> GetPrzychod() override { return TIntf<IZezCurrency>(Przychod); }
  TIntf<IZezCurrency> GetNieubruttowiona() override { return TIntf<IZezCurrency>(Nieubruttowiona); }
  TIntf<IZezCurrency> GetUbruttowiona() override { return TIntf<IZezCurrency>(Ubruttowiona); }
  TIntf<IZezCurrency> GetZaliczka() override { return TIntf<IZezCurrency>(Zaliczka); }
};

class TEmeryturaZagranica : public TEmerytura, public virtual IEmeryturaZagranica {
 public:
  TEmeryturaZagranica(TSysNode* pParent, const QString& pTextId) : TEmerytura(pParent, pTextId, false) {}

  TZezText* Kraj = nullptr;
  TZezBoolean* Progresja = nullptr;
  TZezBoolean* Proporcja = nullptr;
  TZezCurrency* Nieubruttowiona = nullptr;
  TZezCurrency* Ubruttowiona = nullptr;
  TZezCurrency* Podatek = nullptr;

  void CreateChilds() override;
  // The method pair stays exclusive, then on to the parent.
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  void Update() override;
  using TZezNode::Update;
  // The method message (only while every error is checked) and the
  // "Polska" message.
  void CheckErrors() override;

  TIntf<IZezText> GetKraj() override { return TIntf<IZezText>(Kraj); }
  TIntf<IZezBoolean> GetProgresja() override { return TIntf<IZezBoolean>(Progresja); }
  TIntf<IZezBoolean> GetProporcja() override { return TIntf<IZezBoolean>(Proporcja); }
  TIntf<IZezCurrency> GetNieubruttowiona() override { return TIntf<IZezCurrency>(Nieubruttowiona); }
  TIntf<IZezCurrency> GetUbruttowiona() override { return TIntf<IZezCurrency>(Ubruttowiona); }
  TIntf<IZezCurrency> GetPodatek() override { return TIntf<IZezCurrency>(Podatek); }
};

class TEmeryturaCol : public TZwkKogoCollection, public virtual IEmeryturaCol {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;

  TKogoDane KogoOfItem(TZezNode* pItem) const override;
  TEmerytura* Item(int pIndex) const;

  TIntf<IEmeryturaPolska> AddPolska(TKogoDane pKogo) override;
  TIntf<IEmeryturaZagranica> AddZagranica(TKogoDane pKogo) override;
  bool HasData(TKogoDane pKogo) override { return TZwkKogoCollection::HasData(pKogo); }
  using TZwkKogoCollection::HasData;
  // An item of person k (any for kdUndef) of the kind asked: any when pKraj
  // equals pZagr, else domestic (pKraj) or foreign (pZagr); for pZagr a
  // domestic item with a grossed-up amount counts as well.
  bool HasKind(TKogoDane k, bool pKraj, bool pZagr) const;

  void Update() override;
  void UpdateForms() override;
  void ClearForms() override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;
  TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) override;
  // A pension item that goes takes its person's domestic-pension advance
  // with it.
  void RemoveChild(TSysNode* Child) override;

  // The member paths the topic writes, for the tests: below a person's
  // block of the pension row, of the other-sources row, and below a PIT/ZG.
  static QStringList SciezkiEmerytura();
  static QStringList SciezkiInneZrodla();
  static QStringList SciezkiPITZG();

 private:
  TEmerytura* Make(TKogoDane pKogo, bool pPolska);
  void Reconstruct();
  void RebuildPolska(TKogoDane pKogo, TFormNode* pEmer, TFormNode* pInne, bool pR36);
  void RebuildZagranica(TKogoDane pKogo, THolder* pReturn);
  void WritePolska(TKogoDane pKogo);
  void WriteZagranica(TKogoDane pKogo);
};
