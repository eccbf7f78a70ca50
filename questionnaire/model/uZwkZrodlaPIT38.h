#pragma once

// Capital gains declared on PIT-38, per person. A domestic item is the
// person's row set of PIT-38 (what payers reported on PIT-8C and other
// revenue and costs); a foreign item fills the PIT-38 section of a PIT/ZG
// attached to the person's PIT-38.

#include "questionnaire/model/uZwkZeznanieOsobne.h"

class TFormularz;
class TPoleFormularza;

class TZrodloPIT38 : public TZwkPozycjaOsobna, public virtual IZrodloPIT38 {
 public:
  using TZwkPozycjaOsobna::TZwkPozycjaOsobna;

  TZezCurrency* Przychod = nullptr;
  TZezCurrency* Koszty = nullptr;
  // Box 30 of the person's PIT-38: the return has no rate of its own, so
  // every item of the person asks it and writes it there.
  TZezFloat* StawkaPodatku = nullptr;

  void CreateChilds() override;
  // The inherited reading, then the rate from its box; while the return's
  // tax base is above 0 an empty rate then carries the return's message
  // that it is missing. (The items of a person share the box, so this waits
  // for the values read back after the recalculation.)
  void Update() override;
  using TZwkPozycjaOsobna::Update;

  // The person's PIT-38 (nullptr while there is none).
  TFormularz* Zeznanie() const;
  // Its box 30.
  TPoleFormularza* PoleStawki() const;

  TKogoDane GetKogo() override { return Kogo(); }
  bool GetPolska() override { return Polska(); }
  TIntf<IZezCurrency> GetPrzychod() override { return TIntf<IZezCurrency>(Przychod); }
  TIntf<IZezCurrency> GetKoszty() override { return TIntf<IZezCurrency>(Koszty); }
  TIntf<IZezFloat> GetStawkaPodatku() override { return TIntf<IZezFloat>(StawkaPodatku); }

  // The message of a missing rate, as the return words it.
  static QString KomunikatBrakStawki();
  // An empty rate over a positive tax base gets that message (once).
  void SprawdzStawke();
};

class TZrodloPIT38_WierszPIT8C : public TZrodloPIT38, public virtual IZrodloPIT38_WierszPIT8C {
 public:
  TZrodloPIT38_WierszPIT8C(TSysNode* pParent, const QString& pTextId) : TZrodloPIT38(pParent, pTextId, true) {}

  TZezCurrency* PrzychodPIT8C = nullptr;
  TZezCurrency* KosztyPIT8C = nullptr;

  void CreateChilds() override;
  std::vector<TZezField*> Pola() override { return {Przychod, Koszty, PrzychodPIT8C, KosztyPIT8C}; }

  TIntf<IZezCurrency> GetPrzychodPIT8C() override { return TIntf<IZezCurrency>(PrzychodPIT8C); }
  TIntf<IZezCurrency> GetKosztyPIT8C() override { return TIntf<IZezCurrency>(KosztyPIT8C); }
};

class TZrodloPIT38Zagranica : public TZrodloPIT38, public virtual IZrodloPIT38Zagranica {
 public:
  TZrodloPIT38Zagranica(TSysNode* pParent, const QString& pTextId) : TZrodloPIT38(pParent, pTextId, false) {}

  TZezText* Kraj = nullptr;
  TZezCurrency* Podatek = nullptr;

  void CreateChilds() override;
  std::vector<TZezField*> Pola() override { return {Przychod, Koszty, Podatek}; }
  TZezText* KrajPole() override { return Kraj; }

  TIntf<IZezText> GetKraj() override { return TIntf<IZezText>(Kraj); }
  TIntf<IZezCurrency> GetPodatek() override { return TIntf<IZezCurrency>(Podatek); }
};

class TZrodloPIT38Col : public TZwkZeznanieOsobneCol, public virtual IZrodloPIT38Col {
 public:
  using TZwkZeznanieOsobneCol::TZwkZeznanieOsobneCol;

  TIntf<IZrodloPIT38_WierszPIT8C> AddPolska(TKogoDane pKogo) override;
  TIntf<IZrodloPIT38Zagranica> AddZagranica(TKogoDane pKogo) override;
  TZrodloPIT38* Pozycja(int pIndex) const;

  // The inherited reading; a rebuilt item also takes the rate from its
  // person's return.
  void Update() override;
  // The inherited writing, then every item's rate into its person's return
  // (the items of one person hold one rate, read back after each change;
  // the answer the user changed is written last by the model root). The
  // rate is not emptied with the topic's boxes: it may be the user's own on
  // a return the questionnaire rebuilds no item from.
  void UpdateForms() override;
  bool HasData(TKogoDane pKogo) override { return TZwkKogoCollection::HasData(pKogo); }
  using TZwkKogoCollection::HasData;

  const THolderClass* KlasaZeznania() const override;
  QStringList SciezkiKraj() const override;
  QStringList SciezkiZG() const override;
  QString SekcjaZG() const override { return QStringLiteral("PIT38"); }

 protected:
  TZwkPozycjaOsobna* NowaPozycja(bool pPolska) override;
};
