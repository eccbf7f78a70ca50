#pragma once

// The paid disposal of real property and property rights declared on
// PIT-39, per person. A domestic item fills the person's PIT-39; a foreign
// item fills the PIT-39 section of a PIT/ZG attached to it.

#include "questionnaire/model/uZwkZeznanieOsobne.h"

class IZrodloPIT39 : public virtual IZezNode {
 public:
  virtual TKogoDane GetKogo() = 0;
  virtual bool GetPolska() = 0;
  virtual TIntf<IZezCurrency> GetPrzychod() = 0;
  virtual TIntf<IZezCurrency> GetKoszty() = 0;
  virtual TIntf<IZezCurrency> GetSumaOdpisowAmortyzacyjnych() = 0;
};

class IZrodloPIT39Zagranica : public virtual IZrodloPIT39 {
 public:
  virtual TIntf<IZezText> GetKraj() = 0;
  virtual TIntf<IZezCurrency> GetPodatek() = 0;
};

class IZrodloPIT39Col : public virtual IZezCollection {
 public:
  virtual TIntf<IZrodloPIT39> AddPolska(TKogoDane pKogo) = 0;
  virtual TIntf<IZrodloPIT39Zagranica> AddZagranica(TKogoDane pKogo) = 0;
  virtual bool HasData(TKogoDane pKogo) = 0;
};

class TZrodloPIT39 : public TZwkPozycjaOsobna, public virtual IZrodloPIT39 {
 public:
  TZrodloPIT39(TSysNode* pParent, const QString& pTextId) : TZwkPozycjaOsobna(pParent, pTextId, true) {}

  TZezCurrency* Przychod = nullptr;
  TZezCurrency* Koszty = nullptr;
  TZezCurrency* SumaOdpisowAmortyzacyjnych = nullptr;

  void CreateChilds() override;
  std::vector<TZezField*> Pola() override { return {Przychod, Koszty, SumaOdpisowAmortyzacyjnych}; }

  TKogoDane GetKogo() override { return Kogo(); }
  bool GetPolska() override { return Polska(); }
  TIntf<IZezCurrency> GetPrzychod() override { return TIntf<IZezCurrency>(Przychod); }
  TIntf<IZezCurrency> GetKoszty() override { return TIntf<IZezCurrency>(Koszty); }
  TIntf<IZezCurrency> GetSumaOdpisowAmortyzacyjnych() override {
    return TIntf<IZezCurrency>(SumaOdpisowAmortyzacyjnych);
  }

 protected:
  TZrodloPIT39(TSysNode* pParent, const QString& pTextId, bool pPolska) : TZwkPozycjaOsobna(pParent, pTextId, pPolska) {}
};

class TZrodloPIT39Zagranica : public TZrodloPIT39, public virtual IZrodloPIT39Zagranica {
 public:
  TZrodloPIT39Zagranica(TSysNode* pParent, const QString& pTextId) : TZrodloPIT39(pParent, pTextId, false) {}

  TZezText* Kraj = nullptr;
  TZezCurrency* Podatek = nullptr;

  void CreateChilds() override;
  std::vector<TZezField*> Pola() override { return {Przychod, Koszty, SumaOdpisowAmortyzacyjnych, Podatek}; }
  TZezText* KrajPole() override { return Kraj; }

  TIntf<IZezText> GetKraj() override { return TIntf<IZezText>(Kraj); }
  TIntf<IZezCurrency> GetPodatek() override { return TIntf<IZezCurrency>(Podatek); }
};

class TZrodloPIT39Col : public TZwkZeznanieOsobneCol, public virtual IZrodloPIT39Col {
 public:
  using TZwkZeznanieOsobneCol::TZwkZeznanieOsobneCol;

  TIntf<IZrodloPIT39> AddPolska(TKogoDane pKogo) override;
  TIntf<IZrodloPIT39Zagranica> AddZagranica(TKogoDane pKogo) override;
  bool HasData(TKogoDane pKogo) override { return TZwkKogoCollection::HasData(pKogo); }
  using TZwkKogoCollection::HasData;

  const THolderClass* KlasaZeznania() const override;
  QStringList SciezkiKraj() const override;
  QStringList SciezkiZG() const override;
  QString SekcjaZG() const override { return QStringLiteral("PIT39"); }

 protected:
  TZwkPozycjaOsobna* NowaPozycja(bool pPolska) override;
};
