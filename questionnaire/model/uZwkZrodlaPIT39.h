/*
 * Keeps the answers about property sales per person and offers them to callers through interfaces.
 * An item shows its answers to the shared collection through Pola and, when foreign, its country
 * through KrajPole; the collection supplies the matching field paths, the annex section and new
 * items. The answer pointers are null until CreateChilds has run, so Pola is of use only after it.
 */
#pragma once

// The paid disposal of real property and property rights declared on
// PIT-39, per person. A domestic item fills the person's PIT-39; a foreign
// item fills the PIT-39 section of a PIT/ZG attached to it.

#include "questionnaire/model/uZwkZeznanieOsobne.h"

class TZrodloPIT39 : public TZwkPozycjaOsobna, public virtual IZrodloPIT39 {
 public:
  TZrodloPIT39(TSysNode* pParent, const QString& pTextId) : TZwkPozycjaOsobna(pParent, pTextId, true) {}

  TZezCurrency* Przychod = nullptr;
  TZezCurrency* Koszty = nullptr;
  TZezCurrency* SumaOdpisowAmortyzacyjnych = nullptr;

  void CreateChilds() override;
  // The order is that of SciezkiKraj: the third answer goes with the third path.
  std::vector<TZezField*> Pola() override { return {Przychod, Koszty, SumaOdpisowAmortyzacyjnych}; }

  TKogoDane GetKogo() override { return Kogo(); }
  bool GetPolska() override { return Polska(); }
  TIntf<IZezCurrency> GetPrzychod() override { return TIntf<IZezCurrency>(Przychod); }
  TIntf<IZezCurrency> GetKoszty() override { return TIntf<IZezCurrency>(Koszty); }
  TIntf<IZezCurrency> GetSumaOdpisowAmortyzacyjnych() override {
    return TIntf<IZezCurrency>(SumaOdpisowAmortyzacyjnych);
  }

 protected:
  // Lets the foreign class pass false for the domestic flag, which has no setter.
  TZrodloPIT39(TSysNode* pParent, const QString& pTextId, bool pPolska) : TZwkPozycjaOsobna(pParent, pTextId, pPolska) {}
};

// A foreign item is also a TZrodloPIT39, so a cast to that class does not tell the two apart;
// Polska does.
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
  // Declaring HasData here hides the base's overloads of that name, which the using line below
  // brings back.
  bool HasData(TKogoDane pKogo) override { return TZwkKogoCollection::HasData(pKogo); }
  using TZwkKogoCollection::HasData;

  const THolderClass* KlasaZeznania() const override;
  QStringList SciezkiKraj() const override;
  QStringList SciezkiZG() const override;
  QString SekcjaZG() const override { return QStringLiteral("PIT39"); }

 protected:
  TZwkPozycjaOsobna* NowaPozycja(bool pPolska) override;
};
