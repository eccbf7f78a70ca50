#pragma once

// The employment topic: income from an employment or service relationship,
// per person. A domestic item writes the person's block of the employment
// row of PIT-36/PIT-37; a foreign item writes the employment section of a
// PIT/ZG for its country, part A (exemption with progression) or part B
// (proportional deduction, with the tax paid abroad).

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkTopics.h"

class THolder;
class TFormNode;

class TStosunekPracy : public TSubNode, public virtual IStosunekPracy {
 public:
  TStosunekPracy(TSysNode* pParent, const QString& pTextId);

  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }
  bool Polska() const { return FPolska; }

  TZezCurrency* Przychod = nullptr;
  TZezCurrency* Przychod50Proc = nullptr;
  TZezCurrency* Koszty = nullptr;
  TZezCurrency* Koszty50Proc = nullptr;
  TZezBoolean* IloscSPJeden = nullptr;
  TZezBoolean* IloscSPWiele = nullptr;
  TZezBoolean* InfoDojazdZDojazdem = nullptr;
  TZezBoolean* InfoDojazdBezDojazdu = nullptr;
  TZezBoolean* DodatekZaRozlakeByl = nullptr;
  TZezBoolean* DodatekZaRozlakeNieByl = nullptr;
  TZezCurrency* KosztyBilety = nullptr;
  TZezCurrency* KosztyFaktyczne = nullptr;
  TZezCurrency* Dochod = nullptr;
  TZezCurrency* Strata = nullptr;
  TZezCurrency* Zaliczka = nullptr;

  void CreateChilds() override;
  // The exclusive pairs, then on to the parent; nested notifications of
  // the item's own changes are not looked at.
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  // The inherited pass, then every answer reads back its box.
  void Update() override;
  using TZezNode::Update;

  // IStosunekPracy
  TKogoDane GetKogo() override { return FKogo; }
  bool GetPolska() override { return FPolska; }
  TIntf<IZezCurrency> GetPrzychod() override { return TIntf<IZezCurrency>(Przychod); }
  TIntf<IZezCurrency> GetPrzychod50Proc() override { return TIntf<IZezCurrency>(Przychod50Proc); }
  TIntf<IZezCurrency> GetKoszty() override { return TIntf<IZezCurrency>(Koszty); }
  TIntf<IZezCurrency> GetKoszty50Proc() override { return TIntf<IZezCurrency>(Koszty50Proc); }
  TIntf<IZezBoolean> GetIloscSPJeden() override { return TIntf<IZezBoolean>(IloscSPJeden); }
  TIntf<IZezBoolean> GetIloscSPWiele() override { return TIntf<IZezBoolean>(IloscSPWiele); }
  TIntf<IZezBoolean> GetInfoDojazdZDojazdem() override { return TIntf<IZezBoolean>(InfoDojazdZDojazdem); }
  TIntf<IZezBoolean> GetInfoDojazdBezDojazdu() override { return TIntf<IZezBoolean>(InfoDojazdBezDojazdu); }
  TIntf<IZezBoolean> GetDodatekZaRozlakeByl() override { return TIntf<IZezBoolean>(DodatekZaRozlakeByl); }
  TIntf<IZezBoolean> GetDodatekZaRozlakeNieByl() override { return TIntf<IZezBoolean>(DodatekZaRozlakeNieByl); }
  TIntf<IZezCurrency> GetKosztyBilety() override { return TIntf<IZezCurrency>(KosztyBilety); }
  TIntf<IZezCurrency> GetKosztyFaktyczne() override { return TIntf<IZezCurrency>(KosztyFaktyczne); }
  TIntf<IZezCurrency> GetDochod() override { return TIntf<IZezCurrency>(Dochod); }
  TIntf<IZezCurrency> GetStrata() override { return TIntf<IZezCurrency>(Strata); }
  TIntf<IZezCurrency> GetZaliczka() override { return TIntf<IZezCurrency>(Zaliczka); }

 protected:
  // The method pair of a foreign item (nothing here); true when it fired.
  virtual bool ApplyOwnPair(TSysNode* /*Node*/) { return false; }
  bool FPolska = true;

 private:
  TKogoDane FKogo = kdUndef;
};

class TStosunekPracyZagranica : public TStosunekPracy, public virtual IStosunekPracyZagranica {
 public:
  TStosunekPracyZagranica(TSysNode* pParent, const QString& pTextId);

  TZezText* Kraj = nullptr;
  TZezBoolean* Proporcja = nullptr;
  TZezBoolean* Progresja = nullptr;
  TZezCurrency* Podatek = nullptr;

  void CreateChilds() override;
  void Update() override;
  using TZezNode::Update;
  // The method message (only while every error is checked) and the
  // "Polska" message.
  void CheckErrors() override;

  TIntf<IZezText> GetKraj() override { return TIntf<IZezText>(Kraj); }
  TIntf<IZezBoolean> GetProporcja() override { return TIntf<IZezBoolean>(Proporcja); }
  TIntf<IZezBoolean> GetProgresja() override { return TIntf<IZezBoolean>(Progresja); }
  TIntf<IZezCurrency> GetPodatek() override { return TIntf<IZezCurrency>(Podatek); }

 protected:
  bool ApplyOwnPair(TSysNode* Node) override;
};

class TStosunekPracyCol : public TZwkKogoCollection, public virtual IStosunekPracyCol {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;

  TKogoDane KogoOfItem(TZezNode* pItem) const override;
  TStosunekPracy* Item(int pIndex) const;

  // A person has one domestic item: asked again, the one there is comes
  // back (two items would write the same block in turn).
  TIntf<IStosunekPracy> AddPolska(TKogoDane pKogo) override;
  TIntf<IStosunekPracyZagranica> AddZagranica(TKogoDane pKogo) override;
  bool HasData(TKogoDane pKogo) override { return TZwkKogoCollection::HasData(pKogo); }
  using TZwkKogoCollection::HasData;
  // An item of person k (any for kdUndef) that is of the kind asked: any
  // when pKraj equals pZagr, else domestic (pKraj) or foreign (pZagr).
  bool HasKind(TKogoDane k, bool pKraj, bool pZagr) const;
  // The first domestic item of the person (nullptr for none).
  TStosunekPracy* PolskaOf(TKogoDane k) const;

  void Update() override;
  void UpdateForms() override;
  void ClearForms() override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;
  TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) override;
  // An employment item that goes takes its person's employment advance
  // with it.
  void RemoveChild(TSysNode* Child) override;

  // The member paths the topic writes, for the tests: below a person's
  // block of the employment row, and below a PIT/ZG (part A and B).
  static QStringList SciezkiPITSkala();
  static QStringList SciezkiPITZG();

 private:
  TStosunekPracy* Make(TKogoDane pKogo, bool pPolska);
  void Reconstruct();
  void RebuildPolska(TKogoDane pKogo, TFormNode* pBlok);
  void RebuildZagranica(TKogoDane pKogo, THolder* pReturn);
  void WritePolska(TKogoDane pKogo);
  void WriteZagranica(TKogoDane pKogo);
};
