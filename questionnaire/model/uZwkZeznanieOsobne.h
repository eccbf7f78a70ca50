#pragma once

// What the topics of the capital-gains and property-sale returns share:
// each person files a return of his or her own. A domestic item writes its
// answers into fixed boxes of the person's return; a foreign item writes its
// country and answers into one section of a PIT/ZG attached to that return,
// reusing the first annex of its country whose section holds no user data.

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkTopics.h"

#include <QStringList>

#include <vector>

struct THolderClass;
class THolder;

// An item of one person, domestic or foreign.
class TZwkPozycjaOsobna : public TSubNode {
 public:
  TZwkPozycjaOsobna(TSysNode* pParent, const QString& pTextId, bool pPolska)
      : TSubNode(pParent, pTextId), FPolska(pPolska) {}

  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }
  bool Polska() const { return FPolska; }

  // The answers bound to the collection's paths, in their order (domestic
  // or foreign as the item is).
  virtual std::vector<TZezField*> Pola() = 0;
  // The country of a foreign item (nullptr for a domestic one).
  virtual TZezText* KrajPole() { return nullptr; }

  // The inherited pass, then every answer reads back its bound box.
  void Update() override;
  using TZezNode::Update;
  // The deceased-spouse message, and for a foreign item the "Polska"
  // message.
  void CheckErrors() override;

 private:
  TKogoDane FKogo = kdUndef;
  bool FPolska;
};

class TZwkZeznanieOsobneCol : public TZwkKogoCollection {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;

  TKogoDane KogoOfItem(TZezNode* pItem) const override;
  TZwkPozycjaOsobna* Item(int pIndex) const;
  // The first domestic item of the person (nullptr for none).
  TZwkPozycjaOsobna* PozycjaPolska(TKogoDane pKogo) const;

  // A person has one domestic item: the boxes it writes are the person's
  // one set of them, so asking for another gives the existing one.
  TZwkPozycjaOsobna* DodajPolska(TKogoDane pKogo);
  TZwkPozycjaOsobna* DodajZagranica(TKogoDane pKogo);

  void Update() override;
  void UpdateForms() override;
  void ClearForms() override;
  // A spouse's item asks for joint filing of an individual, single-parent
  // or undecided settlement.
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;

  // The return's holder class, the member paths of the domestic answers on
  // the return and of the foreign answers below a PIT/ZG (in the order of
  // the items' Pola), and the PIT/ZG section the foreign items own.
  virtual const THolderClass* KlasaZeznania() const = 0;
  virtual QStringList SciezkiKraj() const = 0;
  virtual QStringList SciezkiZG() const = 0;
  virtual QString SekcjaZG() const = 0;

 protected:
  // A new item of the topic's domestic or foreign class (not yet added).
  virtual TZwkPozycjaOsobna* NowaPozycja(bool pPolska) = 0;

 private:
  TZwkPozycjaOsobna* Dodaj(TKogoDane pKogo, bool pPolska);
  void Reconstruct(TKogoDane pKogo);
  void Write(TKogoDane pKogo, bool pPolska);
};
