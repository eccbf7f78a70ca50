#pragma once

// The topics of special departments of agricultural production: with books
// (one activity row of a PIT/DS, three of each kind per annex, under the
// person's PIT-36 on the scale or the person's PIT-36L at the linear rate)
// and without books (the revenue box of the person's agricultural row of
// the PIT-36).

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkTopics.h"

#include <QStringList>

class THolder;
class TFormNode;

class TDzialySpecjalneProdukcjiRolnej : public TSubNode, public virtual IDzialySpecjalneProdukcjiRolnej {
 public:
  TDzialySpecjalneProdukcjiRolnej(TSysNode* pParent, const QString& pTextId);

  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }

  TZezBoolean* FormaOpodatSkala = nullptr;
  TZezBoolean* FormaOpodatLiniowka = nullptr;
  TZezBoolean* DzialalnoscJednoosobowa = nullptr;
  TZezBoolean* DzialalnoscSpolka = nullptr;
  TZezText* MiejsceProwadzenia = nullptr;
  TZezText* Rodzaj = nullptr;
  TZezText* Numer = nullptr;
  TZezInteger* Rozmiar = nullptr;
  TZezCurrency* Przychod = nullptr;
  TZezCurrency* Koszty = nullptr;
  TZezCurrency* DochodStrata = nullptr;
  TZezFloat* Udzial = nullptr;
  TZezCurrency* PrzychodSpolki = nullptr;
  TZezCurrency* KosztySpolki = nullptr;
  TZezCurrency* DochodStrataSpolki = nullptr;

  bool Skala() { return FormaOpodatSkala->Value(); }
  bool Liniowka() { return FormaOpodatLiniowka->Value(); }
  bool MaFormeDzialalnosci() { return DzialalnoscJednoosobowa->Value() || DzialalnoscSpolka->Value(); }

  void CreateChilds() override;
  // The two exclusive pairs, then on to the parent.
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  void Update() override;
  using TZezNode::Update;
  void CheckErrors() override;

  TKogoDane GetKogo() override { return FKogo; }
  TIntf<IZezBoolean> GetFormaOpodatSkala() override { return TIntf<IZezBoolean>(FormaOpodatSkala); }
  TIntf<IZezBoolean> GetFormaOpodatLiniowka() override { return TIntf<IZezBoolean>(FormaOpodatLiniowka); }
  TIntf<IZezBoolean> GetDzialalnoscJednoosobowa() override { return TIntf<IZezBoolean>(DzialalnoscJednoosobowa); }
  TIntf<IZezBoolean> GetDzialalnoscSpolka() override { return TIntf<IZezBoolean>(DzialalnoscSpolka); }
  TIntf<IZezText> GetMiejsceProwadzenia() override { return TIntf<IZezText>(MiejsceProwadzenia); }
  TIntf<IZezText> GetRodzaj() override { return TIntf<IZezText>(Rodzaj); }
  TIntf<IZezText> GetNumer() override { return TIntf<IZezText>(Numer); }
  TIntf<IZezInteger> GetRozmiar() override { return TIntf<IZezInteger>(Rozmiar); }
  TIntf<IZezCurrency> GetPrzychod() override { return TIntf<IZezCurrency>(Przychod); }
  TIntf<IZezCurrency> GetKoszty() override { return TIntf<IZezCurrency>(Koszty); }
  TIntf<IZezCurrency> GetDochodStrata() override { return TIntf<IZezCurrency>(DochodStrata); }
  TIntf<IZezFloat> GetUdzial() override { return TIntf<IZezFloat>(Udzial); }
  TIntf<IZezCurrency> GetPrzychodSpolki() override { return TIntf<IZezCurrency>(PrzychodSpolki); }
  TIntf<IZezCurrency> GetKosztySpolki() override { return TIntf<IZezCurrency>(KosztySpolki); }
  TIntf<IZezCurrency> GetDochodStrataSpolki() override { return TIntf<IZezCurrency>(DochodStrataSpolki); }

 private:
  TKogoDane FKogo = kdUndef;
};

class TDzialySpecjalneProdukcjiRolnejCol : public TZwkKogoColOf<TDzialySpecjalneProdukcjiRolnej>,
                                           public virtual IDzialySpecjalneProdukcjiRolnejCol {
 public:
  using TZwkKogoColOf::TZwkKogoColOf;

  TIntf<IDzialySpecjalneProdukcjiRolnej> Add(TKogoDane pKogo) override;
  using TZwkKogoCollection::Add;
  // An item of the person (either for kdUndef) with the taxation form
  // pLiniowka names and an activity form ticked.
  bool HasData(TKogoDane pKogo, bool pLiniowka) override;
  using TZwkKogoCollection::HasData;

  void Update() override;
  void UpdateForms() override;
  void ClearForms() override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;
  TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) override;

  // The member paths below an individual and a joint row of a PIT/DS, for
  // the tests; the rows' member names.
  static QStringList SciezkiIndywid();
  static QStringList SciezkiWspol();
  static QStringList Wiersze();

 private:
  void ReadPITDS(THolder* pReturn, TKogoDane k, bool pLiniowka);
};

class TDzialySpecjalneProdukcjiRolnej_BezKsiag : public TSubNode, public virtual IDzialySpecjalneProdukcjiRolnej_BezKsiag {
 public:
  TDzialySpecjalneProdukcjiRolnej_BezKsiag(TSysNode* pParent, const QString& pTextId);

  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }

  TZezCurrency* Przychod = nullptr;

  void CreateChilds() override;
  void Update() override;
  using TZezNode::Update;

  TKogoDane GetKogo() override { return FKogo; }
  TIntf<IZezCurrency> GetPrzychod() override { return TIntf<IZezCurrency>(Przychod); }

 private:
  TKogoDane FKogo = kdUndef;
};

class TDzialySpecjalneProdukcjiRolnej_BezKsiagCol : public TZwkKogoColOf<TDzialySpecjalneProdukcjiRolnej_BezKsiag>,
                                                    public virtual IDzialySpecjalneProdukcjiRolnej_BezKsiagCol {
 public:
  using TZwkKogoColOf::TZwkKogoColOf;

  TIntf<IDzialySpecjalneProdukcjiRolnej_BezKsiag> Add(TKogoDane pKogo) override;
  using TZwkKogoCollection::Add;
  bool HasData(TKogoDane pKogo) override { return TZwkKogoCollection::HasData(pKogo); }
  using TZwkKogoCollection::HasData;

  void Update() override;
  void UpdateForms() override;
  void ClearForms() override;
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;
  TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane pKD, TPITSkalaRodzajPowiazan pValue) override;

  // The revenue box below a person's block of the agricultural row.
  static QString Sciezka();
};
