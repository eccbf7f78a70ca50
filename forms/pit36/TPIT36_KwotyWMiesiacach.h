#pragma once

// The common part of the four monthly tables of a PIT-36 (flat-rate tax of
// art. 44 ust. 1b, interest of art. 22e, advances due under art. 44 ust. 1
// and under art. 44 ust. 1a, 1c and 7): a person's column holds twelve
// whole-złoty boxes, one a month, and its pair gives the spouse-data messages.

#include "engine/TFormulKogoData.h"
#include "engine/TKwotaCNieujemna.h"
#include "forms/pit36/TParaMalzonkow.h"

#include <QString>

#include <array>

// One month's box of a monthly table.
class TPIT36_KwotaWMiesiacu : public TKwotaCNieujemna {
 public:
  using TKwotaCNieujemna::TKwotaCNieujemna;
};

// A person's column of a monthly table.
class TPIT36_KwotyWMiesiacachOsoby : public TFormulKogoData {
 public:
  using TFormulKogoData::TFormulKogoData;

  // The box of month pMiesiac (1 to 12); other months raise.
  TPIT36_KwotaWMiesiacu* GetKwotyWMiesiacach(int pMiesiac) const;

  // The Roman month number ("I" ... "XII").
  static QString MiesiacRzymski(int pMiesiac);
  // The same, except that months 3, 6, 9 and 12 also name their quarter
  // ("III / I kwartał").
  static QString MiesiacKwartalny(int pMiesiac);

 protected:
  void InitializeChilds() override;
  // The caption of the box of month pMiesiac.
  virtual QString PodpisMiesiaca(int pMiesiac) const = 0;
  // The member names of the month boxes: this prefix and the two-digit month.
  virtual QString PrzedrostekNazwy() const = 0;

  // Indices 1 to 12 (0 unused).
  std::array<TPIT36_KwotaWMiesiacu*, 13> FKwotyWMiesiacach{};
};

// The pair of a monthly table.
template <class TKolumna>
class TPIT36_KwotyWMiesiacachMalzonkow : public TParaMalzonkow<TKolumna> {
 public:
  using TParaMalzonkow<TKolumna>::TParaMalzonkow;

 protected:
  void DoCheck() override {
    TParaMalzonkow<TKolumna>::DoCheck();
    this->KomunikatyDanychMalzonka();
  }
};
