#pragma once

// The other sources topic: income from other sources taxed on the scale,
// per person. A domestic item writes the person's block of the
// other-sources row of PIT-36/PIT-37 (revenue, costs, advances); a foreign
// item the other-sources part of the other-sources-and-pensions section of
// a PIT/ZG of its country. The paid disposal of things
// (uZwkOdplatneZbycieRzeczyArt10) has the same shape on its own boxes: the
// shape is written once here (zwk::TInneZrodlaKsztalt).

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkZrodlaSkala.h"

#include <QStringList>

namespace zwk {

// The boxes of one topic of the shape.
struct TInneZrodlaPola {
  QString Wiersz;                      // the row pair of the return
  QString Przychod, Koszty, Zaliczka;  // below a person's block (no advances: empty)
  QString APrzychod, AKoszty;          // below a PIT/ZG: progression
  QString BPrzychod, BKoszty, Podatek; // proportional deduction
  // The reconstruction's test of the progression and proportional boxes:
  // user data (true) or not empty as the questionnaire sees it (false).
  bool TestDanychUzytkownika;
};

// The answers of a domestic item and of a foreign item of the shape.
struct TInneZrodlaKraj {
  TZezCurrency* Przychod;
  TZezCurrency* Koszty;
  TZezCurrency* Zaliczka;  // nullptr: none
};
struct TInneZrodlaZagr {
  TZezCurrency* Przychod;
  TZezCurrency* Koszty;
  TZezText* Kraj;
  TZezBoolean* Proporcja;
  TZezBoolean* Progresja;
  TZezCurrency* Podatek;
};

// The form passes of the shape.
class TInneZrodlaKsztalt {
 public:
  explicit TInneZrodlaKsztalt(const TInneZrodlaPola& pPola) : F(pPola) {}
  const TInneZrodlaPola& Pola() const { return F; }

  // Person k's block of the return's row: revenue, costs (and advances).
  void ZapiszKraj(THolder* pReturn, TKogoDane k, const TInneZrodlaKraj& a) const;
  // The first PIT/ZG of person k and the country whose boxes of the method
  // hold no user data, else a new one; the amounts of the method, the
  // country always.
  void ZapiszZagr(THolder* pReturn, TKogoDane k, const TInneZrodlaZagr& a) const;
  // Whether the block at pNr has a revenue or costs that is not empty as
  // the questionnaire sees it, and the reading of its answers.
  bool BlokMaDane(THolder* pReturn, int pNr) const;
  void CzytajKraj(THolder* pReturn, int pNr, const TInneZrodlaKraj& a) const;
  // Whether an annex has data for the method (progression or proportional)
  // and the reading of a foreign item of it (the method already ticked).
  bool ZalacznikMaDane(TFormularz* pZG, bool pProgresja) const;
  void CzytajZagr(TFormularz* pZG, bool pProgresja, const TInneZrodlaZagr& a) const;
  // The topic's boxes of every return emptied; pCalyWiersz: the whole row
  // pair, else revenue and costs of both blocks (the advances stay).
  void Wyczysc(const THZestaw* pHolder, bool pCalyWiersz) const;
  // The paths, for the tests: below a block, below a PIT/ZG.
  QStringList SciezkiPITSkala() const;
  QStringList SciezkiPITZG() const;

 private:
  TInneZrodlaPola F;
};

}  // namespace zwk

// The topic's classes keep the names of the unit's own classes; the unit's
// namespace keeps them apart from the forms' classes of the same names (the
// PIT-11's other-sources section is a TInneZrodla too).
namespace uZwkInneZrodla {

class TInneZrodla : public TZwkZrodloItem, public virtual IInneZrodla {
 public:
  TInneZrodla(TSysNode* pParent, const QString& pTextId, bool pPolska) : TZwkZrodloItem(pParent, pTextId, pPolska) {}

  TZezCurrency* Przychod = nullptr;
  TZezCurrency* Koszty = nullptr;
  TZezCurrency* Zaliczka = nullptr;

  void CreateChilds() override;
  // The domestic item rereads its advances too.
  void Update() override;
  using TZezNode::Update;

  TKogoDane GetKogo() override { return Kogo(); }
  bool GetPolska() override { return Polska(); }
  TIntf<IZezCurrency> GetPrzychod() override { return TIntf<IZezCurrency>(Przychod); }
  TIntf<IZezCurrency> GetKoszty() override { return TIntf<IZezCurrency>(Koszty); }
  TIntf<IZezCurrency> GetZaliczka() override { return TIntf<IZezCurrency>(Zaliczka); }
};

class TInneZrodlaPolska : public TInneZrodla {
 public:
  TInneZrodlaPolska(TSysNode* pParent, const QString& pTextId) : TInneZrodla(pParent, pTextId, true) {}
};

class TInneZrodlaZagranica : public TZwkZagranicznyItem<TInneZrodla>, public virtual IInneZrodlaZagranica {
 public:
  using TZwkZagranicznyItem::TZwkZagranicznyItem;

  TIntf<IZezText> GetKraj() override { return TIntf<IZezText>(Kraj); }
  TIntf<IZezBoolean> GetProporcja() override { return TIntf<IZezBoolean>(Proporcja); }
  TIntf<IZezBoolean> GetProgresja() override { return TIntf<IZezBoolean>(Progresja); }
  TIntf<IZezCurrency> GetPodatek() override { return TIntf<IZezCurrency>(Podatek); }
};

class TInneZrodlaCol : public TZwkZrodlaSkalaCol<TInneZrodla, TInneZrodlaPolska, TInneZrodlaZagranica>,
                       public virtual IInneZrodlaCol {
 public:
  using TZwkZrodlaSkalaCol::TZwkZrodlaSkalaCol;

  // A person has one domestic item (two would write the same block in
  // turn): asked again, the one there is comes back.
  TIntf<IInneZrodla> AddPolska(TKogoDane pKogo) override;
  TIntf<IInneZrodlaZagranica> AddZagranica(TKogoDane pKogo) override;
  bool HasData(TKogoDane pKogo) override { return TZwkKogoCollection::HasData(pKogo); }
  using TZwkKogoCollection::HasData;

  void ClearForms() override;

  static const zwk::TInneZrodlaKsztalt& Ksztalt();

 protected:
  void Rebuild(TKogoDane k, THolder* pReturn, int pNr) override;
  void WritePolska(TInneZrodlaPolska* pItem) override;
  void WriteZagranica(TInneZrodlaZagranica* pItem) override;
  QString ZrodloZaliczki() const override { return QStringLiteral("InneZrodla"); }
};

}  // namespace uZwkInneZrodla
