#pragma once

// The author's rights topic: income from author's rights and related
// rights, per person. A person has one domestic item, which writes the
// person's block of the author's-rights row of PIT-36/PIT-37; a foreign item
// writes the rights section of a PIT/ZG of its country, part B also the tax
// paid abroad and the shares that qualify for the abolition relief (the
// whole income and tax, or the share of each amount the user states).

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkZrodlaSkala.h"

#include <QStringList>

class TPrawaAutorskie : public TZwkZrodloItem, public virtual IPrawaAutorskie {
 public:
  TPrawaAutorskie(TSysNode* pParent, const QString& pTextId, bool pPolska) : TZwkZrodloItem(pParent, pTextId, pPolska) {}

  TZezCurrency* Przychod = nullptr;
  TZezCurrency* Przychod50Proc = nullptr;
  TZezCurrency* Koszty = nullptr;
  TZezCurrency* Koszty50Proc = nullptr;

  void CreateChilds() override;
  void Update() override;
  using TZezNode::Update;

  TKogoDane GetKogo() override { return Kogo(); }
  bool GetPolska() override { return Polska(); }
  TIntf<IZezCurrency> GetPrzychod() override { return TIntf<IZezCurrency>(Przychod); }
  TIntf<IZezCurrency> GetPrzychod50Proc() override { return TIntf<IZezCurrency>(Przychod50Proc); }
  TIntf<IZezCurrency> GetKoszty() override { return TIntf<IZezCurrency>(Koszty); }
  TIntf<IZezCurrency> GetKoszty50Proc() override { return TIntf<IZezCurrency>(Koszty50Proc); }
};

class TPrawaAutorskiePolska : public TPrawaAutorskie, public virtual IPrawaAutorskiePolska {
 public:
  TPrawaAutorskiePolska(TSysNode* pParent, const QString& pTextId) : TPrawaAutorskie(pParent, pTextId, true) {}

  TZezCurrency* Dochod = nullptr;
  TZezCurrency* Strata = nullptr;
  TZezCurrency* Zaliczka = nullptr;

  void CreateChilds() override;
  void Update() override;
  using TZezNode::Update;

  TIntf<IZezCurrency> GetDochod() override { return TIntf<IZezCurrency>(Dochod); }
  TIntf<IZezCurrency> GetStrata() override { return TIntf<IZezCurrency>(Strata); }
  TIntf<IZezCurrency> GetZaliczka() override { return TIntf<IZezCurrency>(Zaliczka); }
};

class TPrawaAutorskieZagranica : public TPrawaAutorskie, public virtual IPrawaAutorskieZagranica {
 public:
  TPrawaAutorskieZagranica(TSysNode* pParent, const QString& pTextId) : TPrawaAutorskie(pParent, pTextId, false) {}

  TZezText* Kraj = nullptr;
  TZezBoolean* Proporcja = nullptr;
  TZezBoolean* Progresja = nullptr;
  TZezBoolean* UlgaAbolObliczanie = nullptr;
  TZezCurrency* UlgaAbolPrzychod = nullptr;
  TZezCurrency* UlgaAbolPrzychod50Proc = nullptr;
  TZezCurrency* UlgaAbolKoszty = nullptr;
  TZezCurrency* UlgaAbolKoszty50Proc = nullptr;
  TZezCurrency* Podatek = nullptr;
  TZezCurrency* UlgaAbolPodatek = nullptr;

  void CreateChilds() override;
  // The method pair; then, while the whole income qualifies for the
  // relief, the five shares are cleared (the form computes them) and a
  // share just typed is refused.
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  void Update() override;
  using TZezNode::Update;
  void CheckErrors() override;

  TIntf<IZezText> GetKraj() override { return TIntf<IZezText>(Kraj); }
  TIntf<IZezBoolean> GetProporcja() override { return TIntf<IZezBoolean>(Proporcja); }
  TIntf<IZezBoolean> GetProgresja() override { return TIntf<IZezBoolean>(Progresja); }
  TIntf<IZezBoolean> GetUlgaAbolObliczanie() override { return TIntf<IZezBoolean>(UlgaAbolObliczanie); }
  TIntf<IZezCurrency> GetUlgaAbolPrzychod() override { return TIntf<IZezCurrency>(UlgaAbolPrzychod); }
  TIntf<IZezCurrency> GetUlgaAbolPrzychod50Proc() override { return TIntf<IZezCurrency>(UlgaAbolPrzychod50Proc); }
  TIntf<IZezCurrency> GetUlgaAbolKoszty() override { return TIntf<IZezCurrency>(UlgaAbolKoszty); }
  TIntf<IZezCurrency> GetUlgaAbolKoszty50Proc() override { return TIntf<IZezCurrency>(UlgaAbolKoszty50Proc); }
  TIntf<IZezCurrency> GetPodatek() override { return TIntf<IZezCurrency>(Podatek); }
  TIntf<IZezCurrency> GetUlgaAbolPodatek() override { return TIntf<IZezCurrency>(UlgaAbolPodatek); }
};

class TPrawaAutorskieCol
    : public TZwkZrodlaSkalaCol<TPrawaAutorskie, TPrawaAutorskiePolska, TPrawaAutorskieZagranica>,
      public virtual IPrawaAutorskieCol {
 public:
  using TZwkZrodlaSkalaCol::TZwkZrodlaSkalaCol;

  // A person has one domestic item: asked again, the one there is comes
  // back and nothing is announced.
  TIntf<IPrawaAutorskiePolska> AddPolska(TKogoDane pKogo) override;
  TIntf<IPrawaAutorskieZagranica> AddZagranica(TKogoDane pKogo) override;
  bool HasData(TKogoDane pKogo) override { return TZwkKogoCollection::HasData(pKogo); }
  using TZwkKogoCollection::HasData;

  void ClearForms() override;

  static QStringList SciezkiPITSkala();
  static QStringList SciezkiPITZG();

 protected:
  void Rebuild(TKogoDane k, THolder* pReturn, int pNr) override;
  void WritePolska(TPrawaAutorskiePolska* pItem) override;
  void WriteZagranica(TPrawaAutorskieZagranica* pItem) override;
  QString ZrodloZaliczki() const override { return QStringLiteral("PrawaAutor"); }
};
