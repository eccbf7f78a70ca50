#pragma once

// The topic of the tax paid abroad on foreign business income with the
// proportional deduction: one node per person, in it one entry per country
// with the tax to deduct on the PIT-36 and on the PIT-36L. The entries
// follow the foreign items of the general-rules business topic; their
// amounts go into the tax box of section B of a PIT/ZG of the country under
// the PIT-36, or into the flat-rate tax box of a PIT/ZG under the PIT-36L.

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkTopics.h"

class THolder;
class TDzialGospZasadyOgolneCol;

// The country of an entry: never edited by the user.
class TPodatekKraj : public TZezText {
 public:
  using TZezText::TZezText;
  bool GetEnabled() override { return false; }
};

class TPodatekZaplaconyZaGranicaItem : public TSubNode, public virtual IPodatekZaplaconyZaGranicaItem {
 public:
  TPodatekZaplaconyZaGranicaItem(TSysNode* pParent, const QString& pTextId);

  TPodatekKraj* Kraj = nullptr;
  TZezCurrency* PodatekSkala = nullptr;
  TZezCurrency* PodatekLiniowka = nullptr;

  // The country lower-cased and trimmed.
  QString KrajKey();

  void CreateChilds() override;
  void Update() override;
  using TZezNode::Update;

  TIntf<IZezText> GetKraj() override { return TIntf<IZezText>(Kraj); }
  TIntf<IZezCurrency> GetPodatekSkala() override { return TIntf<IZezCurrency>(PodatekSkala); }
  TIntf<IZezCurrency> GetPodatekLiniowka() override { return TIntf<IZezCurrency>(PodatekLiniowka); }

 protected:
  // Initialized from its creation.
  void Construct() override;
};

class TPodatekZaplaconyZaGranica : public TZezCollection, public virtual IPodatekZaplaconyZaGranica {
 public:
  using TZezCollection::TZezCollection;

  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }
  TPodatekZaplaconyZaGranicaItem* Item(int pIndex) const;
  const TZezNodeClass* GetItemClass() override { return TZezNodeClass::Of<TPodatekZaplaconyZaGranicaItem>(); }

  // The entry of the country (lower-cased); nullptr for none.
  TPodatekZaplaconyZaGranicaItem* GetItemKraj(const QString& pKraj) const;
  // An entry holds a PIT-36 (pSkala) or a PIT-36L amount.
  bool HasData(bool pSkala);
  // An entry of the country, appended (nullptr when refused).
  TPodatekZaplaconyZaGranicaItem* DodajKraj(const QString& pKraj);
  // Entries of countries no foreign business item of the person has go;
  // missing ones are added.
  void UpdateOnDGChange();

  // Refused while the person has a proportional business item.
  void Delete() override;
  void Update() override;

  TKogoDane GetKogo() override { return FKogo; }
  TIntf<IPodatekZaplaconyZaGranicaItem> AddPodatek() override;
  TIntf<IZezNode> Add() override { return TIntf<IZezNode>(AddPodatek().get()); }

 private:
  TKogoDane FKogo = kdUndef;
};

class TPodatekZaplaconyZaGranicaCol : public TZwkKogoCollection, public virtual IPodatekZaplaconyZaGranicaCol {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;

  TKogoDane KogoOfItem(TZezNode* pItem) const override;
  TPodatekZaplaconyZaGranica* Item(int pIndex) const;
  const TZezNodeClass* GetItemClass() override { return TZezNodeClass::Of<TPodatekZaplaconyZaGranica>(); }

  // The last node of the person (nullptr for none).
  TPodatekZaplaconyZaGranica* Wezel(TKogoDane k) const;
  // The first entry of the country in any node of the person.
  TPodatekZaplaconyZaGranicaItem* Wpis(TKogoDane k, const QString& pKraj) const;
  // The entry of the country in the person's node, both made when missing
  // (nullptr when refused).
  TPodatekZaplaconyZaGranicaItem* ZnajdzLubDodaj(TKogoDane k, const QString& pKraj);
  // A node of exactly pKogo holds a PIT-36 (pSkala) or a PIT-36L amount.
  bool HasData(TKogoDane pKogo, bool pSkala) override;
  using TZwkKogoCollection::HasData;

  TIntf<IPodatekZaplaconyZaGranica> Add(TKogoDane pKogo) override;
  using TZwkKogoCollection::Add;

  void UtworzBrakujacePodatki();
  void UsunZbednePodatki();
  void UpdateOnDGChange();

  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  void ItemDeleted() override;
  void Update() override;
  void UpdateForms() override;
  void ClearForms() override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;
  TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) override;

  // The member paths of the two tax boxes below a PIT/ZG, for the tests.
  static QStringList SciezkiPITZG();

 private:
  TDzialGospZasadyOgolneCol* DG() const;
  void Reconstruct();
  void ReadPITZG(THolder* pReturn, TKogoDane k, bool pLiniowka);
  bool FBezCzyszczenia = false;
};
